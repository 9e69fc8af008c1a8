/*
 * Checks the TEvList methods that generate whole series of events from a few numbers: positions,
 * angles, aspects, weekdays and waves. Each test calls a builder, then reads the fields of the new
 * events back through Fields<N>(), where N is the kind that builder makes, and compares them with
 * a hand-made list in which the order counts too. Builders append to the model they are called on.
 * Some also depend on shared program state, namely the event templates and the model version, so a
 * test sets those before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "foundation/program/program_flags.h"
#include "program_state.h"

namespace pendrel {
namespace {

using ModelBuilders = test::ProgramStateTest;

// Every builder's item: no name, weight 1, no orb window, kernel 2.2.
void ExpectBuiltItems(const TEvList& model) {
  // An empty model passes, so the callers check the number or the content of the items as well.
  for (const TEvListItem& item : model.ItemList()) {
    EXPECT_FALSE(item.name.has_value());
    EXPECT_EQ(item.WEIGHT, 1.0);
    EXPECT_EQ(item.Orb_Prop, 1e10);
    EXPECT_EQ(item.Orb_Shift, 1e10);
    EXPECT_EQ(item.OrbKernelParam, 2.2);
    // The flag UVL1 has to be set on each built event too.
    EXPECT_TRUE(item.event.UVL1);
  }
}

// Dereferences the kind 8 fields without a check, so it may be used only on a model that holds
// nothing but kind 8 events.
std::vector<double> PositionAngles(const TEvList& model) {
  std::vector<double> angles;
  for (const TEvListItem& item : model.ItemList()) angles.push_back(item.event.Fields<8>()->AN5);
  return angles;
}

TEST_F(ModelBuilders, PositionSeriesStepsAroundTheCircle) {
  struct Case {
    const char* name;
    double step;
    std::size_t per_object;
    double last;
  };
  // Angles run from 0 in steps while they stay below 360: 7 degrees gives 52 angles, the last 51 *
  // 7 = 357, and 400 degrees gives just 0. A step of zero or less gives none, where a plain loop
  // would never end.
  const Case cases[] = {
      {"30 degrees", 30, 12, 330},       {"7 degrees", 7, 52, 357}, {"400 degrees", 400, 1, 0},
      {"22.5 degrees", 22.5, 16, 337.5}, {"zero", 0, 0, 0},         {"negative", -10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEvList model;
    // Two of the three numbers are objects, hence the factor 2 in the count.
    model.AddPositionSeries(ObjectSet{0, 4, 45}, 2, c.step);  // 45 is no object
    ASSERT_EQ(model.Count(), static_cast<int>(2 * c.per_object));
    // Without angles there is no first element to look at.
    if (c.per_object == 0) continue;
    const std::vector<double> angles = PositionAngles(model);
    EXPECT_EQ(angles.front(), 0);
    EXPECT_EQ(angles[c.per_object - 1], c.last);
    EXPECT_EQ(angles[c.per_object], 0);  // the second object starts again at 0
    const auto& first = *model.ItemList()[0].event.Fields<8>();
    const auto& second = *model.ItemList()[c.per_object].event.Fields<8>();
    EXPECT_EQ(first.AN2, ObjectSet{0});
    EXPECT_EQ(first.AN4, ObjectSet{0});
    EXPECT_EQ(second.AN2, ObjectSet{4});
    EXPECT_EQ(first.AN6, c.step);
    EXPECT_EQ(first.AN7, 2);
    // 65280 is 0x00FF00, plain green.
    EXPECT_EQ(model.ItemList()[0].event.C, 65280);
    EXPECT_EQ(model.ItemList()[0].event.CM, 0);
    ExpectBuiltItems(model);
  }
}

TEST_F(ModelBuilders, AngleStepsOfOnePair) {
  TEvList model;
  // A step beyond the circle still leaves the angle 0, so one event is added.
  model.AddAngleSteps(2, 6, 400, 0);
  ASSERT_EQ(model.Count(), 1);
  const auto& f = *model.ItemList()[0].event.Fields<8>();
  EXPECT_EQ(f.AN5, 0);
  EXPECT_EQ(f.AN2, ObjectSet{6});  // the larger number first
  EXPECT_EQ(f.AN4, ObjectSet{2});

  // The series is appended to the event already there, so the angles begin with two zeros: the old
  // one and the first of 0, 90, 180, 270.
  model.AddAngleSteps(2, 6, 90, 5);
  EXPECT_EQ(PositionAngles(model), (std::vector<double>{0, 0, 90, 180, 270}));
  EXPECT_EQ(model.ItemList()[4].event.Fields<8>()->AN7, 5);
  // A step of 0 adds nothing and leaves the five events.
  model.AddAngleSteps(2, 6, 0, 0);
  EXPECT_EQ(model.Count(), 5);
  ExpectBuiltItems(model);
}

TEST_F(ModelBuilders, FamEventsHalfCircleWithTheHalfStep) {
  struct Case {
    const char* name;
    int version;
    std::vector<double> angles;
    std::vector<int> away;
  };
  // With step 45 the angles are 0, 45, 90 and 135, all below 180, plus half a step, 22.5. Version
  // 1 has the half step twice, with CT5 first 0 and then 1; version 0 has it once.
  const Case cases[] = {
      {"second version", 1, {0, 22.5, 22.5, 45, 90, 135}, {0, 0, 1, 0, 0, 0}},
      {"first version", 0, {0, 22.5, 45, 90, 135}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The builder reads the version from the shared program state, so it has to be set before the
    // call.
    Program().DynamicModelVersion = static_cast<std::uint8_t>(c.version);
    TEvList model;
    model.AddFamEvents(3, 7, 45, 4);
    ASSERT_EQ(model.Count(), static_cast<int>(c.angles.size()));
    for (int i = 0; i < model.Count(); ++i) {
      const TEventDef& e = model.ItemList()[i].event;
      const auto& f = *e.Fields<13>();
      EXPECT_EQ(f.CT6, c.angles[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(f.CT5, c.away[static_cast<std::size_t>(i)]) << i;
      EXPECT_EQ(f.CT0, 0);
      EXPECT_EQ(f.CT1, 1);
      EXPECT_EQ(f.CT2, ObjectSet{3});
      EXPECT_EQ(f.CT3, 1);
      EXPECT_EQ(f.CT4, 7);
      EXPECT_EQ(f.CT7, 4);
      EXPECT_EQ(e.CM, 0);
      EXPECT_EQ(e.Lag, 0);
    }
    // These events mark the whole model as protected, which is why ItemText shows stars instead of
    // names.
    EXPECT_TRUE(model.ProtectedModel);
    ExpectBuiltItems(model);
    std::vector<std::string> lines;
    model.ItemText(lines, ' ');
    EXPECT_EQ(lines.front(), "******");
  }
}

TEST_F(ModelBuilders, FamEventsWithoutAStepAddNothing) {
  for (const double step : {0.0, -45.0}) {
    SCOPED_TRACE(step);
    TEvList model;
    model.AddFamEvents(3, 7, step, 1);
    EXPECT_EQ(model.Count(), 0);
    // A call that adds no events must not turn the protection on either.
    EXPECT_FALSE(model.ProtectedModel);
  }
}

// The defaulted comparison lets whole vectors be checked at once, so a wrong order fails as well
// as a wrong value. The orbs are small whole numbers, which a double holds exactly.
struct AspectItem {
  int lag, o1, o2, aspect;
  double orb;
  int front;
  bool operator==(const AspectItem&) const = default;
};

std::vector<AspectItem> AspectItems(const TEvList& model) {
  std::vector<AspectItem> out;
  for (const TEvListItem& item : model.ItemList()) {
    const auto& f = *item.event.Fields<2>();
    // Turns a set back into its object number by trying 0 to 255 in turn; an empty set gives -1,
    // which no expected row contains.
    auto only = [](const ObjectSet& s) {
      for (int n = 0; n < 256; ++n)
        if (s.Contains(n)) return n;
      return -1;
    };
    out.push_back({item.event.Lag, only(f.A1), only(f.A4), only(f.A2), f.A6, f.A8});
  }
  return out;
}

TEST_F(ModelBuilders, StandardCriteriaInLagPairAspectOrder) {
  TEvList model;
  // 90 lies beyond the aspect table, 50 beyond the objects.
  const ObjectSet objects{0, 1, 4, 50};
  // Two lags, three pairs and two aspects make 12 events. Lags keep the order given, 2 before 0,
  // while aspects come out ascending although 5 is listed first. Pairs with object 1, the Moon,
  // get the second orb, 8, and the pair 0 and 4 gets the first, 3.
  model.AddStandardCriteria(objects, objects, ObjectSet{5, 1, 90}, 3, 8, 0, {2, 0});
  const std::vector<AspectItem> expected = {
      {2, 0, 1, 1, 8, 0}, {2, 0, 1, 5, 8, 0}, {2, 0, 4, 1, 3, 0}, {2, 0, 4, 5, 3, 0},
      {2, 1, 4, 1, 8, 0}, {2, 1, 4, 5, 8, 0}, {0, 0, 1, 1, 8, 0}, {0, 0, 1, 5, 8, 0},
      {0, 0, 4, 1, 3, 0}, {0, 0, 4, 5, 3, 0}, {0, 1, 4, 1, 8, 0}, {0, 1, 4, 5, 8, 0},
  };
  EXPECT_EQ(AspectItems(model), expected);
  ExpectBuiltItems(model);
  const TEventDef& e = model.ItemList()[0].event;
  const auto& f = *e.Fields<2>();
  EXPECT_EQ(e.CM, 0);
  EXPECT_EQ(f.A0, 1);
  EXPECT_EQ(f.A3, 1);  // the template's current second objects
  EXPECT_EQ(f.A5, 0);
  EXPECT_EQ(f.V7, 0);
  EXPECT_EQ(f.A9, 1);
  EXPECT_EQ(f.A55, 0);
}

TEST_F(ModelBuilders, StandardCriteriaStartFromTheEditedTemplate) {
  // t refers to the shared template itself, so the edits act on what the builder starts from and
  // have to come before the call.
  auto& t = *EventTemplates()[2].Fields<2>();
  t.A9 = 7;
  t.A5 = 3;
  t.A11.Signs = ObjectSet{2};
  t.A3 = 0;
  TEvList model;
  model.AddStandardCriteria(ObjectSet{0}, ObjectSet{4}, ObjectSet{3}, 2, 5, 8, {0});
  ASSERT_EQ(model.Count(), 1);
  const auto& f = *model.ItemList()[0].event.Fields<2>();
  // Fields the builder sets win over the edited template: the 7 in A9 becomes 1 again, and A5 and
  // the signs are cleared.
  EXPECT_EQ(f.A9, 1);
  EXPECT_EQ(f.A5, 0);
  EXPECT_TRUE(f.A11.Signs.Empty());
  EXPECT_EQ(f.A3, 0);  // not a field the builder sets
  EXPECT_EQ(f.V7, 8);
}

TEST_F(ModelBuilders, HeliocentricCriteriaHaveNoMoon) {
  TEvList model;
  const ObjectSet objects{0, 1, 4};
  // The 2 before the lags asks for heliocentric events. Object 1 then drops out of both sets, and
  // of three pairs only 0 and 4 is left.
  model.AddStandardCriteria(objects, objects, ObjectSet{1}, 3, 8, 2, {0});
  EXPECT_EQ(AspectItems(model), (std::vector<AspectItem>{{0, 0, 4, 1, 3, 0}}));
}

TEST_F(ModelBuilders, FrontBackAddsEachAspectTwice) {
  TEvList model;
  // Object sets used as pair rules: first objects from one, second from the
  // other, so both orders of a pair count.
  model.AddStandardCriteriaFrontBack(ObjectSet{1, 4}, ObjectSet{0, 4}, ObjectSet{2}, 3, 8, 0, {0});
  const std::vector<AspectItem> expected = {
      {0, 1, 0, 2, 8, 1}, {0, 1, 0, 2, 8, 2}, {0, 1, 4, 2, 8, 1},
      {0, 1, 4, 2, 8, 2}, {0, 4, 0, 2, 3, 1}, {0, 4, 0, 2, 3, 2},
  };
  EXPECT_EQ(AspectItems(model), expected);
}

TEST_F(ModelBuilders, WeekdayEvents) {
  TEvList model;
  model.AddWeekdayEvents();
  ASSERT_EQ(model.Count(), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const TEventDef& e = model.ItemList()[i].event;
    const auto& f = *e.Fields<14>();
    EXPECT_EQ(f.DAY1, 0);
    // Each event holds a single weekday, numbered from 1 to 7 and not from 0.
    EXPECT_EQ(f.DAY2, ObjectSet{i + 1});
    EXPECT_TRUE(f.DAY3.Empty());
    EXPECT_TRUE(f.DAY4.Empty());
    EXPECT_EQ(f.DAY5, 0);
    EXPECT_EQ(f.DAY6, 59);
    EXPECT_EQ(f.DAY7, ObjectSet{8});  // the template's
    EXPECT_EQ(e.CM, 0);
  }
  ExpectBuiltItems(model);
}

struct WaveItem {
  float harmonic;
  int phase;  // 0 sine, 1 cosine
  int mode;
  bool operator==(const WaveItem&) const = default;
};

std::vector<WaveItem> WaveItems(const TEvList& model) {
  std::vector<WaveItem> out;
  for (const TEvListItem& item : model.ItemList()) {
    const TWaveRecord& w = item.event.Fields<41>()->UWAVE;
    // Only the first term is read: C is the number of the harmonic, and a B of 1 marks the cosine,
    // with anything else taken as the sine.
    out.push_back({w.Terms[0].C, w.Terms[0].B == 1 ? 1 : 0, w.Coordinate});
  }
  return out;
}

// The geocentric Sun-Moon cycle is the synodic month, about 29.53 days.
TEST_F(ModelBuilders, WaveHarmonicsDownToTheShortestPeriod) {
  struct Case {
    const char* name;
    int coordinate;
    int count;
    double shortest;
    std::vector<WaveItem> items;
  };
  // The periods are 29.53 divided by 1, 2, 3 and so on. A limit of 10 lets in 29.53 and 14.77 but
  // not 9.84, 15 lets in only the first, and 30 none. Each harmonic gives a sine and a cosine, and
  // the count can end the series before the limit does.
  const Case cases[] = {
      {"halves of a month", 0, 5, 10, {{1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}}},
      {"the month only", 0, 5, 15, {{1, 0, 0}, {1, 1, 0}}},
      {"fewer than fit", 0, 1, 1, {{1, 0, 0}, {1, 1, 0}}},
      {"longer than the cycle", 0, 5, 30, {}},
      {"no harmonic", 0, 0, 1, {}},
      {"declination has no wave", 5, 5, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEvList model;
    model.AddWaveHarmonics(0, 1, c.coordinate, c.count, c.shortest);
    EXPECT_EQ(WaveItems(model), c.items);
    ExpectBuiltItems(model);
  }
}

TEST_F(ModelBuilders, WaveHarmonicsCoordinateModes) {
  struct Case {
    int coordinate;
    int mode;
  };
  // The coordinate number of the caller is mapped to another numbering in the wave: 0, 2, 8 and 7
  // become 0, 1, 2 and 3.
  for (const Case c : {Case{0, 0}, Case{2, 1}, Case{8, 2}, Case{7, 3}}) {
    SCOPED_TRACE(c.coordinate);
    TEvList model;
    // A shortest period of 0 sets no limit, so the count of 1 alone decides: one sine and one
    // cosine.
    model.AddWaveHarmonics(4, 5, c.coordinate, 1, 0);
    ASSERT_EQ(model.Count(), 2);
    const TWaveRecord& w = model.ItemList()[0].event.Fields<41>()->UWAVE;
    EXPECT_EQ(w.Coordinate, c.mode);
    // The multipliers 1 and -1 make the wave follow the difference between the two objects, in the
    // order they were given.
    EXPECT_EQ(w.Objects[0], 4);
    EXPECT_EQ(w.Multipliers[0], 1);
    EXPECT_EQ(w.Objects[1], 5);
    EXPECT_EQ(w.Multipliers[1], -1);
  }
}

TEST_F(ModelBuilders, WaveHarmonicsOfAPairWithoutACycle) {
  TEvList model;
  // Without a cycle length there is no period to divide, so nothing is added even with the limit
  // at 0.
  model.AddWaveHarmonics(0, 45, 0, 3, 0);  // no object 45
  EXPECT_EQ(model.Count(), 0);
}

}  // namespace
}  // namespace pendrel
