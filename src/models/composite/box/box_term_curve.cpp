// The curve of a Composite Box term: the term series over the per-bar
// table, the target function, the training of the distribution before the
// LBC and the lookup of every point's cell, scaled to 0..1.
#include <algorithm>
#include <cmath>
#include <functional>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/midpoints.h"
#include "astro_kernel/series/position_series.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/chart/zodiac.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/packed_dms.h"
#include "models/composite/box/box_term.h"
#include "models/composite/composite_settings.h"
#include "models/composite/composite_term.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

constexpr double kDaysPerCentury = 36525;
constexpr std::int32_t kMoon = 1;

bool KnownCode(std::int32_t code) {
  switch (code) {
    case kTermGeo:
    case kTermRightAscension:
    case kTermHelio:
    case kTermGeoLatitude:
    case kTermDeclination:
    case kTermHelioLatitude:
    case kTermPhase:
    case kTermInMundo:
    case kTermSidereal:
      return true;
    default:
      return false;
  }
}

// The codes whose harmonic divides the cycle (and the orb).
bool HarmonicCode(std::int32_t code) {
  return code == kTermGeo || code == kTermRightAscension || code == kTermHelio ||
         code == kTermPhase || code == kTermInMundo || code == kTermSidereal;
}

bool HelioObject(std::int32_t n) {
  return n == 0 || (n >= 2 && n <= 14) || n == 30;
}

bool ObjectsAllowed(std::int32_t code, std::int32_t a, std::int32_t b, bool sidereal) {
  const auto any = [](std::int32_t n) { return n >= 0 && n < kChartObjects; };
  if (!any(a) || !any(b)) return false;
  switch (code) {
    case kTermGeo:
      return true;
    case kTermSidereal:
      return sidereal || (a < 15 && b < 15);
    case kTermPhase:
      return a >= 1 && a <= 9 && b >= 1 && b <= 9;
    case kTermHelio:
      return HelioObject(a) && HelioObject(b);
    default:
      return a < 15 && b < 15;
  }
}

// A transit position of a point's record; the sidereal code reads the
// geocentric longitude.
double TransitPosition(const TElementRecord& record, std::int32_t code, std::int32_t object) {
  return TermCoordinateValue(record, code == kTermSidereal ? kTermGeo : code, object);
}

// A quotient that a failed division (a zero or missing divisor) turns into
// the missing value.
double Checked(double x) {
  return std::isfinite(x) && !IsMissing(std::fabs(x)) ? x : kMissing;
}

double FirstDefinedFrom(const TDArray& series, std::int32_t from) {
  for (std::int32_t i = std::max(from, series.First()); i <= series.Last(); ++i)
    if (!IsMissing(series.GetValue(i))) return series.GetValue(i);
  return kMissing;
}

// Tilts the finished cycle s..e so that it ends where it began. The ends are
// its first and last points with a value: a missing end would add 1e10.
void LevelCycle(TDArray& t, std::int32_t s, std::int32_t e) {
  while (s <= e && IsMissing(t.GetValue(s))) ++s;
  while (e >= s && IsMissing(t.GetValue(e))) --e;
  if (e <= s) return;
  const double d = t.GetValue(s) - t.GetValue(e);
  if (d == 0) return;
  for (std::int32_t j = s; j <= e; ++j) {
    const double v = t.GetValue(j);
    if (!IsMissing(v)) t.SetValue(j, v + d * (j - s) / (e - s));
  }
}

// The value of the bar nearest to each point's moment into T, where that
// bar lies within three bar lengths of it; B and S copy T.
void FillTargetFromBars(const TFindDynamic& table,
                        const std::function<double(std::int32_t)>& of_bar, TDArray& t, TDArray& b,
                        TDArray& s) {
  t.Fill(kMissing);
  const TTime_Set& history = table.History();
  const double reach = 3 * std::fabs(history.TimeTick);
  for (std::int32_t p = 1; p <= t.Last(); ++p) {
    const double moment = table.TimeOfBar(p);
    const std::int32_t k = history.BarIndexAtTime(0, moment);
    const TSingle_Time_Set* bar = history.Bar(k);
    if (bar != nullptr && std::fabs(bar->Moment - moment) < reach) t.SetValue(p, of_bar(k));
  }
  for (std::int32_t p = 1; p <= t.Last(); ++p) {
    b.SetValue(p, t.GetValue(p));
    s.SetValue(p, t.GetValue(p));
  }
}

