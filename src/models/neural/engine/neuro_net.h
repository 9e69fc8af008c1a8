#pragma once
// The neural-net engine: a feed-forward net of 3 or 4 fully connected layers
// and, beside it, a linear model that maps the same inputs straight onto the
// same outputs (one weight per input and output, no constant term).
//
// Numbering: layers run from 1 (the input layer) to LayerCount() (the
// output layer); units, inputs and outputs from 0. A connection leads from a
// unit of a lower layer to a unit of a higher one and is kept by its target
// unit (TNeuro).
//
// Use:
//   TNeuroNet net(3, &inputs, NNSettings(), ProgramRandom());
//   net.Build3(inputs.Count(), net.Block.HiddenUnits, outputs);  // random weights
//   net.MarkActiveInputs(bar, lbc);           // per training bar
//   std::vector<double> values(net.ValuesRoom()), scales(inputs.Count(), 1.0);
//   net.Forward(bar, lbc, false, scales, values, -1, false);   // values[o] per output
//   net.LinearForward(bar, lbc, scales, values, -1);
//   net.SaveToFile(path, regime);  auto loaded = TNeuroNet::CreateFromFile(path, regime, ...);
//
// The net reads the program-wide neural-net settings (initial weight ranges,
// input noise, the logistic gain) through the TNNSettings it is handed, and
// draws every random number (weights, noise) from the TUniformRandom it is
// handed, in a fixed order, so a seeded generator repeats a build bit for
// bit. Both must outlive the net. Inputs are attached, never owned.
//
// Values: kMissing (1e10) means "no value" everywhere. An input without a
// value, or one whose active flag is clear, enters the net as 0.0; an
// output beyond +-100 (or not finite) comes back as kMissing. The linear
// pass skips inputs without a value.
//
// For the training steps the net gives access to its units (Unit: the
// connections with their weights and last changes, the value and summed
// input of each unit), the linear matrices (LinWeight, LinLastChange), the
// active-input flags, the settings and the random source. A connection's
// source changes only through TNeuro::SetConnection.
//
// Building and passes allocate only at build time: Forward and
// LinearForward allocate nothing.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/lists/bit_sets.h"
#include "foundation/math/uniform_random.h"
#include "models/neural/engine/net_inputs.h"
#include "models/neural/engine/net_settings_block.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/engine/training_regime.h"

namespace pendrel {

class TSimpleInputSSearch;

inline constexpr std::int32_t kNeuroMaxLayers = 5;
// Units per layer, and inputs.
inline constexpr std::int32_t kNeuroMaxUnits = 52000;
// What a missing or masked input enters the net as.
inline constexpr double kMissingInputValue = 0.0;
// Probe values of Forward: no probe, and every input at 1.0.
inline constexpr std::int32_t kNoProbe = -1;
inline constexpr std::int32_t kProbeAllInputs = -1000;

// The message of a net file that cannot be read, shown in a message box
// with an empty caption and an OK button.
inline constexpr char kInvalidNetFileMessage[] =
    "Invalid NN Format !\r\nWe recommend to train this neural net once again.";

// low + u (high - low) for a uniform draw u; drawn once more when that is
// exactly 0, so a random weight is not 0 but by a second chance.
double RandomBetween(TUniformRandom& random, double low, double high);

// One incoming connection, packed as the net file stores it: 21 bytes
// (weight at 0, last change at 8, active at 16, source layer at 17, source
// unit at 19, little-endian), so a unit's connections are written as one
// block and read in place. `TNeuroConnection c{}` is all zeros. Its fields
// are read and assigned as values: a reference or pointer to one may be
// misaligned (pass double{c.weight}, not c.weight, to a const double&).
#pragma pack(push, 1)
struct TNeuroConnection {
  static constexpr std::size_t kFileSize = 21;
  double weight;
  // The weight change of the previous training step.
  double last_change;
  // 1: the connection takes part in passes and training.
  std::uint8_t active;
  std::uint16_t source_layer;
  std::uint16_t source_unit;

