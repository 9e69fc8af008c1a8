#pragma once
// Drawing a position or value series (astro_kernel/series/position_series.h)
// as line segments in the current pen: the index runs across the rectangle,
// values up it (larger values higher). A missing value breaks the line,
// except in DrawSeriesRangeConnected, which bridges gaps.
#include <cstdint>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TDArray;

// The whole series between the values low (bottom) and high (top); nothing
// unless high > low.
void DrawSeries(const TDArray& series, platform::TCanvas& canvas, const TRect& r, double low,
                double high);
// The elements from..to across the whole rectangle.
void DrawSeriesRange(const TDArray& series, platform::TCanvas& canvas, const TRect& r,
                     std::int32_t from, std::int32_t to, double low, double high);
void DrawSeriesRangeConnected(const TDArray& series, platform::TCanvas& canvas, const TRect& r,
                              std::int32_t from, std::int32_t to, double low, double high);
// value + offset, scaled between the series' own minimum and maximum (found
// anew; the series' Minimum and Maximum change), or between low and high.
void DrawSeriesShifted(TDArray& series, platform::TCanvas& canvas, const TRect& r, double offset);
void DrawSeriesShiftedIn(const TDArray& series, platform::TCanvas& canvas, const TRect& r,
                         double offset, double low, double high);
// The absolute values, 0 at the top edge and `high` at the bottom, each
// segment in `growing` when the magnitude grows along it, else `shrinking`
// (colours 0x00BBGGRR).
void DrawSeriesMagnitude(const TDArray& series, platform::TCanvas& canvas, const TRect& r,
                         std::uint32_t growing, std::uint32_t shrinking, double high);

}  // namespace pendrel
