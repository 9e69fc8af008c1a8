/*
 * Checks the random LBC step in three stages: turning a number r in 0 to 1 into a bar, moving the
 * profile's Lbc there and working out the view around it, then recalculating spectra and
 * retraining nets. The first stage is a pure function, so a table of edge cases covers it. The
 * second runs on a real history and table filled by the fixture, with the Lbc kept in the profile
 * between calls. The third sees the windows only through interfaces, which fakes implement to
 * record the calls made on them.
 */
#include "commands/random_lbc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/program_flags.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

TEST(RandomLbcBar, LandsInTheRecentShareForEverySeed) {
  // Percent 1 of 1,000 bars leaves the first 990 out.
  for (std::uint32_t seed : {1u, 2u, 7u, 42u, 1000u, 65535u, 123456789u}) {
    SCOPED_TRACE(seed);
    // The generator is shared by the whole program; seeding it makes the 200 draws repeatable from
    // the seed in the trace.
    ProgramRandom().Seed(seed);
    for (int i = 0; i < 200; ++i) {
      const std::int32_t bar = RandomLbcBar(1000, 1, ProgramRandom().Value());
      EXPECT_GE(bar, 990);
      EXPECT_LE(bar, 1000);
    }
  }
}

TEST(RandomLbcBar, EdgesAndRounding) {
  struct Case {
    const char* name;
    std::int32_t bars, percent;
    double r;
    std::int32_t bar;
  };
  // The expected bar is the number of bars left out plus r times the rest, rounded and held to at
  // least 1 while there are bars. For 100 bars at 50 percent and r 0.5 that is 50 + 0.5 * 50 = 75.
  // Halves round to the even number, hence 7.5 to 8 but 6.5 to 6.
  const Case cases[] = {
      {"all bars, r 0 would be bar 0", 1000, 100, 0.0, 1},
      {"all bars, r just below 1", 1000, 100, 0.9999, 1000},
      {"7.5 bars left out round to 8", 10, 25, 0.0, 8},
      {"6.5 bars left out round to 6", 10, 35, 0.0, 6},
      {"half way through the share", 100, 50, 0.5, 75},
      {"a percentage above 100 is 100", 100, 250, 0.0, 1},
      {"a percentage below 1 is 1", 1000, 0, 0.0, 990},
      {"one bar", 1, 50, 0.7, 1},
      {"no bars", 0, 50, 0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RandomLbcBar(c.bars, c.percent, c.r), c.bar);
  }
}

