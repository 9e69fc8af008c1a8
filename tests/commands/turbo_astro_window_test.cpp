// The "Turbo Astro" window as the user opens it from the main window's
// "Advanced" menu: its controls, the recalculation only on a moved LBC, the
// committee, the settings file, the line style and the projection.
#include "models/spectrum/ui/turbo_astro_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/analysis_window_commands.h"
#include "commands/main_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/real6.h"
#include "foundation/program/notifications.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "shell/lbc_profile.h"
#include "shell/ui/style_dialogs.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

// Keeps the model windows a test has opened, which serves two purposes: TearDown deletes them, and
// Open tells a new window from the earlier ones. The chart is painted into image_, where pixels of
// a colour can be counted.
class TurboAstroWindowTest : public MainWindowTestBase {
 protected:
  // The model windows go before the main window they work with. A window that was already freed
  // has left a null QPointer, and deleting null does nothing.
  void TearDown() override {
    for (const QPointer<TMMM_Form_Comp>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window over 600 daily bars, the Sun's longitude in every slot,
  // the LBC at bar 450; then "Advanced" > "Turbo Astro".
  TMMM_Form_Comp* Open() {
    // The main window is prepared once per test. A second Open() finds it in place and just
    // triggers the menu item again, which gives a further model window over the same bars and the
    // same LBC.
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(600);
      InstallMainWindowCommands(w);
      RegisterTurboAstroWindow();
      TFindDynamic& table = w.BarTable();
      for (int p = 1; p <= table.Positions(); ++p) {
        TDynamicBar& rec = *table.Bar(p);
        ClearElementRecord(rec);
        // Times are in centuries, so dividing by the length of a day gives days since the first
        // moment. The longitude starts at 280 degrees and makes one turn in 365.2422 days: after
        // 100 days it is 280 + 98.57 = 378.57, brought back to 18.57.
        const double d = (table.TimeOfBar(p) - table.FirstMoment()) / DayInCenturies;
        rec.Longitudes[0] = DoubleToReal6OrMissing(FloatMod(360, 280 + 360 * d / 365.2422));
      }
      table.BarsFilled = true;
      w.LbcProfile()->SetLbc(table.History().Bar(450)->Moment);
      w.Timer1Timer();
    }
    auto* item = window_->findChild<QAction*>("TurboAstro1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    item->trigger();
    TMMM_Form_Comp* made = nullptr;
    // The command returns no pointer, so the new window is looked for among the top-level widgets.
    // Windows that are released or already listed in opened_ are passed over, otherwise a second
    // Open() could return the first window.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TMMM_Form_Comp*>(top);
          c != nullptr && !c->Released() && !Opened(c))
        made = c;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  // A deleted window's entry is null and cannot equal the live pointer passed in, so a new window
  // that happens to get an old address is still taken as new.
  bool Opened(const TMMM_Form_Comp* w) const {
    for (const auto& o : opened_)
      if (o.data() == w) return true;
    return false;
  }
  // Returns a copy, which keeps the values of one calculation for comparison after the list has
  // been filled again.
  static std::vector<double> Values(const TQoraDoubleList& list) {
    return {list.Items().begin(), list.Items().end()};
  }
  // The projection is drawn by the main window's paint handler, so that handler is called with a
  // canvas over a fresh white image. Nothing from an earlier Paint() remains to be counted.
  void Paint() {
    image_ = White(kWidth, kHeight);
    platform::TCanvas canvas(&image_);
    window_->PaintBoxMPaint(window_->PaintBoxM, canvas);
  }
  // Counts exact matches of the colour; a pixel blended with its surroundings is not counted. The
  // tests therefore ask for more than some number of pixels and not for an exact figure.
  int Pixels(platform::TColor color) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += At(image_, x, y) == color;
    return n;
  }
  void MoveLbc(int bar) {
    window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(bar)->Moment);
  }

  static constexpr int kWidth = 800, kHeight = 600;
  QImage image_;
  std::vector<QPointer<TMMM_Form_Comp>> opened_;
};

