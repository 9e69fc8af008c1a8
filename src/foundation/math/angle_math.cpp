#include "foundation/math/angle_math.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/chart/aspect_table.h"
#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

constexpr double kPi = std::numbers::pi;

bool Finite(double x) {
  return std::isfinite(x);
}

}  // namespace

std::int32_t FloorInt(double x) {
  if (!Finite(x)) return 0;
  // The step below a whole number is taken before the cut to 32 bits, so
  // -2147483648 wraps like any other value instead of overflowing.
  const std::int64_t whole = static_cast<std::int64_t>(std::clamp(std::trunc(x), -9.2e18, 9.2e18));
  return static_cast<std::int32_t>(x >= 0 ? whole : whole - 1);
}

double PositiveFrac(double x) {
  const double frac = x - std::trunc(x);
  return x >= 0 ? frac : frac + 1;
}

namespace {

// fmod(whole, m) of a whole number: below 2^52 its quotient's whole part
// is exact in doubles (the quotient lies at least 1/|m| from the next whole
// number, far more than its rounding), and so is the remainder, without the
// cost of fmod. Only the sign of a zero remainder may differ, which no
// caller below can see (it is added to or taken from non-zero terms or
// zero).
double WholeRemainder(double whole, double m) {
  constexpr double kExact = 4503599627370496.0;  // 2^52
  if (std::fabs(whole) >= kExact) return std::fmod(whole, m);
  return whole - m * std::trunc(whole / m);
}

}  // namespace

double FloatMod(std::int16_t m, double x) {
  if (!Finite(x) || m == 0) return std::numeric_limits<double>::quiet_NaN();
  // A value already in [0, m), as nearly every angle is, is its own
  // remainder (the steps below give x back exactly, and a zero unsigned).
  if (m > 0 && x >= 0 && x < m) return x + 0.0;
  // The whole part's remainder is taken in doubles (it is exact), never
  // through a 32-bit floor, so a large x still gives a result in [0, m].
  const double whole = std::trunc(x);
  if (x >= 0) return WholeRemainder(whole, m) + PositiveFrac(x);
  // The floor of a negative x is one below its whole part even for whole
  // numbers; its truncating remainder carries the dividend's sign.
  const double below = WholeRemainder(whole, m) - 1;
  const double k = below == -std::fabs(static_cast<double>(m)) ? 0.0 : below;
  return k == 0 ? PositiveFrac(x) + k : PositiveFrac(x) + k + m;
}

double FloatModPeriod(double x, double period) {
  return FloatMod(360, x * 360 / period) * period / 360;
}

double ArcDistance(double d) {
  const double a = FloatMod(360, d);
  return a > 180 ? 360 - a : a;
}

bool IsAheadWithinHalfCircle(double a, double b) {
  return FloatMod(360, a - b) <= 180;
}

double ArcDifference(double a, double b) {
  const double d = ArcDistance(b - a);
  return FloatMod(360, b - a) <= 180 ? d : (d == 0 ? 0.0 : -d);
}

bool IsBetweenArc(double a, double x, double b) {
  const double span = ArcDifference(a, b);
  const double to_x = ArcDifference(a, x);
  return span >= 0 ? (to_x >= 0 && to_x <= span) : (to_x <= 0 && to_x >= span);
}

bool IsBetweenLinear(double a, double b, double c) {
  return (a - b) * (b - c) >= 0;
}

bool RangesOverlap(double p1, double p2, double p3, double p4) {
  return IsBetweenLinear(p1, p3, p2) || IsBetweenLinear(p1, p4, p2) ||
         IsBetweenLinear(p3, p1, p4) || IsBetweenLinear(p3, p2, p4);
}

int CycleIndex(int i, int n, int step) {
  if (step == -1) return i == 1 ? n : i - 1;
  if (step == 1) return i == n ? 1 : i + 1;
  return i;
}

double ArcTanFull(double y, double x) {
  if (x == 0) return y >= 0 ? kPi / 2 : 3 * kPi / 2;
  double a = std::atan(y / x);
  if (x < 0) {
    a += kPi;
  } else if (a < 0) {
    a += 2 * kPi;
  }
  return a >= 2 * kPi ? a - 2 * kPi : a;
}

double ArcSinSafe(double x) {
  if (x == 1) return kPi / 2;
  if (x == -1) return -kPi / 2;
  return std::atan(x / std::sqrt(1 - x * x));
}

double SinDeg(double x) {
  return std::sin(x * (kPi / 180));
}
double CosDeg(double x) {
  return std::cos(x * (kPi / 180));
}

