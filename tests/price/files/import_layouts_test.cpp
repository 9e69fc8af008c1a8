#include "price/files/import_layouts.h"

#include <gtest/gtest.h>

#include "foundation/time/calendar.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Three leading lines (never sampled), the data lines, and a closing line
// (a list's last line is not read).
std::vector<std::string> Source(const std::vector<std::string>& data) {
  std::vector<std::string> lines{"Prices", "Date,Open,High,Low,Close", ""};
  lines.insert(lines.end(), data.begin(), data.end());
  lines.push_back("end");
  return lines;
}

std::vector<std::string> Days(const char* format, int first, int last) {
  std::vector<std::string> out;
  char text[80];
  for (int d = first; d <= last; ++d) {
    std::snprintf(text, sizeof text, format, d);
    out.push_back(std::string(text) + ",10,12,9,11,100");
  }
  return out;
}

// Dates falling from 28 January 2003.
std::vector<std::string> Falling() {
  std::vector<std::string> lines;
  for (int d = 28; d >= 16; --d) lines.push_back("2003/01/" + std::to_string(d) + ",1,2,0,1");
  return lines;
}

TLayoutAnalysis Analyse(const std::vector<std::string>& lines, int skip = 0) {
  TLayoutReading reading;
  return AnalyseLayouts("", &lines, skip, reading, 0);
}

class ImportLayouts : public test::ProgramStateTest {};

TEST_F(ImportLayouts, DayAndMonthBothReadAreAmbiguous) {
  // Days 1..9 of January read as day-month and as month-day.
  const auto a = Analyse(Source(Days("01/%02d/2003", 2, 9)));
  ASSERT_TRUE(a.Found);
  EXPECT_TRUE(a.Cells[5][0].Valid);
  EXPECT_TRUE(a.Cells[6][0].Valid);
  EXPECT_TRUE(a.Cells[5][0].Ambiguous);
  EXPECT_TRUE(a.Cells[6][0].Ambiguous);
  EXPECT_GT(a.ValidCount, 1);
  // The lowest date layout that passed is chosen.
  int lowest = -1;
  for (int d = kDateLayoutCount - 1; d >= 0; --d)
    if (d != kYearOnlyLayout && a.Cells[static_cast<std::size_t>(d)][0].Valid) lowest = d;
  EXPECT_EQ(a.DateLayout, lowest);
  EXPECT_EQ(a.BarSize, 18);  // one day
}

TEST_F(ImportLayouts, LayoutsThatAgreeOnEveryDateAreOneReading) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int valid, readings;
  } cases[] = {
      // "MM/DD/YYYY" and "M / D/YYYY" both read these, to the same days.
      {"month-day, days above 12", Source(Days("01/%02d/2003", 13, 28)), 2, 1},
      {"day-month or month-day", Source(Days("01/%02d/2003", 2, 9)), 5, 2},
      {"year, month, day", Source(Days("2003/01/%02d", 13, 28)), 1, 1},
      // A date alone gives the bars of one day one moment: the time tells
      // them apart, and the date-only layout is no other reading.
      {"two bars a day with their times", Source([] {
         std::vector<std::string> l;
         for (int d = 13; d <= 28; ++d)
           for (const char* t : {"10:00:00", "15:00:00"})
             l.push_back("01/" + std::to_string(d) + "/2003;" + t + ",10,12,9,11,100");
         return l;
       }()),
       -1, 1},
      {"nothing reads", Source({"hello world", "not a date", "still none", "and none"}), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto a = Analyse(c.lines);
    if (c.valid >= 0) {
      EXPECT_EQ(a.ValidCount, c.valid);
    }
    EXPECT_EQ(a.ReadingCount, c.readings);
  }
}

