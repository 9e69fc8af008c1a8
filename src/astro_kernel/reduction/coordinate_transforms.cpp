/*
 * Turns directions between ecliptic and equatorial axes, shifts them to an observer's place, and
 * supplies the sidereal time and obliquity those steps need. Nothing is kept between calls. A
 * conversion of a longitude and latitude pair that takes T works out the obliquity and hands it to
 * the form taking ObliquityOfDate; callers with several bodies at one moment can build that value,
 * or a TopocentricFrame, once and reuse it. Trigonometry runs on radians inside, while arguments
 * and results of the conversions are degrees.
 */
#include "astro_kernel/reduction/coordinate_transforms.h"

#include <cmath>
#include <numbers>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

double Reduce360(double degrees) {
  // An angle inside the circle is its own remainder, as FloatMod gives it:
  // the whole part and the fraction add up to it exactly.
  if (degrees > 0 && degrees < 360) return degrees;
  const double a = FloatMod(360, degrees);  // 360 for an exact negative multiple
  // Folds that 360 to 0, so -720 gives 0 and the result stays below 360.
  return a >= 360 ? a - 360 : a;
}

double ArcSinRad(double x) {
  return ArcSinSafe(x);
}

// Takes the angle from its sine, sqrt(1 - x * x), and its cosine x. The argument must lie in
// -1..1, as the radicand is negative beyond.
double ArcCosRad(double x) {
  if (x == 0) return kPi / 2;
  return ArcTanFull(std::sqrt(1 - x * x), x);
}

double ArcTan2Deg(double y, double x) {
  return ArcTanFull(y, x) * kRadiansToDegrees;
}

double MeanSiderealRevolutions(double T) {
  return 0.276919389 + 100.0021359 * T + 1.075e-06 * T * T;
}

double LocalSiderealTime(double T, double longitude) {
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  // Only the hours are used below; the date parts are outputs the call requires.
  CenturiesToDate(T, year, month, day, hours, packed);
  // The polynomial is in hours, so the longitude is divided by 15: a place 30 degrees east is 2
  // hours ahead.
  const double lst =
      FloatMod(24, 6.6460659 + 2400.051262 * T + 2.581e-05 * T * T + longitude / 15 + hours);
  return lst >= 24 ? lst - 24 : lst;
}

double TrueObliquity(double T) {
  // The cubic is the mean obliquity in degrees; the cosine term is in arc seconds, hence the 3600.
  // At T = 0 it adds 9.21 * cos(259.1833) / 3600, about -0.00048, giving about 23.45181.
  return 23.452294 - 0.0130125 * T - 1.64e-06 * T * T + 5.03e-07 * T * T * T +
         (9.21 + 0.00091 * T) * CosDeg(259.1833 - 1934.142 * T + 0.002078 * T * T) / 3600;
}

ObliquityOfDate ObliquityAt(double T) {
  const double e = TrueObliquity(T);
  ObliquityOfDate o{e, 0.0, 1.0, std::tan(e * kDegreesToRadians)};
  SinCosDeg(e, o.sine, o.cosine);
  return o;
}

namespace {

// The obliquity without its tangent, for the single conversions.
ObliquityOfDate SineAndCosineAt(double T) {
  const double e = TrueObliquity(T);
  // The tangent stays 0, so this value must not reach DeclinationToLongitude, which divides by it.
  ObliquityOfDate o{e, 0.0, 1.0, 0.0};
  SinCosDeg(e, o.sine, o.cosine);
  return o;
}

}  // namespace

// Rotates the unit vector about the axis through the equinox and reads the angles off the result.
// Latitude comes before longitude here, but right ascension before declination; all are doubles,
// so a swap compiles unnoticed. Latitude 0 and longitude 90 give right ascension 90 and a
// declination equal to the obliquity.
void EclipticToEquatorial(const ObliquityOfDate& e, double latitude, double longitude,
                          double& right_ascension, double& declination) {
  double sb, cb, sl, cl;
  SinCosDeg(latitude, sb, cb);
  SinCosDeg(longitude, sl, cl);
  const double se = e.sine, ce = e.cosine;
  declination = ArcSinRad(sb * ce + cb * se * sl) * kRadiansToDegrees;
  right_ascension = Reduce360(ArcTan2Deg(sl * cb * ce - sb * se, cl * cb));
}

void EclipticToEquatorial(double T, double latitude, double longitude, double& right_ascension,
                          double& declination) {
  EclipticToEquatorial(SineAndCosineAt(T), latitude, longitude, right_ascension, declination);
}

// The rotation above for latitude 0, where the terms with its sine vanish and its cosine is 1.
void EclipticPointToEquatorial(double T, double longitude, double& right_ascension,
                               double& declination) {
  const double e = TrueObliquity(T);
  const double sl = SinDeg(longitude);
  right_ascension = Reduce360(ArcTan2Deg(sl * CosDeg(e), CosDeg(longitude)));
  declination = ArcSinRad(sl * SinDeg(e)) * kRadiansToDegrees;
}

