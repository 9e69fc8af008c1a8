/*
 * Stores named object sets as fixed-size records and reads them back, one file per kind. Packing
 * and unpacking handle a single record, while the file functions place the records end to end in
 * memory and transfer the file in one piece. Reading and writing both look up the file name
 * without regard to case.
 */
#include "astro_events/options/customized_sets.h"

#include <algorithm>
#include <array>

#include "foundation/files/byte_fields.h"
#include "foundation/files/program_files.h"
#include "platform/os.h"

namespace pendrel {

namespace {
constexpr std::size_t kSetOffset = 1 + kCustomizedSetNameMax;
constexpr std::size_t kSetBytes = 32;
// Stops the build if one of the sizes changes alone, which would shift the records against files
// already stored.
static_assert(kSetOffset + kSetBytes == kCustomizedSetBytes);
}  // namespace

void PackCustomizedSet(const TStandarts& entry, std::span<std::uint8_t, kCustomizedSetBytes> out) {
  // Clearing comes first, so bytes behind a short name do not keep what the buffer held before.
  std::fill(out.begin(), out.end(), std::uint8_t{0});
  PutShortString(out.data(), entry.Name, kCustomizedSetNameMax);
  const std::array<std::uint8_t, kSetBytes> set = entry.Set.ToBytes();
  std::copy(set.begin(), set.end(), out.begin() + kSetOffset);
}

TStandarts UnpackCustomizedSet(std::span<const std::uint8_t, kCustomizedSetBytes> in) {
  TStandarts entry;
  entry.Name = GetShortString(in.data(), kCustomizedSetNameMax);
  entry.Set = ObjectSet::FromBytes(in.subspan<kSetOffset, kSetBytes>());
  return entry;
}

std::string CustomizedSetsFile(int kind) {
  return ProgramFilePath("") + "Standard_Set_" + std::to_string(kind) + "_" + std::to_string(0) +
         ".ini";
}

std::vector<TStandarts> ReadCustomizedSets(int kind) {
  std::vector<TStandarts> sets;
  const std::string path = platform::FindFileIgnoringCase(CustomizedSetsFile(kind));
  std::string bytes;
  if (path.empty() || !platform::ReadFileBytes(path, bytes)) return sets;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // Only whole records are taken: 300 bytes give those at 0 and 133, and the last 34 bytes are
  // ignored.
  for (std::size_t at = 0; at + kCustomizedSetBytes <= bytes.size(); at += kCustomizedSetBytes)
    sets.push_back(UnpackCustomizedSet(
        std::span<const std::uint8_t, kCustomizedSetBytes>(data + at, kCustomizedSetBytes)));
  return sets;
}

bool WriteCustomizedSets(int kind, const std::vector<TStandarts>& sets) {
  // An empty list gives zero bytes, so the file is rewritten as empty, not removed.
  std::string bytes(sets.size() * kCustomizedSetBytes, '\0');
  auto* data = reinterpret_cast<std::uint8_t*>(bytes.data());
  for (std::size_t i = 0; i < sets.size(); ++i)
    PackCustomizedSet(sets[i], std::span<std::uint8_t, kCustomizedSetBytes>(
                                   data + i * kCustomizedSetBytes, kCustomizedSetBytes));
  // An existing file is replaced under the spelling it already has; otherwise a case-sensitive
  // file system could end up with two files for one kind.
  const std::string found = platform::FindFileIgnoringCase(CustomizedSetsFile(kind));
  return platform::WriteFileAtomic(found.empty() ? CustomizedSetsFile(kind) : found, bytes);
}

}  // namespace pendrel
