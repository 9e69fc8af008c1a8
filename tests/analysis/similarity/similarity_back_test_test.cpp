/*
 * Checks the parsing helpers, the scoring of one forecast horizon and whole back-test runs on a
 * generated price history. AddBars fills the history, SelfFinder then loads that same history as
 * the finder's model, and TSimilarityBackTest draws bars, searches for each order and committee
 * size and fills a report. The hooks observe a run or stop it, and the tests compare what they saw
 * with the counters Drawn and Scored and with the report. Scores are addressed as statistic
 * (correlation, profit, direction), line (best, committee), committee size, order and horizon.
 */
#include "analysis/similarity/similarity_back_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "analysis/similarity/similar_periods.h"
#include "foundation/lists/single_list.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

// gtest builds a new fixture for each test, so every test begins with its own history_ and
// random_. The finder is built on both, so it must not outlive the fixture.
class SimilarityBackTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { Program().ExcludeWeekendsInNN = false; }

  // Weekday bars from Monday 6 January 2003 on a random walk, the time
  // axis reaching 60 days past the last bar.
  void AddBars(int count, unsigned seed) {
    // The engine's sequence is fixed by the seed, but the standard leaves the algorithm of
    // normal_distribution to the library. The walk can therefore differ between platforms, and the
    // tests check relations between prices rather than particular prices.
    std::mt19937 engine(seed);
    std::normal_distribution<double> step(0, 1);
    double x = 100, day = DateToCenturies(2003, 1, 6, 14.5);
    for (int i = 0; i < count; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = day;
      for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = x;
      // A failed ASSERT leaves only AddBars, not the calling test, which would go on with a
      // history that is too short.
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
      x += step(engine);
      // Every fifth bar is a Friday, so i = 4 steps three days to the next Monday and the weekend
      // gets no bar.
      day += (i % 5 == 4 ? 3 : 1) * DayInCenturies;
    }
    history_.AfterLoad();
    // Bars are numbered from 1, so Bar(count) is the last one added.
    history_.BuildTimeAxis(history_.Bar(count)->Moment + 60 * DayInCenturies);
  }
  // The finder on its own history as the model.
  std::unique_ptr<TSimilarityFinder> SelfFinder() {
    auto finder = std::make_unique<TSimilarityFinder>(history_, nullptr, random_);
    finder->Settings.Kinds = {true, true};
    TDownload_From_File self;
    self.Kind = 3;
    bool downloaded = false;
    // The model is filled from history_ as it stands here, so AddBars has to run before this
    // function.
    LoadSmallTickArray(self, &history_, 0, finder->Model, {}, downloaded, -1);
    finder->ApplyFilter();
    finder->ResetLines();
    return finder;
  }
  // A line equal to the closes on bars first .. last, empty elsewhere.
  void LineOfCloses(TQoraSingleList& line, int first, int last, double scale = 1) {
    // The line gets one entry for each position of the time axis, so its indices agree with bar
    // numbers. A range that runs past the last bar is cut there: with 200 bars, a request for 1 ..
    // 260 leaves 201 .. 260 missing.
    line.Clear();
    for (std::int32_t i = 0; i < history_.TimeAxis.Count(); ++i)
      line.Add(i >= first && i <= last && i <= history_.BarCount()
                   ? scale * history_.Bar(i)->Fields[kClose]
                   : kMissing);
  }

  TTime_Set history_{5000, DayInCenturies};
  TUniformRandom random_;
};

TEST_F(SimilarityBackTest, ListsAndTheBarsOfTheShare) {
  // Commas, semicolons and spaces all separate, runs of them yield no entries, and a word that is
  // no number is skipped without ending the list.
  EXPECT_EQ(ReadIntegerList("10, 15;20  x 30;;"), (std::vector<std::int32_t>{10, 15, 20, 30}));
  EXPECT_TRUE(ReadIntegerList("").empty());
  EXPECT_TRUE(ReadIntegerList(" ; , ").empty());

  const auto all = AllowedFilterClasses("");
  EXPECT_TRUE(all[0] && all[200]);
  EXPECT_FALSE(all[201]);
  // 300 is out of range and is dropped without spoiling the two valid classes. Text that holds no
  // number, such as "x" below, allows nothing, whereas empty text allows classes up to 200.
  const auto listed = AllowedFilterClasses("2, 255 300");
  EXPECT_EQ(std::count(listed.begin(), listed.end(), true), 2);
  EXPECT_TRUE(listed[2] && listed[255]);
  const auto none = AllowedFilterClasses("x");
  EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);

  // The room is the longest horizon plus one, but at least 10, which is why both the empty list
  // and {3} give 10.
  EXPECT_EQ(LargestForecastRoom({1, 2, 5, 10, 15, 20, 30, 50}), 51);
  EXPECT_EQ(LargestForecastRoom({}), 10);
  EXPECT_EQ(LargestForecastRoom({3}), 10);
  // 1,000 bars, the last 50 %: 1 + round(473.5) takes the even 474.
  EXPECT_EQ(BackTestBar(0, 50, 1000, 51), 475);
  EXPECT_EQ(BackTestBar(1, 50, 1000, 51), 948);
  // With 99 % the share starts 1 % of the way along the 947 steps from bar 1 to bar 948. Its
  // middle lies at 0.505 * 947 = 478.2, which rounds to 478.
  EXPECT_EQ(BackTestBar(0.5, 99, 1000, 51), 1 + 478);
}

