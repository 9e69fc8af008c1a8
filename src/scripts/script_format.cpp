/*
 * Turns a script's bytes into lines, finds each line's kind from its opening key, and reads words
 * and numbers out of it. The only state is in TVariantState: walking a script from the top, a
 * caller passes each line to Apply and then asks Active whether that line runs. Failed numbers
 * come back as -1, which the variant state in turn reads as "no block".
 */
#include "scripts/script_format.h"

#include <limits>

#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// Keys are stored in capitals because they are compared with upper-cased text.
struct TKeyRow {
  std::string_view Key;
  TScriptLineKind Kind;
};

// Tested in this order: the longer built-in macro key before the shorter,
// and both before the plain macro key they begin with.
constexpr TKeyRow kKeys[] = {
    {"AMOUNT_OF_TEST_BARS_AT_LEAST:", TScriptLineKind::TestBarsAtLeast},
    {"VARIANT:", TScriptLineKind::Variant},
    {"EXCLUDE_VARIANT:", TScriptLineKind::ExcludeVariant},
    {"MULTISELECTION_VARIANT:", TScriptLineKind::MultiSelectionVariant},
    {"VARIANT_END:", TScriptLineKind::VariantEnd},
    {"USE_PD_STYLE:", TScriptLineKind::UseStyle},
    {"FORCE_PZ_PERIOD:", TScriptLineKind::ForcePzPeriod},
    {"RUNMACRO@MACRO_SPECTRUM_NN_MODEL_PZ", TScriptLineKind::PzMacro},
    {"RUNMACRO@MACRO_SPECTRUM_NN_MODEL", TScriptLineKind::PlainMacro},
    {"RUNMACRO@", TScriptLineKind::Macro},
};

// Must stay equal to the length of the style key in kKeys.
constexpr std::size_t kStyleKeyLength = 13;  // "USE_PD_STYLE:"

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// The longest key has 35 characters, so the 40 examined are enough; a key longer than 40 could
// never match.
TScriptLineKind ScriptLineKind(std::string_view line) {
  // Only as much of the line as the longest key is upper-cased: a style
  // line can be very long.
  const std::string head = UpperAscii(line.substr(0, 40));
  for (const TKeyRow& row : kKeys)
    if (std::string_view(head).starts_with(row.Key)) return row.Kind;
  return TScriptLineKind::Comment;
}

bool IsMacroLine(std::string_view line) {
  const TScriptLineKind kind = ScriptLineKind(line);
  return kind == TScriptLineKind::Macro || kind == TScriptLineKind::PlainMacro ||
         kind == TScriptLineKind::PzMacro;
}

std::string AtWord(int n, std::string_view line) {
  return GetWord(n, line, CharSet{'@'});
}

std::string ColonWord(int n, std::string_view line) {
  return GetWord(n, line, CharSet{':'});
}

// The stage is found by position: in "RunMacro@NN_TRAIN@500@Training" it is "Training".
std::string StageOf(std::string_view line) {
  return AtWord(4, line);
}

// A result of -1 can be a real value or a failure, and callers cannot tell which. "-12" gives -12,
// "0x1F" gives 31 and "12 " gives -1.
std::int32_t ScriptInteger(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A sign or a base prefix with no digits after it is refused here.
  if (i >= text.size()) return -1;
  std::int64_t value = 0;
  int digits = 0;
  for (; i < text.size(); ++i) {
    const int d = HexDigit(text[i]);
    // The base test turns away "a" to "f" in a decimal number, which HexDigit itself accepts.
    if (d < 0 || d >= base) return -1;
    value = value * base + d;
    ++digits;
    // Decimal values may reach 2147483648 here, one above the maximum, so that "-2147483648" can
    // be read; the check after the sign refuses the positive one. Testing at every digit also
    // keeps the 64-bit value from overflowing on long input.
    if (base == 16 ? digits > 8
                   : value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
      return -1;
  }
  if (base == 16) {
    // Eight hexadecimal digits are the 32-bit pattern, "$FFFFFFFF" is -1.
    const auto pattern = static_cast<std::uint32_t>(value);
    const auto v = static_cast<std::int32_t>(pattern);
    // Negating the unsigned pattern wraps instead of overflowing, even for "-$80000000".
    return negative ? static_cast<std::int32_t>(0u - pattern) : v;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return -1;
  return static_cast<std::int32_t>(value);
}

// "VARIANT:3" gives 3; a missing value is an empty word and gives -1.
std::int32_t LineValue(std::string_view line) {
  return ScriptInteger(ColonWord(2, line));
}

// The key is not checked, so the caller must know the line's kind. The view points into the
// caller's text and lives no longer than it.
std::string_view StyleTextOf(std::string_view line) {
  return line.size() > kStyleKeyLength ? line.substr(kStyleKeyLength) : std::string_view();
}

std::vector<std::string> SplitScriptLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line;
    line.reserve(end - start);
    // CRs are dropped wherever they stand, so a lone CR joins its neighbours instead of splitting
    // them.
    for (std::size_t i = start; i < end; ++i)
      if (bytes[i] != '\r') line += bytes[i];
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

bool ReadScriptLines(const std::string& path, std::vector<std::string>& lines) {
  // Cleared first, so a failed read leaves no lines of an earlier script.
  lines.clear();
  const std::string found = platform::FindFileIgnoringCase(path);
  std::string bytes;
  if (found.empty() || !platform::ReadFileBytes(found, bytes)) return false;
  lines = SplitScriptLines(bytes);
  return true;
}

// An opening line replaces the block before it even when no VARIANT_END: came between.
void TVariantState::Apply(std::string_view line) {
  switch (ScriptLineKind(line)) {
    case TScriptLineKind::Variant:
      block_ = LineValue(line);
      mode_ = TVariantMode::Cumulative;
      break;
    case TScriptLineKind::ExcludeVariant:
      block_ = LineValue(line);
      mode_ = TVariantMode::Exclusive;
      break;
    case TScriptLineKind::MultiSelectionVariant:
      block_ = LineValue(line);
      mode_ = TVariantMode::MultiSelection;
      break;
    case TScriptLineKind::VariantEnd:
      // The mode can stay, since Active does not look at it while the block is -1.
      block_ = -1;
      break;
    default:
      break;
  }
}

// With block 2 and variant 3, a cumulative block runs and an exclusive one does not. Variant -1
// runs neither kind when the block number is 0 or more.
bool TVariantState::Active(std::int32_t variant, const std::bitset<256>& set) const {
  if (block_ == -1) return true;
  switch (mode_) {
    case TVariantMode::Cumulative:
      return block_ <= variant;
    case TVariantMode::Exclusive:
      return block_ == variant;
    case TVariantMode::MultiSelection:
      // The range is tested first because bitset::test throws for a position past 255.
      return block_ >= 0 && block_ <= 255 && set.test(static_cast<std::size_t>(block_));
  }
  return false;
}

}  // namespace pendrel
