/*
 * Exports grids and lists through the table dialog and checks the file's bytes, the clipboard text
 * or the lines sent to the printer. A test queues an answer with AnswerModal before it calls the
 * export; the answer then runs against the open dialog, sets its controls and returns the modal
 * result. Print jobs go to a hook, and messages are read back from dialogs_.Shown(). The last
 * tests call the clipboard and HTML writers directly, with no dialog.
 */
#include "foundation/ui/table_output.h"

#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "foundation/text/table_export.h"
#include "foundation/ui/table_dialog.h"
#include "foundation/ui/text_printing.h"
#include "platform/dialogs.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::TestDialogs;
using Lines = std::vector<std::string>;

// Column 0 holds a and bbb, column 1 cc and d.
void FillGrid(QTableWidget& grid, const Lines& col0, const Lines& col1) {
  grid.setColumnCount(2);
  // The row count comes from col0 alone and col1 is indexed without a check, so col1 needs at
  // least as many entries.
  grid.setRowCount(static_cast<int>(col0.size()));
  for (int r = 0; r < grid.rowCount(); ++r) {
    // The grid takes ownership of each item, and setItem deletes the item it replaces, so one grid
    // can be filled again.
    grid.setItem(r, 0, new QTableWidgetItem(platform::ToQt(col0[static_cast<std::size_t>(r)])));
    grid.setItem(r, 1, new QTableWidgetItem(platform::ToQt(col1[static_cast<std::size_t>(r)])));
  }
}

enum class Output { kFile, kClipboard, kPrint };

// Answers the Table dialog: the file `name` in `folder`, the output kind,
// the tab box and the code page as given.
std::function<int(QWidget&)> DriveTable(const std::string& folder, const std::string& name,
                                        Output output, bool tabs, bool dos = false,
                                        int font_size = 10) {
  // Everything is captured by value because the answer runs after DriveTable has returned, when
  // references to its parameters would dangle.
  return [=](QWidget& w) {
    // A reference cast throws std::bad_cast if some other widget is passed in, so the lines below
    // only run on the expected dialog.
    auto& d = dynamic_cast<TWW_TabInf&>(w);
    d.show();
    d.SetFolder(folder);
    d.Edit1->setText(platform::ToQt(name));
    (output == Output::kFile        ? d.RadioButton1
     : output == Output::kClipboard ? d.RadioButton2
                                    : d.RadioButton3)
        ->setChecked(true);
    (dos ? d.RadioButton4 : d.RadioButton5)->setChecked(true);
    d.CheckBox1->setChecked(tabs);
    d.SpinEdit1->setValue(font_size);
    d.BitBtn1->click();
    return platform::mrOk;
  };
}

class TableOutput : public test::ProgramStateTest {
 protected:
  // The hook outlives the test body and can hold references to its locals, so it is cleared before
  // the next test runs.
  void TearDown() override { SetPrintHookForTests({}); }
  TestDialogs dialogs_;
};

TEST_F(TableOutput, GridToFileAlignedAndTabbed) {
  QTableWidget grid;
  FillGrid(grid, {"a", "bbb"}, {"cc", "d"});
  dialogs_.AnswerModal(DriveTable(dir_.path(), "grid.txt", Output::kFile, false));
  ASSERT_TRUE(ExportStringGrid(grid, "Title"));
  // Each cell is padded to the longest entry of its column plus two spaces: "a" takes 3 + 2 = 5
  // characters, "cc" takes 2 + 2 = 4. Rows start with nine spaces, the title does not.
  EXPECT_EQ(test::ReadFileBytes(dir_.file("grid.txt")),
            "Title\r\n         a    cc  \r\n         bbb  d   \r\n");
  EXPECT_EQ(LastTableFileName(), dir_.file("grid.txt"));

  dialogs_.AnswerModal(DriveTable(dir_.path(), "tabs.txt", Output::kFile, true));
  // The title NULL leaves the title line empty, but its line end still goes to the file. With tabs
  // on, a cell is padded to the column's longest entry plus one space and then gets a tab, the
  // last cell of a row included.
  ASSERT_TRUE(ExportStringGrid(grid, "NULL"));
  EXPECT_EQ(test::ReadFileBytes(dir_.file("tabs.txt")),
            "\r\n         a   \tcc \t\r\n         bbb \td  \t\r\n");

  // The dialog offers the last file; Cancel writes nothing.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = dynamic_cast<TWW_TabInf&>(w);
    d.show();
    EXPECT_EQ(d.Edit1->text(), "tabs.txt");
    EXPECT_TRUE(d.Edit2->isVisibleTo(&d)) << "the title edit";
    EXPECT_EQ(d.Edit2->text(), "Name");
    // Still ticked from the previous export, which ran with tabs on.
    EXPECT_TRUE(d.CheckBox1->isChecked());
    EXPECT_TRUE(d.CheckBox1->isEnabled());
    return platform::mrCancel;
  });
  EXPECT_FALSE(ExportStringGrid(grid, "Name"));
}

