#pragma once
// The working core of a neural-net workspace, as a plain object: the input
// calculation over the time axis, the training loop (each step chooses a
// bar by the regime, runs the passes and one training step of the net and
// of the linear model), the evaluation of both models over the view, an
// index range or every bar (with the predictable zones of the first
// output), the correlation stop and the randomisation commands.
//
//   TNNTrainingRun run(workspace, ProgramRandom());
//   run.Progress = [&](const TNNProgress&) { ProcessEvents(); return true; };
//   run.View = &window;                 // what the window shows; may be null
//   run.Controls.RefreshSteps = 1000;   // the window's settings
//   run.Train(true);                    // "Training" pressed
//
// Everything runs on the caller's thread. Progress is called wherever the
// window lets pending messages run (after every step, bar or wait round);
// a false answer stops the work in progress as its own stop button would.
// The run leaves the net's weights, the lists and the counters consistent
// at whatever step it stops: a step is either done whole or not begun.
//
// A training step allocates nothing: the work vectors are the workspace's,
// the input mask is made once per run.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/bit_sets.h"
#include "foundation/math/uniform_random.h"
#include "models/neural/workspace/nn_workspace.h"

namespace pendrel {

// The stop options of the workspace.
enum TNNStopOption : std::int32_t {
  kStopTrainSteps = 0,   // "Train % Steps": thousands of steps
  kStopCorrelation = 1,  // "Corelation reaches %"
  kStopManually = 2,     // "Manually Only"
};
// Special-training modes of the last-bars regime.
enum TNNSpecialTraining : std::int32_t {
  kRandomTraining = 0,
  kRegularTraining = 1,
  kRandomRegularTraining = 2,
  kRandomRandomTraining = 3,
};
// Steps of a run that only "Stop" ends.
inline constexpr std::int32_t kManualTrainingSteps = 100'000'000;
// The display is refreshed every max(this, the refresh count) steps.
inline constexpr std::int32_t kMinRefreshSteps = 300;
// A linear first output beyond this (in absolute value) shrinks the linear
// weights; from kUnstableLinearResets resets the model counts as unstable.
inline constexpr double kLinearResetLimit = 3.0;
inline constexpr std::int32_t kUnstableLinearResets = 11;
// The longest WaitForView waits for a running view calculation.
inline constexpr std::int32_t kViewWaitMs = 7000;
// Bits of the input mask made for a run.
inline constexpr std::int32_t kInputMaskBits = 64000;
inline constexpr char kAllCorrelationsHigh[] = "Correlation is high for all outputs!";

// The window's settings a run reads; the window refreshes them through
// TNNRunView::ReadControls at the start of a run and at every refresh, so
// a change made while training counts from the next refresh on.
struct TNNRunControls {
  std::int32_t RefreshSteps = 1000;  // "Recalculate" every N steps
  std::int32_t StopOption = kStopManually;
  std::int32_t StepThousands = 20;  // steps of "Train % Steps", in thousands
  // The stop interval of the profile: 0 training, 1 verifying, 2 both,
  // 3 testing, 4 verifying and testing.
  std::int32_t StopInterval = 4;
  double StopThreshold = 0.7;
  bool StopWhenAll = false;  // "All" rather than "Any"
  // Per stop row (NN and linear of each output): counted in the stop test;
  // rows beyond the list count.
  std::vector<bool> StopRowsChecked;
  bool ExcludeFirstOutput = false;
  std::int32_t SpecialTraining = kRandomTraining;
  std::int32_t SharedStepsPercent = 50;     // p of the two-part modes
  std::int32_t SharedLastBarsPercent = 50;  // q of the two-part modes
  bool BuySellSignals = false;
  bool AutoSave = false;
  std::int32_t AutoSaveThousands = 100;
  bool Reconstruct = false;
  bool ShowDetermination = false;  // R² beside r in the results grid
  bool ShowDeviation = false;      // the normalised deviation
  bool PredictableZones = false;
  std::int32_t ZoneWindow = 30;
  std::int32_t ZoneResolution = 5;
  double ZoneFilter = 0.2;
  // How the per-bar table is refilled when the criteria need bodies it
  // lacks: with planetary hours, with lunar days (the program's switches).
  bool PlanetaryHours = false;
  bool LunarDays = false;
};

enum class TNNWork { Bodies, Inputs, Normalize, Training, View, AllBars, Wait };

// What a Progress call reports: the work, how far it is (done of total)
// and the gauge's per cent.
struct TNNProgress {
  TNNWork Work = TNNWork::Training;
  std::int32_t Done = 0;
  std::int32_t Total = 0;
  std::int32_t Percent = 0;
};

// One row of the results grid: the row name ("NN " / "LIN " + full name)
// and its value cell. The cell is ASCII but for the superscript two of
// "R²", byte 178 of Latin-1.
struct TNNResultRow {
  std::string Name;
  std::string Cell;
};
struct TNNResultsGrid {
  std::vector<TNNResultRow> Rows;
  std::string Caption;
  // Of the panel holding the grid and of its value column.
  std::int32_t PanelWidth = 238;
  std::int32_t ValueColumnWidth = 80;
};
// The height of the panel holding a grid of `rows` rows of height h.
std::int32_t ResultsPanelHeight(std::int32_t rows, std::int32_t h);

// A row of the stop list: "NN " or "LIN " + short name, in its line colour.
struct TNNStopRow {
  std::string Text;
  std::uint32_t Color = 0;
};

// What the window shows of a run; every hook does nothing by default.
class TNNRunView {
 public:
  virtual ~TNNRunView() = default;
  virtual void ReadControls(TNNRunControls&) {}
  // The calculation gauge with its stop button (shown while an input or
  // result calculation runs), its per cent and the status text.
  virtual void ShowCalculation(bool) {}
  virtual void SetGauge(std::int32_t) {}
  // The busy animation, while the bar records are refilled for bodies the
  // criteria read and the table does not compute.
  virtual void ShowRefill(bool) {}
  virtual std::string StatusText() { return {}; }
  virtual void SetStatus(const std::string&) {}
  // The diagrams, the frame and the main chart while a view is calculated.
  virtual void EnableViews(bool) {}
  // Training starts (the results panel opens, "Stop" replaces "Training")
  // or ends; `with_sender` when the button started it.
  virtual void TrainingShown(bool /*running*/, bool /*with_sender*/) {}
  virtual void ShowStepCounter(std::int32_t) {}
  // The main chart, the panel markers and both diagrams repaint.
  virtual void Refreshed() {}
  virtual void StopDiagramChanged() {}
  virtual void EffectiveOrbsChanged() {}
  virtual void ShowResults(const TNNResultsGrid&) {}
  virtual void ShowSubOptimizationButton(bool) {}
  // "Main Window" and "Recalculate" while the all-bars calculation runs.
  virtual void ShowAllBarsButtons(bool) {}
  virtual void AllBarsCalculated() {}
  virtual void Message(const std::string&) {}
  virtual void WaitWhilePaused() {}
  virtual bool Dragging() { return false; }
};

class TNNTrainingRun {
 public:
  // The workspace and the generator of the bar draws outlive the run.
  TNNTrainingRun(TNNWorkspace& workspace, TUniformRandom& random);

