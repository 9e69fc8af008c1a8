// Technique wheels by coordinate kind and harmonic, the coordinate diagram,
// the wheel pointer, and the wheel hook of the astro techniques.
#include "astrology/wheel/technique_wheel.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "astro_events/techniques/technique.h"
#include "astrology/settings/astro_options.h"
#include "astrology/wheel/zodiac_rings.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "program_state.h"
#include "wheel_picture.h"

namespace pendrel::test {
namespace {

// One speed for all objects: -1 makes each of them move backwards, kMissing leaves them without a
// speed.
TBodySpeeds Speeds(double v) {
  TBodySpeeds s;
  s.fill(v);
  return s;
}

// Starts with ten bodies 33 degrees apart from 20, so that body 3 stands at 119, and cusps every
// 30 degrees from 5. Chart b_ is left as constructed, so drawing two charts mainly tests the
// choice of layout and marks.
class TechniqueWheel : public ProgramStateTest {
 protected:
  TechniqueWheel() {
    for (TGlyphStyle& s : ObjectGlyphStyles()) s.size = 30;
    for (int o = 0; o < 10; ++o) On(o, 20.0 + 33 * o);
    Cusps(EvenCusps(5));
  }
  // The heliocentric place is missing unless given, and a later call for the same object sets it
  // back to missing. A test of heliocentric wheels must therefore fill HelioLongitude itself.
  void On(int o, double geo, double helio = kMissing) {
    const auto i = static_cast<std::size_t>(o);
    a_.Flags[i] = 1;
    a_.GeoLongitude[i] = geo;
    a_.HelioLongitude[i] = helio;
  }
  static std::array<double, 12> EvenCusps(double first) {
    std::array<double, 12> c{};
    // The remainder keeps later cusps below 360: a first cusp of 100 gives 340 for the ninth and
    // 10 for the tenth.
    for (int h = 0; h < 12; ++h) c[h] = std::fmod(first + 30 * h, 360);
    return c;
  }
  void Cusps(const std::array<double, 12>& cusps) {
    for (int h = 0; h < 12; ++h) On(18 + h, cusps[h]);
  }
  void Draw(int kind, bool two = false, const TBodySpeeds& speeds = Speeds(kMissing),
            TAsp_List* aspects = nullptr) {
    // A new picture for each call means the counted texts belong to the last drawing alone. state_
    // is kept from call to call, so it is drawn into again and must be read after the Draw it is
    // meant to describe.
    picture_ = std::make_unique<TWheelPicture>(500);
    DrawTechniqueWheel(state_, picture_->Canvas(), {0, 0, 500, 500}, kind, 1, a_, a_.Flags, two, b_,
                       b_.Flags, aspects, IdentityGlyphMap(), true, platform::clWhite,
                       AllWheelParts(), false, true, speeds, speeds, 0, 0);
  }
  int Texts(const std::string& text) const {
    // Only whole texts match, so a glyph inside a longer label is not counted.
    return static_cast<int>(std::count_if(picture_->Texts().begin(), picture_->Texts().end(),
                                          [&](const TDrawnText& t) { return t.Text == text; }));
  }
  // The signs whose glyphs were drawn underlined.
  TSignSet Highlighted() const {
    // The highlight is visible only through the font: a sign counts when its own glyph was written
    // with underlining on. Bits 1 to 12 are used, as in the sign table.
    TSignSet set;
    for (const TDrawnText& t : picture_->Texts())
      for (int s = 1; s <= 12; ++s)
        if (t.Text == SignGlyphTable()[s].glyph && t.Font.underline) set.set(s);
    return set;
  }

