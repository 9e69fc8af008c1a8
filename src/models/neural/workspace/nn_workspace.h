#pragma once
// The model of the neural-net workspace: what a neural-net model window
// holds and works on, without any window. A user builds a model in three
// steps: the outputs (up to 24 price events to forecast), the criteria
// (the event list the inputs are computed from) and the training of the
// net beside its linear model. The workspace owns the net, the inputs, the
// training regime, the time axis and every per-output result list, and
// rebuilds the net whenever its outputs or criteria change.
//
//   TNNWorkspace model;
//   model.Init({&table, &profile, &price_events});
//   model.BuildTimeAxis();
//   model.AddOutput(definition);
//   model.SetCriteria(list);            // rebuilds the net
//   model.NetWeightText();              // "NN Weight= 0.13 K"
//
// The frame that shows the workspace (TTPD_NN_Window) hears of the changes
// through the three callbacks; the later operations of the workspace
// (training and calculation, signals, reconstruction, the multiframe
// weights, autosave, ...) are reached through Operations, whose stand-ins
// do nothing until those operations are built.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "models/neural/engine/model_request.h"
#include "models/neural/engine/neural_inputs.h"
#include "models/neural/engine/neuro_net.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/engine/training_regime.h"
#include "price/history/price_bar.h"

namespace pendrel {

class TFindDynamic;
class TPredictorProfile;
class TPrice_Ev_TTime_Set;
struct TBT_Model_Info;
class TNNWorkspace;

inline constexpr std::int32_t kMaxNNOutputs = 24;
// Elements of each per-bar work vector: one per output or per input.
inline constexpr std::size_t kNNWorkVectorSize = 52000;
// A moment of the time axis lies at the LBC within half a second.
inline constexpr double kLbcToleranceDays = 1.0 / 172800.0;
// The current criteria of a workspace, in the program folder; a model
// request named "Current Model" reads them back.
inline constexpr char kCurrentInputsFile[] = "Pd_Inp_1$.SSS";
std::string CurrentInputsFilePath();
// The names of the outputs that the script commands set.
inline constexpr char kZigzagOutputName[] = "RDetr Zigzag";

// The result lists of one output.
struct TNNOutputResults {
  // NN and linear results over the view range and over every bar (the
  // host's projection), over the stop interval, the predictable-zone
  // values and the correlation histories.
  TQoraDoubleList NNView, LinearView, NNAll, LinearAll, NNStop, LinearStop, Zones;
  TQoraDoubleList NNCorrelations, LinearCorrelations;
  // Signal bars: NN line two, linear line two.
  std::array<TQoraIntegerList, 4> Signals;
  // The reconstruction of the output into prices, on the NN and the
  // linear list set.
  TRPO_Reconstr NNReconstruction, LinearReconstruction;

  // Empties the view, all-bars and correlation lists.
  void ClearResults();
};

// The lists of each output that a calculation filled.
enum class TNNLineSet { View, Stop, AllBars };

// The workspace's operations that other parts of the neural-net models
// build (workspace_operations.h gives the model's own, the frame adds its
// controls); each stand-in here does nothing (GenerateInputSet generates
// no criteria).
class TNNWorkspaceOperations {
 public:
  virtual ~TNNWorkspaceOperations() = default;
  // The colour swatch's colour into the first output, and the first
  // output's colour back to the swatch and the host.
  virtual void StoreLineColor(TNNWorkspace&) {}
  virtual void ShowLineColor(TNNWorkspace&) {}
  virtual void AutoSaveNet(TNNWorkspace&) {}
  // The lines of `set` from the LBC to `end` summed up from the neutral
  // level.
  virtual void ReconstructLines(TNNWorkspace&, std::int32_t /*end*/, TNNLineSet /*set*/) {}
  // Bit 0 the diagram lines' signals, bit 1 the projection lines'
  // (workspace_signals.h).
  virtual void CalculateSignals(TNNWorkspace&, int /*flags*/) {}
  // The inputs the multiframe regime leaves out for a pair of bars, and
  // the weights of the others (1.0 each unless the regime lowers them).
  virtual void MultiframeExcludedInputs(TNNWorkspace&, std::int32_t /*a*/, std::int32_t /*b*/,
                                        TBlockBits& /*mask*/) {}
  virtual void MultiframeInputWeights(TNNWorkspace&, std::int32_t /*a*/, std::int32_t /*b*/,
                                      std::vector<double>& /*weights*/) {}
  // The minimum-occurrence filter after the input calculation.
  virtual void UpdateActiveInputs(TNNWorkspace&) {}
  // Price data were added to the main history.
  virtual void ExtendToNewBars(TNNWorkspace&) {}
  // The criteria of a generated model request into `criteria`; with
  // `preview` the user looks at what generated them before they go on.
  virtual void GenerateInputSet(TNNWorkspace&, const TBT_Model_Info&, TEvList& /*criteria*/,
                                bool /*preview*/) {}
  // The stop list after a rebuild of the net.
  virtual void RefillStopList(TNNWorkspace&) {}
  // The reconstruction and signal switches of the view.
  virtual void ApplyReconstructionSwitch(TNNWorkspace&) {}
  virtual void ApplySignalSwitch(TNNWorkspace&) {}
  // Shows the stop controls of the chosen stop option.
  virtual void ApplyStopOption(TNNWorkspace&) {}
};

// What the main window hands the workspace; none of it is owned.
struct TNNWorkspaceLinks {
  TFindDynamic* Table = nullptr;
  TPredictorProfile* Profile = nullptr;
  TPrice_Ev_TTime_Set* PriceEvents = nullptr;
};

// The view range around the LBC as pixel positions (table bars) of the
// main chart: half the room right of the LBC, held to 20..365, each end
// held to 1..chart width.
struct TNNViewRange {
  std::int32_t First = 1;
  std::int32_t Last = 1;
};
TNNViewRange ViewRangeAroundLbc(std::int32_t chart_width, std::int32_t lbc_pixel);

class TNNWorkspace {
 public:
  TNNWorkspace();
  ~TNNWorkspace();
  TNNWorkspace(const TNNWorkspace&) = delete;
  TNNWorkspace& operator=(const TNNWorkspace&) = delete;

