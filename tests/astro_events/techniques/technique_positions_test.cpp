// Technique charts: the support chart, the families of techniques and the
// lots, with progressions and returns checked against the Swiss Ephemeris.
#include <cmath>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Computes technique charts from a radix and compares them with the Swiss Ephemeris, with charts
// computed directly, or with arcs worked out by hand. The usual path is to build a radix, fill the
// settings of a TScan, derive its object mask from them and call CalcPositions, or CalcWithMotion
// where speeds and later positions are wanted. Moments are counted in centuries, so the constants
// here turn days, years and minutes into that unit. Longitudes are compared through ArcDifference,
// which keeps a pair on either side of 0 degrees close together.
constexpr double kDay = DayInCenturies;
// Tests that expect whole degrees per year must step by this year and not by 365.25 days. Over ten
// years the two differ by 0.078 days, about 0.0002 degrees at one degree a year, which is more
// than some tolerances allow.
constexpr double kYear = 365.24219879 * kDay;
constexpr double kMinute = 1.0 / 1440 / 36525;
// The Julian day at which the program's century count is 0.
constexpr double kEpochJulianDay = 2415020;

class TechniquePositionsTest : public test::ProgramStateTest {
 protected:
  // 2000-01-01 12:00 UT in London unless told otherwise.
  static TChartRec Radix(double hours = 12, double latitude = 51.5, double longitude = -0.1) {
    // Hours and coordinates come in as decimal numbers and are packed, because the birth data
    // holds them in packed form.
    TChartRec chart;
    SetStartupObjectFlags(chart);
    chart.BirthData.Year = 2000;
    chart.BirthData.Month = 1;
    chart.BirthData.Day = 1;
    chart.BirthData.LocalTime = DecimalToPackedDMS(hours);
    chart.BirthData.Latitude = DecimalToPackedDMS(latitude);
    chart.BirthData.Longitude = DecimalToPackedDMS(longitude);
    EXPECT_EQ(ComputeChart(chart, 0), 40);
    return chart;
  }
  // Sets up a technique of kind 0 without a file. The mask has to come last of the settings,
  // because DefaultMask depends on the ratio and on the cusp object.
  static void Progression(TScan& scan, double ratio, std::int32_t cusp_from = -1) {
    scan.Settings.Name = "P";
    scan.Settings.Kind = 0;
    scan.Settings.TimeConv = TimeKey::SimpleRatio;
    scan.Settings.AdditionalR = ratio;
    scan.Settings.AdditionalI = 0;
    scan.Settings.TransitCoordFrom = 0;
    scan.Settings.CuspFromObj = cusp_from;
    scan.Positions.Flags = TScan::DefaultMask(scan.Settings);
    scan.Moving = true;
  }
  static double SwissLongitude(int body, double jd_ut) {
    double xx[6];
    char error[AS_MAXCH];
    // A negative return value means failure, with the reason in the error buffer. On success the
    // first of the six values is the longitude in degrees.
    EXPECT_GE(swe_calc_ut(jd_ut, body, SEFLG_SWIEPH, xx, error), 0) << error;
    return xx[0];
  }
  static double JulianDay(double centuries) { return centuries * 36525 + kEpochJulianDay; }
};

