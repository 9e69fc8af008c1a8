#include "platform/canvas.h"

#include "platform/canvas_marks.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace pendrel::platform {
namespace {

QImage Picture() {
  // A picture with many distinct colours, so that an inversion or XOR that
  // touches a pixel twice, or the wrong pixel, shows.
  QImage img(64, 48, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) & 0xFF));
  return img;
}

TEST(Canvas, ColourValuesKeepRedInTheLowestByte) {
  EXPECT_EQ(ToQColor(0x00FF8001), QColor(0x01, 0x80, 0xFF));
  EXPECT_EQ(FromQColor(QColor(10, 20, 30)), RGBColor(10, 20, 30));
  EXPECT_EQ(RGBColor(192, 192, 192), clSilver);
}

TEST(Canvas, PolylineSetsThePixelsOfItsLineTos) {
  // A zigzag with a self-crossing, steep and flat segments and one far
  // outside the picture.
  const std::vector<QPoint> points = {{2, 3},   {60, 40}, {10, 45},    {50, 1},
                                      {50, 30}, {5, 30},  {70000, 20}, {30, 20}};
  struct Pen {
    PenMode mode;
    int width;
  } pens[] = {{PenMode::Copy, 1}, {PenMode::Xor, 1}, {PenMode::Not, 1}, {PenMode::Copy, 3}};
  for (const Pen& p : pens) {
    SCOPED_TRACE(static_cast<int>(p.mode) * 10 + p.width);
    QImage by_lines = Picture(), by_polyline = Picture();
    {
      TCanvas canvas(&by_lines);
      canvas.pen = {0x3366CC, p.width, PenStyle::Solid, p.mode};
      canvas.MoveTo(points[0].x(), points[0].y());
      for (std::size_t i = 1; i < points.size(); ++i) canvas.LineTo(points[i].x(), points[i].y());
    }
    {
      TCanvas canvas(&by_polyline);
      canvas.pen = {0x3366CC, p.width, PenStyle::Solid, p.mode};
      canvas.MoveTo(7, 8);
      canvas.Polyline(points);
      // The pen position stays where it was.
      EXPECT_EQ(canvas.PenPos(), QPoint(7, 8));
    }
    EXPECT_EQ(by_polyline, by_lines);
  }
}

TEST(Canvas, XorAndNotDrawingTwiceRestoreThePicture) {
  const std::array<PenMode, 3> modes = {PenMode::Xor, PenMode::Not, PenMode::NotXor};
  for (PenMode mode : modes) {
    SCOPED_TRACE(static_cast<int>(mode));
    const QImage original = Picture();
    QImage img = original;
    {
      TCanvas c(&img);
      c.pen = TPen{clSilver, 1, PenStyle::Solid, mode};
      const std::array<QPoint, 4> path = {QPoint(2, 3), QPoint(60, 40), QPoint(10, 45),
                                          QPoint(2, 3)};
      for (int pass = 0; pass < 2; ++pass) {
        c.MoveTo(5, 40);
        c.LineTo(5, 2);  // vertical cursor line
        c.MoveTo(1, 20);
        c.LineTo(63, 20);  // horizontal line crossing it
        c.Polyline(path);
        if (pass == 0) {
          const QImage mid = img.copy();
          EXPECT_NE(mid, original);
        }
      }
    }
    EXPECT_EQ(img, original);
  }
}

// Drawn through the canvas, which writes the pixels itself where it can,
// and by the toolkit alone on a copy: the same pixels.
TEST(Canvas, SmallMarksAndInvertedLinesHaveTheToolkitsPixels) {
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    SCOPED_TRACE(static_cast<int>(format));
    QImage ground(60, 40, format);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) ground.setPixel(x, y, qRgb(x * 4, y * 6, (x * y) % 256));
    QImage ours = ground.copy(), theirs = ground.copy();
    {
      TCanvas canvas(&ours);
      QPainter painter(&theirs);
      painter.setRenderHint(QPainter::Antialiasing, false);
      QPen pen(QColor(255, 0, 0), 0);
      pen.setCapStyle(Qt::FlatCap);
      pen.setJoinStyle(Qt::MiterJoin);
      painter.setPen(pen);
      // Marks of every small size, wholly inside and across each edge.
      int k = 0;
      for (int size = 1; size <= 9; ++size)
        for (const QPoint at : {QPoint(20, 15), QPoint(-2, 5), QPoint(56, 37), QPoint(30, -3)}) {
          const TColor fill = k++ % 2 == 0 ? clYellow : clBlue;
          canvas.pen = TPen{clRed, 1};
          canvas.brush = TBrush{fill, BrushStyle::Solid};
          const int x = at.x() + size, y = at.y() + size / 2;
          canvas.Ellipse(x, y, x + size + 1, y + size + 1);
          painter.setBrush(QBrush(ToQColor(fill)));
          painter.drawEllipse(QRect(x, y, size, size));
        }
      // Inverted lines, one leaving the picture.
      canvas.pen = TPen{clSilver, 1, PenStyle::Solid, PenMode::Not};
      painter.setCompositionMode(QPainter::RasterOp_NotDestination);
      painter.setPen(QPen(ToQColor(clSilver), 0));
      for (const auto& [from, to] :
           {std::pair{QPoint(3, 2), QPoint(50, 30)}, std::pair{QPoint(10, 39), QPoint(10, -100)}}) {
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
        const std::vector<QPoint> pixels = LinePixels(from, to, QRect(0, 0, 60, 40));
        painter.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
      }
    }
    int differ = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) differ += ours.pixel(x, y) != theirs.pixel(x, y);
    EXPECT_EQ(differ, 0);
    EXPECT_NE(ours, ground);
  }
}

