// The remembered sources, portfolio entries and outside feeds of the
// price-file window.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalSocket>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>

#include <gtest/gtest.h>

#include "fake_broker.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"
#include "price/source/portfolio.h"
#include "price/source/source_history.h"
#include "price/source/transfer_files.h"
#include "price/ui/broker_window.h"
#include "price/ui/clipboard_window.h"
#include "price/ui/download_dialog.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::Cp1251;
using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// Eight weekday bars, 6 to 15 January, with closes running from 11 to 18. The tests read a bar
// count of 8 as one complete load of this text. Every record ends in CR LF, the last one too,
// which Lines() relies on.
constexpr char kDaily[] =
    "01/06/2003,10,12,9,11,100\r\n"
    "01/07/2003,11,13,10,12,110\r\n"
    "01/08/2003,12,14,11,13,120\r\n"
    "01/09/2003,13,15,12,14,130\r\n"
    "01/10/2003,14,16,13,15,140\r\n"
    "01/13/2003,15,17,14,16,150\r\n"
    "01/14/2003,16,18,15,17,160\r\n"
    "01/15/2003,17,19,16,18,170\r\n";
// Eight further weekday bars that start on 16 January, the day after kDaily ends. No date
// overlaps, so adding this text to a loaded kDaily gives exactly 16 bars.
constexpr char kLater[] =
    "01/16/2003,18,20,17,19,180\r\n"
    "01/17/2003,19,21,18,20,190\r\n"
    "01/20/2003,20,22,19,21,200\r\n"
    "01/21/2003,21,23,20,22,210\r\n"
    "01/22/2003,22,24,21,23,220\r\n"
    "01/23/2003,23,25,22,24,230\r\n"
    "01/24/2003,24,26,23,25,240\r\n"
    "01/27/2003,25,27,24,26,250\r\n";

// Cuts text into records without their CR LF, the form in which the data feed hook hands over its
// lines. The text must end in CR LF, because the next start is always computed from a found
// separator. Empty text gives an empty vector.
std::vector<std::string> Lines(const char* text) {
  std::vector<std::string> lines;
  std::string all = text;
  std::size_t start = 0;
  while (start < all.size()) {
    const std::size_t end = all.find("\r\n", start);
    lines.push_back(all.substr(start, end - start));
    // The first record of kDaily is 25 characters long, so end is 25 and the next record starts at
    // 27.
    start = end + 2;
  }
  return lines;
}

// Each test drives the real price-file window from a callback that runs while the window is modal,
// then checks the history the window was given. The transfer folder and a second folder let a test
// tell which one an action has chosen, left or returned to.
class DownloadSources : public test::ProgramStateTest {
 protected:
  // Both folders get the same bars under different file names, so the chosen folder and file, not
  // the bar count, show which source was used. The market dialog is switched off here; the
  // portfolio test turns it on again for itself.
  void SetUp() override {
    folder_ = TransferFolder();
    other_ = ProgramFilePath("Other");
    std::filesystem::create_directories(folder_);
    std::filesystem::create_directories(other_);
    ASSERT_TRUE(test::WriteFileBytes(folder_ + "daily.txt", kDaily));
    ASSERT_TRUE(test::WriteFileBytes(other_ + "other.txt", kDaily));
    Program().DownloadWithoutTZDialog = true;
    Program().StockDirectory.clear();
  }

  // The answer is queued before the window opens, since OpenPriceHistory does not return until the
  // window is finished. The cast is unchecked, so the price-file window must be the next modal
  // window shown. The value drive returns becomes the modal result. The tests expect true when
  // bars were loaded or added during this opening, and false otherwise, even if the history
  // already held bars.
  bool Open(TTime_Set& history, std::function<int(TFF_Open&)> drive) {
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<TFF_Open&>(w)); });
    THistoryRange range;
    return OpenPriceHistory({}, range, false, nullptr, nullptr, history);
  }

  // Leaves with the cancel result even after a load; Open is still expected to return true then,
  // because the bars are already in the history.
  static int Exit(TFF_Open& f) {
    f.BitBtn2->click();
    return mrCancel;
  }

  static QAction* Item(QMenu* menu, const char* name) {
    for (QAction* action : menu->actions())
      if (action->objectName() == name) return action;
    // A fatal assertion cannot be used in a function that returns a value, so the missing name is
    // recorded as a failure and null is returned.
    ADD_FAILURE() << name;
    return nullptr;
  }

  // Keeps only plain messages, in the order shown, so that the modal windows a test answers do not
  // count among them.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& shown : dialogs_.Shown())
      if (shown.kind == platform::DialogKind::Message) out.push_back(shown.text);
    return out;
  }

  std::string folder_, other_;
  platform::TestDialogs dialogs_;
};

