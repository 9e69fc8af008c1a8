// The wheel designs and colours in their files, and the geometry every
// wheel is drawn with: the equal-house projection, rotation, fitting and the
// per-object radii.
#include "astrology/wheel/wheel_layout.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <QImage>
#include <cmath>
#include <string>
#include <vector>

#include "astrology/settings/astro_options.h"
#include "foundation/files/ini_file.h"
#include "foundation/math/missing_value.h"
#include "platform/canvas.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using Positions = std::array<double, kChartObjectCount>;

// Cusps 1 to 12 go to slots 18 to 29 and the other slots are missing, so a projection built from
// this can depend on the cusps alone.
Positions WithCusps(const std::array<double, 12>& cusps) {
  Positions p;
  p.fill(kMissing);
  for (int h = 0; h < 12; ++h) p[static_cast<std::size_t>(18 + h)] = cusps[h];
  return p;
}

// Cusps every 30 degrees from `first`.
std::array<double, 12> EvenCusps(double first) {
  std::array<double, 12> c{};
  for (int h = 0; h < 12; ++h) c[h] = std::fmod(first + 30 * h, 360);
  return c;
}

// With equal_house 0 the cusps are still passed in but no projection is set up, which gives the
// tests their unprojected state.
TWheelState ProjectedState(const std::array<double, 12>& cusps, int equal_house = 1) {
  TWheelState state;
  TWheelLayout layout = kBuiltInWheelLayout1;
  layout.Equal_House = equal_house;
  SetHouseProjection(state, WithCusps(cusps), layout);
  return state;
}

// Returns the keys in the order ReadSection reports them, which is what the test of the file's key
// order compares.
std::vector<std::string> SectionKeys(const std::string& file, const std::string& section) {
  const TBigIniFile ini(file);
  std::vector<std::string> keys;
  ini.ReadSection(section, keys);
  return keys;
}

class WheelLayoutFiles : public ProgramStateTest {};

TEST_F(WheelLayoutFiles, AWrittenDesignReadsBackInTheFilesKeyOrder) {
  const std::string file = dir_.file("Test.ZDI");
  ASSERT_TRUE(WriteWheelLayout(kBuiltInWheelLayout2, file, "ZOD_2"));
  // Starts from the other built-in design, so a field the reader skipped would keep a different
  // value and fail the comparison.
  TWheelLayout read = kBuiltInWheelLayout1;
  ReadWheelLayout(read, file, "ZOD_2");
  EXPECT_EQ(read, kBuiltInWheelLayout2);

  const std::vector<std::string> keys = SectionKeys(file, "ZOD_2");
  ASSERT_EQ(keys.size(), 56u);
  EXPECT_EQ(keys.front(), "Style");
  EXPECT_EQ(keys.back(), "Fill_House");
  // The one place where the file's order is not the fields' order.
  const std::vector<std::string> tail(keys.end() - 6, keys.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Equal_House", "Draw_House_Coil", "House_Coil_R1",
                                            "Point_Asp", "Fill_Second_Wheel", "Fill_House"}));
  // Looks at the raw bytes because reading through the ini class would not show the key's spelling
  // or the line ends.
  EXPECT_NE(ReadFileBytes(file).find("R_ZOD=661\r\n"), std::string::npos);
}

TEST_F(WheelLayoutFiles, WritingIntoAnExistingFileKeepsItsOtherSections) {
  const std::string file = dir_.file("QORADINE.ZDI");
  // Extra is not a key of any design here. It has to survive as well, so the writer may not drop
  // what it does not know.
  ASSERT_TRUE(WriteFileBytes(file, "[Notes]\r\nOwner=me\r\n\r\n[ZOD_1]\r\nR1=111\r\nExtra=5\r\n"));
  ASSERT_TRUE(WriteWheelLayout(kBuiltInWheelLayout2, file, "ZOD_2"));
  const TBigIniFile ini(file);
  EXPECT_EQ(ini.ReadString("Notes", "Owner", ""), "me");
  EXPECT_EQ(ini.ReadInteger("ZOD_1", "R1", 0), 111);
  EXPECT_EQ(ini.ReadInteger("ZOD_1", "Extra", 0), 5);
  EXPECT_EQ(ini.ReadInteger("ZOD_2", "R1", 0), 220);
}

