/*
 * Runs the long jobs of a neural-net workspace: computing its inputs, training step by step,
 * evaluating the net over a range or the whole axis, and stopping on a reached correlation. Train
 * computes missing inputs first, then alternates TrainStep with RefreshAndTest, which redraws the
 * view through CalculateView. Results and stop flags live in the shared workspace ws_. Serve lets
 * messages run inside the loops, so other methods can be entered in the middle of a job; ViewBusy
 * and calculation_shown_ mark a running calculation, and the loops poll the stop flags after
 * serving.
 */
#include "models/neural/workspace/training_run.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <span>

#include "astro_events/engine/series_run.h"
#include "astro_events/engine/table_series_builder.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "events/definitions/event_operations.h"
#include "events/records/event_kind.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_set.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/workspace/workspace_signals.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

constexpr char kCalculatingEvents[] = "Calculating Events ...";
constexpr char kNormalizeEvents[] = "Normalize Events ...";
constexpr char kCalculatingResult[] = "Calculating NN result ...";
// The status text kept while a calculation shows its own.
constexpr std::size_t kKeptStatus = 70;
// Wait rounds of the calculations serve this many messages each.
constexpr int kServeRounds = 5;
// The divisors of the predictable-zone windows.
const ObjectSet kZoneDivisors{2, 4, 8, 16};
// The superscript two as one Latin-1 byte; the result cells are therefore single-byte text, not
// UTF-8.
constexpr char kSuperscriptTwo = '\xB2';

std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::int32_t GaugePercent(std::int64_t done, std::int64_t total) {
  // The product is made in 64 bits, so a large step count times 100 does not overflow. 250 of 1000
  // gives 25, and an empty job reads 0 instead of dividing by zero.
  return total > 0 ? static_cast<std::int32_t>(std::clamp<std::int64_t>(done * 100 / total, 0, 100))
                   : 0;
}

// The window half-width of the price criteria (kinds 34 and 35): half the
// largest window, -1 without one.
std::int32_t CriteriaHalfWidth(const TEvList& criteria) {
  std::int32_t largest = 0;
  for (const TEvListItem& item : criteria.ItemList()) {
    std::int32_t window = 0;
    if (const auto* f = item.event.Fields<EventKind::PriceRegression>()) window = f->PRICE2;
    if (const auto* f = item.event.Fields<EventKind::PriceBarProperties>())
      window = std::clamp(f->PRICE1, 0, 255);
    largest = std::max(largest, window);
  }
  // Integer division drops the half: a largest window of 21 gives 10. A window of 1 gives 0, which
  // still differs from the -1 that means no window.
  return largest > 0 ? largest / 2 : -1;
}

}  // namespace

std::int32_t ResultsPanelHeight(std::int32_t rows, std::int32_t h) {
  // One line of h + 1 per row plus 19, held between one and five lines. With h = 16, three rows
  // need 70, no rows are raised from 19 to 35, and five rows are cut from 104 to 99.
  return std::clamp(rows * (h + 1) + 19, h + 19, 5 * h + 19);
}

TNNTrainingRun::TNNTrainingRun(TNNWorkspace& workspace, TUniformRandom& random)
    : ws_(workspace), random_(random) {
  // Bit k stands for output k. Clearing bit 0 makes the mask that TrainStep passes when the first
  // output is to be left out of training.
  all_outputs_.set();
  all_but_first_.set();
  all_but_first_.reset(0);
}

// False asks the running job to stop. Serve itself sets no flag: each caller decides which one the
// request belongs to, and the wait loops ignore the answer. Without a callback the jobs run to
// their end.
bool TNNTrainingRun::Serve(const TNNProgress& progress) {
  return !Progress || Progress(progress);
}

void TNNTrainingRun::ShowCalc(bool shown) {
  // Besides the display, this flag is what CalculateView and CalculateAllBars test to see that
  // another calculation is under way, so both must change together.
  calculation_shown_ = shown;
  Shown().ShowCalculation(shown);
}

void TNNTrainingRun::ReadControls() {
  Shown().ReadControls(Controls);
}

void TNNTrainingRun::StopLearning() {
  // Only flags are set here; the loops notice them after their next Serve. The input calculation
  // that may precede the training listens to CancelCalculation, the training loop to StopTraining.
  ws_.CancelCalculation = 1;
  ws_.StopTraining = 1;
  if (ws_.RunnerMode != 0) ws_.RunnerBreak = 1;
}

void TNNTrainingRun::StopCalculation() {
  ws_.CancelCalculation = 1;
  // The evaluation of all bars listens to this flag alone, so StopLearning does not end it but
  // this method does. The runner's break flag stays untouched here.
  ws_.CalculationBreak = 1;
  ws_.StopTraining = 1;
}

// ---- Inputs ----------------------------------------------------------------

namespace {

// Tells one completed input calculation from every other.
std::uint64_t NextInputsStamp() {
  // Counting starts at 1, which leaves 0 free to mean that no completed calculation stands behind
  // the inputs.
  static std::uint64_t stamps = 0;
  return ++stamps;
}

// The fill's progress reported through the run: it lets messages run and
// moves the gauge, but cannot be aborted, since a table left half refilled
// would be wrong for every window that reads it (the input calculation
// after it ends at its first bar when stopped meanwhile).
class TBodiesFillProgress : public TTableProgress {
 public:
  explicit TBodiesFillProgress(std::function<void(std::int32_t)> step) : step_(std::move(step)) {}
  void Show(const std::string&, const std::string&) override {}
  void Step(std::int32_t percent) override { step_(percent); }
  void SetCaption(const std::string&) override {}
  bool Aborted() override { return false; }
  void Close() override {}
  void Message(const std::string&) override {}

 private:
  std::function<void(std::int32_t)> step_;
};

}  // namespace

// Refills the bar records with the bodies that the criteria need but the table's active set lacks.
// Returns true only when a refill was made; without a table, or when nothing is missing, the
// records stay as they are.
bool TNNTrainingRun::WidenActiveBodies() {
  if (ws_.Table == nullptr || ws_.Table->Positions() < 1) return false;
  TFindDynamic& table = *ws_.Table;
  // The bodies the criteria read from the bar records (their current
  // positions; the natal side comes from the charts).
  ObjectSet needed;
  for (const TEvListItem& item : ws_.Criteria.ItemList()) {
    ObjectSet natal, current;
    CollectEventObjects(item.event, natal, current, true);
    needed = needed | current;
  }
  ObjectSet missing;
  for (std::int32_t k = 0; k < kChartObjects; ++k)
    if (needed.Contains(k) && table.ActiveObjects[static_cast<std::size_t>(k)] == 0) missing.Add(k);
  // An earlier widening may have filled them already: a back test
  // calculates its inputs at every shift.
  if (missing.Empty() || table.RecordsHold(missing)) return false;
  // The flags are widened for the length of the fill only. Restoring them afterwards keeps the
  // table's own choice of bodies, while the fill has already used the wider one.
  const auto saved = table.ActiveObjects;
  for (std::int32_t k = 0; k < kChartObjects; ++k)
    if (missing.Contains(k)) table.ActiveObjects[static_cast<std::size_t>(k)] = 1;
  // The fill below depends on the planetary-hour and lunar-day choices, so they are read anew
  // first. Planetary hours are asked for only with an intraday history.
  ReadControls();
  TBodiesFillProgress progress([this](std::int32_t percent) {
    Shown().SetGauge(percent);
    Serve({TNNWork::Bodies, percent, 100, percent});
  });
  Shown().ShowRefill(true);
  table.FillBars(Controls.PlanetaryHours && table.History().IsIntraday(), Controls.LunarDays,
                 &progress);
  Shown().ShowRefill(false);
  table.ActiveObjects = saved;
  return true;
}

