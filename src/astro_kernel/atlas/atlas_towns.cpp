/*
 * Turns the atlas's place and time-zone text into packed D.MMSS numbers, and builds, reads and
 * writes the country index that leads to that text. A state line of the index gives a section key
 * through SplitAtlasState, ReadAtlasSection collects the town and time lines under that key, and
 * ParseTownLine joins one town line with those time lines. The zone part passes through
 * ResolveZoneText, ZoneFromText, ParseZoneWithKind and ParseZoneWord, in that order. Sections are
 * read forward from the caller's TMultiFile, so a section must be opened before its lines are
 * read. Unknown numbers travel as 1e10, and the last choice is shared through AtlasChoice.
 */
#include "astro_kernel/atlas/atlas_towns.h"

#include <cmath>

#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "platform/text_codec.h"

namespace pendrel {
namespace {

constexpr char kOptionsSection[] = "Options";
constexpr char kTimeMark[] = "[$TIME]";
// Left open at the end because the country's name and "]" follow; it is searched for, while the
// time mark must equal the whole line.
constexpr char kCountryMark[] = "[$COUNTRY=";

// Blanks and control characters separate the words of a place text.
CharSet BlankSet() {
  CharSet set;
  for (int c = 0; c <= 32; ++c) set.Add(static_cast<char>(c));
  return set;
}

// A header name as the index holds it: without the codes that mark header
// lines, and without brackets, since the index takes any line holding "["
// for a country.
std::string IndexName(std::string_view s) {
  // The codes 0 to 3 removed here are the same ones ReadAtlasSection takes as the start of a
  // header line.
  return DelCharSet(s, CharSet{'\0', '\1', '\2', '\3', '[', ']'});
}

// The next header line of the open section, or empty when the section has
// no line left: a header is never read from the section after it.
std::string HeaderLine(TMultiFile& atlas) {
  std::string line;
  if (!atlas.EndOfSection()) atlas.ReadSectionLineShort(line, 255);
  return line;
}

bool ReadInteger(std::string_view s, std::int32_t& value) {
  return !s.empty() && StrToIntVar(s, value);
}

// Two decimal digits of minutes or seconds.
bool ReadPair(std::string_view s, std::int32_t& value) {
  // Exactly two digits are required, so a sign, a blank or a single digit fails instead of
  // shifting the value.
  if (s.size() != 2 || s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
  value = (s[0] - '0') * 10 + (s[1] - '0');
  return true;
}

// Adds whole hours to a packed offset without leaving the packed form
// (-0.30 and one hour is 0.30).
double AddHours(double packed, double hours) {
  // Adding 1 to the packed -0.30 directly would give 0.70, that is 70 minutes; through decimal
  // hours it is -0.5 + 1 = 0.5, packed again as 0.30.
  return DecimalToPackedDMS(PackedDMSToDecimal(packed) + hours);
}

// Without an "@" the whole line is the field. The result points into the caller's text and must
// not outlive it.
std::string_view FirstField(std::string_view line) {
  return line.substr(0, line.find('@'));
}

// The sign becomes the letter: -37.35 with 'E' and 'W' gives " 37.3500W", and zero takes the
// positive letter.
std::string Hemisphere(double value, char positive, char negative) {
  if (IsMissing(value)) return ZoneKindName(-1);
  return StrFormat("%8.4f", std::fabs(value)) + (value >= 0 ? positive : negative);
}

}  // namespace

std::string ZoneKindName(int kind) {
  switch (kind) {
    case kZoneStandard:
      return platform::Cp1251(u8"Стандартное");
    case kZoneSummer:
      return platform::Cp1251(u8"Летнее");
    case kZoneWar:
      return "War";
    case kZoneDoubleSummer:
      return platform::Cp1251(u8"Двойное Летнее");
    case kZoneLocalMean:
      return platform::Cp1251(u8"Местное");
    // Hemisphere and ZoneInfoText pass -1 to arrive here, so an unknown value shows as this text.
    default:
      return platform::Cp1251(u8"не определено");
  }
}

bool ParseAtlasCoordinate(std::string_view word, double& value) {
  const std::string text = UpperAscii(word);
  const CharSet letters{'S', 'W', 'N', 'E'};
  if (text.find_first_of("SWNE") == std::string::npos) return StrToFloatPair(text, value);
  std::int32_t degrees = 0, minutes = 0, seconds = 0;
  if (!ReadInteger(ExtractWord(1, text, letters), degrees)) return false;
  const std::string rest = ExtractWord(2, text, letters);
  // Two digits are minutes alone and four are minutes and seconds; other lengths cannot be split
  // without doubt.
  if (rest.size() != 2 && rest.size() != 4) return false;
  if (!ReadPair(std::string_view(rest).substr(0, 2), minutes)) return false;
  if (rest.size() == 4 && !ReadPair(std::string_view(rest).substr(2, 2), seconds)) return false;
  // "37E3515" becomes 37 + 0.35 + 0.0015 = 37.3515. The sign is applied to the finished sum, so
  // that "0S30" gives -0.30; a sign put on the degrees would be lost at zero.
  const double v = degrees + minutes / 100.0 + seconds / 10000.0;
  value = text.find_first_of("SW") != std::string::npos ? -v : v;
  return true;
}

// Also used to test whether a word is a zone at all: "Lake" holds an E but fails the integer
// reads, so ParseTownLine can try it on a word of the name.
bool ParseZoneWord(std::string_view word, double& zone) {
  const std::string text = UpperAscii(word);
  if (text.find_first_of("WE") == std::string::npos) return false;
  const CharSet letters{'E', 'W'};
  std::int32_t hours = 0, minutes = 0;
  if (!ReadInteger(ExtractWord(1, text, letters), hours) ||
      !ReadInteger(ExtractWord(2, text, letters), minutes))
    return false;
  const double v = hours + minutes / 100.0;
  zone = text.find('W') != std::string::npos ? -v : v;
  return true;
}

bool ParseZoneWithKind(std::string_view expression, double longitude, double& zone, int& kind) {
  const std::string text = UpperAscii(expression);
  if (text.size() <= 2) return false;
  const std::string suffix = text.substr(text.size() - 2);
  // Stays standard unless one of the suffixes below matches, so "ST" needs no test of its own.
  int k = kZoneStandard;
  if (suffix == "SZ") k = kZoneSummer;
  if (suffix == "AR") k = kZoneWar;
  if (suffix == "DZ") k = kZoneDoubleSummer;
  if (suffix == "LM") k = kZoneLocalMean;
  double value = 0;
  // The zone word must read even for local mean time, where its value is then replaced.
  if (!ParseZoneWord(std::string_view(text).substr(0, text.size() - 2), value)) return false;
  // "5W00SZ" is -5.00 plus one hour, giving -4.00: east is positive, so summer time moves a
  // western zone towards zero.
  if (k == kZoneSummer || k == kZoneWar) value = AddHours(value, 1);
  if (k == kZoneDoubleSummer) value = AddHours(value, 2);
  if (k == kZoneLocalMean) {
    if (IsMissing(longitude)) return false;
    // The earth turns 15 degrees an hour: longitude 37.3500 is 37.5833 degrees, or 2.5056 hours,
    // packed as 2.3020.
    value = DecimalToPackedDMS(PackedDMSToDecimal(longitude) / 15);
  }
  // Both outputs are set after the last test, which keeps the caller's values on failure.
  zone = value;
  kind = k;
  return true;
}

double ZoneFromText(std::string_view text, int& kind, double longitude, double moment) {
  const std::vector<std::string_view> items = SplitFields(text, ',');
  struct Item {
    double moment = 0;
    double zone = 0;
    int kind = 0;
  };
  std::vector<Item> parsed;
  for (std::size_t i = 0; i < items.size(); ++i) {
    Item item;
    if (i == 0) {
      // The first item is the undated base. Its moment stays 0 and is not compared later.
      if (!ParseZoneWithKind(DelBlanks(items[0]), longitude, item.zone, item.kind)) return kMissing;
    } else {
      const std::string entry = TrimShort(items[i]);
      const std::size_t blank = entry.find(' ');
      if (blank == std::string::npos) return kMissing;
      const std::vector<std::string_view> date =
          SplitFields(std::string_view(entry).substr(0, blank), '/');
      std::int32_t month = 0, day = 0, year = 0;
      // A day of week of 0 is taken as a date that does not exist, and one such item rejects the
      // whole text.
      if (date.size() != 3 || !ReadInteger(date[0], month) || !ReadInteger(date[1], day) ||
          !ReadInteger(date[2], year) || DayOfWeek(year, month, day) == 0)
        return kMissing;
      if (!ParseZoneWithKind(DelBlanks(entry.substr(blank + 1)), longitude, item.zone, item.kind))
        return kMissing;
      item.moment = DateToCenturies(year, month, day, 12.0);
    }
    parsed.push_back(item);
  }
  // Relies on the split having given at least one item; the base applies when no dated item lies
  // before the moment.
  const Item* chosen = &parsed.front();
  // Searches from the end and stops at the first match, so the items must stand in ascending date
  // order for the latest change to win. The test is strict: at exactly noon of the date the
  // earlier zone still holds. Index 0 is left out, which also keeps the unsigned count from
  // passing below zero.
  for (std::size_t i = parsed.size() - 1; i >= 1; --i)
    if (parsed[i].moment < moment) {
      chosen = &parsed[i];
      break;
    }
  kind = chosen->kind;
  return chosen->zone;
}

std::string ResolveZoneText(std::string_view field, const std::vector<std::string>& time_lines) {
  const std::string text = DelBlanks(field);
  // A zone text keeps its blanks: they separate the dates of its items.
  if (UpperAscii(text).find("TIME") == std::string::npos) return std::string(field);
  // The "=" belongs to the key, so "TIME1" does not match the line of "TIME10". This search minds
  // letter case, unlike the test for "TIME" above.
  const std::string key = text + "=";
  for (const std::string& line : time_lines) {
    if (line.find(key) == std::string::npos) continue;
    const std::size_t first = line.find('=');
    const std::size_t second = line.find('=', first + 1);
    // From "TIME1=5W00ST=x" this takes "5W00ST"; without a second "=" it takes the rest of the
    // line.
    return line.substr(first + 1,
                       second == std::string::npos ? std::string::npos : second - first - 1);
  }
  return std::string();
}

std::string TownDisplayName(std::string_view town_line) {
  const std::string_view place = FirstField(town_line);
  const CharSet blanks = BlankSet();
  const int words = WordCount(place, blanks);
  // With two words or fewer there is no name in front of a coordinate pair, so the text is
  // returned whole.
  if (words <= 2) return TrimRightShort(place);
  // Positions count from 1. In "Moscow 55N4500 37E3500" word 2 starts at 8, so the first 7
  // characters are kept and the blank is trimmed. A zone word before the coordinates stays in the
  // name.
  const int at = WordPosition(words - 1, place, blanks);
  return TrimRightShort(place.substr(0, static_cast<std::size_t>(at - 1)));
}

TTownValues ParseTownLine(std::string_view town_line, const std::vector<std::string>& time_lines,
                          double moment) {
  TTownValues town;
  town.Name = TownDisplayName(town_line);
  std::string place(FirstField(town_line).substr(0, kAtlasPlaceMax));
  for (int i = 0; i < 12 && place.size() >= 5 && place.back() == ' '; ++i) place.pop_back();
  // The words are views into `place`, which must not change from here on.
  const std::vector<std::string_view> words = SplitWords(place, BlankSet());
  if (words.size() <= 2) return town;
  const std::size_t n = words.size();
  // Read into locals first, so the town gets both coordinates or neither.
  double latitude = 0, longitude = 0;
  if (ParseAtlasCoordinate(words[n - 2], latitude) &&
      ParseAtlasCoordinate(words[n - 1], longitude)) {
    town.Latitude = latitude;
    town.Longitude = longitude;
  }
  double zone = 0;
  // The word before the coordinates may be a zone or the end of the name; when it does not read as
  // a zone, Zone stays 1e10.
  if (ParseZoneWord(words[n - 3], zone)) town.Zone = zone;
  const std::vector<std::string_view> fields = SplitFields(town_line, '@');
  if (fields.size() < 2) return town;
  const std::string zone_text = ResolveZoneText(fields[1], time_lines);
  // The second field overrides the zone word, even with 1e10 when its text does not read. It is
  // used only once the longitude is known, which local mean time needs.
  if (!zone_text.empty() && !IsMissing(town.Longitude))
    town.Zone = ZoneFromText(zone_text, town.Kind, town.Longitude, moment);
  return town;
}

std::string ZoneInfoText(double zone, int kind) {
  if (IsMissing(zone)) return ZoneKindName(-1);
  // The number with its letter takes 9 characters and the blank one, leaving ten of the 20 for the
  // kind's name when the degrees or hours have up to three digits.
  return LeftShort(Hemisphere(zone, 'E', 'W') + " " + ZoneKindName(kind), 20);
}

std::string TownInfoLine(const TTownValues& town) {
  return town.Name + "  Lat=" + Hemisphere(town.Latitude, 'N', 'S') +
         ", Long=" + Hemisphere(town.Longitude, 'E', 'W') +
         " DT=" + ZoneInfoText(town.Zone, town.Kind);
}

std::vector<TAtlasCountry> ParseAtlasIndex(std::string_view text) {
  std::vector<TAtlasCountry> countries;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Accepts both "\r\n" and "\n" line ends; a last line without an end is read too.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find('[') != std::string_view::npos) {
      countries.push_back({LeftShort(DelCharSet(line, CharSet{'[', ']'}), kAtlasCountryMax), {}});
    } else if (!countries.empty() && !line.empty()) {
      // State lines before the first country have no owner and are dropped, as are empty lines.
      countries.back().States.emplace_back(line);
    }
  }
  return countries;
}

