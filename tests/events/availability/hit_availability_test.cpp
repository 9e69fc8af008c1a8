/*
 * Tests the check that decides whether the objects named by an event hit have usable values, with
 * natal objects looked up in a chart and transit objects in a bar's record. Sky supplies a filled
 * bar and chart, Hit builds a hit of a chosen kind, and most tests then spoil one value or pick an
 * object beyond a kind's limits and compare the answer. The last test instead fills a bar from a
 * place and moment through the program's own calculation, and confirms that the check accepts it
 * until the record is cleared.
 */
#include "events/availability/hit_availability.h"

#include <functional>

#include <gtest/gtest.h>

#include "foundation/chart/object_set.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/text/packed_dms.h"
#include "program_state.h"

namespace pendrel {
namespace {

// A bar and a chart in which objects 0..14 and the cusps have positions and
// are switched on.
struct Sky {
  TElementRecord bar;
  TChartRec chart;

  // The record is cleared first, so whatever the loops don't fill stays missing. Longitudes step
  // by 10 degrees from 5, giving object 3 the value 35 and object 29 the value 295, all within one
  // circle.
  Sky() {
    ClearElementRecord(bar);
    SetEpochValues(bar, 1.24);
    for (int n = 0; n < 30; ++n) {
      // Objects 15 to 17 are left without a longitude and are not switched on, which the cases
      // naming objects 15 and 16 rely on.
      if (n == 15 || n == 16 || n == 17) continue;
      const auto i = static_cast<std::size_t>(n);
      bar.Longitudes[i] = *DoubleToReal6(10.0 * n + 5);
      chart.GeoLongitude[i] = 10.0 * n + 5;
      chart.ObjectFlags[i] = 1;
    }
    // Only objects 0 to 14 get these values. The cusps have longitudes alone, so a hit that asks
    // for another coordinate of a cusp must be refused.
    for (std::size_t n = 0; n < 15; ++n) {
      bar.Arrays[1][n] = 1;
      bar.Arrays[5][n] = static_cast<float>(20 * n);
      chart.MundanePosition[n] = 20.0 * n;
    }
    for (std::size_t n = 0; n < 10; ++n) chart.PhaseValue[n] = static_cast<float>(30 * n);
  }
  // The bar and chart are read anew at each call, so a test can change one value and ask about the
  // same hit again.
  bool Available(const TEventHit& hit) const { return HitObjectsAvailable(hit, bar, chart); }
};

template <int K>
TEventHit Hit(const std::function<void(HitFields<K>&)>& set) {
  // SetKind must come first: it selects the alternative that Fields then points to, and the
  // callback writes into it. Fields the callback leaves alone keep their initial values.
  TEventHit hit;
  hit.SetKind(K);
  set(*hit.Fields<K>());
  return hit;
}

class HitAvailabilityTest : public test::ProgramStateTest {};

TEST_F(HitAvailabilityTest, NatalSwitchesAndTransitLongitudes) {
  Sky sky;
  // Selector 0 means the natal object and 1 the transit one. Each change below touches one source,
  // so one answer must turn false while the other stays true.
  const auto zodiac = [](int selector, int object) {
    return Hit<0>([=](HitFields<0>& k) {
      k.P0 = static_cast<std::uint8_t>(selector);
      k.P1 = static_cast<std::uint8_t>(object);
    });
  };
  EXPECT_TRUE(sky.Available(zodiac(0, 3)));
  EXPECT_TRUE(sky.Available(zodiac(1, 3)));
  sky.chart.ObjectFlags[3] = 0;  // switched off in the chart
  EXPECT_FALSE(sky.Available(zodiac(0, 3)));
  EXPECT_TRUE(sky.Available(zodiac(1, 3)));
  sky.bar.Longitudes[4] = *DoubleToReal6(kMissing);  // no transit longitude
  EXPECT_TRUE(sky.Available(zodiac(0, 4)));
  EXPECT_FALSE(sky.Available(zodiac(1, 4)));
  // Objects outside the tables read nothing and are missing.
  EXPECT_FALSE(sky.Available(zodiac(0, 200)));
  EXPECT_FALSE(sky.Available(zodiac(1, 200)));
}

TEST_F(HitAvailabilityTest, CoordinatesAndPositionConditionsOfAspects) {
  Sky sky;
  // A single sign is enough to make the condition count as set; without it the aspect carries an
  // empty condition.
  TPositionCondition used;
  used.Signs = ObjectSet{1};
  // Both objects are transit ones, 2 and 5 unless given otherwise, so the answers depend on the
  // bar.
  const auto aspect = [&](int coordinate, bool condition, int a = 2, int b = 5) {
    return Hit<2>([=](HitFields<2>& k) {
      k.A0 = k.A3 = 1;
      k.A1 = static_cast<std::uint8_t>(a);
      k.A4 = static_cast<std::uint8_t>(b);
      k.V7 = static_cast<std::uint8_t>(coordinate);
      if (condition) k.A11 = used;
    });
  };
  EXPECT_TRUE(sky.Available(aspect(0, true)));
  EXPECT_TRUE(sky.Available(aspect(4, false)));
  // A latitude cannot be placed in a sign.
  EXPECT_FALSE(sky.Available(aspect(4, true)));
  // In mundo needs the bodies' mundane positions.
  EXPECT_TRUE(sky.Available(aspect(8, false)));
  // Only object 5 loses its value. Object 2 still has one, which shows that one missing body is
  // enough to refuse the aspect.
  sky.bar.Arrays[5][5] = static_cast<float>(kMissing);
  EXPECT_FALSE(sky.Available(aspect(8, false)));
  // A coordinate that has no value for a cusp.
  EXPECT_FALSE(sky.Available(aspect(2, false, 2, 20)));
}

TEST_F(HitAvailabilityTest, KindsWithFixedObjectLimits) {
  Sky sky;
  struct Case {
    const char* name;
    TEventHit hit;
    bool available;
  };
  // The Sun, the Moon and object 10 all have positions in this sky, so the refusals that name them
  // come from the limits of the kind and not from missing values. Changing Sky to fill more
  // objects would not alter them.
  const Case cases[] = {
      {"kind 9 for the Sun", Hit<9>([](auto& k) { k.O1 = 1, k.O2 = 0; }), false},
      {"kind 9 for Mars", Hit<9>([](auto& k) { k.O1 = 1, k.O2 = 4; }), true},
      {"kind 47 with object 15", Hit<47>([](auto& k) { k.U_1 = 15, k.U_2 = 2; }), false},
      {"kind 47 with bodies", Hit<47>([](auto& k) { k.U_1 = 14, k.U_2 = 2; }), true},
      {"kind 50 with object 10", Hit<50>([](auto& k) { k.PAR_1 = 10; }), false},
      {"kind 50 with a negative object", Hit<50>([](auto& k) { k.PAR_1 = -1; }), false},
      {"kind 50 with the Moon", Hit<50>([](auto& k) { k.PAR_1 = 1; }), true},
      {"kind 13 mode 2 with the Sun", Hit<13>([](auto& k) { k.CT0 = 2, k.CT2 = 0, k.CT4 = 3; }),
       false},
      {"kind 13 mode 1 with the Moon", Hit<13>([](auto& k) { k.CT0 = 1, k.CT2 = 1, k.CT4 = 3; }),
       false},
      {"kind 13 mode 3", Hit<13>([](auto& k) { k.CT0 = 3, k.CT2 = 1, k.CT4 = 8; }), true},
      {"kind 30 barycentre, Pluto off", Hit<30>([](auto& k) { k.NEV1 = 1, k.NEV2 = 0; }), false},
      {"kind 30 barycentre in the bars", Hit<30>([](auto& k) { k.NEV1 = 1, k.NEV2 = 1; }), true},
      {"kind 30 wave tests nothing", Hit<30>([](auto& k) { k.NEV1 = 4, k.NEV2 = 0; }), true},
      {"kind 31 distance of a cusp",
       Hit<31>([](auto& k) { k.NUMANGL1 = 1, k.NUMANGL2 = 2, k.NUMANGL3 = 18, k.NUMANGL4 = 2; }),
       false},
      {"kind 31 longitudes",
       Hit<31>([](auto& k) { k.NUMANGL1 = 1, k.NUMANGL2 = 2, k.NUMANGL3 = 18, k.NUMANGL4 = 0; }),
       true},
      {"kind 18 body by its flag", Hit<18>([](auto& k) { k.IPL4 = 0, k.IPL2 = 16, k.IPL1 = 1; }),
       false},
      {"kind 18 cusp part only", Hit<18>([](auto& k) { k.IPL4 = 1, k.IPL2 = 16, k.IPL1 = 1; }),
       true},
      {"kind 46 passes", Hit<46>([](auto& k) { k.S_2 = 200; }), true},
      {"kind 14 tests nothing", Hit<14>([](auto&) {}), true},
  };
  // The hits above hold object numbers only, so switching object 9 off now still affects them. It
  // separates the two barycentre cases: the one that looks in the chart fails, the one that looks
  // in the bars passes.
  sky.chart.ObjectFlags[9] = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sky.Available(c.hit), c.available);
  }
}

