// Pitchforks, channels, and parallel lines with their grid: figures of three
// anchors whose lines run parallel to a direction the anchors give.
#include <algorithm>
#include <stdexcept>

#include "figures/figure_frame.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/math/angle_math.h"
#include "platform/canvas.h"

namespace pendrel {

namespace {

bool Placed(double v) {
  return v != kNoAnchor;
}

struct TPixel {
  std::int64_t x, y;
};

// The far offset of a direction: 500 times it, so that a ray along it runs
// off the panel and is cut back by the clipping.
TPixel Far(double dx, double dy) {
  return {RoundEven(500 * dx), RoundEven(500 * dy)};
}

TPixel RoundPoint(double x, double y) {
  return {RoundEven(x), RoundEven(y)};
}

void Segment(const TDrawFrame& frame, const TLineStyle& style, TPixel a, TPixel b) {
  DrawLabeledLine(frame.canvas, frame.panel, style, a.x, a.y, b.x, b.y, "");
}

// The ray from q along the far offset, or the full line through q.
void RayOrLine(const TDrawFrame& frame, const TLineStyle& style, TPixel q, TPixel far, bool full) {
  const TPixel from = full ? TPixel{q.x - far.x, q.y - far.y} : q;
  Segment(frame, style, from, {q.x + far.x, q.y + far.y});
}

void ResetPen(platform::TCanvas& canvas) {
  canvas.pen.width = 1;
  canvas.pen.color = platform::clBlack;
  canvas.pen.style = platform::PenStyle::Solid;
}

// The anchors of the three kinds, converted and marked in order until the
// first that is not placed.
struct TAnchors {
  int count = 0;
  TPixel p1{}, p2{}, p3{};
};

TAnchors MarkAnchors(const TPrimitive& f, const TDrawFrame& frame) {
  TAnchors a;
  if (!Placed(f.price_min)) return a;
  const bool marks = MarksWhenPlacingOrEditing(frame);
  a.p1 = {frame.X(f.t_min), frame.Y(f.price_min)};
  a.count = 1;
  frame.canvas.pen.style = platform::PenStyle::Solid;
  MarkAnchor(f, frame, marks, static_cast<int>(a.p1.x), static_cast<int>(a.p1.y));
  if (!Placed(f.price_max)) return a;
  a.p2 = {frame.X(f.t_max), frame.Y(f.price_max)};
  a.count = 2;
  MarkAnchor(f, frame, marks, static_cast<int>(a.p2.x), static_cast<int>(a.p2.y));
  return a;
}

bool MarkThird(const TPrimitive& f, const TDrawFrame& frame, TAnchors& a) {
  if (!Placed(f.price_grid)) return false;
  a.p3 = {frame.X(f.t_grid), frame.Y(f.price_grid)};
  a.count = 3;
  MarkAnchor(f, frame, MarksWhenPlacingOrEditing(frame), static_cast<int>(a.p3.x),
             static_cast<int>(a.p3.y));
  return true;
}

double D(std::int64_t v) {
  return static_cast<double>(v);
}

}  // namespace

void DrawPitchfork(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1) return;
  TAnchors a = MarkAnchors(f, frame);
  if (a.count < 2 || !MarkThird(f, frame, a)) return;
  const TPixel p1 = a.p1, p2 = a.p2, p3 = a.p3;
  const double mx = (D(p2.x) + D(p3.x)) / 2, my = (D(p2.y) + D(p3.y)) / 2;
  const TPixel far = Far(mx - D(p1.x), my - D(p1.y));
  const bool full = f.Pitchfork_Prolong;
  const TLineStyle& line = f.Pitchfork_Line;
  const TLineStyle& angle = f.Pitchfork_Angle_Style;
  // The angle ray from P1 through a base point, on past it.
  auto angle_ray = [&](TPixel q) {
    if (f.Pitchfork_Angle)
      DrawProlongedLine(frame.canvas, frame.panel, angle, p1.x, p1.y, q.x, q.y, 1, "");
  };

