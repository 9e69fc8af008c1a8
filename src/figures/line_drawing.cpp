/*
 * Draws figure parts by one pattern: clip in 64-bit, narrow the surviving ends with Px, then draw.
 * Line routines clip first, so a miss leaves the canvas untouched; on a hit they save the pen and
 * brush colour, apply the given style, stroke and put the saved style back. Fills and labels
 * instead leave the brush or font they set on the canvas. Prolonged shapes are built from ends 500
 * lengths away and rely on the clipping to shorten them.
 */
#include "figures/line_drawing.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "figures/line_clip.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"

namespace pendrel {

namespace {

using platform::TCanvas;

struct TOrdered {
  std::int64_t left, top, right, bottom;
};

// The clip corners may come in either order; the clamps and edge tests below need left <= right
// and top <= bottom, so they go through this.
TOrdered Ordered(const TRect& r) {
  return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right),
          std::max(r.Top, r.Bottom)};
}

// Ends of a clipped segment lie on the rectangle, so they fit the canvas'
// integers.
int Px(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Expects ends that are already clipped: Px would clamp each coordinate on its own and so change
// the slope of a longer segment.
void StrokeSegment(TCanvas& canvas, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                   std::int64_t y2) {
  canvas.MoveTo(Px(x1), Px(y1));
  canvas.LineTo(Px(x2), Px(y2));
}

// The font is not put back afterwards. It must be set before a text is measured, since the width
// depends on it.
void SetLabelFont(TCanvas& canvas, std::int32_t color) {
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.bold = canvas.font.italic = canvas.font.underline = canvas.font.strikeout = false;
  canvas.font.color = static_cast<platform::TColor>(color);
}

// A difference of 3 gives 1500. The sign is kept, so adding the result goes forward and
// subtracting it goes backward along the line.
std::int64_t Far(std::int64_t d) {
  return static_cast<std::int64_t>(std::llround(500.0 * static_cast<double>(d)));
}

}  // namespace

void TransparentText(TCanvas& canvas, int x, int y, std::string_view text) {
  // The canvas paints a text cell with its brush unless the brush is clear.
  const platform::BrushStyle kept = canvas.brush.style;
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.TextOut(x, y, text);
  canvas.brush.style = kept;
}

// Together with ApplyLineStyle this forms the save and restore pair around each stroke. The brush
// style is not part of it, which is why TransparentText keeps that itself.
TLineStyle SaveCanvasStyle(const TCanvas& canvas) {
  return {static_cast<std::int32_t>(canvas.pen.color),
          static_cast<std::int32_t>(canvas.brush.color),
          static_cast<std::int32_t>(canvas.pen.style) % 128, canvas.pen.width};
}

void ApplyLineStyle(const TLineStyle& style, TCanvas& canvas) {
  canvas.pen.color = static_cast<platform::TColor>(style.PenColor);
  canvas.brush.color = static_cast<platform::TColor>(style.BrushColor);
  // A style number the canvas does not know (only a damaged file holds one)
  // draws solid.
  canvas.pen.style = style.PenStyle >= 0 && style.PenStyle <= 6
                         ? static_cast<platform::PenStyle>(style.PenStyle)
                         : platform::PenStyle::Solid;
  canvas.pen.width = style.PenWidth;
}

bool DrawLabeledLine(TCanvas& canvas, const TRect& clip, const TLineStyle& style, std::int64_t x1,
                     std::int64_t y1, std::int64_t x2, std::int64_t y2, std::string_view label) {
  // The coordinates are parameters by value, so the clipping moves only local copies. From here on
  // x2, y2 is the clipped end on which the label is centred.
  if (!ClipSegmentToRect(clip, x1, y1, x2, y2)) return false;
  const TLineStyle saved = SaveCanvasStyle(canvas);
  ApplyLineStyle(style, canvas);
  StrokeSegment(canvas, x1, y1, x2, y2);
  // The style goes back before the label is drawn, so the text is painted with the caller's pen
  // and brush colour, and in whatever font the caller has set.
  ApplyLineStyle(saved, canvas);
  if (!label.empty()) {
    // With a text 30 wide and 12 high and the end at (200,80), the text starts at (185,74).
    const int w = canvas.TextWidth(label), h = canvas.TextHeight(label);
    TransparentText(canvas, Px(x2) - w / 2, Px(y2) - h / 2, label);
  }
  return true;
}

