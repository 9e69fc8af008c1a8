// The "Astronomical Cycle" dialog: how many cycles the history before the
// LBC holds and which projections that allows, the object lists of the
// active objects, the cycle's period and name, and the choice it hands the
// main window's annual-cycle command.
#include "models/spectrum/ui/astronomical_cycle_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/missing_value.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "price/ui/form_parts.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/annual_cycle.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

TEST(CycleSufficiencyTest, CyclesBeforeTheLbcDecideTheProjections) {
  // Periods of 0.5 keep n exact.
  const struct {
    double lbc, period;
    bool single, committee;
    const char* text;
  } cases[] = {
      {1.5, 0.5, true, false, "Max Period=3.000000 cycles"},
      {2.0, 0.5, true, false, "Max Period=4.000000 cycles"},
      {2.25, 0.5, true, true, "Max Period=4.500000 cycles"},
      {0.6, 0.5, false, false, "Max Period=1.200000 cycles not sufficient data!"},
      {-1, 0.5, false, false, "Max Period=-2.000000 cycles not sufficient data!"},
      {1.5, kMissing, false, false, "Non Available"},
      {kMissing, 0.5, false, false, "Non Available"},
  };
  for (const auto& c : cases) {
    const TCycleSufficiency s = CycleSufficiency(c.lbc, 0, c.period);
    EXPECT_EQ(s.Single, c.single) << c.text;
    EXPECT_EQ(s.Committee, c.committee) << c.text;
    EXPECT_EQ(s.Text, c.text);
  }
}

// The fixture owns the dialog, while the dialog's Table and Profile point at objects of the main
// window.
class AstronomicalCycleDialogTest : public MainWindowTestBase {
 protected:
  // About four years of daily bars; the Moon is switched off, so that
  // Mercury follows the Sun in the lists.
  TWWPD_Annual& Dialog(int lbc_days) {
    TForm1& w = ShownWithTable(1500);
    TFindDynamic& table = w.BarTable();
    table.SetActiveObjects(false, false);
    table.ActiveObjects[1] = 0;
    const TTime_Set& h = table.History();
    w.LbcProfile()->SetLbcPercent(50);
    // Moments are in centuries, so the days are scaled before they are added to the first bar's
    // moment; bars count from 1.
    w.LbcProfile()->SetLbc(h.Bar(1)->Moment + lbc_days * DayInCenturies);
    dialog_ = std::make_unique<TWWPD_Annual>();
    dialog_->Table = &table;
    dialog_->Profile = w.LbcProfile();
    return *dialog_;
  }
  std::unique_ptr<TWWPD_Annual> dialog_;
};

TEST_F(AstronomicalCycleDialogTest, TheAnnualCycleThreeYearsOnAllowsASingleProjectionOnly) {
  // The extra day matters: 1096 days hold just over 3 annual cycles and the text starts with 3.0,
  // while 1095 days would give about 2.998.
  TWWPD_Annual& d = Dialog(3 * 365 + 1);
  // Read before show(), because each showing moves the selection on by one, with 15 wrapping to 0.
  const int colour = d.ColorGrid1->Selected();
  d.show();
  EXPECT_EQ(d.ColorGrid1->Selected(), (colour + 1) % 16);
  ASSERT_GT(d.ComboBox2->count(), 3);
  EXPECT_EQ(d.ComboBox2->itemData(0).toInt(), 0);
  // The item data carries the object number, not the position: with object 1 switched off,
  // position 1 holds object 2.
  EXPECT_EQ(d.ComboBox2->itemData(1).toInt(), 2);
  EXPECT_EQ(d.ComboBox1->count(), d.ComboBox2->count());
  EXPECT_EQ(d.ComboBox5->currentText(), "Geo");
  EXPECT_EQ(d.CycleName(), "Annual Cycle ");
  EXPECT_EQ(d.CyclePeriod(), PairCyclePeriod(0, 0, 0));
  EXPECT_TRUE(d.BitBtn1->isEnabled());
  // BitBtn3 needs the committee's more than 4 cycles, BitBtn1 just enough for a single projection.
  EXPECT_FALSE(d.BitBtn3->isEnabled());
  EXPECT_EQ(d.Panel1->text().left(14), "Max Period=3.0");

  // Another pair names its objects, not their places in the lists, and the
  // check follows the choice.
  d.ComboBox1->setCurrentIndex(1);
  EXPECT_EQ(d.CycleName(), ObjectNames()[0] + " " + ObjectNames()[2] + "  Geo  ");
  EXPECT_EQ(d.CyclePeriod(), PairCyclePeriod(0, 2, 0));
  d.ComboBox1->setCurrentIndex(0);
  d.ComboBox5->setCurrentIndex(kInMundoItem);
  EXPECT_EQ(d.CycleName(), "Daily Cycle ");
  // The daily cycle is so short that the same 1096 days hold far more than 4 of them.
  EXPECT_TRUE(d.BitBtn3->isEnabled());
  // A showing again moves the colour on and starts from the annual cycle.
  d.hide();
  // Qt ignores show() on a visible widget, hence the hide() before it.
  d.show();
  EXPECT_EQ(d.ColorGrid1->Selected(), (colour + 2) % 16);
  EXPECT_EQ(d.ComboBox5->currentIndex(), 0);
}

