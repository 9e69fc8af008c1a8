// The upcoming events' table rows, HTML report, spreadsheet sheet,
// calendar lines and profit test, on effects made by hand.
#include "analysis/upcoming/upcoming_reports.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "event_stats/zezuduvovuv/list_exports.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "platform/spreadsheet.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Checks the report functions against hand-made effects on a ten-day price history, so the
// expected strings, bar numbers and trades can be worked out by hand. SetUp fills the history and
// sizes a table that runs past its last bar; Effect() then builds effects against that table and
// keeps them alive. The tests pair a moment with such an effect to form an occurrence, pass a list
// of these to the function under test and compare the output exactly. The HTML test starts from
// ready-made string rows instead.
class UpcomingReportsTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    TTime_Set& h = table_.History();
    h.TimeTick = DayInCenturies;
    // Ten daily bars from Monday 2 January 2017, closes 100, 102, 101, ...
    for (int i = 0; i < 10; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Moment(i + 1);
      bar->Fields[kOpen] = 100 + i;
      // Odd-numbered bars close 2 above their open and even-numbered bars close 1 below: bar 1
      // goes from 100 to 102, bar 2 from 101 to 100, bar 4 from 103 to 102. The profit test relies
      // on these prices.
      bar->Fields[kClose] = 100 + i + (i % 2 == 0 ? 2 : -1);
      bar->Fields[kHigh] = 110 + i;
      bar->Fields[kLow] = 90 + i;
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
    h.ComputeTimeRange();
    h.BuildTimeAxis(h.LastBarTime);
    // The table covers 20 days while the bars end on day 10, so moments such as Moment(12) lie
    // after the history but still inside the table.
    table_.SetTimeRange(Moment(1), Moment(20));
    ASSERT_EQ(table_.Reallocate(20), TReallocation::Done);
    // Mars in Aries, a yes/no event (its name is all the tests read).
    event_.SetKind(0);
    event_.CM = 1;
    auto& f = *event_.Fields<0>();
    f.P1 = ObjectSet{4};
    f.P2 = ObjectSet{1};
  }
  // Bar numbers start at 1 and count calendar days without skipping weekends: Moment(1) is Monday
  // 2 January, Moment(12) is Friday the 13th and Moment(13) is Saturday the 14th, each at
  // midnight.
  static double Moment(int bar) {
    return DateToCenturies(2017, 1, 2, 0) + (bar - 1) * DayInCenturies;
  }

  // The kind picks the creator: 100 and 101 take threshold counts (8 of 10), 10 and -10 take
  // control-group counts, and other kinds take plain up and down counts (30 and 10). The moment
  // stored inside the effect is the same for all of them; the date a test expects comes from the
  // occurrence that points to the effect.
  const TEasyStrategy* Effect(std::int32_t kind) {
    TQoraDoubleList moments;
    moments.Add(Moment(3));
    std::unique_ptr<TEasyStrategy> e;
    if (kind == 100 || kind == 101)
      e = TEasyStrategy::CreateThreshold(kind, event_, 8, 10, 2.5, TDArray(-5, 5), moments, table_,
                                         0, 0, 80, 0);
    else if (kind == 10 || kind == -10)
      e = TEasyStrategy::CreateWithControl(event_, kind, 0, 0, 45, 15, 30, 30, TDArray(-5, 5),
                                           moments, table_, 0, 0, 99.38, 7.5);
    else
      e = TEasyStrategy::CreateUpDown(event_, kind, 0, 0, 30, 10, TDArray(-5, 5), moments, table_,
                                      0, 0, 75, 0);
    // The vector owns the effect and the caller gets a plain pointer. It stays valid when later
    // calls make the vector grow, because that moves the unique_ptrs and not the effects
    // themselves.
    effects_.push_back(std::move(e));
    return effects_.back().get();
  }

  // The table's history takes the program's bar limit, which another test
  // may have left small.
  struct TRoomyHistory {
    // roomy_ has to stay declared above table_. Members are constructed in declaration order, so
    // the limit is raised before table_ creates its history.
    TRoomyHistory() { MaxBars() = 250000; }
  } roomy_;
  TFindDynamic table_;
  TEventDef event_;
  std::vector<std::unique_ptr<TEasyStrategy>> effects_;
};

