// The loops of the rulers/terms builder and the transit-transit aspects
// builder: the counts and order of the dignity events, the lags text, the
// fixed-orb and longevity aspect sets and a stopped sampling.
#include "models/planetary/event_set_builders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Builds event lists from a choice struct, once for the dignity events and once for the aspect
// events, and checks their counts, their order and the fields they carry. Dignity events have type
// 42 and are flattened into a Dignity so that one comparison covers the whole event. Aspect events
// are read through Fields<2>, and their builder also takes a base chart, a random source and a
// progress callback that can stop it. The expected counts are written as products of the loops
// behind them, so a changed default choice shifts several numbers at once.
class EventSetBuildersTest : public test::ProgramStateTest {};

// A flat copy of a dignity event's fields. The defaulted comparison needs the six numbers to
// match, so one EXPECT_EQ pins both the event and its place in the list.
struct Dignity {
  int first, second, code, ruler, coordinate, harmonic;
  bool operator==(const Dignity&) const = default;
};

// Dereferences Fields<42> at once, so the item must hold an event of type 42.
Dignity DignityOf(const TEvListItem& item) {
  const auto& f = *item.event.Fields<42>();
  // The ruler is stored as a set. An empty set leaves -1, and a set with several members would
  // give the highest.
  int ruler = -1;
  for (int r = 0; r < 40; ++r)
    if (f.U_R_5.Contains(r)) ruler = r;
  return {f.U_R_2, f.U_R_3, f.U_R_4, ruler, f.U_R_6, f.U_R_7};
}

// Clears the rows before switching one on, while the other options keep their defaults. The
// resulting count therefore belongs to that row alone; row must be a valid index of Rows.
TTermsChoice OnlyRow(int row, ObjectSet objects) {
  TTermsChoice choice;
  choice.Rows.fill(false);
  choice.Rows[static_cast<std::size_t>(row)] = true;
  choice.TransitObjects = objects;
  return choice;
}

