/*
 * Pins the orb weight functions, chosen by a kind from 0 to 5, and their slopes by orb and by
 * centre. The weight depends on how far a distance lies from the centre, measured against the orb.
 * Besides its arguments it reads OrbFigureForExpEqZero from the shared Orbs() settings, so tests
 * set that switch before they rely on the Gaussian, kind 2.
 */
#include "astro_events/orbs/orb_kernels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro_kernel/chart/orb_settings.h"

namespace pendrel {
namespace {

// The shape coefficient, equal to the start value of OrbFigureExpCoof.
constexpr double kA = 2.7;

// Saves and restores the shared settings, so a switch changed in one test does not reach the next.
class OrbKernels : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = Orbs(); }
  void TearDown() override { Orbs() = saved_; }
  OrbSettings saved_;
};

TEST_F(OrbKernels, SettingsStartWithTheSynodicCurve) {
  const OrbSettings fresh;
  EXPECT_EQ(fresh.OrbFigureKind, 1);
  EXPECT_EQ(fresh.OrbFigureExpCoof, 2.7);
  EXPECT_TRUE(fresh.OrbFigureForExpEqZero);
  EXPECT_EQ(fresh.ExactAspectSearchOrb, 17);
}

TEST_F(OrbKernels, OneAtTheCentreForEveryKind) {
  for (bool renormalise : {true, false}) {
    Orbs().OrbFigureForExpEqZero = renormalise;
    for (int kind = 0; kind <= 5; ++kind) {
      EXPECT_DOUBLE_EQ(OrbWeight(kind, 8, 3, kA, 3), 1) << kind;
      // A centre of 1e10 works as centre 0, that is, exactness itself.
      EXPECT_DOUBLE_EQ(OrbWeight(kind, 8, 1e10, kA, 0), 1) << kind;
    }
  }
}

TEST_F(OrbKernels, ValuesAtTheEdgeOfTheOrb) {
  const double e = std::exp(-kA * kA);
  Orbs().OrbFigureForExpEqZero = false;
  // 15 lies one full orb of 5 from the centre 10, so the exponent is just kA squared.
  const double expected[] = {0, 0, e, 0, e * (1 - kA * kA), 1};
  for (int kind = 0; kind <= 5; ++kind)
    EXPECT_NEAR(OrbWeight(kind, 5, 10, kA, 15), expected[kind], 1e-15) << kind;
  // With the switch on, the Gaussian is brought down to 0 at the edge, where it otherwise still
  // has exp(-kA * kA).
  Orbs().OrbFigureForExpEqZero = true;
  EXPECT_NEAR(OrbWeight(2, 5, 10, kA, 15), 0, 1e-15);
}

TEST_F(OrbKernels, BeyondTheOrbOnlyTheWaveletLivesOn) {
  for (int kind : {0, 1, 2, 3, 5}) EXPECT_EQ(OrbWeight(kind, 5, 0, kA, 5.001), 0) << kind;
  // The distance is two orbs, so t is 2.7 * 10 / 5 = 5.4, and 1 - t * t makes the weight negative.
  const double t = kA * 2;
  EXPECT_NEAR(OrbWeight(4, 5, 0, kA, 10), std::exp(-t * t) * (1 - t * t), 1e-18);
  EXPECT_LT(OrbWeight(4, 5, 0, kA, 10), 0);
}

TEST_F(OrbKernels, QuotedValues) {
  // 1 - 4 / 10 = 0.6; the side on which the distance lies does not matter.
  EXPECT_NEAR(OrbWeight(0, 10, 1e10, kA, -4), 0.6, 1e-15);
  EXPECT_NEAR(OrbWeight(3, 4, 0, kA, 3), (1 - std::pow(0.5, 0.25)) / 2, 1e-15);  // 0.0795
  EXPECT_NEAR(OrbWeight(1, 4, 0, kA, 2), 0.5, 1e-15);
}

