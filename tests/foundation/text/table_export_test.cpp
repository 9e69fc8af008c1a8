/*
 * Pins how one table of strings is turned into aligned text, clipboard text, DOS text and HTML.
 * Tables are indexed by column first and row second, and the counts passed along follow that
 * order. Text output takes two steps: GridTextRows pads the cells into rows, then the print or
 * clipboard function adds the title and line ends. The HTML writers take the grid directly and
 * fill a string passed by the caller.
 */
#include "foundation/text/table_export.h"

#include <gtest/gtest.h>

#include "platform/text_codec.h"

namespace pendrel {
namespace {

using Lines = std::vector<std::string>;

// Column 0 holds a and bbb, column 1 cc and d.
const TArray2String kGrid = {{"a", "bbb"}, {"cc", "d"}};

// A column is as wide as its longest cell plus two. For bbb that is 5, so a gets four blanks. In
// tabbed form the last of the two blanks becomes a tab.
TEST(TableExport, GridRowsAlignedAndTabbed) {
  EXPECT_EQ(GridTextRows(kGrid, 2, 2, false, false), (Lines{"a    cc  ", "bbb  d   "}));
  EXPECT_EQ(GridTextRows(kGrid, 2, 2, true, false), (Lines{"a   \tcc \t", "bbb \td  \t"}));

  const Lines rows = GridTextRows(kGrid, 2, 2, false, false);
  // Printed rows are indented under the title; the clipboard rows further down are not.
  EXPECT_EQ(JoinLines(GridPrintLines("Title", rows)),
            "Title\r\n         a    cc  \r\n         bbb  d   \r\n");
  EXPECT_EQ(GridClipboardText("Title", rows), "Title\r\na    cc  \r\nbbb  d   \r\n");
  EXPECT_EQ(GridClipboardText("Title", GridTextRows(kGrid, 2, 2, true, false)),
            "Title\r\na   \tcc \t\r\nbbb \td  \t\r\n");
}

TEST(TableExport, ClipboardTextOfAnEmptyTopLeftCell) {
  const TArray2String grid = {{"", "x"}, {"y", "z"}};
  const Lines rows = GridTextRows(grid, 2, 2, false, false);
  // With no title the text would begin with a blank, so a dot takes its place. The title in the
  // next case already starts the text, and the blank stays.
  EXPECT_EQ(GridClipboardText("", rows), ".  y  \r\nx  z  \r\n");
  EXPECT_EQ(GridClipboardText("T", rows), "T\r\n   y  \r\nx  z  \r\n");
}

TEST(TableExport, LongCellsAndManyColumns) {
  // No column limit; a cell is cut to 255 characters, in the width pass too.
  TArray2String wide(60, Lines{"v"});
  wide[59][0] = std::string(300, 'q');
  const Lines rows = GridTextRows(wide, 60, 1, false, false);
  ASSERT_EQ(rows.size(), 1u);
  // 59 columns take 1 + 2 characters each, and the long one 255 + 2. Measuring it before the cut
  // would pad it to 302.
  EXPECT_EQ(rows[0].size(), 59 * 3 + 257u);
  // A ragged table reads missing cells as empty.
  const TArray2String ragged = {{"a", "b"}, {"c"}};
  // Column 1 has no second cell, so three blanks stand for it and the rows keep equal length.
  EXPECT_EQ(GridTextRows(ragged, 2, 2, false, false), (Lines{"a  c  ", "b     "}));
}

TEST(TableExport, DosCodePage) {
  const std::string word = platform::Cp1251(u8"Дата");
  const TArray2String grid = {{word}};
  const Lines rows = GridTextRows(grid, 1, 1, false, true);
  // A letter is one byte in both code pages, so the conversion does not disturb the padding of
  // two.
  EXPECT_EQ(rows[0], platform::Cp1251ToCp866(word) + "  ");
  const Lines lines = ListExportLines({word, std::string(300, 'x')}, true);
  EXPECT_EQ(lines[0], platform::Cp1251ToCp866(word));
  EXPECT_EQ(lines[1].size(), 255u);
  // The 255 limit belongs to the DOS form; otherwise the line keeps its 300 characters.
  EXPECT_EQ(ListExportLines({std::string(300, 'x')}, false)[0].size(), 300u);
}

// Code 1 opens blue, 2 opens red and 0 closes the font; the other two control codes tried are
// dropped. An unclosed colour stays open. The explicit length 4 keeps the final zero byte, and the
// split literals stop the hex escape from taking in the b.
TEST(TableExport, HtmlColorCodes) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {std::string("x\x01y\x00", 4), "x<font color=blue>y</font>"},
      {"a\x02"
       "b\x03\x1f"
       "c",
       "a<font color=red>bc"},
      {"<b>&", "&lt;b&gt;&amp;"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(HtmlColorCodes(c.in), c.out);
  }
}

TEST(TableExport, HtmlTables) {
  std::string plain;
  // One column with two rows, so the cells come out below each other.
  WriteHtmlTable({{"<b>&", "2"}}, 1, 2, plain);
  EXPECT_EQ(plain,
            "<table border=\"1\" cellspacing=\"1\">\r\n<tr>\r\n<td>&lt;b&gt;&amp;</td>\r\n</tr>\r\n"
            "<tr>\r\n<td>2</td>\r\n</tr>\r\n</table>\r\n");

  TQoraIntegerList widths;
  widths.Add(64);
  widths.Add(80);
  std::string sized;
  // Each width is written one larger, 64 as 65 and 80 as 81, and the table width is their sum,
  // 146.
  WriteHtmlTableSized(kGrid, 2, 1, widths, sized);
  EXPECT_EQ(
      sized,
      "<table border=\"1\" cellspacing=\"1\" width=\"146\">\r\n<tr>\r\n<td width=\"65\">a</td>\r\n"
      "<td width=\"81\">cc</td>\r\n</tr>\r\n</table>\r\n");

  std::string styled;
  // One heading row and one heading column carry the extra attribute, so d alone is without it.
  // The attribute text brings its own leading blank because it goes straight after the width.
  WriteHtmlTableStyled(kGrid, 2, 2, widths, 1, 1, " bgcolor=\"#CCFFCC\"", styled);
  EXPECT_EQ(styled,
            "<table border=\"1\" cellspacing=\"1\" width=\"146\">\r\n<tr>\r\n"
            "<td width=\"65\" bgcolor=\"#CCFFCC\">a</td>\r\n<td width=\"81\" "
            "bgcolor=\"#CCFFCC\">cc</td>\r\n"
            "</tr>\r\n<tr>\r\n<td width=\"65\" bgcolor=\"#CCFFCC\">bbb</td>\r\n<td "
            "width=\"81\">d</td>\r\n"
            "</tr>\r\n</table>\r\n");

  std::string head;
  HtmlGlyphHeader(head);
  // The paragraph is appended to the header already in the string. The quote in the font name is
  // escaped, or it would end the attribute early.
  HtmlFontParagraph("Qora\"Font", head);
  EXPECT_EQ(head,
            "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; "
            "charset=x-user-defined\"></HEAD>"
            "<BODY><p><font face=\"Qora&quot;Font\">\r\n");
}

TEST(TableExport, LastTableFileNameStartsAsInfo) {
  // No test above stores a name, so this reads the initial value.
  EXPECT_EQ(LastTableFileName(), "Info.txt");
}

}  // namespace
}  // namespace pendrel
