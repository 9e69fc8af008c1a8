// Filling a chart record: every flagged object in every coordinate kind,
// each source (theories, Swiss Ephemeris, minor-body stand-in) where the
// settings send it, the caller's flags kept.

#include "astro_kernel/chart/chart_computation.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/cycles/lunations.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astro_kernel/ephemeris/theory_dispatcher.h"
#include "astro_kernel/houses/house_cusps.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/chart/chart_values.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// The default chart of the program's start: New York, 40.4251 N,
// 74.0023 W (packed D.MMSS), zone -5.
TChartRec NewYorkChart(int year, int month, int day, double hours) {
  TChartRec chart;
  chart.BirthData.Year = year;
  chart.BirthData.Month = month;
  chart.BirthData.Day = day;
  chart.BirthData.LocalTime = DecimalToPackedDMS(hours);
  chart.BirthData.TimeZone = -5;
  chart.BirthData.Latitude = 40.4251;
  chart.BirthData.Longitude = -74.0023;
  SetStartupObjectFlags(chart);
  return chart;
}

class ChartTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    Calculation().SwessPath.clear();
    Calculation().SwessPathAdd.clear();
    SetSwissLibraryHiddenForTests(false);
  }
  void TearDown() override {
    SetHighLatitudeHouseHook(nullptr);
    SetSwissLibraryHiddenForTests(false);
  }
};

// The kinds each object has, as the chart record's readers are offered them.
bool KindApplies(int kind, int object) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 7:
      return object <= 14;
    case 4:
      return object == 0 || (object >= 2 && object <= 14) || object == 30 || object == 34;
    case 9:
      return object <= 9;
    case 10:
      return object >= 2 && object <= 14;
    default:
      return true;
  }
}

TEST_F(ChartTest, DefaultChartFillsEveryKindOfEveryFlaggedObject) {
  for (int swiss_mode : {0, 1, 2}) {
    SCOPED_TRACE(swiss_mode);
    Calculation().UseSwissEphemStatus = swiss_mode;
    TChartRec chart = NewYorkChart(2024, 4, 8, 12.5);
    const auto flags = chart.ObjectFlags;
    EXPECT_EQ(ComputeChart(chart, 0), 40);
    EXPECT_EQ(chart.ObjectFlags, flags);
    EXPECT_NEAR(chart.Moment, DateToCenturies(2024, 4, 8, 17.5), 1e-12);
    for (int object = 0; object < kChartObjectCount; ++object) {
      if (flags[object] == 0) continue;
      for (int kind = 0; kind <= 10; ++kind) {
        if (!KindApplies(kind, object)) continue;
        SCOPED_TRACE("object " + std::to_string(object) + " kind " + std::to_string(kind));
        EXPECT_FALSE(IsMissing(ChartValue(chart, kind, object)));
      }
      EXPECT_LT(chart.GeoLongitude[object], 360.0);
      EXPECT_GE(chart.GeoLongitude[object], 0.0);
    }
    for (int i = 0; i < kChartObjectCount; ++i) EXPECT_TRUE(IsMissing(chart.StepGeoLongitude[i]));
    for (int i = 0; i < kChartBodyCount; ++i) EXPECT_TRUE(IsMissing(chart.DailySpeed[i]));
    // 50 minutes before the new moon of 18:21 UT at 19 Aries 24: the Sun
    // at 19 Aries 22, the Moon half a degree behind.
    EXPECT_NEAR(chart.GeoLongitude[0], 19.37, 0.01);
    EXPECT_NEAR(chart.GeoLongitude[1], 18.88, 0.02);
    EXPECT_NEAR(chart.SiderealLongitude[4], chart.GeoLongitude[4] + chart.SiderealOffset, 1e-12);
  }
}

