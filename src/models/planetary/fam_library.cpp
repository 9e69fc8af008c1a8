/*
 * Joins and splits the lines that hold a named set of cycles, moves whole lists of such lines to
 * and from a file, and turns a cycle text into a readable list. The first separator in a line ends
 * the description, so a description must not contain that character itself. DescribeCycles expects
 * the cycle text alone, not a whole library line.
 */
#include "models/planetary/fam_library.h"

#include <array>
#include <cstdlib>

#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/multi_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {

namespace {

constexpr std::array<const char*, 4> kGridSuffixes = {" Geo", " Helio", " Phase", " Dyn"};
// The period mode of each grid's pairs (the event coordinate).
constexpr std::array<int, 4> kGridPeriodCoordinates = {0, 2, 7, 0};

// A record field as an integer, -1 when it is none.
int FieldNumber(const std::string& field) {
  // strtol would consume all of an empty field and give 0, a valid grid and object, so it is
  // refused first.
  if (field.empty()) return -1;
  char* end = nullptr;
  const long value = std::strtol(field.c_str(), &end, 10);
  // The number must fill the whole field, so "12x" gives -1, and the limits keep the cast to int
  // exact.
  if (end != field.c_str() + field.size() || value < -1000000 || value > 1000000) return -1;
  return static_cast<int>(value);
}

// Indexes the name table unchecked; DescribeCycles tests the object number before calling.
std::string Name(int object) {
  return TrimRightShort(ObjectNames()[static_cast<std::size_t>(object)]);
}

}  // namespace

std::string FamLibraryLine(const std::string& description, const std::string& cycles) {
  return description + kFamLibrarySeparator + cycles;
}

std::string FamLibraryDescription(const std::string& line) {
  const std::size_t at = line.find(kFamLibrarySeparator);
  return at == std::string::npos ? line : line.substr(0, at);
}

std::string FamLibraryCycles(const std::string& line) {
  const std::size_t at = line.find(kFamLibrarySeparator);
  if (at == std::string::npos) return {};
  // A second separator ends the cycles, and what follows it is ignored.
  const std::size_t end = line.find(kFamLibrarySeparator, at + 1);
  return line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

bool ReadFamLibrary(const std::string& file_name, std::vector<std::string>& lines) {
  lines.clear();
  std::string bytes;
  if (!platform::ReadFileBytes(file_name, bytes)) return false;
  lines = SplitLines(bytes);
  return true;
}

bool WriteFamLibrary(const std::string& file_name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return platform::WriteFileAtomic(file_name, bytes);
}

std::string DescribeCycles(const std::string& text, bool with_periods) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('@', start);
    if (end == std::string::npos) end = text.size();
    const std::string record = text.substr(start, end - start);
    start = end + 1;
    std::array<std::string, 3> fields;
    std::size_t at = 0;
    for (std::string& field : fields) {
      const std::size_t semicolon = record.find(';', at);
      field =
          record.substr(at, semicolon == std::string::npos ? std::string::npos : semicolon - at);
      // After the last field `at` rests on the record's end, so absent fields come out empty and
      // FieldNumber turns them into -1.
      at = semicolon == std::string::npos ? record.size() : semicolon + 1;
    }
    const int grid = FieldNumber(fields[0]);
    const int a = FieldNumber(fields[1]);
    const int b = FieldNumber(fields[2]);
    // Only -1 marks an unreadable grid: a record of grid 4 passes and is listed by its names
    // alone.
    if (grid == -1 || a < 0 || a >= kChartObjectCount || b < 0 || b >= kChartObjectCount) continue;
    out += a == b ? Name(a) : Name(a) + "-" + Name(b);
    const bool known_grid = grid >= 0 && grid < static_cast<int>(kGridSuffixes.size());
    if (known_grid) out += kGridSuffixes[static_cast<std::size_t>(grid)];
    if (with_periods && known_grid) {
      // The period comes in centuries; dividing by a day's length in centuries gives days.
      const double period =
          PairCyclePeriod(a, b, kGridPeriodCoordinates[static_cast<std::size_t>(grid)]);
      if (!IsMissing(period))
        out += "  " + PeriodToStr(0, static_cast<long double>(period / DayInCenturies));
    }
    out += ";  ";
  }
  return out;
}

}  // namespace pendrel
