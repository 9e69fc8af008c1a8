/*
 * Holds the program's single hook table, built on the first call.
 */
#include "shell/criteria_sources.h"

namespace pendrel {

TCriteriaSources& CriteriaSources() {
  static TCriteriaSources sources;
  return sources;
}

}  // namespace pendrel
