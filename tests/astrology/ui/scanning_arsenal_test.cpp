// A technique's orbs by coordinate kind in "Orb": the unused cells, "Set all
// to..." and what OK and Cancel keep.
#include "astrology/ui/settings/scanning_arsenal.h"

#include <gtest/gtest.h>

#include "astro_events/techniques/technique.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel {
namespace {

class ScanOrbDialogTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    for (auto& row : scan_.Orbs) row.fill(1.5);
    scan_.Orbs[0][3] = -1;
    scan_.Orbs[1][10] = -1;
  }
  TScan scan_{1};
  platform::TestDialogs dialogs_;
};

TEST_F(ScanOrbDialogTest, SetAllThenOkGivesThreeAndTwoWhereUnused) {
  dialogs_.AnswerModal([](QWidget& d) {
    auto& w = static_cast<TSSc_Orb&>(d);
    w.FormShow();
    EXPECT_EQ(w.StringGrid1->rowCount(), 12);
    EXPECT_EQ(w.StringGrid1->columnCount(), 3);
    EXPECT_EQ(w.StringGrid1->item(0, 1)->text(), "H=1");
    EXPECT_EQ(w.StringGrid1->item(4, 1)->text(), "**");
    EXPECT_EQ(w.StringGrid1->item(1, 1)->text(), QString::fromUtf8(" 1.5°"));
    w.HEditMask1->SetValue(3.0);
    w.BitBtn3->click();
    EXPECT_EQ(w.StringGrid1->item(1, 2)->text(), QString::fromUtf8(" 3.0°"));
    EXPECT_EQ(w.StringGrid1->item(11, 2)->text(), "**");
    w.BitBtn1->click();
    return platform::mrOk;
  });
  ShowScanOrbDialog(QFont(), scan_);
  EXPECT_EQ(scan_.Orbs[0][0], 3.0);
  EXPECT_EQ(scan_.Orbs[1][9], 3.0);
  EXPECT_EQ(scan_.Orbs[0][3], 2.0);
  EXPECT_EQ(scan_.Orbs[1][10], 2.0);
}

TEST_F(ScanOrbDialogTest, CancelKeepsTheOrbs) {
  const auto before = scan_.Orbs;
  dialogs_.AnswerModal([](QWidget& d) {
    auto& w = static_cast<TSSc_Orb&>(d);
    w.FormShow();
    w.StringGrid1->item(1, 1)->setText("7");
    w.BitBtn3->click();
    return platform::mrCancel;
  });
  ShowScanOrbDialog(QFont(), scan_);
  EXPECT_EQ(scan_.Orbs, before);
}

}  // namespace
}  // namespace pendrel
