#pragma once
// Many small ellipses drawn as a block, as a diagram's event marks are.
#include <span>

#include "platform/canvas.h"

namespace pendrel::platform {

// One ellipse of DrawEllipses, in the corners TCanvas::Ellipse takes, and
// its fill.
struct TEllipseMark {
  int x1, y1, x2, y2;
  TColor fill;
};

// The ellipses in order, each as the canvas's Ellipse draws it with its pen
// and the brush in the mark's fill; the brush keeps the last one's colour.
// The same pixels, much faster for the thousands of marks of a diagram:
// the checks of the pen, the painter and the picture are made once.
void DrawEllipses(TCanvas& canvas, std::span<const TEllipseMark> marks);

}  // namespace pendrel::platform
