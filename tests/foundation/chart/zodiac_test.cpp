#include "foundation/chart/zodiac.h"

#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "program_state.h"

namespace pendrel {
namespace {

using PositionArray = std::array<double, kChartObjectCount>;

// Positions with the twelve cusps at the given longitudes, all else missing.
PositionArray WithCusps(std::array<double, 12> cusps) {
  PositionArray positions;
  positions.fill(kMissing);
  for (int house = 1; house <= 12; ++house) positions[HouseCuspObject(house)] = cusps[house - 1];
  return positions;
}

PositionArray EqualHousesFrom(double first) {
  std::array<double, 12> cusps;
  for (int i = 0; i < 12; ++i) cusps[i] = std::fmod(first + 30 * i, 360);
  return WithCusps(cusps);
}

TEST(Zodiac, SignNumber) {
  struct Case {
    double longitude;
    int sign;
  } cases[] = {
      {0, 1},         {29.9999, 1},  {30, 2},
      {359.9999, 12}, {360, 1},      {-10, 1},  // Trunc(-1/3) = 0: callers normalise first
      {-40, 0},       {kMissing, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    EXPECT_EQ(SignNumber(c.longitude), c.sign);
  }
}

TEST(Zodiac, OppositeSignAndCusp) {
  EXPECT_EQ(OppositeSign(0), 0);
  EXPECT_EQ(OppositeSign(1), 7);
  EXPECT_EQ(OppositeSign(6), 12);
  EXPECT_EQ(OppositeSign(7), 1);
  EXPECT_EQ(OppositeSign(12), 6);
  EXPECT_EQ(OppositeCusp(18), 24);
  EXPECT_EQ(OppositeCusp(23), 29);
  EXPECT_EQ(OppositeCusp(24), 18);
  EXPECT_EQ(OppositeCusp(27), 21);
}

// Reference values of the system at 1500 BC, 1900 and AD 3500; the other rows
// are the Swiss Ephemeris mean ayanamsa (tools/sidereal_table).
TEST(Sidereal, TableRowsAndEnds) {
  struct Case {
    const char* name;
    double moment;
    int system;
    double degrees;
  } cases[] = {
      {"1500 BC Fagan/Bradley", -33.9896, 0, -23.7827},
      {"1500 BC Lahiri", -33.9896, 1, -24.6660},
      {"1500 BC DeLuce", -33.9896, 2, -20.7134},
      {"1500 BC Galactic Center", -33.9896, 17, -21.6709},
      {"1900 Fagan/Bradley", 0.0, 0, 23.3438},
      {"1900 Lahiri", 0.0, 1, 22.4605},
      {"1900 DeLuce", 0.0, 2, 26.4131},
      {"1900 Galactic Center", 0.0, 17, 25.4562},
      {"3500 Fagan/Bradley", 15.9997, 0, 45.7620},
      {"3500 Lahiri", 15.9997, 1, 44.8787},
      {"3500 DeLuce", 15.9997, 2, 48.8312},
      {"3500 Galactic Center", 15.9997, 17, 47.8740},
      {"before the table: first row", -40, 1, -24.6660},
      {"after the table: last row", 20, 1, 44.8787},
      {"1925 Lahiri row", 0.25, 1, 22.8096},
      {"midway 1900..1925 Lahiri", 0.125, 1, (22.4605 + 22.8096) / 2},
      // Lahiri at 2000 January 1 (mean), about 23 deg 51 min; an independent value.
      {"2000 Lahiri", 1.0, 1, 23.853},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Ayanamsa(c.moment, c.system), c.degrees, c.moment == 1.0 ? 0.01 : 5e-5);
  }
}

TEST(Sidereal, EverySystemGrowsWithPrecessionAndStaysInRange) {
  for (int system = 0; system < kSiderealSystemCount; ++system) {
    SCOPED_TRACE(kSiderealSystemNames[system]);
    double previous = Ayanamsa(-34, system);
    EXPECT_GT(previous, -35);
    for (double t = -33.5; t <= 16.0; t += 0.5) {
      double value = Ayanamsa(t, system);
      // About 1.396 degrees per century of general precession.
      EXPECT_NEAR(value - previous, 0.5 * 1.396, 0.05) << t;
      previous = value;
    }
    EXPECT_LT(previous, 55);
  }
}

TEST(Sidereal, SelectedSystemAndBadInput) {
  const test::SavedProgramState saved;
  Program().SiderealSystem = 0;
  EXPECT_NEAR(Ayanamsa(0.0), 23.3438, 5e-5);
  Program().SiderealSystem = 1;
  EXPECT_NEAR(Ayanamsa(0.0), 22.4605, 5e-5);
  EXPECT_TRUE(IsMissing(Ayanamsa(kMissing, 1)));
  EXPECT_TRUE(IsMissing(Ayanamsa(std::nan(""), 1)));
  EXPECT_TRUE(IsMissing(Ayanamsa(0.0, 18)));
  EXPECT_TRUE(IsMissing(Ayanamsa(0.0, -1)));

  // Lahiri 22.46 at 1900: tropical 10 Taurus (40) is sidereal 17.54 Aries.
  EXPECT_EQ(SiderealSignNumber(40, 0.0), 1);
  EXPECT_EQ(SiderealSignNumber(53, 0.0), 2);
  EXPECT_EQ(SiderealSignNumber(10, 0.0), 12);  // wraps below 0
  EXPECT_EQ(SiderealSignNumber(10, kMissing), 0);
}

TEST(Houses, HouseOfLongitudeWithEqualCusps) {
  PositionArray positions = EqualHousesFrom(0);
  struct Case {
    double longitude;
    int house;
  } cases[] = {
      {0, 1},      {15, 1},   {30, 1},  // on the cusp of house 2: still house 1
      {30.001, 2}, {359, 12}, {360, 1}, {-1, 12}, {725, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    EXPECT_EQ(HouseOfLongitude(positions, c.longitude), c.house);
  }
  // Cusps that cross 0 Aries.
  PositionArray shifted = EqualHousesFrom(345);
  EXPECT_EQ(HouseOfLongitude(shifted, 350), 1);
  EXPECT_EQ(HouseOfLongitude(shifted, 10), 1);
  EXPECT_EQ(HouseOfLongitude(shifted, 340), 12);
}

TEST(Houses, IncompleteOrWideCusps) {
  PositionArray positions = EqualHousesFrom(0);
  positions[29] = kMissing;
  EXPECT_FALSE(HouseCuspsValid(positions));
  EXPECT_EQ(HouseOfLongitude(positions, 15), 0);
  EXPECT_FALSE(SignIsIntercepted(positions, 15));
  EXPECT_FALSE(HouseHasInterceptedSign(positions, 12));
  EXPECT_FALSE(HouseHasInterceptedSign(positions, 11));
  EXPECT_FALSE(HouseHasInterceptedSign(positions, 1));
  ObjectSet rulers{1};
  RulerSetOfCusp(12, positions, rulers);
  EXPECT_TRUE(rulers.Empty());
  EXPECT_EQ(PlanetDignityInHouse(4, positions, 15), -1);

  // House 1 spans 200 degrees (a quadrant system near the polar circle): it
  // keeps its own longitudes and takes none of the narrow houses'.
  PositionArray wide = WithCusps({0, 200, 210, 220, 230, 240, 250, 260, 270, 280, 290, 300});
  EXPECT_TRUE(HouseCuspsValid(wide));
  EXPECT_EQ(HouseOfLongitude(wide, 100), 1);
  EXPECT_EQ(HouseOfLongitude(wide, 199), 1);
  EXPECT_EQ(HouseOfLongitude(wide, 205), 2);
  EXPECT_EQ(HouseOfLongitude(wide, 295), 11);
  EXPECT_EQ(HouseOfLongitude(wide, 330), 12);
}

TEST(Houses, Real6PositionsGiveTheSameHouses) {
  PositionArray positions = EqualHousesFrom(12.5);
  std::array<Real6, kChartObjectCount> stored;
  for (int n = 0; n < kChartObjectCount; ++n) stored[n] = *DoubleToReal6(positions[n]);
  EXPECT_TRUE(HouseCuspsValidReal6(stored));
  for (double x : {0.0, 12.5, 42.5, 100.0, 359.0}) {
    SCOPED_TRACE(x);
    EXPECT_EQ(HouseOfLongitudeReal6(stored, x), HouseOfLongitude(positions, x));
  }
  stored[20] = *DoubleToReal6(kMissing);
  EXPECT_FALSE(HouseCuspsValidReal6(stored));
  EXPECT_EQ(HouseOfLongitudeReal6(stored, 50), 0);
}

TEST(Houses, InterceptedSigns) {
  // House 1 from 5 Aries to 10 Gemini holds all of Taurus.
  PositionArray positions = WithCusps({5, 70, 95, 120, 150, 180, 185, 250, 275, 300, 330, 355});
  EXPECT_TRUE(HouseHasInterceptedSign(positions, 1));    // Aries .. Gemini
  EXPECT_FALSE(HouseHasInterceptedSign(positions, 2));   // Gemini .. Cancer
  EXPECT_FALSE(HouseHasInterceptedSign(positions, 6));   // Libra .. Libra
  EXPECT_TRUE(HouseHasInterceptedSign(positions, 7));    // Libra .. Sagittarius
  EXPECT_FALSE(HouseHasInterceptedSign(positions, 12));  // Pisces .. Aries
  EXPECT_FALSE(HouseHasInterceptedSign(positions, 0));
  EXPECT_FALSE(HouseHasInterceptedSign(positions, 13));
  EXPECT_TRUE(SignIsIntercepted(positions, 45));    // Taurus
  EXPECT_TRUE(SignIsIntercepted(positions, 225));   // Scorpio
  EXPECT_FALSE(SignIsIntercepted(positions, 100));  // Cancer
}

TEST(Dignities, PlanetInSign) {
  struct Case {
    const char* name;
    int planet;
    double longitude;
    int level;
  } cases[] = {
      {"Saturn in Aries", 6, 5, 3},
      {"Mars in Aries", 4, 5, 0},
      {"Sun in Aries", 0, 5, 1},
      {"Venus in Aries", 3, 5, 2},
      {"Mercury in Virgo: level 1 before the rulers", 2, 160, 1},
      {"Mars in Taurus: level 3 before level 2", 4, 40, 3},
      {"Neptune in Cancer", 8, 100, 1},
      {"Neptune in Aquarius", 8, 310, 1},
      {"Neptune in Pisces", 8, 340, 0},
      {"Pluto in Scorpio", 9, 220, 0},
      {"Moon in Aries", 1, 5, -1},
      {"Moon in Capricorn: level 2", 1, 280, 2},
      {"Moon in Aquarius: level 3 before 2", 1, 310, 3},
      {"Uranus in Gemini", 7, 70, -1},
      {"Chiron has no dignity", 10, 5, -1},
      {"no sign", 4, -40, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlanetDignityInSign(c.planet, c.longitude), c.level);
  }
}

TEST(Dignities, RulersAndHouses) {
  // Cusp 1 in Scorpio: Pluto rules it; houses numbered from there.
  PositionArray positions = EqualHousesFrom(215);
  ObjectSet rulers;
  RulerSetOfCusp(1, positions, rulers);
  EXPECT_EQ(rulers, ObjectSet{9});
  RulerSetOfCusp(2, positions, rulers);
  EXPECT_EQ(rulers, ObjectSet{5});
  EXPECT_EQ(DignityPlanets(1, 4), (ObjectSet{5, 8}));
  EXPECT_TRUE(DignityPlanets(1, 3).Empty());
  EXPECT_TRUE(DignityPlanets(4, 1).Empty());
  // 220 lies in house 1, so the table of sign 1 applies: Saturn at level 3.
  EXPECT_EQ(PlanetDignityInHouse(6, positions, 220), 3);
  // 250 lies in house 2, read as Taurus: Venus rules.
  EXPECT_EQ(PlanetDignityInHouse(3, positions, 250), 0);
}

class EditedDignities : public test::ProgramStateTest {};

// The rules editor changes the one program-wide set; every dignity answer
// and the rulers of a cusp follow it.
TEST_F(EditedDignities, AnswersFollowTheProgramWideTables) {
  auto& aries = Dignities().Levels[0][0];
  aries = ObjectSet{4, 9};  // Mars and Pluto rule Aries
  Dignities().Levels[3][0].Remove(6);
  EXPECT_EQ(PlanetDignityInSign(9, 5), 0);
  EXPECT_EQ(PlanetDignityInSign(6, 5), -1);
  EXPECT_EQ(DignityPlanets(0, 1), (ObjectSet{4, 9}));
  PositionArray positions = EqualHousesFrom(5);
  ObjectSet rulers;
  RulerSetOfCusp(1, positions, rulers);
  EXPECT_EQ(rulers, (ObjectSet{4, 9}));
  // A new set holds the start contents again.
  EXPECT_EQ(DignityTables{}.Levels[0][0], ObjectSet{4});
}

TEST(Houses, ChartRecordForms) {
  TChartRec chart;
  EXPECT_FALSE(HouseCuspsValidChart(chart));
  EXPECT_EQ(HouseOfLongitudeChart(chart, 10), 0);
  EXPECT_TRUE(IsMissing(ZodiacToHouseSpace(chart, 10)));

  // Cusps 2 and 3 at 40 and 70 (30 wide), house 1 from 10 to 40.
  PositionArray cusps = WithCusps({10, 40, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340});
  for (int n = 18; n <= 29; ++n) chart.GeoLongitude[n] = cusps[n];
  EXPECT_TRUE(HouseCuspsValidChart(chart));
  EXPECT_EQ(HouseOfLongitudeChart(chart, 45), 2);

  struct Case {
    double longitude;
    double in_house_space;
  } cases[] = {
      {0, 10},     // start of Aries: cusp 1
      {15, 25},    // half-way through Aries: half-way from cusp 1 to cusp 2
      {40, 50},    // a third into Taurus: a third from cusp 2 (40) to cusp 3 (70)
      {345, 355},  // Pisces: from cusp 12 (340) to cusp 1 (10) across 0
      {-15, 355},  // normalised first
      {360, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    EXPECT_NEAR(ZodiacToHouseSpace(chart, c.longitude), c.in_house_space, 1e-9);
  }
  // Unequal houses: cusp 2 at 50 makes Aries 40 degrees wide in house space.
  chart.GeoLongitude[19] = 50;
  EXPECT_NEAR(ZodiacToHouseSpace(chart, 15), 30, 1e-9);
  chart.GeoLongitude[20] = kMissing;  // cusp 3 missing: Taurus has no image
  EXPECT_TRUE(IsMissing(ZodiacToHouseSpace(chart, 40)));
  EXPECT_NEAR(ZodiacToHouseSpace(chart, 15), 30, 1e-9);
  chart.GeoLongitude[18] = kMissing;
  EXPECT_TRUE(IsMissing(ZodiacToHouseSpace(chart, 15)));
}

TEST(MundaneToLongitudeTest, HousePositionsLieBetweenTheCusps) {
  TChartRec chart;
  PositionArray cusps = WithCusps({10, 50, 70, 100, 130, 160, 190, 220, 250, 280, 310, 340});
  for (int n = 18; n <= 29; ++n) chart.GeoLongitude[n] = cusps[n];
  struct Case {
    double house_position;
    double longitude;
  } cases[] = {
      {0, 10},     // the first cusp
      {15, 30},    // half-way through house 1, 40 degrees wide
      {30, 50},    // the second cusp
      {45, 60},    // half-way through house 2, 20 degrees wide
      {345, 355},  // house 12 runs from 340 across 0 to 10
      {359.999999, 10 - 30 * 0.000001 / 30},
      {-15, 355},  // normalised first
      {390, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.house_position);
    EXPECT_NEAR(MundaneToLongitude(chart, c.house_position), c.longitude, 1e-6);
  }
  EXPECT_TRUE(IsMissing(MundaneToLongitude(chart, kMissing)));
  chart.GeoLongitude[20] = kMissing;  // cusp 3: house 2 has no end
  EXPECT_TRUE(IsMissing(MundaneToLongitude(chart, 45)));
  EXPECT_NEAR(MundaneToLongitude(chart, 15), 30, 1e-9);
}

}  // namespace
}  // namespace pendrel
