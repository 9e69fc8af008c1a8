#pragma once
// The position of one body at a moment and place, computed in the sixth
// program chart (ProgramCharts()[5]), the scratch record: every call
// overwrites it, so a caller keeps nothing there.
//
// Bodies are chart object numbers (0 Sun, 1 Moon, 2 Mercury ..); moments
// Julian centuries of universal time from JD 2415020.0; the place in decimal
// degrees, east and north positive. A call refused because a chart
// computation is running gives 1e10.

namespace pendrel {

// The index of the scratch record among the program charts.
inline constexpr int kScratchChart = 5;

// Geocentric ecliptic longitude and latitude of the body.
void ObjectPositionAtTime(int body, double moment, double latitude, double longitude,
                          double& body_longitude, double& body_latitude);
// One value of the body in a coordinate kind of foundation/chart/chart_values.h.
double ObjectValueAtTime(int body, int kind, double moment, double latitude, double longitude);
// The sidereal longitude of the body.
double SiderealLongitudeAtTime(int body, double moment, double latitude, double longitude);

}  // namespace pendrel
