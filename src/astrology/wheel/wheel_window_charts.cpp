/*
 * Recomputes charts together with the aspects that depend on them, and turns charts and aspect
 * lists into text lines for display.
 */
#include "astrology/wheel/wheel_window_charts.h"

#include <algorithm>
#include <array>

#include "astro_kernel/chart/chart_computation.h"
#include "foundation/text/glyph_text.h"

namespace pendrel {
namespace {

constexpr int kWorkChart = 4;

}  // namespace

void RecalcChartsAndAspects(int flags, int mode) {
  auto& charts = ProgramCharts();
  // The flags are bits: 3 recomputes both charts, while 0 leaves them alone and still renews the
  // aspects.
  if (flags & 1) ComputeChart(charts[0], mode);
  if (flags & 2) ComputeChart(charts[1], mode);
  FindChartAspects(charts[0], charts[1], ProgramAspectLists()[kNatalPairAspectList], AspectSet{}, 0,
                   false, true, false, 0);
}

void RecomputeWheelChart(TChartRec& chart, TAspectList& aspects) {
  TChartRec& work = ProgramCharts()[kWorkChart];
  // The computation runs on the work chart, whose former content is lost. The result must be
  // copied back before the aspects are searched in it.
  work = chart;
  ComputeChart(work, 0);
  chart = work;
  FindChartAspects(chart, chart, aspects, AspectSet{}, 0, false, false, true, chart.Moment);
}

std::vector<std::string> WheelPositionLines(const TChartRec& chart, bool show_retrograde,
                                            int zodiac_style) {
  std::array<double, kChartObjectCount> longitudes{}, speeds{};
  std::copy(chart.GeoLongitude.begin(), chart.GeoLongitude.end(), longitudes.begin());
  // Objects without a speed in the chart stay marked as missing instead of counting as speed 0.
  speeds.fill(kMissing);
  std::copy(chart.DailySpeed.begin(), chart.DailySpeed.end(), speeds.begin());
  std::vector<std::string> lines;
  ListPositions(longitudes, speeds, chart.ObjectFlags, show_retrograde, zodiac_style, lines);
  return lines;
}

std::vector<std::string> WheelAspectLines(const TAspectList& aspects) {
  std::vector<std::string> lines;
  AspectListToStrings(aspects, lines, 1, 0);
  return lines;
}

}  // namespace pendrel
