/*
 * Checks the guess of a price file's date and time layout, and the import that works from such a
 * choice. Each detection test writes a small text file, runs DetectPriceFileFormat on it and
 * inspects the chosen layouts, the skip mode and the table cell of the chosen pair. The append
 * tests start from a history holding three bars and add a file to it, so they can see that bars
 * are neither doubled nor lost.
 */
#include "price/files/price_file_detection.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/text_codec.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class PriceFileDetection : public test::ProgramStateTest {
 protected:
  void SetUp() override { Program().TimeZoneHours = -5; }

  std::string Write(const std::string& name, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return the path.
    EXPECT_TRUE(test::WriteFileBytes(dir_.file(name), text));
    return dir_.file(name);
  }

  TPriceFileDetection Detect(const std::vector<std::string>& lines, int skip = 0) {
    // The 2 and 0 are the date and time layouts selected beforehand; they come back unchanged when
    // nothing reads.
    return DetectPriceFileFormat(Write("prices.txt", lines), skip, 2, 0, TLayoutReading{});
  }
};

// A title, column names and a blank line, the data, and a closing line.
std::vector<std::string> File(const std::vector<std::string>& data) {
  std::vector<std::string> lines{"Prices of XYZ", "Date,Open,High,Low,Close", ""};
  lines.insert(lines.end(), data.begin(), data.end());
  lines.push_back("end");
  return lines;
}

// Weekdays 6..10 January 2003 (and 13..17) in MM/DD/YYYY.
std::vector<std::string> Weekdays(bool newest_first = false) {
  std::vector<std::string> lines;
  for (int d : {6, 7, 8, 9, 10, 13, 14, 15, 16, 17}) {
    char text[64];
    std::snprintf(text, sizeof text, "01/%02d/2003,%d,%d,%d,%d", d, d, d + 2, d - 1, d + 1);
    lines.push_back(text);
  }
  if (newest_first) std::reverse(lines.begin(), lines.end());
  return lines;
}

const TDetectionCell& Chosen(const TPriceFileDetection& r) {
  // The cell is that of the old selection when nothing was found, so the tests check Found before
  // they look here.
  return r.Cells[static_cast<std::size_t>(r.DateLayout)][static_cast<std::size_t>(r.TimeLayout)];
}

TEST_F(PriceFileDetection, ChoosesAPairThatReads) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int date, time, skip;
    bool descending;
  } cases[] = {
      // Days above 12 leave only the month-first layouts; of equal steps the
      // one met first, from the last layout back, wins.
      {"month first, four-digit year", File(Weekdays()), 15, -1, 0, false},
      {"newest line first", File(Weekdays(true)), 15, -1, 0, true},
      {"header names the layout",
       [] {
         // The numbers 06.01 to 10.01 fit with the day first as well as with the month first, so
         // the header line has to decide.
         auto l = File({"06.01.2003,1,2,0,1", "07.01.2003,1,2,0,1", "08.01.2003,1,2,0,1",
                        "09.01.2003,1,2,0,1", "10.01.2003,1,2,0,1"});
         l.insert(l.begin() + 1, "//DATA_FORMAT=DD.MM.YYYY");
         return l;
       }(),
       8, -1, 0, false},
      {"a ticker and a comma before the date",
       [] {
         auto l = Weekdays();
         for (auto& line : l) line = "XYZ," + line;
         return File(l);
       }(),
       15, -1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Detect(c.lines);
    ASSERT_TRUE(r.Found);
    EXPECT_FALSE(r.ReadFailed);
    EXPECT_EQ(r.Status, platform::Cp1251(u8"Содержание"));
    EXPECT_EQ(r.DateLayout, c.date);
    // A case with time -1 leaves the time layout open, since its daily lines carry no time to
    // settle it.
    if (c.time >= 0) {
      EXPECT_EQ(r.TimeLayout, c.time);
    }
    EXPECT_EQ(r.SkipMode, c.skip);
    EXPECT_TRUE(Chosen(r).Parsed);
    EXPECT_EQ(Chosen(r).Descending, c.descending);
  }
}

TEST_F(PriceFileDetection, DailyFileNeverTakesTheYearAlone) {
  std::vector<std::string> data;
  // Days 6 to 17 run on without a weekend gap, and those below 10 have a single digit. Read by the
  // year alone, the lines would all fall in 2003 with nothing to tell them apart.
  for (int d = 6; d <= 17; ++d) data.push_back("2003/01/" + std::to_string(d) + ",1,2,0,1");
  const auto r = Detect(File(data));
  ASSERT_TRUE(r.Found);
  EXPECT_NE(r.DateLayout, kYearOnlyLayout);
  EXPECT_TRUE(Chosen(r).Parsed);
  EXPECT_NEAR(Chosen(r).Step, DayInCenturies, 1e-9);
}

TEST_F(PriceFileDetection, OneDayOfIntradayBarsReadsItsTimes) {
  // With the time left out every line of one day has the same moment: the
  // chosen pair must be one that reads the quarter hours.
  const auto r = Detect(
      File({"01/16/2003 10:00,1,2,0,1", "01/16/2003 10:15,1,2,0,1", "01/16/2003 10:30,1,2,0,1",
            "01/16/2003 10:45,1,2,0,1", "01/16/2003 11:00,1,2,0,1"}));
  ASSERT_TRUE(r.Found);
  EXPECT_NE(r.TimeLayout, 0);
  EXPECT_TRUE(Chosen(r).Parsed);
  // A day has 96 quarter hours, so this step is 15 minutes.
  EXPECT_NEAR(Chosen(r).Step, DayInCenturies / 96, 1e-9);
}

