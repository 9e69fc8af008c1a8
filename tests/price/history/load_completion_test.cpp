#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The statistics rename a program-wide price field; the fixture restores it.
using LoadCompletion = test::ProgramStateTest;

constexpr double kHour = DayInCenturies / 24;

void AddBar(TTime_Set& h, double moment, double close, double volume = 1000) {
  auto bar = std::make_unique<TSingle_Time_Set>();
  bar->Moment = moment;
  bar->Fields[kOpen] = close;
  bar->Fields[kClose] = close;
  bar->Fields[kHigh] = IsMissing(close) ? kMissing : close + 1;
  bar->Fields[kLow] = IsMissing(close) ? kMissing : close - 1;
  bar->Fields[kVolume] = volume;
  bar->Fields[kOpenInt] = 500;
  ASSERT_TRUE(h.AddBar(std::move(bar)));
}

// Daily bars from 2 January 2001, 16:00 UT, one a day.
void AddDailyCloses(TTime_Set& h, const std::vector<double>& closes) {
  for (std::size_t i = 0; i < closes.size(); ++i)
    AddBar(h, DateToCenturies(2001, 1, 2, 16) + static_cast<double>(i) * DayInCenturies, closes[i]);
}

// Statistic S1..S32 as the bar stores it.
float S(const TSingle_Time_Set& bar, int s) {
  return bar.Stats[static_cast<std::size_t>(s - 1)];
}

std::string BarLine(const TTime_Set& h, std::int32_t i) {
  std::string text;
  h.FormatTime(1, false, h.Bar(i)->Moment, true, text);
  return text + "  Close=" + FloatToStrPoint(h.Bar(i)->Fields[kClose]);
}

