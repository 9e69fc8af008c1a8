#pragma once
// The objects of one chart, or of two charts on two rings, drawn onto a
// wheel whose frame is already drawn: per object a pointer line at its exact
// place, a position dot, and its glyph moved apart from its neighbours with
// its position label and retrograde mark; then the house numbers in the
// house coil. Ring 1 carries the first chart (the design's radix radii),
// ring 2 the second (the transit radii); glyph slots 0..39 of the state
// belong to ring 1, 40..79 to ring 2.
#include <array>
#include <cstdint>
#include <span>

#include "astrology/wheel/wheel_layout.h"
#include "foundation/chart/chart_record.h"

namespace pendrel {

// Daily speeds of the bodies 0..14; 1e10 unknown.
using TBodySpeeds = std::array<double, 15>;
using TObjectFlags = std::array<std::uint16_t, kChartObjectCount>;
using TGlyphMap = std::array<std::uint16_t, kChartObjectCount>;

// Draws both rings as switched on. Objects with flag 0 or without a
// position are skipped. The state's LabelHeight and the glyph slots of the
// drawn glyphs are written (the label sides only with `compute_sides`); a
// wheel radius of 0 draws nothing and changes nothing. The spreading of the
// radial presentation draws from ProgramRandom().
void DrawWheelObjects(TWheelState& state, bool draw_ring1,
                      std::span<const double, kChartObjectCount> pos1, const TBodySpeeds& speed1,
                      const TObjectFlags& flags1, bool ring2,
                      std::span<const double, kChartObjectCount> pos2, const TBodySpeeds& speed2,
                      const TObjectFlags& flags2, const TWheelCentre& centre,
                      const TWheelLayout& layout, double rotation, const TGlyphMap& glyph_map,
                      bool focus_rect, bool compute_sides);

// The canvas point of wheel angle `w` at design radius `r`.
TPoint WheelToXY(const TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                 double r, double rotation, double w);
// A solid line of `width` and `color` (kept on a monochrome device) from
// design radius r_in to r_out at wheel angle w.
void DrawPointerLine(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                     double r_in, double r_out, double rotation, double w, std::uint32_t color,
                     std::int32_t width);
// A yellow dot with a red outline at design radius r, 3 pixels in radius on
// wheels above 300 pixels, 2 above 150, none on smaller wheels or for r of
// 5 or less. Text is drawn without background afterwards.
void DrawPositionDot(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                     double r, double rotation, double w);
// The outline of the circle of design radius r; nothing for 0.
void DrawWheelCircle(TWheelState& state, const TWheelCentre& centre, const TWheelLayout& layout,
                     double r);

// The sizes of one drawing: the base glyph height B (entry 0 of the object
// glyph styles, scaled to the wheel) and the label height.
struct TWheelSizes {
  std::int32_t Base = 0;
  std::int32_t LabelHeight = 0;
};
TWheelSizes WheelSizes(const TWheelState& state, const TWheelCentre& centre,
                       const TWheelLayout& layout);
// The angular room of one glyph on a ring whose glyphs stand at design
// radius `glyph_radius`, in degrees; 0 when it cannot be computed or exceeds
// 1e7.
double GlyphStep(const TWheelSizes& sizes, const TWheelCentre& centre, const TWheelLayout& layout,
                 std::int32_t glyph_radius);

}  // namespace pendrel