namespace {

// The nearer to target of base + angle and base - angle; ties give the
// second.
double NearerAspectPoint(double target, double base, double angle) {
  const double p1 = FloatMod(360, base + angle);
  const double p2 = FloatMod(360, base - angle);
  return ArcDistance(p2 - target) > ArcDistance(p1 - target) ? p1 : p2;
}

double SignedOrb(double a, double point) {
  const double s = IsAheadWithinHalfCircle(point, a) ? 1 : -1;
  return s * ArcDistance(a - point);
}

}  // namespace

double AspectPoint(int k, double target, double base) {
  switch (k) {
    case 1:
      return base;
    case 5:
      return FloatMod(360, base + 180);
    case kAspectAntiscion:
      return FloatMod(360, 180 - base);
    case kAspectContraAntiscion:
      return FloatMod(360, -base);
    default:
      if (k < 1 || k > kAspectTableSize) return kMissing;
      return NearerAspectPoint(target, base, AspectTable()[k].Angle);
  }
}

double AspectPointByAngle(double target, double base, double angle) {
  if (angle == 0) return base;
  if (angle == 180) return FloatMod(360, base + 180);
  return NearerAspectPoint(target, base, angle);
}

double ArcValueByKind(int k, double a, double b) {
  if (k == kAspectParallel) return a - b;
  if (k == kAspectContraParallel) return a + b;
  const double point = AspectPoint(k, a, b);
  if (IsMissing(point)) return kMissing;
  return SignedOrb(a, point);
}

double OrbByAngle(double target, double base, double angle) {
  return SignedOrb(target, AspectPointByAngle(target, base, angle));
}

int FindAspectByAngle(double orb, double angle) {
  const TAspectTable& table = AspectTable();
  const int in_use = AspectsInUse();
  for (int k = 1; k <= in_use; ++k) {
    if (k == kAspectAntiscion || k == kAspectContraAntiscion || k == kAspectParallel ||
        k == kAspectContraParallel)
      continue;
    if (std::fabs(table[k].Angle - angle) <= orb) return k;
  }
  return 255;
}

double LinearInterpolate(double y0, double y1, double x0, double x1, double x) {
  if (x1 == x0) return y0;
  const double y = (y1 - y0) * (x - x0) / (x1 - x0) + y0;
  return Finite(y) ? y : y0;
}

double GeometricInterpolate(double y0, double y1, double x0, double x1, double x) {
  if (y1 == 0) return y0;
  const double t = LinearInterpolate(0, 1, x0, x1, x);
  return y0 * std::pow(y1 / y0, t);
}

bool Solve2x2(double& u, double& v, double A1, double B1, double C1, double A2, double B2,
              double C2) {
  const double det = A1 * B2 - A2 * B1;
  if (det == 0 || !Finite(det)) return false;
  const double uu = (C1 * B2 - C2 * B1) / det;
  const double vv = (A1 * C2 - A2 * C1) / det;
  if (!Finite(uu) || !Finite(vv)) return false;
  u = uu;
  v = vv;
  return true;
}

double ParabolaThrough3(double y0, double y1, double y2, double x0, double x1, double x2,
                        double x) {
  if (IsMissing(y0) || IsMissing(y1) || IsMissing(y2)) return kMissing;
  const double d1 = x1 - x0;
  const double d2 = x2 - x0;
  double u = 0, v = 0;
  if (!Solve2x2(u, v, d1 * d1, d1, y1 - y0, d2 * d2, d2, y2 - y0)) return kMissing;
  const double y = u * (x - x0) * (x - x0) + y0 + v * (x - x0);
  return Finite(y) ? y : kMissing;
}

double ParabolaExtremum(double x0, double y0, double x1, double y1, double /*x2*/, double y2) {
  const double b = -1.5 * y0 + 2 * y1 - 0.5 * y2;
  const double a = 0.5 * y0 - y1 + 0.5 * y2;
  return x0 - (x1 - x0) * b / (2 * a);
}

double InterpolateAngleLinear(double a0, double a1, double t0, double t1, double t) {
  return FloatMod(360, ArcDifference(a0, a1) * (t - t0) / (t1 - t0) + a0);
}

double InterpolateAngle2(double a0, double a1, double b0, double b1, double b) {
  return FloatMod(360, ArcDifference(b0, b) * ArcDifference(a0, a1) / ArcDifference(b0, b1) + a0);
}

