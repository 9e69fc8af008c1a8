/*
 * Turns the text of a macro command into lists, numbers, colours, object codes and input sets,
 * without touching a window. The list functions cut an argument into strings, and the readers turn
 * single items into values, answering with none or a reserved value when the text does not fit.
 * ParseFamInputs combines both steps, while FixedInputSet matches a whole command name against a
 * table. Nothing is remembered between calls.
 */
#include "scripts/macro_commands.h"

#include <array>
#include <cmath>

#include "foundation/chart/name_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "scripts/script_format.h"

namespace pendrel {
namespace {

// The pieces from SplitWords are copied into strings, so the list stays valid after the text it
// was cut from is gone.
std::vector<std::string> Words(std::string_view text, const CharSet& separators) {
  std::vector<std::string> items;
  for (std::string_view word : SplitWords(text, separators)) items.emplace_back(word);
  return items;
}

}  // namespace

std::vector<std::string> MacroCommaList(std::string_view argument) {
  return Words(argument, CharSet{','});
}

std::vector<std::string> MacroBlankList(std::string_view argument) {
  return Words(argument, CharSet{' ', ',', ';'});
}

std::vector<std::string> MacroBracketList(std::string_view command) {
  const std::size_t open = command.find('[');
  if (open == std::string_view::npos) return {};
  std::string_view inside = command.substr(open + 1);
  if (const std::size_t close = inside.find(']'); close != std::string_view::npos)
    inside = inside.substr(0, close);
  return MacroCommaList(inside);
}

std::optional<std::int32_t> MacroInteger(const std::vector<std::string>& items, std::size_t n) {
  if (n >= items.size()) return std::nullopt;
  const std::int32_t value = ScriptInteger(items[n]);
  // -1 marks an unreadable item here, so a list cannot deliver -1 as a value: such an item gives
  // none, or the default in the overload below.
  if (value == -1) return std::nullopt;
  return value;
}

std::int32_t MacroInteger(const std::vector<std::string>& items, std::size_t n,
                          std::int32_t default_value) {
  return MacroInteger(items, n).value_or(default_value);
}

std::optional<double> MacroDecimal(std::string_view text, bool any_separator) {
  const std::string trimmed = TrimShort(text);
  double value = 0;
  const bool read =
      any_separator ? TryStrToFloatAnySep(trimmed, value, 0) : StrToFloatStrict(trimmed, value);
  // An infinity or a NaN counts as unreadable, so a value handed out is finite.
  if (!read || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Blanks are dropped between words too, so "Light Blue" is looked up as "LightBlue".
std::uint32_t MacroColor(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (c != ' ') compact += c;
  return ColorFromName(compact, 0xFFFFFFFF);
}

int MacroObjectCode(std::string_view name) {
  const std::string trimmed = TrimShort(name);
  if (trimmed.empty()) return -1;
  return ObjectIndexByName(trimmed);
}

// Code 1, the Moon, is left out of the planet sets; MacroMoon supplies it alone.
ObjectSet MacroPlanets() {
  return ObjectSet{0, 2, 3, 4, 5};
}
ObjectSet MacroPhasePlanets() {
  return ObjectSet::Range(2, 9);
}
ObjectSet MacroMoon() {
  return ObjectSet{1};
}
ObjectSet MacroFamPlanets() {
  return ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9};
}

// The comparison is exact, so the name must already be in upper case. A row with Objects -1 sets
// Aspects and leaves the object set at its default. NN_SET_FAM30_GEO_MOON_INPUTS, for example,
// gives the set {1}, kind 0 and orb 30.
std::optional<TFixedInputSet> FixedInputSet(std::string_view command) {
  struct TRow {
    const char* Name;
    int Objects;  // 0 planets, 1 phase planets, 2 Moon, -1 the aspects model
    int Kind;
    double Orb;
  };
  static constexpr std::array<TRow, 18> kRows{{
      {"NN_SET_FAM5_GEO_INPUTS", 0, kGeocentricInputs, 5},
      {"NN_SET_PTOLEMY_10_GEO_INPUTS", -1, kGeocentricInputs, 10},
      {"NN_SET_PTOLEMY_15_GEO_INPUTS", -1, kGeocentricInputs, 15},
      {"NN_SET_FAM8_GEO_INPUTS", 0, kGeocentricInputs, 8},
      {"NN_SET_FAM10_GEO_INPUTS", 0, kGeocentricInputs, 10},
      {"NN_SET_FAM15_GEO_INPUTS", 0, kGeocentricInputs, 15},
      {"NN_SET_FAM30_GEO_MOON_INPUTS", 2, kGeocentricInputs, 30},
      {"NN_SET_FAM60_GEO_MOON_INPUTS", 2, kGeocentricInputs, 60},
      {"NN_SET_FAM5_PHASE_INPUTS", 1, kPhaseInputs, 5},
      {"NN_SET_FAM8_PHASE_INPUTS", 1, kPhaseInputs, 8},
      {"NN_SET_FAM10_PHASE_INPUTS", 1, kPhaseInputs, 10},
      {"NN_SET_FAM15_PHASE_INPUTS", 1, kPhaseInputs, 15},
      {"NN_SET_FAM30_PHASE_MOON_INPUTS", 2, kPhaseInputs, 30},
      {"NN_SET_FAM60_PHASE_MOON_INPUTS", 2, kPhaseInputs, 60},
      {"NN_SET_FAM5_HELIO_INPUTS", 0, kHeliocentricInputs, 5},
      {"NN_SET_FAM8_HELIO_INPUTS", 0, kHeliocentricInputs, 8},
      {"NN_SET_FAM10_HELIO_INPUTS", 0, kHeliocentricInputs, 10},
      {"NN_SET_FAM15_HELIO_INPUTS", 0, kHeliocentricInputs, 15},
  }};
  for (const TRow& row : kRows) {
    if (command != row.Name) continue;
    TFixedInputSet set;
    set.Aspects = row.Objects < 0;
    if (row.Objects == 0) set.Objects = MacroPlanets();
    if (row.Objects == 1) set.Objects = MacroPhasePlanets();
    if (row.Objects == 2) set.Objects = MacroMoon();
    set.Kind = row.Kind;
    set.Orb = row.Orb;
    return set;
  }
  return std::nullopt;
}

// What stays Nothing on each early return, so callers must test it before using the other fields.
// NN_SET_FAM_INPUTS[SUN,MARS,GEO,8] gives a Pair of 0 and 4 with kind 0 and orb 8. Because the
// comma list drops empty items, [SUN,,GEO,8] moves GEO to the second place and leaves no fourth
// item, so it adds nothing.
TFamInputs ParseFamInputs(std::string_view command) {
  const std::vector<std::string> items = MacroBracketList(UpperAscii(command));
  TFamInputs result;
  auto item = [&](std::size_t n) { return n < items.size() ? items[n] : std::string(); };
  const std::string kind = TrimShort(item(2));
  const double orb = MacroDecimal(item(3), true).value_or(0);
  // A missing orb, an unreadable one and a written 0 all end here.
  if (orb == 0) return result;
  const int first = MacroObjectCode(item(0));
  const int second = MacroObjectCode(item(1));
  const bool geo = kind == "GEO" || kind == "GEOLONG";
  const bool helio = kind == "HELIO" || kind == "HELIOLONG";
  const bool phase = kind == "PHASE";
  result.Orb = orb;
  if (first >= 0 && second >= 0) {
    // DYNAMIC is accepted for a pair only; the PLANETS branch below refuses it.
    if (!geo && !helio && !phase && kind != "DYNAMIC") return result;
    result.What = TFamInputs::TWhat::Pair;
    result.First = first;
    result.Second = second;
  } else {
    // At most one of the two flags can hold, since both together would need two valid codes and
    // that case went to the branch above. [PLANETS,MARS,HELIO,5] gives First 4, Second still -1,
    // kind 2 and orb 5.
    const bool planets_first = TrimShort(item(0)) == "PLANETS" && second >= 0;
    const bool planets_second = TrimShort(item(1)) == "PLANETS" && first >= 0;
    if (!(planets_first || planets_second) || !(geo || helio || phase)) return result;
    result.What = TFamInputs::TWhat::AgainstPlanets;
    result.First = planets_first ? second : first;
  }
  // The last choice can only mean DYNAMIC, because other unknown kinds have already returned.
  result.Kind = geo     ? kGeocentricInputs
                : helio ? kHeliocentricInputs
                : phase ? kPhaseInputs
                        : kDynamicInputs;
  return result;
}

// The name is checked before the disk is searched, so "sub/a.txt" and "c:a.txt" give an empty
// string even where such a file exists.
std::string MacroFilePath(std::string_view argument, std::string_view folder) {
  const std::string name = TrimShort(argument);
  // Only a name inside the folder: no separator, no parent, no drive.
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\:") != std::string::npos)
    return {};
  return platform::FindFileIgnoringCase(ProgramFilePath(std::string(folder)) + name);
}

std::vector<std::string> BuildSpectrumNNMacro(bool prediction_zones) {
  std::vector<std::string> lines = {
      "RunMacro@Run_Spectrum",
      "RunMacro@SPECTRUM_GET_PD_OPTIONS",
      "RunMacro@SPECTRUM_LOAD_TARGET@Target.out",
      "RunMacro@SPECTRUM_EXTRACT_CYCLES@ @Extracting the Cycles",
      "RunMacro@SPECTRUM_CLOSE",
      "RunMacro@RUN_NN@5",
      "RunMacro@NN_MODEL_FROM_CLIPBOARD",
      "RunMacro@NN_GET_OUTPUTS@Target.out@",
      "RunMacro@NN_SET_VISIBLE_TARGETS@",
      "RunMacro@NN_SET_CAPTION@Spectrum Model",
      "RunMacro@NN_GET_PD_OPTIONS_SPECTRUM",
  };
  // The variants differ only in the training step: two lines with prediction zones, one without,
  // so the macro has 16 or 15 lines.
  if (prediction_zones) {
    lines.push_back("RunMacro@NN_HIGHLIGHT_FIRST_BARS@50");
    lines.push_back("RunMacro@NN_TRAIN_WITH_PZ@5000,90,3000@Training Neural Net. Please wait.");
  } else {
    lines.push_back("RunMacro@NN_TRAIN@7000@Training Neural Net. Please wait.");
  }
  lines.push_back("RunMacro@NN_HIDE_INFO_PANEL");
  lines.push_back("RunMacro@NN_TO_MAIN_WINDOW@ @Calculating the projection line");
  lines.push_back("RunMacro@NN_MINIMIZE");
  return lines;
}

}  // namespace pendrel
