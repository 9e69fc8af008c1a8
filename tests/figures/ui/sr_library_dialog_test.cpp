/*
 * Tests ShowSRLibrary, which reads a text library into a check list and, on OK, replaces the
 * caller's formulas with those of the checked rows. In a line, "@" separates the fields: the
 * second is the text shown and the third is the formula handed back. A line starting with "//"
 * becomes a heading that cannot be checked. Each test writes its own library first, because the
 * form reads it when the dialog opens.
 */
#include "figures/ui/sr_library_dialog.h"

#include <gtest/gtest.h>

#include <QDir>

#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class SRLibraryDialogTest : public test::ProgramStateTest {
 protected:
  void WriteLibrary(const std::string& text) {
    // The folder has to exist before the file can be written; mkpath also succeeds if it is
    // already there.
    QDir().mkpath(QString::fromStdString(dir_.file("Lib")));
    ASSERT_TRUE(test::WriteFileBytes(SRLibraryFileName(), text));
  }
  // Starts with a marker entry, so a list left alone differs from one replaced by an empty result.
  std::vector<std::string> formulas_{"kept"};
};

TEST_F(SRLibraryDialogTest, ListsTheLinesInTheirColoursAndReturnsTheChecked) {
  WriteLibrary("//Pivots\nP@Pivot@HLC:Teal\nR@Two words\nX@Odd@ODD\n");
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& w) {
    auto& form = static_cast<TWW_Primitive_Add_SR&>(w);
    EXPECT_EQ(form.windowTitle(), "Add Support/Resistance Lines");
    TCheckListBox& list = *form.CheckListBox1;
    EXPECT_EQ(list.count(), 4);
    QListWidgetItem& heading = *list.item(0);
    EXPECT_EQ(list.ItemText(0), "//Pivots");
    EXPECT_EQ(heading.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(heading.background().color(), QColor(192, 192, 192));
    EXPECT_TRUE(heading.font().bold());
    EXPECT_FALSE(heading.flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(heading.flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(list.ItemText(1), "Pivot");
    // The ":Teal" suffix colours the row, yet it stays in the returned formula. Rows without a
    // suffix are black.
    EXPECT_EQ(list.item(1)->foreground().color(), QColor(0, 128, 128));
    EXPECT_EQ(list.item(3)->foreground().color(), QColor(0, 0, 0));
    EXPECT_TRUE(list.item(3)->flags() & Qt::ItemIsUserCheckable);
    list.SetChecked(1, true);
    list.SetChecked(2, true);
    list.SetChecked(3, true);
    return platform::mrOk;
  });
  EXPECT_TRUE(ShowSRLibrary(formulas_));
  // "R@Two words" has no third field and still yields an entry, an empty one, so results keep step
  // with the checked rows.
  EXPECT_EQ(formulas_, (std::vector<std::string>{"HLC:Teal", "", "ODD"}));
}

TEST_F(SRLibraryDialogTest, CancelKeepsTheListAndAMissingLibraryGivesNothing) {
  WriteLibrary("P@Pivot@HLC:Teal\n");
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& w) {
    static_cast<TWW_Primitive_Add_SR&>(w).CheckListBox1->SetChecked(0, true);
    return platform::mrCancel;
  });
  EXPECT_FALSE(ShowSRLibrary(formulas_));
  EXPECT_EQ(formulas_, (std::vector<std::string>{"kept"}));

  std::remove(SRLibraryFileName().c_str());
  dialogs.AnswerModal([](QWidget& w) {
    EXPECT_EQ(static_cast<TWW_Primitive_Add_SR&>(w).CheckListBox1->count(), 0);
    return platform::mrOk;
  });
  // OK with no rows is still an acceptance: it returns true and empties the list.
  EXPECT_TRUE(ShowSRLibrary(formulas_));
  EXPECT_TRUE(formulas_.empty());
}

}  // namespace
}  // namespace pendrel
