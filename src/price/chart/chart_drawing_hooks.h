#pragma once
// The price chart's drawing routines that layers beside the price windows
// call (a figure that redraws a stretch of the curve elsewhere): the price
// window library registers them at start. A slot left empty draws nothing.
#include <cstdint>
#include <functional>

#include "foundation/math/rect.h"

namespace pendrel {

class TTime_Set;
namespace platform {
class TCanvas;
}

struct TChartDrawingHooks {
  // One field slot as a curve in `colour` and pen `width` over the moments
  // t1..t2 (by time) or the axis slots first..last (by bar), scaled to the
  // history's current view ranges.
  std::function<void(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     int slot, std::uint32_t colour, int width, double t1, double t2)>
      FieldByTime;
  std::function<void(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     int slot, std::uint32_t colour, int width, std::int32_t first,
                     std::int32_t last)>
      FieldByBars;
  // The time labels of the moments t1..t2 across `rect`.
  std::function<void(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     double t1, double t2)>
      TimeScale;
  // The time labels of the axis slots first..last across `rect`.
  std::function<void(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     std::int32_t first, std::int32_t last)>
      TimeMarks;
};
TChartDrawingHooks& ChartDrawing();

}  // namespace pendrel
