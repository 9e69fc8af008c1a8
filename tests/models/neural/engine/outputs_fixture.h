#pragma once
// A price history of daily bars with given opens and closes, a per-bar
// table over it and an axis with one moment per bar (index i is bar i + 1),
// and output definitions that read the closes themselves as their series.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/time/calendar.h"
#include "models/neural/engine/output_definition.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"
#include "program_state.h"

namespace pendrel::test {

class OutputsTest : public ProgramStateTest {
 protected:
  static double Moment(std::int32_t index) {
    return DateToCenturies(2005, 1, 3, 16) + index * DayInCenturies;
  }

  void AddBar(double open, double close) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = Moment(history.BarCount());
    bar->Fields[kOpen] = open;
    bar->Fields[kClose] = close;
    bar->Fields[kHigh] = close < 1e10 ? close + 1 : close;
    bar->Fields[kLow] = close < 1e10 ? close - 1 : close;
    if (history.BarCount() > 0) {
      bar->Prev = history.Bar(history.BarCount());
      bar->Prev->Next = bar.get();
    }
    ASSERT_TRUE(history.AddBar(std::move(bar)));
    history.ComputeTimeRange();
  }
  // Bars whose open equals their close.
  void AddCloses(const std::vector<double>& closes) {
    for (double c : closes) AddBar(c, c);
  }

  // One moment per bar, and `extra` daily moments after the last (the
  // fixture's one list, made anew by each call).
  const TQoraDoubleList& Axis(std::int32_t extra = 0) {
    axis_.Clear();
    for (std::int32_t i = 0; i < history.BarCount() + extra; ++i) axis_.Add(Moment(i));
    return axis_;
  }

  // The close of every bar as the series a definition is computed from.
  static TPriceIndexRecord CloseIndex() {
    TPriceIndexRecord index;
    index.SetKind(kIndexStandard);
    index.SetStdField(kClose);
    return index;
  }

  static TOutputDefinition PriceChange(bool down, double fraction, std::int32_t comparison) {
    TOutputDefinition def;
    def.OutKind = kOutputPriceChange;
    def.Direction = down ? 1 : 0;
    def.CriticalChange = fraction;
    def.Comparison = comparison;
    def.Kind = down ? 0 : 1;
    return def;
  }

  static TOutputDefinition Turning(TTurningSwitch family) {
    TOutputDefinition def;
    def.OutKind = kOutputTurningPoints;
    def.Switches[family] = 1;
    def.Index = CloseIndex();
    return def;
  }

  static TOutputDefinition PriceIndex() {
    TOutputDefinition def;
    def.OutKind = kOutputPriceIndex;
    def.Kind = 4;
    def.Index = CloseIndex();
    return def;
  }

  static std::vector<std::int32_t> Items(const TQoraIntegerList& list) {
    return {list.Items().begin(), list.Items().end()};
  }

  TTime_Set history{5000, DayInCenturies};
  THistoryBarTable table{history};

 private:
  TQoraDoubleList axis_;
};

}  // namespace pendrel::test
