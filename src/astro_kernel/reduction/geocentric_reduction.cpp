/*
 * Combines a body's heliocentric coordinates with the Sun's geocentric ones into a geocentric
 * vector, corrects it for light time and aberration, and rotates vectors to the true equator.
 * SunVectorAt and EquatorialFrameAt hold what all bodies of one moment share; GeocentricPosition
 * then runs per body, its vector goes through the two rotations, and CartesianToPolar turns it
 * back into angles. The obliquity rotation must precede nutation, which expects equatorial axes. T
 * counts from J2000.0 here, unlike the moments of coordinate_transforms.h, so the two must not be
 * mixed.
 */
#include "astro_kernel/reduction/geocentric_reduction.h"

#include <cmath>

#include "astro_kernel/ephemeris/series_terms.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

constexpr double kRadiansPerDegree = 0.0174532925199433;
constexpr double kDegreesPerRadian = 1.0 / kRadiansPerDegree;

// Mean daily motions of a body for light time and aberration: DL, DB in
// 1e-4 radians per day, DR in 1e-4 AU per day.
struct Motion {
  // The order is dl, dr, db, and the brace initialisers below depend on it, while
  // PositionAndVelocity takes DL, DB, DR.
  double dl = 0.0;
  double dr = 0.0;
  double db = 0.0;
};

Motion SunVectorMotion(double T) {
  const double m = series::MeanAnomaly(0.9931266, 99.9973604, T);
  // The mean rate of 172.00e-4 radian a day is about 0.985 degree; the Sun's latitude is taken as
  // not moving.
  return {172.00 + 5.75 * std::sin(m), 2.87 * std::cos(m), 0.0};
}

Motion PlanetMotion(int iplan, double T) {
  using series::MeanAnomaly;
  switch (iplan) {
    case kReduceMercury: {
      const double m = MeanAnomaly(0.4855407, 415.2014314, T);
      const double c1 = std::cos(m), c2 = std::cos(2 * m), c3 = std::cos(3 * m),
                   c4 = std::cos(4 * m);
      const double s1 = std::sin(m), s2 = std::sin(2 * m), s3 = std::sin(3 * m),
                   s4 = std::sin(4 * m);
      return {714.00 + 292.66 * c1 + 71.96 * c2 + 18.16 * c3 + 4.61 * c4 + 3.81 * s2 + 2.43 * s3 +
                  1.08 * s4,
              55.94 * s1 + 11.36 * s2 + 2.60 * s3,
              73.40 * c1 + 29.82 * c2 + 10.22 * c3 + 3.28 * c4 - 40.44 * s1 - 16.55 * s2 -
                  5.56 * s3 - 1.72 * s4};
    }
    case kReduceVenus: {
      const double m = MeanAnomaly(0.1400197, 162.5494552, T);
      return {280.00 + 3.79 * std::cos(m), 1.37 * std::sin(m),
              9.54 * std::cos(m) - 13.57 * std::sin(m)};
    }
    case kReduceEarth: {
      const Motion sun = SunVectorMotion(T);
      // Seen from the Sun, the Earth stands opposite to where the Sun is seen from the Earth:
      // longitude and distance change alike, latitude with the opposite sign.
      return {sun.dl, sun.dr, -sun.db};
    }
    case kReduceMars: {
      const double m = MeanAnomaly(0.0538553, 53.1662736, T);
      return {91.50 + 17.07 * std::cos(m) + 2.03 * std::cos(2 * m),
              12.98 * std::sin(m) + 1.21 * std::cos(2 * m),
              0.83 * std::cos(m) + 2.80 * std::sin(m)};
    }
    case kReduceJupiter: {
      const double m = MeanAnomaly(0.0565314, 8.4302963, T);
      return {14.50 + 1.41 * std::cos(m), 3.66 * std::sin(m), 0.33 * std::sin(m)};
    }
    case kReduceSaturn: {
      const double m = MeanAnomaly(0.8829867, 3.3947688, T);
      return {5.84 + 0.65 * std::cos(m), 3.09 * std::sin(m), 0.24 * std::cos(m)};
    }
    case kReduceUranus: {
      const double m = MeanAnomaly(0.3967117, 1.1902849, T);
      return {2.05 + 0.19 * std::cos(m), 1.86 * std::sin(m), -0.03 * std::sin(m)};
    }
    case kReduceNeptune: {
      const double m = MeanAnomaly(0.7214906, 0.6068526, T);
      return {1.04 + 0.02 * std::cos(m), 0.27 * std::sin(m), 0.03 * std::sin(m)};
    }
    case kReducePluto: {
      const double m = MeanAnomaly(0.0385795, 0.4026667, T);
      return {0.69 + 0.34 * std::cos(m) + 0.12 * std::cos(2 * m) + 0.05 * std::cos(3 * m),
              6.66 * std::sin(m) + 1.64 * std::sin(2 * m),
              -0.08 * std::cos(m) - 0.17 * std::sin(m) - 0.09 * std::sin(2 * m)};
    }
    default:  // the Sun itself, or a number outside the table: at rest
      // Astrometric mode then changes nothing for the Sun, but apparent mode still applies the Sun
      // vector's own velocity.
      return {};
  }
}

}  // namespace

