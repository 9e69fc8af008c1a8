#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "figures/figure_draw_fixture.h"
#include "figures/figure_frame.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr std::uint32_t kString = 0x008000;
constexpr std::uint32_t kBase = 0xFF0000;
constexpr std::uint32_t kSilver = 0xC0C0C0;

// Forty daily bars on days 1 to 40, one axis slot per bar; the chart shows
// days 0 to 20 (10 px a day) and prices 90 to 130 (4 px a unit).
class HarmonicStringTest : public FigureDrawTest {
 protected:
  void Load(const std::function<double(int)>& close) {
    for (int i = 1; i <= 40; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = i * kDay;
      for (double& v : bar->Fields) v = close(i);
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.TimeAxis.Add(kNoAnchor);
    for (int i = 1; i <= 40; ++i) history_.TimeAxis.Add(i * kDay);
    history_.ComputeTimeRange();
  }
  TPrimitive String(int sub_kind, int val1, double t1, double t2, int time_bar = 0) {
    TPrimitive f(16, time_bar, &history_, 0);
    f.price_min = 100;
    f.t_min = t1;
    f.price_max = 110;
    f.t_max = t2;
    f.Primitive1617_Kind = sub_kind;
    f.Primitive1617_Val1 = val1;
    f.Primitive1617_Val2 = 0;
    f.Primitive1617_Val4 = 3;
    f.Fib_Base_Line = {static_cast<std::int32_t>(kString), 0xFFFFFF, 0, 1};
    f.Pitchfork_Angle_Style = {static_cast<std::int32_t>(kBase), 0xFFFFFF, 0, 1};
    return f;
  }
  TTime_Set history_{100, kDay};
};

TEST_F(HarmonicStringTest, FourierLevelAtTheMeanCloseAcrossThePanel) {
  // Closes alternate 100 and 110: the mean is 105, row 180 - 15 * 4 = 120.
  Load([](int i) { return i % 2 == 0 ? 110.0 : 100.0; });
  TPrimitive f = String(0, 0, 2 * kDay, 17 * kDay);
  Draw(f);
  Done();
  EXPECT_TRUE(Near(60, 120, kString));
  EXPECT_TRUE(Near(240, 120, kString));
  EXPECT_TRUE(Near(100, 120, kBase));  // the base line between the anchors
  EXPECT_EQ(CountColour(kSilver), 0);

  // Scaled to its own values the flat level has no range: nothing.
  Fresh();
  f.Primitive1617_Val2 = 1;
  Draw(f);
  Done();
  EXPECT_EQ(CountColour(kString) + CountColour(kBase), 0);
}

TEST_F(HarmonicStringTest, MissingCloseLeavesTheLevelAtTheMeanOfTheOthers) {
  Load([](int i) { return i == 5 ? kMissing : 110.0; });
  TPrimitive f = String(0, 0, 2 * kDay, 17 * kDay);
  Draw(f);
  Done();
  EXPECT_TRUE(Near(240, 100, kString));  // 110 at row 180 - 20 * 4, past the base line
}

TEST_F(HarmonicStringTest, StringBelowThePanelWidensTheScaleInSilver) {
  Load([](int) { return 80.0; });
  TPrimitive f = String(0, 0, 2 * kDay, 17 * kDay);
  Draw(f);
  Done();
  EXPECT_GT(CountColour(kSilver), 0);
  EXPECT_EQ(CountColour(kString), 0);

  // A Volume target is not a price-panel field: scaled into the anchors'
  // rows instead, where a flat level has no range.
  Fresh();
  f.Primitive1617_Val4 = 4;
  Draw(f);
  Done();
  EXPECT_EQ(CountColour(kSilver) + CountColour(kString), 0);
}

TEST_F(HarmonicStringTest, AnchorsRightToLeftDrawTheSameString) {
  Load([](int i) { return 110 + 8 * std::sin(i * 0.7); });
  TPrimitive f = String(0, 3, 2 * kDay, 17 * kDay);
  Draw(f);
  const QImage forward = Done().copy();
  Fresh();
  TPrimitive g = String(0, 3, 17 * kDay, 2 * kDay);
  g.price_min = 110;
  g.price_max = 100;
  Draw(g);
  EXPECT_EQ(Done(), forward);
}

TEST_F(HarmonicStringTest, PeriodListsAndOvertones) {
  struct Case {
    const char* text;
    int overtones;
    bool by_bar;
    std::vector<double> periods;
  } cases[] = {
      {"1Y 30 12H", 1, false, {365.24219879, 30, 0.5}},
      {"1y@30d", 1, false, {365.24219879, 30}},
      // By bar the overtones must be longer than ten bars: 30, 15, but not 10.
      {"30", 3, true, {30, 15}},
      {"abc 20,5", 1, false, {20.5}},
      {"", 4, false, {}},
  };
  for (const Case& c : cases) {
    const std::vector<double> got = HarmonicPeriods(c.text, c.overtones, c.by_bar, kDay);
    ASSERT_EQ(got.size(), c.periods.size()) << c.text;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.periods[i], 1e-9) << c.text;
  }
}

TEST_F(HarmonicStringTest, HarmonicStringFitsASineOfItsPeriod) {
  // A pure ten-day sine around 0 on a period of 10: the fitted curve spans
  // the whole panel height.
  Load([](int i) { return 110 + 10 * std::sin(2 * std::numbers::pi * i / 10.0); });
  TPrimitive f = String(2, 1, 2 * kDay, 30 * kDay);
  f.Advanced_Lines = "10";
  Draw(f);
  Done();
  int top = 1000, bottom = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 50; x <= 250; ++x)
      if (test::At(image_, x, y) == kString) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_LE(top, 22);
  EXPECT_GE(bottom, 177);
}

TEST_F(HarmonicStringTest, AutoregressionOnlyRightOfTheSecondAnchorAndNotByBar) {
  Load([](int i) { return 100 + i + 3 * std::sin(i * 1.3); });
  TPrimitive f = String(1, 3, 2 * kDay, 10 * kDay);
  Draw(f);
  Done();
  EXPECT_GT(CountColour(kString), 0);
  EXPECT_EQ(DrawnOutsideColumns(99, 251), 0);

  Fresh();
  TPrimitive by_bar = String(1, 3, 2, 10, 1);
  Draw(by_bar, 1, false, 1, 130, 20);
  Done();
  EXPECT_EQ(CountColour(kString), 0);

  // An order the fit refuses draws nothing.
  Fresh();
  f.Primitive1617_Val1 = 401;
  Draw(f);
  Done();
  EXPECT_EQ(CountColour(kString), 0);
}

TEST_F(HarmonicStringTest, AnchorsOnOneBarDrawOnlyTheMarks) {
  Load([](int) { return 110.0; });
  TPrimitive f = String(0, 3, 5 * kDay, 5 * kDay);
  Draw(f);
  Done();
  EXPECT_EQ(CountColour(kString) + CountColour(kBase), 0);
}

}  // namespace
}  // namespace pendrel
