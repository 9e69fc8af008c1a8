#pragma once
// A price history drawn on a canvas: its bars as a close line, OHLC bars or
// candlesticks (the history's ChartStyle), its field slots as crosses, lines
// or histogram bars, the legend of its slots, a value axis, and on the last
// bar the price label, the prolonged close and the countdown to the next bar.
//
// Three placements share the drawing:
// - by bar index: bar i sits at a fixed slot between the first and last bar
//   of the view, so nights and weekends take no room;
// - by time, view family: x follows the moment between t1 and t2, values are
//   scaled by the span's ViewMin/ViewMax;
// - by time, whole-history family: the same placement scaled by FieldMin/
//   FieldMax, so a slice keeps the height it has in the whole history; it
//   draws no last-bar label, prolonged close or countdown, draws style 3 as
//   style 1 and the slots always in their own line width.
// Bars after `last_moment` are not drawn (the main chart passes its learning
// border, or 1e7 for none). A price of 1e10 leaves a gap. The second colour,
// the colours B and the flag are taken for the callers' sake and unused.
//
// Drawing options come from Program(): StockColor, GraphBarColorPlus and
// -Minus, PriceLineWidth, JapaneseDensity, ProlongLastPriceBar(Width) and
// DisplayCountDown. The bar under the mouse (PriceProgram().MarkedBarIndex)
// is drawn at least 15 pixels wide.
//
// The countdown reads the time from ChartClock(), which tests set.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/math/rect.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {

using TSlotColours = std::array<platform::TColor, kSlotCount>;

// Slot modes of the field drawings.
enum : int { kSlotCrosses = 0, kSlotLine = 1, kSlotHistogram = 2 };

// A legend caption's rectangle and its slot, for finding the slot under the
// mouse.
struct TActive_Rect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  std::int32_t Slot = 0;
};

// The universal time now as a moment, read by the countdown. Empty reads the
// computer's clock; tests put a fixed clock in.
std::function<double()>& ChartClock();
double ChartNow();

// By bar index.
void DrawChartByBars(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     platform::TColor colour, platform::TColor second_colour, std::int32_t first,
                     std::int32_t last, std::uint8_t flag, double last_moment);
void DrawFieldsByBars(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                      const TSlotSet& slot_set, const TSlotColours& colours_a,
                      const TSlotColours& colours_b, int mode, std::int32_t first,
                      std::int32_t last, std::uint8_t flag, double last_moment);
// Width -1 draws in the slot's own line width.
void DrawFieldByBars(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     int slot, platform::TColor colour, platform::TColor second_colour, int mode,
                     std::int32_t first, std::int32_t last, std::uint8_t flag, int width,
                     double last_moment);

// By time, scaled by the span's ViewMin/ViewMax.
void DrawChartByTime(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     platform::TColor colour, platform::TColor second_colour, double t1, double t2,
                     std::uint8_t flag, double last_moment);
void DrawFieldsByTime(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                      const TSlotSet& slot_set, const TSlotColours& colours_a,
                      const TSlotColours& colours_b, int mode, double t1, double t2,
                      std::uint8_t flag, double last_moment);
// In line mode a history whose MeanStep exceeds 25 days is joined across
// any distance.
void DrawFieldByTime(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                     int slot, platform::TColor colour, platform::TColor second_colour, int mode,
                     double t1, double t2, std::uint8_t flag, int width, double last_moment);

// By time, scaled by the whole history's FieldMin/FieldMax.
void DrawBarsInTimeRange(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                         platform::TColor colour, platform::TColor second_colour, double t1,
                         double t2, std::uint8_t flag);
void DrawFieldCurvesInTimeRange(const TTime_Set& history, platform::TCanvas& canvas,
                                const TRect& rect, const TSlotSet& slot_set,
                                const TSlotColours& colours_a, const TSlotColours& colours_b,
                                int mode, double t1, double t2, std::uint8_t flag,
                                double last_moment);
void DrawFieldCurveInTimeRange(const TTime_Set& history, platform::TCanvas& canvas,
                               const TRect& rect, int slot, platform::TColor colour,
                               platform::TColor second_colour, int mode, double t1, double t2,
                               std::uint8_t flag, double last_moment);

// A vertical line at moment t across the rectangle; a moment outside t1..t2
// lands outside it.
void DrawVerticalTimeLine(platform::TCanvas& canvas, const TRect& rect, double t1, double t2,
                          double t, int width, platform::TColor colour);

// The short captions of the named slots of the set, one a line from the
// top, each in its slot's colour beside a red mark. With `hits` given it is
// cleared and gets one rectangle per caption, in slot order.
void DrawSlotLegend(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                    std::vector<TActive_Rect>* hits, const TSlotSet& slot_set);
// The value axis of the set's first named slot (the first of scale group 100
// when there is one): side 0 with its labels along the rectangle's right
// edge, side 1 along its left edge; another side or a flat range draws
// nothing.
void DrawSlotValueAxis(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect,
                       std::uint8_t side, const TSlotSet& slot_set);
// Under the right end of the rectangle: DisplayCountDown 1 the time of the
// next bar, 2 the time left until it while the last bar runs.
void DrawBarCountdown(const TTime_Set& history, platform::TCanvas& canvas, const TRect& rect);

}  // namespace pendrel
