/*
 * Retrains one workspace for a series of interval lengths and collects a row of correlations for
 * each. Every round changes the regime, randomises the net, trains, forecasts the bars after the
 * LBC and only then pairs them with the targets. The regime and runner mode are borrowed from the
 * workspace, so their values are saved first and put back.
 */
#include "models/neural/backtest/interval_search.h"

#include <algorithm>

#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "models/neural/backtest/scenario_lists.h"

namespace pendrel {

TIntervalSearchResult SearchTrainingIntervals(TNNWorkspace& ws, TNNTrainingRun& run,
                                              const TIntervalSearchSettings& settings,
                                              const std::function<bool()>& hand_back) {
  TIntervalSearchResult result;
  const std::int32_t lbc = ws.LbcIndex();
  if (lbc < 1 || ws.Regime == nullptr || ws.Outputs.empty()) return result;
  const std::uint8_t kind = ws.Regime->Kind;
  const std::int32_t bars = ws.Regime->Bars;
  const std::uint8_t runner = ws.RunnerMode;
  const std::int32_t m = std::max(1, settings.Count);
  const std::int32_t last = std::min(lbc + settings.Verify, ws.LastBarIndex());
  TQoraDoubleAndDoubleList pairs;
  for (std::int32_t k = 0; k < m; ++k) {
    const std::int32_t length = TrainingIntervalLength(k, m, lbc, settings.Shortest);
    result.Lengths.push_back(length);
    ws.Regime->Kind = kRegimeLastBars;
    ws.Regime->Bars = std::max(1, length);
    // A fresh start for each length keeps one round's training from carrying over into the next
    // result.
    run.RandomizeNet(false);
    // The runner mode makes the training run the given steps to their end.
    ws.RunnerMode = 1;
    ws.RunnerBreak = 0;
    run.RunnerSteps = settings.Steps;
    run.Train(false);
    ws.RunnerMode = runner;
    std::vector<double> row;
    if (last > lbc) run.CalculateRange(lbc + 1, last);
    for (std::size_t o = 0; o < ws.Outputs.size(); ++o)
      for (int model = 0; model < 2; ++model) {
        const TNNOutputResults& r = *ws.Results[o];
        const TQoraDoubleList& forecast = model == 0 ? r.NNView : r.LinearView;
        pairs.Clear();
        for (std::int32_t i = lbc + 1; i <= last && i < forecast.Count(); ++i) {
          const double a = ws.Outputs[o]->ValueAt(i);
          const double f = forecast.Get(i);
          if (!IsMissing(a) && !IsMissing(f)) pairs.Add(a, f, i);
        }
        // Two points always lie on a line and would correlate perfectly, so at least three pairs
        // are required.
        const double r2 = pairs.Count() > 2 ? pairs.Correlation(0) : kMissing;
        row.push_back(IsMissing(r2) ? 1e10 : r2);
      }
    result.Rows.push_back(row);
    // Checked after the row is stored, so a stop leaves Lengths and Rows equally long and still
    // reaches the restore below.
    if (hand_back && !hand_back()) break;
  }
  ws.Regime->Kind = kind;
  ws.Regime->Bars = bars;
  return result;
}

}  // namespace pendrel
