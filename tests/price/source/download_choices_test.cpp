/*
 * Checks the choices and texts around downloading and importing prices: the table of bar sizes and
 * the search for the closest one, layout names and captions, import messages, export paths and the
 * stored portfolio list. The text tests compare whole strings, with Russian ones converted to code
 * page 1251 first. The file tests run in the fixture's directory and compare the portfolio file
 * byte by byte after a load and a save, so line ends count too.
 */
#include "price/source/download_choices.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "platform/text_codec.h"
#include "price/source/portfolio.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::Cp1251;

TEST(BarSizeTable, UsableEntriesAndFeedCodes) {
  const auto& table = BarSizeTable();
  int unusable = -1, unusable_count = 0;
  std::vector<std::string> codes;
  for (int i = 0; i < kBarSizeCount; ++i) {
    const TBarSize& size = table[static_cast<std::size_t>(i)];
    EXPECT_LE(std::string(size.Caption).size(), 10u);
    EXPECT_LE(std::string(size.FeedCode).size(), 5u);
    // An entry can be listed without being usable; exactly one is, and its position matters
    // because other code addresses sizes by index.
    if (!size.Usable) {
      ++unusable_count;
      unusable = i;
    }
    if (*size.FeedCode) codes.push_back(size.FeedCode);
    // Lengths must rise strictly, so no two entries describe the same interval.
    if (i > 0) {
      EXPECT_GT(size.Days, table[static_cast<std::size_t>(i - 1)].Days);
    }
  }
  EXPECT_EQ(unusable_count, 1);
  EXPECT_EQ(unusable, 19);
  EXPECT_STREQ(table[19].Caption, "4 d");
  ASSERT_EQ(codes.size(), 20u);
  EXPECT_EQ(codes.front(), "5S");
  EXPECT_EQ(codes.back(), "M");
  EXPECT_DOUBLE_EQ(BarSizeCenturies(18), DayInCenturies);
}

TEST(BarSizeTable, ClosestEntryByRelativeDifference) {
  // The distance is taken relative to the size of an entry, so 6.9 days is about 1.4 per cent away
  // from a week. Intervals beyond any sensible range and NaN, which compares false with
  // everything, both end at entry 2, whereas 500 days still gets the longest match.
  struct Case {
    const char* name;
    double days;
    int index;
  } cases[] = {
      {"15 minutes", 15.0 / 1440, 10},
      {"a day", 1, 18},
      {"a week less a little", 6.9, 20},
      {"four days is listed though not estimated", 4.2, 19},
      {"longer than a year", 500, 25},
      // Every relative difference is 1: the first entry wins.
      {"no interval", 0, 0},
      {"absurd interval", 1e60, 2},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ClosestBarSize(c.days), c.index);
  }
}

TEST(DownloadTexts, LayoutNamesTakeTheTimePattern) {
  // The time pattern is inserted between the date pattern and the column list. Time layout 0
  // inserts nothing, and a date layout without a name gives an empty text.
  EXPECT_EQ(DateLayoutName(5, 0), "MM/DD/YYYY  OHLC Vol O.I.");
  EXPECT_EQ(DateLayoutName(5, 1), "MM/DD/YYYY;hh:mm:ss  OHLC Vol O.I.");
  EXPECT_EQ(DateLayoutName(21, 3), "MM,YYYYs OHLC Vol O.I.");
  EXPECT_EQ(DateLayoutName(22, 0), "");
  EXPECT_EQ(TimeLayoutShownItem(0), Cp1251(u8"Не указан"));
  EXPECT_EQ(TimeLayoutShownItem(7), "DATE;214515");
}

TEST(DownloadTexts, FormatBoxCaptionShowsTheExample) {
  EXPECT_EQ(FormatBoxCaption(0, 1),
            Cp1251(u8"Date Format (31 Января 1979 ;21:45:15 =  790131;21:45:15)"));
  EXPECT_EQ(FormatBoxCaption(16, 0), "Date Format (31 Jan 1979  =  31/ 1/1979)");
  // The written form "Jan 1979 2145" has no day, so the example date is the first of the month and
  // not the 31st as above.
  EXPECT_EQ(FormatBoxCaption(18, 5), "Date/Time Format (1 Jan 1979  2145 =  Jan 1979 2145)");
  EXPECT_EQ(FormatBoxCaption(19, 0), "");
}

