// The criteria chooser's builders of the aspect families, without a window.
#include "event_editors/aspect_builders.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "event_editors/builder_rules.h"
#include "events/definitions/event_ini.h"
#include "events/definitions/event_templates.h"
#include "events/utilities/event_utilities.h"
#include "foundation/files/settings_file.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::ProgramStateTest;

class AspectBuildersTest : public ProgramStateTest {};

// One aspect on one chart, each side alone.
TAspectChoice OneChart(ObjectSet first, ObjectSet second) {
  TAspectChoice c;
  c.First = first;
  c.Second = second;
  c.Aspects = ObjectSet{2};
  return c;
}

std::vector<std::pair<int, int>> AspectPairs(const TEvList& list) {
  std::vector<std::pair<int, int>> pairs;
  for (const TEvListItem& item : list.ItemList()) {
    const auto* f = item.event.Fields<2>();
    pairs.emplace_back(LowestSetMember(f->A1), LowestSetMember(f->A4));
  }
  return pairs;
}

TEST_F(AspectBuildersTest, PairsOnOneChartAreMadeOnceAndAcrossChartsAll) {
  TEvList list;
  BuildAspects(OneChart({0, 2}, {0, 2}), list);
  EXPECT_EQ(AspectPairs(list), (std::vector<std::pair<int, int>>{{0, 2}}));

  // Natal against transit: every pair, the same object on both sides too.
  TEvList across;
  TAspectChoice c = OneChart({0, 2}, {0, 2});
  c.FirstChart = 0;
  BuildAspects(c, across);
  EXPECT_EQ(AspectPairs(across),
            (std::vector<std::pair<int, int>>{{0, 0}, {0, 2}, {2, 0}, {2, 2}}));

  // A pair that only the lower side can take is exchanged, lower first, and
  // its conditions follow the objects.
  TEvList swapped;
  c = OneChart({5}, {1});
  c.FirstCondition.Signs = ObjectSet{3};
  BuildAspects(c, swapped);
  ASSERT_EQ(swapped.Count(), 1);
  const auto* f = swapped.ItemList()[0].event.Fields<2>();
  EXPECT_EQ(f->A1, ObjectSet{1});
  EXPECT_EQ(f->A4, ObjectSet{5});
  EXPECT_EQ(f->A44.Signs, ObjectSet{3});
  EXPECT_TRUE(f->A11.Signs.Empty());
}

TEST_F(AspectBuildersTest, FieldsFollowThePageAndTheExtension) {
  TAspectChoice c = OneChart({0}, {4});
  c.Extension = 50;
  c.Orb = 4;
  c.Harmonic = 3;
  c.Coordinate = 4;  // declination
  c.Culmination = 1;
  TEvList list;
  BuildAspects(c, list);
  ASSERT_EQ(list.Count(), 1);
  const TEvListItem& item = list.ItemList()[0];
  const auto* f = item.event.Fields<2>();
  EXPECT_EQ(item.event.COF, 150);
  EXPECT_EQ(item.event.CM, 1);
  EXPECT_DOUBLE_EQ(f->A6, 6.0);
  EXPECT_EQ(f->V7, 5);
  EXPECT_EQ(f->A9, 3);
  EXPECT_EQ(item.WEIGHT, 1.0);
  EXPECT_EQ(item.Orb_Prop, 1e10);
  EXPECT_EQ(item.Orb_Shift, 1e10);
  EXPECT_EQ(item.OrbKernelParam, 2.7);
  EXPECT_FALSE(item.name.has_value());
}

