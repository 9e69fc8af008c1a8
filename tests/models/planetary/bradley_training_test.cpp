// Training the Bradley event weights: the step on a model whose
// occurrences a table gives, the correlation against numpy, the schedule
// and committee lengths; and the rectangle zoom of the Bradley view.
#include "models/planetary/bradley_training.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "astro_events/orbs/orb_kernels.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/orb_settings.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"
#include "models/planetary/bradley_terms.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

constexpr double kFirst = 0.25;
constexpr double kStep = DayInCenturies;
constexpr std::int32_t kBars = 400;
constexpr int kEvents = 6;

// A calendar event whose variant carries `id`, so that the evaluator tells
// the items apart.
TEventDef Event(int id, std::int32_t group) {
  TEventDef def;
  def.SetKind(14);
  def.GrInd = group;
  def.Fields<14>()->DAY1 = 0;
  def.Fields<14>()->DAY2 = ObjectSet{id};
  return def;
}

// A model of six items in two terms; item k occurs at the bars where
// (bar * (k + 3)) mod 7 < 3, with a strength that varies from bar to bar.
class TrainingTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    table_.SetTimeRange(kFirst, kFirst + (kBars - 1) * kStep);
    ASSERT_EQ(table_.Reallocate(kBars), TReallocation::Done);
    ModelOrbWeight() = &OrbWeight;
    model_ = std::make_unique<TBradleyTEvList>(table_);
    model_->Evaluate = [](const EventCall& call, EventResult& result) {
      const int id = static_cast<int>(call.Hit->Fields<14>()->DAY2);
      const int bar = static_cast<int>(std::lround((call.CurBarMoment - kFirst) / kStep)) + 1;
      if ((bar * (id + 3)) % 7 >= 3) return false;
      result.Value = 0.5 + 0.5 * std::sin(0.37 * bar + id);
      result.Value2 = 0;
      return true;
    };
    model_->GroupCount = 2;
    model_->InitGroups();
    model_->Weights.Put(0, 1);
    model_->Weights.Put(1, 2);
    for (int k = 0; k < kEvents; ++k) model_->Events.Add(Event(k, k % 2), "", 1, 1e10, 1e10, 2.2);
    ASSERT_TRUE(model_->Calculate(nullptr));
    model_->ComputeBarometer(0, false, -1);
    for (TEvListItem& item : model_->Events.ItemList()) item.event.SeriesTag = 1;
  }

  TFindDynamic table_;
  std::unique_ptr<TBradleyTEvList> model_;
};

TEST_F(TrainingTest, OneStepMovesTheMarkedWeightsAlongTheError) {
  // A bar where items occur.
  std::int32_t bar = 1;
  while (model_->BarHits(bar).size() < 2) ++bar;
  std::vector<double> target(kBars + 1, kMissing);
  target[static_cast<std::size_t>(bar)] = 10;
  const double y = model_->Barometer.Get(bar);
  // Item 1 is not in view, and term 0 is switched off for item 2's sake
  // below; their weights stay.
  std::vector<TEvListItem>& items = model_->Events.ItemList();
  items[1].event.SeriesTag = 0;
  std::vector<double> before;
  for (const TEvListItem& item : items) before.push_back(item.WEIGHT);
  ASSERT_TRUE(TrainStep(*model_, target, bar));
  for (const TEvInfoElementAbout& hit : model_->BarHits(bar)) {
    const std::size_t k = static_cast<std::size_t>(hit.Index);
    SCOPED_TRACE(k);
    if (k == 1) {
      EXPECT_EQ(items[k].WEIGHT, before[k]);
      continue;
    }
    const double term_weight = model_->Weights.Get(items[k].event.GrInd);
    EXPECT_NEAR(items[k].WEIGHT, before[k] + term_weight * kEventRate * hit.Value * (10 - y),
                1e-15);
  }

  // Nothing without a target, and nothing for a term not used.
  EXPECT_FALSE(TrainStep(*model_, std::vector<double>(kBars + 1, kMissing), bar));
  model_->UseWeights.Put(0, 0);
  model_->UseWeights.Put(1, 0);
  for (std::size_t k = 0; k < items.size(); ++k) before[k] = items[k].WEIGHT;
  TrainStep(*model_, target, bar);
  for (std::size_t k = 0; k < items.size(); ++k) EXPECT_EQ(items[k].WEIGHT, before[k]);

  // Cycle events learn at their own, slower rate; weights stay within 1e10.
  model_->UseWeights.Put(0, 1);
  model_->UseWeights.Put(1, 1);
  for (TEvListItem& item : items) {
    item.event.T = 30;
    item.WEIGHT = 0.5;
  }
  model_->RecomputeGroupSeries();
  model_->ComputeBarometer(0, false, -1);
  const double y30 = model_->Barometer.Get(bar);
  TrainStep(*model_, target, bar);
  const TEvInfoElementAbout& hit = model_->BarHits(bar)[0];
  const TEvListItem& learnt = items[static_cast<std::size_t>(hit.Index)];
  EXPECT_NEAR(
      learnt.WEIGHT,
      0.5 + model_->Weights.Get(learnt.event.GrInd) * kCycleEventRate * hit.Value * (10 - y30),
      1e-15);
  target[static_cast<std::size_t>(bar)] = 1e300;
  for (int i = 0; i < 3; ++i) TrainStep(*model_, target, bar);
  for (const TEvListItem& item : items) EXPECT_LE(std::abs(item.WEIGHT), kWeightBound);
}

