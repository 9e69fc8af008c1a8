/*
 * Drives the broker window against a fake broker that records each request and answers with
 * prepared bars. A test logs in, fills the fields and clicks the download button, then compares
 * the recorded request, the text of the result and the modal result. Synchronous downloads are
 * complete when the click returns; asynchronous bars, status changes and messages wait in the Qt
 * event queue, so those tests must call processEvents before they look. The last test lets a
 * window go while an event for it is still queued.
 */
#include "price/ui/broker_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <filesystem>

#include <gtest/gtest.h>

#include "fake_broker.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::FromQt;

class BrokerWindow : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    // The last number of a bar counts days from 1 January 1970: 12000 is printed as 11/09/2002 and
    // 12001 as 11/10/2002.
    fake_.broker->daily = {{1234.5678, 1240, 1230, 1234.5678, 100, 12000},
                           {1235, 1241, 1231, 1236, 200, 12001}};
    fake_.broker->intraday = {{570, 10.25, 10.5, 10.125, 10.375, 900, 12000}};
  }

  // Logs in as a user would. The blanks around the name are there to be trimmed, as the broker
  // must receive "login trader". Events left in the queue by the click are run before the caller
  // goes on.
  static void LogIn(TAneriTradeForm& form) {
    form.dfName->setText(" trader ");
    form.dfPass->setText("secret-pass");
    form.BitBtn2->click();
    QCoreApplication::processEvents();
  }

  // Every file under the program folder that holds `text`.
  std::vector<std::string> FilesHolding(const std::string& text) const {
    // Searches subfolders too and compares raw bytes, so the text is found in whatever kind of
    // file it was written to.
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path()))
      if (entry.is_regular_file() &&
          test::ReadFileBytes(entry.path().string()).find(text) != std::string::npos)
        found.push_back(entry.path().string());
    return found;
  }

  // Holds the recorded calls and the bars to send. The windows are locals of the tests, so they
  // are destroyed before this member.
  test::FakeBrokerInstall fake_;
  platform::TestDialogs dialogs_;
};

TEST_F(BrokerWindow, LoginHandsThePasswordOverAndKeepsItNowhere) {
  {
    // The window lives in a block of its own, so that the search below also covers what is written
    // while it is destroyed.
    TAneriTradeForm form;
    EXPECT_EQ(FromQt(form.dfTradeServer->text()), "login.example.test");
    LogIn(form);
    EXPECT_TRUE(form.dfPass->text().isEmpty());
    EXPECT_EQ(FromQt(form.BitBtn1->text()), "Initialized Handle=77");
  }
  const auto& calls = fake_.broker->calls;
  // The whole list is compared: an extra, missing or reordered call fails, and the password must
  // not show up in the login entry.
  EXPECT_EQ(calls, (std::vector<std::string>{"init 101", "site login.example.test", "app PDTDLL",
                                             "login trader", "start"}));
  EXPECT_EQ(fake_.broker->password, "secret-pass");
  // The window's settings file keeps the server, not the password.
  EXPECT_FALSE(test::ReadFileBytes(TAneriTradeForm::SettingsFile()).empty());
  EXPECT_TRUE(FilesHolding("secret-pass").empty());
}

TEST_F(BrokerWindow, SynchronousDailyDownloadWritesTheHeaderAndClosesWithOk) {
  TAneriTradeForm form;
  LogIn(form);
  form.dfSym->setText("  IBM ");
  form.dFrom->setDate(QDate(2002, 1, 2));
  form.dTo->setDate(QDate(2002, 12, 31));
  form.dType->setCurrentText("WEEKLY");
  form.rbSync->setChecked(true);
  // No processEvents follows, since the synchronous request has to fill the result and set mrOk
  // within the click itself.
  form.BitBtn3->click();
  EXPECT_EQ(form.property("modalResult").toInt(), platform::mrOk);
  EXPECT_EQ(form.IntradayMode, 0);
  EXPECT_EQ(fake_.broker->calls.back(), "histX IBM 20020102 20021231 WEEKLY");
  // Prices are cut to six significant digits here, 1234.5678 to 1234.57. The header line belongs
  // to the synchronous result; the asynchronous ones below start straight with a bar.
  EXPECT_EQ(FromQt(form.RichEdit1->toPlainText()),
            "//INTRADAY\n"
            "11/09/2002   1234.57  1240  1230  1234.57  100\n"
            "11/10/2002   1235  1241  1231  1236  200");
}