TEST_F(TableOutput, GridToClipboard) {
  QTableWidget grid;
  FillGrid(grid, {"a", "bbb"}, {"cc", "d"});
  dialogs_.AnswerModal(DriveTable(dir_.path(), "x.txt", Output::kClipboard, true));
  ASSERT_TRUE(ExportStringGrid(grid, "Title"));
  EXPECT_EQ(platform::FromQt(QGuiApplication::clipboard()->text()),
            "Title\r\na   \tcc \t\r\nbbb \td  \t\r\n");

  FillGrid(grid, {"", "x"}, {"y", "z"});
  dialogs_.AnswerModal(DriveTable(dir_.path(), "x.txt", Output::kClipboard, false));
  // On the clipboard a NULL title drops the whole line, unlike in a file. The empty first cell
  // comes out as a dot, so its column is 1 + 2 = 3 characters wide.
  ASSERT_TRUE(ExportStringGrid(grid, "NULL"));
  EXPECT_EQ(platform::FromQt(QGuiApplication::clipboard()->text()), ".  y  \r\nx  z  \r\n");
  EXPECT_EQ(::access(dir_.file("x.txt").c_str(), F_OK), -1) << "the clipboard writes no file";
}

TEST_F(TableOutput, GridToPrinterWithMargin) {
  QTableWidget grid;
  // The family must reach the hook from the grid, while the size comes from the dialog: 12, not
  // the default 10 of DriveTable.
  grid.setFont(QFont("DejaVu Sans"));
  FillGrid(grid, {"a"}, {"cc"});
  Lines printed;
  QFont font;
  SetPrintHookForTests([&](const Lines& lines, const QFont& f) {
    printed = lines;
    font = f;
    return true;
  });
  dialogs_.AnswerModal(DriveTable(dir_.path(), "x.txt", Output::kPrint, false, false, 12));
  ASSERT_TRUE(ExportStringGrid(grid, "T"));
  // Lines reach the printer without line ends, but with the same nine leading spaces as in a file.
  EXPECT_EQ(printed, (Lines{"T", "         a  cc  "}));
  EXPECT_EQ(font.family(), "DejaVu Sans");
  EXPECT_EQ(font.pointSize(), 12);
}

TEST_F(TableOutput, ListBoxToFileInEitherCodePage) {
  QListWidget list;
  // This code page has one byte per letter, so the word is four bytes long, and a Windows text
  // file repeats them unchanged.
  const std::string word = platform::Cp1251(u8"Дата");
  list.addItem(platform::ToQt(word));
  list.addItem("1.1.2000");
  dialogs_.AnswerModal(DriveTable(dir_.path(), "list.txt", Output::kFile, false));
  ASSERT_TRUE(ExportListBox(list, "Ephemeris"));
  EXPECT_EQ(test::ReadFileBytes(dir_.file("list.txt")),
            "Ephemeris\r\n" + word + "\r\n1.1.2000\r\n");

  // The last argument selects RadioButton4, the DOS code page. Only the letters change their
  // bytes; digits and points are ASCII and equal in both.
  dialogs_.AnswerModal(DriveTable(dir_.path(), "dos.txt", Output::kFile, false, true));
  ASSERT_TRUE(ExportListBox(list, "NULL"));
  EXPECT_EQ(test::ReadFileBytes(dir_.file("dos.txt")),
            "\r\n" + platform::Cp1251ToCp866(word) + "\r\n1.1.2000\r\n");

  dialogs_.AnswerModal(DriveTable(dir_.path(), "x.txt", Output::kClipboard, false));
  ASSERT_TRUE(ExportListBox(list, "L"));
  EXPECT_EQ(platform::FromQt(QGuiApplication::clipboard()->text()),
            "L\r\n" + word + "\r\n1.1.2000\r\n");
}

TEST_F(TableOutput, GlyphFontListOffersOnlyWindowsTextAndWarns) {
  QListWidget list;
  list.setFont(QFont(platform::kGlyphFontName));
  const std::string glyphs = "\xD5\xD6";  // Sun, Moon
  list.addItem(platform::ToQt(glyphs));
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& d = dynamic_cast<TWW_TabInf&>(w);
    d.show();
    EXPECT_TRUE(d.RadioButton5->isChecked());
    EXPECT_FALSE(d.RadioButton4->isEnabled());
    EXPECT_FALSE(d.GroupBox2->isEnabled());
    EXPECT_TRUE(d.CheckBox2->isVisibleTo(&d));
    EXPECT_FALSE(d.CheckBox1->isEnabled()) << "no tab option for lists";
    EXPECT_EQ(d.PreviewLines(), (Lines{glyphs})) << "glyphs as they are";
    d.CheckBox2->click();
    EXPECT_EQ(d.PreviewLines().size(), 2u) << "the name, then the glyphs spelled out";
    EXPECT_EQ(d.PreviewLines()[0], "Positions");
    EXPECT_NE(d.PreviewLines()[1], glyphs);
    // The second click turns the spelled-out names off again, so the file below holds the two raw
    // bytes and no title.
    d.CheckBox2->click();
    d.SetFolder(dir_.path());
    d.Edit1->setText("glyphs.txt");
    d.BitBtn1->click();
    return platform::mrOk;
  });
  ASSERT_TRUE(ExportListBox(list, "Positions"));
  EXPECT_EQ(test::ReadFileBytes(dir_.file("glyphs.txt")), glyphs + "\r\n");
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().kind, platform::DialogKind::Message);
  EXPECT_EQ(
      dialogs_.Shown().back().text,
      platform::Cp1251(u8"Внимание! Просмотр данной таблицы возможен только в шрифте QoraFont!"));
}

