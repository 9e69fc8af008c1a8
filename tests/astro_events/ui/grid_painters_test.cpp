#include "astro_events/ui/grid_painters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astro_events/options/paint_settings.h"
#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/grid_test_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

using platform::RGBColor;
using platform::TColor;

constexpr TColor kWhite = platform::clWhite;

// A white picture with a canvas on it that records the texts drawn.
struct Picture {
  Picture(int w, int h) : image(w, h, QImage::Format_RGB32) {
    image.fill(Qt::white);
    canvas = std::make_unique<platform::TCanvas>(&image);
    canvas->OnTextOut = [this](int x, int y, std::string_view text,
                               const platform::TFontSpec& font) {
      texts.push_back({x, y, std::string(text), font});
    };
  }
  TColor At(int x, int y) const { return canvas->Pixel(x, y); }
  // Pixels of row y in [x1, x2) that are not white.
  int Inked(int y, int x1, int x2) const {
    int n = 0;
    for (int x = x1; x < x2; ++x) n += At(x, y) != kWhite;
    return n;
  }
  int InkedAll() const { return InkedIn(0, 0, image.width(), image.height()); }
  int InkedIn(int x1, int y1, int x2, int y2) const {
    int n = 0;
    for (int y = y1; y < y2; ++y) n += Inked(y, x1, x2);
    return n;
  }
  int Count(TColor colour) const {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += At(x, y) == colour;
    return n;
  }
  struct Text {
    int x, y;
    std::string text;
    platform::TFontSpec font;
  };
  QImage image;
  std::unique_ptr<platform::TCanvas> canvas;
  std::vector<Text> texts;
};

// A curve over the table's bars 1..N, 0 everywhere unless set.
void Shape(TEventsWeightArray& c, std::int32_t n, bool yes_no) {
  c.Values.assign(static_cast<std::size_t>(n) + 2, 0.0f);
  c.Texts.assign(static_cast<std::size_t>(n) + 2, "");
  c.Event.CM = yes_no ? 1 : 0;
}

class GridPainterTest : public test::GridTableTest {
 protected:
  // A grid of n bars without a history behind it.
  void Grid(std::int32_t n) {
    ASSERT_EQ(table_.Reallocate(n), TReallocation::Done);
    table_.SetTimeRange(test::BarMoment(1), test::BarMoment(n));
  }
  // Bar b of 1..N on a rect of the picture's width starting at 0.
  int X(std::int32_t b, int width, std::int32_t n) const { return ValueToPixel(0, width, 1, n, b); }
};

TEST_F(GridPainterTest, CurvesWithoutValuesDrawOnlyTheBackground) {
  Grid(20);
  TEventsWeightArray c;
  Shape(c, 20, false);
  for (std::size_t i = 0; i < c.Values.size(); i += 2) c.Values[i] = 1e10f;
  TCurveStyle style;
  style.BrushColor = RGBColor(10, 20, 30);
  for (int mode : {0, 1, 2, 3}) {
    GridPaintSettings().CurveMode = static_cast<std::uint8_t>(mode);
    Picture plain(100, 50);
    DrawDynamicCurve(table_, c, *plain.canvas, {0, 0, 100, 50}, style);
    EXPECT_EQ(plain.InkedAll(), 0) << "mode " << mode;
    style.FillBackground = true;
    Picture filled(100, 50);
    DrawDynamicCurve(table_, c, *filled.canvas, {0, 0, 100, 50}, style);
    EXPECT_EQ(filled.Count(style.BrushColor), 100 * 50) << "mode " << mode;
    style.FillBackground = false;
  }
}

TEST_F(GridPainterTest, BadInputDrawsNothing) {
  Grid(20);
  TEventsWeightArray c;
  Shape(c, 20, false);
  c.Values[5] = 3;
  c.Minimum = 0;
  c.Maximum = 3;
  TCurveStyle style;
  style.FillBackground = true;
  style.BrushColor = platform::clBlack;
  table_.MarkedIntervals = {{2, 4}};
  Picture p(100, 50);
  DrawDynamicCurve(table_, c, *p.canvas, {10, 10, 10, 40}, style);       // no width
  DrawDynamicCurve(table_, c, *p.canvas, {10, 10, 40, 10}, style);       // no height
  DrawModelCurve(table_, c, *p.canvas, {0, 0, 100, 50}, style, 12, 11);  // empty range
  // A flat curve: its minimum is not below its maximum.
  TEventsWeightArray flat;
  Shape(flat, 20, false);
  std::fill(flat.Values.begin(), flat.Values.end(), 2.0f);
  style.FillBackground = false;
  DrawDynamicCurve(table_, flat, *p.canvas, {0, 0, 100, 50}, style);
  DrawIntervalBand(table_, *p.canvas, {5, 5, 5, 30}, platform::clRed);
  DrawIntervalKindItem(*p.canvas, 2, {0, 0, 0, 17}, true);
  DrawIntervalKindItem(*p.canvas, 7, {0, 0, 60, 17}, true);
  EXPECT_EQ(p.InkedAll(), 0);
}

