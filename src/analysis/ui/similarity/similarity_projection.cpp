/*
 * Paints the finder's matches into one canvas rectangle, on the chart or in a panel of its own.
 * DrawSimilarityProjection picks the result rows and calls the helpers in painting order: averaged
 * line, matches with their key band, grey margins and dates, colour square, rating label; later
 * steps paint over earlier ones. The helpers share one TSlotMapping, which turns slots and values
 * into pixels. The finder is only read, and the selected match's span of moments goes back to the
 * caller.
 */
#include "analysis/ui/similarity/similarity_projection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/similarity/similar_periods.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr int kSquareSide = 12;
constexpr int kSquareCorner = 3;
constexpr double kBoldAbove = 60;
constexpr double kBlueBelow = 30;

// Holds references only, so it must not outlive the drawing call that builds it.
struct TSlotMapping {
  const TSimilarityView& view;
  const TRect& rect;
  const TTime_Set& history;
  // The x of a slot on the chart's own layout.
  std::int32_t X(std::int32_t slot) const {
    // Time layout needs the slot's moment, so the slot must lie inside TimeAxis here; IndexX has
    // no such need.
    if (view.ChartMode == 0)
      return ValueToPixel(rect.Left, rect.Right, view.LeftMoment, view.RightMoment,
                          history.TimeAxis.Get(slot));
    return IndexX(slot);
  }
  // The x of a slot by its index, whatever the layout.
  std::int32_t IndexX(std::int32_t slot) const {
    return ValueToPixel(rect.Left, rect.Right, view.FirstSlot, view.LastSlot, slot);
  }
  std::int32_t Y(double lo, double hi, double v) const {
    // Bottom is passed before Top so that larger values land higher. Callers make sure that lo is
    // below hi.
    return ValueToPixel(rect.Bottom, rect.Top, lo, hi, v);
  }
};

// The visible slots that the time axis holds.
std::int32_t LastDrawnSlot(const TSimilarityView& view, const TTime_Set& history) {
  // With an empty axis this gives -1, and the slot loops do not run at all.
  return std::min(view.LastSlot, history.TimeAxis.Count() - 1);
}

void DrawAverageLine(platform::TCanvas& canvas, const TSlotMapping& map,
                     const TSimilarityFinder& finder) {
  const TQoraSingleList& line = finder.AverageLine;
  const std::int32_t last = std::min(LastDrawnSlot(map.view, map.history), line.Count() - 1);
  double lo = 1e300, hi = -1e300;
  for (std::int32_t i = std::max(map.view.FirstSlot, 0); i <= last; ++i)
    if (const double v = line.Get(i); !IsMissing(v)) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  // Catches a flat line and also a range without values, where lo is still 1e300 and hi -1e300.
  if (!(lo < hi)) return;
  canvas.pen = platform::TPen{map.view.CommitteeColor, map.view.PenWidth + 1};
  bool first = true;
  for (std::int32_t i = std::max(map.view.FirstSlot, 0); i <= last; ++i) {
    const double v = line.Get(i);
    // A gap is bridged: the next known value is joined straight to the last one before it.
    if (IsMissing(v)) continue;
    if (first)
      canvas.MoveTo(map.X(i), map.Y(lo, hi, v));
    else
      canvas.LineTo(map.X(i), map.Y(lo, hi, v));
    first = false;
  }
}

// Points are collected first because the vertical scale is known only after the last visible tick.
struct TMatchPoint {
  std::int32_t Slot;
  double Value;
};

// One match over the visible slots; for the selected one the span of its
// slots and moments is noted.
void DrawMatch(platform::TCanvas& canvas, const TSlotMapping& map, const TSimilarityFinder& finder,
               std::int32_t row, std::int32_t end, bool selected, std::int32_t& span_first,
               std::int32_t& span_last, TSelectedSpan& span) {
  const TSimilarityView& view = map.view;
  const TDoubleAndInt& item = finder.Results.Get(row);
  // A negative result value marks an inverted match, drawn mirrored: closes 10 and 12 become -10
  // and -12, so the rise shows as a fall.
  const double sign = item.Value < 0 ? -1 : 1;
  const TSmallTickArray& model = finder.Model;
  const std::int32_t m = item.Int1;
  canvas.pen = platform::TPen{view.LineColor, view.PenWidth};
  if (finder.Settings.View == 1 && selected) canvas.pen.width = view.PenWidth + 1;

  std::vector<TMatchPoint> points;
  double lo = 1e300, hi = -1e300, earliest = 1e300, latest = -1e300;
  std::int32_t before = -1, after = -1;
  const std::int32_t last = LastDrawnSlot(view, map.history);
  for (std::int32_t i = std::max(view.FirstSlot, 0); i <= last; ++i) {
    // Lines up model tick m with slot end. With m = 500 and end = 1000, slot 990 shows tick 490
    // and slot 1010 shows tick 510, the forecast part.
    const std::int32_t k = m + i - end;
    // Notes the last slot before the model's data and the first one after it. With 505 ticks, m =
    // 500 and end = 1000, slot 1004 is the last drawn and after becomes 1005.
    if (k < 0 || k > model.Count() - 1) {
      if (points.empty())
        before = i;
      else if (after < 0)
        after = i;
      continue;
    }
    const double v = sign * model.Ticks[static_cast<std::size_t>(k)].Close;
    const double moment = model.Times[static_cast<std::size_t>(k)];
    points.push_back({i, v});
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    earliest = std::min(earliest, moment);
    latest = std::max(latest, moment);
  }
  if (selected) {
    span_first = before >= 0 ? before : view.FirstSlot;
    span_last = after >= 0 ? after : view.LastSlot;
    // Without points the caller's span stays missing, which also suppresses the margins and dates.
    if (!points.empty()) span = {earliest, latest};
  }
  // A flat match gets no line, yet its span has been noted above and its key band still follows.
  if (hi > lo)
    for (std::size_t p = 0; p < points.size(); ++p) {
      const std::int32_t x = map.X(points[p].Slot), y = map.Y(lo, hi, points[p].Value);
      if (p == 0)
        canvas.MoveTo(x, y);
      else
        canvas.LineTo(x, y);
    }

  // The key period, over the line: the stretch that was compared.
  const std::int32_t from = std::clamp(end - finder.Settings.Order, view.FirstSlot, view.LastSlot);
  const std::int32_t to = std::clamp(end, view.FirstSlot, view.LastSlot);
  if (from != to && view.SeparatePanel && to < map.history.TimeAxis.Count() &&
      from < map.history.TimeAxis.Count()) {
    canvas.brush = platform::TBrush{kKeyBandColor, platform::BrushStyle::Solid};
    canvas.FillRect(map.X(from), map.rect.Top, map.X(to), map.rect.Bottom);
  }
}

