/*
 * Exercises ChoosePlanetForFigure, which loads a figure's object pair and zodiac setting into a
 * paged form and, on OK, writes back what the page on view stands for. The first tests set
 * controls inside the modal callback and then compare the figure's three fields. The page showing
 * at OK decides the outcome, so changes on another page are dropped. The menu test needs no modal
 * call: it triggers actions on a form directly and reads the combo boxes.
 */
#include "figures/ui/planet_picker_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

#include "figures/primitive.h"
#include "platform/dialogs.h"
#include "program_state.h"

namespace pendrel {
namespace {

class PlanetPickerTest : public test::ProgramStateTest {
 protected:
  // Gathers the three fields the dialog may write, so that one comparison covers them and a stray
  // write to any of them shows up.
  struct Fields {
    int obj1, obj2, zod;
    bool operator==(const Fields&) const = default;
  };
  static Fields Of(const TPrimitive& f) {
    return {f.Pl_Time_Lines_Obj1, f.Pl_Time_Lines_Obj2, f.Pl_Time_Lines_Zod};
  }
  TPrimitive figure_{13, 0, nullptr, 0};
};

TEST_F(PlanetPickerTest, NewFigureOpensOnThePairPageAndOkStoresIt) {
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& w) {
    auto& form = static_cast<TWW_Primitive_PT&>(w);
    EXPECT_EQ(form.windowTitle(), "Planetary Time");
    EXPECT_EQ(form.PageControl1->currentIndex(), 0);
    EXPECT_EQ(form.PageControl1->tabText(1), "Synodic Cycle (Pl. Phase)");
    EXPECT_EQ(form.ComboBox1->count(), 12);
    EXPECT_EQ(form.ComboBox1->itemText(10), "Asc");
    EXPECT_EQ(form.ComboBox4->count(), 9);
    EXPECT_EQ(form.ComboBox1->currentIndex(), 2);  // the record's Mercury
    form.ComboBox1->setCurrentIndex(4);
    form.ComboBox2->setCurrentIndex(11);
    form.ComboBox3->setCurrentIndex(1);
    return platform::mrOk;
  });
  EXPECT_TRUE(ChoosePlanetForFigure(figure_));
  EXPECT_EQ(Of(figure_), (Fields{4, 11, 1}));
}

TEST_F(PlanetPickerTest, PhaseOpensTheSynodicPage) {
  figure_.Pl_Time_Lines_Obj1 = 3;
  figure_.Pl_Time_Lines_Obj2 = 0;
  figure_.Pl_Time_Lines_Zod = 2;
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& w) {
    auto& form = static_cast<TWW_Primitive_PT&>(w);
    EXPECT_EQ(form.PageControl1->currentIndex(), 1);
    // This box starts one object later than ComboBox1, so its index is one lower: object 3 sits at
    // index 2.
    EXPECT_EQ(form.ComboBox4->currentIndex(), 2);  // Venus
    return platform::mrOk;
  });
  EXPECT_TRUE(ChoosePlanetForFigure(figure_));
  // The page holds a single object, and OK stores it in both fields: 3, 0 goes in and 3, 3 comes
  // out. The zodiac value stays 2.
  EXPECT_EQ(Of(figure_), (Fields{3, 3, 2}));
}

TEST_F(PlanetPickerTest, PicturesPageAndCancelWriteNothing) {
  const Fields before = Of(figure_);
  platform::TestDialogs dialogs;
  std::string picture;
  dialogs.AnswerModal([&](QWidget& w) {
    auto& form = static_cast<TWW_Primitive_PT&>(w);
    form.PageControl1->setCurrentIndex(2);
    form.ComboBox5->setCurrentIndex(0);
    form.BitBtn3->click();  // no "+" before the first name
    form.ComboBox5->setCurrentIndex(1);
    form.BitBtn3->click();
    form.BitBtn4->click();
    picture = form.Edit1->text().toStdString();
    form.ComboBox1->setCurrentIndex(7);  // not on the page shown
    return platform::mrOk;
  });
  // OK on the pictures page still returns true, although the figure's fields are not written.
  EXPECT_TRUE(ChoosePlanetForFigure(figure_));
  EXPECT_EQ(Of(figure_), before);
  // Both searches agree only if position 0 holds no "+"; a leading one would be found by the first
  // search and passed over by the second.
  EXPECT_EQ(picture.find('+'), picture.find('+', 1));  // one "+", after the first name
  EXPECT_NE(picture.find('-'), std::string::npos);
  EXPECT_NE(picture.front(), '+');

  dialogs.AnswerModal([](QWidget& w) {
    static_cast<TWW_Primitive_PT&>(w).ComboBox1->setCurrentIndex(9);
    return platform::mrCancel;
  });
  EXPECT_FALSE(ChoosePlanetForFigure(figure_));
  EXPECT_EQ(Of(figure_), before);
}

TEST_F(PlanetPickerTest, PlanetMenu) {
  struct Case {
    const char* item;
    int obj1, obj2, zod;  // zod -1: left as it was
  };
  for (const Case& c :
       {Case{"Moon", 1, 1, -1}, Case{"Moon Phase", 1, 0, 0}, Case{"Venus Phase", 3, 0, 1},
        Case{"Mercury Phase", 2, 0, 1}, Case{"Pluto", 9, 9, -1}, Case{"MC", 11, 11, -1}}) {
    TWW_Primitive_PT form;
    // Preset to 2, a value none of the cases asks for, so an item that leaves the box alone can be
    // told from one that sets 0 or 1.
    form.ComboBox3->setCurrentIndex(2);
    int index = -1;
    const auto actions = form.PopupMenu1->actions();
    for (int i = 0; i < actions.size(); ++i)
      if (actions[i]->text() == c.item) index = i;
    // Stops the test before a missing item would index the list with -1. Texts are matched whole,
    // so "Moon" does not pick "Moon Phase".
    ASSERT_GE(index, 0) << c.item;
    actions[index]->trigger();
    EXPECT_EQ(form.ComboBox1->currentIndex(), c.obj1) << c.item;
    EXPECT_EQ(form.ComboBox2->currentIndex(), c.obj2) << c.item;
    EXPECT_EQ(form.ComboBox3->currentIndex(), c.zod < 0 ? 2 : c.zod) << c.item;
  }
}

}  // namespace
}  // namespace pendrel
