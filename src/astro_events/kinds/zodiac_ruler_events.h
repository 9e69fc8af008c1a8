#pragma once
// Kind 42: which planet rules the zodiac subdivision (sign, detriment, term,
// face, decanate, exaltation, fall, duad) in which an object's harmonic
// longitude, or the angle between two objects, stands: while it does, or the
// step in which the longitude entered such a subdivision.
#include "astro_events/engine/event_value.h"

namespace pendrel {

bool ZodiacRulerValue(EventContext& ctx);

}  // namespace pendrel