TEST_F(BrokerWindow, AsynchronousDownloadsDeliverTheirBarsThroughTheQueuedEvents) {
  struct Case {
    const char* name;
    const char* type;
    int range;  // intraday: 0 from today, 1 range of dates
    const char* request;
    const char* first_line;
  };
  // The 5 and 15 in the intraday requests are not set by the test but come from the window as it
  // opens. A range of dates replaces the 5 with the two dates.
  const Case cases[] = {
      {"daily", "DAILY", 0, "hist X 20020105 20020110 DAILY", "11/09/2002    1234.57 1240"},
      {"intraday from today", "INTRADAY", 0, "backfill X 5 15",
       "11/09/2002 17:30:00 10.25 10.5 10.125 10.375 900"},
      {"intraday range", "INTRADAY", 1, "dates X 20020105 20020110 15",
       "11/09/2002 17:30:00 10.25"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TAneriTradeForm form;
    LogIn(form);
    form.dfSym->setText("X");
    form.dFrom->setDate(QDate(2002, 1, 5));
    form.dTo->setDate(QDate(2002, 1, 10));
    form.dType->setCurrentText(c.type);
    form.ComboBox1->setCurrentIndex(c.range);
    // The window is not shown in this test, so isVisible would be false for both controls;
    // isHidden tells whether the control itself was switched off.
    EXPECT_EQ(form.GroupBox3->isHidden(), std::string(c.type) != "INTRADAY");
    EXPECT_EQ(form.spDays->isHidden(), c.range == 1);
    // Cleared so that the mrOk checked below can only come from this download.
    form.setProperty("modalResult", platform::mrNone);
    form.BitBtn3->click();
    // The bars wait in the event queue: nothing is there yet.
    EXPECT_TRUE(form.AwaitingBars);
    EXPECT_TRUE(form.RichEdit1->toPlainText().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(fake_.broker->calls.back(), c.request);
    // Searching backwards from position 0 can match only at the start, so this tests that the text
    // begins with first_line.
    EXPECT_EQ(FromQt(form.RichEdit1->toPlainText()).rfind(c.first_line, 0), 0u)
        << FromQt(form.RichEdit1->toPlainText());
    EXPECT_FALSE(form.AwaitingBars);
    EXPECT_EQ(form.property("modalResult").toInt(), platform::mrOk);
  }
}

TEST_F(BrokerWindow, ServiceEventsAndErrorsGoToTheStatus) {
  TAneriTradeForm form;
  LogIn(form);
  platform::TBrokerEvent status;
  status.Code = platform::kBrokerStreamStatus;
  status.OldStatus = 1;
  status.NewStatus = 2;
  fake_.broker->Send(form.Subscriber, status);
  platform::TBrokerEvent state;
  state.Code = platform::kBrokerLoginState;
  state.State = 3;
  // The three events are only queued by now; the processEvents call below delivers them together.
  fake_.broker->Send(form.Subscriber, state);
  platform::TBrokerEvent message;
  message.Code = platform::kBrokerMessage;
  message.Text = "hello";
  fake_.broker->Send(form.Subscriber, message);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.LoginState, 3);
  // An error of the data event leaves the result empty and the window open.
  fake_.broker->error = "no such symbol";
  form.dfSym->setText("NONE");
  form.BitBtn3->click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form.RichEdit1->toPlainText().isEmpty());
  // An open window matters here: mrOk would report a download that brought nothing.
  EXPECT_NE(form.property("modalResult").toInt(), platform::mrOk);
  const std::string memo = FromQt(form.Memo1->toPlainText());
  EXPECT_NE(memo.find("status1 --> status2"), std::string::npos) << memo;
  EXPECT_NE(memo.find("Message: hello"), std::string::npos) << memo;
  EXPECT_NE(memo.find("no such symbol"), std::string::npos) << memo;
}

TEST_F(BrokerWindow, ASynchronousRequestWithoutBarsLeavesTheResultEmpty) {
  fake_.broker->daily.clear();
  TAneriTradeForm form;
  LogIn(form);
  form.rbSync->setChecked(true);
  form.BitBtn3->click();
  EXPECT_TRUE(form.RichEdit1->toPlainText().isEmpty());
  std::vector<std::string> lines{"old"};
  // The dialog is answered with OK, yet an empty result still makes the run return false, and the
  // old line is cleared rather than kept.
  dialogs_.Answer(platform::mrOk);
  EXPECT_FALSE(RunBrokerWindow(form, lines));
  EXPECT_TRUE(lines.empty());
}

TEST_F(BrokerWindow, EventsForAWindowThatHasGoneAreDropped) {
  std::int32_t subscriber = 0;
  {
    TAneriTradeForm form;
    LogIn(form);
    // Copied out because the form is gone by the time the number is compared.
    subscriber = form.Subscriber;
    platform::TBrokerEvent message;
    message.Code = platform::kBrokerMessage;
    message.Text = "late";
    fake_.broker->Send(subscriber, message);
  }
  QCoreApplication::processEvents();  // must not touch the freed window
  // A second window of the same session gets a subscriber of its own.
  TAneriTradeForm again;
  LogIn(again);
  EXPECT_NE(again.Subscriber, subscriber);
  // Two windows have logged in, but the broker is initialised once and shared by both.
  EXPECT_EQ(std::count(fake_.broker->calls.begin(), fake_.broker->calls.end(), "init 101"), 1);
}

}  // namespace
}  // namespace pendrel
