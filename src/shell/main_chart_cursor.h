#pragma once
// Where the mouse stands on the main chart, kept by the chart's mouse
// handling and read by the windows that follow it (the information
// windows, the status line).
#include <cstdint>

namespace pendrel {

class TTime_Set;

struct TMainChartCursor {
  // The moment the read-outs take (the information windows, the status
  // line, the date label, the chart menu's "Set LBC at"): over a bar's drawn
  // column that bar's own moment, else the pointer's; 1e10 when none.
  double Moment = 1e10;
  // The price under the mouse; 1e10 when none.
  double Price = 1e10;
  // The table bar under the mouse; -1 when none.
  std::int32_t BarIndex = -1;
  // The pointer's own moment, which figures and drawing tools take; 1e10
  // when none.
  double PointerMoment = 1e10;
};

TMainChartCursor& MainChartCursor();

// The bar (1 .. BarCount) whose drawn column holds the pointer, or 0 for
// none. On the bar axis `position` is the fractional time-axis position under
// the pointer and the column is the nearest entry's, when that entry is a
// bar; on the time axis `position` is the pointer's moment and the column
// reaches half a bar interval (TimeTick) to either side of the bar's moment.
// None in a gap, past the last bar, and for a bar with a neighbour less than
// half a bar interval away (two bars on one day of a daily history): such a
// bar shares its column, and the pointer's own moment tells them apart.
std::int32_t BarUnderPointer(const TTime_Set& history, bool bar_axis, double position);

// The moment the read-outs take: the moment of BarUnderPointer when there
// is one, so that a daily chart's pointer at 02:37 names the 09:30 bar drawn
// under it rather than the bar before; else `pointer_moment`.
double ReadoutMoment(const TTime_Set& history, bool bar_axis, double position,
                     double pointer_moment);

}  // namespace pendrel