// A block of marks has the pixels of the same marks drawn one Ellipse at a
// time: small ones inside and across each edge, one too large to copy, a
// system colour, and on a clipped or shifted painter where none is copied.
TEST(Canvas, EllipsesInABlockHaveThePixelsOfEllipseOneByOne) {
  const std::vector<TEllipseMark> marks = {
      {20, 15, 25, 20, clYellow}, {21, 16, 26, 21, clBlue},   {-2, 5, 3, 10, clYellow},
      {56, 37, 63, 44, clBlue},   {30, -3, 37, 4, clYellow},  {5, 5, 80, 70, clBlue},
      {10, 20, 10, 20, clBlue},   {40, 30, 33, 23, clYellow}, {12, 25, 17, 30, 0x80000005u},
  };
  struct TSetup {
    const char* what;
    std::function<void(TCanvas&)> apply;
  };
  const std::vector<TSetup> setups = {
      {"plain", [](TCanvas&) {}},
      {"clipped", [](TCanvas& c) { c.SetClipRect(QRect(4, 4, 40, 25)); }},
      {"shifted", [](TCanvas& c) { c.Painter().translate(3, -2); }},
      {"thick pen", [](TCanvas& c) { c.pen.width = 2; }},
      {"hatched brush", [](TCanvas& c) { c.brush.style = BrushStyle::Cross; }},
  };
  for (const TSetup& setup : setups) {
    SCOPED_TRACE(setup.what);
    QImage ground(60, 40, QImage::Format_RGB32);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 60; ++x) ground.setPixel(x, y, qRgb(x * 4, y * 6, (x * y) % 256));
    QImage block = ground.copy(), one_by_one = ground.copy();
    {
      TCanvas canvas(&block);
      canvas.pen = TPen{clRed, 1};
      canvas.brush = TBrush{clWhite, BrushStyle::Solid};
      setup.apply(canvas);
      DrawEllipses(canvas, marks);
      EXPECT_EQ(canvas.brush.color, marks.back().fill);
    }
    {
      TCanvas canvas(&one_by_one);
      canvas.pen = TPen{clRed, 1};
      canvas.brush = TBrush{clWhite, BrushStyle::Solid};
      setup.apply(canvas);
      for (const TEllipseMark& m : marks) {
        canvas.brush.color = m.fill;
        canvas.Ellipse(m.x1, m.y1, m.x2, m.y2);
      }
    }
    EXPECT_EQ(block, one_by_one);
    EXPECT_NE(block, ground);
  }
}

TEST(Canvas, MaskModeKeepsTheBitsOfPenAndScreen) {
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(qRgb(0xF0, 0x3C, 0xFF));
  {
    TCanvas c(&img);
    c.pen = TPen{RGBColor(0xFF, 0xFF, 0x0F), 1, PenStyle::Solid, PenMode::Mask};
    c.MoveTo(2, 1);
    c.LineTo(2, 6);
  }
  EXPECT_EQ(img.pixel(2, 3), qRgb(0xF0, 0x3C, 0x0F));
  EXPECT_EQ(img.pixel(5, 3), qRgb(0xF0, 0x3C, 0xFF));
}

// A filled figure in a raster mode combines each pixel it covers once: its
// outline is not undone by the fill beneath it.
TEST(Canvas, FilledFiguresInRasterModesCombineEachPixelOnce) {
  const std::array<QPoint, 3> triangle = {QPoint(4, 4), QPoint(40, 10), QPoint(12, 36)};
  const std::pair<const char*, std::function<void(TCanvas&)>> figures[] = {
      {"rectangle", [](TCanvas& c) { c.Rectangle(3, 3, 30, 20); }},
      {"ellipse", [](TCanvas& c) { c.Ellipse(3, 3, 40, 30); }},
      {"rounded rectangle", [](TCanvas& c) { c.RoundRect(3, 3, 40, 30, 10, 10); }},
      {"polygon", [&](TCanvas& c) { c.Polygon(triangle); }},
      {"pie", [](TCanvas& c) { c.Pie(3, 3, 40, 40, 40, 20, 20, 3); }},
  };
  for (const auto& [name, draw] : figures) {
    SCOPED_TRACE(name);
    QImage copied(48, 48, QImage::Format_RGB32), inverted = copied;
    copied.fill(Qt::white);
    inverted.fill(Qt::white);
    {
      TCanvas c(&copied);
      c.pen.color = clBlack;
      c.brush.color = clBlack;
      draw(c);
    }
    {
      TCanvas c(&inverted);
      c.pen.mode = PenMode::Not;
      draw(c);
    }
    EXPECT_EQ(inverted, copied);
    const QImage original = Picture();
    QImage img = original;
    {
      TCanvas c(&img);
      c.pen = TPen{clSilver, 1, PenStyle::Solid, PenMode::Xor};
      c.brush.color = clTeal;
      draw(c);
      EXPECT_NE(img, original);
      draw(c);
    }
    EXPECT_EQ(img, original);
  }
}

