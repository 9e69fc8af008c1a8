#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "models/composite/older/older_composite.h"
#include "older_composite_fixture.h"
#include "shell/run_options.h"
#include "shell/strategy_elements.h"

namespace pendrel {
namespace {

using namespace test_older;

constexpr double M = kMissing;

class OlderTradingTest : public OlderCompositeTest {
 protected:
  // A table of one point per value, prices from `price`, the composite curve
  // set to the values and the trading range over all of it.
  void Curve(const std::vector<double>& values, const Curve& price = Rising) {
    table_.History().ClearBars();  // a fresh history for every curve
    Build(static_cast<std::int32_t>(values.size()), kDay, price, SunAt(3, 2));
    for (std::size_t i = 0; i < values.size(); ++i)
      Model().Composite().SetValue(static_cast<std::int32_t>(i + 1), values[i]);
    Model().TradeFirst = 1;
    Model().TradeLast = static_cast<std::int32_t>(values.size());
  }

  std::vector<int> Signals() {
    std::vector<int> s;
    const TDArray* t = Model().TradeSignals();
    for (std::int32_t i = t->First(); i <= t->Last(); ++i)
      s.push_back(static_cast<int>(t->GetValue(i)));
    return s;
  }

  static std::vector<double> Wave(std::int32_t n, double period) {
    std::vector<double> v;
    for (std::int32_t i = 1; i <= n; ++i) v.push_back(std::sin(2 * std::numbers::pi * i / period));
    return v;
  }
};

TEST_F(OlderTradingTest, SignalsStartWithABuyAndMoveToTheCurveExtremes) {
  struct Case {
    const char* name;
    std::vector<double> curve;
    double min_spread;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"rising curve", {1, 2, 3, 4, 5, 6}, 0, {0, 0, 0, 0, 0, 0}},
      // Peak 2 comes first and trough 5 last: neither is traded.
      {"first peak, last trough",
       {1, 3, 2, 1, 0, 2, 3, 2.5, 1, 2},
       0,
       {0, 0, 0, 0, -1, 0, 1, 0, 0, 0}},
      // The point without a value is stepped over: 2 and 4 are neighbours.
      {"gap", {3, 1, M, 4, 2, 5, 6}, 0, {0, -1, 0, 1, 0, 0, 0}},
      // A plateau is no peak: buys 2 and 5 follow each other, so the sell
      // at 6 moves to the higher plateau start 3.
      {"sell moved", {5, 1, 4, 4, 2, 3, 2.5, 2.7, 2.8, 2.9}, 0, {0, -1, 1, 0, -1, 0, 0, 0, 0, 0}},
      // The filter keeps buys and sells alternating, so buy 5 is dropped
      // and the sell stays where it was.
      {"sell kept", {5, 1, 4, 4, 2, 3, 2.5, 2.7, 2.8, 2.9}, 0.1, {0, -1, 0, 0, 0, 1, 0, 0, 0, 0}},
      // Sells 3 and 6 follow each other, so buy 8 moves to the low plateau 4.
      {"buy moved", {3, 1, 5, 2, 2, 4, 3.9, 3, 3.5, 3.4}, 0, {0, -1, 1, -1, 0, 1, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Curve(c.curve);
    Model().MinSpread = c.min_spread;
    Model().ComputeBuySell();
    EXPECT_EQ(Signals(), c.want);
  }
}

TEST_F(OlderTradingTest, SignalsOnlyInsideTheTradingRange) {
  Curve(Wave(60, 20));
  Model().TradeFirst = 20;
  Model().ComputeBuySell();
  const TDArray* s = Model().TradeSignals();
  ASSERT_EQ(s->First(), 20);
  ASSERT_EQ(s->Last(), 60);
  // Peaks at 25 and 45, troughs at 35 and 55: the sell at 25 opens and the
  // buy at 55 closes, so one trade is left.
  EXPECT_EQ(s->GetValue(25), 0);
  EXPECT_EQ(s->GetValue(35), -1);
  EXPECT_EQ(s->GetValue(45), 1);
  EXPECT_EQ(s->GetValue(55), 0);
  EXPECT_EQ(Model().Trades.Trades, 2);
}

TEST_F(OlderTradingTest, ResultLineColoursGainsAndLosses) {
  // Rising prices: both sells win, the second buy (above the first sell)
  // loses.
  Curve(Wave(60, 20));
  Model().ComputeBuySell();
  const std::string gain = Model().ResultLine;
  EXPECT_EQ(gain.rfind("Profit=\x02", 0), 0u) << gain;
  EXPECT_NE(gain.find("%  (B/H=\x02"), std::string::npos) << gain;
  EXPECT_NE(gain.find("   4 act , av.l="), std::string::npos) << gain;
  EXPECT_NE(gain.find(std::string(" \x02") + "2(66.7%) gains \x01" + "1 losses"), std::string::npos)
      << gain;
  EXPECT_EQ(Model().ResultImage, 1);
  EXPECT_EQ(Model().PriceList.size(), 4u);

  // One price throughout: a profit of exactly 100 is no gain.
  Curve(Wave(60, 20), [](std::int32_t) { return 100.0; });
  Model().ComputeBuySell();
  EXPECT_EQ(
      Model().ResultLine.rfind(std::string("Profit=\x01") + "0.00" + std::string(1, '\0') + "%", 0),
      0u)
      << Model().ResultLine;
  EXPECT_EQ(Model().ResultLine.find("gains"), std::string::npos);
  EXPECT_EQ(Model().ResultImage, 2);

  // No trade: no line and no picture.
  Curve({1, 2, 3, 4, 5, 6});
  Model().ComputeBuySell();
  EXPECT_EQ(Model().ResultLine, "");
  EXPECT_EQ(Model().ResultImage, 0);

  // "Show Buy/Sell" off clears the line.
  Curve(Wave(60, 20));
  Model().ComputeBuySell();
  ASSERT_NE(Model().ResultLine, "");
  Model().ShowBuySell = false;
  Model().ComputeBuySell();
  EXPECT_EQ(Model().ResultLine, "");
  EXPECT_EQ(Model().ResultImage, 0);
}

// Ten-day points and the Moon against the Sun: a cycle is about three
// points, so a few points before the LBC hold enough cycles.
class OlderCorrelationTest : public OlderCompositeTest {
 protected:
  void SetUp() override {
    OlderCompositeTest::SetUp();
    Build(100, 10 * kDay, Rising, SunAt(3, 2));
    Term(kGeoItem, 0, 1);
    for (std::int32_t i = 1; i <= 100; ++i) {
      Model().Index().SetValue(i, std::sin(i * 0.7));
      Model().Composite().SetValue(i, 2 * std::sin(i * 0.7) + 1);
    }
  }
  void LbcAt(std::int32_t point, std::int32_t verify_share = 50) {
    Program().VerificationShare = verify_share;
    profile_.SetLbc(table_.TimeOfBar(point));
    profile_.SetVerifyEnd();
  }
};

TEST_F(OlderCorrelationTest, IntervalsNeedEnoughPairsAndCycles) {
  struct Case {
    const char* name;
    std::int32_t lbc, share, interval;
    std::string want;
  };
  const Case cases[] = {
      {"A", 50, 50, kIntervalA, "Correlation= 1.0000"},
      {"A of 16 pairs", 16, 50, kIntervalA, "Correlation= 1.0000"},
      {"A of 15 pairs", 15, 50, kIntervalA, "not enough information on A interval"},
      {"B", 50, 50, kIntervalB, "Correlation= 1.0000"},
      {"C at the last point", 50, 100, kIntervalC, "not enough information on C interval"},
      {"B+C with too few cycles", 2, 50, kIntervalBC, "not enough information on B+C interval"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LbcAt(c.lbc, c.share);
    Model().ComputeCorrelation(c.interval);
    EXPECT_EQ(Model().CorrelationText, c.want);
    EXPECT_EQ(Model().CorrelationComputed, c.want.rfind("Corr", 0) == 0);
  }
  LbcAt(50);
  Model().ComputeCorrelation(kIntervalAB);
  EXPECT_EQ(Model().CorrelationPairs, profile_.VerifyEndTableBar());
}

TEST_F(OlderCorrelationTest, SignAndTargetPointCount) {
  LbcAt(60);
  for (std::int32_t i = 1; i <= 100; ++i)
    Model().Composite().SetValue(i, -Model().Composite().GetValue(i));
  Model().ComputeCorrelation(kIntervalA);
  EXPECT_EQ(Model().CorrelationText, "Correlation=-1.0000");
  EXPECT_LT(Model().Correlation, 0);
  EXPECT_TRUE(Model().EnoughTargetPoints);

  // Fifteen target points are not enough, even with curve values around.
  for (std::int32_t i = 16; i <= 100; ++i) Model().Index().SetValue(i, kMissing);
  Model().ComputeCorrelation(kIntervalA);
  EXPECT_FALSE(Model().EnoughTargetPoints);
  EXPECT_EQ(Model().CorrelationPairs, 15);
  RunOptions().MinCorrelationPoints = 14;
  Model().ComputeCorrelation(kIntervalA);
  EXPECT_TRUE(Model().EnoughTargetPoints);
  EXPECT_TRUE(Model().CorrelationComputed);
}

TEST_F(OlderCorrelationTest, WaveOptimisationKeepsTheBestAlpha) {
  LbcAt(60);
  TOlderCompositeModel& m = Model();
  std::vector<double> applied;
  std::vector<std::string> lines;
  // The curve strays from the target the further alpha is from 0.5.
  const auto away_from_half = [&](double alpha) {
    applied.push_back(alpha);
    for (std::int32_t i = 1; i <= 100; ++i)
      m.Composite().SetValue(i, m.Index().GetValue(i) + std::abs(alpha - 0.5) * std::cos(i * 1.3));
  };
  m.CorrelationInterval = kIntervalC;
  const double best = m.OptimizeWave(away_from_half, lines);
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines.front().rfind("0.0100  -  r=0.", 0), 0u) << lines.front();
  EXPECT_EQ(lines.back().rfind("1.0000  -  r=0.", 0), 0u) << lines.back();
  EXPECT_NEAR(best, 0.01 + 0.99 * 14 / 29, 1e-12);
  ASSERT_EQ(applied.size(), 31u);
  EXPECT_EQ(applied.back(), best);
  EXPECT_EQ(m.CorrelationInterval, kIntervalC);

  // Equal correlations: the smallest alpha wins.
  applied.clear();
  const auto same = [&](double alpha) { applied.push_back(alpha); };
  EXPECT_EQ(m.OptimizeWave(same, lines), 0.01);
  EXPECT_EQ(applied.back(), 0.01);

  // No correlation at all: no line, alpha stays at the last one tried.
  applied.clear();
  const auto none = [&](double alpha) {
    applied.push_back(alpha);
    for (std::int32_t i = 1; i <= 100; ++i) m.Composite().SetValue(i, kMissing);
  };
  EXPECT_EQ(m.OptimizeWave(none, lines), 1.0);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(applied.size(), 30u);
}

TEST(OlderTermHeader, ObjectsKeywordAndHarmonic) {
  struct Case {
    std::int32_t first, second;
    bool midpoint;
    std::int32_t coordinate, harmonic;
    std::string want;
  };
  const Case cases[] = {
      {0, 1, false, kGeoItem, 0, "Sun -  Moon  "},
      {0, 1, true, kHelioItem, 1, "Sun /  Moon  HELIO  2H"},
      {0, 0, true, kDeclItem, 0, "Sun  DECL"},  // one object: no " - " or " / "
      {0, 0, false, kInMundoItem, 0, "Sun  IN MUNDO"},
      {1, 0, false, 1, 0, "Moon -  Sun  R ASC"},
      {1, 0, false, kGeoLatItem, 0, "Moon -  Sun  GEO LAT"},
      {1, 0, false, kPhaseItem, 0, "Moon -  Sun  PHASE"},
  };
  const std::string names[] = {"Sun", "Moon"};
  for (const Case& c : cases) {
    EXPECT_EQ(OlderTermHeader(c.first, names[c.first], c.second, names[c.second], c.midpoint,
                              c.coordinate, c.harmonic, c.harmonic == 1 ? "2H" : "1H"),
              c.want);
  }
}

TEST(OlderCriticalChiSquare, ConfidenceFromTheTable) {
  EXPECT_EQ(CriticalChiSquareText(2.5), "Probab=88.60%");  // the exact tail gives 88.62
  EXPECT_EQ(CriticalChiSquareText(0), "Probab= 0.00%");
  EXPECT_EQ(CriticalChiSquareText(30), "Probab=100.00%");  // off the table
}

TEST_F(OlderCompositeTest, TermPeriodInDays) {
  Build(10, kDay, Rising, SunAt(3, 2));
  TOlderCompositeModel& m = Model();
  m.FirstObject = 0;
  m.SecondObject = 1;
  m.H = 1;
  Term(kGeoItem, 0, 1);
  EXPECT_NEAR(m.TermPeriodDays(), 29.53, 0.05);  // the synodic month
  m.H = 2;
  EXPECT_NEAR(m.TermPeriodDays(), 29.53 / 2, 0.03);
  m.Options.AngleBetweenPage = false;
  EXPECT_EQ(m.TermPeriodDays(), kMissing);
}

TEST_F(OlderCompositeTest, CompositeElementScaledToZeroOne) {
  struct Case {
    const char* name;
    std::vector<double> curve;
    std::vector<double> want;
  };
  const Case cases[] = {
      {"scaled", {2, M, 4, 3}, {0, M, 1, 0.5}},
      {"constant", {3, 3, M, 3}, {0, 0, M, 0}},
      {"no values", {M, M, M, M}, {M, M, M, M}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearStrategyElements();
    Build(4, kDay, Rising, SunAt(3, 2));
    for (std::int32_t i = 1; i <= 4; ++i)
      Model().Composite().SetValue(i, c.curve[static_cast<std::size_t>(i - 1)]);
    ASSERT_TRUE(Model().AddCompositeElement(std::string(130, 'x'), 0x123456, 3));
    auto* e = dynamic_cast<TCurveElement*>(StrategyElement(1));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Name.size(), 120u);
    EXPECT_EQ(e->Color, 0x123456u);
    EXPECT_EQ(e->Width, 3);
    for (std::int32_t i = 1; i <= 4; ++i) {
      const double want = c.want[static_cast<std::size_t>(i - 1)];
      if (IsMissing(want))
        EXPECT_TRUE(IsMissing(e->BarValues.GetValue(i))) << i;
      else
        EXPECT_NEAR(e->BarValues.GetValue(i), want, 1e-6) << i;
    }
  }
  // A full table takes nothing more.
  while (FreeElementSlot() >= 0) ASSERT_TRUE(Model().AddCompositeElement("c", 0, 1));
  EXPECT_FALSE(Model().AddCompositeElement("one more", 0, 1));
}

}  // namespace
}  // namespace pendrel
