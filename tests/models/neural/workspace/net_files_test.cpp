// The files of a saved net without a window: the names of a set, the set
// written together (a failure in its last file leaves the old set), the
// workspace's part of ".nn1", the criteria and net read back bit for bit,
// the header fields of the save dialog, and the browser's folder scan,
// filter, interval check and delete.
#include "models/neural/workspace/net_files.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "foundation/files/byte_fields.h"
#include "foundation/files/settings_file.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/engine/training_regime.h"
#include "models/neural/workspace/nn_workspace.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "workspace_fixture.h"

namespace pendrel::test {
namespace {

// Saves, reloads, lists and deletes neural nets as real files in the test's program folder. In the
// workspace tests Start and Define build a model, Images turns it into three file images and
// CommitFileSet writes them; a second workspace then reads the outputs first and the criteria and
// net after them. The browser tests write small sets by hand, with NetHead for the ".nn3" part,
// and scan the folder. A file that cannot be read fails the running test.
std::string ReadAll(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// Binary mode keeps "\r\n" and zero bytes as given, and an existing file is replaced. The stream
// is a temporary, so the file is closed by the end of the statement and can be read at once.
void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A ".nn3" head: the tag as a short string in 151 bytes, then the block.
std::string NetHead(const std::string& tag, const TNetSettingsBlock& block) {
  // The buffer starts as zeros, so what follows a short tag is defined. The 151 bytes are one
  // length byte and room for 150 characters.
  std::string bytes(151 + TNetSettingsBlock::kSize, '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
  PutShortString(at, tag, 150);
  block.Write(at + 151);
  return bytes;
}

// A set is named by any one of its files. A dot counts as an extension only in the last part of
// the path, so "d.x/a" becomes "d.x/a.nn1" and not "d.nn1".
TEST(NetFileNames, AnyExtensionGivesTheThreeFiles) {
  struct Case {
    const char* name;
    const char* given;
    const char* nn1;
    const char* nn3;
  } cases[] = {
      {"another extension", "dir/a.xyz", "dir/a.nn1", "dir/a.nn3"},
      {"no extension", "dir/a", "dir/a.nn1", "dir/a.nn3"},
      {"a dot in a folder only", "d.x/a", "d.x/a.nn1", "d.x/a.nn3"},
      {"the set's own name", "b.nn2", "b.nn1", "b.nn3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TNetFileSet set = NetFileSetOf(c.given);
    EXPECT_EQ(set.Settings, c.nn1);
    EXPECT_EQ(set.Net, c.nn3);
  }
  EXPECT_EQ(WithExtension("Lib/out.txt", ".nn_out"), "Lib/out.nn_out");
}

class NetFilesTest : public WorkspaceFixture {
 protected:
  // The LBC goes to four fifths of the history, bar 160 of 200, and the verify end is set after
  // it. The model's time axis is built last, over the finished profile.
  void Start(int bars) {
    Load(bars);
    profile.SetLbc(Moment(bars * 4 / 5));
    profile.SetVerifyEnd();
    model.Init({&table, &profile, nullptr});
    model.BuildTimeAxis();
  }
  // Leaves two outputs, three criteria and a built net, which Images needs for the ".nn3" part. A
  // failed ASSERT here leaves this helper only; the calling test runs on.
  void Define(TNNWorkspace& ws) {
    ASSERT_TRUE(ws.AddOutput(UpDown(2)));
    ASSERT_TRUE(ws.AddOutput(UpDown(3, true)));
    ws.SetCriteria(YesNoCriteria(3));
    ASSERT_TRUE(ws.Net->IsBuilt());
  }
  // The order settings, criteria, net matters to the failure test, which lets the last one fail
  // after two have been written. The ini object has no file name and serves to build the text in
  // memory.
  std::vector<TFileImage> Images(TNNWorkspace& ws, const TNetFileSet& set) {
    TSpecIniFile ini("");
    WriteNetOutputs(ini, ws, true);
    return {{set.Settings, ini.Text()},
            {set.Criteria, CriteriaFileText(ws)},
            {set.Net, ws.Net->FileImage(*ws.Regime)}};
  }
  std::string Dir() const { return ProgramFilePath("PD_Neural_Net"); }

  TNNWorkspace model;
};

TEST_F(NetFilesTest, FailureInTheLastFileLeavesTheWholeOldSet) {
  Start(200);
  Define(model);
  const std::string dir = NetFolder();
  EXPECT_TRUE(std::filesystem::exists(dir + "Info.txt"));
  const TNetFileSet set = NetFileSetOf(dir + "a.xyz");
  WriteAll(set.Settings, "old 1");
  WriteAll(set.Criteria, "old 2");
  WriteAll(set.Net, "old 3");
  // The rename of ".nn3" alone fails; the two written before it come back.
  const TFileWriter failing_net = [](const std::string& path, std::string_view bytes) {
    // Switched on for the ".nn3" path alone and off again right after the write, so the failure
    // cannot reach a later write or another test.
    platform::SetFailRenameForTests(path.ends_with(".nn3"));
    const bool ok = platform::WriteFileAtomic(path, bytes);
    platform::SetFailRenameForTests(false);
    return ok;
  };
  EXPECT_FALSE(CommitFileSet(Images(model, set), failing_net));
  EXPECT_EQ(ReadAll(set.Settings), "old 1");
  EXPECT_EQ(ReadAll(set.Criteria), "old 2");
  EXPECT_EQ(ReadAll(set.Net), "old 3");
  // The four entries are Info.txt and the three files of the set, so a leftover temporary file
  // would make five.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 4) << "no temporary left";

  // A set that did not exist before is not left half written.
  const TNetFileSet fresh = NetFileSetOf(dir + "fresh");
  EXPECT_FALSE(CommitFileSet(Images(model, fresh), failing_net));
  for (const std::string* p : {&fresh.Settings, &fresh.Criteria, &fresh.Net})
    EXPECT_FALSE(std::filesystem::exists(*p)) << *p;

  EXPECT_TRUE(CommitFileSet(Images(model, set)));
  EXPECT_NE(ReadAll(set.Settings), "old 1");
  // Starts at 1 because byte 0 holds the length of the tag.
  EXPECT_EQ(ReadAll(set.Net).substr(1, 7), "NN v7.0");
}

TEST_F(NetFilesTest, SetReadsBackOutputsColoursCaptionCriteriaAndEveryWeight) {
  Start(200);
  Define(model);
  model.Outputs[1]->NNColor = 0x123456;
  model.Outputs[1]->TargetColor = 0x00FF00;
  // Ten characters more than are saved, so the cut to 50 shows after reading.
  model.Caption = std::string(60, 'c');
  // Weights off their build values, so the net read is not a fresh one.
  model.Net->LinWeight(1, 0) = 0.1234567890123;
  model.Net->Unit(2, 3).Connections()[1].weight = -2.5e-7;
  const TNetFileSet set = NetFileSetOf(Dir() + "round.nn1");
  // Called for what it does on disk, before the first file is written there.
  NetFolder();
  ASSERT_TRUE(CommitFileSet(Images(model, set)));
  const std::string saved_net = ReadAll(set.Net);

  TNNWorkspace other;
  other.Init({&table, &profile, nullptr});
  other.BuildTimeAxis();
  // The file does have a caption, so this one has to be replaced.
  other.Caption = "kept when the file has none";
  ReadNetOutputs(TSpecIniFile(set.Settings), other, true);
  // Comes after the outputs, since the net read here has to fit the outputs already in the
  // workspace.
  ASSERT_TRUE(ReadNetAndCriteria(other, NetFileSetOf(set.Settings)));
  ASSERT_EQ(other.Outputs.size(), 2u);
  EXPECT_EQ(other.Outputs[1]->FullName, UpDown(3, true).FullName);
  EXPECT_EQ(other.Outputs[1]->NNColor, 0x123456u);
  EXPECT_EQ(other.Outputs[1]->TargetColor, 0x00FF00u);
  EXPECT_EQ(other.Caption, std::string(50, 'c')) << "a caption is saved cut to 50";
  ASSERT_EQ(other.Criteria.Count(), 3);
  EXPECT_EQ(other.Criteria.GetItem(2).name.value_or(""), "Sun 2");
  ASSERT_NE(other.Inputs, nullptr);
  EXPECT_EQ(other.Inputs->Count(), 3);
  // The net has to point at the workspace's own input list, not at a copy of it.
  EXPECT_EQ(other.Net->Inputs(), other.Inputs.get());
  EXPECT_EQ(other.Net->LinWeight(1, 0), 0.1234567890123);
  // Writing the loaded net again has to give the same bytes, which covers the weights that are not
  // compared one by one.
  EXPECT_EQ(other.Net->FileImage(*other.Regime), saved_net) << "every weight bit for bit";
  EXPECT_EQ(other.Calculated, 0);

  // Without settings only the outputs come: the caption stays.
  TSpecIniFile outputs_only("");
  WriteNetOutputs(outputs_only, model, false);
  EXPECT_EQ(outputs_only.ReadString(kNetCaptionSection, kNetCaptionKey, "none"), "none");
}

TEST_F(NetFilesTest, UnreadableNetKeepsWhatWasReadOnAFreshNet) {
  Start(200);
  Define(model);
  NetFolder();
  const TNetFileSet set = NetFileSetOf(Dir() + "bad");
  ASSERT_TRUE(CommitFileSet(Images(model, set)));
  // The head has its full size and differs in the version text alone, so it is the tag that gets
  // the file refused.
  WriteAll(set.Net, NetHead("NN v9.9", TNetSettingsBlock{}));
  // Has to stand before the read, so that the message is caught here and can be counted.
  platform::TestDialogs dialogs;
  TNNWorkspace other;
  other.Init({&table, &profile, nullptr});
  other.BuildTimeAxis();
  ReadNetOutputs(TSpecIniFile(set.Settings), other, true);
  EXPECT_FALSE(ReadNetAndCriteria(other, set));
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, kInvalidNetFileMessage);
  EXPECT_EQ(other.Outputs.size(), 2u);
  // The criteria come from their own file and stay, although the net file is refused.
  EXPECT_EQ(other.Criteria.Count(), 3);
  EXPECT_TRUE(other.Net->IsBuilt()) << "a usable net over the criteria and outputs read";
  EXPECT_EQ(other.Net->Inputs(), other.Inputs.get());
}

TEST(NetHeaderFields, CutsAndBits) {
  TNetHeaderFields fields;
  fields.Author = std::string(120, 'a');
  fields.Created = "28.12.2026";
  // Joined with one '\r' these are 2,001 characters. The cut at 1,500 keeps 1,000 m, the '\r' at
  // index 1000 and 499 n.
  fields.MemoLines = {std::string(1000, 'm'), std::string(1000, 'n')};
  // 300 lies beyond the set and is dropped, which leaves 0 and 2.
  fields.Strategies = {0, 2, 300};
  fields.RetrainingSteps = 7000;
  fields.OptimalInterval = 100;
  TNetSettingsBlock block;
  // Set beforehand to show that the header fields replace the old strategies and do not add to
  // them: the count afterwards is 2, not 3.
  block.RecommendedStrategies.set(5);
  ApplyHeaderFields(fields, block);
  EXPECT_EQ(block.Author.size(), 100u);
  EXPECT_EQ(block.Memo.size(), 1500u) << "a 2,000-character memo keeps its first 1,500";
  EXPECT_EQ(block.Memo[1000], '\r') << "a line ends with character 13 alone";
  EXPECT_EQ(block.Memo[1001], 'n');
  EXPECT_EQ(block.Memo.find('\n'), std::string::npos);
  EXPECT_EQ(block.RecommendedStrategies.count(), 2u);
  EXPECT_TRUE(block.RecommendedStrategies.test(2));
  EXPECT_EQ(block.RetrainingSteps, 7000);
  // A field the dialog left unset arrives in the block as missing, not as 0.
  EXPECT_TRUE(IsMissing(block.MinTrainingInterval));
  // Through the block's bytes the memo stays as cut.
  std::array<std::uint8_t, TNetSettingsBlock::kSize> bytes{};
  block.Write(bytes.data());
  TNetSettingsBlock read;
  read.Read(bytes.data());
  EXPECT_EQ(read.Memo, block.Memo);
}

class NetBrowserTest : public ProgramStateTest {
 protected:
  std::string Dir() {
    const std::string dir = ProgramFilePath("Nets");
    std::filesystem::create_directories(dir);
    return dir;
  }
  // Writes the least that counts as a set: settings without outputs, an empty criteria file and,
  // unless with_nn3 is false, a ".nn3" head without weights.
  void Net(const std::string& base, const std::string& tag, const TNetSettingsBlock& block,
           bool with_nn3 = true) {
    WriteAll(Dir() + base + ".nn1", "[OPTIONS]\r\nCount=0\r\n");
    WriteAll(Dir() + base + ".nn2", "");
    if (with_nn3) WriteAll(Dir() + base + ".nn3", NetHead(tag, block));
  }
};

TEST_F(NetBrowserTest, ListsCompleteSetsOfKnownFormats) {
  TNetSettingsBlock block;
  block.Author = "Ann";
  // '@' closes each name, so this text holds two names and no empty third one.
  block.OutputNames = "Up 2@Down 3@";
  block.WeightCount = 12345;
  Net("a_v7", "NN v7.0", block);
  Net("b_v6", "NN v6.0", block);
  Net("c_v5", "NN v5.0", block);
  Net("d_unknown", "NN v8.0", block);
  Net("e_no_nn3", "NN v7.0", block, false);
  WriteAll(Dir() + "f_short.nn1", "");
  WriteAll(Dir() + "f_short.nn2", "");
  // A valid tag with its length byte but no settings block behind it, so the right version alone
  // does not get a set listed.
  WriteAll(Dir() + "f_short.nn3", "\x07NN v7.0");
  const std::vector<TNNInfo> nets = ScanNetFolder(Dir());
  ASSERT_EQ(nets.size(), 3u);
  EXPECT_EQ(nets[0].FileName, "a_v7.nn1");
  EXPECT_EQ(nets[1].FileName, "b_v6.nn1");
  EXPECT_EQ(nets[2].FileName, "c_v5.nn1");
  EXPECT_EQ(nets[1].Block.Author, "Ann");
  EXPECT_EQ(NetPriceEventLines(nets[0]), (std::vector<std::string>{"Up 2", "Down 3"}));
  // 12345 weights are shown in thousands with one decimal.
  EXPECT_EQ(NetInformationLines(nets[0])[0], "Weight= 12.3 K");
  EXPECT_EQ(NetInformationLines(nets[0])[1], "Author: Ann");
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(ScanNetFolder(ProgramFilePath("NoSuchFolder")).empty());
}

TEST_F(NetBrowserTest, FilterAndIntervalCheck) {
  std::vector<TNNInfo> nets(3);
  nets[0].Block.RecommendedStrategies.set(0);
  nets[1].Block.RecommendedStrategies.set(1);
  nets[2].Block.RecommendedStrategies.set(3);  // "All" alone
  // An empty filter lets all nets pass, while one whose flags are all false, as below, lets none
  // pass.
  EXPECT_EQ(FilterNets(nets, {}).size(), 3u);
  EXPECT_EQ(FilterNets(nets, {false, true, false, false}), (std::vector<std::size_t>{0}));
  // Flag 1 goes with strategy bit 0 and flag 2 with bit 1. Net 2 has bit 3 alone, which none of
  // the set flags reaches.
  EXPECT_EQ(FilterNets(nets, {false, true, true, true}), (std::vector<std::size_t>{0, 1}))
      << "\"All\" takes no part in the filter";
  EXPECT_TRUE(FilterNets(nets, {false, false, false, false}).empty());

  struct Case {
    const char* name;
    double min, optimal, available;
    const char* fit;
  } cases[] = {
      {"no minimum: 0.66 of the optimal 100 days is 66", 1e10, 100, 70, "Y"},
      {"no minimum, too short", 1e10, 100, 65, "N"},
      {"the minimum rules", 80, 100, 70, "N"},
      {"exactly the minimum", 70, 100, 70, "Y"},
  };
  // A minimum, when given, decides alone, and equality is enough: 70 against 70 fits. Otherwise
  // 0.66 of the optimal interval is the limit, so 70 passes and 65 fails against 66.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNNInfo net;
    net.Block.MinTrainingInterval = c.min;
    net.Block.OptimalTrainingInterval = c.optimal;
    EXPECT_EQ(IntervalFitText(net, c.available), c.fit);
  }
}

TEST_F(NetBrowserTest, DeleteErasesOnlyTheThreeFilesOfTheNet) {
  Net("n", "NN v7.0", TNetSettingsBlock{});
  // This name and the next share their beginning with the net, so a delete by prefix would take
  // them too.
  WriteAll(Dir() + "n.nn_out", "kept");
  WriteAll(Dir() + "n2.nn1", "kept");
  EXPECT_EQ(DeleteNetFiles(Dir(), "../n.nn1"), 0) << "a name with a folder part deletes nothing";
  // A result of 3 also shows that the refused call before it left the files in place.
  EXPECT_EQ(DeleteNetFiles(Dir(), "n.nn1"), 3);
  EXPECT_TRUE(std::filesystem::exists(Dir() + "n.nn_out"));
  EXPECT_TRUE(std::filesystem::exists(Dir() + "n2.nn1"));
  // "n2.nn1" is still there, but without its two partners it is not listed.
  EXPECT_TRUE(ScanNetFolder(Dir()).empty());
}

// The page takes the net's base name with ".htm" in the Doc folder. Without such a file the result
// is an empty string, so a caller can tell that there is nothing to open.
TEST_F(NetBrowserTest, DescriptionPageOnlyWhenItExists) {
  EXPECT_EQ(NetDescriptionPage("a.nn1"), "");
  const std::string doc = ProgramFilePath("PD_Neural_Net/Doc");
  std::filesystem::create_directories(doc);
  WriteAll(doc + "a.htm", "<p>a</p>");
  EXPECT_EQ(NetDescriptionPage("a.nn1"), doc + "a.htm");
}

}  // namespace
}  // namespace pendrel::test
