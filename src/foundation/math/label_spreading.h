#pragma once
// Moving crowded labels apart by many small random pushes: each round picks
// one label, finds up to two labels closer to it than a minimum distance and
// pushes the outer ones of the group away from the middle one. The pixel
// routines work on fixed slots (-100000 marks an empty slot); the zodiacal
// ones on longitudes, where a label pushed out of its own sign is pulled
// back.
#include <array>
#include <cstdint>

#include "foundation/chart/object_set.h"

namespace pendrel {

class TQoraDoubleList;

inline constexpr std::int32_t kEmptyLabelSlot = -100000;

// A fixed table of 100 values in [0, 1] and its cursor, so that a spread
// that restarts the cursor gives equal results for equal inputs.
double TableRandom();
// TableRandom() * n, rounded: 0..n.
std::int32_t TableRandomIndex(std::int32_t n);
std::int32_t& RandomTableCursor();

// Placed starts as Positions; 1000 rounds push labels closer than min_dist
// apart (slot 100 moves only as a neighbour). With mark_crowded, the label
// with the lowest index of each group still crowded at the end gets
// mark_value in marks; all other marks are 0. Draws from ProgramRandom().
void SpreadLabels(const std::array<std::int32_t, 101>& positions,
                  std::array<std::int32_t, 101>& placed, std::array<std::int32_t, 101>& marks,
                  std::int32_t min_dist, std::int32_t mark_value, std::uint8_t mark_crowded);
// The same over 40 slots with the fixed table, restarted at every call.
void SpreadLabels40(const std::array<std::int32_t, 40>& positions,
                    std::array<std::int32_t, 40>& placed, std::array<std::int32_t, 40>& marks,
                    std::int32_t min_dist, std::int32_t mark_value, std::uint8_t mark_crowded);
// Offsets (degrees) that spread the labels of the slots with a flag and not
// excluded; 25000 rounds (slot 39 moves only as a neighbour).
void SpreadZodiacLabels(const std::array<double, 40>& positions,
                        const std::array<std::uint16_t, 40>& flags, const ObjectSet& excluded,
                        double min_dist, std::array<double, 40>& offsets);
// The same over every item of a list, 5000 rounds; offsets must hold as many
// items as positions (a shorter list raises EListError).
void SpreadZodiacLabelList(const TQoraDoubleList& positions, TQoraDoubleList& offsets,
                           double min_dist);

}  // namespace pendrel
