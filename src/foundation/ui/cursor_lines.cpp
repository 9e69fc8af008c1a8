/*
 * Draws and removes mouse-following lines by inverting pixels, with the caller's marker recording
 * where they are. A draw call inverts the old lines to clear them, moves the marker and inverts
 * the new place; an erase call inverts at the marker without changing it. Since a second inversion
 * undoes the first only on the same pixels, the rectangle must stay the same between drawing a
 * line and clearing it.
 */
#include "foundation/ui/cursor_lines.h"

#include "foundation/program/program_flags.h"

namespace pendrel {
namespace {

using platform::TCanvas;

bool Enabled() {
  return Program().CrossHairCursor != 0;
}

// The cursor pen: silver (which the inverting mode ignores), width 1, and
// no fill.
void SelectCursorPen(TCanvas& canvas) {
  canvas.pen.style = platform::PenStyle::Solid;
  canvas.pen.color = platform::clSilver;
  canvas.pen.mode = platform::PenMode::Not;
  canvas.pen.width = 1;
  canvas.brush.style = platform::BrushStyle::Clear;
}

// After the lines the canvas draws normally again; colour and width stay.
void ResetCanvas(TCanvas& canvas) {
  canvas.pen.mode = platform::PenMode::Copy;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.pen.style = platform::PenStyle::Solid;
}

void InvertVertical(TCanvas& canvas, const TRect& rect, std::int32_t x) {
  SelectCursorPen(canvas);
  canvas.MoveTo(x, rect.Bottom);
  canvas.LineTo(x, rect.Top);
}

void InvertHorizontal(TCanvas& canvas, const TRect& rect, std::int32_t y) {
  SelectCursorPen(canvas);
  canvas.MoveTo(rect.Left, y);
  canvas.LineTo(rect.Right, y);
}

}  // namespace

void ResetMarker(std::int32_t& marker) {
  marker = kNoCursorLine;
}

void DrawCrossCursor(std::int32_t& marker, std::int32_t x, bool remove, const TRect& rect,
                     TCanvas& canvas) {
  if (!Enabled()) return;
  if (remove) {
    if (marker != kNoCursorLine) {
      InvertVertical(canvas, rect, marker);
      ResetCanvas(canvas);
    }
    marker = kNoCursorLine;
    return;
  }
  // With the marker at 40 and `x` 55, the line at 40 is inverted back and the one at 55 appears.
  // An equal `x` clears the line and draws it again, so it stays.
  if (marker != kNoCursorLine) InvertVertical(canvas, rect, marker);
  marker = x;
  InvertVertical(canvas, rect, marker);
  ResetCanvas(canvas);
}

void EraseCrossCursor(const std::int32_t& marker, TCanvas& canvas, const TRect& rect) {
  if (!Enabled() || marker == kNoCursorLine) return;
  InvertVertical(canvas, rect, marker);
  ResetCanvas(canvas);
}

void ResetMarker2(TCrossHairMarker& marker) {
  marker.X = kNoCursorLine;
}

void DrawCursorLines(TCrossHairMarker& marker, std::int32_t x, std::int32_t y, bool remove,
                     const TRect& rect, TCanvas& canvas) {
  if (!Enabled()) return;
  if (remove) {
    if (marker.X != kNoCursorLine) {
      InvertVertical(canvas, rect, marker.X);
      InvertHorizontal(canvas, rect, marker.Y);
      ResetCanvas(canvas);
    }
    marker.X = kNoCursorLine;
    return;
  }
  if (marker.X != kNoCursorLine) {
    InvertVertical(canvas, rect, marker.X);
    InvertHorizontal(canvas, rect, marker.Y);
  }
  marker = {x, y};
  // The pixel where the lines cross is inverted twice and shows the picture's own colour; clearing
  // inverts it twice again, so it still comes out right.
  InvertVertical(canvas, rect, marker.X);
  InvertHorizontal(canvas, rect, marker.Y);
  ResetCanvas(canvas);
}

void EraseCursorLines(const TCrossHairMarker& marker, TCanvas& canvas, const TRect& rect) {
  if (!Enabled() || marker.X == kNoCursorLine) return;
  InvertVertical(canvas, rect, marker.X);
  InvertHorizontal(canvas, rect, marker.Y);
  ResetCanvas(canvas);
}

}  // namespace pendrel
