#include "platform/os.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "temp_dir.h"

namespace pendrel::platform {
namespace {

using pendrel::test::ProgramDirTest;
using pendrel::test::ReadFileBytes;
using pendrel::test::WriteFileBytes;

class OsTest : public ProgramDirTest {};

TEST_F(OsTest, ProgramFolderEndsWithSlashAndFollowsTheSetter) {
  EXPECT_EQ(ProgramFolder(), dir_.path());
  EXPECT_EQ(ProgramFolder().back(), '/');
}

// Restores an environment variable when it goes.
class SavedVariable {
 public:
  explicit SavedVariable(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) {
      had_ = true;
      value_ = v;
    }
  }
  ~SavedVariable() {
    if (had_)
      setenv(name_, value_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string value_;
};

TEST_F(OsTest, SystemSettingsFolderIsPendrelInTheUsersConfigurationFolder) {
  // Tests have it in a temporary folder of their own, made when written.
  EXPECT_EQ(SystemSettingsFolder(), dir_.system_path());
  EXPECT_FALSE(std::filesystem::exists(dir_.system_path()));
  EXPECT_TRUE(MakeSystemSettingsFolder());
  EXPECT_TRUE(std::filesystem::is_directory(dir_.system_path()));

  SavedVariable config("XDG_CONFIG_HOME"), home("HOME");
  SetSystemSettingsFolder("");
  setenv("XDG_CONFIG_HOME", "/srv/settings", 1);
  setenv("HOME", "/home/trader", 1);
  EXPECT_EQ(SystemSettingsFolder(), "/srv/settings/pendrel/");
  // An unset or relative configuration folder means the one in the home.
  for (const char* config_home : {"", "relative/config"}) {
    setenv("XDG_CONFIG_HOME", config_home, 1);
    EXPECT_EQ(SystemSettingsFolder(), "/home/trader/.config/pendrel/") << config_home;
  }
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SystemSettingsFolder(), "/home/trader/.config/pendrel/");
  SetSystemSettingsFolder(dir_.system_path());
}

TEST_F(OsTest, FindFilesByPatternIgnoresCase) {
  for (const char* n : {"TZ.tz_def", "new_york.TZ", "London.tz", "notes.txt", "a.tzx", "MASTER"})
    ASSERT_TRUE(WriteFileBytes(dir_.file(n), "x"));
  EXPECT_EQ(FindFiles(dir_.path(), "*.tz"), (std::vector<std::string>{"London.tz", "new_york.TZ"}));
  EXPECT_EQ(FindFiles(dir_.path(), "?z.*"), (std::vector<std::string>{"TZ.tz_def"}));
  // "*.*" is every file, also one without an extension.
  EXPECT_EQ(FindFiles(dir_.path(), "*.*").size(), 6u);
  EXPECT_EQ(FindFiles(dir_.path(), "MAST??.*"), (std::vector<std::string>{"MASTER"}));
  EXPECT_TRUE(FindFiles(dir_.path() + "missing", "*").empty());
  EXPECT_EQ(FindFileIgnoringCase(dir_.file("LONDON.TZ")), dir_.file("London.tz"));
  EXPECT_EQ(FindFileIgnoringCase(dir_.path() + "\\notes.TXT"), dir_.file("notes.txt"));
  EXPECT_EQ(FindFileIgnoringCase(dir_.file("absent.tz")), "");
}

TEST_F(OsTest, CyrillicFileNamesMeetTheFileSystemInUtf8) {
  // Inside the system a name is 1251 text; on disk it is UTF-8, as every
  // other program of the desktop sees it.
  const std::string name = Cp1251(u8"Прогноз.txt");
  ASSERT_TRUE(WriteFileAtomic(dir_.file(name), "bars"));
  EXPECT_EQ(ReadFileBytes(dir_.path() + reinterpret_cast<const char*>(u8"Прогноз.txt")), "bars");
  EXPECT_EQ(FindFiles(dir_.path(), "*.txt"), (std::vector<std::string>{name}));
  EXPECT_EQ(FindFiles(dir_.path(), Cp1251(u8"прог*")), (std::vector<std::string>{name}));
  EXPECT_EQ(FindFileIgnoringCase(dir_.file(Cp1251(u8"ПРОГНОЗ.TXT"))), dir_.file(name));
  std::string bytes;
  EXPECT_TRUE(platform::ReadFileBytes(dir_.file(name), bytes));
  EXPECT_EQ(bytes, "bars");
  EXPECT_FALSE(IsReadOnlyFile(dir_.file(name)));
}

TEST_F(OsTest, ReadingAFolderOrAMissingFileIsRefused) {
  std::filesystem::create_directories(dir_.file("Folder.tz"));
  for (const std::string& path : {dir_.file("Folder.tz"), dir_.path(), dir_.file("absent")}) {
    SCOPED_TRACE(path);
    std::string bytes = "kept";
    EXPECT_FALSE(platform::ReadFileBytes(path, bytes));
  }
}

TEST_F(OsTest, AtomicWriteReplacesKeepsModeAndRefusesReadOnly) {
  const std::string f = dir_.file("PD.ini");
  ASSERT_TRUE(WriteFileAtomic(f, "first"));
  EXPECT_EQ(ReadFileBytes(f), "first");
  chmod(f.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomic(f, "second"));
  EXPECT_EQ(ReadFileBytes(f), "second");
  struct stat st {};
  stat(f.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  chmod(f.c_str(), 0444);
  EXPECT_TRUE(IsReadOnlyFile(f));
  EXPECT_FALSE(WriteFileAtomic(f, "third"));
  EXPECT_EQ(ReadFileBytes(f), "second");
  EXPECT_FALSE(IsReadOnlyFile(dir_.file("absent")));
}

// Tests run as root, who writes anywhere: the folder's mode bits mark it
// read-only. The message comes once, in the message box and on standard
// error, and names the folder.
TEST_F(OsTest, AReadOnlyProgramFolderIsReported) {
  TestDialogs dialogs;
  EXPECT_TRUE(FolderWritable(dir_.path()));
  EXPECT_TRUE(CheckProgramFolderWritable());
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_FALSE(FolderWritable(dir_.path() + "missing/"));
  ASSERT_TRUE(WriteFileBytes(dir_.file("file"), "x"));
  EXPECT_FALSE(FolderWritable(dir_.file("file")));
  // A name outside code page 1251 is the program folder as well.
  const std::string native = dir_.path() + reinterpret_cast<const char*>(u8"日本");
  ASSERT_EQ(mkdir(native.c_str(), 0755), 0);
  EXPECT_TRUE(FolderWritable(FromNativePath(native)));

  chmod(dir_.path().c_str(), 0555);
  EXPECT_FALSE(FolderWritable(dir_.path()));
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(CheckProgramFolderWritable());
  const std::string error = ::testing::internal::GetCapturedStderr();
  chmod(dir_.path().c_str(), 0755);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  const std::string& text = dialogs.Shown()[0].text;
  EXPECT_NE(text.find(dir_.path()), std::string::npos) << text;
  EXPECT_EQ(error, "pendrel: " + Cp1251ToUtf8(text) + "\n");
}

TEST_F(OsTest, FailedRenameLeavesTheOldFileAndNoTemporary) {
  const std::string f = dir_.file("settings.ini");
  ASSERT_TRUE(WriteFileAtomic(f, std::string("old\r\n\0bytes", 11)));
  SetFailRenameForTests(true);
  EXPECT_FALSE(WriteFileAtomic(f, "new"));
  SetFailRenameForTests(false);
  EXPECT_EQ(ReadFileBytes(f), std::string("old\r\n\0bytes", 11));
  EXPECT_EQ(FindFiles(dir_.path(), "*").size(), 1u);
}

// What could not be written is told, with the path and why; the old file
// stays as it was. Root writes anywhere, so a folder's missing owner write
// bit is what refuses, as FolderWritable reads it.
TEST_F(OsTest, FailedWritesAreCollectedWithTheirReason) {
  const std::string folder = dir_.path() + "settings/";
  std::filesystem::create_directories(folder);
  const std::string kept = folder + "kept.ini", locked = dir_.file("locked.ini");
  ASSERT_TRUE(WriteFileAtomic(kept, "old"));
  ASSERT_TRUE(WriteFileAtomic(locked, "old"));
  chmod(locked.c_str(), 0444);
  chmod(folder.c_str(), 0555);
  TFailedWrites failed;
  EXPECT_FALSE(WriteFileAtomic(kept, "new"));
  EXPECT_FALSE(WriteFileAtomic(folder + "fresh.ini", "new"));
  EXPECT_FALSE(WriteFileAtomic(locked, "new"));
  EXPECT_FALSE(WriteFileAtomic(dir_.path() + "missing/a.ini", "new"));
  EXPECT_TRUE(WriteFileAtomic(dir_.file("fine.ini"), "new"));
  chmod(folder.c_str(), 0755);
  ASSERT_EQ(failed.List().size(), 4u);
  EXPECT_EQ(failed.List()[0].Path, kept);
  EXPECT_EQ(failed.List()[0].Reason, Cp1251(u8"папка только для чтения"));
  EXPECT_EQ(failed.List()[1].Path, folder + "fresh.ini");
  EXPECT_EQ(failed.List()[2].Reason, Cp1251(u8"файл только для чтения"));
  EXPECT_EQ(failed.List()[3].Reason, "No such file or directory");
  EXPECT_EQ(ReadFileBytes(kept), "old");
  EXPECT_EQ(ReadFileBytes(locked), "old");
  EXPECT_EQ(FindFiles(folder, "*"), (std::vector<std::string>{"kept.ini"}));
}

// A process that dies between the temporary and the rename leaves the
// temporary; the next start removes it once its process is gone, and never
// a file of another kind.
TEST_F(OsTest, StaleTemporariesOfDeadProcessesAreRemoved) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::string dead = std::to_string(child), self = std::to_string(getpid());
  const struct {
    std::string name;
    bool removed;
  } files[] = {
      {"Portfolio.pdl.~" + dead + ".aB3dE9", true},
      {"Metrics_pd_v7.dat.~" + dead + ".Zz0912", true},
      {"Qora_System1_39V5.ini.~" + self + ".x1y2z3", true},
      {"Portfolio.pdl.~1.aB3dE9", false},  // a process that runs
      {"Portfolio.pdl", false},
      {"notes.txt.backup", false},
      {"prices.~" + dead + ".abc", false},
      {"prices.~" + dead + "x.abcdef", false},
      {".~" + dead + ".abcdef", false},
  };
  for (const auto& f : files) ASSERT_TRUE(WriteFileBytes(dir_.file(f.name), "x"));
  std::filesystem::create_directories(dir_.file("Hide.$$$.~" + dead + ".abcdef"));
  EXPECT_EQ(RemoveStaleTemporaries(dir_.path()), 3);
  for (const auto& f : files)
    EXPECT_EQ(std::filesystem::exists(dir_.file(f.name)), !f.removed) << f.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("Hide.$$$.~" + dead + ".abcdef")));
  // The writer's own temporaries carry the marker, and none is left.
  ASSERT_TRUE(WriteFileAtomic(dir_.file("Hide.$$$"), "bars"));
  EXPECT_EQ(FindFiles(dir_.path(), "Hide.$$$*"), (std::vector<std::string>{"Hide.$$$"}));
}

