/*
 * Works out where the parts of the main chart lie and the figures and texts derived from the view.
 * MainChartLayout and the page functions map thousandths onto the paint rectangle, and TPanelStack
 * then divides a chart rectangle among its panels by relative height. The learning border, scale
 * texts and pointer ranges are computed from plain values passed in. The text measuring functions
 * change the canvas font for a moment and put it back. The view settings are one shared record,
 * handed out by reference.
 */
#include "shell/main_chart_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"

namespace pendrel {
namespace {

constexpr double kMissingValue = 1e10;

bool Missing(double v) {
  // Infinities and NaN count as missing too, so callers that test with this can compare and divide
  // without them.
  return !std::isfinite(v) || std::fabs(v) >= kMissingValue;
}

TRect Mapped(const TRect& paint, std::int32_t left, std::int32_t top, std::int32_t right,
             std::int32_t bottom) {
  TRect r;
  MapRect(kThousandths, TRect{left, top, right, bottom}, paint, r);
  return r;
}

}  // namespace

TMainChartView& MainChartView() {
  static TMainChartView view;
  return view;
}

std::int32_t TimeLabelShare(platform::TCanvas& canvas, const TRect& rect, std::int32_t font_size) {
  const std::int32_t height = rect.Bottom - rect.Top;
  if (height <= 0) return 0;
  // The canvas is shared with the caller, so its font is saved here and restored once the label is
  // measured.
  const platform::TFontSpec saved = canvas.font;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.size = font_size;
  const int width = canvas.TextWidth("21:45 31 Aug 2009");
  canvas.font = saved;
  // A label 90 pixels wide in a rectangle 600 high gives 15 per cent.
  return static_cast<std::int32_t>(std::nearbyint(100.0 * width / height));
}

TChartLayout MainChartLayout(const TRect& paint, std::int32_t time_share, std::int32_t scale_width,
                             std::int32_t scale_side) {
  TChartLayout layout;
  // The share is in per cent and the frame in thousandths, hence the factor 10: a share of 15 puts
  // the chart's bottom at 850.
  const std::int32_t bottom = 1000 - 10 * time_share;
  if (scale_side == 0) {
    layout.Chart = Mapped(paint, scale_width, 10, 1000, bottom);
    layout.PriceScale = Mapped(paint, 1, 10, scale_width, bottom);
  } else if (scale_side == 1) {
    layout.Chart = Mapped(paint, 1, 10, 1000 - scale_width, bottom);
    layout.PriceScale = Mapped(paint, 1000 - scale_width, 10, 1000, bottom);
  }
  // Built from the chart's mapped pixels rather than mapped again, so the band meets the chart's
  // edges exactly.
  layout.TimeBand = TRect{layout.Chart.Left, layout.Chart.Bottom, layout.Chart.Right, paint.Bottom};
  return layout;
}

std::int32_t SideColumnsWidth(std::span<const std::int32_t> widths, std::int32_t scale_side) {
  std::int32_t sum = 0;
  // A negative width counts as zero and cannot eat into the other columns.
  for (std::int32_t w : widths) sum += std::max(w, 0);
  return sum == 0 && scale_side == 0 ? 12 : sum;
}

std::int32_t StandardSideColumnWidth(platform::TCanvas& canvas, const TRect& chart) {
  const platform::TFontSpec saved = canvas.font;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.size = 10;
  const std::int32_t text = canvas.TextWidth("WYWTYUHFDSSF");
  canvas.font = saved;
  return std::min(text, (chart.Right - chart.Left) / 10);
}

TRect SideColumnRect(const TRect& plot, std::int32_t width, std::int32_t count, std::int32_t j) {
  if (count <= 0) return {};
  const std::int32_t left = plot.Right;
  const std::int32_t right = plot.Right + width;
  // Column j ends at the same computed pixel where column j + 1 begins, so rounding leaves neither
  // gap nor overlap between them.
  return TRect{ValueToPixel(left, right, 0, count, j), plot.Top,
               ValueToPixel(left, right, 0, count, j + 1), plot.Bottom};
}

TRect PageChartRect(const TRect& paint, std::int32_t scale_width, std::int32_t scale_side) {
  if (scale_side == 0) return Mapped(paint, scale_width, 1, 1000, 1000);
  if (scale_side == 1) return Mapped(paint, 1, 1, 1000 - scale_width, 1000);
  return {};
}

TRect PagePriceScaleRect(const TRect& paint, std::int32_t scale_width, std::int32_t scale_side) {
  if (scale_side == 0) return Mapped(paint, 1, 1, scale_width, 1000);
  if (scale_side == 1) return Mapped(paint, 1000 - scale_width, 1, 1000, 1000);
  return {};
}

std::int32_t TPanelStack::Add(std::int32_t height) {
  heights_.push_back(height);
  return Count() - 1;
}

std::int32_t TPanelStack::Total() const {
  std::int32_t sum = 0;
  for (std::int32_t h : heights_) sum += h;
  return sum;
}

std::int32_t TPanelStack::Row(std::int64_t share) const {
  // The stack's axis runs from 0 to the main height plus all the panels. With a main height of 300
  // and two panels of 100, the main panel ends at 300 of 500, three fifths down the chart.
  return ValueToPixel(chart_.Top, chart_.Bottom, 0, static_cast<double>(main_) + Total(),
                      static_cast<double>(share));
}

TRect TPanelStack::MainPanel() const {
  TRect r = chart_;
  r.Bottom = Row(main_);
  return r;
}

TRect TPanelStack::PanelOuter(std::int32_t i) const {
  if (i < 0 || i >= Count()) return TRect{chart_.Left, chart_.Bottom, chart_.Right, chart_.Bottom};
  // Running sum of heights down to the end of panel i. In a stack of 300, 100, 100, panel 1 spans
  // shares 400 to 500. Panel 0 starts at Row(main_), the very row where MainPanel ends.
  std::int64_t below = main_;
  for (std::int32_t k = 0; k <= i; ++k) below += heights_[static_cast<std::size_t>(k)];
  TRect r = chart_;
  r.Top = Row(below - heights_[static_cast<std::size_t>(i)]);
  r.Bottom = Row(below);
  return r;
}

TRect TPanelStack::PanelInner(const TRect& outer) {
  TRect r;
  MapRect(TRect{1, 1, 100, 100}, TRect{1, 3, 100, 98}, outer, r);
  // Only the top and bottom are taken from the mapping; the side edges are copied so that rounding
  // cannot shift them.
  r.Left = outer.Left;
  r.Right = outer.Right;
  return r;
}

TRect TPanelStack::ScaleOf(const TRect& panel, const TRect& price_scale) {
  return TRect{price_scale.Left, panel.Top, price_scale.Right, panel.Bottom};
}

TLbcSplit LbcSplit(const TRect& chart, bool bar_view, double lbc, double first_moment,
                   double last_moment, std::int32_t lbc_axis_index, std::int32_t first_index,
                   std::int32_t last_index) {
  if (Missing(lbc) || Missing(first_moment) || Missing(last_moment)) return {};
  // Both tests are strict, so a border exactly on an edge of the view is still a split, with its
  // line at that edge.
  if (lbc < first_moment) return {TLbcFill::AllAfter, 0};
  if (lbc > last_moment) return {TLbcFill::AllBefore, 0};
  const std::int32_t x =
      bar_view ? ValueToPixel(chart.Left, chart.Right, first_index, last_index, lbc_axis_index)
               : ValueToPixel(chart.Left, chart.Right, first_moment, last_moment, lbc);
  // In the bar view the axis index can fall outside the viewed positions even though the moments
  // place the border inside, so x is held to the chart.
  return {TLbcFill::Split, std::clamp(x, chart.Left, chart.Right)};
}

TScaleTexts ComposeScaleTexts(bool bar_view, double price_low, double price_high,
                              const TRect& main_panel, double first_moment, double last_moment,
                              std::int32_t first_index, std::int32_t last_index) {
  TScaleTexts texts;
  const double w = main_panel.Right - main_panel.Left;
  const double h = main_panel.Bottom - main_panel.Top;
  const double span =
      bar_view ? static_cast<double>(last_index) - first_index : last_moment - first_moment;
  const double p = price_high - price_low;
  if (Missing(price_low) || Missing(price_high) || Missing(span) || span == 0 || h == 0)
    return texts;
  // Price per pixel down divided by time per pixel across, times the panel's width over its
  // height. A price interval of 10 over 20 bars in a panel 800 by 400 gives 10 * 800 / (20 * 400)
  // = 1 $/bar.
  double slope = std::fabs(p * w / (span * h));
  // Changes the slope from per unit of moment to per day, to agree with the "$/d" suffix; the
  // period text below uses the same factor.
  if (!bar_view) slope /= 36525.0;
  if (!std::isfinite(slope)) return texts;
  texts.Slope = FloatToAdaptive(false, slope) + (bar_view ? "$/bar" : "$/d");
  std::string time;
  if (bar_view) {
    char steps[16];
    std::snprintf(steps, sizeof steps, "%d", last_index - first_index);
    time = std::string(steps) + " bars";
  } else {
    time = PeriodToStr(0, static_cast<long double>(span) * 36525.0L);
  }
  texts.Scale =
      "Price Interval=" + FloatToStrPoint(p) + "$ Time=" + time + "  Slope=" + texts.Slope;
  // Cut only after the longer text has been put together, so that one carries the slope in full.
  if (texts.Slope.size() > 20) texts.Slope.resize(20);
  if (texts.Scale.size() > 120) texts.Scale.resize(120);
  return texts;
}

TPointerRanges PointerRanges(const TPointerInputs& in) {
  TPointerRanges r;
  r.PriceShown = !in.NeuralInfoVisible && in.PriceItemChecked;
  r.DataShown = !in.NeuralInfoVisible && in.DataItemChecked && !Missing(in.CursorMoment);
  r.Low = in.WholeHistoryViewed ? in.WholeLow : in.ViewLow;
  r.High = in.WholeHistoryViewed ? in.WholeHigh : in.ViewHigh;
  // An empty, reversed or NaN range hides only the price pointer; the data pointer does not depend
  // on it.
  if (!(r.High > r.Low)) r.PriceShown = false;
  return r;
}

double UnitsPerPixel(double first, double last, std::int32_t pixels) {
  // The zero test guards the division; a reversed view or a negative pixel count still gives a
  // positive result.
  if (pixels == 0 || Missing(first) || Missing(last)) return 0;
  return std::fabs(last - first) / std::abs(pixels);
}

}  // namespace pendrel
