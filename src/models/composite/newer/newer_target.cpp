// The target function of the newer composite: the price indicator sampled
// on the time axis and its transformation into what the term explains.
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "models/composite/composite_settings.h"
#include "models/composite/composite_term.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/newer/newer_internal.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

// A quotient that a failed division (a zero or missing divisor) turns into
// the missing value.
double Checked(double x) {
  return std::isfinite(x) && !IsMissing(std::fabs(x)) ? x : kMissing;
}

}  // namespace

std::int32_t BarNearCell(const TFindDynamic& table, std::int32_t cell) {
  const TTime_Set& history = table.History();
  const double moment = table.TimeOfBar(cell);
  const std::int32_t b = history.BarIndexAtTime(0, moment);
  const TSingle_Time_Set* bar = history.Bar(b);
  if (bar == nullptr) return -1;
  return std::fabs(bar->Moment - moment) < 3 * std::fabs(history.TimeTick) ? b : -1;
}

void IndicatorPerBar(TTime_Set& history, const TIndicatorSettings& settings, TTempArray& values) {
  values.SetCount(std::max(history.BarCount(), 1));
  std::fill(values.Values.begin(), values.Values.end(), kMissing);
  history.ComputeIndicator(settings, &values);
}

void TNewerCompositeModel::ComputeTargetCurve() {
  if (table_ == nullptr) return;
  EnsureSeries();
  TDArray& target = *target_;
  target.Fill(kMissing);
  TTempArray values(1);
  if (!Options.RandomTest) IndicatorPerBar(table_->History(), Options.TargetSettings, values);
  for (std::int32_t i = 1; i <= target.Last(); ++i) {
    if (Options.RandomTest) {
      target.SetValue(i, RandomTargetValue());
      continue;
    }
    const std::int32_t b = BarNearCell(*table_, i);
    if (b >= 0 && b <= values.Count()) target.SetValue(i, values[b]);
  }
  target.FindMinMax();
}

void TNewerCompositeModel::TransformTarget() {
  TDArray& target = *target_;
  TDArray& trend = *trend_;
  TDArray& smoothed = *smoothed_;
  trend.Fill(kMissing);
  smoothed.Fill(kMissing);
  for (std::int32_t i = 1; i <= target.Last(); ++i) {
    trend.SetValue(i, target.GetValue(i));
    smoothed.SetValue(i, target.GetValue(i));
  }
  switch (Options.Algorithm) {
    case kSynodicTarget:
      SynodicTarget();
      break;
    case kAutoAdjustTarget:
      AutoAdjustTarget();
      break;
    case kRandomTarget:
      for (std::int32_t i = 1; i <= target.Last(); ++i) {
        const double r = RandomTargetValue();
        target.SetValue(i, r);
        trend.SetValue(i, r);
      }
      break;
    default:  // "Index Itself"
      break;
  }
}

void TNewerCompositeModel::SynodicTarget() {
  TDArray& target = *target_;
  const TDArray& term = *term_;
  const std::int32_t n = target.Last();
  // A signed arc or a linear value starts a cycle where it changes sign;
  // a value round the circle where it passes 0.
  const bool by_sign = InnerDifference || TermCoordinateIsLinear(CoordinateKind);
  double base = FirstTargetFrom(1);
  std::int32_t start = 1;
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    const double a = term.GetValue(i), b = term.GetValue(i + 1);
    if (IsMissing(a) || IsMissing(b)) continue;
    const bool boundary = by_sign ? a * b < 0 : IsBetweenArc(a, 0, b);
    std::int32_t s = 0, e = 0;
    if (boundary) {
      s = start;
      e = i - 1;
      base = FirstTargetFrom(i);
      start = i;
    }
    if (IsMissing(base)) break;
    const double v = target.GetValue(i);
    if (!IsMissing(v)) target.SetValue(i, Checked(v / base - 1));
    if (!boundary || s == e) continue;
    // The finished cycle is tilted so that it ends at the value it began
    // with: cycle after cycle then starts on one level.
    const double ts = target.GetValue(s), te = target.GetValue(e);
    if (IsMissing(ts) || IsMissing(te) || ts == te) continue;
    for (std::int32_t j = s; j <= e; ++j) {
      const double t = target.GetValue(j);
      if (!IsMissing(t)) target.SetValue(j, t + LinearInterpolate(0, ts - te, s, e, j));
    }
  }
  target.SetValue(n, kMissing);
}

void TNewerCompositeModel::AutoAdjustTarget() {
  const TTime_Set& history = table_->History();
  // Relative changes mean nothing on a series that crosses zero.
  if (history.FieldMin[kClose] * history.FieldMax[kClose] < 0) return;
  TDArray& target = *target_;
  TDArray& trend = *trend_;
  TDArray& smoothed = *smoothed_;
  const std::int32_t n = target.Last();
  const double period = PairCyclePeriod(FirstObject, SecondObject, CoordinateKind);
  const double step = (table_->LastMoment() - table_->FirstMoment()) / n;
  const double length =
      std::nearbyint(std::trunc(CompositeSettings().Alpha * period / step) / Harmonic);
  // At most N wins over at least 5 on a table of fewer cells.
  TrendPeriod =
      std::isfinite(length)
          ? static_cast<std::int32_t>(std::min(std::max(length, 5.0), static_cast<double>(n)))
          : 0;
  trend.Smooth(TrendPeriod, 1);
  if (Options.SmoothTarget) smoothed.Smooth(TrendPeriod / 2, 2);
  const TDArray& source = Options.SmoothTarget ? smoothed : target;
  for (std::int32_t i = 1; i <= n; ++i) {
    if (IsMissing(target.GetValue(i))) continue;
    const double v = source.GetValue(i);
    const double t = trend.GetValue(i);
    const bool usable = v != 0 && !IsMissing(v) && t != 0 && !IsMissing(t);
    target.SetValue(i, usable ? Checked((v - t) / std::fabs(t)) : kMissing);
  }
}

}  // namespace pendrel
