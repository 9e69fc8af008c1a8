#pragma once
// The spreadsheet application in place of its automation server, which this
// platform does not have: the caller fills the cells and fonts of one sheet
// as it would through automation, and the sheet is written as a flat
// OpenDocument spreadsheet (".fods", one XML file of the OASIS standard) and
// handed to the desktop, which opens it in whatever spreadsheet program
// takes that kind of file. Nothing of the user's is saved or replaced: each
// showing writes a new file in the system's temporary folder.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace pendrel::platform {

class TSpreadsheetSheet {
 public:
  // Rows and columns count from 1; texts are 1251 byte strings. A cell
  // outside the sheet (row or column below 1) is ignored.
  void SetCell(std::int32_t row, std::int32_t column, std::string text);
  // The font of the cells first_row..last_row of `column` (the automation's
  // Range("B1:Bn").Font.Name); a later range wins where two overlap.
  void SetRangeFont(std::int32_t column, std::int32_t first_row, std::int32_t last_row,
                    std::string font_name);

  std::int32_t RowCount() const;
  std::int32_t ColumnCount() const;
  // The text of a cell; empty when it was never set.
  std::string Cell(std::int32_t row, std::int32_t column) const;
  // The font set on a cell; empty for the sheet's default font.
  std::string CellFont(std::int32_t row, std::int32_t column) const;

  // The whole document in UTF-8. Runs of blanks, tabs and line breaks are
  // kept as the format spells them; characters XML cannot hold (the control
  // codes other than tab and line break) are left out.
  std::string FlatXml() const;

 private:
  struct TFontRange {
    std::int32_t Column, FirstRow, LastRow;
    std::string Font;
  };
  std::map<std::pair<std::int32_t, std::int32_t>, std::string> cells_;
  std::vector<TFontRange> fonts_;
};

// Writes `sheet` into a new file "<folder>/pendrel-sheet-XXXXXX.fods" of the
// spreadsheet folder and asks the desktop to open it (OpenDocument). Returns
// false when the file could not be made or nothing took it; `file` gets the
// path written (1251), empty when none was.
bool ShowSpreadsheet(const TSpreadsheetSheet& sheet, std::string* file = nullptr);

// The folder the sheets go to: the system's temporary folder unless a test
// set another one ("/" ends it).
std::string SpreadsheetFolder();
// An empty text returns to the system's temporary folder.
void SetSpreadsheetFolderForTests(const std::string& folder);

}  // namespace pendrel::platform
