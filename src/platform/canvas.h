#pragma once
// The drawing surface of windows, pictures and printed pages. Screen, image
// and printer share one drawing code: a TCanvas paints through QPainter on
// any QPaintDevice (a widget inside its paint event, a QImage, a QPrinter).
//
// The model is the classic one: a current pen, brush and font that the
// drawing calls use, a pen position for MoveTo/LineTo, raster modes that
// invert or XOR pixels, and texts that are 1251 byte strings.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel::platform {

// Colour as stored in the system's files: 0x00BBGGRR (red in the lowest byte).
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF,
                        clGreen = 0x008000, clLime = 0x00FF00, clBlue = 0xFF0000,
                        clYellow = 0x00FFFF, clSilver = 0xC0C0C0, clGray = 0x808080,
                        clNavy = 0x800000, clMaroon = 0x000080, clAqua = 0xFFFF00,
                        clFuchsia = 0xFF00FF, clTeal = 0x808000, clOlive = 0x008080,
                        clPurple = 0x800080;
// "No colour" marker of colour settings.
inline constexpr TColor clNone = 0x1FFFFFFF;
// System colours: 0x80000000 + an index of the desktop palette.
inline constexpr TColor clBtnFace = 0x8000000F, clWindow = 0x80000005, clWindowText = 0x80000008,
                        clHighlight = 0x8000000D, clHighlightText = 0x8000000E;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
// Copy paints the pen colour; Not inverts the pixels under the pen (the
// colour has no effect); Xor combines pen colour and pixel bit by bit, so
// drawing the same figure twice restores the picture; NotXor is not(pen xor
// pixel).
// Mask keeps only the bits that pen and screen have in common (pen AND
// screen).
enum class PenMode { Copy, Not, Xor, NotXor, Mask };
enum class BrushStyle {
  Solid,
  Clear,
  Horizontal,
  Vertical,
  FDiagonal,
  BDiagonal,
  Cross,
  DiagCross
};

struct TPen {
  TColor color = clBlack;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  PenMode mode = PenMode::Copy;
};

struct TBrush {
  TColor color = clWhite;
  BrushStyle style = BrushStyle::Solid;
};

struct TFontSpec {
  std::string name = "DejaVu Sans";  // 1251 bytes
  // Points when positive, drawn at the device's dots per inch. Negative: a
  // character height of |size| pixels whatever the device: the face's em,
  // which its tallest characters (bars, brackets, accented capitals) about
  // fill. 0 is taken as 1 point.
  int size = 8;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  TColor color = clBlack;
  int angle = 0;  // tenths of a degree, counter-clockwise (rotated text)
  // The average character width, in the unit of the size's magnitude: the
  // face is stretched or narrowed across to it. 0 keeps the face's own.
  int width = 0;
  // The stroke weight, 1 (thinnest) .. 1000; 0 takes normal, or bold with
  // `bold`. A face without that weight is drawn in its nearest one.
  int weight = 0;

  // A font given by the height of its cell: `size` becomes the largest
  // character height whose ascent plus descent (one line, leading
  // included, as TextHeight measures it) is at most `pixels` (at least 1)
  // in this face, weight and style, so set those first.
  void SetCellHeight(int pixels);
};

// The pixels a thin line from a to b sets (Bresenham, b itself left out, so
// that joined segments touch each pixel once: an XOR polyline drawn twice
// vanishes), only those inside `within`. The part outside is not walked, so
// a line towards a point far off the picture costs its visible part only.
std::vector<QPoint> LinePixels(QPoint a, QPoint b, const QRect& within);

class TCanvas {
 public:
  // Paints on `device` until destroyed. For a widget this is valid only
  // inside its paint event.
  explicit TCanvas(QPaintDevice* device);
  // Paints through a painter that the caller already has open.
  explicit TCanvas(QPainter& painter);
  ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen pen;
  TBrush brush;
  TFontSpec font;
  // Told of every text handed to TextOut and TextRect (its place and the
  // font it is drawn in), before it is drawn: a chart's texts can be read
  // back without reading pixels.
  std::function<void(int x, int y, std::string_view text, const TFontSpec& font)> OnTextOut;

