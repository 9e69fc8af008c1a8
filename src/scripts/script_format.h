#pragma once
// Solution scripts: plain 8-bit text files (*.pd in the "Solutions" folder)
// of one instruction per line, which the runner executes line by line.
//
// A line's kind is the key its upper-cased text begins with, from the first
// column (a leading blank matches no key); a line without a key is a
// comment. A line is cut into words at "@" (macro lines: kind, command,
// argument, stage) or at ":" (value lines: the value is word 2), with the
// word rule of the foundation: a run of separators is one separator, so no
// word is empty. A line that has a fourth "@" word has a stage, whatever its
// kind.
//
// Variant blocks: VARIANT:, EXCLUDE_VARIANT: and MULTISELECTION_VARIANT:
// open a block (cumulative, exclusive, multi-selection) numbered by their
// value, VARIANT_END: closes it; blocks do not nest. TVariantState tells
// whether a line runs for the chosen variant v and variant set S.
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

// Line kinds in the order the runner tests them; the two built-in macro
// keys are prefixes, the longer one first.
enum class TScriptLineKind {
  Comment,
  TestBarsAtLeast,        // "AMOUNT_OF_TEST_BARS_AT_LEAST:" n
  Variant,                // "VARIANT:" n
  ExcludeVariant,         // "EXCLUDE_VARIANT:" n
  MultiSelectionVariant,  // "MULTISELECTION_VARIANT:" n
  VariantEnd,             // "VARIANT_END:"
  UseStyle,               // "USE_PD_STYLE:" style text
  ForcePzPeriod,          // "FORCE_PZ_PERIOD:" n
  PzMacro,                // "RUNMACRO@MACRO_SPECTRUM_NN_MODEL_PZ"
  PlainMacro,             // "RUNMACRO@MACRO_SPECTRUM_NN_MODEL"
  Macro,                  // "RUNMACRO@" command, argument, stage
};

TScriptLineKind ScriptLineKind(std::string_view line);
// True for the three macro kinds: lines the macro commands are handed.
bool IsMacroLine(std::string_view line);

// Word n (from 1) at "@" or at ":"; empty when the line has fewer words.
std::string AtWord(int n, std::string_view line);
std::string ColonWord(int n, std::string_view line);
// The stage text of a line: its fourth "@" word.
std::string StageOf(std::string_view line);

// A signed 32-bit integer: leading blanks, an optional "+" or "-", then
// decimal digits, or hexadecimal digits after "$", "x" or "0x" (up to eight,
// taken as the 32-bit pattern). Anything else, a trailing blank or an empty
// text included, is no integer and reads -1.
std::int32_t ScriptInteger(std::string_view text);
// The value of an integer line: its colon word 2 read as above.
std::int32_t LineValue(std::string_view line);
// The style text of a "USE_PD_STYLE:" line: everything after its 13
// characters, colons included.
std::string_view StyleTextOf(std::string_view line);

// The lines of a script's bytes, split at LF with CRs dropped (CR LF as
// written; a bare LF is read too).
std::vector<std::string> SplitScriptLines(std::string_view bytes);
// False when the file cannot be read (found whatever its letter case).
bool ReadScriptLines(const std::string& path, std::vector<std::string>& lines);

enum class TVariantMode { Cumulative, Exclusive, MultiSelection };

class TVariantState {
 public:
  // Follows a block's opening or closing line; other lines change nothing.
  // The opening line itself belongs to its new block.
  void Apply(std::string_view line);
  // Whether the current line runs for the chosen variant (-1 for none) and
  // variant set.
  bool Active(std::int32_t variant, const std::bitset<256>& set) const;
  // -1 outside a block; a block number that is no integer is -1 as well, so
  // such a block always runs.
  std::int32_t Block() const { return block_; }
  TVariantMode Mode() const { return mode_; }

 private:
  std::int32_t block_ = -1;
  TVariantMode mode_ = TVariantMode::Cumulative;
};

}  // namespace pendrel
