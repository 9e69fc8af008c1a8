// The upcoming-events statistics: the direction tests and their
// thresholds, the control group, the range thresholds of "Stat", the
// counts of one event's occurrences, and whole calculations over weekday
// events of a daily history that runs on into the future.
#include "analysis/upcoming/upcoming_statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_operations.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "python_oracle.h"

namespace pendrel {
namespace {

// One daily bar: +1 rises (open 100, close 101), -1 falls, 0 is flat.
struct TBarSpec {
  int Direction = 1;
  double Range = 2;  // high - low
};

class UpcomingStatisticsTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { Program().BodyToRangeFormula = 0; }

  // Daily bars from Monday 2 January 2017; the table runs `future` days on.
  void Load(const std::vector<TBarSpec>& bars, int future = 0) {
    TTime_Set& h = table_.History();
    h.ClearBars();
    h.TimeTick = DayInCenturies;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Moment(static_cast<int>(i) + 1);
      const double open = 100;
      const double close = 100 + bars[i].Direction;
      bar->Fields[kOpen] = open;
      bar->Fields[kClose] = close;
      bar->Fields[kLow] = std::min(open, close) - 0.5;
      bar->Fields[kHigh] = bar->Fields[kLow] + bars[i].Range;
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
    h.ComputeTimeRange();
    h.BuildTimeAxis(h.LastBarTime);
    const int n = static_cast<int>(bars.size()) + future;
    // The grid a minute after each midnight, so that its days are the
    // bars' days whatever the rounding of its steps.
    table_.SetTimeRange(Moment(1) + kMinute, Moment(n) + kMinute);
    ASSERT_EQ(table_.Reallocate(n), TReallocation::Done);
  }
  // Midnight of the day, exactly as a calendar event's moment is made.
  static double Moment(int bar) {
    const double about = DateToCenturies(2017, 1, 2, 12) + (bar - 1) * DayInCenturies;
    int year = 0, month = 0, day = 0;
    double hours = 0, packed = 0;
    CenturiesToDate(about, year, month, day, hours, packed);
    return DateToCenturies(year, month, day, 0);
  }
  static constexpr double kMinute = DayInCenturies / 1440;

  // Bars whose direction repeats `pattern`.
  static std::vector<TBarSpec> Repeat(const std::vector<int>& pattern, int count) {
    std::vector<TBarSpec> bars;
    for (int i = 0; i < count; ++i)
      bars.push_back({pattern[static_cast<std::size_t>(i) % pattern.size()]});
    return bars;
  }

  // The table's history takes the program's bar limit, which another test
  // may have left small.
  struct TRoomyHistory {
    TRoomyHistory() { MaxBars() = 250000; }
  } roomy_;
  TFindDynamic table_;
  double lbc_ = 0;
  TUpcomingStatistics stats_{&table_, [this] { return lbc_; }};
};

TEST_F(UpcomingStatisticsTest, DirectionTestsJudgeBySimpleShareOrChiSquare) {
  struct Case {
    const char* name;
    double ratio;
    int direction, up, down, expected_up, expected_down;
    bool pass;
    int kind;
    double percent;  // checked when the test passes simply
  } cases[] = {
      {"40 of them, 30 up: simple up effect", 1.0, 1, 30, 10, 20, 20, true, 1, 75.0},
      {"the same down fails", 1.0, -1, 30, 10, 20, 20, false, 1, 25.0},
      {"exactly the sample size", 1.0, 1, 8, 0, 4, 4, true, 1, 100},
      {"one below it", 1.0, 1, 7, 0, 4, 4, false, 1, 0},
      {"a rising market halves an up effect of 75", 1.5, 1, 30, 10, 20, 20, false, 1, 75},
      {"and lifts a down effect of 50 to 75", 1.5, -1, 10, 10, 10, 10, true, 1, 50},
      // 64.5 rounds to 64 (ties to even), 65.5 to 66.
      {"64.5 per cent is not 65", 1.0, 1, 129, 71, 100, 100, false, 1, 0},
      {"65.5 per cent is", 1.0, 1, 131, 69, 100, 100, true, 1, 65.5},
      {"a count of 0 never passes", 1.0, 1, 0, 0, 0, 0, false, 1, 0},
  };
  stats_.Settings.ChiFromSampleSize = 100000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stats_.UpDownRatio = c.ratio;
    const TDirectionTest t =
        stats_.TestDirection(c.direction, c.up, c.down, c.expected_up, c.expected_down);
    EXPECT_EQ(t.Pass, c.pass);
    EXPECT_EQ(t.TestKind, c.kind);
    if (c.pass) {
      EXPECT_DOUBLE_EQ(t.Percent, c.percent);
    }
  }
}