// One copy holds the program folder; a second is told who holds it. The
// lock ends with its holder, however it ends.
TEST_F(OsTest, TheProgramFolderLockHasOneHolderAndIsTakenOverFromADeadOne) {
  const std::string lock_file = dir_.file(kProgramFolderLockName);
  {
    const TProgramFolderLock first(dir_.path());
    ASSERT_TRUE(first.Held());
    EXPECT_FALSE(first.InUse());
    const TProgramFolderLock second(dir_.path());
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.InUse());
    EXPECT_EQ(second.HolderPid(), static_cast<long>(getpid()));
  }
  EXPECT_FALSE(std::filesystem::exists(lock_file));

  // A copy killed while it held the folder leaves the file, not the lock.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    new TProgramFolderLock(dir_.path());  // never released: the process dies
    _exit(0);
  }
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_TRUE(std::filesystem::exists(lock_file));
  const TProgramFolderLock after(dir_.path());
  EXPECT_TRUE(after.Held());
  EXPECT_FALSE(after.InUse());

  // A folder that cannot be written has no lock, and no other holder.
  const TProgramFolderLock none(dir_.path() + "missing/");
  EXPECT_FALSE(none.Held());
  EXPECT_FALSE(none.InUse());
}

// The native name of a file the system names `path`: what the file system
// holds, for the checks below.
std::string OnDisk(const std::string& path) {
  return NativePath(path);
}

