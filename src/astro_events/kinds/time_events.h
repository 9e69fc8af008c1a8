#pragma once
// Kinds that measure time rather than positions: 32 the planetary hour or the
// lunar day in force at a bar (from the astro block's time fields), 33 the
// planetary time scale of a pair of bodies as a sine or cosine wave, and 39
// whether a bar lies before or after a fixed moment.
#include "astro_events/engine/event_value.h"

namespace pendrel {

bool PlanetaryHourValue(EventContext& ctx);
bool PlanetaryTimeWaveValue(EventContext& ctx);
bool BeforeAfterDateValue(EventContext& ctx);

}  // namespace pendrel