TEST_F(EventSetBuildersTest, DignityEventCounts) {
  // Mutual pairs every object with every ruler of the row instead of its own ruler alone: 6 * 7 *
  // 8 = 336 plus 2 * 7 * 6 = 84 gives 420 events against the default 52.
  TTermsChoice mutual;
  mutual.Mutual = true;
  TTermsChoice high_only;
  high_only.TransitObjects = ObjectSet{8, 9};
  // Coordinates and harmonics multiply the events, so an empty choice of either gives no event at
  // all; no default steps in.
  TTermsChoice no_coordinate;
  no_coordinate.Geo = false;
  TTermsChoice no_harmonic;
  no_harmonic.Harmonics = ObjectSet{};
  TTermsChoice four;
  // Geo stays on by default, so Helio makes two coordinates. With two harmonics each dignity
  // appears four times, 4 * 52 = 208.
  four.Helio = true;
  four.Harmonics = ObjectSet{1, 5};
  // The angle rows count pairs. Terms take (0, 1) and (1, 0) with six rulers, 12 events; faces
  // take one order with eight rulers, 8 events; three objects form three such pairs, 3 * 8 = 24.
  const struct {
    const char* name;
    TTermsChoice choice;
    int count;
  } rows[] = {
      // Six 0-to-7 rows of one event for t = 0..6, two terms rows for 2..6.
      {"defaults", TTermsChoice{}, 6 * 7 + 2 * 5},
      {"mutual rulership", mutual, 6 * 7 * 8 + 2 * 7 * 6},
      {"own rulership above Uranus", high_only, 0},
      {"no coordinate", no_coordinate, 0},
      {"no harmonic", no_harmonic, 0},
      {"two coordinates, two harmonics", four, 4 * 52},
      {"angle Egyptian terms, both orders", OnlyRow(8, ObjectSet{0, 1}), 2 * 6},
      {"angle faces, larger first", OnlyRow(10, ObjectSet{0, 1}), 8},
      {"angle decanates of three", OnlyRow(11, ObjectSet{0, 1, 2}), 3 * 8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TEvList list;
    // An item already in the list shows that the builder appends: it must stay at index 0 with its
    // weight of 3, and the built events start at index 1.
    list.Add(TEventDef{}, "kept", 3, kMissing, kMissing, 2.2);
    BuildTermsEvents(row.choice, list);
    ASSERT_EQ(list.Count(), row.count + 1);
    EXPECT_EQ(list.GetItem(0).WEIGHT, 3) << "nothing held changes";
    for (int i = 1; i < list.Count(); ++i) {
      const TEvListItem item = list.GetItem(i);
      // Asserted rather than expected, because the next lines dereference the fields of type 42.
      ASSERT_EQ(item.event.T, 42);
      EXPECT_EQ(item.event.CM, 0);
      EXPECT_EQ(item.event.Fields<42>()->U_R_1, 1);
      EXPECT_FALSE(item.name.has_value());
      EXPECT_EQ(item.WEIGHT, 1);
      EXPECT_EQ(item.OrbKernelParam, 2.7);
    }
  }
}

TEST_F(EventSetBuildersTest, DignityEventOrder) {
  // Position rows: each object with its own ruler, rows in table order.
  TEvList defaults;
  BuildTermsEvents(TTermsChoice{}, defaults);
  EXPECT_EQ(DignityOf(defaults.GetItem(0)), (Dignity{0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(DignityOf(defaults.GetItem(6)), (Dignity{6, 6, 0, 6, 0, 1}));
  // The first row fills indices 0 to 6, so index 7 opens the second row; index 28 = 4 * 7 opens
  // the fifth.
  EXPECT_EQ(DignityOf(defaults.GetItem(7)), (Dignity{0, 0, 6, 0, 0, 1})) << "exaltation second";
  EXPECT_EQ(DignityOf(defaults.GetItem(28)), (Dignity{2, 2, 2, 2, 0, 1})) << "terms from Mercury";

  // Angle terms: (0, 1) before (1, 0), each with rulers 2..7.
  TEvList terms;
  BuildTermsEvents(OnlyRow(8, ObjectSet{0, 1}), terms);
  EXPECT_EQ(DignityOf(terms.GetItem(0)), (Dignity{0, 1, 2, 2, 0, 1}));
  EXPECT_EQ(DignityOf(terms.GetItem(5)), (Dignity{0, 1, 2, 7, 0, 1}));
  // Six rulers per ordered pair put the reversed pair at index 6.
  EXPECT_EQ(DignityOf(terms.GetItem(6)), (Dignity{1, 0, 2, 2, 0, 1}));
  TEvList faces;
  BuildTermsEvents(OnlyRow(10, ObjectSet{0, 1}), faces);
  EXPECT_EQ(DignityOf(faces.GetItem(0)), (Dignity{1, 0, 4, 0, 0, 1}));

  // Each event: coordinates first, harmonics within.
  TTermsChoice four;
  four.Helio = true;
  four.InMundo = false;
  four.Harmonics = ObjectSet{1, 5};
  TEvList multiplied;
  BuildTermsEvents(four, multiplied);
  // The harmonic changes fastest, then the coordinate (0 for Geo, 2 for Helio), and only then the
  // dignity, so the first four events share one object and ruler.
  const std::vector<Dignity> first_four = {
      DignityOf(multiplied.GetItem(0)), DignityOf(multiplied.GetItem(1)),
      DignityOf(multiplied.GetItem(2)), DignityOf(multiplied.GetItem(3))};
  EXPECT_EQ(first_four,
            (std::vector<Dignity>{
                {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 5}, {0, 0, 0, 0, 2, 1}, {0, 0, 0, 0, 2, 5}}));
  TTermsChoice mundo;
  mundo.Geo = false;
  mundo.InMundo = true;
  TEvList in_mundo;
  BuildTermsEvents(mundo, in_mundo);
  EXPECT_EQ(DignityOf(in_mundo.GetItem(0)).coordinate, 8);
}

TEST_F(EventSetBuildersTest, LagsText) {
  const struct {
    const char* text;
    bool ok;
    std::vector<std::int32_t> lags;
    const char* bad;
  } rows[] = {
      {"0", true, {0}, ""},           {"0 5,10", true, {0, 5, 10}, ""},
      {" -3;;4 ", true, {-3, 4}, ""}, {"", true, {}, ""},
      {" ,; ", true, {}, ""},         {"1 x 2", false, {}, "x"},
      {"1.5", false, {}, "1.5"},      {"3 99999999999", false, {}, "99999999999"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    // Both outputs start with leftovers. Success must empty the bad word, and failure must leave
    // no lags, even the 1 read before the x. 99999999999 fails because it does not fit in 32 bits.
    std::vector<std::int32_t> lags{7};
    std::string bad = "before";
    EXPECT_EQ(ParseLags(row.text, lags, bad), row.ok);
    EXPECT_EQ(lags, row.lags);
    EXPECT_EQ(bad, row.bad);
  }
}

// The objects of every aspect event, and whether any has the Moon.
bool HasMoon(const TEvListItem& item) {
  // The Moon is object 1 and may stand on either side of a pair, so both sets are searched.
  const auto& f = *item.event.Fields<2>();
  return f.A1.Contains(1) || f.A4.Contains(1);
}

TEST_F(EventSetBuildersTest, FixedOrbAspectSets) {
  const TChartRec base;
  TUniformRandom random;
  TEvList defaults;
  ASSERT_TRUE(BuildAspectsEvents(TAspectsChoice{}, base, random, nullptr, defaults));
  // 36 pairs of 9 objects, 5 aspects, two sides.
  ASSERT_EQ(defaults.Count(), 360);
  for (const TEvListItem& item : defaults.ItemList()) {
    EXPECT_FALSE(HasMoon(item));
    EXPECT_EQ(item.event.Fields<2>()->A6, 15);
  }
  // The two sides of one aspect are neighbours in the list, marked 1 and 2. With FrontBack off
  // there is a single event marked 0.
  EXPECT_EQ(defaults.GetItem(0).event.Fields<2>()->A8, 1);
  EXPECT_EQ(defaults.GetItem(1).event.Fields<2>()->A8, 2);

  TAspectsChoice moon;
  moon.Objects.Add(1);
  moon.Helio = true;
  moon.FrontBack = false;
  TEvList both;
  ASSERT_TRUE(BuildAspectsEvents(moon, base, random, nullptr, both));
  // Ten objects make 45 geocentric pairs. The heliocentric part drops the Moon and keeps 36, so
  // 225 events of coordinate 0 come before 180 of coordinate 2.
  ASSERT_EQ(both.Count(), 45 * 5 + 36 * 5);
  for (int i = 0; i < both.Count(); ++i) {
    const TEvListItem item = both.GetItem(i);
    const auto& f = *item.event.Fields<2>();
    EXPECT_EQ(f.V7, i < 225 ? 0 : 2);
    EXPECT_EQ(f.A8, 0);
    if (f.V7 == 2) {
      EXPECT_FALSE(HasMoon(item));
    }
    if (HasMoon(item)) {
      EXPECT_EQ(f.A6, 60) << "the Moon's pairs take the Moon orb";
    }
  }

  TAspectsChoice lagged;
  lagged.Lags = {0, 5, 10};
  TEvList three;
  ASSERT_TRUE(BuildAspectsEvents(lagged, base, random, nullptr, three));
  ASSERT_EQ(three.Count(), 3 * 360);
  // The lag is the outermost loop: each lag repeats the whole block of 360, and 1079 is the last
  // index of the third block.
  EXPECT_EQ(three.GetItem(0).event.Lag, 0);
  EXPECT_EQ(three.GetItem(360).event.Lag, 5);
  EXPECT_EQ(three.GetItem(1079).event.Lag, 10);

  TAspectsChoice no_lags;
  // An empty lag list is not read as lag 0: the build succeeds and adds nothing.
  no_lags.Lags.clear();
  TEvList none;
  ASSERT_TRUE(BuildAspectsEvents(no_lags, base, random, nullptr, none));
  EXPECT_EQ(none.Count(), 0);
}

// The orb of the first event of the pair (a, b), 1e10 when there is none.
double PairOrb(const TEvList& list, int a, int b, int coordinate) {
  for (const TEvListItem& item : list.ItemList()) {
    const auto& f = *item.event.Fields<2>();
    // The order of the pair matters: a is looked for in A1 and b in A4, so callers pass the lower
    // object first.
    if (f.A1.Contains(a) && f.A4.Contains(b) && f.V7 == coordinate) return f.A6;
  }
  return kMissing;
}

TEST_F(EventSetBuildersTest, LongevityOrbsFollowThePairsMotion) {
  TAspectsChoice choice;
  choice.Longevity = true;
  choice.Objects = ObjectSet{0, 1, 2, 8, 9};
  choice.Aspects = ObjectSet{1};
  choice.Helio = true;
  choice.FrontBack = false;
  const TChartRec base;
  int steps = 0;
  auto count = [&steps](int) {
    ++steps;
    return true;
  };
  ProgramRandom().Seed(149);
  TEvList first;
  ASSERT_TRUE(BuildAspectsEvents(choice, base, ProgramRandom(), count, first));
  // Each coordinate system is sampled separately, and the callback is called once per draw.
  EXPECT_EQ(steps, 2 * kLongevityDraws);
  // Geo: 10 pairs; Helio without the Moon: 6 pairs.
  ASSERT_EQ(first.Count(), 10 + 6);
  // The mean synodic month is 29.5306 days: the Moon gains 12.19 degrees a
  // day on the Sun on average.
  EXPECT_NEAR(PairOrb(first, 0, 1, 0), 12.19 * 5, 0.5 * 5) << "Moon orb = mean x Moon days";
  // The orb grows with the pair's relative speed, so the slow pair 8 and 9 stays below 1 degree
  // while the Moon's orb with the Sun is near 61.
  EXPECT_GT(PairOrb(first, 0, 2, 0), PairOrb(first, 8, 9, 0));
  EXPECT_LT(PairOrb(first, 8, 9, 0), 0.1 * 10);
  for (const TEvListItem& item : first.ItemList())
    if (item.event.Fields<2>()->V7 == 2) {
      EXPECT_FALSE(HasMoon(item));
    }

  // A fixed seed repeats the orbs.
  ProgramRandom().Seed(149);
  TEvList again;
  // Passing no callback here also shows that reporting progress does not disturb the draws; the
  // same seed must give exactly equal orbs.
  ASSERT_TRUE(BuildAspectsEvents(choice, base, ProgramRandom(), nullptr, again));
  ASSERT_EQ(again.Count(), first.Count());
  for (int i = 0; i < first.Count(); ++i)
    EXPECT_EQ(again.GetItem(i).event.Fields<2>()->A6, first.GetItem(i).event.Fields<2>()->A6);
}

TEST_F(EventSetBuildersTest, StoppedSamplingKeepsWhatWasBuilt) {
  TAspectsChoice choice;
  choice.Longevity = true;
  choice.Objects = ObjectSet{0, 2, 3};
  choice.Aspects = ObjectSet{1};
  choice.Helio = true;
  choice.FrontBack = false;
  const TChartRec base;
  TUniformRandom random;
  int steps = 0;
  // Stopped during the heliocentric sampling: the geocentric events stay.
  TEvList list;
  // The geocentric sampling uses up kLongevityDraws calls, so the callback first returns false on
  // the tenth heliocentric draw.
  EXPECT_FALSE(BuildAspectsEvents(
      choice, base, random, [&steps](int) { return ++steps < kLongevityDraws + 10; }, list));
  // Three objects with one aspect and no sides give three geocentric events. A coordinate system
  // adds its events after its sampling is complete, so the interrupted one leaves none.
  EXPECT_EQ(list.Count(), 3);
  for (const TEvListItem& item : list.ItemList()) EXPECT_EQ(item.event.Fields<2>()->V7, 0);
  // Stopped at once: nothing.
  TEvList none;
  EXPECT_FALSE(BuildAspectsEvents(
      choice, base, random, [](int) { return false; }, none));
  EXPECT_EQ(none.Count(), 0);
}

}  // namespace
}  // namespace pendrel
