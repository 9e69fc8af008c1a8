/*
 * Checks that a net saved to disk comes back unchanged, that each byte of the format stays in its
 * place, and how older and damaged files load. MakeNet fills a net and the fixture's regime,
 * SaveToFile writes both into one file, and Load reads them into a fresh net and a separate
 * regime. The older and broken cases start from the bytes of a good file and change them. The
 * settings block inside the file is also written and read by itself, in memory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cstring>

#include "foundation/files/byte_fields.h"
#include "models/neural/engine/neuro_net.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "table_inputs.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Where the parts of a net file begin.
constexpr std::size_t kBlockAt = 151;
// The block is followed by 73 zero bytes before the regime record.
constexpr std::size_t kRegimeAt = kBlockAt + TNetSettingsBlock::kSize + 73;
// The regime record takes 33 bytes in the current version and less in older ones.
constexpr std::size_t kLayerCountAt = kRegimeAt + 33;
// The 8 bytes are the layer count and the input count. The 60 are three tables of five 32-bit
// numbers: layer sizes, fan-ins and connection totals.
constexpr std::size_t kUnitsAt = kLayerCountAt + 8 + 60;

class NetFileTest : public test::ProgramDirTest {
 protected:
  // A 4 -> 3 -> 2 net with everything a file keeps set apart from the
  // build: values from a pass, last changes, flags, a block and a regime.
  std::unique_ptr<TNeuroNet> MakeNet(std::int32_t layers = 3) {
    // Reseeding before the build gives the same random draws on each call, whatever ran before.
    random_.Seed(17);
    auto net = std::make_unique<TNeuroNet>(3, &inputs_, settings_, random_);
    EXPECT_TRUE(layers == 3 ? net->Build3(4, 3, 2) : net->Build4(4, 3, 3, 2));
    std::vector<double> values(net->ValuesRoom());
    const std::vector<double> scales(4, 1.0);
    // The pass leaves values and summed inputs in the units, so the comparison after loading
    // covers more than zeros.
    EXPECT_TRUE(net->Forward(0, 0, true, scales, values, kNoProbe, false));
    // Layers count from 1 and units from 0, so this is the second unit of the hidden layer. 0.375
    // is exact in binary and can be compared without a tolerance.
    net->Unit(2, 1).Connections()[2].last_change = 0.375;
    net->Unit(2, 2).flag = 9;
    net->LinLastChange(1, 1) = 0.5;  // not stored: reads back as 0
    net->Block.OutputNames = "Close@Swing@";
    net->Block.Author = "A. Trader";
    net->Block.Memo = "first line\rsecond line\r";
    net->Block.RecommendedStrategies.set(1).set(3);
    net->Block.OrbDriver = kOrbDriverLinear;
    // This is the last byte of the block, so a block stored too short would lose it.
    net->Block.Reserved[500] = 0x5A;
    // The regime is a member of the fixture and is filled here, so MakeNet has to run before
    // regime_ is saved.
    regime_.Kind = kRegimeMultiframe;
    regime_.Bars = 777;
    regime_.Memory = 4.5;
    regime_.ErrorKind = kErrorInversions;
    return net;
  }

  // A failed load still returns a net, one without layers, so callers test LayerCount or IsBuilt
  // and not the pointer.
  std::unique_ptr<TNeuroNet> Load(const std::string& path, TTrainingRegime& regime) {
    return TNeuroNet::CreateFromFile(path, regime, settings_, random_);
  }

  TNNSettings settings_;
  TUniformRandom random_;
  test::TableInputs inputs_{{{0.1, 0.9, kMissing, 0.6}}};
  TTrainingRegime regime_;
};

// Sizes are asserted before the loops that index by them, so a mismatch ends the comparison before
// it reads outside a net.
void ExpectSameNet(const TNeuroNet& a, const TNeuroNet& b) {
  ASSERT_EQ(a.LayerCount(), b.LayerCount());
  for (std::int32_t l = 1; l <= a.LayerCount(); ++l) {
    ASSERT_EQ(a.LayerSize(l), b.LayerSize(l));
    EXPECT_EQ(a.FanIn(l), b.FanIn(l));
    EXPECT_EQ(a.ConnectionTotal(l), b.ConnectionTotal(l));
    for (std::int32_t u = 0; u < a.LayerSize(l); ++u) {
      const TNeuro &x = a.Unit(l, u), &y = b.Unit(l, u);
      ASSERT_EQ(x.Count(), y.Count());
      ASSERT_EQ(x.Capacity(), y.Capacity());
      EXPECT_EQ(x.value, y.value);
      EXPECT_EQ(x.summed_input, y.summed_input);
      EXPECT_EQ(x.flag, y.flag);
      EXPECT_EQ(x.DenseSource(), y.DenseSource());
      // The loop runs to the capacity and not to the count, because the file stores the unused
      // room of a unit too.
      for (std::int32_t j = 0; j < x.Capacity(); ++j) EXPECT_EQ(x.Connection(j), y.Connection(j));
    }
  }
  ASSERT_EQ(a.LinRows(), b.LinRows());
  ASSERT_EQ(a.LinCols(), b.LinCols());
  for (std::int32_t i = 0; i < a.LinRows(); ++i)
    for (std::int32_t o = 0; o < a.LinCols(); ++o) {
      EXPECT_EQ(a.LinWeight(i, o), b.LinWeight(i, o));
      // Only the loaded net is checked: the saved one may hold a linear last change, but the file
      // has no place for it.
      EXPECT_EQ(b.LinLastChange(i, o), 0.0);
    }
}

TEST_F(NetFileTest, SaveThenLoadReproducesTheNet) {
  for (std::int32_t layers : {3, 4}) {
    SCOPED_TRACE(layers);
    auto net = MakeNet(layers);
    const std::string path = dir_.file("net.nn3");
    ASSERT_TRUE(net->SaveToFile(path, regime_));
    // MakeNet assigns none of these three block fields itself, yet after the save they describe
    // the net.
    EXPECT_EQ(net->Block.WeightCount, net->WeightCount());
    EXPECT_EQ(net->Block.InputCount, 4);
    EXPECT_EQ(net->Block.Topology, layers == 3 ? "4->3->2" : "4->3->3->2");

    TTrainingRegime regime;
    platform::TestDialogs dialogs;
    auto loaded = Load(path, regime);
    EXPECT_TRUE(dialogs.Shown().empty());
    ExpectSameNet(*net, *loaded);
    EXPECT_TRUE(loaded->Block == net->Block);
    // The file does not hold the input source, so a loaded net has none until SetInputs is called.
    EXPECT_EQ(loaded->Inputs(), nullptr);
    EXPECT_EQ(regime.Kind, kRegimeMultiframe);
    EXPECT_EQ(regime.Bars, 777);
    EXPECT_EQ(regime.Memory, 4.5);
    EXPECT_EQ(regime.ErrorKind, kErrorInversions);

    // The loaded net computes as the saved one once inputs are attached.
    loaded->SetInputs(&inputs_);
    std::vector<double> a(net->ValuesRoom()), b(net->ValuesRoom());
    const std::vector<double> scales(4, 1.0);
    ASSERT_TRUE(net->Forward(0, 0, true, scales, a, kNoProbe, false));
    ASSERT_TRUE(loaded->Forward(0, 0, true, scales, b, kNoProbe, false));
    // Exact equality is meant: the weights pass through the file without rounding.
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
  }
}

TEST_F(NetFileTest, LayoutOfTheFile) {
  auto net = MakeNet();
  const std::string path = dir_.file("net.nn3");
  ASSERT_TRUE(net->SaveToFile(path, regime_));
  const std::string bytes = test::ReadFileBytes(path);
  const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data());
  // Every unit with its whole room: 4 input units of 1, 3 of 4, 2 of 3.
  const std::size_t units = 4 * (25 + 21) + 3 * (25 + 4 * 21) + 2 * (25 + 3 * 21);
  ASSERT_EQ(bytes.size(), kUnitsAt + units + 8 * 4 * 2);
  EXPECT_EQ(GetShortString(at, 150), "NN v7.0");
  // The tag uses a length byte and 7 characters. The other 143 of its 151 bytes must be zero.
  EXPECT_EQ(std::string(bytes.data() + 8, 143), std::string(143, '\0'));
  EXPECT_EQ(GetField<std::int32_t>(at + kBlockAt + 19), net->WeightCount());
  EXPECT_EQ(std::string(bytes.data() + kBlockAt + TNetSettingsBlock::kSize, 73),
            std::string(73, '\0'));
  EXPECT_EQ(at[kRegimeAt], kRegimeMultiframe);
  EXPECT_EQ(GetField<std::int32_t>(at + kRegimeAt + 29), kErrorInversions);
  // The 17 numbers fill the 68 bytes before the units. Each table has room for five layers, and
  // slots past the third are zero. The totals are size times fan-in: 3 x 4 = 12 and 2 x 3 = 6.
  const std::int32_t expected_ints[] = {3,
                                        4,
                                        /*sizes*/ 4,
                                        3,
                                        2,
                                        0,
                                        0,
                                        /*fan-ins*/ 1,
                                        4,
                                        3,
                                        0,
                                        0,
                                        /*totals*/ 4,
                                        12,
                                        6,
                                        0,
                                        0};
  for (std::size_t k = 0; k < std::size(expected_ints); ++k)
    EXPECT_EQ(GetField<std::int32_t>(at + kLayerCountAt + 4 * k), expected_ints[k]) << k;
  // The first hidden unit: count, capacity, value, summed input, flag, then
  // its first connection (weight, last change, active, layer, unit).
  const std::uint8_t* hidden = at + kUnitsAt + 4 * (25 + 21);
  const TNeuro& unit = net->Unit(2, 0);
  EXPECT_EQ(GetField<std::int32_t>(hidden), 4);
  EXPECT_EQ(GetField<std::int32_t>(hidden + 4), 4);
  EXPECT_EQ(GetField<double>(hidden + 8), unit.value);
  EXPECT_EQ(GetField<double>(hidden + 16), unit.summed_input);
  const TNeuroConnection first = unit.Connection(0);
  EXPECT_EQ(GetField<double>(hidden + 25), double{first.weight});
  EXPECT_EQ(GetField<double>(hidden + 25 + 8), double{first.last_change});
  EXPECT_EQ(hidden[25 + 16], 1);
  EXPECT_EQ(GetField<std::uint16_t>(hidden + 25 + 17), 1);
  EXPECT_EQ(GetField<std::uint16_t>(hidden + 25 + 19), 0);
  // The second connection starts 21 bytes on, and its source is unit 1 of the input layer.
  EXPECT_EQ(GetField<std::uint16_t>(hidden + 25 + 21 + 19), 1);
  // The linear weights close the file, input by input.
  EXPECT_EQ(GetField<double>(at + bytes.size() - 8 * 8 + 8), net->LinWeight(0, 1));
}