TEST_F(ChartTest, ModeOneSetsTheLocalDateFromTheMoment) {
  TChartRec chart = NewYorkChart(2000, 1, 1, 0);
  chart.Moment = DateToCenturies(2024, 4, 9, 3.25);  // 22:15 local on the 8th
  ComputeChart(chart, 1);
  EXPECT_EQ(chart.BirthData.Year, 2024);
  EXPECT_EQ(chart.BirthData.Month, 4);
  EXPECT_EQ(chart.BirthData.Day, 8);
  EXPECT_NEAR(chart.BirthData.LocalTime, 22.15, 1e-9);
  // Any other mode leaves both as they are.
  chart.Moment = DateToCenturies(2024, 1, 1, 0);
  ComputeChart(chart, 7);
  EXPECT_EQ(chart.BirthData.Day, 8);
  EXPECT_NEAR(chart.GeoLongitude[0], SunOrMoonLongitude(false, chart.Moment), 1e-12);
}

TEST_F(ChartTest, AllFlagsOffStillGivesTheSunAndTheMoon) {
  TChartRec chart = NewYorkChart(2024, 4, 8, 12);
  chart.ObjectFlags.fill(0);
  ComputeChart(chart, 0);
  for (int body : {0, 1}) {
    EXPECT_FALSE(IsMissing(chart.GeoLongitude[body]));
    EXPECT_FALSE(IsMissing(chart.GeoLatitude[body]));
    EXPECT_FALSE(IsMissing(chart.RightAscension[body]));
    EXPECT_FALSE(IsMissing(chart.Declination[body]));
    EXPECT_FALSE(IsMissing(chart.GeoDistance[body]));
  }
  for (int i = 2; i < kChartObjectCount; ++i) {
    if (i >= 30 && i <= 33) continue;  // the nodes and the Moons are always there
    SCOPED_TRACE(i);
    EXPECT_TRUE(IsMissing(chart.GeoLongitude[i]));
    if (i < kChartBodyCount) {
      EXPECT_TRUE(IsMissing(chart.Altitude[i]));
    }
  }
  EXPECT_TRUE(IsMissing(chart.HelioLongitude[30]));  // no planets: no centre of mass
  EXPECT_TRUE(IsMissing(chart.TopoMoonLongitude));
}

// The longitudes 40 seconds later, and the sign of the motion. Mercury was
// retrograde from 2024 April 1 to April 25, Saturn from June 29 to
// November 15 (published station dates); speeds against the library's.
TEST_F(ChartTest, MotionGivesStepValuesAndDailySpeeds) {
  Calculation().UseSwissEphemStatus = 0;
  TChartRec chart = NewYorkChart(2024, 4, 10, 12);
  chart.Moment = DateToCenturies(2024, 4, 10, 17);
  const auto flags = chart.ObjectFlags;
  EXPECT_EQ(ComputeChartWithMotion(chart, 1, 1), 40);
  EXPECT_EQ(chart.ObjectFlags, flags);
  TChartRec later = chart;
  later.Moment = chart.Moment + kMotionStep;
  ComputeChart(later, 1);
  for (int i = 0; i < kChartObjectCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(chart.StepGeoLongitude[i], later.GeoLongitude[i]);
    EXPECT_DOUBLE_EQ(chart.StepDeclination[i], later.Declination[i]);
    EXPECT_DOUBLE_EQ(chart.StepSiderealLongitude[i], later.SiderealLongitude[i]);
  }
  EXPECT_EQ(chart.BirthData.Day, 10);
  EXPECT_NEAR(chart.BirthData.LocalTime, 12.0, 1e-9);
  EXPECT_LT(chart.DailySpeed[2], -0.5);
  EXPECT_GT(chart.DailySpeed[4], 0.7);
  EXPECT_NEAR(chart.DailySpeed[0], 0.98, 0.02);
  EXPECT_NEAR(chart.DailySpeed[1], 13.0, 2.0);
  const double jd = chart.Moment * 36525 + 2415020;
  for (int body : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
    SCOPED_TRACE(body);
    double xx[6];
    char error[AS_MAXCH];
    ASSERT_GE(swe_calc_ut(jd, body, SEFLG_SPEED, xx, error), 0);
    EXPECT_NEAR(chart.DailySpeed[body], xx[3], body == 1 ? 0.02 : 0.005);
  }
  TChartRec saturn = NewYorkChart(2024, 8, 1, 12);
  ComputeChartWithMotion(saturn, 0, 1);
  EXPECT_LT(saturn.DailySpeed[6], 0);
  // Unknown motion switch: nothing is done.
  TChartRec untouched = NewYorkChart(2024, 8, 1, 12);
  EXPECT_EQ(ComputeChartWithMotion(untouched, 0, 2), 0);
  EXPECT_TRUE(IsMissing(untouched.GeoLongitude[0]));
}

