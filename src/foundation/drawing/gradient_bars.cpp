/*
 * Turns values into columns of stacked colour bands, and fills rectangles part-way in colour
 * slices. MapBarScale must run first: it stores the scale, both gradients, the base line's pixel
 * and the bar width in a TBarPainter that the cell functions only read. A cell picks a column
 * kind, ShapeOf turns the value into a band count, height, start and direction, and ColumnBands
 * cuts that height into coloured rectangles. DrawBarCells works out all shapes first so that
 * hidden bands can be dropped before painting. The two gradient bars need no painter and share
 * GradientSlices instead.
 */
#include "foundation/drawing/gradient_bars.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "foundation/math/angle_math.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// Up rises from the base line, Down falls from it, and Hanging falls from the top edge. The
// enumerators also index the four-element `tallest` array in DrawBarCells, so a new kind needs a
// larger array there.
enum class Column { None, Up, Down, Hanging };

// Whole steps of a value's part of the scale; the factor 1.001 keeps a value
// at the end of the scale below steps + 1.
std::int32_t BandCount(double part, double whole, std::int32_t steps) {
  // With 9 steps, a value at the full scale gives 10 / 1.001 = 9.99, so 9, the last colour index;
  // without the factor it would give 10. Half the scale gives 4.995, so 4.
  const double n = std::trunc(part / (whole * 1.001) * (steps + 1));
  // A scale part of zero length divides by zero; the result 0 still means one band, not none.
  if (!std::isfinite(n)) return 0;
  // Clamping comes before the cast, since converting a double outside the integer's range is
  // undefined. The -1 marks a value on the wrong side of the scale, which Drawn() then rejects.
  return static_cast<std::int32_t>(
      std::clamp(n, -1.0, static_cast<double>(TBarPainter::kMaxSteps)));
}

std::uint32_t Faded(std::uint32_t color, double intensity) {
  // At exactly 100 the colour passes through untouched; otherwise 0 stands for white and 100 for
  // the full colour, so 50 lies halfway between them.
  if (intensity == 100) return color;
  return ColorByValue(platform::clWhite, color, 0, 100, intensity);
}

void FillBand(const TBarPainter& p, std::int32_t x1, std::int32_t x2, std::int32_t y1,
              std::int32_t y2, std::uint32_t color, bool blend) {
  platform::TCanvas& canvas = *p.Canvas;
  if (!blend) {
    canvas.brush.color = color;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.FillRect(x1, y1, x2, y2);
    return;
  }
  TRect band{x1, y1, x2, y2};
  // Bands of an Up column arrive with y1 below y2, and an image needs a positive size, so the
  // corners are put in order first. The + 1 takes in the right and bottom edges: x from 10 to 14
  // makes a patch 5 pixels wide.
  NormalizeRect(band);
  QImage patch(band.Right - band.Left + 1, band.Bottom - band.Top + 1, QImage::Format_RGB32);
  patch.fill(platform::ToQColor(color));
  canvas.DrawAnd(band.Left, band.Top, patch);
}

// Where a column's bands run: n + 1 bands over h pixels from `start`
// (upwards for sign -1), coloured from `colors`.
struct ColumnShape {
  Column column = Column::None;
  std::int32_t n = -1, h = 0, start = 0, sign = 1;
  const std::array<std::uint32_t, TBarPainter::kMaxSteps + 1>* colors = nullptr;

  // Draws at least one band.
  bool Drawn() const { return column != Column::None && n >= 0; }
};

