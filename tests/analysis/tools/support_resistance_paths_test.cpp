// The support/resistance paths over a daily history: the events of the
// week's pivot and of the close-to-open crossing, a formula that binds
// nothing, the bars examined, and paths with a missing or zero close.
#include "analysis/tools/support_resistance_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "events/formula/formula_language.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kNone = 1e10;

class SupportResistancePathsTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { RegisterFormulaEvaluation(); }
  // Weekday bars from Monday 3 January 2011 at 15:00 UT, a random walk
  // with a range of 2 around each close.
  void Load(int bars) {
    std::mt19937 engine(21);
    std::normal_distribution<double> step(0, 1);
    double close = 100;
    double day = DateToCenturies(2011, 1, 3, 15);
    for (int i = 0; i < bars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = day;
      bar->Fields[kOpen] = close + step(engine) * 0.5;
      close += step(engine);
      bar->Fields[kClose] = close;
      bar->Fields[kHigh] = std::max(close, bar->Fields[kOpen]) + 1;
      bar->Fields[kLow] = std::min(close, bar->Fields[kOpen]) - 1;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
      day += (i % 5 == 4 ? 3 : 1) * DayInCenturies;
    }
    history_.AfterLoad();
  }
  double Field(int bar, std::size_t field) const { return history_.Bar(bar)->Fields[field]; }

  TTime_Set history_{2000, DayInCenturies};
  TSupResPaths result_;
};

TEST_F(SupportResistancePathsTest, TheWeeksPivotMeetsTheNextBarsRange) {
  Load(300);
  TSupResSettings settings;
  FindSupportResistancePaths(history_, settings, result_);
  // The events as the history's own week prices give the level.
  std::vector<std::int32_t> expected;
  for (int i = settings.LeftMargin; i <= 300 - settings.Horizon - 1; ++i) {
    const double level = history_.WeekPrices(i, false).Typical();
    if (level >= kNone) continue;
    if ((Field(i + 1, kLow) - level) * (Field(i + 1, kHigh) - level) <= 0) expected.push_back(i);
  }
  ASSERT_GT(expected.size(), 10u);
  EXPECT_EQ(result_.EventBars, expected);
  ASSERT_EQ(result_.Paths.size(), expected.size());
  // Each path: the closes from the event bar on over its close.
  const int i = expected[3];
  const TQoraDoubleList& path = *result_.Paths[3];
  ASSERT_EQ(path.Count(), 10);
  EXPECT_EQ(path.Get(0), 1);
  EXPECT_DOUBLE_EQ(path.Get(9), Field(i + 9, kClose) / Field(i, kClose));
  // The average of every position.
  ASSERT_EQ(result_.Average.Count(), 10);
  double sum = 0;
  for (const auto& p : result_.Paths) sum += p->Get(4);
  EXPECT_NEAR(result_.Average.Get(4), sum / static_cast<double>(result_.Paths.size()), 1e-12);
}

TEST_F(SupportResistancePathsTest, TheCloseToNextOpenCrossing) {
  Load(200);
  TSupResSettings settings;
  settings.Event = TSupResEvent::kCloseToNextOpen;
  settings.Formula = "LAST_BAR_HLC";
  settings.Horizon = 5;
  FindSupportResistancePaths(history_, settings, result_);
  std::vector<std::int32_t> expected;
  for (int i = 10; i <= 200 - 5 - 1; ++i) {
    const double level = (Field(i, kHigh) + Field(i, kLow) + Field(i, kClose)) / 3;
    if ((Field(i, kClose) - level) * (Field(i + 1, kOpen) - level) <= 0) expected.push_back(i);
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(result_.EventBars, expected);
}

TEST_F(SupportResistancePathsTest, NoEventsWithoutALevelOrWithoutBarsToExamine) {
  Load(100);
  TSupResSettings settings;
  // The interval names stay unbound: the formula fails at every bar.
  settings.Formula = "H";
  FindSupportResistancePaths(history_, settings, result_);
  EXPECT_TRUE(result_.Paths.empty());
  EXPECT_EQ(result_.Average.Count(), 0);
  settings.Formula = "1/0";
  FindSupportResistancePaths(history_, settings, result_);
  EXPECT_TRUE(result_.Paths.empty());
  // 10 bars, horizon 5, left margin 5: bars 5 .. 4.
  TTime_Set short_history(2000, DayInCenturies);
  for (int i = 1; i <= 10; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = history_.Bar(i)->Moment;
    bar->Fields = history_.Bar(i)->Fields;
    ASSERT_TRUE(short_history.AddBar(std::move(bar)));
  }
  short_history.AfterLoad();
  settings = TSupResSettings{};
  settings.Formula = "LAST_BAR_C";  // the level every close range holds
  settings.Horizon = 5;
  settings.LeftMargin = 5;
  FindSupportResistancePaths(short_history, settings, result_);
  EXPECT_TRUE(result_.Paths.empty());
  settings.LeftMargin = 4;  // bar 4 alone
  settings.Event = TSupResEvent::kCloseToNextOpen;
  settings.Formula = "LAST_BAR_C";
  FindSupportResistancePaths(short_history, settings, result_);
  EXPECT_EQ(result_.EventBars, (std::vector<std::int32_t>{4}));
}

TEST_F(SupportResistancePathsTest, AMissingOrZeroCloseLeavesItsPositionOutOfTheAverage) {
  Load(60);
  TSupResSettings settings;
  settings.Event = TSupResEvent::kCloseToNextOpen;
  settings.Formula = "LAST_BAR_C";  // every bar with a next open is an event
  settings.Horizon = 5;
  const int i = 20;
  history_.Bar(i + 2)->Fields[kClose] = kNone;
  FindSupportResistancePaths(history_, settings, result_);
  const auto at = std::find(result_.EventBars.begin(), result_.EventBars.end(), i);
  ASSERT_NE(at, result_.EventBars.end());
  const TQoraDoubleList& path =
      *result_.Paths[static_cast<std::size_t>(at - result_.EventBars.begin())];
  EXPECT_EQ(path.Get(2), kNone);
  // The average at position 2 is that of the other paths.
  double sum = 0;
  int n = 0;
  for (const auto& p : result_.Paths)
    if (p->Get(2) != kNone) {
      sum += p->Get(2);
      ++n;
    }
  EXPECT_EQ(n, static_cast<int>(result_.Paths.size()) - 1);  // bar 22 is at 2 of one path
  EXPECT_NEAR(result_.Average.Get(2), sum / n, 1e-12);
  // A close of 0 at the event leaves its whole path without values.
  history_.Bar(i + 2)->Fields[kClose] = 100;
  history_.Bar(i)->Fields[kClose] = 0;
  FindSupportResistancePaths(history_, settings, result_);
  bool found = false;
  for (std::size_t k = 0; k < result_.EventBars.size(); ++k) {
    if (result_.EventBars[k] != i) continue;
    found = true;
    for (int j = 0; j < 5; ++j) EXPECT_EQ(result_.Paths[k]->Get(j), kNone);
  }
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace pendrel
