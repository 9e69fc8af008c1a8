/*
 * These tests drive the small price array through its three ways in: the .pt1/.pt2 model files,
 * the text form of a download source, and LoadSmallTickArray, which fills the array from a source
 * of a given kind. The model tests write files into dir_ and read them back, or damage them first.
 * The loading tests build a history or price files with known closes and check which bars became
 * ticks. Many of them start from stale ticks, names or flags, so a value left over from before
 * shows up as a failure.
 */
#include "analysis/similarity/small_price_arrays.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/settings_file.h"
#include "foundation/time/calendar.h"
#include "metastock_folder.h"
#include "platform/os.h"
#include "price/files/task_file.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Times repeats the moments of Ticks because a load fills both from the one moment stored in a
// record. Classes stays empty here, while a loaded array has one class per tick.
TSmallTickArray ThreeTicks() {
  TSmallTickArray a;
  a.Ticks = {{1.03, 101.5}, {1.0300273785, 99.25}, {1.0300547570, 100.125}};
  a.Times = {1.03, 1.0300273785, 1.0300547570};
  a.TimeTick = "1H";
  a.Name = "Gold";
  return a;
}

// Weekday bars of the exchange at UTC-5 from Monday 6 January 2003, at
// 14:30 UT (9:30 at the exchange), closes 100 + i.
void AddDailyBars(TTime_Set& history, int count) {
  history.StandardOffset = -5;
  double day = DateToCenturies(2003, 1, 6, 14.5);
  for (int i = 0; i < count; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = day;
    bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = 100 + i;
    bar->Fields[kClose] = 100 + i;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
    // Bar 0 is a Monday, so i % 5 == 4 is a Friday and the next bar comes three days later. Bars 0
    // to 4 fall on 6 to 10 January and bar 5 on Monday the 13th.
    day += (i % 5 == 4 ? 3 : 1) * DayInCenturies;
  }
  history.AfterLoad();
}

// Compares tick i with bar i + 1, since bars are numbered from 1, so the ticks must begin at the
// oldest bar. Each close differs from the others, so a shift by one bar fails. About eight ticks
// are sampled: a count of 1000 gives a step of 142 and checks 0, 142 and so on to 994. A count of
// 0 skips the loop.
void ExpectTicksOfBars(const TSmallTickArray& a, const TTime_Set& history, int count) {
  ASSERT_EQ(a.Count(), count);
  ASSERT_EQ(a.Times.size(), static_cast<std::size_t>(count));
  EXPECT_TRUE(a.Classes.empty());
  for (int i = 0; i < count; i += std::max(1, count / 7)) {
    SCOPED_TRACE(i);
    const TSingle_Time_Set& bar = *history.Bar(i + 1);
    const auto k = static_cast<std::size_t>(i);
    // To some milliseconds: a task file keeps its bars as text.
    EXPECT_NEAR(a.Times[k], bar.Moment, 1e-10);
    // Times holds the moment in UT, but the tick itself holds exchange time, five hours earlier:
    // 14:30 becomes 9:30. The tolerance is only a few rounding steps of a double near 1.
    EXPECT_NEAR(a.Ticks[k].Time, a.Times[k] - 5 * DayInCenturies / 24, 1e-15);
    EXPECT_EQ(a.Ticks[k].Close, bar.Fields[kClose]);
  }
}

class SmallPriceArrays : public test::ProgramStateTest {};

TEST_F(SmallPriceArrays, ModelFilesRoundTripWhateverExtensionIsNamed) {
  static_assert(sizeof(TSmallTick) == kSmallTickBytes);
  const TSmallTickArray saved = ThreeTicks();
  for (const char* name : {"Gold", "Gold.pt1", "Gold.txt"}) {
    SCOPED_TRACE(name);
    // Both files go before each save, so finding them again proves that this name, even
    // "Gold.txt", led to the same pair.
    std::remove(dir_.file("Gold.pt1").c_str());
    std::remove(dir_.file("Gold.pt2").c_str());
    ASSERT_TRUE(saved.SaveToFiles(dir_.file(name)));
    const std::string pt2 = test::ReadFileBytes(dir_.file("Gold.pt2"));
    // Three records of 16 bytes, with no header before them.
    ASSERT_EQ(pt2.size(), 48u);
    // Record 1: its moment, then its close, little-endian doubles.
    double time = 0, close = 0;
    std::memcpy(&time, pt2.data() + 16, 8);
    std::memcpy(&close, pt2.data() + 24, 8);
    EXPECT_EQ(time, saved.Ticks[1].Time);
    EXPECT_EQ(close, saved.Ticks[1].Close);

    // The last name differs from the saved file in case, so on a file system that tells case apart
    // the load has to look past it.
    for (const char* read_as : {"Gold", "Gold.pt1", "gold.PT1"}) {
      SCOPED_TRACE(read_as);
      TSmallTickArray read;
      read.Name = "old";
      ASSERT_TRUE(read.LoadFromFiles(dir_.file(read_as)));
      ASSERT_EQ(read.Count(), 3);
      EXPECT_EQ(read.TimeTick, "1H");
      EXPECT_EQ(read.Name, "Gold");
      for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.Ticks[i].Time, saved.Ticks[i].Time);
        EXPECT_EQ(read.Ticks[i].Close, saved.Ticks[i].Close);
        EXPECT_EQ(read.Times[i], saved.Ticks[i].Time);
        // The saved array had no classes; loading gives each tick class 1.
        EXPECT_EQ(read.Classes[i], 1);
      }
    }
  }
}

