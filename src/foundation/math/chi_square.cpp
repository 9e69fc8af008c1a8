/*
 * Scores how far counts and correlations stray from chance, without keeping any state between
 * calls. The chi-square pair squares and scales a difference, then reads a probability off
 * straight lines between table points. The t pair turns a coefficient into a t value and grades it
 * in per cent. Failure looks different on each side: 0 from the chi-square functions, 1e10 from
 * the t functions.
 */
#include "foundation/math/chi_square.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

// X must rise from entry to entry, because neighbouring entries are taken as the two ends of a
// segment.
struct TChiPoint {
  double X;
  double P;
};

// The tail of the chi-square distribution with one degree of freedom.
constexpr std::array<TChiPoint, 47> kChiTable{{
    {0, 1},         {0.1, 0.7518},   {0.2, 0.654},   {0.3, 0.583},   {0.4, 0.527},   {0.5, 0.4795},
    {0.7, 0.402},   {0.85, 0.356},   {1.0, 0.317},   {1.2, 0.273},   {1.4, 0.236},   {1.6, 0.206},
    {1.8, 0.18},    {2.0, 0.157},    {2.2, 0.138},   {2.4, 0.121},   {2.6, 0.107},   {2.8, 0.094},
    {3.0, 0.083},   {3.5, 0.061},    {4.0, 0.045},   {4.5, 0.0339},  {5.0, 0.025},   {5.5, 0.019},
    {6.0, 0.014},   {6.5, 0.01},     {7.0, 0.0081},  {7.5, 0.0062},  {8.0, 0.0047},  {8.5, 0.00355},
    {9.0, 0.0027},  {9.5, 0.002055}, {10, 0.00156},  {11, 0.0009},   {12, 0.000532}, {13, 0.00031},
    {14, 0.000183}, {15, 0.000108},  {16, 0.000063}, {17, 0.000037}, {18, 0.000022}, {19, 0.000013},
    {20, 0.000008}, {21, 0.000005},  {22, 0.000003}, {23, 0.000002}, {25, 0.000001},
}};

}  // namespace

double ChiSquareTerm(double observed, double expected) {
  if (expected == 0) return 0;
  const double d = observed - expected;
  const double r = d * d / expected;
  // A tiny expected value can overflow the division; 0 keeps an infinity or NaN out of a caller's
  // sum.
  return std::isfinite(r) ? r : 0;
}

double ChiSquareProbability(double x) {
  double result = 0;
  // A later segment overwrites an earlier one; at an inner point both give
  // the table's value.
  for (std::size_t i = 0; i + 1 < kChiTable.size(); ++i) {
    const TChiPoint& a = kChiTable[i];
    const TChiPoint& b = kChiTable[i + 1];
    // The product is zero or negative just when x lies on or between the two points: 3.25 gives
    // (-0.25)(0.25) and reads 0.072, halfway from 0.083 to 0.061. Outside the table, and for NaN,
    // no segment matches and the initial 0 stays.
    if ((a.X - x) * (b.X - x) <= 0) result = LinearInterpolate(a.P, b.P, a.X, b.X, x);
  }
  return result;
}

double CorrelationTValue(std::int32_t n, double r) {
  constexpr double kNoValue = 1e10;
  const long double rr = r;
  const long double d = 1.0L - rr * rr;
  // Written as !(d > 0) so that a NaN coefficient is refused along with |r| >= 1. For n = 10 and r
  // = 0.6 the result is 3 * 0.6 / 0.8 = 2.25.
  if (n < 1 || !(d > 0)) return kNoValue;
  const long double t = std::sqrt(static_cast<long double>(n) - 1.0L) * rr / std::sqrt(d);
  if (!std::isfinite(t)) return kNoValue;
  return static_cast<double>(t);
}

double TValueToConfidence(double t) {
  // The negated test also catches NaN. At 2.0 the first line, run on below 3.078, gives about
  // 88.3.
  if (!(t >= 2.0)) return 1e10;
  if (t < 6.314) return LinearInterpolate(90, 95, 3.078, 6.314, t);
  if (t < 12.706) return LinearInterpolate(95, 97.5, 6.314, 12.706, t);
  if (t < 31.821) return LinearInterpolate(97.5, 99, 12.706, 31.821, t);
  if (t < 63.657) return LinearInterpolate(99, 99.5, 31.821, 63.657, t);
  return 100;
}

}  // namespace pendrel
