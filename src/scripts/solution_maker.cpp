/*
 * Turns a list of models into the lines of a solution script and writes them as a file.
 * SolutionScriptLines puts the target mark and the description first and then each model's
 * commands from ModelScriptLines, which takes one of two forms by the model's kind. The `embed`
 * flag passes down to the input lines and decides whether library models are copied into the
 * script or named by file.
 */
#include "scripts/solution_maker.h"

#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "scripts/script_format.h"
#include "scripts/script_header.h"

namespace pendrel {
namespace {

// The case counts, and a line shorter than the prefix does not match.
bool StartsWith(const std::string& line, std::string_view prefix) {
  return line.compare(0, prefix.size(), prefix) == 0;
}

// The library model's lines as the macro commands read them back: one
// model-file line after another, each ended by the character of code 1.
std::string EmbeddedLibraryModel(const std::string& file_name) {
  TEvList events;
  // A missing file leaves the list empty; its text is still written.
  const std::string path = platform::FindFileIgnoringCase(ProgramFilePath("Lib") + file_name);
  if (!path.empty()) events.LoadFromFile(path, "", 0);
  return events.ToText("");
}

// A line with neither prefix gives an empty text, which ModelScriptLines leaves out.
std::string InputLine(const std::string& line, bool embed) {
  if (StartsWith(line, kFamLinePrefix))
    return "RunMacro@NN_SET_FAM_INPUTS[" + ColonWord(2, line) + "]@Loading the Model";
  if (StartsWith(line, kLibraryLinePrefix)) {
    const std::string file = ColonWord(2, line);
    // A script made without embedding needs the library file again when it runs. The embedded form
    // carries the model's text within this one script line.
    if (!embed) return "RunMacro@NN_ADD_MODEL_FROM_FILE@" + file + "@Loading the Model";
    return "RunMacro@NN_MODEL_FROM_STRING@" + EmbeddedLibraryModel(file);
  }
  return {};
}

}  // namespace

std::string ModelCaption(const TModel& model) {
  std::string caption;
  if (model.Kind == kSpectrumModel) {
    caption = "Spectrum Model  " + ModelSettingsSummary(model.Style.FixedCycles);
  } else {
    caption = "Model ";
    // Lines "a" and "b" give "Model a;b;".
    for (const std::string& line : model.Lines) caption += line + ";";
  }
  return LeftShort(caption, kShortStringMax);
}

// The description must fit one script line, so all its lines are joined. Without a readable file
// the bare key remains, which ReadScriptHeader takes as present but empty.
std::string DescriptionLine(const TSolutionDescription& description) {
  std::string line = "HTML_Info@";
  if (description.FromMemo) {
    for (const std::string& memo_line : description.MemoLines) line += memo_line + " ";
    return line;
  }
  std::string bytes;
  if (description.HtmlFile.empty() || !platform::ReadFileBytes(description.HtmlFile, bytes))
    return line;
  for (const std::string& html_line : SplitScriptLines(bytes))
    line += ReplaceAll("@", "EMAIL_ADD_REPLACEMENT", html_line);
  return line;
}

// The runner takes lines from the top, so the order counts: a spectrum model's style comes before
// its macro, and a net gets its inputs and outputs before training and its projection after.
// `embed`, the input lines and the training numbers do not affect a spectrum model.
std::vector<std::string> ModelScriptLines(const TModel& model, bool embed) {
  const std::string colour = std::to_string(model.Colour);
  if (model.Kind == kSpectrumModel)
    return {"USE_PD_STYLE:" + AllOptionsToText(model.Style),
            "RunMacro@MACRO_SPECTRUM_NN_MODEL",
            "RunMacro@NN_SET_VISIBLE_COLORS@" + colour,
            "RunMacro@NN_SET_CAPTION@" + model.Header,
            "RunMacro@NN_SET_DRAWBUTTOM",
            "RunMacro@NN_DISABLE_BSS",
            "RunMacro@UNLOCK_ALL"};
  std::vector<std::string> lines = {"RunMacro@RUN_NN@" + std::to_string(model.HiddenUnits)};
  for (const std::string& input : model.Lines) {
    std::string line = InputLine(input, embed);
    if (!line.empty()) lines.push_back(std::move(line));
  }
  // The blank in "@ @Calculating" holds the argument's place. A run of "@" counts as one
  // separator, so without it the stage text would become word 3 and StageOf would find nothing.
  const std::vector<std::string> rest = {
      // The net forecasts the solution's target, which "VARY_TARGET" lets
      // the user choose before the run writes it to "Target.out".
      "RunMacro@NN_GET_OUTPUTS@Target.out@",
      "RunMacro@NN_SET_VISIBLE_TARGETS@",
      "RunMacro@NN_SET_VISIBLE_COLORS@" + colour,
      "RunMacro@NN_SET_CAPTION@" + model.Header,
      "RunMacro@NN_SET_DRAWBUTTOM",
      "RunMacro@NN_SET_TRAIN_LAST_N_POINTS@" + std::to_string(model.TrainingInterval),
      "RunMacro@NN_TRAIN@" + std::to_string(model.Steps) + "@Training Neural Net. Please wait ...",
      "RunMacro@NN_HIDE_INFO_PANEL",
      "RunMacro@NN_TO_MAIN_WINDOW@ @Calculating the projection line",
      "RunMacro@NN_MINIMIZE",
      "RunMacro@UNLOCK_ALL"};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

std::vector<std::string> SolutionScriptLines(const std::vector<TModel>& models,
                                             const TSolutionDescription& description, bool embed) {
  // VARY_TARGET goes first because ReadScriptHeader looks for it only in the first ten lines.
  std::vector<std::string> lines = {"VARY_TARGET", DescriptionLine(description)};
  for (const TModel& model : models) {
    const std::vector<std::string> own = ModelScriptLines(model, embed);
    lines.insert(lines.end(), own.begin(), own.end());
  }
  return lines;
}

std::string SolutionScriptPath(const std::string& chosen) {
  std::string name = platform::NormalizeSlashes(chosen);
  if (const std::size_t slash = name.rfind('/'); slash != std::string::npos)
    name.erase(0, slash + 1);
  // Only the last extension goes: "dir/my.v2.txt" becomes "my.v2.pd" in the Solutions folder,
  // whatever folder was chosen.
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return SolutionsFolder() + name + ".pd";
}

bool WriteSolutionScript(const std::string& path, const std::vector<std::string>& lines) {
  std::string bytes;
  // Every line ends with CR LF, the last included, and SplitScriptLines adds no empty line for it
  // on reading back.
  for (const std::string& line : lines) bytes += line + "\r\n";
  return platform::WriteFileAtomic(path, bytes);
}

}  // namespace pendrel
