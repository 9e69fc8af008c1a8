/*
 * Builds the layered net with its parallel linear model and computes the outputs of both. Build
 * lays out one storage block, hands each unit a slice of it and fills the slices through Connect,
 * which ends in TNeuro::Add. Forward, ForwardProbe and ForwardNull differ only in how they fill
 * the input values; all three then hand the same array to Propagate, which overwrites its front
 * with the outputs. LinearForward runs separately on its own matrix and may zero weights while it
 * computes. A pass needs a successful build first, and Forward and LinearForward also need
 * attached inputs.
 */
#include "models/neural/engine/neuro_net.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "foundation/math/missing_value.h"

namespace pendrel {

double RandomBetween(TUniformRandom& random, double low, double high) {
  double r = low + random.Value() * (high - low);
  // With low -0.5 and high 0.5 a draw of 0.5 gives exactly 0 and costs a second draw. With low and
  // high both 0, each call uses two draws and still returns 0, so the range setting also changes
  // how far the generator advances.
  if (r == 0) r = low + random.Value() * (high - low);
  return r;
}

// ---- TNeuro ---------------------------------------------------------------

bool TNeuro::Add(double weight, std::uint16_t source_layer, std::uint16_t source_unit) {
  // Capacity is fixed when the net is laid out. Writing past it would land in the slice of the
  // next unit, as all units share one block.
  if (count_ >= capacity_) return false;
  connections_[static_cast<std::size_t>(count_)] = {weight, 0.0, 1, source_layer, source_unit};
  // Still unit by unit from one layer when this one continues the run.
  const bool continues = count_ == 0 || (dense_source_ != 0 && source_layer == dense_source_);
  // Compared before count_ goes up, so the new connection must come from the unit whose number is
  // its slot. Sources 0, 1, 2 of layer 1 keep the value at 1; a following source 5 sets it to 0,
  // and later calls leave it at 0, because a run once broken cannot continue.
  dense_source_ = continues && source_unit == count_ ? source_layer : 0;
  ++count_;
  return true;
}

TNeuroConnection TNeuro::Connection(std::int32_t j) const {
  if (j < 0 || j >= capacity_) throw std::out_of_range("no such connection");
  return connections_[static_cast<std::size_t>(j)];
}

// Any slot within the capacity can be written, also one beyond those in use. The rescan looks only
// at slots in use, so such a write takes effect on the dense source once SetCount reaches it.
void TNeuro::SetConnection(std::int32_t j, const TNeuroConnection& c) {
  if (j < 0 || j >= capacity_) throw std::out_of_range("no such connection");
  connections_[static_cast<std::size_t>(j)] = c;
  UpdateDenseSource();
}

void TNeuro::SetCount(std::int32_t count) {
  // Growing exposes whatever the slots already hold. Slots untouched since a build are all zeros,
  // with source layer 0, which makes the dense source 0 and which Propagate skips.
  count_ = std::clamp(count, 0, capacity_);
  UpdateDenseSource();
}

// Rescans the connections in use and keeps the layer of slot 0 only if each slot j comes from unit
// j of that layer. Propagate then indexes the values by slot without reading the sources, so a
// stale result here would pair weights with the wrong units.
void TNeuro::UpdateDenseSource() {
  std::uint16_t layer = count_ > 0 ? connections_[0].source_layer : 0;
  for (std::int32_t j = 0; j < count_ && layer != 0; ++j) {
    const TNeuroConnection& c = connections_[static_cast<std::size_t>(j)];
    if (c.source_layer != layer || c.source_unit != j) layer = 0;
  }
  dense_source_ = layer;
}

// ---- TNeuroNet: construction ----------------------------------------------

TNeuroNet::TNeuroNet(std::int32_t layer_count, TInputsAbstract* inputs, const TNNSettings& settings,
                     TUniformRandom& random)
    : layer_count_(std::clamp(layer_count, 0, kNeuroMaxLayers)),
      active_inputs_(static_cast<std::size_t>(kNeuroMaxUnits), 0),
      inputs_(inputs),
      settings_(settings),
      random_(random) {}

bool TNeuroNet::Build3(std::int32_t inputs, std::int32_t hidden, std::int32_t outputs) {
  const std::array<std::int32_t, 3> sizes{inputs, hidden, outputs};
  return Build(sizes);
}

bool TNeuroNet::Build4(std::int32_t inputs, std::int32_t hidden1, std::int32_t hidden2,
                       std::int32_t outputs) {
  const std::array<std::int32_t, 4> sizes{inputs, hidden1, hidden2, outputs};
  return Build(sizes);
}

bool TNeuroNet::Build(std::span<const std::int32_t> sizes) {
  const std::int32_t n = static_cast<std::int32_t>(sizes.size());
  if (n < 3 || n > 4) return false;
  for (std::int32_t size : sizes)
    if (size < 1 || size > kNeuroMaxUnits) return false;
  const std::int32_t rows = sizes.front(), cols = sizes.back();
  // Everything is prepared in locals and moved into the members only after the try block, so
  // running out of memory in it leaves the old net usable.
  std::array<Layer, kNeuroMaxLayers> fresh;
  std::unique_ptr<std::uint8_t[]> storage;
  std::vector<double> weights, changes;
  try {
    // Counts connections, not bytes: for sizes 12, 32 and 3 it is 12 x 1 + 32 x 12 + 3 x 32 = 492,
    // or 10332 bytes at 21 bytes each.
    std::size_t room = 0;
    for (std::int32_t l = 1; l <= n; ++l)
      room += static_cast<std::size_t>(sizes[static_cast<std::size_t>(l - 1)]) *
              static_cast<std::size_t>(l == 1 ? 1 : sizes[static_cast<std::size_t>(l - 2)]);
    // make_unique zeroes the block, so slots not yet added read as inactive with source layer 0.
    storage = std::make_unique<std::uint8_t[]>(room * sizeof(TNeuroConnection));
    auto* next = reinterpret_cast<TNeuroConnection*>(storage.get());
    for (std::int32_t l = 1; l <= n; ++l) {
      Layer& layer = fresh[static_cast<std::size_t>(l - 1)];
      layer.size = sizes[static_cast<std::size_t>(l - 1)];
      layer.fan_in = l == 1 ? 1 : sizes[static_cast<std::size_t>(l - 2)];
      layer.units.reserve(static_cast<std::size_t>(layer.size));
      // Each unit gets the next fan_in slots, so the slices lie back to back in layer and unit
      // order without overlapping.
      for (std::int32_t u = 0; u < layer.size; ++u, next += layer.fan_in)
        layer.units.push_back(TNeuro(next, layer.fan_in));
    }
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    weights.assign(cells, 0.0);
    changes.assign(cells, 0.0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The units hold raw pointers into the block, so both are replaced together. Moving the
  // unique_ptr keeps the block's address, and the pointers stay valid.
  layers_ = std::move(fresh);
  storage_ = std::move(storage);
  layer_count_ = n;
  lin_rows_ = rows;
  lin_cols_ = cols;
  lin_weights_ = std::move(weights);
  lin_last_change_ = std::move(changes);
  // Reads the layer sizes and lin_rows_, so it has to follow their assignment.
  SizeScratch();

  // The order of the draws is part of a seeded run: the linear model input
  // by input, the input units' own weights, then each layer to the next,
  // source unit by source unit with the target units inside.
  const double lin = settings_.LINVariance, nn = settings_.NNVariance;
  for (std::int32_t i = 0; i < rows; ++i)
    for (std::int32_t o = 0; o < cols; ++o)
      LinWeight(i, o) = RandomBetween(random_, -lin, lin) / rows;
  for (std::int32_t i = 0; i < rows; ++i) Connect(1, i, 1, i, RandomBetween(random_, -nn, nn));
  // With the source loop outside, every target receives source s as its connection number s. That
  // gives each unit above layer 1 a dense source, which the fast path of Propagate needs.
  for (std::int32_t l = 1; l < n; ++l)
    for (std::int32_t s = 0; s < LayerSize(l); ++s)
      for (std::int32_t t = 0; t < LayerSize(l + 1); ++t)
        Connect(l, s, l + 1, t, RandomBetween(random_, -nn, nn));
  // The totals are a snapshot that Connect does not update, so they are counted once all
  // connections are in place.
  CountConnections();
  return true;
}

// Allocates the work arrays of the passes up front. below_ takes the widest layer because
// Propagate reuses it for each layer in turn.
void TNeuroNet::SizeScratch() {
  std::int32_t widest = 0;
  for (std::int32_t l = 1; l <= layer_count_; ++l) widest = std::max(widest, LayerSize(l));
  below_.assign(static_cast<std::size_t>(widest), 0.0);
  linear_x_.assign(static_cast<std::size_t>(lin_rows_), 0.0);
  linear_used_.assign(static_cast<std::size_t>(lin_rows_), 0);
}

void TNeuroNet::CountConnections() {
  for (std::int32_t l = 1; l <= kNeuroMaxLayers; ++l) {
    Layer& layer = LayerAt(l);
    layer.connections = 0;
    for (const TNeuro& unit : layer.units) layer.connections += unit.Count();
  }
}

bool TNeuroNet::Connect(std::int32_t from_layer, std::int32_t from_unit, std::int32_t to_layer,
                        std::int32_t to_unit, double weight) {
  auto exists = [this](std::int32_t layer, std::int32_t unit) {
    return layer >= 1 && layer <= layer_count_ && unit >= 0 && unit < LayerSize(layer);
  };
  if (from_layer == 1 && to_layer == 1) {
    // An input unit keeps one weight of its own, which no pass reads. Its
    // count stops at its capacity, so the file never claims more
    // connections than it holds.
    if (!exists(1, from_unit)) return false;
    TNeuro& unit = Unit(1, from_unit);
    if (unit.Capacity() == 0) return false;
    unit.connections_[0].weight = weight;
    if (unit.count_ < unit.Capacity()) ++unit.count_;
    return true;
  }
  // Layers are computed upwards, so a target must not lie below its source. A call from layer 3 to
  // layer 2 is stored in the unit of layer 3.
  if (from_layer > to_layer) {
    std::swap(from_layer, to_layer);
    std::swap(from_unit, to_unit);
  }
  if (!exists(from_layer, from_unit) || !exists(to_layer, to_unit)) return false;
  // Build limits a layer to 52000 units, so the unit index fits in 16 bits.
  return Unit(to_layer, to_unit)
      .Add(weight, static_cast<std::uint16_t>(from_layer), static_cast<std::uint16_t>(from_unit));
}

// ---- Shape --------------------------------------------------------------------

std::int64_t TNeuroNet::WeightCount() const {
  if (layer_count_ < 2) return 1;
  std::int64_t count = 1;
  for (std::int32_t l = 2; l <= layer_count_; ++l)
    count += static_cast<std::int64_t>(LayerSize(l)) * FanIn(l);
  return count;
}

std::string TNeuroNet::Topology() const {
  std::string text;
  for (std::int32_t l = 1; l <= layer_count_; ++l) {
    if (l > 1) text += "->";
    text += std::to_string(LayerSize(l));
  }
  return text;
}

std::int32_t TNeuroNet::LayerSize(std::int32_t layer) const {
  return layer >= 1 && layer <= kNeuroMaxLayers ? LayerAt(layer).size : 0;
}

std::int32_t TNeuroNet::FanIn(std::int32_t layer) const {
  return layer >= 1 && layer <= kNeuroMaxLayers ? LayerAt(layer).fan_in : 0;
}

std::int32_t TNeuroNet::ConnectionTotal(std::int32_t layer) const {
  return layer >= 1 && layer <= kNeuroMaxLayers ? LayerAt(layer).connections : 0;
}

// A newly constructed net can have a layer count but no units, so the count alone does not show
// that there is anything to compute.
bool TNeuroNet::IsBuilt() const {
  if (layer_count_ < 1) return false;
  for (std::int32_t l = 1; l <= layer_count_; ++l)
    if (LayerSize(l) < 1) return false;
  return true;
}

TNeuro& TNeuroNet::Unit(std::int32_t layer, std::int32_t unit) {
  if (layer < 1 || layer > layer_count_) throw std::out_of_range("no such layer");
  // A negative unit turns into a huge index, so at() throws for it as well.
  return LayerAt(layer).units.at(static_cast<std::size_t>(unit));
}

const TNeuro& TNeuroNet::Unit(std::int32_t layer, std::int32_t unit) const {
  if (layer < 1 || layer > layer_count_) throw std::out_of_range("no such layer");
  return LayerAt(layer).units.at(static_cast<std::size_t>(unit));
}

// ---- Active inputs and model switches ------------------------------------------

void TNeuroNet::MarkActiveInputs(std::int32_t bar, std::int32_t lbc_index) {
  if (!inputs_) return;
  const std::int32_t n = std::min(inputs_->Count(), kNeuroMaxUnits);
  for (std::int32_t i = 0; i < n; ++i) {
    // A mark is never taken back here, so an input already marked need not
    // be read again: after the first steps of a run few inputs are read.
    auto& active = active_inputs_[static_cast<std::size_t>(i)];
    if (active) continue;
    const double v = inputs_->Value(i, bar, lbc_index);
    if (v < kMissing && v != 0) active = 1;
  }
}

bool TNeuroNet::InputActive(std::int32_t input) const {
  return input >= 0 && input < kNeuroMaxUnits && active_inputs_[static_cast<std::size_t>(input)];
}

void TNeuroNet::ClearActiveInputs() {
  std::fill(active_inputs_.begin(), active_inputs_.end(), 0);
}

// Both models off reads as 0, the same as both on. Passing that 0 back to SetModelMode therefore
// switches both on.
std::int32_t TNeuroNet::GetModelMode() const {
  if (Block.UseNN && !Block.UseLIN) return 1;
  if (!Block.UseNN && Block.UseLIN) return 2;
  return 0;
}

void TNeuroNet::SetModelMode(std::int32_t mode) {
  if (mode < 0 || mode > 2) return;
  Block.UseNN = mode != 2;
  Block.UseLIN = mode != 1;
}

// The fallback does not look at the other model's switch: with both off, a driver set to the net
// still answers linear.
TOrbDriverKind TNeuroNet::OrbDriver() const {
  switch (Block.OrbDriver) {
    case kOrbDriverNet:
      return Block.UseNN ? kOrbDriverNet : kOrbDriverLinear;
    case kOrbDriverLinear:
      return Block.UseLIN ? kOrbDriverLinear : kOrbDriverNet;
    default:
      return kOrbDriverNone;
  }
}

// ---- Passes ---------------------------------------------------------------------

double TNeuroNet::Activate(std::int32_t layer, double x) const {
  const std::uint8_t kind = layer >= 2 && layer <= kNeuroMaxLayers
                                ? Block.Activation[static_cast<std::size_t>(layer - 2)]
                                : std::uint8_t{kActivationLogistic};
  // The line and the logistic curve both give 0.5 at x = 0, so the mixed kind has no jump where it
  // changes from one to the other.
  if (kind == kActivationLinear || (kind == kActivationMixed && x >= 0)) return 0.25 * x + 0.5;
  // Logistic; a kind byte of no known kind reads as logistic too.
  return 1.0 / (1.0 + std::exp(-settings_.SigmoidCoefficient * x));
}

// One array carries the inputs in and the outputs out, so it must fit the larger side. Attached
// inputs count even beyond the input layer, since Forward writes an entry for each.
std::size_t TNeuroNet::ValuesRoom() const {
  std::int32_t room = std::max(LayerSize(1), OutputCount());
  if (inputs_) room = std::max(room, std::min(inputs_->Count(), kNeuroMaxUnits));
  return static_cast<std::size_t>(room);
}

void TNeuroNet::Propagate(std::span<double> values) {
  Layer& first = LayerAt(1);
  for (std::int32_t i = 0; i < first.size; ++i)
    first.units[static_cast<std::size_t>(i)].value = values[static_cast<std::size_t>(i)];
  for (std::int32_t l = 2; l <= layer_count_; ++l) {
    const Layer& below = LayerAt(l - 1);
    // Gathers the values, which are spread over the unit objects, into one plain array for the
    // dense loop.
    for (std::size_t u = 0; u < below.units.size(); ++u) below_[u] = below.units[u].value;
    const double* x = below_.data();
    for (TNeuro& unit : LayerAt(l).units) {
      const TNeuroConnection* c = unit.connections_;
      const std::int32_t count = unit.count_;
      double sum = 0;
      // The size check keeps the loop inside the layer below. The other branch looks up each
      // source, so it also handles connections that skip a layer, and it leaves out sources that
      // do not exist.
      if (unit.dense_source_ == l - 1 && count <= below.size) {
        for (std::int32_t j = 0; j < count; ++j)
          if (c[j].active) sum += c[j].weight * x[j];
      } else {
        for (std::int32_t j = 0; j < count; ++j) {
          if (!c[j].active) continue;
          const std::int32_t sl = c[j].source_layer, su = c[j].source_unit;
          if (sl < 1 || sl > layer_count_ || su >= LayerSize(sl)) continue;
          sum += c[j].weight * LayerAt(sl).units[static_cast<std::size_t>(su)].value;
        }
      }
      unit.summed_input = sum;
      unit.value = Activate(l, sum);
    }
  }
  const Layer& last = LayerAt(layer_count_);
  for (std::size_t o = 0; o < last.units.size(); ++o) {
    const double v = last.units[o].value;
    // Written so that a NaN fails the comparison and becomes kMissing too. A linear unit with a
    // summed input of 400 gives 100.5 and is reported as missing.
    values[o] = std::fabs(v) <= 100 ? v : kMissing;
  }
}

bool TNeuroNet::Forward(std::int32_t bar, std::int32_t lbc_index, bool use_all_inputs,
                        std::span<const double> scales, std::span<double> values,
                        std::int32_t probe, bool cycles_only) {
  if (!IsBuilt() || !inputs_) return false;
  const std::int32_t n = std::min(inputs_->Count(), kNeuroMaxUnits);
  if (values.size() < ValuesRoom() || scales.size() < static_cast<std::size_t>(std::max(n, 0)))
    return false;
  const double noise = settings_.Noise;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double v = inputs_->Value(i, bar, lbc_index);
    // Scales around the midpoint 0.5: a value of 0.8 with scale 0.5 enters as 0.65.
    double x = IsMissing(v) ? kMissingInputValue : (v - 0.5) * scales[k] + 0.5;
    if (cycles_only) x = inputs_->IsCycle(i) ? 1.0 : 0.0;
    // One draw per input, whatever the noise, so a seeded run repeats.
    const double u = random_.Value();
    // An input at exactly 0 is only raised, while others move either way around their value. With
    // noise 0.1 and a draw of 0.25, 0 becomes 0.025 and 0.65 becomes 0.70.
    x = x == 0 ? u * noise : x + 2 * noise * (0.5 - u);
    values[k] = x;
  }
  // Runs after the noise, so a masked input enters at exactly the missing level and not at a noisy
  // one.
  if (!use_all_inputs)
    for (std::int32_t i = 0; i < n; ++i)
      if (!active_inputs_[static_cast<std::size_t>(i)])
        values[static_cast<std::size_t>(i)] = kMissingInputValue;
  // A probe replaces whatever was prepared above, mask and noise included, yet the random draws
  // have been used. A negative probe other than the two named constants sets every input to 0.
  if (probe != kNoProbe) {
    for (std::int32_t i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = i == probe;
    if (probe == kProbeAllInputs)
      for (std::int32_t i = 0; i < n; ++i) values[static_cast<std::size_t>(i)] = 1.0;
  }
  // Input units beyond the attached inputs have none.
  for (std::int32_t i = n; i < LayerSize(1); ++i)
    values[static_cast<std::size_t>(i)] = kMissingInputValue;
  Propagate(values);
  return true;
}

// Unlike Forward with a probe, this draws no random numbers and works without attached inputs. A k
// outside the inputs gives the response to all zeros.
bool TNeuroNet::ForwardProbe(std::int32_t k, std::span<double> values) {
  if (!IsBuilt() || values.size() < ValuesRoom()) return false;
  const std::int32_t n = inputs_ ? std::min(inputs_->Count(), kNeuroMaxUnits) : LayerSize(1);
  for (std::int32_t i = 0; i < std::max(n, LayerSize(1)); ++i)
    values[static_cast<std::size_t>(i)] = i == k && i < n ? 1.0 : 0.0;
  Propagate(values);
  return true;
}

bool TNeuroNet::ForwardNull(std::span<double> values) {
  if (!IsBuilt() || values.size() < ValuesRoom()) return false;
  std::fill(values.begin(), values.begin() + LayerSize(1), kMissingInputValue);
  Propagate(values);
  return true;
}

bool TNeuroNet::LinearForward(std::int32_t bar, std::int32_t lbc_index,
                              std::span<const double> scales, std::span<double> values,
                              std::int32_t probe) {
  if (!IsBuilt() || !inputs_ || lin_rows_ < 1) return false;
  // Limited by the rows of the matrix, so inputs attached after the build beyond that number are
  // ignored.
  const std::int32_t n = std::min(inputs_->Count(), lin_rows_);
  if (values.size() < static_cast<std::size_t>(lin_cols_) ||
      scales.size() < static_cast<std::size_t>(std::max(n, 0)))
    return false;
  std::size_t used = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const double v = inputs_->Value(i, bar, lbc_index);
    double x = (v - 0.5) * scales[k] + 0.5;
    // Tested before the missing check, so a probe takes every input, even one without a value at
    // this bar.
    if (probe != kNoProbe)
      x = i == probe ? 1.0 : 0.0;
    else if (IsMissing(v))
      continue;
    linear_x_[k] = x;
    linear_used_[used++] = i;
  }
  const std::size_t cols = static_cast<std::size_t>(lin_cols_);
  // Only the first lin_cols_ entries are written. Weights are stored input by input, so adding a
  // whole row at a time reads the matrix in memory order.
  std::fill(values.begin(), values.begin() + lin_cols_, 0.0);
  for (std::size_t u = 0; u < used; ++u) {
    const std::size_t i = static_cast<std::size_t>(linear_used_[u]);
    const double x = linear_x_[i];
    const double* row = &lin_weights_[i * cols];
    for (std::size_t o = 0; o < cols; ++o) values[o] += row[o] * x;
  }
  // A sum that is not finite stays so, so a fault shows at the end; only
  // such an output is summed again step by step under the fault rule.
  for (std::size_t o = 0; o < cols; ++o)
    if (!std::isfinite(values[o]))
      values[o] = LinearOutputChecked(static_cast<std::int32_t>(o), used);
  return true;
}

// Repeats the sum of one output in the same input order and repairs the weights that break it, so
// a pass can change the model. If 0.4 has been summed when a step overflows, that weight becomes
// 0, the 0.4 is dropped, and a later contribution of 0.2 gives 0.2. The result is always finite.
double TNeuroNet::LinearOutputChecked(std::int32_t o, std::size_t used) {
  double sum = 0;
  for (std::size_t u = 0; u < used; ++u) {
    const std::int32_t i = linear_used_[u];
    const double next = sum + LinWeight(i, o) * linear_x_[static_cast<std::size_t>(i)];
    if (std::isfinite(next)) {
      sum = next;
    } else {
      LinWeight(i, o) = 0;
      LinLastChange(i, o) = 0;
      sum = 0;
    }
  }
  return sum;
}

}  // namespace pendrel
