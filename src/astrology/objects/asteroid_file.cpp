#include "astrology/objects/asteroid_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/objects/added_objects.h"
#include "astrology/objects/object_forms.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "platform/os.h"

namespace pendrel {
namespace {

std::string Upper(const std::string& text) {
  return UpperCase1251(text);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool SwissNamesAvailable() {
  return SwissBinding().functions.get_planet_name != nullptr;
}

// Scans the numbers for which `wanted` holds.
void Scan(const TAsteroidScan& scan, const std::function<bool(std::int32_t)>& wanted,
          std::map<std::int32_t, std::string>& lines) {
  int processed = 0;
  for (std::int32_t i = 1; i <= kLastAsteroidNumber; ++i) {
    if (!wanted(i)) continue;
    const std::string name = SwissPlanetName(i + kSwissMinorPlanetOffset);
    if (!name.empty()) {
      ++processed;
      if ((name + "@" + std::to_string(i)).find("not found") == std::string::npos) {
        const TMeanMotion motion = AsteroidMotion(i);
        lines[i] = AsteroidLine(name, i, motion.DailyMotion, motion.PeriodYears);
        if (scan.Found) scan.Found(name, processed);
      }
    }
    if (scan.Stop && scan.Stop()) break;
  }
}

}  // namespace

std::string AsteroidFilePath() {
  return ProgramFilePath("") + kAsteroidFileName;
}

std::string AsteroidLine(const std::string& name, std::int32_t number, double speed,
                         double period) {
  return name + "@" + std::to_string(number) + "@" + FloatToFixed(7, 5, speed) + "@" +
         FloatToFixed(7, 5, period);
}

std::string AsteroidField(const std::string& line, int n) {
  std::size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const std::size_t at = line.find('@', start);
    if (at == std::string::npos) return {};
    start = at + 1;
  }
  return line.substr(start, line.find('@', start) - start);
}

std::optional<double> AsteroidValue(const std::string& line, int n) {
  const std::string field = AsteroidField(line, n);
  const char* begin = field.c_str();
  char* end = nullptr;
  const double value = std::strtod(begin, &end);
  if (end == begin || IsMissing(value)) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0') return std::nullopt;
  return value;
}

std::optional<std::int32_t> AsteroidNumber(const std::string& line) {
  const std::string field = AsteroidField(line, 2);
  char* end = nullptr;
  const long value = std::strtol(field.c_str(), &end, 10);
  if (field.empty() || *end != '\0') return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::vector<std::string> ReadAsteroidFile() {
  std::string bytes;
  std::vector<std::string> lines;
  if (!platform::ReadFileBytes(AsteroidFilePath(), bytes)) return lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, kAsteroidLineMax));
    start = end + 1;
  }
  return lines;
}

bool WriteAsteroidFile(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return platform::WriteFileAtomic(AsteroidFilePath(), bytes);
}

bool MatchAsteroidText(const std::string& line, const std::string& pattern, int mode) {
  const std::string text = Upper(line);
  const std::string wanted = Upper(pattern);
  return mode == 1 ? text.find(wanted) != std::string::npos : text.starts_with(wanted);
}

int FindAsteroidLine(const std::vector<std::string>& lines, const std::string& pattern, int mode,
                     int selected) {
  const int n = static_cast<int>(lines.size());
  const int start = selected < 0 ? 0 : selected + 1;
  for (int k = 0; k < n; ++k) {
    const int i = (start + k) % n;
    if (MatchAsteroidText(lines[static_cast<std::size_t>(i)], pattern, mode)) return i;
  }
  return -1;
}

void SortAsteroidLines(std::vector<std::string>& lines, int key, bool descending) {
  if (key == 0) {
    std::vector<std::pair<std::string, std::string>> keyed;
    keyed.reserve(lines.size());
    for (std::string& line : lines) keyed.emplace_back(Lower(line), std::move(line));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = std::move(keyed[i].second);
    return;
  }
  std::vector<std::pair<double, std::string>> keyed;
  keyed.reserve(lines.size());
  for (std::string& line : lines) {
    const std::string field = AsteroidField(line, key + 1);
    char* end = nullptr;
    double value = std::strtod(field.c_str(), &end);
    if (end == field.c_str()) value = kMissing;
    keyed.emplace_back(value, std::move(line));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [descending](const auto& a, const auto& b) {
    return descending ? a.first > b.first : a.first < b.first;
  });
  for (std::size_t i = 0; i < lines.size(); ++i) lines[i] = std::move(keyed[i].second);
}

std::string KnownAsteroidName(std::int32_t number) {
  const std::string name = SwissPlanetName(number + kSwissMinorPlanetOffset);
  if (name.empty() || (name + "@" + std::to_string(number)).find("not found") != std::string::npos)
    return {};
  return name;
}

std::vector<std::string> RecreateAsteroidLines(const TAsteroidScan& scan) {
  std::map<std::int32_t, std::string> found;
  if (SwissNamesAvailable()) Scan(scan, [](std::int32_t) { return true; }, found);
  std::vector<std::string> lines;
  for (auto& [number, line] : found) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> RefreshAsteroidLines(const std::vector<std::string>& old_lines,
                                              const TAsteroidScan& scan) {
  std::map<std::int32_t, std::string> keyed;
  for (const std::string& line : old_lines)
    if (const std::optional<std::int32_t> number = AsteroidNumber(line)) keyed[*number] = line;
  if (SwissNamesAvailable()) {
    const std::map<std::int32_t, std::string> known = keyed;
    Scan(scan, [&known](std::int32_t i) { return !known.contains(i); }, keyed);
  }
  std::vector<std::string> lines;
  for (auto& [number, line] : keyed) lines.push_back(std::move(line));
  return lines;
}

}  // namespace pendrel
