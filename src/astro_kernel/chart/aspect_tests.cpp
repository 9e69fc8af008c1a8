/*
 * Decides whether two positions form an aspect, and scans table entries for one that does. The
 * public tests all end in Holds, which rejects unusable positions first and then branches on the
 * angle code. AspectHolds and AspectHoldsGivenOrb differ only in the orb they pass for the
 * antiscia.
 */
#include "astro_kernel/chart/aspect_tests.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/chart/orb_settings.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

namespace {

// Positions that the 32-bit reduction cannot take (the missing value among
// them) make no aspect.
bool Reducible(double x) {
  return std::isfinite(x) && std::fabs(x) < 2147483647.0;
}

bool Holds(double angle, double orb, double a, double b, double antiscion_orb) {
  if (IsMissing(a) || IsMissing(b) || !Reducible(a) || !Reducible(b)) return false;
  if (angle < 500) {
    // Two reducible positions may still differ by more than the reduction takes.
    if (!Reducible(a - b)) return false;
    const double d = FloatMod(360, a - b);
    // Measures to the aspect on either side of the circle: a = 250, b = 10 and angle 120 give d =
    // 240, and the second term, 240 - 360 + 120, is 0.
    const double m = std::min(std::fabs(d - angle), std::fabs(d - 360 + angle));
    return m < orb;
  }
  // Mirrors a and tests for a conjunction: a = 100 becomes 80, which holds with b = 80.5 at orb 1.
  // The mirrored value is checked again because 180 - a can exceed the limit when a does not.
  if (angle == kAntiscionCode)
    return Reducible(180 - a) && Holds(0, antiscion_orb, FloatMod(360, 180 - a), b, antiscion_orb);
  if (angle == kContraAntiscionCode)
    return Holds(0, antiscion_orb, FloatMod(360, -a), b, antiscion_orb);
  if (angle == kParallelCode) return std::fabs(a - b) < Orbs().ParallelOrb;
  if (angle == kContraParallelCode) return std::fabs(a + b) < Orbs().ParallelOrb;
  return false;
}

}  // namespace

bool AspectHolds(double angle, double orb, double a, double b) {
  return Holds(angle, orb, a, b, 1.0);
}

bool AspectHoldsGivenOrb(double angle, double orb, double a, double b) {
  return Holds(angle, orb, a, b, orb);
}

bool AnyAspectOfSet(const AspectSet& aspects, double orb, double a, double b) {
  const AspectSet set = aspects;
  const int count = AspectsInUse();
  for (int i = 1; i <= count; ++i)
    if (set.Contains(i) && AspectHolds(AspectTable()[i].Angle, orb, a, b)) return true;
  return false;
}

std::uint8_t FirstAspectOfSet(const AspectSet& aspects, double orb, double a, double b) {
  const AspectSet set = aspects;
  const int count = AspectsInUse();
  for (int i = 1; i <= count; ++i) {
    if (i == kAspectParallel || i == kAspectContraParallel) continue;
    if (set.Contains(i) && AspectHoldsGivenOrb(AspectTable()[i].Angle, orb, a, b))
      return static_cast<std::uint8_t>(i);
  }
  return 0;
}

}  // namespace pendrel