TEST_F(AspectBuildersTest, PassesFrontBackAndCopies) {
  struct Case {
    const char* name;
    TApplySeparate apply;
    int culmination;
    TFrontBack front_back;
    ObjectSet aspects;
    bool each_alone;
    int copies;
    std::vector<int> a5, a8;
  };
  const Case cases[] = {
      {"both passes", TApplySeparate::Both, 0, TFrontBack::Any, {2}, true, 1, {1, 2}, {0, 0}},
      {"culmination is one pass", TApplySeparate::Both, 1, TFrontBack::Any, {2}, true, 1, {0}, {0}},
      {"front and back",
       TApplySeparate::None,
       0,
       TFrontBack::FrontAndBack,
       {2},
       true,
       1,
       {0, 0},
       {1, 2}},
      {"conjunction and opposition have no sides",
       TApplySeparate::None,
       0,
       TFrontBack::FrontAndBack,
       {1, 5},
       false,
       1,
       {0},
       {0}},
      {"back only", TApplySeparate::Apply, 0, TFrontBack::Back, {3}, true, 1, {1}, {2}},
      {"no selection", TApplySeparate::None, 0, TFrontBack::NoChoice, {3}, true, 1, {0}, {0}},
      {"copies",
       TApplySeparate::Separate,
       0,
       TFrontBack::Front,
       {3},
       true,
       3,
       {2, 2, 2},
       {1, 1, 1}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    TAspectChoice c = OneChart({0}, {4});
    c.ApplySeparate = k.apply;
    c.Culmination = k.culmination;
    c.FrontBack = k.front_back;
    c.Aspects = k.aspects;
    c.AspectsEachAlone = k.each_alone;
    c.Copies = k.copies;
    TEvList list;
    BuildAspects(c, list);
    std::vector<int> a5, a8;
    for (const TEvListItem& item : list.ItemList()) {
      a5.push_back(item.event.Fields<2>()->A5);
      a8.push_back(item.event.Fields<2>()->A8);
    }
    EXPECT_EQ(a5, k.a5);
    EXPECT_EQ(a8, k.a8);
  }
}

TEST_F(AspectBuildersTest, ASecondAddFindsDuplicatesUnlessCopiesAreShown) {
  TAspectChoice c = OneChart({0, 2, 3, 4}, {0, 2, 3, 4});
  c.Aspects = ObjectSet{1, 2, 3};
  TEvList list;
  BuildAspects(c, list);
  const int first = list.Count();
  EXPECT_EQ(first, 6 * 3);
  BuildAspects(c, list);
  EXPECT_EQ(list.Count(), first);
  c.AddDuplicates = true;
  BuildAspects(c, list);
  EXPECT_EQ(list.Count(), 2 * first);
}

TEST_F(AspectBuildersTest, DuplicateTestComparesAsTheFieldsDo) {
  // A held item whose unused condition differs in a field that an empty
  // condition ignores, and whose orb is -0: both still equal the candidate.
  TAspectChoice c = OneChart({0}, {4});
  c.Orb = 0;
  TEvList list;
  BuildAspects(c, list);
  ASSERT_EQ(list.Count(), 1);
  auto* held = list.ItemList()[0].event.Fields<2>();
  held->A11.HousesTransit = 1;
  held->A6 = -0.0;
  BuildAspects(c, list);
  EXPECT_EQ(list.Count(), 1);
  // A used condition is compared whole.
  held->A11.Signs = ObjectSet{2};
  BuildAspects(c, list);
  EXPECT_EQ(list.Count(), 2);
  // An item of another kind never counts.
  TEvList other;
  TEventDef def;
  StartFromTemplate<3>(def);
  AddBuiltCriterion(other, def);
  BuildAspects(c, other);
  EXPECT_EQ(other.Count(), 2);
}

TEST_F(AspectBuildersTest, MotionPassesClearTheFlagOfSidesThatCannotTurnBack) {
  TAspectChoice c = OneChart({0}, {4});
  c.Motion = true;
  TEvList list;
  BuildAspects(c, list);
  // The Sun never moves backwards: its side keeps no flag, so only Mars's
  // two flags remain of the four passes.
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.ItemList()[0].event.Fields<2>()->A11.CondMode, 0);
  EXPECT_EQ(list.ItemList()[0].event.Fields<2>()->A44.CondMode, 1);
  EXPECT_EQ(list.ItemList()[1].event.Fields<2>()->A44.CondMode, 2);
  // Outside geo longitude there is one pass with the flags as they are.
  c.Coordinate = 2;
  TEvList helio;
  BuildAspects(c, helio);
  EXPECT_EQ(helio.Count(), 1);
}