void TNNTrainingRun::KeepUnchangedInputs(bool on) {
  keep_inputs_ = on;
  // Turning the option on or off forgets the last calculation, so the next one runs in full even
  // if nothing has changed.
  inputs_made_.Stamp = 0;
  inputs_made_.Axis.clear();
}

bool TNNTrainingRun::InputsUnchanged(std::int32_t first, std::int32_t last) const {
  const TInputs* inputs = ws_.Inputs.get();
  // Every part must match before old results are reused: the same completed calculation, no write
  // to the inputs since, the same table with the same records, and the same index range. A stamp
  // of 0 on the remembered side means there is nothing to compare with.
  if (!keep_inputs_ || inputs == nullptr || ws_.Table == nullptr || inputs_made_.Stamp == 0 ||
      inputs->CalculationStamp != inputs_made_.Stamp || inputs->Writes() != inputs_made_.Writes ||
      inputs_made_.Table != ws_.Table || inputs_made_.Records != ws_.Table->RecordsVersion() ||
      inputs_made_.First != first || inputs_made_.Last != last)
    return false;
  const std::span<const double> axis = ws_.TimeAxis.Items();
  // The form with four iterators also compares the lengths, so an axis that has only grown at its
  // end counts as changed.
  if (!std::equal(axis.begin(), axis.end(), inputs_made_.Axis.begin(), inputs_made_.Axis.end()))
    return false;
  // The price events see the price bars and the LBC; nothing else does.
  for (std::int32_t k = 0; k < inputs->Count(); ++k)
    if (EventReadsPriceEvents(inputs->Item(k).Def())) return false;
  return true;
}

// Computes each input for the axis indexes first..last, then normalises them; -1, -1 stands for
// the whole axis. Returns false when stopped or without a table, and then Calculated stays 0,
// which is what Train tests.
bool TNNTrainingRun::CalculateInputs(std::int32_t first, std::int32_t last) {
  // Comes first because a refill concerns the records that the builders read below and whose
  // version InputsUnchanged compares.
  WidenActiveBodies();
  const std::int32_t n = ws_.TimeAxis.Count();
  if (first == -1 && last == -1) {
    first = 0;
    last = n - 1;
  }
  first = std::max(first, 0);
  last = std::min(last, n - 1);
  ws_.CancelCalculation = 0;
  // Dropped before any work and raised only at a completed end, so a calculation that breaks off
  // cannot pass for a finished one.
  ws_.Calculated = 0;
  TInputs* inputs = ws_.Inputs.get();
  const std::int32_t count = inputs != nullptr ? inputs->Count() : 0;
  const std::int32_t lbc = ws_.LbcIndex();
  ws_.LbcAxisIndex = lbc;
  ws_.WindowHalfWidth = CriteriaHalfWidth(ws_.Criteria);
  // The price events are prepared with all criteria at once, before the first bar is computed and
  // also before the shortcut for unchanged inputs.
  if (ws_.PriceEvents != nullptr) {
    TPrice_Ev_Calculate_Info info;
    for (const TEvListItem& item : ws_.Criteria.ItemList()) info.AddRecord(item.event);
    ws_.PriceEvents->PrepareGrades(info);
  }
  if (InputsUnchanged(first, last)) {
    // The source is left told of the last bar, as a calculation leaves it.
    if (ws_.PriceEvents != nullptr && first <= last) {
      ws_.PriceEvents->CurrentBar = last + 1;
      ws_.PriceEvents->ExtendedBar = last + 1;
      ws_.PriceEvents->ReferenceBar = lbc + 1;
    }
    ws_.Operations->UpdateActiveInputs(ws_);
    ws_.Calculated = 1;
    return true;
  }
  // With the stamp at 0 while values are being overwritten, a calculation that is broken off
  // cannot match the remembered stamp, and the next call computes again.
  if (inputs != nullptr) inputs->CalculationStamp = 0;
  // The inputs get room for the full axis even when only part of it is computed, because Compute
  // is given the axis index itself.
  for (std::int32_t k = 0; k < count; ++k) inputs->Item(k).SetBarCount(n);
  ShowCalc(true);
  const std::string status = Shown().StatusText().substr(0, kKeptStatus);
  Shown().SetStatus(kCalculatingEvents);

  // Under the runner a second flag can end the work, and outside it that flag is ignored. The test
  // is shared by the bar loop and the normalising loop.
  const auto broken = [this] {
    return ws_.CancelCalculation != 0 || (ws_.RunnerMode != 0 && ws_.RunnerBreak != 0);
  };
  bool completed = ws_.Table != nullptr;
  if (completed) {
    const TFindDynamic& table = *ws_.Table;
    const TTime_Set& history = table.History();
    const double latitude = PackedDMSToDecimal(history.DLatitude);
    const double longitude = PackedDMSToDecimal(history.DLongitude);
    const TChartRec& chart = ProgramCharts()[0];
    // The same program chart fills the four chart places, and its moment is passed along as the
    // reference moment.
    const TProfileCharts charts{chart, chart, chart, chart, 0, chart.Moment};
    for (std::int32_t i = first; i <= last; ++i) {
      const std::int32_t percent = GaugePercent(i, n);
      Shown().SetGauge(percent);
      Shown().SetStatus(std::string(kCalculatingEvents) + std::to_string(percent) + "%");
      const double moment = ws_.TimeAxis.Get(i);
      // A moment for which the table finds no bar, such as one outside its span, is computed with
      // the bar numbered Positions().
      std::int32_t bar = table.BarOfTime(moment);
      if (bar < 1) bar = table.Positions();
      if (ws_.PriceEvents != nullptr) {
        // Axis indexes count from 0 and the price events count bars from 1. The reference bar
        // stays at the LBC while the current one moves.
        ws_.PriceEvents->CurrentBar = i + 1;
        ws_.PriceEvents->ExtendedBar = i + 1;
        ws_.PriceEvents->ReferenceBar = lbc + 1;
      }
      // A builder is made for each bar, since its table bar and the zone offset at that moment can
      // change along the axis, for instance across a clock change.
      TTableSeriesBuilder builder(table, bar,
                                  history.ExchangeZone.OffsetAtUT(moment, table.SeriesZoneHours()),
                                  latitude, longitude, ws_.PriceEvents);
      for (std::int32_t k = 0; k < count; ++k) inputs->Item(k).Compute(i, builder, charts);
      // The gauge shows the place on the whole axis, while the two counts describe the requested
      // range: with first 100 and last 199, index 150 is reported as 51 of 100.
      if (!Serve({TNNWork::Inputs, i - first + 1, last - first + 1, percent}))
        ws_.CancelCalculation = 1;
      if (broken()) {
        completed = false;
        break;
      }
    }
  }
  if (completed) {
    Shown().SetStatus(kNormalizeEvents);
    // The range of an input can be found only after its values for the bars are in place, hence a
    // loop of its own. With no inputs the body is not entered, so the division by count is not
    // reached.
    for (std::int32_t k = 0; k < count; ++k) {
      inputs->Item(k).FindRange();
      const auto percent =
          static_cast<std::int32_t>(std::nearbyint(static_cast<double>(k) * 100 / count));
      Shown().SetStatus(std::string(kNormalizeEvents) + std::to_string(percent) + "%");
      if (!Serve({TNNWork::Normalize, k + 1, count, percent})) ws_.CancelCalculation = 1;
      if (broken()) {
        completed = false;
        break;
      }
    }
  }
  // Only a completed calculation gets a new stamp and is remembered. What is stored here is
  // exactly what InputsUnchanged compares later.
  if (completed) {
    ws_.Operations->UpdateActiveInputs(ws_);
    ws_.Calculated = 1;
    if (inputs != nullptr && ws_.Table != nullptr) {
      inputs->CalculationStamp = NextInputsStamp();
      inputs_made_.Stamp = inputs->CalculationStamp;
      inputs_made_.Writes = inputs->Writes();
      inputs_made_.Table = ws_.Table;
      inputs_made_.Records = ws_.Table->RecordsVersion();
      inputs_made_.First = first;
      inputs_made_.Last = last;
      // The axis is copied rather than referred to, so that a later change to the workspace's axis
      // shows up as a difference.
      const std::span<const double> axis = ws_.TimeAxis.Items();
      inputs_made_.Axis.assign(axis.begin(), axis.end());
    }
  }
  // Reached after a break as well as after success, so the window gets its old status text back
  // and the calculation mark is cleared either way.
  Shown().SetStatus(status);
  Serve({TNNWork::Inputs, 0, 0, 0});
  ShowCalc(false);
  return completed;
}

