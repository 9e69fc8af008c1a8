#pragma once
// The fixed frame of a chart wheel, drawn before the chart's objects: the
// sign sectors in their element colours, the tinted house sectors, the
// rings, the degree ticks, the sign lines and the twelve sign glyphs. Every
// tick, line and sector edge goes through LongitudeToWheel, so the frame
// follows the equal-house projection when it is on.
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "astrology/wheel/wheel_layout.h"

namespace pendrel {

// Signs 1..12 (bit 0 unused).
using TSignSet = std::bitset<13>;

// Draws the frame. The entry point has set the state's canvas, background,
// radius tables, projection cusps, centre, radius and rotation, and the pen
// to black of width 1. `positions` are the first chart's longitudes (only
// the house cusps, objects 18..29, are read); `houses_valid` says all twelve
// are present; signs in `sign_mask` are drawn hatched in grey with a larger,
// underlined glyph. A design whose RMax is not positive draws nothing. Text
// is drawn without a background box afterwards.
void DrawZodiacRings(TWheelState& state, const TWheelCentre& centre, double rotation,
                     const TWheelLayout& layout, bool fill_sectors, bool houses_valid,
                     std::span<const double, kChartObjectCount> positions,
                     const TSignSet& sign_mask);

// `text` centred on the point of design radius `r` at the screen angle of
// `wheel_angle`, in `font_name` at trunc(AspectX x height / AspectY) pixels,
// in `color` (not on a monochrome device) and `style` (kFontBold ...).
void DrawWheelGlyph(const TWheelState& state, std::string_view text, const TWheelCentre& centre,
                    const TWheelLayout& layout, std::int32_t r, double rotation, double wheel_angle,
                    const std::string& font_name, std::int32_t height, std::uint32_t color,
                    std::uint8_t style);

// The canvas font: `font_name` at a character height of `height` pixels (at
// least 1), the style bits, and the colour unless the device is monochrome.
void SetWheelFont(const TWheelState& state, const std::string& font_name, std::int32_t height,
                  std::uint32_t color, std::uint8_t style);

}  // namespace pendrel
