/*
 * Checks the data feed window and the frame in which a price source is chosen. A choice goes from
 * the frame to the history at a 500 ms tick, and a source set in the history goes the other way.
 * Feeder codes arrive as text lines over a local socket or through FeederMessage, are relayed to
 * the program's windows, and set the feed's state, on which the real-time switch and the symbol
 * download depend. A test clock drives most timers, a probe window records broadcasts, and queued
 * handlers play the user in modal dialogs.
 */
#include "price/ui/data_feed_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <tuple>

#include <gtest/gtest.h>

#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "platform/data_feed_server.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/feeds/data_feed.h"
#include "price/feeds/esignal_client.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/ui/download_dialog.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::FromQt;
using Message = std::tuple<int, std::intptr_t, std::intptr_t>;

// A window that records the messages broadcast to it.
class TProbe : public TForm {
 public:
  // Keeps just the two messages the tests compare, so that other broadcasts do not disturb the
  // exact lists.
  bool UserMessage(int message, std::intptr_t a, std::intptr_t b) override {
    if (message == kFeedProgressMessage || message == kRefreshFromSourceMessage)
      got.emplace_back(message, a, b);
    return true;
  }
  std::vector<Message> got;
};

// A feed that is ready and serves `count` daily bars from 1 January 2003.
class ReadyFeed : public platform::TFeedServer {
 public:
  explicit ReadyFeed(int count) : count_(count) {}
  int EntitlementState() override { return 1; }
  int BarCountOfRequest(int) override { return count_; }
  // Day and price share one offset, count_ - 1 + index. With count_ 3, index 0 gives day 37625 and
  // price 102, and index -2 gives day 37623 and price 100, so a later bar has the higher price.
  platform::TFeedBarRecord BarOfRequest(int, int index) override {
    platform::TFeedBarRecord r;
    r.Time = 37623 + (count_ - 1 + index);  // days from 30 December 1899
    r.Open = r.High = r.Low = 100 + (count_ - 1 + index);
    r.Close = r.Open + 0.5;
    r.Volume = 1000;
    return r;
  }
  // Each request gets the same number and is reported complete at once, so a download has nothing
  // to wait for.
  int OpenHistoryRequest(const std::string&, const std::string&, int, int, int) override {
    return 1;
  }
  void ReleaseRequest(int) override {}
  bool IsRequestComplete(int) override { return true; }
  void SetApplicationKey(const std::string&) override {}
  void ReleaseAllRequests() override {}

 private:
  int count_;
};

// Pumps the event loop until done() holds. The cap of 20000 rounds lets a condition that never
// comes end in a failed expectation instead of a hang.
template <class Done>
void RunUntil(Done done) {
  for (int i = 0; i < 20000 && !done(); ++i) QCoreApplication::processEvents();
}

class DataFeedWindowTest : public test::ProgramStateTest {
 protected:
  // Daily bars in UT up to Friday 27 June 2003.
  static void AddBars(TTime_Set& history, int count) {
    history.ExchangeZone = T_TZ{};
    history.StandardOffset = 0;
    // Counts down so that the moments rise. For count 5 the bars run from Monday 23 June at price
    // 104 to Friday 27 June at price 100, with no weekend between them.
    for (int i = count - 1; i >= 0; --i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = DateToCenturies(2003, 6, 27, 12) - i * DayInCenturies;
      for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = 100 + i;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.AfterLoad();
  }

  static void Show(TWW_DataFeed& window, TTime_Set& history) {
    window.TimeSet = &history;
    window.FormShow();
  }

  static bool Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
  }

  platform::TestDialogs dialogs_;
};

