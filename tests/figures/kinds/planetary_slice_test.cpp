#include <gtest/gtest.h>

#include "figures/kinds/planetary_figures.h"
#include "figures/planetary_fixture.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "price/chart/chart_drawing_hooks.h"

namespace pendrel {
namespace {

using test::Day;

// The slice hands each earlier stretch to the price chart's field drawing;
// here the calls are recorded with the history's view range of the Close at
// the time of the call.
class PlanetarySliceTest : public test::PlanetaryFigureTest {
 protected:
  struct Curve {
    TRect rect;
    std::uint32_t colour;
    double t1, t2, view_min, view_max;
  };
  void SetUp() override {
    PlanetaryFigureTest::SetUp();
    ChartDrawing().FieldByTime = [this](const TTime_Set& history, platform::TCanvas&,
                                        const TRect& rect, int field, std::uint32_t colour,
                                        int width, double t1, double t2) {
      EXPECT_EQ(field, 3);
      EXPECT_EQ(width, -1);
      curves_.push_back({rect, colour, t1, t2, history.ViewMin[3], history.ViewMax[3]});
    };
  }
  void TearDown() override {
    ChartDrawing() = {};
    PlanetaryFigureTest::TearDown();
  }
  // The made-up pair returns every ten days; the first anchor on day
  // `first` at 6 hours, the second five days later.
  TPrimitive Slice(double first, int amount, int location) {
    TPrimitive f = Figure(21, 0, 100, Day(first, 6), 110, Day(first + 5, 6));
    f.Pl_Time_Lines_Obj1 = 0;
    f.Pl_Time_Lines_Obj2 = 1;
    f.Pl_Time_Lines_Zod = 0;
    f.Pl_Adjusted_Chart_Amount = amount;
    f.Pl_Adjusted_Chart_Location = location;
    return f;
  }
  std::vector<Curve> curves_;
};

TEST_F(PlanetarySliceTest, AllTogetherFromRedToBlue) {
  const auto saved_min = history_.ViewMin, saved_max = history_.ViewMax;
  TPrimitive f = Slice(45, 3, 0);
  Draw(f, 0);  // only the foreground pass draws
  EXPECT_TRUE(curves_.empty());
  Draw(f, 1);
  ASSERT_EQ(curves_.size(), 3u);
  const TRect slice{X(Day(45, 6)), 10, X(Day(50, 6)), 190};
  const std::uint32_t colours[] = {0x0000FF, ColorByValue(0x0000FF, 0xFF0000, 0, 2, 1), 0xFF0000};
  for (std::size_t i = 0; i < 3; ++i) {
    const double start = Day(35 - 10 * static_cast<double>(i), 6);
    EXPECT_EQ(curves_[i].rect, slice);
    EXPECT_EQ(curves_[i].colour, colours[i]);
    EXPECT_NEAR(curves_[i].t1, start, 1e-7);
    EXPECT_NEAR(curves_[i].t2 - curves_[i].t1, 5 * DayInCenturies, 1e-12);
    // Scaled to the stretch's own prices (Low to High of its bars), not the
    // whole history's.
    const TPriceGroup g = history_.RangePrices(curves_[i].t1, curves_[i].t2);
    EXPECT_DOUBLE_EQ(curves_[i].view_min, g.Low);
    EXPECT_DOUBLE_EQ(curves_[i].view_max, g.High);
  }
  // Halfway: red and blue at about half strength each.
  EXPECT_NEAR(static_cast<int>(colours[1] & 0xFF), 0x80, 1);
  EXPECT_NEAR(static_cast<int>(colours[1] >> 16), 0x80, 1);
  // The chart's ranges are back as they were.
  EXPECT_EQ(history_.ViewMin, saved_min);
  EXPECT_EQ(history_.ViewMax, saved_max);
  EXPECT_FALSE(texts_.empty());
}

TEST_F(PlanetarySliceTest, StripsWithDatesWhenFewerReturnsThanAsked) {
  TPrimitive f = Slice(25, 4, 2);
  Draw(f, 1);
  ASSERT_EQ(curves_.size(), 2u);
  // Two half-height strips, the latest return in the upper one.
  EXPECT_EQ(curves_[0].rect.Top, 10);
  EXPECT_EQ(curves_[0].rect.Bottom, 100);
  EXPECT_EQ(curves_[1].rect.Top, 100);
  EXPECT_EQ(curves_[1].rect.Bottom, 190);
  EXPECT_GT(curves_[0].t1, curves_[1].t1);
  std::string first_date, second_date;
  history_.FormatTime(1, false, curves_[0].t1, false, first_date);
  history_.FormatTime(1, false, curves_[1].t1, false, second_date);
  EXPECT_TRUE(HasText(first_date));
  EXPECT_TRUE(HasText(second_date));
}

TEST_F(PlanetarySliceTest, LabelSeparationAndSingleSlice) {
  // One earlier return: red whatever the location; the pair's label shows
  // the separation folded into 0..180 degrees.
  TPrimitive f = Slice(15, 3, 1);
  Draw(f, 1);
  ASSERT_EQ(curves_.size(), 1u);
  EXPECT_EQ(curves_[0].colour, 0x0000FFu);
  EXPECT_EQ(curves_[0].rect.Top, 10);
  EXPECT_EQ(curves_[0].rect.Bottom, 190);
  const double a = ProgramPlanetaryTime().PlanetaryTime(0, 1, 0, 0, Day(15, 6), 0);
  const std::string label = "Sun-Moon  " + AngleToStr(1, ArcDistance(FloatMod(360, a)));
  EXPECT_TRUE(HasText(label)) << label;
  EXPECT_LE(ArcDistance(FloatMod(360, a)), 180);
}

TEST_F(PlanetarySliceTest, SecondAnchorEarlierGivesTheStretchEndingAtTheReturn) {
  TPrimitive f = Slice(45, 1, 0);
  f.t_max = Day(40, 6);
  Draw(f, 1);
  ASSERT_EQ(curves_.size(), 1u);
  EXPECT_NEAR(curves_[0].t2, Day(35, 6), 1e-7);
  EXPECT_NEAR(curves_[0].t1, Day(30, 6), 1e-7);
}

TEST_F(PlanetarySliceTest, NothingButMarks) {
  struct Case {
    const char* what;
    int obj1, obj2, time_bar;
  };
  for (const Case& c :
       {Case{"Asc", 10, 10, 0}, Case{"no data", 4, 5, 0}, Case{"by bar", 0, 1, 1}}) {
    curves_.clear();
    texts_.clear();
    TPrimitive f = Slice(45, 3, 0);
    f.Pl_Time_Lines_Obj1 = c.obj1;
    f.Pl_Time_Lines_Obj2 = c.obj2;
    f.TimeBar = c.time_bar;
    Draw(f, 1, true);
    EXPECT_TRUE(curves_.empty()) << c.what;
    EXPECT_TRUE(texts_.empty()) << c.what;
  }
}

}  // namespace
}  // namespace pendrel
