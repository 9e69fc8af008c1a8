/*
 * Helpers that relate the dynamic grid to the loaded price bars and work on values laid over it.
 * Both sides are joined by moment: a grid bar's moment comes from TimeOfBar, and the price history
 * is then searched for a bar there. ResampleToBars uses RowPriceBar to carry an indicator from
 * price bars onto grid bars, and FitCycleHarmonics projects a grid series onto cycle basis
 * functions. Gaps travel as kMissing and are passed over rather than counted as prices. Some
 * rules, such as which bar and field a price move uses, are read from the program options at each
 * call.
 */
#include "astro_events/per_bar/grid_utilities.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/planetary_time.h"
#include "events/utilities/cycle_terms.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

constexpr double kSecond = 1.0 / 86400;
constexpr double kMinute = 1.0 / 1440;
constexpr double kHour = 1.0 / 24;

// The price bar of a moment by one of the "GetInvolvedPrices" rules.
std::int32_t RuleBar(const TTime_Set& history, std::int32_t rule, double moment) {
  if (rule == 0) return history.BarIndexAtTime(0, moment);
  const std::int32_t at_or_before = history.BarIndexAtTime(1, moment);
  return rule == 1 ? at_or_before + 1 : at_or_before;
}

// The field slot of a price code of the rules: 0 Close, 1 Open, 2 High, 3
// Low.
int PriceField(std::int32_t code) {
  switch (code) {
    case 1:
      return kOpen;
    case 2:
      return kHigh;
    case 3:
      return kLow;
    default:
      return kClose;
  }
}

// A bar number the history has no record for gives kMissing, so callers can test the price instead
// of the index.
double BarPrice(const TTime_Set& history, std::int32_t bar, int field) {
  const TSingle_Time_Set* b = history.Bar(bar);
  return b != nullptr ? b->Fields[static_cast<std::size_t>(field)] : kMissing;
}

// The first price bar whose moment lies less than `step` from `moment`; 0
// when there is none. The bars are in time order.
std::int32_t PriceBarNear(const TTime_Set& history, double moment, double step) {
  // hi starts one past the last bar, so that a search without a match ends there. An empty history
  // skips the loop and gives 0.
  std::int32_t lo = 1, hi = history.BarCount() + 1;
  while (lo < hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    if (history.Bar(mid)->Moment > moment - step)
      hi = mid;
    else
      lo = mid + 1;
  }
  if (lo > history.BarCount()) return 0;
  // The search settled only the lower bound. With bars at 1, 2 and 3, moment 2.5 and step 1, bars
  // 2 and 3 both qualify and bar 2 is returned. Both bounds are strict, so a step of 0 matches
  // nothing.
  return history.Bar(lo)->Moment < moment + step ? lo : 0;
}

}  // namespace

// Lengths are in days and ascend. SnapToStandardStep works by index and converts each length to
// centuries, the unit of the moments.
const std::array<TStandardStep, kStandardStepCount>& StandardSteps() {
  static const std::array<TStandardStep, kStandardStepCount> steps = {{
      {kSecond, "1 sec"},
      {5 * kSecond, "5 sec"},
      {10 * kSecond, "10 sec"},
      {30 * kSecond, "30 sec"},
      {kMinute, "1 min"},
      {2 * kMinute, "2 min"},
      {3 * kMinute, "3 min"},
      {4 * kMinute, "4 min"},
      {5 * kMinute, "5 min"},
      {10 * kMinute, "10 min"},
      {15 * kMinute, "15 min"},
      {30 * kMinute, "30 min"},
      {kHour, "1 h"},
      {2 * kHour, "2 h"},
      {3 * kHour, "3 h"},
      {4 * kHour, "4 h"},
      {6 * kHour, "6 h"},
      {12 * kHour, "12 h"},
      {1, "1 d"},
      {4, "4 d"},
      {7, "7 d"},
      {10, "10 d"},
      {15, "15 d"},
      {30.436849899166667, "month"},
      {91.3105496975, "3 months"},
      {365.24219879, "1 y"},
  }};
  return steps;
}

