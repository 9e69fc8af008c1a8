#pragma once
// What the "Add Indicator" window offers: the indicator kinds of its first
// list (the indicator menu's, then "More ..."), the extra price-derived
// series of its "More ..." list and which kinds it can preview.
#include <array>
#include <string>
#include <vector>

namespace pendrel {

// The twelve indicator kinds and "More ..." (kind 12), in list order.
const std::array<std::string, 13>& IndicatorKindNames();
inline constexpr int kMoreIndicatorsKind = 12;
// The kind selected when the window opens ("Relative Price Oscillator").
inline constexpr int kDefaultIndicatorKind = 2;

// The extra series are the price fields from 7 on: entry i of the "More
// ..." list is field code i + 7.
inline constexpr int kFirstExtraSeriesField = 7;
std::vector<std::string> ExtraSeriesNames();

// Only kinds that need no parameters can be previewed: "MACD Histogram
// (12,26,9)", "Intraday Change" and "More ...".
bool KindHasPreview(int kind);

}  // namespace pendrel
