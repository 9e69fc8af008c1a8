/*
 * Parses metafile bytes into figures and paints those figures later, so drawing never touches the
 * bytes again. LoadFromBytes checks the header, works out the frame in device pixels, then walks
 * the records and hands each one to a TPlayer. The player keeps the drawing state, the object
 * table and the open path, and maps coordinates as it reads them, so a mapping record affects only
 * the points that follow it. Emit copies the current pen, brush and fill rule into a figure.
 * TReader does no range checks in its getters: callers test the range first, with Has or against
 * the record size.
 */
#include "platform/emf_picture.h"

#include <QPainter>
#include <QPen>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>

#include "platform/os.h"

namespace pendrel::platform {

namespace {

// Record types of the format (MS-EMF, section 2.1.1).
enum : std::uint32_t {
  kHeader = 1,
  kPolygon = 3,
  kPolyline = 4,
  kPolylineTo = 6,
  kPolyPolyline = 7,
  kPolyPolygon = 8,
  kSetWindowExtEx = 9,
  kSetWindowOrgEx = 10,
  kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12,
  kEof = 14,
  kSetMapMode = 17,
  kSetPolyFillMode = 19,
  kMoveToEx = 27,
  kSaveDC = 33,
  kRestoreDC = 34,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kLineTo = 54,
  kBeginPath = 59,
  kEndPath = 60,
  kCloseFigure = 61,
  kFillPath = 62,
  kStrokeAndFillPath = 63,
  kStrokePath = 64,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolylineTo16 = 89,
  kPolyPolyline16 = 90,
  kPolyPolygon16 = 91,
  kExtCreatePen = 95,
};
constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
// The two map modes in which the window and viewport extents scale coordinates; in the others
// Device applies the origins alone.
constexpr int kIsotropic = 7, kAnisotropic = 8;
constexpr std::uint32_t kStockObject = 0x80000000;

struct TPenState {
  bool Visible = true;
  QColor Color = Qt::black;
  double Width = 0;  // logical units
  Qt::PenStyle Style = Qt::SolidLine;
};
struct TBrushState {
  bool Visible = true;
  QColor Color = Qt::white;
  Qt::BrushStyle Style = Qt::SolidPattern;
};
// An entry of the object table. Pens and brushes share one index space, so IsPen tells which of
// the two members counts; the other keeps its defaults.
struct TObject {
  bool IsPen = false;
  TPenState Pen;
  TBrushState Brush;
};

// What SaveDC keeps: the mapping, the selected pen and brush, the fill mode.
struct TDrawState {
  int MapMode = 1;
  QPointF WindowOrg, ViewportOrg;
  QSizeF WindowExt{1, 1}, ViewportExt{1, 1};
  TPenState Pen;
  TBrushState Brush;
  Qt::FillRule FillRule = Qt::OddEvenFill;
  // Already mapped to device pixels, unlike the pen width, which stays logical until Emit.
  QPointF Position;
};

class TReader {
 public:
  explicit TReader(std::string_view bytes) : bytes_(bytes) {}
  // Compares by subtraction because offset + n could wrap around. With 100 bytes, offset 96 and n
  // 8, only 4 bytes are left and the answer is false.
  bool Has(std::size_t offset, std::size_t n) const {
    return offset <= bytes_.size() && n <= bytes_.size() - offset;
  }
  // Puts the value together from little-endian bytes, whatever the byte order of the host or the
  // alignment of the offset. The cast to unsigned char keeps bytes above 0x7F from being
  // sign-extended into the higher bits. The caller must know that all four bytes exist.
  std::uint32_t U32(std::size_t offset) const {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes_[offset + i]);
    return v;
  }
  std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
  // The cast to 16 bits restores the sign: the bytes FF FF give 65535 as an int and -1 as the
  // result.
  std::int16_t I16(std::size_t offset) const {
    return static_cast<std::int16_t>(static_cast<unsigned char>(bytes_[offset]) |
                                     (static_cast<unsigned char>(bytes_[offset + 1]) << 8));
  }