// Names from the file system keep their own bytes through the system, in
// folder lists, case-blind look-ups and writes: no letter becomes "?", and
// no file is written beside the one meant.
TEST_F(OsTest, NamesOutsideTheCodePageReachTheirOwnFiles) {
  const std::string folder_native =
      OnDisk(dir_.path()) + reinterpret_cast<const char*>(u8"josé/株価/");
  std::filesystem::create_directories(folder_native);
  const std::string folder = FromNativePath(folder_native);
  EXPECT_TRUE(FolderWritable(folder));
  const std::vector<std::string> names = {
      reinterpret_cast<const char*>(u8"café.csv"), reinterpret_cast<const char*>(u8"株価.csv"),
      reinterpret_cast<const char*>(u8"Ёлка 😀.csv"), "\xE9t\xE9.csv"};  // Latin-1 bytes: no UTF-8
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WriteFileAtomic(folder + FromNativePath(name), name));
    EXPECT_EQ(ReadFileBytes(folder_native + name), name);
  }
  std::vector<std::string> listed;
  for (const std::string& name : FindFiles(folder, "*.csv")) listed.push_back(NativePath(name));
  std::vector<std::string> sorted = names;
  std::sort(listed.begin(), listed.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(listed, sorted);
  // Each name shows as its own letters.
  EXPECT_EQ(ToQt(FromNativePath(names[1])), QString::fromUtf8(names[1].c_str()));
  EXPECT_EQ(
      FindFileIgnoringCase(folder + FromNativePath(reinterpret_cast<const char*>(u8"CAFÉ.CSV"))),
      folder + FromNativePath(names[0]));
  EXPECT_EQ(FindFiles(folder, FromQtPath(QString::fromUtf8("株*"))).size(), 1u);
  std::string bytes;
  EXPECT_TRUE(platform::ReadFileBytes(folder + FromNativePath(names[2]), bytes));
  EXPECT_EQ(bytes, names[2]);
  // Nothing was written anywhere else: no "?" name, no second tree.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(OnDisk(dir_.path())))
    EXPECT_EQ(entry.path().string().find('?'), std::string::npos) << entry.path();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(OnDisk(dir_.path())),
                          std::filesystem::directory_iterator()),
            1);
}