TEST_F(LoadCompletion, JumpCheckReportsTheFirstJumpWithItsBars) {
  struct Case {
    const char* name;
    std::vector<double> closes;
    std::vector<std::int32_t> before, after;  // bar lines around "While"; none for no jump
  } cases[] = {
      {"fall to a twentieth", {100, 101, 5, 6}, {1, 2}, {3, 4}},
      {"ratio of exactly 10", {100, 1000}, {}, {}},
      {"ratio of exactly 0.1", {100, 10}, {}, {}},
      {"a bad last close is reported", {100, 101, 102, 103, 2000}, {2, 3, 4}, {5}},
      {"two jumps give the first", {100, 101, 102, 1, 2, 3, 300, 301}, {1, 2, 3}, {4, 5, 6}},
      {"a fall to 0 is a jump", {100, 0, 100, 101}, {1}, {2, 3, 4}},
      {"a close of 0 starts no pair", {0, 100, 101}, {}, {}},
      {"a missing close is no jump", {100, 1e10, 100, 101}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTime_Set h(100, DayInCenturies);
    AddDailyCloses(h, c.closes);
    h.AfterLoad();
    std::vector<std::string> expected;
    if (!c.after.empty()) {
      expected.push_back("The downloaded price history is possible corruped!");
      for (std::int32_t i : c.before) expected.push_back(BarLine(h, i));
      expected.push_back("While");
      for (std::int32_t i : c.after) expected.push_back(BarLine(h, i));
    }
    EXPECT_EQ(h.Warnings, expected);
  }
}

TEST_F(LoadCompletion, JumpLineShowsDateWeekdayAndClose) {
  TTime_Set h(100, DayInCenturies);
  AddDailyCloses(h, {100, 1});
  h.AfterLoad();
  ASSERT_EQ(h.Warnings.size(), 4u);
  EXPECT_NE(h.Warnings[1].find("  Close=100"), std::string::npos) << h.Warnings[1];
  EXPECT_NE(h.Warnings[1].find("2001"), std::string::npos) << h.Warnings[1];
  // A completion step on sound bars clears the old findings.
  h.Bar(2)->Fields[kClose] = 99;
  h.AfterLoad();
  EXPECT_TRUE(h.Warnings.empty());
}

TEST_F(LoadCompletion, OneBarHistory) {
  TTime_Set h(10, DayInCenturies);
  AddDailyCloses(h, {100});
  h.AfterLoad();
  const TSingle_Time_Set& bar = *h.Bar(1);
  EXPECT_EQ(bar.Prev, nullptr);
  EXPECT_EQ(bar.Next, nullptr);
  for (int s = 24; s <= 32; ++s) EXPECT_EQ(S(bar, s), 1e10) << "S" << s;
  EXPECT_EQ(bar.GradedUpDown, kMissingSingle);
  EXPECT_TRUE(h.Warnings.empty());
}

TEST_F(LoadCompletion, SteadyRiseGivesFullDirectionalIndexFromBar15) {
  TTime_Set h(100, DayInCenturies);
  std::vector<double> closes;
  for (int i = 0; i < 30; ++i) closes.push_back(100 + i);
  AddDailyCloses(h, closes);
  h.AfterLoad();
  for (std::int32_t i = 1; i <= 14; ++i) EXPECT_EQ(S(*h.Bar(i), 4), 1e10) << "bar " << i;
  // Only upward moves: -DI stays 0, so DX and its average are 100.
  for (std::int32_t i = 15; i <= 30; ++i) EXPECT_FLOAT_EQ(S(*h.Bar(i), 4), 100) << "bar " << i;
  for (int s = 20; s <= 23; ++s) EXPECT_EQ(S(*h.Bar(30), s), 0) << "S" << s;
  for (int s = 16; s <= 19; ++s) EXPECT_GT(S(*h.Bar(30), s), 0) << "S" << s;
  // Links in bar order.
  EXPECT_EQ(h.Bar(1)->Prev, nullptr);
  EXPECT_EQ(h.Bar(2)->Prev, h.Bar(1));
  EXPECT_EQ(h.Bar(29)->Next, h.Bar(30));
  EXPECT_EQ(h.Bar(30)->Next, nullptr);
}

TEST_F(LoadCompletion, FlatPricesGiveNeutralOscillators) {
  TTime_Set h(100, DayInCenturies);
  AddDailyCloses(h, std::vector<double>(60, 50));
  h.AfterLoad();
  const TSingle_Time_Set& last = *h.Bar(60);
  EXPECT_FLOAT_EQ(S(last, 1), 0);   // MACD histogram
  EXPECT_FLOAT_EQ(S(last, 2), 0);   // volatility of a constant true range
  EXPECT_FLOAT_EQ(S(last, 3), 0);   // volume against its average
  EXPECT_FLOAT_EQ(S(last, 13), 1);  // detrended volume
  EXPECT_FLOAT_EQ(S(last, 14), 1);  // detrended open interest
  // The close lies mid-range: %K 50, and so both smoothings.
  for (int s = 5; s <= 12; ++s) EXPECT_FLOAT_EQ(S(last, s), 50) << "S" << s;
  for (int s = 24; s <= 32; ++s) EXPECT_FLOAT_EQ(S(last, s), 50) << "S" << s;
  // No mid-price change: no payoff anywhere, and no grade of a change but 0.
  EXPECT_EQ(S(*h.Bar(1), 15), 1e10);
  EXPECT_EQ(h.Bar(1)->GradedUpDown, kMissingSingle);
  EXPECT_EQ(last.GradedUpDown, 0);
}

TEST_F(LoadCompletion, CloseAveragesPassOverAMissingClose) {
  TTime_Set h(100, DayInCenturies);
  AddDailyCloses(h, {10, 20, 1e10, 30});
  h.AfterLoad();
  // S24 is the 3-bar average: a = 0.5.
  EXPECT_FLOAT_EQ(S(*h.Bar(1), 24), 10);
  EXPECT_FLOAT_EQ(S(*h.Bar(2), 24), 15);
  EXPECT_FLOAT_EQ(S(*h.Bar(3), 24), 15);
  EXPECT_FLOAT_EQ(S(*h.Bar(4), 24), 22.5);
  for (int s = 24; s <= 32; ++s) EXPECT_LT(S(*h.Bar(4), s), 30) << "S" << s;
}

// A bar one unit either side of the walk, closing on it.
void PlainBar(int, double walk, double& high, double& low, double& close) {
  high = walk + 1;
  low = walk - 1;
  close = walk;
}

// The stochastics of the whole history (S5..S12) must be those of every
// bar's own %K routine, smoothed over 3 bars and again over 3, on histories
// whose highs and lows have gaps, ties, flat runs and a start shorter than a
// window.
TEST_F(LoadCompletion, StochasticsMatchEachBarsOwnPercentK) {
  struct Case {
    const char* name;
    std::int32_t bars;
    // Sets the High, Low and Close of bar i (from 0) from a walk value.
    void (*shape)(int i, double walk, double& high, double& low, double& close);
  } cases[] = {
      {"random walk", 300,
       [](int, double w, double& h, double& l, double& c) {
         h = w + 1.5;
         l = w - 1.25;
         c = w;
       }},
      {"fewer bars than the longest window", 12, PlainBar},
      {"fewer bars than half the shortest window", 3, PlainBar},
      {"missing highs, lows and closes", 300,
       [](int i, double w, double& h, double& l, double& c) {
         h = i % 17 == 3 ? kMissing : w + 1;
         l = i % 13 == 5 ? kMissing : w - 1;
         c = i % 29 == 7 ? kMissing : w;
       }},
      {"flat runs and equal extremes", 300,
       [](int i, double w, double& h, double& l, double& c) {
         const double level = (i / 40) % 2 == 0 ? 50 : std::round(w);
         h = l = c = level;
         if (i % 5 == 0) h = level + 2;
       }},
      {"prices around zero", 300,
       [](int i, double w, double& h, double& l, double& c) {
         h = (i % 7) * 0.5 - 1.5;
         l = -std::fabs(w - 100) / 10 - ((i % 3 == 0) ? 0.0 : 1.0);
         c = i % 4 == 0 ? -0.0 : (h + l) / 2;
       }},
      {"a high that is not a number", 300,
       [](int i, double w, double& h, double& l, double& c) {
         h = i == 100 ? std::nan("") : w + 1;
         l = w - 1;
         c = w;
       }},
      // Long enough for the stochastics to run on a thread of their own.
      {"a long history", 60000,
       [](int i, double w, double& h, double& l, double& c) {
         h = w + 1 + (i % 11) * 0.1;
         l = w - 1 - (i % 7) * 0.1;
         c = w;
       }},
  };
  constexpr int kWindows[4] = {9, 14, 20, 30};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTime_Set h(std::max(1000, c.bars), DayInCenturies);
    double walk = 100;
    for (int i = 0; i < c.bars; ++i) {
      walk += std::sin(i * 1.7) * 3 + std::cos(i * 0.31);
      AddBar(h, DateToCenturies(2001, 1, 2, 16) + i * DayInCenturies, walk);
      TSingle_Time_Set& bar = *h.Bar(i + 1);
      c.shape(i, walk, bar.Fields[kHigh], bar.Fields[kLow], bar.Fields[kClose]);
    }
    h.AfterLoad();
    const std::int32_t n = h.BarCount();
    for (int w = 0; w < 4; ++w) {
      TTempArray fast(n), work(n);
      for (std::int32_t i = 1; i <= n; ++i) fast[i] = h.Bar(i)->Stochastic(kWindows[w]);
      fast.MovingAverage(3, kAverageSimple, work);
      TTempArray slow = fast;
      slow.MovingAverage(3, kAverageSimple, work);
      for (std::int32_t i = 1; i <= n; ++i) {
        const TSingle_Time_Set& bar = *h.Bar(i);
        const float want_fast = static_cast<float>(fast[i]);
        const float want_slow = static_cast<float>(slow[i]);
        // Bit for bit, a NaN included.
        EXPECT_EQ(std::memcmp(&bar.Stats[static_cast<std::size_t>(4 + w)], &want_fast, 4), 0)
            << "window " << kWindows[w] << " bar " << i << ": " << S(bar, 5 + w) << " against "
            << want_fast;
        EXPECT_EQ(std::memcmp(&bar.Stats[static_cast<std::size_t>(8 + w)], &want_slow, 4), 0)
            << "window " << kWindows[w] << " bar " << i << ": " << S(bar, 9 + w) << " against "
            << want_slow;
      }
    }
  }
}

