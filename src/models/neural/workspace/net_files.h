#pragma once
// The files of a saved neural net, without any window: the set of three
// files that one net is kept in (".nn1" outputs and view settings, ".nn2"
// criteria, ".nn3" the net), written together so that a failure in any of
// them leaves the whole old set in place; the parts of ".nn1" that the
// workspace itself holds; the reading of a set back into a workspace; and
// what the saved-net browser reads of a folder (the header of every
// complete set), its filter, its interval check and its delete.
//
//   const TNetFileSet set = NetFileSetOf("Work/a.xyz");   // a.nn1, a.nn2, a.nn3
//   std::string criteria_text = CriteriaFileText(workspace);
//   CommitFileSet({{set.Settings, nn1}, {set.Criteria, nn2}, {set.Net, nn3}});
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "models/neural/engine/net_settings_block.h"

namespace pendrel {

class TNNWorkspace;
class TSpecIniFile;

// The folder the save and open dialogs start in, with its description.
inline constexpr char kNetFolderName[] = "PD_Neural_Net";
inline constexpr char kNetFolderInfo[] = "NN Directory";
// The folder, made (with its description) when missing; ends with "/".
std::string NetFolder();

// ".nn1" sections and keys besides the outputs' own.
inline constexpr char kNetColorsSection[] = "OUTPUT_COLORS";
inline constexpr char kNetColorsKey[] = "COLORS";
inline constexpr char kNetControlsSection[] = "NN_WIN_SETING";
inline constexpr char kNetPanelSection[] = "NN_SERICE_PANEL_SETING";
inline constexpr char kNetCaptionSection[] = "NN_CAPTION";
inline constexpr char kNetCaptionKey[] = "NN_Caption";
inline constexpr std::size_t kNetCaptionRoom = 50;

struct TNetFileSet {
  std::string Settings;  // ".nn1"
  std::string Criteria;  // ".nn2"
  std::string Net;       // ".nn3"
};
// Any extension of the name replaced by the three; a name without one gets
// them appended.
TNetFileSet NetFileSetOf(const std::string& file_name);
// The name with its extension (if any) replaced by `extension` (".nn_out").
std::string WithExtension(const std::string& file_name, std::string_view extension);

// One file of a set: its path and its whole contents.
struct TFileImage {
  std::string Path;
  std::string Bytes;
};
using TFileWriter = std::function<bool(const std::string& path, std::string_view bytes)>;
// Writes every file in turn, each through a safe replace (`writer`, the
// platform's by default). When one fails, the files written before it get
// their former contents back (or are removed when they did not exist), so
// the set stays as it was; false then.
bool CommitFileSet(const std::vector<TFileImage>& files, const TFileWriter& writer = {});

// ".nn1", the workspace's part: the outputs; with settings also each
// output's three colours and the caption (cut to kNetCaptionRoom).
void WriteNetOutputs(TSpecIniFile& ini, const TNNWorkspace& workspace, bool with_settings);
// The reverse. The outputs are replaced by the file's; with settings the
// colours and the caption are read, a missing key keeping what the
// workspace has.
void ReadNetOutputs(const TSpecIniFile& ini, TNNWorkspace& workspace, bool with_settings);

// ".nn2": the criteria list rebuilt from the inputs (a criterion per input,
// in input order) and its text as an event-model file with an empty header.
std::string CriteriaFileText(TNNWorkspace& workspace);

// Reads ".nn2" and ".nn3" of the set into the workspace: the criteria, the
// net with its training regime, the inputs made from the criteria and
// attached to it, the LBC index; calculated cleared. A net file that cannot
// be read (reported by the net reader) leaves the criteria and outputs read
// so far with a fresh net built over them: false then.
bool ReadNetAndCriteria(TNNWorkspace& workspace, const TNetFileSet& set);

// What the save dialog gives the net's header.
struct TNetHeaderFields {
  std::string Author;
  std::string Created;
  std::vector<std::string> MemoLines;
  // Indexes of the checked strategies (0 "Short" .. 3 "All"; at most 207).
  std::vector<std::int32_t> Strategies;
  std::int32_t RetrainingSteps = 5000;
  double MinInterval = 1e10;
  double OptimalInterval = 1e10;
  double MaxInterval = 1e10;
};
// Author and created text cut to 100 characters, the memo lines each ended
// by a carriage return (character 13) and cut to 1,500 characters, the
// strategy set cleared and then set, the steps and the intervals.
void ApplyHeaderFields(const TNetHeaderFields& fields, TNetSettingsBlock& block);

// ---- The saved-net browser -------------------------------------------------

// One listed net: the ".nn1" name without folder and the header of its
// ".nn3".
struct TNNInfo {
  std::string FileName;
  TNetSettingsBlock Block;
};
// The complete sets of the folder (".nn1" with its ".nn2" and ".nn3"),
// whose ".nn3" starts with a known format tag, in name order. A missing
// folder lists nothing.
std::vector<TNNInfo> ScanNetFolder(const std::string& folder);

// "All NN", or "Selected " with the three horizons checked or not: the
// indexes of the nets shown.
struct TNetFilter {
  bool All = true;
  bool Short = true;
  bool Medium = false;
  bool LongTerm = false;
};
std::vector<std::size_t> FilterNets(const std::vector<TNNInfo>& nets, const TNetFilter& filter);

// "Y" when `available_days` of history reach what the net needs, else "N".
std::string IntervalFitText(const TNNInfo& net, double available_days);

// The browser's three lists for a net.
std::vector<std::string> NetPriceEventLines(const TNNInfo& net);
std::vector<std::string> NetInformationLines(const TNNInfo& net);
std::vector<std::string> NetIntervalLines(const TNNInfo& net);
// The grid row: "File", "Strategy", "Training", "Topology", "Created",
// "Price Events" (after the fit column).
std::vector<std::string> NetGridCells(const TNNInfo& net);

// The description page of a net, "Doc" under the net folder of the program
// folder, with the extension ".htm"; empty when it does not exist.
std::string NetDescriptionPage(const std::string& nn1_name);

// Erases the ".nn1", ".nn2" and ".nn3" of the listed net in `folder` (no
// other file); the number of files erased.
int DeleteNetFiles(const std::string& folder, const std::string& nn1_name);

}  // namespace pendrel
