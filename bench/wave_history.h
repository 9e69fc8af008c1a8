#pragma once
// The daily history the neural-net benchmarks train on: a sine wave with a
// trend (and a second, slower wave when asked), from Monday 4 January 2010,
// linked bar to bar and given to the per-bar table.
#include <cmath>
#include <cstdint>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel::bench {

inline double WaveMoment(std::int32_t i) {
  return DateToCenturies(2010, 1, 4, 16) + i * DayInCenturies;
}

inline void FillWaveHistory(TFindDynamic& table, std::int32_t bars, double trend,
                            double slow_amplitude = 0) {
  TTime_Set& h = table.History();
  h.TimeTick = DayInCenturies;
  for (std::int32_t i = 0; i < bars; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = WaveMoment(i);
    const double c = 100 + 10 * std::sin(i / 7.0) + slow_amplitude * std::sin(i / 31.0) + trend * i;
    bar->Fields[kOpen] = c - 0.5;
    bar->Fields[kClose] = c;
    bar->Fields[kHigh] = c + 1;
    bar->Fields[kLow] = c - 1;
    if (h.BarCount() > 0) {
      bar->Prev = h.Bar(h.BarCount());
      bar->Prev->Next = bar.get();
    }
    h.AddBar(std::move(bar));
  }
  h.ComputeTimeRange();
  h.BuildTimeAxis(h.LastBarTime);
  table.SetTimeRange(h.FirstBarTime, h.LastBarTime);
  table.Reallocate(bars);
}

}  // namespace pendrel::bench
