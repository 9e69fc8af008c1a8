/*
 * Follows the level formulas between three places: the memo with one formula a line, the figure's
 * Advanced_Lines with semicolons between them, and .sr files. Loading a file, clearing and adding
 * from the library store into the figure at once, while typed text waits for the button.
 * TestDialogs answers the dialogs in the order queued, and with nothing queued a dialog counts as
 * cancelled.
 */
#include "figures/ui/tool_pages/level_pages.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <filesystem>

#include "figures/sr_library.h"
#include "figures/ui/sr_library_dialog.h"
#include "figures/ui/tool_pages/tool_page_fixture.h"
#include "foundation/files/program_files.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class LevelPagesTest : public test::ToolPageTest {
 protected:
  TLevelPages& Pages() { return *Form().PageGroup<TLevelPages>(); }
  QString Memo() { return Pages().Memo1->toPlainText(); }
  // EXPECT_TRUE is used because the ASSERT macros of GoogleTest work only in functions that return
  // void.
  std::string File(const char* name, const std::string& bytes) {
    const std::string path = dir_.file(name);
    EXPECT_TRUE(test::WriteFileBytes(path, bytes));
    return path;
  }
};

TEST_F(LevelPagesTest, TheMemoHoldsOneFormulaALineAndOkStoresThem) {
  TPrimitive& f = Open(12);
  EXPECT_EQ(Memo(), "HLC:Teal\n2*HLC-H:Blue\n2*HLC-L:Red");
  Pages().Memo1->setPlainText("H:Red\nL:Blue\n");
  Pages().BitBtn27->click();
  // Each stored formula gets a closing semicolon, and the line break at the end of the memo adds
  // no empty formula.
  EXPECT_EQ(f.Advanced_Lines, "H:Red;L:Blue;");
  Pages().Memo1->clear();
  Pages().BitBtn27->click();
  EXPECT_EQ(f.Advanced_Lines, "");

  f.Advanced_Lines = "H";
  Reopen();
  Pages().SpeedButton13->click();
  EXPECT_EQ(f.Advanced_Lines, "");
  EXPECT_EQ(Memo(), "");
}

TEST_F(LevelPagesTest, ALevelFileReplacesTheMemoAndIsApplied) {
  TPrimitive& f = Open(12);
  platform::TestDialogs dialogs;
  // A line with a // remark is left out whole, formula included, and so is the blank line: of four
  // lines, H:Red and C remain.
  dialogs.AnswerText(File("a.sr", "H:Red\r\nL:Blue // the low\r\n\r\nC\r\n"));
  Pages().BitBtn29->click();
  EXPECT_EQ(Memo(), "H:Red\nC");
  EXPECT_EQ(f.Advanced_Lines, "H:Red;C;");

  // A file without formulas still counts as loaded, so it empties both the memo and the figure.
  dialogs.AnswerText(File("b.sr", "// nothing but comments\r\n"));
  Pages().BitBtn29->click();
  EXPECT_EQ(Memo(), "");
  EXPECT_EQ(f.Advanced_Lines, "");

  Pages().Memo1->setPlainText("O");
  // Two answers are needed: the file name, then the message that the file cannot be read. The memo
  // must survive the failure.
  dialogs.AnswerText(dir_.file("missing.sr"));
  dialogs.Answer(platform::mrOk);
  Pages().BitBtn29->click();
  EXPECT_EQ(Memo(), "O");
  EXPECT_EQ(dialogs.Shown().back().kind, platform::DialogKind::Message);
  Pages().BitBtn29->click();  // cancelled: nothing
  EXPECT_EQ(Memo(), "O");
}

TEST_F(LevelPagesTest, SavingWritesTheSrNameAndAsksBeforeReplacingIt) {
  Open(12);
  Pages().Memo1->setPlainText("H:Red\nL:Blue");
  platform::TestDialogs dialogs;
  dialogs.AnswerText(dir_.file("levels.txt"));
  Pages().BitBtn28->click();
  EXPECT_EQ(test::ReadFileBytes(dir_.file("levels.sr")), "H:Red\r\nL:Blue\r\n");

  Pages().Memo1->setPlainText("C");
  // The name lacks the extension, so the file dialog cannot know that levels.sr will be replaced.
  // The page has to ask, and No leaves the file as it was.
  dialogs.AnswerText(dir_.file("levels"));
  dialogs.Answer(platform::mrNo);
  Pages().BitBtn28->click();
  EXPECT_EQ(dialogs.Shown().back().kind, platform::DialogKind::Message);
  EXPECT_EQ(test::ReadFileBytes(dir_.file("levels.sr")), "H:Red\r\nL:Blue\r\n");

  dialogs.AnswerText(dir_.file("levels.sr"));  // asked by the dialog itself
  Pages().BitBtn28->click();
  EXPECT_EQ(test::ReadFileBytes(dir_.file("levels.sr")), "C\r\n");
  // No answer was queued for a second question, so the replaced file also shows that none was
  // asked.
  EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(LevelPagesTest, LibraryFormulasAreAddedOnceAndApplied) {
  std::filesystem::create_directories(ProgramFilePath("Lib"));
  // The library has to be on disk before the button opens its dialog.
  ASSERT_TRUE(
      test::WriteFileBytes(SRLibraryFileName(), "//Pivots\nP@Pivot@hlc:teal\nR@High@H:Red\n"));
  TPrimitive& f = Open(12);
  platform::TestDialogs dialogs;
  dialogs.Answer(platform::mrCancel);
  Pages().SpeedButton12->click();
  EXPECT_EQ(f.Advanced_Lines, "HLC:Teal;2*HLC-H:Blue;2*HLC-L:Red");  // untouched

  dialogs.AnswerModal([](QWidget& w) {
    // The cast holds only because this button opens the library dialog.
    auto& library = static_cast<TWW_Primitive_Add_SR&>(w);
    library.CheckListBox1->SetChecked(1, true);
    // Row 1 is hlc:teal, which the figure already has as HLC:Teal. The comparison ignores case, so
    // only H:Red from row 2 is added.
    library.CheckListBox1->SetChecked(2, true);
    return platform::mrOk;
  });
  Pages().SpeedButton12->click();
  EXPECT_EQ(Memo(), "HLC:Teal\n2*HLC-H:Blue\n2*HLC-L:Red\nH:Red");
  EXPECT_EQ(f.Advanced_Lines, "HLC:Teal;2*HLC-H:Blue;2*HLC-L:Red;H:Red;");
}

TEST_F(LevelPagesTest, TheNotationsNameTheWordsTheFormulasRead) {
  Open(12);
  const QString text = Pages().RichEdit1->toPlainText();
  for (const char* word : {"CURR_DAY_H", "CURR_WEEK_H", "CURR_MONTH_H", "PREV_DAY_H", "LAST_BAR_H"})
    EXPECT_TRUE(text.contains(word)) << word;
  // LAST_ goes with the bar alone; days, weeks and months use CURR_ and PREV_.
  EXPECT_FALSE(text.contains("LAST_DAY_H"));
  EXPECT_FALSE(text.contains("LAST_WEEK_H"));
  EXPECT_FALSE(text.contains("LAST_MONTH_H"));
  EXPECT_EQ(text.split('\n').size(), 35);
}

}  // namespace
}  // namespace pendrel
