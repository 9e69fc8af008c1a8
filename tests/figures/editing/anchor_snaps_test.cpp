/*
 * Checks how figure anchors jump to the highs and lows of nearby bars. A snap looks at the bars
 * within a radius of the anchor, takes the extreme price there, and moves both the anchor's price
 * and its time to that bar. Times are written in centuries or as bar indexes, depending on the
 * figure. The shared history puts bar n at day n, which lets both forms use the same numbers.
 */
#include "figures/editing/anchor_snaps.h"

#include <gtest/gtest.h>

#include "figures/editing/swing_bars.h"
#include "figures/figure_frame.h"
#include "figures/primitive.h"
#include "program_state.h"

namespace pendrel {
namespace {

class AnchorSnapTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { test::AddSwingBars(history_); }
  // A "128" figure with anchors at days 6, 11 and 14.
  TPrimitive Figure(int time_bar, double p1, double p2, double p3) {
    // With time_bar 1 the anchors are bar indexes and need no scaling; otherwise days are
    // converted to centuries.
    TPrimitive f(4, time_bar, &history_, 0);
    const double scale = time_bar == 1 ? 1 : DayInCenturies;
    f.t_min = 6 * scale, f.t_max = 11 * scale, f.t_grid = 14 * scale;
    f.price_min = p1, f.price_max = p2, f.price_grid = p3;
    return f;
  }
  TTime_Set history_{100, DayInCenturies};
};

TEST_F(AnchorSnapTest, The128SnapTakesHighsOrLowsByTheMiddleOfTheFirstTwo) {
  // Middle 120 above 100: the first two go to highs, the third to a low.
  TPrimitive f = Figure(0, 115, 125, 100);
  // Asked before the snap, which overwrites the prices that the answer depends on.
  EXPECT_TRUE(Is128HighLowHigh(f));
  Snap128(f, history_, 3);
  EXPECT_EQ(f.price_min, 160);  // bars 3..9: the high at bar 5
  EXPECT_DOUBLE_EQ(f.t_min, 5 * DayInCenturies);
  EXPECT_EQ(f.price_max, 130);  // bars 8..14: bar 12
  EXPECT_DOUBLE_EQ(f.t_max, 12 * DayInCenturies);
  EXPECT_EQ(f.price_grid, 50);  // bars 11..17: bar 15
  EXPECT_DOUBLE_EQ(f.t_grid, 15 * DayInCenturies);

  // The middle equal to the third price: the first two are lows.
  TPrimitive level = Figure(0, 90, 110, 100);
  // The comparison is strict: (90 + 110) / 2 = 100 is not above 100.
  EXPECT_FALSE(Is128HighLowHigh(level));
  Snap128(level, history_, 3);
  EXPECT_EQ(level.price_min, 80);
  EXPECT_DOUBLE_EQ(level.t_min, 8 * DayInCenturies);
  // Bar 8 lies in both windows, 3..9 and 8..14, so the first two anchors take the same low of 80.
  EXPECT_EQ(level.price_max, 80);
  EXPECT_EQ(level.price_grid, 130);
  EXPECT_DOUBLE_EQ(level.t_grid, 12 * DayInCenturies);
}

TEST_F(AnchorSnapTest, The128SnapByBarWritesBarIndexesAndRadiusZeroKeepsTheBar) {
  TPrimitive f = Figure(1, 115, 125, 100);
  Snap128(f, history_, 3);
  EXPECT_EQ(f.t_min, 5);
  EXPECT_EQ(f.t_max, 12);
  EXPECT_EQ(f.t_grid, 15);

  TPrimitive own = Figure(1, 115, 125, 100);
  // Radius 0 narrows each window to the anchor's own bar, so the times stay and only the prices
  // move, to the high of bar 6 and the low of bar 14.
  Snap128(own, history_, 0);
  EXPECT_EQ(own.price_min, 110);
  EXPECT_EQ(own.t_min, 6);
  EXPECT_EQ(own.price_grid, 90);
  EXPECT_EQ(own.t_grid, 14);
}

TEST_F(AnchorSnapTest, WithoutBarsThe128AnchorsStay) {
  TTime_Set empty(10, DayInCenturies);
  TPrimitive f = Figure(0, 115, 125, 100);
  const TPrimitive before = Figure(0, 115, 125, 100);
  Snap128(f, empty, 3);
  EXPECT_EQ(f.price_min, before.price_min);
  EXPECT_EQ(f.t_min, before.t_min);
  EXPECT_EQ(f.price_grid, before.price_grid);
  EXPECT_EQ(f.t_grid, before.t_grid);
}

class TextSnapTest : public AnchorSnapTest {
 protected:
  // A text at day 10 (bar 10), 100.
  TPrimitive Text(int time_bar) {
    TPrimitive f(9, time_bar, &history_, 0);
    // A text has one anchor, kept in t_max and price_max.
    f.t_max = time_bar == 1 ? 10 : 10 * DayInCenturies;
    f.price_max = 100;
    f.Text_Text = "before";
    return f;
  }
};

// Radius 3 about bar 10 covers bars 7..13, with the highest high of 130 at bar 12 and the lowest
// low of 80 at bar 8. The anchor moves in every form, even when the text shows the date alone.
TEST_F(TextSnapTest, TheNearestHighOrLowNamesTheBarAndTakesTheAnchor) {
  const std::string day8 = MomentOfHistoryText(&history_, 8 * DayInCenturies);
  const std::string day12 = MomentOfHistoryText(&history_, 12 * DayInCenturies);
  // An empty date would let the date cases pass without proving that a date was written.
  ASSERT_FALSE(day8.empty());
  struct Case {
    const char* name;
    bool high;
    int radius, form;
    const char* text;  // "" for a date alone
    std::string date;
    double price, day;
  };
  const Case cases[] = {
      {"high, price", true, 3, kSnapPrice, "H: 130.00", "", 130, 12},
      {"low, price and date", false, 3, kSnapPriceAndDate, "L: 80.00  ", day8, 80, 8},
      {"high, date", true, 3, kSnapDate, "", day12, 130, 12},
      {"distance 0 keeps the own bar", true, 0, kSnapPrice, "H: 110.00", "", 110, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPrimitive f = Text(0);
    SnapTextToBar(f, &history_, c.high, c.radius, c.form);
    EXPECT_EQ(f.Text_Text.str(), c.text + c.date);
    EXPECT_EQ(f.price_max, c.price);
    EXPECT_DOUBLE_EQ(f.t_max, c.day * DayInCenturies);
    EXPECT_EQ(f.Text_VerticalAlignment, c.high ? 0 : 1);
    EXPECT_EQ(f.Text_Color, c.high ? 0x0000FF : 0xFF0000);
  }
  TPrimitive by_bar = Text(1);
  SnapTextToBar(by_bar, &history_, false, 3, kSnapPrice);
  // For a figure by bar the anchor takes the index 8 itself, not a moment.
  EXPECT_EQ(by_bar.t_max, 8);
}

// An empty history and a null one are treated alike. Colour and alignment depend only on the
// choice of high or low, so they are set even when no bar is found.
TEST_F(TextSnapTest, MissingBarDataSetsColourAndAlignmentButKeepsTextAndAnchor) {
  TTime_Set empty(10, DayInCenturies);
  // The cast gives both list elements the same pointer type, without which the braced list would
  // not compile.
  for (const TTime_Set* history : {&empty, static_cast<TTime_Set*>(nullptr)}) {
    TPrimitive f = Text(0);
    SnapTextToBar(f, history, false, 3, kSnapPriceAndDate);
    EXPECT_EQ(f.Text_Text, "before");
    EXPECT_EQ(f.price_max, 100);
    EXPECT_DOUBLE_EQ(f.t_max, 10 * DayInCenturies);
    EXPECT_EQ(f.Text_VerticalAlignment, 1);
    EXPECT_EQ(f.Text_Color, 0xFF0000);
  }
}

}  // namespace
}  // namespace pendrel
