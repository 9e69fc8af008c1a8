/*
 * Turns the distance of a point from a centre into a weight, by one of the curves numbered 0 to 5,
 * and gives slopes of that weight by the orb and by the centre. All three functions measure with
 * Distance and return 0 for a kind outside those numbers. The slopes mirror the weight's formulas,
 * so a curve changed in one place has to be changed in all three.
 */
#include "astro_events/orbs/orb_kernels.h"

#include <cmath>
#include <numbers>

#include "astro_kernel/chart/orb_settings.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

long double Distance(double centre, double x) {
  // With a missing centre, x is itself taken as the distance.
  return centre == kMissing ? static_cast<long double>(x)
                            : static_cast<long double>(x) - static_cast<long double>(centre);
}

// A finite slope, else 0: the slopes turn every arithmetic fault into 0.
double FiniteOrZero(long double v) {
  return std::isfinite(v) ? static_cast<double>(v) : 0.0;
}

}  // namespace

double OrbSign(double v) {
  return v < 0 ? -1.0 : 1.0;
}

double HatSlopeTerm(double s, double u) {
  // The derivative of exp(-u) * (1 - u) by u is exp(-u) * (u - 2); s is the derivative of u by the
  // variable in question.
  return std::exp(-u) * (u - 2) * s;
}

double OrbWeight(int kind, double orb, double centre, double a, double x) {
  const long double d = std::fabs(Distance(centre, x));
  if (kind < 0 || kind > 5) return 0;
  // A zero orb admits only exactness.
  if (!(orb > 0)) return d == 0 ? 1.0 : 0.0;
  // Kind 4 runs on past the orb, where it turns negative: a = 1 and d twice the orb give exp(-4) *
  // (1 - 4), about -0.055.
  if (d > orb && kind != 4) return 0;
  const long double r = d / orb;
  switch (kind) {
    case 0:
      return static_cast<double>(1 - r);
    case 1:
      return static_cast<double>((std::cos(kPi * r) + 1) / 2);
    case 2: {
      const long double g = std::exp(-(a * r) * (a * r));
      if (!Orbs().OrbFigureForExpEqZero) return static_cast<double>(g);
      const long double e = std::exp(-static_cast<long double>(a) * a);
      // a = 0 leaves no fall-off to renormalise.
      if (e == 1) return 1;
      // Shifts and stretches the curve so that it is still 1 at the centre but reaches exactly 0
      // at the orb.
      return static_cast<double>((g - e) / (1 - e));
    }
    case 3: {
      const long double c = std::cos(kPi * r);
      return static_cast<double>((OrbSign(static_cast<double>(c)) * std::sqrt(std::fabs(c)) + 1) /
                                 2);
    }
    case 4: {
      const long double t = a * r;
      return static_cast<double>(std::exp(-t * t) * (1 - t * t));
    }
    default:
      return 1;
  }
}

double OrbWeightSlope(int kind, double orb, double centre, double a, double x) {
  const long double d = std::fabs(Distance(centre, x));
  if (kind < 0 || kind > 5 || !(orb > 0) || d > orb) return 0;
  const long double o = orb;
  const long double w = kPi * d / o;
  switch (kind) {
    case 0:
      // The derivative of 1 - d / o by o: a wider orb raises the weight of a point at a fixed
      // distance.
      return FiniteOrZero(d / (o * o));
    case 1:
      return FiniteOrZero(std::sin(w) * (kPi / 2) * d / (o * o));
    case 2: {
      const long double ad = a * d;
      long double v = 2 * ad * ad * std::exp(-(ad / o) * (ad / o)) / (o * o * o);
      // With a = 0 this is 0 / 0, and FiniteOrZero turns the NaN into 0.
      if (Orbs().OrbFigureForExpEqZero) v /= 1 - std::exp(-static_cast<long double>(a) * a);
      return FiniteOrZero(v);
    }
    case 4: {
      const long double u = (a * d / o) * (a * d / o);
      return FiniteOrZero(HatSlopeTerm(static_cast<double>(-2 * u / o), static_cast<double>(u)));
    }
    default:  // 3 and 5
      // The slope of sign(c) sqrt|c| is 1 / (2 sqrt|c|) on both sides of
      // c = 0, so beyond half the orb it keeps the sign it has inside.
      return FiniteOrZero(0.25L * kPi * d * std::sin(w) /
                          (std::sqrt(std::fabs(std::cos(w))) * o * o));
  }
}

double OrbWeightCentreSlope(int kind, double orb, double centre, double a, double x) {
  // The sign is kept here, since moving the centre towards x raises the weight and moving it away
  // lowers it.
  const long double s = Distance(centre, x);
  if (kind < 0 || kind > 5 || !(orb > 0) || std::fabs(s) > orb) return 0;
  const long double o = orb;
  const long double w = kPi * s / o;
  switch (kind) {
    case 0:
      return FiniteOrZero(s > 0 ? 1 / o : -1 / o);
    case 1:
      return FiniteOrZero(std::sin(w) * (kPi / 2) / o);
    case 2: {
      const long double k = (a / o) * (a / o);
      long double v = 2 * k * s * std::exp(-(a * s / o) * (a * s / o));
      if (Orbs().OrbFigureForExpEqZero) v /= 1 - std::exp(-static_cast<long double>(a) * a);
      return FiniteOrZero(v);
    }
    case 4: {
      const long double k = (a / o) * (a / o);
      const long double u = (a * s / o) * (a * s / o);
      return FiniteOrZero(HatSlopeTerm(static_cast<double>(-2 * k * s), static_cast<double>(u)));
    }
    default:  // 3 and 5
      return FiniteOrZero(std::sin(w) * (kPi / 4) / (std::sqrt(std::fabs(std::cos(w))) * o));
  }
}

}  // namespace pendrel
