#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "foundation/program/formula_variable_hook.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Two bars a day (10:00 and 15:00 UT) from Thursday 29 December 2005 to
// Wednesday 4 January 2006, skipping the weekend:
//   1, 2 Thu   3, 4 Fri   5, 6 Mon   7, 8 Tue   9, 10 Wed
// Bar i has Open 100 + i, High 110 + i, Low 90 + i, Close 105 + i.
class PriceKeywords : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    test::ProgramStateTest::SetUp();
    const int dates[][3] = {
        {2005, 12, 29}, {2005, 12, 30}, {2006, 1, 2}, {2006, 1, 3}, {2006, 1, 4}};
    int i = 1;
    for (const auto& d : dates)
      for (double hour : {10.0, 15.0}) {
        auto bar = std::make_unique<TSingle_Time_Set>();
        bar->Moment = DateToCenturies(d[0], d[1], d[2], hour);
        bar->Fields[kOpen] = 100 + i;
        bar->Fields[kHigh] = 110 + i;
        bar->Fields[kLow] = 90 + i;
        bar->Fields[kClose] = 105 + i;
        ASSERT_TRUE(history.AddBar(std::move(bar)));
        ++i;
      }
    history.ComputeTimeRange();
    history.BuildTimeAxis(history.LastBarTime);
    FormulaVariableHook().Clear = [this] {
      ++clears;
      bound.clear();
    };
    FormulaVariableHook().Set = [this](const std::string& name, bool skip, double value) {
      EXPECT_TRUE(skip);
      if (skip && value >= 1e10) return;
      EXPECT_EQ(bound.count(name), 0u) << name << " bound twice";
      bound[name] = value;
    };
  }

  // The five names of a group: High, Low, Open, Close of the group.
  void ExpectGroup(const std::string& prefix, double h, double l, double o, double c) {
    SCOPED_TRACE(prefix);
    EXPECT_EQ(bound.at(prefix + "_H"), h);
    EXPECT_EQ(bound.at(prefix + "_L"), l);
    EXPECT_EQ(bound.at(prefix + "_O"), o);
    EXPECT_EQ(bound.at(prefix + "_C"), c);
    EXPECT_DOUBLE_EQ(bound.at(prefix + "_HLC"), (h + l + c) / 3);
  }
  bool HasAny(const std::string& prefix) const {
    for (const auto& [name, value] : bound)
      if (name.rfind(prefix, 0) == 0) return true;
    return false;
  }

  TTime_Set history{100, DayInCenturies / 24};
  std::map<std::string, double> bound;
  int clears = 0;
};

TEST_F(PriceKeywords, RangeNamesOverTheBarsBetweenTwoMoments) {
  // Friday 0:00 to Monday 23:00: bars 3 to 6, given in either order.
  const double fri = DateToCenturies(2005, 12, 30, 0), mon = DateToCenturies(2006, 1, 2, 23);
  for (auto [t1, t2] : {std::pair{fri, mon}, std::pair{mon, fri}}) {
    history.SetPriceVariables(0, "H-L", t1, t2);
    EXPECT_EQ(bound.size(), 10u);
    EXPECT_EQ(bound.at("H"), 116);
    EXPECT_EQ(bound.at("L"), 93);
    EXPECT_EQ(bound.at("O"), 103);
    EXPECT_EQ(bound.at("C"), 111);
    EXPECT_DOUBLE_EQ(bound.at("HLC"), (116 + 93 + 111) / 3.0);
    EXPECT_EQ(bound.at("PVT"), bound.at("HLC"));
    EXPECT_DOUBLE_EQ(bound.at("AH"), 114.5);
    EXPECT_DOUBLE_EQ(bound.at("AL"), 94.5);
    EXPECT_DOUBLE_EQ(bound.at("AO"), 104.5);
    EXPECT_DOUBLE_EQ(bound.at("AC"), 109.5);
  }
  // No range asked for, and a range without bars (the weekend).
  history.SetPriceVariables(0, "H", fri, 1e10);
  EXPECT_TRUE(bound.empty());
  history.SetPriceVariables(0, "H", DateToCenturies(2005, 12, 31, 0),
                            DateToCenturies(2006, 1, 1, 23));
  EXPECT_TRUE(bound.empty());
  EXPECT_EQ(clears, 4);
}

TEST_F(PriceKeywords, OnlyTheGroupsTheFormulaNames) {
  history.SetPriceVariables(6, "prev_bar_c * 2", 0, 1e10);
  EXPECT_EQ(bound.size(), 5u);
  ExpectGroup("PREV_BAR", 115, 95, 105, 110);
  EXPECT_FALSE(HasAny("LAST_BAR"));

  history.SetPriceVariables(6, "LAST_BAR_H + CURR_DAY_L", 0, 1e10);
  EXPECT_EQ(bound.size(), 10u);
  ExpectGroup("LAST_BAR", 116, 96, 106, 111);
  ExpectGroup("CURR_DAY", 116, 95, 105, 111);

  // The first bar has no bar before it; an index outside the history binds
  // no group.
  history.SetPriceVariables(1, "PREV_BAR_C", 0, 1e10);
  EXPECT_TRUE(bound.empty());
  history.SetPriceVariables(11, "LAST_BAR_C", 0, 1e10);
  EXPECT_TRUE(bound.empty());
}

