#pragma once
// The plain side of a script's macro commands: how a command's argument is
// split and read, the command names with their fixed input sets, the
// NN_SET_FAM_INPUTS[ bracket list, the file arguments and the two built-in
// macros. The commands themselves, which drive windows, are in
// scripts/ui/macro_commands_run.h.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/chart/object_set.h"

namespace pendrel {

// The three argument rules; runs of separators count as one and no item is
// empty. Comma list: ","; blank list: blank, "," or ";"; bracket list: the
// text between the first "[" and the following "]" (to the end without
// one) of the command word, then a comma list.
std::vector<std::string> MacroCommaList(std::string_view argument);
std::vector<std::string> MacroBlankList(std::string_view argument);
std::vector<std::string> MacroBracketList(std::string_view command);

// Item n (from 0) of a list read as a script integer; none when the item is
// missing or no integer.
std::optional<std::int32_t> MacroInteger(const std::vector<std::string>& items, std::size_t n);
// The same with the table's default in place of none.
std::int32_t MacroInteger(const std::vector<std::string>& items, std::size_t n,
                          std::int32_t default_value);
// A decimal number; with `any_separator` "," reads as "." too.
std::optional<double> MacroDecimal(std::string_view text, bool any_separator);
// A colour name (case and blanks ignored) or number; 0xFFFFFFFF (keep the
// colour) when it is neither.
std::uint32_t MacroColor(std::string_view text);
// The code of a body named in full or short (case and surrounding blanks
// ignored); -1 for any other text, the empty one included.
int MacroObjectCode(std::string_view name);

// The object sets of the input commands.
ObjectSet MacroPlanets();       // Sun, Mercury, Venus, Mars, Jupiter
ObjectSet MacroPhasePlanets();  // Mercury .. Pluto
ObjectSet MacroMoon();
ObjectSet MacroFamPlanets();  // the FAM keyword PLANETS: Sun and Mercury .. Pluto

// The input kinds of the neural-net window's input sets.
inline constexpr int kGeocentricInputs = 0;
inline constexpr int kHeliocentricInputs = 2;
inline constexpr int kDynamicInputs = 5;
inline constexpr int kPhaseInputs = 7;

// A fixed input set command: a FAM set of the objects, or the aspects
// model, with its orb in degrees.
struct TFixedInputSet {
  bool Aspects = false;
  ObjectSet Objects;
  int Kind = kGeocentricInputs;
  double Orb = 0;
};
// The set of an upper-cased command name; none for another name.
std::optional<TFixedInputSet> FixedInputSet(std::string_view command);

// What NN_SET_FAM_INPUTS[first,second,kind,orb] adds.
struct TFamInputs {
  enum class TWhat { Nothing, Pair, AgainstPlanets };
  TWhat What = TWhat::Nothing;
  int First = -1;  // the object (against PLANETS: the one object)
  int Second = -1;
  int Kind = kGeocentricInputs;
  double Orb = 0;
};
inline constexpr char kFamInputsCommand[] = "NN_SET_FAM_INPUTS[";
TFamInputs ParseFamInputs(std::string_view command);

// A file argument: a plain name (no folder separator, no "..", not empty)
// found, whatever the case of its letters, in the program's sub-folder
// `folder`; empty when the name is not plain or no such file exists.
std::string MacroFilePath(std::string_view argument, std::string_view folder);

// The lines of MACRO_SPECTRUM_NN_MODEL, or with `prediction_zones` of
// MACRO_SPECTRUM_NN_MODEL_PZ.
std::vector<std::string> BuildSpectrumNNMacro(bool prediction_zones);

// The help pages and advisor texts of the step-by-step pauses.
inline constexpr char kSpectrumPauseHelp[] = "vary_spectr.htm";
inline constexpr char kNeuralNetPauseHelp[] = "vary_nn.htm";
inline constexpr char kSpectrumPauseAdvice[] =
    "Now you can vary the parameters for the Spectrum Module";
inline constexpr char kNeuralNetPauseAdvice[] = "Now you can vary the parameters for Neural Net";
inline constexpr char kPauseHelpAdvice[] = "See Help for details";
inline constexpr char kPauseContinueAdvice[] = "When options are set, press \"Continue\" button";

}  // namespace pendrel
