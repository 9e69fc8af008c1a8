#pragma once
// The time scale under a price chart that places bars by axis slot: the
// kernel's time-scale drawing, fed with the history's trading time, its
// shown zone and the moment of each pixel column read from the axis.
#include <cstdint>

#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/math/rect.h"
#include "price/history/price_history.h"

namespace pendrel {

// One scale from t1 at the left edge to t2 at the right in the history's
// shown zone (StandardOffset where the zone has no period). `grid` may be
// nullptr; an empty `pixel_moment` draws time proportionally.
void DrawHistoryTimeScale(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                          double t1, double t2, const TRect* grid,
                          const TPixelMoment& pixel_moment);
// The scale of the axis slice first_index .. last_index across `rect`.
// Nothing is drawn for an empty axis or a last index beyond it.
void DrawTimeMarks(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                   const TRect* grid, std::int32_t first_index, std::int32_t last_index);

}  // namespace pendrel
