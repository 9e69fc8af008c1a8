// Occurrences found by the event engine over astro blocks filled from
// computed charts, against the Swiss Ephemeris.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_events/engine/event_value.h"
#include "events/availability/hit_availability.h"
#include "foundation/chart/element_record.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/real6.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kMinute = 1.0 / 1440 / 36525;  // centuries
// Moments are centuries of 36525 days from this Julian day, so a Julian day is moment * 36525 +
// kJulianDayOfEpoch. The comparisons below use this in both directions.
constexpr double kJulianDayOfEpoch = 2415020;

// Blocks every `step_minutes` from `start` (UT centuries) at the place,
// filled by the chart computation.
std::vector<TElementRecord> Blocks(double start, double step_minutes, int count, double latitude,
                                   double longitude) {
  // Serves only to carry the place and the object flags into the computation. The place goes in as
  // packed degrees, while the tests give decimal degrees.
  TChartRec place;
  SetStartupObjectFlags(place);
  place.BirthData.Latitude = DecimalToPackedDMS(latitude);
  place.BirthData.Longitude = DecimalToPackedDMS(longitude);
  std::vector<TElementRecord> blocks(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    TElementRecord& b = blocks[static_cast<std::size_t>(i)];
    ClearElementRecord(b);
    // Each moment is computed from the start rather than added to the previous one, so rounding
    // does not build up over the blocks.
    EXPECT_TRUE(FillBarAstroFromChart(b, place.BirthData, place.ObjectFlags,
                                      start + i * step_minutes * kMinute));
  }
  return blocks;
}

// Moments (UT centuries) of the occurrences of `hit` over the blocks.
std::vector<double> Occurrences(const TEventHit& hit, const std::vector<TElementRecord>& blocks,
                                double step_minutes) {
  std::vector<double> found;
  TChartRec natal;
  // Each evaluation needs one block before and two after the evaluated one, so the first and the
  // last two blocks are never evaluated themselves: 13 blocks give 10 evaluations, 4 give one.
  // Writing i + 2 on the left avoids an unsigned subtraction that would wrap for a short vector.
  for (std::size_t i = 1; i + 2 < blocks.size(); ++i) {
    EventCall call;
    call.Hit = &hit;
    for (std::size_t s = 0; s < 4; ++s) {
      call.Bars[s] = &blocks[i - 1 + s];
      call.Charts[s] = &natal;
    }
    // Has to match the spacing the blocks were built with, because the engine is not told it in
    // any other way here.
    call.BarStepDays = step_minutes / 1440;
    call.ChartStepDays = 1;
    call.CurBarMoment = blocks[i].Moment;
    // Asks for the moment between the steps; the comparisons in minutes need it, since the blocks
    // are up to an hour apart.
    call.RefineMoment = true;
    EventResult result;
    if (EventValueAt(call, result)) found.push_back(result.OutHit.Moment);
  }
  return found;
}

// Negative while the Moon is behind the Sun and positive once it has passed, so the conjunction is
// the change of sign. The argument is dynamical time, as swe_calc expects.
double SwissLongitudeDifference(double jd_tt) {
  double sun[6], moon[6];
  char error[AS_MAXCH];
  EXPECT_GE(swe_calc(jd_tt, SE_SUN, SEFLG_SWIEPH, sun, error), 0) << error;
  EXPECT_GE(swe_calc(jd_tt, SE_MOON, SEFLG_SWIEPH, moon, error), 0) << error;
  return ArcDifference(sun[0], moon[0]);
}

class SwissReferenceTest : public test::ProgramStateTest {};