// A plain ISO-dated OHLCV file, as spreadsheet and download tools write it:
// one header line, then "1985-01-02,..." a weekday each. Layouts that read
// only its year or its year and month are no other reading of it.
TEST_F(ImportLayouts, AnIsoDatedFileReadsOneWay) {
  std::string text = "Date,Open,High,Low,Close,Volume\r\n";
  int written = 0;
  for (int day = 0; written < 300; ++day) {
    int y = 0, m = 0, d = 0;
    double hours = 0, packed = 0;
    CenturiesToDate(DateToCenturies(1985, 1, 2, 12) + day * DayInCenturies, y, m, d, hours, packed);
    if (day % 7 == 3 || day % 7 == 4) continue;  // 2 January 1985 was a Wednesday
    char line[96];
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.2f,%.2f,%.2f,%.2f,%d\r\n", y, m, d,
                  10 + 0.01 * written, 10.5 + 0.01 * written, 9.5 + 0.01 * written,
                  10.2 + 0.01 * written, 100000 + written);
    text += line;
    ++written;
  }
  const std::string file = dir_.file("iso.csv");
  ASSERT_TRUE(test::WriteFileBytes(file, text));
  TLayoutReading reading;
  const TLayoutAnalysis a = AnalyseLayouts(file, nullptr, 0, reading, 0);
  ASSERT_TRUE(a.Found);
  EXPECT_EQ(a.ReadingCount, 1) << a.ValidCount << " layouts read it";
  ASSERT_GE(a.DateLayout, 0);
  ASSERT_GE(a.TimeLayout, 0);
  const TLayoutCell& chosen =
      a.Cells[static_cast<std::size_t>(a.DateLayout)][static_cast<std::size_t>(a.TimeLayout)];
  int y = 0, m = 0, d = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(chosen.FirstMoment, y, m, d, hours, packed);
  // The first moment is the second sampled line's; the sample starts at the
  // file's fourth line (Friday the 4th).
  EXPECT_EQ(y * 10000 + m * 100 + d, 19850107);
  EXPECT_EQ(a.BarSize, 18);  // one day
}

TEST_F(ImportLayouts, ChoicesOfTheAnalysis) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int date, time, skip, bar_size;
    bool descending;
  } cases[] = {
      {"header names day.month.year",
       [] {
         auto l = Source(Days("01.%02d.2003", 2, 9));
         l.insert(l.begin() + 1, "//DATA_FORMAT=DD.MM.YYYY");
         return l;
       }(),
       8, 0, 0, 18, false},
      {"newest line first", Source(Falling()), -1, 0, 0, 18, true},
      {"a leading name skipped by the first comma",
       [] {
         auto l = Days("01/%02d/2003", 13, 24);
         for (auto& line : l) line = "SPX," + line;
         return Source(l);
       }(),
       5, 0, 1, 18, false},
      {"quarter-hour bars",
       Source({"01/16/2003 10:00,1,2,0,1", "01/16/2003 10:15,1,2,0,1", "01/16/2003 10:30,1,2,0,1",
               "01/16/2003 10:45,1,2,0,1", "01/16/2003 11:00,1,2,0,1"}),
       5, -1, 0, 10, false},
      {"a year alone", Source({"1990,1,2,0,1", "1991,1,2,0,1", "1992,1,2,0,1", "1993,1,2,0,1"}),
       kYearOnlyLayout, 0, 0, 25, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto a = Analyse(c.lines);
    ASSERT_TRUE(a.Found);
    if (c.date >= 0) {
      EXPECT_EQ(a.DateLayout, c.date);
    }
    if (c.time >= 0) {
      EXPECT_EQ(a.TimeLayout, c.time);
    }
    EXPECT_EQ(a.SkipMode, c.skip);
    EXPECT_EQ(a.BarSize, c.bar_size);
    const auto& cell =
        a.Cells[static_cast<std::size_t>(a.DateLayout)][static_cast<std::size_t>(a.TimeLayout)];
    EXPECT_TRUE(cell.Valid);
    EXPECT_EQ(cell.Descending, c.descending);
  }
}

TEST_F(ImportLayouts, NothingReads) {
  // Too few lines, or lines no layout reads with any skip mode.
  const std::vector<std::vector<std::string>> sources = {
      Source({"01/16/2003,1,2,0,1", "01/17/2003,1,2,0,1"}),
      Source({"hello world", "not a date", "still none", "and none"}),
  };
  for (const auto& lines : sources) {
    const auto a = Analyse(lines, 3);
    EXPECT_FALSE(a.Found);
    EXPECT_EQ(a.ValidCount, 0);
    EXPECT_EQ(a.DateLayout, -1);
    EXPECT_EQ(a.SkipMode, 3);  // the mode asked for comes back
  }
  std::string message;
  bool descending = true;
  double step = 1;
  EXPECT_FALSE(
      TestLayout({"x y", "01/16/2003,1", "01/17/2003,1"}, 5, 0, 0, {}, message, descending, step));
  EXPECT_FALSE(message.empty());
  EXPECT_LE(message.size(), 50u);
}