TEST_F(UpcomingStatisticsTest, FromTheChiSampleSizeOnOnlyChiSquareDecides) {
  stats_.UpShare = 0.5;
  stats_.UpDownRatio = 1.0;
  // 60 occurrences, 45 up: expected 30, chi (45 - 30)^2 / 30 = 7.5.
  TDirectionTest t = stats_.TestDirection(1, 45, 15, 30, 30);
  EXPECT_TRUE(t.Pass);
  EXPECT_EQ(t.TestKind, 10);
  EXPECT_DOUBLE_EQ(t.Chi, 7.5);
  EXPECT_DOUBLE_EQ(t.Percent, (1 - ChiSquareProbability(7.5)) * 100);
  // A sample equal to the limit is judged by chi-square too.
  t = stats_.TestDirection(1, 40, 10, 25, 25);
  EXPECT_EQ(t.TestKind, 10);
  EXPECT_TRUE(t.Pass);
  // The wrong side, however strong, cannot pass: 45 down of 60.
  t = stats_.TestDirection(1, 15, 45, 30, 30);
  EXPECT_FALSE(t.Pass);
  EXPECT_EQ(t.TestKind, 10);
  // Above the expectation but below the criterion: (33 - 30)^2 / 30 = 0.3.
  EXPECT_FALSE(stats_.TestDirection(1, 33, 27, 30, 30).Pass);
  // Down: 45 down of 60 against 30 expected.
  t = stats_.TestDirection(-1, 15, 45, 30, 30);
  EXPECT_TRUE(t.Pass);
  EXPECT_EQ(t.TestKind, 10);
}

// The chi-square effect's per cent against SciPy's tail probability: the
// program's table agrees within one of its steps.
TEST_F(UpcomingStatisticsTest, ChiSquarePercentAgreesWithScipy) {
  if (!test::PythonModulesPresent("scipy")) GTEST_SKIP() << "python3-scipy is missing";
  const std::string input = dir_.file("chi.txt");
  std::ofstream(input) << "7.5\n";
  const auto sf = test::RunPythonOracle("upcoming/chi_square_oracle.py", input, 1);
  ASSERT_EQ(sf[0].size(), 1u);
  const TDirectionTest t = stats_.TestDirection(1, 45, 15, 30, 30);
  const double step = ChiSquareProbability(7.0) - ChiSquareProbability(8.0);
  EXPECT_NEAR(t.Percent, (1 - sf[0][0]) * 100, step * 100);
}

