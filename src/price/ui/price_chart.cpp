#include "price/ui/price_chart.h"

#include <QDateTime>
#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/chart/chart_layout.h"
#include "price/indicators/indicator_settings.h"
#include "price/source/data_source.h"

namespace pendrel {

using platform::TColor;

namespace {

constexpr char kChartFont[] = "Arial";
constexpr TColor kOpenTickColour = platform::clBlue;
constexpr TColor kCloseTickColour = platform::clRed;
constexpr TColor kCandleOutline = platform::clTeal;
constexpr TColor kProlongColour = platform::clTeal;
constexpr TColor kNextBarBoxColour = 0xD1FFFF;  // light yellow
// Above this many bars in view a bar that falls on the pixel column of the
// bar before it is skipped, so drawing time stays bounded by the width.
constexpr std::int32_t kOneBarPerColumn = 50000;
// Neighbouring bars further apart than this many bar intervals are a gap in
// the data, not a line.
constexpr double kJoinIntervals = 5;
// Histories with a mean step above this many days are drawn as one line.
constexpr double kAlwaysJoinDays = 25;
// Each bar is a record of its own on the heap, so a pass over many of them
// waits on memory: a line asks for the record this many bars ahead while it
// works on the current one.
constexpr std::int32_t kPrefetchBars = 16;
// The whole-history close line has no learning border.
constexpr double kNoLastMoment = 10000;

enum class Family { ByBars, View, WholeHistory };

// Where the bars of one drawing go and which of them take part.
struct Placement {
  Family family = Family::ByBars;
  std::int32_t first = 1, last = 0;  // by bar index
  double t1 = 0, t2 = 0;             // by time
  double last_moment = kMissing;
  const std::array<double, kSlotCount>* low = nullptr;
  const std::array<double, kSlotCount>* high = nullptr;

  bool ByTime() const { return family != Family::ByBars; }
  bool Whole() const { return family == Family::WholeHistory; }
  // A view of one bar or a span of no length has no scale across.
  bool Degenerate() const { return ByTime() ? t2 == t1 : last == first; }
  std::int32_t Begin() const { return ByTime() ? 1 : std::max(first, 1); }
  std::int32_t End(const TTime_Set& h) const {
    return ByTime() ? h.BarCount() : std::min(last, h.BarCount());
  }
  bool InSpan(const TSingle_Time_Set& bar) const {
    return !ByTime() || (bar.Moment >= t1 && bar.Moment <= t2);
  }
  std::int32_t X(const TRect& r, std::int32_t i, const TSingle_Time_Set& bar) const {
    return ByTime() ? ValueToPixel(r.Left, r.Right, t1, t2, bar.Moment)
                    : ValueToPixel(r.Left, r.Right, first, last, i);
  }
  std::int32_t Y(const TRect& r, int slot, double v) const {
    const auto k = static_cast<std::size_t>(slot);
    return ValueToPixel(r.Bottom, r.Top, (*low)[k], (*high)[k], v);
  }
  bool Flat(int slot) const {
    const auto k = static_cast<std::size_t>(slot);
    return (*low)[k] == (*high)[k];
  }
};

Placement ByBars(const TTime_Set& h, std::int32_t first, std::int32_t last, double last_moment) {
  Placement p;
  p.first = first, p.last = last, p.last_moment = last_moment;
  p.low = &h.ViewMin, p.high = &h.ViewMax;
  return p;
}

Placement ByTime(const TTime_Set& h, Family family, double t1, double t2, double last_moment) {
  Placement p;
  p.family = family;
  p.t1 = t1, p.t2 = t2, p.last_moment = last_moment;
  const bool whole = family == Family::WholeHistory;
  p.low = whole ? &h.FieldMin : &h.ViewMin;
  p.high = whole ? &h.FieldMax : &h.ViewMax;
  return p;
}

void Line(platform::TCanvas& c, int x1, int y1, int x2, int y2) {
  c.MoveTo(x1, y1);
  c.LineTo(x2, y2);
}

void SetPen(platform::TCanvas& c, TColor colour, int width) {
  c.pen.color = colour;
  c.pen.width = width;
  c.pen.style = platform::PenStyle::Solid;
}

// Segments of one colour that stay in one pixel column, gathered into one
// vertical line. With a thin solid pen drawn over the picture (copy mode) a
// segment from y1 to y2 in column x sets the pixels from y1 up to but not
// including y2, so a chain of them sets one unbroken run: the same pixels,
// drawn with one call. A chart with far more bars than columns draws its
// line in about as many calls as it has columns.
class ColumnRun {
 public:
  explicit ColumnRun(platform::TCanvas& c)
      : c_(c),
        enabled_(c.pen.width <= 1 && c.pen.style == platform::PenStyle::Solid &&
                 c.pen.mode == platform::PenMode::Copy) {}
  bool Enabled() const { return enabled_; }
  // Takes the segment into the run, or draws the run and answers false for
  // a segment that does not fit in (the caller draws that one).
  bool Add(TColor colour, int x1, int y1, int x2, int y2) {
    if (!enabled_ || x1 != x2) {
      Flush();
      return false;
    }
    if (y1 == y2) return true;  // sets no pixel
    AddRows(colour, x1, y2 > y1 ? y1 : y2 + 1, y2 > y1 ? y2 - 1 : y1);
    return true;
  }
  // Takes the pixels low..high (low <= high) of column x, as a chain of
  // segments that sets them would; only while Enabled().
  void AddRows(TColor colour, int x, int low, int high) {
    if (open_ && (x != x_ || colour != colour_ || low > high_ + 1 || high < low_ - 1)) Flush();
    if (!open_) {
      open_ = true;
      x_ = x, low_ = low, high_ = high, colour_ = colour;
    } else {
      low_ = std::min(low_, low);
      high_ = std::max(high_, high);
    }
  }
  void Flush() {
    if (!open_) return;
    open_ = false;
    c_.pen.color = colour_;
    Line(c_, x_, low_, x_, high_ + 1);
  }

