#pragma once
// Events on the angle two bodies make, on the points of a body's orbit and
// on the motion of a pair towards or away from an aspect:
// - the floating angle (the difference or midpoint of two coordinates, or
//   one body's own coordinate) near or crossing a target angle;
// - a planet passing its perihelion, aphelion or a node of its mean orbit,
//   or a body at its least or greatest distance from the Earth;
// - two bodies (or one body and a point of the zodiac) closing on or
//   leaving an exact aspect.
#include "astro_events/engine/event_value.h"

namespace pendrel {

// Kinds 8, 9 and 13 of EventValueAt.
bool FloatingAngleEvent(EventContext& ctx);
bool OrbitPointEvent(EventContext& ctx);
bool TowardsFromEvent(EventContext& ctx);

// Orbit points: 0 perihelion, 1 aphelion, 2 ascending node, 3 descending
// node. The longitude 0..360 of the point of planet 2..9 of the mean orbit
// at moment T (Julian centuries from 1900); 1e10 for any other body or
// point.
double OrbitPointLongitude(int object, int point, double moment);

}  // namespace pendrel