TEST_F(UpcomingStatisticsTest, ControlGroupCountsTheWindowsBarsWithTheBias) {
  // 60 bars: the first 30 all rise, then 3 rising to 1 falling.
  std::vector<TBarSpec> bars = Repeat({1}, 30);
  for (const TBarSpec& b : Repeat({1, 1, 1, -1}, 30)) bars.push_back(b);
  Load(bars);
  stats_.EndMoment = Moment(60);
  // A window of the last 29.5 days: bars 31..60, 23 up and 7 down.
  stats_.TrainingDays = 29.5;
  stats_.ComputeControlGroup();
  EXPECT_NEAR(stats_.WindowStart(), Moment(31) - DayInCenturies / 2, 1e-12);
  EXPECT_DOUBLE_EQ(stats_.UpShare, 23.0 / 30);
  EXPECT_DOUBLE_EQ(stats_.UpDownRatio, 23.0 / 7);
  stats_.Settings.BiasPosition = 1100;
  stats_.ComputeControlGroup();
  EXPECT_DOUBLE_EQ(stats_.UpShare, 23.0 / 30 / 1.1);
  EXPECT_DOUBLE_EQ(stats_.UpDownRatio, 23.0 / 7 / 1.1);
  // Only rising bars: the ratio is 1.0.
  stats_.TrainingDays = 10;
  stats_.EndMoment = Moment(30);
  stats_.ComputeControlGroup();
  EXPECT_DOUBLE_EQ(stats_.UpShare, 1.0 / 1.1);
  EXPECT_DOUBLE_EQ(stats_.UpDownRatio, 1.0);
  // A window longer than the history starts at its first bar.
  stats_.TrainingDays = 1e6;
  EXPECT_EQ(stats_.WindowStart(), Moment(1));
}

TEST_F(UpcomingStatisticsTest, AWindowWithoutMovesIsAnEvenMarket) {
  Load(Repeat({0}, 20));
  stats_.EndMoment = Moment(20);
  stats_.Settings.BiasPosition = 900;
  stats_.ComputeControlGroup();
  EXPECT_EQ(stats_.UpShare, 0.5);
  EXPECT_EQ(stats_.UpDownRatio, 1.0);
}

TEST_F(UpcomingStatisticsTest, StatSharesAndTextsOverTheWholeHistory) {
  // Ranges of 2 on closes near 100 are about 2 per cent: 4 of 9 compared
  // bars have 3.
  std::vector<TBarSpec> bars = Repeat({1}, 10);
  for (int i : {1, 3, 4, 8}) bars[static_cast<std::size_t>(i)].Range = 3;
  Load(bars);
  stats_.Settings.CriticalTrueRange = 2.5;
  stats_.Settings.CriticalCloseChange = 2.0;
  TRangeStat stat = stats_.ComputeRangeThresholds("2.50", "2.00");
  EXPECT_EQ(stat.TrueRangeBars, 4);
  EXPECT_EQ(stat.ComparedBars, 9);
  EXPECT_DOUBLE_EQ(stats_.TrHighShare, 2.0 * 4 / 9);
  EXPECT_EQ(stat.TrueRangeText, "True range is higher than 2.50% for 44.44% bars (4 from 9)");
  // Every close is 101: no close-to-close change at all.
  EXPECT_EQ(stat.CloseChangeBars, 0);
  EXPECT_EQ(stats_.CcHighShare, 0);
  EXPECT_EQ(stat.CloseChangeText, "");
  stats_.Settings.RatioFactorPosition = 150;
  stats_.ComputeRangeThresholds("2.50", "2.00");
  EXPECT_DOUBLE_EQ(stats_.TrHighShare, 1.5 * 4 / 9);
  // Alternating closes of 101 and 99 change by 2/99 and 2/101 of the
  // close: 2.02 and 1.98 per cent.
  Load(Repeat({1, -1}, 5));
  stats_.Settings.CriticalCloseChange = 2.0;
  stat = stats_.ComputeRangeThresholds("2.50", "2.00");
  EXPECT_EQ(stat.CloseChangeBars, 2);
  stats_.Settings.CriticalCloseChange = 1.5;
  stat = stats_.ComputeRangeThresholds("2.50", "1.50");
  EXPECT_EQ(stat.CloseChangeBars, 4);
  EXPECT_EQ(stat.CloseChangeText,
            "Close-prev. Close is higher than 1.50% for 100.00% bars (4 from 4)");
}