TEST_F(TechniquePositionsTest, SolarReturnMatchesSwissEphemeris) {
  const TChartRec radix = Radix();
  TScan scan(1);
  scan.Settings.Kind = 1;
  // An arc direction at a rate of 0 adds nothing, so what it shows is the support chart itself.
  scan.Settings.DegrPerYear = 0;
  scan.Settings.RefProection = 0;
  scan.Settings.SupportChart = 1;
  scan.Positions.Flags = TScan::DefaultMask(scan.Settings);
  scan.CalcPositions(radix, radix.BirthData, 0, DateToCenturies(2024, 6, 1, 0));

  // The Swiss Ephemeris' return of its radix Sun in dynamical time.
  const double radix_tt = JulianDay(radix.Moment) + swe_deltat(JulianDay(radix.Moment));
  double xx[6];
  char error[AS_MAXCH];
  ASSERT_GE(swe_calc(radix_tt, SE_SUN, SEFLG_SWIEPH, xx, error), 0) << error;
  const double target = xx[0];
  // The four days from December 30 enclose the Sun's return around January 1.
  double lo = JulianDay(DateToCenturies(2023, 12, 30, 0)), hi = lo + 4;
  // Bisection: a positive difference means the Sun at mid is already past the target, so the upper
  // end moves down. Sixty halvings of four days go beyond the precision of a double.
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    ASSERT_GE(swe_calc(mid, SE_SUN, SEFLG_SWIEPH, xx, error), 0) << error;
    (ArcDifference(target, xx[0]) > 0 ? hi : lo) = mid;
  }
  const double swiss_tt = ((lo + hi) / 2 - kEpochJulianDay) / 36525;
  // The found moment is converted to dynamical time first, since the Swiss result is on that
  // scale. The difference is measured in minutes.
  EXPECT_LT(std::fabs(EphemerisTime(scan.Support.Moment) - swiss_tt) / kMinute, 1.0);
  // Without a rate the technique shows the support chart.
  EXPECT_NEAR(scan.Positions.GeoLongitude[0], scan.Support.GeoLongitude[0], 1e-12);
  // The Sun needs about a minute and a half for 0.001 degrees, so this bound fits the one on the
  // moment.
  EXPECT_NEAR(ArcDifference(radix.GeoLongitude[0], scan.Positions.GeoLongitude[0]), 0, 1e-3);
}

TEST_F(TechniquePositionsTest, SupportChartItselfMovesWithItsOwnMotion) {
  const TChartRec radix = Radix();
  TScan scan(1);
  scan.Settings.Kind = 1;
  scan.Settings.DegrPerYear = 0;
  scan.Settings.RefProection = 0;
  scan.Settings.SupportChart = 3;  // the lunar return
  scan.Positions.Flags = TScan::DefaultMask(scan.Settings);
  scan.Moving = true;
  const double T = DateToCenturies(2024, 6, 1, 0);
  scan.CalcWithMotion(radix, radix.BirthData, 0, 1, T);
  // The Moon comes back to its place in a little over 27 days, so the latest return before T lies
  // less than 28 days back.
  EXPECT_LT(scan.Support.Moment, T);
  EXPECT_GT(scan.Support.Moment, T - 28 * kDay);
  EXPECT_NEAR(ArcDifference(radix.GeoLongitude[1], scan.Support.GeoLongitude[1]), 0, 1e-3);
  // Degrees a day from a chart six minutes later.
  EXPECT_NEAR(scan.Motions[0], 1.0, 0.05);
  EXPECT_GT(scan.Motions[1], 11);
  EXPECT_NEAR(scan.MotionChart.Moment - scan.Support.Moment, kDay / 240, 1e-15);
  // A speed in degrees a day divided by 240 is the distance covered in the six minutes between the
  // two charts.
  EXPECT_NEAR(ArcDifference(scan.Positions.GeoLongitude[1], scan.NextPositions.GeoLongitude[1]),
              scan.Motions[1] / 240, 1e-9);
}