// An older file: the tag replaced and the regime record cut to its length.
std::string OlderFile(const std::string& v7, const char* tag, std::size_t record) {
  std::string bytes = v7;
  // Older records are the front part of the current one. Length 29 loses the 4 bytes of the error
  // kind, and length 21 also loses the 8 bytes of the memory.
  bytes.erase(kRegimeAt + record, 33 - record);
  std::memset(bytes.data(), 0, 151);
  PutShortString(reinterpret_cast<std::uint8_t*>(bytes.data()), tag, 150);
  return bytes;
}

TEST_F(NetFileTest, OlderVersionsLoadTheirShorterRegime) {
  auto net = MakeNet();
  const std::string path = dir_.file("net.nn3");
  ASSERT_TRUE(net->SaveToFile(path, regime_));
  const std::string v7 = test::ReadFileBytes(path);
  struct Case {
    const char* tag;
    std::size_t record;
    double memory;
    std::int32_t error_kind;
  } cases[] = {
      {"NN v6.0", 29, 4.5, 7},  // no error kind: it stays
      {"NN v5.0", 21, 6.0, 7},  // no memory either: 6.0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    ASSERT_TRUE(test::WriteFileBytes(path, OlderFile(v7, c.tag, c.record)));
    TTrainingRegime regime;
    // Neither start value is in the file, which tells a field left alone from one that was
    // written. For v5.0 the memory becomes 6.0, neither the 1.25 set here nor the 4.5 that was
    // saved.
    regime.Memory = 1.25;
    regime.ErrorKind = 7;
    platform::TestDialogs dialogs;
    auto loaded = Load(path, regime);
    EXPECT_TRUE(dialogs.Shown().empty());
    ExpectSameNet(*net, *loaded);
    EXPECT_EQ(regime.Kind, kRegimeMultiframe);
    EXPECT_EQ(regime.Bars, 777);
    EXPECT_EQ(regime.Memory, c.memory);
    EXPECT_EQ(regime.ErrorKind, c.error_kind);
  }
}