// Each mode only chooses the two ends. The order of the pairs matters, because DrawLabeledLine
// puts the label on the second one: modes 2 and 5 label the end at the figure's own point, modes
// 0, 1 and 4 the prolonged end.
void DrawProlongedLine(TCanvas& canvas, const TRect& clip, const TLineStyle& style, std::int64_t x1,
                       std::int64_t y1, std::int64_t x2, std::int64_t y2, int mode,
                       std::string_view label) {
  const std::int64_t dx = Far(x2 - x1), dy = Far(y2 - y1);
  switch (mode) {
    case 0:
      DrawLabeledLine(canvas, clip, style, x1 - dx, y1 - dy, x1 + dx, y1 + dy, label);
      break;
    case 1:
      DrawLabeledLine(canvas, clip, style, x1, y1, x1 + dx, y1 + dy, label);
      break;
    case 2:
      DrawLabeledLine(canvas, clip, style, x1 - dx, y1 - dy, x2, y2, label);
      break;
    case 3:
      DrawLabeledLine(canvas, clip, style, x1, y1, x2, y2, label);
      break;
    case 4:
      // The far end is counted from the first point in this mode too. With x1 = 10 and x2 = 20, dx
      // is 5000 and the line runs from 20 to 5010.
      DrawLabeledLine(canvas, clip, style, x2, y2, x1 + dx, y1 + dy, label);
      break;
    case 5:
      DrawLabeledLine(canvas, clip, style, x1 - dx, y1 - dy, x1, y1, label);
      break;
    default:
      break;
  }
}

bool DrawLineAcrossRect(TCanvas& canvas, const TRect& clip, const TLineStyle& style,
                        std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  const TOrdered r = Ordered(clip);
  std::int64_t ax, ay, bx, by;
  // The level and upright cases come first because the general one divides by y2 - y1. Two equal
  // points also end here and give a level line.
  if (y1 == y2) {
    ax = r.left, ay = y1, bx = r.right, by = y1;
  } else if (x1 == x2) {
    ax = x1, ay = r.top, bx = x1, by = r.bottom;
  } else {
    // The slope is x per unit of y, so the line is met with the top and bottom edges. For
    // (0,0)-(100,50) it is 2, and a bottom at 100 gives x = 200; the clipping then shortens
    // whatever lies beyond the sides.
    const double slope = static_cast<double>(x2 - x1) / static_cast<double>(y2 - y1);
    auto x_at = [&](std::int64_t edge_y) {
      return x1 + std::llround(static_cast<double>(edge_y - y1) * slope);
    };
    ax = x_at(r.top), ay = r.top, bx = x_at(r.bottom), by = r.bottom;
  }
  if (!ClipSegmentToRect(clip, ax, ay, bx, by)) return false;
  const TLineStyle saved = SaveCanvasStyle(canvas);
  ApplyLineStyle(style, canvas);
  StrokeSegment(canvas, ax, ay, bx, by);
  ApplyLineStyle(saved, canvas);
  return true;
}

