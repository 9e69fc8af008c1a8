// The Bradley term model: its groups, its calculation over the per-bar
// table (the engine's evaluator replaced by a table of occurrences), the
// barometer against numpy, and its ".brd" file.
#include "models/planetary/bradley_terms.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "astro_events/orbs/orb_kernels.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "astro_kernel/chart/orb_settings.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Runs a TBradleyTEvList over a table of 20 daily bars, with a lambda that looks up (event id,
// bar) in a map where the evaluator would work. A calculation test sets GroupCount, calls
// InitGroups, adds events, fills the map and calls Calculate; only then do group series, speeds,
// stored hits and barometer hold something to compare. The barometer tests skip the calculation
// and put the series in by hand, one of them checking the results against a Python process. The
// file tests save a model to the temporary directory, or write the bytes themselves, and load into
// a second model on the same table. Per-bar lists keep slot 0 missing, so that an index is a bar
// number.
constexpr double kFirst = 0.25;
constexpr double kStep = DayInCenturies;

// A calendar event whose one variant carries `id`: the fake evaluator
// tells the items apart by it.
TEventDef Event(int id, std::int32_t group) {
  TEventDef def;
  def.SetKind(14);
  def.CM = 0;
  def.GrInd = group;
  def.Fields<14>()->DAY1 = 0;
  // The fake evaluator casts DAY2 back to int to find the id, so this line and that read must
  // change together.
  def.Fields<14>()->DAY2 = ObjectSet{id};
  return def;
}

// What an item gives at a bar: its graded value and deviation.
struct Occurrence {
  // Value is the item's strength when its orb and shift are 1e10. With a real orb window the
  // kernel's weight at Distance takes the place of Value.
  double Value;
  double Distance;
};

class FakeProgress : public TTableProgress {
 public:
  void Show(const std::string& line1, const std::string& line2) override {
    shown = line1 + "|" + line2;
  }
  // The step is recorded before the callback runs, and Aborted counts the recorded steps. An
  // abort_after of 5 therefore answers true from the fifth step on, and 0 never aborts.
  void Step(std::int32_t percent) override {
    steps.push_back(percent);
    if (on_step) on_step();
  }
  void SetCaption(const std::string&) override {}
  bool Aborted() override {
    return abort_after > 0 && static_cast<int>(steps.size()) >= abort_after;
  }
  void Close() override { closed = true; }
  void Message(const std::string&) override {}

  std::string shown;
  std::vector<std::int32_t> steps;
  int abort_after = 0;
  bool closed = false;
  std::function<void()> on_step;
};

class BradleyTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { Build(20); }

  void Build(std::int32_t bars) {
    // The model refers to the table it was built on, so it goes before the table is replaced.
    model_.reset();
    table_ = std::make_unique<TFindDynamic>();
    // Both ends of the range are bars, so 20 bars span 19 steps.
    table_->SetTimeRange(kFirst, kFirst + (bars - 1) * kStep);
    ASSERT_EQ(table_->Reallocate(bars), TReallocation::Done);
    // The orb kernel is a replaceable function outside the model, so each build sets it again.
    ModelOrbWeight() = &OrbWeight;
    model_ = std::make_unique<TBradleyTEvList>(*table_);
    model_->Evaluate = [this](const EventCall& call, EventResult& result) {
      const int id = static_cast<int>(call.Hit->Fields<14>()->DAY2);
      // Bar b lies at kFirst + (b - 1) * kStep. The division may land just under a whole number,
      // so it is rounded, not cut off: a quotient of 1.9999999 still gives bar 3.
      const int bar = static_cast<int>(std::lround((call.CurBarMoment - kFirst) / kStep)) + 1;
      bars_seen_.push_back(bar);
      // The bar above comes from the moment, the record from the call. They differ for an event
      // with a lag, which is what the lag test compares.
      records_seen_.push_back(call.Bars[1]);
      const auto it = occurs_.find({id, bar});
      // False means that the item does not occur at this bar; no hit is stored for it.
      if (it == occurs_.end()) return false;
      result.Value = it->second.Value;
      result.Value2 = it->second.Distance;
      return true;
    };
  }

  // Group values S(g, b) of bars 1..N.
  std::vector<double> Series(std::int32_t g) const {
    // Starts at bar 1, so out[0] is bar 1 and a bar b is found at out[b - 1].
    std::vector<double> out;
    for (std::int32_t b = 1; b <= table_->Positions(); ++b)
      out.push_back(model_->GroupSeries[g]->Get(b));
    return out;
  }

  // Declared before the model, so that it is destroyed after it.
  std::unique_ptr<TFindDynamic> table_;
  std::unique_ptr<TBradleyTEvList> model_;
  std::map<std::pair<int, int>, Occurrence> occurs_;
  // Both logs grow over every calculation of a test; a test that counts one run alone has to clear
  // them or note the size first.
  std::vector<int> bars_seen_;
  std::vector<const TElementRecord*> records_seen_;
};