TEST_F(DownloadSources, LoadsAreRememberedNewestFirstAndKeptInTheirFiles) {
  TTime_Set history(1000, DayInCenturies);
  EXPECT_TRUE(Open(history, [&](TFF_Open& f) {
    EXPECT_TRUE(f.Sources().FileHistory.empty());
    EXPECT_TRUE(
        f.Sources().OpenHistoryEntry(FileHistoryEntry(folder_ + "daily.txt", folder_, 0), 1));
    // The same entry is opened twice on purpose: the lists must keep one copy, and the second load
    // must leave 8 bars, not 16.
    EXPECT_TRUE(
        f.Sources().OpenHistoryEntry(FileHistoryEntry(folder_ + "daily.txt", folder_, 0), 1));
    // An entry is the file path, its folder and the page number joined by asterisks. The folder
    // list keeps only the last two parts.
    EXPECT_EQ(f.Sources().FileHistory,
              std::vector<std::string>{folder_ + "daily.txt*" + folder_ + "*0"});
    EXPECT_EQ(f.Sources().FolderHistory, std::vector<std::string>{folder_ + "*0"});
    EXPECT_EQ(f.Sources().HistoryKey, f.Sources().FileHistory.front());
    EXPECT_EQ(FromQt(f.ComboBox6->currentText()), folder_ + "daily.txt");
    // Fifteen more sources push the first one out.
    for (int i = 0; i < 15; ++i) f.Sources().AddToHistory("n" + std::to_string(i), other_, 0);
    // With daily.txt already present, fifteen additions make sixteen entries, and the list stops
    // at fifteen. The newest, n14, is at the front and n0, now the oldest, is at the back.
    EXPECT_EQ(f.Sources().FileHistory.size(), 15u);
    EXPECT_EQ(f.Sources().FileHistory.back(), "n0*" + other_ + "*0");
    // All fifteen additions name the same folder, so they add one folder entry, placed ahead of
    // the older one.
    EXPECT_EQ(f.Sources().FolderHistory, (std::vector<std::string>{other_ + "*0", folder_ + "*0"}));
    return Exit(f);
  }));
  EXPECT_EQ(history.BarCount(), 8);
  // The next window reads the lists back with their first items chosen.
  EXPECT_EQ(ReadSourceHistory(SourceHistoryPath(kFileHistoryFile)).front(), "n14*" + other_ + "*0");
  // False is expected because this window only shows the stored lists and loads nothing, although
  // history still holds the 8 bars from before.
  EXPECT_FALSE(Open(history, [&](TFF_Open& f) {
    EXPECT_EQ(f.ComboBox6->count(), 15);
    EXPECT_EQ(f.ComboBox6->currentIndex(), 0);
    EXPECT_EQ(FromQt(f.ComboBox5->currentText()), other_);
    return Exit(f);
  }));
}

TEST_F(DownloadSources, EntriesChooseFolderAndPage) {
  TTime_Set history(1000, DayInCenturies);
  EXPECT_FALSE(Open(history, [&](TFF_Open& f) {
    // A CSI entry switches folder and page and selects nothing.
    EXPECT_TRUE(f.Sources().OpenHistoryEntry("ABC*" + other_ + "*1", 1));
    EXPECT_EQ(f.Directory(), other_);
    EXPECT_EQ(f.PageControl1->currentIndex(), 1);
    EXPECT_EQ(f.SelectedFile(), "");
    // A page that is no number is ignored, as is a folder of two characters.
    EXPECT_FALSE(f.Sources().OpenHistoryEntry("daily.txt*" + folder_ + "*x", 1));
    // The refused entry named folder_, so an unchanged directory shows that the entry is rejected
    // as a whole, before its folder is applied.
    EXPECT_EQ(f.Directory(), other_);
    f.Sources().OpenFolderEntry("C:*0");
    EXPECT_EQ(f.Directory(), other_);
    f.Sources().OpenFolderEntry(folder_ + "*0");
    EXPECT_EQ(f.Directory(), folder_);
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    // Mode 0 chooses the file and analyses it, loading nothing.
    EXPECT_TRUE(f.Sources().OpenHistoryEntry(FileHistoryEntry(other_ + "other.txt", other_, 0), 0));
    EXPECT_EQ(f.SelectedFile(), "other.txt");
    EXPECT_TRUE(f.LayoutFound);
    EXPECT_EQ(history.BarCount(), 0);
    // A security the folder does not list loads nothing.
    EXPECT_TRUE(f.Sources().OpenHistoryEntry("NOSUCH*" + other_ + "*2", 1));
    EXPECT_EQ(history.BarCount(), 0);
    return Exit(f);
  }));
}

