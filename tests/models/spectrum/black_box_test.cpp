// The Black Box index: the cells of each event, the weighted sum, weight
// edits without a new evaluation, the grid's selected-interval list, and a
// broken calculation.
#include "models/spectrum/black_box/black_box.h"

#include <gtest/gtest.h>

#include <map>

#include "astro_events/orbs/orb_kernels.h"
#include "astro_kernel/chart/orb_settings.h"
#include "foundation/math/missing_value.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Answers from a table of (slot, event) -> (value, deviation), counting its
// calls.
class TCountingEvaluator : public TBlackBoxEvaluator {
 public:
  // Appends the entries of the asked slot and ignores the event list. A slot without entries adds
  // nothing, which is how a test states that no event occurred there.
  void Evaluate(const TEvList&, std::int32_t slot,
                std::vector<TEvInfoElementAbout>& occurrences) override {
    ++Calls;
    for (const auto& [key, hit] : Hits)
      if (key.first == slot) {
        TEvInfoElementAbout o;
        o.Index = key.second;
        o.Value = hit.first;
        o.Distance = hit.second;
        occurrences.push_back(o);
      }
  }
  std::map<std::pair<std::int32_t, int>, std::pair<double, double>> Hits;
  // Calculate asks once per slot, so two slots make two calls, and an unchanged count proves that
  // nothing was evaluated again.
  int Calls = 0;
};

// Each test starts with three events of weight 1 and an evaluator without hits.
class BlackBoxTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    for (int e = 0; e < 3; ++e) {
      TEventDef def;
      def.Lag = e;  // three distinct events
      box_.AddEvent(def, "event " + std::to_string(e));
    }
  }
  // Copies the index into a plain vector so that it can be compared as a whole, slot 0 included.
  std::vector<double> Index() const {
    return {box_.Index.Items().begin(), box_.Index.Items().end()};
  }

  TBlackBoxModel box_;
  TCountingEvaluator evaluator_;
};

TEST_F(BlackBoxTest, NewEventsStartWithWeightOneAndNoOrb) {
  const TEvListItem& item = box_.Model.ItemList()[0];
  EXPECT_EQ(item.WEIGHT, 1);
  EXPECT_TRUE(IsMissing(item.Orb_Prop));
  EXPECT_TRUE(IsMissing(item.Orb_Shift));
  EXPECT_EQ(item.OrbKernelParam, 2.7);
  EXPECT_EQ(*item.name, "event 0");
}

TEST_F(BlackBoxTest, CellsAreValuesOrOrbWeightsAndZeroWithoutAnOccurrence) {
  // Event 0 plain; event 1 with orb 2 around centre 0; event 2 with an orb
  // but no centre.
  TEvListItem& orbed = *box_.Model.ItemPtr(1);
  orbed.Orb_Prop = 2;
  orbed.Orb_Shift = 0;
  box_.Model.ItemPtr(2)->Orb_Prop = 2;
  evaluator_.Hits[{1, 0}] = {5, 0.5};
  evaluator_.Hits[{1, 1}] = {5, 0.5};  // within the orb
  evaluator_.Hits[{2, 1}] = {5, 3.0};  // beyond it
  evaluator_.Hits[{2, 2}] = {7, 3.0};  // no centre: the value
  struct Case {
    const char* name;
    int kind;
  } cases[] = {
      {"triangle", 0}, {"synodic curve", 1}, {"normal distribution", 2}, {"Mexican wavelet", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Orbs().OrbFigureKind = c.kind;
    // Slots run from 1 to 3. Slot 0 exists but stays missing, which is why the index has four
    // entries.
    ASSERT_TRUE(box_.Calculate(3, evaluator_));
    ASSERT_EQ(box_.Series.size(), 3u);
    // With an orb and a centre the cell is the weight of the deviation alone; the value 5 of the
    // occurrence does not enter it.
    const double within = OrbWeight(c.kind, 2, 0, 2.7, 0.5);
    const double beyond = OrbWeight(c.kind, 2, 0, 2.7, 3.0);
    EXPECT_NEAR(box_.Series[1]->Get(1), within, 1e-9);
    EXPECT_NEAR(box_.Series[1]->Get(2), beyond, 1e-9);
    // The wavelet is left out because its weight need not be zero beyond the orb.
    if (c.kind != 4) {
      EXPECT_EQ(beyond, 0);
    }
    EXPECT_EQ(box_.Series[0]->Get(1), 5);
    EXPECT_EQ(box_.Series[0]->Get(2), 0);  // no occurrence
    EXPECT_EQ(box_.Series[2]->Get(2), 7);
    EXPECT_EQ(box_.Series[2]->Get(3), 0);
    EXPECT_EQ(box_.Series[0]->Get(0), kMissing);
    ASSERT_EQ(box_.Index.Count(), 4);
    EXPECT_EQ(box_.Index.Get(0), kMissing);
    EXPECT_NEAR(box_.Index.Get(1), 5 + within, 1e-9);
    // Event 0 has no occurrence in slot 2 and adds zero, event 1 adds its weight beyond the orb
    // and event 2 its plain value of 7.
    EXPECT_NEAR(box_.Index.Get(2), beyond + 7, 1e-9);
    EXPECT_EQ(box_.Index.Get(3), 0);
  }
}

TEST_F(BlackBoxTest, WeightEditsRecomputeWithoutEvaluating) {
  evaluator_.Hits[{1, 0}] = {2, kMissing};
  evaluator_.Hits[{2, 1}] = {3, kMissing};
  ASSERT_TRUE(box_.Calculate(2, evaluator_));
  EXPECT_EQ(evaluator_.Calls, 2);
  EXPECT_EQ(Index(), (std::vector<double>{kMissing, 2, 3}));
  struct Case {
    const char* text;
    bool read;
    double slot2;
  } cases[] = {{"2.5", true, 7.5}, {"-1,5", true, -4.5}, {"abc", false, -4.5}, {"", false, -4.5}};
  // The cases build on each other. Event 1 has the cell 3 in slot 2, so 2.5 gives 7.5, and -1,5
  // with a decimal comma gives -4.5. Text that cannot be read is refused and leaves the last
  // weight in force.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(box_.SetWeightText(1, c.text), c.read);
    EXPECT_EQ(box_.Index.Get(2), c.slot2);
  }
  EXPECT_EQ(evaluator_.Calls, 2);
}

