/*
 * Checks four sets of helpers for counter scales: stepping a value along a ladder, keeping a stack
 * of harmonic texts, reading angles from a list file, and turning distances into price-per-degree
 * scales. The scale test passes its distances in directly, in decimal degrees, the form the file
 * reader also returns, so the groups do not depend on one another.
 */
#include "figures/editing/counter_scales.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/lists/pair_lists.h"
#include "foundation/text/angle_text.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// A value with a ladder neighbour on the asked side moves to it. Any other is rounded to a whole
// number, halves to the even one, then moved by 1: 2.5 up gives 2 + 1 = 3, but 3.5 up gives 4 + 1
// = 5. Going down does not stop at zero.
TEST(ScaleLadder, StepsThroughTheLadderAndWholeNumbersOffIt) {
  struct Case {
    double value;
    bool up;
    double expected;
  };
  const Case cases[] = {
      {0, true, 0.000001},
      {0.000001, true, 0.000005},
      {0.000005, true, 0.00001},
      {0.05, true, 0.1},
      {0.1, true, 0.5},
      {0.5, true, 1},
      {1, true, 2},
      {2.5, true, 3},
      {3.5, true, 5},
      {0.3, true, 1},
      {-0.7, true, 0},
      {1, false, 0.5},
      {0.5, false, 0.1},
      {0.00001, false, 0.000005},
      {0.000005, false, 0.000001},
      {0.000001, false, -1},
      {0, false, -1},
      {2.5, false, 1},
      {0.3, false, -1},
      {7, false, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << (c.up ? " up" : " down"));
    EXPECT_EQ(ScaleLadderStep(c.value, c.up), c.expected);
  }
}

TEST(HarmonicsStack, KeepsEachTextOnceWhateverItsLetterCase) {
  std::vector<std::string> stack = {"50% 100%", "Abc"};
  EXPECT_FALSE(PushHarmonicsText(stack, "ABC"));
  EXPECT_FALSE(PushHarmonicsText(stack, "50% 100%"));
  EXPECT_FALSE(PushHarmonicsText(stack, ""));
  EXPECT_EQ(stack, (std::vector<std::string>{"50% 100%", "Abc"}));
  // A new text goes to the front; a refused one leaves the order as it was.
  EXPECT_TRUE(PushHarmonicsText(stack, "30 60"));
  EXPECT_EQ(stack, (std::vector<std::string>{"30 60", "50% 100%", "Abc"}));
}

class HarmonicAnglesTest : public test::ProgramDirTest {};

TEST_F(HarmonicAnglesTest, ReadsPackedDistancesAndSkipsCommentsAndWords) {
  const std::string long_line = "90" + std::string(98, ' ') + "5";  // the 5 lies past 100
  // A line with a comment is dropped whole, even when a number stands before it, and the last line
  // counts without a line end.
  ASSERT_TRUE(test::WriteFileBytes(
      HarmonicAnglesFileName(),
      "30.30\r\n/* 45 */\r\n45 /* half */\nabc\n\n 60,1530 \r\n" + long_line + "\r\n120"));
  const std::vector<double> d = ReadHarmonicAngles(HarmonicAnglesFileName());
  ASSERT_EQ(d.size(), 4u);
  EXPECT_DOUBLE_EQ(d[0], 30.5);
  EXPECT_DOUBLE_EQ(d[1], 60 + 15 / 60.0 + 30 / 3600.0);
  EXPECT_DOUBLE_EQ(d[2], 90);
  EXPECT_DOUBLE_EQ(d[3], 120);
  EXPECT_TRUE(ReadHarmonicAngles(dir_.file("missing.lst")).empty());
}

TEST(HarmonicScales, ThePricePerDegreeAtWhichTheDistanceFitsEachListedOne) {
  TQoraDoubleAndStringList list;
  // Spans of 10 degrees and 20 price units: a distance of 26 leaves 24
  // degrees to the price, 20 / 24 price units a degree; 5 and 10 are not
  // longer than the time span, 2e6 would make the price span 2e5 times it.
  HarmonicScales({5, 26, 10, 2000000, 10.5}, -10, 20, list);
  // Results keep the order of the input, and the sign of the time span does not matter.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_DOUBLE_EQ(list.Get(0).Value, 20.0 / 24);
  EXPECT_EQ(list.Get(0).Text, "distance=" + AngleToStr(1, 26) + "  scale=0.833333 (T=" +
                                  AngleToStr(1, 10) + " Price=" + AngleToStr(1, 24) + ")");
  EXPECT_NEAR(list.Get(1).Value, 20 / std::sqrt(10.5 * 10.5 - 100), 1e-12);

  // A zero or huge span on either side yields nothing and also clears what the list held from the
  // call before.
  for (const auto& [a, b] : {std::pair{0.0, 20.0}, {10.0, 0.0}, {1e10, 20.0}, {10.0, 1e10}}) {
    HarmonicScales({26}, a, b, list);
    EXPECT_EQ(list.Count(), 0) << a << " " << b;
  }
}

}  // namespace
}  // namespace pendrel
