/*
 * Works out how much each input counts between two bars, which inputs stay active, how stored
 * series follow a longer time axis, and how model values become a running line or a rebuilt close.
 * Most state lives in TNNWorkspace, whose lists, flags and calculation buffers are changed in
 * place; TMultiframeWeights adds its own cache of input periods. TNNModelOperations forwards its
 * virtual calls to the free functions and to that cache, while the reconstruction functions ask
 * for weights back through ws.Operations, so a derived class can replace them.
 * BuildReconstructionPairs fits the mappings that ReconstructClose then applies.
 */
#include "models/neural/workspace/workspace_operations.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/utilities/event_utilities.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/price_index_record.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "shell/run_options.h"
#include "shell/state_rules/view_navigation.h"

namespace pendrel {

namespace {

// An input whose weight argument reaches this counts no more.
constexpr double kWeightCutoff = 7.0;
// Inputs farther than this many memories of their period are left out.
constexpr double kExclusionMemories = 17.0;

// The distance of two axis moments in days. The moments are sums of bar
// lengths in centuries, so the distance is counted to the microsecond: a
// whole number of days stays whole.
double DaysApart(const TNNWorkspace& ws, std::int32_t a, std::int32_t b) {
  const double d = std::fabs(ws.TimeAxis.Get(a) - ws.TimeAxis.Get(b)) / DayInCenturies;
  return std::round(d * 1e6) / 1e6;
}

}  // namespace

void ControlRangeBars(std::int32_t a, std::int32_t b, double high, double low, std::int32_t& first,
                      std::int32_t& last) {
  // The span is taken in double so that the fractions apply before rounding. For a = 100, b = 200,
  // high 1.0 and low 0.5 the range is 150 to 200.
  const double span = static_cast<double>(b) - a;
  first = a + RoundViewAmount(low * span);
  last = a + RoundViewAmount(high * span);
}

std::int32_t LastPointsCount(std::int32_t n, std::int32_t m, std::int32_t lbc_index) {
  // With an LBC index of 400 and m = 300, n = 500 gives 300, while n = 200 does not reach the LBC
  // and stays 200.
  return m != -1 && n >= lbc_index ? m : n;
}

std::int32_t SearchBestRow(const std::vector<std::vector<double>>& rows) {
  if (rows.empty()) return -1;
  // best doubles as the "nothing found yet" mark. best_value alone could not serve, because a row
  // whose largest value is negative may still be the first to qualify.
  std::int32_t best = -1;
  double best_value = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    bool any = false;
    double largest = 0, smallest = 0;
    for (double v : rows[r]) {
      if (v == 1e10) continue;
      largest = any ? std::max(largest, v) : v;
      smallest = any ? std::min(smallest, v) : v;
      any = true;
    }
    // A row with one usable value, or with all its values equal, has nothing to choose between and
    // is passed over. For {1e10, 3, 5} the comparison is 5 against 3, so that row qualifies.
    if (!any || !(largest > smallest)) continue;
    // The strict comparison keeps the earlier row on a tie.
    if (best < 0 || largest > best_value) {
      best = static_cast<std::int32_t>(r);
      best_value = largest;
    }
  }
  return best < 0 ? 0 : best;
}

// ---- Multiframe weights ----------------------------------------------------

void TMultiframeWeights::Prepare(const TNNWorkspace& ws) {
  const TInputs* inputs = ws.Inputs.get();
  const std::int32_t count = inputs != nullptr ? inputs->Count() : 0;
  // The periods are reread only when the address of the inputs or their count changes, so repeated
  // calls per bar cost just this test.
  if (inputs == inputs_ && count == count_) return;
  inputs_ = inputs;
  count_ = count;
  // Resetting the memory makes Weights rebuild frame_, which would otherwise still belong to the
  // former inputs and could have the wrong length.
  memory_ = -1;
  any_bars_ = false;
  days_.assign(static_cast<std::size_t>(count), kMissing);
  bars_.assign(static_cast<std::size_t>(count), kMissing);
  for (std::int32_t i = 0; i < count; ++i) {
    double time = kMissing, bars = kMissing;
    EventPeriod(inputs->Item(i).Def(), time, bars);
    const auto k = static_cast<std::size_t>(i);
    // Periods of zero or below stay kMissing, so such an input gets no frame in days. Dividing by
    // DayInCenturies turns centuries into days, the unit DaysApart returns.
    if (!IsMissing(time) && time > 0) days_[k] = time / DayInCenturies;
    if (!IsMissing(bars) && bars > 0) {
      bars_[k] = bars;
      any_bars_ = true;
    }
  }
}

