/*
 * Draws the time scale for a slice of a history's axis: it turns the slice ends into moments and
 * passes them, with a lookup from pixel column to moment, to the kernel's drawing.
 */
#include "price/ui/time_marks.h"

#include <algorithm>

#include "foundation/program/program_flags.h"

namespace pendrel {

void DrawHistoryTimeScale(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                          double t1, double t2, const TRect* grid,
                          const TPixelMoment& pixel_moment) {
  DrawTimeScale(&history.TradeTime, canvas, rect, pixel_moment, grid, Program().StandardFontName,
                history.ViewTimeZone(), history.StandardOffset, t1, t2);
}

void DrawTimeMarks(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                   const TRect* grid, std::int32_t first_index, std::int32_t last_index) {
  const std::int32_t k = history.TimeAxis.Count();
  // At least two slots are needed, because the clamps below use 1 .. k - 1 and std::clamp requires
  // the lower bound not to exceed the upper.
  if (k < 2 || last_index > history.AxisSessions.Count() - 1) return;
  // The pixel lookup keeps the slice as asked; only the edge moments clamp.
  auto pixel_moment = [&history, rect, first_index, last_index](int x) {
    double step = 0;
    return history.PixelToTime(rect.Left, rect.Right, x, first_index, last_index, step);
  };
  // Slot 0 never supplies an edge moment: with k = 100, a slice from 0 to 99 runs from slot 1 to
  // slot 99.
  const std::int32_t first = std::clamp(first_index, 1, k - 1);
  const std::int32_t last = std::clamp(last_index, 1, k - 1);
  DrawHistoryTimeScale(history, canvas, rect, history.TimeAxis.Get(first),
                       history.TimeAxis.Get(last), grid, pixel_moment);
}

}  // namespace pendrel
