// The user's files as a new user meets them, each start of the program a
// process of its own (a program runs once in a process):
//
// - the build's program folder copied into a folder named "josé/株価",
//   with this test program beside it so that the folder of the executable
//   is the program folder, and the settings under "confé": the program
//   starts, lists "café.csv" and "株価.csv" by their own names and opens
//   "café.csv", and writes only into those folders, no "?" name anywhere;
// - two copies on two program folders that share one settings folder: the
//   second is told at its start, the first chooses a data bank and quits
//   (its exit naming the read-only "PD_View1.ini" it could not write at
//   the exit question), and the second, quitting last, writes neither
//   folder, so the first one's bank survives both exits.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "own_settings.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/download_dialog.h"
#include "price_file_opening.h"
#include "run_program.h"
#include "shell/ui/main_window.h"
#include "watchdog.h"

namespace fs = std::filesystem;
namespace platform = pendrel::platform;

namespace {

int failures = 0;

void Check(bool condition, const std::string& what) {
  if (condition) return;
  ++failures;
  std::fprintf(stderr, "user_files: FAILED: %s\n", what.c_str());
}

std::string Utf8(const char8_t* text) {
  return reinterpret_cast<const char*>(text);
}

std::string ReadBytes(const fs::path& path) {
  std::string bytes;
  platform::ReadFileBytes(platform::FromNativePath(path.string()), bytes);
  return bytes;
}

// Every file below `folder` with its bytes, the lock that a copy holds
// while it runs aside.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    if (it->is_regular_file(error) && it->path().filename() != platform::kProgramFolderLockName)
      files[it->path().string()] = ReadBytes(it->path());
  return files;
}

// The texts of the message boxes shown, in order.
std::vector<std::string> Messages(const platform::TestDialogs& dialogs) {
  std::vector<std::string> texts;
  for (const platform::ShownDialog& shown : dialogs.Shown())
    if (shown.kind == platform::DialogKind::Message) texts.push_back(shown.text);
  return texts;
}

std::string Differences(const std::map<std::string, std::string>& before,
                        const std::map<std::string, std::string>& after) {
  std::string text;
  for (const auto& [path, bytes] : after) {
    const auto was = before.find(path);
    if (was == before.end())
      text += "  made " + path + "\n";
    else if (was->second != bytes)
      text += "  changed " + path + "\n";
  }
  for (const auto& [path, bytes] : before)
    if (after.find(path) == after.end()) text += "  removed " + path + "\n";
  return text;
}

// One byte through a pipe: the other process is at that point.
void Signal(int fd) {
  const char byte = 1;
  Check(write(fd, &byte, 1) == 1, "a signal reaches the other process");
}
void Await(int fd) {
  char byte = 0;
  Check(read(fd, &byte, 1) == 1, "the other process signals");
}

// The program folder is the executable's; the settings are under "confé".
int RunUnicode(int argc, char** argv) {
  TTestWatchdog watchdog("user_files", std::chrono::seconds(150));
  platform::TestDialogs dialogs;
  const std::string exe_folder =
      platform::FromNativePath(fs::read_symlink("/proc/self/exe").parent_path().string()) + "/";
  Check(platform::ProgramFolder() == exe_folder,
        "the program folder is the executable's: " + platform::NativePath(exe_folder));
  TProgramServices services = BuiltInProgramServices();
  services.Started = [&dialogs](TForm1& window) {
    bool offered = false;
    QStringList listed;
    OpenDailyPriceFile(
        window, dialogs, platform::FromQtPath(QString::fromUtf8("café.csv")),
        [&offered](bool o) { offered = o; },
        [&listed](TFF_Open& open) {
          for (int i = 0; i < open.FileListBox1->count(); ++i)
            listed << open.FileListBox1->item(i)->text();
        });
    Check(offered, "café.csv is offered");
    for (const char* name : {"café.csv", "株価.csv"})
      Check(
          listed.contains(QString::fromUtf8(name)),
          std::string(name) + " is listed by its name, among: " + listed.join(", ").toStdString());
    Check(window.BarTable().History().BarCount() == 60, "the 60 bars of café.csv are loaded");
    dialogs.Answer(platform::mrYes);
    window.close();
  };
  Check(RunProgram(argc, argv, services) == 0, "the program ends with status 0");
  // Asked only whether to quit: the folder is found and writable.
  for (const std::string& text : Messages(dialogs))
    Check(text == platform::Cp1251(u8"Вы действительно выходите из программы (Да/Нет)"),
          "no other message: " + platform::ToQt(text).toStdString());
  return failures == 0 ? 0 : 1;
}

