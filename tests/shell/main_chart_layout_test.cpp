/*
 * Checks the geometry and small calculations behind the main chart: how a paint rectangle splits
 * into chart, price scale and time band, how side columns and stacked panels take their space, and
 * what the slope texts and pointers show. The functions get plain numbers and rectangles and
 * return results, so most tests need no window; only the two that measure text paint on a small
 * QImage. Rectangles read Left, Top, Right, Bottom, and neighbours share the edge coordinate. The
 * value 1e10 stands for a missing moment or price throughout.
 */
#include "shell/main_chart_layout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "foundation/time/calendar.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// A paint rectangle of 1000 x 1000 pixels from (1, 1), so that a thousandth
// is a pixel and the mapped edges can be read off the frame.
constexpr TRect kPaint{1, 1, 1000, 1000};

TEST(MainChartLayout, PriceScaleSideSetsChartScaleAndTimeBand) {
  // The last argument picks the side of the price scale, 0 for left and 1 for right. The scale's
  // 90 pixels end at x 90 on the left, or start at 1000 - 90 = 910 on the right. The time band
  // lies only under the chart, never under the scale.
  const TChartLayout left = MainChartLayout(kPaint, 5, 90, 0);
  EXPECT_EQ(left.Chart, (TRect{90, 10, 1000, 950}));
  EXPECT_EQ(left.PriceScale, (TRect{1, 10, 90, 950}));
  EXPECT_EQ(left.TimeBand, (TRect{90, 950, 1000, 1000}));

  const TChartLayout right = MainChartLayout(kPaint, 5, 90, 1);
  EXPECT_EQ(right.Chart, (TRect{1, 10, 910, 950}));
  EXPECT_EQ(right.PriceScale, (TRect{910, 10, 1000, 950}));
  EXPECT_EQ(right.TimeBand, (TRect{1, 950, 910, 1000}));

  // Another side: nothing to draw into.
  const TChartLayout none = MainChartLayout(kPaint, 5, 90, 2);
  EXPECT_EQ(none.Chart, TRect{});
  EXPECT_EQ(none.PriceScale, TRect{});
}

TEST(MainChartLayout, SideColumnsNarrowTheChart) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> widths;
    std::int32_t side, expected;
  };
  // Widths simply add up, 40 + 25 = 65. The margin of 12 replaces a sum of zero only when the
  // scale is on the left, so a list of zeros must behave exactly like an empty list.
  const Case cases[] = {
      {"no column, scale left: a margin of 12", {}, 0, 12},
      {"no column, scale right: none", {}, 1, 0},
      {"switched-off columns count as none", {0, 0}, 0, 12},
      {"two columns", {40, 25}, 0, 65},
      {"one column on the right", {30}, 1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SideColumnsWidth(c.widths, c.side), c.expected);
  }
  // Columns split the strip right of the plot evenly.
  const TRect plot{100, 20, 500, 300};
  // The strip starts at the plot's right edge, outside the plot: 60 pixels for 2 columns gives 30
  // each, 500 to 530 and 530 to 560. A count of zero gives an empty rectangle instead of a
  // division by zero.
  EXPECT_EQ(SideColumnRect(plot, 60, 2, 0), (TRect{500, 20, 530, 300}));
  EXPECT_EQ(SideColumnRect(plot, 60, 2, 1), (TRect{530, 20, 560, 300}));
  EXPECT_EQ(SideColumnRect(plot, 60, 0, 0), TRect{});
}

