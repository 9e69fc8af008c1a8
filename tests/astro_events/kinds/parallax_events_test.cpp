// Parallax in longitude and two bodies in given places.
#include "astro_events/kinds/parallax_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "test_sky.h"

namespace pendrel {
namespace {

constexpr std::size_t kGeoLatitudeArray = 1;
constexpr std::size_t kGeoDistanceArray = 2;

TEST(ParallaxEvent, SecondsAreSixtyTimesTheMinutes) {
  test::TestSky sky(0.9);
  sky.call.PlaceLatitude = 40.7;
  sky.call.PlaceLongitude = -74;
  sky.Transit(1, {80, 80, 80, 80});
  sky.TransitArray(kGeoLatitudeArray, 1, {1, 1, 1, 1});
  sky.TransitArray(kGeoDistanceArray, 1, {0.0025, 0.0025, 0.0025, 0.0025});
  auto& f = sky.Kind<50>(0);
  f.PAR_1 = 1;
  ASSERT_TRUE(sky.Eval());
  const double minutes = static_cast<double>(sky.result.Value);
  // Without this check a parallax of 0 would pass the comparison by sixty further down.
  EXPECT_NE(minutes, 0);
  EXPECT_LT(std::fabs(minutes), 62);  // at most the Moon's horizontal parallax
  sky.Kind<50>(0).PAR_2 = 1;
  // PAR_1 is written again after the second Kind<50>(0) call, so the test does not depend on that
  // call keeping earlier fields.
  sky.hit.Fields<50>()->PAR_1 = 1;
  ASSERT_TRUE(sky.Eval());
  EXPECT_NEAR(static_cast<double>(sky.result.Value), 60 * minutes, 1e-9);
}

TEST(ParallaxEvent, ABodyWithoutPositionIsNoEvent) {
  test::TestSky sky(0.9);
  sky.Kind<50>(0).PAR_1 = 1;
  EXPECT_FALSE(sky.Eval());
}

TEST(DoublePositionEvent, SignsAndSectors) {
  struct Case {
    const char* what;
    double a;
    int place_a;
    int division_a;
    double b;
    int place_b;
    int coordinate;
    bool holds;
  };
  // Places count from 1. Signs are 30 degrees wide, so 359.9 has 11 full signs before it and lies
  // in the 12th; sectors are 10 wide, so 355 has 35 before it and lies in the 36th. A longitude of
  // 360 wraps to place 1 instead of giving a 13th sign or a 37th sector. The second body at 15 is
  // in sign 1, which leaves the first body or the selector to decide most rows.
  const std::vector<Case> cases = {
      {"359.9 is in sign 12", 359.9, 12, 0, 15, 1, 0, true},
      {"360 counts as sign 1", 360, 1, 0, 15, 1, 0, true},
      {"360 counts as sector 1", 360, 1, 1, 15, 1, 0, true},
      {"sector 36", 355, 36, 1, 15, 1, 0, true},
      {"second body elsewhere", 10, 1, 0, 45, 1, 0, false},
      {"an unknown division", 10, 1, 2, 15, 1, 0, false},
      {"an unknown coordinate", 10, 1, 0, 15, 1, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestSky sky;
    sky.Transit(0, {c.a, c.a, c.a, c.a});
    sky.Transit(1, {c.b, c.b, c.b, c.b});
    auto& f = sky.Kind<51>(0);
    f.DZ_1 = 0;
    f.DZ_2 = 1;
    f.DZ_6 = c.place_a;
    f.DZ_3 = c.division_a;
    f.DZ_7 = c.place_b;
    f.DZ_5 = c.coordinate;
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_EQ(sky.result.Value, c.holds ? 1 : 0);
  }
}

TEST(DoublePositionEvent, HelioAndMundaneNeedABody) {
  test::TestSky sky;
  auto& f = sky.Kind<51>(0);
  f.DZ_1 = 18;  // a house cusp has no heliocentric place
  f.DZ_2 = 1;
  f.DZ_5 = 1;
  sky.Transit(18, {10, 10, 10, 10});
  sky.TransitArray(0, 1, {10, 10, 10, 10});
  EXPECT_FALSE(sky.Eval());
}

TEST(DoublePositionEvent, EntryMomentBothWays) {
  for (const bool retrograde : {false, true}) {
    SCOPED_TRACE(retrograde);
    test::TestSky sky(0.24, 1);
    sky.call.RefineMoment = true;
    // Both directions cross 30, where sign 2 begins, during a step of half a degree. Direct motion
    // covers 0.2 of it first (0.2 / 0.5 = 0.4), retrograde motion 0.3 (0.3 / 0.5 = 0.6). The
    // crossing counts both ways, even though the retrograde body is leaving sign 2.
    const double from = retrograde ? 30.3 : 29.8, to = retrograde ? 29.8 : 30.3;
    sky.Transit(0, {from, from, to, to});
    sky.Transit(1, {15, 15, 15, 15});
    auto& f = sky.Kind<51>(1);
    f.DZ_1 = 0;
    f.DZ_2 = 1;
    f.DZ_6 = 2;
    f.DZ_7 = 1;
    ASSERT_TRUE(sky.Eval());
    const double fraction = retrograde ? 0.6 : 0.4;
    EXPECT_NEAR(sky.result.OutHit.Moment, 0.24 + fraction * DayInCenturies, 1e-12);
    EXPECT_EQ(sky.result.Value, 1);

    sky.call.RefineMoment = false;
    EXPECT_FALSE(sky.Eval()) << "without refining the moment form never occurs";
    // Refining is switched on again so that the last check can fail only because of the second
    // body, now at 45 and outside sign 1.
    sky.call.RefineMoment = true;
    sky.Transit(1, {45, 45, 45, 45});
    EXPECT_FALSE(sky.Eval()) << "the second body outside its place";
  }
}

}  // namespace
}  // namespace pendrel
