#pragma once
// The scoring of one back-testing step: for every criterion of the scenario
// and every output of the workspace, both models forecast the bars after
// the LBC, the forecast is compared with what the price did, and the
// outcome pair goes into the record for the current model and step, with a
// readable line per model in the step's performance text.
//
//   std::string performance;
//   std::vector<std::string> validation;
//   ScoreBackTestingCriteria(workspace, info, calculate_range, performance, validation);
//
// Pair lists here hold (actual, forecast) with the time-axis index as tag.
// Time-axis index i is bar i + 1 of the price history.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/lists/xy_series_list.h"
#include "models/neural/backtest/backtest_record.h"

namespace pendrel {

class TNNWorkspace;

// Move codes of a forecast against the price over one bar.
inline constexpr double kMoveBothUp = 100;
inline constexpr double kMoveBothDown = 10;
inline constexpr double kMoveForecastUpPriceDown = -10;
inline constexpr double kMoveForecastDownPriceUp = -100;

// The code of the forecast's move f0 -> f1 against the price's a0 -> a1;
// 1e10 when a value is missing or either move is zero.
double NextBarMoveCode(double f0, double f1, double a0, double a1);
bool NextBarMoveDefined(double f0, double f1, double a0, double a1);

// Direction agreement of a window (criterion kind 6): +1 agree, -1
// disagree, 1e10 when either direction is 0 or fewer than two (Close, F)
// pairs are given. `forecast_direction` gets the direction of F (1e10
// with fewer than two pairs). The High and Low lists leave out the
// window's first bar.
double CompareDirections(std::int32_t method, const TQoraDoubleAndDoubleList& close,
                         const TQoraDoubleAndDoubleList& high, const TQoraDoubleAndDoubleList& low,
                         double& forecast_direction);

// A mark of the workspace's trade marks: X the history bar, Y +1 buy or
// -1 sell, Tag the win flag (+1 won, -1 lost, 0 not counted).
//
// Criterion kind 7 over the (Close, F) pairs of its window: the per cent
// of the requested trades that won, walking F's swing points from the
// first pair at or after `first`; 1e10 when fewer trades were made.
// Every swing point reached adds a mark to `marks` when given.
double TradesWinPercent(const TQoraDoubleAndDoubleList& pairs, std::int32_t first,
                        const TBT_Criterion& criterion, TQoraDoubleAndDoubleList* marks);

// Criterion kind 8: 100 when the Close moved between the bars of the
// lowest and the highest F the way F did, 0 when not, 1e10 when the two
// bars are missing, equal or hold equal values. `low_index` and
// `high_index` get those pairs' tags (-1 when none).
double TwoTradesOutcome(const TQoraDoubleAndDoubleList& pairs, std::int32_t& low_index,
                        std::int32_t& high_index);

// The forecast of model k (0 the net, 1 the linear model) for an output at
// a time-axis index, scaled from the output's range to 0..1 and mapped to
// a price by that model's reconstruction of the output; 1e10 when none.
double ReconstructedForecastClose(const TNNWorkspace& ws, std::int32_t output, std::int32_t index,
                                  std::int32_t k);

// The performance text gets `line`, after "<br>" unless it is empty.
void AppendPerformanceLine(std::string& performance, const std::string& line);

// The names of the direction methods in the performance lines, 0..6.
std::string PerformanceMethodName(std::int32_t method);

// Scores the record's current model and step. `calculate_range` fills the
// workspace's view lists of every output with both models' forecasts over
// time-axis indexes first..last. The performance text is emptied first;
// the workspace's trade marks are replaced by this step's. With the
// program's validate interval above 0 every output and model whose
// forecasts before the LBC do not reach the minimum R loses the first
// value of its outcomes, and each correlation found adds a line to
// `validation`.
//
// `lists`, when given, are the work lists of the pairs compared; a caller
// that scores step after step keeps them so that they grow only once.
struct TCriteriaScoringLists {
  TQoraDoubleAndDoubleList Pairs, Highs, Lows;
};
void ScoreBackTestingCriteria(
    TNNWorkspace& ws, TBack_Testing_Info& info,
    const std::function<void(std::int32_t, std::int32_t)>& calculate_range,
    std::string& performance, std::vector<std::string>& validation,
    TCriteriaScoringLists* lists = nullptr);

}  // namespace pendrel
