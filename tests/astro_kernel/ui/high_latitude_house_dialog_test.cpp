/*
 * Drives the dialog that offers other house systems for high latitudes, with TestDialogs giving
 * the user's answer. On OK the selected system goes into Calculation() and listening forms are
 * notified; on Cancel neither happens. The last test registers the dialog as the hook that
 * HouseCusps calls and checks when the user is asked again.
 */
#include "astro_kernel/ui/high_latitude_house_dialog.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/houses/house_cusps.h"
#include "foundation/chart/name_tables.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;
using platform::ToQt;

// Counts the house-system notifications it receives.
class Listener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    if (message != kHouseSystemChangedMessage) return false;
    ++changes;
    return true;
  }
  int changes = 0;
};

class HighLatitudeDialogTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { Calculation().HouseSystem = kHousePlacidus; }
  // The hook is global; left in place, it could open a dialog from a later test that computes
  // cusps.
  void TearDown() override { SetHighLatitudeHouseHook(nullptr); }
  platform::TestDialogs dialogs_;
  Listener listener_;
};

TEST_F(HighLatitudeDialogTest, OffersTheSystemsThatWorkThere) {
  dialogs_.AnswerModal([](QWidget& w) {
    auto& form = dynamic_cast<THighLatitudeHouseForm&>(w);
    EXPECT_EQ(form.windowTitle(), ToQt(platform::Cp1251(u8"Система Домов")));
    EXPECT_TRUE(form.Label1->text().startsWith(ToQt(platform::Cp1251(u8"На высоких широтах"))));
    // Rows 0 to 5 show entries 5 to 10 of HouseSystemNames(), so a row becomes a system by adding
    // 5. Row 4 is preselected and stands for kHouseDayEastPoint; row 1, chosen below, stands for
    // kHouseEqualMidheaven.
    EXPECT_EQ(form.ListBox1->count(), 6);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(form.ListBox1->item(i)->text(), ToQt(HouseSystemNames()[5 + i]));
    EXPECT_EQ(form.ListBox1->currentRow(), 4);
    form.ListBox1->setCurrentRow(1);
    return static_cast<int>(mrOk);
  });
  EXPECT_TRUE(ShowHighLatitudeHouseDialog());
  EXPECT_EQ(Calculation().HouseSystem, kHouseEqualMidheaven);
  EXPECT_EQ(listener_.changes, 1);
}

TEST_F(HighLatitudeDialogTest, CancelChangesNothing) {
  dialogs_.Answer(mrCancel);
  EXPECT_FALSE(ShowHighLatitudeHouseDialog());
  EXPECT_EQ(Calculation().HouseSystem, kHousePlacidus);
  EXPECT_EQ(listener_.changes, 0);
}

TEST_F(HighLatitudeDialogTest, ThePreselectedSystemOnOk) {
  dialogs_.Answer(mrOk);
  EXPECT_TRUE(ShowHighLatitudeHouseDialog());
  EXPECT_EQ(Calculation().HouseSystem, kHouseDayEastPoint);
}

TEST_F(HighLatitudeDialogTest, RegisteredAsTheKernelHookItAsksOncePerPlace) {
  RegisterHighLatitudeHouseDialog();
  dialogs_.Answer(mrCancel);
  HouseCuspArray cusps{};
  // The place stays the same while the third argument moves by 1e-4. After Cancel the system is
  // still Placidus, so it is the remembered place that prevents a second question.
  for (int i = 0; i < 3; ++i) HouseCusps(cusps, 68.97, 33.08, 1.24 + i * 1e-4, 0);
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(Calculation().HouseSystem, kHousePlacidus);
  dialogs_.Answer(mrOk);
  // A different place is asked about anew, although the last answer was Cancel.
  HouseCusps(cusps, 69.65, 18.96, 1.24, 0);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(Calculation().HouseSystem, kHouseDayEastPoint);
  HouseCusps(cusps, 69.65, 18.96, 1.25, 0);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
}

}  // namespace
}  // namespace pendrel
