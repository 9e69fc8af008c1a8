#pragma once
// Whether two positions form an aspect within an orb, with the four aspect
// codes that are not angles, and the tests of a pair of positions against a
// set of entries of the program-wide aspect table.
//
// Positions are degrees: ecliptic longitudes for the angular aspects and the
// antiscia, declinations for the parallels (the caller chooses); 1e10 marks a
// missing position. An aspect angle below 500 is degrees; 1000 antiscion,
// 2000 contra-antiscion, 3000 parallel, 4000 contraparallel; any other value
// of 500 or more never holds. An aspect holds when the deviation is strictly
// smaller than the orb. Parallels use the declination orb of the orb
// settings (astro_kernel/chart/orb_settings.h) in place of the caller's orb.
#include <cstdint>

#include "foundation/chart/object_set.h"

namespace pendrel {

// A set of aspect-table entries 1..255 (entry 0 is never looked at), in the
// same 32-byte form as an object set.
using AspectSet = ObjectSet;

// The antiscion and the contra-antiscion hold within 1 degree whatever `orb` is.
bool AspectHolds(double angle, double orb, double a, double b);
// The same, with `orb` also for the antiscion and the contra-antiscion.
bool AspectHoldsGivenOrb(double angle, double orb, double a, double b);
// Some entry 1..count of the set holds between a and b (by AspectHolds).
bool AnyAspectOfSet(const AspectSet& aspects, double orb, double a, double b);
// The lowest entry of the set that holds (by AspectHoldsGivenOrb), leaving
// out the parallel and the contraparallel (entries 22 and 23); 0 when none.
std::uint8_t FirstAspectOfSet(const AspectSet& aspects, double orb, double a, double b);

}  // namespace pendrel
