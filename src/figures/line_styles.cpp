/*
 * Converts line styles and ratio levels to separated text and back, and builds the default ratio
 * table. Reading starts from existing values and overwrites them word by word. The line style
 * reader skips words it cannot use, while the level reader throws for a bad integer field. The
 * table reader starts from the defaults and either passes that error on or counts it and
 * continues.
 */
#include "figures/line_styles.h"

#include <cstdio>

#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

const CharSet kFieldDelims{kFieldSeparator};
const CharSet kLevelDelims{kLevelSeparator};

// Levels 1 to 3 are blue, 4 teal and the rest red, with the colour bytes in 0x00BBGGRR order.
// Levels 9 to 12 have ratios but start hidden.
TRatioTable MakeDefaultTable() {
  constexpr std::int32_t kBlue = 0xFF0000, kTeal = 0x808000, kRed = 0x0000FF, kYellow = 0x00FFFF;
  static const double ratios[] = {38.2,  50,  61.8,  100, 138.2, 150,
                                  161.8, 200, 238.2, 250, 261.8, 300};
  TRatioTable table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    TRatioLevel& level = table[i];
    const std::size_t n = i + 1;  // levels are counted from 1
    level.Ratio = i < std::size(ratios) ? ratios[i] : kEmptyRatio;
    // From 13 on the flag is set except for 22, 32 and so on up to 142, even though these slots
    // hold no ratio.
    level.Shown = n <= 8 || (n >= 13 && !(n >= 22 && n % 10 == 2));
    level.PenColor = n <= 3 ? kBlue : n == 4 ? kTeal : kRed;
    level.BrushColor = kYellow;
    level.PenWidth = 1;
    level.PenStyle = 0;
    level.Axes = 0;
  }
  return table;
}

std::int32_t RequiredInt(const std::vector<std::string_view>& words, std::size_t i,
                         const char* field) {
  std::int32_t value = 0;
  // The index is tested before the word is read, here and again in the message, so a short text
  // raises the error instead of reading past the end.
  if (i >= words.size() || !StrToIntCheck(words[i], value))
    throw ELevelConvertError(
        std::string("level text: ") + field + " is " +
        (i >= words.size() ? "missing" : "no integer: \"" + std::string(words[i]) + "\""));
  return value;
}

}  // namespace

// Built once at the first call; callers share the one constant table and must copy it to change
// it.
const TRatioTable& DefaultRatioTable() {
  static const TRatioTable table = MakeDefaultTable();
  return table;
}

std::string LineStyleToText(const TLineStyle& style) {
  const char sep = kFieldSeparator;
  return std::to_string(style.PenColor) + sep + std::to_string(style.BrushColor) + sep +
         std::to_string(style.PenStyle) + sep + std::to_string(style.PenWidth);
}

void TextToLineStyle(std::string_view text, TLineStyle& style) {
  const std::vector<std::string_view> words = SplitWords(text, kFieldDelims);
  // The order is part of the text form: here the style comes before the width, while the level
  // text has the width first. The two forms cannot be read by each other's reader.
  std::int32_t* fields[] = {&style.PenColor, &style.BrushColor, &style.PenStyle, &style.PenWidth};
  for (std::size_t i = 0; i < std::size(fields) && i < words.size(); ++i) {
    std::int32_t value = 0;
    if (StrToIntCheck(words[i], value)) *fields[i] = value;
  }
}

std::string LevelToText(const TRatioLevel& level) {
  const char sep = kFieldSeparator;
  return TrimShort(FloatToFixed(12, 7, level.Ratio)) + sep + (level.Shown ? "1" : "0") + sep +
         std::to_string(level.PenColor) + sep + std::to_string(level.BrushColor) + sep +
         std::to_string(level.PenWidth) + sep + std::to_string(level.PenStyle) + sep +
         std::to_string(level.Axes);
}

TRatioLevel TextToLevel(std::string_view text, const TRatioLevel& base) {
  // The work is done on a copy, so an error from a later field leaves neither the base nor the
  // caller's level half changed.
  TRatioLevel level = base;
  const std::vector<std::string_view> words = SplitWords(text, kFieldDelims);
  if (!words.empty()) {
    double ratio = 0;
    if (StrToFloatPair(words[0], ratio)) level.Ratio = ratio;
  }
  if (words.size() > 1) {
    if (words[1] == "0") level.Shown = false;
    if (words[1] == "1") level.Shown = true;
  }
  level.PenColor = RequiredInt(words, 2, "pen colour");
  level.BrushColor = RequiredInt(words, 3, "brush colour");
  level.PenWidth = RequiredInt(words, 4, "pen width");
  // The stored byte fields keep their low byte, as the record holds them.
  level.PenStyle = static_cast<std::uint8_t>(RequiredInt(words, 5, "pen style"));
  level.Axes = static_cast<std::uint8_t>(RequiredInt(words, 6, "axes"));
  return level;
}

std::string LevelTableToText(const TRatioTable& table) {
  std::string text;
  for (const TRatioLevel& level : table) text += LevelToText(level) + kLevelSeparator;
  return text;
}

int TextToLevelTable(std::string_view text, TRatioTable& table, TBadLevel on_bad) {
  const TRatioTable& defaults = DefaultRatioTable();
  table = defaults;
  int bad = 0;
  const std::vector<std::string_view> words = SplitWords(text, kLevelDelims);
  for (std::size_t n = 0; n < words.size() && n < table.size(); ++n) {
    try {
      // When TextToLevel throws, the assignment does not happen and slot n still holds its default
      // from the copy above. Surplus level texts are not read at all.
      table[n] = TextToLevel(words[n], defaults[n]);
    } catch (const ELevelConvertError&) {
      ++bad;
      // Under Raise the count is lost with the exception, so a normal return then gives 0.
      if (on_bad == TBadLevel::Raise) throw;
    }
  }
  return bad;
}

TLineStyle LevelToLineStyle(const TRatioLevel& level) {
  return {level.PenColor, level.BrushColor, level.PenStyle, level.PenWidth};
}

void LineStyleToLevel(const TLineStyle& style, TRatioLevel& level) {
  level.PenColor = style.PenColor;
  level.BrushColor = style.BrushColor;
  level.PenWidth = style.PenWidth;
  // Keeps the low byte only, so a style number above 255 does not survive the way back through
  // LevelToLineStyle.
  level.PenStyle = static_cast<std::uint8_t>(style.PenStyle);
}

std::string FormatPercentLabel(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%7.1f", value);
  std::string text = TrimShort(buffer) + "%";
  // The unrounded value decides: 100 gives "100.0%", but 100.04 gives "Ex: 100.0%".
  return value > 100 ? "Ex: " + text : text;
}

}  // namespace pendrel
