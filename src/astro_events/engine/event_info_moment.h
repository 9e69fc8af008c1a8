#pragma once
// Which occurrences of each event of an event list hold at one moment: the
// event evaluation of CalcEventSeries run item by item, its occurrences
// kept per item, for the windows that list them beside a score.
#include <vector>

#include "astro_events/engine/event_value.h"
#include "events/models/event_info_profile.h"

namespace pendrel {

class TEvList;
class TSingleEventsList;

// One element per item of the list, in order: Index the item's position,
// Value the number of its variants that occur (or hold) at the call's
// evaluated step, Hits copies of those occurrences. `hits` is the working
// list; it is emptied before each item and holds the last item's
// occurrences after the call. Free the result with FreeInfoElementList.
std::vector<TEvInfoElementAboutExt> EventInfoAtMoment(const TEvList& list, const EventCall& call,
                                                      TSingleEventsList& hits);

}  // namespace pendrel
