#pragma once
// The results viewer's variance and hour analysis: the win percentage of
// every combination of one model recounted over a chosen part of the steps
// (through a filter record and RecountBackTestingStat), the per-step
// balance of the outcomes, and the balance of one combination's outcomes
// by the hour of day of the steps.
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "models/neural/backtest/backtest_record.h"

namespace pendrel {

class TQoraDoubleAndDoubleList;

// What the variance page sets.
struct TVarianceChoice {
  std::int32_t Model = 0;
  std::bitset<256> Criteria;
  bool NN = true;
  bool Linear = true;
  // 0 all steps, 1 the first SampleSize steps, 2 FirstStep..LastStep, 3 the
  // steps outside the excluded hours of TimeLines.
  std::int32_t SampleMode = 0;
  std::int32_t SampleSize = 0;
  std::int32_t FirstStep = 0;
  std::int32_t LastStep = 0;
  std::string TimeLines = "0:00  5:00";
  // The listed win percentages, either order.
  std::int32_t Min = 32;
  std::int32_t Max = 68;
  std::int32_t Smooth = 0;  // periods of the balance's three-point mean
};

struct TVarianceEntry {
  double Percent = 0;
  std::string Text;
};

// Every line of the text: ":" read as ".", and the first two words, when
// both are numbers, as an excluded (from, to) hour pair.
void ReadExcludedHours(std::string_view lines, TQoraDoubleAndDoubleList& hours);

// Recounts the choice's combinations over its steps, the balance filled per
// step and smoothed; with results, `entries` becomes the combinations whose
// win percentage lies within Min..Max, largest first (without results they
// stay as they were). The record's statistics are recounted unfiltered
// afterwards. The effective sample size is returned.
std::int32_t RecountVariance(TBack_Testing_Info& info, const TVarianceChoice& choice,
                             TQoraDoubleList& balance, std::vector<TVarianceEntry>& entries);
// "%5.2f" of the percentage, "%  " and the text.
std::string VarianceLine(const TVarianceEntry& entry);

// 25 values, one per hour 0..24: +1 for each step whose outcome value is
// above 0 and -1 for each below, at the whole hour of the step's moment.
void FillHourHistogram(const TBack_Testing_Info& info, std::int32_t model, std::int32_t output,
                       std::int32_t k, std::int32_t criterion, TQoraDoubleList& hours);

}  // namespace pendrel
