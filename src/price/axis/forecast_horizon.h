#pragma once
// What the price-file window computes about a loaded history: how far the
// main chart reaches beyond the last bar (the forecast horizon), the
// logarithm of the prices, and the name of the session kind the bars show.
#include <cstdint>
#include <string>

namespace pendrel {

class TTime_Set;

// The end of the horizon of `bars` bar steps of `step` centuries after the
// last bar. When the session kind the bars show (for that step) is the one
// of the trade-time record, only steps in trading time count, walking at
// most 10 x bars + 1 steps and never past 1 January 3200; otherwise the
// steps are calendar steps. The last bar time for a history without bars.
double ForecastHorizonEnd(const TTime_Set& history, double step, std::int32_t bars);

// The UT moment `t`, in the exchange's local time, lies in the trading time
// of the history's trade-time record (with its intraday and weekend flags).
bool IsHistoryTradingMoment(const TTime_Set& history, double t);

// Open, High, Low and Close of every bar become their decimal logarithm (0
// where there is none); the bar statistics are then recomputed.
void TakeLogarithmOfPrices(TTime_Set& history);

// "Daily", "Daily-Intraday", "Weekly-Intraday" for the session kinds 0, 1,
// 2; "" for any other.
std::string SessionKindName(std::int32_t kind);

}  // namespace pendrel