TEST_F(TurboAstroWindowTest, OpensFromTheAdvancedMenuAndFitsTheSeasonalCycle) {
  TMMM_Form_Comp* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Turbo Astro");
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_FALSE(w->SeparatePanel());
  EXPECT_EQ(w->CheckListBox1->count(), 11);
  EXPECT_EQ(w->CheckListBox1->ItemText(10), "Moon Diuranal cycle (intraday)");
  EXPECT_TRUE(w->CheckListBox1->Checked(0));
  for (int c = 1; c < 11; ++c) EXPECT_FALSE(w->CheckListBox1->Checked(c));
  for (int j = 0; j < 4; ++j) EXPECT_TRUE(w->CheckListBox2->Checked(j));
  EXPECT_EQ(w->SpinEdit1->maximum(), 32);
  EXPECT_EQ(w->SpinEdit1->value(), 12);
  EXPECT_EQ(w->SpinEdit2->minimum(), 2);
  EXPECT_EQ(w->SpinEdit2->value(), 12);
  EXPECT_EQ(w->LineWidth, 2);
  EXPECT_FALSE(w->CheckListBox2->isVisible());
  EXPECT_FALSE(w->ProgressBar1->isVisible());
  EXPECT_EQ(w->LastLbcBar, 450);
  const TFindDynamic& table = window_->BarTable();
  // The list has one entry more than there are positions, because the positions are counted from
  // 1.
  ASSERT_EQ(w->Members[0].BySlot.Count(), table.Positions() + 1);
  double largest = 0;
  for (double v : Values(w->Members[0].BySlot)) largest = std::max(largest, std::abs(v));
  EXPECT_GT(largest, 0);
  // The committee is off by default and its members are not calculated, so their lists stay empty
  // until the box is checked.
  EXPECT_EQ(w->Members[1].BySlot.Count(), 0);
  Paint();
  EXPECT_GT(Pixels(w->LineColor()), 50);
}

TEST_F(TurboAstroWindowTest, RecalculatesOnlyWhenTheLbcMovedOrASettingChanged) {
  TMMM_Form_Comp* w = Open();
  ASSERT_NE(w, nullptr);
  const std::vector<double> at_450 = Values(w->Members[0].BySlot);
  // A notification without a moved LBC keeps the curve, even with new
  // target values.
  w->Members[0].BySlot.Put(5, 12345);
  BroadcastToForms(1374, 1001, 0);
  // A recalculation would have overwritten the planted 12345, so finding it again shows that none
  // took place.
  EXPECT_EQ(w->Members[0].BySlot.Get(5), 12345);
  MoveLbc(500);
  BroadcastToForms(1374, 1001, 0);
  EXPECT_EQ(w->LastLbcBar, 500);
  EXPECT_NE(Values(w->Members[0].BySlot), at_450);
  // 1389 and a changed setting recalculate as well.
  MoveLbc(450);
  BroadcastToForms(1389, 0, 0);
  // Back at bar 450 the values are equal to the first ones to the last bit: the result depends on
  // the bar and the settings, not on the calculation at bar 500 in between.
  EXPECT_EQ(Values(w->Members[0].BySlot), at_450);
  w->SpinEdit1->setValue(3);
  EXPECT_NE(Values(w->Members[0].BySlot), at_450);
  // No cycle checked: the curve is 0 everywhere.
  w->CheckListBox1->SetChecked(0, false);
  for (double v : Values(w->Members[0].BySlot)) EXPECT_EQ(v, 0);
}

