/*
 * Turns rows of seven text cells into price bars at the end of a history, and saves such a history
 * as text that reads back. The fixture loads the same three daily bars before each test. A row,
 * either proposed from the last bar or written out by hand, is added as one bar with an empty
 * message, or refused with a message while the history keeps its three bars. The saving tests go
 * the other way, from bars to a file, and append that file to a second history to compare the two
 * bar by bar.
 */
#include "price/files/price_record_editor.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/files/text_price_files.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class PriceRecordEditor : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    Program().TimeZoneHours = 0;
    // Each line gives the date, month first as layout 5 reads it, then open, high, low, close and
    // volume. The days follow one another, so the bar proposed after them falls on 9 January 2003.
    const std::vector<std::string> held{"01/06/2003,6,8,5,7,100", "01/07/2003,7,9,6,8,100",
                                        "01/08/2003,8,10,7,9,100"};
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can use bars 1 to 3
    // without checking for them.
    ASSERT_EQ(history_.ImportAsciiFile("", &held, kMissing, nullptr, false, 5, 0, -1), 0);
    ASSERT_EQ(history_.BarCount(), 3);
  }

  bool Add(TEditorCells cells, std::string& message, bool twelve_hour = false) {
    return AddEditorRecord(history_, cells, 0, twelve_hour, kSpanEnd, message);
  }

  // Upper end for the dates of added rows. The row of 2150 in RefusedRowsKeepTheHistory lies past
  // it, while the other dates used here lie before it.
  const double kSpanEnd = DateToCenturies(2100, 1, 1, 0);
  TTime_Set history_{100, DayInCenturies};
};

