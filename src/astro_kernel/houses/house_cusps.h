#pragma once
// House cusps of a place and moment in the system of the "House_System"
// setting, and the high-latitude choice offered north of 66 degrees.
//
// The kernel opens no window: the choice is a hook that the program registers
// at start (astro_kernel/ui). Without a hook the current system stays.
#include <functional>

#include "astro_kernel/houses/house_systems.h"

namespace pendrel {

// Cusps 1..12 for the place (decimal degrees, north and east positive) at
// moment T (Julian centuries from JD 2415020.0): RAMC from the local sidereal
// time, the true obliquity of T. North of the high-latitude limit, with a
// system that may fail there, the hook is asked once and the system in force
// afterwards is used. A setting outside 0..12 computes nothing (`cusps` kept).
void HouseCusps(HouseCuspArray& cusps, double latitude, double longitude, double T,
                double sun_longitude);

// The same systems for a directed Midheaven: the RAMC is the right ascension
// of the ecliptic longitude `mc_longitude`. Never asks.
void HouseCuspsFromMC(HouseCuspArray& cusps, double latitude, double longitude, double T,
                      double sun_longitude, double mc_longitude);

// The high-latitude choice: shows the systems that work there and, when the
// user picks one, stores it in the "House_System" setting; Cancel changes
// nothing. The kernel reads the setting again after the call.
using HighLatitudeHouseHook = std::function<void()>;
// Registers the hook (an empty one removes it) and forgets any answer.
void SetHighLatitudeHouseHook(HighLatitudeHouseHook hook);
// An answer, Cancel included, is remembered for its latitude and for the
// system then in force, so that a search over many moments asks once; a
// different latitude or system asks again. Whoever changes the setting may
// call this to forget it at once.
void ForgetHighLatitudeHouseAnswer();

}  // namespace pendrel
