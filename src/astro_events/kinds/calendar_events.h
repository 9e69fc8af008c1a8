#pragma once
// Kind 14: the local calendar date and clock time of the evaluated bar
// (weekday, day of month, month, minute of the day, last digit of the year,
// leap year), as a state or as the moment a day, weekday or month begins.
// The local moment is the bar's moment plus the zone offset of the call.
#include "astro_events/engine/event_value.h"

namespace pendrel {

bool CalendarValue(EventContext& ctx);

}  // namespace pendrel
