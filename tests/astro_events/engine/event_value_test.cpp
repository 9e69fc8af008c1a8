/*
 * Checks the parts that decide whether an event holds at a step: finding a coordinate in a chart
 * or bar, gathering its four step values, timing them, and testing zones and weighted sums. The
 * tests share Sky, which supplies four bars, four charts and a call pointing at them; index 1 is
 * the current step, 0 the one before, 2 and 3 those after. Zone and sum tests join the call, a hit
 * and a result in an EventContext, whose Work copy takes the changes while the caller's hit stays
 * as it was.
 */
#include "astro_events/engine/event_value.h"

#include <gtest/gtest.h>

#include "astro_kernel/chart/orb_settings.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// Four bars and four chart records in which object n stands at base + step
// index, so a test can tell which step a value came from.
struct Sky {
  std::array<TElementRecord, 4> bars;
  std::array<TChartRec, 4> charts;
  EventCall call;

  // The call keeps pointers into this same object, so a Sky must not be copied: the copy's call
  // would still point at the arrays of the first one.
  Sky() {
    for (std::size_t i = 0; i < 4; ++i) {
      ClearElementRecord(bars[i]);
      SetEpochValues(bars[i], 0.9);
      for (int n = 0; n < 40; ++n) {
        bars[i].Longitudes[static_cast<std::size_t>(n)] =
            *DoubleToReal6(10.0 * n + static_cast<double>(i));
        charts[i].GeoLongitude[static_cast<std::size_t>(n)] =
            100 + 10.0 * n + static_cast<double>(i);
      }
      call.Bars[i] = &bars[i];
      call.Charts[i] = &charts[i];
    }
    // Bars and charts get different steps and current moments, so a moment reckoned from the wrong
    // series shows up in the result.
    call.BarStepDays = 2;
    call.ChartStepDays = 1;
    call.CurBarMoment = 0.9;
    call.CurChartMoment = 0.5;
  }
};

TEST(EventValueAt, KindsWithoutEvaluationHoldNowhereAndLeaveTheHitAlone) {
  Sky sky;
  for (int t : {22, 28, 29, 36, 38, 49, 60, 255}) {
    TEventHit hit;
    hit.SetKind(t);
    hit.Lag = 3;
    hit.Moment = 0.77;
    hit.CM = 1;
    sky.call.Hit = &hit;
    EventResult result;
    // Filled with 9 beforehand, so the zeros below prove that the values are cleared even when the
    // call returns false.
    result.Value = result.Value2 = result.Value3 = result.Value4 = 9;
    EXPECT_FALSE(EventValueAt(sky.call, result)) << t;
    TEventHit expected = hit;
    expected.Moment = 1e10;
    EXPECT_EQ(result.OutHit, expected) << t;
    EXPECT_EQ(result.Value, 0);
    EXPECT_EQ(result.Value2, 0);
    EXPECT_EQ(result.Value3, 0);
    EXPECT_EQ(result.Value4, 0);
  }
  sky.call.Hit = nullptr;
  EventResult result;
  EXPECT_FALSE(EventValueAt(sky.call, result));
}

