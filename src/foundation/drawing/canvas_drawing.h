#pragma once
// Small drawing routines that chart and report windows share: gradient lines,
// arrows, texts that are centred, rotated, fitted to a rectangle or carry
// colour and style codes, and a highlighted value band; and drawing through
// a plotting context that knows whether its device is monochrome.
//
// Texts of several lines separate them by "&"; an empty run is no line.
// A font height below is the height of the font's cell in pixels (one line,
// leading included, as TextHeight measures it: TFontSpec::SetCellHeight).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

struct TPlotContext {
  platform::TCanvas* Canvas = nullptr;
  std::int32_t AspectX = 0;
  std::int32_t AspectY = 0;
  std::uint32_t BackColor = 0;  // background of a chart wheel drawing, 0x00BBGGRR
  std::int32_t NumColors = 0;   // 2: a monochrome device
};

// Font style bits of DrawTextFitted.
enum : std::uint8_t { kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeOut = 8 };

// The lines of a text ("&" separates them).
std::vector<std::string> TextLines(std::string_view text);

void InitPlotContext(TPlotContext& context);
// Style as the pen styles number them (0 solid .. 6 inside frame). A
// monochrome device keeps its pen colour.
void SetPenStyle(TPlotContext& context, std::uint8_t style, std::int32_t width,
                 std::uint32_t color);
void DrawLine(TPlotContext& context, int x1, int y1, int x2, int y2);
void DrawStyledLine(TPlotContext& context, int x1, int y1, int x2, int y2, std::uint8_t style,
                    std::int32_t width, std::uint32_t color);
// Outline of the ellipse with centre (xc, yc) and radii rx, ry.
void DrawCircle(TPlotContext& context, int xc, int yc, int rx, int ry);

// A polyline from p1 to p2 in n steps, each in the next colour from
// color_a to color_b; n <= 0 draws nothing.
void DrawGradientLine(platform::TCanvas& canvas, TPoint p1, TPoint p2, std::uint32_t color_a,
                      std::uint32_t color_b, std::int32_t n);
// An arrow whose head sits at 95 % of the shaft: barbs of head_scale times
// that length (or |head_scale| pixels when it is negative) at head_angle
// degrees either side.
void DrawArrow(platform::TCanvas& canvas, int x1, int y1, int x2, int y2, double head_scale,
               double head_angle);
// The same with a 30 degree head, a 3-pixel shaft and 1-pixel barbs; the pen
// width stays 3.
void DrawArrowWide(platform::TCanvas& canvas, int x1, int y1, int x2, int y2, double head_scale);

bool TextFits(std::string_view text, platform::TCanvas& canvas, int max_width, int max_height);
// The tallest of the 256 one-character texts in the current font.
int MaxCharHeight(platform::TCanvas& canvas);
// A font height whose tallest character is n pixels high (the canvas keeps
// height |n|).
int HeightForPixels(int n, platform::TCanvas& canvas);
// The lines centred in r, as large as fits (at most 20 reductions by 0.7),
// then capped: max_size > 0 caps the tallest character at max_size pixels,
// max_size < 0 the font size at |max_size| points.
void DrawTextFitted(platform::TCanvas& canvas, const TRect& r, int max_size, std::string_view text,
                    std::uint8_t style);
// The first height of 300 / ratio, that / ratio, ... (at least 1) at which
// the text fits; the font keeps it. A ratio of 1 or less tries 300 only.
int FitFontHeight(int max_height, int max_width, std::string_view text, platform::TCanvas& canvas,
                  double ratio);
// Lines centred in r: mode 0 clipped to r; mode 1 unclipped, and a block
// taller than r goes just above it in `color`.
void DrawTextInRect(platform::TCanvas& canvas, const TRect& r, std::string_view text, int mode,
                    std::uint32_t color);
// Text written upward at x = 10, centred on r's height. The size is in
// points; the turned face's cell is as high as that size's character height,
// and the canvas font keeps the size afterwards.
void DrawRotatedText(platform::TCanvas& canvas, const TRect& r, std::string_view text,
                     const std::string& font_name, int size);
// Text written upward beside the line x: side 0 left of it, 1 right; valign
// 0 from the bottom, 1 ending at the top, 2 centred.
void DrawRotatedTextAligned(platform::TCanvas& canvas, int x, const TRect& r, std::string_view text,
                            const std::string& font_name, int size, std::uint8_t valign,
                            std::uint8_t side);
// The same, handing back the text's length in pixels in `width`.
void DrawRotatedTextCentered(platform::TCanvas& canvas, int x, const TRect& r,
                             std::string_view text, const std::string& font_name, int size,
                             std::uint8_t valign, std::uint8_t side, int& width);
// The first text narrower than r, centred and clipped.
void DrawFirstFittingText(platform::TCanvas& canvas, const TRect& r,
                          std::span<const std::string> texts);
// One line centred vertically; align 0 centred (left when too wide), 1 left,
// 2 right.
void DrawTextAligned(platform::TCanvas& canvas, const TRect& r, std::string_view text,
                     std::uint8_t align);
// Character by character; the codes 0..5 set the colour (0 the starting one,
// 1 blue, 2 red, 3 lime, 4 green, 5 black), 20 adds underline, 21 bold. A run
// of codes after a printed character starts again from the starting font.
void DrawStyledText(platform::TCanvas& canvas, int x, int y, std::string_view text);
// The width DrawStyledText takes for the text in the canvas's font.
int StyledTextWidth(platform::TCanvas& canvas, std::string_view text);
// The smallest font height DrawStyledLine goes down to: a line still too
// long at it is cut at r's right edge.
inline constexpr int kLeastStyledLineSize = 9;
// A styled text in one line across r, from 2 pixels in, centred vertically,
// in the largest font height up to r's height less 2 pixels whose lines fit
// r's height and whose text fits r's width (down to kLeastStyledLineSize).
void DrawStyledLine(platform::TCanvas& canvas, const TRect& r, std::string_view text);
// A band from a to b on the scale min..max across r, over a pale blue
// ground; nothing when min >= max or a or b is empty.
void DrawValueBar(platform::TCanvas& canvas, const TRect& r, double a, double b, double min,
                  double max);

}  // namespace pendrel
