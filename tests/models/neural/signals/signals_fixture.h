#pragma once
// A per-bar table whose price history holds daily bars with given closes,
// and an axis of one moment per index: index i is bar i + 1, and the axis
// may run on past the last bar with daily future moments.
#include <cstdint>
#include <memory>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/time/calendar.h"
#include "models/neural/signals/trade_simulation.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel::test {

class SignalsTest : public ProgramStateTest {
 protected:
  static double Moment(std::int32_t index) {
    return DateToCenturies(2005, 1, 3, 16) + index * DayInCenturies;
  }

  // Each close a bar (High one above, Low one below); kMissing stays a bar
  // without a close.
  void AddBars(const std::vector<double>& closes) {
    TTime_Set& history = table.History();
    for (double close : closes) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Moment(history.BarCount());
      bar->Fields[kOpen] = close;
      bar->Fields[kClose] = close;
      bar->Fields[kHigh] = IsMissing(close) ? kMissing : close + 1;
      bar->Fields[kLow] = IsMissing(close) ? kMissing : close - 1;
      if (history.BarCount() > 0) {
        bar->Prev = history.Bar(history.BarCount());
        bar->Prev->Next = bar.get();
      }
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
  }

  // The simulation over an axis of `count` moments.
  std::unique_ptr<TBSS> MakeBss(std::int32_t count) {
    TQoraDoubleList axis;
    for (std::int32_t i = 0; i < count; ++i) axis.Add(Moment(i));
    return std::make_unique<TBSS>(table, axis);
  }

  static std::unique_ptr<TQoraDoubleList> Line(const std::vector<double>& values) {
    auto line = std::make_unique<TQoraDoubleList>();
    for (double v : values) line->Add(v);
    return line;
  }

  static std::vector<std::int32_t> Values(const TQoraIntegerList& list) {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
    return out;
  }

  TFindDynamic table;
};

}  // namespace pendrel::test