 private:
  std::string_view bytes_;
};

// Red is in the lowest byte, then green, then blue: 0x000000FF is pure red. The top byte is
// ignored.
QColor ColorRef(std::uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

// Only the low four bits hold the dash style; the higher ones carry other pen attributes and must
// be masked off. 0x10002 gives 2, a dotted line. Values without a case here draw solid.
Qt::PenStyle PenStyleOf(std::uint32_t style) {
  switch (style & 0x0F) {
    case 1:
      return Qt::DashLine;
    case 2:
      return Qt::DotLine;
    case 3:
      return Qt::DashDotLine;
    case 4:
      return Qt::DashDotDotLine;
    case 5:
      return Qt::NoPen;
    default:
      return Qt::SolidLine;
  }
}

Qt::BrushStyle HatchOf(std::uint32_t hatch) {
  switch (hatch) {
    case 0:
      return Qt::HorPattern;
    case 1:
      return Qt::VerPattern;
    case 2:
      return Qt::FDiagPattern;
    case 3:
      return Qt::BDiagPattern;
    case 4:
      return Qt::CrossPattern;
    default:
      return Qt::DiagCrossPattern;
  }
}

// The stock objects that SelectObject names with the top bit set.
std::optional<TObject> StockObject(std::uint32_t index) {
  // Starts as a visible white solid brush and a visible black solid pen, so each case sets only
  // what differs; case 7, the black pen, needs nothing but the flag.
  TObject o;
  const auto brush = [&o](int grey) {
    o.Brush.Color = QColor(grey, grey, grey);
    return o;
  };
  switch (index & ~kStockObject) {
    case 0:
      return brush(255);
    case 1:
      return brush(192);
    case 2:
      return brush(128);
    case 3:
      return brush(64);
    case 4:
      return brush(0);
    case 5:
      o.Brush.Visible = false;
      return o;
    case 6:
      o.IsPen = true;
      o.Pen.Color = Qt::white;
      return o;
    case 7:
      o.IsPen = true;
      return o;
    case 8:
      o.IsPen = true;
      o.Pen.Visible = false;
      return o;
    default:
      // An index that is neither a brush nor a pen here gives no object, and the selection then
      // stays as it was.
      return std::nullopt;
  }
}

class TPlayer {
 public:
  TPlayer(const TReader& r, std::vector<TMetafilePicture::TFigure>& figures)
      : r_(r), figures_(figures) {}

  // Maps a logical point to device pixels with the state as it is now. With window origin 100,
  // window extent 1000, viewport extent 500 and viewport origin 10, x = 600 becomes (600 - 100) *
  // 0.5 + 10 = 260. A zero window extent scales by 1 instead of dividing by zero.
  QPointF Device(double x, double y) const {
    const TDrawState& s = state_;
    if (s.MapMode == kIsotropic || s.MapMode == kAnisotropic) {
      const double sx = s.WindowExt.width() != 0 ? s.ViewportExt.width() / s.WindowExt.width() : 1;
      const double sy =
          s.WindowExt.height() != 0 ? s.ViewportExt.height() / s.WindowExt.height() : 1;
      return {(x - s.WindowOrg.x()) * sx + s.ViewportOrg.x(),
              (y - s.WindowOrg.y()) * sy + s.ViewportOrg.y()};
    }
    return {x - s.WindowOrg.x() + s.ViewportOrg.x(), y - s.WindowOrg.y() + s.ViewportOrg.y()};
  }
  // Scales by the horizontal ratio alone, since a pen has one width. Extents may be negative to
  // mirror the picture, so the absolute value is taken.
  double DeviceWidth(double w) const {
    const TDrawState& s = state_;
    if ((s.MapMode == kIsotropic || s.MapMode == kAnisotropic) && s.WindowExt.width() != 0)
      return std::abs(w * s.ViewportExt.width() / s.WindowExt.width());
    return std::abs(w);
  }

  // The points of a poly record: `count` points from `offset`, 32- or 16-bit.
  std::optional<QPolygonF> Points(std::size_t offset, std::uint32_t count, bool small,
                                  std::size_t end) const {
    const std::size_t size = small ? 4 : 8;
    // Dividing the room left, rather than multiplying the count, cannot overflow, and the min
    // stops the subtraction from wrapping when the offset lies past the end. With 20 bytes left,
    // five 16-bit points fit and a count of 6 is refused. This must come before reserve, which
    // would otherwise allocate whatever a broken count asks for.
    if (count > (end - std::min(end, offset)) / size) return std::nullopt;
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(count));
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::size_t at = offset + i * size;
      if (small)
        points.append(Device(r_.I16(at), r_.I16(at + 2)));
      else
        points.append(Device(r_.I32(at), r_.I32(at + 4)));
    }
    return points;
  }

