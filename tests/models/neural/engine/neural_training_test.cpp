/*
 * Trains small nets on table inputs and compares weights, last changes and error terms with
 * hand-worked numbers, with a numpy script or with a second net. A test builds the layers in a
 * NetFixture, runs the forward pass, which returns the outputs and leaves each unit's value in the
 * net, and hands those outputs with the targets to a training step. The step reads the stored unit
 * values, so a pass has to come before it. The last part drives the orb and shift of one input
 * whose occurrence lies at a known distance, and checks the step sizes, the learning rate and the
 * bounds.
 */
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "astro_events/orbs/orb_kernels.h"
#include "events/definitions/event_operations.h"
#include "foundation/math/missing_value.h"
#include "models/neural/engine/neural_inputs.h"
#include "models/neural/engine/neuro_net.h"
#include "table_inputs.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Connection fields go to the checks as values (double{}): a reference to a
// packed field may be misaligned.
using test::TableInputs;

// Every bit set means that each output trains; tests that hold an output copy this set and reset
// its bit.
const TOutputSet kAllOutputs = TOutputSet().set();

// The net must be built first, since the number of weights has to match the unit's connections. A
// mismatch ends this helper but not the calling test, which goes on with the old weights.
void SetWeights(TNeuro& unit, std::vector<double> weights, double last_change = 0) {
  ASSERT_EQ(static_cast<std::size_t>(unit.Count()), weights.size());
  for (std::size_t j = 0; j < weights.size(); ++j) {
    unit.Connections()[j].weight = weights[j];
    unit.Connections()[j].last_change = last_change;
  }
}

// Layers count from 1, the inputs being layer 1, while units and connections count from 0. Layer 2
// is therefore the first one with incoming weights.
double W(const TNeuroNet& net, int layer, int unit, int j) {
  return double{net.Unit(layer, unit).Connections()[static_cast<std::size_t>(j)].weight};
}
double C(const TNeuroNet& net, int layer, int unit, int j) {
  return double{net.Unit(layer, unit).Connections()[static_cast<std::size_t>(j)].last_change};
}

// Every weight and last change of the units in use, layer 2 up.
std::vector<double> AllWeights(const TNeuroNet& net) {
  // Weight and last change alternate in one flat list, so a single vector comparison notices a
  // change in either of them.
  std::vector<double> all;
  for (int l = 2; l <= net.LayerCount(); ++l)
    for (int u = 0; u < net.LayerSize(l); ++u)
      for (int j = 0; j < net.Unit(l, u).Count(); ++j) {
        all.push_back(W(net, l, u, j));
        all.push_back(C(net, l, u, j));
      }
  return all;
}

// The net works with this object's settings: tests change the gain after construction and the next
// step uses it. Settings and random are declared before the net and so outlive it. Keep the
// fixture at a fixed address; where several are needed they are held by pointer.
struct NetFixture {
  TNNSettings settings;
  TUniformRandom random;
  TTrainingRegime regime;
  std::unique_ptr<TNeuroNet> net;

  explicit NetFixture(TInputsAbstract* inputs, int layers = 3) {
    // The fixed seed gives fixtures of the same shape the same starting weights, which the
    // comparison of two nets relies on.
    random.Seed(7);
    net = std::make_unique<TNeuroNet>(layers, inputs, settings, random);
  }
  std::vector<double> Forward(std::int32_t bar = 0) {
    // The pass needs ValuesRoom() entries to work in, which may be more than there are outputs;
    // the list is cut to the outputs afterwards because the training steps take one value per
    // output. Scales of 1.0 leave the inputs as they are.
    std::vector<double> values(net->ValuesRoom());
    std::vector<double> scales(static_cast<std::size_t>(net->Inputs()->Count()), 1.0);
    EXPECT_TRUE(net->Forward(bar, 0, true, scales, values, kNoProbe, false));
    values.resize(static_cast<std::size_t>(net->OutputCount()));
    return values;
  }
  std::vector<double> Linear(std::int32_t bar = 0) {
    std::vector<double> values(net->ValuesRoom());
    std::vector<double> scales(static_cast<std::size_t>(net->Inputs()->Count()), 1.0);
    EXPECT_TRUE(net->LinearForward(bar, 0, scales, values, kNoProbe));
    values.resize(static_cast<std::size_t>(net->OutputCount()));
    return values;
  }
};

// ---- The net's step ---------------------------------------------------------------