bool ReadAtlasIndex(const std::string& file_name, std::vector<TAtlasCountry>& countries) {
  const std::string found = platform::FindFileIgnoringCase(file_name);
  std::string bytes;
  if (found.empty() || !platform::ReadFileBytes(found, bytes)) return false;
  // Assigned after a successful read, so a failure leaves the caller's list as it was.
  countries = ParseAtlasIndex(bytes);
  return true;
}

// The inverse of ParseAtlasIndex as long as no state line is empty or holds "[", which
// CollectAtlasIndex ensures. An empty country name gives "[]" and still reads as a country.
std::string AtlasIndexText(const std::vector<TAtlasCountry>& countries) {
  std::string text;
  for (const TAtlasCountry& country : countries) {
    text += "[" + country.Name + "]\r\n";
    for (const std::string& state : country.States) text += state + "\r\n";
  }
  return text;
}

void ReadAtlasSection(TMultiFile& atlas, const std::string& key, std::vector<std::string>& towns,
                      std::vector<std::string>& time_lines) {
  // Cleared before the section is opened, so a missing key cannot leave the previous state's towns
  // behind.
  towns.clear();
  time_lines.clear();
  if (!atlas.OpenSection(key)) return;
  std::string line;
  bool in_times = false;
  while (!atlas.EndOfSection() && atlas.ReadSectionLine(line)) {
    if (in_times) {
      // After the time mark each line goes here unfiltered, up to the end of the section.
      time_lines.push_back(line);
    } else if (line == kTimeMark) {
      in_times = true;
    } else if (!line.empty() && static_cast<unsigned char>(line[0]) >= 4 &&
               line.find(kCountryMark) == std::string::npos) {
      // The first byte was compared as unsigned because Cyrillic letters in code page 1251 lie
      // above 127; as signed characters they would be negative and pass for header codes.
      towns.push_back(line);
    }
  }
}