bool DrawArrowLine(TCanvas& canvas, const TRect& clip, const TLineStyle& style, std::int64_t x1,
                   std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  if (!ClipSegmentToRect(clip, x1, y1, x2, y2)) return false;
  const TLineStyle saved = SaveCanvasStyle(canvas);
  ApplyLineStyle(style, canvas);
  const double length = std::hypot(static_cast<double>(x2 - x1), static_cast<double>(y2 - y1));
  // The head is sized from the clipped length, so a line mostly outside gets a small one: 30
  // pixels give 10, and from 36 on it stays at 12.
  const double head = std::min<double>(std::round(length / 3), 12);
  // A negative head scale gives the barbs' length in pixels.
  DrawArrow(canvas, Px(x1), Px(y1), Px(x2), Px(y2), -head, 25);
  ApplyLineStyle(saved, canvas);
  return true;
}

// Works out the x range for the mode, cuts it along both heights, then clamps what remains.
// Nothing is filled, and the brush is not touched, when the band has no area inside the rectangle.
void FillProlongedBand(TCanvas& canvas, const TRect& clip, std::int64_t x1, std::int64_t level1,
                       std::int64_t x2, std::int64_t level2, std::int32_t brush_color, int mode) {
  const std::int64_t dx = Far(x2 - x1);
  std::int64_t left, right;
  switch (mode) {
    case 0:
      left = x1 - dx, right = x1 + dx;
      break;
    case 1:
      left = x1, right = x1 + dx;
      break;
    case 2:
      left = x1 - dx, right = x2;
      break;
    case 4:
      left = x2, right = x1 + dx;
      break;
    case 5:
      left = x1 - dx, right = x1;
      break;
    default:
      left = x1, right = x2;
      break;
  }
  // The same variable is passed for both heights. That works because a level segment never
  // strictly crosses a top or bottom line, so the height comes back unchanged. The result is
  // ignored: a height outside the rectangle still leaves a band to fill if the other height is
  // inside or on the far side.
  ClipSegmentToRect(clip, left, level1, right, level1);
  ClipSegmentToRect(clip, left, level2, right, level2);
  const TOrdered r = Ordered(clip);
  left = std::clamp(left, r.left, r.right);
  right = std::clamp(right, r.left, r.right);
  // A band wholly outside collapses here: with the rectangle from 0 to 100, heights -30 and -10
  // both become 0 and the test below returns. Heights -30 and 40 become 0 and 40.
  level1 = std::clamp(level1, r.top, r.bottom);
  level2 = std::clamp(level2, r.top, r.bottom);
  if (left == right || level1 == level2) return;
  canvas.brush.color = static_cast<platform::TColor>(brush_color);
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.FillRect(Px(left), Px(level1), Px(right), Px(level2));
}

void FillClippedRect(TCanvas& canvas, const TRect& clip, std::int64_t x1, std::int64_t y1,
                     std::int64_t x2, std::int64_t y2, std::int32_t brush_color) {
  // The vertical sides are cut to the rectangle in turn, each starting from
  // the heights the one before left.
  std::int64_t end_x = x1;
  // An upright segment never strictly crosses a side line, so these calls change only the heights.
  // Their results are ignored, since a rectangle with both sides outside may still cover the clip
  // area; the clamps below settle it.
  ClipSegmentToRect(clip, x1, y1, end_x, y2);
  end_x = x2;
  ClipSegmentToRect(clip, x2, y1, end_x, y2);
  const TOrdered r = Ordered(clip);
  x1 = std::clamp(x1, r.left, r.right);
  x2 = std::clamp(x2, r.left, r.right);
  y1 = std::clamp(y1, r.top, r.bottom);
  y2 = std::clamp(y2, r.top, r.bottom);
  if (x1 > x2) std::swap(x1, x2);
  if (x1 == x2 || y1 == y2) return;
  canvas.brush.color = static_cast<platform::TColor>(brush_color);
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.FillRect(Px(x1), Px(y1), Px(x2), Px(y2));
}

