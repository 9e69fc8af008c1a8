#pragma once
// One or two charts in any coordinate kind and harmonic: a wheel for the
// kinds whose values are angles (0, 2, 4..9), a linear diagram for the
// others (1, 3 and from 10 on). Kind 7 (mundane positions) is drawn with its
// own designs and the house glyphs in the sign ring; kind 4 shows no
// retrograde marks. The astro techniques reach it through their wheel hook
// (RegisterTechniqueWheel).
#include <cstdint>
#include <span>

#include "astro_events/techniques/aspect_list.h"
#include "astrology/wheel/chart_wheels.h"
#include "astrology/wheel/wheel_layout.h"
#include "astrology/wheel/wheel_objects.h"
#include "foundation/chart/chart_values.h"

namespace pendrel {

// The drawing state of a technique wheel: the kind and harmonic of the last
// drawing besides a wheel state with its own copy of the design.
struct TTechniqueWheelState : TWheelStateEx {
  std::int32_t CoordKind = 0;
  std::int32_t Harmonic = 1;
};

// The designs of the mundane kind, for one and for two charts.
extern const TWheelLayout kMundaneWheelLayout1;
extern const TWheelLayout kMundaneWheelLayout2;

// True for the kinds drawn as a wheel.
bool IsWheelKind(std::int32_t coord_kind);

// Values of kind `coord_kind` times `harmonic` (reduced for the angular
// kinds) of chart A and B. An object whose value does not exist loses its
// working flag and shows nothing. Fills `state`'s kind and harmonic.
void DrawTechniqueWheel(TTechniqueWheelState& state, platform::TCanvas& canvas, const TRect& rect,
                        std::int32_t coord_kind, std::int32_t harmonic,
                        const TPositionsRec& chart_a, const TObjectFlags& flags_a, bool two_charts,
                        const TPositionsRec& chart_b, const TObjectFlags& flags_b,
                        TAsp_List* aspects, const TGlyphMap& glyph_map, bool fill_sectors,
                        std::uint32_t back_color, const TWheelParts& parts, bool focus_rect,
                        bool compute_sides, const TBodySpeeds& speeds_a,
                        const TBodySpeeds& speeds_b, std::int32_t selected_object,
                        std::uint8_t aspect_mode);

// The wheel of two value arrays. With the intercepted-sign option, one chart
// and all twelve cusps, the signs holding no cusp are highlighted. The
// technique's aspects (kinds 1..100) are drawn for `selected_object` by
// `aspect_mode`, and keep their lines' pixels.
void DrawTechniqueWheelBody(TTechniqueWheelState& state, platform::TCanvas& canvas,
                            const TRect& rect, std::int32_t coord_kind,
                            std::span<const double, kChartObjectCount> values_a,
                            const TObjectFlags& flags_a, bool two_charts,
                            std::span<const double, kChartObjectCount> values_b,
                            const TObjectFlags& flags_b, TAsp_List* aspects,
                            const TGlyphMap& glyph_map, bool fill_sectors, std::uint32_t back_color,
                            const TWheelParts& parts, bool focus_rect, bool compute_sides,
                            const TBodySpeeds& speeds_a, const TBodySpeeds& speeds_b,
                            std::int32_t selected_object, std::uint8_t aspect_mode);

// The values of the bodies 0..14 along a horizontal axis: chart A's glyphs
// in blue below it, chart B's in red above it, labels closer than a
// thirtieth of the range stacked in up to three rows, a dash-dot zero line
// when the values lie on both sides of 0, and the value axis below. Nothing
// when no body has a value; neither bodies nor axis when all values are
// equal.
void DrawCoordinateDiagram(platform::TCanvas& canvas, const TRect& rect,
                           std::span<const double, kChartObjectCount> values_a,
                           const TObjectFlags& flags_a, bool two_charts,
                           std::span<const double, kChartObjectCount> values_b,
                           const TObjectFlags& flags_b, const TGlyphMap& glyph_map);

// Label rows 0..2 of the bodies 1..14: a body closer than `min_gap` to an
// earlier flagged body takes row 1, and row 2 when that earlier body is in
// row 1 too.
void AssignLabelRows(std::span<const double, kChartObjectCount> values, const TObjectFlags& flags,
                     std::array<std::uint16_t, kChartObjectCount>& rows, double min_gap);

// On a technique wheel drawn before with the same state: a line from
// `inner_fraction` to `outer_fraction` of the wheel's radius at longitude
// `longitude_a`, and `ch` in the canvas's font centred at the outer
// fraction at `longitude_b`.
void DrawWheelPointer(TTechniqueWheelState& state, char ch, platform::TCanvas& canvas,
                      double inner_fraction, double outer_fraction, double longitude_a,
                      double longitude_b, std::uint32_t color, std::int32_t width);

// What the callers of a technique's wheel ask of it, handed through the
// technique's wheel hook.
struct TTechniqueWheelOptions {
  std::int32_t CoordKind = 0;
  std::int32_t Harmonic = 1;
  TGlyphMap GlyphMap = IdentityGlyphMap();
  bool FillSectors = true;
  std::uint32_t BackColor = 0xFFFFFF;
  TWheelParts Parts = AllWheelParts();
  bool FocusRect = false;
  bool ComputeSides = true;
  std::int32_t SelectedObject = 0;
  std::uint8_t AspectMode = 0;
};
// Without options: kind 0, harmonic 1 and the natal window's switches (the
// element fills of the astrology settings, the sky colour of the wheel
// colours).
TTechniqueWheelOptions DefaultTechniqueWheelOptions();

// Registers the technique wheel as the astro techniques' wheel hook: each
// technique keeps its drawing state among its wheel marks, fresh when the
// caller asks for it.
void RegisterTechniqueWheel();

}  // namespace pendrel