TEST_F(WheelLayoutFiles, MissingKeysKeepTheirFieldsButAMissingHouseFillTurnsItOff) {
  const std::string file = dir_.file("QORADINE.ZDI");
  ASSERT_TRUE(WriteFileBytes(file, "[ZOD_1]\r\nR1=123\r\nStyle=0\r\n"));
  TWheelLayout layout = kBuiltInWheelLayout1;
  // The check that the missing key turns the fill off means something only if the fill was on
  // before.
  ASSERT_EQ(layout.Fill_House, 1);
  ReadWheelLayout(layout, file, "ZOD_1");
  TWheelLayout expected = kBuiltInWheelLayout1;
  expected.R1 = 123;
  expected.Style = 0;
  expected.Fill_House = 0;
  EXPECT_EQ(layout, expected);

  // Values are taken as they stand, a zero RMax included.
  ASSERT_TRUE(WriteFileBytes(file, "[ZOD_2]\r\nRMax=0\r\nFill_House=1\r\nR5=-4\r\n"));
  layout = kBuiltInWheelLayout2;
  ReadWheelLayout(layout, file, "ZOD_2");
  // The reader does not limit ranges, so code that divides by RMax must handle zero itself, as
  // TWheelGeometry does through Valid().
  EXPECT_EQ(layout.RMax, 0);
  EXPECT_EQ(layout.R5, -4);
  EXPECT_EQ(layout.Fill_House, 1);
}

TEST_F(WheelLayoutFiles, AMissingFileChangesNothing) {
  TWheelLayout layout = kBuiltInWheelLayout1;
  ReadWheelLayout(layout, dir_.file("None.ZDI"), "ZOD_1");
  // A file that cannot be found is a different case from a file without the key: there Fill_House
  // becomes 0, here nothing is touched.
  EXPECT_EQ(layout, kBuiltInWheelLayout1);  // Fill_House stays 1 as well

  TWheelColors colors;
  colors.Color_Circle = 0x123456;
  ReadWheelColors(colors, dir_.file("None.PLT"));
  EXPECT_EQ(colors.Color_Circle, 0x123456u);
}

TEST_F(WheelLayoutFiles, AColourFileSetsTheColoursItHolds) {
  const std::string file = dir_.file("Sea.PLT");
  ASSERT_TRUE(
      WriteFileBytes(file,
                     "[Options]\r\nColor_ZodiacColor3=255\r\nColor_Card_Cusp_Chart1=65280\r\n"
                     "[Other]\r\nColor_Circle=77\r\n"));
  TWheelColors colors;
  // Only the Options section is read, so the Color_Circle under Other leaves the default in place.
  // Values are decimal: 65280 is 0x00FF00.
  ReadWheelColors(colors, file);
  TWheelColors expected;
  expected.Color_ZodiacColor3 = 255;
  expected.Color_Card_Cusp_Chart1 = 65280;
  EXPECT_EQ(colors, expected);
  // Element counts from 0, so index 2 is the third zodiac colour.
  EXPECT_EQ(colors.Element(2), 255u);
}

TEST(WheelProjection, MapsEachHouseOntoItsThirtyDegreeSector) {
  // With cusps every 30 degrees from 10 the wheel angle is the longitude less 10. So 5 falls in
  // house 12 and gives 355, and both -335 and 385 are first reduced to 25.
  const TWheelState state = ProjectedState(EvenCusps(10));
  const struct {
    double longitude, wheel;
  } kCases[] = {{25, 15}, {5, 355}, {10, 0}, {40, 30}, {355, 345}, {-335, 15}, {385, 15}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.longitude);
    EXPECT_NEAR(LongitudeToWheel(state, c.longitude), c.wheel, 1e-9);
  }
}

TEST(WheelProjection, WithoutEqualHousesOrWithAMissingCuspTheLongitudeComesBackReduced) {
  std::array<double, 12> cusps = EvenCusps(10);
  const TWheelState off = ProjectedState(cusps, 0);
  // One missing cusp is enough to turn the projection off for all houses. A missing ProjCusps[0]
  // is the sign of that state, the same as with equal houses switched off.
  cusps[7] = kMissing;
  const TWheelState missing = ProjectedState(cusps);
  for (const TWheelState* state : {&off, &missing}) {
    EXPECT_TRUE(IsMissing(state->ProjCusps[0]));
    EXPECT_DOUBLE_EQ(LongitudeToWheel(*state, 25), 25);
    EXPECT_DOUBLE_EQ(LongitudeToWheel(*state, 385), 25);
    EXPECT_DOUBLE_EQ(LongitudeToWheel(*state, -10), 350);
    EXPECT_DOUBLE_EQ(LongitudeToWheel(*state, -360), 0);
  }
}