// ---- Bar choice ------------------------------------------------------------

std::int32_t TNNTrainingRun::RandomCount(std::int32_t n) {
  // Rounds to the nearest whole number, so for a draw in 0..1 both 0 and n can come out. Callers
  // that need a bar number must fold the 0 into 1.
  return static_cast<std::int32_t>(std::nearbyint(random_.Value() * n));
}

std::int32_t TNNTrainingRun::RandomBarOf(std::int32_t from, std::int32_t to) {
  // The k-th bar of the range; its first for k of 0 or 1.
  const std::int32_t k = RandomCount(to - from + 1);
  // For bars 10 to 13 a draw of 0.5 gives k = 2 and so bar 11. Draws below 0.375 land on bar 10,
  // since k = 0 and k = 1 share it.
  return from + std::max(k, 1) - 1;
}

std::int32_t TNNTrainingRun::LeastTrainedCount(std::int32_t from, std::int32_t to) const {
  const std::span<const std::int32_t> counts = ws_.TrainingCounts.Items();
  // Both ends are clipped to the list. A range that is empty or lies outside it skips both loops
  // and returns the starting value kManualTrainingSteps.
  const auto begin = static_cast<std::size_t>(std::max(from, 0));
  const auto end = std::min(counts.size(), static_cast<std::size_t>(std::max(to + 1, 0)));
  // Runs every training step over the regime's bars: four independent
  // minima keep the scan from waiting on each comparison.
  std::int32_t a = kManualTrainingSteps, b = a, c = a, d = a;
  std::size_t i = begin;
  for (; i + 4 <= end; i += 4) {
    a = std::min(a, counts[i]);
    b = std::min(b, counts[i + 1]);
    c = std::min(c, counts[i + 2]);
    d = std::min(d, counts[i + 3]);
  }
  for (; i < end; ++i) a = std::min(a, counts[i]);
  return std::min({a, b, c, d});
}

std::int32_t TNNTrainingRun::LeastTrainedBar(std::int32_t from, std::int32_t to, bool random) {
  const std::int32_t least = LeastTrainedCount(from, to);
  const std::span<const std::int32_t> counts = ws_.TrainingCounts.Items();
  const auto count_at = [&](std::int32_t i) {
    // An index without a count ranks as trained to the limit, so it loses against any bar that has
    // been trained less.
    return i >= 0 && i < static_cast<std::int32_t>(counts.size())
               ? counts[static_cast<std::size_t>(i)]
               : kManualTrainingSteps;
  };
  // An empty range is answered before anything is drawn, so it uses up no random number.
  if (from > to) return to;
  if (random) {
    // Some bar of the range has the least count, so the draws end.
    for (;;) {
      const std::int32_t bar = RandomBarOf(from, to);
      if (count_at(bar) <= least) return bar;
    }
  }
  // Scanning down from the end lets the newest bar win a tie: counts 3, 2, 2 over bars 5 to 7 give
  // bar 7.
  for (std::int32_t i = to; i >= from; --i)
    if (count_at(i) <= least) return i;
  return to;
}

// Draws a bar with a chance in proportion to its weight, by walking the running sum up to a random
// target. Returns -1 when no bar in the range has a weight, and the caller then uses its fallback.
std::int32_t TNNTrainingRun::WeightedBar(std::int32_t from, std::int32_t to, bool linear_weights) {
  const auto weight = [&](std::int32_t i) -> double {
    if (linear_weights) {
      // A range of one bar would divide by zero in the line below.
      if (to == from) return 1;
      // The weights rise evenly from 1 at the oldest bar to 10,000,000 at the newest; over three
      // bars they are 1, 5,000,001 and 10,000,000.
      return 1 + std::nearbyint(static_cast<double>(i - from) * 9'999'999.0 / (to - from));
    }
    const std::span<const std::int32_t> w = ws_.Regime->Weights.Items();
    return i >= 0 && i < static_cast<std::int32_t>(w.size()) ? w[static_cast<std::size_t>(i)] : 0;
  };
  double total = 0;
  for (std::int32_t i = from; i <= to; ++i) total += weight(i);
  // With weights 1, 0, 3 and a draw of 0.5 the target is 2. The running sums are 1, 1 and 4, so
  // the third bar is chosen.
  const double target = std::nearbyint(random_.Value() * total);
  // A bar of no weight is never trained, also when the draw is 0.
  double sum = 0;
  for (std::int32_t i = from; i <= to; ++i) {
    const double w = weight(i);
    sum += w;
    if (w > 0 && sum >= target) return i;
  }
  return -1;
}

