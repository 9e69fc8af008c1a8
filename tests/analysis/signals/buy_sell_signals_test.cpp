#include "analysis/signals/buy_sell_signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

using Signals = std::vector<std::pair<std::int32_t, double>>;  // (bar, direction)

void Fill(TBSS_List& list, const Signals& signals) {
  for (const auto& [bar, value] : signals) list.Add(value, bar, 0);
}

Signals Read(const TBSS_List& list) {
  Signals out;
  for (std::int32_t i = 0; i < list.Count(); ++i) {
    out.emplace_back(list.Get(i).Int1, list.Get(i).Value);
    EXPECT_EQ(list.Get(i).Int2, 0);
  }
  return out;
}

using Points = std::vector<std::pair<std::int32_t, double>>;  // (bar, value)

Points Curve(const TBSS_List& list) {
  Points out;
  for (std::int32_t i = 0; i < list.Count(); ++i)
    out.emplace_back(list.Get(i).Int1, list.Get(i).Value);
  return out;
}

TEST(BuySellSignals, ContradictingNeighboursRemoveTheirWholeBar) {
  struct Case {
    Signals in, out;
  } cases[] = {
      {{{5, 1}, {5, -1}, {7, 1}}, {{7, 1}}},
      // The disagreeing signals of bar 5 are not neighbours.
      {{{5, 1}, {6, -1}, {5, -1}}, {{5, 1}, {6, -1}, {5, -1}}},
      // Every entry of a noted bar goes, the agreeing third one too.
      {{{3, 1}, {5, 2}, {5, -1}, {5, 4}, {8, -1}}, {{3, 1}, {8, -1}}},
      // A zero beside a sell is no contradiction.
      {{{2, 0}, {2, -1}}, {{2, 0}, {2, -1}}},
      {{{4, 1}, {4, -1}}, {}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    TBSS_List list;
    Fill(list, c.in);
    list.Del_Contradictional_Signals();
    EXPECT_EQ(Read(list), c.out);
  }
}

TEST(BuySellSignals, SchemesKeepTheSignalsTheyTrade) {
  struct Case {
    std::int32_t kind;
    Signals in, out;
  } cases[] = {
      {0, {{1, 1}, {2, 1}, {3, -1}, {4, -1}, {5, 1}}, {{1, 1}, {3, -1}, {5, 1}}},
      {0, {{1, 1}, {2, -1}, {3, 1}}, {{1, 1}, {2, -1}, {3, 1}}},
      {0, {{1, -1}, {2, -1}, {3, 1}, {4, -1}}, {{1, -1}, {3, 1}, {4, -1}}},
      // After a zero first entry nothing is ever of the opposite sign.
      {0, {{1, 0}, {2, 1}, {3, -1}}, {{1, 0}}},
      {1, {{4, 1}, {4, 1}, {4, 1}, {6, -1}}, {{4, 1}, {6, -1}}},
      {1, {{4, -1}, {4, 1}, {6, -1}}, {{6, -1}}},  // bar 4 contradicts itself
      {1, {{4, -1}, {5, -1}, {5, -2}, {6, 0}}, {{4, -1}, {5, -1}, {6, 0}}},
      {2, {{1, 1}, {2, -1}}, {}},
      {-1, {{1, 1}, {2, -1}}, {}},
      {0, {{5, 1}, {5, -1}}, {}},  // emptied by the removal
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    TBSS_List list;
    Fill(list, c.in);
    TBSS_List dest;
    Fill(dest, {{9, 1}});  // cleared first
    list.Generate_BSS(c.kind, dest);
    EXPECT_EQ(Read(dest), c.out);

    TBSS_List in_place;
    Fill(in_place, c.in);
    in_place.Generate_BSS1(c.kind);
    EXPECT_EQ(Read(in_place), c.out);
  }
}

TEST(BuySellSignals, GenerateChangesTheSourceByTheRemovalOnly) {
  TBSS_List list;
  Fill(list, {{2, 1}, {2, -1}, {3, 1}, {4, 1}});
  TBSS_List dest;
  list.Generate_BSS(0, dest);
  EXPECT_EQ(Read(list), (Signals{{3, 1}, {4, 1}}));
  EXPECT_EQ(Read(dest), (Signals{{3, 1}}));
}

TEST(BuySellSignals, SettlementSizesOnTheCapitalAndTheEntry) {
  TEconomicSettings e;
  InitEconomicSettings(e);
  EXPECT_EQ(e.InitialCapital, 100.0);
  EXPECT_EQ(e.Spread, 0.0);
  EXPECT_EQ(e.Commission, 0.0);
  EXPECT_EQ(e.Leverage, 100);
  EXPECT_EQ(e.Reinvest, 0);
  EXPECT_EQ(e.CommissionUnit, 0);

  struct Case {
    double spread, commission;
    std::int32_t unit, leverage, reinvest;
    double capital, entry, exit;
    bool is_short;
    double profit_after, capital_after;
  } cases[] = {
      {0, 0, 0, 100, 0, 100, 100, 90, true, 10, 100},
      {0, 0, 0, 100, 100, 100, 100, 90, true, 10, 110},
      {0, 0, 0, 100, 50, 100, 100, 90, false, -10, 95},
      // 0.1 per cent of 1000 costs 1.
      {0, 0.1, 1, 100, 0, 1000, 100, 100, false, -1, 1000},
      {0, 2.5, 0, 100, 100, 1000, 100, 100, true, -2.5, 997.5},
      // (10 - 2 x 1) x 2 x 200 / 50 - 0.
      {1, 0, 0, 200, 0, 200, 50, 60, false, 64, 200},
      // No entry price: nothing is settled, not even the commission.
      {0, 1, 0, 100, 100, 100, 0, 10, false, 0, 100},
  };
  for (const Case& c : cases) {
    e.Spread = c.spread;
    e.Commission = c.commission;
    e.CommissionUnit = c.unit;
    e.Leverage = c.leverage;
    e.Reinvest = c.reinvest;
    double capital = c.capital, profit = 0;
    if (c.is_short)
      CloseShortTrade(e, capital, profit, c.entry, c.exit);
    else
      CloseLongTrade(e, capital, profit, c.entry, c.exit);
    EXPECT_DOUBLE_EQ(profit, c.profit_after) << c.entry << " " << c.exit;
    EXPECT_DOUBLE_EQ(capital, c.capital_after) << c.entry << " " << c.exit;
  }
}

class TradesTest : public ::testing::Test {
 protected:
  // One bar per (open, close), a day apart.
  void Bars(const std::vector<std::pair<double, double>>& prices) {
    for (std::size_t i = 0; i < prices.size(); ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = DateToCenturies(2020, 1, 1, 0) + static_cast<double>(i) / 36525;
      bar->Fields[kOpen] = prices[i].first;
      bar->Fields[kClose] = prices[i].second;
      bar->Fields[kHigh] = std::max(prices[i].first, prices[i].second);
      bar->Fields[kLow] = std::min(prices[i].first, prices[i].second);
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.AfterLoad();
  }
  void Run(std::int32_t kind, std::int32_t direction, const Signals& in) {
    TBSS_List list;
    Fill(list, in);
    list.Trades(kind, direction, economics_, history_, signals_, profit_, capital_);
  }

  TTime_Set history_{100, DayInCenturies};
  TEconomicSettings economics_;
  TBSS_List signals_, profit_, capital_;
};

TEST_F(TradesTest, StopAndReverseSettlesFromCloseToClose) {
  Bars({{100, 100}, {100, 100}, {95, 90}, {90, 99}});
  Run(0, 0, {{2, -1}, {3, 1}});
  EXPECT_EQ(Curve(profit_), (Points{{0, 0}, {3, 10}}));
  EXPECT_EQ(Curve(capital_), (Points{{0, 100}, {3, 100}}));

  economics_.Reinvest = 100;
  Run(0, 0, {{2, -1}, {3, 1}});
  EXPECT_EQ(Curve(capital_), (Points{{0, 100}, {3, 110}}));

  // Direction 1 reads the buy as the end of a long trade; the sell at bar 4
  // then settles the short from 90 to 99 the other way.
  economics_.Reinvest = 0;
  Run(0, 1, {{2, -1}, {3, 1}, {4, -1}});
  EXPECT_EQ(Read(signals_), (Signals{{2, -1}, {3, 1}, {4, -1}}));
  EXPECT_EQ(Curve(profit_), (Points{{0, 0}, {3, -10}, {4, -10 - 900.0 / 90}}));

  // Another direction settles nothing but writes every point.
  Run(0, 7, {{2, -1}, {3, 1}, {4, -1}});
  EXPECT_EQ(Curve(profit_), (Points{{0, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(Curve(capital_), (Points{{0, 100}, {3, 100}, {4, 100}}));
}

TEST_F(TradesTest, OneBarSchemeTradesEachBarsOwnMove) {
  // Bar 3 opens at its close: it starts from bar 2's close. Bar 4 has no
  // move of its own nor against bar 3: its point repeats the last one.
  Bars({{100, 100}, {100, 104}, {104, 104}, {104, 104}, {110, 99}});
  Run(1, 1, {{2, 1}, {3, -1}, {4, 1}, {5, -1}});
  // Bar 5: the sell settles a short from 110 to 99, 11 on 110.
  EXPECT_EQ(Curve(profit_), (Points{{2, 4}, {2, 4}, {2, 4}, {5, 14}}));
}

TEST_F(TradesTest, OneBarSchemeRepeatsThePointOfTheLastSettledBar) {
  Bars({{100, 100}, {100, 104}, {101, 101}, {101, 101}, {101, 99}});
  Run(1, 1, {{2, 1}, {3, -1}, {4, 1}, {5, -1}});
  // Bar 3 moves from 104 (bar 2's close) to 101: a sell gains 3 on 104.
  // Bar 4 is flat against bar 3 too: the point of bar 3 repeats.
  const double p3 = 4 + 100 * 3.0 / 104;
  EXPECT_EQ(Curve(profit_), (Points{{2, 4}, {3, p3}, {3, p3}, {5, p3 + 100 * 2.0 / 101}}));
  // The first bar has no previous close: flat, it repeats bar 1.
  Run(1, 1, {{1, 1}});
  EXPECT_EQ(Curve(profit_), (Points{{1, 0}}));
  EXPECT_EQ(Curve(capital_), (Points{{1, 100}}));
}

TEST_F(TradesTest, NothingToTradeGivesEmptyCurves) {
  Bars({{100, 101}, {101, 102}});
  for (std::int32_t kind : {0, 1, 2}) {
    for (const Signals& in : {Signals{}, Signals{{1, 1}, {1, -1}}}) {
      Run(kind, 0, in);
      EXPECT_EQ(signals_.Count(), 0);
      EXPECT_EQ(profit_.Count(), 0);
      EXPECT_EQ(capital_.Count(), 0);
    }
  }
  Run(2, 0, {{1, 1}, {2, -1}});
  EXPECT_EQ(profit_.Count(), 0);
}

TEST_F(TradesTest, SignalsOffTheHistoryArePassedOver) {
  Bars({{100, 100}, {100, 90}, {90, 95}});
  Run(0, 0, {{0, 1}, {2, -1}, {9, 1}, {3, 1}});
  // Kind 0 keeps (0, +), (2, -), (9, +); bar 0 and bar 9 have no prices, so
  // the sell of bar 2 opens and nothing closes it.
  EXPECT_EQ(Curve(profit_), (Points{{0, 0}}));
  Run(1, 1, {{0, 1}, {2, -1}, {4, 1}});
  EXPECT_EQ(Curve(profit_), (Points{{2, 10}}));
}

}  // namespace
}  // namespace pendrel
