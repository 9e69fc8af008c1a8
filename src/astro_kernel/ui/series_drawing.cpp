/*
 * Turns a series into line segments on a canvas, taking neighbouring elements in pairs and
 * skipping a pair when either value is missing. The public functions differ in where the value
 * scale comes from and how gaps and colours are treated; most of them fill a Mapping and pass it
 * to DrawSegments. They draw with the canvas's current pen, and only the magnitude variant sets
 * its colour.
 */
#include "astro_kernel/ui/series_drawing.h"

#include <cmath>

#include "astro_kernel/series/position_series.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// Turns index and value into pixels. Bottom is passed before Top so that `low` lands on the bottom
// edge. The rectangle is held by reference and must outlive the mapping.
struct Mapping {
  const TRect& r;
  std::int32_t from, to;
  double low, high;
  int X(std::int32_t i) const { return ValueToPixel(r.Left, r.Right, from, to, i); }
  int Y(double v) const { return ValueToPixel(r.Bottom, r.Top, low, high, v); }
};

// Segments between neighbours that are both present, each value moved by
// `offset`.
void DrawSegments(const TDArray& series, platform::TCanvas& canvas, const Mapping& m,
                  double offset) {
  // Stops one short of `to` because each step reads i + 1. A present value between two missing
  // ones belongs to no whole pair and leaves no mark.
  for (std::int32_t i = m.from; i < m.to; ++i) {
    const double a = series.GetValue(i), b = series.GetValue(i + 1);
    if (IsMissing(a) || IsMissing(b)) continue;
    canvas.MoveTo(m.X(i), m.Y(a + offset));
    canvas.LineTo(m.X(i + 1), m.Y(b + offset));
  }
}

}  // namespace

void DrawSeries(const TDArray& series, platform::TCanvas& canvas, const TRect& r, double low,
                double high) {
  DrawSeriesRange(series, canvas, r, series.First(), series.Last(), low, high);
}

void DrawSeriesRange(const TDArray& series, platform::TCanvas& canvas, const TRect& r,
                     std::int32_t from, std::int32_t to, double low, double high) {
  // Written as a negation so that a NaN bound returns too, as does an empty value range that could
  // not be scaled.
  if (!(high > low)) return;
  DrawSegments(series, canvas, Mapping{r, from, to, low, high}, 0);
}

void DrawSeriesRangeConnected(const TDArray& series, platform::TCanvas& canvas, const TRect& r,
                              std::int32_t from, std::int32_t to, double low, double high) {
  if (!(high > low)) return;
  const Mapping m{r, from, to, low, high};
  // The pen is placed once; later segments go on from the last point drawn, which is what bridges
  // a gap. With element 3 of 1..5 missing, the line runs from 2 straight to 5, the right end of
  // the next whole pair.
  bool started = false;
  for (std::int32_t i = from; i < to; ++i) {
    const double a = series.GetValue(i), b = series.GetValue(i + 1);
    if (IsMissing(a) || IsMissing(b)) continue;
    if (!started) {
      canvas.MoveTo(m.X(i), m.Y(a));
      started = true;
    }
    canvas.LineTo(m.X(i + 1), m.Y(b));
  }
}

void DrawSeriesShifted(TDArray& series, platform::TCanvas& canvas, const TRect& r, double offset) {
  // The extremes are those of the unshifted values, so a nonzero offset can carry the line outside
  // the rectangle. A constant series draws nothing.
  series.FindMinMax();
  if (!(series.Maximum > series.Minimum)) return;
  DrawSegments(series, canvas,
               Mapping{r, series.First(), series.Last(), series.Minimum, series.Maximum}, offset);
}

void DrawSeriesShiftedIn(const TDArray& series, platform::TCanvas& canvas, const TRect& r,
                         double offset, double low, double high) {
  if (!(high > low)) return;
  DrawSegments(series, canvas, Mapping{r, series.First(), series.Last(), low, high}, offset);
}

void DrawSeriesMagnitude(const TDArray& series, platform::TCanvas& canvas, const TRect& r,
                         std::uint32_t growing, std::uint32_t shrinking, double high) {
  for (std::int32_t i = series.First(); i < series.Last(); ++i) {
    const double a = series.GetValue(i), b = series.GetValue(i + 1);
    if (IsMissing(a) || IsMissing(b)) continue;
    const int x0 = ValueToPixel(r.Left, r.Right, series.First(), series.Last(), i);
    const int x1 = ValueToPixel(r.Left, r.Right, series.First(), series.Last(), i + 1);
    // From -3 to -5 the magnitude grows; equal magnitudes take `shrinking`. The pen keeps the last
    // segment's colour afterwards.
    canvas.pen.color = std::abs(a) < std::abs(b) ? growing : shrinking;
    canvas.MoveTo(x0, ValueToPixel(r.Top, r.Bottom, 0, high, std::abs(a)));
    canvas.LineTo(x1, ValueToPixel(r.Top, r.Bottom, 0, high, std::abs(b)));
  }
}

}  // namespace pendrel
