/*
 * Moves the bars after the LBC out of the history and later copies them back. ws.HiddenBars
 * doubles as the state flag: while it holds bars a second hide does nothing, and when it is empty
 * a restore changes no bar. Each hide should therefore be paired with a restore before the history
 * is used again.
 */
#include "models/neural/backtest/hidden_bars.h"

#include "astro_events/per_bar/dynamic_table.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/workspace/nn_workspace.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {

void HideBarsAfterLbc(TNNWorkspace& ws, const TOutputList* outputs) {
  if (!BackTestingSettings().StrictStyle || ws.Table == nullptr || !ws.HiddenBars.empty()) return;
  TTime_Set& history = ws.Table->History();
  // Axis index i is bar i + 1 of the history.
  const std::int32_t first = ws.LbcIndex() + 1;
  // Remembered for the restore, which then doesn't depend on the LBC staying where it is.
  ws.FirstHiddenBar = first;
  for (std::int32_t i = first; i < history.BarCount(); ++i) {
    TSingle_Time_Set* bar = history.Bar(i + 1);
    if (bar == nullptr) continue;
    // The copy has to come before Reset, which wipes the values in place.
    ws.HiddenBars.emplace_back().Assign(*bar);
    bar->Reset();
  }
  if (ws.HiddenBars.empty()) return;
  ws.SetOutputs(outputs != nullptr ? *outputs : ws.Outputs, false);
}

void RestoreBarsAfterLbc(TNNWorkspace& ws) {
  if (ws.HiddenBars.empty() || ws.Table == nullptr) {
    ws.HiddenBars.clear();
    return;
  }
  TTime_Set& history = ws.Table->History();
  for (std::size_t k = 0; k < ws.HiddenBars.size(); ++k) {
    TSingle_Time_Set* bar = history.Bar(ws.FirstHiddenBar + static_cast<std::int32_t>(k) + 1);
    if (bar == nullptr) continue;
    bar->Assign(ws.HiddenBars[k]);
  }
  ws.HiddenBars.clear();
  ws.SetOutputs(ws.Outputs, false);
}

}  // namespace pendrel
