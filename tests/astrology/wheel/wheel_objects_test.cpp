// The object layer on offscreen pictures: sizes, pointer lines, dots,
// labels, glyph slots and house numbers of one or two rings.
#include "astrology/wheel/wheel_objects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

#include "astrology/settings/astro_options.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/math/uniform_random.h"
#include "program_state.h"
#include "wheel_picture.h"

namespace pendrel::test {
namespace {

TBodySpeeds NoSpeeds() {
  TBodySpeeds s;
  s.fill(kMissing);
  return s;
}

TGlyphMap Identity() {
  TGlyphMap map;
  std::iota(map.begin(), map.end(), std::uint16_t{0});
  return map;
}

class WheelObjects : public ProgramStateTest {
 protected:
  WheelObjects() {
    ProgramRandom().Seed(17);
    for (TGlyphStyle& style : ObjectGlyphStyles()) style.size = 34;
    layout_ = kBuiltInWheelLayout1;
    pos1_ = EvenCuspPositions(20);
    pos2_ = NoPositions();
    flags1_.fill(0);
    flags2_.fill(0);
  }

  void NewPicture(int size) {
    picture_ = std::make_unique<TWheelPicture>(size);
    picture_->Prepare(layout_, pos1_, flags1_[18]);
  }
  void Draw(bool ring1 = true, bool ring2 = false, int size = 400) {
    NewPicture(size);
    DrawWheelObjects(picture_->State(), ring1, pos1_, speed1_, flags1_, ring2, pos2_, NoSpeeds(),
                     flags2_, picture_->Centre(), layout_, picture_->State().Rotation, Identity(),
                     false, true);
  }
  TPoint At(double r, double longitude) {
    const TWheelState& s = picture_->State();
    return WheelToXY(s, WheelCentreOf(s), layout_, r, s.Rotation, LongitudeToWheel(s, longitude));
  }
  int TextsOf(const std::string& text) const {
    return static_cast<int>(std::count_if(picture_->Texts().begin(), picture_->Texts().end(),
                                          [&](const TDrawnText& t) { return t.Text == text; }));
  }

