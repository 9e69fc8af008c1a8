#pragma once
// The charts and lists the wheel windows show, as plain routines: a chart
// computed again from its own birth data with its aspects, its position
// and aspect lines, and the program's aspects between its first two charts
// found anew after one of them was replaced.
#include <string>
#include <vector>

#include "astro_kernel/chart/aspect_finder.h"
#include "foundation/chart/chart_record.h"

namespace pendrel {

// The program's aspect list that RecalcChartsAndAspects fills.
inline constexpr int kNatalPairAspectList = 2;

// `flags` 1: program chart 0 computed again in `mode`; 2: chart 1 likewise.
// Then the aspects between charts 0 and 1 (chart 0 with chart 1 only, as
// the start finds them) into ProgramAspectLists()[2].
void RecalcChartsAndAspects(int flags, int mode);

// The chart computed through the work chart (program chart 4, which keeps
// the copy) from the local date, time and zone of its birth data, then its
// aspects within itself at its moment.
void RecomputeWheelChart(TChartRec& chart, TAspectList& aspects);

// One line per flagged object with its zodiac position (retrograde marks
// when asked for), and the aspect lines of a list in style 1.
std::vector<std::string> WheelPositionLines(const TChartRec& chart, bool show_retrograde,
                                            int zodiac_style);
std::vector<std::string> WheelAspectLines(const TAspectList& aspects);

}  // namespace pendrel
