/*
 * Hands out one shared, read-only array of star rows, filled from the included row list.
 */
#include "astro_events/per_bar/star_table.h"

namespace pendrel {

const std::array<TFixedStarRecord, kStarTableRows>& StarTable() {
  static const std::array<TFixedStarRecord, kStarTableRows> table = {{
#include "astro_events/per_bar/star_table.inc"
  }};
  return table;
}

}  // namespace pendrel
