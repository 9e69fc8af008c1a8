/*
 * Pins the exact texts that the angle, zodiac, place, date and period routines give for their
 * style numbers. Most tests walk a table of style, value and expected text, with rows chosen where
 * rounding carries, a sign changes or a style has no text and gives an empty one. Tests that use
 * sign glyphs set up the name tables first, and those that change the date order hold a saved
 * program state, which puts it back.
 */
#include "foundation/text/angle_text.h"
#include "foundation/math/missing_value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/chart/glyph_tables.h"
#include "foundation/program/program_flags.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Test texts are written in UTF-8 and compared as the 1251 bytes the
// routines give (the degree sign is byte 0xB0).
std::string T(const char* utf8) {
  // Needed for texts with a degree sign or Cyrillic letters, which take two bytes in UTF-8 but one
  // in the routines' output; plain ASCII is the same in both.
  return platform::Utf8ToCp1251(utf8);
}

struct Case {
  int style;
  double x;
  const char* expected;
};

// Style 0 gives the degree that has begun, so 15.0 and 15.9 both show 16. Style 1 rounds to
// minutes, and exactly 30 seconds stay down. Style 10 gets finer as the angle shrinks: 150.2 shows
// whole degrees, 20.5 minutes, 0.25 seconds and 0.005 hundredths of a second.
TEST(AngleText, AngleToStr) {
  const Case cases[] = {
      {1, 15.5, "15°30'"},
      {1, 15.0, "15°"},
      // A rounded-up 59th minute carries into the degrees.
      {1, 15 + 59.0 / 60 + 31.0 / 3600, "16°"},
      {1, 29.99999, "30°"},
      {1, -29.99999, "-30°"},
      {1, 15 + 59.0 / 60 + 30.0 / 3600, "15°59'"},
      {1, 15 + 10.0 / 60 + 31.0 / 3600, "15°11'"},
      {1, 15 + 10.0 / 60 + 30.0 / 3600, "15°10'"},
      {1, 0, "0°"},
      {1, -0.5, "-00°30'"},
      {1, 123.25, "123°15'"},
      {0, 15.0, "16°"},
      {0, 15.9, "16°"},
      {0, -3.2, "-04°"},
      {2, 1.5 + 2.0 / 3600 + 0.006 / 3600, "01°30'02\""},
      {2, 1.5 + 2.0 / 3600 + 0.6 / 3600, "01°30'03\""},
      {3, 1.5 + 2.25 / 3600, "01°30'02.25\""},
      // 3600 x rounds up to a whole minute while Frac(x) x 60 stays below it.
      {2, 12.7, "12°42'00\""},
      {3, 12.7, "12°42'00.00\""},
      {4, 12.7, "12deg42m0s"},
      {3, 0, "0°"},
      {4, 12.5, "12deg30m0s"},
      {4, 0, "0deg"},
      {10, 150.2, "151°"},
      {10, 20.5, "20°30'"},
      {10, 0.25, "00°15'00\""},
      {10, 0.005, "00°00'18.00\""},
      {201, 15.5, "15°30'"},
      {5, 15.5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " x " << c.x);
    EXPECT_EQ(AngleToStr(c.style, c.x), T(c.expected));
  }
  EXPECT_EQ(AngleToStr(1, std::nan("")), "");
}

TEST(AngleText, DegreeInSign) {
  const Case cases[] = {
      {0, 15 + 20.0 / 60 + 40.0 / 3600, "16"},
      {0, 0.1, "1"},
      {2, 15 + 20.0 / 60 + 40.0 / 3600, " 15.21"},
      {2, 15 + 20.0 / 60 + 29.0 / 3600, " 15.20"},
      {2, 29 + 59.0 / 60 + 40.0 / 3600, " 30.00"},  // 60 minutes carry
      {2, 5.5, "  5.30"},
      {4, 15 + 20.0 / 60 + 40.0 / 3600, " 15.2040"},
      {1, 15.5, ""},
      {3, 15.5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " x " << c.x);
    EXPECT_EQ(DegreeInSignText(c.style, c.x), c.expected);
  }
}

