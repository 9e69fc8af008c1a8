// The labels beside the wheel glyphs: the seven formats, the cusp rules,
// the intercepted and retrograde marks, and the cusp texts with the sign
// glyph.
#include "astrology/wheel/position_labels.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <string>

#include "astrology/settings/astro_options.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/math/missing_value.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

// Expected texts are typed in UTF-8 but the labels are CP1251 bytes. The degree sign takes two
// bytes in UTF-8 and one in CP1251, so comparing without this conversion would fail.
std::string T(const char* utf8) {
  return platform::Utf8ToCp1251(utf8);
}

// Minutes and seconds are added to the degrees as fractions, so DMS(15, 20, 40) is 15.3444. They
// are added even to a negative degree, so pass only values from 0 up.
constexpr double DMS(double d, double m, double s) {
  return d + m / 60 + s / 3600;
}

TEST(PositionLabels, TheSevenFormats) {
  const double aries = DMS(15, 20, 40);
  const struct {
    int format;
    const char* expected;
  } kCases[] = {{0, ""},     {1, "16"},     {2, "16°"},      {3, "15°21'"},
                {4, "16Ar"}, {5, "15Ar21"}, {6, "15°Ar21'"}, {7, ""}};
  // For 15°20'40" the formats without minutes count the degree already begun, giving 16, while
  // those with minutes keep 15 and round 20'40" to 21. The numbers 0 and 7 on either side give an
  // empty label.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(StandardPositionLabel(c.format, aries, 1), T(c.expected));
    EXPECT_EQ(StandardPositionLabel(c.format, aries, 2), T(c.expected));
  }
  // 123°05' lies 3°05' into the fifth sign. Degrees and minutes below ten are padded to two
  // digits.
  EXPECT_EQ(StandardPositionLabel(6, 120 + DMS(3, 5, 0), 1), T("03°Leo05'"));
}

TEST(PositionLabels, TheFirstRingAddsAHairBeforeSplitting) {
  // The hair lifts 14.9999999 to 15, so the degree begun is the 16th. On ring 2 nothing is added
  // and the same value is still in the 15th.
  EXPECT_EQ(StandardPositionLabel(1, 14.9999999, 1), "16");
  EXPECT_EQ(StandardPositionLabel(1, 14.9999999, 2), "15");
  // 60 minutes carry into the degrees in format 3; the cusp text keeps 59.
  const double late = 90 + DMS(29, 59, 40);
  // 29°59'40" rounds to 60 minutes, which become a 30th degree. The label does not move on to 0°
  // of the next sign.
  EXPECT_EQ(StandardPositionLabel(3, late, 1), T("30°00'"));
  // The literal is split after \x01 because a hex escape takes in all hex digits that follow.
  // Written as one piece, the 5 and the 9 would become part of the escape.
  EXPECT_EQ(CuspPosToGlyphStr(5, late), "29" + SignGlyphs()[4] +
                                            "\x01"
                                            "59");
}

TEST(PositionLabels, CuspTextsWithTheSignGlyph) {
  const double p = DMS(15, 20, 40);
  const std::string& aries = SignGlyphs()[1];
  // The format numbers are not those of StandardPositionLabel: 1 gives degrees and minutes here
  // but only the degree there.
  EXPECT_EQ(CuspPosToGlyphStr(6, p), T("15°") + aries + "\x01" + "21'");
  EXPECT_EQ(CuspPosToGlyphStr(5, p), "15" + aries +
                                         "\x01"
                                         "21");
  EXPECT_EQ(CuspPosToGlyphStr(4, p), "16" + aries);
  EXPECT_EQ(CuspPosToGlyphStr(1, p), T("15°21' ") + aries);
  // Within a hair of 360: 0 degrees of the first sign.
  EXPECT_EQ(CuspPosToGlyphStr(5, 359.9999999), "0" + aries +
                                                   "\x01"
                                                   "00");
  // 359.99 is 29°59'24" of the twelfth sign, too far from 360 for the hair to carry it over.
  EXPECT_EQ(CuspPosToGlyphStr(5, 359.99), "29" + SignGlyphs()[12] +
                                              "\x01"
                                              "59");
  // Fifteen characters are left here and all are kept. In the next check 22 letters are left and
  // the text ends after the twentieth, so u and v are lost.
  EXPECT_EQ(RemoveSpaces(" 1 2 3 4 5 6 7 8 9 10 11 12 "), "123456789101112");
  EXPECT_EQ(RemoveSpaces("a b c d e f g h i j k l m n o p q r s t u v"), "abcdefghijklmnopqrst");
}

// Puts cusp h + 1 in slot 18 + h at 15°20'40" of sign h + 1. The cusps then differ only in sign,
// and a changed label must come from the ring, style or chart count.
class CuspLabels : public ProgramStateTest {
 protected:
  std::array<double, kChartObjectCount> positions_ = [] {
    std::array<double, kChartObjectCount> p;
    // The array starts uninitialised, so it is filled before the cusps are set. Slots outside 18
    // to 29 stay missing.
    p.fill(kMissing);
    for (int h = 0; h < 12; ++h) p[static_cast<std::size_t>(18 + h)] = DMS(15, 20, 40) + 30 * h;
    return p;
  }();
  TWheelLayout layout_ = kBuiltInWheelLayout1;
};