TEST_F(BradleyTest, CalculationSumsTheWeightedOccurrencesPerGroup) {
  // The count comes first, as InitGroups sizes the per-group lists from it.
  model_->GroupCount = 2;
  model_->InitGroups();
  Orbs().OrbFigureKind = 0;  // triangle
  model_->Events.Add(Event(1, 0), "", 2, 1e10, 1e10, 2.2);
  model_->Events.Add(Event(2, 1), "", -1, 1e10, 1e10, 2.2);
  // An orb window of 4 centred on exactness: a deviation of 1 weighs 0.75.
  model_->Events.Add(Event(3, 0), "", 4, 4, 0, 2.2);
  // A group outside the model adds to no group.
  model_->Events.Add(Event(4, 7), "", 1, 1e10, 1e10, 2.2);
  // Keys are {id, bar} and values {value, distance}. Ids start at 1 and item indices at 0, so id 3
  // is item 2 in the hits below.
  occurs_ = {{{1, 3}, {0.5, 9}}, {{1, 4}, {1.5, 9}}, {{2, 4}, {2, 9}},
             {{3, 4}, {0.1, 1}}, {{4, 4}, {5, 0}},   {{4, 20}, {5, 0}}};

  FakeProgress progress;
  ASSERT_TRUE(model_->Calculate(nullptr, &progress));
  EXPECT_TRUE(model_->Calculated);
  EXPECT_EQ(progress.shown, "|Calculate ...");
  EXPECT_TRUE(progress.closed);
  ASSERT_EQ(progress.steps.size(), 20u);
  // The gauge shows 100 * (bar - 1) / (bars - 1), rounded, which runs from exactly 0 to exactly
  // 100.
  EXPECT_EQ(progress.steps.front(), 0);
  EXPECT_EQ(progress.steps[10], 53);  // round(100 x 10 / 19)
  EXPECT_EQ(progress.steps.back(), 100);

  std::vector<double> group0(20, 0.0), group1(20, 0.0);
  group0[2] = 2 * 0.5;
  // Item 1 gives 2 * 1.5 = 3 and the item with the orb window 4 * 0.75 = 3, together 6. The graded
  // value 0.1 of the latter plays no part.
  group0[3] = 2 * 1.5 + 4 * 0.75;
  group1[3] = -1 * 2;
  EXPECT_EQ(Series(0), group0);
  EXPECT_EQ(Series(1), group1);
  EXPECT_TRUE(IsMissing(model_->GroupSeries[0]->Get(0)));
  // Speeds: the bar-to-bar changes; none at bar N.
  EXPECT_DOUBLE_EQ(model_->GroupSpeeds[0]->Get(2), 1.0);
  // The speed at bar b is the value at b + 1 less the value at b. Group 0 holds 0, 1, 6, 0 at bars
  // 2 to 5, hence 1, 5 and -6 at bars 2 to 4.
  EXPECT_DOUBLE_EQ(model_->GroupSpeeds[0]->Get(3), 5.0);
  EXPECT_DOUBLE_EQ(model_->GroupSpeeds[0]->Get(4), -6.0);
  EXPECT_TRUE(IsMissing(model_->GroupSpeeds[0]->Get(20)));

  // Every occurrence is kept with its item, value and distance, also for
  // an event that is no single pair.
  const auto hits = model_->BarHits(4);
  // The fourth hit belongs to the item of group 7: it is stored although it adds to no group, and
  // it is also the one hit at bar 20.
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].Index, 0);
  EXPECT_EQ(hits[0].Value, 1.5);
  EXPECT_EQ(hits[0].Distance, 9);
  EXPECT_EQ(hits[2].Index, 2);
  // The hit keeps the graded value 0.1, not the orb weight 0.75, which is worked out again from
  // the distance when needed.
  EXPECT_EQ(hits[2].Value, 0.1);
  EXPECT_EQ(hits[2].Distance, 1);
  EXPECT_EQ(model_->BarHits(5).size(), 0u);
  EXPECT_EQ(model_->BarHits(20).size(), 1u);
  EXPECT_EQ(model_->BarHits(21).size(), 0u);

  // A bar without occurrences gives 0 and so does the barometer there.
  model_->Weights.Put(0, 1);
  model_->Weights.Put(1, 3);
  model_->ComputeBarometer(0, false, -1);
  EXPECT_EQ(model_->Barometer.Get(1), 0.0);
  // 1 * 6 + 3 * -2: the two groups cancel at bar 4. At bar 3 only group 0 has a value, 1 * 1.
  EXPECT_DOUBLE_EQ(model_->Barometer.Get(4), 6.0 - 6.0);
  EXPECT_DOUBLE_EQ(model_->Barometer.Get(3), 1.0);
}

