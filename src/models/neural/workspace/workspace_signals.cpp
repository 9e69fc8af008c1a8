/*
 * Turns the model lines of a workspace into buy and sell signals, and reports them as styled text
 * or as an HTML table. RecalculateSignals fills the signal lists of each output, while
 * WriteSignalText and CollectShownSignals simulate trades on one line with the output's own
 * settings. These paths use a TBSS engine built on the table and time axis, and indicator signals
 * must be in the engine before lines are evaluated or trades simulated. WriteSignalsHtml renders
 * what CollectShownSignals gathers.
 */
#include "models/neural/workspace/workspace_signals.h"

#include <algorithm>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/workspace/nn_workspace.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// These are the kinds for which the callers fill the engine with indicator signals before
// evaluating a line.
bool ConfirmedKind(const TBSS_Params& settings) {
  return settings.Kind == 1 || settings.Kind == 2;
}

void Signals(TBSS& engine, const TBSS_Params& settings, const TQoraDoubleList& line,
             std::int32_t first, std::int32_t last, TQoraIntegerList& out) {
  // A line without values clears the list, so signals from an earlier calculation do not outlive
  // their line.
  if (!LineHasValues(line)) {
    out.Clear();
    return;
  }
  MakeSignals(settings, line, engine.IndicatorValues, first, last, out);
}

// The date of a time-axis index as the history writes it.
std::string IndexDate(TNNWorkspace& ws, std::int32_t index) {
  std::string text;
  // The text stays empty without a table or off the axis, which leaves a blank date cell in the
  // HTML table.
  if (ws.Table == nullptr || index < 0 || index >= ws.TimeAxis.Count()) return text;
  ws.Table->History().FormatTime(1, false, ws.TimeAxis.Get(index), false, text);
  return text;
}

}  // namespace

bool LineHasValues(const TQoraDoubleList& line) {
  // An empty list and one holding only missing values both count as having no values.
  const auto values = line.Items();
  return std::any_of(values.begin(), values.end(), [](double v) { return !IsMissing(v); });
}

bool OutputTargetValid(const TStockEventStruct& output) {
  return output.IsEventList() || output.Values != nullptr;
}

void LineSignals(TBSS& engine, const TBSS_Params& settings, const TQoraDoubleList& line,
                 std::int32_t first, std::int32_t last, TQoraIntegerList& out) {
  // The indicator signals go into the engine first, because Signals passes engine.IndicatorValues
  // on to MakeSignals.
  if (ConfirmedKind(settings)) MakeIndicatorSignals(engine, settings);
  Signals(engine, settings, line, first, last, out);
}

void RecalculateSignals(TNNWorkspace& ws, int flags, int shown_item, const TShowSignalText& show) {
  if (ws.Table == nullptr) return;
  const std::size_t outputs = std::min(ws.Outputs.size(), static_cast<std::size_t>(kMaxNNOutputs));
  // k numbers the shown items, two per output with a valid target: the net's line, then the linear
  // one. Outputs that are skipped take no number, so if only outputs 0 and 2 are valid, output 2
  // has items 2 and 3.
  int k = 0;
  for (std::size_t o = 0; o < outputs; ++o) {
    const TStockEventStruct& output = *ws.Outputs[o];
    if (!OutputTargetValid(output)) continue;
    TNNOutputResults& r = *ws.Results[o];
    const TBSS_Params& settings = output.Definition.BSS;
    if ((flags & kDiagramLineSignals) != 0) {
      // One engine serves both lines of the output, so its indicator signals are made once. The
      // projection part below builds its own, as either flag may be set alone.
      TBSS engine(*ws.Table, ws.TimeAxis);
      if (ConfirmedKind(settings)) MakeIndicatorSignals(engine, settings);
      const TQoraDoubleList* lines[2] = {&r.NNView, &r.LinearView};
      for (int model = 0; model < 2; ++model) {
        // Adding model to kNNDiagramSignals relies on the linear diagram list lying directly after
        // the net's. The diagram signals cover only the visible range.
        Signals(engine, settings, *lines[model], ws.ViewFirstIndex, ws.ViewLastIndex,
                r.Signals[static_cast<std::size_t>(kNNDiagramSignals + model)]);
        // The text is requested for at most one line, the one whose item number matches, and not
        // for a line without values.
        if (shown_item == k + model && show && LineHasValues(*lines[model]))
          show(*lines[model], settings);
      }
      k += 2;
    }
    if ((flags & kProjectionLineSignals) != 0) {
      TBSS engine(*ws.Table, ws.TimeAxis);
      if (ConfirmedKind(settings)) MakeIndicatorSignals(engine, settings);
      // Projection signals run over the whole axis, whatever part of it is in view.
      const std::int32_t last = ws.TimeAxis.Count() - 1;
      Signals(engine, settings, r.NNAll, 0, last, r.Signals[kNNProjectionSignals]);
      Signals(engine, settings, r.LinearAll, 0, last, r.Signals[kLinearProjectionSignals]);
    }
  }
}

