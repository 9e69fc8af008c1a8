#include "astro_kernel/cycles/lunations.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "astro_kernel/ephemeris/theory_dispatcher.h"
#include "foundation/math/angle_math.h"

namespace pendrel {

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kHourInCenturies = 1.0 / 24.0 / 36525.0;
constexpr double kSynodicMonthDays = 29.530588;
// Half-width of the window around a new moon searched for the eclipse at a
// place: 1.45 hours.
constexpr double kConjunctionWindowHours = 1.45;

struct SunMoon {
  double sun_longitude, sun_latitude, sun_distance;
  double moon_longitude, moon_latitude, moon_distance;
};

SunMoon SunAndMoonAt(double T) {
  SunMoon p{};
  double helio_longitude, helio_latitude, ra, dec, black_moon, node;
  SunPosition(T, helio_longitude, helio_latitude, p.sun_longitude, p.sun_latitude, p.sun_distance,
              ra, dec);
  MoonPosition(T, p.moon_longitude, p.moon_latitude, p.moon_distance, black_moon, node, ra, dec);
  return p;
}

double MoonLongitudeAt(double T) {
  double longitude, latitude, distance, black_moon, node, ra, dec;
  MoonPosition(T, longitude, latitude, distance, black_moon, node, ra, dec);
  return longitude;
}

// Signed arc from the Sun to the Moon at T.
double SunMoonArc(double T) {
  const SunMoon p = SunAndMoonAt(T);
  return ArcDifference(p.sun_longitude, p.moon_longitude);
}

// The moment where the line through (t - h, arc) and (t + h, arc) crosses 0.
double LinearConjunction(double t, double h) {
  const double a1 = SunMoonArc(t - h);
  const double a2 = SunMoonArc(t + h);
  return LinearInterpolate(t - h, t + h, a1, a2, 0.0);
}

// Apparent separation of the centres, degrees, from the differences in
// longitude and latitude.
double Separation(double dl, double db) {
  const double c = std::min(1.0, std::fabs(CosDeg(dl) * CosDeg(db)));
  return std::acos(c) * kRadiansToDegrees;
}

// Per cent of the Sun's disc covered at separation s of discs rs and rm
// (the lens formula of the system's eclipse test).
double CoveredPart(double rs, double s) {
  const double q = std::sqrt(std::fabs(rs * rs - s * s / 4));
  return 200 * (rs * rs * ArcTanFull(q, s / 2) - (s / 2) * q) / (kPi * rs * rs);
}

std::uint8_t EclipseKind(double covered, double rs, double rm) {
  if (covered < 95) return kEclipsePartial;
  if (std::max(rs, rm) / std::min(rs, rm) < 1.008) return kEclipseHybrid;
  return rm > rs ? kEclipseTotal : kEclipseAnnular;
}

bool IsEclipseAtPlace(double t, double latitude, double longitude, double min_coverage) {
  const int n = min_coverage > 94 ? 18 : 9;
  for (int j = -n; j <= n; ++j) {
    const double u = t + (static_cast<double>(j) / n) * kConjunctionWindowHours * kHourInCenturies;
    SunMoon p = SunAndMoonAt(u);
    const double rs = kSunRadiusKmDegrees / (kKilometresPerAu * p.sun_distance);
    const double rm = kMoonRadiusKmDegrees / (kKilometresPerAu * p.moon_distance);
    TopocentricCorrection(p.moon_longitude, p.moon_latitude, latitude, longitude, u,
                          p.moon_distance);
    const double s =
        Separation(p.moon_longitude - p.sun_longitude, p.moon_latitude - p.sun_latitude);
    if (s >= rs + rm) continue;
    // Above the horizon the Sun lies on the half of the ecliptic from the
    // Ascendant back through the MC to the Descendant: the arc from the
    // Ascendant to the Sun is at most 0.
    const double ascendant = AscendantForMoment(longitude, latitude, u);
    const bool sun_up = ArcDifference(ascendant, p.sun_longitude) <= 0;
    if (sun_up && CoveredPart(rs, s) >= min_coverage) return true;
  }
  return false;
}

bool IsEclipseAnywhere(double t, double min_coverage, std::uint8_t kinds) {
  const SunMoon p = SunAndMoonAt(t);
  const double rs = kSunRadiusKmDegrees / (kKilometresPerAu * p.sun_distance);
  const double rm = kMoonRadiusKmDegrees / (kKilometresPerAu * p.moon_distance);
  const int m = min_coverage > 94 ? 160 : 80;
  const double step = 180.0 / (m + 1);
  // The kind is the eclipse's, not a place's: partial only when no place
  // sees 95 % covered; otherwise the radii tell total, annular or hybrid.
  const std::uint8_t central_kind = EclipseKind(100, rs, rm);
  const bool either_kind = (kinds & kEclipsePartial) != 0 && (kinds & central_kind) != 0;
  bool reached = false;  // some place sees the coverage asked for
  bool central = false;  // some place sees 95 % or more
  for (int i = 0; i <= m; ++i) {
    const double place_longitude = i * step;
    for (int j = 0; j <= m; ++j) {
      const double place_latitude = -90 + j * step;
      double moon_longitude = p.moon_longitude, moon_latitude = p.moon_latitude;
      TopocentricCorrection(moon_longitude, moon_latitude, place_latitude, place_longitude, t,
                            p.moon_distance);
      const double s =
          Separation(moon_longitude - p.sun_longitude, moon_latitude - p.sun_latitude);
      if (s > 2.5) return false;
      if (s >= rs + rm) continue;
      const double covered = CoveredPart(rs, s);
      reached = reached || covered >= min_coverage;
      central = central || covered >= 95;
      if (reached && (central || either_kind)) {
        return ((central ? central_kind : kEclipsePartial) & kinds) != 0;
      }
    }
  }
  return reached && (kinds & kEclipsePartial) != 0;
}

}  // namespace