// A history of n daily bars (a binary step keeps the moments exact), the
// table over the same span with one table bar per price bar.
class PlaceRandomLbcTest : public test::ProgramStateTest {
 protected:
  static constexpr double kStep = 1.0 / 32768;
  // A failed ASSERT here leaves only Load, not the test that called it.
  void Load(int n) {
    TTime_Set& history = table_.History();
    history.TimeTick = kStep;
    Program().ExcludeWeekendsInNN = false;
    for (int i = 0; i < n; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = 1.0 + i * kStep;
      bar->Fields[3] = 100 + i;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    // The time range comes first: the axis and the table's range below are both built from its
    // first and last bar times.
    history.ComputeTimeRange();
    history.BuildTimeAxis(history.LastBarTime);
    table_.SetTimeRange(history.FirstBarTime, history.LastBarTime);
    ASSERT_EQ(table_.Reallocate(n), TReallocation::Done);
  }
  // Bars count from 1, so bar 5 lies at 1.0 + 4 * kStep. The moments are exact, which lets the
  // tests compare them with EXPECT_EQ.
  double BarMoment(int bar) { return table_.History().Bar(bar)->Moment; }

  // Must stay declared before profile_, which is constructed from it.
  TFindDynamic table_;
  TPredictorProfile profile_{table_};
};

TEST_F(PlaceRandomLbcTest, RandomModeViewsTheBarsAroundTheLbc) {
  Load(100);
  // Mode and the view's width keep their defaults: random mode, 20 bars on either side.
  TRandomLbcParams params;
  params.RecentPercent = 100;
  // r 0.05 of 100 bars: bar 5.
  auto view = PlaceRandomLbc(table_, profile_, params, 0.05);
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(profile_.Lbc(), BarMoment(5));
  EXPECT_EQ(view->FirstSlot, 1);  // 20 before bar 5 is held to bar 1
  EXPECT_EQ(view->LastSlot, 25);
  EXPECT_EQ(view->FirstMoment, BarMoment(1));
  EXPECT_EQ(view->LastMoment, BarMoment(25));
  EXPECT_EQ(view->FirstIndex, 1);
  EXPECT_EQ(view->LastIndex, 25);

  // At the end the view stops at the last bar, which is the table's last
  // moment too.
  view = PlaceRandomLbc(table_, profile_, params, 0.9999);
  ASSERT_TRUE(view.has_value());
  // 0.9999 * 100 = 99.99 rounds to bar 100; the view starts at 100 - 20 = 80.
  EXPECT_EQ(profile_.Lbc(), BarMoment(100));
  EXPECT_EQ(view->FirstSlot, 80);
  EXPECT_EQ(view->LastSlot, 100);
  EXPECT_EQ(view->LastMoment, BarMoment(100));
}

TEST_F(PlaceRandomLbcTest, EvenShiftStopsAtTheLastBarsTime) {
  Load(50);
  profile_.SetLbc(BarMoment(47));
  TRandomLbcParams params;
  params.Mode = 1;
  params.EvenShift = 2;
  params.BarsBefore = 5;
  params.BarsAfter = 5;
  auto view = PlaceRandomLbc(table_, profile_, params, 0.0);
  ASSERT_TRUE(view.has_value());
  // The shift counts from where the Lbc stands: 47 + 2 = 49, and the view begins at 49 - 5 = 44.
  EXPECT_EQ(profile_.Lbc(), BarMoment(49));
  EXPECT_EQ(view->FirstIndex, 44);
  EXPECT_EQ(view->LastIndex, 50);  // 54 held to the last axis entry
  EXPECT_EQ(view->LastSlot, 50);
  // Two more shifts go past the last bar: the moment stays at its time.
  PlaceRandomLbc(table_, profile_, params, 0.0);
  // Each call goes on from the Lbc the one before left in the profile: the first aims at 51 and is
  // held to 50, the second starts at 50 and stays.
  view = PlaceRandomLbc(table_, profile_, params, 0.0);
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(profile_.Lbc(), BarMoment(50));
  EXPECT_EQ(view->LastSlot, 50);
}

// Load is not called, so the history has no bars. Both modes must return no view and leave the Lbc
// alone.
TEST_F(PlaceRandomLbcTest, EmptyHistoryDoesNothing) {
  const double before = profile_.Lbc();
  EXPECT_FALSE(PlaceRandomLbc(table_, profile_, TRandomLbcParams{}, 0.5).has_value());
  TRandomLbcParams shift;
  shift.Mode = 1;
  EXPECT_FALSE(PlaceRandomLbc(table_, profile_, shift, 0.5).has_value());
  EXPECT_EQ(profile_.Lbc(), before);
}

// Records what the step did to it.
class FakeNet : public TRandomLbcNeuralNet {
 public:
  // The defaults describe a net that is ready to retrain; a test changes just what it needs.
  bool busy = false, trained = true;
  std::int32_t inputs = 2, outputs = 1;
  // One list for all the actions, so comparing it checks their order as well as their presence.
  std::vector<std::string> log;
  bool RandomLbcBusy() const override { return busy; }
  std::int32_t RandomLbcInputEvents() const override { return inputs; }
  std::int32_t RandomLbcOutputEvents() const override { return outputs; }
  bool RandomLbcTrained() const override { return trained; }
  void RandomLbcResultsOutdated() override { log.push_back("outdated"); }
  void RandomLbcRandomize() override { log.push_back("randomize"); }
  void RandomLbcTrain(std::int32_t steps) override {
    log.push_back("train " + std::to_string(steps));
  }
  void RandomLbcShowResults() override { log.push_back("results"); }
};

class FakeSpectrum : public TRandomLbcSpectrum {
 public:
  bool busy = false;
  int recalculated = 0;
  bool RandomLbcBusy() const override { return busy; }
  void RandomLbcRecalculate() override { ++recalculated; }
};

TEST(RunRandomLbcWindows, NetsRetrainOnlyWhenReadyAndRandomiseOnlyTrainedOnes) {
  using Log = std::vector<std::string>;
  // The step count comes from the default KSteps, which is in thousands.
  const Log randomized = {"outdated", "randomize", "train 10000", "results"};
  const Log kept = {"outdated", "train 10000", "results"};
  struct Case {
    const char* name;
    std::int32_t mode;
    bool randomize;
    bool trained, busy;
    std::int32_t inputs, outputs;
    Log log;
  };
  // A net is retrained if it is idle and has at least two input events and one output event. Its
  // weights are randomised first if it was trained before and either the mode is random or
  // RandomizeNets is on.
  const Case cases[] = {
      {"random mode, randomize on", 0, true, true, false, 2, 1, randomized},
      {"random mode randomises even with randomize off", 0, false, true, false, 2, 1, randomized},
      {"even shift with randomize off keeps the weights", 1, false, true, false, 2, 1, kept},
      {"even shift with randomize on", 1, true, true, false, 2, 1, randomized},
      {"a net never trained is not randomised", 0, true, false, false, 2, 1, kept},
      {"a busy net is skipped", 0, true, true, true, 2, 1, {}},
      {"one input event is too few", 0, true, true, false, 1, 1, {}},
      {"no output events", 0, true, true, false, 2, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new net for each case, so its log starts empty.
    FakeNet net;
    net.trained = c.trained;
    net.busy = c.busy;
    net.inputs = c.inputs;
    net.outputs = c.outputs;
    TRandomLbcParams params;
    params.Mode = c.mode;
    params.RandomizeNets = c.randomize;
    RunRandomLbcWindows(params, {}, {&net});
    EXPECT_EQ(net.log, c.log);
  }
}

TEST(RunRandomLbcWindows, SwitchesAndBusySpectra) {
  FakeSpectrum idle, busy;
  busy.busy = true;
  FakeNet net;
  TRandomLbcParams params;
  params.KSteps = 3;
  RunRandomLbcWindows(params, {&idle, &busy}, {&net});
  EXPECT_EQ(idle.recalculated, 1);
  EXPECT_EQ(busy.recalculated, 0);
  // Entry 2 is the training, after "outdated" and "randomize"; KSteps 3 gives 3000 steps.
  EXPECT_EQ(net.log.at(2), "train 3000");

  params.RecalculateSpectra = false;
  params.TrainNets = false;
  net.log.clear();
  RunRandomLbcWindows(params, {&idle}, {&net});
  // The counter was not reset, so still 1 means the second run left the spectrum alone.
  EXPECT_EQ(idle.recalculated, 1);
  EXPECT_TRUE(net.log.empty());
}

}  // namespace
}  // namespace pendrel