TEST_F(DataFeedWindowTest, FrameShowsTheChosenKindAndItsParts) {
  TFFr_DF frame;
  TDataFeed_Info info;
  info.Kind = kSourceESignal;
  info.Symbol = "$INDU";
  info.Interval = "60";
  info.BarAmount = 250;
  info.FromFile.FileName = "/data/ibm.txt";
  frame.LoadInfo(info);
  EXPECT_TRUE(frame.Panel2->isVisibleTo(&frame));
  EXPECT_EQ(FromQt(frame.Label5->text()), "1 h");
  // The whole record comes back, the file name too, although the eSignal page is the one shown.
  // That is why the later switch to the file page finds ibm.txt.
  EXPECT_EQ(frame.GetInfo(), info);
  EXPECT_EQ(frame.SourceShortText(), "$INDU");
  QTest::keyClicks(frame.Edit1, "es");
  EXPECT_EQ(FromQt(frame.Edit1->text()), "$INDUES");

  frame.ComboBox1->setCurrentIndex(3);  // Reserved: an empty page
  EXPECT_EQ(frame.PageControl1->currentIndex(), 3);
  EXPECT_FALSE(frame.Panel2->isVisibleTo(&frame));
  EXPECT_EQ(frame.SourceShortText(), "");
  frame.ComboBox1->setCurrentIndex(kSourceFile);
  EXPECT_EQ(frame.SourceShortText(), "ibm.txt");
  EXPECT_EQ(FromQt(frame.Panel3->text()), "ibm.txt");

  // An interval the feed does not list falls back to days.
  info.Interval = "7";
  info.FromFile.FileName.clear();
  frame.LoadInfo(info);
  EXPECT_EQ(FromQt(frame.ComboBox2->currentText()), "D");
  EXPECT_EQ(FromQt(frame.Panel3->text()), "No file");
}

TEST_F(DataFeedWindowTest, FrameButtonsTakeTheChosenFileAndTheMarketPlace) {
  TFFr_DF frame;
  TTime_Set history(1000, DayInCenturies);
  frame.TimeSet = &history;
  // The first hook plays the price-file window: it writes the choice into ChosenDataSource and
  // returns true, and the button then takes FromFile over into the frame.
  SetMainWindowPriceHooks({[] {
                             ChosenDataSource().FromFile.FileName = "/data/spx.csv";
                             ChosenDataSource().FromFile.DateLayout = 5;
                             return true;
                           },
                           nullptr, nullptr});
  frame.BitBtn1->click();
  EXPECT_EQ(frame.Info.FromFile.FileName, "/data/spx.csv");
  EXPECT_EQ(frame.Info.FromFile.DateLayout, 5);
  EXPECT_EQ(FromQt(frame.Panel3->text()), "spx.csv");

  // The handler records what the dialog is told and fills in the answer. The values must reach the
  // history, and the latitude also the birth data of chart 2.
  bool daily = false;
  PriceDialogs().AskMarketLocation = [&daily](TMarketLocationQuery& query) {
    daily = query.DailyData;
    query.TradingStart = 8.5;
    query.Latitude = 51.3;
    query.Longitude = -0.05;
    return true;
  };
  frame.SpeedButton1->click();
  EXPECT_TRUE(daily);  // no intraday bars: the trading start is not asked
  EXPECT_EQ(history.DefaultTime, 8.5);
  EXPECT_EQ(history.DLatitude, 51.3);
  EXPECT_EQ(history.DLongitude, -0.05);
  EXPECT_EQ(ProgramCharts()[2].BirthData.Latitude, 51.3);
}

