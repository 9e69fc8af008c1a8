#pragma once
// The periodogram of a per-bar series over the period range of the Hurst
// diagram: 400 trial periods spaced logarithmically from the smallest to the
// largest window size (in days), each the amplitude of the series' sine and
// cosine sums at the bars' moments, then smoothed lightly.
#include <cstdint>
#include <functional>

#include "foundation/lists/typed_lists.h"

namespace pendrel {

class TTempArray;

inline constexpr int kIndexPeriodogramCount = 400;

// Receives 50 + round(50 k / 399) per cent after trial period k.
using TPeriodogramProgress = std::function<void(int percent)>;

// `series` and `moments` (Julian centuries) at bars 1..series.Count(); the
// sums are not divided by the number of bars. A trial period of 0 days (a
// history of one moment) gives the amplitude 0.
void ComputeIndexPeriodogram(const TTempArray& series, const TTempArray& moments,
                             double min_period_days, double max_period_days,
                             TQoraDoubleList& periodogram,
                             const TPeriodogramProgress& progress = {});

// The pixel column of `period` on the logarithmic axis min..max from left
// to right.
double PeriodToPixel(int left, int right, double period, double min, double max);

}  // namespace pendrel
