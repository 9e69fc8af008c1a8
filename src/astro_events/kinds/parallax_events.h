#pragma once
// Kind 50: the parallax of a body in longitude at the bar for the place of
// the call, in arc minutes or seconds. Kind 51: two bodies each in a given
// sign or 10-degree sector; in the moment form the first body crossing a
// boundary of its place while the second stands in its own.
#include "astro_events/engine/event_value.h"

namespace pendrel {

bool ParallaxValue(EventContext& ctx);
bool DoublePositionValue(EventContext& ctx);

}  // namespace pendrel