TEST_F(TechniquePositionsTest, SolarArcAddsTheProgressedSunsArc) {
  const TChartRec radix = Radix();
  TScan scan(1);
  scan.Settings.Kind = 2;
  scan.Settings.TimeConv = TimeKey::AnaliticProgression;
  scan.Settings.AdditionalR = 1;
  scan.Settings.AdditionalI = 0;  // a day for a year
  scan.Settings.PlanetsArc = 0;
  scan.Positions.Flags = TScan::DefaultMask(scan.Settings);
  const double T = radix.Moment + 20 * kYear;
  scan.CalcWithMotion(radix, radix.BirthData, 0, 1, T);
  // Twenty years at a day for a year put the progressed Sun twenty days after birth. In January it
  // moves slightly more than a degree a day, hence about 20.4 degrees.
  const double jd = JulianDay(radix.Moment + 20 * kDay);
  const double arc = ArcDifference(radix.GeoLongitude[0], SwissLongitude(SE_SUN, jd));
  EXPECT_NEAR(arc, 20.4, 0.3);
  // One arc is added to all objects alike, so the Moon and the cusps 18 and 27 must have moved
  // exactly as far as the Sun.
  for (int object : {0, 1, 5, 18, 27}) {
    SCOPED_TRACE(object);
    EXPECT_NEAR(ArcDifference(radix.GeoLongitude[static_cast<std::size_t>(object)],
                              scan.Positions.GeoLongitude[static_cast<std::size_t>(object)]),
                arc, 0.01);
  }
  // Not a moving technique: the later positions are the chart a step on.
  EXPECT_TRUE(IsMissing(scan.Motions[0]));
  EXPECT_GT(ArcDifference(scan.Positions.GeoLongitude[1], scan.NextPositions.GeoLongitude[1]), 0);
}

TEST_F(TechniquePositionsTest, ProgressionAtADayForAYearMatchesSwissEphemeris) {
  const TChartRec radix = Radix();
  TScan scan(1);
  Progression(scan, 365.25);
  const double T = radix.Moment + 30 * 365.25 * kDay;
  scan.CalcWithMotion(radix, radix.BirthData, 0, 1, T);
  // The elapsed time is divided by the ratio: 30 times 365.25 days become 30 days after birth.
  EXPECT_NEAR(scan.Progressed.Moment, radix.Moment + 30 * kDay, 1e-12);
  const double jd = JulianDay(radix.Moment + 30 * kDay);
  EXPECT_NEAR(ArcDifference(SwissLongitude(SE_SUN, jd), scan.Positions.GeoLongitude[0]), 0, 0.01);
  EXPECT_NEAR(ArcDifference(SwissLongitude(SE_MOON, jd), scan.Positions.GeoLongitude[1]), 0, 0.01);
  // A day of real time is 1/365.25 of a day of the chart: the Moon's motion
  // per real day is its daily motion / 365.25.
  EXPECT_NEAR(scan.Motions[1] * 365.25, 13.2, 2);
  EXPECT_FALSE(IsMissing(scan.NextPositions.GeoLongitude[1]));
  EXPECT_FALSE(scan.IsConverse());
}

TEST_F(TechniquePositionsTest, TransitPlaceAndMundaneBirthDataFollowTheSettings) {
  const TChartRec radix = Radix();
  TBirthData local = radix.BirthData;
  local.Latitude = DecimalToPackedDMS(40.7);
  local.Longitude = DecimalToPackedDMS(-74);
  local.TimeZone = -5;
  const double T = radix.Moment + 40 * 365.25 * kDay;
  const double converted = radix.Moment + 40 * kDay;
  // Builds the reference chart for a place. Mode 1 of ComputeChart works from the Moment set here
  // instead of the birth time.
  auto at = [&](const TBirthData& place) {
    TChartRec chart = radix;
    chart.BirthData = place;
    chart.Moment = converted;
    ComputeChart(chart, 1);
    return chart;
  };
  TScan scan(1);
  Progression(scan, 365.25);
  // Progression leaves the cusps out of the mask when CuspFromObj is -1, so they are requested by
  // hand.
  for (int i = 18; i <= 29; ++i) scan.Positions.Flags[static_cast<std::size_t>(i)] = 9;
  // The progressed chart is cast for the radix place ...
  scan.CalcPositions(radix, local, 0, T);
  EXPECT_NEAR(scan.Positions.GeoLongitude[18], at(radix.BirthData).GeoLongitude[18], 1e-9);
  // Kept now because the next calculation overwrites the positions.
  const double mundane_radix_place = scan.Positions.MundanePosition[0];
  // ... or, with TransitCoordFrom 1, for the local place.
  scan.Settings.TransitCoordFrom = 1;
  scan.CalcPositions(radix, local, 0, T);
  EXPECT_NEAR(scan.Positions.GeoLongitude[18], at(local).GeoLongitude[18], 1e-9);
  // Makes sure the two places give clearly different cusps; otherwise the checks above could pass
  // with the wrong place.
  EXPECT_GT(std::fabs(ArcDifference(at(radix.BirthData).GeoLongitude[18],
                                    scan.Positions.GeoLongitude[18])),
            10);
  // Mode 0 places the bodies in mundo at the radix place, mode 1 at the local one.
  EXPECT_NEAR(scan.Positions.MundanePosition[0], mundane_radix_place, 1e-9);
  scan.CalcPositions(radix, local, 1, T);
  EXPECT_NEAR(scan.Positions.MundanePosition[0], at(local).MundanePosition[0], 1e-6);
  EXPECT_GT(std::fabs(ArcDifference(mundane_radix_place, scan.Positions.MundanePosition[0])), 10);
}