TEST_F(AspectBuildersTest, CoordinatesCutTheObjectSets) {
  // Right ascension keeps the helio range (no Moon); phase keeps 1..9.
  TAspectChoice c = OneChart({1, 2}, {3, 20});
  c.Coordinate = 1;
  TEvList ra;
  BuildAspects(c, ra);
  EXPECT_EQ(AspectPairs(ra), (std::vector<std::pair<int, int>>{{2, 3}}));
  c.Coordinate = 6;
  c.First = ObjectSet{0, 1};
  TEvList phase;
  BuildAspects(c, phase);
  EXPECT_EQ(AspectPairs(phase), (std::vector<std::pair<int, int>>{{1, 3}}));
  // A whole set wholly outside the coordinate's objects makes nothing.
  c = OneChart({20, 21}, {3});
  c.FirstEachAlone = false;
  c.Coordinate = 2;
  TEvList none;
  BuildAspects(c, none);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(AspectBuildersTest, ManualOrbTakesTheFastestTransitObject) {
  std::array<double, 40> table{};
  table.fill(3);
  table[1] = 7;  // Moon
  table[4] = 2;  // Mars
  TAspectChoice c = OneChart({1}, {4});
  c.ManualOrb = true;
  c.OrbTable = &table;
  c.Extension = 100;
  TEvList list;
  BuildAspects(c, list);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_DOUBLE_EQ(list.ItemList()[0].event.Fields<2>()->A6, 14.0);
  // With the Moon natal, Mars is the only transit object.
  c.FirstChart = 0;
  TEvList natal_moon;
  BuildAspects(c, natal_moon);
  EXPECT_DOUBLE_EQ(natal_moon.ItemList()[0].event.Fields<2>()->A6, 4.0);
  // Both natal: no transit object, the mask orb stays.
  c.SecondChart = 0;
  c.Orb = 5;
  TEvList both_natal;
  BuildAspects(c, both_natal);
  EXPECT_DOUBLE_EQ(both_natal.ItemList()[0].event.Fields<2>()->A6, 10.0);
}

TEST_F(AspectBuildersTest, MidpointsHaveNoDuplicateTest) {
  TMidpointChoice c;
  c.First = ObjectSet{0, 2};
  c.Second = ObjectSet{0, 2};
  c.Third = ObjectSet{4};
  c.Aspects = ObjectSet{1};
  TEvList list;
  BuildMidpoints(c, list);
  // (0, 2) and (2, 0) are one midpoint, made twice.
  ASSERT_EQ(list.Count(), 2);
  for (const TEvListItem& item : list.ItemList()) {
    EXPECT_EQ(item.event.Fields<3>()->M1, ObjectSet{0});
    EXPECT_EQ(item.event.Fields<3>()->M2, ObjectSet{2});
  }
  // A third object of the pair is left out on one chart, kept across charts;
  // harmonic items give M8 = item + 1.
  c.Third = ObjectSet{0, 4};
  c.Harmonics = ObjectSet{0, 2};
  TEvList one_chart;
  BuildMidpoints(c, one_chart);
  EXPECT_EQ(one_chart.Count(), 2 * 2);
  EXPECT_EQ(one_chart.ItemList()[1].event.Fields<3>()->M8, 3);
  c.ThirdChart = 0;
  TEvList across;
  BuildMidpoints(c, across);
  EXPECT_EQ(across.Count(), 2 * 2 * 2);
}

TEST_F(AspectBuildersTest, PicturesCountPlanetsAndReportProgress) {
  TPictureChoice c;
  c.Picture = ObjectSet{2, 3, 4};
  c.Aspected = ObjectSet{0};
  c.Aspects = ObjectSet{1};
  TEvList three;
  BuildPictureAspects(c, three);
  // Coefficients 0 and 1 only: every picture uses all three planets.
  EXPECT_EQ(three.Count(), 8);

  c.TwoPlanets = true;
  c.OnePlanet = true;
  std::vector<int> gauge;
  TEvList all;
  BuildPictureAspects(c, all, [&](int percent) { gauge.push_back(percent); });
  // 27 coefficient triples, of which 2-2-2 uses no planet.
  EXPECT_EQ(all.Count(), 26);
  for (const TEvListItem& item : all.ItemList()) {
    const auto* f = item.event.Fields<16>();
    EXPECT_FALSE(f->PT4 == 2 && f->PT5 == 2 && f->PT6 == 2);
    EXPECT_EQ(f->PT65, 2);
    EXPECT_EQ(f->PT9, 2);
  }
  EXPECT_TRUE(gauge.empty());  // fewer than 50 candidates

  // On one chart the aspected object lies below the picture; the duplicate
  // test keeps a second build out.
  c.Aspected = ObjectSet{0, 5};
  c.Picture = ObjectSet{2, 3, 4, 6, 7, 8, 9};
  TEvList many;
  BuildPictureAspects(c, many, [&](int percent) { gauge.push_back(percent); });
  EXPECT_EQ(many.Count(), 35 * 26 + 4 * 26);  // d = 0 with 35 triples, d = 5 with 4
  ASSERT_FALSE(gauge.empty());
  EXPECT_LE(gauge.back(), 100);
  BuildPictureAspects(c, many);
  EXPECT_EQ(many.Count(), 35 * 26 + 4 * 26);
}

TEST_F(AspectBuildersTest, PatternsBackFrontAndZodiacalAspects) {
  TPatternChoice p;
  p.First = ObjectSet{0};
  p.Second = ObjectSet{0, 2, 3, 4};
  p.GrandTrine = p.GrandSquare = true;
  TEvList patterns;
  BuildPatterns(p, patterns);
  EXPECT_EQ(patterns.Count(), 3 * 2);  // {2,3} {2,4} {3,4}, trine and square
  BuildPatterns(p, patterns);
  EXPECT_EQ(patterns.Count(), 6);

  TBackFrontChoice bf;
  bf.First = ObjectSet{0, 2};
  bf.Second = ObjectSet{0, 2};
  TEvList back;
  BuildBackFront(bf, back);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.ItemList()[0].event.Fields<11>()->LR4, 2);
  EXPECT_EQ(back.ItemList()[0].event.Fields<11>()->LR6, 175);
  bf.SecondChart = 0;
  BuildBackFront(bf, back);
  EXPECT_EQ(back.Count(), 1 + 4);  // against natal objects every pair is new

  TZodiacalChoice z;
  z.First = ObjectSet{0, 2};
  z.Second = ObjectSet{0, 2};
  z.Distances = ObjectSet{0, 3};
  TEvList zodiacal;
  BuildZodiacalAspects(z, zodiacal);
  EXPECT_EQ(zodiacal.Count(), 2 * 2);  // (0, 2) and (2, 0), two distances each
  z.DistancesEachAlone = false;
  z.SecondEachAlone = false;
  TEvList whole;
  BuildZodiacalAspects(z, whole);
  EXPECT_EQ(whole.Count(), 2);
  EXPECT_EQ(whole.ItemList()[0].event.Fields<27>()->ZA9, (ObjectSet{0, 3}));
}

