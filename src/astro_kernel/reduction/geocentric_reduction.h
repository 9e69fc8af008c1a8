#pragma once
// Reduction of the analytical series' coordinates to what charts use
// (O. Montenbruck, T. Pfleger, Astronomy on the Personal Computer, Springer):
// heliocentric planet + geocentric Sun -> geocentric vector with light time and
// aberration, rotation to the true equator and equinox of date, and the
// conversions between angles and rectangular vectors.
//
// Angles in degrees unless said otherwise. Vectors are ecliptic or equatorial
// rectangular coordinates in AU (Earth radii for the Moon: the routines do not
// care about the unit). T: Julian centuries (TT) from J2000.0. All routines are
// pure functions without failure or allocation.

namespace pendrel {

struct Vector3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// R: length; theta: latitude-like angle (latitude, declination), -90..90;
// phi: longitude-like angle (longitude, right ascension), 0 <= phi < 360.
struct PolarCoordinates {
  double R = 0.0;
  double theta = 0.0;
  double phi = 0.0;
};

// Planet numbering of the reduction (differs from the kernel's body index).
enum ReductionPlanet : int {
  kReduceSun = 0,
  kReduceMercury = 1,
  kReduceVenus = 2,
  kReduceEarth = 3,
  kReduceMars = 4,
  kReduceJupiter = 5,
  kReduceSaturn = 6,
  kReduceUranus = 7,
  kReduceNeptune = 8,
  kReducePluto = 9,
};

// Reduction mode: 0 geometric, 1 astrometric (light time), 2 apparent (light
// time and aberration); any other value behaves as 0.
enum ReductionMode : int { kGeometric = 0, kAstrometric = 1, kApparent = 2 };

Vector3 PolarToCartesian(double R, double theta, double phi);

// Angle of (x, y) in degrees, (-180, 180]; 0 for (0, 0).
double ArcTan2DegSigned(double y, double x);

// Inverse of PolarToCartesian: phi in [0, 360), theta in [-90, 90].
PolarCoordinates CartesianToPolar(double x, double y, double z);
inline PolarCoordinates CartesianToPolar(const Vector3& v) {
  return CartesianToPolar(v.x, v.y, v.z);
}

// Ecliptic -> equatorial, rotation by the mean obliquity of date, in place.
void EclipticToEquatorialVector(double T, Vector3& v);

// Equatorial vector from the mean to the true equator and equinox of date
// (nutation, main terms), in place.
void ApplyNutation(double T, Vector3& v);

// The two rotations above at one moment, worked out once: every body
// reduced at that moment turns by the same angles, and a vector turned
// through the frame equals one turned by the two routines, bit for bit.
struct EquatorialFrame {
  double cos_obliquity = 1.0;  // mean obliquity of date
  double sin_obliquity = 0.0;
  double nutation_c = 0.0;  // nutation in longitude times cos and sin of the obliquity
  double nutation_s = 0.0;
  double nutation_obliquity = 0.0;  // nutation in obliquity, radians
};
EquatorialFrame EquatorialFrameAt(double T);
void EclipticToEquatorialVector(const EquatorialFrame& frame, Vector3& v);
void ApplyNutation(const EquatorialFrame& frame, Vector3& v);
// Both rotations, ecliptic of date to the true equator and equinox of date.
inline Vector3 TrueEquatorial(const EquatorialFrame& frame, Vector3 v) {
  EclipticToEquatorialVector(frame, v);
  ApplyNutation(frame, v);
  return v;
}

// Position and velocity from L, B (degrees), R and their rates DL, DB
// (radians per unit time) and DR (distance per unit time).
void PositionAndVelocity(double L, double B, double R, double DL, double DB, double DR,
                         Vector3& position, Vector3& velocity);

struct GeocentricResult {
  Vector3 helio;        // XP, YP, ZP: heliocentric vector of the body
  Vector3 sun;          // XS, YS, ZS: geocentric vector of the Sun
  Vector3 geo;          // XG, YG, ZG: geocentric vector of the body after the mode's corrections
  double delta0 = 0.0;  // geometric geocentric distance
};

// LP, BP, RP: heliocentric ecliptic coordinates of the body (degrees, degrees,
// AU; all zero for the Sun); LS, BS, RS: the Sun's geocentric coordinates from
// SolarCoordinates. All vectors ecliptic, mean equinox of date. iplan is a
// ReductionPlanet (outside 0..9: no motion), imode a ReductionMode.
GeocentricResult GeocentricPosition(double T, double LP, double BP, double RP, double LS, double BS,
                                    double RS, int iplan, int imode);

// The geocentric vector of the Sun and its motion at one moment, which the
// reduction of every body at that moment adds (LS, BS, RS as above).
struct SunVector {
  double T = 0.0;
  Vector3 position;
  Vector3 velocity;
};
SunVector SunVectorAt(double T, double LS, double BS, double RS);
// GeocentricPosition with the Sun's vector of the same moment worked out
// before; the results are those of the call above, bit for bit.
GeocentricResult GeocentricPosition(const SunVector& sun, double LP, double BP, double RP,
                                    int iplan, int imode);

}  // namespace pendrel