// 1 -> 1 -> 1, linear units (slope 0.25), gain 4: the input 1, hidden weight
// 2 and output weight 4 give a hidden value of 1, an output of 1.5, and for
// the target 2.5 error terms of exactly 1 at the output and at the hidden
// unit.
TEST(NeuralTraining, OutputLayerIgnoresItsPreviousChangeHiddenLayerKeepsMomentum) {
  TableInputs inputs(std::vector<std::vector<double>>{{1.0}});
  NetFixture f(&inputs);
  f.settings.SigmoidCoefficient = 4;
  ASSERT_TRUE(f.net->Build3(1, 1, 1));
  // Entry 0 is the hidden layer and entry 1 the output layer; 1 selects the linear unit, which
  // gives 0.25 * sum + 0.5. Here the hidden sum 2 gives 1, and the output sum 4 gives 1.5.
  f.net->Block.Activation = {1, 1, 0, 0};
  SetWeights(f.net->Unit(2, 0), {2.0}, 0.2);
  SetWeights(f.net->Unit(3, 0), {4.0}, 0.7);
  const std::vector<double> out = f.Forward();
  ASSERT_DOUBLE_EQ(out[0], 1.5);
  SelectTrainingAlgorithm(*f.net, f.regime, 0, 0.1, 0.5, out, std::vector<double>{2.5}, nullptr,
                          nullptr, kAllOutputs);
  // The gain enters the output term alone: 0.25 * 4 * (2.5 - 1.5) = 1. The hidden term is 0.25 * 4
  // * 1 = 1, where this 4 is the output weight before its update; the updated 4.15 would give
  // 1.0375.
  EXPECT_DOUBLE_EQ(f.net->ErrorTerm(3, 0), 1.0);
  EXPECT_DOUBLE_EQ(f.net->ErrorTerm(2, 0), 1.0);
  // The output change is eta * term * hidden value * (1 + mu) = 0.1 * 1.5 = 0.15, with no trace of
  // the previous 0.7. The hidden change is 0.1 * 1 * 1 + 0.5 * 0.2 = 0.2, so there the previous
  // change does count.
  EXPECT_DOUBLE_EQ(C(*f.net, 3, 0, 0), 0.15);
  EXPECT_DOUBLE_EQ(W(*f.net, 3, 0, 0), 4.15);
  EXPECT_DOUBLE_EQ(C(*f.net, 2, 0, 0), 0.2);
  EXPECT_DOUBLE_EQ(W(*f.net, 2, 0, 0), 2.2);
}

// 2 -> 2 -> 1 worked by hand: linear units, gain 2, inputs 1 and 0.5,
// target 1, eta 0.1, mu 0.5, hidden last changes 0.2.
TEST(NeuralTraining, HandWorkedTwoTwoOneStep) {
  TableInputs inputs({{1.0, 0.5}});
  NetFixture f(&inputs);
  f.settings.SigmoidCoefficient = 2;
  ASSERT_TRUE(f.net->Build3(2, 2, 1));
  f.net->Block.Activation = {1, 1, 0, 0};
  SetWeights(f.net->Unit(2, 0), {0.2, -0.4}, 0.2);
  SetWeights(f.net->Unit(2, 1), {0.6, 0.1}, 0.2);
  SetWeights(f.net->Unit(3, 0), {0.5, -1.0}, 0.0);
  const std::vector<double> out = f.Forward();
  // Hidden values 0.5 and 0.6625, output 0.396875.
  ASSERT_NEAR(out[0], 0.396875, 1e-15);
  f.net->TrainStep3(f.regime, 0, 0.1, 0.5, out, std::vector<double>{1.0}, nullptr, nullptr,
                    kAllOutputs);
  // Output term 0.25 * 2 * 0.603125; hidden terms 0.25 * that * (0.5, -1).
  EXPECT_NEAR(f.net->ErrorTerm(3, 0), 0.3015625, 1e-15);
  EXPECT_NEAR(f.net->ErrorTerm(2, 0), 0.0376953125, 1e-15);
  EXPECT_NEAR(f.net->ErrorTerm(2, 1), -0.075390625, 1e-15);
  // The change is 0.1 * 0.3015625 * 0.5 * 1.5 = 0.0226171875, added to 0.5. The factor 1.5 is
  // again 1 + mu.
  EXPECT_NEAR(W(*f.net, 3, 0, 0), 0.5226171875, 1e-15);
  EXPECT_NEAR(W(*f.net, 3, 0, 1), -0.9700322265625, 1e-15);
  EXPECT_NEAR(C(*f.net, 3, 0, 1), 0.0299677734375, 1e-15);
  // Here momentum adds 0.5 * 0.2 = 0.1 to the step 0.1 * 0.0376953125 * 1, so the weight goes from
  // 0.2 to 0.30376953125.
  EXPECT_NEAR(W(*f.net, 2, 0, 0), 0.30376953125, 1e-15);
  EXPECT_NEAR(W(*f.net, 2, 0, 1), -0.298115234375, 1e-15);
  EXPECT_NEAR(W(*f.net, 2, 1, 0), 0.6924609375, 1e-15);
  EXPECT_NEAR(W(*f.net, 2, 1, 1), 0.19623046875, 1e-15);
  EXPECT_NEAR(C(*f.net, 2, 1, 1), 0.09623046875, 1e-15);
}

TEST(NeuralTraining, UntrainedOutputsKeepTheirWeights) {
  // Output 0 has no target, output 1 no output value, output 2 is out of
  // the set: none gets an error term; their incoming weights stay and their
  // last changes become 0.
  TableInputs inputs({{0.3, 0.9}});
  NetFixture f(&inputs);
  ASSERT_TRUE(f.net->Build3(2, 3, 4));
  // Last changes start at 0.3 so that the zeros expected below prove a reset by the step and not a
  // value left from building the net.
  for (int o = 0; o < 4; ++o)
    for (auto& c : f.net->Unit(3, o).Connections()) c.last_change = 0.3;
  std::vector<double> out = f.Forward();
  const TNeuroNet& net = *f.net;
  std::vector<std::vector<double>> before(4);
  for (int o = 0; o < 4; ++o)
    for (int j = 0; j < 3; ++j) before[o].push_back(W(net, 3, o, j));
  // The output is blanked after the pass, so the hidden values are still sound and the missing
  // output value is the sole reason for output 1 to stay.
  out[1] = kMissing;
  TOutputSet set = kAllOutputs;
  set.reset(2);
  f.net->TrainStep3(f.regime, 0, 0.1, 0.5, out, std::vector<double>{kMissing, 1, 1, 1}, nullptr,
                    nullptr, set);
  for (int o = 0; o < 3; ++o) {
    EXPECT_EQ(f.net->ErrorTerm(3, o), 0.0) << o;
    for (int j = 0; j < 3; ++j) {
      EXPECT_EQ(W(net, 3, o, j), before[o][j]) << o;
      EXPECT_EQ(C(net, 3, o, j), 0.0) << o;
    }
  }
  EXPECT_NE(f.net->ErrorTerm(3, 3), 0.0);
  EXPECT_NE(W(net, 3, 3, 0), before[3][0]);
}