// Interpolates the value linearly in x, then places it by its scaled form between ya and yb. With
// mode 1, va = 1, vb = 3, ya = 100 and yb = 20, the midpoint value 2 scales to 4 between 1 and 9,
// giving y = 100 - 30 = 70, where a straight line would give 60.
void DrawScaledCurve(TCanvas& canvas, const TRect& clip, const TLineStyle& style, std::int64_t xa,
                     std::int64_t ya, std::int64_t xb, std::int64_t yb, double va, double vb,
                     int scale_mode, bool prolong) {
  auto f = [scale_mode](double v) -> std::optional<double> {
    if (scale_mode == 1) return v * v;
    // The square root has no result for a negative value; the columns concerned are skipped,
    // leaving a gap in the curve.
    if (v < 0) return std::nullopt;
    return std::sqrt(v);
  };
  const std::optional<double> fa = f(va), fb = f(vb);
  auto value_at = [&](std::int64_t x) {
    return xb == xa ? va
                    : va + (vb - va) * static_cast<double>(x - xa) / static_cast<double>(xb - xa);
  };
  auto y_at = [&](std::int64_t x) -> std::optional<std::int64_t> {
    const std::optional<double> fv = f(value_at(x));
    if (!fv) return std::nullopt;
    // Without two different scaled end values there is nothing to interpolate between, so the
    // curve runs level at ya and the division below is never by zero.
    if (!fa || !fb || *fb == *fa) return ya;
    const double y = static_cast<double>(ya) +
                     std::round((*fv - *fa) * static_cast<double>(yb - ya) / (*fb - *fa));
    // Also keeps the cast to 64 bits in range, which a steep prolonged curve could otherwise
    // exceed.
    if (!std::isfinite(y) || std::fabs(y) > 9e15) return std::nullopt;
    return static_cast<std::int64_t>(y);
  };
  const TOrdered r = Ordered(clip);
  const int step = xb > xa ? 1 : -1;
  // Each step draws from x to x + 1, so going right the last column is one before the end.
  const std::int64_t last = !prolong ? xb - 1 : xb > xa ? r.right - 1 : r.left - 1;
  // Only the columns that can meet the rectangle are walked.
  std::int64_t x = xa;
  // Starting at left - 1 keeps the segment that ends on the left edge. With the edge at 0, a curve
  // from -5000 begins at -1 instead of walking 4999 empty columns.
  if (step > 0 && x < r.left - 1) x = r.left - 1;
  if (step < 0 && x > r.right) x = r.right;
  const TLineStyle saved = SaveCanvasStyle(canvas);
  ApplyLineStyle(style, canvas);
  for (; step > 0 ? x <= last && x <= r.right : x >= last && x >= r.left - 1; x += step) {
    const std::optional<std::int64_t> y0 = y_at(x), y1 = y_at(x + 1);
    if (!y0 || !y1) continue;
    std::int64_t ax = x, ay = *y0, bx = x + 1, by = *y1;
    if (ClipSegmentToRect(clip, ax, ay, bx, by)) StrokeSegment(canvas, ax, ay, bx, by);
  }
  ApplyLineStyle(saved, canvas);
}

