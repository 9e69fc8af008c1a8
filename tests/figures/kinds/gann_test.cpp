#include <gtest/gtest.h>

#include <cmath>

#include "figures/figure_draw_fixture.h"
#include "figures/figure_frame.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

using test::At;

constexpr std::uint32_t kFan = 0xFF0000;  // Trend_Line in these tests
constexpr std::uint32_t kBase = 0x808000;
constexpr std::uint32_t kRetr = 0x008000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kMark = 0x800080;

TEST(GannFanFactor, RatioWordForms) {
  struct Case {
    const char* word;
    double factor;  // NAN: the item is skipped
  };
  const double half_angle = std::tan(std::numbers::pi / 8);
  for (const Case c :
       {Case{"1x2", 0.5}, Case{"1X4", 0.25}, Case{"3x1", 3}, Case{"1/2", half_angle},
        Case{"1:2", half_angle}, Case{"50%", 0.5}, Case{"26.565*", 0.5}, Case{"0.5", 0.5},
        Case{"0,5", 0.5}, Case{"1,5x3", 0.5}, Case{"1x0", NAN}, Case{"x2", NAN}, Case{"abc", NAN},
        Case{"1/0", NAN}, Case{"%", NAN}, Case{"ax2", NAN}}) {
    SCOPED_TRACE(c.word);
    const std::optional<double> k = GannFanFactor(c.word);
    if (std::isnan(c.factor)) {
      EXPECT_FALSE(k.has_value());
    } else {
      ASSERT_TRUE(k.has_value());
      EXPECT_NEAR(*k, c.factor, 1e-4);
    }
  }
}

class GannTest : public FigureDrawTest {
 protected:
  // P1 (100, day 2) at (70, 140), P2 (110, day 6) at (110, 100).
  static TPrimitive Fan() {
    TPrimitive f = Line(8, 100, 2 * kDay, 110, 6 * kDay);
    f.Trend_Line = {static_cast<std::int32_t>(kFan), 0xFFFFFF, 0, 1};
    f.Fib_Base_Line = {static_cast<std::int32_t>(kBase), 0xFFFFFF, 0, 1};
    return f;
  }
  // P1 (100, day 2) at (70, 140), P2 at (x2, y2) of price p2 on day d2.
  static TPrimitive Square(double p2, double d2) {
    TPrimitive f = Line(14, 100, 2 * kDay, p2, d2 * kDay);
    f.Trend_Line = {static_cast<std::int32_t>(kFan), 0xFFFFFF, 0, 1};
    f.Fib_Base_Line = {static_cast<std::int32_t>(kBase), 0xFFFFFF, 0, 1};
    f.Retr_Line = {static_cast<std::int32_t>(kRetr), 0xFFFFFF, 0, 1};
    return f;
  }
};

TEST_F(GannTest, NewFanDrawsBaseAndEightLines) {
  TPrimitive f = Fan();
  Draw(f);
  Done();
  EXPECT_TRUE(Near(90, 120, kBase));  // the base line
  // 1x2 reaches half the rise at P2's time and runs on; mirrored, the full
  // rise after half the time.
  EXPECT_TRUE(Near(150, 100, kFan));
  EXPECT_TRUE(Near(80, 120, kFan));
  // 1x4 and its twin.
  EXPECT_TRUE(Near(150, 120, kFan));
  EXPECT_TRUE(Near(75, 120, kFan));
  // 1x8: an eighth of the rise at P2's time.
  EXPECT_TRUE(Near(150, 130, kFan));
  // Nothing behind P1, nor mirrored below it by default.
  EXPECT_FALSE(Near(50, 150, kFan));
  EXPECT_FALSE(Near(150, 180, kFan, 0));
}

TEST_F(GannTest, FanItemsColoursAndSkips) {
  TPrimitive f = Fan();
  f.Gan_Fan_Mirrored = false;
  f.Gan_Fan_Lines1 = "1x0;x2;abc;90*;1x2 RED extra;1x4 NOCOLOUR";
  Draw(f);
  Done();
  EXPECT_TRUE(Near(150, 100, kRed));  // 1x2 in red
  EXPECT_TRUE(Near(150, 120, kFan));  // 1x4 in the line's own colour
  // Only those two fan lines: a tangent too steep to draw ends its item.
  EXPECT_FALSE(Near(70, 60, kFan));
  EXPECT_FALSE(Near(70, 60, kRed));
}

TEST_F(GannTest, PriceMirrorReflectsAcrossTheFirstAnchor) {
  TPrimitive f = Fan();
  f.Gan_Fan_Lines1 = "1x2";
  f.Gan_Fan_Price_Mirror = true;
  Draw(f);
  Done();
  EXPECT_TRUE(Near(90, 160, kBase));  // base line to (110, 180)
  EXPECT_TRUE(Near(150, 180, kFan));  // 1x2 reflected
  EXPECT_TRUE(Near(80, 160, kFan));   // and its twin
  EXPECT_TRUE(Near(150, 100, kFan));
}

TEST_F(GannTest, SquareRootScaleCurves) {
  TPrimitive f = Fan();
  f.Gan_Fan_Scale = 2;
  f.Gan_Fan_Lines1 = "1x2";
  f.Gan_Fan_Mirrored = false;
  Draw(f);
  Done();
  // The base line ends at P2; the fan curve runs on to the panel's edge.
  EXPECT_TRUE(Near(110, 100, kBase));
  EXPECT_FALSE(Near(130, 80, kBase, 3));
  int right_edge = 0;
  for (int y = 20; y <= 180; ++y) right_edge += At(image_, 249, y) == kFan;
  EXPECT_GT(right_edge, 0);
}

