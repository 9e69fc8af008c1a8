#pragma once
// The data files that ship beside the program and that the build makes,
// each written through the program's own writers: the technique file, an
// empty standard data bank, the default wheel palette, and the towns of the
// eclipse maps and of the atlas, taken from the time-zone database (Debian's
// tzdata: zone1970.tab, iso3166.tab and the compiled zone files).
//
// Coordinates of the atlas are packed degrees.MMSS words ("40N4251" is
// 40 deg 42' 51" north); zone offsets are seconds east of UT as the zone
// files give them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel::shipped {

inline constexpr char kPaletteFileName[] = "Standard.PLT";

// The shipped techniques, in the order of their sections: technique numbers
// follow the sections, and stored event models name techniques by number,
// so a new technique only ever goes at the end.
struct TShippedTechnique {
  const char* Section;
  const char* BreakName;
  const char* UleName;
  int Kind;
  int SupportChart;
  const char* TimeConv;  // kinds 0 and 2
  double AdditionalR;
  int AdditionalI;
  int TransitCoordFrom;  // kind 0
  int CuspFromObj;       // kind 0
  int PlanetsArc;        // kind 2
  double DegrPerYear;    // kind 1
  int RefProection;      // kind 1
};
const std::vector<TShippedTechnique>& ShippedTechniques();

// Each writer replaces the file; false when it could not be written (or,
// for the technique file, when the program does not read back every
// section it wrote).
bool WriteTechniqueFile(const std::string& file_name);
bool WriteEmptyDataBank(const std::string& file_name);
bool WritePalette(const std::string& file_name);

// The prepared window sizes that "125% Size" copies over the window sizes
// file: for each window class whose design size the program knows, that
// size times 1.25 in pixels, rounded, under "W_" and "H_" followed by the
// class name in section "OPTIONS", as the window sizes file keeps them.
inline constexpr char kLargerFormSizesFileName[] = "FormSize125.def";
inline constexpr double kLargerFormSizesFactor = 1.25;
struct TWindowDesignSize {
  std::string ClassName;
  int Width = 0;
  int Height = 0;
};
bool WriteLargerFormSizes(const std::string& file_name,
                          const std::vector<TWindowDesignSize>& windows);

// One line of zone1970.tab: its first country, the packed coordinate words
// and the zone's name; none for a comment or a line that does not read.
struct TZoneRow {
  std::string Country;  // the two-letter code
  std::string LatitudeWord;
  std::string LongitudeWord;
  std::string Zone;  // "America/New_York"
};
std::optional<TZoneRow> ParseZoneRow(std::string_view line);
// "+404251-0740023" (or "+2313-10625", no seconds) as atlas words.
bool CoordinateWords(std::string_view iso6709, std::string& latitude, std::string& longitude);
// The principal town a zone is named after: its last part, "_" as blanks.
std::string TownOfZone(std::string_view zone);
// iso3166.tab: code to country name, letters with accents folded to plain
// ones (the program's files hold code page 1251).
std::map<std::string, std::string> ParseCountryTable(std::string_view text);

// The offsets of a compiled zone file from 1970 on: the one in force at
// 1970-01-01 0h UT, then one entry per change before `until` (seconds
// since 1970). None when the bytes are no zone file of version 2 or later.
struct TZonePeriod {
  std::int64_t Start = 0;   // seconds since 1970, UT; 0 for the first
  std::int32_t Offset = 0;  // seconds east of UT
  bool Dst = false;
};
std::optional<std::vector<TZonePeriod>> ReadZonePeriods(std::string_view bytes, std::int64_t until);
// The atlas' zone text of the periods: the first as the base expression,
// each later one as ", M/D/Y expression", dated the day before the first
// 12:00 UT at or after the change, so that the atlas' lookup at 12:00 UT of
// any day gives the offset in force at that moment. Summer time is
// written as the standard offset with the summer suffix (one hour more), so
// that the atlas names it; offsets are cut to whole minutes.
std::string AtlasZoneText(const std::vector<TZonePeriod>& periods);

// AtlasT.twn, TOWNS.ND and TOWNS.NDX in `folder` from the tzdata folder
// (zone1970.tab, iso3166.tab and the zone files below it). The index is
// rebuilt from the container as the atlas window rebuilds it. False with
// `error` set when a source cannot be read or a file written.
bool WriteTownFiles(const std::string& tzdata, const std::string& folder, std::string& error);

}  // namespace pendrel::shipped