TEST_F(UpcomingStatisticsTest, StatOnFewerThanTwoBarsGivesNoThreshold) {
  for (int n : {0, 1}) {
    SCOPED_TRACE(n);
    Load(Repeat({1}, n), 1);
    stats_.TrHighShare = stats_.CcHighShare = 7;
    const TRangeStat stat = stats_.ComputeRangeThresholds("2.50", "2.00");
    EXPECT_EQ(stats_.TrHighShare, 0);
    EXPECT_EQ(stats_.CcHighShare, 0);
    EXPECT_EQ(stat.TrueRangeText, "");
  }
}

TEST_F(UpcomingStatisticsTest, OneEventsCountsKeepTheEffectsThatPass) {
  // 40 bars, 3 rising to 1 falling; a flat first bar of no range.
  std::vector<TBarSpec> bars = Repeat({1, 1, 1, -1}, 40);
  bars[0] = {0, 0};
  Load(bars, 10);
  stats_.EndMoment = Moment(40);
  stats_.UpShare = 0.5;
  stats_.UpDownRatio = 1.0;
  stats_.Settings.HighTrueRange = true;
  stats_.TrHighShare = 0.5;
  TQoraDoubleList moments;
  // Bars 4, 8, 12, ... fall. The rising bars 5, 6, 7, 9, 10, 11 and the
  // falling 8, each at noon (the bar at or before counts), bar 6 twice;
  // the flat first bar; one moment before the history and two after the
  // window's end.
  for (int b : {5, 6, 6, 7, 9, 10, 11, 8, 1}) moments.Add(Moment(b) + DayInCenturies / 2);
  moments.Add(Moment(1) - 3 * DayInCenturies);
  moments.Add(Moment(43));
  moments.Add(Moment(45));
  TEventDef event;
  event.SetKind(14);
  ASSERT_TRUE(stats_.EvaluateEvent(moments, event, 7));
  // 7 up (bar 6 twice), 1 down: 87.5 per cent up; ranges of 2 on 100 are
  // 2 per cent, below 2.5: no range effect.
  ASSERT_EQ(stats_.Effects.size(), 1u);
  const TEasyStrategy& up = *stats_.Effects[0];
  EXPECT_EQ(up.Kind, 1);
  EXPECT_EQ(up.UpCount, 7);
  EXPECT_EQ(up.DownCount, 1);
  EXPECT_DOUBLE_EQ(up.Share, 87.5);
  EXPECT_EQ(up.UserValue, 7);
  EXPECT_EQ(up.Moments().Count(), moments.Count());
  EXPECT_EQ(up.Series().First(), -5);
  EXPECT_EQ(up.Series().Last(), 5);
  // Wide ranges on the same bars give the true-range effect, with its
  // share of all nine counted bars (the flat first bar has a range of 0).
  stats_.Effects.clear();
  stats_.Settings.CriticalTrueRange = 0.5;
  ASSERT_TRUE(stats_.EvaluateEvent(moments, event, 7));
  ASSERT_EQ(stats_.Effects.size(), 2u);
  const TEasyStrategy& range = *stats_.Effects[1];
  EXPECT_EQ(range.Kind, 100);
  EXPECT_EQ(range.CasesAbove, 8);
  EXPECT_EQ(range.TotalCases, 9);
  EXPECT_DOUBLE_EQ(range.Share, 800.0 / 9);
  EXPECT_DOUBLE_EQ(range.ThresholdPercent, 0.5);
}