std::vector<double> Angles(const TEvList& list) {
  std::vector<double> out;
  for (const TEvListItem& item : list.ItemList()) out.push_back(item.event.Fields<13>()->CT6);
  return out;
}

TEST_F(AspectBuildersTest, TowardsFromStepsAndTheHalfStep) {
  TTowardsChoice c;
  c.First = ObjectSet{0};
  c.Second = ObjectSet{4};
  c.Step = TowardsStepDegrees(7);
  TEvList list;
  BuildTowardsFrom(c, list);
  EXPECT_EQ(Angles(list), (std::vector<double>{0, 15, 30, 60, 90, 120, 150}));
  BuildTowardsFrom(c, list);
  EXPECT_EQ(list.Count(), 7);

  // "both" on one chart has no half step; across charts each side has one.
  c.Mode = 2;
  TEvList both;
  BuildTowardsFrom(c, both);
  EXPECT_EQ(both.Count(), 2 * 6);
  c.SecondChart = 0;
  TEvList across;
  BuildTowardsFrom(c, across);
  EXPECT_EQ(Angles(across),
            (std::vector<double>{0, 15, 0, 15, 30, 30, 60, 60, 90, 90, 120, 120, 150, 150}));
  EXPECT_EQ(TowardsStepDegrees(-1), 5);
}

