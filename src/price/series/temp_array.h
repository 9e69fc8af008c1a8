#pragma once
// The common work array of the indicators, the zigzag window and the model
// windows: doubles at indexes 1..Count (index 0 unused), 1e10 for no value,
// filled from the bars of a price history, smoothed, combined and written
// back into a field slot.
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

class TTime_Set;

// Averaging methods of MovingAverage and of the indicator settings.
enum MovingAverageKind : std::int32_t {
  kAverageSimple = 0,
  kAverageExponent = 1,
  kAverageSymmetric1 = 2,
  kAverageSymmetric2 = 3,
};

// What ZigzagHighLow records of its legs: one swing ratio (larger end value
// over the smaller) per leg, the summed leg durations in Julian centuries
// and the number of legs that had a duration.
struct TSwingList {
  TQoraDoubleList Ratios;
  double TotalDuration = 0;
  double LegCount = 0;
  void Clear() {
    Ratios.Clear();
    TotalDuration = 0;
    LegCount = 0;
  }
};

// The running state of the exponential average of MovingAverage (a = 2 /
// (n + 1)), one index at a time, so a computation that needs several
// averages of one series can take them in a single pass. The first value
// stays as it is; an unknown value is kept as it is and the average restarts
// at the next known one.
class TExponentialAverage {
 public:
  explicit TExponentialAverage(std::int32_t n) : a_(2.0 / (n + 1)) {}
  // The average at index 1, whose value is x.
  double Start(double x) {
    previous_ = value_ = x;
    return x;
  }
  // The average at the next index, whose value is x.
  double Next(double x) {
    value_ = IsMissing(x) || IsMissing(previous_) ? x : value_ + (x - value_) * a_;
    previous_ = x;
    return value_;
  }

 private:
  double a_;
  double previous_ = kMissing;  // the value at the index before
  double value_ = kMissing;     // the average there
};

class TTempArray {
 public:
  // Values sized capacity + 1, all 0; Count = capacity.
  explicit TTempArray(std::int32_t capacity);

  std::vector<double> Values;

  std::int32_t Count() const { return count_; }
  // Grows the storage when needed; new cells are 0.
  void SetCount(std::int32_t count);
  double& operator[](std::int32_t i) { return Values[static_cast<std::size_t>(i)]; }
  double operator[](std::int32_t i) const { return Values[static_cast<std::size_t>(i)]; }

  // Count = BarCount. Codes 0..15 take the field slot as stored, 100..105
  // the slot code - 100, 106 (High + Low + Close) / 3, 107 (High + Low) / 2
  // (1e10 unless every field used is known); other codes leave the values.
  void FillFromField(const TTime_Set& history, std::uint8_t code);
  // The bar value of a price-field code 0..110 for every bar.
  void FillFromFieldValue(const TTime_Set& history, std::uint8_t code);
  void FillFromBarTimes(const TTime_Set& history);
  // The change of each bar: Close - Open, or, for a bar with Open = Close or
  // no Open, the change to the next close; mode 1 in per cent of the close.
  // The last bar and any other mode give 1e10.
  void FillBarChanges(const TTime_Set& history, std::uint8_t mode);
  // The signed true range of every bar but the last (1e10).
  void FillTrueRanges(const TTime_Set& history, bool percent);
  // Writes Values[i] into the slot of bar i for every bar.
  void StoreInField(TTime_Set& history, std::uint8_t slot) const;

  void Fill(double value);
  void CopyFrom(const TTempArray& source);
  void Assign(const TTempArray& source) { CopyFrom(source); }
  // Values[i - lag] inside 1..Count, else 1e10.
  double ValueAtLag(std::int32_t i, std::int32_t lag) const;
  // The first later known value that differs from Values[i]; 1e10 when i is
  // the last index, Values[i] is unknown or none follows.
  double NextDifferentValue(std::int32_t i) const;
  // Local extremes at 2..Count - 1, a run of equal values counted once and
  // judged against the next different value.
  std::int32_t TurningPointCount() const;
  // Values[i] = source[i] - source[i - lag] (1e10 where either is unknown or
  // i - lag lies outside the array); Count = source.Count.
  void Difference(const TTempArray& source, std::int32_t lag);
  // Values[i] = a Values[i] + b other[i] where both are known, else 1e10.
  void Combine(const TTempArray& other, double a, double b);
  // Smooths in place by the kind (MovingAverageKind); `work` receives a copy
  // of the input. A length below 1 or an unknown kind leaves the values.
  void MovingAverage(std::int32_t n, std::int32_t kind, TTempArray& work);
  // The values of FillFromField(history, code) followed by
  // MovingAverage(n, kind), without the copy of the input: the simple and
  // exponential averages take one pass over the bars.
  void FillFieldAverage(const TTime_Set& history, std::uint8_t code, std::int32_t n,
                        std::int32_t kind);

  // Turning points of a copy smoothed `passes` times (three-point kind) into
  // `smoothed`, legs drawn straight between the unsmoothed values of
  // consecutive turning points into `result` (1e10 elsewhere). Turn mode 0
  // takes a reversal of more than `percent` per cent, a strict extreme and a
  // leg longer than `minimum_leg`; mode 1 takes troughs and peaks confirmed
  // by a later move of `percent` per cent. The program's
  // DetrendedZigzagBasis makes legs straight in bar index (0) or in
  // `moments` (1); another value draws no legs.
  void Zigzag(TTempArray& result, std::int32_t minimum_leg, TSwingList* swings, TTempArray& work,
              TTempArray& smoothed, const TTempArray& moments, std::uint8_t turn_mode,
              std::int32_t passes, double percent) const;
  // Confirmed troughs on the low series `low` and peaks on the high series
  // `high`, judged by the smoothed series (wave mode 0) or from low to high
  // (1). A second pass with the per cent scaled by second_pass_percent / 100
  // runs unless that is 100; with `last_leg` the last extreme of the low or
  // high series becomes a final turning point. Legs and their swing ratios
  // go to `result` and `swings`. Nothing is found unless `enabled`.
  void ZigzagHighLow(TTempArray& result, TSwingList* swings, std::uint8_t last_leg,
                     std::uint8_t second_pass_percent, std::uint8_t wave_mode,
                     const TTempArray& low, const TTempArray& high, TTempArray& work,
                     TTempArray& smoothed, const TTempArray& moments, std::uint8_t enabled,
                     std::int32_t passes, double percent) const;

 private:
  // Prepares result and smoothed for the zigzag engines.
  void StartZigzag(TTempArray& result, TSwingList* swings, TTempArray& work, TTempArray& smoothed,
                   std::int32_t passes) const;

  std::int32_t count_ = 0;
};

// Replaces the slot of every bar by its change over `lag` bars, takes the
// slot out of its scale group and names it "Derive(<name>,<lag>)" (at most
// 50 characters).
void DeriveField(TTime_Set& history, std::uint8_t slot, std::int32_t lag);

inline constexpr std::int32_t kMaxPredictorWeights = 400;
// The n weights of a one-step linear predictor of the bar value `code`
// fitted over bars first..last (clamped to the history): 0 found (written to
// `coefficients`), 1 for n below 1 or above 400 or too small an output, 2
// when the equations are singular. Nothing is written unless 0.
std::int32_t PredictorCoefficients(const TTime_Set& history, std::int32_t first, std::int32_t last,
                                   std::uint8_t code, std::int32_t n,
                                   std::span<double> coefficients);

}  // namespace pendrel