TEST_F(SmallPriceArrays, LongNameAndTimeTickAreCutOnReading) {
  {
    // The inner block ends the life of the ini object before the file is read.
    TSpecIniFile ini(dir_.file("Long.pt1"));
    ini.WriteInteger("OPTIONS", "Count1", 0);
    ini.WriteString("OPTIONS", "TimeTick", "123456789012");
    ini.WriteString("OPTIONS", "Name", std::string(60, 'N'));
  }
  TSmallTickArray read;
  read.LoadFromFiles(dir_.file("Long"));
  EXPECT_EQ(read.TimeTick, "1234567890");
  EXPECT_EQ(read.Name, std::string(50, 'N'));
  EXPECT_EQ(read.Count(), 0);
}

TEST_F(SmallPriceArrays, CountIsHeldToTheRecordsTheFileHolds) {
  const std::string three = [] {
    std::string bytes(48, '\0');
    for (int i = 0; i < 3; ++i) {
      const double time = 1 + i, close = 10 + i;
      std::memcpy(bytes.data() + 16 * i, &time, 8);
      std::memcpy(bytes.data() + 16 * i + 8, &close, 8);
    }
    return bytes;
  }();
  // The count is the smaller of the stated one and the whole records in the .pt2, and never below
  // 0. For example, 40 bytes hold two records of 16 with 8 bytes left over, so a stated 3 gives 2.
  struct Case {
    const char* name;
    std::string count1;
    std::string pt2;  // "missing" for no file
    int count;
  } cases[] = {
      {"as stated", "3", three, 3},
      {"fewer stated than held", "2", three, 2},
      {"negative", "-5", three, 0},
      {"far beyond the file", "1000000000", three, 3},
      {"a short last record", "3", three.substr(0, 40), 2},
      {"missing .pt2", "3", "missing", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      TSpecIniFile ini(dir_.file("M.pt1"));
      ini.WriteString("OPTIONS", "Count1", c.count1);
    }
    // Without this the "missing" case would find the 40 bytes of the case before it and read two
    // ticks.
    std::remove(dir_.file("M.pt2").c_str());
    if (c.pt2 != "missing") {
      ASSERT_TRUE(test::WriteFileBytes(dir_.file("M.pt2"), c.pt2));
    }
    TSmallTickArray read;
    read.LoadFromFiles(dir_.file("M.pt1"));
    ASSERT_EQ(read.Count(), c.count);
    EXPECT_EQ(read.Classes.size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(read.Times.size(), static_cast<std::size_t>(c.count));
    for (int i = 0; i < c.count; ++i)
      EXPECT_EQ(read.Ticks[static_cast<std::size_t>(i)].Close, 10 + i);
  }
  TSmallTickArray none;
  // Four ticks beforehand show that a failed load empties the array.
  none.Ticks.resize(4);
  EXPECT_FALSE(none.LoadFromFiles(dir_.file("Absent.pt1")));
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(SmallPriceArrays, AFailedSaveKeepsTheOldModel) {
  ASSERT_TRUE(ThreeTicks().SaveToFiles(dir_.file("Gold")));
  TSmallTickArray other;
  other.Ticks = {{2, 5}};
  other.Times = {2};
  other.Name = "Other";
  // The switch outlives this array, so it must go off again before anything else is saved. The
  // check in between is an EXPECT, which does not leave the test early.
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(other.SaveToFiles(dir_.file("Gold")));
  platform::SetFailRenameForTests(false);
  TSmallTickArray read;
  ASSERT_TRUE(read.LoadFromFiles(dir_.file("Gold")));
  // The failed model had one tick and another name, so a mix of old and new files would show here.
  EXPECT_EQ(read.Count(), 3);
  EXPECT_EQ(read.Name, "Gold");
}

TEST_F(SmallPriceArrays, SourceTextRoundTripsAndReadsDamagedTexts) {
  TDownload_From_File source;
  source.Kind = 2;
  source.FileName = "/work/Gold.wpd";
  source.DataFeed.Kind = kSourceFile;
  source.DataFeed.FromFile.FileName = "/data/ES.M5.csv";
  source.DataFeed.FromFile.Folder = "/data/";
  source.DataFeed.Symbol = "ES";
  source.DataFeed.Interval = "5";
  source.DataFeed.BarAmount = 300;
  source.DataFeed.FeedFileName = "/tmp/ES_5.txt";
  const std::string text = DownloadSourceToText(source);
  // The words are joined by the character 3, the kind first, then the feed, then the file name.
  EXPECT_EQ(text.substr(0, 2), "2\x03");
  EXPECT_EQ(DownloadSourceFromText(text), source);

  // Missing words leave their fields empty; a first word that is no
  // integer gives no source.
  const TDownload_From_File one_word = DownloadSourceFromText("2");
  EXPECT_EQ(one_word.Kind, 2);
  EXPECT_EQ(one_word.FileName, "");
  EXPECT_EQ(one_word.DataFeed, TDataFeed_Info{});
  const std::string feed = DataSourceToText(source.DataFeed);
  // A bad first word costs only the kind: the file name after it is still read. "\x03" and "file"
  // are separate literals because a hex escape would take the f as another digit.
  struct Case {
    const char* name;
    std::string text;
    std::int32_t kind;
    std::string file;
  } cases[] = {
      {"no integer first", "x\x03" + feed + "\x03" + "file", -1, "file"},
      {"a number with more after it", "2x\x03" + feed, -1, ""},
      {"empty", "", -1, ""},
      {"no source", "-1", -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TDownload_From_File read = DownloadSourceFromText(c.text);
    EXPECT_EQ(read.Kind, c.kind);
    EXPECT_EQ(read.FileName, c.file);
  }
}

TEST_F(SmallPriceArrays, SelfSimilarityTakesTheOldestBars) {
  TTime_Set main(2000, DayInCenturies);
  AddDailyBars(main, 1000);
  // The start bar counts back from the newest bar: 50 of 1000 leaves the oldest 950, and 1200
  // leaves none.
  struct Case {
    const char* name;
    std::int32_t start_bar;
    int count;
  } cases[] = {{"start bar 50", 50, 950}, {"all", 0, 1000}, {"more than there are", 1200, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSmallTickArray a;
    a.Ticks.resize(3);
    // Starting from true proves that the call itself sets the flag to false.
    bool downloaded = true;
    TDownload_From_File source;
    source.Kind = 3;
    LoadSmallTickArray(source, &main, c.start_bar, a, {}, downloaded, -1);
    EXPECT_FALSE(downloaded);
    ExpectTicksOfBars(a, main, c.count);
    EXPECT_EQ(a.Name, "Self Similarity");
  }
}

TEST_F(SmallPriceArrays, PriceSourceNamesTheArrayByItsFile) {
  {
    std::ofstream csv(dir_.file("ES.M5.csv"));
    for (int d = 6; d <= 10; ++d)
      csv << "2003-01-" << (d < 10 ? "0" : "") << d << ",10,11,9," << d << ",100\r\n";
  }
  TDownload_From_File source;
  source.Kind = 1;
  source.DataFeed.Kind = kSourceFile;
  source.DataFeed.FromFile.FileName = dir_.file("ES.M5.csv");
  source.DataFeed.FromFile.DateLayout = 12;  // YYYY-MM-DD
  source.DataFeed.FromFile.Columns = {1, 2, 3, 4, 5, 0, 0};
  TSmallTickArray a;
  // The stale "5M" must give way to "1D", taken from the daily bars although the file name says
  // M5.
  a.TimeTick = "5M";
  bool downloaded = true;
  LoadSmallTickArray(source, nullptr, 0, a, {}, downloaded, -1);
  EXPECT_FALSE(downloaded);
  ASSERT_EQ(a.Count(), 5);
  // The name ends at the first dot, not the last, so "ES.M5.csv" gives "ES".
  EXPECT_EQ(a.Name, "ES");
  EXPECT_EQ(a.TimeTick, "1D");
  EXPECT_EQ(a.Ticks[0].Close, 6);
  EXPECT_EQ(a.Ticks[4].Close, 10);
  EXPECT_LT(a.Times[0], a.Times[4]);

  // A MetaStock security keeps its whole name, at most 50 characters.
  test::WriteMetaStockFolder(dir_.path(), {{"ACME.B CORP", 'D', 0, 5, {{1030106, 2, 1, 1.5, 9}}}});
  // Clears the date layout and columns of the CSV file before the source is described anew.
  source.DataFeed.FromFile = {};
  source.DataFeed.FromFile.FileKind = 2;
  source.DataFeed.FromFile.Folder = dir_.path();
  source.DataFeed.FromFile.FileName = "ACME.B CORP";
  LoadSmallTickArray(source, nullptr, 0, a, {}, downloaded, -1);
  ASSERT_EQ(a.Count(), 1);
  EXPECT_EQ(a.Name, "ACME.B CORP");
  EXPECT_EQ(a.Ticks[0].Close, 1.5);
  const std::string security(60, 'S');
  source.DataFeed.FromFile.FileName = security;
  // The folder has no such security, so the old tick goes, yet the name is still set.
  LoadSmallTickArray(source, nullptr, 0, a, {}, downloaded, -1);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(a.Name, security.substr(0, 50));
}

TEST_F(SmallPriceArrays, TaskFileKeepsItsNewestBarsAndAsksTheRefreshForFedHistories) {
  TTime_Set written(3000, DayInCenturies);
  AddDailyBars(written, 2000);
  written.DataSource.Kind = kSourceFile;
  written.DataSource.FromFile.FileName = dir_.file("feed.csv");
  ASSERT_EQ(WriteTaskFile(written, dir_.file("Gold.Fund.wpd"), 0, 0, false), 0);

  TDownload_From_File source;
  source.Kind = 2;
  source.FileName = dir_.file("Gold.Fund.wpd");
  TSmallTickArray a;
  bool downloaded = true;
  // Without a refresh the task file is taken as stored.
  LoadSmallTickArray(source, nullptr, 0, a, {}, downloaded, -1);
  EXPECT_FALSE(downloaded);
  ExpectTicksOfBars(a, written, 2000);
  EXPECT_EQ(a.Name, "Gold");
  EXPECT_EQ(a.TimeTick, "1D");

  // The refresh sees the task's history and its description; the newest
  // bars are kept after it.
  int calls = 0;
  // Stands in for a download: it adds one bar a day after the newest and reports success.
  const TFeedRefresh refresh = [&calls](TTime_Set& history) {
    ++calls;
    EXPECT_EQ(history.DataSource.Kind, kSourceFile);
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = history.Bar(history.BarCount())->Moment + DayInCenturies;
    bar->Fields[kClose] = 5000;
    history.AddBar(std::move(bar));
    return true;
  };
  LoadSmallTickArray(source, nullptr, 0, a, {}, downloaded, 500, refresh);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(downloaded);
  ASSERT_EQ(a.Count(), 500);
  EXPECT_EQ(a.Ticks[499].Close, 5000);
  // The refresh makes 2001 bars, and the newest 500 are those at 1501 to 2000 counted from 0. The
  // first kept close is therefore 100 + 1501 = 1601; cutting before the refresh would give
  // another.
  EXPECT_EQ(a.Ticks[0].Close, 100 + 1501);

  // A history fed from no source is not refreshed.
  written.DataSource = {};
  ASSERT_EQ(WriteTaskFile(written, dir_.file("Plain.wpd"), 0, 0, false), 0);
  source.FileName = dir_.file("Plain.wpd");
  LoadSmallTickArray(source, nullptr, 0, a, {}, downloaded, -1, refresh);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(downloaded);
  EXPECT_EQ(a.Count(), 2000);

  // No bars, or no such source: no model.
  for (const TDownload_From_File& empty :
       {TDownload_From_File{2, dir_.file("Absent.wpd"), {}}, TDownload_From_File{0, "", {}},
        TDownload_From_File{-1, "", {}}, TDownload_From_File{3, "", {}}}) {
    // With no main history passed, kind 3 has nothing to take bars from either.
    LoadSmallTickArray(empty, nullptr, 0, a, {}, downloaded, -1, refresh);
    EXPECT_EQ(a.Count(), 0);
  }
}

}  // namespace
}  // namespace pendrel
