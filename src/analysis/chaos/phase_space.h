#pragma once
// The phase space of two per-bar series: one point per bar, X the first
// series a number of bars back, Y the second; in the direction modes each
// point carries the colour of what the price did next (red up, blue down).
// And the statistics of the points inside a box dragged over the plane.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/lists/xy_series_list.h"

namespace pendrel {

class TTempArray;
class TTime_Set;

// The modes, in the order of the window's mode box.
enum TPhaseSpaceMode : std::int32_t {
  kPhaseOnly = 0,
  kPhaseNextBarDirection = 1,
  kPhaseChannelDirection = 2,
  kPhaseChannelDirectionV2 = 3,
  kPhaseChannelDirectionV3 = 4,
};
inline constexpr std::uint32_t kPhaseUpColor = 0x0000FF;    // red
inline constexpr std::uint32_t kPhaseDownColor = 0xFF0000;  // blue

struct TPhaseSpaceSettings {
  std::int32_t Mode = kPhaseOnly;
  double DeltaPercent = 1.0;  // the channel's half-width
  std::int32_t XLag = 1;
  std::int32_t YLag = 0;
  double XMin = -100, XMax = 100;
};

// The direction at each bar index 0..bar count (0 where none) by chained
// channel breakouts: "v.2" from bar 1, "v.3" from where a first breakout of
// half the band leaves the first bar's close. Other modes: all 0.
std::vector<std::int32_t> ChainedDirections(const TTime_Set& history, std::int32_t mode,
                                            double delta_percent);

// Receives round(100 (i - 1) / (bar count - 1)) per cent every 100 bars.
using TPhaseProgress = std::function<void(int percent)>;

// The points of bars 1..the history's bar count into `points` (emptied
// first) and the direction modes' listing lines into `listing` (emptied
// first).
void ComputePhasePoints(const TTime_Set& history, const TTempArray& x_series,
                        const TTempArray& y_series, const TPhaseSpaceSettings& settings,
                        TQoraDoubleAndDoubleList& points, std::vector<std::string>& listing,
                        const TPhaseProgress& progress = {});

// What the selection box's text box shows: its lines and, when the text
// colour changes, the new colour (0x00BBGGRR).
struct TSelectionInfo {
  std::vector<std::string> Lines;
  std::optional<std::uint32_t> Color;
};
// The points with X between x1 and x2 and Y between y1 and y2 (edges
// included, corners in either order).
TSelectionInfo SelectionInfo(const TQoraDoubleAndDoubleList& points, double x1, double x2,
                             double y1, double y2, const std::string& x_caption, std::int32_t x_lag,
                             std::int32_t y_lag);

}  // namespace pendrel
