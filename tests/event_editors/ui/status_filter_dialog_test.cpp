// The planets-status filter on a position condition: what it shows, what OK,
// Cancel and "Clear Status" hand back, its set buttons and the criteria
// chooser's status buttons that open it.
#include "event_editors/ui/status_filter_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "astro_events/ui/object_set_dialog.h"
#include "event_editors/chooser_state.h"
#include "event_editors/ui/criteria_chooser.h"
#include "events/models/event_models.h"
#include "events/records/position_conditions.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

// Runs the planets-status filter on a position condition and compares what comes back with the
// condition that went in. Edit stores a handler and opens the filter; the handler works the
// controls and returns the modal result, usually through Ok. The set buttons open a second dialog
// from inside the first, and AnswerSet prepares the reply to it before the button is clicked. The
// last test reaches the filter through the criteria chooser, whose conditions are kept in
// program-wide state.
TPositionCondition Retrograde() {
  TPositionCondition cond;
  cond.CondMode = 2;
  return cond;
}

// Gives every row of the filter something to show, so that an edit that slips through Cancel, or a
// field that Clear misses, makes the comparison fail.
TPositionCondition Full() {
  TPositionCondition cond;
  cond.Signs = ObjectSet{1, 5, 9};
  cond.Houses = ObjectSet{10};
  cond.RuledHouses = ObjectSet{2, 7};
  cond.HousesTransit = 1;
  cond.RuledTransit = 1;
  cond.CondMode = 1;
  cond.CondCombine = true;
  cond.NotRuler = 1;
  return cond;
}

class StatusFilterTest : public test::ProgramStateTest {
 protected:
  // The filter's modal run on `cond`, driven by `drive`.
  void Edit(TPositionCondition& cond, std::function<int(TW_EdEvStatus&)> drive) {
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<TW_EdEvStatus&>(w)); });
    EditPositionCondition(cond, QApplication::font());
  }
  static int Ok(TW_EdEvStatus& d) {
    d.BitBtnOk->click();
    return d.property("modalResult").toInt();
  }
  // The set chooser answers with `chosen` (OK) or Cancel.
  void AnswerSet(const ObjectSet& chosen, bool ok, ObjectSet* offered = nullptr,
                 int* kind = nullptr) {
    // The handler runs after AnswerSet has returned, so it captures by value: the chosen set is
    // copied, since the argument is often a temporary. The two pointers are copied as pointers,
    // and what they point to must live until the dialog has run.
    dialogs_.AnswerModal([=](QWidget& w) {
      auto& d = static_cast<TDD_ObjSet&>(w);
      if (offered) *offered = d.Offered;
      if (kind) *kind = d.Kind;
      d.Chosen = chosen;
      // No button is clicked in the set chooser; the choice is put into Chosen and the result
      // returned directly.
      return ok ? mrOk : mrCancel;
    });
  }
  platform::TestDialogs dialogs_;
};

TEST_F(StatusFilterTest, ShowsTheConditionAndTheRussianCaptions) {
  TPositionCondition cond = Retrograde();
  Edit(cond, [](TW_EdEvStatus& d) {
    EXPECT_FALSE(d.CheckBoxSign->isChecked());
    EXPECT_FALSE(d.CheckBoxHouse->isChecked());
    EXPECT_FALSE(d.CheckBoxRuler->isChecked());
    EXPECT_TRUE(d.CheckBoxVelocity->isChecked());
    // CondMode doubles as the list index: 2 selects the third entry, and a value other than 0
    // checks the row.
    EXPECT_EQ(d.ComboBoxVelocity->currentIndex(), 2);
    EXPECT_EQ(platform::FromQt(d.windowTitle()), platform::Cp1251(u8"Фильтр"));
    EXPECT_EQ(platform::FromQt(d.CheckBoxSign->text()), platform::Cp1251(u8"Использ."));
    EXPECT_EQ(platform::FromQt(d.LabelRuler->text()),
              platform::Cp1251(u8"Планета управляет домом"));
    EXPECT_EQ(platform::FromQt(d.ComboBoxVelocity->itemText(2)),
              platform::Cp1251(u8"Ретроградное"));
    EXPECT_EQ(platform::FromQt(d.BitBtnClear->text()), platform::Cp1251(u8"Очистить"));
    EXPECT_EQ(d.ComboBoxRulerMode->itemText(1), "Not Rules");
    EXPECT_EQ(d.LabelLogic2->text(), "OR");
    // The logic list rewrites the words between the rows.
    d.ComboBoxLogic->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
    // test calls the update itself.
    d.UpdateLogicLabels();
    EXPECT_EQ(d.LabelLogic1->text(), "AND");
    EXPECT_EQ(d.LabelLogic3->text(), "AND");
    // Only row 4 is in use: unchecking it leaves nothing to test.
    d.CheckBoxVelocity->setChecked(false);
    return Ok(d);
  });
  EXPECT_FALSE(PositionConditionUsed(cond));
  // The list still stands at entry 2 when OK is pressed; the unchecked box alone turns CondMode to
  // 0. The AND choice is kept even though no row is left to combine.
  EXPECT_EQ(cond.CondMode, 0);
  EXPECT_TRUE(cond.Signs.Empty() && cond.Houses.Empty() && cond.RuledHouses.Empty());
  EXPECT_TRUE(cond.CondCombine);
}

