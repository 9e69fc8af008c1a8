// Drawing and picking of the planetary lines on a small picture: which
// copies are drawn and in which colour and width, the range test and the
// clip, points, natal levels with their labels, hand lines, the copy limit
// and the hit test.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "foundation/chart/chart_record.h"
#include "foundation/math/angle_math.h"
#include "line_fixture.h"
#include "platform/glyph_font.h"

namespace pendrel {
namespace {

using platform::TCanvas;
using platform::TColor;

// Draws lines into a white picture of 100 by 100 pixels and then reads the pixels back. A test
// builds a table and a line through the fixture, sets the Close ranges where the drawing call
// reads them, draws on a canvas over the picture, and compares inked rows or colour counts with
// positions worked out by ValueToPixel. The fixture's flat line gives one row per copy, so a row
// tells which copy was drawn. Picking is checked against the same positions, so drawing and hit
// test have to agree.
constexpr TRect kWhole{0, 0, 100, 100};

QImage Picture() {
  QImage image(100, 100, QImage::Format_RGB32);
  // A new QImage of a given size holds undefined pixels, so without the fill the ink counts would
  // mean nothing.
  image.fill(Qt::white);
  return image;
}

// Counts exact matches, so a pixel blended from two colours would not be counted.
int CountPixels(const QImage& image, TColor color) {
  const QRgb rgb = platform::ToQColor(color).rgb();
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == rgb;
  return n;
}

// The rows holding a pixel that is not white.
std::set<int> InkedRows(const QImage& image) {
  std::set<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != QColor(Qt::white).rgb()) rows.insert(y);
  return rows;
}

// Right and Bottom are themselves outside: for the rectangle 10..90, column 89 is inside and
// column 90 is not.
bool InkOutside(const QImage& image, const TRect& r) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) &&
          image.pixel(x, y) != QColor(Qt::white).rgb())
        return true;
  return false;
}

class LineDrawingTest : public test::PlanetaryLineTest {
 protected:
  // Ten bars of a flat line at 0: copies k * 360 over -100..1000 are the
  // copies 0..3, three of them inside.
  std::unique_ptr<TPlanetsLine> FlatLine() {
    MakeTable(10);
    SetLongitudes(0, {0});
    // The copies lie at 0, 360, 720 and 1080. LastCopy therefore reaches one copy past the top of
    // the range, which matters once a margin raises that top.
    auto line = Line(SingleBody(0), -100, 1000);
    EXPECT_EQ(line->FirstCopy, 0);
    EXPECT_EQ(line->LastCopy, 3);
    return line;
  }
  // The pixel for the low end comes first: 100 is the bottom edge and 0 the top, so higher values
  // get smaller rows.
  static int Row(double low, double high, double v) { return ValueToPixel(100, 0, low, high, v); }
};

