// The chooser's builders of motion and calendar criteria: retrograde and
// direct motion, phases, days, planetary hours and fundamental series.
#include "event_editors/calendar_builders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Fills in choices, runs the calendar builders on them and checks the number, order and stored
// fields of the resulting event definitions. A builder appends to the TEvList it is given, so a
// test either takes a fresh list or counts on from what is there, as the retrograde test does from
// 8 to 10. Positions matter, because they show how the builder nests its loops. The number in
// Fields<N>() has to match the kind of event that was built.
class CalendarBuildersTest : public test::ProgramStateTest {};

TEST_F(CalendarBuildersTest, RetrogradesAndPhases) {
  TRetrogradeChoice retro;
  TEvList list;
  BuildRetrogrades(retro, list);
  ASSERT_EQ(list.Count(), 8);
  retro.Direct = true;
  retro.Objects = ObjectSet{4};
  retro.Chart = 0;
  BuildRetrogrades(retro, list);
  // The second call leaves the 8 earlier items in place and puts two for object 4 behind them, at
  // positions 8 and 9.
  ASSERT_EQ(list.Count(), 10);
  const auto& first = *list.ItemList().at(8).event.Fields<1>();
  EXPECT_EQ(first.V4, 2) << "retrograde before direct";
  EXPECT_EQ(list.ItemList().at(9).event.Fields<1>()->V4, 1);
  EXPECT_EQ(first.V1, ObjectSet{4});
  EXPECT_EQ(first.V0, 0);
  EXPECT_EQ(list.ItemList().at(8).OrbKernelParam, 2.7);

  TEvList phases;
  TPhaseChoice moon;
  moon.Planets = ObjectSet{0, 1};  // the Sun has no phases
  BuildPhases(moon, phases);
  ASSERT_EQ(phases.Count(), 8);
  EXPECT_EQ(phases.ItemList().at(7).event.Fields<7>()->F2, ObjectSet{8});
  EXPECT_EQ(phases.ItemList().at(7).event.Fields<7>()->F3, (ObjectSet{1, 2, 3}));
  BuildPhases(moon, phases);
  EXPECT_EQ(phases.Count(), 8) << "held definitions are not appended again";
  moon.Subdivision = true;
  moon.Planets = ObjectSet{1, 4};
  BuildPhases(moon, phases);
  // The 8 whole phases stay, since a third of a phase is a different definition: F3 is {1} or {3}
  // instead of {1, 2, 3}. Each object adds 8 phases times 3 parts with the parts innermost, so
  // positions 8 to 10 split the Moon's first phase and position 32 opens object 4.
  ASSERT_EQ(phases.Count(), 8 + 2 * 24);
  EXPECT_EQ(phases.ItemList().at(8).event.Fields<7>()->F3, ObjectSet{1});
  EXPECT_EQ(phases.ItemList().at(10).event.Fields<7>()->F3, ObjectSet{3});
  EXPECT_EQ(phases.ItemList().at(8 + 24).event.Fields<7>()->F0, 4);
}

TEST_F(CalendarBuildersTest, DaysAndPlanetaryHours) {
  const struct {
    const char* name;
    TDaysChoice choice;
    int count;
  } rows[] = {
      {"days of the week", {true, false}, 7},
      {"days of the month", {false, true}, 31},
      {"both", {true, true}, 38},
      {"neither", {false, false}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TEvList list;
    BuildDaysOfWeek(row.choice, list);
    ASSERT_EQ(list.Count(), row.count);
    for (const TEvListItem& item : list.ItemList()) {
      EXPECT_EQ(item.event.T, 14);
      EXPECT_EQ(item.event.CM, 0);
      EXPECT_EQ(item.event.C, 0);
    }
  }
  TEvList both;
  BuildDaysOfWeek({true, true}, both);
  // Weekdays come first, so position 6 is the seventh of them and the days of the month fill 7 to
  // 37.
  EXPECT_EQ(both.ItemList().at(6).event.Fields<14>()->DAY2, ObjectSet{7});
  const auto& day31 = *both.ItemList().at(37).event.Fields<14>();
  EXPECT_EQ(day31.DAY1, 1);
  EXPECT_EQ(day31.DAY3, ObjectSet{31});

  TEvList hours;
  BuildPlanetaryHours(1, hours);
  ASSERT_EQ(hours.Count(), 7);
  EXPECT_EQ(hours.ItemList().at(0).event.CM, 1) << "ingress";
  EXPECT_EQ(hours.ItemList().at(6).event.Fields<32>()->PL_HOURS1, ObjectSet{6});
}

std::vector<double> Lags(const TEvList& list) {
  std::vector<double> lags;
  for (const TEvListItem& item : list.ItemList()) lags.push_back(item.event.Fields<48>()->F_2);
  return lags;
}

TEST_F(CalendarBuildersTest, FundamentalsOverTheLags) {
  TFundamentalsChoice choice;
  choice.Series = "GDP";
  TEvList list;
  BuildFundamentals(choice, list);
  ASSERT_EQ(list.Count(), 21) << "0, 5 .. 100";
  EXPECT_EQ(Lags(list).back(), 100);

  // Up to the first lag that is not below max; each ticked output per lag.
  choice.Step = 30;
  choice.LnValue = true;
  choice.Roc = true;
  TEvList outputs;
  BuildFundamentals(choice, outputs);
  // With step 30 the lags are 0, 30, 60, 90 and 120: 90 is still below 100, so one more follows.
  // The plain value and the two ticked outputs make three items per lag, told apart by F_6.
  ASSERT_EQ(outputs.Count(), 5 * 3);
  EXPECT_EQ(Lags(outputs).back(), 120);
  EXPECT_EQ(outputs.ItemList().at(1).event.Fields<48>()->F_6, 1);
  EXPECT_EQ(outputs.ItemList().at(2).event.Fields<48>()->F_6, 2);

  // A step of 0 gives the one lag min instead of a list without end.
  TFundamentalsChoice still;
  still.Series = std::string(60, 'S');
  still.MinLag = 7;
  still.Step = 0;
  still.Instantaneous = true;
  still.Low = -5;
  still.High = 5;
  still.Range = 2;
  TEvList one;
  BuildFundamentals(still, one);
  ASSERT_EQ(one.Count(), 1);
  const TEventDef& def = one.ItemList().at(0).event;
  EXPECT_EQ(def.CM, 1);
  const auto& f = *def.Fields<48>();
  EXPECT_EQ(f.F_2, 7);
  // F_1 holds at most 50 characters here, so the name of 60 is cut.
  EXPECT_EQ(f.F_1, std::string(50, 'S'));
  EXPECT_EQ(f.F_3, -5);
  EXPECT_EQ(f.F_4, 5);
  EXPECT_EQ(f.F_5, 2);

  // No series name: nothing.
  TEvList none;
  BuildFundamentals(TFundamentalsChoice{}, none);
  EXPECT_EQ(none.Count(), 0);
}

}  // namespace
}  // namespace pendrel