TEST_F(StatusFilterTest, SetButtonsOfferTwelveAndUncheckedRowsAreEmptiedOnOk) {
  // The same set is chosen in both rounds and only the check box differs, so the box alone decides
  // whether houses 2 and 5 are stored or dropped.
  for (bool use : {false, true}) {
    TPositionCondition cond;
    ObjectSet offered;
    int kind = -1;
    Edit(cond, [&](TW_EdEvStatus& d) {
      AnswerSet(ObjectSet{2, 5}, true, &offered, &kind);
      d.BitBtnHouses->click();
      EXPECT_FALSE(d.BitBtnHouses->text().isEmpty());
      d.CheckBoxHouse->setChecked(use);
      return Ok(d);
    });
    EXPECT_EQ(offered, ObjectSet::Range(1, 12));
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(cond.Houses, use ? (ObjectSet{2, 5}) : ObjectSet{}) << use;
  }
  // The signs are chosen in the sign mode; a cancelled chooser keeps them.
  TPositionCondition cond;
  // The sign row needs no click on its check box: a set that is not empty opens the row checked.
  // Were it unchecked, OK would empty the set.
  cond.Signs = ObjectSet{4};
  int kind = -1;
  Edit(cond, [&](TW_EdEvStatus& d) {
    AnswerSet(ObjectSet{7}, false, nullptr, &kind);
    d.BitBtnSigns->click();
    return Ok(d);
  });
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(cond.Signs, ObjectSet{4});
}

TEST_F(StatusFilterTest, CancelLeavesTheConditionAsItWas) {
  const TPositionCondition before = Full();
  TPositionCondition cond = before;
  Edit(cond, [this](TW_EdEvStatus& d) {
    AnswerSet(ObjectSet{3}, true);
    d.BitBtnRuledHouses->click();
    d.ClearStatus();
    d.ComboBoxLogic->setCurrentIndex(0);
    d.BitBtnCancel->click();
    // Neither the chosen set nor the clearing has reached the condition the dialog holds, although
    // its controls have changed by now.
    EXPECT_EQ(d.Condition(), Full());
    return int(mrCancel);
  });
  EXPECT_EQ(cond, before);
  // Closed without a button.
  Edit(cond, [](TW_EdEvStatus& d) {
    d.ComboBoxVelocity->setCurrentIndex(2);
    // The handler returns without a click, which stands for closing the window by its frame.
    return int(mrCancel);
  });
  EXPECT_EQ(cond, before);
}

TEST_F(StatusFilterTest, ClearStatusKeepsTheChartsAndTheLogic) {
  TPositionCondition cond = Full();
  Edit(cond, [](TW_EdEvStatus& d) {
    d.BitBtnClear->click();
    EXPECT_EQ(d.ComboBoxVelocity->currentIndex(), 0);
    EXPECT_EQ(d.ComboBoxRulerMode->currentIndex(), 0);
    EXPECT_FALSE(d.CheckBoxSign->isChecked() || d.CheckBoxVelocity->isChecked());
    return Ok(d);
  });
  // The expected value starts from a default condition, so the three sets, CondMode and NotRuler
  // must all be back at their defaults, and just the three fields named below survive.
  TPositionCondition expected;
  expected.HousesTransit = 1;
  expected.RuledTransit = 1;
  expected.CondCombine = true;
  EXPECT_EQ(cond, expected);
}

TEST_F(StatusFilterTest, TheChoosersStatusButtonsEditTheirConditions) {
  TEvList list;
  // Set before the chooser opens, so a condition left in the shared state cannot affect the
  // result.
  ChooserState().AspectFirstCondition = TPositionCondition{};
  dialogs_.AnswerModal([this](QWidget& w) {
    auto& chooser = static_cast<TWWEv_Iter&>(w);
    EXPECT_TRUE(chooser.Asp_BitBtn_Cond1->isEnabled());
    EXPECT_TRUE(chooser.ZA_BitBtn_Cond2->isEnabled());
    dialogs_.AnswerModal([](QWidget& d) {
      auto& filter = static_cast<TW_EdEvStatus&>(d);
      filter.CheckBoxVelocity->setChecked(true);
      filter.ComboBoxVelocity->setCurrentIndex(2);
      return Ok(filter);
    });
    chooser.Asp_BitBtn_Cond1->click();
    EXPECT_EQ(platform::FromQt(chooser.Asp_BitBtn_Cond1->text()),
              PositionConditionText(Retrograde()));
    // The chooser itself is cancelled, yet the condition checked afterwards is the new one: OK in
    // the filter writes it into the chooser's state at once.
    return int(mrCancel);
  });
  RunCriteriaChooser(QApplication::font(), list, nullptr, false, true, nullptr, {});
  EXPECT_EQ(ChooserState().AspectFirstCondition, Retrograde());
}

}  // namespace
}  // namespace pendrel
