/*
 * Checks that loading a small price array from a task file can first bring the file up to date
 * from its own data feed, and that the data-feed window is left as it was. Each test writes a task
 * file with a few daily bars and a source, then calls LoadSmallTickArray with RefreshFromDataFeed
 * as the refresher. A text feed works with or without the window, while an eSignal feed needs the
 * window and a server from the factory. The window, the factory and the status server are
 * program-wide, so the fixture clears them after each test.
 */
#include "analysis/ui/similarity/feed_refresh.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <fstream>
#include <memory>
#include <string>

#include "analysis/similarity/small_price_arrays.h"
#include "foundation/time/calendar.h"
#include "platform/data_feed_server.h"
#include "platform/timers.h"
#include "price/feeds/esignal_client.h"
#include "price/files/task_file.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/ui/data_feed_window.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// A ready feed serving `count` daily bars from 1 January 2003, closes 200 +
// the day's number.
class ReadyFeed : public platform::TFeedServer {
 public:
  explicit ReadyFeed(int count) : count_(count) {}
  int EntitlementState() override { return 1; }
  int BarCountOfRequest(int) override { return count_; }
  // Index 0 is the newest bar and negative indexes go back from it. With count_ = 10, index 0
  // gives day 9 and close 209, and index -9 gives day 0 and close 200.
  platform::TFeedBarRecord BarOfRequest(int, int index) override {
    platform::TFeedBarRecord r;
    const int day = count_ - 1 + index;
    r.Time = 37622 + day;  // days from 30 December 1899
    r.Open = r.High = r.Low = r.Close = 200 + day;
    r.Volume = 1000;
    return r;
  }
  // One fixed request number serves for everything, since the other methods ignore the number they
  // get.
  int OpenHistoryRequest(const std::string&, const std::string&, int, int, int) override {
    return 1;
  }
  void ReleaseRequest(int) override {}
  // Requests are complete from the start, so a download has nothing to wait for.
  bool IsRequestComplete(int) override { return true; }
  void SetApplicationKey(const std::string&) override {}
  void ReleaseAllRequests() override {}

 private:
  int count_;
};

class FeedRefresh : public test::ProgramStateTest {
 protected:
  void TearDown() override {
    delete DataFeedWindow().data();
    platform::SetFeedServerFactory({});
    TEsignalDownloader::FreeStatusServer();
  }

  // Daily bars from `first` (a date at 0 h), the close of day d 100 + d.
  static void AddDays(TTime_Set& history, int year, int month, int day, int count) {
    // The 14.5 is the same value that FileFedTask sets as DefaultTime.
    const double first = DateToCenturies(year, month, day, 14.5);
    for (int d = 0; d < count; ++d) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + d * DayInCenturies;
      bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] = 100 + d;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    // Called once, after the last bar is in.
    history.AfterLoad();
  }

  // A text feed of 12 days from 6 January 2003 and a task file holding its
  // first 8, fed from it.
  TDownload_From_File FileFedTask() {
    {
      // The inner block closes the stream, so the whole feed is on disk before anything reads it.
      std::ofstream csv(dir_.file("feed.csv"));
      // Days run from 06 to 17 with a zero put before those under 10; closes run from 100 to 111.
      for (int d = 0; d < 12; ++d)
        csv << "2003-01-" << (6 + d < 10 ? "0" : "") << 6 + d << "," << 100 + d << "," << 100 + d
            << "," << 100 + d << "," << 100 + d << ",100\r\n";
    }
    TTime_Set written(-1, DayInCenturies);
    written.DefaultTime = 14.5;
    AddDays(written, 2003, 1, 6, 8);
    written.DataSource.Kind = kSourceFile;
    written.DataSource.FromFile.FileName = dir_.file("feed.csv");
    written.DataSource.FromFile.DateLayout = 12;  // YYYY-MM-DD
    written.DataSource.FromFile.Columns = {1, 2, 3, 4, 5, 0, 0};
    // The feed's last known day comes again; this drops it.
    written.DataSource.FromFile.ExcludeDoubles = true;
    EXPECT_EQ(WriteTaskFile(written, dir_.file("Fed.wpd"), 0, 0, false), 0);
    return {2, dir_.file("Fed.wpd"), {}};
  }

  // The data-feed window of the main history, its frame on another source.
  TWW_DataFeed* MakeWindow() {
    TWW_DataFeed* window = CreateDataFeedWindow(&main_);
    TDataFeed_Info own;
    own.Kind = kSourceESignal;
    own.Symbol = "$INDU";
    own.Interval = "D";
    window->FFr_DF1->LoadInfo(own);
    // The frame's own reading is kept rather than `own`, so later comparisons are not upset by
    // whatever LoadInfo fills in or changes.
    own_ = window->FFr_DF1->GetInfo();
    return window;
  }

  // Call it after a refresh made with the window from MakeWindow, which sets own_. SpeedButton2
  // must end up checked even where the test had checked SpeedButton1 beforehand.
  void ExpectPutBack(const TWW_DataFeed& window) {
    EXPECT_EQ(window.TimeSet, &main_);
    EXPECT_EQ(window.FFr_DF1->GetInfo(), own_);
    EXPECT_TRUE(window.SpeedButton2->isChecked());
  }

  TTime_Set main_{-1, DayInCenturies};
  TDataFeed_Info own_;
};

