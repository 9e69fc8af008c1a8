// The natal and chart wheels, drawn whole on offscreen pictures.
#include "astrology/wheel/chart_wheels.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <memory>

#include "astrology/settings/astro_options.h"
#include "astrology/wheel/zodiac_rings.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/drawing/label_fit.h"
#include "program_state.h"
#include "wheel_picture.h"

namespace pendrel::test {
namespace {

TWheelParts Parts(std::initializer_list<int> parts) {
  TWheelParts set;
  for (int p : parts) set.set(static_cast<std::size_t>(p));
  return set;
}

class ChartWheels : public ProgramStateTest {
 protected:
  ChartWheels() {
    for (TGlyphStyle& s : ObjectGlyphStyles()) s.size = 30;
    TChartRec& chart = ProgramCharts()[0];
    chart.ObjectFlags.fill(0);
    chart.GeoLongitude = EvenCuspPositions(100);
    for (int o = 18; o <= 29; ++o) chart.ObjectFlags[static_cast<std::size_t>(o)] = 1;
    for (int o = 0; o < 10; ++o) {
      chart.ObjectFlags[static_cast<std::size_t>(o)] = 1;
      chart.GeoLongitude[static_cast<std::size_t>(o)] = 13.0 + 37 * o;
    }
    chart.DailySpeed.fill(1);
    ProgramCharts()[1] = chart;
    ProgramAspectLists()[0].Count = 0;
  }

  void Natal(const TWheelParts& parts, TRect rect = {0, 0, 500, 500}) {
    picture_ = std::make_unique<TWheelPicture>(500);
    DrawNatalWheel(picture_->State(), 1, picture_->Canvas(), rect, IdentityGlyphMap(), true,
                   platform::clWhite, parts, false, true);
  }
  int Texts(const std::string& text) const {
    return static_cast<int>(std::count_if(picture_->Texts().begin(), picture_->Texts().end(),
                                          [&](const TDrawnText& t) { return t.Text == text; }));
  }
  int SignGlyphs() const {
    int n = 0;
    for (int s = 1; s <= 12; ++s) n += Texts(SignGlyphTable()[s].glyph);
    return n;
  }
  TPoint At(const TWheelLayout& layout, double r, double longitude) {
    const TWheelState& s = picture_->State();
    return WheelToXY(s, WheelCentreOf(s), layout, r, s.Rotation, LongitudeToWheel(s, longitude));
  }