TEST_F(SimilarityBackTest, ScoresOfOneHorizon) {
  AddBars(200, 3);
  const int e = 100;
  {
    SCOPED_TRACE("both lines on the closes");
    TQoraSingleList line;
    LineOfCloses(line, e - 20, e + 30);
    const TForecastScores s = EvaluateForecast(history_, line, line, e, 10, 20);
    EXPECT_NEAR(s[0][0], 1, 1e-12);
    EXPECT_NEAR(s[0][1], 1, 1e-12);
    const double first = history_.Bar(e)->Fields[kClose],
                 last = history_.Bar(e + 10)->Fields[kClose];
    // The profit is the size of the close's move in percent, signed by whether the line foresaw
    // its direction. A move from 100 to 97 that the line also shows scores +3, not -3.
    EXPECT_NEAR(s[1][0], std::fabs((last - first) * 100 / first), 1e-9);  // agreement +1
    // The line's move over the 20 bars before the border against the
    // closes' after it.
    const double line_move = history_.Bar(e)->Fields[kClose] - history_.Bar(e - 20)->Fields[kClose];
    // For direction, the horizon of 10 covers bars e .. e + 9, one bar less than the profit above,
    // which reads bar e + 10.
    const double close_move = history_.Bar(e + 9)->Fields[kClose] - first;
    EXPECT_EQ(s[2][0], line_move * close_move > 0 ? 1 : -1);
    EXPECT_EQ(s[2][1], s[2][0]);
  }
  {
    SCOPED_TRACE("short horizons: no correlation, still profit");
    TQoraSingleList line;
    LineOfCloses(line, e - 20, e + 30);
    for (int horizon : {1, 2}) {
      const TForecastScores s = EvaluateForecast(history_, line, line, e, horizon, 20);
      EXPECT_EQ(s[0][0], kMissing);
      EXPECT_NE(s[1][0], kMissing);
    }
    EXPECT_NE(EvaluateForecast(history_, line, line, e, 2, 20)[2][0], kMissing);
    // Horizon 1 compares a close with itself: no move, no direction.
    EXPECT_EQ(EvaluateForecast(history_, line, line, e, 1, 20)[2][0], kMissing);
  }
  {
    SCOPED_TRACE("a line that stops short scores nothing");
    TQoraSingleList best;
    // The best line ends at e + 5 but the horizon needs it up to e + 10. Only the best line's
    // correlation and profit are lost, because each line is scored separately.
    LineOfCloses(best, e - 20, e + 5);
    TQoraSingleList average;
    LineOfCloses(average, e - 20, e + 30);
    const TForecastScores s = EvaluateForecast(history_, best, average, e, 10, 20);
    EXPECT_EQ(s[0][0], kMissing);
    EXPECT_EQ(s[1][0], kMissing);
    EXPECT_NE(s[0][1], kMissing);
    EXPECT_NE(s[2][0], kMissing);  // the direction needs the committee only
  }
  {
    SCOPED_TRACE("a horizon past the last bar");
    TQoraSingleList line;
    LineOfCloses(line, 1, 260);
    // 195 + 10 = 205 lies past bar 200, so there is no close to compare with and every statistic
    // of both lines is missing.
    const TForecastScores s = EvaluateForecast(history_, line, line, 195, 10, 20);
    for (const auto& statistic : s)
      for (double v : statistic) EXPECT_EQ(v, kMissing);
  }
  {
    SCOPED_TRACE("a line without its start before the border has no direction");
    TQoraSingleList line;
    // The direction starts from the line's value 20 bars before the border, and this line begins
    // only 5 bars before it.
    LineOfCloses(line, e - 5, e + 30);
    EXPECT_EQ(EvaluateForecast(history_, line, line, e, 10, 20)[2][0], kMissing);
  }
}

