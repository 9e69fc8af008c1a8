/*
 * Computes the value of an astro term at the bars of a table. FillTermSeries calls TermValue per
 * bar, which fetches the objects' coordinates through TermCoordinateValue and combines them as a
 * difference, a midpoint or a signed arc; the finished series can then be unwrapped into the
 * term's cycle. Linear coordinates bypass the harmonic and the cycle. A value that cannot be had
 * travels as kMissing, which has to be tested before any arithmetic. The remaining functions
 * translate between harmonics and list items and format texts for display.
 */
#include "models/composite/composite_term.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/midpoints.h"
#include "astro_kernel/series/position_series.h"
#include "events/records/position_conditions.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/text/number_text.h"

namespace pendrel {
namespace {

// The position is the list item less kFirstFractionalHarmonic, so reordering changes what an item
// means.
constexpr std::array<double, 9> kFractions = {1.0 / 2, 1.0 / 3, 2.0 / 3, 1.0 / 4, 3.0 / 4,
                                              1.0 / 5, 2.0 / 5, 3.0 / 5, 4.0 / 5};

// A float array value of objects 0..14; 1e10 for the others.
double BodyArray(const TElementRecord& record, std::size_t array, std::int32_t object) {
  if (object < 0 || object >= 15) return kMissing;
  return record.Arrays[array][static_cast<std::size_t>(object)];
}

bool HelioObject(std::int32_t n) {
  return n == 0 || (n >= 2 && n <= 14) || n == 30 || n == 34;
}

// x reduced to [0, cycle); the cycle need not be a whole number of degrees.
double ReduceToCycle(double x, double cycle) {
  // The floor brings negative values up as well: -10 in a cycle of 120 gives 110.
  const double r = x - cycle * std::floor(x / cycle);
  // For a tiny negative x the sum can round to exactly `cycle`, which lies outside the half-open
  // range and becomes 0 here.
  return r >= cycle ? r - cycle : r;
}

}  // namespace

bool TermCoordinateIsLinear(std::int32_t code) {
  // A range test: a code numbered between these two counts as linear, so new codes must not be put
  // there carelessly.
  return code >= kTermGeoLatitude && code <= kTermHelioLatitude;
}

double HarmonicOfItem(std::int32_t item, double manual) {
  // Item 0 is harmonic 1. An item outside the list also ends up as 1, at the last return.
  if (item >= 0 && item < kFirstFractionalHarmonic) return item + 1;
  if (item >= kFirstFractionalHarmonic && item < kManualHarmonicItem)
    return kFractions[static_cast<std::size_t>(item - kFirstFractionalHarmonic)];
  if (item == kManualHarmonicItem) return manual;
  return 1;
}

bool HarmonicItemIsFractional(std::int32_t item) {
  return item >= kFirstFractionalHarmonic && item <= kManualHarmonicItem;
}

std::int32_t HarmonicListItemOf(double h, double manual, std::span<const double> fractions,
                                std::int32_t integers) {
  // The tolerance lets a rounded 0.33333 still find 1/3. Fractions are tried before the manual
  // harmonic and that before the whole ones, so with a manual value of 2 a harmonic of 2 selects
  // the manual item.
  for (std::size_t k = 0; k < fractions.size(); ++k)
    if (std::fabs(h - fractions[k]) < 0.00001) return integers + static_cast<std::int32_t>(k);
  if (std::fabs(h - manual) < 0.00001)
    return integers + static_cast<std::int32_t>(fractions.size());
  // The nearest whole harmonic, halves to the even one.
  const double item = std::nearbyint(h) - 1;
  // Negated so that NaN gives item 0 too, as does a harmonic that rounds to 0. Otherwise 2.5
  // rounds to 2 and gives item 1, and a value past the list gives the last whole item; limiting it
  // as a double keeps the cast in range.
  if (!(item >= 0)) return 0;
  return static_cast<std::int32_t>(std::min(item, integers - 1.0));
}

std::int32_t HarmonicItemOf(double h, double manual) {
  return HarmonicListItemOf(h, manual, kFractions, kFirstFractionalHarmonic);
}

double TermCoordinateValue(const TElementRecord& record, std::int32_t code, std::int32_t object) {
  // The record's longitudes are indexed by object below; the narrower limit of the float arrays is
  // tested in BodyArray.
  if (object < 0 || object >= 40) return kMissing;
  switch (code) {
    case kTermGeo:
      return Real6ToDouble(record.Longitudes[static_cast<std::size_t>(object)]);
    case kTermRightAscension:
      return ElementRightAscension(record, object);
    case kTermHelio:
      return BodyArray(record, kHelioLongitudeArray, object);
    case kTermGeoLatitude:
      return BodyArray(record, kLatitudeArray, object);
    case kTermDeclination:
      return ElementDeclination(record, object);
    case kTermHelioLatitude:
      return BodyArray(record, kHelioLatitudeArray, object);
    case kTermPhase:
      return ElementElongation(record, object);
    case kTermInMundo:
      return BodyArray(record, kMundaneArray, object);
    default:
      return kMissing;
  }
}

bool TermObjectsAllowed(std::int32_t code, std::int32_t first, std::int32_t second) {
  const auto any = [](std::int32_t n) { return n >= 0 && n < 40; };
  if (!any(first) || !any(second)) return false;
  switch (code) {
    case kTermGeo:
      return true;
    case kTermPhase:
      return first >= 1 && first <= 9 && second >= 1 && second <= 9;
    case kTermHelio:
      return HelioObject(first) && HelioObject(second);
    default:
      return first < 15 && second < 15;
  }
}

bool TermIsSignedArc(std::int32_t code, std::int32_t first, std::int32_t second, bool midpoint) {
  // The second object is passed first, as TermValue also does with b before a in ArcDifference.
  return !midpoint && AspectPairIsInner(second, first, code);
}

double CombineLinear(double a, double b, bool midpoint) {
  return midpoint ? (a + b) / 2 : a - b;
}

double CombineCyclic(double a, double b, double h, bool midpoint, bool double_midpoint) {
  double x = a - b;
  if (midpoint) {
    x = Midpoint(a, b);
    // Doubling makes a midpoint and the point opposite it equal: x and x + 180 become 2x and 2x +
    // 360.
    if (double_midpoint) x *= 2;
  }
  // Folds the angle into a cycle of 360 / h degrees: a difference of 340 with h = 4 is 1360,
  // leaves 280, and gives 70.
  return FloatMod(360, x * h) / h;
}

double TermValue(const TElementRecord& record, const TTermShape& term) {
  const double a = TermCoordinateValue(record, term.Code, term.FirstObject);
  const double b = term.OneObject() ? a : TermCoordinateValue(record, term.Code, term.SecondObject);
  // A missing value is an ordinary large number, and a difference of two would look like a real 0.
  if (IsMissing(a) || IsMissing(b)) return kMissing;
  if (TermCoordinateIsLinear(term.Code))
    return term.OneObject() ? a : CombineLinear(a, b, term.MidPoint);
  // Tested before SignedArc, so a single object is folded by its harmonic whatever that flag says.
  // The signed arc itself is not scaled by H.
  if (term.OneObject()) return FloatMod(360, a * term.H) / term.H;
  if (term.SignedArc) return ArcDifference(b, a);
  return CombineCyclic(a, b, term.H, term.MidPoint, term.DoubleMidPoint);
}

void FillTermSeries(const TFindDynamic& table, const TTermShape& term, bool unwrap,
                    TDArray& series) {
  const std::int32_t n = table.Positions();
  // Bars for which the table has no record keep this missing value.
  series.Fill(kMissing);
  for (std::int32_t i = 1; i <= n; ++i) {
    const TDynamicBar* bar = table.Bar(i);
    if (bar != nullptr) series.SetValue(i, TermValue(*bar, term));
  }
  if (unwrap) UnwrapTermSeries(term.CycleLength(), series);
}

void UnwrapTermSeries(double cycle, TDArray& series) {
  // Joined point by point through the shorter arc, as TDArray::Unwrap does,
  // but a point without a value stays without one and the curve continues
  // from the last point that had one.
  double previous = kMissing;
  for (std::int32_t i = series.First(); i <= series.Last(); ++i) {
    const double v = series.GetValue(i);
    if (IsMissing(v)) continue;
    const double joined = IsMissing(previous) ? v : previous + ArcDifference(previous, v);
    // The joined value is kept unreduced for the next step, while the series gets the reduced one.
    // In a cycle of 720, 350 followed by 10 becomes 370; in one of 360 it is 10 again.
    previous = joined;
    series.SetValue(i, ReduceToCycle(joined, cycle));
  }
}

std::int32_t LastCyclesStart(std::int32_t lbc, double cycles, double before) {
  // (lbc - 1) / before is the average length of a cycle in bars. With lbc 1001, 10 cycles before
  // it and 2 wanted, the start is 1001 - 200 = 801.
  const double start = lbc - std::nearbyint((lbc - 1) * cycles / before);
  // With `before` at 0 the quotient is infinite or NaN; the whole history is then used. The clamp
  // below needs lbc to be at least 1.
  if (!std::isfinite(start)) return 1;
  return static_cast<std::int32_t>(std::clamp(start, 1.0, static_cast<double>(lbc)));
}

void TermValueRange(const TTermShape& term, const TDArray& series, double& low, double& high) {
  if (!TermCoordinateIsLinear(term.Code) && !term.SignedArc) {
    low = 0;
    high = term.CycleLength();
    return;
  }
  // Starts inverted so that the first value replaces both limits. Rounding moves a value by at
  // most a half, so the margin of 1 added at the end keeps the curve inside.
  low = 100000;
  high = -100000;
  for (std::int32_t i = series.First(); i <= series.Last(); ++i) {
    const double v = series.GetValue(i);
    // A point without a value would stretch the range to 1e10.
    if (IsMissing(v)) continue;
    low = std::min(low, std::nearbyint(v));
    high = std::max(high, std::nearbyint(v));
  }
  low -= 1;
  high += 1;
}

const char* TermCoordinateCaption(std::int32_t code, bool later_codes) {
  switch (code) {
    case kTermGeo:
      return "Geo";
    case kTermRightAscension:
      return "R Asc";
    case kTermHelio:
      return "Helio";
    case kTermDeclination:
      return " Declination";
    case kTermGeoLatitude:
      return " Geo Latitude";
    case kTermPhase:
      return " Phase";
    case kTermInMundo:
      return " In Mundo";
    case kTermHelioLatitude:
      // Without `later_codes` these two codes have an empty caption, like an unknown code. The
      // leading blanks of some captions belong to the text.
      return later_codes ? " Helio Latitude" : "";
    case kTermSidereal:
      return later_codes ? " Sidereal" : "";
    default:
      return "";
  }
}

std::string FixedTwo(double x) {
  return StrFormat("%.2f", x);
}

std::string ColouredResult(double value) {
  // A mark character selects the colour and the closing one returns to the font's own. Zero counts
  // as blue.
  std::string s(1, value > 0 ? kStyledRed : kStyledBlue);
  s += FixedTwo(value);
  s += kStyledFontColour;
  return s;
}

}  // namespace pendrel
