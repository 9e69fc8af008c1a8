// Shared main() of every test executable: the offscreen platform is chosen
// before the application object exists, so windows are real but never
// shown; the application object is the program's own, so an exception in a
// handler behaves in tests as in the program.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/dialogs.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  pendrel::platform::TApplication app(argc, argv);
  // A dialog that a test did not expect is answered (Cancel, No or OK)
  // rather than left waiting for a user until the suite's timeout.
  pendrel::platform::TestDialogs unexpected_dialogs;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
