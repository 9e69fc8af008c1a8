#pragma once
// Every program-wide record a test may change (the settings, the tables, the
// program's charts, the caches, the program folder) saved when the test
// starts and put back when it ends, so a test changes them freely and never
// sees another test's changes.
//
// Each layer lists its records in tests/common/<layer>_state.cpp; a test
// executable links the state library of its own layer
// (pendrel_test_state_<layer>, tests/CMakeLists.txt), which holds those of
// the layers below as well.
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "temp_dir.h"

namespace pendrel::test {

// The restores of one snapshot; they run last first.
using RestoreList = std::vector<std::function<void()>>;

// Keeps a copy of `record` and adds the restore that assigns it back.
template <class Record>
void SaveRecord(RestoreList& restores, Record& record) {
  restores.push_back([&record, saved = record] { record = saved; });
}

// A layer's saver: saves that layer's records into the list (and may empty
// its caches, so each test starts with cold ones). Registered once per test
// executable, from a static initialiser of the layer's state file.
using RecordSaver = void (*)(RestoreList& restores);
bool RegisterProgramRecords(RecordSaver saver);

// Saves every registered record on construction and restores them on
// destruction.
class SavedProgramState {
 public:
  SavedProgramState();
  ~SavedProgramState();
  SavedProgramState(const SavedProgramState&) = delete;
  SavedProgramState& operator=(const SavedProgramState&) = delete;

 private:
  RestoreList restores_;
};

// The fixture of tests that change program-wide state: a fresh temporary
// program folder and every program-wide record saved for the test.
class ProgramStateTest : public ProgramDirTest {
 protected:
  SavedProgramState saved_state_;
};

}  // namespace pendrel::test