// Every name the folder takes can be written: the temporary's name is cut
// to fit, and a kill leaves one that the start still finds. A path the file
// system refuses is told with the reason, and nothing older goes.
TEST_F(OsTest, NamesUpToTheSystemsLimitAreWritten) {
  const long max = pathconf(dir_.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(max, 16);
  const std::string longest = std::string(static_cast<std::size_t>(max) - 4, 'n') + ".wpd";
  ASSERT_TRUE(WriteFileAtomic(dir_.file(longest), "first"));
  ASSERT_TRUE(WriteFileAtomic(dir_.file(longest), "second"));
  EXPECT_EQ(ReadFileBytes(dir_.file(longest)), "second");
  EXPECT_EQ(FindFiles(dir_.path(), "*"), (std::vector<std::string>{longest}));
  // Letters of two bytes each, to the limit in bytes.
  const std::string wide_native = [&] {
    std::string name;
    while (name.size() + 2 <= static_cast<std::size_t>(max)) name += "\xC3\xA9";
    return name;
  }();
  ASSERT_TRUE(WriteFileAtomic(dir_.file(FromNativePath(wide_native)), "wide"));
  EXPECT_EQ(ReadFileBytes(OnDisk(dir_.path()) + wide_native), "wide");

  // Killed after its temporary was written: the cut name is still found.
  SetWriteStepHookForTests(
      [](TWriteStep step, const std::string&) { return step != TWriteStep::Rename; });
  EXPECT_FALSE(WriteFileAtomic(dir_.file(longest), "third"));
  SetWriteStepHookForTests(nullptr);
  EXPECT_EQ(FindFiles(dir_.path(), "*").size(), 3u);
  EXPECT_EQ(RemoveStaleTemporaries(dir_.path()), 1);
  EXPECT_EQ(ReadFileBytes(dir_.file(longest)), "second");

  // One byte more, and a path longer than the system takes: refused with why.
  TFailedWrites failed;
  EXPECT_FALSE(WriteFileAtomic(dir_.file(longest + "x"), "x"));
  std::string deep = dir_.path();
  while (deep.size() < 5000) deep += std::string(200, 'd') + "/";
  EXPECT_FALSE(WriteFileAtomic(deep + "a.ini", "x"));
  EXPECT_FALSE(WriteFileAtomic(dir_.file("vanished/a.ini"), "x"));
  ASSERT_EQ(failed.List().size(), 3u);
  EXPECT_EQ(failed.List()[0].Error, ENAMETOOLONG);
  EXPECT_EQ(failed.List()[1].Error, ENAMETOOLONG);
  EXPECT_EQ(failed.List()[2].Error, ENOENT);
  EXPECT_EQ(failed.List()[0].Path, dir_.file(longest + "x"));
  EXPECT_EQ(FindFiles(dir_.path(), "*").size(), 2u);
}

// A write stopped at any step (a kill) or failing on a full disk leaves the
// old file byte for byte; the full disk is told as such.
TEST_F(OsTest, AWriteStoppedAtAnyStepOrOnAFullDiskKeepsTheOldFile) {
  const std::string f = dir_.file("Sheet.wpd");
  const std::string old_bytes(3000, 'o'), new_bytes(5000, 'n');
  ASSERT_TRUE(WriteFileAtomic(f, old_bytes));
  for (TWriteStep stop : {TWriteStep::Create, TWriteStep::Write, TWriteStep::Sync,
                          TWriteStep::Close, TWriteStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(stop));
    SetWriteStepHookForTests([stop](TWriteStep step, const std::string&) { return step != stop; });
    EXPECT_FALSE(WriteFileAtomic(f, new_bytes));
    SetWriteStepHookForTests(nullptr);
    EXPECT_EQ(ReadFileBytes(f), old_bytes);
    RemoveStaleTemporaries(dir_.path());
    EXPECT_EQ(FindFiles(dir_.path(), "*"), (std::vector<std::string>{"Sheet.wpd"}));
  }
  // Stopped after the rename, the new file is whole.
  SetWriteStepHookForTests(
      [](TWriteStep step, const std::string&) { return step != TWriteStep::SyncFolder; });
  EXPECT_TRUE(WriteFileAtomic(f, new_bytes));
  SetWriteStepHookForTests(nullptr);
  EXPECT_EQ(ReadFileBytes(f), new_bytes);

  // Room for the old file's size, not for the new one.
  TFailedWrites failed;
  SetDiskRoomForTests(static_cast<long long>(new_bytes.size()));
  EXPECT_FALSE(WriteFileAtomic(f, new_bytes + "more"));
  SetDiskRoomForTests(-1);
  EXPECT_EQ(ReadFileBytes(f), new_bytes);
  EXPECT_EQ(FindFiles(dir_.path(), "*"), (std::vector<std::string>{"Sheet.wpd"}));
  ASSERT_EQ(failed.List().size(), 1u);
  EXPECT_EQ(failed.List()[0].Error, ENOSPC);
}

// The start clears the program folder's own sub-folders too, never through
// a link to a folder elsewhere.
TEST_F(OsTest, StaleTemporariesOfTheSubFoldersAreRemoved) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const std::string stale = ".~" + std::to_string(child) + ".aB3dE9";
  const std::string elsewhere = dir_.system_path() + "bank/";
  for (const std::string& folder : {dir_.file("Ini/"), dir_.file("Work/"), elsewhere})
    std::filesystem::create_directories(folder);
  std::filesystem::create_directory_symlink(elsewhere, dir_.file("Linked"));
  const std::string files[] = {dir_.file("PD_View1.ini" + stale), dir_.file("Ini/Temp.$$$" + stale),
                               dir_.file("Work/Sheet.wpd" + stale), elsewhere + "Rez.qrn" + stale};
  for (const std::string& f : files) ASSERT_TRUE(WriteFileBytes(f, "x"));
  EXPECT_EQ(RemoveStaleTemporaries(dir_.path(), true), 3);
  EXPECT_TRUE(std::filesystem::exists(elsewhere + "Rez.qrn" + stale));
  EXPECT_EQ(RemoveStaleTemporaries(elsewhere), 1);
}