TEST_F(LineDrawingTest, CopiesByEnabledDisabledAndSelected) {
  const auto line = FlatLine();
  line->EnabledCopies.Exclude(1);
  const int r0 = Row(-100, 1000, 0), r1 = Row(-100, 1000, 360), r2 = Row(-100, 1000, 720);
  struct Case {
    const char* name;
    // In order: the colour of the selected copy, of enabled copies, of disabled copies, and the
    // index of the selected copy. With the last two left out, disabled copies are not drawn and
    // none is selected.
    TLineColors colors;
    std::set<int> rows;
    // A flat copy of width 1 inks one row of 100 pixels, so two enabled copies give 200 and a
    // single one 100.
    int red, blue, green;
  } cases[] = {
      {"disabled copies left out", {platform::clGreen, platform::clRed}, {r0, r2}, 200, 0, 0},
      {"disabled copies in their colour",
       {platform::clGreen, platform::clRed, platform::clBlue},
       {r0, r1, r2},
       200,
       100,
       0},
      {"a selected disabled copy is drawn",
       {platform::clGreen, platform::clRed, TLineColors::kNotDrawn, 1},
       {r0, r1, r2},
       200,
       0,
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = Picture();
    TCanvas canvas(&image);
    // This call uses the range the line was computed for, -100..1000, which is why the test sets
    // no Close ranges.
    line->DrawOnOwnRange(canvas, kWhole, 0, c.colors);
    EXPECT_EQ(InkedRows(image), c.rows);
    EXPECT_EQ(CountPixels(image, platform::clRed), c.red);
    EXPECT_EQ(CountPixels(image, platform::clBlue), c.blue);
    EXPECT_EQ(CountPixels(image, platform::clGreen), c.green);
    EXPECT_EQ(canvas.pen.width, 1);
  }
}

TEST_F(LineDrawingTest, HistoryDrawingWidensTheSelectedCopy) {
  const auto line = FlatLine();
  // The view gets the useless range 0..1, so the expected picture appears only if the whole
  // history's range is used.
  SetCloseRanges(-100, 1000, 0, 1);
  QImage image = Picture();
  TCanvas canvas(&image);
  // A width left over from earlier drawing must affect neither the copies nor the width found
  // afterwards.
  canvas.pen.width = 3;
  line->DrawOnHistory(canvas, kWhole, 0, {platform::clGreen, platform::clRed, -1, 2});
  // Copies 0 and 1 are one row each, 2 * 100 pixels; the selected copy 2 is two pixels wide and
  // reaches 200 alone.
  EXPECT_EQ(CountPixels(image, platform::clRed), 200);
  EXPECT_EQ(CountPixels(image, platform::clGreen), 200);  // two rows
  EXPECT_EQ(canvas.pen.width, 1);

  // The top margin raises the range's top: the copies move down, and copy
  // 3 at 1080 comes inside.
  QImage raised = Picture();
  TCanvas raised_canvas(&raised);
  line->DrawOnHistory(raised_canvas, kWhole, 10, {platform::clRed, platform::clRed});
  // The margin is a percentage of the span: 10% of 1100 is 110, so the top goes from 1000 to 1110
  // and takes in 1080.
  EXPECT_EQ(InkedRows(raised), (std::set<int>{Row(-100, 1110, 0), Row(-100, 1110, 360),
                                              Row(-100, 1110, 720), Row(-100, 1110, 1080)}));
}

// A steep line 0, 100, ..., 900 on the range -50..450 of the view: the
// segment from 400 to 500 has one end inside and is drawn in full, past the
// rectangle's top; the ones beyond draw nothing. The list's drawing clips
// to the rectangle and opens the clip again.
TEST_F(LineDrawingTest, RangeTestAndClip) {
  MakeTable(10);
  SetLongitudes(0, {0, 100, 200, 300, 400, 500, 600, 700, 800, 900});
  TPlanetsLineSettings s = SingleBody(0);
  s.Multiplier = 10;  // values ten times the longitudes, copies 3600 apart
  s.HarmonicMode = 0;
  s.Harmonic = 10;
  auto line = Line(s, -50, 450);
  ASSERT_EQ(line->FirstCopy, 0);
  SetCloseRanges(-50, 450, -50, 450);
  // Set 10 pixels in from the picture's edges, so that ink past the rectangle lands where
  // InkOutside can see it.
  const TRect rect{10, 10, 90, 90};

  QImage alone = Picture();
  {
    TCanvas canvas(&alone);
    line->DrawOnInterval(canvas, rect, 0, {platform::clRed, platform::clRed}, 1, 10);
  }
  // Drawing a single line does not clip; keeping the ink inside the rectangle is up to the caller,
  // as the list does below.
  EXPECT_TRUE(InkOutside(alone, rect));
  // A segment with both ends outside the range leaves no ink, so everything to the right of bar 6
  // has to stay white.
  const int x6 = ValueToPixel(10, 90, 1, 10, 6);
  for (int y = 0; y < 100; ++y)
    for (int x = x6 + 1; x < 100; ++x) ASSERT_EQ(alone.pixel(x, y), QColor(Qt::white).rgb());

  QImage listed = Picture();
  TLineList list;
  // The list takes ownership and leaves the local pointer null; from here on the line is reached
  // as list[0].
  list.Add(std::move(line));
  {
    TCanvas canvas(&listed);
    list.DrawAllOnInterval(canvas, rect, 0, 1, 10);
    EXPECT_FALSE(InkOutside(listed, rect));
    EXPECT_GT(CountPixels(listed, platform::clBlack), 0);  // the line's own colour
    // The clip is open again.
    canvas.SetPixel(1, 1, platform::clBlue);
  }
  EXPECT_EQ(listed.pixel(1, 1), platform::ToQColor(platform::clBlue).rgb());
  // Both drawings agree inside the rectangle.
  for (int y = rect.Top; y < rect.Bottom; ++y)
    for (int x = rect.Left; x < rect.Right; ++x)
      ASSERT_EQ(alone.pixel(x, y) != QColor(Qt::white).rgb(),
                listed.pixel(x, y) != QColor(Qt::white).rgb());

  // A hidden line is not drawn by the list.
  list[0].Visible = false;
  QImage hidden = Picture();
  TCanvas canvas(&hidden);
  list.DrawAllOnHistory(canvas, rect, 0);
  EXPECT_TRUE(InkedRows(hidden).empty());
}

TEST_F(LineDrawingTest, CopyLimitAndEmptyStep) {
  MakeTable(2);
  SetLongitudes(0, {0, 0});
  // The history and the view are given far more room than any case needs, so they cannot be what
  // leaves a copy out.
  SetCloseRanges(0, 1e6, 0, 1e6);
  struct Case {
    const char* name;
    double high, multiplier;
    bool drawn;
  } cases[] = {
      {"a span of 200", 199 * 360 + 1, 1, true},
      {"a span of 201", 200 * 360 + 1, 1, false},
      {"multiplier 0", 1000, 0, false},
  };
  // In the first case the top is 199 * 360 + 1 = 71641 and copy 199 at 71640 is the highest
  // inside. In the second it is 72001 and copy 200 at 72000 comes in too, which takes the line
  // over the limit: it is then left out whole, not cut down to 200. Multiplier 0 leaves no
  // distance between copies and draws nothing either.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPlanetsLineSettings s = SingleBody(0);
    s.Multiplier = c.multiplier;
    const auto line = Line(s, 0, c.high);
    QImage image = Picture();
    TCanvas canvas(&image);
    line->DrawOnOwnRange(canvas, kWhole, 0, {platform::clRed, platform::clRed});
    EXPECT_EQ(!InkedRows(image).empty(), c.drawn);
    EXPECT_EQ(line->HasVisibleCopy(), c.drawn);
    // The row of copy 1, one step above the bottom. Drawing, HasVisibleCopy and HitTest must all
    // give the same answer, or a line that is not shown could still be picked.
    const int y = ValueToPixel(100, 0, 0, c.high, 360);
    EXPECT_EQ(line->HitTest(kWhole, 0, y).has_value(), c.drawn);
  }
}

