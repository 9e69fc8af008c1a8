#include "price/chart/chart_layout.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/time/trade_time.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

std::int32_t CapWidth(double pixels) {
  if (!std::isfinite(pixels)) return 0;
  // Moments a whole number of days apart differ by a little less than that
  // many days in centuries; the margin keeps 25 pixels from becoming 24.
  return static_cast<std::int32_t>(std::min<double>(kMaxBarWidth, std::trunc(pixels + 1e-6)));
}

}  // namespace

std::int32_t BarWidthByIndex(std::int32_t pixels, std::int32_t first, std::int32_t last) {
  if (last == first) return 0;
  return CapWidth(pixels * (Program().JapaneseDensity / 100.0) / (last - first));
}

std::int32_t BarWidthByTime(const TTime_Set& history, std::int32_t pixels, double t1, double t2) {
  if (t2 == t1) return 0;
  const double density = Program().JapaneseDensity / 100.0;
  double step = history.TimeTick * density;
  // The first steps of the history keep a history that starts before a
  // weekend from drawing bars wider than its real bar interval.
  if (history.BarCount() > 3) {
    step = std::min(history.Bar(2)->Moment - history.Bar(1)->Moment, step) * density;
    step = std::min(history.Bar(3)->Moment - history.Bar(2)->Moment, step) * density;
  }
  return CapWidth(pixels * step / (t2 - t1));
}

TBarCountdown BarCountdown(const TTime_Set& history, double now_ut) {
  TBarCountdown c;
  const TSingle_Time_Set* last = history.Bar(history.BarCount());
  if (last == nullptr) return c;
  const double offset =
      history.ViewTimeZone().OffsetAtUT(last->Moment, history.StandardOffset) / 24 * DayInCenturies;
  c.Last = last->Moment + offset;
  c.Next = last->Moment + history.TimeTick + offset;
  c.Now = now_ut + offset;
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(c.Next, year, month, day, hours, packed);
  c.NextTrades = !IsNonTradingTime(&history.TradeTime, year, month, day, hours,
                                   history.IsIntraday(), history.IsLongerThanTwoDays());
  return c;
}

std::string CountdownText(double seconds) {
  const long long total = std::max(0LL, std::llround(seconds));
  std::string text = StrFormat("%lld m: %lld s", total / 60, total % 60);
  text.replace(text.find("m:"), 2, ":");
  std::erase(text, 's');
  return (" " + text + " ").substr(0, 10);
}

std::string NextBarText(const TBarCountdown& countdown) {
  if (!countdown.NextTrades) return "last";
  std::string clock;
  DateTimeText(2, clock, countdown.Next);
  return "next " + clock.substr(0, 5);
}

}  // namespace pendrel
