// The ephemeris diagrams drawn offscreen on hand-made rows and read back by
// pixels and by the recorded layout: the vertical curves with their seams,
// the zero line, the scales by harmonic and the cursor band; the horizontal
// curves folded on the module, the natal lines, the event marks, the
// pointer's list and the picture's header.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro_kernel/time/date_time_text.h"
#include "astrology/ephemeris/ephemeris_computation.h"
#include "astrology/ephemeris/ephemeris_layout.h"
#include "astrology/ui/ephemeris/ephemeris_horizontal.h"
#include "astrology/ui/ephemeris/ephemeris_vertical.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "platform/canvas.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "test_images.h"

namespace pendrel {
namespace {

using platform::TCanvas;
using platform::TColor;

constexpr double kDay = DayInCenturies;
constexpr TColor kSun = 0x4080FF;

class EphemerisDiagramsTest : public test::ProgramStateTest {
 protected:
  // Hand-made rows of one coordinate: values[row - 1] = {object, value}.
  void Rows(int coordinate, const std::vector<std::vector<std::pair<int, double>>>& values,
            int harmonic = 1) {
    e_.FreeRows();
    TEphemerisRow empty;
    empty.fill(kMissing);
    const std::size_t n = values.size();
    e_.RowValues.assign(n + 2, empty);
    for (std::size_t i = 0; i < n; ++i)
      for (const auto& [object, v] : values[i])
        e_.RowValues[i + 1][static_cast<std::size_t>(object)] = v;
    e_.DiagramValues = e_.RowValues;
    e_.RawValues = e_.RowValues;
    e_.RowsLineCount = static_cast<std::int32_t>(n);
    e_.RowsTMin = 1;
    e_.RowsTMax = 1 + static_cast<double>(n - 1) * kDay;
    e_.Step = kDay;
    e_.CoordinateIndex = coordinate;
    e_.Harmonic = harmonic;
    e_.NatalChart = TChartRec();
    e_.NatalSet = ObjectSet();
    e_.ZoomFirst = 1;
    e_.ZoomLast = static_cast<std::int32_t>(n);
    e_.CursorMoment = kMissing;
    e_.Computed = true;
  }
  void Natal(int k, double geo_longitude) {
    e_.NatalChart.ObjectFlags[static_cast<std::size_t>(k)] = 1;
    e_.NatalChart.GeoLongitude[static_cast<std::size_t>(k)] = geo_longitude;
    e_.NatalSet.Add(k);
  }
  // The vertical diagram on a fresh image, with the options' texts kept.
  QImage Vertical(const TVerticalDiagramOptions& options, int w = 400, int h = 600) {
    QImage image(w, h, QImage::Format_RGB32);
    texts_.clear();
    TCanvas canvas(&image);
    canvas.OnTextOut = [this](int, int, std::string_view text, const platform::TFontSpec&) {
      texts_.emplace_back(text);
    };
    DrawVerticalDiagram(canvas, TRect{0, 0, w, h}, e_, options, vertical_);
    DrawCursorBand(canvas, e_, options, "cursor", vertical_);
    return image;
  }
  QImage Horizontal(const THorizontalDiagramOptions& options, bool on_screen = true, int w = 800,
                    int h = 500) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    texts_.clear();
    TCanvas canvas(&image);
    canvas.OnTextOut = [this](int x, int y, std::string_view text, const platform::TFontSpec&) {
      texts_.emplace_back(text);
      places_.emplace_back(x, y);
    };
    DrawHorizontalDiagram(canvas, TRect{0, 0, w, h}, e_, options, on_screen, horizontal_);
    return image;
  }
  static TColor At(const QImage& image, int x, int y) {
    return platform::FromQColor(image.pixelColor(x, y));
  }
  static int Count(const QImage& image, TColor colour, int x1, int y1, int x2, int y2) {
    int count = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) count += At(image, x, y) == colour ? 1 : 0;
    return count;
  }
  static TVerticalDiagramOptions Bare() {
    TVerticalDiagramOptions o;
    o.Planets = o.Natal = o.VerticalGrids = o.HorizontalGrids = false;
    return o;
  }
  int RowY(int row) const {
    const TRect& p = vertical_.Layout.Plot;
    return ValueToPixel(p.Top, p.Bottom, 1, e_.RowsLineCount, row);
  }

