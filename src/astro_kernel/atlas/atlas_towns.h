#pragma once
// The atlas of towns: countries, states and towns with their coordinates and
// time zones, read from two data files of the program folder.
//
// "TOWNS.NDX", plain text: a line holding "[" starts a country (its name is
// the line without "[" and "]"); each following line is one state of it,
// "state name@section key". "TOWNS.ND", an indexed section container
// (foundation/files/multi_file.h): the section of a state starts with its
// header lines (marked by a first character of code 0..3: the country's
// name, or "[$COUNTRY=name]" and then the state's name), then its town
// lines up to a line "[$TIME]", then time lines "key=zone text".
//
// A town line: "place text@zone text or time key@...". The place text is the
// name, optionally a zone word, then the latitude and longitude words.
// Coordinates and zones are packed D.MMSS (55.4500 is 55 degrees 45
// minutes), north and east positive; 1e10 where unknown.
//
// Words: latitude "55N4500" or "55N45" (degrees, a letter N S E W, two digits
// of minutes and optionally two of seconds; S and W negative; a word without
// those letters is a plain decimal number); zone word "5W00" (hours, E or W,
// minutes); zone expression: a zone word and a kind suffix ("5W00ST"); zone
// text: a base expression, then ", M/D/Y expression" items valid from their
// date on.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/math/rect.h"

namespace pendrel {

class TMultiFile;

inline constexpr char kAtlasIndexFile[] = "TOWNS.NDX";
inline constexpr char kAtlasContainerFile[] = "TOWNS.ND";
inline constexpr char kAtlasMapFile[] = "Atlas.atl";
inline constexpr char kAtlasOptionsFile[] = "DDataTownsOptions.ini";
inline constexpr std::size_t kAtlasCountryMax = 50;
inline constexpr std::size_t kAtlasStateMax = 50;
inline constexpr std::size_t kAtlasTownNameMax = 90;
inline constexpr std::size_t kAtlasPlaceMax = 100;

// Zone kinds by their suffix: ST standard, SZ summer (+1 h), AR war (+1 h),
// DZ double summer (+2 h), LM local mean time of the longitude; any other
// suffix is standard.
enum TZoneKind : int {
  kZoneStandard = 0,
  kZoneSummer = 1,
  kZoneWar = 2,
  kZoneDoubleSummer = 3,
  kZoneLocalMean = 4
};

// The kind's name as the atlas shows it (1251 text); empty for another kind.
std::string ZoneKindName(int kind);

// The word readers; each leaves its outputs alone and returns false when the
// word does not read.
bool ParseAtlasCoordinate(std::string_view word, double& value);
bool ParseZoneWord(std::string_view word, double& zone);
// `longitude` (packed) is used by the local-mean kind.
bool ParseZoneWithKind(std::string_view expression, double longitude, double& zone, int& kind);
// The offset (packed hours east) in force at `moment` (Julian centuries):
// the last dated item whose date (at 12:00) lies before the moment, else the
// base; 1e10, kind untouched, when any item does not read.
double ZoneFromText(std::string_view text, int& kind, double longitude, double moment);
// The zone text of a town's second field: the field itself, or where it is
// a key holding "TIME" (blanks ignored), the text after "key=" of the first
// time line that holds it (up to a further "="); empty when no line does.
std::string ResolveZoneText(std::string_view field, const std::vector<std::string>& time_lines);

// The name a town line shows in the town list: its place text without the
// two coordinate words, blanks cut.
std::string TownDisplayName(std::string_view town_line);

struct TTownValues {
  std::string Name;
  int Kind = kZoneStandard;
  double Zone = 1e10;
  double Latitude = 1e10;
  double Longitude = 1e10;
};
// The values of one town line, zones taken at `moment`.
TTownValues ParseTownLine(std::string_view town_line, const std::vector<std::string>& time_lines,
                          double moment);

// The information line of a chosen town: name, "  Lat=", latitude, ",
// Long=", longitude, " DT=" and its zone with the kind's name, or "не
// определено" when the zone is unknown (1251 text).
std::string ZoneInfoText(double zone, int kind);
std::string TownInfoLine(const TTownValues& town);

// The pixel of a place on the world map of `width` x `height` pixels
// (longitude -180 to 180 from left to right, latitude 90 to -90 from top to
// bottom; the packed values placed as they are). None for a place off the
// globe: |latitude| above 90, |longitude| above 180, or not a number.
std::optional<TPoint> AtlasMapPixel(std::int32_t width, std::int32_t height, double latitude,
                                    double longitude);

struct TAtlasCountry {
  std::string Name;
  // "state name@section key", in file order.
  std::vector<std::string> States;
};
// The countries of an index file's text, in file order.
std::vector<TAtlasCountry> ParseAtlasIndex(std::string_view text);
// The countries of the index file; false when it cannot be read.
bool ReadAtlasIndex(const std::string& file_name, std::vector<TAtlasCountry>& countries);
// The text of an index file for the countries ("\r\n" line ends).
std::string AtlasIndexText(const std::vector<TAtlasCountry>& countries);

// The town and time lines of a state's section; both empty when the
// container has no such section.
void ReadAtlasSection(TMultiFile& atlas, const std::string& key, std::vector<std::string>& towns,
                      std::vector<std::string>& time_lines);

// A state's index line split at its last "@" (section keys hold none):
// the name listed and the key of its section, so "North@South@n.tww" is the
// state "North@South". A line without "@" is a name without a key.
struct TAtlasState {
  std::string Name;
  std::string Key;
};
TAtlasState SplitAtlasState(std::string_view line);

// Rebuilds the index from the headers of every section of the container,
// so that it reads back as built: names lose the header marks (codes 0 to
// 3) and any "[" or "]", country names are cut as the reader cuts them, and
// a section without lines gives an empty name. A section whose key holds
// "[" cannot be listed and goes to `left_out` when given. `progress` gets
// each section's name before it is read.
std::vector<TAtlasCountry> CollectAtlasIndex(
    TMultiFile& atlas, const std::function<void(const std::string&)>& progress,
    std::vector<std::string>* left_out = nullptr);

// Both "TOWNS.NDX" and "TOWNS.ND" are in the program folder.
bool AtlasIndexExists();

// The last country, state and town chosen, kept between openings and in
// "DDataTownsOptions.ini" (section "Options").
struct TAtlasChoice {
  std::string Country = "Russia";
  std::string State = "Russia@Russia.tww";
  std::string Town = "Moscow" + std::string(41, ' ') + "55N4500  37E3500";
};
TAtlasChoice& AtlasChoice();
// Each key read defaults to the value held; a damaged file reads as none.
void ReadAtlasChoice(TAtlasChoice& choice);
// False when the file could not be written.
bool WriteAtlasChoice(const TAtlasChoice& choice);

}  // namespace pendrel