TEST_F(TableOutput, FileThatCannotBeWrittenIsReported) {
  QTableWidget grid;
  FillGrid(grid, {"a"}, {"b"});
  QListWidget list;
  list.addItem("line");
  const std::string path = dir_.file("out.txt");
  ASSERT_TRUE(test::WriteFileBytes(path, "old table"));
  // The switch stays on until it is turned off below. The checks in between are EXPECT and not
  // ASSERT: a fatal one would return early and leave it on for later tests.
  platform::SetFailRenameForTests(true);
  dialogs_.AnswerModal(DriveTable(dir_.path(), "out.txt", Output::kFile, false));
  EXPECT_FALSE(ExportStringGrid(grid, "T"));
  dialogs_.AnswerModal(DriveTable(dir_.path(), "out.txt", Output::kFile, false));
  EXPECT_FALSE(ExportListBox(list, "L"));
  platform::SetFailRenameForTests(false);
  // A failed export leaves the earlier file's bytes as they were, not a half-written table.
  EXPECT_EQ(test::ReadFileBytes(path), "old table");
  Lines messages;
  for (const auto& shown : dialogs_.Shown())
    if (shown.kind == platform::DialogKind::Message) messages.push_back(shown.text);
  const std::string said = "The file " + path + " could not be written.";
  EXPECT_EQ(messages, (Lines{said, said}));
}

TEST_F(TableOutput, PrinterThatFailsIsReported) {
  QTableWidget grid;
  FillGrid(grid, {"a"}, {"b"});
  QListWidget list;
  list.addItem("line");
  SetPrintHookForTests([](const Lines&, const QFont&) { return false; });
  dialogs_.AnswerModal(DriveTable(dir_.path(), "x.txt", Output::kPrint, false));
  EXPECT_FALSE(ExportStringGrid(grid, "T"));
  dialogs_.AnswerModal(DriveTable(dir_.path(), "x.txt", Output::kPrint, false));
  EXPECT_FALSE(ExportListBox(list, "L"));
  Lines messages;
  for (const auto& shown : dialogs_.Shown())
    if (shown.kind == platform::DialogKind::Message) messages.push_back(shown.text);
  EXPECT_EQ(messages,
            (Lines{"The table could not be printed.", "The table could not be printed."}));
}

TEST_F(TableOutput, StringsToClipboard) {
  StringsToText({"one", "two"});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "one\r\ntwo\r\n");
  StringsToText({});
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "one\r\ntwo\r\n")
      << "an empty list changes nothing";
}

TEST_F(TableOutput, HtmlFilesEscapeCells) {
  QTableWidget grid;
  FillGrid(grid, {"<b>&"}, {"x"});
  // A cell is written one wider than its column: 64 gives 65, 80 gives 81, and the table's width
  // is their sum, 146.
  grid.setColumnWidth(0, 64);
  grid.setColumnWidth(1, 80);
  ASSERT_TRUE(WriteTableHtml(grid, dir_.file("grid.htm")));
  const std::string html = test::ReadFileBytes(dir_.file("grid.htm"));
  // A grid in an ordinary font gets no HTML head; the list in the glyph font below does.
  EXPECT_EQ(html.find("<HTML>"), std::string::npos);
  EXPECT_NE(html.find("width=\"146\""), std::string::npos);
  EXPECT_NE(html.find("<td width=\"65\">&lt;b&gt;&amp;</td>"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 6), "</p>\r\n");

  std::string styled;
  WriteGridHtmlStyled(grid, styled, 1, 3, " bgcolor=\"#CCFFCC\"", 1, -1);
  EXPECT_NE(styled.find("<td width=\"65\" bgcolor=\"#CCFFCC\">&lt;b&gt;&amp;</td>"),
            std::string::npos);
  // 81 would be the width of the second column, so its absence shows that column was left out.
  EXPECT_EQ(styled.find("81"), std::string::npos) << "one column only";

  QListWidget list;
  list.setFont(QFont(platform::kGlyphFontName));
  list.addItem("<i>");
  ASSERT_TRUE(WriteListBoxHtmlFile(list, dir_.file("list.htm")));
  const std::string list_html = test::ReadFileBytes(dir_.file("list.htm"));
  EXPECT_EQ(list_html.rfind("<HTML><HEAD>", 0), 0u) << "glyph head first";
  EXPECT_NE(list_html.find(
                "<p><font face=\"QoraFont\">\r\n<table border=\"1\" cellspacing=\"1\">\r\n<tr>\r\n"
                "<td>&lt;i&gt;</td>"),
            std::string::npos);
}

}  // namespace
}  // namespace pendrel
