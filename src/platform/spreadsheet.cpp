/*
 * Collects cell texts and column font ranges, turns them into one flat OpenDocument XML text and
 * hands it to the desktop as a temporary file. SetCell and SetRangeFont fill the sheet, and
 * FlatXml reads it back through RowCount, ColumnCount and CellFont. ShowSpreadsheet writes that
 * text under SpreadsheetFolder and passes the path to OpenDocument. Texts come in as 1251 and
 * become UTF-8 only while the XML is built.
 */
#include "platform/spreadsheet.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/os.h"
#include "platform/text_codec.h"

namespace pendrel::platform {
namespace {

// Empty means the system's temporary folder; otherwise it ends with "/".
std::string g_folder_for_tests;

void AppendEscaped(char c, std::string& out) {
  switch (c) {
    case '&':
      out += "&amp;";
      break;
    case '<':
      out += "&lt;";
      break;
    case '>':
      out += "&gt;";
      break;
    case '"':
      out += "&quot;";
      break;
    default:
      out += c;
  }
}

// Going byte by byte is sound for UTF-8, as the bytes of a multi-byte letter are all 0x80 or above
// and never equal a markup character. The quote is escaped too because font names go into
// attributes.
std::string Escaped(const std::string& utf8) {
  std::string out;
  for (char c : utf8) AppendEscaped(c, out);
  return out;
}

// One cell's text as a paragraph: the format collapses white space, so a
// run of blanks is one blank and a <text:s> for the rest (all of it at the
// start of the paragraph), and tabs and line breaks are elements.
std::string Paragraph(const std::string& cp1251) {
  const std::string utf8 = Cp1251ToUtf8(cp1251);
  std::string out = "<text:p>";
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char c = utf8[i];
    if (c == ' ') {
      std::size_t run = 0;
      while (i + run < utf8.size() && utf8[i + run] == ' ') ++run;
      std::size_t spelled = run;
      // "a", three blanks, "b" gives one plain blank and a count of 2; the same three blanks at
      // the start give a count of 3.
      if (i != 0) {
        out += ' ';
        --spelled;
      }
      if (spelled > 0) out += "<text:s text:c=\"" + std::to_string(spelled) + "\"/>";
      i += run;
      continue;
    }
    // Other control bytes are dropped, since XML 1.0 does not allow them, so "\r\n" leaves a
    // single line break. Without the unsigned cast, the bytes of Cyrillic letters could compare as
    // negative and be dropped as well.
    if (c == '\t')
      out += "<text:tab/>";
    else if (c == '\n')
      out += "<text:line-break/>";
    else if (static_cast<unsigned char>(c) >= 0x20)
      AppendEscaped(c, out);
    ++i;
  }
  return out + "</text:p>";
}

}  // namespace

// Rows and columns count from 1; a position below that is ignored, and a second text for the same
// cell replaces the first.
void TSpreadsheetSheet::SetCell(std::int32_t row, std::int32_t column, std::string text) {
  if (row < 1 || column < 1) return;
  cells_[{row, column}] = std::move(text);
}

void TSpreadsheetSheet::SetRangeFont(std::int32_t column, std::int32_t first_row,
                                     std::int32_t last_row, std::string font_name) {
  if (column < 1 || last_row < first_row || last_row < 1 || font_name.empty()) return;
  // A range that starts above the sheet is cut to it: rows -2 to 5 become 1 to 5.
  fonts_.push_back({column, std::max(first_row, 1), last_row, std::move(font_name)});
}

// Font ranges count as well as texts, so styled cells without text are still written out.
std::int32_t TSpreadsheetSheet::RowCount() const {
  std::int32_t rows = 0;
  for (const auto& [at, text] : cells_) rows = std::max(rows, at.first);
  for (const TFontRange& r : fonts_) rows = std::max(rows, r.LastRow);
  return rows;
}

std::int32_t TSpreadsheetSheet::ColumnCount() const {
  std::int32_t columns = 0;
  for (const auto& [at, text] : cells_) columns = std::max(columns, at.second);
  for (const TFontRange& r : fonts_) columns = std::max(columns, r.Column);
  return columns;
}

std::string TSpreadsheetSheet::Cell(std::int32_t row, std::int32_t column) const {
  const auto found = cells_.find({row, column});
  return found == cells_.end() ? std::string() : found->second;
}

// Searched from the newest range back, so where ranges overlap the one set last wins.
std::string TSpreadsheetSheet::CellFont(std::int32_t row, std::int32_t column) const {
  for (auto r = fonts_.rbegin(); r != fonts_.rend(); ++r)
    if (r->Column == column && row >= r->FirstRow && row <= r->LastRow) return r->Font;
  return {};
}