TEST(NeuralTraining, ExcludingTheFirstOutputHoldsItInBothDepths) {
  for (int layers : {3, 4}) {
    SCOPED_TRACE(layers);
    TableInputs inputs({{0.2, 0.8, 0.5}});
    NetFixture f(&inputs, layers);
    const std::vector<std::int32_t> sizes =
        layers == 3 ? std::vector<std::int32_t>{3, 4, 2} : std::vector<std::int32_t>{3, 4, 3, 2};
    ASSERT_TRUE(f.net->Build(sizes));
    TOutputSet set = kAllOutputs;
    set.reset(0);
    auto incoming = [&](int o) {
      std::vector<double> w;
      for (int j = 0; j < f.net->Unit(layers, o).Count(); ++j) w.push_back(W(*f.net, layers, o, j));
      return w;
    };
    // Several steps at momentum 0.8 are needed: a change remembered for the held output would move
    // its weights in a later step even if the first one left them alone.
    for (int step = 0; step < 5; ++step) {
      const std::vector<double> out = f.Forward();
      const std::vector<double> first = incoming(0), second = incoming(1);
      // SelectTrainingAlgorithm serves nets of three and of four layers, whereas TrainStep3 is
      // called directly for three. Going through it lets one loop cover both depths.
      SelectTrainingAlgorithm(*f.net, f.regime, 0, 0.2, 0.8, out, std::vector<double>{1.0, 1.0},
                              nullptr, nullptr, set);
      EXPECT_EQ(incoming(0), first);
      EXPECT_NE(incoming(1), second);
    }
  }
}

TEST(NeuralTraining, InversionsSchemePullsTowardHalf) {
  TableInputs inputs({{0.9, 0.1}});
  NetFixture f(&inputs);
  ASSERT_TRUE(f.net->Build3(2, 2, 1));
  f.net->Block.Activation = {0, 0, 0, 0};
  // Logistic hidden values are above 0, so two positive weights give a positive sum and an output
  // above 0.5, whatever the random hidden weights are.
  SetWeights(f.net->Unit(3, 0), {1.5, 1.0});
  f.regime.ErrorKind = kErrorInversions;
  const std::vector<double> out = f.Forward();
  const double y = out[0];
  ASSERT_GT(y, 0.5);
  f.net->TrainStep3(f.regime, 0, 0.1, 0.0, out, std::vector<double>{0.5}, nullptr, nullptr,
                    kAllOutputs);
  // The distance from one half enters squared with a minus sign. At y = 0.7 the term would be 0.21
  // * -0.04 = -0.0084. A negative term lowers the output weights, and since inputs and hidden
  // values are positive, the next output falls.
  EXPECT_DOUBLE_EQ(f.net->ErrorTerm(3, 0), y * (1 - y) * -((y - 0.5) * (y - 0.5)));
  EXPECT_LT(f.Forward()[0], y);
}

TEST(NeuralTraining, TheInputMaskHoldsExcludedInputs) {
  TableInputs inputs({{0.4, 0.6, 0.8}});
  NetFixture f(&inputs);
  ASSERT_TRUE(f.net->Build3(3, 2, 1));
  TQoraHugeBits mask(3);
  // A set bit holds the input's weights, so the mask lists what is excluded and not what may
  // learn. With a momentum of 0, any movement comes from this step's gradient.
  mask.SetBit(1, true);
  const std::vector<double> out = f.Forward();
  const double held = W(*f.net, 2, 0, 1), moved = W(*f.net, 2, 0, 0);
  f.net->TrainStep3(f.regime, 0, 0.5, 0.0, out, std::vector<double>{1.0}, nullptr, &mask,
                    kAllOutputs);
  EXPECT_EQ(W(*f.net, 2, 0, 1), held);
  EXPECT_NE(W(*f.net, 2, 0, 0), moved);
}