  for (const TPixel q : {p1, p2, p3}) RayOrLine(frame, line, q, far, full);
  if (f.Pitchfork_Angle) {
    for (const TPixel q : {p2, p3}) {
      const TPixel to = Far(D(q.x - p1.x), D(q.y - p1.y));
      Segment(frame, angle, p1, {p1.x + to.x, p1.y + to.y});
    }
  }
  if (f.Pitchfork_50) {
    for (const double h :
         {(D(p2.y) + D(p3.y)) / 2, (D(p2.y) + 3 * D(p3.y)) / 4, (3 * D(p2.y) + D(p3.y)) / 4}) {
      const std::int64_t y = RoundEven(h);
      DrawProlongedLine(frame.canvas, frame.panel, angle, p1.x, y, p2.x, y, 1, "");
    }
  }
  if (f.Pitchfork_Kind == 1) {
    for (const auto& [w2, w3] : {std::pair{0.75, 0.25}, std::pair{0.25, 0.75}}) {
      const TPixel q = RoundPoint(w2 * D(p2.x) + w3 * D(p3.x), w2 * D(p2.y) + w3 * D(p3.y));
      RayOrLine(frame, line, q, far, full);
      angle_ray(q);
    }
  } else if (f.Pitchfork_Kind == 2) {
    // Sixths of the base: the thirds get angle rays, the two next to the
    // tines do not; all four stay rays.
    struct TSixth {
      double w2, w3;
      bool with_angle;
    };
    for (const TSixth s :
         {TSixth{1, 5, false}, TSixth{2, 4, true}, TSixth{5, 1, false}, TSixth{4, 2, true}}) {
      const TPixel q = RoundPoint(s.w2 * D(p2.x) / 6 + s.w3 * D(p3.x) / 6,
                                  s.w2 * D(p2.y) / 6 + s.w3 * D(p3.y) / 6);
      RayOrLine(frame, line, q, far, false);
      if (s.with_angle) angle_ray(q);
    }
  }
  // Added pairs in per cent of the tine spacing, and the base segment
  // across the outermost pair once one lies beyond the tines.
  const double bx = D(p3.x - p2.x), by = D(p3.y - p2.y);
  double widest = -1;
  for (const double r : NumberWords(f.Pitchfork_AddRatios.str())) {
    const double h = r / 2;
    widest = std::max(widest, h);
    // A ratio too large for pixels ends its own pair only.
    try {
      for (const double side : {1.0, -1.0}) {
        const TPixel q = RoundPoint(mx + side * bx * h / 100, my + side * by * h / 100);
        RayOrLine(frame, line, q, far, full);
        angle_ray(q);
      }
    } catch (const std::overflow_error&) {
    }
  }
  try {
    if (widest > 50)
      Segment(frame, line, RoundPoint(mx + bx * widest / 100, my + by * widest / 100),
              RoundPoint(mx - bx * widest / 100, my - by * widest / 100));
    else
      Segment(frame, line, p2, p3);
  } catch (const std::overflow_error&) {
  }
  // Parallels of the base along the median, v % of the way from P1 to the
  // middle of the base.
  const std::vector<double> supers = NumberWords(f.Pitchfork_Super.str());
  if (!supers.empty()) {
    const auto mix = static_cast<std::int32_t>(RoundEven((D(p2.x) + D(p3.x)) * 0.5));
    const auto miy = static_cast<std::int32_t>(RoundEven((D(p2.y) + D(p3.y)) * 0.5));
    for (const double v : supers) {
      const std::int64_t sx = ValueToPixel(static_cast<std::int32_t>(p1.x), mix, 0, 100, v);
      const std::int64_t sy = ValueToPixel(static_cast<std::int32_t>(p1.y), miy, 0, 100, v);
      DrawProlongedLine(frame.canvas, frame.panel, angle, sx, sy, sx + (p2.x - mix),
                        sy + (p2.y - miy), 0, "");
    }
  }
  ResetPen(frame.canvas);
}

