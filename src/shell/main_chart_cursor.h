#pragma once
// Where the mouse stands on the main chart, kept by the chart's mouse
// handling and read by the windows that follow it (the information
// windows, the status line).
#include <cstdint>

namespace pendrel {

struct TMainChartCursor {
  // The moment and the price under the mouse; 1e10 when none.
  double Moment = 1e10;
  double Price = 1e10;
  // The table bar under the mouse; -1 when none.
  std::int32_t BarIndex = -1;
};

TMainChartCursor& MainChartCursor();

}  // namespace pendrel