// Within its frame (memory times period) an input counts fully; beyond it the weight is exp(-c *
// distance / frame). With memory 3, a period of 27 days and c = 1 the frame is 81 days: at 81 days
// the weight is 1, at 162 days exp(-2), about 0.135, and from 567 days, seven frames, it is 0.
// Just past the frame the weight drops at once to about exp(-c), not smoothly from 1.
void TMultiframeWeights::Weights(const TNNWorkspace& ws, std::int32_t a, std::int32_t b, double c,
                                 std::span<double> weights) {
  Prepare(ws);
  // Only weights that have an input behind them are written; further elements of a longer span
  // keep their values.
  const std::size_t n = std::min(weights.size(), days_.size());
  const std::int32_t axis = ws.TimeAxis.Count();
  if (ws.Regime == nullptr || ws.Regime->Kind != kRegimeMultiframe || a < 0 || b < 0 || a >= axis ||
      b >= axis) {
    std::fill(weights.begin(), weights.begin() + static_cast<std::ptrdiff_t>(n), 1.0);
    return;
  }
  const double memory = ws.Regime->Memory;
  // The frames depend on the inputs and the memory alone, so they are made again only when either
  // has changed, not for each pair of bars.
  if (memory != memory_) {
    memory_ = memory;
    frame_.resize(days_.size());
    for (std::size_t i = 0; i < days_.size(); ++i) {
      const bool none = days_[i] == kMissing;
      // No distance exceeds infinity, so an input without a period in days keeps weight 1 in the
      // first loop without a test of its own there.
      frame_[i] = none ? std::numeric_limits<double>::infinity() : memory * days_[i];
    }
  }
  const double d = DaysApart(ws, a, b);
  const double dc = d * c;
  for (std::size_t i = 0; i < n; ++i) {
    double w = 1.0;
    if (d > frame_[i]) {
      // Divided, not multiplied by a reciprocal: x is exact where the
      // distance is a whole multiple of the frame.
      const double x = dc / frame_[i];
      w = x >= kWeightCutoff ? 0.0 : std::exp(-x);
    }
    weights[i] = w;
  }
  // The second pass is needed only when at least one input has its period in bars.
  if (!any_bars_) return;
  const double bars = std::fabs(static_cast<double>(a) - b);
  for (std::size_t i = 0; i < n; ++i) {
    const double p2 = bars_[i];
    // The frame in days goes first: an input it has already reduced is not weighed again by bars.
    // The bar frame therefore acts only on weights that are still exactly 1.
    if (weights[i] != 1.0 || p2 == kMissing) continue;
    const double f2 = memory * p2;
    if (bars > f2) {
      const double x = bars * c / f2;
      weights[i] = x >= kWeightCutoff ? 0.0 : std::exp(-x);
    }
  }
}

// The limit is 17 frames in days or in bars, and it does not depend on the "MF Imp" factor. With
// memory 3 and a period of 27 days an input is marked beyond 3 * 17 * 27 = 1377 days.
void TMultiframeWeights::Excluded(const TNNWorkspace& ws, std::int32_t a, std::int32_t b,
                                  TBlockBits& mask) {
  // Clearing comes before the regime test, so that other regimes and bars off the axis leave no
  // marks from an earlier call.
  mask.ClearAll();
  if (ws.Regime == nullptr || ws.Regime->Kind != kRegimeMultiframe) return;
  Prepare(ws);
  const std::int32_t axis = ws.TimeAxis.Count();
  if (a < 0 || b < 0 || a >= axis || b >= axis) return;
  const double memory = ws.Regime->Memory * kExclusionMemories;
  const double d = DaysApart(ws, a, b);
  const double bars = std::fabs(static_cast<double>(a) - b);
  // Inputs beyond the last index of the mask are not marked.
  const std::int32_t n = std::min(count_, mask.MaxIndex() + 1);
  for (std::int32_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const bool by_time = days_[k] != kMissing && d > memory * days_[k];
    if (by_time || (bars_[k] != kMissing && bars > memory * bars_[k])) mask.SetBit(i, true);
  }
}