std::string TSpreadsheetSheet::FlatXml() const {
  // One cell style per font in use, "ce1" onwards.
  std::vector<std::string> fonts;
  for (const TFontRange& r : fonts_)
    if (std::find(fonts.begin(), fonts.end(), r.Font) == fonts.end()) fonts.push_back(r.Font);
  // The style's number is the font's place in the list plus one, so the second distinct font is
  // "ce2". The definitions and the cells both take their names from here and so agree.
  const auto style_of = [&fonts](const std::string& font) {
    const auto at = std::find(fonts.begin(), fonts.end(), font);
    return "ce" + std::to_string(at - fonts.begin() + 1);
  };

  std::string x =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document"
      " xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\""
      " xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\""
      " xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\""
      " xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\""
      " xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\""
      " office:version=\"1.2\""
      " office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">\n";
  x += "<office:font-face-decls>\n";
  for (const std::string& f : fonts) {
    const std::string name = Escaped(Cp1251ToUtf8(f));
    x += "<style:font-face style:name=\"" + name + "\" svg:font-family=\"" + name + "\"/>\n";
  }
  x += "</office:font-face-decls>\n<office:automatic-styles>\n";
  for (const std::string& f : fonts)
    x += "<style:style style:name=\"" + style_of(f) +
         "\" style:family=\"table-cell\"><style:text-properties style:font-name=\"" +
         Escaped(Cp1251ToUtf8(f)) + "\"/></style:style>\n";
  x += "</office:automatic-styles>\n<office:body>\n<office:spreadsheet>\n";
  x += "<table:table table:name=\"Sheet1\">\n";
  const std::int32_t rows = RowCount();
  const std::int32_t columns = ColumnCount();
  // An empty sheet has no columns to declare, and a repeat count of 0 is not valid.
  if (columns > 0)
    x +=
        "<table:table-column table:number-columns-repeated=\"" + std::to_string(columns) + "\"/>\n";
  // Cells carry no coordinates, only their order places them, so gaps must be written too: a lone
  // text at row 3, column 2 makes three rows of two cells.
  for (std::int32_t row = 1; row <= rows; ++row) {
    x += "<table:table-row>";
    for (std::int32_t column = 1; column <= columns; ++column) {
      x += "<table:table-cell";
      const std::string font = CellFont(row, column);
      if (!font.empty()) x += " table:style-name=\"" + style_of(font) + "\"";
      // Looked up directly rather than through Cell, which returns an empty text both for a
      // missing cell and for one set to an empty text.
      const auto cell = cells_.find({row, column});
      if (cell == cells_.end())
        x += "/>";
      else
        x += " office:value-type=\"string\">" + Paragraph(cell->second) + "</table:table-cell>";
    }
    x += "</table:table-row>\n";
  }
  x += "</table:table>\n</office:spreadsheet>\n</office:body>\n</office:document>\n";
  return x;
}

std::string SpreadsheetFolder() {
  if (!g_folder_for_tests.empty()) return g_folder_for_tests;
  std::error_code error;
  std::string folder = FromNativePath(std::filesystem::temp_directory_path(error).string());
  // On an error the path comes back empty; the fallback also keeps back() below from reading an
  // empty string.
  if (error || folder.empty()) folder = "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

void SetSpreadsheetFolderForTests(const std::string& folder) {
  g_folder_for_tests = folder;
  if (!g_folder_for_tests.empty() && g_folder_for_tests.back() != '/') g_folder_for_tests += '/';
}

bool ShowSpreadsheet(const TSpreadsheetSheet& sheet, std::string* file) {
  if (file != nullptr) file->clear();
  // mkstemps makes the file itself, exclusively, so an existing file of the
  // same name is never opened or replaced.
  std::string name = NativePath(SpreadsheetFolder()) + "pendrel-sheet-XXXXXX.fods";
  // The 5 is the length of ".fods", which must stay behind the six X's. The call fills them in
  // within the name itself, so from here on it is the real file's name.
  const int fd = ::mkstemps(name.data(), 5);
  if (fd < 0) return false;
  const std::string bytes = sheet.FlatXml();
  std::size_t written = 0;
  // One write may take only part of the bytes, so it goes on from where the last one ended; a
  // failure leaves the count short, which is checked below.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<std::size_t>(n);
  }
  // Closed whether or not the writing succeeded, and its result counts, because some file systems
  // report a failed write only here.
  const bool closed = ::close(fd) == 0;
  if (written != bytes.size() || !closed) {
    ::unlink(name.c_str());
    return false;
  }
  const std::string path = FromNativePath(name);
  // Set before the opening is tried: a false result with a path given means that the file was
  // written and remains, but could not be opened.
  if (file != nullptr) *file = path;
  return OpenDocument(path);
}

}  // namespace pendrel::platform
