#pragma once
// Angles in degrees: modular arithmetic, arcs, aspect points, interpolation,
// and the mapping of values onto pixels, grid cells and colour gradients.
// Normalised angles lie in [0, 360). Computations that divide by zero or
// overflow give the fall-back value each routine names, never an exception.
#include <cstdint>
#include <numbers>

#include "foundation/math/rect.h"

namespace pendrel {

// Degrees to radians and back: the doubles nearest pi/180 and 180/pi.
inline constexpr double kDegreesToRadians = std::numbers::pi / 180;
inline constexpr double kRadiansToDegrees = 180 / std::numbers::pi;

// Floor that goes one lower also for negative whole numbers (-2 gives -3),
// with PositiveFrac the matching fraction (-2 gives 1):
// FloorInt(x) + PositiveFrac(x) = x. FloorInt is taken to 32 bits (a value
// beyond them wraps, as a 64-bit floor cut to its low half would).
std::int32_t FloorInt(double x);
double PositiveFrac(double x);
// x modulo m in [0, m), except that an exact negative multiple of m gives m
// (FloatMod(360, -360) = 360). A non-finite x gives NaN; any finite x, however
// large, gives its exact remainder.
double FloatMod(std::int16_t m, double x);
double FloatModPeriod(double x, double period);
// Unsigned arc 0..180.
double ArcDistance(double d);
bool IsAheadWithinHalfCircle(double a, double b);
// Signed shortest arc from a to b, in (-180, 180].
double ArcDifference(double a, double b);
// x lies on the shorter arc between a and b (either order), ends included.
bool IsBetweenArc(double a, double x, double b);
// b lies between a and c on the number line.
bool IsBetweenLinear(double a, double b, double c);
bool RangesOverlap(double p1, double p2, double p3, double p4);
// Steps i through 1..n cyclically: step -1 goes down, +1 up, others stay.
int CycleIndex(int i, int n, int step);
// Angle of the point (x, y) in radians, [0, 2 pi); x = 0 gives pi/2 for
// y >= 0 and 3 pi/2 below.
double ArcTanFull(double y, double x);
// Arc sine in radians through the arc tangent, exact at -1 and 1.
double ArcSinSafe(double x);
double SinDeg(double x);
double CosDeg(double x);

// The point at aspect k (an aspect-table entry) from base that lies nearer
// to target; the antiscia mirror base at the solstice or equinox axis.
double AspectPoint(int k, double target, double base);
double AspectPointByAngle(double target, double base, double angle);
// Signed orb of a to the aspect k of b: positive while a lies before the aspect
// point. For the parallels (22, 23) the declination difference or sum.
double ArcValueByKind(int k, double a, double b);
double OrbByAngle(double target, double base, double angle);
// First aspect in use, the antiscia and parallels skipped, whose angle is
// within orb of angle; 255 when none.
int FindAspectByAngle(double orb, double angle);

// y0 when x1 = x0 or the computation fails.
double LinearInterpolate(double y0, double y1, double x0, double x1, double x);
// y0 (y1 / y0)^t; y0 and y1 must be non-zero and of one sign (y1 = 0 gives y0).
double GeometricInterpolate(double y0, double y1, double x0, double x1, double x);
// Value at x of the parabola through three points; 1e10 when a y is missing
// or no parabola exists.
double ParabolaThrough3(double y0, double y1, double y2, double x0, double x1, double x2, double x);
// Abscissa of the vertex of the parabola through three equally spaced
// points (x2 is not read).
double ParabolaExtremum(double x0, double y0, double x1, double y1, double x2, double y2);
double InterpolateAngleLinear(double a0, double a1, double t0, double t1, double t);
// a0..a1 interpolated against a second angle b moving from b0 to b1.
double InterpolateAngle2(double a0, double a1, double b0, double b1, double b);
// Angle on the parabola through three angle samples; a1 when none exists.
double InterpolateAngleParabola(double a0, double a1, double a2, double t0, double t1, double t2,
                                double t);
// Time at which an angle moving from a0 (at t0) to a1 (at t1) reaches
// target; t0 when the computation fails.
double InterpolateTimeOfAngle(double t0, double t1, double a0, double a1, double target);
// A1 u + B1 v = C1, A2 u + B2 v = C2 by Cramer's rule; false (u, v untouched)
// when the determinant is zero.
bool Solve2x2(double& u, double& v, double A1, double B1, double C1, double A2, double B2,
              double C2);

// p0 + round((v - vmin) (p1 - p0) / (vmax - vmin)); p0 when vmax = vmin or the
// computation fails.
std::int32_t ValueToPixel(std::int32_t p0, std::int32_t p1, double vmin, double vmax, double v);
// Trunc((x - low) / (high - low) n), limited to 0..n-1 with clamp; 0 on failure.
std::int32_t BucketIndex(std::int32_t n, bool clamp, double low, double high, double x);
// Maps the value rectangle values, given in the co-ordinates of range, into
// target; the result is ordered (left <= right, top <= bottom).
void MapRect(const TRect& range, const TRect& values, const TRect& target, TRect& r);
bool SameRect(const TRect& a, const TRect& b);
void NormalizeRect(TRect& r);
// Cell (row, col), numbered from 1, of a grid laid over r; the gaps are
// fractions of a cell.
void GridCellRect(const TRect& r, int cols, int rows, TRect& cell, int row, int col, double row_gap,
                  double col_gap);
// Colour (0x00BBGGRR) between c1 at vmin and c2 at vmax, not clamped
// outside; white when vmin = vmax or the computation fails.
std::uint32_t ColorByValue(std::uint32_t c1, std::uint32_t c2, double vmin, double vmax, double v);

}  // namespace pendrel