// Picks the axis index that one training step learns from, by the rules of the regime. The result
// lies between TrainingStart and the LBC, and the training counts steer the last-bars regime
// towards the bars trained least.
std::int32_t TNNTrainingRun::ChooseTrainingBar(std::int32_t lbc_index, std::int32_t step,
                                               std::int32_t steps) {
  const std::int32_t start = ws_.TrainingStart;
  const TTrainingRegime& regime = *ws_.Regime;
  // The LBC bar itself belongs to the window, so it spans Bars + 1 indexes unless the start of the
  // axis cuts it short.
  const std::int32_t window_start = std::max(0, lbc_index - regime.Bars);
  std::int32_t bar = -1;
  switch (regime.Kind) {
    case kRegimeLastBars: {
      const std::int32_t mode = Controls.SpecialTraining;
      const bool two_parts = mode == kRandomRegularTraining || mode == kRandomRandomTraining;
      // The share of steps kept for the last bars comes at the end of the run. With a share of 30
      // and 1000 steps, steps below 700 draw from the whole window and the rest from the last
      // bars. The 64-bit product prevents an overflow at high step counts.
      const auto first_part = static_cast<std::int32_t>((100 - Controls.SharedStepsPercent) *
                                                        static_cast<std::int64_t>(steps) / 100);
      if (mode == kRegularTraining) {
        bar = LeastTrainedBar(window_start, lbc_index, false);
      } else if (!two_parts || step < first_part) {
        bar = LeastTrainedBar(window_start, lbc_index, true);
      } else {
        // A share of 20 per cent of 500 bars gives 100, so the second part trains from lbc - 100
        // to the LBC. The mode then decides between a random bar and the newest among the least
        // trained.
        const auto last_bars = static_cast<std::int32_t>(std::nearbyint(
            Controls.SharedLastBarsPercent * static_cast<double>(regime.Bars) / 100));
        bar = LeastTrainedBar(std::max(0, lbc_index - last_bars), lbc_index,
                              mode == kRandomRandomTraining);
      }
      break;
    }
    case kRegimeLinearDistributed:
    case kRegimeManual: {
      const bool linear = regime.Kind == kRegimeLinearDistributed;
      const std::int32_t from = linear ? window_start : start;
      // The target draw first, then the fallback bar of an empty range.
      std::int32_t chosen = -1;
      // The empty range still takes a number from the generator, so both ways use two draws per
      // step and the later sequence does not depend on which was taken.
      if (from <= lbc_index)
        chosen = WeightedBar(from, lbc_index, linear);
      else
        random_.Value();
      const std::int32_t fallback =
          start + static_cast<std::int32_t>(std::nearbyint(random_.Value() * (lbc_index - start)));
      bar = chosen >= 0 ? chosen : fallback;
      break;
    }
    default: {
      std::int32_t chosen = -1;
      // Regimes without a case of their own give each step a plain draw over the bars from the
      // training start to the LBC. The fallback is drawn even when it is not needed, which keeps
      // the number of draws per step at two.
      const std::int32_t k = RandomCount(lbc_index - start + 1);
      if (start <= lbc_index) chosen = start + std::max(k, 1) - 1;
      const std::int32_t fallback =
          start + static_cast<std::int32_t>(std::nearbyint(random_.Value() * (lbc_index - start)));
      bar = chosen >= 0 ? chosen : fallback;
      break;
    }
  }
  // The lower bound is applied last and so wins: a window reaching back before the training start
  // gives the start, and so does a start that lies after the LBC.
  return std::max(std::min(bar, lbc_index), start);
}

// ---- Training --------------------------------------------------------------

bool TNNTrainingRun::Train(bool with_sender) {
  // The Training flag turns away a second call that arrives through a message served during the
  // run. Training also needs an initialised workspace, an output and at least two criteria.
  if (ws_.Training != 0 || !ws_.Initialised() || ws_.Outputs.empty() || ws_.Criteria.Count() < 2)
    return false;
  with_sender_ = with_sender;
  ReadControls();
  ClearCorrelationHistory();
  ws_.TrainingCounts.Fill(0);

  std::int32_t steps;
  // The number of steps is fixed here once. The runner's own count goes first, then the count for
  // calls without a sender, then the user's limit; otherwise the general maximum applies and some
  // other condition has to end the run.
  if (ws_.RunnerMode != 0) {
    steps = RunnerSteps;
  } else if (!with_sender) {
    steps = ws_.StepsWithoutSender;
  } else if (Controls.StopOption == kStopTrainSteps) {
    // 250 thousands give 250,000 steps. The product is made in 64 bits and capped before it is
    // narrowed to 32.
    steps = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{Controls.StepThousands} * 1000, kManualTrainingSteps));
  } else {
    steps = kManualTrainingSteps;
  }
  // Set before the inputs are calculated, because that calculation already serves messages from
  // which Train could be called again.
  ws_.Training = 1;
  if (ws_.Calculated == 0) CalculateInputs(-1, -1);
  Shown().TrainingShown(true, with_sender);
  // Inputs that were broken off leave nothing to train on, so the flag and the display set above
  // are taken back before returning.
  if (ws_.Calculated == 0) {
    ws_.Training = 0;
    Shown().TrainingShown(false, with_sender);
    return false;
  }
  ws_.StopTraining = 0;
  // One mask for the run's life: a back test trains thousands of times.
  if (input_mask_ == nullptr)
    input_mask_ = std::make_unique<TBlockBits>(kInputMaskBits);
  else
    input_mask_->ClearAll();
  // The net is tied to the current inputs and its learning rates start afresh, but its weights are
  // kept, so a new run continues from what the net has learned.
  ws_.Net->SetInputs(ws_.Inputs.get());
  ws_.Net->ResetLearningRates();
  std::fill(ws_.TrainingWeights.begin(), ws_.TrainingWeights.end(), 1.0);

  for (std::int32_t step = 1; step <= steps; ++step) {
    // Step numbers begin at 1, so step - 1 is the number of finished steps. The serving comes
    // before the step, which lets a stop request take effect without training once more.
    if (!Serve({TNNWork::Training, step - 1, steps, GaugePercent(step - 1, steps)}))
      ws_.StopTraining = 1;
    while (ws_.Pause != 0 && ws_.StopTraining == 0 && ws_.Closing == 0) Shown().WaitWhilePaused();
    if (ws_.StopTraining != 0 || ws_.Closing != 0 || (ws_.RunnerMode != 0 && ws_.RunnerBreak != 0))
      break;
    // A step that returns false has met a closing window; the loop ends without touching the
    // display for that step.
    if (!TrainStep(step, steps)) break;
    if (step % 10 == 0) Shown().ShowStepCounter(step);
    if (RefreshAndTest(step, steps, with_sender)) break;
  }

  ws_.Training = 0;
  // StopLearning raises this flag too; it is lowered here so that the request does not outlast the
  // training it was meant for.
  ws_.CancelCalculation = 0;
  Shown().TrainingShown(false, with_sender);
  Shown().Refreshed();
  return true;
}

