#include "astro_kernel/reduction/coordinate_transforms.h"

#include <cmath>

#include <gtest/gtest.h>

#include "astro_kernel/cycles/wave_forms.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

TEST(CoordinateTransforms, InverseTrigonometry) {
  EXPECT_EQ(ArcSinRad(1), M_PI / 2);
  EXPECT_EQ(ArcSinRad(-1), -M_PI / 2);
  EXPECT_EQ(ArcCosRad(0), M_PI / 2);
  EXPECT_NEAR(ArcCosRad(-1), M_PI, 1e-15);
  EXPECT_NEAR(ArcCosRad(0.5), M_PI / 3, 1e-15);
  EXPECT_NEAR(ArcTan2Deg(-1, 0), 270, 1e-12);
  EXPECT_NEAR(ArcTan2Deg(-1, 1), 315, 1e-12);
}

TEST(CoordinateTransforms, SiderealTime) {
  // Greenwich mean sidereal time at 2000-01-01 12h UT: 18.697374558 h
  // (Meeus, Astronomical Algorithms, ch. 12).
  EXPECT_NEAR(LocalSiderealTime(1.0, 0), 18.697374558, 2e-4);
  // 15 degrees east is one hour later.
  EXPECT_NEAR(LocalSiderealTime(1.0, 15), 19.697374558, 2e-4);
  // One solar day later the sidereal time is about 3 min 56 s ahead.
  const double day = LocalSiderealTime(1.0 + kDaysToCenturies, 0) - LocalSiderealTime(1.0, 0);
  EXPECT_NEAR(day * 3600, 236.555, 0.01);
  for (double lon : {-179.0, -74.0, 0.0, 151.0}) {
    const double lst = LocalSiderealTime(0.87, lon);
    EXPECT_GE(lst, 0);
    EXPECT_LT(lst, 24);
  }
  EXPECT_NEAR(MeanSiderealRevolutions(0), 0.276919389, 1e-15);
}

TEST(CoordinateTransforms, ObliquityAndConversions) {
  // Mean obliquity at J2000 is 23.4393 deg; the nutation term adds
  // -0.0018 deg on that day.
  EXPECT_NEAR(TrueObliquity(1.0), 23.4375, 5e-4);
  struct Case {
    double latitude, longitude;
  } cases[] = {{0, 0}, {0, 90}, {5.2, 223.3}, {-1.3, 303.2}, {-16.9, 32.4}, {0.0, 359.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.longitude);
    double ra = 0, dec = 0, lon = 0, lat = 0;
    EclipticToEquatorial(0.7, c.latitude, c.longitude, ra, dec);
    EXPECT_GE(ra, 0);
    EXPECT_LT(ra, 360);
    EquatorialToEcliptic(0.7, ra, dec, lon, lat);
    EXPECT_NEAR(std::remainder(lon - c.longitude, 360), 0, 1e-9);
    EXPECT_NEAR(lat, c.latitude, 1e-9);
    if (c.latitude == 0) {
      double ra0 = 0, dec0 = 0;
      EclipticPointToEquatorial(0.7, c.longitude, ra0, dec0);
      EXPECT_NEAR(ra0, ra, 1e-9);
      EXPECT_NEAR(dec0, dec, 1e-9);
    }
  }
  double ra = 0, dec = 0;
  EclipticPointToEquatorial(1.0, 90, ra, dec);
  EXPECT_NEAR(ra, 90, 1e-12);
  EXPECT_NEAR(dec, TrueObliquity(1.0), 1e-12);
}

// Topocentric Moon of the Swiss Ephemeris (swetest -topo, ellipsoidal Earth)
// against the spherical correction applied to its geocentric Moon.
TEST(CoordinateTransforms, TopocentricMoon) {
  struct Case {
    double jd_ut, lon, lat, dist, place_lat, place_lon, topo_lon, topo_lat;
  } cases[] = {
      {2451545.0, 223.3237512, 5.1707406, 0.002689989, 40.7142, -74.0064, 223.7176950, 4.5482095},
      {2460000.5, 38.6478191, 0.2486076, 0.002553325, 55.7558, 37.6173, 38.1580291, -0.5167196},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jd_ut);
    double lon = c.lon, lat = c.lat;
    const double T = (c.jd_ut - kJulianDayOfMomentZero) / 36525;
    TopocentricCorrection(lon, lat, c.place_lat, c.place_lon, T, c.dist);
    EXPECT_NEAR(lon, c.topo_lon, 0.02);
    EXPECT_NEAR(lat, c.topo_lat, 0.02);
  }
  double lon = 10, lat = 1;
  TopocentricCorrection(lon, lat, 40, -74, 1.0, 0);
  TopocentricCorrection(lon, lat, 40, -74, 1.0, kMissing);
  EXPECT_EQ(lon, 10);
  EXPECT_EQ(lat, 1);
}

