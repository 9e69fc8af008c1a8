// The model index as PickModelFromIndex shows it: the three answers a
// caller sees, the listing and its information box, the enabling timer,
// and deleting a file after the type-YES confirmation.
#include "models/planetary/ui/model_index_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <filesystem>

#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/ask_yes.h"
#include "platform/dialogs.h"
#include "program_state.h"
#include "shell/shell_entry_points.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::DialogAnswer;
using platform::mrCancel;
using platform::mrOk;

class ModelIndexWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    folder_ = ProgramFilePath("Dyn");
    std::filesystem::create_directories(folder_);
    Model("test.brd", "Custom@5abc@Custom model@28.12.2026");
    Model("seven.brd", "Stocks@7abc@line one^line two@2025");
    Model("older.legend", "Bonds@2Legend@@2001");
  }
  void Model(const std::string& name, const std::string& header) {
    TEvList list;
    list.HEADER = header;
    ASSERT_TRUE(list.SaveToFile(folder_ + name, ""));
  }
  // Drives the index when it is shown: `act` on it, then its result.
  void WhenShown(std::function<void(TMM_BB_Read&)> act) {
    dialogs_.Queue(DialogAnswer{mrCancel, {}, 0, [act](QWidget& w) {
                                  auto& index = dynamic_cast<TMM_BB_Read&>(w);
                                  act(index);
                                  return index.property("modalResult").toInt();
                                }});
  }
  // The type-YES dialog answered with `typed` and OK.
  void Confirm(const char* typed) {
    dialogs_.Queue(DialogAnswer{mrCancel, {}, 0, [typed](QWidget& w) {
                                  auto& ask = dynamic_cast<TWWAsk_Yes&>(w);
                                  QTest::keyClicks(ask.MaskEdit1, typed);
                                  ask.BitBtn1->click();
                                  return ask.property("modalResult").toInt();
                                }});
  }
  std::string Pick() { return PickModelFromIndex("*.brd;*.legend", folder_, "Pick", nullptr); }

  platform::TestDialogs dialogs_;
  std::string folder_;
};

TEST_F(ModelIndexWindowTest, ListsTheFieldsAndAnswersOkCreateNewAndClose) {
  WhenShown([](TMM_BB_Read& w) {
    EXPECT_EQ(w.windowTitle(), "Pick");
    EXPECT_EQ(w.size(), QSize(790, 584));
    ASSERT_EQ(w.StringGrid1->rowCount(), 3);
    // The first mask's files first, each sorted by name.
    EXPECT_EQ(w.StringGrid1->item(0, 0)->text(), "seven");
    EXPECT_EQ(w.StringGrid1->item(1, 0)->text(), "test");
    EXPECT_EQ(w.StringGrid1->item(2, 0)->text(), "older");
    EXPECT_EQ(w.StringGrid1->item(1, 1)->text(), "Custom");
    EXPECT_EQ(w.StringGrid1->item(1, 2)->text(), "5abc");
    EXPECT_EQ(w.StringGrid1->item(1, 3)->text(), "28.12.2026");
    w.StringGrid1->setCurrentCell(0, 2);
    EXPECT_EQ(w.Memo1->toPlainText(), "line one\nline two");
    w.StringGrid1->setCurrentCell(1, 0);
    EXPECT_EQ(w.Memo1->toPlainText(), "Custom model");
    w.BitBtn1->click();
  });
  EXPECT_EQ(Pick(), folder_ + "test.brd");

  WhenShown([](TMM_BB_Read& w) { w.BitBtn2->click(); });
  EXPECT_EQ(Pick(), "") << "Create New";

  WhenShown([](TMM_BB_Read& w) {
    w.StringGrid1->setCurrentCell(2, 0);
    w.BitBtn4->click();
  });
  EXPECT_EQ(Pick(), "CLOSE") << "Close after selecting a row";

  // The close box: no modal result set.
  WhenShown([](TMM_BB_Read&) {});
  EXPECT_EQ(Pick(), "");

  // The Black Box window's road: the entry point, no caption.
  RegisterModelIndex();
  WhenShown([](TMM_BB_Read& w) {
    EXPECT_EQ(w.windowTitle(), "Read Black Box Index") << "an empty caption keeps the form's";
    w.BitBtn4->click();
  });
  EXPECT_EQ(ShellEntryPoints().PickModelFromIndex("*.brd", folder_, "", nullptr), "CLOSE");
}

TEST_F(ModelIndexWindowTest, AnEmptyFolderLeavesOkAndDeleteDisabled) {
  WhenShown([](TMM_BB_Read& w) {
    EXPECT_EQ(w.StringGrid1->rowCount(), 0);
    w.Timer1Timer();
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    EXPECT_FALSE(w.BitBtn3->isEnabled());
  });
  EXPECT_EQ(PickModelFromIndex("*.brd", ProgramFilePath("Nothing"), "", nullptr), "");
}

TEST_F(ModelIndexWindowTest, DeleteAfterYesOnlyAndNamesAFileThatCannotGo) {
  WhenShown([this](TMM_BB_Read& w) {
    w.StringGrid1->setCurrentCell(1, 0);  // test.brd
    w.Timer1Timer();
    EXPECT_TRUE(w.BitBtn3->isEnabled());
    Confirm("yes ");  // not exactly YES
    w.BitBtn3->click();
    EXPECT_TRUE(std::filesystem::exists(folder_ + "test.brd"));
    EXPECT_EQ(w.StringGrid1->rowCount(), 3);

    w.StringGrid1->setCurrentCell(1, 0);
    Confirm("yes");  // typed letters turn upper case
    w.BitBtn3->click();
    EXPECT_FALSE(std::filesystem::exists(folder_ + "test.brd"));
    ASSERT_EQ(w.StringGrid1->rowCount(), 2) << "the index is filled again";
    EXPECT_EQ(w.StringGrid1->item(1, 0)->text(), "older");

    // A file gone behind the index's back cannot be deleted: a message
    // names it and the index is filled again.
    w.StringGrid1->setCurrentCell(0, 0);
    std::filesystem::remove(folder_ + "seven.brd");
    Confirm("YES");
    dialogs_.ClearShown();
    w.BitBtn3->click();
    bool named = false;
    for (const platform::ShownDialog& d : dialogs_.Shown())
      named = named || d.text.find(folder_ + "seven.brd") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(w.StringGrid1->rowCount(), 1);
    w.BitBtn4->click();
  });
  EXPECT_EQ(Pick(), "CLOSE");
}

}  // namespace
}  // namespace pendrel
