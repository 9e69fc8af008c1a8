// The signals editor's Kind-1 parameter scan (1331 settings) on a line of
// 5,000 indexes, beside 1331 direct MakeIndicatorSignals and SimulateTrades
// calls of the same settings in the same run; and the trade settlement of
// 100,000 signals beside one pass over their bars' closes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/signals/buy_sell_signals.h"
#include "analysis/ui/signals/signals_editor_window.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/time/calendar.h"
#include "models/neural/signals/trade_simulation.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr std::int32_t kIndexes = 5000;

double Wave(std::int32_t i) {
  return 0.5 + 0.3 * std::sin(i * 0.05) + 0.15 * std::sin(i * 0.23) + 0.04 * std::cos(i * 1.7);
}

struct ScanFixture {
  ScanFixture() {
    TTime_Set& history = table.History();
    const double start = DateToCenturies(2000, 1, 3, 16);
    for (std::int32_t i = 0; i < kIndexes; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = start + i * DayInCenturies;
      const double close = 100 + 40 * Wave(i + 3);
      bar->Fields[kOpen] = close - 0.2;
      bar->Fields[kClose] = close;
      bar->Fields[kHigh] = close + 1;
      bar->Fields[kLow] = close - 1;
      if (history.BarCount() > 0) {
        bar->Prev = history.Bar(history.BarCount());
        bar->Prev->Next = bar.get();
      }
      history.AddBar(std::move(bar));
    }
    history.ComputeTimeRange();
    TQoraDoubleList axis, values;
    for (std::int32_t i = 0; i < kIndexes; ++i) {
      axis.Add(start + i * DayInCenturies);
      values.Add(Wave(i));
    }
    bss = std::make_unique<TBSS>(table, axis);
    line = std::make_unique<TBSS_Proj_Line>(values, "NN: Out");
  }
  TFindDynamic table;
  std::unique_ptr<TBSS> bss;
  std::unique_ptr<TBSS_Proj_Line> line;
};

ScanFixture& Shared() {
  static ScanFixture f;
  return f;
}

TBSS_Params KindOne() {
  TBSS_Params p;
  p.Kind = 1;
  p.Period = 14;
  return p;
}

void BM_EditorKindOneScan(benchmark::State& state) {
  ScanFixture& f = Shared();
  TWWPD_BSS window;
  window.Engine = f.bss.get();
  window.Lines.push_back(std::make_unique<TBSS_Proj_Line>(f.line->Values, "NN: Out"));
  window.LineOptions.assign(1, KindOne());
  window.LbcBar = 0;
  window.LastBar = kIndexes - 1;
  window.VerifyEndBar = kIndexes - 1;
  window.ComboBox2->setCurrentIndex(1);
  if (state.range(0) != 0) window.show();
  for (auto _ : state) {
    window.WFr_BSS1->SetOptions(KindOne());
    window.BitBtn2Click();
    benchmark::DoNotOptimize(window.AlgInfos.size());
  }
  state.counters["listed"] = static_cast<double>(window.AlgInfos.size());
}
BENCHMARK(BM_EditorKindOneScan)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

// The anchor: the engine alone on the same 1331 settings.
void BM_DirectEngineCalls(benchmark::State& state) {
  ScanFixture& f = Shared();
  const std::vector<TBSS_Params> settings = ScanSettings(KindOne());
  for (auto _ : state) {
    std::int32_t trades = 0;
    for (const TBSS_Params& p : settings) {
      MakeIndicatorSignals(*f.bss, p);
      SimulateTrades(*f.bss, *f.line, p, 0, kIndexes - 1);
      trades += f.bss->Wins + f.bss->Losses;
    }
    benchmark::DoNotOptimize(trades);
  }
}
BENCHMARK(BM_DirectEngineCalls)->Unit(benchmark::kMillisecond)->Iterations(2);

constexpr std::int32_t kSignals = 100000;

struct TradesFixture {
  TradesFixture() : history(kSignals + 10, DayInCenturies) {
    for (std::int32_t i = 0; i < kSignals; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = 0.5 + i * DayInCenturies;
      const double close = 100 + 40 * Wave(i);
      bar->Fields[kOpen] = 100 + 40 * Wave(i - 1);
      bar->Fields[kClose] = close;
      history.AddBar(std::move(bar));
    }
    for (std::int32_t i = 0; i < kSignals; ++i)
      signal_list.Add(Wave(i + 1) > Wave(i) ? 1 : -1, i + 1, 0);
  }
  TTime_Set history;
  TBSS_List signal_list;
};

TradesFixture& SharedTrades() {
  static TradesFixture f;
  return f;
}

void BM_Trades(benchmark::State& state) {
  TradesFixture& f = SharedTrades();
  TEconomicSettings economics;
  InitEconomicSettings(economics);
  economics.Reinvest = 100;
  TBSS_List traded, profit, capital;
  const std::int32_t kind = static_cast<std::int32_t>(state.range(0));
  for (auto _ : state) {
    f.signal_list.Trades(kind, 0, economics, f.history, traded, profit, capital);
    benchmark::DoNotOptimize(profit.Count());
  }
}
BENCHMARK(BM_Trades)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The anchor: one pass over the signals' bars' closes.
void BM_ClosePass(benchmark::State& state) {
  TradesFixture& f = SharedTrades();
  for (auto _ : state) {
    double sum = 0;
    for (std::int32_t i = 0; i < f.signal_list.Count(); ++i)
      sum += f.history.Bar(f.signal_list.Get(i).Int1)->Fields[kClose];
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ClosePass)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
