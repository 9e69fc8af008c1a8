#include "astro_events/kinds/zodiac_events.h"

#include <gtest/gtest.h>

#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "test_sky.h"

namespace pendrel {
namespace {

using test::TestSky;

class ZodiacEventTest : public test::ProgramStateTest {};

TEST_F(ZodiacEventTest, StateFormBySignAndHouse) {
  struct Case {
    const char* name;
    double longitude;  // transit object 4 at the evaluated step
    ObjectSet houses, signs;
    int coordinate, whose_houses;
    bool holds;
    ObjectSet found_houses, found_signs;
    int house_value;
  };
  // Cusp h at 10 + 30 (h - 1): 45 lies in house 2 and in sign 2.
  const Case cases[] = {
      {"nothing wanted", 45, {}, {}, 0, 0, true, {}, {}, 0},
      {"wanted sign found", 45, {}, {2, 5}, 0, 0, true, {}, {2}, 0},
      {"wanted sign missed", 45, {}, {3}, 0, 0, false, {}, {}, 0},
      {"natal house found", 45, {2}, {}, 0, 0, true, {2}, {}, 2},
      {"bar house missed", 45, {3}, {}, 0, 1, false, {}, {}, 2},
      {"either of both", 45, {3}, {2}, 0, 0, true, {}, {2}, 2},
      {"helio ignores houses", 45, {3}, {}, 2, 0, true, {}, {}, 0},
      {"whose houses 2 finds none", 45, {2}, {}, 0, 2, false, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky;
    sky.Cusps(10);
    sky.Transit(4, {c.longitude - 1, c.longitude, c.longitude + 1, c.longitude + 2});
    sky.TransitArray(0, 4, {c.longitude - 1, c.longitude, c.longitude + 1, c.longitude + 2});
    auto& k = sky.Kind<0>(0);
    k.P0 = 1;
    k.P1 = 4;
    k.P2 = c.houses;
    k.P3 = c.signs;
    k.P4 = static_cast<std::uint8_t>(c.coordinate);
    k.P5 = static_cast<std::uint8_t>(c.whose_houses);
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_NEAR(static_cast<double>(sky.result.Value), c.longitude, 1e-6);
    EXPECT_EQ(sky.result.Value2, c.house_value);
    EXPECT_EQ(sky.Out<0>().P2, c.found_houses);
    EXPECT_EQ(sky.Out<0>().P3, c.found_signs);
  }
}

TEST_F(ZodiacEventTest, SiderealSignsButTropicalHouses) {
  TestSky sky;
  sky.Cusps(10);
  const double ayanamsa = Ayanamsa(sky.call.CurBarMoment);
  ASSERT_GT(ayanamsa, 15);
  ASSERT_LT(ayanamsa, 35);
  // Tropical 45 (Taurus, house 2) is sidereal Aries, near house 1 by its
  // sidereal value: the houses must be cut on the tropical longitude.
  sky.Transit(4, {44, 45, 46, 47});
  auto& k = sky.Kind<0>(0);
  k.P0 = 1;
  k.P1 = 4;
  k.P4 = 10;
  k.P3 = {1};
  EXPECT_TRUE(sky.Eval());
  EXPECT_NEAR(static_cast<double>(sky.result.Value), 45 - ayanamsa, 1e-6);
  k.P3 = {};
  k.P2 = {2};
  EXPECT_TRUE(sky.Eval());
  EXPECT_EQ(sky.result.Value2, 2);
}

TEST_F(ZodiacEventTest, SignIngressDirectionAndMoment) {
  struct Case {
    const char* name;
    std::array<double, 4> path;
    ObjectSet signs;
    int filter;
    bool holds;
    double boundary;  // degrees the crossing is interpolated at
  };
  const Case cases[] = {
      {"backward from 1 into 12", {4, 2, 358, 356}, {12}, 0, true, 0},
      {"backward kept by LAST", {4, 2, 358, 356}, {12}, 2, true, 0},
      {"backward dropped by FIRST", {4, 2, 358, 356}, {12}, 1, false, 0},
      {"forward kept by FIRST", {57, 59, 61, 63}, {3}, 1, true, 60},
      {"forward, sign not wanted", {57, 59, 61, 63}, {4}, 0, false, 0},
      {"no sign change", {50, 52, 54, 56}, {2}, 0, false, 0},
      {"filter with nothing wanted", {57, 59, 61, 63}, {}, 1, false, 0},
      {"nothing wanted", {57, 59, 61, 63}, {}, 0, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestSky sky;
    sky.Transit(2, c.path);
    sky.call.RefineMoment = true;
    auto& k = sky.Kind<0>(1);
    k.P0 = 1;
    k.P1 = 2;
    k.P3 = c.signs;
    k.P6 = static_cast<std::uint8_t>(c.filter);
    EXPECT_EQ(sky.Eval(), c.holds);
    if (!c.holds || c.signs.Empty()) continue;
    // Linear between steps 2 and 3 on the shorter arc.
    const double fraction =
        ArcDifference(c.path[1], c.boundary) / ArcDifference(c.path[1], c.path[2]);
    EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + fraction * DayInCenturies, 1e-12);
    EXPECT_EQ(sky.result.Value, 0);  // the ingress form writes no value
  }
}

TEST_F(ZodiacEventTest, HouseIngressAgainstNatalAndMovingCusps) {
  // Natal cusps: cusp 3 stands at 70; the object crosses it forward.
  {
    TestSky sky;
    sky.Cusps(10);
    sky.Transit(2, {66, 68, 72, 74});
    sky.call.RefineMoment = true;
    auto& k = sky.Kind<0>(1);
    k.P0 = 1;
    k.P1 = 2;
    k.P2 = {3};
    EXPECT_TRUE(sky.Eval());
    EXPECT_EQ(sky.Out<0>().P2, ObjectSet{3});
    EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + 0.5 * DayInCenturies, 1e-12);
  }
  // The bar's own cusps move: cusp 3 at 71 then 73; the object goes 70 -> 76,
  // so it stands 1 behind and then 3 past the cusp: crossing at a quarter.
  {
    TestSky sky;
    sky.Cusps(10);
    for (int h = 1; h <= 12; ++h) {
      const double c = 11 + 30.0 * (h - 1);
      sky.Transit(17 + h, {c, c, c + 2, c + 2});
    }
    sky.Transit(2, {68, 70, 76, 78});
    sky.call.RefineMoment = true;
    auto& k = sky.Kind<0>(1);
    k.P0 = 1;
    k.P1 = 2;
    k.P2 = {3};
    k.P5 = 1;
    EXPECT_TRUE(sky.Eval());
    EXPECT_NEAR(sky.result.OutHit.Moment, sky.call.CurBarMoment + 0.25 * DayInCenturies, 1e-12);
    // A cusp missing in the evaluated bar: no house at all.
    sky.bars[1].Longitudes[25] = *DoubleToReal6(1e10);
    EXPECT_FALSE(sky.Eval());
    EXPECT_TRUE(sky.Out<0>().P2.Empty());
    // Without RefineMoment the ingress is reported with no moment.
    sky.bars[1].Longitudes[25] = *DoubleToReal6(221);
    sky.call.RefineMoment = false;
    EXPECT_TRUE(sky.Eval());
    EXPECT_EQ(sky.result.OutHit.Moment, 1e10);
  }
}

TEST_F(ZodiacEventTest, RisingInMundoAndRejectedInput) {
  TestSky sky;
  // Mundane positions of the Moon (array 5): sector 11 to sector 12.
  sky.TransitArray(5, 1, {326, 328, 332, 334});
  auto& k = sky.Kind<0>(1);
  k.P0 = 1;
  k.P1 = 1;
  k.P3 = {12};
  k.P4 = 8;
  EXPECT_TRUE(sky.Eval());
  EXPECT_EQ(sky.Out<0>().P3, ObjectSet{12});

  // Objects without a mundane position, objects above 39, coordinates the
  // kind does not take and state flags other than 0 and 1 give false.
  k.P1 = 20;
  EXPECT_FALSE(sky.Eval());
  k.P1 = 40;
  k.P4 = 0;
  EXPECT_FALSE(sky.Eval());
  k.P1 = 1;
  sky.Transit(1, {326, 328, 332, 334});
  for (int coordinate : {3, 4, 5, 6, 7, 9, 11, 13}) {
    k.P4 = static_cast<std::uint8_t>(coordinate);
    EXPECT_FALSE(sky.Eval()) << coordinate;
  }
  k.P4 = 0;
  sky.hit.CM = 2;
  EXPECT_FALSE(sky.Eval());
}

}  // namespace
}  // namespace pendrel