TEST_F(BradleyTest, RecomputingFromTheStoredHitsMatchesANewCalculation) {
  model_->GroupCount = 2;
  model_->InitGroups();
  Orbs().OrbFigureKind = 1;
  model_->Events.Add(Event(1, 0), "", 2, 1e10, 1e10, 2.2);
  model_->Events.Add(Event(2, 1), "", 1, 6, 0.5, 2.2);
  occurs_ = {{{1, 2}, {0.5, 0}}, {{1, 9}, {3, 0}}, {{2, 9}, {0.7, 2}}, {{2, 10}, {0.2, -1}}};
  // Item 1 (a calendar event, no single pair) keeps its orb window: the
  // recomputation weighs it by the distance its hits kept.
  ASSERT_TRUE(model_->Calculate(nullptr));
  const double weighed = OrbWeight(1, 6, 0.5, 2.2, 2);
  // With a weight of 0 outside the window, the comparisons of group 1 would hold even if the
  // distance were lost.
  ASSERT_GT(weighed, 0);
  EXPECT_DOUBLE_EQ(model_->GroupSeries[1]->Get(9), weighed);
  // Writing the weight alone leaves the series as they were; they follow at the next recomputation
  // or calculation.
  model_->Events.ItemPtr(0)->WEIGHT = -3;
  const std::vector<double> before0 = Series(0);
  // Sums the stored hits again with the present weights. The full calculation further down must
  // arrive at exactly the same numbers, hence the plain equality.
  model_->RecomputeGroupSeries();
  const std::vector<double> recomputed0 = Series(0), recomputed1 = Series(1);
  const std::size_t evaluations = bars_seen_.size();
  ASSERT_TRUE(model_->Calculate(nullptr));
  EXPECT_GT(bars_seen_.size(), evaluations);
  EXPECT_NE(before0, recomputed0);
  EXPECT_EQ(recomputed0, Series(0));
  EXPECT_EQ(recomputed1, Series(1));
  // The new weight -3 times the value 3 of item 0 at bar 9.
  EXPECT_DOUBLE_EQ(model_->GroupSeries[0]->Get(9), -9.0);
  EXPECT_DOUBLE_EQ(model_->GroupSeries[1]->Get(9), weighed);
  EXPECT_DOUBLE_EQ(model_->GroupSeries[1]->Get(10), OrbWeight(1, 6, 0.5, 2.2, -1));

  // One bar: the group values and the barometer there, nothing else.
  model_->Weights.Put(0, 2);
  model_->Weights.Put(1, 10);
  // A use of 0 takes the group out of the barometer whatever its weight; the 10 set above must not
  // show in the result.
  model_->UseWeights.Put(1, 0);
  model_->Events.ItemPtr(0)->WEIGHT = 1;
  // Item 0 now weighs 1 and gives 3 at bar 9, times the group weight 2. The return value is the
  // barometer at that bar.
  EXPECT_DOUBLE_EQ(model_->RecomputeBar(9), 6.0);
  EXPECT_DOUBLE_EQ(model_->GroupSeries[0]->Get(9), 3.0);
  // Bar 2 still holds -3 * 0.5 from the earlier weight, so after a change of weights the other
  // bars are stale until the whole series is recomputed.
  EXPECT_DOUBLE_EQ(model_->GroupSeries[0]->Get(2), -1.5);
  // Valid bars are 1 to 20; the slots on either side give a missing value.
  EXPECT_TRUE(IsMissing(model_->RecomputeBar(0)));
  EXPECT_TRUE(IsMissing(model_->RecomputeBar(21)));
}

TEST_F(BradleyTest, LagsReadEarlierBarsAndTheSourceIsPointedAtEachBar) {
  model_->GroupCount = 1;
  model_->InitGroups();
  TEventDef lagged = Event(1, 0);
  lagged.Lag = 2;
  model_->Events.Add(lagged, "", 1, 1e10, 1e10, 2.2);
  TPrice_Ev_TTime_Set source(table_->History());
  ASSERT_TRUE(model_->Calculate(&source));
  // Bar b is evaluated on the record of bar b - 2.
  ASSERT_EQ(bars_seen_.size(), 20u);
  for (std::size_t i = 0; i < bars_seen_.size(); ++i)
    EXPECT_EQ(records_seen_[i], table_->Bar(bars_seen_[i] - 2)) << bars_seen_[i];
  // An empty history has no bar at any moment.
  source.CurrentBar = source.ExtendedBar = 7;
  ASSERT_TRUE(model_->Calculate(&source));
  EXPECT_EQ(source.CurrentBar, -1);
  EXPECT_EQ(source.ExtendedBar, -1);
  EXPECT_EQ(source.ReferenceBar, 100'000'000);
  // Far lags reach past the spare bars: no evaluation there.
  bars_seen_.clear();
  model_->Events.ItemPtr(0)->event.Lag = 150;
  ASSERT_TRUE(model_->Calculate(nullptr));
  EXPECT_EQ(bars_seen_.size(), 0u);
  // A run in which nothing could be evaluated still counts as complete.
  EXPECT_TRUE(model_->Calculated);
}