// The pixels of a whole walk from a to b (b left out) that lie inside r.
std::vector<QPoint> WalkedPixels(QPoint a, QPoint b, const QRect& r) {
  std::vector<QPoint> pts;
  std::int64_t x = a.x(), y = a.y();
  const std::int64_t dx = std::abs(std::int64_t{b.x()} - x),
                     dy = -std::abs(std::int64_t{b.y()} - y);
  const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
  std::int64_t err = dx + dy;
  while (x != b.x() || y != b.y()) {
    if (r.contains(static_cast<int>(x), static_cast<int>(y))) pts.emplace_back(x, y);
    const std::int64_t e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
  return pts;
}

// A line's pixels inside an area are found without walking the rest; they
// must be the ones the whole walk sets there, for lines in every direction,
// steep and flat, starting and ending inside, outside and across.
TEST(Canvas, LinePixelsInsideAreaAreTheWholeWalksPixels) {
  const QRect area(0, 0, 64, 48);
  std::vector<std::pair<QPoint, QPoint>> lines = {{{5, 5}, {5, 5}},
                                                  {{0, 0}, {63, 47}},
                                                  {{63, 47}, {0, 0}},
                                                  {{-10, 20}, {80, 20}},
                                                  {{30, -100}, {30, 100}},
                                                  {{-50, -50}, {100, 100}},
                                                  {{100, -3}, {-40, 60}},
                                                  {{10, 10}, {12, 900}},
                                                  {{-700, 47}, {900, 0}},
                                                  {{20, 47}, {21, 48}},
                                                  {{63, 0}, {64, -1}},
                                                  {{-1, -1}, {0, 0}},
                                                  {{0, 500000}, {63, -500000}},
                                                  {{-400000, 12}, {400000, 30}},
                                                  {{-300000, -200000}, {300000, 200001}}};
  std::mt19937 random(20261227);
  std::uniform_int_distribution<int> near(-200, 260), far(-60000, 60000);
  for (int k = 0; k < 400; ++k) {
    auto& pick = k % 4 == 0 ? far : near;
    lines.push_back({{pick(random), pick(random)}, {pick(random), pick(random)}});
  }
  for (const auto& [a, b] : lines) {
    SCOPED_TRACE(testing::Message() << a.x() << "," << a.y() << " to " << b.x() << "," << b.y());
    EXPECT_EQ(LinePixels(a, b, area), WalkedPixels(a, b, area));
    const QRect around(a.x() - 3, std::min(a.y(), b.y()) + 2, std::abs(b.x() - a.x()) + 1, 7);
    EXPECT_EQ(LinePixels(a, b, around), WalkedPixels(a, b, around));
  }
}

// A close far outside a zoomed price scale gives a line to a row near the
// end of the int range: only its visible part is drawn (before, the whole
// line's pixel list was built, gigabytes of it).
TEST(Canvas, LineToFarOffThePictureDrawsItsVisiblePart) {
  QImage img(64, 48, QImage::Format_RGB32);
  img.fill(Qt::white);
  TCanvas c(&img);
  c.pen.color = clBlack;
  constexpr int kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  c.MoveTo(10, 20);
  c.LineTo(10, kHigh);
  c.MoveTo(kLow, 5);
  c.LineTo(kHigh, 5);
  c.MoveTo(kHigh, kHigh);
  c.LineTo(kLow, kLow);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const bool set = (x == 10 && y >= 20) || y == 5 || x == y;
      EXPECT_EQ(c.Pixel(x, y), set ? clBlack : clWhite) << x << "," << y;
    }
}

TEST(Canvas, LineToLeavesTheEndPixelAndMovesThePen) {
  QImage img(10, 10, QImage::Format_RGB32);
  img.fill(Qt::white);
  TCanvas c(&img);
  c.pen.color = clBlack;
  c.MoveTo(1, 5);
  c.LineTo(6, 5);
  EXPECT_EQ(c.Pixel(1, 5), clBlack);
  EXPECT_EQ(c.Pixel(5, 5), clBlack);
  EXPECT_EQ(c.Pixel(6, 5), clWhite);
  EXPECT_EQ(c.PenPos(), QPoint(6, 5));
}

TEST(Canvas, RectangleFillsWithBrushInsideItsCoordinates) {
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  TCanvas c(&img);
  c.pen.color = clBlue;
  c.brush.color = clRed;
  c.Rectangle(2, 2, 12, 8);
  EXPECT_EQ(c.Pixel(2, 2), clBlue);
  EXPECT_EQ(c.Pixel(11, 7), clBlue);
  EXPECT_EQ(c.Pixel(12, 8), clWhite);
  EXPECT_EQ(c.Pixel(6, 5), clRed);
  c.brush.style = BrushStyle::Clear;
  c.Rectangle(14, 2, 19, 8);
  EXPECT_EQ(c.Pixel(16, 5), clWhite);
}

