/*
 * Extends a loaded history past its last bar and takes the logarithm of its prices. The horizon
 * walks forward one bar interval at a time and counts the steps that the trading-moment test
 * accepts. Only the logarithm changes the history.
 */
#include "price/axis/forecast_horizon.h"

#include <cmath>

#include "astro_kernel/time/time_zone_history.h"
#include "astro_kernel/time/trade_time.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {

bool IsHistoryTradingMoment(const TTime_Set& history, double t) {
  // The offset is in hours and moments are in centuries: an offset of 2 adds a twelfth of a day.
  const double local =
      t + history.ExchangeZone.OffsetAtUT(t, history.StandardOffset) * DayInCenturies / 24;
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(local, year, month, day, hours, packed);
  return !IsNonTradingTime(&history.TradeTime, year, month, day, hours, history.IsIntraday(),
                           history.IsLongerThanTwoDays());
}

double ForecastHorizonEnd(const TTime_Set& history, double step, std::int32_t bars) {
  const double last = history.LastBarTime;
  if (last >= kMissing) return last;
  const std::int32_t n = std::max<std::int32_t>(1, bars);
  const std::int32_t kind = history.DetectSessionKind(step);
  if (kind != history.TradeTime.Mode) return last + n * step;
  if (history.BarCount() == 0) return last;
  const double limit = DateToCenturies(3200, 1, 1, 1);
  double t = last;
  std::int32_t counted = 0;
  // The cap ends the walk even when the record allows hardly any trading time: for 5 bars at most
  // 51 steps are tried, and the moment reached by then is the answer.
  for (std::int64_t walked = 0; walked < 10LL * n + 1 && counted < n && t <= limit; ++walked) {
    t += history.TimeTick;
    if (IsHistoryTradingMoment(history, t)) ++counted;
  }
  return t;
}

// Works in place on the first four fields, so a second call would take the logarithm of the
// logarithms.
void TakeLogarithmOfPrices(TTime_Set& history) {
  for (std::int32_t k = 1; k <= history.BarCount(); ++k) {
    TSingle_Time_Set* bar = history.Bar(k);
    for (int field = 0; field < 4; ++field) {
      double& value = bar->Fields[static_cast<std::size_t>(field)];
      // A missing value stays missing rather than becoming log10(1e10).
      if (value < kMissing) value = value > 0 ? std::log10(value) : 0;
    }
  }
  history.AfterLoad();
}

std::string SessionKindName(std::int32_t kind) {
  switch (kind) {
    case 0:
      return "Daily";
    case 1:
      return "Daily-Intraday";
    case 2:
      return "Weekly-Intraday";
    default:
      return {};
  }
}

}  // namespace pendrel
