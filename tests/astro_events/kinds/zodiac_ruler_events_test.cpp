// The ruler of the zodiac subdivision holding an object's harmonic longitude
// or the angle between two objects.
#include "astro_events/kinds/zodiac_ruler_events.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/chart/chart_computation.h"
#include "block_series.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

// These numbers serve both as object indexes when a position is placed and as ruler numbers when a
// ruler is wanted.
constexpr int kSun = 0, kMoon = 1, kVenus = 3, kMars = 4;

// Builds a fresh hit in the sky, so nothing carries over from an earlier call. Passing the same
// object as a and b tests that object's own longitude, while two different objects test the angle
// a minus b. Selector 1 reads the transit blocks and 0 the natal charts; code picks the
// coordinate.
HitFields<42>& Ruler(TestSky& sky, int form, int a, int b, int kind, int wanted, int harmonic = 1,
                     int code = 0, int selector = 1) {
  auto& f = sky.Kind<42>(form);
  f.U_R_1 = static_cast<std::uint8_t>(selector);
  f.U_R_2 = static_cast<std::uint8_t>(a);
  f.U_R_3 = static_cast<std::uint8_t>(b);
  f.U_R_4 = static_cast<std::uint8_t>(kind);
  f.U_R_5 = static_cast<std::uint8_t>(wanted);
  f.U_R_6 = static_cast<std::uint8_t>(code);
  f.U_R_7 = harmonic;
  return f;
}

// Each case gives the objects one longitude at all four steps, so the answer depends on the
// position alone. The harmonic multiplies before the sign is cut: 15 times 2 is 30, which already
// belongs to Taurus. The angle keeps its direction: 100 - 55 = 45 is in Taurus, but 55 - 100 wraps
// to 315, in Aquarius, which Venus does not rule.
TEST(ZodiacRulerKind, StateForm) {
  struct Case {
    const char* name;
    double a, b;  // longitudes of A and B (b unused when A is B)
    bool two;
    int kind, wanted, harmonic;
    bool holds;
  } cases[] = {
      {"Sun at 15 Aries, sign ruler Mars", 15, 0, false, 0, kMars, 1, true},
      {"harmonic 2 tests 30: Taurus, Venus", 15, 0, false, 0, kMars, 2, false},
      {"harmonic 2 tests 30: Venus wanted", 15, 0, false, 0, kVenus, 2, true},
      {"exaltation in Gemini: no ruler, not Mercury", 75, 0, false, 6, 2, 1, false},
      {"exaltation in Gemini: no ruler, not the Sun", 75, 0, false, 6, kSun, 1, false},
      {"the Sun's exaltation in Aries", 10, 0, false, 6, kSun, 1, true},
      {"two objects 45 apart read as Taurus", 100, 55, true, 0, kVenus, 1, true},
      {"the angle is taken from B to A", 55, 100, true, 0, kVenus, 1, false},
      {"modern ruler of Scorpio is Pluto", 220, 0, false, 8, 9, 1, true},
      {"traditional ruler of Scorpio is Mars", 220, 0, false, 0, kMars, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky;
    sky.Transit(kSun, {c.a, c.a, c.a, c.a});
    sky.Transit(kMoon, {c.b, c.b, c.b, c.b});
    Ruler(sky, 0, kSun, c.two ? kMoon : kSun, c.kind, c.wanted, c.harmonic);
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_EQ(sky.result.Value, c.holds ? 1 : 0);
    EXPECT_EQ(sky.result.Value2, c.holds ? 1 : 0);
  }
}

// An entry needs the wanted ruler at the evaluated step, the second of the four, and a different
// one at the step before it. The moment therefore lies before the bar's own time: 0.2 of a day
// after the previous step is 0.8 of a day before 0.24.
TEST(ZodiacRulerKind, MomentFormFiresOnEntryAtTheBoundary) {
  TestSky sky(0.24, 1);
  sky.Transit(kSun, {29.9, 30.4, 30.9, 31.4});
  Ruler(sky, 1, kSun, kSun, 0, kVenus);
  sky.call.RefineMoment = true;
  ASSERT_TRUE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 1);
  EXPECT_EQ(sky.result.Value2, 1);
  // 30 is a fifth of the way from 29.9 to 30.4.
  const double expected = 0.24 - 0.8 * DayInCenturies;
  EXPECT_NEAR(sky.result.OutHit.Moment, expected, 1e-12);

  // Without RefineMoment: the occurrence without a moment.
  sky.call.RefineMoment = false;
  ASSERT_TRUE(sky.Eval());
  EXPECT_TRUE(IsMissing(sky.result.OutHit.Moment));
  // Already in Taurus a step earlier: no entry.
  sky.Transit(kSun, {30.1, 30.4, 30.9, 31.4});
  // Venus rules at both steps, so the state holds but nothing is entered.
  EXPECT_FALSE(sky.Eval());
  // The previous position missing: no step to enter in.
  sky.Transit(kSun, {kMissing, 30.4, 30.9, 31.4});
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 0);
}

TEST(ZodiacRulerKind, NatalObjectsUseTheChartSteps) {
  TestSky sky(0.5, 1);
  // The chart step and moment are set apart from the bar's 1 day and 0.5, so a mix-up of the two
  // clocks would show in the result. The Sun reaches 60 halfway from 59 to 61, which is one day of
  // the two-day step before 0.3.
  sky.call.ChartStepDays = 2;
  sky.call.CurChartMoment = 0.3;
  sky.Natal(kSun, {59.0, 61.0, 63.0, 65.0});
  Ruler(sky, 1, kSun, kSun, 0, 2, 1, 0, /*selector=*/0);  // Gemini: Mercury
  sky.call.RefineMoment = true;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(sky.result.OutHit.Moment, 0.3 - DayInCenturies, 1e-12);
}