TEST(NeuralTraining, APoisonedWeightLeavesEveryOtherWeightFinite) {
  for (int layers : {3, 4}) {
    SCOPED_TRACE(layers);
    TableInputs inputs({{1e3, 0.5, 0.25}});
    NetFixture f(&inputs, layers);
    const std::vector<std::int32_t> sizes =
        layers == 3 ? std::vector<std::int32_t>{3, 3, 2} : std::vector<std::int32_t>{3, 3, 3, 2};
    ASSERT_TRUE(f.net->Build(sizes));
    // Linear units carry the overflow upwards instead of saturating it.
    f.net->Block.Activation = {1, 1, 1, 1};
    auto& poisoned = f.net->Unit(2, 0).Connections()[0];
    poisoned.weight = 1e308;
    // With momentum 0.8 the remembered change alone adds 8e307 to 1e308, and 1.8e308 is past the
    // largest double, about 1.797e308. The forward product 1e308 * 1e3 overflows as well.
    poisoned.last_change = 1e308;
    // The pass is run for the unit values it leaves behind, and its outputs are dropped. The steps
    // below get fixed outputs of 0.5, so the output errors themselves start finite.
    f.Forward();
    const std::vector<double> before = AllWeights(*f.net);
    for (int step = 0; step < 3; ++step)
      SelectTrainingAlgorithm(*f.net, f.regime, 0, 0.1, 0.8, std::vector<double>{0.5, 0.5},
                              std::vector<double>{1.0, 0.0}, nullptr, nullptr, kAllOutputs);
    const std::vector<double> after = AllWeights(*f.net);
    // Finiteness is checked before the inequality below, because a NaN differs from everything and
    // would satisfy that one by itself.
    for (double v : after) EXPECT_TRUE(std::isfinite(v));
    EXPECT_NE(after, before);  // the sound connections still learnt
  }
}

// A unit whose connections come input by input takes a tight pass; one
// stored in another order takes the general one. Both must train each
// connection alike, with the mask, an inactive connection, a missing input
// and a poisoned weight in play.
TEST(NeuralTraining, DenseAndReorderedUnitsTrainAlike) {
  TableInputs inputs({{0.3, kMissing, 0.9, 1e3, 0.6, 0.2}});
  std::unique_ptr<NetFixture> nets[2];
  for (auto& f : nets) {
    // Both nets draw their weights from the same seed, so they are identical until the second one
    // is reordered.
    f = std::make_unique<NetFixture>(&inputs);
    ASSERT_TRUE(f->net->Build3(6, 3, 2));
    for (int h = 0; h < 3; ++h) {
      auto connections = f->net->Unit(2, h).Connections();
      // The last changes run from -0.02 to 0.03 and differ per connection, so momentum applied to
      // the wrong connection would show.
      for (std::size_t j = 0; j < 6; ++j) connections[j].last_change = 0.01 * double(j) - 0.02;
    }
    f->net->Unit(2, 1).Connections()[4].active = 0;
    f->net->Unit(2, 2).Connections()[3].weight = 1.5e308;
    // The momentum part is 0.7 * 1.5e308 = 1.05e308, which together with the weight makes 2.55e308
    // and overflows.
    f->net->Unit(2, 2).Connections()[3].last_change = 1.5e308;
  }
  // The second net keeps each hidden unit's connections in reverse order.
  TNeuroNet& reordered = *nets[1]->net;
  for (int h = 0; h < 3; ++h) {
    TNeuro& unit = reordered.Unit(2, h);
    // A copy is needed because SetConnection overwrites in place: without it, the second half of
    // the reversal would read connections that were already replaced.
    std::vector<TNeuroConnection> kept(unit.Connections().begin(), unit.Connections().end());
    for (int j = 0; j < 6; ++j) unit.SetConnection(j, kept[static_cast<std::size_t>(5 - j)]);
    ASSERT_EQ(unit.DenseSource(), 0);
  }
  // Together with the 0 asserted for the reversed units, this makes sure that the two nets really
  // take different passes. Otherwise the test could compare one pass with itself.
  ASSERT_EQ(nets[0]->net->Unit(2, 0).DenseSource(), 1);
  TQoraHugeBits mask(6);
  mask.SetBit(2, true);
  // Positions in the first net equal input numbers: input 2 is masked for all hidden units, input
  // 4 is inactive in unit 1, and input 0 of unit 0 is free to learn.
  const double masked = W(*nets[0]->net, 2, 0, 2), inactive = W(*nets[0]->net, 2, 1, 4),
               learning = W(*nets[0]->net, 2, 0, 0);
  for (int step = 0; step < 3; ++step) {
    // The reordered sums of the forward pass may round apart: both nets
    // train from the first net's unit values.
    const std::vector<double> out = nets[0]->Forward();
    for (int l = 1; l <= 3; ++l)
      for (int u = 0; u < reordered.LayerSize(l); ++u) {
        reordered.Unit(l, u).value = nets[0]->net->Unit(l, u).value;
        reordered.Unit(l, u).summed_input = nets[0]->net->Unit(l, u).summed_input;
      }
    for (auto& f : nets)
      f->net->TrainStep3(f->regime, 0, 0.2, 0.7, out, std::vector<double>{0.8, 0.1}, nullptr, &mask,
                         kAllOutputs);
  }
  for (int h = 0; h < 3; ++h)
    for (int j = 0; j < 6; ++j) {
      SCOPED_TRACE(testing::Message() << "unit " << h << " input " << j);
      // Input j sits at position 5 - j in the reversed net, so input 0 is compared with connection
      // 5. Equality is exact because both nets start each step from the same unit values.
      EXPECT_EQ(W(*nets[0]->net, 2, h, j), W(reordered, 2, h, 5 - j));
      EXPECT_EQ(C(*nets[0]->net, 2, h, j), C(reordered, 2, h, 5 - j));
    }
  // Its change overflows the weight: the fault holds it.
  EXPECT_EQ(W(*nets[0]->net, 2, 2, 3), 1.5e308);
  EXPECT_EQ(C(*nets[0]->net, 2, 2, 3), 1.5e308);
  EXPECT_EQ(W(*nets[0]->net, 2, 0, 2), masked);
  EXPECT_EQ(W(*nets[0]->net, 2, 1, 4), inactive);
  EXPECT_NE(W(*nets[0]->net, 2, 0, 0), learning);
}