TEST_F(PriceRecordEditor, EditorLines) {
  struct Case {
    TEditorCells cells;
    // The line is positional, so it ends at the first "****": in the first row the 7 after an
    // empty volume is dropped, as it would otherwise stand in the volume's place. Decimal commas
    // become points, and the blank before PM goes when a time precedes it, so that the time stays
    // one word.
    const char* line;
  } cases[] = {
      {{"09.01.2003 10:00", "5,49", "6", "5", "5,5", "****", "7"}, "09.01.2003 10:00 5.49 6 5 5.5"},
      {{"09.01.2003 10:00", "1", "2", "0", "1", "300", "****"}, "09.01.2003 10:00 1 2 0 1 300"},
      {{"09.01.2003 10:00", "1", "2", "0", "1", "300", "4,5"}, "09.01.2003 10:00 1 2 0 1 300 4.5"},
      {{"09.01.2003 2:00 PM", "1", "2", "0", "1", "****", "****"}, "09.01.2003 2:00PM 1 2 0 1"},
      {{"PM", "1", "2", "0", "1", "****", "****"}, "PM 1 2 0 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(EditorLineFromCells(c.cells), c.line);
  }
}

TEST_F(PriceRecordEditor, AddsTheNextBar) {
  TEditorCells cells = NextRecordCells(history_, 0);
  cells[1] = "5,49";
  cells[5] = "****";
  // Open interest without a volume does not survive: the "****" before it ends the row, and both
  // fields are expected to be missing in the new bar.
  cells[6] = "12";
  std::string message;
  ASSERT_TRUE(Add(cells, message)) << message;
  EXPECT_EQ(message, "");
  ASSERT_EQ(history_.BarCount(), 4);
  const TSingle_Time_Set& bar = *history_.Bar(4);
  EXPECT_NEAR(bar.Moment - history_.Bar(3)->Moment, DayInCenturies, 1e-9);
  EXPECT_DOUBLE_EQ(bar.Fields[kOpen], 5.49);
  EXPECT_TRUE(IsMissing(bar.Fields[kVolume]));
  EXPECT_TRUE(IsMissing(bar.Fields[kOpenInt]));

  // A bar at the last bar's moment is appended as a further bar.
  cells[0] = RecordDateText(bar.Moment, 0);
  ASSERT_TRUE(Add(cells, message)) << message;
  EXPECT_EQ(history_.BarCount(), 5);
}

TEST_F(PriceRecordEditor, RefusedRowsKeepTheHistory) {
  // Supplies a date that is accepted, so the row with the price "x" can be refused for its price
  // alone. The row dated like bar 1 shows that only a strictly older date is refused, since
  // AddsTheNextBar adds a second bar at the last bar's own moment.
  const TEditorCells next = NextRecordCells(history_, 0);
  struct Case {
    const char* name;
    TEditorCells cells;
    const char* message;
  } cases[] = {
      {"no date", {"yesterday", "1", "2", "0", "1", "", ""}, "Error in data string !"},
      {"after the span",
       {"01.01.2150 00:00", "1", "2", "0", "1", "", ""},
       "You should expand time span (\"TMax\"-button) !"},
      {"older than the last bar",
       {RecordDateText(history_.Bar(1)->Moment, 0), "1", "2", "0", "1", "****", "****"},
       "Date is before the last record !"},
      {"a price that is no number",
       {next[0], "x", "2", "0", "1", "****", "****"},
       "Format Error !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    EXPECT_FALSE(Add(c.cells, message));
    EXPECT_EQ(message, c.message);
    // The cases share one history, so a row that slipped in would also change what the later cases
    // are measured against.
    EXPECT_EQ(history_.BarCount(), 3);
  }
}

TEST_F(PriceRecordEditor, SpanEndOfTheTable) {
  // A table with a span of its own, set by hand.
  class Table : public THistoryBarTable {
   public:
    Table(TTime_Set& history, double first, double last)
        : THistoryBarTable(history), first_(first), last_(last) {}
    double FirstMoment() const override { return first_; }
    double LastMoment() const override { return last_; }

   private:
    double first_, last_;
  };
  // The span end counts only when it lies beyond this moment. A span ending exactly here, or a day
  // earlier, gives kMissing, which means that no bound applies.
  const double last_bar = history_.Bar(3)->Moment;
  struct Case {
    const char* what;
    double first, last, end;
  } cases[] = {
      {"a span beyond the bars bounds them", 0.5, kSpanEnd, kSpanEnd},
      {"a span of the bars alone bounds nothing", 0.5, last_bar, kMissing},
      {"a span that ends before the last bar", 0.5, last_bar - DayInCenturies, kMissing},
      {"a time frame not chosen", 0, 0, kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table table(history_, c.first, c.last);
    EXPECT_EQ(RecordSpanEnd(table), c.end);
  }
  // The plain table, with neither moment overridden, behaves like a span of the bars alone.
  THistoryBarTable bars(history_);
  EXPECT_EQ(RecordSpanEnd(bars), kMissing);
}

TEST_F(PriceRecordEditor, TwelveHourClockKeepsTheAfternoon) {
  const double span_end = kSpanEnd;
  TTime_Set h{100, DayInCenturies / 24};
  const std::vector<std::string> held{"01/06/2003 13:00:00,6,8,5,7", "01/06/2003 14:00:00,7,9,6,8",
                                      "01/06/2003 15:00:00,8,10,7,9"};
  ASSERT_EQ(h.ImportAsciiFile("", &held, kMissing, nullptr, false, 5, 3, -1), 0);
  // Switches the proposed date text to the twelve-hour clock. The next bar is due at 16:00,
  // written as 4 PM. If the PM were lost on reading, the row would mean 4:00, which is before the
  // bar of 15:00.
  Program().TimeOrder = 1;
  TEditorCells cells = NextRecordCells(h, 0);
  ASSERT_NE(cells[0].find("PM"), std::string::npos) << cells[0];
  std::string message;
  ASSERT_TRUE(AddEditorRecord(h, cells, 0, true, span_end, message)) << cells[0] << message;
  EXPECT_NEAR(h.Bar(4)->Moment - h.Bar(3)->Moment, DayInCenturies / 24, 1e-9);
}

TEST_F(PriceRecordEditor, ShownRows) {
  EXPECT_EQ(FirstShownBar(history_, 5), 1);
  // With room for two rows and three bars held, the first row shows bar 3 - 2 + 1 = 2. With room
  // for five, the result stops at bar 1 instead of falling below it.
  EXPECT_EQ(FirstShownBar(history_, 2), 2);
  EXPECT_EQ(AsciiSaveName("/tmp/prices.txt"), "/tmp/prices.ASC");
  EXPECT_EQ(AsciiSaveName("/tmp/prices"), "/tmp/prices.ASC");
}

TEST_F(PriceRecordEditor, SavedFileReadsBack) {
  const std::string path = dir_.file("saved.ASC");
  ASSERT_TRUE(SaveRecordsAsAscii(history_, path, 0));
  const std::string text = test::ReadFileBytes(path);
  // A daily history: the date and the four prices, then the volume.
  EXPECT_EQ(text.substr(0, text.find('\r')).find(':'), std::string::npos) << text;

  // Deleting the last three bars and appending the saved file brings them
  // back.
  TTime_Set back{100, DayInCenturies};
  // One bar older than all the saved ones, so that the file has something to be appended to and
  // none of its bars is out of order.
  const std::vector<std::string> first{"01/03/2003,1,2,0,1"};
  ASSERT_EQ(back.ImportAsciiFile("", &first, kMissing, nullptr, false, 5, 0, -1), 0);
  TLineImportSettings s;
  // The saved dates follow the program's date order, so the reader's layout has to be derived from
  // the same setting.
  s.Layout.DateLayout = EditorDateLayout(Program().DateOrder);
  s.Layout.Columns = {1, 2, 3, 4, 5, 6, 7};
  std::string last;
  std::int32_t count = 0;
  ASSERT_EQ(back.AppendPriceLines(path, nullptr, kMissing, s, last, count, nullptr, 1e10), 0)
      << last;
  ASSERT_EQ(back.BarCount(), 4);
  // Bar 1 of the second history is the bar of 3 January, so saved bar i is found at i + 1.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(back.Bar(i + 1)->Moment, history_.Bar(i)->Moment, 1e-9);
    EXPECT_EQ(back.Bar(i + 1)->Fields[kClose], history_.Bar(i)->Fields[kClose]);
    EXPECT_EQ(back.Bar(i + 1)->Fields[kVolume], 100);
  }
}

TEST_F(PriceRecordEditor, FailedSaveKeepsTheOldFile) {
  const std::string path = dir_.file("old.ASC");
  ASSERT_TRUE(test::WriteFileBytes(path, "kept\r\n"));
  // Makes the rename fail. The result is kept in a variable so that the switch is off again before
  // any check runs and before the files used afterwards are written.
  platform::SetFailRenameForTests(true);
  const bool saved = SaveRecordsAsAscii(history_, path, 0);
  platform::SetFailRenameForTests(false);
  EXPECT_FALSE(saved);
  EXPECT_EQ(test::ReadFileBytes(path), "kept\r\n");
  // No folder to write in.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("blocker"), "x"));
  // Here "blocker" is an ordinary file, so no folder of that name can exist and the save fails
  // before it has anything to rename.
  EXPECT_FALSE(SaveRecordsAsAscii(history_, dir_.file("blocker/new.ASC"), 0));
}

}  // namespace
}  // namespace pendrel
