#pragma once
// The chart selection: the one moment (or bar range) the user last chose on
// any chart or list, which every window that follows the current moment
// reads. A window that takes a click sets index -1, mode 0 and the moment,
// then stores the nearest dynamic bar of the moment as the index and
// broadcasts 2348; a window clears it by setting the moment to 1e10.
#include <cstdint>

#include "foundation/math/missing_value.h"

namespace pendrel {

struct TChartSelection {
  // The selected dynamic bar; -1 for none.
  std::int32_t Index = -1;
  // A selected bar range; SetChartSelection leaves it.
  std::int32_t FirstBar = 0;
  std::int32_t LastBar = 0;
  // 0 a moment chosen on a chart or in a list, 1 an eclipse chosen in the
  // eclipse finder (its marker carries the letter "E").
  std::int32_t Mode = 0;
  // Julian centuries; 1e10 for none.
  double Moment = kMissing;
  bool operator==(const TChartSelection&) const = default;
};

// Sent to every window when the selection changed.
inline constexpr int kChartSelectionMessage = 2348;

// The program's selection.
TChartSelection& ProgramChartSelection();

void SetChartSelection(TChartSelection& selection, std::int32_t index, std::int32_t mode,
                       double moment);
double ChartSelectionTime(const TChartSelection& selection);

}  // namespace pendrel
