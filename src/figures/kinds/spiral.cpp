// The spiral: a radius law turned degree by degree in the skewed frame of
// three anchors, with its rotated copies, its mirror image, the frame's unit
// ellipse and axes.
#include <cmath>
#include <optional>
#include <vector>

#include <QPoint>

#include "figures/figure_frame.h"
#include "figures/line_clip.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/math/angle_math.h"
#include "platform/canvas.h"

namespace pendrel {

namespace {

constexpr double kGoldenRatio = 1.6180339887;

struct TSense {
  int d;         // +1 anticlockwise in the frame, -1 clockwise
  double start;  // start angle in degrees
};

std::optional<TSense> SenseOf(std::int32_t direction) {
  static constexpr TSense kTable[8] = {{1, -90}, {1, 0},    {1, 90},    {1, 180},
                                       {-1, 0},  {-1, -90}, {-1, -180}, {-1, -270}};
  if (direction < 0 || direction > 7) return std::nullopt;
  return kTable[direction];
}

// The skewed frame: frame coordinates (c, s) to pixels, rounded halves to
// even, in doubles so that far points stay exact enough to be cut to the
// panel.
struct TSpiralFrame {
  double x1, y1, ax, ay, bx, by;  // centre, first axis, second axis

  bool At(double c, double s, double& x, double& y) const {
    x = std::nearbyint(x1 + ax * c - bx * s);
    y = std::nearbyint(y1 + ay * c - by * s);
    return std::isfinite(x) && std::isfinite(y);
  }
};

// A polyline fed vertex by vertex: each segment is cut to the panel, and
// only the runs inside reach the canvas. A break starts a new line.
class TClippedPolyline {
 public:
  TClippedPolyline(platform::TCanvas& canvas, const TRect& clip) : canvas_(canvas), clip_(clip) {}
  ~TClippedPolyline() { Flush(); }
  TClippedPolyline(const TClippedPolyline&) = delete;
  TClippedPolyline& operator=(const TClippedPolyline&) = delete;

  void Add(double x, double y) {
    if (has_last_) Segment(last_x_, last_y_, x, y);
    last_x_ = x;
    last_y_ = y;
    has_last_ = true;
  }
  void Break() {
    has_last_ = false;
    Flush();
  }

 private:
  void Segment(double ax, double ay, double bx, double by) {
    if (!ClipSegmentToRect(clip_, ax, ay, bx, by)) {
      Flush();
      return;
    }
    const QPoint a(static_cast<int>(std::lround(ax)), static_cast<int>(std::lround(ay)));
    const QPoint b(static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by)));
    if (run_.empty() || run_.back() != a) {
      Flush();
      run_.push_back(a);
    }
    if (b != run_.back()) run_.push_back(b);
  }
  void Flush() {
    if (run_.size() >= 2) canvas_.Polyline(run_);
    // A segment that rounds to one pixel still shows.
    if (run_.size() == 1) canvas_.Polyline(std::vector<QPoint>{run_[0], run_[0]});
    run_.clear();
  }

  platform::TCanvas& canvas_;
  TRect clip_;
  std::vector<QPoint> run_;
  double last_x_ = 0, last_y_ = 0;
  bool has_last_ = false;
};

void SpiralLine(platform::TCanvas& canvas, const TRect& panel, const TSpiralFrame& sf,
                const TPrimitive& f, TSense sense, double offset, int sign) {
  if (f.Spiral_Cycles < 0) return;
  const bool skip = !f.Spiral_View_Ellipse;
  const std::int64_t last = 360 * static_cast<std::int64_t>(f.Spiral_Cycles);
  TClippedPolyline line(canvas, panel);
  for (std::int64_t i = 0; i <= last; ++i) {
    const double deg = static_cast<double>(i);
    const std::optional<double> r = SpiralRadius(f.Spiral_Function, skip, deg);
    double x = 0, y = 0;
    if (!r) {
      line.Break();
      continue;
    }
    const double a = sign * (sense.d * deg + offset + sense.start);
    if (!sf.At(*r * CosDeg(a), *r * SinDeg(a), x, y)) {
      line.Break();
      continue;
    }
    line.Add(x, y);
  }
}

void FrameSegment(platform::TCanvas& canvas, const TRect& panel, const TSpiralFrame& sf, double c1,
                  double s1, double c2, double s2) {
  double ax = 0, ay = 0, bx = 0, by = 0;
  if (!sf.At(c1, s1, ax, ay) || !sf.At(c2, s2, bx, by)) return;
  TClippedPolyline line(canvas, panel);
  line.Add(ax, ay);
  line.Add(bx, by);
}

}  // namespace