// ---- Active inputs ---------------------------------------------------------

std::int32_t FilterActiveInputs(TNNWorkspace& ws, std::int32_t min_occurrence,
                                const std::function<bool(std::int32_t)>& serve) {
  TInputs* inputs = ws.Inputs.get();
  const std::int32_t count = inputs != nullptr ? inputs->Count() : 0;
  std::int32_t active = 0;
  // An occurrence limit below 2 skips the counting and enables everything, so serve is not called
  // on this path.
  if (min_occurrence < 2) {
    for (std::int32_t k = 0; k < count; ++k) inputs->Item(k).SetEnabled(true);
    active = count;
  } else {
    // A negative LBC index is taken as bar 0, so the counted range starts and ends on a valid
    // index.
    const std::int32_t last = std::max(ws.LbcIndex(), 0);
    std::int32_t first = 0;
    // For an LBC at 400 and Bars = 100 the count starts at bar 299.
    if (ws.Regime != nullptr && ws.Regime->Kind == kRegimeLastBars)
      first = std::max(0, last - ws.Regime->Bars - 1);
    for (std::int32_t k = 0; k < count; ++k) {
      TSimpleInputSSearch& input = inputs->Item(k);
      // Each input is switched on before its occurrences are counted, so the result of an earlier
      // filter run does not carry into this one.
      input.SetEnabled(true);
      const bool keep = input.Significance(first, last) >= min_occurrence;
      input.SetEnabled(keep);
      if (keep) ++active;
      // With three inputs serve gets 33, 67 and 100.
      const auto percent = static_cast<std::int32_t>(std::nearbyint(100.0 * (k + 1) / count));
      // The current input is already decided when serve can stop the loop. Later inputs keep the
      // enabled state they had and are not in the count.
      if (serve && !serve(percent)) break;
    }
  }
  ws.InputCount = active;
  return active;
}

// ---- New bars --------------------------------------------------------------

namespace {

template <typename List, typename T>
void PadTo(List& list, std::int32_t n, T value) {
  // An empty list means that the series was never calculated; padding it would make it look
  // present.
  if (list.Count() == 0) return;
  while (list.Count() < n) list.Add(value);
}

}  // namespace

// The axis has to be rebuilt first, because ExtendToAxis takes its new count as the target length.
// Drawing stays suspended until the lists match the axis again.
void ExtendToNewBars(TNNWorkspace& ws) {
  ws.DrawingSuspended = 1;
  ws.BuildTimeAxis();
  ExtendToAxis(ws);
  ws.DrawingSuspended = 0;
}

void ExtendToAxis(TNNWorkspace& ws) {
  const std::int32_t n = ws.TimeAxis.Count();
  // The inner max keeps the upper bound at 0 for an empty axis, since std::clamp needs a lower
  // bound that is not above the upper one.
  const auto clamp = [n](std::int32_t i) { return std::clamp(i, 0, std::max(n - 1, 0)); };
  ws.ViewFirstIndex = clamp(ws.ViewFirstIndex);
  ws.ViewLastIndex = clamp(ws.ViewLastIndex);
  // On an axis of 100 bars a range of 99 to 99 becomes 96 to 99: the end would be 104 but is held
  // to the last bar.
  if (ws.ViewFirstIndex == ws.ViewLastIndex) {
    ws.ViewFirstIndex = clamp(ws.ViewFirstIndex - 3);
    ws.ViewLastIndex = clamp(ws.ViewLastIndex + 5);
  }
  for (std::size_t o = 0; o < ws.Outputs.size() && o < ws.Results.size(); ++o) {
    if (ws.Results[o] == nullptr) continue;
    TNNOutputResults& r = *ws.Results[o];
    for (TQoraDoubleList* list :
         {&r.NNView, &r.LinearView, &r.NNAll, &r.LinearAll, &r.NNStop, &r.LinearStop, &r.Zones})
      PadTo(*list, n, kMissing);
    for (TQoraIntegerList& signals : r.Signals) PadTo(signals, n, std::int32_t{0});
  }
  // The targets come from the table, so without one they stay as they were.
  if (ws.Table != nullptr)
    for (auto& output : ws.Outputs) output->Recompute(*ws.Table, ws.TimeAxis);
}

