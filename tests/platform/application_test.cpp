#include "platform/application.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "temp_dir.h"

namespace pendrel::platform {
namespace {

TEST(Application, ExceptionInAHandlerIsShownAndTheProgramGoesOn) {
  auto* app = dynamic_cast<TApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  TestDialogs dialogs;
  QPushButton button("Start");
  int clicks = 0;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    if (++clicks == 1) throw std::runtime_error("Not enough price history!");
  });
  button.show();
  const int before = app->CaughtCount();
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(app->CaughtCount(), before + 1);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Not enough price history!");
  // The button still works.
  QTest::mouseClick(&button, Qt::LeftButton);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(dialogs.Shown().size(), 1u);
}

// Qt's runtime folder is set up once at start, so Qt never warns about it:
// an unset or unfit variable is replaced by "runtime-<uid>" of mode 0700 in
// the temporary folder the user chose (TMPDIR); a fit one is kept.
TEST(Application, TheRuntimeFolderIsSetUpOnceAtStartInTheTemporaryFolder) {
  test::TempRuntimeDir own;  // restores the variable afterwards
  EXPECT_EQ(PrepareRuntimeFolder(), own.path().substr(0, own.path().size() - 1));

  test::TempProgramDir dir;
  const std::string temp = dir.file("temp");
  std::filesystem::create_directory(temp);
  const char* kept_tmpdir = std::getenv("TMPDIR");
  const std::string saved_tmpdir = kept_tmpdir != nullptr ? kept_tmpdir : "";
  const std::string fallback = temp + "/runtime-" + std::to_string(::geteuid());
  const std::string open_folder = dir.file("open");
  std::filesystem::create_directory(open_folder);
  ::chmod(open_folder.c_str(), 0755);
  for (const std::string& tmpdir : {temp, temp + "/"}) {
    setenv("TMPDIR", tmpdir.c_str(), 1);
    for (const char* value :
         {static_cast<const char*>(nullptr), open_folder.c_str(), "/nowhere/x"}) {
      SCOPED_TRACE(tmpdir + ", XDG_RUNTIME_DIR " + (value ? value : "unset"));
      if (value)
        setenv("XDG_RUNTIME_DIR", value, 1);
      else
        unsetenv("XDG_RUNTIME_DIR");
      EXPECT_EQ(PrepareRuntimeFolder(), fallback);
      ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
      EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), fallback);
      struct stat st {};
      ASSERT_EQ(::stat(fallback.c_str(), &st), 0);
      EXPECT_EQ(st.st_mode & 0777, 0700u);
    }
  }
  if (kept_tmpdir != nullptr)
    setenv("TMPDIR", saved_tmpdir.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

// Every test program runs on folders of its own: its home, settings and
// runtime folders lie in its temporary folder, not in the user's account.
TEST(Application, ATestProgramKeepsOffTheUsersAccount) {
  const std::string temp = std::filesystem::temp_directory_path().string();
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
    SCOPED_TRACE(variable);
    const char* value = std::getenv(variable);
    ASSERT_NE(value, nullptr);
    // The account folder holds the temporary folder beside the others.
    const std::string account = std::filesystem::path(temp).parent_path().string();
    EXPECT_EQ(std::string(value).rfind(account + "/", 0), 0u) << value << " outside " << account;
    EXPECT_NE(std::string(value).find("pendrel-account-"), std::string::npos) << value;
  }
}

}  // namespace
}  // namespace pendrel::platform
