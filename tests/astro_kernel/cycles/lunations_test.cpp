// New moons and solar eclipses against published tables.

#include "astro_kernel/cycles/lunations.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/ephemeris/theory_dispatcher.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kMinute = 1.0 / 1440 / 36525;  // centuries
constexpr double kDay = 1.0 / 36525;

double Utc(int year, int month, int day, int hour, int minute) {
  return DateToCenturies(year, month, day, hour + minute / 60.0);
}

std::string DateText(double T) {
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(T, year, month, day, hours, packed);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

class LunationTest : public test::ProgramStateTest {};

// U.S. Naval Observatory, Phases of the Moon 2024, new moons in UT to the
// minute (the same minutes, within one, as the DE430 table of in-the-sky.org).
// Compared in dynamical time: the table plus TT - UTC = 69.184 s, ours plus
// the kernel's own delta T, which is the time scale of its theories.
TEST_F(LunationTest, NewMoonsOf2024MatchThePublishedTable) {
  struct Row {
    int month, day, hour, minute;
  };
  const Row table[] = {{1, 11, 11, 57}, {2, 9, 22, 59},  {3, 10, 9, 0},   {4, 8, 18, 21},
                       {5, 8, 3, 22},   {6, 6, 12, 38},  {7, 5, 22, 57},  {8, 4, 11, 13},
                       {9, 3, 1, 55},   {10, 2, 18, 49}, {11, 1, 12, 47}, {12, 1, 6, 21},
                       {12, 30, 22, 27}};
  const double start = Utc(2024, 1, 1, 0, 0);
  double largest = 0;
  for (int k = 0; k < 13; ++k) {
    const Row& row = table[k];
    SCOPED_TRACE(DateText(Utc(2024, row.month, row.day, row.hour, row.minute)));
    const double published_tt =
        Utc(2024, row.month, row.day, row.hour, row.minute) + 69.184 / 86400 / 36525;
    const double ours = ConjunctionMoment(LunationMoment(k, start));
    const double difference = std::fabs(EphemerisTime(ours) - published_tt) / kMinute;
    largest = std::max(largest, difference);
    EXPECT_LT(difference, 2.0);
    // The mean formula alone is within some minutes of it.
    EXPECT_LT(std::fabs(LunationMoment(k, start) - ours) / kMinute, 30.0);
  }
  RecordProperty("largest_difference_minutes", std::to_string(largest));
}

TEST_F(LunationTest, LunationPointTakesTheGoverningNewMoon) {
  const double new_moon = ConjunctionMoment(LunationMoment(0, Utc(2024, 4, 1, 0, 0)));
  ASSERT_NEAR(new_moon, Utc(2024, 4, 8, 18, 21), 3 * kMinute);
  double sun_helio_longitude, sun_helio_latitude, sun_longitude, sun_latitude, distance, ra, dec;
  SunPosition(new_moon, sun_helio_longitude, sun_helio_latitude, sun_longitude, sun_latitude,
              distance, ra, dec);
  struct Case {
    const char* name;
    double T;
    double expected_moment;
  };
  const double previous = ConjunctionMoment(LunationMoment(0, Utc(2024, 3, 1, 0, 0)));
  const double next = ConjunctionMoment(LunationMoment(0, Utc(2024, 4, 20, 0, 0)));
  const Case cases[] = {
      {"at the new moon", new_moon, new_moon},
      {"one hour after", new_moon + 60 * kMinute, new_moon},
      {"one hour before", new_moon - 60 * kMinute, new_moon},
      {"three hours before", new_moon - 180 * kMinute, previous},
      {"mid month", new_moon + 15 * kDay, new_moon},
      {"a minute before the next", next - kMinute * 121, new_moon},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double moment = 0;
    const double point = LunationPoint(c.T, moment);
    EXPECT_NEAR(moment, c.expected_moment, 1e-9);
    if (c.expected_moment == new_moon) {
      EXPECT_NEAR(ArcDifference(point, sun_longitude), 0, 0.01);
    }
  }
}

// The solar eclipses of NASA's Five Millennium Canon (Espenak and Meeus)
// from 2017 to 2025, all but 2018-07-13 (greatest magnitude 0.34, below the
// 50 % coverage asked), with the new moon's date in UT. The partial
// eclipses of 2022-04-30 (greatest over the south-east Pacific) and
// 2025-03-29 (over north-east Canada) are seen from the western half of the
// Earth alone.
TEST_F(LunationTest, EclipsesAnywhereOnTheEarth) {
  Calculation().EclipseSearchMode = 1;
  const std::vector<std::string> expected = {"2017-02-26", "2017-08-21", "2018-02-15", "2018-08-11",
                                             "2019-01-06", "2019-07-02", "2019-12-26", "2020-06-21",
                                             "2020-12-14", "2021-06-10", "2021-12-04", "2022-04-30",
                                             "2022-10-25", "2023-04-20", "2023-10-14", "2024-04-08",
                                             "2024-10-02", "2025-03-29", "2025-09-21"};
  std::vector<std::string> found;
  double T = Utc(2017, 1, 1, 0, 0);
  while (found.size() < expected.size()) {
    const EclipseResult r = EclipsePoints(T, 40.4251, -74.0023);
    ASSERT_FALSE(IsMissing(r.moment2));
    found.push_back(DateText(r.moment2));
    T = r.moment2 + kDay;
  }
  EXPECT_EQ(found, expected);
}

TEST_F(LunationTest, EclipsePointsAroundAMoment) {
  Calculation().EclipseSearchMode = 1;
  const double T = Utc(2024, 1, 15, 0, 0);
  const EclipseResult r = EclipsePoints(T, 40.4251, -74.0023);
  // The new moons of 2023-10-14 17:55 and 2024-04-08 18:21 UT.
  EXPECT_NEAR(r.moment1, Utc(2023, 10, 14, 17, 55), 3 * kMinute);
  EXPECT_NEAR(r.moment2, Utc(2024, 4, 8, 18, 21), 3 * kMinute);
  double moment = 0;
  EXPECT_NEAR(r.point2, LunationPoint(r.moment2, moment), 1e-9);
  EXPECT_NEAR(r.point2, 19.4, 0.1);  // 19 Aries 24
  // The new moons between them are no eclipses.
  for (int k = 0; k < 5; ++k) {
    const double t = LunationMoment(k, Utc(2023, 10, 20, 0, 0));
    SCOPED_TRACE(DateText(t));
    EXPECT_FALSE(IsEclipse(t, 0, 0));
  }
  EXPECT_TRUE(IsEclipse(LunationMoment(0, Utc(2017, 8, 1, 0, 0)), 0, 0));
  EXPECT_TRUE(IsEclipse(LunationMoment(0, Utc(2024, 4, 1, 0, 0)), 0, 0));
  // A mode outside 0 and 1 finds nothing.
  ProgramEclipseCache().Reset();
  Calculation().EclipseSearchMode = 2;
  const EclipseResult none = EclipsePoints(T, 40.4251, -74.0023);
  EXPECT_TRUE(IsMissing(none.moment1) && IsMissing(none.moment2) && IsMissing(none.point1) &&
              IsMissing(none.point2));
}

// Seen from New York (90 % of the Sun covered on 2024-04-08, 71 % on
// 2017-08-21), not from Tokyo, where the Sun was below the horizon.
TEST_F(LunationTest, EclipseAtAPlace) {
  Calculation().EclipseSearchMode = 0;
  struct Case {
    const char* name;
    double latitude, longitude;
    int min_coverage;
    double new_moon;
    bool seen;
  };
  const double april = LunationMoment(0, Utc(2024, 4, 1, 0, 0));
  const double august = LunationMoment(0, Utc(2017, 8, 1, 0, 0));
  const double january = LunationMoment(0, Utc(2024, 1, 1, 0, 0));
  const Case cases[] = {
      {"New York 2024", 40.7, -74.0, 50, april, true},
      {"New York 2024, 95 % asked", 40.7, -74.0, 95, april, false},
      {"Tokyo 2024, at night", 35.7, 139.7, 1, april, false},
      {"New York 2017", 40.7, -74.0, 50, august, true},
      {"New York 2017, 80 % asked", 40.7, -74.0, 80, august, false},
      {"New York, a new moon without eclipse", 40.7, -74.0, 1, january, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Calculation().EclipseMinCoverage = static_cast<std::uint8_t>(c.min_coverage);
    EXPECT_EQ(IsEclipse(c.new_moon, c.latitude, c.longitude), c.seen);
  }
  Calculation().EclipseMinCoverage = 50;
  const EclipseResult r = EclipsePoints(Utc(2020, 1, 1, 0, 0), 40.7, -74.0);
  EXPECT_EQ(DateText(r.moment1), "2017-08-21");
  EXPECT_EQ(DateText(r.moment2), "2021-06-10");  // partial at sunrise
}

// Only eclipses of the kinds asked for. An eclipse is partial only when no
// place of the grid sees 95 % of the Sun covered: the partial places of a
// total eclipse do not make it pass "partial only". From 2023-03 the hybrid
// of 2023-04-20, the annular ones of 2023-10-14 and 2024-10-02 and the total
// one of 2024-04-08 come before the partial eclipse of 2025-03-29.
TEST_F(LunationTest, EclipseKindsMask) {
  Calculation().EclipseSearchMode = 1;
  struct Case {
    std::uint8_t kinds;
    double from;
    const char* next;
  };
  const double y2017 = Utc(2017, 9, 1, 0, 0), y2023 = Utc(2023, 3, 1, 0, 0);
  const Case cases[] = {{kEclipseTotal, y2017, "2019-07-02"},
                        {kEclipseAnnular, y2017, "2019-12-26"},
                        {kEclipseHybrid, y2017, "2023-04-20"},
                        {kEclipsePartial, y2017, "2018-02-15"},
                        {kEclipseTotal | kEclipseAnnular, y2017, "2019-07-02"},
                        // a path over Antarctica, between the places of the grid
                        {kEclipseTotal, Utc(2021, 7, 1, 0, 0), "2021-12-04"},
                        {kEclipsePartial, y2023, "2025-03-29"},
                        {kEclipsePartial | kEclipseTotal, y2023, "2024-04-08"},
                        {kEclipsePartial | kEclipseHybrid, y2023, "2023-04-20"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kinds) + " from " + DateText(c.from));
    Calculation().EclipseKinds = c.kinds;
    ProgramEclipseCache().Reset();
    const EclipseResult r = EclipsePoints(c.from, 0, 0);
    EXPECT_EQ(DateText(r.moment2), c.next);
  }
}

TEST_F(LunationTest, CacheAnswersBetweenTheEclipsesItFound) {
  Calculation().EclipseSearchMode = 1;
  EclipseCache& cache = ProgramEclipseCache();
  const double first = Utc(2024, 1, 15, 0, 0);
  const EclipseResult a = EclipsePoints(first, 40.4, -74.0);
  EXPECT_EQ(cache.searches(), 1);
  // Another moment between the same eclipses, then the first again.
  const EclipseResult b = EclipsePoints(Utc(2024, 3, 1, 0, 0), 10.0, 20.0);
  const EclipseResult again = EclipsePoints(first, 40.4, -74.0);
  EXPECT_EQ(cache.searches(), 1);
  EXPECT_EQ(cache.hits(), 2);
  EXPECT_EQ(b.moment1, a.moment1);
  EXPECT_EQ(again.moment2, a.moment2);
  EXPECT_EQ(again.point1, a.point1);
  // The cached answer is what a fresh search gives.
  cache.Reset();
  const EclipseResult fresh = EclipsePoints(Utc(2024, 3, 1, 0, 0), 10.0, 20.0);
  EXPECT_NEAR(fresh.moment1, b.moment1, 1e-10);
  EXPECT_NEAR(fresh.moment2, b.moment2, 1e-10);
  // Past the second eclipse, or with a setting changed, it searches again.
  EclipsePoints(Utc(2024, 5, 1, 0, 0), 10.0, 20.0);
  EXPECT_EQ(cache.searches(), 2);
  Calculation().EclipseMinCoverage = 90;
  EclipsePoints(Utc(2024, 6, 1, 0, 0), 10.0, 20.0);
  EXPECT_EQ(cache.searches(), 3);
  // In the mode of a place, the place is part of the key.
  Calculation().EclipseSearchMode = 0;
  Calculation().EclipseMinCoverage = 50;
  const EclipseResult ny = EclipsePoints(Utc(2020, 1, 1, 0, 0), 40.7, -74.0);
  EclipsePoints(Utc(2020, 1, 1, 0, 0), 40.7, 140.0);
  EXPECT_EQ(cache.searches(), 5);
  EXPECT_EQ(DateText(ny.moment1), "2017-08-21");
}

// The solar eclipses that the Swiss Ephemeris finds (swe_sol_eclipse_when_glob)
// from `from` to `to`. At the greatest eclipse (swe_sol_eclipse_where) its
// magnitude and the ratio of the discs give the separation of the centres;
// the search's own measure of coverage is the lens of two discs of the
// Sun's size at that separation, which for an annular eclipse is near 100
// where the obscuration is not.
struct ReferenceEclipse {
  double moment;  // greatest eclipse, kernel moment (UT)
  double coverage;
  int type;             // SE_ECL_* bits
  double radius_ratio;  // geocentric: Moon / Sun, from the distances
  std::string date;
};

std::vector<ReferenceEclipse> SwissEclipses(double from, double to) {
  char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  std::vector<ReferenceEclipse> eclipses;
  double jd = from * 36525 + 2415020;
  for (;;) {
    double tret[10] = {};
    char error[256] = "";
    const int type = swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 0, error);
    EXPECT_GT(type, 0) << error;
    const double moment = (tret[0] - 2415020) / 36525;
    if (type <= 0 || moment > to) break;
    double geopos[10] = {}, attr[20] = {};
    swe_sol_eclipse_where(tret[0], SEFLG_SWIEPH, geopos, attr, error);
    const double x = std::max(0.0, 1 + attr[1] - 2 * attr[0]);  // separation / Sun's radius
    const double lens =
        x >= 2 ? 0 : 200 * (std::acos(x / 2) - (x / 2) * std::sqrt(1 - x * x / 4)) / M_PI;
    double sun[6] = {}, moon[6] = {};
    swe_calc_ut(tret[0], SE_SUN, SEFLG_SWIEPH, sun, error);
    swe_calc_ut(tret[0], SE_MOON, SEFLG_SWIEPH, moon, error);
    const double ratio = (kMoonRadiusKmDegrees / moon[2]) / (kSunRadiusKmDegrees / sun[2]);
    eclipses.push_back({moment, lens, type, ratio, DateText(moment)});
    jd = tret[0] + 1;
  }
  return eclipses;
}