  // Takes a path already in device pixels. The pen and brush are copied, so later selections do
  // not change a figure that was emitted, and one that would neither stroke nor fill is not
  // stored.
  void Emit(const QPainterPath& path, bool stroke, bool fill) {
    TMetafilePicture::TFigure f;
    f.Path = path;
    f.Path.setFillRule(state_.FillRule);
    f.Stroke = stroke && state_.Pen.Visible && state_.Pen.Style != Qt::NoPen;
    f.Fill = fill && state_.Brush.Visible;
    if (!f.Stroke && !f.Fill) return;
    f.PenColor = state_.Pen.Color;
    f.PenWidth = DeviceWidth(state_.Pen.Width);
    f.PenStyle = state_.Pen.Style;
    f.BrushColor = state_.Brush.Color;
    f.BrushStyle = state_.Brush.Style;
    figures_.push_back(std::move(f));
  }

  // A poly-line or polygon record, inside a path or drawn at once.
  void Poly(const QPolygonF& points, bool closed) {
    if (points.isEmpty()) return;
    QPainterPath p;
    p.addPolygon(points);
    if (closed) p.closeSubpath();
    // Inside a path the shape is only collected; pen and brush are those selected when the path is
    // filled or stroked.
    if (in_path_) {
      path_.addPath(p);
      return;
    }
    Emit(p, true, closed);
  }

  // The body holds 16 bytes of bounds, the number of polygons, the total of points, one count per
  // polygon, and then all the points in a row. Any mismatch drops the whole record.
  void PolyPoly(std::size_t body, std::size_t end, bool small, bool closed) {
    if (end < body + 24) return;
    const std::uint32_t polys = r_.U32(body + 16);
    const std::uint32_t total = r_.U32(body + 20);
    const std::size_t counts = body + 24;
    if (polys > (end - counts) / 4) return;
    const std::size_t at = counts + polys * std::size_t{4};
    // Summed in 64 bits so that large counts cannot wrap round to match the total. Equality with
    // the total is what keeps every slice taken below inside the points that were read.
    std::uint64_t sum = 0;
    for (std::uint32_t i = 0; i < polys; ++i) sum += r_.U32(counts + i * 4);
    if (sum != total) return;
    const std::optional<QPolygonF> all = Points(at, total, small, end);
    if (!all) return;
    // All parts go into one path, so the fill rule works across them: with the odd-even rule, a
    // polygon inside another one cuts a hole.
    QPainterPath p;
    qsizetype from = 0;
    for (std::uint32_t i = 0; i < polys; ++i) {
      const auto n = static_cast<qsizetype>(r_.U32(counts + i * 4));
      p.addPolygon(all->mid(from, n));
      if (closed) p.closeSubpath();
      from += n;
    }
    if (in_path_)
      path_.addPath(p);
    else
      Emit(p, true, closed);
  }