void DrawChannel(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1) return;
  TAnchors a = MarkAnchors(f, frame);
  if (a.count < 2) return;
  const int mode = f.Parallel_Line_Prolong;
  const TPixel p1 = a.p1, p2 = a.p2;
  DrawProlongedLine(frame.canvas, frame.panel, f.Parallel_Line_Base_Line, p1.x, p1.y, p2.x, p2.y,
                    mode, "");
  if (!MarkThird(f, frame, a)) return;
  const TPixel p3 = a.p3;
  const std::int64_t dx = p2.x - p1.x, dy = p2.y - p1.y;
  auto parallel = [&](std::int64_t x, std::int64_t y) {
    DrawProlongedLine(frame.canvas, frame.panel, f.Parallel_Line_Line, x, y, x + dx, y + dy, mode,
                      "");
  };
  parallel(p3.x, p3.y);
  // The base line's height at P3's x: the channel's height is measured
  // vertically there.
  const std::int64_t yb = ValueToPixel(static_cast<std::int32_t>(p1.y),
                                       static_cast<std::int32_t>(p2.y), D(p1.x), D(p2.x), D(p3.x));
  const std::int64_t w = yb - p3.y;
  if (f.Parallel_Line_Mirrored) parallel(p3.x, p3.y + 2 * w);
  for (const double r : NumberWords(f.Parallel_Line_Additional_Ratios.str())) {
    // A ratio too large for pixels ends its own line only.
    try {
      const std::int64_t e = RoundEven(D(w) * r / 100);
      parallel(p3.x, yb - e);
      if (f.Parallel_Line_Mirrored) parallel(p3.x, yb + e);
    } catch (const std::overflow_error&) {
    }
  }
  ResetPen(frame.canvas);
}

void DrawParallelLines(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1) return;
  TAnchors a = MarkAnchors(f, frame);
  if (a.count < 2) return;
  const TPixel p1 = a.p1, p2 = a.p2;
  const TPixel far = Far(D(p2.x - p1.x), D(p2.y - p1.y));
  if (!frame.complete)
    Segment(frame, f.Fib_Base_Line, {p1.x - far.x, p1.y - far.y}, {p1.x + far.x, p1.y + far.y});
  if (!MarkThird(f, frame, a)) return;
  const TPixel p3 = a.p3;
  // Each family ends by itself on an arithmetic fault; what follows is
  // still drawn.
  try {
    const double d = LinearInterpolate(D(p1.y), D(p2.y), D(p1.x), D(p2.x), D(p3.x)) - D(p3.y);
    for (int i = -100; i <= 100; ++i) {
      const std::int64_t shift = RoundEven(i * d);
      Segment(frame, f.Trend_Line, {p3.x - far.x, p3.y + shift - far.y},
              {p3.x + far.x, p3.y + shift + far.y});
    }
  } catch (const std::exception&) {
  }
  if (f.Parallel_Lines_Kind == 1) {
    try {
      if (p2.y == p3.y) throw std::domain_error("second family parallel to the time axis");
      const double e = D((p3.y - p1.y) * (p3.x - p2.x)) / D(p2.y - p3.y) + D(p3.x - p1.x);
      const TPixel g = Far(D(p3.x - p2.x), D(p3.y - p2.y));
      for (int i = -100; i <= 100; ++i) {
        const std::int64_t shift = RoundEven(i * e);
        Segment(frame, f.Trend_Line, {p2.x - g.x + shift, p2.y - g.y},
                {p3.x + g.x + shift, p3.y + g.y});
      }
    } catch (const std::exception&) {
    }
    Segment(frame, f.Trend_Line, p1, p2);
    Segment(frame, f.Trend_Line, p2, p3);
  }
  ResetPen(frame.canvas);
}

}  // namespace pendrel
