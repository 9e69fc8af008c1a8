#pragma once
// Midpoints of two longitudes.

namespace pendrel {

// The midpoint of two longitudes (degrees) on their shorter arc, 0..360.
double Midpoint(double a, double b);

}  // namespace pendrel
