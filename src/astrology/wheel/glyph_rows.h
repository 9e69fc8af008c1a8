#pragma once
// Where the glyphs of one ring go so that glyphs of objects standing close
// together do not overlap: each flagged object gets a radial offset (a second
// or third row further out) and an angular offset (a slide along its row).
// The objects of `group` (the wheel passes the house cusps) are laid out
// among themselves, apart from the others; only the others are then kept
// inside their 30-degree sector, nudged and uncrossed. The wrap at 360
// degrees is not treated: 359 and 1 are not close.
#include <array>
#include <cstdint>

#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// `angles` are wheel angles in degrees, `glyph_size` the distance between
// rows in pixels and `step` the angular room of one glyph in degrees (above
// 1e8 in magnitude taken as 0). Offsets are written for flagged objects
// only.
void LayoutGlyphRows(const std::array<double, kChartObjectCount>& angles,
                     const std::array<std::uint16_t, kChartObjectCount>& flags,
                     std::array<double, kChartObjectCount>& radial_offset,
                     std::array<double, kChartObjectCount>& angular_offset, const ObjectSet& group,
                     double glyph_size, double step);

}  // namespace pendrel
