/*
 * Works out places from BodyLongitude and BodyPosition. A station is found by sliding a window of
 * three longitudes along time, first by days and then by tenths of a day, with StationTest judging
 * each window and a parabola giving the moment. Midpoints and force directions take their bodies
 * through BodyPlace, which puts the Earth in the Sun's heliocentric slot. Missing values travel as
 * 1e10 and are tested before they enter arithmetic.
 */
#include "astrology/objects/added_object_positions.h"

#include <cmath>
#include <numbers>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/chart/midpoints.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "astrology/objects/added_objects.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr int kSunBody = 0;
constexpr int kMoonBody = 1;

// The station of the three-point search from `t` by steps of `step`
// (signed), at most `steps` times; 1e10 when none is found or a longitude
// is missing.
double SearchStation(int body, std::uint8_t kind, double t, double step, int steps) {
  double l0 = BodyLongitude(body, t);
  double l1 = BodyLongitude(body, t + step);
  for (int i = 0; i < steps; ++i) {
    const double l2 = BodyLongitude(body, t + 2 * step);
    if (IsMissing(l0) || IsMissing(l1) || IsMissing(l2)) return kMissing;
    if (StationTest(l0, l1, l2, kind)) {
      // Longitudes enter as arcs from l0, so a crossing of 360 degrees does not break the curve.
      // Arcs of 0, -0.2 and -0.1 put the vertex about 1.17 steps after t.
      const double vertex = ParabolaExtremum(t, 0, t + step, ArcDifference(l0, l1), t + 2 * step,
                                             ArcDifference(l0, l2));
      return std::isfinite(vertex) ? vertex : kMissing;
    }
    t += step;
    l0 = l1;
    l1 = l2;
  }
  return kMissing;
}

bool Usable(double value) {
  return !IsMissing(value) && std::isfinite(value);
}

// BodyPosition, with the Earth in the Sun's heliocentric place: for body 0
// the kernel gives the Sun's own (geocentric) longitude, and the Earth
// stands opposite it, as the chart's heliocentric Sun does.
void BodyPlace(int body, double moment, double& lon, double& lat, double& helio, double& decl,
               double& helio_distance, double& distance) {
  BodyPosition(body, moment, lon, lat, helio, decl, helio_distance, distance);
  // A helio of 350 becomes 170. Without the test a missing 1e10 would fold to 100 degrees and pass
  // for a real place.
  if (body == kSunBody && Usable(helio)) helio = FloatMod(360, helio + 180);
}

double Degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}

}  // namespace

const TForceMasses& ForceMasses() {
  // Geo comes first, then Helio, by member order. The rows differ at index 0 alone; the Moon keeps
  // its slot in the second so that body numbers index both.
  static const TForceMasses masses = {
      {1.0, 3.643097847536355e-08, 1.66012301511542e-07, 2.44784259392984e-06,
       3.227149362153929e-07, 9.54794308662085e-04, 2.858367871945119e-04, 4.372731645458918e-05,
       5.1775913844879365e-05, 3.3333333333333335e-07},
      {2.915451895043732e-06, 3.643097847536355e-08, 1.66012301511542e-07, 2.44784259392984e-06,
       3.227149362153929e-07, 9.54794308662085e-04, 2.858367871945119e-04, 4.372731645458918e-05,
       5.1775913844879365e-05, 3.3333333333333335e-07},
  };
  return masses;
}

bool StationTest(double l0, double l1, double l2, std::uint8_t kind) {
  // An arc of exactly 0 is no turn. Longitudes 10.0, 9.8, 9.9 give arcs of -0.2 and 0.1, which
  // suits kinds 0 and 2 but not 1. A search backward in time meets the same lowest point, also
  // falling first, so no direction is needed here.
  const double a = ArcDifference(l0, l1);
  const double b = ArcDifference(l1, l2);
  if (!(a * b < 0)) return false;
  if (kind == kStationRetrogradeToDirect) return a < 0;
  if (kind == kStationDirectToRetrograde) return a > 0;
  return true;
}

