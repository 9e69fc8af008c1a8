// The object mask dialog driven as a user would: its captions and buttons,
// the group buttons, "Clear", OK with the house rule and Cancel.
#include "astrology/ui/settings/object_mask_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "foundation/chart/name_tables.h"
#include "foundation/ui/status_buttons.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// Shows the dialog on a mask held by the test, which can then compare what OK or Cancel left in
// it.
class ObjectMaskDialogTest : public ProgramStateTest {
 protected:
  // Queues the answer, lets `drive` work the dialog and then presses the real OK or Cancel button.
  // The returned flag is the one ShowObjectMask gives its caller.
  bool Run(TObjectMask& mask, const std::function<void(TTD_OMaska&)>& drive, bool ok) {
    dialogs_.AnswerModal([&](QWidget& w) {
      auto& d = static_cast<TTD_OMaska&>(w);
      drive(d);
      if (ok) {
        d.OKBtn->click();
      } else {
        d.CancelBtn->click();
      }
      // The result is read from the property set by the button's click, so a button that is not
      // wired to close the dialog fails the test.
      return w.property("modalResult").toInt();
    });
    return ShowObjectMask(mask, QFont(), "Natal Objects");
  }
  platform::TestDialogs dialogs_;
};

TEST_F(ObjectMaskDialogTest, ButtonsShowTheMaskWithTheirCaptions) {
  TObjectMask mask{};
  mask[4] = 9;
  mask[18] = 1;
  mask[33] = 7;  // no button offers 7: it comes back unchanged
  Run(
      mask,
      [](TTD_OMaska& d) {
        EXPECT_EQ(FromQt(d.windowTitle()), "Natal Objects");
        EXPECT_EQ(FromQt(d.CancelBtn->text()), platform::Cp1251(u8"Отмена"));
        EXPECT_EQ(FromQt(d.ButtonCusps->text()), platform::Cp1251(u8"Куспиды"));
        EXPECT_EQ(FromQt(d.BitBtn1->text()), platform::Cp1251(u8"Пл Фигуры"));
        EXPECT_EQ(d.StatusButtons[4]->Status(), 9);
        EXPECT_EQ(d.StatusButtons[18]->Status(), 1);
        EXPECT_EQ(d.StatusButtons[0]->Caption(), ObjectMaskCaption(ObjectNames()[0]));
        EXPECT_TRUE(d.StatusButtons[0]->isEnabled());
        EXPECT_FALSE(d.ButtonPlanets->isChecked());
        // Column after column: object 1 under object 0, a later one to the right.
        EXPECT_EQ(d.StatusButtons[1]->x(), d.StatusButtons[0]->x());
        EXPECT_GT(d.StatusButtons[1]->y(), d.StatusButtons[0]->y());
        EXPECT_GT(d.StatusButtons[39]->x(), d.StatusButtons[0]->x());
        // The second cell stands for status 9: object 5 starts at 0 and comes back as 9.
        d.StatusButtons[5]->Cell2->click();
      },
      true);
  EXPECT_EQ(mask[4], 9);
  EXPECT_EQ(mask[5], 9);
  EXPECT_EQ(mask[33], 7);
}

TEST_F(ObjectMaskDialogTest, GroupButtonsAndTheHouseRuleOnOk) {
  TObjectMask mask{};
  mask[3] = 9;
  mask[35] = 1;
  EXPECT_TRUE(Run(
      mask,
      [](TTD_OMaska& d) {
        // The planets button turns on what is off and leaves the rest: object 2 goes from 0 to 1,
        // while object 3 keeps its 9.
        d.ButtonPlanets->click();  // down
        EXPECT_EQ(d.StatusButtons[3]->Status(), 9);
        EXPECT_EQ(d.StatusButtons[2]->Status(), 1);
        // Cusps do not all get the same status: 20 becomes 9 and 27 becomes 1.
        d.ButtonCusps->click();
        EXPECT_EQ(d.StatusButtons[27]->Status(), 1);
        EXPECT_EQ(d.StatusButtons[20]->Status(), 9);
        d.ButtonCusps->click();  // up again
        EXPECT_EQ(d.StatusButtons[20]->Status(), 0);
      },
      true));
  EXPECT_EQ(mask[3], 9);
  EXPECT_EQ(mask[2], 1);
  // Object 35 stays on only while at least one cusp is on. The second click on the cusps button
  // cleared them, so OK turns its 1 into 0.
  EXPECT_EQ(mask[35], 0);  // no cusp left
  mask[35] = 1;
  // With cusp 18 on, the same OK leaves object 35 alone. The driver does nothing, so OK's rule
  // alone decides the outcome.
  mask[18] = 1;
  Run(
      mask, [](TTD_OMaska&) {}, true);
  EXPECT_EQ(mask[35], 1);
}

TEST_F(ObjectMaskDialogTest, CancelAfterClearKeepsTheMask) {
  TObjectMask mask{};
  mask[0] = 1;
  mask[30] = 9;
  const TObjectMask before = mask;
  EXPECT_FALSE(Run(
      mask,
      [](TTD_OMaska& d) {
        // "Clear" changes the buttons and not the caller's mask, which is why Cancel has nothing
        // to put back.
        d.ButtonClear->click();
        EXPECT_EQ(d.StatusButtons[0]->Status(), 0);
      },
      false));
  EXPECT_EQ(mask, before);
}

}  // namespace
}  // namespace pendrel::test