// A calendar event at midnight on a Monday-to-Friday history whose bars
// stand at midnight too: each hit falls on a bar's own moment and counts on
// that bar, not on the one of the day before, wherever the weekends put
// the axis lookup's first guess.
TEST_F(UpcomingStatisticsTest, AHitAtABarsOwnMomentCountsOnThatBar) {
  TTime_Set& h = table_.History();
  h.ClearBars();
  h.TimeTick = DayInCenturies;
  std::vector<double> days;
  for (int day = 1; days.size() < 520; ++day) {
    const double midnight = Moment(day);  // Monday 2 January 2017 is day 1
    if ((day - 1) % 7 < 5) days.push_back(midnight);
  }
  // Bars alternate up and down; the event hits every rising bar.
  TQoraDoubleList moments;
  for (std::size_t i = 0; i < days.size(); ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = days[i];
    const bool up = i % 2 == 1;
    bar->Fields[kOpen] = 100;
    bar->Fields[kClose] = up ? 101 : 99;
    bar->Fields[kLow] = 98.5;
    bar->Fields[kHigh] = 101.5;
    ASSERT_TRUE(h.AddBar(std::move(bar)));
    if (up) moments.Add(days[i]);
  }
  h.ComputeTimeRange();
  h.BuildTimeAxis(h.LastBarTime);
  stats_.EndMoment = h.LastBarTime;
  stats_.UpShare = 0.5;
  stats_.UpDownRatio = 1.0;
  TEventDef event;
  event.SetKind(14);
  ASSERT_TRUE(stats_.EvaluateEvent(moments, event, 3));
  ASSERT_FALSE(stats_.Effects.empty());
  EXPECT_EQ(stats_.Effects[0]->Kind, 10);  // rising, by the chi test at this sample size
  EXPECT_EQ(stats_.Effects[0]->UpCount, 260);
  EXPECT_EQ(stats_.Effects[0]->DownCount, 0);
}

TEST_F(UpcomingStatisticsTest, TheFirstBarCountsNeitherWayNorForTheCloseChange) {
  std::vector<TBarSpec> bars = Repeat({1}, 12);
  bars[0] = {1, 0};  // no range: no body ratio
  Load(bars);
  stats_.EndMoment = Moment(12);
  stats_.Settings.MinSampleSize = 2;
  stats_.Settings.LargeCloseChange = true;
  stats_.Settings.CriticalCloseChange = 0;
  stats_.CcHighShare = 0;
  TQoraDoubleList moments;
  moments.Add(Moment(1));
  moments.Add(Moment(1));
  TEventDef event;
  event.SetKind(14);
  EXPECT_FALSE(stats_.EvaluateEvent(moments, event, 0));
  // On the second bar the close change is there (0 per cent of 101).
  moments.Add(Moment(2));
  moments.Add(Moment(3));
  EXPECT_TRUE(stats_.EvaluateEvent(moments, event, 0));
  ASSERT_EQ(stats_.Effects.size(), 2u);
  EXPECT_EQ(stats_.Effects[0]->Kind, 1);
  EXPECT_EQ(stats_.Effects[0]->UpCount, 2);
  EXPECT_EQ(stats_.Effects[1]->Kind, 101);
  EXPECT_EQ(stats_.Effects[1]->TotalCases, 2);
}

TEST(UpcomingOccurrence, DirectionOfTheEffectsKind) {
  struct Case {
    std::int32_t kind, direction;
  } cases[] = {{1, 1}, {10, 1}, {-1, -1}, {-10, -1}, {100, 0}, {101, 0}, {0, -1}};
  TFindDynamic table;
  TEventDef event;
  TQoraDoubleList moments;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto effect = TEasyStrategy::CreateUpDown(event, c.kind, 0, 0, 1, 1, TDArray(0, 0), moments,
                                              table, 0, 0, 0, 0);
    effect->Kind = c.kind;
    EXPECT_EQ((T1_1{1, effect.get()}).Direction(), c.direction);
  }
  EXPECT_EQ(T1_1{}.Direction(), 0);
}

