#pragma once
// The trading signals of a workspace's model lines: each output keeps four
// signal lists (NN and linear line of the diagram, NN and linear projection
// line over every bar), recomputed from the output's signal settings
// whenever the lines change; the texts of one line's simulation; and the
// signals of the first shown projection line as the HTML table that the
// ranking reports embed.
//
// A signal list holds one entry per time-axis index: -1 buy, 1 sell, 0
// nothing. A line without any value gives no signals and no text.
#include <cstdint>
#include <functional>
#include <ostream>

#include "foundation/lists/pair_lists.h"
#include "foundation/lists/typed_lists.h"
#include "models/neural/signals/signal_texts.h"
#include "models/neural/signals/trade_simulation.h"

namespace pendrel {

class TNNWorkspace;
class TStockEventStruct;

// The two parts RecalculateSignals may do.
inline constexpr int kDiagramLineSignals = 1;
inline constexpr int kProjectionLineSignals = 2;
// Positions of an output's signal lists.
inline constexpr int kNNDiagramSignals = 0;
inline constexpr int kLinearDiagramSignals = 1;
inline constexpr int kNNProjectionSignals = 2;
inline constexpr int kLinearProjectionSignals = 3;

// Some value of the line is not missing.
bool LineHasValues(const TQoraDoubleList& line);
// The output has a target series its lines forecast.
bool OutputTargetValid(const TStockEventStruct& output);

// The signals of the line over first..last into `out` by the settings; the
// engine's indicator is computed first for a confirmed kind. A line without
// values gives an empty list.
void LineSignals(TBSS& engine, const TBSS_Params& settings, const TQoraDoubleList& line,
                 std::int32_t first, std::int32_t last, TQoraIntegerList& out);

// Shows the text of a diagram line (the line, its output's settings).
using TShowSignalText = std::function<void(const TQoraDoubleList&, const TBSS_Params&)>;

// For each output with a valid target, in order, with k counting the
// diagram lines seen: with kDiagramLineSignals the NN and linear diagram
// lines' signals over the diagram index range (the NN line's text shown
// when `shown_item` is k, the linear line's when it is k + 1); with
// kProjectionLineSignals the projection lines' signals over every index.
void RecalculateSignals(TNNWorkspace& ws, int flags, int shown_item, const TShowSignalText& show);

// The simulation of the line over the diagram index range, and text
// `choice` of it into the box: 0 the profit profile, 1 the past signals, 2
// the recommended (future) ones. Nothing for a line without values.
void WriteSignalText(TNNWorkspace& ws, const TQoraDoubleList& line, const TBSS_Params& settings,
                     int choice, TStyledLines& box);

// The view's "Show  NN Model" and "Show  Linear Model" check boxes; a line
// is shown when its box is checked and the net uses its model.
struct TShownModels {
  bool NN = true;
  bool Linear = true;
};

// The signals of the first output that shows a line (its NN projection
// line when the NN line is shown, else its linear one when that is) from
// bar 0 to the last bar, as (signal, index) pairs; empty when no output
// shows a line.
void CollectShownSignals(TNNWorkspace& ws, const TShownModels& shown, TQoraDoubleAndIntList& list);

// Those signals as an HTML table of "Buy" and "Sell" rows with their bar's
// date; nothing at all (false) without a signal. Lines end with "\r\n".
bool WriteSignalsHtml(TNNWorkspace& ws, const TShownModels& shown, std::ostream& out);

}  // namespace pendrel
