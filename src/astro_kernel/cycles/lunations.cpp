#include "astro_kernel/cycles/lunations.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/theory_dispatcher.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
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

// Per cent of the Sun covered at a place of the grid. Inside the central
// zone (the Moon's disc wholly on the Sun's, or the Sun's wholly behind the
// Moon's) the phase is as full as it gets there: 100, so that a coverage of
// 100 asks for a central eclipse.
double CoveredPartAt(double rs, double rm, double s) {
  return s <= std::fabs(rm - rs) ? 100.0 : CoveredPart(rs, s);
}

// The widest separation at which CoveredPartAt still reaches `covered`
// (which falls as the separation grows, down to 0 at twice the Sun's radius),
// by halving the interval.
double SeparationForCoverage(double rs, double rm, double covered) {
  if (covered <= 0) return 2 * rs;
  if (covered > 100) return 0;
  double low = 0, high = 2 * rs;
  for (int i = 0; i < 40; ++i) {
    const double middle = (low + high) / 2;
    (CoveredPartAt(rs, rm, middle) >= covered ? low : high) = middle;
  }
  return high;
}

// One moment of the search anywhere on the Earth: the Sun, the Moon and
// their apparent radii.
struct EclipseStep {
  double u;
  SunMoon p;
  double rs, rm;
};

EclipseStep EclipseStepAt(double u) {
  EclipseStep step{u, SunAndMoonAt(u), 0, 0};
  step.rs = kSunRadiusKmDegrees / (kKilometresPerAu * step.p.sun_distance);
  step.rm = kMoonRadiusKmDegrees / (kKilometresPerAu * step.p.moon_distance);
  return step;
}

// Separation of the Sun and the Moon seen from a place at one step.
double SeparationAt(const EclipseStep& step, double latitude, double longitude) {
  double moon_longitude = step.p.moon_longitude, moon_latitude = step.p.moon_latitude;
  TopocentricCorrection(moon_longitude, moon_latitude, latitude, longitude, step.u,
                        step.p.moon_distance);
  return Separation(moon_longitude - step.p.sun_longitude, moon_latitude - step.p.sun_latitude);
}

// The least separation near a place at one step: a pattern search that
// starts at `spacing` and halves it down to about 1/1000 degree, for a
// central path that falls between the places of the grid.
double LocalLeastSeparation(const EclipseStep& step, double latitude, double longitude,
                            double spacing, double separation) {
  for (double h = spacing; h > 0.001; h /= 2) {
    bool moved = true;
    while (moved) {
      moved = false;
      const double candidates[4][2] = {{latitude + h, longitude},
                                       {latitude - h, longitude},
                                       {latitude, longitude + h},
                                       {latitude, longitude - h}};
      for (const auto& c : candidates) {
        const double place_latitude = std::clamp(c[0], -90.0, 90.0);
        const double s = SeparationAt(step, place_latitude, c[1]);
        if (s < separation) {
          separation = s;
          latitude = place_latitude;
          longitude = c[1];
          moved = true;
        }
      }
    }
  }
  return separation;
}

