#pragma once
// Time-zone histories: for one place, the offset from universal time in force
// at any moment, as a list of zone periods each starting at a local date and
// whole hour. Price histories turn the local bar times of their exchange into
// UT through one; the time scale shows a chosen place's local time through
// another.
//
// Moments are Julian centuries from JD 2415020 (foundation/calendar.h);
// offsets are hours east of Greenwich, local = UT + offset. The *.tz files
// count west positive, so reading and writing turn the sign.
//
// The *.tz file, one item a line (a line is cut to 255 bytes):
//   a line holding "//" anywhere is a comment;
//   a line holding "PLACE=" (any letter case) names the place: the text
//     after the first "=" up to the next one;
//   any other line is a period "offset,month,day,year,hour" with the offset
//     west positive ("5.0,11,1,1998,2": New York's winter from 1998 November
//     1, 2:00). A line whose five fields do not all read is skipped;
//     further fields are ignored.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

inline constexpr std::size_t kZonePlaceMax = 100;

struct TZonePeriod {
  // Hours east of Greenwich.
  double Offset = 0;
  // The local moment the period begins at, and the same moment in UT taken
  // with the period's own offset.
  double LocalStart = 0;
  double UTStart = 0;
  // The local start as the file gives it.
  std::int32_t Year = 0;
  std::int32_t Month = 0;
  std::int32_t Day = 0;
  std::int32_t Hour = 0;
};

// Reads one period line; false, with `period` untouched, when a field does
// not read.
bool ParseZonePeriod(std::string_view line, TZonePeriod& period);
// The period's file line, offset west positive in its shortest decimal form
// (-5 east gives "5.0", 3.5 east "-3.5").
std::string FormatZonePeriod(const TZonePeriod& period);

class T_TZ {
 public:
  // At most kZonePlaceMax bytes.
  std::string Place;
  // In file order; the look-ups expect ascending starts and do not sort.
  std::vector<TZonePeriod> Periods;

  // Removes every period; the place stays.
  void Clear() { Periods.clear(); }
  void Assign(const T_TZ& source);

  // The place becomes the file's name without its folder up to the first
  // "." (London.tz gives London) in any case. A missing or unreadable file
  // then gives false and leaves the periods as they were; otherwise the
  // periods are replaced by the file's and a "PLACE=" line renames the place.
  // The name is found whatever the letter case.
  bool LoadFromFile(const std::string& file_name);
  // "Place=" and the place, then one line per period; false when the file
  // could not be written (an old file then stays as it was).
  bool SaveToFile(const std::string& file_name) const;

  // The offset in force at a local date and time of day (decimal hours) or at
  // a UT moment. A moment at a period's start belongs to that period; one
  // before the first period, or any moment of an empty history, gets
  // `default_offset`.
  double OffsetAtLocal(int year, int month, int day, double hours, double default_offset) const;
  double OffsetAtUT(double moment, double default_offset) const;
  // The UT start of the first period (in list order) that lies strictly
  // between the two moments, in either order; 1e10 when none does.
  double ChangeBetween(double t1, double t2) const;
  // One line per period, "1 Нояб 1998  5.0 W" (1251 bytes): day, month name,
  // year, the offset's size and E or W (zero is W), cut to 25 bytes.
  void ListToStrings(std::vector<std::string>& lines) const;

 private:
  void AddFileLine(std::string_view line);
};

}  // namespace pendrel