  bool operator==(const TNeuroConnection&) const = default;
};
#pragma pack(pop)
static_assert(sizeof(TNeuroConnection) == TNeuroConnection::kFileSize &&
              offsetof(TNeuroConnection, last_change) == 8 &&
              offsetof(TNeuroConnection, active) == 16 &&
              offsetof(TNeuroConnection, source_layer) == 17 &&
              offsetof(TNeuroConnection, source_unit) == 19);

// One unit: its incoming connections (room for Capacity(), the first
// Count() in use), its value after activation (an input unit's: the input
// value) and its summed input before it.
class TNeuro {
 public:
  TNeuro(TNeuro&&) noexcept = default;
  TNeuro& operator=(TNeuro&&) noexcept = default;
  TNeuro(const TNeuro&) = delete;
  TNeuro& operator=(const TNeuro&) = delete;

  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return capacity_; }
  // Appends a connection, active, with last change 0; false when full.
  bool Add(double weight, std::uint16_t source_layer, std::uint16_t source_unit);

  // All Capacity() connections. Weights, last changes and active flags may
  // be changed in place; a connection's source changes only through
  // SetConnection, since the passes rely on DenseSource().
  std::span<TNeuroConnection> Connections() { return {connections_, Room()}; }
  std::span<const TNeuroConnection> Connections() const { return {connections_, Room()}; }
  // Slot j below Capacity() (std::out_of_range otherwise); Count() stays.
  TNeuroConnection Connection(std::int32_t j) const;
  void SetConnection(std::int32_t j, const TNeuroConnection& connection);
  // The connections in use grow or shrink to `count` (0..Capacity()).
  void SetCount(std::int32_t count);
  // A new weight RandomBetween(-variance, variance) x scale for every
  // connection in use (drawn up to three more times while exactly 0), and
  // no last change.
  void RandomizeWeights(double scale, double variance, TUniformRandom& random);

  // The layer from which the connections in use come unit by unit (the
  // j-th from unit j); 0 when they do not. The passes then take the values
  // of that layer side by side.
  std::uint16_t DenseSource() const { return dense_source_; }

  double value = 0;
  double summed_input = 0;
  // Stored and read with the unit; no other use.
  std::uint8_t flag = 0;

 private:
  friend class TNeuroNet;
  // The connections live in their net's storage, one block for all units.
  TNeuro(TNeuroConnection* room, std::int32_t capacity) : connections_(room), capacity_(capacity) {}
  std::size_t Room() const { return static_cast<std::size_t>(capacity_); }
  void UpdateDenseSource();

  TNeuroConnection* connections_ = nullptr;
  std::int32_t capacity_ = 0;
  std::int32_t count_ = 0;
  std::uint16_t dense_source_ = 0;
};

// Training steps. The outputs trained in a step: bit o for output o (outputs
// above 255 never are).
using TOutputSet = std::bitset<256>;
inline constexpr std::int32_t kOrbStepWindow = 300;
inline constexpr double kStartOrbRate = 0.001;
inline constexpr double kStartOrbMomentum = 0.8;
// Bounds of one orb or shift step and of the orb.
inline constexpr double kMaxOrbStep = 0.3;
inline constexpr double kMinOrb = 0.5;

// Where a training step reports the mean orb step of a window; may be absent.
class TTrainingProgress {
 public:
  virtual ~TTrainingProgress() = default;
  virtual void SetCaption(const std::string& caption) = 0;
};

class TNeuroNet {
 public:
  // An empty net: the block's defaults, `layer_count` as the layer count
  // (no units), no linear model, every active-input flag clear.
  TNeuroNet(std::int32_t layer_count, TInputsAbstract* inputs, const TNNSettings& settings,
            TUniformRandom& random);
  TNeuroNet(const TNeuroNet&) = delete;
  TNeuroNet& operator=(const TNeuroNet&) = delete;

  // Reads a net file. Never null: a file that cannot be read (missing,
  // another format tag, truncated, a net without layers or with a
  // connection to no unit) gives an empty net with LayerCount() 0, the
  // message kInvalidNetFileMessage shown, and `regime` left as it was;
  // otherwise the stored regime is read into `regime`. The net has no
  // inputs attached; the caller attaches its own before any pass.
  static std::unique_ptr<TNeuroNet> CreateFromFile(const std::string& file_name,
                                                   TTrainingRegime& regime,
                                                   const TNNSettings& settings,
                                                   TUniformRandom& random);
  // Writes the net file through a safe replace: the block (its weight
  // count, input count and topology set first), `regime`, every unit with
  // its whole capacity, the linear weights. False, nothing written, for a
  // net that is not built or when the file cannot be written.
  bool SaveToFile(const std::string& file_name, const TTrainingRegime& regime);
  // The bytes SaveToFile writes (the block's counts and topology set first),
  // for a caller that writes the net together with other files; empty for a
  // net that is not built.
  std::string FileImage(const TTrainingRegime& regime);