  // Makes the time axis, the outputs, the criteria, a net of 3 layers and
  // no inputs, the inputs, the regime, the per-output lists and the work
  // vectors, and sets the view range around the LBC. Table and profile
  // must outlive the workspace (until Done).
  void Init(const TNNWorkspaceLinks& links);
  // Frees what Init made; the workspace is destroyed from then on.
  void Done();
  bool Initialised() const { return Net != nullptr; }

  // The moments of every loaded bar, then the future moments a bar length
  // apart up to the last moment of the table's range (only trading times
  // when the program's trading-calendar option is on); the regime's
  // weights, the LBC index, the training counts and the pair list follow.
  void BuildTimeAxis();

  // Time-axis indexes (0 is the first bar). The first index within half a
  // second of the LBC, else the last at or before it (-1 when none is).
  std::int32_t LbcIndex() const;
  // The same for the moment of the last loaded bar.
  std::int32_t LastBarIndex() const;
  // The last index at or before the verification end, else the last index.
  std::int32_t VerifyEndIndex() const;
  // Loaded bars - 1 - LbcIndex(), at least 0.
  std::int32_t BarsAfterLbc() const;
  // Days from the training start and from the first moment to the LBC.
  double TrainingIntervalDays() const;
  double HistoryDaysBeforeLbc() const;

  // The outputs' full names into the net's output-name string, each
  // followed by "@" (cut to 255 characters); then OnOutputsListed.
  void FillOutputLists();
  // A new net of the kept settings block for the criteria and outputs, its
  // result lists emptied; nothing while the inputs are locked, without
  // criteria or without outputs.
  void RebuildNet();

  // Outputs. Each change clears calculated, lists the outputs and rebuilds
  // the net; all but the script setters also clear the net file name and
  // ask for a repaint.
  //
  // False at kMaxNNOutputs outputs, nothing added.
  bool AddOutput(const TOutputDefinition& def);
  // False, nothing changed, for an index outside the outputs.
  bool DeleteOutput(std::int32_t index);
  void DeleteAllOutputs();
  // The outputs of a "*.nn_out" file replace the workspace's.
  void ReadOutputsFile(const std::string& file_name);
  // One output of the definition, drawn in NewOutputColor; the net file
  // name stays and nothing is repainted.
  void SetSingleOutput(const TOutputDefinition& def);
  // The script commands' outputs on a price index: the detrended zigzag of
  // reversal `percent` (0 < percent < 100, else nothing), a standard price
  // field (nothing outside the field table), a relative oscillator of the
  // period (at least 1, else nothing). False when nothing changed.
  bool SetZigzagOutput(double percent);
  bool SetStandardOutput(std::int32_t field);
  // The field by its name, letter case and surrounding blanks ignored.
  bool SetStandardOutputByName(const std::string& name);
  bool SetRelOscOutput(std::int32_t period);
  // Copies of the outputs of another model (at most kMaxNNOutputs); with
  // `refresh` the host's colour goes to the first and the change is made
  // known as above.
  void SetOutputs(const TOutputList& outputs, bool refresh);

  // Criteria. Each change makes new inputs, clears calculated, rebuilds
  // the net and clears the net file name.
  //
  // The list after the criteria master (orb shift mode switched on).
  void SetCriteria(const TEvList& criteria);
  // A "*.hyp" model file; false, nothing changed, when it holds no event.
  bool ReadCriteriaFile(const std::string& file_name);
  // The event set that a back-testing model names: a file of "Lib",
  // "Current Model" (kCurrentInputsFile, only while the workspace has 2
  // criteria or more) or a generated set. -1, nothing changed, when the set
  // does not exist; -1 after the criteria were replaced when it yields
  // fewer than 2 of them (no new inputs, no rebuild); 0 once the inputs,
  // the hidden units and the NN/linear choice are set and the net rebuilt.
  // With `preview` a generated set waits for the user before it is taken.
  int SetInputsFromRequest(const TBT_Model_Info& model, bool preview = false);
  // New inputs from the criteria, attached to the net.
  void RecreateInputs();

