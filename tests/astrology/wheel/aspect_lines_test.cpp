// Aspect lines across the wheel, from the aspect finder's table and from a
// technique's list, on offscreen pictures.
#include "astrology/wheel/aspect_lines.h"

#include <gtest/gtest.h>

#include <memory>

#include "astrology/settings/astro_options.h"
#include "foundation/chart/glyph_tables.h"
#include "program_state.h"
#include "wheel_picture.h"

namespace pendrel::test {
namespace {

// Drives the two aspect-line entry points, one fed by a table of records and one by a technique's
// list, and checks the result by reading pixels and recorded texts from an offscreen picture. The
// fixture places a few objects at right angles, so that lines run along a row or column or through
// the wheel's centre. Expected line ends come from the wheel's own geometry functions, not from
// fixed coordinates. The list drawing also writes the ends of a drawn line back into its item, and
// several tests read them there. A picture must be prepared before it is drawn on or measured, so
// tests that need a blank one build and prepare it anew.
TByteSet Kinds(std::initializer_list<int> kinds) {
  TByteSet set;
  for (int k : kinds) set.set(static_cast<std::size_t>(k));
  return set;
}

class AspectLines : public ProgramStateTest {
 protected:
  AspectLines() {
    layout_ = kBuiltInWheelLayout1;
    layout_.Equal_House = 0;
    chart1_ = NoPositions();
    chart2_ = NoPositions();
    // Chart 1: 0 at 0 Aries (nine o'clock), 1 at 180 (three o'clock), 2
    // at 90 (six o'clock). Chart 2: 0 at 270 (twelve o'clock).
    chart1_[0] = 0, chart1_[1] = 180, chart1_[2] = 90;
    chart2_[0] = 270;
    picture_->Prepare(layout_, chart1_, 0);
    for (int a = 1; a <= 8; ++a) AspectGlyphStyles()[a].color = platform::clBlue;
  }

  // The pixel at which a line to a longitude of a chart ends.
  TPoint End(double longitude) {
    // Reads the current picture's state on each call, so the answer follows when a test replaces
    // picture_. Changing layout_.R_Aspect would move these ends along with the drawn ones.
    const TWheelState& s = picture_->State();
    const TWheelGeometry g(s, WheelCentreOf(s), layout_, s.Rotation);
    return g.Point(layout_.R_Aspect, g.ScreenAngle(LongitudeToWheel(s, longitude)));
  }
  TPoint Middle(double a, double b) { return Along(a, b, 0.5); }
  // A point of the line, away from the glyph in its middle.
  TPoint Along(double a, double b, double f = 0.25) {
    const TPoint p = End(a), q = End(b);
    // Interpolates from a to b and rounds each coordinate by itself. With ends at X 100 and 300,
    // the default f of 0.25 gives X 150.
    return {RoundPixel(p.X + f * (q.X - p.X)), RoundPixel(p.Y + f * (q.Y - p.Y))};
  }
  void DrawTable(const TAspectList& table, const TByteSet& kinds, const TByteSet& tags = {}) {
    // The drawing call takes the tags before the kinds, the reverse of this helper's own order.
    DrawAspectLines(picture_->State(), chart1_, chart2_, &table, picture_->Centre(), layout_,
                    picture_->State().Rotation, tags, kinds);
  }
  void DrawList(TAsp_List& list, std::uint8_t mode, std::int32_t selected = 0) {
    // Kind 50 is among the kinds asked for, so a test that sees it left out proves the drawing
    // refuses it and not this filter.
    DrawScanAspectLines(picture_->State(), chart1_, chart2_, &list, picture_->Centre(), layout_,
                        picture_->State().Rotation, selected, Kinds({1, 2, 10, 11, 12, 50}), mode);
  }
  int BlueAlongColumn(int x) const {
    int n = 0;
    // Counts exact matches only; a blended edge pixel would not count as blue.
    for (int y = 0; y < picture_->Image().height(); ++y)
      n += picture_->Pixel(x, y) == platform::clBlue;
    return n;
  }

