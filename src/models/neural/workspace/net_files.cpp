/*
 * Moves a net between a workspace and its three files, and lists, describes and deletes such sets
 * for a browser. For a save, the pieces made by WriteNetOutputs, CriteriaFileText and
 * ApplyHeaderFields end up as whole file images, which CommitFileSet writes as one unit with
 * rollback. For a load, ReadNetAndCriteria replaces the criteria first, then the net, then the
 * inputs, because the inputs are made from the criteria and attached to the net. The browser
 * functions work on TNNInfo records that ScanNetFolder fills from the file headers, without
 * building a net.
 */
#include "models/neural/workspace/net_files.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/files/byte_fields.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/angle_text.h"
#include "models/neural/backtest/backtest_texts.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/engine/training_regime.h"
#include "models/neural/workspace/nn_workspace.h"
#include "platform/os.h"

namespace pendrel {

namespace {

constexpr std::size_t kHeaderTextRoom = 100;
// One byte more than the 150-character maximum handed to GetShortString. ScanNetFolder expects the
// settings block directly behind these bytes, so another value would shift the whole header it
// reads.
constexpr std::size_t kTagBytes = 151;

std::string ColorsSection(std::size_t output) {
  return kNetColorsSection + std::to_string(output);
}

// The part of a path after its last folder separator.
std::size_t NameStart(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

// The file of that name in its folder, whatever the case of its letters;
// empty when there is none.
std::string Found(const std::string& path) {
  return platform::FindFileIgnoringCase(path);
}

// A missing moment gives an empty text, so the line it is appended to keeps just its label.
std::string MomentLine(double moment) {
  std::string text;
  if (!IsMissing(moment)) DateTimeText(1, text, moment);
  return text;
}

std::string IntervalText(double days) {
  return IsMissing(days) ? std::string("-") : PeriodToStr(0, days);
}

}  // namespace

std::string NetFolder() {
  const std::string folder = ProgramFilePath(kNetFolderName);
  WriteFolderInfo(folder, kNetFolderInfo);
  return folder;
}

// A dot counts as the start of an extension only inside the last path part. In "Work.v2/net" the
// dot is at 4 but the name starts at 8, so ".nn1" is appended and gives "Work.v2/net.nn1" instead
// of cutting the folder name.
std::string WithExtension(const std::string& file_name, std::string_view extension) {
  const std::size_t dot = file_name.find_last_of('.');
  const bool has_extension = dot != std::string::npos && dot >= NameStart(file_name);
  return (has_extension ? file_name.substr(0, dot) : file_name) + std::string(extension);
}

TNetFileSet NetFileSetOf(const std::string& file_name) {
  return {WithExtension(file_name, ".nn1"), WithExtension(file_name, ".nn2"),
          WithExtension(file_name, ".nn3")};
}

bool CommitFileSet(const std::vector<TFileImage>& files, const TFileWriter& writer) {
  const TFileWriter write = writer ? writer : TFileWriter(platform::WriteFileAtomic);
  struct Former {
    bool Existed = false;
    std::string Bytes;
  };
  // The old contents of the whole set are read into memory before the first write, because after a
  // write they could no longer be fetched for the rollback.
  std::vector<Former> former(files.size());
  for (std::size_t i = 0; i < files.size(); ++i)
    former[i].Existed = platform::ReadFileBytes(files[i].Path, former[i].Bytes);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (write(files[i].Path, files[i].Bytes)) continue;
    // Put back what the files written so far held.
    for (std::size_t k = 0; k < i; ++k) {
      // The loop stops before file i: the failed file is left to the writer, which is expected to
      // replace a file completely or not at all. If the third of three writes fails, the first two
      // files are put back.
      if (former[k].Existed)
        write(files[k].Path, former[k].Bytes);
      else
        std::remove(platform::NativePath(files[k].Path).c_str());
    }
    return false;
  }
  return true;
}

void WriteNetOutputs(TSpecIniFile& ini, const TNNWorkspace& workspace, bool with_settings) {
  WriteOutputList(ini, workspace.Outputs);
  if (!with_settings) return;
  for (std::size_t i = 0; i < workspace.Outputs.size(); ++i) {
    const TStockEventStruct& output = *workspace.Outputs[i];
    const std::array<std::int32_t, 3> colors{static_cast<std::int32_t>(output.NNColor),
                                             static_cast<std::int32_t>(output.LinearColor),
                                             static_cast<std::int32_t>(output.TargetColor)};
    // Each output has its own section, numbered from 0 by its place in the list ("OUTPUT_COLORS0",
    // "OUTPUT_COLORS1"). ReadNetOutputs relies on the same numbering and on the order net, linear,
    // target within the array.
    ini.WriteIntegerArray(ColorsSection(i), kNetColorsKey, colors);
  }
  ini.WriteString(kNetCaptionSection, kNetCaptionKey, workspace.Caption.substr(0, kNetCaptionRoom));
}

void ReadNetOutputs(const TSpecIniFile& ini, TNNWorkspace& workspace, bool with_settings) {
  if (workspace.Table == nullptr) return;
  // The list is read through the file name, not through `ini`, so it comes from the file on disk.
  // Without a table nothing is read at all and the workspace keeps its outputs.
  ReadOutputList(ini.FileName(), *workspace.Table, workspace.TimeAxis, workspace.Outputs);
  // A file may hold more outputs than a net forecasts.
  if (workspace.Outputs.size() > static_cast<std::size_t>(kMaxNNOutputs))
    workspace.Outputs.resize(kMaxNNOutputs);
  // Runs before the colours are read, so that colours found in the file are assigned last and win.
  workspace.Operations->StoreLineColor(workspace);
  if (with_settings) {
    for (std::size_t i = 0; i < workspace.Outputs.size(); ++i) {
      TStockEventStruct& output = *workspace.Outputs[i];
      const std::array<std::int32_t, 3> current{static_cast<std::int32_t>(output.NNColor),
                                                static_cast<std::int32_t>(output.LinearColor),
                                                static_cast<std::int32_t>(output.TargetColor)};
      std::array<std::int32_t, 3> colors = current;
      ini.ReadIntegerArray(ColorsSection(i), kNetColorsKey, current, colors);
      output.NNColor = static_cast<std::uint32_t>(colors[0]);
      output.LinearColor = static_cast<std::uint32_t>(colors[1]);
      output.TargetColor = static_cast<std::uint32_t>(colors[2]);
    }
    workspace.Caption = ini.ReadString(kNetCaptionSection, kNetCaptionKey, workspace.Caption)
                            .substr(0, kNetCaptionRoom);
  }
  // Comes last because it must see the final outputs, after the cut to kMaxNNOutputs and the
  // colour changes.
  workspace.FillOutputLists();
}

std::string CriteriaFileText(TNNWorkspace& workspace) {
  // The inputs hold the criteria as trained (their orbs and shifts moved by
  // the sub-optimisation); a protected model stays protected.
  const bool is_protected = workspace.Criteria.ProtectedModel;
  // This changes the workspace and not just the text: the criteria list is emptied and refilled
  // from the inputs. With no inputs it stays empty. The protection flag is carried across the
  // clearing by hand.
  workspace.Criteria.Clear();
  workspace.Criteria.ProtectedModel = is_protected;
  if (workspace.Inputs != nullptr)
    for (std::int32_t i = 0; i < workspace.Inputs->Count(); ++i)
      workspace.Criteria.AddItem(workspace.Inputs->Item(i).Criterion().Item);
  return workspace.Criteria.PlainFileText();
}

bool ReadNetAndCriteria(TNNWorkspace& workspace, const TNetFileSet& set) {
  if (workspace.Net == nullptr || workspace.Regime == nullptr) return false;
  workspace.Criteria.Clear();
  workspace.Criteria.LoadFromFile(set.Criteria, "", 0);
  // The old net must let go of the inputs before they are destroyed on the next line, since it
  // stays in the workspace until a new net has been read successfully.
  workspace.Net->SetInputs(nullptr);
  workspace.Inputs.reset();
  auto net = TNeuroNet::CreateFromFile(set.Net, *workspace.Regime, NNSettings(), ProgramRandom());
  // Cleared before the outcome is known, so both the loaded net and the fallback net start with
  // nothing calculated.
  workspace.Calculated = 0;
  if (!net->IsBuilt()) {
    // The reader has said why; the model goes on with what was read, on a
    // fresh net.
    workspace.RecreateInputs();
    workspace.RebuildNet();
    return false;
  }
  workspace.Net = std::move(net);
  // Must follow the move: the inputs are attached to the net the workspace holds at this moment,
  // and would otherwise go to the one about to be replaced.
  workspace.RecreateInputs();
  workspace.LbcAxisIndex = workspace.LbcIndex();
  return true;
}

void ApplyHeaderFields(const TNetHeaderFields& fields, TNetSettingsBlock& block) {
  block.Author = fields.Author.substr(0, kHeaderTextRoom);
  block.CreationDate = fields.Created.substr(0, kHeaderTextRoom);
  std::string memo;
  for (const std::string& line : fields.MemoLines) memo += line + '\r';
  // The carriage returns count towards the limit: the lines "ab" and "c" take 5 characters. A memo
  // that is too long loses its end, possibly in the middle of a line.
  block.Memo = memo.substr(0, TNetSettingsBlock::kMemoLength);
  // Strategies left from an earlier save are dropped first. Indexes outside the set are then
  // skipped, with the negative test made before the cast, which would turn -1 into a huge number.
  block.RecommendedStrategies.reset();
  for (const std::int32_t k : fields.Strategies)
    if (k >= 0 && static_cast<std::size_t>(k) < block.RecommendedStrategies.size())
      block.RecommendedStrategies.set(static_cast<std::size_t>(k));
  block.RetrainingSteps = fields.RetrainingSteps;
  block.MinTrainingInterval = fields.MinInterval;
  block.OptimalTrainingInterval = fields.OptimalInterval;
  block.MaxTrainingInterval = fields.MaxInterval;
}

// ---- The saved-net browser -------------------------------------------------

std::vector<TNNInfo> ScanNetFolder(const std::string& folder_in) {
  std::vector<TNNInfo> nets;
  std::string folder = platform::NormalizeSlashes(folder_in);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  for (const std::string& name : platform::FindFiles(folder, "*.nn1")) {
    const TNetFileSet set = NetFileSetOf(folder + name);
    const std::string net_file = Found(set.Net);
    if (Found(set.Criteria).empty() || net_file.empty()) continue;
    std::ifstream in(platform::NativePath(net_file), std::ios::binary);
    if (!in) continue;
    std::array<std::uint8_t, kTagBytes + TNetSettingsBlock::kSize> head{};
    // A file shorter than the tag and block together fails this read and is skipped, so a
    // truncated net is not listed with a half-filled header.
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
      continue;
    const std::string tag = GetShortString(head.data(), kTagBytes - 1);
    if (tag != kNetFormatV7 && tag != kNetFormatV6 && tag != kNetFormatV5) continue;
    TNNInfo info;
    info.FileName = name;
    info.Block.Read(head.data() + kTagBytes);
    nets.push_back(std::move(info));
  }
  return nets;
}

// Returns positions in `nets`, not copies, so they hold only while that list keeps its order. A
// net marked with strategy 3 alone appears just when filter.All is set.
std::vector<std::size_t> FilterNets(const std::vector<TNNInfo>& nets, const TNetFilter& filter) {
  std::vector<std::size_t> shown;
  for (std::size_t i = 0; i < nets.size(); ++i) {
    const auto& set = nets[i].Block.RecommendedStrategies;
    // "All" is a strategy of its own, not a wildcard of the filter.
    if (filter.All || (filter.Short && set.test(0)) || (filter.Medium && set.test(1)) ||
        (filter.LongTerm && set.test(2)))
      shown.push_back(i);
  }
  return shown;
}

std::string IntervalFitText(const TNNInfo& net, double available_days) {
  // The check answers 0 when the history is sufficient, so zero, not a true value, means "Y".
  return NNIntervalIsEnough(net.Block, available_days) == 0 ? "Y" : "N";
}

std::vector<std::string> NetPriceEventLines(const TNNInfo& net) {
  std::vector<std::string> lines;
  const std::string& names = net.Block.OutputNames;
  std::size_t from = 0;
  // Splits at "@" and drops empty pieces: "A@@B@" gives "A" and "B". After the last piece without
  // a closing "@", `from` passes the size and ends the loop.
  while (from < names.size()) {
    const std::size_t at = names.find('@', from);
    const std::size_t end = at == std::string::npos ? names.size() : at;
    if (end > from) lines.push_back(names.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

std::vector<std::string> NetInformationLines(const TNNInfo& net) {
  const TNetSettingsBlock& b = net.Block;
  char weight[48];
  // The cast keeps the fraction that an integer division would lose: 12345 weights print as
  // "Weight= 12.3 K".
  std::snprintf(weight, sizeof weight, "Weight=%5.1f K", static_cast<double>(b.WeightCount) / 1000);
  const std::string& history = b.PriceHistoryName;
  return {weight, "Author: " + b.Author, "Security: " + history.substr(NameStart(history)),
          "From  " + MomentLine(b.TrainingStart), "To  " + MomentLine(b.Lbc)};
}

std::vector<std::string> NetIntervalLines(const TNNInfo& net) {
  const TNetSettingsBlock& b = net.Block;
  return {"Min=" + IntervalText(b.MinTrainingInterval),
          "Optimal=" + IntervalText(b.OptimalTrainingInterval),
          "Max=" + IntervalText(b.MaxTrainingInterval)};
}

std::vector<std::string> NetGridCells(const TNNInfo& net) {
  const TNetSettingsBlock& b = net.Block;
  // The order of the cells is the order of the grid's columns. The fit cell is left out because it
  // depends on the available history, which IntervalFitText takes separately.
  return {net.FileName,
          OutputHorizonText(b.RecommendedStrategies),
          IntervalText(b.OptimalTrainingInterval),
          b.Topology,
          b.CreationDate,
          b.OutputNames};
}

std::string NetDescriptionPage(const std::string& nn1_name) {
  const std::string page =
      ProgramFilePath(std::string(kNetFolderName) + "/Doc") + WithExtension(nn1_name, ".htm");
  return Found(page);
}

int DeleteNetFiles(const std::string& folder_in, const std::string& nn1_name) {
  // Only a plain name of a listed net: no folder part may reach elsewhere.
  if (nn1_name.empty() || nn1_name.find_first_of("/\\") != std::string::npos) return 0;
  std::string folder = platform::NormalizeSlashes(folder_in);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  const TNetFileSet set = NetFileSetOf(folder + nn1_name);
  int erased = 0;
  // The ".nn1" goes first: ScanNetFolder searches by that file, so once it is erased the net is no
  // longer listed, even if another file cannot be deleted. A result below 3 means that some file
  // was absent or stayed.
  for (const std::string* path : {&set.Settings, &set.Criteria, &set.Net}) {
    const std::string found = Found(*path);
    if (!found.empty() && DeleteFileIfExists(found)) ++erased;
  }
  return erased;
}

}  // namespace pendrel
