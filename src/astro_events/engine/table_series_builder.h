#pragma once
// The series builder that the event information profile runs for each item
// (events/models/event_info_profile.h): CalcEventSeries at one bar of a
// per-bar table, over the profile's four chart records, with the exchange's
// zone and place and the price-event source the caller binds it to.
#include <cstdint>

#include "events/models/event_info_profile.h"

namespace pendrel {

class TFindDynamic;
class TPrice_Ev_Abstract;

class TTableSeriesBuilder : public TEventSeriesBuilder {
 public:
  // The table and the price-event source must outlive the builder; the
  // source may be null.
  TTableSeriesBuilder(const TFindDynamic& table, std::int32_t bar, double zone_hours,
                      double latitude, double longitude,
                      const TPrice_Ev_Abstract* price_events = nullptr);

  // The astro records of bars bar - 1 .. bar + 2, less the event's lag, with
  // the moment of the bound bar and the table's bar step; the count, Sum1
  // as the value, Sum2 and Aux1 as the first two further outputs and Sum2,
  // the occurrence's deviation from exactness, as the third. Nothing occurs
  // where those records lie outside the table.
  TEventSeriesOutputs CalcEventSeries(const TEventDef& event, const TProfileCharts& charts,
                                      TSingleEventsList* hits) override;

 private:
  const TFindDynamic& table_;
  std::int32_t bar_;
  double zone_hours_;
  double latitude_;
  double longitude_;
  const TPrice_Ev_Abstract* price_events_;
};

}  // namespace pendrel
