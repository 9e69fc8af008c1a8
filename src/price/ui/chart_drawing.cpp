/*
 * Connects the drawing hooks to this library's routines by filling the shared table once. The
 * hooks take fewer arguments than the routines, and the lambdas supply the rest as fixed values;
 * they capture nothing, so they depend on no object's lifetime.
 */
#include "price/ui/chart_drawing.h"

#include "price/chart/chart_drawing_hooks.h"
#include "price/ui/price_chart.h"
#include "price/ui/time_marks.h"

namespace pendrel {

namespace {

// Beyond every moment a history holds: no bar is left out.
constexpr double kNoTimeLimit = 10000;

}  // namespace

void RegisterChartDrawing() {
  // A reference to the shared table: a copy would leave the callers of ChartDrawing() without
  // these routines.
  TChartDrawingHooks& hooks = ChartDrawing();
  hooks.FieldByTime = [](const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                         int slot, std::uint32_t colour, int width, double t1, double t2) {
    // The hook offers one colour and the routine takes two, so the same one is passed twice.
    DrawFieldByTime(history, canvas, rect, slot, colour, colour, kSlotLine, t1, t2, 0, width,
                    kNoTimeLimit);
  };
  hooks.FieldByBars = [](const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                         int slot, std::uint32_t colour, int width, std::int32_t first,
                         std::int32_t last) {
    DrawFieldByBars(history, canvas, rect, slot, colour, colour, kSlotLine, first, last, 0, width,
                    kNoTimeLimit);
  };
  hooks.TimeScale = [](const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                       double t1, double t2) {
    DrawHistoryTimeScale(history, canvas, rect, t1, t2, nullptr, {});
  };
  hooks.TimeMarks = [](const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                       std::int32_t first, std::int32_t last) {
    DrawTimeMarks(history, canvas, rect, nullptr, first, last);
  };
}

}  // namespace pendrel
