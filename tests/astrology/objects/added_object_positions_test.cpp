// Stations, midpoints and resultant points of the added objects, checked
// against the Swiss Ephemeris library called directly (Debian libswe, data
// from swe-standard-data).
#include "astrology/objects/added_object_positions.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astrology/objects/added_objects.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kMinute = 1.0 / 1440;  // of a day

double JulianDayOf(double T) {
  return T * 36525.0 + 2415020.0;
}
double Norm(double degrees) {
  return FloatMod(360, degrees);
}
// The midpoint of two longitudes on the shorter arc.
double Mid(double a, double b) {
  return Norm(a + ArcDifference(a, b) / 2);
}

class AddedObjectPositionsTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
    Calculation().ParalaksDetect = 0;
  }
  // The library's apparent geocentric place: longitude, latitude, distance
  // and the daily motion in longitude.
  static std::array<double, 6> Library(int body, double jd, std::int32_t flags = 0) {
    std::array<double, 6> xx{};
    char error[AS_MAXCH];
    EXPECT_GE(swe_calc_ut(jd, body, flags | SEFLG_SPEED, xx.data(), error), 0) << error;
    return xx;
  }
  // The moment between jd0 and jd1 at which the library's speed of the
  // body changes sign.
  static double LibraryStation(int body, double jd0, double jd1) {
    const bool first_sign = Library(body, jd0)[3] > 0;
    for (int i = 0; i < 60; ++i) {
      const double mid = (jd0 + jd1) / 2;
      ((Library(body, mid)[3] > 0) == first_sign ? jd0 : jd1) = mid;
    }
    return (jd0 + jd1) / 2;
  }
};

TEST_F(AddedObjectPositionsTest, TheMassTablesShareAllButIndexZero) {
  const TForceMasses& m = ForceMasses();
  EXPECT_DOUBLE_EQ(m.Geo[0], 1.0);
  EXPECT_DOUBLE_EQ(m.Helio[0], 1.0 / 343000);
  EXPECT_DOUBLE_EQ(m.Geo[5], 1.0 / 1047.346);
  EXPECT_DOUBLE_EQ(m.Geo[6], 1.0 / 3498.5);
  EXPECT_DOUBLE_EQ(m.Geo[7], 1.0 / 22869);
  EXPECT_DOUBLE_EQ(m.Geo[8], 1.0 / 19314);
  for (int i = 1; i < kForceBodies; ++i) EXPECT_EQ(m.Geo[i], m.Helio[i]) << i;
}

TEST_F(AddedObjectPositionsTest, TheStationTestTellsTheTwoTurnsApart) {
  struct Case {
    double l0, l1, l2;
    bool kind0, kind1, kind2;
  };
  // The middle longitude is a turn when the two arcs change sign; the first
  // arc's sign says which turn, also across 0 degrees.
  const Case cases[] = {
      {10.0, 10.2, 10.1, false, true, true},  // forward then back
      {10.2, 10.0, 10.1, true, false, true},  // back then forward
      {359.9, 0.1, 0.0, false, true, true},   // across 0
      {0.1, 359.9, 0.0, true, false, true},
      {10.0, 10.1, 10.2, false, false, false},  // plain motion
      {10.2, 10.1, 10.0, false, false, false},
      {10.0, 10.0, 10.1, false, false, false},  // standing still is no turn
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StationTest(c.l0, c.l1, c.l2, kStationRetrogradeToDirect), c.kind0) << c.l0;
    EXPECT_EQ(StationTest(c.l0, c.l1, c.l2, kStationDirectToRetrograde), c.kind1) << c.l0;
    EXPECT_EQ(StationTest(c.l0, c.l1, c.l2, kStationEither), c.kind2) << c.l0;
  }
}

