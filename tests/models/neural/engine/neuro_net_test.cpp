/*
 * Checks a layered neural net and the linear model kept beside it: how both are built, how a
 * forward pass turns one bar of a table into outputs, and how probes, noise, overflow and refused
 * arguments behave. A typical test makes settings, a random generator and inputs, builds the net,
 * sizes a buffer with ValuesRoom() and runs a pass, then reads that buffer or the units' own
 * values. The net works on the caller's settings and generator, so they must outlive it, and later
 * changes to them show in its next pass. Layers count from 1, while units, inputs and outputs
 * count from 0. Exact expectations rest on a second generator with the same seed that repeats the
 * draws, on sums worked by hand, and at the end on a Python script run as a separate process.
 */
#include "models/neural/engine/neuro_net.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "foundation/math/missing_value.h"
#include "table_inputs.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// The fields of a packed connection go to the checks as values (double{},
// int{}): a reference to one may sit at a misaligned address.
using test::TableInputs;

// Sets every weight of a unit's connections in use.
void SetWeights(TNeuro& unit, std::vector<double> weights) {
  // A failed ASSERT leaves this helper but not the test that called it: on a size mismatch the
  // weights stay as they were and the caller goes on.
  ASSERT_EQ(static_cast<std::size_t>(unit.Count()), weights.size());
  for (std::size_t j = 0; j < weights.size(); ++j) unit.Connections()[j].weight = weights[j];
}

// Copies the input layer as the last pass left it. The result is a snapshot, so a later pass does
// not change it.
std::vector<double> InputUnitValues(const TNeuroNet& net) {
  std::vector<double> v;
  for (std::int32_t i = 0; i < net.LayerSize(1); ++i) v.push_back(net.Unit(1, i).value);
  return v;
}

// Layer 3 is linear by default in both shapes. In the four-layer net that is the second hidden
// layer, and the output layer is logistic.
TEST(NeuroNet, BuildShapesAndDefaultActivations) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> sizes;
    // One more than the connections between layers: 1 + 384 + 96 = 481 for 12->32->3, and 1 + 384
    // + 512 + 48 = 945 for four layers. Neither the input units' own weights nor the 12 x 3 linear
    // weights are counted.
    std::int64_t weight_count;
    const char* topology;
    // Summed input 400 at each layer from 2 on: 100.5 where linear.
    std::vector<bool> linear;
  } cases[] = {
      {"three layers", {12, 32, 3}, 1 + 32 * 12 + 3 * 32, "12->32->3", {false, true}},
      {"four layers",
       {12, 32, 16, 3},
       1 + 32 * 12 + 16 * 32 + 3 * 16,
       "12->32->16->3",
       {false, true, false}},
  };
  TNNSettings settings;
  TUniformRandom random;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNeuroNet net(3, nullptr, settings, random);
    ASSERT_TRUE(c.sizes.size() == 3 ? net.Build3(c.sizes[0], c.sizes[1], c.sizes[2])
                                    : net.Build4(c.sizes[0], c.sizes[1], c.sizes[2], c.sizes[3]));
    ASSERT_EQ(net.LayerCount(), static_cast<std::int32_t>(c.sizes.size()));
    for (std::int32_t l = 1; l <= net.LayerCount(); ++l) {
      const std::int32_t size = c.sizes[static_cast<std::size_t>(l - 1)];
      // An input unit has a single connection of its own, so layer 1 has fan-in 1 although no
      // layer lies before it.
      const std::int32_t fan_in = l == 1 ? 1 : c.sizes[static_cast<std::size_t>(l - 2)];
      EXPECT_EQ(net.LayerSize(l), size);
      EXPECT_EQ(net.FanIn(l), fan_in);
      EXPECT_EQ(net.ConnectionTotal(l), size * fan_in);
      for (std::int32_t u = 0; u < size; ++u) {
        const TNeuro& unit = net.Unit(l, u);
        ASSERT_EQ(unit.Count(), fan_in);
        if (l == 1) continue;  // the input unit's own weight names no source
        for (std::int32_t j = 0; j < fan_in; ++j) {
          const TNeuroConnection k = unit.Connection(j);
          EXPECT_EQ(int{k.active}, 1);
          EXPECT_EQ(int{k.source_layer}, l - 1);
          EXPECT_EQ(int{k.source_unit}, j);
          EXPECT_EQ(double{k.last_change}, 0.0);
          // Holds for any seed, because RandomBetween draws again when a draw gives exactly 0.
          EXPECT_NE(double{k.weight}, 0.0);
          EXPECT_LE(std::fabs(k.weight), settings.NNVariance);
        }
      }
    }
    EXPECT_EQ(net.WeightCount(), c.weight_count);
    EXPECT_EQ(net.Topology(), c.topology);
    EXPECT_EQ(net.LinRows(), 12);
    EXPECT_EQ(net.LinCols(), 3);
    for (std::int32_t i = 0; i < 12; ++i)
      for (std::int32_t o = 0; o < 3; ++o) {
        // Linear weights are drawn within LINVariance and then divided by the number of inputs,
        // here 12, so the bound shrinks as inputs are added.
        EXPECT_LE(std::fabs(net.LinWeight(i, o)), settings.LINVariance / 12);
        EXPECT_EQ(net.LinLastChange(i, o), 0.0);
      }
    for (std::size_t k = 0; k < c.linear.size(); ++k) {
      const std::int32_t layer = static_cast<std::int32_t>(k) + 2;
      // The linear kind gives 0.25 x 400 + 0.5 = 100.5. The logistic one gives 1 / (1 + e^-400),
      // which rounds to exactly 1.0 in a double. At 0 both give 0.5, so the large input is what
      // tells them apart.
      EXPECT_DOUBLE_EQ(net.Activate(layer, 400), c.linear[k] ? 100.5 : 1.0) << "layer " << layer;
      EXPECT_DOUBLE_EQ(net.Activate(layer, 0), 0.5) << "layer " << layer;
    }
  }
}

