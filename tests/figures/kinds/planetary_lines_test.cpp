#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "figures/charting_options.h"
#include "figures/kinds/planetary_figures.h"
#include "figures/planetary_fixture.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/formula_variable_hook.h"
#include "foundation/text/angle_text.h"

namespace pendrel {
namespace {

using test::At;
using test::Day;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLineBlue = 0xFF0000;
constexpr std::uint32_t kAnchorGreen = 0x008000;

class PlanetaryLinesTest : public test::PlanetaryFigureTest {
 protected:
  TPrimitive Lines(int sub_kind, double t1, double t2) {
    TPrimitive f = Figure(13, sub_kind, 100, t1, 110, t2);
    f.Pl_Time_Lines_Obj1 = f.Pl_Time_Lines_Obj2 = 0;
    f.Pl_Time_Lines_Zod = 0;
    f.Parallel_Line_Line = {static_cast<std::int32_t>(kLineBlue), 0xFFFFFF, 0, 1};
    f.Cycle_Line_Style = {static_cast<std::int32_t>(kAnchorGreen), 0xFFFFFF, 0, 1};
    return f;
  }
  static std::vector<double> Moments(const TPrimitive& f) {
    std::vector<double> m;
    for (const auto& item : f.LineMoments) m.push_back(item.first);
    return m;
  }
};

TEST_F(PlanetaryLinesTest, EquidistantLinesOfTheSun) {
  const double t1 = Day(20, 6), t2 = Day(40, 6);
  TPrimitive f = Lines(0, t1, t2);
  DrawAllPasses(f);
  ASSERT_GE(f.LineMoments.size(), 6u);
  // The earlier anchor at offset 0, the later one at the step s, the others
  // at whole multiples of it, all in time order.
  double s = 0;
  for (const auto& item : f.LineMoments)
    if (item.first == t2) s = item.second;
  EXPECT_NEAR(s, test::SweSunLongitude(t2) - test::SweSunLongitude(t1), 2e-3);
  const std::vector<double> moments = Moments(f);
  EXPECT_TRUE(std::is_sorted(moments.begin(), moments.end()));
  bool saw_first = false, saw_second = false;
  for (const auto& [moment, offset] : f.LineMoments) {
    const double k = offset / s;
    EXPECT_NEAR(k, std::round(k), 1e-9);
    // Where the scale puts the line, the Swiss Ephemeris has the Sun at
    // the anchor's longitude plus the offset.
    const double moved =
        FloatMod(360, test::SweSunLongitude(moment) - test::SweSunLongitude(t1) + 180) - 180;
    EXPECT_NEAR(moved, FloatMod(360, offset + 180) - 180, 2e-3) << offset;
    saw_first |= offset == 0 && moment == t1;
    saw_second |= offset == s && moment == t2;
  }
  EXPECT_TRUE(saw_first);
  EXPECT_TRUE(saw_second);
  // The earlier anchor's line shows the Sun's place in its sign, the later
  // one the step.
  const double sun = test::SweSunLongitude(t1);
  // (Vertical texts are written without their leading blank.)
  EXPECT_TRUE(HasText("Sun  " + ZodiacPosToStr(201, FloatMod(360, NudgeAngleForText(sun)))));
  EXPECT_TRUE(HasText(AngleToStr(1, std::fabs(f.LineMoments[2].second))));
  QImage& img = Done();
  EXPECT_EQ(At(img, X(t2), 100), kLineBlue);
  EXPECT_EQ(At(img, X(t1) + 3, 100), kWhite);

  // Swapped anchors give the same lines.
  Fresh();
  TPrimitive swapped = Lines(0, t2, t1);
  Draw(swapped, 0);
  ASSERT_EQ(swapped.LineMoments.size(), f.LineMoments.size());
  for (std::size_t i = 0; i < f.LineMoments.size(); ++i) {
    EXPECT_NEAR(swapped.LineMoments[i].first, f.LineMoments[i].first, 1e-12);
    EXPECT_NEAR(swapped.LineMoments[i].second, f.LineMoments[i].second, 1e-9);
  }
}

TEST_F(PlanetaryLinesTest, ByBarTheSameMomentsAsByTime) {
  // Bar n of the daily history is day n at midnight; bar 20.25 is day 20 at
  // six hours. The lines come back at the axis positions of their moments.
  TPrimitive by_time = Lines(0, Day(20, 6), Day(40, 6));
  Draw(by_time, 0);
  TPrimitive by_bar = Lines(0, 20.25, 40.25);
  by_bar.TimeBar = 1;
  axis_start_ = 1;
  axis_end_ = kDays;
  Fresh();
  Draw(by_bar, 0);
  ASSERT_EQ(by_bar.LineMoments.size(), by_time.LineMoments.size());
  for (std::size_t i = 0; i < by_bar.LineMoments.size(); ++i)
    EXPECT_NEAR(by_bar.LineMoments[i].first, by_time.LineMoments[i].first, 1e-12);
  QImage& img = Done();
  // The line after the later anchor, two steps from the earlier one.
  const int x = X(history_.TimeToAxisPosition(by_bar.LineMoments[7].first));
  EXPECT_NEAR(history_.TimeToAxisPosition(by_bar.LineMoments[7].first), 60.4, 0.1);
  EXPECT_TRUE(At(img, x - 1, 100) == kLineBlue || At(img, x, 100) == kLineBlue);
}

TEST_F(PlanetaryLinesTest, ReturnsOfAllCyclesStayWithinTheLimitAndTheView) {
  // The made-up pair turns once every ten days; two cycles either way of
  // the anchor on day 60, five lines in all; the third cycle on day 90 is
  // visible but beyond the limit, the ones before day 35 are not visible.
  axis_start_ = Day(35);
  axis_end_ = Day(100);
  TPrimitive f = Lines(2, Day(50, 6), Day(60, 6));
  f.Pl_Time_Lines_Obj2 = 1;
  f.Pl_Time_Lines_MaxLines1 = 2;
  Draw(f, 0);
  std::vector<double> visible;
  for (double m : Moments(f))
    if (m >= axis_start_ && m <= axis_end_) visible.push_back(m);
  ASSERT_EQ(visible.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(visible[static_cast<std::size_t>(i)], Day(40 + 10 * i, 6), 1e-7);
  for (const auto& item : f.LineMoments) EXPECT_EQ(item.second, 0);
  QImage& img = Done();
  EXPECT_EQ(At(img, X(Day(80, 6)), 60), kLineBlue);
  EXPECT_EQ(At(img, X(Day(90, 6)), 60), kWhite);
}

TEST_F(PlanetaryLinesTest, StepsFromTheAnchor) {
  TPrimitive f = Lines(3, kNoAnchor, Day(20, 6));
  f.price_min = kNoAnchor;
  f.Pl_Time_Lines_Steps = "30; abc 90 1.30";
  Draw(f, 0);
  // Each step up and down; the word that is no number is skipped, "1.30"
  // is one degree thirty minutes.
  std::vector<double> offsets;
  for (const auto& item : f.LineMoments) offsets.push_back(item.second);
  EXPECT_EQ(offsets, (std::vector<double>{30, -30, 90, -90, 1.5, -1.5}));
  const double anchor = test::SweSunLongitude(Day(20, 6));
  for (const auto& [moment, offset] : f.LineMoments) {
    EXPECT_NEAR(FloatMod(360, test::SweSunLongitude(moment) - anchor - offset + 180) - 180, 0,
                2e-3);
    EXPECT_EQ(moment > Day(20, 6), offset > 0);
  }
  EXPECT_TRUE(HasText(AngleToStr(1, 30)));
  EXPECT_TRUE(HasText(AngleToStr(1, 90)));
  QImage& img = Done();
  // The positive steps are drawn beyond the anchor, the negative ones lie
  // before it and are not.
  EXPECT_EQ(At(img, X(f.LineMoments[0].first), 100), kLineBlue);
  EXPECT_EQ(At(img, X(f.LineMoments[2].first), 100), kLineBlue);
  EXPECT_EQ(At(img, X(Day(20, 6)), 100), kAnchorGreen);
}

TEST_F(PlanetaryLinesTest, StepsEvaluateThroughTheFormulaHook) {
  FormulaVariableHook().Evaluate = [](const std::string& text, double& value) {
    if (text != "HALF") return false;
    value = 45;
    return true;
  };
  TPrimitive f = Lines(3, kNoAnchor, Day(20, 6));
  f.price_min = kNoAnchor;
  f.Pl_Time_Lines_Steps = "HALF 30";
  Draw(f, 0);
  ASSERT_EQ(f.LineMoments.size(), 2u);
  EXPECT_EQ(f.LineMoments[0].second, 45);

  // All words invalid: the anchor line and its label only.
  texts_.clear();
  f.Pl_Time_Lines_Steps = "x y";
  Draw(f, 0);
  EXPECT_TRUE(f.LineMoments.empty());
  ASSERT_EQ(texts_.size(), 1u);
  EXPECT_EQ(texts_[0].text.rfind("Sun  ", 0), 0u);
}

TEST_F(PlanetaryLinesTest, NoScaleOrNoDataDrawsTheAnchorPartsOnly) {
  struct Case {
    const char* what;
    int obj1, obj2, sub_kind;
    bool remove_cache;
  };
  for (const Case& c : {Case{"no scale", 0, 0, 0, true}, Case{"pair without data", 4, 5, 0, false},
                        Case{"Asc in returns", 10, 10, 2, false}}) {
    ProgramPlanetaryTime() = TPlanetary_T(TPlanetary_T::MetricsCacheFileName());
    if (c.remove_cache) std::remove(dir_.file(TPlanetary_T::MetricsCacheFileName()).c_str());
    Fresh();
    texts_.clear();
    TPrimitive f = Lines(c.sub_kind, Day(20, 6), Day(40, 6));
    f.Pl_Time_Lines_Obj1 = c.obj1;
    f.Pl_Time_Lines_Obj2 = c.obj2;
    DrawAllPasses(f, true);
    EXPECT_TRUE(f.LineMoments.empty()) << c.what;
    EXPECT_TRUE(texts_.empty()) << c.what;
    QImage& img = Done();
    EXPECT_EQ(At(img, X(Day(40, 6)), 50), kAnchorGreen) << c.what;
    EXPECT_EQ(At(img, X(Day(60, 6)), 50), kWhite) << c.what;
  }
}

TEST(PlanetaryTexts, CycleAngleText) {
  struct Case {
    int critical;
    double v;
    std::string text;
  };
  for (const Case& c : {Case{5, 720, "2 cyc"}, Case{5, 2000, "5.56 cyc"}, Case{0, 720, "2C"},
                        Case{0, 2000, "5C " + AngleToStr(1, 200)}, Case{0, -720, "-2C"},
                        Case{5, 400, AngleToStr(1, 400)}}) {
    ChartingOptions().PD_Critical_X_Cycles_For_Angle_Presentation = c.critical;
    EXPECT_EQ(CycleAngleText(1, c.v), c.text) << c.critical << " " << c.v;
  }
  ChartingOptions() = TChartingOptions();
  EXPECT_EQ(AngleTextStyle(0.1), 3);
  EXPECT_EQ(AngleTextStyle(-0.5), 2);
  EXPECT_EQ(AngleTextStyle(1), 1);
  // Just below a whole minute is written as that minute.
  EXPECT_EQ(AngleToStr(1, NudgeAngleForText(30 - 1e-6)), AngleToStr(1, 30));
  // So does the plain text: its minutes carry into the degrees.
  EXPECT_EQ(AngleToStr(1, 30 - 1e-6), AngleToStr(1, 30));
}

class PlanetaryBarsTest : public PlanetaryLinesTest {
 protected:
  TPrimitive Bar(int sub_kind, double t1, double t2) {
    TPrimitive f = Lines(sub_kind, t1, t2);
    f.Bar_Color_Plus = 0x00FF00;
    f.Bar_Color_Minus = 0x0000FF;
    return f;
  }
};

TEST_F(PlanetaryBarsTest, TimeIntervalBarBoundariesAndBoxes) {
  TPrimitive none = Bar(101, Day(50), Day(60));
  none.Pl_Time_Lines_MaxLines1 = 0;
  DrawAllPasses(none);
  EXPECT_EQ(none.LineMoments.size(), 1u);

  TPrimitive two = Bar(101, Day(50), Day(60));
  two.Pl_Time_Lines_MaxLines1 = 1;
  DrawAllPasses(two);
  ASSERT_EQ(two.LineMoments.size(), 3u);
  EXPECT_EQ(two.LineMoments[0].first, Day(40));
  EXPECT_EQ(two.LineMoments[0].second, -1);
  EXPECT_EQ(two.LineMoments[2].first, Day(60));
  EXPECT_NEAR(two.BarStep, 10 * DayInCenturies, 1e-15);
  // The two boxes are filled (the Close rises, so the rising colour) and
  // outlined; the period label stands at the second anchor.
  QImage& img = Done();
  const int mid = Y(110);
  EXPECT_EQ(At(img, X(Day(45)), Y(100 + 45 * 0.2)), 0x00FF00u);
  EXPECT_EQ(At(img, X(Day(55)), Y(100 + 55 * 0.2)), 0x00FF00u);
  EXPECT_EQ(At(img, X(Day(65)), mid), kWhite);
  EXPECT_TRUE(HasText("10 d"));
}

TEST_F(PlanetaryBarsTest, TicksByBoxWidth) {
  // 12 pixels a day. A box's open tick runs from its left edge a third of
  // its width; past 50 pixels it ends in an arrow head, whose barbs leave
  // the tick's row; a box of 4 pixels or less has none.
  axis_start_ = Day(40);
  axis_end_ = Day(70);
  struct Case {
    double days;
    bool tick, barbs;
  };
  for (const Case& c : {Case{0.3, false, false}, Case{3, true, false}, Case{5, true, true}}) {
    Fresh();
    const double t1 = Day(50) - 0.1 * DayInCenturies;
    TPrimitive f = Bar(101, t1, t1 + c.days * DayInCenturies);
    f.Pl_Time_Lines_MaxLines1 = 1;
    f.Bar_FillOut = false;
    f.Locked = true;  // no anchor verticals over the ticks
    DrawAllPasses(f);
    const TPriceGroup g = history_.RangePrices(t1, t1 + c.days * DayInCenturies);
    const int xa = X(t1), xb = X(t1 + c.days * DayInCenturies), w = xb - xa;
    const int yo = Y(g.Open);
    QImage& img = Done();
    EXPECT_EQ(At(img, xa + 1, yo) == kAnchorGreen, c.tick) << c.days << " days, " << w << " px";
    bool barb = false;
    for (int x = std::max(xa + 2, xa + w / 3 - 8); x < xa + w / 3; ++x)
      barb |= At(img, x, yo - 2) == kAnchorGreen || At(img, x, yo + 2) == kAnchorGreen;
    EXPECT_EQ(barb, c.barbs) << c.days;
  }
}

TEST_F(PlanetaryBarsTest, LockedPlanetaryBarKeepsItsBoxesOnly) {
  for (const bool locked : {false, true}) {
    Fresh();
    texts_.clear();
    TPrimitive f = Bar(100, Day(30, 6), Day(50, 6));
    f.Locked = locked;
    DrawAllPasses(f, true);
    EXPECT_GE(f.LineMoments.size(), 3u);
    EXPECT_EQ(texts_.empty(), locked);
    QImage& img = Done();
    EXPECT_EQ(At(img, X(Day(40)), Y(100 + 40 * 0.2)), 0x00FF00u);
    // The anchor vertical rises from the panel's bottom.
    EXPECT_EQ(At(img, X(Day(30, 6)), 185) == kAnchorGreen, !locked);
  }
}

TEST_F(PlanetaryBarsTest, MonthlyAndWeeklyBoundaries) {
  axis_start_ = Day(10);
  axis_end_ = Day(100);
  TPrimitive month = Bar(102, kNoAnchor, kNoAnchor);
  month.price_min = month.price_max = kNoAnchor;
  Draw(month, 0);
  // Local midnights (the exchange zone has no offset here) of every month
  // from the year before to the year after, plus half a second.
  ASSERT_EQ(month.LineMoments.size(), 36u);
  EXPECT_NEAR(month.LineMoments[12].first, DateToCenturies(2024, 1, 1, 0) + DayInCenturies / 172800,
              1e-15);
  EXPECT_NEAR(month.LineMoments[13].first, DateToCenturies(2024, 2, 1, 0) + DayInCenturies / 172800,
              1e-15);

  TPrimitive week = Bar(103, kNoAnchor, kNoAnchor);
  week.price_min = week.price_max = kNoAnchor;
  Draw(week, 0);
  ASSERT_FALSE(week.LineMoments.empty());
  for (const auto& item : week.LineMoments) {
    int y = 0, m = 0, d = 0;
    double h = 0, packed = 0;
    CenturiesToDate(item.first, y, m, d, h, packed);
    EXPECT_EQ(DayOfWeek(y, m, d), 2);  // Monday
  }
  EXPECT_LE(week.LineMoments.front().first, axis_start_);
  EXPECT_GE(week.LineMoments.back().first, axis_end_ - 7 * DayInCenturies);
  QImage& img = Done();
  EXPECT_EQ(At(img, X(Day(40)), Y(100 + 40 * 0.2)), 0x00FF00u);
}

}  // namespace
}  // namespace pendrel