TEST_F(LineDrawingTest, PointsAndTheirColours) {
  const auto line = FlatLine();
  SetCloseRanges(-100, 1000, -100, 1000);
  const int x5 = ValueToPixel(0, 100, 1, 10, 5);
  const int y1 = Row(-100, 1000, 360);
  // A point is a copy, a bar and a direction: copy 1 at bar 5, where -1 marks a bottom.
  line->Points = {{1, 5, -1}};
  struct Case {
    const char* name;
    bool by_kind;
    TColor fill, outline;
  } cases[] = {
      {"plain points", false, platform::clYellow, platform::clRed},
      {"a bottom by kind", true, platform::clLime, platform::clBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = Picture();
    TCanvas canvas(&image);
    const TLineColors colors{platform::clBlack, platform::clBlack};
    if (c.by_kind)
      line->DrawOnIntervalByKind(canvas, kWhole, 0, colors, 1, 10, false);
    else
      line->DrawOnIntervalWithPoints(canvas, kWhole, 0, colors, 1, 10);
    // The disc of radius 3 around the point, over the copy's black line.
    int fill = 0, outline = 0;
    // The box of 9 by 9 pixels holds the whole disc with a pixel to spare on each side.
    for (int y = y1 - 4; y <= y1 + 4; ++y)
      for (int x = x5 - 4; x <= x5 + 4; ++x) {
        fill += image.pixel(x, y) == platform::ToQColor(c.fill).rgb();
        outline += image.pixel(x, y) == platform::ToQColor(c.outline).rgb();
      }
    // Lower bounds instead of exact counts, so the test does not depend on how the disc's edge is
    // rasterized.
    EXPECT_GT(fill, 4);
    EXPECT_GT(outline, 8);
    // Six pixels to the left is past the disc, and there the copy must still have its own black.
    EXPECT_EQ(image.pixel(x5 - 6, y1), platform::ToQColor(platform::clBlack).rgb());
  }
  // With the switch on, only the copy a point hits is drawn.
  QImage image = Picture();
  TCanvas canvas(&image);
  line->DrawOnOwnRangeByKind(canvas, kWhole, 0, {platform::clRed, platform::clRed}, true);
  const std::set<int> rows = InkedRows(image);
  EXPECT_TRUE(rows.count(y1));
  EXPECT_FALSE(rows.count(Row(-100, 1000, 0)));
  EXPECT_FALSE(rows.count(Row(-100, 1000, 720)));
  // A line without points then draws no copy at all.
  line->Points.clear();
  QImage none = Picture();
  TCanvas none_canvas(&none);
  line->DrawOnOwnRangeByKind(none_canvas, kWhole, 0, {platform::clRed, platform::clRed}, true);
  EXPECT_TRUE(InkedRows(none).empty());
}

TEST_F(LineDrawingTest, PointKindIcon) {
  const auto line = FlatLine();
  struct Case {
    const char* name;
    std::vector<TIntersect> points;
    int icon;
  } cases[] = {
      {"no points", {}, 2},
      {"bottoms", {{0, 1, -1}, {1, 2, -1}}, 0},
      {"tops", {{0, 1, 1}}, 1},
      {"mixed", {{0, 1, 1}, {0, 2, -1}}, 2},
      {"without direction", {{0, 1, 0}}, 2},
  };
  // Icon 0 needs all points to be bottoms and icon 1 all to be tops; a mix, a direction of 0 or no
  // points at all give 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    line->Points = c.points;
    EXPECT_EQ(PointKindIcon(*line), c.icon);
  }
}

