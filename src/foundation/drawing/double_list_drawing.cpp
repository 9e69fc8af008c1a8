// Drawing of TQoraDoubleList.
#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/drawing/gradient_bars.h"
#include "foundation/lists/list_drawing.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// Draws a number list inside a rectangle as curves, bars, colour bands, histograms and sliding
// counts. The index curves settle a value range and pass it to DrawSegments, and the three colour
// band methods hand over to PaintColorBand. ValueToPixel is given Bottom before Top, so larger
// values stand higher. List entries equal to kEmpty are missing and must be tested before they
// enter any arithmetic, since the marker is an ordinary number that would stretch a scale or pull
// a line far away.
constexpr double kEmpty = TQoraDoubleList::EmptyValue;

// Colour for a segment whose ends may differ in sign: the end with the larger magnitude decides.
// For 3 and -5 that is -5, so negative. On a tie b decides, so 2 and -2 give negative but -2 and 2
// give positive. Two zeros give positive.
std::uint32_t SignColor(double a, double b, std::uint32_t negative, std::uint32_t positive) {
  if (a > 0 && b > 0) return positive;
  if (a < 0 && b < 0) return negative;
  const double decider = std::fabs(a) > std::fabs(b) ? a : b;
  return decider < 0 ? negative : positive;
}

}  // namespace

// Joins neighbours from first to last, both inclusive, as separate segments. `negative` and
// `positive` are passed together or both null; null keeps the caller's pen colour, otherwise the
// pen is left in the colour of the last segment drawn.
void TQoraDoubleList::DrawSegments(platform::TCanvas& canvas, const TRect& r, std::int32_t first,
                                   std::int32_t last, double min, double max,
                                   const std::uint32_t* negative,
                                   const std::uint32_t* positive) const {
  // Without a span there is no vertical scale to map to. Written as a negation, the test also
  // turns away NaN limits.
  if (!(max > min)) return;
  for (std::int32_t i = first; i < last; ++i) {
    const double a = Get(i), b = Get(i + 1);
    // A missing entry drops the segments on both its sides, which leaves a visible gap. That is
    // why every segment starts with its own MoveTo.
    if (a == kEmpty || b == kEmpty) continue;
    if (negative) canvas.pen.color = SignColor(a, b, *negative, *positive);
    canvas.MoveTo(ValueToPixel(r.Left, r.Right, first, last, i),
                  ValueToPixel(r.Bottom, r.Top, min, max, a));
    canvas.LineTo(ValueToPixel(r.Left, r.Right, first, last, i + 1),
                  ValueToPixel(r.Bottom, r.Top, min, max, b));
  }
}

void TQoraDoubleList::DrawCurve(platform::TCanvas& canvas, const TRect& r) const {
  double min, max;
  MinMax(min, max);
  // An empty list gives last = -1 and a single value gives last = 0, so in both cases the segment
  // loop does not run.
  DrawSegments(canvas, r, 0, Count() - 1, min, max, nullptr, nullptr);
}

void TQoraDoubleList::DrawCurveInScale(platform::TCanvas& canvas, const TRect& r, double min,
                                       double max) const {
  DrawSegments(canvas, r, 0, Count() - 1, min, max, nullptr, nullptr);
}

void TQoraDoubleList::DrawCurveRange(platform::TCanvas& canvas, const TRect& r, std::int32_t first,
                                     std::int32_t last) const {
  double min, max;
  // The limits come from first..last alone, so the chosen part fills the height whatever the rest
  // of the list holds.
  MinMaxInRange(min, max, kEmpty, first, last);
  DrawSegments(canvas, r, first, last, min, max, nullptr, nullptr);
}

