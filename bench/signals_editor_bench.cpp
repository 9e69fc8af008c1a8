// The signals editor's Kind-1 parameter scan (1331 settings) on a line of
// 5,000 indexes, beside the same settings' MakeIndicatorSignals and
// SimulateTrades calls with the scan's other work but nothing shown; and the trade settlement of
// 100,000 signals beside one plain pass that settles them.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "analysis/signals/buy_sell_signals.h"
#include "analysis/ui/signals/signals_editor_window.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/progress_windows.h"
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
  // Hidden, the window is never shown: its show-time setup runs directly.
  if (state.range(0) != 0)
    window.show();
  else
    window.FormShow();
  for (auto _ : state) {
    window.WFr_BSS1->SetOptions(KindOne());
    window.BitBtn2Click();
    benchmark::DoNotOptimize(window.AlgInfos.size());
  }
  state.counters["listed"] = static_cast<double>(window.AlgInfos.size());
}
BENCHMARK(BM_EditorKindOneScan)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2);

// The engine alone on the same 1331 settings, for reference.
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

// The anchor: the engine calls of the same 1331 settings with the work the
// scan owes each setting whatever it shows, which the engine calls alone
// lack: the setting is put into the editor's frame and read back from it
// (the frame shows each tried setting and the run takes its options from
// there), the application's messages are processed before and after the
// run (so that the progress window's abort is seen), the progress gauge
// moves at each new per cent, a setting that traded is listed with its
// text, and the listed settings are sorted in their exact passes. The frame
// is a hidden window's, so nothing here paints: what the scan adds on top is
// showing its work, the window's texts, chart and list.
void BM_ScanWithoutShowing(benchmark::State& state) {
  ScanFixture& f = Shared();
  TWWPD_BSS hidden;
  TWFr_BSS& frame = *hidden.WFr_BSS1;
  const std::vector<TBSS_Params> settings = ScanSettings(KindOne());
  std::vector<std::unique_ptr<TAlg_Info>> infos;
  for (auto _ : state) {
    infos.clear();
    ShowProgress("", "\rCalculate ...", true);
    std::uint8_t shown_percent = 0;
    for (std::size_t i = 0; i < settings.size(); ++i) {
      frame.SetOptions(settings[i]);
      QCoreApplication::processEvents();
      TBSS_Params p;
      frame.GetOptions(p);
      MakeIndicatorSignals(*f.bss, p);
      SimulateTrades(*f.bss, *f.line, p, 0, kIndexes - 1);
      QCoreApplication::processEvents();
      if (f.bss->Wins + f.bss->Losses > 0) {
        auto info = std::make_unique<TAlg_Info>();
        frame.GetOptions(info->Options);
        info->Profit = IsMissing(f.bss->NetProfit) ? 0 : f.bss->NetProfit;
        info->WinPercent = 100.0 * f.bss->Wins / (f.bss->Wins + f.bss->Losses);
        info->Text = ScanResultText(info->Profit, f.bss->Wins, f.bss->Losses, info->WinPercent);
        infos.push_back(std::move(info));
      }
      const auto percent = static_cast<std::uint8_t>(
          std::lround(100.0 * static_cast<double>(i + 1) / static_cast<double>(settings.size())));
      if (percent != shown_percent) SetProgress(percent);
      shown_percent = percent;
      if (ProgressAborted()) break;
    }
    CreateProgressWindow();
    SortAlgInfos(infos, false);
    benchmark::DoNotOptimize(infos.data());
  }
  state.counters["listed"] = static_cast<double>(infos.size());
}
BENCHMARK(BM_ScanWithoutShowing)->Unit(benchmark::kMillisecond)->Iterations(2);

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

// One pass over the signals' bars' closes, for reference.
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

// The anchor: the same pass doing the work settlement cannot leave out, in
// the plainest form. A pass over the closes alone lacks it: every settled
// trade divides by its entry price and, reinvested, sets the capital the
// next trade is sized on, so the trades form one chain of dependent
// divisions; and the traded signals and the two curves are results. Here
// each signal that trades (kind 0 a change of side, kind 1 each bar) reads
// its bar's prices, settles, and writes the three results into arrays whose
// room is kept between runs. Its final profit is checked against Trades'.
void BM_SettlementPass(benchmark::State& state) {
  TradesFixture& f = SharedTrades();
  TEconomicSettings economics;
  InitEconomicSettings(economics);
  economics.Reinvest = 100;
  const std::int32_t kind = static_cast<std::int32_t>(state.range(0));
  std::vector<TDoubleAndInt> traded, profit_curve, capital_curve;
  for (std::vector<TDoubleAndInt>* v : {&traded, &profit_curve, &capital_curve})
    v->reserve(kSignals + 1);
  double profit = 0;
  for (auto _ : state) {
    traded.clear();
    profit_curve.clear();
    capital_curve.clear();
    double capital = economics.InitialCapital;
    profit = 0;
    const auto settle = [&](double signal, double entry, double exit) {
      // Direction 0: a buy settles a short result, a sell a long one.
      const double move = signal > 0 ? entry - exit : exit - entry;
      const double c = capital;
      const double cost =
          economics.CommissionUnit == 1 ? c * economics.Commission / 100 : economics.Commission;
      const double r =
          (move - 2 * economics.Spread) * (economics.Leverage / 100.0) * c / entry - cost;
      profit += r;
      capital = c + r * economics.Reinvest / 100.0;
    };
    const auto points = [&](std::int32_t bar) {
      profit_curve.push_back({profit, bar, 0});
      capital_curve.push_back({capital, bar, 0});
    };
    double entry = 0, reference = 0;
    std::int32_t last_bar = 1;
    for (std::int32_t i = 0; i < f.signal_list.Count(); ++i) {
      const TDoubleAndInt& s = f.signal_list.Get(i);
      const TSingle_Time_Set* bar = f.history.Bar(s.Int1);
      if (kind == 0) {
        if (i > 0 && !(s.Value * reference < 0)) continue;
        traded.push_back({s.Value, s.Int1, 0});
        reference = s.Value;
        const double exit = bar->Fields[kClose];
        if (i > 0) settle(s.Value, entry, exit);
        entry = exit;
        points(i == 0 ? 0 : s.Int1);
      } else {
        traded.push_back({s.Value, s.Int1, 0});
        double open = bar->Fields[kOpen];
        const double close = bar->Fields[kClose];
        if (open == close && s.Int1 != 1) open = f.history.Bar(s.Int1 - 1)->Fields[kClose];
        if (open == close) {
          points(last_bar);
          continue;
        }
        settle(s.Value, open, close);
        points(s.Int1);
        last_bar = s.Int1;
      }
    }
    benchmark::DoNotOptimize(profit_curve.data());
  }
  TBSS_List copy, reduced, profits, capitals;
  for (std::int32_t i = 0; i < f.signal_list.Count(); ++i)
    copy.Add(f.signal_list.Get(i).Value, f.signal_list.Get(i).Int1, 0);
  copy.Trades(kind, 0, economics, f.history, reduced, profits, capitals);
  if (profits.Count() != static_cast<std::int32_t>(profit_curve.size()) ||
      profits.Get(profits.Count() - 1).Value != profit)
    state.SkipWithError("the anchor settles differently from Trades");
  state.counters["trades"] = static_cast<double>(traded.size());
}
BENCHMARK(BM_SettlementPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
