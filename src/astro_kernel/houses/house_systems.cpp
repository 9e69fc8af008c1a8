#include "astro_kernel/houses/house_systems.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

namespace {

constexpr double kPi = 3.141592653589793;
double Tan(double deg) {
  return std::tan(deg * kDegreesToRadians);
}

// Arc sine in degrees with the argument held to [-1, 1]: rounding may carry a
// value just past the bound.
double ArcSinDeg(double x) {
  return std::asin(std::clamp(x, -1.0, 1.0)) * kRadiansToDegrees;
}

// Growth of the RAMC over (1 - 1/365.24219879) days, the length of one
// sidereal day in solar days, at the sidereal rate of the kernel's sidereal
// time (2400.051262 hours per century on top of 24 hours per day).
constexpr double kSiderealDayDays = 1.0 - 1.0 / 365.24219879;
constexpr double kRamcPerDay = 15.0 * (24.0 + 2400.051262 / 36525.0);

// False when a semi-arc has no solution (the caller then falls back).
bool Placidus(const HouseFrame& f, HouseCuspArray& cusps) {
  const double a = Tan(f.latitude) * Tan(f.obliquity);
  static constexpr double kFactors[6] = {-1.0, -2.0 / 3.0, -1.0 / 3.0, 0.0, 1.0 / 3.0, 2.0 / 3.0};
  HouseCuspArray found;
  for (int j = 0; j < 6; ++j) {
    const double k = kFactors[j];
    const double x = PlacidusSearch(a, k, f.ramc, 0.0);
    if (IsMissing(x)) return false;
    const double ra = f.ramc + k * x;
    const double cusp = ArcTan2Deg(SinDeg(ra), CosDeg(ra) * CosDeg(f.obliquity));
    found[6 + j] = Reduce360(cusp);
    found[j] = Reduce360(cusp + 180.0);
  }
  cusps = found;
  return true;
}

void Koch(const HouseFrame& f, HouseCuspArray& cusps) {
  const double tp = Tan(f.latitude);
  const double se = SinDeg(f.obliquity);
  const double ce = CosDeg(f.obliquity);
  // Ascensional difference of the Midheaven's degree.
  const double d = ArcSinDeg(tp * Tan(f.obliquity) * SinDeg(f.ramc));
  for (int i = 1; i <= 12; ++i) {
    const double a = std::fmod(30.0 * i + 60.0, 360.0);
    double factor, s;
    if (a >= 180.0) {
      factor = a / 90.0 - 3.0;
      s = -1.0;
    } else {
      factor = a / 90.0 - 1.0;
      s = 1.0;
    }
    const double a2 = f.ramc + a + factor * d;
    cusps[i - 1] = Reduce360(ArcTan2Deg(SinDeg(a2), ce * CosDeg(a2) - s * tp * se));
  }
}

void Porphyry(const HouseFrame& f, HouseCuspArray& cusps) {
  const double asc = Reduce360(RegiomontanusCusp(f.ramc, f.obliquity, f.latitude, HouseOffset(1)));
  const double ic = Reduce360(RegiomontanusCusp(f.ramc, f.obliquity, f.latitude, HouseOffset(4)));
  const double dsc = Reduce360(RegiomontanusCusp(f.ramc, f.obliquity, f.latitude, HouseOffset(7)));
  const double mc = Reduce360(RegiomontanusCusp(f.ramc, f.obliquity, f.latitude, HouseOffset(10)));
  cusps[0] = asc;
  cusps[3] = ic;
  cusps[6] = dsc;
  cusps[9] = mc;
  cusps[1] = InterpolateAngleLinear(asc, ic, 0, 90, 30);
  cusps[2] = InterpolateAngleLinear(asc, ic, 0, 90, 60);
  cusps[4] = InterpolateAngleLinear(ic, dsc, 0, 90, 30);
  cusps[5] = InterpolateAngleLinear(ic, dsc, 0, 90, 60);
  for (int i : {1, 2, 4, 5}) cusps[i + 6] = Reduce360(cusps[i] + 180.0);
}

}  // namespace

