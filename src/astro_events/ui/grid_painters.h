#pragma once
// Painters over the per-bar grid: event and model curves, the marked
// intervals, the bars' marks, the chart selection, the price and time axes,
// the caption box of a model window, a complete small chart and the items of
// the interval-kind lists. They draw into a rectangle of any canvas (a
// window, a picture, a printed page) and keep nothing between calls.
//
// Conventions of every painter:
// - Bar b lies at x = ValueToPixel(left, right, 1, N, b); a painter given a
//   bar range first..last maps that range instead. Half bars map the same.
// - 1e10 is never drawn; in an event curve 0 means the event is absent.
// - Yes/no events (state flag 1) are drawn as ticks, graded events by the
//   curve display mode of GridPaintSettings(): 0 a presence band, 1 a
//   distribution of coloured cells, 2 and 3 the value curve. For plain
//   events that give no graded curve, 2 is drawn as 0 and 3 as 1.
// - A rectangle without width or height, an empty bar range or a curve whose
//   minimum is not below its maximum draws nothing.
// - Texts are in "Arial", object glyphs in the glyph font.
#include <cstdint>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TFindDynamic;
class TTime_Set;
struct TEventsWeightArray;

// The arguments the curve painters share.
struct TCurveStyle {
  // Writes each bar's text (or each occurrence's name) beside its tick.
  bool WithTexts = false;
  // The caller draws single events rather than a model.
  bool PlainEvents = false;
  // Fills the rectangle with the brush colour first.
  bool FillBackground = false;
  platform::TColor PenColor = platform::clBlack;
  platform::TColor BrushColor = platform::clWhite;
  platform::TColor TickColor = platform::clBlack;
  platform::TColor BandColor = platform::clSilver;
  // The curve's value axis at the right edge.
  bool ValueScale = false;
};

// The curve over bars 1..N.
void DrawDynamicCurve(const TFindDynamic& table, const TEventsWeightArray& curve,
                      platform::TCanvas& canvas, const TRect& rect, const TCurveStyle& style);
// The curve over bars first..last. A mode other than -1 replaces the
// program's curve mode; a pen width other than -1 is the ticks' width. A
// yes/no curve with occurrence names puts its ticks at the occurrences'
// moments (mapped from the moments of first..last) and, with texts, each
// name centred on its tick; a name closer to the one before than the height
// of "Y" goes one step higher, every other one starts at the bottom again.
void DrawModelCurve(const TFindDynamic& table, const TEventsWeightArray& curve,
                    platform::TCanvas& canvas, const TRect& rect, const TCurveStyle& style,
                    std::int32_t first, std::int32_t last, int mode = -1, int pen_width = -1);
// The same over the bars of the main chart's visible span t1..t2 (clamped to
// 1..N), each bar at its moment's place on the history's time axis, whose
// entries first_index..last_index span the rectangle.
void DrawModelCurveWithPrice(const TFindDynamic& table, const TEventsWeightArray& curve,
                             platform::TCanvas& canvas, const TRect& rect, const TCurveStyle& style,
                             double t1, double t2, std::int32_t first_index,
                             std::int32_t last_index, int mode = -1, int pen_width = -1);

// A graded curve as its presence band (in the canvas's brush colour), a
// yes/no curve as a line over the full height at every bar where it occurs
// (in the canvas's pen colour).
void DrawEventPresence(const TFindDynamic& table, const TEventsWeightArray& curve, bool with_texts,
                       platform::TCanvas& canvas, const TRect& rect);
void DrawEventPresenceInRange(const TFindDynamic& table, const TEventsWeightArray& curve,
                              bool with_texts, platform::TCanvas& canvas, const TRect& rect,
                              std::int32_t first, std::int32_t last);

// Each marked interval as a band over the full height; an interval whose
// ends fall on one pixel is a vertical line.
void DrawIntervalBand(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                      platform::TColor colour);
void DrawIntervalBandInRange(const TFindDynamic& table, platform::TCanvas& canvas,
                             const TRect& rect, platform::TColor colour, std::int32_t first,
                             std::int32_t last);

// The marks of bars 1..N around their base (1.0 for base kind 0, 0.0 for 1):
// style 0 a line, green above the base and red below it; style 1 columns
// from the base. Then the base line. Nothing while bar 0's mark is -1 (the
// marks were reset and not written since).
void DrawBarMarks(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                  int base_kind, int style);

// The value axis of the history's prices on the left (side 0) or right (1):
// the range of the Close, or with the price-axis choice off of the first
// field in use. The Alt form takes the ranges of the shown span (the ones
// the price bars are drawn in) instead of the whole history's.
void DrawPriceAxis(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                   std::uint8_t side);
void DrawPriceAxisAlt(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                      std::uint8_t side);

// A pale yellow box at the top left naming the history and, with_chart, on
// a second line program chart 0 unless its name begins with "No Name". The
// italic font grows with the rectangle's height, from 7 to 11 points.
void DrawModelCaption(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                      bool with_chart);

// The time scale of the moments first..last across the rectangle, in the
// history's sessions and shown zone.
void DrawTimeAxis(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                  double first, double last);

// A small chart of the table's span: layout 0 the price pane (with the
// indicator of slot 4 below it when the history shows it), layout 1 the
// same with a time axis in the lowest quarter. With the model curve it goes
// under the prices on the background colour.
void DrawDynamicChart(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                      platform::TColor background, int layout, bool with_model_curve,
                      bool fill_background);

// The program's chart selection as a vertical line with a small red circle
// at either end: over bars first_bar..last_bar, or at the moment's entry of
// the history's time axis when first_index..last_index span the rectangle.
// An eclipse (mode 1) is a teal line with an "E" under it. Nothing without
// a moment, with the selection display off, or when the moment lies outside
// the range.
void DrawSelectionMarker(const TFindDynamic& table, platform::TCanvas& canvas, const TRect& rect,
                         std::int32_t first_bar, std::int32_t last_bar);
void DrawSelectionMarkerOnAxis(const TTime_Set& history, platform::TCanvas& canvas,
                               const TRect& rect, std::int32_t first_index,
                               std::int32_t last_index);

// Item `kind` (0..6, as IntervalCaption names them) of an interval-kind list:
// its letter ("A", "B", "A+B", "C", "B+C", "S", "$") and, for kinds 0..4,
// the training, verifying and testing swatches with a red frame around the
// ones the kind covers.
void DrawIntervalKindItem(platform::TCanvas& canvas, int kind, const TRect& rect, bool selected);

}  // namespace pendrel
