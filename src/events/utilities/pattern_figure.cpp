/*
 * Draws an aspect pattern as a closed red line over a black circle on a white ground. Two small
 * functions map an angle to a pixel, and both the circle and the lines go through them, so the
 * corners fall on the circle. The fill has to come first because it covers the whole rectangle.
 */
#include "events/utilities/pattern_figure.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/angle_math.h"
#include "platform/canvas.h"

namespace pendrel {

void DrawPatternFigure(platform::TCanvas& canvas, const TRect& rect,
                       const TAspectPattern& pattern) {
  // A rectangle of 104 by 84 gives a radius of 40, which leaves 2 pixels free above and below.
  const double r = (std::min(rect.Right - rect.Left, rect.Bottom - rect.Top) - 4) / 2.0;
  const int cx = (rect.Left + rect.Right) / 2;
  const int cy = (rect.Top + rect.Bottom) / 2;
  // 180 + a puts angle 0 on the left; the sine is subtracted because screen
  // y grows downwards, so angles grow counter-clockwise as on a chart wheel.
  auto x_of = [&](double a) { return cx + static_cast<int>(std::nearbyint(r * CosDeg(180 + a))); };
  // For a = 90 the sine of 270 is -1, so y is cy + r, the bottom of the circle.
  auto y_of = [&](double a) { return cy - static_cast<int>(std::nearbyint(r * SinDeg(180 + a))); };

  canvas.brush.color = platform::clWhite;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  for (int i = 0; i <= 3600; ++i)
    canvas.SetPixel(x_of(i / 10.0), y_of(i / 10.0), platform::clBlack);

  canvas.pen.color = platform::clRed;
  canvas.pen.width = 2;
  canvas.pen.style = platform::PenStyle::Solid;
  canvas.MoveTo(x_of(0), y_of(0));
  // The count is limited before it is used as an index into Angles. With 0 points the path starts
  // and ends at angle 0.
  const int points = std::clamp(pattern.PointCount, 0, kAspectPatternMaxPoints);
  for (int k = 0; k < points; ++k) {
    const double a = pattern.Angles[static_cast<std::size_t>(k)];
    canvas.LineTo(x_of(a), y_of(a));
  }
  canvas.LineTo(x_of(0), y_of(0));
}

}  // namespace pendrel
