#pragma once
// The Hurst exponent of a per-bar series: the slope of ln(statistic)
// against ln(window size) over windows of growing size, the statistic being
// the rescaled range (R/S) or the detrended fluctuation (DFA), with the V
// statistic and the null line of an independent series beside it; and the
// split of the diagram at a period the user points at, which fits the sizes
// below and above that period apart.
//
// A series holds one double per bar at 1..Count (TTempArray), 1e10 for an
// empty cell.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"

namespace pendrel {

class TTempArray;

enum class THurstAlgorithm : std::int32_t { RescaledRange = 0, Dfa = 1 };

// The "Overlap" choices "0%", "50%", "66%", "75%", "90%" (index 0..4) as the
// divisor of the window size that gives the step between window starts.
inline constexpr int kHurstOverlapDivisors[] = {1, 2, 3, 4, 10};
int HurstOverlapDivisor(int overlap_index);

// The size after n: n x 1.1 in extended precision, rounded to the nearest
// integer with halves to the even one.
int NextHurstWindowSize(int n);
// The sizes a run processes over `bars` bars: 10 always, then each next size
// while it times 2.1 does not exceed the bar count.
std::vector<int> HurstWindowSizes(int bars);

// The first bar of each window of size n: 1, 1 + s, 1 + 2s, ... up to the
// bar count, s = trunc(n / divisor) but at least 1.
std::vector<std::int32_t> HurstWindowStarts(std::int32_t bars, int n, int overlap_divisor);

// The statistic of the window of `n` values collected from bar `start` on
// (empty cells skipped, shorter at the end of the series); 1e10 for five
// values or fewer, or when the statistic is undefined. `work` is reused
// between calls so that a run allocates nothing per window.
double HurstWindowStatistic(const TTempArray& series, std::int32_t start, std::int32_t n,
                            THurstAlgorithm algorithm, TQoraDoubleList& work);

// The expected rescaled range of n independent values, with the small-sample
// factor (n - 0.5) / n up to n = 20.
double ExpectedRescaledRange(int n);

// The period at pixel x of a logarithmic axis from `min` at `left` to `max`
// at `right` (outside the range it extrapolates); `min` when max is 0.
double LogPeriodAtPixel(int left, int right, double min, double max, int x);

// The results of the Hurst run that the chaos-theory window keeps between
// runs.
struct THurstData {
  TQoraDoubleAndDoubleList FRSPoints;     // (ln n, ln mean statistic)
  TQoraDoubleAndDoubleList FVStatPoints;  // (ln n, mean statistic / sqrt n)
  TQoraDoubleAndDoubleList FNullPoints;   // (ln n, ln expected R/S)
  TQoraDoubleAndDoubleList FFitBelow, FFitAbove;
  TQoraDoubleList FIndexValues;  // the non-empty cells in bar order
  double FHurstAll = 0;
  double FMinPeriodDays = 0, FMaxPeriodDays = 0;
  double FMinPeriodBars = 0, FMaxPeriodBars = 0;
  std::string FHurstBelowText, FHurstAboveText;
  double FCursorPeriodDays = 1e10, FCursorPeriodBars = 0;
  std::int32_t FCursorX = -10000;
  // The run's count of empty cells before each bar, kept so that a new run
  // over as many bars allocates nothing.
  std::vector<std::int32_t> FEmptyBefore;
};

// Called after each window size with the run's progress 0..50 per cent;
// false ends the run there (the points so far are fitted as usual).
using THurstProgress = std::function<bool(int percent)>;

// Empties the lists, the split and the cursor, as a run starts.
void ClearHurstRun(THurstData& data);
// The run over bars 1..series.Count() whose first and last moments (in
// Julian centuries) give the bar length in days: ClearHurstRun, the index
// values, the points of every size, the regression into FHurstAll (kept when
// it cannot be solved) and the null line.
void ComputeHurst(const TTempArray& series, double first_moment, double last_moment,
                  THurstAlgorithm algorithm, int overlap_divisor, THurstData& data,
                  const THurstProgress& progress = {});

// The mouse at column x over a plot from `left` to `right`: the period under
// it and, strictly inside the plot with at least six points, the two split
// fits. True when the diagram and the periodogram should be repainted.
bool SplitHurstAtPixel(THurstData& data, int left, int right, int x);

}  // namespace pendrel