  TWheelLayout layout_;
  std::array<double, kChartObjectCount> pos1_, pos2_;
  TObjectFlags flags1_, flags2_;
  TBodySpeeds speed1_ = NoSpeeds();
  std::unique_ptr<TWheelPicture> picture_;
};

TEST_F(WheelObjects, SizesFollowTheWheelAndTheDesign) {
  TWheelState state;
  state.AspectX = state.AspectY = 1;
  TWheelLayout layout = kBuiltInWheelLayout1;  // glyphs at 78 per cent
  const TWheelSizes at250 = WheelSizes(state, {0, 0, 250}, layout);
  EXPECT_EQ(at250.Base, 34);
  EXPECT_EQ(at250.LabelHeight, 13);  // trunc(34 x 78 x 0.52 / 100)
  EXPECT_EQ(WheelSizes(state, {0, 0, 20}, layout).Base, 4);
  // The step: the angle of a chord of 0.675 B x 78 per cent on the glyph
  // ring; none when the ring's radius is 0.
  const double step = GlyphStep(at250, {0, 0, 250}, layout, layout.Radix_R_PLanets);
  EXPECT_NEAR(step, 34 * 0.78 * 0.675 * 180 / 3.141592653589793 * 1050 / (250 * 645.0), 1e-9);
  EXPECT_EQ(GlyphStep(at250, {0, 0, 250}, layout, 0), 0);
  EXPECT_EQ(GlyphStep(at250, {0, 0, 0}, layout, 645), 0);
}

TEST_F(WheelObjects, PositionDotsGrowWithTheWheel) {
  pos1_[3] = 100;
  flags1_[3] = 1;
  int previous = 0;
  for (const auto& [size, some] : {std::pair{240, false}, {400, true}, {800, true}}) {
    SCOPED_TRACE(size);
    Draw(true, false, size);
    const int yellow = picture_->CountColor(platform::clYellow);
    EXPECT_EQ(yellow > 0, some);
    EXPECT_GE(yellow, previous);
    previous = yellow;
  }
  EXPECT_GT(previous, 9);  // a 3-pixel dot over a 2-pixel one
}

TEST_F(WheelObjects, PointerLinesAndLabelsOfTheFirstRing) {
  layout_.Radial_Font_Presentation = 0;
  layout_.Position_Pointer_Format = 1;
  layout_.Draw_House_Coil = 0;
  pos1_[4] = 100.5;
  flags1_[4] = 1;
  flags1_[21] = 1;  // cusp 4 at 110, a cardinal cusp
  speed1_[4] = -0.2;
  Draw();
  const TWheelColors& colors = WheelColors();
  const TWheelState& s = picture_->State();
  // A quarter along the line: its middle is under the position dot.
  const double body_mid = (3 * s.RadixPointerR1[4] + s.RadixPointerR2[4]) / 4.0;
  EXPECT_TRUE(picture_->ColorNear(At(body_mid, 100.5), colors.Color_Planets_Metka_Chart1));
  const double cusp_mid = (s.RadixPointerR1[21] + s.RadixPointerR2[21]) / 2.0;
  EXPECT_TRUE(picture_->ColorNear(At(cusp_mid, 110), colors.Color_Card_Cusp_Chart1));
  // Glyph, its label and its retrograde mark; the cusp's glyph and label.
  EXPECT_EQ(TextsOf(ObjectGlyphs()[4]), 1);
  EXPECT_EQ(TextsOf("#"), 1);
  EXPECT_EQ(TextsOf(ObjectGlyphs()[21]), 1);
  EXPECT_GT(s.GlyphExtent[4].Width, 0);
  EXPECT_EQ(s.GlyphExtent[44].Width, 0);
  EXPECT_EQ(s.LabelHeight, WheelSizes(s, WheelCentreOf(s), layout_).LabelHeight);
}

TEST_F(WheelObjects, TheSecondRingAloneStillDrawsItsLineAtTheFirstRingsRadii) {
  layout_ = kBuiltInWheelLayout2;
  pos2_[2] = 200;
  flags2_[2] = 1;
  Draw(/*ring1=*/false, /*ring2=*/true);
  const TWheelState& s = picture_->State();
  const std::uint32_t blue = WheelColors().Color_Planets_Metka_Chart2;
  EXPECT_TRUE(
      picture_->ColorNear(At((s.RadixPointerR1[2] + s.RadixPointerR2[2]) / 2.0, 200), blue));
  EXPECT_TRUE(
      picture_->ColorNear(At((s.TransPointerR1[2] + s.TransPointerR2[2]) / 2.0, 200), blue));
  EXPECT_GT(s.GlyphExtent[42].Width, 0);  // the second ring's slots
  EXPECT_EQ(s.GlyphExtent[2].Width, 0);
}

TEST_F(WheelObjects, HouseNumbersSitBetweenTheirCuspsAlsoAcrossZeroAries) {
  layout_.Equal_House = 0;
  layout_.Draw_House_Coil = 1;
  pos1_ = EvenCuspPositions(20);  // cusp 12 at 350, cusp 1 at 20
  Draw();
  for (int h = 1; h <= 12; ++h) EXPECT_EQ(TextsOf(ObjectGlyphStyles()[17 + h].glyph), 1) << h;
  // Cusp 12's number at the midpoint 5 of 350 and 20, in the twelfth house.
  const auto& texts = picture_->Texts();
  const auto twelfth = std::find_if(texts.begin(), texts.end(), [](const TDrawnText& t) {
    return t.Text == ObjectGlyphStyles()[29].glyph;
  });
  ASSERT_NE(twelfth, texts.end());
  const TPoint expected = At((layout_.House_Coil_R1 + layout_.R1) / 2, 5);
  EXPECT_NEAR(twelfth->X, expected.X, 12);
  EXPECT_NEAR(twelfth->Y, expected.Y, 12);

  // A missing cusp drops the numbers only.
  pos1_[25] = kMissing;
  flags1_[19] = 1;
  Draw();
  EXPECT_EQ(TextsOf(ObjectGlyphStyles()[29].glyph), 0);
  const TWheelState& s = picture_->State();
  EXPECT_TRUE(picture_->ColorNear(At((s.RadixPointerR1[19] + s.RadixPointerR2[19]) / 2.0, 50),
                                  WheelColors().Color_Planets_Metka_Chart1));
}

// A design read from a file may give radii that fill 32 bits: the house
// numbers still sit halfway between the house ring and R1 (near the rim
// here), where a sum in 32 bits would wrap round to the centre.
TEST_F(WheelObjects, HouseNumbersOfADesignWhoseRadiiFill32Bits) {
  layout_.Equal_House = 0;
  layout_.Draw_House_Coil = 1;
  layout_.RMax = 2147483647;
  layout_.R1 = 2147483647;
  layout_.House_Coil_R1 = 2147483647 - 400000000;
  Draw();
  const auto& texts = picture_->Texts();
  const auto twelfth = std::find_if(texts.begin(), texts.end(), [](const TDrawnText& t) {
    return t.Text == ObjectGlyphStyles()[29].glyph;
  });
  ASSERT_NE(twelfth, texts.end());
  const TPoint expected = At(2147483647.0 - 200000000, 5);
  EXPECT_NEAR(twelfth->X, expected.X, 12);
  EXPECT_NEAR(twelfth->Y, expected.Y, 12);
  const TWheelCentre c = picture_->Centre();
  EXPECT_GT(std::hypot(twelfth->X - c.X, twelfth->Y - c.Y), 0.7 * c.Radius);
}

// Sums of radii and lengths are taken into the 32-bit range.
TEST(WheelRadii, SumsHeldToThe32BitRange) {
  EXPECT_EQ(AddRadii(305, 20), 325);
  EXPECT_EQ(AddRadii(305, -20), 285);
  EXPECT_EQ(AddRadii(2147483647, 20), 2147483647);
  EXPECT_EQ(AddRadii(-2147483647 - 1, -2147483648LL), -2147483647 - 1);
}

TEST_F(WheelObjects, SkippedAndMissingObjectsAndUnknownSpeeds) {
  pos1_[1] = 45;  // flag 0: not drawn
  pos1_[5] = kMissing;
  flags1_[5] = 1;
  pos1_[6] = 300;
  flags1_[6] = 1;
  speed1_[6] = kMissing;  // no mark
  Draw();
  EXPECT_EQ(TextsOf(ObjectGlyphs()[1]), 0);
  EXPECT_EQ(TextsOf(ObjectGlyphs()[5]), 0);
  EXPECT_EQ(TextsOf(ObjectGlyphs()[6]), 1);
  EXPECT_EQ(TextsOf("#"), 0);
}

TEST_F(WheelObjects, ARadialDesignLabelsTheCuspsWithoutGlyphsWhenTheCoilShowsThem) {
  layout_.Radial_Font_Presentation = 1;
  layout_.Draw_House_Coil = 1;
  flags1_[19] = 1;
  flags1_[7] = 1;
  pos1_[7] = 77;
  Draw();
  // Cusp 2's glyph only as its house number; the body's glyph.
  EXPECT_EQ(TextsOf(ObjectGlyphStyles()[19].glyph), 1);
  EXPECT_EQ(TextsOf(ObjectGlyphs()[7]), 1);
  // Another presentation: lines and dots, no glyphs and no labels.
  layout_.Radial_Font_Presentation = 2;
  layout_.Draw_House_Coil = 0;
  Draw();
  EXPECT_TRUE(picture_->Texts().size() <= 1u);  // the priming draw, off the picture
  EXPECT_TRUE(picture_->ColorNear(
      At((picture_->State().RadixPointerR1[7] + picture_->State().RadixPointerR2[7]) / 2.0, 77),
      WheelColors().Color_Planets_Metka_Chart1));
}

TEST_F(WheelObjects, AWheelOfRadiusZeroDrawsNothingAndKeepsTheState) {
  flags1_[3] = 1;
  pos1_[3] = 10;
  NewPicture(400);
  TWheelState& s = picture_->State();
  s.LabelHeight = 77;
  s.GlyphPos[3] = {5, 6};
  DrawWheelObjects(s, true, pos1_, speed1_, flags1_, false, pos2_, NoSpeeds(), flags2_,
                   {200, 200, 0}, layout_, 0, Identity(), false, true);
  EXPECT_EQ(s.LabelHeight, 77);
  EXPECT_EQ(s.GlyphPos[3], (TPoint{5, 6}));
  EXPECT_TRUE(picture_->AllWhite());
}

TEST_F(WheelObjects, WithTheZodiacTurnedTheOtherWayTheWheelIsMirrored) {
  // Lines and dots only: texts are not mirrored.
  layout_.Radial_Font_Presentation = 2;
  layout_.Draw_House_Coil = 0;
  for (int o : {0, 3, 7, 18, 21, 24, 27}) flags1_[static_cast<std::size_t>(o)] = 1;
  pos1_[0] = 15, pos1_[3] = 133, pos1_[7] = 250;
  Draw();
  const QImage on = picture_->Image().copy();
  ZodiacOptions().Left_Right_Circle = false;
  Draw();
  const QImage off = picture_->Image().mirrored(true, false);
  // The mirror axis runs through the centre to within the canvas's pixel
  // rounding: the better of the two nearest pixel columns.
  int drawn = 0;
  int differ[2] = {0, 0};
  for (int y = 0; y < on.height(); ++y)
    for (int x = 1; x < on.width(); ++x) {
      drawn += on.pixel(x, y) != qRgb(255, 255, 255);
      differ[0] += on.pixel(x, y) != off.pixel(x - 1, y);
      differ[1] += on.pixel(x, y) != off.pixel(x, y);
    }
  EXPECT_GT(drawn, 150);
  EXPECT_LT(std::min(differ[0], differ[1]), drawn / 5);
}

}  // namespace
}  // namespace pendrel::test
