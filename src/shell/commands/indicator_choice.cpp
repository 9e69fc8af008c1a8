/*
 * Supplies the fixed lists behind an indicator choice: kind names, extra price series, which kinds
 * have a preview, and a palette of 16 colours. The name and palette tables are built on first use
 * and shared by reference, while the extra series names are copied out on each call.
 */
#include "shell/commands/indicator_choice.h"

#include <algorithm>

#include "foundation/chart/name_tables.h"

namespace pendrel {

const std::array<std::string, 13>& IndicatorKindNames() {
  static const std::array<std::string, 13> names = {"Moving Average",
                                                    "Price Oscillator",
                                                    "Relative Price Oscillator",
                                                    "MACD Histogram (12,26,9)",
                                                    "Filtered Wave (Zigzag)",
                                                    "Intraday Change",
                                                    "(VX) Volatility",
                                                    "(RSI) Relative Strength Ind.",
                                                    "Big Changes",
                                                    "(ADX) Av. Directional Mov.",
                                                    "Hurst Exponent",
                                                    "Smooth Momentum",
                                                    "More ..."};
  return names;
}

std::vector<std::string> ExtraSeriesNames() {
  const auto& fields = PriceFieldNames();
  // The table must have at least kFirstExtraSeriesField entries, or the range would start past its
  // end; exactly that many gives an empty list.
  return {fields.begin() + kFirstExtraSeriesField, fields.end()};
}

bool KindHasPreview(int kind) {
  return kind == 3 || kind == 5 || kind == kMoreIndicatorsKind;
}

const std::array<std::uint32_t, 16>& IndicatorPalette() {
  // PaletteIndex returns positions in this table, so reordering it changes the index that belongs
  // to a colour.
  static const std::array<std::uint32_t, 16> palette = {
      0,        128, 32768, 32896, 8388608,  8388736,  8421376,  8421504,
      12632256, 255, 65280, 65535, 16711680, 16711935, 16776960, 16777215};
  return palette;
}

std::optional<int> PaletteIndex(std::uint32_t colour) {
  const auto& palette = IndicatorPalette();
  // Only an exact match counts: 255 gives index 9, while 254 gives no index rather than the
  // nearest colour.
  const auto it = std::find(palette.begin(), palette.end(), colour);
  if (it == palette.end()) return std::nullopt;
  return static_cast<int>(it - palette.begin());
}

}  // namespace pendrel