 private:
  platform::TCanvas& c_;
  const bool enabled_;
  bool open_ = false;
  int x_ = 0, low_ = 0, high_ = 0;
  TColor colour_ = 0;
};

// The column of each bar by index, asked for in ascending order. The column
// grows with the index in steps, so when the view holds far more bars than
// the rectangle has columns, a column's last bar is found by a doubling and
// then halving search and the bars before it take its column without a
// computation of their own; a sparse view computes each bar's column.
class IndexColumns {
 public:
  IndexColumns(const Placement& p, const TRect& r, std::int32_t end)
      : p_(p),
        r_(r),
        end_(end),
        dense_(!p.ByTime() && static_cast<std::int64_t>(p.last) - p.first >
                                  2 * (std::abs(static_cast<std::int64_t>(r.Right) - r.Left) + 1)) {
  }
  std::int32_t At(std::int32_t i, const TSingle_Time_Set& bar) {
    if (!dense_) return p_.X(r_, i, bar);
    if (i >= from_ && i <= to_) return x_;
    from_ = i;
    x_ = Column(i);
    // to_ = the last index up to end_ in the column of i.
    std::int32_t inside = i;
    std::int64_t step = 1;
    std::int32_t outside = end_ + 1;
    while (inside < end_) {
      const std::int32_t probe =
          static_cast<std::int32_t>(std::min<std::int64_t>(inside + step, end_));
      if (Column(probe) != x_) {
        outside = probe;
        break;
      }
      inside = probe;
      step *= 2;
    }
    while (outside - inside > 1) {
      const std::int32_t middle = inside + (outside - inside) / 2;
      (Column(middle) == x_ ? inside : outside) = middle;
    }
    to_ = inside;
    return x_;
  }
  bool Dense() const { return dense_; }
  // In a dense view, the last index up to the end in the column that the
  // last At asked about.
  std::int32_t LastInColumn() const { return to_; }

