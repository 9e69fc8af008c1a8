#include <gtest/gtest.h>

#include <vector>

#include "figures/charting_options.h"
#include "figures/figure_draw_fixture.h"
#include "figures/primitive.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::At;

TEST_F(FigureDrawTest, TrendLineByProlongation) {
  TPrimitive plain = Line(0, 100, 5 * kDay, 110, 10 * kDay);  // (100, 140) to (150, 100)
  plain.Trend_Line_Prolong = 3;
  Draw(plain);
  // The background passes draw nothing for a trend line.
  TPrimitive other = Line(0, 95, 0, 95, 20 * kDay);
  Draw(other, 0);
  Draw(other, 3);
  QImage& img = Done();
  EXPECT_EQ(At(img, 125, 120), kLineRed);
  EXPECT_EQ(At(img, 175, 80), kWhite);  // beyond the second anchor
  EXPECT_EQ(At(img, 150, 160), kWhite);
}

TEST_F(FigureDrawTest, TrendLineAcrossThePanel) {
  TPrimitive both_ways = Line(0, 100, 5 * kDay, 110, 10 * kDay);
  both_ways.Trend_Line_Prolong = 0;
  Draw(both_ways);
  QImage& img = Done();
  EXPECT_EQ(At(img, 175, 80), kLineRed);
  EXPECT_EQ(At(img, 75, 160), kLineRed);
  EXPECT_EQ(At(img, 48, 180), kWhite);  // clipped at the panel
}

TEST_F(FigureDrawTest, SkipRules) {
  {
    // Laid out by bar on a chart by time; a panel without a price range.
    TPrimitive by_bar = Line(0, 100, 5, 110, 10);
    by_bar.TimeBar = 1;
    Draw(by_bar);
    TPrimitive flat = Line(0, 100, 5 * kDay, 110, 10 * kDay);
    Draw(flat, 1, false, 0, 90);
    // Kinds not drawn at all.
    TPrimitive parabolic = Line(17, 100, 5 * kDay, 110, 10 * kDay);
    TPrimitive empty_kind = Line(27, 100, 5 * kDay, 110, 10 * kDay);
    Draw(parabolic);
    Draw(empty_kind);
    EXPECT_TRUE(texts_.empty());
    EXPECT_EQ(CountColour(kLineRed), 0);
  }
  {
    // Being drawn with one anchor: nothing, not even the measurement box.
    TPrimitive started(0, 0, nullptr, 0);
    started.AddClickPoint(0, false, 100, 5 * kDay);
    started.price_max = kNoAnchor;
    Draw(started);
    EXPECT_TRUE(texts_.empty());
    EXPECT_EQ(CountColour(0x00FFFF), 0);
  }
}

TEST_F(FigureDrawTest, MeasurementBoxWhileDrawn) {
  TPrimitive f(0, 0, nullptr, 0);
  f.AddClickPoint(0, false, 100, 0);
  f.DragTo(0, 110, 10 * kDay);
  Draw(f);
  EXPECT_TRUE(HasText("1.0000$/day"));
  EXPECT_TRUE(HasText("$10.00"));
  ASSERT_EQ(texts_.size(), 4u);
  EXPECT_EQ(texts_[3].text.substr(0, 2), "10");  // the period, in days
  ASSERT_NE(TextStarting("21"), nullptr);        // 40 px up over 100 px across
  EXPECT_EQ(texts_.front().x, 3);
  EXPECT_EQ(texts_.front().y, 2);
  QImage& img = Done();
  EXPECT_EQ(At(img, 1, 1), 0x808000u);  // the box's frame
}

