#pragma once
// The texts in which windows, reports and exports show angles, zodiac
// positions, geographic co-ordinates, time zones, dates and lengths of time.
// Each takes a value and a small style number and gives a short string
// (1251 bytes: the degree mark is 0xB0). Zodiac texts use the sign glyphs of
// the glyph font or the sign abbreviations.
#include <array>
#include <string>

#include "foundation/chart/chart_record.h"

namespace pendrel {

// The parts of an angle, all truncated: degrees with the sign of x, minutes,
// seconds and hundredths of a second of abs(x).
struct DegreeParts {
  int degrees = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};
DegreeParts SplitDegrees(double x);

// Styles: 0 the running degree (Trunc + 1) "16°"; 1 degrees and minutes
// (rounded up from 31 seconds, never past 59) "15°30'"; 2 with seconds
// "15°30'00\""; 3 with hundredths "15°30'00.00\""; 4 "15deg30m0s"; 10 one of
// 0..3 by magnitude; 200..203 as 0..3. A "-" stands before x <= 0; zero is
// "0°" ("0deg" in style 4).
std::string AngleToStr(int style, double x);
// An angle within a sign: style 0 the running degree Trunc(x) + 1; style 2
// degrees.minutes at width 6 with two decimals, the minutes rounded from
// the seconds (30 and more round up, 60 minutes carry into the degrees),
// " 15.21"; style 4 degrees.minutesseconds at width 8 with four decimals,
// each part truncated. Other styles give "".
std::string DegreeInSignText(int style, double x);
// The same fields at a fixed width, for columns of angles: a "-" before a
// negative angle and a blank before any other, the degrees as three digits
// and every further field of the style written, also when 0 ("-002°30'00\""
// in style 2). Styles 0..3; other styles and a non-finite angle give "".
std::string AngleToStrFixed(int style, double x);
// Unsigned, minutes always written, "N" after x > 0 and "S" otherwise;
// styles 0..4.
std::string AngleToStrNS(int style, double x);
// The same with "E" and "W"; styles 0..3.
std::string AngleToStrEW(int style, double x);

// Sign abbreviations and month names by number 1..12 (entry 0 empty).
const std::array<std::string, 13>& SignAbbreviations();
const std::array<std::string, 13>& DateMonthNames();

// Where a longitude stands as the zodiac texts of `style` show it: nudged by
// 1/360000 degree (a value a hair below a full second shows that second)
// and held to 360, the degree within the sign (0 <= Degrees < 30) and the
// sign 1..12; a style that rounds to minutes (1, 101, 201: a rounded-up
// 59th minute carries) and takes 29°59'31" or more to 30 degrees gives 0
// in the next sign, Pisces carrying into Aries. Sign 0 for a missing or
// unusable longitude.
struct TZodiacPlace {
  double Degrees = 0;
  int Sign = 0;
};
TZodiacPlace ZodiacPlaceForText(int style, double longitude);

// A longitude as position within its sign and the sign's text. Styles 0..3
// AngleToStr of the position + " " + sign glyph; 4 running degree + glyph;
// 5 degrees + glyph + minutes; 6 degrees "°" glyph minutes "'"; 100..103
// and 200..203 with the upper-cased and the plain abbreviation in place of
// the glyph.
std::string ZodiacPosToStr(int style, double longitude);
// The same with the house-cusp glyphs in place of the sign glyphs (100..103
// and 200..203 with the upper-cased and the plain house glyph).
std::string ZodiacPosToHouseGlyphStr(int style, double longitude);
// Styles 0..6 with the sign abbreviations.
std::string ZodiacPosToStrShort(int style, double longitude);

// The chart's packed latitude, longitude and time zone: style 0 the packed
// digits "55.4530 N", 1 "55°45'30\"N", 2 "55.45N"; the zone "GMT", "TZ=3 E"
// or the packed digits.
std::string LatitudeToStr(const TBirthData& block, int style);
std::string LongitudeToStr(const TBirthData& block, int style);
std::string TimeZoneToStr(const TBirthData& block, int style);
// The local date in the program's date order: styles 0 and 10 "d.m.y",
// 1 and 11 "d month y"; 0 and 1 add the packed local time "14:3000".
std::string DateToStr(const TBirthData& block, int style);
// A chart's date, local time and place on one line: "d.m.y.hh:mmss",
// then the place name when there is one, then latitude and longitude
// ("55°45'30\"N 37°37'00\"E").
std::string BirthDataText(const TBirthData& block);

// A length of time given in days, in years, months, days or a clock form;
// style 0 with fewer decimals than style 1.
std::string PeriodToStr(int style, long double days);

}  // namespace pendrel
