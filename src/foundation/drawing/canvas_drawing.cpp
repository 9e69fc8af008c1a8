/*
 * Draws lines, circles, arrows and fitted, rotated or styled texts on a canvas. Functions that
 * take a TPlotContext do nothing without a canvas, while the others draw directly on the one they
 * are given. Text is fitted by setting a font height, measuring, and trying again smaller, so the
 * measurements hold only for the font set at that moment. Some functions put the caller's font or
 * brush style back and others leave their pen, brush or font settings on the canvas, so callers
 * should set what they need before each drawing.
 */
#include "foundation/drawing/canvas_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// A font height is the height of one line of the font, the same unit as
// TextHeight measures, so that fitting a text compares like with like.
void SetFontHeight(platform::TCanvas& canvas, int h) {
  canvas.font.SetCellHeight(std::abs(h));
}

// A TRect excludes its right and bottom edges, while a QRect built from two corner points includes
// them. Left 0 and Right 10 therefore become columns 0 to 9.
QRect ClipRect(const TRect& r) {
  return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

// Draws with a clear brush, so texts leave the picture under them.
void TransparentText(platform::TCanvas& canvas, int x, int y, std::string_view text,
                     const TRect* clip) {
  // The brush belongs to the caller, so its style is kept and put back after the text.
  const platform::BrushStyle saved = canvas.brush.style;
  canvas.brush.style = platform::BrushStyle::Clear;
  if (clip)
    canvas.TextRect(ClipRect(*clip), x, y, text);
  else
    canvas.TextOut(x, y, text);
  canvas.brush.style = saved;
}

// The upward font of the rotated texts: its cell is as high as the
// character height of `size` points on the device. The caller's font comes
// back after.
struct RotatedFont {
  RotatedFont(platform::TCanvas& c, const std::string& name, int size)
      : canvas(c), saved(c.font), size(size) {
    // Starting from a default font keeps the caller's bold, italic and other styles out of the
    // rotated text; only the colour is carried over. The size must be set before FontPixels is
    // asked, since the cell height is taken from its answer.
    canvas.font = platform::TFontSpec{};
    canvas.font.name = name;
    canvas.font.size = std::abs(size);
    canvas.font.SetCellHeight(canvas.FontPixels());
    canvas.font.color = saved.color;
    canvas.font.angle = 900;
  }
  // The canvas font keeps the size it was given.
  ~RotatedFont() {
    canvas.font = saved;
    canvas.font.size = size;
  }
  // Held by reference and used again in the destructor, so the canvas must outlive this object.
  platform::TCanvas& canvas;
  platform::TFontSpec saved;
  int size;
};

// Places of the aligned rotated texts; false for a side or alignment that
// has none.
bool RotatedPlace(int x, const TRect& r, int tw, int th, std::uint8_t valign, std::uint8_t side,
                  int& px, int& py) {
  // The text runs upward, so its height th takes up horizontal room and its width tw vertical
  // room. Side 0 therefore steps left by th.
  if (side == 0)
    px = x - th - 1;
  else if (side == 1)
    px = x + 1;
  else
    return false;
  // py is the lower end, where the text begins. For centring with Top 0, Bottom 100 and tw 40 it
  // is 100 - 30 + 1 = 71, and the text reaches up to about 31.
  if (valign == 0)
    py = r.Bottom;
  else if (valign == 1)
    py = r.Top + tw + 1;
  else if (valign == 2)
    py = r.Bottom - (r.Bottom - r.Top - tw) / 2 + 1;
  else
    return false;
  return true;
}

void Barbs(platform::TCanvas& canvas, int x1, int y1, int x2, int y2, double head_scale,
           double head_angle, bool pixels_when_negative) {
  // The tip sits at 95 percent of the line, so the barbs start a little before its end.
  const int tx = x1 + static_cast<int>(std::trunc((x2 - x1) * 0.95));
  const int ty = y1 + static_cast<int>(std::trunc((y2 - y1) * 0.95));
  double length = head_scale * std::hypot(tx - x1, ty - y1);
  // A negative scale is a length in pixels: -12 gives barbs of 12 pixels whatever the length of
  // the line.
  if (pixels_when_negative && head_scale < 0) length = std::fabs(std::trunc(head_scale));
  // The direction points from the tip back to the start, and each barb turns away from it by the
  // head angle. For a line from (0, 0) to (100, 0) with scale 0.1 and angle 30, the tip is (95,
  // 0), the length 9.5, and one barb ends at (87, -4).
  const double d = ArcTanFull(y1 - ty, x1 - tx);
  const double a = head_angle * kDegreesToRadians;
  const auto offset = [](double v) {
    // Limited before the conversion, because a double outside the range of int has no defined
    // result there.
    return static_cast<int>(std::clamp(std::trunc(v), -1e9, 1e9));
  };
  canvas.MoveTo(tx, ty);
  canvas.LineTo(tx + offset(length * std::cos(d + a)), ty + offset(length * std::sin(d + a)));
  canvas.MoveTo(tx, ty);
  canvas.LineTo(tx + offset(length * std::cos(d - a)), ty + offset(length * std::sin(d - a)));
}

}  // namespace

