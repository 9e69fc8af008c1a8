#include "astro_kernel/chart/midpoints.h"

#include "foundation/math/angle_math.h"

namespace pendrel {

double Midpoint(double a, double b) {
  const double m = (a + b) / 2;
  // The half-sum lies on the longer arc when it is more than a quadrant from
  // either end; its opposite is then the midpoint.
  if (ArcDistance(m - b) > 90) return FloatMod(360, m + 180);
  return m;
}

double HarmonicMidpoint(double n, double a, double b) {
  const double m = Midpoint(a, b);
  if (n == 1) return m;
  return FloatMod(360, n * m);
}

}  // namespace pendrel