  void LineTo(const QPointF& to) {
    if (in_path_) {
      // A MoveTo before BeginPath leaves only the position behind, as the path starts empty.
      // Without this the line would start at (0, 0), where an empty QPainterPath begins.
      if (path_.elementCount() == 0) path_.moveTo(state_.Position);
      path_.lineTo(to);
    } else {
      QPainterPath p(state_.Position);
      p.lineTo(to);
      Emit(p, true, false);
    }
    state_.Position = to;
  }

  // Lines on from the current position through every point: one figure
  // for the record (its points joined as one line), not one a point, so a
  // picture never holds more figures than its records.
  void PolylineTo(const QPolygonF& points) {
    if (in_path_) {
      for (const QPointF& to : points) LineTo(to);
      return;
    }
    // The points must not be empty, because the last one becomes the new position; Record returns
    // before the call when they are.
    QPainterPath p(state_.Position);
    for (const QPointF& to : points) p.lineTo(to);
    Emit(p, true, false);
    state_.Position = points.back();
  }

  // Plays one record. The size includes the 8 bytes of type and size, so the body starts after
  // them, and the caller has checked that the whole record lies within the data. Each case must
  // call need with the body bytes it reads before it uses u or i32; a record that is too short is
  // skipped.
  void Record(std::uint32_t type, std::size_t at, std::size_t size) {
    const std::size_t end = at + size;
    const std::size_t body = at + 8;
    const auto u = [&](std::size_t i) { return r_.U32(body + i); };
    const auto i32 = [&](std::size_t i) { return r_.I32(body + i); };
    const auto need = [&](std::size_t n) { return size >= 8 + n; };
    switch (type) {
      case kPolygon:
      case kPolyline:
      case kPolygon16:
      case kPolyline16:
      case kPolylineTo:
      case kPolylineTo16: {
        // 16 bytes of bounds and the point count come before the points.
        if (!need(20)) return;
        const bool small = type == kPolygon16 || type == kPolyline16 || type == kPolylineTo16;
        const std::optional<QPolygonF> points = Points(body + 20, u(16), small, end);
        if (!points || points->isEmpty()) return;
        if (type == kPolylineTo || type == kPolylineTo16) {
          PolylineTo(*points);
          return;
        }
        Poly(*points, type == kPolygon || type == kPolygon16);
        return;
      }
      case kPolyPolyline:
      case kPolyPolygon:
      case kPolyPolyline16:
      case kPolyPolygon16:
        PolyPoly(body, end, type == kPolyPolyline16 || type == kPolyPolygon16,
                 type == kPolyPolygon || type == kPolyPolygon16);
        return;
      case kSetWindowExtEx:
        if (need(8)) state_.WindowExt = QSizeF(i32(0), i32(4));
        return;
      case kSetWindowOrgEx:
        if (need(8)) state_.WindowOrg = QPointF(i32(0), i32(4));
        return;
      case kSetViewportExtEx:
        if (need(8)) state_.ViewportExt = QSizeF(i32(0), i32(4));
        return;
      case kSetViewportOrgEx:
        if (need(8)) state_.ViewportOrg = QPointF(i32(0), i32(4));
        return;
      case kSetMapMode:
        if (need(4)) state_.MapMode = i32(0);
        return;
      case kSetPolyFillMode:
        if (need(4)) state_.FillRule = u(0) == 2 ? Qt::WindingFill : Qt::OddEvenFill;
        return;
      case kMoveToEx:
        if (!need(8)) return;
        state_.Position = Device(i32(0), i32(4));
        if (in_path_) path_.moveTo(state_.Position);
        return;
      case kLineTo:
        if (need(8)) LineTo(Device(i32(0), i32(4)));
        return;
      case kSaveDC:
        saved_.push_back(state_);
        return;
      case kRestoreDC: {
        // A negative count goes that many states back; anything else is
        // taken as the last one. Negated in 64 bits: the most negative count
        // has no positive twin in 32.
        const std::int64_t n = need(4) && i32(0) < 0 ? -static_cast<std::int64_t>(i32(0)) : 1;
        // Stops when nothing is saved, so a huge count costs no more than the states there are.
        // With two states saved, -2 brings back the older one and leaves none.
        for (std::int64_t k = 0; k < n && !saved_.empty(); ++k) {
          state_ = saved_.back();
          saved_.pop_back();
        }
        return;
      }
      case kCreatePen: {
        if (!need(20)) return;
        TObject o;
        o.IsPen = true;
        o.Pen.Style = PenStyleOf(u(4));
        o.Pen.Visible = o.Pen.Style != Qt::NoPen;
        o.Pen.Width = i32(8);
        o.Pen.Color = ColorRef(u(16));
        // Creating an object under an index already in use replaces the old one. The map takes any
        // index from the file without allocating a table up to it.
        objects_[u(0)] = o;
        return;
      }
      case kExtCreatePen: {
        if (!need(36)) return;
        TObject o;
        o.IsPen = true;
        o.Pen.Style = PenStyleOf(u(20));
        o.Pen.Width = u(24);
        // A hollow brush style makes the pen draw nothing.
        o.Pen.Visible = o.Pen.Style != Qt::NoPen && u(28) != 1;
        o.Pen.Color = ColorRef(u(32));
        objects_[u(0)] = o;
        return;
      }
      case kCreateBrushIndirect: {
        if (!need(16)) return;
        TObject o;
        const std::uint32_t style = u(4);
        o.Brush.Visible = style != 1;
        o.Brush.Color = ColorRef(u(8));
        // Only style 2 is hatched. Other visible styles, pattern brushes among them, are filled
        // solid with the record's colour.
        o.Brush.Style = style == 2 ? HatchOf(u(12)) : Qt::SolidPattern;
        objects_[u(0)] = o;
        return;
      }
      case kSelectObject: {
        if (!need(4)) return;
        std::optional<TObject> o;
        if (u(0) & kStockObject) {
          o = StockObject(u(0));
        } else if (auto it = objects_.find(u(0)); it != objects_.end()) {
          o = it->second;
        }
        // An unknown index changes nothing. A known object is copied into the state, so deleting
        // it later does not affect the selected pen or brush.
        if (!o) return;
        if (o->IsPen)
          state_.Pen = o->Pen;
        else
          state_.Brush = o->Brush;
        return;
      }
      case kDeleteObject:
        if (need(4)) objects_.erase(u(0));
        return;
      case kBeginPath:
        in_path_ = true;
        path_ = QPainterPath();
        return;
      case kEndPath:
        // Ends the collecting but keeps the path, which a following fill or stroke record still
        // needs.
        in_path_ = false;
        return;
      case kCloseFigure:
        if (in_path_) path_.closeSubpath();
        return;
      case kFillPath:
      case kStrokePath:
      case kStrokeAndFillPath:
        // Filling alone leaves out the stroke and stroking alone leaves out the fill; the third
        // type does both. The path is then emptied so that a second such record does not draw it
        // again.
        Emit(path_, type != kFillPath, type != kStrokePath);
        path_ = QPainterPath();
        in_path_ = false;
        return;
      default:
        return;
    }
  }