bool HouseSystemNeedsHighLatitudeChoice(int system, double latitude) {
  if (latitude <= kHighLatitudeLimit) return false;
  return system < kHouseEqualAscendant || system > kHouseWholeSign;
}

bool BeyondPolarCircle(double latitude, double obliquity) {
  return std::fabs(Tan(latitude) * Tan(obliquity)) >= 1.0;
}

double RegiomontanusCusp(double ramc, double obliquity, double latitude, double h) {
  const double a = ramc + h;
  return ArcTan2Deg(SinDeg(a),
                    CosDeg(obliquity) * CosDeg(a) - SinDeg(obliquity) * Tan(latitude) * SinDeg(h));
}

double EastPointLongitude(double ramc, double obliquity) {
  return ArcTan2Deg(CosDeg(ramc), -SinDeg(ramc) * CosDeg(obliquity));
}

double VertexLongitude(double ramc, double obliquity, double latitude) {
  double x = SinDeg(ramc) * CosDeg(obliquity);
  if (std::fabs(latitude) >= 0.1) x -= SinDeg(obliquity) * CosDeg(latitude) / SinDeg(latitude);
  return ArcTanFull(-CosDeg(ramc), x) * kRadiansToDegrees;
}

double TopocentricHouseCusp(int i, double ramc, double e, double p) {
  const double n = i - 1;
  const double t = std::tan(p) * (1.0 - n / 3.0);
  const double s = std::sqrt(t * t + 1.0);
  const double step = n * 30.0 * kPi / 180.0;
  const double u1 = std::sin(step) / s, u2 = -std::cos(step) / s, u3 = t / s;
  const double p1 = -std::cos(ramc) * std::sin(e), p2 = std::sin(ramc) * std::sin(e),
               p3 = std::cos(e);
  double w1 = p2 * u3 - p3 * u2;
  double w2 = p3 * u1 - p1 * u3;
  double w3 = p1 * u2 - p2 * u1;
  const bool flip = i == 1 ? w1 < 0 : w2 * -std::cos(p) + w3 * std::sin(p) > 0;
  if (flip) {
    w1 = -w1;
    w2 = -w2;
    w3 = -w3;
  }
  const double y =
      std::cos(ramc) * std::cos(e) * w1 - std::sin(ramc) * std::cos(e) * w2 + std::sin(e) * w3;
  const double x = -std::sin(ramc) * w1 - std::cos(ramc) * w2;
  return ArcTanFull(y, x);
}

namespace {

// CosDeg of the whole degrees 0..375: the first steps of the Placidus search
// (15 and 5 degrees from 0) land on them for every cusp of every chart.
constexpr int kWholeDegrees = 376;
const std::array<double, kWholeDegrees>& WholeDegreeCosines() {
  static const std::array<double, kWholeDegrees> table = [] {
    std::array<double, kWholeDegrees> t{};
    for (int i = 0; i < kWholeDegrees; ++i) t[static_cast<std::size_t>(i)] = CosDeg(i);
    return t;
  }();
  return table;
}

}  // namespace

double PlacidusSearch(double a, double k, double ramc, double start) {
  const std::array<double, kWholeDegrees>& whole = WholeDegreeCosines();
  auto cosine = [&](double x) {
    if (x >= 0 && x < kWholeDegrees) {
      const int degrees = static_cast<int>(x);
      if (degrees == x) return whole[static_cast<std::size_t>(degrees)];
    }
    return CosDeg(x);
  };
  // With k = 0 the sine's argument is the RAMC at every x (0 * x adds at
  // most a zero of the other sign, which the finite cosine takes in).
  const double sine_at_ramc = SinDeg(ramc);
  auto f = [&](double x) { return cosine(x) + a * (k == 0 ? sine_at_ramc : SinDeg(k * x + ramc)); };
  double x = start;
  double step = 15.0;
  double f0 = f(x);
  double product = 1.0;
  // A value that is not a number (a latitude, RAMC or obliquity that is not
  // one) never changes sign and would stall the step division.
  if (!std::isfinite(f0)) return kMissing;
  // Forward steps cover one turn; each sign change divides the step by three
  // and steps back, so the search ends within about 24 + 11 x 3 evaluations.
  const double end = start + 360.0;
  while (!(product < 0 && step <= 0.0001)) {
    if (x > end) return kMissing;
    const double x0 = x;
    const double x1 = x + step;
    const double f1 = f(x1);
    if (!std::isfinite(f1)) return kMissing;
    product = f0 * f1;
    x = x1;
    if (product >= 0) {
      f0 = f1;
    } else {
      x -= step;
      step /= 3.0;
      // Stepping back mostly lands on the point before, whose value f0 is.
      if (x != x0) f0 = f(x);
    }
  }
  return x;
}