// A copy that does not hold its folders writes nothing into them while the
// guard stands; a save the user asked for lifts it.
TEST_F(OsTest, GuardedFoldersAreNotWritten) {
  std::filesystem::create_directories(dir_.file("Ini"));
  const std::string inside = dir_.file("Ini/PD_View1.ini"), outside = dir_.system_file("x.ini");
  MakeSystemSettingsFolder();
  ASSERT_TRUE(WriteFileAtomic(inside, "old"));
  GuardFoldersFromWrites({dir_.path()});
  TFailedWrites failed;
  EXPECT_FALSE(WriteFileAtomic(inside, "new"));
  EXPECT_FALSE(WriteFileAtomic(dir_.path() + "Ini/../FormSize.ini", "new"));
  EXPECT_TRUE(WriteFileAtomic(outside, "new"));
  {
    const TGuardLifted asked;
    EXPECT_TRUE(WriteFileAtomic(dir_.file("DYN.kb"), "asked"));
  }
  EXPECT_FALSE(WriteFileAtomic(inside, "new"));
  GuardFoldersFromWrites({});
  EXPECT_TRUE(failed.List().empty());
  EXPECT_EQ(ReadFileBytes(inside), "old");
  EXPECT_FALSE(std::filesystem::exists(dir_.file("FormSize.ini")));
  EXPECT_TRUE(WriteFileAtomic(inside, "new"));
}