 private:
  std::int32_t Column(std::int32_t i) const {
    return ValueToPixel(r_.Left, r_.Right, p_.first, p_.last, i);
  }
  const Placement& p_;
  const TRect& r_;
  const std::int32_t end_;
  const bool dense_;
  std::int32_t from_ = 1, to_ = 0, x_ = 0;
};

// A slot's line across one pixel column of a dense view, found without
// the row of every bar. Inside a column the segments of an unbroken chain
// of one colour set one run of pixels (see ColumnRun): every row between
// the chain's lowest and highest row, and each of those two only where a
// segment starts on it and moves away, since a segment sets its start row
// and not its end row. A row only reached by the chain's last bars is
// therefore left out. The row of a value is monotone in the value, so the
// two extreme rows come from the chain's lowest and highest value; only
// when the last bar lies on one of them are the bars before it looked at
// again.
class ColumnChains {
 public:
  struct Span {
    std::int32_t end = 0;             // the chain's last bar
    std::int32_t low = 0, high = -1;  // the rows set; none when low > high
    std::int32_t end_row = 0;         // the row of its last bar
  };

  ColumnChains(const TTime_Set& h, const Placement& p, const TRect& r, int slot, bool join_any)
      : h_(h),
        p_(p),
        r_(r),
        slot_(slot),
        k_(static_cast<std::size_t>(slot)),
        join_any_(join_any),
        gap_(kJoinIntervals * h.TimeTick) {
    // Far from the range the row computation gives up and answers the
    // rectangle's edge, which breaks the order of rows: only values whose
    // row stays well inside the int range take part (offsets up to 2^30
    // pixels from an edge within 2^29 of the origin).
    constexpr double kEdge = 536870912.0, kOffset = 1073741824.0;
    const double low = (*p.low)[k_], high = (*p.high)[k_];
    const double pixels = std::max(1.0, std::fabs(static_cast<double>(r.Top) - r.Bottom));
    const double limit = std::fabs(high - low) * (kOffset / pixels);
    safe_low_ = low - limit;
    safe_high_ = std::min(low + limit, std::nextafter(kMissing, 0.0));
    usable_ = std::fabs(static_cast<double>(r.Top)) <= kEdge &&
              std::fabs(static_cast<double>(r.Bottom)) <= kEdge && std::isfinite(safe_low_) &&
              std::isfinite(safe_high_);
  }
  bool Usable() const { return usable_; }

  // The longest chain from bar `first` on, up to bar `last` (first < last,
  // all in one column), whose segments are all drawn in the session's
  // colour: its bars shown, their values known, each joined to the one
  // before and all of `session`. Its end is `first` when the first
  // segment is not such a one; the caller walks that segment by itself.
  Span Find(std::int32_t first, std::int32_t last, std::int32_t session) const {
    Span span;
    span.end = first;
    const TSingle_Time_Set* bar = h_.Bar(first);
    double moment = bar->Moment, value = bar->Fields[k_];
    if (moment > p_.last_moment || !Safe(value)) return span;
    double low = value, high = value, end_value = value;
    for (std::int32_t j = first + 1; j <= last; ++j) {
      if (const TSingle_Time_Set* ahead = h_.Bar(j + kPrefetchBars)) {
        __builtin_prefetch(&ahead->Moment);
        __builtin_prefetch(&ahead->Fields[k_]);
      }
      bar = h_.Bar(j);
      const double m = bar->Moment;
      value = bar->Fields[k_];
      if (m > p_.last_moment || !Safe(value) || (!join_any_ && m - moment >= gap_) ||
          h_.BarSession(j) != session)
        break;
      moment = m;
      end_value = value;
      span.end = j;
      low = std::min(low, value);
      high = std::max(high, value);
    }
    if (span.end == first) return span;
    const std::int32_t row_low = Y(low), row_high = Y(high);
    if (row_low == row_high) {
      span.end_row = row_low;
      return span;
    }
    span.end_row = Y(end_value);
    // A bound on each side of the last bar's row: the last value itself is
    // on it, the other extreme is not.
    const bool leaves_low = span.end_row != row_low ||
                            LeavesRow(first, span.end, row_low, std::max(low, end_value), high);
    const bool leaves_high = span.end_row != row_high ||
                             LeavesRow(first, span.end, row_high, std::min(high, end_value), low);
    const bool low_on_top = row_low < row_high;
    span.low = low_on_top ? row_low + !leaves_low : row_high + !leaves_high;
    span.high = low_on_top ? row_high - !leaves_high : row_low - !leaves_low;
    return span;
  }

