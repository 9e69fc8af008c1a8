/*
 * Keeps one program-wide set of run options, in which SetUseAstro switches two feature bits
 * together and UseAstro reads only the tools bit.
 */
#include "shell/run_options.h"

namespace pendrel {

TRunOptions& RunOptions() {
  static TRunOptions options;
  return options;
}

void SetUseAstro(bool on) {
  std::bitset<5>& set = RunOptions().FeatureSet;
  set.set(kFeatureAstroComposite, on);
  set.set(kFeatureAstroTools, on);
}

bool UseAstro() {
  return RunOptions().FeatureSet.test(kFeatureAstroTools);
}

}  // namespace pendrel
