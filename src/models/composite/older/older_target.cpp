// The target function of the older composite (what the term explains), the
// smoothing orb, the basic interval and the caption that says what the
// target is.
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "models/composite/composite_settings.h"
#include "models/composite/older/older_composite.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// A quotient that a failed division (a zero or missing divisor) turns into
// the missing value.
double Checked(double x) {
  // The magnitude is tested, so a result equal to the negated missing value is turned into the
  // missing value as well.
  return std::isfinite(x) && !IsMissing(std::fabs(x)) ? x : kMissing;
}

}  // namespace

// The two failures differ: a point past the last cell gives 0, while a stretch with no value from
// the point onward gives the missing value. A point below the first cell starts at the first cell.
double TOlderCompositeModel::FirstTargetFrom(std::int32_t point) const {
  const TDArray& index = *index_;
  if (point > index.Last()) return 0;
  for (std::int32_t i = std::max(point, index.First()); i <= index.Last(); ++i) {
    const double v = index.GetValue(i);
    if (!IsMissing(v)) return v;
  }
  return kMissing;
}

// Trend and smoothed series are copied from the index before the switch, because the algorithms
// rewrite the index in place. The index must therefore hold the raw series on entry; a second run
// without refilling it would transform values that are already transformed.
void TOlderCompositeModel::MakeTarget() {
  TDArray& index = Index();
  TDArray& trend = Trend();
  TDArray& smoothed = SmoothedIndex();
  trend.Fill(kMissing);
  smoothed.Fill(kMissing);
  for (std::int32_t i = index.First(); i <= index.Last(); ++i) {
    trend.SetValue(i, index.GetValue(i));
    smoothed.SetValue(i, index.GetValue(i));
  }
  switch (Options.Algorithm) {
    case kSynodicTarget:
      SynodicTarget();
      break;
    case kAutoAdjustTarget:
      AutoAdjustTarget();
      break;
    case kRandomTarget:
      for (std::int32_t i = index.First(); i <= index.Last(); ++i) {
        const double r = RandomValue();
        index.SetValue(i, r);
        trend.SetValue(i, r);
      }
      break;
    default:  // "Simple Index": the index itself
      break;
  }
}

// Turns the index into the relative change since the start of the current cycle: with a base of 50
// a value of 55 becomes 0.1. The walk goes forward in place, so cells before i are already
// converted and cells from i on are still raw.
void TOlderCompositeModel::SynodicTarget() {
  TDArray& index = Index();
  const TDArray& term = Term();
  const std::int32_t n = index.Last();
  // On a cycle's end the cycle is tilted so that it ends at its first value:
  // cycle after cycle then starts and ends on one level.
  const auto level = [&index](std::int32_t from, std::int32_t to) {
    std::int32_t first = from, last = to;
    while (first <= to && IsMissing(index.GetValue(first))) ++first;
    while (last >= first && IsMissing(index.GetValue(last))) --last;
    // Missing cells at both ends are skipped first; fewer than two remaining cells leave nothing
    // to tilt, and the division by last - first below needs them to differ.
    if (last <= first) return;
    const double d = index.GetValue(first) - index.GetValue(last);
    if (d == 0) return;
    for (std::int32_t j = first; j <= last; ++j) {
      const double v = index.GetValue(j);
      // The correction grows linearly from nothing at the first value to d at the last. For 0,
      // 0.3, 0.2 the difference d is -0.2, and the cells become 0, 0.2, 0.
      if (!IsMissing(v)) index.SetValue(j, v + d * (j - first) / (last - first));
    }
  };
  const bool angular = !TermCoordinateIsLinear(Code) && !SignedArc;
  double base = FirstTargetFrom(1);
  std::int32_t start = 1;
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    const double a = term.GetValue(i), b = term.GetValue(i + 1);
    bool boundary = false;
    // On a circular coordinate a cycle ends where 0 lies on the arc between two neighbouring bars;
    // on a linear or signed one where the sign changes. Without both values no boundary is seen.
    if (!IsMissing(a) && !IsMissing(b)) boundary = angular ? IsBetweenArc(a, 0, b) : a * b < 0;
    if (boundary) {
      // The finished cycle is levelled on converted values, then the new base is read from bar i
      // while that bar is still raw. Bar i, the last before the crossing, already belongs to the
      // new cycle. The cycle still open when the loop ends is not tilted.
      level(start, i - 1);
      base = FirstTargetFrom(i);
      start = i;
    }
    // A missing base means that no value follows from the cycle's start on, so there is nothing
    // left to convert.
    if (IsMissing(base)) break;
    const double v = index.GetValue(i);
    if (!IsMissing(v)) index.SetValue(i, Checked(v / base - 1));
  }
  // The loop needs bar i + 1 to detect a crossing and stops at n - 1, so the last cell would
  // otherwise keep its raw value among relative ones.
  index.SetValue(n, kMissing);
}

