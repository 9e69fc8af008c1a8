/*
 * Turns ecliptic positions into phase angles of 0 to 360 degrees and sectors of 45 degrees.
 * PlanetPhase works on plain numbers for one body and gets its sector from PhaseSector;
 * ComputePhaseValues feeds it from a chart and stores only the angle. PairPhaseAngle stands apart
 * and solves the triangle of the Sun and two bodies taken from position arrays.
 */
#include "astro_kernel/cycles/planetary_phases.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"

namespace pendrel {

namespace {

bool Present(double v) {
  return std::isfinite(v) && !IsMissing(v);
}

}  // namespace

int PhaseSector(double phase) {
  // A phase of 130 gives trunc(2.89) + 1 = 3; exactly 360 would give 9 and is held to 8.
  return std::min(static_cast<int>(std::trunc(phase / 45)) + 1, 8);
}

int PlanetPhase(int body, double /*moment*/, double geo_longitude, double helio_longitude,
                double helio_latitude, double helio_distance, double sun_geo_longitude,
                double earth_helio_longitude, double earth_sun_distance, double& phase) {
  phase = kMissing;
  if (body == 1) {
    if (!Present(geo_longitude) || !Present(sun_geo_longitude)) return -1;
    phase = Reduce360(geo_longitude - sun_geo_longitude);
  } else if (body >= 2 && body <= 9) {
    if (!Present(helio_longitude) || !Present(helio_latitude) || !Present(helio_distance) ||
        !Present(earth_helio_longitude) || !Present(earth_sun_distance))
      return -1;
    double l = helio_longitude, big_l = earth_helio_longitude;
    double r = helio_distance * CosDeg(helio_latitude);  // projected on the ecliptic
    double big_r = earth_sun_distance;
    // The steps below want the inner body in l and r, so from body 4 outwards the Earth takes that
    // role. The angle at the outer body then stays under 90 degrees, where asin is unambiguous.
    if (body >= 4) {
      std::swap(l, big_l);
      std::swap(r, big_r);
    }
    const double d = Reduce360(l - big_l);
    const double rho = std::sqrt(r * r + big_r * big_r - 2 * r * big_r * CosDeg(d));
    // The negated test also refuses a NaN, which the root gives if rounding takes its argument
    // below 0.
    if (!(rho > 0)) return -1;
    // Rounding may carry the sine a hair past 1 at the greatest elongation.
    const double e = std::asin(std::clamp(r * SinDeg(d) / rho, -1.0, 1.0)) / kDegreesToRadians;
    // This is 180 less the angle at the inner body. With r = 0.72, big_r = 1 and d = 90, e is
    // 35.75 and the phase 125.75, in sector 3.
    phase = Reduce360(d + e);
  } else {
    return -1;
  }
  return PhaseSector(phase);
}

void ComputePhaseValues(TChartRec& chart) {
  chart.PhaseValue[0] = 0;
  for (int i = 1; i <= 9; ++i) {
    chart.PhaseValue[i] = static_cast<float>(kMissing);
    // The Moon's phase uses geocentric longitudes only, so a missing heliocentric one does not
    // rule it out.
    if (i != 1 && IsMissing(chart.HelioLongitude[i])) continue;
    double phase;
    const int sector =
        PlanetPhase(i, chart.Moment, chart.GeoLongitude[i], chart.HelioLongitude[i],
                    chart.HelioLatitude[i], chart.HelioDistance[i], chart.GeoLongitude[0],
                    chart.HelioLongitude[0], chart.HelioDistance[0], phase);
    if (sector != -1) chart.PhaseValue[i] = static_cast<float>(phase);
  }
}

double PairPhaseAngle(int body_a, int body_b, const HelioPositionArrays& positions) {
  if (body_a < body_b) std::swap(body_a, body_b);  // the first has the larger index
  const std::size_t n =
      std::min({positions.longitude.size(), positions.latitude.size(), positions.distance.size()});
  if (body_b < 0 || static_cast<std::size_t>(body_a) >= n) return kMissing;
  struct Vec {
    double x, y, z;
  };
  Vec v[2];
  double lon[2];
  const int bodies[2] = {body_a, body_b};
  for (int k = 0; k < 2; ++k) {
    const double l = positions.longitude[bodies[k]], b = positions.latitude[bodies[k]],
                 r = positions.distance[bodies[k]];
    if (!Present(l) || !Present(b) || !Present(r)) return kMissing;
    lon[k] = l;
    v[k] = {r * CosDeg(b) * CosDeg(l), r * CosDeg(b) * SinDeg(l), r * SinDeg(b)};
  }
  const double da = std::hypot(v[0].x, v[0].y, v[0].z);
  const double db = std::hypot(v[1].x, v[1].y, v[1].z);
  const double dab = std::hypot(v[0].x - v[1].x, v[0].y - v[1].y, v[0].z - v[1].z);
  const double s = (da + db + dab) / 2;
  // Half-angle formula for the angle at B; a flat triangle gives 0 or 180.
  const double num = std::max(0.0, (s - db) * (s - dab));
  const double den = s * (s - da);
  double angle;
  if (den > 0) {
    // With both bodies at distance 1, the higher-numbered at longitude 0 and the lower at 90, the
    // angle at B is 45 and the result 135; with the lower at 270 the last step makes it 225.
    angle = 180 - 2 * std::atan(std::sqrt(num / den)) / kDegreesToRadians;
  } else {
    // A positive num means that B lies between the Sun and the other body. Two equal positions
    // make num 0 too, so a body paired with itself gives 180.
    angle = num > 0 ? 0.0 : 180.0;
  }
  if (FloatMod(360, lon[1] - lon[0]) > 180) angle = 360 - angle;
  return angle;
}

}  // namespace pendrel
