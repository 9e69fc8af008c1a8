#pragma once
// A daily history under the zone the program ships (New York, with summer
// time: data/TZ.tz_def): 600 weekday bars from Monday 3 January 2022 to
// Friday 19 April 2024, dated only, so that each bar stands at 9:30 local
// time, 14:30 UT in winter and 13:30 UT in summer, the last bar among them.
// The per-bar table is laid over it as the main window lays it: from the
// first bar to the horizon `ahead` bar steps past the last, a row a day, the
// step stretched to meet both ends. The last bar's row then lies after the
// bar (the summer hour spread over the rows).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/time_zone_history.h"
#include "foundation/time/calendar.h"
#include "price/axis/forecast_horizon.h"
#include "price/files/date_text_parsing.h"
#include "price/history/price_history.h"

namespace pendrel::test {

inline constexpr std::int32_t kSummerHistoryBars = 600;

// The close of bar i: a slow wave on a rise, no two neighbours equal.
inline double SummerHistoryClose(std::int32_t i) {
  return 100 + 0.05 * i + 4 * std::sin(i / 9.0);
}

inline void LoadSummerTimeHistory(TFindDynamic& table, std::int32_t ahead = 100) {
  TTime_Set& history = table.History();
  history.ClearBars();
  history.TimeTick = DayInCenturies;
  history.StandardOffset = -5;
  ASSERT_TRUE(
      history.ExchangeZone.LoadFromFile(std::string(PENDREL_SOURCE_DIR) + "/data/TZ.tz_def"));
  int year = 2022, month = 1, day = 3;
  for (std::int32_t i = 1; i <= kSummerHistoryBars;) {
    const double noon = DateToCenturies(year, month, day, 12);
    const int weekday = DayOfWeek(year, month, day);  // 1 Sunday .. 7 Saturday
    if (weekday >= 2 && weekday <= 6) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = LocalToMoment(history.ExchangeZone, year, month, day, 9.5, -5);
      const double c = SummerHistoryClose(i);
      bar->Fields[kClose] = c;
      bar->Fields[kOpen] = c - 0.3;
      bar->Fields[kHigh] = c + 1;
      bar->Fields[kLow] = c - 1;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
      ++i;
    }
    double hours = 0, packed = 0;
    CenturiesToDate(noon + DayInCenturies, year, month, day, hours, packed);
  }
  history.AfterLoad();
  const double first = history.FirstBarTime;
  const double end = ForecastHorizonEnd(history, DayInCenturies, ahead);
  const auto rows = static_cast<std::int32_t>(std::nearbyint((end - first) / DayInCenturies)) + 1;
  ASSERT_EQ(table.Reallocate(rows), TReallocation::Done);
  table.SetTimeRange(first, end);
}

}  // namespace pendrel::test