// Trains the net on one bar: choose the bar, prepare masks and weights, run the models forward,
// fetch the targets, then adjust the weights. Returns false when the window is closing, which can
// leave the step partly done.
bool TNNTrainingRun::TrainStep(std::int32_t step, std::int32_t steps) {
  TNeuroNet& net = *ws_.Net;
  ++ws_.TotalSteps;
  ++ws_.StepsSinceReset;
  // The LBC is asked for at every step, since messages served between steps may have moved it.
  const std::int32_t lbc = ws_.LbcIndex();
  const std::int32_t bar = ChooseTrainingBar(lbc, step, steps);
  // The count feeds back into LeastTrainedBar, so it must rise at each step for the least trained
  // bars to take turns.
  if (bar >= 0 && bar < ws_.TrainingCounts.Count())
    ws_.TrainingCounts.Put(bar, ws_.TrainingCounts.Get(bar) + 1);
  ws_.LbcAxisIndex = lbc;
  net.MarkActiveInputs(bar, lbc);
  net.SetGlobalStep(net.GlobalStep() + 1);
  if (ws_.Closing != 0) return false;

  // Excluded inputs and input weights depend on the bar and the LBC, so both are worked out for
  // this step before either model runs.
  ws_.Operations->MultiframeExcludedInputs(ws_, bar, lbc, *input_mask_);
  ws_.Operations->MultiframeInputWeights(ws_, bar, lbc, ws_.TrainingWeights);

  const bool nn = net.Block.UseNN != 0;
  const bool linear = net.Block.UseLIN != 0;
  if (nn) net.Forward(bar, lbc, true, ws_.TrainingWeights, ws_.NNValues, kNoProbe, false);
  if (linear) {
    net.LinearForward(bar, lbc, ws_.TrainingWeights, ws_.LinearValues, kNoProbe);
    // A linear output beyond the limit shows that the weights have grown too far. They are shrunk
    // and the forward pass is repeated, because the training below must use values that belong to
    // the new weights. Only the first output is tested.
    if (std::fabs(ws_.LinearValues[0]) > kLinearResetLimit) {
      net.ShrinkLinearWeights();
      ++ws_.LinearResets;
      net.LinearForward(bar, lbc, ws_.TrainingWeights, ws_.LinearValues, kNoProbe);
    }
  }
  const std::size_t outputs = ws_.Outputs.size();
  // The targets are taken at the trained bar itself, in the same output order as the values of the
  // forward passes.
  for (std::size_t o = 0; o < outputs; ++o) ws_.Targets[o] = ws_.Outputs[o]->ValueAt(bar);
  if (ws_.Closing != 0) return false;

  const TNNSettings& settings = net.Settings();
  if (nn)
    SelectTrainingAlgorithm(net, *ws_.Regime, bar, settings.LR, settings.Momentum, ws_.NNValues,
                            ws_.Targets, nullptr, input_mask_.get(),
                            Controls.ExcludeFirstOutput ? all_but_first_ : all_outputs_);
  // The linear model learns at its own fraction of the common rate: a factor of 0.1 with LR 0.05
  // gives 0.005. The mask that leaves out the first output is not passed here.
  if (linear)
    net.TrainLinearStep(*ws_.Regime, bar, settings.LinearRateFactor * settings.LR,
                        settings.Momentum, lbc, ws_.LinearValues, ws_.Targets, nullptr,
                        input_mask_.get());
  return true;
}

// Decides after a step whether to redraw and whether a stop condition holds. True ends the
// training loop; the stop conditions are looked at only at a refresh and only outside the runner.
bool TNNTrainingRun::RefreshAndTest(std::int32_t step, std::int32_t steps, bool with_sender) {
  bool refresh;
  if (ws_.RunnerMode == 0) {
    // The lower limit keeps a small user value from redrawing too often. A run without a sender
    // also refreshes at its last step, so its final state is shown.
    refresh = step % std::max(kMinRefreshSteps, Controls.RefreshSteps) == 0 ||
              (!with_sender && step == steps);
  } else {
    const std::int32_t redraws = std::max(ws_.Net->Settings().RedrawCount, 1);
    // The redraws are spread over the run: 10,000 steps with 4 redraws refresh every 2500. With
    // more redraws than steps the quotient is 0, and the limit of 1 keeps the remainder defined.
    refresh = step % std::max(1, steps / redraws) == 0 || step == steps;
  }
  bool ends = false;
  if (refresh) {
    while (Shown().Dragging()) Serve({TNNWork::Wait, 0, 0, 0});
    // The wait comes before the controls are read, since messages served meanwhile can change them
    // and the calculation should use the latest state.
    WaitForView();
    ReadControls();
    CalculateView(ws_.ViewFirst, ws_.ViewLast, ws_.ViewFirstIndex, ws_.ViewLastIndex);
    if (Controls.BuySellSignals) ws_.Operations->CalculateSignals(ws_, kDiagramLineSignals);
    Shown().Refreshed();
    if (ws_.RunnerMode == 0) {
      if (Controls.StopOption == kStopCorrelation) {
        // The new correlations must be recorded first, because CorrelationReached looks at the
        // last entry of each history.
        RecordCorrelation();
        Shown().StopDiagramChanged();
        const std::string reached = CorrelationReached();
        if (!reached.empty()) {
          Shown().Message(reached);
          ends = true;
        }
      }
      // The edit may have been lowered while training; raising it does not
      // extend the run past the steps fixed at its start.
      if (!ends && with_sender && Controls.StopOption == kStopTrainSteps &&
          std::int64_t{Controls.StepThousands} * 1000 <= step)
        ends = true;
      Shown().EffectiveOrbsChanged();
    }
  }
  // Saving follows its own rhythm, independent of the refresh: a setting of 5 saves every 5000
  // steps. A setting of 0 becomes 1 step, which avoids a remainder by zero.
  if (ws_.RunnerMode == 0 && Controls.AutoSave &&
      step % std::max(1, Controls.AutoSaveThousands * 1000) == 0)
    ws_.Operations->AutoSaveNet(ws_);
  return ends;
}

// ---- Calculation -----------------------------------------------------------

void TNNTrainingRun::PixelsToIndexes(std::int32_t first_pixel, std::int32_t last_pixel,
                                     std::int32_t& first, std::int32_t& last) const {
  const std::span<const double> axis = ws_.TimeAxis.Items();
  const auto n = static_cast<std::int32_t>(axis.size());
  // The full axis is the answer until a pixel's moment proves to lie inside it. An empty axis
  // therefore gives 0..-1, which the evaluation loops skip.
  first = 0;
  last = n - 1;
  if (n == 0 || ws_.Table == nullptr) return;
  // The main chart's pixel positions are the table's bars, spread evenly
  // over its time span.
  const TFindDynamic& table = *ws_.Table;
  const double m1 = table.TimeOfBar(first_pixel), m2 = table.TimeOfBar(last_pixel);
  // The moment at or before the first pixel, and at or after the last, a
  // moment within half a second counting as on it; a moment outside the
  // axis keeps its end.
  const double tolerance = kLbcToleranceDays * DayInCenturies;
  // The range is widened outwards: on the moments 10, 20, 30 a view from 15 to 25 becomes the
  // indexes 0 to 2, so the lines reach both edges of the chart.
  if (m1 >= axis.front() - tolerance && m1 <= axis.back() + tolerance)
    first = static_cast<std::int32_t>(std::upper_bound(axis.begin(), axis.end(), m1 + tolerance) -
                                      axis.begin()) -
            1;
  if (m2 >= axis.front() - tolerance && m2 <= axis.back() + tolerance)
    last = std::min(n - 1,
                    static_cast<std::int32_t>(
                        std::lower_bound(axis.begin(), axis.end(), m2 - tolerance) - axis.begin()));
}

