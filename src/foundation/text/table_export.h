#pragma once
// Tables of texts as plain text and as HTML. The table is indexed
// [column][row]; a column shorter than the others reads as empty cells.
// Texts are 1251 byte strings; every line written ends with "\r\n".
//
// The HTML writers append to `out` (the caller writes the file). Cell texts,
// titles and font names are written as text (HtmlEscape), so a cell cannot
// open a tag; the only markup is the writers' own and the colour codes of
// HtmlColorCodes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/lists/typed_lists.h"

namespace pendrel {

using TArray2String = std::vector<std::vector<std::string>>;

// The file name the Table dialog offers; after an accepted dialog, the file
// chosen there.
std::string& LastTableFileName();

// The cell, empty outside the table.
const std::string& TableCell(const TArray2String& table, std::size_t col, std::size_t row);

// --- plain text ---

// Each line followed by "\r\n".
std::string JoinLines(const std::vector<std::string>& lines);

// The rows of a grid export: every cell cut to 255 characters, padded with
// blanks to its column's width (the longest cut cell) + 2, or with tabs to
// width + 1 and followed by a tab. With `dos` the padded cells are turned
// into code page 866.
std::vector<std::string> GridTextRows(const TArray2String& table, std::size_t cols,
                                      std::size_t rows, bool tabs, bool dos);
// File or printer layout: the title line, then each row after nine blanks.
std::vector<std::string> GridPrintLines(const std::string& title,
                                        const std::vector<std::string>& rows);
// Clipboard layout: the title line (left out when the title is empty), then
// the rows without leading blanks; a first blank of the text becomes ".".
std::string GridClipboardText(const std::string& title, const std::vector<std::string>& rows);

// Lines of a list export: with `dos`, cut to 255 characters and turned into
// code page 866.
std::vector<std::string> ListExportLines(const std::vector<std::string>& lines, bool dos);

// Printed lines start after this margin.
inline constexpr char kPrintMargin[] = "         ";

// --- HTML ---

// Characters from 32 up are kept (written as text); code 0 becomes
// "</font>", 1 "<font color=blue>", 2 "<font color=red>"; 3..31 are dropped.
std::string HtmlColorCodes(std::string_view text);

// A table of `cols` x `rows` cells with border 1 and cell spacing 1.
void WriteHtmlTable(const TArray2String& table, std::size_t cols, std::size_t rows,
                    std::string& out);
// The same with the table width (the widths' sum + cols) and each cell's
// width (its column's width + 1), cells through HtmlColorCodes. `widths`
// holds one width in pixels per column.
void WriteHtmlTableSized(const TArray2String& table, std::size_t cols, std::size_t rows,
                         const TQoraIntegerList& widths, std::string& out);
// As sized; the cells of the first `header_cols` columns and `header_rows`
// rows get `cell_attr` (such as ` bgcolor="#CCFFCC"`, a fixed attribute of
// the caller) inside their tag.
void WriteHtmlTableStyled(const TArray2String& table, std::size_t cols, std::size_t rows,
                          const TQoraIntegerList& widths, std::size_t header_cols,
                          std::size_t header_rows, std::string_view cell_attr, std::string& out);
// The head that makes a browser leave glyph-font bytes alone; no line end,
// so the next line continues it.
void HtmlGlyphHeader(std::string& out);
// The paragraph that sets the font of what follows: <p><font face="...">.
void HtmlFontParagraph(std::string_view font_name, std::string& out);

}  // namespace pendrel