TEST_F(SimilarityBackTest, ARunScoresDrawnBarsOnceEachAndPutsTheSettingsBack) {
  AddBars(300, 5);
  auto finder = SelfFinder();
  // These four values differ from what the run works with, so the checks at the end show that Run
  // puts them back.
  finder->Settings.Order = 40;
  finder->Settings.CommitteeSize = 7;
  finder->Settings.Horizon = 123;
  finder->Settings.View = 0;
  TSimilarityBackTest test(*finder, random_);
  TSimilarityReport report;
  std::vector<std::string> dates;
  std::int32_t refreshes = 0, served = 0;
  test.Hooks.BarStarted = [&](const std::string& date) { dates.push_back(date); };
  // Each refresh finds every scored bar in the lists.
  test.Hooks.Refresh = [&] {
    ++refreshes;
    std::int32_t longest = 0;
    for (const auto& list : report.ScoreLists) longest = std::max(longest, list->Count());
    EXPECT_EQ(longest, test.Scored()) << "refresh " << refreshes;
  };
  test.Hooks.Serve = [&] { ++served; };
  TBackTestInputs inputs;
  inputs.Orders = "10 15";
  inputs.Forecasts = "2 5 20";
  inputs.Committees = "3 5";
  test.Run(inputs, report);

  // 300 bars, the last 50 %, room for 21: bars 144 .. 279, T = 134.
  const std::int32_t first = BackTestBar(0, 50, 300, 21), last = BackTestBar(1, 50, 300, 21);
  // Available counts the bars strictly between the two borders, and a full run draws all but two
  // of them.
  EXPECT_EQ(test.Available(), last - first - 1);
  EXPECT_EQ(test.Drawn(), test.Available() - 2);
  EXPECT_EQ(test.Scored(), test.Drawn());
  ASSERT_EQ(static_cast<std::int32_t>(report.TestedMoments.size()), test.Scored());
  std::set<double> moments;
  for (std::size_t i = 0; i < report.TestedMoments.size(); ++i) {
    const double m = report.TestedMoments[i];
    EXPECT_GE(m, history_.Bar(first)->Moment);
    EXPECT_LE(m, history_.Bar(last)->Moment);
    moments.insert(m);
  }
  // A set drops duplicates, so equal sizes prove that no bar was scored twice.
  EXPECT_EQ(static_cast<std::int32_t>(moments.size()), test.Scored());
  EXPECT_EQ(static_cast<std::int32_t>(dates.size()), test.Scored());
  // After the 10th, the 50th, the 100th bar and at the end.
  EXPECT_EQ(refreshes, 4);
  // Two orders and two committee sizes make four combinations for each bar, and the hook must be
  // called more often than that so that a long run stays responsive.
  EXPECT_GT(served, test.Scored() * 4);

  // 3 statistics * 2 lines = 6, times 2 committee sizes, 2 orders and 3 horizons gives 72 lists.
  ASSERT_EQ(report.ScoreLists.size(), 6u * 2 * 2 * 3);
  EXPECT_EQ(report.CommitteeSizes, (std::vector<std::int32_t>{3, 5}));
  std::int32_t scored = 0;
  for (const auto& list : report.ScoreLists) {
    EXPECT_LE(list->Count(), test.Scored());
    for (std::int32_t i = 0; i < list->Count(); ++i)
      if (list->Get(i).A != kMissing) ++scored;
  }
  EXPECT_GT(scored, 0);
  // The correlation of horizon 2 never has its six pairs.
  for (std::int32_t i = 0; i < report.List(0, 0, 0, 0, 0).Count(); ++i)
    EXPECT_EQ(report.List(0, 0, 0, 0, 0).Get(i).A, kMissing);
  // Committee sizes are the members the committee had.
  for (std::int32_t i = 0; i < report.List(1, 1, 1, 1, 2).Count(); ++i)
    EXPECT_LE(report.List(1, 1, 1, 1, 2).Get(i).Tag, 5);

  EXPECT_EQ(finder->Settings.Order, 40);
  EXPECT_EQ(finder->Settings.CommitteeSize, 7);
  EXPECT_EQ(finder->Settings.Horizon, 123);
  EXPECT_EQ(finder->Settings.View, 0);
}

