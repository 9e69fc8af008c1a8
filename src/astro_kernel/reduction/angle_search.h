#pragma once
// The moment at which a moving angle reaches a target, and whether two
// points come closer than a limit between two moments. Degrees; moments in
// Julian centuries.
#include <functional>

namespace pendrel {

// The angle (degrees) of something at a moment.
using AngleAtMoment = std::function<double(double moment)>;

// The arc (degrees) below which FindAngleTime takes its last step.
inline constexpr double kAngleSearchTolerance = 0.00025;

// The moment near `start` (searching forward at first) at which `angle`
// equals `target`, found by secant steps from the motion over `step`; the
// search ends within 0.00025 degree, at a zero correction or after 50
// rounds, with the last moment reached.
double FindAngleTime(const AngleAtMoment& angle, double start, double step, double target);

// arccos(cos a x cos b), degrees 0..180: the distance of a point offset by a
// and b along two perpendicular great circles.
double SphericalDistance(double a, double b);

// With offsets (a1, b1) at moment t1 and (a2, b2) at t2, both within the orb
// (SphericalDistance at most the orb): the least distance over 50 moments
// between, the offsets interpolated linearly, goes to `minimum` (starting
// from the orb) and the result is whether it is below the limit. False with
// `minimum` untouched when an end lies outside the orb.
bool ClosestApproachWithin(double& minimum, double orb, double limit, double t1, double t2,
                           double a1, double b1, double a2, double b2);

// Two bodies' longitudes and latitudes at t1 (first four) and at t2 (last
// four): the same test measured from the opposition, `minimum` receiving the
// least 180 - distance.
bool ClosestOppositionWithin(double& minimum, double orb, double limit, double t1, double t2,
                             double lon1_t1, double lat1_t1, double lon2_t1, double lat2_t1,
                             double lon1_t2, double lat1_t2, double lon2_t2, double lat2_t2);

}  // namespace pendrel
