#pragma once
// What the scenario editor's dialogs turn into models and criteria: the
// bar-count and training-interval lists typed by the user, the models of
// every chosen name and interval (with the spectral model's combinations,
// all of them or drawn at random) and the criteria of every bar count; and
// the interval lengths of the best-training-interval search.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/math/uniform_random.h"
#include "models/neural/backtest/backtest_record.h"

namespace pendrel {

// The words of a list split at blanks, commas and semicolons.
std::vector<std::string> ListWords(std::string_view text);

// Every whole number above 0, in order.
std::vector<std::int32_t> ParseBarCounts(std::string_view text);

// "a" or "a:b" per word: basic interval a, retraining interval b (a when
// missing or not a number); words whose a is not above 1 are left out.
struct TIntervalPair {
  std::int32_t Basic = 0;
  std::int32_t Retraining = 0;
  bool operator==(const TIntervalPair&) const = default;
};
std::vector<TIntervalPair> ParseTrainingIntervals(std::string_view text);

// The numbers above 0 of a list, as doubles.
std::vector<double> ParsePositiveNumbers(std::string_view text);

// Criteria of kinds 1, 3, 5, 7 and 8 look at the next bar or at trades:
// one criterion of the first bar count. Every other kind gives one per bar
// count. Nothing without bar counts.
void AppendCriteria(std::vector<TBT_Criterion>& criteria, const TBT_Criterion& pattern,
                    const std::vector<std::int32_t>& bar_counts);

// The spectral model's cycle lists ("More" in the models dialog).
struct TSpectralChoice {
  bool Shown = false;
  std::int32_t Variant = 0;  // 1 the last cycles, 2 the last bars
  std::vector<double> Values;
  std::vector<double> Overtones;
  std::vector<double> MinOvertones;
  bool Random = false;            // "R"
  std::int32_t RandomCount = 50;  // models drawn with "R"
};
// Redraws of a combination already used before the draw is taken as it is.
inline constexpr int kCombinationRedraws = 10;

// A copy of the pattern for every name and interval pair (regime kind 0
// uses the first pair alone). The spectral model with its lists shown
// gives one model per combination of pair, value, overtone count and
// minimum overtone, or with "R" the given number of random combinations.
void AppendModels(std::vector<TBT_Model_Info>& models, const std::vector<std::string>& names,
                  const TBT_Model_Info& pattern, const std::vector<TIntervalPair>& intervals,
                  const TSpectralChoice& spectral, TUniformRandom& random);

// The length in bars of interval k of m at the LBC bar index l: a
// geometric series from the shortest length that fits (at most `shortest`)
// to l - 1.
std::int32_t TrainingIntervalLength(std::int32_t k, std::int32_t m, std::int32_t l,
                                    std::int32_t shortest);
// The row whose largest value is the highest (the later one of equals);
// 1e10 values are left out. -1 when no row has a value.
std::int32_t BestTrainingIntervalRow(const std::vector<std::vector<double>>& rows);
// "%7.4f", or "****" for a missing value.
std::string CorrelationCellText(double value);

}  // namespace pendrel