  // "Training": with a sender until a stop rule ends it; without one (from
  // code) the workspace's steps-without-sender count, refreshed at its last
  // step. Refused (false) while training runs already, without outputs or
  // with fewer than 2 criteria; false also when the input calculation was
  // cancelled. True once the loop ran.
  bool Train(bool with_sender);
  // "Stop NN Learning" and "Stop Calculation".
  void StopLearning();
  void StopCalculation();

  // The inputs over time-axis indexes first..last (-1, -1 the whole axis);
  // true when completed (calculated set), false when cancelled.
  bool CalculateInputs(std::int32_t first, std::int32_t last);
  // While on (a back test drives the workspace), a calculation that would
  // give the values the inputs hold already keeps them: the same inputs,
  // range, time axis and bar records as the last completed calculation, and
  // criteria that read no prices, which hiding the bars after the LBC and
  // moving the LBC leave alone. Turning it on or off forgets that
  // calculation.
  void KeepUnchangedInputs(bool on);
  // When the criteria read bodies that the per-bar table does not compute,
  // refills the table's records with them and puts the program's active
  // set back; true when it refilled.
  bool WidenActiveBodies();
  // The time-axis index of the bar a step trains.
  std::int32_t ChooseTrainingBar(std::int32_t lbc_index, std::int32_t step, std::int32_t steps);
  // Both models over the pixel range of the main chart into the view
  // lists (stop = false) or the stop lists; the indexes it covered into
  // first and last. The results grid follows.
  void CalculateView(std::int32_t first_pixel, std::int32_t last_pixel, std::int32_t& first,
                     std::int32_t& last, bool stop_lists = false);
  // The same over an index range, without grid and without waiting.
  void CalculateRange(std::int32_t first, std::int32_t last, bool stop_lists = false);
  // Every moment of the axis into the all-bars lists, the zones and the
  // signals; nothing while a calculation runs.
  void CalculateAllBars();

