#pragma once
// Handing a figure's computed moments to the program's time-series export
// window, which lives in the application shell above the figures: the shell
// registers the window here at start. Until it does, there is no export.
// SaveTimeSeriesWindow is the hook.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pendrel {

class T_TZ;

struct TTimeSeriesExport {
  int mode = 1;
  std::string caption;         // empty hides the window's caption line
  const T_TZ* zone = nullptr;  // the zone the moments are shown in
  // (moment, value) pairs in time order.
  std::vector<std::pair<double, double>> pairs;
};

// Shows the export window modally on the series.
using SaveTimeSeriesHook = std::function<void(const TTimeSeriesExport&)>;
// The registered window; empty until the shell sets it.
SaveTimeSeriesHook& SaveTimeSeriesWindow();
// Sorts the pairs by moment (equal moments keep their order) and shows
// them; false when no export window is registered.
bool ShowSaveTimeSeries(TTimeSeriesExport series);

}  // namespace pendrel