TEST_F(GridPainterTest, PresenceBandCoversRunsAndHalfBarsAtTheirEnds) {
  Grid(11);  // bar b at x = 10 (b - 1) on 0..100
  TEventsWeightArray c;
  Shape(c, 11, false);
  for (int b : {4, 5, 6}) c.Values[static_cast<std::size_t>(b)] = 0.5f;
  TCurveStyle style;
  style.BandColor = RGBColor(0, 0, 200);
  GridPaintSettings().CurveMode = 0;
  Picture p(100, 40);
  DrawDynamicCurve(table_, c, *p.canvas, {0, 0, 100, 40}, style);
  // From half a bar before bar 4 (x 25) to half a bar after bar 6 (x 55).
  EXPECT_EQ(p.At(24, 20), kWhite);
  EXPECT_EQ(p.At(25, 20), style.BandColor);
  EXPECT_EQ(p.At(54, 20), style.BandColor);
  EXPECT_EQ(p.At(55, 20), kWhite);
  EXPECT_EQ(p.At(40, 0), style.BandColor);  // the full height
  EXPECT_EQ(p.At(40, 39), style.BandColor);
}

TEST_F(GridPainterTest, DistributionCellsNarrowWithMoreBars) {
  struct Case {
    std::int32_t n;
    int cell;
  };
  for (const Case& k : {Case{699, 50}, Case{700, 27}, Case{1699, 27}, Case{1700, 9}, Case{4999, 9},
                        Case{5000, 5}, Case{15000, 3}}) {
    Grid(k.n);
    TEventsWeightArray c;
    Shape(c, k.n, false);
    c.Values[static_cast<std::size_t>(k.n / 2)] = 1;
    GridPaintSettings().CurveMode = 1;
    Picture p(1000, 20);
    DrawDynamicCurve(table_, c, *p.canvas, {0, 0, 1000, 20}, TCurveStyle{});
    // One bar fills the one cell under it, in full grey.
    EXPECT_EQ(p.Inked(10, 0, 1000), k.cell) << "N " << k.n;
    EXPECT_EQ(p.Count(RGBColor(192, 192, 192)), k.cell * 20) << "N " << k.n;
  }
}

TEST_F(GridPainterTest, ValueCurveJoinsValuesBetweenTheStoredRange) {
  Grid(11);
  TEventsWeightArray c;
  Shape(c, 11, false);
  c.Event.SetKind(13);  // a kind whose value is a graded curve
  c.Values[3] = -1;
  c.Values[4] = 1;
  c.Values[8] = 1e10f;
  c.Values[9] = 1;
  c.Minimum = -1;
  c.Maximum = 1;
  TCurveStyle style;
  style.PenColor = RGBColor(200, 0, 0);
  style.PlainEvents = true;
  GridPaintSettings().CurveMode = 2;
  Picture p(101, 51);
  DrawDynamicCurve(table_, c, *p.canvas, {0, 0, 101, 51}, style);
  const int bottom = 50, top = bottom - static_cast<int>(std::nearbyint(0.98 * 51));
  const int zero = ValueToPixel(bottom, top, -1, 1, 0);
  // The zero line, then the segment from bar 3 (-1) to bar 4 (+1).
  EXPECT_EQ(p.At(5, zero), style.PenColor);
  EXPECT_EQ(p.At(20, bottom), style.PenColor);
  EXPECT_EQ(p.At(25, zero), style.PenColor);
  // Bar 8 has no value: nothing joins bars 7, 8 and 9 above the zero line.
  EXPECT_EQ(p.Inked(top, X(7, 101, 11), X(9, 101, 11)), 0);
  EXPECT_EQ(p.At(X(9, 101, 11), top), style.PenColor);

  // A plain event without a graded curve falls back from the diagram to
  // the presence band.
  c.Event.SetKind(0);
  c.Event.CM = 0;
  style.BandColor = RGBColor(0, 0, 200);
  Picture band(101, 51);
  DrawDynamicCurve(table_, c, *band.canvas, {0, 0, 101, 51}, style);
  EXPECT_EQ(band.At(25, 5), style.BandColor);
  EXPECT_EQ(band.Count(style.PenColor), 0);
}

