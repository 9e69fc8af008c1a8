#pragma once
// The chi-square figures that the statistical reports use to judge whether
// a count differs from chance. The probability is read from a fixed table
// of the one-degree-of-freedom tail by straight lines, so every report
// shows the same rounded figures.
namespace pendrel {

// (observed - expected)^2 / expected; 0 when expected is 0 or the division
// overflows. The sign of the difference is lost: callers find the direction
// themselves.
double ChiSquareTerm(double observed, double expected);

// The upper-tail probability of x for one degree of freedom, 0..1 (1 at
// x = 0); 0 below 0, above 25 and for a value that is not a number.
double ChiSquareProbability(double x);

}  // namespace pendrel
