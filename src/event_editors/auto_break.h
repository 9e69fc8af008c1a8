#pragma once
// What the Auto Break Inspector works out for a training model window: the
// line it lists per reported step and whether the training is to stop, and
// the program-wide number of steps after which a training recalculates.
#include <cstdint>
#include <string>

namespace pendrel {

// Steps after which a training recalculates, program-wide (2 to 100,000).
inline constexpr std::int32_t kDefaultRecalculateSteps = 100;
std::int32_t& RecalculateAfterSteps();

// The profit of a capital given in per cent of the starting capital (100 is
// no profit).
inline double ProfitOfCapital(double capital_percent) {
  return capital_percent - 100;
}
// The head padded with blanks to 10 characters, two blanks,
// "Profit=%7.1f" and "%".
std::string ProfitLine(const std::string& head, double capital_percent);
// Whether a report of that capital stops a training whose break is set at
// `stop_percent` of profit: once the profit reaches it.
bool ProfitReachesStop(double capital_percent, double stop_percent);

}  // namespace pendrel