TEST_F(SwissReferenceTest, NewMoonOfApril2024FromHourlySteps) {
  const double start = DateToCenturies(2024, 4, 8, 12);
  const auto blocks = Blocks(start, 60, 13, 40, -74);
  TEventHit hit;
  hit.SetKind(2);
  hit.CM = 1;
  auto& k = *hit.Fields<2>();
  k.A0 = k.A3 = 1;
  k.A1 = 0;
  k.A4 = 1;
  k.A2 = 1;
  k.A6 = 1;
  const auto found = Occurrences(hit, blocks, 60);
  ASSERT_EQ(found.size(), 1u);

  // The Swiss Ephemeris' conjunction in dynamical time, by bisection.
  double lo = start * 36525 + kJulianDayOfEpoch + swe_deltat(start * 36525 + kJulianDayOfEpoch);
  // Half a day keeps the bracket around the conjunction alone. The signed difference also changes
  // sign at the opposition, which a bracket of weeks could catch instead.
  double hi = lo + 0.5;
  ASSERT_LT(SwissLongitudeDifference(lo), 0);  // the Moon still behind the Sun
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (SwissLongitudeDifference(mid) > 0 ? hi : lo) = mid;
  }
  const double swiss_tt = ((lo + hi) / 2 - kJulianDayOfEpoch) / 36525;
  // The engine reports universal time. In 2024 the two scales differ by more than a minute, over
  // half the tolerance, so both sides are compared in dynamical time.
  const double ours_tt = EphemerisTime(found[0]);
  EXPECT_LT(std::fabs(ours_tt - swiss_tt) / kMinute, 2.0);
  RecordProperty("minutes_from_swiss", std::to_string((ours_tt - swiss_tt) / kMinute));
}

TEST_F(SwissReferenceTest, SunriseAt40NorthInMundo) {
  const double latitude = 40, longitude = -74;
  const double start = DateToCenturies(2024, 4, 8, 9.5);
  const auto blocks = Blocks(start, 5, 25, latitude, longitude);
  TEventHit hit;
  hit.SetKind(0);
  hit.CM = 1;
  auto& k = *hit.Fields<0>();
  k.P0 = 1;
  k.P1 = 0;
  k.P3 = {12};
  k.P4 = 8;
  const auto found = Occurrences(hit, blocks, 5);
  ASSERT_EQ(found.size(), 1u);

  // The library wants longitude first, then latitude and height. The flags ask for the centre of
  // the disc on the horizon without refraction, not for the visible sunrise, which comes earlier.
  double geopos[3] = {longitude, latitude, 0};
  double rise = 0;
  char error[AS_MAXCH];
  ASSERT_EQ(swe_rise_trans(start * 36525 + kJulianDayOfEpoch, SE_SUN, nullptr, SEFLG_SWIEPH,
                           SE_CALC_RISE | SE_BIT_DISC_CENTER | SE_BIT_NO_REFRACTION, geopos, 0, 0,
                           &rise, error),
            0)
      << error;
  // swe_rise_trans takes and returns universal time, so unlike in the other tests the result is
  // compared without a conversion.
  const double swiss_ut = (rise - kJulianDayOfEpoch) / 36525;
  EXPECT_LT(std::fabs(found[0] - swiss_ut) / kMinute, 5.0);
  RecordProperty("minutes_from_swiss", std::to_string((found[0] - swiss_ut) / kMinute));
}