TEST(MainChartLayout, StandardColumnIsATenthOfANarrowChart) {
  QImage image(50, 50, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  canvas.font.size = 20;
  // A tenth of this chart would be 500, so a result below that shows that another limit applies on
  // wide charts. At 200 pixels the tenth, 20, is the smaller value and wins.
  const std::int32_t wide = StandardSideColumnWidth(canvas, TRect{0, 0, 5000, 100});
  EXPECT_GT(wide, 40);
  EXPECT_LT(wide, 500);
  EXPECT_EQ(StandardSideColumnWidth(canvas, TRect{0, 0, 200, 100}), 20);
  // The canvas keeps its own font.
  EXPECT_EQ(canvas.font.size, 20);
}

TEST(MainChartLayout, TimeLabelShareGrowsWithTheFontAndKeepsTheCanvasFont) {
  QImage image(50, 50, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  canvas.font.name = "Serif";
  const std::int32_t small = TimeLabelShare(canvas, TRect{0, 0, 400, 1000}, 9);
  const std::int32_t large = TimeLabelShare(canvas, TRect{0, 0, 400, 1000}, 18);
  EXPECT_GT(small, 0);
  EXPECT_GT(large, small);
  // The share is the label's width as a rounded percentage of the chart's height, here 500, not of
  // its width. The expected value is measured in Arial whatever font the canvas has. The lambda
  // puts "Serif" back, so the font check below holds in whichever order the two arguments are
  // evaluated.
  EXPECT_EQ(TimeLabelShare(canvas, TRect{0, 0, 400, 500}, 9), [&] {
    canvas.font.name = "Arial";
    canvas.font.size = 9;
    const int w = canvas.TextWidth("21:45 31 Aug 2009");
    canvas.font.name = "Serif";
    return static_cast<std::int32_t>(std::nearbyint(100.0 * w / 500));
  }());
  EXPECT_EQ(canvas.font.name, "Serif");
  // Top equals Bottom, so there is no height to divide by and the share is 0.
  EXPECT_EQ(TimeLabelShare(canvas, TRect{0, 10, 400, 10}, 9), 0);
}

TEST(MainChartLayout, PageRectsLeaveOutThePriceScale) {
  // On a page the chart keeps the full height, 1 to 1000, whereas the main layout cuts it to 10 to
  // 950 for the same paint rectangle.
  EXPECT_EQ(PageChartRect(kPaint, 90, 0), (TRect{90, 1, 1000, 1000}));
  EXPECT_EQ(PagePriceScaleRect(kPaint, 90, 0), (TRect{1, 1, 90, 1000}));
  EXPECT_EQ(PageChartRect(kPaint, 90, 1), (TRect{1, 1, 910, 1000}));
  EXPECT_EQ(PagePriceScaleRect(kPaint, 90, 1), (TRect{910, 1, 1000, 1000}));
  EXPECT_EQ(PageChartRect(kPaint, 90, 3), TRect{});
}

TEST(PanelStack, WithoutPanelsTheMainPanelTakesTheChart) {
  const TRect chart{10, 20, 410, 620};
  TPanelStack stack(chart, 300);
  EXPECT_EQ(stack.Total(), 0);
  EXPECT_EQ(stack.MainPanel(), chart);
}

TEST(PanelStack, PanelsShareTheRowsByTheirHeights) {
  // 650 rows for 300 + 100 + 50 + 200.
  const TRect chart{0, 0, 400, 650};
  // The heights are proportions of the chart. They add up to 650 here, the same as the rows, so
  // one unit is one row and the edges below are running sums: 300, 400, 450, 650.
  TPanelStack stack(chart, 300);
  EXPECT_EQ(stack.Add(100), 0);
  EXPECT_EQ(stack.Add(50), 1);
  EXPECT_EQ(stack.Add(200), 2);
  EXPECT_EQ(stack.Total(), 350);
  EXPECT_EQ(stack.MainPanel(), (TRect{0, 0, 400, 300}));
  EXPECT_EQ(stack.PanelOuter(0), (TRect{0, 300, 400, 400}));
  EXPECT_EQ(stack.PanelOuter(1), (TRect{0, 400, 400, 450}));
  EXPECT_EQ(stack.PanelOuter(2), (TRect{0, 450, 400, 650}));
  // Outside the stack: a line at the chart's bottom.
  EXPECT_EQ(stack.PanelOuter(3), (TRect{0, 650, 400, 650}));
  // The inner panel keeps a margin above and below, the scale the price
  // scale's edges.
  const TRect inner = TPanelStack::PanelInner(TRect{0, 300, 400, 400});
  // Only the top and bottom move in, by 2 rows each for this panel of 100; the sides stay, so the
  // plot keeps its x mapping.
  EXPECT_EQ(inner.Left, 0);
  EXPECT_EQ(inner.Right, 400);
  EXPECT_EQ(inner.Top, 302);
  EXPECT_EQ(inner.Bottom, 398);
  // Rows come from the inner panel and columns from the price scale, which keeps the scale's
  // labels level with the panel's plot.
  EXPECT_EQ(TPanelStack::ScaleOf(inner, TRect{-80, 0, 0, 650}), (TRect{-80, 302, 0, 398}));
}

TEST(LbcSplit, TheBorderSplitsFillsOrLeavesTheChart) {
  const TRect chart{100, 0, 500, 300};
  struct Case {
    const char* name;
    double lbc;
    TLbcFill fill;
    std::int32_t x;
  };
  const Case cases[] = {
      {"before the view: all after", 0.5, TLbcFill::AllAfter, 0},
      {"after the view: all before", 3.5, TLbcFill::AllBefore, 0},
      {"in the view: split", 2.0, TLbcFill::Split, 300},
      {"at the view's start", 1.0, TLbcFill::Split, 100},
      {"unset: no fill", 1e10, TLbcFill::None, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The view runs from 1.0 to 3.0 over x 100 to 500, so a border at 2.0 falls at 100 + 400 / 2 =
    // 300. The index 0 lies outside the bars 1 to 10 and has no effect, because this is the time
    // view.
    const TLbcSplit s = LbcSplit(chart, false, c.lbc, 1.0, 3.0, 0, 1, 10);
    EXPECT_EQ(s.Fill, c.fill);
    if (c.fill == TLbcFill::Split) {
      EXPECT_EQ(s.X, c.x);
    }
  }
  // In the bar view x follows the LBC's axis index.
  EXPECT_EQ(LbcSplit(chart, true, 2.0, 1.0, 3.0, 6, 2, 10).X, 300);
  // An unset view fills nothing.
  EXPECT_EQ(LbcSplit(chart, false, 2.0, 1e10, 3.0, 0, 1, 10).Fill, TLbcFill::None);
}

TEST(ScaleTexts, SlopeAndScaleOfTheView) {
  // 100 $ over 10 days across a square panel: 10 $ a day.
  const TRect panel{0, 0, 200, 200};
  const TScaleTexts time =
      ComposeScaleTexts(false, 50, 150, panel, 1.0, 1.0 + 10 * DayInCenturies, 1, 1);
  EXPECT_EQ(time.Slope.substr(0, 4), "10.0");
  // The unit is the last three characters. A text shorter than that would make the start position
  // wrap round and substr throw, which fails the test as well.
  EXPECT_EQ(time.Slope.substr(time.Slope.size() - 3), "$/d");
  EXPECT_EQ(time.Scale.rfind("Price Interval=100.00$ Time=", 0), 0u) << time.Scale;
  EXPECT_NE(time.Scale.find("  Slope=" + time.Slope), std::string::npos);
  // A panel twice as wide as high doubles it; the bar view counts bars.
  const TScaleTexts bars = ComposeScaleTexts(true, 0, 40, TRect{0, 0, 400, 200}, 1e10, 1e10, 1, 21);
  // 40 $ over 21 - 1 = 20 bars is 2 $ a bar, times 400 / 200 for the panel's shape gives 4.0. The
  // missing moments do no harm, since the bar view takes its span from the bar numbers.
  EXPECT_EQ(bars.Slope, "4.0$/bar");
  EXPECT_EQ(bars.Scale, "Price Interval=40.00$ Time=20 bars  Slope=4.0$/bar");
  // No span, no panel height or no prices: both empty.
  for (const TScaleTexts& t : {ComposeScaleTexts(false, 0, 40, panel, 2.0, 2.0, 1, 1),
                               ComposeScaleTexts(true, 0, 40, panel, 1, 2, 5, 5),
                               ComposeScaleTexts(false, 0, 40, TRect{0, 0, 200, 0}, 1.0, 2.0, 1, 1),
                               ComposeScaleTexts(false, 1e10, 40, panel, 1.0, 2.0, 1, 1)}) {
    EXPECT_TRUE(t.Slope.empty());
    EXPECT_TRUE(t.Scale.empty());
  }
}

TEST(PointerRanges, PointersFollowTheirItemsTheCursorAndTheView) {
  struct Case {
    const char* name;
    TPointerInputs in;
    bool price, data;
    double low, high;
  };
  TPointerInputs base;
  base.WholeLow = 10, base.WholeHigh = 90, base.ViewLow = 40, base.ViewHigh = 60;
  // Copies the base inputs and changes only what a case names. The base must be filled before the
  // table is built, because the copies are made there.
  auto with = [&](auto change) {
    TPointerInputs in = base;
    change(in);
    return in;
  };
  const Case cases[] = {
      {"part of the history: its view range", base, true, false, 40, 60},
      {"the whole history: its own range",
       with([](TPointerInputs& i) { i.WholeHistoryViewed = true; }), true, false, 10, 90},
      {"a cursor moment shows the data pointer",
       with([](TPointerInputs& i) { i.CursorMoment = 1.5; }), true, true, 40, 60},
      {"unchecked items", with([](TPointerInputs& i) {
         i.CursorMoment = 1.5;
         i.PriceItemChecked = i.DataItemChecked = false;
       }),
       false, false, 40, 60},
      {"the neural-net view hides both", with([](TPointerInputs& i) {
         i.CursorMoment = 1.5;
         i.NeuralInfoVisible = true;
       }),
       false, false, 40, 60},
      {"a flat range hides the price pointer", with([](TPointerInputs& i) { i.ViewHigh = 40; }),
       false, false, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Low and High are reported even when the price pointer is hidden, so they are checked in each
    // case.
    const TPointerRanges r = PointerRanges(c.in);
    EXPECT_EQ(r.PriceShown, c.price);
    EXPECT_EQ(r.DataShown, c.data);
    EXPECT_EQ(r.Low, c.low);
    EXPECT_EQ(r.High, c.high);
  }
}

TEST(UnitsPerPixel, SpanOverPixelsAndNothingForNoPixels) {
  // The span counts without its sign: 20 units over 40 pixels is 0.5 in either direction. No
  // pixels or a missing end give 0, so a caller must not divide by the result unchecked.
  EXPECT_DOUBLE_EQ(UnitsPerPixel(10, 30, 40), 0.5);
  EXPECT_DOUBLE_EQ(UnitsPerPixel(30, 10, 40), 0.5);
  EXPECT_EQ(UnitsPerPixel(10, 30, 0), 0);
  EXPECT_EQ(UnitsPerPixel(1e10, 30, 40), 0);
}

}  // namespace
}  // namespace pendrel
