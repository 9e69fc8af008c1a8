/*
 * Checks how text lines and data records become bars of a TTime_Set. The first tests parse a
 * single clock text, record or line; the later ones feed lines or record lists to a history and
 * compare the closes it then holds. Moments are expected in universal time: the fixture sets a
 * program-wide offset of -5 hours, so 9:30 at the exchange is 14.5. The calls that add bars share
 * their results: 0 for input dealt with, 1 for an unreadable line, 2 for a full history.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/files/bar_text_lines.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The zone offset, the decimal comma and the hooks are program-wide.
class ParsedBars : public test::ProgramStateTest {
 protected:
  void SetUp() override { Program().TimeZoneHours = -5; }
};

TPriceData Record(int year, int month, int day, double time, double close) {
  TPriceData d;
  d.Year = static_cast<std::int16_t>(year);
  d.Month = static_cast<std::int16_t>(month);
  d.Day = static_cast<std::int16_t>(day);
  d.Time = time;
  for (int f = 0; f < 4; ++f) d.SetValue(f, close);
  d.SetValue(kVolume, 1000);
  return d;
}

std::vector<double> Closes(const TTime_Set& h) {
  std::vector<double> closes;
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) closes.push_back(h.Bar(i)->Fields[kClose]);
  return closes;
}

// Date, time, Open, High, Low, Close.
TLineLayout IntradayLayout() {
  // Columns gives, for each field in turn, the place of its value counted after the date and time;
  // 0 means the line has none.
  TLineLayout layout;
  layout.DateLayout = 5;
  layout.TimeLayout = 1;
  layout.Columns = {1, 2, 3, 4, 0, 0, 0};
  return layout;
}

// A clock text needs a colon and readable hours, so 930 and x:30 are missing, while unreadable
// minutes count as zero and 9:xx gives 9. With the twelve-hour switch a text without am or pm is
// missing, and 12:15AM is 0.25, not 12.25. For 9:15:36 the sum is 9 + 0.25 + 0.01 = 9.26.
TEST_F(ParsedBars, ClockTexts) {
  struct Case {
    const char* text;
    bool twelve;
    double hours;
  } cases[] = {
      {"10:30", false, 10.5},    {"9:15:36", false, 9.26}, {"10:30", true, kMissing},
      {"10:30 pm", true, 22.5},  {"12:15AM", true, 0.25},  {"930", false, kMissing},
      {"x:30", false, kMissing}, {"9:xx", false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const double h = ParseClockText(c.text, c.twelve);
    if (IsMissing(c.hours))
      EXPECT_TRUE(IsMissing(h)) << h;
    else
      EXPECT_NEAR(h, c.hours, 1e-12);
  }
}

TEST_F(ParsedBars, RecordsTakeTheDefaultTimeInTheExchangeZone) {
  TSingle_Time_Set bar;
  T_TZ no_zone;
  // With no time in the record the default 9.5 applies and the offset of -5 is subtracted: 9.5 + 5
  // = 14.5. A time in the record takes its place: 15.25 + 5 = 20.25.
  TPriceData d = Record(2003, 1, 2, kMissing, 1234.375);
  ASSERT_TRUE(AssignFromData(bar, d, no_zone, 9.5));
  EXPECT_NEAR(bar.Moment, DateToCenturies(2003, 1, 2, 14.5), 1e-12);
  EXPECT_EQ(bar.Fields[kClose], 1234.375);
  EXPECT_EQ(bar.Fields[kVolume], 1000);
  EXPECT_TRUE(IsMissing(bar.Fields[6]));
  d.Time = 15.25;
  ASSERT_TRUE(AssignFromData(bar, d, no_zone, 9.5));
  EXPECT_NEAR(bar.Moment, DateToCenturies(2003, 1, 2, 20.25), 1e-12);
}

TEST_F(ParsedBars, TextLines) {
  TTime_Set h(10, DayInCenturies);
  T_TZ no_zone;
  TSingle_Time_Set bar;
  TLineLayout layout;
  layout.DateLayout = 5;
  layout.Columns = {1, 0, 0, 0, 0, 0, 0};
  // Marking all slots first shows that parsing clears the others: with one price a line, only the
  // close remains shown.
  h.ShownSlots.set();
  // The quotes around the date are skipped, and the single price in the open column also serves as
  // high, low and close. The volume is not derived and stays missing.
  ASSERT_TRUE(ParseTextLine(bar, "\"01/02/2003\",100", no_zone, 9.5, layout, h));
  EXPECT_EQ(bar.Fields[kHigh], 100);
  EXPECT_EQ(bar.Fields[kLow], 100);
  EXPECT_EQ(bar.Fields[kClose], 100);
  EXPECT_TRUE(IsMissing(bar.Fields[kVolume]));
  EXPECT_EQ(h.ShownSlots.count(), 1u);
  EXPECT_TRUE(h.ShownSlots.test(kClose));

  // A value that is no number rejects the line, as does month 13. A line that ends after the date
  // is accepted, with its open missing.
  EXPECT_FALSE(ParseTextLine(bar, "01/02/2003,abc", no_zone, 9.5, layout, h));
  EXPECT_FALSE(ParseTextLine(bar, "13/02/2003,1", no_zone, 9.5, layout, h));
  ASSERT_TRUE(ParseTextLine(bar, "01/02/2003", no_zone, 9.5, layout, h));
  EXPECT_TRUE(IsMissing(bar.Fields[kOpen]));

  // With the switch on, the comma belongs to the number and the semicolon separates, so 12,5 is
  // one price. The switch is program-wide and has to be off again before the cases below, which
  // test commas without it.
  PriceProgram().DecimalComma = true;
  ASSERT_TRUE(ParseTextLine(bar, "01/02/2003;12,5", no_zone, 9.5, layout, h));
  EXPECT_EQ(bar.Fields[kOpen], 12.5);
  PriceProgram().DecimalComma = false;
  // Values between semicolons with a decimal comma do not read without the
  // switch: split there, every price would be two wrong ones.
  layout.Columns = {1, 2, 0, 0, 0, 0, 0};
  EXPECT_FALSE(ParseTextLine(bar, "01/02/2003;12,5;13", no_zone, 9.5, layout, h));
  EXPECT_FALSE(ParseTextLine(bar, "01/02/2003 ; -12,5", no_zone, 9.5, layout, h));
  struct Case {
    const char* line;
    double open, high;
  } cases[] = {
      {"01/02/2003,12,5", 12, 5},         // commas between values
      {"01/02/2003;1.5,2.5", 1.5, 2.5},   // a semicolon, then commas
      {"01/02/2003;12;5", 12, 5},         // whole numbers
      {"01/02/2003;1.25;2,5x", 1.25, 2},  // no number with a comma
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(ParseTextLine(bar, c.line, no_zone, 9.5, layout, h));
    EXPECT_EQ(bar.Fields[kOpen], c.open);
    EXPECT_EQ(bar.Fields[kHigh], c.high);
  }
  layout.Columns = {1, 0, 0, 0, 0, 0, 0};

  // Bars before the day-change hour belong to the next day.
  layout = IntradayLayout();
  // At 16:00 the hour is below 17, so the bar takes 21:00 of 2 January plus one day. At 18:00 no
  // day is added and the moment is 23:00 of 2 January.
  layout.DayChangeHour = 17;
  ASSERT_TRUE(ParseTextLine(bar, "01/02/2003 16:00,1,2,0.5,1.5", no_zone, 9.5, layout, h));
  EXPECT_NEAR(bar.Moment, DateToCenturies(2003, 1, 2, 21) + DayInCenturies, 1e-12);
  ASSERT_TRUE(ParseTextLine(bar, "01/02/2003 18:00,1,2,0.5,1.5", no_zone, 9.5, layout, h));
  EXPECT_NEAR(bar.Moment, DateToCenturies(2003, 1, 2, 23), 1e-12);
}

TEST_F(ParsedBars, EditorLines) {
  TTime_Set h(10, DayInCenturies);
  T_TZ no_zone;
  TSingle_Time_Set bar;
  // The two layout numbers choose the time form and then the date form. Date layout 0 is six
  // digits, day, month and year from 1900, so 250199 is 25 January 1999; the eight digits of
  // 25011999 do not fit it.
  ASSERT_TRUE(ParseEditorLine(bar, "250199 100 101 99 100.5", no_zone, h, 0, 0, 9.5));
  EXPECT_NEAR(bar.Moment, DateToCenturies(1999, 1, 25, 14.5), 1e-12);
  EXPECT_EQ(bar.Fields[kClose], 100.5);
  EXPECT_FALSE(ParseEditorLine(bar, "25011999 100", no_zone, h, 0, 0, 9.5));
  EXPECT_FALSE(ParseEditorLine(bar, "01/02/2147483647 100", no_zone, h, 0, 1, 9.5));
  EXPECT_FALSE(ParseEditorLine(bar, "01/25/1999 100", no_zone, h, 0, 6, 9.5));  // month 25
  EXPECT_FALSE(ParseEditorLine(bar, "300299 100", no_zone, h, 0, 0, 9.5));      // 30 February
  EXPECT_FALSE(ParseEditorLine(bar, "290200 100", no_zone, h, 0, 0, 9.5));      // 1900: no leap
  EXPECT_TRUE(ParseEditorLine(bar, "290296 100", no_zone, h, 0, 0, 9.5));
  EXPECT_FALSE(ParseEditorLine(bar, "31.04.1999 100", no_zone, h, 0, 8, 9.5));
  // 10:30pm is 22.5 and the offset adds 5, which makes 27.5: the moment falls at 3.5 of the next
  // day, 26 January.
  ASSERT_TRUE(ParseEditorLine(bar, "01/25/1999;10:30pm 100", no_zone, h, 2, 5, 9.5));
  EXPECT_NEAR(bar.Moment, DateToCenturies(1999, 1, 26, 3.5), 1e-12);
  ASSERT_TRUE(ParseEditorLine(bar, "25.01.1999 10:30 7", no_zone, h, 3, 8, 9.5));
  EXPECT_EQ(bar.Fields[kOpen], 7);
  EXPECT_FALSE(ParseEditorLine(bar, "25.01.1999 10:30 x", no_zone, h, 3, 8, 9.5));

  // The editor adds at the end only; an older line says so and is not added.
  EXPECT_EQ(h.AppendEditorLine("020199 10", 0, 0), 0);
  // Code 4 reports a line older than the last bar. The history stays as it was and still takes the
  // next line, so the closes below are 10 and 12 without the 11.
  EXPECT_EQ(h.AppendEditorLine("010199 11", 0, 0), 4);
  EXPECT_EQ(h.AppendEditorLine("030199 12", 0, 0), 0);
  EXPECT_EQ(h.AppendEditorLine("bad", 0, 0), 1);
  EXPECT_EQ(Closes(h), (std::vector<double>{10, 12}));
  TTime_Set full(1, DayInCenturies);
  EXPECT_EQ(full.AppendEditorLine("020199 10", 0, 0), 0);
  EXPECT_EQ(full.AppendEditorLine("030199 10", 0, 0), 2);
}

TEST_F(ParsedBars, LoadingRecords) {
  // A fresh load after a longer history keeps its early bars: the cut
  // drops only bars after it.
  TTime_Set h(10, DayInCenturies);
  // These bars are dated 2010, later than the fresh ones; a load that measured the fresh records
  // against them would find them too old and lose them.
  std::vector<TPriceData> old = {Record(2010, 1, 4, kMissing, 1), Record(2010, 1, 5, kMissing, 2)};
  EXPECT_EQ(h.LoadBarsFromData(old, nullptr, false, kMissing, false, "/data/old.txt"), 0);
  // A successful load leaves the record list empty; the cancelled one in MarketDialogBeforeLoading
  // leaves its list intact, so it can be tried again.
  EXPECT_TRUE(old.empty());
  ASSERT_EQ(h.BarCount(), 2);
  std::vector<TPriceData> fresh = {Record(2003, 1, 2, kMissing, 10),
                                   Record(2003, 1, 3, kMissing, 11),
                                   Record(2003, 1, 6, kMissing, 12)};
  std::vector<std::string> shown;
  // The cut is the start of 4 January, so the bars of the 2nd and 3rd stay and the one of the 6th
  // goes. Dropping it is no error: the result is still 0.
  const double cut = DateToCenturies(2003, 1, 4, 0);
  EXPECT_EQ(h.LoadBarsFromData(
                fresh, [&](const std::string& t) { shown.push_back(t); }, false, cut, false,
                "/data/ES.txt"),
            0);
  EXPECT_EQ(Closes(h), (std::vector<double>{10, 11}));
  EXPECT_TRUE(h.Loaded);
  EXPECT_EQ(h.LoadedFile, "/data/ES.txt");
  EXPECT_EQ(h.LoadedFileName, "ES.txt");
  EXPECT_EQ(shown, (std::vector<std::string>{"Line-0", ""}));
  EXPECT_DOUBLE_EQ(h.LastBarTime, h.Bar(2)->Moment);

  // Appending with a cut keeps to the history's end.
  std::vector<TPriceData> more = {Record(2003, 1, 1, kMissing, 9), Record(2003, 1, 4, kMissing, 13),
                                  Record(2003, 1, 9, kMissing, 14)};
  // Of the three records, 1 January lies before the bars held and 9 January after the cut of 5
  // January; only the 4th is added.
  EXPECT_EQ(h.LoadBarsFromData(more, nullptr, true, DateToCenturies(2003, 1, 5, 0), false, ""), 0);
  EXPECT_EQ(Closes(h), (std::vector<double>{10, 11, 13}));

  // A full history says so; the bars already held stay.
  TTime_Set small(2, DayInCenturies);
  std::vector<TPriceData> three = {Record(2003, 1, 2, kMissing, 1), Record(2003, 1, 3, kMissing, 2),
                                   Record(2003, 1, 6, kMissing, 3)};
  EXPECT_EQ(
      small.LoadBarsFromData(three, nullptr, false, DateToCenturies(2004, 1, 1, 0), false, "f"), 2);
  EXPECT_EQ(Closes(small), (std::vector<double>{1, 2}));
}

TEST_F(ParsedBars, MarketDialogBeforeLoading) {
  TTime_Set h(10, DayInCenturies);
  std::vector<TPriceData> one = {Record(2003, 1, 2, kMissing, 10)};
  ASSERT_EQ(h.LoadBarsFromData(one, nullptr, false, kMissing, false, "a"), 0);
  TMarketLocationQuery asked;
  // The query is copied so that it can be checked after the call. Returning false cancels the
  // load, which must then leave both the records and the bars held as they were.
  PriceDialogs().AskMarketLocation = [&asked](TMarketLocationQuery& q) {
    asked = q;
    return false;
  };
  std::vector<TPriceData> records = {Record(2004, 1, 2, kMissing, 20)};
  EXPECT_NE(h.LoadBarsFromData(records, nullptr, false, kMissing, true, "b"), 0);
  EXPECT_EQ(records.size(), 1u);
  EXPECT_EQ(Closes(h), (std::vector<double>{10}));
  EXPECT_TRUE(asked.DailyData);
  EXPECT_EQ(asked.TradingStart, 9.5);

  // The answers have to be taken over before the bars are built: 10:00 at an offset of +1 hour is
  // 9:00, the moment expected below.
  PriceDialogs().AskMarketLocation = [](TMarketLocationQuery& q) {
    q.TradingStart = 10;
    q.ZoneOffset = 1;
    return true;
  };
  ASSERT_EQ(h.LoadBarsFromData(records, nullptr, false, kMissing, true, "b"), 0);
  EXPECT_EQ(h.DefaultTime, 10);
  EXPECT_EQ(Program().TimeZoneHours, 1);
  EXPECT_NEAR(h.Bar(1)->Moment, DateToCenturies(2004, 1, 2, 9), 1e-12);
}

TEST_F(ParsedBars, FullImportLines) {
  const TLineLayout layout = IntradayLayout();
  TTime_Set h(10, DayInCenturies / 24);
  h.TradeTime.Mode = 0;
  h.TradeTime.NoWeekends = true;
  h.AllBarsFlat = true;  // as an import starts
  EXPECT_EQ(h.AddBarFromLine("01/02/2003 10:00,5,5,5,5", layout, 0, true, true), 0);
  EXPECT_TRUE(h.AllBarsFlat);
  EXPECT_EQ(h.AddBarFromLine("01/02/2003 12:00,1,2,0.5,1.5", layout, 0, true, true), 0);
  EXPECT_FALSE(h.AllBarsFlat);
  // Same moment as the last bar: dropped.
  EXPECT_EQ(h.AddBarFromLine("01/02/2003 12:00,7,8,6,7", layout, 0, true, true), 0);
  // Same prices as the bar before: dropped, whatever its moment.
  EXPECT_EQ(h.AddBarFromLine("01/02/2003 13:00,1,2,0.5,1.5", layout, 0, true, true), 0);
  // Saturday 4 January 2003 is no trading day.
  EXPECT_EQ(h.AddBarFromLine("01/04/2003 10:00,3,4,2,3", layout, 0, true, true), 0);
  // Five lines were given and each returned 0, though only two became bars: a line left out by a
  // rule is not an error.
  EXPECT_EQ(h.BarCount(), 2);
  // An older line lands in order; with repeats dropped the former last bar,
  // whose prices it shares, stays.
  EXPECT_EQ(h.AddBarFromLine("01/02/2003 11:00,1,2,0.5,1.5", layout, 0, true, true), 0);
  // The repeat test looks at the bar before in time, here the flat one of 10:00, so the line of
  // 11:00 passes where the one of 13:00 did not.
  EXPECT_EQ(Closes(h), (std::vector<double>{5, 1.5, 1.5}));
  for (std::int32_t i = 2; i <= h.BarCount(); ++i) {
    EXPECT_LT(h.Bar(i - 1)->Moment, h.Bar(i)->Moment);
    // An insertion between two bars must also renew the backward link of the bar after it.
    EXPECT_EQ(h.Bar(i)->Prev, h.Bar(i - 1));
  }
  EXPECT_EQ(h.AddBarFromLine("01/02/2003 9:00,5,5,5,5", layout, 1, true, false), 0);
  EXPECT_EQ(Closes(h), (std::vector<double>{5, 5, 1.5, 1.5}));
  EXPECT_EQ(h.AddBarFromLine("garbage", layout, 0, true, true), 1);
  EXPECT_EQ(h.BarCount(), 4);
  TTime_Set full(1, DayInCenturies);
  EXPECT_EQ(full.AddBarFromLine("01/02/2003 10:00,1,1,1,1", layout, 0, false, false), 0);
  EXPECT_EQ(full.AddBarFromLine("01/03/2003 10:00,2,2,2,2", layout, 0, false, false), 2);
}

TEST_F(ParsedBars, AppendingImportLines) {
  const TLineLayout layout = IntradayLayout();
  TTime_Set h(10, DayInCenturies / 24);
  ASSERT_EQ(h.AddBarFromLine("01/02/2003 10:00,1,2,0.5,1", layout, 0, false, false), 0);
  ASSERT_EQ(h.AddBarFromLine("01/02/2003 12:00,1,2,0.5,2", layout, 0, false, false), 0);
  // Appending compares a line with the range found here, so it has to be computed once both bars
  // are in; it then ends with the 12:00 bar.
  h.ComputeTimeRange();
  // 20:00 is 15:00 in exchange time, so the line of 16:00, at 21:00, lies after it. The same limit
  // is tried in each of the two limit arguments.
  const double end = DateToCenturies(2003, 1, 2, 20);
  // Older than the history's end at its last time-range computation.
  EXPECT_EQ(
      h.AppendBarFromLine("01/02/2003 11:00,1,2,0.5,3", layout, false, kMissing, kMissing, false),
      0);
  EXPECT_EQ(h.BarCount(), 2);
  // After the first limit.
  EXPECT_EQ(h.AppendBarFromLine("01/02/2003 16:00,1,2,0.5,4", layout, false, end, kMissing, false),
            0);
  EXPECT_EQ(h.BarCount(), 2);
  // After the second limit.
  EXPECT_EQ(h.AppendBarFromLine("01/02/2003 16:00,1,2,0.5,4", layout, false, kMissing, end, false),
            0);
  EXPECT_EQ(h.BarCount(), 2);
  EXPECT_EQ(
      h.AppendBarFromLine("01/02/2003 14:00,1,2,0.5,5", layout, false, kMissing, kMissing, false),
      0);
  EXPECT_EQ(Closes(h), (std::vector<double>{1, 2, 5}));
  // A repeat of the last bar's prices is dropped, the bar held stays.
  EXPECT_EQ(
      h.AppendBarFromLine("01/02/2003 14:30,1,2,0.5,5", layout, false, kMissing, kMissing, true),
      0);
  EXPECT_EQ(Closes(h), (std::vector<double>{1, 2, 5}));
  // The last bar again, or a bar at a held bar's moment, without the repeat
  // test: no second bar of one moment, and no repeat counted.
  const std::int32_t repeats = h.RepeatsLeftOut;
  // The closes 7 and 8 differ from the 5 and 2 held at those moments, so a replaced bar would show
  // in the list as well as an added one.
  for (const char* line : {"01/02/2003 14:00,1,2,0.5,7", "01/02/2003 12:00,1,2,0.5,8"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(h.AppendBarFromLine(line, layout, false, kMissing, kMissing, false), 0);
    EXPECT_EQ(Closes(h), (std::vector<double>{1, 2, 5}));
  }
  EXPECT_EQ(h.RepeatsLeftOut, repeats);
  EXPECT_EQ(h.AppendBarFromLine("junk", layout, false, kMissing, kMissing, true), 1);

  // Parsing a feed line only hands back the bar: the history still counts 3. An unreadable line
  // gives a null pointer.
  auto bar = h.ParseFeedLine("01/02/2003 15:00,1,2,0.5,6", layout);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Fields[kClose], 6);
  EXPECT_EQ(h.BarCount(), 3);
  EXPECT_EQ(h.ParseFeedLine("junk", layout), nullptr);
}

}  // namespace
}  // namespace pendrel