// Seven weekday events on 20 weeks of daily bars and two weeks ahead:
// Mondays rise, Tuesdays fall, the other days alternate.
class UpcomingCalculationTest : public UpcomingStatisticsTest {
 protected:
  void SetUp() override {
    UpcomingStatisticsTest::SetUp();
    std::vector<TBarSpec> bars;
    for (int i = 0; i < 140; ++i) {
      const int weekday = i % 7;  // 0 Monday
      bars.push_back({weekday == 0 ? 1 : weekday == 1 ? -1 : (i / 7) % 2 == 0 ? 1 : -1});
    }
    Load(bars, 14);
    stats_.Events.AddWeekdayEvents();
    for (TEvListItem& item : stats_.Events.ItemList()) MakeStateEvent(item.event);
  }
};

TEST_F(UpcomingCalculationTest, RanksTheEffectsAndListsTheirFutureOccurrences) {
  std::vector<std::string> statuses;
  std::vector<int> percents;
  const TUpcomingResult result =
      stats_.Calculate({[&](const std::string& s) { statuses.push_back(s); },
                        [&](std::int32_t p) {
                          percents.push_back(p);
                          return true;
                        }});
  // Before each event the events done so far, and at the end all seven, the
  // count the summary line gives as "from 7".
  ASSERT_EQ(statuses.size(), 8u);
  EXPECT_EQ(statuses[0], "0 Events have calculated");
  EXPECT_EQ(statuses[6], "6 Events have calculated");
  EXPECT_EQ(statuses[7], "7 Events have calculated");
  EXPECT_EQ(percents, (std::vector<int>{0, 14, 28, 42, 57, 71, 85}));
  EXPECT_FALSE(result.Broken);
  EXPECT_FALSE(result.NoEvents);
  // Mondays: 20 of 20 up; Tuesdays: 20 of 20 down; the rest 50/50.
  ASSERT_EQ(stats_.Effects.size(), 2u);
  EXPECT_EQ(stats_.Effects[0]->Kind, 1);
  EXPECT_EQ(stats_.Effects[0]->UserValue, 0);
  EXPECT_EQ(stats_.Effects[1]->Kind, -1);
  EXPECT_EQ(stats_.Effects[1]->UserValue, 1);
  EXPECT_EQ(stats_.ImportantCount, 2);
  EXPECT_EQ(result.CountText, "1 UP events/1 DOWN events; 2 from 7 (28.57)% important!");
  // Two Mondays and two Tuesdays after the last bar, in moment order.
  ASSERT_EQ(stats_.Occurrences.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_GE(stats_.Occurrences[i].Moment, stats_.EndMoment);
    if (i > 0) {
      EXPECT_LT(stats_.Occurrences[i - 1].Moment, stats_.Occurrences[i].Moment);
    }
    EXPECT_EQ(stats_.Occurrences[i].Direction(), i % 2 == 0 ? 1 : -1);
  }
}

TEST_F(UpcomingCalculationTest, EqualPercentsKeepTheirOrderAndTheLbcEndsTheWindow) {
  // At the LBC on the last Sunday of week 18, Monday of week 19 and later
  // lie ahead: in back testing they are occurrences of the history itself.
  stats_.Settings.BackTesting = true;
  lbc_ = Moment(126);
  stats_.Calculate();
  EXPECT_DOUBLE_EQ(stats_.EndMoment, Moment(126));
  ASSERT_EQ(stats_.Effects.size(), 2u);
  // Both have 100 per cent: Monday stays first.
  EXPECT_EQ(stats_.Effects[0]->UserValue, 0);
  EXPECT_EQ(stats_.Effects[1]->UserValue, 1);
  // Mondays 127, 134, 141, 148 and the Tuesdays after them.
  ASSERT_EQ(stats_.Occurrences.size(), 8u);
  EXPECT_EQ(stats_.Occurrences[0].Effect, stats_.Effects[0].get());
}

TEST_F(UpcomingCalculationTest, AnEventWhoseOccurrencesAllLieBeforeTheEndIsNotTested) {
  // Keep only Mondays, and end the table on the last bar: no Monday lies
  // ahead, however strong the Mondays were.
  Load(std::vector<TBarSpec>(140, TBarSpec{1}), 0);
  stats_.Events.ItemList().resize(1);
  stats_.Calculate();
  EXPECT_TRUE(stats_.Effects.empty());
  EXPECT_EQ(stats_.ImportantCount, 0);
  EXPECT_TRUE(stats_.Occurrences.empty());
}