  TEphemerisComputation e_;
  TVerticalDiagramResult vertical_;
  THorizontalDiagramResult horizontal_;
  std::vector<std::string> texts_;
  std::vector<std::pair<int, int>> places_;
};

TEST_F(EphemerisDiagramsTest, NothingButWhiteUntilComputed) {
  Rows(0, {{{0, 10}}, {{0, 11}}, {{0, 12}}});
  e_.Computed = false;
  const QImage image = Vertical(TVerticalDiagramOptions{});
  EXPECT_FALSE(vertical_.Drawn);
  EXPECT_EQ(Count(image, platform::clWhite, 0, 0, 399, 599), 400 * 600);
  Horizontal(THorizontalDiagramOptions{});
  EXPECT_FALSE(horizontal_.Drawn);
  // A box too small for a plot draws only its white area.
  e_.Computed = true;
  const QImage tiny = Vertical(TVerticalDiagramOptions{}, 6, 30);
  EXPECT_FALSE(vertical_.Drawn);
  EXPECT_EQ(Count(tiny, platform::clWhite, 0, 0, 5, 29), 6 * 30);
}

TEST_F(EphemerisDiagramsTest, TheSunJumpsAcrossZeroAriesWithoutALine) {
  Rows(0, {{{0, 340}}, {{0, 350}}, {{0, 359.5}}, {{0, 0.5}}, {{0, 10}}, {{0, 20}}});
  const QImage image = Vertical(Bare());
  ASSERT_TRUE(vertical_.Drawn);
  const TRect& p = vertical_.Layout.Plot;
  // Rows 1 to 3 run at the right edge, rows 4 to 6 at the left one.
  EXPECT_GT(Count(image, kSun, p.Right - 40, RowY(1), p.Right, RowY(3) - 1), 0);
  EXPECT_GT(Count(image, kSun, p.Left, RowY(4), p.Left + 40, RowY(6) - 1), 0);
  // Between rows 3 and 4 nothing joins the two edges.
  EXPECT_EQ(Count(image, kSun, p.Left + 40, RowY(3) + 1, p.Right - 40, RowY(4) - 1), 0);
  // The degree scale of the first harmonic has its ticks.
  EXPECT_GT(vertical_.DegreeTicks, 0);
}

TEST_F(EphemerisDiagramsTest, ADeclinationCrossingZeroLeavesAGapBesideTheZeroLine) {
  Rows(3, {{{0, -2}}, {{0, -1}}, {{0, -0.5}}, {{0, 0.5}}, {{0, 1}}, {{0, 2}}});
  const QImage image = Vertical(Bare());
  ASSERT_TRUE(vertical_.Drawn);
  EXPECT_DOUBLE_EQ(vertical_.Range.Min, -2);
  EXPECT_DOUBLE_EQ(vertical_.Range.Max, 2);
  const TRect& p = vertical_.Layout.Plot;
  const int x0 = ValueToPixel(p.Left, p.Right, -2, 2, 0);
  const int left = ValueToPixel(p.Left, p.Right, -2, 2, -0.5);
  const int right = ValueToPixel(p.Left, p.Right, -2, 2, 0.5);
  const int mid = (RowY(3) + RowY(4)) / 2;
  EXPECT_EQ(At(image, x0, mid), platform::clTeal);
  EXPECT_EQ(At(image, x0, (RowY(1) + RowY(2)) / 2), platform::clTeal);
  EXPECT_EQ(Count(image, kSun, left + 2, RowY(3) + 1, right - 2, RowY(4) - 1), 0);
  // No degree scale for a latitude-like coordinate.
  EXPECT_EQ(vertical_.DegreeTicks, 0);
  // Equal values draw no curve and divide by nothing.
  Rows(3, {{{0, 1}}, {{0, 1}}, {{0, 1}}});
  const QImage flat = Vertical(Bare());
  EXPECT_EQ(Count(flat, kSun, 0, 0, 399, 599), 0);
}

