// Waves and regular lines: the harmonic wave and the saw through two
// anchors with their overtones, the winged waves that repeat a zigzag, and
// equidistant vertical lines with lines at percentages of their distance.
#include <cmath>
#include <cstdint>
#include <numbers>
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

constexpr double kPi = std::numbers::pi;
// The highest overtone drawn; lower members than 2 are the wave itself.
constexpr int kTopOvertone = 50;
// Equidistant lines are drawn this many gaps before and after the first
// anchor.
constexpr int kEquidistantReach = 50;

bool Inside(const TRect& panel, TPoint p) {
  return panel.Left <= p.X && p.X <= panel.Right && panel.Top <= p.Y && p.Y <= panel.Bottom;
}

// The anchors that the sub-kind has placed, in pixels; `count` stops at the
// first one still missing.
struct TWaveAnchors {
  TPoint p[5]{};
  int count = 0;
};

int AnchorsOfSubKind(std::uint8_t sub_kind) {
  switch (sub_kind) {
    case 2:
      return 3;
    case 3:
      return 5;
    default:
      return 2;
  }
}

bool HasConstructionLine(std::uint8_t sub_kind) {
  return sub_kind == 1 || sub_kind == 2 || sub_kind == 3 || sub_kind == 7;
}

// Converts and marks the anchors one by one and, while the figure is being
// placed, joins them with construction lines (not for the harmonic wave).
TWaveAnchors PlaceAnchors(const TPrimitive& f, const TDrawFrame& frame) {
  TWaveAnchors a;
  const int wanted = AnchorsOfSubKind(f.Cycle_Kind);
  for (int n = 1; n <= wanted; ++n) {
    const double price = f.AnchorPrice(n), t = f.AnchorTime(n);
    if (!IsPlaced(price, t)) break;
    const TPoint p{frame.X(t), frame.Y(price)};
    a.p[a.count++] = p;
    if (n == 1) frame.canvas.pen.style = platform::PenStyle::Solid;
    MarkAnchor(f, frame, MarksWhenPlacingOrEditing(frame), p.X, p.Y);
    if (n > 1 && !frame.complete && HasConstructionLine(f.Cycle_Kind)) {
      const TPoint q = a.p[n - 2];
      DrawLabeledLine(frame.canvas, frame.panel, f.Cycle_Line_Style, q.X, q.Y, p.X, p.Y, "");
    }
  }
  return a;
}

// One curve of the harmonic wave or the saw with its prolongation limits:
// overtone n puts n half periods between the anchors; the curve covers the
// span between them plus `Cycle_Prolong_Back` spans before and
// `Cycle_Prolong_Ahead` after.
void WalkColumns(const TPrimitive& f, const TDrawFrame& frame, TPoint p1, TPoint p2, int n,
                 bool saw) {
  // In doubles, so that no prolongation count can wrap the bounds round.
  const double half_turns = static_cast<double>(n) * 180;
  const double low = -static_cast<double>(f.Cycle_Prolong_Back) * half_turns;
  const double high = (static_cast<double>(f.Cycle_Prolong_Ahead) + 1) * half_turns;
  DrawCycleCurve(frame, {f.t_min, f.t_max, p1.Y, p2.Y, n, saw, low, high});
}

// The labels of the harmonic wave, the saw, regular and equidistant lines:
// the period beside P2, or the price and date of each anchor in the panel.
void WaveLabels(const TPrimitive& f, const TDrawFrame& frame, TPoint p1, TPoint p2) {
  platform::TCanvas& c = frame.canvas;
  const int off = SetCycleLabelFont(c, p1.Y, p2.Y);
  if (f.Cycle_Digits == 1) {
    if (Inside(frame.panel, p2))
      TransparentText(c, p2.X, p2.Y + off, PeriodText(f, f.t_min, f.t_max));
    return;
  }
  if (f.Cycle_Digits < 2 || f.Cycle_Digits > 4) return;
  auto label = [&](double price, double t) {
    switch (f.Cycle_Digits) {
      case 2:
        return FloatToStrPoint(price);
      case 3:
        return MomentText(f, t);
      default:
        return FloatToStrPoint(price) + "  " + MomentText(f, t);
    }
  };
  if (Inside(frame.panel, p1)) TransparentText(c, p1.X, p1.Y - off, label(f.price_min, f.t_min));
  if (Inside(frame.panel, p2)) TransparentText(c, p2.X, p2.Y + off, label(f.price_max, f.t_max));
}

void HarmonicWave(const TPrimitive& f, const TDrawFrame& frame, TPoint p1, TPoint p2) {
  const bool saw = f.Cycle_Kind == 1;
  const bool background = frame.layer == 0 || frame.layer == 3;
  ApplyLineStyle(f.Cycle_Line_Style, frame.canvas);
  if (background) WalkColumns(f, frame, p1, p2, 1, saw);
  ApplyLineStyle(f.Parallel_Line_Line, frame.canvas);
  if (background && f.Cycle_Overtones.any())
    for (int n = 2; n <= kTopOvertone; ++n)
      if (f.Cycle_Overtones.test(static_cast<std::size_t>(n)))
        WalkColumns(f, frame, p1, p2, n, saw);
  if (frame.layer == 1) WaveLabels(f, frame, p1, p2);
}

// A full-height line at t when t lies on the visible axis, ends included.
void VerticalLineAt(const TDrawFrame& frame, double t) {
  if ((t - frame.axis_start) * (t - frame.axis_end) > 0) return;
  const int x = frame.X(t);
  frame.canvas.MoveTo(x, frame.panel.Bottom);
  frame.canvas.LineTo(x, frame.panel.Top);
}

