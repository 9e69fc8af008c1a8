#pragma once
// Midpoints of two longitudes.

namespace pendrel {

// The midpoint of two longitudes (degrees) on their shorter arc, 0..360.
double Midpoint(double a, double b);
// The midpoint times the harmonic n, mod 360 (n = 1 is the midpoint itself).
double HarmonicMidpoint(double n, double a, double b);

}  // namespace pendrel
