// Shapes: the rectangle, the ellipse, the triangle, the free rectangle and
// the wedge, filled in the background passes under the price bars; the
// wave, the saw and the irregular saw drawn over them with their periods.
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "figures/figure_frame.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/math/angle_math.h"
#include "platform/canvas.h"

namespace pendrel {

namespace {

// Copies of the irregular saw's zigzag on either side of the drawn one.
constexpr int kSawCopies = 25;

int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

struct TCorner {
  std::int64_t x, y;
};

// The closed shapes paint their fill only in the first background pass, in
// the brush colour with a pen of the same colour, so no outline of another
// colour shows at the fill's edge.
bool PrepareFill(const TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 0 || !f.Figure_BackGround) return false;
  platform::TCanvas& c = frame.canvas;
  ApplyLineStyle(f.Figure_Style, c);
  c.pen.color = c.brush.color;
  c.brush.style = platform::BrushStyle::Solid;
  return true;
}

bool DrawsOutline(const TDrawFrame& frame) {
  return frame.layer == 0 || frame.layer == 3;
}

void Outline(const TPrimitive& f, const TDrawFrame& frame, TCorner a, TCorner b) {
  DrawLabeledLine(frame.canvas, frame.panel, f.Figure_Style, a.x, a.y, b.x, b.y, "");
}

void FillPolygon(platform::TCanvas& canvas, std::initializer_list<TCorner> corners) {
  QPoint points[4];
  int n = 0;
  for (const TCorner& c : corners) points[n++] = QPoint(ToInt(c.x), ToInt(c.y));
  canvas.Polygon(std::span<const QPoint>(points, static_cast<std::size_t>(n)));
}

// The axis-parallel ellipse about P1 through P2: its half axes are the
// anchors' offsets in pixels times the square root of two, so P2 lies at 45
// degrees of its parameter. Nothing when P1 and P2 fall on one pixel.
void Ellipse(const TPrimitive& f, const TDrawFrame& frame, TCorner p1, TCorner p2) {
  const double w = frame.X(frame.axis_start + (f.t_max - f.t_min)) - frame.X(frame.axis_start);
  const double h =
      frame.Y(frame.price_bottom + (f.price_max - f.price_min)) - frame.Y(frame.price_bottom);
  const double apart =
      std::hypot(static_cast<double>(p2.x - p1.x), static_cast<double>(p2.y - p1.y));
  if (apart == 0) return;
  const double r = std::numbers::sqrt2 * std::hypot(w, h) / apart;
  auto whole = [](double v) {
    const double n = std::nearbyint(v);
    return std::isfinite(n) ? static_cast<std::int64_t>(std::clamp(n, -4e18, 4e18)) : 0;
  };
  const std::int64_t a = whole(w * r), b = whole(h * r);
  const int left = ToInt(p1.x - a), top = ToInt(p1.y + b);
  const int right = ToInt(p1.x + a), bottom = ToInt(p1.y - b);
  platform::TCanvas& c = frame.canvas;
  if (PrepareFill(f, frame)) c.Ellipse(left, top, right, bottom);
  if (DrawsOutline(frame)) {
    ApplyLineStyle(f.Figure_Style, c);
    // Equal start and end radials: the whole outline.
    c.Arc(left, top, right, bottom, 0, 0, 0, 0);
  }
}

// The irregular saw: 25 copies of the zigzag P1-P2-P3 on either side of it,
// each shifted by the vector from P1 to P3.
void IrregularSaw(const TPrimitive& f, const TDrawFrame& frame) {
  const double vt = f.t_grid - f.t_min, vp = f.price_grid - f.price_min;
  for (int i = -kSawCopies; i <= kSawCopies; ++i) {
    auto corner = [&](double price, double t) {
      return TCorner{frame.X(t + i * vt), frame.Y(price + i * vp)};
    };
    const TCorner a = corner(f.price_min, f.t_min), b = corner(f.price_max, f.t_max),
                  c = corner(f.price_grid, f.t_grid);
    Outline(f, frame, a, b);
    Outline(f, frame, b, c);
  }
}

void PeriodLabel(const TPrimitive& f, const TDrawFrame& frame, TCorner at, int off, double ta,
                 double tb) {
  TransparentText(frame.canvas, ToInt(at.x), ToInt(at.y + off), PeriodText(f, ta, tb));
}

}  // namespace

