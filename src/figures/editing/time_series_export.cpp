/*
 * Sorts a copy of the series by moment and passes it to the registered window; the hook is a
 * function-local static, so it exists, empty, from its first use.
 */
#include "figures/editing/time_series_export.h"

#include <algorithm>

namespace pendrel {

SaveTimeSeriesHook& SaveTimeSeriesWindow() {
  static SaveTimeSeriesHook hook;
  return hook;
}

bool ShowSaveTimeSeries(TTimeSeriesExport series) {
  if (!SaveTimeSeriesWindow()) return false;
  std::stable_sort(series.pairs.begin(), series.pairs.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  SaveTimeSeriesWindow()(series);
  return true;
}

}  // namespace pendrel
