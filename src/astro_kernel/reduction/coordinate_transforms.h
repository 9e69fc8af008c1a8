#pragma once
// Sidereal time, the true obliquity of the ecliptic, ecliptic <-> equatorial
// conversions, the topocentric correction, the ecliptic longitude that has a
// given declination, and the hypothetical body Proserpina. Angles in degrees;
// T is the kernel's moment: Julian centuries from JD 2415020.0. The degree
// sine and cosine are SinDeg and CosDeg of foundation/math/angle_math.h.

#include <cmath>

#include "foundation/math/angle_math.h"

namespace pendrel {

// Horizontal parallax at 1 AU, degrees (8.794").
inline constexpr double kParallaxAtOneAu = 0.00244277;

// SinDeg and CosDeg of one angle, bit for bit, in one call of the library
// (the compiler joins the sine and the cosine of one argument).
inline void SinCosDeg(double degrees, double& sine, double& cosine) {
  const double radians = degrees * kDegreesToRadians;
  sine = std::sin(radians);
  cosine = std::cos(radians);
}

// An angle reduced to 0 <= a < 360.
double Reduce360(double degrees);

// Arc sine in radians, exact at -1 and 1.
double ArcSinRad(double x);
// Arc cosine in radians, exact at 0.
double ArcCosRad(double x);
// Full-circle arc tangent of y / x in degrees, 0..360.
double ArcTan2Deg(double y, double x);

// Greenwich mean sidereal time in revolutions, not reduced.
double MeanSiderealRevolutions(double T);
// Local sidereal time in hours, 0 <= h < 24; longitude east positive.
// RAMC, wherever it is used, is this times 15.
double LocalSiderealTime(double T, double longitude);
// True obliquity of the ecliptic (mean obliquity plus the main nutation
// term), degrees.
double TrueObliquity(double T);

// The true obliquity of one moment with its sine and cosine, worked out
// once for every conversion at that moment; the routines that take it give
// what their forms with T give, bit for bit.
struct ObliquityOfDate {
  double degrees = 0.0;
  double sine = 0.0;
  double cosine = 1.0;
  double tangent = 0.0;
};
ObliquityOfDate ObliquityAt(double T);

void EclipticToEquatorial(double T, double latitude, double longitude, double& right_ascension,
                          double& declination);
void EclipticToEquatorial(const ObliquityOfDate& e, double latitude, double longitude,
                          double& right_ascension, double& declination);
void EclipticPointToEquatorial(double T, double longitude, double& right_ascension,
                               double& declination);
void EquatorialToEcliptic(double T, double right_ascension, double declination, double& longitude,
                          double& latitude);
void EquatorialToEcliptic(const ObliquityOfDate& e, double right_ascension, double declination,
                          double& longitude, double& latitude);
// Parallax for an observer at the place (geographic latitude taken as
// geocentric, the Earth as a sphere), in place on the ecliptic longitude and
// latitude of a body at the given distance in AU. A distance that is not
// positive, or missing, leaves the position as it is.
void TopocentricCorrection(double& longitude, double& latitude, double place_latitude,
                           double place_longitude, double T, double distance);
// What the correction of every body at one moment and place shares: the
// place's latitude, the RAMC and the obliquity, with their sines and cosines.
struct TopocentricFrame {
  double sin_latitude = 0.0, cos_latitude = 1.0;
  double sin_ramc = 0.0, cos_ramc = 1.0;
  double sin_obliquity = 0.0, cos_obliquity = 1.0;
};
TopocentricFrame TopocentricFrameAt(double place_latitude, double place_longitude, double T);
void TopocentricCorrection(const TopocentricFrame& frame, double& longitude, double& latitude,
                           double distance);
// The ecliptic longitude, on the side of the right ascension, whose
// declination is the given one; a declination beyond the obliquity is
// folded back. A missing declination gives the right ascension; an
// arithmetic failure gives 0.
double DeclinationToLongitude(double declination, double right_ascension, double T);
double DeclinationToLongitude(const ObliquityOfDate& e, double declination, double right_ascension);
// Longitude of Proserpina, not reduced to 0..360.
double ProserpinaLongitude(double T);

}  // namespace pendrel
