/*
 * Finds the bars where a line over the price history turns, describes them as text and marks their
 * cells on the square. The sign of a point's Y carries its kind: a top stores its High, a bottom
 * its Low negated, and the other two functions read that sign back.
 */
#include "analysis/square_of_nine/turning_point_pick.h"

#include <cmath>

#include "analysis/square_of_nine/square_cells.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {

void FindTurningPoints(const TTime_Set& history, std::span<const double> line,
                       TQoraDoubleAndDoubleList& points) {
  points.Clear();
  const std::int32_t n = history.BarCount();
  if (n - 1 < 2) return;
  const auto at = [&line](std::int32_t b) {
    return b >= 0 && static_cast<std::size_t>(b) < line.size() ? line[static_cast<std::size_t>(b)]
                                                               : kMissing;
  };
  // Starts at the second bar and ends at the last but one, so that both neighbours are bars of the
  // history.
  for (std::int32_t i = 2; i <= n - 1; ++i) {
    const double a = at(i);
    if (IsMissing(a)) continue;
    const double p = at(i - 1), q = at(i + 1);
    // The product is positive only when both neighbours lie on the same side. Values 5, 9, 7 give
    // 2 * 4 = 8, a top; an equal neighbour gives 0 and no point.
    if (!((a - q) * (a - p) > 0)) continue;
    const TSingle_Time_Set* bar = history.Bar(i);
    if (bar == nullptr) continue;
    if (a > q)
      points.Add(bar->Moment, bar->Fields[kHigh], 0);
    else
      points.Add(bar->Moment, -bar->Fields[kLow], 0);
  }
}

std::string TurningPointText(const TTime_Set& history, const TDoubleAndDouble& point) {
  std::string date;
  history.FormatTime(0, false, point.X, false, date);
  return std::string(point.Y > 0 ? "TOP" : "BOTTOM") + "  " + date +
         "  Price: " + FloatToStrPoint(std::fabs(point.Y));
}

void MarkTurningPoints(TSquareOfNine& square, const TQoraDoubleAndDoubleList& points,
                       const std::vector<bool>& checked, const TTurningPointMarks& marks) {
  for (std::int32_t i = 0; i < points.Count(); ++i) {
    if (static_cast<std::size_t>(i) >= checked.size() || !checked[static_cast<std::size_t>(i)])
      continue;
    const TDoubleAndDouble& p = points.Get(i);
    if (marks.HighPrice && p.Y > 0) square.MarkPriceCell(kHighPriceColor, p.Y);
    if (marks.HighDate && p.Y > 0) square.MarkMomentCell(kHighDateColor, p.X);
    // Negating Y restores the Low as a price.
    if (marks.LowPrice && p.Y < 0) square.MarkPriceCell(kLowPriceColor, -p.Y);
    if (marks.LowDate && p.Y < 0) square.MarkMomentCell(kLowDateColor, p.X);
  }
}

}  // namespace pendrel
