#pragma once
// The places of the added objects that are not bodies of an ephemeris: a
// planet's longitude at its nearest station, the midpoint of two bodies and
// the direction of the resultant gravitation or tidal pull of a set of
// bodies. All run on the program's own planetary theories (BodyLongitude,
// BodyPosition), never on the Swiss Ephemeris library.
//
// Moments are Julian centuries from JD 2415020, universal time; longitudes
// degrees 0..360; 1e10 is "no value". Bodies are 0 Sun, 1 Moon, 2 Mercury ..
// 9 Pluto.
#include <array>
#include <cstdint>

namespace pendrel {

struct TBirthData;
struct TNewObjectDef;

inline constexpr int kForceBodies = 10;

// The masses, in solar masses, of the bodies a resultant point sums, by body
// number. The heliocentric table holds the Earth at index 0.
struct TForceMasses {
  std::array<double, kForceBodies> Geo;
  std::array<double, kForceBodies> Helio;
};
const TForceMasses& ForceMasses();

// Station kinds and search directions of a turning point.
inline constexpr std::uint8_t kStationRetrogradeToDirect = 0;
inline constexpr std::uint8_t kStationDirectToRetrograde = 1;
inline constexpr std::uint8_t kStationEither = 2;
inline constexpr std::uint8_t kSearchBackward = 0;
inline constexpr std::uint8_t kSearchForward = 1;

struct TStationParameters {
  std::int32_t Body = 2;  // 2 Mercury .. 9 Pluto
  std::uint8_t Kind = kStationEither;
  std::uint8_t Direction = kSearchForward;
};

// A station at the middle of three successive longitudes, the first being
// the one next to the start moment: the two arcs change sign; kind 0 asks
// the first arc to be negative (retrograde turns direct), kind 1 positive
// (direct turns retrograde), kind 2 either. The same in both directions.
bool StationTest(double l0, double l1, double l2, std::uint8_t kind);

// Search bounds: a coarse search of whole days gives up after this many
// days, a fine search of tenths of a day after this many steps.
inline constexpr int kStationCoarseDays = 800;
inline constexpr int kStationFineSteps = 40;

// The geocentric longitude of the body at the station of the asked kind
// nearest to the moment in the asked direction: a coarse search by days,
// then a fine one by tenths of a day from half a day before the coarse
// estimate, each placing the station at the vertex of the parabola through
// its three longitudes. 1e10 when a search runs past its bound or the body
// has no longitude.
double StationLongitude(const TStationParameters& station, double moment);
// The moment of that station, or 1e10.
double StationMoment(const TStationParameters& station, double moment);

struct TMidpointPositions {
  double GeoLongitude = 1e10;
  double HelioLongitude = 1e10;
  double Declination = 1e10;
};
// The midpoint of two bodies: the geocentric longitudes' midpoint on the
// shorter arc (made topocentric for the place first when the calculation's
// parallax switch is on), the heliocentric longitudes' midpoint (none with
// the Moon; body 0 stands for the Earth there) and the plain mean of the
// declinations; each 1e10 when either
// body lacks its value. The place is decimal degrees, east positive.
TMidpointPositions MidpointPositions(int body1, int body2, double moment, double place_latitude,
                                     double place_longitude);

struct TResultantPoint {
  double GeoLongitude = 90;
  double HelioLongitude = 90;
};
// The direction of the summed pull m / r^2 (force 0) or tide m / r^3 (force
// 1) of the bodies 0..9 of the set, geocentric and then heliocentric (the
// Moon left out, body 0 being the Earth there); a body without a longitude
// or distance adds nothing, and an empty sum points at 90 degrees.
TResultantPoint ResultantForcePoint(const TNewObjectDef& def, const TBirthData& birth,
                                    double moment);

}  // namespace pendrel
