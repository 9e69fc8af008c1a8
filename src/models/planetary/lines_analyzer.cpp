/*
 * Works out ranges, captions, factors and colours from plain arguments. Only AnalyzerMultiplier
 * depends on more than its arguments, as it reads the program-wide numeral system through
 * NumeralPower. The stored scale items are patterns that ScaleCaption completes for a harmonic.
 */
#include "models/planetary/lines_analyzer.h"

#include <algorithm>

#include "foundation/text/angle_text.h"
#include "models/planetary/line_tables.h"

namespace pendrel {

// Prices 100 to 200 give d = 1 and the range 93 to 212; 5 to 105 would start at -2 and is held at
// 0.
TPriceSpan AnalyzerLinesRange(double low, double high) {
  const double d = (high - low) / 100;
  return TPriceSpan{std::max(low - 7 * d, 0.0), high + 12 * d};
}

TPriceSpan AnalyzerChartRange(double low, double high) {
  const double span = high - low;
  return TPriceSpan{std::max(low - 0.07 * span, 0.0), high + 0.12 * span};
}

std::int32_t AnalyzerBody(std::int32_t object, std::int32_t coordinate) {
  if (object == 1 && (coordinate == kCoordinateHelio || coordinate == kCoordinateHelioLatitude))
    return 2;
  return object;
}

// A harmonic below 1 counts as 1 and a base of 0 or less as 10, so no division meets 0. For n = 3
// and base 12 the angles are 360, 1080 and 90 when dividing, 360, 120 and 10 when multiplying.
std::array<std::string, 3> DensityCaptions(std::int32_t n, bool divide, int base) {
  const double harmonic = std::max(n, 1);
  const double second = divide ? harmonic * 360 : 360 / harmonic;
  const double third = second / (base > 0 ? base : 10);
  return {AngleToStr(1, 360), AngleToStr(1, second), AngleToStr(1, third)};
}

const std::array<std::string, kAnalyzerScaleItems>& StoredScaleItems() {
  static const std::array<std::string, kAnalyzerScaleItems> items = {
      "@1 deg=#0.0001$", "@1 deg=#0.001$", "@1 deg=#0.01$", "@1 deg=#0.1$",  "@1 deg=#1$",
      "@1 deg=#10$",     "@1 deg=#100$",   "@1 deg=#1000$", "@1 deg=#10000$"};
  return items;
}

std::string ScaleCaption(const std::string& stored, std::int32_t n, bool divide) {
  std::string times = n > 1 ? std::to_string(n) + " x " : std::string();
  // Each part is a short text of at most 10 characters.
  if (times.size() > 10) times.resize(10);
  // At most one of the two is filled. For n = 3, "@1 deg=#10$" becomes "3 x 1 deg=10$" in divide
  // mode and "1 deg=3 x 10$" otherwise.
  const std::string prefix = divide ? times : std::string();
  const std::string infix = divide ? std::string() : times;
  std::string out;
  for (char c : stored) {
    if (c == '@')
      out += prefix;
    else if (c == '#')
      out += infix;
    else
      out += c;
  }
  return out;
}

double AnalyzerMultiplier(int k) {
  if (k < 0 || k >= kAnalyzerScaleItems) return 1;
  return NumeralPower(k - 4);
}

platform::TColor AddedLineColor(std::size_t n) {
  static constexpr std::array<platform::TColor, 4> kCycle = {0x0000FF, 0xFF0000, 0x800080,
                                                             0x000000};
  return kCycle[(n == 0 ? 0 : n - 1) % kCycle.size()];
}

}  // namespace pendrel
