#pragma once
// The program's table of fixed stars that an added star object names by its
// row: the galactic centre, the Great Attractor and the Virgo Cluster, then
// the 159 brightest named stars of the Swiss Ephemeris catalogue, brightest
// first. The rows are kept in the source (star_table.inc, made by
// tools/star_table/make_star_table.py), so a stored row number names the same
// star whatever catalogue is installed; the positions are read from the
// installed catalogue (FixedStarPositionByRecord).
#include <array>
#include <cstddef>

#include "astro_events/per_bar/fixed_star_names.h"

namespace pendrel {

inline constexpr std::size_t kStarTableRows = 162;

const std::array<TFixedStarRecord, kStarTableRows>& StarTable();

}  // namespace pendrel
