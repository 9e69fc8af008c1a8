/*
 * Reads price lines into a history, from files or from memory, and writes histories back as text
 * or as close records. A full import replaces the bars and figures only when it ends well, while
 * an append keeps the bars it added before it stopped. The tests follow lines through date and
 * value parsing, the prompt for unreadable lines, the progress callback that can break a load, and
 * the final step that sets links and statistics. The prompt, the market dialog, the zone offset
 * and the decimal-comma switch are program-wide, so tests set them before the import they concern.
 * Round trips compare moments and values of each bar.
 */
#include "price/files/text_price_files.h"

#include "astro_kernel/time/time_zone_history.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// The line-error prompt, the zone offset and the program folder are
// program-wide.
class TextPriceFiles : public test::ProgramStateTest {
 protected:
  // Five hours west of UT: a line without a time, taken at 9:30 local, gives a moment of 14:30 UT,
  // which is what Day builds.
  void SetUp() override { Program().TimeZoneHours = -5; }
};

void AddBar(TTime_Set& h, double moment, double o, double hi, double lo, double c, double v,
            double oi) {
  auto bar = std::make_unique<TSingle_Time_Set>();
  bar->Moment = moment;
  bar->Fields[kOpen] = o;
  bar->Fields[kHigh] = hi;
  bar->Fields[kLow] = lo;
  bar->Fields[kClose] = c;
  bar->Fields[kVolume] = v;
  bar->Fields[kOpenInt] = oi;
  // The slots from 6 on hold indicators. They are marked missing because 0 would count as a value.
  for (int f = 6; f < kSlotCount; ++f) bar->Fields[static_cast<std::size_t>(f)] = kMissing;
  // The history takes the bar over. After their last bar the tests call AfterLoad, which completes
  // the history before it is written or compared.
  ASSERT_TRUE(h.AddBar(std::move(bar)));
}

// Daily closes at 14:30 UT (9:30 in New York).
double Day(int d) {
  // Counts from 1 January 2003, so Day(1) is 2 January and is written as 01/02/2003.
  return DateToCenturies(2003, 1, 1, 14.5) + d * DayInCenturies;
}

std::string ReadText(const std::string& path) {
  std::string bytes;
  // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. On
  // failure the test goes on with an empty text.
  EXPECT_TRUE(platform::ReadFileBytes(path, bytes));
  return bytes;
}

std::vector<std::string> DailyLines(int n) {
  std::vector<std::string> lines;
  for (int i = 1; i <= n; ++i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "01/%02d/2003,%d,%d,%d,%d", i, i, i + 2, i - 1, i + 1);
    lines.push_back(buf);
  }
  return lines;
}

TEST_F(TextPriceFiles, ValueTexts) {
  struct Case {
    // The format gives the least number of decimals, not the most. 1234.375 under "%12.2f" keeps
    // its third decimal and gives up one blank for it, so the width stays 12. 1e10 needs 14
    // characters and simply runs over the width.
    const char* format;
    double value;
    const char* text;
  } cases[] = {
      {"%12.2f", 1234.56, "     1234.56"}, {"%12.2f", 1234.375, "    1234.375"},
      {"%8.5f", 0.05, " 0.05000"},         {"%8.4f", 2.5, "  2.5000"},
      {"%12.2f", 1e10, "10000000000.00"},  {"%12.2f", -0.125, "      -0.125"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PriceValueText(c.format, c.value), c.text);
  }
}

TEST_F(TextPriceFiles, WriteThenReadKeepsEveryBar) {
  TTime_Set h(100, DayInCenturies);
  h.StandardOffset = -5;  // the writer's zone where the history has none
  AddBar(h, Day(1), 1230.5, 1240.25, 1220, 1234.375, 15000, 300);
  AddBar(h, Day(2), 1234, 1250, 1230, 1245.5, kMissing, 5);
  // Two days are left out between this bar and the one before. They must not be filled in when the
  // file is read back.
  AddBar(h, Day(5), 1245, 1246, 1200.125, 1201, 17000, kMissing);
  AddBar(h, Day(6), 1245, 1246, 1200.125, 1201, 17000, kMissing);  // a quiet day
  h.AfterLoad();
  const std::string file = dir_.file("es.txt");
  ASSERT_TRUE(h.WriteAsciiFile(file, 0, false, true));
  const std::string text = ReadText(file);
  EXPECT_EQ(text.substr(0, 15), "//NONINTRADAY\r\n");
  EXPECT_NE(text.find("01/02/2003,     1230.50,     1240.25,     1220.00,    1234.375,    "
                      "15000.00,      300.00\r\n"),
            std::string::npos)
      << text;
  // Open interest without a Volume takes the fifth column.
  EXPECT_NE(text.find("1245.50,        5.00\r\n"), std::string::npos) << text;

  TTime_Set back(100, DayInCenturies);
  // The file holds dates without times. The moments still match because the reader adds the
  // default time and offset: 9.5 + 5 = 14.5 hours UT, the hour of Day.
  ASSERT_EQ(back.ImportAsciiFile(file, nullptr, kMissing, nullptr, false, 5, 3, -1), 0);
  ASSERT_EQ(back.BarCount(), 4);
  for (std::int32_t i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    // Moments count in centuries, so 1e-12 is about three milliseconds.
    EXPECT_NEAR(back.Bar(i)->Moment, h.Bar(i)->Moment, 1e-12);
    for (int f : {kOpen, kHigh, kLow, kClose})
      EXPECT_EQ(back.Bar(i)->Fields[static_cast<std::size_t>(f)],
                h.Bar(i)->Fields[static_cast<std::size_t>(f)]);
  }
  EXPECT_EQ(back.Bar(1)->Fields[kOpenInt], 300);
  // Bar 2 had open interest 5 and no volume. In the fifth column the 5 cannot be told from a
  // volume, so it comes back as one. A bar like this does not survive the round trip unchanged.
  EXPECT_EQ(back.Bar(2)->Fields[kVolume], 5);
  EXPECT_TRUE(back.Loaded);
}

