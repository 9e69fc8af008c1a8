#pragma once
// Twenty daily bars (moments 1..20 days) with known swings: Highs 110 but
// 160 at bar 5 and 130 at bar 12, Lows 90 but 80 at bar 8 and 50 at bar 15;
// the time axis holds one slot per bar.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel::test {

inline void AddSwingBars(TTime_Set& history) {
  for (int i = 1; i <= 20; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = i * DayInCenturies;
    bar->Fields[kHigh] = 110 + (i == 12 ? 20 : 0) + (i == 5 ? 50 : 0);
    bar->Fields[kLow] = 90 - (i == 8 ? 10 : 0) - (i == 15 ? 40 : 0);
    bar->Fields[kOpen] = bar->Fields[kClose] = 100;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.TimeAxis.Add(1e10);
  for (int i = 1; i <= 20; ++i) history.TimeAxis.Add(i * DayInCenturies);
  history.ComputeTimeRange();
}

}  // namespace pendrel::test
