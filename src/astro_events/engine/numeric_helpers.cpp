/*
 * Turns angles, positions and equally spaced samples into the single numbers that event evaluation
 * needs. Angle work goes through FloatMod and ArcDifference so the 0/360 seam does no harm, while
 * latitudes and declination stay plain numbers. The two tidal functions share one path:
 * TidalGeometry puts body and zenith in the same ecliptic frame, then CosOverDistanceSquared
 * compares them. The functions keep no state, so call order does not matter. Degenerate input ends
 * in kMissing, zero or one of the given moments, depending on the function.
 */
#include "astro_events/engine/numeric_helpers.h"

#include <cmath>
#include <utility>

#include "astro_kernel/chart/midpoints.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

namespace {

bool IsLinearCoordinate(int code) {
  return code == 4 || code == 5 || code == 6;
}

struct Vec {
  long double x = 0, y = 0, z = 0;
};

Vec FromEcliptic(long double rho, double longitude, double latitude) {
  return {rho * CosDeg(latitude) * CosDeg(longitude), rho * CosDeg(latitude) * SinDeg(longitude),
          rho * SinDeg(latitude)};
}

long double Dot(const Vec& a, const Vec& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

long double Length(const Vec& a) {
  return std::sqrt(Dot(a, a));
}

// Cosine of the angle between body and observer over their squared distance.
long double CosOverDistanceSquared(const Vec& body, const Vec& observer) {
  const Vec diff{body.x - observer.x, body.y - observer.y, body.z - observer.z};
  const long double d2 = Dot(diff, diff);
  return Dot(body, observer) / (Length(body) * Length(observer) * d2);
}

Vec Scaled(const Vec& v, long double k) {
  return {v.x * k, v.y * k, v.z * k};
}

// The body's ecliptic vector (AU) and the unit vector of the observer's
// zenith; false for an object without a mass.
bool TidalGeometry(int body, double t, double lat, double lon, double l, double b, double r,
                   Vec& target, Vec& zenith) {
  // This test also guards the later index into kBodyMass, so it must stay in step with that
  // table's 11 entries.
  if (body < 0 || body > 10) return false;
  double zl = 0, zb = 0;
  // Sidereal time in hours times 15 is the zenith's right ascension in degrees, and the observer's
  // latitude is its declination.
  EquatorialToEcliptic(t, LocalSiderealTime(t, lon) * 15, lat, zl, zb);
  target = FromEcliptic(r, l, b);
  zenith = FromEcliptic(1, zl, zb);
  return true;
}

double FiniteOrMissing(long double v) {
  return std::isfinite(v) ? static_cast<double>(v) : kMissing;
}

}  // namespace

double HarmonicCoordinate(int n, std::uint8_t code, double x) {
  switch (code & 0x7F) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 8:
    case 10:
    case 13:
      return FloatMod(360, n * x);
    case 4:
    case 5:
    case 6:
      return n * x;
    default:  // 3, and the coordinates without a harmonic
      return x;
  }
}

// Not for angles across the seam: between 350 and 10 it accepts 180 and rejects 0.
bool IsBetweenValues(double a, double x, double b) {
  return (a - x) * (b - x) <= 0;
}

double SinRadians(double x) {
  if (!std::isfinite(x)) return 0;
  return std::sin(FloatMod(360, x * kRadiansToDegrees) * kDegreesToRadians);
}

double CosRadians(double x) {
  if (!std::isfinite(x)) return 0;
  return std::cos(FloatMod(360, x * kRadiansToDegrees) * kDegreesToRadians);
}

long double Cube(long double x) {
  return x * x * x;
}

// Objects 3 and 1 in either order give 20004.
int ObjectPairKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (a + 1) * 10000 + (b + 1);
}

double CombineCoordinates(std::uint8_t code, int op, double a, double b) {
  const bool linear = IsLinearCoordinate(code);
  if (op == -1) return linear ? a - b : FloatMod(360, a - b);
  // For 350 and 10 the circular midpoint is 0, where a plain mean would give 180.
  if (op == 1) return linear ? (a + b) * 0.5 : Midpoint(a, b);
  return kMissing;
}

// Both arcs start at aa, so the seam drops out: from 350 to 10 with target 0, the moment is
// halfway between ta and tb.
double CrossingMoment(double ta, double aa, double tb, double ab, double target) {
  return LinearInterpolate(ta, tb, 0, ArcDifference(aa, ab), ArcDifference(aa, target));
}

