/*
 * Finds the moment at which an angle of the natal place has turned by the solar arc, the Sun's
 * advance from natal to target. DirectedMoment picks the angle, starts from a day-for-a-year
 * estimate and closes in by a secant search that recomputes the angle at each trial moment. The
 * place angle comes from SineLineRoots, which brackets roots or iterates to a single one,
 * depending on the size of tan(latitude) * tan(declination). A missing root travels up as kNoRoot,
 * then as kMissing.
 */
#include "astro_kernel/chart/directed_angles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "astro_kernel/reduction/place_angles.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr int kMostRounds = 50;

double SunLongitude(double moment) {
  return Reduce360(SunOrMoonLongitude(false, moment));
}

// False position on (a, b) when f changes sign strictly between them.
bool FalsePosition(const auto& f, double a, double b, double& root) {
  double fa = f(a), fb = f(b);
  // The negated test also refuses a NaN at either end.
  if (!(fa * fb < 0)) return false;
  double x = a;
  for (int round = 0; round < 200; ++round) {
    x = b - fb * (b - a) / (fb - fa);
    const double fx = f(x);
    if (std::abs(fx) < 1e-8) break;
    // The end whose sign matches fx moves, so the root stays bracketed and fb - fa cannot become
    // zero.
    if ((fx < 0) == (fa < 0)) {
      a = x;
      fa = fx;
    } else {
      b = x;
      fb = fx;
    }
  }
  root = x;
  return true;
}

// k x - t - sin(x - a) = 0 (radians) by ten Halley-like steps from x.
double SolveSineLine(double t, double a, double x) {
  const double k = 2 * t / kPi;
  for (int round = 0; round < 10; ++round) {
    const double F = k * x - t - std::sin(x - a);
    // G is minus the slope of F, hence the plus sign in the step. The caller has |t| > pi/2, so
    // |k| > 1 and G cannot be zero.
    const double G = std::cos(x - a) - k;
    x = x + F / G + 0.5 * std::sin(x - a) * F * F / (G * G * G);
  }
  return x;
}

}  // namespace

std::array<double, 4> SineLineRoots(double latitude, double declination, double right_ascension,
                                    double ramc) {
  std::array<double, 4> roots;
  roots.fill(kNoRoot);
  const double phi = latitude;
  double delta = declination;
  const double H = ramc - right_ascension;
  const bool above = CosDeg(H) * CosDeg(phi) * CosDeg(delta) + SinDeg(phi) * SinDeg(delta) > 0;
  const auto tangent = [&] { return SinDeg(phi) * SinDeg(delta) / (CosDeg(phi) * CosDeg(delta)); };
  double t = tangent();
  std::size_t next = 0;
  // Within this range f can have turning points; beyond it the linear term dominates and there is
  // a single root.
  if (t >= -kPi / 2 && t <= kPi / 2) {
    const double c = above ? t / 90 : -t / 90;
    // Both forms of p + c * x give t at x = 90, so the two half circles join without a jump.
    const double p = above ? 0 : 2 * t;
    const double low = above ? -90 : 90, high = above ? 90 : 270;
    const auto f = [&](double x) { return SinDeg(x + H) + p + c * x; };
    const double w = ArcCosRad(std::clamp(-c * 180 / kPi, -1.0, 1.0)) * kRadiansToDegrees;
    // r1 and r2 are the last turning points of f not above high. With latitude and declination 0
    // and H = 30, w is 90, r1 = 60 and r2 = -120, which is out of range; the piece -90..60 then
    // holds the root x = -30, stored as 240.
    double r1 = 360 * std::floor((H + high) / 360 - w / 360) - H + w;
    double r2 = 360 * std::floor((H + high) / 360 + w / 360) - H - w;
    const bool has1 = r1 > low && r1 <= high;
    const bool has2 = r2 > low && r2 <= high;
    std::vector<std::pair<double, double>> pieces;
    if (has1 && has2) {
      if (r1 > r2) std::swap(r1, r2);
      pieces = {{r1, low}, {r2, r1}, {high, r2}};
    } else if (has1 || has2) {
      const double r = has1 ? r1 : r2;
      pieces = {{r, low}, {high, r}};
    } else {
      pieces = {{high, low}};
    }
    // Pieces run upward in x and f is monotonic on each, so roots[0] has the lowest x and at most
    // three slots fill.
    for (const auto& [a, b] : pieces) {
      double x = 0;
      if (next < roots.size() && FalsePosition(f, a, b, x)) roots[next++] = Reduce360(x - 90);
    }
    return roots;
  }
  double a = Reduce360(right_ascension - ramc + 270);
  bool given_start = false;
  double x0 = 0;
  if (t > kPi / 2) {
    // Taking 180 from a and negating delta flips the sign of the whole equation, so its root is
    // unchanged.
    if (a > 180) {
      a -= 180;
      delta = -delta;
    } else {
      given_start = true;
    }
  } else if (a > 180) {
    a -= 180;
    delta = -delta;
    given_start = true;
  }
  if (given_start) x0 = a <= 90 ? kPi : 0;
  t = tangent();
  const double ar = a * kDegreesToRadians;
  const double k = 2 * t / kPi;
  // Solves the equation with sin(x - a) replaced by x - a. It is used when the folded t is
  // negative, so 1 - k exceeds 2.
  if (!given_start) x0 = (ar - t) / (1 - k);
  const double x = SolveSineLine(t, ar, x0) * kRadiansToDegrees;
  if (std::isfinite(x)) roots[0] = x + (above ? 180 : 0);
  return roots;
}

