#pragma once
// What the Solution Maker writes: the models a user put together and the
// solution script made of them. A spectrum model runs the built-in spectrum
// macro under its own style; a library model is a neural net fed by FAM
// inputs and event models of the "Lib" folder. The window (scripts/ui)
// collects the models; everything the script holds is computed here.
#include <cstdint>
#include <string>
#include <vector>

#include "shell/solution_style.h"

namespace pendrel {

inline constexpr std::uint8_t kSpectrumModel = 0;
inline constexpr std::uint8_t kLibraryModel = 1;

// Input lines of a library model start with one of these (letter case
// matters); colon word 2 is the FAM input or the library file name.
inline constexpr char kFamLinePrefix[] = "FAM:";
inline constexpr char kLibraryLinePrefix[] = "LIBRARY:";

// One model of the solution. The style is a copy of the one current when
// the model was added, so later changes of the current style leave it.
struct TModel {
  std::uint8_t Kind = kSpectrumModel;
  T_PD_All_Options Style;
  // Library models: copies of the library list's lines, the hidden units
  // and the training interval (last bars before the LBC).
  std::vector<std::string> Lines;
  std::int32_t HiddenUnits = 32;
  std::int32_t TrainingInterval = 1000;
  std::string Header = "Model";  // the net's caption, at most 255 characters
  std::int32_t Colour = 0x0000FF;
  std::int32_t Steps = 15000;
};

// The line "Models in Solution" shows (at most 255 characters): "Spectrum
// Model  " and the style's spectrum summary, or "Model " and each line
// followed by ";".
std::string ModelCaption(const TModel& model);

// Where the description comes from: the memo's lines, or the lines of an
// HTML file (none when `html_file` is empty or cannot be read).
struct TSolutionDescription {
  bool FromMemo = true;
  std::vector<std::string> MemoLines;
  std::string HtmlFile;
};

// "HTML_Info@" and the description: each memo line followed by a blank,
// or the HTML file's lines joined, "@" written "EMAIL_ADD_REPLACEMENT" so
// that the description stays one "@" word.
std::string DescriptionLine(const TSolutionDescription& description);

// The script lines of one model. With `embed` a "LIBRARY:" line carries
// the model file of "Lib" as text (an empty event list when it is
// missing), else it names the file.
std::vector<std::string> ModelScriptLines(const TModel& model, bool embed);

// The whole script: "VARY_TARGET", the description line, then every model
// in order.
std::vector<std::string> SolutionScriptLines(const std::vector<TModel>& models,
                                             const TSolutionDescription& description, bool embed);

// The script's path for the name chosen in the save dialog: its file name
// with ".pd" for its extension, in the Solutions folder whatever folder was
// chosen.
std::string SolutionScriptPath(const std::string& chosen);

// Writes the lines with CR LF ends; false when the file cannot be written
// (the old file then kept).
bool WriteSolutionScript(const std::string& path, const std::vector<std::string>& lines);

}  // namespace pendrel