TEST_F(HitAvailabilityTest, ClearedBlockHidesEveryTransitObject) {
  Sky sky;
  // Only the bar is cleared. The chart keeps its positions and switches, so a kind that wrongly
  // looked there for a transit object could answer true and be caught.
  ClearElementRecord(sky.bar);
  for (int kind = 0; kind <= 13; ++kind) {
    SCOPED_TRACE(kind);
    TEventHit hit;
    hit.SetKind(kind);
    // Every selector byte and object byte to a transit Mars where the kind
    // has them; the fields are the first bytes of each kind.
    std::visit(
        [](auto& k) {
          // Each requires test is decided at compile time for the kind being visited, so an
          // assignment to fields that kind lacks is never compiled. The commas keep several
          // assignments in the one statement governed by the if.
          if constexpr (requires { k.P0; }) k.P0 = 1, k.P1 = 4;
          if constexpr (requires { k.V0; }) k.V0 = 1, k.V1 = 4;
          if constexpr (requires { k.A0; }) k.A0 = k.A3 = 1, k.A1 = 4, k.A4 = 5;
          if constexpr (requires { k.M0; }) k.M0 = k.M4 = 1, k.M1 = 4, k.M2 = 5, k.M5 = 6;
          if constexpr (requires { k.C0; }) k.C0 = 1, k.C1 = 4;
          if constexpr (requires { k.D1; }) k.D1 = 1, k.D2 = 4, k.D3 = 5;
          if constexpr (requires { k.F0; }) k.F0 = 4, k.F1 = 1;
          if constexpr (requires { k.AN1; }) k.AN1 = k.AN3 = 1, k.AN2 = 4, k.AN4 = 5;
          if constexpr (requires { k.O1; }) k.O1 = 1, k.O2 = 4;
          if constexpr (requires { k.F7; }) k.F1 = k.F3 = 1, k.F2 = 4;
          if constexpr (requires { k.LR1; }) k.LR1 = k.LR3 = 1, k.LR2 = 4, k.LR4 = 5;
          if constexpr (requires { k.BT1; }) k.BT1 = k.BT3 = 1, k.BT2 = 4, k.BT4 = 5, k.BT5 = 6;
          if constexpr (requires { k.CT1; }) k.CT1 = k.CT3 = 1, k.CT2 = 4, k.CT4 = 5;
        },
        hit.Part);
    // This comes after the visit so that these values stand for kind 5, whatever the general
    // assignments wrote to the same fields.
    if (kind == 5) hit.Fields<5>()->V1 = 1, hit.Fields<5>()->V2 = 4;
    EXPECT_FALSE(sky.Available(hit));
  }
}

