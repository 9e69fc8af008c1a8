/*
 * Turns the marked cells of a square into horizontal price lines, and stores marks and lines in a
 * settings file. Writing scans the full fixed range of cells, but reading stops at the first cell
 * not laid out. The square must therefore be built before ReadSq9Marks, and building it afterwards
 * would erase the marks just read.
 */
#include "analysis/square_of_nine/square_levels.h"

#include <algorithm>

#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

constexpr char kLineSeparator = '\x02';
constexpr char kPosSection[] = "POS";
constexpr char kSupSection[] = "SUP";

}  // namespace

std::string SuppResistLineToText(const TSuppResistLine& line) {
  return FloatToAdaptive(false, line.Level) + kLineSeparator + LineStyleToText(line.Style);
}

void TextToSuppResistLine(std::string_view text, TSuppResistLine& line) {
  const CharSet separator{kLineSeparator};
  TryStrToFloatAnySep(ExtractWordShort(1, text, separator), line.Level, kMissing);
  TextToLineStyle(ExtractWordShort(2, text, separator), line.Style);
}

TLineStyle& DefaultLevelStyle() {
  // One shared instance, returned by reference, so a change made through it shows in later calls.
  static TLineStyle style{0x0000FF, 0x00FFFF, 0, 1};
  return style;
}

std::vector<TSuppResistLine> MarkedCellLevels(const TSquareOfNine& square) {
  std::vector<TSuppResistLine> lines;
  if (square.Options.Step == 0) return lines;
  for (std::int32_t k = 1; k <= kSq9CellCount; ++k) {
    const TSq9Cell& cell = square.Cell(k);
    if (cell.CellMarksEmpty()) continue;
    TSuppResistLine line;
    line.Level = square.PriceOfCell(k);
    line.Style.PenColor = cell.MarkColor == kSq9White ? kUncolouredLevelColor : cell.MarkColor;
    line.Style.BrushColor = cell.MarkColor;
    line.Style.PenStyle = 0;
    line.Style.PenWidth = 1;
    // The dashed style is chosen by colour alone, so a mark in either of these two colours gets
    // it, however it was made.
    if (line.Style.PenColor == kSq9AngleColors[0] || line.Style.PenColor == kSq9AngleColors[1]) {
      line.Style.BrushColor = 0x00FFFF;
      line.Style.PenStyle = 1;
    }
    lines.push_back(line);
  }
  return lines;
}

std::string LevelListText(const TSuppResistLine& line) {
  return FloatToStrPoint(line.Level);
}

void WriteSq9Marks(TSpecIniFile& file, const TSquareOfNine& square,
                   const std::vector<TSuppResistLine>& lines) {
  for (std::int32_t k = 1; k <= kSq9CellCount; ++k) {
    const TSq9Cell& cell = square.Cell(k);
    if (!cell.CellMarksEmpty())
      file.WriteString(kPosSection, "Pos" + std::to_string(k), cell.CellMarksToText());
  }
  file.WriteInteger(kSupSection, "COUNT", static_cast<std::int32_t>(lines.size()));
  for (std::size_t i = 0; i < lines.size(); ++i)
    file.WriteString(kSupSection, "SUP" + std::to_string(i), SuppResistLineToText(lines[i]));
}

void ReadSq9Marks(const TSpecIniFile& file, TSquareOfNine& square,
                  std::vector<TSuppResistLine>& lines) {
  // Laid-out cells are numbered without gaps from 1, so the first one not in use ends the loop. A
  // cell without a key is not touched and keeps the marks it had before the call.
  for (std::int32_t k = 1; square.InUse(k); ++k) {
    const std::string text = file.ReadString(kPosSection, "Pos" + std::to_string(k), "");
    if (!text.empty()) square.Cell(k).TextToCellMarks(text);
  }
  lines.clear();
  // Only the line keys the file has are read, in the order of their numbers
  // below the count: a count alone names no line, and the largest one would
  // not fit in memory.
  const std::int32_t count = file.ReadInteger(kSupSection, "COUNT", 0);
  std::vector<std::string> keys;
  file.ReadSection(kSupSection, keys);
  std::vector<std::int32_t> numbers;
  for (const std::string& key : keys) {
    const std::string upper = UpperAscii(key);
    std::int32_t i = 0;
    // The section name doubles as the key prefix, and the size less 1 drops its terminating zero.
    // Rebuilding the name accepts only the plain spelling: with a count of 3, "sup2" and "SUP0"
    // pass, but "SUP01" does not, because 1 rebuilds to "SUP1".
    if (upper.starts_with(kSupSection) &&
        StrToIntCheck(std::string_view(upper).substr(sizeof kSupSection - 1), i) && i >= 0 &&
        i < count && kSupSection + std::to_string(i) == upper)
      numbers.push_back(i);
  }
  std::sort(numbers.begin(), numbers.end());
  // Keys that differ only in case give the same number. Sorting first puts such duplicates side by
  // side, as std::unique requires.
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  for (const std::int32_t i : numbers) {
    TSuppResistLine line;
    TextToSuppResistLine(file.ReadString(kSupSection, "SUP" + std::to_string(i), ""), line);
    lines.push_back(line);
  }
}

}  // namespace pendrel
