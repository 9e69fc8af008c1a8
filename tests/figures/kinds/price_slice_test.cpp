#include <memory>
#include <vector>

#include "figures/charting_options.h"
#include "figures/figure_draw_fixture.h"
#include "price/chart/chart_drawing_hooks.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr std::uint32_t kTemplate = 0x00FF00;

struct Curve {
  TRect rect;
  std::uint32_t colour;
  int width;
  double from, to;
  double close_min, close_max;  // the Close range the curve is scaled to
};
struct Scale {
  TRect band;
  double from, to;
};

// Forty daily bars whose Close is their day number, on a chart of days 0 to
// 20 (or axis slots 0 to 20); the chart's drawing routines are stand-ins
// that note what they were asked to draw.
class PriceSliceTest : public FigureDrawTest {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 40; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = i * kDay;
      for (double& v : bar->Fields) v = i;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.TimeAxis.Add(kNoAnchor);
    for (int i = 1; i <= 20; ++i) history_.TimeAxis.Add(i * kDay);
    history_.ComputeTimeRange();
    TChartDrawingHooks& hooks = ChartDrawing();
    hooks.FieldByTime = [this](const TTime_Set& h, platform::TCanvas&, const TRect& r, int slot,
                               std::uint32_t colour, int width, double t1, double t2) {
      EXPECT_EQ(slot, 3);
      curves_.push_back({r, colour, width, t1, t2, h.ViewMin[3], h.ViewMax[3]});
    };
    hooks.FieldByBars = [this](const TTime_Set& h, platform::TCanvas&, const TRect& r, int slot,
                               std::uint32_t colour, int width, std::int32_t first,
                               std::int32_t last) {
      EXPECT_EQ(slot, 3);
      curves_.push_back(
          {r, colour, width, double(first), double(last), h.ViewMin[3], h.ViewMax[3]});
    };
    hooks.TimeScale = [this](const TTime_Set&, platform::TCanvas&, const TRect& r, double t1,
                             double t2) {
      scales_.push_back({r, t1, t2});
    };
    hooks.TimeMarks = [this](const TTime_Set&, platform::TCanvas&, const TRect& r,
                             std::int32_t first, std::int32_t last) {
      scales_.push_back({r, double(first), double(last)});
    };
  }
  void TearDown() override { ChartDrawing() = {}; }

  // Template days 2 to 6, slice ending at day 16: pixels 170 to 210.
  TPrimitive Slice(int time_bar, double t1, double t2, double t3) {
    TPrimitive f(20, time_bar, &history_, 0);
    f.price_min = 100;
    f.t_min = t1;
    f.price_max = 105;
    f.t_max = t2;
    f.price_grid = 100;
    f.t_grid = t3;
    f.Pitchfork_Angle_Style = {static_cast<std::int32_t>(kTemplate), 0xFFFFFF, 0, 2};
    f.Chart_View_Scale = false;
    return f;
  }

  TTime_Set history_{100, kDay};
  std::vector<Curve> curves_;
  std::vector<Scale> scales_;
};

TEST_F(PriceSliceTest, ThreeAnchorsShareTheUpperHalfWithTheSilverCurve) {
  // Swapped first anchors give the same slice.
  for (auto [t1, t2] : {std::pair{2 * kDay, 6 * kDay}, std::pair{6 * kDay, 2 * kDay}}) {
    curves_.clear();
    TPrimitive f = Slice(0, t1, t2, 16 * kDay);
    Draw(f);
    ASSERT_EQ(curves_.size(), 2u);
    const TRect upper{170, 20, 210, 100};
    EXPECT_TRUE(curves_[0].rect == upper);
    EXPECT_EQ(curves_[0].colour, kTemplate);
    EXPECT_EQ(curves_[0].width, 2);
    EXPECT_DOUBLE_EQ(curves_[0].from, 2 * kDay);
    EXPECT_DOUBLE_EQ(curves_[0].to, 6 * kDay);
    EXPECT_EQ(curves_[0].close_min, 2);
    EXPECT_EQ(curves_[0].close_max, 6);
    EXPECT_TRUE(curves_[1].rect == upper);
    EXPECT_EQ(curves_[1].colour, 0xC0C0C0u);
    EXPECT_EQ(curves_[1].width, 1);
    EXPECT_DOUBLE_EQ(curves_[1].from, 12 * kDay);
    EXPECT_DOUBLE_EQ(curves_[1].to, 16 * kDay);
    // Each curve is scaled to its own stretch.
    EXPECT_EQ(curves_[1].close_min, 12);
    EXPECT_EQ(curves_[1].close_max, 16);
  }
}