TEST_F(DownloadSources, PortfolioButtonsAndTheAutomatedRun) {
  TTime_Set history(1000, DayInCenturies);
  // The portfolio list lives outside the window and is shared by both openings below, so it starts
  // empty to make the final comparison exact.
  PortfolioEntries().clear();
  // The run's market dialog is cancelled; the entry still loads.
  Program().DownloadWithoutTZDialog = false;
  int asked = 0;
  // Returning false stands for a cancelled market dialog. The counter proves that the dialog was
  // really asked for, and only once.
  PriceDialogs().AskMarketLocation = [&](TMarketLocationQuery&) {
    ++asked;
    return false;
  };
  const std::string entry = FileHistoryEntry(folder_ + "daily.txt", folder_, 0);
  // The hook runs from FormActivate, which then clears it, so it acts on one opening only. It
  // loads the entry and leaves a close request, which the next timer tick carries out.
  OpenDialogActivateHook() = [&](TFF_Open& f) {
    f.SpinEdit1Bars->setValue(20);
    f.Sources().OpenHistoryEntry(entry, 1);
    OpenDialogCloseRequest() = true;
  };
  bool closed = false;
  EXPECT_TRUE(Open(history, [&](TFF_Open& f) {
    f.FormActivate();
    EXPECT_FALSE(static_cast<bool>(OpenDialogActivateHook()));
    f.TimerCounterTimer();
    // The state is stored here and checked after Open, because it must be read straight after the
    // tick and before the callback itself returns a cancel result.
    closed = f.isHidden() && f.property("modalResult").toInt() == mrCancel;
    // After the load the key can go to the portfolio, once.
    EXPECT_TRUE(f.SpeedButton4->isEnabled());
    f.SpeedButton4->click();
    f.SpeedButton4->click();
    return mrCancel;
  }));
  EXPECT_TRUE(closed);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(history.BarCount(), 8);
  EXPECT_EQ(PortfolioEntries(), std::vector<std::string>{entry});
  // "Open Portfolio" opens the chosen entry without loading it.
  EXPECT_FALSE(Open(history, [&](TFF_Open& f) {
    f.TimerCounterTimer();
    EXPECT_TRUE(f.SpeedButton5->isEnabled());
    // Moving away first means that the return to folder_ below can only come from the portfolio
    // entry.
    f.SetDirectory(other_);
    // This second answer is for the list window that the click opens from inside the price-file
    // window, so it must be queued before the click. Row 0 is the single entry saved above.
    dialogs_.AnswerModal([](QWidget& w) {
      auto* list = w.findChild<QListWidget*>("ListBox1");
      if (list) list->setCurrentRow(0);
      return mrOk;
    });
    f.SpeedButton5->click();
    EXPECT_EQ(f.Directory(), folder_);
    EXPECT_EQ(f.SelectedFile(), "daily.txt");
    return Exit(f);
  }));
}

TEST_F(DownloadSources, AClipboardTransferLoadsAndPutsTheFolderBack) {
  TTime_Set history(1000, DayInCenturies);
  EXPECT_TRUE(Open(history, [&](TFF_Open& f) {
    // The transfer goes through a file in folder_, so another folder and file are chosen first to
    // show that both are restored afterwards.
    f.SetDirectory(other_);
    EXPECT_TRUE(f.SelectFile("other.txt"));
    dialogs_.AnswerModal([](QWidget& w) {
      auto& clip = static_cast<TFF_Open7_Clip&>(w);
      clip.RichEdit1->setPlainText(
          "01/06/2003\t10\t12\t9\t11\t100\n01/07/2003\t11\t13\t10\t12\t110\n"
          "01/08/2003\t12\t14\t11\t13\t120\n01/09/2003\t13\t15\t12\t14\t130\n"
          "01/10/2003\t14\t16\t13\t15\t140\n01/13/2003\t15\t17\t14\t16\t150\n"
          "01/14/2003\t16\t18\t15\t17\t160\n01/15/2003\t17\t19\t16\t18\t170\n");
      return mrOk;
    });
    Item(f.Sources().PopupMenu2, "fromYahoo1")->trigger();
    EXPECT_EQ(history.BarCount(), 8);
    EXPECT_EQ(f.Directory(), other_);
    EXPECT_EQ(f.SelectedFile(), "other.txt");
    // Each tab is written as two spaces. The 22 characters are the ten of the date, then 10, 12
    // and 9 with two spaces before each, and the first space after the 9.
    EXPECT_EQ(test::ReadFileBytes(folder_ + kClipboardTransferFile).substr(0, 22),
              "01/06/2003  10  12  9 ");
    // Text that does not read: the analysis finds no layout, nothing is
    // added, and the message says that no line read.
    dialogs_.AnswerModal([](QWidget& w) {
      static_cast<TFF_Open7_Clip&>(w).RichEdit1->setPlainText("no prices\nhere at all\n");
      return mrOk;
    });
    Item(f.Sources().PopupMenu3, "fromYahoo2")->trigger();
    EXPECT_EQ(history.BarCount(), 8);
    // The transfer file is overwritten before the text is analysed, so it holds the unreadable
    // text, with line feeds turned into CR LF.
    EXPECT_EQ(test::ReadFileBytes(folder_ + kClipboardTransferFile),
              "no prices\r\nhere at all\r\n");
    // The list covers the whole test, so a single message also shows that the successful transfer
    // before it reported nothing.
    EXPECT_EQ(Messages(), std::vector<std::string>{Cp1251(u8"Ошибка формата\nстрока \"no "
                                                          u8"prices\" номер 1")});
    // Cancel transfers nothing.
    dialogs_.Answer(mrCancel);
    Item(f.Sources().PopupMenu2, "fromYahoo1")->trigger();
    EXPECT_EQ(history.BarCount(), 8);
    return Exit(f);
  }));
}

