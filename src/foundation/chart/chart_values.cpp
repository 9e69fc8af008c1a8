/*
 * Reads one coordinate of one object from a chart or positions record and builds harmonic values
 * on top. The harmonic functions read through ValueOf, which answers kMissing for a kind or object
 * that does not apply, so they have a single marker to test. Harmonics fetches the ascendant once,
 * then sends cusps and other objects down separate paths. The copy functions move a chart's arrays
 * into a positions record, and the converters at the end carry the missing marker through narrower
 * number formats.
 */
#include "foundation/chart/chart_values.h"

#include <cfloat>
#include <cmath>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

// Objects 18..29 are the twelve house cusps in order, house h at 17 + h, so the tenth cusp is
// object 27.
constexpr int kAscendant = 18;
constexpr int kLastCusp = 29;

bool IsCusp(int object) {
  return object >= kAscendant && object <= kLastCusp;
}
bool InRange(int object, int first, int last) {
  return object >= first && object <= last;
}

// Kind 4 is offered for the Sun (the Earth's heliocentric longitude), the
// bodies 2..14, the barycentre direction (30) and the figure (34).
bool HasHelioLongitude(int object) {
  return object == 0 || InRange(object, 2, 14) || object == 30 || object == 34;
}

// Both record types name their arrays alike, so one template reads either. The object range is
// checked before anything is indexed, and the guards inside the switch are needed as well: the
// body and phase arrays are shorter than the object range, so object 20 is valid for kind 0 but
// lies past the end for kind 1.
template <typename Record>
double ValueOf(const Record& r, int kind, int object, bool declination_for_all) {
  if (object < 0 || object >= kChartObjectCount) return kMissing;
  const bool body = object < kChartBodyCount;
  switch (kind) {
    case 0:
      return r.GeoLongitude[object];
    case 5:
      return r.SiderealLongitude[object];
    case 6:
      return r.DraconicLongitude[object];
    case 8:
      return r.DeclinationLongitude[object];
    case 4:
      return HasHelioLongitude(object) ? r.HelioLongitude[object] : kMissing;
    case 9:
      return object < kChartPhaseCount ? static_cast<double>(r.PhaseValue[object]) : kMissing;
    case 10:
      return InRange(object, 2, 14) ? r.HelioLatitude[object] : kMissing;
    case 1:
      return body ? r.GeoLatitude[object] : kMissing;
    case 2:
      return body ? r.RightAscension[object] : kMissing;
    case 3:
      // The condition is the whole "body or declination_for_all", since ?: binds more loosely than
      // ||.
      return body || declination_for_all ? r.Declination[object] : kMissing;
    case 7:
      return body ? r.MundanePosition[object] : kMissing;
    default:
      return kMissing;
  }
}

// Signed kinds: kept as they are, or multiplied by n.
enum class SignedKinds { kKeep, kMultiply };

// The missing test must come first: 1e10 times n = 2, reduced to the circle, would be 200, a
// plausible angle. For a present circular value, 100 with n = 5 gives 500 and so 140.
double HarmonicOfBody(double value, int kind, double n, SignedKinds signed_kinds) {
  if (IsMissing(value)) return kMissing;
  if (!KindHasSign(kind)) return FloatMod(360, n * value);
  return signed_kinds == SignedKinds::kMultiply ? n * value : value;
}

// Cusps of circular kinds turn with the ascendant, keeping the house sizes.
// Cusp values of signed kinds (declinations of the cusps) are not angles on
// the circle and stay as they are.
double HarmonicOfCusp(double cusp, double ascendant, int kind, double n) {
  // With the ascendant at 100, a cusp at 130 and n = 2, the cusp moves to 130 + 200 - 100 = 230
  // and the ascendant to 200, so the house is still 30 wide. Without an ascendant there is nothing
  // to turn by, and the cusp is returned unturned.
  if (IsMissing(cusp) || KindHasSign(kind) || IsMissing(ascendant)) return cusp;
  return FloatMod(360, cusp + n * ascendant - ascendant);
}