// Replaces the index by its relative distance from a moving trend whose length follows the pair's
// cycle period.
void TOlderCompositeModel::AutoAdjustTarget() {
  const TTime_Set& history = table_->History();
  // A relative distance has no meaning for a series that runs through zero, so the index stays as
  // it is when field 3 has both signs.
  if (history.FieldMin[3] * history.FieldMax[3] < 0) return;
  TDArray& index = Index();
  TDArray& trend = Trend();
  TDArray& smoothed = SmoothedIndex();
  const std::int32_t n = index.Last();
  const double period = PairCyclePeriod(SecondObject, FirstObject, Code);
  const double span = table_->LastMoment() - table_->FirstMoment();
  // span / n is the time per bar, so this is the Alpha share of the period in bars, cut to a whole
  // number, divided by the harmonic and rounded. With Alpha 0.5, a period of 100 bars and H 3 it
  // gives 50 / 3, rounded to 17.
  const double length =
      std::nearbyint(std::trunc(CompositeSettings().Alpha * period / (span / n)) / H);
  OscillatorLength =
      std::isfinite(length)
          // At most N wins over at least 5 on a table of fewer points.
          ? static_cast<std::int32_t>(std::min(std::max(length, 5.0), static_cast<double>(n)))
          : 0;
  trend.Smooth(OscillatorLength, 1);
  // The half length is an integer division: 17 gives 8.
  if (Options.SmoothTarget) smoothed.Smooth(OscillatorLength / 2, 2);
  for (std::int32_t i = 1; i <= n; ++i) {
    if (IsMissing(index.GetValue(i))) continue;
    const double x = Options.SmoothTarget ? smoothed.GetValue(i) : index.GetValue(i);
    const double m = trend.GetValue(i);
    const bool usable = x != 0 && !IsMissing(x) && m != 0 && !IsMissing(m);
    // Dividing by the magnitude keeps the sign right below zero: x = -8 over m = -10 gives 0.2,
    // above the trend. A zero x or m counts as no value.
    index.SetValue(i, usable ? Checked((x - m) / std::fabs(m)) : kMissing);
  }
}

double TOlderCompositeModel::CyclesBeforeLbc() const {
  return table_ != nullptr ? CyclesFrom(table_->FirstMoment()) : kMissing;
}

double TOlderCompositeModel::TrainingCycles() const {
  if (table_ == nullptr) return kMissing;
  return CyclesFrom(
      table_->TimeOfBar(BasicIntervalStart(Options.BasicIntervalMode, Options.Cycles)));
}

// Counts the pair's cycles from the moment to the LBC; a moment after the LBC gives a negative
// count when the period is positive. The pair and coordinate come from Options, not from the
// model's current objects.
double TOlderCompositeModel::CyclesFrom(double moment) const {
  if (!Options.AngleBetweenPage || table_ == nullptr) return kMissing;
  const std::int32_t code = OlderCoordinateCode(Options.CoordinateItem);
  const double period = PairCyclePeriod(Options.SecondObject, Options.FirstObject, code);
  if (IsMissing(period)) return kMissing;
  double lbc = profile_ != nullptr ? profile_->Lbc() : kMissing;
  // The profile's LBC has priority; the table's bar stands in when there is no profile or it has
  // no LBC.
  if (IsMissing(lbc)) lbc = table_->TimeOfBar(LbcPoint());
  double cycles = Checked((lbc - moment) / period);
  // A harmonic runs through its circle more often than the base angle, so 2.5 cycles with a factor
  // of 3 count as 7.5. Linear coordinates are not multiplied.
  if (!IsMissing(cycles) && !TermCoordinateIsLinear(code)) cycles *= HarmonicFactor();
  return cycles;
}

// Falls back to point 1, the whole history, when the mode does not depend on the period or the
// cycle count is unknown.
std::int32_t TOlderCompositeModel::BasicIntervalStart(std::int32_t mode, double cycles) const {
  const double c = CyclesBeforeLbc();
  if (IsMissing(c) || mode != kDependingOnPeriod) return 1;
  return LastCyclesStart(LbcPoint(), cycles, c);
}

double TOlderCompositeModel::SmoothingOrb() const {
  const std::int32_t code = Code;
  double orb = 0;
  if (code == kTermDeclination) {
    orb = Options.OrbDeclination;
  } else if (code == kTermGeoLatitude) {
    orb = Options.OrbLatitude;
  } else {
    const bool moon = FirstObject == 1 || SecondObject == 1;
    const bool moon_coordinate = code == kTermGeo || code == kTermRightAscension ||
                                 code == kTermPhase || code == kTermInMundo;
    // The longitude orbs shrink with the harmonic: an orb of 6 at H 3 becomes 2. The declination
    // and latitude orbs above are not divided.
    orb = (moon && moon_coordinate ? Options.OrbMoon : Options.OrbLongitude) / H;
  }
  // The order of these two overrides matters: a signed arc replaces the orb chosen above, and In
  // Mundo replaces both, undivided by the harmonic.
  if (SignedArc) orb = Options.OrbDeclination;
  if (code == kTermInMundo) orb = Options.OrbInMundo;
  // A zero orb would give every spread the weight 0.
  if (orb == 0) orb = 1;
  return orb;
}

// The target's wording is kept in caption_, while the orb is added only to the returned text, so
// repeated calls do not pile it up. The period shown is the one AutoAdjustTarget last set, so
// MakeTarget has to run first.
std::string TOlderCompositeModel::TargetCaption() {
  std::string index;
  IndicatorCaption(Options.AnalyzedIndex, index);
  const std::string quoted = "\"" + index + "\"";
  switch (Options.Algorithm) {
    case kSynodicTarget:
      caption_ = "Target Function= " + quoted + " minus " + quoted +
                 (FirstObject != SecondObject ? std::string(" for conjunction")
                                              : std::string(" for 0") + "\xB0" + " Aries");
      break;
    case kAutoAdjustTarget:
      caption_ = "Target Function=relative oscillator for " + index +
                 " (Period=" + std::to_string(OscillatorLength) + ")";
      break;
    case kSimpleIndexTarget:
      caption_ = "Target Function= " + index;
      break;
    default:  // the random target keeps the caption it had
      break;
  }
  return caption_ + " (Orb=" + AngleToStr(1, Orb) + ")";
}

}  // namespace pendrel