  std::unique_ptr<TWheelPicture> picture_;
};

TEST_F(ChartWheels, NatalPartsAndThePositionRow) {
  ObjectPositionRows()[1].fill(kMissing);
  Natal(Parts({1}));
  EXPECT_EQ(SignGlyphs(), 12);
  EXPECT_EQ(Texts(ObjectGlyphs()[0]), 0);  // no objects
  EXPECT_EQ(ObjectPositionRows()[1], ProgramCharts()[0].GeoLongitude);

  Natal(Parts({1, 2}));
  EXPECT_EQ(Texts(ObjectGlyphs()[0]), 2);  // the glyph and the priming draw off the picture
  EXPECT_EQ(Texts(ObjectGlyphs()[9]), 1);
  // The natal wheel draws from the first design and shows one chart.
  EXPECT_EQ(picture_->State().GlyphExtent[40].Width, 0);
}

TEST_F(ChartWheels, NatalAspectsAreThoseWithinTheChart) {
  for (int a = 1; a <= 10; ++a) AspectGlyphStyles()[a].color = platform::clLime;
  TAspectList& list = ProgramAspectLists()[0];
  TAspectRecord within;
  within.Kind = 10, within.First = 0, within.Second = 3, within.Aspect = 3;
  TAspectRecord between = within;
  between.Kind = 11;
  between.Second = 5;
  list.Add(within);
  list.Add(between);
  Natal(Parts({2}));
  EXPECT_EQ(Texts(AspectGlyphs()[3]), 1);
  EXPECT_GT(picture_->CountColor(platform::clLime), 20);
}

TEST_F(ChartWheels, WithoutCuspsNeitherProjectionNorHouseFillNorSignLines) {
  TChartRec& chart = ProgramCharts()[0];
  chart.GeoLongitude[23] = kMissing;
  chart.ObjectFlags[18] = 0;
  Natal(Parts({1}));
  const TWheelState& s = picture_->State();
  EXPECT_TRUE(IsMissing(s.ProjCusps[0]));
  EXPECT_DOUBLE_EQ(s.Rotation, 0);  // 0 Aries at nine o'clock
  const TWheelLayout& l = WheelLayout1();
  EXPECT_EQ(picture_->PixelAt(At(l, (l.R1 + l.House_Coil_R1) / 2.0, 115)), platform::clWhite);
  EXPECT_FALSE(picture_->ColorNear(At(l, (l.R3 + l.R4) / 2.0, 30), platform::clBlack));
  const TPoint aries = At(l, l.R4, 0);
  EXPECT_EQ(aries.Y, WheelCentreOf(s).Y);
  EXPECT_LT(aries.X, WheelCentreOf(s).X);
}

TEST_F(ChartWheels, RelativeAscendantOffKeepsAriesAtTheLeftOrRight) {
  ZodiacOptions().Relative_Asc = false;
  for (bool left_right : {true, false}) {
    ZodiacOptions().Left_Right_Circle = left_right;
    Natal(Parts({1, 2}));
    const TWheelCentre c = WheelCentreOf(picture_->State());
    const TPoint aries = At(WheelLayout1(), 500, 0);
    EXPECT_EQ(aries.Y, c.Y);
    EXPECT_EQ(aries.X < c.X, left_right);
  }
}

TEST_F(ChartWheels, ANarrowRectangleGivesAWheelAsWideAsItCentredVertically) {
  Natal(Parts({1}), {0, 0, 300, 500});
  const TWheelCentre c = WheelCentreOf(picture_->State());
  EXPECT_EQ(c.Radius, 150);
  EXPECT_EQ(c.X, 150);
  EXPECT_EQ(c.Y, 250);
}

// Outside oracle: a chart with the Swiss Ephemeris' Placidus cusps; with
// the wheel turned to the ascendant, its pointer line ends left of the
// centre at the centre's height.
TEST_F(ChartWheels, TheAscendantOfSwissEphemerisCuspsPointsToNineOClock) {
  double cusps[13], ascmc[10];
  ASSERT_EQ(swe_houses(2451545.0, 40.7128, -74.006, 'P', cusps, ascmc), 0);
  TChartRec& chart = ProgramCharts()[0];
  for (int h = 1; h <= 12; ++h) chart.GeoLongitude[static_cast<std::size_t>(17 + h)] = cusps[h];
  ProgramCharts()[1] = chart;
  WheelColors().Color_Card_Cusp_Chart1 = platform::clFuchsia;
  Natal(Parts({2}));
  const TWheelState& s = picture_->State();
  const TWheelCentre c = WheelCentreOf(s);
  const TPoint end = At(WheelLayout1(), s.RadixPointerR2[18], ascmc[0]);
  EXPECT_EQ(end.Y, c.Y);
  EXPECT_LT(end.X, c.X);
  // The line itself, in the colour of the first chart's cardinal cusps.
  const TPoint on_line =
      At(WheelLayout1(), (s.RadixPointerR1[18] + 3 * s.RadixPointerR2[18]) / 4.0, ascmc[0]);
  EXPECT_EQ(on_line.Y, c.Y);
  EXPECT_TRUE(picture_->ColorNear(on_line, platform::clFuchsia));
}

TEST_F(ChartWheels, TwoChartsTakeTheSecondDesignEvenWithAnEmptySecondChart) {
  const TChartRec& chart = ProgramCharts()[0];
  const std::array<double, kChartObjectCount> empty = NoPositions();
  TObjectFlags none{};
  TWheelStateEx state;
  picture_ = std::make_unique<TWheelPicture>(500);
  TBodySpeeds speeds;
  speeds.fill(-1);  // the first chart moves backwards
  DrawChartWheel(state, picture_->Canvas(), {0, 0, 500, 500}, chart.GeoLongitude, chart.ObjectFlags,
                 true, empty, none, nullptr, IdentityGlyphMap(), true, platform::clWhite,
                 AllWheelParts(), false, true, speeds);
  EXPECT_EQ(state.LayoutCopy, WheelLayout2());
  for (int slot = 40; slot < 80; ++slot) EXPECT_EQ(state.GlyphExtent[slot].Width, 0) << slot;
  EXPECT_GT(state.GlyphExtent[0].Width, 0);
  EXPECT_GT(Texts("#"), 0);

  // One chart: the first design; the same chart passed as the second shows
  // only once.
  TWheelStateEx one;
  picture_ = std::make_unique<TWheelPicture>(500);
  DrawChartWheel(one, picture_->Canvas(), {0, 0, 500, 500}, chart.GeoLongitude, chart.ObjectFlags,
                 false, chart.GeoLongitude, chart.ObjectFlags, nullptr, IdentityGlyphMap(), true,
                 platform::clWhite, AllWheelParts(), false, true, ChartMarkValues());
  EXPECT_EQ(one.LayoutCopy, WheelLayout1());
  EXPECT_EQ(Texts(ObjectGlyphs()[9]), 1);
  EXPECT_EQ(Texts("#"), 0);
}

TEST_F(ChartWheels, TheChartWheelDrawsFromItsCopyOfTheDesign) {
  const TChartRec& chart = ProgramCharts()[0];
  TWheelStateEx state;
  picture_ = std::make_unique<TWheelPicture>(500);
  WheelLayout1().R_ZOD = 0;  // no sign glyphs in the design drawn
  DrawChartWheel(state, picture_->Canvas(), {0, 0, 500, 500}, chart.GeoLongitude, chart.ObjectFlags,
                 false, chart.GeoLongitude, chart.ObjectFlags, nullptr, IdentityGlyphMap(), true,
                 platform::clWhite, Parts({1}), false, true, ChartMarkValues());
  EXPECT_EQ(state.LayoutCopy.R_ZOD, 0);
  EXPECT_EQ(SignGlyphs(), 0);
}

// The boxes of the letters of the bodies' position columns on the picture
// drawn last, and what each says.
struct TPieceBoxes {
  std::vector<TRect> Boxes;
  std::vector<std::string> Texts;
};

TPieceBoxes PositionPieces(const TWheelPicture& picture) {
  const TWheelState& s = picture.State();
  // The box of a piece's letters, read from the piece drawn alone: the
  // pieces' text cells overlap by the column's own stepping.
  const auto ink = [](const TDrawnText& t) {
    QImage alone(200, 100, QImage::Format_RGB32);
    alone.fill(Qt::white);
    {
      platform::TCanvas canvas(&alone);
      canvas.font = t.Font;
      canvas.font.color = platform::clBlack;
      canvas.brush.style = platform::BrushStyle::Clear;
      canvas.TextOut(50, 25, t.Text);
    }
    TRect box{1000, 1000, -1000, -1000};
    for (int y = 0; y < alone.height(); ++y)
      for (int x = 0; x < alone.width(); ++x)
        if (qGray(alone.pixel(x, y)) < 160) {  // not the letters' faint edge
          box.Left = std::min(box.Left, x - 50 + t.X);
          box.Top = std::min(box.Top, y - 25 + t.Y);
          box.Right = std::max(box.Right, x - 50 + t.X + 1);
          box.Bottom = std::max(box.Bottom, y - 25 + t.Y + 1);
        }
    return box;
  };
  TPieceBoxes pieces;
  const std::array<std::string, 13>& signs = pendrel::SignGlyphs();
  for (const TDrawnText& t : picture.Texts()) {
    // The pieces of the bodies' columns: the numbers in bold Arial at the
    // label height, the sign glyphs a fifth taller (the house numbers,
    // also at the label height, are not labels).
    const bool piece =
        (t.Font.size == CellSize("Arial", s.LabelHeight, true) && t.Font.name == "Arial" &&
         t.Font.bold) ||
        (t.Font.size == CellSize(t.Font.name, static_cast<int>(std::lround(s.LabelHeight * 1.2))) &&
         std::find(signs.begin(), signs.end(), t.Text) != signs.end());
    if (!piece || t.X < 0) continue;
    pieces.Boxes.push_back(ink(t));
    pieces.Texts.push_back(t.Text);
  }
  return pieces;
}

void ExpectNoPieceOverlaps(const TPieceBoxes& pieces) {
  const auto where = [&](std::size_t i) {
    const TRect& b = pieces.Boxes[i];
    return pieces.Texts[i] + " at " + std::to_string(b.Left) + "," + std::to_string(b.Top) + "-" +
           std::to_string(b.Right) + "," + std::to_string(b.Bottom);
  };
  for (std::size_t i = 0; i < pieces.Boxes.size(); ++i)
    for (std::size_t j = i + 1; j < pieces.Boxes.size(); ++j)
      EXPECT_FALSE(BoxesOverlap(pieces.Boxes[i], pieces.Boxes[j])) << where(i) << " / " << where(j);
}

// The position labels of a chart whose bodies crowd into one half, each
// written as a column of degrees, sign and minutes toward the centre, on
// the natal window's wheel and a large one: no label covers another.
TEST_F(ChartWheels, PositionLabelsOfACrowdedHalfDoNotOverlap) {
  TChartRec& chart = ProgramCharts()[0];
  const double crowded[10] = {101, 104, 109, 113, 118, 126, 131, 150, 163, 171};
  for (int o = 0; o < 10; ++o) chart.GeoLongitude[static_cast<std::size_t>(o)] = crowded[o];
  ProgramCharts()[1] = chart;
  for (const int size : {460, 760}) {
    SCOPED_TRACE(size);
    picture_ = std::make_unique<TWheelPicture>(size);
    DrawNatalWheel(picture_->State(), 1, picture_->Canvas(), {0, 0, size, size}, IdentityGlyphMap(),
                   true, platform::clWhite, Parts({1, 2}), false, true);
    const TPieceBoxes pieces = PositionPieces(*picture_);
    ASSERT_GE(pieces.Boxes.size(), 30u);  // three pieces of each of the ten bodies
    ExpectNoPieceOverlaps(pieces);
  }
}

// Fifteen bodies and a point with unequal cusps, eight of them between
// early Aquarius and late Aries about the descendant: the columns need
// nearly the whole circle, so the crowds, once spread, reach round the
// wheel into each other (left apart, the point's column stands on the angle of
// the body at 1 Aries). On the natal window's wheel as it opens, and on a
// small and a large one.
TEST_F(ChartWheels, PositionLabelsOfACrowdAboutTheDescendantDoNotOverlap) {
  TChartRec& chart = ProgramCharts()[0];
  const double bodies[15] = {279.40, 193.00, 278.47, 232.58, 159.77, 146.50, 8.30, 62.32,
                             1.72,   304.33, 26.28,  109.00, 323.33, 6.50,   16.22};
  const double cusps[12] = {155.22, 178.85, 207.57, 240.82, 275.32, 307.30,
                            335.22, 358.85, 27.57,  60.82,  95.32,  127.30};
  chart.ObjectFlags.fill(0);
  for (int o = 0; o < 15; ++o) {
    chart.ObjectFlags[static_cast<std::size_t>(o)] = 1;
    chart.GeoLongitude[static_cast<std::size_t>(o)] = bodies[o];
  }
  for (int h = 0; h < 12; ++h) {
    chart.ObjectFlags[static_cast<std::size_t>(18 + h)] = 1;
    chart.GeoLongitude[static_cast<std::size_t>(18 + h)] = cusps[h];
  }
  chart.GeoLongitude[15] = 321.47;  // beside the true place of the body at 23 Aquarius
  chart.ObjectFlags[15] = 1;
  ProgramCharts()[1] = chart;
  const struct { int width, height; } kWheels[] = {{556, 500}, {460, 460}, {760, 760}};
  for (const auto& wheel : kWheels) {
    SCOPED_TRACE(std::to_string(wheel.width) + "x" + std::to_string(wheel.height));
    picture_ = std::make_unique<TWheelPicture>(std::max(wheel.width, wheel.height));
    DrawNatalWheel(picture_->State(), 1, picture_->Canvas(), {0, 0, wheel.width, wheel.height},
                   IdentityGlyphMap(), true, platform::clWhite, Parts({1, 2}), false, true);
    const TPieceBoxes pieces = PositionPieces(*picture_);
    ASSERT_GE(pieces.Boxes.size(), 48u);
    ExpectNoPieceOverlaps(pieces);
  }
}

}  // namespace
}  // namespace pendrel::test