TEST_F(EphemerisDiagramsTest, TheSecondHarmonicHasAValueScaleAndBreaksAt180) {
  Rows(0, {{{0, 170}}, {{0, 179}}, {{0, 181}}, {{0, 190}}}, 2);
  const QImage image = Vertical(Bare());
  ASSERT_TRUE(vertical_.Drawn);
  EXPECT_EQ(vertical_.DegreeTicks, 0);
  // Numbers on the value scale over 0..180, where the first harmonic has
  // its sign glyphs.
  EXPECT_NE(std::find_if(texts_.begin(), texts_.end(),
                         [](const std::string& t) {
                           return t.find("90") != std::string::npos ||
                                  t.find("100") != std::string::npos;
                         }),
            texts_.end());
  const TRect& p = vertical_.Layout.Plot;
  const int x179 = ValueToPixel(p.Left, p.Right, 0, 360, 179);
  EXPECT_EQ(Count(image, kSun, x179 - 1, RowY(2) + 1, x179 + 20, RowY(3) - 1), 0);
  EXPECT_GT(Count(image, kSun, p.Left, RowY(1), p.Right, RowY(2) - 1), 0);
}

TEST_F(EphemerisDiagramsTest, TheCursorBandMarksTheNatalPointsATransitConjoins) {
  Rows(0, {{{2, 100.5}, {4, 200}},
           {{2, 100.6}, {4, 201}},
           {{2, 100.7}, {4, 202}},
           {{2, 100.8}, {4, 203}}});
  Natal(0, 100);  // within a degree of transit Mercury
  Natal(5, 300);  // nothing near
  e_.CursorMoment = e_.RowMoment(2);
  TVerticalDiagramOptions options = Bare();
  options.Natal = true;
  const QImage image = Vertical(options);
  ASSERT_EQ(vertical_.CursorRow, 2);
  EXPECT_TRUE(vertical_.Hits.Hit[0]);
  EXPECT_FALSE(vertical_.Hits.Hit[5]);
  const auto& g = ObjectGlyphs();
  EXPECT_EQ(vertical_.Hits.Text, g[2] + "TR-" + g[0] + "NAT;");
  const int y = vertical_.CursorY;
  EXPECT_GT(
      Count(image, platform::clRed, vertical_.NatalX[0] - 3, y - 3, vertical_.NatalX[0] + 3, y - 1),
      4);
  EXPECT_EQ(
      Count(image, platform::clRed, vertical_.NatalX[5] - 3, y - 3, vertical_.NatalX[5] + 3, y - 1),
      0);
  // The highlight under the cursor and the cursor's text.
  EXPECT_GT(Count(image, 0xA9FFFF, vertical_.Layout.Plot.Left, y + 31, vertical_.Layout.Plot.Right,
                  y + 44),
            0);
  EXPECT_NE(std::find(texts_.begin(), texts_.end(), "cursor"), texts_.end());
  // A cursor outside the rows draws no band.
  e_.CursorMoment = e_.RowsTMax + kDay;
  Vertical(options);
  EXPECT_EQ(vertical_.CursorRow, 0);
  EXPECT_EQ(std::find(texts_.begin(), texts_.end(), "cursor"), texts_.end());
}

TEST_F(EphemerisDiagramsTest, ACursorBandPaintedAgainHasThePixelsOfTheWholePicture) {
  // Enough rows for the band to leave most of them out, with labels on the
  // curves, a seam and thick pens.
  std::vector<std::vector<std::pair<int, double>>> rows;
  for (int i = 0; i < 300; ++i)
    rows.push_back({{0, std::fmod(350 + i * 0.98, 360)}, {1, std::fmod(i * 13.2, 360)}});
  Rows(0, rows);
  Natal(0, 100);
  Natal(1, 200);
  for (const int pen : {1, 3}) {
    SCOPED_TRACE(pen);
    TVerticalDiagramOptions options;
    options.PenWidth = pen;
    e_.CursorMoment = e_.RowMoment(150);
    const QImage whole = Vertical(options);
    const int y = vertical_.CursorY;
    ASSERT_GT(y, 0);
    // The picture with the cursor elsewhere, then the band of the new
    // cursor painted over it, clipped as the window's box paints it.
    e_.CursorMoment = e_.RowMoment(40);
    QImage image = Vertical(options);
    const int old_y = vertical_.CursorY;
    e_.CursorMoment = e_.RowMoment(150);
    const int top = y - kCursorBandAbove, bottom = y + kCursorBandBelow;
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      painter.setClipRect(QRect(0, top, image.width(), bottom - top + 1));
      TCanvas canvas(painter);
      DrawVerticalDiagram(canvas, TRect{0, 0, image.width(), image.height()}, e_, options,
                          vertical_, top, bottom);
      DrawCursorBand(canvas, e_, options, "cursor", vertical_);
    }
    EXPECT_EQ(vertical_.CursorY, y);
    int differ = 0;
    for (int row = std::max(top, 0); row <= bottom; ++row)
      for (int x = 0; x < image.width(); ++x) differ += image.pixel(x, row) != whole.pixel(x, row);
    EXPECT_EQ(differ, 0);
    // Outside the band the old cursor stays until its own band is painted.
    EXPECT_GT(Count(image, 0xA9FFFF, vertical_.Layout.Plot.Left, old_y + 31,
                    vertical_.Layout.Plot.Right, old_y + 44),
              0);
  }
}

