/*
 * Computes periodic wave shapes from an angle and wavelets from a time, without keeping any state.
 * The form functions reduce the angle to one turn and pick a shape, with TriangleWave serving the
 * triangular ones. WaveletValue and WaveletSupport share one cut-off and must change together.
 */
#include "astro_kernel/cycles/wave_forms.h"

#include <cmath>

#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"

namespace pendrel {
double TriangleWave(double angle, double exponent) {
  double a = Reduce360(angle);
  double sign = 1;
  if (a > 180) {
    a -= 180;
    sign = -1;
  }
  // The lower half turn is folded onto the upper and keeps its sign apart, so even exponents stay
  // negative there: 200 becomes 20 and gives -0.222.
  const double t = (90 - std::fabs(a - 90)) / 90;
  if (exponent == 1) return sign * t;
  if (exponent > 0) return sign * std::pow(std::fabs(t), exponent);
  return sign;
}

double TriangleWaveCos(double angle, double exponent) {
  return TriangleWave(angle + 90, exponent);
}

double WaveFormSin(int form, double angle) {
  const double a = Reduce360(angle);
  switch (form) {
    case 0:
      return SinDeg(a);
    case 1:
      return SinDeg(a) >= 0 ? 1 : -1;
    case 2:
      return TriangleWave(a, 1);
    case 3:
      return LinearInterpolate(-1, 1, 0, 360, a);
    default:
      return 0;
  }
}

double WaveFormCos(int form, double angle) {
  const double a = Reduce360(angle);
  switch (form) {
    case 0:
      return CosDeg(a);
    case 1:
      return CosDeg(a) >= 0 ? 1 : -1;
    case 2:
      return TriangleWaveCos(a, 1);
    case 3:
      // The shifted angle can reach 450 and is reduced again, since the interpolation does not
      // wrap: 300 becomes 30 and gives -0.833.
      return LinearInterpolate(-1, 1, 0, 360, Reduce360(a + 90));
    default:
      return 0;
  }
}

double WaveletValue(int kind, double centre, double t, double period, double width,
                    double plateau) {
  const double d = t - centre;
  const double flat = plateau * period;
  double g = 1;
  if (std::fabs(d) > flat) {
    // u counts Gaussian widths from the edge of the flat top, not from the centre. With period 20
    // and plateau and width 0.5, d = 20 gives u = 1 and g = 0.368.
    const double u = (std::fabs(d) - flat) / (period * width);
    g = u < 2.5 ? std::exp(-u * u) : 0;
  }
  if (kind == 0) return SinDeg(360 * d / period) * g;
  if (kind == 1) return CosDeg(360 * d / period) * g;
  return 0;
}

void WaveletSupport(double centre, double period, double width, double plateau, double& from,
                    double& to) {
  // The 2.5 is the cut-off of WaveletValue; the same numbers give a reach of 10 + 25 = 35.
  const double reach = plateau * period + 2.5 * period * width;
  from = centre - reach;
  to = centre + reach;
}

}  // namespace pendrel