TEST_F(FeedRefresh, AFileFeedAppendsItsNewBarsWithOrWithoutTheWindow) {
  const TDownload_From_File source = FileFedTask();
  TSmallTickArray model;
  bool downloaded = false;
  // Without a refresher the loader reads just the 8 saved bars and reports no download.
  LoadSmallTickArray(source, &main_, 0, model, {}, downloaded, -1);
  EXPECT_FALSE(downloaded);
  EXPECT_EQ(model.Count(), 8);

  // Without the window the file is read all the same.
  LoadSmallTickArray(source, &main_, 0, model, {}, downloaded, -1, RefreshFromDataFeed);
  EXPECT_TRUE(downloaded);
  // The 8 saved days and the 4 new ones make 12; the repeated day, 13 January, is not counted
  // twice. The last close is 100 + 11.
  ASSERT_EQ(model.Count(), 12);
  EXPECT_EQ(model.Ticks[11].Close, 111);

  TWW_DataFeed* window = MakeWindow();
  window->SpeedButton1->setChecked(true);
  LoadSmallTickArray(source, &main_, 0, model, {}, downloaded, -1, RefreshFromDataFeed);
  EXPECT_TRUE(downloaded);
  ASSERT_EQ(model.Count(), 12);
  // Ticks 7 and 8 are the last saved bar and the first appended one, so a strict order here shows
  // that the joint holds no repeated day.
  EXPECT_LT(model.Times[7], model.Times[8]);
  ExpectPutBack(*window);
  // The newest bars kept after the refresh.
  LoadSmallTickArray(source, &main_, 0, model, {}, downloaded, 5, RefreshFromDataFeed);
  ASSERT_EQ(model.Count(), 5);
  // Of the closes 100 to 111 the newest five start at index 7, hence 107.
  EXPECT_EQ(model.Ticks[0].Close, 107);
}

TEST_F(FeedRefresh, AnESignalFeedDownloadsThroughTheWindowShownForTheTime) {
  platform::TestClock clock;
  TTime_Set written(-1, DayInCenturies);
  // These days, 20 to 24 December 2002, all lie before the feed's first bar, so old and new bars
  // do not overlap and the total is simply 5 + 10.
  AddDays(written, 2002, 12, 20, 5);
  written.DataSource.Kind = kSourceESignal;
  written.DataSource.Symbol = "IBM";
  written.DataSource.Interval = "D";
  written.DataSource.BarAmount = 10;
  ASSERT_EQ(WriteTaskFile(written, dir_.file("IBM.wpd"), 0, 0, false), 0);
  const TDownload_From_File source{2, dir_.file("IBM.wpd"), {}};

  TSmallTickArray model;
  // Starts as true so that the false expected below must have been written by the call.
  bool downloaded = true;
  // Without the window an eSignal feed cannot be asked.
  LoadSmallTickArray(source, &main_, 0, model, {}, downloaded, -1, RefreshFromDataFeed);
  EXPECT_FALSE(downloaded);
  EXPECT_EQ(model.Count(), 5);

  // Ten bars, the same number as the BarAmount stored in the task file.
  platform::SetFeedServerFactory([] { return std::make_unique<ReadyFeed>(10); });
  TWW_DataFeed* window = MakeWindow();
  LoadSmallTickArray(source, &main_, 0, model, {}, downloaded, -1, RefreshFromDataFeed);
  EXPECT_TRUE(downloaded);
  // The ten days from 1 January 2003 follow the five of December.
  ASSERT_EQ(model.Count(), 15);
  EXPECT_EQ(model.Ticks[5].Close, 200);
  EXPECT_EQ(model.Ticks[14].Close, 209);
  // The window is hidden again but keeps its downloader, whose symbol is the task's IBM and not
  // the $INDU that the frame shows.
  EXPECT_FALSE(window->isVisible());
  ASSERT_TRUE(window->Downloader);
  EXPECT_EQ(window->Downloader->Symbol, "IBM");
  ExpectPutBack(*window);
}

// The history's DataSource is left at its default here, so the refresh must return false, add no
// bars and leave the window's frame untouched.
TEST_F(FeedRefresh, AHistoryWithoutAFeedIsLeftAlone) {
  TTime_Set history(-1, DayInCenturies);
  AddDays(history, 2003, 1, 6, 3);
  TWW_DataFeed* window = MakeWindow();
  EXPECT_FALSE(RefreshFromDataFeed(history));
  EXPECT_EQ(history.BarCount(), 3);
  EXPECT_EQ(window->FFr_DF1->GetInfo(), own_);
}

}  // namespace
}  // namespace pendrel