  TPositionsRec a_, b_;
  TTechniqueWheelState state_;
  std::unique_ptr<TWheelPicture> picture_;
};

TEST_F(TechniqueWheel, TheMundaneKindShowsHouseGlyphsInTheSignRing) {
  // Copied before drawing, since this kind writes house glyphs where the signs go. The comparison
  // after the drawing shows that the shared table was left as it was.
  const std::array<TGlyphStyle, 13> signs = SignGlyphTable();
  for (int o = 0; o < 10; ++o) a_.MundanePosition[static_cast<std::size_t>(o)] = 10.0 + 30 * o;
  Draw(7);
  EXPECT_EQ(state_.CoordKind, 7);
  EXPECT_EQ(state_.LayoutCopy, kMundaneWheelLayout1);
  EXPECT_EQ(state_.LayoutCopy.Style, 0);
  EXPECT_EQ(state_.LayoutCopy.Fill_House, 0);
  // Exactly one of each: house h has its glyph in object slot 17 + h, and it must not appear a
  // second time as a cusp label.
  for (int h = 1; h <= 12; ++h) EXPECT_EQ(Texts(ObjectGlyphStyles()[17 + h].glyph), 1) << h;
  for (int s = 1; s <= 12; ++s) EXPECT_EQ(Texts(signs[s].glyph), 0) << s;
  EXPECT_EQ(SignGlyphTable(), signs);
  // The bodies stand at their mundane positions.
  EXPECT_EQ(Texts(ObjectGlyphs()[3]), 1);
  // A second chart selects the other mundane layout, even though b_ was given no values.
  Draw(7, true);
  EXPECT_EQ(state_.LayoutCopy, kMundaneWheelLayout2);
}

TEST_F(TechniqueWheel, InterceptedSignsAreHighlightedForOneChartOnly) {
  ZodiacOptions().Point_Intercepted_Sign = true;
  // Twelve cusps in ten signs: Taurus and Scorpio hold none.
  Cusps({10, 70, 80, 100, 130, 160, 190, 250, 260, 280, 310, 340});
  Draw(0);
  TSignSet expected;
  expected.set(2).set(8);
  EXPECT_EQ(Highlighted(), expected);
  // The same cusps with a second chart show no highlight, so the chart count alone turns it off.
  Draw(0, true);
  EXPECT_EQ(Highlighted(), TSignSet{});
  ZodiacOptions().Point_Intercepted_Sign = false;
  Draw(0);
  EXPECT_EQ(Highlighted(), TSignSet{});
}

// Outside oracle: Placidus cusps of the Swiss Ephemeris at 60 degrees north;
// the highlighted signs are those that hold none of its cusps.
TEST_F(TechniqueWheel, InterceptedSignsOfSwissEphemerisCuspsAtSixtyNorth) {
  ZodiacOptions().Point_Intercepted_Sign = true;
  for (double jd : {2451545.0, 2451545.3, 2460000.7}) {
    double cusps[13], ascmc[10];
    // The library fills cusps from index 1 and needs room for 13, which is why the copy below
    // reads h + 1. At 60 degrees north Placidus houses are very uneven, so signs without a cusp
    // are likely.
    ASSERT_EQ(swe_houses(jd, 60.0, 10.75, 'P', cusps, ascmc), 0);
    std::array<double, 12> c{};
    TSignSet expected;
    // Start with all twelve signs and strike out each one that holds a cusp. A cusp at 75 gives
    // floor(75 / 30) + 1 = 3.
    for (int s = 1; s <= 12; ++s) expected.set(s);
    for (int h = 0; h < 12; ++h) {
      c[h] = cusps[h + 1];
      expected.reset(static_cast<std::size_t>(std::floor(cusps[h + 1] / 30)) + 1);
    }
    Cusps(c);
    Draw(0);
    EXPECT_EQ(Highlighted(), expected) << "JD " << jd;
  }
}

TEST_F(TechniqueWheel, HeliocentricWheelsShowNoRetrogradeMarks) {
  for (int o = 0; o < 10; ++o) a_.HelioLongitude[static_cast<std::size_t>(o)] = 5.0 + 31 * o;
  // This first drawing is the control: with the same speeds a geocentric wheel does show marks, so
  // their absence in kind 4 is due to the kind.
  Draw(0, false, Speeds(-1));
  EXPECT_GT(Texts("#"), 0);
  Draw(4, false, Speeds(-1));
  EXPECT_EQ(Texts("#"), 0);
  // Shows that the bodies were drawn, so the count of zero marks does not come from an empty
  // wheel.
  EXPECT_GT(Texts(ObjectGlyphs()[3]), 0);
}

TEST_F(TechniqueWheel, AKindWithoutValuesDrawsAnEmptyFrameOrNothing) {
  // Kind 6 (draconic): no values in the record.
  Draw(6);
  int signs = 0;
  for (int s = 1; s <= 12; ++s) signs += Texts(SignGlyphTable()[s].glyph);
  EXPECT_EQ(signs, 12);
  EXPECT_EQ(Texts(ObjectGlyphs()[3]), 0);
  // Kind 3 (declination), a diagram: nothing at all.
  Draw(3);
  // Unlike the wheel above, which keeps its twelve signs, the diagram has no frame to show without
  // values.
  EXPECT_TRUE(picture_->AllWhite());
  EXPECT_TRUE(picture_->Texts().empty());
}

TEST_F(TechniqueWheel, ScanAspectsKeepTheirLinesPixels) {
  TAsp_List list;
  TAspElement e;
  e.Object1 = 1, e.Object2 = 4, e.Aspect = 3;
  list.AddTechniquePair(e);
  // Set on the element in the list, since that is the one the wheel draws and writes its pixels
  // to.
  list.Items(0).Kind = 10;  // within chart A: drawn whatever object is selected
  Draw(0, false, Speeds(kMissing), &list);
  const TAspElement& drawn = list.Items(0);
  const TWheelCentre c = WheelCentreOf(state_);
  // Repeats the path of the line's first end: longitude to wheel angle, then to a pixel at the
  // aspect radius. It needs the layout, rotation and projection that Draw left in state_, so it
  // must come after it.
  const TPoint a =
      WheelToXY(state_, c, state_.LayoutCopy, state_.LayoutCopy.R_Aspect, state_.Rotation,
                LongitudeToWheel(state_, a_.GeoLongitude[drawn.Object1]));
  EXPECT_EQ(drawn.LineX1, a.X);
  EXPECT_EQ(drawn.LineY1, a.Y);
}

TEST(CoordinateDiagram, LabelRows) {
  std::array<double, kChartObjectCount> v{};
  TObjectFlags flags{};
  for (int o : {0, 1, 2, 5}) flags[static_cast<std::size_t>(o)] = 1;
  v[0] = 10, v[1] = 10.2, v[2] = 10.4, v[5] = 50;
  std::array<std::uint16_t, kChartObjectCount> rows{};
  // With a width of 1.0, object 1 is 0.2 from object 0 and moves to row 1. Object 2 is close to
  // both and goes to row 2, while 50 has no neighbour and stays in row 0.
  AssignLabelRows(v, flags, rows, 1.0);
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(rows[1], 1);
  EXPECT_EQ(rows[2], 2);
  EXPECT_EQ(rows[5], 0);
  // Body 0 is never moved; unflagged neighbours do not count.
  flags[1] = 0;
  AssignLabelRows(v, flags, rows, 1.0);
  EXPECT_EQ(rows[2], 1);
  // The row was 1 after the first call, so rows of unflagged objects are reset too and nothing old
  // remains.
  EXPECT_EQ(rows[1], 0);
}

class Diagram : public ProgramStateTest {
 protected:
  void Draw(bool two = false) {
    picture_ = std::make_unique<TWheelPicture>(400);
    DrawCoordinateDiagram(picture_->Canvas(), {0, 0, 400, 400}, a_, fa_, two, b_, fb_,
                          IdentityGlyphMap());
  }
  // The diagram writes just the first two characters of a glyph, so the comparison is cut to the
  // same length.
  int GlyphTexts() const {
    int n = 0;
    for (const TDrawnText& t : picture_->Texts())
      for (int o = 0; o < kChartObjectCount; ++o) n += t.Text == ObjectGlyphs()[o].substr(0, 2);
    return n;
  }
  std::array<double, kChartObjectCount> a_ = NoPositions(), b_ = NoPositions();
  TObjectFlags fa_{}, fb_{};
  std::unique_ptr<TWheelPicture> picture_;
};

TEST_F(Diagram, OnlyBodiesWithValuesAreDrawn) {
  a_[0] = -3, a_[4] = 5, a_[15] = 1, a_[20] = 2;
  fa_[0] = fa_[4] = fa_[15] = fa_[20] = 1;
  Draw();
  // Four objects have flags and values but two are drawn: 15 and 20 are not bodies and are left
  // out.
  EXPECT_EQ(GlyphTexts(), 2);
  // Both sides of 0: the dash-dot zero line.
  EXPECT_GT(picture_->CountColor(0x808000), 10);
  EXPECT_GT(picture_->CountColor(platform::clBlue), 10);
  // Chart A's glyphs hang below the axis.
  const int axis_y = (0 + 300) / 2;
  for (const TDrawnText& t : picture_->Texts())
    if (t.Text == ObjectGlyphs()[4].substr(0, 2)) {
      // The check sits inside a search and would pass if the glyph were absent; the count of two
      // glyphs above rules that out.
      EXPECT_GT(t.Y, axis_y);
    }
}

TEST_F(Diagram, ChartBStandsAboveTheAxisInRed) {
  a_[0] = 3, a_[4] = 5;
  fa_[0] = fa_[4] = 1;
  b_[2] = 4;
  fb_[2] = 1;
  // Mercury's glyph in a colour apart from the zero line's.
  ObjectGlyphStyles()[2].color = 0;
  Draw(true);
  EXPECT_EQ(GlyphTexts(), 3);
  EXPECT_GT(picture_->CountColor(platform::clRed), 10);
  EXPECT_EQ(picture_->CountColor(0x808000), 0);  // all values above 0
  for (const TDrawnText& t : picture_->Texts())
    if (t.Text == ObjectGlyphs()[2].substr(0, 2)) {
      // 150 is the row of the axis, the same value the test above works out as axis_y.
      EXPECT_LT(t.Y, 150);
    }
}

TEST_F(Diagram, OneBodyOrEqualValuesDrawNeitherChartsNorAxis) {
  a_[3] = 7;
  fa_[3] = 1;
  // A single value has no spread, so there is no scale to place it on.
  Draw();
  EXPECT_TRUE(picture_->Texts().empty());
  b_[5] = 7;
  fb_[5] = 1;
  // The range is taken over both charts: 7 in each still gives a spread of zero.
  Draw(true);
  EXPECT_TRUE(picture_->Texts().empty());
  EXPECT_EQ(picture_->CountColor(platform::clBlue), 0);
  // No value at all: nothing.
  fa_.fill(0);
  // a_[3] still holds 7, so it is the flags that decide whether a value counts.
  Draw();
  EXPECT_TRUE(picture_->AllWhite());
}

TEST_F(TechniqueWheel, APointerOnADrawnWheel) {
  Draw(0);
  const TWheelCentre c = WheelCentreOf(state_);
  // Drawing the wheel leaves its last font on the canvas. Resetting it lets the pointer's letter
  // start from the default.
  picture_->Canvas().font = {};
  DrawWheelPointer(state_, 'X', picture_->Canvas(), 0.1, 0.5, 100, 100, platform::clAqua, 3);
  // The tip lies at half of RMax, cut to a whole number, on the ray of longitude 100. The letter
  // is then expected to be centred on it, within a pixel.
  const TPoint tip =
      WheelToXY(state_, c, state_.LayoutCopy, std::trunc(state_.LayoutCopy.RMax * 0.5),
                state_.Rotation, LongitudeToWheel(state_, 100));
  ASSERT_FALSE(picture_->Texts().empty());
  const TDrawnText& x = picture_->Texts().back();
  EXPECT_EQ(x.Text, "X");
  EXPECT_NEAR(x.X + picture_->Canvas().TextWidth("X") / 2, tip.X, 1);
  EXPECT_GT(picture_->CountColor(platform::clAqua), 20);
}

// Through the hook the start registers: the radix inside, the technique's
// chart outside.
class TechniqueHook : public ProgramStateTest {
 protected:
  // The hook is shared by the whole program, so without this the registered wheel would remain for
  // later tests.
  void TearDown() override { SetTechniqueWheelHook({}); }
};

TEST_F(TechniqueHook, AScanDrawsTheRadixInsideAndItsChartOutside) {
  for (TGlyphStyle& s : ObjectGlyphStyles()) s.size = 30;
  // Must come before DrawWheel, which reaches the wheel only through the hook.
  RegisterTechniqueWheel();
  TScan scan(1);
  for (int o = 0; o < 3; ++o) {
    scan.Radix.ObjectFlags[static_cast<std::size_t>(o)] = 1;
    scan.Radix.GeoLongitude[static_cast<std::size_t>(o)] = 40.0 + 100 * o;
    scan.Positions.Flags[static_cast<std::size_t>(o)] = 1;
    scan.Positions.GeoLongitude[static_cast<std::size_t>(o)] = 90.0 + 100 * o;
  }
  TWheelPicture picture(500);
  scan.DrawWheel(picture.Canvas(), {0, 0, 500, 500}, 2, 2, true, nullptr);
  ASSERT_EQ(scan.WheelMarks.size(), 1u);
  // The mark is stored without its type, so the cast must name the type the hook created. The
  // reference stays valid only while the scan keeps this mark, and the second drawing below relies
  // on that.
  const auto& state = *std::static_pointer_cast<TTechniqueWheelState>(scan.WheelMarks[0]);
  EXPECT_EQ(state.LayoutCopy, WheelLayout2());
  // Ring 1 and ring 2 slots of the Sun, at the radix and technique places.
  ASSERT_GT(state.GlyphExtent[0].Width, 0);
  ASSERT_GT(state.GlyphExtent[40].Width, 0);
  const TWheelCentre c = WheelCentreOf(state);
  // How far the glyph's centre lies from a screen angle, in degrees.
  const auto off = [&](int slot, double screen_angle) {
    const TPoint p = state.GlyphPos[slot];
    const TGlyphExtent e = state.GlyphExtent[slot];
    const double dx = p.X + e.Width / 2.0 - c.X, dy = c.Y - (p.Y + e.Height / 2.0);
    const double a = std::atan2(dy, dx) * 180 / 3.141592653589793;
    // Folds the difference to 0 to 180 so that full turns do not matter: atan2 gives -140 for a
    // screen angle of 220, and -360 + 540 - 180 is 0.
    return std::fabs(std::fmod(a - screen_angle + 540, 360) - 180);
  };
  // Screen angles: 180 + wheel angle - rotation (0 Aries at nine o'clock).
  EXPECT_LT(off(0, 180 + 40), 6);
  EXPECT_LT(off(40, 180 + 90), 6);

  // Options from the caller: the harmonic doubles the technique's places.
  TTechniqueWheelOptions options = DefaultTechniqueWheelOptions();
  options.Harmonic = 2;
  TWheelPicture second(500);
  // The drawing reuses the state in the first mark, as the next check shows through the old
  // reference. Doubling moves the body on ring 2 from 90 to 180.
  scan.DrawWheel(second.Canvas(), {0, 0, 500, 500}, 2, 2, false, &options);
  EXPECT_EQ(state.Harmonic, 2);
  EXPECT_LT(off(40, 180 + 180), 6);
}

}  // namespace
}  // namespace pendrel::test