TEST_F(UpcomingReportsTest, EffectTextsCarryTheirKindWord) {
  struct Case {
    std::int32_t kind;
    const char* text;
  } cases[] = {
      {1, "UP   75.0% (30 up/ 10 down)"},
      {-1, "DOWN   25.0%  (10 down/ 30 up)"},
      {10, "UP  45 up (contr=30  chi=7.50)"},
      {-10, "DOWN  15 down (contr=30  chi=7.50)"},
      {100, "TRUE RANGE  higher 2.50%  (8 from 10)"},
      {101, "CLOSE-prev CLOSE  higher 2.50%  (8 from 10)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The comparison is exact, double spaces included. Kind -1 is built from the same counts as
    // kind 1, so its 25.0% is the down share, 10 of 40.
    EXPECT_EQ(OccurrenceEffectText(*Effect(c.kind)), c.text);
  }
  const TEasyStrategy& up = *Effect(1);
  EXPECT_EQ(ImportantEventLine(up), EffectEventName(up) + "    EFFECT  75.0 (30 UP : 10 DOWN)");
  EXPECT_FALSE(EffectEventName(up).empty());
}

TEST_F(UpcomingReportsTest, TableRowsAndTheirDates) {
  // The second occurrence is at noon on day 13, which still belongs to Saturday.
  const std::vector<T1_1> occurrences = {{Moment(12), Effect(1)},
                                         {Moment(13) + 0.5 * DayInCenturies, Effect(-1)}};
  const std::vector<TOccurrenceRow> rows = OccurrenceTable(table_.History(), occurrences);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (TOccurrenceRow{"Data", "Event", "Effect"}));
  // Daily bars still show the time of day, then the day's short name.
  std::string date;
  table_.History().FormatTime(1, true, Moment(12), false, date);
  EXPECT_EQ(rows[1][0], OccurrenceDateText(table_.History(), Moment(12), true));
  // rfind with position 0 can match only at the start, so this is a "begins with" test.
  EXPECT_EQ(rows[1][0].rfind(date + " ", 0), 0u) << rows[1][0];
  EXPECT_EQ(rows[1][0].substr(date.size() + 1), "FRI");
  EXPECT_NE(date.find(':'), std::string::npos) << date;
  EXPECT_EQ(rows[2][0].substr(rows[2][0].size() - 3), "SAT");
  EXPECT_EQ(rows[1][1], EffectEventName(*occurrences[0].Effect));
  EXPECT_EQ(rows[2][2], "DOWN   25.0%  (10 down/ 30 up)");
}

TEST_F(UpcomingReportsTest, HtmlReportColoursEscapesAndKeepsLongRows) {
  const std::string long_event(300, 'x');
  const std::vector<TOccurrenceRow> table = {
      {"Data", "Event", "Effect"},
      {"d1", "e<1>", "UP   75.0% (30 up/ 10 down)"},
      {"d2", long_event, "TRUE RANGE  higher 2.50%  (8 from 10)"},
      {"d3", "e&3", "DOWN   25.0%  (10 down/ 30 up)"},
  };
  // Eight lines are expected: title, table opening, header row, three data rows, table closing and
  // footer. The function receives plain strings, so the colour has to come from the effect's text:
  // green for UP, red for DOWN.
  const std::vector<std::string> lines = UpcomingHtmlLines(table, "<p>foot</p>");
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0],
            "<html><head><title>Upcoming Events</title></head><body><p align=\"center\"><b><font "
            "color=\"#FF0000\" size=\"5\">Upcoming Events</font></b></p>");
  EXPECT_EQ(lines[1], "<table border=\"1\" width=\"100%\">");
  EXPECT_EQ(lines[2],
            "<tr><td><center>Data</center></td><td><center>Event</center></td><td><center>Effect"
            "</center></td>");
  EXPECT_EQ(lines[3],
            "<tr><td>d1</td><td><font face=\"QoraFont\">e&lt;1&gt;</font></td><td><font "
            "color=\"#00FF00\">UP   75.0% (30 up/ 10 down)</font></td>");
  // No colour tag, and the whole row although it is longer than 255.
  EXPECT_EQ(lines[4], "<tr><td>d2</td><td><font face=\"QoraFont\">" + long_event +
                          "</font></td><td>TRUE RANGE  higher 2.50%  (8 from 10)</font></td>");
  EXPECT_EQ(lines[5],
            "<tr><td>d3</td><td><font face=\"QoraFont\">e&amp;3</font></td><td><font "
            "color=\"#FF0000\">DOWN   25.0%  (10 down/ 30 up)</font></td>");
  EXPECT_EQ(lines[6], "</table><br><br>");
  EXPECT_EQ(lines[7], "<p>foot</p>");
  for (const std::string& line : lines) EXPECT_EQ(line.find("</tr>"), std::string::npos);

  const std::string file = dir_.file("report.htm");
  ASSERT_TRUE(SaveTextLines(file, lines));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(file, bytes));
  // The 13 bytes are the 11 characters of the footer plus CR and LF, so the last line is
  // terminated as well.
  EXPECT_EQ(bytes.substr(bytes.size() - 13), "<p>foot</p>\r\n");
  EXPECT_NE(bytes.find("</table><br><br>\r\n<p>"), std::string::npos);
}

TEST_F(UpcomingReportsTest, SheetHasNoHeaderAndTheEventsInTheGlyphFont) {
  const std::vector<T1_1> occurrences = {{Moment(12), Effect(1)}, {Moment(14), Effect(100)}};
  platform::TSpreadsheetSheet sheet;
  FillUpcomingSheet(table_.History(), occurrences, sheet);
  EXPECT_EQ(sheet.RowCount(), 2);
  EXPECT_EQ(sheet.ColumnCount(), 3);
  // Cells are numbered from 1. The column order is date, effect, event, unlike the table rows,
  // where the event comes before the effect.
  EXPECT_EQ(sheet.Cell(1, 1), OccurrenceDateText(table_.History(), Moment(12), false));
  EXPECT_EQ(sheet.Cell(1, 2), "UP   75.0% (30 up/ 10 down)");
  EXPECT_EQ(sheet.Cell(2, 2), "TRUE RANGE  higher 2.50%  (8 from 10)");
  EXPECT_EQ(sheet.Cell(2, 3), EffectEventName(*occurrences[1].Effect));
  EXPECT_EQ(sheet.CellFont(1, 3), "QoraFont");
  EXPECT_EQ(sheet.CellFont(2, 3), "QoraFont");
  EXPECT_EQ(sheet.CellFont(1, 1), "");
  EXPECT_EQ(sheet.CellFont(3, 3), "");
}

