#pragma once
// The statistics of a back test's outcomes: per model, output, part and
// criterion the counts for and against the forecast, their chi-square and
// the means, restricted by a filter; the best combination; and the success
// rates by which a run abandons a hopeless model.
#include <bitset>
#include <cstdint>

#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "models/neural/backtest/backtest_record.h"

namespace pendrel {

class TBack_Testing_Info_Filter {
 public:
  TBack_Testing_Info_Filter() = default;
  TBack_Testing_Info_Filter(const TBack_Testing_Info_Filter&) = delete;
  TBack_Testing_Info_Filter& operator=(const TBack_Testing_Info_Filter&) = delete;

  // True unless the sample mode is 3 and the moment (present) falls in an
  // excluded range of hours of the day, ends included.
  bool Admits(double moment) const;

  std::uint8_t Model = 0;
  std::bitset<256> Criteria;
  std::uint8_t UseNN = 0;
  std::uint8_t UseLinear = 0;
  // 0 all steps, 1 the first SampleSize steps, 2 FirstStep..LastStep, 3 by
  // the time of day of the steps.
  std::int32_t SampleMode = 0;
  std::int32_t SampleSize = -1;  // -1 all
  std::int32_t FirstStep = -1;   // -1 none
  std::int32_t LastStep = -1;
  // (from hour, to hour) pairs.
  TQoraDoubleAndDoubleList ExcludedHours;
};

// Recomputes the statistics records of the combinations the filter (or,
// without one, every combination) selects and marks the best one.
// `effective_sample_size` gets the largest number of present outcomes of a
// combination; a balance list, when given, gets per step 0..N the additions
// for the forecast minus those against it. Nothing is done without results.
void RecountBackTestingStat(TBack_Testing_Info& info, const TBack_Testing_Info_Filter* filter,
                            std::int32_t& effective_sample_size, TQoraDoubleList* balance);

// How often the first outcome value of a combination was a success (above
// 50 for the percentage kinds 2, 4, 7, 8, above 0 for the others) or a
// failure (below).
struct TBTSuccessRate {
  std::int32_t Output = -1;
  std::int32_t K = -1;
  std::int32_t Criterion = -1;
  std::int32_t Successes = 0;
  std::int32_t Failures = 0;
  double Rate = 0;  // successes / (successes + failures)
  bool Found() const { return Output >= 0; }
};
// Over the outputs, the net then the linear model, and the criteria other
// than the variance (kind 9): the first combination with the highest and
// the first with the lowest rate. False when no combination has a success
// or a failure (or there are no results).
bool ModelSuccessRates(const TBack_Testing_Info& info, std::int32_t model, TBTSuccessRate& best,
                       TBTSuccessRate& worst);
// With auto-break on and results present: the model's best rate, in per
// cent, is at most the minimum percentage and rests on at least the
// minimum sample size.
bool ModelIsHopeless(const TBack_Testing_Info& info, std::int32_t model);

}  // namespace pendrel