// A step read straight from the items' records at every hit, to check the
// run's table against.
void ReferenceStep(TBradleyTEvList& model, std::span<const double> target, std::int32_t bar) {
  const double wanted = target[static_cast<std::size_t>(bar)];
  if (IsMissing(wanted) || IsMissing(model.Barometer.Get(bar))) return;
  const double y = model.RecomputeBar(bar);
  if (IsMissing(y)) return;
  std::vector<TEvListItem>& items = model.Events.ItemList();
  for (const TEvInfoElementAbout& hit : model.BarHits(bar)) {
    TEvListItem& item = items[static_cast<std::size_t>(hit.Index)];
    const std::int32_t group = item.event.GrInd;
    if (item.event.SeriesTag == 0 || group < 0 || group >= model.GroupCount) continue;
    double strength = hit.Value;
    if (!IsMissing(item.Orb_Prop) && !IsMissing(item.Orb_Shift))
      strength = ModelOrbWeight()(Orbs().OrbFigureKind, item.Orb_Prop, item.Orb_Shift,
                                  item.OrbKernelParam, hit.Distance);
    if (IsMissing(strength)) continue;
    const double rate = item.event.T == 30 || item.event.T == 31 ? kCycleEventRate : kEventRate;
    const double factor = model.Weights.Get(group) * model.UseWeights.Get(group);
    const double change =
        std::clamp(factor * ((rate * (wanted - y)) * strength), -kWeightBound, kWeightBound);
    item.WEIGHT = std::clamp(item.WEIGHT + change, -kWeightBound, kWeightBound);
  }
}

TEST_F(TrainingTest, RunTableGivesTheWeightsOfReadingEveryItem) {
  // Items of every kind of entry: one not in view, one cycle event, one
  // with an orb (a kernel whose value differs from the hit's), one in a
  // term the model does not have, and one that leaves the view mid-run;
  // term 1 weighs 2.
  ModelOrbWeight() = [](int, double orb, double centre, double, double) {
    return 0.25 + 0.1 * orb + 0.01 * centre;
  };
  std::vector<TEvListItem>& items = model_->Events.ItemList();
  items[1].event.SeriesTag = 0;
  items[2].event.T = 30;
  items[3].Orb_Prop = 3;
  items[3].Orb_Shift = 1;
  items[4].event.GrInd = 7;
  std::vector<double> target(kBars + 1, kMissing);
  for (std::int32_t b = 1; b <= kBars; ++b)
    if (b % 9 != 0) target[static_cast<std::size_t>(b)] = 3 * std::sin(0.05 * b);

  const auto run = [&](bool table_driven) {
    for (std::size_t k = 0; k < items.size(); ++k) items[k].WEIGHT = 0.1 * static_cast<double>(k);
    items[5].event.SeriesTag = 1;
    model_->RecomputeGroupSeries();
    model_->ComputeBarometer(0, false, -1);
    TTrainingTable table(*model_);
    std::uint32_t r = 7;
    for (int step = 0; step < 400; ++step) {
      if (step == 200) {
        // The view moves mid-run: the window builds the table again.
        items[5].event.SeriesTag = 0;
        table.Build(*model_);
      }
      r = r * 1664525u + 1013904223u;
      const std::int32_t bar = 1 + static_cast<std::int32_t>(r % kBars);
      if (table_driven)
        TrainStep(*model_, table, target, bar);
      else
        ReferenceStep(*model_, target, bar);
    }
    std::vector<double> weights;
    for (const TEvListItem& item : items) weights.push_back(item.WEIGHT);
    return weights;
  };
  const std::vector<double> reference = run(false);
  const std::vector<double> trained = run(true);
  ModelOrbWeight() = &OrbWeight;
  for (std::size_t k = 0; k < items.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(trained[k], reference[k]);  // bit for bit
  }
  // Every kind of entry was reached: the learning ones moved, the others
  // kept their start.
  EXPECT_EQ(trained[1], 0.1);
  EXPECT_EQ(trained[4], 0.1 * 4);
  for (std::size_t k : {2u, 3u, 5u}) EXPECT_NE(trained[k], 0.1 * static_cast<double>(k));
}