TEST_F(EphemerisDiagramsTest, TheReadoutInterpolatesTheRowsAroundThePointer) {
  Rows(0, {{{0, 10}, {2, 359}}, {{0, 12}, {2, 1}}, {{0, 14}, {2, 3}}});
  const std::string text = VerticalReadout(e_, e_.RowMoment(1.5));
  const auto& g = ObjectGlyphs();
  EXPECT_EQ(text.rfind(g[0] + " ", 0), 0u) << text;
  // Mercury halfway between 359 and 1 is at 0 Aries, not at 180.
  const std::string mercury = g[2] + " ";
  const std::size_t at = text.find(mercury);
  ASSERT_NE(at, std::string::npos);
  // The next object's text starts after two blanks: Mercury's own part
  // names Aries, not Libra.
  const std::string part = text.substr(at + mercury.size(), text.find("  ", at) - at);
  EXPECT_NE(part.find(SignGlyphs()[1]), std::string::npos) << part;
  EXPECT_EQ(part.find(SignGlyphs()[7]), std::string::npos) << part;
  EXPECT_EQ(VerticalReadout(e_, e_.RowsTMax), "");  // the last row has no row after it
}

TEST_F(EphemerisDiagramsTest, ASquareOnTheQuarterModuleIsAYellowMarkOnTheNatalLine) {
  // Transit Sun 95 .. 104, natal Sun 10: on 0..90 the Sun crosses 10.
  Rows(0, {{{0, 95}}, {{0, 98}}, {{0, 101}}, {{0, 104}}});
  Natal(0, 10);
  TEphemerisAspectOptions search;
  search.ModuleItem = 3;
  search.TransitTransit = false;
  e_.FindEphemerisAspects(search);
  ASSERT_EQ(e_.AspectList.size(), 1u);
  THorizontalDiagramOptions options;
  options.ModuleItem = 3;
  options.ShowAspects = true;
  const QImage image = Horizontal(options);
  ASSERT_TRUE(horizontal_.Drawn);
  const TEphemAspInfo& mark = e_.AspectList[0];
  const TRect& p = horizontal_.Layout.Plot;
  EXPECT_EQ(mark.MarkX, ValueToPixel(p.Left, p.Right, 1, 4, mark.RowTime));
  EXPECT_EQ(mark.MarkY, ValueToPixel(p.Bottom, p.Top, 0, 90, 10));
  // Beside the glyph, which stands on the mark's row from its left edge.
  EXPECT_EQ(At(image, mark.MarkX - 1, mark.MarkY + 1), platform::clYellow);
  EXPECT_EQ(horizontal_.MarkRadius, 2);
  // The natal Sun's dash-dot line runs across the plot at its level.
  EXPECT_GT(Count(image, kSun, p.Left + 5, mark.MarkY, p.Left + 60, mark.MarkY), 5);
  // The square's glyph stands beside the mark, its left edge at the mark.
  const std::string& square = AspectGlyphs()[mark.Aspect];
  bool glyph = false;
  for (std::size_t i = 0; i < texts_.size(); ++i)
    glyph |= texts_[i] == square && places_[i].first == mark.MarkX;
  EXPECT_TRUE(glyph);
  // Pointing at the mark lists its event with its date.
  const auto under = EventsUnderPointer(e_, mark.MarkX + 1, mark.MarkY - 1, 2);
  ASSERT_EQ(under.size(), 1u);
  std::string date;
  DateTimeText(e_.RowsDateStyle, date, e_.RowMoment(mark.RowTime));
  const std::string line = EventListLine(e_, mark);
  EXPECT_EQ(line, AspectInfoText(mark, -1, -1) + "  " + date);
  const auto& g = ObjectGlyphs();
  EXPECT_EQ(line.rfind(g[0] + " " + square + " " + g[0] + " NAT  ", 0), 0u) << line;
  EXPECT_TRUE(EventsUnderPointer(e_, mark.MarkX + 4, mark.MarkY, 2).empty());

  // Zoomed past it the mark is off the view; a picture leaves the marks
  // where the screen has them.
  e_.ZoomFirst = 3;
  e_.ZoomLast = 4;
  Horizontal(options, false);
  EXPECT_NE(e_.AspectList[0].MarkX, kEphemerisNoMark);
  e_.ZoomFirst = 1;
  e_.ZoomLast = 2;
  Horizontal(options);
  EXPECT_EQ(e_.AspectList[0].MarkX, kEphemerisNoMark);
}