TEST(AngleText, FixedWidthAngles) {
  // Every text of one style has the same width, so a column of them lines up.
  const Case cases[] = {
      {1, 2.5, " 002°30'"},
      {1, -2.5, "-002°30'"},
      {1, 0, " 000°00'"},
      {1, 15 + 59.0 / 60 + 31.0 / 3600, " 016°00'"},
      {1, -29.99999, "-030°00'"},
      {1, 123.25, " 123°15'"},
      {0, 15.0, " 016°"},
      {2, -0.5, "-000°30'00\""},
      {2, 1.5 + 2.0 / 3600 + 0.6 / 3600, " 001°30'03\""},
      {3, 1.5 + 2.25 / 3600, " 001°30'02.25\""},
      {4, 1.0, ""},
  };
  // The first character is a blank or a minus and degrees take three digits. Zero minutes are
  // written out, unlike in AngleToStr, where 0 gives just 0°.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " x " << c.x);
    EXPECT_EQ(AngleToStrFixed(c.style, c.x), T(c.expected));
  }
  EXPECT_EQ(AngleToStrFixed(1, std::nan("")), "");
}

TEST(AngleText, NorthSouthAndEastWest) {
  // The letter replaces the minus sign. Only values above zero give N, so 0 itself shows S.
  const Case ns[] = {
      {1, 0, "00°00'S"},          {1, 55.5, "55°30'N"},
      {1, 29.99999, "30°00'N"},   {0, 5.2, "06°N"},
      {2, -12.25, "12°15'00\"S"}, {3, 1.5, "01°30'00.00\"N"},
      {4, 2.5, "2deg30m0s  N"},   {5, 1, ""},
  };
  for (const Case& c : ns) {
    SCOPED_TRACE(testing::Message() << "NS style " << c.style << " x " << c.x);
    EXPECT_EQ(AngleToStrNS(c.style, c.x), T(c.expected));
  }
  EXPECT_EQ(AngleToStrEW(1, -74.5), T("74°30'W"));
  EXPECT_EQ(AngleToStrEW(1, 0.1), T("00°06'E"));
  // 73.99999 degrees is 73°59'59.96", so the minute rounds up and carries into the degrees.
  EXPECT_EQ(AngleToStrEW(1, -73.99999), T("74°00'W"));
  // Style 4 has a text for north and south but none for east and west.
  EXPECT_EQ(AngleToStrEW(4, 2.5), "");
}

TEST(AngleText, ZodiacPositions) {
  // The expected texts below are joined from table entries, so the tables must be set up before
  // these are read.
  InitNameTables();
  const std::string aries = SignGlyphs()[1];
  // Signs count from 1 in steps of 30 degrees: 135.5 lies 15.5 degrees into the fifth.
  const std::string leo = SignGlyphs()[5];
  const std::string house5 = AltSignGlyphs()[5];
  // Rounds up to 360 degrees, which is shown as the start of the first sign.
  EXPECT_EQ(ZodiacPosToStrShort(1, 359.9999999), T("0° Ar"));
  // A missing position is no position, not 0 degrees Aries.
  EXPECT_EQ(ZodiacPosToStrShort(1, kMissing), "");
  EXPECT_EQ(ZodiacPosToStr(1, kMissing), "");
  EXPECT_EQ(ZodiacPosToStrShort(1, 135.5), T("15°30' Leo"));
  EXPECT_EQ(ZodiacPosToStr(1, 135.5), T("15°30' ") + leo);
  EXPECT_EQ(ZodiacPosToStr(4, 135.5), "16" + leo);
  // Styles 5 and 6 put the sign between degrees and minutes. The extra 31 seconds turn 30 minutes
  // into 31.
  EXPECT_EQ(ZodiacPosToStr(5, 135.5 + 31.0 / 3600), "15" + leo + "31");
  EXPECT_EQ(ZodiacPosToStr(6, 125.25), T("05°") + leo + T("15'"));
  EXPECT_EQ(ZodiacPosToStr(101, 135.5), T("15°30' LEO"));
  EXPECT_EQ(ZodiacPosToStr(201, 135.5), T("15°30' Leo"));
  EXPECT_EQ(ZodiacPosToStr(0, 0), T("01° ") + aries);
  // A value a hair below a full second shows that second.
  EXPECT_EQ(ZodiacPosToStrShort(2, 10 + 20.0 / 3600 - 1e-9), T("10°00'20\" Ar"));
  EXPECT_EQ(ZodiacPosToHouseGlyphStr(1, 135.5), T("15°30' ") + house5);
  EXPECT_EQ(ZodiacPosToHouseGlyphStr(201, 135.5), T("15°30' ") + house5);
  EXPECT_EQ(ZodiacPosToStrShort(6, 135.5 + 31.0 / 3600), T("15°Leo31'"));
  EXPECT_EQ(ZodiacPosToStrShort(101, 10), "");
  EXPECT_EQ(ZodiacPosToStr(7, 10), "");
}