TEST(WheelProjection, UnevenHousesAndCuspsAcrossZeroAries) {
  // Houses of 20 and 40 degrees in turn, cusp 1 at 350.
  std::array<double, 12> cusps{};
  double at = 350;
  for (int h = 0; h < 12; ++h) {
    // Only the stored cusp is reduced, giving 350, 10, 50, 70 and so on up to 310.
    cusps[h] = std::fmod(at, 360);
    at += h % 2 == 0 ? 20 : 40;
  }
  const TWheelState state = ProjectedState(cusps);
  // Each result is the house's start on the wheel plus the share covered: 10 of 20 degrees gives
  // 15, 10 of 40 gives 30 + 7.5, and 30 of 40 gives 330 + 22.5.
  EXPECT_NEAR(LongitudeToWheel(state, 0), 15, 1e-9);       // half of house 1 (350..10)
  EXPECT_NEAR(LongitudeToWheel(state, 20), 37.5, 1e-9);    // a quarter of house 2 (10..50)
  EXPECT_NEAR(LongitudeToWheel(state, 340), 352.5, 1e-9);  // house 12 (310..350)
}

TEST(WheelProjection, PositionsPassMissingValuesThrough) {
  const TWheelState state = ProjectedState(EvenCusps(10));
  Positions in;
  in.fill(kMissing);
  in[0] = 25;
  in[5] = 2e10;
  Positions out{};
  PositionsToWheel(state, in, out);
  EXPECT_NEAR(out[0], 15, 1e-9);
  EXPECT_EQ(out[1], kMissing);
  // The value comes back unchanged and is not reduced to an angle below 360, which would turn a
  // missing position into a plausible one.
  EXPECT_EQ(out[5], 2e10);
}

// Outside oracle: Placidus cusps of the Swiss Ephemeris for real charts.
// Each cusp lands on the start of its sector, and a longitude a fraction f
// of the way through a house lands f of the way through the sector.
TEST(WheelProjection, KeepsEachLongitudesShareOfItsHouseForSwissEphemerisCusps) {
  const struct {
    double jd_ut, latitude, longitude;
  } kCharts[] = {
      {2451545.0, 40.7128, -74.006}, {2460400.25, 55.75, 37.62}, {2440000.5, -33.9, 18.4}};
  for (const auto& chart : kCharts) {
    double cusps[13], ascmc[10];
    ASSERT_EQ(swe_houses(chart.jd_ut, chart.latitude, chart.longitude, 'P', cusps, ascmc), 0);
    std::array<double, 12> c{};
    for (int h = 0; h < 12; ++h) c[h] = cusps[h + 1];
    const TWheelState state = ProjectedState(c);
    for (int h = 1; h <= 12; ++h) {
      SCOPED_TRACE("JD " + std::to_string(chart.jd_ut) + " house " + std::to_string(h));
      // House 12 ends at cusp 1, hence the remainder in the index.
      const double from = c[h - 1], to = c[h % 12];
      // Adding 360 before the remainder keeps the width positive across 0 Aries: from 350 to 10
      // gives 20.
      const double span = std::fmod(to - from + 360, 360);
      EXPECT_NEAR(LongitudeToWheel(state, from), (h - 1) * 30, 1e-9);
      for (double f : {0.1, 0.5, 0.93}) {
        // The sum may pass 360 in the house that holds 0 Aries; LongitudeToWheel reduces it.
        const double wheel = LongitudeToWheel(state, from + f * span);
        EXPECT_NEAR(wheel, std::fmod((h - 1 + f) * 30, 360), 1e-7);
      }
    }
  }
}

