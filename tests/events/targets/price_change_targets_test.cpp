/*
 * Tests price change targets, from their text form and display texts to sign, sameness and
 * activity, and the fuzzy membership function. The Kind of a target decides which other members
 * count: kinds 0 and 1 go by Value, kind 2 by Level out of Count. Target takes its numbers in the
 * order of the text form, Kind;Value;Level;Count. The membership tests need the ProgramStateTest
 * fixture because the curve's shape is read from the program flags and not passed as an argument.
 */
#include "events/targets/price_change_targets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/program/program_flags.h"
#include "program_state.h"

namespace pendrel {
namespace {

TPriceChangeTarget Target(int kind, double value, int level, int count) {
  TPriceChangeTarget t;
  t.Kind = static_cast<std::uint8_t>(kind);
  t.Value = value;
  t.Level = level;
  t.Count = count;
  return t;
}

TEST(PriceChangeTargets, TextBothWays) {
  const TPriceChangeTarget t = Target(1, 2.5, 1, 2);
  EXPECT_EQ(TargetToText(t), "1;2.5;1;2");
  EXPECT_EQ(TextToTarget("1;2.5;1;2"), t);
  // The round trips include negative numbers and 1e-5, which would come back as 0 if the text kept
  // too few decimals.
  for (const TPriceChangeTarget& u :
       {Target(0, -12.75, 0, 0), Target(2, 0, -3, 12), Target(4, 1e-5, 1, 2)}) {
    SCOPED_TRACE(TargetToText(u));
    EXPECT_EQ(TextToTarget(TargetToText(u)), u);
  }
}

TEST(PriceChangeTargets, UnreadableFieldsTakeTheirDefaults) {
  const TPriceChangeTarget defaults = Target(0, 1.0, 1, 2);
  // 999 does not fit the one byte of Kind, and it yields the default 0 instead of being cut to its
  // low byte, 231.
  for (const char* text : {"", ";;;", "x;y;z;w", "999;;;"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TextToTarget(text), defaults);
  }
  // A comma is read as a decimal point, and fields missing at the end take their defaults, here
  // Level 1 and Count 2.
  EXPECT_EQ(TextToTarget("2;0,5"), Target(2, 0.5, 1, 2));
  EXPECT_EQ(TextToTarget("3;7;4"), Target(3, 7, 4, 2));
}

TEST(PriceChangeTargets, GradeNames) {
  struct Row {
    int count, level;
    const char* text;
  };
  // The sign of the level is ignored: -2 of 2 is still High. From a count of 10 the name becomes a
  // percentage, with halves rounded to the even number: 1 of 40 is 2.5 and shows 2%, 3 of 40 is
  // 7.5 and shows 8%. A level above the count gives an empty text, and so does a count below 2 in
  // these rows.
  const std::vector<Row> rows = {
      {5, 0, "No Changes"},
      {12, 0, "No Changes"},
      {2, 1, "Low"},
      {2, -2, "High"},
      {3, 2, "Meddium"},
      {4, 3, "Medium"},
      {5, -2, "Low"},
      {8, 4, "Low Medium"},
      {9, 6, "High Medium"},
      {9, 9, "Highest"},
      {12, 3, "25%"},
      {12, -3, "25%"},
      {40, 1, "2%"},
      {40, 3, "8%"},
      {10, 10, "100%"},
      {1, 1, ""},
      {0, 2, ""},
      {3, 4, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.count) + " " + std::to_string(r.level));
    EXPECT_EQ(PriceChangeText(r.count, r.level), r.text);
  }
}

TEST(PriceChangeTargets, DisplayTexts) {
  // The sign of Level picks the up or down text, and the last argument drops the word GRADE when
  // it is 1. Level 0 shows neither text.
  EXPECT_EQ(TargetChangeText(Target(2, 0, -2, 5), "UP", "DOWN", 0), "DOWN  GRADE(Low)");
  EXPECT_EQ(TargetChangeText(Target(2, 0, 3, 5), "UP", "DOWN", 1), "UP  (Medium)");
  EXPECT_EQ(TargetChangeText(Target(2, 0, 0, 5), "UP", "DOWN", 0), "No Changes");
  EXPECT_EQ(TargetChangeText(Target(0, 2.5, 0, 0), "UP", "DOWN", 0), "2.5 pt.");
  EXPECT_EQ(TargetChangeText(Target(1, -3, 0, 0), "UP", "DOWN", 0), "-3.0 %");
  EXPECT_EQ(TargetChangeText(Target(3, 1, 1, 2), "UP", "DOWN", 0), "");
  EXPECT_EQ(TargetChangeText(Target(4, 1, 1, 2), "UP", "DOWN", 0), "Value Itself");
  const std::string long_up(300, 'U');
  EXPECT_EQ(TargetChangeText(Target(2, 0, 1, 2), long_up, "", 0).size(), 255u);
}

TEST(PriceChangeTargets, SignSameAndActive) {
  // Each target carries misleading numbers in the members its kind ignores, such as Level 9 beside
  // Value -0.5.
  EXPECT_EQ(TargetSign(Target(0, -0.5, 9, 9)), -1);
  EXPECT_EQ(TargetSign(Target(1, 2, -9, 9)), 1);
  EXPECT_EQ(TargetSign(Target(2, -5, 0, 9)), 0);
  EXPECT_EQ(TargetSign(Target(2, 5, -1, 9)), -1);
  EXPECT_EQ(TargetSign(Target(4, 5, 1, 9)), 0);

  // Kind 0 compares only Value, and kind 2 only Level and Count. Targets of kind 3 or 4 do not
  // match even an identical copy.
  EXPECT_TRUE(SameTarget(Target(0, 2, 1, 2), Target(0, 2, 5, 7)));
  EXPECT_FALSE(SameTarget(Target(0, 2, 1, 2), Target(1, 2, 1, 2)));
  EXPECT_TRUE(SameTarget(Target(2, 1, 3, 5), Target(2, 9, 3, 5)));
  EXPECT_FALSE(SameTarget(Target(2, 1, 3, 5), Target(2, 1, 3, 6)));
  EXPECT_FALSE(SameTarget(Target(3, 1, 1, 2), Target(3, 1, 1, 2)));
  EXPECT_FALSE(SameTarget(Target(4, 1, 1, 2), Target(4, 1, 1, 2)));

  EXPECT_FALSE(TargetIsActive(Target(3, 1, 1, 2)));
  EXPECT_TRUE(TargetIsActive(Target(4, 1, 1, 2)));
}

class FuzzyMembershipTest : public test::ProgramStateTest {};

TEST_F(FuzzyMembershipTest, Shapes) {
  struct Row {
    int shape;
    double low, high, x, shift, sharpness, expected;
  };
  // Distance is measured from the middle in half widths, so 7.5 in 0 to 10 is at 0.5. Shape 0
  // gives exp(-1) there with sharpness 2, shape 1 falls linearly to 0 at the ends, and shape 2 is
  // 1 up to and including the end. The unknown shape 7 gives 1 everywhere it is tried.
  const std::vector<Row> rows = {
      {0, 0, 10, 5, 0, 1, 1.0},
      {0, 0, 10, 10, 0, 1, std::exp(-1.0)},
      {0, 0, 10, 10, -1, 1, 1.0},  // the shift moves the peak to the upper end
      {0, 0, 10, 7.5, 0, 2, std::exp(-1.0)},
      {1, 0, 10, 5, 0, 1, 1.0},
      {1, 0, 10, 7.5, 0, 1, 0.5},
      {1, 0, 10, 10, 0, 1, 0.0},
      {1, 0, 10, 11, 0, 1, 0.0},
      {2, 0, 10, 10, 0, 1, 1.0},
      {2, 0, 10, -0.1, 0, 1, 0.0},
      {7, 0, 10, -50, 0, 1, 1.0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.shape) + " at " + std::to_string(r.x));
    Program().FuzzyMembershipShape = static_cast<std::uint8_t>(r.shape);
    EXPECT_NEAR(FuzzyMembership(r.low, r.high, r.x, r.shift, r.sharpness), r.expected, 1e-12);
  }
  for (int shape = 0; shape <= 3; ++shape) {
    SCOPED_TRACE(shape);
    Program().FuzzyMembershipShape = static_cast<std::uint8_t>(shape);
    // An interval without width has no half width to divide by, so the result is 1 even for a
    // value far outside.
    EXPECT_EQ(FuzzyMembership(4, 4, 100, 0, 1), 1.0);
  }
  Program().FuzzyMembershipShape = 0;
  EXPECT_EQ(FuzzyMembership(0, 10, std::numeric_limits<double>::quiet_NaN(), 0, 1), 1.0);
}

}  // namespace
}  // namespace pendrel