// The completion reads the bars once for its four parts; it must leave a
// history exactly as the parts called one by one do, on bars with missing
// moments and prices, sessions and a jump of the closes.
TEST_F(LoadCompletion, OnePassEqualsThePartsOneByOne) {
  const auto fill = [](TTime_Set& h) {
    for (int i = 0; i < 400; ++i) {
      const double close = i == 300 ? 5000 : 100 + 10 * std::sin(i * 0.37) + (i % 7);
      // Hourly bars in sessions of seven, a day apart.
      // The first and last bars hold the volume extremes.
      const double volume = i == 0 ? 10 : (i == 399 ? 9000 : 1000 + (i % 11) * 50);
      AddBar(h, DateToCenturies(2001, 1, 2 + i / 7, 14.5 + i % 7), close, volume);
      TSingle_Time_Set& bar = *h.Bar(i + 1);
      if (i % 41 == 5) bar.Moment = kMissing;
      if (i % 13 == 2) bar.Fields[kHigh] = kMissing;
      if (i % 17 == 3) bar.Fields[kVolume] = kMissing;
      if (i % 19 == 4) bar.Fields[kOpenInt] = kMissing;
      bar.Fields[6] = i % 5 == 0 ? kMissing : i;
    }
  };
  TTime_Set whole(1000, kHour), parts(1000, kHour);
  fill(whole);
  fill(parts);
  whole.AfterLoad();
  parts.ComputeTimeRange();
  ComputeFieldRanges(parts);
  parts.ComputeBarStatistics();
  EXPECT_EQ(whole.FirstBarTime, parts.FirstBarTime);
  EXPECT_EQ(whole.LastBarTime, parts.LastBarTime);
  EXPECT_EQ(whole.MeanStep, parts.MeanStep);
  EXPECT_EQ(whole.FieldMin, parts.FieldMin);
  EXPECT_EQ(whole.FieldMax, parts.FieldMax);
  EXPECT_EQ(whole.FieldMinUnpadded, parts.FieldMinUnpadded);
  EXPECT_EQ(whole.FieldMaxUnpadded, parts.FieldMaxUnpadded);
  ASSERT_EQ(whole.Distribution.Count(), parts.Distribution.Count());
  EXPECT_FALSE(whole.Warnings.empty());
  const std::int32_t n = whole.BarCount();
  for (std::int32_t i = 1; i <= n; ++i) {
    SCOPED_TRACE(i);
    const TSingle_Time_Set &a = *whole.Bar(i), &b = *parts.Bar(i);
    EXPECT_EQ(std::memcmp(a.Stats.data(), b.Stats.data(), sizeof a.Stats), 0);
    EXPECT_EQ(std::memcmp(&a.GradedUpDown, &b.GradedUpDown, sizeof a.GradedUpDown), 0);
    EXPECT_EQ(a.Session, b.Session);
    EXPECT_EQ(whole.BarSession(i), parts.BarSession(i));
    EXPECT_EQ(a.Prev, whole.Bar(i - 1));
    EXPECT_EQ(a.Next, whole.Bar(i + 1));
  }
  // Sessions were counted (they start again after a bar without a moment).
  EXPECT_GE(whole.BarSession(n), 3);
}

