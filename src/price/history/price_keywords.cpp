// Prices of bar groups bound as formula variables. Every group walks back
// from the bar at hand through bars in time order and stops as soon as it
// leaves its period, so a formula evaluated for each bar of a long history
// costs the length of the period, not a scan from the first bar.
#include <algorithm>
#include <cmath>

#include "foundation/math/missing_value.h"
#include "foundation/program/formula_variable_hook.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// How far back the previous day may lie.
constexpr int kPreviousDayReach = 10;

// Collects a group's prices while bars are visited latest first.
class TGroupScan {
 public:
  void Take(const TSingle_Time_Set& bar) {
    const auto& f = bar.Fields;
    if (count_ == 0) group_.Close = f[kClose];
    ++count_;
    if (!IsMissing(f[kHigh])) high_ = std::max(high_, f[kHigh]);
    if (!IsMissing(f[kLow])) low_ = std::min(low_, f[kLow]);
    // The earliest bar that has an Open: the last one seen that has one.
    if (!IsMissing(f[kOpen])) group_.Open = f[kOpen];
    for (int k : {kHigh, kLow, kOpen, kClose}) {
      if (IsMissing(f[k])) continue;
      sums_[k] += f[k];
      ++counts_[k];
    }
  }

  TPriceGroup Finish(bool with_averages) const {
    TPriceGroup g = group_;
    g.Count = count_;
    // A missing High or Low on some bar must not hide the others: only
    // known values take part, and none at all leaves the price missing.
    g.High = high_ > kNoHigh ? high_ : kMissing;
    g.Low = low_ < kNoLow ? low_ : kMissing;
    if (with_averages) {
      g.AverageHigh = Average(kHigh);
      g.AverageLow = Average(kLow);
      g.AverageOpen = Average(kOpen);
      g.AverageClose = Average(kClose);
    }
    return g;
  }

 private:
  static constexpr double kNoHigh = -1e19;
  static constexpr double kNoLow = 1e19;
  double Average(int field) const {
    return counts_[field] > 0 ? sums_[field] / counts_[field] : kMissing;
  }

  TPriceGroup group_;
  std::int32_t count_ = 0;
  double high_ = kNoHigh;
  double low_ = kNoLow;
  double sums_[4] = {0, 0, 0, 0};
  std::int32_t counts_[4] = {0, 0, 0, 0};
};

// Days since the calendar's zero at noon of the date: consecutive dates
// differ by one across month and year ends.
long DayNumber(int year, int month, int day) {
  return std::lround(DateToCenturies(year, month, day, 12.0) * 36525.0);
}

void Bind(const std::string& name, double value) {
  const TFormulaVariableHook& hook = FormulaVariableHook();
  if (hook.Set) hook.Set(name, true, value);
}

// A group in which no bar was taken binds none of its names.
void BindGroup(const std::string& prefix, const TPriceGroup& g) {
  if (g.Count == 0) return;
  Bind(prefix + "H", g.High);
  Bind(prefix + "L", g.Low);
  Bind(prefix + "O", g.Open);
  Bind(prefix + "C", g.Close);
  Bind(prefix + "HLC", g.Typical());
}

TPriceGroup BarGroup(const TSingle_Time_Set* bar) {
  TGroupScan scan;
  if (bar != nullptr) scan.Take(*bar);
  return scan.Finish(false);
}

}  // namespace

double TPriceGroup::Typical() const {
  if (IsMissing(High) || IsMissing(Low) || IsMissing(Close)) return kMissing;
  return (High + Low + Close) / 3;
}

bool TTime_Set::LocalDateOfBar(std::int32_t index, int& year, int& month, int& day,
                               double& hours) const {
  if (BarCount() < 1) return false;
  const double moment = Bar(std::clamp(index, 1, BarCount()))->Moment;
  const double offset = ExchangeZone.OffsetAtUT(moment, StandardOffset);
  double packed = 0;
  CenturiesToDate(moment + offset * kDaysToCenturies / 24, year, month, day, hours, packed);
  return true;
}

double TTime_Set::BarLocalHour(std::int32_t index) const {
  if (index < 1 || index > BarCount()) return kMissing;
  int year = 0, month = 0, day = 0;
  double hours = kMissing;
  LocalDateOfBar(index, year, month, day, hours);
  return hours;
}

TPriceGroup TTime_Set::RangePrices(double t1, double t2) const {
  TGroupScan scan;
  if (t1 > t2) std::swap(t1, t2);
  if (BarCount() < 1 || IsMissing(t2)) return scan.Finish(true);
  // The axis holds one slot per bar before its future slots, so the axis
  // positions of the two moments bracket the bars between them.
  const auto from = static_cast<std::int32_t>(
      std::clamp(std::trunc(TimeToAxisPosition(t1)) - 2, 1.0, static_cast<double>(BarCount())));
  const auto to = static_cast<std::int32_t>(
      std::clamp(std::trunc(TimeToAxisPosition(t2)) + 2, 1.0, static_cast<double>(BarCount())));
  for (std::int32_t i = to; i >= from; --i) {
    const TSingle_Time_Set& bar = *Bar(i);
    if (bar.Moment >= t1 && bar.Moment <= t2) scan.Take(bar);
  }
  return scan.Finish(true);
}