TEST_F(TextPriceFiles, IntradayBoundAndTimes) {
  // The bound itself still counts as intraday: a tick of exactly 0.9 day writes times, while one
  // larger by a billionth part writes dates only.
  const double bound = 0.9 * DayInCenturies;
  struct Case {
    double tick;
    const char* header;
  } cases[] = {{bound, "//INTRADAY\r\n"}, {bound * (1 + 1e-9), "//NONINTRADAY\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    TTime_Set h(10, c.tick);
    h.StandardOffset = -5;
    // 15.25 hours UT less five hours is 10:15 local, the time expected in the text below.
    AddBar(h, DateToCenturies(2003, 1, 2, 15.25), 1, 2, 0.5, 1.5, kMissing, kMissing);
    h.AfterLoad();
    const std::string file = dir_.file("t.txt");
    ASSERT_TRUE(h.WriteAsciiFile(file, 0, false, true));
    const std::string text = ReadText(file);
    EXPECT_EQ(text.substr(0, std::strlen(c.header)), c.header);
    if (c.tick == bound) {
      EXPECT_NE(text.find("01/02/2003   10:15:00,"), std::string::npos) << text;
    }
  }
  // An intraday file read back gets its time from the header.
  TTime_Set h(10, DayInCenturies / 24);
  h.StandardOffset = -5;
  AddBar(h, DateToCenturies(2003, 1, 2, 15.25), 1, 2, 0.5, 1.5, kMissing, kMissing);
  AddBar(h, DateToCenturies(2003, 1, 2, 16.25), 1, 2, 0.5, 1.25, kMissing, kMissing);
  h.AfterLoad();
  const std::string file = dir_.file("i.txt");
  ASSERT_TRUE(h.WriteAsciiFile(file, 0, false, true));
  TTime_Set back(10, DayInCenturies / 24);
  back.StandardOffset = -5;  // the same exchange
  ASSERT_EQ(back.ImportAsciiFile(file, nullptr, kMissing, nullptr, false, 5, 0, -1), 0);
  ASSERT_EQ(back.BarCount(), 2);
  EXPECT_NEAR(back.Bar(2)->Moment, h.Bar(2)->Moment, 1e-12);
}

TEST_F(TextPriceFiles, IndicatorColumnsAndCloseRecords) {
  TTime_Set h(10, DayInCenturies);
  AddBar(h, Day(1), 10, 11, 9, 10.5, kMissing, kMissing);
  AddBar(h, Day(2), 10.5, 12, 10, 11.5, kMissing, kMissing);
  h.AfterLoad();
  h.FieldNames[8] = "MA";
  // Only bar 2 gets a value in slot 8, so the line of bar 1 must end at its close and not carry a
  // placeholder.
  h.Bar(2)->Fields[8] = 11;
  const std::string file = dir_.file("ind.txt");
  // The third argument adds the indicator columns and the fourth the header line. Without the
  // header no "//" may occur in the file.
  ASSERT_TRUE(h.WriteAsciiFile(file, 0, true, false));
  const std::string text = ReadText(file);
  EXPECT_EQ(text.find("//"), std::string::npos);
  // Only named slots with a value; the one value of slot 8 has no range.
  EXPECT_NE(text.find(", 10.5000\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(", 11.5000,       11.00\r\n"), std::string::npos) << text;

  const std::string records = dir_.file("closes.bin");
  ASSERT_TRUE(h.WriteCloseRecords(records));
  const std::string bytes = ReadText(records);
  // Two bars of two doubles each, moment then close, make 2 * 16 bytes. The second record starts
  // at byte 16. The slots beyond the close are not part of a record.
  ASSERT_EQ(bytes.size(), 32u);
  double moment = 0, close = 0;
  std::memcpy(&moment, bytes.data() + 16, 8);
  std::memcpy(&close, bytes.data() + 24, 8);
  EXPECT_EQ(moment, Day(2));
  EXPECT_EQ(close, 11.5);
}

TEST_F(TextPriceFiles, BadLinesAndTheErrorPrompt) {
  std::vector<std::string> lines = {"Date,Open,High,Low,Close"};
  for (const std::string& l : DailyLines(4)) lines.push_back(l);
  lines.insert(lines.begin() + 3, "//comment");
  // The lines now run: header, two bars, comment, garbage, two bars, cut line. The header is
  // counted although it is no bar, the comment is not, and so garbage gets number 4.
  lines.insert(lines.begin() + 4, "garbage");
  lines.push_back("01/3");  // cut off at the end
  struct Case {
    std::int32_t answer;
    std::int32_t result;
    // Stop gives up the whole import, so even the two bars read before the bad line are not kept.
    std::int32_t bars;
  } cases[] = {{kLineErrorStop, 2, 0}, {kLineErrorIgnore, 0, 4}, {kLineErrorIgnoreAll, 0, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    std::vector<std::pair<std::string, std::int32_t>> asked;
    LineErrorDialog() = [&](const std::string& line, std::int32_t n) {
      asked.emplace_back(line, n);
      return c.answer;
    };
    TTime_Set h(10, DayInCenturies);
    TLineImportSettings s;
    s.Layout.DateLayout = 5;
    s.Layout.Columns = {1, 2, 3, 4, 0, 0, 0};
    std::string last;
    std::int32_t count = 0;
    EXPECT_EQ(h.ImportPriceLines("x", &lines, s, last, count, nullptr), c.result);
    EXPECT_EQ(h.BarCount(), c.bars);
    // The header, the comment and the cut last line ask nothing; the bad
    // line is the fourth line that was not skipped.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, "garbage");
    EXPECT_EQ(asked[0].second, 4);
  }
  // Without the dialog a bad line stops the import.
  LineErrorDialog() = nullptr;
  // The same lines with no dialog set: the result is that of the answer Stop, since nobody can
  // allow the import to go on.
  TTime_Set h(10, DayInCenturies);
  EXPECT_EQ(h.ImportAsciiFile("", &lines, kMissing, nullptr, false, 5, 0, -1), 2);
  EXPECT_EQ(h.BarCount(), 0);
}

TEST_F(TextPriceFiles, FullImportEnds) {
  // LastLines 3 on 10 lines reads the last 4.
  TTime_Set h(100, DayInCenturies);
  TLineImportSettings s;
  s.Layout.DateLayout = 5;
  s.Layout.Columns = {1, 2, 3, 4, 0, 0, 0};
  s.LastLines = 3;
  const auto ten = DailyLines(10);
  std::string last;
  std::int32_t count = 0;
  ASSERT_EQ(h.ImportPriceLines("src.txt", &ten, s, last, count, nullptr), 0);
  EXPECT_EQ(h.BarCount(), 4);
  EXPECT_EQ(h.Bar(1)->Fields[kClose], 8);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(last, ten.back());
  EXPECT_EQ(h.LoadedFileName, "src.txt");

  // A full history ends with 3 and nothing loaded.
  s.LastLines = -1;
  // Room for three bars against ten lines. LastLines is -1 by now, so all ten are offered and the
  // fourth bar finds no place.
  TTime_Set small(3, DayInCenturies);
  EXPECT_EQ(small.ImportPriceLines("s", &ten, s, last, count, nullptr), 3);
  EXPECT_EQ(small.BarCount(), 0);

  // The load break empties the history.
  TTime_Set big(500, DayInCenturies);
  std::vector<std::string> many;
  for (int i = 0; i < 150; ++i)
    many.push_back(StrFormat("%02d/%02d/%d,1,2,0.5,%d", 1 + i % 12, 1 + i / 12, 2003, i));
  std::vector<std::string> shown;
  EXPECT_EQ(big.ImportPriceLines("s", &many, s, last, count,
                                 [&](const std::string& t) {
                                   shown.push_back(t);
                                   big.LoadBreak = true;
                                 }),
            12);
  EXPECT_EQ(big.BarCount(), 0);
  EXPECT_EQ(shown, std::vector<std::string>{"Line 100"});

  // No lines and no file: 1, and the history loaded before stays.
  EXPECT_EQ(h.ImportPriceLines(dir_.file("none.txt"), nullptr, s, last, count, nullptr), 1);
  EXPECT_EQ(h.BarCount(), 4);
}

// The price files of tests/price/files/samples, as traders have them.
std::string Sample(const char* name) {
  // The folder is fixed when the tests are built, so the samples are found from whatever directory
  // the tests are started in.
  return std::string(PENDREL_SOURCE_DIR) + "/tests/price/files/samples/" + name;
}

TLineImportSettings IsoDaily() {
  TLineImportSettings s;
  s.Layout.DateLayout = 12;  // YYYY-MM-DD
  // The entries give the places of the values after the date, here four prices and the volume. A 0
  // stands for a value the file does not have.
  s.Layout.Columns = {1, 2, 3, 4, 5, 0, 0};
  return s;
}

std::vector<std::string> SampleLines(const char* name) {
  std::vector<std::string> lines;
  std::string text;
  EXPECT_TRUE(platform::ReadFileBytes(Sample(name), text));
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find("\r\n", from);
    // A last line without an ending runs to the end of the text. The step of two below then lands
    // past the end, which finishes the loop.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

TEST_F(TextPriceFiles, ADayPastItsMonthDoesNotRead) {
  // "1990-02-30" read on would be 2 March and take that day's place.
  std::vector<std::string> asked;
  LineErrorDialog() = [&](const std::string& line, std::int32_t) {
    asked.push_back(line);
    return kLineErrorIgnore;
  };
  TTime_Set h(100, DayInCenturies);
  std::string last;
  std::int32_t count = 0;
  // The file has the impossible date between real ones, so the dialog is asked once and the import
  // goes on after the answer Ignore.
  ASSERT_EQ(
      h.ImportPriceLines(Sample("impossible_date.csv"), nullptr, IsoDaily(), last, count, nullptr),
      kImportDone);
  EXPECT_EQ(asked, std::vector<std::string>{"1990-02-30,11.25,11.75,11.00,11.50,1300"});
  ASSERT_EQ(h.BarCount(), 5);
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(h.Bar(3)->Moment, year, month, day, hours, packed);
  // Month and day are packed into one number: 302 is 2 March. The close of 11.55, not the 11.50 of
  // the refused line, shows that the real bar of that day was kept.
  EXPECT_EQ(month * 100 + day, 302);
  EXPECT_EQ(h.Bar(3)->Fields[kClose], 11.55);
  EXPECT_EQ(h.Bar(2)->Fields[kClose], 11.40);

  // As the first or the last line it is passed over without a word.
  const std::vector<std::string> lines = SampleLines("impossible_date.csv");
  const std::vector<std::string> first(lines.begin() + 2, lines.end());
  const std::vector<std::string> at_end(lines.begin() + 1, lines.begin() + 3);
  for (const auto* given : {&first, &at_end}) {
    asked.clear();
    // The count is one less than the number of lines given: only the line with the impossible date
    // is left out, whether it stands first or last.
    ASSERT_EQ(h.ImportPriceLines("x", given, IsoDaily(), last, count, nullptr), kImportDone);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(h.BarCount(), static_cast<std::int32_t>(given->size()) - 1);
  }
}

TEST_F(TextPriceFiles, ALastLineCutInsideItsValuesIsPassedOver) {
  // With no dialog a line reported as bad would end the import with kImportStoppedAtLine. The
  // result kImportDone therefore shows that the cut line was not reported.
  LineErrorDialog() = nullptr;
  TTime_Set h(100, DayInCenturies);
  // Switches every slot on beforehand, so that a wrong change to the close-only view would be seen
  // as slots switched off.
  h.ShownSlots.set();
  std::string last;
  std::int32_t count = 0;
  ASSERT_EQ(
      h.ImportPriceLines(Sample("cut_last_line.csv"), nullptr, IsoDaily(), last, count, nullptr),
      kImportDone);
  ASSERT_EQ(h.BarCount(), 4);
  EXPECT_EQ(h.Bar(4)->Fields[kClose], 52.05);
  // Not switched to the close-only line.
  EXPECT_TRUE(h.ShownSlots.test(kOpen) && h.ShownSlots.test(kVolume));

  // The same line cut on the file being appended and on a newest-first file.
  TTime_Set before(100, DayInCenturies);
  const std::vector<std::string> lines = SampleLines("cut_last_line.csv");
  // The header and the first bar only, so the history to be appended to already holds the bar the
  // file begins with.
  const std::vector<std::string> head(lines.begin(), lines.begin() + 2);
  ASSERT_EQ(before.ImportPriceLines("x", &head, IsoDaily(), last, count, nullptr), kImportDone);
  ASSERT_EQ(before.BarCount(), 1);
  TLineImportSettings doubles_out = IsoDaily();
  doubles_out.ExcludeDoubles = true;  // the bar where the two meet
  ASSERT_EQ(before.AppendPriceLines(Sample("cut_last_line.csv"), nullptr, kMissing, doubles_out,
                                    last, count, nullptr, 1e10),
            kImportDone);
  // One bar held and four in the file share one day, so with doubles excluded the total is 1 + 4 -
  // 1 = 4. The cut line adds nothing here either.
  EXPECT_EQ(before.BarCount(), 4);
  std::vector<std::string> newest_first(lines.rbegin(), lines.rend() - 1);
  newest_first.insert(newest_first.begin(), "Date,Open,High,Low,Close,Volume");
  // Reversing the lines put the cut line right after the header. The swap exchanges it with the
  // last line, because only a line at the end of the file may be passed over as cut off.
  std::swap(newest_first.back(), newest_first[1]);  // the cut line last again
  TLineImportSettings reversed = IsoDaily();
  reversed.NewestFirst = true;
  ASSERT_EQ(h.ImportPriceLines("x", &newest_first, reversed, last, count, nullptr), kImportDone);
  EXPECT_EQ(h.BarCount(), 4);

  // A last bar whole but for its Volume stays (the program's own files
  // leave it out), and a file of one value column keeps its Open-only rule.
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::int32_t bars;
  } cases[] = {
      {"no volume",
       {"2006-12-27,52,52.4,51.85,52.3,1987600", "2006-12-28,52.3,52.45,51.9,52.05"},
       2},
      {"closes only", {"2006-12-27,52.3", "2006-12-28,52.05"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(h.ImportPriceLines("x", &c.lines, IsoDaily(), last, count, nullptr), kImportDone);
    EXPECT_EQ(h.BarCount(), c.bars);
  }
  // These checks look at the history as the last case left it, so "closes only" has to stay last
  // in the table. One value per line fills the close and leaves a single slot shown.
  EXPECT_EQ(h.Bar(2)->Fields[kClose], 52.05);
  EXPECT_EQ(h.ShownSlots.count(), 1u);
}

TEST_F(TextPriceFiles, AByteOrderMarkIsNoPartOfTheFirstLine) {
  LineErrorDialog() = nullptr;
  for (const char* name : {"bom_no_header.csv", "bom_header.csv"}) {
    SCOPED_TRACE(name);
    TTime_Set h(100, DayInCenturies);
    std::string last;
    std::int32_t count = 0;
    ASSERT_EQ(h.ImportPriceLines(Sample(name), nullptr, IsoDaily(), last, count, nullptr),
              kImportDone);
    // In the file without a header the mark stands directly before the first date. If it were left
    // in, that line would not read as a bar and, being the first, would be dropped without a word,
    // leaving three bars.
    ASSERT_EQ(h.BarCount(), 4);
    EXPECT_EQ(h.Bar(1)->Fields[kOpen], 51.20);

    TDataFeed_Info info;
    info.FromFile.FileName = Sample(name);
    info.FromFile.DateLayout = 12;
    info.FromFile.Columns = {1, 2, 3, 4, 5, 0, 0};
    TTime_Set from_source(100, DayInCenturies);
    // Goes through the source description instead of the line settings. The mark has to be removed
    // on this way too.
    ASSERT_EQ(from_source.LoadFromSource(info, nullptr, false, kMissing), kImportDone);
    EXPECT_EQ(from_source.BarCount(), 4);

    // Appended after an older bar, the first line is a bar too.
    TTime_Set appended(100, DayInCenturies);
    // A bar of 1 December, older than the sample's bars, so that all four are appended and the
    // total becomes five.
    AddBar(appended, DateToCenturies(2006, 12, 1, 14.5), 50, 51, 49, 50.5, 1000, kMissing);
    appended.AfterLoad();
    ASSERT_EQ(appended.AppendPriceLines(Sample(name), nullptr, kMissing, IsoDaily(), last, count,
                                        nullptr, 1e10),
              kImportDone);
    EXPECT_EQ(appended.BarCount(), 5);
  }
}

// A loaded history with a figure, and what of it a load that fails must
// leave as it was.
struct HistoryState {
  std::vector<double> moments;
  std::vector<double> closes;
  std::size_t figures = 0;
  bool loaded = false;
  std::string file, file_name;
  TSlotSet shown;
  double last_bar = 0;
  // The defaulted comparison covers each member, so a member added to the struct is compared
  // without further code. Doubles are compared exactly, which suits a history that must not have
  // been touched.
  bool operator==(const HistoryState&) const = default;
};

HistoryState StateOf(const TTime_Set& h) {
  HistoryState state;
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) {
    state.moments.push_back(h.Bar(i)->Moment);
    state.closes.push_back(h.Bar(i)->Fields[kClose]);
    // Also checks the chain while copying. For the first and last bar the neighbour number lies
    // outside the bars held, and the link has to equal what Bar gives for it.
    EXPECT_EQ(h.Bar(i)->Prev, h.Bar(i - 1));
    EXPECT_EQ(h.Bar(i)->Next, h.Bar(i + 1));
  }
  state.figures = h.Primitives().size();
  state.loaded = h.Loaded;
  state.file = h.LoadedFile;
  state.file_name = h.LoadedFileName;
  state.shown = h.ShownSlots;
  state.last_bar = h.LastBarTime;
  return state;
}

TEST_F(TextPriceFiles, ALoadThatFailsLeavesTheHistoryAndItsFigures) {
  TLineImportSettings s = IsoDaily();
  std::vector<std::string> many = {"2006-12-01,1,2,0.5,1.5"};
  // The months have 28 days here, so the dates are real and rising: i = 149 gives 10 June 2007.
  // With the line above that makes 151 bars, enough to overflow a capacity of 50 and to reach a
  // progress call.
  for (int i = 0; i < 150; ++i)
    many.push_back(StrFormat("2007-%02d-%02d,1,2,0.5,%d", 1 + i / 28, 1 + i % 28, i));
  std::vector<std::string> bad_in_the_middle = SampleLines("impossible_date.csv");
  const std::vector<std::string> nothing_reads = {"a", "b", "c"};
  struct Case {
    const char* what;
    std::int32_t answer;  // of the Error dialog
    std::int32_t capacity;
    bool stop_at_progress;
    const std::vector<std::string>* lines;
    std::int32_t result;
  } cases[] = {
      {"Stop in the Error dialog", kLineErrorStop, 100, false, &bad_in_the_middle,
       kImportStoppedAtLine},
      {"history full", kLineErrorIgnore, 50, false, &many, kImportHistoryFull},
      {"break", kLineErrorIgnore, 500, true, &many, kImportBreak},
      {"no file", kLineErrorIgnore, 100, false, nullptr, kImportFileMissing},
      {"no line reads", kLineErrorIgnoreAll, 100, false, &nothing_reads, kImportNothingRead},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineErrorDialog() = [&](const std::string&, std::int32_t) { return c.answer; };
    TTime_Set h(c.capacity, DayInCenturies);
    const auto cut = SampleLines("cut_last_line.csv");
    std::string last;
    std::int32_t count = 0;
    // Gives the history four bars to lose. A figure and an extra shown slot are added next, so
    // that the state compared afterwards covers more than the bars.
    ASSERT_EQ(h.ImportPriceLines("prices.csv", &cut, s, last, count, nullptr), kImportDone);
    h.AddPrimitive(std::make_unique<TPrimitiveAbstract>());
    h.ShownSlots.set(7);
    const HistoryState before = StateOf(h);
    // Writes the flag on each call, true only in the "break" case. In the other cases progress
    // calls leave the load running.
    auto progress = [&](const std::string&) { h.LoadBreak = c.stop_at_progress; };
    // A case without lines passes the name of a file that does not exist. The other cases use a
    // name different from "prices.csv", so a load that failed but still changed the file name
    // would show in the comparison.
    EXPECT_EQ(h.ImportPriceLines(c.lines ? "other.csv" : dir_.file("none.csv"), c.lines, s, last,
                                 count, progress),
              c.result);
    EXPECT_TRUE(StateOf(h) == before);
    EXPECT_EQ(h.BarCount(), 4);
  }
  // A load that ends well replaces the bars and the figures go.
  LineErrorDialog() = nullptr;
  TTime_Set h(100, DayInCenturies);
  std::string last;
  std::int32_t count = 0;
  // A figure added before a load that succeeds. It belongs to the old bars and must be gone
  // afterwards.
  h.AddPrimitive(std::make_unique<TPrimitiveAbstract>());
  const std::vector<std::string> two(many.begin(), many.begin() + 2);
  ASSERT_EQ(h.ImportPriceLines("new.csv", &two, s, last, count, nullptr), kImportDone);
  EXPECT_EQ(h.BarCount(), 2);
  EXPECT_TRUE(h.Primitives().empty());
  EXPECT_EQ(h.LoadedFileName, "new.csv");
}

TEST_F(TextPriceFiles, AStoppedAppendCompletesTheBarsItKept) {
  std::string last;
  std::int32_t count = 0;
  const std::vector<std::string> old = {"2006-12-20,50,51,49,50.5,1000",
                                        "2006-12-21,50.5,51.5,50,51,1100"};
  // The third line has a date but no readable price. Two bars come before it and two after it, so
  // the bars kept show where the append ended.
  const std::vector<std::string> added = {
      "2006-12-22,51.20,51.90,51.05,51.80,2104300", "2006-12-26,51.85,52.10,51.60,51.95,1654200",
      "2006-12-27,oops", "2006-12-28,52.30,52.45,51.90,52.05,1732100",
      "2006-12-29,52.05,52.27,51.95,52.10,1402000"};
  struct Case {
    const char* what;
    std::int32_t capacity;
    bool stop_at_progress;
    std::int32_t result;
    // The expected count includes the two bars held before. The bad line lets two more in, 2 + 2 =
    // 4. A capacity of 3 lets in one.
    std::int32_t bars;
  } cases[] = {
      {"a bad line", 100, false, kImportStoppedAtLine, 4},
      {"history full", 3, false, kImportHistoryFull, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTime_Set h(c.capacity, DayInCenturies);
    ASSERT_EQ(h.ImportPriceLines("old.csv", &old, IsoDaily(), last, count, nullptr), kImportDone);
    // Remembered to show that the end of the history moved with the bars kept, although the append
    // returned an error.
    const double old_end = h.LastBarTime;
    EXPECT_EQ(
        h.AppendPriceLines("new.csv", &added, kMissing, IsoDaily(), last, count, nullptr, 1e10),
        c.result);
    ASSERT_EQ(h.BarCount(), c.bars);
    // The history ends at the last bar kept, which has its statistics.
    EXPECT_GT(h.LastBarTime, old_end);
    EXPECT_EQ(h.LastBarTime, h.Bar(c.bars)->Moment);
    EXPECT_NE(h.Bar(c.bars)->Stat(24), kMissingSingle);
    EXPECT_EQ(h.Bar(c.bars)->Prev, h.Bar(c.bars - 1));
    // The range of the field has to cover the last bar kept, so the ranges are brought up to date
    // after a stopped append as well.
    EXPECT_EQ(h.FieldMax[kHigh] >= h.Bar(c.bars)->Fields[kHigh], true);
  }
  // The break keeps the bars held and those appended so far.
  TTime_Set h(500, DayInCenturies);
  ASSERT_EQ(h.ImportPriceLines("old.csv", &old, IsoDaily(), last, count, nullptr), kImportDone);
  std::vector<std::string> many;
  for (int i = 0; i < 300; ++i)
    many.push_back(StrFormat("2007-%02d-%02d,1,2,0.5,%d", 1 + i / 28, 1 + i % 28, i + 1));
  // The callback asks for the break on its first call. By the time the append ends, 200 of the 300
  // lines have become bars, and unlike in a full import they stay.
  EXPECT_EQ(h.AppendPriceLines(
                "many.csv", &many, kMissing, IsoDaily(), last, count,
                [&](const std::string&) { h.LoadBreak = true; }, 1e10),
            kImportBreak);
  EXPECT_EQ(h.BarCount(), 2 + 200);
  EXPECT_EQ(h.LastBarTime, h.Bar(202)->Moment);
}

TEST_F(TextPriceFiles, MarketDialogBeforeTheImport) {
  TTime_Set h(100, DayInCenturies);
  const auto three = DailyLines(3);
  ASSERT_EQ(h.ImportAsciiFile("", &three, kMissing, nullptr, false, 5, 0, -1), 0);
  bool asked_daily = false;
  PriceDialogs().AskMarketLocation = [&asked_daily](TMarketLocationQuery& q) {
    asked_daily = q.DailyData;
    // False is the answer Cancel. The query is looked at first, to see that the dialog is told the
    // data is daily.
    return false;
  };
  TLineImportSettings s;
  s.Layout.DateLayout = 5;
  s.Layout.Columns = {1, 2, 3, 4, 0, 0, 0};
  s.AskMarket = true;
  const auto five = DailyLines(5);
  std::string last;
  std::int32_t count = 0;
  // Cancel leaves the history untouched...
  EXPECT_NE(h.ImportPriceLines("s", &five, s, last, count, nullptr), 0);
  EXPECT_TRUE(asked_daily);
  EXPECT_EQ(h.BarCount(), 3);
  EXPECT_TRUE(h.Loaded);
  // ... unless the import is to go on without the market.
  s.ContinueWithoutMarket = true;
  EXPECT_EQ(h.ImportPriceLines("s", &five, s, last, count, nullptr), 0);
  EXPECT_EQ(h.BarCount(), 5);
  // OK takes the dialog's trading start for the bars of the import.
  PriceDialogs().AskMarketLocation = [](TMarketLocationQuery& q) {
    // The trading start is local time: 10 o'clock with the offset of -5 gives the 15 hours UT
    // checked below.
    q.TradingStart = 10;
    return true;
  };
  EXPECT_EQ(h.ImportPriceLines("s", &five, s, last, count, nullptr), 0);
  EXPECT_NEAR(h.Bar(1)->Moment, DateToCenturies(2003, 1, 1, 15), 1e-12);
}

TEST_F(TextPriceFiles, BinaryAndLongLines) {
  // A binary file: every line fails, the first one silently; the import
  // stops at the next one.
  std::string binary;
  // As 37 and 256 have no common factor, each byte value occurs within any 256 steps, line ends
  // and zero bytes included. The 600 bytes therefore split into several lines.
  for (int i = 0; i < 600; ++i) binary += static_cast<char>((i * 37) % 256);
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("bin.dat"), binary));
  TTime_Set h(10, DayInCenturies);
  EXPECT_EQ(h.ImportAsciiFile(dir_.file("bin.dat"), nullptr, kMissing, nullptr, false, 5, 0, -1),
            2);
  EXPECT_EQ(h.BarCount(), 0);
  // A line longer than 255 characters is cut: what stands beyond is not read.
  std::vector<std::string> lines = {"01/02/2003,1,2,0.5,1.5" + std::string(300, ' ') + ",x",
                                    "01/03/2003,1,2,0.5,1.25"};
  // The ",x" stands after 22 + 300 characters, far beyond the cut at 255, so it cannot spoil the
  // line and both lines give bars.
  EXPECT_EQ(h.ImportAsciiFile("", &lines, kMissing, nullptr, false, 5, 0, -1), 0);
  EXPECT_EQ(h.BarCount(), 2);
  // A missing file leaves the history as it was.
  EXPECT_EQ(
      h.ImportAsciiFile(dir_.file("missing.txt"), nullptr, kMissing, nullptr, false, 5, 0, -1), 1);
  EXPECT_EQ(h.BarCount(), 2);
}

TEST_F(TextPriceFiles, Appending) {
  TTime_Set h(100, DayInCenturies);
  const auto five = DailyLines(5);
  ASSERT_EQ(h.ImportAsciiFile("", &five, kMissing, nullptr, false, 5, 0, -1), 0);
  // Lines handed over in memory are named by the program's own lines file.
  EXPECT_EQ(h.LoadedFileName, kImportedLinesSource);
  // Kept for the check further down: an append adds the new source to the name already there,
  // joined by " + ", instead of replacing it.
  const std::string loaded = h.LoadedFile;
  // Bars all before the last one add nothing, and the completion step runs.
  h.Warnings.push_back("old");
  // Days 1 to 3 while the last bar is day 5. The append adds no bar but still ends well, and the
  // warning left from before is cleared by the completion step.
  const std::vector<std::string> old(five.begin(), five.begin() + 3);
  EXPECT_EQ(h.ImportAsciiFile("", &old, kMissing, nullptr, true, 5, 0, -1), 0);
  EXPECT_EQ(h.BarCount(), 5);
  EXPECT_TRUE(h.Warnings.empty());
  EXPECT_EQ(h.LoadedFile, loaded + " + " + ProgramFilePath("") + kImportedLinesSource);

  const auto nine = DailyLines(9);
  // Days 6 to 9 are new, but the last argument of 2 limits the append, so the history grows by two
  // bars only, from five to seven.
  EXPECT_EQ(h.ImportAsciiFile("", &nine, kMissing, nullptr, true, 5, 0, 2), 0);
  EXPECT_EQ(h.BarCount(), 7);
  // A bad line in the middle ends the append; the bars held stay.
  std::vector<std::string> bad = {"01/08/2003,1,2,0.5,1", "bad", "01/09/2003,1,2,0.5,1"};
  TLineImportSettings s;
  s.Layout.DateLayout = 5;
  s.Layout.Columns = {1, 2, 3, 4, 0, 0, 0};
  std::string last;
  std::int32_t count = 0;
  // The first line is added before the bad one is met, which gives eight bars. The text handed
  // back is the line at which the append ended, not the last one that was read well.
  EXPECT_EQ(h.AppendPriceLines("b", &bad, kMissing, s, last, count, nullptr, 10000.0), 2);
  EXPECT_EQ(h.BarCount(), 8);
  EXPECT_EQ(last, "bad");
}

// What one full import did: its result, the history it left, and every
// dialog and progress call on the way.
struct ImportRun {
  std::int32_t result = -1;
  std::string last_line;
  std::int32_t line_count = 0;
  // Dialog and progress calls share one list, so two runs are equal only if both kinds of calls
  // came in the same order.
  std::vector<std::string> calls;
  std::vector<std::vector<double>> bars;
  std::string shown;
};

// Reads the lines with `threads` workers reading ahead; `answers` are the
// error dialog's answers in turn, `break_at` the progress call on which the
// user stops the load (0 none).
ImportRun RunImport(const std::vector<std::string>& lines, const std::string& file, int threads,
                    const std::vector<std::int32_t>& answers, int break_at, std::int32_t capacity,
                    bool drop_repeats) {
  ImportRun run;
  TTime_Set h(capacity, DayInCenturies);
  std::size_t answered = 0;
  LineErrorDialog() = [&](const std::string& line, std::int32_t n) {
    run.calls.push_back("error " + std::to_string(n) + ": " + line);
    // When the prepared answers run out the dialog ignores the line, so a case lists only the
    // answers that matter to it.
    return answered < answers.size() ? answers[answered++] : kLineErrorIgnore;
  };
  int progress_calls = 0;
  auto progress = [&](const std::string& caption) {
    run.calls.push_back("progress " + caption);
    // The counter is raised before the comparison and so starts at 1, which is why a break_at of 0
    // never stops the load.
    if (++progress_calls == break_at) h.LoadBreak = true;
  };
  TLineImportSettings s;
  s.Layout.DateLayout = 5;
  s.Layout.Columns = {1, 2, 3, 4, 5, 0, 0};
  s.ExcludeDoubles = drop_repeats;
  s.ParseThreads = threads;
  // An empty file name means that the lines are handed over in memory. Otherwise the pointer is
  // null and the importer reads the file itself.
  run.result = h.ImportPriceLines(file, file.empty() ? &lines : nullptr, s, run.last_line,
                                  run.line_count, progress);
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) {
    const TSingle_Time_Set& bar = *h.Bar(i);
    std::vector<double> values = {bar.Moment};
    values.insert(values.end(), bar.Fields.begin(), bar.Fields.end());
    // The links are stored as one more number, 1 when both neighbours are right, because addresses
    // differ from run to run and could not be compared.
    values.push_back(bar.Prev == h.Bar(i - 1) && bar.Next == h.Bar(i + 1) ? 1 : 0);
    run.bars.push_back(values);
  }
  run.shown = h.ShownSlots.to_string();
  return run;
}

TEST_F(TextPriceFiles, WorkersReadingAheadChangeNothing) {
  // Long enough for several chunks of lines read ahead, with the odd lines
  // spread over them and one at the very end.
  std::vector<std::string> lines = {"Date,Open,High,Low,Close,Volume"};
  for (int i = 0; i < 13000; ++i) {
    // Twelve months of 28 days make 336 dates a year, all real and each later than the one before:
    // i = 0 is 1 January 1950 and i = 336 is 1 January 1951.
    const int year = 1950 + i / 336, month = 1 + i / 28 % 12, day = 1 + i % 28;
    lines.push_back(StrFormat("%02d/%02d/%d,%d.5,%d,%d,%d.25,%d", month, day, year, i % 90 + 10,
                              i % 90 + 12, i % 90 + 9, i % 90 + 11, i));
    // Matches at i = 7, 3008, 6009, 9010 and 12011. These five lines are the ones the error dialog
    // is expected to ask about at the end of the test.
    if (i % 3001 == 7) lines.push_back("a line that is no bar " + std::to_string(i));
    if (i % 2500 == 3) lines.push_back(lines.back());                 // a double
    if (i % 4100 == 11) lines.push_back("01/01/1900,1,2,0.5,1.5,9");  // back in time
    if (i % 3700 == 5) lines.push_back(StrFormat("%02d/%02d/%d,,,,,", month, day, year + 200));
    if (i % 3900 == 9) lines.push_back(StrFormat("%02d/%02d/%d,7", month, day, year + 300));
    if (i % 1900 == 1) lines.push_back("// a comment\t{$ and more");
    if (i % 5000 == 2)
      lines.push_back(StrFormat("%02d/%02d/%d,1,2,0.5,1.5", month, day, year + 400) +
                      std::string(300, ' ') + ",x");
    // A stretch with nothing to turn into bars, so that workers reading ahead also meet lines that
    // yield no bar for a long while.
    if (i == 6000) lines.insert(lines.end(), 5000, "// a long run of skipped lines");
  }
  lines.push_back("03/04/20");
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const std::string file = dir_.file("long.txt");
  ASSERT_TRUE(test::WriteFileBytes(file, text));

  struct Case {
    const char* name;
    std::vector<std::int32_t> answers;
    int break_at;
    std::int32_t capacity;
    bool drop_repeats;
  } cases[] = {
      {"every bad line ignored", {kLineErrorIgnore}, 0, 100000, false},
      {"ignore all at the first", {kLineErrorIgnoreAll}, 0, 100000, true},
      {"stopped at the third bad line",
       {kLineErrorIgnore, kLineErrorIgnore, kLineErrorStop},
       0,
       100000,
       false},
      {"the user stops the load", {}, 57, 100000, false},
      {"the history fills up", {}, 0, 9000, false},
  };
  for (const Case& c : cases) {
    // Each case runs on the lines in memory and on the file with the same text, since the lines
    // reach the workers from a different source.
    for (const std::string& source : {std::string(), file}) {
      SCOPED_TRACE(std::string(c.name) + (source.empty() ? ", lines given" : ", from the file"));
      // The run without workers is the reference. The run with three has to match it in results,
      // calls and bars, also where the import is stopped while lines beyond that point may already
      // have been read.
      const ImportRun alone =
          RunImport(lines, source, 0, c.answers, c.break_at, c.capacity, c.drop_repeats);
      const ImportRun ahead =
          RunImport(lines, source, 3, c.answers, c.break_at, c.capacity, c.drop_repeats);
      EXPECT_EQ(ahead.result, alone.result);
      EXPECT_EQ(ahead.last_line, alone.last_line);
      EXPECT_EQ(ahead.line_count, alone.line_count);
      EXPECT_EQ(ahead.calls, alone.calls);
      EXPECT_EQ(ahead.shown, alone.shown);
      // ASSERT, because the loop below uses the same index for both runs.
      ASSERT_EQ(ahead.bars.size(), alone.bars.size());
      for (std::size_t i = 0; i < alone.bars.size(); ++i)
        ASSERT_EQ(ahead.bars[i], alone.bars[i]) << "bar " << i + 1;
    }
  }
  // The first case loads and meets every odd line on the way.
  const ImportRun loaded = RunImport(lines, file, 3, {kLineErrorIgnore}, 0, 100000, false);
  EXPECT_EQ(loaded.result, kImportDone);
  EXPECT_GT(loaded.bars.size(), 13000u);
  EXPECT_EQ(std::count_if(loaded.calls.begin(), loaded.calls.end(),
                          [](const std::string& call) { return call.rfind("error", 0) == 0; }),
            5);
}

TEST_F(TextPriceFiles, RealTimeTextUpdate) {
  TTime_Set h(100, DayInCenturies);
  const auto three = DailyLines(3);
  ASSERT_EQ(h.ImportAsciiFile("", &three, kMissing, nullptr, false, 5, 0, -1), 0);
  std::vector<std::string> feed = DailyLines(5);
  // The feed repeats days 1 to 3 with a new close for day 3, 3.75 instead of 4, and brings days 4
  // and 5.
  feed[2] = "01/03/2003,3,5,2,3.75";  // the last bar's close moved
  std::string text;
  for (const std::string& l : feed) text += l + "\r\n";
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("feed.txt"), text));
  TDataFeed_Info info;
  info.FromFile.FileName = dir_.file("feed.txt");
  info.FromFile.DateLayout = 5;
  info.FromFile.Columns = {1, 2, 3, 4, 0, 0, 0};
  // The result 3 fits one changed bar and two new ones. Running the same feed again finds nothing
  // to change and gives 0.
  EXPECT_EQ(h.UpdateFromTextFeed(info, kMissing), 3);
  EXPECT_EQ(h.BarCount(), 5);
  EXPECT_EQ(h.Bar(3)->Fields[kClose], 3.75);
  EXPECT_EQ(h.Bar(5)->Fields[kClose], 6);
  EXPECT_FALSE(h.FeedUpdateBusy);
  EXPECT_EQ(h.UpdateFromTextFeed(info, kMissing), 0);
  h.FeedUpdateBusy = true;
  feed.push_back("01/06/2003,6,8,5,7");
  EXPECT_EQ(h.UpdateFromTextFeed(info, kMissing), 0);
  info.FromFile.FileName = dir_.file("gone.txt");
  h.FeedUpdateBusy = false;
  // A feed file that does not exist counts as no change, and the busy flag must be down again
  // afterwards or later updates would be turned away.
  EXPECT_EQ(h.UpdateFromTextFeed(info, kMissing), 0);
  EXPECT_FALSE(h.FeedUpdateBusy);
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

// New York 1998 as its zone file gives it: summer time (-4) from April 5,
// winter time (-5) from October 25, both at 2:00 local.
T_TZ NewYork1998(const std::string& folder) {
  T_TZ zone;
  const std::string file = folder + "NewYork.tz";
  // The file counts offsets west of UT as positive: "4,4,5,1998,2" means -4 hours from month 4,
  // day 5, 1998, at 2:00. The second entry returns to -5 on 25 October.
  EXPECT_TRUE(test::WriteFileBytes(file, "Place=New York\r\n4,4,5,1998,2\r\n5,10,25,1998,2\r\n"));
  EXPECT_TRUE(zone.LoadFromFile(file));
  EXPECT_EQ(zone.Periods.size(), 2u);
  return zone;
}

// Writes the history as the program's own file and reads it into a history
// of the same exchange; every bar must come back with its moment and values.
void ExpectRoundTrip(const TTime_Set& h, const std::string& file) {
  ASSERT_TRUE(h.WriteAsciiFile(file, 0, false, true));
  TTime_Set back(h.Capacity(), h.TimeTick);
  // The reader needs the same zone, offset and default time as the writer, since the local times
  // in the file are turned into moments with them.
  back.ExchangeZone = h.ExchangeZone;
  back.StandardOffset = h.StandardOffset;
  back.DefaultTime = h.DefaultTime;
  ASSERT_EQ(back.ImportAsciiFile(file, nullptr, kMissing, nullptr, false, 5, 0, -1), 0);
  ASSERT_EQ(back.BarCount(), h.BarCount());
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) {
    SCOPED_TRACE(i);
    // Times are written to the second.
    EXPECT_NEAR(back.Bar(i)->Moment, h.Bar(i)->Moment, 0.01 / 86400 * DayInCenturies);
    // All six fields have to come back, so a bar given to this helper may lack its open interest,
    // or both it and the volume, but not the volume alone.
    for (int f = kOpen; f <= kOpenInt; ++f)
      EXPECT_EQ(back.Bar(i)->Fields[static_cast<std::size_t>(f)],
                h.Bar(i)->Fields[static_cast<std::size_t>(f)])
          << "field " << f;
  }
}

TEST_F(TextPriceFiles, IntradayRoundTripAcrossZonesAndSummerTime) {
  struct Case {
    const char* what;
    T_TZ zone;
    double standard_offset;
  } cases[] = {
      {"zone history with summer time", NewYork1998(dir_.path()), -5},
      {"no zone history, half-hour offset", T_TZ{}, 5.5},
      {"no zone history, offset other than the program's", T_TZ{}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TTime_Set h(400, DayInCenturies / 24);
    h.ExchangeZone = c.zone;
    h.StandardOffset = c.standard_offset;
    // Every 37 minutes and 13 seconds over the two days around the switch
    // to summer time, with volume and open interest and small prices.
    const double start = DateToCenturies(1998, 4, 4, 1);
    // Eighty steps of 2233 seconds cover 49 hours. The switch at 2:00 local is 7:00 UT on 5 April:
    // the bar for k = 48 is at 06:46:24 UT and the one for k = 49 at 07:23:37, so the change falls
    // between two bars.
    for (int k = 0; k < 80; ++k) {
      const double t = start + k * (37 * 60 + 13) / 86400.0 * DayInCenturies;
      // Prices with five decimals would be rounded by a fixed two-decimal format, so the writer
      // has to keep the further digits for the exact comparison to hold.
      AddBar(h, t, 1.23456 + k * 1e-5, 1.2399, 1.2301, 1.23455, 1000 + k, 77000 - k);
    }
    h.AfterLoad();
    ExpectRoundTrip(h, dir_.file("intraday.txt"));
  }
}

TEST_F(TextPriceFiles, OwnFilesReadBackAfterADecimalCommaImport) {
  TTime_Set h(10, DayInCenturies);
  h.StandardOffset = -5;
  AddBar(h, Day(1), 1230.5, 1240.25, 1220, 1234.375, 15000, 300);
  AddBar(h, Day(2), 1234, 1250, 1230, 1245.5, 16000, 310);
  AddBar(h, Day(3), 12.5, 1250, 1230, 1245.5, kMissing, kMissing);
  h.AfterLoad();
  // The import dialog leaves its switch as the user set it last.
  PriceProgram().DecimalComma = true;
  // The program's own files use a decimal point and commas between values. They must be read that
  // way even while the switch asks for decimal commas, and the switch itself must stay as it was.
  ExpectRoundTrip(h, dir_.file("own.txt"));
  EXPECT_TRUE(PriceProgram().DecimalComma);
}

// A source description carries the decimal-comma switch that held when it
// was made; loading it later reads the file with that switch.
TEST_F(TextPriceFiles, SourceDescriptionsKeepTheirDecimalComma) {
  // Both files hold the same prices, once with decimal commas and semicolons between the values,
  // once with points and commas, so one set of expected values serves both cases.
  ASSERT_TRUE(test::WriteFileBytes(
      dir_.file("comma.txt"), "01/02/2003;12,5;13,25;12;13\r\n01/03/2003;13;14,5;12,75;14\r\n"));
  ASSERT_TRUE(test::WriteFileBytes(
      dir_.file("point.txt"), "01/02/2003,12.5,13.25,12,13\r\n01/03/2003,13,14.5,12.75,14\r\n"));
  struct Case {
    const char* file;
    bool described, program_wide;
  } cases[] = {{"comma.txt", true, false}, {"point.txt", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TDataFeed_Info info;
    info.FromFile.FileName = dir_.file(c.file);
    info.FromFile.DateLayout = 5;
    info.FromFile.Columns = {1, 2, 3, 4, 0, 0, 0};
    info.FromFile.DecimalComma = c.described;
    // Set to the opposite of the description in both cases. A load that went by the program-wide
    // switch would take "12,5" or "12.5" by the wrong rule.
    PriceProgram().DecimalComma = c.program_wide;
    TTime_Set h(10, DayInCenturies);
    ASSERT_EQ(h.LoadFromSource(info, nullptr, false, kMissing), 0);
    ASSERT_EQ(h.BarCount(), 2);
    EXPECT_EQ(h.Bar(1)->Fields[kOpen], 12.5);
    EXPECT_EQ(h.Bar(1)->Fields[kHigh], 13.25);
    EXPECT_EQ(h.Bar(2)->Fields[kLow], 12.75);
    // The description's switch applies only during the load. Afterwards the program-wide one has
    // its former value again.
    EXPECT_EQ(PriceProgram().DecimalComma, c.program_wide);
  }
}

}  // namespace
}  // namespace pendrel
