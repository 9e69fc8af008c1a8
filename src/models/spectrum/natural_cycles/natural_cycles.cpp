/*
 * Fits a set of harmonic curves to an oscillator over the bars up to an end bar and evaluates them
 * along the whole time axis. For each shown curve, RuleOf decides the period, the bars that take
 * part and the bars that weigh more; PhaseOf then turns bars into angles for the harmonic sums,
 * and axis entries into angles for the evaluation. Results are collected locally and handed to the
 * caller only after the last curve, so a stopped run changes nothing.
 */
#include "models/spectrum/natural_cycles/natural_cycles.h"

#include <algorithm>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

// Which bars a curve is fitted on, and which of them weigh 3.
enum class TSelection { All, AfterMoment, AfterBar, YearModulo, SameMonth, SameWeekday };

// One curve's recipe, filled by RuleOf and read by both the fit and the evaluation. The defaults
// mean a curve by time, on all bars, with equal weights.
struct TCurveRule {
  // The phase of entry i: 360 i / Period with Period in bars, else
  // 360 t / Period with Period in days.
  bool ByBars = false;
  double Period = 0;
  // The shortest harmonic period in days; 0 takes every harmonic.
  double Shortest = 0;
  TSelection Selection = TSelection::All;
  double SelectAfter = 0;  // moment or bar of AfterMoment / AfterBar
  // Bars after this moment (or bar) weigh 3; kMissing none.
  double WeightAfter = kMissing;
  // Tells whether WeightAfter is compared with the bar number or with the bar's moment.
  bool WeightByBars = false;
};

// The same curve number means different things in the two modes, so the intraday rules return
// before the daily ones are reached. The end bar passed in is the clamped one, the last bar that
// is really fitted.
TCurveRule RuleOf(int curve, const TNaturalCycleSettings& s, double end_moment,
                  std::int32_t end_bar) {
  const double year = kNaturalYearDays * DayInCenturies;
  const double free = s.FreePeriod * DayInCenturies;
  TCurveRule r;
  if (s.Intraday) {
    const double d = s.DominantBars;
    r.ByBars = true;
    r.Period = d;
    switch (curve) {
      case 0:
        // With the end bar at 1000 and D = 100, bars 901 to 1000 weigh 3.
        r.WeightAfter = end_bar - d;
        r.WeightByBars = true;
        break;
      case 1:
        r.Selection = TSelection::AfterBar;
        // With a span of 3 and the same numbers, only bars 701 to 1000 are fitted, and the last
        // 100 of them still weigh 3.
        r.SelectAfter = end_bar - s.FastSpan * d;
        r.WeightAfter = end_bar - d;
        r.WeightByBars = true;
        break;
      case 2:
        r.Selection = TSelection::SameWeekday;
        break;
      default:
        // The weekly curve goes by time, not by bars, so its period is in days. Shortest stays 0,
        // which leaves the requested number of harmonics uncut.
        r.ByBars = false;
        r.Period = 7;
        break;
    }
    return r;
  }
  switch (curve) {
    case 0:
    case 1:
    case 2:
      r.Period = kNaturalYearDays;
      // 365.24 / 30 is above 12 days and 365.24 / 31 is below, so at most 30 harmonics pass. By
      // the same rule the weekly curves keep 1 harmonic and the monthly one 3.
      r.Shortest = 12;
      if (curve != 2) r.WeightAfter = end_moment - year;
      if (curve == 1) {
        r.Selection = TSelection::AfterMoment;
        r.SelectAfter = end_moment - s.FastSpan * year;
      }
      if (curve == 2) r.Selection = TSelection::YearModulo;
      break;
    case 3:
    case 4:
      r.Period = 7;
      r.Shortest = 4;
      if (curve == 4) r.Selection = TSelection::SameMonth;
      break;
    case 5:
      r.Period = kNaturalYearDays / 12;
      r.Shortest = 9;
      break;
    default:
      r.Period = s.FreePeriod;
      r.Shortest = 12;
      r.WeightAfter = end_moment - free;
      if (curve == 7) {
        r.Selection = TSelection::AfterMoment;
        r.SelectAfter = end_moment - s.FastSpan * free;
      }
      break;
  }
  return r;
}

