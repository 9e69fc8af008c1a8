#pragma once
// Names of the price fields and indicators as event names show them, and
// which of them can be negative. The price library computes the values; the
// event model, which sits below it, needs only these two facts.
#include <array>
#include <string>

#include "foundation/chart/object_set.h"

namespace pendrel {

inline constexpr int kPriceIndicatorCount = 111;

// By indicator number 0..110, upper case, at most 36 characters. The fields
// 0..13 have names of their own; the others follow the price field names
// (a rename there shows here too), with "!" for the per-cent sign, which is
// a glyph in the glyph font.
std::array<std::string, kPriceIndicatorCount> PriceIndicatorNames();
// One entry; empty outside 0..110.
std::string PriceIndicatorName(int indicator);

// The indicator numbers whose values can be negative (differences and
// oscillators): a rule on their sign makes sense.
const ObjectSet& SignedPriceIndicators();

}  // namespace pendrel
