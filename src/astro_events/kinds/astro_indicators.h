#pragma once
// Kind 43: whole-sky indicators over a set of transit objects at one bar:
// counts of planetary pictures (pairs of pairs with equal separations) and of
// midpoint conjunctions and oppositions, sums of separations, an index of
// cyclical variation, waxing minus waning separations and the zodiacal index
// of the sign score. The event holds wherever the indicator is not 0.
#include "astro_events/engine/event_value.h"

namespace pendrel {

inline constexpr int kAstroIndicatorCount = 19;

bool AstroIndicatorValue(EventContext& ctx);

}  // namespace pendrel
