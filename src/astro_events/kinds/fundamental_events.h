#pragma once
// Kind 48: the value, logarithm or change of a named fundamental series at
// the bar (less a lag in days), kept or dropped by an interval; or, in the
// yes/no form, a dated report (its value, rise or fall) inside the bar. False
// while the series are not loaded.
#include "astro_events/engine/event_value.h"

namespace pendrel {

bool FundamentalKindValue(EventContext& ctx);

}  // namespace pendrel
