// The sign, house, ruler, dignity and stellium kinds through the engine,
// with the start contents of the dignity tables.
#include "astro_events/kinds/sign_house_events.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "program_state.h"
#include "sky_steps.h"

namespace pendrel {
namespace {

using test::SkySteps;

// These numbers index the longitude arrays of SkySteps directly and go unchanged into the event
// fields and object sets, so they have to stay the program's own object numbers.
constexpr int kSun = 0, kMoon = 1, kMercury = 2, kVenus = 3, kMars = 4, kJupiter = 5, kSaturn = 6;

// Distance is measured backwards along the zodiac from the reference. With the reference at 5,
// Venus at 2 is 3 behind and Mars at 350 is 5 - 350 + 360 = 15 behind, so Venus is the one found.
// A planet half a circle or more behind counts as ahead and is not a candidate.
TEST(FirstRisingBefore, NearestPlanetBehindTheReference) {
  struct Case {
    const char* name;
    double reference;
    std::vector<std::pair<int, double>> planets;
    int asked;
    bool holds;
  } cases[] = {
      {"the one at 2 is 3 behind, the one at 350 is 15",
       5,
       {{kMars, 350}, {kVenus, 2}},
       kVenus,
       true},
      {"not the farther one", 5, {{kMars, 350}, {kVenus, 2}}, kMars, false},
      {"a planet on the reference never counts", 5, {{kMars, 5}, {kVenus, 300}}, kMars, false},
      {"all ahead within half a circle: none", 5, {{kMars, 10}, {kVenus, 100}}, kMars, false},
      {"equal distance: the lower number", 100, {{kVenus, 90}, {kMars, 90}}, kVenus, true},
      {"equal distance: not the higher", 100, {{kVenus, 90}, {kMars, 90}}, kMars, false},
      {"asked planet without a position", 100, {{kVenus, 90}}, kMars, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh sky for each case starts with every position missing, so only the planets listed in
    // the case can compete.
    SkySteps sky;
    sky.PlaceAll(kSun, c.reference);
    for (auto [planet, at] : c.planets) sky.PlaceAll(planet, at);
    TEventHit hit;
    hit.SetKind(17);
    auto& f = *hit.Fields<17>();
    f.FPB1 = 1;
    f.FPB2 = kSun;
    f.FPB3 = static_cast<std::uint8_t>(c.asked);
    EXPECT_EQ(sky.Evaluate(hit), c.holds);
    // This kind answers through the return value alone: Value stays 0 even when the event holds.
    EXPECT_EQ(sky.result.Value, 0);
  }
}

// A sign counts as intercepted only when it lies strictly between the signs of two neighbouring
// cusps. House 4 runs from 85 to 125, so Cancer (90 to 120) qualifies, while Gemini and Leo hold
// the cusps themselves. House 1 runs from 0 to 30 and covers all of Aries, yet does not qualify,
// because Aries is the sign of its own cusp.
TEST(Interception, BodyAndHouseForms) {
  // House 4 runs from a Gemini cusp to a Leo cusp: Cancer lies inside it.
  const std::array<double, 12> cusps = {0, 30, 60, 85, 125, 150, 180, 210, 240, 265, 305, 330};
  struct Case {
    const char* name;
    int variant;
    double body;
    // One matching house is enough: {2, 4} holds through house 4 although house 2 has no
    // intercepted sign.
    ObjectSet houses;
    bool missing_cusp;
    bool holds;
  } cases[] = {
      {"body in Cancer inside house 4", 0, 100, {}, false, true},
      {"body in Gemini in house 4: the cusp's sign", 0, 87, {}, false, false},
      {"body in Leo in house 4: the next cusp's sign", 0, 122, {}, false, false},
      {"house 4 holds a whole sign", 1, 0, {2, 4}, false, true},
      {"houses 1 and 2 do not", 1, 0, {1, 2}, false, false},
      {"house 10, Sagittarius to Aquarius", 1, 0, {10}, false, true},
      {"one cusp missing: body form", 0, 100, {}, true, false},
      {"one cusp missing: house form", 1, 0, {4}, true, false},
      {"no third form", 2, 100, {4}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.Cusps(cusps);
    // The cusp of house 9 borders neither house 4 nor house 5, so these cases show that any gap
    // among the twelve cusps makes both forms fail.
    if (c.missing_cusp) sky.PlaceAll(HouseCuspObject(9), kMissing);
    sky.PlaceAll(kMars, c.body);
    TEventHit hit;
    hit.SetKind(18);
    auto& f = *hit.Fields<18>();
    f.IPL4 = static_cast<std::uint8_t>(c.variant);
    f.IPL5 = c.houses;
    f.IPL1 = 0;
    f.IPL2 = kMars;
    f.IPL3 = 1;
    EXPECT_EQ(sky.Evaluate(hit), c.holds);
  }
}

// Both directions are needed: each body has to stand in a sign ruled by the other. The Sun at 100
// is in the Moon's Cancer and the Moon at 130 is in the Sun's Leo. With the Moon at 20 it stands
// in Aries, which the Sun does not rule, and only one half is left.
TEST(Reception, BySignAndByHouse) {
  struct SignCase {
    const char* name;
    double a, b;
    bool holds;
  } sign_cases[] = {
      {"Sun in Cancer, Moon in Leo", 100, 130, true},
      {"Sun in Leo, Moon in Cancer: each in its own", 130, 100, false},
      {"only one way", 100, 20, false},
      {"Moon missing", 100, kMissing, false},
  };
  for (const SignCase& c : sign_cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.PlaceAll(kSun, c.a);
    sky.PlaceAll(kMoon, c.b);
    TEventHit hit;
    hit.SetKind(19);
    auto& f = *hit.Fields<19>();
    f.ZR1 = 0;
    f.ZR2 = kSun;
    f.ZR3 = kMoon;
    EXPECT_EQ(sky.Evaluate(hit), c.holds);
  }

  // Equal houses from Aries: house 1 is ruled by Mars, house 2 by Venus.
  struct HouseCase {
    const char* name;
    int h2, h3;
    double mars, venus;
    bool holds;
  } house_cases[] = {
      {"Mars in house 2, Venus in house 1", 1, 2, 40, 10, true},
      {"Mars in house 2, Venus in house 3", 1, 2, 40, 70, false},
      {"house 0", 0, 2, 40, 10, false},
      {"house 13", 1, 13, 40, 10, false},
  };
  // Kind 20 is given houses instead of bodies and finds the two rulers from the signs on the
  // cusps. Mars at 40 lies in house 2 (30 to 60) and Venus at 10 in house 1, so each ruler stands
  // in the other's house. The cases with house 0 and 13 keep these positions, so only the house
  // number can make them fail.
  for (const HouseCase& c : house_cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.EqualCusps(0);
    sky.PlaceAll(kMars, c.mars);
    sky.PlaceAll(kVenus, c.venus);
    TEventHit hit;
    hit.SetKind(20);
    auto& f = *hit.Fields<20>();
    f.HR1 = 0;
    f.HR2 = static_cast<std::uint8_t>(c.h2);
    f.HR3 = static_cast<std::uint8_t>(c.h3);
    EXPECT_EQ(sky.Evaluate(hit), c.holds);
  }
}

// Rule status of a house whose cusp lies in Aries (Mars rules) or Cancer
// (the Moon rules), with equal houses from 0 Aries.
TEST(RulerState, EachVariant) {
  struct Case {
    const char* name;
    int house;
    int variant;
    // mars_now fills every step except the next one, which gets mars_next. Direct or retrograde
    // therefore follows from the evaluated and the next step: 100 to 101 is direct, 101 to 100
    // retrograde.
    double mars_now, mars_next;
    bool holds;
    // Sets only the fields that the case's variant needs; the loop fills in the common ones before
    // calling it.
    std::function<void(HitFields<21>&)> set;
  };
  std::vector<Case> cases = {
      {"ruler in a wanted sign", 1, 0, 100, 101, true,
       [](HitFields<21>& h) {
         // Mars at 100 is in Cancer, the fourth sign, so the set {4, 5} contains it.
         h.RS4 = ObjectSet{4, 5};
       }},
      {"ruler not in the signs", 1, 0, 100, 101, false,
       [](HitFields<21>& h) { h.RS4 = ObjectSet{1}; }},
      {"ruler in a wanted house", 1, 1, 100, 101, true,
       [](HitFields<21>& h) {
         h.RS5 = ObjectSet{2, 4, 6};
       }},
      {"ruler direct", 1, 2, 100, 101, true, [](HitFields<21>& h) { h.RS6 = 0; }},
      {"ruler asked retrograde while direct", 1, 2, 100, 101, false,
       [](HitFields<21>& h) { h.RS6 = 1; }},
      {"ruler retrograde", 1, 2, 101, 100, true, [](HitFields<21>& h) { h.RS6 = 1; }},
      {"the Moon's house asked retrograde: never", 4, 2, 101, 100, false,
       [](HitFields<21>& h) { h.RS6 = 1; }},
      {"rulers of houses 1 and 4 in square", 1, 3, 100, 101, true,
       [](HitFields<21>& h) {
         // House 4 has its cusp at 90 in Cancer, so its ruler is the Moon, placed at 10. Mars at
         // 100 is then exactly 90 degrees away at the evaluated step.
         h.RS7 = 4;
         h.RS8 = ObjectSet{3};
         h.RS9 = 2;
       }},
      {"second house equal to the first: never", 1, 3, 100, 101, false,
       [](HitFields<21>& h) {
         // The aspect set and RS9 are wider here than in the square case above, so the refusal
         // comes from naming the same house twice and not from a narrow choice.
         h.RS7 = 1;
         h.RS8 = ObjectSet{1, 2, 3, 4, 5};
         h.RS9 = 10;
       }},
      {"second house 13: never", 1, 3, 100, 101, false,
       [](HitFields<21>& h) {
         // RS8 and RS9 are those of the square case that holds, which leaves the house number as
         // the only reason to fail.
         h.RS7 = 13;
         h.RS8 = ObjectSet{3};
         h.RS9 = 2;
       }},
      {"ruler in its fall by sign (Mars in Cancer)", 1, 4, 100, 101, true,
       [](HitFields<21>& h) { h.RS10 = 3; }},
      {"ruler in house 4, read as Cancer: fall", 1, 5, 100, 101, true,
       [](HitFields<21>& h) { h.RS10 = 3; }},
      {"ruler in house 4 is no dignity", 1, 5, 100, 101, false,
       [](HitFields<21>& h) { h.RS10 = 0; }},
      {"no intercepted signs with equal houses", 1, 6, 100, 101, false, [](HitFields<21>&) {}},
      {"house 0", 0, 0, 100, 101, false, [](HitFields<21>& h) { h.RS4 = ObjectSet::Range(1, 12); }},
      {"no eighth variant", 1, 7, 100, 101, false, [](HitFields<21>&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.EqualCusps(0);
    // The order matters: PlaceAll writes all four steps, and the single Place afterwards replaces
    // step 2. The other way round the motion would be lost.
    sky.PlaceAll(kMars, c.mars_now);
    sky.Place(kMars, 2, c.mars_next);
    sky.PlaceAll(kMoon, 10);
    sky.Place(kMoon, 2, 5);  // a Moon moving backwards is never looked at
    TEventHit hit;
    hit.SetKind(21);
    auto& f = *hit.Fields<21>();
    f.RS1 = 1;
    f.RS1A = 0;
    f.RS2 = static_cast<std::uint8_t>(c.house);
    f.RS3 = static_cast<std::uint8_t>(c.variant);
    c.set(f);
    EXPECT_EQ(sky.Evaluate(hit), c.holds);
  }
}

// The event handed back is not a plain copy of the one asked for: its house set is narrowed to the
// house where the ruler was found. Out of {2, 4, 6}, Mars at 100 with equal houses from 0 leaves
// {4}.
TEST(RulerState, HouseVariantNamesTheHouseFound) {
  SkySteps sky;
  sky.EqualCusps(0);
  sky.PlaceAll(kMars, 100);  // house 4
  TEventHit hit;
  hit.SetKind(21);
  auto& f = *hit.Fields<21>();
  f.RS2 = 1;
  f.RS3 = 1;
  f.RS5 = ObjectSet{2, 4, 6};
  ASSERT_TRUE(sky.Evaluate(hit));
  EXPECT_EQ(sky.result.OutHit.Fields<21>()->RS5, ObjectSet{4});
}

// A body counts when it is less than half the width from the centre, and the limit itself is
// outside. For width 10 no point is less than 5 from both 100 and 110, so that case fails, while
// 355, 358 and 3 span only 8 across 0 Aries. Longitudes are multiplied by the harmonic first: 10,
// 130 and 250 times 3 all come to 30 on the circle.
TEST(Stellium, CountsWithinHalfTheWidth) {
  struct Case {
    const char* name;
    std::vector<double> bodies;
    int least;
    double width;
    // kMissing means that no centre is given and the kind has to find one itself.
    double centre;
    int harmonic;
    bool holds;
  } cases[] = {
      {"100, 104, 108.9 within 10", {100, 104, 108.9}, 3, 10, kMissing, 1, true},
      {"100, 104, 110 within 10", {100, 104, 110}, 3, 10, kMissing, 1, false},
      {"across 0 Aries", {355, 358, 3}, 3, 10, kMissing, 1, true},
      {"count 0 always", {}, 0, 1, kMissing, 1, true},
      {"given centre reaches all", {100, 104, 108}, 3, 10, 104, 1, true},
      {"a body exactly half the width away does not count", {100, 104, 109}, 3, 10, 104, 1, false},
      {"harmonic 0 gathers every body at 0", {10, 130, 250}, 3, 1, kMissing, 0, true},
      {"harmonic 3 folds a grand trine", {10, 130, 250}, 3, 1, kMissing, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    TEventHit hit;
    hit.SetKind(23);
    auto& f = *hit.Fields<23>();
    f.IS1 = 0;
    f.IS2 = static_cast<std::uint8_t>(c.harmonic);
    // The bodies take object numbers from 2 upwards, which keeps the Sun and the Moon free and
    // without a position.
    for (std::size_t i = 0; i < c.bodies.size(); ++i) {
      sky.PlaceAll(static_cast<int>(i) + 2, c.bodies[i]);
      f.IS3.Add(static_cast<int>(i) + 2);
    }
    f.IS3.Add(kSun);  // chosen but without a position
    f.IS4 = static_cast<std::uint8_t>(c.least);
    f.IS5 = c.width;
    f.IS6 = c.centre;
    EXPECT_EQ(sky.Evaluate(hit), c.holds);
  }
}

TEST(Stellium, HeliocentricLongitudesLeaveTheMoonOut) {
  SkySteps sky;
  // Place writes geocentric longitudes only, so the heliocentric ones are set directly in the
  // chart records.
  for (auto& chart : sky.charts) {
    chart.HelioLongitude[kSun] = 200;  // the Earth
    chart.HelioLongitude[kMoon] = 201;
    chart.HelioLongitude[kMars] = 202;
  }
  TEventHit hit;
  hit.SetKind(23);
  auto& f = *hit.Fields<23>();
  f.IS1 = 0;
  f.IS3 = ObjectSet{kSun, kMoon, kMars};
  f.IS5 = 10;
  f.IS7 = 1;
  // The Moon's 201 lies between the other two, so it would be a third member if it counted. Two
  // holding and three failing shows that it is skipped.
  f.IS4 = 2;
  EXPECT_TRUE(sky.Evaluate(hit));
  f.IS4 = 3;
  EXPECT_FALSE(sky.Evaluate(hit));
  // The required count drops to 1 so that a single body with a position would be enough to hold.
  f.IS4 = 1;
  f.IS7 = 2;  // no such coordinate: no body has a position
  EXPECT_FALSE(sky.Evaluate(hit));
}

// The house form reads the house number as a sign number. With house 1 running from 10 to 40, Mars
// at 15 is in house 1, which is read as Aries, the sign Mars rules.
TEST(Dignity, BySignAndByHouse) {
  struct Case {
    const char* name;
    int body;
    double at;
    int form;
    // The cases use 0 for dignity, 2 for detriment and 3 for fall. A body has one code per sign,
    // so Jupiter in Gemini answers to 3.
    int code;
    bool holds;
  } cases[] = {
      {"Mars in the first house: dignity", kMars, 15, 1, 0, true},
      {"Mars in Aries: dignity", kMars, 15, 0, 0, true},
      {"Saturn in Aries: fall", kSaturn, 15, 0, 3, true},
      {"Saturn in Aries is no detriment", kSaturn, 15, 0, 2, false},
      {"Jupiter in Gemini: fall overrides detriment", kJupiter, 70, 0, 3, true},
      {"Mercury in Aries has no code", kMercury, 15, 0, 0, false},
      {"object 45 has no position", 45, 15, 0, 0, false},
      {"no third form", kMars, 15, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.EqualCusps(10);  // house 1 from 10 Aries
    // Place uses the object number as an array index without checking it, so a body beyond the
    // chart's objects must not be placed at all.
    if (c.body < kChartObjectCount) sky.PlaceAll(c.body, c.at);
    TEventHit hit;
    hit.SetKind(24);
    auto& f = *hit.Fields<24>();
    f.PD1 = 0;
    f.PD2 = static_cast<std::uint8_t>(c.form);
    f.PD3 = static_cast<std::uint8_t>(c.code);
    f.PD4 = static_cast<std::uint8_t>(c.body);
    EXPECT_EQ(sky.Evaluate(hit), c.holds);
  }
}

// The only test here that changes the dignity tables, and the only one built on the
// ProgramStateTest fixture.
class EditedRules : public test::ProgramStateTest {};

// The kinds read the program-wide dignity tables, so an edited table
// changes their answers at once.
TEST_F(EditedRules, ReceptionFollowsTheEditedRulers) {
  SkySteps sky;
  sky.PlaceAll(kSun, 100);  // Cancer
  sky.PlaceAll(kMoon, 10);  // Aries
  TEventHit hit;
  hit.SetKind(19);
  auto& f = *hit.Fields<19>();
  f.ZR2 = kSun;
  f.ZR3 = kMoon;
  EXPECT_FALSE(sky.Evaluate(hit));
  // The first index is the level of rulership and the second the sign, counted from 0 for Aries.
  // Mars stays a ruler as well. The same sky and event are evaluated before and after, so the
  // table alone changes the answer.
  Dignities().Levels[0][0].Add(kSun);  // the Sun also rules Aries
  EXPECT_TRUE(sky.Evaluate(hit));
}

// The distance is counted forwards from the second object to the first, modulo 12. From Aquarius
// (11) to Aries (1) it is 2, and with the objects exchanged it is 10. With houses from 15 Aries,
// 20 is in house 1 and 10 in house 12, which gives 11.
TEST(SignDistance, SignsHousesAndConditions) {
  struct Case {
    const char* name;
    double a, b;
    int measure;
    int distance;
    bool holds;
  } cases[] = {
      {"Aries and Aquarius", 10, 310, 0, 2, true},
      {"Aquarius and Aries", 310, 10, 0, 10, true},
      {"one sign", 10, 20, 0, 0, true},
      {"one sign is no distance 1", 10, 20, 0, 1, false},
      {"houses from 15 Aries: 10 lies in house 12", 10, 20, 1, 11, true},
      {"no fourth measure", 10, 20, 3, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkySteps sky;
    sky.EqualCusps(15);
    sky.PlaceAll(kSun, c.a);
    sky.PlaceAll(kMars, c.b);
    TEventHit hit;
    hit.SetKind(27);
    auto& f = *hit.Fields<27>();
    f.ZA1 = 1;
    f.ZA2 = kSun;
    f.ZA4 = 0;
    f.ZA5 = kMars;
    f.ZA7 = static_cast<std::uint8_t>(c.measure);
    f.ZA8 = 0;
    f.ZA9 = static_cast<std::uint8_t>(c.distance);
    EXPECT_EQ(sky.Evaluate(hit), c.holds);
  }

  SkySteps sky;
  sky.EqualCusps(0);
  sky.PlaceAll(kSun, 10);
  sky.PlaceAll(kMars, 310);
  TEventHit hit;
  hit.SetKind(27);
  auto& f = *hit.Fields<27>();
  f.ZA2 = kSun;
  f.ZA5 = kMars;
  f.ZA9 = 2;
  ASSERT_TRUE(sky.Evaluate(hit));
  // ZA6 is a condition on the second object alone. Mars at 310 is in Aquarius, so sign 1 fails and
  // sign 11 passes, while the distance of 2 stays true throughout.
  f.ZA6.Signs = ObjectSet{1};  // Mars must stand in Aries
  EXPECT_FALSE(sky.Evaluate(hit));
  f.ZA6.Signs = ObjectSet{11};
  EXPECT_TRUE(sky.Evaluate(hit));
  // Houses with a missing cusp: no distance.
  f.ZA7 = 1;
  // Houses from 0 Aries coincide with the signs, so houses 1 and 11 give the same distance of 2.
  ASSERT_TRUE(sky.Evaluate(hit));
  // Cusp 7 borders neither of the two houses, yet without it no house distance is formed.
  sky.PlaceAll(HouseCuspObject(7), kMissing);
  EXPECT_FALSE(sky.Evaluate(hit));
}

TEST(SignHouseKinds, ObjectsBeyondTheTableNeverHold) {
  SkySteps sky;
  sky.EqualCusps(0);
  // Every planet gets a position, each in a sign of its own, so a missing planet cannot be the
  // reason for a failure below. Only the object number beyond the table is.
  for (int planet = 0; planet <= 9; ++planet) sky.PlaceAll(planet, 30.0 * planet + 5);
  TEventHit rising;
  rising.SetKind(17);
  rising.Fields<17>()->FPB2 = 200;
  EXPECT_FALSE(sky.Evaluate(rising));
  TEventHit reception;
  reception.SetKind(19);
  reception.Fields<19>()->ZR2 = 40;
  EXPECT_FALSE(sky.Evaluate(reception));
  TEventHit distance;
  distance.SetKind(27);
  distance.Fields<27>()->ZA5 = 255;
  EXPECT_FALSE(sky.Evaluate(distance));
  TEventHit intercepted;
  intercepted.SetKind(18);
  intercepted.Fields<18>()->IPL2 = 99;
  EXPECT_FALSE(sky.Evaluate(intercepted));
}

}  // namespace
}  // namespace pendrel
