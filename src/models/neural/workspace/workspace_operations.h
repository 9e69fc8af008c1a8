#pragma once
// The workspace operations that scripts, the main window and the frame's
// own buttons drive, as functions of the workspace model: the control-r
// ranges, the regime setters and the best-interval rules, the multiframe
// input weights, the minimum-occurrence filter, the extension to new bars,
// and the reconstruction (the lines summed up from a neutral level, the
// mapping pairs learnt before the LBC and the close rebuilt from them).
//
//   TMultiframeWeights mf;
//   mf.Weights(ws, bar, lbc, RunOptions().FuzzyMfImp, weights);  // no allocation
//   const double null = ReconstructLines(ws, last, TNNLineSet::View, settings);
//
// Nothing here shows a window; the frame (TTPD_NN_Window) wraps them with
// its controls and repaints.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "foundation/lists/bit_sets.h"
#include "foundation/lists/xy_series_list.h"
#include "models/neural/workspace/nn_workspace.h"

namespace pendrel {

// ---- Control r -------------------------------------------------------------

// The bars a + round(low (b - a)) .. a + round(high (b - a)), halves to
// the even whole number.
void ControlRangeBars(std::int32_t a, std::int32_t b, double high, double low, std::int32_t& first,
                      std::int32_t& last);
// The three (high, low) fractions of the control r: the whole testing
// interval, its first half and its second half.
inline constexpr std::array<std::array<double, 2>, 3> kControlRanges{
    {{1.0, 0.0}, {0.5, 0.0}, {1.0, 0.5}}};

// ---- Regime ----------------------------------------------------------------

// The bar count of "NN_SET_TRAIN_LAST_N_POINTS": m when it is given (not -1)
// and n reaches the LBC index, else n.
std::int32_t LastPointsCount(std::int32_t n, std::int32_t m, std::int32_t lbc_index);
// The value that leaves the multiframe memory as it is.
inline constexpr double kKeepMemory = 1e10;

// The row the interval search proposes (its lengths are
// TrainingIntervalLength of the scenario lists): rows whose largest value (1e10 ignored) is
// not above their smallest are passed over; of the others the first with
// the highest largest value; row 0 when none qualifies (-1 without rows).
std::int32_t SearchBestRow(const std::vector<std::vector<double>>& rows);

// ---- Multiframe weights ----------------------------------------------------

// The weights and the exclusion mask of the multiframe regime (kind 3):
// every cycle input counts only within a few of its own periods of the
// bar it is weighed against. The inputs' periods are read once per set of
// inputs; a call then allocates nothing.
class TMultiframeWeights {
 public:
  // One weight per input into `weights` (at least as long as the inputs);
  // 1.0 each unless the regime is multiframe. `c` is the "MF Imp" option.
  void Weights(const TNNWorkspace& ws, std::int32_t a, std::int32_t b, double c,
               std::span<double> weights);
  // Clears the mask, then for the multiframe regime marks the inputs that
  // lie beyond 17 memories of their period.
  void Excluded(const TNNWorkspace& ws, std::int32_t a, std::int32_t b, TBlockBits& mask);

  // The periods of input i in days and in bars (1e10 none), after a call.
  double DaysPeriod(std::size_t i) const { return days_[i]; }
  double BarsPeriod(std::size_t i) const { return bars_[i]; }