TEST_F(BlackBoxTest, MissingCellsAndUnsetWeightsCountNothing) {
  evaluator_.Hits[{1, 0}] = {kMissing, kMissing};
  evaluator_.Hits[{1, 1}] = {4, kMissing};
  evaluator_.Hits[{1, 2}] = {6, kMissing};
  box_.Model.ItemPtr(2)->WEIGHT = kMissing;
  ASSERT_TRUE(box_.Calculate(1, evaluator_));
  // Event 0 has a missing value and event 2 a missing weight, so just event 1 counts, with 4 * 1.
  EXPECT_EQ(box_.Index.Get(1), 4);
}

TEST_F(BlackBoxTest, SelectedIntervalListsTheEventsActiveInView) {
  evaluator_.Hits[{2, 0}] = {1, kMissing};
  evaluator_.Hits[{8, 2}] = {-1, kMissing};
  evaluator_.Hits[{5, 1}] = {0, kMissing};  // a zero cell does not count
  ASSERT_TRUE(box_.Calculate(10, evaluator_));
  // Without the filter the view does not matter and the list has every event.
  EXPECT_EQ(box_.GridList(false, 4, 9), (std::vector<int>{0, 1, 2}));
  // Event 2 is active at slot 8 with -1: a negative cell counts, a zero one does not. Event 0
  // occurs at slot 2, before this view.
  EXPECT_EQ(box_.GridList(true, 4, 9), (std::vector<int>{2}));
  EXPECT_EQ(box_.GridList(true, 1, 10), (std::vector<int>{0, 2}));
  // Beyond the series' end nothing is read.
  EXPECT_EQ(box_.GridList(true, 9, 400), (std::vector<int>{}));
}

TEST_F(BlackBoxTest, ABreakLeavesAnEmptyIndex) {
  evaluator_.Hits[{1, 0}] = {1, kMissing};
  // A finished calculation comes first, so that the break has an index to remove.
  ASSERT_TRUE(box_.Calculate(5, evaluator_));
  int steps = 0;
  // The third answer is false and stops the run before its five slots are done; the callback is
  // not asked again.
  EXPECT_FALSE(box_.Calculate(5, evaluator_, [&](std::int32_t) { return ++steps < 3; }));
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(box_.Calculated);
  EXPECT_EQ(box_.Index.Count(), 0);
  // The index stays empty until the next finished calculation.
  box_.ComputeIndex();
  EXPECT_EQ(box_.Index.Count(), 0);
  // The new weight is accepted even though there is no index to recompute.
  EXPECT_TRUE(box_.SetWeightText(0, "2"));
  EXPECT_EQ(box_.Index.Count(), 0);
}

}  // namespace
}  // namespace pendrel