void DrawAnchorMark(TCanvas& canvas, const TRect& clip, int x, int y, int r, std::int32_t color,
                    int pen_width, bool clamp, bool only_inside) {
  const TOrdered rect = Ordered(clip);
  if (clamp) {
    // For top 0, bottom 100 and r = 3, y = 2 becomes 6 and y = 99 becomes 94. When the rectangle
    // is lower than 4r, low exceeds high; min after max is still defined then and yields high,
    // while std::clamp would not allow it.
    const std::int64_t low = rect.top + 2 * r, high = rect.bottom - 2 * r;
    y = static_cast<int>(std::min<std::int64_t>(std::max<std::int64_t>(y, low), high));
  }
  // A product is positive only when both edges lie on the same side of the point, so a point on an
  // edge counts as inside. The test uses y after clamping, so a clamped mark can fail only by its
  // x when the height has room for it.
  const bool outside =
      (rect.left - x) * (rect.right - x) > 0 || (rect.bottom - y) * (rect.top - y) > 0;
  if (outside && only_inside) return;
  const platform::TColor kept_color = canvas.pen.color;
  const int kept_width = canvas.pen.width;
  // Only the colour and width are put back at the end; the pen style stays solid.
  canvas.pen.style = platform::PenStyle::Solid;
  canvas.pen.color = static_cast<platform::TColor>(color);
  canvas.pen.width = pen_width;
  canvas.MoveTo(x - r, y + r);
  canvas.LineTo(x - r, y - r);
  canvas.LineTo(x + r, y - r);
  canvas.LineTo(x + r, y + r);
  canvas.LineTo(x - r, y + r);
  // With r = 3 the tint is 4 by 4, starting one pixel inside the outline's top left corner; with r
  // = 1 it is empty and left out. AND with yellow clears just the blue part, so white turns yellow
  // and black stays black.
  const int inner = 2 * r - 2;
  if (inner > 0) {
    QImage tint(inner, inner, QImage::Format_RGB32);
    tint.fill(platform::ToQColor(platform::clYellow));
    canvas.DrawAnd(x - r + 1, y - r + 1, tint);
  }
  canvas.pen.color = kept_color;
  canvas.pen.width = kept_width;
}

void DrawLeftLabel(TCanvas& canvas, const TRect& clip, int y, std::int32_t color,
                   std::string_view text) {
  SetLabelFont(canvas, color);
  const TOrdered r = Ordered(clip);
  // Only the bottom is tested; a y above the rectangle still draws.
  if (y <= r.bottom) TransparentText(canvas, Px(r.left), y + 1, TrimShort(text));
}

void DrawAlignedLabel(TCanvas& canvas, const TRect& clip, int x, int y, std::int32_t color,
                      std::string_view text, std::uint8_t alignment) {
  SetLabelFont(canvas, color);
  const TOrdered r = Ordered(clip);
  if (y > r.bottom) return;
  int at = Px(r.left);
  // With the right edge at 400 and a text 50 wide, the text starts at 349, ending just short of
  // the edge.
  if (alignment == 1 || alignment == 4) at = Px(r.right) - canvas.TextWidth(text) - 1;
  if (alignment == 3) at = x + 1;
  TransparentText(canvas, at, y + 1, TrimShort(text));
}

void DrawVerticalText(TCanvas& canvas, const TRect& clip, int x, std::int32_t color,
                      std::string_view text, const std::string& font_name, int size) {
  if (size <= 3) return;
  const std::string kept_name = canvas.font.name;
  const int kept_size = canvas.font.size;
  canvas.font.name = font_name;
  canvas.font.size = size;
  canvas.font.bold = canvas.font.italic = canvas.font.underline = canvas.font.strikeout = false;
  canvas.font.color = static_cast<platform::TColor>(color);
  // The plain font must be in place first, as its text height sets the turned size. A height of 20
  // gives d = 8: cell height 16, width 6, and a start at x - 14.
  const int d = static_cast<int>(0.4 * canvas.TextHeight(text));
  const TOrdered r = Ordered(clip);
  if (x - d >= r.left && x - d <= r.right && d > 0) {
    // The whole font is kept here because the turned face also changes width and angle, which
    // restoring name and size alone would not cover. Colour and the cleared bold, italic,
    // underline and strikeout flags remain set after the call.
    const platform::TFontSpec plain = canvas.font;
    // The turned face: a line 2d high, narrowed to an average width of
    // 0.78d, reading upwards.
    canvas.font.SetCellHeight(2 * d);
    canvas.font.width = static_cast<int>(std::lround(0.78 * d));
    canvas.font.angle = 900;
    TransparentText(canvas, x - d - static_cast<int>(std::lround(0.78 * d)), Px(r.bottom),
                    TrimShort(text));
    canvas.font = plain;
  }
  canvas.font.name = kept_name;
  canvas.font.size = kept_size;
}

}  // namespace pendrel
