// Shared main() of every test executable: the offscreen platform and the
// fonts are chosen before the application object exists, so windows are
// real but never shown and text has the same faces on every machine; the
// application object is the program's own, so an exception in a handler
// behaves in tests as in the program. The user's account is left alone:
// home, settings, caches, runtime and temporary folders are the program's
// own for the run. The tests keep apart: each runs on a program folder and a
// settings folder of its own, and every program-wide record it (or its
// suite) changes is put back when it ends, whatever its fixture, so the
// tests pass in any order.
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "own_account.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "program_state.h"
#include "temp_dir.h"

namespace {

class TKeepTestsApart : public ::testing::EmptyTestEventListener {
 public:
  void OnTestSuiteStart(const ::testing::TestSuite&) override { suite_state_.emplace(); }
  void OnTestSuiteEnd(const ::testing::TestSuite&) override { suite_state_.reset(); }
  void OnTestStart(const ::testing::TestInfo&) override {
    folder_.emplace();
    state_.emplace();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    state_.reset();
    folder_.reset();
  }

 private:
  std::optional<pendrel::test::SavedProgramState> suite_state_;
  std::optional<pendrel::test::TempProgramDir> folder_;
  std::optional<pendrel::test::SavedProgramState> state_;
};

}  // namespace

int main(int argc, char** argv) {
  const pendrel::test::TOwnAccountFolders account;
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Only the fonts the build installs: what a label measures must not
  // depend on the machine's other fonts. A test that starts itself again
  // with fonts of its own says so.
  if (std::getenv("PENDREL_TEST_OWN_FONTCONFIG") == nullptr)
    setenv("FONTCONFIG_FILE", PENDREL_TEST_FONTCONFIG, 1);
  pendrel::platform::TApplication app(argc, argv);
  // A dialog that a test did not expect is answered (Cancel, No or OK)
  // rather than left waiting for a user until the suite's timeout.
  pendrel::platform::TestDialogs unexpected_dialogs;
  ::testing::InitGoogleTest(&argc, argv);
  // Released by gtest with its list of listeners.
  ::testing::UnitTest::GetInstance()->listeners().Append(new TKeepTestsApart);
  return RUN_ALL_TESTS();
}
