/*
 * Turns a training's capital into a profit line and a stop decision, and holds one step count that
 * callers read and change through a reference.
 */
#include "event_editors/auto_break.h"

#include "foundation/text/number_text.h"

namespace pendrel {

std::int32_t& RecalculateAfterSteps() {
  static std::int32_t steps = kDefaultRecalculateSteps;
  return steps;
}

std::string ProfitLine(const std::string& head, double capital_percent) {
  std::string line = head;
  // Guarded because resize would cut a longer head.
  if (line.size() < 10) line.resize(10, ' ');
  return line + "  " + StrFormat("Profit=%7.1f", ProfitOfCapital(capital_percent)) + "%";
}

bool ProfitReachesStop(double capital_percent, double stop_percent) {
  return ProfitOfCapital(capital_percent) >= stop_percent;
}

}  // namespace pendrel
