/*
 * Keeps the table of special orbs in memory and moves it between its binary files and the lookups.
 * Loading fills the one shared table, SetPair and ClearCoordinate change it, GetSmoothingOrb reads
 * it, and saving writes it to a different file from the one loaded. Lookups before loading find
 * zeros and so return the default orb.
 */
#include "models/composite/smoothing_orbs.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "foundation/files/program_files.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// Coordinate first, then row, then column: (2, 3, 5) is entry 3,325, at byte 13,300 of the file.
// The indices are not checked here, so callers use Inside first.
std::size_t Index(std::int32_t z, std::int32_t i, std::int32_t j) {
  return static_cast<std::size_t>((z * kOrbObjects + i) * kOrbObjects + j);
}

bool Inside(std::int32_t z, std::int32_t i, std::int32_t j) {
  return z >= 0 && z < kOrbCoordinates && i >= 0 && i < kOrbObjects && j >= 0 && j < kOrbObjects;
}

// The bits are put together by shifts, so the result does not depend on the machine's byte order;
// memcpy reinterprets them without breaking the aliasing rules.
float FloatFromLittleEndian(const unsigned char* p) {
  const std::uint32_t bits =
      static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void FloatToLittleEndian(float value, char* p) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int k = 0; k < 4; ++k) p[k] = static_cast<char>((bits >> (8 * k)) & 0xFF);
}

}  // namespace

float& TSmoothingOrbTable::At(std::int32_t z, std::int32_t i, std::int32_t j) {
  return Entries[Index(z, i, j)];
}

float TSmoothingOrbTable::At(std::int32_t z, std::int32_t i, std::int32_t j) const {
  return Entries[Index(z, i, j)];
}

void TSmoothingOrbTable::SetPair(std::int32_t z, std::int32_t i, std::int32_t j, double value) {
  if (!Inside(z, i, j)) return;
  const auto v = static_cast<float>(std::fabs(value));
  // Both orders are written, so a lookup need not sort its objects.
  At(z, i, j) = v;
  At(z, j, i) = v;
}

void TSmoothingOrbTable::ClearCoordinate(std::int32_t z) {
  if (z < 0 || z >= kOrbCoordinates) return;
  for (std::int32_t i = 0; i < kOrbObjects; ++i)
    for (std::int32_t j = 0; j < kOrbObjects; ++j) At(z, i, j) = 0;
}

TSmoothingOrbTable& SmoothingOrbTable() {
  static TSmoothingOrbTable table;
  return table;
}

std::string SmoothingOrbStartFile() {
  return ProgramFilePath("Ini") + "Com_Sm_Orb_new_" + std::to_string(kOrbObjects - 1) + ".ini";
}

std::string SmoothingOrbExitFile() {
  return ProgramFilePath("Ini") + "Com_Sm_Orb_" + std::to_string(kOrbObjects - 1) + ".ini";
}

void LoadSmoothingOrbTable() {
  TSmoothingOrbTable& table = SmoothingOrbTable();
  // Cleared first, so that a missing or short file leaves zeros and not the values of an earlier
  // load.
  table.Entries.fill(0);
  const std::string found = platform::FindFileIgnoringCase(SmoothingOrbStartFile());
  if (found.empty()) return;
  std::ifstream in(platform::NativePath(found), std::ios::binary);
  if (!in) return;
  char record[4];
  for (float& entry : table.Entries) {
    if (!in.read(record, sizeof record)) return;  // a short file keeps what it held
    entry = FloatFromLittleEndian(reinterpret_cast<const unsigned char*>(record));
  }
}

bool SaveSmoothingOrbTable() {
  std::string bytes(kSmoothingOrbFileBytes, '\0');
  const TSmoothingOrbTable& table = SmoothingOrbTable();
  for (std::size_t k = 0; k < kSmoothingOrbEntries; ++k)
    FloatToLittleEndian(table.Entries[k], &bytes[4 * k]);
  return platform::WriteFileAtomic(SmoothingOrbExitFile(), bytes);
}

bool GetSmoothingOrb(std::int32_t i, std::int32_t j, std::int32_t z, double& orb,
                     double default_orb) {
  orb = default_orb;
  if (!Inside(z, i, j)) return false;
  const float entry = SmoothingOrbTable().At(z, i, j);
  if (entry == 0) return false;
  // SetPair stores no negative values, but a loaded file may hold them.
  orb = std::fabs(static_cast<double>(entry));
  return true;
}

}  // namespace pendrel