double ContinuousSiderealAngle(double longitude, double moment) {
  const double T = moment;
  // Left unreduced so that it grows steadily; DirectedMoment uses only differences, in which
  // constant terms cancel.
  return 15 * (2400.051262 * T + 6.6460659 + 0.00002581 * T * T) + longitude +
         360 * T / DayInCenturies;
}

double BodyPlaceAngle(double longitude, double latitude, double moment, double body_longitude,
                      double body_latitude) {
  const double ramc = 15 * LocalSiderealTime(moment, longitude);
  double ra = 0, dec = 0;
  EclipticToEquatorial(moment, body_latitude, body_longitude, ra, dec);
  const double first = SineLineRoots(latitude, dec, ra, ramc)[0];
  // No root is no angle (not 1e9 reduced to an angle).
  if (first == kNoRoot) return kMissing;
  return Reduce360(first);
}

double SunPlaceAngle(double longitude, double latitude, double moment) {
  return BodyPlaceAngle(longitude, latitude, moment, SunLongitude(moment), 0);
}

double MeridianArcAngle(double natal_sun, double natal_midheaven, double moment, double longitude) {
  const double mc = MidheavenOfPlace(false, longitude, moment);
  // At the natal moment the terms cancel, so the arc starts from zero.
  return Reduce360(RightAscensionAtTime(natal_sun, moment) + RightAscensionAtTime(mc, moment) -
                   RightAscensionAtTime(SunLongitude(moment), moment) -
                   RightAscensionAtTime(natal_midheaven, moment));
}

double DirectedMoment(int method, double longitude, double latitude, double target, double natal) {
  if (method == 0) return natal + (target - natal) / kDirectionYearDays;
  if (method < 1 || method > 3) return kMissing;
  const double natal_sun = SunLongitude(natal);
  double N = 0;
  if (method == 1) N = MidheavenOfPlace(false, longitude, natal);
  if (method == 2) N = SunPlaceAngle(longitude, latitude, natal);
  if (method == 3) N = ContinuousSiderealAngle(longitude, natal);
  if (IsMissing(N)) return kMissing;
  const double S = Reduce360(SunLongitude(target) - natal_sun);

  // A and S are known only modulo 360, so this estimate decides which daily turn the search
  // settles on.
  double t = natal + (target - natal) / (method == 3 ? 366.2422 : kDirectionYearDays);
  double factor = 0.002777 * DayInCenturies;  // per degree
  double previous_d = 0, previous_correction = 0;
  for (int round = 0; round < kMostRounds; ++round) {
    double A = 0;
    if (method == 1) {
      A = MeridianArcAngle(natal_sun, N, t, longitude);
    } else if (method == 2) {
      const double angle = SunPlaceAngle(longitude, latitude, t);
      if (IsMissing(angle)) return kMissing;
      A = Reduce360(N - angle);
    } else {
      A = Reduce360(ContinuousSiderealAngle(longitude, t) - N);
    }
    const double d = ArcDifference(A, S);
    if (std::abs(d) <= 0.0002) break;
    if (round > 0) {
      // Two equal differences give no secant: the search has stalled.
      if (previous_d == d) break;
      // Days per degree as last observed: if d = 0.36 moved t by 0.001 day and left d = 0.06, the
      // factor becomes 0.001 / 0.30 and the next step is 0.0002 day.
      factor = previous_correction / (previous_d - d);
    }
    const double correction = d * factor;
    t += correction;
    previous_d = d;
    previous_correction = correction;
  }
  return t;
}

double DoubleDirectedMoment(int method, double longitude, double latitude, double target,
                            double natal) {
  const double first = DirectedMoment(method, longitude, latitude, target, natal);
  // Without this check the 1e10 marker would be taken as a target moment.
  if (IsMissing(first)) return kMissing;
  return DirectedMoment(method, longitude, latitude, first, natal);
}

}  // namespace pendrel
