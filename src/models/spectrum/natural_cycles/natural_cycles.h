#pragma once
// The natural cycles of a price history: up to eight harmonic models of
// calendar cycles (the tropical year, the week, the month, a free period
// and, for intraday bars, the trading day) fitted to a price oscillator over
// the bars up to an end bar and evaluated on every entry of the history's
// time axis, so that the part after the end bar is a projection.
//
// Daily curves: 0 annual, 1 fast annual (the last SM years), 2 annual on
// the years congruent to the end bar's year modulo Y, 3 weekly, 4 weekly
// on the end bar's calendar month, 5 monthly, 6 free, 7 fast free (the last
// SM free periods). Intraday curves: 0 diurnal (a dominant cycle of D
// bars), 1 fast diurnal (the last SM x D bars), 2 diurnal on the end bar's
// weekday, 3 weekly; curves 4 to 7 stay empty. Dates are those of the
// exchange zone. The target oscillator is NaturalCyclesTarget().
//
// A curve's list has one value per time-axis entry, 0 at entry 0; a curve
// without any usable bar is 0 everywhere. Nothing is normalised: the
// drawing scales each curve to its own range.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/lists/typed_lists.h"
#include "foundation/program/price_index_record.h"
#include "models/spectrum/harmonic_sums.h"

namespace pendrel {

class TTime_Set;
class TTempArray;

inline constexpr int kNaturalCurveCount = 8;
inline constexpr double kNaturalYearDays = 365.24219879;
// Fewer bars or time-axis entries than this compute nothing.
inline constexpr std::int32_t kNaturalMinBars = 5;

struct TNaturalCycleSettings {
  bool Intraday = false;
  std::array<bool, kNaturalCurveCount> Shown{};
  std::int32_t Harmonics = 12;      // H, 1..100
  std::int32_t FastSpan = 3;        // SM, 1..100
  std::int32_t PatternYears = 10;   // Y, 2..250
  std::int32_t DominantBars = 100;  // D, 5..100,000
  // In days: 40 average months.
  double FreePeriod = 40 * kNaturalYearDays / 12;
};

// The relative oscillator the curves are fitted to: kind 3 with the words
// 1, 100, 100, 1, 3 from byte 32 on.
TPriceIndexRecord NaturalCyclesTarget();

// The local date of a moment in the history's exchange zone; Weekday is
// 1 = Sunday .. 7 = Saturday.
struct TExchangeDate {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  int Weekday = 0;
};
TExchangeDate ExchangeDateOf(const TTime_Set& history, double moment);

// Lets the event loop run; false stops the calculation.
using TNaturalProgress = std::function<bool(std::int32_t percent)>;

// The shown curves fitted over bars 1..end_bar of `target` (one value per
// bar, 1e10 none) and evaluated on the time axis; the other curves are
// emptied. `sums`, when given, receives each curve's harmonic sums. False,
// every curve as it was, with fewer than kNaturalMinBars bars or axis
// entries, without an end bar (below 1) or when `progress` stopped it.
bool ComputeNaturalCycles(const TTime_Set& history, const TTempArray& target, std::int32_t end_bar,
                          const TNaturalCycleSettings& settings,
                          std::array<TQoraDoubleList, kNaturalCurveCount>& curves,
                          const TNaturalProgress& progress = {},
                          std::array<THarmonicSums, kNaturalCurveCount>* sums = nullptr);

// The captions that follow the end bar's date: the pattern years ("2026
// 2016 2006 1996 ..."), the third daily curve's ("Annual + Decennial
// pattern" for Y = 10, else "Annual + Y y pattern"), the fifth's
// ("Seasonal-Weekly (<month> pattern)") and the third intraday one's
// ("Diurnal + <weekday> weekly pattern"); month and weekday names given.
struct TNaturalCaptions {
  std::string PatternYears;
  std::string AnnualPattern;
  std::string MonthPattern;
  std::string WeekdayPattern;
};
TNaturalCaptions NaturalCaptions(int year, std::int32_t pattern_years,
                                 const std::string& month_name, const std::string& weekday_name);

}  // namespace pendrel
