#pragma once
// What the 'Harmonics Box' window computes: the sum of the harmonics the
// user ticks and its view range over the rows of the per-bar table
// (indices 0 .. count - 1).
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TQoraSpectrum;

// The phase in degrees (0 <= phase < 360) of the cosine that fits the
// series at `step` degrees an item, item 0 at the angle `phase0`: the curve
// cos(phase0 + step * i + phase) follows the series. Get_Phase measures the
// phase of a sine, a quarter turn later. 0 for an empty series.
double CosinePhase(const TQoraSpectrum& series, double step, double phase0);

// For every index of the target, the sum of item i of each ticked curve
// (0 where none is ticked; empty items count as 0).
void SumTickedHarmonics(const std::vector<const TQoraDoubleList*>& curves,
                        const std::vector<bool>& ticked, std::int32_t count, TQoraDoubleList& sum);

// A visible index range first..last of count indices.
struct THarmonicsView {
  std::int32_t First = 0;
  std::int32_t Last = -1;
};
// The view buttons: 0 wider (0.065 of the span each side), 1 narrower, 2
// later, 3 earlier (0.06 of the span, at least one index); clamped to the
// axis, nothing when fewer than 5 indices would stay visible.
std::optional<THarmonicsView> StepHarmonicsView(const THarmonicsView& view, std::int32_t count,
                                                int button);
// A drag between two indices: zooms when they lie more than 10 apart.
std::optional<THarmonicsView> DragHarmonicsView(std::int32_t i1, std::int32_t i2,
                                                std::int32_t count);

}  // namespace pendrel