TEST_F(NetFileTest, BrokenFilesAreRefusedWithTheMessage) {
  auto net = MakeNet();
  const std::string path = dir_.file("net.nn3");
  ASSERT_TRUE(net->SaveToFile(path, regime_));
  const std::string good = test::ReadFileBytes(path);
  // Returns a copy of the good file with one 32-bit number replaced, so each case has a single
  // defect.
  auto put = [&](std::size_t at, std::int32_t v) {
    std::string bytes = good;
    PutField(reinterpret_cast<std::uint8_t*>(bytes.data()) + at, v);
    return bytes;
  };
  const std::size_t first_hidden = kUnitsAt + 4 * (25 + 21);
  std::string v8 = good;
  // Index 0 is the length byte, which puts the version digit at index 5.
  v8[5] = '8';  // "NN v8.0"
  std::string bad_source = good;
  // The input layer has units 0 to 3, so a source unit of 4 does not exist.
  PutField(reinterpret_cast<std::uint8_t*>(bad_source.data()) + first_hidden + 25 + 19,
           std::uint16_t{4});
  // The cases cut the file in each of its parts or break one count. Room for 1 << 30 connections
  // would take over 20 GB at 21 bytes each, so the stored capacity must be checked against the
  // file's length.
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a v8 tag", v8},
      {"empty", ""},
      {"only the tag", good.substr(0, 151)},
      {"a short block", good.substr(0, kBlockAt + 2000)},
      {"a short regime", good.substr(0, kRegimeAt + 20)},
      {"cut inside the units", good.substr(0, kUnitsAt + 100)},
      {"cut inside the linear weights", good.substr(0, good.size() - 3)},
      {"no layers", put(kLayerCountAt, 0)},
      {"six layers", put(kLayerCountAt, 6)},
      {"an empty layer", put(kLayerCountAt + 8 + 4, 0)},
      {"a layer above the limit", put(kLayerCountAt + 8 + 4, kNeuroMaxUnits + 1)},
      {"room the file does not hold", put(first_hidden + 4, 1 << 30)},
      {"more connections than room", put(first_hidden, 5)},
      {"a connection from no unit", bad_source},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(test::WriteFileBytes(path, c.bytes));
    TTrainingRegime regime;
    platform::TestDialogs dialogs;
    auto loaded = Load(path, regime);
    // Nothing read before the defect may remain. The cut in the linear weights shows up only at
    // the very end, after the block, regime and units were read, and still leaves an empty net and
    // an untouched regime.
    EXPECT_EQ(loaded->LayerCount(), 0);
    EXPECT_FALSE(loaded->IsBuilt());
    EXPECT_EQ(loaded->LinRows(), 0);
    EXPECT_TRUE(loaded->Block == TNetSettingsBlock{});
    EXPECT_EQ(regime.Kind, kRegimeLastBars);  // left as it was
    EXPECT_EQ(regime.Bars, 1000);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].text,
              "Invalid NN Format !\r\nWe recommend to train this neural net once again.");
    EXPECT_EQ(dialogs.Shown()[0].caption, "");
  }
  // A file that does not exist ends the same way, with an empty net and one message.
  platform::TestDialogs dialogs;
  TTrainingRegime regime;
  EXPECT_EQ(Load(dir_.file("missing.nn3"), regime)->LayerCount(), 0);
  EXPECT_EQ(dialogs.Shown().size(), 1u);
}