TEST_F(GridPainterTest, YesNoEventsDrawTicksWithTheirTexts) {
  Grid(11);
  TEventsWeightArray c;
  Shape(c, 11, true);
  c.Values[3] = 1;
  c.Values[7] = 1e10f;
  c.Texts[3] = "\xD5";
  c.Texts[7] = "\xD6";
  TCurveStyle style;
  style.TickColor = RGBColor(0, 150, 0);
  style.WithTexts = true;
  Picture p(101, 50);
  DrawDynamicCurve(table_, c, *p.canvas, {0, 0, 101, 50}, style);
  EXPECT_EQ(p.At(20, 49), style.TickColor);
  EXPECT_EQ(p.At(20, 2), style.TickColor);
  EXPECT_EQ(p.At(60, 25), kWhite);
  ASSERT_EQ(p.texts.size(), 1u);
  EXPECT_EQ(p.texts[0].text, "\xD5");
  EXPECT_EQ(p.texts[0].font.angle, 900);
}

TEST_F(GridPainterTest, NamedOccurrencesPlaceTicksAndLiftCloseLabels) {
  Grid(11);
  TEventsWeightArray c;
  Shape(c, 11, true);
  c.Values[2] = 1;  // the per-bar ticks give way to the names
  c.Names.Add("AA", test::BarMoment(4), 0, 0, 0);
  c.Names.Add("BB", test::BarMoment(4) + test::kGridStep / 100, 0, 0, 0);
  c.Names.Add("CC", test::BarMoment(9), 0, 0, 0);
  TCurveStyle style;
  style.WithTexts = true;
  Picture p(101, 200);
  DrawModelCurve(table_, c, *p.canvas, {0, 0, 101, 200}, style, 1, 11, -1, 3);
  EXPECT_EQ(p.At(10, 100), kWhite);
  EXPECT_NE(p.At(30, 100), kWhite);
  EXPECT_NE(p.At(X(9, 101, 11), 100), kWhite);
  ASSERT_EQ(p.texts.size(), 3u);
  // The second name is lifted above the first; the third, far off, starts
  // at the bottom again.
  EXPECT_LT(p.texts[1].y, p.texts[0].y);
  EXPECT_EQ(p.texts[2].y, p.texts[0].y);
}

TEST_F(GridPainterTest, ArrowsTakeTheirColoursFromTheDirection) {
  Grid(21);  // bar b at x = 5 (b - 1) on 0..100
  TEventsWeightArray c;
  Shape(c, 21, true);
  c.Values[5] = 1;
  c.Event.VVal2 = 100;
  c.Event.VVal4 = 0, c.Event.VVal5 = 0;    // the first arrow up through bar 5
  c.Event.VVal6 = 10, c.Event.VVal7 = 10;  // the second down through bar 15
  for (int direction : {1, -1}) {
    c.Event.VVal3 = direction;
    Picture p(101, 60);
    DrawDynamicCurve(table_, c, *p.canvas, {0, 0, 101, 60}, TCurveStyle{});
    const TColor red = RGBColor(255, 0, 0), blue = RGBColor(0, 0, 255);
    EXPECT_EQ(p.At(20, 30), direction == 1 ? red : blue);
    EXPECT_EQ(p.At(X(15, 101, 21), 30), direction == 1 ? blue : red);
  }
}