TEST_F(CuspLabels, ByRingStyleAndChartCount) {
  // Format 1 yields the bare "16", which makes it plain in the cases below where a cusp rule
  // replaced the standard label.
  layout_.Position_Pointer_Format = 1;
  ZodiacOptions().Relative_Asc = true;
  const std::string& aries = SignGlyphs()[1];
  const struct {
    const char* name;
    int style, object, ring;
    bool two_charts;
    std::string expected;
  } kCases[] = {
      {"style 1, one chart, ascendant", 1, 18, 1, false, T("15°") + aries + "\x01" + "21'"},
      {"style 1, one chart, another cusp", 1, 19, 1, false, "15Ta21"},
      {"style 1, two charts, descendant", 1, 24, 1, true,
       "15" + SignGlyphs()[7] +
           "\x01"
           "21"},
      {"style 1, ring 2", 1, 18, 2, true, "16Ar"},
      {"style 0 keeps the standard label", 0, 18, 1, false, "16"},
      {"another style keeps it", 3, 18, 2, false, "16"},
      {"a body", 1, 4, 1, false, "16"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    layout_.Style = c.style;
    // Each case works on a copy, so the body put into slot 4 does not stay in the fixture's
    // positions.
    std::array<double, kChartObjectCount> p = positions_;
    p[4] = DMS(15, 20, 40);
    EXPECT_EQ(WheelObjectLabel(c.object, p, c.ring, c.two_charts, layout_), c.expected);
  }
  ZodiacOptions().Relative_Asc = false;
  layout_.Style = 1;
  // With Relative_Asc off the ascendant loses its glyph text and gets the plain form that cusp 2
  // had above.
  EXPECT_EQ(WheelObjectLabel(18, positions_, 1, false, layout_), "15Ar21");
}

TEST_F(CuspLabels, AHouseWithBothCuspsInOneSignIsMarked) {
  ZodiacOptions().Point_Intercepted_House = true;
  layout_.Position_Pointer_Format = 1;
  layout_.Style = 0;
  positions_[20] = 61;  // cusp 3 in Gemini, as cusp 4 (75.3)
  positions_[21] = 75.3;
  positions_[29] = 5;  // cusp 12 in Aries, as cusp 1
  // 61 is exactly 1° into its sign, so the degree begun is 2. The mark goes to the cusp that opens
  // the house; cusp 4 has its next cusp in another sign and stays plain.
  EXPECT_EQ(WheelObjectLabel(20, positions_, 1, false, layout_), "2(H)");
  EXPECT_EQ(WheelObjectLabel(21, positions_, 1, false, layout_), "16");
  // The cusp after slot 29 is slot 18, so the comparison has to wrap from house 12 to house 1.
  EXPECT_EQ(WheelObjectLabel(29, positions_, 1, false, layout_), "6(H)");
  // Not with two charts, not on ring 2, not with the option off.
  EXPECT_EQ(WheelObjectLabel(20, positions_, 1, true, layout_), "2");
  EXPECT_EQ(WheelObjectLabel(20, positions_, 2, false, layout_), "2");
  ZodiacOptions().Point_Intercepted_House = false;
  EXPECT_EQ(WheelObjectLabel(20, positions_, 1, false, layout_), "2");
}

TEST(PositionLabels, RetrogradeMarkOnlyForBodiesMovingBackwards) {
  EXPECT_EQ(RetrogradeMark(4, -0.3), "#");
  // There is no tolerance around standstill: the smallest backward speed is marked, zero is not.
  // Object 14 still gets the mark, 15 does not.
  EXPECT_EQ(RetrogradeMark(14, -1e-9), "#");
  EXPECT_EQ(RetrogradeMark(4, 0), "");
  EXPECT_EQ(RetrogradeMark(4, 0.2), "");
  EXPECT_EQ(RetrogradeMark(15, -0.3), "");
  EXPECT_EQ(RetrogradeMark(4, kMissing), "");
}

// Outside oracle: the Swiss Ephemeris' longitudes of the Sun to Pluto for a
// real moment; each format-6 label is the degrees and rounded minutes of
// that longitude within its sign.
TEST(PositionLabels, FormatSixMatchesSwissEphemerisLongitudes) {
  const char* kAbbreviations[] = {"Ar",  "Ta", "Gem", "Canc", "Leo", "Vir",
                                  "Lib", "Sc", "Sag", "Capr", "Aq",  "Pis"};
  for (double jd : {2451545.0, 2460676.5, 2433282.5}) {
    for (int body = SE_SUN; body <= SE_PLUTO; ++body) {
      double xx[6];
      char error[256];
      // SEFLG_MOSEPH uses the library's built-in formulas, so the test needs no ephemeris files. A
      // negative return means failure, with the reason in the error buffer.
      ASSERT_GE(swe_calc_ut(jd, body, SEFLG_MOSEPH, xx, error), 0) << error;
      const double lon = xx[0];
      const double in_sign = std::fmod(lon, 30);
      int degrees = static_cast<int>(in_sign);
      const double minutes_exact = (in_sign - degrees) * 60;
      int minutes = static_cast<int>(minutes_exact);
      const double seconds = (minutes_exact - minutes) * 60;
      // Seconds of 31 and more round up, but never past 59 minutes.
      if (seconds >= 31 && minutes < 59) ++minutes;
      // Within a hundredth of a second of a threshold, floating-point error may put the two
      // calculations on different sides, so such a position is skipped.
      if (std::fabs(seconds - 31) < 0.01 || std::fabs(seconds - 60) < 0.01) continue;  // too close
      char expected[32];
      // The degree sign is written as its CP1251 byte, so this text needs no conversion by T.
      std::snprintf(expected, sizeof expected, "%02d\xB0%s%02d'", degrees,
                    kAbbreviations[static_cast<int>(lon / 30)], minutes);
      SCOPED_TRACE("JD " + std::to_string(jd) + " body " + std::to_string(body));
      // Ring 2 is used because ring 1 would add its hair, which the expected value does not
      // contain.
      EXPECT_EQ(StandardPositionLabel(6, lon, 2), expected);
    }
  }
}

}  // namespace
}  // namespace pendrel::test
