#include "platform/canvas.h"
#include "platform/device_caps.h"

#include <QApplication>
#include <QBitmap>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QPaintEngine>
#include <QPalette>
#include <QPrinter>
#include <QRegion>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/canvas_marks.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"

namespace pendrel::platform {

QColor ToQColor(TColor color) {
  if ((color & 0xFF000000u) == 0x80000000u) {
    const QPalette pal = QApplication::palette();
    switch (color & 0xFF) {
      case 5:
        return pal.color(QPalette::Base);
      case 8:
        return pal.color(QPalette::Text);
      case 13:
        return pal.color(QPalette::Highlight);
      case 14:
        return pal.color(QPalette::HighlightedText);
      case 15:
        return pal.color(QPalette::Button);
      default:
        return pal.color(QPalette::Window);
    }
  }
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

TColor FromQColor(const QColor& c) {
  return RGBColor(c.red(), c.green(), c.blue());
}

namespace {

Qt::PenStyle QtPenStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Dash:
      return Qt::DashLine;
    case PenStyle::Dot:
      return Qt::DotLine;
    case PenStyle::DashDot:
      return Qt::DashDotLine;
    case PenStyle::DashDotDot:
      return Qt::DashDotDotLine;
    case PenStyle::Clear:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

Qt::BrushStyle QtBrushStyle(BrushStyle s) {
  switch (s) {
    case BrushStyle::Clear:
      return Qt::NoBrush;
    case BrushStyle::Horizontal:
      return Qt::HorPattern;
    case BrushStyle::Vertical:
      return Qt::VerPattern;
    case BrushStyle::FDiagonal:
      return Qt::FDiagPattern;
    case BrushStyle::BDiagonal:
      return Qt::BDiagPattern;
    case BrushStyle::Cross:
      return Qt::CrossPattern;
    case BrushStyle::DiagCross:
      return Qt::DiagCrossPattern;
    default:
      return Qt::SolidPattern;
  }
}

QPainter::CompositionMode QtMode(PenMode m) {
  switch (m) {
    case PenMode::Not:
      return QPainter::RasterOp_NotDestination;
    case PenMode::Xor:
      return QPainter::RasterOp_SourceXorDestination;
    case PenMode::NotXor:
      return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::Mask:
      return QPainter::RasterOp_SourceAndDestination;
    default:
      return QPainter::CompositionMode_SourceOver;
  }
}

// Every point a line can reach.
QRect Everywhere() {
  return QRect(QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()),
               QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
}

}  // namespace

namespace {

// LinePixels appending to `pts`, so that the segments of a polyline share
// one list.
void AppendLinePixels(QPoint a, QPoint b, const QRect& within, std::vector<QPoint>& pts) {
  // 64-bit steps: the ends of a line can lie anywhere in the int range.
  const std::int64_t x0 = a.x(), y0 = a.y();
  const std::int64_t dx = std::abs(std::int64_t{b.x()} - x0);
  const std::int64_t dy = -std::abs(std::int64_t{b.y()} - y0);
  const std::int64_t sx = x0 < b.x() ? 1 : -1, sy = y0 < b.y() ? 1 : -1;
  // Each pixel is one step along the longer axis, and after i of them the
  // error term below has taken (2 i short + long) / (2 long) steps along
  // the shorter one, a count that never falls. So the first and the last
  // pixel inside `within` are found without walking to them.
  const auto walk = [&pts, dx, dy, sx, sy](std::int64_t x, std::int64_t y, std::int64_t err,
                                           std::int64_t count) {
    const std::size_t needed = pts.size() + static_cast<std::size_t>(count);
    if (pts.capacity() < needed) pts.reserve(std::max(needed, 2 * pts.capacity()));
    for (; count > 0; --count) {
      pts.emplace_back(static_cast<int>(x), static_cast<int>(y));
      const std::int64_t e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y += sy;
      }
    }
  };
  // A line between two pixels inside stays inside: the whole walk.
  if (within.contains(a) && within.contains(b)) {
    walk(x0, y0, dx + dy, std::max(dx, -dy));
    return;
  }
  const bool x_major = dx >= -dy;
  const std::int64_t length = x_major ? dx : -dy, width = x_major ? -dy : dx;
  if (length == 0) return;
  const auto across = [length, width](std::int64_t i) {
    return static_cast<std::int64_t>((2 * static_cast<__int128>(width) * i + length) /
                                     (2 * static_cast<__int128>(length)));
  };
  // The steps (0 .. length - 1) that keep each coordinate inside: along
  // the longer axis directly, across it as a range of the count above.
  const auto inside = [](std::int64_t from, std::int64_t step, std::int64_t low,
                         std::int64_t high) {
    return step > 0 ? std::pair(low - from, high - from) : std::pair(from - high, from - low);
  };
  auto [first, last] = x_major ? inside(x0, sx, within.left(), within.right())
                               : inside(y0, sy, within.top(), within.bottom());
  const auto [least, most] = x_major ? inside(y0, sy, within.top(), within.bottom())
                                     : inside(x0, sx, within.left(), within.right());
  first = std::max<std::int64_t>(first, 0);
  last = std::min(last, length - 1);
  if (first > last || across(first) > most || across(last) < least) return;
  // The first step that reaches `least` across and the last one within
  // `most`, searched only where the line leaves that band.
  if (across(first) < least) {
    for (std::int64_t high = last; first < high;) {
      const std::int64_t middle = first + (high - first) / 2;
      if (across(middle) >= least)
        high = middle;
      else
        first = middle + 1;
    }
  }
  if (across(last) > most) {
    for (std::int64_t low = first; low < last;) {
      const std::int64_t middle = last - (last - low) / 2;
      if (across(middle) <= most)
        low = middle;
      else
        last = middle - 1;
    }
  }
  // The walk from the first step inside, with the error term it has there:
  // dx for every step down plus one, dy for every step across plus one.
  const std::int64_t x_steps = x_major ? first : across(first);
  const std::int64_t y_steps = x_major ? across(first) : first;
  walk(x0 + sx * x_steps, y0 + sy * y_steps,
       static_cast<std::int64_t>(static_cast<__int128>(dx) * (y_steps + 1) +
                                 static_cast<__int128>(dy) * (x_steps + 1)),
       last - first + 1);
}

// The painter draws on `image` (32-bit) so that a pixel written straight
// into it is the pixel that drawing would give: no scaling or whole-pixel
// offsets only, full opacity, no antialiasing.
bool PlainRaster(QPainter& painter, const QImage* image) {
  if (image == nullptr || painter.paintEngine() == nullptr ||
      painter.paintEngine()->type() != QPaintEngine::Raster)
    return false;
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32 &&
      image->format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  const QTransform& t = painter.deviceTransform();
  return image->devicePixelRatio() == 1 && t.type() <= QTransform::TxTranslate &&
         std::fabs(t.dx()) < 1e6 && std::fabs(t.dy()) < 1e6 && t.dx() == std::trunc(t.dx()) &&
         t.dy() == std::trunc(t.dy()) && painter.opacity() == 1 &&
         !painter.testRenderHint(QPainter::Antialiasing);
}

}  // namespace

std::vector<QPoint> LinePixels(QPoint a, QPoint b, const QRect& within) {
  std::vector<QPoint> pts;
  AppendLinePixels(a, b, within, pts);
  return pts;
}

TCanvas::TCanvas(QPaintDevice* device)
    : owned_(std::make_unique<QPainter>(device)), painter_(owned_.get()) {
  if (device && device->devType() == QInternal::Image) image_ = static_cast<QImage*>(device);
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setRenderHint(QPainter::TextAntialiasing, true);
}

TCanvas::TCanvas(QPainter& painter) : painter_(&painter) {
  QPaintDevice* device = painter.device();
  if (device && device->devType() == QInternal::Image) image_ = static_cast<QImage*>(device);
}

TCanvas::~TCanvas() = default;

void TCanvas::ApplyPen() {
  if (pen.style == PenStyle::Clear) {
    painter_->setPen(Qt::NoPen);
    return;
  }
  QPen p(ToQColor(pen.color));
  p.setWidth(std::max(pen.width, 1) == 1 ? 0 : pen.width);  // 0: cosmetic one-pixel pen
  p.setStyle(QtPenStyle(pen.style));
  p.setCapStyle(Qt::FlatCap);
  p.setJoinStyle(Qt::MiterJoin);
  painter_->setPen(p);
}

void TCanvas::ApplyBrush() {
  if (brush.style == BrushStyle::Clear) {
    painter_->setBrush(Qt::NoBrush);
  } else {
    painter_->setBrush(QBrush(ToQColor(brush.color), QtBrushStyle(brush.style)));
  }
}

void TCanvas::ApplyModeFor(bool pen_drawing) {
  painter_->setCompositionMode(pen_drawing ? QtMode(pen.mode)
                                           : QPainter::CompositionMode_SourceOver);
}

bool TCanvas::OnPixelSurface() const {
  const QPaintDevice* device = painter_->device();
  return device &&
         (device->devType() == QInternal::Image || device->devType() == QInternal::Widget ||
          device->devType() == QInternal::Pixmap);
}

int TCanvas::DeviceCaps(DeviceCap cap) const {
  const QPaintDevice* device = painter_->device();
  return device ? DeviceCapsOf(*device, cap) : 0;
}

int DeviceCapsOf(const QPaintDevice& device, TCanvas::DeviceCap cap) {
  using DeviceCap = TCanvas::DeviceCap;
  switch (cap) {
    case DeviceCap::AspectX:  // a pixel's width grows as the vertical density does
      return device.logicalDpiY();
    case DeviceCap::AspectY:
      return device.logicalDpiX();
    case DeviceCap::NumColors:
      if (device.devType() == QInternal::Printer) {
        const auto* printer = dynamic_cast<const QPrinter*>(&device);
        return printer && printer->colorMode() == QPrinter::GrayScale ? 2 : -1;
      }
      if (device.depth() == 1) return 2;
      return device.depth() <= 8 ? 1 << device.depth() : -1;
  }
  return 0;
}

void TCanvas::DrawFigure(const std::function<void(QPainter&)>& shape) {
  ApplyPen();
  ApplyBrush();
  const bool outlined = pen.style != PenStyle::Clear, filled = brush.style != BrushStyle::Clear;
  // Raster modes reach only pixel surfaces; a printer page draws plainly.
  const bool pixels = OnPixelSurface();
  if (pen.mode == PenMode::Copy || !outlined || !filled || !pixels) {
    ApplyModeFor(true);
    shape(*painter_);
    ApplyModeFor(false);
    return;
  }
  // The toolkit fills under the outline, so in a raster mode the pixels of
  // both would be combined twice (XOR: a filled figure loses its edge). The
  // figure is drawn plainly on a layer first, and the layer's pixels are
  // then combined with the picture once each.
  const QPaintDevice* device = painter_->device();
  QImage layer(device->width(), device->height(), QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter p(&layer);
    p.setRenderHints(painter_->renderHints());
    p.setTransform(painter_->transform());
    p.setPen(painter_->pen());
    p.setBrush(painter_->brush());
    shape(p);
  }
  const QRegion covered(QBitmap::fromImage(layer.createAlphaMask()));
  painter_->save();
  painter_->resetTransform();
  painter_->setClipRegion(covered, painter_->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  painter_->setCompositionMode(QtMode(pen.mode));
  painter_->drawImage(0, 0, layer);
  painter_->restore();
}

// The device's pixels in the painter's coordinates, one more on each side
// for the rounding of a transform; all of them without a device or with a
// transform that cannot be undone.
QRect TCanvas::VisibleArea() const {
  const QPaintDevice* device = painter_->device();
  if (device == nullptr) return Everywhere();
  const QRect pixels(0, 0, device->width(), device->height());
  const QTransform& transform = painter_->transform();
  if (transform.isIdentity()) return pixels;
  bool invertible = false;
  const QTransform back = transform.inverted(&invertible);
  if (!invertible) return Everywhere();
  return back.mapRect(pixels).adjusted(-1, -1, 1, 1);
}

void TCanvas::MoveTo(int x, int y) {
  pen_pos_ = QPoint(x, y);
}

void TCanvas::LineTo(int x, int y) {
  const QPoint to(x, y);
  if (pen.style != PenStyle::Clear) {
    ApplyModeFor(true);
    if (pen.width <= 1 && pen.style == PenStyle::Solid) {
      // Only a line longer than any picture is wide, or longer than this
      // picture (a band repainted alone), can reach far outside it; a
      // shorter one is walked whole.
      constexpr std::int64_t kLongLine = 1 << 16;
      const std::int64_t along_x = std::abs(std::int64_t{to.x()} - pen_pos_.x());
      const std::int64_t along_y = std::abs(std::int64_t{to.y()} - pen_pos_.y());
      const bool long_line = along_x > kLongLine || along_y > kLongLine ||
                             (image_ != nullptr && (along_x > 16 || along_y > 16) &&
                              (along_x > image_->width() || along_y > image_->height()));
      const QColor color = ToQColor(pen.color);
      // A chart's line comes a segment at a time; an opaque one copied onto
      // a picture is written into it, as the toolkit would set its pixels.
      // A picture shared with a copy would part from the painter's pixels.
      // An inverted one (the cursor lines) likewise: the toolkit would
      // hand its pixels to worker threads a few at a time, which costs more
      // than the inverting. Inverting keeps an opaque pixel opaque.
      const bool inverted_opaque = pen.mode == PenMode::Not && image_ != nullptr &&
                                   (image_->format() == QImage::Format_RGB32 ||
                                    image_->format() == QImage::Format_ARGB32_Premultiplied);
      const bool direct = (pen.mode == PenMode::Copy || inverted_opaque) && color.alpha() == 255 &&
                          !painter_->hasClipping() && PlainRaster(*painter_, image_) &&
                          image_->isDetached();
      thread_local std::vector<QPoint> pts;
      pts.clear();
      const bool upright = pen_pos_.x() == to.x(), level = pen_pos_.y() == to.y();
      if (!(direct && (upright || level)))
        AppendLinePixels(pen_pos_, to, long_line ? VisibleArea() : Everywhere(), pts);
      if (direct) {
        const QTransform& t = painter_->deviceTransform();
        const int dx = static_cast<int>(t.dx()), dy = static_cast<int>(t.dy());
        const int width = image_->width(), height = image_->height();
        const QRgb pixel = color.rgba();
        uchar* bits = image_->bits();
        const qsizetype stride = image_->bytesPerLine();
        const bool invert = pen.mode == PenMode::Not;
        const auto put = [&](QRgb& at) { at = invert ? ~at | 0xFF000000u : pixel; };
        if (upright || level) {
          // The pixels of an upright or level line (the cursor lines, a
          // grid) are one run from the start up to the end, the end left
          // out: the part of it on the picture is walked alone.
          const std::int64_t from = upright ? pen_pos_.y() : pen_pos_.x();
          const std::int64_t end = upright ? to.y() : to.x();
          const std::int64_t shift = upright ? dy : dx;
          const std::int64_t across =
              (upright ? pen_pos_.x() + std::int64_t{dx} : pen_pos_.y() + std::int64_t{dy});
          const std::int64_t limit = upright ? height : width;
          if (across >= 0 && across < (upright ? width : height)) {
            const std::int64_t low =
                std::max<std::int64_t>((from <= end ? from : end + 1) + shift, 0);
            const std::int64_t high =
                std::min<std::int64_t>((from <= end ? end - 1 : from) + shift, limit - 1);
            for (std::int64_t k = low; k <= high; ++k) {
              const std::int64_t px = upright ? across : k, py = upright ? k : across;
              put(reinterpret_cast<QRgb*>(bits + py * stride)[px]);
            }
          }
        } else {
          for (const QPoint& p : pts) {
            const int px = p.x() + dx, py = p.y() + dy;
            if (px < 0 || py < 0 || px >= width || py >= height) continue;
            put(reinterpret_cast<QRgb*>(bits + py * stride)[px]);
          }
        }
      } else {
        painter_->setPen(QPen(color, 0));
        if (!pts.empty()) painter_->drawPoints(pts.data(), static_cast<int>(pts.size()));
      }
    } else {
      ApplyPen();
      painter_->drawLine(pen_pos_, to);
    }
    ApplyModeFor(false);
  }
  pen_pos_ = to;
}

void TCanvas::Polyline(std::span<const QPoint> points) {
  if (points.empty()) return;
  if (points.size() == 1 || pen.style == PenStyle::Clear) return;
  // The pixels and lines of LineTo from point to point, set up and drawn
  // once for the whole polyline: a chart's curve has thousands of
  // segments.
  ApplyModeFor(true);
  if (pen.width <= 1 && pen.style == PenStyle::Solid) {
    constexpr std::int64_t kLongLine = 1 << 16;
    std::vector<QPoint> pixels;
    for (size_t i = 1; i < points.size(); ++i) {
      const QPoint from = points[i - 1], to = points[i];
      const bool long_line = std::abs(std::int64_t{to.x()} - from.x()) > kLongLine ||
                             std::abs(std::int64_t{to.y()} - from.y()) > kLongLine;
      AppendLinePixels(from, to, long_line ? VisibleArea() : Everywhere(), pixels);
    }
    painter_->setPen(QPen(ToQColor(pen.color), 0));
    if (!pixels.empty()) painter_->drawPoints(pixels.data(), static_cast<int>(pixels.size()));
  } else {
    ApplyPen();
    for (size_t i = 1; i < points.size(); ++i) painter_->drawLine(points[i - 1], points[i]);
  }
  ApplyModeFor(false);
}

void TCanvas::Lines(std::span<const TSegment> segments) {
  if (segments.empty()) return;
  const auto line = [this](const TSegment& s) {
    pen.color = s.color;
    MoveTo(s.x1, s.y1);
    LineTo(s.x2, s.y2);
  };
  // Walked here where LineTo would write the segment's pixels straight into
  // the picture itself, its checks made once for all: a thin solid pen
  // copied onto an unshared 32-bit picture without a clip.
  const bool direct = pen.style == PenStyle::Solid && pen.width <= 1 && pen.mode == PenMode::Copy &&
                      !painter_->hasClipping() && PlainRaster(*painter_, image_) &&
                      image_->isDetached();
  if (!direct) {
    for (const TSegment& s : segments) line(s);
    return;
  }
  const QTransform& t = painter_->deviceTransform();
  const std::int64_t dx = static_cast<std::int64_t>(t.dx()), dy = static_cast<std::int64_t>(t.dy());
  const std::int64_t width = image_->width(), height = image_->height();
  uchar* bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  const auto on_picture = [&](int x, int y) {
    return x + dx >= 0 && y + dy >= 0 && x + dx < width && y + dy < height;
  };
  for (const TSegment& s : segments) {
    // Every pixel of a segment between two pixels of the picture lies on
    // it; any other segment, and a system colour, is LineTo's.
    if ((s.color & 0xFF000000u) == 0x80000000u || !on_picture(s.x1, s.y1) ||
        !on_picture(s.x2, s.y2)) {
      line(s);
      continue;
    }
    const QRgb pixel =
        qRgb(static_cast<int>(s.color & 0xFF), static_cast<int>((s.color >> 8) & 0xFF),
             static_cast<int>((s.color >> 16) & 0xFF));
    // The walk of LineTo, end pixel excluded.
    int x = s.x1 + static_cast<int>(dx), y = s.y1 + static_cast<int>(dy);
    const int along_x = std::abs(s.x2 - s.x1), along_y = -std::abs(s.y2 - s.y1);
    const int step_x = s.x1 < s.x2 ? 1 : -1, step_y = s.y1 < s.y2 ? 1 : -1;
    int err = along_x + along_y;
    for (int count = std::max(along_x, -along_y); count > 0; --count) {
      reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel;
      const int e2 = 2 * err;
      if (e2 >= along_y) {
        err += along_y;
        x += step_x;
      }
      if (e2 <= along_x) {
        err += along_x;
        y += step_y;
      }
    }
  }
  pen.color = segments.back().color;
  pen_pos_ = QPoint(segments.back().x2, segments.back().y2);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  // The outline lies inside [x1, x2) x [y1, y2).
  const QRect r = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized().adjusted(0, 0, -1, -1);
  DrawFigure([r](QPainter& p) { p.drawRect(r); });
}

namespace {

// A small outlined and filled ellipse drawn once at the origin of a picture
// of its own: its pixels are the same wherever it is drawn whole pixels
// apart, so a diagram's thousands of marks copy them instead of tracing
// each. Null when some pixel came out partly covered.
struct TEllipseStamp {
  bool usable = false;
  // The covered pixels, row by row: (row, first column, count, where its
  // pixels start in `pixels`).
  struct TRun {
    int y, x, count, at;
  };
  std::vector<TRun> runs;
  std::vector<QRgb> pixels;
  // The rows and columns the runs cover.
  int top = 0, bottom = 0, left = 0, right = 0;
};

constexpr int kStampMargin = 2;
constexpr int kLargestStamp = 64;

const TEllipseStamp& EllipseStamp(int w, int h, QRgb outline, QRgb fill) {
  using TKey = std::tuple<int, int, QRgb, QRgb>;
  thread_local std::map<TKey, TEllipseStamp> stamps;
  // The marks of a diagram come in runs of the same kind.
  thread_local std::optional<TKey> last_key;
  thread_local const TEllipseStamp* last = nullptr;
  const TKey key{w, h, outline, fill};
  if (last != nullptr && key == *last_key) return *last;
  if (const auto found = stamps.find(key); found != stamps.end()) {
    last_key = key;
    last = &found->second;
    return found->second;
  }
  // A few colours and sizes per picture: a bound keeps a long session small.
  if (stamps.size() >= 256) stamps.clear();
  TEllipseStamp& stamp = stamps[key];
  last_key = key;
  last = &stamp;
  QImage drawn(w + 2 * kStampMargin, h + 2 * kStampMargin, QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    // The pen as the canvas sets it for an outline of one pixel.
    QPen pen(QColor::fromRgba(outline));
    pen.setWidth(0);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    QPainter p(&drawn);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(pen);
    p.setBrush(QBrush(QColor::fromRgba(fill), Qt::SolidPattern));
    p.drawEllipse(QRect(kStampMargin, kStampMargin, w, h));
  }
  stamp.usable = true;
  stamp.top = stamp.left = std::numeric_limits<int>::max();
  stamp.bottom = stamp.right = std::numeric_limits<int>::min();
  for (int y = 0; y < drawn.height() && stamp.usable; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
    for (int x = 0; x < drawn.width(); ++x) {
      const int alpha = qAlpha(line[x]);
      if (alpha != 0 && alpha != 255) {
        stamp.usable = false;
        break;
      }
      if (alpha == 0) continue;
      if (!stamp.runs.empty() && stamp.runs.back().y == y &&
          stamp.runs.back().x + stamp.runs.back().count == x)
        ++stamp.runs.back().count;
      else
        stamp.runs.push_back({y, x, 1, static_cast<int>(stamp.pixels.size())});
      stamp.pixels.push_back(line[x]);
      stamp.top = std::min(stamp.top, y);
      stamp.bottom = std::max(stamp.bottom, y);
      stamp.left = std::min(stamp.left, x);
      stamp.right = std::max(stamp.right, x);
    }
  }
  return stamp;
}

// The pixel a colour sets on a 32-bit picture: an opaque one as the toolkit
// gives it, a system colour through the palette.
QRgb PixelOf(TColor color) {
  if ((color & 0xFF000000u) == 0x80000000u) return ToQColor(color).rgba();
  return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
              static_cast<int>((color >> 16) & 0xFF));
}

// Where ellipses may be copied from their stamps: a one-pixel solid pen in
// the copy mode with an opaque colour, a solid brush, and an unshared plain
// picture without a clip under the painter.
struct TStampTarget {
  uchar* bits = nullptr;
  qsizetype stride = 0;
  int width = 0, height = 0, dx = 0, dy = 0;
  QRgb outline = 0;
};

std::optional<TStampTarget> StampTarget(QPainter& painter, QImage* image, const TPen& pen,
                                        BrushStyle brush) {
  if (pen.mode != PenMode::Copy || pen.style != PenStyle::Solid || pen.width > 1 ||
      brush != BrushStyle::Solid)
    return std::nullopt;
  const QRgb outline = PixelOf(pen.color);
  if (qAlpha(outline) != 255 || painter.hasClipping() || !PlainRaster(painter, image) ||
      !image->isDetached())
    return std::nullopt;
  const QTransform& t = painter.deviceTransform();
  return TStampTarget{image->bits(),   image->bytesPerLine(),    image->width(),
                      image->height(), static_cast<int>(t.dx()), static_cast<int>(t.dy()),
                      outline};
}

// A small ellipse filled with `fill` copied from one drawn before; false
// where it must be drawn.
bool StampEllipse(const TStampTarget& target, QRgb fill, const QRect& r) {
  if (r.width() < 1 || r.height() < 1 || r.width() > kLargestStamp || r.height() > kLargestStamp ||
      qAlpha(fill) != 255)
    return false;
  const TEllipseStamp& stamp = EllipseStamp(r.width(), r.height(), target.outline, fill);
  if (!stamp.usable) return false;
  if (stamp.runs.empty()) return true;
  const int left = r.left() - kStampMargin + target.dx;
  const int top = r.top() - kStampMargin + target.dy;
  const QRgb* source = stamp.pixels.data();
  if (top + stamp.top >= 0 && top + stamp.bottom < target.height && left + stamp.left >= 0 &&
      left + stamp.right < target.width) {
    // Wholly on the picture, as nearly every mark is: no run is cut.
    for (const TEllipseStamp::TRun& run : stamp.runs) {
      QRgb* to =
          reinterpret_cast<QRgb*>(target.bits + (top + run.y) * target.stride) + left + run.x;
      for (int k = 0; k < run.count; ++k) to[k] = source[run.at + k];
    }
    return true;
  }
  for (const TEllipseStamp::TRun& run : stamp.runs) {
    const int y = top + run.y;
    if (y < 0 || y >= target.height) continue;
    const int from = std::max(left + run.x, 0);
    const int to = std::min(left + run.x + run.count, target.width);
    if (from >= to) continue;
    const QRgb* first = source + run.at + (from - left - run.x);
    std::copy(first, first + (to - from),
              reinterpret_cast<QRgb*>(target.bits + y * target.stride) + from);
  }
  return true;
}

QRect EllipseRect(int x1, int y1, int x2, int y2) {
  return QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized().adjusted(0, 0, -1, -1);
}

}  // namespace

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  const QRect r = EllipseRect(x1, y1, x2, y2);
  if (const auto target = StampTarget(*painter_, image_, pen, brush.style);
      target && StampEllipse(*target, PixelOf(brush.color), r))
    return;
  DrawFigure([r](QPainter& p) { p.drawEllipse(r); });
}

