#pragma once
// The search of the training interval that forecasts best at a fixed LBC:
// the net and the linear model are trained once per interval length of a
// geometric series and verified on the bars after the LBC, each giving the
// correlation of its forecast with every output's target.
#include <cstdint>
#include <functional>
#include <vector>

#include "models/neural/workspace/training_run.h"

namespace pendrel {

struct TIntervalSearchSettings {
  std::int32_t Shortest = 500;  // bars, 35..1,000,000
  std::int32_t Count = 25;      // intervals, 5..200
  std::int32_t Steps = 10'000;  // training steps per interval
  std::int32_t Verify = 100;    // bars after the LBC
};

struct TIntervalSearchResult {
  std::vector<std::int32_t> Lengths;
  // Per interval, NN then linear per output; 1e10 where none.
  std::vector<std::vector<double>> Rows;
};

// Trains the workspace's model once per length (the regime of the last
// bars), leaving the regime as it was. `hand_back` is called after each
// interval; false stops the search with the rows found so far.
TIntervalSearchResult SearchTrainingIntervals(TNNWorkspace& ws, TNNTrainingRun& run,
                                              const TIntervalSearchSettings& settings,
                                              const std::function<bool()>& hand_back);

}  // namespace pendrel