// The first copy: holds both folders, tells the test, waits, chooses a data
// bank and quits; "PD_View1.ini" is read-only, so its exit question's write
// is named at the exit.
int RunFirst(int argc, char** argv, const fs::path& folder, int ready, int go,
             const std::string& bank) {
  platform::SetProgramFolder(folder.string());
  TTestWatchdog watchdog("user_files first", std::chrono::seconds(150));
  platform::TestDialogs dialogs;
  const fs::path view = folder / "PD_View1.ini";
  Check(platform::WriteFileAtomic(view.string(), "[OPTIONS]\r\nView1=1\r\n"),
        "PD_View1.ini is made");
  chmod(view.c_str(), 0444);
  TProgramServices services = BuiltInProgramServices();
  services.Started = [&](TForm1& window) {
    Signal(ready);
    Await(go);
    pendrel::Program().ChartDataSaveDirectory = bank;
    dialogs.Answer(platform::mrYes);
    window.close();
  };
  Check(RunProgram(argc, argv, services) == 0, "the first copy ends with status 0");
  // The exit question, then what the exit could not write.
  const std::vector<std::string> messages = Messages(dialogs);
  Check(messages.size() == 2, "the first copy's exit names what it could not write");
  if (messages.size() == 2)
    Check(messages.back().find(view.string() + ": ") != std::string::npos,
          "the exit names PD_View1.ini, not: " + messages.back());
  return failures == 0 ? 0 : 1;
}

// The second copy: told about the settings folder, it goes on; at its exit
// it writes neither its program folder nor the settings folder.
int RunSecond(int argc, char** argv, const fs::path& folder, const fs::path& settings, int ready,
              int go, const std::string& bank) {
  platform::SetProgramFolder(folder.string());
  TTestWatchdog watchdog("user_files second", std::chrono::seconds(150));
  platform::TestDialogs dialogs;
  dialogs.Answer(platform::mrYes);  // "continue without saving"
  std::map<std::string, std::string> program_before, settings_before;
  TProgramServices services = BuiltInProgramServices();
  services.Started = [&](TForm1& window) {
    Signal(ready);
    Await(go);
    program_before = Contents(folder);
    settings_before = Contents(settings);
    pendrel::Program().ChartDataSaveDirectory = bank;
    dialogs.Answer(platform::mrYes);
    window.close();
  };
  Check(RunProgram(argc, argv, services) == 0, "the second copy ends with status 0");
  const std::vector<std::string> messages = Messages(dialogs);
  Check(!messages.empty() && messages.front().find(platform::Cp1251(u8"Папка настроек")) == 0 &&
            messages.front().find(settings.string()) != std::string::npos,
        "the second copy is told that the settings folder is in use");
  Check(messages.size() == 2, "the second copy is asked twice: at its start and its exit");
  const std::string written = Differences(program_before, Contents(folder)) +
                              Differences(settings_before, Contents(settings));
  Check(written.empty(), "the second copy wrote nothing at its exit, not:\n" + written);
  return failures == 0 ? 0 : 1;
}

pid_t Start(const std::string& exe, const std::vector<std::string>& arguments) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(exe.c_str(), argv.data());
  std::_Exit(127);
}

int Status(pid_t pid) {
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Names under `root` that hold a "?", one a line.
std::string QuestionMarks(const fs::path& root) {
  std::string found;
  std::error_code error;
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
       it.increment(error))
    if (it->path().filename().string().find('?') != std::string::npos)
      found += it->path().string() + "\n";
  return found;
}