// Our eclipses anywhere on the Earth from `from` to `to` under the present
// settings, one search after the other.
std::vector<double> EclipsesFound(double from, double to) {
  std::vector<double> found;
  for (double T = from;;) {
    const EclipseResult r = EclipsePoints(T, 0, 0);
    if (IsMissing(r.moment2) || r.moment2 > to) break;
    found.push_back(r.moment2);
    T = r.moment2 + kDay;
  }
  return found;
}

// Total, annular or hybrid somewhere, the axis of the shadow on the Earth
// or not (2014-04-29 is annular off the axis).
bool HasCentralPhase(const ReferenceEclipse& e) {
  return (e.type & (SE_ECL_TOTAL | SE_ECL_ANNULAR | SE_ECL_ANNULAR_TOTAL)) != 0;
}

bool Within(const std::vector<double>& moments, double T) {
  for (double t : moments)
    if (std::fabs(t - T) < kDay) return true;
  return false;
}

// Against the Swiss Ephemeris over 1990..2016, years the tests above do not
// use, 2 points allowed either way: every eclipse at least 2 points above
// the coverage is found (among them those seen from the western half of
// the Earth, and those whose greatest phase lies minutes from the
// conjunction), none is invented, none more than 2 points below it is
// found. A coverage of 0 finds every eclipse, one of 100 the central ones,
// one above 100 or an empty kinds mask none.
TEST_F(LunationTest, EclipsesAnywhereMatchTheSwissEphemeris) {
  Calculation().EclipseSearchMode = 1;
  const double from = Utc(1990, 1, 1, 0, 0), to = Utc(2017, 1, 1, 0, 0);
  const std::vector<ReferenceEclipse> reference = SwissEclipses(from, to);
  ASSERT_GT(reference.size(), 55u);
  for (int coverage : {0, 50, 90, 100}) {
    SCOPED_TRACE("coverage " + std::to_string(coverage));
    Calculation().EclipseMinCoverage = static_cast<std::uint8_t>(coverage);
    ProgramEclipseCache().Reset();
    const std::vector<double> found = EclipsesFound(from, to);
    for (const ReferenceEclipse& e : reference) {
      const bool central = HasCentralPhase(e);
      if (coverage == 100 ? central : e.coverage >= coverage + 2) {
        EXPECT_TRUE(Within(found, e.moment)) << e.date << " at " << e.coverage << " % not found";
      }
      if (coverage == 100 ? !central : e.coverage < coverage - 2) {
        EXPECT_FALSE(Within(found, e.moment)) << e.date << " at " << e.coverage << " % found";
      }
    }
    for (double T : found) {
      bool known = false;
      for (const ReferenceEclipse& e : reference) known = known || std::fabs(e.moment - T) < kDay;
      EXPECT_TRUE(known) << "no eclipse on " << DateText(T);
    }
  }
  // Nothing covers more than the whole Sun; an empty mask takes no kind.
  struct Case {
    int coverage, kinds;
  };
  for (const Case c : {Case{255, 15}, Case{50, 0}}) {
    SCOPED_TRACE("coverage " + std::to_string(c.coverage) + ", kinds " + std::to_string(c.kinds));
    Calculation().EclipseMinCoverage = static_cast<std::uint8_t>(c.coverage);
    Calculation().EclipseKinds = static_cast<std::uint8_t>(c.kinds);
    ProgramEclipseCache().Reset();
    const EclipseResult none = EclipsePoints(Utc(2000, 1, 1, 0, 0), 0, 0);
    EXPECT_TRUE(IsMissing(none.moment1) && IsMissing(none.moment2));
  }
}