void EquidistantLines(const TPrimitive& f, const TDrawFrame& frame, TPoint p1, TPoint p2) {
  const double d = f.t_max - f.t_min;
  ApplyLineStyle(f.Cycle_Line_Style, frame.canvas);
  if (frame.layer == 0 || frame.layer == 3)
    for (int i = -kEquidistantReach; i <= kEquidistantReach; ++i)
      VerticalLineAt(frame, f.t_min + i * d);
  ApplyLineStyle(f.Parallel_Line_Line, frame.canvas);
  // The percentage lines need room between the anchors to be told apart.
  const std::string percentages = f.Cycle_SubHarm.str();
  if (!percentages.empty() && std::abs(static_cast<std::int64_t>(p2.X) - p1.X) >= 20) {
    const CharSet separators{' ', '%', ';'};
    const int words = WordCountShort(percentages, separators);
    for (int w = 1; w <= words; ++w) {
      const std::string word = ExtractWord(1, ExtractWordShort(w, percentages, separators), {','});
      // A word that is no number counts as 0, on the equidistant lines.
      double v = 0;
      TryStrToFloatAnySep(word, v, 0);
      if (v == kNoAnchor) continue;
      for (int i = -kEquidistantReach; i <= kEquidistantReach; ++i)
        VerticalLineAt(frame, f.t_min + i * d + d * v / 100);
    }
  }
  if (frame.layer == 1) WaveLabels(f, frame, p1, p2);
}

// The zigzag of three (sub-kind 2) or five anchors (sub-kind 3) repeated by
// the vector from the first anchor to the last, `Cycle_Prolong_Back` times
// before and `Cycle_Prolong_Ahead` times after; the period of each leg
// labelled at its corners, on alternate sides.
void WingedWave(const TPrimitive& f, const TDrawFrame& frame, const TWaveAnchors& a) {
  const int count = f.Cycle_Kind == 2 ? 3 : 5;
  if (frame.layer == 0 || frame.layer == 3) {
    const double vt = f.AnchorTime(count) - f.t_min, vp = f.AnchorPrice(count) - f.price_min;
    for (std::int64_t i = -static_cast<std::int64_t>(f.Cycle_Prolong_Back);
         i <= f.Cycle_Prolong_Ahead; ++i) {
      const double k = static_cast<double>(i);
      for (int n = 1; n < count; ++n) {
        const int xa = frame.X(f.AnchorTime(n) + k * vt), ya = frame.Y(f.AnchorPrice(n) + k * vp);
        const int xb = frame.X(f.AnchorTime(n + 1) + k * vt);
        const int yb = frame.Y(f.AnchorPrice(n + 1) + k * vp);
        DrawLabeledLine(frame.canvas, frame.panel, f.Cycle_Line_Style, xa, ya, xb, yb, "");
      }
    }
  }
  if (frame.layer != 1 || f.Cycle_Digits == 0) return;
  platform::TCanvas& c = frame.canvas;
  const int off = SetCycleLabelFont(c, a.p[0].Y, a.p[1].Y);
  for (int n = 1; n < count; ++n) {
    const TPoint at = a.p[n];
    const int side = n % 2 == 1 ? off : -off;
    TransparentText(c, at.X, at.Y + side, PeriodText(f, f.AnchorTime(n), f.AnchorTime(n + 1)));
  }
}

}  // namespace

void DrawCycleCurve(const TDrawFrame& frame, const TCycleCurve& curve) {
  const double phase = curve.saw ? 0 : 270;
  const double half_turns = static_cast<double>(curve.overtone) * 180;
  const TRect& r = frame.panel;
  auto angle_at = [&](int x) {
    const double t = LinearInterpolate(frame.axis_start, frame.axis_end, r.Left, r.Right, x);
    return LinearInterpolate(0, half_turns, curve.t1, curve.t2, t);
  };
  auto height = [&](double angle) {
    const double theta = FloatMod(360, angle + phase) * kPi / 180;
    if (!curve.saw) return ValueToPixel(curve.y1, curve.y2, -1, 1, std::sin(theta));
    return theta < kPi ? ValueToPixel(curve.y1, curve.y2, 0, kPi, theta)
                       : ValueToPixel(curve.y2, curve.y1, kPi, 2 * kPi, theta);
  };
  platform::TCanvas& c = frame.canvas;
  for (int x = r.Left; x < r.Right; ++x) {
    const double a = angle_at(x);
    if (!(curve.low < a && a < curve.high)) continue;
    const int y = height(a);
    if (y < r.Top || y > r.Bottom) continue;
    c.MoveTo(x, y);
    c.LineTo(x + 1, height(angle_at(x + 1)));
  }
}

void DrawWave(TPrimitive& f, const TDrawFrame& frame) {
  const TWaveAnchors a = PlaceAnchors(f, frame);
  if (a.count < AnchorsOfSubKind(f.Cycle_Kind)) return;
  switch (f.Cycle_Kind) {
    case 0:
    case 1:
      HarmonicWave(f, frame, a.p[0], a.p[1]);
      break;
    case 2:
    case 3:
      WingedWave(f, frame, a);
      break;
    case 4:
      // Regular lines show their anchors and labels only.
      ApplyLineStyle(f.Cycle_Line_Style, frame.canvas);
      if (frame.layer == 1) WaveLabels(f, frame, a.p[0], a.p[1]);
      break;
    case 7:
      EquidistantLines(f, frame, a.p[0], a.p[1]);
      break;
    default:
      break;
  }
}

}  // namespace pendrel
