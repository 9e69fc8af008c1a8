#pragma once
// The geometry of the main chart, as plain functions the renderer, the
// mouse handling and the other pages share. The paint rectangle is a frame
// of thousandths (1..1000 on both axes, kThousandths) onto which the parts
// are mapped with MapRect:
//
//   price scale on the left (side 0)      price scale on the right (side 1)
//   +-------+----------------+            +----------------+-------+
//   | scale | chart          |            | chart          | scale |
//   |       |                |            |                |       |
//   +-------+----------------+            +----------------+-------+
//           | time band      |            | time band      |
//
// The scale is PriceScaleWidth thousandths wide; the time band takes the
// bottom 10 t thousandths, t being TimeLabelShare. Windows that keep a
// column of their own at the right of the chart (turning points, market
// profile) narrow the chart by the sum of their widths.
//
// The chart rectangle is divided into the panel stack: the main panel on
// top, MainPanelHeight high, then the volume panel, one panel per indicator
// group, the ZAR panel and one per model window with a separate panel, each
// of its relative height, all mapped onto the chart's rows.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

inline constexpr TRect kThousandths{1, 1, 1000, 1000};

// The view settings of the main chart that no options file keeps; the
// others are program options (Program(): PriceScaleWidth, PriceScaleSide,
// TimeScaleFontSize, the panel heights, the LBC and background colours,
// UlePlacement, IntervalCaptionPlacement, the grid switch), the table's
// ShowPriceBars and the figures' Use_Design_Hints (the hint line).
struct TMainChartView {
  // Indicator zones above the upper and below the lower level line.
  platform::TColor UpperZoneColor = 0x8588FF;
  platform::TColor LowerZoneColor = 0xFE8888;
  bool ShowZones = true;
  // Scale texts and the line under the main panel.
  platform::TColor ScaleTextColor = platform::clBlack;
  // Pen width of field lines.
  std::int32_t ChartLineWidth = 1;
  // The chart's header line; the width of the ZAR line.
  bool ShowHeader = true;
  std::int32_t UleLineWidth = 2;
};
TMainChartView& MainChartView();

// The per cent, rounded, of the rectangle's height that the width of the
// time scale's longest label, "21:45 31 Aug 2009", takes in Arial at
// `font_size` points; 0 for a rectangle of no height. The canvas font is put
// back.
std::int32_t TimeLabelShare(platform::TCanvas& canvas, const TRect& rect, std::int32_t font_size);

struct TChartLayout {
  TRect Chart;
  TRect PriceScale;
  // The strip under the chart down to the paint rectangle's bottom, with
  // the chart's left and right edges.
  TRect TimeBand;
};
// The chart, its price scale and the time band; a side other than 0 and 1
// leaves chart and scale empty.
TChartLayout MainChartLayout(const TRect& paint, std::int32_t time_share, std::int32_t scale_width,
                             std::int32_t scale_side);

// The width the side columns take from the chart: the sum of the columns'
// widths, or 12 pixels when there are none and the price scale is on the
// left (the chart then does not run into the paint rectangle's edge).
std::int32_t SideColumnsWidth(std::span<const std::int32_t> widths, std::int32_t scale_side);
// The width of a standard side column: the text width of "WYWTYUHFDSSF" in
// Arial 10, but no more than a tenth of the chart.
std::int32_t StandardSideColumnWidth(platform::TCanvas& canvas, const TRect& chart);
// Column j of `count` equal columns of the strip right of `plot`, `width`
// pixels wide, from the main panel's top to its bottom.
TRect SideColumnRect(const TRect& plot, std::int32_t width, std::int32_t count, std::int32_t j);

// The chart and price scale of a page that draws no side columns and no
// time band (the ZezudUvovuv page): the paint rectangle less the price
// scale, and the price scale strip, rows 1..1000; empty for another side.
TRect PageChartRect(const TRect& paint, std::int32_t scale_width, std::int32_t scale_side);
TRect PagePriceScaleRect(const TRect& paint, std::int32_t scale_width, std::int32_t scale_side);

// The relative heights of the panels under the main one, top to bottom.
class TPanelStack {
 public:
  TPanelStack(const TRect& chart, std::int32_t main_height) : chart_(chart), main_(main_height) {}
  // Appends a panel; its stack position (0, 1, ...).
  std::int32_t Add(std::int32_t height);
  std::int32_t Count() const { return static_cast<std::int32_t>(heights_.size()); }
  const std::vector<std::int32_t>& Heights() const { return heights_; }
  // H, the sum of the panels' heights.
  std::int32_t Total() const;
  // The chart with its bottom where the main height ends.
  TRect MainPanel() const;
  // Position i from the top of its share to its bottom; an empty
  // rectangle for a position outside the stack.
  TRect PanelOuter(std::int32_t i) const;
  // The outer rectangle less a margin above and below: rows 3..98 of
  // 1..100.
  static TRect PanelInner(const TRect& outer);
  // A panel with the left and right edges of the price scale.
  static TRect ScaleOf(const TRect& panel, const TRect& price_scale);

 private:
  std::int32_t Row(std::int64_t share) const;
  TRect chart_;
  std::int32_t main_;
  std::vector<std::int32_t> heights_;
};

// Where the learning border splits the chart's fill.
enum class TLbcFill { None, AllBefore, AllAfter, Split };
struct TLbcSplit {
  TLbcFill Fill = TLbcFill::None;
  std::int32_t X = 0;  // for Split
};
// `lbc` and the view by moments; in the bar view x comes from the LBC's
// axis index over the viewed axis positions, but the side of the view is
// still told by the moments. An unset LBC (1e10) or view fills nothing.
TLbcSplit LbcSplit(const TRect& chart, bool bar_view, double lbc, double first_moment,
                   double last_moment, std::int32_t lbc_axis_index, std::int32_t first_index,
                   std::int32_t last_index);

// The two texts about the view: the price change per day (or per bar) of
// the main panel's diagonal, and the price interval, the span and the
// slope. A view of no span or a panel of no size gives two empty texts.
struct TScaleTexts {
  std::string Slope;  // at most 20 characters
  std::string Scale;  // at most 120 characters
};
TScaleTexts ComposeScaleTexts(bool bar_view, double price_low, double price_high,
                              const TRect& main_panel, double first_moment, double last_moment,
                              std::int32_t first_index, std::int32_t last_index);

// The price and data pointers of the status line and their price bounds.
struct TPointerRanges {
  bool PriceShown = false;
  bool DataShown = false;
  double Low = 0;
  double High = 0;
};
struct TPointerInputs {
  bool NeuralInfoVisible = false;
  bool PriceItemChecked = true;
  bool DataItemChecked = true;
  double CursorMoment = 1e10;
  // The whole history is in view: its own range is taken, else the view's.
  bool WholeHistoryViewed = false;
  double WholeLow = 0, WholeHigh = 0;
  double ViewLow = 0, ViewHigh = 0;
};
TPointerRanges PointerRanges(const TPointerInputs& in);

// Units of the view per pixel of the main panel: moments (time view) or
// axis entries (bar view) across, prices down; 0 for a panel of no size.
double UnitsPerPixel(double first, double last, std::int32_t pixels);

}  // namespace pendrel