TEST_F(TurboAstroWindowTest, AWorksheetRestoresItsSettingsAndSkipsTheWindowsFile) {
  TMMM_Form_Comp* w = Open();
  ASSERT_NE(w, nullptr);
  w->SpinEdit1->setValue(7);
  w->BitBtn1->click();  // "Turbo_Astro_1.ini": 7 overtones
  // The window's own file now holds 7 and the worksheet will hold 9, so the value found in the
  // restored window tells which of the two was read.
  w->SpinEdit1->setValue(9);
  w->CheckBox1->setChecked(true);
  w->LineWidth = 5;
  w->LastMemberColor = 0x00AA00;
  const std::string sheet = ProgramFilePath("") + "TURBO_ASTRO_1.ini";
  ASSERT_TRUE(static_cast<TWindowSettingsWriter*>(w)->SaveSettings(sheet, ""));

  auto* restored =
      qobject_cast<TMMM_Form_Comp*>(OpenAnalysisModelWindow(*window_, kTurboAstroClass, sheet, ""));
  ASSERT_NE(restored, nullptr);
  // This window did not come through Open(), so it is listed by hand for TearDown to delete.
  opened_.emplace_back(restored);
  EXPECT_TRUE(restored->Restored);
  EXPECT_FALSE(restored->CalculationBlocked);
  EXPECT_EQ(restored->SpinEdit1->value(), 9);
  EXPECT_TRUE(restored->CheckBox1->isChecked());
  EXPECT_EQ(restored->LineWidth, 5);
  EXPECT_EQ(restored->LastMemberColor, 0x00AA00u);
  // The committee of the restored settings is calculated.
  EXPECT_EQ(restored->LastLbcBar, 450);
  EXPECT_EQ(restored->Members[4].BySlot.Count(), window_->BarTable().Positions() + 1);
}

TEST_F(TurboAstroWindowTest, AReleaseDuringTheCalculationKeepsTheCurves) {
  TMMM_Form_Comp* w = Open();
  ASSERT_NE(w, nullptr);
  const std::vector<double> at_450 = Values(w->Members[0].BySlot);
  // 1352 arrives while the window serves the event loop: it is freed after
  // the handler, and stops at once with the curves of the last finished
  // calculation.
  QTimer::singleShot(0, [] { BroadcastToForms(1352, 0, 0); });
  // The LBC is moved without a notification, so nothing is recalculated yet. The queued 1352 is
  // delivered once Recalculate() lets the event loop run, which puts the release in the middle of
  // the calculation.
  MoveLbc(500);
  QPointer<TMMM_Form_Comp> alive(w);
  w->Recalculate();
  // The window has to outlive the handler it is running in. Released() is set by then, but the
  // object is still there to be read by the checks below.
  ASSERT_FALSE(alive.isNull());
  EXPECT_TRUE(w->Released());
  EXPECT_EQ(Values(w->Members[0].BySlot), at_450);
  // The LBC stands at bar 500, yet the last calculated bar is still 450: the bar is not taken over
  // by a calculation that was given up, so curves and bar still belong together.
  EXPECT_EQ(w->LastLbcBar, 450);
  EXPECT_FALSE(w->ProgressBar1->isVisible());
}

TEST_F(TurboAstroWindowTest, TheCommitteeDrawsItsCheckedMembersInTheLegendsColours) {
  TMMM_Form_Comp* w = Open();
  ASSERT_NE(w, nullptr);
  // A child widget reports itself visible only while its window is shown, so the window is shown
  // before the visibility of the legend is checked.
  w->show();
  w->CheckBox1->setChecked(true);
  EXPECT_TRUE(w->CheckListBox2->isVisible());
  EXPECT_TRUE(w->SpeedButton1->isVisible());
  for (int j = 1; j <= 4; ++j)
    EXPECT_EQ(w->Members[static_cast<std::size_t>(j)].BySlot.Count(),
              window_->BarTable().Positions() + 1);
  EXPECT_EQ(w->MemberWidth(1), 2);
  EXPECT_EQ(w->MemberWidth(2), 1);
  EXPECT_EQ(w->MemberWidth(4), 2);
  EXPECT_EQ(w->MemberColor(1), w->FirstMemberColor);
  EXPECT_EQ(w->MemberColor(4), w->LastMemberColor);
  // Member SM=1 fits the last year only: it differs from SM=20.
  EXPECT_NE(Values(w->Members[1].BySlot), Values(w->Members[4].BySlot));
  Paint();
  const int with_last = Pixels(w->MemberColor(4));
  for (int j = 1; j < 4; ++j) w->CheckListBox2->SetChecked(j, false);
  Paint();
  EXPECT_GT(Pixels(w->MemberColor(1)), 30);
  // Asks for a drop of more than 30 pixels and not for none at all, so the same colour elsewhere
  // in the chart does not matter.
  EXPECT_LT(Pixels(w->MemberColor(4)) + 30, with_last);
  dialogs_.AnswerColor(0x00FF00);
  w->SpeedButton3->click();
  EXPECT_EQ(w->LastMemberColor, 0x00FF00u);
}

