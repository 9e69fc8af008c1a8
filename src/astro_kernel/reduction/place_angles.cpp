/*
 * Computes right ascensions and longitudes of ecliptic points, and the midheaven, ascendant and
 * vertex of a place. Each angle of a place starts from the sidereal time turned into degrees and
 * the true obliquity of the moment, and ends in a full-circle arc tangent. The continuous forms
 * then attach that angle to an unwrapped base.
 */
#include "astro_kernel/reduction/place_angles.h"

#include <cmath>

#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

double RightAscensionWith(double obliquity, double longitude) {
  return Reduce360(ArcTan2Deg(CosDeg(obliquity) * SinDeg(longitude), CosDeg(longitude)));
}

double Ramc(double longitude, double moment) {
  // The argument order is the reverse of LocalSiderealTime's.
  return 15 * LocalSiderealTime(moment, longitude);
}

// A growing angle near `angle`: the base turns once a sidereal day with the
// Earth, and the angle's own offset from it is added.
double Continuous(double base, double angle) {
  return base + ArcDifference(Reduce360(base), angle);
}

double RotationBase(double longitude, double moment) {
  return MeanSiderealRevolutions(moment) * 3.6 / DayInCenturies + longitude;
}

}  // namespace

// The cosine of the obliquity multiplies x instead of dividing the tangent, so 90 and 270 need no
// special case.
double LongitudeOfRightAscension(double right_ascension) {
  return Reduce360(
      ArcTan2Deg(SinDeg(right_ascension), CosDeg(kFixedObliquity) * CosDeg(right_ascension)));
}

double RightAscensionOfLongitude(double longitude) {
  return RightAscensionWith(kFixedObliquity, longitude);
}

double RightAscensionAtTime(double longitude, double moment) {
  return RightAscensionWith(TrueObliquity(moment), longitude);
}

double MidheavenOfPlace(bool continuous, double longitude, double moment) {
  const double ramc = Ramc(longitude, moment);
  const double eps = TrueObliquity(moment);
  const double mc = Reduce360(ArcTan2Deg(SinDeg(ramc), CosDeg(eps) * CosDeg(ramc)));
  return continuous ? Continuous(RotationBase(longitude, moment), mc) : mc;
}

double AscendantOfPlace(bool continuous, double longitude, double latitude, double moment) {
  const double ramc = Ramc(longitude, moment);
  const double eps = TrueObliquity(moment);
  // At RAMC 0 on the equator this gives 90 while the midheaven is 0, hence the 90 added to the
  // base below. The tangent grows without bound towards the poles.
  const double asc =
      Reduce360(ArcTan2Deg(CosDeg(ramc), -(SinDeg(ramc) * CosDeg(eps) +
                                           std::tan(latitude * kDegreesToRadians) * SinDeg(eps))));
  return continuous ? Continuous(RotationBase(longitude, moment) + 90, asc) : asc;
}

double VertexOfPlace(double longitude, double latitude, double moment) {
  const double ramc = Ramc(longitude, moment);
  const double eps = TrueObliquity(moment);
  double x = CosDeg(eps) * SinDeg(ramc);
  // The tangent is a divisor here and vanishes at the equator.
  if (std::abs(latitude) >= 0.1) x -= SinDeg(eps) / std::tan(latitude * kDegreesToRadians);
  // This is the ascendant formula for RAMC + 180 and the complement of the latitude.
  return Reduce360(ArcTan2Deg(-CosDeg(ramc), x));
}

}  // namespace pendrel
