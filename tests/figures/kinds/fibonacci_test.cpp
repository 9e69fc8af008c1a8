#include <gtest/gtest.h>

#include <set>

#include "figures/charting_options.h"
#include "figures/figure_draw_fixture.h"

namespace pendrel {
namespace {

using test::At;

constexpr std::uint32_t kLevel = 0x008000;  // every level's pen in these tests
constexpr std::uint32_t kBase = 0x808000;
constexpr std::uint32_t kRed = 0x0000FF, kYellow = 0x00FFFF, kBlue = 0xFF0000;

class FibonacciTest : public FigureDrawTest {
 protected:
  // A swing from 100 on day 2 to 110 on day 12: pixels (70, 140) to
  // (170, 100); each level in green.
  static TPrimitive Swing(std::uint8_t sub_kind = 0) {
    TPrimitive f = Line(2, 100, 2 * kDay, 110, 12 * kDay);
    f.FibKind = sub_kind;
    for (TRatioLevel& level : f.FibRatios) level.PenColor = static_cast<std::int32_t>(kLevel);
    f.Fib_Base_Line = {static_cast<std::int32_t>(kBase), 0xFFFFFF, 0, 1};
    return f;
  }
  std::set<std::string> Texts() const {
    std::set<std::string> all;
    for (const auto& t : texts_) all.insert(t.text);
    return all;
  }
  static int YOf(double price) { return static_cast<int>(std::lround(180 - 4 * (price - 90))); }
};

TEST_F(FibonacciTest, DefaultTableAndTheExpansionChoice) {
  TPrimitive f = Swing();
  f.Fib_Time = false;
  f.Fib_Percent = 2;
  f.Fib_Prolong = 3;
  Draw(f);
  EXPECT_EQ(Texts(), (std::set<std::string>{"38.2%", "50.0%", "61.8%", "100.0%", "Ex: 138.2%",
                                            "Ex: 150.0%", "Ex: 161.8%", "Ex: 200.0%"}));
  Done();
  // Each level is a segment between the anchors' times at its own price.
  EXPECT_EQ(At(image_, 120, YOf(106.18)), kLevel);
  EXPECT_EQ(At(image_, 120, YOf(103.82)), kLevel);
  EXPECT_EQ(At(image_, 200, YOf(106.18)), kWhite);
  // No time levels were asked for.
  EXPECT_EQ(At(image_, 70 + 38, 170), kWhite);

  Fresh();
  f.Fib_InRec_Prolong = 1;
  Draw(f);
  EXPECT_EQ(Texts(),
            (std::set<std::string>{"Ex: 138.2%", "Ex: 150.0%", "Ex: 161.8%", "Ex: 200.0%"}));
  texts_.clear();
  f.Fib_InRec_Prolong = 2;
  Draw(f);
  EXPECT_TRUE(texts_.empty());
}

TEST_F(FibonacciTest, LabelFormsAndInversion) {
  TPrimitive f = Line(2, 100, 2 * kDay, 200, 12 * kDay);
  f.Fib_DigitsTime = true;
  Draw(f, 1, false, 0, 300);
  EXPECT_TRUE(HasText("61.8% 161.80"));
  texts_.clear();
  f.Fib_InvertPrice = true;
  Draw(f, 1, false, 0, 300);
  EXPECT_TRUE(HasText("61.8% 138.20"));
  EXPECT_FALSE(HasText("61.8% 161.80"));
  texts_.clear();
  f.Fib_InvertPrice = false;
  f.Fib_Percent = 0;
  Draw(f, 1, false, 0, 300);
  EXPECT_TRUE(HasText("161.80"));
  EXPECT_FALSE(HasText("61.8%"));

  // While placed: per cent and value on prices even without digits, per
  // cent alone on times.
  texts_.clear();
  f.Fib_Percent = 2;
  f.Fib_Digits = false;
  f.Fib_DigitsTime = false;
  f.ClickProceessed = f.ClickCount - 1;
  Draw(f, 1, false, 0, 300);
  int percent_only = 0;
  for (const auto& t : texts_) percent_only += t.text == "61.8%";
  EXPECT_TRUE(HasText("61.8% 161.80"));
  EXPECT_EQ(percent_only, 1);  // the time label
}

TEST_F(FibonacciTest, ExpansionMeasuresFromTheThirdAnchor) {
  TPrimitive f = Line(2, 100, 2 * kDay, 200, 5 * kDay);
  f.FibKind = 2;
  f.price_grid = 150;
  f.t_grid = 8 * kDay;
  f.Fib_Time = false;
  Draw(f, 1, false, 0, 300);
  EXPECT_TRUE(HasText("100.0% 250.00"));
  EXPECT_TRUE(HasText("50.0% 200.00"));
  Done();
  // C at (130, 134) gets a tick of three mark sizes each way...
  EXPECT_EQ(At(image_, 141, 134), kBase);

  // ...or, with the marks shown, its mark and a tick of two.
  Fresh();
  Draw(f, 1, true, 0, 300);
  Done();
  EXPECT_EQ(At(image_, 137, 134), kBase);
  EXPECT_EQ(At(image_, 141, 134), kWhite);
  EXPECT_EQ(At(image_, 126, 130), 0x800080u);
}

TEST_F(FibonacciTest, TimeLevelsStandAtTheirRatioOfTheSpan) {
  TPrimitive f = Swing();
  f.Fib_Price = false;
  Draw(f);
  Done();
  // 50 % of days 2..12 is day 7, 100 % day 12; the levels run the panel's
  // height.
  EXPECT_EQ(At(image_, 120, 30), kLevel);
  EXPECT_EQ(At(image_, 170, 170), kLevel);
  EXPECT_EQ(At(image_, 145, 30), kWhite);
}

TEST_F(FibonacciTest, ZonesFillInTheFirstBackgroundPassOnly) {
  TPrimitive f = Swing();
  f.Fib_Time = false;
  f.Fib_Prolong = 3;
  f.Fib_AZ = "38.2,61.8,255;100,138.2;;abc,50,0";
  Draw(f, 1);
  Draw(f, 3);
  EXPECT_EQ(At(image_, 160, YOf(105.5)), kWhite);
  Draw(f, 0);
  Done();
  EXPECT_EQ(At(image_, 160, YOf(105.5)), kRed);
  EXPECT_EQ(At(image_, 160, YOf(111.9)), kYellow);
  // "abc" counts as 0: black from 0 % to 50 %.
  EXPECT_EQ(At(image_, 160, YOf(101)), 0u);
  EXPECT_EQ(At(image_, 200, YOf(105)), kWhite);
}

TEST_F(FibonacciTest, MissingSecondPriceDrawsNothing) {
  for (const std::uint8_t sub_kind : {0, 1, 2}) {
    TPrimitive f = Swing(sub_kind);
    f.price_max = kNoAnchor;
    f.Fib_AZ = "0,100,255";
    for (const std::uint8_t layer : {0, 1, 3}) Draw(f, layer, true);
  }
  Done();
  EXPECT_EQ(CountColour(kWhite), 300 * 200);
}

TEST_F(FibonacciTest, EllipsesOnTheSecondAnchorsSide) {
  TPrimitive f = Swing(1);
  for (TRatioLevel& level : f.FibRatios) level.Shown = level.Ratio == 100;
  Draw(f);
  Done();
  // Inner radius: the 100 % ellipse runs through P2 (170, 100), and only
  // above the horizontal through P1 (70, 140).
  EXPECT_TRUE(Near(170, 100, kLevel));
  // Its top: semi-axes sqrt(2) (100, 40) around P1.
  EXPECT_TRUE(Near(70, 140 - 57, kLevel));
  EXPECT_FALSE(Near(70, 140 + 57, kLevel));
  // Clipped to the panel.
  // Its left end lies far outside: cut at the panel's edge.
  for (int y = 0; y < 200; ++y) EXPECT_NE(At(image_, 49, y), kLevel);
  EXPECT_TRUE(Near(51, 84, kLevel));

  // Downward swing: the half below.
  Fresh();
  TPrimitive down = Swing(1);
  for (TRatioLevel& level : down.FibRatios) level.Shown = level.Ratio == 100;
  down.price_min = 110;
  down.price_max = 100;
  ChartingOptions().Primitive_Fib_Ellipse_Adjust_To = 1;
  Draw(down);
  Done();
  // Outer radius: semi-axes 100 and 40 around (70, 100).
  EXPECT_TRUE(Near(70, 140, kLevel));
  EXPECT_FALSE(Near(70, 60, kLevel));
  EXPECT_TRUE(Near(170, 100, kLevel));
}

TEST_F(FibonacciTest, DegenerateEllipsesAndLevels) {
  TPrimitive point = Swing(1);
  point.price_max = point.price_min;
  point.t_max = point.t_min;
  Draw(point);
  TPrimitive flat = Swing(0);
  flat.price_max = flat.price_min;
  flat.t_max = flat.t_min;
  flat.Fib_AZ = "0,100,255";
  Draw(flat, 0);
  Draw(flat, 1);
  Done();
  EXPECT_EQ(CountColour(kRed), 0);
}

TEST_F(FibonacciTest, GridRepeatsItsTwoBaseLines) {
  TPrimitive f = Line(3, 100, 2 * kDay, 104, 4 * kDay);  // (70, 140) to (90, 124)
  f.Fib_Base_Line = {static_cast<std::int32_t>(kBase), 0xFFFFFF, 0, 1};
  f.Retr_Line = {static_cast<std::int32_t>(kBlue), 0xFFFFFF, 0, 1};
  Draw(f);
  Done();
  EXPECT_TRUE(Near(110, 108, kBase));  // AB runs across the panel
  EXPECT_EQ(CountColour(kBlue), 0);    // no parallels without C

  Fresh();
  f.price_grid = 95;  // (100, 160)
  f.t_grid = 5 * kDay;
  Draw(f);
  Done();
  EXPECT_TRUE(Near(115, 170, kBase));  // AC, beyond C
  // AB moved by its time extent: through (90, 140) and (110, 124).
  EXPECT_TRUE(Near(100, 132, kBlue));
  // AC moved by its price extent -5: through (70, 160) and (100, 180).
  EXPECT_TRUE(Near(85, 170, kBlue));
}

TEST_F(FibonacciTest, OneTwoEightTargetsAndColours) {
  TPrimitive f = Line(4, 100, 2 * kDay, 110, 6 * kDay);
  f.price_grid = 108;  // above the middle 105: low-high-low, targets below C
  f.t_grid = 8 * kDay;
  f.Ratio_128 = "0.5;x 1";
  f.Retr_Line = {static_cast<std::int32_t>(kLevel), 0xFFFFFF, 0, 1};
  f.ClickProceessed = f.ClickCount - 1;
  Draw(f);
  EXPECT_TRUE(HasText("Low-High-Low  103.00"));
  EXPECT_TRUE(HasText("Low-High-Low  98.00"));
  EXPECT_EQ(texts_.size(), 2u);
  Done();
  // Targets 108 - 10 q at day 8 + 4 q.
  EXPECT_EQ(At(image_, 60, YOf(103)), kLevel);
  EXPECT_EQ(At(image_, 150, 60), kLevel);  // day 10
  EXPECT_EQ(At(image_, 170, 60), kLevel);  // day 12
  // The first two anchors are marked blue, C red, whatever the options.
  EXPECT_TRUE(Near(70 - 4, 140, kBlue, 0));
  EXPECT_TRUE(Near(130 - 4, YOf(108), kRed, 0));

  Fresh();
  f.price_grid = 102;  // below the middle: high-low-high, targets above
  Draw(f);
  EXPECT_TRUE(HasText("High-Low-High  107.00"));
}

}  // namespace
}  // namespace pendrel
