/*
 * Joins a star's name and designation with a comma, blank-free as a list key and with inner blanks
 * kept for the ephemeris lookup.
 */
#include "astro_events/per_bar/fixed_star_names.h"

#include "foundation/text/short_string.h"

namespace pendrel {

std::string FixedStarLookupName(const TFixedStarRecord& star) {
  return CutToShort(DelChar(star.Name, ' ') + "," + star.Designation);
}

bool FixedStarPositionByRecord(const TFixedStarRecord& star, double T, SwissPosition& out) {
  return SwissFixedStar(CutToShort(TrimRightShort(star.Name) + "," + star.Designation), T, out);
}

}  // namespace pendrel