TEST_F(UpcomingReportsTest, CalendarLinesHoldMomentEventAndEffect) {
  // 1.25 has an exact binary form, so its 15 printed decimals show no rounding noise.
  const std::vector<T1_1> occurrences = {{1.25, Effect(-10)}};
  const std::vector<std::string> lines = UpcomingCalendarLines(occurrences);
  ASSERT_EQ(lines.size(), 1u);
  // The byte 1 separates the three parts. It must stay in a literal of its own before "DOWN",
  // since a hex escape would otherwise swallow the D as another digit.
  EXPECT_EQ(lines[0], " 1.250000000000000\x01" + EffectEventName(*occurrences[0].Effect) + "\x01" +
                          "DOWN  15 down (contr=30  chi=7.50)");
}

TEST_F(UpcomingReportsTest, SignalsComeFromTheDirectionalOccurrencesUpToTheLastBar) {
  const std::vector<T1_1> occurrences = {
      {Moment(2) + 0.5 * DayInCenturies, Effect(1)},    // bar 2
      {Moment(3), Effect(100)},                         // a range effect: no signal
      {Moment(5) - 0.1 * DayInCenturies, Effect(-10)},  // bar 4, the bar at or before
      {Moment(7), Effect(101)},
      {Moment(9), Effect(10)},
      {Moment(11), Effect(-1)},  // after the last bar
  };
  TBSS_List signals;
  UpcomingSignals(occurrences, table_.History(), signals);
  // Six occurrences leave three signals: the two range effects have no direction, and day 11 comes
  // after the last bar, day 10.
  ASSERT_EQ(signals.Count(), 3);
  EXPECT_EQ(signals.Get(0).Int1, 2);
  EXPECT_EQ(signals.Get(0).Value, 1);
  EXPECT_EQ(signals.Get(1).Int1, 4);
  // The signal holds the direction and not the effect's kind, so kind -10 gives -1.
  EXPECT_EQ(signals.Get(1).Value, -1);
  EXPECT_EQ(signals.Get(2).Int1, 9);
}

TEST_F(UpcomingReportsTest, ProfitTestTradesTheSignalsOnTheHistory) {
  const std::vector<T1_1> occurrences = {{Moment(2), Effect(1)},
                                         {Moment(4), Effect(-1)},
                                         {Moment(6), Effect(100)},
                                         {Moment(7), Effect(1)}};
  TEconomicSettings economics;
  economics.InitialCapital = 1000;
  economics.Reinvest = 100;
  // Squared overnight, mode 1: each signal trades its own bar, a buy long.
  std::vector<T1_BSS> trades = UpcomingProfitTest(occurrences, table_.History(), 1, 1, economics);
  // The range effect on bar 6 yields no trade, so the third trade belongs to bar 7.
  ASSERT_EQ(trades.size(), 3u);
  // Bar 2: open 101, close 100, bought: -1 on 1000 at 101.
  double capital = 1000, profit = 0;
  // The expected figures come from the program's own closing functions, so the test checks which
  // bars, prices and sides are traded, not the arithmetic of a trade. The two calls must keep the
  // order of the trades, because the capital left by the first goes into the second.
  CloseLongTrade(economics, capital, profit, 101, 100);
  EXPECT_DOUBLE_EQ(trades[0].Profit, profit);
  EXPECT_DOUBLE_EQ(trades[0].Capital, capital);
  EXPECT_DOUBLE_EQ(trades[0].Moment, Moment(2));
  EXPECT_DOUBLE_EQ(trades[0].Close, 100);
  // Bar 4: open 103, close 102, sold.
  CloseShortTrade(economics, capital, profit, 103, 102);
  EXPECT_DOUBLE_EQ(trades[1].Profit, profit);
  EXPECT_DOUBLE_EQ(trades[2].Moment, Moment(7));
  // The subsequent scheme starts with the position opened at the first
  // signal, nothing gained yet.
  trades = UpcomingProfitTest(occurrences, table_.History(), 0, 0, economics);
  ASSERT_EQ(trades.size(), 3u);
  EXPECT_DOUBLE_EQ(trades[0].Moment, Moment(2));
  EXPECT_EQ(trades[0].Profit, 0);
  EXPECT_EQ(trades[0].Capital, 1000);
  // No signal at all: no trade.
  EXPECT_TRUE(
      UpcomingProfitTest({{Moment(3), Effect(100)}}, table_.History(), 0, 0, economics).empty());
}

}  // namespace
}  // namespace pendrel