 private:
  bool Safe(double v) const { return v >= safe_low_ && v <= safe_high_; }
  std::int32_t Y(double v) const { return p_.Y(r_, slot_, v); }

  // Whether a segment among bars first..last starts on `row` and moves away,
  // when the last bar lies on it: some bar before the bars that end the
  // chain on the row lies on it too. `on` is a value on the row and `off`
  // one that is not; by the order of rows each bar's value tested narrows
  // them, so few rows are computed.
  bool LeavesRow(std::int32_t first, std::int32_t last, std::int32_t row, double on,
                 double off) const {
    const bool below = on < off;
    bool before_final_run = false;
    for (std::int32_t j = last - 1; j >= first; --j) {
      const double v = h_.Bar(j)->Fields[k_];
      bool on_row;
      if (below ? v <= on : v >= on) {
        on_row = true;
      } else if (below ? v >= off : v <= off) {
        on_row = false;
      } else {
        on_row = Y(v) == row;
        (on_row ? on : off) = v;
      }
      if (before_final_run && on_row) return true;
      if (!on_row) before_final_run = true;
    }
    return false;
  }

  const TTime_Set& h_;
  const Placement& p_;
  const TRect& r_;
  const int slot_;
  const std::size_t k_;
  const bool join_any_;
  const double gap_;
  double safe_low_ = 0, safe_high_ = 0;
  bool usable_ = false;
};

// One slot as crosses, a line or histogram bars.
void DrawSlot(const TTime_Set& h, platform::TCanvas& c, const TRect& r, int slot, TColor colour,
              int mode, int width, const Placement& p) {
  if (!h.Loaded || h.BarCount() < 2 || slot < 0 || slot >= kSlotCount) return;
  const auto k = static_cast<std::size_t>(slot);
  c.pen.width = (width == -1 || p.Whole()) ? h.Slots.LineWidth[k] : width;
  c.pen.style = platform::PenStyle::Solid;
  if (p.Flat(slot) || p.Degenerate()) return;
  const std::int32_t end = p.End(h);
  if (mode == kSlotLine) {
    const bool join_any = p.family == Family::View && h.MeanStep > kAlwaysJoinDays * DayInCenturies;
    ColumnRun run(c);
    IndexColumns columns(p, r, end);
    // A dense view draws each column's chain from its extremes where it can
    // and walks the bars of the other columns (and the segments between
    // columns) one by one.
    std::optional<ColumnChains> chains;
    if (columns.Dense() && run.Enabled()) {
      chains.emplace(h, p, r, slot, join_any);
      if (!chains->Usable()) chains.reset();
    }
    std::int32_t placed = 0, placed_x = 0, placed_y = 0;
    // Each bar and its session are looked up once, as the end of one
    // segment and the start of the next.
    const TSingle_Time_Set* b = h.Bar(p.Begin());
    std::int32_t session_b = h.BarSession(p.Begin());
    for (std::int32_t i = p.Begin(); i < end; ++i) {
      const TSingle_Time_Set* a = b;
      const std::int32_t session_a = session_b;
      if (chains) {
        const std::int32_t x = columns.At(i, *a), last = columns.LastInColumn();
        if (last > i) {
          const ColumnChains::Span span = chains->Find(i, last, session_a);
          if (span.end > i) {
            if (span.low <= span.high) run.AddRows(colour, x, span.low, span.high);
            placed = span.end, placed_x = x, placed_y = span.end_row;
            b = h.Bar(span.end);
            i = span.end - 1;
            continue;
          }
        }
      }
      b = h.Bar(i + 1);
      session_b = h.BarSession(i + 1);
      if (const TSingle_Time_Set* ahead = h.Bar(i + kPrefetchBars)) {
        __builtin_prefetch(&ahead->Moment);
        __builtin_prefetch(&ahead->Fields[k]);
      }
      // The segment into a bar past the last moment would show that bar.
      if (a->Moment > p.last_moment || b->Moment > p.last_moment) break;
      if (!p.InSpan(*a) || !p.InSpan(*b)) continue;
      const double va = a->Fields[k], vb = b->Fields[k];
      if (IsMissing(va) || IsMissing(vb)) continue;
      if (!join_any && b->Moment - a->Moment >= kJoinIntervals * h.TimeTick) continue;
      const TColor segment_colour =
          session_a == session_b ? colour : ColorByValue(platform::clBlack, colour, 0, 1, 0.5);
      // Bar i's place is where the segment before ended, when there was one.
      const bool known_a = placed == i;
      const std::int32_t xa = known_a ? placed_x : columns.At(i, *a);
      const std::int32_t ya = known_a ? placed_y : p.Y(r, slot, va);
      const std::int32_t xb = columns.At(i + 1, *b), yb = p.Y(r, slot, vb);
      placed = i + 1, placed_x = xb, placed_y = yb;
      if (run.Add(segment_colour, xa, ya, xb, yb)) continue;
      c.pen.color = segment_colour;
      Line(c, xa, ya, xb, yb);
    }
    run.Flush();
  } else if (mode == kSlotCrosses || mode == kSlotHistogram) {
    c.pen.color = colour;
    const std::int32_t base = p.Y(r, slot, (*p.low)[k]);
    for (std::int32_t i = p.Begin(); i <= end; ++i) {
      const TSingle_Time_Set* bar = h.Bar(i);
      if (!p.InSpan(*bar) || IsMissing(bar->Fields[k])) continue;
      if (bar->Moment > p.last_moment) break;
      const std::int32_t x = p.X(r, i, *bar), y = p.Y(r, slot, bar->Fields[k]);
      if (mode == kSlotCrosses) {
        Line(c, x - 2, y - 2, x + 2, y + 2);
        Line(c, x - 2, y + 2, x + 2, y - 2);
      } else {
        Line(c, x, y, x, base);
      }
    }
  }
  if (mode != kSlotHistogram && (*p.low)[k] * (*p.high)[k] < 0) {
    SetPen(c, colour, 1);
    c.pen.style = platform::PenStyle::Dash;
    c.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
    const std::int32_t y0 = p.Y(r, slot, 0);
    Line(c, r.Left, y0, r.Right, y0);
  }
  SetPen(c, platform::clBlack, 1);
}

// Volume slot_set first as histograms, so the other curves lie over them.
void DrawSlots(const TTime_Set& h, platform::TCanvas& c, const TRect& r, const TSlotSet& slot_set,
               const TSlotColours& colours, int mode, const Placement& p) {
  for (int pass = 0; pass < 2; ++pass)
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const auto k = static_cast<std::size_t>(slot);
      if (!slot_set.test(k) || h.FieldNames[k].empty()) continue;
      const bool volume = IsVolumeSettings(h.Slots.IndicatorSettings[k]);
      if (volume != (pass == 0)) continue;
      DrawSlot(h, c, r, slot, colours[k], volume ? kSlotHistogram : mode, -1, p);
    }
}

// The Close of the last bar beside it, its prolonged line and the countdown.
void DrawLastBarExtras(const TTime_Set& h, platform::TCanvas& c, const TRect& r,
                       const TSingle_Time_Set& bar, std::int32_t x, const Placement& p) {
  const ProgramFlags& o = Program();
  const double close = bar.Fields[kClose];
  const std::int32_t y = p.Y(r, kClose, close);
  const platform::TFontSpec saved_font = c.font;
  const platform::TBrush saved_brush = c.brush;
  c.font = platform::TFontSpec{};
  c.font.name = kChartFont;
  c.font.size = 8;
  c.brush.style = platform::BrushStyle::Clear;
  const std::string label = FloatToStrPoint(close);
  c.TextOut(x + 1, close < bar.Fields[kOpen] ? y : y - c.TextHeight("YIiy"), label);
  c.font = saved_font;
  c.brush = saved_brush;
  if (o.ProlongLastPriceBar != 0) {
    const int width = c.pen.width;
    SetPen(c, kProlongColour, 1);
    Line(c, x, y, std::min(x + o.ProlongLastPriceBarWidth, r.Right), y);
    c.pen.width = width;
  }
  if (o.DisplayCountDown != 0 && h.IsIntraday()) DrawBarCountdown(h, c, r);
}

void DrawPrices(const TTime_Set& h, platform::TCanvas& c, const TRect& r, TColor colour,
                const Placement& p) {
  const ProgramFlags& o = Program();
  SetPen(c, c.pen.color, o.PriceLineWidth);
  if (h.ChartStyle == 0) {
    DrawSlot(h, c, r, kClose, colour, kSlotLine, -1, p);
    return;
  }
  if (h.BarCount() <= 1 || p.Flat(kClose) || p.Degenerate()) return;
  int style = h.ChartStyle;
  if (p.Whole() && style == 3) style = 1;
  if (style == 2) c.pen.width = 1;
  const std::int32_t end = p.End(h);
  std::int32_t count = 1;
  for (std::int32_t i = p.Begin(); i <= end; ++i)
    if (p.InSpan(*h.Bar(i))) ++count;
  const std::int32_t pixels = r.Right - r.Left;
  const std::int32_t w =
      p.ByTime() ? BarWidthByTime(h, pixels, p.t1, p.t2) : BarWidthByIndex(pixels, p.first, p.last);
  const std::int32_t marked = PriceProgram().MarkedBarIndex;
  std::int32_t previous_x = INT_MIN;
  IndexColumns columns(p, r, end);
  // In a dense view of one bar per column, the bars after the one that a
  // column shows are passed over whatever their prices, so only their
  // moments are read: one past the last moment still ends the drawing.
  const bool pass_over = count > kOneBarPerColumn && columns.Dense();
  for (std::int32_t i = p.Begin(); i <= end; ++i) {
    const TSingle_Time_Set& bar = *h.Bar(i);
    if (const TSingle_Time_Set* ahead = h.Bar(i + kPrefetchBars)) {
      __builtin_prefetch(&ahead->Moment);
      if (!pass_over || i + kPrefetchBars > columns.LastInColumn()) {
        __builtin_prefetch(&ahead->Fields[kOpen]);
        __builtin_prefetch(&ahead->Fields[kClose]);
      }
    }
    if (!p.InSpan(bar)) continue;
    if (pass_over && i <= columns.LastInColumn() && !(bar.Moment > p.last_moment)) continue;
    const double open = bar.Fields[kOpen], high = bar.Fields[kHigh], low = bar.Fields[kLow],
                 close = bar.Fields[kClose];
    if (IsMissing(open) || IsMissing(high) || IsMissing(low) || IsMissing(close)) continue;
    if (bar.Moment > p.last_moment) break;
    const std::int32_t x = columns.At(i, bar);
    if (x == previous_x && count > kOneBarPerColumn) continue;
    previous_x = x;
    const bool is_marked = i == marked;
    const std::int32_t width = is_marked ? std::max(kMarkedBarMinWidth, w) : w;
    const std::int32_t yo = p.Y(r, kClose, open), yh = p.Y(r, kClose, high),
                       yl = p.Y(r, kClose, low), yc = p.Y(r, kClose, close);
    const TColor direction = close >= open ? o.GraphBarColorPlus : o.GraphBarColorMinus;
    const bool narrow = style == 2 ? width < 3 : width < 2;
    if (narrow) {
      if (yl == yh) {
        c.SetPixel(x, yl, o.StockColor);
      } else {
        c.pen.color = style == 3 ? direction : o.StockColor;
        Line(c, x, yl, x, yh);
      }
    } else if (style == 2) {
      SetPen(c, o.StockColor, is_marked ? 2 : 1);
      Line(c, x, yl, x, yh);
      c.pen.width = 1;
      if (open == close) {
        c.pen.color = kOpenTickColour;
        Line(c, x - width / 2, yo, x, yo);
        c.pen.color = kCloseTickColour;
        Line(c, x, yc, x + width / 2, yc);
      } else {
        c.brush = platform::TBrush{direction, platform::BrushStyle::Solid};
        const std::int32_t top = std::min(yo, yc), bottom = std::max(yo, yc);
        if (width >= 7) {
          SetPen(c, kCandleOutline, 1);
          c.Rectangle(x - width / 3, top, x + width / 3, bottom);
        } else {
          c.FillRect(x - width / 3, top, x + width / 3, bottom);
        }
      }
    } else {
      c.pen.color = style == 3 ? direction : o.StockColor;
      Line(c, x, yl, x, yh);
      if (style == 1) c.pen.color = kOpenTickColour;
      Line(c, x - width / 2, yo, x, yo);
      if (style == 1) c.pen.color = kCloseTickColour;
      Line(c, x, yc, x + width / 2, yc);
    }
    if (i == h.BarCount() && !p.Whole()) DrawLastBarExtras(h, c, r, bar, x, p);
  }
  c.pen.width = 1;
}

// The slot whose value axis a set shows.
int AxisSlot(const TTime_Set& h, const TSlotSet& slot_set) {
  int chosen = -1;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    if (!slot_set.test(k) || h.FieldNames[k].empty()) continue;
    if (h.Slots.ScaleGroup[k] == 100) return slot;
    if (chosen < 0) chosen = slot;
  }
  return chosen;
}

}  // namespace

