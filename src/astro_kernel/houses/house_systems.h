#pragma once
// The thirteen house systems as plain functions of the local frame: the right
// ascension of the Midheaven (RAMC), the obliquity of the ecliptic and the
// geographic latitude, all in degrees. The chart-level entry points that take
// a moment and a place and read the chosen system sit in house_cusps.h.
#include <array>

namespace pendrel {

// Values of the "House_System" setting.
enum HouseSystem : int {
  kHouseTopocentric = 0,
  kHousePlacidus = 1,
  kHouseRegiomontanus = 2,
  kHouseCampanus = 3,
  kHouseKoch = 4,
  kHouseEqualAscendant = 5,
  kHouseEqualMidheaven = 6,
  kHouseSolar = 7,
  kHouseEqualEastPoint = 8,
  kHouseDayEastPoint = 9,
  kHouseMorinus = 10,
  kHouseWholeSign = 11,
  kHousePorphyry = 12,
};
inline constexpr int kHouseSystemCount = 13;

// North of this latitude (degrees, exclusive) the user is offered a house
// system that still works there; the south is never asked.
inline constexpr double kHighLatitudeLimit = 66.0;

// Cusps 1..12 at indices 0..11, degrees in [0, 360).
using HouseCuspArray = std::array<double, 12>;

struct HouseFrame {
  double ramc = 0;           // right ascension of the Midheaven, degrees
  double obliquity = 0;      // true obliquity of the ecliptic, degrees
  double latitude = 0;       // geographic latitude, degrees, north positive, -90..90
  double sun_longitude = 0;  // the Sun's ecliptic longitude, degrees (solar houses)
};

// Equatorial distance of cusp i (1..12) from the RAMC: 30 i + 60, so cusp 1
// has 90 and cusp 10 has 360.
constexpr double HouseOffset(int i) {
  return 30.0 * i + 60.0;
}

// True when `system` can fail north of the limit and the latitude lies there:
// every system except the equal, solar, East Point, Morinus and whole-sign ones.
bool HouseSystemNeedsHighLatitudeChoice(int system, double latitude);

// True when Placidus and Koch have no cusps at this latitude: inside a polar
// circle, |tan(latitude) tan(obliquity)| >= 1, where circles of the sky never
// cross the horizon. Those two systems then give Porphyry cusps.
bool BeyondPolarCircle(double latitude, double obliquity);

// Regiomontanus-type cusp for the equatorial offset h from the RAMC (degrees):
// the ecliptic longitude where the house circle through the north and south
// points at offset h meets the ecliptic. h = 90 gives the Ascendant, h = 360
// the Midheaven.
double RegiomontanusCusp(double ramc, double obliquity, double latitude, double h);

// East Point for the RAMC: the ecliptic longitude (degrees, [0, 360)) whose
// right ascension is RAMC + 90.
double EastPointLongitude(double ramc, double obliquity);
// Vertex for the RAMC at a latitude (degrees, [0, 360)); within 0.1 degree
// of the equator the cotangent of the latitude is left out.
double VertexLongitude(double ramc, double obliquity, double latitude);

// Topocentric cusp i (1..6) by rotation vectors; angles in radians, the
// result in radians in [0, 2 pi). Cusp 1 is the Ascendant, cusp 4 the IC.
double TopocentricHouseCusp(int i, double ramc, double obliquity, double latitude);

// Placidus semi-arc search: the first x (degrees, from `start` upward) where
// f(x) = cos x + a sin(k x + ramc) changes sign, returned within 0.0001 degree
// below the change. The search covers one full turn of x; with no sign
// change there (a place beyond the polar circle), or for an argument that is
// not a finite number, it returns 1e10.
double PlacidusSearch(double a, double k, double ramc, double start);

// Cusps of `system` (0..12) for the frame, reduced to [0, 360); the solar
// system gives 1e10 cusps when the Sun's longitude is missing. False, with
// `cusps` untouched, for a system outside 0..12.
bool CuspsOfSystem(int system, const HouseFrame& frame, HouseCuspArray& cusps);

}  // namespace pendrel