template <typename Reader>
void Harmonics(Reader read, int kind, double n, SignedKinds signed_kinds,
               std::span<double, kChartObjectCount> out) {
  // For kinds that cusps do not have, such as 2 or 4, the ascendant and the cusps all read as
  // missing, and the cusps come out as kMissing.
  const double ascendant = read(kAscendant);
  for (int object = 0; object < kChartObjectCount; ++object) {
    const double value = read(object);
    out[object] = IsCusp(object) ? HarmonicOfCusp(value, ascendant, kind, n)
                                 : HarmonicOfBody(value, kind, n, signed_kinds);
  }
}

float ToSingle(double value) {
  // The range is tested before the cast because converting a double beyond the float range is
  // undefined in C++. Infinities and NaN become the marker too.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return static_cast<float>(kMissing);
  return static_cast<float>(value);
}

// Arrays are assigned whole, missing entries included, so no older value survives in the copied
// fields.
template <typename Record>
void CopyPositions(const TChartRec& chart, Record& out) {
  out.Flags = chart.ObjectFlags;
  out.GeoLongitude = chart.GeoLongitude;
  out.HelioLongitude = chart.HelioLongitude;
  out.DeclinationLongitude = chart.DeclinationLongitude;
  out.Declination = chart.Declination;
  out.GeoLatitude = chart.GeoLatitude;
  out.RightAscension = chart.RightAscension;
  out.HelioLatitude = chart.HelioLatitude;
  out.MundanePosition = chart.MundanePosition;
  out.GeoDistance = chart.GeoDistance;
  out.PhaseValue = chart.PhaseValue;
  out.SiderealLongitude = chart.SiderealLongitude;
  out.DraconicLongitude = chart.DraconicLongitude;
}

}  // namespace

double ChartValue(const TChartRec& chart, int kind, int object) {
  return ValueOf(chart, kind, object, false);
}

double PositionsValue(const TPositionsRec& positions, int kind, int object) {
  return ValueOf(positions, kind, object, true);
}

// Treats a cusp like any other object, without turning it by the ascendant: a cusp at 130 with the
// ascendant at 100 and n = 2 gives 260 here, but 230 from HarmonicPositionsValues.
double PositionsHarmonicValue(const TPositionsRec& positions, int kind, double n, int object) {
  const double value = PositionsValue(positions, kind, object);
  if (IsMissing(value)) return kMissing;
  return KindHasSign(kind) ? n * value : FloatMod(360, n * value);
}

void CopyChartPositions(const TChartRec& chart, TPositionsRec& out) {
  CopyPositions(chart, out);
  out.Filled = 1;
}

void PositionsFromChart(TPositionsRec& out, const TChartRec& chart) {
  CopyPositions(chart, out);
}

void ClearPositions(TPositionsRec& positions) {
  positions.GeoLongitude.fill(kMissing);
  positions.HelioLongitude.fill(kMissing);
  positions.SiderealLongitude.fill(kMissing);
  positions.DraconicLongitude.fill(kMissing);
  positions.DeclinationLongitude.fill(kMissing);
  // All 40 declinations: a positions record offers kind 3 for every object,
  // so none may survive a clear.
  positions.Declination.fill(kMissing);
  positions.GeoLatitude.fill(kMissing);
  positions.RightAscension.fill(kMissing);
  positions.HelioLatitude.fill(kMissing);
  positions.MundanePosition.fill(kMissing);
  positions.GeoDistance.fill(kMissing);
  // The marker survives the narrowing exactly: 1e10 is 9765625 x 1024, and 9765625 fits in a
  // float's 24-bit mantissa. Widened again in ValueOf, it still equals kMissing.
  positions.PhaseValue.fill(static_cast<float>(kMissing));
}

void ValidPositionSet(const TChartRec& chart, ObjectSet& out) {
  out.Clear();
  for (int object = 0; object < kChartObjectCount; ++object)
    if (!IsMissing(chart.GeoLongitude[object])) out.Add(object);
}