// x follows the time stored at the same index, not the index itself, so unevenly spaced samples
// keep their true distances. Entries beyond the shorter of the two lists are ignored.
void TQoraDoubleList::DrawCurveByTime(platform::TCanvas& canvas, const TRect& r, double t1,
                                      double t2, const TQoraDoubleList& times,
                                      double max_gap) const {
  const std::int32_t n = std::min(Count(), times.Count());
  const auto present = [&](std::int32_t i) { return Get(i) != kEmpty && times.Get(i) != kEmpty; };
  const auto inside = [&](std::int32_t i) { return times.Get(i) >= t1 && times.Get(i) <= t2; };
  double min = 1e300;
  double max = -1e300;
  // Points outside t1..t2 do not influence the vertical scale, though one may still be the outer
  // end of a segment drawn below.
  for (std::int32_t i = 0; i < n; ++i)
    if (present(i) && inside(i)) {
      min = std::min(min, Get(i));
      max = std::max(max, Get(i));
    }
  if (!(max > min) || !(t2 > t1)) return;
  const auto x_of = [&](std::int32_t i) {
    return ValueToPixel(r.Left, r.Right, t1, t2, times.Get(i));
  };
  for (std::int32_t i = 1; i < n; ++i) {
    // One end inside the time window is enough, so the curve runs on to the edge instead of
    // stopping at the last inner point. A pair that straddles the whole window with both ends
    // outside is not drawn.
    if (!present(i - 1) || !present(i) || !(inside(i - 1) || inside(i))) continue;
    // Strictly smaller: with max_gap 2, times 10 and 11 are joined, but 11 and 13 are not.
    if (!(std::fabs(times.Get(i) - times.Get(i - 1)) < max_gap)) continue;
    canvas.MoveTo(x_of(i - 1), ValueToPixel(r.Bottom, r.Top, min, max, Get(i - 1)));
    canvas.LineTo(x_of(i), ValueToPixel(r.Bottom, r.Top, min, max, Get(i)));
  }
}

void TQoraDoubleList::DrawCurveRangeInScale(platform::TCanvas& canvas, const TRect& r,
                                            std::int32_t first, std::int32_t last, double min,
                                            double max) const {
  // Here first and last come from the caller, so unlike the variants that use Count() - 1, an
  // empty list would not stop the loop by itself.
  if (Count() == 0) return;
  DrawSegments(canvas, r, first, last, min, max, nullptr, nullptr);
}

// Unlike DrawSegments this bridges what it skips: with 9 excluded, the values 4, 9, 6 give one
// line from 4 straight to 6.
void TQoraDoubleList::DrawCurveRangeExcept(platform::TCanvas& canvas, const TRect& r,
                                           std::int32_t first, std::int32_t last,
                                           double excluded) const {
  double min, max;
  MinMaxInRange(min, max, kEmpty, first, last);
  if (!(max > min)) return;
  bool started = false;
  for (std::int32_t i = first; i <= last; ++i) {
    const double v = Get(i);
    if (v == kEmpty || v == excluded) continue;
    const std::int32_t x = ValueToPixel(r.Left, r.Right, first, last, i);
    const std::int32_t y = ValueToPixel(r.Bottom, r.Top, min, max, v);
    // The first kept value only places the pen; until then there is no point to draw from.
    if (started) {
      canvas.LineTo(x, y);
    } else {
      canvas.MoveTo(x, y);
      started = true;
    }
  }
}

void TQoraDoubleList::DrawSignedCurveAuto(platform::TCanvas& canvas, const TRect& r,
                                          std::uint32_t negative, std::uint32_t positive) const {
  double min, max;
  MinMax(min, max);
  DrawSegments(canvas, r, 0, Count() - 1, min, max, &negative, &positive);
}

void TQoraDoubleList::DrawSignedCurve(platform::TCanvas& canvas, const TRect& r,
                                      std::uint32_t negative, std::uint32_t positive, double min,
                                      double max, std::int32_t first, std::int32_t last) const {
  DrawSegments(canvas, r, first, last, min, max, &negative, &positive);
}