TEST(EventCoordinates, WhereEachCoordinateIsFound) {
  Sky sky;
  TChartRec& chart = sky.charts[1];
  chart.Declination[3] = -12;
  chart.PhaseValue[2] = 45;
  chart.MundanePosition[4] = 200;
  EXPECT_EQ(ChartCoordinate(chart, 3, 0, 0.5), 131);
  EXPECT_EQ(ChartCoordinate(chart, 3, 3, 0.5), 131);
  EXPECT_EQ(ChartCoordinate(chart, 3, 5, 0.5), -12);
  // A chart gives back its stored phase, while a bar works it out from two longitudes, as 51 - 1 =
  // 50 further down.
  EXPECT_EQ(ChartCoordinate(chart, 2, 7, 0.5), 45);
  EXPECT_EQ(ChartCoordinate(chart, 4, 8, 0.5), 200);
  const TElementRecord& bar = sky.bars[1];
  EXPECT_NEAR(BlockCoordinate(bar, 5, 0, 0.9), 51, 1e-9);
  EXPECT_NEAR(BlockCoordinate(bar, 5, 7, 0.9), 50, 1e-9);  // from the Sun at 1
  // The latitude array is missing in the sky above.
  EXPECT_TRUE(IsMissing(BlockCoordinate(bar, 5, 4, 0.9)));
  for (int code : {9, 11, 12, 14, 200}) {
    EXPECT_TRUE(IsMissing(ChartCoordinate(chart, 3, code, 0.5))) << code;
    EXPECT_TRUE(IsMissing(BlockCoordinate(bar, 3, code, 0.9))) << code;
  }
  for (int object : {-1, 40, 255}) {
    EXPECT_TRUE(IsMissing(ChartCoordinate(chart, object, 0, 0.5))) << object;
    EXPECT_TRUE(IsMissing(BlockCoordinate(bar, object, 0, 0.9))) << object;
  }
  // Objects 15..39 have no per-body arrays.
  EXPECT_TRUE(IsMissing(ChartCoordinate(chart, 20, 4, 0.5)));
  EXPECT_TRUE(IsMissing(BlockCoordinate(bar, 20, 2, 0.9)));
}

TEST(EventSteps, NatalPointStandsStillAgainstATransitUnlessTheChartMoves) {
  Sky sky;
  PositionSource natal, transit;
  // Selector 0 asks for the natal side, 1 for the transit. Paired with a transit, the natal object
  // reads charts[1] at all four steps: 100 + 20 + 1 = 121.
  PairSources(sky.call, 0, 1, natal, transit);
  std::array<double, 4> p{};
  ASSERT_TRUE(StepPositions(sky.call, natal, 2, 0, p));
  EXPECT_EQ(p, (std::array<double, 4>{121, 121, 121, 121}));
  ASSERT_TRUE(StepPositions(sky.call, transit, 2, 0, p));
  EXPECT_NEAR(p[0], 20, 1e-9);
  EXPECT_NEAR(p[3], 23, 1e-9);

  sky.call.MovingChart = true;
  // Moving is settled when the sources are paired, so they are fetched again after the flag
  // changes; the natal object then runs through charts 0 to 3.
  PairSources(sky.call, 0, 1, natal, transit);
  ASSERT_TRUE(StepPositions(sky.call, natal, 2, 0, p));
  EXPECT_EQ(p, (std::array<double, 4>{120, 121, 122, 123}));

  sky.call.MovingChart = false;
  PositionSource a, b;
  PairSources(sky.call, 0, 0, a, b);
  EXPECT_TRUE(a.Moving && b.Moving);

  EXPECT_FALSE(StepPositions(sky.call, transit, 40, 0, p));
  EXPECT_TRUE(IsMissing(p[0]));
  // One missing step out of four is enough to fail the whole set.
  sky.bars[3].Longitudes[2] = *DoubleToReal6(1e10);
  EXPECT_FALSE(StepPositions(sky.call, transit, 2, 0, p));
}

TEST(EventSteps, SelectorsOfTheSingleObjectKinds) {
  TEventHit hit;
  std::uint8_t selector = 9;
  hit.SetKind(5);
  hit.Fields<5>()->V1 = 0;  // the selector of kind 5, the objects of kind 1
  ASSERT_TRUE(KindSelector(hit, selector));
  EXPECT_EQ(selector, 0);
  EXPECT_TRUE(SourceOfSelector(selector).Natal);
  hit.SetKind(7);
  hit.Fields<7>()->F0 = 1;
  hit.Fields<7>()->F1 = 2;
  ASSERT_TRUE(KindSelector(hit, selector));
  EXPECT_EQ(selector, 2);
  EXPECT_FALSE(SourceOfSelector(selector).Natal);
  hit.SetKind(8);
  EXPECT_FALSE(KindSelector(hit, selector));
}

