#pragma once
// A small daily price history for the price-event source: bars one day
// apart from 2 March 1998 16:00 UT, each with the prices a test gives and
// every other field missing, and the source over it.
#include <memory>
#include <utility>

#include "astro_events/price_events/price_event_source.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel::test {

class PriceHistoryTest : public ProgramStateTest {
 protected:
  static double Start() { return DateToCenturies(1998, 3, 2, 16); }

  // Appends a bar of those prices; the next slots 4..15 stay missing.
  TSingle_Time_Set& AddBar(double open, double high, double low, double close) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Fields.fill(kMissing);
    bar->Moment = Start() + history.BarCount() * DayInCenturies;
    bar->Fields[kOpen] = open;
    bar->Fields[kHigh] = high;
    bar->Fields[kLow] = low;
    bar->Fields[kClose] = close;
    TSingle_Time_Set& added = *bar;
    EXPECT_TRUE(history.AddBar(std::move(bar)));
    return added;
  }
  // A bar whose four prices are the close.
  TSingle_Time_Set& AddClose(double close) { return AddBar(close, close, close, close); }
  // Slot `slot` of bars 1, 2, ... in turn.
  void SetSlot(int slot, std::initializer_list<double> values) {
    std::int32_t i = 1;
    for (double v : values) history.Bar(i++)->Fields[static_cast<std::size_t>(slot)] = v;
  }
  // The time range, sessions and the list of bar moments with `coming`
  // daily slots after the last bar.
  void Finish(int coming = 5) {
    Program().ExcludeWeekendsInNN = false;  // a slot every day
    history.ComputeTimeRange();
    history.BuildTimeAxis(history.LastBarTime + (coming + 0.5) * DayInCenturies);
  }

  TTime_Set history{1000, DayInCenturies};
  TPrice_Ev_TTime_Set source{history};
};

inline TPriceChangeTarget Target(int kind, double value, int level = 0, int count = 0) {
  TPriceChangeTarget t;
  t.Kind = static_cast<std::uint8_t>(kind);
  t.Value = value;
  t.Level = level;
  t.Count = count;
  return t;
}

}  // namespace pendrel::test
