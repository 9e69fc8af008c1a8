// A technique's orbs by coordinate kind in "Orb": the unused cells, "Set all
// to..." and what OK and Cancel keep.
#include "astrology/ui/settings/scanning_arsenal.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include "astro_events/techniques/technique.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/status_buttons.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Covers the orb grid of one technique, the arsenal list with a row for each technique, and the
// rule deciding which techniques offer aspects between their own points. The dialogs edit through
// their widgets, and the tests compare the TScan or TScanList handed in once the modal answer has
// returned. Orbs are set directly in memory, while the arsenal's techniques are loaded from a
// settings file written beforehand. The arsenal also needs the test clock, because its OK button
// follows a timer.
class ScanOrbDialogTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    for (auto& row : scan_.Orbs) row.fill(1.5);
    // A negative orb marks a cell as unused. Both columns get one, at different rows, so a mix-up
    // of the two indexes would show.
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
    // Eleven kinds and two columns of orbs, plus a heading row and a heading column. Orbs[c][k] is
    // therefore shown at item(k + 1, c + 1): the unused Orbs[0][3] is the "**" at item(4, 1).
    EXPECT_EQ(w.StringGrid1->rowCount(), 12);
    EXPECT_EQ(w.StringGrid1->columnCount(), 3);
    EXPECT_EQ(w.StringGrid1->item(0, 1)->text(), "H=1");
    EXPECT_EQ(w.StringGrid1->item(4, 1)->text(), "**");
    EXPECT_EQ(w.StringGrid1->item(1, 1)->text(), QString::fromUtf8(" 1.5°"));
    w.HEditMask1->SetValue(3.0);
    w.BitBtn3->click();
    EXPECT_EQ(w.StringGrid1->item(1, 2)->text(), QString::fromUtf8(" 3.0°"));
    // "Set all" passes over the unused cells: Orbs[1][10], at row 11, still shows "**" and not
    // 3.0.
    EXPECT_EQ(w.StringGrid1->item(11, 2)->text(), "**");
    w.BitBtn1->click();
    return platform::mrOk;
  });
  ShowScanOrbDialog(QFont(), scan_);
  EXPECT_EQ(scan_.Orbs[0][0], 3.0);
  EXPECT_EQ(scan_.Orbs[1][9], 3.0);
  // On OK an unused cell comes back as 2.0, neither the -1 it had nor the 3.0 given to the others.
  EXPECT_EQ(scan_.Orbs[0][3], 2.0);
  EXPECT_EQ(scan_.Orbs[1][10], 2.0);
}

TEST_F(ScanOrbDialogTest, CancelKeepsTheOrbs) {
  const auto before = scan_.Orbs;
  dialogs_.AnswerModal([](QWidget& d) {
    auto& w = static_cast<TSSc_Orb&>(d);
    w.FormShow();
    // Both ways of editing are tried, a typed cell and "Set all", since Cancel has to drop either.
    w.StringGrid1->item(1, 1)->setText("7");
    w.BitBtn3->click();
    return platform::mrCancel;
  });
  ShowScanOrbDialog(QFont(), scan_);
  EXPECT_EQ(scan_.Orbs, before);
}

// Two techniques: a secondary progression (kind 0, not scanned, "p/n" on)
// and a moving point (kind 3, scanned).
class ArsenalTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    const std::string file = dir_.file("techniques.scn");
    {
      // The inner block ends the writer's life, after UpdateFile, before LoadFromFile opens the
      // same path.
      TSpecIniFile ini(file);
      const std::pair<const char*, const char*> keys[] = {
          {"Name", "Secondary"},     {"Kind", "0"},        {"TimeConv", "simple_ratio"},
          {"AdditionalR", "365.25"}, {"AdditionalI", "0"}, {"TransitCoordFrom", "0"},
          {"CuspFromObj", "-1"},     {"Use", "0"}};
      for (const auto& [key, value] : keys) ini.WriteString("P", key, value);
      const std::pair<const char*, const char*> moving[] = {
          {"Name", "Moving"},    {"Kind", "3"},          {"MPKind", "0"},
          {"MPBeginPoint", "0"}, {"MPDegrPerYear", "1"}, {"Use", "1"}};
      for (const auto& [key, value] : moving) ini.WriteString("M", key, value);
      ini.UpdateFile();
    }
    list_.LoadFromFile(file);
    // The cases reach items 0 and 1 by index, so a short list must stop here.
    ASSERT_EQ(list_.Count(), 2);
    // Member 1 shows as the "p/n" box and 9 as the lunar ingress box; the first case follows both
    // through the dialog.
    list_.GetItem(0).Situations = ObjectSet{1, 9};
  }
  platform::TestClock clock_;
  TScanList list_;
  platform::TestDialogs dialogs_;
};