// Sizes the chosen pair of lists to the axis and empties them. EvaluateIndexes writes only within
// a list's length and leaves bars without a result alone, so old values would otherwise stay
// visible.
void TNNTrainingRun::PrepareLists(bool stop_lists) {
  const std::int32_t n = ws_.TimeAxis.Count();
  if (!stop_lists) ws_.ViewReconstructed = 0;
  for (std::size_t o = 0; o < ws_.Outputs.size(); ++o) {
    TNNOutputResults& r = *ws_.Results[o];
    const std::array<TQoraDoubleList*, 2> lists =
        stop_lists ? std::array<TQoraDoubleList*, 2>{&r.NNStop, &r.LinearStop}
                   : std::array<TQoraDoubleList*, 2>{&r.NNView, &r.LinearView};
    for (TQoraDoubleList* list : lists) {
      if (list->Count() != n)
        list->Refill(n, kMissing);
      else
        list->Fill(kMissing);
    }
  }
}

// Runs the net over first..last and stores its outputs in one of three sets of lists; all_bars
// takes precedence over stop_lists. Returns false when broken off, and the values stored until
// then remain.
bool TNNTrainingRun::EvaluateIndexes(std::int32_t first, std::int32_t last, bool stop_lists,
                                     bool nn, bool linear, bool all_bars, TNNWork work) {
  TNeuroNet& net = *ws_.Net;
  const std::int32_t lbc = ws_.LbcAxisIndex;
  // Outputs beyond the engine's limit are not read from the value buffers.
  const std::size_t outputs = std::min(ws_.Outputs.size(), static_cast<std::size_t>(kMaxNNOutputs));
  for (std::int32_t i = first; i <= last; ++i) {
    ws_.Operations->MultiframeInputWeights(ws_, i, lbc, ws_.CalculationWeights);
    // Past the window of every price-derived input after the border, with
    // no other input, the net's output is the same constant at every bar and
    // forecasts nothing: the lines have no value there.
    const bool informed = InputsKnownAt(ws_.Inputs.get(), i, lbc);
    const bool nn_done =
        informed && nn &&
        net.Forward(i, lbc, false, ws_.CalculationWeights, ws_.NNValues, kNoProbe, false);
    const bool linear_done =
        informed && linear &&
        net.LinearForward(i, lbc, ws_.CalculationWeights, ws_.LinearValues, kNoProbe);
    for (std::size_t o = 0; o < outputs; ++o) {
      TNNOutputResults& r = *ws_.Results[o];
      TQoraDoubleList& nn_list = all_bars ? r.NNAll : stop_lists ? r.NNStop : r.NNView;
      TQoraDoubleList& linear_list = all_bars     ? r.LinearAll
                                     : stop_lists ? r.LinearStop
                                                  : r.LinearView;
      if (nn_done && i < nn_list.Count()) nn_list.Put(i, ws_.NNValues[o]);
      if (linear_done && i < linear_list.Count()) linear_list.Put(i, ws_.LinearValues[o]);
    }
    std::int32_t percent;
    if (all_bars) {
      percent = GaugePercent(i, std::max(last, 1));
    } else {
      percent = ValueToPixel(0, 100, first, last, i);
      // A message served in this loop may have run something that cleared the calculation mark, so
      // it is raised again at the next bar.
      if (!calculation_shown_) ShowCalc(true);
    }
    // The status line says "Calculating NN result ..." from the start.
    Shown().SetGauge(percent);
    // A stop request is written to the flag of this kind of evaluation. Cancelling a view
    // therefore does not end a calculation of all bars, and the other way round.
    if (!Serve({work, i - first + 1, last - first + 1, percent})) {
      if (all_bars)
        ws_.CalculationBreak = 1;
      else
        ws_.CancelCalculation = 1;
    }
    if (all_bars ? ws_.CalculationBreak != 0 : ws_.CancelCalculation != 0) return false;
  }
  return true;
}

void TNNTrainingRun::CalculateView(std::int32_t first_pixel, std::int32_t last_pixel,
                                   std::int32_t& first, std::int32_t& last, bool stop_lists) {
  // Two view calculations never run over the same lists at once.
  while (calculation_shown_)
    for (int k = 0; k < kServeRounds; ++k) Serve({TNNWork::Wait, 0, 0, 0});
  // The computed indexes go back to the caller through first and last; the refresh passes the
  // workspace's view indexes, which are thus updated here.
  PixelsToIndexes(first_pixel, last_pixel, first, last);
  EvaluateRange(first, last, stop_lists);
  FillGrid(first, last);
  Shown().ShowResults(grid_);
  // Lowered only after the grid is filled and shown, so WaitForView holds others back until the
  // results have been read.
  ws_.ViewBusy = 0;
}

// Evaluates a range given in axis indexes instead of pixels. It neither waits for a running
// calculation nor fills the results grid, so the caller has to see to both.
void TNNTrainingRun::CalculateRange(std::int32_t first, std::int32_t last, bool stop_lists) {
  EvaluateRange(std::max(first, 0), std::min(last, ws_.TimeAxis.Count() - 1), stop_lists);
  ws_.ViewBusy = 0;
}

void TNNTrainingRun::EvaluateRange(std::int32_t first, std::int32_t last, bool stop_lists) {
  // Raised here but left for the callers to lower, because CalculateView still reads the lists
  // afterwards.
  ws_.ViewBusy = 1;
  Shown().EnableViews(false);
  // An earlier stop request must not end this calculation at its first bar; only one made from
  // here on counts.
  ws_.CancelCalculation = 0;
  ws_.ViewRunning = 1;
  ShowCalc(true);
  PrepareLists(stop_lists);
  // The evaluation takes the LBC from this field, so it has to be brought up to date first.
  ws_.LbcAxisIndex = ws_.LbcIndex();
  const std::string status = Shown().StatusText().substr(0, kKeptStatus);
  Shown().SetStatus(kCalculatingResult);
  const TNeuroNet& net = *ws_.Net;
  EvaluateIndexes(first, last, stop_lists, net.Block.UseNN != 0, net.Block.UseLIN != 0, false,
                  TNNWork::View);
  if (Controls.Reconstruct)
    ws_.Operations->ReconstructLines(ws_, last, stop_lists ? TNNLineSet::Stop : TNNLineSet::View);
  ShowCalc(false);
  ws_.ViewRunning = 0;
  Shown().SetStatus(status);
  Shown().EnableViews(true);
}