TEST(Canvas, TextExtentsAndClearBrushText) {
  QImage img(200, 60, QImage::Format_RGB32);
  img.fill(Qt::white);
  TCanvas c(&img);
  c.font.size = 12;
  const int w1 = c.TextWidth("M");
  const int w3 = c.TextWidth("MMM");
  EXPECT_GT(w1, 0);
  EXPECT_GT(w3, 2 * w1);
  EXPECT_GT(c.TextHeight("M"), 0);
  // A negative size is a character height in pixels: 16 of them are the
  // 12 points of the picture's 96 dots per inch, not the smallest font.
  c.font.size = -16;
  EXPECT_EQ(c.TextWidth("MMM"), w3);
  c.font.size = 12;
  c.brush.style = BrushStyle::Clear;
  c.TextOut(5, 5, "Pendrel");
  bool inked = false;
  for (int x = 5; x < 5 + c.TextWidth("Pendrel"); ++x)
    for (int y = 5; y < 5 + c.TextHeight("P"); ++y) inked = inked || c.Pixel(x, y) != clWhite;
  EXPECT_TRUE(inked);
}

QImage TextPicture(const char* font_name, std::string_view text) {
  QImage img(80, 40, QImage::Format_RGB32);
  img.fill(Qt::white);
  TCanvas c(&img);
  c.font.name = font_name;
  c.font.size = 16;
  c.brush.style = BrushStyle::Clear;
  c.TextOut(2, 2, text);
  return img;
}

TEST(Canvas, GlyphFontTextGoesThroughTheGlyphLayer) {
  const std::string sun(1, static_cast<char>(kObjectGlyphCodes[0]));
  // The Sun's code drawn in the glyph font is the symbol, not the character
  // that the byte means in an ordinary font.
  EXPECT_NE(TextPicture(kGlyphFontName, sun), TextPicture("DejaVu Sans", sun));
  EXPECT_NE(TextPicture(kGlyphFontName, sun), TextPicture(kGlyphFontName, " "));
  QImage img(10, 10, QImage::Format_RGB32);
  TCanvas c(&img);
  c.font.name = kGlyphFontName;
  EXPECT_GT(c.TextWidth(sun), 0);
  EXPECT_GT(c.TextHeight(sun), 0);
}

TEST(Canvas, ClipRectKeepsDrawingInside) {
  QImage img(20, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  TCanvas c(&img);
  c.SetClipRect(QRect(0, 0, 10, 20));
  c.brush.color = clBlack;
  c.FillRect(QRect(0, 0, 20, 20));
  EXPECT_EQ(c.Pixel(5, 5), clBlack);
  EXPECT_EQ(c.Pixel(15, 5), clWhite);
}

// Many small rectangles filled at once must leave the very pixels and brush
// that filling them one after another leaves, whatever the painter's state.
TEST(Canvas, FillRectsMatchFillRectOneByOne) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-8, 72), colour(0, 0xFFFFFF);
  std::vector<TCanvas::TFill> fills;
  for (int i = 0; i < 400; ++i)
    fills.push_back({coordinate(random), coordinate(random), coordinate(random), coordinate(random),
                     static_cast<TColor>(colour(random))});
  fills.push_back({5, 5, 5, 30, clRed});  // empty: no width
  struct Case {
    const char* name;
    QImage::Format format;
    std::function<void(QPainter&)> state;
    std::size_t count;
  };
  const Case cases[] = {
      {"plain", QImage::Format_RGB32, [](QPainter&) {}, fills.size()},
      {"premultiplied", QImage::Format_ARGB32_Premultiplied, [](QPainter&) {}, fills.size()},
      {"clipped", QImage::Format_RGB32, [](QPainter& p) { p.setClipRect(QRect(10, 4, 30, 20)); },
       fills.size()},
      {"translated", QImage::Format_RGB32, [](QPainter& p) { p.translate(3, -2); }, fills.size()},
      {"scaled", QImage::Format_RGB32, [](QPainter& p) { p.scale(1.5, 0.75); }, fills.size()},
      {"half opaque", QImage::Format_RGB32, [](QPainter& p) { p.setOpacity(0.5); }, fills.size()},
      {"16-bit", QImage::Format_RGB16, [](QPainter&) {}, fills.size()},
      {"few", QImage::Format_RGB32, [](QPainter&) {}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto paint = [&](bool together) {
      QImage img = Picture().convertToFormat(c.format);
      TColor brush = 0;
      {
        TCanvas canvas(&img);
        c.state(canvas.Painter());
        const std::span<const TCanvas::TFill> some(fills.data(), c.count);
        if (together) {
          canvas.FillRects(some);
        } else {
          for (const TCanvas::TFill& f : some) {
            canvas.brush = TBrush{f.color, BrushStyle::Solid};
            canvas.FillRect(f.x1, f.y1, f.x2, f.y2);
          }
        }
        brush = canvas.brush.color;
      }
      return std::make_pair(img, brush);
    };
    const auto [one_by_one, last] = paint(false);
    const auto [together, brush] = paint(true);
    EXPECT_TRUE(together == one_by_one);
    EXPECT_EQ(brush, last);
  }
}