TEST_F(PriceFileDetection, SeveralLayoutsAreMarked) {
  // Days 6..9 read both day first and month first.
  const auto r = Detect(File(
      {"01/06/2003,1,2,0,1", "01/07/2003,1,2,0,1", "01/08/2003,1,2,0,1", "01/09/2003,1,2,0,1"}));
  ASSERT_TRUE(r.Found);
  // Layout 5 takes the lines as 6 to 9 January, layout 6 as the first of June to September; both
  // cells carry the mark.
  EXPECT_TRUE(r.Cells[5][0].SeveralLayouts);
  EXPECT_TRUE(r.Cells[6][0].SeveralLayouts);
}

TEST_F(PriceFileDetection, NothingReadsKeepsTheSelections) {
  const std::vector<std::vector<std::string>> sources = {
      {"01/16/2003,1,2,0,1", "01/17/2003,1,2,0,1", "01/20/2003,1,2,0,1"},  // three lines only
      File({"hello world", "not a date", "still none", "and none"}),
  };
  for (const auto& lines : sources) {
    // Skip mode 3 differs from the default 0, so getting it back shows that the selection was kept
    // and not reset.
    const auto r = Detect(lines, 3);
    EXPECT_FALSE(r.Found);
    EXPECT_FALSE(r.ReadFailed);
    EXPECT_EQ(r.Status, platform::Cp1251(u8"Неизвестный формат !"));
    EXPECT_EQ(r.DateLayout, 2);
    EXPECT_EQ(r.TimeLayout, 0);
    EXPECT_EQ(r.SkipMode, 3);
  }
}

TEST_F(PriceFileDetection, UnreadableFileEndsTheDetection) {
  const auto r = DetectPriceFileFormat(dir_.file("missing.txt"), 0, 2, 0, TLayoutReading{});
  EXPECT_TRUE(r.ReadFailed);
  EXPECT_FALSE(r.Found);
  EXPECT_NE(r.Status.find(platform::Cp1251(u8"Ошибка чтения файла")), std::string::npos);
}

TEST_F(PriceFileDetection, CaptionsFollowTheTimeFormat) {
  // Time layout 1 puts hh:mm:ss into the caption after the date, and 7 leaves it out. Date layouts
  // 14 and 21 have a shorter column text, here without a time.
  EXPECT_EQ(AddRecordLayoutCaption(8, 1), "DD.MM.YYYY;hh:mm:ss  Open High Low Close Vol  O.I.");
  EXPECT_EQ(AddRecordLayoutCaption(8, 7), "DD.MM.YYYY  Open High Low Close Vol  O.I.");
  EXPECT_EQ(AddRecordLayoutCaption(14, 3), "YYYYMMDD     OHLC Vol O.I.");
  EXPECT_EQ(AddRecordLayoutCaption(21, 3), "MM,YYYYs OHLC Vol O.I.");
}

class DetectedFileAppend : public PriceFileDetection {
 protected:
  // The first three weekdays already held.
  void SetUp() override {
    // The base version sets the time zone and does not run by itself once overridden.
    PriceFileDetection::SetUp();
    const auto all = Weekdays();
    const std::vector<std::string> held(all.begin(), all.begin() + 3);
    // The lines come from memory here, with an empty file name. Layout 5 is also the one used in
    // Append, so a held and an appended line of one day meet at the same moment.
    ASSERT_EQ(history_.ImportAsciiFile("", &held, kMissing, nullptr, false, 5, 0, -1), 0);
    ASSERT_EQ(history_.BarCount(), 3);
  }

  std::int32_t Append(const std::vector<std::string>& lines, bool descending,
                      std::string& message) {
    TFileAppendChoice choice;
    choice.DateLayout = 5;
    choice.Descending = descending;
    return AppendDetectedFile(history_, Write("more.txt", lines), choice, kMissing, nullptr,
                              message);
  }

  TTime_Set history_{100, DayInCenturies};
};

TEST_F(DetectedFileAppend, NewestFirstFileIsAppendedInTimeOrder) {
  std::string message;
  // The file holds ten days, three of them already in the history, so 3 + 7 = 10 bars result. Its
  // first line, 17 January, must end up as the last bar, with close 18.
  EXPECT_EQ(Append(Weekdays(true), true, message), kImportDone);
  EXPECT_EQ(message, "");
  // The bar where the two meet is not doubled.
  ASSERT_EQ(history_.BarCount(), 10);
  for (int i = 2; i <= history_.BarCount(); ++i)
    EXPECT_GT(history_.Bar(i)->Moment, history_.Bar(i - 1)->Moment);
  EXPECT_EQ(history_.Bar(10)->Fields[kClose], 18);
}

TEST_F(DetectedFileAppend, ErrorsKeepTheBarsHeld) {
  std::string message;
  // A bad first line (the title) is passed over, a bad second one stops.
  EXPECT_EQ(Append(File(Weekdays()), false, message), kImportStoppedAtLine);
  EXPECT_NE(message.find(platform::Cp1251(u8"Ошибка формата")), std::string::npos);
  // The message quotes the line that stopped the import. It is the second of the file, before any
  // weekday is reached, so the count stays at 3.
  EXPECT_NE(message.find("\"Date,Open,High,Low,Close\""), std::string::npos);
  EXPECT_EQ(history_.BarCount(), 3);

  TFileAppendChoice choice;
  EXPECT_EQ(AppendDetectedFile(history_, dir_.file("none.txt"), choice, kMissing, nullptr, message),
            kImportFileMissing);
  EXPECT_NE(message.find(platform::Cp1251(u8"не найден")), std::string::npos);
  EXPECT_EQ(history_.BarCount(), 3);
}

}  // namespace
}  // namespace pendrel
