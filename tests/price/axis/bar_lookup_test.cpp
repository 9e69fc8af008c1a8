/*
 * Checks how a TTime_Set turns moments into bars, field values, texts and interval statistics. The
 * fixture's ten daily bars are numbered from 1 and have a weekend between bars 5 and 6, which
 * shows where lookups interpolate, pick the nearer bar or refuse. A refused lookup answers -1 for
 * an index and 1e10 for a value. Moments are counted in centuries, so the tests write distances as
 * multiples of DayInCenturies. Tests that need holes or other volumes change the bars of their own
 * fixture in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

class BarLookup : public test::ProgramStateTest {
 protected:
  // Daily bars at 16:00 UT, Monday 2 to Friday 13 March 1998; Close of bar i
  // is 10 i.
  void SetUp() override {
    test::ProgramStateTest::SetUp();
    int close = 10;
    // Bar 5 is Friday the 6th and bar 6 is Monday the 9th, 72 hours apart; other neighbours are 24
    // hours apart.
    for (int day : {2, 3, 4, 5, 6, 9, 10, 11, 12, 13}) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = DateToCenturies(1998, 3, day, 16);
      bar->Fields[kClose] = close;
      // Open below Close makes every bar a rising one until a test changes it.
      bar->Fields[kOpen] = close - 1;
      close += 10;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    // Runs once all the bars are in, before any test looks up a moment.
    history.ComputeTimeRange();
  }
  double At(int i) const { return history.Bar(i)->Moment; }
  TTime_Set history{100, DayInCenturies};
};

TEST_F(BarLookup, AMomentOnABarGivesThatBar) {
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(history.NearestBarIndex(0, At(i)), i);
    EXPECT_EQ(history.BarIndexAtTime(0, At(i)), i);
    EXPECT_EQ(history.BarIndexAtTime(1, At(i)), i);
    EXPECT_EQ(history.FieldValueAtTime(kClose, At(i)), 10 * i);
    EXPECT_EQ(history.FieldValueAtBarTime(kClose, 1, At(i)), 10 * i);
    // Field number -2 asks for the bar's index instead of a stored field; -1, used further down,
    // asks for its moment.
    EXPECT_EQ(history.FieldValueAtBarOffset(-2, 1, 0, At(i)), i);
  }
}

TEST_F(BarLookup, NoBridgingOfTheWeekend) {
  const double saturday_noon = DateToCenturies(1998, 3, 7, 12);
  EXPECT_EQ(history.NearestBarIndex(0, saturday_noon), -1);
  EXPECT_EQ(history.FieldValueAtTime(kClose, saturday_noon), 1e10);
  // Unlike NearestBarIndex, this lookup answers inside the gap too: Saturday noon is 20 hours
  // after Friday's bar and 52 before Monday's, while Sunday 20:00 is 52 after and 20 before.
  EXPECT_EQ(history.BarIndexAtTime(1, saturday_noon), 5);
  EXPECT_EQ(history.BarIndexAtTime(0, saturday_noon), 5);  // Friday is nearer
  EXPECT_EQ(history.BarIndexAtTime(0, DateToCenturies(1998, 3, 8, 20)), 6);
  // Practically on Monday's bar, the pair across the weekend still answers.
  const double near_monday = At(6) - 1e-4 * DayInCenturies;
  EXPECT_EQ(history.NearestBarIndex(0, near_monday), 6);
  // 1e-4 of a day is under 9 seconds. Interpolated over the three days from 50 to 60, the value
  // falls short of 60 by about 0.0003, within the tolerance.
  EXPECT_NEAR(history.FieldValueAtTime(kClose, near_monday), 60, 1e-3);
  // Inside a session the value is interpolated.
  EXPECT_NEAR(history.FieldValueAtTime(kClose, (At(2) + At(3)) / 2), 25, 1e-9);
  // The nearer bar of the pair wins: 0.4 of a day still belongs to bar 2, 0.6 already to bar 3.
  EXPECT_EQ(history.NearestBarIndex(0, At(2) + 0.4 * DayInCenturies), 2);
  EXPECT_EQ(history.NearestBarIndex(0, At(2) + 0.6 * DayInCenturies), 3);
}

TEST_F(BarLookup, OutsideTheHistoryAndHoles) {
  const double far_before = At(1) - 100 * DayInCenturies;
  const double far_after = At(10) + 100 * DayInCenturies;
  // With 1 as first argument a moment far outside is held to the first or last bar; with 0 it
  // finds none.
  EXPECT_EQ(history.NearestBarIndex(1, far_before), 1);
  EXPECT_EQ(history.NearestBarIndex(1, far_after), 10);
  EXPECT_EQ(history.NearestBarIndex(0, far_after), -1);
  EXPECT_EQ(history.FieldValueAtTime(kClose, far_after), 1e10);
  // Just before the first bar the guess rounds inside but no pair holds it.
  EXPECT_EQ(history.NearestBarIndex(1, At(1) - 0.1 * DayInCenturies), -1);
  EXPECT_EQ(history.BarIndexAtTime(1, far_before), 1);
  EXPECT_EQ(history.BarIndexAtTime(1, far_after), 10);
  // The offset counts bars from the one at the moment: bar 3 plus 2 is bar 5, whose Close is 50.
  // Stepping past either end gives 1e10 and is not held to the last bar.
  EXPECT_EQ(history.FieldValueAtBarOffset(kClose, 1, 2, At(3)), 50);
  EXPECT_EQ(history.FieldValueAtBarOffset(-1, 1, 1, At(3)), At(4));
  EXPECT_EQ(history.FieldValueAtBarOffset(kClose, 1, 1, At(10)), 1e10);
  EXPECT_EQ(history.FieldValueAtBarOffset(kClose, 1, -1, At(1)), 1e10);
  // The no-value number may itself come in as a moment, and is answered as no value.
  EXPECT_EQ(history.FieldValueAtTime(kClose, 1e10), 1e10);
  EXPECT_EQ(history.NearestBarIndex(0, 1e10), -1);

  // A negative Close on bar 4 makes a hole of the pair 3 and 4: the moment is nearer to bar 3,
  // which is intact, and still no bar is found.
  history.Bar(4)->Fields[kClose] = -1;
  EXPECT_EQ(history.NearestBarIndex(0, At(3) + 0.2 * DayInCenturies), -1);
  history.Bar(4)->Fields[kOpen] = 1e10;
  EXPECT_EQ(history.FieldValueAtTime(kOpen, (At(3) + At(4)) / 2), 1e10);
}

TEST(BarLookupEmpty, AnEmptyHistoryReadsNoBar) {
  TTime_Set empty(100, DayInCenturies);
  empty.ComputeTimeRange();
  EXPECT_EQ(empty.NearestBarIndex(1, 0), -1);
  EXPECT_EQ(empty.FieldValueAtTime(kClose, 0), 1e10);
  // Index 1 comes back although there is no bar 1, so the result alone does not prove that a bar
  // exists. The value lookups on the next lines still answer 1e10.
  EXPECT_EQ(empty.BarIndexAtTime(1, 0), 1);
  EXPECT_EQ(empty.FieldValueAtBarTime(kClose, 1, 0), 1e10);
  EXPECT_EQ(empty.FieldValueAtBarOffset(-2, 1, 0, 0), 1e10);
}

TEST_F(BarLookup, TimeTextsWithOffsetAndZone) {
  const double moment = DateToCenturies(1998, 3, 9, 16);
  std::string text;
  history.TimeToText(0, false, moment, true, false, false, text);
  EXPECT_EQ(text, "09.03.1998  16:00 GMT");
  history.TimeToText(0, false, moment, true, true, false, text);
  EXPECT_EQ(text, "09.03.1998 GMT");
  // The offset is in hours, east positive: 16:00 plus 5.5 gives 21:30. A whole number of hours is
  // printed without decimals, as the 5 W below shows.
  history.StandardOffset = 5.5;
  history.TimeToText(0, false, moment, true, false, false, text);
  EXPECT_EQ(text, "09.03.1998  21:30    5.5000 E");
  history.StandardOffset = -5;
  history.ExchangeZone.Place = "New York";
  history.TimeToText(0, false, moment, true, false, true, text);
  EXPECT_EQ(text, "09.03.1998  11:00  5 W New York");
  // With 7 in place of 0 the offset of -5 is left out and the text is in GMT; the place name is
  // dropped too, but the space before it stays.
  history.TimeToText(7, false, moment, true, false, true, text);
  EXPECT_EQ(text, "09.03.1998  16:00 GMT ");
  history.FormatTime(0, false, moment, false, text);
  EXPECT_EQ(text, "09.03.1998");
  history.FormatTime(0, true, moment, false, text);
  EXPECT_EQ(text, "09.03.1998  11:00");
}

TEST_F(BarLookup, FieldFormatByRange) {
  struct Case {
    double low, high;
    const char* expected;
  };
  // The format follows the distance between minimum and maximum, not their size: 5 to 5 is a range
  // of 0 and gets five decimals. Ranges of exactly 0.1 and 10 already take the coarser format, and
  // 10 to 0 counts like 0 to 10.
  const Case cases[] = {{0, 0.05, "%8.5f"}, {0, 0.1, "%8.4f"}, {0, 9.99, "%8.4f"},
                        {0, 10, "%12.2f"},  {10, 0, "%12.2f"}, {5, 5, "%8.5f"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.high);
    history.FieldMin[kClose] = c.low;
    history.FieldMax[kClose] = c.high;
    std::string format;
    history.FieldFormat(kClose, format);
    EXPECT_EQ(format, c.expected);
  }
}

TEST_F(BarLookup, IntervalStatistics) {
  history.Bar(3)->Fields[kClose] = history.Bar(3)->Fields[kOpen];  // neither rising nor falling
  history.Bar(4)->Fields[kClose] = 0;                              // falling
  for (int i = 1; i <= 10; ++i) history.Bar(i)->Fields[kVolume] = i;
  // A volume of 1e10 means none and is left out of the sums: bars 2 to 4 give 3 + 4 = 7, and all
  // ten give 55 - 2 = 53.
  history.Bar(2)->Fields[kVolume] = 1e10;
  struct Case {
    const char* name;
    double t1, t2;
    int bars, rising, falling;
    double volume;
  };
  // Both ends count, and their order does not matter. Of bars 2 to 4 only bar 2 rises and only bar
  // 4 falls, since bar 3 closes where it opened.
  const Case cases[] = {
      {"bars 2 to 4", At(2), At(4), 3, 1, 1, 7},
      {"reversed", At(4), At(2), 3, 1, 1, 7},
      {"the weekend", At(5) + 0.1 * DayInCenturies, At(6) - 0.1 * DayInCenturies, 0, 0, 0, 0},
      {"everything", At(1) - 1, At(10) + 1, 10, 8, 1, 53},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(history.CountBarsInInterval(c.t1, c.t2), c.bars);
    // Starting from -1 shows that the results are written even when the interval holds no bar.
    int rising = -1;
    int falling = -1;
    history.CountRisingFallingBars(rising, falling, c.t1, c.t2);
    EXPECT_EQ(rising, c.rising);
    EXPECT_EQ(falling, c.falling);
    double sum = -1;
    history.SumVolumeInInterval(sum, c.t1, c.t2);
    EXPECT_EQ(sum, c.volume);
  }
  // Session 1 holds bars 6..10: bar 10 has four before it.
  EXPECT_EQ(history.LongestSessionBars(), 4);
  TTime_Set empty(100, DayInCenturies);
  EXPECT_EQ(empty.LongestSessionBars(), 0);
  EXPECT_EQ(empty.CountBarsInInterval(0, 1), 0);
}

TEST_F(BarLookup, SnapIntervalToBars) {
  const double step = DayInCenturies;
  double t1 = At(1) + 0.3 * step;
  double t2 = At(1) + 4.6 * step;
  history.Loaded = true;
  // In a loaded history both ends move to whole steps counted from the first bar: 0.3 becomes 0
  // and 4.6 becomes 5. These are steps of time, not bars: five days after Monday the 2nd is a
  // Saturday without a bar.
  EXPECT_TRUE(history.SnapIntervalToBars(t1, t2, 100, step));
  EXPECT_NEAR(t1, At(1), 1e-12);
  EXPECT_NEAR(t2, At(1) + 5 * step, 1e-12);
  // The interval, now five steps long, is over the limit of 4.
  EXPECT_FALSE(history.SnapIntervalToBars(t1, t2, 4, step));

  // Without loaded bars there is nothing to align to: t1 stays, and only the length is rounded,
  // from 3.2 steps to 3.
  history.Loaded = false;
  t1 = 0.5;
  t2 = 0.5 + 3.2 * step;
  EXPECT_TRUE(history.SnapIntervalToBars(t1, t2, 100, step));
  EXPECT_EQ(t1, 0.5);
  EXPECT_NEAR(t2, 0.5 + 3 * step, 1e-12);
  t2 = t1 + step;
  // A single step is too short an interval, whatever the limit.
  EXPECT_FALSE(history.SnapIntervalToBars(t1, t2, 100, step));
  EXPECT_FALSE(history.SnapIntervalToBars(t1, t2, 100, 0));
}

TEST_F(BarLookup, FindMomentInList) {
  TQoraDoubleList list;
  // Entry 0 is a filler, so the moments begin at index 1.
  for (double value : {1e10, 1.0, 2.0, 3.0, 5.0, 8.0, 13.0}) list.Add(value);
  struct Case {
    double moment;
    int expected;
  };
  // The result is the index of the first entry at or after the moment: 4.0 gives index 4, which
  // holds 5.0. A moment must lie after entry 1 and not past the last one, so 1.0 itself is refused
  // while 13.0 is found.
  const Case cases[] = {{1.5, 2},  {2.0, 2},  {2.5, 3},  {4.0, 4},  {12.9, 6},
                        {13.0, 6}, {1.0, -1}, {0.0, -1}, {14.0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moment);
    int first = 0;
    int last = 0;
    history.FindMomentInList(list, first, last, DayInCenturies, c.moment);
    EXPECT_EQ(first, c.expected);
    EXPECT_EQ(last, c.expected);
  }
  TQoraDoubleList short_list;
  for (double value : {1e10, 1.0, 2.0}) short_list.Add(value);
  int first = 0;
  int last = 0;
  // 1.5 lies between the two moments, yet this short list, searched with a step of 0, gives -1.
  history.FindMomentInList(short_list, first, last, 0, 1.5);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);
}

}  // namespace
}  // namespace pendrel