// Many segments drawn at once must leave the very pixels, pen colour and
// pen position that drawing them one after another with LineTo leaves,
// whatever the pen and the painter's state.
TEST(Canvas, LinesMatchLineToOneByOne) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> coordinate(-8, 72), colour(0, 0xFFFFFF);
  std::vector<TCanvas::TSegment> segments;
  for (int i = 0; i < 400; ++i)
    segments.push_back({coordinate(random), coordinate(random), coordinate(random),
                        coordinate(random), static_cast<TColor>(colour(random))});
  segments.push_back({20, 20, 20, 20, clRed});            // no length: no pixel
  segments.push_back({-100000, 30, 100000, 10, clBlue});  // far beyond both edges
  segments.push_back({10, 10, 50, 40, clHighlight});      // a system colour
  segments.push_back({63, 47, 0, 0, 0x12345678});         // a stray high byte
  struct Case {
    const char* name;
    QImage::Format format;
    TPen pen;
    std::function<void(QPainter&)> state;
    bool shared;
  };
  const auto none = [](QPainter&) {};
  const Case cases[] = {
      {"plain", QImage::Format_RGB32, TPen{}, none, false},
      {"premultiplied", QImage::Format_ARGB32_Premultiplied, TPen{}, none, false},
      {"clipped", QImage::Format_RGB32, TPen{},
       [](QPainter& p) { p.setClipRect(QRect(10, 4, 30, 20)); }, false},
      {"translated", QImage::Format_RGB32, TPen{}, [](QPainter& p) { p.translate(3, -2); }, false},
      {"scaled", QImage::Format_RGB32, TPen{}, [](QPainter& p) { p.scale(1.5, 0.75); }, false},
      {"half opaque", QImage::Format_RGB32, TPen{}, [](QPainter& p) { p.setOpacity(0.5); }, false},
      {"16-bit", QImage::Format_RGB16, TPen{}, none, false},
      {"shared with a copy", QImage::Format_RGB32, TPen{}, none, true},
      {"wide pen", QImage::Format_RGB32, TPen{clBlack, 3}, none, false},
      {"dashed", QImage::Format_RGB32, TPen{clBlack, 1, PenStyle::Dash}, none, false},
      {"inverting", QImage::Format_RGB32, TPen{clBlack, 1, PenStyle::Solid, PenMode::Not}, none,
       false},
      {"clear", QImage::Format_RGB32, TPen{clBlack, 1, PenStyle::Clear}, none, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto paint = [&](bool together) {
      QImage img = Picture().convertToFormat(c.format);
      TColor pen = 0;
      QPoint at;
      {
        TCanvas canvas(&img);
        // A copy taken while painting shares the pixels until either is
        // written to.
        const QImage copy = c.shared ? img : QImage();
        c.state(canvas.Painter());
        canvas.pen = c.pen;
        if (together) {
          canvas.Lines(segments);
        } else {
          for (const TCanvas::TSegment& s : segments) {
            canvas.pen.color = s.color;
            canvas.MoveTo(s.x1, s.y1);
            canvas.LineTo(s.x2, s.y2);
          }
        }
        pen = canvas.pen.color;
        at = canvas.PenPos();
      }
      return std::make_tuple(img, pen, at);
    };
    const auto [one_by_one, last, end] = paint(false);
    const auto [together, pen, at] = paint(true);
    EXPECT_TRUE(together == one_by_one);
    EXPECT_EQ(pen, last);
    EXPECT_EQ(at, end);
  }
}

TEST(Canvas, TextFollowsEveryFontChange) {
  QImage img(200, 60, QImage::Format_RGB32);
  TCanvas c(&img);
  c.font.size = 12;
  const int plain = c.TextWidth("MMM");
  const int one = c.TextWidth("M");
  const int plain_height = c.TextHeight("M");
  EXPECT_NE(c.TextWidth("i"), one);
  c.font.size = 24;
  EXPECT_GT(c.TextWidth("MMM"), plain);
  EXPECT_GT(c.TextWidth("M"), one);
  EXPECT_GT(c.TextHeight("M"), plain_height);
  c.font.size = 12;
  c.font.bold = true;
  EXPECT_GT(c.TextWidth("MMM"), plain);
  c.font.bold = false;
  EXPECT_EQ(c.TextWidth("MMM"), plain);
  EXPECT_EQ(c.TextWidth("M"), one);
  EXPECT_EQ(c.TextHeight("M"), plain_height);
}

// The columns and rows a picture's ink covers (non-white pixels).
QRect InkBounds(const QImage& img) {
  QRect ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
  return ink;
}

// A font's average character width stretches or narrows the face across,
// in what is measured and in what is drawn, level or turned; its height
// stays. A numeric weight picks the face's weight whatever `bold` says.
TEST(Canvas, FontWidthAndWeight) {
  const std::string text = "Jan. 1998 mid";
  QImage img(600, 600, QImage::Format_RGB32);
  TCanvas c(&img);
  c.font.size = -20;
  const int plain = c.TextWidth(text);
  const int height = c.TextHeight(text);
  for (int width : {5, 10, 20}) {
    SCOPED_TRACE(width);
    c.font.width = width;
    const int narrow = c.TextWidth(text);
    EXPECT_EQ(c.TextHeight(text), height);
    c.font.width = 2 * width;
    EXPECT_NEAR(c.TextWidth(text), 2.0 * narrow, 0.06 * narrow);
  }
  c.font.width = 0;
  EXPECT_EQ(c.TextWidth(text), plain);

  // Drawn as measured: the ink of a stretched text, level and turned a
  // quarter, spans its measured width.
  c.font.width = 20;
  const int stretched = c.TextWidth(text);
  ASSERT_GT(stretched, plain * 3 / 2);
  for (int angle : {0, 900}) {
    SCOPED_TRACE(angle);
    img.fill(Qt::white);
    c.font.angle = angle;
    c.brush.style = BrushStyle::Clear;
    c.TextOut(angle == 0 ? 10 : 100, angle == 0 ? 100 : 590, text);
    const QRect ink = InkBounds(img);
    const int along = angle == 0 ? ink.width() : ink.height();
    EXPECT_NEAR(along, stretched, 0.08 * stretched);
  }
  c.font.angle = 0;
  c.font.width = 0;

  // Weights: 10 draws the normal face (the font has no thinner one), 800
  // the bold one, with `bold` or without; 0 follows `bold`.
  c.font.weight = 10;
  EXPECT_EQ(c.TextWidth(text), plain);
  c.font.weight = 800;
  const int heavy = c.TextWidth(text);
  EXPECT_GT(heavy, plain);
  c.font.bold = true;
  EXPECT_EQ(c.TextWidth(text), heavy);
  c.font.weight = 0;
  EXPECT_EQ(c.TextWidth(text), heavy);
  c.font.weight = 10;
  EXPECT_EQ(c.TextWidth(text), plain);
}

