/*
 * Gathers weighted amounts in fine bins over Lo..Hi and draws them as bars or a curve with scales.
 * AddValue and AddSpread fill Sum and Count; Rebin groups these into the cells 0..LastCell of
 * Display and finds the limits. Queries, Detrend and the drawing methods work on Display, so new
 * amounts show only after another Rebin. A bin or cell without data holds the empty marker, which
 * is distinct from zero. The drawing methods share one layout of percentages, so that a curve can
 * be laid over a frame drawn in the same rectangle. DrawGlyphBars stands apart and charts arrays
 * handed to it.
 */
#include "foundation/drawing/distribution.h"

#include <algorithm>
#include <cmath>

#include "foundation/drawing/degree_axes.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"

namespace pendrel {
namespace {

// Tested by exact equality, so a slot must hold precisely this value to count as empty. Code that
// adds to or compares slots has to test for it first, or the marker enters the result as a huge
// number.
constexpr double kEmpty = kMissing;
constexpr int kLastBin = TDistribution::kBins - 1;

// Turns an empty slot into 0 before handing it out for adding; otherwise the first amount would be
// added to the marker itself.
double& Accumulate(double& slot) {
  if (slot == kEmpty) slot = 0;
  return slot;
}

// Rows top_pct..bot_pct (from the top) of r.
TRect Rows(const TRect& r, std::int32_t top_pct, std::int32_t bot_pct) {
  return TRect{r.Left, ValueToPixel(r.Top, r.Bottom, 0, 100, top_pct), r.Right,
               ValueToPixel(r.Top, r.Bottom, 0, 100, bot_pct)};
}

// The four edges are percentages of r, measured from its left and top, because the source
// rectangle is 100 by 100.
TRect Part(const TRect& r, std::int32_t left, std::int32_t top, std::int32_t right,
           std::int32_t bottom) {
  TRect out;
  MapRect(TRect{0, 0, 100, 100}, TRect{left, top, right, bottom}, r, out);
  return out;
}

}  // namespace

// Zero would read as a real value, so the cells start out as empty.
TDistribution::TDistribution() {
  Display.fill(kEmpty);
}

// A value of -1 leaves that colour as it is. The parameters have 64 bits so that -1 stays distinct
// from every 32-bit colour.
void TDistribution::SetColors(std::int64_t pos_from, std::int64_t pos_to, std::int64_t neg_from,
                              std::int64_t neg_to) {
  const auto set = [](std::uint32_t& field, std::int64_t value) {
    if (value != -1) field = static_cast<std::uint32_t>(value);
  };
  set(PosFrom, pos_from);
  set(PosTo, pos_to);
  set(NegFrom, neg_from);
  set(NegTo, neg_to);
}

void TDistribution::SetCaption(const std::string& text) {
  Caption = text.substr(0, 5);
}

// The bins would stand for other positions under the new range, so their contents are dropped.
// Display keeps its old cells until the next Rebin.
void TDistribution::SetRange(double lo, double hi) {
  Lo = lo;
  Hi = hi;
  Reset();
}

// Count is left alone: after a Reset it is zero, and an averaging Rebin then leaves these sums
// undivided.
void TDistribution::FillSums(double value) {
  Sum.fill(value);
}

void TDistribution::Reset() {
  Sum.fill(kEmpty);
  Count.fill(0);
}

// Rounds to the nearest bin, with Lo on the first and Hi on the last. Over 0..360 a position of
// 360 therefore goes to the last bin and does not wrap round to bin 0. Outside the range nothing
// is added and the result is false.
bool TDistribution::AddValue(double pos, double amount) {
  // The pixel mapping falls back to its start for a position too far out
  // to map (the empty marker 1e10 among them); such a position lies outside.
  if (Lo != Hi) {
    const double bin = std::nearbyint((pos - Lo) * kLastBin / (Hi - Lo));
    // The negated form also turns away a position that is not a number, since every comparison
    // with it is false.
    if (!(bin >= 0 && bin <= kLastBin)) return false;
  }
  const std::int32_t b = ValueToPixel(0, kLastBin, Lo, Hi, pos);
  if (b < 0 || b > kLastBin) return false;
  Accumulate(Sum[static_cast<std::size_t>(b)]) += amount;
  Count[static_cast<std::size_t>(b)] += 1;
  return true;
}

void TDistribution::AddSpread(std::uint8_t circular, double center, double half_width,
                              double amount, std::int32_t max_turns) {
  const auto idx = [&](double v) { return BucketIndex(kBins, false, Lo, Hi, v); };
  // The index mapping gives 0 for a position too far out to count (the empty
  // marker 1e10 among them); such a spread reaches no bin it could name.
  if (Lo != Hi)
    for (double v : {center - half_width, center, center + half_width})
      if (!(std::fabs((v - Lo) / (Hi - Lo) * kBins) <= 2e9)) return;
  const std::int32_t a = idx(center - half_width), b = idx(center + half_width), c = idx(center);
  if (b < a) return;
  for (std::int32_t j = a; j <= b; ++j) {
    // The weight is a bell curve, 1 at the centre bin and about 0.0007 at the upper edge, where t
    // is 2.7. With 10 bins from c to b, the bin 5 away has t = 1.35 and a weight of about 0.16.
    const double t = b == c ? 0 : (j - c) * 2.7 / (b - c);
    const double w = b == c ? 0 : std::exp(-t * t);
    std::int32_t k = j;
    if (circular == 1) {
      // Each fold moves the index by one full circle, so -3 becomes kBins - 3. An index still
      // outside after max_turns folds is dropped below, as is any outside index when the spread is
      // not circular.
      for (int folds = 0; folds < max_turns && (k < 0 || k > kLastBin); ++folds)
        k += k < 0 ? kBins : -kBins;
    }
    if (k < 0 || k > kLastBin) continue;
    Accumulate(Sum[static_cast<std::size_t>(k)]) += w * amount;
    // The count grows by the weight and not by 1, so that averaging in Rebin yields a weighted
    // mean.
    Count[static_cast<std::size_t>(k)] += w;
  }
}

double TDistribution::ValueAt(const TQoraDoubleList* mask, double pos) const {
  // A position beyond the range is clamped to it first: the index mapping
  // gives cell 0 for one too far out to count.
  const double inside = std::clamp(pos, std::min(Lo, Hi), std::max(Lo, Hi));
  const std::int32_t k = BucketIndex(LastCell + 1, true, Lo, Hi, inside);
  if (k < 0 || k > kLastBin) return kEmpty;
  // The mask is indexed by cell and not by fine bin, so it has to match the grouping of the latest
  // Rebin.
  if (mask && mask->Get(k) == kEmpty) return kEmpty;
  return Display[static_cast<std::size_t>(k)];
}

// The empty marker leaves a limit unchanged. Limits set here last only until the next Rebin or
// Detrend, which both find them afresh.
void TDistribution::SetLimits(double min, double max) {
  if (min != kEmpty) DisplayMin = min;
  if (max != kEmpty) DisplayMax = max;
}

void TDistribution::FindLimits() {
  DisplayMax = -1e20;
  DisplayMin = 1e20;
  for (std::int32_t k = 0; k <= LastCell; ++k) {
    const double v = Display[static_cast<std::size_t>(k)];
    if (v == kEmpty) continue;
    DisplayMax = std::max(DisplayMax, v);
    DisplayMin = std::min(DisplayMin, v);
  }
  // Equal positive cells get a floor of 0 so that they have a height: all at 5 gives a scale of
  // 0..5. Cells that are all zero keep equal limits, and the drawing methods then stop early.
  if (DisplayMin == DisplayMax && DisplayMax > 0) DisplayMin = 0;
}

// A cell takes in 10 * step neighbouring bins, so a step of 0.5 joins 5. Display is rebuilt from
// Sum, which undoes an earlier Detrend. The two unnamed arguments have no effect.
void TDistribution::Rebin(std::uint8_t averaged, std::uint8_t, std::uint8_t, double step) {
  // A step below 0.05 (zero or negative too) gives one bin per cell.
  const double g_real = std::nearbyint(10 * step);
  const auto g = static_cast<std::int32_t>(
      std::clamp(std::isfinite(g_real) ? g_real : 1, 1.0, static_cast<double>(kBins)));
  // The last cell may cover fewer bins than the others: 100 bins in groups of 30 would give
  // LastCell = 3, holding only 90..99. Entries above LastCell keep old contents, so readers must
  // stop there.
  LastCell = kLastBin / g;
  for (std::int32_t k = 0; k <= LastCell; ++k) {
    Display[static_cast<std::size_t>(k)] = kEmpty;
    GroupCount[static_cast<std::size_t>(k)] = 0;
  }
  for (std::int32_t i = 0; i <= kLastBin; ++i) {
    const double s = Sum[static_cast<std::size_t>(i)];
    if (s == kEmpty) continue;
    const auto k = static_cast<std::size_t>(i / g);
    Accumulate(Display[k]) += s;
    GroupCount[k] += Count[static_cast<std::size_t>(i)];
  }
  if (averaged == 1)
    for (std::int32_t k = 0; k <= LastCell; ++k) {
      double& d = Display[static_cast<std::size_t>(k)];
      const double n = GroupCount[static_cast<std::size_t>(k)];
      // Divides by the number of entries, not of bins: sums of 6 and 4 with counts of 2 and 3 give
      // 10 / 5 = 2.
      if (d != kEmpty && n != 0) d /= n;
    }
  FindLimits();
}

void TDistribution::Detrend() {
  double first = kEmpty, last = kEmpty;
  for (std::int32_t k = 0; k <= LastCell && first == kEmpty; ++k)
    first = Display[static_cast<std::size_t>(k)];
  for (std::int32_t k = LastCell; k >= 0 && last == kEmpty; --k)
    last = Display[static_cast<std::size_t>(k)];
  for (std::int32_t k = 0; k <= LastCell; ++k) {
    double& d = Display[static_cast<std::size_t>(k)];
    // The line added runs from the last value at cell 0 to the first value at LastCell, which
    // brings both ends to the same level. With 2 at the start and 8 at the end, both become 10,
    // and a filled cell midway gains 5. Empty cells stay empty.
    if (d != kEmpty) d += LinearInterpolate(last, first, 0, LastCell, k);
  }
  FindLimits();
}

// Compares magnitudes, so -7 passes a threshold of 5, and a value equal to the threshold passes
// too.
bool TDistribution::HasValueAbove(double threshold) const {
  for (std::int32_t k = 0; k <= LastCell; ++k) {
    const double v = Display[static_cast<std::size_t>(k)];
    if (v != kEmpty && std::fabs(v) >= threshold) return true;
  }
  return false;
}

double TDistribution::Entropy() const {
  TQoraDoubleList cells;
  for (std::int32_t k = 0; k <= LastCell; ++k)
    if (Display[static_cast<std::size_t>(k)] != kEmpty)
      cells.Add(Display[static_cast<std::size_t>(k)]);
  // The choice of argument rests on the current limits, which SetLimits may have moved, and not on
  // a fresh look at the cells.
  return cells.Entropy(DisplayMax >= 0 && DisplayMin >= 0 ? 0 : 1);
}

// The plot shares its left edge at 12 % with the value scale and its lower edge at 80 % with the
// axis strip. These numbers must change together in PlotRect, AxisRect and ScaleRect.
void TDistribution::PlotRect(const TRect& r, TRect& out) const {
  out = Part(r, 12, 3, 97, 80);
}
void TDistribution::AxisRect(const TRect& r, TRect& out) const {
  out = Part(r, 12, 80, 97, 100);
}

void TDistribution::ScaleRect(const TRect& r, std::int32_t top_pct, std::int32_t bot_pct,
                              TRect& out) const {
  out = Rows(Part(r, 0, 3, 12, 80), top_pct, bot_pct);
}

void TDistribution::BarRect(const TRect& r, std::int32_t, std::int32_t top_pct, TRect& out) const {
  PlotRect(r, out);
  out = Rows(out, top_pct, 100);
}

// The row percentages cut each area separately, which allows charts to be stacked in one
// rectangle. In an r 1000 pixels high, rows 0..50 give a plot from 30 to 415 and an axis strip
// from 800 to 900.
void TDistribution::Areas(const TRect& r, std::int32_t top_pct, std::int32_t bot_pct, TRect& plot,
                          TRect& axis, TRect& scale) const {
  TRect p, a;
  PlotRect(r, p);
  AxisRect(r, a);
  plot = Rows(p, top_pct, bot_pct);
  axis = Rows(a, top_pct, bot_pct);
  ScaleRect(r, top_pct, bot_pct, scale);
}

// Fills with whatever brush is current, so callers set the white solid brush first.
void TDistribution::Background(platform::TCanvas& canvas, const TRect& r) const {
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
}

void TDistribution::CurveSegments(platform::TCanvas& canvas, const TRect& plot,
                                  bool signed_colors) const {
  const auto x = [&](std::int32_t k) {
    return ValueToPixel(plot.Left, plot.Right, 0, LastCell + 1, k);
  };
  const auto y = [&](double v) {
    return ValueToPixel(plot.Bottom, plot.Top, DisplayMin, DisplayMax, v);
  };
  // Each segment needs the following cell, hence the stop before LastCell. An empty cell starts no
  // segment; a filled cell before an empty one falls to Base(), and the curve resumes at the next
  // filled cell.
  for (std::int32_t c = 0; c < LastCell; ++c) {
    const double v = Display[static_cast<std::size_t>(c)],
                 next = Display[static_cast<std::size_t>(c) + 1];
    if (v == kEmpty) continue;
    // The sign of the segment's starting value sets its colour for the whole length, and zero
    // counts as blue.
    if (signed_colors) canvas.pen.color = v > 0 ? platform::clRed : platform::clBlue;
    canvas.MoveTo(x(c), y(v));
    canvas.LineTo(x(c + 1), y(next == kEmpty ? Base() : next));
  }
}

void TDistribution::Axes(platform::TCanvas& canvas, const TRect& plot, const TRect& axis,
                         const TRect& scale, std::uint8_t degree_axis, std::uint8_t alt_glyphs,
                         std::int32_t bands, bool grid) {
  const platform::TFontSpec saved = canvas.font;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = Program().StandardFontName;
  canvas.font.SetCellHeight((axis.Right - axis.Left) / 50);
  canvas.font.width = (axis.Right - axis.Left) / 100;
  canvas.font.angle = 900;
  const platform::BrushStyle brush = canvas.brush.style;
  canvas.MoveTo(axis.Left, axis.Top);
  canvas.LineTo(axis.Right, axis.Top);
  if (degree_axis == 1) {
    TQoraIntegerList positions;
    // Without a grid no list is passed, `positions` stays empty and the loop below draws nothing.
    // With one, a dashed line crosses the plot at each sign label.
    DrawDegreeAxis(canvas, axis, Caption, Lo, Hi, grid ? &positions : nullptr, alt_glyphs, 0);
    canvas.pen = platform::TPen{platform::clSilver, 1, platform::PenStyle::DashDot};
    for (std::int32_t i = 0; i < positions.Count(); ++i) {
      canvas.MoveTo(positions.Get(i), plot.Bottom);
      canvas.LineTo(positions.Get(i), plot.Top);
    }
    canvas.pen = platform::TPen{};
  } else {
    // There are four tints, so no more than four bands can be coloured. They are painted before
    // the axis because the fill would otherwise cover its numbers.
    if (bands == 3 || bands == 4) {
      static constexpr platform::TColor kTints[] = {0xE0E0FF, 0xE8E4E7, 0xFFF8F9, 0xE0FEE2};
      canvas.brush.style = platform::BrushStyle::Solid;
      for (std::int32_t i = 1; i <= bands; ++i) {
        canvas.brush.color = kTints[i - 1];
        canvas.FillRect(ValueToPixel(axis.Left, axis.Right, 1, bands + 1, i), axis.Top,
                        ValueToPixel(axis.Left, axis.Right, 1, bands + 1, i + 1), axis.Bottom);
      }
    }
    DrawValueAxisVertical(canvas, axis, Caption, Lo, Hi, 0);
  }
  // The small turned font serves the bottom scale only; the value scale at the left is written in
  // the caller's font.
  canvas.font = saved;
  DrawValueAxis(canvas, scale, 1, DisplayMin, DisplayMax, "");
  canvas.brush.style = brush;
}

void TDistribution::DrawBars(platform::TCanvas& canvas, const TRect& r, double threshold,
                             std::int32_t mode, std::int32_t top_pct, std::int32_t bot_pct) {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.pen = platform::TPen{};
  if (FillBackground == 1) Background(canvas, r);
  LastRect = r;
  if (DisplayMin == DisplayMax) return;
  // The painter takes its scale, canvas and colours here, so this has to come before DrawBarCells.
  MapBarScale(Painter, 0, LastCell, DisplayMin, DisplayMax, Base(), Rows(r, top_pct, bot_pct),
              &canvas, PosFrom, PosTo, NegFrom, NegTo, Steps);
  DrawBarCells(Painter, DisplayCells(), kEmpty, mode, threshold, 50);
}

void TDistribution::Draw(platform::TCanvas& canvas, const TRect& r, std::uint8_t degree_axis,
                         std::uint8_t fill_bg, std::int32_t top_pct, std::int32_t bot_pct,
                         std::uint8_t alt_glyphs, std::int32_t bands) {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.pen = platform::TPen{};
  // Both the object's own flag and the argument must be 1 here, whereas DrawCurveChart and
  // DrawFrame look at the argument alone.
  if (FillBackground == 1 && fill_bg == 1) Background(canvas, r);
  LastRect = r;
  if (DisplayMin == DisplayMax) return;
  TRect plot, axis, scale;
  Areas(r, top_pct, bot_pct, plot, axis, scale);
  MapBarScale(Painter, 0, LastCell, DisplayMin, DisplayMax, Base(), plot, &canvas, PosFrom, PosTo,
              NegFrom, NegTo, Steps);
  DrawBarCells(Painter, DisplayCells(), kEmpty, 0, 0, 100);
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  Axes(canvas, plot, axis, scale, degree_axis, alt_glyphs, bands, false);
}

// Clears nothing and keeps the caller's pen, so it can add a curve to a chart already drawn. It
// lines up with DrawFrame when r, the percentages and the limits are the same.
void TDistribution::DrawCurve(platform::TCanvas& canvas, const TRect& r, std::int32_t top_pct,
                              std::int32_t bot_pct) {
  TRect plot, axis, scale;
  Areas(r, top_pct, bot_pct, plot, axis, scale);
  LastRect = plot;
  if (DisplayMin == DisplayMax) return;
  CurveSegments(canvas, plot, false);
}

void TDistribution::DrawCurveChart(platform::TCanvas& canvas, const TRect& r,
                                   std::uint8_t degree_axis, std::uint8_t fill_bg,
                                   std::int32_t top_pct, std::int32_t bot_pct,
                                   std::uint8_t alt_glyphs, std::int32_t bands) {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.pen = platform::TPen{};
  if (fill_bg == 1) Background(canvas, r);
  TRect plot, axis, scale;
  Areas(r, top_pct, bot_pct, plot, axis, scale);
  LastRect = plot;
  if (DisplayMin == DisplayMax) return;
  MapBarScale(Painter, 0, LastCell, DisplayMin, DisplayMax, Base(), plot, &canvas, PosFrom, PosTo,
              NegFrom, NegTo, Steps);
  canvas.pen.width = 2;
  CurveSegments(canvas, plot, true);
  // Back to the default pen, so that the base line and the scales do not take on the curve's width
  // and last colour.
  canvas.pen = platform::TPen{};
  const std::int32_t base_y = ValueToPixel(plot.Bottom, plot.Top, DisplayMin, DisplayMax, Base());
  canvas.MoveTo(plot.Left, base_y);
  canvas.LineTo(plot.Right, base_y);
  Axes(canvas, plot, axis, scale, degree_axis, alt_glyphs, bands, true);
}

void TDistribution::DrawFrame(platform::TCanvas& canvas, const TRect& r, std::uint8_t degree_axis,
                              std::uint8_t fill_bg, std::int32_t top_pct, std::int32_t bot_pct,
                              std::uint8_t alt_glyphs) {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.pen = platform::TPen{};
  if (fill_bg == 1) Background(canvas, r);
  TRect plot, axis, scale;
  Areas(r, top_pct, bot_pct, plot, axis, scale);
  LastRect = plot;
  if (DisplayMin == DisplayMax) return;
  const std::int32_t base_y = ValueToPixel(plot.Bottom, plot.Top, DisplayMin, DisplayMax, Base());
  canvas.MoveTo(plot.Left, base_y);
  canvas.LineTo(plot.Right, base_y);
  Axes(canvas, plot, axis, scale, degree_axis, alt_glyphs, 0, true);
}

void DrawGlyphBars(platform::TCanvas& canvas, const TRect& rect,
                   const std::array<std::uint16_t, 40>& labels,
                   const std::array<double, 40>& values, std::int32_t high,
                   std::uint8_t zero_base) {
  TRect r = rect;
  NormalizeRect(r);
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  high = std::min(high, 39);  // the arrays hold 40 values
  if (high < 0) return;
  const TRect strip = Rows(r, 80, 100);
  canvas.brush.color = platform::clGray;
  canvas.FillRect(strip.Left, strip.Top, strip.Right, strip.Bottom);
  canvas.pen.color = platform::clBlack;
  const platform::TFontSpec saved = canvas.font;
  canvas.font.color = platform::clYellow;
  canvas.font.name = platform::kGlyphFontName;
  canvas.font.SetCellHeight(std::abs(strip.Bottom - strip.Top - 4));
  // Used only to centre the label. The cell edges are mapped one by one, which spreads leftover
  // pixels over the strip when its width does not divide evenly.
  const std::int32_t w = (strip.Right - strip.Left) / (high + 1);
  double min = 1e16, max = -1e16;
  for (std::int32_t i = 0; i <= high; ++i) {
    const double v = values[static_cast<std::size_t>(i)];
    // An empty value gets no label and no bar, but its place in the row stays reserved.
    if (v == kEmpty) continue;
    min = std::min(min, v);
    max = std::max(max, v);
    const std::int32_t x0 = ValueToPixel(strip.Left, strip.Right, 0, high + 1, i);
    const std::int32_t x1 = ValueToPixel(strip.Left, strip.Right, 0, high + 1, i + 1);
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(x0, strip.Top, x1, strip.Bottom);
    const std::string label(1, static_cast<char>(labels[static_cast<std::size_t>(i)] & 0xFF));
    canvas.TextOut(x0 + (w - canvas.TextWidth(label)) / 2, strip.Top + 3, label);
  }
  canvas.font = saved;
  // Otherwise the bars stand on the smallest value, which then has no height: 3, 5 and 9 are
  // scaled over 3..9, or over 0..9 with zero_base.
  if (zero_base == 1) min = 0;
  TBarPainter painter;
  MapBarScale(painter, 0, high + 1, min, max, min, Rows(r, 0, 80), &canvas, 0x00FF00, 0x00FFFF,
              0x000096, 0x0000FF, 24);
  for (std::int32_t i = 0; i <= high; ++i) {
    const double v = values[static_cast<std::size_t>(i)];
    if (v != kEmpty) DrawBarCellNarrow(painter, i, v);
  }
  canvas.brush.style = platform::BrushStyle::Solid;
}

}  // namespace pendrel