Vector3 PolarToCartesian(double R, double theta, double phi) {
  double st, ct, sp, cp;
  SinCosDeg(theta, st, ct);
  SinCosDeg(phi, sp, cp);
  const double r = R * ct;
  return {r * cp, r * sp, R * st};
}

// Finds the angle in the first quadrant from the absolute values, then reflects it by the signs: x
// = -1, y = 1 goes from 45 to 135, and y = -1 makes that -135.
double ArcTan2DegSigned(double y, double x) {
  // Without this the ratio below would be 0 / 0.
  if (x == 0.0 && y == 0.0) return 0.0;
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  // The smaller ratio keeps arctan well conditioned near both axes.
  double phi = ax > ay ? std::atan(ay / ax) * kDegreesPerRadian
                       : 90.0 - std::atan(ax / ay) * kDegreesPerRadian;
  // This reflection has to come before the change of sign; the other way round, (-1, -1) would end
  // at 225, outside the range.
  if (x < 0.0) phi = 180.0 - phi;
  if (y < 0.0) phi = -phi;
  return phi;
}

PolarCoordinates CartesianToPolar(double x, double y, double z) {
  const double rho2 = x * x + y * y;
  PolarCoordinates p;
  p.R = std::sqrt(rho2 + z * z);
  p.phi = ArcTan2DegSigned(y, x);
  if (p.phi < 0.0) {
    p.phi += 360.0;
    if (p.phi >= 360.0) p.phi = 0.0;  // -1e-15 + 360 rounds to 360
  }
  // The second argument is never negative, which confines theta to -90..90. A zero vector gives
  // zero for R and both angles.
  p.theta = ArcTan2DegSigned(z, std::sqrt(rho2));
  return p;
}

EquatorialFrame EquatorialFrameAt(double T) {
  EquatorialFrame f;
  // The polynomial in brackets is in arc seconds, the constant in degrees.
  const double eps = 23.43929111 - (46.8150 + (0.00059 - 0.001813 * T) * T) * T / 3600.0;
  SinCosDeg(eps, f.sin_obliquity, f.cos_obliquity);

  constexpr double p2 = series::kTwoPi;
  constexpr double arc = 206264.8062;  // arc seconds per radian
  // Only sines and cosines of these arguments are taken, so any fractional
  // part serves (std::floor keeps them small for every T).
  auto rev = [](double x) { return x - std::floor(x); };
  // The arguments are counted in revolutions and scaled to radians after the whole turns are
  // dropped; rev(-0.25) is 0.75.
  const double ls = p2 * rev(0.993133 + 99.997306 * T);
  const double d = p2 * rev(0.827362 + 1236.853087 * T);
  const double fl = p2 * rev(0.259089 + 1342.227826 * T);
  const double n = p2 * rev(0.347346 - 5.372447 * T);
  // The mean obliquity again, in radians and linear in T. It only scales the tiny dpsi, so the
  // higher terms would not matter.
  const double nutation_eps = 0.4090928 - 0.00022696 * T;

  // The coefficients are arc seconds, and dividing by arc gives radians: the leading 17.200
  // becomes about 8.3e-5.
  const double dpsi =
      (-17.200 * std::sin(n) - 1.319 * std::sin(2 * (fl - d + n)) - 0.227 * std::sin(2 * (fl + n)) +
       0.206 * std::sin(2 * n) + 0.143 * std::sin(ls)) /
      arc;
  f.nutation_obliquity = (9.203 * std::cos(n) + 0.574 * std::cos(2 * (fl - d + n)) +
                          0.098 * std::cos(2 * (fl + n)) - 0.090 * std::cos(2 * n)) /
                         arc;
  f.nutation_c = dpsi * std::cos(nutation_eps);
  f.nutation_s = dpsi * std::sin(nutation_eps);
  return f;
}