// What the toolkit draws for a text at the top-left of its cell: the cell
// filled with the brush, the text on the font's ascent.
QImage ToolkitText(QImage picture, const QFont& font, int x, int y, int angle, const QString& text,
                   int cell_width, const QColor* ground, const QColor& ink) {
  QPainter painter(&picture);
  const QFontMetrics metrics(font, &picture);
  painter.setFont(font);
  painter.translate(x, y);
  if (angle != 0) painter.rotate(-angle / 10.0);
  if (ground != nullptr) painter.fillRect(QRect(0, 0, cell_width, metrics.height()), *ground);
  painter.setPen(ink);
  painter.drawText(0, metrics.ascent(), text);
  return picture;
}

// Texts are kept laid out from paint to paint; drawn from there they must
// give the toolkit's own pixels, whatever the font, size, style, brush,
// angle or density of the picture, and the same text in another font must
// not come back in the first one's shapes.
TEST(Canvas, TextOutDrawsTheToolkitsPixels) {
  const std::array<const char*, 6> texts = {
      "M", "7", "12.345", "Pofit=12.34%  +5/-3", "\xC6\xF3\xEA AV", " x "};
  struct Style {
    const char* name;
    int size;
    bool bold, italic;
    int angle;
    bool filled;
  };
  const std::array<Style, 8> styles = {{{"Arial", 8, false, false, 0, false},
                                        {"Arial", 9, true, false, 0, true},
                                        {"Courier New", 10, false, true, 0, false},
                                        {"Times New Roman", 12, true, true, 0, true},
                                        {"MS Sans Serif", 7, false, false, 0, true},
                                        {"Arial", 8, false, false, 900, false},
                                        {"Arial", 11, true, false, 450, true},
                                        {"Arial", 8, false, false, 0, true}}};
  for (const int dpi : {96, 144}) {
    for (const Style& style : styles) {
      for (const char* text : texts) {
        QImage picture = Picture().scaled(160, 120);
        picture.setDotsPerMeterX(static_cast<int>(dpi / 0.0254 + 0.5));
        picture.setDotsPerMeterY(static_cast<int>(dpi / 0.0254 + 0.5));
        QImage drawn = picture;
        int width = 0;
        QFont font;
        {
          TCanvas c(&drawn);
          c.font.name = style.name;
          c.font.size = style.size;
          c.font.bold = style.bold;
          c.font.italic = style.italic;
          c.font.angle = style.angle;
          c.font.color = RGBColor(20, 30, 200);
          c.brush.color = RGBColor(250, 240, 100);
          c.brush.style = style.filled ? BrushStyle::Solid : BrushStyle::Clear;
          width = c.TextWidth(text);
          font = c.QtFont();
          c.TextOut(40, 60, text);
        }
        const QColor ground(250, 240, 100);
        const QImage expected = ToolkitText(picture, font, 40, 60, style.angle, ToQt(text), width,
                                            style.filled ? &ground : nullptr, QColor(20, 30, 200));
        EXPECT_TRUE(drawn == expected)
            << style.name << " " << style.size << " bold " << style.bold << " angle " << style.angle
            << " at " << dpi << " dpi: '" << text << "'";
      }
    }
  }
}