// ---- Reconstruction --------------------------------------------------------

namespace {

// View serves as the fallback, so any set other than Stop and AllBars yields the view lines.
TQoraDoubleList& LineOf(TNNOutputResults& r, TNNLineSet set, bool nn) {
  switch (set) {
    case TNNLineSet::Stop:
      return nn ? r.NNStop : r.LinearStop;
    case TNNLineSet::AllBars:
      return nn ? r.NNAll : r.LinearAll;
    case TNNLineSet::View:
      break;
  }
  return nn ? r.NNView : r.LinearView;
}

// Both ends are included and missing values are left out of the sum and the count. A range without
// any value gives kRealNull, so the caller always has a usable level.
double MeanOf(const TQoraDoubleList& line, std::int32_t first, std::int32_t last) {
  double sum = 0;
  std::int32_t count = 0;
  for (std::int32_t j = std::max(first, 0); j <= last && j < line.Count(); ++j) {
    const double v = line.Get(j);
    if (IsMissing(v)) continue;
    sum += v;
    ++count;
  }
  return count > 0 ? sum / count : kRealNull;
}

void RunningSum(TQoraDoubleList& line, std::int32_t a, std::int32_t end, double null) {
  // Starting from the level itself makes the first value the sum's start,
  // also when the LBC's own value is missing.
  double s = null;
  // The line is overwritten in place, so a second pass over the same line would sum values that
  // are already sums. Missing values stay missing and the sum carries on across them. With a level
  // of 0.5, the values 0.6, 0.4, 0.7 become 0.6, 0.5, 0.7.
  for (std::int32_t j = std::max(a, 0); j <= end && j < line.Count(); ++j) {
    const double v = line.Get(j);
    if (IsMissing(v)) continue;
    s = v - null + s;
    line.Put(j, s);
  }
}

}  // namespace

double FindNull(TNNWorkspace& ws, std::size_t o, const TQoraDoubleList& nn_line,
                const TReconstructionSettings& settings) {
  const std::int32_t a = ws.LbcIndex();
  switch (settings.Choice) {
    case kNullNeuralNet: {
      // The value buffer must have the room the net asks for before ForwardNull writes into it;
      // otherwise the level falls back to 0.5.
      if (ws.Net == nullptr || ws.NNValues.size() < ws.Net->ValuesRoom()) return kRealNull;
      if (!ws.Net->ForwardNull(ws.NNValues) || o >= ws.NNValues.size()) return kRealNull;
      return ws.NNValues[o];
    }
    case kNullAverageAfter:
      // For an LBC at 400, Bars = 500 and an axis of 700 bars this averages bars 400 to 699.
      return MeanOf(nn_line, a, std::min(ws.TimeAxis.Count() - 1, a + settings.Bars));
    case kNullSpecific:
      return settings.Specific;
    case kNullAverageBefore:
      // The range stops at bar 1, so bar 0 never enters this average.
      return MeanOf(nn_line, std::max(1, a - settings.Bars), a);
    case kNullReal:
    // An unknown choice gets the same fixed level as kNullReal.
    default:
      return kRealNull;
  }
}

double ReconstructLines(TNNWorkspace& ws, std::int32_t end, TNNLineSet set,
                        const TReconstructionSettings& settings) {
  double null = kMissing;
  if (ws.Net == nullptr) return null;
  const std::int32_t a = ws.LbcIndex();
  // Without an LBC on the axis there is no starting bar, so the lines stay untouched and the
  // missing level is returned.
  if (a < 0) return null;
  const bool nn = ws.Net->Block.UseNN != 0;
  const bool linear = ws.Net->Block.UseLIN != 0;
  const std::size_t outputs = std::min(ws.Outputs.size(), static_cast<std::size_t>(kMaxNNOutputs));
  for (std::size_t o = 0; o < outputs; ++o) {
    if (ws.Results[o] == nullptr) continue;
    TNNOutputResults& r = *ws.Results[o];
    // The LBC bar is weighed against itself: at distance 0 TMultiframeWeights gives 1 for every
    // input, as long as the memory is not negative.
    ws.Operations->MultiframeInputWeights(ws, a, a, ws.CalculationWeights);
    TQoraDoubleList& nn_line = LineOf(r, set, true);
    // The level is found for the linear line alone too, so that it is
    // summed from the same level as when both are shown.
    if (nn || linear) null = FindNull(ws, o, nn_line, settings);
    // This has to follow FindNull, since the averaging choices read the plain model values from
    // the same line that is now overwritten with sums.
    if (nn) RunningSum(nn_line, a, end, null);
    if (linear) RunningSum(LineOf(r, set, false), a, end, null);
  }
  if (set == TNNLineSet::View) ws.ViewReconstructed = 1;
  return null;
}