TEST(EventSteps, MomentsRatesAndWantedStates) {
  Sky sky;
  const StepTimes bars = StepTimesOf(sky.call, false);
  // At(i) is the current moment plus i - 1 steps, turned from days into centuries: with bars 2
  // days apart, At(3) lies 4 days ahead.
  EXPECT_DOUBLE_EQ(bars.At(1), 0.9);
  EXPECT_DOUBLE_EQ(bars.At(0), 0.9 - 2 * DayInCenturies);
  EXPECT_DOUBLE_EQ(bars.At(3), 0.9 + 4 * DayInCenturies);
  EXPECT_DOUBLE_EQ(StepTimesOf(sky.call, true).At(2), 0.5 + DayInCenturies);

  // The rate follows the shorter arc: 359 to 1 is +2 degrees in 2 days, 1 to 359 is -2 in half a
  // day, so -4. A zero time span gives missing instead of a division by zero.
  EXPECT_DOUBLE_EQ(StepRate(359, 1, 2), 1);
  EXPECT_DOUBLE_EQ(StepRate(1, 359, 0.5), -4);
  EXPECT_TRUE(IsMissing(StepRate(1, 2, 0)));

  // A filled set filters the state found; an empty set, or a mask of 0, accepts whatever state is
  // found.
  EXPECT_EQ(FoundWantedStates(ObjectSet{1, 3}, 3), ObjectSet{3});
  EXPECT_TRUE(FoundWantedStates(ObjectSet{1, 3}, 2).Empty());
  EXPECT_EQ(FoundWantedStates(ObjectSet{}, 2), ObjectSet{2});
  EXPECT_TRUE(StateWanted(ObjectSet{}, 7));
  EXPECT_EQ(FoundWantedBits(0b101, 2), 0b100);
  EXPECT_EQ(FoundWantedBits(0b101, 1), 0);
  EXPECT_EQ(FoundWantedBits(0, 1), 0b10);
}

TEST(EventSteps, OrbWeightFollowsTheProgramKernel) {
  // Orbs() is shared by the whole program, so it is put back at the end; the checks between are
  // EXPECT, which do not leave the test early.
  const OrbSettings saved = Orbs();
  Orbs().OrbFigureKind = 0;
  EXPECT_DOUBLE_EQ(OrbEventWeight(-0.5, 2), 0.75);
  Orbs().OrbFigureKind = 5;
  EXPECT_DOUBLE_EQ(OrbEventWeight(1.9, 2), 1);
  EXPECT_DOUBLE_EQ(OrbEventWeight(2.1, 2), 0);
  Orbs() = saved;
}

class Zones : public ::testing::Test {
 protected:
  Sky sky;
  TEventHit hit;
  EventResult result;
  void SetUp() override {
    hit.SetKind(4);
    hit.CM = 0;
    sky.call.Hit = &hit;
    result.OutHit = hit;
  }
};

TEST_F(Zones, PointZoneReachedWithItsMoment) {
  EventContext ctx{sky.call, hit, result};
  // After the context come the series (1 bars, 0 charts), whether the values lie on the circle,
  // the values before, now and next, and the zone's two ends. Equal ends make a point: 15 is met
  // between 10 and 20.
  EXPECT_TRUE(ZoneReached(ctx, 1, 1, 5, 10, 20, 15, 15));
  EXPECT_EQ(ctx.Work.CM, 1);
  EXPECT_EQ(hit.CM, 0);                          // the working copy only
  EXPECT_TRUE(IsMissing(result.OutHit.Moment));  // not asked for

  sky.call.RefineMoment = true;
  EXPECT_TRUE(ZoneReached(ctx, 1, 1, 5, 10, 20, 15, 15));
  // 15 lies halfway from 10 to 20, so the moment is half a 2-day step past 0.9.
  EXPECT_NEAR(result.OutHit.Moment, 0.9 + 2 * DayInCenturies / 2, 1e-15);
  EXPECT_TRUE(ZoneReached(ctx, 0, 1, 5, 10, 20, 15, 15));
  EXPECT_NEAR(result.OutHit.Moment, 0.5 + DayInCenturies / 2, 1e-15);
  // Across the seam.
  EXPECT_TRUE(ZoneReached(ctx, 1, 1, 350, 355, 5, 0, 0));
  EXPECT_NEAR(result.OutHit.Moment, 0.9 + 2 * DayInCenturies / 2, 1e-15);
  EXPECT_FALSE(ZoneReached(ctx, 1, 1, 5, 10, 14, 15, 15));
}