// A scaled picture (a page preview) draws its texts as the toolkit does.
TEST(Canvas, TextOutOnAScaledPainterDrawsTheToolkitsPixels) {
  QImage drawn(120, 60, QImage::Format_RGB32), expected(120, 60, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  expected.fill(Qt::white);
  QFont font;
  {
    QPainter painter(&drawn);
    painter.scale(1.7, 1.3);
    TCanvas c(painter);
    c.brush.style = BrushStyle::Clear;
    font = c.QtFont();
    c.TextOut(3, 4, "Scaled 12.5");
  }
  {
    QPainter painter(&expected);
    painter.scale(1.7, 1.3);
    painter.setFont(font);
    painter.translate(3, 4);
    painter.drawText(0, QFontMetrics(font, &expected).ascent(), "Scaled 12.5");
  }
  EXPECT_TRUE(drawn == expected);
}

TEST(Canvas, TextOutPutsBackWhatItChanges) {
  QImage img = Picture();
  TCanvas c(&img);
  QPainter& painter = c.Painter();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  painter.setPen(QPen(QColor(1, 2, 3), 3));
  const QTransform before = painter.transform();
  c.brush.style = BrushStyle::Solid;
  c.TextOut(5, 5, "Ab");
  c.font.angle = 900;
  c.TextOut(30, 40, "Ab");
  EXPECT_EQ(painter.compositionMode(), QPainter::RasterOp_SourceXorDestination);
  EXPECT_EQ(painter.pen().color(), QColor(1, 2, 3));
  EXPECT_EQ(painter.pen().width(), 3);
  EXPECT_EQ(painter.transform(), before);
  EXPECT_EQ(c.PenPos(), QPoint(30 + c.TextWidth("Ab"), 40));
}

// More texts than the laid-out ones kept: the oldest go, and drawing them
// again lays them out afresh.
TEST(Canvas, ManyDistinctTextsStillDrawRight) {
  QImage first(80, 30, QImage::Format_RGB32), again(80, 30, QImage::Format_RGB32);
  first.fill(Qt::white);
  again.fill(Qt::white);
  {
    TCanvas c(&first);
    c.TextOut(2, 2, "0");
  }
  {
    QImage scratch(80, 30, QImage::Format_RGB32);
    TCanvas c(&scratch);
    for (int i = 0; i < 6000; ++i) c.TextOut(0, 0, std::to_string(i));
  }
  {
    TCanvas c(&again);
    c.TextOut(2, 2, "0");
  }
  EXPECT_TRUE(first == again);
}

// Lines copied onto a picture are written into it. They must set the
// pixels the toolkit sets for the line's points: random segments in and
// out of the picture, shifted by the painter, and under a clip.
TEST(Canvas, LineToWrittenIntoThePictureSetsTheToolkitsPixels) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-30, 110);
  std::uniform_int_distribution<int> channel(0, 255);
  struct Setup {
    QPoint shift;
    bool clipped;
  };
  for (const Setup setup : {Setup{{0, 0}, false}, Setup{{7, -3}, false}, Setup{{0, 0}, true}}) {
    const QImage before = Picture().scaled(90, 70);
    QImage drawn = before.copy(), expected = before.copy();
    std::vector<std::pair<QPoint, TColor>> segments;
    for (int i = 0; i < 300; ++i)
      segments.push_back({QPoint(coordinate(random), coordinate(random)),
                          RGBColor(channel(random), channel(random), channel(random))});
    const auto set_up = [&](QPainter& painter) {
      painter.translate(setup.shift);
      if (setup.clipped) painter.setClipRect(QRect(10, 12, 40, 30));
    };
    {
      QPainter painter(&drawn);
      set_up(painter);
      TCanvas c(painter);
      c.MoveTo(5, 5);
      for (const auto& [to, color] : segments) {
        c.pen.color = color;
        c.LineTo(to.x(), to.y());
      }
    }
    {
      QPainter painter(&expected);
      set_up(painter);
      QPoint from(5, 5);
      for (const auto& [to, color] : segments) {
        const std::vector<QPoint> points =
            LinePixels(from, to, QRect(QPoint(-100000, -100000), QPoint(100000, 100000)));
        painter.setPen(QPen(ToQColor(color), 0));
        painter.drawPoints(points.data(), static_cast<int>(points.size()));
        from = to;
      }
    }
    EXPECT_TRUE(drawn == expected)
        << "shift " << setup.shift.x() << "," << setup.shift.y() << " clipped " << setup.clipped;
    EXPECT_FALSE(drawn == before);
  }
}

// A picture of `dpi` dots per inch.
QImage PictureAt(int dpi, int w = 120, int h = 120) {
  QImage img(w, h, QImage::Format_RGB32);
  const int dots_per_metre = static_cast<int>(std::lround(dpi / 0.0254));
  img.setDotsPerMeterX(dots_per_metre);
  img.setDotsPerMeterY(dots_per_metre);
  return img;
}

// The height of the tallest character the font draws: the inked rows of
// each of the 256 one-character texts, written one at a time.
int TallestCharacterHeight(int dpi, const TFontSpec& font) {
  QImage img = PictureAt(dpi);
  TCanvas c(&img);
  c.font = font;
  c.brush.style = BrushStyle::Clear;
  int tallest = 0;
  for (int code = 0; code < 256; ++code) {
    img.fill(Qt::white);
    c.TextOut(10, 10, std::string(1, static_cast<char>(code)));
    int top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != qRgb(255, 255, 255)) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    if (bottom >= top) tallest = std::max(tallest, bottom - top + 1);
  }
  return tallest;
}

// A negative size is a height in pixels whatever the device; a positive
// one is points, as many pixels as the device's dots per inch make them.
TEST(Canvas, CharacterHeightsInPixelsAndSizesInPoints) {
  struct Row {
    int size, dpi, pixels;
  } rows[] = {{-16, 96, 16},  {-16, 144, 16}, {-30, 96, 30},
              {-30, 144, 30}, {12, 96, 16},   {12, 144, 24}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "size " << r.size << " at " << r.dpi << " dpi");
    TFontSpec font;
    font.size = r.size;
    EXPECT_NEAR(TallestCharacterHeight(r.dpi, font), r.pixels, 1);
    QImage img = PictureAt(r.dpi);
    TCanvas canvas(&img);
    canvas.font = font;
    EXPECT_EQ(canvas.FontPixels(), r.pixels);
    EXPECT_EQ(canvas.FontPoints(), r.size > 0 ? r.size : (-r.size * 72 + r.dpi / 2) / r.dpi);
  }
}