  // Lines: LineTo draws from the pen position to (x, y), end pixel excluded,
  // and moves the pen position there.
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  QPoint PenPos() const { return pen_pos_; }
  void Polyline(std::span<const QPoint> points);
  // One segment of Lines, from (x1, y1) to (x2, y2).
  struct TSegment {
    int x1, y1, x2, y2;
    TColor color;
  };
  // The segments in order, each as MoveTo(x1, y1) and LineTo(x2, y2) draw
  // it with the pen in its colour; the pen keeps the last one's colour and
  // stands at its end. The same pixels, much faster for the many short
  // segments of a diagram's curves on a picture.
  void Lines(std::span<const TSegment> segments);

  // Figures are outlined with the pen and filled with the brush; the right and
  // bottom coordinates lie just outside the figure.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const QRect& r) { Rectangle(r.left(), r.top(), r.right() + 1, r.bottom() + 1); }
  void Ellipse(int x1, int y1, int x2, int y2);
  void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry);
  void Polygon(std::span<const QPoint> points);
  // Arc and pie from the start radial (x3, y3) counter-clockwise to (x4, y4).
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  // Brush only, no outline.
  void FillRect(const QRect& r);
  // The same for the corners in either order, right and bottom edges
  // excluded, as the drawing routines hand them over.
  void FillRect(int x1, int y1, int x2, int y2);
  // One rectangle of FillRects: corners in either order, right and bottom
  // edges excluded.
  struct TFill {
    int x1, y1, x2, y2;
    TColor color;
  };
  // The rectangles in order, each as FillRect fills it with a solid brush of
  // its colour; the brush keeps the last one's. The same pixels, much faster
  // for thousands of small rectangles on a picture.
  void FillRects(std::span<const TFill> fills);
  // Pen-coloured one-pixel frame with the brush colour, no fill.
  void FrameRect(const QRect& r);

  // Text at (x, y), the top-left of its cell (rotated about that point by
  // font.angle). The cell background takes the brush unless the brush is clear.
  void TextOut(int x, int y, std::string_view text);
  // Text clipped to `clip`.
  void TextRect(const QRect& clip, int x, int y, std::string_view text);
  int TextWidth(std::string_view text);
  int TextHeight(std::string_view text);
  // The font's size in points on this device, rounded: its own points, or
  // its character height at the device's vertical dots per inch.
  int FontPoints() const;
  // The font's character height in pixels on this device: its own, or its
  // points at the device's vertical dots per inch, rounded.
  int FontPixels() const;

  TColor Pixel(int x, int y) const;
  void SetPixel(int x, int y, TColor color);

  void Draw(int x, int y, const QImage& image);
  // The picture combined with what lies under it, source AND destination
  // (the SRCAND raster operation): lines already drawn show through a
  // coloured patch. A printer page, which has no pixels to combine, gets the
  // picture painted over.
  void DrawAnd(int x, int y, const QImage& image);
  void StretchDraw(const QRect& r, const QImage& image);

  void SetClipRect(const QRect& r);
  void ClearClip();

  // What the device reports of itself, as the plotting code asks for it:
  // the relative width and height of a pixel (equal for square pixels) and
  // the number of colours (2 for a monochrome printer or picture, -1 for
  // more colours than a palette holds).
  enum class DeviceCap { AspectX, AspectY, NumColors };
  int DeviceCaps(DeviceCap cap) const;

  QPainter& Painter() { return *painter_; }
  QFont QtFont() const;

 private:
  void ApplyPen();
  void ApplyBrush();
  void ApplyModeFor(bool pen_drawing);
  QRect VisibleArea() const;
  // An image, widget or pixmap: raster operations can combine its pixels.
  bool OnPixelSurface() const;
  // Draws a figure outlined with the pen and filled with the brush; in the
  // raster modes each pixel it covers is combined once.
  void DrawFigure(const std::function<void(QPainter&)>& shape);
  // The metrics of `font` on the device, kept while the font's face, size
  // and style stay the same: text drawn a character at a time would
  // otherwise look its font up for every character.
  const QFontMetrics& Metrics() const;
  // The advance of `text` (its Qt form `qt`) in the current font; those of
  // single characters are kept with the metrics.
  int Advance(std::string_view text, const QString& qt);

  std::unique_ptr<QPainter> owned_;
  QPainter* painter_;
  QImage* image_ = nullptr;  // set when painting on an image, for Pixel()
  QPoint pen_pos_;
  mutable TFontSpec metrics_spec_;
  mutable std::optional<QFont> metrics_font_;
  mutable std::optional<QFontMetrics> metrics_;
  mutable std::array<int, 256> char_advances_{};  // -1: not yet measured
};

}  // namespace pendrel::platform
