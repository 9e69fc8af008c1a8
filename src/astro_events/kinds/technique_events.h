#pragma once
// Kind 46: an aspect between an object of one astro technique (or the natal
// chart) and an object of another, in one coordinate. The positions of a
// technique are those its last computation left in the program's technique
// list: at the step for the graded form, at the step and one step later for
// the moment of exactness.
#include "astro_events/engine/event_value.h"

namespace pendrel {

bool TechniqueAspectValue(EventContext& ctx);

}  // namespace pendrel
