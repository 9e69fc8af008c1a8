#include "astro_events/price_events/price_event_kinds.h"

#include <cstdint>
#include <limits>

#include "astro_events/price_events/price_event_source.h"
#include "astro_kernel/time/planetary_hours.h"
#include "events/names/price_indicator_names.h"
#include "events/records/event_kind.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

// The bar `back` bars before `bar`; false when that number leaves the
// 32-bit range that bar numbers live in.
bool BarsBack(std::int32_t bar, std::int32_t back, std::int32_t& out) {
  const std::int64_t n = static_cast<std::int64_t>(bar) - back;
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(n);
  return true;
}

bool Occurs(EventContext& ctx, double value) {
  ctx.Result.Value = value;
  ctx.Result.OutHit.Moment = ctx.Call.CurBarMoment;
  return true;
}

// The local weekday and hour of the bar pass the filter; -1 turns either
// test off.
bool CalendarPasses(const EventCall& call, std::int32_t weekday, std::int32_t hour) {
  if (weekday == -1 && hour == -1) return true;
  int year = 0, month = 0, day = 0;
  double exact_hours = 0, packed = 0;
  CenturiesToDate(call.CurBarMoment + call.ZoneHours * DayInCenturies / 24, year, month, day,
                  exact_hours, packed);
  const double hours = ClockHours(exact_hours);
  // 1 Monday .. 7 Sunday, as the editors number the weekdays.
  if (weekday != -1 && WeekdayOfDate(year, month, day) != weekday) return false;
  if (hour != -1 && !(hour - 1 <= hours && hours < hour) && !(hour == 24 && hours == 24))
    return false;
  return true;
}

// n mod p keeps the dividend's sign, and a negative remainder is in no set.
bool RemainderIn(std::int64_t n, std::int64_t p, const ObjectSet& remainders) {
  const std::int64_t r = n % p;
  return r >= 0 && r < 256 && remainders.Contains(static_cast<int>(r));
}

}  // namespace

bool PriceRegressValue(EventContext& ctx) {
  const auto* k = ctx.Work.Fields<EventKind::PriceRegression>();
  const TPrice_Ev_Abstract* source = ctx.Call.PriceEvents;
  std::int32_t n = 0;
  if (k == nullptr || source == nullptr || source->CurrentBar == -1 ||
      !BarsBack(source->CurrentBar, k->PRICE0, n))
    return false;
  // A signed indicator at its level against a target of level 0: the event
  // is the indicator's change of sign.
  if (k->PRICE3.Kind != 4 && k->PRICE3.Level == 0 && k->PRICE2 == 0 &&
      SignedPriceIndicators().Contains(k->PRICE5))
    return source->FieldChangesSign(n, k->PRICE5) && Occurs(ctx, 1);
  double value = 0;
  return source->TargetReached(n, k->PRICE2, k->PRICE5, k->PRICE3, value) && Occurs(ctx, value);
}

bool BarPropertyValue(EventContext& ctx) {
  const auto* k = ctx.Work.Fields<EventKind::PriceBarProperties>();
  const TPrice_Ev_Abstract* source = ctx.Call.PriceEvents;
  if (k == nullptr || source == nullptr || !CalendarPasses(ctx.Call, k->PRICE8, k->PRICE9))
    return false;
  std::int32_t n = 0;
  if (source->CurrentBar == -1 || !BarsBack(source->CurrentBar, k->PRICE1, n)) return false;
  const double mean = BarShapeMean(*source, n, k->PRICE3, k->PRICE5, k->PRICE7);
  return !IsMissing(mean) && Occurs(ctx, mean);
}

bool PriceItselfValue(EventContext& ctx) {
  const auto* k = ctx.Work.Fields<EventKind::PriceItself>();
  const TPrice_Ev_Abstract* source = ctx.Call.PriceEvents;
  // A period of 0 or less has no remainders.
  if (k == nullptr || source == nullptr || source->CurrentBar == -1 || k->PR_M1 <= 0) return false;
  const std::int64_t p = k->PR_M1;
  const ObjectSet& r = k->PR_M2;
  if (k->PR_M0 == 0) {
    const std::int64_t n = source->CurrentBar;
    const auto near = [&](std::int64_t d) {
      return RemainderIn(n + d, p, r) || RemainderIn(n - d, p, r);
    };
    // Bars next to a wanted remainder get smaller grades; short periods have
    // fewer neighbours that are not themselves wanted ones.
    if (RemainderIn(n, p, r)) return Occurs(ctx, 1.0);
    if (p != 2 && near(1)) return Occurs(ctx, 0.6);
    if (p != 2 && p != 3 && near(2)) return Occurs(ctx, 0.4);
    if (p != 2 && p != 3 && p != 4 && near(3)) return Occurs(ctx, 0.2);
    return false;
  }
  if (k->PR_M0 == 1) {
    const std::int32_t m = source->BarOfDay(source->CurrentBar);
    return m != -1 && RemainderIn(m, p, r) && Occurs(ctx, 1);
  }
  return false;
}

}  // namespace pendrel
