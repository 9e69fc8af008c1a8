#pragma once
// A per-bar table over a small price history for the grid tests: price bar
// i at moment 1 + (i - 1) step with the given closes (open, high and low
// around them), and a grid whose bar b lies on price bar b.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel::test {

// A binary fraction of a century, so that grid and bar moments agree to the
// last bit.
inline constexpr double kGridStep = 1.0 / 1024;

inline double BarMoment(std::int32_t bar) {
  return 1.0 + (bar - 1) * kGridStep;
}

class GridTableTest : public ProgramStateTest {
 protected:
  // Price bars with these closes; the grid has `grid_bars` bars (at least
  // as many as the closes; the rest lie after the history).
  void Load(const std::vector<double>& closes, std::int32_t grid_bars = 0) {
    TTime_Set& history = table_.History();
    history.TimeTick = kGridStep;
    for (std::size_t i = 0; i < closes.size(); ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = BarMoment(static_cast<std::int32_t>(i) + 1);
      const double c = closes[i];
      bar->Fields[kClose] = c;
      bar->Fields[kOpen] = IsMissing(c) ? c : c - 0.5;
      bar->Fields[kHigh] = IsMissing(c) ? c : c + 1;
      bar->Fields[kLow] = IsMissing(c) ? c : c - 1;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    const std::int32_t n = std::max(grid_bars, static_cast<std::int32_t>(closes.size()));
    ASSERT_EQ(table_.Reallocate(n), TReallocation::Done);
    table_.SetTimeRange(BarMoment(1), BarMoment(n));
  }

  TFindDynamic table_;
};

}  // namespace pendrel::test