  // The net's model mode: 0 NN and linear, 1 NN only, 2 linear only.
  void SetModelMode(std::int32_t mode);

  // "N. Inp/N. Out=" + the LBC's pixel over the criteria ("%5.1f"), or
  // "No Inputs" below 2 criteria.
  std::string NetInputsText() const;
  // "NN Weight=" + the weight count in thousands ("%5.2f") + " K"; empty
  // without a net.
  std::string NetWeightText() const;
  // criteria "(" inputs ")->" hidden "->" outputs, with "-> " between two
  // hidden layers; criteria " inputs->" outputs " outputs" without a net.
  std::string NetShapeText() const;

  // Links.
  TFindDynamic* Table = nullptr;
  TPredictorProfile* Profile = nullptr;
  TPrice_Ev_TTime_Set* PriceEvents = nullptr;

  // Busy and mode flags.
  std::uint8_t RunnerMode = 0;  // 1 while the back-testing runner drives the workspace
  std::uint8_t RunnerBreak = 0;
  std::uint8_t InputsLock = 0;
  std::int32_t StepsWithoutSender = 1;
  std::uint8_t CalculationBreak = 0;
  std::uint8_t ViewBusy = 0;
  std::uint8_t ViewRunning = 0;
  std::uint8_t Calculated = 0;
  std::uint8_t CancelCalculation = 0;
  std::uint8_t StopTraining = 0;
  std::uint8_t Pause = 0;
  std::uint8_t Training = 0;
  std::uint8_t Closing = 0;
  std::uint8_t Destroyed = 0;
  std::uint8_t DrawingEnabled = 0;
  std::uint8_t DrawingSuspended = 0;
  // The view lists hold the reconstruction since their last calculation.
  std::uint8_t ViewReconstructed = 0;

  // Time-axis indexes of the last view calculation, and the view range as
  // pixel positions of the main chart.
  std::int32_t ViewFirstIndex = 0;
  std::int32_t ViewLastIndex = 0;
  std::int32_t ViewFirst = 1;
  std::int32_t ViewLast = 1;
  // Half of the largest window of the price-window criteria; -1 for none.
  std::int32_t WindowHalfWidth = -1;
  std::int32_t InputCount = 0;
  std::int32_t LbcAxisIndex = 0;
  std::int32_t TrainingStart = 0;
  std::int32_t TotalSteps = 0;
  std::int32_t LinearResets = 0;
  std::int32_t StepsSinceReset = 0;
  std::int32_t FirstHiddenBar = 0;

  // At most 50 characters.
  std::string Caption;
  // -1 until the main window gives one.
  std::int64_t LineColor = -1;
  // The colour of new outputs.
  std::uint32_t NewOutputColor = 0x0000FF;
  // Empty once the model changed since it was saved or read.
  std::string NetFileName;

  TQoraDoubleList TimeAxis;
  TQoraIntegerList TrainingCounts;
  // The first and the last moment of the time axis.
  TQoraDoubleAndDoubleList PairList;
  TOutputList Outputs;
  TEvList Criteria;
  std::unique_ptr<TInputs> Inputs;
  std::unique_ptr<TNeuroNet> Net;
  std::unique_ptr<TTrainingRegime> Regime;
  // Made by Init, one per possible output.
  std::array<std::unique_ptr<TNNOutputResults>, kMaxNNOutputs> Results;
  TQoraIntegerList StepList;
  // The NN result, linear result and target of each output at the bar in
  // work, and the per-input weights of a calculated and of a trained bar.
  std::vector<double> NNValues, LinearValues, Targets, CalculationWeights, TrainingWeights;
  std::array<double, 7> ReferenceValues{};
  std::array<std::int32_t, 3> ControlCounts{};
  TQoraDoubleList StatisticList;
  TQoraIntegerList CountList;
  // Bars of the history hidden after the LBC during a back test; held by
  // value, so that hiding them again at the next shift reuses the room.
  std::vector<TSingle_Time_Set> HiddenBars;
  // Per mark: bar index, kind (+1 buy, -1 sell), win flag (+1, -1, 0).
  TQoraDoubleAndDoubleList TradeMarks;

  std::unique_ptr<TNNWorkspaceOperations> Operations;

  // The output list changed (names, selection); the net was rebuilt; the
  // main chart should repaint.
  std::function<void()> OnOutputsListed;
  std::function<void()> OnNetRebuilt;
  std::function<void()> OnRepaint;

 private:
  // Index of the first moment within the tolerance of t, else the last at
  // or before it; -1 when none.
  std::int32_t AxisIndexAt(double t) const;
  void OutputsChanged(bool user_change);
  void CriteriaChanged();
  // The single price-index output of the script setters.
  void SetIndexOutput(const TPriceIndexRecord& index, const std::string& name);
  std::int32_t LoadedBars() const;
};

}  // namespace pendrel
