#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "astro_kernel/cycles/planetary_phases.h"
#include "astro_kernel/houses/mundane_positions.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

double Wrap(double x) {
  return std::fmod(std::fmod(x, 360.0) + 360.0, 360.0);
}

TEST(MundanePosition, CulminationsAndTheCelestialEquator) {
  // An object on the celestial equator rises at hour angle -90 and
  // culminates at 0 at every latitude: its position is 270 - H. Objects at
  // upper culmination are at 270, at lower culmination at 90.
  const struct {
    double latitude, declination, hour_angle, expected;
  } kCases[] = {
      {0, 0, -60, 330},
      {40.4251, 0, -60, 330},
      {-33.9, 0, 30, 240},
      {60, 0, 150, 120},
      {60, 0, -150, 60},
      {40.4251, 20, 0, 270},
      {-33.9, -20, 0, 270},
      {60, -10, 180, 90},
      {40.4251, -15, 180, 90},
      {0, 10, -89, 359},
      // Exactly on the horizon: rising at 0, setting at 180.
      {0, 0, -90, 0},
      {0, 0, 90, 180},
      {40.4251, 0, -90, 0},
      {40.4251, 0, 90, 180},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << " declination " << c.declination
                                    << " H " << c.hour_angle);
    const double ramc = 100;
    const MundaneSolutions s =
        MundanePosition1(c.latitude, c.declination, ramc - c.hour_angle, ramc);
    ASSERT_FALSE(IsMissing(s.m[0]));
    EXPECT_NEAR(std::remainder(s.m[0] - c.expected, 360.0), 0,
                c.latitude == 0 && c.declination != 0 ? 1.0 : 1e-6);
  }
}

TEST(MundanePosition, RisesAtZeroAndSetsAt180) {
  // Just after rising and just before setting at 40.4251 N for a declination
  // of 15: the semi-arc H0 has cos H0 = -tan p tan d.
  const double p = 40.4251, d = 15;
  const double h0 = std::acos(-std::tan(p * M_PI / 180) * std::tan(d * M_PI / 180)) * 180 / M_PI;
  const double ramc = 200;
  const double rising = MundanePosition1(p, d, ramc + h0 - 0.01, ramc).m[0];
  const double setting = MundanePosition1(p, d, ramc - h0 + 0.01, ramc).m[0];
  EXPECT_NEAR(std::fabs(std::remainder(rising, 360.0)), 0, 0.05);
  EXPECT_NEAR(Wrap(setting), 180, 0.05);
}

TEST(MundanePosition, CircumpolarObjectsGetAPosition) {
  // tan p tan d beyond pi/2: the iteration branch.
  for (double hour_angle = -170; hour_angle < 180; hour_angle += 20) {
    for (double d : {40.0, -40.0}) {
      const double m = MundanePosition1(70, d, 50 - hour_angle, 50).m[0];
      EXPECT_TRUE(std::isfinite(m) && !IsMissing(m)) << hour_angle << " " << d;
    }
  }
}

TEST(MundanePositions, ChartObjectsAtTheirPlace) {
  TBirthData birth;
  birth.Year = 2024;
  birth.Month = 3;
  birth.Day = 15;
  birth.LocalTime = 14.3;
  birth.TimeZone = -5;
  birth.Latitude = 40.2530;  // 40 deg 25' 30"
  birth.Longitude = -74.0008;
  const double ramc = LocalSiderealTime(ChartUTCenturies(birth), ChartLongitude(birth)) * 15;

  ChartValues<kChartBodyCount> ra = MissingValues<kChartBodyCount>();
  ChartValues<kChartObjectCount> dec = MissingValues<kChartObjectCount>();
  ra[0] = Wrap(ramc);  // on the meridian
  dec[0] = 10;
  ra[1] = 10;  // no declination
  dec[2] = 5;  // no right ascension
  ChartValues<kChartBodyCount> out;
  out.fill(0);
  MundanePositions(birth, ra, dec, out);
  EXPECT_NEAR(out[0], 270, 1e-6);
  for (int i = 1; i < kChartBodyCount; ++i) EXPECT_TRUE(IsMissing(out[i])) << i;
}

// The chart's positions stop at the first solution: they are the first of
// all solutions of the same object, at latitudes beyond the polar circle
// too, and wherever the object stands in its daily round.
TEST(MundanePositions, TheFirstOfAllSolutions) {
  for (double packed_latitude : {0.0, 40.2530, -33.5, 70.0}) {
    TBirthData birth;
    birth.Year = 2024;
    birth.Month = 3;
    birth.Day = 15;
    birth.LocalTime = 14.3;
    birth.TimeZone = -5;
    birth.Latitude = packed_latitude;
    birth.Longitude = -74.0008;
    const double ramc = LocalSiderealTime(ChartUTCenturies(birth), ChartLongitude(birth)) * 15;
    for (double declination : {-60.0, -23.4, 0.0, 5.0, 40.0}) {
      ChartValues<kChartBodyCount> ra = MissingValues<kChartBodyCount>();
      ChartValues<kChartObjectCount> dec = MissingValues<kChartObjectCount>();
      for (int i = 0; i < kChartBodyCount; ++i) {
        ra[i] = Wrap(ramc + 25.0 * i - 170);
        dec[i] = declination;
      }
      ChartValues<kChartBodyCount> out;
      MundanePositions(birth, ra, dec, out);
      for (int i = 0; i < kChartBodyCount; ++i) {
        SCOPED_TRACE(testing::Message() << packed_latitude << " " << declination << " " << i);
        const double first = MundanePosition1(ChartLatitude(birth), declination, ra[i], ramc).m[0];
        EXPECT_EQ(out[i], IsMissing(first) ? kMissing : Reduce360(first));
      }
    }
  }
}