TEST_F(SwissReferenceTest, MoonParallaxInLongitudeAtNewYork) {
  const double latitude = 40.7128, longitude = -74.006;
  // Four hourly blocks make exactly one evaluation, at the second block, 18:00. The engine is
  // called directly because the value is wanted and not a moment.
  const auto blocks = Blocks(DateToCenturies(2024, 4, 8, 17), 60, 4, latitude, longitude);
  TEventHit hit;
  hit.SetKind(50);
  hit.Fields<50>()->PAR_1 = 1;
  EventCall call;
  call.Hit = &hit;
  for (std::size_t s = 0; s < 4; ++s) call.Bars[s] = &blocks[s];
  call.BarStepDays = 1.0 / 24;
  call.CurBarMoment = blocks[1].Moment;
  call.PlaceLatitude = latitude;
  call.PlaceLongitude = longitude;
  EventResult result;
  ASSERT_TRUE(EventValueAt(call, result));

  const double jd_ut = blocks[1].Moment * 36525 + kJulianDayOfEpoch;
  double geo[6], topo[6];
  char error[AS_MAXCH];
  ASSERT_GE(swe_calc_ut(jd_ut, SE_MOON, SEFLG_SWIEPH, geo, error), 0) << error;
  // The observer's place is global state in the library. It has to be set before the topocentric
  // call and is set back afterwards so that it does not reach later calculations.
  swe_set_topo(longitude, latitude, 0);
  ASSERT_GE(swe_calc_ut(jd_ut, SE_MOON, SEFLG_SWIEPH | SEFLG_TOPOCTR, topo, error), 0) << error;
  swe_set_topo(0, 0, 0);
  // The difference runs from the geocentric to the topocentric longitude, in arc minutes. The sign
  // is kept, so a shift of the right size in the wrong direction fails.
  const double swiss_minutes = ArcDifference(geo[0], topo[0]) * 60;
  ASSERT_GT(std::fabs(swiss_minutes), 10);  // the Moon high in the sky still shifts
  EXPECT_NEAR(static_cast<double>(result.Value), swiss_minutes, 2.0);
  RecordProperty("arc_minutes_from_swiss",
                 std::to_string(static_cast<double>(result.Value) - swiss_minutes));
}

// Element 3 is the speed in longitude in degrees per day, filled because SEFLG_SPEED is given. It
// is negative while Mercury is retrograde.
double SwissMercurySpeed(double jd_tt) {
  double x[6];
  char error[AS_MAXCH];
  EXPECT_GE(swe_calc(jd_tt, SE_MERCURY, SEFLG_SWIEPH | SEFLG_SPEED, x, error), 0) << error;
  return x[3];
}

TEST_F(SwissReferenceTest, MercuryTurnsRetrogradeOnApril1st2024FromHourlySteps) {
  const double start = DateToCenturies(2024, 4, 1, 10);
  const auto blocks = Blocks(start, 60, 25, 40, -74);
  TEventHit hit;
  hit.SetKind(1);
  hit.CM = 1;
  auto& k = *hit.Fields<1>();
  k.V0 = 1;
  k.V1 = 2;
  k.V4 = 2;  // turning retrograde
  const auto found = Occurrences(hit, blocks, 60);
  ASSERT_EQ(found.size(), 1u);

  // The sign change of the Swiss Ephemeris' speed in dynamical time.
  double lo = start * 36525 + kJulianDayOfEpoch + swe_deltat(start * 36525 + kJulianDayOfEpoch);
  // The speed falls from positive to negative within this day, so the bisection keeps the positive
  // side in lo, the reverse of the new moon search. The two assertions make sure that the bracket
  // really holds the change.
  double hi = lo + 1;
  ASSERT_GT(SwissMercurySpeed(lo), 0);
  ASSERT_LT(SwissMercurySpeed(hi), 0);
  for (int i = 0; i < 50; ++i) {
    const double mid = (lo + hi) / 2;
    (SwissMercurySpeed(mid) > 0 ? lo : hi) = mid;
  }
  const double swiss_tt = ((lo + hi) / 2 - kJulianDayOfEpoch) / 36525;
  const double ours_tt = EphemerisTime(found[0]);
  // Near a station the planet hardly moves, so a tiny difference in longitude shifts the moment a
  // lot. That is why the limit is far wider than for the new moon.
  EXPECT_LT(std::fabs(ours_tt - swiss_tt) / kMinute, 60.0);
  RecordProperty("minutes_from_swiss", std::to_string((ours_tt - swiss_tt) / kMinute));
}