  // Correlation stop.
  std::vector<TNNStopRow> FillStopList();
  void ClearCorrelationHistory();
  // The stop interval of the profile, then RecordCorrelationOver.
  void RecordCorrelation();
  void RecordCorrelationOver(std::int32_t first_pixel, std::int32_t last_pixel);
  // Empty when the training goes on, else the message that ends it.
  std::string CorrelationReached() const;
  bool CorrelationStop() const { return !CorrelationReached().empty(); }
  std::string CorrelationLabel(std::int32_t row) const;

  // "Randomize NN" and "Randomize Suboptimization Parameters".
  void RandomizeNet(bool with_sender);
  void RandomizeSubOptimization(bool with_sender);
  // Lets messages run until no view calculation is busy, at most
  // kViewWaitMs after the start.
  void WaitForView();

  // The gauge and stop button of a calculation are shown.
  bool CalculationShown() const { return calculation_shown_; }
  // The last grid of a view calculation.
  const TNNResultsGrid& Grid() const { return grid_; }
  // The view pixel (table bar) range into moments, and those into indexes.
  void PixelsToIndexes(std::int32_t first_pixel, std::int32_t last_pixel, std::int32_t& first,
                       std::int32_t& last) const;

  TNNRunControls Controls;
  std::function<bool(const TNNProgress&)> Progress;
  TNNRunView* View = nullptr;
  // The step count of the back-testing runner's model, in runner mode.
  std::int32_t RunnerSteps = 0;

 private:
  bool Serve(const TNNProgress& progress);
  void ShowCalc(bool shown);
  TNNRunView& Shown() { return View != nullptr ? *View : silent_; }
  void ReadControls();
  // One step of the loop; false when it ended the run before its training.
  bool TrainStep(std::int32_t step, std::int32_t steps);
  // The refresh and stop test of a step; true when the run ends.
  bool RefreshAndTest(std::int32_t step, std::int32_t steps, bool with_sender);
  // Both models at every index of first..last into the chosen lists; false
  // when cancelled.
  bool EvaluateIndexes(std::int32_t first, std::int32_t last, bool stop_lists, bool nn, bool linear,
                       bool all_bars, TNNWork work);
  // The steps a view and a range calculation share: busy flags, the lists
  // emptied, both models over first..last, the reconstruction; view busy
  // stays set for the caller to clear.
  void EvaluateRange(std::int32_t first, std::int32_t last, bool stop_lists);
  void PrepareLists(bool stop_lists);
  void FillGrid(std::int32_t first, std::int32_t last);
  std::int32_t RandomCount(std::int32_t n);
  std::int32_t RandomBarOf(std::int32_t from, std::int32_t to);
  std::int32_t LeastTrainedCount(std::int32_t from, std::int32_t to) const;
  std::int32_t LeastTrainedBar(std::int32_t from, std::int32_t to, bool random);
  std::int32_t WeightedBar(std::int32_t from, std::int32_t to, bool linear_weights);
  void ComputeZones();

  TNNWorkspace& ws_;
  TUniformRandom& random_;
  TNNRunView silent_;
  bool calculation_shown_ = false;
  bool with_sender_ = false;
  std::unique_ptr<TBlockBits> input_mask_;
  TOutputSet all_outputs_;
  TOutputSet all_but_first_;
  TNNResultsGrid grid_;
  std::vector<double> grid_targets_, grid_values_;
  // What the last completed input calculation was made from.
  struct TInputsMade {
    std::uint64_t Stamp = 0;
    std::uint64_t Writes = 0;
    const TFindDynamic* Table = nullptr;
    std::uint64_t Records = 0;
    std::int32_t First = 0;
    std::int32_t Last = -1;
    std::vector<double> Axis;
  };
  bool InputsUnchanged(std::int32_t first, std::int32_t last) const;
  bool keep_inputs_ = false;
  TInputsMade inputs_made_;
};

}  // namespace pendrel