int EclipseSearchDepth(int mode) {
  switch (mode) {
    case 0: return 5000;
    case 1: return 200;
    default: return 0;
  }
}

double LunationMoment(int k, double T) {
  double kf = T / (365.2558 / 36525) * 12.3685;
  if (kf < 0) kf -= 1;
  const double K = std::trunc(kf) + 1 + k;
  const double t = K / 1236.85;
  const double M = 359.2242 + 29.10535608 * K - 0.0000333 * t * t - 0.00000347 * t * t * t;
  const double Mp = 306.0253 + 385.81691806 * K + 0.0107306 * t * t + 0.00001236 * t * t * t;
  const double F = 21.2964 + 390.67050646 * K - 0.0016528 * t * t - 0.00000239 * t * t * t;
  const double jd = 2415020.75933 + 29.53058868 * K + 0.0001178 * T * T - 0.000000155 * T * T * T +
                    0.00033 * SinDeg(166.56 + 132.87 * T - 0.009173 * T * T) +
                    (0.1734 - 0.000393 * t) * SinDeg(M) + 0.0021 * SinDeg(2 * M) -
                    0.4068 * SinDeg(Mp) + 0.0161 * SinDeg(2 * Mp) - 0.0004 * SinDeg(3 * Mp) +
                    0.0104 * SinDeg(2 * F) - 0.0051 * SinDeg(M + Mp) - 0.0074 * SinDeg(M - Mp) +
                    0.0004 * SinDeg(2 * F + M) - 0.0004 * SinDeg(2 * F - M) -
                    0.0006 * SinDeg(2 * F + Mp) + 0.0010 * SinDeg(2 * F - Mp) +
                    0.0005 * SinDeg(M + 2 * Mp);
  return (jd - 2415020) / 36525;
}

double ConjunctionMoment(double t) {
  const double t1 = LinearConjunction(t, kHourInCenturies);
  return LinearConjunction(t1, kHourInCenturies / 5);
}

