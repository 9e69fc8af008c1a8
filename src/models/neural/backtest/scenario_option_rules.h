#pragma once
// What the small option dialogs of a back-testing scenario compute: the
// LBC filter's interval from a mouse drag, the interval calculator's texts
// and the bar counts it adds to an interval list.
#include <cstdint>
#include <string>

namespace pendrel {

class TTime_Set;

// The interval between two horizontal positions of a box `width` pixels
// wide that shows first_moment .. last_moment: ordered and held to the
// history. False (nothing set) for a box without width or an empty range.
bool FilterIntervalFromDrag(int x1, int x2, int width, double first_moment, double last_moment,
                            double& from, double& to);

// The calculator's texts around the LBC bar (1..bars of the history):
// "from " the time `training` bars before the bar before the LBC "  to  "
// that bar's time, and from it to `testing` bars later, each held to the
// history; "Av=" and the length of that many average bars. Times in the
// zone `zone_hours`.
struct TIntervalCalculatorTexts {
  std::string Training, TrainingAverage, Testing, TestingAverage;
};
TIntervalCalculatorTexts IntervalCalculatorTexts(const TTime_Set& history, std::int32_t lbc_bar,
                                                 std::int32_t training, std::int32_t testing,
                                                 double zone_hours);

// Appends the count after a blank unless a word of the text (split at
// blanks, commas and semicolons) already is that number.
void AppendIntervalCount(std::string& text, std::int32_t count);

}  // namespace pendrel