// The kind of each eclipse of 1990..2016 as the Swiss Ephemeris tells it
// passes the mask of that kind alone: a total one "total only", an annular
// one "annular only", and neither "partial only"; a partial one "partial
// only" alone. Hybrid is the kind of the discs that are near equal seen from
// the Earth's centre (within 0.8 %), whatever the path shows: 1995-10-24,
// total along its path, is one. A central path that falls between the
// places of the grid (2021-12-04, outside this span) is found by the local
// search around the best place.
TEST_F(LunationTest, EclipseKindsMatchTheSwissEphemeris) {
  Calculation().EclipseSearchMode = 1;
  Calculation().EclipseMinCoverage = 50;
  const std::vector<ReferenceEclipse> reference =
      SwissEclipses(Utc(1990, 1, 1, 0, 0), Utc(2017, 1, 1, 0, 0));
  for (const ReferenceEclipse& e : reference) {
    if (e.coverage < 52) continue;
    SCOPED_TRACE(e.date);
    const double new_moon = LunationMoment(0, e.moment - 3 * kDay);
    ASSERT_LT(std::fabs(new_moon - e.moment), kDay);
    std::uint8_t kind = kEclipsePartial;
    if (HasCentralPhase(e)) {
      if (std::max(e.radius_ratio, 1 / e.radius_ratio) < 1.008) {
        kind = kEclipseHybrid;
      } else {
        kind = e.radius_ratio > 1 ? kEclipseTotal : kEclipseAnnular;
        EXPECT_TRUE(e.type & (kind == kEclipseTotal ? SE_ECL_TOTAL : SE_ECL_ANNULAR));
      }
    }
    for (std::uint8_t mask : {kEclipseTotal, kEclipseAnnular, kEclipsePartial, kEclipseHybrid}) {
      Calculation().EclipseKinds = mask;
      EXPECT_EQ(IsEclipse(new_moon, 0, 0), mask == kind) << "mask " << int(mask);
    }
  }
}

// On the equator the Ascendant is 90 degrees ahead of the MC's equator
// point: RAMC 0 gives 90, RAMC 90 gives 180; in New York at RAMC 0 it is
// further on the ecliptic (tan latitude x sin obliquity).
TEST(AscendantTest, AscendantForMoment) {
  const double T = Utc(2000, 1, 1, 12, 0);
  const double zero_ramc_longitude = -LocalSiderealTime(T, 0) * 15;
  EXPECT_NEAR(AscendantForMoment(zero_ramc_longitude, 0, T), 90, 1e-9);
  EXPECT_NEAR(AscendantForMoment(zero_ramc_longitude + 90, 0, T), 180, 1e-9);
  const double e = TrueObliquity(T) * 0.017453292519943295;
  const double expected =
      std::atan2(1.0, -std::tan(40.7 * 0.017453292519943295) * std::sin(e)) * 57.29577951308232;
  EXPECT_NEAR(AscendantForMoment(zero_ramc_longitude, 40.7, T), expected, 1e-9);
  EXPECT_GT(expected, 90);
}

}  // namespace
}  // namespace pendrel