// The fit and the evaluation must both take their angles from here: the sums only hold for phases
// counted from the same origin. By bars with a period of 100, entry 25 stands at 90 degrees.
double PhaseOf(const TCurveRule& r, std::int32_t entry, double moment) {
  if (r.ByBars) return 360.0 * entry / r.Period;
  return 360.0 * moment / (r.Period * DayInCenturies);
}

}  // namespace

TPriceIndexRecord NaturalCyclesTarget() {
  TPriceIndexRecord r;
  r.SetKind(kIndexRelativeOscillator);
  r.SetRpoWindow1(1);
  r.SetRpoWindow2(100);
  r.SetRpoWindow3(100);
  r.SetRpoMethod(1);
  r.SetRpoField(3);
  return r;
}

TExchangeDate ExchangeDateOf(const TTime_Set& history, double moment) {
  // The offset is in hours, so it is divided by 24 and scaled to centuries. It goes in before the
  // date is taken, because it can move a moment near midnight to another day, weekday, month or
  // year.
  const double local = moment + history.ExchangeZone.OffsetAtUT(moment, history.StandardOffset) /
                                    24 * DayInCenturies;
  TExchangeDate d;
  double hours = 0;
  double packed = 0;
  CenturiesToDate(local, d.Year, d.Month, d.Day, hours, packed);
  d.Weekday = DayOfWeek(d.Year, d.Month, d.Day);
  return d;
}

