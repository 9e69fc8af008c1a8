#pragma once
// What the "Planetary Lines Analyzer" window works out without its
// controls: the price range its lines are laid over, the chart's widened
// price scale, the body a heliocentric Moon stands for, the texts of its
// density and scale lists, the price units per degree of a scale item and
// the colours of the lines it adds.
#include <array>
#include <cstdint>
#include <string>

#include "platform/canvas.h"

namespace pendrel {

struct TPriceSpan {
  double Low = 0;
  double High = 0;
};

// The lines' range from the history's lowest and highest price: a
// hundredth d of the span, 12 d above the high and 7 d below the low, the
// low not below 0.
TPriceSpan AnalyzerLinesRange(double low, double high);
// The chart's price scale: 12 % of the span added above and 7 % below,
// the low not below 0.
TPriceSpan AnalyzerChartRange(double low, double high);

// The Moon has no heliocentric position: with "Helio" or "Helio Lat." it
// stands for object 2. Other objects and coordinates stay.
std::int32_t AnalyzerBody(std::int32_t object, std::int32_t coordinate);

// The three density items for harmonic n in divide or multiply mode with
// numeral base `base`: 360 degrees; then n x 360 and n x 360 / base
// (divide), or 360 / n and 360 / n / base (multiply); as degree-and-minute
// angle texts.
std::array<std::string, 3> DensityCaptions(std::int32_t n, bool divide, int base);

// The nine stored scale items ("@1 deg=#0.0001$" .. "@1 deg=#10000$").
inline constexpr int kAnalyzerScaleItems = 9;
const std::array<std::string, kAnalyzerScaleItems>& StoredScaleItems();
// A stored item with "@" replaced by the prefix and "#" by the infix: both
// empty for n = 1; else "n x " is the prefix in divide mode and the infix
// in multiply mode.
std::string ScaleCaption(const std::string& stored, std::int32_t n, bool divide);

// Price units per degree of scale item k: base^(k - 4) of the current
// numeral system; 1 for an index outside 0..8.
double AnalyzerMultiplier(int k);

// The colour of the n-th line of the list (from 1) as it is added.
platform::TColor AddedLineColor(std::size_t n);

}  // namespace pendrel