std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    // The minimum turns "not found" into the end of the text. Empty parts are dropped, so "a&&b"
    // gives two lines and an empty text gives none.
    const std::size_t end = std::min(text.find('&', start), text.size());
    if (end > start) lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// SetPenStyle reads NumColors, so this has to run on a context before pens are chosen through it.
void InitPlotContext(TPlotContext& context) {
  if (!context.Canvas) return;
  using Cap = platform::TCanvas::DeviceCap;
  context.AspectX = context.Canvas->DeviceCaps(Cap::AspectX);
  context.AspectY = context.Canvas->DeviceCaps(Cap::AspectY);
  context.NumColors = context.Canvas->DeviceCaps(Cap::NumColors);
}

void SetPenStyle(TPlotContext& context, std::uint8_t style, std::int32_t width,
                 std::uint32_t color) {
  if (!context.Canvas) return;
  platform::TPen& pen = context.Canvas->pen;
  // A style number past the last known one draws solid, so no invalid enum value reaches the pen.
  pen.style = style <= static_cast<std::uint8_t>(platform::PenStyle::InsideFrame)
                  ? static_cast<platform::PenStyle>(style)
                  : platform::PenStyle::Solid;
  pen.width = width;
  // On a device with two colours the pen keeps the colour it has.
  if (context.NumColors != 2) pen.color = color;
}

void DrawLine(TPlotContext& context, int x1, int y1, int x2, int y2) {
  if (!context.Canvas) return;
  context.Canvas->MoveTo(x1, y1);
  context.Canvas->LineTo(x2, y2);
}

void DrawStyledLine(TPlotContext& context, int x1, int y1, int x2, int y2, std::uint8_t style,
                    std::int32_t width, std::uint32_t color) {
  SetPenStyle(context, style, width, color);
  DrawLine(context, x1, y1, x2, y2);
}

void DrawCircle(TPlotContext& context, int xc, int yc, int rx, int ry) {
  if (!context.Canvas) return;
  // Centre and radii held far past any canvas (2^28 pixels), so that the
  // box of a circle from a damaged design cannot overflow; every circle of
  // a real canvas draws as given.
  constexpr int kFar = 1 << 28;
  // At the limit a centre plus a radius is 2^29, which still fits an int.
  xc = std::clamp(xc, -kFar, kFar);
  yc = std::clamp(yc, -kFar, kFar);
  rx = std::clamp(rx, -kFar, kFar);
  ry = std::clamp(ry, -kFar, kFar);
  // One closed arc: start and end radials meet at the right.
  context.Canvas->Arc(xc - rx, yc - ry, xc + rx, yc + ry, xc + rx, yc, xc + rx, yc);
}

void DrawGradientLine(platform::TCanvas& canvas, TPoint p1, TPoint p2, std::uint32_t color_a,
                      std::uint32_t color_b, std::int32_t n) {
  if (n <= 0) return;
  canvas.MoveTo(p1.X, p1.Y);
  // Step 1 stands for p1 and step n for p2, so the first LineTo stays at the start and n = 5 gives
  // four segments with length. The pen keeps the last colour afterwards.
  for (std::int32_t i = 1; i <= n; ++i) {
    canvas.pen.color = ColorByValue(color_a, color_b, 1, n, i);
    canvas.LineTo(ValueToPixel(p1.X, p2.X, 1, n, i), ValueToPixel(p1.Y, p2.Y, 1, n, i));
  }
}

