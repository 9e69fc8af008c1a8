/*
 * Checks the layout and text rules of the ULE diagram and the page around it: how a rectangle is
 * shared between summary and strips, how strips are labelled, how effects become a formula, and
 * how the time band and chart divide the page. The functions are called with plain values, so no
 * window is needed.
 */
#include "shell/state_rules/zar_layout.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// The rows fit 0.6 per event, rounded, with a minimum of 2: 8 events give 4.8 and so 5.
TEST(ZarLayout, SummaryRows) {
  const std::pair<int, int> cases[] = {{0, 2}, {1, 2}, {4, 2}, {5, 3}, {8, 5}, {10, 6}, {301, 181}};
  for (auto [events, rows] : cases) EXPECT_EQ(UleSummaryRows(events), rows) << events << " events";
}

// Summary and strips share equal rows: 2 + 4 rows in a height of 300 make each row 50 high.
TEST(ZarLayout, RowsOfTheDiagram) {
  const TRect area{10, 0, 110, 300};
  const TUleLayout both = LayoutUleDiagram(area, 4, true, true);
  EXPECT_EQ(both.Rows, 6);
  EXPECT_EQ(both.Summary, (TRect{10, 0, 110, 100}));
  ASSERT_EQ(both.Strips.size(), 4u);
  EXPECT_EQ(both.Strips[0], (TRect{10, 100, 110, 150}));
  EXPECT_EQ(both.Strips[3], (TRect{10, 250, 110, 300}));

  const TUleLayout summary_only = LayoutUleDiagram(area, 4, false, true);
  EXPECT_EQ(summary_only.Rows, 2);
  EXPECT_TRUE(summary_only.Strips.empty());
  EXPECT_EQ(summary_only.Summary, area);

  // Strips alone fill the rectangle and stay inside it.
  const TUleLayout strips_only = LayoutUleDiagram(area, 3, true, false);
  ASSERT_EQ(strips_only.Strips.size(), 3u);
  EXPECT_EQ(strips_only.Strips.front().Top, 0);
  EXPECT_EQ(strips_only.Strips.back().Bottom, 300);

  EXPECT_EQ(LayoutUleDiagram(area, 0, true, false).Rows, 0);
  EXPECT_EQ(LayoutUleDiagram(area, 5, false, false).Rows, 0);
}

TEST(ZarLayout, LabelsAndFontSize) {
  EXPECT_EQ(UleStripLabel(0, "Sun conjunct Moon"), "L1-Sun conjunct Moon");
  EXPECT_EQ(UleStripLabel(11, ""), "L12-");
  // The expected sizes are those whose label height fits four times: size 7 needs 4 * 14 = 56, so
  // 56 still gets it and 50 does not.
  const auto height = [](int size) { return 2 * size; };  // 16, 14, 12
  EXPECT_EQ(UleLabelFontSize(64, height), 8);
  EXPECT_EQ(UleLabelFontSize(60, height), 7);
  EXPECT_EQ(UleLabelFontSize(56, height), 7);
  EXPECT_EQ(UleLabelFontSize(50, height), 6);
  EXPECT_EQ(UleLabelFontSize(4, height), 6);  // never below 6
}

// Effect 1 adds its line and 2 subtracts it; others are skipped but still count in the numbering.
// With nothing left the formula is L1.
TEST(ZarLayout, FormulaFromClipboardEffects) {
  struct Case {
    std::vector<int> effects;
    const char* formula;
  } cases[] = {
      {{1, 2, 1}, "L1-L2+L3"}, {{2, 1}, "-L1+L2"},    {{3}, "L1"}, {{}, "L1"},
      {{3, 1}, "L2"},          {{0, 2, 2}, "-L2-L3"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormulaFromEffects(c.effects), c.formula);
}

TEST(ZarLayout, CurveIndexBreakKeysAndPageGeometry) {
  EXPECT_EQ(PageCurveIndex(-1), kModelCurveArray);
  EXPECT_EQ(PageCurveIndex(0), kModelCurveArray);
  EXPECT_EQ(PageCurveIndex(3), 2);

  // U+0447 and U+0427 share the X key on a Russian keyboard; U+0425 and U+0445 only look like X
  // and are refused.
  for (char32_t key : {U'x', U'X', U'\u0447', U'\u0427'}) EXPECT_TRUE(IsBreakKey(key));
  for (char32_t key : {U'y', U'c', U' ', U'\u0425', U'\u0445'}) EXPECT_FALSE(IsBreakKey(key));

  const TPageGeometry tall = PageGeometry({0, 0, 500, 700}, {0, 700, 500, 1000});
  EXPECT_EQ(tall.TimeBand, (TRect{0, 850, 500, 1000}));
  EXPECT_EQ(tall.Chart.Bottom, 849);
  const TPageGeometry low = PageGeometry({0, 0, 500, 900}, {0, 900, 500, 1000});
  EXPECT_EQ(low.TimeBand.Top, 900);
  EXPECT_EQ(low.Chart.Bottom, 899);
}

}  // namespace
}  // namespace pendrel
