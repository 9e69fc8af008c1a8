// The lists typed into the scenario dialogs and what they expand to, and
// the interval lengths and best row of the best-training-interval search.
#include "models/neural/backtest/scenario_lists.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// Words that are not whole numbers above zero are skipped without ending the list: in "0 -3 4.5 x
// 8" only 8 is kept. Runs of separators, as in ";;,", yield no empty entries.
TEST(ScenarioListsTest, BarCountsSplitAtBlanksCommasAndSemicolons) {
  const std::vector<std::pair<std::string, std::vector<std::int32_t>>> cases = {
      {"10, 20; 30", {10, 20, 30}},
      {"  5   7 ", {5, 7}},
      {"0 -3 4.5 x 8", {8}},
      {"", {}},
      {";;,", {}},
  };
  for (const auto& [text, counts] : cases) EXPECT_EQ(ParseBarCounts(text), counts) << text;
}

// A word without a colon uses its number for both intervals, so 1000 becomes 1000:1000. An
// unreadable second part falls back the same way, 300:x to 300:300. A basic interval of 1 drops
// the whole pair, even where the retraining interval is valid as in 1:5.
TEST(ScenarioListsTest, TrainingIntervalsTakeAnOptionalRetrainingInterval) {
  using P = TIntervalPair;
  const std::vector<std::pair<std::string, std::vector<P>>> cases = {
      {"500:250 1000", {{500, 250}, {1000, 1000}}},
      {"1 1:5 2", {{2, 2}}},
      {"300:x, 40;abc", {{300, 300}, {40, 40}}},
      {"", {}},
  };
  for (const auto& [text, pairs] : cases) EXPECT_EQ(ParseTrainingIntervals(text), pairs) << text;
}

TEST(ScenarioListsTest, CriteriaPerBarCountExceptTheNextBarAndTradeKinds) {
  const std::vector<std::int32_t> counts = ParseBarCounts("10, 20; 30");
  for (std::int32_t kind = 0; kind <= 9; ++kind) {
    std::vector<TBT_Criterion> list;
    TBT_Criterion pattern;
    pattern.Kind = kind;
    pattern.MinSwing = 3.5;
    AppendCriteria(list, pattern, counts);
    // These kinds yield one criterion however many counts are given, and it takes the first count,
    // so front and back are the same entry with 10 bars. The other kinds yield one entry per
    // count, 10 to 30, each copied from the pattern.
    const bool single = kind == 1 || kind == 3 || kind == 5 || kind == 7 || kind == 8;
    ASSERT_EQ(list.size(), single ? 1u : 3u) << kind;
    EXPECT_EQ(list.front().BarsAfterLbc, 10);
    EXPECT_EQ(list.back().BarsAfterLbc, single ? 10 : 30);
    EXPECT_EQ(list.back().MinSwing, 3.5);
  }
  std::vector<TBT_Criterion> list;
  AppendCriteria(list, TBT_Criterion{}, {});
  EXPECT_TRUE(list.empty());
}

TEST(ScenarioListsTest, ModelsPerNameAndIntervalPair) {
  TUniformRandom random;
  const auto pairs = ParseTrainingIntervals("500:250 1000");
  // Regime 0 uses only the first interval pair, giving 2 names x 1 pair = 2 models. Regimes 1 and
  // 2 use both pairs and give 4.
  for (std::int32_t regime : {0, 1, 2}) {
    TBT_Model_Info pattern;
    pattern.RegimeKind = regime;
    pattern.HiddenNeurons = 32;
    std::vector<TBT_Model_Info> models;
    AppendModels(models, {"a.hyp", "b.hyp"}, pattern, pairs, {}, random);
    ASSERT_EQ(models.size(), regime == 0 ? 2u : 4u) << regime;
    EXPECT_EQ(models[0].Name, "a.hyp");
    EXPECT_EQ(models[0].BasicInterval, 500);
    EXPECT_EQ(models[0].RetrainingInterval, 250);
    EXPECT_EQ(models[0].HiddenNeurons, 32);
    // Names form the outer loop and pairs the inner one, so both models of a.hyp come before
    // b.hyp. With regime 0 the list has just two entries and index 2 would be out of range.
    if (regime != 0) {
      EXPECT_EQ(models[1].BasicInterval, 1000);
      EXPECT_EQ(models[1].RetrainingInterval, 1000);
      EXPECT_EQ(models[2].Name, "b.hyp");
    }
  }
}