std::function<double()>& ChartClock() {
  static std::function<double()> clock;
  return clock;
}

double ChartNow() {
  if (ChartClock()) return ChartClock()();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QDate date = now.date();
  const QTime time = now.time();
  return DateToCenturies(date.year(), date.month(), date.day(),
                         time.msecsSinceStartOfDay() / 3600000.0);
}

void DrawChartByBars(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     TColor colour, TColor, std::int32_t first, std::int32_t last, std::uint8_t,
                     double last_moment) {
  DrawPrices(history, canvas, rect, colour, ByBars(history, first, last, last_moment));
}

void DrawFieldsByBars(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                      const TSlotSet& slot_set, const TSlotColours& colours_a, const TSlotColours&,
                      int mode, std::int32_t first, std::int32_t last, std::uint8_t,
                      double last_moment) {
  DrawSlots(history, canvas, rect, slot_set, colours_a, mode,
            ByBars(history, first, last, last_moment));
}

void DrawFieldByBars(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     int slot, TColor colour, TColor, int mode, std::int32_t first,
                     std::int32_t last, std::uint8_t, int width, double last_moment) {
  DrawSlot(history, canvas, rect, slot, colour, mode, width,
           ByBars(history, first, last, last_moment));
}

void DrawChartByTime(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     TColor colour, TColor, double t1, double t2, std::uint8_t,
                     double last_moment) {
  DrawPrices(history, canvas, rect, colour, ByTime(history, Family::View, t1, t2, last_moment));
}