// Slot 21 is cusp 4 and stands for the cardinal cusps, slot 19 is cusp 2 and stands for the
// others. The value -1 in a circle table means that cusps have no circle radius.
TEST(WheelRadii, EachClassOfObjectTakesItsRadiiFromTheDesignsStyle) {
  TWheelState state;
  TWheelLayout style1 = kBuiltInWheelLayout1;
  ApplyWheelLayout(state, style1);
  // Body, cardinal cusp, other cusp, point.
  EXPECT_EQ(state.RadixGlyphR[3], style1.Radix_R_PLanets);
  EXPECT_EQ(state.RadixCircleR[3], style1.R1);
  EXPECT_EQ(state.TransCircleR[3], style1.R5);
  EXPECT_EQ(state.RadixPointerR1[21], style1.R1);
  EXPECT_EQ(state.RadixPointerR2[21], style1.Radix_RM2_Coord_Cuspids);
  EXPECT_EQ(state.RadixCircleR[21], -1);
  EXPECT_EQ(state.RadixPointerR1[19], style1.R1);
  EXPECT_EQ(state.RadixPointerR2[19], style1.R4);
  EXPECT_EQ(state.TransPointerR1[19], style1.Trans_RM1_Other_Cuspids);
  EXPECT_EQ(state.TransCircleR[19], -1);
  // These points lie on both sides of the cusp slots 18 to 29, so the class cannot be told from a
  // single range.
  for (int point : {15, 17, 30, 39}) EXPECT_EQ(state.RadixGlyphR[point], style1.Radix_R_Points);

  TWheelLayout style0 = style1;
  style0.Style = 0;
  ApplyWheelLayout(state, style0);
  // In style 0 the cusp pointers take their own fields from the design, where style 1 took R1 and
  // R4.
  EXPECT_EQ(state.RadixPointerR1[21], style0.Radix_RM1_Coord_Cuspids);
  EXPECT_EQ(state.RadixPointerR2[19], style0.Radix_RM2_Other_Cuspids);

  // Another style keeps the tables.
  const TWheelState before = state;
  TWheelLayout style2 = style1;
  style2.Style = 2;
  // Applied to a state that already holds style 0, so the pointer radii found afterwards are those
  // left by the earlier design.
  ApplyWheelLayout(state, style2);
  EXPECT_EQ(state.RadixPointerR1, before.RadixPointerR1);
  EXPECT_EQ(state.RadixPointerR2, before.RadixPointerR2);
}