// Mercury turned retrograde on 1 April 2024 and direct on 25 April 2024.
TEST_F(AddedObjectPositionsTest, MercuryStationsOfEitherKindInEitherDirection) {
  const double retro_jd = LibraryStation(SE_MERCURY, swe_julday(2024, 3, 28, 0, SE_GREG_CAL),
                                         swe_julday(2024, 4, 5, 0, SE_GREG_CAL));
  const double direct_jd = LibraryStation(SE_MERCURY, swe_julday(2024, 4, 20, 0, SE_GREG_CAL),
                                          swe_julday(2024, 4, 30, 0, SE_GREG_CAL));
  ASSERT_NEAR(retro_jd, swe_julday(2024, 4, 1, 22.2, SE_GREG_CAL), 0.1);
  const double march15 = DateToCenturies(2024, 3, 15, 0);
  const double may1 = DateToCenturies(2024, 5, 1, 0);

  struct Case {
    std::uint8_t kind, direction;
    double start, expected_jd;
  };
  const Case cases[] = {
      {kStationDirectToRetrograde, kSearchForward, march15, retro_jd},
      {kStationEither, kSearchForward, march15, retro_jd},
      {kStationRetrogradeToDirect, kSearchForward, march15, direct_jd},  // passes 1 April
      {kStationDirectToRetrograde, kSearchBackward, may1, retro_jd},     // passes 25 April
      {kStationEither, kSearchBackward, may1, direct_jd},
      {kStationRetrogradeToDirect, kSearchBackward, may1, direct_jd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " direction " << int(c.direction));
    const TStationParameters station{2, c.kind, c.direction};
    const double t = StationMoment(station, c.start);
    ASSERT_FALSE(IsMissing(t));
    EXPECT_NEAR(JulianDayOf(t), c.expected_jd, 10 * kMinute);
    const double longitude = StationLongitude(station, c.start);
    EXPECT_NEAR(ArcDifference(Library(SE_MERCURY, c.expected_jd)[0], longitude), 0, 1.0 / 60);
  }
}

TEST_F(AddedObjectPositionsTest, TheSearchStaysOnTheAskedSideOfTheMoment) {
  // A day and a half after the 1 April station: backward finds it within
  // the first two days, forward the 25 April one.
  const double at_station = DateToCenturies(2024, 4, 1, 22.2);
  const double before =
      StationMoment({2, kStationEither, kSearchBackward}, at_station + 1.5 / 36525);
  const double after = StationMoment({2, kStationEither, kSearchForward}, at_station + 1.5 / 36525);
  EXPECT_LT(before, at_station + 1.5 / 36525);
  EXPECT_NEAR(JulianDayOf(before), JulianDayOf(at_station), 0.1);
  EXPECT_GT(after, at_station + 1.5 / 36525);
  EXPECT_NEAR(JulianDayOf(after), swe_julday(2024, 4, 25, 12, SE_GREG_CAL), 1);
  // Pluto's stations lie months apart and are found all the same.
  const double pluto = StationMoment({9, kStationDirectToRetrograde, kSearchForward},
                                     DateToCenturies(2024, 1, 1, 0));
  const double pluto_jd = LibraryStation(SE_PLUTO, swe_julday(2024, 4, 20, 0, SE_GREG_CAL),
                                         swe_julday(2024, 5, 20, 0, SE_GREG_CAL));
  EXPECT_NEAR(JulianDayOf(pluto), pluto_jd, 1.0);
}

TEST_F(AddedObjectPositionsTest, ABodyWithoutLongitudesHasNoStation) {
  // Body 1 (the Moon) never stands still; an unknown body has no place.
  EXPECT_TRUE(IsMissing(StationLongitude({1, kStationEither, kSearchForward}, 0.24)));
  EXPECT_TRUE(IsMissing(StationLongitude({40, kStationEither, kSearchForward}, 0.24)));
  EXPECT_TRUE(IsMissing(StationMoment({-1, kStationEither, kSearchBackward}, 0.24)));
}

TEST_F(AddedObjectPositionsTest, MidpointsOnTheShorterArcAndWithoutHelioForTheMoon) {
  // 1 March 2023: the Sun near 340 degrees, Jupiter near 10 (Aries): the
  // midpoint lies near 355, not 175.
  const double t = DateToCenturies(2023, 3, 1, 0);
  const double jd = JulianDayOf(t);
  const TMidpointPositions sun_jupiter = MidpointPositions(0, 5, t, 0, 0);
  const double sun = Library(SE_SUN, jd)[0];
  const double jupiter = Library(SE_JUPITER, jd)[0];
  ASSERT_GT(std::fabs(sun - jupiter), 180);
  const double expected = Mid(sun, jupiter);
  EXPECT_NEAR(ArcDifference(sun_jupiter.GeoLongitude, expected), 0, 0.01);
  // Heliocentric, body 0 is the Earth.
  const double earth = Library(SE_EARTH, jd, SEFLG_HELCTR)[0];
  const double jupiter_helio = Library(SE_JUPITER, jd, SEFLG_HELCTR)[0];
  EXPECT_NEAR(ArcDifference(sun_jupiter.HelioLongitude, Mid(earth, jupiter_helio)), 0, 0.01);
  double decl[2];
  for (int i = 0; i < 2; ++i) {
    std::array<double, 6> eq = Library(i == 0 ? SE_SUN : SE_JUPITER, jd, SEFLG_EQUATORIAL);
    decl[i] = eq[1];
  }
  EXPECT_NEAR(sun_jupiter.Declination, (decl[0] + decl[1]) / 2, 0.01);

  const TMidpointPositions moon_mars = MidpointPositions(1, 4, t, 0, 0);
  EXPECT_FALSE(IsMissing(moon_mars.GeoLongitude));
  EXPECT_FALSE(IsMissing(moon_mars.Declination));
  EXPECT_TRUE(IsMissing(moon_mars.HelioLongitude));
  const double moon = Library(SE_MOON, jd)[0];
  const double mars = Library(SE_MARS, jd)[0];
  EXPECT_NEAR(ArcDifference(moon_mars.GeoLongitude, Mid(moon, mars)), 0, 0.01);

  // A body without a place leaves every value missing.
  const TMidpointPositions none = MidpointPositions(1, 12, t, 0, 0);
  EXPECT_TRUE(IsMissing(none.GeoLongitude));
  EXPECT_TRUE(IsMissing(none.HelioLongitude));
  EXPECT_TRUE(IsMissing(none.Declination));
}