TEST(Os, LaunchGoesThroughTheHookWithAnArgumentList) {
  std::vector<std::string> seen;
  SetLaunchHookForTests([&](const std::string& prog, const std::vector<std::string>& args) {
    seen.push_back(prog);
    seen.insert(seen.end(), args.begin(), args.end());
    return true;
  });
  EXPECT_TRUE(StartProgram("/usr/bin/calendar", {"a b.pd_ics", "; rm -rf /"}));
  EXPECT_TRUE(OpenDocument("https://example.org/report.html"));
  SetLaunchHookForTests(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"/usr/bin/calendar", "a b.pd_ics", "; rm -rf /",
                                            "https://example.org/report.html"}));
}

TEST_F(OsTest, AStartedProgramGetsTheFurtherEnvironment) {
  EnvironmentList seen_environment;
  SetLaunchHookForTests([&](const std::string&, const std::vector<std::string>&) {
    seen_environment = LastTestLaunchEnvironment();
    return true;
  });
  EXPECT_TRUE(StartProgram("/opt/atlas", {"1"}, {{"PENDREL_LINK_SOCKET", "/run/x"}}));
  EXPECT_EQ(seen_environment, (EnvironmentList{{"PENDREL_LINK_SOCKET", "/run/x"}}));
  EXPECT_TRUE(StartProgram("/opt/atlas", {"1"}));
  EXPECT_TRUE(LastTestLaunchEnvironment().empty());
  SetLaunchHookForTests(nullptr);

  // The real start: the program sees the variable beside the inherited ones.
  const std::string out = dir_.file("env.txt");
  ASSERT_TRUE(StartProgram("/bin/sh",
                           {"-c", "printf '%s:%s' \"$PENDREL_TEST_VALUE\" \"${HOME:+home}\" > " +
                                      out + ".part && mv " + out + ".part " + out},
                           {{"PENDREL_TEST_VALUE", "a b"}}));
  // The program runs on its own; it ends within moments.
  std::string text;
  for (int i = 0; i < 500 && (text = ReadFileBytes(out)).empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(text, std::getenv("HOME") != nullptr ? "a b:home" : "a b:");
}

TEST(Os, FreeMemoryIsReported) {
  EXPECT_GT(FreePhysicalMemory(), 0u);
  // A running process uses some memory, and the load is a share.
  const std::uint32_t load = MemoryLoadPercent();
  EXPECT_GT(load, 0u);
  EXPECT_LE(load, 100u);
}

}  // namespace
}  // namespace pendrel::platform
