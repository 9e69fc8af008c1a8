// The standard criteria dialog: OK, Cancel and the double click, the fixed
// page, the rows remembered between showings, and the events model
// editor's buttons that open it and the planets-status filter.
#include "event_editors/ui/standard_criteria_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "event_editors/ui/events_model_editor.h"
#include "event_editors/ui/status_filter_dialog.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

// Checks the standard criteria dialog, called directly through RunStandardCriteria and opened from
// the events model editor. The rows last chosen live in the program-wide
// StandardCriteriaSelection, so the fixture resets it both before and after a test; otherwise the
// starting rows would depend on the test order. Run stores the handler that works the dialog and
// then makes the call, which returns after the handler has given its modal result.
class StandardCriteriaDialogTest : public test::ProgramStateTest {
 protected:
  StandardCriteriaDialogTest() { StandardCriteriaSelection() = {}; }
  ~StandardCriteriaDialogTest() override { StandardCriteriaSelection() = {}; }
  // The dialog's run: `drive` works it and returns its modal result.
  bool Run(TEventDef& def, int page, std::function<int(TWW_EdEvA&)> drive) {
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<TWW_EdEvA&>(w)); });
    return RunStandardCriteria(def, page, QApplication::font(), nullptr);
  }
  // Every page has its own OK and Cancel button, so the page must match the one the dialog was
  // opened on. The click stores the modal result in a property, which the handler passes on.
  static int Press(TWW_EdEvA& d, int page, bool ok) {
    (ok ? d.OkButtons : d.CancelButtons)[static_cast<std::size_t>(page)]->click();
    return d.property("modalResult").toInt();
  }
  platform::TestDialogs dialogs_;
};

TEST_F(StandardCriteriaDialogTest, OkAppliesTheSelectedRowAndOnlyThat) {
  TEventDef def;
  def.SetKind(2);
  def.Fields<2>()->A1 = ObjectSet{4};
  // The whole definition is copied, so a change to any compared field shows, not just one in A1.
  const TEventDef before = def;
  // No row: true, the definition as it was.
  EXPECT_TRUE(Run(def, 2, [](TWW_EdEvA& d) {
    d.Lists[2]->setCurrentRow(-1);
    return Press(d, 2, true);
  }));
  EXPECT_EQ(def, before);
  // Cancel after choosing a row.
  EXPECT_FALSE(Run(def, 2, [](TWW_EdEvA& d) {
    d.Lists[2]->setCurrentRow(1);
    return Press(d, 2, false);
  }));
  EXPECT_EQ(def, before);
  // A double click applies its row and closes with OK.
  EXPECT_TRUE(Run(def, 2, [](TWW_EdEvA& d) {
    QListWidgetItem* item = d.Lists[2]->item(1);
    // Emitting the signal by hand does not move the current row as a real mouse click would, so
    // the row is set first.
    d.Lists[2]->setCurrentItem(item);
    emit d.Lists[2]->itemDoubleClicked(item);
    return d.property("modalResult").toInt();
  }));
  // Row 1 writes both sets: A2 becomes 5, and A1 goes from 4 to 0.
  EXPECT_EQ(def.Fields<2>()->A2, ObjectSet{5});
  EXPECT_EQ(def.Fields<2>()->A1, ObjectSet{0});

  // The empty last row of page 0.
  TEventDef position;
  position.SetKind(0);
  position.Fields<0>()->P3 = ObjectSet{2};
  const TEventDef kept = position;
  EXPECT_TRUE(Run(position, 0, [](TWW_EdEvA& d) {
    // Rows count from 0, so 19 is the twentieth. OK still returns true here, although nothing is
    // applied.
    d.Lists[0]->setCurrentRow(19);
    return Press(d, 0, true);
  }));
  EXPECT_EQ(position, kept);
}