void EclipticToEquatorialVector(const EquatorialFrame& frame, Vector3& v) {
  const double c = frame.cos_obliquity;
  const double s = frame.sin_obliquity;
  // Both new components need the old y and z, so neither is stored until both are known.
  const double y = c * v.y - s * v.z;
  const double z = s * v.y + c * v.z;
  v.y = y;
  v.z = z;
}

// Adds a first-order rotation, valid because the nutation angles are tiny. The shift is
// perpendicular to v, so the length holds to first order. All three differences are taken from the
// unchanged vector before any is added.
void ApplyNutation(const EquatorialFrame& frame, Vector3& v) {
  const double c = frame.nutation_c;
  const double s = frame.nutation_s;
  const double deps = frame.nutation_obliquity;
  const double dx = -(c * v.y + s * v.z);
  const double dy = c * v.x - deps * v.z;
  const double dz = s * v.x + deps * v.y;
  v.x += dx;
  v.y += dy;
  v.z += dz;
}

void EclipticToEquatorialVector(double T, Vector3& v) {
  // Builds the whole frame, nutation included, for one vector; for several vectors of one moment,
  // share a frame instead.
  EclipticToEquatorialVector(EquatorialFrameAt(T), v);
}

void ApplyNutation(double T, Vector3& v) {
  ApplyNutation(EquatorialFrameAt(T), v);
}

void PositionAndVelocity(double L, double B, double R, double DL, double DB, double DR,
                         Vector3& position, Vector3& velocity) {
  double sl, cl, sb, cb;
  SinCosDeg(L, sl, cl);
  SinCosDeg(B, sb, cb);
  position = {R * cl * cb, R * sl * cb, R * sb};
  // The product rule applied to the position. DL and DB must be in radians so that R times a rate
  // is a length; at L = B = 0 the velocity is (DR, R * DL, R * DB). Any scale on the rates, such
  // as 1e-4, carries over.
  velocity = {DR * cl * cb - DL * R * sl * cb - DB * R * cl * sb,
              DR * sl * cb + DL * R * cl * cb - DB * R * sl * sb, DR * sb + DB * R * cb};
}

SunVector SunVectorAt(double T, double LS, double BS, double RS) {
  const Motion motion = SunVectorMotion(T);
  SunVector sun;
  // GeocentricPosition reads the moment from here for the planet's rates, so both motions belong
  // to the same T.
  sun.T = T;
  PositionAndVelocity(LS, BS, RS, motion.dl, motion.db, motion.dr, sun.position, sun.velocity);
  return sun;
}

GeocentricResult GeocentricPosition(const SunVector& sun, double LP, double BP, double RP,
                                    int iplan, int imode) {
  const Motion body = PlanetMotion(iplan, sun.T);
  GeocentricResult g;
  g.sun = sun.position;
  Vector3 body_velocity;
  PositionAndVelocity(LP, BP, RP, body.dl, body.db, body.dr, g.helio, body_velocity);
  // Sun to body plus Earth to Sun is Earth to body.
  g.geo = {g.helio.x + g.sun.x, g.helio.y + g.sun.y, g.helio.z + g.sun.z};
  // Measured before the corrections, so delta0 is the geometric distance in every mode.
  g.delta0 = std::sqrt(g.geo.x * g.geo.x + g.geo.y * g.geo.y + g.geo.z * g.geo.z);
  // The two vectors cancel only up to rounding for the Earth, so zero is set outright; a zero
  // delta0 also cancels the corrections below.
  if (iplan == kReduceEarth) {
    g.geo = {};
    g.delta0 = 0.0;
  }
  // Light time: 0.00578 days per AU, times the 1e-4 unit of the rates.
  const double fac = 0.00578 * g.delta0 * 1e-4;
  // Moves the body back to where it was when the light left it.
  if (imode == kAstrometric) {
    g.geo.x -= fac * body_velocity.x;
    g.geo.y -= fac * body_velocity.y;
    g.geo.z -= fac * body_velocity.z;
  } else if (imode == kApparent) {
    // Body plus Sun velocity is the motion relative to the Earth, which covers aberration too. For
    // the Sun at 1 AU the shift is 0.00578 * 0.0172, about 9.9e-5 radian or 20.5 arc seconds.
    g.geo.x -= fac * (body_velocity.x + sun.velocity.x);
    g.geo.y -= fac * (body_velocity.y + sun.velocity.y);
    g.geo.z -= fac * (body_velocity.z + sun.velocity.z);
  }
  return g;
}

GeocentricResult GeocentricPosition(double T, double LP, double BP, double RP, double LS, double BS,
                                    double RS, int iplan, int imode) {
  return GeocentricPosition(SunVectorAt(T, LS, BS, RS), LP, BP, RP, iplan, imode);
}

}  // namespace pendrel
