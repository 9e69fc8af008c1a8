#include "shipped_files.h"

#include <QString>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <span>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/atlas/atlas_towns.h"
#include "astro_kernel/database/chart_files.h"
#include "astrology/wheel/wheel_layout.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/settings_file.h"
#include "platform/os.h"

namespace pendrel::shipped {
namespace {

// Each writer starts from nothing: the ini writer keeps what a file held.
void RemoveFile(const std::string& file_name) {
  std::error_code error;
  std::filesystem::remove(platform::NativePath(file_name), error);
}

std::string AddSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

std::vector<std::string_view> Fields(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = line.find(separator, start);
    fields.push_back(line.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

std::vector<std::string> TextLines(const std::string& bytes) {
  return SplitLines(bytes);
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "+DDMM[SS]" with `degree_digits` digits of degrees as a packed word.
bool PackedWord(std::string_view text, std::size_t degree_digits, char positive, char negative,
                std::string& word) {
  if (text.size() != 1 + degree_digits + 2 && text.size() != 1 + degree_digits + 4) return false;
  if (text[0] != '+' && text[0] != '-') return false;
  const std::string_view digits = text.substr(1);
  if (!AllDigits(digits)) return false;
  const int degrees = std::stoi(std::string(digits.substr(0, degree_digits)));
  const std::string minutes(digits.substr(degree_digits, 2));
  const std::string seconds =
      digits.size() > degree_digits + 2 ? std::string(digits.substr(degree_digits + 2)) : "00";
  if (std::stoi(minutes) > 59 || std::stoi(seconds) > 59) return false;
  word = std::to_string(degrees) + (text[0] == '+' ? positive : negative) + minutes + seconds;
  return true;
}

std::uint32_t Be32(std::string_view b, std::size_t at) {
  return (std::uint32_t{static_cast<unsigned char>(b[at])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(b[at + 1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(b[at + 2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(b[at + 3])};
}

std::int64_t Be64(std::string_view b, std::size_t at) {
  return static_cast<std::int64_t>((std::uint64_t{Be32(b, at)} << 32) | Be32(b, at + 4));
}

struct TZifCounts {
  std::size_t IsUt, IsStd, Leap, Time, Type, Char;
};
std::optional<TZifCounts> HeaderAt(std::string_view b, std::size_t at) {
  if (b.size() < at + 44 || b.substr(at, 4) != "TZif") return std::nullopt;
  return TZifCounts{Be32(b, at + 20), Be32(b, at + 24), Be32(b, at + 28),
                    Be32(b, at + 32), Be32(b, at + 36), Be32(b, at + 40)};
}

std::string Expression(std::int32_t offset, bool dst) {
  const std::int32_t standard = dst ? offset - 3600 : offset;
  const long minutes = std::lround(std::abs(standard) / 60.0);
  char text[32];
  std::snprintf(text, sizeof text, "%ld%c%02ld%s", minutes / 60, standard >= 0 ? 'E' : 'W',
                minutes % 60, dst ? "SZ" : "ST");
  return text;
}

// The date a change is filed under. The atlas takes an item once 12:00 UT
// of its date lies strictly before the moment asked for, and its callers ask
// at 12:00 UT of a chart's date: filed on the day before the first 12:00 UT
// at or after the change, the item is taken from the first noon that holds
// the new offset on, and at no noon before it.
std::string NoonLookupDate(std::int64_t change) {
  using namespace std::chrono;
  constexpr std::int64_t kDaySeconds = 86400, kNoon = 43200;
  const std::int64_t since_noon = change - kNoon;
  // Days from 1970-01-01 to the date of the first noon at or after the change.
  const std::int64_t noon_day =
      since_noon > 0 ? (since_noon + kDaySeconds - 1) / kDaySeconds : -(-since_noon / kDaySeconds);
  const sys_days day{days{static_cast<int>(noon_day - 1)}};
  const year_month_day ymd{day};
  char text[32];
  std::snprintf(text, sizeof text, "%u/%u/%d", static_cast<unsigned>(ymd.month()),
                static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()));
  return text;
}

// Column of the latitude in a town line, as the atlas' own start town has it.
constexpr std::size_t kTownNameColumn = 47;
// 2038-01-01 0h UT: the zone files list every change up to here.
constexpr std::int64_t kZonesUntil = 2145916800;

}  // namespace

const std::vector<TShippedTechnique>& ShippedTechniques() {
  // Sections:   name, second name, third name, kind, support chart, time key,
  // ratio, method, transit place, cusps, arc planet, degrees a year,
  // projection.
  static const std::vector<TShippedTechnique> rows = {
      // The moment itself at the viewer's place.
      {"Transits", "Transits", "Transits", 0, 0, "SIMPLE_RATIO", 1, 0, 1, -1, -1, 1e10, -1},
      // A day after birth for each year of life.
      {"Secondary progressions", "Sec. progressions", "Progressions", 0, 0, "ANALITIC_PROGRESSION",
       1, 0, 0, -1, -1, 1e10, -1},
      // A day after birth for each lunar month (27.321582 days) of life.
      {"Tertiary progressions", "Tert. progressions", "Tertiary", 0, 0, "SIMPLE_RATIO", 27.321582,
       0, 0, -1, -1, 1e10, -1},
      // Every radix position moved by the progressed Sun's arc.
      {"Solar arc", "Solar arc", "Solar arc", 2, 0, "ANALITIC_PROGRESSION", 1, 0, -1, -1000, 0,
       1e10, -1},
      {"One degree a year", "One degree a year", "1 deg a year", 1, 0, "", 1e10, -1, -1, -1000, -1,
       1, 0},
      // The last return of the Sun, of the Moon, to its radix place.
      {"Solar return", "Solar return", "Solar return", 1, 1, "", 1e10, -1, -1, -1000, -1, 0, 0},
      {"Lunar return", "Lunar return", "Lunar return", 1, 3, "", 1e10, -1, -1, -1000, -1, 0, 0},
  };
  return rows;
}

bool WriteTechniqueFile(const std::string& file_name) {
  RemoveFile(file_name);
  {
    TSpecIniFile ini(file_name);
    for (const TShippedTechnique& t : ShippedTechniques()) {
      const std::string s = t.Section;
      // The settings keys, which the program reads but never writes.
      ini.WriteString(s, "Name", t.Section);
      ini.WriteString(s, "Break_Name", t.BreakName);
      ini.WriteString(s, "ULE_Name", t.UleName);
      ini.WriteInteger(s, "SupportChart", t.SupportChart);
      ini.WriteInteger(s, "SupportChartUsesLocalChart", 0);
      ini.WriteInteger(s, "Kind", t.Kind);
      if (t.Kind == 0 || t.Kind == 2) {
        ini.WriteString(s, "TimeConv", t.TimeConv);
        ini.WriteFloat(s, "AdditionalR", t.AdditionalR);
        ini.WriteInteger(s, "AdditionalI", t.AdditionalI);
      }
      if (t.Kind == 0) {
        ini.WriteInteger(s, "TransitCoordFrom", t.TransitCoordFrom);
        ini.WriteInteger(s, "CuspFromObj", t.CuspFromObj);
      }
      if (t.Kind == 2) ini.WriteInteger(s, "PlanetsArc", t.PlanetsArc);
      if (t.Kind == 1) {
        ini.WriteFloat(s, "DegrPerYear", t.DegrPerYear);
        ini.WriteInteger(s, "RefProection", t.RefProection);
      }
      ini.WriteFloat(s, "Scan_Orb", 1.0);
      // The tables as the program makes them for these settings (default
      // orbs, aspects, situations and mask), written by its own writer.
      TScan scan;
      if (!scan.LoadFromIni(ini, s)) return false;
      scan.SaveTablesToIni(ini, s);
    }
    if (!ini.UpdateFile()) return false;
  }
  TScanList list;
  list.LoadFromFile(file_name);
  return list.Count() == static_cast<int>(ShippedTechniques().size());
}

bool WriteEmptyDataBank(const std::string& file_name) {
  RemoveFile(file_name);
  return WriteChartFile(std::span<const TChartDbRecord>{}, file_name);
}

bool WritePalette(const std::string& file_name) {
  RemoveFile(file_name);
  return WriteWheelColors(TWheelColors{}, file_name);
}

bool WriteLargerFormSizes(const std::string& file_name,
                          const std::vector<TWindowDesignSize>& windows) {
  RemoveFile(file_name);
  TSpecIniFile ini(file_name);
  const auto larger = [](int pixels) {
    return static_cast<std::int32_t>(std::nearbyint(pixels * kLargerFormSizesFactor));
  };
  for (const TWindowDesignSize& w : windows) {
    if (!ini.WriteInteger("OPTIONS", "W_" + w.ClassName, larger(w.Width)) ||
        !ini.WriteInteger("OPTIONS", "H_" + w.ClassName, larger(w.Height)))
      return false;
  }
  return ini.UpdateFile();
}

std::optional<TZoneRow> ParseZoneRow(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line[0] == '#') return std::nullopt;
  const std::vector<std::string_view> fields = Fields(line, '\t');
  if (fields.size() < 3 || fields[0].size() < 2 || fields[2].empty()) return std::nullopt;
  TZoneRow row;
  // A zone shared by several countries places its town in the first.
  row.Country = std::string(fields[0].substr(0, fields[0].find(',')));
  if (!CoordinateWords(fields[1], row.LatitudeWord, row.LongitudeWord)) return std::nullopt;
  row.Zone = std::string(fields[2]);
  return row;
}

bool CoordinateWords(std::string_view iso6709, std::string& latitude, std::string& longitude) {
  const std::size_t split = iso6709.find_first_of("+-", 1);
  if (split == std::string_view::npos) return false;
  std::string lat, lon;
  if (!PackedWord(iso6709.substr(0, split), 2, 'N', 'S', lat) ||
      !PackedWord(iso6709.substr(split), 3, 'E', 'W', lon))
    return false;
  latitude = lat;
  longitude = lon;
  return true;
}

std::string TownOfZone(std::string_view zone) {
  std::string town(zone.substr(zone.rfind('/') + 1));
  std::replace(town.begin(), town.end(), '_', ' ');
  return town;
}

std::map<std::string, std::string> ParseCountryTable(std::string_view text) {
  std::map<std::string, std::string> countries;
  for (const std::string& line : TextLines(std::string(text))) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string_view> fields = Fields(line, '\t');
    if (fields.size() < 2 || fields[0].size() != 2) continue;
    // "Åland Islands" as "Aland Islands": the letter without its accent.
    const QString decomposed =
        QString::fromUtf8(fields[1].data(), static_cast<qsizetype>(fields[1].size()))
            .normalized(QString::NormalizationForm_D);
    std::string name;
    for (const QChar c : decomposed) {
      if (c.category() == QChar::Mark_NonSpacing) continue;
      name += c.unicode() < 0x80 ? static_cast<char>(c.unicode()) : '?';
    }
    countries[std::string(fields[0])] = name;
  }
  return countries;
}

std::optional<std::vector<TZonePeriod>> ReadZonePeriods(std::string_view b, std::int64_t until) {
  const std::optional<TZifCounts> first = HeaderAt(b, 0);
  if (!first || b[4] < '2') return std::nullopt;
  // Skip the 32-bit block to the 64-bit one that follows it.
  const std::size_t second_at = 44 + first->Time * 5 + first->Type * 6 + first->Char +
                                first->Leap * 8 + first->IsStd + first->IsUt;
  const std::optional<TZifCounts> c = HeaderAt(b, second_at);
  if (!c || c->Type == 0) return std::nullopt;
  const std::size_t times = second_at + 44;
  const std::size_t indexes = times + c->Time * 8;
  const std::size_t types = indexes + c->Time;
  if (b.size() < types + c->Type * 6) return std::nullopt;
  const auto type = [&](std::size_t k) {
    const std::size_t at = types + 6 * k;
    return TZonePeriod{0, static_cast<std::int32_t>(Be32(b, at)), b[at + 4] != 0};
  };
  // Before the first change the zone keeps type 0.
  std::size_t in_force = 0;
  std::size_t k = 0;
  for (; k < c->Time && Be64(b, times + 8 * k) <= 0; ++k)
    in_force = static_cast<unsigned char>(b[indexes + k]);
  if (in_force >= c->Type) return std::nullopt;
  std::vector<TZonePeriod> periods{type(in_force)};
  for (; k < c->Time; ++k) {
    const std::int64_t at = Be64(b, times + 8 * k);
    if (at >= until) break;
    const std::size_t index = static_cast<unsigned char>(b[indexes + k]);
    if (index >= c->Type) return std::nullopt;
    TZonePeriod next = type(index);
    next.Start = at;
    if (next.Offset == periods.back().Offset && next.Dst == periods.back().Dst) continue;
    periods.push_back(next);
  }
  return periods;
}

std::string AtlasZoneText(const std::vector<TZonePeriod>& periods) {
  std::string text;
  for (std::size_t i = 0; i < periods.size(); ++i) {
    const TZonePeriod& p = periods[i];
    if (i > 0) text += ", " + NoonLookupDate(p.Start) + " ";
    text += Expression(p.Offset, p.Dst);
  }
  return text;
}

bool WriteTownFiles(const std::string& tzdata, const std::string& folder, std::string& error) {
  const std::string source = AddSlash(tzdata);
  const std::string target = AddSlash(folder);
  std::string zones_text, countries_text;
  if (!platform::ReadFileBytes(source + "zone1970.tab", zones_text) ||
      !platform::ReadFileBytes(source + "iso3166.tab", countries_text)) {
    error = "cannot read zone1970.tab and iso3166.tab in " + source;
    return false;
  }
  const std::map<std::string, std::string> names = ParseCountryTable(countries_text);
  struct TTownEntry {
    std::string Name;
    std::string Line;
    std::string Zone;
  };
  std::map<std::string, std::vector<TTownEntry>> countries;
  std::string map_towns =
      "/* The principal town of every time zone, from the time-zone database (zone1970.tab)\r\n";
  for (const std::string& line : TextLines(zones_text)) {
    const std::optional<TZoneRow> row = ParseZoneRow(line);
    if (!row) continue;
    std::string zone_bytes;
    std::optional<std::vector<TZonePeriod>> periods;
    if (platform::ReadFileBytes(source + row->Zone, zone_bytes))
      periods = ReadZonePeriods(zone_bytes, kZonesUntil);
    if (!periods) {
      error = "cannot read the zone file " + source + row->Zone;
      return false;
    }
    const std::string town = TownOfZone(row->Zone);
    std::string map_name = town;
    std::replace(map_name.begin(), map_name.end(), ' ', '_');
    map_towns += map_name + " " + row->LatitudeWord + " " + row->LongitudeWord + "\r\n";
    const auto found = names.find(row->Country);
    const std::string country = found != names.end() ? found->second : row->Country;
    std::string place = town;
    place.resize(std::max(kTownNameColumn, town.size() + 1), ' ');
    place += row->LatitudeWord + "  " + row->LongitudeWord;
    countries[country].push_back({town, place, AtlasZoneText(*periods)});
  }
  if (countries.empty()) {
    error = "no zone of " + source + "zone1970.tab reads";
    return false;
  }
  if (!platform::WriteFileAtomic(target + "AtlasT.twn", map_towns)) {
    error = "cannot write " + target + "AtlasT.twn";
    return false;
  }
  // One state per country, named as the country (a first line of code 1
  // marks the header); its towns name their zone text by a time key.
  std::vector<std::string> keys;
  std::vector<std::vector<std::string>> sections;
  for (auto& [country, towns] : countries) {
    std::sort(towns.begin(), towns.end(),
              [](const TTownEntry& a, const TTownEntry& b) { return a.Name < b.Name; });
    keys.push_back(country + ".tww");
    std::vector<std::string> lines{"\x01" + country};
    for (std::size_t i = 0; i < towns.size(); ++i)
      lines.push_back(towns[i].Line + "@TIME" + std::to_string(i + 1));
    lines.emplace_back("[$TIME]");
    for (std::size_t i = 0; i < towns.size(); ++i)
      lines.push_back("TIME" + std::to_string(i + 1) + "=" + towns[i].Zone);
    sections.push_back(std::move(lines));
  }
  const std::string container = target + kAtlasContainerFile;
  if (!TMultiFile::WriteIndexed(container, keys, sections)) {
    error = "cannot write " + container;
    return false;
  }
  TMultiFile atlas(TMultiFile::IndexedKind{}, container);
  const std::vector<TAtlasCountry> index = CollectAtlasIndex(atlas, {});
  if (index.size() != keys.size() ||
      !platform::WriteFileAtomic(target + kAtlasIndexFile, AtlasIndexText(index))) {
    error = "cannot write " + target + kAtlasIndexFile;
    return false;
  }
  return true;
}

}  // namespace pendrel::shipped