void UnicodeFolders(const fs::path& root, const std::string& self) {
  const fs::path program = root / Utf8(u8"josé") / Utf8(u8"株価");
  const fs::path settings = root / Utf8(u8"confé");
  fs::create_directories(program);
  fs::copy(PENDREL_SHIPPED_DIR, program, fs::copy_options::recursive);
  fs::create_directories(program / "TIME_SET");
  for (const char* name : {"café.csv", "株価.csv"})
    fs::copy_file(fs::path(PENDREL_TEST_DATA_DIR) / "fixtures" / "daily.txt",
                  program / "TIME_SET" / name);
  const fs::path exe = program / "user_files_test";
  fs::copy_file(self, exe);
  fs::create_directories(settings);
  setenv("XDG_CONFIG_HOME", settings.c_str(), 1);
  const auto before = Contents(root);

  Check(Status(Start(exe.string(), {"unicode"})) == 0, "the run from josé/株価 passes");

  Check(QuestionMarks(root).empty(), "no name with \"?\" appeared:\n" + QuestionMarks(root));
  Check(fs::is_regular_file(settings / "pendrel" / "Qora_System1_39V5.ini"),
        "the settings are in confé/pendrel");
  // Written only into the program folder and the settings folder.
  std::string elsewhere;
  for (const auto& [path, bytes] : Contents(root))
    if (!before.contains(path) && !path.starts_with(program.string() + "/") &&
        !path.starts_with(settings.string() + "/") &&
        !path.starts_with((root / "tmp").string() + "/") &&
        !path.starts_with((root / "cache").string() + "/"))
      elsewhere += "  " + path + "\n";
  Check(elsewhere.empty(), "the run wrote nothing elsewhere, not:\n" + elsewhere);
  Check(fs::is_regular_file(program / "FormSize.ini") ||
            fs::is_regular_file(program / "PD_View1.ini"),
        "the program folder's settings were written there");
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
}

void TwoCopies(const fs::path& root, const std::string& self) {
  const fs::path one = root / "one", two = root / "two";
  const fs::path settings = root / "config" / "pendrel";
  fs::create_directories(one);
  fs::create_directories(two);
  int ready1[2], go1[2], ready2[2], go2[2];
  if (pipe(ready1) != 0 || pipe(go1) != 0 || pipe(ready2) != 0 || pipe(go2) != 0) {
    Check(false, "pipes");
    return;
  }
  const std::string first_bank = (root / "bank-of-the-first").string() + "/";
  const std::string second_bank = (root / "bank-of-the-second").string() + "/";
  const pid_t first = Start(
      self, {"first", one.string(), std::to_string(ready1[1]), std::to_string(go1[0]), first_bank});
  Await(ready1[0]);
  const pid_t second =
      Start(self, {"second", two.string(), settings.string(), std::to_string(ready2[1]),
                   std::to_string(go2[0]), second_bank});
  Await(ready2[0]);
  Signal(go1[1]);
  Check(Status(first) == 0, "the first copy passes");
  const std::string system = ReadBytes(settings / "Qora_System1_39V5.ini");
  Check(system.find("D_Data_SaveDirectory=" + first_bank) != std::string::npos,
        "the first copy's exit wrote its bank:\n" + system);
  Signal(go2[1]);
  Check(Status(second) == 0, "the second copy passes");
  Check(ReadBytes(settings / "Qora_System1_39V5.ini") == system,
        "the first copy's settings survive the second one's exit");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "unicode") return RunUnicode(argc, argv);
  if (argc == 6 && std::string(argv[1]) == "first")
    return RunFirst(argc, argv, argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
  if (argc == 7 && std::string(argv[1]) == "second")
    return RunSecond(argc, argv, argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), argv[6]);

  std::string pattern = (fs::temp_directory_path() / "pendrel-user-files-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::fprintf(stderr, "user_files: no temporary folder\n");
    return 2;
  }
  const fs::path root = pattern;
  const fs::path runtime = root / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  fs::create_directories(root / "tmp");
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("TMPDIR", (root / "tmp").c_str(), 1);
  UseOwnSettingsFolders(root);
  // The copy of this program beside the program files finds the build's
  // libraries where this one does.
  setenv("LD_LIBRARY_PATH", PENDREL_LIBRARY_DIR, 1);

  TTestWatchdog watchdog("user_files", std::chrono::seconds(280));
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  UnicodeFolders(root, self);
  TwoCopies(root, self);
  const std::string home = WrittenToHome(root);
  Check(home.empty(), "the runs wrote nothing to the home folder, not:\n" + home);

  std::error_code error;
  if (failures == 0) fs::remove_all(root, error);
  if (failures == 0) std::printf("user_files: passed\n");
  return failures == 0 ? 0 : 1;
}
