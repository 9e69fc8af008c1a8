// The drawing tools' arithmetic: the point a chart click gives a figure,
// the deeper tint of a second bar figure, and the planetary bar figures
// seeded from a cycle of a small straight-line planetary time scale.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "astro_kernel/time/planetary_time.h"
#include "figures/primitive.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "planetary_bar_cache.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/state_rules/drawing_tools.h"

namespace pendrel::test {
namespace {

TEST(FigureClickPoint, TimeViewTakesTheMomentBarViewTheColumn) {
  // Prices 100 (bottom row 210) to 200 (top row 10); axis 5..25 across
  // columns 20..420.
  const TChartScales chart{{20, 10, 420, 210}, 100, 200, 5, 25};
  const auto time = FigureClickPoint(0, 123.5, 150, 120, 60, chart);
  ASSERT_TRUE(time);
  EXPECT_DOUBLE_EQ(time->Price, 175);
  EXPECT_DOUBLE_EQ(time->Time, 123.5);
  const auto bar = FigureClickPoint(1, 123.5, 150, 120, 210, chart);
  ASSERT_TRUE(bar);
  EXPECT_DOUBLE_EQ(bar->Price, 100);
  EXPECT_DOUBLE_EQ(bar->Time, 10);
  // Off the chart: no point in either view.
  for (std::uint8_t view : {0, 1}) {
    EXPECT_FALSE(FigureClickPoint(view, 1e10, 150, 120, 60, chart));
    EXPECT_FALSE(FigureClickPoint(view, 123.5, 1e10, 120, 60, chart));
  }
  // A panel of no height gives no price.
  EXPECT_FALSE(FigureClickPoint(0, 123.5, 150, 120, 60, {{20, 10, 420, 10}, 100, 200, 5, 25}));
}

TEST(DeeperTint, MovesEachChannelAThirdFurtherFromWhite) {
  EXPECT_EQ(DeeperTint(0xD3FFD5), 0xC4FFC6u);
  EXPECT_EQ(DeeperTint(0xD3D4FF), 0xC4C5FFu);
  EXPECT_EQ(DeeperTint(0xFFFFFF), 0xFFFFFFu);
}

class SeedPlanetaryBarTest : public ProgramStateTest {
 protected:
  // Daily bars at noon from 1 March 2024; a new moon `lead` days before
  // the last bar.
  void Load(int bars, double lead, double step_days = 1) {
    const double first = DateToCenturies(2024, 3, 1, 12);
    for (int i = 0; i < bars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * step_days * DayInCenturies;
      bar->Fields[kClose] = 100 + i;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.ComputeTimeRange();
    history_.BuildTimeAxis(history_.LastBarTime);
    last_ = history_.Bar(bars)->Moment;
    zero_ = last_ - lead * DayInCenturies;
    ASSERT_TRUE(WriteLinearPlanetaryCache(
        ProgramFilePath("") + TPlanetary_T::MetricsCacheFileName(), zero_));
    scale_.LoadCache();
    ASSERT_TRUE(scale_.Loaded());
  }
  double Days(double centuries) const { return centuries / DayInCenturies; }

  TTime_Set history_{400, DayInCenturies};
  TPlanetary_T scale_{TPlanetary_T::MetricsCacheFileName()};
  double last_ = 0, zero_ = 0;
};

TEST_F(SeedPlanetaryBarTest, StartsAtTheBoundaryNearestTheLastBar) {
  Load(60, 2.3);
  struct Case {
    int body1, body2, step;
    double width;
    // Days from the last bar back to the boundary and the bar's length.
    double back, length;
  };
  // The pair stands 82.8 degrees past a new moon at the last bar, the Sun
  // 2.3 and Jupiter 1.15 degrees past a whole one; boundaries after the
  // last bar lie outside the history.
  const Case cases[] = {
      // One boundary a pass: the new moon, a lunation long.
      {1, 0, 360, 360.0, 2.3, 10},
      // Twelve: 780 degrees, 22.8 back (810 lies ahead).
      {1, 0, 30, 30.0, 22.8 / 36, 10.0 / 12},
      // 360: the degree 802, 0.8 back.
      {1, 0, 1, 1.0, 0.8 / 36, 1.0 / 36},
      {0, 0, 30, 30.0, 2.3, 30},
      // An arc minute of Jupiter.
      {5, 5, 1, 1.0 / 60, 0.3, 1.0 / 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.body1 << "-" << c.body2 << " step " << c.step);
    std::unique_ptr<TPrimitive> f =
        SeedPlanetaryBar(history_, scale_, 0, c.body1, c.body2, c.step, c.width, 0.0, 0);
    ASSERT_TRUE(f);
    EXPECT_NEAR(Days(last_ - f->t_min), c.back, 1e-6);
    EXPECT_NEAR(Days(f->t_max - f->t_min), c.length, 1e-6);
    EXPECT_EQ(f->Kind, 13);
    EXPECT_EQ(f->Cycle_Kind, 100);
    EXPECT_EQ(f->Pl_Time_Lines_Obj1, c.body1);
    EXPECT_EQ(f->Pl_Time_Lines_Obj2, c.body2);
    EXPECT_EQ(f->Pl_Time_Lines_Zod, 0);
    EXPECT_EQ(f->Pl_Time_Lines_MaxLines1, 250);
    EXPECT_EQ(f->Bar_Color_Plus, 0xD3FFD5);
    EXPECT_EQ(f->Bar_Color_Minus, 0xD3D4FF);
    EXPECT_TRUE(f->Bar_FillOut);
    EXPECT_TRUE(f->Locked);
    EXPECT_TRUE(f->IsComplete());
    EXPECT_EQ(f->price_min, 159);
    EXPECT_EQ(f->price_max, 159);
  }
}

TEST_F(SeedPlanetaryBarTest, BarViewAnchorsAreAxisPositions) {
  Load(60, 2.3);
  const auto time = SeedPlanetaryBar(history_, scale_, 0, 1, 0, 360, 360.0, 0.0, 0);
  const auto bar = SeedPlanetaryBar(history_, scale_, 1, 1, 0, 360, 360.0, 0.0, 0);
  ASSERT_TRUE(time && bar);
  EXPECT_EQ(bar->TimeBar, 1);
  EXPECT_DOUBLE_EQ(bar->t_min, history_.TimeToAxisPosition(time->t_min));
  EXPECT_DOUBLE_EQ(bar->t_max, history_.TimeToAxisPosition(time->t_max));
  EXPECT_LT(bar->t_min, 60);
}

TEST_F(SeedPlanetaryBarTest, LooksBackCyclesButOnlyWithinTheHistory) {
  // Three bars of a few hours: the new moons 2.3 days back and before lie
  // outside the history.
  Load(3, 2.3, 0.1);
  EXPECT_FALSE(SeedPlanetaryBar(history_, scale_, 0, 1, 0, 360, 360.0, 0.0, 0));
  // A boundary inside it is found: every degree comes every 40 minutes.
  EXPECT_TRUE(SeedPlanetaryBar(history_, scale_, 0, 1, 0, 1, 1.0, 0.0, 0));
}

TEST_F(SeedPlanetaryBarTest, NothingWithoutValuesOrBars) {
  Load(60, 2.3);
  // No record of Mars.
  EXPECT_FALSE(SeedPlanetaryBar(history_, scale_, 0, 4, 4, 1, 1.0, 0.0, 0));
  EXPECT_FALSE(SeedPlanetaryBar(history_, scale_, 0, 1, 0, 0, 1.0, 0.0, 0));
  TTime_Set empty{10, DayInCenturies};
  EXPECT_FALSE(SeedPlanetaryBar(empty, scale_, 0, 1, 0, 360, 360.0, 0.0, 0));
}

}  // namespace
}  // namespace pendrel::test