TEST_F(LoadCompletion, PayoffIndexIsTheSameOnASecondRun) {
  TTime_Set h(100, DayInCenturies);
  std::vector<double> closes;
  for (int i = 0; i < 40; ++i) closes.push_back(100 + 5 * std::sin(i * 0.7));
  AddDailyCloses(h, closes);
  for (std::int32_t i = 1; i <= 40; ++i) h.Bar(i)->Fields[kOpenInt] = 500 + 10 * (i % 3);
  // A bar whose volume is unknown has no payoff value.
  h.Bar(20)->Fields[kVolume] = kMissing;
  h.AfterLoad();
  std::vector<float> first;
  for (std::int32_t i = 1; i <= 40; ++i) first.push_back(h.Bar(i)->Stats[14]);
  EXPECT_EQ(first[0], kMissingSingle);
  EXPECT_EQ(first[19], kMissingSingle);
  EXPECT_NE(first[20], kMissingSingle);
  h.AfterLoad();
  for (std::int32_t i = 1; i <= 40; ++i) EXPECT_EQ(h.Bar(i)->Stats[14], first[i - 1]) << i;
}

TEST_F(LoadCompletion, GradedUpDownAndVolatilityName) {
  TTime_Set h(100, DayInCenturies);
  // Rises and falls of many sizes (enough changes for five grades a side),
  // one change of 0 and one rise larger than all others.
  std::vector<double> closes = {100};
  for (int k = 1; k <= 14; ++k) {
    closes.push_back(100 + k);
    closes.push_back(100);
  }
  closes.push_back(100);
  closes.push_back(130);
  AddDailyCloses(h, closes);
  h.AfterLoad();
  const std::int32_t n = h.BarCount();
  EXPECT_EQ(h.Bar(1)->GradedUpDown, kMissingSingle);
  EXPECT_EQ(h.Bar(n - 1)->GradedUpDown, 0);   // the change of 0
  EXPECT_EQ(h.Bar(n)->GradedUpDown, 5);       // the largest rise
  EXPECT_EQ(h.Bar(n - 2)->GradedUpDown, -5);  // the largest fall, 114 to 100
  EXPECT_EQ(h.Bar(2)->GradedUpDown, 1);       // the smallest rise
  for (std::int32_t i = 2; i <= n; ++i) {
    const float g = h.Bar(i)->GradedUpDown;
    EXPECT_TRUE(g >= -5 && g <= 5) << i;
    const double move = h.Bar(i)->Fields[kClose] - h.Bar(i - 1)->Fields[kClose];
    EXPECT_EQ(g > 0, move > 0) << i;
    EXPECT_EQ(g < 0, move < 0) << i;
  }
  EXPECT_EQ(PriceFieldNames()[14], "Volatility(0.1500)");
  EXPECT_EQ(PriceFieldShortNames()[14], "VX(0.1500)");
}