  // A fresh net of random weights: layer sizes as given (3 or 4 layers),
  // fan-ins 1 and then the size of the layer below, every unit fully
  // connected from the layer below, a random linear model of inputs x
  // outputs. False, the net as it was, for another layer count, a size
  // below 1 or above kNeuroMaxUnits, or too little memory. The active-input
  // flags stay as they are.
  bool Build(std::span<const std::int32_t> layer_sizes);
  bool Build3(std::int32_t inputs, std::int32_t hidden, std::int32_t outputs);
  bool Build4(std::int32_t inputs, std::int32_t hidden1, std::int32_t hidden2,
              std::int32_t outputs);

  // Adds a connection between two units (swapped so that it leads upwards).
  // Within layer 1 it only sets the input unit's own first weight. A full
  // target unit, or a layer or unit that does not exist, refuses (false).
  bool Connect(std::int32_t from_layer, std::int32_t from_unit, std::int32_t to_layer,
               std::int32_t to_unit, double weight);

  // 1 + the sum over layers 2..LayerCount() of size x fan-in; 1 below 2
  // layers.
  std::int64_t WeightCount() const;
  // "12->32->3".
  std::string Topology() const;

  // Sets the active flag of every input that has a value other than 0 at
  // the bar. Flags are only set here and cleared by ClearActiveInputs.
  void MarkActiveInputs(std::int32_t bar, std::int32_t lbc_index);
  bool InputActive(std::int32_t input) const;
  void ClearActiveInputs();

  // The forward pass at a bar. `scales` holds a scale per input (the
  // workspace passes 1.0 while training), `values` room for ValuesRoom()
  // doubles; on return values[o] holds output o (and the entries above the
  // outputs the inputs as the net took them). `probe` >= 0 sets that input
  // to 1.0 and every other to 0.0, kProbeAllInputs every input to 1.0;
  // `cycles_only` gives the cycle inputs 1.0 and the others 0.0. False,
  // nothing computed, when the net is not built, no inputs are attached or
  // the arrays are too short.
  bool Forward(std::int32_t bar, std::int32_t lbc_index, bool use_all_inputs,
               std::span<const double> scales, std::span<double> values, std::int32_t probe,
               bool cycles_only);
  // The net's response to input k alone at 1.0, every other input at 0.0.
  bool ForwardProbe(std::int32_t k, std::span<double> values);
  // The null mode: every input at the no-value level.
  bool ForwardNull(std::span<double> values);
  // The linear model's output per output into values[o]. The probe works as
  // in Forward (kProbeAllInputs sets every input to 0.0 here). A step whose
  // sum is not finite sets that weight, its last change and the output so
  // far to 0, and the pass goes on.
  bool LinearForward(std::int32_t bar, std::int32_t lbc_index, std::span<const double> scales,
                     std::span<double> values, std::int32_t probe);
  // Entries the value arrays of the passes need: max(inputs, input units,
  // outputs).
  std::size_t ValuesRoom() const;

