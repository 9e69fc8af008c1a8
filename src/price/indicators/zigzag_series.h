#pragma once
// The zigzag of a history as the zigzag indicator and the filtered-wave
// window compute it.
#include <cstdint>
#include <vector>

#include "foundation/program/price_index_record.h"

namespace pendrel {

class TTime_Set;
class TTempArray;
struct TSwingList;

// The zigzag line of a kind-5 record over the bars into `r` (sized to the
// bars; 1e10 away from the legs): on the High and Low series with
// ZigHighLow, else on field ZigField; the forms 1..10 are then reshaped
// (DetrendZigzag). `swings` may be nullptr.
void ZigzagSeries(const TTime_Set& history, const TIndicatorSettings& settings, TTempArray& r,
                  TSwingList* swings);
// The detrended forms of a zigzag line: each leg between turning points
// becomes the curve of form 1..10 (InterpolateBetweenBars) from -1 to 1 or
// back, and the open last leg runs to 0 at the last bar.
void DetrendZigzag(const TTime_Set& history, std::int32_t form, double curvature, TTempArray& r);

// A strict turning point of a zigzag line: both neighbours present and the
// value above both (a peak) or below both (a trough); a flat top of two
// equal values is none.
struct TTurningPoint {
  std::int32_t Bar = 0;
  bool Peak = false;
};
// Those of r at 2 .. last - 1, in bar order.
std::vector<TTurningPoint> StrictTurningPoints(const TTempArray& r, std::int32_t last);

}  // namespace pendrel
