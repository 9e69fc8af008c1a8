// The free ellipse: an ellipse of any orientation whose conjugate
// semi-diameters run from the midpoint of P1 and P2 to P2 and to P3, with
// scaled copies, its two diameters, an inscribed polygon and its chords.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "figures/figure_frame.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"

namespace pendrel {

namespace {

// Points of one ellipse: every degree of the parameter, the last closing it.
constexpr int kEllipseSteps = 360;

struct TEllipse {
  TPoint p1, p2, p3;
  // The point at parameter angle theta of the ellipse scaled by `scale`
  // about its centre.
  TPoint At(double theta, double scale = 1) const {
    return FreeEllipsePoint(p1, p2, p3, CosDeg(theta) * scale, SinDeg(theta) * scale);
  }
};

// Each segment is cut to the panel before it reaches the canvas: a large
// harmonic puts its points millions of pixels away, which the canvas would
// otherwise walk pixel by pixel.
void Segment(const TDrawFrame& frame, const TLineStyle& style, TPoint a, TPoint b) {
  DrawLabeledLine(frame.canvas, frame.panel, style, a.X, a.Y, b.X, b.Y, "");
}

void Trace(const TDrawFrame& frame, const TLineStyle& style, const TEllipse& e, double scale) {
  TPoint from = e.At(0, scale);
  for (int theta = 1; theta <= kEllipseSteps; ++theta) {
    const TPoint to = e.At(theta, scale);
    Segment(frame, style, from, to);
    from = to;
  }
}

// Corner k (from 1) of the inscribed polygon of `order` corners; the first
// is P1.
double CornerAngle(double k, std::int32_t order) {
  return LinearInterpolate(0, 360, 1, static_cast<double>(order) + 1, k) + 180;
}

}  // namespace

TPoint FreeEllipsePoint(TPoint p1, TPoint p2, TPoint p3, double c, double s) {
  const double mx = (static_cast<double>(p1.X) + p2.X) / 2;
  const double my = (static_cast<double>(p1.Y) + p2.Y) / 2;
  const double x = p1.X + (static_cast<double>(p2.X) - p1.X) * (c + 1) / 2 + (p3.X - mx) * s;
  const double y = p1.Y + (static_cast<double>(p2.Y) - p1.Y) * (c + 1) / 2 + (p3.Y - my) * s;
  // A point beyond the canvas' integers (a huge harmonic) is held at their
  // edge; the clip region cuts it.
  auto whole = [](double v) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    const double n = std::nearbyint(v);
    return static_cast<std::int32_t>(std::isnan(n) ? 0 : std::clamp(n, lo, hi));
  };
  return {whole(x), whole(y)};
}

void DrawFreeEllipse(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || !IsPlaced(f.price_min, f.t_min)) return;
  platform::TCanvas& c = frame.canvas;
  const bool marks = MarksWhenPlacingOrEditing(frame);
  TEllipse e;
  e.p1 = {frame.X(f.t_min), frame.Y(f.price_min)};
  c.pen.style = platform::PenStyle::Solid;
  MarkAnchor(f, frame, marks, e.p1.X, e.p1.Y);
  if (!IsPlaced(f.price_max, f.t_max)) return;
  e.p2 = {frame.X(f.t_max), frame.Y(f.price_max)};
  MarkAnchor(f, frame, marks, e.p2.X, e.p2.Y);
  if (!IsPlaced(f.price_grid, f.t_grid)) return;
  e.p3 = {frame.X(f.t_grid), frame.Y(f.price_grid)};
  MarkAnchor(f, frame, marks, e.p3.X, e.p3.Y);

  const TPanelClip clip(c, frame.panel);
  const TLineStyle& line = f.Fib_Base_Line;
  ApplyLineStyle(line, c);
  Trace(frame, line, e, 1);
  // The harmonics, each a per cent of the ellipse; the largest one drawn
  // sets the length of the diameters.
  double largest = 1;
  const std::string harmonics = f.Free_Ellipse_Harmonics.str();
  const CharSet separators{' ', '%'};
  const int words = WordCountShort(harmonics, separators);
  for (int w = 1; w <= words; ++w) {
    double v = kNoAnchor;
    if (!TryStrToFloatAnySep(ExtractWordShort(w, harmonics, separators), v, kNoAnchor) ||
        v >= kNoAnchor)
      continue;
    largest = std::max(largest, v);
    Trace(frame, line, e, v / 100);
  }
  if (f.Free_Ellipse_View_Axis) {
    const double g = largest / 100;
    Segment(frame, line, e.At(0, g), e.At(180, g));
    Segment(frame, line, e.At(90, g), e.At(270, g));
  }
  const int order = f.Free_Ellipse_Draw_Figure_Order;
  if (f.Free_Ellipse_Draw_Figure && order > 0) {
    ApplyLineStyle(f.Retr_Line, c);
    for (std::int64_t k = 1; k <= order; ++k) {
      const double at = static_cast<double>(k);
      Segment(frame, f.Retr_Line, e.At(CornerAngle(at, order)), e.At(CornerAngle(at + 1, order)));
    }
    if (f.Free_Ellipse_Draw_Figure_Chords) {
      ApplyLineStyle(f.Pitchfork_Angle_Style, c);
      for (std::int64_t k = 1; k <= order; ++k) {
        const double at = static_cast<double>(k);
        Segment(frame, f.Pitchfork_Angle_Style, e.At(CornerAngle(at, order)),
                e.At(CornerAngle(at + 2, order)));
      }
    }
  }
}

}  // namespace pendrel
