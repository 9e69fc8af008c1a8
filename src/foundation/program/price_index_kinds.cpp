/*
 * Holds the constant table of indicator kinds and gives access to it whole or by kind number. A
 * kind's number is also its row's index, which is checked when the program is built, so a new kind
 * needs its row at the matching place and a higher kPriceIndexKindCount. The three texts of a row
 * are separate and may differ: the Hurst kind is "Hurst Exponent" in the selector and the menu but
 * "Hurst" on its page.
 */
#include "foundation/program/price_index_kinds.h"

#include "foundation/lists/kind_table.h"

namespace pendrel {

namespace {

using F = IndicatorFamily;

// clang-format off
constexpr std::array<PriceIndexKindRow, kPriceIndexKindCount> kRows = {{
    {kIndexStandard,           "Standard",                  "",                             "Standard",                  F::kField},
    {kIndexMovingAverage,      "Moving Average",            "Moving Average",               "Moving Average",            F::kAverage},
    {kIndexOscillator,         "Oscillator",                "Price Oscillator",             "Oscillator",                F::kAverage},
    {kIndexRelativeOscillator, "Relative Price Oscillator", "Relative Price Oscillator",    "Relative Price Oscillator", F::kAverage},
    {kIndexMacd,               "MACD(12,26,9)",             "MACD Histogram (12,26,9)",     "MACD",                      F::kAverage},
    {kIndexZigzag,             "Turning Points (Zigzag)",   "Filtered Wave (Zigzag)",       "Turning Points (Zigzag)",   F::kSwing},
    {kIndexIntradayChange,     "Intraday Change",           "Intraday Change",              "Intraday Change",           F::kSwing},
    {kIndexVolatility,         "Volatility",                "(VX) Volatility",              "Volatility",                F::kStrength},
    {kIndexRsi,                "RSI",                       "(RSI) Relative Strength Ind.", "RSI",                       F::kStrength},
    {kIndexBigChanges,         "Big Changes",               "Big Changes",                  "Big Changes",               F::kSwing},
    {kIndexAdx,                "ADX",                       "(ADX) Av. Directional Mov.",   "ADX",                       F::kStrength},
    {kIndexHurst,              "Hurst Exponent",            "Hurst Exponent",               "Hurst",                     F::kSwing},
    {kIndexSmoothMomentum,     "Smooth Momentum",           "Smooth Momentum",              "Smooth Momentum",           F::kAverage},
}};
// clang-format on

static_assert(RowsInKindOrder(kRows), "each kind's row stands at its number");

}  // namespace

// The table lives as long as the program, so callers may keep the reference and the views of its
// texts.
const std::array<PriceIndexKindRow, kPriceIndexKindCount>& PriceIndexKinds() {
  return kRows;
}

// Takes a plain int because the number may come from a stored record that holds no valid kind;
// callers must test for null before using the row.
const PriceIndexKindRow* FindPriceIndexKind(int kind) {
  return FindKindRow(kRows, kind);
}

}  // namespace pendrel
