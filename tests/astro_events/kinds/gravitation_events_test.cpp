#include "astro_events/kinds/gravitation_events.h"

#include <cmath>

#include <gtest/gtest.h>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_events/price_events/price_event_source.h"
#include "astro_kernel/cycles/wave_forms.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

constexpr std::size_t kHelioLongitude = 0, kGeoLatitude = 1, kGeoDistance = 2, kHelioDistance = 3,
                      kHelioLatitude = 4;
constexpr double kRadiusAu = 696000.0 / 149597870.0;

// Total mass of the bodies that pull the Sun around the barycentre.
double TotalMass() {
  double m = 1 + 3.0359148729469627e-06;
  for (std::size_t n = 2; n < 10; ++n) m += static_cast<double>(kBodyMass[n]);
  return m;
}

class GravitationEventTest : public test::ProgramStateTest {
 protected:
  TestSky sky;

  GravitationEventTest() {
    // Every body at the Sun, so that one body alone moves the barycentre.
    for (int n = 0; n < 10; ++n)
      for (std::size_t a : {kHelioLongitude, kHelioDistance, kHelioLatitude})
        sky.TransitArray(a, n, {0, 0, 0, 0});
  }
  // Places body n (2..9) so that it alone puts the barycentre `radii` solar
  // radii from the Sun at steps 1..4.
  void PullBy(int n, double longitude, std::array<double, 4> radii) {
    const double scale = kRadiusAu * TotalMass() / static_cast<double>(kBodyMass[n]);
    sky.TransitArray(kHelioLongitude, n, {longitude, longitude, longitude, longitude});
    sky.TransitArray(kHelioDistance, n,
                     {radii[0] * scale, radii[1] * scale, radii[2] * scale, radii[3] * scale});
  }
  HitFields<30>& Variant(int variant) {
    auto& k = sky.Kind<30>(0);
    k.NEV1 = static_cast<std::uint8_t>(variant);
    k.NEV2 = 1;
    return k;
  }
  double Value() const { return static_cast<double>(sky.result.Value); }
};

TEST_F(GravitationEventTest, BarycentreDistanceHeightDirectionAndSpeed) {
  PullBy(5, 100, {1.4, 1.4, 1.4, 1.4});
  Variant(1);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1.4, 1e-5);
  Variant(19);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 0.4, 1e-5);
  // Towards Jupiter.
  Variant(2);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 0.5, 1e-6);
  // Standing still.
  Variant(3);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 0.5, 1e-3);

  PullBy(5, 100, {0.8, 0.8, 0.8, 0.8});
  Variant(19);
  ASSERT_TRUE(sky.Eval());
  EXPECT_EQ(Value(), 0);

  // Saturn pulls the barycentre away from Jupiter.
  PullBy(5, 100, {0, 0, 0, 0});
  PullBy(6, 280, {1, 1, 1, 1});
  Variant(2);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 1e-6);

  // Outwards by the scale speed over a two-day bar.
  sky.call.BarStepDays = 2;
  PullBy(6, 280, {1, 1, 1 + 2 * 0.00123, 1});
  Variant(3);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 2e-3);
  sky.call.BarStepDays = 0;
  EXPECT_FALSE(sky.Eval());
}

TEST_F(GravitationEventTest, BarycentreNeedsEveryBody) {
  PullBy(5, 100, {1.4, 1.4, 1.4, 1.4});
  sky.TransitArray(kHelioDistance, 8, {1e10, 1e10, 1e10, 1e10});
  for (int variant : {1, 2, 3, 18, 19}) {
    SCOPED_TRACE(variant);
    Variant(variant);
    EXPECT_FALSE(sky.Eval());
  }
  // The chart records have no positions at all.
  Variant(1).NEV2 = 0;
  EXPECT_FALSE(sky.Eval());
}

