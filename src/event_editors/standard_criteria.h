#pragma once
// The ready-made criteria of the "Standart Criteria" dialog: planets in the
// signs of an element or quality, ingresses, risings and settings, direct
// and retrograde motion and stations, eclipses, parallels, and the extremes
// and zero crossings of distances, latitudes and declinations. Each is a
// change of the few fields that make up the criterion; every other field of
// the definition (its objects above all) stays as the user set it.
#include <string>
#include <vector>

#include "events/records/event_records.h"

namespace pendrel {

inline constexpr int kStandardCriteriaPages = 4;

// The event kind each page works on: 0, 1, 2 and 31.
int StandardCriteriaKind(int page);
// The page's rows as shown (1251 bytes); page 0 ends in an empty row that
// applies nothing.
const std::vector<std::string>& StandardCriteriaRows(int page);
// The page's caption.
std::string StandardCriteriaPageCaption(int page);

// Applies row `row` of `page` to the definition; false, the definition
// untouched, for a row that has no criterion.
bool ApplyStandardCriterion(TEventDef& def, int page, int row);

}  // namespace pendrel
