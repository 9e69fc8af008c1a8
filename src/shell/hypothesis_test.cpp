/*
 * Keeps one hypothesis state and one access pointer for the program; the pointer starts null and
 * is borrowed, not deleted here.
 */
#include "shell/hypothesis_test.h"

namespace pendrel {

namespace {
THypothesisTestAccess*& AccessStorage() {
  static THypothesisTestAccess* access = nullptr;
  return access;
}
}  // namespace

THypothesisState& HypothesisState() {
  static THypothesisState state;
  return state;
}

THypothesisTestAccess* HypothesisTest() {
  return AccessStorage();
}

void SetHypothesisTest(THypothesisTestAccess* access) {
  AccessStorage() = access;
}

}  // namespace pendrel