TEST_F(GridPainterTest, PresenceInTheCanvasColours) {
  Grid(11);
  TEventsWeightArray graded;
  Shape(graded, 11, false);
  graded.Values[5] = 2, graded.Values[6] = 1;
  Picture band(101, 30);
  band.canvas->brush.color = RGBColor(0, 0, 90);
  DrawEventPresence(table_, graded, false, *band.canvas, {0, 0, 101, 30});
  EXPECT_EQ(band.At(X(5, 101, 11), 15), RGBColor(0, 0, 90));
  EXPECT_EQ(band.At(X(8, 101, 11), 15), kWhite);

  TEventsWeightArray ticks;
  Shape(ticks, 11, true);
  ticks.Values[5] = 1, ticks.Values[6] = 1e10f;
  ticks.Texts[5] = "\xD5";
  Picture lines(101, 30);
  lines.canvas->pen.color = RGBColor(90, 0, 0);
  DrawEventPresenceInRange(table_, ticks, true, *lines.canvas, {0, 0, 101, 30}, 3, 7);
  const int x5 = ValueToPixel(0, 101, 3, 7, 5);
  EXPECT_EQ(lines.At(x5, 0), RGBColor(90, 0, 0));
  EXPECT_EQ(lines.At(x5, 29), RGBColor(90, 0, 0));
  EXPECT_EQ(lines.Inked(1, x5 + 10, 101), 0);  // bar 6 has no value
  ASSERT_EQ(lines.texts.size(), 1u);
}

