// An event definition evaluated at one bar over its variants: which
// variants each kind gives, how occurrences are counted, summed and
// recorded, and the formula over an event list.
#include "astro_events/engine/event_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "astro_events/engine/table_series_builder.h"
#include "astro_events/engine/variant_fields.h"
#include "astro_events/kinds/aspect_strength_events.h"
#include "astro_events/kinds/sky_steps.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/techniques/technique.h"
#include "events/fundamentals/fundamental_series.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/formula_variables.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Hands every variant to the test instead of the engine: it keeps a copy,
// answers with `occurs` and the values, and copies the variant into the hit
// as the engine does.
struct Recorder {
  // Nothing resets this between runs, so a test that runs several definitions clears it before
  // each check on the variants of one run.
  std::vector<TEventHit> seen;
  // Filled in step with `seen`, one entry per variant, but the tests that clear `seen` leave this
  // list alone. The two match by index only while neither has been cleared.
  std::vector<const TPrice_Ev_Abstract*> price_events;
  // By default nothing occurs, so a test that only asks which variants are built finds them in
  // `seen` while the count stays 0.
  std::function<bool(const TEventHit&)> occurs = [](const TEventHit&) { return false; };
  long double value = 0;
  long double value2 = 0;

  // The returned function holds a pointer to this recorder, so the recorder must outlive it and
  // stay where it is. Changing `occurs` or the values later still takes effect, because they are
  // read at call time.
  VariantEvaluator Evaluator() {
    return [this](const EventCall& call, EventResult& result) {
      seen.push_back(*call.Hit);
      price_events.push_back(call.PriceEvents);
      result.OutHit = *call.Hit;
      // Moment is the one member that may differ from the variant handed in. Since it is the same
      // for all results, running a definition twice gives hits that do not differ by their moment.
      result.OutHit.Moment = kMissing;
      result.Value = value;
      result.Value2 = value2;
      result.Value3 = 7;
      // The number of the call, counted from 1 since `seen` was last cleared. It lets a test tell
      // which variant wrote the further outputs last.
      result.Value4 = seen.size();
      return occurs(*call.Hit);
    };
  }
};

// Every object 0..39 has a position at every step, natal ones switched on.
struct FullSky : test::SkySteps {
  // Object k stands at 3 * k degrees, so objects 0 to 9 are in the first sign, 10 to 19 in the
  // second, and object 39 at 117 degrees. Tests that compare signs or positions rely on this
  // spacing. The flags are what a natal object needs before it is used.
  FullSky() {
    for (int k = 0; k < kChartObjectCount; ++k) PlaceAll(k, 3.0 * k);
    for (TChartRec& chart : charts) chart.ObjectFlags.fill(1);
  }
};

// The kind is a template argument so that a test can ask for Fields<K>() with the same constant.
// SetKind comes first, as the kind's fields are reached through it. CM 1 makes a yes/no event,
// which is counted without sums; CM 0 makes a graded one, whose values are summed.
template <int K>
TEventDef Def(int cm = 1) {
  TEventDef def;
  def.SetKind(K);
  def.CM = static_cast<std::uint8_t>(cm);
  return def;
}

using Members = std::vector<std::vector<int>>;

// A definition and the members its variants should carry, in their order.
struct VariantCase {
  const char* name;
  TEventDef def;
  // Chooses the members that are compared; whatever it leaves out is not checked.
  std::function<std::vector<int>(const TEventHit&)> pick;
  // Compared as a whole list, so a missing variant, an extra one and a changed loop order all fail
  // the case.
  Members expected;
};

class EventSeriesTest : public test::ProgramStateTest {
 protected:
  FullSky sky;
  Recorder recorder;
  // Written afresh by a run rather than added to: the chart age test runs three graded bars in a
  // row and finds Sum1 at 1 after each of them.
  EventSeriesSums sums;

  // Returns the number of occurrences, not of variants evaluated. With the default null list the
  // occurrences are counted but not recorded.
  int Run(const TEventDef& def, TSingleEventsList* hits = nullptr) {
    return CalcEventSeries(def, sky.call, hits, sums, recorder.Evaluator());
  }
  void CheckVariants(const std::vector<VariantCase>& cases) {
    for (const VariantCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Without this the variants of the case before would be compared again as part of this one.
      recorder.seen.clear();
      Run(c.def);
      Members got;
      for (const TEventHit& v : recorder.seen) got.push_back(c.pick(v));
      EXPECT_EQ(got, c.expected);
    }
  }
  // The members of the recorded variants of kind K, by `pick`.
  template <int K>
  Members Seen(const std::function<std::vector<int>(const HitFields<K>&)>& pick) const {
    // A variant of another kind fails the check on T. It is also left out of the result when it
    // has no fields of kind K, so the pointer is never followed when null.
    Members out;
    for (const TEventHit& v : recorder.seen) {
      EXPECT_EQ(v.T, K);
      if (const auto* f = v.Fields<K>()) out.push_back(pick(*f));
    }
    return out;
  }
};

TEST_F(EventSeriesTest, EmptySetsGiveNothing) {
  TSingleEventsList hits;
  // Everything would occur if it were asked about, so a count of 0 can only come from there being
  // no variant to ask about.
  recorder.occurs = [](const TEventHit&) { return true; };
  for (int kind : {0, 1, 2, 3, 8, 26, 47}) {
    SCOPED_TRACE(kind);
    TEventDef def;
    def.SetKind(kind);
    EXPECT_EQ(Run(def, &hits), 0);
  }
  EXPECT_TRUE(recorder.seen.empty());
  EXPECT_EQ(hits.Count(), 0);
  EXPECT_EQ(sums.Sum1, 0);
  EXPECT_EQ(sums.Occurrences, 0);
}

TEST_F(EventSeriesTest, KindsWithoutVariantsGiveZero) {
  recorder.occurs = [](const TEventHit&) { return true; };
  // Kind 28 has no fields of its own; its width in the table at VariantFields is 0.
  TEventDef def = Def<28>();
  EXPECT_EQ(Run(def), 0);
  // T is written directly instead of through SetKind, which gives the definition a number above
  // 51, the last kind in the width table.
  def.T = 60;  // no kind part
  EXPECT_EQ(Run(def), 0);
  EXPECT_TRUE(recorder.seen.empty());
  EXPECT_EQ(sums.Occurrences, 0);
}

