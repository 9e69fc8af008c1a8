/*
 * Tests formulas that build a point from objects, constants and yearly rates. A formula is a
 * string of bytes in which an object stands as its own number, plus and minus have codes of their
 * own, and a number is written as text between two marks. The same string is evaluated to a
 * longitude, searched for the objects it uses, and turned into readable text. Terms that cannot be
 * read add nothing, but a missing object or an excessive sum leaves no result.
 */
#include "foundation/chart/point_formula.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "foundation/chart/glyph_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr char kPlus = static_cast<char>(kFormulaPlus);
constexpr char kMinus = static_cast<char>(kFormulaMinus);
constexpr char kConst = static_cast<char>(kFormulaConstantMark);
constexpr char kRate = static_cast<char>(kFormulaRateMark);

std::array<double, 40> Longitudes() {
  std::array<double, 40> l;
  // Object 3 stays missing on purpose, for the case that needs an object without a position.
  l.fill(kMissing);
  l[0] = 10;
  l[1] = 20;
  l[2] = 40;
  l[4] = 100;
  return l;
}

TEST(PointFormula, Evaluate) {
  const double y2000 = DateToCenturies(2000, 1, 1, 0);
  // A year of 365.24219879 days, in centuries. Rates are counted from the start of 2000.
  const double one_year = 365.24219879 / 36525;
  const struct {
    const char* name;
    std::string formula;
    double moment;
    double expected;
  } cases[] = {
      {"built-in Sun + Moon - Mercury", FigureFormula(), 0, 350},
      {"constant 30.3 is 30 deg 30 min", {kConst, '3', '0', '.', '3', kConst}, 0, 30.5},
      {"subtracted constant", {4, kMinus, kConst, '1', '0', kConst}, 0, 90},
      {"sum above a circle", {4, kPlus, 4, kPlus, 4, kPlus, 4}, 0, 40},
      {"rate of 1 degree a year, two years on", {kRate, '1', kRate}, y2000 + 2 * one_year, 2},
      {"rate counted back before 2000", {0, kPlus, kRate, '1', kRate}, y2000 - one_year, 9},
      {"unreadable rate adds nothing", {0, kRate, 'x', kRate}, y2000 + one_year, 10},
      {"unreadable constant adds nothing", {4, kConst, 'x', kConst}, 0, 100},
      {"empty formula", {}, 0, 0},
      {"missing object", {0, kPlus, 3}, 0, kMissing},
      {"byte that is no object", {0, kPlus, char(60)}, 0, kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The built-in formula gives 10 + 20 - 40 = -10, which wraps to 350. In 30.3 the digits after
    // the point are minutes, so 30 minutes make it 30.5. A rate of 1 degree, one year before 2000,
    // takes 1 from the Sun's 10 and leaves 9.
    EXPECT_NEAR(EvaluateObjectFormula(c.formula, Longitudes(), c.moment), c.expected, 1e-9);
  }
}

TEST(PointFormula, ObjectSetSkipsNumberSections) {
  ObjectSet set;
  // The digits between marks are bytes too: '1' is 49 and would enter the set as a member if the
  // sections were not skipped.
  FormulaObjectSet(
      std::string{0, kPlus, kConst, '1', '2', kConst, kMinus, 30, kRate, '5', kRate, 2}, set);
  EXPECT_EQ(set, (ObjectSet{0, 30, 2}));
}

TEST(PointFormula, TextOfAFormula) {
  InitNameTables();
  // The text is appended, so what stood in the string before must remain.
  std::string text = "F=";
  FormulaToText(
      std::string{0, kPlus, 1, kMinus, kConst, '1', '.', '3', kConst, kRate, kMinus, '2', kRate},
      text);
  EXPECT_EQ(text, "F=" + ObjectGlyphs()[0] + "+" + ObjectGlyphs()[1] + "-1.3-2 PERIOD");
  std::string token;
  // A single token replaces the output instead, as the second call shows.
  FormulaTokenText(kFormulaMinus, token);
  EXPECT_EQ(token, "-");
  FormulaTokenText(34, token);
  EXPECT_EQ(token, ObjectGlyphs()[34]);
}

TEST(PointFormula, ConstantsAndSumsBeyondAnyAngleGiveNoValue) {
  const auto constant = [](const std::string& text) {
    return std::string(1, kConst) + text + kConst;
  };
  // 1e308 fits a double, but twice that does not, so the sum must be checked as well as each
  // number. 1e10 is refused because it is the missing value itself.
  const struct {
    const char* name;
    std::string formula;
    double moment;
  } cases[] = {
      {"constant of 1e300", constant("1e300"), 0},
      {"two constants of 1e308", constant("1e308") + kPlus + constant("1e308"), 0},
      {"constant of 1e10", constant("1e10"), 0},
      {"negative constant", {0, kMinus, kConst, '1', 'e', '1', '2', kConst}, 0},
      {"rate of 1e300", {kRate, '1', 'e', '3', '0', '0', kRate}, 0},
      {"rate at a moment 1e9 centuries on", {kRate, '1', kRate}, 1e9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EvaluateObjectFormula(c.formula, Longitudes(), c.moment), kMissing);
  }
  // The largest whole number below that limit is still accepted: 9999999999 less 27777777 circles
  // leaves 279.
  EXPECT_NEAR(EvaluateObjectFormula(constant("9999999999"), Longitudes(), 0),
              std::fmod(9999999999.0, 360), 1e-6);
}

}  // namespace
}  // namespace pendrel
