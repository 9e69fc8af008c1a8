// The wheel's frame on offscreen pictures: sign and house fills, rings,
// ticks, sign lines and sign glyphs, and their switches.
#include "astrology/wheel/zodiac_rings.h"

#include <gtest/gtest.h>

#include <memory>

#include "astrology/settings/astro_options.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "program_state.h"
#include "wheel_picture.h"

namespace pendrel::test {
namespace {

class ZodiacRings : public ProgramStateTest {
 protected:
  // Draws the frame of `layout` for a chart with cusps every 30 degrees
  // from 10 (or none).
  void Draw(const TWheelLayout& layout, bool fill = true, bool with_houses = true,
            const TSignSet& mask = {}) {
    positions_ = with_houses ? EvenCuspPositions(10) : NoPositions();
    layout_ = layout;
    picture_->Prepare(layout, positions_, with_houses ? 1 : 0);
    DrawZodiacRings(picture_->State(), picture_->Centre(), picture_->State().Rotation, layout, fill,
                    HouseCuspsValid(positions_), positions_, mask);
  }
  void NewPicture() { picture_ = std::make_unique<TWheelPicture>(); }
  // The pixel of design radius r at a longitude.
  TPoint At(double r, double longitude) {
    const TWheelState& s = picture_->State();
    const TWheelGeometry g(s, WheelCentreOf(s), layout_, s.Rotation);
    return g.Point(r, g.ScreenAngle(LongitudeToWheel(s, longitude)));
  }
  int SignGlyphsDrawn() const {
    int n = 0;
    for (const TDrawnText& t : picture_->Texts())
      for (int s = 1; s <= 12; ++s) n += t.Text == SignGlyphTable()[s].glyph;
    return n;
  }

