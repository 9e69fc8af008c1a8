// The price chart slice: the Close curve of a template stretch redrawn,
// rescaled, in a rectangle ending at a later moment, beside the curve of the
// equally long stretch that ends there, with the template's own time scale.
#include <algorithm>
#include <cmath>
#include <utility>

#include "figures/figure_frame.h"
#include "figures/primitive.h"
#include "platform/canvas.h"
#include "price/chart/chart_drawing_hooks.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"

namespace pendrel {

namespace {

constexpr int kCloseSlot = 3;
// For the comparison curve, to set it off from the template's curve in the figure's own colour.
constexpr std::uint32_t kSilver = 0xC0C0C0;
// Moments are counted in centuries, so this lies far beyond any bar and sets no upper limit.
constexpr double kNoTimeLimit = 10000;

// The chart's own ranges come back whichever way the drawing ends.
class TSavedFieldRanges {
 public:
  // The curves overwrite the field ranges that belong to the chart, so they are saved on
  // construction and restored by the destructor. A copy would restore them a second time, hence
  // the deleted copies.
  explicit TSavedFieldRanges(TTime_Set& history) : history_(history) { SaveFieldRanges(history_); }
  ~TSavedFieldRanges() { RestoreFieldRanges(history_); }
  TSavedFieldRanges(const TSavedFieldRanges&) = delete;
  TSavedFieldRanges& operator=(const TSavedFieldRanges&) = delete;

 private:
  TTime_Set& history_;
};

// The field ranges are computed for this stretch alone just before drawing, which makes its prices
// fill r. Each curve is therefore scaled to its own high and low. Without the drawing hook nothing
// appears.
void CurveByTime(TTime_Set& history, platform::TCanvas& canvas, const TRect& r, double a, double b,
                 std::uint32_t colour, int width) {
  if (a > b) std::swap(a, b);
  ComputeFieldRangesInTime(history, false, a, b, kNoTimeLimit);
  if (ChartDrawing().FieldByTime)
    ChartDrawing().FieldByTime(history, canvas, r, kCloseSlot, colour, width, a, b);
}

void CurveByBars(TTime_Set& history, platform::TCanvas& canvas, const TRect& r, double a, double b,
                 std::uint32_t colour, int width) {
  const std::int32_t n = history.TimeAxis.Count();
  // With fewer than two slots the clamp below would get an upper bound under its lower one, which
  // is undefined.
  if (n < 2) return;
  if (a > b) std::swap(a, b);
  const double l = history.TimeTick / 1000;
  auto slot = [n](double v) {
    // Slots run from 1 to n - 1. With n = 100 a position of -3 becomes 1 and one of 250 becomes
    // 99, so a stretch reaching past the data is cut to it.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(RoundEven(v), 1, n - 1));
  };
  const std::int32_t i1 = slot(a - l), i2 = slot(b + l);
  // The ranges are asked for by moment, so the slots are turned back into times; the drawing hook
  // takes the slots themselves.
  ComputeFieldRangesInTime(history, true, history.TimeAxis.Get(i1), history.TimeAxis.Get(i2),
                           kNoTimeLimit);
  if (ChartDrawing().FieldByBars)
    ChartDrawing().FieldByBars(history, canvas, r, kCloseSlot, colour, width, i1, i2);
}

void TopLine(platform::TCanvas& canvas, const TRect& band, std::uint32_t colour) {
  canvas.pen.color = colour;
  canvas.pen.width = 1;
  canvas.pen.style = platform::PenStyle::Solid;
  canvas.MoveTo(band.Left, band.Top);
  canvas.LineTo(band.Right, band.Top);
}

void TimeScale(const TPrimitive& f, const TDrawFrame& frame, TTime_Set& history) {
  const TRect& chart = frame.axis_strip;
  // The band stands directly on the axis strip at three quarters of its height: a strip from 100
  // to 140 gives a band from 70 to 100.
  TRect band{chart.Left,
             chart.Top -
                 static_cast<std::int32_t>(RoundEven(std::fabs(0.75 * (chart.Bottom - chart.Top)))),
             chart.Right, chart.Top};
  const std::uint32_t colour = static_cast<std::uint32_t>(f.Pitchfork_Angle_Style.PenColor);
  if (f.TimeBar != 1) {
    // The shift brings the template's later end under the third anchor: with that end at 50 and
    // the anchor at 80 it is -30, and the column of 80 is labelled 50.
    const double s = std::max(f.t_min, f.t_max) - f.t_grid;
    if (ChartDrawing().TimeScale)
      ChartDrawing().TimeScale(history, frame.canvas, band, frame.axis_start + s,
                               frame.axis_end + s);
    TopLine(frame.canvas, band, colour);
    return;
  }
  const double s = std::max(f.t_min, f.t_max) - f.t_grid + 1;
  const std::int64_t k1 = RoundEven(frame.axis_start + s), k2 = RoundEven(frame.axis_end + s);
  const std::int64_t last_slot = history.TimeAxis.Count() - 1;
  // Slots past either end of the axis have no labels: the range is cut to
  // the axis and the band to the columns the remaining slots take.
  const std::int64_t c1 = std::max<std::int64_t>(k1, 1), c2 = std::min(k2, last_slot);
  if (c1 > c2) return;
  // With a single slot in view the band stays whole, which also avoids dividing by zero.
  if (k2 > k1) {
    const double per_slot =
        static_cast<double>(band.Right - band.Left) / static_cast<double>(k2 - k1);
    // Kept aside because band.Left changes before the right edge is computed from it. For a band
    // from 0 to 1000 with k1 = -49 and k2 = 51, a slot takes 10 pixels and the cut to slot 1 moves
    // the left edge to 500.
    const std::int32_t left = band.Left;
    band.Left =
        left + static_cast<std::int32_t>(RoundEven(per_slot * static_cast<double>(c1 - k1)));
    band.Right =
        left + static_cast<std::int32_t>(RoundEven(per_slot * static_cast<double>(c2 - k1)));
  }
  if (ChartDrawing().TimeMarks)
    ChartDrawing().TimeMarks(history, frame.canvas, band, static_cast<std::int32_t>(c1),
                             static_cast<std::int32_t>(c2));
  TopLine(frame.canvas, band, colour);
}

}  // namespace

// Each anchor is marked as soon as it is placed, and the drawing stops at the first one missing.
// The first two bound the template, the third sets where the slice ends, and an optional fourth
// sets its height.
void DrawPriceSlice(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || f.price_min == kNoAnchor) return;
  const bool marks = MarksWhenPlacingOrEditing(frame);
  MarkAnchor(f, frame, marks, frame.X(f.t_min), frame.Y(f.price_min));
  if (f.price_max == kNoAnchor) return;
  MarkAnchor(f, frame, marks, frame.X(f.t_max), frame.Y(f.price_max));
  if (f.price_grid == kNoAnchor) return;
  MarkAnchor(f, frame, marks, frame.X(f.t_grid), frame.Y(f.price_grid));
  const bool fourth = f.price_grid1 != kNoAnchor;
  if (fourth && f.t_grid1 != kNoAnchor)
    MarkAnchor(f, frame, marks, frame.X(f.t_grid1), frame.Y(f.price_grid1));
  if (f.Owner == nullptr) return;