TEST_F(NetFileTest, SaveRefusesAnEmptyNetAndKeepsTheOldFile) {
  const std::string path = dir_.file("net.nn3");
  TNeuroNet empty(3, nullptr, settings_, random_);
  EXPECT_FALSE(empty.SaveToFile(path, regime_));
  std::string none;
  // The refused save must not leave an empty file behind either, so reading the path has to fail.
  EXPECT_FALSE(platform::ReadFileBytes(path, none));

  auto net = MakeNet();
  ASSERT_TRUE(net->SaveToFile(path, regime_));
  const std::string saved = test::ReadFileBytes(path);
  // Changes the net after the first save, so a file overwritten by the failing saves would differ
  // from the saved bytes.
  net->Unit(2, 0).Connections()[0].weight = 42;
  // The save finishes with a rename, and a failure there must leave the old file whole. The switch
  // outlives the call, so it is turned off again before the next save.
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(net->SaveToFile(path, regime_));
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(test::ReadFileBytes(path), saved);
  // On POSIX a rename depends on the directory's permissions and could replace a read-only file,
  // so the save has to refuse this target by itself.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_FALSE(net->SaveToFile(path, regime_));
  EXPECT_EQ(test::ReadFileBytes(path), saved);
}

// Every field of the settings block at its offset, as the file stores it.
TEST(NetSettingsBlock, FieldsAtTheirOffsets) {
  TNetSettingsBlock block;
  block.Kind = 4;
  block.HiddenUnits = 40;
  block.SecondHiddenUnits = 20;
  block.Activation = {2, 1, 0, 2};
  block.UseNN = 0;
  block.UseLIN = 1;
  block.OrbDriver = 2;
  block.WeightCount = 481;
  block.OutputNames = "Close@";
  block.InputCount = 12;
  block.Topology = "12->32->3";
  block.Author = "me";
  block.CreationDate = "1/2/2024";
  block.Memo = "memo\r";
  block.RecommendedStrategies.set(0).set(3).set(207);
  block.RetrainingSteps = 500;
  block.MinTrainingInterval = 30;
  block.OptimalTrainingInterval = 60;
  block.MaxTrainingInterval = 90;
  block.PriceHistoryName = "SPX";
  block.TrainingStart = -1.5;
  block.Lbc = 1.25;
  block.Reserved[0] = 1;
  block.Reserved[500] = 2;
  // One byte more than the block, filled with a marker that shows whether Write runs past the end.
  std::array<std::uint8_t, TNetSettingsBlock::kSize + 1> bytes;
  bytes.fill(0xEE);
  block.Write(bytes.data());
  const std::uint8_t* at = bytes.data();
  EXPECT_EQ(bytes[TNetSettingsBlock::kSize], 0xEE);  // writes exactly 2,844 bytes
  EXPECT_EQ(GetField<std::int32_t>(at + 0), 4);
  EXPECT_EQ(GetField<std::int32_t>(at + 4), 40);
  EXPECT_EQ(GetField<std::int32_t>(at + 8), 20);
  // Seven single bytes in a row: the four activations, UseNN, UseLIN and OrbDriver.
  EXPECT_EQ(std::vector<std::uint8_t>(at + 12, at + 19),
            (std::vector<std::uint8_t>{2, 1, 0, 2, 0, 1, 2}));
  EXPECT_EQ(GetField<std::int32_t>(at + 19), 481);
  // A short text takes its room plus a length byte: 23 + 256 = 279, where the next field starts.
  EXPECT_EQ(GetShortString(at + 23, 255), "Close@");
  EXPECT_EQ(GetField<std::int32_t>(at + 279), 12);
  EXPECT_EQ(GetShortString(at + 283, 30), "12->32->3");
  EXPECT_EQ(GetShortString(at + 314, 100), "me");
  EXPECT_EQ(GetShortString(at + 415, 100), "1/2/2024");
  // The memo has no length byte but ends with a zero, and takes 1,501 bytes up to offset 2016.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(at + 516), 6), std::string("memo\r\0", 6));
  EXPECT_EQ(at[2016], 0);
  EXPECT_EQ(at[2017], 0x09);
  // Strategies are stored one bit each, lowest bit first: 207 = 25 x 8 + 7 sets the top bit of
  // byte 25, while 0 and 3 give 0x09 in the first byte.
  EXPECT_EQ(at[2017 + 25], 0x80);
  EXPECT_EQ(GetField<std::int32_t>(at + 2043), 500);
  // The three training intervals are stored as doubles, unlike the retraining steps before them.
  EXPECT_EQ(GetField<double>(at + 2047), 30);
  EXPECT_EQ(GetField<double>(at + 2055), 60);
  EXPECT_EQ(GetField<double>(at + 2063), 90);
  EXPECT_EQ(GetShortString(at + 2071, 255), "SPX");
  EXPECT_EQ(GetField<double>(at + 2327), -1.5);
  EXPECT_EQ(GetField<double>(at + 2335), 1.25);
  EXPECT_EQ(at[2343], 1);
  EXPECT_EQ(at[2843], 2);
  TNetSettingsBlock read;
  read.Read(at);
  EXPECT_TRUE(read == block);

  // Defaults, and texts cut to their room.
  TNetSettingsBlock defaults;
  EXPECT_EQ(defaults.Activation, (std::array<std::uint8_t, 4>{0, 1, 0, 0}));
  EXPECT_EQ(defaults.RetrainingSteps, 1000);
  EXPECT_EQ(defaults.MaxTrainingInterval, 1e10);
  defaults.Topology = std::string(40, '9');
  defaults.Memo = std::string(1600, 'm');
  defaults.Write(bytes.data());
  read.Read(bytes.data());
  // Write cuts a text that is too long, 40 characters to 30 and 1,600 to 1,500, so it cannot run
  // into the next field.
  EXPECT_EQ(read.Topology, std::string(30, '9'));
  EXPECT_EQ(read.Memo, std::string(1500, 'm'));
}

}  // namespace
}  // namespace pendrel