TEST(WheelRadii, ApplyingADesignReadsTheCanvasDevice) {
  QImage image(20, 20, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  TWheelState state;
  // The canvas must be set before the design is applied, since the aspect and colour count are
  // read at that moment. The state holds just a pointer, so canvas and image have to outlive its
  // use.
  state.Canvas = &canvas;
  ApplyWheelLayout(state, kBuiltInWheelLayout1);
  EXPECT_GT(state.AspectX, 0);
  EXPECT_GT(state.AspectY, 0);
  EXPECT_NE(state.NumColors, 2);
}

TEST(WheelScaling, GlyphHeightsStayAboveFourAndPenWidthsBelowNine) {
  const TWheelState state;
  // Heights are designed for a radius of 250, so 500 doubles them. At radius 20 the scaled height
  // would be 2.72 and the lower limit of 4 takes over.
  EXPECT_EQ(ScaledGlyphHeight(state, 34, 250), 34);
  EXPECT_EQ(ScaledGlyphHeight(state, 34, 500), 68);
  EXPECT_EQ(ScaledGlyphHeight(state, 34, 20), 4);
  // Here the design's own radius is passed: 5 * 500 / 1050 is 2.38 and is cut to 2. There is no
  // lower limit, so a thin pen on a small wheel can reach 0.
  EXPECT_EQ(ScaledPenWidth(state, 5, 1050, 500), 2);
  EXPECT_EQ(ScaledPenWidth(state, 5, 100, 5000), 8);
  EXPECT_EQ(ScaledPenWidth(state, 1, 1050, 300), 0);
  EXPECT_EQ(ScaledPenWidth(state, 12, 0, 300), 8);  // no division by a zero design
}

TEST(WheelMarks, ResetPutsEveryLabelRightAndAboveWithoutShift) {
  TWheelState state;
  // The three slots are changed away from the defaults first, on ring 1, at the start of ring 2
  // and in the last slot, so a loop that stops early would be noticed.
  state.GlyphShift[7] = {3, -2};
  state.GlyphRightSide[40] = false;
  state.GlyphLowerHalf[79] = true;
  ResetWheelMarks(state);
  for (int i = 0; i < TWheelState::kGlyphSlots; ++i) {
    EXPECT_EQ(state.GlyphShift[i], TPoint{});
    EXPECT_TRUE(state.GlyphRightSide[i]);
    EXPECT_FALSE(state.GlyphLowerHalf[i]);
  }
}

TEST(WheelFit, TheWheelFillsTheShorterSideCentred) {
  const struct {
    TRect rect;
    std::int32_t aspect_x, aspect_y;
    TWheelCentre expected;
  } kCases[] = {
      {{0, 0, 400, 200}, 1, 1, {200, 100, 100}},    // twice as wide as high
      {{10, 20, 210, 420}, 1, 1, {110, 220, 100}},  // narrower than high
      {{0, 0, 400, 400}, 2, 1, {200, 200, 100}},    // tall pixels halve the radius
      {{0, 0, 400, 200}, 96, 0, {200, 100, 100}},   // no vertical aspect: square
      {{0, 0, 301, 301}, 1, 1, {150, 150, 150}},
  };
  for (const auto& c : kCases) {
    TWheelState state;
    state.AspectX = c.aspect_x;
    state.AspectY = c.aspect_y;
    // The aspect values must be in the state before this call, as the radius depends on them. In
    // the 301 case the half side of 150.5 is cut to 150.
    FitWheelIntoRect(state, c.rect);
    const TWheelCentre got = WheelCentreOf(state);
    EXPECT_EQ(got.X, c.expected.X);
    EXPECT_EQ(got.Y, c.expected.Y);
    EXPECT_EQ(got.Radius, c.expected.Radius);
  }
}

class WheelRotation : public ProgramStateTest {};

TEST_F(WheelRotation, TheAscendantOrAriesStandsAtNineOClock) {
  const TWheelState projected = ProjectedState(EvenCusps(100));
  const TWheelState plain;
  const struct {
    const TWheelState* state;
    bool relative_asc, left_right;
    std::uint16_t flag;
    double ascendant, rotation;
  } kCases[] = {
      {&plain, true, true, 1, 100, 100},
      {&plain, true, false, 1, 100, 80},
      {&plain, true, true, 0, 100, 0},
      {&plain, false, true, 1, 100, 0},
      {&plain, false, false, 1, 100, 180},
      {&plain, true, true, 1, kMissing, 0},    // a flagged ascendant without a value
      {&projected, true, true, 1, 100, 0},     // the ascendant starts house 1
      {&projected, false, true, 1, 100, 260},  // 0 Aries two thirds into house 9
  };
  // With Left_Right_Circle off the rotation is 180 less the wheel angle: 80 for an ascendant of
  // 100, and 180 when nothing is turned to the ascendant. An unflagged or missing ascendant counts
  // as angle 0.
  for (const auto& c : kCases) {
    ZodiacOptions().Relative_Asc = c.relative_asc;
    ZodiacOptions().Left_Right_Circle = c.left_right;
    // Works on a copy, because several cases share one state and SetWheelRotation writes the
    // result into it.
    TWheelState state = *c.state;
    SetWheelRotation(state, c.flag, c.ascendant);
    EXPECT_NEAR(state.Rotation, c.rotation, 1e-9);
  }
}

TEST_F(WheelRotation, ScreenPointsOfTheAscendantAndTheDirectionOfTheZodiac) {
  TWheelState state;
  state.AspectX = state.AspectY = 1;
  const TWheelCentre centre{200, 200, 100};
  TWheelLayout layout = kBuiltInWheelLayout1;
  // Equals the radius passed to Point, so the points lie on the rim, 100 pixels from the centre.
  layout.RMax = 1000;
  for (bool left_right : {true, false}) {
    ZodiacOptions().Left_Right_Circle = left_right;
    SetWheelRotation(state, 1, 40);
    const TWheelGeometry g(state, centre, layout, state.Rotation);
    const TPoint asc = g.Point(1000, g.ScreenAngle(40));
    // The option moves the ascendant from the left to the right of the centre, but the zodiac
    // still runs downwards from it, so 130 is at the bottom both times. Pixel rows grow downwards.
    EXPECT_EQ(asc, (left_right ? TPoint{100, 200} : TPoint{300, 200}));
    // 90 degrees further along the zodiac: below the centre either way.
    EXPECT_EQ(g.Point(1000, g.ScreenAngle(130)), (TPoint{200, 300}));
  }
  layout.RMax = 0;
  // Design radii are scaled by RMax, so with zero there is no scale and the geometry reports
  // itself unusable.
  EXPECT_FALSE(TWheelGeometry(state, centre, layout, 0).Valid());
}

TEST(WheelProgramStates, ResetGivesFourFreshStates) {
  SavedProgramState saved;
  // Two of the states are changed away from their defaults first, so the checks after the reset
  // can tell a fresh state from an untouched one.
  ProgramWheelStates().Natal.GlyphRightSide[3] = false;
  ProgramWheelStates().RadixAndChart.Radius = 77;
  ResetProgramWheelStates();
  EXPECT_TRUE(ProgramWheelStates().Natal.GlyphRightSide[3]);
  EXPECT_EQ(ProgramWheelStates().RadixAndChart.Radius, 0);
  EXPECT_TRUE(ProgramWheelStates().Unused[1].GlyphRightSide[79]);
}

}  // namespace
}  // namespace pendrel::test