  std::unique_ptr<TWheelPicture> picture_ = std::make_unique<TWheelPicture>();
  TWheelLayout layout_;
  std::array<double, kChartObjectCount> positions_{};
};

TEST_F(ZodiacRings, FillsSignsInElementColoursAndHousesInTheirTint) {
  TWheelLayout layout = kBuiltInWheelLayout1;
  layout.Equal_House = 0;  // signs and houses at their own longitudes
  // Sign glyphs small enough to leave the sampled pixels to the fill.
  for (int s = 1; s <= 12; ++s) SignGlyphTable()[static_cast<std::size_t>(s)].size = 12;
  Draw(layout);
  const TWheelColors& colors = WheelColors();
  const double zodiac_ring = (layout.R3 + layout.R4) / 2.0;
  for (int s = 1; s <= 12; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(picture_->PixelAt(At(zodiac_ring, (s - 1) * 30 + 12)), colors.Element((s - 1) % 4));
  }
  // House 1 runs from 10 to 40 degrees; its tint is 32 per cent of fire.
  const double house_ring = (layout.R1 + layout.House_Coil_R1) / 2.0;
  EXPECT_EQ(picture_->PixelAt(At(house_ring, 25)), 0xFFEFF7u);
  EXPECT_EQ(picture_->PixelAt(At(house_ring, 55)),
            ColorByValue(0xFFFFFF, colors.Color_ZodiacColor2, 0, 1, 0.32));
  // Inside R1 and between the house ring and R3 the background shows.
  EXPECT_EQ(picture_->PixelAt(At(layout.R1 / 2.0, 25)), platform::clWhite);
  EXPECT_EQ(picture_->PixelAt(At((layout.House_Coil_R1 + layout.R3) / 2.0, 25)), platform::clWhite);
}

TEST_F(ZodiacRings, NoFillWithoutTheCallersSwitchOrTheElementsOption) {
  const TWheelLayout layout = kBuiltInWheelLayout1;
  for (bool option : {true, false}) {
    NewPicture();
    ZodiacOptions().Draw_Elements = option;
    Draw(layout, /*fill=*/!option);
    const double zodiac_ring = (layout.R3 + layout.R4) / 2.0;
    EXPECT_EQ(picture_->PixelAt(At(zodiac_ring, 12)), platform::clWhite);
    EXPECT_EQ(picture_->PixelAt(At((layout.R1 + layout.House_Coil_R1) / 2.0, 25)),
              platform::clWhite);
  }
}

TEST_F(ZodiacRings, TheSecondWheelRingIsFilledAndCircledOnlyWhenR5IsSet) {
  TWheelLayout layout = kBuiltInWheelLayout2;
  layout.R_10_USE = 1;
  Draw(layout);
  const TWheelColors& colors = WheelColors();
  const double between = (layout.R5 + layout.R3) / 2.0;
  EXPECT_EQ(picture_->PixelAt(At(between, 12)), colors.Color_Second_Wheel_Filler);
  EXPECT_TRUE(picture_->ColorNear(At(layout.R5, 12), platform::clBlack));
  // Style 1 with houses: ticks inward from R5 every 10 degrees.
  EXPECT_TRUE(picture_->ColorNear(At(layout.R5 - layout.R_10 / 2.0, 20), platform::clBlack));

  layout.R5 = 0;
  NewPicture();
  Draw(layout);
  EXPECT_EQ(picture_->PixelAt(At(between, 12)), platform::clWhite);
  EXPECT_FALSE(picture_->ColorNear(At(430, 12), platform::clBlack));
  EXPECT_FALSE(picture_->ColorNear(At(430 - layout.R_10 / 2.0, 20), platform::clBlack));
}

TEST_F(ZodiacRings, StyleDecidesTheSecondCircleAndTheSignLines) {
  TWheelLayout style0 = kBuiltInWheelLayout1;
  style0.Style = 0;
  Draw(style0, /*fill=*/false);
  // Circle R2, and the sign lines from R_30_MIN to R_30_MAX.
  EXPECT_TRUE(picture_->ColorNear(At(style0.R2, 77), platform::clBlack));
  EXPECT_TRUE(
      picture_->ColorNear(At((style0.R_30_MIN + style0.R_30_MAX) / 2.0, 60), platform::clBlack));

  // Style 1 without house cusps: neither, and no sign lines in the ring.
  NewPicture();
  Draw(kBuiltInWheelLayout1, /*fill=*/false, /*with_houses=*/false);
  EXPECT_FALSE(picture_->ColorNear(At(kBuiltInWheelLayout1.R2, 77), platform::clBlack));
  const double ring = (kBuiltInWheelLayout1.R3 + kBuiltInWheelLayout1.R4) / 2.0;
  EXPECT_FALSE(picture_->ColorNear(At(ring, 60), platform::clBlack));

  // Style 1 with houses: sign lines across the zodiac ring.
  NewPicture();
  TWheelLayout plain = kBuiltInWheelLayout1;
  plain.Equal_House = 0;
  Draw(plain, /*fill=*/false);
  EXPECT_TRUE(picture_->ColorNear(At(ring, 60), platform::clBlack));
}

TEST_F(ZodiacRings, SignGlyphsSitInTheMiddleOfTheirSigns) {
  TWheelLayout layout = kBuiltInWheelLayout1;
  Draw(layout, false);
  ASSERT_EQ(SignGlyphsDrawn(), 12);
  for (const std::int32_t r_zod : {0, layout.RMax, layout.RMax + 5}) {
    NewPicture();
    layout.R_ZOD = r_zod;
    Draw(layout, false);
    EXPECT_EQ(SignGlyphsDrawn(), 0) << r_zod;
  }
}

TEST_F(ZodiacRings, AHighlightedSignIsHatchedWithALargerUnderlinedGlyph) {
  for (std::size_t s = 1; s <= 12; ++s) SignGlyphTable()[s].size = 40;
  TWheelLayout layout = kBuiltInWheelLayout1;
  layout.Equal_House = 0;
  TSignSet mask;
  mask.set(3);  // Gemini
  Draw(layout, true, true, mask);
  // The hatch: grey lines over the background, no element colour.
  int grey = 0, element = 0;
  for (int lon = 62; lon <= 88; lon += 2) {
    const TPoint p = At((layout.R3 + layout.R4) / 2.0, lon);
    grey += picture_->ColorNear(p, 0x808080, 2);
    element += picture_->PixelAt(p) == WheelColors().Color_ZodiacColor3;
  }
  EXPECT_GT(grey, 0);
  EXPECT_EQ(element, 0);
  // Its glyph: 15 per cent larger than the others, underlined. Radius 200
  // scales the base of 40 to trunc(40 x 200 / 250) = 32.
  for (const TDrawnText& t : picture_->Texts()) {
    if (t.Text == SignGlyphTable()[3].glyph) {
      EXPECT_EQ(t.Font.size, CellSize(t.Font.name, 36));  // trunc(32 x 1.15)
      EXPECT_TRUE(t.Font.underline);
    } else if (t.Text == SignGlyphTable()[4].glyph) {
      EXPECT_EQ(t.Font.size, CellSize(t.Font.name, 32));
      EXPECT_FALSE(t.Font.underline);
    }
  }
}

TEST_F(ZodiacRings, MirroredWedgesCoverTheSameSectors) {
  TWheelLayout layout = kBuiltInWheelLayout1;
  layout.R_ZOD = 0;  // texts are not mirrored
  layout.Equal_House = 0;
  Draw(layout);
  const QImage on = picture_->Image().copy();
  ZodiacOptions().Left_Right_Circle = false;
  NewPicture();
  Draw(layout);
  const QImage off = picture_->Image().mirrored(true, false);
  int differ = 0;
  for (int y = 0; y < on.height(); ++y)
    for (int x = 1; x < on.width(); ++x) differ += on.pixel(x, y) != off.pixel(x - 1, y);
  // Only edge pixels that round the other way.
  EXPECT_LT(differ, on.width() * on.height() / 50);
  EXPECT_GT(picture_->CountColor(WheelColors().Color_ZodiacColor2), 1000);
}

TEST_F(ZodiacRings, AMonochromeDeviceKeepsTheCanvasColours) {
  TWheelLayout layout = kBuiltInWheelLayout1;
  positions_ = EvenCuspPositions(10);
  layout_ = layout;
  picture_->Prepare(layout, positions_);
  picture_->State().NumColors = 2;
  picture_->Canvas().pen.color = platform::clRed;
  picture_->Canvas().font.color = platform::clGreen;
  DrawZodiacRings(picture_->State(), picture_->Centre(), picture_->State().Rotation, layout, false,
                  true, positions_, {});
  EXPECT_TRUE(picture_->ColorNear(At(layout.R4, 33), platform::clRed));
  EXPECT_EQ(picture_->CountColor(platform::clBlack), 0);
  ASSERT_FALSE(picture_->Texts().empty());
  for (const TDrawnText& t : picture_->Texts()) EXPECT_EQ(t.Font.color, platform::clGreen);
}

TEST_F(ZodiacRings, ADesignWithoutAPositiveRMaxDrawsNothing) {
  for (std::int32_t rmax : {0, -850}) {
    TWheelLayout layout = kBuiltInWheelLayout2;
    layout.RMax = rmax;
    Draw(layout);
    EXPECT_TRUE(picture_->AllWhite());
    EXPECT_TRUE(picture_->Texts().empty());
  }
}

TEST_F(ZodiacRings, AWheelGlyphIsCentredOnItsPoint) {
  TWheelLayout layout = kBuiltInWheelLayout1;
  positions_ = NoPositions();
  layout_ = layout;
  picture_->Prepare(layout, positions_, 0);
  const TPoint p = At(500, 0);  // nine o'clock
  DrawWheelGlyph(picture_->State(), "AB", picture_->Centre(), layout, 500,
                 picture_->State().Rotation, 0, "DejaVu Sans", 20, platform::clBlue, kFontBold);
  ASSERT_EQ(picture_->Texts().size(), 1u);
  const TDrawnText& t = picture_->Texts()[0];
  EXPECT_EQ(t.Font.size, CellSize("DejaVu Sans", 20, true));
  EXPECT_TRUE(t.Font.bold);
  EXPECT_EQ(t.Font.color, platform::clBlue);
  const int w = picture_->Canvas().TextWidth("AB"), h = picture_->Canvas().TextHeight("AB");
  EXPECT_EQ(t.X, p.X - w / 2);
  EXPECT_EQ(t.Y, p.Y - h / 2);
  EXPECT_TRUE(picture_->ColorNear(p, platform::clBlue, w / 2));
}

}  // namespace
}  // namespace pendrel::test
