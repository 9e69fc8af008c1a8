/*
 * Checks the helpers around a data feed: file names and interval codes, the number of bars to ask
 * for, the text lines made from downloaded bars, and the small command files written for the
 * feeder. The request tests build a history whose last bar sets where the gap to be filled begins.
 * The line tests send bars through FeedBarLines and read the result back with the history's own
 * import. Moments are counted in centuries, so steps given in days are scaled by DayInCenturies.
 */
#include "price/feeds/data_feed.h"

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class DataFeed : public test::ProgramStateTest {
 protected:
  // A history in UT whose bars are `step` days apart up to `last`.
  static void Fill(TTime_Set& history, double last, double step_days, int count) {
    history.ExchangeZone = T_TZ{};
    history.StandardOffset = 0;
    // Counting down adds the oldest bar first: with five daily bars, i = 4 lies four days before
    // `last` and i = 0 falls on it.
    for (int i = count - 1; i >= 0; --i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = last - i * step_days * DayInCenturies;
      for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = 100 + i;
      // A fatal assertion leaves only this helper, so the calling test would run on with a history
      // cut short.
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.AfterLoad();
  }
};

TEST_F(DataFeed, FeedFileNamesKeepOnlyTheSafeCharacters) {
  struct Case {
    const char* symbol;
    const char* interval;
    const char* name;
  } cases[] = {{"$indu", "D", "$INDU_D.txt"},
               {"ES #F", "5", "ESF_5.txt"},
               {"../../etc/pass wd", "60", "ETCPASSWD_60.txt"},
               {"", "D", "_D.txt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol);
    // Letters become upper case, while dots, slashes, blanks and # are dropped, so a symbol cannot
    // name a path. An empty symbol still gives a name, _D.txt.
    EXPECT_EQ(FeedTextFileName(c.symbol, c.interval), c.name);
  }
  // Seconds become milliseconds, but a period of 0 gives 300 rather than 0.
  EXPECT_EQ(RefreshPeriodMs(0), 300);
  EXPECT_EQ(RefreshPeriodMs(5), 5000);
  EXPECT_EQ(FeedIntervalIndex("60"), 12);
  EXPECT_EQ(FeedIntervalIndex("D"), 18);
  // Text that matches no interval, empty text included, gives -1, so callers must test the index
  // before using it.
  EXPECT_EQ(FeedIntervalIndex(""), -1);
  EXPECT_EQ(FeedIntervalIndex("7"), -1);
  for (std::int64_t code : {50, 100, 1000, 3000, 5000}) EXPECT_TRUE(IsFeederCode(code));
  for (std::int64_t code : {0, 10, 1413, 1390, -50}) EXPECT_FALSE(IsFeederCode(code));
}

TEST_F(DataFeed, BarsToRequestCountsTradingStepsUpToTomorrowNoon) {
  // Daily bars to Friday 27 June 2003 at noon, asked on Monday 30 June: the
  // steps Saturday and Sunday are closed, Monday and Tuesday noon count.
  TTime_Set daily(1000, DayInCenturies);
  daily.TradeTime = TTradeTime{};
  Fill(daily, DateToCenturies(2003, 6, 27, 12), 1, 5);
  const double monday = DateToCenturies(2003, 6, 30, 8);
  // The base for daily bars is 500, and the two open steps make it 502.
  EXPECT_EQ(BarsToRequest(1, 77, daily, "D", monday), 502);
  // The first argument picks the rule: 0 hands back the caller's own 77, while 1 adds the gap
  // since the last bar to a base.
  EXPECT_EQ(BarsToRequest(0, 77, daily, "D", monday), 77);
  EXPECT_EQ(BarsToRequest(2, 77, daily, "D", monday), 1000);
  // Weekly bars start from 50, monthly ones from 10.
  EXPECT_EQ(BarsToRequest(1, 77, daily, "W", monday), 50);
  EXPECT_EQ(BarsToRequest(1, 77, daily, "M", monday), 10);

  // One-minute bars of a 9:30 to 16:00 session ending Monday 2 June 2003,
  // asked on Wednesday: 500 and the open minutes of Tuesday, Wednesday and
  // Thursday morning (6.5 h, 6.5 h and 2.5 h).
  TTime_Set minutes(1000, DayInCenturies / 1440);
  minutes.TradeTime = TTradeTime{};
  minutes.TradeTime.Mode = 1;
  Fill(minutes, DateToCenturies(2003, 6, 2, 16), 1.0 / 1440, 30);
  const std::int32_t count = BarsToRequest(1, 77, minutes, "1", DateToCenturies(2003, 6, 4, 10));
  // The sum is 1430. Wednesday counts in full although the request is made at 10:00, because
  // counting runs to noon of the next day.
  EXPECT_NEAR(count, 500 + 390 + 390 + 150, 3);
  // Two months later the count stops at 10000.
  EXPECT_EQ(BarsToRequest(1, 77, minutes, "1", DateToCenturies(2003, 8, 4, 10)), 10000);
}

// Bars of the feed one `step_days` apart from 14 March 2005 10:00.
TLBarList FeedBars(double step_days, int count) {
  TLBarList bars;
  for (int i = 0; i < count; ++i) {
    TLBarRecord bar;
    bar.Time = DateToCenturies(2005, 3, 14, 10) + i * step_days * DayInCenturies;
    // The four prices within a bar differ, so swapped columns would show. Halves and quarters are
    // exact in binary, which lets the prices be compared for equality after their trip through
    // text.
    bar.Open = 10 + i;
    bar.High = 12.5 + i;
    bar.Low = 9.25 + i;
    bar.Close = 11 + i;
    bar.Volume = 1000 + i;
    bar.OpenInt = 7;
    bars.Add(bar);
  }
  return bars;
}

TEST_F(DataFeed, DownloadedBarsBecomeLinesThatTheOwnFileReaderReadsBack) {
  // A single bar has no step to a next one, and no lines come back, not even a header.
  EXPECT_TRUE(FeedBarLines(FeedBars(1, 1)).empty());
  struct Case {
    const char* name;
    double step_days;
    const char* header;
  } cases[] = {{"daily", 1, "//NONINTRADAY"},
               {"hourly", 1.0 / 24, "//INTRADAY"},
               {"5.1 hours", 0.2125, "//INTRADAY"},
               {"6 hours", 0.25, "//NONINTRADAY"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TLBarList bars = FeedBars(c.step_days, 4);
    const std::vector<std::string> lines = FeedBarLines(bars);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], c.header);
    // Only the intraday cases are read back; 0.24 separates 5.1 hours (0.2125 days) from 6 hours
    // (0.25 days), where the header changes.
    if (c.step_days < 0.24) {
      TTime_Set history(1000, c.step_days * DayInCenturies);
      history.ExchangeZone = T_TZ{};
      history.StandardOffset = 0;
      ASSERT_EQ(history.ImportAsciiFile(kFeedLinesMarker, &lines, 1e10, nullptr, false, 5, 0, -1),
                0);
      ASSERT_EQ(history.BarCount(), 4);
      for (std::int32_t k = 1; k <= 4; ++k) {
        // Bar() counts from 1, the feed's list from 0.
        const TLBarRecord& bar = bars.Items[static_cast<std::size_t>(k - 1)];
        // The tolerance of 1e-10 century is about a third of a second.
        EXPECT_NEAR(history.Bar(k)->Moment, bar.Time, 1e-10);
        EXPECT_EQ(history.Bar(k)->Fields[kHigh], bar.High);
        EXPECT_EQ(history.Bar(k)->Fields[kLow], bar.Low);
        EXPECT_EQ(history.Bar(k)->Fields[kVolume], bar.Volume);
      }
    }
  }
}

TEST_F(DataFeed, CommandFileNamesTheFeedersAddress) {
  ASSERT_TRUE(WriteFeederCommandFile("/run/user/0/feeder-12"));
  std::string command, info;
  ASSERT_TRUE(platform::ReadFileBytes(FeederCommandFile(), command));
  ASSERT_TRUE(platform::ReadFileBytes(ProgramFilePath("Temp") + "Info.info", info));
  EXPECT_EQ(command, "Command~1~/run/user/0/feeder-12~\r\n");
  EXPECT_EQ(info, "Temporary directory\r\n");
  ASSERT_TRUE(WriteFeederHideFile());
  // The text starts non-empty, so the final check passes only if reading the empty file cleared
  // it.
  std::string hide = "x";
  ASSERT_TRUE(platform::ReadFileBytes(FeederHideFile(), hide));
  EXPECT_EQ(hide, "");
}

}  // namespace
}  // namespace pendrel