double TidalVerticalForce(int body, double t, double lat, double lon, double l, double b,
                          double r) {
  Vec target, zenith;
  if (!TidalGeometry(body, t, lat, lon, l, b, r, target, zenith)) return kMissing;
  const long double inner = kEarthRadiusAu;
  const long double outer = static_cast<long double>(kEarthRadiusAu) + kObserverHeightAu;
  // The two terms are nearly equal, as the radii differ by only kObserverHeightAu, so the
  // subtraction needs long double.
  const long double term = CosOverDistanceSquared(target, Scaled(zenith, outer)) -
                           CosOverDistanceSquared(target, Scaled(zenith, inner));
  // A solar-mass body at 1 AU in the zenith.
  const Vec unit{1, 0, 0};
  const long double reference = CosOverDistanceSquared(unit, Vec{outer, 0, 0}) -
                                CosOverDistanceSquared(unit, Vec{inner, 0, 0});
  return FiniteOrMissing(kBodyMass[static_cast<std::size_t>(body)] * term /
                         (reference * kBodyMass[0]));
}

double TidalHorizontalForce(int body, double t, double lat, double lon, double l, double b,
                            double r) {
  Vec target, zenith;
  if (!TidalGeometry(body, t, lat, lon, l, b, r, target, zenith)) return kMissing;
  const Vec observer = Scaled(zenith, kEarthRadiusAu);
  const Vec diff{target.x - observer.x, target.y - observer.y, target.z - observer.z};
  const long double d2 = Dot(diff, diff);
  // Since c is cosine / d2, the root of 1 / d2² - c² is sine / d2.
  const long double c = CosOverDistanceSquared(target, observer);
  // Rounding can take the square a hair below zero when the body is in the
  // zenith.
  const long double square = 1 / (d2 * d2) - c * c;
  return FiniteOrMissing(square > 0 ? std::sqrt(square) : 0.0L);
}

// Fits f0 + d1 s + d2 s², with s counted in steps from t0. Samples 0, 3, 4 give d1 = 4, d2 = -1
// and s = 2. The result is not held to the sampled span.
double ParabolaVertexMoment(double t0, double f0, double t1, double f1, double, double f2) {
  const double d1 = -1.5 * f0 + 2 * f1 - 0.5 * f2;
  const double d2 = 0.5 * f0 - f1 + 0.5 * f2;
  if (d2 == 0) return t1;
  const double moment = t0 - (t1 - t0) * d1 / (2 * d2);
  return std::isfinite(moment) ? moment : t1;
}

int SubStepCount(double span, double period, double orb, double factor) {
  constexpr int kFewest = 5;
  constexpr int kMost = 500;
  const double steps = std::fabs(span * factor / period * 360 / orb);
  // The negated test also catches NaN, and the upper limit is checked before the cast because an
  // infinite or huge value cannot convert to int.
  if (!(steps >= kFewest)) return kFewest;
  if (steps >= kMost) return kMost;
  return static_cast<int>(steps);
}

// In steps from t0, a is the cubic's s² coefficient and b three times its s³ coefficient, so the
// second derivative vanishes at -a / b. Samples -8, -1, 0, 1 give a = -6, b = 3 and s = 2.
double CubicInflectionMoment(double t0, double f0, double t1, double f1, double, double f2, double,
                             double f3) {
  constexpr long double kSixth = 1.0L / 6;
  const long double a = f0 - 2.5L * f1 + 2.0L * f2 - 0.5L * f3;
  const long double b = 3 * (-f0 * kSixth + 0.5L * f1 - 0.5L * f2 + f3 * kSixth);
  if (b == 0) return t1;
  const long double moment = t0 - (static_cast<long double>(t1) - t0) * a / b;
  return std::isfinite(moment) ? static_cast<double>(moment) : t1;
}

double ArcOrSupplement(double a, double b, double x) {
  return std::fabs(ArcDifference(a, b)) < x ? x : 180 - x;
}

// For the range 0 to 10, 5 gives 0.5, 6 gives 1 and -3 gives 0.5.
long double ThreeLevelFraction(long double e1, long double e2, long double e3) {
  if (e2 == e1) return 0;
  const long double s = (e3 - e1) / (e2 - e1);
  if (s == 0) return 0;
  return s > 0.5L ? 1 : 0.5L;
}

bool AspectCrossingValid(int aspect, double a2, double b2, double a3, double b3) {
  if (aspect == 1 || aspect == 5) return true;
  // The signed arc flips sign both through 0 and through 180, so arcs of 5 then -5, or 175 then
  // -175, are rejected.
  return ArcDifference(b2, a2) * ArcDifference(b3, a3) >= 0;
}

}  // namespace pendrel