// ---- The model's own operations ------------------------------------------

void TNNModelOperations::MultiframeExcludedInputs(TNNWorkspace& ws, std::int32_t a, std::int32_t b,
                                                  TBlockBits& mask) {
  Multiframe.Excluded(ws, a, b, mask);
}

void TNNModelOperations::MultiframeInputWeights(TNNWorkspace& ws, std::int32_t a, std::int32_t b,
                                                std::vector<double>& weights) {
  // The vector is passed as a span and cannot grow here, so the caller must have sized it to the
  // inputs.
  Multiframe.Weights(ws, a, b, RunOptions().FuzzyMfImp, weights);
}

void TNNModelOperations::ReconstructLines(TNNWorkspace& ws, std::int32_t end, TNNLineSet set) {
  // The qualified name is needed, because the member of the same name hides the free function. The
  // level is kept for later readers such as a label.
  LastNull = pendrel::ReconstructLines(ws, end, set, Reconstruction);
}

void TNNModelOperations::UpdateActiveInputs(TNNWorkspace& ws) {
  // The empty serve means that there is no progress report and no early stop. The count is not
  // lost, as the filter stores it in ws.InputCount.
  FilterActiveInputs(ws, MinOccurrence, {});
}

void TNNModelOperations::ExtendToNewBars(TNNWorkspace& ws) {
  // Without the qualifier this would call itself without end.
  pendrel::ExtendToNewBars(ws);
}

std::string NullText(double null) {
  // A level of 0.5 reads "NULL=0.5000".
  return "NULL=" + StrFormat("%5.4f", null);
}

void BuildReconstructionPairs(TNNWorkspace& ws, std::int32_t n,
                              const std::function<bool(std::int32_t)>& serve) {
  const std::size_t outputs = std::min(ws.Outputs.size(), static_cast<std::size_t>(kMaxNNOutputs));
  const std::int32_t axis = ws.TimeAxis.Count();
  for (std::size_t o = 0; o < outputs; ++o) {
    double low = 1e9, high = -1e9;
    ws.Outputs[o]->RangeByIndex(0, axis - 1, low, high);
    // The range is a divisor below, so an unknown or empty one is replaced by 0 to 1, which leaves
    // targets unscaled.
    if (IsMissing(low) || !(high > low)) {
      low = 0;
      high = 1;
    }
    for (TRPO_Reconstr* list :
         {&ws.Results[o]->NNReconstruction, &ws.Results[o]->LinearReconstruction}) {
      list->Clear();
      list->Low = low;
      list->High = high;
    }
  }
  const std::int32_t i = ws.LbcIndex();
  // The flag is cleared first, so that an earlier stop does not end this run after its first bar.
  ws.CalculationBreak = 0;
  if (ws.Net != nullptr && i >= 0 && outputs > 0) {
    TNeuroNet& net = *ws.Net;
    // With n = 500 and an LBC at 400 the run starts at bar 0 and covers 401 bars.
    const std::int32_t first = std::max(0, i - n);
    for (std::int32_t j = first; j <= i && j < axis; ++j) {
      ws.Operations->MultiframeInputWeights(ws, j, j, ws.CalculationWeights);
      const bool nn = net.Forward(j, i, false, ws.CalculationWeights, ws.NNValues, kNoProbe, false);
      const bool linear = net.LinearForward(j, i, ws.CalculationWeights, ws.LinearValues, kNoProbe);
      for (std::size_t o = 0; o < outputs; ++o) {
        TNNOutputResults& r = *ws.Results[o];
        const double target = ws.Outputs[o]->ValueAt(j);
        // In a range of 10 to 20 a target of 15 becomes 0.5. A missing target still makes a pair,
        // which then carries the model value and the bar.
        const double scaled = IsMissing(target)
                                  ? kMissing
                                  : (target - r.NNReconstruction.Low) /
                                        (r.NNReconstruction.High - r.NNReconstruction.Low);
        if (nn) r.NNReconstruction.Add(ws.NNValues[o], scaled, j);
        if (linear) r.LinearReconstruction.Add(ws.LinearValues[o], scaled, j);
      }
      const auto percent =
          static_cast<std::int32_t>(std::nearbyint(100.0 * (j - first + 1) / (i - first + 1)));
      if (serve && !serve(percent)) ws.CalculationBreak = 1;
      // The flag is tested after every bar, so it also stops the loop when something other than
      // serve has set it. The pairs gathered so far are kept.
      if (ws.CalculationBreak != 0) break;
    }
  }
  // The fit runs after an early stop too, on the pairs gathered up to then.
  for (std::size_t o = 0; o < outputs; ++o) {
    ws.Results[o]->NNReconstruction.Fit();
    ws.Results[o]->LinearReconstruction.Fit();
  }
}

