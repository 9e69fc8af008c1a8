#pragma once
// Arithmetic that the event kinds share: coordinates reduced by a harmonic,
// betweenness on the number line, crossing moments, differences and
// midpoints of coordinate values, extremum and inflection moments from
// equally spaced samples, tidal terms and a few small operations.
//
// Coordinate numbers: 0 geocentric longitude, 1 right ascension, 2
// heliocentric longitude, 3 spherical, 4 geocentric latitude, 5 declination,
// 6 heliocentric latitude, 7 phase, 8 in mundo, 9 illumination, 10 sidereal,
// 11 distance to the Earth, 12 distance to the Sun, 13 declination as
// longitude. Latitudes and declination (4, 5, 6) are plain numbers, never
// reduced mod 360. Moments are Julian centuries (foundation/time/calendar.h
// holds the one day, DayInCenturies).
#include <array>
#include <cstdint>

namespace pendrel {

// Mass of objects 0..10 as a fraction of the Sun's.
inline constexpr std::array<long double, 11> kBodyMass = {
    1.0L,
    3.643097847536355e-08L,
    1.6601230151154201e-07L,
    2.44784259392984e-06L,
    3.227149362153929e-07L,
    0.000954794308662085L,
    0.0002858367871945119L,
    4.372731645458918e-05L,
    5.1775913844879365e-05L,
    3.3333333333333335e-07L,
    1.0L / 343000,
};

// Weights of the terms of a planetary picture by weight code 0..6; code 2
// switches a term off.
inline constexpr std::array<double, 7> kPictureWeights = {1, -1, 0, 0.5, -0.5, 1.0 / 3, -1.0 / 3};

// Earth radius and observer height, AU.
inline constexpr double kEarthRadiusAu = 6365.0 / 150000000.0;
inline constexpr double kObserverHeightAu = 100.0 / 150000000.0;

// n x reduced mod 360 for the circular coordinates (0, 1, 2, 7, 8, 10, 13),
// n x unreduced for 4, 5, 6, x itself for 3 and for the coordinates that have
// no harmonic (9, 11, 12, above 13). Only the low 7 bits of the code count.
double HarmonicCoordinate(int n, std::uint8_t code, double x);
// x lies between a and b on the number line, either order, ends included.
bool IsBetweenValues(double a, double x, double b);
// Sine and cosine of x (radians) after reducing it to one turn.
double SinRadians(double x);
double CosRadians(double x);
long double Cube(long double x);
// (a + 1) 10000 + (b + 1) with a <= b: one key for either order.
int ObjectPairKey(int a, int b);
// op -1: a - b (reduced mod 360 except for 4, 5, 6); op +1: the midpoint,
// the mean for 4, 5, 6, the shorter-arc midpoint for the others. Other op
// values give 1e10.
double CombineCoordinates(std::uint8_t code, int op, double a, double b);
// The moment at which an angle moving from aa (at ta) to ab (at tb) on the
// shorter arc meets the target; ta when no arc was travelled.
double CrossingMoment(double ta, double aa, double tb, double ab, double target);
// Vertical and horizontal tidal terms of a body (0..10) at moment t for an
// observer at lat, lon (degrees, east positive), the body at geocentric
// ecliptic l, b (degrees) and distance r (AU). The vertical term is
// normalised to a solar-mass body at 1 AU in the zenith; 1e10 for a body
// with no mass or a degenerate geometry.
double TidalVerticalForce(int body, double t, double lat, double lon, double l, double b, double r);
double TidalHorizontalForce(int body, double t, double lat, double lon, double l, double b,
                            double r);
// The abscissa of the vertex of the parabola through three samples at equal
// steps (t2 is not read); t1 when the samples lie on a line.
double ParabolaVertexMoment(double t0, double f0, double t1, double f1, double t2, double f2);
// The abscissa where the second derivative of the cubic through four samples
// at equal steps vanishes (t2, t3 are not read); t1 when the samples lie on
// a parabola or a line.
double CubicInflectionMoment(double t0, double f0, double t1, double f1, double t2, double f2,
                             double t3, double f3);
// The number of sub-steps into which a bar of `span` centuries is divided
// so that a body of cycle `period` (centuries) moves about orb / factor
// degrees in each: trunc(|span factor / period 360 / orb|), held to 5..500
// (5 also for a result that is no number).
int SubStepCount(double span, double period, double orb, double factor);
// x when the shorter arc from a to b is below x, else 180 - x.
double ArcOrSupplement(double a, double b, double x);
// 0, 0.5 or 1 by where e3 lies in e1..e2: 0 at e1 (and for an empty range),
// 1 past the middle, 0.5 otherwise (below e1 included).
long double ThreeLevelFraction(long double e1, long double e2, long double e3);
// Whether a sign change of the deviation from an aspect between two steps is
// a crossing: always for the conjunction (1) and the opposition (5); for the
// other aspects only when the two bodies did not pass each other or their
// opposition, that is the signed arc from b to a keeps its sign (or is 0 at
// one step). a2, b2 are the bodies' longitudes at the earlier step, a3, b3 at
// the later one.
bool AspectCrossingValid(int aspect, double a2, double b2, double a3, double b3);

}  // namespace pendrel
