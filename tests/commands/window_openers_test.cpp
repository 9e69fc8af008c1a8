// The main window's openers of other programs' and subsystems' windows: the
// companion astrology programs from the tool bar's menu, the natal wheel and
// the events model editor, each offered only once there is something to
// open; the about box, "Main Window View" and "Price Data Information".
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <optional>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/main_window_commands.h"
#include "commands/window_opener_commands.h"
#include "foundation/files/ini_file.h"
#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "shell/state_rules/companion_programs.h"
#include "shell/ui/about_box.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/info_windows.h"
#include "shell/ui/view_options_window.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

// Drives the main window's opener commands and checks which windows or programs they open and when
// their controls are offered. The fixtures take the main window and the scripted dialogs from
// MainWindowTestBase. A test installs the commands, sets up what an opener depends on, such as a
// registered class, an editor hook or a loaded history, and calls Timer1Timer() before it looks at
// a control's enabled state. Program starts go through a launch hook that records them and answers
// with launch_succeeds_, and modal boxes are answered by a callback queued before the command is
// triggered.
class WindowOpeners : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    // The hook captures this fixture, so TearDown has to clear it before the fixture is destroyed.
    platform::SetLaunchHookForTests(
        [this](const std::string& program, const std::vector<std::string>& arguments) {
          launched_.push_back({program, arguments});
          return launch_succeeds_;
        });
  }
  void TearDown() override {
    platform::SetLaunchHookForTests(nullptr);
    // The editor test installs a lambda that refers to its own local vector; left in place it
    // would point into a finished stack frame.
    EventEditorHooks().OpenEventsModelEditor = nullptr;
    MainWindowTestBase::TearDown();
  }
  void SetCompanions(const std::string& program, const std::string& server) {
    TBigIniFile settings(ProgramFilePath("") + IniFileName());
    settings.WriteString(kCompanionSection, kCompanionProgramKey, program);
    settings.WriteString(kCompanionSection, kCompanionServerKey, server);
    // A failed ASSERT leaves just this helper, so the calling test would run on with the former
    // settings.
    ASSERT_TRUE(settings.UpdateFile());
  }
  struct TLaunch {
    std::string Program;
    std::vector<std::string> Arguments;
  };
  std::vector<TLaunch> launched_;
  bool launch_succeeds_ = true;
};

TEST_F(WindowOpeners, CompanionProgramsStartFromTheProgramFolderOnly) {
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  ASSERT_EQ(w.PopupMenu1->actions().size(), 2);
  // Without a setting nothing is started and the user is told.
  w.AstrologyProgram1->trigger();
  EXPECT_TRUE(launched_.empty());
  ASSERT_EQ(dialogs_.Shown().size(), 1u);

  SetCompanions("Astro.exe", "AstroServer.exe");
  w.AstrologyProgram1->trigger();
  w.AstrologyProgram2->trigger();
  ASSERT_EQ(launched_.size(), 2u);
  EXPECT_EQ(launched_[0].Program, ProgramFilePath("") + "Astro.exe");
  EXPECT_TRUE(launched_[0].Arguments.empty());
  EXPECT_EQ(launched_[1].Program, ProgramFilePath("") + "AstroServer.exe");
  EXPECT_EQ(launched_[1].Arguments, std::vector<std::string>{"$Serve"});
  // Still the one dialog from the start without a setting: the two successful starts told the user
  // nothing.
  EXPECT_EQ(dialogs_.Shown().size(), 1u);

  // A name that reaches outside the folder is refused; a start that fails
  // is reported.
  for (const char* name : {"../Astro.exe", "/usr/bin/astro", "sub\\Astro.exe", "..", "C:Astro"}) {
    SCOPED_TRACE(name);
    // An empty path is the refusal. The names try a parent folder, an absolute path, a backslash,
    // a bare ".." and a drive prefix.
    EXPECT_EQ(CompanionProgramPath(ProgramFilePath(""), name), "");
  }
  SetCompanions("../Astro.exe", "AstroServer.exe");
  dialogs_.ClearShown();
  EXPECT_FALSE(StartCompanionProgram(0));
  // The refused name never reached the launch hook, so the count stays at 2; the failing start
  // below does reach it and makes 3.
  EXPECT_EQ(launched_.size(), 2u);
  launch_succeeds_ = false;
  EXPECT_FALSE(StartCompanionProgram(1));
  EXPECT_EQ(launched_.size(), 3u);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
}

TEST_F(WindowOpeners, NatalWheelIsOfferedOnceItsWindowIsRegistered) {
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  w.Timer1Timer();
  EXPECT_FALSE(w.SpeedButton34->isEnabled());
  int made = 0;
  RegisterWindowClass("RUR_Natal", [&made](QWidget* parent) {
    ++made;
    // The creator sets no object name, yet findChild() below finds the window as "RUR_Natal", so
    // the name is given by the code that calls the creator.
    auto* natal = new QWidget(parent, Qt::Window);
    return natal;
  });
  w.Timer1Timer();
  ASSERT_TRUE(w.SpeedButton34->isEnabled());
  QFont font = w.font();
  font.setPointSize(13);
  // Qt does not pass a parent's font on to a child that is a window of its own, so the 13 points
  // checked below must be handed over when the window is opened.
  w.setFont(font);
  w.SpeedButton34->click();
  w.SpeedButton34->click();
  EXPECT_EQ(made, 1) << "made once, shown again";
  auto* natal = w.findChild<QWidget*>("RUR_Natal");
  ASSERT_NE(natal, nullptr);
  EXPECT_TRUE(natal->isVisible());
  EXPECT_EQ(natal->font().pointSize(), 13);
}

