/*
 * Finds which bar the mouse stands over, if there is one, and which moment the read-outs show for
 * it. BarUnderPointer picks a candidate, by axis entry on the bar axis or by nearest moment on the
 * time axis, then drops it when SharesColumn finds a close neighbour. ReadoutMoment turns the
 * result into a moment. MainChartCursor hands out one shared record by reference, so a write
 * through it is seen by its other readers.
 */
#include "shell/main_chart_cursor.h"

#include <cmath>

#include "price/history/price_history.h"

namespace pendrel {

namespace {

double MomentOfBar(const TTime_Set& history, std::int32_t bar) {
  return history.Bar(bar)->Moment;
}

// A neighbour closer than half a bar interval shares the bar's column.
bool SharesColumn(const TTime_Set& history, std::int32_t bar, double half_tick) {
  // Written as a negation so that a NaN interval is turned away along with zero and negative ones.
  if (!(half_tick > 0)) return false;
  const double moment = MomentOfBar(history, bar);
  for (const std::int32_t other : {bar - 1, bar + 1})
    if (other >= 1 && other <= history.BarCount() &&
        std::fabs(MomentOfBar(history, other) - moment) < half_tick)
      return true;
  return false;
}

}  // namespace

TMainChartCursor& MainChartCursor() {
  static TMainChartCursor cursor;
  return cursor;
}

std::int32_t BarUnderPointer(const TTime_Set& history, bool bar_axis, double position) {
  const std::int32_t n = history.BarCount();
  if (n == 0 || !std::isfinite(position) || position >= 1e10) return 0;
  const double half_tick = history.TimeTick / 2;
  std::int32_t bar = 0;
  if (bar_axis) {
    const double entry = std::nearbyint(position);
    if (entry < 1 || entry >= history.TimeAxis.Count()) return 0;
    const double moment = history.TimeAxis.Get(static_cast<std::int32_t>(entry));
    if (moment >= 1e10) return 0;
    // The slots after the last bar are no bar's.
    const std::int32_t nearest = history.BarIndexAtTime(0, moment);
    // The lookup names a bar even for a slot that holds none, so only an exactly equal moment
    // proves the entry is that bar's.
    if (MomentOfBar(history, nearest) != moment) return 0;
    bar = nearest;
  } else {
    if (!(half_tick > 0)) return 0;
    const std::int32_t before = history.BarIndexAtTime(1, position);
    bar = before;
    // With bars at 10 and 11 and the pointer at 10.6, 0.4 beats 0.6 and the later bar wins; a tie
    // stays with the earlier one.
    if (before < n && std::fabs(MomentOfBar(history, before + 1) - position) <
                          std::fabs(MomentOfBar(history, before) - position))
      bar = before + 1;
    if (!(std::fabs(MomentOfBar(history, bar) - position) <= half_tick)) return 0;
  }
  return SharesColumn(history, bar, half_tick) ? 0 : bar;
}

double ReadoutMoment(const TTime_Set& history, bool bar_axis, double position,
                     double pointer_moment) {
  const std::int32_t bar = BarUnderPointer(history, bar_axis, position);
  return bar > 0 ? MomentOfBar(history, bar) : pointer_moment;
}

}  // namespace pendrel
