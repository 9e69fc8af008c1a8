#pragma once
// The aspects of one or two charts drawn as straight lines across the
// circle of radius R_Aspect, with the aspect's glyph in the middle of each
// line: from the aspect finder's list (natal and chart wheels) or from an
// astro technique's list (technique wheels), whose items then keep the
// pixels of their line.
//
// Pair kinds: 10 two objects of the first chart, 11 and 12 with the second
// chart, 1 and 2 a technique's objects against the radix and among
// themselves. Aspects 1..5 are drawn solid, later ones dashed, in the colour
// of their glyph style; aspect 1 gets no glyph.
#include <bitset>
#include <cstdint>
#include <span>

#include "astro_events/techniques/aspect_list.h"
#include "astro_kernel/chart/aspect_finder.h"
#include "astrology/wheel/wheel_layout.h"

namespace pendrel {

// A set of small numbers (pair kinds, tags).
using TByteSet = std::bitset<256>;

// The records of `table` (none: nothing) whose kind is in `kinds` and whose
// tag (the record's technique byte) is in `tags` or whose kind is 10, 11 or
// 12. Callers pass {10} or {10, 11, 12} and no tags.
void DrawAspectLines(TWheelState& state, std::span<const double, kChartObjectCount> p1,
                     std::span<const double, kChartObjectCount> p2, const TAspectList* table,
                     const TWheelCentre& centre, const TWheelLayout& layout, double rotation,
                     const TByteSet& tags, const TByteSet& kinds);

// The partner object of a technique aspect: the second object for kinds 1
// and 2, else 0.
int ScanAspectSecondObject(const TAspElement& item);

// The items of `list` (none: nothing) whose kind is in `kinds` and whose
// partner object is `selected_object` or whose kind is 10, 11 or 12. Mode 0
// takes the objects from the charts as the technique found them, modes 1
// and 2 from the other chart; mode 2 draws kind 2 alone. Applying and
// separating aspects get the widths of the astrology settings, others 1; an
// item with a missing end or a width of 0 is skipped. Each drawn item keeps
// its line's pixels in LineX1 .. LineY2.
void DrawScanAspectLines(TWheelState& state, std::span<const double, kChartObjectCount> p1,
                         std::span<const double, kChartObjectCount> p2, TAsp_List* list,
                         const TWheelCentre& centre, const TWheelLayout& layout, double rotation,
                         std::int32_t selected_object, const TByteSet& kinds, std::uint8_t mode);

}  // namespace pendrel