TEST_F(TechniquePositionsTest, NegativeRatioRunsBackwards) {
  const TChartRec radix = Radix();
  TScan scan(1);
  Progression(scan, -365.25);
  // One year divided by -365.25 is one day before birth, and the reference chart below is computed
  // for that moment.
  scan.CalcPositions(radix, radix.BirthData, 0, radix.Moment + 365.25 * kDay);
  EXPECT_TRUE(scan.IsConverse());
  TChartRec before = radix;
  before.Moment = radix.Moment - kDay;
  ComputeChart(before, 1);
  EXPECT_NEAR(ArcDifference(before.GeoLongitude[1], scan.Positions.GeoLongitude[1]), 0, 1e-9);
}

TEST_F(TechniquePositionsTest, DirectedMidheavenMovesADegreeAYear) {
  const TChartRec radix = Radix();
  TScan scan(1);
  Progression(scan, 365.25, kCuspOneDegreePerYear);
  // Ten of these years have to give ten degrees to within a millionth, so the step must use kYear.
  scan.CalcPositions(radix, radix.BirthData, 0, radix.Moment + 10 * kYear);
  EXPECT_NEAR(ArcDifference(radix.GeoLongitude[27], scan.Positions.GeoLongitude[27]), 10, 1e-6);
  // The other cusps follow from the new midheaven, not from the progressed chart.
  EXPECT_FALSE(IsMissing(scan.Positions.GeoLongitude[18]));
  EXPECT_GT(std::fabs(ArcDifference(radix.GeoLongitude[18], scan.Positions.GeoLongitude[18])), 1);
}

TEST_F(TechniquePositionsTest, ArcDirectionAddsTheArcToEveryWantedObject) {
  const TChartRec radix = Radix();
  TScan scan(1);
  scan.Settings.Kind = 1;
  scan.Settings.DegrPerYear = 1;
  scan.Settings.RefProection = 0;
  scan.Positions.Flags = TScan::DefaultMask(scan.Settings);
  // Uranus is not computed in this radix: it is completed for the technique.
  TChartRec partial = radix;
  // Both the flag and the position are cleared, so the technique has to compute object 7 before it
  // can add the arc to it.
  partial.ObjectFlags[7] = 0;
  partial.GeoLongitude[7] = kMissing;
  scan.CalcPositions(partial, partial.BirthData, 0, radix.Moment + 10 * kYear);
  for (int object : {0, 1, 4, 7, 9, 18, 27}) {
    SCOPED_TRACE(object);
    EXPECT_NEAR(ArcDifference(radix.GeoLongitude[static_cast<std::size_t>(object)],
                              scan.Positions.GeoLongitude[static_cast<std::size_t>(object)]),
                10, 1e-9);
  }
  EXPECT_TRUE(IsMissing(scan.Positions.GeoLongitude[10]));  // not in the mask
  EXPECT_EQ(scan.Radix.ObjectFlags[7], 0);                  // the radix flags are put back

  // Projected on the equator the arc is added to the right ascension.
  scan.Settings.RefProection = 1;
  // Near the winter solstice right ascension grows faster than longitude, so ten degrees on the
  // equator move this Sun by only a little over nine degrees on the ecliptic. The two checks
  // accept a difference between 0.1 and 2 degrees.
  scan.CalcPositions(radix, radix.BirthData, 0, radix.Moment + 10 * kYear);
  const double sun = scan.Positions.GeoLongitude[0];
  EXPECT_GT(std::fabs(ArcDifference(radix.GeoLongitude[0], sun) - 10), 0.1);
  EXPECT_NEAR(ArcDifference(radix.GeoLongitude[0], sun), 10, 2);
}

