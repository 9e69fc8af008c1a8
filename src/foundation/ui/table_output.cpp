/*
 * Turns the contents of a list box or a string grid into text or HTML and delivers them. Both
 * dialog exports follow one path: they fill the exchange fields of a TWW_TabInf, place it near the
 * cursor, run it modally, and after OK read the fields back and branch on OutputKind to file,
 * clipboard or printer. The file name accepted in one export is kept through LastTableFileName()
 * and offered in the next, whichever control that comes from. The HTML functions use no dialog:
 * they add to a string of the caller, and the two file writers at the end wrap them.
 */
#include "foundation/ui/table_output.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <memory>

#include "foundation/text/short_string.h"
#include "foundation/text/table_export.h"
#include "foundation/ui/table_dialog.h"
#include "foundation/ui/text_printing.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

namespace {

using platform::FromQt;
using platform::ToQt;

bool IsGlyph(const QFont& font) {
  return platform::IsGlyphFontName(FromQt(font.family()));
}

// Without a clipboard object this does nothing, and the caller is not told.
void SetClipboardText(const std::string& text) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(ToQt(text));
}

void WarnGlyphFont() {
  platform::MessageBox(
      platform::Cp1251(u8"Внимание! Просмотр данной таблицы возможен только в шрифте QoraFont!"),
      "", platform::MsgButtons::Ok);
}

QFont PrinterFont(const QString& family, int size) {
  QFont font(family);
  font.setPointSize(size);
  return font;
}

std::vector<std::string> ListLines(const QListWidget& list) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(list.count()));
  for (int i = 0; i < list.count(); ++i) lines.push_back(FromQt(list.item(i)->text()));
  return lines;
}

// The caller owns the list. The HTML writers below dereference the returned pointer inside the
// call's argument list, where the temporary lives until that call has finished.
std::unique_ptr<TQoraIntegerList> ColumnWidths(const QTableWidget& grid) {
  auto widths = std::make_unique<TQoraIntegerList>();
  for (int c = 0; c < grid.columnCount(); ++c) widths->Add(grid.columnWidth(c));
  return widths;
}

// Replaces the file safely; a file that cannot be written is reported, so
// the user does not take the table for saved.
bool WriteTableFile(const std::string& file_name, const std::string& bytes) {
  // The message names the normalised path, which is the one the write really used.
  const std::string path = platform::NormalizeSlashes(file_name);
  if (platform::WriteFileAtomic(path, bytes)) return true;
  platform::MessageBox("The file " + path + " could not be written.");
  return false;
}

bool PrintTable(const std::vector<std::string>& lines, const QFont& font) {
  if (PrintTextLines(lines, font)) return true;
  platform::MessageBox("The table could not be printed.");
  return false;
}

std::string SuggestedOrEmpty(const std::string& name) {
  return name == "NULL" ? std::string() : name;
}

}  // namespace

void StringsToText(const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  SetClipboardText(JoinLines(lines));
}

bool ExportListBox(QListWidget& list, const std::string& suggested_name) {
  TWW_TabInf dialog;
  dialog.GlyphFont = IsGlyph(list.font()) ? 1 : 0;
  dialog.UseTabs = 0;
  dialog.TabsOption = 0;
  // The preview is filled from this list, and the export below takes the preview lines rather than
  // reading the list again.
  dialog.SourceList = &list;
  dialog.FileName = LastTableFileName();
  dialog.SuggestedName = SuggestedOrEmpty(suggested_name);
  PlaceNearCursor(dialog, true, true);
  // Cancel leaves before the file name is stored, so the name offered next time is still the last
  // accepted one.
  if (platform::ExecModal(dialog) != platform::mrOk) return false;

  LastTableFileName() = dialog.FileName;
  const bool dos = dialog.WindowsText == 0;
  // The preview's font, not the list's, decides the warning and gives the family for printing.
  const QFont preview_font = dialog.Memo1->font();
  if (IsGlyph(preview_font)) WarnGlyphFont();
  // The code page is a property of the file: clipboard and printer take
  // the text as it shows.
  const std::vector<std::string>& preview = dialog.PreviewLines();
  switch (dialog.OutputKind) {
    case 0:
      return WriteTableFile(dialog.FileName, JoinLines(ListExportLines(preview, dos)));
    case 1:
      SetClipboardText(JoinLines(preview));
      return true;
    // Any kind other than 0 and 1 prints. The margin text goes in front of each line here only, so
    // file and clipboard lines start at their first character.
    default: {
      std::vector<std::string> lines;
      lines.reserve(preview.size());
      for (const std::string& line : preview) lines.push_back(kPrintMargin + line);
      return PrintTable(lines, PrinterFont(preview_font.family(), dialog.SpinEdit1->value()));
    }
  }
}