// The detrending length of "Auto Adjust": alpha times the period, in
// points, divided by H; at least 5 and at most N (N wins on a shorter
// table); 0 when the arithmetic fails.
std::int32_t OscillatorLength(double period, double span, std::int32_t n, double h) {
  const double length =
      std::nearbyint(std::trunc(CompositeSettings().Alpha * period / (span / n)) / h);
  if (!std::isfinite(length)) return 0;
  return static_cast<std::int32_t>(std::min(std::max(length, 5.0), static_cast<double>(n)));
}

// T relative to its trend B (smoothed by `length`), from S smoothed by half
// of it when `smooth`.
void AutoAdjust(TDArray& t, TDArray& b, TDArray& s, std::int32_t length, bool smooth) {
  b.Smooth(length, 1);
  if (smooth) s.Smooth(length / 2, 2);
  for (std::int32_t i = 1; i <= t.Last(); ++i) {
    if (IsMissing(t.GetValue(i))) continue;
    const double x = smooth ? s.GetValue(i) : t.GetValue(i);
    const double m = b.GetValue(i);
    const bool usable = x != 0 && !IsMissing(x) && m != 0 && !IsMissing(m);
    t.SetValue(i, usable ? Checked((x - m) / std::fabs(m)) : kMissing);
  }
}

void RandomTarget(TDArray& t, TDArray& b) {
  for (std::int32_t i = 1; i <= t.Last(); ++i) {
    const double r = ProgramRandom().Value();
    t.SetValue(i, r);
    b.SetValue(i, r);
  }
}

}  // namespace

double NatalPosition(const TChartRec& chart, std::int32_t code, std::int32_t object) {
  if (object < 0 || object >= kChartObjects) return kMissing;
  const auto k = static_cast<std::size_t>(object);
  const bool body = object < kChartBodyCount;
  switch (code) {
    case kTermGeo:
    case kTermSidereal:
      return chart.GeoLongitude[k];
    case kTermRightAscension:
      return body ? chart.RightAscension[k] : kMissing;
    case kTermHelio:
      return chart.HelioLongitude[k];
    case kTermGeoLatitude:
      return body ? chart.GeoLatitude[k] : kMissing;
    case kTermDeclination:
      return chart.Declination[k];
    case kTermHelioLatitude:
      return body ? chart.HelioLatitude[k] : kMissing;
    case kTermPhase:
      return object < kChartPhaseCount ? chart.PhaseValue[k] : kMissing;
    case kTermInMundo:
      return body ? chart.MundanePosition[k] : kMissing;
    default:
      return kMissing;
  }
}

double ReduceToHarmonicCycle(double x, double h) {
  // The foundation's FloatMod takes the modulus first.
  double r = FloatMod(360, x * h);
  if (r >= 360) r -= 360;  // FloatMod gives 360 for an exact negative multiple
  return r / h;
}

bool TCompositeBoxTerm::SignedArc() const {
  if (!Rules().NatalSignedArc && ObjectModel != 1) return false;
  return TermIsSignedArc(Zod, Obj1, Obj2, Midpoint);
}

std::int32_t TCompositeBoxTerm::LbcPoint(const TPredictorProfile* profile) const {
  return profile != nullptr ? profile->LbcTableBar() : 1;
}

double TCompositeBoxTerm::LbcMoment(const TPredictorProfile* profile) const {
  const double lbc = profile != nullptr ? profile->Lbc() : kMissing;
  // Without an LBC only point 1 trains: the LBC stands at its moment.
  if (IsMissing(lbc) && PerBarTable != nullptr) return PerBarTable->TimeOfBar(LbcPoint(profile));
  return lbc;
}

double TCompositeBoxTerm::TermPeriodDays() const {
  if (Kind == kFixedPeriodBoxTerm) return Period;
  const double p = PairCyclePeriod(Obj1, Obj2, Zod);
  if (IsMissing(p)) return kMissing;
  const double days = p * kDaysPerCentury;
  return HarmonicCode(Zod) ? Checked(days / Harmonic) : days;
}