TEST(DownloadTexts, ImportResultMessages) {
  // A message depends on the result code and, for result 2, also on whether bars are being added
  // to a history. Code 0 and the unknown code 12 both give an empty text.
  struct Case {
    std::int32_t result;
    bool adding;
    std::string text;
  } cases[] = {
      {0, false, ""},
      {1, false, Cp1251(u8"Файл a.txt не найден")},
      {1, true, Cp1251(u8"Файл a.txt не найден")},
      // A load stopped in the "Error" dialog was answered there already.
      {2, false, ""},
      {2, true, Cp1251(u8"Ошибка формата\nстрока \"x,y\" номер 7")},
      {3, true,
       Cp1251(u8"Максимальное количество записей 250\nПредел задаёт первая строка файла "
              u8"Max_Bars_In_Pendrel.info в папке программы")},
      // No line read: the first that did not is named, on a load too.
      {6, false, Cp1251(u8"Ошибка формата\nстрока \"x,y\" номер 7")},
      {4, false, Cp1251(u8"Не хватает памяти")},
      {5, false, Cp1251(u8"Ошибка чтения файла a.txt")},
      {12, true, ""},
  };
  for (const Case& c : cases) {
    // Packs both inputs into one number for the failure output: result 3 while adding shows as 31.
    SCOPED_TRACE(c.result * 10 + c.adding);
    EXPECT_EQ(ImportResultMessage(c.result, c.adding, "a.txt", "x,y", 7, 250), c.text);
  }
  // A file name holding a format sign is shown, not interpreted.
  EXPECT_EQ(ImportResultMessage(1, false, "%s%n.txt", "", 0, 0),
            Cp1251(u8"Файл %s%n.txt не найден"));
}

class DownloadFiles : public test::ProgramStateTest {};

TEST_F(DownloadFiles, WwwExportStaysInItsFolder) {
  const std::string www = ProgramFilePath("WWW");
  // Only the last part of the given path is kept, with its extension replaced by .www, so folders
  // and steps upwards in the input have no effect. If nothing usable is left, as after a closing
  // slash or for "..", the path is empty.
  EXPECT_EQ(WwwExportPath("SP500.csv"), www + "SP500.www");
  EXPECT_EQ(WwwExportPath("/data/prices/SP500.txt"), www + "SP500.www");
  EXPECT_EQ(WwwExportPath("..\\..\\etc\\passwd"), www + "passwd.www");
  EXPECT_EQ(WwwExportPath("../../x/"), "");
  EXPECT_EQ(WwwExportPath(".."), "");
  EXPECT_EQ(WwwExportPath(""), "");
}

TEST_F(DownloadFiles, PortfolioListRoundTrip) {
  PortfolioEntries() = {"stale"};
  LoadPortfolio();
  EXPECT_TRUE(PortfolioEntries().empty());  // no file: empty list
  // The blank line is skipped and a bare line feed ends an entry as well as CR LF does; saving
  // then writes CR LF after every entry.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("Portfolio.pdl"), "SP*/data/*0\r\n\r\nDAX*/d2/*2\n"));
  LoadPortfolio();
  EXPECT_EQ(PortfolioEntries(), (std::vector<std::string>{"SP*/data/*0", "DAX*/d2/*2"}));
  PortfolioEntries().push_back("GOLD*/d3/*1");
  ASSERT_TRUE(SavePortfolio());
  EXPECT_EQ(test::ReadFileBytes(dir_.file("Portfolio.pdl")),
            "SP*/data/*0\r\nDAX*/d2/*2\r\nGOLD*/d3/*1\r\n");
}

// A folder path runs past 255 bytes: the entry is kept whole over a load
// and the save of the exit, and the file keeps its size.
TEST_F(DownloadFiles, LongPortfolioEntriesAreKeptWhole) {
  std::string folder = "/data";
  while (folder.size() < 392) folder += "/" + std::string(40, 'f');
  // The loop stops at 415 bytes, enough for the cut to 398; with three bytes on each side the
  // entry has 404.
  const std::string entry = "SP*" + folder.substr(0, 398) + "/*3";
  ASSERT_EQ(entry.size(), 404u);
  // The last entry has no line end. It must still be loaded, and the save adds the missing CR LF,
  // the only difference from the original bytes.
  const std::string file = "A*/a/*0\r\n" + entry + "\r\nB*/b/*1";
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("Portfolio.pdl"), file));
  LoadPortfolio();
  EXPECT_EQ(PortfolioEntries(), (std::vector<std::string>{"A*/a/*0", entry, "B*/b/*1"}));
  ASSERT_TRUE(SavePortfolio());
  EXPECT_EQ(test::ReadFileBytes(dir_.file("Portfolio.pdl")), file + "\r\n");
}

}  // namespace
}  // namespace pendrel
