#pragma once
// How the Similar Periods Finder draws on the main chart: the matched
// stretches of the model laid over the chart's bar slots so that each
// match's last tick falls on the key's end bar, the committee average line,
// and, in a panel of its own, the key-period band, grey margins where the
// selected match has no data, the selected match's own dates and a label
// with the committee's rating.
#include <cstdint>

#include "foundation/math/missing_value.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TSimilarityFinder;

inline constexpr std::uint32_t kKeyBandColor = 0x7BFFFF;
inline constexpr std::uint32_t kNoDataColor = 0xEEEEEE;
inline constexpr std::uint32_t kRatingHighColor = 0x00FF00;

// What the drawing takes from the window and the chart at the moment of
// the call.
struct TSimilarityView {
  // The first and last visible time-axis slot and the moments of the
  // chart's left and right edges.
  std::int32_t FirstSlot = 1;
  std::int32_t LastSlot = 1;
  double LeftMoment = 0;
  double RightMoment = 0;
  // 0: laid out in proportion to time; 1: one slot per bar.
  std::int32_t ChartMode = 0;
  bool SeparatePanel = true;
  // A back test runs: only its note is written.
  bool BackTesting = false;
  std::uint32_t LineColor = 0;
  std::int32_t PenWidth = 1;
  std::uint32_t CommitteeColor = 0x808000;
  // The "Committee" group: 0 "Committee + Averaged line", 1 "Averaged
  // committee line only", 2 "Committee only".
  std::int32_t CommitteeDrawing = 0;
  // "CD": the label shows the direction share instead of the correlation.
  bool ShowDirection = false;
};

// The earliest and latest moment of the selected match's drawn ticks;
// 1e10 both when it drew none.
struct TSelectedSpan {
  double First = kMissing;
  double Last = kMissing;
};

TSelectedSpan DrawSimilarityProjection(platform::TCanvas& canvas, const TRect& rect,
                                       const TSimilarityView& view,
                                       const TSimilarityFinder& finder);

}  // namespace pendrel