TEST_F(EventSeriesTest, YesNoOccurrencesAreCountedAndRecordedWithoutSums) {
  TEventDef def = Def<0>(1);
  def.Lag = 4;
  def.COF = 70;
  def.SeriesTag = 9;
  def.Fields<0>()->P1 = ObjectSet{0, 1, 2};
  def.Fields<0>()->P0 = 1;
  recorder.occurs = [](const TEventHit&) { return true; };
  // Three occurrences at 5 would make Sum1 15 if yes/no events were summed; it has to stay 0 while
  // the count reaches 3.
  recorder.value = 5;
  TSingleEventsList hits;
  EXPECT_EQ(Run(def, &hits), 3);
  EXPECT_EQ(sums.Sum1, 0);
  EXPECT_EQ(sums.Sum2, 0);
  EXPECT_EQ(sums.Occurrences, 3);
  // The further outputs are those of the last variant evaluated.
  EXPECT_EQ(sums.Aux1, 7);
  EXPECT_EQ(sums.Aux2, 3);
  ASSERT_EQ(hits.Count(), 3);
  // Lag, COF, SeriesTag and CM must travel from the definition to each hit, and P1 shows that hits
  // are stored in the order of the variants. SourceTag is 1 although the definition never sets it.
  for (int i = 0; i < 3; ++i) {
    TEventHit hit;
    hits.GetHit(i, hit);
    EXPECT_EQ(hit.Fields<0>()->P1, i);
    EXPECT_EQ(hit.SourceTag, 1);
    EXPECT_EQ(hit.Lag, 4);
    EXPECT_EQ(hit.COF, 70);
    EXPECT_EQ(hit.SeriesTag, 9);
    EXPECT_EQ(hit.CM, 1);
  }
  // Twice into the same list: yes/no hits are appended again.
  EXPECT_EQ(Run(def, &hits), 3);
  EXPECT_EQ(hits.Count(), 6);
}

TEST_F(EventSeriesTest, GradedValuesAreSummedAndEqualHitsRecordedOnce) {
  TEventDef def = Def<0>(0);
  def.Fields<0>()->P0 = 1;
  def.Fields<0>()->P1 = ObjectSet{0, 1, 2};
  // Objects 0 and 2 occur and object 1 does not, so evaluated variants (3) and occurrences (2) can
  // be told apart.
  recorder.occurs = [](const TEventHit& v) { return v.Fields<0>()->P1 != 1; };
  // Two occurrences give 2 * 0.25 = 0.5 and 2 * -2 = -4. These values are exact in binary, so the
  // sums can be compared without a tolerance.
  recorder.value = 0.25;
  recorder.value2 = -2;
  TSingleEventsList hits;
  EXPECT_EQ(Run(def, &hits), 2);
  EXPECT_EQ(recorder.seen.size(), 3u);
  EXPECT_EQ(sums.Sum1, 0.5);
  EXPECT_EQ(sums.Sum2, -4);
  EXPECT_EQ(sums.Occurrences, 2);
  EXPECT_EQ(hits.Count(), 2);
  // The same run again finds both hits already in the list and leaves it at 2. The yes/no test
  // above reaches 6 in the same situation.
  EXPECT_EQ(Run(def, &hits), 2);
  EXPECT_EQ(hits.Count(), 2);
}

