/*
 * Checks the texts made from signals and simulated trades: money, settings, single transactions,
 * the summary line and the styled profit profile. Most trade tests put closes into the fixture's
 * price history, run a zigzag line through the simulation and compare the wording with figures
 * that can be worked out by hand from a start of $100. The history belongs to the fixture and bars
 * are appended to it, so a test that simulates twice has to clear it in between. Axis moments past
 * the last bar give future signals, which have a date but no price.
 */
#include "models/neural/signals/signal_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/lists/pair_lists.h"
#include "foundation/text/angle_text.h"
#include "signals_fixture.h"

namespace pendrel {
namespace {

// The profile and the signal lists share these colours: green for buys, red for sells and also for
// losses, black for the rest.
constexpr std::uint32_t kGreen = kBuyTextColor, kRed = kSellTextColor, kBlack = kPlainTextColor;

class SignalTexts : public test::SignalsTest {
 protected:
  // The zigzag 0.1, 0.9, ... over the closes: a buy at each even index and
  // a sell at each odd one but the last.
  std::unique_ptr<TBSS> Simulate(const std::vector<double>& closes, std::int32_t axis_count = 0) {
    AddBars(closes);
    // An axis longer than the closes leaves moments without a bar. With 3 closes and an axis of 5,
    // indexes 3 and 4 lie in the future and index 3 still gets a signal.
    const auto n = std::max(static_cast<std::int32_t>(closes.size()), axis_count);
    auto bss = MakeBss(n);
    TQoraDoubleList line;
    for (std::int32_t i = 0; i < n; ++i) line.Add(i % 2 == 0 ? 0.1 : 0.9);
    SimulateTradesOnList(*bss, line, TBSS_Params{}, 0, n - 1);
    return bss;
  }
  // Expected dates come from the history's own formatter, so the tests fix where a date stands in
  // a line and not how it is written.
  std::string Time(std::int32_t index) const {
    std::string text;
    table.History().TimeToText(1, false, Moment(index), false, false, false, text);
    return text;
  }
  static std::string Days(double days) { return PeriodToStr(0, days); }
};

TEST_F(SignalTexts, NamesAndMoney) {
  EXPECT_EQ(SignalName(-1), "Buy");
  EXPECT_EQ(SignalName(1), "Sell");
  EXPECT_EQ(SignalName(0), "");
  struct Case {
    const char* number;
    const char* money;
  };
  // The dollar sign goes after a minus. Without a minus all spaces are dropped, both leading ones
  // and those between thousands; the space before a minus stays.
  for (const Case& c :
       {Case{"12.30", "$12.30"}, Case{"-12.30", "-$12.30"}, Case{"  12.30", "$12.30"},
        Case{"1 000.5", "$1000.5"}, Case{" -5.00", " -$5.00"}, Case{"", "$"}}) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(DollarText(c.number), c.money);
  }
}

TEST_F(SignalTexts, SettingsTextForms) {
  EXPECT_EQ(BSSParamsToText(TBSS_Params{}), "10.0;0;7;40.0;60.0");
  struct Case {
    const char* text;
    TBSS_Params expected;
  };
  // A comma works as the decimal sign and spaces around a field are ignored. Each field falls back
  // by itself: in the sixth case kind 7 becomes 0 while the 15 and the 3 beside it are kept. An
  // overflowing 1e999 and a nan count as unreadable.
  const std::vector<Case> cases = {
      {"10;2;14;30;70", {10, 2, 14, 30, 70}},
      {"", {10, 0, 7, 40, 60}},
      {"30,5;1;9;20,25;80.5", {30.5, 1, 9, 20.25, 80.5}},
      {" 12.5 ; 1 ; 5 ; 35 ; 65 ", {12.5, 1, 5, 35, 65}},
      // Unreadable fields and a kind of no meaning take the defaults.
      {"abc;x;y;z;w", {10, 0, 7, 40, 60}},
      {"15;7;3", {15, 0, 3, 40, 60}},
      {"15;2;7.5;1e999;nan", {15, 2, 7, 40, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(BSSParamsFromText(c.text), c.expected);
  }
  // Writing must not round: 87.125 comes back whole, although the defaults are written with one
  // decimal.
  for (const TBSS_Params& p :
       {TBSS_Params{}, TBSS_Params{0.25, 2, 21, 12.5, 87.125}, TBSS_Params{1234.5, 1, 3, 0, 100}}) {
    SCOPED_TRACE(BSSParamsToText(p));
    EXPECT_EQ(BSSParamsFromText(BSSParamsToText(p)), p);
  }
  // The confirmation alone, read from the third word of a longer text.
  EXPECT_EQ(ConfirmationToText(TBSS_Params{5, 2, 14, 30, 70}), "2;14;30.0;70.0");
  // Words are counted from 1, and the swing of 25 must survive because it is not part of the
  // confirmation.
  TBSS_Params p{25, 0, 7, 40, 60};
  ConfirmationFromText("a;b;2;14;30;70", 3, p);
  EXPECT_EQ(p, (TBSS_Params{25, 2, 14, 30, 70}));
  // Fields absent from the text return to the defaults 7, 40 and 60; they do not keep the 14, 30
  // and 70 of the call before.
  ConfirmationFromText("a;b;1", 3, p);
  EXPECT_EQ(p, (TBSS_Params{25, 1, 7, 40, 60}));
}

TEST_F(SignalTexts, TransactionLines) {
  // Buy 10, sell 4.5 (a loss, below 5), buy 4.25 (a win); a future sell.
  auto bss = Simulate({10, 4.5, 4.25}, 5);
  ASSERT_EQ(bss->Transactions.size(), 4u);
  const auto& t = bss->Transactions;
  // The first trade has nothing before it to be judged against, so it carries no verdict. Prices
  // below 5 show four decimals, and the future sell ends after its date.
  EXPECT_EQ(TransactionText(t[0], *bss), "Buy " + Time(0) + " price $10.00");
  EXPECT_EQ(TransactionText(t[1], *bss), "Sell (lose) " + Time(1) + " price $4.5000");
  EXPECT_EQ(TransactionText(t[2], *bss), "Buy (win) " + Time(2) + " price $4.2500");
  EXPECT_EQ(TransactionText(t[3], *bss), "Sell " + Time(3));
}

TEST_F(SignalTexts, SummaryLine) {
  // Buy 10, sell 12, buy 8, sell 6, buy 9: -10 net, two wins then two losses.
  auto bss = Simulate({10, 12, 8, 6, 9, 9});
  // $100 buys 10 units at 10, sold at 12 for 120; that buys 15 units at 8, sold at 6 for 90. Buys
  // are judged too: 8 is below the sale at 12 and wins, 9 is above the sale at 6 and loses.
  EXPECT_EQ(ProfitSummaryLine(*bss),
            "Profit=-$10.00 (B/H=-$10.00)   %Win trades=50.0% (+2/-2)  Max cons. win=2  Max "
            "cons. loss=2");
  // Nothing decided: the profit alone.
  table.History().ClearBars();
  // This needs the cleared history: bars are appended, so the axis of two moments would otherwise
  // meet the old closes 10 and 12.
  bss = Simulate({10, 10.01});
  // The one buy is never sold, so its gain is not in the profit; buy and hold counts it, 10 units
  // times 0.01.
  EXPECT_EQ(ProfitSummaryLine(*bss), "Profit=$0.00 (B/H=$0.10)");
}

TEST_F(SignalTexts, ProfileOfALoss) {
  auto bss = Simulate({10, 12, 8, 6, 9, 9});
  TStyledLineList profile, past, future;
  TQoraDoubleAndIntList list;
  ProfitProfileText(*bss, &profile, &past, &future, &list);
  // Too few sells for the trade statistics; the loss colour lasts until the
  // buy-and-hold line and comes back with the loss's profit factor.
  const std::vector<TStyledLine> expected = {
      {" Profit Profile (initial $100.00):", kBlack, true},
      {"Total Loss=-$10.00 ; in " + Days(bss->TradingPeriod) + " ; 5 trades", kRed, true},
      {"Buy Hold (Loss)=-$10.00", kRed, true},
      {"2 winning / 2  losing", kBlack, true},
      {"%Win trades= 50.0%", kBlack, true},
      {"Profit factor (Loss)=-0.1000", kRed, true},
      {"Max consec. winners=2", kRed, true},
      {"Max consec. losers=2", kRed, true},
      {" Transaction Info:", kRed, true},
      {"Av. Length=" + Days(bss->AverageLength), kRed, true},
      {"Min Length=" + Days(bss->ShortestLength), kRed, true},
      {"Max Length=" + Days(bss->LongestLength), kRed, true},
  };
  EXPECT_EQ(profile.Lines, expected);
  ASSERT_EQ(past.Lines.size(), 5u);
  for (std::size_t k = 0; k < past.Lines.size(); ++k) {
    // Signals alternate from a buy at index 0, so even lines are green and odd ones red, whether
    // the trade won or lost.
    SCOPED_TRACE(k);
    EXPECT_EQ(past.Lines[k].Text, TransactionText(bss->Transactions[k], *bss));
    EXPECT_EQ(past.Lines[k].Color, k % 2 == 0 ? kGreen : kRed);
    EXPECT_FALSE(past.Lines[k].Bold);
  }
  EXPECT_TRUE(future.Lines.empty());
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(SignalTexts, ProfileOfAProfit) {
  // Sells gaining 20, losing 12 and gaining 21.6; a last buy at 11.
  auto bss = Simulate({10, 12, 10, 9, 10, 12, 11, 13});
  // The sales bring 120, 108 and 129.60, hence +20, -12 and +21.60, a net of 29.60. The last buy
  // at 11 is still open and adds nothing, while buy and hold runs to the close of 13 and makes 30.
  // Wins are counted over buys and sells, 4 of 6, but the average win is taken over the two
  // winning sells: 41.60 / 2 = 20.80.
  TStyledLineList profile;
  // The profile can be had alone: the other three outputs may be null.
  ProfitProfileText(*bss, &profile, nullptr, nullptr, nullptr);
  const std::vector<TStyledLine> expected = {
      {" Profit Profile (initial $100.00):", kBlack, true},
      {"Total Profit=$29.60 ; in " + Days(bss->TradingPeriod) + " ; 7 trades", kBlack, true},
      {"Gross Prof=$41.60  Gross Loss=$12.00  ", kBlack, true},
      {"Buy Hold=$30.00", kBlack, true},
      {"4 winning / 2  losing", kBlack, true},
      {"%Win trades= 66.7%", kBlack, true},
      {"Largest winning=$21.60  (" + Time(5) + ")", kBlack, true},
      {"Average winning=$20.80", kBlack, true},
      {"Largest losing=$12.00  (" + Time(3) + ")", kBlack, true},
      {"Average losing=$12.00", kBlack, true},
      {"Avg win/avg loss ratio=3.467", kBlack, true},
      {"Profit factor=0.2960", kBlack, true},
      {"Max consec. winners=2", kBlack, true},
      {"Max consec. losers=2", kBlack, true},
      {" Transaction Info:", kBlack, true},
      {"Av. Length=" + Days(bss->AverageLength), kBlack, true},
      {"Min Length=" + Days(bss->ShortestLength), kBlack, true},
      {"Max Length=" + Days(bss->LongestLength), kBlack, true},
  };
  EXPECT_EQ(profile.Lines, expected);
}

TEST_F(SignalTexts, FutureSignalsWithoutTrades) {
  // A range wholly past the ten bars: every signal lies in the future.
  AddBars({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  auto bss = MakeBss(20);
  TQoraDoubleList line;
  for (std::int32_t i = 0; i < 20; ++i) line.Add(i % 2 == 0 ? 0.1 : 0.9);
  SimulateTradesOnList(*bss, line, TBSS_Params{}, 12, 19);
  TStyledLineList profile, past, future;
  // Old content in the profile and the list must be gone afterwards, so the outputs are replaced
  // and not extended.
  profile.AddLine("left from before");
  TQoraDoubleAndIntList list;
  list.Add(5, 5, 5);
  ProfitProfileText(*bss, &profile, &past, &future, &list);
  EXPECT_EQ(profile.Lines, (std::vector<TStyledLine>{{"No trades", kRed, true}}));
  EXPECT_TRUE(past.Lines.empty());
  // The range ends at 19, and its last index gets no signal.
  ASSERT_EQ(future.Lines.size(), 7u);  // indexes 12..18
  ASSERT_EQ(list.Count(), 7);
  for (std::int32_t k = 0; k < 7; ++k) {
    SCOPED_TRACE(k);
    const std::int32_t index = 12 + k;
    const std::int32_t signal = k % 2 == 0 ? -1 : 1;
    EXPECT_EQ(future.Lines[static_cast<std::size_t>(k)].Text,
              SignalName(signal) + " " + Time(index));
    EXPECT_EQ(future.Lines[static_cast<std::size_t>(k)].Color, signal == -1 ? kGreen : kRed);
    // Each entry holds the signal as its value and the axis index as its first integer.
    EXPECT_EQ(list.Get(k).Value, signal);
    EXPECT_EQ(list.Get(k).Int1, index);
    EXPECT_EQ(list.Get(k).Int2, 0);
  }
  EXPECT_EQ(ProfitSummaryLine(*bss), "Profit=$0.00");
}

TEST_F(SignalTexts, NoSwingNoTrades) {
  AddBars({10, 11, 12});
  auto bss = MakeBss(3);
  TQoraDoubleList line;
  // The line moves by 0.05 in all, too little for the default minimum swing, which the 0.8 steps
  // of the zigzag do pass.
  for (double v : {0.5, 0.55, 0.5}) line.Add(v);
  SimulateTradesOnList(*bss, line, TBSS_Params{}, 0, 2);
  TStyledLineList profile, past;
  ProfitProfileText(*bss, &profile, &past, nullptr, nullptr);
  EXPECT_EQ(profile.Lines, (std::vector<TStyledLine>{{"No trades", kRed, true}}));
  EXPECT_TRUE(past.Lines.empty());
}

}  // namespace
}  // namespace pendrel
