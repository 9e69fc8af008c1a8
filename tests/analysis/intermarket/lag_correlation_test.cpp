/*
 * Tests the correlation of a main price history with other instruments at a range of lags, and the
 * ranking of the best lags. Helpers build a synthetic history and instruments whose ticks sit on
 * its bars; CalculateIntermarket then fills each instrument's lag results, text lines and
 * candidates. Ticks count from 0 but bars from 1, and the bar map joins the two, with -1 for a
 * tick outside the history. Known relations such as a copy, a mirror image and a shift by 7 bars
 * give the expected answers, and numpy recomputes the recorded correlations. The last tests feed
 * lag results in by hand to check ranking and display alone.
 */
#include "analysis/intermarket/lag_correlation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Weekday bars from Monday 6 January 2003 at 14:30 UT; the close of bar i
// (from 1) is close(i).
template <class Close>
void FillHistory(TTime_Set& history, int count, Close close) {
  double day = DateToCenturies(2003, 1, 6, 14.5);
  for (int i = 0; i < count; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = day;
    bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] =
        close(i + 1);
    // ASSERT macros return from the function they stand in, so this helper must return void, and a
    // failure here ends the helper but not the test that called it.
    ASSERT_TRUE(history.AddBar(std::move(bar)));
    // Every fifth bar is a Friday and steps 3 days: bar 5 falls on 10 January and bar 6 on Monday
    // 13 January.
    day += (i % 5 == 4 ? 3 : 1) * DayInCenturies;
  }
  history.AfterLoad();
  history.BuildTimeAxis(history.Bar(count)->Moment);
}

// Two waves of about 30 and 110 bars on a slow rise. The value stays above 87, so an average of it
// is never 0 and can serve as the oscillator's divisor.
double Wavy(int i) {
  return 100 + 10 * std::sin(i * 0.21) + 3 * std::cos(i * 0.057) + 0.01 * i;
}

// Ticks of the main bars first .. last (from 1), their closes by `close`.
template <class Close>
std::unique_ptr<TSmallTickArray1> InstrumentOfBars(const TTime_Set& main, int first, int last,
                                                   Close close) {
  auto instrument = std::make_unique<TSmallTickArray1>();
  for (int b = first; b <= last; ++b) {
    instrument->Ticks.push_back({main.Bar(b)->Moment, close(b)});
    // Ticks and Times are parallel arrays and must grow together. The bar map is built after the
    // loop because it has to cover all of them.
    instrument->Times.push_back(main.Bar(b)->Moment);
  }
  BuildBarMap(*instrument, main);
  return instrument;
}

TIntermarketRun RunOf(int window, int max_lag,
                      TRankCriterion criterion = TRankCriterion::kLeading) {
  TIntermarketRun run;
  run.Window = window;
  run.MaxLag = max_lag;
  run.Criterion = criterion;
  return run;
}