TEST_F(GannTest, FanLabel) {
  struct Case {
    std::uint8_t scale;
    double t2;
    bool actual_angle;
    const char* text;
  };
  // Ten days and ten price units apart; the same moment; the square scale.
  for (const Case c : {Case{0, 12, false, "1.0000 $/day"}, Case{1, 12, false, "210.00 Sqr$/day"},
                       Case{0, 2, false, ""}, Case{0, 2, true, "  90"}}) {
    SCOPED_TRACE(c.text);
    Fresh();
    TPrimitive f = Fan();
    f.t_max = c.t2 * kDay;
    f.Gan_Fan_Scale = c.scale;
    f.Gan_Fan_Point_Angle = true;
    f.Gan_Fan_Point_Actual_Angle = c.actual_angle;
    Draw(f, 1, false, 0, 130);
    ASSERT_EQ(texts_.size(), 1u);
    EXPECT_EQ(texts_[0].text.rfind(c.text, 0), 0u) << texts_[0].text;
    if (c.t2 == 2) {
      EXPECT_EQ(texts_[0].text.find("$/"), std::string::npos);
    }
    // Below P1 for a rising base line.
    EXPECT_EQ(texts_[0].x, 71);
    EXPECT_EQ(texts_[0].y, 141);
  }
}

TEST_F(GannTest, FanLabelByBar) {
  TTime_Set history(100, DayInCenturies);
  TPrimitive f(8, 1, &history, 0);
  f.price_min = 100;
  f.t_min = 2;
  f.price_max = 110;
  f.t_max = 12;
  f.ClickProceessed = f.ClickCount;
  f.Gan_Fan_Point_Angle = true;
  Draw(f, 1, false, 1, 130, 20);
  ASSERT_EQ(texts_.size(), 1u);
  EXPECT_EQ(texts_[0].text, "1.0000 $/bar = 1.0000 $/day");
  // Without a bar interval the label is left out; the fan is still drawn.
  texts_.clear();
  history.TimeTick = 0;
  Draw(f, 1, false, 1, 130, 20);
  EXPECT_TRUE(texts_.empty());
}

TEST_F(GannTest, SquareRepeatsAndMarksOnlyTheMiddleBox) {
  // Boxes of 20 x 20 px from (70, 140) to (90, 120).
  for (const int n : {0, 1, -1}) {
    SCOPED_TRACE(n);
    Fresh();
    TPrimitive f = Square(105, 4);
    f.Gann_Sq_Prolong = n;
    Draw(f, 1, true);
    Done();
    // Points of the sides that no diagonal or circle covers.
    EXPECT_EQ(At(image_, 88, 140) == kBase, n >= 0);
    EXPECT_EQ(At(image_, 108, 140) == kBase, n >= 1);  // the box to the right
    EXPECT_EQ(At(image_, 88, 100) == kBase, n >= 1);   // the box above
    EXPECT_EQ(At(image_, 128, 140) == kBase, false);   // two boxes away
    EXPECT_EQ(At(image_, 66, 140) == kMark, n >= 0);
    // No mark on the outer boxes' corners.
    EXPECT_NE(At(image_, 114, 100), kMark);
    if (n < 0) {
      EXPECT_EQ(CountColour(kWhite), 300 * 200);
    }
  }
}

TEST_F(GannTest, LargestSquareCoversThePanel) {
  TPrimitive f = Square(105, 4);
  f.Gann_Sq_Prolong = 1000;
  Draw(f);
  Done();
  // The boxes 8 to the right and 7 up and down, near the panel's corners.
  EXPECT_EQ(At(image_, 248, 140), kBase);
  EXPECT_EQ(At(image_, 248, 20), kBase);
  EXPECT_EQ(At(image_, 52, 160), kBase);
  // Nothing outside the panel.
  for (int x = 0; x < 300; ++x) EXPECT_EQ(At(image_, x, 10), kWhite) << x;
}

TEST_F(GannTest, SquareOverlaysAndCircles) {
  // One box of 80 x 80 px from (70, 140) to (150, 60), centred on (110, 100).
  TPrimitive f = Square(120, 10);
  Draw(f);
  Done();
  EXPECT_TRUE(Near(145, 80, kRetr));  // the inscribed circle
  EXPECT_EQ(At(image_, 72, 120), kWhite);
  EXPECT_FALSE(Near(166, 100, kRetr));
  EXPECT_TRUE(Near(110, 100, kFan));  // the diagonals cross in the middle

  Fresh();
  f.Text_Style.reset();
  f.Text_Style.set(1);
  f.Text_Style.set(15);
  Draw(f);
  Done();
  EXPECT_FALSE(Near(145, 80, kRetr));
  EXPECT_TRUE(Near(166, 100, kRetr));  // through the corners
  for (const int y : {120, 100, 80}) EXPECT_EQ(At(image_, 72, y), kFan) << y;
  for (const int x : {90, 110, 130}) EXPECT_EQ(At(image_, x, 138), kFan) << x;
}

TEST_F(GannTest, DegenerateAnchorsDrawNothingHarmful) {
  TPrimitive square = Square(100, 2);
  square.Gann_Sq_Prolong = 3;
  square.Text_Style.set(1);
  Draw(square);
  TPrimitive fan = Fan();
  fan.price_max = fan.price_min;
  fan.t_max = fan.t_min;
  fan.Gan_Fan_Price_Mirror = true;
  fan.Gan_Fan_Point_Angle = true;
  Draw(fan);
  TPrimitive missing = Fan();
  missing.price_max = kNoAnchor;
  Draw(missing);
  Done();
  EXPECT_EQ(DrawnOutsideColumns(60, 80), 0);
}

}  // namespace
}  // namespace pendrel