TEST_F(DataFeedWindowTest, FeederCodesArriveOverTheSocketNamedInTheCommandFile) {
  // Both files are put there first, so that their absence after the window is made shows that
  // making it removes them.
  ASSERT_TRUE(WriteFeederCommandFile("old"));
  ASSERT_TRUE(WriteFeederHideFile());
  TTime_Set history(1000, DayInCenturies);
  TWW_DataFeed window;
  window.TimeSet = &history;
  // A new window starts with neither file.
  EXPECT_FALSE(Exists(FeederCommandFile()));
  EXPECT_FALSE(Exists(FeederHideFile()));
  EXPECT_EQ(DataFeedWindowState(), 1);
  window.FormShow();
  const std::string address = window.FeederAddress();
  ASSERT_FALSE(address.empty());
  std::string command;
  ASSERT_TRUE(platform::ReadFileBytes(FeederCommandFile(), command));
  EXPECT_EQ(command, "Command~1~" + address + "~\r\n");

  TProbe probe;
  QLocalSocket peer;
  peer.connectToServer(QString::fromStdString(address));
  ASSERT_TRUE(peer.waitForConnected(5000));
  // 77 is not a code of the feeder: passed over.
  peer.write("100 40\n77 5\n50 1\n");
  peer.flush();
  RunUntil([&] { return window.FeedReady == 1; });
  EXPECT_EQ(window.Gauge1->value(), 40);
  EXPECT_TRUE(window.Gauge1->isVisibleTo(&window));
  EXPECT_EQ(window.FeedConnected, 1);
  // Every code is relayed to all windows before it is acted on.
  EXPECT_EQ(probe.got,
            (std::vector<Message>{{kFeedProgressMessage, 100, 40}, {kFeedProgressMessage, 50, 1}}));
  peer.write("100 100\n5000 0\n");
  peer.flush();
  RunUntil([&] { return window.FeedReady == 0; });
  EXPECT_EQ(window.FeedConnected, 0);
  EXPECT_FALSE(window.Gauge1->isVisibleTo(&window));
}

TEST_F(DataFeedWindowTest, TheHistoryFollowsTheFrameAndActiveNeedsAReadyFeed) {
  // Declared first, so it outlives the window and its timers. The test moves the time itself
  // through Advance, which puts the checks between known ticks.
  platform::TestClock clock;
  TTime_Set history(1000, DayInCenturies);
  AddBars(history, 5);
  TWW_DataFeed window;
  Show(window, history);
  window.FFr_DF1->ComboBox1->setCurrentIndex(kSourceESignal);
  window.FFr_DF1->Edit1->setText("$INDU");
  EXPECT_TRUE(window.FFr_DF1->Panel2->isVisibleTo(&window));
  EXPECT_FALSE(window.BitBtnPreviewDFFile->isVisibleTo(&window));
  // The tick copies the frame's source to the history and derives the rest from it: symbol $INDU
  // and interval D give the feed file $INDU_D.txt.
  clock.Advance(500);
  EXPECT_EQ(history.DataSource.Kind, kSourceESignal);
  EXPECT_EQ(history.DataSource.FeedFileName, ProgramFilePath("Temp") + "$INDU_D.txt");
  EXPECT_EQ(FromQt(window.windowTitle()), "Data Feeding :(eSignal: $INDU)");
  EXPECT_EQ(history.RealTimeStatus, "RT OFF eSignal: $INDU");
  // No eSignal back end and no feeder: the switch stays off.
  EXPECT_FALSE(history.SourceUsable);
  EXPECT_FALSE(window.SpeedButton1->isEnabled());
  window.FeederMessage(kFeederStarted, 1);
  clock.Advance(500);
  EXPECT_TRUE(history.SourceUsable);
  EXPECT_TRUE(window.SpeedButton1->isEnabled());
  // A file source needs no feed.
  window.FeederMessage(kFeederNotReady, 0);
  window.FFr_DF1->Info.FromFile.FileName = dir_.file("ibm.txt");
  window.FFr_DF1->ComboBox1->setCurrentIndex(kSourceFile);
  EXPECT_FALSE(window.FFr_DF1->Panel2->isVisibleTo(&window));
  EXPECT_TRUE(window.BitBtnPreviewDFFile->isVisibleTo(&window));
  EXPECT_FALSE(window.CheckBox2->isVisibleTo(&window));
  clock.Advance(500);
  EXPECT_TRUE(history.SourceUsable);
  EXPECT_EQ(history.RealTimeStatus, "RT OFF file: ibm.txt");
}