void SetFlagsFromSets(TChartRec& chart, const ObjectSet& set1, const ObjectSet& set2) {
  FlagsFromObjectSets(set1, set2, chart.ObjectFlags);
}

void HarmonicChartValues(const TChartRec& chart, int kind, double n,
                         std::span<double, kChartObjectCount> out) {
  Harmonics([&](int object) { return ChartValue(chart, kind, object); }, kind, n,
            SignedKinds::kKeep, out);
}

void HarmonicPositionsValues(const TPositionsRec& positions, int kind, double n,
                             std::span<double, kChartObjectCount> out) {
  Harmonics([&](int object) { return PositionsValue(positions, kind, object); }, kind, n,
            SignedKinds::kKeep, out);
}

void ScaledChartValues(const TPositionsRec& positions, const ObjectFlags& flags, int kind,
                       std::span<double, kChartObjectCount> out, double n) {
  Harmonics([&](int object) { return PositionsValue(positions, kind, object); }, kind, n,
            SignedKinds::kMultiply, out);
  // Flags are applied only after the harmonics are computed, so an unflagged ascendant still turns
  // the flagged cusps.
  for (int object = 0; object < kChartObjectCount; ++object)
    if (flags[object] == 0) out[object] = kMissing;
}

double HarmonicValueOfObject(const TChartRec& chart, int kind, int object, double n) {
  const double value = ChartValue(chart, kind, object);
  if (IsMissing(value)) return kMissing;
  // Signed kinds are multiplied here, while HarmonicChartValues keeps them: a latitude of 2 with n
  // = 3 gives 6 here and 2 there.
  if (!IsCusp(object)) return HarmonicOfBody(value, kind, n, SignedKinds::kMultiply);
  if (KindHasSign(kind)) return value;
  if (object == kAscendant) return FloatMod(360, n * value);
  // When the ascendant is missing, HarmonicOfCusp hands the cusp back unreduced, and the outer
  // FloatMod normalises it. The cusp itself is known to be present by now, so the marker is never
  // wrapped.
  return FloatMod(360, HarmonicOfCusp(value, ChartValue(chart, kind, kAscendant), kind, n));
}

void DoublesToReal6Array(std::span<const double, kChartObjectCount> values,
                         std::span<Real6, kChartObjectCount> out) {
  // Converted once, on the first call, and then reused for each element that has no 6-byte form.
  static const Real6 kMissingReal6 = *DoubleToReal6(kMissing);
  for (int i = 0; i < kChartObjectCount; ++i)
    out[i] = DoubleToReal6(values[i]).value_or(kMissingReal6);
}

void Real6ToDoublesArray(std::span<const Real6, kChartObjectCount> values,
                         std::span<double, kChartObjectCount> out) {
  for (int i = 0; i < kChartObjectCount; ++i) out[i] = Real6ToDouble(values[i]);
}

void DoublesToSingles15(std::span<const double, kChartBodyCount> values,
                        std::span<float, kChartBodyCount> out) {
  for (int i = 0; i < kChartBodyCount; ++i) out[i] = ToSingle(values[i]);
}

// Widening a float is exact, so a stored marker arrives as kMissing without a test of its own;
// only infinities and NaN need replacing.
void SinglesToDoubles15(std::span<const float, kChartBodyCount> values,
                        std::span<double, kChartBodyCount> out) {
  for (int i = 0; i < kChartBodyCount; ++i)
    out[i] = std::isfinite(values[i]) ? static_cast<double>(values[i]) : kMissing;
}

void SinglesToDoubles40(std::span<const float, kChartBodyCount> values,
                        std::span<double, kChartObjectCount> out) {
  for (double& value : out) value = kMissing;
  SinglesToDoubles15(values, out.first<kChartBodyCount>());
}

// Objects from 15 on are dropped, so a round trip through SinglesToDoubles40 brings them back as
// missing.
void Doubles40ToSingles15(std::span<const double, kChartObjectCount> values,
                          std::span<float, kChartBodyCount> out) {
  DoublesToSingles15(values.first<kChartBodyCount>(), out);
}

}  // namespace pendrel
