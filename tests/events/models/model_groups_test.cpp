/*
 * Checks how a model sorts its items into groups, sums hit values by group, switches orb windows
 * and adds a constant cycle. The tests fill a TEvList, run one of those operations and compare the
 * group count, the semicolon lists and the GrInd of the items, where GrInd is the index into those
 * lists. The weight tests share a fixture whose six items differ in group and weight, and they set
 * the orb function through ModelOrbWeight() before they sum.
 */
#include "events/models/model_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro_kernel/chart/orb_settings.h"
#include "events/definitions/event_templates.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel {
namespace {

using ModelGroups = test::ProgramStateTest;

TEventDef Aspect(const ObjectSet& first, const ObjectSet& second, int natal_first = 1) {
  TEventDef e;
  e.SetKind(2);
  auto& f = *e.Fields<2>();
  f.A0 = static_cast<std::uint8_t>(natal_first);
  f.A1 = first;
  f.A3 = 1;
  f.A4 = second;
  f.A2 = ObjectSet{1};
  f.A6 = 3;
  return e;
}

TEventDef Weekday() {
  TEventDef e;
  e.SetKind(14);
  e.Fields<14>()->DAY2 = ObjectSet{1};
  return e;
}

TEventDef MarsAt(double angle) {
  TEventDef e;
  MakePositionEvent(4, 4, 0, angle, 30, 0, e);
  return e;
}

// The two 1e10 and the 2.2 come back as Orb_Prop, Orb_Shift and OrbKernelParam: they are the
// switched-off window that SetOrbShiftMode is compared with.
void AddAll(TEvList& model, const std::vector<TEventDef>& events) {
  for (const TEventDef& e : events) model.Add(e, "", 1.0, 1e10, 1e10, 2.2);
}

std::vector<int> Groups(const TEvList& model) {
  std::vector<int> out;
  for (const TEvListItem& item : model.ItemList()) out.push_back(item.event.GrInd);
  return out;
}

TEST_F(ModelGroups, DefaultGroupHoldsEveryItem) {
  TEvList model;
  AddAll(model, {Weekday(), MarsAt(0)});
  // The old group number, count and headers are planted so that the test fails if the reset leaves
  // one of them behind.
  model.ItemPtr(1)->event.GrInd = 5;
  model.Brad_CountGroups = 4;
  model.Brad_Headers = "A@B@";
  model.SetDefaultGroups();
  EXPECT_EQ(model.Brad_CountGroups, 1);
  EXPECT_EQ(model.Brad_Headers, "All Events");
  EXPECT_EQ(model.Brad_Weights, "1;");
  EXPECT_EQ(model.Brad_UseWeights, "1;");
  EXPECT_EQ(model.Brad_WeightsMin, "-10;");
  EXPECT_EQ(model.Brad_WeightsMax, "10;");
  EXPECT_EQ(Groups(model), (std::vector<int>{0, 0}));
}

// The Sun and the Moon on either side, natal or current, are one group.
TEST_F(ModelGroups, SunAndMoonItemsMakeOneGroup) {
  TEvList model;
  AddAll(model, {Aspect({0}, {1}), Aspect({1}, {0}), Aspect({0}, {1}, 0)});
  model.BuildPlanetGroups();
  EXPECT_EQ(model.Brad_CountGroups, 1);
  EXPECT_EQ(model.Brad_Headers, platform::Utf8ToCp1251("Солнце - Луна@"));
  EXPECT_EQ(model.Brad_Weights, "1;");
  EXPECT_EQ(model.Brad_UseWeights, "1;");
  EXPECT_EQ(model.Brad_WeightsMin, "-10;");
  EXPECT_EQ(model.Brad_WeightsMax, "+10;");
  EXPECT_EQ(Groups(model), (std::vector<int>{0, 0, 0}));
}

TEST_F(ModelGroups, GroupsInOrderOfFindingAndTheOthersLast) {
  TEvList model;
  // Items 0 and 3 share the Sun and Moon, 2 and 5 are Mars, and the weekdays 1 and 4 have no
  // object. Weekday 1 stands before Mars in the list but still gets the last index, 2, hence {0,
  // 2, 1, 0, 2, 1}.
  AddAll(model, {Aspect({0}, {1}), Weekday(), MarsAt(0), Aspect({1}, {0}), Weekday(), MarsAt(90)});
  model.ItemPtr(1)->event.GrInd = 7;
  model.BuildPlanetGroups();
  EXPECT_EQ(model.Brad_CountGroups, 3);
  EXPECT_EQ(model.Brad_Headers, platform::Utf8ToCp1251("Солнце - Луна@Марс - Марс@OTHER@"));
  EXPECT_EQ(model.Brad_Weights, "1;1;1;");
  EXPECT_EQ(model.Brad_UseWeights, "1;1;1;");
  EXPECT_EQ(model.Brad_WeightsMin, "-10;-10;-10;");
  EXPECT_EQ(model.Brad_WeightsMax, "+10;+10;+10;");
  EXPECT_EQ(Groups(model), (std::vector<int>{0, 2, 1, 0, 2, 1}));

  // Built again, the groups come out the same.
  model.BuildPlanetGroups();
  EXPECT_EQ(model.Brad_CountGroups, 3);
  EXPECT_EQ(Groups(model), (std::vector<int>{0, 2, 1, 0, 2, 1}));
}

TEST_F(ModelGroups, ModelWithoutObjectsHasOnlyTheOthers) {
  TEvList model;
  AddAll(model, {Weekday()});
  model.BuildPlanetGroups();
  EXPECT_EQ(model.Brad_CountGroups, 1);
  EXPECT_EQ(model.Brad_Headers, "OTHER@");
  EXPECT_EQ(Groups(model), (std::vector<int>{0}));
}

struct OrbCall {
  int kind = -1;
  double orb = 0, centre = 0, a = 0, x = 0;
};
OrbCall last_call;

double RecordingOrbWeight(int kind, double orb, double centre, double a, double x) {
  last_call = {kind, orb, centre, a, x};
  return 0.6;
}

class GroupWeights : public ModelGroups {
 protected:
  void SetUp() override {
    // 0: weight 2 in group 3; 1: weight -1 in group 0; 2: an orb window in
    // group 1; 3 and 4: groups outside the sums; 5: no weight set.
    AddAll(model_, {Weekday(), Weekday(), MarsAt(0), Weekday(), Weekday(), Weekday()});
    const int groups[] = {3, 0, 1, 49999, -1, 2};
    for (int i = 0; i < model_.Count(); ++i) model_.ItemPtr(i)->event.GrInd = groups[i];
    model_.ItemPtr(0)->WEIGHT = 2;
    model_.ItemPtr(1)->WEIGHT = -1;
    TEvListItem& orb = *model_.ItemPtr(2);
    orb.WEIGHT = 0.5;
    orb.Orb_Prop = 4;
    orb.Orb_Shift = 1;
    orb.OrbKernelParam = 2.7;
    // 1e10 marks a number that is not set, here the weight and in the hits a value, so this item
    // must be skipped rather than counted with a huge weight.
    model_.ItemPtr(5)->WEIGHT = 1e10;
    Orbs().OrbFigureKind = 3;
  }

