/*
 * Checks how a position condition is tested against an object, compared, put into text and asked
 * which house cusps it needs, and tests the object filters for coordinates and aspect pairs. The
 * PositionConditionHolds tests use Steps, which bundles a chart and a bar with the step after
 * each, and mostly pass it conditions made by Cond. The source argument picks the chart (0) or the
 * bar (1) for the object's own position, while the transit flags choose separately where the cusps
 * come from. A part that cannot be evaluated is neutral: it counts as failed when any part
 * suffices and as held when all are required.
 */
#include "events/records/position_conditions.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/real6.h"

namespace pendrel {
namespace {

constexpr int kMars = 4;

// The bar stores longitudes as Real6, so the double is converted first. The result is dereferenced
// directly, so a caller must pass a value that DoubleToReal6 can represent, as plain degrees are.
void SetBarLongitude(TElementRecord& bar, int object, double value) {
  bar.Longitudes[static_cast<std::size_t>(object)] = *DoubleToReal6(value);
}

// The natal chart has equal houses from 0 degrees Aries (house h begins at
// 30 (h - 1)) and Mars at 15 Aries; the bar's houses begin 20 degrees later
// and its Mars stands at 215 (Scorpio).
struct Steps {
  TChartRec chart;
  TChartRec next_chart;
  TElementRecord bar;
  TElementRecord next_bar;

  Steps() {
    ClearElementRecord(bar);
    for (int house = 1; house <= 12; ++house) {
      chart.GeoLongitude[static_cast<std::size_t>(HouseCuspObject(house))] = 30.0 * (house - 1);
      SetBarLongitude(bar, HouseCuspObject(house), 20.0 + 30.0 * (house - 1));
    }
    chart.GeoLongitude[kMars] = 15;
    SetBarLongitude(bar, kMars, 215);
    // Copied last, so that both steps start out identical and an object stands still until a test
    // moves it in next_chart or next_bar.
    next_chart = chart;
    next_bar = bar;
  }