// Paints one cell between each pair of neighbours, shaded by their mean, over the full height of
// r. With x_list the cell edges come from its values on the scale x_min..x_max, and first and last
// merely select the indices.
void TQoraDoubleList::PaintColorBand(platform::TCanvas& canvas, const TRect& r,
                                     std::uint32_t negative, std::uint32_t positive,
                                     std::int32_t first, std::int32_t last, std::uint32_t base,
                                     const TQoraDoubleList* x_list, double x_min,
                                     double x_max) const {
  const platform::TPen saved = canvas.pen;
  // A cell thinner than a pixel is drawn as a line, and width 1 keeps it in its own column. Pen
  // width and colour are put back at the end.
  canvas.pen.width = 1;
  double min, max;
  // Limits are those of the whole list, not of first..last, so the same value gets the same shade
  // whichever part is shown.
  MinMax(min, max);
  // Equal positive values have no span of their own; all 5 becomes the scale 0..5 and is painted
  // at its upper end.
  if (min == max && min != 0) min = 0;
  const auto x_of = [&](std::int32_t i) {
    if (x_list) return ValueToPixel(r.Left, r.Right, x_min, x_max, x_list->Get(i));
    return ValueToPixel(r.Left, r.Right, first, last, i);
  };
  if (max > min) {
    for (std::int32_t i = first; i < last; ++i) {
      const double a = Get(i), b = Get(i + 1);
      if (a == kEmpty || b == kEmpty) continue;
      const double m = (a + b) * 0.5;
      // Each sign has its own scale. With limits -2 and 8, a mean of -2 is at the far end of the
      // negative shades, while 2 is only a quarter of the way along the positive ones.
      const std::uint32_t color =
          m > 0 ? ColorByValue(base, positive, 0, max, m)
                : ColorByValue(base, negative, 0, std::fabs(min), std::fabs(m));
      const std::int32_t xa = x_of(i), xb = x_of(i + 1);
      // With more values than pixels, neighbouring edges fall on the same x and a rectangle would
      // have no width, so a vertical line stands in. Later cells on that column paint over earlier
      // ones.
      if (xa == xb) {
        canvas.pen.color = color;
        canvas.MoveTo(xa, r.Top);
        canvas.LineTo(xa, r.Bottom);
      } else {
        canvas.brush.color = color;
        canvas.brush.style = platform::BrushStyle::Solid;
        canvas.FillRect(xa, r.Top, xb, r.Bottom);
      }
    }
  }
  canvas.pen.width = saved.width;
  canvas.pen.color = saved.color;
}

void TQoraDoubleList::DrawColorBand(platform::TCanvas& canvas, const TRect& r,
                                    std::uint32_t negative, std::uint32_t positive,
                                    std::int32_t first, std::int32_t last,
                                    std::uint32_t base) const {
  PaintColorBand(canvas, r, negative, positive, first, last, base, nullptr, 0, 0);
}

void TQoraDoubleList::DrawColorBandAll(platform::TCanvas& canvas, const TRect& r,
                                       std::uint32_t negative, std::uint32_t positive,
                                       std::uint32_t base) const {
  PaintColorBand(canvas, r, negative, positive, 0, Count() - 1, base, nullptr, 0, 0);
}

void TQoraDoubleList::DrawColorBandXY(platform::TCanvas& canvas, const TRect& r,
                                      std::uint32_t negative, std::uint32_t positive,
                                      std::int32_t first, std::int32_t last, double x_min,
                                      double x_max, const TQoraDoubleList& x_list,
                                      std::uint32_t base) const {
  PaintColorBand(canvas, r, negative, positive, first, last, base, &x_list, x_min, x_max);
}

void TQoraDoubleList::DrawBars(platform::TCanvas& canvas, const TRect& r, std::int32_t first,
                               std::int32_t last, std::uint32_t positive, std::uint32_t negative,
                               std::uint32_t base) const {
  double min, max;
  MinMaxInRange(min, max, kEmpty, first, last);
  if (min == max) return;
  // Values of one sign stand on their minimum: 3..9 starts at 3, so the differences use the full
  // height. A range that touches or crosses zero, such as -4..6, starts at 0.
  const double base_value = min * max > 0 ? min : 0;
  TBarPainter painter;
  MapBarScale(painter, first, last, min, max, base_value, r, &canvas, base, positive, base,
              negative, 27);
  for (std::int32_t i = first; i <= last; ++i) {
    const double v = Get(i);
    if (v != kEmpty) DrawBarCell(painter, i, 0, v, 100);
  }
}