// A cell height is one line of text, leading included, as TextHeight
// measures it: the largest face whose line still fits, whatever the face.
TEST(Canvas, CellHeightsAreTheLineTheTextTakes) {
  QImage img = PictureAt(96);
  TCanvas c(&img);
  for (const char* name : {"DejaVu Sans", "Arial", kGlyphFontName}) {
    for (bool bold : {false, true}) {
      for (int cell : {1, 5, 8, 13, 16, 25, 40, 100}) {
        SCOPED_TRACE(testing::Message() << name << (bold ? " bold " : " ") << cell);
        c.font = TFontSpec{};
        c.font.name = name;
        c.font.bold = bold;
        c.font.SetCellHeight(cell);
        ASSERT_LT(c.font.size, 0);
        const int line = c.TextHeight("Ag");
        if (c.font.size < -1) {
          EXPECT_LE(line, cell);
        }
        EXPECT_GE(line, cell - 1);
        // One pixel more of character height would not fit.
        c.font.size -= 1;
        EXPECT_GT(c.TextHeight("Ag"), cell);
      }
    }
  }
  // The same height on a picture of another density.
  TFontSpec font;
  font.SetCellHeight(20);
  QImage dense = PictureAt(144);
  TCanvas d(&dense);
  d.font = font;
  c.font = font;
  EXPECT_EQ(d.TextHeight("Ag"), c.TextHeight("Ag"));
}

// A size of 0 is one point; one taller than the canvas still measures and
// draws; a face the system lacks falls back to the one it has.
TEST(Canvas, SizesAtTheLimitsAndMissingFaces) {
  QImage img = PictureAt(96, 60, 40);
  img.fill(Qt::white);
  TCanvas c(&img);
  c.font.size = 1;
  const int one_point = c.TextHeight("M");
  c.font.size = 0;
  EXPECT_EQ(c.TextHeight("M"), one_point);
  EXPECT_EQ(c.FontPoints(), 1);
  c.font.SetCellHeight(0);
  EXPECT_EQ(c.font.size, -1);

  c.font.size = -2000;
  EXPECT_GT(c.TextHeight("M"), 2000);
  c.brush.style = BrushStyle::Clear;
  c.TextOut(-300, -400, "M");
  bool inked = false;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) inked = inked || c.Pixel(x, y) != clWhite;
  EXPECT_TRUE(inked);

  c.font = TFontSpec{};
  c.font.size = -20;
  const int width = c.TextWidth("Fallback"), height = c.TextHeight("Fallback");
  c.font.name = "No Such Face";
  EXPECT_EQ(c.TextWidth("Fallback"), width);
  EXPECT_EQ(c.TextHeight("Fallback"), height);
}

// Upright and level lines (the cursor lines, the grids) are written as one
// run into the picture: in either direction, inside, across an edge, wholly
// off it, of no length, copied and inverted, under a shifted painter, the
// same pixels as the toolkit sets for their walk.
TEST(Canvas, UprightAndLevelLinesWrittenIntoThePictureSetTheToolkitsPixels) {
  struct Line {
    QPoint from, to;
  };
  const std::vector<Line> lines = {
      {{10, 5}, {10, 40}},
      {{12, 40}, {12, 5}},
      {{3, 20}, {70, 20}},
      {{70, 22}, {3, 22}},
      {{-5, 30}, {200, 30}},
      {{25, -50}, {25, 300}},
      {{30, 300}, {30, -50}},
      {{200, 10}, {300, 10}},
      {{-40, 15}, {-40, 60}},
      {{40, 40}, {40, 40}},
      {{0, 0}, {0, 1}},
      {{89, 69}, {88, 69}},
      {{50, -100000}, {50, 100000}},
      {{-100000, 33}, {100000, 33}},
  };
  for (const PenMode mode : {PenMode::Copy, PenMode::Not}) {
    for (const QPoint shift : {QPoint(0, 0), QPoint(7, -3), QPoint(-9, 11)}) {
      SCOPED_TRACE(std::string(mode == PenMode::Not ? "inverted" : "copied") + " shift " +
                   std::to_string(shift.x()) + "," + std::to_string(shift.y()));
      const QImage before = Picture().scaled(90, 70).convertToFormat(QImage::Format_RGB32);
      QImage drawn = before.copy(), expected = before.copy();
      {
        QPainter painter(&drawn);
        painter.translate(shift);
        TCanvas c(painter);
        c.pen = TPen{RGBColor(200, 30, 90), 1, PenStyle::Solid, mode};
        for (const Line& line : lines) {
          c.MoveTo(line.from.x(), line.from.y());
          c.LineTo(line.to.x(), line.to.y());
          EXPECT_EQ(c.PenPos(), line.to);
        }
      }
      {
        QPainter painter(&expected);
        painter.translate(shift);
        if (mode == PenMode::Not) painter.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter.setPen(QPen(ToQColor(RGBColor(200, 30, 90)), 0));
        for (const Line& line : lines) {
          const std::vector<QPoint> points =
              LinePixels(line.from, line.to, QRect(-200, -200, 500, 500));
          if (!points.empty()) painter.drawPoints(points.data(), static_cast<int>(points.size()));
        }
      }
      int differ = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) differ += drawn.pixel(x, y) != expected.pixel(x, y);
      EXPECT_EQ(differ, 0);
      EXPECT_NE(drawn, before);
    }
  }
}

}  // namespace
}  // namespace pendrel::platform