TEST_F(EphemerisDiagramsTest, TwoTransitCurvesCrossingGiveABlueMark) {
  Rows(0, {{{0, 4}, {4, 14}}, {{0, 9}, {4, 10}}, {{0, 14}, {4, 6}}});
  TEphemerisAspectOptions search;
  search.NatalTransit = false;
  e_.FindEphemerisAspects(search);
  ASSERT_EQ(e_.AspectList.size(), 1u);
  const QImage image = Horizontal(THorizontalDiagramOptions{});
  const TEphemAspInfo& mark = e_.AspectList[0];
  EXPECT_EQ(mark.Kind, 1);
  EXPECT_EQ(horizontal_.MarkRadius, 3);
  EXPECT_EQ(At(image, mark.MarkX, mark.MarkY), platform::clBlue);
}

// The marks' pixels are kept from one drawing to the next on the same
// scales: an event moved, or the view changed, is marked where it now is,
// and put back it is marked where it was.
TEST_F(EphemerisDiagramsTest, AMovedEventIsMarkedWhereItNowIs) {
  Rows(0, {{{0, 4}, {4, 14}}, {{0, 9}, {4, 10}}, {{0, 14}, {4, 6}}, {{0, 19}, {4, 2}}});
  TEphemerisAspectOptions search;
  search.NatalTransit = false;
  e_.FindEphemerisAspects(search);
  ASSERT_EQ(e_.AspectList.size(), 1u);
  const THorizontalDiagramOptions options;
  const QImage first = Horizontal(options);
  TEphemAspInfo& event = e_.AspectList[0];
  const TEphemAspInfo kept = event;
  const auto expect_mark_in_place = [&](const QImage& image) {
    const TRect& p = horizontal_.Layout.Plot;
    const std::int32_t from = std::clamp(e_.ZoomFirst, 1, 4), to = std::clamp(e_.ZoomLast, 1, 4);
    EXPECT_EQ(event.MarkX, ValueToPixel(p.Left, p.Right, from, to, event.RowTime));
    EXPECT_EQ(event.MarkY, ValueToPixel(p.Bottom, p.Top, 0, 360, FloatModPeriod(event.Value, 360)));
    EXPECT_EQ(At(image, event.MarkX, event.MarkY), platform::clBlue);
  };
  expect_mark_in_place(first);
  struct TChange {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<TChange> changes = {
      {"another value", [&] { event.Value += 40; }},
      {"another moment", [&] { event.RowTime += 1; }},
      {"the view zoomed", [&] { e_.ZoomFirst = 2; }},
  };
  for (const TChange& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    const QImage moved = Horizontal(options);
    expect_mark_in_place(moved);
    event = kept;
    e_.ZoomFirst = 1;
    EXPECT_EQ(Horizontal(options), first);
    expect_mark_in_place(first);
  }
}

TEST_F(EphemerisDiagramsTest, TheSeamOfTheModuleGetsEdgeLabels) {
  Rows(0, {{{0, 80}}, {{0, 88}}, {{0, 96}}, {{0, 104}}});
  Natal(5, 10);
  THorizontalDiagramOptions options;
  options.ModuleItem = 3;
  const QImage image = Horizontal(options);
  EXPECT_EQ(horizontal_.EdgeLabels, 2);
  const TRect& p = horizontal_.Layout.Plot;
  const int x2 = ValueToPixel(p.Left, p.Right, 1, 4, 2),
            x3 = ValueToPixel(p.Left, p.Right, 1, 4, 3);
  // No line joins the top and the bottom between rows 2 and 3.
  EXPECT_EQ(Count(image, kSun, x2 + 2, p.Top + 20, x3 - 2, p.Bottom - 20), 0);
  // Without the natal lines there are no edge labels either.
  options.Natal = false;
  Horizontal(options);
  EXPECT_EQ(horizontal_.EdgeLabels, 0);
}

TEST_F(EphemerisDiagramsTest, ThePictureHasTheNatalChartsNameOnTop) {
  Rows(0, {{{0, 10}}, {{0, 11}}, {{0, 12}}});
  QImage image(600, 400, QImage::Format_RGB32);
  std::vector<std::pair<std::string, int>> texts;
  {
    TCanvas canvas(&image);
    canvas.OnTextOut = [&](int, int y, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(std::string(text), y);
    };
    DrawHorizontalPicture(canvas, TRect{0, 0, 600, 400}, "Natal Chart", "DejaVu Sans", e_,
                          THorizontalDiagramOptions{});
  }
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().first, "Natal Chart");
  EXPECT_EQ(texts.front().second, 0);
  // A picture stores no mark positions.
  for (const TEphemAspInfo& event : e_.AspectList) EXPECT_EQ(event.MarkX, kEphemerisNoMark);
}