TEST_F(HitAvailabilityTest, FilledBlockCarriesTheChartAndItsMoment) {
  TChartRec place;
  SetStartupObjectFlags(place);
  // Birth data hold coordinates in packed form, so the decimal degrees are converted; west is
  // negative.
  place.BirthData.Latitude = DecimalToPackedDMS(40);
  place.BirthData.Longitude = DecimalToPackedDMS(-74);
  TElementRecord bar;
  ClearElementRecord(bar);
  const double moment = 1.24;
  // The rest of the test reads what this call leaves in the bar and in the program's chart 4, so a
  // failure here has to end it.
  ASSERT_TRUE(FillBarAstroFromChart(bar, place.BirthData, place.ObjectFlags, moment));
  const TChartRec& chart = ProgramCharts()[4];
  EXPECT_EQ(bar.Moment, moment);
  // A fresh record set to the same moment gives the expected obliquity independently of the chart
  // calculation.
  TElementRecord epoch;
  SetEpochValues(epoch, moment);
  EXPECT_EQ(bar.Obliquity, epoch.Obliquity);
  for (std::size_t n : {0u, 1u, 5u, 18u, 27u})
    EXPECT_NEAR(Real6ToDouble(bar.Longitudes[n]), chart.GeoLongitude[n], 1e-9) << n;
  // The bar keeps these values as floats, so the chart's doubles are narrowed before the
  // comparison.
  EXPECT_FLOAT_EQ(bar.Arrays[2][1], static_cast<float>(chart.GeoDistance[1]));
  EXPECT_FLOAT_EQ(bar.Arrays[5][3], static_cast<float>(chart.MundanePosition[3]));
  // Objects switched off stay missing.
  EXPECT_TRUE(IsMissing(Real6ToDouble(bar.Longitudes[16])));
  // A transit Moon is available in it, the sky after clearing it is not.
  TEventHit hit;
  hit.SetKind(0);
  hit.Fields<0>()->P0 = 1;
  hit.Fields<0>()->P1 = 1;
  EXPECT_TRUE(HitObjectsAvailable(hit, bar, chart));
  // Clearing removes the positions, so the same hit is refused, but the bar's moment survives it.
  ClearElementRecord(bar);
  EXPECT_FALSE(HitObjectsAvailable(hit, bar, chart));
  EXPECT_EQ(bar.Moment, moment);
}

}  // namespace
}  // namespace pendrel
