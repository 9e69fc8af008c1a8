/*
 * Converts between the link record's fixed bytes and TAtlasLink, and prepares the path and
 * arguments for starting the atlas program. The reader and the writer share the same offsets and
 * byte helpers, so a change of layout has to be made for both. Nothing here starts the program or
 * touches the link file; callers pass bytes in and get bytes, a path or words back.
 */
#include "astrology/chart_data/atlas_link.h"

#include <cmath>
#include <cstring>

#include "foundation/files/ini_file.h"
#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "shell/state_rules/companion_programs.h"

namespace pendrel {
namespace {

constexpr std::size_t kZoneAt = 101;
constexpr std::size_t kLatitudeAt = 109;
constexpr std::size_t kLongitudeAt = 117;

// Shifting the bytes together gives the same value on any host byte order. The unsigned cast
// matters: a byte of 0x80 or more could otherwise extend its sign over the higher bits. The caller
// must ensure that eight bytes exist from the offset on.
double ReadDouble(std::string_view bytes, std::size_t at) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8; ++i)
    bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void WriteDouble(std::string& bytes, std::size_t at, double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (std::size_t i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// The bound itself passes. Packed values can be tested directly, since 89.5959 still lies below
// 90.
bool Within(double value, double bound) {
  return std::isfinite(value) && std::fabs(value) <= bound;
}

}  // namespace

// The exact size is checked first; the fixed offsets and the length byte rely on it.
std::optional<TAtlasLink> ParseAtlasLinkRecord(std::string_view bytes) {
  if (bytes.size() != kAtlasLinkRecordBytes) return std::nullopt;
  const auto length = static_cast<std::size_t>(static_cast<unsigned char>(bytes[0]));
  if (length > kAtlasLinkPlaceMax) return std::nullopt;
  TAtlasLink link;
  link.Place = std::string(bytes.substr(1, length));
  link.Zone = ReadDouble(bytes, kZoneAt);
  link.Latitude = ReadDouble(bytes, kLatitudeAt);
  link.Longitude = ReadDouble(bytes, kLongitudeAt);
  if (!Within(link.Zone, 24) || !Within(link.Latitude, 90) || !Within(link.Longitude, 180))
    return std::nullopt;
  return link;
}

// No ranges are tested here: a latitude of 1e10 is written, and ParseAtlasLinkRecord then refuses
// the record.
std::string AtlasLinkRecordBytes(const TAtlasLink& link) {
  std::string bytes(kAtlasLinkRecordBytes, '\0');
  const std::string place = LeftShort(link.Place, kAtlasLinkPlaceMax);
  bytes[0] = static_cast<char>(place.size());
  // Replaces as many bytes as it inserts, so the offsets hold and the rest of the place field
  // stays zero.
  bytes.replace(1, place.size(), place);
  WriteDouble(bytes, kZoneAt, link.Zone);
  WriteDouble(bytes, kLatitudeAt, link.Latitude);
  WriteDouble(bytes, kLongitudeAt, link.Longitude);
  return bytes;
}

std::string AtlasProgramPath() {
  const TBigIniFile settings(ProgramFilePath("") + IniFileName());
  const std::string name =
      settings.ReadString(kCompanionSection, kAtlasProgramKey, kAtlasProgramDefault);
  const std::string path = CompanionProgramPath(ProgramFilePath(""), name);
  if (path.empty()) return {};
  // The name in the settings may differ in letter case from the file on disk.
  return platform::FindFileIgnoringCase(path);
}

std::vector<std::string> AtlasProgramArguments(int day, int month, int year,
                                               const std::string& caption, double latitude,
                                               double longitude, const std::string& place) {
  // Packed 52.3000 means 52 degrees 30 minutes and becomes "52.5000"; trimming removes the blanks
  // that pad the number to eight characters.
  const auto degrees = [](double packed) {
    return TrimShort(FloatToFixed(8, 4, PackedDMSToDecimal(packed)));
  };
  // "New York" becomes "New@York". An "@" already in the place cannot be told from a replaced
  // blank.
  std::string words = place;
  for (char& c : words)
    if (c == ' ') c = '@';
  return {std::to_string(day),
          std::to_string(month),
          std::to_string(year),
          caption,
          degrees(latitude),
          degrees(longitude),
          words};
}

}  // namespace pendrel
