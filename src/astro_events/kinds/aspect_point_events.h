#pragma once
// Aspects of a body to a computed point: a planetary picture (kind 16) or a
// numbered asteroid from the Swiss Ephemeris (kind 26). Each is graded by an
// orb or marks the step in which the aspect becomes exact.
#include "astro_events/engine/event_value.h"

namespace pendrel {

// Kind 16: the body stands within the orb of the aspect to the picture
// (graded form) or the aspect becomes exact in the step after the evaluated
// one (exact form).
bool PictureAspectValue(EventContext& ctx);
// Kind 26: the same for an asteroid, evaluated only while the Swiss
// Ephemeris library is bound.
bool AsteroidAspectValue(EventContext& ctx);

}  // namespace pendrel