// ---- The outside oracle ---------------------------------------------------------------

void WriteTrainCase(std::ostream& out, const TNeuroNet& net, const TTrainingRegime& regime,
                    double eta, double mu, double eta_lin, const TableInputs& inputs,
                    const std::vector<double>& targets) {
  // Seventeen significant digits bring a double back exactly when parsed, so the script starts
  // from the very same numbers.
  out.precision(17);
  const std::int32_t n = net.LayerSize(1), h = net.LayerSize(2), m = net.LayerSize(3);
  out << int(net.Block.Activation[0]) << ' ' << int(net.Block.Activation[1]) << ' '
      << net.Settings().SigmoidCoefficient << ' ' << regime.ErrorKind << ' ' << eta << ' ' << mu
      << ' ' << eta_lin << ' ' << n << ' ' << h << ' ' << m << '\n';
  // For each layer comes one line of weights and then one of last changes, unit by unit. The
  // linear model follows input by input, and the last line holds the inputs and then the targets.
  // The script reads by position, so a change of this order has to be made there too.
  for (int l : {2, 3}) {
    for (int u = 0; u < net.LayerSize(l); ++u)
      for (int j = 0; j < net.Unit(l, u).Count(); ++j) out << W(net, l, u, j) << ' ';
    out << '\n';
    for (int u = 0; u < net.LayerSize(l); ++u)
      for (int j = 0; j < net.Unit(l, u).Count(); ++j) out << C(net, l, u, j) << ' ';
    out << '\n';
  }
  for (int i = 0; i < n; ++i)
    for (int o = 0; o < m; ++o) out << net.LinWeight(i, o) << ' ';
  out << '\n';
  for (int i = 0; i < n; ++i)
    for (int o = 0; o < m; ++o) out << net.LinLastChange(i, o) << ' ';
  out << '\n';
  for (int i = 0; i < n; ++i) out << inputs.Value(i, 0, 0) << ' ';
  for (double t : targets) out << t << ' ';
  out << '\n';
}

TEST(NeuralTraining, NetAndLinearStepsAgreeWithNumpy) {
  test::TempProgramDir dir;
  struct Case {
    const char* name;
    std::array<std::uint8_t, 4> activation;
    double gain;
    std::int32_t error_kind;
    std::uint32_t seed;
    std::vector<double> targets;
  } cases[] = {
      {"logistic then linear, absolute error", {0, 1, 0, 0}, 1.0, 0, 31, {0.9, 0.1}},
      {"mixed, gain 1.7, inversions", {2, 2, 0, 0}, 1.7, 1, 32, {0.2, 0.75}},
      {"logistic, second target missing", {0, 0, 0, 0}, 0.6, 0, 33, {1.0, kMissing}},
  };
  TableInputs inputs({{0.15, kMissing, 0.55, 1.0, 0.0}});
  const double eta = 0.3, mu = 0.7, eta_lin = 0.05;
  // Fixtures are held by pointer so that growth of the vector does not move the settings and the
  // generator that their nets use.
  std::vector<std::unique_ptr<NetFixture>> fixtures;
  std::ofstream cases_file(dir.file("cases.txt"));
  for (const Case& c : cases) {
    fixtures.push_back(std::make_unique<NetFixture>(&inputs));
    NetFixture& f = *fixtures.back();
    f.settings.SigmoidCoefficient = c.gain;
    f.settings.NNVariance = 1.5;
    f.settings.LINVariance = 1.5;
    f.random.Seed(c.seed);
    ASSERT_TRUE(f.net->Build3(5, 4, 2));
    f.net->Block.Activation = c.activation;
    f.regime.ErrorKind = c.error_kind;
    // Earlier changes, so that the momentum terms count.
    for (int l : {2, 3})
      for (int u = 0; u < f.net->LayerSize(l); ++u)
        for (auto& conn : f.net->Unit(l, u).Connections())
          conn.last_change = f.random.Value() - 0.5;
    for (int i = 0; i < 5; ++i)
      for (int o = 0; o < 2; ++o) f.net->LinLastChange(i, o) = f.random.Value() - 0.5;
    // The case is written before any pass or step, so the script and the net train from the same
    // state.
    WriteTrainCase(cases_file, *f.net, f.regime, eta, mu, eta_lin, inputs, c.targets);
  }
  // Closing flushes the file; the script could otherwise read a truncated last case.
  cases_file.close();

  QProcess python;
  // Debian's own python3, where python3-numpy installs.
  python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/engine/train_oracle.py",
                                    QString::fromStdString(dir.file("cases.txt"))});
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  std::istringstream expected_values(python.readAllStandardOutput().toStdString());

  for (std::size_t k = 0; k < fixtures.size(); ++k) {
    SCOPED_TRACE(cases[k].name);
    NetFixture& f = *fixtures[k];
    // Both passes run before either step, so each step is given outputs of the untrained weights,
    // the state the script was handed.
    const std::vector<double> out = f.Forward();
    const std::vector<double> linear = f.Linear();
    f.net->TrainStep3(f.regime, 0, eta, mu, out, cases[k].targets, nullptr, nullptr, kAllOutputs);
    f.net->TrainLinearStep(f.regime, 0, eta_lin, mu, 0, linear, cases[k].targets, nullptr, nullptr);
    // Values are collected in the order of the script's output: weights and last changes of layer
    // 2, the same of layer 3, then the linear weights and their last changes. The stream is read
    // on across all cases, so one value too many here would shift every later comparison.
    std::vector<double> mine;
    for (int l : {2, 3}) {
      for (int u = 0; u < f.net->LayerSize(l); ++u)
        for (int j = 0; j < f.net->Unit(l, u).Count(); ++j) mine.push_back(W(*f.net, l, u, j));
      for (int u = 0; u < f.net->LayerSize(l); ++u)
        for (int j = 0; j < f.net->Unit(l, u).Count(); ++j) mine.push_back(C(*f.net, l, u, j));
    }
    for (int i = 0; i < 5; ++i)
      for (int o = 0; o < 2; ++o) mine.push_back(f.net->LinWeight(i, o));
    for (int i = 0; i < 5; ++i)
      for (int o = 0; o < 2; ++o) mine.push_back(f.net->LinLastChange(i, o));
    for (double v : mine) {
      double expected = 0;
      ASSERT_TRUE(expected_values >> expected);
      // The tolerance is relative for values above 1 and absolute below, so expected values near 0
      // do not demand an impossible precision.
      EXPECT_NEAR(v, expected, 1e-12 * std::max(1.0, std::fabs(expected)));
    }
  }
}

