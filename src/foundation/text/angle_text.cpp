/*
 * Writes angles, zodiac longitudes, places, time zones, dates and lengths of time as text, with a
 * style number choosing the layout. Angles are first cut into truncated parts by SplitDegrees, and
 * the chosen layout then decides whether minutes or seconds are rounded. Zodiac texts take their
 * sign and degrees from ZodiacPlaceForText, because rounding the minutes can move a position into
 * the next sign. Birth-data texts work on packed values, where the digits after the point are
 * minutes and seconds, and dates take the order of day and month from Program() at each call.
 */
#include "foundation/text/angle_text.h"

#include <cmath>

#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "platform/text_codec.h"

namespace pendrel {
namespace {

constexpr char kMinuteMark = '\'';
constexpr char kSecondMark = '"';

std::string Two(int n) {
  return PadLeft(std::to_string(n), '0', 2);
}

// Minutes rounded up from 31 seconds on; 59 minutes never carry. A zodiac
// position keeps to its sign this way.
void RoundMinutes(DegreeParts& p) {
  if (p.seconds > 30 && p.minutes != 59) ++p.minutes;
}
// The same rounding for a plain angle, where a 59th minute rounded up
// carries into the degrees (29 degrees 59' 59" reads 30 degrees).
void RoundMinutesCarrying(DegreeParts& p) {
  if (p.seconds <= 30) return;
  if (p.minutes == 59) {
    p.minutes = 0;
    ++p.degrees;
  } else {
    ++p.minutes;
  }
}
// Seconds rounded up from 51 hundredths on; 59 seconds never carry.
void RoundSeconds(DegreeParts& p) {
  if (p.hundredths > 50 && p.seconds != 59) ++p.seconds;
}

// Degrees of abs(x): the parts of the angle without its sign.
DegreeParts UnsignedParts(double x) {
  return SplitDegrees(std::fabs(x));
}

// The unsigned angle text of the NS and EW forms; empty for other styles.
std::string UnsignedAngle(int style, double x, char letter, bool allow_style4) {
  DegreeParts p = UnsignedParts(x);
  switch (style) {
    case 0:
      // Style 0 names the degree being passed through, counted from 1: 0.5 degrees reads as degree
      // 01.
      return Two(p.degrees + 1) + kDegreeSign + letter;
    case 1:
      RoundMinutesCarrying(p);
      return Two(p.degrees) + kDegreeSign + Two(p.minutes) + kMinuteMark + letter;
    case 2:
      RoundSeconds(p);
      return Two(p.degrees) + kDegreeSign + Two(p.minutes) + kMinuteMark + Two(p.seconds) +
             kSecondMark + letter;
    case 3:
      return Two(p.degrees) + kDegreeSign + Two(p.minutes) + kMinuteMark + Two(p.seconds) + "." +
             Two(p.hundredths) + kSecondMark + letter;
    case 4:
      // Style 4 exists only for the NS form. Its parts are truncated, not rounded, and two blanks
      // precede the letter.
      if (!allow_style4) return "";
      return std::to_string(p.degrees) + "deg" + std::to_string(p.minutes) + "m" +
             std::to_string(p.seconds) + "s  " + letter;
    default:
      return "";
  }
}

// Selects the table the sign's text comes from. With kAbbreviation the styles 100..103 and
// 200..203 give no text.
enum class SignText { kGlyph, kHouseGlyph, kAbbreviation };

std::string ZodiacText(int style, double longitude, SignText kind) {
  const TZodiacPlace place = ZodiacPlaceForText(style, longitude);
  // This check also guards the table lookups below, which use the sign as index; entry 0 is not a
  // sign.
  if (place.Sign < 1 || place.Sign > 12) return "";
  const double p = place.Degrees;
  const std::size_t sign = static_cast<std::size_t>(place.Sign);
  std::string g;
  switch (kind) {
    case SignText::kGlyph:
      g = SignGlyphs()[sign];
      break;
    case SignText::kHouseGlyph:
      g = AltSignGlyphs()[sign];
      break;
    case SignText::kAbbreviation:
      g = SignAbbreviations()[sign];
      break;
  }
  // The text for styles from 100 on: the other glyph set for house glyphs, the abbreviation for
  // plain glyphs. Styles 100..103 put it in capitals, 200..203 leave it as it is, so sign 1 reads
  // "AR" or "Ar".
  const std::string alternative =
      kind == SignText::kHouseGlyph ? AltSignGlyphs()[sign] : SignAbbreviations()[sign];
  DegreeParts parts = SplitDegrees(p);
  std::string text;
  if (style >= 0 && style <= 3) {
    text = AngleToStr(style, p) + " " + g;
  } else if (style == 4) {
    // 15.5 degrees in sign 2 reads "16Ta" in style 4 with abbreviations, and "15Ta30" in style 5.
    text = std::to_string(parts.degrees + 1) + g;
  } else if (style == 5) {
    // The rounding without carry is needed here: ZodiacPlaceForText moves a position to the next
    // sign only for styles 1, 101 and 201. In styles 5 and 6, 29 degrees 59' 45" therefore stays
    // at 29 and 59.
    RoundMinutes(parts);
    text = std::to_string(parts.degrees) + g + Two(parts.minutes);
  } else if (style == 6) {
    RoundMinutes(parts);
    text = Two(parts.degrees) + kDegreeSign + g + Two(parts.minutes) + kMinuteMark;
  } else if (kind != SignText::kAbbreviation && style >= 100 && style <= 103) {
    text = AngleToStr(style - 100, p) + " " + UpperAscii(alternative);
  } else if (kind != SignText::kAbbreviation && style >= 200 && style <= 203) {
    text = AngleToStr(style - 200, p) + " " + alternative;
  }
  return CutToShort(text);
}

std::string PackedPlace(double value, int style, char positive, char negative) {
  // Zero takes the negative letter, so the equator reads S and the zero meridian W.
  const char letter = value > 0 ? positive : negative;
  const double a = std::fabs(value);
  switch (style) {
    case 0:
      return FloatToFixed(8, 4, a) + " " + letter;
    case 1: {
      int d = 0, m = 0, s = 0;
      // The value is packed D.MMSS, not decimal degrees: 55.45 means 55 degrees 45 minutes 00
      // seconds.
      SplitPackedDMS(a, d, m, s);
      return Two(d) + kDegreeSign + Two(m) + kMinuteMark + Two(s) + kSecondMark + letter;
    }
    case 2:
      return FloatToFixed(6, 2, a) + letter;
    default:
      return "";
  }
}

}  // namespace

// Finds the sign and the degrees within it as the given style will show them; the style matters
// only for the carry at the end. A Sign outside 1..12 tells ZodiacText to write nothing.
TZodiacPlace ZodiacPlaceForText(int style, double longitude) {
  TZodiacPlace place;
  // A missing position shows nothing rather than pass for 0 degrees Aries.
  if (IsMissing(longitude) || std::isnan(longitude)) return place;
  // A hair more, so that a value just below a full second shows that second.
  longitude += 1.0 / 360000;
  // The added 1/360000 degree (a hundredth of a second) can push a value past 360; it is held
  // there, not wrapped.
  if (longitude > 360) longitude = 360;
  place.Degrees = FloatMod(30, longitude);
  place.Sign = SignNumber(longitude);
  if (place.Sign < 1 || place.Sign > 12) return TZodiacPlace{};
  // The minutes' rounding would write 30 degrees, which is no place in a
  // sign: it is the next sign's beginning.
  if (style == 1 || style == 101 || style == 201) {
    // At 29 degrees 59' 45" the rounding reaches 30 degrees, so the place becomes 0 degrees of the
    // next sign, and after sign 12 comes 12 % 12 + 1 = 1. The seconds style needs no such step,
    // since RoundSeconds never carries.
    DegreeParts parts = SplitDegrees(place.Degrees);
    RoundMinutesCarrying(parts);
    if (parts.degrees >= 30) {
      place.Degrees = 0;
      place.Sign = place.Sign % 12 + 1;
    }
  }
  return place;
}

// Splits an angle into truncated parts. The sign sits on the degrees alone, so -0.5 gives 0
// degrees and 30 minutes with no trace of it; callers that need the sign must test x itself.
DegreeParts SplitDegrees(double x) {
  const double a = std::fabs(x);
  const double whole = std::trunc(a);
  DegreeParts p;
  // The whole degrees must fit an int. The angle text functions turn away anything beyond 2e9
  // before they come here.
  int degrees = static_cast<int>(whole);
  p.minutes = static_cast<int>(std::trunc((a - whole) * 60));
  const double rest = 3600 * a - 3600 * whole - 60 * p.minutes;
  p.seconds = static_cast<int>(std::trunc(rest));
  p.hundredths = static_cast<int>(std::trunc((rest - p.seconds) * 100));
  // The products round on their own: 3600 x of 12.7 comes out as a whole
  // number of minutes while Frac(x) x 60 stays below 42, which would read
  // 41 minutes and 60 seconds. A full unit is carried to the next part.
  if (p.hundredths >= 100) {
    p.hundredths -= 100;
    ++p.seconds;
  }
  // Carrying runs from the smallest part up, since a carried hundredth can itself fill the
  // seconds. For 12.7: 45720 - 43200 - 60 * 41 leaves 60 seconds, which turn the 41 minutes into
  // 42.
  if (p.seconds >= 60) {
    p.seconds -= 60;
    ++p.minutes;
  }
  if (p.minutes >= 60) {
    p.minutes -= 60;
    ++degrees;
  }
  p.degrees = x < 0 ? -degrees : degrees;
  return p;
}

// Gives the degrees as a number: style 0 the degree counted from 1 (12.4 gives 13), style 2 packed
// D.MM, style 4 packed D.MMSS. Other styles give an empty text.
std::string DegreeInSignText(int style, double x) {
  if (!std::isfinite(x) || std::fabs(x) > 2e9) return "";
  const DegreeParts p = SplitDegrees(x);
  switch (style) {
    case 0:
      return std::to_string(static_cast<long long>(std::trunc(x)) + 1);
    case 2: {
      // Minutes round up from 30 seconds on here, one second earlier than in RoundMinutes. 12
      // degrees 59' 40" reaches 60 minutes and becomes 13.00.
      int degrees = p.degrees, minutes = p.minutes + (p.seconds >= 30 ? 1 : 0);
      if (minutes >= 60) minutes -= 60, degrees += x < 0 ? -1 : 1;
      // The sign is put on the minutes separately because the degrees may be 0: -0.5 gives 0 -
      // 0.30.
      return FloatToFixed(6, 2, degrees + (x < 0 ? -minutes : minutes) / 100.0);
    }
    case 4:
      return FloatToFixed(8, 4,
                          p.degrees + (x < 0 ? -1 : 1) * (p.minutes / 100.0 + p.seconds / 10000.0));
    default:
      return "";
  }
}

std::string AngleToStr(int style, double x) {
  if (!std::isfinite(x) || std::fabs(x) > 2e9) return "";
  if (style == 10) {
    const double a = std::fabs(x);
    // Style 10 picks the precision by size: whole degrees above 100, minutes above half a degree,
    // seconds above 30 seconds of arc (1/120 degree), hundredths below that. 0.25 degrees is thus
    // written in style 2, as 00 degrees 15' 00".
    style = a > 100 ? 0 : a > 0.5 ? 1 : a > 1.0 / 120 ? 2 : 3;
  } else if (style >= 200 && style <= 203) {
    style -= 200;
  }
  // Zero gets a minus here too, but the zero text at the end replaces the whole string.
  const std::string sign = x <= 0 ? "-" : "";
  DegreeParts p = UnsignedParts(x);
  // Tested before any rounding, on the truncated parts: angles under a hundredth of a second count
  // as zero, while 20 seconds in style 1 do not and read "00" degrees.
  const bool zero = p.degrees == 0 && p.minutes == 0 && p.seconds == 0 && p.hundredths == 0;
  std::string text;
  switch (style) {
    case 0:
      text = sign + Two(p.degrees + 1) + kDegreeSign;
      break;
    case 1:
      RoundMinutesCarrying(p);
      text = sign + Two(p.degrees) + kDegreeSign;
      // Minutes are left out when they are 0 after rounding, so 29 degrees 59' 59" reads just 30
      // degrees.
      if (p.minutes != 0) text += Two(p.minutes) + kMinuteMark;
      break;
    case 2:
      RoundSeconds(p);
      text = sign + Two(p.degrees) + kDegreeSign + Two(p.minutes) + kMinuteMark + Two(p.seconds) +
             kSecondMark;
      break;
    case 3:
      text = sign + Two(p.degrees) + kDegreeSign + Two(p.minutes) + kMinuteMark + Two(p.seconds) +
             "." + Two(p.hundredths) + kSecondMark;
      break;
    case 4:
      text = sign + std::to_string(p.degrees) + "deg" + std::to_string(p.minutes) + "m" +
             std::to_string(p.seconds) + "s";
      break;
    default:
      return "";
  }
  if (zero) return style == 4 ? "0deg" : std::string("0") + kDegreeSign;
  return text;
}

// Meant for columns: the sign always takes one place and the degrees at least three, so texts of
// one style line up while the degrees stay below 1000. 5.5 in style 1 gives a blank, 005 degrees
// and 30'. Zero is written out in full with a blank sign, unlike in AngleToStr.
std::string AngleToStrFixed(int style, double x) {
  if (!std::isfinite(x) || std::fabs(x) > 2e9) return "";
  const std::string sign = x < 0 ? "-" : " ";
  DegreeParts p = UnsignedParts(x);
  const auto three = [](int n) { return PadLeft(std::to_string(n), '0', 3); };
  switch (style) {
    case 0:
      return sign + three(p.degrees + 1) + kDegreeSign;
    case 1:
      RoundMinutesCarrying(p);
      return sign + three(p.degrees) + kDegreeSign + Two(p.minutes) + kMinuteMark;
    case 2:
      RoundSeconds(p);
      return sign + three(p.degrees) + kDegreeSign + Two(p.minutes) + kMinuteMark + Two(p.seconds) +
             kSecondMark;
    case 3:
      return sign + three(p.degrees) + kDegreeSign + Two(p.minutes) + kMinuteMark + Two(p.seconds) +
             "." + Two(p.hundredths) + kSecondMark;
    default:
      return "";
  }
}

std::string AngleToStrNS(int style, double x) {
  if (!std::isfinite(x) || std::fabs(x) > 2e9) return "";
  // Zero counts as south, and in the EW form as west, since only values above 0 take the other
  // letter.
  return UnsignedAngle(style, x, x > 0 ? 'N' : 'S', true);
}

std::string AngleToStrEW(int style, double x) {
  if (!std::isfinite(x) || std::fabs(x) > 2e9) return "";
  return UnsignedAngle(style, x, x > 0 ? 'E' : 'W', false);
}

// Entry 0 is empty so that the sign numbers 1..12 serve as indexes directly; the month names below
// are laid out the same way.
const std::array<std::string, 13>& SignAbbreviations() {
  static const std::array<std::string, 13> names = {
      "", "Ar", "Ta", "Gem", "Canc", "Leo", "Vir", "Lib", "Sc", "Sag", "Capr", "Aq", "Pis"};
  return names;
}

const std::array<std::string, 13>& DateMonthNames() {
  using platform::Cp1251;
  // Converted to 1251 bytes once, at the first call, and shared by later ones.
  static const std::array<std::string, 13> names = {"",
                                                    Cp1251(u8"Янв"),
                                                    Cp1251(u8"Фев"),
                                                    Cp1251(u8"Март"),
                                                    Cp1251(u8"Апр"),
                                                    Cp1251(u8"Май"),
                                                    Cp1251(u8"Июнь"),
                                                    Cp1251(u8"Июль"),
                                                    Cp1251(u8"Авг"),
                                                    Cp1251(u8"Сент"),
                                                    Cp1251(u8"Окт"),
                                                    Cp1251(u8"Нояб"),
                                                    Cp1251(u8"Дек")};
  return names;
}

std::string ZodiacPosToStr(int style, double longitude) {
  return ZodiacText(style, longitude, SignText::kGlyph);
}

std::string ZodiacPosToHouseGlyphStr(int style, double longitude) {
  return ZodiacText(style, longitude, SignText::kHouseGlyph);
}

std::string ZodiacPosToStrShort(int style, double longitude) {
  if (style < 0 || style > 6) return "";
  return ZodiacText(style, longitude, SignText::kAbbreviation);
}

std::string LatitudeToStr(const TBirthData& block, int style) {
  return PackedPlace(block.Latitude, style, 'N', 'S');
}

std::string LongitudeToStr(const TBirthData& block, int style) {
  return PackedPlace(block.Longitude, style, 'E', 'W');
}

std::string TimeZoneToStr(const TBirthData& block, int style) {
  const double zone = block.TimeZone;
  const std::string letter = zone > 0 ? "E" : "W";
  const double a = std::fabs(zone);
  if (style == 0) {
    if (zone == 0) return "GMT";
    // Whole hours are written without decimals: -5 gives "TZ=5 W". The bound keeps the value
    // within range of the integer cast. Zero reads "GMT" in this style only.
    if (a == std::trunc(a) && a < 1e9)
      return "TZ=" + std::to_string(static_cast<long long>(a)) + " " + letter;
    return "TZ=" + FloatToFixed(8, 4, a) + " " + letter;
  }
  return FloatToFixed(8, 4, a) + " " + letter;
}

// Styles 0 and 10 write the month as a number, 1 and 11 by name; only 0 and 1 add the local time.
// Any other style gives an empty text.
std::string DateToStr(const TBirthData& block, int style) {
  const bool month_first = Program().DateOrder == 1;
  const std::string day = std::to_string(block.Day);
  const std::string year = std::to_string(block.Year);
  std::string text;
  if (style == 0 || style == 10) {
    const std::string month = std::to_string(block.Month);
    text = month_first ? month + "." + day + "." + year : day + "." + month + "." + year;
  } else if (style == 1 || style == 11) {
    // A month outside 1..12 leaves the name empty instead of reading past the table.
    const std::string month = block.Month >= 1 && block.Month <= 12
                                  ? DateMonthNames()[static_cast<std::size_t>(block.Month)]
                                  : std::string();
    text = month_first ? month + " " + day + " " + year : day + " " + month + " " + year;
  } else {
    return "";
  }
  if (style == 0 || style == 1) {
    std::string time = FloatToFixed(6, 4, block.LocalTime);
    // The time is packed hours, so only its point changes: 14.3 becomes "14:3000", half past two.
    // With the day first, 5 March 2001 at that time reads "5.3.2001.14:3000" in style 0.
    if (const auto dot = time.find('.'); dot != std::string::npos) time[dot] = ':';
    text += (style == 0 ? "." : " ") + time;
  }
  return text.substr(0, 90);
}

std::string BirthDataText(const TBirthData& block) {
  std::string text = DateToStr(block, 0);
  if (!block.Text.empty()) text += "  " + block.Text;
  // The 90-character cut in DateToStr covers only the date; the place's name and the coordinates
  // are added at full length.
  return text + "  " + LatitudeToStr(block, 1) + " " + LongitudeToStr(block, 1);
}

// Chooses the unit by length: years above 5 years, months with the days in brackets above 3 years,
// days from 1.5 days on, and below that hours, minutes and seconds. The sign of the length is
// dropped. Styles 0 and 1 differ in decimals only; below 1.5 days the style is not looked at.
std::string PeriodToStr(int style, long double days) {
  constexpr long double kYear = 365.24219879L;
  constexpr long double kMonth = 30.436849899L;
  const long double d = std::fabs(days);
  if (!std::isfinite(static_cast<double>(d))) return "";
  const double dd = static_cast<double>(d);
  std::string text;
  if (d / kYear > 5) {
    if (style == 0) text = StrFormat("%8.2f y", static_cast<double>(d / kYear));
    if (style == 1) text = StrFormat("%9.5f y", static_cast<double>(d / kYear));
  } else if (d / kYear > 3) {
    // 1461 days are just over 4 years and read "48.00 m (1461.00 d)" in style 0.
    const double months = static_cast<double>(d / kMonth);
    if (style == 0)
      text = StrFormat("%8.2f m", months) + " (" + TrimShort(StrFormat("%8.2f d", dd)) + ")";
    if (style == 1)
      text = StrFormat("%9.5f m", months) + " (" + TrimShort(StrFormat("%8.3f d", dd)) + ")";
  } else if (d < 1.5) {
    // The bound is about 5 minutes; shorter lengths show seconds with one decimal.
    if (d < 0.0034722L) {
      text = StrFormat("%7.1f s", static_cast<double>(d * 86400));
    } else {
      // Whole seconds, truncated; a microsecond of slack keeps a length that
      // is a whole minute but arrives a hair short of it (10 minutes as a
      // double is 599.99999999 s) from reading one second less.
      const long long total = static_cast<long long>(std::trunc(d * 86400 + 1e-6L));
      // The bound is about 66 minutes. A length of 0.0625 days is 5400 seconds and lies above it,
      // so it reads "1h30m:0s".
      if (d < 0.0458333L)
        text = StrFormat("%lld m: %lld s", total / 60, total % 60);
      else
        text = StrFormat("%lldh%lldm:%llds", total / 3600, total % 3600 / 60, total % 60);
    }
  } else if (style == 0 || style == 1) {
    // A fraction under a thousandth of a day is dropped, so 365 days read "365 d". Below 5 days
    // both styles show four decimals: 2.5 gives "2.5000 d".
    if (d - std::trunc(d) < 0.001L)
      text = StrFormat("%lld d", static_cast<long long>(std::nearbyint(dd)));
    else if (d < 5)
      text = StrFormat("%7.4f d", dd);
    else
      text = StrFormat(style == 0 ? "%8.2f d" : "%9.5f d", dd);
  }
  // The fixed field widths above leave leading blanks, which are taken off here.
  return TrimLeftShort(text);
}

}  // namespace pendrel