TEST(IntermarketWindow, WindowAndLagsFollowTheSettings) {
  TTime_Set main(2000, DayInCenturies);
  FillHistory(main, 200, Wavy);
  struct Case {
    TWindowEnd end;
    int window, max_lag, lbc, first, last, lags;
  } cases[] = {
      {TWindowEnd::kLastBar, 250, 300, 0, 1, 200, 250},
      {TWindowEnd::kLbc, 250, 300, 120, 1, 120, 250},
      {TWindowEnd::kLastBar, 50, 30, 0, 150, 200, 30},
      {TWindowEnd::kLbc, 50, 300, 120, 70, 120, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    TIntermarketRun run = RunOf(c.window, c.max_lag);
    run.End = c.end;
    run.LbcAxisIndex = c.lbc;
    int first = 0, last = 0;
    // The window starts W bars before its end, so W = 50 ending at bar 200 gives 150 .. 200, which
    // is 51 bars. A start before the history becomes bar 1, as with W = 250. The lag limit is the
    // smaller of window and setting: 250 and 300 give 250, 50 and 30 give 30.
    CorrelationWindow(main, run, first, last);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
    EXPECT_EQ(MaxLagOf(run), c.lags);
  }
}

TEST(IntermarketCalculate, RunsEveryLagAndReportsProgress) {
  TTime_Set main(2000, DayInCenturies);
  FillHistory(main, 600, Wavy);
  auto a = InstrumentOfBars(main, 1, 600, Wavy);
  auto b = InstrumentOfBars(main, 1, 600, [](int i) { return 50 - Wavy(i); });
  TQoraDoubleList series;
  std::vector<int> seen;
  EXPECT_TRUE(CalculateIntermarket(main, RunOf(250, 300), {a.get(), b.get()}, series,
                                   [&](int done, int total) {
                                     // The lags -250 .. 250 make 501 steps for each of the two
                                     // instruments, and the total covers both.
                                     EXPECT_EQ(total, 2 * 501);
                                     seen.push_back(done);
                                     return true;
                                   }));
  ASSERT_EQ(seen.size(), 1002u);
  EXPECT_EQ(seen.front(), 1);
  EXPECT_EQ(seen.back(), 1002);
  EXPECT_EQ(a->Calculated, 1);
  EXPECT_EQ(b->Calculated, 1);
  // The series is indexed by bar number, so 600 bars need 601 cells and cell 0 stays empty.
  ASSERT_EQ(series.Count(), 601);
  EXPECT_EQ(series.Get(0), kIntermarketEmpty);
  // Every recorded lag lies in -250 .. 250 and the lines follow the results.
  ASSERT_GT(a->LagResults.Count(), 0);
  EXPECT_EQ(a->LagLines.size(), static_cast<std::size_t>(a->LagResults.Count()));
  for (int i = 0; i < a->LagResults.Count(); ++i) {
    EXPECT_LE(std::abs(a->LagResults.Get(i).Int1), 250);
    // Int1 is the lag and Int2 the index of its text in LagLines. The index still finds the right
    // line if the results are reordered.
    EXPECT_EQ(a->LagResults.Get(i).Int2, i);
    EXPECT_EQ(a->LagLines[static_cast<std::size_t>(i)].rfind(
                  "lag=" + std::to_string(a->LagResults.Get(i).Int1) + "  ", 0),
              0u);
  }
  // The mirrored instrument is inverted at lag 0.
  const int zero = b->LagResults.IndexOfInt(0);
  ASSERT_GE(zero, 0);
  EXPECT_NEAR(b->LagResults.Get(zero).Value, -1, 1e-12);

  // A stop after the third lag leaves the second instrument untouched.
  auto c = InstrumentOfBars(main, 1, 600, Wavy);
  auto d = InstrumentOfBars(main, 1, 600, Wavy);
  int calls = 0;
  // The callback returns false on its third call, which ends the run at once. Even the first
  // instrument, with some lags done, is not marked as calculated.
  EXPECT_FALSE(CalculateIntermarket(main, RunOf(250, 300), {c.get(), d.get()}, series,
                                    [&](int, int) { return ++calls < 3; }));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(c->Calculated, 0);
  EXPECT_EQ(d->Calculated, 0);
}

TEST(IntermarketCalculate, SelfInstrumentScoresByCriterion) {
  TTime_Set main(2000, DayInCenturies);
  FillHistory(main, 400, Wavy);
  auto self = InstrumentOfBars(main, 1, 400, Wavy);
  TQoraDoubleList series;
  ASSERT_TRUE(
      CalculateIntermarket(main, RunOf(250, 300, TRankCriterion::kCoincide), {self.get()}, series));
  const int zero = self->LagResults.IndexOfInt(0);
  ASSERT_GE(zero, 0);
  EXPECT_NEAR(self->LagResults.Get(zero).Value, 1, 1e-12);
  // The line of lag 0 names the paired moments and bars: bars 150 .. 400.
  const std::string& line =
      self->LagLines[static_cast<std::size_t>(self->LagResults.Get(zero).Int2)];
  EXPECT_NE(line.find("  150  400"), std::string::npos) << line;
  ASSERT_GE(self->Candidates.Count(), 1);
  // The coincide criterion adds 100 to the score at lag 0, so a correlation of 1 shows as 101.
  EXPECT_EQ(CandidateTexts(*self).front(), "coinside (lag=0)  r=101.000");
  EXPECT_EQ(self->Selected, 0);
  // Starting from 9 shows that the call really writes the lag, since the expected value is 0.
  std::int32_t lag = 9;
  double score = 0;
  ASSERT_TRUE(self->SelectedCandidate(lag, score));
  EXPECT_EQ(lag, 0);
  EXPECT_NEAR(score, 101, 1e-12);
}

TEST(IntermarketCalculate, RecordsOnlyLagsWithMoreThanHalfWindowPairs) {
  TTime_Set main(2000, DayInCenturies);
  FillHistory(main, 100, Wavy);
  // W = 50 over bars 50 .. 100; the instrument covers the last 25 or 26.
  for (const int ticks : {25, 26}) {
    SCOPED_TRACE(ticks);
    // 25 ticks cover bars 76 .. 100 and 26 cover 75 .. 100. A lag counts only with more than W / 2
    // = 25 pairs, so 25 ticks record nothing. With 26, lag 0 has 26 pairs, but a shift by one bar
    // leaves 25 and is dropped.
    auto instrument = InstrumentOfBars(main, 101 - ticks, 100, Wavy);
    TQoraDoubleList series;
    ASSERT_TRUE(CalculateIntermarket(main, RunOf(50, 10), {instrument.get()}, series));
    if (ticks == 25) {
      EXPECT_EQ(instrument->LagResults.Count(), 0);
      EXPECT_EQ(instrument->Candidates.Count(), 0);
      EXPECT_EQ(instrument->Selected, -1);
      // An instrument without any recorded lag still counts as calculated; Selected = -1 tells
      // that there is nothing to choose.
      EXPECT_EQ(instrument->Calculated, 1);
    } else {
      ASSERT_EQ(instrument->LagResults.Count(), 1);
      EXPECT_EQ(instrument->LagResults.Get(0).Int1, 0);
    }
  }
}

TEST(IntermarketCalculate, TicksOutsideTheHistoryAndEmptyOscillatorCellsTakeNoPart) {
  TTime_Set main(2000, DayInCenturies);
  FillHistory(main, 300, Wavy);
  // Ticks a year before and after the history map to -1.
  TSmallTickArray1 wide;
  const double first = main.Bar(1)->Moment, last = main.Bar(300)->Moment;
  wide.Ticks = {{first - 1.0 / 100, 1}, {first, 2}, {last, 3}, {last + 1.0 / 100, 4}};
  wide.Times = {first - 1.0 / 100, first, last, last + 1.0 / 100};
  BuildBarMap(wide, main);
  EXPECT_EQ(wide.BarMap.Get(0), -1);
  EXPECT_EQ(wide.BarMap.Get(1), 1);
  EXPECT_EQ(wide.BarMap.Get(2), 300);
  EXPECT_EQ(wide.BarMap.Get(3), -1);

  // Oscillator: zero closes make the average 0, whose cells are left out.
  TQoraDoubleList cells;
  for (double v : {kIntermarketEmpty, 10.0, 11.0, 12.0}) cells.Add(v);
  // The average is exponential with weight 2 / (3 + 1) = 0.5 and starts at the first value that is
  // not empty: 10, then 10.5, then 10.5 + 0.5 x (12 - 10.5) = 11.25. A plain mean of the three
  // would give 11. Each cell becomes its distance from the average divided by the average.
  OscillatorInPlace(cells, 3);
  EXPECT_EQ(cells.Get(0), kIntermarketEmpty);
  EXPECT_DOUBLE_EQ(cells.Get(1), 0);
  EXPECT_DOUBLE_EQ(cells.Get(2), (11 - 10.5) / 10.5);
  EXPECT_DOUBLE_EQ(cells.Get(3), (12 - 11.25) / 11.25);
  TQoraDoubleList zeros;
  for (double v : {0.0, 0.0, 0.0}) zeros.Add(v);
  OscillatorInPlace(zeros, 3);
  for (double v : zeros.Items()) EXPECT_EQ(v, kIntermarketEmpty);

  // Compare oscillator on a history whose first 150 closes are 0: those
  // cells have no average and are left out, so the history as its own
  // instrument still correlates fully at lag 0.
  const auto half_zero = [](int i) { return i <= 150 ? 0.0 : Wavy(i); };
  TTime_Set zeros_main(2000, DayInCenturies);
  FillHistory(zeros_main, 300, half_zero);
  auto self = InstrumentOfBars(zeros_main, 1, 300, half_zero);
  // The window is bars 50 .. 300, of which only 151 .. 300 have oscillator values. These 150 pairs
  // exceed half the window, 125, so lag 0 is still recorded.
  TIntermarketRun run = RunOf(250, 20, TRankCriterion::kMostCorrelated);
  run.Method = TCompareMethod::kOscillator;
  TQoraDoubleList series;
  ASSERT_TRUE(CalculateIntermarket(zeros_main, run, {self.get()}, series));
  // Oscillator cells count from tick 0 and series cells from bar 1, so ticks 0 .. 149 match bars 1
  // .. 150.
  for (int j = 0; j < 150; ++j) EXPECT_EQ(self->Oscillator.Get(j), kIntermarketEmpty);
  EXPECT_EQ(series.Get(150), kIntermarketEmpty);
  EXPECT_NE(series.Get(151), kIntermarketEmpty);
  const int zero = self->LagResults.IndexOfInt(0);
  ASSERT_GE(zero, 0);
  EXPECT_NEAR(self->LagResults.Get(zero).Value, 1, 1e-12);

  // Ticks added after the bar map was made have no bar of their own: they
  // are only partners of mapped ticks, and the map is never read past its
  // end, so the history as its own instrument still gives r = 1 at lag 0.
  auto grown = InstrumentOfBars(main, 1, 300, Wavy);
  for (int k = 1; k <= 20; ++k) {
    const double moment = last + k * DayInCenturies;
    // BuildBarMap is deliberately not called again, which leaves Ticks and Times 20 entries longer
    // than BarMap.
    grown->Ticks.push_back({moment, Wavy(300 + k)});
    grown->Times.push_back(moment);
  }
  ASSERT_TRUE(CalculateIntermarket(main, RunOf(250, 30), {grown.get()}, series));
  const int grown_zero = grown->LagResults.IndexOfInt(0);
  ASSERT_GE(grown_zero, 0);
  EXPECT_NEAR(grown->LagResults.Get(grown_zero).Value, 1, 1e-12);
  EXPECT_EQ(grown->Calculated, 1);
}

// The oracle pairs every tick with the bar its partner maps to, in tick
// order, whatever the order of the ticks' moments: a scrambled copy of the
// instrument, with a tick outside the history among them, checks that the
// run pairs the same ticks in the same order.
TEST(IntermarketCalculate, EachRecordedCorrelationMatchesNumpy) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "python3-numpy missing";
  TTime_Set main(3000, DayInCenturies);
  FillHistory(main, 700, Wavy);
  // An instrument that leads by 7 bars with noise of its own, covering part
  // of the history only.
  auto instrument = InstrumentOfBars(main, 80, 700, [](int i) {
    return 30 + 0.5 * Wavy(i + 7) + 2 * std::sin(i * 1.3) + 0.3 * std::cos(i * 2.9);
  });
  auto scrambled = std::make_unique<TSmallTickArray1>();
  const int n = instrument->Count();
  for (int j = 0; j < n; ++j) {
    // With n = 621, which shares no factor with 37, j * 37 % n visits each tick exactly once.
    const auto from = static_cast<std::size_t>((j * 37) % n);
    scrambled->Ticks.push_back(instrument->Ticks[from]);
    scrambled->Times.push_back(instrument->Times[from]);
    if (j == n / 2) {
      const double outside = main.Bar(1)->Moment - 0.01;
      scrambled->Ticks.push_back({outside, 40});
      scrambled->Times.push_back(outside);
    }
  }
  BuildBarMap(*scrambled, main);
  // The outside tick follows the one pushed at j = n / 2, so it has index n / 2 + 1.
  ASSERT_EQ(scrambled->BarMap.Get(n / 2 + 1), -1);

  for (TSmallTickArray1* tested : {instrument.get(), scrambled.get()}) {
    SCOPED_TRACE(tested == instrument.get() ? "in order" : "scrambled");
    TIntermarketRun run = RunOf(400, 60, TRankCriterion::kMostCorrelated);
    TQoraDoubleList series;
    ASSERT_TRUE(CalculateIntermarket(main, run, {tested}, series));
    ASSERT_GT(tested->LagResults.Count(), 0);
    int first = 0, last = 0;
    CorrelationWindow(main, run, first, last);

    test::TempProgramDir dir;
    const std::string input = dir.file("case.txt");
    {
      std::ofstream out(input);
      // Seventeen significant digits let every double be read back exactly; fewer could break the
      // 1e-12 comparison.
      out.precision(17);
      // The oracle reads four lines: window bounds with lag limit and window, the bar closes, the
      // tick closes, and the bar map.
      out << first << ' ' << last << ' ' << MaxLagOf(run) << ' ' << run.Window << '\n';
      for (int b = 1; b <= main.BarCount(); ++b) out << main.Bar(b)->Fields[kClose] << ' ';
      out << '\n';
      for (const TSmallTick& tick : tested->Ticks) out << tick.Close << ' ';
      out << '\n';
      for (std::int32_t b : tested->BarMap.Items()) out << b << ' ';
      out << '\n';
    }
    const auto answers = test::RunPythonOracle(
        "intermarket/lag_oracle.py", input, static_cast<std::size_t>(tested->LagResults.Count()));
    for (int i = 0; i < tested->LagResults.Count(); ++i) {
      const auto& answer = answers[static_cast<std::size_t>(i)];
      ASSERT_EQ(answer.size(), 2u);
      EXPECT_EQ(answer[0], tested->LagResults.Get(i).Int1);
      EXPECT_NEAR(answer[1], tested->LagResults.Get(i).Value, 1e-12);
    }
  }
  // The leading lag is found.
  std::int32_t lag = 0;
  double score = 0;
  // Each pass of the loop calculated its own instrument, so this one still holds its ranking. Its
  // closes follow the main curve 7 bars ahead, and a positive lag means that the instrument leads.
  ASSERT_TRUE(instrument->SelectedCandidate(lag, score));
  EXPECT_EQ(lag, 7);
}

