#pragma once
// What the two planetary line search benchmarks share: a daily table of
// made-up bodies and the plain loops of their anchors (one candidate's
// series, its visible copies).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "astro_events/engine/event_value.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel::bench {

// `bars` daily bars from 2000; `fill` sets the record of each bar
// -100..bars+102.
inline std::unique_ptr<TFindDynamic> MakeDailyTable(
    std::int32_t bars, const std::function<void(TDynamicBar&, std::int32_t)>& fill) {
  auto t = std::make_unique<TFindDynamic>();
  const double first = DateToCenturies(2000, 1, 1, 0);
  t->SetTimeRange(first, first + (bars - 1) * DayInCenturies);
  if (t->Reallocate(bars) != TReallocation::Done) std::abort();
  t->History().TimeTick = DayInCenturies;
  for (std::int32_t i = -kBarsBefore; i <= bars + kBarsAfter; ++i) fill(*t->Bar(i), i);
  return t;
}

// Body b minus body a (b alone when equal) in reader code `code`, signed,
// unwrapped and scaled into values[1..bars], as a line computes it; its
// least and greatest value into low and high.
inline void PairSeries(const TFindDynamic& table, std::int32_t bars, int a, int b, int code,
                       int sign, double scale, std::vector<double>& values, double& low,
                       double& high) {
  double previous = kMissing;
  low = 1e38;
  high = -1e38;
  for (std::int32_t i = 1; i <= bars; ++i) {
    const TDynamicBar& bar = *table.Bar(i);
    double v = BlockCoordinate(bar, b, code, 1.0);
    if (a != b) v -= BlockCoordinate(bar, a, code, 1.0);
    v *= sign;
    if (!IsMissing(previous)) {
      const double d = v - previous;
      v = previous + (d > -180 && d <= 180 ? d : ArcDifference(previous, v));
    }
    previous = v;
    v *= scale;
    values[static_cast<std::size_t>(i)] = v;
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

// The copies first..last of step `step` with a value strictly inside
// price_low..price_high, as a line counts them for its status text.
inline std::int64_t VisibleCopies(const std::vector<double>& values, std::int32_t bars,
                                  std::int64_t first, std::int64_t last, double step, double low,
                                  double high, double price_low, double price_high) {
  std::int64_t count = 0;
  for (std::int64_t x = first; x <= last; ++x) {
    const double shift = static_cast<double>(x) * step;
    if (low + shift >= price_high || high + shift <= price_low) continue;
    for (std::int32_t i = 1; i <= bars; ++i) {
      const double p = values[static_cast<std::size_t>(i)] + shift;
      if (price_low < p && p < price_high) {
        ++count;
        break;
      }
    }
  }
  return count;
}

}  // namespace pendrel::bench
