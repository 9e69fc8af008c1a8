// The per-bar targets of the output kinds over small price histories.
#include "models/neural/engine/price_targets.h"

#include <gtest/gtest.h>

#include "astro_kernel/series/position_series.h"
#include "models/neural/engine/outputs_fixture.h"

namespace pendrel::test {
namespace {

constexpr double kNone = 1e10;

using PriceChangeTest = OutputsTest;

TEST_F(PriceChangeTest, EventsByDirectionThresholdAndComparison) {
  // Closes 100, 103, 103, 99.91, 0, 5, with a missing close at bar 7 and the
  // opens of the open-close comparison beside them.
  AddBar(100, 100);
  AddBar(100, 103);
  AddBar(103, 103);
  AddBar(103, 99.91);
  AddBar(99.91, 0);
  AddBar(2, 5);
  AddBar(kNone, kNone);
  AddBar(4, 4);
  struct Case {
    const char* name;
    bool down;
    double fraction;
    std::int32_t comparison;
    std::vector<std::int32_t> events;
  };
  const Case cases[] = {
      // Bar j is judged by its move to bar j + 1; the last bar never is.
      {"up 3 %, prior close", false, 0.03, 0, {0}},
      // Bar 4's close of 0 fails the division: its change counts as 0.
      {"up 0 %, prior close", false, 0.0, 0, {0, 1, 4}},
      {"down 3 %, prior close", true, 0.03, 0, {2, 3}},
      {"down 0 %, prior close", true, 0.0, 0, {1, 2, 3, 4}},
      // Bars 1 and 5 have an open of their own: (close - open) / close;
      // the others fall back to the prior close.
      {"up 3 %, open and close", false, 0.03, 1, {0, 5}},
      {"down 0 %, open and close", true, 0.0, 1, {2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQoraIntegerList events;
    events.Add(99);
    ComputePriceChangeEvents(history, PriceChange(c.down, c.fraction, c.comparison), events);
    EXPECT_EQ(Items(events), c.events);
  }
}

TEST_F(PriceChangeTest, OneBarOrNoBarsGiveNoEvent) {
  TQoraIntegerList events;
  ComputePriceChangeEvents(history, PriceChange(false, 0.0, 0), events);
  EXPECT_EQ(events.Count(), 0);
  AddCloses({10});
  ComputePriceChangeEvents(history, PriceChange(false, 0.0, 0), events);
  EXPECT_EQ(events.Count(), 0);
}

using TurningPointsTest = OutputsTest;

TEST_F(TurningPointsTest, PlateauThenReversalIsOneTurnAtItsFirstIndex) {
  // A rise to a plateau of three equal values, a fall, a rise again.
  AddCloses({1, 2, 5, 5, 5, 3, 2, 4, 4, 6});
  struct Case {
    const char* name;
    TTurningSwitch family;
    std::vector<std::int32_t> events;
  };
  const Case cases[] = {
      {"TOP", kSwitchTop, {2}},
      {"BOTTOM", kSwitchBottom, {6}},
      {"absolute trend changes", kSwitchAbsTrendChanges, {2, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQoraIntegerList events;
    events.Add(42);
    ComputeTurningPointTarget(history, Turning(c.family), &events, nullptr);
    // The plateau 4, 4 on the way up is no turn.
    EXPECT_EQ(Items(events), c.events);
  }
}

TEST_F(TurningPointsTest, TrendChangesHoldPlusAndMinusOneAtTheTurnsOnly) {
  AddCloses({1, 2, 5, 5, 5, 3, 2, 4, 4, 6});
  TDArray series(0, history.BarCount() - 1);
  ComputeTurningPointTarget(history, Turning(kSwitchTrendChanges), nullptr, &series);
  for (std::int32_t i = 0; i < history.BarCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(series.GetValue(i), i == 2 ? 1.0 : i == 6 ? -1.0 : kNone);
  }
}

TEST_F(TurningPointsTest, DetrendedZigzagRunsBetweenTheTurnsOnly) {
  // Tops at 2 and 6, a bottom at 4; before the first and after the last
  // turn there is no value.
  AddCloses({1, 2, 3, 2, 1, 2, 3, 2});
  TOutputDefinition def = Turning(kSwitchDetrendedZigzag);
  def.Index.SetZigForm(1);
  def.Index.SetZigCurvature(1.0);
  TDArray series(0, history.BarCount() - 1);
  ComputeTurningPointTarget(history, def, nullptr, &series);
  const double expected[] = {kNone, kNone, 1.0, 0.5, 0.0, 0.5, 1.0, kNone};
  for (std::int32_t i = 0; i < history.BarCount(); ++i) {
    SCOPED_TRACE(i);
    if (expected[i] >= kNone)
      EXPECT_EQ(series.GetValue(i), kNone);
    else
      EXPECT_NEAR(series.GetValue(i), expected[i], 1e-9);
  }

  // The power curve: with power 2 the leg from the top at 2 to the bottom
  // at 6 passes (0.5)^2 of the way at its quarter points.
  history.ClearBars();
  AddCloses({1, 2, 6, 5, 4, 3, 2, 3});
  def.Index.SetZigCurvature(2.0);
  TDArray shaped(0, history.BarCount() - 1);
  ComputeTurningPointTarget(history, def, nullptr, &shaped);
  EXPECT_NEAR(shaped.GetValue(2), 1.0, 1e-9);
  EXPECT_NEAR(shaped.GetValue(3), (0.25 + 1) / 2, 1e-9);
  EXPECT_NEAR(shaped.GetValue(4), 0.5, 1e-9);
  EXPECT_NEAR(shaped.GetValue(5), (-0.25 + 1) / 2, 1e-9);
  EXPECT_NEAR(shaped.GetValue(6), 0.0, 1e-9);
}

TEST_F(TurningPointsTest, MissingValuesAndAZigzagOfNoSizeGiveNoTurns) {
  // The missing close after the peak at 1 is passed over; the one before
  // the trough at 3 hides it.
  AddCloses({1, 3, kNone, 1, 2, 1});
  TQoraIntegerList events;
  ComputeTurningPointTarget(history, Turning(kSwitchAbsTrendChanges), &events, nullptr);
  EXPECT_EQ(Items(events), (std::vector<std::int32_t>{1, 4}));

  // A zigzag of 0 % or less has no size, so it has no turn.
  for (double percent : {0.0, -5.0}) {
    SCOPED_TRACE(percent);
    TOutputDefinition def = Turning(kSwitchAbsTrendChanges);
    def.Index = TPriceIndexRecord{};
    def.Index.SetKind(kIndexZigzag);
    def.Index.SetZigField(kClose);
    def.Index.SetZigPercent(percent);
    def.Index.SetZigCurvature(1.0);
    ComputeTurningPointTarget(history, def, &events, nullptr);
    EXPECT_EQ(events.Count(), 0);
  }
}

TEST_F(TurningPointsTest, ZigzagOfTheClosesTurnsAtItsSwings) {
  // Swings of 20 % and more against a 5 % zigzag.
  AddCloses({100, 110, 125, 118, 100, 95, 104, 120, 130, 100});
  TOutputDefinition def = Turning(kSwitchAbsTrendChanges);
  def.Index = TPriceIndexRecord{};
  def.Index.SetKind(kIndexZigzag);
  def.Index.SetZigField(kClose);
  def.Index.SetZigPercent(5.0);
  def.Index.SetZigCurvature(1.0);
  TQoraIntegerList events;
  ComputeTurningPointTarget(history, def, &events, nullptr);
  EXPECT_EQ(Items(events), (std::vector<std::int32_t>{2, 5, 8}));
}

using PriceIndexTargetTest = OutputsTest;

TEST_F(PriceIndexTargetTest, PositiveIndexUsesItsTrimmedRangeAndHasNoZeroLevel) {
  AddCloses({5, 1, 2, 3, 4, 6, 7, 8, 9, 10});
  TOutputDefinition def = PriceIndex();
  def.ReferenceLevel = kNone;
  TDArray series(0, history.BarCount() - 1);
  ComputePriceIndexTarget(history, def, series);
  // Ten values: the least (1) and the greatest (10) are left out.
  EXPECT_EQ(def.IndexLow, 2);
  EXPECT_EQ(def.IndexHigh, 9);
  EXPECT_EQ(def.ReferenceLevel, kNone);
  EXPECT_NEAR(series.GetValue(0), 3.0 / 7, 1e-9);
  // Values beyond the trimmed range fall outside 0..1.
  EXPECT_NEAR(series.GetValue(1), -1.0 / 7, 1e-9);
  EXPECT_NEAR(series.GetValue(9), 8.0 / 7, 1e-9);
}

TEST_F(PriceIndexTargetTest, IndexCrossingZeroIsSymmetricWithZeroLevelHalf) {
  AddCloses({-4, -3, -1, 0, 2, 5, 6});
  AddBar(kNone, kNone);
  TOutputDefinition def = PriceIndex();
  TDArray series(0, history.BarCount() - 1);
  ComputePriceIndexTarget(history, def, series);
  // Trimmed to -3 .. 5, then made symmetric.
  EXPECT_EQ(def.IndexLow, -5);
  EXPECT_EQ(def.IndexHigh, 5);
  EXPECT_NEAR(def.ReferenceLevel, 0.5, 1e-12);
  EXPECT_NEAR(series.GetValue(3), 0.5, 1e-9);
  EXPECT_NEAR(series.GetValue(5), 1.0, 1e-9);
  EXPECT_EQ(series.GetValue(7), kNone);
}

TEST_F(PriceIndexTargetTest, LongIndexesTrimFivePerCentOrTwentySevenValues) {
  struct Case {
    std::int32_t bars;
    double low, high;
  };
  // 100 values: 5 % of 99 is 5, reached after three rounds (6 left out);
  // 1000 values: the limit of 27 is reached after fourteen rounds.
  const Case cases[] = {{100, 4, 97}, {1000, 15, 986}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bars);
    history.ClearBars();
    for (std::int32_t i = 1; i <= c.bars; ++i) AddBar(i, i);
    TOutputDefinition def = PriceIndex();
    TDArray series(0, history.BarCount() - 1);
    ComputePriceIndexTarget(history, def, series);
    EXPECT_EQ(def.IndexLow, c.low);
    EXPECT_EQ(def.IndexHigh, c.high);
  }
}

TEST_F(PriceIndexTargetTest, DispatchSetsTheReferenceLevelFirst) {
  AddCloses({1, 2, 3});
  TOutputDefinition def = PriceChange(false, 0.0, 0);
  def.ReferenceLevel = 0.25;
  TQoraIntegerList events;
  ComputeOutputTarget(history, def, &events, nullptr);
  EXPECT_EQ(def.ReferenceLevel, kNone);
  EXPECT_EQ(Items(events), (std::vector<std::int32_t>{0, 1}));
}

}  // namespace
}  // namespace pendrel::test