TEST(CoordinateTransforms, DeclinationToLongitude) {
  const double T = 1.0;
  const double e = TrueObliquity(T);
  // The longitude whose declination and right ascension are given comes back
  // in every quadrant.
  for (double l : {10.0, 80.0, 100.0, 170.0, 200.0, 260.0, 280.0, 350.0}) {
    SCOPED_TRACE(l);
    double ra = 0, dec = 0;
    EclipticPointToEquatorial(T, l, ra, dec);
    EXPECT_NEAR(DeclinationToLongitude(dec, ra, T), l, 1e-9);
  }
  // A declination above the obliquity is folded back: 25 acts as 2e - 25.
  EXPECT_NEAR(DeclinationToLongitude(25, 80, T), DeclinationToLongitude(2 * e - 25, 80, T), 1e-12);
  EXPECT_NEAR(DeclinationToLongitude(-25, 260, T), DeclinationToLongitude(25 - 2 * e, 260, T),
              1e-12);
  // At the solstice points the longitude is 90 or 270, not the error value.
  EXPECT_NEAR(DeclinationToLongitude(e, 90, T), 90, 1e-6);
  EXPECT_NEAR(DeclinationToLongitude(-e, 270, T), 270, 1e-6);
  EXPECT_EQ(DeclinationToLongitude(kMissing, 370, T), 10);
}

TEST(CoordinateTransforms, Proserpina) {
  // 2009-01-01 0h: day 1 of month 1.
  EXPECT_NEAR(ProserpinaLongitude(DateToCenturies(2009, 1, 1, 0)), 221.93524420559356, 1e-9);
  // The time of day is not used.
  EXPECT_EQ(ProserpinaLongitude(DateToCenturies(2009, 1, 1, 18)),
            ProserpinaLongitude(DateToCenturies(2009, 1, 1, 1)));
}

TEST(WaveForms, Shapes) {
  struct Case {
    const char* name;
    double got, want;
  } cases[] = {
      {"triangle 270", TriangleWave(270, 1), -1},
      {"triangle 45 squared", TriangleWave(45, 2), 0.25},
      {"triangle 45 square wave", TriangleWave(45, 0), 1},
      {"triangle 225 square wave", TriangleWave(225, -1), -1},
      {"triangle 90", TriangleWave(90, 1), 1},
      {"triangle -90", TriangleWave(-90, 1), -1},
      {"triangle cos 0", TriangleWaveCos(0, 1), 1},
      {"triangle cos 180", TriangleWaveCos(180, 1), -1},
      {"square at a zero sine", WaveFormSin(1, 0), 1},
      {"square at 180", WaveFormSin(1, 180), 1},
      {"square at 181", WaveFormSin(1, 181), -1},
      {"sine 30", WaveFormSin(0, 30), 0.5},
      {"sawtooth 0", WaveFormSin(3, 0), -1},
      {"sawtooth 180", WaveFormSin(3, 180), 0},
      {"sawtooth cos 270", WaveFormCos(3, 270), -1},
      {"cos square 90", WaveFormCos(1, 90), 1},
      {"cos square 91", WaveFormCos(1, 91), -1},
      {"unknown form", WaveFormSin(7, 30), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.got, c.want, 1e-12);
  }
}

TEST(WaveForms, Wavelets) {
  const double centre = 100, period = 20, width = 0.5, plateau = 1;
  double from = 0, to = 0;
  WaveletSupport(centre, period, width, plateau, from, to);
  EXPECT_EQ(from, 100 - 20 - 25);
  EXPECT_EQ(to, 100 + 20 + 25);
  EXPECT_EQ(WaveletValue(0, centre, to, period, width, plateau), 0);
  EXPECT_EQ(WaveletValue(1, centre, from, period, width, plateau), 0);
  EXPECT_NEAR(WaveletValue(1, centre, 100, period, width, plateau), 1, 1e-12);
  EXPECT_NEAR(WaveletValue(0, centre, 105, period, width, plateau), 1, 1e-12);  // on the plateau
  // One width beyond the plateau the envelope is exp(-1).
  EXPECT_NEAR(WaveletValue(1, centre, 130, period, width, plateau), -std::exp(-1.0), 1e-12);
  EXPECT_EQ(WaveletValue(2, centre, 100, period, width, plateau), 0);
}

}  // namespace
}  // namespace pendrel