TEST(IntermarketCandidates, PassesScoresTiesAndOrder) {
  struct Result {
    double r;
    int lag;
  };
  // Ranking picks the highest and the lowest r among lags from 0 up, then among negative lags.
  // Only picks with |r| above 0.1 pass, and this is tested before scoring: -0.6 at lag -3 stays
  // although the leading criterion damps it to 0.060. That criterion multiplies lag 0 and negative
  // lags by 0.1. Lag 0 competes with the positive lags, so r = 1 there hides r = 0.5 at lag 4.
  struct Case {
    const char* name;
    std::vector<Result> results;
    TRankCriterion criterion;
    std::vector<std::string> texts;
  } cases[] = {
      {"leading: lag 0 and the lagging passes damped",
       {{-1.0, 0}, {0.5, 4}, {1.0, -2}},
       TRankCriterion::kLeading,
       {"leading (lag=4)  r=0.500", "coinside (lag=0) [inverted]  r=0.100",
        "lagging (lag=2)  r=0.100"}},
      {"leading: the best positive lag is lag 0",
       {{1.0, 0}, {0.5, 4}},
       TRankCriterion::kLeading,
       {"coinside (lag=0)  r=0.100"}},
      {"coincide bonus",
       {{1.0, 0}, {0.5, 4}},
       TRankCriterion::kCoincide,
       {"coinside (lag=0)  r=101.000"}},
      {"lagging inverted, most correlated",
       {{-0.6, -3}, {-0.2, -1}, {0.05, 2}},
       TRankCriterion::kMostCorrelated,
       {"lagging (lag=3) [inverted]  r=0.600"}},
      {"lagging inverted, leading damps it",
       {{-0.6, -3}},
       TRankCriterion::kLeading,
       {"lagging (lag=3) [inverted]  r=0.060"}},
      {"equal best r: the smaller lag",
       {{0.7, 2}, {0.7, 5}, {-0.7, -6}, {-0.7, -2}},
       TRankCriterion::kMostCorrelated,
       {"leading (lag=2)  r=0.700", "lagging (lag=6) [inverted]  r=0.700"}},
      {"four passes, stable by |score|",
       {{0.3, -2}, {-0.4, -1}, {0.3, 3}, {-0.9, 1}},
       TRankCriterion::kMostCorrelated,
       {"leading (lag=1) [inverted]  r=0.900", "lagging (lag=1) [inverted]  r=0.400",
        "leading (lag=3)  r=0.300", "lagging (lag=2)  r=0.300"}},
      {"nothing beyond 0.1",
       {{0.1, 1}, {-0.1, -1}, {0.05, 0}},
       TRankCriterion::kMostCorrelated,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSmallTickArray1 instrument;
    for (std::size_t i = 0; i < c.results.size(); ++i)
      instrument.LagResults.Add(c.results[i].r, c.results[i].lag, static_cast<int>(i));
    RankCandidates(instrument, c.criterion);
    // Texts run by falling |score|, and equal scores keep the order of the picks. They show the
    // lag without its sign, which the leading or lagging word carries.
    EXPECT_EQ(CandidateTexts(instrument), c.texts);
  }
}

TEST(IntermarketCandidates, LabelImageAndLagTable) {
  EXPECT_EQ(CandidateText(5, 0.853), "leading (lag=5)  r=0.853");
  struct Case {
    int lag;
    double score;
    const char* label;
    std::uint32_t color;
    int image;
  } cases[] = {
      {0, 0.42, "42%", 0x000000, 1},  {0, -0.42, "42%", 0x000000, 2},
      {-3, 0.6, "60%", 0xC0C0C0, 3},  {-3, -0.6, "60%", 0xC0C0C0, 4},
      {4, 0.855, "86%", 0x000000, 5}, {4, -0.125, "13%", 0x000000, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    // The label drops the sign and rounds halves up, so -0.125 reads 13%. The sign shows only in
    // the image: odd numbers for positive scores, even for negative ones.
    EXPECT_EQ(ScoreText(c.score), c.label);
    EXPECT_EQ(ScoreColor(c.lag), c.color);
    EXPECT_EQ(CandidateImageIndex(c.lag, c.score), c.image);
  }
  TSmallTickArray1 instrument;
  instrument.LagResults.Add(0.25, -1, 0);
  instrument.LagResults.Add(-0.8125, 2, 1);
  // -0.8125 is exact in binary and lies midway between two outputs; here the tie goes to the even
  // digit, giving -0.812.
  EXPECT_EQ(LagTableLines(instrument),
            (std::vector<std::string>{"LAG  CORRELATION", "-1  0.250", "2  -0.812"}));
  std::int32_t lag = 0;
  double score = 0;
  EXPECT_FALSE(instrument.SelectedCandidate(lag, score));
  instrument.Candidates.Add(0.4, 3, 0);
  // Having a candidate is not enough: until Selected points at one, the call reports failure.
  EXPECT_FALSE(instrument.SelectedCandidate(lag, score));
  instrument.Selected = 0;
  EXPECT_TRUE(instrument.SelectedCandidate(lag, score));
  EXPECT_EQ(lag, 3);
}

}  // namespace
}  // namespace pendrel