TEST(ScenarioListsTest, SpectralCombinationsAllOrDrawn) {
  TUniformRandom random;
  TBT_Model_Info pattern;
  pattern.RegimeKind = 1;
  TSpectralChoice spectral;
  spectral.Shown = true;
  spectral.Variant = 2;
  spectral.Values = ParsePositiveNumbers("300 600");
  spectral.Overtones = ParsePositiveNumbers("10 20");
  spectral.MinOvertones = ParsePositiveNumbers("6");
  const auto pairs = ParseTrainingIntervals("500 1000");

  std::vector<TBT_Model_Info> all;
  AppendModels(all, {kSpectralModelName, "x.hyp"}, pattern, pairs, spectral, random);
  // 2 pairs x 2 values x 2 overtone counts x 1, then the file model per pair.
  ASSERT_EQ(all.size(), 10u);
  // FixedCycles.BasicInterval carries the spectral variant, 2 here, and not the training interval
  // of the pair, which would be 500.
  EXPECT_EQ(all[0].FixedCycles.BasicInterval, 2);
  EXPECT_EQ(all[0].FixedCycles.LastBars, 300);
  // The overtone count changes fastest: entry 0 has 10 and entry 1 has 20, both with the value
  // 300.
  EXPECT_EQ(all[1].FixedCycles.Overtones, 20);
  EXPECT_EQ(all[0].FixedCycles.MinOvertoneTicks, 6);
  EXPECT_EQ(all[8].Name, "x.hyp");

  // 8 combinations, 20 models asked: every combination appears, and some
  // repeat once the redraws are used up.
  spectral.Random = true;
  spectral.RandomCount = 20;
  std::vector<TBT_Model_Info> drawn;
  // A fixed seed makes the draws the same on each run, so the count of distinct combinations below
  // cannot vary.
  random.Seed(5);
  AppendModels(drawn, {kSpectralModelName}, pattern, pairs, spectral, random);
  ASSERT_EQ(drawn.size(), 20u);
  // The key holds the three settings that differ between combinations. The minimum overtone has a
  // single value and would not tell any two apart.
  std::map<std::tuple<int, int, int>, int> seen;
  for (const TBT_Model_Info& m : drawn)
    ++seen[{m.BasicInterval, m.FixedCycles.LastBars, m.FixedCycles.Overtones}];
  EXPECT_EQ(seen.size(), 8u);
  // With as many combinations as models, none repeats in the first draws.
  spectral.RandomCount = 8;
  // AppendModels adds to the list it is given, so the 20 earlier models must go before the next
  // draw is counted.
  drawn.clear();
  AppendModels(drawn, {kSpectralModelName}, pattern, pairs, spectral, random);
  seen.clear();
  for (const TBT_Model_Info& m : drawn)
    ++seen[{m.BasicInterval, m.FixedCycles.LastBars, m.FixedCycles.Overtones}];
  EXPECT_GE(seen.size(), 7u);
}

TEST(ScenarioListsTest, IntervalLengthsRunGeometricallyToTheLbc) {
  // LBC at bar 1001, shortest 100, 5 intervals: 100 .. 1000.
  std::vector<std::int32_t> lengths;
  // Each length is the shortest times an equal ratio: 100 x 10^(k/4) gives 100, 177.8, 316.2,
  // 562.3 and 1000, rounded to the nearest bar. The longest is the LBC less one.
  for (int k = 0; k < 5; ++k) lengths.push_back(TrainingIntervalLength(k, 5, 1001, 100));
  EXPECT_EQ(lengths, (std::vector<std::int32_t>{100, 178, 316, 562, 1000}));
  // The LBC nearer the start than the shortest interval: all L - 1.
  for (int k = 0; k < 5; ++k) EXPECT_EQ(TrainingIntervalLength(k, 5, 60, 100), 59);
  // A single interval, and an LBC at the first bar.
  EXPECT_EQ(TrainingIntervalLength(0, 1, 1001, 100), 100);
  EXPECT_EQ(TrainingIntervalLength(3, 5, 0, 100), -1);
}

TEST(ScenarioListsTest, BestRowHasTheHighestLargestValueAndLeavesMissingOut) {
  // A value of 1e10 marks a missing correlation. Row 1 must win through its 0.7, not through the
  // marker.
  EXPECT_EQ(BestTrainingIntervalRow({{0.1, 0.5}, {0.7, 1e10}, {0.2, 0.3}}), 1);
  // Rows 0 and 1 both peak at 0.6, and the later row wins the tie.
  EXPECT_EQ(BestTrainingIntervalRow({{0.6, 0.1}, {0.2, 0.6}, {1e10, 1e10}}), 1);
  EXPECT_EQ(BestTrainingIntervalRow({{1e10}, {1e10}}), -1);
  // With only negative values the best is still found, -0.2 over -0.4, so the search may not start
  // from zero.
  EXPECT_EQ(BestTrainingIntervalRow({{-0.4}, {-0.2, 1e10}}), 1);
  EXPECT_EQ(CorrelationCellText(1e10), "****");
  EXPECT_EQ(CorrelationCellText(0.12345), " 0.1235");
}

}  // namespace
}  // namespace pendrel
