#pragma once
// What the main window computes when a new price history comes in, as plain
// functions: the bar grid of the per-bar table for the history's range and
// bar length, the number of bars of a trading day of intraday data, and the
// window caption that names the file and its time frame.
#include <cstdint>
#include <optional>
#include <string>

#include "shell/time_frame.h"

namespace pendrel {

class TTime_Set;

// The table's bar count N and step for the moments first..last at the bar
// length `step` (centuries) of a history with `loaded_bars` bars: N =
// round((last - first) / step) + 1, and while N stays below the loaded bars
// the step goes down to the standard step below its nearest one (twice at
// most); then the step is stretched to (last - first) / (N - 1), N held to
// 10,000,000. A single bar keeps the step. Nothing when there is nothing to
// size for: no bars loaded, a step that is not a positive length below 1e10
// (no value), or a range that is missing or runs backwards.
std::optional<TBarGrid> HistoryBarGrid(double first, double last, double step,
                                       std::int32_t loaded_bars);

// The bars of one trading day of an intraday history: walking the time
// axis from the entry of the last bar back towards the first, each entry
// is keyed by its local calendar date in the exchange zone; the entries
// after the first of each date are counted, and the most frequent count of
// up to 20 finished dates (the latest first on ties; 0 when none), held to
// 5 .. 10,000, is the answer. Nothing for a history that is not intraday.
std::optional<std::int32_t> DiurnalEstimate(const TTime_Set& history);
// "bars(diurnal=" + n + ")".
std::string DiurnalLabel(std::int32_t bars);

// "Pendrel:  " + the loaded file + "  daily" when the nearest time frame of
// the bar length is "1 d", else "  " + that time frame's name.
std::string PriceHistoryCaption(const std::string& loaded_file, double step);

}  // namespace pendrel