TEST_F(OrbKernels, ZeroOrbAdmitsOnlyExactnessAndOtherKindsWeighNothing) {
  for (int kind = 0; kind <= 5; ++kind) {
    EXPECT_EQ(OrbWeight(kind, 0, 0, kA, 0), 1) << kind;
    EXPECT_EQ(OrbWeight(kind, 0, 0, kA, 0.1), 0) << kind;
    EXPECT_EQ(OrbWeight(kind, -1, 0, kA, 0.1), 0) << kind;
    EXPECT_EQ(OrbWeightSlope(kind, 0, 0, kA, 0.5), 0) << kind;
    EXPECT_EQ(OrbWeightCentreSlope(kind, 0, 0, kA, 0), 0) << kind;
  }
  // Kinds outside 0 to 5 weigh nothing, even at the centre.
  EXPECT_EQ(OrbWeight(6, 5, 0, kA, 1), 0);
  EXPECT_EQ(OrbWeight(-1, 5, 0, kA, 0), 0);
}

// The slopes agree with central differences of the weight.
TEST_F(OrbKernels, SlopesAreTheDerivatives) {
  const double h = 1e-6;
  for (bool renormalise : {true, false}) {
    Orbs().OrbFigureForExpEqZero = renormalise;
    for (int kind : {0, 1, 2, 3, 4}) {
      // The distance is 3.3 from the centre, 0.55 of the orb, which avoids the corners at the
      // centre and the edge and the steep place at half the orb.
      const double orb = 6, centre = 2, x = 5.3;
      const double by_orb =
          (OrbWeight(kind, orb + h, centre, kA, x) - OrbWeight(kind, orb - h, centre, kA, x)) /
          (2 * h);
      EXPECT_NEAR(OrbWeightSlope(kind, orb, centre, kA, x), by_orb, 1e-6) << kind;
      const double by_centre =
          (OrbWeight(kind, orb, centre + h, kA, x) - OrbWeight(kind, orb, centre - h, kA, x)) /
          (2 * h);
      EXPECT_NEAR(OrbWeightCentreSlope(kind, orb, centre, kA, x), by_centre, 1e-6) << kind;
    }
  }
}

TEST_F(OrbKernels, SlopeFaultsAndEdgeCases) {
  // The triangle has a corner here; -1/4 is the slope of the side where the centre lies above the
  // distance.
  EXPECT_DOUBLE_EQ(OrbWeightCentreSlope(0, 4, 0, kA, 0), -0.25);
  // Near half the orb the square-root slopes grow large but stay finite.
  EXPECT_TRUE(std::isfinite(OrbWeightSlope(3, 4, 0, kA, 2)));
  EXPECT_GT(OrbWeightSlope(3, 4, 0, kA, 2), 1e6);
  // The constant kernel takes the square-root kernel's slopes.
  EXPECT_EQ(OrbWeightSlope(5, 4, 0, kA, 1), OrbWeightSlope(3, 4, 0, kA, 1));
  EXPECT_EQ(OrbWeightCentreSlope(5, 4, 0, kA, 1), OrbWeightCentreSlope(3, 4, 0, kA, 1));
  EXPECT_EQ(OrbWeightSlope(4, 4, 0, kA, 4.5), 0);
  EXPECT_EQ(OrbSign(0), 1);
  EXPECT_EQ(OrbSign(-0.1), -1);
  EXPECT_DOUBLE_EQ(HatSlopeTerm(2, 0), -4);
}

TEST_F(OrbKernels, RenormalisationSwitchChangesTheGaussianAndItsSlopes) {
  Orbs().OrbFigureForExpEqZero = true;
  const double w_on = OrbWeight(2, 5, 0, kA, 2);
  const double s_on = OrbWeightSlope(2, 5, 0, kA, 2);
  const double c_on = OrbWeightCentreSlope(2, 5, 0, kA, 2);
  Orbs().OrbFigureForExpEqZero = false;
  EXPECT_NE(OrbWeight(2, 5, 0, kA, 2), w_on);
  EXPECT_NE(OrbWeightSlope(2, 5, 0, kA, 2), s_on);
  EXPECT_NE(OrbWeightCentreSlope(2, 5, 0, kA, 2), c_on);
  // The distance is 2 / 5 = 0.4 of the orb, so the plain Gaussian is exp(-1.08 * 1.08), about
  // 0.311.
  EXPECT_NEAR(OrbWeight(2, 5, 0, kA, 2), std::exp(-std::pow(kA * 0.4, 2)), 1e-15);
}

}  // namespace
}  // namespace pendrel
