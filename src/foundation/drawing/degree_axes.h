#pragma once
// Scales of zodiacal longitude: the sign glyphs (in each sign's glyph font
// and colour) with 30, 10, 5 and 1 degree ticks as the span narrows, and
// the value axes with "°" for spans too small for any of them. Longitudes
// may run over several circles; sign k labels every 30 j with j mod 12 = k.
#include <cstdint>
#include <string>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TQoraIntegerList;

// The smallest k of 1, 2, 3, 6, 12 for which n labels of k * unit cover
// min..max; 24 when none does.
std::int32_t DegreeLabelStep(std::int32_t n, double min, double max, double unit);
// Horizontal, along the top (side 0) or the bottom (1) edge. `positions`,
// when given, receives the x of every sign label. `caption` is not drawn.
// On side 1 the 30, 10 and 5 degree ticks rise from the bottom edge too.
void DrawDegreeAxis(platform::TCanvas& canvas, const TRect& r, const std::string& caption,
                    double min, double max, TQoraIntegerList* positions, std::uint8_t alt_glyphs,
                    std::int32_t side);
// Vertical, along the right edge, with degree numbers; `positions` receives
// the y of every sign label.
void DrawPositionAxis(platform::TCanvas& canvas, const TRect& r, double min, double max,
                      TQoraIntegerList* positions);

}  // namespace pendrel
