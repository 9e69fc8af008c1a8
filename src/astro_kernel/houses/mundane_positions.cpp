#include "astro_kernel/houses/mundane_positions.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

constexpr double kPi = 3.141592653589793;

// Halley's iteration on F(x) = k x - q - sin x (radians), ten steps from the
// start; 1e10 when a step divides by zero.
double HalleyRoot(double x, double k, double q) {
  for (int i = 0; i < 10; ++i) {
    const double s = std::sin(x), c = std::cos(x);
    const double f = k * x - q - s;
    const double g = c - k;
    if (g == 0) return kMissing;
    x = x + f / g + s * f * f / (2 * g * g * g);
  }
  return std::isfinite(x) ? x / kDegreesToRadians : kMissing;
}

// Root of f in [u, v] by false position, |f| < 1e-10; the bracket shrinks
// every step, and after a bounded number of steps the last estimate stands.
// fu and fv are f(u) and f(v), which the caller has.
template <typename F>
double FalsePosition(const F& f, double u, double v, double fu, double fv) {
  double x = u;
  for (int i = 0; i < 500; ++i) {
    x = (v * fu - u * fv) / (fu - fv);
    const double fx = f(x);
    if (std::fabs(fx) < 1e-10) break;
    if (fu * fx < 0) {
      v = x;
      fv = fx;
    } else {
      u = x;
      fu = fx;
    }
  }
  return x;
}

// The place's latitude with the sine, cosine and tangent that every
// object's solution takes.
struct MundanePlace {
  double sin_p, cos_p, tan_p;
};

MundanePlace PlaceAt(double p) {
  MundanePlace place{0.0, 1.0, std::tan(p * kDegreesToRadians)};
  SinCosDeg(p, place.sin_p, place.cos_p);
  return place;
}

// The solutions in order, no more than `wanted` (1..4) of them.
MundaneSolutions Solve(const MundanePlace& place, double d, double a, double ramc, int wanted) {
  MundaneSolutions out;
  const double h = ramc - a;
  double sd, cd;
  SinCosDeg(d, sd, cd);
  const bool below = CosDeg(h) * place.cos_p * cd + sd * place.sin_p <= 0;
  const double q = place.tan_p * std::tan(d * kDegreesToRadians);

  if (q > kPi / 2 || q < -kPi / 2) {
    double x0 = FloatMod(360, a - ramc + 270);
    bool linear;
    if (q > kPi / 2) {
      linear = x0 > 180;
    } else {
      linear = x0 <= 180;
    }
    const bool negate = x0 > 180;
    if (negate) {
      x0 -= 180;
      d = -d;
    }
    const double q2 = place.tan_p * std::tan(d * kDegreesToRadians);
    const double k = 2 * q2 / kPi;
    const double start = linear ? (kPi * x0 / 180 - q2) / (1 - k) : (x0 <= 90 ? kPi : 0.0);
    const double x = HalleyRoot(start, k, q2);
    if (!IsMissing(x)) out.m[0] = below ? x + 180 : x;
    return out;
  }

  double k1, k2, lo, hi;
  if (below) {
    k1 = -q / 90;
    k2 = 2 * q;
    lo = 90;
    hi = 270;
  } else {
    k1 = q / 90;
    k2 = 0;
    lo = -90;
    hi = 90;
  }
  auto f = [&](double x) { return SinDeg(x + h) + k2 + k1 * x; };
  // The extrema of f, where cos(x + h) = -k1 180 / pi; |q| <= pi/2 keeps the
  // argument within [-1, 1] but for rounding.
  const double dd = std::acos(std::clamp(-k1 * 180 / kPi, -1.0, 1.0)) / kDegreesToRadians;
  double c1 = dd - h + 360 * std::floor((h + hi) / 360 - dd / 360);
  double c2 = -dd - h + 360 * std::floor((h + hi) / 360 + dd / 360);
  auto inside = [&](double c) { return lo < c && c <= hi; };
  double cuts[2];
  int n = 0;
  if (inside(c1)) cuts[n++] = c1;
  if (inside(c2)) cuts[n++] = c2;
  if (n == 2 && cuts[0] > cuts[1]) std::swap(cuts[0], cuts[1]);

  double bounds[4];
  int nb = 0;
  bounds[nb++] = lo;
  for (int i = 0; i < n; ++i) bounds[nb++] = cuts[i];
  bounds[nb++] = hi;
  int slot = 0;
  double f_next = f(bounds[0]);  // each bound ends one interval and starts the next
  for (int i = 0; i + 1 < nb && slot < wanted; ++i) {
    const double u = bounds[i], v = bounds[i + 1];
    const double fu = f_next, fv = f(v);
    f_next = fv;
    // A root exactly at an end (an object exactly on the horizon) is a root
    // too, though the product there shows no sign change.
    if (fu == 0) {
      out.m[slot++] = Reduce360(u - 90);
    } else if (fv == 0) {
      out.m[slot++] = Reduce360(v - 90);
    } else if (fu * fv < 0) {
      out.m[slot++] = Reduce360(FalsePosition(f, u, v, fu, fv) - 90);
    }
  }
  return out;
}

}  // namespace

MundaneSolutions MundanePosition1(double p, double d, double a, double ramc) {
  return Solve(PlaceAt(p), d, a, ramc, 4);
}

void MundanePositions(const TBirthData& birth,
                      std::span<const double, kChartBodyCount> right_ascension,
                      std::span<const double, kChartObjectCount> declination,
                      std::span<double, kChartBodyCount> positions) {
  MundanePositions(ChartUTCenturies(birth), ChartLatitude(birth), ChartLongitude(birth),
                   right_ascension, declination.first<kChartBodyCount>(), positions);
}

void MundanePositions(double T, double latitude, double longitude,
                      std::span<const double, kChartBodyCount> right_ascension,
                      std::span<const double, kChartBodyCount> declination,
                      std::span<double, kChartBodyCount> positions) {
  std::fill(positions.begin(), positions.end(), kMissing);
  const double ramc = LocalSiderealTime(T, longitude) * 15;
  const MundanePlace place = PlaceAt(latitude);
  for (int i = 0; i < kChartBodyCount; ++i) {
    if (IsMissing(right_ascension[i]) || IsMissing(declination[i])) continue;
    // Only the first solution is kept, so the search stops at it.
    const double m = Solve(place, declination[i], right_ascension[i], ramc, 1).m[0];
    if (!IsMissing(m)) positions[i] = Reduce360(m);
  }
}

}  // namespace pendrel
