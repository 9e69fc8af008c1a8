// The main window's openers of other programs' and subsystems' windows: the
// companion astrology programs from the tool bar's menu, the natal wheel and
// the events model editor, each offered only once there is something to
// open.
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <optional>
#include <string>
#include <vector>

#include "foundation/files/ini_file.h"
#include "foundation/files/program_files.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "shell/state_rules/companion_programs.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

// Catches program launches in a hook, so that no real program is started, and keeps them in
// launched_ with their arguments. The editor's opener hook is cleared after each test as well.
class WindowOpeners : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    platform::SetLaunchHookForTests(
        [this](const std::string& program, const std::vector<std::string>& arguments) {
          launched_.push_back({program, arguments});
          // The recorded launch reports success or failure as the test has set it, so a failing
          // start can be played.
          return launch_succeeds_;
        });
  }
  void TearDown() override {
    // The hook captures this fixture and must be removed before the fixture is destroyed.
    platform::SetLaunchHookForTests(nullptr);
    // A test installs a function here that refers to its own local list, which is gone by now.
    EventEditorHooks().OpenEventsModelEditor = nullptr;
    MainWindowTestBase::TearDown();
  }
  // Writes both names to the ini file in the program folder. UpdateFile has to succeed, or the
  // window would read the old settings.
  void SetCompanions(const std::string& program, const std::string& server) {
    TBigIniFile settings(ProgramFilePath("") + IniFileName());
    settings.WriteString(kCompanionSection, kCompanionProgramKey, program);
    settings.WriteString(kCompanionSection, kCompanionServerKey, server);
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
  // The server is started with one argument, while the astrology program gets none.
  EXPECT_EQ(launched_[1].Arguments, std::vector<std::string>{"$Serve"});
  // Still the one message from the start without a setting: successful launches say nothing.
  EXPECT_EQ(dialogs_.Shown().size(), 1u);

  // A name that reaches outside the folder is refused; a start that fails
  // is reported.
  for (const char* name : {"../Astro.exe", "/usr/bin/astro", "sub\\Astro.exe", "..", "C:Astro"}) {
    SCOPED_TRACE(name);
    // A step to the parent, an absolute path, a subfolder with a backslash, the bare parent and a
    // drive prefix each give an empty path.
    EXPECT_EQ(CompanionProgramPath(ProgramFilePath(""), name), "");
  }
  SetCompanions("../Astro.exe", "AstroServer.exe");
  dialogs_.ClearShown();
  EXPECT_FALSE(w.StartCompanionProgram(0));
  // The count stays at 2: a refused name is not even passed to the launcher.
  EXPECT_EQ(launched_.size(), 2u);
  launch_succeeds_ = false;
  EXPECT_FALSE(w.StartCompanionProgram(1));
  // This launch was attempted, so it is recorded, but it reports failure.
  EXPECT_EQ(launched_.size(), 3u);
  // One message for the refused name and one for the failed start.
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
}

TEST_F(WindowOpeners, NatalWheelIsOfferedOnceItsWindowIsRegistered) {
  TForm1& w = Shown();
  w.Timer1Timer();
  EXPECT_FALSE(w.SpeedButton34->isEnabled());
  int made = 0;
  // The factory counts its calls, and the parent it passes on owns the window through Qt.
  RegisterWindowClass("RUR_Natal", [&made](QWidget* parent) {
    ++made;
    auto* natal = new QWidget(parent, Qt::Window);
    return natal;
  });
  w.Timer1Timer();
  ASSERT_TRUE(w.SpeedButton34->isEnabled());
  QFont font = w.font();
  // In Qt a separate window does not take over its parent's font by default, so finding 13 points
  // in it later shows that the opener set it.
  font.setPointSize(13);
  w.setFont(font);
  w.SpeedButton34->click();
  w.SpeedButton34->click();
  EXPECT_EQ(made, 1) << "made once, shown again";
  // The factory gives no object name, so the window can be found only if the opener named it after
  // its class.
  auto* natal = w.findChild<QWidget*>("RUR_Natal");
  ASSERT_NE(natal, nullptr);
  EXPECT_TRUE(natal->isVisible());
  EXPECT_EQ(natal->font().pointSize(), 13);
}

TEST_F(WindowOpeners, TheEventsEditorOpensFromItsControlsOnceRegistered) {
  TForm1& w = Shown();
  w.Timer1Timer();
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w.BitBtn6, w.SpeedButton19})
    EXPECT_FALSE(b->isEnabled());
  std::vector<TForm1*> opened;
  EventEditorHooks().OpenEventsModelEditor = [&](TForm1& main) { opened.push_back(&main); };
  // The buttons react to the new hook once the timer handler has run.
  w.Timer1Timer();
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{w.BitBtn6, w.SpeedButton19}) {
    ASSERT_TRUE(b->isEnabled());
    b->click();
  }
  // Each of the two buttons must open the editor once and pass on this very window.
  EXPECT_EQ(opened, (std::vector<TForm1*>{&w, &w}));
}

}  // namespace
}  // namespace pendrel::test