TEST_F(FigureDrawTest, MeasurementBoxTexts) {
  {
    // Falling at 45 degrees on screen: a negative angle.
    TPrimitive f(0, 0, nullptr, 0);
    f.AddClickPoint(0, false, 120, 0);
    f.DragTo(0, 100, 8 * kDay);  // 80 px right, 80 px down
    Draw(f);
    const std::string* angle = TextStarting("-");
    ASSERT_NE(angle, nullptr);
    EXPECT_EQ(angle->rfind("-45", 0), 0u);
  }
  texts_.clear();
  {
    TPrimitive fan(8, 0, nullptr, 0);
    fan.Gan_Fan_Scale = 2;
    fan.AddClickPoint(0, false, 100, 0);
    fan.DragTo(0, 121, 10 * kDay);
    Draw(fan);
    const std::string* rate = TextStarting("0.");
    ASSERT_NE(rate, nullptr);
    EXPECT_NE(rate->find(" Sqroot$/day"), std::string::npos) << *rate;
  }
  texts_.clear();
  {
    // By bar with a zero bar length: the texts stay empty, the box stands.
    TTime_Set history(10, 0);
    TPrimitive f(0, 1, &history, 0);
    f.AddClickPoint(1, false, 100, 2);
    f.DragTo(1, 110, 4);
    Draw(f, 1, false, 1, 130, 20);
    ASSERT_EQ(texts_.size(), 4u);
    for (const auto& t : texts_) EXPECT_EQ(t.text, "");
  }
  texts_.clear();
  {
    // A grabbed complete figure shows the box; a plain complete one not.
    TPrimitive f = Line(0, 100, 0, 110, 10 * kDay);
    Draw(f);
    EXPECT_TRUE(texts_.empty());
    f.GrabbedPrice = &f.price_max;
    f.GrabbedTime = &f.t_max;
    Draw(f);
    EXPECT_TRUE(HasText("$10.00"));
  }
}

TEST_F(FigureDrawTest, SelectionMarks) {
  const std::uint32_t mark = 0x800080;
  {
    TPrimitive f = Line(0, 100, 5 * kDay, 110, 10 * kDay);
    Draw(f, 1, false);
    EXPECT_EQ(CountColour(mark), 0);
    Draw(f, 1, true);
    EXPECT_GT(CountColour(mark), 0);
  }
  canvas_.reset();
  image_ = test::White(300, 200);
  canvas_ = std::make_unique<platform::TCanvas>(&image_);
  {
    TPrimitive locked = Line(0, 100, 5 * kDay, 110, 10 * kDay);
    locked.Locked = true;
    Draw(locked, 1, true);
    EXPECT_EQ(CountColour(mark), 0);
  }
  {
    // The first anchor left of the panel gets no mark, the second does.
    TPrimitive f = Line(0, 100, -5 * kDay, 110, 10 * kDay);
    Draw(f, 1, true);
    QImage& img = Done();
    EXPECT_EQ(At(img, 150, 96), mark);  // top edge of the mark round (150, 100)
    for (int y = 130; y < 150; ++y) EXPECT_NE(At(img, 4, y), mark);
  }
}

TEST_F(FigureDrawTest, SupportLineSpansThePanel) {
  TPrimitive f = Line(1, 95, 5 * kDay, 100, 6 * kDay);  // level at y = 140
  Draw(f, 1, true);
  ASSERT_EQ(texts_.size(), 1u);
  EXPECT_EQ(texts_[0].text, "100.00");
  EXPECT_EQ(texts_[0].x, 50);
  EXPECT_EQ(texts_[0].y, 141);
  QImage& img = Done();
  EXPECT_EQ(At(img, 51, 140), kLineRed);
  EXPECT_EQ(At(img, 248, 140), kLineRed);
  EXPECT_EQ(At(img, 52, 120), kWhite);
  EXPECT_EQ(CountColour(0x800080), 0);  // no marks for this kind
}

TEST_F(FigureDrawTest, PercentageLabels) {
  struct Case {
    double from, to;
    const char* label;
  } cases[] = {{100, 112.5, "12.50%(12.50)"}, {120, 90, "-25.00%(-30.00)"}, {0, 200, "(200.00)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    texts_.clear();
    TPrimitive f = Line(15, c.from, 2 * kDay, c.to, 10 * kDay);
    Draw(f);
    EXPECT_EQ(f.t_min, f.t_max);  // written back as it draws
    ASSERT_EQ(texts_.size(), 1u);
    EXPECT_EQ(texts_[0].text, c.label);
    EXPECT_EQ(texts_[0].x, 153);  // beside the arrow at day 10
  }
  QImage& img = Done();
  EXPECT_EQ(At(img, 150, 170), kLineRed);  // the arrow's shaft at price 92.5
}

}  // namespace
}  // namespace pendrel