void DrawFieldsByTime(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                      const TSlotSet& slot_set, const TSlotColours& colours_a, const TSlotColours&,
                      int mode, double t1, double t2, std::uint8_t, double last_moment) {
  DrawSlots(history, canvas, rect, slot_set, colours_a, mode,
            ByTime(history, Family::View, t1, t2, last_moment));
}

void DrawFieldByTime(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     int slot, TColor colour, TColor, int mode, double t1, double t2, std::uint8_t,
                     int width, double last_moment) {
  DrawSlot(history, canvas, rect, slot, colour, mode, width,
           ByTime(history, Family::View, t1, t2, last_moment));
}

void DrawBarsInTimeRange(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                         TColor colour, TColor, double t1, double t2, std::uint8_t) {
  DrawPrices(history, canvas, rect, colour,
             ByTime(history, Family::WholeHistory, t1, t2, kNoLastMoment));
}

void DrawFieldCurvesInTimeRange(const TTime_Set& history, platform::TCanvas& canvas,
                                const TRect& rect, const TSlotSet& slot_set,
                                const TSlotColours& colours_a, const TSlotColours&, int mode,
                                double t1, double t2, std::uint8_t, double last_moment) {
  DrawSlots(history, canvas, rect, slot_set, colours_a, mode,
            ByTime(history, Family::WholeHistory, t1, t2, last_moment));
}

