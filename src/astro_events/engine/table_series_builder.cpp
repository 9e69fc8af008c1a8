/*
 * Evaluates one event definition at one bar of a per-bar table. The constructor only binds the
 * table, bar, zone, place and price events. CalcEventSeries gathers four table records and four
 * chart records into an EventCall, runs the engine on it and copies its sums into the outputs.
 */
#include "astro_events/engine/table_series_builder.h"

#include "astro_events/engine/event_series.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/time/calendar.h"

namespace pendrel {

TTableSeriesBuilder::TTableSeriesBuilder(const TFindDynamic& table, std::int32_t bar,
                                         double zone_hours, double latitude, double longitude,
                                         const TPrice_Ev_Abstract* price_events)
    : table_(table),
      bar_(bar),
      zone_hours_(zone_hours),
      latitude_(latitude),
      longitude_(longitude),
      price_events_(price_events) {}

TEventSeriesOutputs TTableSeriesBuilder::CalcEventSeries(const TEventDef& event,
                                                         const TProfileCharts& charts,
                                                         TSingleEventsList* hits) {
  TEventSeriesOutputs out;
  EventCall call;
  // Slot 1 is the bound bar less the lag: bar 100 with lag 3 reads bars 96, 97, 98 and 99. The
  // 64-bit sum is range-tested before it is narrowed.
  const std::int64_t first = static_cast<std::int64_t>(bar_) - 1 - event.Lag;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::int64_t b = first + static_cast<std::int64_t>(i);
    if (b < INT32_MIN || b > INT32_MAX) return out;
    const TDynamicBar* record = table_.Bar(static_cast<std::int32_t>(b));
    if (record == nullptr) return out;
    call.Bars[i] = record;
  }
  call.Charts = {&charts.Previous, &charts.Current, &charts.Next, &charts.AfterNext};
  const std::int32_t bars = table_.Positions();
  // Moments count centuries, so dividing by DayInCenturies gives days; an empty table gives step 0
  // instead of a division by zero.
  call.BarStepDays =
      bars > 0 ? (table_.LastMoment() - table_.FirstMoment()) / bars / DayInCenturies : 0;
  call.ChartStepDays = charts.StepDays;
  // Unlike the four records, this moment is not shifted by the lag.
  call.CurBarMoment = table_.TimeOfBar(bar_);
  call.CurChartMoment = charts.Moment;
  call.ZoneHours = zone_hours_;
  call.RefineMoment = true;
  call.MovingChart = false;
  call.PlaceLatitude = latitude_;
  call.PlaceLongitude = longitude_;
  call.PriceEvents = price_events_;
  EventSeriesSums sums;
  // The qualifier is needed because the member of the same name hides the engine's function here.
  out.Count = pendrel::CalcEventSeries(event, call, hits, sums);
  out.Value = static_cast<double>(sums.Sum1);
  out.Output1 = static_cast<double>(sums.Sum2);
  out.Output2 = static_cast<double>(sums.Aux1);
  // The engine's second value of a graded occurrence is its deviation from
  // exactness; its further outputs stay 0.
  out.Output3 = static_cast<double>(sums.Sum2);
  return out;
}

}  // namespace pendrel
