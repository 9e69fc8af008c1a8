/*
 * Checks how Next and Previous move the view between occurrences, which are runs of present bars
 * in a series, and how the same series is turned into ranges, strategy values and formulas. The
 * view decides the path: zoomed out, a step goes to the first or last occurrence of the history
 * and leaves Push false; zoomed in, it goes to the neighbouring occurrence and sets Push. A step
 * with nowhere to go is nullopt.
 */
#include "shell/state_rules/zar_navigation.h"

#include <gtest/gtest.h>

#include <vector>

namespace pendrel {
namespace {

using Step = std::optional<TZarStep>;

// A series over `bars` bars, present on the bars of each [first, last].
struct Series {
  // Bars count from 1, so the vector has one spare element before the first bar and one after the
  // last.
  Series(std::int32_t bars, std::initializer_list<std::pair<int, int>> runs, float value = 1.0f)
      : values(static_cast<std::size_t>(bars) + 2, 0.0f) {
    for (auto [first, last] : runs)
      for (int b = first; b <= last; ++b) values[static_cast<std::size_t>(b)] = value;
    // The series reads the vector in place: tests change values afterwards and expect the series
    // to see it. Resizing values, or copying a Series, would leave series tied to the old storage.
    series = {values, bars};
  }
  std::vector<float> values;
  TZarSeries series;
};

// Four occurrences in view count as many and three do not: {15, 45} misses the run at 10.
TEST(ZarNavigation, PresenceAndManyOccurrences) {
  Series s(100, {{10, 11}, {20, 21}, {30, 31}, {40, 41}});
  s.values[50] = 1e10f;  // absent like 0
  EXPECT_FALSE(s.series.Present(50));
  EXPECT_FALSE(s.series.Present(0));
  EXPECT_FALSE(s.series.Present(101));
  EXPECT_TRUE(ManyULEOccurrencesInView(s.series, {1, 100}));
  EXPECT_TRUE(ManyULEOccurrencesInView(s.series, {5, 45}));
  EXPECT_FALSE(ManyULEOccurrencesInView(s.series, {15, 45}));
  // The whole history counts as zoomed out even with one occurrence.
  Series one(100, {{50, 52}});
  EXPECT_TRUE(ManyULEOccurrencesInView(one.series, {1, 100}));
  EXPECT_FALSE(ManyULEOccurrencesInView(one.series, {1, 99}));
}

// The margin is 50 bars for the short runs and 20 for the run of 30. Next measures from the first
// present bar to the first absent one after it, Previous from the absent bar before the run to its
// last present one. So 100..129 gives 100 - 20 and 130 + 20 for Next, but 99 - 20 and 129 + 20 for
// Previous. Both are clamped to the history.
TEST(ZarNavigation, ZoomedOutFindsTheFirstAndLastOccurrenceWithTheirMargins) {
  struct Case {
    const char* name;
    Series s;
    Step next, previous;
  } cases[] = {
      {"length 2 gets 50 bars", Series(300, {{100, 101}, {200, 201}}), TZarStep{{50, 152}, false},
       TZarStep{{149, 251}, false}},
      {"length 1 gets 50 bars", Series(300, {{100, 100}}), TZarStep{{50, 151}, false},
       TZarStep{{49, 150}, false}},
      {"length 30 gets 20", Series(300, {{100, 129}}), TZarStep{{80, 150}, false},
       TZarStep{{79, 149}, false}},
      {"an occurrence at bar 1 and one at the last bar", Series(300, {{1, 30}, {271, 300}}),
       TZarStep{{1, 51}, false}, TZarStep{{250, 300}, false}},
      {"one occurrence to the last bar has no end for Next", Series(300, {{271, 300}}),
       std::nullopt, TZarStep{{250, 300}, false}},
      {"one from bar 1 has nothing before it for Previous", Series(300, {{1, 30}}),
       TZarStep{{1, 51}, false}, std::nullopt},
      {"no occurrence", Series(300, {}), std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Step next = NextZarInterval(c.s.series, {1, 300});
    const Step previous = PreviousZarInterval(c.s.series, {1, 300});
    ASSERT_EQ(next.has_value(), c.next.has_value());
    if (next) {
      EXPECT_EQ(next->View, c.next->View);
      EXPECT_FALSE(next->Push);
    }
    ASSERT_EQ(previous.has_value(), c.previous.has_value());
    if (previous) {
      EXPECT_EQ(previous->View, c.previous->View);
      EXPECT_FALSE(previous->Push);
    }
  }
}

// The distance from the view's left edge to the occurrence in it is carried over as the lead-in to
// the next one, with a minimum of 10.
TEST(ZarNavigation, ZoomedInStepsToTheNeighbouringOccurrenceAndPushes) {
  Series s(300, {{103, 105}, {150, 154}, {200, 240}});
  // The first occurrence 3 bars into the view leads in by 10, not 3.
  Step next = NextZarInterval(s.series, {100, 130});
  ASSERT_TRUE(next);
  EXPECT_TRUE(next->Push);
  EXPECT_EQ(next->View, (TViewSpan{140, 165}));  // 150 - 10 .. 155 + 10
  // A lead-in longer than 10 is kept: 30 bars to the occurrence in view.
  Series far(300, {{130, 131}, {200, 204}});
  next = NextZarInterval(far.series, {100, 160});
  ASSERT_TRUE(next);
  EXPECT_EQ(next->View, (TViewSpan{170, 215}));  // 200 - 30 .. 205 + 10

  Step previous = PreviousZarInterval(s.series, {190, 215});
  ASSERT_TRUE(previous);
  EXPECT_TRUE(previous->Push);
  EXPECT_EQ(previous->View, (TViewSpan{139, 164}));  // 149 - 10 .. 154 + 10
  // Nothing after the last and nothing before the first occurrence.
  EXPECT_FALSE(NextZarInterval(s.series, {195, 260}));
  EXPECT_FALSE(PreviousZarInterval(s.series, {90, 110}));
  // An occurrence that runs to the last bar keeps the old width, clamped.
  Series tail(300, {{100, 102}, {280, 300}});
  next = NextZarInterval(tail.series, {95, 135});
  ASSERT_TRUE(next);
  EXPECT_EQ(next->View, (TViewSpan{270, 300}));  // 280 - 10 .. 270 + 40, clamped
}

// Zero is an ordinary value for the range, although Present treats it as absent.
TEST(ZarNavigation, ValueRangeSkipsMissingValuesAndKeepsZeros) {
  Series s(5, {{2, 3}}, 4.0f);
  s.values[4] = 1e10f;
  s.values[5] = -2.5f;
  const TZarRange r = ZarValueRange(s.series);
  EXPECT_EQ(r.Low, -2.5);
  EXPECT_EQ(r.High, 4.0);
  Series none(3, {});
  for (float& v : none.values) v = 1e10f;
  // With no value at all the range stays inverted, Low above High, which tells it from a real one.
  EXPECT_EQ(ZarValueRange(none.series).Low, 1e19);
  EXPECT_EQ(ZarValueRange(none.series).High, -1e19);
}

// Each value becomes (value - Low) / (High - Low): with -4..4, a 0 gives 4 / 8 = 0.5. Missing
// values pass through unchanged, and the result holds the bars alone, without the spare end
// elements.
TEST(ZarNavigation, StrategyValuesAreScaledToTheRange) {
  Series s(4, {{1, 1}}, 4.0f);
  s.values[2] = -4.0f;
  s.values[3] = 1e10f;
  EXPECT_EQ(ZarStrategyValues(s.series), (std::vector<float>{1.0f, 0.0f, 1e10f, 0.5f}));
  // A constant series has an empty range: every value is 0.
  Series constant(3, {{1, 3}}, 2.0f);
  EXPECT_EQ(ZarStrategyValues(constant.series), (std::vector<float>{0, 0, 0}));
}

// Group numbers only tell the items apart: charts are numbered from 1 in order, and the second
// argument selects whether they are joined by + or *.
TEST(ZarNavigation, KeyChartFormula) {
  const std::vector<std::int32_t> two_groups{7, 7, 9};
  EXPECT_EQ(KeyChartFormula(two_groups, 0),
            "CHART1=+L1+L2;  CHART2=+L3;    FILTER(CHART1,1,1000)+FILTER(CHART2,1,1000)");
  EXPECT_EQ(KeyChartFormula(two_groups, 1),
            "CHART1=+L1+L2;  CHART2=+L3;    FILTER(CHART1,1,1000)*FILTER(CHART2,1,1000)");
  const std::vector<std::int32_t> one_group{3, 3};
  EXPECT_EQ(KeyChartFormula(one_group, 0), "CHART1=+L1+L2;    FILTER(CHART1,1,1000)");
  // Items past 299 are left out, their groups too.
  std::vector<std::int32_t> many(301, 1);
  // Index 299 is item L300, the first one left out, so group 2 has no item within the limit and
  // must not appear as CHART2.
  many[299] = many[300] = 2;
  const std::string formula = KeyChartFormula(many, 0);
  // The semicolon shows that L299 closes its chart.
  EXPECT_NE(formula.find("+L299;"), std::string::npos);
  EXPECT_EQ(formula.find("L300"), std::string::npos);
  EXPECT_EQ(formula.find("CHART2"), std::string::npos);
}

}  // namespace
}  // namespace pendrel