TEST_F(BradleyTest, AbortKeepsWhatWasFilledAndRefusesChangesWhileRunning) {
  model_->GroupCount = 1;
  model_->InitGroups();
  model_->Events.Add(Event(1, 0), "", 1, 1e10, 1e10, 2.2);
  for (int b = 1; b <= 20; ++b) occurs_[{1, b}] = {static_cast<double>(b), 0};
  FakeProgress progress;
  progress.abort_after = 5;
  int refused = 0;
  // Runs inside the calculation. Changing the groups here would pull the lists away from under the
  // loop that fills them, so each of these calls must do nothing, and a nested Calculate must
  // return false.
  progress.on_step = [&] {
    model_->AddGroup("late");
    model_->DeleteGroup(0);
    model_->InitGroups();
    if (!model_->Calculate(nullptr)) ++refused;
  };
  // Returns true although the run is aborted: false means only that it did not start. Whether it
  // reached the end is told by Calculated.
  ASSERT_TRUE(model_->Calculate(nullptr, &progress));
  EXPECT_EQ(refused, 5);
  EXPECT_EQ(model_->GroupCount, 1);
  EXPECT_FALSE(model_->Calculated);
  EXPECT_FALSE(model_->Calculating());
  EXPECT_TRUE(progress.closed);
  EXPECT_DOUBLE_EQ(model_->GroupSeries[0]->Get(5), 5.0);
  EXPECT_TRUE(IsMissing(model_->GroupSeries[0]->Get(6)));
  // Bars 4 and 5 hold 4 and 5, so the speed at 4 is 1. The speed at 5 would need bar 6, which was
  // not filled.
  EXPECT_DOUBLE_EQ(model_->GroupSpeeds[0]->Get(4), 1.0);
  EXPECT_TRUE(IsMissing(model_->GroupSpeeds[0]->Get(5)));
  EXPECT_EQ(model_->BarHits(6).size(), 0u);
  // The barometer waits for a complete calculation.
  model_->ComputeBarometer(0, false, -1);
  EXPECT_TRUE(IsMissing(model_->Barometer.Get(3)));
}

TEST_F(BradleyTest, OneBarTableShowsTheGaugeFull) {
  Build(1);
  model_->GroupCount = 1;
  model_->InitGroups();
  model_->Events.Add(Event(1, 0), "", 1, 1e10, 1e10, 2.2);
  occurs_[{1, 1}] = {2, 0};
  FakeProgress progress;
  ASSERT_TRUE(model_->Calculate(nullptr, &progress));
  // The divisor bars - 1 is 0 here, so a single bar needs its own case and shows 100 at once.
  EXPECT_EQ(progress.steps, std::vector<std::int32_t>{100});
  EXPECT_EQ(model_->GroupSeries[0]->Get(1), 2.0);
}

TEST_F(BradleyTest, TableOfAnotherBarCountResizesTheBarLists) {
  model_->GroupCount = 1;
  model_->InitGroups();
  model_->Weights.Put(0, 3);
  ASSERT_EQ(table_->Reallocate(30), TReallocation::Done);
  ASSERT_TRUE(model_->Calculate(nullptr));
  // 30 bars and the unused slot 0. The weights go by group, not by bar, so the resizing must leave
  // them alone.
  EXPECT_EQ(model_->GroupSeries[0]->Count(), 31);
  EXPECT_EQ(model_->Barometer.Count(), 31);
  EXPECT_EQ(model_->Weights.Get(0), 3.0);
}

TEST_F(BradleyTest, GroupsAddDeleteAndGet) {
  model_->GroupCount = 2;
  model_->InitGroups();
  EXPECT_EQ(model_->Headers, (std::vector<std::string>{"None", "None"}));
  EXPECT_EQ(model_->Weights.Get(0), 0.0);
  EXPECT_EQ(model_->WeightsMin.Get(1), -10.0);
  EXPECT_EQ(model_->WeightsMax.Get(1), 10.0);
  EXPECT_EQ(model_->GroupSeries[1]->Count(), 21);
  EXPECT_EQ(model_->BarHitLists(), 21);
  model_->AddGroup("Mars");
  EXPECT_EQ(model_->GroupCount, 3);
  // An added group starts with weight 1, one made by InitGroups with 0.
  EXPECT_EQ(model_->Weights.Get(2), 1.0);
  EXPECT_EQ(model_->Headers[2], "Mars");
  EXPECT_EQ(model_->GroupSpeeds.size(), 3u);

  // Groups 0, 1, 2, 1, 2 at items 0 to 4, so group 1 owns items 1 and 3, which are not neighbours.
  for (int g : {0, 1, 2, 1, 2}) model_->Events.Add(Event(g + 1, g), "", 1, 1e10, 1e10, 2.2);
  // Marks item 3 alone. With true as third argument GetGroup returns just the marked items of the
  // group.
  model_->Events.ItemPtr(3)->event.SeriesTag = 1;
  std::vector<TEvListItem*> items;
  double w, lo, hi;
  std::int32_t use;
  std::string header;
  bool shown;
  ASSERT_TRUE(model_->GetGroup(1, items, false, w, lo, hi, use, header, shown));
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0], model_->Events.ItemPtr(1));
  ASSERT_TRUE(model_->GetGroup(1, items, true, w, lo, hi, use, header, shown));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], model_->Events.ItemPtr(3));
  EXPECT_TRUE(shown);
  EXPECT_EQ(use, 1);
  // Groups run from 0 to 2. A refused call also empties the list, which still held an item from
  // the call before.
  EXPECT_FALSE(model_->GetGroup(3, items, false, w, lo, hi, use, header, shown));
  EXPECT_TRUE(items.empty());

  // Deleting group 1: its two items go, the later group moves down.
  model_->DeleteGroup(1);
  EXPECT_EQ(model_->GroupCount, 2);
  EXPECT_EQ(model_->Headers, (std::vector<std::string>{"None", "Mars"}));
  ASSERT_EQ(model_->Events.Count(), 3);
  // Items 0, 2 and 4 remain. Those of group 2 now carry index 1, in step with the lists that moved
  // down.
  EXPECT_EQ(model_->Events.ItemPtr(0)->event.GrInd, 0);
  EXPECT_EQ(model_->Events.ItemPtr(1)->event.GrInd, 1);
  EXPECT_EQ(model_->Events.ItemPtr(2)->event.GrInd, 1);
  EXPECT_EQ(model_->GroupSeries.size(), 2u);
  EXPECT_EQ(model_->Weights.Count(), 2);
  // 2 equals the new count and is the first index out of range; such calls change neither groups
  // nor items.
  for (std::int32_t g : {2, 5, -1}) {
    model_->DeleteGroup(g);
    EXPECT_EQ(model_->GroupCount, 2);
    EXPECT_EQ(model_->Events.Count(), 3);
  }
}