void TNNTrainingRun::FillGrid(std::int32_t first, std::int32_t last) {
  grid_ = {};
  // The lists hold this range's values alone: callers read them by line.
  ws_.StatisticList.Clear();
  ws_.CountList.Clear();
  grid_.Caption.clear();
  bool labelled = false;
  for (std::size_t o = 0; o < ws_.Outputs.size(); ++o) {
    const TStockEventStruct& output = *ws_.Outputs[o];
    const TNNOutputResults& r = *ws_.Results[o];
    // Model 0 is the neural net and model 1 the linear one, so output o fills rows 2 * o and 2 * o
    // + 1. The stop list and the correlation labels count in the same way.
    for (int model = 0; model < 2; ++model) {
      const TQoraDoubleList& values = model == 0 ? r.NNView : r.LinearView;
      // The pairs of target and forecast in which neither is missing, in
      // columns that keep their room: a back test fills the grid at every
      // redraw of every shift.
      std::int32_t pairs = 0;
      grid_targets_.clear();
      grid_values_.clear();
      // pairs counts the indexes walked, with or without values, while the columns take only
      // complete pairs. With 100 bars and 20 missing targets, CountList gets 100 and the
      // statistics use 80.
      for (std::int32_t i = first; i <= last && i < values.Count(); ++i, ++pairs) {
        const double target = output.ValueAt(i), value = values.Get(i);
        if (target == kMissing || value == kMissing) continue;
        grid_targets_.push_back(target);
        grid_values_.push_back(value);
      }
      const double correlation = ValidColumnCorrelation(0, grid_targets_, grid_values_);
      // The deviation is computed only when it is shown; otherwise it is marked missing, which
      // also keeps it out of the cell.
      const double deviation =
          Controls.ShowDeviation ? ColumnFitStatistic(1, grid_targets_, grid_values_) : kMissing;
      const double determination = correlation == kMissing ? kMissing : correlation * correlation;
      const auto valid = static_cast<std::int32_t>(grid_targets_.size());
      ws_.StatisticList.Add(correlation);
      ws_.CountList.Add(pairs);
      TNNResultRow row;
      row.Name = (model == 0 ? "NN " : "LIN ") + output.FullName;
      if (IsMissing(correlation)) {
        grid_.Caption = "No points";
        row.Cell = "***";
      } else {
        if (Controls.ShowDetermination && !IsMissing(determination))
          row.Cell = "r=" + Format("%4.3f", correlation) + "  R" + kSuperscriptTwo + "=" +
                     Format("%5.4f", determination);
        else
          row.Cell = Format("%4.3f", correlation);
        if (Controls.ShowDeviation && !IsMissing(deviation))
          row.Cell += " N. Dev=" + Format("%6.4f", deviation);
        const std::string label = CorrelationLabel(static_cast<std::int32_t>(2 * o) + model);
        labelled = labelled || !label.empty();
        row.Cell += label;
        grid_.Caption = "Correlation (" + std::to_string(valid - 1) + " points)";
      }
      grid_.Rows.push_back(std::move(row));
    }
  }
  // The widths grow with what the cells hold. With history labels, determination and deviation
  // together, the panel is 365 + 36 + 64 = 465 wide and the value column 310.
  grid_.PanelWidth = labelled ? 365 : 238;
  grid_.ValueColumnWidth = labelled ? 210 : 80;
  if (Controls.ShowDetermination) {
    grid_.PanelWidth += 36;
    grid_.ValueColumnWidth += 36;
  }
  if (Controls.ShowDeviation) {
    grid_.PanelWidth += 64;
    grid_.ValueColumnWidth += 64;
  }
}

void TNNTrainingRun::CalculateAllBars() {
  // A call made while another calculation is shown is dropped, not queued.
  if (calculation_shown_) return;
  for (int k = 0; k < kServeRounds; ++k) Serve({TNNWork::Wait, 0, 0, 0});
  // The rounds just served may have started a calculation of their own, so the mark is tested
  // again before this one takes over.
  while (calculation_shown_)
    for (int k = 0; k < kServeRounds; ++k) Serve({TNNWork::Wait, 0, 0, 0});
  ShowCalc(true);
  ws_.CalculationBreak = 0;
  Shown().ShowAllBarsButtons(false);
  const std::int32_t n = ws_.TimeAxis.Count();
  for (std::size_t o = 0; o < ws_.Outputs.size(); ++o) {
    TNNOutputResults& r = *ws_.Results[o];
    // The lists are sized for the whole axis on each call, since the axis may have changed since
    // the last one. Zones start at 0 and the lines as missing.
    r.NNAll.Refill(n, kMissing);
    r.LinearAll.Refill(n, kMissing);
    r.Zones.Refill(n, 0);
  }
  ws_.LbcAxisIndex = ws_.LbcIndex();
  const std::string status = Shown().StatusText().substr(0, kKeptStatus);
  Shown().SetStatus(kCalculatingResult);
  // Both models are asked for here, whichever of them the net's settings have switched on for
  // training and view.
  EvaluateIndexes(0, n - 1, false, true, true, true, TNNWork::AllBars);
  if (Controls.Reconstruct) ws_.Operations->ReconstructLines(ws_, n - 1, TNNLineSet::AllBars);
  // The zones are computed from the all-bars line, so they follow its evaluation and the
  // reconstruction step.
  if (Controls.PredictableZones && !ws_.Outputs.empty()) ComputeZones();
  ShowCalc(false);
  Shown().ShowAllBarsButtons(true);
  Shown().SetStatus(status);
  ws_.Operations->CalculateSignals(ws_, kProjectionLineSignals);
  Serve({TNNWork::AllBars, 0, 0, 0});
  // Messages served just before may have closed the workspace, and then the window is no longer
  // told of the result.
  if (ws_.Destroyed == 0) Shown().AllBarsCalculated();
}

void TNNTrainingRun::ComputeZones() {
  const TStockEventStruct& output = *ws_.Outputs[0];
  TNNOutputResults& r = *ws_.Results[0];
  TQoraDoubleAndDoubleList pairs;
  // Zones are made from the first output's neural-net line and its targets only; the linear line
  // and further outputs take no part.
  for (std::int32_t i = 0; i < r.NNAll.Count(); ++i)
    pairs.Add(r.NNAll.Get(i), output.ValueAt(i), i);
  pairs.PredictableZones(ws_.LbcAxisIndex, ws_.LastBarIndex(), Controls.ZoneWindow, kZoneDivisors,
                         Controls.ZoneResolution, r.Zones);
  // Weak zones are emptied by size, whatever their sign: with a filter of 0.2, -0.15 becomes
  // missing and -0.3 stays.
  for (std::int32_t i = 0; i < r.Zones.Count(); ++i)
    if (std::fabs(r.Zones.Get(i)) < Controls.ZoneFilter) r.Zones.Put(i, kMissing);
}

// ---- Correlation stop ------------------------------------------------------

std::vector<TNNStopRow> TNNTrainingRun::FillStopList() {
  std::vector<TNNStopRow> rows;
  for (const auto& output : ws_.Outputs) {
    // The order, neural net before linear for each output, is what CorrelationReached assumes when
    // it looks up the checked state of a row.
    rows.push_back({"NN " + output->ShortName, output->NNColor});
    rows.push_back({"LIN " + output->ShortName, output->LinearColor});
  }
  Controls.StopRowsChecked.assign(rows.size(), true);
  return rows;
}

void TNNTrainingRun::ClearCorrelationHistory() {
  for (auto& r : ws_.Results) {
    if (r == nullptr) continue;
    r->NNCorrelations.Clear();
    r->LinearCorrelations.Clear();
  }
  ws_.StepList.Clear();
  // The step counter restarts together with the list, so that recorded steps count from the
  // beginning of the new history.
  ws_.StepsSinceReset = 0;
}

