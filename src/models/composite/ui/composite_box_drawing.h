#pragma once
// What the Composite Box draws of its model: the sum panel (target red, sum
// black, the buy/sell triangles and the current term over the view, with
// the intervals and the time axis), the term panel (the current term's
// learnt distribution under its caption, with aspect or phase markers) and
// the report's term picture (that panel beside the term's curve over the
// view). Each takes any canvas and rectangle, so the window, its pictures
// and the printed page draw alike.
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TCompositeBoxModel;
class TCompositeBoxTerm;

struct TBoxSumPanelStyle {
  // On screen the "$" interval shows as a green band; pictures leave it.
  bool ProfitBand = true;
  bool BuySellMarks = true;
  // The program's watermark at the bottom, after the sum (the older Box's
  // report picture).
  bool Watermark = false;
  // Drawn in blue over the sum ("Term" checked and a row current).
  const TCompositeBoxTerm* Term = nullptr;
};

// The triangles of the buy/sell marks, in pixels.
inline constexpr int kMarkTriangleWidth = 10;
inline constexpr int kMarkTriangleHeight = 9;
inline constexpr int kProfitBandHeight = 9;

// The plot area of the sum panel (rows 5 to 75 of a 100 x 100 grid).
TRect BoxSumPlotRect(const TRect& rect);

void DrawBoxSumPanel(const TCompositeBoxModel& box, platform::TCanvas& canvas, const TRect& rect,
                     const TBoxSumPanelStyle& style);
// White; with a term, its caption strip and its distribution (whose
// drawing keeps its caption and plot).
void DrawBoxTermPanel(TCompositeBoxTerm* term, platform::TCanvas& canvas, const TRect& rect,
                      bool report_caption);
// Left half the term panel (report caption), right half "Composite
// Activity": the term's curve over the Box's view with its time axis.
void DrawBoxTermPicture(const TCompositeBoxModel& box, TCompositeBoxTerm& term,
                        platform::TCanvas& canvas, const TRect& rect);

}  // namespace pendrel