// The outer index is the column: a grid of 2 columns and 3 rows gives 2 vectors of 3 strings. A
// cell without an item keeps the empty string that resize() made, so the columns all have the same
// length.
std::vector<std::vector<std::string>> GridCells(const QTableWidget& grid) {
  TArray2String cells(static_cast<std::size_t>(grid.columnCount()));
  for (int c = 0; c < grid.columnCount(); ++c) {
    cells[static_cast<std::size_t>(c)].resize(static_cast<std::size_t>(grid.rowCount()));
    for (int r = 0; r < grid.rowCount(); ++r)
      if (const QTableWidgetItem* item = grid.item(r, c))
        cells[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = FromQt(item->text());
  }
  return cells;
}

bool ExportStringGrid(QTableWidget& grid, const std::string& suggested_name) {
  const bool glyphs = IsGlyph(grid.font());
  TWW_TabInf dialog;
  dialog.GlyphFont = glyphs ? 1 : 0;
  dialog.UseTabs = 1;
  dialog.TabsOption = 1;
  dialog.SourceList = nullptr;
  dialog.FileName = LastTableFileName();
  std::string title = SuggestedOrEmpty(suggested_name);
  // A glyph-font title is kept only when it reads as plain text.
  if (glyphs) {
    // Upper-casing comes before the test, so the text is judged in the form in which it would be
    // offered. A single character that fails drops the whole title.
    title = UpperAscii(title);
    if (!AllPlainChars(title)) title.clear();
  }
  // A grid has no preview lines: the title edit is shown, the preview box hidden, and the rows are
  // built from the grid after OK.
  dialog.Edit2->setText(ToQt(title));
  dialog.Edit2->show();
  dialog.GroupBox1->hide();
  PlaceNearCursor(dialog, true, true);
  if (platform::ExecModal(dialog) != platform::mrOk) return false;

  LastTableFileName() = dialog.FileName;
  // Rows and heading are converted before the switch, so the output kind has to be part of this
  // flag. Otherwise DOS text chosen for a file would also reach the clipboard or printer.
  const bool dos = dialog.WindowsText == 0 && dialog.OutputKind == 0;
  // A print uses the grid's own font family, so the warning is left out for it.
  if (glyphs && dialog.OutputKind != 2) WarnGlyphFont();
  const TArray2String cells = GridCells(grid);
  const std::vector<std::string> rows = GridTextRows(
      cells, cells.size(), static_cast<std::size_t>(grid.rowCount()), dialog.UseTabs != 0, dos);
  // GridTextRows got the flag for the rows; the heading comes straight from the edit and needs its
  // own conversion to match them.
  std::string heading = FromQt(dialog.Edit2->text());
  if (dos) heading = WinToDosText(heading);
  switch (dialog.OutputKind) {
    case 0:
      return WriteTableFile(dialog.FileName, JoinLines(GridPrintLines(heading, rows)));
    case 1:
      SetClipboardText(GridClipboardText(heading, rows));
      return true;
    default:
      return PrintTable(GridPrintLines(heading, rows),
                        PrinterFont(grid.font().family(), dialog.SpinEdit1->value()));
  }
}

// HtmlFontParagraph opens the paragraph that the last line closes; the two must stay paired, here
// and in the other HTML writers.
void WriteGridHtml(const QTableWidget& grid, std::string& out) {
  HtmlFontParagraph(FromQt(grid.font().family()), out);
  WriteHtmlTableSized(GridCells(grid), static_cast<std::size_t>(grid.columnCount()),
                      static_cast<std::size_t>(grid.rowCount()), *ColumnWidths(grid), out);
  out += "</p>\r\n";
}

void WriteGridHtmlStyled(const QTableWidget& grid, std::string& out, int header_cols,
                         int header_rows, const std::string& cell_attr, int col_limit,
                         int row_limit) {
  // A negative limit takes the whole grid and a larger one is cut to it: with 5 columns, -1 gives
  // 5, 3 gives 3 and 9 gives 5.
  const int cols = col_limit < 0 ? grid.columnCount() : std::min(col_limit, grid.columnCount());
  const int rows = row_limit < 0 ? grid.rowCount() : std::min(row_limit, grid.rowCount());
  HtmlFontParagraph(FromQt(grid.font().family()), out);
  // The cells and widths still cover the whole grid; cols and rows say how much of them to use.
  // Negative header counts become 0 before the cast, as a negative int would turn into a huge
  // size_t.
  WriteHtmlTableStyled(GridCells(grid), static_cast<std::size_t>(cols),
                       static_cast<std::size_t>(rows), *ColumnWidths(grid),
                       static_cast<std::size_t>(std::max(header_cols, 0)),
                       static_cast<std::size_t>(std::max(header_rows, 0)), cell_attr, out);
  out += "</p>\r\n";
}

void WriteListBoxHtml(const QListWidget& list, std::string& out) {
  // The list becomes the single column of a [column][row] table. table[0] exists even for an empty
  // list and then has size 0.
  const TArray2String table = {ListLines(list)};
  HtmlFontParagraph(FromQt(list.font().family()), out);
  WriteHtmlTable(table, 1, table[0].size(), out);
  out += "</p>\r\n";
}

// The glyph header has to be in the string before the table. A failed write is only returned, with
// no message to the user, unlike in the dialog exports.
bool WriteTableHtml(const QTableWidget& grid, const std::string& file_name) {
  std::string html;
  if (IsGlyph(grid.font())) HtmlGlyphHeader(html);
  WriteGridHtml(grid, html);
  return platform::WriteFileAtomic(platform::NormalizeSlashes(file_name), html);
}

bool WriteListBoxHtmlFile(const QListWidget& list, const std::string& file_name) {
  std::string html;
  if (IsGlyph(list.font())) HtmlGlyphHeader(html);
  WriteListBoxHtml(list, html);
  return platform::WriteFileAtomic(platform::NormalizeSlashes(file_name), html);
}

}  // namespace pendrel
