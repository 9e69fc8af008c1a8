/*
 * Places longitudes in signs and houses, corrects them for the sidereal zodiac, and looks up
 * planets' dignities. Sidereal corrections come from a fixed table searched by moment. House
 * questions first copy the twelve cusps with ReadCusps, which refuses an incomplete set, and the
 * Real6 and chart variants only convert their input and call the same code. Dignity lookups read
 * the one shared table set behind Dignities(), so an edit there changes later answers. Missing
 * input gives 0, -1, false, an empty set or 1e10, depending on the result type.
 */
#include "foundation/chart/zodiac.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"

namespace pendrel {

// The position in this list is the system number, and the same number picks the column of
// SiderealRow::correction, so both must keep one order.
const char* const kSiderealSystemNames[kSiderealSystemCount] = {
    "Fagan/Bradley",
    "Lahiri",
    "DeLuce",
    "Raman",
    "Usha-Shasi",
    "Krishnamurti",
    "Djwhal Khul",
    "Yukteshwar",
    "JN Bhashin",
    "Babylonian Kugler 1",
    "Babylonian Kugler 2",
    "Babylonian Kugler 3",
    "Babylonian Huber",
    "Babylonian (eta Piscium star)",
    "Aldebaran 15 Taurus",
    "Hipparchos",
    "Sassanian",
    "Galactic Center 0-Sagitarius",
};

namespace {

struct SiderealRow {
  double moment;
  float correction[kSiderealSystemCount];
};

// The rows must stand in ascending order of moment, because Ayanamsa finds its interval by binary
// search.
constexpr SiderealRow kSiderealTable[] = {
#include "foundation/chart/sidereal_table.inc"
};
constexpr int kSiderealRows = sizeof(kSiderealTable) / sizeof(kSiderealTable[0]);
// 200 steps of a quarter century span the 5000 years and need 201 rows, counting both ends.
static_assert(kSiderealRows == 201);

}  // namespace

int SignNumber(double longitude) {
  // The negated comparison also catches NaN, and it keeps hugely negative values away from the
  // conversion to int below.
  if (IsMissing(longitude) || !(longitude > -1e9)) return 0;  // no sign for a missing value
  double whole = std::trunc(longitude / 30);
  int sign = static_cast<int>(whole) + 1;
  // Exactly 360 gives 12 + 1 = 13, which is the first sign again.
  return sign == 13 ? 1 : sign;
}

int SiderealSignNumber(double longitude, double moment) {
  double correction = Ayanamsa(moment);
  if (IsMissing(correction) || IsMissing(longitude)) return 0;
  // The difference is brought into the circle before the division: longitude 10 with a correction
  // of 24 gives -14, then 346, which is sign 12.
  int sign = static_cast<int>(std::trunc(FloatMod(360, longitude - correction) / 30)) + 1;
  return sign == 13 ? 1 : sign;
}

double Ayanamsa(double moment, int system) {
  // NaN would pass both end tests below and reach the search, so it is turned away here.
  if (system < 0 || system >= kSiderealSystemCount || std::isnan(moment) || IsMissing(moment))
    return kMissing;
  const SiderealRow& first = kSiderealTable[0];
  const SiderealRow& last = kSiderealTable[kSiderealRows - 1];
  if (moment < first.moment) return first.correction[system];
  if (moment > last.moment) return last.correction[system];
  // The first interval [T_i, T_i+1] that holds the moment.
  const SiderealRow* upper =
      std::lower_bound(kSiderealTable + 1, kSiderealTable + kSiderealRows, moment,
                       [](const SiderealRow& row, double t) { return row.moment < t; });
  // The search starts at the second row, so there is always a row before upper. The end test above
  // has already returned for moments past the last row, so upper is a real row too.
  const SiderealRow* lower = upper - 1;
  return static_cast<double>(LinearInterpolate(lower->correction[system], upper->correction[system],
                                               lower->moment, upper->moment, moment));
}

double Ayanamsa(double moment) {
  return Ayanamsa(moment, Program().SiderealSystem);
}

int OppositeSign(int sign) {
  if (sign == 0) return 0;
  // Sign 6 gives 12, while sign 7 would give 13 and so becomes 1.
  return sign + 6 < 13 ? sign + 6 : sign - 6;
}

int OppositeCusp(int cusp_object) {
  // Object 18 gives 24, and object 24 gives 30, which wraps to 18.
  int opposite = cusp_object + 6;
  return opposite >= 30 ? opposite - 12 : opposite;
}

namespace {

// The twelve cusps in house order, or nothing when one is missing.
struct Cusps {
  double longitude[13];  // index 1..12
};

// On false the cusps are filled only up to the missing one and must not be used.
bool ReadCusps(Positions positions, Cusps& cusps) {
  for (int house = 1; house <= 12; ++house) {
    double value = positions[HouseCuspObject(house)];
    if (IsMissing(value)) return false;
    cusps.longitude[house] = value;
  }
  return true;
}

int NextHouse(int house) {
  return house == 12 ? 1 : house + 1;
}

// The arc of house h runs forward from its cusp to the next cusp, ends
// included. Measured forward, a house wider than 180 degrees keeps its own
// longitudes; the shorter arc between the two cusps would be the other side
// of the circle and take longitudes of the neighbouring houses.
int HouseOfLongitude(const Cusps& cusps, double longitude) {
  double x = FloatMod(360, longitude);
  for (int house = 1; house <= 12; ++house) {
    double start = cusps.longitude[house];
    // With cusp 1 at 350 and cusp 2 at 20, the width is 30. Longitude 5 has offset 15 and lies in
    // house 1, although its number is smaller than the cusp's.
    double width = FloatMod(360, cusps.longitude[NextHouse(house)] - start);
    double offset = FloatMod(360, x - start);
    if (offset >= 360) offset -= 360;  // an exact negative multiple of 360 folds to 360
    if (width >= 360) width -= 360;
    // Houses are tried from 1 upwards, so a longitude exactly on cusp 1 is in house 1 and not at
    // the end of house 12.
    if (offset <= width) return house;
  }
  return 0;
}

// All 40 values are converted into an array that the caller keeps as a local, because the
// Positions span made from it does not own its data.
std::array<double, kChartObjectCount> ToDoubles(Real6Positions positions) {
  std::array<double, kChartObjectCount> values;
  for (int n = 0; n < kChartObjectCount; ++n) values[n] = Real6ToDouble(positions[n]);
  return values;
}

// The start contents of the dignity tables: planets 0..9 as bits, per level
// 0..3 and sign 1..12.
enum : unsigned {
  // Bit n stands for object n. The DignityTables constructor relies on this when it tests 1u <<
  // planet.
  kSun = 1u << 0,
  kMoon = 1u << 1,
  kMercury = 1u << 2,
  kVenus = 1u << 3,
  kMars = 1u << 4,
  kJupiter = 1u << 5,
  kSaturn = 1u << 6,
  kUranus = 1u << 7,
  kNeptune = 1u << 8,
  kPluto = 1u << 9
};

// Rows are levels and columns are signs from Aries. A cell may join several planets, and 0 leaves
// that sign's set empty.
constexpr unsigned kStartDignity[4][12] = {
    // Rulers.
    {kMars, kVenus, kMercury, kMoon, kSun, kMercury, kVenus, kPluto, kJupiter, kSaturn, kUranus,
     kNeptune},
    {kSun, kMoon, 0, kJupiter | kNeptune, kPluto, kMercury, kSaturn, kUranus, 0, kMars,
     kMercury | kNeptune, kVenus},
    {kVenus, kMars, kJupiter, kSaturn, kSaturn, kJupiter, kMars, kVenus, kMercury, kMoon, kMoon,
     kMercury},
    {kSaturn, kMars, kJupiter, kMars, kSaturn, kVenus, kSun, kMoon, kMercury, kJupiter, kMoon,
     kMercury},
};

int DignityOfPlanet(int planet, int sign) {
  if (sign < 1 || sign > 12) return -1;
  const auto& levels = Dignities().Levels;
  // Going down from level 3 lets the higher level win: Mercury in sign 6 stands in the start
  // tables at levels 0 and 1, and the answer is 1.
  for (int level = 3; level >= 0; --level)
    if (levels[static_cast<std::size_t>(level)][static_cast<std::size_t>(sign - 1)].Contains(
            planet))
      return level;
  return -1;
}

}  // namespace

bool HouseCuspsValid(Positions positions) {
  Cusps cusps;
  return ReadCusps(positions, cusps);
}

bool HouseCuspsValidReal6(Real6Positions positions) {
  auto values = ToDoubles(positions);
  return HouseCuspsValid(values);
}

int HouseOfLongitude(Positions positions, double longitude) {
  Cusps cusps;
  if (!ReadCusps(positions, cusps)) return 0;
  return HouseOfLongitude(cusps, longitude);
}

int HouseOfLongitudeReal6(Real6Positions positions, double longitude) {
  auto values = ToDoubles(positions);
  return HouseOfLongitude(values, longitude);
}

bool HouseCuspsValidChart(const TChartRec& chart) {
  return HouseCuspsValid(chart.GeoLongitude);
}

int HouseOfLongitudeChart(const TChartRec& chart, double longitude) {
  return HouseOfLongitude(chart.GeoLongitude, longitude);
}

double ZodiacToHouseSpace(const TChartRec& chart, double longitude) {
  if (IsMissing(chart.GeoLongitude[HouseCuspObject(1)]) || IsMissing(longitude)) return kMissing;
  double x = FloatMod(360, longitude);
  if (x >= 360) x -= 360;  // FloatMod folds an exact negative multiple of 360 to 360
  // x is now at least 0 and below 360, so the sign is 1..12 and can serve directly as a house
  // number.
  int sign = SignNumber(x);
  int next = sign == 12 ? 1 : sign + 1;
  double from = chart.GeoLongitude[HouseCuspObject(sign)];
  double to = chart.GeoLongitude[HouseCuspObject(next)];
  if (IsMissing(from) || IsMissing(to)) return kMissing;
  // With cusp 2 at 40 and cusp 3 at 70, longitude 40 lies a third of the way through sign 2 and
  // becomes 50.
  return InterpolateAngle2(from, to, 30.0 * (sign - 1), 30.0 * (next - 1), x);
}

double MundaneToLongitude(const TChartRec& chart, double p) {
  if (IsMissing(p)) return kMissing;
  double x = FloatMod(360, p);
  if (x >= 360) x -= 360;
  // The minimum keeps the house at 12 should x / 30 round up to 12 just below the full circle.
  const int house = std::min(12, static_cast<int>(x / 30) + 1);
  const int next = house == 12 ? 1 : house + 1;
  const double from = chart.GeoLongitude[HouseCuspObject(house)];
  const double to = chart.GeoLongitude[HouseCuspObject(next)];
  if (IsMissing(from) || IsMissing(to)) return kMissing;
  double width = FloatMod(360, to - from);
  if (width >= 360) width -= 360;
  // The forward width carries a house across 0 degrees. With cusp 2 at 40 and cusp 3 at 80, p = 45
  // is halfway through house 2 and gives 60.
  const double result = FloatMod(360, from + (x - 30.0 * (house - 1)) / 30 * width);
  return result >= 360 ? result - 360 : result;
}

bool HouseHasInterceptedSign(Positions positions, int house) {
  if (house < 1 || house > 12) return false;
  double here = positions[HouseCuspObject(house)];
  double next = positions[HouseCuspObject(NextHouse(house))];
  if (IsMissing(here) || IsMissing(next)) return false;
  int a = SignNumber(here);
  int b = SignNumber(next);
  if (a == b) return false;
  // Signs 12 and 1 give a step of 1 and are neighbours. Signs 1 and 3 give 2, so sign 2 lies
  // between the cusps without one of its own.
  int step = ((b - a) % 12 + 12) % 12;  // signs from a forward to b
  return step != 1 && step != 11;
}

bool SignIsIntercepted(Positions positions, double longitude) {
  Cusps cusps;
  if (!ReadCusps(positions, cusps)) return false;
  int sign = SignNumber(longitude);
  for (int house = 1; house <= 12; ++house)
    if (SignNumber(cusps.longitude[house]) == sign) return false;
  return true;
}

DignityTables::DignityTables() {
  for (std::size_t level = 0; level < 4; ++level)
    for (std::size_t sign = 0; sign < 12; ++sign)
      for (int planet = 0; planet <= 9; ++planet)
        if (kStartDignity[level][sign] & (1u << planet)) Levels[level][sign].Add(planet);
}

// The tables are built on the first call, and the reference lets an editor change them in place.
DignityTables& Dignities() {
  static DignityTables tables;
  return tables;
}

// The set is returned as a copy, so changing the result leaves the shared tables alone.
ObjectSet DignityPlanets(int level, int sign) {
  if (level < 0 || level > 3 || sign < 1 || sign > 12) return ObjectSet{};
  return Dignities().Levels[static_cast<std::size_t>(level)][static_cast<std::size_t>(sign - 1)];
}

void RulerSetOfCusp(int house, Positions positions, ObjectSet& out) {
  // Emptied first, so that the early returns below leave an empty set and not the caller's old
  // one.
  out.Clear();
  if (house < 1 || house > 12) return;
  double cusp = positions[HouseCuspObject(house)];
  if (IsMissing(cusp)) return;
  out = DignityPlanets(0, SignNumber(cusp));
}

// A missing longitude gives sign 0, for which DignityOfPlanet answers -1.
int PlanetDignityInSign(int planet, double longitude) {
  return DignityOfPlanet(planet, SignNumber(longitude));
}

int PlanetDignityInHouse(int planet, Positions positions, double longitude) {
  int house = HouseOfLongitude(positions, longitude);
  if (house == 0) return -1;
  return DignityOfPlanet(planet, house);
}

}  // namespace pendrel
