#pragma once
// The month names and the named time zones that the date and place entry of
// the astrology windows offer in lists. A list position is a row number, so
// the lists show these tables in order.
#include <array>
#include <optional>
#include <string_view>

namespace pendrel {

// Months 1..12 in code page 1251: month m is entry m - 1.
extern const std::array<std::string_view, 12> MonthNames;

struct TimeZoneRow {
  // Packed H.MM hours, east of Greenwich positive (9.3 is 9 h 30 min).
  double Offset;
  std::string_view Name;  // code page 1251
};

// Offset of row 0, which is no zone: the user types the zone in.
inline constexpr double UserDefinedZoneOffset = 100;

extern const std::array<TimeZoneRow, 22> TimeZoneTable;

// What choosing a zone row puts into the chart-data dialog: the zone field
// holds the size of the offset and a separate choice says east or west.
struct ZoneFieldChoice {
  double Zone;  // packed H.MM, never negative
  bool East;    // true for an offset of at least 0
};

// The zone field for row `row`; none for row 0 (the field stays as typed)
// and for a row outside the table.
std::optional<ZoneFieldChoice> ZoneFieldForRow(int row);

}  // namespace pendrel
