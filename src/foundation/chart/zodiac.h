#pragma once
// Zodiac arithmetic shared by the chart, event and drawing code: signs of a
// longitude, the sidereal correction (ayanamsa), houses from twelve cusps,
// intercepted signs, sign rulers and the dignities of the ten planets.
//
// Signs are numbered 1..12 from Aries, 30 degrees each. Positions arrays hold
// one value per chart object (0..39); objects 18..29 are the house cusps of
// houses 1..12 (18 the ascendant, 27 the midheaven); 1e10 marks a missing value.
#include <array>
#include <cstdint>
#include <span>

#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"
#include "foundation/math/real6.h"

namespace pendrel {

using Positions = std::span<const double, kChartObjectCount>;
using Real6Positions = std::span<const Real6, kChartObjectCount>;

inline constexpr int kSiderealSystemCount = 18;
// Names of the sidereal systems 0..17, as the options list shows them.
extern const char* const kSiderealSystemNames[kSiderealSystemCount];

// Trunc(longitude / 30) + 1 with 13 folded to 1. Callers normalise first:
// -10 gives 1 and -40 gives 0.
int SignNumber(double longitude);
// The sign of the longitude in the sidereal zodiac of the selected system.
int SiderealSignNumber(double longitude, double moment);

// Sidereal correction in degrees at `moment` (Julian centuries from
// JD 2415020.0) for sidereal system 0..17, interpolated linearly in a table of
// quarter centuries from 1500 BC to AD 3500; outside it the nearest end row.
// 1e10 for a missing moment or a system outside 0..17.
double Ayanamsa(double moment, int system);
// The same for the program's selected system (Program().SiderealSystem).
double Ayanamsa(double moment);

// 0 stays 0; n + 6 when that is below 13, else n - 6.
int OppositeSign(int sign);
// Cusp object 18..29 to the opposite cusp object.
int OppositeCusp(int cusp_object);
// House 1..12 to its cusp object 18..29.
constexpr int HouseCuspObject(int house) {
  return 17 + house;
}

// True when none of the cusps (objects 18..29) is missing.
bool HouseCuspsValid(Positions positions);
bool HouseCuspsValidReal6(Real6Positions positions);
bool HouseCuspsValidChart(const TChartRec& chart);  // on the geocentric longitudes

// House 1..12 that holds the longitude: the first house h whose arc from its
// cusp to the next cusp holds it, ends included (a longitude on the cusp of
// house h + 1 is in house h). 0 when the cusps are incomplete. Arcs run
// forward from each cusp, so a house wider than 180 degrees keeps its own
// longitudes instead of taking those of the shorter arc across the circle.
int HouseOfLongitude(Positions positions, double longitude);
int HouseOfLongitudeReal6(Real6Positions positions, double longitude);
int HouseOfLongitudeChart(const TChartRec& chart, double longitude);

// The longitude moved into the space of the chart's houses: its place within
// its sign is mapped proportionally onto the arc from the cusp of the house of
// that number to the next cusp (a longitude 10 degrees into Taurus lies a
// third of the way from cusp 2 to cusp 3). 1e10 when the chart has no
// ascendant or either of the two cusps is missing.
double ZodiacToHouseSpace(const TChartRec& chart, double longitude);
// The other way: a house position p (30 degrees a house from the first
// cusp) becomes the longitude that lies as far through the arc from cusp
// h to the next cusp as p lies through house h. 1e10 when p is missing or
// either of the two cusps is.
double MundaneToLongitude(const TChartRec& chart, double p);

// True when the signs on cusp h and on the next cusp (cusp 1 after 12) differ
// and are not neighbours; false when either cusp is missing.
bool HouseHasInterceptedSign(Positions positions, int house);
// True when no cusp lies in the sign of the longitude; false when the cusps
// are incomplete.
bool SignIsIntercepted(Positions positions, double longitude);
// The ruling planets of the sign on cusp h; empty when the cusp is missing.
void RulerSetOfCusp(int house, Positions positions, ObjectSet& out);

// The four dignity tables, one object set per sign: level 0 the rulers, 1
// exaltation, 2 detriment, 3 fall. One program-wide set, which the rules
// editor changes; a new set holds the classical rulers with the modern
// rulers of Scorpio, Aquarius and Pisces.
struct DignityTables {
  std::array<std::array<ObjectSet, 12>, 4> Levels;  // [level][sign - 1]
  // The one main ruler of each sign (object 0..9), [sign - 1]; it starts as
  // the sign's ruler in Levels[0].
  std::array<std::uint8_t, 12> SignMainRuler = {4, 3, 2, 1, 0, 2, 3, 9, 5, 6, 7, 8};
  DignityTables();
  bool operator==(const DignityTables&) const = default;
};
DignityTables& Dignities();

// The objects of the sign's dignity table of the given level. Empty outside
// signs 1..12 and levels 0..3.
ObjectSet DignityPlanets(int level, int sign);
// 3, 2, 1 or 0 by the first table, in that order, whose set for the sign of
// the longitude holds the planet (a later table overrides an earlier one);
// -1 when none.
int PlanetDignityInSign(int planet, double longitude);
// The same with the house of the longitude taken as the sign number; -1 when
// no house holds the longitude.
int PlanetDignityInHouse(int planet, Positions positions, double longitude);

}  // namespace pendrel
