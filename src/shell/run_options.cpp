#include "shell/run_options.h"

namespace pendrel {

TRunOptions& RunOptions() {
  static TRunOptions options;
  return options;
}

}  // namespace pendrel