TEST_F(AspectBuildersTest, WaxingWaningBetweenAndRisesBefore) {
  TWaxingChoice w;
  w.First = ObjectSet{0, 2};
  w.Second = ObjectSet{0, 2};
  w.Coordinates = ObjectSet{0, 4};
  w.Waxing = false;
  w.GradedOrb = true;
  w.Step = 60;
  TEvList waxing;
  BuildWaxingWaning(w, waxing);
  // One pair; geo waning at 0, -60, -120; declination both phases.
  EXPECT_EQ(Angles(waxing), (std::vector<double>{0, -60, -120, 0, 0}));
  EXPECT_EQ(waxing.ItemList()[4].event.Fields<13>()->CT5, 1);

  TBetweenChoice b;
  b.First = ObjectSet{0, 1};
  b.Second = ObjectSet{0, 2, 3};
  b.ApplySeparate = true;
  TEvList between;
  BuildBetween(b, between);
  // Sun between {2, 3}; Moon between {0, 2}, {0, 3}, {2, 3}: five each.
  EXPECT_EQ(between.Count(), 4 * 5);

  TRisesChoice r;
  r.First = ObjectSet{0, 2};
  r.Second = ObjectSet{2, 3};
  TEvList rises;
  BuildRisesBefore(r, rises);
  EXPECT_EQ(rises.Count(), 3);
}

// What every builder makes is what the engine reads back from a model file.
TEST_F(AspectBuildersTest, EveryBuiltDefinitionSurvivesTheSettingsFile) {
  TEvList list;
  TAspectChoice a = OneChart({0, 4}, {1, 4});
  a.FirstCondition.Signs = ObjectSet{1, 2};
  a.ApplySeparate = TApplySeparate::Both;
  a.FrontBack = TFrontBack::FrontAndBack;
  a.Extension = 25;
  BuildAspects(a, list);
  TMidpointChoice m;
  m.First = ObjectSet{0};
  m.Second = ObjectSet{2};
  m.Third = ObjectSet{4};
  m.Aspects = ObjectSet{1, 2};
  m.AspectsEachAlone = false;
  BuildMidpoints(m, list);
  TPictureChoice p;
  p.Picture = ObjectSet{2, 3, 4};
  p.Aspected = ObjectSet{5};
  p.Aspects = ObjectSet{1};
  p.AspectedChart = 0;
  BuildPictureAspects(p, list);
  TPatternChoice pt;
  pt.First = ObjectSet{0};
  pt.Second = ObjectSet{2, 3};
  pt.GrandTrine = true;
  BuildPatterns(pt, list);
  TZodiacalChoice z;
  z.First = ObjectSet{0};
  z.Second = ObjectSet{2};
  z.SecondCondition.Houses = ObjectSet{4};
  BuildZodiacalAspects(z, list);
  TBackFrontChoice bf;
  bf.First = ObjectSet{0};
  bf.Second = ObjectSet{2};
  BuildBackFront(bf, list);
  TTowardsChoice t;
  t.First = ObjectSet{0};
  t.Second = ObjectSet{2};
  t.Step = 30;
  BuildTowardsFrom(t, list);
  TWaxingChoice w;
  w.First = ObjectSet{0};
  w.Second = ObjectSet{2};
  w.GradedOrb = true;
  w.Step = 90;
  BuildWaxingWaning(w, list);
  TBetweenChoice b;
  b.First = ObjectSet{0};
  b.Second = ObjectSet{2, 3};
  BuildBetween(b, list);
  TRisesChoice r;
  r.First = ObjectSet{0};
  r.Second = ObjectSet{2};
  BuildRisesBefore(r, list);

  std::set<int> kinds;
  TSpecIniFile ini("");
  for (int i = 0; i < list.Count(); ++i) {
    const TEventDef& def = list.ItemList()[static_cast<std::size_t>(i)].event;
    kinds.insert(def.T);
    const std::string section = "Event" + std::to_string(i);
    ASSERT_TRUE(WriteEventToIni(def, ini, section, 1.0, "", 1e10, 1e10));
    TEventDef back;
    double weight = 0, orb_prop = 0, orb_shift = 0;
    std::string name;
    ASSERT_TRUE(ReadEventFromIni(back, weight, ini, section, name, orb_prop, orb_shift, 0));
    // The run-time and header flags the file does not keep.
    back.SourceTag = def.SourceTag;
    back.SeriesTag = def.SeriesTag;
    back.UVL1 = def.UVL1;
    EXPECT_EQ(back, def) << "item " << i << " kind " << int(def.T);
  }
  EXPECT_EQ(kinds, (std::set<int>{2, 3, 10, 11, 12, 13, 16, 17, 27}));
}

}  // namespace
}  // namespace pendrel