double StationMoment(const TStationParameters& station, double moment) {
  const double s = station.Direction == kSearchBackward ? -1 : 1;
  const double coarse =
      SearchStation(station.Body, station.Kind, moment, s * DayInCenturies, kStationCoarseDays);
  // Otherwise the fine search would start out near 1e10 centuries.
  if (IsMissing(coarse)) return kMissing;
  const double fine_step = s * DayInCenturies / 10;
  // Begins half a day before the estimate as seen along the search, which is later in time when
  // searching backward. The 40 windows reach 4.1 days from there, 3.6 past the estimate.
  return SearchStation(station.Body, station.Kind, coarse - 5 * fine_step, fine_step,
                       kStationFineSteps);
}

double StationLongitude(const TStationParameters& station, double moment) {
  const double t = StationMoment(station, moment);
  return IsMissing(t) ? kMissing : BodyLongitude(station.Body, t);
}

TMidpointPositions MidpointPositions(int body1, int body2, double moment, double place_latitude,
                                     double place_longitude) {
  struct Body {
    double lon = kMissing, lat = kMissing, helio = kMissing, decl = kMissing;
    double helio_distance = kMissing, distance = kMissing;
  } b[2];
  const int bodies[2] = {body1, body2};
  for (int i = 0; i < 2; ++i) {
    BodyPlace(bodies[i], moment, b[i].lon, b[i].lat, b[i].helio, b[i].decl, b[i].helio_distance,
              b[i].distance);
    if (Calculation().ParalaksDetect != 0 && Usable(b[i].lon) && Usable(b[i].lat))
      TopocentricCorrection(b[i].lon, b[i].lat, place_latitude, place_longitude, moment,
                            b[i].distance);
  }
  TMidpointPositions out;
  // Each coordinate is decided on its own, so a pair lacking one still gets the others. Longitudes
  // 350 and 20 meet at 5, not at 185.
  if (Usable(b[0].lon) && Usable(b[1].lon)) out.GeoLongitude = Midpoint(b[0].lon, b[1].lon);
  if (Usable(b[0].helio) && Usable(b[1].helio))
    out.HelioLongitude = Midpoint(b[0].helio, b[1].helio);
  if (Usable(b[0].decl) && Usable(b[1].decl)) out.Declination = (b[0].decl + b[1].decl) / 2;
  return out;
}

TResultantPoint ResultantForcePoint(const TNewObjectDef& def, const TBirthData& /*birth*/,
                                    double moment) {
  const TForceMasses& masses = ForceMasses();
  // Doubling the distance leaves a quarter of the pull but an eighth of the tide.
  const double power = def.Force == 1 ? 3 : 2;
  double gx = 0, gy = 0, hx = 0, hy = 0;
  for (int i = 0; i < kForceBodies; ++i) {
    if (!def.BodySet.Contains(i)) continue;
    double lon = kMissing, lat = kMissing, helio = kMissing, decl = kMissing;
    double helio_distance = kMissing, distance = kMissing;
    BodyPlace(i, moment, lon, lat, helio, decl, helio_distance, distance);
    const std::size_t k = static_cast<std::size_t>(i);
    // The two sums are independent: a body unusable here can still count in the heliocentric one.
    // A distance of 0 would make the weight infinite.
    if (Usable(lon) && Usable(distance) && distance > 0) {
      const double w = masses.Geo[k] / std::pow(distance, power);
      // Adds a vector of length w toward the body; equal weights at 0 and 90 degrees sum to a
      // direction of 45.
      gx += w * CosDeg(lon);
      gy += w * SinDeg(lon);
    }
    if (i != kMoonBody && Usable(helio) && Usable(helio_distance) && helio_distance > 0) {
      const double w = masses.Helio[k] / std::pow(helio_distance, power);
      hx += w * CosDeg(helio);
      hy += w * SinDeg(helio);
    }
  }
  TResultantPoint out;
  out.GeoLongitude = Degrees(ArcTanFull(gy, gx));
  out.HelioLongitude = Degrees(ArcTanFull(hy, hx));
  return out;
}

}  // namespace pendrel