// The horizontal diagram's pictures over fixtures of this file, with and
// without a price history under the curves, held to the pixels they had: a
// rework of the drawing code must leave every digest as it is.
// Both diagrams keep the curves of their last drawing for one of the same
// rows on the same scales. Each change below must give a new picture, not
// the kept curves, and undoing it must give the first picture again (by
// then the kept curves are those of the change).
TEST_F(EphemerisDiagramsTest, ADiagramDrawnAgainAfterAChangeShowsTheChange) {
  std::vector<std::vector<std::pair<int, double>>> rows;
  for (int i = 0; i < 200; ++i)
    rows.push_back({{0, std::fmod(300 + i * 0.98, 360)}, {4, std::fmod(i * 7.3, 360)}});
  Rows(0, rows);
  THorizontalDiagramOptions h;
  TVerticalDiagramOptions v;
  const QImage h0 = Horizontal(h), v0 = Vertical(v);
  EXPECT_EQ(Horizontal(h), h0);
  EXPECT_EQ(Vertical(v), v0);
  const auto move_value = [this](std::size_t row, std::size_t object, double by) {
    for (std::vector<TEphemerisRow>* table : {&e_.DiagramValues, &e_.RowValues})
      (*table)[row][object] += by;
  };
  const double kept = e_.DiagramValues[120][4];
  struct TChange {
    const char* what;
    std::function<void()> apply, undo;
    bool horizontal, vertical;
  };
  const std::vector<TChange> changes = {
      {"a value in the middle moved", [&] { move_value(120, 4, 40); },
       [&] { move_value(120, 4, -40); }, true, true},
      {"a value left out", [&] { e_.DiagramValues[120][4] = e_.RowValues[120][4] = kMissing; },
       [&] { e_.DiagramValues[120][4] = e_.RowValues[120][4] = kept; }, true, true},
      {"an object without values given some",
       [&] {
         for (std::size_t row = 100; row <= 140; ++row)
           e_.DiagramValues[row][7] = e_.RowValues[row][7] = 100 + static_cast<double>(row);
       },
       [&] {
         for (std::size_t row = 100; row <= 140; ++row)
           e_.DiagramValues[row][7] = e_.RowValues[row][7] = kMissing;
       },
       true, true},
      {"the first row moved", [&] { move_value(1, 0, 90); }, [&] { move_value(1, 0, -90); }, true,
       true},
      {"the last row moved", [&] { move_value(200, 0, 90); }, [&] { move_value(200, 0, -90); },
       true, true},
      {"the view zoomed", [&] { e_.ZoomFirst = 50; }, [&] { e_.ZoomFirst = 1; }, true, false},
      {"a thicker pen", [&] { h.PenWidth = v.PenWidth = 3; }, [&] { h.PenWidth = v.PenWidth = 1; },
       true, true},
      {"another module and harmonic",
       [&] {
         h.ModuleItem = 3;
         e_.Harmonic = 2;
       },
       [&] {
         h.ModuleItem = 0;
         e_.Harmonic = 1;
       },
       true, true},
      {"a latitude-like coordinate", [&] { e_.CoordinateIndex = 3; },
       [&] { e_.CoordinateIndex = 0; }, true, true},
      {"the vertical labels off", [&] { v.Planets = false; }, [&] { v.Planets = true; }, false,
       true},
  };
  for (const TChange& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply();
    const QImage h1 = Horizontal(h), v1 = Vertical(v);
    EXPECT_EQ(h1 != h0, change.horizontal);
    EXPECT_EQ(v1 != v0, change.vertical);
    change.undo();
    EXPECT_EQ(Horizontal(h), h0);
    EXPECT_EQ(Vertical(v), v0);
  }
  // Another computation with the same rows draws the same curves.
  const TEphemerisComputation copy = e_;
  e_ = TEphemerisComputation{};
  e_ = copy;
  EXPECT_EQ(Horizontal(h), h0);
  EXPECT_EQ(Vertical(v), v0);
}