TEST_F(WindowOpeners, TheEventsEditorOpensFromItsControlsOnceRegistered) {
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  w.Timer1Timer();
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w.BitBtn6, w.SpeedButton19})
    EXPECT_FALSE(b->isEnabled());
  std::vector<TForm1*> opened;
  EventEditorHooks().OpenEventsModelEditor = [&](TForm1& main) { opened.push_back(&main); };
  w.Timer1Timer();
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w.BitBtn6, w.SpeedButton19}) {
    ASSERT_TRUE(b->isEnabled());
    b->click();
  }
  // One entry for each of the two buttons, both naming this main window.
  EXPECT_EQ(opened, (std::vector<TForm1*>{&w, &w}));
}

class MainWindowStartTest : public MainWindowTestBase {};

TEST_F(MainWindowStartTest, TheSplashLastsUntilTheFirstShowAndAboutShowsTheBoxModally) {
  std::string build = BuildText();
  // The box shows the build text without its parentheses, so they are taken out of the expected
  // text too.
  std::erase(build, '(');
  std::erase(build, ')');
  // The splash exists just until the first show, so this test needs the window before it is shown.
  TForm1& w = Unshown();
  InstallMainWindowCommands(w);
  auto* splash = qobject_cast<TTPD_About*>(w.Splash.data());
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_FALSE(splash->BitBtn1->isVisible());
  EXPECT_EQ(splash->Panel1->text(), "Pendrel");
  EXPECT_EQ(splash->Panel2->text().toStdString(), build);
  w.show();
  EXPECT_TRUE(w.Splash.isNull());

  // Through the Help menu; the memory line only once the history has bars.
  ASSERT_TRUE(w.About1->isEnabled());
  // The defaults are the opposite of what the first call expects, so an answer that did not run
  // fails the checks.
  struct TSeen {
    bool Modal = false, MemoryShown = true;
    std::string Version, Memory;
  };
  const auto about = [&] {
    TSeen seen;
    // The texts are copied while the box is open, because nothing here keeps it alive after the
    // answer returns.
    dialogs_.AnswerModal([&](QWidget& box) {
      auto& about_box = dynamic_cast<TTPD_About&>(box);
      seen.Modal = true;
      seen.Version = about_box.Panel2->text().toStdString();
      seen.MemoryShown = !about_box.Panel5->isHidden();
      seen.Memory = about_box.Panel5->text().toStdString();
      return platform::mrOk;
    });
    w.About1->trigger();
    EXPECT_EQ(dialogs_.Pending(), 0u);
    return seen;
  };
  const TSeen empty = about();
  EXPECT_TRUE(empty.Modal);
  EXPECT_EQ(empty.Version, build);
  EXPECT_FALSE(empty.MemoryShown);

  LoadHistory(60);
  const TSeen loaded = about();
  EXPECT_TRUE(loaded.MemoryShown);
  // The chart figure is the count times 636e-6, ten characters wide: 1000 charts would read "
  // 0.636".
  EXPECT_EQ(loaded.Memory, "60 bars (     0.019 mbytes)  " + std::to_string(DynamicBarCount()) +
                               " astro charts (" + StrFormat("%10.3f", DynamicBarCount() * 636e-6) +
                               " mbytes)");
}

class ViewCommands : public MainWindowTestBase {
 protected:
  TForm1& Loaded() { return ShownWithTable(60); }
};

TEST_F(ViewCommands, MainWindowViewOpensFromTheViewMenu) {
  // Offered by the state rules once a history is loaded, not before.
  TForm1& empty = Shown();
  empty.Timer1Timer();
  EXPECT_FALSE(empty.MainWindowView1->isEnabled());
  EXPECT_FALSE(empty.AddPriceData1->isEnabled());
  EXPECT_FALSE(empty.SpeedButton26->isEnabled());
  TForm1& w = Loaded();
  InstallMainWindowCommands(w);
  w.Timer1Timer();
  ASSERT_TRUE(w.MainWindowView1->isEnabled());
  EXPECT_TRUE(w.AddPriceData1->isEnabled());
  EXPECT_TRUE(w.SpeedButton26->isEnabled());
  // Nothing is made in advance; the menu command below creates the window.
  EXPECT_EQ(w.findChild<RUR_S13_PD*>(), nullptr);
  w.MainWindowView1->trigger();
  RUR_S13_PD* view = w.findChild<RUR_S13_PD*>();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->Table, &w.BarTable());
}

TEST_F(ViewCommands, PriceDataInformationIsMadeOnceAndShown) {
  TForm1& w = Loaded();
  InstallMainWindowCommands(w);
  w.BarTable().BarsFilled = true;
  w.Timer1Timer();
  ASSERT_TRUE(w.PriceDataInformation1->isEnabled());
  ASSERT_TRUE(w.SpeedButton17->isEnabled());
  const auto windows = [] {
    std::vector<RUR_S18*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* info = qobject_cast<RUR_S18*>(top)) found.push_back(info);
    return found;
  };
  w.PriceDataInformation1->trigger();
  ASSERT_EQ(windows().size(), 1u);
  RUR_S18* info = windows()[0];
  EXPECT_TRUE(info->isVisible());
  EXPECT_EQ(info->Table, &w.BarTable());
  info->hide();
  w.SpeedButton17->click();
  // Comparing the pointers shows both that the hidden window came back and that no second one was
  // made.
  EXPECT_EQ(windows(), std::vector<RUR_S18*>{info});
  EXPECT_TRUE(info->isVisible());
  // It goes with the main window, whose table it shows.
  window_.reset();
  // The lambda captures nothing, so it may still be called here, where w no longer refers to a
  // living window.
  EXPECT_TRUE(windows().empty());
}

}  // namespace
}  // namespace pendrel::test