TEST_F(AddedObjectPositionsTest, WithParallaxOnTheMidpointIsTopocentric) {
  const double t = DateToCenturies(2023, 3, 1, 6);
  const double jd = JulianDayOf(t);
  const double lat = 55.75, lon = 37.62;
  Calculation().ParalaksDetect = 1;
  const TMidpointPositions topo = MidpointPositions(1, 4, t, lat, lon);
  Calculation().ParalaksDetect = 0;
  const TMidpointPositions geo = MidpointPositions(1, 4, t, lat, lon);
  // The Moon's parallax moves the midpoint by up to half a degree.
  EXPECT_GT(std::fabs(ArcDifference(geo.GeoLongitude, topo.GeoLongitude)), 0.05);
  swe_set_topo(lon, lat, 0);
  const double moon = Library(SE_MOON, jd, SEFLG_TOPOCTR)[0];
  const double mars = Library(SE_MARS, jd, SEFLG_TOPOCTR)[0];
  EXPECT_NEAR(ArcDifference(topo.GeoLongitude, Mid(moon, mars)), 0, 0.02);
}

TEST_F(AddedObjectPositionsTest, ResultantPoints) {
  const double t = DateToCenturies(2023, 3, 1, 0);
  const double jd = JulianDayOf(t);
  TNewObjectDef def;
  def.Kind = kObjectResultant;
  const TBirthData birth{};

  // The Moon alone: its own longitude, and an empty heliocentric sum.
  def.BodySet = ObjectSet{1};
  TResultantPoint r = ResultantForcePoint(def, birth, t);
  EXPECT_NEAR(r.GeoLongitude, BodyLongitude(1, t), 1e-9);
  EXPECT_EQ(r.HelioLongitude, 90);
  // Nothing at all, and objects above 9 count for nothing.
  def.BodySet = ObjectSet{10, 20, 39};
  r = ResultantForcePoint(def, birth, t);
  EXPECT_EQ(r.GeoLongitude, 90);
  EXPECT_EQ(r.HelioLongitude, 90);

  // Body 0 heliocentric is the Earth, opposite the Sun.
  def.BodySet = ObjectSet{0};
  r = ResultantForcePoint(def, birth, t);
  EXPECT_NEAR(ArcDifference(r.HelioLongitude, Norm(Library(SE_SUN, jd)[0] + 180)), 0, 0.01);

  // The tide of the Sun and the Moon: m / r^3 weighted from the library's
  // places; the Moon pulls about twice as hard.
  def.BodySet = ObjectSet{0, 1};
  for (std::int32_t force : {0, 1}) {
    def.Force = force;
    double x = 0, y = 0;
    for (int body : {0, 1}) {
      const std::array<double, 6> p = Library(body == 0 ? SE_SUN : SE_MOON, jd);
      const double w =
          ForceMasses().Geo[static_cast<std::size_t>(body)] / std::pow(p[2], force == 1 ? 3 : 2);
      x += w * CosDeg(p[0]);
      y += w * SinDeg(p[0]);
    }
    r = ResultantForcePoint(def, birth, t);
    EXPECT_NEAR(ArcDifference(r.GeoLongitude, Norm(std::atan2(y, x) * 57.29577951308232)), 0, 0.02)
        << "force " << force;
  }
}

}  // namespace
}  // namespace pendrel