TEST_F(LineDrawingTest, NatalLevelsAndLabels) {
  MakeTable(10);
  ProgramCharts()[0].GeoLongitude[0] = 50;
  // The two ranges differ so that the calls can be told apart: the level 50 is halfway up on the
  // history's 0..100 but a quarter of the way up on the view's 0..200.
  SetCloseRanges(0, 100, 0, 200);
  struct Case {
    const char* name;
    int coordinate;
    bool history;
    // In percent, as for the other lines: -80 lowers the view's top from 200 to 40, which leaves
    // the level 50 above the picture.
    double margin;
    bool drawn;
  } cases[] = {
      {"on the history, dash-dot", kCoordinateGeo, true, 0, true},
      {"in the view, solid", kCoordinateGeo, false, 0, true},
      {"above the picture", kCoordinateGeo, false, -80, false},
      {"a coordinate without a level", kCoordinateDeclination, true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLineNatal natal(table_.get(), 0, 1, 1, platform::clBlue, c.coordinate);
    natal.Harmonic = 1;
    natal.ScaleIndex = 4;
    QImage image = Picture();
    TCanvas canvas(&image);
    struct Text {
      int x, y;
      std::string text;
      platform::TFontSpec font;
    };
    std::vector<Text> texts;
    // Catches the label with its position and font, since looking for text in the pixels would
    // depend on the font's shapes.
    canvas.OnTextOut = [&texts](int x, int y, std::string_view text,
                                const platform::TFontSpec& font) {
      texts.push_back({x, y, std::string(text), font});
    };
    // Red is passed in but blue is expected: a natal level keeps the colour it was made with.
    const TLineColors colors{platform::clRed, platform::clRed};
    if (c.history)
      natal.DrawOnHistory(canvas, kWhole, c.margin, colors);
    else
      natal.DrawOnInterval(canvas, kWhole, c.margin, colors, 1, 10);
    const double high = c.history ? 100 : 200;
    // Applying the percentage to high alone works here because both ranges start at 0, so high is
    // also the span.
    const int y = ValueToPixel(100, 0, 0, high + high * c.margin / 100, 50);
    const int blue = CountPixels(image, platform::clBlue);
    if (!c.drawn) {
      // A level that is not drawn must not leave its label behind.
      EXPECT_EQ(blue, 0);
      EXPECT_TRUE(texts.empty());
      continue;
    }
    EXPECT_EQ(image.pixel(0, y), platform::ToQColor(platform::clBlue).rgb());
    if (c.history) {
      // Dash-dot has gaps, so the count lies well below the 100 pixels of a solid row.
      EXPECT_GT(blue, 20);
      EXPECT_LT(blue, 100);
    } else {
      EXPECT_EQ(blue, 100);
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, natal.LabelText());
    EXPECT_EQ(texts[0].x, 1);
    // The label sits above its line, one text height and one more pixel up.
    EXPECT_EQ(texts[0].y, y - canvas.TextHeight("Y") - 1);
    EXPECT_EQ(texts[0].font.name, platform::kGlyphFontName);
    EXPECT_EQ(texts[0].font.size, 9);
    EXPECT_EQ(texts[0].font.color, 209u);
    // Font colour and pen style are back at black and solid, so whatever is drawn next on this
    // canvas is not dashed.
    EXPECT_EQ(canvas.font.color, platform::clBlack);
    EXPECT_EQ(canvas.pen.style, platform::PenStyle::Solid);
  }
}

TEST_F(LineDrawingTest, HandLinesDrawEverySegmentInTheEnabledColour) {
  MakeTable(10);
  // The line's own range is 0..10, so the value 50 given to bars 6..10 lies far above it.
  TPlanetsLineHand hand(table_.get(), 0, 10, 0, 1, 0, 0);
  for (std::int32_t i = 1; i <= 10; ++i) hand.Values.SetValue(i, i <= 5 ? 5 : 50);
  QImage image = Picture();
  TCanvas canvas(&image);
  canvas.pen.width = 4;
  // If the margin of 50 counted, the top would be 15 and level 5 would move down to a third of the
  // height; the row checked below is halfway up.
  hand.DrawOnHistory(canvas, kWhole, 50, {platform::clGreen, platform::clRed, platform::clBlue});
  EXPECT_EQ(canvas.pen.width, 1);
  // Level 5 across bars 1..5, then the climb far above the picture: no range
  // test, and no top margin for a hand line.
  EXPECT_TRUE(InkedRows(image).count(ValueToPixel(100, 0, 0, 10, 5)));
  // Bars 1 to 5 reach from column 0 to about column 44, so this many red pixels cover the flat
  // part.
  EXPECT_GT(CountPixels(image, platform::clRed), 44);
  EXPECT_EQ(CountPixels(image, platform::clGreen) + CountPixels(image, platform::clBlue), 0);
  QImage by_kind = Picture();
  TCanvas by_kind_canvas(&by_kind);
  hand.DrawOnIntervalByKind(by_kind_canvas, kWhole, 0, {}, 1, 10, false);
  // Drawing by kind leaves no ink for a hand line.
  EXPECT_TRUE(InkedRows(by_kind).empty());
}

TEST_F(LineDrawingTest, HitTestWithinThreePixels) {
  const auto line = FlatLine();
  const int x5 = ValueToPixel(0, 100, 1, 10, 5);
  const int y0 = Row(-100, 1000, 0), y2 = Row(-100, 1000, 720);
  // The result is the copy's index in an optional, so 0 is a hit on the first copy and a miss is
  // nullopt. Three pixels off still counts, four does not.
  EXPECT_EQ(line->HitTest(kWhole, x5, y0 + 3), 0);
  EXPECT_EQ(line->HitTest(kWhole, x5, y0 - 4), std::nullopt);
  EXPECT_EQ(line->HitTest(kWhole, x5 + 2, y2 - 2), 2);
  // Only enabled copies are picked.
  line->EnabledCopies.Exclude(2);
  EXPECT_EQ(line->HitTest(kWhole, x5, y2), std::nullopt);

  TLineList list;
  ProgramCharts()[0].GeoLongitude[0] = 0;
  list.Add(std::make_unique<TLineNatal>(table_.get(), 0, 1, 1, 0, 0));
  auto hand = std::make_unique<TPlanetsLineHand>(table_.get(), -100, 1000, 0, 0, 0, 0);
  list.Add(std::move(hand));
  // The natal level and the hand line are in the list, yet neither is picked at this spot.
  EXPECT_FALSE(list.HitTest(kWhole, x5, y0));
  // The local pointer is const and cannot be moved from, so the list gets a clone.
  list.Add(line->Clone());
  EXPECT_TRUE(list.HitTest(kWhole, x5, y0));

  struct Case {
    int x, y;
    bool near;
  } ends[] = {{3, 0, true},  {0, -3, true}, {2, 2, true},  {3, 3, false},
              {4, 0, false}, {10, 3, true}, {13, 0, true}, {14, 0, false}};
  // The distance is measured from the two ends and 3 itself counts. 2,2 is about 2.8 away and
  // near, 3,3 is about 4.2 away and not; 4,0 lies on the segment but is 4 from the closer end.
  for (const Case& c : ends) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(SegmentEndNear(0, 0, 10, 0, c.x, c.y, 3), c.near);
  }
}

