/*
 * Checks midpoints on the circle, plain and multiplied by a harmonic number, mostly with pairs
 * that straddle 0 or lie far apart.
 */
#include "astro_kernel/chart/midpoints.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(Midpoint, LiesOnTheShorterArc) {
  struct Case {
    double a, b, expected;
  };
  // For 100 and 300 the mean, 200, is on the longer arc, so the opposite point 20 is expected.
  for (const Case& c : {Case{10, 50, 30}, Case{350, 10, 0}, Case{10, 350, 0}, Case{100, 300, 20},
                        Case{0, 180, 90}, Case{200, 200, 200}, Case{340, 300, 320}}) {
    EXPECT_NEAR(Midpoint(c.a, c.b), c.expected, 1e-12) << c.a << " " << c.b;
  }
}

TEST(HarmonicMidpoint, MultipliesTheMidpointAroundTheCircle) {
  struct Case {
    double n, a, b, expected;
  };
  // The product is reduced again: 3 * 320 = 960 gives 240.
  for (const Case& c : {Case{1, 350, 10, 0}, Case{2, 10, 50, 60}, Case{4, 100, 300, 80},
                        Case{3, 340, 300, 240}, Case{2, 170, 190, 0}}) {
    EXPECT_NEAR(HarmonicMidpoint(c.n, c.a, c.b), c.expected, 1e-9)
        << c.n << " " << c.a << " " << c.b;
  }
}

}  // namespace
}  // namespace pendrel