double TCompositeBoxTerm::CyclesBeforeLbcOf(const TPredictorProfile* profile) const {
  if (PerBarTable == nullptr) return kMissing;
  // A fixed-period term counts its own cycles.
  const bool fixed = Kind == kFixedPeriodBoxTerm;
  const double p = fixed ? Checked(Period / kDaysPerCentury) : PairCyclePeriod(Obj1, Obj2, Zod);
  if (IsMissing(p)) return kMissing;
  double c = Checked((LbcMoment(profile) - PerBarTable->FirstMoment()) / p);
  const bool harmonic = HarmonicCode(Zod) && (Zod != kTermSidereal || Rules().Sidereal);
  if (!fixed && !IsMissing(c) && harmonic) c *= Harmonic;
  return c;
}

std::int32_t TCompositeBoxTerm::BasicIntervalStart(const TPredictorProfile* profile) const {
  const double c = CyclesBeforeLbcOf(profile);
  if (IsMissing(c) || CyclesMode == 0) return 1;
  const std::int32_t lbc = LbcPoint(profile);
  const double start = lbc - std::nearbyint((lbc - 1) * Cycles / c);
  // No cycle before the LBC (c = 0) leaves the whole stretch before it.
  if (!std::isfinite(start)) return 1;
  return static_cast<std::int32_t>(std::clamp(start, 1.0, static_cast<double>(lbc)));
}

void TCompositeBoxTerm::ComputeSpreadOrb() {
  const double h = Harmonic;
  double orb;
  if (Zod == kTermGeoLatitude || Zod == kTermHelioLatitude) {
    orb = PackedDMSToDecimal(OrbLatitude);
  } else if (Zod == kTermDeclination) {
    orb = PackedDMSToDecimal(OrbDeclination);
  } else {
    // The older rule looks at the Moon's own motion: a transiting Moon.
    const bool moon_pair = Rules().NatalMoonOrb
                               ? Obj1 == kMoon || Obj2 == kMoon
                               : Obj2 == kMoon || (ObjectModel == 1 && Obj1 == kMoon);
    const bool moon = moon_pair && HarmonicCode(Zod) && Zod != kTermHelio;
    orb = PackedDMSToDecimal(moon ? OrbMoon : OrbLongitude) / h;
  }
  if (SignedArc()) orb = PackedDMSToDecimal(OrbDeclination);
  if (Zod == kTermInMundo) orb = PackedDMSToDecimal(OrbInMundo);
  if (orb == 0) orb = 1;  // a zero orb would give every spread the weight 0, in mundo too
  if (!IsMissing(ForceOrb)) orb = HarmonicCode(Zod) && Zod != kTermHelio ? ForceOrb / h : ForceOrb;
  SpreadOrb = orb;
}

