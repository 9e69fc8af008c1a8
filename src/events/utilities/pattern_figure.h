#pragma once
// The picture of an aspect pattern that the pattern event editor shows: the
// zodiac circle and the pattern's points joined in red, angle 0 on the left
// and angles growing counter-clockwise.
#include "events/tables/aspect_patterns.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

// Fills the rectangle white, draws the circle (radius (smaller side - 4) / 2
// about the centre) in black single pixels and the pattern's lines from angle
// 0 through its points and back with a red pen of width 2.
void DrawPatternFigure(platform::TCanvas& canvas, const TRect& rect, const TAspectPattern& pattern);

}  // namespace pendrel