TEST_F(TrainingTest, TrainingFromFlatWeightsFindsAKnownWeighting) {
  // The target is the barometer of known item weights.
  const std::vector<double> known{1.5, -0.5, 0.8, 2.0, -1.2, 0.3};
  std::vector<TEvListItem>& items = model_->Events.ItemList();
  for (std::size_t k = 0; k < items.size(); ++k) items[k].WEIGHT = known[k];
  model_->RecomputeGroupSeries();
  model_->ComputeBarometer(0, false, -1);
  std::vector<double> target(kBars + 1, kMissing);
  for (std::int32_t b = 1; b <= kBars; ++b)
    target[static_cast<std::size_t>(b)] = model_->Barometer.Get(b);

  // From the reset: every weight 0, a flat barometer, no correlation.
  for (TEvListItem& item : items) item.WEIGHT = 0;
  model_->RecomputeGroupSeries();
  model_->ComputeBarometer(0, false, -1);
  EXPECT_TRUE(IsMissing(BarometerCorrelation(*model_, target, 1, 300)));
  ProgramRandom().Seed(12345);
  for (int step = 0; step < 40'000; ++step)
    TrainStep(*model_, target, TrainingBar(ProgramRandom().Value(), 1, 300));
  model_->RecomputeGroupSeries();
  model_->ComputeBarometer(0, false, -1);
  EXPECT_GT(BarometerCorrelation(*model_, target, 1, 300), 0.9);
  EXPECT_GT(BarometerCorrelation(*model_, target, 301, kBars), 0.9) << "and after the LBC";
}

TEST_F(TrainingTest, CorrelationAgreesWithNumpyAndNeedsTwentyFivePairs) {
  std::vector<double> target(kBars + 1, kMissing);
  for (std::int32_t b = 1; b <= kBars; ++b)
    if (b % 5 != 0) target[static_cast<std::size_t>(b)] = std::cos(0.05 * b) + 0.01 * b;
  std::int32_t pairs = 0;
  const double r = BarometerCorrelation(*model_, target, 11, 380, &pairs);
  const std::string input = dir_.file("pairs.txt");
  {
    std::ofstream out(input);
    for (std::int32_t b = 11; b <= 380; ++b) {
      const double x = model_->Barometer.Get(b), y = target[static_cast<std::size_t>(b)];
      if (IsMissing(x) || IsMissing(y)) continue;
      char line[96];
      std::snprintf(line, sizeof line, "%.17g %.17g\n", x, y);
      out << line;
    }
  }
  QProcess python;
  python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/correlation_oracle.py",
                                    QString::fromStdString(input)});
  ASSERT_TRUE(python.waitForFinished(120000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  EXPECT_EQ(pairs, 296);
  EXPECT_NEAR(r, std::stod(python.readAllStandardOutput().toStdString()), 1e-12);

  // 24 pairs are too few.
  EXPECT_TRUE(IsMissing(BarometerCorrelation(*model_, target, 1, 30, &pairs)));
  EXPECT_EQ(pairs, 24);
  EXPECT_FALSE(IsMissing(BarometerCorrelation(*model_, target, 1, 31)));
}

TEST(TrainingPlan, ScheduleCommitteeAndIntervalStart) {
  struct Row {
    const char* name;
    bool by_epochs;
    std::int32_t epochs, length;
    std::int64_t steps, interval;
  } rows[] = {
      {"20 epochs of 1000 bars", true, 20, 1000, 20'000, 4000},
      {"correlation stop", false, 20, 1000, 3'000'000, 5000},
      {"no training bar: interval held at 1", true, 20, 0, 0, 1},
      {"fewer than 5 steps", true, 4, 1, 4, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TTrainingSchedule s = TrainingSchedule(row.by_epochs, row.epochs, row.length);
    EXPECT_EQ(s.Steps, row.steps);
    EXPECT_EQ(s.Interval, row.interval);
  }
  EXPECT_EQ(CommitteeLengths(4, 500, 4000), (std::vector<std::int32_t>{500, 1000, 2000, 4000}));
  EXPECT_EQ(CommitteeLengths(2, 10, 300), (std::vector<std::int32_t>{10, 300}));
  EXPECT_EQ(CommitteeLengths(3, 100, 400), (std::vector<std::int32_t>{100, 200, 400}));

  EXPECT_EQ(BarsBeforeLbcStart(900, 1000, 2000), 1);
  EXPECT_EQ(BarsBeforeLbcStart(1500, 1000, 2000), 500);
  EXPECT_EQ(TrainingBar(0.0, 10, 20), 10);
  EXPECT_EQ(TrainingBar(0.999, 10, 20), 20);
  EXPECT_EQ(TrainingBar(0.5, 1, 4), 2) << "ties to even";
}

TEST(BradleyView, RectangleZoom) {
  EXPECT_EQ(RectangleView(40, 30, 100), (TBarRange{30, 40}));
  EXPECT_EQ(RectangleView(-5, 200, 100), (TBarRange{1, 100}));
  EXPECT_EQ(RectangleView(30, 32, 100), (TBarRange{30, 32}));
  EXPECT_EQ(RectangleView(30, 31, 100), std::nullopt) << "a rectangle needs 2 bars";
}

}  // namespace
}  // namespace pendrel