TEST_F(DataFeedWindowTest, ASourceSetElsewhereIsTakenNotOverwritten) {
  platform::TestClock clock;
  TTime_Set history(1000, DayInCenturies);
  // Either side can change the source. A tick takes the history's source into the frame when the
  // history changed, and passes the frame's on when the frame changed; copying one way alone would
  // undo the other side's choice.
  history.DataSource.Kind = kSourceFile;
  history.DataSource.FromFile.FileName = "/data/spx.csv";
  // Made at start and never shown: the frame takes the history's source.
  TWW_DataFeed window;
  window.TimeSet = &history;
  clock.Advance(500);
  EXPECT_EQ(history.DataSource.Kind, kSourceFile);
  EXPECT_EQ(history.DataSource.FromFile.FileName, "/data/spx.csv");
  EXPECT_EQ(window.FFr_DF1->ComboBox1->currentIndex(), kSourceFile);
  // A load sets another source: the next tick keeps it.
  history.DataSource.FromFile.FileName = "/data/ibm.txt";
  clock.Advance(500);
  EXPECT_EQ(history.DataSource.FromFile.FileName, "/data/ibm.txt");
  EXPECT_EQ(FromQt(window.FFr_DF1->Panel3->text()), "ibm.txt");
  // The frame's own changes still reach the history.
  window.FFr_DF1->ComboBox1->setCurrentIndex(kSourceESignal);
  window.FFr_DF1->Edit1->setText("$INDU");
  clock.Advance(500);
  EXPECT_EQ(history.DataSource.Kind, kSourceESignal);
  EXPECT_EQ(history.DataSource.Symbol, "$INDU");
}

TEST_F(DataFeedWindowTest, RealTimeAsksForARefreshEachPeriodUntilSwitchedOff) {
  platform::TestClock clock;
  TTime_Set history(1000, DayInCenturies);
  AddBars(history, 5);
  TWW_DataFeed window;
  Show(window, history);
  window.FFr_DF1->Info.FromFile.FileName = dir_.file("ibm.txt");
  window.FFr_DF1->ComboBox1->setCurrentIndex(kSourceFile);
  // A period of 0 does not stop the refreshes: Timer2 still runs at 300 ms.
  window.SpinEdit1->setValue(0);
  clock.Advance(500);
  ASSERT_TRUE(window.SpeedButton1->isEnabled());
  TProbe probe;
  // The symbol is empty here, so the feed file's name is just _D.txt. It is there with old
  // contents, and switching real time on must remove it.
  const std::string feed_file = ProgramFilePath("Temp") + "_D.txt";
  ASSERT_TRUE(platform::WriteFileAtomic(feed_file, "old"));
  window.SpeedButton1->click();
  EXPECT_EQ(window.ActiveBarCount, 5);
  EXPECT_EQ(window.Timer2->Interval(), 300);
  clock.Advance(500);
  EXPECT_TRUE(history.RealTimeOn);
  EXPECT_FALSE(Exists(feed_file));
  // The feeder's new data counts only for feed number 0.
  window.FeederMessage(kFeederNewData, 3);
  window.FeederMessage(kFeederNewData, 0);
  // The probe also holds the relayed feeder codes, so the refreshes are picked out. The first,
  // ending in 2, precedes the feeder's message; the last, ending in 0, answers the message for
  // feed number 0.
  std::vector<Message> refreshes;
  for (const Message& m : probe.got)
    if (std::get<0>(m) == kRefreshFromSourceMessage) refreshes.push_back(m);
  ASSERT_GE(refreshes.size(), 2u);
  EXPECT_EQ(refreshes.front(), Message(kRefreshFromSourceMessage, 0, 2));
  EXPECT_EQ(refreshes.back(), Message(kRefreshFromSourceMessage, 0, 0));

  window.SpeedButton2->click();
  EXPECT_EQ(window.ActiveBarCount, -1);
  EXPECT_TRUE(Exists(FeederHideFile()));
  probe.got.clear();
  // 3000 ms hold ten periods of 300 ms, enough for a timer left running to show itself.
  clock.Advance(3000);
  for (const Message& m : probe.got) EXPECT_NE(std::get<0>(m), kRefreshFromSourceMessage);
  EXPECT_FALSE(history.RealTimeOn);
}

