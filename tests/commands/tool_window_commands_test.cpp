// The main window's commands that show the windows kept for the run again
// or a platform dialog: the start-up windows from their menu items (and
// 1411), the data-feed window next to the pointer, the customised objects
// with their OK, "Documentation" and "Print Setup".
#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "astrology/ui/object_use_window.h"
#include "commands/main_window_commands.h"
#include "commands/tool_window_commands.h"
#include "daily_file_fixture.h"
#include "foundation/files/program_files.h"
#include "foundation/program/notifications.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "price/ui/data_feed_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

using platform::DialogKind;

// A start-up window that keeps what it was handed.
class TKeptWindow : public TForm, public TWindowHandOverReceiver {
 public:
  // Only the address of the event list is kept, so a test can check that the window got the main
  // window's own list and not another one with equal contents.
  void TakeHandOver(const TWindowHandOver& hand_over) override {
    Events = hand_over.Links.ModelEvents;
  }
  TEventsList* Events = nullptr;
};

// Logs 1352 with its first argument.
class TListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t) override {
    if (message == 1352) Heard.push_back(arg1);
    return false;
  }
  std::vector<std::intptr_t> Heard;
};

// Shown() without an argument gives the main window, while Shown(kind) counts the dialogs of that
// kind that have appeared in the test so far. Calls for the commands under test go through
// Installed(), because the items get their handlers there.
class ToolWindowCommands : public DailyFileTest {
 protected:
  TForm1& Installed() {
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    return w;
  }
  // A missing item records a failure of its own before the function returns false. Without that,
  // EXPECT_FALSE(Enabled(...)) would also pass for a misspelt object name.
  bool Enabled(const char* name) {
    auto* item = window_->findChild<QAction*>(name);
    EXPECT_NE(item, nullptr) << name;
    return item != nullptr && item->isEnabled();
  }
};

TEST_F(ToolWindowCommands, StartupWindowsAreShownAgainFromTheirItems) {
  TForm1& w = Installed();
  // Without the windows the items are not offered.
  for (const char* item : {"SpectrumCommittee1", "Clipboard1"}) EXPECT_FALSE(Enabled(item));
  TKeptWindow committee, clipboard, info;
  AddStartupWindow(kSpectrumCommitteeForm, &committee, false);
  AddStartupWindow(kEventsClipboardForm, &clipboard, false);
  AddStartupWindow(kCurrentInfoForm, &info, false);
  // The timer's handler is called directly instead of waiting for the timer. The items are
  // expected to be enabled after this call, so the windows have to be registered before it.
  w.Timer1Timer();
  struct Case {
    const char* item;
    TKeptWindow* window;
  };
  for (const Case& c : {Case{"SpectrumCommittee1", &committee}, Case{"Clipboard1", &clipboard},
                        Case{"CurrentInformation1", &info}}) {
    SCOPED_TRACE(c.item);
    ASSERT_TRUE(Enabled(c.item));
    window_->findChild<QAction*>(c.item)->trigger();
    EXPECT_TRUE(c.window->isVisible());
  }
  EXPECT_EQ(clipboard.Events, &w.ModelEvents);
  // The events model editors ask for it by notification too.
  clipboard.hide();
  // The window was hidden just before, so being visible afterwards can come only from the
  // notification and not from the menu item triggered in the loop.
  BroadcastToForms(1411, 0, 0);
  EXPECT_TRUE(clipboard.isVisible());
}

TEST_F(ToolWindowCommands, CustomisedObjectsOkRefreshesTheModels) {
  TForm1& w = Installed();
  TForm objects;
  AddStartupWindow(kUserObjectsForm, &objects, false);
  auto* refresh = w.findChild<QAbstractButton*>("SpeedButton37");  // "Refresh"
  ASSERT_NE(refresh, nullptr);
  int refreshed = 0;
  // Counting the button's clicked signal shows that OK goes through "Refresh" itself, so whatever
  // is connected to that button runs as well.
  QObject::connect(refresh, &QAbstractButton::clicked, [&] { ++refreshed; });
  w.Timer1Timer();
  TListener listener;
  QPushButton* options = w.findChild<QPushButton*>("BitBtn8");
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(options->isEnabled());
  // The answer is set before the click because the dialog is modal: click() returns after the
  // dialog has been answered, and there is no later moment to do it.
  dialogs_.Answer(platform::mrCancel);
  options->click();
  EXPECT_TRUE(listener.Heard.empty());
  EXPECT_EQ(refreshed, 0);
  dialogs_.Answer(platform::mrOk);
  options->click();
  // The whole list is compared, so a second 1352 or one with another argument fails too. The
  // braces make a vector with the single element 1. Nothing was added by the cancelled dialog
  // before.
  EXPECT_EQ(listener.Heard, std::vector<std::intptr_t>{1});
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(Shown(DialogKind::Modal), 2);
}