std::optional<TPoint> AtlasMapPixel(std::int32_t width, std::int32_t height, double latitude,
                                    double longitude) {
  // NaN fails both tests too.
  if (!(std::fabs(latitude) <= 90) || !(std::fabs(longitude) <= 180)) return std::nullopt;
  // The ranges end at width - 1 and height - 1 so that the far edges fall on the last pixel.
  // Latitude runs from 90 down to -90 because pixel rows count downwards.
  return TPoint{ValueToPixel(0, width - 1, -180, 180, longitude),
                ValueToPixel(0, height - 1, 90, -90, latitude)};
}

TAtlasState SplitAtlasState(std::string_view line) {
  const std::size_t at = line.rfind('@');
  if (at == std::string_view::npos) return {std::string(line), std::string()};
  return {std::string(line.substr(0, at)), std::string(line.substr(at + 1))};
}

std::vector<TAtlasCountry> CollectAtlasIndex(
    TMultiFile& atlas, const std::function<void(const std::string&)>& progress,
    std::vector<std::string>* left_out) {
  std::vector<TAtlasCountry> countries;
  for (int i = 0; i < atlas.DirectoryCount(); ++i) {
    const std::string section = atlas.DirectoryName(i);
    // The index may itself be an entry of the container and is not a state.
    if (UpperAscii(section) == kAtlasIndexFile) continue;
    // The key stands in the index as it is, and a "[" in it would make its
    // line a country's.
    if (section.find('[') != std::string::npos) {
      if (left_out != nullptr) left_out->push_back(section);
      continue;
    }
    if (progress) progress(section);
    if (!atlas.OpenSection(section)) continue;
    const std::string first = HeaderLine(atlas);
    if (first.find(kCountryMark) == std::string::npos) {
      const std::string name = LeftShort(IndexName(first), kAtlasCountryMax);
      countries.push_back({name, {IndexName(first) + "@" + section}});
      continue;
    }
    // Cut as the index reader cuts a country's name, so that states of one
    // country join it whatever the index can hold of its name.
    const std::string name =
        LeftShort(IndexName(ExtractWord(2, first, CharSet{'=', '[', ']'})), kAtlasCountryMax);
    // A linear search keeps the countries in order of first appearance. The pointer is good for
    // this pass alone, since a later push_back may move the elements.
    TAtlasCountry* country = nullptr;
    for (TAtlasCountry& c : countries)
      if (c.Name == name) {
        country = &c;
        break;
      }
    if (country == nullptr) {
      countries.push_back({name, {}});
      country = &countries.back();
    }
    // The state's name is the second header line, so this read must follow the first with the
    // section still open. If no line is left, the entry is "@" and the key.
    country->States.push_back(IndexName(HeaderLine(atlas)) + "@" + section);
  }
  return countries;
}