std::int32_t EmaDistancePeriod(const TStockEventStruct& output) {
  const TOutputDefinition& def = output.Definition;
  const TPriceIndexRecord& s = def.Index;
  // Each test rules out a target that ReconstructClose could not invert, since that function
  // assumes the close itself against a single average. With a first window of 1 and both other
  // windows at 20 the result is 20.
  if (def.OutKind != kOutputPriceIndex || s.Kind() != kIndexRelativeOscillator) return 0;
  if (s.RpoWindow1() != 1 || s.RpoMethod() != 1 || s.RpoField() != kClose) return 0;
  if (s.RpoWindow2() != s.RpoWindow3() || s.RpoWindow2() < 1) return 0;
  return s.RpoWindow2();
}

std::vector<double> ReconstructClose(const TQoraDoubleAndDoubleList& pairs,
                                     const TRPO_Reconstr& mapping, std::int32_t period,
                                     std::span<const double> closes) {
  std::vector<double> out;
  if (pairs.Count() == 0 || period < 1 || closes.empty()) return out;
  // A period of 3 gives alpha = 0.5.
  const double alpha = 2.0 / (period + 1.0);
  // The tag is held to the history, so the loop that warms up the average cannot read past the
  // last close.
  const auto first_bar = static_cast<std::size_t>(
      std::clamp<std::int32_t>(pairs.Get(0).Tag, 0, static_cast<std::int32_t>(closes.size()) - 1));
  double ema = closes[0];
  for (std::size_t j = 1; j <= first_bar; ++j) ema = (1 - alpha) * ema + alpha * closes[j];
  out.reserve(static_cast<std::size_t>(pairs.Count()));
  for (std::int32_t k = 0; k < pairs.Count(); ++k) {
    const double r = mapping.Reconstruct(pairs.Get(k).Y);
    // The missing entry keeps the result aligned with the pairs, and the average passes to the
    // next pair unchanged.
    if (IsMissing(r)) {
      out.push_back(kMissing);
      continue;
    }
    // This inverts r = 100 * (c / EMA - 1). With an average of 102 and r = 2, c is 104.04; at
    // alpha 0.5 the average moves to 103.02, so a following r = 0 gives 103.02. Each result feeds
    // the next, which is why the pairs must be in bar order.
    const double c = (r + 100) * ema / 100;
    ema = (1 - alpha) * ema + alpha * c;
    out.push_back(c);
  }
  const double real = pairs.Get(0).X;
  // Without a first real close there is nothing to start the curve from.
  if (!IsMissing(real) && !IsMissing(out.front())) {
    // One constant is added to the whole curve, so differences between its bars are kept. If the
    // first real close is 105 and the first value 104.04, every value rises by 0.96.
    const double shift = real - out.front();
    for (double& v : out)
      if (!IsMissing(v)) v += shift;
  }
  return out;
}

}  // namespace pendrel