// Plots this list's values against the guide's values at the same index, level_a at the left edge
// and level_b at the right, whichever of the two is larger.
void TQoraDoubleList::DrawAgainstList(platform::TCanvas& canvas, const TRect& r, double level_a,
                                      double level_b, const TQoraDoubleList& guide,
                                      double max_jump) const {
  const std::int32_t n = std::min(Count(), guide.Count());
  // The product is negative only strictly between the levels, in either order. For 10 and 20, a
  // guide of 15 gives -25 and counts; 10 gives 0 and does not.
  const auto between = [&](double g) { return (level_a - g) * (level_b - g) < 0; };
  double min = 1e22, max = -1e22;
  for (std::int32_t i = 0; i < n; ++i) {
    const double v = Get(i);
    if (v == kEmpty || !between(guide.Get(i))) continue;
    min = std::min(min, v);
    max = std::max(max, v);
  }
  if (!(max > min)) return;
  for (std::int32_t i = 0; i + 1 < n; ++i) {
    const double a = Get(i), b = Get(i + 1), ga = guide.Get(i), gb = guide.Get(i + 1);
    if (a == kEmpty || b == kEmpty) continue;
    // The jump limit suppresses the line across the plot when a cyclic guide wraps: 359 to 1 is a
    // step of 358, left out with a max_jump of 180.
    if (!(between(ga) || between(gb)) || !(std::fabs(gb - ga) < max_jump)) continue;
    canvas.MoveTo(ValueToPixel(r.Left, r.Right, level_a, level_b, ga),
                  ValueToPixel(r.Bottom, r.Top, min, max, a));
    canvas.LineTo(ValueToPixel(r.Left, r.Right, level_a, level_b, gb),
                  ValueToPixel(r.Bottom, r.Top, min, max, b));
  }
}

void TQoraDoubleList::DrawHistogram(platform::TCanvas& canvas, const TRect& r, std::int32_t bins,
                                    double low, double high, TQoraDoubleList* output) const {
  // An empty or reversed range returns before `output` is touched, so it keeps its former
  // contents.
  if (low >= high) return;
  const std::vector<std::int32_t> counts = HistogramOfValues(items_, bins, low, high);
  DrawCountCurve(&canvas, r, counts, bins);
  if (output) {
    output->Clear();
    for (std::int32_t c : counts) output->Add(c);
  }
}

void TQoraDoubleList::HistogramCounts(std::int32_t bins, TQoraDoubleList& output, double low,
                                      double high) const {
  // The counts are complete before `output` is cleared, so the list itself may be passed as
  // output.
  const std::vector<std::int32_t> counts = HistogramOfValues(items_, bins, low, high);
  output.Clear();
  for (std::int32_t k = 0; k < bins; ++k) output.Add(counts[static_cast<std::size_t>(k)]);
}

void TQoraDoubleList::CumulativeHistogramCounts(std::int32_t bins, TQoraDoubleList& output,
                                                double low, double high) const {
  const std::vector<std::int32_t> counts = HistogramOfValues(items_, bins, low, high);
  output.Clear();
  double total = 0;
  // Running totals: counts 2, 0, 3 are stored as 2, 2, 5.
  for (std::int32_t k = 0; k < bins; ++k) output.Add(total += counts[static_cast<std::size_t>(k)]);
}

std::int32_t TQoraDoubleList::CountInRange(double a, double b) const {
  return static_cast<std::int32_t>(std::count_if(items_.begin(), items_.end(), [&](double v) {
    // Zero or negative for v between a and b in either order, both ends included. For 10 and 20, v
    // = 10 gives 0 and counts; v = 25 gives 75 and does not.
    return v != kEmpty && (v - a) * (v - b) <= 0;
  }));
}

// Weights each value by its nearness to the centre, falling linearly from 1 there to 0.5 at the
// ends. For 10..20 the value 15 adds 1, 17.5 adds 0.75 and 20 adds 0.5.
double TQoraDoubleList::WeightedCountInRange(double a, double b) const {
  const double h = std::fabs(b - a) / 2, centre = (a + b) / 2;
  double sum = 0;
  for (double v : items_) {
    if (v == kEmpty || (v - a) * (v - b) > 0) continue;
    // A range of zero width would divide 0 by 0, so a value on it gets the end weight 0.5.
    sum += h == 0 ? 0.5 : 0.5 * (h - std::fabs(v - centre)) / h + 0.5;
  }
  return sum;
}