bool TCompositeBoxTerm::ComputeAstroCurve(
    const TEventDef& context, std::int32_t cycles_mode, double cycles, TFindDynamic* table,
    const TPredictorProfile* profile, std::uint8_t zod, std::int32_t obj1, std::int32_t obj2,
    const TIndicatorSettings& target, double orb_longitude, double orb_declination,
    double orb_latitude, double orb_moon, double orb_in_mundo, std::int32_t target_algorithm,
    double harmonic, std::int32_t object_model, bool midpoint, bool middle_move_twice_faster,
    bool smooth_target, bool train) {
  Context = context;
  CyclesMode = cycles_mode;
  Cycles = cycles;
  PerBarTable = table;
  Zod = zod;
  Obj1 = obj1;
  Obj2 = obj2;
  TargetSettings = target;
  OrbLongitude = orb_longitude;
  OrbDeclination = orb_declination;
  OrbLatitude = orb_latitude;
  OrbMoon = orb_moon;
  OrbInMundo = orb_in_mundo;
  TargetAlgorithm = target_algorithm;
  Harmonic = harmonic;
  ObjectModel = object_model;
  Midpoint = midpoint;
  MiddleMoveTwiceFaster = middle_move_twice_faster;
  SmoothTarget = smooth_target;
  Kind = kAstroBoxTerm;
  OscLength = -1;
  if (table == nullptr || !table->BarsFilled || table->Positions() < 1) return false;

  // Validity, judged on point 1 before anything changes. Codes and object
  // models that no window makes have no term values: such a term is
  // invalid, as is a harmonic that gives no cycle.
  const double h = harmonic;
  if (!KnownCode(zod) || (object_model != 0 && object_model != 1)) return false;
  if (!(h > 0) || !std::isfinite(360 / h)) return false;
  if (!ObjectsAllowed(zod, obj1, obj2, Rules().Sidereal)) return false;
  const TChartRec& natal = ProgramCharts()[0];
  const bool one = object_model == 1 && obj1 == obj2;
  const bool sidereal_own = one && zod == kTermSidereal;
  // a: the second object's transit position; b: the first object's natal or
  // transit position.
  const auto positions = [&](std::int32_t point, double& a, double& b) {
    const TDynamicBar& record = *table->Bar(point);
    a = TransitPosition(record, zod, obj2);
    if (sidereal_own && !IsMissing(a)) {
      const double ayanamsa = Ayanamsa(table->TimeOfBar(point));
      a = IsMissing(ayanamsa) ? kMissing : a - ayanamsa;
    }
    b = object_model == 0 ? NatalPosition(natal, zod, obj1)
                          : (one ? a : TransitPosition(record, zod, obj1));
  };
  {
    double a = 0, b = 0;
    positions(1, a, b);
    if (IsMissing(a) || IsMissing(b)) return false;
  }

  const bool cyclic = !TermCoordinateIsLinear(zod);
  const bool signed_arc = SignedArc();
  // A cycle's value range is the cycle itself: an untrained term of one
  // needs no term values.
  const std::int32_t n = train || !cyclic || signed_arc ? table->Positions() : 1;
  TDArray d(1, n);
  const bool inner = AspectPairIsInner(obj1, obj2, zod);
  for (std::int32_t i = 1; i <= n; ++i) {
    double a = 0, b = 0;
    positions(i, a, b);
    double v = kMissing;
    if (!IsMissing(a) && !IsMissing(b)) {
      if (!cyclic)
        v = one ? a : CombineLinear(a, b, midpoint);
      else if (one)
        v = ReduceToHarmonicCycle(a, h);
      else if (signed_arc)
        v = ArcDifference(b, a);
      else
        v = CombineCyclic(a, b, h, midpoint,
                          middle_move_twice_faster && (!inner || Rules().DoubleInnerMidpoint));
    }
    d.SetValue(i, v);
  }
  if (cyclic && !signed_arc) {
    // Joined point by point through the shorter arc and reduced again, so
    // that a fractional harmonic's values run over its whole cycle; a point
    // without a value stays without one and the curve joins across it.
    double previous = kMissing;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double v = d.GetValue(i);
      if (IsMissing(v)) continue;
      previous = IsMissing(previous) ? v : previous + ArcDifference(previous, v);
      d.SetValue(i, ReduceToHarmonicCycle(previous, h));
    }
  }

  TTermShape shape;
  shape.Code = zod;
  shape.H = h;
  shape.SignedArc = signed_arc;
  TermValueRange(shape, d, RangeLow, RangeHigh);
  Distribution.SetRange(RangeLow, RangeHigh);
  const double p = PairCyclePeriod(obj1, obj2, zod);
  const auto count_cycles = [&] {
    CyclesBeforeLbc =
        IsMissing(p) ? kMissing : Checked((LbcMoment(profile) - table->FirstMoment()) / p);
  };
  if (!train) {
    ComputeSpreadOrb();
    if (Rules().PairPeriod) Period = TermPeriodDays();
    count_cycles();
    return true;
  }

  // The target: the indicator at the bar nearest to each point.
  TDArray t(1, n), trend(1, n), smoothed(1, n);
  TTime_Set& history = table->History();
  TTempArray values(std::max(history.BarCount(), 1));
  values.Fill(kMissing);
  history.ComputeIndicator(TargetSettings, &values);
  FillTargetFromBars(
      *table, [&values](std::int32_t k) { return k <= values.Count() ? values[k] : kMissing; }, t,
      trend, smoothed);

  switch (target_algorithm) {
    case kBoxSynodicTarget: {
      // Each synodic cycle relative to its first value, then tilted so that
      // it ends where it began. Boundaries are tested on the 360-degree
      // circle: a term of H = 2 whose values drop from near 180 to near 0
      // has none there.
      double base = FirstDefinedFrom(t, 1);
      std::int32_t start = 1;
      for (std::int32_t i = 1; i <= n - 1; ++i) {
        const double x = d.GetValue(i), y = d.GetValue(i + 1);
        bool boundary = false;
        if (!IsMissing(x) && !IsMissing(y))
          boundary = cyclic && !signed_arc ? IsBetweenArc(x, 0, y) : x * y < 0;
        const std::int32_t finished = start;
        if (boundary) {
          base = FirstDefinedFrom(t, i);
          start = i;
        }
        if (IsMissing(base)) break;
        const double v = t.GetValue(i);
        if (!IsMissing(v)) t.SetValue(i, Checked(v / base - 1));
        if (boundary) LevelCycle(t, finished, i - 1);
      }
      t.SetValue(n, kMissing);
      break;
    }
    case kBoxAutoAdjustTarget: {
      const double period =
          object_model == 0 ? PairCyclePeriod(obj2, obj2, zod) : PairCyclePeriod(obj1, obj2, zod);
      OscLength = OscillatorLength(period, table->LastMoment() - table->FirstMoment(), n, h);
      AutoAdjust(t, trend, smoothed, OscLength, smooth_target);
      break;
    }
    case kBoxRandomTarget:
      RandomTarget(t, trend);
      break;
    default:  // "Index Itself"
      break;
  }

  ComputeSpreadOrb();
  const std::int32_t first = BasicIntervalStart(profile);
  if (Rules().PairPeriod) Period = TermPeriodDays();
  TrainAndLookUp(d, t, AspectPairAllowed(obj1, obj2, zod), first, profile);
  count_cycles();
  return true;
}