TEST_F(ChartTest, SwissModesChooseTheSource) {
  const TChartRec base = NewYorkChart(2024, 4, 8, 12.5);
  const double T = ChartUTCenturies(base.BirthData);
  const double jd_ut = T * 36525 + 2415020;
  const double jd_tt = jd_ut + swe_deltat(jd_ut);
  struct Case {
    const char* name;
    int mode;
    bool hidden;
    bool library;
  };
  const Case cases[] = {{"mode 2", 2, false, true},
                        {"mode 0", 0, false, false},
                        {"mode 1 within 1897..2050", 1, false, false},
                        {"mode 2 without the library", 2, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calculation().UseSwissEphemStatus = c.mode;
    SetSwissLibraryHiddenForTests(c.hidden);
    TChartRec chart = base;
    ComputeChart(chart, 0);
    for (int body = 0; body <= 9; ++body) {
      SCOPED_TRACE(body);
      double theory_longitude, theory_latitude, helio, dec, helio_distance, distance;
      BodyPosition(body, T, theory_longitude, theory_latitude, helio, dec, helio_distance,
                   distance);
      double xx[6];
      char error[AS_MAXCH];
      ASSERT_GE(swe_calc(jd_tt, body, 0, xx, error), 0);
      if (c.library) {
        EXPECT_DOUBLE_EQ(chart.GeoLongitude[body], xx[0]);
        EXPECT_DOUBLE_EQ(chart.GeoLatitude[body], xx[1]);
        EXPECT_DOUBLE_EQ(chart.GeoDistance[body], xx[2]);
      } else {
        EXPECT_DOUBLE_EQ(chart.GeoLongitude[body], FloatModPeriod(theory_longitude, 360));
        EXPECT_DOUBLE_EQ(chart.GeoLatitude[body], theory_latitude);
      }
      // Either source agrees with the other to the theories' accuracy.
      EXPECT_NEAR(ArcDifference(chart.GeoLongitude[body], xx[0]), 0, body == 1 ? 0.02 : 0.005);
    }
    // The minor bodies come from the library, or from nothing without it.
    for (int object = 10; object <= 14; ++object) {
      EXPECT_EQ(IsMissing(chart.GeoLongitude[object]), c.hidden) << object;
    }
  }
}

TEST_F(ChartTest, PlutoFromTheLibraryOutside1897To2050InModeOne) {
  Calculation().UseSwissEphemStatus = 1;
  struct Case {
    const char* name;
    double T;
    bool library;
  };
  const double a = DateToCenturies(1897, 1, 1, 0);
  const double b = DateToCenturies(2050, 1, 1, 0);
  const Case cases[] = {{"1897-01-01 0h", a, false},
                        {"a minute earlier", a - 1.0 / 1440 / 36525, true},
                        {"2050-01-01 0h", b, false},
                        {"a minute later", b + 1.0 / 1440 / 36525, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TChartRec chart = NewYorkChart(2000, 1, 1, 0);
    chart.Moment = c.T;
    ComputeChart(chart, 1);
    SwissPosition p;
    ASSERT_TRUE(SwissBodyPosition(9, c.T, p));
    if (c.library) {
      EXPECT_DOUBLE_EQ(chart.GeoLongitude[9], p.geo_longitude);
    } else {
      EXPECT_DOUBLE_EQ(chart.GeoLongitude[9], FloatModPeriod(BodyLongitude(9, c.T), 360));
    }
  }
}

// Recorded calls of the fake library below: Ceres fails in the Swiss
// folders and is found in the stand-in's.
std::string g_path;
void RememberPath(const char* path) {
  g_path = path;
  swe_set_ephe_path(path);
}
std::int32_t CeresOnlyInEphem(double tjd, int body, std::int32_t flags, double* xx, char* error) {
  if (body == SE_CERES && g_path.find("EPHEM") == std::string::npos) return -1;
  return swe_calc(tjd, body, flags, xx, error);
}

TEST_F(ChartTest, AFailingMinorBodySendsAllOfThemToTheStandIn) {
  auto& f = SwissBinding().functions;
  f.set_ephe_path = RememberPath;
  f.calc = CeresOnlyInEphem;
  SwissBinding().path_in_use.clear();
  TChartRec chart = NewYorkChart(2024, 4, 8, 12.5);
  ComputeChart(chart, 0);
  const double jd_ut = chart.Moment * 36525 + 2415020;
  const double jd_tt = jd_ut + swe_deltat(jd_ut);
  const int swiss_bodies[] = {SE_CHIRON, SE_CERES, SE_JUNO, SE_PALLAS, SE_VESTA};
  for (int object = 10; object <= 14; ++object) {
    SCOPED_TRACE(object);
    double xx[6];
    char error[AS_MAXCH];
    ASSERT_GE(swe_calc(jd_tt, swiss_bodies[object - 10], 0, xx, error), 0);
    EXPECT_NEAR(chart.GeoLongitude[object], xx[0], 1e-9);
    EXPECT_FALSE(IsMissing(chart.RightAscension[object]));
    EXPECT_FALSE(IsMissing(chart.HelioLongitude[object]));
  }
  // The stand-in gives no distances: Ceres has none, the others keep the
  // library's.
  EXPECT_TRUE(IsMissing(chart.GeoDistance[11]));
  EXPECT_FALSE(IsMissing(chart.GeoDistance[10]));
}

// The Moon seen from the place, against the library's topocentric Moon (a
// spherical Earth here, so some 30" apart): in the Moon's own slots with
// "Paralaks_Detect" on, and in the topocentric fields whenever they are
// filled, the Moon flagged or not.
TEST_F(ChartTest, TopocentricMoon) {
  const TChartRec base = NewYorkChart(2024, 4, 8, 12.5);
  const double jd_ut = ChartUTCenturies(base.BirthData) * 36525 + 2415020;
  swe_set_topo(ChartLongitude(base.BirthData), ChartLatitude(base.BirthData), 0);
  double topo[6], geo[6];
  char error[AS_MAXCH];
  ASSERT_GE(swe_calc_ut(jd_ut, SE_MOON, SEFLG_TOPOCTR, topo, error), 0);
  ASSERT_GE(swe_calc_ut(jd_ut, SE_MOON, 0, geo, error), 0);
  ASSERT_GT(std::fabs(ArcDifference(topo[0], geo[0])), 0.2);
  struct Case {
    const char* name;
    int parallax;
    bool moon_flagged;
    bool moon_topocentric;
  };
  const Case cases[] = {{"parallax off", 0, true, false},
                        {"parallax on", 1, true, true},
                        {"parallax on, the Moon not flagged", 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calculation().ParalaksDetect = static_cast<std::uint8_t>(c.parallax);
    TChartRec chart = base;
    if (!c.moon_flagged) {
      chart.ObjectFlags.fill(0);  // the node would switch the Moon on
      chart.ObjectFlags[4] = 1;
    }
    ComputeChart(chart, 0);
    const double moon_expected = c.moon_topocentric ? topo[0] : geo[0];
    EXPECT_NEAR(ArcDifference(chart.GeoLongitude[1], moon_expected), 0, 0.02);
    EXPECT_NEAR(ArcDifference(chart.TopoMoonLongitude, topo[0]), 0, 0.02);
    EXPECT_NEAR(chart.TopoMoonLatitude, topo[1], 0.02);
  }
}

TEST_F(ChartTest, ChartPointsAndTheirRules) {
  TChartRec chart = NewYorkChart(2024, 4, 8, 12.5);
  chart.ObjectFlags.fill(0);
  chart.ObjectFlags[36] = 1;  // the Cross of Fate alone
  ComputeChart(chart, 0);
  ObjectFlags only_cross{};
  only_cross[36] = 1;
  EXPECT_EQ(chart.ObjectFlags, only_cross);
  // Mars, Saturn and the Ascendant were computed for it; 12:30 in New York
  // is a day chart.
  ASSERT_FALSE(IsMissing(chart.GeoLongitude[4]));
  ASSERT_FALSE(IsMissing(chart.GeoLongitude[18]));
  EXPECT_NEAR(
      chart.GeoLongitude[36],
      FloatModPeriod(chart.GeoLongitude[18] + chart.GeoLongitude[4] - chart.GeoLongitude[6], 360),
      1e-9);
  EXPECT_FALSE(IsMissing(chart.Declination[36]));

  struct Case {
    int rule;
    bool night;
    bool computed;
  };
  for (const Case& c : {Case{0, true, true}, Case{1, true, true}, Case{2, false, false}}) {
    SCOPED_TRACE(c.rule);
    Calculation().ParsUseDayNight = static_cast<std::uint8_t>(c.rule);
    TChartRec night = NewYorkChart(2024, 4, 8, 23.0);
    night.ObjectFlags[35] = 1;
    ComputeChart(night, 0);
    EXPECT_EQ(IsMissing(night.GeoLongitude[35]), !c.computed);
    if (!c.computed) continue;
    const double asc = night.GeoLongitude[18], sun = night.GeoLongitude[0],
                 moon = night.GeoLongitude[1];
    const double expected = c.rule == 1 ? asc - moon + sun : asc + moon - sun;
    EXPECT_NEAR(night.GeoLongitude[35], FloatModPeriod(expected, 360), 1e-9);
  }

  // Near the equator the Vertex leaves the latitude's cotangent out.
  TChartRec equator = NewYorkChart(2024, 4, 8, 12.5);
  equator.BirthData.Latitude = 0.0300;  // 0.05 degrees
  equator.ObjectFlags[38] = equator.ObjectFlags[39] = 1;
  ComputeChart(equator, 0);
  const double ramc = LocalSiderealTime(equator.Moment, ChartLongitude(equator.BirthData)) * 15;
  const double e = TrueObliquity(equator.Moment);
  EXPECT_NEAR(equator.GeoLongitude[39],
              ArcTanFull(-CosDeg(ramc), SinDeg(ramc) * CosDeg(e)) * 57.29577951308232, 1e-9);
  EXPECT_NEAR(equator.GeoLongitude[38],
              ArcTanFull(CosDeg(ramc), -SinDeg(ramc) * CosDeg(e)) * 57.29577951308232, 1e-9);
}

TEST_F(ChartTest, EclipseAndLunationObjects) {
  Calculation().EclipseSearchMode = 1;
  TChartRec chart = NewYorkChart(2024, 1, 15, 12);
  chart.ObjectFlags[15] = chart.ObjectFlags[16] = chart.ObjectFlags[17] = 1;
  ComputeChart(chart, 0);
  EXPECT_NEAR(chart.EclipseMoment2, DateToCenturies(2024, 4, 8, 18.35), 5.0 / 1440 / 36525);
  EXPECT_NEAR(chart.GeoLongitude[16], 19.4, 0.1);
  EXPECT_FALSE(IsMissing(chart.GeoLongitude[15]));
  EXPECT_NEAR(chart.GeoLongitude[17], 290.8, 0.2);  // new moon of January 11 at 20 Capricorn 44
  // A chart per day until the eclipse searches once.
  const int searches = ProgramEclipseCache().searches();
  for (int day = 16; day <= 31; ++day) {
    TChartRec next = NewYorkChart(2024, 1, day, 12);
    next.ObjectFlags[16] = 1;
    ComputeChart(next, 0);
    EXPECT_EQ(next.EclipseMoment2, chart.EclipseMoment2);
  }
  EXPECT_EQ(ProgramEclipseCache().searches(), searches);
  // Without the objects the search is not run and the moments are empty.
  TChartRec plain = NewYorkChart(2024, 1, 15, 12);
  plain.EclipseMoment1 = 5;
  ComputeChart(plain, 0);
  EXPECT_TRUE(IsMissing(plain.EclipseMoment1));
}

TEST_F(ChartTest, SmallEntryPoints) {
  TChartRec chart = NewYorkChart(2024, 4, 8, 12.5);
  Calculation().UseSwissEphemStatus = 0;
  ComputeChart(chart, 0);
  const double T = chart.Moment;
  EXPECT_DOUBLE_EQ(SunOrMoonLongitude(false, T), chart.GeoLongitude[0]);
  EXPECT_DOUBLE_EQ(SunOrMoonLongitude(true, T), chart.GeoLongitude[1]);
  EXPECT_DOUBLE_EQ(SunOrMoonDistance(false, T), chart.GeoDistance[0]);
  EXPECT_DOUBLE_EQ(SunOrMoonDistance(true, T), chart.GeoDistance[1]);
  EXPECT_DOUBLE_EQ(FloatModPeriod(BodyLongitude(5, T), 360), chart.GeoLongitude[5]);
  double gl, gb, hl, dec, hr, gr;
  BodyPosition(1, T, gl, gb, hl, dec, hr, gr);
  EXPECT_TRUE(IsMissing(hl));
  EXPECT_DOUBLE_EQ(hr, chart.HelioDistance[0]);
  EXPECT_DOUBLE_EQ(gr, chart.GeoDistance[1]);
  BodyPosition(0, T, gl, gb, hl, dec, hr, gr);
  EXPECT_DOUBLE_EQ(hr, gr);
  BodyPosition(4, T, gl, gb, hl, dec, hr, gr);
  EXPECT_DOUBLE_EQ(hl, chart.HelioLongitude[4]);
  EXPECT_DOUBLE_EQ(dec, chart.Declination[4]);
}

// The bytes of a record as it lies in memory, those of its strings' handles
// included: any change to any field shows.
std::vector<unsigned char> RecordBytes(const TChartRec& chart) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&chart);
  return {bytes, bytes + sizeof chart};
}

// A computation started while another runs (from an event loop run inside
// it: here the high-latitude question's hook) is refused through every entry
// point before it changes anything, and says so.
// Every array of a chart, for comparing two charts value by value.
std::vector<double> ChartArrays(const TChartRec& c) {
  std::vector<double> v;
  auto add = [&](const auto& a) { v.insert(v.end(), a.begin(), a.end()); };
  add(c.GeoLongitude);
  add(c.StepGeoLongitude);
  add(c.HelioLongitude);
  add(c.SiderealLongitude);
  add(c.DraconicLongitude);
  add(c.DeclinationLongitude);
  add(c.Declination);
  add(c.StepDeclination);
  add(c.GeoLatitude);
  add(c.RightAscension);
  add(c.GeoDistance);
  add(c.HelioLatitude);
  add(c.HelioDistance);
  add(c.MundanePosition);
  add(c.DailySpeed);
  add(c.Altitude);
  add(c.PhaseValue);
  v.insert(v.end(), {c.TopoMoonLongitude, c.TopoMoonLatitude, c.SiderealOffset});
  return v;
}

// The Sun, the rotations and the obliquity of a moment serve every body of
// that moment and are kept for the next request: a chart is the same
// whatever was computed before it, in each source mode and with parallax.
TEST_F(ChartTest, AChartIsTheSameWhateverCameBefore) {
  for (int mode : {0, 1, 2}) {
    for (int parallax : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " parallax " << parallax);
      Calculation().UseSwissEphemStatus = mode;
      Calculation().ParalaksDetect = static_cast<std::uint8_t>(parallax);
      TChartRec first = NewYorkChart(2024, 4, 8, 12.5);
      ComputeChartWithMotion(first, 0, 1);
      TChartRec other = NewYorkChart(1931, 11, 2, 3.25);
      other.ObjectFlags.fill(1);
      other.ObjectFlags[kObjEclipseBefore] = other.ObjectFlags[kObjEclipseAfter] = 0;
      ComputeChart(other, 0);
      double hl, hb, gl, gb, r, ra, dec;
      SunPosition(0.77, hl, hb, gl, gb, r, ra, dec);
      TChartRec again = NewYorkChart(2024, 4, 8, 12.5);
      ComputeChartWithMotion(again, 0, 1);
      EXPECT_EQ(ChartArrays(again), ChartArrays(first));
      EXPECT_NE(ChartArrays(other), ChartArrays(first));
    }
  }
}

