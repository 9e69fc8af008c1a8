#pragma once
// Exporting the tables that windows show in list boxes and string grids
// (QTableWidget): as text to a file, the clipboard or the printer through
// the Table dialog, and as HTML tables.
#include <string>
#include <vector>

class QListWidget;
class QTableWidget;

namespace pendrel {

// Copies the lines, each followed by "\r\n", to the clipboard; an empty list
// changes nothing.
void StringsToText(const std::vector<std::string>& lines);

// The Table dialog for a list box, then its preview lines to the file, the
// clipboard or the printer. `suggested_name` "NULL" means none. False when
// the dialog was cancelled or the file could not be written (which the
// user is told).
bool ExportListBox(QListWidget& list, const std::string& suggested_name);
// The same for a grid: aligned or tab-separated columns under a title line.
bool ExportStringGrid(QTableWidget& grid, const std::string& suggested_name);

// The cells of a grid, [column][row], and its column widths in pixels.
std::vector<std::vector<std::string>> GridCells(const QTableWidget& grid);

// HTML of a grid: a sized table in a paragraph with the grid's font.
void WriteGridHtml(const QTableWidget& grid, std::string& out);
// A styled table of `col_limit` x `row_limit` cells (-1: all).
void WriteGridHtmlStyled(const QTableWidget& grid, std::string& out, int header_cols,
                         int header_rows, const std::string& cell_attr, int col_limit,
                         int row_limit);
// A one-column table of the list's lines in a paragraph with its font.
void WriteListBoxHtml(const QListWidget& list, std::string& out);
// Write the file (replacing it safely), with the glyph head first when the
// control shows the glyph font. False when it could not be written.
bool WriteTableHtml(const QTableWidget& grid, const std::string& file_name);
bool WriteListBoxHtmlFile(const QListWidget& list, const std::string& file_name);

}  // namespace pendrel