TEST_F(SwissReferenceTest, BarycentreDistanceFromTheSunThrough2024) {
  TEventHit hit;
  hit.SetKind(30);
  auto& k = *hit.Fields<30>();
  k.NEV1 = 1;
  k.NEV2 = 1;
  for (int month : {1, 4, 7, 10, 12}) {
    SCOPED_TRACE(month);
    const double moment = DateToCenturies(2024, month, 15, 0);
    const auto blocks = Blocks(moment, 1440, 4, 40, -74);
    EventCall call;
    call.Hit = &hit;
    for (std::size_t s = 0; s < 4; ++s) call.Bars[s] = &blocks[s];
    call.BarStepDays = 1;
    call.CurBarMoment = blocks[1].Moment;
    EventResult result;
    ASSERT_TRUE(EventValueAt(call, result));

    const double jd = blocks[1].Moment * 36525 + kJulianDayOfEpoch;
    double sun[6];
    char error[AS_MAXCH];
    ASSERT_GE(swe_calc(jd + swe_deltat(jd), SE_SUN, SEFLG_SWIEPH | SEFLG_BARYCTR, sun, error), 0)
        << error;
    // The library gives the distance in astronomical units. It is turned into kilometres and then
    // into solar radii of 696000 km, the unit of the engine's value.
    const double swiss_radii = sun[2] * 149597870 / 696000;
    EXPECT_NEAR(static_cast<double>(result.Value), swiss_radii, 0.005 * swiss_radii);
  }
}

double SwissMoonDistance(double jd_tt) {
  double moon[6];
  char error[AS_MAXCH];
  EXPECT_GE(swe_calc(jd_tt, SE_MOON, SEFLG_SWIEPH, moon, error), 0) << error;
  return moon[2];
}

TEST_F(SwissReferenceTest, MoonPerigeesOf2024FromHourlySteps) {
  // The Swiss Ephemeris' distance minima of 2024 in dynamical time: daily
  // samples, each minimum then narrowed by thirds.
  const double first = DateToCenturies(2024, 1, 1, 0) * 36525 + kJulianDayOfEpoch;
  std::vector<double> minima;
  for (double jd = first + 1; jd < first + 366; ++jd) {
    // Strict on the left and not on the right, so two equal neighbouring samples yield one minimum
    // and not two.
    if (!(SwissMoonDistance(jd) < SwissMoonDistance(jd - 1) &&
          SwissMoonDistance(jd) <= SwissMoonDistance(jd + 1)))
      continue;
    double lo = jd - 1, hi = jd + 1;
    // Each pass keeps two thirds of the interval, so 80 passes shrink the two days below what a
    // double can resolve in a Julian day. If a is nearer than b, the minimum cannot lie beyond b.
    // This relies on a single minimum between lo and hi.
    for (int i = 0; i < 80; ++i) {
      const double a = lo + (hi - lo) / 3, b = hi - (hi - lo) / 3;
      if (SwissMoonDistance(a) < SwissMoonDistance(b)) {
        hi = b;
      } else {
        lo = a;
      }
    }
    minima.push_back((lo + hi) / 2);
  }
  // Perigees follow each other after about 27.5 days, so 366 days hold 13. A wrong count would
  // mean that the reference search itself had gone astray.
  ASSERT_EQ(minima.size(), 13u);

  TEventHit hit;
  hit.SetKind(9);
  hit.CM = 1;
  auto& k = *hit.Fields<9>();
  k.O1 = 1;
  k.O2 = 1;
  k.O3 = 4;
  for (double jd_tt : minima) {
    const double swiss_tt = (jd_tt - kJulianDayOfEpoch) / 36525;
    SCOPED_TRACE(swiss_tt);
    // Hourly blocks from about 14 hours before the minimum.
    const double start = std::floor((jd_tt - 14.0 / 24) * 24) / 24;
    // Thirty hourly blocks reach about as far past the minimum as they start before it, so it
    // falls well inside the evaluated steps.
    const auto blocks = Blocks((start - kJulianDayOfEpoch) / 36525, 60, 30, 40, -74);
    const auto found = Occurrences(hit, blocks, 60);
    ASSERT_EQ(found.size(), 1u);
    const double ours_tt = EphemerisTime(found[0]);
    EXPECT_LT(std::fabs(ours_tt - swiss_tt) / kMinute, 30.0);
    // A repeated key replaces the earlier value, so the report shows the deviation of the last
    // perigee.
    RecordProperty("minutes_from_swiss", std::to_string((ours_tt - swiss_tt) / kMinute));
  }
}

}  // namespace
}  // namespace pendrel
