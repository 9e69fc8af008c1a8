// What the planetary lines analyzer works out besides its controls: the
// lines' and the chart's price ranges, the heliocentric Moon, the density
// and scale captions, the multiplier of a scale item in each numeral
// system and the colour cycle of added lines.
#include "models/planetary/lines_analyzer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/text/angle_text.h"
#include "line_fixture.h"
#include "models/planetary/line_tables.h"

namespace pendrel::test {
namespace {

using LinesAnalyzerTest = PlanetaryLineTest;

// The low end drops by 7% of the span and the high end rises by 12%: for 100..200 that is 100 - 7
// = 93 and 200 + 12 = 212. For 2..202 the low end would be 2 - 14 = -12 and stops at 0. A flat
// history has no span, so nothing is added.
TEST_F(LinesAnalyzerTest, PriceRangesWidenTheSpanAndStopAtZero) {
  const TPriceSpan lines = AnalyzerLinesRange(100, 200);
  EXPECT_DOUBLE_EQ(lines.Low, 93);
  EXPECT_DOUBLE_EQ(lines.High, 212);
  EXPECT_DOUBLE_EQ(AnalyzerLinesRange(2, 202).Low, 0);
  const TPriceSpan chart = AnalyzerChartRange(100, 200);
  EXPECT_DOUBLE_EQ(chart.Low, 93);
  EXPECT_DOUBLE_EQ(chart.High, 212);
  EXPECT_DOUBLE_EQ(AnalyzerChartRange(1, 101).Low, 0);
  // A flat history keeps its one price.
  EXPECT_DOUBLE_EQ(AnalyzerLinesRange(50, 50).Low, 50);
  EXPECT_DOUBLE_EQ(AnalyzerLinesRange(50, 50).High, 50);
}

// The swap needs both object 1 and one of the two heliocentric coordinates; other objects and
// coordinates pass through unchanged.
TEST_F(LinesAnalyzerTest, TheHeliocentricMoonStandsForObjectTwo) {
  EXPECT_EQ(AnalyzerBody(1, kCoordinateHelio), 2);
  EXPECT_EQ(AnalyzerBody(1, kCoordinateHelioLatitude), 2);
  EXPECT_EQ(AnalyzerBody(1, kCoordinateGeo), 1);
  EXPECT_EQ(AnalyzerBody(1, kCoordinateSidereal), 1);
  EXPECT_EQ(AnalyzerBody(0, kCoordinateHelio), 0);
  EXPECT_EQ(AnalyzerBody(4, kCoordinateHelioLatitude), 4);
}

TEST_F(LinesAnalyzerTest, DensityCaptionsFollowTheModeAndTheBase) {
  struct Case {
    int n;
    bool divide;
    int base;
    double second, third;
  };
  // Despite its name, divide = true multiplies: 3 gives 360 * 3 = 1080, while false gives 360 / 3
  // = 120. The third caption is the second divided by the base, as in 90 / 60 = 1.5.
  const Case cases[] = {
      {3, true, 10, 1080, 108}, {3, false, 10, 120, 12}, {4, false, 60, 90, 1.5},
      {2, true, 12, 720, 60},   {1, false, 10, 360, 36},
  };
  for (const Case& c : cases) {
    const auto captions = DensityCaptions(c.n, c.divide, c.base);
    EXPECT_EQ(captions[0], AngleToStr(1, 360)) << c.n;
    EXPECT_EQ(captions[1], AngleToStr(1, c.second)) << c.n << " " << c.divide;
    EXPECT_EQ(captions[2], AngleToStr(1, c.third)) << c.n << " " << c.divide;
  }
  // Degrees and minutes.
  EXPECT_EQ(DensityCaptions(4, false, 60)[2],
            "01\xB0"
            "30'");
  EXPECT_EQ(DensityCaptions(3, true, 10)[1], "1080\xB0");
}

TEST_F(LinesAnalyzerTest, ScaleCaptionsTakeThePrefixOrTheInfix) {
  const auto& items = StoredScaleItems();
  ASSERT_EQ(items.size(), 9u);
  // @ marks where a prefix goes and # where an infix goes. ScaleCaption puts "3 x " at the one the
  // flag chooses and removes the other; a factor of 1 removes both.
  EXPECT_EQ(items[0], "@1 deg=#0.0001$");
  EXPECT_EQ(items[8], "@1 deg=#10000$");
  EXPECT_EQ(ScaleCaption(items[4], 1, true), "1 deg=1$");
  EXPECT_EQ(ScaleCaption(items[4], 1, false), "1 deg=1$");
  EXPECT_EQ(ScaleCaption(items[4], 3, true), "3 x 1 deg=1$");
  EXPECT_EQ(ScaleCaption(items[4], 3, false), "1 deg=3 x 1$");
  EXPECT_EQ(ScaleCaption(items[2], 300, true), "300 x 1 deg=0.01$");
}

TEST_F(LinesAnalyzerTest, TheMultiplierFollowsTheNumeralSystemNotTheCaption) {
  // AnalyzerMultiplier takes no numeral system and reads this program-wide setting, so it has to
  // be set before the calls.
  CurrentNumeralSystem() = 4;  // "60x Babilonian"
  ASSERT_EQ(NumeralSystemBase(4), 60);
  // Item 4 stands for 1 and each item away from it is one power of the base: item 2 is 60 to the
  // power -2, item 8 is 60 to the power 4.
  EXPECT_DOUBLE_EQ(AnalyzerMultiplier(2), 1.0 / 60 / 60);
  EXPECT_DOUBLE_EQ(AnalyzerMultiplier(4), 1);
  EXPECT_DOUBLE_EQ(AnalyzerMultiplier(8), 60.0 * 60 * 60 * 60);
  CurrentNumeralSystem() = 0;
  EXPECT_DOUBLE_EQ(AnalyzerMultiplier(0), 0.0001);
  EXPECT_DOUBLE_EQ(AnalyzerMultiplier(5), 10);
  // Outside the nine items: one unit per degree.
  EXPECT_DOUBLE_EQ(AnalyzerMultiplier(-1), 1);
  EXPECT_DOUBLE_EQ(AnalyzerMultiplier(9), 1);
}

TEST_F(LinesAnalyzerTest, AddedLinesCycleThroughFourColours) {
  const platform::TColor expected[] = {0x0000FF, 0xFF0000, 0x800080, 0x000000, 0x0000FF, 0xFF0000};
  for (std::size_t n = 1; n <= 6; ++n) EXPECT_EQ(AddedLineColor(n), expected[n - 1]) << n;
}

}  // namespace
}  // namespace pendrel::test
