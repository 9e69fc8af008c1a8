// The "Read Model" dialog: the folder page, the library page with its
// categories and body placeholder, the stored choices and the last file.
#include "event_editors/ui/read_model_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>
#include <fstream>
#include <functional>

#include "event_editors/model_library.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Runs the dialog against a small library and model folder written to a temporary directory, then
// checks the returned path, the stored choices and the remembered last file. SetUp() writes the
// files, Drive() queues what the next dialog is to do, and ReadModelDialog() then opens it and
// runs that. A drive must be queued before each opening. Inside it, Library() picks a library
// model and Ok() brings the button up to date and presses it.
class ReadModelDialogTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    // The last file is program-wide and outlives a test, so it is cleared before and after each
    // one; otherwise a remembered file could preselect a row.
    LastReadModelFile().clear();
    // The folders come first because opening an output stream does not create them.
    for (const char* folder : {"Events_Lib", "Ini", "DYN"})
      std::filesystem::create_directories(dir_.file(folder));
    // "@" separates the categories, and "^" separates a category's key from its caption. The key
    // is also the start of the model file names, so A^Plain.lmd belongs to "First".
    Write("Events_Lib/db.ini", "[OPTIONS]\r\nITEMS=A^First@P^Planets\r\n");
    Write("Events_Lib/A^Plain.lmd", "[OPTIONS]\r\nFORMULA=L1\r\n");
    // @OBJECT1 is the placeholder, 1 its preset, shown as Moon, and the header entry supplies the
    // label text.
    Write("Events_Lib/P^Body.lmd",
          "[Event0]\r\nP1=@OBJECT1\r\n[REPLACE]\r\n@OBJECT1=1\r\n@HEADER_OBJECT1=Planet\r\n");
    Write("DYN/one.lmd", "[OPTIONS]\r\nUSERNAME=First model\r\n");
    Write("DYN/two.lmd", "[OPTIONS]\r\nP1=@OBJECT1\r\n");
  }
  void TearDown() override { LastReadModelFile().clear(); }
  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps the line ends as written, and the temporary stream closes the file at the
    // end of the statement.
    std::ofstream(dir_.file(name), std::ios::binary) << text;
  }
  // The next dialog is worked by `drive`, which returns its result.
  void Drive(std::function<int(TDD_GetHypFile&)> drive) {
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<TDD_GetHypFile&>(w)); });
  }
  // OK as the timer leaves it for the page and the selection.
  static int Ok(TDD_GetHypFile& d) {
    // Called by hand so that the button's state fits the selection; a click on a disabled button
    // has no effect.
    d.Timer1Timer();
    d.BitBtn1->click();
    return d.property("modalResult").toInt();
  }
  static void Library(TDD_GetHypFile& d, int category, int model) {
    d.PageControl1->setCurrentWidget(d.TabSheet2);
    // The category comes before the model because choosing it fills the model list.
    d.ListBoxCategory->setCurrentRow(category);
    d.CategoryClick();
    d.ListBoxModels->setCurrentRow(model);
    d.ModelClick();
  }
  platform::TestDialogs dialogs_;
};

TEST_F(ReadModelDialogTest, OpensOnTheLibraryWithItsCategoriesAndTheFolderListed) {
  Drive([](TDD_GetHypFile& d) {
    EXPECT_EQ(d.PageControl1->currentWidget(), d.TabSheet2);
    EXPECT_EQ(d.ListBoxCategory->count(), 2);
    EXPECT_EQ(d.ListBoxCategory->item(1)->text(), "Planets");
    EXPECT_EQ(d.ListBoxCategory->currentRow(), 0);
    EXPECT_EQ(d.ListBoxModels->count(), 1);
    // The key and the extension are stripped from the name shown.
    EXPECT_EQ(d.ListBoxModels->item(0)->text(), "Plain");
    EXPECT_EQ(d.ListBox1->count(), 2);
    EXPECT_EQ(d.windowTitle().toStdString(), "Read Model : " + DefaultModelFolder());
    d.PageControl1->setCurrentWidget(d.TabSheet1);
    d.ListBox1->setCurrentRow(0);
    // The memo shows the USERNAME entry of the selected file.
    EXPECT_EQ(d.Memo1->toPlainText(), "First model");
    d.Timer1Timer();
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    EXPECT_FALSE(d.BitBtn4->isEnabled()) << "no .doc beside the file";
    return Ok(d);
  });
  std::string file;
  ASSERT_TRUE(ReadModelDialog("*.lmd", 1, file));
  EXPECT_EQ(file, DefaultModelFolder() + "one.lmd");
}