double LunationPoint(double T, double& moment) {
  double candidates[4];
  for (int k = -2; k <= 1; ++k) candidates[k + 2] = ConjunctionMoment(LunationMoment(k, T));
  moment = T;
  bool chosen = false;
  for (double c : candidates) {
    if (std::fabs(c - T) <= kLunationMatchTolerance) {
      moment = c;
      chosen = true;
      break;
    }
  }
  for (int i = 0; !chosen && i < 3; ++i) {
    if (candidates[i] <= T && T < candidates[i + 1]) {
      moment = candidates[i];
      chosen = true;
    }
  }
  return MoonLongitudeAt(moment);
}

double AscendantForMoment(double longitude, double latitude, double T) {
  const double ramc = LocalSiderealTime(T, longitude) * 15;
  const double e = TrueObliquity(T);
  const double asc =
      ArcTanFull(CosDeg(ramc), -SinDeg(ramc) * CosDeg(e) - std::tan(latitude * kPi / 180) * SinDeg(e)) *
      kRadiansToDegrees;
  return FloatModPeriod(asc, 360.0);
}

bool IsEclipse(double t, double latitude, double longitude) {
  const CalculationSettings& settings = Calculation();
  switch (settings.EclipseSearchMode) {
    case 0: return IsEclipseAtPlace(t, latitude, longitude, settings.EclipseMinCoverage);
    case 1: return IsEclipseAnywhere(t, settings.EclipseMinCoverage, settings.EclipseKinds);
    default: return false;
  }
}

EclipseSearchKey CurrentEclipseSearchKey(double latitude, double longitude) {
  const CalculationSettings& settings = Calculation();
  EclipseSearchKey key;
  key.mode = settings.EclipseSearchMode;
  key.min_coverage = settings.EclipseMinCoverage;
  key.kinds = settings.EclipseKinds;
  if (key.mode == 0) {
    key.latitude = latitude;
    key.longitude = longitude;
  }
  key.delta_t = settings.ApplyDeltaT;
  key.light = settings.UseVLight;
  return key;
}

bool EclipseCache::Find(const EclipseSearchKey& key, double T, EclipseResult& result) const {
  if (!valid_ || !(key == key_)) return false;
  if (!(result_.moment1 < T && T < result_.moment2)) return false;
  // Both eclipses must lie within the search depth of T as well.
  const double reach = (EclipseSearchDepth(key.mode) - 3) * kSynodicMonthDays / 36525;
  if (T - result_.moment1 > reach || result_.moment2 - T > reach) return false;
  result = result_;
  ++hits_;
  return true;
}

void EclipseCache::Store(const EclipseSearchKey& key, double T, const EclipseResult& result) {
  (void)T;
  ++searches_;
  valid_ = !IsMissing(result.moment1) && !IsMissing(result.moment2);
  key_ = key;
  result_ = result;
}

void EclipseCache::Reset() { *this = EclipseCache(); }

EclipseCache& ProgramEclipseCache() {
  static EclipseCache cache;
  return cache;
}

EclipseResult EclipsePoints(double T, double latitude, double longitude) {
  const EclipseSearchKey key = CurrentEclipseSearchKey(latitude, longitude);
  EclipseResult result;
  if (ProgramEclipseCache().Find(key, T, result)) return result;
  const int depth = EclipseSearchDepth(key.mode);
  for (int k = 0; k >= -depth; --k) {
    const double t = LunationMoment(k, T);
    if (!IsEclipse(t, latitude, longitude)) continue;
    const double te = EclipseMoment(t);
    if (te <= T) {
      result.moment1 = te;
      break;
    }
  }
  for (int k = -1; k <= depth - 1; ++k) {
    const double t = LunationMoment(k, T);
    if (!IsEclipse(t, latitude, longitude)) continue;
    const double te = EclipseMoment(t);
    if (te >= T) {
      result.moment2 = te;
      break;
    }
  }
  if (!IsMissing(result.moment1)) result.point1 = MoonLongitudeAt(result.moment1);
  if (!IsMissing(result.moment2)) result.point2 = MoonLongitudeAt(result.moment2);
  ProgramEclipseCache().Store(key, T, result);
  return result;
}

}  // namespace pendrel