TEST_F(ImportLayouts, ADayPastItsMonthDoesNotRead) {
  // February 30 reads by no layout; 29 February only in a leap year.
  const auto bad = Analyse(Source(
      {"1990-02-27,1,2,0,1", "1990-02-28,1,2,0,1", "1990-02-30,1,2,0,1", "1990-03-01,1,2,0,1"}));
  EXPECT_FALSE(bad.Cells[12][0].Valid);
  EXPECT_FALSE(bad.Messages[12][0].empty());
  const auto leap = Analyse(Source(
      {"2000-02-27,1,2,0,1", "2000-02-28,1,2,0,1", "2000-02-29,1,2,0,1", "2000-03-01,1,2,0,1"}));
  EXPECT_TRUE(leap.Cells[12][0].Valid);
}

TEST_F(ImportLayouts, TheSampleValuesChooseTheDecimalSeparator) {
  const std::vector<std::string> comma = {
      "2006-12-22;51,20;51,90;51,05;51,80;2104300", "2006-12-26;51,85;52,10;51,60;51,95;1654200",
      "2006-12-27;52;52,40;51,85;52,30;1987600", "2006-12-28;52,30;52,45;51,90;52,05;1732100"};
  const std::vector<std::string> point = {
      "2006-12-22,51.20,51.90,51.05,51.80,2104300", "2006-12-26,51.85,52.10,51.60,51.95,1654200",
      "2006-12-27,52,52.40,51.85,52.30,1987600", "2006-12-28,52.30,52.45,51.90,52.05,1732100"};
  const std::vector<std::string> semicolons = {
      "2006-12-22;51.2;52;51;51.8;2104300", "2006-12-26;51.85;52;51.6;52;1654200",
      "2006-12-27;52;53;51.85;52.3;1987600", "2006-12-28;52.3;53;51.9;52;1732100"};
  struct Case {
    const char* what;
    const std::vector<std::string>* lines;
    bool switch_on;
    bool comma, values_read;
  } cases[] = {
      {"decimal commas between semicolons", &comma, false, true, true},
      {"the same with the switch on", &comma, true, true, true},
      {"points between commas", &point, false, false, true},
      {"points with the switch on", &point, true, true, false},
      {"points between semicolons", &semicolons, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TLayoutReading reading;
    reading.DecimalComma = c.switch_on;
    const std::vector<std::string> source = Source(*c.lines);
    const auto a = AnalyseLayouts("", &source, 0, reading, 0);
    ASSERT_TRUE(a.Found);
    EXPECT_EQ(a.DateLayout, 12);
    EXPECT_EQ(a.DecimalComma, c.comma);
    EXPECT_EQ(a.ValuesRead, c.values_read);
  }
}

TEST_F(ImportLayouts, SampleOfALongFile) {
  std::string text = "a\r\nb\r\nc\r\n";
  for (int i = 0; i < 20000; ++i) text += "01/16/2003,1,2,0,1\r\n";
  const std::string file = dir_.file("long.txt");
  ASSERT_TRUE(test::WriteFileBytes(file, text));
  const TLayoutSample sample = ReadLayoutSample(file, nullptr);
  EXPECT_EQ(sample.Lines.size(), static_cast<std::size_t>(kMaxSampleSourceLines - 3));
  EXPECT_EQ(sample.Preview.size(), 12u);
  EXPECT_TRUE(ReadLayoutSample(dir_.file("missing.txt"), nullptr).Lines.empty());

  // A byte-order mark is no part of the first line: a header there still
  // names the layout.
  ASSERT_TRUE(test::WriteFileBytes(file, "\xEF\xBB\xBF//DATA_FORMAT=DD.MM.YYYY\r\nb\r\n"));
  const TLayoutSample marked = ReadLayoutSample(file, nullptr);
  EXPECT_EQ(marked.DataFormatHeader, "DD.MM.YYYY");
  EXPECT_EQ(marked.Preview.front(), "//DATA_FORMAT=DD.MM.YYYY");
}

TEST_F(ImportLayouts, NearestUsableBarSize) {
  EXPECT_EQ(NearestBarSize(DayInCenturies), 18);
  // "4 d" is never estimated; a week is nearer than a day by the smaller
  // relative difference.
  EXPECT_EQ(NearestBarSize(4 * DayInCenturies), 20);
  EXPECT_EQ(NearestBarSize(6.5 * DayInCenturies), 20);
  EXPECT_EQ(NearestBarSize(0), 0);
}

}  // namespace
}  // namespace pendrel
