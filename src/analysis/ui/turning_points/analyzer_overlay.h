#pragma once
// What a turning-points analyzer draws on the main chart while its service
// panel's check box is on: the profile strip right of the price panel with
// the projected levels of the next turning point, the last turning point
// with its price and date, the zigzag, and in the price panel its price and
// time bands and the mouse levels of its distribution box.
//
// The price range is the close slot's range: over the whole history when
// the main chart shows every axis position, else over the shown bars. A
// point sits at its moment over the shown moments, or at its bar over the
// shown axis positions when the chart runs bar by bar.
#include <cstdint>
#include <string>

#include "analysis/turning_points/analyzer_model.h"
#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TFindDynamic;

// The main chart's view as the analyzer's links give it.
struct TAnalyzerChartView {
  const TFindDynamic* Table = nullptr;
  // The shown table bars, the shown axis positions and the moments at the
  // chart's edges.
  std::int32_t FirstSlot = 1, LastSlot = 1;
  std::int32_t FirstIndex = 1, LastIndex = 1;
  double FirstMoment = kMissing, LastMoment = kMissing;
  std::string HeightText;          // the analyzer's swing-height label
  std::int32_t SelectedBand = -1;  // in the band list
  bool WindowVisible = true;
};

// The close slot's range the chart's heights map; low >= high when empty.
void ChartPriceRange(const TAnalyzerChartView& view, double& low, double& high);

// The width of the analyzer's strip: StandardSideColumnWidth while its
// profile is shown, else 0.
std::int32_t ProfileWidth(const TTurningPointAnalyzer& model, platform::TCanvas& canvas,
                          const TRect& chart);

// Strip number `k` of the analyzers' strips, `strip` spanning the price
// panel `plot`'s height.
void DrawProfileStrip(const TTurningPointAnalyzer& model, const TAnalyzerChartView& view,
                      platform::TCanvas& canvas, const TRect& strip, bool bar_view, std::int32_t k,
                      const TRect& plot);
// The bands and the mouse levels in the price panel `panel`.
void DrawAnalyzerProjection(const TTurningPointAnalyzer& model, const TAnalyzerChartView& view,
                            platform::TCanvas& canvas, const TRect& panel);

// A turning point's mark at (x, y): a circle of radius 4, yellow for a top
// and lime for a bottom, outlined red.
void DrawTurningPointMark(platform::TCanvas& canvas, int x, int y, std::int32_t direction);
platform::TFontSpec ArialFont(int size, platform::TColor color, bool bold = false);
// The part of `area` given in per cent of it (a frame of 1 to 100 on both
// axes), as the analyzer's pictures lay out their bands.
TRect PercentPart(const TRect& area, std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom);

// The colour `share` of the way from white to `color` (0..1).
platform::TColor TowardsColor(platform::TColor color, double share);
// The colour of a stripe with `drawn` stripes already at its place: pale,
// darker, then full.
platform::TColor StripeColor(platform::TColor color, std::int32_t drawn);

}  // namespace pendrel
