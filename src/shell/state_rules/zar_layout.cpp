/*
 * Holds the small rules of a diagram page: dividing a rectangle into summary rows and event
 * strips, making labels and a formula from event numbers, and fitting the time band under the
 * chart. The functions keep no state and draw nothing; they return rectangles, text or numbers.
 * Rounding goes through RoundViewAmount, so that halves fall the same way as in the view
 * arithmetic.
 */
#include "shell/state_rules/zar_layout.h"

#include <algorithm>
#include <cmath>

#include "shell/state_rules/view_navigation.h"

namespace pendrel {

int UleSummaryRows(int events) {
  // Five events give 3 rows and eight give round(4.8) = 5.
  return events > 4 ? RoundViewAmount(0.6 * events) : 2;
}

TUleLayout LayoutUleDiagram(const TRect& area, int events, bool strips, bool summary_or_price) {
  TUleLayout layout;
  layout.SummaryRows = UleSummaryRows(events);
  const int strip_rows = strips ? std::max(0, events) : 0;
  layout.Rows = strip_rows + (summary_or_price ? layout.SummaryRows : 0);
  // With no rows the height would be divided by zero; the caller gets empty rectangles and Rows 0.
  if (layout.Rows == 0) return layout;
  layout.RowHeight = static_cast<double>(area.Bottom - area.Top) / layout.Rows;
  const double h = layout.RowHeight;
  if (summary_or_price) {
    layout.Summary = {area.Left, area.Top, area.Right,
                      area.Top + RoundViewAmount(layout.SummaryRows * h)};
  }
  // Strips start below the summary rows when those are counted; without
  // them the strips fill the rectangle from its top and stay inside it.
  const int offset = summary_or_price ? layout.SummaryRows : 0;
  for (int i = 0; i < strip_rows; ++i) {
    // Each top is rounded from the exact height, so errors do not add up down the page. A height
    // of 100 with three strips gives tops 0, 33 and 67, leaving one pixel between the second and
    // third.
    const int top = area.Top + RoundViewAmount((i + offset) * h);
    layout.Strips.push_back({area.Left, top, area.Right, top + RoundViewAmount(h)});
  }
  return layout;
}

std::string UleStripLabel(int index, const std::string& name) {
  return "L" + std::to_string(index + 1) + "-" + name;
}

int UleLabelFontSize(double row_height, const std::function<int(int size)>& text_height) {
  int size = 8;
  while (size > 6 && row_height / 4 < text_height(size)) --size;
  return size;
}

std::string FormulaFromEffects(const std::vector<int>& effects) {
  std::string formula;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const std::string term = "L" + std::to_string(i + 1);
    if (effects[i] == 1) {
      // Only a leading plus is dropped: effects 2, 1 give "-L1+L2".
      formula += formula.empty() ? term : "+" + term;
    } else if (effects[i] == 2) {
      formula += "-" + term;
    }
  }
  return formula.empty() ? "L1" : formula;
}

int PageCurveIndex(int curve_item) {
  return curve_item > 0 ? curve_item - 1 : kModelCurveArray;
}

bool IsBreakKey(char32_t key) {
  return key == U'x' || key == U'X' || key == U'\u0447' || key == U'\u0427';
}

TPageGeometry PageGeometry(const TRect& chart, const TRect& time_band) {
  TPageGeometry g{time_band, chart};
  if (g.TimeBand.Bottom - g.TimeBand.Top > kPageTimeBandMaxHeight) {
    g.TimeBand.Top = g.TimeBand.Bottom - kPageTimeBandMaxHeight;
  }
  g.Chart.Bottom = g.TimeBand.Top - 1;
  return g;
}

}  // namespace pendrel