bool CuspsOfSystem(int system, const HouseFrame& f, HouseCuspArray& cusps) {
  if (system < 0 || system >= kHouseSystemCount) return false;
  const double e = f.obliquity;
  if ((system == kHousePlacidus || system == kHouseKoch) && BeyondPolarCircle(f.latitude, e))
    system = kHousePorphyry;
  switch (system) {
    case kHouseTopocentric:
      for (int i = 1; i <= 6; ++i) {
        const double cusp =
            TopocentricHouseCusp(i, f.ramc * kDegreesToRadians, e * kDegreesToRadians,
                                 f.latitude * kDegreesToRadians) *
            kRadiansToDegrees;
        cusps[i - 1] = Reduce360(cusp);
        cusps[i + 5] = Reduce360(cusp + 180.0);
      }
      break;
    case kHousePlacidus:
      if (!Placidus(f, cusps)) Porphyry(f, cusps);
      break;
    case kHouseRegiomontanus:
      for (int i = 1; i <= 12; ++i)
        cusps[i - 1] = Reduce360(RegiomontanusCusp(f.ramc, e, f.latitude, HouseOffset(i)));
      break;
    case kHouseCampanus:
      for (int i = 1; i <= 12; ++i) {
        const double h = HouseOffset(i);
        const double h2 = ArcTan2Deg(CosDeg(f.latitude) * SinDeg(h), CosDeg(h));
        cusps[i - 1] = Reduce360(RegiomontanusCusp(f.ramc, e, f.latitude, h2));
      }
      break;
    case kHouseKoch:
      Koch(f, cusps);
      break;
    case kHouseEqualAscendant:
    case kHouseWholeSign: {
      const double asc = Reduce360(RegiomontanusCusp(f.ramc, e, f.latitude, HouseOffset(1)));
      const double first = system == kHouseWholeSign ? 30.0 * std::trunc(asc / 30.0) : asc;
      for (int i = 1; i <= 12; ++i) cusps[i - 1] = Reduce360(first + 30.0 * (i - 1));
      break;
    }
    case kHouseEqualMidheaven: {
      const double mc = ArcTan2Deg(SinDeg(f.ramc), CosDeg(f.ramc) * CosDeg(e));
      for (int i = 1; i <= 12; ++i) cusps[i - 1] = Reduce360(mc + 30.0 * (i - 10));
      break;
    }
    case kHouseSolar:
      // A missing Sun gives missing cusps, not its reduction's remainder.
      for (int i = 1; i <= 12; ++i)
        cusps[i - 1] =
            IsMissing(f.sun_longitude) ? kMissing : Reduce360(f.sun_longitude + 30.0 * (i - 1));
      break;
    case kHouseEqualEastPoint: {
      const double ep = EastPointLongitude(f.ramc, e);
      for (int i = 1; i <= 12; ++i) cusps[i - 1] = Reduce360(ep + 30.0 * (i - 1));
      break;
    }
    case kHouseDayEastPoint:
      // Cusp i is the East Point (i - 1)/12 of a sidereal day later.
      for (int i = 1; i <= 12; ++i)
        cusps[i - 1] = Reduce360(
            EastPointLongitude(f.ramc + kRamcPerDay * kSiderealDayDays * (i - 1) / 12.0, e));
      break;
    case kHouseMorinus:
      for (int i = 1; i <= 12; ++i) {
        const double a = f.ramc + HouseOffset(i);
        cusps[i - 1] = Reduce360(ArcTan2Deg(SinDeg(a) * CosDeg(e), CosDeg(a)));
      }
      break;
    case kHousePorphyry:
      Porphyry(f, cusps);
      break;
  }
  return true;
}

}  // namespace pendrel