std::optional<double> SpiralRadius(int law, bool skip, double angle) {
  const double a = std::fabs(angle);
  const double u = a / 360;
  switch (law) {
    case 0:
      return u;
    case 1: {
      // Binet's continuation dips below 1 inside the second turn; the spiral
      // holds the unit radius there or, when asked, leaves the turn out.
      if (a > 360 && a < 720) {
        if (skip) return std::nullopt;
        return 1.0;
      }
      const double p = std::pow(kGoldenRatio, u);
      return (p - std::cos(std::numbers::pi * u) / p) / std::sqrt(5.0);
    }
    case 2:
      return u * u;
    default:
      return std::nullopt;
  }
}

void DrawSpiral(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || f.price_min == kNoAnchor) return;
  platform::TCanvas& c = frame.canvas;
  c.pen.style = platform::PenStyle::Solid;
  const bool marks = MarksWhenPlacingOrEditing(frame);
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  MarkAnchor(f, frame, marks, x1, y1);
  if (f.price_max == kNoAnchor) return;
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  MarkAnchor(f, frame, marks, x2, y2);
  if (f.price_grid == kNoAnchor) return;
  const int x3 = frame.X(f.t_grid), y3 = frame.Y(f.price_grid);
  MarkAnchor(f, frame, marks, x3, y3);

  // A direction or law outside the window's lists has no sense to draw.
  std::optional<TSense> sense = SenseOf(f.Spiral_Direction);
  if (!sense || f.Spiral_Function < 0 || f.Spiral_Function > 2) return;

  const TPanelClip clip(c, frame.panel);
  const TSpiralFrame sf{static_cast<double>(x1),      static_cast<double>(y1),
                        static_cast<double>(x2 - x1), static_cast<double>(y2 - y1),
                        static_cast<double>(x3 - x1), static_cast<double>(y3 - y1)};
  // Anchors placed the other way round would turn the spiral the other way
  // on screen: the sense is kept as the user chose it.
  if (sf.ax * sf.by - sf.bx * sf.ay < 0) {
    sense->d = -sense->d;
    sense->start = -sense->start;
  }

  ApplyLineStyle(f.Fib_Base_Line, c);
  SpiralLine(c, frame.panel, sf, f, *sense, 0, 1);
  if (f.Spiral_Function != 1 && f.Spiral_View_Ellipse) {
    TClippedPolyline ellipse(c, frame.panel);
    for (int i = 0; i <= 360; ++i) {
      double x = 0, y = 0;
      if (sf.At(CosDeg(i), SinDeg(i), x, y)) ellipse.Add(x, y);
    }
  }
  const std::vector<double> harmonics = NumberWords(std::string_view(f.Spiral_Add_Lines));
  if (!harmonics.empty()) {
    ApplyLineStyle(f.Retr_Line, c);
    for (double h : harmonics) SpiralLine(c, frame.panel, sf, f, *sense, h, 1);
  }
  if (f.Spiral_Inverse) {
    ApplyLineStyle(f.Parallel_Line_Base_Line, c);
    SpiralLine(c, frame.panel, sf, f, *sense, 0, -1);
    if (!harmonics.empty()) {
      ApplyLineStyle(f.Parallel_Line_Line, c);
      for (double h : harmonics) SpiralLine(c, frame.panel, sf, f, *sense, h, -1);
    }
  }
  if (f.Spiral_Axis) {
    ApplyLineStyle(f.Fib_Base_Line, c);
    double r = SpiralRadius(f.Spiral_Function, true, 360.0 * f.Spiral_Cycles).value_or(0);
    // An outermost radius far past the panel (or infinite) is held where the
    // axes still cross the whole panel but their ends stay exact.
    const double axis_px = std::max({std::hypot(sf.ax, sf.ay), std::hypot(sf.bx, sf.by), 1.0});
    const double reach = 1e6 + std::fabs(sf.x1) + std::fabs(sf.y1);
    if (!(r < reach / axis_px)) r = reach / axis_px;
    FrameSegment(c, frame.panel, sf, r, 0, -r, 0);
    FrameSegment(c, frame.panel, sf, 0, r, 0, -r);
  }
}

}  // namespace pendrel
