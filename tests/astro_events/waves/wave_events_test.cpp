// Wavelets (40), user waves (41) and wave forms (44), with the bar numbers
// and the reference bar of the price-event source.
#include "astro_events/waves/wave_events.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "astro_events/kinds/test_sky.h"
#include "astro_events/price_events/test_history.h"
#include "astro_kernel/time/planetary_time.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

class WaveEventTest : public test::PriceHistoryTest {
 protected:
  double Value() const { return static_cast<double>(sky.result.Value); }
  double Value2() const { return static_cast<double>(sky.result.Value2); }
  bool EvalAtBar(std::int32_t bar) {
    source.CurrentBar = source.ExtendedBar = bar;
    return sky.Eval();
  }

  test::TestSky sky;
};

HitFields<40>& Wavelet(test::TestSky& sky, double period, double phase, double width, int shape) {
  auto& k = sky.Kind<40>(0);
  k.INTERACT_1 = period;
  k.INTERACT_2 = phase;
  k.INTERACT_3 = width;
  k.INTERACT_4 = static_cast<std::uint8_t>(shape);
  return k;
}

TEST_F(WaveEventTest, WaveletWindowsAroundAPhaseInDays) {
  // A period of 360 days puts the phase at the days since 1900-01-01 0h.
  const double t0 = DateToCenturies(1900, 1, 1, 0);
  const auto at_phase = [&](double days) { sky.call.CurBarMoment = t0 + days * DayInCenturies; };
  Wavelet(sky, 360, 90, 30, 0);
  at_phase(90 + 10 * 360);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 1e-12);
  EXPECT_NEAR(Value2(), 0, 1e-6);
  at_phase(75);
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 0.5, 1e-9);  // (cos(pi / 2) + 1) / 2
  EXPECT_NEAR(Value2(), -15, 1e-6);
  at_phase(125);
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(Value(), 0);

  // The Mexican hat: 1 at the phase, 0 at half the width, its least value
  // -e^-2 at w / sqrt 2, still holding.
  struct Case {
    const char* name;
    double delta;
    double value;
  } cases[] = {
      {"at the phase", 0, 1},
      {"half the width", 20, 0},
      {"w / sqrt 2", 40 / std::numbers::sqrt2, -std::exp(-2.0)},
      {"before the phase", -40 / std::numbers::sqrt2, -std::exp(-2.0)},
  };
  Wavelet(sky, 360, 200, 40, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    at_phase(200 + c.delta);
    ASSERT_TRUE(sky.Eval());
    EXPECT_NEAR(Value(), c.value, 1e-9);
    EXPECT_NEAR(Value2(), c.delta, 1e-6);
  }
  EXPECT_NEAR(-std::exp(-2.0), -0.1353, 1e-4);
  // Another window shape holds with 0.
  Wavelet(sky, 360, 200, 40, 2);
  ASSERT_TRUE(sky.Eval());
  EXPECT_EQ(Value(), 0);
  // A period of 0 has no phase.
  Wavelet(sky, 0, 0, 360, 0);
  EXPECT_FALSE(sky.Eval());
}

TEST_F(WaveEventTest, WaveletWindowsInBars) {
  sky.call.PriceEvents = &source;
  // 12 bars a period: bar 4 stands at 120 degrees, the edge of the window.
  Wavelet(sky, -12, 90, 30, 0);
  ASSERT_TRUE(EvalAtBar(4));
  EXPECT_NEAR(Value(), 0, 1e-12);
  EXPECT_EQ(Value2(), 30);
  ASSERT_TRUE(EvalAtBar(3));
  EXPECT_NEAR(Value(), 1, 1e-12);
  EXPECT_FALSE(EvalAtBar(5));
  // Bars past the history count on: bar 27 is at 90 degrees again.
  ASSERT_TRUE(EvalAtBar(27));
  EXPECT_NEAR(Value(), 1, 1e-12);
  // At the full width the hat is -3 e^-4 and holds.
  Wavelet(sky, -360, 0, 40, 1);
  ASSERT_TRUE(EvalAtBar(40));
  EXPECT_NEAR(Value(), -3 * std::exp(-4.0), 1e-12);
  ASSERT_TRUE(EvalAtBar(330));
  EXPECT_EQ(Value2(), -30);
  // No bar, or no source: no phase.
  EXPECT_FALSE(EvalAtBar(-1));
  sky.call.PriceEvents = nullptr;
  EXPECT_FALSE(EvalAtBar(0));
}

