// What a model window keeps when the program ends with it open: the older
// "Astronomy (Composite)" window writes the diagram colours as it goes, so
// a colour changed while it was open is there at the next start. The test
// starts the program twice on one program folder, each time as its own
// process (a program runs once in a process): the first run loads the
// small daily file, opens the window from the "Solutions" menu, changes a
// colour and confirms the exit with the window still open; the second run
// opens the window again and finds the colour.
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/settings_file.h"
#include "models/composite/composite_colors.h"
#include "models/composite/ui/older_composite_window.h"
#include "own_account.h"
#include "own_settings.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/ui/download_dialog.h"
#include "run_program.h"
#include "shell/run_options.h"
#include "shell/ui/main_window.h"
#include "watchdog.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kChangedColour = 0x00123456;

int failures = 0;

void Check(bool condition, const std::string& what) {
  if (condition) return;
  ++failures;
  std::fprintf(stderr, "exit_with_windows: FAILED: %s\n", what.c_str());
}

// Loads the daily file, calculates and opens the older composite window as
// a user does; the window, or none.
RUR_S22_New* OpenComposite(TForm1& window, pendrel::platform::TestDialogs& dialogs) {
  dialogs.AnswerModal([](QWidget& w) {
    auto& open = static_cast<TFF_Open&>(w);
    Check(open.SelectFile("daily.txt"), "the price file is offered in TIME_SET");
    open.ComboBox1->setCurrentIndex(5);  // MM/DD/YYYY
    open.CheckBox5->setChecked(true);
    open.BitBtn1->click();
    open.BitBtn2->click();
    return pendrel::platform::mrCancel;
  });
  window.OpenProject1->trigger();
  Check(window.BarTable().History().BarCount() == 60, "the 60 bars are loaded");
  window.BitBtn1->click();
  pendrel::RunOptions().CompositeModelVersion = 0;
  window.Timer1Timer();
  Check(window.AstronomyComposite1->isEnabled(), "\"Astronomy (Composite)\" is offered");
  window.AstronomyComposite1->trigger();
  RUR_S22_New* composite = pendrel::OlderCompositeWindow();
  Check(composite != nullptr && composite->isVisible(), "the composite window is shown");
  return composite;
}

// One start of the program; `first` changes the colour, the second run
// looks for it.
int RunOnce(int argc, char** argv, const fs::path& folder, bool first) {
  pendrel::platform::SetProgramFolder(folder.string());
  TTestWatchdog watchdog("exit_with_windows", std::chrono::seconds(120));
  pendrel::platform::TestDialogs dialogs;
  TProgramServices services = BuiltInProgramServices();
  services.Started = [&dialogs, first](TForm1& window) {
    const QPointer<RUR_S22_New> composite = OpenComposite(window, dialogs);
    if (composite != nullptr) {
      if (first) {
        pendrel::CompositeColors()[0] = kChangedColour;
        // A report still running refuses the close that the exit asks for;
        // the window is left open when the event loop ends.
        composite->ReportBusy = true;
      } else {
        Check(pendrel::CompositeColors()[0] == kChangedColour,
              "the colour changed in the last run is read again");
      }
    }
    // The exit question is answered Yes with the window still open.
    dialogs.Answer(pendrel::platform::mrYes);
    window.close();
  };
  const int status = RunProgram(argc, argv, services);
  Check(status == 0, "the program ends with status 0");
  Check(dialogs.Pending() == 0, "no queued answer is left");
  if (first) {
    const pendrel::TSpecIniFile colours((folder / pendrel::kCompositeColorsFile).string());
    Check(colours.ReadInteger(pendrel::kCompositeColorsSection, pendrel::CompositeColorKey(0),
                              -1) == static_cast<std::int32_t>(kChangedColour),
          "the exit wrote the colour into " + std::string(pendrel::kCompositeColorsFile));
  }
  return failures == 0 ? 0 : 1;
}

// This program again, on the folder, as the run it names; its status.
int Child(const std::string& self, const fs::path& folder, const char* run) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execl(self.c_str(), self.c_str(), run, folder.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) return RunOnce(argc, argv, argv[2], std::string(argv[1]) == "first");
  // The two runs share the folders made here.
  const pendrel::test::TOwnAccountFolders account;

  std::string pattern = (fs::temp_directory_path() / "pendrel-exit-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "exit_with_windows: no temporary folder\n");
    return 2;
  }
  const fs::path root = pattern;
  const fs::path folder = root / "program";
  const fs::path runtime = root / "runtime";
  fs::create_directories(folder / "TIME_SET");
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  fs::copy_file(fs::path(PENDREL_TEST_DATA_DIR) / "fixtures" / "daily.txt",
                folder / "TIME_SET" / "daily.txt");
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("TMPDIR", root.c_str(), 1);
  UseOwnSettingsFolders(root);

  const std::string self = fs::read_symlink("/proc/self/exe").string();
  Check(Child(self, folder, "first") == 0, "the first run passes");
  Check(Child(self, folder, "second") == 0, "the second run passes");
  const std::string home = WrittenToHome(root);
  Check(home.empty(), "the runs wrote nothing to the home folder, not:\n" + home);

  std::error_code error;
  fs::remove_all(root, error);
  if (failures == 0) std::printf("exit_with_windows: passed\n");
  return failures == 0 ? 0 : 1;
}