  // 0 both models, 1 the net alone, 2 the linear model alone (0 when
  // neither is on). SetModelMode ignores other values.
  std::int32_t GetModelMode() const;
  void SetModelMode(std::int32_t mode);
  // ---- Training (neural_training.cpp) ----
  //
  // One back-propagation step with momentum at a bar, after the forward
  // pass at that bar: `outputs` its outputs, `targets` the targets, one per
  // output (kMissing: that output is not trained), `eta` and `mu` the rate
  // and momentum. `mask` (may be null) excludes the inputs whose bit is set
  // from the hidden-layer update. With the net as orb driver, every
  // hidden-layer update moves the orb and shift of its event input. A
  // change that would not be finite leaves that connection as it was.
  // Nothing happens for a net that is not built or arrays that are short.
  void TrainStep3(const TTrainingRegime& regime, std::int32_t bar, double eta, double mu,
                  std::span<const double> outputs, std::span<const double> targets,
                  TTrainingProgress* progress, const TBlockBits* mask,
                  const TOutputSet& output_set);
  void TrainStep4(const TTrainingRegime& regime, std::int32_t bar, double eta, double mu,
                  std::span<const double> outputs, std::span<const double> targets,
                  TTrainingProgress* progress, const TBlockBits* mask,
                  const TOutputSet& output_set);
  // One delta-rule step of the linear model at the bar, after the linear
  // pass (`outputs` its outputs). Inputs without a value, disabled inputs
  // and those the mask excludes keep their weights. A weight whose update is
  // not finite becomes 0 (its last change still the step's).
  void TrainLinearStep(const TTrainingRegime& regime, std::int32_t bar, double eta_lin, double mu,
                       std::int32_t lbc_index, std::span<const double> outputs,
                       std::span<const double> targets, TTrainingProgress* progress,
                       const TBlockBits* mask);
  // One orb step and one shift step of an event input along the gradient
  // term g, divided by w; bounded steps, the orb within [0.5, the event's
  // orb] and the shift within half the orb either way.
  void OptimizeShiftStep(TSimpleInputSSearch& input, std::int32_t bar, double w, double g,
                         TTrainingProgress* progress);
  // Clears the active-input flags and gives every connection and linear
  // weight a new random value, every last change 0.
  void RandomizeWeights();
  // Divides the linear weights and last changes below 1e10 by 3.
  void ShrinkLinearWeights();
  // The orb rate and momentum back to their start, the window and the global
  // step count to 0, and the last orb and shift steps of the attached event
  // inputs to 0.
  void ResetLearningRates();
  double OrbRate() const { return orb_rate_; }
  void SetOrbRate(double rate) { orb_rate_ = rate; }
  double OrbMomentum() const { return orb_momentum_; }
  std::int32_t OrbWindowCount() const { return window_count_; }
  double OrbStepSum() const { return step_sum_; }
  // Training steps since the last reset; the workspace adds one per step.
  std::int32_t GlobalStep() const { return global_step_; }
  void SetGlobalStep(std::int32_t step) { global_step_ = step; }
  // Error terms of the last step: layer 2..LayerCount(), unit.
  double ErrorTerm(std::int32_t layer, std::int32_t unit) const;

  // Which model's error drives the orb optimisation: with driver 0 the net
  // when it is used, else the linear model; with driver 1 the linear model
  // when used, else the net; otherwise neither.
  TOrbDriverKind OrbDriver() const;

  // The activation of a layer (2..5) applied to a summed input.
  double Activate(std::int32_t layer, double x) const;

  std::int32_t LayerCount() const { return layer_count_; }
  // Layers 1..kNeuroMaxLayers; 0 outside.
  std::int32_t LayerSize(std::int32_t layer) const;
  std::int32_t FanIn(std::int32_t layer) const;
  std::int32_t ConnectionTotal(std::int32_t layer) const;
  // Every layer 1..LayerCount() has units.
  bool IsBuilt() const;
  std::int32_t OutputCount() const { return IsBuilt() ? LayerSize(layer_count_) : 0; }
  // layer 1..LayerCount(), unit 0..LayerSize(layer) - 1; std::out_of_range
  // outside.
  TNeuro& Unit(std::int32_t layer, std::int32_t unit);
  const TNeuro& Unit(std::int32_t layer, std::int32_t unit) const;

  // The linear model: LinRows() inputs x LinCols() outputs (0 x 0 before a
  // build).
  std::int32_t LinRows() const { return lin_rows_; }
  std::int32_t LinCols() const { return lin_cols_; }
  double& LinWeight(std::int32_t input, std::int32_t output) {
    return lin_weights_[Lin(input, output)];
  }
  double LinWeight(std::int32_t input, std::int32_t output) const {
    return lin_weights_[Lin(input, output)];
  }
  double& LinLastChange(std::int32_t input, std::int32_t output) {
    return lin_last_change_[Lin(input, output)];
  }
  double LinLastChange(std::int32_t input, std::int32_t output) const {
    return lin_last_change_[Lin(input, output)];
  }

  void SetInputs(TInputsAbstract* inputs) { inputs_ = inputs; }
  TInputsAbstract* Inputs() const { return inputs_; }
  const TNNSettings& Settings() const { return settings_; }
  TUniformRandom& Random() const { return random_; }

  // Kept across rebuilds by the workspace and stored in the net file.
  TNetSettingsBlock Block;

 private:
  struct Layer {
    std::int32_t size = 0;
    std::int32_t fan_in = 0;
    std::int32_t connections = 0;
    std::vector<TNeuro> units;
  };

