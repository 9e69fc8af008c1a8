#pragma once
// The daily text table of one coordinate (*.DAT): one line per day from the
// first moment's UT date to the day after the last moment's, each
// "day.month.year" of the step's UT date, two blanks and the value in 12
// characters with 5 decimals ("5.3.2008    345.12345").
#include <cstdint>
#include <string>

#include "astrology/astronomy/astronomy_table.h"
#include "astrology/ephemeris/graphical_ephemeris.h"

namespace pendrel {

// 0 h UT of the UT date of the birth data's moment, plus 1/24000 of a day.
double DailyTableDayStart(const TBirthData& block);
// The line of one day.
std::string DailyTableLine(double moment, double value);

struct TDailyTableResult {
  bool Written = false;  // the file was written (also after a stop)
  bool Stopped = false;  // the progress's Step said stop
  std::int32_t Lines = 0;
};

// Writes the table of `object` in table column `column` (1..8, as the
// series) from `first` to `last` into `file_name` (replaced safely), the
// values computed on `work` with only the Sun and the object flagged. An
// object above 14 outside the longitude column writes nothing. A stop
// keeps the lines computed so far in the file.
TDailyTableResult WriteDailyTable(const std::string& file_name, const TBirthData& first,
                                  const TBirthData& last, int object, int column, TChartRec& work,
                                  const TSeriesProgress* progress);

}  // namespace pendrel
