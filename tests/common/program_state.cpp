/*
 * Collects saver functions at start-up and runs them for each snapshot.
 */
#include "program_state.h"

namespace pendrel::test {
namespace {

// Built on first use, so savers can register from other files' static initialisers in whatever
// order those run.
std::vector<RecordSaver>& Savers() {
  static std::vector<RecordSaver> savers;
  return savers;
}

}  // namespace

bool RegisterProgramRecords(RecordSaver saver) {
  Savers().push_back(saver);
  return true;
}

SavedProgramState::SavedProgramState() {
  for (RecordSaver saver : Savers()) saver(restores_);
}

SavedProgramState::~SavedProgramState() {
  for (auto restore = restores_.rbegin(); restore != restores_.rend(); ++restore) (*restore)();
}

}  // namespace pendrel::test