// A minutes' rounding that reaches 30 degrees within a sign is the next
// sign's beginning; the seconds' rounding never carries, so the seconds
// styles keep the sign.
TEST(AngleText, ZodiacRoundingCarriesIntoTheNextSign) {
  InitNameTables();
  const auto glyph = [](int sign) { return SignGlyphs()[static_cast<std::size_t>(sign)]; };
  // The eighth sign starts at 210 and the twelfth at 330. Both values stand at 29°59'59.5", half a
  // second short of the next sign.
  const double late_scorpio = 210 + 29 + 59.0 / 60 + 59.5 / 3600;
  const double late_pisces = 330 + 29 + 59.0 / 60 + 59.5 / 3600;
  EXPECT_EQ(ZodiacPosToStr(1, late_scorpio), T("0° ") + glyph(9));
  EXPECT_EQ(ZodiacPosToStr(101, late_scorpio), T("0° SAG"));
  EXPECT_EQ(ZodiacPosToStrShort(1, late_pisces), T("0° Ar"));
  EXPECT_EQ(ZodiacPosToStr(1, late_pisces), T("0° ") + glyph(1));
  // Seconds are cut, not rounded: 59.5 shows as 59, so nothing carries.
  EXPECT_EQ(ZodiacPosToStr(2, late_scorpio), T("29°59'59\" ") + glyph(8));
  // 30 seconds do not round up.
  EXPECT_EQ(ZodiacPosToStr(1, 239 + 59.0 / 60 + 30.0 / 3600), T("29°59' ") + glyph(8));
  // The sign depends on the style, since it must agree with the rounded text: minutes carry from
  // sign 12 round to 1, seconds do not. A missing position gives sign 0.
  EXPECT_EQ(ZodiacPlaceForText(1, late_pisces).Sign, 1);
  EXPECT_EQ(ZodiacPlaceForText(2, late_pisces).Sign, 12);
  EXPECT_EQ(ZodiacPlaceForText(1, kMissing).Sign, 0);
}

TEST(AngleText, PlaceAndTimeZone) {
  TBirthData b;
  // Coordinates are packed as degrees, then two digits each of minutes and seconds: 55.4530 means
  // 55°45'30", not 55.453 degrees.
  b.Latitude = 55.4530;
  b.Longitude = -37.3700;
  EXPECT_EQ(LatitudeToStr(b, 0), " 55.4530 N");
  EXPECT_EQ(LatitudeToStr(b, 1), T("55°45'30\"N"));
  EXPECT_EQ(LatitudeToStr(b, 2), " 55.45N");
  EXPECT_EQ(LongitudeToStr(b, 1), T("37°37'00\"W"));
  EXPECT_EQ(LongitudeToStr(b, 3), "");
  b.Latitude = 0;
  EXPECT_EQ(LatitudeToStr(b, 2), "  0.00S");
  // Style 0 writes GMT for zero and a bare number for whole hours, and falls back to four decimals
  // for 5.3. Style 1 uses four decimals for whole hours as well, and counts zero as west.
  const struct {
    double zone;
    int style;
    const char* expected;
  } zones[] = {
      {0, 0, "GMT"},         {-5, 0, "TZ=5 W"},    {3, 0, "TZ=3 E"}, {5.3, 0, "TZ=  5.3000 E"},
      {-5, 1, "  5.0000 W"}, {0, 1, "  0.0000 W"},
  };
  for (const auto& z : zones) {
    SCOPED_TRACE(z.zone);
    b.TimeZone = z.zone;
    EXPECT_EQ(TimeZoneToStr(b, z.style), z.expected);
  }
}