TEST_F(DownloadSources, BrokerLinesAreAddedThroughTheTransferFile) {
  TTime_Set history(1000, DayInCenturies);
  EXPECT_FALSE(Open(history, [&](TFF_Open& f) {
    // Without a broker back end the items are off.
    EXPECT_FALSE(Item(f.Sources().PopupMenu2, "fromAmeriTrade1")->isEnabled());
    return Exit(f);
  }));
  test::FakeBrokerInstall fake;
  // Six bars, each beginning with open, high, low and close. The close of the first row, 11, is
  // checked at the end.
  fake.broker->daily = {{10, 12, 9, 11, 100, 12000},  {11, 13, 10, 12, 110, 12003},
                        {12, 14, 11, 13, 120, 12004}, {13, 15, 12, 14, 130, 12005},
                        {14, 16, 13, 15, 140, 12006}, {15, 17, 14, 16, 150, 12007}};
  TAneriTradeForm* window = nullptr;
  EXPECT_TRUE(Open(history, [&](TFF_Open& f) {
    QAction* item = Item(f.Sources().PopupMenu2, "fromAmeriTrade1");
    // Qt emits this signal when a menu is about to open. The test sends it by hand because the
    // item's state is brought up to date at that moment.
    emit f.Sources().PopupMenu2->aboutToShow();
    EXPECT_TRUE(item->isEnabled());
    // The second run repeats the same six bars, and the final count must still be 6. Each run
    // queues its own answer, since one answer serves one window.
    for (int run = 0; run < 2; ++run) {
      dialogs_.AnswerModal([&](QWidget& w) {
        auto& broker = static_cast<TAneriTradeForm&>(w);
        window = &broker;
        broker.dfName->setText("me");
        broker.dfPass->setText("pw");
        broker.BitBtn2->click();
        broker.rbSync->setChecked(true);
        broker.BitBtn3->click();
        // The window's own buttons set the result, so the test passes that on instead of choosing
        // one.
        return broker.property("modalResult").toInt();
      });
      item->trigger();
    }
    EXPECT_EQ(f.Sources().BrokerWindow, window);  // made once, kept
    return Exit(f);
  }));
  EXPECT_EQ(history.BarCount(), 6);
  // Bars are numbered from 1, oldest first: the first row closes at 11 and the second at 12.
  EXPECT_EQ(history.Bar(1)->Fields[kClose], 11);
}