TWaveRecord SineRecord(int type, double period) {
  TWaveRecord r;
  r.Type = static_cast<std::uint8_t>(type);
  r.Period = period;
  r.Form = 0;
  r.Terms[0] = {1, 0, 1};  // sin of the angle
  return r;
}

TEST_F(WaveEventTest, WavesOfObjectAngles) {
  auto& k = sky.Kind<41>(0);
  k.UWAVE = SineRecord(0, 1);
  k.UWAVE.Multipliers = {1, -1, 0, 0};
  k.UWAVE.Objects = {0, 1, 5, 6};  // Jupiter and Saturn unused, without positions
  sky.Transit(0, {0, 50, 0, 0});
  sky.Transit(1, {0, 20, 0, 0});
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 0.5, 1e-9);  // sin 30
  EXPECT_NEAR(Value2(), 30, 1e-9);
  k.UWAVE.Multipliers = {-1, 1, 0, 0};  // -30: 330 degrees
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), -0.5, 1e-9);
  EXPECT_NEAR(Value2(), 330, 1e-9);
  // Heliocentric longitudes come from the block's first array.
  k.UWAVE.Coordinate = 1;
  sky.TransitArray(0, 0, {0, 100, 0, 0});
  sky.TransitArray(0, 1, {0, 190, 0, 0});
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 1e-6);  // sin 90
  // A used object without a position: false.
  k.UWAVE.Coordinate = 0;
  k.UWAVE.Multipliers = {1, 0, 1, 0};
  EXPECT_FALSE(sky.Eval());
  // Every multiplier 0: the wave at angle 0.
  k.UWAVE.Multipliers = {0, 0, 0, 0};
  k.UWAVE.Terms[0] = {0, 1, 1};  // cos of the angle
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 1e-12);
  EXPECT_EQ(Value2(), 0);
  // A type above 3 holds with 0.
  k.UWAVE.Type = 4;
  ASSERT_TRUE(sky.Eval());
  EXPECT_EQ(Value(), 0);
}

TEST_F(WaveEventTest, WavesOfBarsAndOfMetricTime) {
  auto& k = sky.Kind<41>(0);
  k.UWAVE = SineRecord(2, 10);  // ten bars a period
  sky.call.PriceEvents = &source;
  ASSERT_TRUE(EvalAtBar(12));
  EXPECT_NEAR(Value(), std::sin(72 * kRadians), 1e-6);
  EXPECT_EQ(Value2(), 1);
  // Without a source the wave stands at bar 0.
  sky.call.PriceEvents = nullptr;
  ASSERT_TRUE(EvalAtBar(12));
  EXPECT_NEAR(Value(), 0, 1e-9);
  // A wave without a period has no value.
  k.UWAVE.Period = 0;
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(Value(), 0);

  // Metric time of the ascendant of the place, one turn per unit.
  sky.call.CurBarMoment = DateToCenturies(2024, 3, 1, 15);
  sky.call.PlaceLatitude = 48.85;
  sky.call.PlaceLongitude = 2.35;
  k.UWAVE = SineRecord(3, 1);
  k.UWAVE.Objects = {kBodyAscendant, kBodyAscendant, 0, 0};
  const double m = ProgramPlanetaryTime().PlanetaryTime(kBodyAscendant, kBodyAscendant, 2.35, 48.85,
                                                        sky.call.CurBarMoment, 0);
  ASSERT_FALSE(IsMissing(m));
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value2(), m, 1e-9);
  EXPECT_NEAR(Value(), std::sin(std::fmod(m, 360) * kRadians), 1e-9);
  // A coordinate without metric time: false.
  k.UWAVE.Coordinate = 2;
  EXPECT_FALSE(sky.Eval());
}

HitFields<44>& Form(test::TestSky& sky, int shape, int base, double period, double phase = 0) {
  auto& k = sky.Kind<44>(0);
  k.W_1 = shape;
  k.W_2 = base;
  k.W_3 = period;
  k.W_4 = phase;
  return k;
}