  // The defaults ask about natal Mars at 15 Aries in ecliptic longitude, so a bare Holds(cond)
  // depends on nothing but the condition and the chart.
  bool Holds(const TPositionCondition& cond, int object = kMars, int source = 0,
             int coordinate = 0) const {
    return PositionConditionHolds(object, source, cond, chart, next_chart, bar, next_bar,
                                  coordinate);
  }
};

// Leaves the transit flags, NotRuler and CondMode at their defaults, so the cusps are natal, the
// ruler part is not inverted and motion is not tested. Tests that need these set them on the
// returned condition.
TPositionCondition Cond(ObjectSet signs, ObjectSet houses, ObjectSet ruled, bool all) {
  TPositionCondition cond;
  cond.Signs = signs;
  cond.Houses = houses;
  cond.RuledHouses = ruled;
  cond.CondCombine = all;
  return cond;
}

TEST(PositionConditionHolds, PartsJoinedByAnyOrAllWithUnsetPartsNeutral) {
  const Steps p;
  struct Case {
    ObjectSet signs, houses, ruled;
    bool all;
    bool expected;
  };
  // Mars is in sign 1 and house 1 and rules the sign on cusp 1, so a set with 1 holds and a set
  // without it fails. Signs {2} with houses {1} is therefore true when any part suffices and false
  // when all must hold.
  const Case cases[] = {
      // Only signs: outside them fails under both; under "all" the unset
      // parts count as held.
      {{1}, {}, {}, false, true},
      {{2}, {}, {}, false, false},
      {{1}, {}, {}, true, true},
      {{2}, {}, {}, true, false},
      // Houses of the natal chart: Mars at 15 is in house 1.
      {{}, {1}, {}, false, true},
      {{}, {2, 3}, {}, false, false},
      // Mars rules Aries, the sign on cusp 1.
      {{}, {}, {1}, false, true},
      {{}, {}, {2}, false, false},
      // Any one part suffices; all must hold.
      {{2}, {1}, {}, false, true},
      {{2}, {1}, {}, true, false},
      {{1}, {1}, {1}, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(p.Holds(Cond(c.signs, c.houses, c.ruled, c.all)), c.expected)
        << "all " << c.all << " signs " << c.signs.Count() << " houses " << c.houses.Count()
        << " ruled " << c.ruled.Count();
  }
  EXPECT_TRUE(p.Holds(TPositionCondition{})) << "an empty condition restricts nothing";
}

TEST(PositionConditionHolds, MissingCuspMakesHousePartsNeutral) {
  Steps p;
  // One missing cusp switches off both house parts, even though Mars is in house 1 and cusp 1 is
  // known. Asking for house 1 therefore fails under "any", and asking for house 2 passes under
  // "all".
  p.chart.GeoLongitude[HouseCuspObject(7)] = kMissing;
  EXPECT_FALSE(p.Holds(Cond({}, {1}, {}, false)));
  EXPECT_TRUE(p.Holds(Cond({}, {2}, {}, true)));
  EXPECT_FALSE(p.Holds(Cond({}, {}, {1}, false)));
  EXPECT_TRUE(p.Holds(Cond({}, {}, {2}, true)));
  // Under "all" the sign part still decides.
  EXPECT_FALSE(p.Holds(Cond({2}, {1}, {}, true)));
}

TEST(PositionConditionHolds, TransitHousesComeFromTheBar) {
  const Steps p;
  // The bar's house 12 runs from 350 to 20, so natal Mars at 15 is in it.
  TPositionCondition cond = Cond({}, {12}, {}, false);
  // With the flag at 0 the natal cusps apply and Mars is in house 1, so house 12 fails. Setting
  // the flag changes only the cusps, not the position that is tested.
  EXPECT_FALSE(p.Holds(cond));
  cond.HousesTransit = 1;
  EXPECT_TRUE(p.Holds(cond));
  // The object's own position follows the source: the bar's Mars at 215 is
  // in the bar's house 7.
  cond.Houses = {7};
  // House 7 of the bar starts at 20 + 180 = 200 and ends at 230, which encloses 215.
  EXPECT_TRUE(p.Holds(cond, kMars, 1));
  EXPECT_FALSE(p.Holds(cond, kMars, 0));
  // The bar's cusp 1 lies in Aries too; cusp 2 at 50 in Taurus (Venus).
  TPositionCondition ruled = Cond({}, {}, {2}, false);
  ruled.RuledTransit = 1;
  EXPECT_TRUE(p.Holds(ruled, 3));
  EXPECT_FALSE(p.Holds(ruled, kMars));
}

TEST(PositionConditionHolds, NotRulerInvertsTheRulerPart) {
  const Steps p;
  TPositionCondition cond = Cond({}, {}, {1, 2}, false);
  // Cusps 1 and 2 lie in Aries and Taurus, ruled by Mars and Venus, and ruling one of the listed
  // houses is enough. Object 0 rules neither, so it passes only once NotRuler is 1.
  EXPECT_TRUE(p.Holds(cond, kMars));
  EXPECT_TRUE(p.Holds(cond, 3));  // Venus rules Taurus on cusp 2
  EXPECT_FALSE(p.Holds(cond, 0));
  cond.NotRuler = 1;
  EXPECT_FALSE(p.Holds(cond, kMars));
  EXPECT_TRUE(p.Holds(cond, 0));
}

// The step is reduced to the shorter way round: 359 to 1 counts as +2, not -358, and 1 to 359 as
// -2. Mode 1 needs a step of zero or more and mode 2 a negative one. Mode 3 fails even for a
// forward step.
TEST(PositionConditionHolds, MotionByShortestArcToTheNextStep) {
  struct Case {
    double now, next;
    int mode;
    bool expected;
  };
  const Case cases[] = {
      {15, 15, 1, true},  // standing still counts as direct
      {15, 15, 2, false}, {15, 16, 1, true},  {15, 14, 1, false},
      {15, 14, 2, true},  {359, 1, 1, true},  // across 0 Aries still forward
      {1, 359, 2, true},  {15, 16, 3, false},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the positions of one case out of the next.
    Steps p;
    p.chart.GeoLongitude[kMars] = c.now;
    p.next_chart.GeoLongitude[kMars] = c.next;
    TPositionCondition cond;
    cond.CondMode = static_cast<std::uint8_t>(c.mode);
    EXPECT_EQ(p.Holds(cond), c.expected) << c.now << " -> " << c.next << " mode " << c.mode;
  }
  // Other sources compare the bar with the next bar, not the charts.
  Steps p;
  // The two sources are made to disagree: natal Mars goes back from 15 to 14 while the bar's Mars
  // goes on from 215 to 216. Direct motion must then hold for source 1 and fail for source 0.
  p.next_chart.GeoLongitude[kMars] = 14;
  SetBarLongitude(p.next_bar, kMars, 216);
  TPositionCondition direct;
  direct.CondMode = 1;
  EXPECT_TRUE(p.Holds(direct, kMars, 1));
  EXPECT_FALSE(p.Holds(direct, kMars, 0));
}

TEST(PositionConditionHolds, OtherCoordinatesTestOnlyTheirSign) {
  Steps p;
  // Each coordinate gets its own sign, so the result shows which array was read. Signs count from
  // 1 in steps of 30 degrees: 130 is in sign 5, 70 in sign 3 and 250 in sign 9, while the ecliptic
  // longitude stays in sign 1.
  p.chart.HelioLongitude[kMars] = 130;  // Leo
  p.chart.RightAscension[kMars] = 70;   // Gemini
  p.bar.Arrays[0][kMars] = 250;         // Sagittarius
  // The house part fails and "all" is asked; coordinate 2 ignores it.
  const TPositionCondition cond = Cond({5}, {2}, {}, true);
  EXPECT_FALSE(p.Holds(cond, kMars, 0, 0));
  EXPECT_TRUE(p.Holds(cond, kMars, 0, 2));
  EXPECT_FALSE(p.Holds(cond, kMars, 0, 1));
  EXPECT_TRUE(p.Holds(Cond({3}, {2}, {}, true), kMars, 0, 1));
  EXPECT_TRUE(p.Holds(Cond({9}, {}, {}, false), kMars, 1, 2));
  // From the bar, right ascension is computed: 215 on the ecliptic with no
  // latitude and no obliquity stays 215 (Scorpio).
  p.bar.Arrays[kLatitudeArray][kMars] = 0;
  p.bar.Obliquity = 0;
  EXPECT_TRUE(p.Holds(Cond({8}, {}, {}, false), kMars, 1, 1));
}

TEST(PositionConditionHolds, ObjectsWithoutPositionsAreNeutral) {
  const Steps p;
  // Objects above 39 have no entry in any array; 15..39 no heliocentric one.
  for (int object : {40, 200, 255}) {
    EXPECT_FALSE(p.Holds(Cond({1}, {1}, {}, false), object));
    EXPECT_TRUE(p.Holds(Cond({1}, {1}, {}, true), object));
    EXPECT_FALSE(p.Holds(Cond({1}, {}, {}, false), object, 1, 2));
    EXPECT_FALSE(p.Holds(Cond({1}, {}, {}, false), object, 0, 1));
    TPositionCondition motion;
    // Motion is neutral for these objects too, so a condition that asks for nothing else holds
    // under "all".
    motion.CondMode = 1;
    motion.CondCombine = true;
    EXPECT_TRUE(p.Holds(motion, object, 1));
  }
  // A missing position of a real object is neutral as well.
  EXPECT_FALSE(p.Holds(Cond({1}, {}, {}, false), 5));
  EXPECT_TRUE(p.Holds(Cond({1}, {}, {}, true), 5));
}

TEST(PositionConditionCompare, EmptyConditionsAreTheSame) {
  TPositionCondition a, b;
  // NotRuler and HousesTransit only modify other parts. With no set and no mode given they do not
  // make a condition used, so the two compare equal although these members differ.
  b.NotRuler = 1;
  b.HousesTransit = 1;
  EXPECT_TRUE(SamePositionCondition(a, b));
  b.Signs = {3};
  EXPECT_FALSE(SamePositionCondition(a, b));
  EXPECT_FALSE(SamePositionCondition(b, a));
  a.Signs = {3};
  EXPECT_FALSE(SamePositionCondition(a, b)) << "used conditions must match in every field";
  a.NotRuler = 1;
  a.HousesTransit = 1;
  EXPECT_TRUE(SamePositionCondition(a, b));
  TPositionCondition moving;
  // A motion mode alone makes a condition used, even with all sets empty.
  moving.CondMode = 2;
  EXPECT_TRUE(PositionConditionUsed(moving));
  EXPECT_FALSE(SamePositionCondition(moving, TPositionCondition{}));

  TPositionCondition copy;
  // The destination is the first argument and the source the second.
  CopyPositionCondition(copy, b);
  EXPECT_EQ(copy, b);
  ClearPositionCondition(copy);
  EXPECT_EQ(copy, TPositionCondition{});
  EXPECT_FALSE(PositionConditionUsed(copy));
}

TEST(PositionConditionHouseUse, ByTheSetsInUse) {
  struct Case {
    ObjectSet houses, ruled;
    int houses_transit, ruled_transit;
    bool natal, current;
  };
  // A flag counts only when its own set is not empty, so the first row needs no cusps although
  // both flags are 1. Flag 0 asks for natal cusps and 1 for current ones; other values, such as 2
  // and 5, ask for neither.
  const Case cases[] = {
      {{}, {}, 1, 1, false, false}, {{1}, {}, 0, 1, true, false}, {{1}, {}, 1, 0, false, true},
      {{}, {2}, 1, 0, true, false}, {{1}, {2}, 0, 1, true, true}, {{1}, {2}, 2, 5, false, false},
  };
  for (const Case& c : cases) {
    TPositionCondition cond;
    cond.Houses = c.houses;
    cond.RuledHouses = c.ruled;
    cond.HousesTransit = static_cast<std::uint8_t>(c.houses_transit);
    cond.RuledTransit = static_cast<std::uint8_t>(c.ruled_transit);
    // Both start as true so that a false result must have been written by the call, which sets its
    // outputs rather than adding to them.
    bool natal = true, current = true;
    PositionConditionHouseUse(cond, natal, current);
    EXPECT_EQ(natal, c.natal) << c.houses_transit << " " << c.ruled_transit;
    EXPECT_EQ(current, c.current) << c.houses_transit << " " << c.ruled_transit;
  }
}

TEST(PositionConditionText, PartsInOrder) {
  const auto sign = [](int s) { return SignGlyphs()[static_cast<std::size_t>(s)]; };
  // The glyphs of the house cusps stand in the object table from index 18 for house 1 to index 29
  // for house 12.
  const auto house = [](int h) { return ObjectGlyphs()[static_cast<std::size_t>(17 + h)]; };
  EXPECT_EQ(PositionConditionText(TPositionCondition{}), "");
  EXPECT_EQ(PositionConditionText(Cond({1}, {}, {}, false)), "IN " + sign(1) + " ");

  TPositionCondition cond = Cond({2, 1}, {3, 12}, {4, 5}, false);
  cond.HousesTransit = 1;
  cond.NotRuler = 1;
  cond.CondMode = 2;
  // Set members come out in ascending order, so {2, 1} prints sign 1 first. The blanks are part of
  // the expected text: signs and ruled houses are each followed by one, while the glyphs of the
  // occupied houses run together.
  EXPECT_EQ(PositionConditionText(cond), "IN " + sign(1) + " " + sign(2) + " " + "IN " + house(3) +
                                             house(12) + "TRS " + " NOT RULER OF " + house(4) +
                                             " " + house(5) + " " + " " + " #");
  TPositionCondition plain = Cond({}, {}, {1}, false);
  // A NotRuler of 7 does not bring up the words NOT RULER OF, as 1 does in the case above.
  plain.NotRuler = 7;
  plain.RuledTransit = 1;
  plain.CondMode = 1;
  EXPECT_EQ(PositionConditionText(plain), house(1) + " TRS " + " D");
}

TEST(PositionConditionText, CutTo255Bytes) {
  std::string& glyph = SignGlyphs()[1];
  std::string& second = SignGlyphs()[2];
  // The references point into the shared glyph table, so the originals are kept and put back
  // before the last checks. Without that, later tests would see the long texts.
  const std::string saved = glyph, saved_second = second;
  glyph = std::string(200, 'x');
  second = std::string(100, 'y');
  TPositionCondition cond = Cond({1}, {}, {}, false);
  cond.CondMode = 1;
  EXPECT_EQ(PositionConditionText(cond), "IN " + std::string(200, 'x') + " " + " D");
  // Uncut, the first two signs alone need 3 + 200 + 1 + 100 = 304 bytes, so the cut falls inside
  // the second glyph and the first survives whole.
  cond.Signs = {1, 2, 3};
  const std::string text = PositionConditionText(cond);
  glyph = saved;
  second = saved_second;
  EXPECT_EQ(text.size(), 255u);
  EXPECT_EQ(text.substr(0, 203), "IN " + std::string(200, 'x'));
}

TEST(ObjectFilters, CoordinateAllowsObjects) {
  struct Case {
    int coordinate;
    ObjectSet objects;
    bool expected;
  };
  // Neighbouring numbers mark the limits: coordinate 1 takes 14 but not 15, and coordinate 7 takes
  // 9 but not 10. Coordinate 2 also refuses 1, which lies inside its range. Coordinates 0 and 8
  // accept even high numbers, and an empty set passes.
  const Case cases[] = {
      {2, {0, 2, 14}, true}, {2, {1}, false},      {2, {15}, false},   {1, {1, 14}, true},
      {1, {15}, false},      {3, {255}, false},    {6, {0, 14}, true}, {7, {9}, true},
      {7, {10}, false},      {0, {39, 255}, true}, {8, {200}, true},   {5, {}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CoordinateAllowsObjects(c.coordinate, c.objects), c.expected)
        << "coordinate " << c.coordinate;
  }
}

TEST(ObjectFilters, AspectPairs) {
  struct Case {
    int a, b, mode;
    bool inner, allowed;
  };
  // The mode matters as much as the pair: 0 with 2 is inner in mode 0 but allowed in mode 2. An
  // inner pair is not allowed in these rows, yet a pair can be refused without being inner, as 0
  // with 1 in mode 4.
  const Case cases[] = {
      {3, 0, 1, true, false},  // ordered first
      {0, 2, 0, true, false},  {2, 3, 10, true, false},   {0, 4, 8, false, true},
      {30, 5, 2, true, false}, {0, 2, 2, false, true},    {0, 1, 4, false, false},
      {0, 1, 6, false, false}, {12, 3, 13, false, false}, {9, 3, 13, false, true},
      {0, 2, 3, false, true},  {0, 2, 14, false, true},   {5, 30, 12, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AspectPairIsInner(c.a, c.b, c.mode), c.inner) << c.a << " " << c.b << " " << c.mode;
    EXPECT_EQ(AspectPairAllowed(c.a, c.b, c.mode), c.allowed) << c.a << " " << c.b << " " << c.mode;
  }
}

}  // namespace
}  // namespace pendrel