bool TCompositeBoxTerm::ComputeFixedPeriodCurve(TFindDynamic* table,
                                                const TPredictorProfile* profile,
                                                std::int32_t target_algorithm, double period,
                                                double circle_orbis, std::int32_t price_field) {
  Harmonic = 1.0;
  PerBarTable = table;
  CircleOrbis = circle_orbis;
  TargetAlgorithm = target_algorithm;
  Kind = kFixedPeriodBoxTerm;
  Period = period;
  if (table == nullptr || table->Positions() < 1 || table->History().BarCount() == 0) return false;
  if (period == 0 || !std::isfinite(period) || IsMissing(std::fabs(period))) return false;

  const std::int32_t n = table->Positions();
  TDArray d(1, n), t(1, n), trend(1, n), smoothed(1, n);
  RangeLow = 0;
  RangeHigh = 360;
  Distribution.SetRange(0, 360);
  const double centuries = period / kDaysPerCentury;
  for (std::int32_t i = 1; i <= n; ++i)
    d.SetValue(i, ReduceToHarmonicCycle(table->TimeOfBar(i) * 360 / centuries, 1));

  const std::size_t field =
      price_field < 0 ? 3 : static_cast<std::size_t>(std::min(price_field, kSlotCount - 1));
  const TTime_Set& history = table->History();
  FillTargetFromBars(
      *table,
      [&history, field](std::int32_t k) {
        const TSingle_Time_Set* bar = history.Bar(k);
        return bar != nullptr ? bar->Fields[field] : kMissing;
      },
      t, trend, smoothed);

  switch (target_algorithm) {
    case kBoxSynodicTarget: {
      double base = FirstDefinedFrom(t, 1);
      for (std::int32_t i = 1; i <= n - 1; ++i) {
        // A new cycle begins where 0 lies on the forward arc from one
        // phase to the next.
        const double x = d.GetValue(i), y = d.GetValue(i + 1);
        if (ReduceToHarmonicCycle(-x, 1) <= ReduceToHarmonicCycle(y - x, 1))
          base = FirstDefinedFrom(t, i);
        if (IsMissing(base)) {
          if (Rules().StopWithoutBase) break;
          continue;
        }
        const double v = t.GetValue(i);
        if (!IsMissing(v)) t.SetValue(i, Checked(v * 0.5 / base));
      }
      t.SetValue(n, kMissing);
      break;
    }
    case kBoxAutoAdjustTarget:
      // A field that takes both signs has no trend to be relative to.
      if (!(history.FieldMin[field] * history.FieldMax[field] < 0)) {
        OscLength = OscillatorLength(centuries, table->LastMoment() - table->FirstMoment(), n, 1);
        AutoAdjust(t, trend, smoothed, OscLength, SmoothTarget);
      }
      break;
    case kBoxRandomTarget:
      RandomTarget(t, trend);
      break;
    default:
      break;
  }

  SpreadOrb = CircleOrbis;
  const std::int32_t first = BasicIntervalStart(profile);
  TrainAndLookUp(d, t, true, first, profile);
  CyclesBeforeLbc = Checked((LbcMoment(profile) - table->FirstMoment()) / centuries);
  return true;
}