 private:
  const TReader& r_;
  std::vector<TMetafilePicture::TFigure>& figures_;
  TDrawState state_;
  std::vector<TDrawState> saved_;
  // Not part of the saved state: restoring brings back the selected pen and brush but leaves
  // created and deleted objects as they are.
  std::map<std::uint32_t, TObject> objects_;
  bool in_path_ = false;
  QPainterPath path_;
};

}  // namespace

void TMetafilePicture::Clear() {
  loaded_ = false;
  frame_ = {};
  figures_.clear();
}

bool TMetafilePicture::LoadFromFile(const std::string& path) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes)) {
    Clear();
    return false;
  }
  return LoadFromBytes(bytes);
}

bool TMetafilePicture::LoadFromBytes(std::string_view bytes) {
  // Comes first so that every failure below leaves no figures and Empty() true, even after an
  // earlier successful load.
  Clear();
  const TReader r(bytes);
  // The header: type, size, bounds, frame (0.01 mm), signature ... the
  // reference device in pixels (offset 72) and in millimetres (offset 80).
  if (!r.Has(0, 88) || r.U32(0) != kHeader || r.U32(40) != kSignature) return false;
  const std::uint32_t header_size = r.U32(4);
  if (header_size < 88 || !r.Has(0, header_size)) return false;
  const double device_w = r.I32(72), device_h = r.I32(76);
  const double mm_w = r.I32(80), mm_h = r.I32(84);
  if (device_w <= 0 || device_h <= 0 || mm_w <= 0 || mm_h <= 0) return false;
  // Pixels per 0.01 mm. A device of 1920 pixels and 480 mm gives 1920 / 48000 = 0.04, so a frame
  // edge at 5000 (50 mm) falls on pixel 200.
  const double per_x = device_w / (mm_w * 100), per_y = device_h / (mm_h * 100);
  frame_ = QRectF(QPointF(r.I32(24) * per_x, r.I32(28) * per_y),
                  QPointF(r.I32(32) * per_x, r.I32(36) * per_y))
               .normalized();
  if (frame_.width() <= 0 || frame_.height() <= 0) {
    // No usable frame: the bounds (device pixels, both edges inside).
    frame_ = QRectF(QPointF(r.I32(8), r.I32(12)), QPointF(r.I32(16) + 1.0, r.I32(20) + 1.0))
                 .normalized();
    // StretchDraw divides by the frame's width and height, so a picture without an area must not
    // load.
    if (frame_.width() <= 0 || frame_.height() <= 0) return false;
  }
  TPlayer player(r, figures_);
  // The header's own size says where the records begin, since a header may be longer than 88
  // bytes.
  std::size_t at = header_size;
  while (r.Has(at, 8)) {
    const std::uint32_t type = r.U32(at);
    const std::uint32_t size = r.U32(at + 4);
    // Records are whole multiples of 4 bytes; a broken size ends the picture
    // with what was read so far.
    if (size < 8 || size % 4 != 0 || !r.Has(at, size)) break;
    if (type == kEof) break;
    player.Record(type, at, size);
    at += size;
  }
  // Set only here, after the last check. Data that ends without an end record still counts as
  // loaded.
  loaded_ = true;
  return true;
}

