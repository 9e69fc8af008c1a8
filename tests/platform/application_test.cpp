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
// an unset or unfit variable is replaced by "/tmp/runtime-<uid>" of mode
// 0700; a fit one is kept.
TEST(Application, TheRuntimeFolderIsSetUpOnceAtStart) {
  test::TempRuntimeDir own;  // restores the variable afterwards
  EXPECT_EQ(PrepareRuntimeFolder(), own.path().substr(0, own.path().size() - 1));

  const std::string fallback = "/tmp/runtime-" + std::to_string(::geteuid());
  test::TempProgramDir dir;
  const std::string open_folder = dir.file("open");
  std::filesystem::create_directory(open_folder);
  ::chmod(open_folder.c_str(), 0755);
  for (const char* value : {static_cast<const char*>(nullptr), open_folder.c_str(), "/nowhere/x"}) {
    SCOPED_TRACE(value ? value : "unset");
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

}  // namespace
}  // namespace pendrel::platform
