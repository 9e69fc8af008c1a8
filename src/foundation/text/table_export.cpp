#include "foundation/text/table_export.h"

#include <algorithm>

#include "foundation/text/number_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

void Line(std::string& out, std::string_view text) {
  out += text;
  out += "\r\n";
}

void WriteCells(const TArray2String& table, std::size_t cols, std::size_t rows,
                const TQoraIntegerList* widths, std::size_t header_cols, std::size_t header_rows,
                std::string_view cell_attr, std::string& out) {
  for (std::size_t r = 0; r < rows; ++r) {
    Line(out, "<tr>");
    for (std::size_t c = 0; c < cols; ++c) {
      const std::string& cell = TableCell(table, c, r);
      if (!widths) {
        Line(out, "<td>" + HtmlEscape(cell) + "</td>");
        continue;
      }
      std::string tag =
          StrFormat("<td width=\"%d\"", widths->Get(static_cast<std::int32_t>(c)) + 1);
      if (c < header_cols || r < header_rows) tag += cell_attr;
      Line(out, tag + ">" + HtmlColorCodes(cell) + "</td>");
    }
    Line(out, "</tr>");
  }
  Line(out, "</table>");
}

void SizedTableHead(std::size_t cols, const TQoraIntegerList& widths, std::string& out) {
  Line(out, StrFormat("<table border=\"1\" cellspacing=\"1\" width=\"%d\">",
                      widths.Sum() + static_cast<std::int32_t>(cols)));
}

}  // namespace

std::string& LastTableFileName() {
  static std::string name = "Info.txt";
  return name;
}

const std::string& TableCell(const TArray2String& table, std::size_t col, std::size_t row) {
  static const std::string empty;
  if (col >= table.size() || row >= table[col].size()) return empty;
  return table[col][row];
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) Line(text, line);
  return text;
}

std::vector<std::string> GridTextRows(const TArray2String& table, std::size_t cols,
                                      std::size_t rows, bool tabs, bool dos) {
  std::vector<std::size_t> widths(cols, 0);
  for (std::size_t c = 0; c < cols; ++c)
    for (std::size_t r = 0; r < rows; ++r)
      widths[c] = std::max(widths[c], CutToShort(TableCell(table, c, r)).size());
  std::vector<std::string> lines;
  lines.reserve(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    std::string row;
    for (std::size_t c = 0; c < cols; ++c) {
      const std::string cell = CutToShort(TableCell(table, c, r));
      std::string padded =
          tabs ? PadRightBlanks(cell, widths[c] + 1) + "\t" : PadRightBlanks(cell, widths[c] + 2);
      row += dos ? WinToDosText(padded) : padded;
    }
    lines.push_back(std::move(row));
  }
  return lines;
}

std::vector<std::string> GridPrintLines(const std::string& title,
                                        const std::vector<std::string>& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size() + 1);
  lines.push_back(title);
  for (const std::string& row : rows) lines.push_back(kPrintMargin + row);
  return lines;
}

std::string GridClipboardText(const std::string& title, const std::vector<std::string>& rows) {
  std::string text;
  if (!title.empty()) Line(text, title);
  for (const std::string& row : rows) Line(text, row);
  if (!text.empty() && text.front() == ' ') text.front() = '.';
  return text;
}

std::vector<std::string> ListExportLines(const std::vector<std::string>& lines, bool dos) {
  if (!dos) return lines;
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) out.push_back(WinToDosText(CutToShort(line)));
  return out;
}

std::string HtmlColorCodes(std::string_view text) {
  std::string out;
  std::size_t run = 0;  // start of the current run of plain characters
  auto flush = [&](std::size_t end) {
    out += HtmlEscape(text.substr(run, end - run));
    run = end + 1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 32) continue;
    flush(i);
    if (c == 0) out += "</font>";
    if (c == 1) out += "<font color=blue>";
    if (c == 2) out += "<font color=red>";
  }
  flush(text.size());
  return out;
}

void WriteHtmlTable(const TArray2String& table, std::size_t cols, std::size_t rows,
                    std::string& out) {
  Line(out, "<table border=\"1\" cellspacing=\"1\">");
  WriteCells(table, cols, rows, nullptr, 0, 0, {}, out);
}

void WriteHtmlTableSized(const TArray2String& table, std::size_t cols, std::size_t rows,
                         const TQoraIntegerList& widths, std::string& out) {
  SizedTableHead(cols, widths, out);
  WriteCells(table, cols, rows, &widths, 0, 0, {}, out);
}

void WriteHtmlTableStyled(const TArray2String& table, std::size_t cols, std::size_t rows,
                          const TQoraIntegerList& widths, std::size_t header_cols,
                          std::size_t header_rows, std::string_view cell_attr, std::string& out) {
  SizedTableHead(cols, widths, out);
  WriteCells(table, cols, rows, &widths, header_cols, header_rows, cell_attr, out);
}

void HtmlGlyphHeader(std::string& out) {
  out +=
      "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; "
      "charset=x-user-defined\"></HEAD><BODY>";
}

void HtmlFontParagraph(std::string_view font_name, std::string& out) {
  Line(out, "<p><font face=\"" + HtmlEscape(font_name) + "\">");
}

}  // namespace pendrel