// Hourly bars 14:30..20:30 UT (9:30..15:30 in New York at -5) on the given
// days of January 2001.
void AddHourlySessions(TTime_Set& h, const std::vector<int>& days) {
  for (int day : days)
    for (int k = 0; k < 7; ++k) AddBar(h, DateToCenturies(2001, 1, day, 14.5 + k), 100);
}

TEST_F(LoadCompletion, SessionKinds) {
  {
    TTime_Set h(100, DayInCenturies);
    AddDailyCloses(h, std::vector<double>(9, 1));
    h.ComputeTimeRange();
    EXPECT_EQ(h.DetectSessionKind(kHour), -1);
  }
  {
    TTime_Set h(100, DayInCenturies);
    AddDailyCloses(h, std::vector<double>(20, 1));
    h.ComputeTimeRange();
    EXPECT_EQ(h.DetectSessionKind(DayInCenturies), 0);
  }
  {
    TTime_Set h(100, kHour);
    AddHourlySessions(h, {2, 3, 4, 5});
    h.ComputeTimeRange();
    EXPECT_EQ(h.DetectSessionKind(kHour), 1);
  }
  {
    // One bar a week on Mondays and Tuesdays: sessions mostly six days apart.
    TTime_Set h(100, kHour);
    for (int day : {1, 8, 15, 22, 29})
      for (int k = 0; k < 3; ++k) AddBar(h, DateToCenturies(2001, 1, day, 14 + k), 100);
    h.ComputeTimeRange();
    EXPECT_EQ(h.DetectSessionKind(kHour), 2);
  }
}