TEST_F(ChartTest, AReentrantComputationIsRefusedAndLeavesTheChartAsItWas) {
  Calculation().HouseSystem = kHousePlacidus;
  TChartRec other = NewYorkChart(1990, 6, 1, 8);
  ASSERT_EQ(ComputeChart(other, 0), kChartObjectCount);
  other.BirthData.Year = 1995;  // a mode-0 computation would move the moment
  const std::vector<unsigned char> before = RecordBytes(other);
  int asked = 0;
  SetHighLatitudeHouseHook([&] {
    ++asked;
    EXPECT_TRUE(ChartComputationBusy());
    EXPECT_EQ(ComputeChart(other, 0), 0);
    EXPECT_EQ(ComputeChart(other, 1), 0);
    EXPECT_EQ(ComputeChartWithMotion(other, 0, 0), 0);
    EXPECT_EQ(ComputeChartWithMotion(other, 1, 1), 0);
    EXPECT_FALSE(ComputePositions(other));
    EXPECT_TRUE(RecordBytes(other) == before);
  });
  TChartRec arctic = NewYorkChart(2024, 1, 15, 12);
  arctic.BirthData.Latitude = 70.0;
  EXPECT_EQ(ComputeChart(arctic, 0), kChartObjectCount);
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(ChartComputationBusy());
  // Once the outer computation is over the same call goes through.
  EXPECT_EQ(ComputeChart(other, 0), kChartObjectCount);
  EXPECT_NE(other.Moment, ChartUTCenturies(NewYorkChart(1990, 6, 1, 8).BirthData));
}

// The busy flag is held by a scope: a computation left by an exception (from
// a hook) does not refuse every later one.
TEST_F(ChartTest, AComputationLeftByAnExceptionFreesTheNextOne) {
  Calculation().HouseSystem = kHousePlacidus;
  SetHighLatitudeHouseHook([] { throw std::runtime_error("closed"); });
  TChartRec arctic = NewYorkChart(2024, 1, 15, 12);
  arctic.BirthData.Latitude = 70.0;
  EXPECT_THROW(ComputeChart(arctic, 0), std::runtime_error);
  EXPECT_FALSE(ChartComputationBusy());
  SetHighLatitudeHouseHook(nullptr);
  TChartRec chart = NewYorkChart(2024, 1, 15, 12);
  EXPECT_EQ(ComputeChart(chart, 0), kChartObjectCount);
}

}  // namespace
}  // namespace pendrel
