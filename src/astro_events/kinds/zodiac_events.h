#pragma once
// Zodiac events: an object in one of the wanted signs or houses at the
// evaluated step, or its entry into one of them before the next step, with
// the moment of the ingress. In the mundane coordinate the entries into the
// twelfth, sixth, ninth and third sectors are the object's rising, setting,
// culmination and lower culmination.
#include "astro_events/engine/event_value.h"

namespace pendrel {

// Kind 0 of EventValueAt.
bool ZodiacEvent(EventContext& ctx);

}  // namespace pendrel