double InterpolateAngleParabola(double a0, double a1, double a2, double t0, double t1, double t2,
                                double t) {
  const double d1 = ArcDifference(a0, a1);
  const double d2 = ArcDifference(a0, a2);
  const double s1 = t1 - t0;
  const double s2 = t2 - t0;
  double u = 0, v = 0;
  if (!Solve2x2(u, v, s1, s1 * s1, d1, s2, s2 * s2, d2)) return a1;
  return FloatMod(360, a0 + u * (t - t0) + v * (t - t0) * (t - t0));
}

double InterpolateTimeOfAngle(double t0, double t1, double a0, double a1, double target) {
  const double span = ArcDifference(a0, a1);
  if (span == 0) return t0;
  const double t = t0 + (t1 - t0) * ArcDifference(a0, target) / span;
  return Finite(t) ? t : t0;
}

namespace {

// nearbyint without the library call, for the millions of points a diagram
// places: below 2^52 adding and taking away 2^52 rounds to a whole number in
// the current mode, as nearbyint does. Only the sign of a zero may differ,
// which the pixel below cannot show (it is added to a whole number).
double NearbyWhole(double x) {
  constexpr double kWhole = 4503599627370496.0;  // 2^52
  if (!(std::fabs(x) < kWhole)) return std::nearbyint(x);
  return x >= 0 ? (x + kWhole) - kWhole : (x - kWhole) + kWhole;
}

}  // namespace

std::int32_t ValueToPixel(std::int32_t p0, std::int32_t p1, double vmin, double vmax, double v) {
  if (vmax == vmin) return p0;
  const double offset = NearbyWhole((v - vmin) * (static_cast<double>(p1) - p0) / (vmax - vmin));
  const double pixel = p0 + offset;
  if (!Finite(pixel) || pixel < std::numeric_limits<std::int32_t>::min() ||
      pixel > std::numeric_limits<std::int32_t>::max())
    return p0;
  return static_cast<std::int32_t>(pixel);
}

std::int32_t BucketIndex(std::int32_t n, bool clamp, double low, double high, double x) {
  if (high == low) return 0;
  const double b = std::trunc((x - low) / (high - low) * n);
  if (!Finite(b) || std::fabs(b) > 2e9) return 0;
  std::int32_t index = static_cast<std::int32_t>(b);
  if (clamp) index = std::clamp(index, 0, std::max(n - 1, 0));
  return index;
}

void NormalizeRect(TRect& r) {
  if (r.Left > r.Right) std::swap(r.Left, r.Right);
  if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
}

void MapRect(const TRect& range, const TRect& values, const TRect& target, TRect& r) {
  r.Left = ValueToPixel(target.Left, target.Right, range.Left, range.Right, values.Left);
  r.Right = ValueToPixel(target.Left, target.Right, range.Left, range.Right, values.Right);
  r.Top = ValueToPixel(target.Top, target.Bottom, range.Top, range.Bottom, values.Top);
  r.Bottom = ValueToPixel(target.Top, target.Bottom, range.Top, range.Bottom, values.Bottom);
  NormalizeRect(r);
}

bool SameRect(const TRect& a, const TRect& b) {
  return a == b;
}

void GridCellRect(const TRect& r, int cols, int rows, TRect& cell, int row, int col, double row_gap,
                  double col_gap) {
  auto cut = [](double x) {
    return Finite(x) && std::fabs(x) < 2e9 ? static_cast<std::int32_t>(std::trunc(x)) : 0;
  };
  const std::int32_t cell_w = cut((r.Right - r.Left) / ((cols - 1) * col_gap + cols));
  const std::int32_t gap_w = cut(cell_w * col_gap);
  const std::int32_t cell_h = cut((r.Bottom - r.Top) / ((rows - 1) * row_gap + rows));
  const std::int32_t gap_h = cut(cell_h * row_gap);
  cell.Left = (cell_w + gap_w) * (col - 1) + r.Left;
  cell.Top = (cell_h + gap_h) * (row - 1) + r.Top;
  cell.Right = cell.Left + cell_w;
  cell.Bottom = cell.Top + cell_h;
}

std::uint32_t ColorByValue(std::uint32_t c1, std::uint32_t c2, double vmin, double vmax, double v) {
  constexpr std::uint32_t kWhite = 0xFFFFFF;
  if (vmin == vmax || !Finite(v) || !Finite(vmin) || !Finite(vmax)) return kWhite;
  std::uint32_t colour = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const std::int32_t a = static_cast<std::int32_t>((c1 >> shift) & 0xFF);
    const std::int32_t b = static_cast<std::int32_t>((c2 >> shift) & 0xFF);
    const std::int32_t component = ValueToPixel(a, b, vmin, vmax, v);
    colour |= (static_cast<std::uint32_t>(component) & 0xFF) << shift;
  }
  return colour;
}

}  // namespace pendrel
