// Drawing and picking of the planetary lines. Every coordinate goes through
// ValueToPixel: bars across the rectangle's left..right, prices up from its
// bottom edge to its top edge.
#include <QRect>
#include <algorithm>
#include <cstdint>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "models/planetary/planetary_lines.h"
#include "platform/glyph_font.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {

using platform::TCanvas;
using platform::TColor;

namespace {

constexpr TColor kLabelColor = 209;  // dark red
constexpr int kLabelFontSize = 9;
// Half the side of the square, centred on the origin, that the list sets as clip once its lines
// are drawn.
constexpr int kOpenClip = 20000;

// The range raised at its top by `percent` of itself.
TPlanetsLine::PriceRange WithMargin(double low, double high, double percent) {
  // With 100..200 and 10 per cent the range becomes 100..210; the low end stays, so room is added
  // above the curve only.
  return {low, high + (high - low) * percent / 100};
}

// Without a table the range is 0..0; no value lies strictly inside that, so DrawCopies draws no
// segment.
void HistoryCloseRange(const TFindDynamic* table, double& low, double& high) {
  low = high = 0;
  if (table != nullptr) table->History().CloseRange(low, high);
}

// The range is what the history holds for its current view. It does not follow from the bars
// handed to the interval methods, so the view must already match those bars for a line to fit the
// prices.
void ViewCloseRange(const TFindDynamic* table, double& low, double& high) {
  low = high = 0;
  if (table == nullptr) return;
  low = table->History().ViewMin[kClose];
  high = table->History().ViewMax[kClose];
}

// QRect takes a width and a height, so the pixel column at Right and the pixel row at Bottom are
// outside the result.
QRect ToQRect(const TRect& r) {
  return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// The bottom edge is passed as the start of the scale, so a higher value gets a smaller y.
int Pixel(const TRect& rect, double low, double high, double v) {
  return ValueToPixel(rect.Bottom, rect.Top, low, high, v);
}

int Sign(int d) {
  return (d > 0) - (d < 0);
}

// Hands the segments of one curve to the canvas as it would draw them one
// by one, with fewer calls. A thin solid segment sets the pixels from its
// start up to, not including, its end; so one of no length sets none, and a
// segment that carries on a vertical or horizontal run in the same
// direction sets exactly the pixels of the joined run. A curve of many bars
// per pixel column thus costs a few calls per column. Other pens get every
// segment as it is.
class SegmentRun {
 public:
  // Whether to join is decided once from the pen, so the pen must be set before the run is made
  // and stay as it is until the run is destroyed.
  explicit SegmentRun(TCanvas& canvas)
      : canvas_(canvas),
        join_(canvas.pen.width <= 1 && canvas.pen.style == platform::PenStyle::Solid) {}
  // The last run is still pending when the caller stops adding, and would be lost without this.
  ~SegmentRun() { Flush(); }
  // A copy would hold the same pending run and draw it a second time.
  SegmentRun(const SegmentRun&) = delete;
  SegmentRun& operator=(const SegmentRun&) = delete;

  void Add(QPoint a, QPoint b) {
    if (!join_) {
      canvas_.MoveTo(a.x(), a.y());
      canvas_.LineTo(b.x(), b.y());
      return;
    }
    // Returning before Flush keeps the open run alive, so repeated points in the middle of a run
    // do not split it.
    if (a == b) return;
    // (5,10)-(5,14) followed by (5,14)-(5,20) becomes (5,10)-(5,20). A step back from (5,14) to
    // (5,12) fails the direction test and starts a new run.
    if (open_ && to_ == a && Continues(b)) {
      to_ = b;
      return;
    }
    Flush();
    from_ = a;
    to_ = b;
    open_ = true;
  }

  void Flush() {
    if (!open_) return;
    canvas_.MoveTo(from_.x(), from_.y());
    canvas_.LineTo(to_.x(), to_.y());
    open_ = false;
  }

 private:
  // Add has dropped segments of no length, so neither direction compared here is 0. Slanted
  // segments are not joined, because one long slanted line need not set the same pixels as its
  // parts.
  bool Continues(QPoint b) const {
    if (from_.x() == to_.x() && to_.x() == b.x())
      return Sign(to_.y() - from_.y()) == Sign(b.y() - to_.y());
    if (from_.y() == to_.y() && to_.y() == b.y())
      return Sign(to_.x() - from_.x()) == Sign(b.x() - to_.x());
    return false;
  }

  TCanvas& canvas_;
  bool join_;
  bool open_ = false;
  // These hold a run only while open_ is true.
  QPoint from_, to_;
};

bool StrictlyInside(double low, double high, double v) {
  return low < v && v < high;
}

}  // namespace

// Measures to the two ends only, not to the line between them. With a tolerance of 3, an end 2
// across and 2 down is near (8 <= 9), while one 3 across and 1 down is not (10 > 9).
bool SegmentEndNear(int x1, int y1, int x2, int y2, int x, int y, int tolerance) {
  const auto near = [&](int px, int py) {
    // The differences are taken in 64 bits, so that far-off pixel positions do not overflow when
    // squared.
    const std::int64_t dx = std::int64_t{px} - x, dy = std::int64_t{py} - y;
    return dx * dx + dy * dy <= std::int64_t{tolerance} * tolerance;
  };
  return near(x1, y1) || near(x2, y2);
}

// ---- TPlanetsLine ----

void TPlanetsLine::PrepareAxis(const Axis& axis, const TRect& rect) {
  // Bars count from 1, so index 0 is spare and the bar number is the index. The axis must not
  // reach beyond Bars().
  const auto size = static_cast<std::size_t>(std::max(Bars(), 0)) + 1;
  work_.resize(size);
  columns_.resize(size);
  groups_.clear();
  // Only the axis's own bars are filled; other entries may be left over from an earlier call, so
  // readers must stay within first..last.
  for (std::int32_t i = axis.first; i <= axis.last; ++i) {
    const double v = Values.GetValue(i);
    const int column = ValueToPixel(rect.Left, rect.Right, axis.from, axis.to, i);
    work_[static_cast<std::size_t>(i)] = v;
    columns_[static_cast<std::size_t>(i)] = column;
    // Neighbouring bars on the same pixel column share a group: columns 7, 7, 7, 8 for bars 1 to 4
    // give the groups 1..3 and 4..4. Low and high start at opposite extremes, so the first value
    // present replaces both.
    if (groups_.empty() || columns_[static_cast<std::size_t>(groups_.back().last)] != column)
      groups_.push_back({i, i, kMissing, -kMissing, false});
    ColumnGroup& g = groups_.back();
    g.last = i;
    if (IsMissing(v)) {
      g.missing = true;
    } else {
      g.low = std::min(g.low, v);
      g.high = std::max(g.high, v);
    }
  }
}

void TPlanetsLine::DrawCopies(TCanvas& canvas, const TRect& rect, const Axis& axis,
                              const PriceRange& range, const TLineColors& colors, bool set_widths,
                              bool only_hit) {
  // With a Step of 0 all copies would lie on top of each other, and the span limit bounds the work
  // of the loop over copies.
  if (Step == 0 || CopySpan() > kMostCopySpan) return;
  PrepareAxis(axis, rect);
  double all_low = kMissing, all_high = -kMissing;
  // The extremes over all groups let a whole copy be ruled out below with two comparisons instead
  // of a walk over its bars.
  for (const ColumnGroup& g : groups_) {
    all_low = std::min(all_low, g.low);
    all_high = std::max(all_high, g.high);
  }
  const auto y_of = [&](double v) { return Pixel(rect, range.low, range.high, v); };
  for (std::int64_t k = FirstCopy; k <= LastCopy; ++k) {
    if (only_hit && std::none_of(Points.begin(), Points.end(),
                                 [k](const TIntersect& p) { return p.Copy == k; }))
      continue;
    // EnabledCopies and SelectedCopy count from the first copy, not by k: with FirstCopy at -3,
    // copy -1 is number 2.
    const auto j = static_cast<int>(k - FirstCopy);
    const bool enabled = EnabledCopies.Contains(j);
    const bool selected = j == colors.SelectedCopy;
    // The selected copy is drawn even when it is disabled and disabled copies are hidden.
    if (!enabled && colors.Disabled == TLineColors::kNotDrawn && !selected) continue;
    // Each copy is the same curve moved by a constant: with a Step of 360 and a Base of 100, copy
    // 2 lies 820 above the stored values. The stored values themselves stay unshifted in work_.
    const double shift = static_cast<double>(k) * Step + Base;
    // A copy wholly on or beyond one end of the range has no segment to
    // draw.
    if (all_low + shift >= range.high || all_high + shift <= range.low) continue;
    canvas.pen.color = selected  ? colors.Selected
                       : enabled ? colors.Enabled
                                 : static_cast<TColor>(colors.Disabled);
    // Without set_widths the caller's pen width holds for all copies. A width of 2 also turns off
    // both the drawing by columns and the joining of segments, so a selected copy is then drawn
    // bar by bar.
    if (set_widths) canvas.pen.width = selected ? 2 : 1;
    // A thin solid pen that paints its colour may draw the bars of a pixel
    // column as one run from their highest to their lowest pixel: when all
    // of them lie strictly inside the range, their segments join into a
    // path through every pixel between, and the segment out of the column,
    // which starts at the path's last pixel, covers the one pixel the path
    // leaves out. Other columns are drawn segment by segment.
    const bool by_columns = canvas.pen.width <= 1 &&
                            canvas.pen.style == platform::PenStyle::Solid &&
                            canvas.pen.mode == platform::PenMode::Copy;
    // Made inside the loop, after the pen is set, so that each copy's last run is drawn before the
    // next copy changes the colour.
    SegmentRun run(canvas);
    // Joins bar i to bar i + 1, so i must be below axis.last. A missing value at either end leaves
    // a gap in the curve.
    const auto segment = [&](std::int32_t i) {
      const double va = work_[static_cast<std::size_t>(i)];
      const double vb = work_[static_cast<std::size_t>(i) + 1];
      if (IsMissing(va) || IsMissing(vb)) return;
      const double a = va + shift, b = vb + shift;
      // One end inside is enough. A segment with both ends outside is left out, even when it
      // crosses the whole range.
      if (!StrictlyInside(range.low, range.high, a) && !StrictlyInside(range.low, range.high, b))
        return;
      run.Add({columns_[static_cast<std::size_t>(i)], y_of(a)},
              {columns_[static_cast<std::size_t>(i) + 1], y_of(b)});
    };
    for (const ColumnGroup& g : groups_) {
      // The bar after the column must hold a value, since the segment towards it covers the pixel
      // that the column's path leaves out. The last group has no such segment and is therefore
      // drawn bar by bar.
      const bool whole = by_columns && g.last > g.first && g.last < axis.last && !g.missing &&
                         !IsMissing(work_[static_cast<std::size_t>(g.last) + 1]) &&
                         StrictlyInside(range.low, range.high, g.low + shift) &&
                         StrictlyInside(range.low, range.high, g.high + shift);
      if (whole) {
        // A column on one pixel is that first pixel of the segment out.
        const int y1 = y_of(g.high + shift), y2 = y_of(g.low + shift);
        const int column = columns_[static_cast<std::size_t>(g.first)];
        // The end of a line is not painted, hence the + 1: a column covering pixels 10 to 14 runs
        // from 10 to 15.
        if (y1 != y2) run.Add({column, std::min(y1, y2)}, {column, std::max(y1, y2) + 1});
      } else {
        for (std::int32_t i = g.first; i < g.last; ++i) segment(i);
      }
      // Common to both ways of drawing a column. The next bar lies in another column, so this
      // segment has length and paints at least its first pixel.
      if (g.last < axis.last) segment(g.last);
    }
  }
  // Leaves a one-pixel pen whatever width the caller had set; DrawPoints then outlines its marks
  // with it.
  canvas.pen.width = 1;
}

// The brush and pen colour of the last mark stay set on the canvas afterwards. Without by_kind all
// marks are yellow with a red outline.
void TPlanetsLine::DrawPoints(TCanvas& canvas, const TRect& rect, const Axis& axis,
                              const PriceRange& range, int radius, bool by_kind) {
  for (const TIntersect& p : Points) {
    const double v = CopyValue(p.Copy, p.Bar);
    if (IsMissing(v)) continue;
    if (!by_kind || p.Kind == 1) {
      canvas.brush = {platform::clYellow, platform::BrushStyle::Solid};
      canvas.pen.color = platform::clRed;
    } else if (p.Kind == -1) {
      canvas.brush = {platform::clLime, platform::BrushStyle::Solid};
      canvas.pen.color = platform::clBlue;
    }
    // Uses the same axis and range as the curves, so a mark is centred on the curve's own pixel
    // for that bar.
    const int x = ValueToPixel(rect.Left, rect.Right, axis.from, axis.to, p.Bar);
    const int y = Pixel(rect, range.low, range.high, v);
    canvas.Ellipse(x - radius, y - radius, x + radius, y + radius);
  }
}

// The bars drawn come from the line, but the scale spans the table's bar count, so a line with
// fewer bars ends short of the right edge.
TPlanetsLine::Axis TPlanetsLine::AllBars() const {
  return {1, Bars(), 1, static_cast<double>(DynamicBarCount())};
}

// The bars are cut to those that exist while the scale keeps the range asked for. For -5..20 the
// bars 1..20 are drawn at their places on a scale that starts at -5, in step with a chart using
// the same scale.
TPlanetsLine::Axis TPlanetsLine::BarRange(std::int32_t first, std::int32_t last) const {
  return {std::max(first, 1), std::min(last, Bars()), static_cast<double>(first),
          static_cast<double>(last)};
}

void TPlanetsLine::Draw(TCanvas& canvas, const TRect& rect, const TLineColors& colors,
                        const Drawing& d) {
  DrawCopies(canvas, rect, d.axis, d.range, colors, d.set_widths, d.only_hit);
  // DrawCopies gives no sign of having drawn nothing, so its limits are tested again before the
  // marks, which go on top of the curves.
  if (Step == 0 || CopySpan() > kMostCopySpan || d.point_radius == 0) return;
  DrawPoints(canvas, rect, d.axis, d.range, d.point_radius, d.by_kind);
}

void TPlanetsLine::DrawOnHistory(TCanvas& canvas, const TRect& rect, double top_margin,
                                 const TLineColors& colors) {
  double low = 0, high = 0;
  HistoryCloseRange(Dynamic, low, high);
  Draw(canvas, rect, colors, {AllBars(), WithMargin(low, high, top_margin), true, false, 2});
}

void TPlanetsLine::DrawOnInterval(TCanvas& canvas, const TRect& rect, double top_margin,
                                  const TLineColors& colors, std::int32_t first,
                                  std::int32_t last) {
  double low = 0, high = 0;
  ViewCloseRange(Dynamic, low, high);
  Draw(canvas, rect, colors, {BarRange(first, last), WithMargin(low, high, top_margin), true});
}

// Scales to the line's own PriceLow..PriceHigh instead of the history's closes. HitTest uses that
// range without a margin, so its pixels agree with this picture when top_margin is 0.
void TPlanetsLine::DrawOnOwnRange(TCanvas& canvas, const TRect& rect, double top_margin,
                                  const TLineColors& colors) {
  Draw(canvas, rect, colors,
       {AllBars(), WithMargin(PriceLow, PriceHigh, top_margin), false, false, 3});
}

void TPlanetsLine::DrawOnIntervalWithPoints(TCanvas& canvas, const TRect& rect, double top_margin,
                                            const TLineColors& colors, std::int32_t first,
                                            std::int32_t last) {
  double low = 0, high = 0;
  ViewCloseRange(Dynamic, low, high);
  Draw(canvas, rect, colors,
       {BarRange(first, last), WithMargin(low, high, top_margin), false, false, 3});
}

void TPlanetsLine::DrawOnIntervalByKind(TCanvas& canvas, const TRect& rect, double top_margin,
                                        const TLineColors& colors, std::int32_t first,
                                        std::int32_t last, bool only_hit) {
  double low = 0, high = 0;
  ViewCloseRange(Dynamic, low, high);
  Draw(canvas, rect, colors,
       {BarRange(first, last), WithMargin(low, high, top_margin), false, only_hit, 3, true});
}

void TPlanetsLine::DrawOnOwnRangeByKind(TCanvas& canvas, const TRect& rect, double top_margin,
                                        const TLineColors& colors, bool only_hit) {
  Draw(canvas, rect, colors,
       {AllBars(), WithMargin(PriceLow, PriceHigh, top_margin), false, only_hit, 3, true});
}

// Returns the copy's number counted from FirstCopy, as EnabledCopies uses it. The lowest enabled
// copy within tolerance wins, not the nearest one. The rectangle must be the one the lines were
// drawn in, and the work arrays are refilled for it.
std::optional<std::int32_t> TPlanetsLine::HitTest(const TRect& rect, int x, int y) {
  if (Step == 0 || CopySpan() > kMostCopySpan) return std::nullopt;
  const Axis axis = AllBars();
  PrepareAxis(axis, rect);
  for (std::int64_t k = FirstCopy; k <= LastCopy; ++k) {
    const auto j = static_cast<int>(k - FirstCopy);
    if (!EnabledCopies.Contains(j)) continue;
    const double shift = static_cast<double>(k) * Step + Base;
    for (std::int32_t i = axis.first; i < axis.last; ++i) {
      const double va = work_[static_cast<std::size_t>(i)];
      const double vb = work_[static_cast<std::size_t>(i) + 1];
      if (IsMissing(va) || IsMissing(vb)) continue;
      const double a = va + shift, b = vb + shift;
      // The same rule as in DrawCopies, so a segment left out of the drawing for its range cannot
      // be picked either.
      if (!StrictlyInside(PriceLow, PriceHigh, a) && !StrictlyInside(PriceLow, PriceHigh, b))
        continue;
      if (SegmentEndNear(columns_[static_cast<std::size_t>(i)], Pixel(rect, PriceLow, PriceHigh, a),
                         columns_[static_cast<std::size_t>(i) + 1],
                         Pixel(rect, PriceLow, PriceHigh, b), x, y, kHitTolerance))
        return j;
    }
  }
  return std::nullopt;
}

// Looks at disabled copies too, and a value exactly on PriceLow or PriceHigh does not count. It
// goes through CopyValue rather than the work arrays, so it can stay const and needs no rectangle.
bool TPlanetsLine::HasVisibleCopy() const {
  if (Step == 0 || CopySpan() > kMostCopySpan) return false;
  for (std::int64_t k = FirstCopy; k <= LastCopy; ++k)
    for (std::int32_t i = 1; i < Bars(); ++i)
      if (const double v = CopyValue(k, i); !IsMissing(v) && StrictlyInside(PriceLow, PriceHigh, v))
        return true;
  return false;
}

// ---- TPlanetsLineHand ----

void TPlanetsLineHand::DrawSeries(TCanvas& canvas, const TRect& rect, std::int32_t first,
                                  std::int32_t last, double low, double high, TColor color) {
  canvas.pen.color = color;
  const std::int32_t from = std::max(first, 1);
  // The bars stop at the shortest of the range, the values and the table, while the pixel scale
  // below still spans first..last.
  const std::int32_t to = std::min({last, Values.Last(), DynamicBarCount()});
  SegmentRun run(canvas);
  for (std::int32_t i = from; i < to; ++i) {
    const double a = Values.GetValue(i), b = Values.GetValue(i + 1);
    // Values are tested for being missing but not against low..high, so segments beyond the range
    // are handed to the canvas as well.
    if (IsMissing(a) || IsMissing(b)) continue;
    run.Add({ValueToPixel(rect.Left, rect.Right, first, last, i), Pixel(rect, low, high, a)},
            {ValueToPixel(rect.Left, rect.Right, first, last, i + 1), Pixel(rect, low, high, b)});
  }
}

// The margin is ignored: the curve always fills RangeLow..RangeHigh, not the range of the closes.
void TPlanetsLineHand::DrawOnHistory(TCanvas& canvas, const TRect& rect, double,
                                     const TLineColors& colors) {
  canvas.pen.width = 1;
  DrawSeries(canvas, rect, 1, DynamicBarCount(), RangeLow, RangeHigh, colors.Enabled);
}

void TPlanetsLineHand::DrawOnInterval(TCanvas& canvas, const TRect& rect, double,
                                      const TLineColors& colors, std::int32_t first,
                                      std::int32_t last) {
  canvas.pen.width = 1;
  double low = 0, high = 0;
  ViewCloseRange(Dynamic, low, high);
  DrawSeries(canvas, rect, first, last, low, high, colors.Enabled);
}

// Differs from DrawOnHistory only in leaving the pen width to the caller.
void TPlanetsLineHand::DrawOnOwnRange(TCanvas& canvas, const TRect& rect, double,
                                      const TLineColors& colors) {
  DrawSeries(canvas, rect, 1, DynamicBarCount(), RangeLow, RangeHigh, colors.Enabled);
}

// Draws the curve alone, with no marks, in the pen width the caller has set.
void TPlanetsLineHand::DrawOnIntervalWithPoints(TCanvas& canvas, const TRect& rect, double,
                                                const TLineColors& colors, std::int32_t first,
                                                std::int32_t last) {
  double low = 0, high = 0;
  ViewCloseRange(Dynamic, low, high);
  DrawSeries(canvas, rect, first, last, low, high, colors.Enabled);
}

// ---- TLineNatal ----

void TLineNatal::DrawLevel(TCanvas& canvas, const TRect& rect, double low, double high,
                           bool dash_dot) {
  const std::optional<double> value = Value();
  if (!value) return;
  const int y = Pixel(rect, low, high, *value);
  // A level on the top or bottom edge is still drawn; beyond them both the line and its label are
  // dropped.
  if (y < rect.Top || y > rect.Bottom) return;
  canvas.pen.width = 1;
  canvas.pen.color = Color;
  if (dash_dot) {
    canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
    canvas.pen.style = platform::PenStyle::DashDot;
  }
  canvas.MoveTo(rect.Left, y);
  canvas.LineTo(rect.Right, y);
  // The style must go back to solid, or lines drawn next would be dash-dotted and lose the joining
  // of segments that a solid pen allows.
  if (dash_dot) canvas.pen.style = platform::PenStyle::Solid;
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.name = platform::kGlyphFontName;
  canvas.font.size = kLabelFontSize;
  canvas.font.color = kLabelColor;
  // The label sits just above the line: with a text height of 12 and the line at 100 its top is at
  // 87.
  canvas.TextOut(rect.Left + 1, y - canvas.TextHeight("Y") - 1, LabelText());
  canvas.font.color = platform::clBlack;
}

// The line's own Color is used, and the colours passed in are ignored.
void TLineNatal::DrawOnHistory(TCanvas& canvas, const TRect& rect, double top_margin,
                               const TLineColors&) {
  double low = 0, high = 0;
  HistoryCloseRange(Dynamic, low, high);
  const TPlanetsLine::PriceRange range = WithMargin(low, high, top_margin);
  DrawLevel(canvas, rect, range.low, range.high, true);
}

void TLineNatal::DrawOnInterval(TCanvas& canvas, const TRect& rect, double top_margin,
                                const TLineColors&, std::int32_t, std::int32_t) {
  double low = 0, high = 0;
  ViewCloseRange(Dynamic, low, high);
  const TPlanetsLine::PriceRange range = WithMargin(low, high, top_margin);
  DrawLevel(canvas, rect, range.low, range.high, false);
}

// A single level has no price range of its own, so the view's range serves. The two zeros are bar
// numbers that DrawOnInterval does not read.
void TLineNatal::DrawOnOwnRange(TCanvas& canvas, const TRect& rect, double top_margin,
                                const TLineColors& colors) {
  DrawOnInterval(canvas, rect, top_margin, colors, 0, 0);
}

void TLineNatal::DrawOnIntervalWithPoints(TCanvas& canvas, const TRect& rect, double top_margin,
                                          const TLineColors& colors, std::int32_t first,
                                          std::int32_t last) {
  DrawOnInterval(canvas, rect, top_margin, colors, first, last);
}

void TLineNatal::DrawOnIntervalByKind(TCanvas& canvas, const TRect& rect, double top_margin,
                                      const TLineColors& colors, std::int32_t first,
                                      std::int32_t last, bool) {
  DrawOnInterval(canvas, rect, top_margin, colors, first, last);
}

// ---- TLineList ----

void TLineList::DrawAllOnHistory(TCanvas& canvas, const TRect& rect, double top_margin) {
  // Confines the lines to the rectangle, since a segment with one end inside the price range may
  // lead out of it.
  canvas.SetClipRect(ToQRect(rect));
  for (const auto& line : lines_)
    if (line->Visible) line->DrawOnHistory(canvas, rect, top_margin, {line->Color, line->Color});
  // Sets a wide square rather than bringing back the earlier clip, so a caller with a clip of its
  // own must set it again.
  canvas.SetClipRect(QRect(QPoint(-kOpenClip, -kOpenClip), QPoint(kOpenClip, kOpenClip)));
}

void TLineList::DrawAllOnInterval(TCanvas& canvas, const TRect& rect, double top_margin,
                                  std::int32_t first, std::int32_t last) {
  canvas.SetClipRect(ToQRect(rect));
  for (const auto& line : lines_)
    if (line->Visible)
      line->DrawOnInterval(canvas, rect, top_margin, {line->Color, line->Color}, first, last);
  canvas.SetClipRect(QRect(QPoint(-kOpenClip, -kOpenClip), QPoint(kOpenClip, kOpenClip)));
}

bool TLineList::HitTest(const TRect& rect, int x, int y) {
  // Lines that are not a TPlanetsLine are passed over and cannot be picked. The answer says only
  // that some line was hit, not which line or copy.
  for (const auto& line : lines_)
    if (auto* computed = dynamic_cast<TPlanetsLine*>(line.get()))
      if (computed->HitTest(rect, x, y)) return true;
  return false;
}

}  // namespace pendrel
