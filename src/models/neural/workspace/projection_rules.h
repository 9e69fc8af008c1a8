#pragma once
// What the neural-net module window works out before it draws its
// projection lines on the main chart: the viewed index range on the
// workspace's time axis, the scale of a line, the pen colour of a segment,
// whether a segment would bridge a gap in the data, and the text shown for
// an output that has no projection yet. Plain functions; the drawing
// itself is the window's (nn_projection_drawing.cpp).
#include <cstdint>
#include <span>
#include <string>

namespace pendrel {

class TQoraDoubleList;
class TTime_Set;

// Inclusive indexes of the time axis.
struct TProjectionRange {
  std::int32_t First = 0;
  std::int32_t Last = 0;
};

// Time mode: First is the last i with t[i] <= first_moment <= t[i+1], else
// 0; Last is one past the last i with t[i] <= last_moment <= t[i+1], else
// the last index. So a viewed start before the axis keeps 0, a viewed end
// after it keeps the last index. The axis ascends (equal neighbours
// allowed): a binary search finds the same ends as the scan over every i.
TProjectionRange ProjectionRangeByTime(std::span<const double> axis, double first_moment,
                                       double last_moment);

// The smallest and largest value of first..last (clamped to the line),
// 1e10 skipped; Low > High when no value is there.
struct TLineScale {
  double Low = 0;
  double High = 0;
  bool HasValues() const { return Low <= High; }
  // Every viewed value is the same: the line is not drawn.
  bool Flat() const { return Low == High; }
};
TLineScale ProjectionLineScale(const TQoraDoubleList& line, std::int32_t first, std::int32_t last);

// Silver, the pale end of the "Highlight" colours.
inline constexpr std::uint32_t kProjectionPaleColor = 0xC0C0C0;
// The pen colour of the segment from index j: `color` everywhere with
// highlight 0; with another highlight `color` for lbc <= j <= lbc +
// highlight and elsewhere the colour 24 % (highlight up to 3) or 32 %
// (above 3) of the way from silver to `color`. A negative highlight draws
// every segment pale.
std::uint32_t ProjectionSegmentColor(std::uint32_t color, std::int32_t highlight, std::int32_t lbc,
                                     std::int32_t j);

// The segment from index j to j + 1 would join two parts of the history
// that a gap in the data separates: the bars' gap numbers (index k is bar
// k + 1; no number past the loaded bars reads 0) differ and the later one
// is not 0.
bool ProjectionSegmentCrossesGap(const TTime_Set& history, std::int32_t j);

// Fewer than this many training steps: the net is still being trained.
inline constexpr std::int32_t kProjectionTrainedSteps = 500;
// "Wait: Neural Net is Training..." while the net trains and has made
// fewer than 500 steps, else "Click "" + the caption of the workspace's
// button that calculates the projection + "" button to calculate the
// result!", at most 100 characters. An idle net is not said to train.
std::string ProjectionStatusText(std::int32_t steps, bool training,
                                 const std::string& button_caption);

}  // namespace pendrel