TEST_F(PriceSliceTest, FourthAnchorSetsTheHeightAndEndsTheComparison) {
  TPrimitive f = Slice(0, 2 * kDay, 6 * kDay, 16 * kDay);
  f.price_grid = 120;   // y 60
  f.price_grid1 = 100;  // y 140
  Draw(f);
  ASSERT_EQ(curves_.size(), 1u);
  EXPECT_TRUE(curves_[0].rect == (TRect{170, 60, 210, 140}));
  EXPECT_EQ(curves_[0].colour, kTemplate);
}

TEST_F(PriceSliceTest, ChartRangesAreUnchangedAfterwards) {
  history_.ViewMin[3] = -7;
  history_.ViewMax[3] = 77;
  history_.FieldMin[3] = -8;
  history_.FieldMax[3] = 88;
  for (int time_bar : {0, 1}) {
    TPrimitive f = Slice(time_bar, time_bar ? 2 : 2 * kDay, time_bar ? 6 : 6 * kDay,
                         time_bar ? 16 : 16 * kDay);
    f.Chart_View_Scale = true;
    Draw(f, 1, false, static_cast<std::uint8_t>(time_bar), 130, time_bar ? 20 : 20 * kDay);
    EXPECT_EQ(curves_.size(), 2u * (time_bar + 1));
    EXPECT_EQ(history_.ViewMin[3], -7);
    EXPECT_EQ(history_.ViewMax[3], 77);
    EXPECT_EQ(history_.FieldMin[3], -8);
    EXPECT_EQ(history_.FieldMax[3], 88);
  }
}

TEST_F(PriceSliceTest, MissingAnchorsEndTheDrawing) {
  const auto mark = static_cast<std::uint32_t>(ChartingOptions().Primitive_Metka_Color1);
  TPrimitive f = Slice(0, 2 * kDay, 6 * kDay, 16 * kDay);
  f.price_grid = kNoAnchor;
  f.Chart_View_Scale = true;
  Draw(f, 1, true);
  Done();
  EXPECT_TRUE(curves_.empty());
  EXPECT_TRUE(scales_.empty());
  EXPECT_TRUE(Near(66, 140, mark));  // the first anchor's mark stays
  EXPECT_TRUE(Near(106, 120, mark));
}

TEST_F(PriceSliceTest, TimeScaleByTimeLabelsTheSliceWithTheTemplatesDates) {
  TPrimitive f = Slice(0, 2 * kDay, 6 * kDay, 16 * kDay);
  f.Chart_View_Scale = true;
  Draw(f);
  ASSERT_EQ(scales_.size(), 1u);
  const Scale& s = scales_[0];
  // Three quarters of the 20-pixel time axis, right above it.
  EXPECT_TRUE(s.band == (TRect{50, 165, 250, 180}));
  // The moment the scale puts under the slice's right edge (pixel 210) is
  // the template's end.
  const double at_right = s.from + (s.to - s.from) * (210 - 50) / 200.0;
  EXPECT_NEAR(at_right, 6 * kDay, 1e-12);
  Done();
  EXPECT_EQ(test::At(image_, 100, 165), kTemplate);
}

// By bar the shifted slot range is cut to the axis (slots 1 to 20) and the
// band to the columns of the slots left, 10 pixels a slot.
TEST_F(PriceSliceTest, TimeMarksByBarStayWithinTheAxis) {
  struct Case {
    double t1, t2, t3;
    TRect band;
    int first, last;
  } cases[] = {
      {2, 6, 16, {150, 165, 250, 180}, 1, 11},   // starts before slot 1
      {10, 14, 2, {50, 165, 120, 180}, 13, 20},  // runs past the last slot
      {5, 6, 6, {50, 165, 240, 180}, 1, 20},     // one slot past the end
  };
  for (const Case& c : cases) {
    scales_.clear();
    curves_.clear();
    Fresh();
    TPrimitive f = Slice(1, c.t1, c.t2, c.t3);
    f.Chart_View_Scale = true;
    Draw(f, 1, false, 1, 130, 20);
    ASSERT_EQ(scales_.size(), 1u) << c.t1;
    EXPECT_TRUE(scales_[0].band == c.band) << scales_[0].band.Left << " " << scales_[0].band.Right;
    EXPECT_EQ(scales_[0].from, c.first) << c.t1;
    EXPECT_EQ(scales_[0].to, c.last) << c.t1;
  }
  // The template's slots by bar, kept within the axis.
  ASSERT_FALSE(curves_.empty());
  EXPECT_EQ(curves_[0].from, 5);
  EXPECT_EQ(curves_[0].to, 6);
}

TEST_F(PriceSliceTest, IntervalWithoutBarsDrawsNoCurve) {
  // Days 50 to 60 hold no bars: the ranges stay empty, so the chart draws
  // nothing there (its own rule); the slice hands on the empty range.
  TPrimitive f = Slice(0, 50 * kDay, 60 * kDay, 16 * kDay);
  Draw(f);
  ASSERT_FALSE(curves_.empty());
  EXPECT_GT(curves_[0].close_min, curves_[0].close_max);
}

}  // namespace
}  // namespace pendrel
