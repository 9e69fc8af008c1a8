/*
 * Exercises the ratio table, in which slots 0 to 17 are built in, slots 18 to 32 take user ratios
 * and an empty name marks a slot as free. Adding fills the first free slot, while deleting and
 * clearing empty user slots for reuse. The calculator turns each checked slot that has a name into
 * a line with the price at its ratio.
 */
#include "analysis/golden_mean/retracement_ratios.h"

#include <gtest/gtest.h>

#include <array>

#include "program_state.h"

namespace pendrel {
namespace {

using RetracementRatiosTest = test::ProgramStateTest;

std::array<bool, kRetracementSlots> AllOn() {
  std::array<bool, kRetracementSlots> on;
  on.fill(true);
  return on;
}

TEST_F(RetracementRatiosTest, TheTableStartsWithTheBuiltInRatios) {
  const TRetracementRatioTable& t = RetracementRatios();
  EXPECT_EQ(t[0].Name, "0.618");
  EXPECT_EQ(t[3].Ratio, 1.618);
  EXPECT_EQ(t[7].Name, "-1.618");
  EXPECT_EQ(t[15].Ratio, -4);
  EXPECT_EQ(t[16].Name, "0");
  EXPECT_EQ(t[17].Ratio, 1);
  for (std::size_t slot = 0; slot < kRetracementSlots; ++slot) {
    SCOPED_TRACE(slot);
    const bool built_in = slot < static_cast<std::size_t>(kFirstUserRatioSlot);
    EXPECT_EQ(t[slot].Name.empty(), !built_in);
    if (!built_in) {
      // Free slots hold the ratio 1.0, so only the name tells whether a slot is in use.
      EXPECT_EQ(t[slot].Ratio, 1.0);
    }
  }
  EXPECT_EQ(FirstFreeRatioSlot(), kFirstUserRatioSlot);
}

TEST_F(RetracementRatiosTest, AddDeleteAndClearKeepTheBuiltInSlots) {
  EXPECT_EQ(UnnamedRatioName(0.382), " 0.3820");
  EXPECT_EQ(AddRetracementRatio(UnnamedRatioName(0.382), 0.382), 18);
  EXPECT_EQ(AddRetracementRatio("a name longer than twenty-one", 3), 19);
  // Names are cut to 21 characters.
  EXPECT_EQ(RetracementRatios()[19].Name, "a name longer than tw");
  EXPECT_EQ(AddRetracementRatio("", 5), -1);  // an empty name would free the slot

  // A deleted slot is the next one filled.
  EXPECT_TRUE(DeleteRetracementRatio(18));
  EXPECT_EQ(FirstFreeRatioSlot(), 18);
  EXPECT_EQ(AddRetracementRatio("x", 0.1), 18);
  EXPECT_EQ(RetracementRatios()[18].Ratio, 0.1);

  // Built-in slots and slots outside the table are not deleted.
  for (int slot : {0, 17, 33, -1}) {
    SCOPED_TRACE(slot);
    EXPECT_FALSE(DeleteRetracementRatio(slot));
  }
  EXPECT_EQ(RetracementRatios()[0].Name, "0.618");

  // Full: nothing is added.
  while (FirstFreeRatioSlot() >= 0) ASSERT_GE(AddRetracementRatio("y", 2), 0);
  EXPECT_EQ(AddRetracementRatio("z", 2), -1);

  ClearRetracementRatios();
  int free_slots = 0;
  for (const TRetracementRatio& r : RetracementRatios()) free_slots += r.Name.empty() ? 1 : 0;
  EXPECT_EQ(free_slots, 15);
  EXPECT_EQ(RetracementRatios()[17].Name, "1");
  EXPECT_EQ(FirstFreeRatioSlot(), 18);
}

TEST_F(RetracementRatiosTest, CalculatorLinesRunFromBottomToTop) {
  std::array<bool, kRetracementSlots> on{};
  on[0] = on[16] = on[17] = on[12] = true;
  on[20] = true;  // checked but free: no line
  const std::vector<std::string> lines = RetracementCalculatorLines(110, 100, on);
  ASSERT_EQ(lines.size(), 4u);
  // Lines follow the slot order, not the price: 106.18 from slot 0 comes before 95 from slot 12. A
  // level is the second price plus the ratio times the range, here 100 + 0.618 x (110 - 100) =
  // 106.18.
  EXPECT_EQ(lines[0], "0.618 :    106.1800");
  EXPECT_EQ(lines[1], "-0.5 :     95.0000");
  EXPECT_EQ(lines[2], "0 :    100.0000");
  EXPECT_EQ(lines[3], "1 :    110.0000");
  // The 15 free slots give no line even when checked, which leaves 18.
  EXPECT_EQ(RetracementCalculatorLines(110, 100, AllOn()).size(), 18u);
  EXPECT_EQ(RatioLevel(10, 20, 1.618), 10 + 1.618 * 10);
}

}  // namespace
}  // namespace pendrel