TEST_F(StandardCriteriaDialogTest, ThePageIsFixedAndRowsAreRememberedOnEveryPage) {
  TEventDef def;
  def.SetKind(1);
  Run(def, 1, [](TWW_EdEvA& d) {
    EXPECT_EQ(platform::FromQt(d.windowTitle()), platform::Cp1251(u8"Стандартные ситуации"));
    EXPECT_EQ(d.PageControl1->currentIndex(), 1);
    // The other tabs are disabled, but their lists exist and can be read, which the checks on
    // remembered rows depend on.
    for (int p = 0; p < 4; ++p) EXPECT_EQ(d.PageControl1->isTabEnabled(p), p == 1) << p;
    EXPECT_EQ(d.Lists[1]->currentRow(), 0);
    EXPECT_EQ(platform::FromQt(d.CancelButtons[2]->text()), platform::Cp1251(u8"Отмена"));
    d.Lists[1]->setCurrentRow(3);
    return Press(d, 1, true);
  });
  EXPECT_EQ(def.Fields<1>()->V4, 2);
  EXPECT_EQ(def.CM, 1);
  TEventDef other;
  // The page is passed apart from the kind: kind 31 is edited on page 3.
  other.SetKind(31);
  Run(other, 3, [](TWW_EdEvA& d) {
    EXPECT_EQ(d.Lists[1]->currentRow(), 3);
    d.Lists[3]->setCurrentRow(7);
    return Press(d, 3, false);
  });
  // Remembered after a Cancel too.
  Run(other, 3, [](TWW_EdEvA& d) {
    EXPECT_EQ(d.Lists[3]->currentRow(), 7);
    EXPECT_EQ(d.Lists[1]->currentRow(), 3);
    EXPECT_EQ(d.Lists[0]->currentRow(), 0);
    return int(mrCancel);
  });
}

TEST_F(StandardCriteriaDialogTest, TheEditorsButtonsOpenTheCriteriaAndTheStatusFilter) {
  TEventDef def;
  def.SetKind(2);
  def.Fields<2>()->A1 = ObjectSet{4};
  def.Fields<2>()->A4 = ObjectSet{0, 20};
  std::string name = "aspect";
  dialogs_.AnswerModal([this](QWidget& w) {
    auto& editor = static_cast<TWW_EdEv&>(w);
    // Parallel: the objects past 14 go, the rest stays.
    dialogs_.AnswerModal([](QWidget& d) {
      auto& dialog = static_cast<TWW_EdEvA&>(d);
      EXPECT_EQ(dialog.PageControl1->currentIndex(), 2);
      dialog.Lists[2]->setCurrentRow(3);
      return Press(dialog, 2, true);
    });
    // The click blocks until the criteria dialog closes, so its handler is set just before. The
    // filter's handler is set only after this click has returned, which keeps the two answers in
    // order.
    editor.BitBtn11->click();
    dialogs_.AnswerModal([](QWidget& d) {
      auto& filter = static_cast<TW_EdEvStatus&>(d);
      filter.CheckBoxVelocity->setChecked(true);
      filter.ComboBoxVelocity->setCurrentIndex(1);
      filter.BitBtnOk->click();
      return filter.property("modalResult").toInt();
    });
    editor.Asp_BitBtn14->click();
    editor.BitBtn6->click();
    return editor.property("modalResult").toInt();
  });
  ASSERT_TRUE(EditSingleEvent(def, name, 20, true));
  // The kind is asserted before the fields of kind 2 are dereferenced.
  ASSERT_EQ(def.T, 2);
  const auto& f = *def.Fields<2>();
  // Row 3 leaves A1 alone, unlike row 1 in the first test, and sets A2 and V7. The filter's
  // choice, index 1, arrives in A11.
  EXPECT_EQ(f.A1, ObjectSet{4});
  EXPECT_EQ(f.A4, ObjectSet{0});
  EXPECT_EQ(f.A2, ObjectSet{1});
  EXPECT_EQ(f.V7, 5);
  EXPECT_EQ(f.A11.CondMode, 1);
}

}  // namespace
}  // namespace pendrel