  TWheelLayout layout_;
  std::array<double, kChartObjectCount> chart1_, chart2_;
  std::unique_ptr<TWheelPicture> picture_ = std::make_unique<TWheelPicture>();
};

TAspectRecord Record(std::uint8_t kind, std::uint8_t first, std::uint8_t second,
                     std::uint8_t aspect, std::uint8_t tag = 0) {
  TAspectRecord r;
  r.Kind = kind;
  r.Technique = tag;
  r.First = first;
  r.Second = second;
  r.Aspect = aspect;
  return r;
}

TAspElement Item(std::uint8_t kind, std::uint8_t first, std::uint8_t second, std::uint8_t aspect,
                 std::int8_t motion = 0) {
  TAspElement e;
  e.Kind = kind;
  e.Object1 = first;
  e.Object2 = second;
  e.Aspect = aspect;
  e.Motion = motion;
  return e;
}

// All three calls draw on the same picture, so the one check at the end covers the null table, the
// empty table and the null list.
TEST_F(AspectLines, NoTableOrAnEmptyOneDrawsNothing) {
  DrawAspectLines(picture_->State(), chart1_, chart2_, nullptr, picture_->Centre(), layout_, 0, {},
                  Kinds({10}));
  TAspectList table;
  table.Records[0] = Record(10, 0, 1, 3);  // not counted
  DrawTable(table, Kinds({10}));
  DrawScanAspectLines(picture_->State(), chart1_, chart2_, nullptr, picture_->Centre(), layout_, 0,
                      0, Kinds({10}), 0);
  EXPECT_TRUE(picture_->AllWhite());
}

TEST_F(AspectLines, TableRecordsDrawTheirLineWithTheGlyphInTheMiddle) {
  TAspectList table;
  table.Add(Record(10, 0, 1, 3));  // drawn, glyph
  table.Add(Record(10, 0, 2, 1));  // drawn, no glyph for aspect 1
  table.Add(Record(11, 0, 2, 4));  // chart 2's object 0 to chart 1's 2
  table.Add(Record(1, 0, 1, 4));   // kind 1, tag not asked for
  table.Add(Record(12, 0, 0, 4));  // kind not asked for
  // Kind 1 is asked for but its tag is not, and kind 12 is not asked for. Both of those records
  // carry aspect 4, which has a glyph, so the count of two texts below would reveal either one.
  DrawTable(table, Kinds({1, 10, 11}));
  EXPECT_TRUE(picture_->ColorNear(Along(0, 180), platform::clBlue));
  EXPECT_TRUE(picture_->ColorNear(Along(0, 90), platform::clBlue));
  EXPECT_TRUE(picture_->ColorNear(Along(270, 90), platform::clBlue));
  // The glyphs: of aspects 3 and 4 only, black, centred on the midpoints.
  ASSERT_EQ(picture_->Texts().size(), 2u);
  EXPECT_EQ(picture_->Texts()[0].Text, AspectGlyphs()[3]);
  EXPECT_EQ(picture_->Texts()[0].Font.name, "QoraFont");
  EXPECT_EQ(picture_->Texts()[0].Font.color, platform::clBlack);
  EXPECT_EQ(picture_->Texts()[1].Text, AspectGlyphs()[4]);
  const TPoint mid = Middle(0, 180);
  const int w = picture_->Canvas().TextWidth(AspectGlyphs()[3]);
  EXPECT_EQ(picture_->Texts()[0].X, mid.X - w / 2);
}

TEST_F(AspectLines, TagsLetTheTechniqueKindsThroughAndPointAspZeroWritesNoGlyph) {
  layout_.Point_Asp = 0;
  TAspectList table;
  table.Add(Record(1, 0, 1, 3, /*tag=*/7));
  DrawTable(table, Kinds({1}), Kinds({7}));
  // Kind 1: the first object from chart 2 (270), the second from chart 1.
  EXPECT_TRUE(picture_->ColorNear(Along(270, 180), platform::clBlue));
  EXPECT_TRUE(picture_->Texts().empty());
}

TEST_F(AspectLines, LaterAspectsAreDashed) {
  // Horizontal lines through the centre, between 0 and 180 degrees.
  TAspectList solid;
  solid.Add(Record(10, 0, 1, 5));
  // Without this the glyph in the middle would cover part of the row being counted.
  layout_.Point_Asp = 0;
  DrawTable(solid, Kinds({10}));
  const int y = End(0).Y;
  // Reaches picture_ through the fixture, so the same lambda counts on the new picture once it is
  // replaced below.
  const auto blue_in_row = [&] {
    int n = 0;
    for (int x = End(0).X; x < End(180).X; ++x) n += picture_->Pixel(x, y) == platform::clBlue;
    return n;
  };
  const int length = End(180).X - End(0).X;
  // The loop leaves out the right end, so a full line gives `length` pixels; one may be missing.
  EXPECT_GE(blue_in_row(), length - 1);
  // The dashed line falls on the same row as the solid one, whose pixels would fill its gaps.
  picture_ = std::make_unique<TWheelPicture>();
  picture_->Prepare(layout_, chart1_, 0);
  TAspectList dashed;
  dashed.Add(Record(10, 0, 1, 6));
  DrawTable(dashed, Kinds({10}));
  // Loose bounds, so that the dash pattern may vary: with a length of 200, from 51 to 179 blue
  // pixels pass.
  EXPECT_GT(blue_in_row(), length / 4);
  EXPECT_LT(blue_in_row(), length * 9 / 10);
  // The dashed style must not stay on the canvas for whatever is drawn next.
  EXPECT_EQ(picture_->Canvas().pen.style, platform::PenStyle::Solid);
}

TEST_F(AspectLines, ScanItemsKeepTheirLinesPixels) {
  TAsp_List list;
  list.AddTechniquePair(Item(2, 0, 1, 3));  // drawn
  // Kind 2 passes when its second object is the selected one.
  const std::uint8_t selected = list.Items(0).Object2;
  TAspElement missing = Item(1, 5, selected, 3);  // mode 1: object 5 of chart 1, no value
  // Marker values that no drawing produced; finding them afterwards shows that a skipped item is
  // not written to.
  missing.LineX1 = 11, missing.LineY1 = 12, missing.LineX2 = 13, missing.LineY2 = 14;
  list.AddTechniqueRadix(missing);
  DrawList(list, 1, selected);
  // Mode 1 takes kind 2 from chart 1: 0 Aries and 180.
  const TAspElement& drawn = list.Items(0);
  // The list may have stored the pair in either order, so the expected ends follow the order found
  // in the item.
  const int first = drawn.Object1 == 0 ? 0 : 180, second = drawn.Object1 == 0 ? 180 : 0;
  EXPECT_EQ(TPoint(drawn.LineX1, drawn.LineY1), End(first));
  EXPECT_EQ(TPoint(drawn.LineX2, drawn.LineY2), End(second));
  const TAspElement& kept = list.Items(1);
  EXPECT_EQ(kept.LineX1, 11);
  EXPECT_EQ(kept.LineY2, 14);
  // The line ends are no part of the aspect.
  TAspElement moved = kept;
  moved.LineX1 = 99;
  EXPECT_EQ(moved, kept);
}

// In a list, kind 11 takes its first object from chart 1 and its second from chart 2, the reverse
// of kind 11 in the table. For kinds 1 and 2 the second object must be the selected one; kind 11
// is drawn even with 9 selected, which is neither of its objects.
TEST_F(AspectLines, ScanModesAndFilters) {
  const struct {
    const char* name;
    TAspElement item;
    std::uint8_t mode;
    std::int32_t selected;
    bool drawn;
    double from, to;  // expected longitudes of the two ends
  } kCases[] = {
      {"kind 1 mode 0: technique object from chart 2", Item(1, 0, 1, 3), 0, 1, true, 270, 180},
      {"kind 1 mode 1: from chart 1 to chart 2", Item(1, 1, 0, 3), 1, 0, true, 180, 270},
      {"kind 1 mode 2 is skipped", Item(1, 0, 1, 3), 2, 1, false, 0, 0},
      {"kind 2 mode 2", Item(2, 1, 2, 3), 2, 2, true, 180, 90},
      {"kind 1 of another selected object", Item(1, 0, 1, 3), 0, 2, false, 0, 0},
      {"kind 11 whatever is selected", Item(11, 2, 0, 3), 0, 9, true, 90, 270},
      {"kind 50 is never drawn", Item(50, 0, 1, 3), 0, 0, false, 0, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    picture_ = std::make_unique<TWheelPicture>();
    picture_->Prepare(layout_, chart1_, 0);
    TAsp_List list;
    list.AddTechniqueRadix(c.item);
    list.Items(0) = c.item;  // keep the kind and the order as given
    // A drawn item has this overwritten with a real pixel, so -1 afterwards means the item was
    // skipped.
    list.Items(0).LineX1 = -1;
    DrawList(list, c.mode, c.selected);
    // The from and to of a skipped case are fillers and are not compared.
    if (!c.drawn) {
      EXPECT_TRUE(picture_->AllWhite());
      EXPECT_EQ(list.Items(0).LineX1, -1);
      continue;
    }
    EXPECT_EQ(TPoint(list.Items(0).LineX1, list.Items(0).LineY1), End(c.from));
    EXPECT_EQ(TPoint(list.Items(0).LineX2, list.Items(0).LineY2), End(c.to));
  }
}

TEST_F(AspectLines, ApplyingAndSeparatingLinesTakeTheirWidths) {
  ZodiacOptions().Aspects_Apply_Width = 3;
  ZodiacOptions().Aspects_Separate_Width = 0;
  // The width is measured at the line's middle, just where the glyph would stand.
  layout_.Point_Asp = 0;
  // Vertical lines from 90 (six o'clock) to 270 (twelve o'clock) of chart 1.
  chart1_[3] = 270;
  const int x = End(90).X;
  const int top = End(270).Y, bottom = End(90).Y;
  const auto width_at_middle = [&] {
    int n = 0;
    // Looks at nine columns about x, so a line wider than 3 would be noticed and not cut off at
    // the expected width.
    for (int dx = -4; dx <= 4; ++dx)
      n += picture_->Pixel(x + dx, (top + bottom) / 2) == platform::clBlue;
    return n;
  };
  TAsp_List applying;
  applying.AddTechniquePair(Item(10, 2, 3, 3, 1));
  // Set again after adding, so the drawing sees kind 10 whatever the add stored.
  applying.Items(0).Kind = 10;
  DrawList(applying, 0);
  EXPECT_EQ(width_at_middle(), 3);

  picture_ = std::make_unique<TWheelPicture>();
  picture_->Prepare(layout_, chart1_, 0);
  TAsp_List separating;
  separating.AddTechniquePair(Item(10, 2, 3, 3, -1));
  separating.Items(0).Kind = 10;
  separating.Items(0).LineX1 = 5;
  DrawList(separating, 0);
  EXPECT_TRUE(picture_->AllWhite());  // width 0 is not drawn
  EXPECT_EQ(separating.Items(0).LineX1, 5);

  // Uses the same picture again, which the check above has just found blank. Motion 0 takes
  // neither option, and the line is one pixel wide.
  TAsp_List neither;
  neither.AddTechniquePair(Item(10, 2, 3, 3, 0));
  neither.Items(0).Kind = 10;
  DrawList(neither, 0);
  EXPECT_EQ(width_at_middle(), 1);
  // Y grows downward, so bottom is the larger. With ends at 100 and 300, at least 199 blue pixels
  // are needed, which a broken line would not reach.
  EXPECT_GT(BlueAlongColumn(x), bottom - top - 2);
}

TEST_F(AspectLines, OneChartPassedAsBoth) {
  TAsp_List list;
  list.AddTechniquePair(Item(2, 0, 1, 3));
  DrawScanAspectLines(picture_->State(), chart1_, chart1_, &list, picture_->Centre(), layout_,
                      picture_->State().Rotation, list.Items(0).Object2, Kinds({2}), 0);
  EXPECT_TRUE(picture_->ColorNear(Along(0, 180), platform::clBlue));
  EXPECT_EQ(ScanAspectSecondObject(list.Items(0)), list.Items(0).Object2);
  // Kind 11 gives 0 although its Object2 is 5, while the pair item above gives its own Object2.
  EXPECT_EQ(ScanAspectSecondObject(Item(11, 4, 5, 3)), 0);
}

}  // namespace
}  // namespace pendrel::test
