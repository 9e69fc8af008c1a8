#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "figures/kinds/planetary_figures.h"
#include "figures/planetary_fixture.h"

namespace pendrel {
namespace {

using test::At;
using test::Day;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kSunColour = 0x4080FF;
constexpr std::uint32_t kMercuryColour = 0xFF0000;
constexpr std::uint32_t kFanGreen = 0x008000;

class PlanetaryFanTest : public test::PlanetaryFigureTest {
 protected:
  // Anchors on days 30 and 50 at price 110.
  TPrimitive Multi(int kind_of_scale) {
    TPrimitive f = Figure(22, 0, 110, Day(30), 110, Day(50));
    f.PlLines_Kind = kind_of_scale;
    f.PlLines_Obj.reset();
    f.PlLines_Obj.set(0);
    f.PlLines_Zod = 0;
    f.PlLines_H = 1;
    f.PlLines_Scale = 6;  // one price unit a degree
    return f;
  }
  TPrimitive Single(const std::string& ratios) {
    TPrimitive f = Figure(24, 0, 110, Day(30), 110, Day(50));
    f.PlLines1_Obj = 0;
    f.PlLines1_Zod = 0;
    f.PlLines1_Scale = 6;
    f.PlLines1_H = ratios;
    f.Fib_Base_Line = {static_cast<std::int32_t>(kFanGreen), 0xFFFFFF, 0, 1};
    return f;
  }
  // The Sun's motion between two moments by the Swiss Ephemeris.
  static double SunMoved(double from, double to) {
    const double d = test::SweSunLongitude(to) - test::SweSunLongitude(from);
    return d < -180 ? d + 360 : d;
  }
};

TEST_F(PlanetaryFanTest, FixedScaleFollowsTheSunFromTheSecondAnchor) {
  for (const bool falling : {false, true}) {
    Fresh();
    TPrimitive f = Multi(0);
    f.PlLines_PlusMinus = falling;
    Draw(f, 0);  // the background passes draw nothing
    Draw(f, 1);
    Done();
    const double sign = falling ? -1 : 1;
    // About one unit a day, as the Sun moves by the Swiss Ephemeris.
    const double moved = SunMoved(Day(50), Day(70));
    EXPECT_NEAR(moved, 20.2, 0.3);
    const auto rows = RunsInColumn(X(Day(70)), kSunColour);
    ASSERT_EQ(rows.size(), 1u) << falling;
    EXPECT_NEAR(rows[0], Y(110 + sign * moved), 1.5) << falling;
    // Nothing left of the second anchor.
    EXPECT_TRUE(RunsInColumn(X(Day(45)), kSunColour).empty());
  }
}

TEST_F(PlanetaryFanTest, ByBarAndAGapInTheSeries) {
  // By bar, anchors at bars 30 and 50. Slots 70 to 79 get moments beyond the
  // scale's series: the line breaks there and goes on after them.
  history_.TimeAxis.Clear();
  history_.TimeAxis.Add(kNoAnchor);
  for (int i = 1; i <= kDays; ++i)
    history_.TimeAxis.Add(i >= 70 && i <= 79 ? DateToCenturies(2040, 1, 1, 0) : Day(i));
  TPrimitive f = Multi(0);
  f.TimeBar = 1;
  f.t_min = 30;
  f.t_max = 50;
  f.price_min = f.price_max = 90;
  axis_start_ = 1;
  axis_end_ = kDays;
  Draw(f, 1);
  Done();
  EXPECT_EQ(RunsInColumn(X(60), kSunColour).size(), 1u);
  for (int bar = 70; bar <= 79; ++bar) EXPECT_TRUE(RunsInColumn(X(bar), kSunColour).empty()) << bar;
  const auto rows = RunsInColumn(X(85), kSunColour);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NEAR(rows[0], Y(90 + SunMoved(Day(50), Day(85))), 1.5);
}

TEST_F(PlanetaryFanTest, CopiesPerCycleAndWholeScale) {
  TPrimitive f = Multi(0);
  f.PlLines_H = 4;
  f.PlLines_Scale = 5;  // 0.1 a degree: copies 9 units apart
  f.PlLines_Allign = 1;
  Draw(f, 1);
  Done();
  const auto rows = RunsInColumn(X(Day(50)), kSunColour);
  ASSERT_EQ(rows.size(), 7u);
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_NEAR(rows[i], Y(110 + 27 - 9.0 * static_cast<double>(i)), 1.5);
  // "Whole scale": on the left of the anchor too.
  EXPECT_EQ(RunsInColumn(X(Day(40)), kSunColour).size(), 7u);
}

TEST_F(PlanetaryFanTest, FreeScaleRunsThroughBothAnchors) {
  TPrimitive f = Multi(1);
  f.price_min = 95;
  f.price_max = 125;
  f.PlLines_Obj.set(2);  // the made-up Mercury, twice as fast
  f.PlLines_ScaleObj = 0;
  Draw(f, 1);
  QImage& img = Done();
  // Every line starts at the first anchor (Mercury's drawn last); the
  // Sun's meets the second one too, and Mercury's rises twice as steeply.
  EXPECT_EQ(At(img, X(Day(30)), Y(95)), kMercuryColour);
  auto near = [&](int x, int y, std::uint32_t colour) {
    for (int dy = -1; dy <= 1; ++dy)
      if (At(img, x, y + dy) == colour) return true;
    return false;
  };
  EXPECT_TRUE(near(X(Day(50)), Y(125), kSunColour));
  const double k = 30 / SunMoved(Day(30), Day(50));
  EXPECT_TRUE(near(X(Day(40)), Y(95 + 2 * k * SunMoved(Day(30), Day(40))), kMercuryColour));
  // Runs from the first anchor towards the second: nothing before it.
  EXPECT_TRUE(RunsInColumn(X(Day(25)), kSunColour).empty());
}

TEST_F(PlanetaryFanTest, HarmonicRatiosWithMirror) {
  TPrimitive f = Single("1 2;bad 0,5");
  // "0,5" splits at the comma into 0 and 5: use the point form for a half.
  f.PlLines1_H = "1 2 0.5";
  f.PlLines1_Mirror = true;
  Draw(f, 1);
  Done();
  const double moved = SunMoved(Day(50), Day(60));
  const auto rows = RunsInColumn(X(Day(60)), kFanGreen);
  ASSERT_EQ(rows.size(), 6u);
  const double expected[] = {2, 1, 0.5, -0.5, -1, -2};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(rows[i], Y(110 + expected[i] * moved), 1.5);
}

TEST_F(PlanetaryFanTest, CasesThatDrawNoLine) {
  struct Case {
    const char* what;
    std::function<void(TPrimitive&)> set;
  };
  const Case cases[] = {
      {"equal anchor times, alignment 0", [](TPrimitive& f) { f.t_min = f.t_max; }},
      {"scale index past the table",
       [](TPrimitive& f) { f.PlLines_Scale = f.PlLines1_Scale = 11; }},
      {"scale index below the table",
       [](TPrimitive& f) { f.PlLines_Scale = f.PlLines1_Scale = -1; }},
      {"Asc as the planet",
       [](TPrimitive& f) {
         f.PlLines_Obj.reset();
         f.PlLines_Obj.set(10);
         f.PlLines1_Obj = 10;
       }},
      {"a planet without data",
       [](TPrimitive& f) {
         f.PlLines_Obj.reset();
         f.PlLines_Obj.set(5);
         f.PlLines1_Obj = 5;
       }},
  };
  for (const Case& c : cases) {
    Fresh();
    TPrimitive multi = Multi(0);
    TPrimitive single = Single("1 2");
    c.set(multi);
    c.set(single);
    Draw(multi, 1, true);
    Draw(single, 1, true);
    QImage& img = Done();
    int coloured = 0;
    for (int x = 21; x < 380; ++x)
      for (int y = 11; y < 190; ++y) {
        const std::uint32_t p = At(img, x, y);
        coloured += p == kSunColour || p == kFanGreen;
      }
    EXPECT_EQ(coloured, 0) << c.what;
  }
  EXPECT_FALSE(FanScale(11).has_value());
  EXPECT_EQ(FanScale(0), 1e-6);
  EXPECT_EQ(FanScale(10), 1e4);
}

TEST_F(PlanetaryFanTest, MarksOfTheAnchors) {
  // Kind 24 marks only its second anchor; the free scale both.
  TPrimitive single = Single("1");
  TPrimitive free = Multi(1);
  free.price_min = 90;
  free.t_min = Day(10);
  single.price_min = 130;
  Draw(single, 1, true);
  Draw(free, 1, true);
  QImage& img = Done();
  const std::uint32_t mark = 0x800080;
  auto marked = [&](int x, int y) {
    for (int dx = -4; dx <= 4; ++dx)
      if (At(img, x + dx, y - 4) == mark) return true;
    return false;
  };
  EXPECT_TRUE(marked(X(Day(50)), Y(110)));
  EXPECT_FALSE(marked(X(Day(30)), Y(130)));
  EXPECT_TRUE(marked(X(Day(10)), Y(90)));
}

}  // namespace
}  // namespace pendrel
