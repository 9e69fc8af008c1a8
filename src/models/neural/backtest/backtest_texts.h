#pragma once
// The texts that the back-testing windows show for models, criteria and
// results, the two rankings of the results viewer, the recognition of the
// built-in models and the work estimate of a model.
//
// Texts for the owner-drawn lists carry style markers: the characters 2
// and 21 open an emphasised run and 5 closes it. The plain forms drop every
// character from 0 to 23.
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

#include "models/neural/backtest/backtest_record.h"

namespace pendrel {

struct TNetSettingsBlock;

// The first ";" field of the name is exactly the built-in name (letter case
// counts).
bool IsSpectralNNModel(const TBT_Model_Info& model);
bool IsAstroNNModel(const TBT_Model_Info& model);

// Which built-in model a name stands for, letter case ignored (the first
// ";" field of the name is compared).
enum class TBuiltInModel { kNone, kCurrent, kSpectral, kAstro };
TBuiltInModel BuiltInModel(std::string_view name);

// Events x training steps x hidden neurons: 320 events for the spectral
// model, 500 for the astro and the current model, otherwise the events of
// the model's file in "Lib" (0 when it is missing).
std::int64_t ModelWorkEstimate(const TBT_Model_Info& model);

// The text of a model: form 0 (the lists) and 1 (the same without
// markers), 2..99 (combo boxes), 100 (name and summary), 101 (hidden
// units), 102 and 108 (HTML for the report), 1001 (HTML grouping of equal
// models). Any other form gives "".
std::string NNModelDescription(const TBT_Model_Info& model, std::int32_t form);

// The text of a criterion: form 0 for the lists, 1 without markers.
std::string CriterionDescription(const TBT_Criterion& criterion, std::int32_t form);

// The names of the direction methods of criterion kind 6, 0..6.
std::string DirectionMethodName(std::int32_t method);

// A statistics record as a grid cell: "***" without counts; in mode 0 the
// mean alone (with show_r), otherwise the counts with their share and,
// from 9000 counted steps, the chi-square; mode 1 adds the mean.
std::string BTPointStatText(const TBTStat& stat, std::int32_t mode, bool show_r);

// One combination of the ranking table (mode: 0 chi-square, 1 mean, 2 mean
// second value; value: the combination's ranked value). "" for a
// combination outside the scenario.
std::string NNModelSummaryHtml(const TBack_Testing_Info& info, std::int32_t mode,
                               std::int32_t model, std::int32_t output, std::int32_t k,
                               std::int32_t criterion, double value);

// The best value over the combinations of the models whose form-1001 text
// equals `model_text` (letter case ignored); -10000 (modes 0, 1) or 1e14
// (mode 2) when none has a value.
double BestModelScore(const TBack_Testing_Info& info, std::string_view model_text,
                      std::int32_t mode);

struct TBTCombination {
  std::int32_t Model = -1;
  std::int32_t Output = -1;
  std::int32_t K = -1;
  std::int32_t Criterion = -1;
  double Value = 1e10;
  bool operator==(const TBTCombination&) const = default;
};
// The search of BestModelScore (mode 2 starting at 1e18) and a second one
// that skips the best: Model -1 where none was found.
void BestModelParameters(const TBack_Testing_Info& info, std::string_view model_text,
                         std::int32_t mode, TBTCombination& best, TBTCombination& second);

// The best and the worst success rate of one model (or of all models, -1)
// as two lines joined by CR LF; "" when no combination has a success or a
// failure.
std::string BackTestingBestText(const TBack_Testing_Info& info, std::int32_t model);

// "Short", "Medium", "Long Term", "All" of the members, joined by ";".
std::string OutputHorizonText(const std::bitset<208>& horizons);

// 0 when `days` reach the net's minimum training interval, or without one
// 0.66 times its optimal interval; -1 otherwise.
std::int32_t NNIntervalIsEnough(const TNetSettingsBlock& header, double days);

// The text without the characters 0..23 (the style markers).
std::string WithoutStyleMarkers(std::string_view text);

}  // namespace pendrel
