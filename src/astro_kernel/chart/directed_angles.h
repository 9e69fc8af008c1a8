#pragma once
// Directed moments of a natal chart: the moment at which an angle of the
// natal place has moved by the solar arc between the natal and a target
// moment, or the moment of one day for each year. Degrees; moments Julian
// centuries from JD 2415020.0; longitude east positive.
#include <array>

namespace pendrel {

// The days of the year of one-day-for-a-year directions.
inline constexpr double kDirectionYearDays = 365.24219879;

// Method 0 one day for a year; 1 the meridian arc (midheaven); 2 the Sun's
// angle in the frame of the place; 3 the sidereal angle of the place.
// 1e10 when the Sun has no angle in the frame of the place (method 2).
double DirectedMoment(int method, double longitude, double latitude, double target, double natal);
// DirectedMoment of its own result taken as the target.
double DoubleDirectedMoment(int method, double longitude, double latitude, double target,
                            double natal);

// The right ascension of the natal Sun plus that of the midheaven at the
// moment, less those of the Sun at the moment and of the natal midheaven,
// 0..360 (the true obliquity of the moment).
double MeridianArcAngle(double natal_sun, double natal_midheaven, double moment, double longitude);
// The sidereal angle of the place, growing about 360.9856 degrees a day.
double ContinuousSiderealAngle(double longitude, double moment);
// The angle of a body (ecliptic longitude and latitude) in the frame of the
// place, 0..360, from the first root of SineLineRoots; 1e10 without one.
double BodyPlaceAngle(double longitude, double latitude, double moment, double body_longitude,
                      double body_latitude);
double SunPlaceAngle(double longitude, double latitude, double moment);

// The roots of the body's equation in the frame of the place (latitude,
// declination, right ascension and RAMC in degrees); 1e9 in every slot
// without one.
inline constexpr double kNoRoot = 1e9;
std::array<double, 4> SineLineRoots(double latitude, double declination, double right_ascension,
                                    double ramc);

}  // namespace pendrel