TEST_F(AstronomicalCycleDialogTest, APairWithoutAPeriodOrAShortHistoryDisablesTheButtons) {
  // 500 days are about 1.37 annual cycles: enough for a single projection, though 1.2 is not.
  TWWPD_Annual& d = Dialog(500);
  d.show();
  EXPECT_TRUE(d.BitBtn1->isEnabled());
  EXPECT_FALSE(d.BitBtn3->isEnabled());
  // Find a pair of listed objects without a period for "Phase".
  d.ComboBox5->setCurrentIndex(5);
  int found = -1;
  // The loop ends as soon as a pair is found, which leaves ComboBox2 on it, so the panel and
  // buttons checked below belong to that pair.
  for (int i = 0; i < d.ComboBox2->count() && found < 0; ++i) {
    d.ComboBox2->setCurrentIndex(i);
    if (IsMissing(d.CyclePeriod())) found = i;
  }
  ASSERT_GE(found, 0);
  EXPECT_EQ(d.Panel1->text(), "Non Available");
  EXPECT_FALSE(d.BitBtn1->isEnabled());
  EXPECT_FALSE(d.BitBtn3->isEnabled());
  // An intraday history starts on "In Mundo".
  TTime_Set& h = window_->BarTable().History();
  // One hour per bar makes the history intraday; the dialog has to be shown again to start from
  // it.
  h.TimeTick = DayInCenturies / 24;
  d.hide();
  d.show();
  EXPECT_EQ(d.ComboBox5->currentText(), "In Mundo");
}

TEST_F(AstronomicalCycleDialogTest, TheCommandGetsTheChoiceOfTheButtonUsed) {
  // 1825 days are about 5 annual cycles, so BitBtn3 is enabled too; a click on a disabled button
  // would do nothing.
  TWWPD_Annual& d = Dialog(5 * 365);
  AddStartupWindow("WWPD_Annual", &d, false);
  RegisterAstronomicalCycleDialog();
  // Queues the reply to the next modal dialog, so it must run before the command that opens it.
  // The inner lambda copies the button name and the flag because it runs after this call has
  // returned.
  const auto answer = [this](const char* button, bool committee_settings) {
    dialogs_.AnswerModal([=](QWidget& w) {
      auto& dialog = static_cast<TWWPD_Annual&>(w);
      // Showing puts the choice back to its starting values, so the settings are made after it.
      dialog.show();
      if (committee_settings) {
        dialog.SpinEdit2->setValue(7);
        dialog.ComboBox3->setCurrentIndex(1);
        dialog.SpinEdit1->setValue(3);
      }
      dialog.findChild<QPushButton*>(button)->click();
      return dialog.property("modalResult").toInt();
    });
  };
  TAstronomicalCycleChoice choice;
  answer("BitBtn3", true);
  ASSERT_TRUE(ShellEntryPoints().ChooseAstronomicalCycle(choice, window_->BarTable(),
                                                         window_->LbcProfile()));
  EXPECT_EQ(choice.Mode, 1);
  EXPECT_EQ(choice.Caption, "Annual Cycle ");
  EXPECT_EQ(choice.Period, PairCyclePeriod(0, 0, 0));
  EXPECT_EQ(choice.FirstItem, 0);
  EXPECT_EQ(choice.SecondItem, 0);
  EXPECT_EQ(choice.CoordinateItem, 0);
  // Members, Logarithmic and Width come from the three controls set in the answer; Basis and the
  // first and last colours were left alone and show the defaults.
  EXPECT_EQ(choice.Members, 7);
  EXPECT_FALSE(choice.Logarithmic);
  EXPECT_EQ(choice.Width, 3);
  EXPECT_EQ(choice.Basis, 12);
  EXPECT_EQ(choice.FirstColour, platform::clRed);
  EXPECT_EQ(choice.LastColour, platform::clBlue);
  EXPECT_EQ(choice.Colour, d.ColorGrid1->SelectedColor());

  answer("BitBtn1", false);
  ASSERT_TRUE(ShellEntryPoints().ChooseAstronomicalCycle(choice, window_->BarTable(),
                                                         window_->LbcProfile()));
  // The same choice object is passed again, so Mode has to be overwritten from 1 to 0.
  EXPECT_EQ(choice.Mode, 0);
  answer("BitBtn2", false);
  EXPECT_FALSE(ShellEntryPoints().ChooseAstronomicalCycle(choice, window_->BarTable(),
                                                          window_->LbcProfile()));
  // Mode is 0 here just as after BitBtn1, so a cancelled dialog is told apart by the false result,
  // not by Mode.
  EXPECT_EQ(d.Mode, 0);
}

}  // namespace
}  // namespace pendrel::test
