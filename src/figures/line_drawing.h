#pragma once
// Drawing the lines, bands, marks and small labels of figures on the chart
// canvas. Nothing here keeps state: each routine draws with the canvas,
// clip rectangle (the chart's plotting area, corners in either order) and
// values it is given. Coordinates are 64-bit, so ends prolonged far past the
// chart are cut to the rectangle before any reaches the canvas.
#include <cstdint>
#include <string>
#include <string_view>

#include "figures/line_styles.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

// The canvas' pen colour, brush colour, pen style (its number modulo 128)
// and pen width; and the other way round.
TLineStyle SaveCanvasStyle(const platform::TCanvas& canvas);
void ApplyLineStyle(const TLineStyle& style, platform::TCanvas& canvas);

// The text with its top left corner at (x, y) in the canvas font, over a
// transparent background; the brush is left as it was.
void TransparentText(platform::TCanvas& canvas, int x, int y, std::string_view text);

// The clipped segment in the style, the label (when not empty) centred on
// the second clipped end over a transparent background. False, drawing
// nothing, when the segment misses the rectangle.
bool DrawLabeledLine(platform::TCanvas& canvas, const TRect& clip, const TLineStyle& style,
                     std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     std::string_view label);

// The line through the two points prolonged by 500 times their distance:
// mode 0 both ways, 1 forward from the first point, 2 backward to the second
// point, 3 the segment only, 4 forward from the second point, 5 backward
// from the first point; a mode above 5 draws nothing. The label sits on the
// drawn segment's clipped far end.
void DrawProlongedLine(platform::TCanvas& canvas, const TRect& clip, const TLineStyle& style,
                       std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int mode,
                       std::string_view label);

// The whole line through two distinct points, edge to edge.
bool DrawLineAcrossRect(platform::TCanvas& canvas, const TRect& clip, const TLineStyle& style,
                        std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

// The clipped segment with an arrow head at its second end.
bool DrawArrowLine(platform::TCanvas& canvas, const TRect& clip, const TLineStyle& style,
                   std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2);

// The band between the heights level1 and level2 over the x range that the
// prolongation mode makes of x1..x2 (a mode above 5 acts as 3), clipped; the
// brush colour stays set.
void FillProlongedBand(platform::TCanvas& canvas, const TRect& clip, std::int64_t x1,
                       std::int64_t level1, std::int64_t x2, std::int64_t level2,
                       std::int32_t brush_color, int mode);

// The rectangle spanned by the two corners, clipped; the brush colour stays
// set.
void FillClippedRect(platform::TCanvas& canvas, const TRect& clip, std::int64_t x1, std::int64_t y1,
                     std::int64_t x2, std::int64_t y2, std::int32_t brush_color);

// A line straight in value (vA at xA to vB at xB) on a chart scaled by the
// square of the value (scale_mode 1) or its square root (any other mode),
// drawn column by column, to xB or, prolonged, to the rectangle's edge.
void DrawScaledCurve(platform::TCanvas& canvas, const TRect& clip, const TLineStyle& style,
                     std::int64_t xa, std::int64_t ya, std::int64_t xb, std::int64_t yb, double va,
                     double vb, int scale_mode, bool prolong);

// The square selection mark of half-size r: its outline in the colour and
// width, its interior tinted by AND with yellow. Clamp keeps y 2r inside the
// rectangle's height; only_inside skips a point outside the rectangle.
void DrawAnchorMark(platform::TCanvas& canvas, const TRect& clip, int x, int y, int r,
                    std::int32_t color, int pen_width, bool clamp, bool only_inside);

// Small labels in Arial 8 over a transparent background, below the height y,
// drawn only while y is not below the rectangle: at the left edge; or by
// alignment 1 and 4 at the right edge, 3 just right of x, else at the left
// edge.
void DrawLeftLabel(platform::TCanvas& canvas, const TRect& clip, int y, std::int32_t color,
                   std::string_view text);
void DrawAlignedLabel(platform::TCanvas& canvas, const TRect& clip, int x, int y,
                      std::int32_t color, std::string_view text, std::uint8_t alignment);

// The text turned 90 degrees, reading upwards from the rectangle's bottom
// just left of x; nothing for a size of 3 or less.
void DrawVerticalText(platform::TCanvas& canvas, const TRect& clip, int x, std::int32_t color,
                      std::string_view text, const std::string& font_name, int size);

}  // namespace pendrel