double SnapToStandardStep(double step) {
  const auto& steps = StandardSteps();
  std::size_t best = 0;
  double best_error = 1e14;
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const double length = steps[k].Days * DayInCenturies;
    // Measured relative to the entry's length, so that short and long steps are weighed alike. A
    // step of 50 days is off by 0.64 from a month and by 0.45 from 3 months, so 3 months is
    // nearer, although the month is closer in days.
    const double error = std::fabs(step - length) / length;
    if (error < best_error) {
      best_error = error;
      best = k;
    }
  }
  // Index 0 means that the step is nearest to one second, or that no comparison succeeded, as with
  // NaN; the step is then returned unchanged.
  if (best == 0) return step;
  return steps[best - 1].Days * DayInCenturies;
}

// Finds the price bars and prices at the two ends of a move. The bar outputs may already be
// written when it returns false, so callers must go by the result. A field of -1 takes the price
// code of each end from the options; any other value is used for both ends.
bool GetInvolvedPrices(const TFindDynamic& table, std::int32_t& begin_bar, std::int32_t& end_bar,
                       double begin_moment, double end_moment, double& begin_price,
                       double& end_price, std::int32_t field) {
  const TTime_Set& history = table.History();
  const auto& options = Program();
  const std::int32_t bars = history.BarCount();
  end_bar = RuleBar(history, options.GetInvolvedPrices_TEnd, end_moment);
  // The next-bar rule can point past the history, where there is no price to read.
  if (end_bar > bars) return false;
  begin_bar = RuleBar(history, options.GetInvolvedPrices_TBeg, begin_moment);
  if (begin_bar > bars || begin_bar == 1) return false;
  const int begin_field = PriceField(field != -1 ? field : options.GetInvolvedPrices_TBeg_Index);
  const int end_field = PriceField(field != -1 ? field : options.GetInvolvedPrices_TEnd_Index);
  end_price = BarPrice(history, end_bar, end_field);
  begin_price = BarPrice(history, begin_bar, begin_field);
  // A begin at the end's own price is no move: the move starts where the
  // price was last different.
  while ((begin_price == end_price || IsMissing(begin_price)) && begin_bar > 1) {
    --begin_bar;
    begin_price = BarPrice(history, begin_bar, begin_field);
  }
  // A walk that reached bar 1 is refused, like a begin that started there.
  return begin_bar >= 2 && begin_bar != end_bar && !IsMissing(begin_price) && !IsMissing(end_price);
}

// Positive when the price rises, whatever the direction of a trade. From 50 to 55 it gives 10 per
// cent for kind 0 and 5 points for kind 1. An entry price of 0 gives 0 for every kind, which also
// keeps the division defined.
double SignedProfit(double entry_price, double exit_price) {
  if (entry_price == 0) return 0;
  switch (Program().Effic_Test_Value_Kind1) {
    case 0:
      return (exit_price / entry_price - 1) * 100;
    case 1:
      return exit_price - entry_price;
    default:
      return 0;
  }
}

void IntervalCaption(std::int32_t kind, std::string& text) {
  static const char* const captions[] = {"Training", "Verifying",         "Training+Verifying",
                                         "Testing",  "Verifying+Testing", "Selected",
                                         "Strategy"};
  // A kind outside 0..6 leaves the caller's text as it was.
  if (kind >= 0 && kind < 7) text = captions[kind];
}

// Takes the history's own nearest bar first and extends the search only beyond its two ends.
std::int32_t RowPriceBar(const TFindDynamic& table, std::int32_t row) {
  const TTime_Set& history = table.History();
  const double moment = table.TimeOfBar(row);
  const std::int32_t bar = history.NearestBarIndex(0, moment);
  const std::int32_t n = history.BarCount();
  // A single bar has no mean step to measure the ends by.
  if (bar != -1 || n < 2) return bar;
  // Half a mean step: with the last bar at 10 and a mean step of 1, moment 10.4 still belongs to
  // that bar and 10.6 to none. A moment between the first and last bar passes neither test below,
  // so a -1 found there stands.
  const double reach = history.MeanStep / 2;
  // A hole (a Close of -1) is no bar to read, as inside the history.
  const auto readable = [&history](std::int32_t i) { return history.Bar(i)->Fields[kClose] != -1; };
  if (moment > history.LastBarTime && moment - history.LastBarTime <= reach && readable(n))
    return n;
  if (moment < history.FirstBarTime && history.FirstBarTime - moment <= reach && readable(1))
    return 1;
  return -1;
}