// The barometer from hand-set group series of a calculated model.
class BarometerTest : public BradleyTest {
 protected:
  void Groups(const std::vector<std::vector<double>>& series, const std::vector<double>& weights,
              const std::vector<std::int32_t>& use) {
    model_->GroupCount = static_cast<std::int32_t>(series.size());
    model_->InitGroups();
    for (std::size_t g = 0; g < series.size(); ++g) {
      for (std::size_t b = 0; b < series[g].size(); ++b)
        model_->GroupSeries[g]->Put(static_cast<std::int32_t>(b) + 1, series[g][b]);
      model_->Weights.Put(static_cast<std::int32_t>(g), weights[g]);
      model_->UseWeights.Put(static_cast<std::int32_t>(g), use[g]);
    }
    // A calculated model with these series and their bar-to-bar changes.
    model_->Calculated = true;
    for (std::size_t g = 0; g < series.size(); ++g)
      for (std::size_t b = 0; b + 1 < series[g].size(); ++b) {
        const double here = series[g][b], after = series[g][b + 1];
        // A gap at either end leaves the change missing; subtracting the marker would give a
        // number that looks real. The last bar has no successor and is not reached.
        model_->GroupSpeeds[g]->Put(static_cast<std::int32_t>(b) + 1,
                                    IsMissing(here) || IsMissing(after) ? kMissing : after - here);
      }
  }

  // Bars 1.. of a per-bar list.
  std::vector<double> Values(const TQoraDoubleList& list) const {
    std::vector<double> out;
    for (std::int32_t i = 1; i < list.Count(); ++i) out.push_back(list.Get(i));
    return out;
  }
  std::vector<double> Points() const {
    std::vector<double> out;
    // Turning points are a plain list of bar positions, not one entry per bar, so slot 0 counts.
    for (std::int32_t i = 0; i < model_->TurningPoints.Count(); ++i)
      out.push_back(model_->TurningPoints.Get(i));
    return out;
  }
};