TEST_F(TechniquePositionsTest, MovingPointRunsThroughTheHouses) {
  const TChartRec radix = Radix();
  TScan scan(1);
  scan.Settings.Kind = 3;
  scan.Settings.MPKind = 1;
  scan.Settings.MPBeginHouse = 1;
  scan.Settings.MPBeginPoint = 0;
  // In MPKind 1 thirty degrees stand for one whole house, whatever its real size. From the start
  // of house 1 the point reaches cusp 2 (object 19) after one year and cusp 3 (object 20) after
  // two.
  scan.Settings.MPDegrPerYear = 30;
  scan.Positions.Flags = TScan::DefaultMask(scan.Settings);
  for (int years = 1; years <= 2; ++years) {
    scan.CalcPositions(radix, radix.BirthData, 0, radix.Moment + years * kYear);
    EXPECT_NEAR(scan.Positions.GeoLongitude[0],
                radix.GeoLongitude[18 + static_cast<std::size_t>(years)], 1e-9);
    EXPECT_TRUE(IsMissing(scan.Positions.GeoLongitude[1]));
  }
  scan.Settings.MPKind = 0;
  scan.Settings.MPBeginPoint = 350;
  scan.CalcPositions(radix, radix.BirthData, 0, radix.Moment + 0.5 * kYear);
  // Half a year at 30 degrees adds 15 to 350, and 365 wraps round to 5. MPKind 0 counts plain
  // degrees and ignores the houses.
  EXPECT_NEAR(scan.Positions.GeoLongitude[0], 5, 1e-9);
}

TEST_F(TechniquePositionsTest, RadixMovedByWholeDays) {
  const TChartRec radix = Radix();
  TScan scan(1);
  Progression(scan, 365.25);
  scan.Settings.SupportChart = 16;
  struct Case {
    double hours;
    int day;
  } cases[] = {{20, 1}, {8, 0}};  // the evening of June 1, and its morning
  for (const Case& c : cases) {
    // The support chart keeps the radix's time of day, noon, and falls on the last noon before the
    // requested moment: the same day for 20:00, the day before for 8:00. The tolerance is one
    // second.
    scan.CalcSupportChart(radix, radix.BirthData, DateToCenturies(2024, 6, 1, c.hours));
    const double expected =
        c.day == 1 ? DateToCenturies(2024, 6, 1, 12) : DateToCenturies(2024, 5, 31, 12);
    EXPECT_NEAR(scan.Support.Moment, expected, kMinute / 60);
  }
}

TEST_F(TechniquePositionsTest, ReturnThatNeverComesLeavesTheRadixCopy) {
  // A place without a position in mundo (its latitude is no number): the
  // search gives up two years back instead of running on.
  TChartRec radix = Radix();
  radix.BirthData.Latitude = std::nan("");
  TScan scan(1);
  Progression(scan, 365.25);
  scan.Settings.SupportChart = 12;
  scan.CalcPositions(radix, radix.BirthData, 0, radix.Moment + 3 * kYear);
  // Exact equality is right here, because the moment is copied from the radix and not computed.
  EXPECT_EQ(scan.Support.Moment, radix.Moment);
}