// Counts values in a window that slides in small steps; the windows overlap, so one value can add
// to several neighbouring results.
void TQoraDoubleList::DrawSlidingDensity(platform::TCanvas* canvas, const TRect& r,
                                         std::int32_t windows, std::int32_t steps, double low,
                                         double high, std::uint8_t mode,
                                         TQoraDoubleList* output) const {
  if (low >= high || windows < 1 || steps < 1) return;
  const std::int32_t m = windows * steps;
  TQoraDoubleList values;
  for (std::size_t i = 0; i + 1 < items_.size(); ++i)
    if (items_[i] != kEmpty && items_[i] >= low && items_[i] <= high) values.Add(items_[i]);
  // For 0..100 with 4 windows and 5 steps, the width is 25, m is 20 and the step 75 / 20 = 3.75,
  // so the second window covers 3.75..28.75. With one window the step is 0 and all positions count
  // the same range.
  const double width = (high - low) / windows, step = (high - low - width) / m;
  std::vector<double> density(static_cast<std::size_t>(m) + 1, 0);
  for (std::int32_t k = 0; k < m; ++k) {
    const double from = low + k * step, to = from + width;
    // Mode 0 counts plainly, mode 1 weights by nearness to the window's centre; any other mode
    // leaves the densities at 0.
    if (mode == 0)
      density[static_cast<std::size_t>(k)] = values.CountInRange(from, to);
    else if (mode == 1)
      density[static_cast<std::size_t>(k)] = values.WeightedCountInRange(from, to);
  }
  DrawCountCurve(canvas, r, density, m);
  if (output) {
    output->Clear();
    for (std::int32_t k = 0; k < m; ++k) output->Add(density[static_cast<std::size_t>(k)]);
  }
}

}  // namespace pendrel

namespace pendrel {

void DrawScaleAndMarks(const TQoraDoubleList& list, platform::TCanvas& canvas, const TRect& r,
                       std::int32_t first, std::int32_t last, std::uint32_t frame,
                       std::uint32_t marks, std::uint32_t fill) {
  // Must come before the clamps, whose upper bound would be -1 for an empty list, and std::clamp
  // requires the lower bound not to exceed the upper.
  if (list.Count() == 0) return;
  first = std::clamp(first, 0, list.Count() - 1);
  last = std::clamp(last, 0, list.Count() - 1);
  if (last < first) return;
  double min, max;
  list.MinMaxInRange(min, max, kEmpty, first, last);
  if (!(max > min)) return;
  // Bars start at zero when the range touches or crosses it, otherwise at the minimum: -3..5
  // starts at 0, 2..8 at 2.
  const double base = (min < 0 && max > 0) || min == 0 || max == 0 ? 0 : min;
  const std::int32_t y0 = ValueToPixel(r.Bottom, r.Top, min, max, base);
  // Half of one value's share of the width: 100 pixels for 10 values give 5. At least 1, so
  // crowded bars stay visible but may overlap.
  const std::int32_t half = std::max(1, (r.Right - r.Left) / (2 * (last - first + 1)));
  canvas.pen.color = marks;
  canvas.pen.width = 1;
  canvas.brush.color = fill;
  canvas.brush.style = platform::BrushStyle::Solid;
  for (std::int32_t i = first; i <= last; ++i) {
    const double v = list.Get(i);
    if (v == kEmpty) continue;
    const std::int32_t x =
        last > first ? ValueToPixel(r.Left, r.Right, first, last, i) : (r.Left + r.Right) / 2;
    // Pixels grow downward, so a value above the base has y < y0 and one below it y > y0; the fill
    // therefore orders the two.
    const std::int32_t y = ValueToPixel(r.Bottom, r.Top, min, max, v);
    // The bar in the fill colour, its value marked across its top.
    canvas.FillRect(x - half, std::min(y, y0), x + half + 1, std::max(y, y0) + 1);
    canvas.MoveTo(x - half, y);
    canvas.LineTo(x + half + 1, y);
  }
  // The base line comes last so that it stays visible across the filled bars.
  canvas.pen.color = frame;
  canvas.MoveTo(r.Left, y0);
  canvas.LineTo(r.Right, y0);
}

}  // namespace pendrel