  const double length = std::fabs(f.t_max - f.t_min);
  // The slice is as long on the axis as the template and ends at the third anchor. By default it
  // takes the upper half of the panel.
  TRect r{frame.X(f.t_grid - length), frame.panel.Top, frame.X(f.t_grid),
          (frame.panel.Top + frame.panel.Bottom) / 2};
  if (fourth) {
    const std::int32_t y3 = frame.Y(f.price_grid), y4 = frame.Y(f.price_grid1);
    // The third and fourth prices may be placed in either order.
    r.Top = std::min(y3, y4);
    r.Bottom = std::max(y3, y4);
  }

  TTime_Set& history = *f.Owner;
  const TPanelClip clip(frame.canvas, frame.panel);
  // Has to stand before the first curve, since each curve replaces the ranges.
  const TSavedFieldRanges saved(history);
  const std::uint32_t colour = static_cast<std::uint32_t>(f.Pitchfork_Angle_Style.PenColor);
  const int width = f.Pitchfork_Angle_Style.PenWidth;
  const auto curve = f.TimeBar == 1 ? &CurveByBars : &CurveByTime;
  curve(history, frame.canvas, r, f.t_min, f.t_max, colour, width);
  // With a fourth anchor only the template is drawn. Otherwise the stretch ending at the third
  // anchor is laid over it in the same rectangle, so the two shapes can be compared.
  if (!fourth) curve(history, frame.canvas, r, f.t_grid - length, f.t_grid, kSilver, 1);
  if (f.Chart_View_Scale) TimeScale(f, frame, history);
}

}  // namespace pendrel
