/*
 * Writes one coordinate as a text table with a line per day. Both ends are first reduced to the
 * start of their UT day, then SeriesValueAt computes each day's value on the flagged work chart.
 * The text is gathered in memory and handed to the file in a single write after the loop, whether
 * it ran to its end or was stopped.
 */
#include "astrology/astronomy/daily_table_file.h"

#include <cmath>

#include "astrology/astronomy/coordinate_series.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {

namespace {

// A hair past midnight, so that a day's moment never reads as the day before.
constexpr double kPastMidnightDays = 1.0 / 24000;

}  // namespace

// The date is that of universal time, so a local time shortly after midnight in an eastern zone
// can start the table on the day before. The margin is 3.6 seconds.
double DailyTableDayStart(const TBirthData& block) {
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(ChartUTCenturies(block), year, month, day, hours, packed);
  return DateToCenturies(year, month, day, 0) + kPastMidnightDays * kDaysToCenturies;
}

std::string DailyTableLine(double moment, double value) {
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(moment, year, month, day, hours, packed);
  return std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year) + "  " +
         FloatToFixed(12, 5, value);
}

TDailyTableResult WriteDailyTable(const std::string& file_name, const TBirthData& first,
                                  const TBirthData& last, int object, int column, TChartRec& work,
                                  const TSeriesProgress* progress) {
  TDailyTableResult result;
  if (object < 0 || object >= kChartObjectCount || column < 1 || column > kAstronomyColumns ||
      (column > 1 && object > kLastFullObject))
    return result;
  const double t0 = DailyTableDayStart(first);
  const double t1 = DailyTableDayStart(last);
  // Rounding removes the noise of the division. From 1 to 3 March the difference is 2 and n is 3;
  // the loop includes n, so four lines run from 1 to 4 March.
  const auto n = static_cast<std::int32_t>(std::lround((t1 - t0) / kDaysToCenturies)) + 1;
  FlagSeriesObject(work, object);
  work.BirthData = first;
  if (progress != nullptr && progress->Show) progress->Show();
  std::string text;
  for (std::int32_t k = 0; k <= n; ++k) {
    // Multiplied from t0 rather than added up day by day, so rounding errors do not build up over
    // a long table.
    const double moment = t0 + k * kDaysToCenturies;
    text += DailyTableLine(moment, SeriesValueAt(work, object, column, moment));
    text += "\r\n";
    ++result.Lines;
    if (progress == nullptr) continue;
    if (progress->Pump) progress->Pump();
    // The stop is asked for on every fourth line, beginning with the first. n can be 0 when the
    // last day lies one before the first, hence the guard on the division.
    if (k % 4 == 0 && progress->Step && !progress->Step(n > 0 ? k * 100 / n : 100)) {
      result.Stopped = true;
      break;
    }
  }
  if (progress != nullptr && progress->Close) progress->Close();
  result.Written = platform::WriteFileAtomic(file_name, text);
  return result;
}

}  // namespace pendrel