// The rotation the other way: the same formulas with the sign of the obliquity's sine reversed.
void EquatorialToEcliptic(const ObliquityOfDate& e, double right_ascension, double declination,
                          double& longitude, double& latitude) {
  double sa, ca, sd, cd;
  SinCosDeg(right_ascension, sa, ca);
  SinCosDeg(declination, sd, cd);
  const double se = e.sine, ce = e.cosine;
  latitude = ArcSinRad(sd * ce - cd * se * sa) * kRadiansToDegrees;
  longitude = Reduce360(ArcTan2Deg(sa * cd * ce + sd * se, ca * cd));
}

void EquatorialToEcliptic(double T, double right_ascension, double declination, double& longitude,
                          double& latitude) {
  EquatorialToEcliptic(SineAndCosineAt(T), right_ascension, declination, longitude, latitude);
}

TopocentricFrame TopocentricFrameAt(double place_latitude, double place_longitude, double T) {
  const double theta = LocalSiderealTime(T, place_longitude) * 15;
  const double e = TrueObliquity(T);
  TopocentricFrame f;
  SinCosDeg(place_latitude, f.sin_latitude, f.cos_latitude);
  SinCosDeg(theta, f.sin_ramc, f.cos_ramc);
  SinCosDeg(e, f.sin_obliquity, f.cos_obliquity);
  return f;
}

void TopocentricCorrection(const TopocentricFrame& f, double& longitude, double& latitude,
                           double distance) {
  // Written as a negation so that a NaN distance also returns here.
  if (!(distance > 0) || IsMissing(distance)) return;
  // Parallax grows as the body nears: 0.00244 degree at 1 AU, but about 0.95 at 0.00257 AU, the
  // Moon's distance.
  const double q = kParallaxAtOneAu / distance;
  const double sq = SinDeg(q);
  const double sp = f.sin_latitude, cp = f.cos_latitude;
  const double se = f.sin_obliquity, ce = f.cos_obliquity;
  const double st = f.sin_ramc, ct = f.cos_ramc;
  double sl, cl, sb, cb;
  SinCosDeg(longitude, sl, cl);
  SinCosDeg(latitude, sb, cb);
  // The observer's offset from the Earth's centre, in units of the body's distance, is subtracted
  // axis by axis; n is the component towards the equinox.
  const double n = cl * cb - cp * sq * ct;
  const double new_longitude = Reduce360(ArcTan2Deg(sl * cb - sq * (sp * se + cp * ce * st), n));
  // n over the cosine of the new longitude is the vector's length within the ecliptic plane, so
  // the new longitude has to be known first.
  latitude = std::atan(CosDeg(new_longitude) * (sb - sq * (sp * ce - cp * se * st)) / n) *
             kRadiansToDegrees;
  longitude = new_longitude;
}

void TopocentricCorrection(double& longitude, double& latitude, double place_latitude,
                           double place_longitude, double T, double distance) {
  if (!(distance > 0) || IsMissing(distance)) return;
  TopocentricCorrection(TopocentricFrameAt(place_latitude, place_longitude, T), longitude, latitude,
                        distance);
}

double DeclinationToLongitude(const ObliquityOfDate& obliquity, double declination,
                              double right_ascension) {
  if (IsMissing(declination)) return Reduce360(right_ascension);
  const double e = obliquity.degrees;
  const double a = Reduce360(right_ascension);
  double d = declination;
  // With an obliquity of 23.44, a declination of 24 folds to 22.88 and -24 to -22.88, which keeps
  // y within -1..1.
  if (d > e) d = 2 * e - d;
  if (d < -e) d = -2 * e - d;
  double sd, cd;
  SinCosDeg(d, sd, cd);
  // y is the sine of the longitude and x below its cosine, both for a point on the ecliptic.
  const double y = sd / obliquity.sine;
  const double w = sd / obliquity.tangent;
  // At the solstice points the radicand is zero and may round below it.
  double x = std::sqrt(std::fmax(0.0, cd * cd - w * w));
  // Two longitudes share a declination; the right ascension picks one. Declination 0 gives 0 for a
  // right ascension of 10 and 180 for one of 170.
  if (a > 90 && a < 270) x = -x;
  const double result = Reduce360(ArcTan2Deg(y, x));
  return std::isfinite(result) ? result : 0;
}

double DeclinationToLongitude(double declination, double right_ascension, double T) {
  if (IsMissing(declination)) return Reduce360(right_ascension);
  return DeclinationToLongitude(ObliquityAt(T), declination, right_ascension);
}

double ProserpinaLongitude(double T) {
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(T, year, month, day, hours, packed);
  // Months are taken as 30.5 days and the hours are ignored, so the longitude moves in steps of
  // whole days.
  const double f = day / 30.5;
  const double m = f + (month - 1);
  // A steady 0.0384 degree a month counted from January 1900, plus a swing of 0.35 degree. The
  // sine's argument is in radians: 0.523 a month repeats after about 12 months.
  return 0.35 * std::sin(0.523 * (m + 3.23 - (year - 2009) / 65.0)) +
         (f + 12.0 * (year - 1900) + month - 1) * 0.0384 - 8.64 + 180;
}

}  // namespace pendrel