void DrawRatingLabel(platform::TCanvas& canvas, const TRect& rect, double rating) {
  char number[32];
  std::snprintf(number, sizeof number, "%5.1f", rating);
  // The format pads to five characters, so 7.5 comes out with two leading blanks that would widen
  // the box.
  const std::string text = TrimShort(number);
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.bold = rating > kBoldAbove;
  canvas.font.color = rating < kBlueBelow ? kBlue : kRed;
  // Measured after the font is set, since name, size and boldness decide the extent.
  const int width = canvas.TextWidth(text), height = canvas.TextHeight(text);
  const int left = rect.Left + 3;
  const int top = rect.Top + (rect.Bottom - rect.Top - height) / 2;
  canvas.brush = platform::TBrush{ColorByValue(kWhite, kRatingHighColor, 0, 100, rating),
                                  platform::BrushStyle::Solid};
  canvas.Rectangle(left, top, left + width + 4, top + height + 3);
  // Keeps the text from painting its own background over the rating colour.
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.TextOut(left + 2, top + 1, text);
  canvas.font.bold = false;
}

}  // namespace

TSelectedSpan DrawSimilarityProjection(platform::TCanvas& canvas, const TRect& rect,
                                       const TSimilarityView& view,
                                       const TSimilarityFinder& finder) {
  TSelectedSpan span;
  if (view.BackTesting) {
    DrawTextInRect(canvas, rect, "Back Testing", 0, canvas.font.color);
    return span;
  }
  const TTime_Set& history = finder.History();
  const std::int32_t end = finder.EndBar();
  const bool committee = finder.Settings.View == 1;
  const std::int32_t results = finder.Results.Count();
  // A single match needs a selected row; the committee can be drawn without one.
  if (results == 0 || (!committee && finder.SelectedRow < 0)) return span;
  if (view.FirstSlot > view.LastSlot || history.TimeAxis.Count() == 0) return span;
  const TSlotMapping map{view, rect, history};

  if (committee && view.CommitteeDrawing != 2) DrawAverageLine(canvas, map, finder);

  std::vector<std::int32_t> rows;
  if (!committee) {
    if (finder.SelectedRow < results) rows.push_back(finder.SelectedRow);
  } else if (view.CommitteeDrawing != 1) {
    // Size 5 with 3 results gives rows 0 to 2. A size of 0 still draws row 0, which exists because
    // empty results have returned already.
    const std::int32_t last = std::max(0, std::min(finder.Settings.CommitteeSize - 1, results - 1));
    for (std::int32_t i = 0; i <= last; ++i) rows.push_back(i);
  }
  std::int32_t span_first = view.FirstSlot, span_last = view.LastSlot;
  for (std::int32_t row : rows)
    DrawMatch(canvas, map, finder, row, end, row == finder.SelectedRow, span_first, span_last,
              span);
  canvas.pen.width = 1;

  if (view.SeparatePanel && !IsMissing(span.First)) {
    canvas.brush = platform::TBrush{kNoDataColor, platform::BrushStyle::Solid};
    // Margins use IndexX because span_last may be a visible slot past the end of the time axis,
    // where X could not look up a moment.
    if (span_first != view.FirstSlot)
      canvas.FillRect(rect.Left, rect.Top, map.IndexX(span_first), rect.Bottom);
    if (span_last != view.LastSlot)
      canvas.FillRect(map.IndexX(span_last), rect.Top, rect.Right, rect.Bottom);
    // The labels run over the selected match's own moments, not the chart's, between the two
    // margins.
    DrawTimeScaleLabels(&history.TradeTime, canvas,
                        TRect{map.IndexX(span_first), rect.Top, map.IndexX(span_last), rect.Bottom},
                        {}, false, nullptr, "Arial", 0, span.First, span.Last);
  }
  if (view.SeparatePanel) {
    canvas.brush = platform::TBrush{view.LineColor, platform::BrushStyle::Solid};
    canvas.RoundRect(rect.Left, rect.Top, rect.Left + kSquareSide, rect.Top + kSquareSide,
                     kSquareCorner, kSquareCorner);
  }
  if (view.SeparatePanel && committee) {
    const double rating =
        view.ShowDirection ? finder.CommitteeDirection : finder.CommitteeCorrelation;
    if (!IsMissing(rating)) DrawRatingLabel(canvas, rect, rating);
  }
  return span;
}

}  // namespace pendrel
