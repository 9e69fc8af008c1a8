// The figure point's formula as the editor builds it: object, constant and
// uniform-motion terms, the 50-byte cut, and the circle calculator, whose
// formula the chart computation's evaluator must read back as the point
// through both observations.
#include "astrology/settings/picture_formula_edit.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/chart/point_formula.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

std::string Bytes(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

double Evaluate(const std::string& formula, double moment) {
  std::array<double, 40> longitudes{};
  longitudes.fill(kMissing);
  return EvaluateObjectFormula(formula, longitudes, moment);
}

TEST(PictureFormulaEdit, TermsAreAppendedWithTheirSignsAndNumbersOfNineCharacters) {
  std::string formula;
  AppendObjectTerm(formula, 0, false);
  EXPECT_EQ(formula, Bytes({0}));
  AppendObjectTerm(formula, 1, true);
  EXPECT_EQ(formula, Bytes({0, 251, 1}));
  AppendObjectTerm(formula, 2, false);
  EXPECT_EQ(formula, Bytes({0, 251, 1, 250, 2}));

  // Leo (sign index 4) with 15 deg 30': 135 deg 30'.
  std::string constant;
  AppendConstantTerm(constant, 4 * 30 + 15.30);
  EXPECT_EQ(constant, Bytes({254, 250}) + "135.30000" + Bytes({254}));
  EXPECT_NEAR(Evaluate(constant, 0), 135.5, 1e-9);

  std::string rate;
  AppendRateTerm(rate, 100, true);
  EXPECT_EQ(rate, Bytes({253, 251}) + "100.00000" + Bytes({253}));
  std::string text;
  FormulaToText(rate, text);
  EXPECT_EQ(text, "-100.00000 PERIOD");
}

TEST(PictureFormulaEdit, EveryAppendKeepsTheFirstFiftyBytesEvenInsideASection) {
  std::string formula;
  for (int i = 0; i < 30; ++i) AppendObjectTerm(formula, 3, false);
  EXPECT_EQ(formula.size(), kPictureFormulaMax);
  formula.resize(45);
  AppendConstantTerm(formula, 10);
  ASSERT_EQ(formula.size(), kPictureFormulaMax);
  // The cut section: its closing mark is gone.
  EXPECT_EQ(formula.substr(45), Bytes({254, 250}) + " 10");
}

TEST(PictureFormulaEdit, CircleCalculatorTakesTheShortArcForTheRateAndTheLineFor2000) {
  const double t2000 = DateToCenturies(2000, 1, 1, 0);
  // 350 deg, then 10 deg a tropical year later: +20 deg a year.
  const auto forward = CircleCalculator(t2000, 350, t2000 + kTropicalYearCenturies, 10);
  ASSERT_TRUE(forward);
  EXPECT_NEAR(forward->Rate, 20, 1e-9);
  EXPECT_FALSE(forward->Minus);
  // Observed at 2000 itself: the point starts there.
  EXPECT_NEAR(forward->Longitude, 350, 1e-6);
  EXPECT_EQ(forward->SignIndex, 11);
  const std::string formula = CircleFormula(*forward);
  EXPECT_EQ(formula.substr(0, 2), Bytes({253, 250}));
  EXPECT_NEAR(Evaluate(formula, t2000), 350, 1e-4);

  // Backwards: 10 deg, then 350 deg half a year later.
  const auto backward =
      CircleCalculator(t2000 + 1, 10, t2000 + 1 + kTropicalYearCenturies / 2, 350);
  ASSERT_TRUE(backward);
  EXPECT_TRUE(backward->Minus);
  EXPECT_NEAR(backward->Rate, 40, 1e-9);
  EXPECT_EQ(CircleFormula(*backward).substr(0, 2), Bytes({253, 251}));

  // No span of time, or a moment not set: nothing.
  EXPECT_FALSE(CircleCalculator(0.5, 10, 0.5, 30));
  EXPECT_FALSE(CircleCalculator(kMissing, 10, 0.5, 30));
}

TEST(PictureFormulaEdit, TheCirclePointPassesThroughBothObservations) {
  const double t2000 = DateToCenturies(2000, 1, 1, 0);
  const double t2025 = DateToCenturies(2025, 1, 1, 0);
  struct Case {
    const char* name;
    double l1, l2, years;  // decimal longitudes, tropical years from T1 to T2
    double rate;           // signed degrees a year
  } cases[] = {
      // Either side of 0 deg Aries: the line must follow the short arc, as
      // the rate does, or the point lands 120 deg off at both moments.
      {"forward across 0 Aries", 350, 10, 1.5, 40.0 / 3},
      {"backward across 0 Aries", 10, 350, 1.5, -40.0 / 3},
      {"within the circle", 10, 30, 2, 10},
      {"backward within the circle", 200, 170, 3, -10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double t1 = t2025, t2 = t2025 + c.years * kTropicalYearCenturies;
    const auto r = CircleCalculator(t1, c.l1, t2, c.l2);  // whole degrees pack as themselves
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Minus, c.rate < 0);
    EXPECT_NEAR(PackedDMSToDecimal(r->Rate), std::fabs(c.rate), 1e-9);  // 13 deg 20' exactly
    const auto at = [&](double t) {
      return FloatMod(360, r->Longitude + c.rate * (t - t2000) / kTropicalYearCenturies);
    };
    EXPECT_NEAR(ArcDifference(c.l1, at(t1)), 0, 1e-9);
    EXPECT_NEAR(ArcDifference(c.l2, at(t2)), 0, 1e-9);
    // The built formula, read back by the chart computation, agrees to the
    // seconds its numbers are written with.
    const std::string formula = CircleFormula(*r);
    EXPECT_NEAR(ArcDifference(c.l1, Evaluate(formula, t1)), 0, 1e-3);
    EXPECT_NEAR(ArcDifference(c.l2, Evaluate(formula, t2)), 0, 1e-3);
  }
  // Not crossing 0 deg, the 2000 longitude is the one the plain line gives.
  const double t2 = t2025 + 2 * kTropicalYearCenturies;
  EXPECT_NEAR(CircleCalculator(t2025, 10, t2, 30)->Longitude,
              FloatMod(360, LinearInterpolate(10, 30, t2025, t2, t2000)), 1e-9);
  // The case the plain line got wrong: 16 deg 40' at 2000, not 256 deg 40'.
  EXPECT_NEAR(CircleCalculator(t2025, 350, t2025 + 1.5 * kTropicalYearCenturies, 10)->Longitude,
              16.6667, 0.05);
}

TEST(PictureFormulaEdit, TheGalacticCentreMovesFiftySecondsAYearFrom266Deg50Min) {
  const auto gc = CircleCalculator(0.0, kGalacticCentre1900, 1.0, kGalacticCentre2000);
  ASSERT_TRUE(gc);
  // 1 deg 23' 17" over 100.002 tropical years: 49.97" a year.
  EXPECT_NEAR(gc->Rate, 0.0050, 1e-12);
  EXPECT_FALSE(gc->Minus);
  EXPECT_EQ(gc->SignIndex, 8);  // Sagittarius
  const std::string formula = CircleFormula(*gc);
  EXPECT_EQ(formula,
            Bytes({253, 250}) + "  0.00500" + Bytes({253, 254, 250}) + "266.50319" + Bytes({254}));
  // Read back by the chart computation, which takes packed values to whole
  // seconds: 266 deg 50' 32" at 2000, about 1 deg 23' less at 1900.
  EXPECT_NEAR(Evaluate(formula, DateToCenturies(2000, 1, 1, 0)), 266.842222, 1e-5);
  EXPECT_NEAR(Evaluate(formula, 0.0), PackedDMSToDecimal(kGalacticCentre1900), 0.002);
}

TEST(PictureFormulaEdit, ExactPackingKeepsTheSecondsFraction) {
  EXPECT_NEAR(DecimalToPackedExact(26.842203), 26.503193, 1e-6);
  EXPECT_NEAR(DecimalToPackedExact(-1.5), -1.30, 1e-12);
  EXPECT_NEAR(DecimalToPackedExact(10.999999999), 11.0, 1e-12);
}

}  // namespace
}  // namespace pendrel