void TMetafilePicture::StretchDraw(QPainter& painter, const QRect& target) const {
  if (!loaded_ || target.isEmpty()) return;
  painter.save();
  // Set before the transform, because the target is in the caller's coordinates. It intersects
  // with a clip the caller already has instead of replacing it.
  painter.setClipRect(target, Qt::IntersectClip);
  // The step written last acts first on a point: move the frame's corner to zero, scale, then move
  // to the target. With the frame's left at 10 and width 200, and a target at 50 and 100 wide, x =
  // 110 becomes 100 * 0.5 + 50 = 100.
  QTransform t;
  t.translate(target.left(), target.top());
  t.scale(target.width() / frame_.width(), target.height() / frame_.height());
  t.translate(-frame_.left(), -frame_.top());
  // Combined with the painter's own transform, so a caller's offset or zoom still applies.
  painter.setTransform(t, true);
  for (const TFigure& f : figures_) {
    // Filled before stroked, so the outline lies on top. The two passes are separate because the
    // pen and the brush are switched off in turn.
    if (f.Fill) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QBrush(f.BrushColor, f.BrushStyle));
      painter.drawPath(f.Path);
    }
    if (f.Stroke) {
      QPen pen(f.PenColor);
      pen.setStyle(f.PenStyle);
      pen.setWidthF(f.PenWidth);
      // Thin lines stay one pixel wide whatever the stretch.
      pen.setCosmetic(f.PenWidth <= 1);
      if (f.PenWidth <= 1) pen.setWidth(1);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(f.Path);
    }
  }
  painter.restore();
}

}  // namespace pendrel::platform
