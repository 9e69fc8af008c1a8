#include "platform/os.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/dialogs.h"
#include "platform/text_codec.h"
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
  // A name outside code page 1251 does not survive as the program folder.
  const std::string native = dir_.path() + reinterpret_cast<const char*>(u8"日本");
  ASSERT_EQ(mkdir(native.c_str(), 0755), 0);
  EXPECT_FALSE(FolderWritable(FromNativePath(native)));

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
