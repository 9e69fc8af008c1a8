/*
 * Finds when a moving angle reaches a target, and how near two bodies come to conjunction or
 * opposition between two moments. The time search refines a first linear estimate with speeds
 * measured from its own steps. The two approach tests first require both ends to lie within the
 * orb, then sample the interval evenly and keep the smallest distance.
 */
#include "astro_kernel/reduction/angle_search.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

constexpr int kMostRounds = 50;
constexpr int kApproachSamples = 50;

}  // namespace

double FindAngleTime(const AngleAtMoment& angle, double start, double step, double target) {
  const double a0 = angle(start);
  const double a1 = angle(start + step);
  // The first step is read as forward motion of less than a turn, so 350 to 351 in one unit is
  // speed 1 and a target of 10 is first sought 20 units after the start. Later rounds use signed
  // differences and can move back.
  double speed = FloatMod(360, a1 - a0) / step;
  // An angle that does not move never reaches another value.
  if (!(std::isfinite(speed) && speed != 0)) return kMissing;
  double T = start + FloatMod(360, target - a0) / speed;
  double a = angle(T);
  for (int round = 0; round < kMostRounds; ++round) {
    const double d = ArcDifference(a, target);
    const double dt = d / speed;
    // A zero step means the target is met, and it would otherwise divide the speed update below by
    // zero.
    if (dt == 0) break;
    T += dt;
    const double previous = a;
    a = angle(T);
    // The tolerance is tested on the error before this step, so the returned T already includes
    // the last correction.
    if (std::abs(d) < kAngleSearchTolerance) break;
    const double new_speed = ArcDifference(previous, a) / dt;
    if (!(std::isfinite(new_speed) && new_speed != 0)) break;
    speed = new_speed;
  }
  return T;
}

double SphericalDistance(double a, double b) {
  const double c = CosDeg(a) * CosDeg(b);
  // Rounding can push the product just past 1, where the arc cosine has no value. Sides of 3 and 4
  // degrees give slightly under 5.
  return ArcCosRad(std::clamp(c, -1.0, 1.0)) * kRadiansToDegrees;
}

bool ClosestApproachWithin(double& minimum, double orb, double limit, double t1, double t2,
                           double a1, double b1, double a2, double b2) {
  // Written as a negated test so that a distance that is not a number also returns false, leaving
  // `minimum` untouched.
  if (!(std::abs(SphericalDistance(a1, b1)) <= orb && std::abs(SphericalDistance(a2, b2)) <= orb))
    return false;
  double least = orb;
  for (int k = 1; k <= kApproachSamples; ++k) {
    // Dividing by 49 makes the 50 samples include both ends, running from t2 back to t1.
    const double t = t2 + (t1 - t2) * (k - 1) / (kApproachSamples - 1);
    const double a = LinearInterpolate(a1, a2, t1, t2, t);
    const double b = LinearInterpolate(b1, b2, t1, t2, t);
    least = std::min(least, SphericalDistance(a, b));
  }
  minimum = least;
  return least < limit;
}

bool ClosestOppositionWithin(double& minimum, double orb, double limit, double t1, double t2,
                             double lon1_t1, double lat1_t1, double lon2_t1, double lat2_t1,
                             double lon1_t2, double lat1_t2, double lon2_t2, double lat2_t2) {
  const auto distance = [](double lon1, double lat1, double lon2, double lat2) {
    return SphericalDistance(ArcDifference(lon1, lon2), lat2 - lat1);
  };
  if (!(distance(lon1_t1, lat1_t1, lon2_t1, lat2_t1) >= 180 - orb &&
        distance(lon1_t2, lat1_t2, lon2_t2, lat2_t2) >= 180 - orb))
    return false;
  double least = orb;
  for (int k = 1; k <= kApproachSamples; ++k) {
    const double t = t2 + (t1 - t2) * (k - 1) / (kApproachSamples - 1);
    // Longitudes move along the shorter arc, so a pass through 0 stays whole.
    const double lon1 = InterpolateAngleLinear(lon1_t1, lon1_t2, t1, t2, t);
    const double lon2 = InterpolateAngleLinear(lon2_t1, lon2_t2, t1, t2, t);
    const double lat1 = LinearInterpolate(lat1_t1, lat1_t2, t1, t2, t);
    const double lat2 = LinearInterpolate(lat2_t1, lat2_t2, t1, t2, t);
    // Measures the gap from exact opposition: a separation of 178 degrees counts as 2.
    least = std::min(least, 180 - distance(lon1, lat1, lon2, lat2));
  }
  // Stored even when the limit is not met; it cannot exceed `orb`, the starting value.
  minimum = least;
  return least < limit;
}

}  // namespace pendrel