TPriceGroup TTime_Set::DayPrices(std::int32_t index, int days_back) const {
  TGroupScan scan;
  if (index < 1 || index > BarCount()) return scan.Finish(true);
  int year = 0, month = 0, day = 0;
  double hours = 0;
  const auto day_of = [&](std::int32_t i) {
    LocalDateOfBar(i, year, month, day, hours);
    return DayNumber(year, month, day);
  };
  const long bar_day = day_of(index);
  long target = bar_day;
  std::int32_t i = index;
  if (days_back > 0) {
    while (i >= 1 && day_of(i) >= bar_day) --i;
    if (i < 1) return scan.Finish(true);
    target = day_of(i);
    if (target < bar_day - kPreviousDayReach) return scan.Finish(true);
  }
  for (; i >= 1; --i) {
    const long d = day_of(i);
    if (d < target) break;
    if (d == target) scan.Take(*Bar(i));
  }
  return scan.Finish(true);
}

TPriceGroup TTime_Set::WeekPrices(std::int32_t index, bool previous) const {
  int year = 0, month = 0, day = 0;
  double hours = 0;
  const auto weekday = [&](std::int32_t i) {
    LocalDateOfBar(i, year, month, day, hours);
    return DayOfWeek(year, month, day);  // 1 Sunday .. 7 Saturday
  };
  // A week begins at a Sunday, Monday or Tuesday bar that follows a
  // Thursday, Friday, Saturday or Sunday bar.
  const auto starts_week = [&](std::int32_t i) {
    const int before = weekday(i - 1);
    const int at = weekday(i);
    return (before == 1 || before >= 5) && at >= 1 && at <= 3;
  };
  // Takes bars from `start` back to its week's first bar; the bar after
  // the last one taken is returned through `first`.
  const auto walk = [&](std::int32_t start, std::int32_t& first) {
    TGroupScan scan;
    first = start + 1;
    for (std::int32_t i = std::min(start, BarCount()); i >= 2; --i) {
      scan.Take(*Bar(i));
      first = i;
      if (starts_week(i)) break;
    }
    return scan.Finish(false);
  };
  std::int32_t first = 0;
  TPriceGroup week = walk(index, first);
  if (previous) week = walk(first - 1, first);
  return week;
}

TPriceGroup TTime_Set::MonthPrices(std::int32_t index, int months_back) const {
  TGroupScan scan;
  if (index < 1 || index > BarCount()) return scan.Finish(true);
  int year = 0, month = 0, day = 0;
  double hours = 0;
  const auto month_of = [&](std::int32_t i) {
    LocalDateOfBar(i, year, month, day, hours);
    return static_cast<long>(year) * 12 + (month - 1);
  };
  const long target = month_of(index) - (months_back > 0 ? 1 : 0);
  for (std::int32_t i = index; i >= 1; --i) {
    const long m = month_of(i);
    if (m < target) break;
    if (m == target) scan.Take(*Bar(i));
  }
  return scan.Finish(true);
}

void TTime_Set::SetPriceVariables(std::int32_t index, const std::string& formula, double t1,
                                  double t2) const {
  if (FormulaVariableHook().Clear) FormulaVariableHook().Clear();
  if (!IsMissing(t2)) {
    const TPriceGroup range = RangePrices(t1, t2);
    if (!IsMissing(range.High)) {
      Bind("H", range.High);
      Bind("L", range.Low);
      Bind("O", range.Open);
      Bind("C", range.Close);
      Bind("HLC", range.Typical());
      Bind("PVT", range.Typical());
      Bind("AH", range.AverageHigh);
      Bind("AL", range.AverageLow);
      Bind("AO", range.AverageOpen);
      Bind("AC", range.AverageClose);
    }
  }
  if (index < 1 || index > BarCount()) return;
  const std::string text = UpperAscii(formula);
  const auto names = [&text](const char* keyword) {
    return text.find(keyword) != std::string::npos;
  };
  if (names("LAST_BAR")) BindGroup("LAST_BAR_", BarGroup(Bar(index)));
  if (names("PREV_BAR") && index > 1) BindGroup("PREV_BAR_", BarGroup(Bar(index - 1)));
  if (names("CURR_DAY")) BindGroup("CURR_DAY_", DayPrices(index, 0));
  if (names("PREV_DAY")) BindGroup("PREV_DAY_", DayPrices(index, 1));
  if (names("CURR_WEEK")) BindGroup("CURR_WEEK_", WeekPrices(index, false));
  if (names("PREV_WEEK")) BindGroup("PREV_WEEK_", WeekPrices(index, true));
  if (names("CURR_MONTH")) BindGroup("CURR_MONTH_", MonthPrices(index, 0));
  if (names("PREV_MONTH")) BindGroup("PREV_MONTH_", MonthPrices(index, 1));
}

}  // namespace pendrel
