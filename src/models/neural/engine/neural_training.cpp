// The training steps of the net (back-propagation with momentum) and of the
// linear model (the delta rule with momentum), the orb and shift steps of
// the event inputs, and the weight resets.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "astro_events/orbs/orb_kernels.h"
#include "events/definitions/event_operations.h"
#include "foundation/math/missing_value.h"
#include "models/neural/engine/neural_inputs.h"
#include "models/neural/engine/neuro_net.h"

namespace pendrel {
namespace {

bool Present(double v) {
  return v != kMissing;
}

std::size_t Index(std::int32_t i) {
  return static_cast<std::size_t>(i);
}

// With low above high the result is high: an event whose orb width is smaller than kMinOrb gets
// its width as the orb.
double Bounded(double v, double low, double high) {
  return std::min(std::max(v, low), high);
}

}  // namespace

// A draw of exactly 0 is repeated up to three times, because a zero weight passes no error down to
// the unit it comes from. With a variance or scale of 0 the weight stays 0. Clearing the last
// change keeps the momentum of earlier training out of the new weights.
void TNeuro::RandomizeWeights(double scale, double variance, TUniformRandom& random) {
  for (std::int32_t j = 0; j < count_; ++j) {
    TNeuroConnection& c = connections_[j];
    double w = RandomBetween(random, -variance, variance) * scale;
    for (int again = 0; again < 3 && w == 0; ++again)
      w = RandomBetween(random, -variance, variance) * scale;
    c.weight = w;
    c.last_change = 0;
  }
}

// Both models draw from the same generator, the net's layers first and the linear matrix second,
// so this order decides which weight gets which number. The early return also keeps the division
// by the input count from dividing by zero; with a variance of 0.005 and 10 inputs the linear
// weights lie within 0.0005 of 0.
void TNeuroNet::RandomizeWeights() {
  ClearActiveInputs();
  for (std::int32_t l = 1; l <= layer_count_; ++l)
    for (TNeuro& unit : LayerAt(l).units) unit.RandomizeWeights(1.0, settings_.NNVariance, random_);
  const std::int32_t first = LayerSize(1);
  if (lin_rows_ == 0 || lin_cols_ == 0 || first == 0) return;
  const double lin = settings_.LINVariance;
  for (std::int32_t i = 0; i < lin_rows_; ++i)
    for (std::int32_t o = 0; o < lin_cols_; ++o) {
      LinWeight(i, o) = RandomBetween(random_, -lin, lin) / first;
      LinLastChange(i, o) = 0;
    }
}

// The last changes shrink with the weights, so that the next momentum term stays in proportion: a
// weight of 0.6 with a change of 0.03 becomes 0.2 with 0.01. Entries at or above kMissing are left
// alone.
void TNeuroNet::ShrinkLinearWeights() {
  for (double& w : lin_weights_)
    if (w < kMissing) w /= 3;
  for (double& d : lin_last_change_)
    if (d < kMissing) d /= 3;
}

// Starts the orb training afresh in its rates, counters and momentum. The orbs and shifts already
// reached stay in the items, and the weights are not touched.
void TNeuroNet::ResetLearningRates() {
  orb_rate_ = kStartOrbRate;
  orb_momentum_ = kStartOrbMomentum;
  step_sum_ = 0;
  window_count_ = 0;
  global_step_ = 0;
  if (auto* inputs = dynamic_cast<TInputs*>(inputs_)) {
    for (std::int32_t i = 0; i < inputs->Count(); ++i) {
      inputs->Item(i).Criterion().LastOrbStep = 0;
      inputs->Item(i).Criterion().LastShiftStep = 0;
    }
  }
}

double TNeuroNet::ErrorTerm(std::int32_t layer, std::int32_t unit) const {
  if (layer < 2 || layer > kNeuroMaxLayers) return 0;
  const std::vector<double>& terms = error_terms_[Index(layer - 2)];
  return unit >= 0 && Index(unit) < terms.size() ? terms[Index(unit)] : 0;
}

// ---- The net's step ---------------------------------------------------------------

double TNeuroNet::Slope(std::int32_t layer, const TNeuro& unit) const {
  // The logistic slope y * (1 - y) is 0.16 at y = 0.8 and peaks at 0.25 for y = 0.5. Linear units,
  // and mixed ones with a summed input of 0 or more, use that 0.25 as a constant.
  const std::uint8_t kind = Block.Activation[Index(layer - 2)];
  const double y = unit.value;
  if (kind == kActivationLinear || (kind == kActivationMixed && unit.summed_input >= 0))
    return 0.25;
  return y * (1 - y);
}

// Takes the slopes from the unit values as they stand, so the forward pass for the same bar has to
// come first. A net that is not built, or spans shorter than the output count, give false before
// anything is changed.
bool TNeuroNet::PrepareTraining(std::span<const double> outputs, std::span<const double> targets,
                                const TBlockBits* mask) {
  if (!IsBuilt()) return false;
  const std::size_t n = Index(OutputCount());
  if (outputs.size() < n || targets.size() < n) return false;
  for (std::int32_t l = 2; l <= layer_count_; ++l) {
    // The zeros matter: HiddenErrorTerms adds to these terms, and outputs that are skipped keep
    // the 0 and so train nothing.
    error_terms_[Index(l - 2)].assign(Index(LayerSize(l)), 0.0);
    std::vector<double>& slopes = slopes_[Index(l - 2)];
    slopes.resize(Index(LayerSize(l)));
    const std::vector<TNeuro>& units = LayerAt(l).units;
    for (std::size_t u = 0; u < units.size(); ++u) slopes[u] = Slope(l, units[u]);
  }
  const std::int32_t inputs = LayerSize(1);
  excluded_.assign(Index(inputs), 0);
  any_excluded_ = false;
  if (mask != nullptr)
    for (std::int32_t i = 0; i < inputs; ++i)
      if (mask->GetBit(i)) {
        excluded_[Index(i)] = 1;
        any_excluded_ = true;
      }
  return true;
}

void TNeuroNet::OutputErrorTerms(const TTrainingRegime& regime, std::span<const double> outputs,
                                 std::span<const double> targets, const TOutputSet& output_set,
                                 double gain) {
  const std::int32_t top = layer_count_;
  std::vector<double>& terms = error_terms_[Index(top - 2)];
  const std::vector<double>& slopes = slopes_[Index(top - 2)];
  const std::int32_t n = std::min<std::int32_t>(OutputCount(), 256);
  for (std::int32_t o = 0; o < n; ++o) {
    const double t = targets[Index(o)], y = outputs[Index(o)];
    if (!output_set.test(Index(o)) || !Present(t) || !Present(y)) continue;
    const double slope = slopes[Index(o)] * gain;
    // This kind compares only how far target and output lie from 0.5, not on which side. A target
    // of 0.9 and an output of 0.6 give 0.16 - 0.01 = 0.15, while 0.9 against 0.1 gives 0.
    if (regime.ErrorKind == kErrorInversions)
      terms[Index(o)] = slope * ((t - 0.5) * (t - 0.5) - (y - 0.5) * (y - 0.5));
    else
      terms[Index(o)] = slope * (t - y);
  }
}

// Connections are stored with the unit that receives them, so the error is spread by walking the
// layer above and adding to each source unit. The terms of that layer have to be final by then. A
// connection that comes from another layer adds nothing here.
void TNeuroNet::HiddenErrorTerms(std::int32_t layer) {
  std::vector<double>& terms = error_terms_[Index(layer - 2)];
  const std::vector<double>& slopes = slopes_[Index(layer - 2)];
  const std::vector<double>& upper = error_terms_[Index(layer - 1)];
  const std::vector<TNeuro>& units = LayerAt(layer + 1).units;
  const std::int32_t size = LayerSize(layer);
  for (std::size_t u = 0; u < units.size(); ++u) {
    const double delta = upper[u];
    if (delta == 0) continue;
    const TNeuroConnection* c = units[u].connections_;
    for (std::int32_t j = 0; j < units[u].count_; ++j) {
      if (!c[j].active || c[j].source_layer != layer) continue;
      const std::int32_t s = c[j].source_unit;
      if (s >= size) continue;
      terms[Index(s)] += slopes[Index(s)] * delta * c[j].weight;
    }
  }
}

void TNeuroNet::UpdateUpperLayer(std::int32_t layer, double eta, double mu) {
  const std::vector<double>& terms = error_terms_[Index(layer - 2)];
  std::vector<TNeuro>& units = LayerAt(layer).units;
  for (std::size_t o = 0; o < units.size(); ++o) {
    const double delta = terms[o];
    TNeuroConnection* c = units[o].connections_;
    for (std::int32_t j = 0; j < units[o].count_; ++j) {
      if (!c[j].active) continue;
      const std::int32_t sl = c[j].source_layer, su = c[j].source_unit;
      if (sl < 1 || sl > layer_count_ || su >= LayerSize(sl)) continue;
      const double y = LayerAt(sl).units[Index(su)].value;
      // The first pass replaces the stored change, the second adds momentum
      // to it: the previous step's change plays no part here.
      const double step = eta * delta * y;
      // The result is (1 + mu) * step: a step of 0.0025 with mu 0.8 changes the weight by 0.0045.
      double change = step;
      change = mu * change + step;
      const double weight = c[j].weight + change;
      if (!std::isfinite(change) || !std::isfinite(weight)) continue;
      c[j].last_change = change;
      c[j].weight = weight;
    }
  }
}

namespace {

// One first-hidden-layer connection from input value x: the change with
// momentum, kept only when the new weight is finite (a change that is not
// finite never gives a finite weight). False when the connection stays.
bool UpdateConnection(TNeuroConnection& c, double rate_delta, double mu, double x) {
  // Here the previous change does count: with mu 0.8, a last change of 0.01 and a new term of
  // 0.002 the weight moves by 0.01, and that whole sum is kept for the next step.
  const double change = mu * c.last_change + rate_delta * x;
  const double weight = c.weight + change;
  if (!std::isfinite(weight)) return false;
  c.last_change = change;
  c.weight = weight;
  return true;
}

// The connections j = 0..n - 1 of a unit fed unit by unit, input j by
// connection j, none of them driving an orb: one tight pass without the
// per-connection source look-up. `excluded` may be null (no mask).
void UpdateDenseRun(TNeuroConnection* c, const double* x, const std::uint8_t* excluded,
                    std::int32_t n, double rate_delta, double mu) {
  if (excluded == nullptr) {
    for (std::int32_t j = 0; j < n; ++j)
      if (c[j].active) UpdateConnection(c[j], rate_delta, mu, x[j]);
  } else {
    for (std::int32_t j = 0; j < n; ++j)
      if (c[j].active && !excluded[j]) UpdateConnection(c[j], rate_delta, mu, x[j]);
  }
}

}  // namespace

// Layer 2 is handled apart from the upper layers because its connections may also move the orbs of
// the event inputs they read. The input values are copied once, so every hidden unit trains on the
// same x even when an orb moves in between.
void TNeuroNet::UpdateFirstHiddenLayer(std::int32_t bar, double eta, double mu,
                                       TTrainingProgress* progress) {
  const std::vector<double>& terms = error_terms_[0];
  const Layer& first = LayerAt(1);
  for (std::size_t i = 0; i < first.units.size(); ++i) below_[i] = first.units[i].value;
  const double* x = below_.data();
  const std::uint8_t* excluded = any_excluded_ ? excluded_.data() : nullptr;
  auto* event_inputs = OrbDriver() == kOrbDriverNet ? dynamic_cast<TInputs*>(inputs_) : nullptr;
  const std::int32_t event_count = event_inputs != nullptr ? event_inputs->Count() : 0;
  std::vector<TNeuro>& units = LayerAt(2).units;
  for (std::size_t h = 0; h < units.size(); ++h) {
    const double delta = terms[h];
    // (eta * delta) * x, as the product is written out per connection.
    const double rate_delta = eta * delta;
    TNeuroConnection* c = units[h].connections_;
    const std::int32_t count = units[h].count_;
    // Dense means that connection j reads input j, which lets the run index x directly. With 30
    // connections and 12 event inputs, 0 to 11 take the general loop and 12 to 29 the tight pass;
    // a unit that is not dense sends all of them through the general loop.
    const bool dense = units[h].dense_source_ == 1 && count <= first.size;
    // A dense unit's connections past the event inputs move no orb: they
    // take the tight pass, after the event inputs' own in their order.
    const std::int32_t general = dense ? std::min(count, event_count) : count;
    for (std::int32_t j = 0; j < general; ++j) {
      if (!c[j].active || c[j].source_layer != 1) continue;
      const std::int32_t i = c[j].source_unit;
      if (i >= first.size || excluded_[Index(i)]) continue;
      // A fault ends this connection's update, with its orb steps.
      if (!UpdateConnection(c[j], rate_delta, mu, x[i])) continue;
      // The orb step follows the weight update and gets the error times the input as g, with 1.0
      // as divisor. An x or delta of 0 makes g 0 and moves no orb.
      if (i < event_count)
        OptimizeShiftStep(event_inputs->Item(i), bar, 1.0, delta * x[i], progress);
    }
    if (dense)
      UpdateDenseRun(c + general, x + general, excluded != nullptr ? excluded + general : nullptr,
                     count - general, rate_delta, mu);
  }
}

// All error terms are worked out before any weight moves, since HiddenErrorTerms needs the weights
// the forward pass used. With 4 layers the terms go 4, 3, 2 and then the updates 4, 3, 2. A net
// with a different number of layers, or one that PrepareTraining refuses, keeps its weights.
void TNeuroNet::TrainSteps(std::int32_t layers, const TTrainingRegime& regime, std::int32_t bar,
                           double eta, double mu, std::span<const double> outputs,
                           std::span<const double> targets, TTrainingProgress* progress,
                           const TBlockBits* mask, const TOutputSet& output_set) {
  if (layer_count_ != layers || !PrepareTraining(outputs, targets, mask)) return;
  // Only the 3-layer step scales its output slopes by the logistic gain.
  OutputErrorTerms(regime, outputs, targets, output_set,
                   layers == 3 ? settings_.SigmoidCoefficient : 1.0);
  for (std::int32_t l = layers - 1; l >= 2; --l) HiddenErrorTerms(l);
  for (std::int32_t l = layers; l >= 3; --l) UpdateUpperLayer(l, eta, mu);
  UpdateFirstHiddenLayer(bar, eta, mu, progress);
}

void TNeuroNet::TrainStep3(const TTrainingRegime& regime, std::int32_t bar, double eta, double mu,
                           std::span<const double> outputs, std::span<const double> targets,
                           TTrainingProgress* progress, const TBlockBits* mask,
                           const TOutputSet& output_set) {
  TrainSteps(3, regime, bar, eta, mu, outputs, targets, progress, mask, output_set);
}

void TNeuroNet::TrainStep4(const TTrainingRegime& regime, std::int32_t bar, double eta, double mu,
                           std::span<const double> outputs, std::span<const double> targets,
                           TTrainingProgress* progress, const TBlockBits* mask,
                           const TOutputSet& output_set) {
  TrainSteps(4, regime, bar, eta, mu, outputs, targets, progress, mask, output_set);
}

void SelectTrainingAlgorithm(TNeuroNet& net, const TTrainingRegime& regime, std::int32_t bar,
                             double eta, double mu, std::span<const double> outputs,
                             std::span<const double> targets, TTrainingProgress* progress,
                             const TBlockBits* mask, const TOutputSet& output_set) {
  if (net.LayerCount() == 3)
    net.TrainStep3(regime, bar, eta, mu, outputs, targets, progress, mask, output_set);
  else if (net.LayerCount() == 4)
    net.TrainStep4(regime, bar, eta, mu, outputs, targets, progress, mask, output_set);
}

// ---- The linear model's step --------------------------------------------------------

void TNeuroNet::TrainLinearStep(const TTrainingRegime&, std::int32_t bar, double eta_lin, double mu,
                                std::int32_t lbc_index, std::span<const double> outputs,
                                std::span<const double> targets, TTrainingProgress* progress,
                                const TBlockBits* mask) {
  if (!IsBuilt() || inputs_ == nullptr || lin_rows_ == 0 || lin_cols_ == 0) return;
  const std::int32_t n_out = std::min(lin_cols_, OutputCount());
  if (outputs.size() < Index(n_out) || targets.size() < Index(n_out)) return;
  const std::int32_t n_in = std::min({LayerSize(1), lin_rows_, inputs_->Count()});
  // Each input's value once per step; a disabled input has none.
  train_x_.resize(Index(n_in));
  for (std::int32_t i = 0; i < n_in; ++i)
    train_x_[Index(i)] =
        mask != nullptr && mask->GetBit(i) ? kMissing : inputs_->Value(i, bar, lbc_index);
  auto* event_inputs = OrbDriver() == kOrbDriverLinear ? dynamic_cast<TInputs*>(inputs_) : nullptr;
  if (event_inputs == nullptr) {
    LinearStepRows(eta_lin, mu, n_in, n_out, outputs, targets);
    return;
  }
  // The orb steps carry momentum from one call to the next, so their order counts and outputs stay
  // the outer loop here.
  for (std::int32_t o = 0; o < n_out; ++o) {
    const double t = targets[Index(o)], y = outputs[Index(o)];
    if (!Present(t) || !Present(y)) continue;
    const double e = t - y;
    // Written as a negated test so that a NaN error is skipped too.
    if (!(std::abs(e) <= kMissing)) continue;
    for (std::int32_t i = 0; i < n_in; ++i) {
      const double x = train_x_[Index(i)];
      if (!Present(x)) continue;
      const double d = eta_lin * e * x;
      // A fault outside the weight's own update ends this input's step.
      if (!std::isfinite(d)) continue;
      double& w = LinWeight(i, o);
      double& last = LinLastChange(i, o);
      // The stored change is d alone, without the momentum part, so momentum reaches back one step
      // only. With mu 0.8, last 0.01 and d 0.002 the weight grows by 0.01 and 0.002 is kept.
      w = mu * last + w + d;
      // A weight that overflows starts again from 0, and with a weight of 0 OptimizeShiftStep does
      // nothing.
      if (!std::isfinite(w)) w = 0;
      if (event_inputs != nullptr && std::abs(w) < kMissing)
        OptimizeShiftStep(event_inputs->Item(i), bar, -w, e, progress);
      last = d;
    }
  }
}

// Without orb steps every weight's update stands alone, so the same updates
// run input by input along the rows of the matrix. An output that is not
// trained gets the rate NaN, whose changes are never finite: its weights
// stay, as a skipped output's do.
void TNeuroNet::LinearStepRows(double eta_lin, double mu, std::int32_t n_in, std::int32_t n_out,
                               std::span<const double> outputs, std::span<const double> targets) {
  train_rate_e_.resize(Index(n_out));
  double* rate_e = train_rate_e_.data();
  for (std::int32_t o = 0; o < n_out; ++o) {
    const double t = targets[Index(o)], y = outputs[Index(o)];
    const double e = t - y;
    const bool trained = Present(t) && Present(y) && std::abs(e) <= kMissing;
    // (eta_lin * e) * x, as the product is written out per weight.
    rate_e[o] = trained ? eta_lin * e : std::numeric_limits<double>::quiet_NaN();
  }
  for (std::int32_t i = 0; i < n_in; ++i) {
    const double x = train_x_[Index(i)];
    if (!Present(x)) continue;
    double* w = &LinWeight(i, 0);
    double* last = &LinLastChange(i, 0);
    for (std::int32_t o = 0; o < n_out; ++o) {
      const double d = rate_e[o] * x;
      // A fault outside the weight's own update ends this input's step.
      if (!std::isfinite(d)) continue;
      const double updated = mu * last[o] + w[o] + d;
      w[o] = std::isfinite(updated) ? updated : 0;
      last[o] = d;
    }
  }
}

// ---- The orb and shift steps ------------------------------------------------------------

void TNeuroNet::OptimizeShiftStep(TSimpleInputSSearch& input, std::int32_t bar, double w, double g,
                                  TTrainingProgress* progress) {
  // Moves the orb and shift of one single-pair input by the slopes of its kernel at this bar's
  // distance. g is the error signal and w the divisor: the net passes 1.0, the linear model its
  // weight with the sign turned. The rate, its window and the counters are the net's, shared by
  // all inputs, while the last steps belong to the input.
  TInputCriterion& criterion = input.Criterion();
  TEvListItem& item = criterion.Item;
  // A w of 0 would divide by zero; a g of 0 stops here, before momentum alone could move the orb.
  if (!Present(item.Orb_Prop) || !input.OrbOptimisationAllowed() || g == 0 || !Present(g) || w == 0)
    return;
  const TEvInfoElementAbout* raw = input.RawRecord(bar);
  // No record means that the event does not occur at this bar or that the storage kind keeps none.
  if (raw == nullptr) return;
  const double width = EventOrbWidth(item.event);
  const int kernel = EventSeriesMode(item.event);
  const double x = raw->Distance;
  const double a = item.OrbKernelParam;

  double d = orb_momentum_ * criterion.LastOrbStep +
             (-orb_rate_ * g * OrbWeightSlope(kernel, item.Orb_Prop, item.Orb_Shift, a, x)) / w;
  // A step that is not finite moves nothing, neither orb nor shift.
  if (!std::isfinite(d)) return;
  // Summed before d is bounded, so the mean shows steps larger than kMaxOrbStep and can bring the
  // rate down.
  step_sum_ += std::abs(d);
  if (++window_count_ >= kOrbStepWindow) {
    const double mean = step_sum_ / kOrbStepWindow;
    const double target = settings_.OrbOpt_AvSum;
    // With a target of 0.01, a mean above 0.01 divides the rate by 3, one below 0.0001 triples it,
    // and anything between leaves it.
    if (std::abs(mean) > target)
      orb_rate_ /= 3;
    else if (std::abs(mean) < 0.01 * target)
      orb_rate_ *= 3;
    if (progress != nullptr) {
      char text[96];
      std::snprintf(text, sizeof text, "Av Step=%8.7f\u00b0 lr=%5.2f", mean, orb_rate_);
      progress->SetCaption(text);
    }
    step_sum_ = 0;
    window_count_ = 0;
    // Late in training the rate is also halved at each full window, after the caption was written.
    if (global_step_ >= settings_.Orb_Optimization_Step_Recalcualte_LR_After_Global_Step)
      orb_rate_ *= 0.5;
  }
  // The bounded step is what momentum remembers, so one huge step cannot echo in the next.
  d = Bounded(d, -kMaxOrbStep, kMaxOrbStep);
  item.Orb_Prop = Bounded(item.Orb_Prop + d, kMinOrb, width);
  criterion.LastOrbStep = d;

  if (!Present(item.Orb_Shift)) return;
  // Uses the orb as just moved and the rate as the window may have just changed it.
  double s = orb_momentum_ * criterion.LastShiftStep +
             (-settings_.shift_orb_ratio * orb_rate_ * g *
              OrbWeightCentreSlope(kernel, item.Orb_Prop, item.Orb_Shift, a, x)) /
                 w;
  if (!std::isfinite(s)) return;
  s = Bounded(s, -kMaxOrbStep, kMaxOrbStep);
  // A width of 8 keeps the shift between -4 and 4.
  item.Orb_Shift = Bounded(item.Orb_Shift + s, -0.5 * width, 0.5 * width);
  criterion.LastShiftStep = s;
}

}  // namespace pendrel
