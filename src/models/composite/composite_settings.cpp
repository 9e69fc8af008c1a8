/*
 * Holds the one settings object that its callers share and change, and maps an emphasis item to
 * its repeat count: item 3 gives 5.
 */
#include "models/composite/composite_settings.h"

#include <array>

namespace pendrel {

TCompositeSettings& CompositeSettings() {
  static TCompositeSettings settings;
  return settings;
}

std::int32_t EmphasisRepeats(std::int32_t level) {
  constexpr std::array<std::int32_t, 7> kRepeats = {0, 1, 2, 5, 10, 20, 50};
  if (level < 0 || level >= static_cast<std::int32_t>(kRepeats.size())) return 0;
  return kRepeats[static_cast<std::size_t>(level)];
}

}  // namespace pendrel
