#pragma once
// Kinds that test the price history instead of the sky, through the call's
// price-event source: 34 a price field's level or move against a target, 35
// the shape of a bar (range, body, lower shadow) with an optional weekday
// and hour filter, 37 the bar number against a period and a set of
// remainders. Without a source, or at a moment without a bar, they are
// false; an occurrence takes the bar's moment.
#include "astro_events/engine/event_value.h"

namespace pendrel {

bool PriceRegressValue(EventContext& ctx);
bool BarPropertyValue(EventContext& ctx);
bool PriceItselfValue(EventContext& ctx);

}  // namespace pendrel
