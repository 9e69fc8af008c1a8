#pragma once
// The plain rules of the ZezudUvovuv page: how the ZAR diagram divides its
// rectangle between the summary rows and one strip per event, the strip
// labels, the model formula built from clipboard events, and the keys that
// break a long computation.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "astro_events/per_bar/weight_arrays.h"
#include "foundation/math/rect.h"

namespace pendrel {

// The event names the page keeps are cut to this many characters.
inline constexpr std::size_t kUleEventNameLength = 60;
// The summary text of the diagram is shortened to this many characters.
inline constexpr std::size_t kUleSummaryTextLength = 25;
// The page's time band is at most this high.
inline constexpr int kPageTimeBandMaxHeight = 150;

// Summary rows: 2, or round(0.6 n) above four events.
int UleSummaryRows(int events);

struct TUleLayout {
  int SummaryRows = 0;
  int Rows = 0;               // 0: nothing is drawn
  double RowHeight = 0;       // the rectangle's height / Rows
  TRect Summary;              // the top SummaryRows rows (empty without them)
  std::vector<TRect> Strips;  // one per event when the strips are drawn
};

// The rows of the diagram in `area`: one strip per event when `strips`,
// the summary rows when `summary_or_price`. Strip i spans from
// top + round((i + s) h) for round(h) pixels, s the summary rows (0 when
// they are not drawn).
TUleLayout LayoutUleDiagram(const TRect& area, int events, bool strips, bool summary_or_price);

// "L" + (i + 1) + "-" + name, i from 0.
std::string UleStripLabel(int index, const std::string& name);

// The label's font size: 8, then 7, then 6 while a quarter of the row
// height is below the text height of that size.
int UleLabelFontSize(double row_height, const std::function<int(int size)>& text_height);

// The formula of clipboard events by their effects (1 adds the event, 2
// subtracts it, others add no term): effects 1, 2, 1 give "L1-L2+L3"; an
// empty formula is "L1".
std::string FormulaFromEffects(const std::vector<int>& effects);

// The curve the page draws: item k > 0 of the curve list is event k's
// array k - 1, item 0 (or none) the model curve.
int PageCurveIndex(int curve_item);

// The keys that break a long loop: "x", "X" and the two keys in their place
// on the Russian layout (Cyrillic che, both cases).
bool IsBreakKey(char32_t key);

// The page's time band (under the chart, the main chart's band) at most
// 150 pixels high, its top moving down, and the chart ending one pixel above
// it.
struct TPageGeometry {
  TRect TimeBand;
  TRect Chart;
};
TPageGeometry PageGeometry(const TRect& chart, const TRect& time_band);

}  // namespace pendrel