// The drawing joins the segments of a copy; the picture is the one that
// drawing every segment on its own gives.
TEST_F(LineDrawingTest, JoinedSegmentsDrawTheSamePicture) {
  // 3000 bars on 100 columns put about 30 segments into one column, which is where joining them
  // could change the picture.
  MakeTable(3000);
  std::vector<double> longitudes;
  // The slow wave crosses the picture while the fast wave and the i % 7 saw turn back and forth
  // within a column. The sum stays between 10 and 356, inside one turn.
  for (int i = 0; i < 3000; ++i)
    longitudes.push_back(180 + 150 * std::sin(i / 170.0) + 20 * std::sin(i / 3.0) + (i % 7));
  SetLongitudes(0, longitudes);
  const auto line = Line(SingleBody(0), 0, 400);
  ASSERT_EQ(line->CopySpan(), 2);
  for (int selected : {-1, 0}) {
    SCOPED_TRACE(selected);
    SetCloseRanges(0, 400, 0, 400);
    QImage joined = Picture();
    {
      TCanvas canvas(&joined);
      line->DrawOnHistory(canvas, kWhole, 0, {platform::clBlue, platform::clRed, -1, selected});
    }
    QImage each = Picture();
    {
      TCanvas canvas(&each);
      for (std::int64_t k = line->FirstCopy; k <= line->LastCopy; ++k) {
        // The selected number counts from FirstCopy and is not the copy number itself; -1 matches
        // no copy.
        const bool sel = k - line->FirstCopy == selected;
        canvas.pen.color = sel ? platform::clBlue : platform::clRed;
        canvas.pen.width = sel ? 2 : 1;
        // Stops one bar early because each step also reads bar i + 1.
        for (std::int32_t i = 1; i < 3000; ++i) {
          const double a = line->CopyValue(k, i), b = line->CopyValue(k, i + 1);
          // A segment counts when at least one end is strictly between 0 and 400; an end exactly
          // on the edge does not.
          if (!((0 < a && a < 400) || (0 < b && b < 400))) continue;
          canvas.MoveTo(ValueToPixel(0, 100, 1, 3000, i), ValueToPixel(100, 0, 0, 400, a));
          canvas.LineTo(ValueToPixel(0, 100, 1, 3000, i + 1), ValueToPixel(100, 0, 0, 400, b));
        }
      }
    }
    // Two blank pictures would be equal as well, so this first makes sure there is something to
    // compare.
    EXPECT_GT(CountPixels(each, platform::clRed), 100);
    EXPECT_TRUE(joined == each);
  }
}