TEST_F(DownloadSources, FeederFileArrivesOnTheSocketAndIsLoadedOrAdded) {
  std::vector<std::string> launched;
  // Records the program followed by its arguments and reports success without starting anything.
  // Afterwards item 0 is the program, item 1 the socket name and item 2 the mode, "0" to load or
  // "1" to add.
  platform::SetLaunchHookForTests(
      [&](const std::string& program, const std::vector<std::string>& arguments) {
        launched = arguments;
        launched.insert(launched.begin(), program);
        return true;
      });
  TTime_Set history(1000, DayInCenturies);
  EXPECT_TRUE(Open(history, [&](TFF_Open& f) {
    // No feeder program beside the executable: nothing starts.
    EXPECT_FALSE(f.Sources().StartFeeder(false));
    EXPECT_TRUE(launched.empty());
    // Only the presence of the file matters, as the launch hook keeps it from being run.
    EXPECT_TRUE(test::WriteFileBytes(ProgramFilePath("") + kBrokerFeederProgram, "#!/bin/sh\n"));
    EXPECT_TRUE(f.Sources().StartFeeder(false));
    EXPECT_EQ(launched.size(), 3u);
    EXPECT_EQ(launched[0], ProgramFilePath("") + kBrokerFeederProgram);
    EXPECT_EQ(launched[2], "0");
    // The file is not there yet, and a first argument other than 5000 does
    // nothing either.
    f.UserMessage(kFeederFileMessage, kFeederFileReady, 0);
    EXPECT_EQ(history.BarCount(), 0);
    EXPECT_TRUE(test::WriteFileBytes(folder_ + kFeederTransferFile, kDaily));
    // The file exists by now, so only the wrong first argument can be what prevents the load.
    f.UserMessage(kFeederFileMessage, 4999, 0);
    EXPECT_EQ(history.BarCount(), 0);
    QLocalSocket feeder;
    // The test plays the feeder's part and connects to the server name that was passed on the
    // command line.
    feeder.connectToServer(QString::fromStdString(launched[1]));
    EXPECT_TRUE(feeder.waitForConnected(5000));
    // Messages are lines holding the message number and the mode. The unreadable first line must
    // be skipped without losing the one after it.
    feeder.write("junk\n5000 0\n");
    feeder.flush();
    // Socket data reaches the window through the event loop, which has to be pumped by hand here.
    // The limit makes a lost message end in a failed count instead of a hang.
    for (int i = 0; i < 20000 && history.BarCount() == 0; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(history.BarCount(), 8);
    // Mode 1 adds the newer bars of the file to the history.
    EXPECT_TRUE(test::WriteFileBytes(folder_ + kFeederTransferFile, kLater));
    EXPECT_TRUE(f.Sources().StartFeeder(true));
    EXPECT_EQ(launched[2], "1");
    // The first connection is used again, so starting the feeder a second time must leave it open.
    feeder.write("5000 1\n");
    feeder.flush();
    for (int i = 0; i < 20000 && history.BarCount() == 8; ++i) QCoreApplication::processEvents();
    return Exit(f);
  }));
  // The hook refers to the local launched list, so it is removed before that list goes out of
  // scope.
  platform::SetLaunchHookForTests(nullptr);
  EXPECT_EQ(history.BarCount(), 16);
}

TEST_F(DownloadSources, DataFeedLinesLoadWithTheirSourceAndNewFilesAppear) {
  TTime_Set history(1000, DayInCenturies);
  bool ready = false;
  // The hook reads the local flag by reference. Changing the flag has an effect on the menu item
  // only at the next timer tick, hence the tick after each state.
  DataFeedHooks().Ready = [&] { return ready; };
  // The update argument tells the two menu items apart: the load item receives kDaily, and the add
  // item receives the later bars, which raises the count from 8 to 16.
  DataFeedHooks().RequestLines = [](bool update, TDataFeedTransfer& transfer) {
    transfer.Lines = Lines(update ? kLater : kDaily);
    transfer.SourceText = "$INDU";
    return true;
  };
  EXPECT_TRUE(Open(history, [&](TFF_Open& f) {
    f.TimerCounterTimer();
    EXPECT_FALSE(Item(f.Sources().PopupMenu2, "fromeSignal1")->isEnabled());
    ready = true;
    f.TimerCounterTimer();
    EXPECT_TRUE(Item(f.Sources().PopupMenu2, "fromeSignal1")->isEnabled());
    Item(f.Sources().PopupMenu2, "fromeSignal1")->trigger();
    EXPECT_EQ(history.BarCount(), 8);
    EXPECT_EQ(history.LoadedFileName, "$INDU");
    Item(f.Sources().PopupMenu3, "fromeSignal2")->trigger();
    EXPECT_EQ(history.BarCount(), 16);
    // A file another program writes into the shown folder is listed.
    f.SetDirectory(other_);
    // The tick comes before the file is written, so it cannot be what puts new.txt in the list.
    f.TimerCounterTimer();
    EXPECT_TRUE(test::WriteFileBytes(other_ + "new.txt", kDaily));
    // SelectFile fails until the name is listed, so it serves both as the test for waiting and as
    // the final choice of the file.
    for (int i = 0; i < 20000 && !f.SelectFile("new.txt"); ++i) QCoreApplication::processEvents();
    EXPECT_EQ(f.SelectedFile(), "new.txt");
    return Exit(f);
  }));
}

}  // namespace
}  // namespace pendrel