TEST(AngleText, DateInBothOrders) {
  TBirthData b;
  b.Year = 2001;
  b.Month = 3;
  b.Day = 7;
  // Local time is packed like the coordinates: 14.3 is 14 hours 30 minutes 00 seconds, printed as
  // 14:3000.
  b.LocalTime = 14.3;
  const test::SavedProgramState saved;
  Program().DateOrder = 0;
  EXPECT_EQ(DateToStr(b, 0), "7.3.2001.14:3000");
  // Adding 10 to a style leaves out the time.
  EXPECT_EQ(DateToStr(b, 10), "7.3.2001");
  EXPECT_EQ(DateToStr(b, 1), T("7 Март 2001 14:3000"));
  EXPECT_EQ(DateToStr(b, 11), T("7 Март 2001"));
  EXPECT_EQ(DateToStr(b, 2), "");
  Program().DateOrder = 1;
  EXPECT_EQ(DateToStr(b, 0), "3.7.2001.14:3000");
  EXPECT_EQ(DateToStr(b, 11), T("Март 7 2001"));
  // The hour gets no leading zero, but the minutes keep theirs.
  b.LocalTime = 9.05;
  EXPECT_EQ(DateToStr(b, 0), "3.7.2001.9:0500");
}

TEST(AngleText, BirthDataOnOneLine) {
  TBirthData b;
  b.Year = 2008;
  b.Month = 10;
  b.Day = 6;
  b.LocalTime = 12.0;
  b.Latitude = 40.4251;
  b.Longitude = -74.0023;
  const test::SavedProgramState saved;
  Program().DateOrder = 0;
  // With no place text its separator is dropped too, so the date and the coordinates stand two
  // blanks apart.
  EXPECT_EQ(BirthDataText(b), T("6.10.2008.12:0000  40°42'51\"N 74°00'23\"W"));
  b.Text = "New York";
  EXPECT_EQ(BirthDataText(b), T("6.10.2008.12:0000  New York  40°42'51\"N 74°00'23\"W"));
}

TEST(AngleText, PeriodToStr) {
  // The unit follows the length: 0.001 day is 86.4 s, 0.0125 day is 1080 s or 18 m, 1.25 days is
  // still 30 hours, and longer periods go to days, months and years. The minus sign is dropped.
  // Seconds are cut, so 18 m 59.5 s shows 59. Style 1 adds decimals to the longer units; style 2
  // has text for half a day but none for 2.5 days.
  const struct {
    int style;
    long double days;
    const char* expected;
  } cases[] = {
      {0, 2.0L, "2 d"},
      {0, 0.5L, "12h0m:0s"},
      {0, 0.0125L, "18 m: 0 s"},
      {0, -0.5L, "12h0m:0s"},
      {0, 0.001L, "86.4 s"},
      {0, 1.25L, "30h0m:0s"},
      // Whole minutes that arrive as doubles a hair short of the minute.
      {0, 10.0 / 1440, "10 m: 0 s"},
      {0, 1.0 / 24, "60 m: 0 s"},
      {0, 0.7, "16h48m:0s"},
      {0, 0.0125L + 59.5L / 86400, "18 m: 59 s"},
      {0, 2.5L, "2.5000 d"},
      {0, 10.25L, "10.25 d"},
      {1, 10.25L, "10.25000 d"},
      {0, 4 * 365.24219879L, "48.00 m (1460.97 d)"},
      {1, 4 * 365.24219879L, "48.00000 m (1460.969 d)"},
      {0, 10 * 365.24219879L, "10.00 y"},
      {1, 10 * 365.24219879L, "10.00000 y"},
      {2, 10 * 365.24219879L, ""},
      {2, 2.5L, ""},
      {2, 0.5L, "12h0m:0s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " days " << double(c.days));
    EXPECT_EQ(PeriodToStr(c.style, c.days), c.expected);
  }
}

}  // namespace
}  // namespace pendrel
