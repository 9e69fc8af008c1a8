#pragma once
// TBT_Info: the record of one back-tested variant of the turbo cycles model.
// The back-testing window fills its results, counts and buckets, then asks
// the record for its percentages and scores, the best inversion rule, its
// summary texts and its results-file line; the record runs no model itself.
//
// A result is a hit when positive and a miss when negative. An inversion
// rule (M, T) keeps the first M results and flips every later one when at
// least T of the M raw results before it are misses.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/pair_lists.h"

namespace pendrel {

// The variant's parameters: past and future stock memory (in periods) and
// extra weight, overtones, dominant cycles, the longest period and the two
// targets ("100RPO"), each target at most 15 characters.
struct TTurboModelParams {
  double sm1 = 0;
  double e1 = 0;
  double sm2 = 0;
  double e2 = 0;
  std::int32_t Over = 0;
  std::int32_t Cycles = 0;
  std::int32_t MaxPeriod = 0;
  std::string Forecast;
  std::string Target;
};

class TBT_Info {
 public:
  static constexpr std::int32_t kBuckets = 16;
  static constexpr std::int32_t kMaxTargetLength = 15;

  explicit TBT_Info(std::int32_t tag) : Tag(tag) {}
  TBT_Info(const TBT_Info&) = delete;
  TBT_Info& operator=(const TBT_Info&) = delete;

  // A record read from one results line, its derived fields recomputed.
  // Null when a count field (fields 5..14) is not an integer; `error` then
  // names the field. Other unreadable fields take their defaults.
  static std::unique_ptr<TBT_Info> CreateFromText(std::int32_t tag, const std::string& line,
                                                  std::string* error = nullptr);

  std::int32_t Tag;
  TQoraSingleAndIntList TestResults;
  TQoraSingleAndIntList ValidResults;
  TTurboModelParams Params;
  double TestPercent = 0;
  double ValidPercent = 0;
  std::int32_t TestHits = 0;
  std::int32_t TestMisses = 0;
  std::int32_t ValidHits = 0;
  std::int32_t ValidMisses = 0;
  std::int32_t InvMemory = 0;
  std::int32_t InvThreshold = 0;
  std::int32_t InvTestHits = 0;
  std::int32_t InvTestMisses = 0;
  std::int32_t InvValidHits = 0;
  std::int32_t InvValidMisses = 0;
  double Score = 0;
  double BucketScore = 0;
  std::array<std::int32_t, kBuckets> BucketHits{};
  std::array<std::int32_t, kBuckets> BucketMisses{};
  std::array<double, kBuckets> BucketValue{};  // kept for the window, not read here
  std::array<double, kBuckets> BucketPercent{};

  // The results line: fields each followed by the character code 2.
  std::string ToText() const;
  // The parameters joined by the character code 1, and back (numbers
  // default 6.0, Over and Cycles 1, MaxPeriod 750; targets cut to 15).
  std::string ParamsText() const;
  void ParamsFromText(const std::string& text);
  std::string ParamsDescription() const;
  std::string ResultText() const;

  // The percentages from the counts (0 without counts), Score as the sum of
  // their signed roots around 50 % and BucketScore as the buckets above
  // 50 % less those below (buckets at 0 % not counted).
  void Recalculate();
  // Hit percentage over both intervals; 0 without counts.
  double OverallPercent() const;
  // Refilled with one line per filled bucket 0..14.
  void BucketLines(std::vector<std::string>& lines) const;
  // The inversion rule with memory 1..max_memory that leaves the most test
  // hits, and the test and validation counts under it.
  void EvaluateInversions(std::int32_t max_memory);
  // The forecast target's bars ("100RPO" gives 100); 1 when it has none.
  std::int32_t ForecastHorizon() const;

  static constexpr std::int32_t ParamCount() { return 7; }
  // Index 0..6: sm1, e1, sm2, e2, Over, Cycles, MaxPeriod.
  static std::string ParamName(std::int32_t index);
  double ParamValue(std::int32_t index) const;
};

// 0 for a percentage of 0 or 1e10 (no result), sqrt(p - 50) above 50 % and
// -sqrt(50 - p) otherwise.
double SignedRootScore(double percent);

}  // namespace pendrel
