#pragma once
// The indicator kinds of the settings record (price_index_record.h), one row
// per kind: the name the kind selector shows, the indicator menu's name
// (also the first part of a computed slot's name), the caption of the
// kind's page in the settings frame and the family of computations that
// makes its series. The menu, the settings frame and the computation all
// read this table, so a kind is named in one place.
#include <array>
#include <string_view>

#include "foundation/program/price_index_record.h"

namespace pendrel {

// The computation that makes a kind's series.
enum class IndicatorFamily {
  kField,     // a price field as it stands
  kAverage,   // moving averages of a field: the average, oscillators, MACD, momentum
  kSwing,     // the swings of the bars: zigzag, session change, big changes, Hurst
  kStrength,  // how strongly prices move: volatility, RSI, ADX
};

struct PriceIndexKindRow {
  PriceIndexKind kind;
  std::string_view name;
  // Empty for the kind the indicator menu does not offer.
  std::string_view menu;
  std::string_view page;
  IndicatorFamily family;
};

// Row K is kind K.
const std::array<PriceIndexKindRow, kPriceIndexKindCount>& PriceIndexKinds();
// The row of the kind, or null for a number that is no kind (-1, 100 ...).
const PriceIndexKindRow* FindPriceIndexKind(int kind);

}  // namespace pendrel