TEST_F(EventSeriesTest, UnusableVariantsAreNotEvaluated) {
  TEventDef def = Def<0>(1);
  def.Fields<0>()->P0 = 1;
  def.Fields<0>()->P1 = ObjectSet{4, 5, 6};
  // Index 1 is the evaluated step, as the syntheses test shows by moving the records 0, 2 and 3
  // around it. A missing position there is enough to drop object 5.
  sky.bars[1].Longitudes[5] = *DoubleToReal6(kMissing);
  Run(def);
  EXPECT_EQ(Seen<0>([](const HitFields<0>& f) { return std::vector<int>{f.P1}; }),
            (Members{{4}, {6}}));
  // Natal objects need the chart's switch.
  recorder.seen.clear();
  // With P0 at 0 the objects are looked for in the chart. Object 5 comes back, since its missing
  // transit position no longer matters, and object 4 drops out because its natal flag is cleared.
  def.Fields<0>()->P0 = 0;
  sky.charts[1].ObjectFlags[4] = 0;
  Run(def);
  EXPECT_EQ(Seen<0>([](const HitFields<0>& f) { return std::vector<int>{f.P1}; }),
            (Members{{5}, {6}}));
  // Without the evaluated step's records nothing is usable.
  recorder.seen.clear();
  // Clears the pointer in the call rather than the record, so the selection has to cope with a
  // null record before any variant reaches the evaluator.
  sky.call.Bars[1] = nullptr;
  EXPECT_EQ(Run(def), 0);
  EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(EventSeriesTest, PriceEventsReachOnlyTheKindsThatReadThem) {
  int marker = 0;  // only its address is handed on, never read
  sky.call.PriceEvents = reinterpret_cast<const TPrice_Ev_Abstract*>(&marker);
  TEventDef position = Def<0>();
  position.Fields<0>()->P0 = 1;
  position.Fields<0>()->P1 = ObjectSet{1};
  TEventDef terms = Def<42>();
  terms.Fields<42>()->U_R_5 = ObjectSet{1};
  TEventDef steps = Def<49>();
  steps.Fields<49>()->ST_5 = 0;
  Run(position);
  Run(terms);
  Run(steps);
  // One entry per variant, in the order of the three runs. The call carries the pointer in all of
  // them, yet the kind 0 variant must arrive with null.
  EXPECT_EQ(recorder.price_events, (std::vector<const TPrice_Ev_Abstract*>{
                                       nullptr, sky.call.PriceEvents, sky.call.PriceEvents}));
}

// The variants of each kind, as the members the loops set, in their order.
TEST_F(EventSeriesTest, VariantsOfThePairAndAspectKinds) {
  // First object, second object, aspect: the same order in which the loops nest, with the aspect
  // changing fastest.
  const auto aspects = [](const HitFields<2>& f) { return std::vector<int>{f.A1, f.A4, f.A2}; };
  struct Case {
    const char* name;
    std::function<void(EventFields<2>&)> set;
    Members expected;
  };
  const std::vector<Case> cases = {
      {"symmetric sets: each pair once, once per aspect",
       [](EventFields<2>& f) {
         f.A0 = f.A3 = 1;
         // Of the four combinations, (0,0) and (1,1) pair an object with itself and (1,0) repeats
         // (0,1). One pair times two aspects leaves two variants.
         f.A1 = f.A4 = ObjectSet{0, 1};
         f.A2 = ObjectSet{1, 4};
       },
       {{0, 1, 1}, {0, 1, 4}}},
      {"natal against transit: every pair",
       [](EventFields<2>& f) {
         // A natal object and the same object in transit are two different positions, so (0,0) and
         // (1,1) count, and (0,1) is not the same pair as (1,0).
         f.A0 = 0;
         f.A3 = 1;
         f.A1 = f.A4 = ObjectSet{0, 1};
         f.A2 = ObjectSet{1};
       },
       {{0, 0, 1}, {0, 1, 1}, {1, 0, 1}, {1, 1, 1}}},
      {"one source, different conditions: both orders, never an object with itself",
       [](EventFields<2>& f) {
         f.A0 = f.A3 = 1;
         f.A1 = f.A4 = ObjectSet{0, 1};
         // The condition excludes no object. Its one effect is that the two sides are no longer
         // alike, which brings (1,0) back beside (0,1) while (0,0) and (1,1) stay out.
         f.A11.Signs = ObjectSet::Range(1, 12);  // held by every position
         f.A2 = ObjectSet{1};
       },
       {{0, 1, 1}, {1, 0, 1}}},
      {"sets that overlap in part",
       [](EventFields<2>& f) {
         f.A0 = f.A3 = 1;
         f.A1 = ObjectSet{0, 1};
         // The sets give (0,1), (0,2), (1,1) and (1,2); only (1,1) is dropped, because object 1
         // stands on both sides.
         f.A4 = ObjectSet{1, 2};
         f.A2 = ObjectSet{1};
       },
       {{0, 1, 1}, {0, 2, 1}, {1, 2, 1}}},
      {"aspects beyond the table and objects above 39 find nothing",
       [](EventFields<2>& f) {
         f.A0 = f.A3 = 1;
         f.A1 = ObjectSet{0, 45};
         f.A4 = ObjectSet{1};
         // Of these numbers only 2 has an entry among the aspects, and 45 is no object, so a
         // single variant is left. Numbers out of range are passed over without ending the loop.
         f.A2 = ObjectSet{2, 30, 200};
       },
       {{0, 1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.seen.clear();
    // A new definition for each case, so no setting made by one case reaches the next.
    TEventDef def = Def<2>();
    c.set(*def.Fields<2>());
    Run(def);
    EXPECT_EQ(Seen<2>(aspects), c.expected);
  }
  // Each side is looked for where its source says: the natal Moon switched
  // off, the transit Sun without a position.
  {
    recorder.seen.clear();
    // A sky of its own, because the case after this block uses the fixture's sky with both objects
    // still available. Natal gives 0 alone and transit gives 1 alone, so of four pairs only (0,1)
    // is left.
    FullSky partial;
    partial.charts[1].ObjectFlags[1] = 0;
    partial.bars[1].Longitudes[0] = *DoubleToReal6(kMissing);
    TEventDef def = Def<2>();
    auto& f = *def.Fields<2>();
    f.A0 = 0;
    f.A3 = 1;
    f.A1 = f.A4 = ObjectSet{0, 1};
    f.A2 = ObjectSet{1};
    CalcEventSeries(def, partial.call, nullptr, sums, recorder.Evaluator());
    EXPECT_EQ(Seen<2>(aspects), (Members{{0, 1, 1}}));
  }
  // A condition on the first object: objects 0 and 1 stand in Aries (0 and
  // 3 degrees), object 12 in Taurus (36).
  recorder.seen.clear();
  TEventDef def = Def<2>();
  auto& f = *def.Fields<2>();
  f.A0 = f.A3 = 1;
  f.A1 = ObjectSet{0, 12};
  f.A4 = ObjectSet{1};
  // Signs count from 1, so 2 is 30 to 60 degrees. Object 12 at 36 passes and object 0 at 0 does
  // not. Object 1 at 3 degrees is still taken as the second object, since the condition belongs to
  // the first side.
  f.A11.Signs = ObjectSet{2};
  f.A2 = ObjectSet{1};
  Run(def);
  EXPECT_EQ(Seen<2>(aspects), (Members{{12, 1, 1}}));
}

TEST_F(EventSeriesTest, VariantsOfTheObjectAndNumberKinds) {
  std::vector<VariantCase> cases;
  {
    TEventDef d = Def<8>();
    auto& f = *d.Fields<8>();
    f.AN1 = f.AN3 = 1;
    f.AN2 = f.AN4 = ObjectSet{3};
    // A stored case holds its own copy of d. That is why f can be altered step by step below
    // without touching the cases already in the list.
    cases.push_back({"FAM with one object: the object with itself",
                     d,
                     [](const TEventHit& v) {
                       return std::vector<int>{v.Fields<8>()->AN2, v.Fields<8>()->AN4};
                     },
                     {{3, 3}}});
    // The pair order is the reverse of kind 2: (4,3) is kept and (3,4) left out, and an object
    // with itself counts as a pair.
    f.AN2 = f.AN4 = ObjectSet{3, 4};
    cases.push_back(
        {"FAM symmetric: first at least second", d, cases.back().pick, {{3, 3}, {4, 3}, {4, 4}}});
  }
  {
    TEventDef d = Def<3>();
    auto& f = *d.Fields<3>();
    f.M0 = f.M4 = 1;
    // Both sides draw from one set and one source, so the pairs are (0,1), (0,2) and (1,2), each
    // joined with the third object 4 and aspect 1.
    f.M1 = f.M2 = ObjectSet{0, 1, 2};
    f.M5 = ObjectSet{4};
    f.M3 = ObjectSet{1};
    const auto pick = [](const TEventHit& v) {
      const auto& k = *v.Fields<3>();
      return std::vector<int>{k.M1, k.M2, k.M5, k.M3};
    };
    cases.push_back(
        {"midpoints of pairs of one set", d, pick, {{0, 1, 4, 1}, {0, 2, 4, 1}, {1, 2, 4, 1}}});
    f.M1 = ObjectSet{0};
    f.M2 = ObjectSet{1};
    // Objects 0 and 1 already form the pair, which leaves 5 as the only third object.
    f.M5 = ObjectSet{0, 1, 5};
    cases.push_back({"the third object is neither of the pair", d, pick, {{0, 1, 5, 1}}});
    // Stays set for the next case too. Object 5 fails the speed test, and as it was the only third
    // object left, no variant remains; object 18 passes the same test.
    f.M9 = 1;
    cases.push_back({"a slower third object is skipped", d, pick, {}});
    f.M5 = ObjectSet{18};  // a cusp: a day's cycle
    cases.push_back({"a faster third object is taken", d, pick, {{0, 1, 18, 1}}});
  }
  {
    TEventDef d = Def<4>();
    auto& f = *d.Fields<4>();
    f.C0 = 1;
    f.C1 = ObjectSet{2};
    // Numbers run up to 12, so 13 gives no variant.
    f.C2 = ObjectSet{3, 12, 13};
    const auto pick = [](const TEventHit& v) {
      return std::vector<int>{v.Fields<4>()->C1, v.Fields<4>()->C2};
    };
    cases.push_back({"position range: the numbers of the set", d, pick, {{2, 3}, {2, 12}}});
    // In these modes the set in C2 is not read: 3, 12 and 13 are still in it, yet the one variant
    // carries the number 1.
    for (int mode : {4, 5, 6}) {
      f.C3 = static_cast<std::uint8_t>(mode);
      cases.push_back({"position range: the number 1 alone", d, pick, {{2, 1}}});
    }
    // Mode 3 gives nothing when it is asked for directly, although the variants that kind 49
    // builds further down do carry it.
    for (int mode : {3, 8, 200}) {
      f.C3 = static_cast<std::uint8_t>(mode);
      cases.push_back({"position range: a mode without numbers", d, pick, {}});
    }
  }
  {
    TEventDef d = Def<9>();
    auto& f = *d.Fields<9>();
    f.O1 = 1;
    f.O2 = ObjectSet{3, 5};
    // Point 8 is out of range. The two points left, times two objects, give four variants, with
    // the objects changing fastest.
    f.O3 = ObjectSet{0, 7, 8};
    cases.push_back({"orbit points outside, objects inside",
                     d,
                     [](const TEventHit& v) {
                       return std::vector<int>{v.Fields<9>()->O3, v.Fields<9>()->O2};
                     },
                     {{0, 3}, {0, 5}, {7, 3}, {7, 5}}});
  }
  {
    TEventDef d = Def<11>();
    auto& f = *d.Fields<11>();
    f.LR1 = f.LR3 = 1;
    f.LR2 = ObjectSet{1, 2, 3};
    // The reference object is itself in the set and comes from the same source, so 2 is passed
    // over and 1 and 3 remain.
    f.LR4 = 2;
    cases.push_back({"back or front of itself is skipped",
                     d,
                     [](const TEventHit& v) { return std::vector<int>{v.Fields<11>()->LR2}; },
                     {{1}, {3}}});
  }
  {
    TEventDef d = Def<12>();
    auto& f = *d.Fields<12>();
    f.BT1 = f.BT3 = 1;
    f.BT2 = ObjectSet{1, 2, 3, 4};
    // Both ends, 2 and 4, are members of the set and are passed over, leaving 1 and 3.
    f.BT4 = 2;
    f.BT5 = 4;
    cases.push_back({"between its own ends is skipped",
                     d,
                     [](const TEventHit& v) { return std::vector<int>{v.Fields<12>()->BT2}; },
                     {{1}, {3}}});
  }
  {
    TEventDef d = Def<27>();
    auto& f = *d.Fields<27>();
    f.ZA1 = f.ZA4 = 1;
    f.ZA2 = f.ZA5 = ObjectSet{1, 2};
    // Distances run from 0 to 11, so 12 is dropped. The two left are joined with the single pair
    // (1,2), since (2,1) would repeat it.
    f.ZA9 = ObjectSet{0, 11, 12};
    cases.push_back({"sign distances of a symmetric pair",
                     d,
                     [](const TEventHit& v) {
                       const auto& k = *v.Fields<27>();
                       return std::vector<int>{k.ZA2, k.ZA5, k.ZA9};
                     },
                     {{1, 2, 0}, {1, 2, 11}}});
  }
  {
    TEventDef d = Def<26>();
    auto& f = *d.Fields<26>();
    f.ATA5 = ObjectSet{1};
    f.ATA3 = ObjectSet{1, 2};
    // Slots 0 and 5 are filled and those between stay 0. The loop must go on past the empty ones
    // to reach 1221, and it does so for each aspect in ATA3.
    f.ATA2[0] = 433;
    f.ATA2[5] = 1221;
    cases.push_back({"asteroids of the list, empty entries skipped",
                     d,
                     [](const TEventHit& v) {
                       const auto& k = *v.Fields<26>();
                       return std::vector<int>{k.ATA5, k.ATA3, k.ATA2};
                     },
                     {{1, 1, 433}, {1, 1, 1221}, {1, 2, 433}, {1, 2, 1221}}});
  }
  {
    TEventDef d = Def<47>();
    auto& f = *d.Fields<47>();
    f.U_1 = f.U_2 = ObjectSet{0, 1, 2};
    cases.push_back({"occultation pairs of one set",
                     d,
                     [](const TEventHit& v) {
                       return std::vector<int>{v.Fields<47>()->U_1, v.Fields<47>()->U_2};
                     },
                     {{0, 1}, {0, 2}, {1, 2}}});
  }
  {
    TEventDef d = Def<51>();
    auto& f = *d.Fields<51>();
    f.DZ_1 = ObjectSet{0};
    f.DZ_2 = ObjectSet{1, 2};
    // 50 is the last number taken and 51 is dropped. Two objects in DZ_2 times two numbers here
    // give the four variants.
    f.DZ_6 = ObjectSet{1, 50, 51};
    f.DZ_7 = ObjectSet{3};
    cases.push_back({"double positions",
                     d,
                     [](const TEventHit& v) {
                       const auto& k = *v.Fields<51>();
                       return std::vector<int>{k.DZ_1, k.DZ_2, k.DZ_6, k.DZ_7};
                     },
                     {{0, 1, 1, 3}, {0, 1, 50, 3}, {0, 2, 1, 3}, {0, 2, 50, 3}}});
  }
  {
    TEventDef d = Def<16>();
    auto& f = *d.Fields<16>();
    f.PT9 = 2;
    f.PT8 = ObjectSet{4, 5};
    f.PT7 = ObjectSet{1, 2};
    cases.push_back({"picture aspects: objects outside, aspects inside",
                     d,
                     [](const TEventHit& v) {
                       return std::vector<int>{v.Fields<16>()->PT8, v.Fields<16>()->PT7};
                     },
                     {{4, 1}, {4, 2}, {5, 1}, {5, 2}}});
  }
  CheckVariants(cases);
}

TEST_F(EventSeriesTest, AspectSynthesesMoveTheCurrentPositionsAtMeanSpeeds) {
  TEventDef def = Def<2>();
  auto& f = *def.Fields<2>();
  f.A0 = f.A3 = 1;
  f.A1 = ObjectSet{1};
  f.A4 = ObjectSet{20};
  f.A2 = ObjectSet{1};
  // Switches the synthesis on: the steps around the current one are worked out from the current
  // position instead of being read from the records.
  f.A55 = 1;
  sky.call.BarStepDays = 0.5;
  sky.call.ChartStepDays = 2;
  sky.charts[1].GeoLongitude[1] = 359;
  sky.PlaceAll(20, 100);
  sky.bars[1].Longitudes[1] = *DoubleToReal6(10);
  // Object 30 has no current position to start from. The 77 placed in the record before must
  // therefore come through unchanged, and the current value must stay missing.
  sky.bars[1].Longitudes[30] = *DoubleToReal6(kMissing);
  sky.bars[0].Longitudes[30] = *DoubleToReal6(77);
  std::vector<std::array<double, 4>> moon_bars, moon_charts, cusp_bars, none_bars;
  // The positions are copied out during the call, so the checks below do not depend on how long
  // the records behind the pointers live.
  const auto evaluate = [&](const EventCall& call, EventResult&) {
    std::array<double, 4> mb{}, mc{}, cb{}, nb{};
    for (std::size_t i = 0; i < 4; ++i) {
      mb[i] = Real6ToDouble(call.Bars[i]->Longitudes[1]);
      mc[i] = call.Charts[i]->GeoLongitude[1];
      cb[i] = Real6ToDouble(call.Bars[i]->Longitudes[20]);
      nb[i] = Real6ToDouble(call.Bars[i]->Longitudes[30]);
    }
    moon_bars.push_back(mb);
    moon_charts.push_back(mc);
    cusp_bars.push_back(cb);
    none_bars.push_back(nb);
    return false;
  };
  CalcEventSeries(def, sky.call, nullptr, sums, evaluate);
  // Fatal, because the checks that follow index element 0 of all four lists.
  ASSERT_EQ(moon_bars.size(), 1u);
  // The Moon at 12 degrees a day: bars half a day apart, charts two days.
  for (std::size_t i = 0; i < 4; ++i) {
    // 12 degrees a day over half a day is 6 degrees a step. Index 1 is the current bar, so the
    // four bars stand at 4, 10, 16 and 22 degrees.
    EXPECT_NEAR(moon_bars[0][i], FloatMod(360, 10 + 6.0 * (static_cast<double>(i) - 1)), 1e-9);
    // Two days make 24 degrees a step. Starting from 359 the charts stand at 335, 359, 23 and 47,
    // so the third one checks the wrap at 360.
    EXPECT_NEAR(moon_charts[0][i], FloatMod(360, 359 + 24.0 * (static_cast<double>(i) - 1)), 1e-9);
    EXPECT_NEAR(cusp_bars[0][i], 100, 1e-9);  // no mean speed
  }
  // An object without a current position keeps what each record held.
  EXPECT_EQ(none_bars[0][0], 77);
  EXPECT_TRUE(IsMissing(none_bars[0][1]));
  // The caller's records stay as they were.
  EXPECT_NEAR(Real6ToDouble(sky.bars[0].Longitudes[1]), 3, 1e-9);
  // 3 degrees is where FullSky put object 1. The test itself changed only the records at index 1,
  // so any other value would mean the moved positions were written into the caller's data.
  EXPECT_EQ(sky.charts[2].GeoLongitude[1], 3);
}

TEST_F(EventSeriesTest, VariantsOfTheCalendarTimeAndSingleKinds) {
  std::vector<VariantCase> cases;
  {
    TEventDef d = Def<14>();
    auto& f = *d.Fields<14>();
    // 8 is no weekday and is dropped. DAY3, DAY4 and DAY7 are filled as well but must come out as
    // 0, because a variant carries just the member its mode in DAY1 reads.
    f.DAY2 = ObjectSet{1, 7, 8};
    f.DAY3 = ObjectSet{4};
    f.DAY4 = ObjectSet{2};
    f.DAY7 = ObjectSet{0, 9, 10};
    const auto pick = [](const TEventHit& v) {
      const auto& k = *v.Fields<14>();
      return std::vector<int>{k.DAY1, k.DAY2, k.DAY3, k.DAY4, k.DAY7};
    };
    cases.push_back({"weekdays", d, pick, {{0, 1, 0, 0, 0}, {0, 7, 0, 0, 0}}});
    f.DAY1 = 1;
    cases.push_back({"days of the month", d, pick, {{1, 0, 4, 0, 0}}});
    f.DAY1 = 2;
    cases.push_back({"months", d, pick, {{2, 0, 0, 2, 0}}});
    f.DAY1 = 3;
    cases.push_back({"a date range", d, pick, {{3, 0, 0, 0, 0}}});
    f.DAY1 = 4;
    // 10 is dropped from DAY7, leaving the numbers 0 and 9.
    cases.push_back({"numbers", d, pick, {{4, 0, 0, 0, 0}, {4, 0, 0, 0, 9}}});
    f.DAY1 = 5;
    cases.push_back({"mode 5", d, pick, {{5, 0, 0, 0, 0}}});
    f.DAY1 = 6;
    cases.push_back({"an unknown mode", d, pick, {}});
  }
  {
    TEventDef d = Def<32>();
    auto& f = *d.Fields<32>();
    f.PL_HOURS1 = ObjectSet{2, 5, 12};
    const auto pick = [](const TEventHit& v) {
      return std::vector<int>{v.Fields<32>()->PL_HOURS1, v.Fields<32>()->PL_HOURS2};
    };
    cases.push_back({"planetary hour rulers up to Pluto", d, pick, {{2, 0}, {5, 0}}});
    // The mode ignores the ruler set, which still holds 2, 5 and 12, and gives one variant with
    // object 0.
    f.PL_HOURS2 = 1;
    cases.push_back({"the lunar day carries object 0", d, pick, {{0, 1}}});
    f.PL_HOURS2 = 2;
    cases.push_back({"an unknown mode", d, pick, {}});
  }
  {
    TEventDef d = Def<10>();
    auto& f = *d.Fields<10>();
    f.F1 = f.F3 = 1;
    // Object 1 is dropped from F2 and F4, 15 from F2, 20 from F4 and 11 from F5. F4 also loses the
    // object in F2: with F2 at 0 it holds {2}, with F2 at 14 it holds {0, 2}. CM comes out as 0
    // although the definition has 1.
    f.F2 = ObjectSet{0, 1, 14, 15};
    f.F4 = ObjectSet{0, 1, 2, 20};
    f.F5 = ObjectSet{1, 11};
    f.F7 = 1;
    const auto pick = [](const TEventHit& v) {
      const auto& k = *v.Fields<10>();
      std::vector<int> out{v.CM, k.F5, k.F2};
      for (int n = 0; n < 40; ++n)
        if (k.F4.Contains(n)) out.push_back(n);
      return out;
    };
    cases.push_back({"patterns of the planets: no Moon, nothing from 15 on, always graded",
                     d,
                     pick,
                     {{0, 1, 0, 2}, {0, 1, 14, 0, 2}}});
  }
  {
    TEventDef d = Def<49>();
    auto& f = *d.Fields<49>();
    f.ST_1 = ObjectSet{1};
    f.ST_2 = 4;  // no step index is allowed: the positions stand as they are
    // Position n is 10 + 15 * n, with n from -ST_6 = -1 to ST_5 = 2, which gives -5, 10, 25 and
    // 40.
    f.ST_3 = 10;
    f.ST_4 = 15;
    f.ST_5 = 2;
    f.ST_6 = 1;
    const auto pick = [](const TEventHit& v) {
      // A kind 49 definition is evaluated through variants of kind 4, so that kind's fields are
      // read. Start and end of the range are equal, as a step is a single point.
      const auto& k = *v.Fields<4>();
      EXPECT_EQ(k.C4, k.C5);
      return std::vector<int>{v.T, v.CM, k.C0, k.C1, k.C2, k.C3, static_cast<int>(k.C4)};
    };
    cases.push_back({"steps",
                     d,
                     pick,
                     {{4, 1, 1, 1, 1, 4, -5},
                      {4, 1, 1, 1, 1, 4, 10},
                      {4, 1, 1, 1, 1, 4, 25},
                      {4, 1, 1, 1, 1, 4, 40}}});
    // The same four positions split into sign and degrees: -5 wraps to 355, which is sign 12 at 25
    // degrees, and 40 becomes sign 2 at 10 degrees.
    f.ST_2 = 3;  // every index allowed: a sign and degrees within it
    cases.push_back({"steps as signs and degrees",
                     d,
                     pick,
                     {{4, 1, 1, 1, 12, 3, 25},
                      {4, 1, 1, 1, 1, 3, 10},
                      {4, 1, 1, 1, 1, 3, 25},
                      {4, 1, 1, 1, 2, 3, 10}}});
    // The upper end -2 now lies below the lower end -1, so the loop has nothing to run over.
    f.ST_5 = -2;
    cases.push_back({"no steps when the range is empty", d, pick, {}});
  }
  {
    TEventDef d = Def<45>();
    auto& f = *d.Fields<45>();
    // C_2 is left at its default here, which gives groups of three. The default cannot be 0, as 0
    // gives no group at all below. Four objects taken three at a time make four groups.
    f.C_1 = ObjectSet{1, 3, 5, 7};
    const auto pick = [](const TEventHit& v) {
      std::vector<int> out;
      for (int n = 0; n < 40; ++n)
        if (v.Fields<45>()->C_1.Contains(n)) out.push_back(n);
      return out;
    };
    cases.push_back({"groups of three", d, pick, {{1, 3, 5}, {1, 3, 7}, {1, 5, 7}, {3, 5, 7}}});
    f.C_2 = 4;
    cases.push_back({"groups of four", d, pick, {{1, 3, 5, 7}}});
    for (int size : {2, 5, 0}) {
      f.C_2 = size;
      cases.push_back({"another group size", d, pick, {}});
    }
  }
  {
    TEventDef d = Def<36>();
    // Nothing in this kind is a set to loop over, so one variant is built, and a negative number,
    // a switch and a later field must all arrive in it.
    auto& f = *d.Fields<36>();
    f.PRICE3 = -4;
    f.PRICE8 = true;
    f.PRICE_1_10 = 6;
    cases.push_back({"a single variant carries every field",
                     d,
                     [](const TEventHit& v) {
                       const auto& k = *v.Fields<36>();
                       return std::vector<int>{k.PRICE3, k.PRICE8, k.PRICE_1_10};
                     },
                     {{-4, 1, 6}}});
  }
  CheckVariants(cases);
}

TEST(ObjectGroups, EveryAscendingGroupOfTheFullSet) {
  const ObjectSet all = ObjectSet::Range(0, 39);
  // 40 * 39 * 38 / 6 = 9880 groups of three, and 9880 * 37 / 4 = 91390 groups of four.
  for (auto [size, groups] : {std::pair{3, 9880}, std::pair{4, 91390}}) {
    SCOPED_TRACE(size);
    int count = 0;
    std::vector<int> previous;
    ForEachObjectGroup(all, size, [&](std::span<const int> group) {
      const std::vector<int> g(group.begin(), group.end());
      // Sorted with no equal neighbours, that is strictly ascending, so no object appears twice in
      // a group.
      EXPECT_TRUE(std::is_sorted(g.begin(), g.end()) &&
                  std::adjacent_find(g.begin(), g.end()) == g.end());
      // `previous` starts empty, and an empty list is less than any group, so the first group
      // passes as well.
      EXPECT_LT(previous, g);  // lexical order, each group once
      previous = g;
      ++count;
    });
    EXPECT_EQ(count, groups);
  }
  int none = 0;
  // Two objects cannot fill a group of three, and the callback must not be called with a shorter
  // one.
  ForEachObjectGroup(ObjectSet{1, 2}, 3, [&](std::span<const int>) { ++none; });
  EXPECT_EQ(none, 0);
}

TEST_F(EventSeriesTest, ParallaxIsEvaluatedWithoutTheUsabilityTest) {
  TEventDef def = Def<50>();
  def.Fields<50>()->PAR_1 = 20;  // an object HitObjectsAvailable refuses
  TEventHit probe;
  probe.SetKind(50);
  probe.Fields<50>()->PAR_1 = 20;
  // Confirms the premise first: if this variant were usable, the run below would prove nothing
  // about the test being left out.
  ASSERT_FALSE(VariantUsable(probe, sky.call));
  Run(def);
  EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST_F(EventSeriesTest, ChartAgeIsJudgedWithoutTheEvaluator) {
  // Moments are counted in centuries, so a year is its number of days times the length of a day in
  // that unit.
  constexpr double kYear = 365.24219879 * DayInCenturies;
  TEventDef def = Def<29>(1);
  auto& f = *def.Fields<29>();
  f.TST1 = 2;
  f.TST2 = 30;
  f.TST3 = 40;
  // Any moment will do, since the bar moment is set relative to it and only the difference, the
  // age, is judged.
  sky.call.CurChartMoment = 0.5;
  TSingleEventsList hits;
  struct Case {
    double age;
    int mode;
    // Mode 2 holds between TST2 and TST3 (30 to 40 years), mode 0 below TST2 and mode 1 above it;
    // other modes never hold. The recorder still answers that nothing occurs, so a count of 1
    // cannot come from it.
    int expected;
  } cases[] = {{35, 2, 1}, {25, 2, 0}, {45, 2, 0}, {29, 0, 1},  {31, 0, 0},
               {31, 1, 1}, {29, 1, 0}, {35, 3, 0}, {35, 255, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.age << " years, mode " << c.mode);
    f.TST1 = static_cast<std::uint8_t>(c.mode);
    sky.call.CurBarMoment = 0.5 + c.age * kYear;
    EXPECT_EQ(Run(def, &hits), c.expected);
  }
  EXPECT_TRUE(recorder.seen.empty());
  // Ages 35 in mode 2, 29 in mode 0 and 31 in mode 1. The list is shared by all nine cases, so hit
  // 0 is the one from age 35.
  ASSERT_EQ(hits.Count(), 3);
  TEventHit hit;
  hits.GetHit(0, hit);
  EXPECT_EQ(hit.T, 29);
  EXPECT_EQ(hit.Fields<29>()->TST3, 40);
  EXPECT_EQ(hit.SourceTag, 1);

  // Graded: 1.0 in both sums at each bar where it holds.
  def.CM = 0;
  // The loop above left mode 255 here, which never holds.
  f.TST1 = 2;
  long double sum1 = 0, sum2 = 0;
  for (double age : {31.0, 33.0, 39.5}) {
    sky.call.CurBarMoment = 0.5 + age * kYear;
    EXPECT_EQ(Run(def), 1);
    EXPECT_EQ(sums.Sum1, 1);
    sum1 += sums.Sum1;
    sum2 += sums.Sum2;
  }
  EXPECT_EQ(sum1, 3);
  EXPECT_EQ(sum2, 3);
  // A missing moment: nothing.
  sky.call.CurChartMoment = kMissing;
  EXPECT_EQ(Run(def), 0);
}

class TechniqueSeriesTest : public EventSeriesTest {
 protected:
  // Fills the technique list shared by the whole program with three entries. The count is checked
  // fatally, so the test body does not run, and does not index the list, if the file was not read.
  void SetUp() override {
    const std::string file = dir_.file("t.scn");
    ASSERT_TRUE(test::WriteFileBytes(file,
                                     "[A]\r\nName=A\r\nKind=5\r\n[B]\r\nName=B\r\nKind=5\r\n"
                                     "[C]\r\nName=C\r\nKind=5\r\n"));
    ProgramTechniques().LoadFromFile(file);
    ASSERT_EQ(ProgramTechniques().Count(), 3);
  }
  // The list outlives the test object, so it is emptied here to keep the three techniques out of
  // later tests.
  void TearDown() override { ProgramTechniques().Clear(); }
  // Technique numbers start at 1, as in S_1 and S_3, while the list counts from 0.
  TScan& Technique(int n) { return ProgramTechniques().GetItem(n - 1); }
};

TEST_F(TechniqueSeriesTest, OneTechniqueTwiceTakesBothSetsAndThePlanets) {
  TEventDef def = Def<46>(0);
  auto& f = *def.Fields<46>();
  f.S_1 = f.S_3 = 2;
  f.S_2 = ObjectSet{1};
  f.S_4 = ObjectSet{20};
  f.S_6 = ObjectSet{1};
  // A value the other techniques are not expected to hold, which makes it visible which of them
  // were computed for this chart.
  sky.charts[1].Moment = 0.37;
  Run(def);
  EXPECT_FALSE(Technique(1).Use);
  EXPECT_TRUE(Technique(2).Use);
  EXPECT_FALSE(Technique(3).Use);
  ObjectSet members;
  ObjectSetFromFlags(Technique(2).Positions.Flags, members);
  // Object 1 from S_2, object 20 from S_4, and 0 to 9, which are added whatever the sets say.
  EXPECT_EQ(members, ObjectSet({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20}));
  // The active technique was computed for the evaluated chart.
  EXPECT_EQ(Technique(2).Radix.Moment, 0.37);
  EXPECT_NE(Technique(1).Radix.Moment, 0.37);
  EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST_F(TechniqueSeriesTest, YesNoEventsComputeTheMotionOverTheBarStep) {
  TEventDef def = Def<46>(1);
  auto& f = *def.Fields<46>();
  f.S_1 = 1;
  f.S_3 = 3;
  f.S_2 = ObjectSet{1, 2};
  f.S_4 = ObjectSet{3};
  f.S_6 = ObjectSet{1, 4};
  // A power of two, so the step can be compared exactly after it has passed through the engine.
  sky.call.BarStepDays = 0.125;
  Run(def);
  EXPECT_TRUE(Technique(1).Use);
  EXPECT_FALSE(Technique(2).Use);
  EXPECT_TRUE(Technique(3).Use);
  EXPECT_EQ(LastTechniqueMotionStep(), 0.125);
  // Two first objects, one second object and two aspects make four variants, with the aspect
  // changing fastest.
  EXPECT_EQ(Seen<46>([](const HitFields<46>& k) {
              return std::vector<int>{k.S_2, k.S_4, k.S_6};
            }),
            (Members{{1, 3, 1}, {1, 3, 4}, {2, 3, 1}, {2, 3, 4}}));
}

TEST_F(TechniqueSeriesTest, ATechniqueBeyondTheListGivesNoVariantAndChangesNothing) {
  // Each pair has at least one number outside 1 to 3. In two of them the other number is valid,
  // which must not be enough to start the work.
  for (auto [first, second] : {std::pair{4, 0}, std::pair{1, 9}, std::pair{-1, 1}}) {
    SCOPED_TRACE(testing::Message() << first << " " << second);
    // Switched on beforehand because a valid definition switches off the techniques it does not
    // name. If that happened before the numbers were checked, a flag would come out false.
    for (int n = 1; n <= 3; ++n) Technique(n).Use = true;
    TEventDef def = Def<46>(0);
    auto& f = *def.Fields<46>();
    f.S_1 = first;
    f.S_3 = second;
    f.S_2 = f.S_4 = ObjectSet{1};
    f.S_6 = ObjectSet{1};
    EXPECT_EQ(Run(def), 0);
    EXPECT_TRUE(recorder.seen.empty());
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(Technique(n).Use);
  }
}

TEST_F(EventSeriesTest, FundamentalsAreLoadedOnceWhenFirstNeeded) {
  // The loaded series belong to the whole program, so whatever an earlier test left is dropped;
  // otherwise the first run would find them loaded and not read the folder.
  FreeFundamentals();
  const std::string folder = dir_.file(std::string(kFundamentalsFolder) + "/");
  std::filesystem::create_directories(folder);
  ASSERT_TRUE(test::WriteFileBytes(folder + "JOBS.fnd_d", "1/3/2000 5\n"));
  TEventDef def = Def<48>(0);
  def.Fields<48>()->F_1 = "JOBS";
  Run(def);
  ASSERT_NE(FundamentalSeries(), nullptr);
  EXPECT_EQ(FundamentalSeries()->size(), 1u);
  // A second file appears after the first load. The size staying at 1 shows that the next run used
  // the series in memory.
  ASSERT_TRUE(test::WriteFileBytes(folder + "RATE.fnd_d", "1/3/2000 5\n"));
  Run(def);
  EXPECT_EQ(FundamentalSeries()->size(), 1u);
  EXPECT_EQ(recorder.seen.size(), 2u);
  FreeFundamentals();
}

TEST_F(EventSeriesTest, ListFormulaCountsTheVariantsOfEachEvent) {
  TEventsList list;
  TEventDef yes = Def<0>(1);
  yes.Fields<0>()->P0 = 1;
  yes.Fields<0>()->P1 = ObjectSet{0, 1, 2};
  TEventDef graded = Def<1>(0);
  graded.Fields<1>()->V0 = 1;
  graded.Fields<1>()->V1 = ObjectSet{3, 4};
  ASSERT_TRUE(list.Add(yes, false));
  ASSERT_TRUE(list.Add(graded, false));
  recorder.occurs = [](const TEventHit&) { return true; };
  recorder.value = 0.3;
  double result = 0;
  EXPECT_TRUE(CalcEventListSeries(list, sky.call, "L1+L2", nullptr, result, recorder.Evaluator()));
  // L1 is 3 and L2 is 2. The graded event enters with its count: with its sum, 2 * 0.3, the result
  // would be 3.6.
  EXPECT_EQ(result, 5);
  EXPECT_EQ(FormulaVariables()[0].Name, "L1");
  EXPECT_EQ(FormulaVariables()[1].Value, 2);
  EXPECT_TRUE(FormulaVariables()[2].Name.empty());

  // An empty list: the formula sees every variable cleared.
  SetFormulaVariable("L1", false, 9);
  TEventsList empty;
  EXPECT_TRUE(CalcEventListSeries(empty, sky.call, "3+2", nullptr, result, recorder.Evaluator()));
  EXPECT_EQ(result, 5);
  EXPECT_FALSE(CalcEventListSeries(empty, sky.call, "L1+1", nullptr, result, recorder.Evaluator()));
  EXPECT_TRUE(IsMissing(result));
}

TEST_F(EventSeriesTest, ListFormulaReachesEveryEventOfALongList) {
  TEventsList list;
  TEventDef yes = Def<0>(1);
  yes.Fields<0>()->P0 = 1;
  yes.Fields<0>()->P1 = ObjectSet{0};
  // Fills the list to the number of variables a formula can have. The test expects 301
  // evaluations, so L301 is the last event; with one variant each, the three terms add up to 3.
  for (int i = 0; i < kFormulaModelSlots; ++i) ASSERT_TRUE(list.Add(yes, false));
  recorder.occurs = [](const TEventHit&) { return true; };
  double result = 0;
  EXPECT_TRUE(
      CalcEventListSeries(list, sky.call, "L1+L150+L301", nullptr, result, recorder.Evaluator()));
  EXPECT_EQ(result, 3);
  EXPECT_EQ(recorder.seen.size(), 301u);
}

// Each kind's variant fields fit the stored single event's kind area.
TEST(VariantFields, StoredWidthOfEveryKind) {
  // The widths of the fields in their order: a byte unless named.
  const std::array<int, kEventKindCount> expected = {
      1 + 1 + 32 + 32 + 1 + 1 + 1,                          // 0
      6,                                                    // 1
      1 + 1 + 53 + 1 + 1 + 1 + 53 + 1 + 8 + 1 + 1 + 4 + 1,  // 2
      6 + 8 + 3,                                            // 3
      4 + 8 + 8,                                            // 4
      1 + 1 + 1 + 8 + 8 + 1,                                // 5
      4 + 8 + 8 + 1,                                        // 6
      3 + 32,                                               // 7
      4 + 8 + 8 + 3,                                        // 8
      3 + 8,                                                // 9
      1 + 1 + 53 + 1 + 32 + 1 + 8 + 1,                      // 10
      5 + 8,                                                // 11
      5 + 8 + 4,                                            // 12
      6 + 8 + 4,                                            // 13
      4 + 4 + 4 + 1,                                        // 14
      1 + 32 + 32,                                          // 15
      8 + 8 + 2 + 1 + 8 + 2,                                // 16
      3,                                                    // 17
      1 + 32 + 3,                                           // 18
      3,                                                    // 19
      3,                                                    // 20
      4 + 32 + 32 + 2 + 32 + 8 + 1,                         // 21
      2 + 15 + 8 + 1,                                       // 22
      2 + 32 + 1 + 8 + 8 + 1,                               // 23
      4,                                                    // 24
      2 + 32 + 32 + 53 + 32,                                // 25
      1 + 4 + 1 + 1 + 1 + 8 + 4,                            // 26
      2 + 53 + 2 + 53 + 3,                                  // 27
      0,                                                    // 28
      1 + 8 + 8,                                            // 29
      2 + 8 + 8 + 4 + 8,                                    // 30
      7 + 8 + 8,                                            // 31
      3,                                                    // 32
      4 + 8 + 1,                                            // 33
      4 + 1 + 4 + 17,                                       // 34
      4 + 3 * 17 + 3 * 4,                                   // 35
      18,                                                   // 36
      4 + 4 + 32,                                           // 37
      0,                                                    // 38
      4 + 8,                                                // 39
      3 * 8 + 1,                                            // 40
      166,                                                  // 41
      4 + 1 + 1 + 4,                                        // 42
      4 + 8 + 32 + 4,                                       // 43
      4 + 4 + 3 * 8 + 4,                                    // 44
      32 + 4 + 32 + 4 + 8 + 4 + 4,                          // 45
      4 + 1 + 4 + 1 + 8 + 1 + 1,                            // 46
      1 + 1 + 8,                                            // 47
      51 + 4 + 3 * 8 + 4 + 4,                               // 48
      4 + 8 + 8,                                            // 49: kind-4 variants
      4 + 4,                                                // 50
      7 * 4,                                                // 51
  };
  for (int kind = 0; kind < kEventKindCount; ++kind) {
    SCOPED_TRACE(kind);
    // The numbers are written out by hand so that adding, removing or resizing a field fails here
    // until the table is changed as well.
    EXPECT_EQ(VariantFieldBytes(kind), expected[static_cast<std::size_t>(kind)]);
    EXPECT_LE(VariantFieldBytes(kind), kVariantKindArea);
  }
  // Just past the last kind and below the first: the answer is 0 instead of a read outside the
  // table.
  EXPECT_EQ(VariantFieldBytes(52), 0);
  EXPECT_EQ(VariantFieldBytes(-1), 0);
}

// The profile's series builder over a table bar.
class TableSeriesBuilderTest : public test::ProgramStateTest {
 protected:
  // Ten daily bars from 0.2, object k at longitudes(k, b) in bar b's record,
  // one chart with every object on.
  void Build(const std::function<double(std::size_t object, std::int32_t bar)>& longitudes,
             std::initializer_list<std::size_t> objects) {
    // Ten bars span nine daily steps, the first at 0.2 and the last nine days later.
    table.SetTimeRange(0.2, 0.2 + 9 * DayInCenturies);
    ASSERT_EQ(table.Reallocate(10), TReallocation::Done);
    // Bars are numbered from 1. Positions are written for the listed objects alone, so a test has
    // to name each object its event uses.
    for (std::int32_t b = 1; b <= 10; ++b)
      for (std::size_t k : objects) table.Bar(b)->Longitudes[k] = *DoubleToReal6(longitudes(k, b));
    chart.ObjectFlags.fill(1);
  }
  TFindDynamic table;
  TChartRec chart;
  // Must stay declared after `chart`, since members are initialised in the order of their
  // declaration and this one reads it.
  TProfileCharts charts{chart, chart, chart, chart, 1, 0.2};
};

TEST_F(TableSeriesBuilderTest, RunsTheSeriesOverTheBarsAroundTheBoundBar) {
  Build([](std::size_t, std::int32_t b) { return 10.0 * b; }, {3});
  // Mars, ten degrees a bar, between 41 and 55 degrees: held at bar 5 only,
  // and so at bar 7 with a lag of 2.
  TEventDef def;
  def.SetKind(4);
  def.CM = 0;
  auto& f = *def.Fields<4>();
  f.C0 = 1;
  f.C1 = ObjectSet{3};
  f.C2 = ObjectSet{2};
  f.C3 = 0;
  // Sign 2 starts at 30 degrees, so 11 to 25 within it is 41 to 55. Object 3 stands at 40 in bar
  // 4, 50 in bar 5 and 60 in bar 6, which leaves bar 5 alone inside.
  f.C4 = 11;
  f.C5 = 25;
  TSingleEventsList hits;
  TTableSeriesBuilder at5(table, 5, -5, 40.7, -74);
  const TEventSeriesOutputs out = at5.CalcEventSeries(def, charts, &hits);
  EXPECT_EQ(out.Count, 1);
  EXPECT_EQ(out.Value, 1);
  EXPECT_EQ(hits.Count(), 1);
  for (std::int32_t bar : {4, 6}) {
    TTableSeriesBuilder other(table, bar, -5, 40.7, -74);
    EXPECT_EQ(other.CalcEventSeries(def, charts, nullptr).Count, 0) << bar;
  }
  // The event is looked for 2 bars back, so bar 7 reads bar 5, where it holds.
  def.Lag = 2;
  TTableSeriesBuilder at7(table, 7, -5, 40.7, -74);
  EXPECT_EQ(at7.CalcEventSeries(def, charts, nullptr).Count, 1);
  // Records beyond the table: nothing.
  def.Lag = 1000;
  EXPECT_EQ(at7.CalcEventSeries(def, charts, nullptr).Count, 0);
}

TEST_F(TableSeriesBuilderTest, TheThirdOutputIsTheOccurrencesDeviation) {
  // The Sun and Mars move together two degrees apart.
  Build([](std::size_t k, std::int32_t b) { return (k == 0 ? 10.0 : 12.0) + b; }, {0, 3});
  // Their conjunction within 5 degrees, graded.
  TEventDef def;
  def.SetKind(2);
  def.CM = 0;
  auto& f = *def.Fields<2>();
  f.A0 = f.A3 = 1;
  f.A1 = ObjectSet{0};
  f.A4 = ObjectSet{3};
  f.A2 = ObjectSet{1};
  f.A6 = 5;
  f.A9 = 1;
  TTableSeriesBuilder at5(table, 5, -5, 40.7, -74);
  const TEventSeriesOutputs out = at5.CalcEventSeries(def, charts, nullptr);
  // Fatal, since the outputs below describe an occurrence and mean nothing without one.
  ASSERT_EQ(out.Count, 1);
  // The size alone is checked, as either object could be the one subtracted.
  EXPECT_NEAR(std::fabs(out.Output3), 2, 1e-3);
  EXPECT_EQ(out.Output3, out.Output1);
}

}  // namespace
}  // namespace pendrel