TEST(ZodiacRulerKind, CoordinatesAndBadInput) {
  TestSky sky;
  sky.Transit(kSun, {15, 15, 15, 15});
  // Object 20 is a house cusp. It gets a geocentric longitude but has no place in the arrays of
  // bodies, which is why the same object holds with code 0 and fails with code 8.
  sky.Transit(20, {15, 15, 15, 15});
  sky.TransitArray(0, kSun, {15, 15, 15, 15});  // heliocentric
  // All coordinates carry the same 15 degrees, so a case can differ only by whether its code is
  // accepted and finds a position. Object 5 is never placed and stays missing.
  sky.TransitArray(5, kSun, {15, 15, 15, 15});  // mundane
  struct Case {
    const char* name;
    int object, kind, wanted, code;
    bool holds;
  } cases[] = {
      {"heliocentric", kSun, 0, kMars, 2, true},
      {"in mundo", kSun, 0, kMars, 8, true},
      {"in mundo only for bodies", 20, 0, kMars, 8, false},
      {"geocentric cusp", 20, 0, kMars, 0, true},
      {"right ascension is not offered", kSun, 0, kMars, 1, false},
      {"ruler kind 12 is no table", kSun, 12, kMars, 0, false},
      {"wanted ruler 100 never matches no ruler", kSun, 6, 100, 0, false},
      {"wanted ruler beyond Pluto", kSun, 0, 10, 0, false},
      {"object beyond the 40", 41, 0, kMars, 0, false},
      {"a missing position", 5, 0, kMars, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ruler(sky, 0, c.object, c.object, c.kind, c.wanted, 1, c.code);
    EXPECT_EQ(sky.Eval(), c.holds);
  }
  // Exaltation in Gemini against a wanted 100: still nothing.
  sky.Transit(kSun, {75, 75, 75, 75});
  Ruler(sky, 0, kSun, kSun, 6, 100);
  EXPECT_FALSE(sky.Eval());
  // Mercury does rule Gemini, where the Sun now stands, so this refusal is due to form 2 alone.
  Ruler(sky, 2, kSun, kSun, 0, 2);
  EXPECT_FALSE(sky.Eval());
}

// Daily blocks filled by the chart computation; the Sun's entry into Aries
// (ruler Mars) against the Swiss Ephemeris' equinox.
class ZodiacRulerSwissTest : public test::ProgramStateTest {};

// Takes a Julian day in dynamical time and returns degrees. A failed call is reported with
// EXPECT_GE because the ASSERT macros cannot be used in a function that returns a value.
double SwissSunLongitude(double jd_tt) {
  double sun[6];
  char error[AS_MAXCH];
  EXPECT_GE(swe_calc(jd_tt, SE_SUN, SEFLG_SWIEPH, sun, error), 0) << error;
  return sun[0];
}

TEST_F(ZodiacRulerSwissTest, EquinoxOf2024FromDailySteps) {
  const double start = DateToCenturies(2024, 3, 16, 0);
  std::vector<TElementRecord> blocks;
  for (int i = 0; i < 9; ++i) {
    TChartRec chart;
    SetStartupObjectFlags(chart);
    chart.BirthData.Latitude = DecimalToPackedDMS(51.5);
    chart.Moment = start + i * DayInCenturies;
    ASSERT_EQ(ComputeChart(chart, 1), 40);
    TElementRecord b;
    ClearElementRecord(b);
    SetEpochValues(b, chart.Moment);
    // Only the Sun is copied from the chart; the block's other longitudes stay missing.
    b.Longitudes[kSun] = *DoubleToReal6(chart.GeoLongitude[kSun]);
    blocks.push_back(b);
  }
  TEventHit hit;
  hit.SetKind(42);
  hit.CM = 1;
  auto& f = *hit.Fields<42>();
  f.U_R_1 = 1;
  f.U_R_5 = kMars;
  const auto found = test::OccurrencesOver(hit, blocks, 1);
  // The Sun moves about one degree a day, so these nine days hold its entry into Aries but cannot
  // reach Scorpio, the other sign of Mars.
  ASSERT_EQ(found.size(), 1u);

  // The Swiss Ephemeris' equinox in dynamical time, by bisection.
  const double jd_epoch = 2415020;
  double lo = DateToCenturies(2024, 3, 19, 0) * 36525 + jd_epoch;
  double hi = lo + 2;
  // The longitude drops from 360 to 0 at the equinox, so the bisection compares with 180 instead
  // of looking for a zero. That works only while the lower end is still in the high degrees and
  // the upper end is just past 0, as checked here.
  ASSERT_GT(SwissSunLongitude(lo), 350);
  ASSERT_LT(SwissSunLongitude(hi), 10);
  // Sixty halvings of a two-day span go below the resolution of a Julian day held in a double.
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (SwissSunLongitude(mid) > 180 ? lo : hi) = mid;
  }
  const double swiss_tt = ((lo + hi) / 2 - jd_epoch) / 36525;
  // The event's moment is first brought to dynamical time, since the bisection ran on that scale
  // and the two differ by more than a minute in 2024. The product 36525 * 1440 turns centuries
  // into minutes.
  const double minutes = (EphemerisTime(found[0]) - swiss_tt) * 36525 * 1440;
  // Ten minutes correspond to about 0.007 degrees of the Sun's motion.
  EXPECT_LT(std::fabs(minutes), 10.0);
  RecordProperty("minutes_from_swiss", std::to_string(minutes));
}

}  // namespace
}  // namespace pendrel
