#include "foundation/chart/chart_record.h"

namespace pendrel {

void SetStartupObjectFlags(TChartRec& chart) {
  chart.ObjectFlags.fill(0);
  for (int i = 0; i <= 14; ++i) chart.ObjectFlags[i] = 1;
  for (int i = 18; i <= 30; ++i) chart.ObjectFlags[i] = 1;
  for (int i = 19; i <= 26; ++i) chart.ObjectFlags[i] = 9;
  chart.ObjectFlags[28] = 9;
  chart.ObjectFlags[29] = 9;
}

std::array<TChartRec, kProgramChartCount>& ProgramCharts() {
  static std::array<TChartRec, kProgramChartCount> charts = [] {
    std::array<TChartRec, kProgramChartCount> made{};
    SetStartupObjectFlags(made[0]);
    return made;
  }();
  return charts;
}

}  // namespace pendrel
