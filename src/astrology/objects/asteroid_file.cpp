/*
 * Builds, reads, searches and sorts the text lines of the asteroid list. A rebuild or refresh
 * walks the library's numbers through Scan, which turns each known name into a line with the
 * motion from AsteroidMotion and collects the lines in a map keyed by number, so they come out in
 * number order. The other functions take the lines as plain strings and split them at "@" whenever
 * a field is needed. Reading and writing the file are separate calls, so a rebuilt list reaches
 * the disk only through WriteAsteroidFile.
 */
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
  // The cast to unsigned char is required: tolower is undefined for the negative values that
  // letters beyond ASCII have in a signed char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool SwissNamesAvailable() {
  return SwissBinding().functions.get_planet_name != nullptr;
}

// Scans the numbers for which `wanted` holds.
void Scan(const TAsteroidScan& scan, const std::function<bool(std::int32_t)>& wanted,
          std::map<std::int32_t, std::string>& lines) {
  // Counts every non-empty reply, including the "not found" ones, so it can run ahead of the
  // number of lines.
  int processed = 0;
  for (std::int32_t i = 1; i <= kLastAsteroidNumber; ++i) {
    if (!wanted(i)) continue;
    const std::string name = SwissPlanetName(i + kSwissMinorPlanetOffset);
    if (!name.empty()) {
      ++processed;
      // The library answers an unknown number with a text rather than an empty string, so the
      // words themselves have to be looked for.
      if ((name + "@" + std::to_string(i)).find("not found") == std::string::npos) {
        const TMeanMotion motion = AsteroidMotion(i);
        lines[i] = AsteroidLine(name, i, motion.DailyMotion, motion.PeriodYears);
        if (scan.Found) scan.Found(name, processed);
      }
    }
    // Stopping keeps the lines gathered so far, and the callers return them as a shorter list.
    // Numbers that are not wanted skip this question.
    if (scan.Stop && scan.Stop()) break;
  }
}

