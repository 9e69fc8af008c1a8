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
// connections' weights and last changes as spans, the value and summed
// input of each unit), the linear matrices (LinWeight, LinLastChange), the
// active-input flags, the settings and the random source. Changing a
// connection's active flag or source goes through TNeuro::SetConnection.
//
// Building and passes allocate only at build time: Forward and
// LinearForward allocate nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/math/uniform_random.h"
#include "models/neural/engine/net_inputs.h"
#include "models/neural/engine/net_settings_block.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/engine/training_regime.h"

namespace pendrel {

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

// One incoming connection as the net file stores it: 21 bytes, packed.
struct TNeuroConnection {
  static constexpr std::size_t kFileSize = 21;
  double weight = 0;
  // The weight change of the previous training step.
  double last_change = 0;
  // 1: the connection takes part in passes and training.
  std::uint8_t active = 0;
  std::uint16_t source_layer = 0;
  std::uint16_t source_unit = 0;

  void Write(std::uint8_t* at) const;
  static TNeuroConnection Read(const std::uint8_t* at);
  bool operator==(const TNeuroConnection&) const = default;
};

// One unit: its incoming connections (room for `capacity`, the first
// Count() in use), its value after activation (an input unit's: the input
// value) and its summed input before it. The connection fields are kept in
// parallel arrays of Capacity() entries, so the weights of a unit lie side
// by side for the passes.
class TNeuro {
 public:
  explicit TNeuro(std::int32_t capacity = 0);

  std::int32_t Count() const { return count_; }
  std::int32_t Capacity() const { return static_cast<std::int32_t>(weight_.size()); }
  // Appends a connection, active, with last change 0; false when full.
  bool Add(double weight, std::uint16_t source_layer, std::uint16_t source_unit);

  TNeuroConnection Connection(std::int32_t j) const;
  // Any slot below Capacity(); `count` is not changed.
  void SetConnection(std::int32_t j, const TNeuroConnection& connection);
  // The connections in use grow or shrink to `count` (0..Capacity()).
  void SetCount(std::int32_t count);

  // Capacity() entries each.
  std::span<double> Weights() { return weight_; }
  std::span<const double> Weights() const { return weight_; }
  std::span<double> LastChanges() { return last_change_; }
  std::span<const double> LastChanges() const { return last_change_; }
  std::span<const std::uint8_t> Active() const { return active_; }
  std::span<const std::uint16_t> SourceLayers() const { return source_layer_; }
  std::span<const std::uint16_t> SourceUnits() const { return source_unit_; }

  // The layer from which the connections in use come unit by unit (the
  // j-th from unit j), all active; 0 when they do not. The passes take a
  // plain dot product over such a unit.
  std::uint16_t DenseSource() const { return dense_source_; }

  double value = 0;
  double summed_input = 0;
  // Stored and read with the unit; no other use.
  std::uint8_t flag = 0;

 private:
  friend class TNeuroNet;
  void UpdateDenseSource();

  std::int32_t count_ = 0;
  std::vector<double> weight_;
  std::vector<double> last_change_;
  std::vector<std::uint8_t> active_;
  std::vector<std::uint16_t> source_layer_;
  std::vector<std::uint16_t> source_unit_;
  std::uint16_t dense_source_ = 0;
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
  // Reads a whole net file into this empty net; the regime record's bytes
  // are left in `regime_record`.
  bool Parse(std::string_view bytes, std::string& tag,
             std::span<const std::uint8_t>& regime_record);

  std::int32_t layer_count_ = 0;
  std::array<Layer, kNeuroMaxLayers> layers_;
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
};

}  // namespace pendrel