void DrawArrow(platform::TCanvas& canvas, int x1, int y1, int x2, int y2, double head_scale,
               double head_angle) {
  Barbs(canvas, x1, y1, x2, y2, head_scale, head_angle, true);
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void DrawArrowWide(platform::TCanvas& canvas, int x1, int y1, int x2, int y2, double head_scale) {
  // The barbs are drawn thin and the shaft thick, so each width must be set before its own part.
  // The pen is left at width 3.
  canvas.pen.width = 1;
  Barbs(canvas, x1, y1, x2, y2, head_scale, 30, false);
  canvas.pen.width = 3;
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

bool TextFits(std::string_view text, platform::TCanvas& canvas, int max_width, int max_height) {
  int widest = 0, tallest = 0;
  const std::vector<std::string> lines = TextLines(text);
  for (const std::string& line : lines) {
    widest = std::max(widest, canvas.TextWidth(line));
    tallest = std::max(tallest, canvas.TextHeight(line));
  }
  // Every line counts as high as the tallest one: three lines with a tallest of 14 need 42 pixels.
  return widest <= max_width && static_cast<int>(lines.size()) * tallest <= max_height;
}

// Takes 256 measurements per call, so a caller that needs the value repeatedly should keep it. As
// line spacing it leaves room for any single-byte character.
int MaxCharHeight(platform::TCanvas& canvas) {
  int tallest = 0;
  for (int c = 0; c < 256; ++c)
    tallest = std::max(tallest, canvas.TextHeight(std::string(1, static_cast<char>(c))));
  return tallest;
}

int HeightForPixels(int n, platform::TCanvas& canvas) {
  if (std::abs(n) < 2) return 1;
  // The font is really changed to measure it and stays at height n, so the caller must set the
  // returned height itself.
  SetFontHeight(canvas, n);
  const int m = MaxCharHeight(canvas);
  if (m <= 0) return std::abs(n);
  // Scales n by the ratio of wanted to measured height: n = 20 measured as 25 gives 400 / 25 = 16.
  return n * n / m;
}

void DrawTextFitted(platform::TCanvas& canvas, const TRect& rect, int max_size,
                    std::string_view text, std::uint8_t style) {
  if (text.empty()) return;
  TRect r = rect;
  NormalizeRect(r);
  canvas.font.name = Program().StandardFontName;
  // Style 0 leaves the canvas font's present bold, italic, underline and strikeout as they are.
  if (style != 0) {
    canvas.font.bold = style & kFontBold;
    canvas.font.italic = style & kFontItalic;
    canvas.font.underline = style & kFontUnderline;
    canvas.font.strikeout = style & kFontStrikeOut;
  }
  // Starts at double the usable height because the loop shrinks before its first try. A rectangle
  // 35 high starts from 66 and tries 46, 32, 22 and so on.
  int h = 2 * (r.Bottom - r.Top - 2);
  // The number of rounds is limited because a text may fit at no height, for example in a very
  // narrow rectangle. The last height tried is then used.
  for (int round = 0; round < 20; ++round) {
    h = static_cast<int>(std::trunc(0.7 * h));
    SetFontHeight(canvas, h);
    if (TextFits(text, canvas, r.Right - r.Left - 3, r.Bottom - r.Top - 2)) break;
  }
  const int m = MaxCharHeight(canvas);
  // A positive max_size limits the tallest character in pixels and a negative one limits the font
  // in points. HeightForPixels changes the font while it measures, and the outer call then sets
  // the final height.
  if (max_size > 0 && m > max_size)
    SetFontHeight(canvas, HeightForPixels(max_size, canvas));
  else if (max_size < 0 && canvas.FontPoints() > -max_size)
    canvas.font.size = -max_size;  // points
  // Measured again, since the limit above may have changed the font.
  const int line_height = MaxCharHeight(canvas);
  const std::vector<std::string> lines = TextLines(text);
  for (std::size_t i = 0; i < lines.size(); ++i)
    canvas.TextOut(r.Left + (r.Right - r.Left - canvas.TextWidth(lines[i])) / 2,
                   r.Top + 2 + static_cast<int>(i) * line_height, lines[i]);
}

int FitFontHeight(int max_height, int max_width, std::string_view text, platform::TCanvas& canvas,
                  double ratio) {
  int h = 300;
  // A ratio of 1 or less never shrinks the height: one try at 300 ends it
  // instead of an endless loop.
  if (!(ratio > 1)) {
    // NaN also lands here, because the test asks whether the ratio is greater than 1 and negates
    // the answer.
    SetFontHeight(canvas, h);
    return h;
  }
  do {
    // With ratio 1.5 the heights tried are 200, 133, 88 and so on. The floor of 1 makes the loop's
    // end test reachable, so a text that never fits ends at height 1. The text is measured as one
    // line, without splitting at '&'.
    h = std::max(1, static_cast<int>(std::trunc(h / ratio)));
    SetFontHeight(canvas, h);
  } while (!(canvas.TextWidth(text) <= max_width && canvas.TextHeight(text) <= max_height) &&
           h != 1);
  return h;
}

void DrawTextInRect(platform::TCanvas& canvas, const TRect& r, std::string_view text, int mode,
                    std::uint32_t color) {
  if (mode != 0 && mode != 1) return;
  const int line_height = canvas.TextHeight(text);
  const std::vector<std::string> lines = TextLines(text);
  const int n = static_cast<int>(lines.size());
  // Centres the block of lines: two lines of 12 in a rectangle from 0 to 50 start at 13.
  int y0 = r.Top + (r.Bottom - r.Top - n * line_height) / 2;
  const platform::TColor saved = canvas.font.color;
  if (mode == 1 && n * line_height > std::abs(r.Bottom - r.Top)) {
    // A block too tall for its rectangle moves above it in the given colour: with Top 100 and
    // three lines of 12 it starts at 63 and ends at 99. In mode 0 it stays and is clipped.
    y0 = r.Top - n * line_height - 1;
    canvas.font.color = color;
  }
  for (int i = 0; i < n; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    const int x = r.Left + (r.Right - r.Left - canvas.TextWidth(line)) / 2;
    if (mode == 0)
      canvas.TextRect(ClipRect(r), x, y0 + i * line_height, line);
    else
      TransparentText(canvas, x, y0 + i * line_height, line, nullptr);
  }
  canvas.font.color = saved;
}

void DrawRotatedText(platform::TCanvas& canvas, const TRect& r, std::string_view text,
                     const std::string& font_name, int size) {
  // Must come before the measurement, so that the width is that of the rotated font. The caller's
  // font returns when this object goes out of scope.
  RotatedFont rotated(canvas, font_name, size);
  const int tw = canvas.TextWidth(text);
  // For a height of 200 and a text width of 85 the text starts at 15 + 85 + 50 = 150 and runs
  // upward from there.
  TransparentText(canvas, 10, 15 + tw + (r.Bottom - r.Top - tw - 15) / 2, text, nullptr);
}

void DrawRotatedTextCentered(platform::TCanvas& canvas, int x, const TRect& r,
                             std::string_view text, const std::string& font_name, int size,
                             std::uint8_t valign, std::uint8_t side, int& width) {
  RotatedFont rotated(canvas, font_name, size);
  const int tw = canvas.TextWidth(text), th = canvas.TextHeight(text);
  // Set before the place is checked, so the caller gets the width even when the side or alignment
  // draws nothing.
  width = tw;
  int px, py;
  if (RotatedPlace(x, r, tw, th, valign, side, px, py))
    TransparentText(canvas, px, py, text, nullptr);
}

void DrawRotatedTextAligned(platform::TCanvas& canvas, int x, const TRect& r, std::string_view text,
                            const std::string& font_name, int size, std::uint8_t valign,
                            std::uint8_t side) {
  int width = 0;
  DrawRotatedTextCentered(canvas, x, r, text, font_name, size, valign, side, width);
}

void DrawFirstFittingText(platform::TCanvas& canvas, const TRect& r,
                          std::span<const std::string> texts) {
  std::string chosen;
  // The first text that is narrower than the rectangle wins, so callers should list the longest
  // wording first. If none fits, an empty text is drawn.
  for (const std::string& t : texts)
    if (canvas.TextWidth(t) < r.Right - r.Left) {
      chosen = t;
      break;
    }
  canvas.TextRect(ClipRect(r), r.Left + (r.Right - r.Left - canvas.TextWidth(chosen)) / 2,
                  r.Top + (r.Bottom - r.Top - canvas.TextHeight(chosen)) / 2, chosen);
}

void DrawTextAligned(platform::TCanvas& canvas, const TRect& r, std::string_view text,
                     std::uint8_t align) {
  const int w = canvas.TextWidth(text);
  const int y = r.Top + (r.Bottom - r.Top - canvas.TextHeight(text)) / 2;
  int x;
  // A centred text wider than the rectangle starts at the left edge instead, so that its beginning
  // stays in view.
  if (align == 0)
    x = w <= r.Right - r.Left ? r.Left + (r.Right - r.Left - w) / 2 : r.Left + 1;
  else if (align == 1)
    x = r.Left + 1;
  else if (align == 2)
    x = r.Right - w - 1;
  else
    return;
  canvas.TextOut(x, y, text);
}

namespace {

// Goes through a styled text as it is drawn from x, drawing only when
// `draw`; returns the x after its last character. The font is as before.
int WalkStyledText(platform::TCanvas& canvas, int x, int y, std::string_view text, bool draw) {
  const platform::TFontSpec start = canvas.font;
  const auto is_code = [](unsigned char c) { return c <= 5 || c == 20 || c == 21; };
  bool after_printed = false;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!is_code(c)) {
      const std::string one(1, ch);
      if (draw) canvas.TextOut(x, y, one);
      // Each character is measured in the font valid at that moment, plus one pixel of spacing:
      // three characters of 8 pixels advance x by 27.
      x += canvas.TextWidth(one) + 1;
      after_printed = true;
      continue;
    }
    // The first code after a printed character starts again from the caller's font, while codes in
    // a row add up. Bytes 2, 20, "A", 21, "B" give a red underlined A and then a bold B in the
    // starting colour.
    if (after_printed) canvas.font = start;
    after_printed = false;
    switch (c) {
      case 0:
        canvas.font.color = start.color;
        break;
      case 1:
        canvas.font.color = platform::clBlue;
        break;
      case 2:
        canvas.font.color = platform::clRed;
        break;
      case 3:
        canvas.font.color = platform::clLime;
        break;
      case 4:
        canvas.font.color = platform::clGreen;
        break;
      case 5:
        canvas.font.color = platform::clBlack;
        break;
      case 20:
        canvas.font.underline = true;
        break;
      case 21:
        canvas.font.bold = true;
        break;
      default:
        break;
    }
  }
  canvas.font.color = start.color;
  // Needed when only measuring too, since the codes change the real canvas font in both cases.
  canvas.font = start;
  return x;
}

}  // namespace