TEST_F(GravitationEventTest, ForcesAgainstTheMeanAndTheLastBar) {
  const int mars = 4;
  const double mean = kMeanGeoDistance[4];
  const double m = static_cast<double>(kBodyMass[4]);
  sky.TransitArray(kGeoDistance, mars, {0.8, 0.5, 0.6, 0.7});
  sky.TransitArray(kHelioDistance, mars, {1.5, 1.6, 1.7, 1.8});
  const double d = static_cast<float>(0.5), dp = static_cast<float>(0.8);
  const double h = static_cast<float>(1.6), hp = static_cast<float>(1.5);
  const double hm = kMeanHelioDistance[4];
  struct Case {
    int variant;
    double value;
  };
  const Case cases[] = {
      {6, (1 / (d * d) - 1 / (mean * mean)) * m},
      {7, (1 / (d * d) - 1 / (dp * dp)) * m},
      {8, (1 / (d * d * d) - 1 / (mean * mean * mean)) * m},
      {9, (1 / (d * d * d) - 1 / (dp * dp * dp)) * m},
      {10, (1 / d - 1 / mean) * m},
      {11, (1 / d - 1 / dp) * m},
      {12, (1 / (h * h) - 1 / (hm * hm)) * m},
      {13, (1 / (h * h) - 1 / (hp * hp)) * m},
      {14, (1 / (h * h * h) - 1 / (hm * hm * hm)) * m},
      {15, (1 / (h * h * h) - 1 / (hp * hp * hp)) * m},
      {16, (1 / h - 1 / hm) * m},
      {17, (1 / h - 1 / hp) * m},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    Variant(c.variant).NEV8 = mars;
    ASSERT_TRUE(sky.Eval());
    EXPECT_NEAR(Value(), c.value, 1e-12 * std::fabs(c.value) + 1e-18);
  }
  // At the mean distance the pull is the mean pull.
  sky.TransitArray(kGeoDistance, mars, {mean, mean, mean, mean});
  Variant(6).NEV8 = mars;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 0, 1e-12);
  // The Earth's heliocentric mass factor.
  sky.TransitArray(kHelioDistance, 0, {2, 2, 2, 2});
  Variant(16).NEV8 = 0;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), (0.5 - 1) * 2.915451895043732e-06, 1e-18);
}

TEST_F(GravitationEventTest, ForcesWithoutABodyOrDistanceDoNotHold) {
  sky.TransitArray(kGeoDistance, 4, {0.8, 0.5, 0.6, 0.7});
  // Body 10 and above has no mean distance.
  Variant(6).NEV8 = 10;
  EXPECT_FALSE(sky.Eval());
  Variant(6).NEV8 = 255;
  EXPECT_FALSE(sky.Eval());
  // No current distance.
  Variant(6).NEV8 = 5;
  EXPECT_FALSE(sky.Eval());
  // A change from a previous bar without a distance.
  sky.TransitArray(kGeoDistance, 4, {0, 0.5, 0.6, 0.7});
  Variant(7).NEV8 = 4;
  EXPECT_FALSE(sky.Eval());
  sky.TransitArray(kGeoDistance, 4, {1e10, 0.5, 0.6, 0.7});
  EXPECT_FALSE(sky.Eval());
  for (int variant : {5, 21, 22, 23, 24, 26, 255}) {
    SCOPED_TRACE(variant);
    Variant(variant).NEV8 = 4;
    EXPECT_FALSE(sky.Eval());
  }
}