 private:
  void Prepare(const TNNWorkspace& ws);
  const TInputs* inputs_ = nullptr;
  std::int32_t count_ = -1;
  std::vector<double> days_;
  std::vector<double> bars_;
  // Per input the frame memory x period in days (+inf without a period),
  // for the memory they were made with.
  double memory_ = -1;
  bool any_bars_ = false;
  std::vector<double> frame_;
};

// ---- Active inputs ---------------------------------------------------------

// The minimum-occurrence filter: below 2 every input is active; otherwise
// an input stays active when it occurs at least `min_occurrence` times in
// bars 0 .. LBC (from max(0, LBC - N - 1) for the last-bars regime).
// `serve` gets the per cent after each input; false ends the loop early.
// The active-input count is stored in the workspace and returned.
std::int32_t FilterActiveInputs(TNNWorkspace& ws, std::int32_t min_occurrence,
                                const std::function<bool(std::int32_t)>& serve);

// ---- New bars --------------------------------------------------------------

// The time axis rebuilt from the longer history, with drawing suspended,
// then ExtendToAxis.
void ExtendToNewBars(TNNWorkspace& ws);
// After the time axis grew: the diagram index range held to the axis (a
// range of one index widened 3 back and 5 ahead), every per-output series
// padded to the axis (1e10, 0 in the signal lists; empty ones left alone)
// and every output's target recomputed.
void ExtendToAxis(TNNWorkspace& ws);

// ---- Reconstruction --------------------------------------------------------

// How the neutral level of the reconstruction is found.
enum TNullChoice : std::int32_t {
  kNullNeuralNet = 0,
  kNullReal = 1,
  kNullAverageAfter = 2,
  kNullSpecific = 3,
  kNullAverageBefore = 4,
};
struct TReconstructionSettings {
  std::int32_t Choice = kNullNeuralNet;
  std::int32_t Bars = 500;  // X of the two averages
  double Specific = 0.5;
};
inline constexpr double kRealNull = 0.5;

// The neutral level of output o (the chooser), from its NN line.
double FindNull(TNNWorkspace& ws, std::size_t o, const TQoraDoubleList& nn_line,
                const TReconstructionSettings& settings);
// From the LBC index to `end`, every shown line of every output (at most
// kMaxNNOutputs) becomes its running sum from the neutral level: s = v at
// the LBC, then s = v - NULL + s. The last neutral level found (1e10 when
// no line was reconstructed).
double ReconstructLines(TNNWorkspace& ws, std::int32_t end, TNNLineSet set,
                        const TReconstructionSettings& settings);
// "NULL=" and the level.
std::string NullText(double null);

// Each output's two mapping lists refilled from the bars max(0, LBC - N) ..
// LBC: (model value, target scaled into the output's range) of the net and
// of the linear model, then fitted. `serve` gets the per cent after each
// bar; false (or the calculation-stop flag) ends the loop early.
void BuildReconstructionPairs(TNNWorkspace& ws, std::int32_t n,
                              const std::function<bool(std::int32_t)>& serve);

// The period P when the output's target is the per cent distance of the
// close from its exponential average of P bars, else 0.
std::int32_t EmaDistancePeriod(const TStockEventStruct& output);
// The close rebuilt from the pairs (X the real close or 1e10, Y the model
// value, Tag the bar's history index from 0), with the mapping and the
// average of `period` bars over `closes` (the history's closes from its
// first bar): the average runs from the first close to the first pair's
// bar, then each mapped value r gives c = (r + 100) EMA / 100, which the
// average takes in. The curve is then shifted onto the first pair's real
// close (not when it has none). One value per pair, 1e10 where the mapping
// gives none; empty for no pairs or a period below 1.
std::vector<double> ReconstructClose(const TQoraDoubleAndDoubleList& pairs,
                                     const TRPO_Reconstr& mapping, std::int32_t period,
                                     std::span<const double> closes);

// ---- The model's own operations ------------------------------------------

// What a workspace without a window does for the operations: the frame
// derives from it and adds its controls.
class TNNModelOperations : public TNNWorkspaceOperations {
 public:
  void MultiframeExcludedInputs(TNNWorkspace& ws, std::int32_t a, std::int32_t b,
                                TBlockBits& mask) override;
  void MultiframeInputWeights(TNNWorkspace& ws, std::int32_t a, std::int32_t b,
                              std::vector<double>& weights) override;
  void ReconstructLines(TNNWorkspace& ws, std::int32_t end, TNNLineSet set) override;
  void UpdateActiveInputs(TNNWorkspace& ws) override;
  void ExtendToNewBars(TNNWorkspace& ws) override;

  TReconstructionSettings Reconstruction;
  std::int32_t MinOccurrence = 2;
  // The last neutral level of ReconstructLines; 1e10 before one.
  double LastNull = 1e10;
  TMultiframeWeights Multiframe;
};

}  // namespace pendrel