TEST_F(PriceKeywords, DaysReachBackPastTheWeekend) {
  // Monday 10:00: the day so far is the bar itself, the day before is Friday.
  history.SetPriceVariables(5, "CURR_DAY PREV_DAY", 0, 1e10);
  ExpectGroup("CURR_DAY", 115, 95, 105, 110);
  ExpectGroup("PREV_DAY", 114, 93, 103, 109);
  // More than ten days back is too far.
  auto late = std::make_unique<TSingle_Time_Set>();
  late->Moment = DateToCenturies(2006, 1, 16, 10);
  late->Fields = history.Bar(10)->Fields;
  ASSERT_TRUE(history.AddBar(std::move(late)));
  EXPECT_EQ(history.DayPrices(11, 1).Count, 0);
  EXPECT_EQ(history.DayPrices(10, 1).Count, 2);
}

TEST_F(PriceKeywords, WeeksStartAfterTheWeekend) {
  struct Case {
    const char* name;
    int index;
    bool previous;
    int count;  // bars taken
    double h, l, o, c;
  };
  const Case cases[] = {
      // A Monday after a Friday starts a new week.
      {"Monday", 5, false, 1, 115, 95, 105, 110},
      // A Wednesday after a Tuesday does not.
      {"Wednesday", 9, false, 5, 119, 95, 105, 114},
      // The week before: Thursday and Friday, but never bar 1.
      {"week before", 10, true, 3, 114, 92, 102, 109},
      {"no week before the first", 4, true, 0, 1e10, 1e10, 1e10, 1e10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TPriceGroup g = history.WeekPrices(c.index, c.previous);
    EXPECT_EQ(g.Count, c.count);
    EXPECT_EQ(g.High, c.h);
    EXPECT_EQ(g.Low, c.l);
    EXPECT_EQ(g.Open, c.o);
    EXPECT_EQ(g.Close, c.c);
  }
  history.SetPriceVariables(10, "CURR_WEEK_H-PREV_WEEK_L", 0, 1e10);
  ExpectGroup("CURR_WEEK", 120, 95, 105, 115);
  ExpectGroup("PREV_WEEK", 114, 92, 102, 109);
}

TEST_F(PriceKeywords, MonthsAcrossTheYearEnd) {
  history.SetPriceVariables(10, "CURR_MONTH PREV_MONTH", 0, 1e10);
  ExpectGroup("CURR_MONTH", 120, 95, 105, 115);
  ExpectGroup("PREV_MONTH", 114, 91, 101, 109);
  // December has no month before it in the history.
  history.SetPriceVariables(4, "PREV_MONTH", 0, 1e10);
  EXPECT_TRUE(bound.empty());
}

TEST_F(PriceKeywords, MissingPricesLeaveOnlyTheirNamesUnbound) {
  history.Bar(9)->Fields[kLow] = 1e10;
  history.Bar(10)->Fields[kHigh] = 1e10;
  history.SetPriceVariables(9, "LAST_BAR CURR_DAY", 0, 1e10);
  // The bar without a Low: no _L and no _HLC, the rest as it is.
  EXPECT_EQ(bound.at("LAST_BAR_H"), 119);
  EXPECT_EQ(bound.at("LAST_BAR_C"), 114);
  EXPECT_EQ(bound.count("LAST_BAR_L"), 0u);
  EXPECT_EQ(bound.count("LAST_BAR_HLC"), 0u);
  // A day's High and Low come from the bars that have them.
  history.SetPriceVariables(10, "CURR_DAY", 0, 1e10);
  ExpectGroup("CURR_DAY", 119, 100, 109, 115);
  const TPriceGroup range = history.RangePrices(history.Bar(9)->Moment, history.Bar(10)->Moment);
  EXPECT_EQ(range.Count, 2);
  EXPECT_EQ(range.AverageHigh, 119);
  EXPECT_EQ(range.AverageLow, 100);
}

TEST_F(PriceKeywords, LocalDatesFollowTheExchangeZone) {
  int y = 0, m = 0, d = 0;
  double hours = 0;
  history.StandardOffset = 10;
  ASSERT_TRUE(history.LocalDateOfBar(10, y, m, d, hours));
  EXPECT_EQ(y * 10000 + m * 100 + d, 20060105);
  EXPECT_NEAR(hours, 1, 1e-6);
  // Wednesday's 15:00 bar falls on Thursday in the exchange's time, a day
  // of its own; Wednesday there holds Tuesday's 15:00 and Wednesday's 10:00.
  EXPECT_EQ(history.DayPrices(10, 0).Count, 1);
  EXPECT_EQ(history.DayPrices(10, 1).Count, 2);
  ASSERT_TRUE(history.LocalDateOfBar(99, y, m, d, hours));  // clamped to the last bar
  EXPECT_EQ(d, 5);
  TTime_Set empty{100, DayInCenturies};
  EXPECT_FALSE(empty.LocalDateOfBar(1, y, m, d, hours));
  // The hour alone: the same local time, and no hour outside the bars.
  EXPECT_NEAR(history.BarLocalHour(10), 1, 1e-6);
  EXPECT_EQ(history.BarLocalHour(0), kMissing);
  EXPECT_EQ(history.BarLocalHour(history.BarCount() + 1), kMissing);
  EXPECT_EQ(empty.BarLocalHour(1), kMissing);
}

TEST_F(PriceKeywords, WithoutARegisteredTableNothingHappens) {
  FormulaVariableHook() = {};
  history.SetPriceVariables(5, "LAST_BAR", 0, history.LastBarTime);
  EXPECT_TRUE(bound.empty());
}

}  // namespace
}  // namespace pendrel