// A refused build must leave the net from the last good build in place, in shape and in weights.
TEST(NeuroNet, BadShapesBuildNothing) {
  TNNSettings settings;
  TUniformRandom random;
  TNeuroNet net(3, nullptr, settings, random);
  ASSERT_TRUE(net.Build3(4, 3, 2));
  // Kept as a witness: a build that drew new weights before refusing would change this value even
  // if the topology came out the same.
  const double weight = net.Unit(2, 1).Connections()[2].weight;
  struct Case {
    const char* name;
    // Passed to Build() as a whole, since Build3 and Build4 cannot express a list of two or five
    // layers.
    std::vector<std::int32_t> sizes;
  } cases[] = {
      {"no input", {0, 3, 2}},
      {"no hidden unit", {4, 0, 2}},
      {"negative outputs", {4, 3, -1}},
      {"inputs above the limit", {kNeuroMaxUnits + 1, 3, 2}},
      {"hidden above the limit", {4, 3, kNeuroMaxUnits + 1, 2}},
      {"two layers", {4, 2}},
      {"five layers", {4, 3, 3, 3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases run on one net in turn, so damage done by one refusal would also show in the cases
    // after it.
    EXPECT_FALSE(net.Build(c.sizes));
    EXPECT_EQ(net.Topology(), "4->3->2");
    EXPECT_EQ(double{net.Unit(2, 1).Connections()[2].weight}, weight);
  }
  // With no layers built, the weight count is just its constant 1.
  TNeuroNet empty(3, nullptr, settings, random);
  EXPECT_FALSE(empty.IsBuilt());
  EXPECT_EQ(empty.WeightCount(), 1 + 0);
}

// Same seed, same shape, same settings: whole connections are compared, not just weights, along
// with the linear model.
TEST(NeuroNet, SeededBuildsRepeatBitForBit) {
  TNNSettings settings;
  TUniformRandom a, b;
  a.Seed(7);
  b.Seed(7);
  TNeuroNet first(3, nullptr, settings, a), second(3, nullptr, settings, b);
  ASSERT_TRUE(first.Build4(9, 7, 5, 3));
  ASSERT_TRUE(second.Build4(9, 7, 5, 3));
  for (std::int32_t l = 1; l <= 4; ++l)
    for (std::int32_t u = 0; u < first.LayerSize(l); ++u)
      for (std::int32_t j = 0; j < first.Unit(l, u).Count(); ++j)
        ASSERT_EQ(first.Unit(l, u).Connection(j), second.Unit(l, u).Connection(j));
  for (std::int32_t i = 0; i < 9; ++i)
    for (std::int32_t o = 0; o < 3; ++o) ASSERT_EQ(first.LinWeight(i, o), second.LinWeight(i, o));
  // Building again on an already built net replaces its weights with fresh draws, so another seed
  // must show in the first hidden weight.
  b.Seed(8);
  ASSERT_TRUE(second.Build4(9, 7, 5, 3));
  EXPECT_NE(double{first.Unit(2, 0).Connections()[0].weight},
            double{second.Unit(2, 0).Connections()[0].weight});
}

// The draws of a build come in a fixed order: the linear model input by
// input, the input units' own weights, then each layer to the next with
// the target units inside.
TEST(NeuroNet, BuildDrawsInItsOrder) {
  // Any change to this order changes the net that a given seed produces, even if the weights stay
  // in range.
  TNNSettings settings;
  TUniformRandom random, replay;
  random.Seed(11);
  // The replay generator starts from the same seed and is advanced by hand below. Its calls must
  // follow the build's order exactly, as one draw out of place shifts all later ones. This 2->3->2
  // net takes 4 linear, 2 input, 6 hidden and 6 output draws.
  replay.Seed(11);
  TNeuroNet net(3, nullptr, settings, random);
  ASSERT_TRUE(net.Build3(2, 3, 2));
  const double lin = settings.LINVariance, nn = settings.NNVariance;
  for (std::int32_t i = 0; i < 2; ++i)
    for (std::int32_t o = 0; o < 2; ++o)
      EXPECT_EQ(net.LinWeight(i, o), RandomBetween(replay, -lin, lin) / 2);
  for (std::int32_t i = 0; i < 2; ++i)
    EXPECT_EQ(double{net.Unit(1, i).Connections()[0].weight}, RandomBetween(replay, -nn, nn));
  // The source unit is the outer loop, so consecutive draws go to different hidden units:
  // connection 0 of units 0, 1 and 2, then connection 1 of the same three.
  for (std::int32_t i = 0; i < 2; ++i)
    for (std::int32_t h = 0; h < 3; ++h)
      EXPECT_EQ(double{net.Unit(2, h).Connections()[static_cast<std::size_t>(i)].weight},
                RandomBetween(replay, -nn, nn));
  for (std::int32_t h = 0; h < 3; ++h)
    for (std::int32_t o = 0; o < 2; ++o)
      EXPECT_EQ(double{net.Unit(3, o).Connections()[static_cast<std::size_t>(h)].weight},
                RandomBetween(replay, -nn, nn));
}

TEST(NeuroNet, RandomBetweenDrawsAgainOnExactZero) {
  // A first draw of at least 0.5 makes 1 - u exact, so low = -u and
  // high = 1 - u give exactly 0 on that draw.
  TUniformRandom probe;
  std::uint32_t seed = 1;
  double u1 = 0, u2 = 0;
  // Searches for a seed whose first value is at least 0.5. On leaving the loop the probe has taken
  // two draws from that seed, which the last check relies on.
  for (;; ++seed) {
    probe.Seed(seed);
    u1 = probe.Value();
    u2 = probe.Value();
    if (u1 >= 0.5) break;
  }
  TUniformRandom random;
  random.Seed(seed);
  // The width of the range is (1 - u1) + u1 = 1, so the first draw gives -u1 + u1 = 0 and is
  // thrown away. The second gives -u1 + u2, the value returned.
  EXPECT_EQ(RandomBetween(random, -u1, 1 - u1), -u1 + u2 * 1.0);
  EXPECT_EQ(random.Value(), probe.Value());  // exactly two draws taken
}

TEST(NeuroNet, ConnectSwapsRefusesAndKeepsInputWeight) {
  TNNSettings settings;
  TUniformRandom random;
  TNeuroNet net(3, nullptr, settings, random);
  // Each hidden unit is built with its 3 connections in use, which is its full room, so nothing
  // can be added until the count is lowered.
  ASSERT_TRUE(net.Build3(3, 2, 1));
  // A full unit refuses, and so does a unit that does not exist.
  EXPECT_FALSE(net.Connect(1, 0, 2, 1, 0.5));
  // The layer has input units 0 to 2, so unit 3 does not exist. In the next call it is layer 4
  // that does not exist, as the net has three.
  EXPECT_FALSE(net.Connect(1, 3, 2, 0, 0.5));
  EXPECT_FALSE(net.Connect(2, 0, 4, 0, 0.5));
  // The refusals must not have touched the count of the unit that was full.
  EXPECT_EQ(net.Unit(2, 1).Count(), 3);
  // Room made: a connection given downwards is kept by the upper unit.
  net.Unit(2, 1).SetCount(1);
  // The ends are named upper unit first. The connection still lands in unit 1 of layer 2, with
  // input unit 2 as its source, at index 1, just behind the one connection left in use.
  EXPECT_TRUE(net.Connect(2, 1, 1, 2, 0.25));
  const TNeuroConnection added = net.Unit(2, 1).Connection(1);
  EXPECT_EQ(added, (TNeuroConnection{0.25, 0, 1, 1, 2}));
  // Within the input layer only the unit's own weight is set.
  EXPECT_TRUE(net.Connect(1, 2, 1, 2, 0.75));
  // The call overwrites the weight in place: the count stays 1 and the connection stays inactive,
  // so no link between two input units appears.
  EXPECT_EQ(double{net.Unit(1, 2).Connections()[0].weight}, 0.75);
  EXPECT_EQ(net.Unit(1, 2).Count(), 1);
  EXPECT_EQ(int{net.Unit(1, 2).Connection(0).active}, 0);
}

// Reads the input layer after a pass to see what enters the net under each combination of flags,
// before any weight plays a part.
TEST(NeuroNet, ForwardInputValues) {
  TNNSettings settings;
  TUniformRandom random;
  // Bar 0: input 3 never present; bar 1: every input but 3 present, 1 at 0.
  TableInputs inputs({{0.2, 0.0, 0.9, kMissing, 0.6}, {0.8, 0.0, 0.3, 0.0, 0.6}},
                     {false, true, false, false, true});
  TNeuroNet net(3, &inputs, settings, random);
  ASSERT_TRUE(net.Build3(5, 2, 1));
  std::vector<double> values(net.ValuesRoom());
  // The scale stretches a value around 0.5: input 2 becomes (0.9 - 0.5) x 2 + 0.5 = 1.3, and input
  // 4 becomes (0.6 - 0.5) x 0.5 + 0.5 = 0.55. A scale of 1 leaves the value as it is.
  const std::vector<double> scales{1.0, 1.0, 2.0, 1.0, 0.5};
  // A probe replaces the table's values by 1 for the probed input and 0 for the others, whatever
  // use_all says. With cycles_only, the inputs flagged in the second argument of TableInputs read
  // 1 and the rest 0.
  struct Case {
    const char* name;
    std::int32_t bar;
    bool use_all;
    std::int32_t probe;
    bool cycles_only;
    std::vector<double> expected;
  } cases[] = {
      // Inactive inputs enter as 0.0 without "use all inputs".
      {"no input marked", 0, false, kNoProbe, false, {0, 0, 0, 0, 0}},
      // (v - 0.5) scale + 0.5; a missing input is 0.0.
      {"use all inputs", 0, true, kNoProbe, false, {0.2, 0.0, 1.3, 0.0, 0.55}},
      {"probe 2", 0, true, 2, false, {0, 0, 1, 0, 0}},
      {"probe of every input", 0, false, kProbeAllInputs, false, {1, 1, 1, 1, 1}},
      {"cycles only", 0, true, kNoProbe, true, {0, 1, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(net.Forward(c.bar, 0, c.use_all, scales, values, c.probe, c.cycles_only));
    const std::vector<double> got = InputUnitValues(net);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_DOUBLE_EQ(got[i], c.expected[i]) << i;
  }
  // Marked at bar 0: inputs 0, 2 and 4 are present and not 0 there. Input 3
  // was never present at a marked bar and reads 0.0 at bar 1.
  net.MarkActiveInputs(0, 0);
  // With use_all false the marks decide what enters. They were set from bar 0 but the values come
  // from bar 1, so input 2 gives (0.3 - 0.5) x 2 + 0.5 = 0.1.
  ASSERT_TRUE(net.Forward(1, 0, false, scales, values, kNoProbe, false));
  const std::vector<double> got = InputUnitValues(net);
  const std::vector<double> expected{0.8, 0.0, 0.1, 0.0, 0.55};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(got[i], expected[i]) << i;
  EXPECT_TRUE(net.InputActive(0));
  // Input 1 is present at bar 0, but its value there is 0, which earns no mark.
  EXPECT_FALSE(net.InputActive(1));
  EXPECT_FALSE(net.InputActive(3));
  // Marks outlast a pass and stay until they are cleared.
  net.ClearActiveInputs();
  EXPECT_FALSE(net.InputActive(0));
}

TEST(NeuroNet, NoiseIsDrawnForEveryInput) {
  TNNSettings settings;
  settings.Noise = 0.1;
  TUniformRandom random, replay;
  random.Seed(3);
  replay.Seed(3);
  // The missing first input counts as exactly 0 and so takes the one-sided form of the noise.
  TableInputs inputs({{kMissing, 0.7, 0.5}});
  TNeuroNet net(3, &inputs, settings, random);
  ASSERT_TRUE(net.Build3(3, 2, 1));
  // The twin exists to move the replay generator past the draws of a build. It needs the same
  // shape and settings as the net, or the two generators would part before the first noise draw.
  TNeuroNet twin(3, nullptr, settings, replay);
  ASSERT_TRUE(twin.Build3(3, 2, 1));  // the same draws as the build
  std::vector<double> values(net.ValuesRoom());
  const std::vector<double> scales(3, 1.0);
  ASSERT_TRUE(net.Forward(0, 0, true, scales, values, kNoProbe, false));
  // A value of exactly 0 becomes u x noise, any other x + 2 noise (0.5 - u).
  const double u0 = replay.Value(), u1 = replay.Value(), u2 = replay.Value();
  const std::vector<double> got = InputUnitValues(net);
  EXPECT_DOUBLE_EQ(got[0], u0 * 0.1);
  EXPECT_DOUBLE_EQ(got[1], 0.7 + 0.2 * (0.5 - u1));
  EXPECT_DOUBLE_EQ(got[2], 0.5 + 0.2 * (0.5 - u2));
  // Without noise the draws are still taken, so a seeded run keeps its
  // sequence.
  settings.Noise = 0;
  // The net sees the changed setting without being rebuilt. One draw per input is still expected,
  // three in all, and the generators must agree on the value after them.
  ASSERT_TRUE(net.Forward(0, 0, true, scales, values, kNoProbe, false));
  for (int k = 0; k < 3; ++k) replay.Value();
  EXPECT_EQ(random.Value(), replay.Value());
}

// Worked by hand: logistic hidden units, a linear output.
//   h0 = 1 / (1 + e^-(ln 3)) = 0.75, h1 = 1 / (1 + e^0) = 0.5,
//   y = 0.25 (2 x 0.75 - 1 x 0.5) + 0.5 = 0.75.
TEST(NeuroNet, HandComputedTwoTwoOne) {
  TNNSettings settings;
  TUniformRandom random;
  TableInputs inputs({{1.0, 0.5}});
  TNeuroNet net(3, &inputs, settings, random);
  ASSERT_TRUE(net.Build3(2, 2, 1));
  // Weights follow the order of the source units. With inputs 1.0 and 0.5 the sum is (ln 3 - 0.5)
  // + 0.5 = ln 3. For the second unit it is 0.5 - 0.5 = 0.
  SetWeights(net.Unit(2, 0), {std::log(3.0) - 0.5, 1.0});
  SetWeights(net.Unit(2, 1), {0.5, -1.0});
  SetWeights(net.Unit(3, 0), {2.0, -1.0});
  std::vector<double> values(net.ValuesRoom());
  const std::vector<double> scales(2, 1.0);
  ASSERT_TRUE(net.Forward(0, 0, true, scales, values, kNoProbe, false));
  // ln 3 and its exponential are rounded, hence a tolerance here, while the other hidden unit has
  // a sum of exactly 0.
  EXPECT_NEAR(net.Unit(2, 0).value, 0.75, 1e-15);
  EXPECT_DOUBLE_EQ(net.Unit(2, 1).value, 0.5);
  EXPECT_NEAR(net.Unit(3, 0).summed_input, 1.0, 1e-15);
  EXPECT_NEAR(values[0], 0.75, 1e-15);
}

// The limit applies to the output value, not to its sum: 0.25 x 398 + 0.5 is exactly 100 and is
// kept, while 400 gives 100.5 and becomes kMissing. Below, -402 gives -100 and is kept, and -404
// gives -100.5.
TEST(NeuroNet, OutputsBeyondHundredHaveNoValue) {
  TNNSettings settings;
  TUniformRandom random;
  TableInputs inputs(std::vector<std::vector<double>>{{1.0}});
  TNeuroNet net(3, &inputs, settings, random);
  ASSERT_TRUE(net.Build3(1, 1, 1));
  // The hidden unit is logistic with summed input 0 (value 0.5), so the
  // output's summed input is twice its weight.
  SetWeights(net.Unit(2, 0), {0.0});
  struct Case {
    const char* name;
    double summed_input;
    double expected;
  } cases[] = {
      {"zero", 0, 0.5},
      {"just inside", 398, 100.0},
      {"400", 400, kMissing},
      {"just inside below", -402, -100.0},
      {"far below", -404, kMissing},
      {"overflow", 1e308, kMissing},
  };
  std::vector<double> values(net.ValuesRoom());
  const std::vector<double> scales(1, 1.0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Dividing by the hidden value 0.5 makes the output's sum the wanted number. For 1e308 the
    // quotient exceeds the range of a double, so the weight itself is infinite. The pass must
    // still return true and report the output as missing.
    SetWeights(net.Unit(3, 0), {c.summed_input / 0.5});
    ASSERT_TRUE(net.Forward(0, 0, true, scales, values, kNoProbe, false));
    EXPECT_EQ(values[0], c.expected);
  }
}

TEST(NeuroNet, MixedActivationAndGain) {
  TNNSettings settings;
  settings.SigmoidCoefficient = 2.0;
  TUniformRandom random;
  TNeuroNet net(3, nullptr, settings, random);
  // Entry 0 belongs to layer 2, so layer 5 reads the last entry. No build is needed, as Activate
  // works from these kinds and the settings alone.
  net.Block.Activation = {kActivationMixed, kActivationLogistic, kActivationLinear, 7};
  // Mixed is linear above 0 and logistic below. The gain of 2 does not enter the linear side: 0.25
  // x 2 + 0.5 = 1.0.
  EXPECT_DOUBLE_EQ(net.Activate(2, 2.0), 1.0);
  EXPECT_DOUBLE_EQ(net.Activate(2, 0.0), 0.5);
  // Below 0 the gain multiplies the sum, so -1 gives the exponent 2.
  EXPECT_DOUBLE_EQ(net.Activate(2, -1.0), 1 / (1 + std::exp(2.0)));
  EXPECT_DOUBLE_EQ(net.Activate(3, 1.0), 1 / (1 + std::exp(-2.0)));
  EXPECT_DOUBLE_EQ(net.Activate(4, -2.0), 0.0);
  // A kind byte of no known kind is logistic.
  EXPECT_DOUBLE_EQ(net.Activate(5, 1.0), 1 / (1 + std::exp(-2.0)));
}

// A unit whose connections follow the source layer in order can be read unit by unit. Once they do
// not, the pass must go by each connection's own source and active flag and still reach the same
// result.
TEST(NeuroNet, IrregularConnectionsGiveTheSameSums) {
  TNNSettings settings;
  TUniformRandom random;
  random.Seed(5);
  TableInputs inputs({{0.1, 0.9, 0.4, 0.7}});
  TNeuroNet net(3, &inputs, settings, random);
  ASSERT_TRUE(net.Build3(4, 3, 2));
  std::vector<double> values(net.ValuesRoom());
  const std::vector<double> scales(4, 1.0);
  ASSERT_TRUE(net.Forward(0, 0, true, scales, values, kNoProbe, false));
  const double dense = values[1];
  // The first two connections of hidden unit 1 exchanged: the unit is no
  // longer read unit by unit, and the sum stays the same.
  TNeuro& unit = net.Unit(2, 1);
  // Both are copied before either is written back, since the first SetConnection overwrites
  // connection 0.
  const TNeuroConnection c0 = unit.Connection(0), c1 = unit.Connection(1);
  unit.SetConnection(0, c1);
  unit.SetConnection(1, c0);
  EXPECT_EQ(unit.DenseSource(), 0);
  ASSERT_TRUE(net.Forward(0, 0, true, scales, values, kNoProbe, false));
  // The terms are now added in another order, which may change the last bits, so the results are
  // compared with a tolerance.
  EXPECT_NEAR(values[1], dense, 1e-15);
  // An inactive connection takes no part.
  const double before = net.Unit(2, 1).summed_input;
  TNeuroConnection off = unit.Connection(2);
  off.active = 0;
  unit.SetConnection(2, off);
  ASSERT_TRUE(net.Forward(0, 0, true, scales, values, kNoProbe, false));
  // Connection 2 was not exchanged and still reads input 2, whose value is 0.4, so its whole term
  // must be gone from the sum.
  EXPECT_NEAR(unit.summed_input, before - off.weight * 0.4, 1e-15);
}

TEST(NeuroNet, ForwardProbeAnswersOneInput) {
  TNNSettings settings;
  TUniformRandom random;
  TableInputs inputs({{0.3, 0.6, 0.9}});
  TNeuroNet net(3, &inputs, settings, random);
  ASSERT_TRUE(net.Build3(3, 4, 2));
  std::vector<double> probe(net.ValuesRoom()), forward(net.ValuesRoom());
  const std::vector<double> scales(3, 1.0);
  // Takes no bar and no scales, because a probe sets the input layer by itself. The outputs must
  // equal those of Forward with the same probe to the last bit.
  ASSERT_TRUE(net.ForwardProbe(1, probe));
  EXPECT_EQ(InputUnitValues(net), (std::vector<double>{0, 1, 0}));
  ASSERT_TRUE(net.Forward(0, 0, true, scales, forward, 1, false));
  EXPECT_EQ(probe[0], forward[0]);
  EXPECT_EQ(probe[1], forward[1]);
}

TEST(NeuroNet, PassesRefuseWhatTheyCannotCompute) {
  TNNSettings settings;
  TUniformRandom random;
  TableInputs inputs({{0.3, 0.6, 0.9}});
  TNeuroNet net(3, &inputs, settings, random);
  std::vector<double> values(8), scales(3, 1.0);
  // Nothing is built yet, so both passes refuse although inputs, scales and buffer are given.
  EXPECT_FALSE(net.Forward(0, 0, true, scales, values, kNoProbe, false));
  EXPECT_FALSE(net.LinearForward(0, 0, scales, values, kNoProbe));
  ASSERT_TRUE(net.Build3(3, 4, 2));
  // Two values would hold this net's two outputs, yet Forward refuses: the buffer must have the
  // room ValuesRoom() asks for, not just one place per output. Two scales are too few for three
  // inputs.
  std::vector<double> short_values(2), short_scales(2);
  EXPECT_FALSE(net.Forward(0, 0, true, scales, short_values, kNoProbe, false));
  EXPECT_FALSE(net.Forward(0, 0, true, short_scales, values, kNoProbe, false));
  EXPECT_FALSE(net.LinearForward(0, 0, short_scales, values, kNoProbe));
  net.SetInputs(nullptr);
  EXPECT_FALSE(net.Forward(0, 0, true, scales, values, kNoProbe, false));
}

TEST(NeuroNet, LinearForward) {
  TNNSettings settings;
  TUniformRandom random;
  TableInputs inputs({{0.2, kMissing, 0.8}});
  TNeuroNet net(3, &inputs, settings, random);
  ASSERT_TRUE(net.Build3(3, 2, 2));
  const double w[3][2] = {{1.0, -2.0}, {5.0, 7.0}, {0.5, 3.0}};
  for (std::int32_t i = 0; i < 3; ++i)
    for (std::int32_t o = 0; o < 2; ++o) net.LinWeight(i, o) = w[i][o];
  // The fill of 99 shows that the pass overwrites the buffer and does not add to what it held.
  std::vector<double> values(net.ValuesRoom(), 99.0);
  const std::vector<double> scales{1.0, 1.0, 2.0};
  // The missing input is skipped; x = (v - 0.5) scale + 0.5; no constant.
  ASSERT_TRUE(net.LinearForward(0, 0, scales, values, kNoProbe));
  // Input 2 enters as (0.8 - 0.5) x 2 + 0.5 = 1.1, so the outputs are 0.2 + 0.55 = 0.75 and -0.4 +
  // 3.3 = 2.9.
  EXPECT_DOUBLE_EQ(values[0], 0.2 * 1.0 + 1.1 * 0.5);
  EXPECT_DOUBLE_EQ(values[1], 0.2 * -2.0 + 1.1 * 3.0);
  // A probe takes the probed input alone, the missing one included.
  ASSERT_TRUE(net.LinearForward(0, 0, scales, values, 1));
  // The probed input counts as 1, so the outputs are simply its own weights.
  EXPECT_EQ(values[0], 5.0);
  EXPECT_EQ(values[1], 7.0);
}

// A linear pass can change the model: a sum that overflows costs the input that caused it its
// weight and last change for that output.
TEST(NeuroNet, LinearFaultZeroesTheWeightAndGoesOn) {
  TNNSettings settings;
  TUniformRandom random;
  TableInputs inputs({{1.0, 1.0, 1.0, 1.0}});
  TNeuroNet net(3, &inputs, settings, random);
  ASSERT_TRUE(net.Build3(4, 2, 2));
  // Output 0: 1e308 + 1e308 overflows at input 1, which loses its weight;
  // the sum starts again from 0 and takes inputs 2 and 3. Output 1 has no
  // fault.
  const double w[4][2] = {{1e308, 1.0}, {1e308, 2.0}, {3.0, 3.0}, {4.0, 4.0}};
  for (std::int32_t i = 0; i < 4; ++i)
    for (std::int32_t o = 0; o < 2; ++o) {
      net.LinWeight(i, o) = w[i][o];
      net.LinLastChange(i, o) = 0.125;
    }
  std::vector<double> values(net.ValuesRoom());
  const std::vector<double> scales(4, 1.0);
  ASSERT_TRUE(net.LinearForward(0, 0, scales, values, kNoProbe));
  // Output 0 restarts after the fault and gives 3 + 4 = 7. Output 1 adds 1 + 2 + 3 + 4 = 10
  // undisturbed.
  EXPECT_EQ(values[0], 7.0);
  EXPECT_EQ(values[1], 10.0);
  // The first weight had its part in the overflow but was added without fault, so it and its last
  // change stay.
  EXPECT_EQ(net.LinWeight(0, 0), 1e308);
  EXPECT_EQ(net.LinWeight(1, 0), 0.0);
  EXPECT_EQ(net.LinLastChange(1, 0), 0.0);
  EXPECT_EQ(net.LinLastChange(0, 0), 0.125);
  // The loss is per output: the same input keeps its weight for output 1.
  EXPECT_EQ(net.LinWeight(1, 1), 2.0);
  // The next pass has no fault left: 1e308 + 0 + 3 + 4.
  ASSERT_TRUE(net.LinearForward(0, 0, scales, values, kNoProbe));
  // Adding 7 to 1e308 is lost in rounding, so equality holds. The linear pass also returns this
  // value as it is, without the limit of 100 that Forward puts on its outputs.
  EXPECT_EQ(values[0], 1e308);
}

TEST(NeuroNet, ModelModeAndOrbDriver) {
  TNNSettings settings;
  TUniformRandom random;
  TNeuroNet net(3, nullptr, settings, random);
  struct Case {
    std::uint8_t use_nn, use_lin;
    // Mode 0 is both models, 1 the net alone, 2 the linear model alone. With both flags off the
    // mode reads 0 as well.
    std::int32_t mode;
  } modes[] = {{1, 1, 0}, {1, 0, 1}, {0, 1, 2}, {0, 0, 0}};
  for (const Case& c : modes) {
    net.Block.UseNN = c.use_nn;
    net.Block.UseLIN = c.use_lin;
    // The flags are bytes and would print as characters in a failure message without the casts.
    EXPECT_EQ(net.GetModelMode(), c.mode) << int(c.use_nn) << int(c.use_lin);
  }
  for (std::int32_t mode : {0, 1, 2}) {
    net.SetModelMode(mode);
    EXPECT_EQ(net.GetModelMode(), mode);
  }
  net.SetModelMode(3);
  // The loop above ended on mode 2, and 2 must still be read after a call with the unknown mode 3.
  EXPECT_EQ(net.GetModelMode(), 2);

  // Driver 0 prefers the net and falls back to the linear model when UseNN is off. Driver 1
  // prefers the linear model and falls back to the net when UseLIN is off. The values 2 and 9 give
  // no driver even with both models on.
  struct Driver {
    std::uint8_t driver, use_nn, use_lin;
    TOrbDriverKind expected;
  } drivers[] = {
      {0, 1, 1, kOrbDriverNet}, {0, 0, 1, kOrbDriverLinear}, {1, 1, 1, kOrbDriverLinear},
      {1, 1, 0, kOrbDriverNet}, {2, 1, 1, kOrbDriverNone},   {9, 1, 1, kOrbDriverNone},
  };
  for (const Driver& d : drivers) {
    net.Block.OrbDriver = d.driver;
    net.Block.UseNN = d.use_nn;
    net.Block.UseLIN = d.use_lin;
    EXPECT_EQ(net.OrbDriver(), d.expected) << int(d.driver) << int(d.use_nn) << int(d.use_lin);
  }
}

// ---- The outside oracle: numpy computes both passes from the same weights --

// Writes one case of the oracle's input: activation kinds of layers 2 and 3,
// the gain, the sizes, the weights (hidden, output, linear) and the inputs
// with their scales.
void WriteOracleCase(std::ostream& out, const TNeuroNet& net, const TableInputs& inputs,
                     const std::vector<double>& scales) {
  // 17 significant digits are enough for a double to be read back unchanged. With fewer, the
  // script would compute from slightly different weights.
  out.precision(17);
  const std::int32_t n = net.LayerSize(1), h = net.LayerSize(2), m = net.LayerSize(3);
  out << int(net.Block.Activation[0]) << ' ' << int(net.Block.Activation[1]) << ' '
      << net.Settings().SigmoidCoefficient << ' ' << n << ' ' << h << ' ' << m << '\n';
  // Weights go out one target unit after another, in the order of its connections. The linear
  // weights further down go input by input, so the two kinds of matrix lie the other way round.
  for (std::int32_t u = 0; u < h; ++u)
    for (const TNeuroConnection& c : net.Unit(2, u).Connections()) out << c.weight << ' ';
  out << '\n';
  for (std::int32_t u = 0; u < m; ++u)
    for (const TNeuroConnection& c : net.Unit(3, u).Connections()) out << c.weight << ' ';
  out << '\n';
  for (std::int32_t i = 0; i < n; ++i)
    for (std::int32_t o = 0; o < m; ++o) out << net.LinWeight(i, o) << ' ';
  out << '\n';
  // Values are written before scaling, and a missing one as the number kMissing, so the reader has
  // to apply both rules itself.
  for (std::int32_t i = 0; i < n; ++i)
    out << inputs.Value(i, 0, 0) << ' ' << scales[static_cast<std::size_t>(i)] << ' ';
  out << '\n';
}

TEST(NeuroNet, ForwardAndLinearPassAgreeWithNumpy) {
  test::TempProgramDir dir;
  struct Case {
    const char* name;
    std::array<std::uint8_t, 4> activation;
    double gain;
    std::uint32_t seed;
    double weight_range;
  } cases[] = {
      {"logistic then linear", {0, 1, 0, 0}, 1.0, 21, 0.03},
      {"mixed, gain 1.7, wide weights", {2, 2, 0, 0}, 1.7, 22, 3.0},
      {"logistic both", {0, 0, 0, 0}, 0.6, 23, 1.5},
  };
  TableInputs inputs({{0.15, kMissing, 0.55, 1.0, 0.0}});
  const std::vector<double> scales{1.0, 1.0, 2.5, 0.5, 1.0};
  // Each net keeps using its settings and generator, so these must not move when the vectors grow;
  // the pointers move instead. Declared before the nets, they are also destroyed after them.
  std::vector<std::unique_ptr<TNNSettings>> settings;
  std::vector<std::unique_ptr<TUniformRandom>> randoms;
  std::vector<std::unique_ptr<TNeuroNet>> nets;
  std::ofstream cases_file(dir.file("cases.txt"));
  for (const Case& c : cases) {
    settings.push_back(std::make_unique<TNNSettings>());
    settings.back()->SigmoidCoefficient = c.gain;
    // The ranges must be set before the build, which draws the weights from them.
    settings.back()->NNVariance = c.weight_range;
    settings.back()->LINVariance = c.weight_range;
    randoms.push_back(std::make_unique<TUniformRandom>());
    randoms.back()->Seed(c.seed);
    nets.push_back(std::make_unique<TNeuroNet>(3, &inputs, *settings.back(), *randoms.back()));
    ASSERT_TRUE(nets.back()->Build3(5, 4, 2));
    // Set before the case is written, as the kinds are part of what the script reads.
    nets.back()->Block.Activation = c.activation;
    WriteOracleCase(cases_file, *nets.back(), inputs, scales);
  }
  // Closing flushes the file, so the script finds the cases complete when it starts.
  cases_file.close();

  QProcess python;
  // Debian's own python3, where python3-numpy installs.
  python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/engine/net_oracle.py",
                                    QString::fromStdString(dir.file("cases.txt"))});
  // Gives up after 60 seconds, and also fails when the process could not be started.
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  std::istringstream out(python.readAllStandardOutput().toStdString());

  for (std::size_t k = 0; k < nets.size(); ++k) {
    SCOPED_TRACE(cases[k].name);
    TNeuroNet& net = *nets[k];
    std::vector<double> values(net.ValuesRoom()), linear(net.ValuesRoom());
    ASSERT_TRUE(net.Forward(0, 0, true, scales, values, kNoProbe, false));
    ASSERT_TRUE(net.LinearForward(0, 0, scales, linear, kNoProbe));
    // The script's numbers are read in one running sequence, four per case: both outputs of the
    // net, then both of the linear model. This order and that of the cases must match what it
    // prints.
    for (double mine : {values[0], values[1], linear[0], linear[1]}) {
      double expected = 0;
      ASSERT_TRUE(out >> expected);
      // The tolerance is relative for results larger than 1 and absolute below that, so results
      // near 0 are not held to an impossible precision.
      EXPECT_NEAR(mine, expected, 1e-12 * std::max(1.0, std::fabs(expected)));
    }
  }
}

}  // namespace
}  // namespace pendrel