// ---- The linear model's step ------------------------------------------------------------

TEST(NeuralTraining, LinearStepFaultsAndSkippedInputs) {
  // Input 0 overflows its weight, input 1 has no value, input 2 is masked,
  // input 3 overflows the step itself, input 4 learns.
  TableInputs inputs({{1.0, kMissing, 0.5, 1e300, 0.5}});
  NetFixture f(&inputs);
  ASSERT_TRUE(f.net->Build3(5, 2, 1));
  for (int i = 0; i < 5; ++i) {
    f.net->LinWeight(i, 0) = 0.1;
    f.net->LinLastChange(i, 0) = 0.2;
  }
  f.net->LinWeight(0, 0) = 1e308;
  f.net->LinLastChange(0, 0) = 1e308;
  TQoraHugeBits mask(5);
  mask.SetBit(2, true);
  const double eta = 1.0, mu = 0.8;
  // Output 2e9 below a target of 4e9: e = 2e9.
  f.net->TrainLinearStep(f.regime, 0, eta, mu, 0, std::vector<double>{2e9},
                         std::vector<double>{4e9}, nullptr, &mask);
  // The step 1.0 * 2e9 * 1.0 is finite, but the weight plus momentum, 1e308 + 0.8 * 1e308, is not.
  // The weight is then set to 0 while the step is still remembered. Input 3 differs: 2e9 * 1e300
  // overflows in the step itself, so neither of its values is touched.
  EXPECT_EQ(f.net->LinWeight(0, 0), 0.0);
  EXPECT_EQ(f.net->LinLastChange(0, 0), 2e9);
  for (int i : {1, 2, 3}) {
    EXPECT_EQ(f.net->LinWeight(i, 0), 0.1) << i;
    EXPECT_EQ(f.net->LinLastChange(i, 0), 0.2) << i;
  }
  // The step is 2e9 * 0.5 = 1e9, and momentum adds 0.8 * 0.2 to the weight. The last change keeps
  // the bare step without the momentum share, unlike the hidden layer of the net.
  EXPECT_DOUBLE_EQ(f.net->LinWeight(4, 0), 0.8 * 0.2 + 0.1 + 1e9);
  EXPECT_EQ(f.net->LinLastChange(4, 0), 1e9);

  // Missing targets or outputs, and errors beyond 1e10, train nothing.
  const double w = f.net->LinWeight(4, 0);
  // The last pair has two valid values, but their difference of 1.2e10 is past the limit of 1e10.
  for (auto [y, t] :
       std::vector<std::pair<double, double>>{{0.5, kMissing}, {kMissing, 0.5}, {-6e9, 6e9}}) {
    f.net->TrainLinearStep(f.regime, 0, eta, mu, 0, std::vector<double>{y}, std::vector<double>{t},
                           nullptr, nullptr);
    EXPECT_EQ(f.net->LinWeight(4, 0), w);
  }
}