void DrawEllipses(TCanvas& canvas, std::span<const TEllipseMark> marks) {
  QPainter& painter = canvas.Painter();
  QPaintDevice* device = painter.device();
  QImage* image = device != nullptr && device->devType() == QInternal::Image
                      ? static_cast<QImage*>(device)
                      : nullptr;
  const auto target = StampTarget(painter, image, canvas.pen, canvas.brush.style);
  for (const TEllipseMark& m : marks) {
    canvas.brush.color = m.fill;
    if (target && StampEllipse(*target, PixelOf(m.fill), EllipseRect(m.x1, m.y1, m.x2, m.y2)))
      continue;
    canvas.Ellipse(m.x1, m.y1, m.x2, m.y2);
  }
}

void TCanvas::RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) {
  const QRect r = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).normalized();
  DrawFigure([r, rx, ry](QPainter& p) { p.drawRoundedRect(r, rx / 2.0, ry / 2.0); });
}

void TCanvas::Polygon(std::span<const QPoint> points) {
  if (points.empty()) return;
  DrawFigure(
      [points](QPainter& p) { p.drawPolygon(points.data(), static_cast<int>(points.size())); });
}

namespace {
// Angles of the radial through (x, y) from the centre of r, in Qt's 1/16 deg.
int RadialAngle16(const QRectF& r, int x, int y) {
  const double a = std::atan2(-(y - r.center().y()), x - r.center().x()) * 180.0 / M_PI;
  return static_cast<int>(std::lround(a * 16.0));
}

// The bounding rectangle and the counter-clockwise sweep from the start
// radial (x3, y3) to the end radial (x4, y4); equal radials sweep the full
// circle.
struct RadialSpan {
  QRectF rect;
  int start;
  int span;
};
RadialSpan Radials(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const QRectF r(QPointF(x1, y1), QPointF(x2, y2));
  const int a0 = RadialAngle16(r, x3, y3);
  int span = RadialAngle16(r, x4, y4) - a0;
  if (span <= 0) span += 360 * 16;
  return {r, a0, span};
}

}  // namespace

void TCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const RadialSpan a = Radials(x1, y1, x2, y2, x3, y3, x4, y4);
  ApplyModeFor(true);
  ApplyPen();
  painter_->drawArc(a.rect, a.start, a.span);
  ApplyModeFor(false);
}

void TCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const RadialSpan a = Radials(x1, y1, x2, y2, x3, y3, x4, y4);
  DrawFigure([a](QPainter& p) { p.drawPie(a.rect, a.start, a.span); });
}

void TCanvas::FillRect(const QRect& r) {
  if (brush.style == BrushStyle::Clear) return;
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (brush.style == BrushStyle::Solid)
    painter_->fillRect(r, ToQColor(brush.color));
  else
    painter_->fillRect(r, QBrush(ToQColor(brush.color), QtBrushStyle(brush.style)));
}

void TCanvas::FillRect(int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 == x2 || y1 == y2) return;
  FillRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void TCanvas::FillRects(std::span<const TFill> fills) {
  if (fills.empty()) return;
  const auto one_by_one = [&] {
    for (const TFill& f : fills) {
      brush = TBrush{f.color, BrushStyle::Solid};
      FillRect(f.x1, f.y1, f.x2, f.y2);
    }
  };
  // Written straight into the picture (or, under a clip, composed into a
  // layer drawn at once) where that gives the very same pixels: on a 32-bit
  // picture, without scaling, blending or antialiasing, in opaque colours.
  const QTransform& t = painter_->deviceTransform();
  if (fills.size() < 16 || !PlainRaster(*painter_, image_)) {
    one_by_one();
    return;
  }
  // The pixel of a colour; system colours come from the palette.
  const auto pixel_of = [](TColor c) {
    if ((c & 0xFF000000u) == 0x80000000u) return ToQColor(c).rgba();
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
  };
  QRect bounds;
  constexpr int kFar = 1 << 24;
  const auto far = [](int v) { return v < -kFar || v > kFar; };
  for (const TFill& f : fills) {
    if (far(f.x1) || far(f.x2) || far(f.y1) || far(f.y2) || qAlpha(pixel_of(f.color)) != 255) {
      one_by_one();
      return;
    }
    if (f.x1 != f.x2 && f.y1 != f.y2)
      bounds |= QRect(QPoint(std::min(f.x1, f.x2), std::min(f.y1, f.y2)),
                      QPoint(std::max(f.x1, f.x2) - 1, std::max(f.y1, f.y2) - 1));
  }
  brush = TBrush{fills.back().color, BrushStyle::Solid};
  if (bounds.isEmpty()) return;
  // A picture shared with a copy would part from the painter's pixels
  // when written to.
  const bool clipped = painter_->hasClipping() || !image_->isDetached();
  // Into the picture itself, or a layer as large as what the fills cover.
  QImage layer;
  QImage& target = clipped ? layer : *image_;
  QPoint origin(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  if (clipped) {
    if (static_cast<double>(bounds.width()) * bounds.height() > 16.0 * 1024 * 1024) {
      one_by_one();
      return;
    }
    layer = QImage(bounds.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    origin = -bounds.topLeft();
  }
  uchar* bits = target.bits();
  const qsizetype stride = target.bytesPerLine();
  const int width = target.width(), height = target.height();
  for (const TFill& f : fills) {
    // Right and bottom edges excluded, clamped to the picture.
    const int x1 = std::max(std::min(f.x1, f.x2) + origin.x(), 0);
    const int x2 = std::min(std::max(f.x1, f.x2) + origin.x(), width);
    const int y1 = std::max(std::min(f.y1, f.y2) + origin.y(), 0);
    const int y2 = std::min(std::max(f.y1, f.y2) + origin.y(), height);
    if (x1 >= x2 || y1 >= y2) continue;
    const QRgb pixel = pixel_of(f.color);
    for (int y = y1; y < y2; ++y) {
      auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
      std::fill(row + x1, row + x2, pixel);
    }
  }
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (clipped) painter_->drawImage(bounds.topLeft(), layer);
}

void TCanvas::FrameRect(const QRect& r) {
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->setPen(QPen(ToQColor(brush.color), 0));
  painter_->setBrush(Qt::NoBrush);
  painter_->drawRect(r.adjusted(0, 0, -1, -1));
}

namespace {

// A string measured and laid out in a font on a device. Shaping a string
// is most of the cost of drawing or measuring a short text, and the texts
// of charts and diagrams repeat from paint to paint (axis numbers, labels,
// single characters). Drawn as glyph runs, a laid-out string gives the
// same pixels as drawing it on a raster surface. Decorated fonts
// (underline, strike-out) draw their lines from the text item, so they
// are drawn as text.
struct TShapedText {
  bool laid_out = false;
  QList<QGlyphRun> runs;
  qreal ascent = 0;  // of the laid-out line, whose top is at 0
  int advance = -1;  // -1: not yet measured
};

// The laid-out texts of each font on each device density. Each painting
// thread keeps its own; past a few thousand texts (more than a paint
// draws) it starts again rather than growing without end.
class TShapedTexts {
 public:
  TShapedText& Entry(const QFont& font, const QPaintDevice* device, const QString& text) {
    Texts& texts = FontTexts(font, device);
    if (const auto found = texts.find(text); found != texts.end()) return *found;
    if (entries_ >= kMaxEntries) {
      Clear();
      return Entry(font, device, text);
    }
    ++entries_;
    return texts[text];
  }

  void Clear() {
    fonts_.clear();
    entries_ = 0;
    last_ = nullptr;
    last_font_.reset();
  }

 private:
  using Texts = QHash<QString, TShapedText>;
  static constexpr qsizetype kMaxEntries = 4096;

  // Kept while the font and density stay the same, as a text drawn a
  // character at a time asks for them for each character.
  Texts& FontTexts(const QFont& font, const QPaintDevice* device) {
    const int dpi_x = device->logicalDpiX(), dpi_y = device->logicalDpiY();
    if (last_ == nullptr || dpi_x != last_dpi_x_ || dpi_y != last_dpi_y_ || font != *last_font_) {
      last_font_ = font;
      last_dpi_x_ = dpi_x;
      last_dpi_y_ = dpi_y;
      last_ = &fonts_[font.key() + QChar(0x1F) + QString::number(dpi_x) + QChar(',') +
                      QString::number(dpi_y)];
    }
    return *last_;
  }

  std::map<QString, Texts> fonts_;  // node-based: last_ stays valid
  qsizetype entries_ = 0;
  std::optional<QFont> last_font_;
  int last_dpi_x_ = -1, last_dpi_y_ = -1;
  Texts* last_ = nullptr;
};

TShapedTexts& ThreadTexts() {
  thread_local TShapedTexts texts;
  // The application's own thread would keep its texts until after main
  // returns, when the fonts they hold are gone: they go with the
  // application. Other threads end while it runs.
  thread_local const QCoreApplication* watched = nullptr;
  const QCoreApplication* app = QCoreApplication::instance();
  if (app != nullptr && app != watched && QThread::currentThread() == app->thread()) {
    watched = app;
    qAddPostRoutine([] {
      ThreadTexts().Clear();
      watched = nullptr;
    });
  }
  return texts;
}

TShapedText& ShapedTextEntry(const QFont& font, const QPaintDevice* device, const QString& text) {
  return ThreadTexts().Entry(font, device, text);
}

const TShapedText& ShapedText(const QFont& font, QPaintDevice* device, const QString& text) {
  TShapedText& shaped = ShapedTextEntry(font, device, text);
  if (shaped.laid_out) return shaped;
  QTextLayout layout(text, font, device);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  shaped.ascent = line.ascent();
  shaped.runs = layout.glyphRuns();
  shaped.laid_out = true;
  return shaped;
}

// The average advance of lower-case text, per unit of the font's size: the
// letters and the space weighted by how often English text uses them, the
// classic rule font tables give their average width by. Measured from the
// advances rather than read from the face's own table, so that a face and
// its metric twin (which may state the average otherwise) stretch alike.
double AverageWidthPerSize(const QFont& font) {
  static constexpr std::pair<char, int> kFrequency[] = {
      {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14},
      {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20}, {'n', 56},
      {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71}, {'u', 31},
      {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166}};
  constexpr int kProbeSize = 240;
  thread_local std::map<std::tuple<QString, int, bool>, double> known;
  const auto key = std::make_tuple(font.family(), static_cast<int>(font.weight()), font.italic());
  if (const auto it = known.find(key); it != known.end()) return it->second;
  QFont probe = font;
  probe.setPixelSize(kProbeSize);
  probe.setStretch(QFont::Unstretched);
  const QFontMetricsF fm(probe);
  double sum = 0;
  for (const auto& [letter, weight] : kFrequency)
    sum += weight * fm.horizontalAdvance(QChar(letter));
  const double per_size = sum / 1000.0 / kProbeSize;
  known.emplace(key, per_size);
  return per_size;
}

// The toolkit's font for a font description, at the size and width it
// gives.
QFont FaceOf(const TFontSpec& font) {
  QFont f(ToQt(font.name));
  // A character height is the face's pixel size, the same on every device;
  // points follow the device's dots per inch.
  const int size = std::max(std::abs(font.size), 1);
  if (font.size < 0)
    f.setPixelSize(size);
  else
    f.setPointSize(size);
  if (font.weight > 0)
    f.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
  else
    f.setBold(font.bold);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStrikeOut(font.strikeout);
  if (font.width > 0) {
    // The width is in the size's own unit, so the face's natural average
    // width is taken in that unit too.
    const double natural = AverageWidthPerSize(f) * size;
    if (natural > 0)
      f.setStretch(
          std::clamp(static_cast<int>(std::lround(100.0 * font.width / natural)), 1, 4000));
  }
  return f;
}

// The height of one line of text in `font` as TextHeight gives it: the
// glyph font's line is that of its first backing face.
int CellHeightOf(const TFontSpec& font) {
  const QFont f = FaceOf(font);
  if (IsGlyphFontName(font.name))
    return static_cast<int>(std::ceil(GlyphTextSize(f, std::string_view()).height()));
  return QFontMetrics(f).height();
}

}  // namespace

void TFontSpec::SetCellHeight(int pixels) {
  const int target = std::max(pixels, 1);
  using Key = std::tuple<std::string, int, bool, bool, int, int>;
  thread_local std::map<Key, int> known;
  const Key key{name, weight, bold, italic, width, target};
  if (const auto it = known.find(key); it != known.end()) {
    size = it->second;
    return;
  }
  // A face's cell is somewhat taller than its em: start from the ratio at a
  // large probe height, then step to the largest height that still fits.
  TFontSpec probe = *this;
  probe.size = -100;
  const int probe_cell = std::max(CellHeightOf(probe), 1);
  int em = std::max(1, target * 100 / probe_cell);
  const auto cell = [&probe](int e) {
    probe.size = -e;
    return CellHeightOf(probe);
  };
  while (em > 1 && cell(em) > target) --em;
  // No face has a line shorter than a quarter of its em: the bound ends the
  // search where the font system measures nothing.
  while (em < 4 * target && cell(em + 1) <= target) ++em;
  // A bound keeps a long session's table small.
  if (known.size() >= 4096) known.clear();
  known.emplace(key, -em);
  size = -em;
}

QFont TCanvas::QtFont() const {
  if (metrics_font_ && metrics_spec_.name == font.name && metrics_spec_.size == font.size &&
      metrics_spec_.bold == font.bold && metrics_spec_.italic == font.italic &&
      metrics_spec_.underline == font.underline && metrics_spec_.strikeout == font.strikeout &&
      metrics_spec_.width == font.width && metrics_spec_.weight == font.weight)
    return *metrics_font_;
  const QFont f = FaceOf(font);
  metrics_spec_ = font;
  metrics_font_ = f;
  metrics_.reset();
  return f;
}

int TCanvas::FontPoints() const {
  if (font.size >= 0) return std::max(font.size, 1);
  const int dpi = std::max(painter_->device()->logicalDpiY(), 1);
  return static_cast<int>(std::lround(-static_cast<double>(font.size) * 72.0 / dpi));
}

int TCanvas::FontPixels() const {
  if (font.size < 0) return -font.size;
  const int dpi = std::max(painter_->device()->logicalDpiY(), 1);
  return static_cast<int>(std::lround(std::max(font.size, 1) * dpi / 72.0));
}

int TCanvas::Advance(std::string_view text, const QString& qt) {
  const QFontMetrics& fm = Metrics();
  int* known =
      text.size() == 1 ? &char_advances_[static_cast<unsigned char>(text.front())] : nullptr;
  if (known != nullptr && *known >= 0) return *known;
  // Styled text switches between fonts character by character, which
  // starts the canvas's own advances again; the laid-out texts keep them.
  TShapedText& shaped = ShapedTextEntry(*metrics_font_, painter_->device(), qt);
  if (shaped.advance < 0) shaped.advance = fm.horizontalAdvance(qt);
  if (known != nullptr) *known = shaped.advance;
  return shaped.advance;
}

const QFontMetrics& TCanvas::Metrics() const {
  const QFont f = QtFont();  // drops the metrics when the font changed
  if (!metrics_) {
    metrics_.emplace(f, painter_->device());
    char_advances_.fill(-1);
  }
  return *metrics_;
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  if (OnTextOut) OnTextOut(x, y, text, font);
  const QFont f = QtFont();
  // Text in the glyph font is a string of glyph codes, drawn through the
  // glyph layer; any other font draws 1251 text.
  const bool glyphs = IsGlyphFontName(font.name);
  const QFontMetrics& fm = Metrics();
  const QString s = glyphs ? QString() : ToQt(text);
  const QRect cell = glyphs ? QRect(0, 0, TextWidth(text), TextHeight(text))
                            : QRect(0, 0, Advance(text, s), fm.height());
  // Pixels drawn unscaled; a printer or picture file keeps the characters
  // of a text, which glyph runs lack.
  const bool raster = painter_->paintEngine() != nullptr &&
                      painter_->paintEngine()->type() == QPaintEngine::Raster &&
                      painter_->transform().type() <= QTransform::TxTranslate;
  const bool as_glyph_runs = !glyphs && !f.underline() && !f.strikeOut() && raster;
  // The text's glyphs with the top of its cell at `top_left`.
  const auto draw_glyph_runs = [&](QPointF top_left) {
    const TShapedText& shaped = ShapedText(f, painter_->device(), s);
    for (const QGlyphRun& run : shaped.runs)
      painter_->drawGlyphRun(top_left + QPointF(0, fm.ascent() - shaped.ascent), run);
  };
  if (as_glyph_runs && font.angle == 0) {
    // The common case, a level text drawn on pixels, without saving and
    // restoring the whole painter for it (styled text comes a character at
    // a time): only what it changes is put back.
    const QPainter::CompositionMode mode = painter_->compositionMode();
    if (mode != QPainter::CompositionMode_SourceOver)
      painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (brush.style != BrushStyle::Clear)
      painter_->fillRect(cell.translated(x, y), ToQColor(brush.color));
    const QPen previous = painter_->pen();
    painter_->setPen(ToQColor(font.color));
    draw_glyph_runs(QPointF(x, y));
    painter_->setPen(previous);
    if (mode != QPainter::CompositionMode_SourceOver) painter_->setCompositionMode(mode);
    pen_pos_ = QPoint(x + cell.width(), y);
    return;
  }
  painter_->save();
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->setFont(f);
  painter_->translate(x, y);
  if (font.angle != 0) painter_->rotate(-font.angle / 10.0);
  if (brush.style != BrushStyle::Clear) painter_->fillRect(cell, ToQColor(brush.color));
  painter_->setPen(ToQColor(font.color));
  if (glyphs) {
    DrawGlyphText(*painter_, f, QPointF(0, 0), text);
  } else if (as_glyph_runs) {
    draw_glyph_runs(QPointF(0, 0));
  } else {
    painter_->drawText(0, fm.ascent(), s);
  }
  painter_->restore();
  pen_pos_ = QPoint(x + cell.width(), y);
}

void TCanvas::TextRect(const QRect& clip, int x, int y, std::string_view text) {
  painter_->save();
  painter_->setClipRect(clip, Qt::IntersectClip);
  TextOut(x, y, text);
  painter_->restore();
}

int TCanvas::TextWidth(std::string_view text) {
  if (IsGlyphFontName(font.name))
    return static_cast<int>(std::ceil(GlyphTextSize(QtFont(), text).width()));
  return Advance(text, ToQt(text));
}

int TCanvas::TextHeight(std::string_view text) {
  if (IsGlyphFontName(font.name))
    return static_cast<int>(std::ceil(GlyphTextSize(QtFont(), text).height()));
  return Metrics().height();
}

TColor TCanvas::Pixel(int x, int y) const {
  if (!image_ || !image_->valid(x, y)) return clNone;
  return FromQColor(QColor::fromRgb(image_->pixel(x, y)));
}

void TCanvas::SetPixel(int x, int y, TColor color) {
  painter_->setCompositionMode(QPainter::CompositionMode_Source);
  painter_->setPen(QPen(ToQColor(color), 0));
  painter_->drawPoint(x, y);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::Draw(int x, int y, const QImage& image) {
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->drawImage(x, y, image);
}

void TCanvas::DrawAnd(int x, int y, const QImage& image) {
  const bool pixels = OnPixelSurface();
  painter_->setCompositionMode(pixels ? QPainter::RasterOp_SourceAndDestination
                                      : QPainter::CompositionMode_SourceOver);
  painter_->drawImage(x, y, image);
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void TCanvas::StretchDraw(const QRect& r, const QImage& image) {
  painter_->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_->drawImage(r, image);
}

void TCanvas::SetClipRect(const QRect& r) {
  painter_->setClipRect(r);
}
void TCanvas::ClearClip() {
  painter_->setClipping(false);
}

}  // namespace pendrel::platform