TEST_F(GravitationEventTest, TidesOnIntradayBarsOnly) {
  const int moon = 1;
  sky.Transit(moon, {100, 100.5, 101, 101.5});
  sky.TransitArray(kGeoLatitude, moon, {2, 2.1, 2.2, 2.3});
  sky.TransitArray(kGeoDistance, moon, {0.0026, 0.0025, 0.0024, 0.0023});
  sky.call.PlaceLatitude = 40;
  sky.call.PlaceLongitude = -74;

  // Daily bars: the plain 1/d^3 form, and no horizontal tide.
  Variant(8).NEV8 = moon;
  ASSERT_TRUE(sky.Eval());
  const double d = static_cast<float>(0.0025), mean = kMeanGeoDistance[1];
  EXPECT_NEAR(Value(),
              (1 / (d * d * d) - 1 / (mean * mean * mean)) * static_cast<double>(kBodyMass[1]),
              1e-9 * std::fabs(Value()));
  Variant(20).NEV8 = moon;
  EXPECT_FALSE(sky.Eval());

  // Hourly bars: the tide at the place.
  sky.call.BarStepDays = 1.0 / 24;
  const double t = sky.call.CurBarMoment;
  const double l = 100.5, b = static_cast<float>(2.1);
  Variant(8).NEV8 = moon;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), TidalVerticalForce(moon, t, 40, -74, l, b, d), 1e-9 * std::fabs(Value()));
  Variant(9).NEV8 = moon;
  ASSERT_TRUE(sky.Eval());
  const double before = TidalVerticalForce(moon, t - DayInCenturies / 24, 40, -74, 100,
                                           static_cast<float>(2), static_cast<float>(0.0026));
  EXPECT_NEAR(Value(), TidalVerticalForce(moon, t, 40, -74, l, b, d) - before,
              1e-9 * std::fabs(before));
  Variant(20).NEV8 = moon;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), TidalHorizontalForce(moon, t, 40, -74, l, b, d), 1e-9 * std::fabs(Value()));
}

TEST_F(GravitationEventTest, WavesInTime) {
  auto& k = Variant(4);
  k.NEV3 = 30;
  sky.call.CurBarMoment = 0;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 0, 1e-12);
  sky.call.CurBarMoment = 7.5 * DayInCenturies;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 1e-9);
  // A phase of 90 degrees shifts the wave a quarter.
  sky.hit.Fields<30>()->NEV4 = 90;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 0, 1e-9);
  sky.hit.Fields<30>()->NEV4 = 0;

  // Counted from the chart moment.
  Program().WaveTimeOrigin = 1;
  sky.call.CurChartMoment = 7.5 * DayInCenturies;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 0, 1e-12);
  // No such time origin: the wave is 0.
  Program().WaveTimeOrigin = 2;
  ASSERT_TRUE(sky.Eval());
  EXPECT_EQ(Value(), 0);
  Program().WaveTimeOrigin = 0;

  // The triangle wave of the same argument.
  auto& t = Variant(25);
  t.NEV3 = 30;
  t.NEV9 = 1;
  sky.call.CurBarMoment = 2.5 * DayInCenturies;  // 30 degrees into the period
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), TriangleWave(30, 1), 1e-9);

  // Waves counted in bars take the bar number of the price events, which
  // counts on past the last bar; without one, and for a period of 0, there
  // is no wave.
  TTime_Set history(10, DayInCenturies);
  TPrice_Ev_TTime_Set source(history);
  source.ExtendedBar = 25;
  source.CurrentBar = -1;
  sky.call.PriceEvents = &source;
  Variant(4).NEV3 = -20;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 1e-12);  // a quarter turn past 1 1/4 periods
  Variant(25).NEV3 = -20;
  sky.hit.Fields<30>()->NEV9 = 1;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 1e-12);
  source.ExtendedBar = -1;
  EXPECT_FALSE(sky.Eval());
  sky.call.PriceEvents = nullptr;
  for (double period : {-20.0, 0.0}) {
    SCOPED_TRACE(period);
    Variant(4).NEV3 = period;
    EXPECT_FALSE(sky.Eval());
    Variant(25).NEV3 = period;
    EXPECT_FALSE(sky.Eval());
  }
  EXPECT_TRUE(Variant(0).NEV1 == 0 && sky.Eval());
  EXPECT_EQ(Value(), 1);
}

}  // namespace
}  // namespace pendrel
