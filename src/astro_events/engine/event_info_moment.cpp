/*
 * Runs the list's events one after another through CalcEventSeries and keeps each one's count and
 * its own copies of the hits, an item without hits included, so that element i belongs to item i.
 */
#include "astro_events/engine/event_info_moment.h"

#include "astro_events/engine/event_series.h"
#include "events/models/event_models.h"
#include "events/models/formula_models.h"

namespace pendrel {

std::vector<TEvInfoElementAboutExt> EventInfoAtMoment(const TEvList& list, const EventCall& call,
                                                      TSingleEventsList& hits) {
  std::vector<TEvInfoElementAboutExt> elements;
  for (int i = 0; i < list.Count(); ++i) {
    // Without this the hits of earlier items would be copied again into each later element.
    hits.Clear();
    EventSeriesSums sums;
    TEvInfoElementAboutExt element;
    element.Index = i;
    element.Value =
        CalcEventSeries(list.ItemList()[static_cast<std::size_t>(i)].event, call, &hits, sums);
    for (int k = 0; k < hits.Count(); ++k) {
      TEventHit hit;
      hits.GetHit(k, hit);
      element.AddHit(hit);
    }
    elements.push_back(std::move(element));
  }
  return elements;
}

}  // namespace pendrel