void DrawFieldCurveInTimeRange(const TTime_Set& history, platform::TCanvas& canvas,
                               const TRect& rect, int slot, TColor colour, TColor, int mode,
                               double t1, double t2, std::uint8_t, double last_moment) {
  DrawSlot(history, canvas, rect, slot, colour, mode, -1,
           ByTime(history, Family::WholeHistory, t1, t2, last_moment));
}

void DrawVerticalTimeLine(platform::TCanvas& canvas, const TRect& rect, double t1, double t2,
                          double t, int width, TColor colour) {
  SetPen(canvas, colour, width);
  const std::int32_t x = ValueToPixel(rect.Left, rect.Right, t1, t2, t);
  Line(canvas, x, rect.Bottom, x, rect.Top);
}

void DrawSlotLegend(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                    std::vector<TActive_Rect>* hits, const TSlotSet& slot_set) {
  if (hits != nullptr) hits->clear();
  const platform::TBrush saved_brush = canvas.brush;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = kChartFont;
  canvas.font.size = 8;
  canvas.font.bold = true;
  std::int32_t top = rect.Top;
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const auto k = static_cast<std::size_t>(slot);
    if (!slot_set.test(k) || history.FieldNames[k].empty()) continue;
    std::string caption;
    IndicatorShortCaption(history.Slots.IndicatorSettings[k], caption);
    caption = ShortenWithDots(caption, 14);
    canvas.font.color = history.Slots.NormalColour[k];
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(rect.Left + 5, top, caption);
    const std::int32_t height = canvas.TextHeight(caption);
    canvas.brush = platform::TBrush{platform::clRed, platform::BrushStyle::Solid};
    canvas.FillRect(rect.Left + 1, top + 1, rect.Left + 5, top + height - 2);
    if (hits != nullptr)
      hits->push_back(
          {rect.Left, top, rect.Left + 5 + canvas.TextWidth(caption), top + height, slot});
    top += height;
  }
  canvas.font.color = platform::clBlack;
  canvas.brush = saved_brush;
}