  std::size_t Lin(std::int32_t input, std::int32_t output) const {
    return static_cast<std::size_t>(input) * static_cast<std::size_t>(lin_cols_) +
           static_cast<std::size_t>(output);
  }
  Layer& LayerAt(std::int32_t layer) { return layers_[static_cast<std::size_t>(layer - 1)]; }
  const Layer& LayerAt(std::int32_t layer) const {
    return layers_[static_cast<std::size_t>(layer - 1)];
  }
  void CountConnections();
  // Steps 4 to 7 of the forward pass: the input units from values, the
  // layers above, the outputs back into values.
  void Propagate(std::span<double> values);
  void SizeScratch();
  // Linear output o over the first `used` inputs of the pass, the fault
  // rule applied at every step.
  double LinearOutputChecked(std::int32_t o, std::size_t used);
  std::string FileBytes(const TTrainingRegime& regime) const;
  // Reads a whole net file (kept as the net's storage) into this empty
  // net; the regime record's bytes are left in `record`.
  bool Parse(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size, std::string& tag,
             std::span<const std::uint8_t>& record);
  bool CheckSources(TNeuro& unit, const std::array<std::int32_t, kNeuroMaxLayers + 1>& sizes) const;

  // Training helpers (neural_training.cpp).
  double Slope(std::int32_t layer, const TNeuro& unit) const;
  bool PrepareTraining(std::span<const double> outputs, std::span<const double> targets,
                       const TBlockBits* mask);
  void OutputErrorTerms(const TTrainingRegime& regime, std::span<const double> outputs,
                        std::span<const double> targets, const TOutputSet& output_set, double gain);
  void HiddenErrorTerms(std::int32_t layer);
  void UpdateUpperLayer(std::int32_t layer, double eta, double mu);
  void UpdateFirstHiddenLayer(std::int32_t bar, double eta, double mu, TTrainingProgress* progress);
  void LinearStepRows(double eta_lin, double mu, std::int32_t n_in, std::int32_t n_out,
                      std::span<const double> outputs, std::span<const double> targets);
  void TrainSteps(std::int32_t layers, const TTrainingRegime& regime, std::int32_t bar, double eta,
                  double mu, std::span<const double> outputs, std::span<const double> targets,
                  TTrainingProgress* progress, const TBlockBits* mask,
                  const TOutputSet& output_set);

  std::int32_t layer_count_ = 0;
  std::array<Layer, kNeuroMaxLayers> layers_;
  // The connections of every unit: a block of the build, or the bytes of
  // the net file read (each unit's room lies in it as the file stores it).
  std::unique_ptr<std::uint8_t[]> storage_;
  std::vector<std::uint8_t> active_inputs_;
  std::int32_t lin_rows_ = 0;
  std::int32_t lin_cols_ = 0;
  std::vector<double> lin_weights_;
  std::vector<double> lin_last_change_;
  TInputsAbstract* inputs_;
  const TNNSettings& settings_;
  TUniformRandom& random_;
  // The values of the layer below the one being computed, side by side;
  // the inputs of the linear pass and the indices of those it takes.
  std::vector<double> below_;
  std::vector<double> linear_x_;
  std::vector<std::int32_t> linear_used_;
  // Training: the error terms and slopes of layers 2..5 (index layer - 2),
  // the input mask of the step as bytes, the linear step's input values.
  std::array<std::vector<double>, kNeuroMaxLayers - 1> error_terms_;
  std::array<std::vector<double>, kNeuroMaxLayers - 1> slopes_;
  std::vector<std::uint8_t> excluded_;
  bool any_excluded_ = false;
  std::vector<double> train_x_;
  std::vector<double> train_rate_e_;
  double orb_rate_ = kStartOrbRate;
  double orb_momentum_ = kStartOrbMomentum;
  double step_sum_ = 0;
  std::int32_t window_count_ = 0;
  std::int32_t global_step_ = 0;
};

// One training step of the net: TrainStep3 or TrainStep4 by its layer
// count, nothing for another.
void SelectTrainingAlgorithm(TNeuroNet& net, const TTrainingRegime& regime, std::int32_t bar,
                             double eta, double mu, std::span<const double> outputs,
                             std::span<const double> targets, TTrainingProgress* progress,
                             const TBlockBits* mask, const TOutputSet& output_set);

}  // namespace pendrel
