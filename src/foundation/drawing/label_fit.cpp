/*
 * Measures text cells, upright or turned, tests them for overlap, and finds empty places for
 * captions. TextBox gives a whole-pixel box, which TLabelSpace accepts or refuses against the
 * boxes taken so far, so the order of the calls decides which labels survive. TextCorners and
 * BoxCorners give exact corners for CornersOverlap, the finer test for slanted cells. ClearSpot
 * reads the canvas's pixels, so it and TextOutClear have to run after the plot is drawn. All text
 * sizes depend on the canvas font at the time of the call.
 */
#include "foundation/drawing/label_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/canvas.h"

namespace pendrel {

TRect TextBox(platform::TCanvas& canvas, int x, int y, std::string_view text) {
  const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
  // The angle is in tenths of a degree, so whole turns take this exact path and avoid the rounding
  // below.
  if (canvas.font.angle % 3600 == 0) return TRect{x, y, x + w, y + h};
  // Turned counter-clockwise about the cell's top left; y grows downward.
  const double a = canvas.font.angle / 10.0 * std::numbers::pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  double left = 0, right = 0, top = 0, bottom = 0;
  // The fourth corner is the turning point (0, 0), already covered by the zero starting values. At
  // 900, a text 40 wide and 10 high reaches about from x to x + 10 and from y - 40 to y.
  const std::array<std::pair<double, double>, 3> corners{{{w, 0}, {0, h}, {w, h}}};
  for (const auto& [dx, dy] : corners) {
    const double px = dx * c + dy * s, py = -dx * s + dy * c;
    left = std::min(left, px), right = std::max(right, px);
    top = std::min(top, py), bottom = std::max(bottom, py);
  }
  // Rounding goes outward on all four sides, so the box never cuts into the turned cell.
  return TRect{x + static_cast<int>(std::floor(left)), y + static_cast<int>(std::floor(top)),
               x + static_cast<int>(std::ceil(right)), y + static_cast<int>(std::ceil(bottom))};
}

TCorners TextCorners(platform::TCanvas& canvas, int x, int y, std::string_view text,
                     bool letters_only) {
  const double w = canvas.TextWidth(text), h = canvas.TextHeight(text);
  // The strip is removed in the cell's own coordinates, before turning, so it stays on the
  // letters' upper side at any angle. A cell 20 high starts at 4.
  const double top = letters_only ? h / 5 : 0;
  const double a = canvas.font.angle / 10.0 * std::numbers::pi / 180;
  const double c = std::cos(a), s = std::sin(a);
  // Turned counter-clockwise about the cell's top left; y grows downward.
  const auto at = [&](double dx, double dy) {
    return QPointF(x + dx * c + dy * s, y - dx * s + dy * c);
  };
  // The corners run round the cell; CornersOverlap takes neighbouring entries as edges, so another
  // order would give it diagonals.
  return {at(0, top), at(w, top), at(w, h), at(0, h)};
}

TCorners BoxCorners(const TRect& box) {
  return {QPointF(box.Left, box.Top), QPointF(box.Right, box.Top), QPointF(box.Right, box.Bottom),
          QPointF(box.Left, box.Bottom)};
}

// Projects both cells onto the normal of each edge; one normal on which the ranges do not overlap
// proves them apart. Boxes of height 10 at x 0..10 and 10..20 project to -100..0 and -200..-100:
// they only touch, so the answer is false.
bool CornersOverlap(const TCorners& a, const TCorners& b) {
  // Separating axes: the normals of both cells' edges.
  for (const TCorners* cell : {&a, &b})
    for (std::size_t i = 0; i < 4; ++i) {
      const QPointF edge = (*cell)[(i + 1) % 4] - (*cell)[i];
      const QPointF normal(-edge.y(), edge.x());
      // A cell without width or height has edges of length zero. Their null normal would project
      // everything to 0 and wrongly separate any two cells.
      if (normal.isNull()) continue;
      double a_min = 1e300, a_max = -1e300, b_min = 1e300, b_max = -1e300;
      for (const QPointF& p : a) {
        const double d = QPointF::dotProduct(p, normal);
        a_min = std::min(a_min, d), a_max = std::max(a_max, d);
      }
      for (const QPointF& p : b) {
        const double d = QPointF::dotProduct(p, normal);
        b_min = std::min(b_min, d), b_max = std::max(b_max, d);
      }
      // The slack grows with the projected values, so rounding in turned corners does not make
      // touching cells overlap.
      const double slack = 1e-9 * std::max(1.0, std::fabs(a_max) + std::fabs(b_max));
      if (a_max <= b_min + slack || b_max <= a_min + slack) return false;
    }
  return true;
}

bool BoxesOverlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool BoxInside(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Right <= outer.Right && inner.Top >= outer.Top &&
         inner.Bottom <= outer.Bottom;
}

bool TLabelSpace::Fits(const TRect& box) const {
  if (!BoxInside(box, bounds_)) return false;
  // Only the test against other labels uses the gap; the bounds apply to the box itself. With gap
  // 2 and a taken box ending at 20, a box starting at 22 fits and one starting at 21 does not.
  const TRect wide{box.Left - gap_, box.Top - gap_, box.Right + gap_, box.Bottom + gap_};
  return std::none_of(taken_.begin(), taken_.end(),
                      [&](const TRect& t) { return BoxesOverlap(wide, t); });
}

bool TLabelSpace::Take(const TRect& box) {
  // A refused box leaves the list unchanged, so the caller can go on with the next label.
  if (!Fits(box)) return false;
  taken_.push_back(box);
  return true;
}

std::optional<TPoint> ClearSpot(const platform::TCanvas& canvas, const TRect& area, int w, int h,
                                std::uint32_t background, int margin) {
  // These are limits for the box's top-left point, not for its edges: an area from 0 to 100 with
  // margin 2 and w = 20 allows x from 2 to 78.
  const int left = area.Left + margin, right = area.Right - margin - w;
  const int top = area.Top + margin, bottom = area.Bottom - margin - h;
  if (right < left || bottom < top) return std::nullopt;
  std::vector<TPoint> spots{{left, top}, {right, top}, {left, bottom}, {right, bottom}};
  // Moves by a quarter of the width, at least 4 pixels. For w = 20 the extra places are 7, 12 and
  // so on up to 77.
  const int step = std::max(4, w / 4);
  for (const int y : {top, bottom})
    for (int x = left + step; x < right; x += step) spots.push_back({x, y});
  const auto clear = [&](const TPoint& p) {
    // The box and a pixel round it, so that the text does not touch a line.
    for (int y = p.Y - 1; y <= p.Y + h; ++y)
      for (int x = p.X - 1; x <= p.X + w; ++x)
        if (canvas.Pixel(x, y) != background) return false;
    return true;
  };
  if (canvas.Pixel(left, top) == platform::clNone) return std::nullopt;
  for (const TPoint& p : spots)
    if (clear(p)) return p;
  return std::nullopt;
}

TRect TextOutClear(platform::TCanvas& canvas, const TRect& area, std::string_view text,
                   std::uint32_t background, int margin) {
  // The size comes from the canvas font, so the caller has to set the font before this call.
  const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
  const TPoint at = ClearSpot(canvas, area, w, h, background, margin)
                        .value_or(TPoint{area.Left + margin, area.Top + margin});
  canvas.TextOut(at.X, at.Y, text);
  return TRect{at.X, at.Y, at.X + w, at.Y + h};
}

}  // namespace pendrel
