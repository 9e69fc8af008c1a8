#pragma once
// The Square of Nine's support and resistance levels: horizontal lines
// across the main price chart at a cell's price, their text form, the lines
// of every marked cell, and the pattern file (".sq9") that keeps the
// window's options, every cell mark and the lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/square_of_nine/square_cells.h"
#include "figures/line_styles.h"

namespace pendrel {

class TSpecIniFile;

// A new line has every field 0; a level that does not read is 1e10, a line
// that is never drawn.
struct TSuppResistLine {
  double Level = 0;
  TLineStyle Style;
};

// The level (first precision level), the character of code 2, the style.
std::string SuppResistLineToText(const TSuppResistLine& line);
// Into `line`: the level ("," or "." as decimal mark; 1e10 when it does not
// read), then the style, whose missing or bad fields stay as they are.
void TextToSuppResistLine(std::string_view text, TSuppResistLine& line);

// The style of new single levels for the rest of the run: red pen, yellow
// brush, solid, width 1 at start; every use of the line-style dialog on it
// changes it.
TLineStyle& DefaultLevelStyle();

// The pen colour of a marked cell's line where the cell has no colour.
inline constexpr std::int32_t kUncolouredLevelColor = 0x808000;

// A line for every cell 1 .. kSq9CellCount, in order, whose marks are not
// empty (cells beyond the drawn square too): the pen in the cell's colour
// (0x808000 for white), the brush in the cell's colour, solid and 1 wide;
// a 45- or 60-degree mark gets a yellow brush and a dashed pen. None with a
// zero step.
std::vector<TSuppResistLine> MarkedCellLevels(const TSquareOfNine& square);

// The list box's text of a level.
std::string LevelListText(const TSuppResistLine& line);

// The pattern file's sections beside "OPTIONS" (the window's controls):
// "POS" with a "Pos" key per cell whose marks are not empty, "SUP" with
// "COUNT" and a "SUP" key per line from 0.
void WriteSq9Marks(TSpecIniFile& file, const TSquareOfNine& square,
                   const std::vector<TSuppResistLine>& lines);
// The marks of the laid-out cells (keys of cells beyond them are passed
// over) and the lines, which replace `lines`; a missing key leaves no mark,
// a missing line key gives a line at 1e10.
void ReadSq9Marks(const TSpecIniFile& file, TSquareOfNine& square,
                  std::vector<TSuppResistLine>& lines);

inline constexpr char kSq9OptionsSection[] = "OPTIONS";

}  // namespace pendrel
