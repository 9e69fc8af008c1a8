#pragma once
// The settings and results of the search of the training interval that
// forecasts best at a fixed LBC: the workspace frame trains the net and the
// linear model once per interval length of a geometric series and verifies
// each on the bars after the LBC, giving the correlation of its forecast
// with every output's target.
#include <cstdint>
#include <vector>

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

}  // namespace pendrel
