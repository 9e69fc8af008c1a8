#pragma once
// The chi-square and t figures that the statistical reports use to judge
// whether a count or a correlation differs from chance. The probability and
// the confidence are read from fixed tables by straight lines, so every
// report shows the same rounded figures.
#include <cstdint>

namespace pendrel {

// (observed - expected)^2 / expected; 0 when expected is 0 or the division
// overflows. The sign of the difference is lost: callers find the direction
// themselves.
double ChiSquareTerm(double observed, double expected);

// The upper-tail probability of x for one degree of freedom, 0..1 (1 at
// x = 0); 0 below 0, above 25 and for a value that is not a number.
double ChiSquareProbability(double x);

// The t value of a correlation coefficient r over n points,
// sqrt(n - 1) r / sqrt(1 - r^2), computed in long double. The factor is
// sqrt(n - 1), not the textbook sqrt(n - 2): the reports' thresholds and
// stored results were made with it, so callers rely on it. 1e10 when it
// cannot be computed (|r| >= 1, n < 1, a value that is not a number).
double CorrelationTValue(std::int32_t n, double r);

// The confidence in per cent (88.3 .. 100) of a t value, on the broken line
// through the one-degree-of-freedom Student points (3.078, 90),
// (6.314, 95), (12.706, 97.5), (31.821, 99), (63.657, 99.5), extended
// below 3.078; 100 from 63.657 on; 1e10 (no value) below 2.0, negative t
// included: a caller that wants both signs passes |t|.
double TValueToConfidence(double t);

}  // namespace pendrel