bool IsEclipseAnywhere(double t, double min_coverage, std::uint8_t kinds) {
  // No kind asked for, or more than the whole Sun: no place can pass.
  if ((kinds & (kEclipseTotal | kEclipseAnnular | kEclipsePartial | kEclipseHybrid)) == 0 ||
      min_coverage > 100)
    return false;
  const int n = min_coverage > 94 ? 18 : 9;
  const int m = min_coverage > 94 ? 160 : 80;
  // The grid spans the whole circle of longitudes at the spacing of its
  // latitudes.
  const double spacing = 180.0 / (m + 1);
  const int longitudes = 2 * (m + 1);
  const EclipseStep at_conjunction = EclipseStepAt(t);
  // The kind is the eclipse's, not a place's: partial only when no place
  // sees 95 % covered; otherwise the radii tell total, annular or hybrid.
  const std::uint8_t central_kind = EclipseKind(100, at_conjunction.rs, at_conjunction.rm);
  const bool either_kind = (kinds & kEclipsePartial) != 0 && (kinds & central_kind) != 0;
  bool reached = false;  // some place sees the coverage asked for
  bool central = false;  // some place sees 95 % or more
  const auto answer = [&] { return ((central ? central_kind : kEclipsePartial) & kinds) != 0; };
  // The place and step of the least separation, for the local search.
  double best_separation = 1e10, best_latitude = 0, best_longitude = 0;
  EclipseStep best_step = at_conjunction;
  // The greatest phase can lie minutes from the conjunction: the steps of
  // the window around it, the conjunction first, then outwards.
  for (int k = 0; k <= 2 * n; ++k) {
    const int j = (k + 1) / 2 * (k % 2 == 1 ? 1 : -1);
    const EclipseStep step =
        j == 0 ? at_conjunction
               : EclipseStepAt(t + (static_cast<double>(j) / n) * kConjunctionWindowHours *
                                       kHourInCenturies);
    // Places at a separation of `useful` or more can neither pass nor be
    // central, whichever of the two is still undecided.
    const auto useful_separation = [&] {
      const double needed = reached ? 95.0 : central ? min_coverage : std::min(min_coverage, 95.0);
      return std::min(step.rs + step.rm, SeparationForCoverage(step.rs, step.rm, needed));
    };
    double useful = useful_separation();
    // From one place to the next the separation changes by at most the
    // parallax's share of the arc between them (with a margin).
    const double sin_parallax = SinDeg(kParallaxAtOneAu / step.p.moon_distance);
    const double change_per_place = 1.5 * sin_parallax / (1 - sin_parallax) * spacing;
    if (j != 0) {
      // No place sees the Moon shifted by more than its parallax: skip a
      // moment at which no place can be useful.
      const double geocentric = Separation(step.p.moon_longitude - step.p.sun_longitude,
                                           step.p.moon_latitude - step.p.sun_latitude);
      if (geocentric - 1.05 * kParallaxAtOneAu / step.p.moon_distance - 0.01 >= useful) continue;
    }
    for (int i = 0; i < longitudes; ++i) {
      const double place_longitude = i * spacing;
      for (int row = 0; row <= m; ++row) {
        const double place_latitude = -90 + row * spacing;
        const double s = SeparationAt(step, place_latitude, place_longitude);
        // At the conjunction a separation this wide anywhere means no
        // eclipse at all.
        if (j == 0 && s > 2.5) return false;
        if (s < best_separation && s < step.rs + step.rm) {
          best_separation = s;
          best_latitude = place_latitude;
          best_longitude = place_longitude;
          best_step = step;
        }
        if (s >= useful) {
          // The next places of the column, as far as they cannot come
          // below `useful` (nor, at the conjunction, above 2.5), are
          // passed over.
          double room = (s - useful) / change_per_place;
          if (j == 0) room = std::min(room, (2.5 - s) / change_per_place);
          if (room >= 2) row += static_cast<int>(std::min(room, m + 1.0)) - 1;
          continue;
        }
        const double covered = CoveredPartAt(step.rs, step.rm, s);
        const bool was_reached = reached, was_central = central;
        reached = reached || covered >= min_coverage;
        central = central || covered >= 95;
        if (reached && (central || either_kind)) return answer();
        if (reached != was_reached || central != was_central) useful = useful_separation();
      }
    }
  }
  if (best_separation >= 1e10) return false;
  // A narrow central path, or the central zone asked for by a coverage of
  // 100, can fall between the places of the grid.
  if (!central || !reached) {
    const double s = LocalLeastSeparation(best_step, best_latitude, best_longitude, spacing / 2,
                                          best_separation);
    const double covered = CoveredPartAt(best_step.rs, best_step.rm, s);
    reached = reached || covered >= min_coverage;
    central = central || covered >= 95;
  }
  return reached && answer();
}

}  // namespace

int EclipseSearchDepth(int mode) {
  switch (mode) {
    case 0:
      return 5000;
    case 1:
      return 200;
    default:
      return 0;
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
  const double asc = ArcTanFull(CosDeg(ramc), -SinDeg(ramc) * CosDeg(e) -
                                                  std::tan(latitude * kPi / 180) * SinDeg(e)) *
                     kRadiansToDegrees;
  return FloatModPeriod(asc, 360.0);
}

bool IsEclipse(double t, double latitude, double longitude) {
  const CalculationSettings& settings = Calculation();
  switch (settings.EclipseSearchMode) {
    case 0:
      return IsEclipseAtPlace(t, latitude, longitude, settings.EclipseMinCoverage);
    case 1:
      return IsEclipseAnywhere(t, settings.EclipseMinCoverage, settings.EclipseKinds);
    default:
      return false;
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

void EclipseCache::Reset() {
  *this = EclipseCache();
}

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