bool AtlasIndexExists() {
  return !platform::FindFileIgnoringCase(ProgramFilePath("") + kAtlasIndexFile).empty() &&
         !platform::FindFileIgnoringCase(ProgramFilePath("") + kAtlasContainerFile).empty();
}

TAtlasChoice& AtlasChoice() {
  // Built on the first call and kept until the program ends; callers share and may change this one
  // object.
  static TAtlasChoice choice;
  return choice;
}

void ReadAtlasChoice(TAtlasChoice& choice) {
  const TSpecIniFile ini(ProgramFilePath("") + kAtlasOptionsFile);
  choice.Country = LeftShort(ini.ReadString(kOptionsSection, "CurrentCountry", choice.Country),
                             kAtlasCountryMax);
  // The limit covers the whole "name@key" text, not the name alone; the town line below is not
  // cut.
  choice.State =
      LeftShort(ini.ReadString(kOptionsSection, "CurrentState", choice.State), kAtlasStateMax);
  choice.Town = ini.ReadString(kOptionsSection, "CurrentTown", choice.Town);
}

bool WriteAtlasChoice(const TAtlasChoice& choice) {
  TSpecIniFile ini(ProgramFilePath("") + kAtlasOptionsFile);
  ini.WriteString(kOptionsSection, "CurrentCountry", choice.Country);
  ini.WriteString(kOptionsSection, "CurrentState", choice.State);
  ini.WriteString(kOptionsSection, "CurrentTown", choice.Town);
  // Success is judged by this call alone, after all three keys have been set.
  return ini.UpdateFile();
}

}  // namespace pendrel
