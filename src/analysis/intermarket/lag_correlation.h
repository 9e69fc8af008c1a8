#pragma once
// The lag correlation of the Intermarket Analysis window: each instrument
// is mapped onto the main chart's time axis, shifted against the main
// history by every lag from -L to +L of its own bars and correlated with
// it inside a window of main bars; the strongest direct and inverted
// correlations among the leading and among the lagging lags become the
// instrument's candidates, ranked by the chosen criterion.
//
// A positive lag pairs an instrument tick with a later main bar: the
// instrument leads the main chart by that many of its own bars.
//
// Everything here is plain data; the row of controls each instrument has
// in the window lives there and mirrors what it shows into Shown and
// Selected.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/similarity/small_price_arrays.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/rect.h"

namespace pendrel {

class TTime_Set;

inline constexpr double kIntermarketEmpty = 1e10;

class TSmallTickArray1 : public TSmallTickArray {
 public:
  // One entry per tick: the main time-axis index of its moment, -1 outside
  // the main history.
  TQoraIntegerList BarMap;
  // One entry per tick: (close - average) / average, 1e10 where that fails.
  TQoraDoubleList Oscillator;
  TDownload_From_File Source;
  std::int32_t PenWidth = 1;
  // Per recorded lag: Value r, Int1 the lag, Int2 the index of its line.
  TQoraDoubleAndIntList LagResults;
  // At most four: Value the ranking score, Int1 the lag, Int2 0.
  TQoraDoubleAndIntList Candidates;
  std::vector<std::string> LagLines;
  // The strip the last repaint gave the instrument.
  TRect CellRect{};
  std::uint8_t Calculated = 0;
  // The colour of the row's colour mark (0x00BBGGRR).
  std::uint32_t Color = 0x0000FF;
  // The row's "show" check and the candidate chosen in its box (-1 none).
  bool Shown = true;
  std::int32_t Selected = -1;
  // The tick moments and main bars paired at the lag being computed.
  double MinTime = 1e8;
  double MaxTime = -1e8;
  std::int32_t MinBar = 1000000000;
  std::int32_t MaxBar = -1000000000;

  // Fills Oscillator from the closes with the exponential average over
  // `period` ticks.
  void ComputeOscillator(std::int32_t period);
  // False when there are no candidates or none is selected; otherwise the
  // lag and score of the selected one.
  bool SelectedCandidate(std::int32_t& lag, double& score) const;
};

// Fills the bar map against the main history: a tick whose moment lies
// between the first and last time-axis moment maps to its nearest axis
// index, any other to -1.
void BuildBarMap(TSmallTickArray1& instrument, const TTime_Set& main);

// In place over `series`: the exponential average over `period` cells (a
// cell after an empty one keeps its value), then every non-empty cell
// becomes (value - average) / average, 1e10 where that fails.
void OscillatorInPlace(TQoraDoubleList& series, std::int32_t period);

enum class TCompareMethod : std::uint8_t { kPrice = 0, kOscillator = 1 };
enum class TWindowEnd : std::uint8_t { kLastBar = 0, kLbc = 1 };
enum class TRankCriterion : std::uint8_t { kLeading = 0, kCoincide = 1, kMostCorrelated = 2 };

struct TIntermarketRun {
  std::int32_t Window = 250;  // "W=", 50 .. 10,000
  std::int32_t MaxLag = 300;  // "Max lag size", 10 .. 10,000,000
  std::int32_t Period = 100;  // "Period=", 10 .. 10,000
  TCompareMethod Method = TCompareMethod::kPrice;
  TWindowEnd End = TWindowEnd::kLastBar;
  TRankCriterion Criterion = TRankCriterion::kLeading;
  // The LBC's time-axis index, used with TWindowEnd::kLbc.
  std::int32_t LbcAxisIndex = 0;
};

// The main bars [first, last] a run correlates.
void CorrelationWindow(const TTime_Set& main, const TIntermarketRun& run, std::int32_t& first,
                       std::int32_t& last);
// min(W, "Max lag size").
std::int32_t MaxLagOf(const TIntermarketRun& run);

// Called after every lag with the steps done and to do; false ends the run
// after that lag (the instruments not reached keep what they had).
using TLagProgress = std::function<bool(std::int32_t done, std::int32_t total)>;

// The whole computation over `instruments` in order. `main_series` gets the
// main history's oscillator (1e10 at index 0, bars at 1 .. bar count).
// Returns false when `progress` ended it.
bool CalculateIntermarket(const TTime_Set& main, const TIntermarketRun& run,
                          const std::vector<TSmallTickArray1*>& instruments,
                          TQoraDoubleList& main_series, const TLagProgress& progress = {});

// The candidates of an instrument's recorded lags, ranked, as the run
// leaves them in Candidates.
void RankCandidates(TSmallTickArray1& instrument, TRankCriterion criterion);

// The candidate box's entry: "leading (lag=5)  r=0.853".
std::string CandidateText(std::int32_t lag, double score);
// One entry per candidate, in order.
std::vector<std::string> CandidateTexts(const TSmallTickArray1& instrument);
// |round(100 v)| + "%".
std::string ScoreText(double score);
// The score label's colour: silver for a lagging candidate, else black.
std::uint32_t ScoreColor(std::int32_t lag);
// The picture of a candidate: 1/2 coincident, 3/4 lagging, 5/6 leading
// (direct, inverted).
std::int32_t CandidateImageIndex(std::int32_t lag, double score);
// "LAG  CORRELATION", then lag + "  " + r for each recorded lag.
std::vector<std::string> LagTableLines(const TSmallTickArray1& instrument);

}  // namespace pendrel
