#pragma once
// The product watermark and the title box painted on charts.
#include <cstdint>
#include <string_view>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

struct WatermarkSettings {
  // Light violet (0x00BBGGRR).
  std::uint32_t color = 13612031;
  // Height of the title box of the composite windows, in pixels.
  int title_box_height = 20;
  // The gradient background of DrawWatermark; a settings dialog may turn it
  // off.
  bool gradient_background = true;
};
// The program's one set.
WatermarkSettings& Watermark();

inline constexpr char kWatermarkText[] = "Kestrane Software";

// Unless `no_background` (and while the gradient switch is on) fills r with
// a vertical gradient from light pink at the bottom to light yellow at the
// top; then writes the watermark text centred across r in bold italic, one
// fifth of r's height high, at the top (position 0), a fifth of the free
// height down (1) or at the bottom (2). The font colour is black afterwards.
void DrawWatermark(platform::TCanvas& canvas, const TRect& r, bool no_background, int position);
// The watermark text as large as fits r, centred both ways; the canvas font
// comes back as it was.
void DrawWatermarkFitted(platform::TCanvas& canvas, const TRect& r);
// A blue box with the title in bold italic yellow, centred one pixel below
// its top.
void DrawTitleBox(platform::TCanvas& canvas, const TRect& r, std::string_view title);

}  // namespace pendrel