void TNNTrainingRun::RecordCorrelation() {
  // Without a profile both ends stay 0, and the range handed on is that of table bar 0 alone.
  std::int32_t first = 0, last = 0;
  if (ws_.Profile != nullptr)
    ws_.Profile->IntervalTableBars(Controls.StopInterval, 0, 0, 0, 0, first, last);
  RecordCorrelationOver(first, last);
}

void TNNTrainingRun::RecordCorrelationOver(std::int32_t first_pixel, std::int32_t last_pixel) {
  std::int32_t first = 0, last = 0;
  CalculateView(first_pixel, last_pixel, first, last, true);
  // A correlation needs at least two bars; a shorter range adds none to the histories.
  if (first < last) {
    std::vector<double> targets;
    targets.reserve(static_cast<std::size_t>(last - first + 1));
    for (std::size_t o = 0; o < ws_.Outputs.size(); ++o) {
      targets.clear();
      for (std::int32_t i = first; i <= last; ++i) targets.push_back(ws_.Outputs[o]->ValueAt(i));
      TNNOutputResults& r = *ws_.Results[o];
      // Targets and forecasts must cover the same bars. The calculation above has given the stop
      // lists the length of the axis, so the part from first with as many items as targets fits
      // inside them.
      const auto part = [&](const TQoraDoubleList& list) {
        return list.Items().subspan(static_cast<std::size_t>(first), targets.size());
      };
      r.NNCorrelations.Add(ColumnCorrelation(0, part(r.NNStop), targets));
      r.LinearCorrelations.Add(ColumnCorrelation(0, part(r.LinearStop), targets));
    }
  }
  ws_.StepList.Add(ws_.StepsSinceReset);
}

// Returns the message to stop with, or an empty text to go on. Depending on StopWhenAll, one
// checked row above the threshold is enough or each row that counts must be above it.
std::string TNNTrainingRun::CorrelationReached() const {
  const double threshold = Controls.StopThreshold;
  bool all = true;
  bool counted = false;
  for (std::size_t o = 0; o < ws_.Outputs.size(); ++o) {
    const TNNOutputResults& r = *ws_.Results[o];
    for (int model = 0; model < 2; ++model) {
      const std::size_t row = 2 * o + static_cast<std::size_t>(model);
      const TQoraDoubleList& history = model == 0 ? r.NNCorrelations : r.LinearCorrelations;
      // A row the stop list does not show yet counts as checked, as every
      // row is when the list is filled.
      const bool checked = row >= Controls.StopRowsChecked.size() || Controls.StopRowsChecked[row];
      // A history needs two entries before it is judged, so the first recording after a clear
      // cannot end the training.
      if (!checked || history.Count() < 2) continue;
      const double value = history.Get(history.Count() - 1);
      if (IsMissing(value)) continue;
      counted = true;
      // The comparison is strict: a correlation equal to the threshold has not reached it and
      // prevents the stop in the mode that wants all rows.
      if (value > threshold) {
        if (!Controls.StopWhenAll)
          return "Correlation = " + Format("%4.3f", value) +
                 (model == 0 ? " for Neural Net model " : " for Linear model ") + "\"" +
                 ws_.Outputs[o]->FullName + "\"";
      } else {
        all = false;
      }
    }
  }
  // Without the counted flag, a list with no checked or usable row would pass as all high and stop
  // the training at once.
  return Controls.StopWhenAll && counted && all ? kAllCorrelationsHigh : "";
}

std::string TNNTrainingRun::CorrelationLabel(std::int32_t row) const {
  const auto o = static_cast<std::size_t>(row / 2);
  // Row 3 is the linear model of output 1. The sign is tested separately because -1 / 2 is 0 in
  // C++ and would pass for the first output.
  if (row < 0 || o >= ws_.Outputs.size()) return {};
  const TNNOutputResults& r = *ws_.Results[o];
  const TQoraDoubleList& history = row % 2 == 0 ? r.NNCorrelations : r.LinearCorrelations;
  const double average = history.Average();
  const double deviation = history.StdDev(0);
  // A history too short for an average or a deviation gives no label, and FillGrid then keeps the
  // narrow panel.
  if (IsMissing(average) || IsMissing(deviation)) return {};
  return " (av=" + Format("%4.3f", average) + "; var=" + Format("%4.3f", deviation) +
         "; N=" + std::to_string(history.Count()) + ")";
}

// ---- Randomisation ---------------------------------------------------------

void TNNTrainingRun::WaitForView() {
  // The wait has a limit, so a flag that stays raised cannot hold the caller for good; after
  // kViewWaitMs it goes on regardless. The steady clock keeps that limit unaffected by changes to
  // the system time.
  const auto start = std::chrono::steady_clock::now();
  while (ws_.ViewBusy != 0 &&
         std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kViewWaitMs))
    for (int k = 0; k < kServeRounds; ++k) Serve({TNNWork::Wait, 0, 0, 0});
}

// Gives the net new random weights and shows the result. A call from a control is dropped while a
// calculation is shown; a call from code goes on.
void TNNTrainingRun::RandomizeNet(bool with_sender) {
  if (with_sender && calculation_shown_) return;
  ws_.LinearResets = 0;
  WaitForView();
  // While the shifts, rates and weights are being replaced the view counts as busy, and it is
  // released before CalculateView evaluates the new net.
  ws_.ViewBusy = 1;
  if (ws_.Inputs != nullptr) ws_.Inputs->SetShifts(1);
  ws_.Net->ResetLearningRates();
  ws_.Net->RandomizeWeights();
  ws_.ViewBusy = 0;
  WaitForView();
  ReadControls();
  CalculateView(ws_.ViewFirst, ws_.ViewLast, ws_.ViewFirstIndex, ws_.ViewLastIndex);
  if (Controls.BuySellSignals) ws_.Operations->CalculateSignals(ws_, kDiagramLineSignals);
  Shown().Refreshed();
}

// Starts the optimisation afresh without new weights: the global step, the input shifts and the
// learning rates are reset, and what the net has learned stays. The redraw afterwards follows the
// same order as in RandomizeNet.
void TNNTrainingRun::RandomizeSubOptimization(bool with_sender) {
  if (with_sender && calculation_shown_) return;
  // The button is hidden for the whole call, since the waits and the calculation serve messages
  // through which it could be pressed again.
  Shown().ShowSubOptimizationButton(false);
  WaitForView();
  ws_.Net->SetGlobalStep(0);
  ws_.ViewBusy = 1;
  if (ws_.Inputs != nullptr) ws_.Inputs->SetShifts(1);
  ws_.Net->ResetLearningRates();
  ws_.ViewBusy = 0;
  WaitForView();
  ReadControls();
  CalculateView(ws_.ViewFirst, ws_.ViewLast, ws_.ViewFirstIndex, ws_.ViewLastIndex);
  if (Controls.BuySellSignals) ws_.Operations->CalculateSignals(ws_, kDiagramLineSignals);
  Shown().Refreshed();
  Shown().ShowSubOptimizationButton(true);
}

}  // namespace pendrel