TEST_F(EphemerisDiagramsTest, TheHorizontalPicturesStayAsTheyWere) {
  TTime_Set history(100, kDay);
  history.TimeTick = kDay;
  for (int i = 0; i < 6; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = 1 + i * kDay;
    bar->Fields[kOpen] = 100 + i;
    bar->Fields[kClose] = 101 + i * (i % 2 == 0 ? 1 : -1);
    bar->Fields[kHigh] = 106 + i;
    bar->Fields[kLow] = 95;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.ComputeTimeRange();
  std::vector<std::string> digests;
  const auto take = [&](const THorizontalDiagramOptions& options, bool on_screen = true) {
    digests.push_back(test::PictureDigest(Horizontal(options, on_screen)));
  };
  Rows(0, {{{0, 340}, {4, 14}},
           {{0, 350}, {4, 10}},
           {{0, 359.5}, {4, 6}},
           {{0, 0.5}, {4, 3}},
           {{0, 10}, {4, 1}},
           {{0, 20}, {4, 359}}});
  Natal(0, 10);
  Natal(5, 200);
  THorizontalDiagramOptions options;
  take(options);
  options.History = &history;
  options.PenWidth = 2;
  take(options);
  e_.FindEphemerisAspects(TEphemerisAspectOptions{});
  options.ShowAspects = true;
  take(options);
  options.ModuleItem = 3;
  e_.FindEphemerisAspects([] {
    TEphemerisAspectOptions search;
    search.ModuleItem = 3;
    return search;
  }());
  take(options, false);
  options.Natal = false;
  options.Price = false;
  take(options);
  Rows(3, {{{0, -2}, {1, 5}},
           {{0, -1}, {1, 4}},
           {{0, -0.5}, {1, 3}},
           {{0, 0.5}, {1, 2}},
           {{0, 1}, {1, 1}},
           {{0, 2}, {1, 0}}});
  Natal(0, 10);
  take(THorizontalDiagramOptions{});
  EXPECT_EQ(
      digests,
      (std::vector<std::string>{
          "86b7e2b204f9c59d18ac311d4243940849f4ba13", "800f02f160af4b24a3d8c2a97ab2b2f473be8530",
          "9a58d7d0485d008df7239aab4747a7f6de23fdf7", "54841effb8faad912b19459407393193a44b29db",
          "0ace1f3ab7b6232f50f480ae290b2e7c67d39779", "0e772ef7c0d02d454dad23e3863b2f73f87c2bc1"}));
}

}  // namespace
}  // namespace pendrel
