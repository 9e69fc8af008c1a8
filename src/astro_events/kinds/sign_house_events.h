#pragma once
// Yes/no kinds built on zodiac signs, house cusps and the program-wide
// dignity tables (foundation/chart/zodiac.h), evaluated at the current step:
// which planet rises first before a body (17), intercepted signs (18),
// reception by sign (19) and by house (20), the state of a house's rulers
// (21), a body's dignity (24), the sign or house distance of two bodies (27)
// and crowding of bodies into one arc (23, the stellium).
//
// Planets are objects 0..9; houses 1..12 have their cusps in objects 18..29.
// Positions come from the chart records for source 0 and from the astro
// blocks for any other source. None of these kinds writes a value.
#include "astro_events/engine/event_value.h"

namespace pendrel {

bool FirstRisingBeforeValue(EventContext& ctx);  // kind 17
bool InterceptionValue(EventContext& ctx);       // kind 18
bool SignReceptionValue(EventContext& ctx);      // kind 19
bool HouseReceptionValue(EventContext& ctx);     // kind 20
bool RulerStateValue(EventContext& ctx);         // kind 21
bool StelliumValue(EventContext& ctx);           // kind 23
bool DignityValue(EventContext& ctx);            // kind 24
bool SignDistanceValue(EventContext& ctx);       // kind 27

}  // namespace pendrel