// Drawing and picking walk only the bars the series holds, also after the
// table was set up for more bars than the line was computed over.
TEST_F(LineDrawingTest, ALongerTableIsNotReadPastTheSeries) {
  const auto line = FlatLine();
  // The table now spans 50 bars while the line's values still end at bar 10.
  ASSERT_EQ(table_->Reallocate(50), TReallocation::Done);
  SetCloseRanges(-100, 1000, -100, 1000);
  QImage image = Picture();
  TCanvas canvas(&image);
  line->DrawOnHistory(canvas, kWhole, 0, {platform::clRed, platform::clRed});
  // Bars 1..10 of 50 across the picture.
  const int x10 = ValueToPixel(0, 100, 1, 50, 10);
  // The table's 50 bars set the horizontal scale, which puts bar 10 near column 18: just left of
  // it the line is there, just right of it the picture is white.
  EXPECT_EQ(image.pixel(x10 - 1, Row(-100, 1000, 0)), platform::ToQColor(platform::clRed).rgb());
  EXPECT_EQ(image.pixel(x10 + 1, Row(-100, 1000, 0)), QColor(Qt::white).rgb());
  EXPECT_TRUE(line->HitTest(kWhole, 0, Row(-100, 1000, 0)).has_value());
  EXPECT_TRUE(line->HasVisibleCopy());
}

}  // namespace
}  // namespace pendrel