TEST(PlanetPhase, MoonAndPlanets) {
  double phase;
  EXPECT_EQ(PlanetPhase(1, 0, 100, kMissing, kMissing, kMissing, 10, kMissing, kMissing, phase), 3);
  EXPECT_DOUBLE_EQ(phase, 90);
  EXPECT_EQ(PlanetPhase(1, 0, 9.9, kMissing, kMissing, kMissing, 10, kMissing, kMissing, phase), 8);
  EXPECT_NEAR(phase, 359.9, 1e-9);
  EXPECT_EQ(PlanetPhase(1, 0, kMissing, 0, 0, 0, 10, 0, 0, phase), -1);
  EXPECT_TRUE(IsMissing(phase));

  // Venus (r = 0.723) against the Earth at 1 AU: inferior conjunction is new,
  // superior conjunction full, the greatest elongation a quarter.
  const double r = 0.723;
  const double quarter = std::acos(r) * 180 / M_PI;
  const struct {
    int body;
    double planet_lon, planet_lat, planet_dist, earth_lon;
    double expected;
  } kCases[] = {
      {3, 40, 0, r, 40, 0},
      {3, 220, 0, r, 40, 180},
      {3, 40 + quarter, 0, r, 40, 90},
      {3, 40 + quarter, 60, r / std::cos(60 * M_PI / 180), 40,
       90},                       // distance projected on the ecliptic
      {6, 40, 0, 9.5, 40, 0},     // Saturn at opposition
      {6, 220, 0, 9.5, 40, 180},  // Saturn at conjunction
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "body " << c.body << " at " << c.planet_lon);
    const int sector = PlanetPhase(c.body, 0, kMissing, c.planet_lon, c.planet_lat, c.planet_dist,
                                   kMissing, c.earth_lon, 1.0, phase);
    EXPECT_NEAR(std::remainder(phase - c.expected, 360.0), 0, 1e-6);
    EXPECT_EQ(sector, PhaseSector(phase));
  }
  EXPECT_EQ(PlanetPhase(0, 0, 10, 10, 0, 1, 10, 190, 1, phase), -1);
  EXPECT_EQ(PlanetPhase(10, 0, 10, 10, 0, 1, 10, 190, 1, phase), -1);
  EXPECT_EQ(PlanetPhase(4, 0, 10, 10, 0, kMissing, 10, 190, 1, phase), -1);
  EXPECT_TRUE(IsMissing(phase));
}

TEST(PlanetPhase, ChartPhaseValues) {
  TChartRec chart;
  chart.GeoLongitude[0] = 10;
  chart.GeoLongitude[1] = 100;
  chart.HelioLongitude[0] = 190;  // the Earth
  chart.HelioDistance[0] = 1;
  chart.HelioLongitude[6] = 190;
  chart.HelioLatitude[6] = 0;
  chart.HelioDistance[6] = 9.5;
  ComputePhaseValues(chart);
  EXPECT_EQ(chart.PhaseValue[0], 0);
  EXPECT_FLOAT_EQ(chart.PhaseValue[1], 90);
  EXPECT_NEAR(chart.PhaseValue[6], 0, 1e-4);
  for (int i : {2, 3, 4, 5, 7, 8, 9}) EXPECT_TRUE(IsMissing(chart.PhaseValue[i])) << i;
}

TEST(PairPhaseAngle, TriangleWithTheSun) {
  std::array<float, 10> lon{}, lat{}, dist{};
  dist.fill(1);
  lon[5] = 0;
  lon[3] = 90;
  const HelioPositionArrays p{lon, lat, dist};
  // Right angle at the Sun, equal sides: 45 at each body, 180 - 45.
  EXPECT_NEAR(PairPhaseAngle(5, 3, p), 135, 1e-4);
  EXPECT_NEAR(PairPhaseAngle(3, 5, p), 135, 1e-4);
  lon[3] = 270;
  EXPECT_NEAR(PairPhaseAngle(5, 3, p), 225, 1e-4);
  lat[3] = static_cast<float>(kMissing);
  EXPECT_TRUE(IsMissing(PairPhaseAngle(5, 3, p)));
  EXPECT_TRUE(IsMissing(PairPhaseAngle(12, 3, p)));
}

}  // namespace
}  // namespace pendrel
