/*
 * Builds short daily bar series in memory and checks what TTime_Set computes from them: shares of
 * rising and falling pairs, the Close that would give an indicator a wanted value, exponential
 * averages, and extreme prices near a moment. The fixture owns one history that starts empty for
 * each test; its helpers append bars, link them and refresh the time range, so lookups by moment
 * work after every append. Expected values are worked out by hand from the input, or obtained by
 * appending a computed target as the next bar and measuring the series again.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kDay = DayInCenturies;
const double kStart = DateToCenturies(2001, 3, 1, 0);

class HistoryStatistics : public test::ProgramStateTest {
 protected:
  // A fixed seed makes the random draws repeat from run to run, so a check with a tolerance on a
  // sampled share cannot pass one time and fail the next.
  HistoryStatistics() { ProgramRandom().Seed(7); }
  void AddClose(double close) { Add({close, close + 1, close - 1, close}); }
  // Takes Open, High, Low, Close in that order, which is the order of slots 0 to 3; later slots
  // such as kOpenInt stay as the new bar has them. The moment comes from the count before the
  // append, so the first bar falls on kStart and bar n on kStart plus n - 1 days.
  void Add(std::array<double, 4> ohlc) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = kStart + history_.BarCount() * kDay;
    for (std::size_t f = 0; f < 4; ++f) bar->Fields[f] = ohlc[f];
    auto* raw = bar.get();
    // Bars count from 1, so Bar(BarCount()) is the last bar as long as the new one is outside the
    // history. After AddBar the same call would return the new bar and link it to itself.
    if (history_.BarCount() > 0) {
      raw->Prev = history_.Bar(history_.BarCount());
      raw->Prev->Next = raw;
    }
    history_.AddBar(std::move(bar));
    history_.ComputeTimeRange();  // the bar lookups guess from the time range
  }
  double Moment(int bar) const { return kStart + (bar - 1) * kDay; }
  TTime_Set history_{100, kDay};
};

TEST_F(HistoryStatistics, RangeStatistics) {
  for (double c : {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}) AddClose(c);
  double down = -1, up = -1;
  // The results come back down first, then up. Starting both at -1 shows that the call writes them
  // even when a share is 0.
  history_.RangeStatistics(1, 10, down, up, 1, kClose);
  EXPECT_EQ(up, 100);
  EXPECT_EQ(down, 0);
  // Bounds beyond the bars are clamped; a lag backwards sees falls.
  history_.RangeStatistics(-5, 50, down, up, -2, kClose);
  EXPECT_EQ(up, 0);
  EXPECT_EQ(down, 100);
  // One bar has no pair.
  history_.RangeStatistics(4, 4, down, up, 1, kClose);
  EXPECT_EQ(up, 0);
  EXPECT_EQ(down, 0);
  // A slot that never changes gives no pair in a million draws.
  history_.RangeStatistics(1, 10, down, up, 1, kOpenInt);
  EXPECT_EQ(up, 0);
  EXPECT_EQ(down, 0);
}

TEST_F(HistoryStatistics, RangeStatisticsOfAMixedSeriesAddUpTo100) {
  for (int i = 0; i < 60; ++i) AddClose(i % 3 == 0 ? 10 : 10 + i % 3);
  double down = 0, up = 0;
  // The 60 closes form 59 neighbouring pairs, 40 rising and 19 falling, a true share of 67.8 per
  // cent up. The call samples pairs, hence the wide tolerance below.
  history_.RangeStatistics(1, 60, down, up, 1, kClose);
  EXPECT_NEAR(up + down, 100, 1e-9);
  // Pairs rise 10 -> 11 and 11 -> 12 and fall 12 -> 10: about two in three.
  EXPECT_NEAR(up, 66.7, 10);
}

TEST_F(HistoryStatistics, TargetValueOfPriceChanges) {
  for (double c : {90, 92, 94, 96, 100}) Add({c - 1, c + 2, c - 3, c});
  TIndicatorSettings s;
  s.SetKind(kIndexStandard);
  // Codes 19 to 22 measure the change as a percentage of the sought Close, so X = P / (1 - v /
  // 100): from P = 100 and v = 10, X = 111.11, and 11.11 is 10 per cent of that. Codes 61 and 62
  // measure it against the old Close P, so X = P * (1 + v / 100). The target belongs to bar k + 1,
  // so for k = 5 ROC2 reads bar 4 and ROC5 reads bar 1; for k = 4 ROC5 would need bar 0.
  struct Case {
    const char* name;
    std::int32_t code, bar;
    double v, target;
  } cases[] = {
      {"% against the Close", 21, 5, 10, 100 / 0.9},
      {"a change of 0.2 is too small", 21, 5, 0.2, kMissing},
      {"a missing v", 21, 5, kMissing, kMissing},
      {"% against the Low", 19, 5, 10, 97 / 0.9},
      {"% against the High", 20, 5, -10, 102 / 1.1},
      {"% against the Open", 22, 5, 5, 99 / 0.95},
      {"ROC2 from the Close one bar back", 61, 5, 10, 96 * 1.1},
      {"ROC5 from the Close four bars back", 62, 5, 10, 90 * 1.1},
      {"ROC5 on the fourth bar", 62, 4, 10, kMissing},
      {"no bar k", 21, 6, 10, kMissing},
      {"a code without a target", 3, 5, 10, kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.SetStdField(c.code);
    const double target = history_.TargetValue(s, c.bar, c.v);
    if (c.target == kMissing) {
      EXPECT_EQ(target, kMissing);
    } else {
      EXPECT_NEAR(target, c.target, 1e-9);
    }
  }
  s.SetStdField(21);
  EXPECT_NEAR(history_.TargetValue(s, 5, 10), 111.11, 0.005);
  // A 100 % change would need an infinite Close.
  EXPECT_EQ(history_.TargetValue(s, 5, 100), kMissing);
}

// The target Close put on the next bar gives the series value asked for.
TEST_F(HistoryStatistics, TargetValueOfOscillatorsRoundTrips) {
  for (double c : {50, 52, 51, 53, 55, 54, 56}) AddClose(c);
  const std::int32_t k = history_.BarCount();
  TIndicatorSettings osc;
  osc.SetKind(kIndexOscillator);
  osc.SetOscMethod(1);
  osc.SetOscField(kClose);
  osc.SetOscWindow(5);
  // The sought Close is itself part of the average it is compared with. Window 5 gives it a weight
  // of 1/3, so x - EMA = 2/3 * (x - E), where E is the average at bar k; a difference of 2.5 puts
  // x 3.75 above E.
  const double x = history_.TargetValue(osc, k, 2.5);
  ASSERT_NE(x, kMissing);
  AddClose(x);
  EXPECT_NEAR(x - history_.FieldEma(kClose, k + 1, 5), 2.5, 1e-9);
  EXPECT_EQ(history_.TargetValue(osc, k, 0.9), kMissing);  // within 1.0

  TIndicatorSettings rpo;
  rpo.SetKind(kIndexRelativeOscillator);
  rpo.SetRpoWindow1(1);
  rpo.SetRpoMethod(1);
  rpo.SetRpoField(kClose);
  rpo.SetRpoWindow2(4);
  struct Case {
    std::int32_t window3;
    double v;
  } cases[] = {{6, 3}, {6, -2}, {0, 1.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window3);
    rpo.SetRpoWindow3(c.window3);
    // Each case appends its target, so the count is read afresh and the next case starts from a
    // series one bar longer.
    const std::int32_t n = history_.BarCount();
    const double target = history_.TargetValue(rpo, n, c.v);
    ASSERT_NE(target, kMissing);
    AddClose(target);
    const double ma2 = history_.FieldEma(kClose, n + 1, 4);
    // Window 3 of 0 means no divisor: the value is the plain difference. Otherwise it is a
    // percentage of the absolute value of the third average.
    const double value =
        c.window3 == 0 ? target - ma2
                       : (target - ma2) * 100 / std::fabs(history_.FieldEma(kClose, n + 1, 6));
    EXPECT_NEAR(value, c.v, 1e-9);
  }
}

TEST_F(HistoryStatistics, CanConvertToClose) {
  TIndicatorSettings s;
  // The meaning of a, b and c depends on the kind: the field code for 0, method and field for 2,
  // first window, method and field for 3. Kind 1 uses none of them.
  struct Case {
    const char* name;
    std::int32_t kind, a, b, c;
    bool can;
  } cases[] = {
      {"Standard 19", 0, 19, 0, 0, true},       {"Standard 22", 0, 22, 0, 0, true},
      {"Standard 61", 0, 61, 0, 0, true},       {"Standard 23", 0, 23, 0, 0, false},
      {"Standard Close", 0, 3, 0, 0, false},    {"oscillator Exp Close", 2, 1, 3, 0, true},
      {"oscillator Simple", 2, 0, 3, 0, false}, {"oscillator on High", 2, 1, 1, 0, false},
      {"RPO 1, Exp, Close", 3, 1, 1, 3, true},  {"RPO window 2", 3, 2, 1, 3, false},
      {"moving average", 1, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from fresh settings keeps the method or field of an earlier case from deciding a
    // later one.
    s = TIndicatorSettings{};
    s.SetKind(c.kind);
    if (c.kind == 0) s.SetStdField(c.a);
    if (c.kind == 2) s.SetOscMethod(c.a), s.SetOscField(c.b);
    if (c.kind == 3) s.SetRpoWindow1(c.a), s.SetRpoMethod(c.b), s.SetRpoField(c.c);
    EXPECT_EQ(TTime_Set::CanConvertToClose(s), c.can);
  }
}

TEST_F(HistoryStatistics, FieldEma) {
  for (double c : {10, 20, 30}) AddClose(c);
  history_.Bar(3)->Fields[kClose] = kMissing;
  EXPECT_EQ(history_.FieldEma(kClose, 3, 1), 20);  // the last known value
  EXPECT_EQ(history_.FieldEma(kClose, 0, 1), 0);
  // Starting from 0: 0.5 * 10, then 0.5 * 20 + 0.5 * 5.
  EXPECT_DOUBLE_EQ(history_.FieldEma(kClose, 2, 3), 12.5);
  // Bar 99 is past the end and is taken as the last bar, 3. Its Close is missing, so the average
  // stays where bar 2 left it.
  EXPECT_DOUBLE_EQ(history_.FieldEma(kClose, 99, 3), 12.5);
}

TEST_F(HistoryStatistics, NearestExtremeBar) {
  // Lows 9, 7, 7, 8, 12 and Highs 11, 13, 12, 15, 14 around bar 3.
  Add({10, 11, 9, 10});
  Add({10, 13, 7, 10});
  Add({10, 12, 7, 10});
  Add({10, 15, 8, 10});
  Add({10, 14, 12, 13});
  // The window around bar 3 reaches from bar 2 to bar 4: the lowest Low is 7, on bars 2 and 3, and
  // the highest High is 15, on bar 4.
  std::int32_t index = -1;
  double price = 0;
  // 11 lies 4 from the Low 7 and 4 from the High 15: the High.
  ASSERT_TRUE(history_.NearestExtremeBar(1, index, price, 11, Moment(3)));
  EXPECT_EQ(index, 4);
  EXPECT_EQ(price, 15);
  // Nearer the Low: the earliest of the equal Lows.
  ASSERT_TRUE(history_.NearestExtremeBar(1, index, price, 8, Moment(3)));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(price, 7);
  // A missing High is no price.
  history_.Bar(4)->Fields[kHigh] = kMissing;
  ASSERT_TRUE(history_.NearestExtremeBar(1, index, price, 20, Moment(3)));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(price, 13);
  // No price at all in the window: false, index kept, the Close of the bar.
  for (int i = 4; i <= 5; ++i)
    history_.Bar(i)->Fields[kHigh] = history_.Bar(i)->Fields[kLow] = kMissing;
  index = 42;
  EXPECT_FALSE(history_.NearestExtremeBar(0, index, price, 20, Moment(5)));
  EXPECT_EQ(index, 42);
  EXPECT_EQ(price, 13);
}

TEST_F(HistoryStatistics, BarPriceAtTime) {
  Add({10, 11, 9, 10});
  Add({10, 13, 7, 10});
  Add({10, 12, 7, 11});
  Add({10, 15, 8, 10});
  Add({10, 15, 12, 13});
  struct Case {
    const char* name;
    std::uint8_t mode;
    std::int32_t r;
    int at;
    double price;
    int bar;
  } cases[] = {
      {"lowest Low, earliest of equals", 0, 2, 3, 7, 2},
      {"highest High, earliest of equals", 1, 2, 3, 15, 4},
      {"radius 0 is the bar itself", 1, 0, 3, 12, 3},
      {"the window is clamped to the bars", 0, 10, 5, 7, 2},
      {"another mode: the Close", 2, 2, 3, 11, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double price = 0, moment = 0;
    // The moment asked for lies a tenth of a day after the bar, yet that bar is found, and the
    // moment returned is the exact one of the bar that supplied the price.
    EXPECT_TRUE(history_.BarPriceAtTime(c.mode, c.r, price, moment, Moment(c.at) + 0.1 * kDay));
    EXPECT_EQ(price, c.price);
    EXPECT_EQ(moment, Moment(c.bar));
  }
  // A missing High is passed over.
  history_.Bar(4)->Fields[kHigh] = kMissing;
  double price = 0, moment = 0;
  // Radius 1 around bar 4 covers Highs 12, missing and 15, so bar 5 wins.
  EXPECT_TRUE(history_.BarPriceAtTime(1, 1, price, moment, Moment(4)));
  EXPECT_EQ(price, 15);
  EXPECT_EQ(moment, Moment(5));
  // Without bars both outputs are set to missing; the 15 left from the call above must not
  // survive.
  TTime_Set empty(10, kDay);
  EXPECT_FALSE(empty.BarPriceAtTime(0, 3, price, moment, kStart));
  EXPECT_EQ(price, kMissing);
  EXPECT_EQ(moment, kMissing);
}

}  // namespace
}  // namespace pendrel
