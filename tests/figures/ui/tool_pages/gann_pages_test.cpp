/*
 * Covers the ratio sets offered by a menu, a check box that depends on another, and the square
 * switches kept as elements of the Text_Style set. Widgets are operated on the open form and the
 * figure is read back; where the figure is written first, Reopen() loads it into the widgets.
 */
#include "figures/ui/tool_pages/gann_pages.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QToolButton>

#include "figures/ui/tool_pages/tool_page_fixture.h"

namespace pendrel {
namespace {

class GannPagesTest : public test::ToolPageTest {
 protected:
  TGannPages& Pages() { return *Form().PageGroup<TGannPages>(); }
};

TEST_F(GannPagesTest, TheStandardSetsGoIntoTheRatiosAndApply) {
  TPrimitive& f = Open(8);
  TGannPages& p = Pages();
  EXPECT_EQ(p.SpeedButton14->toolTip(), "Standard");
  const QList<QAction*> sets = p.PopupMenu2->actions();
  ASSERT_EQ(sets.size(), 2);
  sets[1]->trigger();
  EXPECT_EQ(p.Edit3->text(), "1x2 red;1x3 green;1x4 blue;1x8 teal");
  EXPECT_EQ(f.Gan_Fan_Lines1, "1x2 red;1x3 green;1x4 blue;1x8 teal");
  // The mark must be removed before storing, or it would become part of the ratio text.
  sets[0]->setText("1x2;&1x3");  // a keyboard mark the menu may add
  sets[0]->trigger();
  EXPECT_EQ(f.Gan_Fan_Lines1, "1x2;1x3");
}

TEST_F(GannPagesTest, TheVisibleAngleWaitsForThePointAngle) {
  Open(8);
  TGannPages& p = Pages();
  EXPECT_FALSE(p.CheckBox15->isEnabled());
  p.CheckBox14->click();
  EXPECT_TRUE(p.CheckBox15->isEnabled());
  p.CheckBox14->click();
  // The dependent box is checked after a refresh here, whereas enabling it above needed none.
  Form().UpdateControlStates();
  EXPECT_FALSE(p.CheckBox15->isEnabled());
}

TEST_F(GannPagesTest, TheSquareSwitchesAreElementsOfTheTextStyle) {
  TPrimitive& f = Open(14);
  f.Text_Style.reset();
  f.Text_Style.set(4);
  f.Text_Style.set(12);
  f.Gann_Sq_Prolong = 40;
  Reopen();
  TGannPages& p = Pages();
  EXPECT_EQ(p.SpinEdit7->value(), 40);
  // Box 3 stands for element 4 and box 5 for element 12. The clicks below add 1 (box 0) and 15
  // (box 6) and remove 4, so {4, 12} becomes {1, 12, 15}.
  const bool shown[7] = {false, false, false, true, false, true, false};
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p.SquareBoxes[i]->objectName().toStdString(), "CheckBox" + std::to_string(23 + i));
    EXPECT_EQ(p.SquareBoxes[i]->isChecked(), shown[i]);
  }
  EXPECT_EQ(p.SquareBoxes[0]->text(), "Draw outside cycle");
  EXPECT_EQ(p.SquareBoxes[6]->text(), "1/4 overlay lines");
  p.SquareBoxes[0]->click();
  p.SquareBoxes[6]->click();
  p.SquareBoxes[3]->click();
  std::bitset<256> expected;
  expected.set(1).set(12).set(15);
  EXPECT_EQ(f.Text_Style, expected);
  p.SpinEdit7->setValue(1000);
  EXPECT_EQ(f.Gann_Sq_Prolong, 1000);
}

}  // namespace
}  // namespace pendrel
