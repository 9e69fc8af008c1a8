// Occultations: the closest approach of two bodies over the sub-steps of
// one bar.
#include "astro_events/kinds/occultation_events.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <string>
#include <vector>

#include "astro_events/engine/event_series.h"
#include "astro_events/orbs/orb_kernels.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/orb_settings.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "sky_steps.h"

namespace pendrel {
namespace {

constexpr int kSun = 0, kMoon = 1;
constexpr double kT0 = 1.25;
// Moments are counted in Julian centuries, so an hour is a 24th of DayInCenturies and can be added
// to a moment directly.
constexpr double kHour = DayInCenturies / 24;
constexpr double kMinute = kHour / 60;

// The previous, current and next blocks of an hourly bar, the Sun fixed at
// 10 degrees, latitude 0.
struct Bars {
  std::array<TElementRecord, 3> block;
  Bars() {
    // Clearing has to come before Place, which writes only one object's longitude and latitude and
    // leaves the rest of the record as it was.
    for (TElementRecord& b : block) ClearElementRecord(b);
    Place(kSun, {10, 10, 10}, {0, 0, 0});
  }
  void Place(int object, std::array<double, 3> lon, std::array<double, 3> lat) {
    for (std::size_t i = 0; i < 3; ++i) {
      // The conversion result is dereferenced without a check, so each longitude must be a number
      // that Real6 can hold. Longitudes and latitudes are both stored in narrower types than
      // double, which is one reason the tests compare with tolerances.
      block[i].Longitudes[static_cast<std::size_t>(object)] = *DoubleToReal6(lon[i]);
      block[i].Arrays[kLatitudeArray][static_cast<std::size_t>(object)] =
          static_cast<float>(lat[i]);
    }
  }
  // Resets `moment` on each call, so that afterwards it shows whether this call set it, not an
  // earlier one. State 1 asks for a minimum with its moment, state 0 for the graded weight alone.
  // Note that the orb sits between the previous block and the current one in the argument list.
  long double Value(int state, double orb = 1) {
    moment = kMissing;
    return OccultationValue(kSun, kMoon, block[0], orb, block[1], block[2],
                            static_cast<std::uint8_t>(state), kT0, kT0 + kHour, moment);
  }
  double moment = kMissing;
};

using OccultationTest = test::ProgramStateTest;

TEST_F(OccultationTest, EqualLatitudesGiveTheLongitudeGap) {
  EXPECT_NEAR(EclipticSeparation(10, 2, 13, 2), 3, 1e-9);
  EXPECT_NEAR(EclipticSeparation(359, -1, 1, -1), 2, 1e-9);
  EXPECT_NEAR(EclipticSeparation(10, 0, 10, 0.5), 0.5, 1e-9);
  EXPECT_EQ(EclipticSeparation(10, 1, 10, 1), 0);
  // y = (t - 2.4)^2 sampled at 1, 2, 3.
  EXPECT_NEAR(ClosestApproachTime(1, 2, 3, 1.96, 0.16, 0.36), 2.4, 1e-12);
}

TEST_F(OccultationTest, MinimumInsideTheBarGivesItsMoment) {
  Bars bars;
  // The Moon, 0.25 degrees north, passes the Sun at 0.4 of the bar.
  bars.Place(kMoon, {9.3, 9.8, 10.3}, {0.25, 0.25, 0.25});
  // The Moon goes from 9.8 to 10.3 within the bar, half a degree, and reaches the Sun's 10 after
  // 0.2 of it: 0.2 / 0.5 = 0.4.
  const long double value = bars.Value(1);
  ASSERT_FALSE(IsMissing(static_cast<double>(value)));
  const OrbSettings& orbs = Orbs();
  // The closest sub-step: the Moon at 10.05 degrees.
  const double least = EclipticSeparation(10, 0, 10.05, 0.25);
  // The weight belongs to a sampled sub-step, here the one half-way through the bar (9.8 + 0.25 =
  // 10.05, about 0.255 degrees from the Sun), while the moment below is refined between sub-steps
  // to 0.4. The two therefore describe slightly different instants.
  EXPECT_NEAR(static_cast<double>(value),
              OrbWeight(orbs.OrbFigureKind, 1, kMissing, orbs.OrbFigureExpCoof, least), 1e-6);
  EXPECT_NEAR((bars.moment - kT0) / kHour, 0.4, 0.02);
  // Graded: the same weight, no moment.
  EXPECT_NEAR(static_cast<double>(bars.Value(0)), static_cast<double>(value), 1e-12);
  EXPECT_TRUE(IsMissing(bars.moment));
}

TEST_F(OccultationTest, WhereTheMinimumFallsDecides) {
  struct Case {
    const char* name;
    // Longitudes at the previous, current and next block against the Sun at 10. In the first row
    // the gap runs from 30 to 31 degrees, and the orb of 100 makes sure that the distance limit
    // refuses it, not the orb.
    std::array<double, 3> moon;
    double orb;
    // `yes_no` is the expectation for state 1 and `graded` for state 0 on the same positions. A
    // Moon going from 9.3 to 9.6 ends the bar 0.4 from the Sun, inside the orb of 1, so it is
    // graded; but the gap is still shrinking there, so state 1 finds no minimum.
    bool yes_no, graded;
  } cases[] = {
      {"more than 30 degrees apart", {40, 40.5, 41}, 100, false, false},
      {"shrinking through the bar: the minimum is the last sub-step",
       {9, 9.3, 9.6},
       1,
       false,
       true},
      {"growing through the bar: the first sub-step of the bar", {9.8, 10, 10.5}, 1, true, true},
      {"the minimum one sub-step before the bar", {9.7, 10.1, 10.6}, 1, false, true},
      {"beyond the orb", {8, 8.2, 8.4}, 1, false, false},
      {"an orb of 0", {9.3, 9.8, 10.3}, 0, false, false},
      {"a negative orb", {9.3, 9.8, 10.3}, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bars bars;
    bars.Place(kMoon, c.moon, {0, 0, 0});
    EXPECT_EQ(!IsMissing(static_cast<double>(bars.Value(1, c.orb))), c.yes_no);
    EXPECT_EQ(!IsMissing(static_cast<double>(bars.Value(0, c.orb))), c.graded);
  }
}

TEST_F(OccultationTest, MissingPositionsSuppressIt) {
  Bars bars;
  bars.Place(kMoon, {9.3, 9.8, 10.3}, {0, 0, 0});
  // Proves that the complete positions give a value. Each copy below then loses a single position,
  // so a missing result can only come from that one.
  ASSERT_FALSE(IsMissing(static_cast<double>(bars.Value(1))));
  Bars no_previous = bars;
  no_previous.block[0].Longitudes[kMoon] = *DoubleToReal6(kMissing);
  EXPECT_TRUE(IsMissing(static_cast<double>(no_previous.Value(1))));
  Bars no_latitude = bars;
  // Latitudes are kept as floats, so the missing mark is narrowed here and must still be
  // recognised after the narrowing.
  no_latitude.block[0].Arrays[kLatitudeArray][kSun] = static_cast<float>(kMissing);
  EXPECT_TRUE(IsMissing(static_cast<double>(no_latitude.Value(0))));
  Bars no_next = bars;
  no_next.block[2].Longitudes[kSun] = *DoubleToReal6(kMissing);
  EXPECT_TRUE(IsMissing(static_cast<double>(no_next.Value(0))));
  // No latitudes above object 14, and no state flag but 0 and 1.
  EXPECT_TRUE(IsMissing(
      static_cast<double>(OccultationValue(kSun, 20, bars.block[0], 1, bars.block[1], bars.block[2],
                                           1, kT0, kT0 + kHour, bars.moment))));
  EXPECT_TRUE(IsMissing(static_cast<double>(bars.Value(2))));
}

TEST_F(OccultationTest, TheEngineKeepsTheValueAndTheMoment) {
  test::SkySteps sky;
  sky.call.CurBarMoment = kT0;
  // One bar is an hour, matching the kHour used to check the moment. Step 1 is the evaluated bar
  // at kT0 and step 2 its end, so the Moon again meets the Sun at 0.4.
  sky.call.BarStepDays = 1.0 / 24;
  const std::array<double, 3> moon = {9.3, 9.8, 10.3};
  for (int step = 0; step < 3; ++step) {
    sky.Place(kSun, step, 10);
    sky.Place(kMoon, step, moon[static_cast<std::size_t>(step)]);
    sky.bars[static_cast<std::size_t>(step)].Arrays[kLatitudeArray][kSun] = 0;
    sky.bars[static_cast<std::size_t>(step)].Arrays[kLatitudeArray][kMoon] = 0.25f;
  }
  TEventHit hit;
  hit.SetKind(47);
  hit.CM = 1;
  hit.Fields<47>()->U_1 = kSun;
  hit.Fields<47>()->U_2 = kMoon;
  hit.Fields<47>()->U_3 = 1;
  ASSERT_TRUE(sky.Evaluate(hit));
  EXPECT_GT(sky.result.Value, 0);
  EXPECT_NEAR((sky.result.OutHit.Moment - kT0) / kHour, 0.4, 0.02);
  // With 0 in place of 1 the same sky gives no event, just as the direct calls with an orb of 0
  // give no value.
  hit.Fields<47>()->U_3 = 0;
  EXPECT_FALSE(sky.Evaluate(hit));
}

// The separation formula over the Swiss Ephemeris' geocentric positions at
// a universal moment (Julian centuries), in dynamical time by the kernel's
// delta T.
double SwissSeparation(double moment) {
  // Days per century plus the Julian day of moment 0 turn the kernel's dynamical time into the
  // Julian day that swe_calc expects.
  const double jd = EphemerisTime(moment) * 36525 + 2415020;
  double sun[6], moon[6];
  char error[AS_MAXCH];
  // swe_calc returns a negative number on failure and puts the reason in `error`. EXPECT is used
  // because ASSERT needs a function returning void; after a failure the calculation therefore goes
  // on with whatever the arrays hold.
  EXPECT_GE(swe_calc(jd, SE_SUN, SEFLG_SWIEPH, sun, error), 0) << error;
  EXPECT_GE(swe_calc(jd, SE_MOON, SEFLG_SWIEPH, moon, error), 0) << error;
  return EclipticSeparation(sun[0], sun[1], moon[0], moon[1]);
}

TEST_F(OccultationTest, SolarEclipseOfApril2024OverHourlyBars) {
  // Hourly bars over 2024-04-08 at New York, filled by the kernel.
  TFindDynamic table;
  const double first = DateToCenturies(2024, 4, 8, 0);
  // 25 hourly bars span 24 hours from first to last, the same interval that the search below
  // covers.
  constexpr int kBars = 25;
  table.SetTimeRange(first, first + (kBars - 1) * kHour);
  ASSERT_EQ(table.Reallocate(kBars), TReallocation::Done);
  // The tick and the offset have to be set before FillBars, which computes the positions.
  table.History().TimeTick = kHour;
  table.History().StandardOffset = -5;
  table.ActiveObjects.fill(0);
  table.ActiveObjects[kSun] = table.ActiveObjects[kMoon] = 1;
  ASSERT_TRUE(table.FillBars(false, false));

  TEventDef def;
  def.SetKind(47);
  def.CM = 1;
  // A definition names sets of objects where a hit names single ones. With one object in each set
  // there is only one pair to report.
  def.Fields<47>()->U_1 = ObjectSet{kSun};
  def.Fields<47>()->U_2 = ObjectSet{kMoon};
  def.Fields<47>()->U_3 = 1;
  TChartRec natal;
  TSingleEventsList hits;
  int bars_with_hits = 0;
  for (std::int32_t b = 1; b <= kBars; ++b) {
    EventCall call;
    for (std::size_t s = 0; s < 4; ++s) {
      // The window runs from the bar before b to two bars after it, so Bars[1] is the current bar
      // and matches TimeOfBar(b). Over the loop the table is asked for bars 0 to 27, beyond the 25
      // of the time range at both ends.
      call.Bars[s] = table.Bar(b - 1 + static_cast<std::int32_t>(s));
      call.Charts[s] = &natal;
    }
    call.BarStepDays = 1.0 / 24;
    call.ChartStepDays = 1;
    call.CurBarMoment = table.TimeOfBar(b);
    call.CurChartMoment = natal.Moment;
    call.RefineMoment = true;
    EventSeriesSums sums;
    // `hits` collects over the whole day while `sums` starts afresh for each bar, so the counts
    // below also prove that no neighbouring bar reports the same eclipse again.
    if (CalcEventSeries(def, call, &hits, sums) > 0) ++bars_with_hits;
  }
  ASSERT_EQ(bars_with_hits, 1);
  ASSERT_EQ(hits.Count(), 1);
  TEventHit hit;
  hits.GetHit(0, hit);

  // The Swiss Ephemeris' closest approach by golden-section search over
  // the day.
  double lo = first, hi = first + 24 * kHour;
  // Each pass keeps about 0.618 of the interval, so 80 passes shrink the day to below the
  // resolution of a double. This finds the right point only because the separation has a single
  // minimum within the day.
  const double g = (std::sqrt(5.0) - 1) / 2;
  for (int i = 0; i < 80; ++i) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (SwissSeparation(a) < SwissSeparation(b))
      hi = b;
    else
      lo = a;
  }
  const double swiss = (lo + hi) / 2;
  EXPECT_LT(SwissSeparation(swiss), 1);
  EXPECT_LT(std::fabs(hit.Moment - swiss) / kMinute, 5.0);
  // Keeps the signed difference in the test report; a positive number means that the engine's
  // moment is the later one.
  RecordProperty("minutes_from_swiss", std::to_string((hit.Moment - swiss) / kMinute));
}

}  // namespace
}  // namespace pendrel