TEST_F(TechniquePositionsTest, SettingsOutsideTheirRangeGiveNoPositions) {
  const TChartRec radix = Radix();
  const double T = radix.Moment + 5 * kYear;
  // A setting may spoil only part of the chart, so each case names the object to look at: a bad
  // cusp object is checked on cusp 18, the others on object 0.
  struct Case {
    const char* name;
    void (*set)(TScan&);
    int object;  // the object left without a position
  } cases[] = {
      {"a ratio of 0", [](TScan& s) { Progression(s, 0); }, 0},
      {"a cusp object beyond the chart", [](TScan& s) { Progression(s, 365.25, 77); }, 18},
      {"a planet beyond the chart",
       [](TScan& s) {
         s.Settings.Kind = 2;
         s.Settings.TimeConv = TimeKey::AnaliticProgression;
         s.Settings.AdditionalI = 0;
         s.Settings.PlanetsArc = 50;
         s.Positions.Flags = TScan::DefaultMask(s.Settings);
       },
       0},
      {"a start house beyond the twelve",
       [](TScan& s) {
         // MPKind 1 is what brings the start house into use; with MPKind 0 the 13 would not
         // matter.
         s.Settings.Kind = 3;
         s.Settings.MPKind = 1;
         s.Settings.MPBeginHouse = 13;
         s.Settings.MPDegrPerYear = 30;
         s.Positions.Flags = TScan::DefaultMask(s.Settings);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new technique for each case keeps settings and positions of the previous one from leaking
    // in.
    TScan scan(1);
    c.set(scan);
    scan.CalcPositions(radix, radix.BirthData, 0, T);
    EXPECT_TRUE(IsMissing(scan.Positions.GeoLongitude[static_cast<std::size_t>(c.object)]));
  }
}

TEST_F(TechniquePositionsTest, LotsByDayAndNight) {
  Calculation().ParsUseDayNight = 1;
  // Midnight puts the Sun below the horizon and noon above it, which gives one night chart and one
  // day chart.
  for (const double hours : {0.0, 12.0}) {
    SCOPED_TRACE(hours);
    const TChartRec radix = Radix(hours);
    TScan scan(1);
    Progression(scan, 365.25);
    scan.Positions.Flags[35] = 1;
    scan.Positions.Flags[36] = 1;
    // The lots are counted from cusp 18, so the cusps must be computed too.
    for (int i = 18; i <= 29; ++i) scan.Positions.Flags[static_cast<std::size_t>(i)] = 9;
    // At the birth moment no time has passed, so the progressed chart is the radix and day or
    // night is certain.
    scan.CalcPositions(radix, radix.BirthData, 0, radix.Moment);
    const auto& p = scan.Positions.GeoLongitude;
    const bool night = hours == 0;
    const double sign = night ? -1 : 1;
    // By day object 35 is cusp 18 plus the Moon minus the Sun; by night the sign turns and the arc
    // is subtracted. Object 36 follows the same rule with objects 4 and 6.
    EXPECT_NEAR(ArcDifference(FloatMod(360, p[18] + sign * (p[1] - p[0])), p[35]), 0, 1e-9);
    EXPECT_NEAR(ArcDifference(FloatMod(360, p[18] + sign * (p[4] - p[6])), p[36]), 0, 1e-9);
  }
  Calculation().ParsUseDayNight = 2;
  const TChartRec radix = Radix();
  TScan scan(1);
  Progression(scan, 365.25);
  scan.Positions.Flags[35] = 1;
  scan.CalcPositions(radix, radix.BirthData, 0, radix.Moment);
  // Under setting 2 the lot has no position here although the mask asks for it. Unlike in the loop
  // above, the cusps are not requested.
  EXPECT_TRUE(IsMissing(scan.Positions.GeoLongitude[35]));
}

}  // namespace
}  // namespace pendrel
