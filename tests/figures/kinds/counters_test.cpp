/*
 * Draws kind 23 figures over a history of flat daily bars and checks what they measure: the
 * caption suffix, the text beside the line, the message to the figure list and the cycles.
 * Counter() ties each figure to history_, which SetUp() must have filled before the first Draw().
 * The chart gives 10 pixels to a day and 4 to a price unit, and the expected positions follow from
 * that. Word parsing and sampling steps are tested without a figure.
 */
#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "figures/figure_draw_fixture.h"
#include "figures/figure_frame.h"
#include "figures/figure_list_window.h"
#include "foundation/text/number_text.h"
#include "platform/forms.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// Forty daily bars on days 1 to 40 that close at their open, one axis slot
// each; the chart shows days 0 to 20 and prices 90 to 130.
class CounterTest : public FigureDrawTest {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 40; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = i * kDay;
      for (double& v : bar->Fields) v = 100;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    // This entry takes slot 0, so that day i stands in slot i.
    history_.TimeAxis.Add(kNoAnchor);
    for (int i = 1; i <= 40; ++i) history_.TimeAxis.Add(i * kDay);
    history_.ComputeTimeRange();
  }
  // Qt deletes an object given to deleteLater() when this event is delivered, so it is delivered
  // here before the next test.
  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  TPrimitive Counter(int kind, double p1, double t1, double p2, double t2) {
    TPrimitive f = Line(23, p1, t1, p2, t2);
    f.Owner = &history_;
    f.Counter_Kind = static_cast<std::uint8_t>(kind);
    f.Counter_FontSize = 9;
    f.Counter_Allign = 0;
    return f;
  }
  TTime_Set history_{100, kDay};
};

TEST_F(CounterTest, MeasuredTextsInTheCaptionSuffix) {
  struct Case {
    // Kinds 1 and 2 count the bars at both ends: days 2 to 12 are 11 bars, and days 2 to 11 are 10
    // of the 40, or 25 %.
    int kind;
    double t1, t2, p2;
    // Price units per day for kind 18. Ten days and ten price units at scale 2 give hypot(10, 10 /
    // 2) = 11.2 days, or twice that as a price when in_dollars is 1.
    double scale;
    int in_dollars;
    std::string suffix;
  } cases[] = {
      {14, 2, 12.5, 110, 0, 0, " (10.5d)"},
      {14, 12.5, 2, 110, 0, 0, " (10.5d)"},
      {15, 2, 2.5, 110, 0, 0, " (12.0h)"},
      {11, 2, 12, 110, 0, 0, " ()"},
      {3, 2, 12, 110, 0, 0, " ()"},  // every bar closes at its open
      {1, 2, 12, 110, 0, 0, " (11)"},
      {2, 2, 11, 110, 0, 0, " (25.0%)"},
      {18, 2, 12, 110, 0, 0, " ()"},  // no scale: no distance
      {18, 2, 12, 110, 2, 0, " (11.2 d)"},
      {18, 2, 12, 110, 2, 1, " ($" + FloatToStrPoint(2 * std::hypot(10.0, 5.0)) + ")"},
      {10, 2, 12, 110, 0, 0, " (108)"},  // hypot(100, 40) pixels
  };
  for (const Case& c : cases) {
    Fresh();
    TPrimitive f = Counter(c.kind, 100, c.t1 * kDay, c.p2, c.t2 * kDay);
    f.Counter_Scale = c.scale;
    f.Counter_Distance_Price = c.in_dollars;
    Draw(f);
    EXPECT_EQ(f.CaptionSuffix.str(), c.suffix) << "kind " << c.kind;
  }
}

TEST_F(CounterTest, TextBesideTheMiddleByAlignment) {
  // A line rising from (70, 140) to (170, 100): its middle is (120, 120).
  TPrimitive f = Counter(14, 100, 2 * kDay, 110, 12 * kDay);
  Draw(f);
  ASSERT_EQ(texts_.size(), 1u);
  EXPECT_EQ(texts_[0].x, 120);
  EXPECT_EQ(texts_[0].y, 121);

  Fresh();
  f.Counter_Allign = 1;
  Draw(f);
  ASSERT_EQ(texts_.size(), 1u);
  EXPECT_LT(texts_[0].x, 120);
  EXPECT_LT(texts_[0].y, 120);

  Fresh();
  // Alignment 2 hides the text, but the measurement must still reach the caption.
  f.Counter_Allign = 2;
  Draw(f);
  EXPECT_TRUE(texts_.empty());
  EXPECT_EQ(f.CaptionSuffix.str(), " (10.0d)");
}

TEST_F(CounterTest, CaptionChangeIsAnnouncedOnce) {
  // The window has to exist before the first draw, which already changes the suffix from empty to
  // " (10.0)" and sends a message.
  FigureListWindow window;
  TPrimitive f = Counter(0, 100, 2 * kDay, 110, 12 * kDay);
  Draw(f);
  EXPECT_EQ(f.CaptionSuffix.str(), " (10.0)");
  EXPECT_EQ(window.received, 1);
  Draw(f);
  EXPECT_EQ(window.received, 1);
  f.t_max = 14 * kDay;
  Draw(f);
  EXPECT_EQ(f.CaptionSuffix.str(), " (12.0)");
  EXPECT_EQ(window.received, 2);
}

TEST_F(CounterTest, RadiusWordsAndSamplingSteps) {
  // A per cent word is taken of the second argument, 50 % of 10 being 5; a plain number stays as
  // it is, and "abc" is skipped.
  const std::vector<double> radii = CycleRadii("50% 50;abc,25", 10);
  EXPECT_EQ(radii, (std::vector<double>{5, 50, 25}));
  // The pairs sit on both sides of the limits 200, 700 and 5000, each of which still belongs to
  // the finer step.
  const std::pair<std::int64_t, double> steps[] = {{5001, 2},  {5000, 1},  {701, 1},
                                                   {700, 0.5}, {201, 0.5}, {200, 0.1}};
  for (const auto& [bars, factor] : steps) EXPECT_EQ(CycleSamplingFactor(bars), factor) << bars;
}

TEST_F(CounterTest, EquidistantCycleAroundTheFirstAnchor) {
  // Anchors ten days apart at one price, one price unit per day: "50%" is a
  // circle of five days (50 px) and five price units (20 px) around
  // (150, 100).
  TPrimitive f = Counter(18, 110, 10 * kDay, 110, 20 * kDay);
  f.Counter_Scale = 1;
  f.Counter_Vew_Equdistant = true;
  f.Counter_Vew_Harmonics = "50%";
  Draw(f);
  EXPECT_NEAR(f.CounterTimeSpan, 10, 1e-6);
  EXPECT_DOUBLE_EQ(f.CounterPriceSpan, 0);
  Done();
  EXPECT_TRUE(Near(150, 80, kLineRed));
  EXPECT_TRUE(Near(150, 120, kLineRed));
  EXPECT_TRUE(Near(100, 100, kLineRed, 2));

  // Without a scale there are no cycles.
  Fresh();
  // Only the scale changes, so the missing circle is due to it alone.
  f.Counter_Scale = 0;
  Draw(f);
  Done();
  EXPECT_FALSE(Near(150, 80, kLineRed));
}

}  // namespace
}  // namespace pendrel
