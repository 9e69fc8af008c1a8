/*
 * Keeps one selection for the whole program, created at the first request, and sets or reads its
 * fields without sending any message, so telling the windows is left to the caller.
 */
#include "astro_events/per_bar/chart_selection.h"

namespace pendrel {

TChartSelection& ProgramChartSelection() {
  static TChartSelection selection;
  return selection;
}

void SetChartSelection(TChartSelection& selection, std::int32_t index, std::int32_t mode,
                       double moment) {
  selection.Index = index;
  selection.Mode = mode;
  selection.Moment = moment;
}

double ChartSelectionTime(const TChartSelection& selection) {
  return selection.Moment;
}

}  // namespace pendrel