TEST_F(LoadCompletion, TradeTimeFromTheBars) {
  TTime_Set h(100, kHour);
  h.StandardOffset = -5;
  AddHourlySessions(h, {2, 3, 4, 5});
  h.ComputeTimeRange();
  TTradeTime record;
  record.Open2 = 12;
  ASSERT_TRUE(h.DetectTradeTime(record, kHour));
  EXPECT_EQ(record.Mode, 1);
  EXPECT_DOUBLE_EQ(record.Open, 9.5);
  EXPECT_DOUBLE_EQ(record.Close, 15.5);
  EXPECT_EQ(record.Open2, 0);
  EXPECT_EQ(record.Close2, 0);

  // Daily bars: only the kind.
  TTime_Set daily(100, DayInCenturies);
  AddDailyCloses(daily, std::vector<double>(12, 1));
  daily.ComputeTimeRange();
  TTradeTime d;
  d.Mode = 1;
  EXPECT_TRUE(daily.DetectTradeTime(d, DayInCenturies));
  EXPECT_EQ(d.Mode, 0);
}

TEST_F(LoadCompletion, TradeTimeNeedsSessionChanges) {
  struct Case {
    const char* name;
    std::vector<int> days;
  } cases[] = {{"too few bars", {2}}, {"one long session", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTime_Set h(100, kHour);
    if (c.days.empty()) {
      for (int k = 0; k < 12; ++k) AddBar(h, DateToCenturies(2001, 1, 2, 8 + k), 100);
    } else {
      AddHourlySessions(h, c.days);
    }
    h.ComputeTimeRange();
    TTradeTime record;
    record.Open = 7.25;
    record.Close = 13.75;
    EXPECT_FALSE(h.DetectTradeTime(record, kHour));
    EXPECT_EQ(record.Mode, 0);
    EXPECT_EQ(record.Open, 7.25);
    EXPECT_EQ(record.Close, 13.75);
  }
}

TEST_F(LoadCompletion, BarIndexInSession) {
  TTime_Set h(100, kHour);
  AddHourlySessions(h, {2, 3});
  h.ComputeTimeRange();
  for (std::int32_t k = 1; k <= 7; ++k) EXPECT_EQ(h.BarIndexInSession(k), -1) << k;
  for (std::int32_t k = 8; k <= 14; ++k) EXPECT_EQ(h.BarIndexInSession(k), k - 8) << k;
  EXPECT_EQ(h.BarIndexInSession(0), -1);
  EXPECT_EQ(h.BarIndexInSession(15), -1);
}

TEST_F(LoadCompletion, CropToInterval) {
  const double t0 = DateToCenturies(2001, 1, 2, 16);
  auto day = [t0](double d) { return t0 + d * DayInCenturies; };
  struct Case {
    const char* name;
    double t1, t2;
    std::vector<double> kept;  // closes left
  } cases[] = {
      {"inside", day(2.5), day(6.5), {3, 4, 5, 6, 7}},
      {"on bars", day(1), day(4), {2, 3, 4, 5}},
      {"past both ends", day(-3), day(20), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"two bars only", day(3), day(4.5), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {"end before the history", day(-5), day(-2), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTime_Set h(100, DayInCenturies);
    AddDailyCloses(h, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    h.AfterLoad();
    h.CropToInterval(c.t1, c.t2);
    std::vector<double> kept;
    for (std::int32_t i = 1; i <= h.BarCount(); ++i) kept.push_back(h.Bar(i)->Fields[kClose]);
    EXPECT_EQ(kept, c.kept);
    EXPECT_DOUBLE_EQ(h.FirstBarTime, h.Bar(1)->Moment);
    EXPECT_DOUBLE_EQ(h.LastBarTime, h.Bar(h.BarCount())->Moment);
    EXPECT_EQ(h.Bar(1)->Prev, nullptr);
    EXPECT_EQ(h.Bar(h.BarCount())->Next, nullptr);
  }
  TTime_Set one(10, DayInCenturies);
  AddDailyCloses(one, {5});
  one.CropToInterval(day(-1), day(1));
  EXPECT_EQ(one.BarCount(), 1);
}

}  // namespace
}  // namespace pendrel