TEST(NeuralTraining, ResetsAndShrinking) {
  TableInputs inputs({{0.5, 0.5}});
  NetFixture f(&inputs);
  f.settings.NNVariance = 0.2;
  f.settings.LINVariance = 0.6;
  ASSERT_TRUE(f.net->Build3(2, 3, 2));
  f.net->MarkActiveInputs(0, 0);
  ASSERT_TRUE(f.net->InputActive(0));
  for (int l : {2, 3})
    for (int u = 0; u < f.net->LayerSize(l); ++u)
      for (auto& c : f.net->Unit(l, u).Connections()) c.last_change = 1;
  // Nonzero last changes and an active input are planted first, so the checks after
  // RandomizeWeights show that it clears them along with drawing new weights.
  f.net->LinLastChange(1, 1) = 1;
  f.net->RandomizeWeights();
  EXPECT_FALSE(f.net->InputActive(0));
  for (int l : {2, 3})
    for (int u = 0; u < f.net->LayerSize(l); ++u)
      for (int j = 0; j < f.net->Unit(l, u).Count(); ++j) {
        EXPECT_NE(W(*f.net, l, u, j), 0.0);
        EXPECT_LE(std::fabs(W(*f.net, l, u, j)), 0.2);
        EXPECT_EQ(C(*f.net, l, u, j), 0.0);
      }
  for (int i = 0; i < 2; ++i)
    for (int o = 0; o < 2; ++o) {
      EXPECT_LE(std::fabs(f.net->LinWeight(i, o)), 0.3);  // 0.6 over 2 inputs
      EXPECT_EQ(f.net->LinLastChange(i, o), 0.0);
    }

  f.net->LinWeight(0, 0) = 0.9;
  f.net->LinLastChange(0, 0) = -0.3;
  f.net->LinWeight(1, 0) = kMissing;
  f.net->ShrinkLinearWeights();
  // Weight and last change both come down to a third, so momentum keeps its proportion to the
  // weight. A weight equal to the missing marker is left as it is and not scaled into an ordinary
  // number.
  EXPECT_DOUBLE_EQ(f.net->LinWeight(0, 0), 0.3);
  EXPECT_DOUBLE_EQ(f.net->LinLastChange(0, 0), -0.1);
  EXPECT_EQ(f.net->LinWeight(1, 0), kMissing);
}

// ---- The orb sub-optimisation -------------------------------------------------------------

// One single-pair input (orb width 20) occurring at bar 0 at `distance`
// degrees from exactness, with an orb of 2 and a shift of 0.
struct OrbFixture {
  // The inputs are built from the criteria and the net from the inputs, and destruction runs in
  // the reverse order of these members.
  TEvList criteria;
  std::unique_ptr<TInputs> inputs;
  std::unique_ptr<NetFixture> f;

  explicit OrbFixture(double distance = 1.0) {
    TEvListItem item;
    item.event.SetKind(16);
    // The orb width set here is also the upper bound of 20 that the orb reaches in the bounds
    // test.
    item.event.Fields<16>()->PT10 = 20;
    item.Orb_Prop = 2;
    item.Orb_Shift = 0;
    item.OrbKernelParam = 2.7;
    criteria.AddItem(item);
    inputs = std::make_unique<TInputs>(criteria, true);
    class OneHit : public TEventSeriesBuilder {
     public:
      explicit OneHit(double distance) : distance_(distance) {}
      TEventSeriesOutputs CalcEventSeries(const TEventDef&, const TProfileCharts&,
                                          TSingleEventsList*) override {
        // No hit is added to the list, so the record takes its distance from the last output
        // field.
        return {1, 1.0, 0, 0, distance_};
      }

     private:
      double distance_;
    } engine(distance);
    TChartRec rec;
    // The bar count comes first because Compute ignores bars outside the axis. Bar 1 exists but is
    // never computed, which gives the bounds test a bar without a record.
    Input().SetBarCount(2);
    Input().Compute(0, engine, TProfileCharts{rec, rec, rec, rec, 1, 0});
    f = std::make_unique<NetFixture>(inputs.get());
  }
  TSimpleInputSSearch& Input() { return inputs->Item(0); }
  // This is the input's own copy of the item, the one that training moves; the criteria list keeps
  // its original.
  TEvListItem& Item() { return Input().Criterion().Item; }
  // The divisor that makes the next orb step exactly `step` with no momentum.
  double DivisorFor(double step) {
    // Clearing the last step removes the momentum share, so the next step depends on the gradient
    // alone.
    Input().Criterion().LastOrbStep = 0;
    const double slope = OrbWeightSlope(EventSeriesMode(Item().event), Item().Orb_Prop,
                                        Item().Orb_Shift, Item().OrbKernelParam, 1.0);
    // This solves step = -rate * gradient * slope / divisor for the divisor, with a gradient of 1.
    // The slope is taken at distance 1.0, so it fits a fixture built with the default distance.
    // Rate and orb change between steps, so a divisor holds for one call.
    return -f->net->OrbRate() * 1.0 * slope / step;
  }
};

class Captions : public TTrainingProgress {
 public:
  void SetCaption(const std::string& caption) override { last = caption; }
  std::string last;
};

TEST(NeuralTraining, OrbRateFollowsTheMeanStepOfEachWindow) {
  OrbFixture o;
  TNeuroNet& net = *o.f->net;
  net.ResetLearningRates();
  Captions captions;
  auto window = [&](double size) {
    for (int k = 0; k < kOrbStepWindow; ++k) {
      // Alternating signs keep the orb near its start while the mean size of the steps stays at
      // `size`, because the mean counts steps without their sign.
      const double step = k % 2 == 0 ? size : -size;
      net.OptimizeShiftStep(o.Input(), 0, o.DivisorFor(step), 1.0, &captions);
      ASSERT_NEAR(o.Input().Criterion().LastOrbStep, step, 1e-12);
    }
  };
  window(0.02);
  // A mean of 0.02 is too large and divides the rate by 3, from 0.001 to 0.000333, which the
  // caption shows as 0.00. The mean of 0.00005 below is too small and multiplies it by 3 again.
  EXPECT_NEAR(net.OrbRate(), 0.001 / 3, 1e-15);
  EXPECT_EQ(captions.last, "Av Step=0.0200000\u00b0 lr= 0.00");
  // Count and sum start again after each full window, so one window's steps do not weigh on the
  // next.
  EXPECT_EQ(net.OrbWindowCount(), 0);
  EXPECT_EQ(net.OrbStepSum(), 0.0);
  window(0.00005);
  EXPECT_NEAR(net.OrbRate(), 0.001, 1e-15);
  window(0.005);  // within the band: kept
  EXPECT_NEAR(net.OrbRate(), 0.001, 1e-15);

  // From the global step bound on, every window also halves it.
  net.SetGlobalStep(o.f->settings.Orb_Optimization_Step_Recalcualte_LR_After_Global_Step);
  window(0.005);
  // The mean of 0.005 lies within the band and would keep 0.001, so the halving is due to the
  // global step alone.
  EXPECT_NEAR(net.OrbRate(), 0.0005, 1e-15);

  o.Input().Criterion().LastShiftStep = 0.4;
  net.ResetLearningRates();
  EXPECT_EQ(net.OrbRate(), 0.001);
  EXPECT_EQ(net.OrbMomentum(), 0.8);
  EXPECT_EQ(net.GlobalStep(), 0);
  EXPECT_EQ(o.Input().Criterion().LastOrbStep, 0.0);
  EXPECT_EQ(o.Input().Criterion().LastShiftStep, 0.0);
}