TEST_F(ArsenalTest, RowsFollowTheTechniquesAndOkTakesThemBack) {
  dialogs_.AnswerModal([this](QWidget& d) {
    auto& w = static_cast<TScDlg&>(d);
    w.FormShow();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Арсенал Разворотов"));
    EXPECT_EQ(w.Rows.size(), 2u);
    TRaswStatus& progression = *w.Rows[0];
    TRaswStatus& moving = *w.Rows[1];
    EXPECT_EQ(progression.Caption(), "Secondary");
    EXPECT_FALSE(progression.UseScanning());
    EXPECT_TRUE(progression.UsePromisRadix());
    EXPECT_TRUE(progression.UsePromisIngressLunar());
    EXPECT_FALSE(progression.ObjButton->isHidden());
    EXPECT_FALSE(progression.PromisBox->isHidden());  // kind 0 offers "p/p"
    EXPECT_TRUE(progression.StarBox->isHidden());
    EXPECT_TRUE(moving.ObjButton->isHidden());  // kind 3: no objects
    EXPECT_TRUE(moving.PromisBox->isHidden());
    EXPECT_TRUE(moving.UseScanning());
    EXPECT_EQ(moving.ScanBox->palette().color(QPalette::WindowText), QColor(Qt::red));
    // No tick, no OK; one tick gives it back with the next timer round.
    w.BitBtn3Click();
    // The OK button is not updated by the click itself but by the timer, which moves only when the
    // test clock is advanced.
    clock_.Advance(300);
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    progression.SetUseScanning(true);
    // Together with the next line this turns the set {1, 9} into {2, 9}: 2 is added, 1 removed,
    // and 9 is left alone.
    progression.SetUsePromisPromis(true);
    progression.SetUsePromisRadix(false);
    clock_.Advance(300);
    EXPECT_TRUE(w.BitBtn1->isEnabled());
    // The row's objects button opens the technique's object mask.
    progression.ObjButton->click();
    w.BitBtn1Click();
    return platform::mrOk;
  });
  ShowScanningArsenal(QFont(), list_);
  // The first entry is the arsenal itself and the second the mask opened from its row; the size is
  // asserted because entry 1 is read next.
  ASSERT_GE(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].kind, platform::DialogKind::Modal);
  EXPECT_EQ(dialogs_.Shown()[1].caption, "TTD_OMaska");
  // The two flags have changed places: the clearing took the tick from both rows and only the
  // progression got it back.
  EXPECT_TRUE(list_.GetItem(0).Use);
  EXPECT_FALSE(list_.GetItem(1).Use);
  // The boxes' members only: the hidden ones read as they were shown.
  EXPECT_EQ(list_.GetItem(0).Situations, (ObjectSet{2, 9}));
}

TEST_F(ArsenalTest, ClearAllThenCancelKeepsEveryTechnique) {
  dialogs_.AnswerModal([](QWidget& d) {
    auto& w = static_cast<TScDlg&>(d);
    w.FormShow();
    w.BitBtn3->click();
    // The row has lost its tick, yet the list checked after Cancel keeps the Use values loaded
    // from the file.
    EXPECT_FALSE(w.Rows[1]->UseScanning());
    return platform::mrCancel;
  });
  ShowScanningArsenal(QFont(), list_);
  EXPECT_FALSE(list_.GetItem(0).Use);
  EXPECT_TRUE(list_.GetItem(1).Use);
  EXPECT_EQ(list_.GetItem(0).Situations, (ObjectSet{1, 9}));
}

// Kind 0 always qualifies here, and kind 1 only with DegrPerYear 0 and SupportChart 1. One
// settings object is carried through the steps, so each expectation depends on the assignments
// before it.
TEST(ArsenalChoices, WhichTechniquesOfferTechniqueAspects) {
  TechniqueSettings s;
  s.Kind = 0;
  EXPECT_TRUE(OffersTechniqueAspects(s));
  s.Kind = 1;
  s.DegrPerYear = 0;
  s.SupportChart = 1;
  EXPECT_TRUE(OffersTechniqueAspects(s));
  s.SupportChart = 0;
  EXPECT_FALSE(OffersTechniqueAspects(s));
  s.SupportChart = 1;
  s.DegrPerYear = 1;
  EXPECT_FALSE(OffersTechniqueAspects(s));
  for (int kind : {2, 3}) {
    s.Kind = kind;
    EXPECT_FALSE(OffersTechniqueAspects(s)) << kind;
  }
}

}  // namespace
}  // namespace pendrel