TEST_F(SimilarityBackTest, AllowedClassesScoreOnlyTheirBarsButEveryDrawnBarCounts) {
  AddBars(300, 7);
  auto finder = SelfFinder();
  finder->Settings.FilterKind = kFilterDayOfWeek;
  // The filter has to be applied again after its kind changes, since SelfFinder applied it with
  // the earlier setting.
  finder->ApplyFilter();
  TSimilarityBackTest test(*finder, random_);
  TBackTestInputs inputs;
  inputs.Orders = "10";
  inputs.Forecasts = "5";
  inputs.Committees = "3";
  inputs.Classes = "2";
  TSimilarityReport report;
  test.Run(inputs, report);
  EXPECT_EQ(test.Drawn(), test.Available() - 2);
  EXPECT_GT(test.Scored(), 0);
  // Bars of other weekdays are drawn and use up the draw, but they are not scored and leave no
  // tested moment.
  EXPECT_LT(test.Scored(), test.Drawn());
  for (std::size_t i = 0; i < report.TestedMoments.size(); ++i) {
    int y = 0, m = 0, d = 0;
    double h = 0, packed = 0;
    CenturiesToDate(report.TestedMoments[i], y, m, d, h, packed);
    EXPECT_EQ(DayOfWeek(y, m, d), 2) << i;  // Monday
  }
}

TEST_F(SimilarityBackTest, EmptyListsStillDrawAndBreakAndAbortStop) {
  AddBars(300, 9);
  auto finder = SelfFinder();
  {
    SCOPED_TRACE("no orders");
    TSimilarityBackTest test(*finder, random_);
    TBackTestInputs inputs;
    inputs.Orders = "";
    TSimilarityReport report;
    test.Run(inputs, report);
    // The number of lists is a product of the dimensions, so no orders means no lists, yet the
    // bars are still drawn and their moments recorded.
    EXPECT_TRUE(report.ScoreLists.empty());
    EXPECT_EQ(test.Drawn(), test.Available() - 2);
    EXPECT_EQ(static_cast<std::int32_t>(report.TestedMoments.size()), test.Drawn());
  }
  {
    SCOPED_TRACE("break after the first bar");
    TSimilarityBackTest test(*finder, random_);
    // Break is true from the start, yet one bar is completed with both committee sizes: it takes
    // effect between bars, while Abort also stops within one.
    test.Hooks.Break = [] { return true; };
    TBackTestInputs inputs;
    inputs.Orders = "10";
    inputs.Forecasts = "5";
    inputs.Committees = "3 5";
    TSimilarityReport report;
    test.Run(inputs, report);
    EXPECT_EQ(test.Drawn(), 1);
    EXPECT_EQ(report.List(0, 0, 1, 0, 0).Count(), 1);  // the bar is finished
  }
  {
    SCOPED_TRACE("abort within the first bar");
    TSimilarityBackTest test(*finder, random_);
    std::int32_t searches = 0;
    test.Hooks.Serve = [&] { ++searches; };
    test.Hooks.Abort = [&] { return searches >= 1; };
    TBackTestInputs inputs;
    inputs.Orders = "10";
    inputs.Forecasts = "5";
    inputs.Committees = "3 5";
    TSimilarityReport report;
    test.Run(inputs, report);
    EXPECT_EQ(test.Drawn(), 1);
    EXPECT_EQ(report.List(0, 0, 0, 0, 0).Count(), 0);
    // SelfFinder leaves Order at its default, so this shows that an aborted run restores the
    // settings too.
    EXPECT_EQ(finder->Settings.Order, TSimilaritySettings{}.Order);
  }
  {
    SCOPED_TRACE("abort after the first committee's search");
    TSimilarityBackTest test(*finder, random_);
    std::int32_t searches = 0;
    test.Hooks.Serve = [&] { ++searches; };
    test.Hooks.Abort = [&] { return searches >= 2; };
    TBackTestInputs inputs;
    inputs.Orders = "10";
    inputs.Forecasts = "5";
    inputs.Committees = "3 5";
    TSimilarityReport report;
    test.Run(inputs, report);
    EXPECT_EQ(test.Drawn(), 1);
    // The bar was drawn but not finished, so it does not count as scored even though its first
    // committee size has already left rows.
    EXPECT_EQ(test.Scored(), 0);
    // The scores of the combination done stay in the report.
    for (std::int32_t s = 0; s < kReportStatistics; ++s)
      for (std::int32_t l = 0; l < kReportLines; ++l) {
        EXPECT_EQ(report.List(s, l, 0, 0, 0).Count(), 1);
        EXPECT_EQ(report.List(s, l, 1, 0, 0).Count(), 0);
      }
  }
}

}  // namespace
}  // namespace pendrel