void DrawSlotValueAxis(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                       std::uint8_t side, const TSlotSet& slot_set) {
  if (side > 1) return;
  const int slot = AxisSlot(history, slot_set);
  if (slot < 0) return;
  const auto k = static_cast<std::size_t>(slot);
  if (history.ViewMin[k] == history.ViewMax[k]) return;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = kChartFont;
  canvas.brush.style = platform::BrushStyle::Clear;
  SetPen(canvas, platform::clBlack, 1);
  // Side 0 is an axis left of its chart, so its line and labels sit on the
  // rectangle's right edge, beside the chart; side 1 the other way round.
  DrawValueAxis(canvas, rect, side == 0 ? 1 : 0, history.ViewMin[k], history.ViewMax[k], "");
}

void DrawBarCountdown(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect) {
  const std::uint8_t kind = Program().DisplayCountDown;
  if (kind != 1 && kind != 2) return;
  const TBarCountdown countdown = BarCountdown(history, ChartNow());
  const bool running = countdown.Running() && countdown.NextTrades;
  if (kind == 2 && !running) return;
  const platform::TFontSpec saved_font = canvas.font;
  const platform::TBrush saved_brush = canvas.brush;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = kChartFont;
  canvas.font.size = 8;
  const std::string text =
      kind == 1 ? NextBarText(countdown)
                : CountdownText((countdown.Next - countdown.Now) / DayInCenturies * 86400);
  if (kind == 2) {
    canvas.font.color = platform::clYellow;
    canvas.font.bold = true;
  }
  const std::int32_t left = rect.Right - (canvas.TextWidth(text) + 3);
  const std::int32_t top = rect.Bottom;
  const std::int32_t bar_height = kind == 1 && running ? 4 : 0;
  const std::int32_t bottom = top + canvas.TextHeight(text) + 2 + bar_height;
  const std::int32_t now_x =
      ValueToPixel(left, rect.Right, countdown.Last, countdown.Next, countdown.Now);
  canvas.brush = platform::TBrush{kind == 1 ? kNextBarBoxColour : platform::clBlue,
                                  platform::BrushStyle::Solid};
  canvas.FillRect(left, top, rect.Right, bottom);
  if (kind == 1) {
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(left + 1, top + 1, text);
    if (running) {
      canvas.brush = platform::TBrush{platform::clBlue, platform::BrushStyle::Solid};
      canvas.FillRect(left, bottom - 4, rect.Right, bottom);
      canvas.brush.color = platform::clRed;
      canvas.FillRect(left, bottom - 4, now_x, bottom);
    }
  } else {
    canvas.brush.color = platform::clRed;
    canvas.FillRect(left, top, now_x, bottom);
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(left + 1, top + 1, text);
  }
  canvas.font = saved_font;
  canvas.brush = saved_brush;
}

}  // namespace pendrel