TEST_F(UpcomingCalculationTest, BreakKeepsTheEffectsSoFarAndListsNoOccurrence) {
  std::string last_status;
  const TUpcomingResult result =
      stats_.Calculate({[&](const std::string& s) { last_status = s; },
                        [&](std::int32_t) { return stats_.Effects.size() < 2; }});
  EXPECT_TRUE(result.Broken);
  // Monday and Tuesday were done when the break came.
  EXPECT_EQ(last_status, "2 Events have calculated");
  EXPECT_TRUE(stats_.BreakFlag);
  EXPECT_EQ(stats_.Effects.size(), 2u);
  EXPECT_TRUE(stats_.Occurrences.empty());
  // A later calculation starts afresh.
  EXPECT_FALSE(stats_.Calculate().Broken);
  EXPECT_EQ(stats_.Occurrences.size(), 4u);
}

TEST_F(UpcomingCalculationTest, AnEmptyEventListMakesNoEffects) {
  stats_.Calculate();
  ASSERT_FALSE(stats_.Effects.empty());
  stats_.Events.Clear();
  const TUpcomingResult result = stats_.Calculate();
  EXPECT_TRUE(result.NoEvents);
  EXPECT_TRUE(stats_.Effects.empty());
  EXPECT_TRUE(stats_.Occurrences.empty());
  EXPECT_EQ(result.CountText, "0 UP events/0 DOWN events");
}

TEST_F(UpcomingStatisticsTest, ActiveDegreesByBarLength) {
  struct Case {
    const char* name;
    double minutes;
    int events;
  } cases[] = {
      {"daily: 4 x 360 + 24", 1440, 1464},
      {"1 minute", 1, 360 + 4 * 360},
      {"5 minutes", 5, 360 + 4 * 360},
      {"10 minutes", 10, 360 + 4 * 180},
      {"15 minutes: steps of 3", 15, 360 + 4 * 120},
      {"30 minutes", 30, 360 + 4 * 60},
      {"hourly bars keep the step 6", 60, 360 + 4 * 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTime_Set& h = table_.History();
    h.TimeTick = c.minutes / 1440 * DayInCenturies;
    TEvList events;
    events.AddWeekdayEvents();
    LoadActiveDegrees(events, h);
    EXPECT_EQ(events.Count(), c.events);
  }
  EXPECT_EQ(InMundoDegreeStep(5.09), 1);
  EXPECT_EQ(InMundoDegreeStep(5.1), 2);
  EXPECT_EQ(InMundoDegreeStep(15.1), 6);
  EXPECT_EQ(InMundoDegreeStep(30.1), 6);
}

TEST_F(UpcomingStatisticsTest, PtolemyAspectsAddTheAnglesForIntradayBars) {
  TTime_Set& h = table_.History();
  h.TimeTick = DayInCenturies;
  TEvList daily, intraday;
  LoadPtolemyAspects(daily, h);
  h.TimeTick = DayInCenturies / 24;
  LoadPtolemyAspects(intraday, h);
  ASSERT_GT(daily.Count(), 0);
  // The Ascendant and MC against the ten bodies, five aspects each.
  EXPECT_EQ(intraday.Count(), daily.Count() + 2 * 10 * 5);
  for (const TEvListItem& item : daily.ItemList()) {
    ASSERT_EQ(item.event.T, 2);
    const auto* f = item.event.Fields<2>();
    EXPECT_EQ(f->A6, 1.0);
    for (int a = 6; a < 90; ++a) EXPECT_FALSE(f->A2.Contains(a));
  }
}

}  // namespace
}  // namespace pendrel
