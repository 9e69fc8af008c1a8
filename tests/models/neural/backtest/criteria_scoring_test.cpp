// The scoring of a back-testing step: the move codes, directions and trade
// walks on small fixtures whose outcomes are known by construction, and the
// whole scoring over a workspace whose forecasts are set by the test (the
// net forecasts the close, the linear model its mirror image), with the
// validation before the LBC and a correlation checked against SciPy.
#include "models/neural/backtest/criteria_scoring.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/engine/output_definition.h"
#include "models/neural/workspace/nn_workspace.h"
#include "models/neural/workspace/workspace_fixture.h"
#include "price/history/price_bar.h"
#include "python_oracle.h"

namespace pendrel::test {
namespace {

TEST(BackTestingScoring, NextBarMoveCodes) {
  struct Case {
    const char* name;
    double f0, f1, a0, a1, code;
  } cases[] = {
      {"both rise", 1, 2, 10, 11, kMoveBothUp},
      {"both fall", 2, 1, 11, 10, kMoveBothDown},
      {"forecast rises, price falls", 1, 2, 11, 10, kMoveForecastUpPriceDown},
      {"forecast falls, price rises", 2, 1, 10, 11, kMoveForecastDownPriceUp},
      {"flat forecast", 1, 1, 10, 11, kMissing},
      {"flat price", 1, 2, 10, 10, kMissing},
      {"missing forecast", kMissing, 2, 10, 11, kMissing},
      {"missing price", 1, 2, 10, kMissing, kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NextBarMoveCode(c.f0, c.f1, c.a0, c.a1), c.code);
    EXPECT_EQ(NextBarMoveDefined(c.f0, c.f1, c.a0, c.a1), !IsMissing(c.code));
  }
}

// (Close, F) pairs tagged by their index.
void Fill(TQoraDoubleAndDoubleList& pairs, const std::vector<double>& close,
          const std::vector<double>& forecast, std::size_t from = 0) {
  pairs.Clear();
  for (std::size_t i = from; i < close.size(); ++i)
    pairs.Add(close[i], forecast[i], static_cast<std::int32_t>(i));
}

TEST(BackTestingScoring, DirectionMethods) {
  struct Case {
    const char* name;
    std::int32_t method;
    std::vector<double> close, high, low, forecast;
    double agreement, direction;
  } cases[] = {
      {"CD: both end higher", 1, {10, 9, 12}, {11, 10, 13}, {9, 8, 11}, {1, 0, 2}, 1, 1},
      {"CD: forecast ends lower", 1, {10, 9, 12}, {11, 10, 13}, {9, 8, 11}, {2, 3, 1}, -1, -1},
      {"CD: flat forecast is no direction",
       1,
       {10, 9, 12},
       {11, 10, 13},
       {9, 8, 11},
       {1, 5, 1},
       kMissing,
       0},
      {"CDR reads the same columns", 6, {10, 11}, {11, 12}, {9, 10}, {0, 1}, 1, 1},
      // The price's high reaches 6 above the first close, its low 1 below.
      {"PMD: the farther excursion wins",
       0,
       {10, 9, 10},
       {11, 16, 11},
       {9, 9, 9},
       {5, 1, 6},
       -1,
       -1},
      {"PMD: two forecasts compare first and last", 0, {10, 12}, {11, 14}, {9, 11}, {1, 2}, 1, 1},
      // The highs alone would make the price rise.
      {"PMD(Close) uses the closes' extremes",
       4,
       {10, 4, 11},
       {20, 20, 20},
       {9, 9, 9},
       {3, 2, 9},
       -1,
       1},
      {"LRD: falling fit against rising fit",
       3,
       {1, 2, 3, 4},
       {2, 3, 4, 5},
       {0, 1, 2, 3},
       {4, 3, 2, 1},
       -1,
       -1},
      {"PMD(Linear Regression): slope against excursion",
       5,
       {10, 11, 12},
       {11, 12, 20},
       {9, 10, 11},
       {1, 2, 3},
       1,
       1},
      {"IAD: both averages above their first value",
       2,
       {10, 12, 14},
       {11, 13, 15},
       {9, 11, 13},
       {1, 2, 3},
       1,
       1},
      {"IAD: average equal to the first value",
       2,
       {10, 12, 14},
       {11, 13, 15},
       {9, 11, 13},
       {2, 1, 3},
       kMissing,
       0},
      {"one pair has no direction", 1, {10}, {11}, {9}, {1}, kMissing, kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQoraDoubleAndDoubleList close, high, low;
    Fill(close, c.close, c.forecast);
    Fill(high, c.high, c.forecast, 1);
    Fill(low, c.low, c.forecast, 1);
    double direction = 0;
    EXPECT_EQ(CompareDirections(c.method, close, high, low, direction), c.agreement);
    EXPECT_EQ(direction, c.direction);
  }
}

// A forecast that swings 0 -> 1 -> 0 -> 1 ... every two bars, over closes
// that follow it (won trades) or run against it (lost ones).
TEST(BackTestingScoring, TradesWalkTheForecastsSwings) {
  const std::vector<double> forecast{0.5, 0, 0.5, 1, 0.5, 0, 0.5, 1, 0.5, 0, 0.5, 1, 0.5};
  std::vector<double> follows, against;
  for (double f : forecast) {
    follows.push_back(100 + 10 * f);
    against.push_back(100 - 10 * f);
  }
  TBT_Criterion c;
  c.Kind = 7;
  c.MinSwing = 20;  // 0.2 in the forecast's units
  c.AmountOfTrades = 3;
  TQoraDoubleAndDoubleList pairs, marks;

  Fill(pairs, follows, forecast);
  EXPECT_EQ(TradesWinPercent(pairs, 0, c, &marks), 100);
  // The start sells before the first low; the low at 1 buys, the high at 3
  // sells, the low at 5 buys; three trades counted, all won.
  ASSERT_EQ(marks.Count(), 4);
  const double expected[4][3] = {{1, -1, 0}, {2, 1, 1}, {4, -1, 1}, {6, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(marks.Get(i).X, expected[i][0]);
    EXPECT_EQ(marks.Get(i).Y, expected[i][1]);
    EXPECT_EQ(marks.Get(i).Tag, expected[i][2]);
  }

  Fill(pairs, against, forecast);
  EXPECT_EQ(TradesWinPercent(pairs, 0, c, nullptr), 0);
  c.Inversion = 1;
  EXPECT_EQ(TradesWinPercent(pairs, 0, c, nullptr), 100);
  c.Inversion = 0;

  // Leaving the first trade out: no mark at the start, the first swing's
  // trade not counted.
  c.TradeMode = 1;
  marks.Clear();
  Fill(pairs, follows, forecast);
  EXPECT_EQ(TradesWinPercent(pairs, 0, c, &marks), 100);
  ASSERT_GE(marks.Count(), 1);
  EXPECT_EQ(marks.Get(0).X, 2);
  EXPECT_EQ(marks.Get(0).Tag, 0);
  EXPECT_EQ(marks.Count(), 4);

  // Counting starts at the first pair at or after `first`; too few swings
  // remain, and an empty window gives nothing.
  c.TradeMode = 0;
  EXPECT_EQ(TradesWinPercent(pairs, 8, c, nullptr), kMissing);
  pairs.Clear();
  EXPECT_EQ(TradesWinPercent(pairs, 0, c, nullptr), kMissing);
}

TEST(BackTestingScoring, TwoTrades) {
  struct Case {
    const char* name;
    std::vector<double> close, forecast;
    double outcome;
    std::int32_t low, high;
  } cases[] = {
      {"the close follows from low to high", {10, 9, 12, 11}, {0.5, 0.1, 0.9, 0.6}, 100, 1, 2},
      {"the close runs against", {10, 12, 9, 11}, {0.5, 0.1, 0.9, 0.6}, 0, 1, 2},
      {"the high comes first", {10, 13, 9, 11}, {0.5, 0.9, 0.1, 0.6}, 100, 2, 1},
      {"the last highest and the first lowest", {10, 11, 12, 13}, {0.2, 0.2, 0.8, 0.8}, 100, 0, 3},
      {"equal closes at the two bars", {10, 9, 10, 11}, {0.1, 0.5, 0.9, 0.5}, kMissing, 0, 2},
      {"a flat forecast", {10, 11}, {0.5, 0.5}, kMissing, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQoraDoubleAndDoubleList pairs;
    Fill(pairs, c.close, c.forecast);
    std::int32_t low = -9, high = -9;
    EXPECT_EQ(TwoTradesOutcome(pairs, low, high), c.outcome);
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
  }
}

TEST(BackTestingScoring, PerformanceLinesAreJoinedByBreaks) {
  std::string text;
  AppendPerformanceLine(text, "a");
  AppendPerformanceLine(text, "b");
  EXPECT_EQ(text, "a<br>b");
}

// 200 daily bars of a wavy close; the LBC at bar 160. The net forecasts
// the close (every criterion right), the linear model 200 - close (every
// criterion wrong).
class ScoringTest : public WorkspaceFixture {
 protected:
  void SetUp() override {
    settings_ = BackTestingSettings();
    Load(200);
    profile.SetLbc(Moment(160));
    profile.SetVerifyEnd();
    ws.Init({&table, &profile, nullptr});
    ws.BuildTimeAxis();
    TOutputDefinition def;
    def.OutKind = kOutputPriceIndex;
    def.Kind = 4;
    def.Index.SetKind(kIndexStandard);
    def.Index.SetStdField(kClose);
    def.ShortName = "Idx";
    ASSERT_TRUE(ws.AddOutput(def));
    ASSERT_EQ(ws.LbcIndex(), 160);
    info.Outputs.push_back(std::make_unique<TStockEventStruct>(table, ws.TimeAxis, def));
    info.Models.resize(1);
    info.Increments = 2;
    info.CurrentModel = 0;
    info.CurrentStep = 1;
  }
  void TearDown() override { BackTestingSettings() = settings_; }

  double Close(std::int32_t i) const { return table.History().Bar(i + 1)->Fields[kClose]; }

  // The view lists as a range calculation leaves them.
  void Forecasts(std::int32_t first, std::int32_t last) {
    ++calculations;
    TNNOutputResults& r = *ws.Results[0];
    const std::int32_t n = ws.TimeAxis.Count();
    r.NNView.Refill(n, kMissing);
    r.LinearView.Refill(n, kMissing);
    for (std::int32_t i = first; i <= last; ++i) {
      r.NNView.Put(i, nn(i));
      r.LinearView.Put(i, linear(i));
    }
  }

  void Criteria(const std::vector<TBT_Criterion>& criteria) {
    info.Criteria = criteria;
    ASSERT_TRUE(info.AllocateResults());
  }

  void Score() {
    ScoreBackTestingCriteria(
        ws, info, [this](std::int32_t a, std::int32_t b) { Forecasts(a, b); }, performance,
        validation);
  }

  static TBT_Criterion Criterion(std::int32_t kind, std::int32_t bars, std::int32_t compare = 1) {
    TBT_Criterion c;
    c.Kind = kind;
    c.BarsAfterLbc = bars;
    c.CompareMode = compare;
    c.DirectionMethod = 1;
    c.AmountOfTrades = 2;
    c.MinSwing = 100;  // one price unit
    c.TwoTradesWindow = 20;
    return c;
  }

  const TBTOutcome& Outcome(std::int32_t k, std::int32_t c) { return info.Outcome(0, 0, k, 1, c); }

  TNNWorkspace ws;
  TBack_Testing_Info info;
  std::function<double(std::int32_t)> nn = [this](std::int32_t i) { return Close(i); };
  std::function<double(std::int32_t)> linear = [this](std::int32_t i) { return 200 - Close(i); };
  std::string performance = "old text";
  std::vector<std::string> validation;
  int calculations = 0;
  TBackTestingSettings settings_;
};

TEST_F(ScoringTest, EachKindScoresTheRightAndTheWrongModel) {
  info.General.TradesWindow = 40;
  Criteria({Criterion(0, 20), Criterion(1, 1), Criterion(2, 20), Criterion(3, 1), Criterion(4, 20),
            Criterion(5, 1), Criterion(6, 20), Criterion(7, 0), Criterion(8, 0), Criterion(9, 20)});
  // The reconstruction maps a forecast onto the output's own range.
  for (TRPO_Reconstr* r :
       {&ws.Results[0]->NNReconstruction, &ws.Results[0]->LinearReconstruction}) {
    ws.Outputs[0]->RangeByIndex(0, ws.TimeAxis.Count() - 1, r->Low, r->High);
    r->Slope = 1;
    r->Intercept = 0;
  }
  Score();
  EXPECT_EQ(calculations, 10);

  struct Row {
    const char* name;
    std::int32_t criterion;
    bool positive_nn;  // the net's outcome counts for it, the linear model's against
  } rows[] = {{"correlation", 0, true},
              {"next bar, target", 1, true},
              {"coincidence, target", 2, true},
              {"next bar, close", 3, true},
              {"coincidence, close", 4, true},
              {"directions", 6, true},
              {"trades", 7, true},
              {"two trades", 8, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const double nn_value = Outcome(0, row.criterion).Value;
    const double linear_value = Outcome(1, row.criterion).Value;
    ASSERT_FALSE(IsMissing(nn_value));
    ASSERT_FALSE(IsMissing(linear_value));
    const double middle = row.criterion == 2 || row.criterion == 4 || row.criterion >= 7 ? 50 : 0;
    EXPECT_GT(nn_value, middle);
    EXPECT_LT(linear_value, middle);
  }
  EXPECT_NEAR(Outcome(0, 0).Value, 1, 1e-12);
  EXPECT_NEAR(Outcome(0, 0).Value2, 0, 1e-12);
  EXPECT_NEAR(Outcome(1, 0).Value, -1, 1e-12);
  EXPECT_EQ(Outcome(0, 2).Value, 100);
  EXPECT_EQ(Outcome(1, 4).Value, 0);
  EXPECT_EQ(Outcome(0, 7).Value, 100);
  EXPECT_EQ(Outcome(1, 7).Value, 0);
  EXPECT_EQ(Outcome(0, 8).Value, 100);
  EXPECT_EQ(Outcome(1, 8).Value, 0);
  // The next-bar kinds write the first value only.
  EXPECT_EQ(Outcome(0, 1).Value2, kMissing);
  EXPECT_EQ(Outcome(0, 3).Value2, kMissing);
  // The reconstructed close follows the close.
  EXPECT_GT(Outcome(0, 5).Value, 0);
  // The variance of a perfect forecast at the window's last bar.
  EXPECT_NEAR(Outcome(0, 9).Value, 0, 1e-12);
  EXPECT_NEAR(Outcome(1, 9).Value, std::fabs(200 - 2 * Close(180)) * 100 / Close(180), 1e-9);
  // The forecast cells: the net's value pair, each model's direction.
  EXPECT_NEAR(info.Forecast(0, 0, 0, 1, 0).Value, 1, 1e-12);
  EXPECT_EQ(info.Forecast(0, 0, 1, 1, 6).Value, -Outcome(0, 6).Value);

  // Trade marks: the net's counted trades won, the linear model's lost.
  bool won = false, lost = false;
  for (std::int32_t i = 0; i < ws.TradeMarks.Count(); ++i) {
    const TDoubleAndDouble& m = ws.TradeMarks.Get(i);
    EXPECT_GE(m.X, 1);
    won = won || m.Tag == 1;
    lost = lost || m.Tag == -1;
  }
  EXPECT_TRUE(won);
  EXPECT_TRUE(lost);

  EXPECT_NE(performance.find("<b>NN Model: Correlation (20 bars after LBC)</b> = 1.0000"),
            std::string::npos)
      << performance;
  EXPECT_NE(performance.find("<br><b>Linear Model: Correlation (20 bars after LBC)</b> = -1.0000"),
            std::string::npos);
  EXPECT_NE(performance.find("<b>NN Model: Coincidence NN Target (20bars after LBC)</b> = 100.0%"),
            std::string::npos);
  EXPECT_NE(performance.find("<b>NN Model: CD (Close direction)  (20 bars after LBC)</b> positive"),
            std::string::npos);
  EXPECT_NE(performance.find("<b>Linear Model: 2 trades after LBC)</b> =   0.00% win"),
            std::string::npos);
  EXPECT_NE(performance.find("<b>NN Model: 2 trades 20 bars after LBC)</b> = 100.00% win"),
            std::string::npos);
  EXPECT_TRUE(validation.empty());
}

TEST_F(ScoringTest, MissingForecastsStoreEmptyOutcomesAndNoLines) {
  nn = linear = [](std::int32_t) { return kMissing; };
  Criteria({Criterion(0, 10), Criterion(3, 1), Criterion(4, 10), Criterion(6, 10), Criterion(7, 0),
            Criterion(8, 0), Criterion(9, 10)});
  for (std::int32_t c = 0; c < info.CriterionCount(); ++c)
    for (std::int32_t k = 0; k < 2; ++k) info.Outcome(0, 0, k, 1, c) = {5, 5};
  Score();
  for (std::int32_t c = 0; c < info.CriterionCount(); ++c)
    for (std::int32_t k = 0; k < 2; ++k) {
      SCOPED_TRACE(c);
      EXPECT_EQ(Outcome(k, c).Value, kMissing);
      // The next-bar and coincidence kinds leave the second value as it was.
      EXPECT_EQ(Outcome(k, c).Value2, c == 1 || c == 2 ? 5 : kMissing);
    }
  EXPECT_EQ(performance, "");
  EXPECT_EQ(ws.TradeMarks.Count(), 0);
}

TEST_F(ScoringTest, FlatForecastHasNoCloseDirection) {
  nn = linear = [](std::int32_t) { return 0.5; };
  Criteria({Criterion(6, 10)});
  Score();
  EXPECT_EQ(Outcome(0, 0).Value, kMissing);
  EXPECT_EQ(Outcome(0, 0).Value2, kMissing);
  EXPECT_EQ(performance, "");
}

TEST_F(ScoringTest, NextBarBeyondTheHistoryStoresNothing) {
  info.SingularShift = 39;  // First is the last bar
  Criteria({Criterion(1, 1), Criterion(3, 1), Criterion(5, 1)});
  for (std::int32_t c = 0; c < 3; ++c) info.Outcome(0, 0, 0, 1, c) = {7, 7};
  Score();
  for (std::int32_t c = 0; c < 3; ++c) EXPECT_EQ(Outcome(0, c).Value, 7);
}

TEST_F(ScoringTest, ValidationClearsOutcomesBelowTheMinimumR) {
  Criteria({Criterion(4, 10), Criterion(6, 10)});
  BackTestingSettings().ValidateInterval = 0;
  Score();
  EXPECT_TRUE(validation.empty());
  EXPECT_EQ(Outcome(0, 0).Value, 100);

  BackTestingSettings().ValidateInterval = 30;
  BackTestingSettings().MinR = 0.15;
  Score();
  ASSERT_EQ(validation.size(), 2u);
  EXPECT_EQ(validation[0], "Idx NN r=1.000 OK");
  EXPECT_EQ(validation[1], "Idx LIN r=-1.000 NOT");
  EXPECT_EQ(Outcome(0, 0).Value, 100);
  EXPECT_EQ(Outcome(0, 1).Value2, 1);
  EXPECT_EQ(Outcome(1, 0).Value, kMissing);
  EXPECT_EQ(Outcome(1, 1).Value, kMissing);
  EXPECT_EQ(Outcome(1, 1).Value2, -1);

  // A net that only nearly follows the target falls short of R 1.
  nn = [this](std::int32_t i) { return Close(i) + (i % 3 == 0 ? 0.01 : 0); };
  BackTestingSettings().MinR = 1.0;
  Score();
  EXPECT_EQ(validation[0].substr(validation[0].size() - 3), "NOT");
  EXPECT_EQ(Outcome(0, 0).Value, kMissing);
  EXPECT_EQ(Outcome(0, 1).Value, kMissing);
}

// The correlation and deviation of kind 0 on irregular pairs, against
// scipy.stats.pearsonr and a numpy sum (Debian python3-scipy).
TEST_F(ScoringTest, CorrelationMatchesSciPy) {
  nn = [this](std::int32_t i) {
    return i % 4 == 1 ? kMissing : Close(i) + 3 * std::sin(i * 1.7) + 0.01 * i * i;
  };
  Criteria({Criterion(0, 25)});
  Score();
  const TBTOutcome v = Outcome(0, 0);
  ASSERT_FALSE(IsMissing(v.Value));

  const std::string path = dir_.file("pairs.txt");
  {
    std::ofstream out(path);
    out.precision(17);
    for (std::int32_t i = 160; i <= 185; ++i)
      if (!IsMissing(nn(i))) out << Close(i) << " " << nn(i) << "\n";
  }
  const std::vector<std::vector<double>> answer =
      RunPythonOracle("backtest/pearson_oracle.py", path, 1);
  ASSERT_EQ(answer[0].size(), 2u);
  const double r = answer[0][0], deviation = answer[0][1];
  EXPECT_NEAR(v.Value, r, 1e-12);
  EXPECT_NEAR(v.Value2, deviation, 1e-12);
}

}  // namespace
}  // namespace pendrel::test