// Translates one value into pixels without drawing. With base 0 at pixel 100, maximum 10 at pixel
// 0, 9 steps and value 5, the result is n = 4 and h = 50: five bands running up from pixel 100 to
// pixel 50.
ColumnShape ShapeOf(const TBarPainter& p, Column column, double value) {
  const TRect& r = p.Rect;
  ColumnShape c;
  c.column = column;
  c.colors = &p.NegColors;
  switch (column) {
    case Column::None:
      break;
    case Column::Up:
      c.n = BandCount(value - p.Base, p.Max - p.Base, p.Steps);
      c.h = ValueToPixel(0, p.BasePixel - r.Top, p.Base, p.Max, value);
      c.start = p.BasePixel;
      c.sign = -1;
      c.colors = &p.PosColors;
      break;
    case Column::Down:
      c.n = BandCount(std::fabs(value - p.Base), std::fabs(p.Min - p.Base), p.Steps);
      c.h = std::abs(ValueToPixel(0, r.Bottom - p.BasePixel, p.Base, p.Min, value));
      c.start = p.BasePixel;
      break;
    case Column::Hanging:
      // CellColumn picks Hanging only when Min equals Base, so the band count, scaled by Max -
      // Base, and the height, scaled by Max - Min, refer to the same range.
      c.n = BandCount(std::fabs(value - p.Max), std::fabs(p.Max - p.Base), p.Steps);
      c.h = std::abs(ValueToPixel(0, r.Bottom - r.Top, p.Max, p.Min, value));
      c.start = r.Top;
      break;
  }
  return c;
}

// Bands of one column between x1 and x2, each handed to band(y1, y2,
// colour). A band that lies within the first `covered` pixels from the
// column's start is left out: the caller knows that a later opaque column
// paints over it.
template <typename Band>
void ColumnBands(const TBarPainter& p, const ColumnShape& c, double intensity, std::int32_t covered,
                 Band band) {
  if (!c.Drawn()) return;
  // Drawn() has ensured n >= 0, so the divisor is at least 1. Integer division leaves a remainder
  // that the last band takes: h = 53 with n = 4 gives bands of 10 pixels and a last one from 40 to
  // 53.
  const std::int32_t s = c.h / (c.n + 1);
  for (std::int32_t k = 0; k <= c.n; ++k) {
    const std::int32_t far = k == c.n ? c.h : (k + 1) * s;
    if (covered > 0 && c.h >= 0 && far <= covered) continue;
    // A value beyond the scale can yield more bands than the gradient has colours; the surplus
    // bands repeat the last colour at index Steps.
    band(c.start + c.sign * k * s, c.start + c.sign * far,
         Faded((*c.colors)[static_cast<std::size_t>(std::min(k, p.Steps))], intensity));
  }
}

void PaintColumn(const TBarPainter& p, const ColumnShape& c, std::int32_t x1, std::int32_t x2,
                 double intensity, bool blend) {
  ColumnBands(p, c, intensity, 0, [&](std::int32_t y1, std::int32_t y2, std::uint32_t color) {
    FillBand(p, x1, x2, y1, y2, color, blend);
  });
}

void PaintColumn(const TBarPainter& p, Column column, std::int32_t x1, std::int32_t x2,
                 double value, double intensity, bool blend) {
  PaintColumn(p, ShapeOf(p, column, value), x1, x2, intensity, blend);
}

std::int32_t ColumnX(const TBarPainter& p, std::int32_t index) {
  return ValueToPixel(p.Rect.Left, p.Rect.Right, p.First, p.Last, index);
}

// A negative width, from a reversed rectangle or index range, is refused here just like the 0 of
// an empty range.
bool CanDraw(const TBarPainter& p) {
  return p.Canvas && p.BarWidth > 0;
}

// The column choice of a blending cell (and of the half and narrow cells).
Column BlendedColumn(const TBarPainter& p, double value) {
  // A value equal to the base counts as Down with height 0. Its single band covers no rows when
  // filled, but one row when blended, because a blended patch includes its bottom edge.
  if (value > p.Base) return Column::Up;
  if (p.Min != p.Base) return Column::Down;
  return Column::None;
}