TEST_F(TurboAstroWindowTest, SettingsFileAndLineStyle) {
  TMMM_Form_Comp* w = Open();
  ASSERT_NE(w, nullptr);
  w->SpinEdit1->setValue(7);
  w->CheckListBox1->SetChecked(3, true);
  w->BitBtn1->click();
  const std::string file = ProgramFilePath("Ini") + "Turbo_Astro_1.ini";
  ASSERT_FALSE(platform::FindFileIgnoringCase(file).empty());
  {
    // The window's own file has the controls and no "Options" section; colours and line width are
    // found in the worksheet form further down.
    TSpecIniFile ini(file);
    std::vector<std::string> sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, (std::vector<std::string>{"Controls"}));
  }
  // A new window reads it at its first show.
  TMMM_Form_Comp* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->SpinEdit1->value(), 7);
  EXPECT_TRUE(again->CheckListBox1->Checked(3));
  EXPECT_EQ(again->LastLbcBar, 450);

  // The parameter is the dialog and hides the window of the same name outside. The dialog's first
  // edit gives the name for caption and panel, its spin box the line width.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Line_Style&>(w);
    d.Edit1->setText("My Astro");
    d.SpinEdit2->setValue(4);
    d.BitBtn1->click();
    return static_cast<int>(platform::mrOk);
  });
  w->SpeedButton2->click();
  EXPECT_EQ(w->windowTitle(), "My Astro");
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), "My Astro");
  EXPECT_EQ(w->LineWidth, 4);

  // The worksheets' form keeps the options too.
  const std::string sheet = ProgramFilePath("") + "sheet.ini";
  w->FirstMemberColor = 0x123456;
  ASSERT_TRUE(static_cast<TWindowSettingsWriter*>(w)->SaveSettings(sheet, ""));
  TSpecIniFile ini(sheet);
  EXPECT_EQ(ini.ReadInteger("Options", "SpeedButton1", 0), 0x123456);
  EXPECT_EQ(ini.ReadInteger("Options", "NWidth", 0), 4);
  EXPECT_EQ(ini.ReadInteger("Options", "NNColor", 0), static_cast<std::int32_t>(w->LineColor()));
  // Set to another value first, so that the colour checked after loading must come from the sheet.
  again->FirstMemberColor = 0;
  static_cast<TWindowSettingsReceiver*>(again)->LoadSettings(sheet, "");
  EXPECT_EQ(again->FirstMemberColor, 0x123456u);
  EXPECT_EQ(again->LineWidth, 4);
  EXPECT_EQ(again->LineColor(), w->LineColor());
  EXPECT_EQ(again->InfoShape->BrushColor(), w->LineColor());

  // Values that cannot be read leave the current ones.
  {
    TSpecIniFile bad(sheet);
    bad.WriteString("Controls", "SpinEdit1", "many");
    bad.WriteString("Options", "NWidth", "wide");
    bad.WriteString("Options", "NNColor", "red");
    bad.UpdateFile();
  }
  // 5 is neither the default 12 nor the 7 saved before, so keeping the current value can be told
  // apart from a reset or from reading an older file.
  again->SpinEdit1->setValue(5);
  const platform::TColor color = again->LineColor();
  static_cast<TWindowSettingsReceiver*>(again)->LoadSettings(sheet, "");
  EXPECT_EQ(again->SpinEdit1->value(), 5);
  EXPECT_EQ(again->LineWidth, 4);
  EXPECT_EQ(again->LineColor(), color);
}

}  // namespace
}  // namespace pendrel::test
