#include "figures/ui/slice_curves.h"

#include "figures/kinds/planetary_figures.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"
#include "price/ui/price_chart.h"

namespace pendrel {

void RegisterSliceCurves() {
  SliceCurveHook() = [](const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                        int field, std::uint32_t colour, double t1, double t2) {
    // A line from bar to bar in the field's own pen width, no time limit.
    DrawFieldByTime(history, canvas, rect, field, colour, colour, 1, t1, t2, 0, -1, 10000);
  };
}

}  // namespace pendrel