// Computes the indicator once over the price bars, then samples it at each grid bar. Neighbouring
// grid bars that fall on the same price bar repeat its value.
std::int32_t ResampleToBars(TFindDynamic& table, const TIndicatorSettings& settings,
                            TTempArray& out) {
  const std::int32_t n = table.Positions();
  out.SetCount(n);
  // Filled before the computation, so that a failed indicator and every grid bar without a price
  // bar read as missing.
  out.Fill(kMissing);
  TTime_Set& history = table.History();
  TTempArray series(history.BarCount());
  const std::int32_t result = history.ComputeIndicator(settings, &series);
  if (result == -1) return result;
  for (std::int32_t b = 1; b <= n; ++b) {
    const std::int32_t bar = RowPriceBar(table, b);
    // The index is tested against the series itself, which also drops the -1 of RowPriceBar.
    if (bar >= 1 && bar <= series.Count()) out[b] = series[bar];
  }
  return result;
}

// Each coefficient is the mean of the values times one basis function over the bars used. The
// harmonics are computed independently, one pass over the bars each, and no mean is subtracted
// first.
void FitCycleHarmonics(const TFindDynamic& table, const TTempArray& values, std::int32_t first_bar,
                       double origin, std::int32_t last_bar, double phase, std::int32_t harmonics,
                       bool use_price_bars, TPlanetary_T* metric_scale, TCycleRecord& record) {
  record.Origin = origin;
  CycleRecordClear(record);
  const std::int32_t count_h = std::min(kCycleHarmonics, harmonics);
  if (count_h < 1) return;
  const TTime_Set& history = table.History();
  // The spacing of the grid, used as the reach of the price bar search. It is 0 when N is 1, and
  // then no price bar is found.
  const double step = table.TimeOfBar(2) - table.TimeOfBar(1);
  const double longitude = PackedDMSToDecimal(history.DLongitude);
  const double latitude = PackedDMSToDecimal(history.DLatitude);
  const std::int32_t from = std::max(first_bar, 0);
  const std::int32_t to = std::min(last_bar, values.Count());
  for (std::int32_t h = 1; h <= count_h; ++h) {
    TCycleHarmonic& harmonic = record.Harmonics[static_cast<std::size_t>(h - 1)];
    // The phase applies from the second harmonic on; the first is the reference and has none.
    const double harmonic_phase = h == 1 ? 0 : phase;
    double a = 0, b = 0;
    std::int32_t count = 0;
    for (std::int32_t bar = from; bar <= to; ++bar) {
      const double value = values[bar];
      if (IsMissing(value)) continue;
      const double moment = table.TimeOfBar(bar);
      const std::int32_t price_bar =
          use_price_bars ? PriceBarNear(history, moment, std::fabs(step)) : 0;
      harmonic.H = static_cast<float>(h);
      double x = 0, y = 0;
      bool ok = false;
      switch (record.Kind) {
        case kCycleByTime:
          ok = CycleBasisByTime(record, h, moment, harmonic_phase, x, y);
          break;
        case kCycleByBar:
          // Needs a real price bar number, so without use_price_bars this kind contributes nothing
          // and its coefficients come out 0.
          ok = price_bar >= 1 && CycleBasisByBar(record, h, price_bar, harmonic_phase, x, y);
          break;
        case kCycleByMetricTime:
          ok = metric_scale != nullptr &&
               CycleBasisByMetricTime(record, h, moment, harmonic_phase, *metric_scale, longitude,
                                      latitude, x, y);
          break;
        default:
          break;
      }
      // A bar without a basis value is left out of both the sums and the count, so it does not
      // pull the means towards 0.
      if (!ok) continue;
      a += value * x;
      b += value * y;
      ++count;
    }
    // Values 2 and 4 with x of 1 and 0.5 give (2 + 2) / 2 = 2. With no usable bar the sums stay 0
    // and no division by 0 takes place.
    if (count > 0) {
      a /= count;
      b /= count;
    }
    harmonic.A = static_cast<float>(a);
    harmonic.B = static_cast<float>(b);
  }
}

}  // namespace pendrel