void DrawShape(TPrimitive& f, const TDrawFrame& frame) {
  const std::uint8_t sub_kind = f.Figure_Kind;
  if (!IsPlaced(f.price_min, f.t_min)) return;
  const TCorner p1{frame.X(f.t_min), frame.Y(f.price_min)};
  frame.canvas.pen.style = platform::PenStyle::Solid;
  const bool marks = MarksWhenPlacingOrEditing(frame);
  MarkAnchor(f, frame, marks, ToInt(p1.x), ToInt(p1.y));
  if (!IsPlaced(f.price_max, f.t_max)) return;
  const TCorner p2{frame.X(f.t_max), frame.Y(f.price_max)};
  MarkAnchor(f, frame, marks, ToInt(p2.x), ToInt(p2.y));
  if (!frame.complete && (sub_kind == 2 || sub_kind == 3)) Outline(f, frame, p1, p2);
  TCorner p3{0, 0};
  if (sub_kind == 2 || sub_kind == 3 || sub_kind == 4 || sub_kind == 7) {
    if (!IsPlaced(f.price_grid, f.t_grid)) return;
    p3 = {frame.X(f.t_grid), frame.Y(f.price_grid)};
    MarkAnchor(f, frame, marks, ToInt(p3.x), ToInt(p3.y));
  }

  const TPanelClip clip(frame.canvas, frame.panel);
  platform::TCanvas& c = frame.canvas;
  const bool outline = DrawsOutline(frame);
  // The free rectangle's fourth corner: P1 + P3 - P2.
  const TCorner p4{p3.x - (p2.x - p1.x), p3.y - (p2.y - p1.y)};
  // The ellipse fills in its own drawing.
  if ((sub_kind == 0 || sub_kind == 2 || sub_kind == 3) && PrepareFill(f, frame)) {
    if (sub_kind == 0)
      c.Rectangle(ToInt(p1.x), ToInt(p1.y), ToInt(p2.x + 1), ToInt(p2.y + 1));
    else if (sub_kind == 2)
      FillPolygon(c, {p1, p2, p3});
    else
      FillPolygon(c, {p1, p2, p3, p4});
  }
  switch (sub_kind) {
    case 0:
      if (outline) {
        Outline(f, frame, p1, {p1.x, p2.y});
        Outline(f, frame, {p1.x, p2.y}, p2);
        Outline(f, frame, p2, {p2.x, p1.y});
        Outline(f, frame, {p2.x, p1.y}, p1);
      }
      break;
    case 1:
      Ellipse(f, frame, p1, p2);
      break;
    case 2:
      if (outline) {
        Outline(f, frame, p1, p2);
        Outline(f, frame, p2, p3);
        Outline(f, frame, p3, p1);
      }
      break;
    case 3:
      if (outline) {
        Outline(f, frame, p1, p2);
        Outline(f, frame, p2, p3);
        Outline(f, frame, p4, p3);
        Outline(f, frame, p1, p4);
      }
      break;
    case 4:
      if (outline) {
        Outline(f, frame, p1, p3);
        Outline(f, frame, p2, p3);
      }
      break;
    case 5:
    case 6:
      if (frame.layer == 1) {
        // The same curve as the harmonic wave's, without limits: it fills
        // the panel's width.
        ApplyLineStyle(f.Figure_Style, c);
        const double unlimited = std::numeric_limits<double>::infinity();
        DrawCycleCurve(frame, {f.t_min, f.t_max, ToInt(p1.y), ToInt(p2.y), 1, sub_kind == 6,
                               -unlimited, unlimited});
        const int off = SetCycleLabelFont(c, ToInt(p1.y), ToInt(p2.y));
        PeriodLabel(f, frame, p2, off, f.t_min, f.t_max);
      }
      break;
    case 7:
      if (frame.layer == 1) {
        IrregularSaw(f, frame);
        const int off = SetCycleLabelFont(c, ToInt(p1.y), ToInt(p2.y));
        PeriodLabel(f, frame, p2, off, f.t_min, f.t_max);
        PeriodLabel(f, frame, p3, -off, f.t_max, f.t_grid);
      }
      break;
    default:
      break;
  }
}

}  // namespace pendrel