TEST_F(Zones, ZonesWithWidth) {
  EventContext ctx{sky.call, hit, result};
  ctx.Work.CM = 1;
  // Passed over whole within the last step.
  EXPECT_TRUE(ZoneReached(ctx, 1, 0, 97, 103, 109, 100, 102));
  EXPECT_EQ(ctx.Work.CM, 0);
  // Entered in the last step, left in the next.
  EXPECT_TRUE(ZoneReached(ctx, 1, 0, 99, 101, 103, 100, 102));
  // Wider than the step: the current value decides.
  EXPECT_TRUE(ZoneReached(ctx, 1, 0, 100.5, 101, 101.5, 100, 102));
  EXPECT_FALSE(ZoneReached(ctx, 1, 0, 102.5, 103, 103.5, 100, 102));
  // On the circle the zone is the shorter arc: 0 and 270 bound 270..360.
  EXPECT_TRUE(ZoneReached(ctx, 1, 1, 299, 300, 301, 0, 270));
  // 100 lies on the longer arc from 0 to 270, which is not part of the zone.
  EXPECT_FALSE(ZoneReached(ctx, 1, 1, 99, 100, 101, 0, 270));
  EXPECT_EQ(hit.CM, 0);
}

TEST(PictureSum, WeightedSumOfTheStepFromBarsOrCharts) {
  Sky sky;
  TEventHit hit;
  hit.SetKind(16);
  auto& p = *hit.Fields<16>();
  p.PT1 = 0;  // bars: 0 + i; charts: 100 + i
  p.PT2 = 1;  // bars: 10 + i
  p.PT3 = 4;  // bars: 40 + i
  // The term of this object is switched off by PT65 below; it would change the sum by 91 or more
  // if it still counted.
  p.PT35 = 9;
  p.PT4 = 0;   // +
  p.PT5 = 3;   // +1/2
  p.PT6 = 1;   // -
  p.PT65 = 2;  // off
  p.PT100 = 5;
  p.PT9 = 2;
  sky.call.Hit = &hit;
  EventResult result;
  EventContext ctx{sky.call, hit, result};
  // Step 2: 1 + 5.5 - 41 + 5 = -29.5 -> 330.5.
  EXPECT_NEAR(PictureSum(ctx, 2), 330.5, 1e-9);
  // Steps count from 1 here, so step 1 is index 0: 0 + 5 - 40 + 5 = -30, reduced to 330.
  EXPECT_NEAR(PictureSum(ctx, 1), FloatMod(360, 0 + 5 - 40 + 5), 1e-9);
  // The change goes into ctx.Work because that is the copy PictureSum reads.
  ctx.Work.Fields<16>()->PT9 = 3;  // natal: 101 + 55.5 - 141 + 5
  EXPECT_NEAR(PictureSum(ctx, 2), 20.5, 1e-9);
  ctx.Work.Fields<16>()->PT12 = 3;
  EXPECT_TRUE(IsMissing(PictureSum(ctx, 2)));
  ctx.Work.Fields<16>()->PT12 = 0;
  ctx.Work.Fields<16>()->PT1 = 45;
  EXPECT_TRUE(IsMissing(PictureSum(ctx, 2)));
  EXPECT_TRUE(IsMissing(PictureSum(ctx, 5)));
}

}  // namespace
}  // namespace pendrel
