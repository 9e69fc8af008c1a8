#pragma once
// The entry points that compose a complete chart wheel inside a rectangle:
// the natal wheel of one chart of the program's charts, and the chart wheel
// of one chart or two charts on two rings from the caller's positions. Each
// prepares the drawing state (device, radii, projection, fitting, rotation),
// then draws the frame (part 1) and the objects with the aspect lines (part
// 2). The caller paints the background and resets the glyph tables
// (ResetWheelMarks) when a new picture starts; the entry points do neither.
#include <bitset>
#include <cstdint>
#include <span>

#include "astro_kernel/chart/aspect_finder.h"
#include "astrology/wheel/wheel_layout.h"
#include "astrology/wheel/wheel_objects.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

// The parts to draw: 1 the frame, 2 the objects and the aspect lines.
using TWheelParts = std::bitset<3>;
inline TWheelParts AllWheelParts() {
  return TWheelParts{0b110};
}

// Chart `chart_index` (1..6, the program's charts 0..5) with the first
// design; the program's second chart (chart 1) is handed to the object layer
// and the aspect lines as the second chart. Only the aspects within the chart
// (kind 10) of the program's first aspect list are drawn. Whatever the parts,
// the chart's 40 longitudes go into the aspect search's position row 1.
void DrawNatalWheel(TWheelState& state, std::uint8_t chart_index, platform::TCanvas& canvas,
                    const TRect& rect, const TGlyphMap& glyph_map, bool fill_sectors,
                    std::uint32_t back_color, const TWheelParts& parts, bool focus_rect,
                    bool compute_sides);

// The first chart `p1` alone (the first design) or with `p2` on the outer
// ring (`two_charts`: the second design), drawn from the state's own copy of
// the design. The second chart shows no retrograde marks. The aspects of
// `aspects` (none: no lines) within each chart and between the two.
void DrawChartWheel(TWheelStateEx& state, platform::TCanvas& canvas, const TRect& rect,
                    std::span<const double, kChartObjectCount> p1, const TObjectFlags& flags1,
                    bool two_charts, std::span<const double, kChartObjectCount> p2,
                    const TObjectFlags& flags2, const TAspectList* aspects,
                    const TGlyphMap& glyph_map, bool fill_sectors, std::uint32_t back_color,
                    const TWheelParts& parts, bool focus_rect, bool compute_sides,
                    const TBodySpeeds& speeds1);

// The identity glyph map: each object its own glyph.
TGlyphMap IdentityGlyphMap();

// Device, radii, projection, fitting into `rect` and rotation, from the
// first chart's longitudes and its ascendant's flag.
void PrepareWheel(TWheelState& state, const TRect& rect, const TWheelLayout& layout,
                  std::span<const double, kChartObjectCount> p1, std::uint16_t ascendant_flag);

// The canvas, a black pen of width 1 and the background colour for one
// drawing (the brush takes it too).
void BeginWheelDrawing(TWheelState& state, platform::TCanvas& canvas, std::uint32_t back_color);

}  // namespace pendrel
