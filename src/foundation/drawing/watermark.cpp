#include "foundation/drawing/watermark.h"

#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/gradient_bars.h"
#include "platform/canvas.h"

namespace pendrel {

namespace {

constexpr std::uint32_t kGradientBottom = 11909375;  // light pink
constexpr std::uint32_t kGradientTop = 16777160;     // light yellow
constexpr std::uint32_t kOnGradientBottom = 10070271;
constexpr int kGradientSteps = 200;

void WatermarkFont(platform::TCanvas& canvas, const char* name) {
  canvas.font.name = name;
  canvas.font.bold = true;
  canvas.font.italic = true;
}

}  // namespace

WatermarkSettings& Watermark() {
  static WatermarkSettings settings;
  return settings;
}

void DrawWatermark(platform::TCanvas& canvas, const TRect& r, bool no_background, int position) {
  const bool gradient = !no_background && Watermark().gradient_background;
  // A full bar from the bottom: the first colour lies at the bottom edge.
  if (gradient)
    DrawGradientBarV(canvas, r, kGradientBottom, kGradientTop, kGradientSteps, 0, 1, 1, 0);
  const int height = r.Bottom - r.Top;
  WatermarkFont(canvas, "Times New Roman");
  canvas.font.SetCellHeight(height / 5);
  canvas.font.color = gradient && position == 2 ? kOnGradientBottom : Watermark().color;
  canvas.brush.style = platform::BrushStyle::Clear;
  const int text_width = canvas.TextWidth(kWatermarkText);
  const int text_height = canvas.TextHeight(kWatermarkText);
  const int x = r.Left + (r.Right - r.Left - text_width) / 2;
  int y = r.Top + 1;
  if (position == 1) y = r.Top + (height - text_height) / 5;
  if (position == 2) y = r.Bottom - text_height - 1;
  canvas.TextOut(x, y, kWatermarkText);
  canvas.font.color = platform::clBlack;
}

void DrawWatermarkFitted(platform::TCanvas& canvas, const TRect& r) {
  const platform::TFontSpec saved_font = canvas.font;
  const platform::BrushStyle saved_style = canvas.brush.style;
  WatermarkFont(canvas, "Arial");
  canvas.font.color = Watermark().color;
  canvas.brush.style = platform::BrushStyle::Clear;
  FitFontHeight(r.Bottom - r.Top, r.Right - r.Left, kWatermarkText, canvas, 1.5);
  const int x = r.Left + (r.Right - r.Left - canvas.TextWidth(kWatermarkText)) / 2;
  const int y = r.Top + (r.Bottom - r.Top - canvas.TextHeight(kWatermarkText)) / 2;
  canvas.TextOut(x, y, kWatermarkText);
  canvas.font = saved_font;
  canvas.brush.style = saved_style;
}

void DrawTitleBox(platform::TCanvas& canvas, const TRect& r, std::string_view title) {
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.brush.color = platform::clBlue;
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  canvas.font.bold = true;
  canvas.font.italic = true;
  canvas.font.color = platform::clYellow;
  canvas.font.SetCellHeight(Watermark().title_box_height * 4 / 5);
  canvas.brush.style = platform::BrushStyle::Clear;
  const int x = r.Left + (r.Right - r.Left - canvas.TextWidth(title)) / 2;
  canvas.TextOut(x, r.Top + 1, title);
}

}  // namespace pendrel
