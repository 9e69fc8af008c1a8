#pragma once
// Orb weighting kernels: the strength of a quantity x at a distance from its
// exact value (the centre) within an orb, 1 at the centre and falling off to
// the orb's edge, and its derivatives with respect to the orb and the
// centre. A centre of 1e10 means none: x is then the distance itself.
//
// Kinds: 0 triangle, 1 synodic curve (cosine), 2 normal distribution,
// 3 synodic square curve, 4 Mexican wavelet, 5 constant; a is the exponent
// coefficient of kinds 2 and 4. Kind 2 reads the program-wide switch
// OrbFigureForExpEqZero (astro_kernel/chart/orb_settings.h) at each call.
// A kind outside 0..5 weighs 0.

namespace pendrel {

double OrbWeight(int kind, double orb, double centre, double a, double x);
double OrbWeightSlope(int kind, double orb, double centre, double a, double x);
double OrbWeightCentreSlope(int kind, double orb, double centre, double a, double x);

// -1 for v < 0, else +1.
double OrbSign(double v);
// exp(-u) (u - 2) s.
double HatSlopeTerm(double s, double u);

}  // namespace pendrel
