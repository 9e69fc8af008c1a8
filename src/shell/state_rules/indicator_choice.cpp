/*
 * Supplies the indicator window's lists from the shared name tables and tells which kinds can be
 * previewed.
 */
#include "shell/state_rules/indicator_choice.h"

#include <algorithm>

#include "foundation/chart/name_tables.h"
#include "price/indicators/indicator_settings.h"

namespace pendrel {

const std::array<std::string, 13>& IndicatorKindNames() {
  static const std::array<std::string, 13> names = [] {
    std::array<std::string, 13> made;
    // The menu's names must leave the last of the 13 places free, since "More ..." is written
    // there afterwards.
    std::copy(IndicatorMenuNames().begin(), IndicatorMenuNames().end(), made.begin());
    made[kMoreIndicatorsKind] = "More ...";
    return made;
  }();
  return names;
}

std::vector<std::string> ExtraSeriesNames() {
  const auto& fields = PriceFieldNames();
  return {fields.begin() + kFirstExtraSeriesField, fields.end()};
}

bool KindHasPreview(int kind) {
  return kind == 3 || kind == 5 || kind == kMoreIndicatorsKind;
}

}  // namespace pendrel
