#pragma once
// The rules behind the neural-net workspace's small dialogs, kept apart
// from their windows so that tests reach them without one: the learning
// rate's track scale, when the intervals dialog offers "Auto" and how it
// marks the verifying count, the view steps and the importance marking of
// the training regime's per-bar importance editor, and the span text of
// the last bars before the LBC.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"

namespace pendrel {

// The learning-rate track: positions 10..300 map linearly from 0.3 at 10
// down to 0.01 at 300.
inline constexpr int kLearningRateTrackMin = 10;
inline constexpr int kLearningRateTrackMax = 300;
double LearningRateOfTrack(int position);
// The inverse, rounded and held to the track's positions.
int TrackOfLearningRate(double rate);

// "Auto" of the intervals dialog is offered only when its number of bars
// is given (0 or more) and 1.2 times it is less than the history's bars.
bool AutoLbcAllowed(std::int32_t auto_bars, std::int32_t bar_count);

// How the verifying count is shown: plainly without a minimum (-1), black
// and bold once it reaches the minimum, red, bold and underlined below it
// (the dialog's OK is then disabled).
enum class TVerifyingMark { kPlain, kReached, kShort };
TVerifyingMark VerifyingMark(std::int32_t verifying_points, std::int32_t minimum);

// Importance of one time-axis moment in the manual regime.
enum TBarImportance : std::int32_t {
  kDeEmphasize = 0,
  kRegularImportance = 1,
  kEmphasize = 2,
};
// The colours of the three importances, 0x00BBGGRR.
std::uint32_t ImportanceColor(std::int32_t importance);

// The bars the importance editor shows, 1-based and both included.
struct TBarView {
  std::int32_t First = 1;
  std::int32_t Last = 1;
  std::int32_t Bars() const { return Last - First + 1; }
  bool operator==(const TBarView&) const = default;
};
// Views of 4 bars or fewer are refused.
inline constexpr std::int32_t kMinViewBars = 5;

// The editor's view buttons, each by a share of the view's width (at least
// one bar), the first bar at least 1 and the last at most `max_bars`. A
// step that would leave a view of 4 bars or fewer, or that changes
// nothing, is refused: false, the view as it was.
bool ZoomViewOut(TBarView& view, std::int32_t max_bars);     // 6.5 % each side
bool ZoomViewIn(TBarView& view, std::int32_t max_bars);      // 6 % each side
bool ShiftViewRight(TBarView& view, std::int32_t max_bars);  // 6 %
bool ShiftViewLeft(TBarView& view, std::int32_t max_bars);   // 6 %
// A dragged bar range as the new view (the ends in either order), held to
// 1..max_bars; refused as above.
bool ZoomViewTo(TBarView& view, std::int32_t bar1, std::int32_t bar2, std::int32_t max_bars);

// Gives every moment of `axis` between t1 and t2 (either order, both
// included) the importance; `weights` holds one entry per axis moment (a
// shorter list is marked as far as it goes). The number of moments marked.
std::int32_t MarkImportance(TQoraIntegerList& weights, const TQoraDoubleList& axis, double t1,
                            double t2, std::int32_t importance);

// A run of equal importance over the axis indexes first..last.
struct TImportanceRun {
  std::int32_t First = 0;
  std::int32_t Last = 0;
  std::int32_t Importance = kRegularImportance;
  bool operator==(const TImportanceRun&) const = default;
};
// The runs over the indexes first..last of `weights` (held to the list).
std::vector<TImportanceRun> ImportanceRuns(const TQoraIntegerList& weights, std::int32_t first,
                                           std::int32_t last);

// The approximate span of the last `bars` bars of a history of `bar_count`
// bars from `first_moment` to `last_moment` (Julian centuries), as a
// period text; empty without bars.
std::string LastBarsSpanText(std::int32_t bars, double first_moment, double last_moment,
                             std::int32_t bar_count);

}  // namespace pendrel
