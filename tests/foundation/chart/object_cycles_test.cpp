/*
 * Tests the table of object periods and the periods of pairs, all given in centuries. A single
 * object's period depends on the kind of position asked for. A pair usually takes the beat of its
 * two periods, with special rules for some pairs and kinds. The figure, object 34, has no fixed
 * row: its values follow from the program-wide formula, so the tests rewrite that formula and ask
 * again.
 */
#include "foundation/chart/object_cycles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/chart/point_formula.h"
#include "foundation/math/missing_value.h"
#include "program_state.h"

namespace pendrel {
namespace {

// One day as a part of a Julian century, so the tables below can be written in days.
constexpr double kDay = 1.0 / 36525.0;

TEST(ObjectCycles, RowsOfTheTable) {
  ObjectCycleRow row;
  ObjectCycleInfo(4, row);
  // About 686.98 days, the time Mars takes to go round the zodiac.
  EXPECT_DOUBLE_EQ(row.period, 0.0188084873365326);
  EXPECT_EQ(row.retrograde, 1);
  ObjectCycleInfo(1, row);
  EXPECT_DOUBLE_EQ(row.period, 27.3217 * kDay);
  EXPECT_EQ(row.retrograde, 0);
  ObjectCycleInfo(22, row);
  EXPECT_EQ(row.group, 2);
  ObjectCycleInfo(37, row);
  EXPECT_EQ(row.group, 4);
  EXPECT_DOUBLE_EQ(row.period, 182500 * kDay);
}

TEST(ObjectCycles, FigureFollowsItsFormula) {
  const test::SavedProgramState saved;
  ObjectCycleRow row;
  ObjectCycleInfo(34, row);  // Sun + Moon - Mercury: the Moon is fastest
  EXPECT_DOUBLE_EQ(row.period, 27.3217 * kDay);
  EXPECT_EQ(row.retrograde, 1);  // Mercury can move backwards
  EXPECT_EQ(row.group, 3);
  // The string is built from a list of bytes because its first byte is 0, the number of the Sun,
  // which would end an ordinary literal.
  FigureFormula() = std::string{0, char(kFormulaPlus), 1};
  ObjectCycleInfo(34, row);
  EXPECT_EQ(row.retrograde, 0);
  FigureFormula() = std::string{34};  // the figure naming itself stays finite
  ObjectCycleInfo(34, row);
  // Object 34 within its own formula is not looked up again, which would never end, and gives 3285
  // days.
  EXPECT_DOUBLE_EQ(row.period, 3285 * kDay);
  FigureFormula() = std::string{char(kFormulaConstantMark), '1', char(kFormulaConstantMark)};
  ObjectCycleInfo(34, row);
  // A formula of constants alone names no moving object and gets a very long period, 365,000 days.
  EXPECT_DOUBLE_EQ(row.period, 9.99315537255);
}

TEST(ObjectCycles, PeriodByKind) {
  const struct {
    int object, kind;
    double days;  // 1e10 for none
  } cases[] = {
      {2, 2, 87.969},       {2, 0, 365.2564},
      {3, 6, 224.701},      {30, 2, 4383},
      {5, 2, 4331.9362},    {1, 7, 29.530555555555555},
      {6, 7, 378.09587767}, {0, 7, 365},
      {20, 7, 365},         {9, 8, 1},
      {3, 3, kMissing},     {3, 9, kMissing},
      {3, 11, kMissing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.object << " kind " << c.kind);
    // The missing value is a marker, not a length of time, and must not be scaled by kDay. The
    // tolerance below is far finer than the spacing of doubles near 1e10, so it has to match
    // exactly.
    const double expected = IsMissing(c.days) ? kMissing : c.days * kDay;
    EXPECT_NEAR(ObjectPeriodByKind(c.object, c.kind), expected, 1e-15);
  }
}

TEST(ObjectCycles, PairPeriods) {
  const double p5 = 4331.9362 * kDay, p6 = 10755.6934 * kDay;
  // Two bodies meet again after p5 * p6 / |p5 - p6|, about 7253 days or nearly 20 years here. The
  // absolute value makes the order of the two irrelevant.
  const double jupiter_saturn = std::fabs(p5 * p6 / (p5 - p6));
  EXPECT_NEAR(jupiter_saturn / kDay, 7253, 1);
  const struct {
    const char* name;
    int a, b, kind;
    double expected;  // centuries
  } cases[] = {
      {"Jupiter-Saturn", 5, 6, 0, jupiter_saturn},
      {"order does not matter", 6, 5, 0, jupiter_saturn},
      {"Venus-Mercury", 3, 2, 0, 365 * kDay},
      {"Sun-Mercury is synodic", 0, 2, 0, 115.87 * kDay},
      {"Sun-Venus is synodic", 3, 0, 1, 583.92 * kDay},
      // The node is not a kind-2 object, so the Jupiter-node rule is never reached.
      {"Jupiter-node kind 2", 30, 5, 2, kMissing},
      {"equal kind-2 periods", 0, 0, 2, 365.2564 * kDay},
      {"Sun alone kind 0", 0, 0, 0, 365.2564 * kDay},
      {"two cusps kind 0 equal periods", 18, 19, 0, 1.5 * kDay},
      {"Moon alone daily", 1, 1, 8, kDay * (27.3217 * kDay) / std::fabs(kDay - 27.3217 * kDay)},
      {"pair daily", 1, 2, 8, kDay},
      {"Moon-Mercury kind 7", 1, 2, 7,
       std::fabs(29.530555555555555 * 115.87 / (29.530555555555555 - 115.87)) * kDay},
      {"Mars-Jupiter kind 7 uses kind 2", 4, 5, 7,
       std::fabs(0.0188084873365326 * p5 / (0.0188084873365326 - p5))},
      {"object not valid for kind", 0, 1, 7, kMissing},
      {"cusp not valid for kind 1", 18, 0, 1, kMissing},
      {"kind 3 has none", 2, 3, 3, kMissing},
      {"kind 9 has none", 2, 3, 9, kMissing},
  };
  // The daily Moon shows the beat with one day: 27.3217 / 26.3217 = 1.038 days, since the Moon
  // moves on while the sky turns. The Sun paired with itself in kind 2 has a difference of zero,
  // where the beat has no value, so its own period is returned.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(PairCyclePeriod(c.a, c.b, c.kind), c.expected, 1e-12);
  }
}

}  // namespace
}  // namespace pendrel