// Field `after` + 1 of a line read as a number, 1e10 when it does not read.
// The fixed notation the file holds is read digit by digit, as exactly as
// strtod reads it (the digits as a whole number over a power of ten, one
// rounding); any other form goes to strtod.
double FieldNumber(const std::string& line, int after) {
  const char* p = line.c_str();
  const char* const end = p + line.size();
  for (int f = 0; f < after; ++f) {
    while (p < end && *p != '@') ++p;
    // The line has too few fields; the missing value 1e10 places it last in an ascending sort.
    if (p == end) return kMissing;
    ++p;
  }
  const char* q = p;
  while (q < end && *q == ' ') ++q;
  bool negative = false;
  if (q < end && (*q == '-' || *q == '+')) negative = *q++ == '-';
  std::uint64_t digits = 0;
  int count = 0, decimals = 0;
  bool point = false;
  for (; q < end && *q != '@'; ++q) {
    if (*q >= '0' && *q <= '9') {
      // May wrap on a very long digit string, but the count then exceeds 15 and the result is not
      // used.
      digits = digits * 10 + static_cast<std::uint64_t>(*q - '0');
      ++count;
      if (point) ++decimals;
    } else if (*q == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
  // Up to 15 digits stay below 2^53 and so are exact in a double, as are the powers in the table.
  // "0.21408" becomes 21408 / 1e5, while 10000000000.00000 has 16 digits and goes to strtod, as
  // does a field with trailing blanks.
  if (count > 0 && count <= 15 && decimals <= 10 && (q == end || *q == '@')) {
    const double value = static_cast<double>(digits) / kTens[decimals];
    return negative ? -value : value;
  }
  char* stop = nullptr;
  // Starts again from the field's beginning and stops by itself at the next "@", which cannot be
  // part of a number.
  const double read = std::strtod(p, &stop);
  return stop == p ? kMissing : read;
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
  // No digits and the stored 1e10 both count as no value. After a number only blanks may follow,
  // so "0.5x" is refused below.
  if (end == begin || IsMissing(value)) return std::nullopt;
  while (*end == ' ') ++end;
  if (*end != '\0') return std::nullopt;
  return value;
}

std::optional<std::int32_t> AsteroidNumber(const std::string& line) {
  const std::string field = AsteroidField(line, 2);
  char* end = nullptr;
  const long value = std::strtol(field.c_str(), &end, 10);
  // The empty field needs its own test, since strtol would stop at its terminator at once and it
  // would pass as 0.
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
    // Accepts a last line without a line feed. A file that does end in one yields no extra empty
    // line, because start then equals the size.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    // Removed before the cut, so the carriage return does not count towards the 255 characters.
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

namespace {

// A stable merge sort of positions, bottom up: pass p merges neighbouring
// runs of 2^p into runs of 2^(p+1), taking the left run's item on a tie.
template <typename Less>
void MergeSortInPasses(std::vector<std::uint32_t>& order, Less less,
                       const std::function<void(int, int)>& pass_done) {
  const std::size_t n = order.size();
  int passes = 0;
  // Counted beforehand so that progress can be told as done out of total: 5 items take widths 1, 2
  // and 4, three passes. With fewer than two items pass_done is never called.
  for (std::size_t width = 1; width < n; width *= 2) ++passes;
  std::vector<std::uint32_t> merged(n);
  int done = 0;
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t left = 0; left < n; left += 2 * width) {
      // Both bounds are held to n, so a last run without a partner gets an empty right side and is
      // copied over unchanged.
      const std::size_t mid = std::min(left + width, n);
      const std::size_t right = std::min(left + 2 * width, n);
      std::size_t a = left, b = mid, out = left;
      while (a < mid && b < right)
        merged[out++] = less(order[b], order[a]) ? order[b++] : order[a++];
      while (a < mid) merged[out++] = order[a++];
      while (b < right) merged[out++] = order[b++];
    }
    // merged holds the full new order by now; the old buffer becomes the target of the next pass.
    order.swap(merged);
    if (pass_done) pass_done(++done, passes);
  }
}

}  // namespace

void SortAsteroidLines(std::vector<std::string>& lines, int key, bool descending,
                       const std::function<void(int done, int passes)>& pass_done) {
  // The lines are ordered through their positions and moved into place
  // once; equal keys keep their positions' order.
  const std::size_t n = lines.size();
  std::vector<std::uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = static_cast<std::uint32_t>(i);
  if (key == 0) {
    std::vector<std::string> lowered;
    lowered.reserve(n);
    // Lowered once per line instead of at every comparison.
    for (const std::string& line : lines) lowered.push_back(Lower(line));
    MergeSortInPasses(
        order, [&lowered](std::uint32_t a, std::uint32_t b) { return lowered[a] < lowered[b]; },
        pass_done);
  } else {
    std::vector<double> values(n);
    // The key doubles as the count of "@" to skip: 1 leads to the number, 2 to the speed, 3 to the
    // period.
    for (std::size_t i = 0; i < n; ++i) values[i] = FieldNumber(lines[i], key);
    MergeSortInPasses(
        order,
        [&values, descending](std::uint32_t a, std::uint32_t b) {
          // Descending turns the comparison round rather than the result, so equal values still
          // keep their order.
          return descending ? values[a] > values[b] : values[a] < values[b];
        },
        pass_done);
  }
  std::vector<std::string> sorted;
  sorted.reserve(n);
  // Each position occurs once in order, so no line is moved from twice.
  for (std::uint32_t at : order) sorted.push_back(std::move(lines[at]));
  lines.swap(sorted);
}

std::string KnownAsteroidName(std::int32_t number) {
  const std::string name = SwissPlanetName(number + kSwissMinorPlanetOffset);
  // The same test as in Scan, so a number has a name here exactly when a scan would list it.
  if (name.empty() || (name + "@" + std::to_string(number)).find("not found") != std::string::npos)
    return {};
  return name;
}

std::vector<std::string> RecreateAsteroidLines(const TAsteroidScan& scan) {
  std::map<std::int32_t, std::string> found;
  if (SwissNamesAvailable())
    Scan(
        scan, [](std::int32_t) { return true; }, found);
  std::vector<std::string> lines;
  for (auto& [number, line] : found) lines.push_back(std::move(line));
  return lines;
}

std::vector<std::string> RefreshAsteroidLines(const std::vector<std::string>& old_lines,
                                              const TAsteroidScan& scan) {
  std::map<std::int32_t, std::string> keyed;
  // When two lines carry the same number, the later one wins. Lines kept here are not computed
  // again; their stored motion stays.
  for (const std::string& line : old_lines)
    if (const std::optional<std::int32_t> number = AsteroidNumber(line)) keyed[*number] = line;
  if (SwissNamesAvailable()) {
    // A copy, so the filter does not depend on the map Scan is filling. Without the library the
    // old lines are still returned, in number order.
    const std::map<std::int32_t, std::string> known = keyed;
    Scan(
        scan, [&known](std::int32_t i) { return !known.contains(i); }, keyed);
  }
  std::vector<std::string> lines;
  for (auto& [number, line] : keyed) lines.push_back(std::move(line));
  return lines;
}

}  // namespace pendrel