TEST_F(DataFeedWindowTest, GetSymbolDownloadsThroughTheConnectedFeed) {
  platform::TestClock clock;
  TTime_Set history(1000, DayInCenturies);
  TWW_DataFeed* window = CreateDataFeedWindow(&history);
  ASSERT_EQ(DataFeedWindow(), window);
  // Without a feed nothing comes.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& dialog = static_cast<TWW_DataFeed_Open&>(w);
    EXPECT_FALSE(dialog.FFr_DF1->SpinEdit1->isVisibleTo(&dialog));
    dialog.OkButton->click();
    return platform::mrOk;
  });
  EXPECT_TRUE(GetSymbolLines(true).empty());
  EXPECT_FALSE(DataFeedReady());
  ASSERT_TRUE(DataFeedHooks().Ready && DataFeedHooks().RunDataManager);
  EXPECT_FALSE(DataFeedHooks().Ready());

  // The price-file window's "Run eSignal Data Manager" connects the feed.
  platform::SetFeedServerFactory([] { return std::make_unique<ReadyFeed>(3); });
  DataFeedHooks().RunDataManager();
  ASSERT_TRUE(window->Downloader);
  EXPECT_TRUE(DataFeedReady());
  // Called by hand, as the test clock stands still: the poll finds entitlement 1 and sets
  // FeedReady.
  window->Timer4Timer();
  EXPECT_EQ(window->FeedReady, 1);
  EXPECT_EQ(FromQt(window->Panel4->text()), "eSignal is ready");
  std::string symbol;
  dialogs_.AnswerModal([&symbol](QWidget& w) {
    auto& dialog = static_cast<TWW_DataFeed_Open&>(w);
    dialog.FFr_DF1->Edit1->setText("IBM");
    dialog.OkButton->click();
    symbol = FromQt(dialog.FFr_DF1->Edit1->text());
    return platform::mrOk;
  });
  TDataFeedTransfer transfer;
  ASSERT_TRUE(DataFeedHooks().RequestLines(false, transfer));
  const std::vector<std::string>& lines = transfer.Lines;
  EXPECT_EQ(transfer.Source.Kind, kSourceESignal);
  EXPECT_EQ(transfer.Source.Symbol, "IBM");
  EXPECT_EQ(transfer.SourceText, "IBM");
  EXPECT_EQ(symbol, "IBM");
  EXPECT_EQ(window->Downloader->Symbol, "IBM");
  // One header line and three bars: 1 + 3 = 4.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "//NONINTRADAY");
  EXPECT_EQ(lines[1].substr(0, 10), "01/01/2003");
  EXPECT_EQ(lines[3].substr(0, 10), "01/03/2003");
  // Cancel brings nothing.
  dialogs_.AnswerModal([](QWidget& w) {
    static_cast<TWW_DataFeed_Open&>(w).CancelButton->click();
    return platform::mrCancel;
  });
  EXPECT_TRUE(GetSymbolLines(false).empty());

  // "Close eSignal": the program's own window of that title closes once the
  // feed is ready.
  TForm esignal;
  // The window is found by its title, so a plain form titled eSignal can play the program to be
  // closed. The closing goes through the event loop, hence RunUntil.
  esignal.setWindowTitle("eSignal");
  esignal.show();
  window->CheckBox2->setChecked(true);
  window->FeederMessage(kFeederStarted, 1);
  RunUntil([&] { return esignal.isHidden(); });
  EXPECT_TRUE(esignal.isHidden());
  EXPECT_EQ(window->CloseDone, 1);

  window->DisconnectFeed();
  EXPECT_FALSE(window->Downloader);
  EXPECT_FALSE(DataFeedReady());
  // The test deletes the window itself. The destructor must take back what was registered: the
  // request hook and the pointer behind DataFeedWindow are empty afterwards, the state is 2 and
  // the hide file is there again.
  delete window;
  EXPECT_EQ(DataFeedWindowState(), 2);
  EXPECT_FALSE(DataFeedHooks().RequestLines);
  EXPECT_FALSE(DataFeedWindow());
  EXPECT_TRUE(Exists(FeederHideFile()));
}

}  // namespace
}  // namespace pendrel