  std::vector<double> Sums(const std::vector<TEvInfoElementAbout>& hits) {
    // The 99s show that BradleyGroupWeights clears the sums itself. Their size, 4, also bounds the
    // group numbers: groups 0 to 3 count.
    std::vector<double> sums(4, 99.0);
    BradleyGroupWeights(model_, hits, sums);
    return sums;
  }

  TEvList model_;
};

TEST_F(GroupWeights, WeightedValuesSummedByGroup) {
  ModelOrbWeight() = &RecordingOrbWeight;
  const std::vector<TEvInfoElementAbout> hits = {
      {0, 1.5, 1e10},                 // group 3
      {0, 0.25, 1e10}, {1, 3, 1e10},  // group 0
      {1, 1e10, 1e10},                // a missing value adds nothing
      {2, 7, 2},                      // the orb window weighs the distance, not the value
      {3, 1, 1e10},                   // group 49,999: beyond the sums
      {4, 1, 1e10},                   // group -1
      {5, 1, 1e10},                   // no weight
      {6, 1, 1e10},                   // no such item
      {-1, 1, 1e10},
  };
  // Group 3 gets 2 * (1.5 + 0.25) = 3.5 from item 0, group 0 gets -1 * 3, and group 1 gets the orb
  // weight 0.6 times 0.5. Group 2 stays 0, as its one item has no weight.
  EXPECT_EQ(Sums(hits), (std::vector<double>{-3, 0.6 * 0.5, 0, 3.5}));
  EXPECT_EQ(last_call.kind, 3);
  EXPECT_EQ(last_call.orb, 4);
  EXPECT_EQ(last_call.centre, 1);
  EXPECT_EQ(last_call.a, 2.7);
  EXPECT_EQ(last_call.x, 2);
}

TEST_F(GroupWeights, OrbWindowWithoutKernelsAddsNothing) {
  ModelOrbWeight() = nullptr;
  // With no orb function the hit on item 2 is dropped, while item 0 still adds 2 * 1 to group 3.
  EXPECT_EQ(Sums({{2, 7, 2}, {0, 1, 1e10}}), (std::vector<double>{0, 0, 0, 2}));
  EXPECT_EQ(Sums({}), (std::vector<double>(4, 0.0)));
}

TEST_F(ModelGroups, OrbShiftModeOnSinglePairsAndGradedPrices) {
  Orbs().OrbFigureExpCoof = 1.9;
  TEvList model;
  TEventDef half = Aspect({0}, {4});
  half.COF = 50;
  TEventDef no_coefficient = Aspect({0}, {4});
  no_coefficient.COF = 0;
  TEventDef state = Aspect({0}, {4});
  state.CM = 1;
  TEventDef price;
  price.SetKind(34);
  price.Fields<34>()->PRICE3.Kind = 2;
  AddAll(model, {half, Aspect({0, 1}, {4}), no_coefficient, state, price, Weekday()});

  struct Window {
    double prop, shift, param;
    bool operator==(const Window&) const = default;
  };
  auto windows = [&] {
    std::vector<Window> out;
    for (const TEvListItem& item : model.ItemList())
      out.push_back({item.Orb_Prop, item.Orb_Shift, item.OrbKernelParam});
    return out;
  };
  const Window off{1e10, 1e10, 2.2};
  model.SetOrbShiftMode(1);
  // A window goes on for the first item, with one object a side, a coefficient and state flag 0; a
  // second object, a zero coefficient or a set flag keeps it off. The price item gets zeros, its
  // kernel parameter included.
  const std::vector<Window> on = {{6, 0, 1.9}, off, off, off, {0, 0, 0}, off};
  EXPECT_EQ(windows(), on);
  model.SetOrbShiftMode(2);
  EXPECT_EQ(windows(), on);
  model.SetOrbShiftMode(0);
  // Switching off puts 1e10 back in the first two numbers but leaves the kernel parameter at 1.9
  // or 0, as switching on wrote it.
  EXPECT_EQ(windows(),
            (std::vector<Window>{{1e10, 1e10, 1.9}, off, off, off, {1e10, 1e10, 0}, off}));
}

TEST_F(ModelGroups, CheckCycleItemsAddsOneConstantCycle) {
  // The added item takes its fields from this shared template but has NEV1 forced to 0: the 5
  // planted here must not come through, while NEV3 keeps its 30.
  EventTemplates()[30].Fields<30>()->NEV1 = 5;
  TEvList model;
  TEventDef wave;
  MakeCycleEvent(wave, 10, 0);  // a cycle, but not the constant one
  AddAll(model, {wave});
  EXPECT_TRUE(model.CheckCycleItems());
  EXPECT_FALSE(model.CheckCycleItems());
  ASSERT_EQ(model.Count(), 2);
  const TEvListItem item = model.GetItem(1);
  ASSERT_NE(item.event.Fields<30>(), nullptr);
  EXPECT_EQ(item.event.Fields<30>()->NEV1, 0);
  EXPECT_EQ(item.event.Fields<30>()->NEV3, 30.0);  // the template's
  EXPECT_EQ(item.WEIGHT, 1.0);
  EXPECT_EQ(item.Orb_Prop, 1e10);
  EXPECT_EQ(item.Orb_Shift, 1e10);

  TEvList empty;
  EXPECT_TRUE(empty.CheckCycleItems());
  EXPECT_EQ(empty.Count(), 1);
}

}  // namespace
}  // namespace pendrel
