#pragma once
// Columns built of colour bands: a column rises from a base line to its value
// and each band takes the next colour of a gradient, so its height reads from
// its colour too. The painter record holds the scale and the two gradients;
// the gradient bars fill a rectangle part-way in colour steps.
#include <array>
#include <cstdint>
#include <span>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

struct TBarPainter {
  static constexpr int kMaxSteps = 73;
  std::array<std::uint32_t, kMaxSteps + 1> PosColors{};  // base colour .. positive colour
  std::array<std::uint32_t, kMaxSteps + 1> NegColors{};
  TRect Rect;
  double Min = 0, Max = 1;
  std::int32_t First = 0, Last = 1;
  // 0 when the index range is empty: such a painter draws nothing.
  std::int32_t BarWidth = 0;
  std::int32_t BasePixel = 0;
  platform::TCanvas* Canvas = nullptr;
  std::int32_t Steps = 3;  // 3..73
  double Base = 0;
  std::int32_t Mark = -1000000;  // for the caller
};

// Fills the painter: indexes first..last over r's width, values min..max over
// its height (max = min + 1 when they are equal), gradients of `steps` steps
// (clamped to 3..73) from pos_from / neg_from at the base.
void MapBarScale(TBarPainter& painter, std::int32_t first, std::int32_t last, double min,
                 double max, double base, const TRect& r, platform::TCanvas* canvas,
                 std::uint32_t pos_from, std::uint32_t pos_to, std::uint32_t neg_from,
                 std::uint32_t neg_to, std::int32_t steps);
// One column at `index`. Mode 0 fills its bands; any other mode ANDs them
// with the picture, so lines under them show through. Intensity (per cent)
// other than 100 fades the colours toward white.
void DrawBarCell(const TBarPainter& painter, std::int32_t index, std::int32_t mode, double value,
                 double intensity);
// Every cell 0..size - 1 of `values` but those equal to `empty`, as
// DrawBarCell draws them one after the other, at intensity 100 where
// |value| >= threshold and `faint` below it. In mode 0 the parts of columns
// that a later column at the same place paints over are not drawn: the
// picture is the same, with a fraction of the rectangles where many cells
// share a pixel column.
void DrawBarCells(const TBarPainter& painter, std::span<const double> values, double empty,
                  std::int32_t mode, double threshold, double faint);
// Half a column: side -1 right of the index's x, +1 left of it.
void DrawBarCellHalf(const TBarPainter& painter, std::int32_t index, std::int8_t side,
                     double value);
// A column of the bar width.
void DrawBarCellNarrow(const TBarPainter& painter, std::int32_t index, double value);

// A bar filled from the left (direction 0) or the right (1) to `value` on
// min..max, in at most `steps` colour slices from color_from toward
// color_to; nothing when max = min.
void DrawGradientBarH(platform::TCanvas& canvas, const TRect& r, std::uint32_t color_from,
                      std::uint32_t color_to, std::int32_t steps, double min, double max,
                      double value, std::uint8_t direction);
// The same upward from the bottom (direction 0) or down from the top (1).
void DrawGradientBarV(platform::TCanvas& canvas, const TRect& r, std::uint32_t color_from,
                      std::uint32_t color_to, std::int32_t steps, double min, double max,
                      double value, std::uint8_t direction);

}  // namespace pendrel