void WriteSignalText(TNNWorkspace& ws, const TQoraDoubleList& line, const TBSS_Params& settings,
                     int choice, TStyledLines& box) {
  if (ws.Table == nullptr || !LineHasValues(line)) return;
  TBSS engine(*ws.Table, ws.TimeAxis);
  // The indicator signals are made for every kind here, without the test that RecalculateSignals
  // applies.
  MakeIndicatorSignals(engine, settings);
  SimulateTradesOnList(engine, line, settings, ws.ViewFirstIndex, ws.ViewLastIndex);
  // Only the box position that matches the choice gets a target; a choice outside 0 to 2 passes
  // none.
  ProfitProfileText(engine, choice == 0 ? &box : nullptr, choice == 1 ? &box : nullptr,
                    choice == 2 ? &box : nullptr, nullptr);
}

void CollectShownSignals(TNNWorkspace& ws, const TShownModels& shown, TQoraDoubleAndIntList& list) {
  list.Clear();
  if (ws.Table == nullptr || ws.Net == nullptr) return;
  const bool nn = shown.NN && ws.Net->Block.UseNN != 0;
  const bool linear = shown.Linear && ws.Net->Block.UseLIN != 0;
  const std::size_t outputs = std::min(ws.Outputs.size(), static_cast<std::size_t>(kMaxNNOutputs));
  for (std::size_t o = 0; o < outputs; ++o) {
    const TNNOutputResults& r = *ws.Results[o];
    // The net's line takes precedence when both models are shown. The choice does not depend on
    // the output, so either the first output supplies the signals or none does.
    const TQoraDoubleList* line = nn ? &r.NNAll : linear ? &r.LinearAll : nullptr;
    if (line == nullptr) continue;
    const TBSS_Params& settings = ws.Outputs[o]->Definition.BSS;
    TBSS engine(*ws.Table, ws.TimeAxis);
    MakeIndicatorSignals(engine, settings);
    SimulateTradesOnList(engine, *line, settings, 0, ws.TimeAxis.Count() - 1);
    // Transactions with signal 0 are dropped, which lets WriteSignalsHtml tell sell from buy by
    // the sign alone.
    for (const TTransaction& t : engine.Transactions)
      if (t.Signal != 0) list.Add(t.Signal, t.Index, 0);
    return;
  }
}

bool WriteSignalsHtml(TNNWorkspace& ws, const TShownModels& shown, std::ostream& out) {
  TQoraDoubleAndIntList signals;
  CollectShownSignals(ws, shown, signals);
  // The test comes before any output, so a false result means that nothing was written to the
  // stream.
  if (signals.Count() == 0) return false;
  out << "<p align=\"center\"><table border=\"1\" width=\"49%\"><tr><td width=\"45%\"><p "
         "align=\"center\"><b>Buy/Sell Signals&nbsp;</b></td><td width=\"55%\"> <p "
         "align=\"center\"><b>Data</b></td></tr>\r\n";
  for (std::int32_t i = 0; i < signals.Count(); ++i) {
    const auto item = signals.Get(i);
    // A value above 0 is shown as a sell. Everything else is a buy, since zeros have already been
    // filtered out.
    const std::string cell =
        item.Value > 0
            ? std::string("<font color=\"#FF0000\"><img border=\"0\" src=\"sell_signal.jpg\">") +
                  "Sell" + "</font>"
            : std::string("<font color=\"#0000FF\"><img border=\"0\" src=\"buy_signal.jpg\">") +
                  "Buy" + "</font>";
    out << "<tr><td><p align=\"center\"><b>" << cell << "</b></td><td><p align=\"center\"><b>"
        << IndexDate(ws, item.Int1) << "</b></td></tr>\r\n";
  }
  out << "</table><br><br><br>\r\n";
  return true;
}

}  // namespace pendrel