void DrawStyledText(platform::TCanvas& canvas, int x, int y, std::string_view text) {
  WalkStyledText(canvas, x, y, text, true);
}

// Using the same walk as the drawing keeps the measured width equal to the drawn one, including
// the pixel after the last character.
int StyledTextWidth(platform::TCanvas& canvas, std::string_view text) {
  return WalkStyledText(canvas, 0, 0, text, false);
}

void DrawStyledLine(platform::TCanvas& canvas, const TRect& r, std::string_view text) {
  // Each drawn character ends in one pixel of spacing: the last one's does
  // not count against the width.
  const int width = r.Right - r.Left - 3;
  const int height = r.Bottom - r.Top;
  // The lower bound keeps the font height positive in a rectangle less than 3 pixels high.
  int size = std::max(height - 2, 1);
  SetFontHeight(canvas, size);
  // Shrinks one step at a time until height and width both fit. At the least size the text is
  // drawn even if it is still too wide.
  while (size > kLeastStyledLineSize &&
         (canvas.TextHeight(text) > height || StyledTextWidth(canvas, text) - 1 > width))
    SetFontHeight(canvas, --size);
  DrawStyledText(canvas, r.Left + 2, r.Top + (height - canvas.TextHeight(text)) / 2, text);
}

void DrawValueBar(platform::TCanvas& canvas, const TRect& r, double a, double b, double min,
                  double max) {
  // An empty range or a missing value draws nothing at all, not even the background.
  if (min >= max || IsMissing(a) || IsMissing(b)) return;
  canvas.brush.color = 0xFFB1B1;
  canvas.brush.style = platform::BrushStyle::Solid;
  // The background goes first, because the bar is painted over it.
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  // On a scale from 0 to 10 across pixels 0 to 100, the values 2 and 7 give a bar from 20 to 70.
  const int xa = ValueToPixel(r.Left, r.Right, min, max, a);
  const int xb = ValueToPixel(r.Left, r.Right, min, max, b);
  canvas.pen.color = platform::clRed;
  canvas.brush.color = platform::clYellow;
  canvas.Rectangle(xa, r.Top, xb, r.Bottom);
}

}  // namespace pendrel
