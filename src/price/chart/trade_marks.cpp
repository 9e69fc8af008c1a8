/*
 * Draws buy and sell marks on a canvas. Both public calls choose only colours and direction and
 * pass the rest to one shared routine, which holds the base inside the bounds, then paints
 * triangle, frame and label in that order. It borrows the canvas's pen, brush and font and puts
 * them back at the end.
 */
#include "price/chart/trade_marks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "foundation/text/number_text.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

constexpr std::size_t kLabelRoom = 20;
constexpr int kLabelGap = 3;

struct TMarkStyle {
  platform::TColor Pen;
  platform::TColor Brush;
  bool Up;
};

void DrawTriangle(platform::TCanvas& canvas, int x, int y, bool framed, std::int32_t bar,
                  const TTime_Set* history, int size, const TRect& bounds,
                  const TMarkStyle& style) {
  const platform::TPen pen = canvas.pen;
  const platform::TBrush brush = canvas.brush;
  const platform::TFontSpec font = canvas.font;
  // The upper limit is raised to the lower one where the bounds are shorter than the mark, since
  // std::clamp needs ordered limits: with bounds 0 to 10 and size 15 an upward base lands on 15.
  y = style.Up ? std::clamp(y, bounds.Top + size, std::max(bounds.Bottom, bounds.Top + size))
               : std::clamp(y, bounds.Top, std::max(bounds.Bottom - size, bounds.Top));
  const int h = static_cast<int>(std::nearbyint(0.7 * size));
  const int apex = style.Up ? y - size : y + size;
  const std::array<QPoint, 3> points{QPoint(x - h, y), QPoint(x + h, y), QPoint(x, apex)};
  canvas.pen = {style.Pen, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.brush = {style.Brush, platform::BrushStyle::Solid};
  canvas.Polygon(points);
  const int top = std::min(y, apex), bottom = std::max(y, apex);
  if (framed) {
    canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(x - h - 1, top - 1, x + h + 2, bottom + 2);
  }
  // Bars count from 1, so bar 0 or a null history gives a mark without a label.
  if (history != nullptr && bar >= 1 && bar <= history->BarCount()) {
    const std::string label =
        FloatToStrPoint(history->Bar(bar)->Fields[kClose]).substr(0, kLabelRoom);
    canvas.font = font;
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    canvas.font.color = platform::clBlack;
    // Set again because without a frame the brush is still solid here.
    canvas.brush.style = platform::BrushStyle::Clear;
    const int height = canvas.TextHeight(label);
    // Starts level with the mark's top; a label taller than the bounds begins at bounds.Top.
    const int label_top = std::clamp(top, bounds.Top, std::max(bounds.Bottom - height, bounds.Top));
    canvas.TextOut(x + h + kLabelGap, label_top, label);
  }
  canvas.pen = pen;
  canvas.brush = brush;
  canvas.font = font;
}

}  // namespace

void DrawBuyTriangle(platform::TCanvas& canvas, int x, int y, bool framed, std::int32_t bar,
                     const TTime_Set* history, int size, const TRect& bounds) {
  DrawTriangle(canvas, x, y, framed, bar, history, size, bounds, {0x008000, 0x00FF00, true});
}

// Colours carry red in the lowest byte, so 0x0000FF is pure red.
void DrawSellTriangle(platform::TCanvas& canvas, int x, int y, bool framed, std::int32_t bar,
                      const TTime_Set* history, int size, const TRect& bounds) {
  DrawTriangle(canvas, x, y, framed, bar, history, size, bounds, {0x0000FF, 0x8591FF, false});
}

}  // namespace pendrel