TEST_F(BarometerTest, SpeedsGiveTurningPoints) {
  struct Case {
    const char* name;
    std::vector<double> speed;  // bars 1..
    std::vector<double> points;
  };
  const double x = kMissing;
  // Speeds a at bar i and b at bar i + 1 of opposite sign cross at i + a / (a - b): 2 and -2 at
  // bar 10 give 10 + 2 / 4 = 10.5, and 1 and -3 at bar 1 give 1.25. Two zeros have no such
  // quotient and count at the first bar.
  const std::vector<Case> cases = {
      {"0 and 0 cross at the first", {0, 0, 1, 2}, {1, 2}},
      {"2 and -2 at bars 10 and 11 give 10.5", {5, 5, 5, 5, 5, 5, 5, 5, 5, 2, -2, -2}, {10.5}},
      {"1 and -3 give a quarter", {1, -3, -3}, {1.25}},
      {"never a change of sign", {1, 2, 3, 0.5, 9}, {}},
      {"no value breaks a pair", {1, x, -1, -1}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model_->Speed.Clear();
    model_->Speed.Add(x);
    for (double v : c.speed) model_->Speed.Add(v);
    // Fills up to 21 entries, the length of a per-bar list here; missing values form no pair and
    // add no points.
    for (std::int32_t b = model_->Speed.Count(); b <= 20; ++b) model_->Speed.Add(x);
    model_->FindTurningPoints(0);
    EXPECT_EQ(Points(), std::vector<double>(c.points.begin(), c.points.end()))
        << model_->TurningPoints.Count();
  }
}

TEST_F(BarometerTest, UseWeightLastBarsAndInversion) {
  // Group 0 rises by one a bar; group 1 has weight 0, group 2 use 0.
  std::vector<double> rising, wild, other;
  for (int b = 1; b <= 20; ++b) {
    rising.push_back(b);
    wild.push_back(100.0 * (b % 3));
    other.push_back(-50.0 * b);
  }
  // Only group 0 may count, giving 2 * b. The other two have large values, so a leak from either
  // would show at once.
  Groups({rising, wild, other}, {2, 0, 7}, {1, 1, 0});
  model_->ComputeBarometer(0, false, -1);
  for (std::int32_t b = 1; b <= 20; ++b) EXPECT_DOUBLE_EQ(model_->Barometer.Get(b), 2.0 * b);
  for (std::int32_t b = 1; b < 20; ++b) EXPECT_DOUBLE_EQ(model_->Speed.Get(b), 2.0);
  EXPECT_TRUE(IsMissing(model_->Speed.Get(20)));
  EXPECT_TRUE(IsMissing(model_->Barometer.Get(0)));

  struct Case {
    std::int32_t last_bars;
    std::int32_t first_computed;
  };
  // The first bar computed is 20 - last_bars, but at least 1, and -1 means all bars: 5 gives 15, 0
  // gives bar 20 alone, 25 is held at 1.
  for (const Case& c : {Case{-1, 1}, Case{5, 15}, Case{19, 1}, Case{25, 1}, Case{0, 20}}) {
    SCOPED_TRACE(c.last_bars);
    model_->ComputeBarometer(0, false, c.last_bars);
    for (std::int32_t b = 1; b <= 20; ++b) {
      // The full computation before had filled every bar, so this also shows that bars before the
      // start are cleared, not left with old values.
      EXPECT_EQ(IsMissing(model_->Barometer.Get(b)), b < c.first_computed) << b;
      EXPECT_EQ(IsMissing(model_->Speed.Get(b)), b < c.first_computed || b == 20) << b;
    }
  }

  // A speed that crosses zero: zones, points and their places keep, the
  // barometer and speed change sign.
  std::vector<double> wave;
  for (int b = 1; b <= 20; ++b) wave.push_back(std::sin(b / 3.0) * 10);
  Groups({wave}, {1}, {1});
  model_->ComputeBarometer(0, false, -1);
  const std::vector<double> barometer = Values(model_->Barometer), speed = Values(model_->Speed),
                            zones = Values(model_->Zones), points = Points();
  // With no points at all the comparisons after the inversion would prove nothing.
  ASSERT_FALSE(points.empty());
  model_->ComputeBarometer(0, true, -1);
  for (std::size_t i = 0; i < barometer.size(); ++i) {
    // A missing value stays the marker and is not negated.
    EXPECT_EQ(model_->Barometer.Get(static_cast<std::int32_t>(i) + 1),
              IsMissing(barometer[i]) ? kMissing : -barometer[i]);
    EXPECT_EQ(model_->Speed.Get(static_cast<std::int32_t>(i) + 1),
              IsMissing(speed[i]) ? kMissing : -speed[i]);
  }
  EXPECT_EQ(Values(model_->Zones), zones);
  EXPECT_EQ(Points(), points);

  // Smoothing changes the per-bar speed only.
  model_->ComputeBarometer(2, false, -1);
  EXPECT_EQ(Points(), points);
  EXPECT_EQ(Values(model_->Zones), zones);
  EXPECT_NE(Values(model_->Speed), speed);
}

std::string Number(double v) {
  if (IsMissing(v)) return "nan";
  std::ostringstream s;
  // 17 significant digits bring a double back exactly, so rounding in the text adds no difference
  // to the comparison.
  s.precision(17);
  s << v;
  return s.str();
}

std::vector<double> ParseLine(const std::string& line) {
  std::vector<double> out;
  std::istringstream in(line);
  // The word "nan" is caught before std::stod, which would turn it into a real NaN instead of the
  // program's missing marker. An empty line gives an empty list, as when there are no turning
  // points.
  std::string word;
  while (in >> word) out.push_back(word == "nan" ? kMissing : std::stod(word));
  return out;
}

void ExpectNear(const std::vector<double>& ours, const std::vector<double>& theirs) {
  ASSERT_EQ(ours.size(), theirs.size());
  for (std::size_t i = 0; i < ours.size(); ++i) {
    if (IsMissing(theirs[i])) {
      EXPECT_TRUE(IsMissing(ours[i])) << i << ": " << ours[i];
    } else {
      // The tolerance is relative above 1 and absolute below it: 1e-12 for 0.01, 2.5e-10 for 250.
      EXPECT_NEAR(ours[i], theirs[i], 1e-12 * std::max(1.0, std::fabs(theirs[i]))) << i;
    }
  }
}

TEST_F(BarometerTest, MatchesMaskedNumpySums) {
  // A fixed seed keeps the data the same from run to run. It is drawn on across both passes, so
  // the second one gets other numbers.
  std::mt19937 random(135);
  std::uniform_real_distribution<double> value(-3, 3);
  std::uniform_int_distribution<int> gap(0, 9);
  for (std::int32_t last_bars : {-1, 12}) {
    SCOPED_TRACE(last_bars);
    const std::size_t groups = 6;
    std::vector<std::vector<double>> series(groups);
    std::vector<double> weights;
    std::vector<std::int32_t> use;
    for (std::size_t g = 0; g < groups; ++g) {
      for (int b = 1; b <= 20; ++b)
        series[g].push_back(gap(random) == 0 ? kMissing : value(random));
      // Group 3 drops out by its weight and group 4 by its use, so that both ways of leaving a
      // group out reach the comparison.
      weights.push_back(g == 3 ? 0.0 : value(random));
      use.push_back(g == 4 ? 0 : 1);
    }
    // Two bars without any value.
    for (auto& s : series) s[6] = s[7] = kMissing;
    Groups(series, weights, use);
    model_->ComputeBarometer(0, false, last_bars);

    const std::string input = dir_.file("bradley_oracle.txt");
    {
      // The inner scope closes the stream, so that the whole text is on disk before Python opens
      // it.
      std::ofstream out(input);
      out << 20 << ' ' << groups << ' ' << last_bars << '\n';
      for (double w : weights) out << Number(w) << ' ';
      out << '\n';
      for (std::int32_t u : use) out << u << ' ';
      out << '\n';
      for (const auto& s : series) {
        // Stands for slot 0, so that a column number in the script is the bar number.
        out << "nan";
        for (double v : s) out << ' ' << Number(v);
        out << '\n';
      }
    }
    QProcess python;
    // Debian's own python3, where python3-numpy installs.
    python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/bradley_oracle.py",
                                      QString::fromStdString(input)});
    // Also false when the process cannot start, so a machine without this Python fails here.
    ASSERT_TRUE(python.waitForFinished(120000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::istringstream lines(python.readAllStandardOutput().toStdString());
    std::string barometer, speed, zones, points;
    std::getline(lines, barometer);
    std::getline(lines, speed);
    std::getline(lines, zones);
    std::getline(lines, points);
    // Unlike Values, this keeps slot 0, because the script's lines include it.
    const auto with_zero = [](const TQoraDoubleList& list) {
      std::vector<double> out;
      for (std::int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
      return out;
    };
    ExpectNear(with_zero(model_->Barometer), ParseLine(barometer));
    ExpectNear(with_zero(model_->Speed), ParseLine(speed));
    ExpectNear(with_zero(model_->Zones), ParseLine(zones));
    ExpectNear(with_zero(model_->TurningPoints), ParseLine(points));
  }
}

class BradleyFileTest : public BradleyTest {};

TEST_F(BradleyFileTest, ThreeGroupsWriteAndReadBack) {
  model_->GroupCount = 3;
  model_->InitGroups();
  model_->Headers = {"Sun", "", "Venus"};
  model_->Weights.Put(0, 1.5);
  model_->Weights.Put(2, -0.25);
  model_->UseWeights.Put(1, 0);
  model_->WeightsMin.Put(2, -4);
  model_->WeightsMax.Put(2, 8);
  // Active is not written to the file, so the 0 set here must come back as 1.
  model_->Active.Put(1, 0);
  model_->Events.HEADER = "Terms";
  model_->Events.Add(Event(2, 2), "", 1, 1e10, 1e10, 2.2);
  const std::string file = dir_.file("terms.brd");
  ASSERT_TRUE(model_->SaveToIni(file));

  const TSpecIniFile ini(file);
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_CountGroups", ""), "3");
  // The separator follows every header, so an empty one shows as two in a row and keeps its
  // position.
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_Headers", ""), "Sun@@Venus@");
  // The lists are written with one entry more than there are groups, a final 0. Real numbers are
  // parted by semicolons, whole ones by commas.
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_Weights", ""), "1.5;0;-0.25;0;");
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_UseWeights", ""), "1,0,1,0,");
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_WeightsMin", ""), "-10;-10;-4;0;");
  EXPECT_EQ(ini.ReadString("OPTIONS", "Brad_Active", "none"), "none");

  TBradleyTEvList loaded(*table_);
  ASSERT_TRUE(loaded.LoadFromIni(file));
  EXPECT_EQ(loaded.GroupCount, 3);
  // The empty header keeps its place.
  EXPECT_EQ(loaded.Headers, model_->Headers);
  EXPECT_EQ(loaded.Weights.Get(0), 1.5);
  EXPECT_EQ(loaded.Weights.Get(2), -0.25);
  EXPECT_EQ(loaded.UseWeights.Get(1), 0);
  EXPECT_EQ(loaded.WeightsMin.Get(2), -4.0);
  EXPECT_EQ(loaded.WeightsMax.Get(2), 8.0);
  for (std::int32_t g = 0; g < 3; ++g) EXPECT_EQ(loaded.Active.Get(g), 1);
  ASSERT_EQ(loaded.Events.Count(), 1);
  EXPECT_EQ(loaded.Events.ItemPtr(0)->event.GrInd, 2);
  // Results are not stored. The series of a loaded model are sized to the table but wait for a
  // calculation.
  EXPECT_FALSE(loaded.Calculated);
  EXPECT_EQ(loaded.GroupSeries[2]->Count(), 21);
}

TEST_F(BradleyFileTest, MissingKeysAndFilesGiveTheDefaultGroup) {
  const std::string plain = dir_.file("plain.brd");
  ASSERT_TRUE(test::WriteFileBytes(plain, "[OPTIONS]\r\nHEADER=Plain\r\n"));
  const std::string empty = dir_.file("empty.brd");
  ASSERT_TRUE(test::WriteFileBytes(empty, ""));
  for (const std::string& file : {plain, empty, dir_.file("missing.brd")}) {
    SCOPED_TRACE(file);
    TBradleyTEvList loaded(*table_);
    // Loading must drop this item, even when the file does not exist.
    loaded.Events.Add(Event(1, 0), "", 1, 1e10, 1e10, 2.2);
    ASSERT_TRUE(loaded.LoadFromIni(file));
    EXPECT_EQ(loaded.Events.Count(), 0);
    ASSERT_EQ(loaded.GroupCount, 1);
    EXPECT_EQ(loaded.Headers, std::vector<std::string>{""});
    EXPECT_EQ(loaded.Weights.Get(0), 0.0);
    // These defaults differ from those of InitGroups, which sets limits of -10 and 10 and the
    // header "None".
    EXPECT_EQ(loaded.WeightsMin.Get(0), 1.0);
    EXPECT_EQ(loaded.WeightsMax.Get(0), 1.0);
    EXPECT_EQ(loaded.UseWeights.Get(0), 1);
    EXPECT_EQ(loaded.Active.Get(0), 1);
  }
}

TEST_F(BradleyFileTest, TheGroupCountIsHeldToTheHeadersOfTheFile) {
  struct Case {
    const char* what;
    const char* keys;
    std::int32_t groups;
  };
  // The count is held to the pieces of the header text, and splitting "A@B@" gives three: A, B and
  // an empty one. Without headers there is one empty piece. A negative count becomes 0. Unchecked,
  // the largest count would size every list for over two thousand million groups.
  const Case cases[] = {
      {"the largest count, no headers", "Brad_CountGroups=2147483647\r\n", 1},
      {"the largest count, two headers", "Brad_CountGroups=2147483647\r\nBrad_Headers=A@B@\r\n", 3},
      {"fewer groups than headers", "Brad_CountGroups=1\r\nBrad_Headers=A@B@\r\n", 1},
      {"a negative count", "Brad_CountGroups=-4\r\nBrad_Headers=A@B@\r\n", 0},
  };
  const std::string file = dir_.file("count.brd");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(test::WriteFileBytes(file, std::string("[OPTIONS]\r\nHEADER=Terms\r\n") + c.keys));
    TBradleyTEvList loaded(*table_);
    ASSERT_TRUE(loaded.LoadFromIni(file));
    EXPECT_EQ(loaded.GroupCount, c.groups);
    EXPECT_EQ(loaded.Headers.size(), static_cast<std::size_t>(c.groups));
    EXPECT_EQ(loaded.GroupSeries.size(), static_cast<std::size_t>(c.groups));
  }

  // What a saving writes reads back whole, byte for byte through a second
  // saving.
  model_->GroupCount = 4;
  model_->InitGroups();
  // The empty last header is the hard case: "Sun@@Moon@@" splits into five pieces, and the count
  // of 4 has to cut off the fifth.
  model_->Headers = {"Sun", "", "Moon", ""};
  model_->Events.HEADER = "Terms";
  // What a model read holds: an empty formula reads as "L1".
  model_->Events.FORMULA = "L1";
  const std::string saved = dir_.file("saved.brd");
  ASSERT_TRUE(model_->SaveToIni(saved));
  TBradleyTEvList loaded(*table_);
  ASSERT_TRUE(loaded.LoadFromIni(saved));
  EXPECT_EQ(loaded.GroupCount, 4);
  const std::string again = dir_.file("again.brd");
  ASSERT_TRUE(loaded.SaveToIni(again));
  EXPECT_EQ(test::ReadFileBytes(again), test::ReadFileBytes(saved));
}

TEST_F(BradleyFileTest, ModelKindFromTheSecondWordOfTheName) {
  struct Case {
    const char* name;
    int kind;
  };
  // The kind is the first digit of the second word, and only if the word has more than that one
  // character: "5x" and "51" give 5, "5" alone gives the default 2. The digits 0 and 9 are refused
  // as well. An empty first word does no harm, as "@8a" gives 8.
  const Case cases[] = {{"Terms@5x@more", 5}, {"Terms@51", 5}, {"Terms@5", 2}, {"Terms@9x", 2},
                        {"Terms@0x", 2},      {"Terms", 2},    {"@8a", 8}};
  const std::string file = dir_.file("kind.brd");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    model_->Events.HEADER = c.name;
    ASSERT_TRUE(model_->SaveToIni(file));
    TBradleyTEvList loaded(*table_);
    ASSERT_TRUE(loaded.LoadFromIni(file));
    EXPECT_EQ(loaded.ModelKind, c.kind);
  }
}

}  // namespace
}  // namespace pendrel