TEST_F(ToolWindowCommands, TheObjectUseWindowSetsWhatCalculateReads) {
  TForm1& w = Installed();
  RegisterObjectUseWindow();
  // The window is made by its class name and owned by the pointer here. It is declared after the
  // main window's reference and goes at the end of the test body, before the fixture takes the
  // main window down.
  std::unique_ptr<QWidget> made(CreateWindowOfClass("TUUPD_UseObj", &w));
  ASSERT_NE(made, nullptr);
  AddStartupWindow(kUserObjectsForm, made.get(), false);
  w.Timer1Timer();
  QPushButton* options = w.findChild<QPushButton*>("BitBtn8");
  ASSERT_NE(options, nullptr);
  ASSERT_TRUE(options->isEnabled());
  // The function plays the user while the dialog is open: it fills the window, presses its OK
  // handler and returns the modal result that the caller receives. The cast to a reference throws
  // if some other window is shown.
  dialogs_.AnswerModal([](QWidget& shown) {
    auto& objects = dynamic_cast<TUUPD_UseObj&>(shown);
    objects.FormShow();
    objects.CheckBox2->setChecked(true);
    objects.CheckBox3->setChecked(true);
    objects.BitBtn1Click();
    return platform::mrOk;
  });
  TListener listener;
  options->click();
  EXPECT_EQ(listener.Heard, std::vector<std::intptr_t>{1});
  // The switches are read through the main window's hooks, after the dialog has closed. Two boxes
  // were checked, and exactly two of the four switches read here are on.
  const TUserObjectSwitches switches = MainWindowHooks().UserObjectSwitches();
  EXPECT_FALSE(switches.Asteroids);
  EXPECT_TRUE(switches.EclipsePoints);
  EXPECT_TRUE(switches.PlanetaryHours);
  EXPECT_FALSE(switches.LunarDays);
}

TEST_F(ToolWindowCommands, DataFeedingShowsTheFeedWindow) {
  TForm1& w = Installed();
  auto* button = w.findChild<QToolButton*>("SpeedButtonDataFeeding");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isEnabled());
  TWW_DataFeed* feed = CreateDataFeedWindow(&w.BarTable().History());
  ASSERT_NE(feed, nullptr);
  w.Timer1Timer();
  ASSERT_TRUE(button->isEnabled());
  button->click();
  EXPECT_TRUE(feed->isVisible());
  delete feed;
}

TEST_F(ToolWindowCommands, DocumentationAndPrintSetup) {
  TForm1& w = Installed();
  std::vector<std::string> opened;
  // The hook stands in for starting an external program. It notes the target and returns true, as
  // a successful launch would, so the test opens no browser.
  platform::SetLaunchHookForTests([&](const std::string& target, const std::vector<std::string>&) {
    opened.push_back(target);
    return true;
  });
  ASSERT_TRUE(w.Help2->isEnabled());
  // Without the page the user is told so, and nothing is opened.
  w.Help2->trigger();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(Shown(DialogKind::Message), 1);
  EXPECT_NE(dialogs_.Shown().back().text.find("pd_pd.htm"), std::string::npos);
  EXPECT_NE(dialogs_.Shown().back().text.find("missing"), std::string::npos);
  // The page installed with the program, found whatever its letter case.
  std::filesystem::create_directories(ProgramFilePath("Help"));
  // The name is written in capitals although the message above spelt it "pd_pd.htm". On a file
  // system that distinguishes case, the page is found only by a search that ignores it.
  ASSERT_TRUE(WriteFileBytes(ProgramFilePath("Help") + "PD_PD.HTM", "<html></html>"));
  w.Help2->trigger();
  // The hook refers to the local list of opened targets and is not tied to the window, so it is
  // removed before that list goes out of scope.
  platform::SetLaunchHookForTests(nullptr);
  // One entry means that the first trigger added nothing, and the path has the spelling found on
  // disk.
  EXPECT_EQ(opened, std::vector<std::string>{ProgramFilePath("Help") + "PD_PD.HTM"});
  EXPECT_EQ(Shown(DialogKind::Message), 1);
  // The guide shipped in data/ is the page that is installed.
  EXPECT_FALSE(ReadFileBytes(std::string(PENDREL_SOURCE_DIR) + "/data/Help/pd_pd.htm").empty());

  ASSERT_TRUE(w.PrintSetup1->isEnabled());
  dialogs_.Answer(platform::mrCancel);
  w.PrintSetup1->trigger();
  EXPECT_EQ(Shown(DialogKind::Print), 1);
}

}  // namespace
}  // namespace pendrel::test
