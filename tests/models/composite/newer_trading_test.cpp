#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "models/composite/newer/newer_composite.h"
#include "older_composite_fixture.h"
#include "python_oracle.h"

namespace pendrel {
namespace {

using namespace test_older;

constexpr double M = kMissing;

class NewerTradingTest : public OlderCompositeTest {
 protected:
  // One cell (and one price bar) per value, `step` centuries apart, the
  // composite curve set to the values and the marking range over all of it.
  void Curve(const std::vector<double>& values, const std::vector<double>& prices,
             double step = kDay) {
    table_.History().ClearBars();
    const auto n = static_cast<std::int32_t>(values.size());
    Build(
        n, step, [&](std::int32_t i) { return prices[static_cast<std::size_t>(i - 1)]; },
        SunAt(3, 2));
    model_newer_ = std::make_unique<TNewerCompositeModel>(&table_, &profile_);
    for (std::int32_t i = 1; i <= n; ++i)
      model_newer_->CompositeCurve().SetValue(i, values[static_cast<std::size_t>(i - 1)]);
    model_newer_->BuySellFirstCell = 1;
    model_newer_->BuySellLastCell = n;
  }
  void Curve(const std::vector<double>& values) {
    Curve(values, std::vector<double>(values.size(), 100));
  }
  std::vector<int> Marks() {
    std::vector<int> s;
    const TDArray* t = N().BuySellMarks();
    for (std::int32_t i = t->First(); i <= t->Last(); ++i)
      s.push_back(static_cast<int>(t->GetValue(i)));
    return s;
  }
  TNewerCompositeModel& N() { return *model_newer_; }
  std::unique_ptr<TNewerCompositeModel> model_newer_;
};

TEST_F(NewerTradingTest, MarksFollowTheZigzagTheEndsAndTheRegrouping) {
  struct Case {
    const char* name;
    std::vector<double> curve;
    std::vector<double> prices;  // empty: 100 everywhere
    double min_spread;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"falling: no trough", {6, 5, 4, 3, 2, 1}, {}, 0, {0, 0, 0, 0, 0, 0}},
      {"flat", {2, 2, 2, 2}, {}, 0, {0, 0, 0, 0}},
      // The first trough sits on the range's first cell, where the ends
      // are not looked at: the sell after it goes instead.
      {"trough on the first cell", {1, 5, 2, 6, 1, 7, 3}, {}, 0, {-1, 0, -1, 1, -1, 1, 0}},
      // The last buy is dropped; a buy between two sells moves to the
      // lowest cell between them, a sell between two buys to the highest.
      {"regrouped", {1, 7, 2, 6, 1, 7.5, 3}, {}, 0, {-1, 1, 0, 0, -1, 1, 0}},
      {"cells without a value", {2, 1, M, 3, M, 1, 2}, {}, 0, {0, -1, 0, 1, 0, 0, 0}},
      // The buy at 119 lies within 5 % of the sell before it.
      {"min spread",
       {1, 5, 2, 6, 1.5, 4, 1},
       {100, 100, 100, 120, 119, 130, 100},
       5,
       {-1, 0, 0, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.prices.empty())
      Curve(c.curve);
    else
      Curve(c.curve, c.prices);
    N().Options.MinSpread = c.min_spread;
    N().ComputeBuySellPoints();
    EXPECT_EQ(Marks(), c.want);
  }
}

TEST_F(NewerTradingTest, TheResultLineSaysProfitBuyAndHoldAnnualAndGains) {
  // A buy at cell 2 (100) and a sell at cell 3 (90).
  Curve({2, 1, 3, 1, 2}, {100, 100, 90, 105, 100});
  N().ComputeBuySellPoints();
  ASSERT_EQ(Marks(), (std::vector<int>{0, -1, 1, 0, 0}));
  EXPECT_EQ(N().TradeActions, 2);
  EXPECT_DOUBLE_EQ(N().TradeProfit, 90);
  EXPECT_DOUBLE_EQ(N().TradeBuyHold, 90);
  EXPECT_EQ(N().TradeGains, 0);
  EXPECT_EQ(N().TradeLosses, 1);
  const std::string loss(1, '\x01'), profit(1, '\x02'), normal(1, '\0');
  const std::string want = "Profit=" + loss + "-10.00" + normal + "%  (B/H=" + loss + "-10.00" +
                           normal + "%)  Annual=" + loss + "-100.00" + normal +
                           "%   2 act , av.l=" + PeriodToStr(0, 0.5L) + " " + profit +
                           "0(0.0%) gains " + loss + "1 losses";
  EXPECT_EQ(N().BuySellText, want);
  EXPECT_EQ(N().ProfitPicture, 2);
  EXPECT_EQ(N().TradesLog.size(), 2u);

  Curve({2, 1, 3, 1, 2}, {100, 100, 110, 105, 100});
  N().ComputeBuySellPoints();
  EXPECT_EQ(N().BuySellText.substr(0, 14), "Profit=" + profit + "10.00" + normal);
  EXPECT_EQ(N().ProfitPicture, 1);

  // "Buy/Sell" off clears the line and the picture and keeps the trades.
  N().Options.ShowBuySell = false;
  N().ComputeBuySellPoints();
  EXPECT_EQ(N().BuySellText, "");
  EXPECT_EQ(N().ProfitPicture, 0);
  EXPECT_DOUBLE_EQ(N().TradeProfit, 110);
}

TEST_F(NewerTradingTest, NothingToShowWithoutTwoTrades) {
  // A rising curve confirms only the trough on its first cell.
  Curve({1, 2, 3, 4, 5, 6});
  N().ComputeBuySellPoints();
  EXPECT_EQ(Marks(), (std::vector<int>{-1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(N().TradeActions, 1);
  EXPECT_EQ(N().TradeProfit, 0);
  EXPECT_EQ(N().BuySellText, "");
  EXPECT_EQ(N().ProfitPicture, 0);

  Curve({6, 5, 4, 3, 2, 1});
  N().ComputeBuySellPoints();
  EXPECT_EQ(N().TradeActions, 0);
  EXPECT_EQ(N().BuySellText, "");
  EXPECT_EQ(N().ProfitPicture, 0);
}

TEST_F(NewerTradingTest, ABuyAtPriceZeroIsNotTraded) {
  // Buy 2, sell 3, buy 4 (price 0), sell 5.
  Curve({2, 1, 3, 1, 3, 1, 2}, {100, 100, 110, 0, 120, 100, 100});
  N().ComputeBuySellPoints();
  ASSERT_EQ(Marks(), (std::vector<int>{0, -1, 1, -1, 1, 0, 0}));
  EXPECT_EQ(N().TradeActions, 3);
  ASSERT_EQ(N().TradesLog.size(), 3u);
  EXPECT_EQ(N().TradesLog[2].substr(0, 5), "Sell ");
  EXPECT_NE(N().TradesLog[2].find("120.00$"), std::string::npos);
}

TEST_F(NewerTradingTest, CorrelationTextColourAndEnoughPoints) {
  // Forty cells 60 days apart: over six Sun cycles before an LBC on the
  // last cell. The composite is the cell number; the target is the close.
  struct Case {
    const char* name;
    std::vector<double> closes;
    std::int32_t interval;
    std::string text;
    std::uint32_t colour;
  };
  std::vector<double> up, down, symmetric;
  for (int i = 1; i <= 40; ++i) {
    up.push_back(100 + 2 * i);
    down.push_back(200 - i);
    symmetric.push_back((i - 1) % 4 == 0 || (i - 1) % 4 == 3 ? 1 : 2);
  }
  const Case cases[] = {
      {"rising", up, kIntervalA, "Correlation= 1.0000", 0x0000FF},
      {"falling", down, kIntervalA, "Correlation=-1.0000", 0xFF0000},
      {"none", symmetric, kIntervalA, "Correlation= 0.0000", 0xFF0000},
      // The verification end lies on the last cell: "C" holds one cell.
      {"one cell", up, kIntervalC, "not enough info. (C interval)", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> cells;
    for (int i = 1; i <= 40; ++i) cells.push_back(i);
    Curve(cells, c.closes, 60 * kDay);
    profile_.SetLbc(table_.TimeOfBar(40));
    N().Options.Algorithm = kSimpleIndexTarget;
    N().Options.TargetSettings.SetStdField(3);
    N().Options.CorrelationInterval = c.interval;
    N().ComputeTargetCurve();
    N().ComputeCorrelation();
    EXPECT_EQ(N().Panel8Text, c.text);
    EXPECT_EQ(N().Panel8Color, c.colour);
    EXPECT_EQ(N().CorrelationPointCount, c.interval == kIntervalC ? 1 : 40);
    EXPECT_EQ(N().HasEnoughPoints, c.interval == kIntervalA);
  }
}

TEST_F(NewerTradingTest, CorrelationMatchesScipy) {
  if (!test::PythonModulesPresent("scipy.stats")) GTEST_SKIP() << "python3-scipy is missing";
  Build(
      1200, kDay, [](std::int32_t i) { return 100 + 0.05 * i + 4 * std::sin(i / 23.0); },
      SunAt(10, 1));
  profile_.SetLbc(table_.TimeOfBar(1000));
  TNewerCompositeModel model(&table_, &profile_);
  model.Options.TargetSettings.SetStdField(3);
  model.Options.CorrelationInterval = kIntervalA;
  model.CalculateComposite();
  ASSERT_GT(model.TrendPeriod, 5);
  ASSERT_FALSE(IsMissing(model.CompositeCorrelation));

  const std::string input = dir_.file("pairs.txt");
  std::ofstream out(input);
  out.precision(17);
  std::int32_t taken = 0;
  for (std::int32_t k = 0; k < model.CorrelationPairs.Count(); ++k) {
    const TDoubleAndDouble& p = model.CorrelationPairs.Get(k);
    if (IsMissing(p.X) || IsMissing(p.Y)) continue;
    out << p.X << ' ' << p.Y << '\n';
    ++taken;
  }
  out.close();
  ASSERT_GT(taken, 500);
  const auto answers = test::RunPythonOracle("newer_correlation_oracle.py", input, 1);
  ASSERT_EQ(answers[0].size(), 1u);
  EXPECT_NEAR(model.CompositeCorrelation, answers[0][0], 1e-12);
}

}  // namespace
}  // namespace pendrel