TEST_F(ReadModelDialogTest, PlaceholderModelGivesThePreparedCopy) {
  Drive([](TDD_GetHypFile& d) {
    Library(d, 1, 0);
    EXPECT_FALSE(d.PanelObject->isHidden());
    EXPECT_EQ(d.LabelObject->text(), "Planet");
    EXPECT_EQ(d.ComboBoxObject->currentText(), "Moon");
    d.ComboBoxObject->setCurrentIndex(4);  // Mars
    return Ok(d);
  });
  std::string file;
  ASSERT_TRUE(ReadModelDialog("*.lmd", 1, file));
  // The caller gets the filled-in copy in Ini, while the last file read is still the library's own
  // model with its placeholder.
  EXPECT_EQ(file, ProgramFilePath("Ini") + "P^Body.lmd");
  EXPECT_EQ(LastReadModelFile(), ModelLibraryFolder() + "P^Body.lmd");
  const TSpecIniFile copy(file);
  // Index 4 was chosen in the combo box, so P1=@OBJECT1 has become P1=4 in the copy.
  EXPECT_EQ(copy.ReadString("Event0", "P1", ""), "4");
  // The choices come back at the next opening.
  const TSpecIniFile stored(ReadModelSettingsFile());
  // I1 is the category row, I2 the model row and I3 the object index. The default of -9 cannot be
  // mistaken for a stored row.
  EXPECT_EQ(stored.ReadInteger("OPTIONS", "I1", -9), 1);
  EXPECT_EQ(stored.ReadInteger("OPTIONS", "I2", -9), 0);
  EXPECT_EQ(stored.ReadInteger("OPTIONS", "I3", -9), 4);
  Drive([](TDD_GetHypFile& d) {
    EXPECT_EQ(d.ListBoxCategory->currentRow(), 1);
    EXPECT_EQ(d.ListBoxModels->currentRow(), 0);
    EXPECT_EQ(d.ComboBoxObject->currentIndex(), 4);
    EXPECT_FALSE(d.PanelObject->isHidden());
    return static_cast<int>(platform::mrCancel);
  });
  EXPECT_FALSE(ReadModelDialog("*.lmd", 1, file));
  // The string still held the path from the first run, so this shows that Cancel empties it.
  EXPECT_EQ(file, "");
}

TEST_F(ReadModelDialogTest, AFolderFileAfterALibraryModelIsNotCopied) {
  Drive([](TDD_GetHypFile& d) {
    // A model with a placeholder is selected first, so a leftover library choice would show as a
    // copy of the folder file.
    Library(d, 1, 0);
    d.PageControl1->setCurrentWidget(d.TabSheet1);
    // Row 1 is two.lmd, which contains @OBJECT1 itself and must still be returned from its own
    // folder.
    d.ListBox1->setCurrentRow(1);
    return Ok(d);
  });
  std::string file;
  ASSERT_TRUE(ReadModelDialog("*.lmd", 1, file));
  EXPECT_EQ(file, DefaultModelFolder() + "two.lmd");
  EXPECT_TRUE(platform::FindFileIgnoringCase(ProgramFilePath("Ini") + "two.lmd").empty());
}

TEST_F(ReadModelDialogTest, CancelAfterADoubleClickReturnsNothingAndTheLastFileIsPreselected) {
  Drive([](TDD_GetHypFile& d) {
    d.PageControl1->setCurrentWidget(d.TabSheet1);
    d.ListBox1->setCurrentRow(1);
    // The signal is emitted directly, which stands for the double click without needing mouse
    // positions.
    emit d.ListBox1->itemDoubleClicked(d.ListBox1->item(1));
    EXPECT_EQ(d.FileName, DefaultModelFolder() + "two.lmd");
    d.BitBtn2->click();
    return d.property("modalResult").toInt();
  });
  // A non-empty start shows that the string is cleared and not just left alone.
  std::string file = "old";
  EXPECT_FALSE(ReadModelDialog("*.lmd", 0, file));
  EXPECT_EQ(file, "");
  // The double click took the file as the last one read.
  Drive([](TDD_GetHypFile& d) {
    EXPECT_EQ(d.ListBox1->currentRow(), 1);
    return static_cast<int>(platform::mrCancel);
  });
  ReadModelDialog("*.lmd", 0, file);
}

TEST_F(ReadModelDialogTest, WithoutTheIndexTheLibraryIsEmptyAndAMissingFolderListsNothing) {
  std::filesystem::remove(dir_.file("Events_Lib/db.ini"));
  std::filesystem::remove_all(dir_.file("DYN"));
  Drive([](TDD_GetHypFile& d) {
    EXPECT_EQ(d.ListBoxCategory->count(), 0);
    EXPECT_EQ(d.ListBoxModels->count(), 0);
    EXPECT_EQ(d.ListBox1->count(), 0);
    d.Timer1Timer();
    // With no row to select on either page there is nothing to confirm, so the timer turns OK off.
    EXPECT_FALSE(d.BitBtn1->isEnabled());
    // The click meets a disabled button, so the run does not end with OK and the call returns
    // false.
    return Ok(d);
  });
  std::string file;
  EXPECT_FALSE(ReadModelDialog("*.lmd", 1, file));
}

}  // namespace
}  // namespace pendrel