TEST(NeuralTraining, OrbAndShiftStayWithinTheirBounds) {
  // At 0.2 degrees the occurrence lies within every orb the bounds allow,
  // so a strong gradient drives the orb to both ends.
  OrbFixture o(0.2);
  TNeuroNet& net = *o.f->net;
  net.ResetLearningRates();
  auto push = [&](int steps, double g) {
    for (int k = 0; k < steps; ++k) {
      // The rate is set anew before each step, since full windows rescale it and would weaken the
      // push.
      net.SetOrbRate(50);
      net.OptimizeShiftStep(o.Input(), 0, 1.0, g, nullptr);
      const TInputCriterion& c = o.Input().Criterion();
      // With steps capped at 0.3, a hundred of them cover up to 30 degrees, enough to cross the
      // whole range from 0.5 to 20.
      ASSERT_LE(std::fabs(c.LastOrbStep), 0.3);
      ASSERT_LE(std::fabs(c.LastShiftStep), 0.3);
      ASSERT_GE(c.Item.Orb_Prop, 0.5);
      ASSERT_LE(c.Item.Orb_Prop, 20.0);
      if (!IsMissing(c.Item.Orb_Shift)) {
        ASSERT_LE(std::fabs(c.Item.Orb_Shift), 10.0);
      }
    }
  };
  o.Item().Orb_Shift = kMissing;  // the orb alone first
  push(100, 1e6);
  const double end1 = o.Item().Orb_Prop;
  push(100, -1e6);
  const double end2 = o.Item().Orb_Prop;
  // Which sign of the gradient widens the orb is left open by taking the smaller and the larger
  // end. Exact equality holds because the orb stops on the bound itself.
  EXPECT_EQ(std::min(end1, end2), 0.5);
  EXPECT_EQ(std::max(end1, end2), 20.0);
  o.Item().Orb_Shift = 0;
  push(100, 1e6);
  push(100, -1e6);
  EXPECT_NE(o.Item().Orb_Shift, 0.0);

  // No step without a gradient, a divisor, a record at the bar or an orb.
  const TEvListItem before = o.Item();
  net.OptimizeShiftStep(o.Input(), 0, 1.0, 0.0, nullptr);
  net.OptimizeShiftStep(o.Input(), 0, 1.0, kMissing, nullptr);
  net.OptimizeShiftStep(o.Input(), 0, 0.0, 1.0, nullptr);
  // Bar 1 has no record, so there is no distance to take a slope at.
  net.OptimizeShiftStep(o.Input(), 1, 1.0, 1.0, nullptr);
  EXPECT_EQ(o.Item().Orb_Prop, before.Orb_Prop);
  EXPECT_EQ(o.Item().Orb_Shift, before.Orb_Shift);
}

TEST(NeuralTraining, OnlyTheDrivingModelMovesTheOrbs) {
  struct Case {
    const char* name;
    TOrbDriverKind driver;
    bool net_moves;
    bool linear_moves;
  } cases[] = {
      {"net drives", kOrbDriverNet, true, false},
      {"linear model drives", kOrbDriverLinear, false, true},
      {"neither", kOrbDriverNone, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool linear_step : {false, true}) {
      // Each step gets a new fixture, so the orb starts at 2 again and a move by one kind of step
      // cannot be mistaken for the other's.
      OrbFixture o;
      TNeuroNet& net = *o.f->net;
      ASSERT_TRUE(net.Build3(1, 2, 1));
      net.Block.OrbDriver = c.driver;
      net.ResetLearningRates();
      const double orb = o.Item().Orb_Prop;
      if (linear_step)
        net.TrainLinearStep(o.f->regime, 0, 0.5, 0.8, 0, o.f->Linear(), std::vector<double>{1.0},
                            nullptr, nullptr);
      else
        net.TrainStep3(o.f->regime, 0, 0.5, 0.8, o.f->Forward(), std::vector<double>{1.0}, nullptr,
                       nullptr, kAllOutputs);
      const bool moved = o.Item().Orb_Prop != orb;
      // The same net is asked twice, once per kind of step, so each case shows both that the
      // driving model moves the orb and that the other one leaves it.
      EXPECT_EQ(moved, linear_step ? c.linear_moves : c.net_moves) << linear_step;
    }
  }
}

}  // namespace
}  // namespace pendrel
