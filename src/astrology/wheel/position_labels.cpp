/*
 * Turns a longitude and an object number into the short text beside a wheel glyph.
 * WheelObjectLabel starts from StandardPositionLabel and, for house cusps, may swap that text for
 * one from CuspPosToGlyphStr or ZodiacPosToStrShort and add the intercepted mark. The style, ring
 * and number of charts choose the branch, and the zodiac options are read at each call, so a
 * changed option shows in the next label.
 */
#include "astrology/wheel/position_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astrology/settings/astro_options.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/packed_dms.h"

namespace pendrel {
namespace {

// A hair added before splitting a position, so that a value just below a
// whole degree or minute reads as that degree or minute.
constexpr double kPositionHair = 1.0 / 360000;

double InSign(double v) {
  return FloatMod(30, v);
}

// A result of 360 is folded to 0, so SignNumber gets a value below 360 and a position of 360
// counts as the start of the first sign.
double Reduced(double v) {
  const double a = FloatMod(360, v);
  return a >= 360 ? a - 360 : a;
}

std::string Cut(std::string text) {
  if (text.size() > kMaxLabelLength) text.resize(kMaxLabelLength);
  return text;
}

std::string TwoDigits(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

bool IsCusp(int object) {
  return object >= 18 && object <= 29;
}

// The cusp's sign is the next cusp's (the next of cusp 12 is cusp 1).
bool Intercepted(int object, std::span<const double, kChartObjectCount> positions) {
  const double cusp = positions[static_cast<std::size_t>(object)];
  // With cusps at 61 and 89 degrees both lie in 60..90, sign 3, so the first of them is marked. A
  // missing value on either side gives no mark.
  const double next = positions[static_cast<std::size_t>(object == 29 ? 18 : object + 1)];
  if (IsMissing(cusp) || IsMissing(next)) return false;
  return SignNumber(Reduced(cusp)) == SignNumber(Reduced(next));
}

std::string WithInterceptedMark(std::string label, int object,
                                std::span<const double, kChartObjectCount> positions) {
  if (ZodiacOptions().Point_Intercepted_House && Intercepted(object, positions)) label += "(H)";
  return label;
}

}  // namespace

std::string StandardPositionLabel(int format, double longitude, int ring) {
  const double v = ring == 1 ? longitude + kPositionHair : longitude;
  switch (format) {
    case 1:
      return Cut(RemoveSpaces(DegreeInSignText(0, InSign(v))));
    case 2:
      return Cut(RemoveSpaces(DegreeInSignText(0, InSign(v)) + kDegreeSign));
    case 3: {
      std::string text = RemoveSpaces(DegreeInSignText(2, InSign(v)) + "'");
      // The first point becomes the degree sign, so 15.21' ends as 15°21'; a text without a point
      // stays as it is.
      const std::size_t dot = text.find('.');
      if (dot != std::string::npos) text.replace(dot, 1, kDegreeSign);
      return Cut(text);
    }
    case 4:
    case 5:
    case 6:
      // These formats get the longitude, not the angle within the sign. Ring 1 is reduced because
      // the added hair can carry 359.999999 past 360.
      return Cut(ZodiacPosToStrShort(format, ring == 1 ? Reduced(v) : longitude));
    default:
      return "";
  }
}

std::string WheelObjectLabel(int object, std::span<const double, kChartObjectCount> positions,
                             int ring, bool two_charts, const TWheelLayout& layout) {
  const double p = positions[static_cast<std::size_t>(object)];
  std::string label = StandardPositionLabel(layout.Position_Pointer_Format, p, ring);
  if (!IsCusp(object)) return label;
  // Objects 18 and 24 are cusps 1 and 7. With the option on, ring 1 of style 1 writes them on two
  // lines, with the degree sign and minute mark when one chart is shown and without them when two
  // are.
  const bool angle = (object == 18 || object == 24) && ZodiacOptions().Relative_Asc;
  if (ring == 1 && layout.Style == 0) {
    if (!two_charts) label = WithInterceptedMark(label, object, positions);
  } else if (ring == 1 && layout.Style == 1) {
    if (!two_charts) {
      label = angle ? CuspPosToGlyphStr(6, p) : ZodiacPosToStrShort(5, p);
      label = WithInterceptedMark(label, object, positions);
    } else {
      label = angle ? CuspPosToGlyphStr(5, p) : ZodiacPosToStrShort(5, p);
    }
  } else if (ring == 2 && layout.Style == 1) {
    label = ZodiacPosToStrShort(4, p);
  }
  return Cut(label);
}

std::string RetrogradeMark(int object, double speed) {
  return object >= 0 && object <= 14 && !IsMissing(speed) && speed < 0 ? "#" : "";
}

std::string CuspPosToGlyphStr(int style, double position) {
  if (!std::isfinite(position)) return "";
  // The cap keeps the hair from pushing a position at the end of the circle beyond 360. Larger
  // input is held at 360 too, not wrapped.
  const double v = std::min(position + kPositionHair, 360.0);
  const double in_sign = InSign(v);
  const DegreeParts parts = SplitDegrees(in_sign);
  // Rounding stops at 59 so that it never has to carry into the degrees: 15°21'40" gives 22
  // minutes, while 15°59'40" stays at 59.
  const int minutes = parts.seconds > 30 && parts.minutes < 59 ? parts.minutes + 1 : parts.minutes;
  const int sign = SignNumber(Reduced(v));
  const std::string& glyph = SignGlyphs()[static_cast<std::size_t>(std::clamp(sign, 1, 12))];
  const std::string degrees = std::to_string(parts.degrees);
  switch (style) {
    case 0:
    case 1:
    case 2:
    case 3:
      return AngleToStr(style, in_sign) + " " + glyph;
    case 4:
      // The running degree counts from 1, so 15°21' is written as 16.
      return std::to_string(parts.degrees + 1) + glyph;
    case 5:
      return degrees + glyph + kLabelLineBreak + TwoDigits(minutes);
    case 6:
      return degrees + kDegreeSign + glyph + kLabelLineBreak + TwoDigits(minutes) + "'";
    default:
      return "";
  }
}

std::string RemoveSpaces(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  if (out.size() > 20) out.resize(20);
  return out;
}

}  // namespace pendrel
