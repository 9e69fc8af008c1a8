#pragma once
// What the main chart's view options window computes on the price history
// apart from its controls: the panel a slot may take, dividing one slot by
// another, the direction statistic against the close, and the conversions
// of its track bars and margin edits.
#include <cstdint>
#include <string>

namespace pendrel {

class TTime_Set;

// Panel choice 0 is the main panel, 1..5 the indicator panels. A slot may
// take at most the panel after the highest one used by the other shown
// indicator slots outside the price panel, so panels fill without gaps.
std::int32_t PanelChoiceWithoutGaps(const TTime_Set& history, std::int32_t slot,
                                    std::int32_t chosen);

// Every bar where both slots have a value: slot := slot / divisor; a
// divisor of 0 gives no value (1e10) at that bar. Bars where either is
// missing stay as they are. The field ranges are not recomputed.
void DivideSlot(TTime_Set& history, std::int32_t slot, std::int32_t divisor);

// Neighbouring bar pairs where the close and the slot both have values in
// both bars: both strictly up or both strictly down (Same), one strictly up
// and the other strictly down (Opposite); an unchanged value counts in
// neither.
struct TDirectionCount {
  std::int32_t Same = 0;
  std::int32_t Opposite = 0;
};
TDirectionCount CountBarDirections(const TTime_Set& history, std::int32_t slot);
// "In 3 (75%) points the same next bar direction,\n1 (25%) opposite";
// empty when no pair counted.
std::string BarDirectionsText(const TDirectionCount& count);

// The time-scale label density of the "Density" track bar, which runs the
// other way: 320 - position (300 at 20, 20 at 300), and back.
inline std::int32_t DensityOfTrackPosition(std::int32_t position) {
  return 320 - position;
}
inline std::int32_t TrackPositionOfDensity(std::int32_t density) {
  return 320 - density;
}

// The top and bottom margins are kept in one byte each.
inline constexpr std::int32_t kMostMarginPercent = 255;

}  // namespace pendrel