TEST_F(WaveEventTest, WaveFormShapes) {
  sky.call.PriceEvents = &source;
  struct Case {
    const char* name;
    int shape;
    std::int32_t bar;  // of four a period
    double phase;
    double value;
  } cases[] = {
      {"sine at 90", 0, 1, 0, 1},       {"sine at 180 through the phase", 0, 1, 90, 0},
      {"step at 0 is -1", 1, 0, 0, -1}, {"step at 90", 1, 1, 0, 1},
      {"step at 270", 1, 3, 0, -1},     {"triangle at 90", 2, 1, 0, 1},
      {"triangle at 270", 2, 3, 0, -1}, {"saw at 0", 3, 0, 0, -1},
      {"saw at 90", 3, 1, 0, -0.5},     {"saw at 270", 3, 3, 0, 0.5},
      {"another shape", 4, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form(sky, c.shape, 1, 4, c.phase);
    ASSERT_TRUE(EvalAtBar(c.bar));
    EXPECT_NEAR(Value(), c.value, 1e-12);
  }
  // In days, counted from the epoch of the moment scale.
  Form(sky, 0, 0, 8);
  sky.call.CurBarMoment = 2 * DayInCenturies;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(Value(), 1, 1e-9);
  // Bars need the bar number: without it the wave stands at 0 and holds.
  Form(sky, 0, 1, 4);
  EXPECT_TRUE(EvalAtBar(-1));
  EXPECT_EQ(Value(), 0);
  sky.call.PriceEvents = nullptr;
  EXPECT_TRUE(EvalAtBar(1));
  EXPECT_EQ(Value(), 0);
  // A period of 0 has no angle.
  Form(sky, 0, 0, 0);
  EXPECT_FALSE(sky.Eval());
}

TEST_F(WaveEventTest, WaveFormsLimitedAroundTheReferenceBar) {
  sky.call.PriceEvents = &source;
  source.ReferenceBar = 100;  // period 10 of 10 bars
  struct Case {
    const char* name;
    int limit;
    double periods;
    double phase;
    std::int32_t bar;
    bool holds;
  } cases[] = {
      {"three periods back: the first bar of the seventh", 1, 3, 0, 70, true},
      {"more than three whole periods back", 1, 3, 0, 69, false},
      {"long after, limited back only", 1, 3, 0, 500, true},
      {"three periods forth", 2, 3, 0, 139, true},
      {"past three periods forth", 2, 3, 0, 140, false},
      {"2.5 periods count 2 (halves to even)", 1, 2.5, 0, 79, false},
      {"2.5 periods: period 8", 1, 2.5, 0, 80, true},
      {"3.5 periods count 4", 1, 3.5, 0, 60, true},
      {"3.5 periods: before period 6", 1, 3.5, 0, 59, false},
      {"no limit", 0, 3, 0, 5, true},
      {"the phase shifts the count", 1, 3, 180, 75, true},
      {"the phase shifts the count, one bar earlier", 1, 3, 180, 74, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& k = Form(sky, 0, 1, 10, c.phase);
    k.W_6 = c.limit;
    k.W_5 = c.periods;
    EXPECT_EQ(EvalAtBar(c.bar), c.holds);
    if (!c.holds) {
      EXPECT_TRUE(IsMissing(Value()));
    }
  }
  // Whole periods are cut toward zero: a count of -0.9 is period 0.
  source.ReferenceBar = 0;
  auto& k = Form(sky, 0, 1, 10, 540);
  k.W_6 = 1;
  k.W_5 = 0;
  EXPECT_TRUE(EvalAtBar(6));   // 0.6 - 1.5
  EXPECT_FALSE(EvalAtBar(5));  // 0.5 - 1.5 = -1
  // A limit needs the bar number.
  EXPECT_FALSE(EvalAtBar(-1));
}

TEST_F(WaveEventTest, WaveFormsInDaysLimitedAroundTheReferenceBarsMoment) {
  for (int i = 0; i < 30; ++i) AddClose(100);
  Finish();
  sky.call.PriceEvents = &source;
  source.ReferenceBar = 20;
  const double r = history.Bar(20)->Moment;
  auto& k = Form(sky, 0, 0, 5);
  k.W_6 = 2;
  k.W_5 = 1;
  const auto holds_at = [&](double days) {
    sky.call.CurBarMoment = r + days * DayInCenturies;
    return sky.Eval();
  };
  // One period of 5 days either side of the reference's period.
  EXPECT_TRUE(holds_at(0));
  EXPECT_TRUE(holds_at(-4));
  EXPECT_TRUE(holds_at(4));
  EXPECT_FALSE(holds_at(-11));
  EXPECT_FALSE(holds_at(11));
  // A reference bar without a moment lies beyond every limit.
  for (std::int32_t reference : {0, -1, 1000}) {
    SCOPED_TRACE(reference);
    source.ReferenceBar = reference;
    EXPECT_FALSE(holds_at(0));
  }
  // Without a source there is no limit.
  sky.call.PriceEvents = nullptr;
  EXPECT_TRUE(holds_at(100));
}

}  // namespace
}  // namespace pendrel