// Mixes each of the three low bytes separately; k = 0 gives `from` and k = steps gives `to`. A
// byte going from 0 to 200 over 10 steps is 100 at k = 5. The clamp matters when k exceeds steps,
// as an oversized result would spill into the neighbouring byte.
std::uint32_t StepColor(std::uint32_t from, std::uint32_t to, std::int32_t steps, std::int32_t k) {
  const auto channel = [&](int shift) {
    const auto a = static_cast<std::int32_t>((from >> shift) & 0xFF);
    const auto b = static_cast<std::int32_t>((to >> shift) & 0xFF);
    return static_cast<std::uint32_t>(std::clamp(ValueToPixel(a, b, 0, steps, k), 0, 255)) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

// Slices of a gradient bar along one axis: `extent` pixels of the bar from
// `origin` in direction `dir` (+1 or -1); fill(k, a, b) paints slice k
// between the positions a and b.
template <typename Fill>
void GradientSlices(std::int32_t extent, std::int32_t steps, double min, double max, double value,
                    Fill fill) {
  if (min == max) return;  // an empty scale has no filled part
  const double n_real = std::trunc((value - min) / ((max - min) * 1.001) * (steps + 1));
  if (!std::isfinite(n_real) || n_real < 0) return;
  // The cap bounds the loop, and keeps the cast in range, for values far above max.
  const auto n = static_cast<std::int32_t>(std::min(n_real, 1e6));
  // A full bar of 100 pixels with 9 steps has length 101 and ten slices: w is 10, and the last
  // slice runs from 90 to 101, taking the remainder.
  const std::int32_t length = ValueToPixel(0, extent + 1, min, max, value);
  const std::int32_t w = length / (n + 1);
  for (std::int32_t k = 0; k <= n; ++k) fill(k, k * w, k == n ? length : (k + 1) * w);
}

}  // namespace

void MapBarScale(TBarPainter& painter, std::int32_t first, std::int32_t last, double min,
                 double max, double base, const TRect& r, platform::TCanvas* canvas,
                 std::uint32_t pos_from, std::uint32_t pos_to, std::uint32_t neg_from,
                 std::uint32_t neg_to, std::int32_t steps) {
  TBarPainter& p = painter;
  // The loop below fills Steps + 1 entries of arrays that hold kMaxSteps + 1, so this clamp also
  // guards the array bounds.
  p.Steps = std::clamp(steps, 3, TBarPainter::kMaxSteps);
  for (std::int32_t i = 0; i <= p.Steps; ++i) {
    p.PosColors[static_cast<std::size_t>(i)] = ColorByValue(pos_from, pos_to, 0, p.Steps, i);
    p.NegColors[static_cast<std::size_t>(i)] = ColorByValue(neg_from, neg_to, 0, p.Steps, i);
  }
  p.Rect = r;
  p.Min = min;
  // Keeps Max apart from Min, so that the mapping of the base to a pixel further down has a range
  // to divide by. BasePixel must therefore be computed after this line.
  p.Max = min == max ? min + 1 : max;
  p.First = first;
  p.Last = last;
  if (last == first) {
    p.BarWidth = 0;  // no index range to spread the columns over
  } else {
    const double width = std::nearbyint(static_cast<double>(r.Right - r.Left) / (last - first));
    p.BarWidth = static_cast<std::int32_t>(std::clamp(width, -1e9, 1e9));
    // Zero is reserved for an empty index range, so crowded columns that round to 0 get one pixel
    // and are still drawn. From 3 pixels on, one more is added: 300 pixels over 100 indexes give
    // 3, stored as 4.
    if (p.BarWidth == 0) p.BarWidth = 1;
    if (p.BarWidth >= 3) p.BarWidth += 1;
  }
  p.Base = base;
  p.BasePixel = ValueToPixel(r.Bottom, r.Top, p.Min, p.Max, base);
  p.Canvas = canvas;
  p.Mark = -1000000;
}

namespace {

// Cells are about one and a half bar widths wide: BarWidth 4 gives 3 pixels on either side of x.
// Neighbours can therefore overlap, which makes the drawing order by index visible in mode 0.
std::int32_t CellHalfWidth(const TBarPainter& p) {
  return std::max(1, static_cast<std::int32_t>(std::nearbyint(p.BarWidth * 1.5 / 2)));
}

Column CellColumn(const TBarPainter& p, std::int32_t mode, double value) {
  if (mode != 0) return BlendedColumn(p, value);
  // In mode 0 a column rises only from a base of zero or more. With Min = Base = -5, Max = 0 and
  // value -2, the choice falls through to Hanging, and the column covers the top two fifths of the
  // rectangle.
  if (value > p.Base && p.Base >= 0) return Column::Up;
  if (p.Min != p.Base) return Column::Down;
  if (p.Max != p.Base && p.Base < 0) return Column::Hanging;
  return Column::None;
}

}  // namespace

void DrawBarCell(const TBarPainter& p, std::int32_t index, std::int32_t mode, double value,
                 double intensity) {
  if (!CanDraw(p)) return;
  const std::int32_t x = ColumnX(p, index);
  const std::int32_t half = CellHalfWidth(p);
  PaintColumn(p, CellColumn(p, mode, value), x - half, x + half, value, intensity, mode != 0);
}

void DrawBarCells(const TBarPainter& p, std::span<const double> values, double empty,
                  std::int32_t mode, double threshold, double faint) {
  if (!CanDraw(p)) return;
  const auto count = static_cast<std::int32_t>(values.size());
  const std::int32_t half = CellHalfWidth(p);
  // The working lists keep their room from one drawing to the next: a
  // diagram repaints after every calculation of a run, and fresh lists of
  // its size cost more in new pages than the drawing itself.
  thread_local std::vector<ColumnShape> shapes;
  thread_local std::vector<std::int32_t> xs, covered;
  thread_local std::vector<platform::TCanvas::TFill> fills;
  // Every entry is reset, so skipped cells keep the kind None and nothing survives from the
  // previous call on this thread.
  shapes.assign(values.size(), ColumnShape{});
  xs.assign(values.size(), 0);
  covered.assign(values.size(), 0);
  fills.clear();
  for (std::int32_t c = 0; c < count; ++c) {
    const double v = values[static_cast<std::size_t>(c)];
    if (v == empty) continue;
    // The position in `values` serves directly as the index on the painter's First..Last scale; it
    // is not counted from First.
    xs[static_cast<std::size_t>(c)] = ColumnX(p, c);
    shapes[static_cast<std::size_t>(c)] = ShapeOf(p, CellColumn(p, mode, v), v);
  }
  // Blended columns are left out of this step because every layer of an AND changes the picture,
  // so none of them may be dropped.
  if (mode == 0) {
    // Opaque columns of one kind at one x all grow from the same start: the
    // tallest later one hides the part of an earlier one that it spans.
    // Those columns lie next to each other, as x grows with the index.
    std::array<std::int32_t, 4> tallest{};
    std::int32_t group_x = 0;
    bool in_group = false;
    for (std::int32_t c = count - 1; c >= 0; --c) {
      const ColumnShape& shape = shapes[static_cast<std::size_t>(c)];
      if (!shape.Drawn()) continue;
      const std::int32_t x = xs[static_cast<std::size_t>(c)];
      if (!in_group || x != group_x) tallest.fill(0);
      in_group = true;
      group_x = x;
      std::int32_t& top = tallest[static_cast<std::size_t>(shape.column)];
      // Equal x means equal left and right edges, as all cells share `half`. Up columns at one x
      // with heights 30, 50 and 20 in index order get covered = 50, 20 and 0: the first vanishes,
      // and the second loses its bands that end within 20 pixels.
      covered[static_cast<std::size_t>(c)] = top;
      if (shape.h > top) top = shape.h;
    }
  }
  if (mode == 0) fills.reserve(values.size() * 4);
  for (std::int32_t c = 0; c < count; ++c) {
    const double v = values[static_cast<std::size_t>(c)];
    if (v == empty) continue;
    const std::int32_t x = xs[static_cast<std::size_t>(c)];
    const double intensity = std::fabs(v) >= threshold ? 100 : faint;
    const ColumnShape& shape = shapes[static_cast<std::size_t>(c)];
    if (mode != 0) {
      PaintColumn(p, shape, x - half, x + half, intensity, true);
      continue;
    }
    ColumnBands(p, shape, intensity, covered[static_cast<std::size_t>(c)],
                [&](std::int32_t y1, std::int32_t y2, std::uint32_t color) {
                  // Rectangles are collected in index order and handed over together after the
                  // loop; that order must hold, since later columns paint over earlier neighbours.
                  // In the blending modes the list stays empty.
                  fills.push_back({x - half, y1, x + half, y2, color});
                });
  }
  p.Canvas->FillRects(fills);
}

void DrawBarCellHalf(const TBarPainter& p, std::int32_t index, std::int8_t side, double value) {
  if (!CanDraw(p)) return;
  const std::int32_t x = ColumnX(p, index);
  const std::int32_t half =
      std::max(1, static_cast<std::int32_t>(std::nearbyint(p.BarWidth * 1.5 / 2)));
  // Uses the column choice of the blending cells but paints opaque. A side other than -1 or 1
  // draws nothing.
  if (side == -1)
    PaintColumn(p, BlendedColumn(p, value), x, x + half, value, 100, false);
  else if (side == 1)
    PaintColumn(p, BlendedColumn(p, value), x - half, x, value, 100, false);
}

void DrawBarCellNarrow(const TBarPainter& p, std::int32_t index, double value) {
  if (!CanDraw(p)) return;
  const std::int32_t x = ColumnX(p, index);
  // Integer division drops an odd pixel: BarWidth 5 gives a column 4 pixels wide, and BarWidth 1
  // is raised to 2 pixels.
  const std::int32_t half = std::max(1, p.BarWidth / 2);
  PaintColumn(p, BlendedColumn(p, value), x - half, x + half, value, 100, false);
}

void DrawGradientBarH(platform::TCanvas& canvas, const TRect& r, std::uint32_t color_from,
                      std::uint32_t color_to, std::int32_t steps, double min, double max,
                      double value, std::uint8_t direction) {
  // A full bar has steps + 1 slices over extent + 1 pixels, so this limit keeps each at least a
  // pixel wide. A bar of 6 pixels asked for 20 steps uses 6: seven slices of one pixel.
  steps = std::min(steps, std::abs(r.Right - r.Left));
  canvas.brush.style = platform::BrushStyle::Solid;
  GradientSlices(r.Right - r.Left, steps, min, max, value,
                 [&](std::int32_t k, std::int32_t a, std::int32_t b) {
                   canvas.brush.color = StepColor(color_from, color_to, steps, k);
                   // Slice positions count from the filled end. When filling from the right they
                   // are mirrored, and a and b change places so that the left edge still comes
                   // first.
                   if (direction == 1)
                     canvas.FillRect(r.Right - b, r.Top, r.Right - a, r.Bottom);
                   else
                     canvas.FillRect(r.Left + a, r.Top, r.Left + b, r.Bottom);
                 });
}

void DrawGradientBarV(platform::TCanvas& canvas, const TRect& r, std::uint32_t color_from,
                      std::uint32_t color_to, std::int32_t steps, double min, double max,
                      double value, std::uint8_t direction) {
  steps = std::min(steps, std::abs(r.Bottom - r.Top));
  canvas.brush.style = platform::BrushStyle::Solid;
  // Positions count upward from the bottom by default, hence the subtraction from r.Bottom;
  // direction 1 adds them to r.Top. The brush keeps the last slice's colour afterwards.
  GradientSlices(std::abs(r.Bottom - r.Top), steps, min, max, value,
                 [&](std::int32_t k, std::int32_t a, std::int32_t b) {
                   canvas.brush.color = StepColor(color_from, color_to, steps, k);
                   if (direction == 1)
                     canvas.FillRect(r.Left, r.Top + a, r.Right, r.Top + b);
                   else
                     canvas.FillRect(r.Left, r.Bottom - b, r.Right, r.Bottom - a);
                 });
}

}  // namespace pendrel
