#pragma once
// Cursor lines that follow the mouse over a finished chart picture without
// repainting it: a vertical line, or a vertical and a horizontal line (a
// cross hair). The lines invert the pixels under them, so drawing a line
// again at the same place restores the picture exactly. Each window keeps
// a marker of where its lines are and draws on its own picture outside the
// paint cycle; its paint handler calls the Erase routine at the end, which
// puts the lines back on the fresh picture.
//
// While Program().CrossHairCursor is 0 every routine does nothing.
#include <cstdint>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

// The X of a marker while no line is on the screen.
inline constexpr std::int32_t kNoCursorLine = -10000;

struct TCrossHairMarker {
  std::int32_t X = kNoCursorLine;
  std::int32_t Y = 0;  // meaningful only while X is not kNoCursorLine
};

void ResetMarker(std::int32_t& marker);
// Moves the vertical line to `x`, or removes it when `remove` is set.
// Vertical lines run from the rectangle's bottom towards its top, horizontal
// ones from its left towards its right, the end pixel left out.
void DrawCrossCursor(std::int32_t& marker, std::int32_t x, bool remove, const TRect& rect,
                     platform::TCanvas& canvas);
// Inverts the line at the marker again; the marker stays.
void EraseCrossCursor(const std::int32_t& marker, platform::TCanvas& canvas, const TRect& rect);

// X becomes kNoCursorLine, Y stays.
void ResetMarker2(TCrossHairMarker& marker);
void DrawCursorLines(TCrossHairMarker& marker, std::int32_t x, std::int32_t y, bool remove,
                     const TRect& rect, platform::TCanvas& canvas);
void EraseCursorLines(const TCrossHairMarker& marker, platform::TCanvas& canvas, const TRect& rect);

}  // namespace pendrel
