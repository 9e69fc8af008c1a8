#pragma once
// Right ascension and ecliptic longitude of points on the ecliptic, and the
// angles of a place: midheaven, ascendant and vertex. Degrees; moments in
// Julian centuries of universal time from JD 2415020.0; longitude east
// positive.

namespace pendrel {

// The fixed obliquity of the quick conversions, degrees.
inline constexpr double kFixedObliquity = 23.44578375;

// The ecliptic longitude whose right ascension is the given one, 0..360.
double LongitudeOfRightAscension(double right_ascension);
// The right ascension of an ecliptic longitude, 0..360.
double RightAscensionOfLongitude(double longitude);
// The same with the true obliquity of the moment.
double RightAscensionAtTime(double longitude, double moment);

// The midheaven and ascendant of the place, 0..360; with `continuous` a
// growing angle instead (about 361 degrees a day, never wrapping), for
// series that must not jump at 360.
double MidheavenOfPlace(bool continuous, double longitude, double moment);
double AscendantOfPlace(bool continuous, double longitude, double latitude, double moment);
// The vertex, 0..360; within 0.1 degree of the equator the latitude term is
// left out.
double VertexOfPlace(double longitude, double latitude, double moment);

}  // namespace pendrel