bool ComputeNaturalCycles(const TTime_Set& history, const TTempArray& target, std::int32_t end_bar,
                          const TNaturalCycleSettings& settings,
                          std::array<TQoraDoubleList, kNaturalCurveCount>& curves,
                          const TNaturalProgress& progress,
                          std::array<THarmonicSums, kNaturalCurveCount>* sums) {
  const TQoraDoubleList& axis = history.TimeAxis;
  const std::int32_t count = axis.Count();
  if (history.BarCount() < kNaturalMinBars || count < kNaturalMinBars) return false;
  // The smallest of the four limits, so that each bar up to it has both a target value and an
  // entry on the axis, whose entries run to count - 1.
  const std::int32_t last = std::min({end_bar, history.BarCount(), target.Count(), count - 1});
  if (last < 1) return false;
  const int curves_used = settings.Intraday ? 4 : kNaturalCurveCount;
  const double end_moment = axis.Get(last);

  // The local dates are read only by the curves that select by them.
  const bool by_date =
      settings.Intraday ? settings.Shown[2] : (settings.Shown[2] || settings.Shown[4]);
  std::vector<TExchangeDate> dates;
  TExchangeDate end_date;
  if (by_date) {
    // Indexed by bar, with entry 0 unused. A bar without a moment keeps a date of zeros, which the
    // fit does not read because it skips such bars first.
    dates.resize(static_cast<std::size_t>(last) + 1);
    for (std::int32_t i = 1; i <= last; ++i)
      if (!IsMissing(axis.Get(i)))
        dates[static_cast<std::size_t>(i)] = ExchangeDateOf(history, axis.Get(i));
    end_date = dates[static_cast<std::size_t>(last)];
  }

  std::int64_t total = 0;
  // A curve takes last steps to fit and count - 1 to evaluate, so the reported percentage stays
  // below 100.
  for (int c = 0; c < curves_used; ++c)
    if (settings.Shown[static_cast<std::size_t>(c)]) total += last + count;
  std::int64_t done = 0;
  // The event loop runs at the first step and every 1024 after it.
  const auto step = [&] {
    ++done;
    if (!progress || (done & 1023) != 1) return true;
    return progress(static_cast<std::int32_t>(done * 100 / std::max<std::int64_t>(total, 1)));
  };

  // Filled in place of the caller's lists, since progress can stop the run halfway through any
  // curve.
  std::array<std::vector<double>, kNaturalCurveCount> values;
  std::array<THarmonicSums, kNaturalCurveCount> fits;
  for (int c = 0; c < curves_used; ++c) {
    const auto k = static_cast<std::size_t>(c);
    if (!settings.Shown[k]) continue;
    const TCurveRule r = RuleOf(c, settings, end_moment, last);
    THarmonicSums& fit = fits[k];
    const std::int32_t wanted = std::clamp(settings.Harmonics, 0, kMaxHarmonics);
    fit.Reset(r.Shortest > 0 ? HarmonicsAbove(wanted, r.Period, r.Shortest) : wanted);
    for (std::int32_t i = 1; i <= last; ++i) {
      if (!step()) return false;
      const double x = target[i];
      const double t = axis.Get(i);
      if (IsMissing(x) || IsMissing(t)) continue;
      bool used = true;
      switch (r.Selection) {
        case TSelection::All:
          break;
        case TSelection::AfterMoment:
          used = t > r.SelectAfter;
          break;
        case TSelection::AfterBar:
          used = i > r.SelectAfter;
          break;
        case TSelection::YearModulo:
          // The remainder is negative for earlier years, but only 0 matters: 2006 against 2026
          // with Y = 10 is -20 % 10 = 0. The lower bound of 1 avoids a division by zero.
          used = (dates[static_cast<std::size_t>(i)].Year - end_date.Year) %
                     std::max(settings.PatternYears, 1) ==
                 0;
          break;
        case TSelection::SameMonth:
          used = dates[static_cast<std::size_t>(i)].Month == end_date.Month;
          break;
        case TSelection::SameWeekday:
          used = dates[static_cast<std::size_t>(i)].Weekday == end_date.Weekday;
          break;
      }
      if (!used) continue;
      const bool heavy =
          !IsMissing(r.WeightAfter) && (r.WeightByBars ? i > r.WeightAfter : t > r.WeightAfter);
      // The sums are linear in x, so tripling the value equals adding the bar three times.
      fit.Add(PhaseOf(r, i, t), heavy ? 3 * x : x);
    }
    std::vector<double>& out = values[k];
    out.assign(static_cast<std::size_t>(std::max(count, 1)), 0.0);
    for (std::int32_t i = 1; i < count; ++i) {
      if (!step()) return false;
      const double t = axis.Get(i);
      // A curve by bars needs no moment and has a value at every entry from 1 on; a curve by time
      // is empty where the axis is.
      out[static_cast<std::size_t>(i)] =
          r.ByBars || !IsMissing(t) ? fit.Evaluate(PhaseOf(r, i, t)) : kMissing;
    }
  }

  // Runs over all eight lists, not just those of the mode, so curves left from an earlier daily
  // run are emptied in intraday mode.
  for (int c = 0; c < kNaturalCurveCount; ++c) {
    const auto k = static_cast<std::size_t>(c);
    if (c < curves_used && settings.Shown[k])
      curves[k].AssignValues(values[k]);
    else
      curves[k].Clear();
  }
  if (sums != nullptr) *sums = fits;
  return true;
}

TNaturalCaptions NaturalCaptions(int year, std::int32_t pattern_years,
                                 const std::string& month_name, const std::string& weekday_name) {
  TNaturalCaptions c;
  for (int k = 0; k < 4; ++k) c.PatternYears += std::to_string(year - k * pattern_years) + " ";
  c.PatternYears += "...";
  // Only a pattern of exactly 10 years has a word of its own; 19 gives "Annual + 19 y pattern".
  c.AnnualPattern = pattern_years == 10
                        ? "Annual + Decennial pattern"
                        : "Annual + " + std::to_string(pattern_years) + " y pattern";
  c.MonthPattern = "Seasonal-Weekly (" + month_name + " pattern)";
  c.WeekdayPattern = "Diurnal + " + weekday_name + " weekly pattern";
  return c;
}

}  // namespace pendrel