TEST_F(GridPainterTest, CurveAlongThePriceHistorysTimeAxis) {
  Load({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  table_.History().BuildTimeAxis(test::BarMoment(11));
  TEventsWeightArray c;
  Shape(c, 11, true);
  c.Values[6] = 1;
  Picture p(101, 30);
  // The chart shows axis entries 4..10; the bars drawn are those of the
  // span of entries 5..9, each at its own entry.
  DrawModelCurveWithPrice(table_, c, *p.canvas, {0, 0, 101, 30}, TCurveStyle{}, test::BarMoment(5),
                          test::BarMoment(9), 4, 10);
  EXPECT_NE(p.At(ValueToPixel(0, 101, 4, 10, 6), 15), kWhite);
  EXPECT_EQ(p.Inked(15, 0, 101), 1);
}

TEST_F(GridPainterTest, IntervalBandsAndTheirOnePixelCase) {
  Grid(11);
  table_.MarkedIntervals = {{2, 4}, {8, 8}};
  const TColor colour = RGBColor(255, 200, 0);
  Picture p(101, 30);
  DrawIntervalBand(table_, *p.canvas, {0, 0, 101, 30}, colour);
  EXPECT_EQ(p.At(10, 15), colour);
  EXPECT_EQ(p.At(29, 15), colour);
  EXPECT_EQ(p.At(31, 15), kWhite);
  // Bar 8 alone is a line over the full height.
  const int x8 = X(8, 101, 11);
  EXPECT_EQ(p.Inked(15, 60, 80), 1);
  EXPECT_EQ(p.At(x8, 0), colour);
  EXPECT_EQ(p.At(x8, 29), colour);

  // Over bars 5..9 the first interval lies left of the picture's start.
  Picture range(101, 30);
  DrawIntervalBandInRange(table_, *range.canvas, {0, 0, 101, 30}, colour, 5, 9);
  EXPECT_EQ(range.At(ValueToPixel(0, 101, 5, 9, 8), 15), colour);
  EXPECT_EQ(range.Inked(15, 0, 60), 0);
}

TEST_F(GridPainterTest, BarMarks) {
  Grid(11);
  const TColor black = platform::clBlack;
  // Every mark on the base: the base line alone.
  Picture base(101, 40);
  DrawBarMarks(table_, *base.canvas, {0, 0, 101, 40}, 0, 0);
  EXPECT_EQ(base.Count(black), 101);
  EXPECT_EQ(base.InkedAll(), 101);
  // After the reset marker nothing at all.
  table_.SetBarMarks(1.0);
  Picture reset(101, 40);
  DrawBarMarks(table_, *reset.canvas, {0, 0, 101, 40}, 0, 0);
  EXPECT_EQ(reset.InkedAll(), 0);

  table_.Bar(0)->Mark = 1.0;
  table_.Bar(3)->Mark = 3.0;
  table_.Bar(8)->Mark = 0.0;
  Picture line(101, 41);
  DrawBarMarks(table_, *line.canvas, {0, 0, 101, 41}, 0, 0);
  const int y_base = ValueToPixel(40, 0, 0, 3, 1);
  EXPECT_EQ(line.Inked(y_base, 0, 101), 101);
  EXPECT_EQ(line.At(20, 0), RGBColor(0, 128, 0));              // the peak above the base
  EXPECT_EQ(line.At(X(8, 101, 11), 40), RGBColor(255, 0, 0));  // the dip below it
  Picture columns(101, 41);
  DrawBarMarks(table_, *columns.canvas, {0, 0, 101, 41}, 0, 1);
  EXPECT_GT(columns.InkedIn(15, 0, 26, y_base - 1), 0);
  EXPECT_EQ(columns.InkedIn(40, 0, 60, y_base - 1), 0);
}

TEST_F(GridPainterTest, CaptionBoxLinesAndFontSize) {
  Load({10, 11, 12});
  table_.History().LoadedFileName = "A rather long history name";
  ProgramCharts()[0].ChartName = "Natal";
  Picture two(300, 390);
  DrawModelCaption(table_, *two.canvas, {0, 0, 300, 390}, true);
  ASSERT_EQ(two.texts.size(), 2u);
  EXPECT_EQ(two.texts[0].text, "A rather long..");
  EXPECT_EQ(two.texts[1].text, "Natal");
  // A line a 39th of the picture's height, 10 pixels: 7 points.
  two.canvas->font = two.texts[0].font;
  EXPECT_LT(two.texts[0].font.size, 0);
  EXPECT_LE(two.canvas->TextHeight("A"), 10);
  EXPECT_GE(two.canvas->TextHeight("A"), 9);
  EXPECT_TRUE(two.texts[0].font.italic);
  EXPECT_EQ(two.At(1, 1), RGBColor(255, 255, 174));

  ProgramCharts()[0].ChartName = "No Name 1";
  // Held between 7 and 11 points.
  for (const auto& [height, points] : {std::pair{20, 7}, std::pair{5000, 11}}) {
    Picture p(300, height);
    DrawModelCaption(table_, *p.canvas, {0, 0, 300, height}, true);
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(p.texts[0].font.size, points);
  }
  GridPaintSettings().ShowCaption = 0;
  Picture off(300, 100);
  DrawModelCaption(table_, *off.canvas, {0, 0, 300, 100}, true);
  EXPECT_EQ(off.InkedAll(), 0);
}

TEST_F(GridPainterTest, SelectionMarker) {
  Grid(11);
  TChartSelection& selection = ProgramChartSelection();
  const TRect r{0, 0, 101, 60};
  // None, off, or outside the bars: nothing.
  for (int k = 0; k < 3; ++k) {
    SetChartSelection(selection, -1, 0, k == 0 ? kMissing : test::BarMoment(k == 1 ? 5 : 12));
    GridPaintSettings().ShowSelection = k == 1 ? 0 : 1;
    Picture p(101, 80);
    DrawSelectionMarker(table_, *p.canvas, r, 1, 11);
    EXPECT_EQ(p.InkedAll(), 0) << k;
  }
  GridPaintSettings().ShowSelection = 1;
  GridPaintSettings().MarkerPenStyle = 0;
  GridPaintSettings().MarkerPenColor = RGBColor(0, 0, 255);
  SetChartSelection(selection, 5, 0, test::BarMoment(5));
  Picture moment(101, 80);
  DrawSelectionMarker(table_, *moment.canvas, r, 1, 11);
  EXPECT_EQ(moment.At(40, 30), RGBColor(0, 0, 255));
  EXPECT_EQ(moment.At(40, 2), platform::clRed);  // the circles at the ends
  EXPECT_EQ(moment.At(40, 57), platform::clRed);
  EXPECT_TRUE(moment.texts.empty());

  SetChartSelection(selection, 5, 1, test::BarMoment(5));
  Picture eclipse(101, 80);
  DrawSelectionMarker(table_, *eclipse.canvas, r, 1, 11);
  EXPECT_EQ(eclipse.At(40, 30), RGBColor(0, 128, 128));
  ASSERT_EQ(eclipse.texts.size(), 1u);
  EXPECT_EQ(eclipse.texts[0].text, "E");
  EXPECT_EQ(eclipse.texts[0].y, 63);
}

TEST_F(GridPainterTest, SelectionMarkerOnTheTimeAxis) {
  Load({10, 11, 12, 13, 14, 15});
  table_.History().BuildTimeAxis(test::BarMoment(6));
  SetChartSelection(ProgramChartSelection(), -1, 0, test::BarMoment(3));
  Picture p(101, 40);
  DrawSelectionMarkerOnAxis(table_.History(), *p.canvas, {0, 0, 101, 40}, 1, 5);
  EXPECT_NE(p.At(50, 20), kWhite);  // entry 3 of 1..5
  Picture out(101, 40);
  DrawSelectionMarkerOnAxis(table_.History(), *out.canvas, {0, 0, 101, 40}, 4, 6);
  EXPECT_EQ(out.InkedAll(), 0);
}

TEST_F(GridPainterTest, IntervalKindItemsFrameTheSwatchesTheyCover) {
  // Swatches at x 2..10, 10..18, 18..25; a frame one pixel outside them.
  struct Case {
    int kind;
    int left, right;  // frame columns
  };
  for (const Case& k :
       {Case{0, 1, 10}, Case{1, 9, 18}, Case{2, 1, 18}, Case{3, 17, 25}, Case{4, 9, 25}}) {
    Picture p(80, 17);
    DrawIntervalKindItem(*p.canvas, k.kind, {0, 0, 80, 17}, false);
    EXPECT_EQ(p.At(k.left, 8), platform::clRed) << k.kind;
    EXPECT_EQ(p.At(k.right, 8), platform::clRed) << k.kind;
    EXPECT_EQ(p.At(k.left + 3, 2), platform::clRed) << k.kind;  // the frame's top
    EXPECT_EQ(p.At(k.left + 3, 3), platform::clRed) << k.kind;  // the line under it
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(p.texts[0].x, 25);
  }
  Picture strategy(80, 17);
  DrawIntervalKindItem(*strategy.canvas, 6, {0, 0, 80, 17}, true);
  EXPECT_EQ(strategy.At(3, 8), RGBColor(40, 160, 255));
  EXPECT_EQ(strategy.Count(platform::clRed), 0);
  ASSERT_EQ(strategy.texts.size(), 1u);
  EXPECT_EQ(strategy.texts[0].text, "$");
}

TEST_F(GridPainterTest, PriceAxisTakesTheChosenFieldsRange) {
  Load({10, 11, 12});
  TTime_Set& h = table_.History();
  h.FieldMin[kClose] = 100, h.FieldMax[kClose] = 200;
  h.FieldNames[kOpen] = "Open";
  h.FieldMin[kOpen] = 5, h.FieldMax[kOpen] = 5;
  Picture closes(60, 200);
  DrawPriceAxis(table_, *closes.canvas, {0, 0, 60, 200}, 0);
  EXPECT_FALSE(closes.texts.empty());
  // The shown span's range is flat: no axis of it.
  h.ViewMin[kClose] = h.ViewMax[kClose] = 150;
  Picture span(60, 200);
  DrawPriceAxisAlt(table_, *span.canvas, {0, 0, 60, 200}, 1);
  EXPECT_EQ(span.InkedAll(), 0);
  // The first field in use, Open, is flat: no axis.
  GridPaintSettings().PriceAxisOfClose = 0;
  Picture flat(60, 200);
  DrawPriceAxis(table_, *flat.canvas, {0, 0, 60, 200}, 0);
  EXPECT_EQ(flat.InkedAll(), 0);
}

TEST_F(GridPainterTest, SmallChartPanes) {
  Load({10, 12, 11, 13, 15, 14, 16, 18, 17, 19});
  TTime_Set& h = table_.History();
  h.Loaded = true;
  h.ViewMin[kClose] = 9, h.ViewMax[kClose] = 20;
  Picture p(200, 100);
  DrawDynamicChart(table_, *p.canvas, {0, 0, 200, 100}, RGBColor(250, 250, 250), 1, false, true);
  // The price pane's foot line at 75 %, the time axis below it.
  EXPECT_EQ(p.Count(platform::clBlack) >= 200, true);
  EXPECT_EQ(p.Inked(74, 0, 200), 200);
  EXPECT_GT(p.InkedIn(0, 0, 200, 74), 0);
  EXPECT_FALSE(p.texts.empty());

  // Slot 4 shown: its pane below the prices, on 0..10,000 whatever its
  // values' range; the prices take the upper three quarters.
  h.ShownSlots.set(4);
  h.Slots.NormalColour[4] = RGBColor(200, 0, 200);
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) h.Bar(i)->Fields[4] = 5000;
  Picture slot(200, 100);
  DrawDynamicChart(table_, *slot.canvas, {0, 0, 200, 100}, kWhite, 0, false, true);
  EXPECT_EQ(slot.Inked(74, 0, 200), 200);
  EXPECT_EQ(slot.At(100, ValueToPixel(99, 75, 0, 10000, 5000)), RGBColor(200, 0, 200));
  EXPECT_EQ(slot.Count(RGBColor(200, 0, 200)), slot.Inked(87, 0, 200));
}

}  // namespace
}  // namespace pendrel