void TCompositeBoxTerm::TrainAndLookUp(const TDArray& phase, const TDArray& target, bool wrap,
                                       std::int32_t first, const TPredictorProfile* profile) {
  const std::int32_t n = phase.Last();
  const std::int32_t lbc = std::min(LbcPoint(profile), n);
  const double lbc_moment = LbcMoment(profile);
  const std::int32_t repeats =
      Rules().Emphasis ? EmphasisRepeats(CompositeSettings().EmphasisLevel) : 0;
  const double last_period = Checked(Period / kDaysPerCentury);
  const std::uint8_t circular = wrap ? 1 : 0;
  for (std::int32_t i = std::max(first, 1); i <= lbc; ++i) {
    const double value = target.GetValue(i), x = phase.GetValue(i);
    if (IsMissing(value) || IsMissing(x)) continue;
    Distribution.AddSpread(circular, x, SpreadOrb, value);
    // The last term period before the LBC counts more.
    if (repeats > 0 && !IsMissing(last_period) &&
        lbc_moment - PerBarTable->TimeOfBar(i) < last_period)
      for (std::int32_t r = 0; r < repeats; ++r)
        Distribution.AddSpread(circular, x, SpreadOrb, value);
  }
  // One display cell per bin of the composite window's finest step, 0.1.
  Distribution.Rebin(1, 0, 0, 0.1);
  const double lo = Distribution.DisplayMin, hi = Distribution.DisplayMax;
  // An empty display leaves the search values 1e20 and -1e20: no quality.
  Quality = hi >= lo && hi != 0 && lo > 0 ? (hi - lo) * 100 / hi : kMissing;
  // Each synodic cycle was made to end where it began: the profile is
  // levelled the same way.
  if (TargetAlgorithm == kBoxSynodicTarget) Distribution.Detrend();

  if (curve_->Last() != n) curve_ = std::make_unique<TDArray>(1, n);
  TDArray& curve = *curve_;
  curve.Fill(kMissing);
  const std::int32_t mask_cells = MaskList != nullptr ? MaskList->Count() : 0;
  const double width = Distribution.RangeHigh() - Distribution.RangeLow();
  for (std::int32_t i = 1; i <= n; ++i) {
    // A point without a term value has no cell: the lookup would clamp it
    // to the last one.
    const double x = phase.GetValue(i);
    if (IsMissing(x)) continue;
    double v = Distribution.ValueAt(nullptr, x);
    if (mask_cells > 0 && !IsMissing(v)) {
      // The mask holds one entry per display cell of the window that made
      // it, over the same range: its cell of x by proportion.
      const double cell = std::trunc((x - Distribution.RangeLow()) / width * mask_cells);
      const auto k = static_cast<std::int32_t>(
          std::isfinite(cell) ? std::clamp(cell, 0.0, mask_cells - 1.0) : 0.0);
      if (IsMissing(MaskList->Get(k))) v = kMissing;
    }
    curve.SetValue(i, v);
  }
  curve.FindMinMax();
  if (curve.Maximum > curve.Minimum) {
    const double low = curve.Minimum, span = curve.Maximum - curve.Minimum;
    for (std::int32_t i = 1; i <= n; ++i) {
      const double v = curve.GetValue(i);
      if (!IsMissing(v)) curve.SetValue(i, (v - low) / span);
    }
  }
}

}  // namespace pendrel
