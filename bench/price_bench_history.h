#pragma once
// The price history the price benchmarks share: a random walk of n bars
// with a fixed seed, built in memory. Daily bars by default; minute bars
// run 09:30-16:00 on weekdays, so the history has nights and weekends.
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>

#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel::bench {

inline std::unique_ptr<TTime_Set> RandomWalkHistory(std::int32_t n, bool minutes = false) {
  const double interval = minutes ? DayInCenturies / 1440 : DayInCenturies;
  auto h = std::make_unique<TTime_Set>(n, interval);
  std::mt19937_64 random(20261227);
  auto unit = [&random] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
  double close = 1000;
  // 4 January 2010 was a Monday.
  const double first_day = DateToCenturies(2010, 1, 4, 0);
  std::int32_t day = 0, minute = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    if (minutes) {
      bar->Moment =
          first_day + day * DayInCenturies + (9.5 / 24 + minute / 1440.0) * DayInCenturies;
      if (++minute == 390) {
        minute = 0;
        day += day % 7 == 4 ? 3 : 1;
      }
    } else {
      bar->Moment = first_day + i * DayInCenturies;
    }
    const double open = close;
    close = std::max(1.0, close * (1 + 0.01 * (unit() - 0.5)));
    bar->Fields[kOpen] = open;
    bar->Fields[kClose] = close;
    bar->Fields[kHigh] = std::max(open, close) * (1 + 0.003 * unit());
    bar->Fields[kLow] = std::min(open, close) * (1 - 0.003 * unit());
    bar->Fields[kVolume] = std::floor(1000 + 9000 * unit());
    h->AddBar(std::move(bar));
  }
  h->AfterLoad();
  return h;
}

}  // namespace pendrel::bench
