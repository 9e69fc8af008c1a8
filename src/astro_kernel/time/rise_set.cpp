/*
 * Finds rising, setting and culmination by repeated correction: each round takes the body's
 * position at the last estimate and derives a better moment from it. Rising and setting are solved
 * together for the geometric horizon, after which the Sun and the Moon may get one linear step
 * toward a different zenith distance. The culmination search turns the arc between the Sun and the
 * midheaven into time. A missing position or a horizon that is not reached ends the rounds with
 * kMissing.
 */
#include "astro_kernel/time/rise_set.h"

#include <cmath>

#include "astro_kernel/chart/body_at_time.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "astro_kernel/reduction/place_angles.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr int kRiseSetRounds = 15;
constexpr int kCulminationRounds = 20;

struct Equatorial {
  double ra = kMissing;
  double dec = kMissing;
};

// The body's right ascension and declination at the moment, from its
// ecliptic longitude alone (the point on the ecliptic).
Equatorial BodyEquatorial(int body, double moment) {
  double longitude = kMissing, latitude = kMissing;
  ObjectPositionAtTime(body, moment, 0, 0, longitude, latitude);
  Equatorial e;
  if (IsMissing(longitude)) return e;
  EclipticPointToEquatorial(moment, longitude, e.ra, e.dec);
  return e;
}

// The hour angle of rising (negative) or setting, degrees; nothing when the
// body stays above or below the horizon.
bool HorizonHourAngle(double latitude, double declination, double& h0) {
  // Cosine of the hour angle at altitude 0: declination 0 gives x = 0 and h0 = 90. Beyond -1..1
  // the horizon is not crossed, and a zero cosine in the divisor is caught by the finite test.
  const double x =
      -(SinDeg(latitude) * SinDeg(declination)) / (CosDeg(declination) * CosDeg(latitude));
  if (!std::isfinite(x) || x < -1 || x > 1) return false;
  h0 = ArcCosRad(x) * kRadiansToDegrees;
  return true;
}

// One linear step of the altitude equation toward the moment at which the
// body's centre lies at zenith distance z.
double RefineMoment(int body, double t, double z, double latitude, double longitude) {
  const auto f = [&](double moment) {
    const Equatorial e = BodyEquatorial(body, moment);
    const double H = LocalSiderealTime(moment, longitude) * 15 - e.ra;
    return CosDeg(H) -
           (CosDeg(z) - SinDeg(latitude) * SinDeg(e.dec)) / (CosDeg(e.dec) * CosDeg(latitude));
  };
  // The second sample lies 4 minutes later (1/360 day); the line through both is solved for f = 0.
  // A sample that is not finite leaves t unrefined.
  const double t1 = t + DayInCenturies / 360;
  const double f0 = f(t), f1 = f(t1);
  if (!std::isfinite(f0) || !std::isfinite(f1)) return t;
  return LinearInterpolate(t, t1, f0, f1, 0);
}

}  // namespace

void FindRiseSetTime(int body, double moment, double latitude, double longitude, double& rise,
                     double& set) {
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(moment, year, month, day, hours, packed);
  const double midnight = DateToCenturies(year, month, day, 0);
  const double h = hours;

  rise = moment;
  set = moment;
  for (int round = 0; round < kRiseSetRounds; ++round) {
    const Equatorial at_rise = BodyEquatorial(body, rise);
    const Equatorial at_set = BodyEquatorial(body, set);
    double h_rise = 0, h_set = 0;
    if (IsMissing(at_rise.ra) || IsMissing(at_set.ra) ||
        !HorizonHourAngle(latitude, at_rise.dec, h_rise) ||
        !HorizonHourAngle(latitude, at_set.dec, h_set)) {
      rise = kMissing;
      set = kMissing;
      return;
    }
    // The arc cosine has no sign, so both angles are made negative here; adding one and
    // subtracting the other below puts 90 degrees 6 hours before and 6 hours after the transit.
    if (h_rise > 0 && h_rise < 180) h_rise = -h_rise;
    if (h_set > 0 && h_set < 180) h_set = -h_set;

    const double r = FloatMod(
        24, at_rise.ra / 15 - 24 * MeanSiderealRevolutions(rise) - longitude / 15 + h_rise / 15);
    // With the moment at 4 h and a rising at 6.2 h, the rising of the previous day is taken.
    const double day_back = r <= h ? 0 : DayInCenturies;
    rise = midnight + r / 24 * DayInCenturies - day_back;
    const double s = FloatMod(
        24, at_set.ra / 15 - 24 * MeanSiderealRevolutions(rise) - longitude / 15 - h_set / 15);
    // The setting shares the rising's day shift, so rising at 20 h and setting at 8 h come out
    // reversed until the next line adds a day.
    set = midnight + s / 24 * DayInCenturies - day_back;
    if (rise > set) set += DayInCenturies;
  }

  const CalculationSettings& settings = Calculation();
  const bool refraction = Program().RisingAlgorithmUseRefraction;
  if (!(settings.RisingAlgorithmKind == 1 || refraction)) return;
  if (body != kObjSun && body != kObjMoon) return;
  double altitude = 0;
  if (settings.RisingAlgorithmKind == 1) altitude += 16.0 / 60;  // semidiameter
  if (refraction) altitude += 35.0 / 60;                         // refraction at the horizon
  // With both corrections on, the Sun gets 51 minutes of arc (z = 90.85), the Moon 51 - 58 = -7
  // here (z about 89.88).
  if (body == kObjMoon && settings.ParalaksDetect == 0) altitude -= 58.0 / 60;  // parallax
  const double z = 90 + altitude;
  rise = RefineMoment(body, rise, z, latitude, longitude);
  set = RefineMoment(body, set, z, latitude, longitude);
}

double FindCulmination(bool lower, double longitude, double moment) {
  double t = moment;
  for (int round = 0; round < kCulminationRounds; ++round) {
    double sun = kMissing, latitude = kMissing;
    ObjectPositionAtTime(kObjSun, t, 0, longitude, sun, latitude);
    if (IsMissing(sun)) return kMissing;
    const double mc = MidheavenOfPlace(false, longitude, t) + (lower ? 180 : 0);
    // The midheaven passes through 360 degrees in about a day, so an arc of 90 degrees moves t by
    // a quarter day. Its speed along the ecliptic is uneven, hence the repeated rounds.
    t -= ArcDifference(sun, mc) / 360 * DayInCenturies;
  }
  return t;
}

}  // namespace pendrel
