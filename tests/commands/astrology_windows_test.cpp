// The astrology windows and dialogs reached as a user reaches them: from
// the main window's menus and buttons.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <vector>

#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/ui/objects/customize_objects_dialog.h"
#include "astrology/ui/settings/fonts_dialog.h"
#include "astrology/ui/settings/orbs_dialog.h"
#include "astrology/ui/settings/picture_formula_dialog.h"
#include "astrology/ui/settings/rules_editor.h"
#include "astrology/ui/settings/swiss_settings_dialog.h"
#include "astrology/ui/tools/daily_aspects_window.h"
#include "astrology/ui/wheels/natal_wheel_window.h"
#include "commands/main_window_commands.h"
#include "daily_aspects_fixture.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/object_set.h"
#include "foundation/chart/point_formula.h"
#include "foundation/program/added_object_store.h"
#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

using platform::Cp1251;
using platform::FromQt;

// Opens the astrology windows and dialogs from the main window's own controls and checks what they
// show and what they leave in the program's data. A test registers the window or dialog, shows the
// main window, lets Timer1Timer() enable the control where that is needed, and presses it. Answers
// for modal dialogs are queued in TestDialogs beforehand and run in turn as the dialogs open, so a
// dialog opened from the options dialog needs two. Registrations and hooks are global, which is
// why some tests and fixtures clear them at the end.
class OrbsFromTheMainWindow : public MainWindowTestBase {};

TEST_F(OrbsFromTheMainWindow, CustomizeAspectsOpensTheDialogWithTheWindowsFont) {
  RegisterOrbsDialog();
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  w.Timer1Timer();
  auto* item = w.findChild<QAction*>("CostomizeAspects1");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  platform::TestDialogs dialogs;
  // The handler runs while the dialog is open, inside the trigger() call below, so it must be
  // queued before the command is used.
  dialogs.AnswerModal([&](QWidget& d) {
    EXPECT_EQ(d.font(), w.font());
    auto& orbs = static_cast<TDD_Orb&>(d);
    orbs.StringGridOrbis->item(1, 1)->setText("4");
    orbs.BitBtn3Click();
    return platform::mrOk;
  });
  item->trigger();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "TDD_Orb");
  // The 4 typed in grid cell (1, 1) arrives as 40 at [1][0]: the table holds ten times the value
  // shown.
  EXPECT_EQ(Orbs().AspectOrbTable[1][0], 40);
  // The hook table outlives the test, so the entry is cleared for the tests that follow.
  ShellDialogs().ShowOrbsDialog = nullptr;
}

class NatalWheelFromTheMainWindow : public MainWindowTestBase {
 protected:
  void TearDown() override {
    // Both hooks are global and would otherwise be left to later tests; they are cleared before
    // the base class tears down its part.
    MainWindowHooks().RefreshNatalWheel = nullptr;
    ShellDialogs().EditChartData = nullptr;
    MainWindowTestBase::TearDown();
  }
};

TEST_F(NatalWheelFromTheMainWindow, TheButtonShowsTheStartWindowAndTheChartEditRefreshesIt) {
  RegisterNatalWheelWindow();
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  // As the start makes it.
  QWidget* made = CreateWindowOfClass("RUR_Natal", &w);
  ASSERT_NE(made, nullptr);
  // The button shows the window stored under this name instead of making one, so the window must
  // be entered before the button is used.
  AddStartupWindow(kNatalWheelFormName, made, false);
  auto* natal = qobject_cast<RUR_Natal*>(made);
  ASSERT_NE(natal, nullptr);
  w.Timer1Timer();
  ASSERT_TRUE(w.SpeedButton34->isEnabled());
  EXPECT_EQ(w.SpeedButton34->toolTip(), "Natal Wheel");
  w.SpeedButton34->click();
  // The second press must bring up the same window; the count of visible natal windows below has
  // to stay at 1.
  w.SpeedButton34->click();
  EXPECT_TRUE(natal->isVisible());
  EXPECT_EQ(natal->font(), w.font());
  int shown = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<RUR_Natal*>(top) != nullptr && top->isVisible()) ++shown;
  EXPECT_EQ(shown, 1);

  // "First Trade Date" with OK: the main chart is computed again and the
  // window's lists follow it.
  const int before = natal->ListBox1->count();
  // Stands in for the chart dialog: it switches on all object flags of the main chart and answers
  // true for OK. With more objects in the chart the first list must grow, and the second must
  // match the recomputed aspects.
  ShellDialogs().EditChartData = [](int, const QFont&, const std::string&, int) {
    ProgramCharts()[0].ObjectFlags.fill(1);
    return true;
  };
  // The hook was set after the last timer call, so the timer runs again before the button's state
  // is checked.
  w.Timer1Timer();
  ASSERT_TRUE(w.SpeedButton4->isEnabled());
  w.SpeedButton4->click();
  EXPECT_GT(natal->ListBox1->count(), before);
  EXPECT_EQ(natal->ListBox2->count(), w.DefaultChartAspects().Count);
  delete made;
}

class PictureFormulaFromTheMainWindow : public MainWindowTestBase {};

TEST_F(PictureFormulaFromTheMainWindow, TheOptionsDialogsButtonOpensTheEditor) {
  RegisterPlanetaryPictureDialog();
  TForm1& w = ShownWithTable();
  // Written with a count because a literal "\0" would be read as an empty string; the formula
  // starts as one zero byte.
  FigureFormula() = std::string(1, '\0');
  platform::TestDialogs dialogs;
  // Answers the options dialog. The click inside it opens the editor, whose own handler, queued
  // second, runs before click() returns.
  dialogs.AnswerModal([](QWidget& d) {
    auto* button = d.findChild<QPushButton*>("BitBtnPictureFormula");
    EXPECT_NE(button, nullptr);
    // ASSERT macros return without a value and cannot be used in a handler that returns a result,
    // so a missing button is reported above and left here by hand.
    if (button == nullptr) return platform::mrCancel;
    EXPECT_TRUE(button->isEnabled());
    button->click();
    return platform::mrCancel;
  });
  dialogs.AnswerModal([&](QWidget& d) {
    EXPECT_EQ(d.font(), w.font());
    auto& editor = static_cast<TDD_Planetary_Picture&>(d);
    editor.ComboBox1->setCurrentIndex(1);
    editor.BitBtn3->click();  // minus the Moon
    editor.BitBtn1->click();
    // Passes back the result that the button press set on the dialog, so the editor closes as it
    // would for a user.
    return d.property("modalResult").toInt();
  });
  w.BitBtn4->click();
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].caption, "TDD_Planetary_Picture");
  // The length 3 is given because the text contains a zero byte. The starting byte is kept and the
  // one press adds two bytes after it.
  EXPECT_EQ(FigureFormula(), std::string("\0\xFB\x01", 3));
}

TEST_F(OrbsFromTheMainWindow, CustomizeObjectsOpensTheDialog) {
  RegisterCustomizeObjectsDialog();
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  w.Timer1Timer();
  ASSERT_TRUE(w.CustomizeObjects1->isEnabled());
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([&](QWidget& d) {
    EXPECT_EQ(d.font(), w.font());
    static_cast<TW_Add_NewObj&>(d).BitBtnAllUranian->click();
    return platform::mrCancel;
  });
  w.CustomizeObjects1->trigger();
  ASSERT_GE(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "TW_Add_NewObj");
  // The dialog is answered with mrCancel and the objects are there all the same, so they are added
  // at the press of the button and not on closing.
  EXPECT_EQ(NewObjectCount(), 8);
}

// The options dialog's "Rulership" and "Astrological Font" buttons, from
// the main window's options button.
TEST_F(PictureFormulaFromTheMainWindow, TheOptionsDialogOpensRulesAndFonts) {
  RegisterRulesEditor();
  RegisterFontsDialog();
  TForm1& w = ShownWithTable();
  for (const char* name : {"BitBtnRulership", "BitBtnGlyphFont"}) {
    SCOPED_TRACE(name);
    // A new TestDialogs for each button starts the list of shown dialogs afresh, so index 1 is the
    // inner dialog in both passes.
    platform::TestDialogs dialogs;
    dialogs.AnswerModal([name](QWidget& d) {
      auto* button = d.findChild<QPushButton*>(name);
      EXPECT_NE(button, nullptr);
      if (button == nullptr) return platform::mrCancel;
      EXPECT_TRUE(button->isEnabled());
      button->click();
      return platform::mrCancel;
    });
    // The inner dialog needs no handler, only an answer that closes it; its caption is checked
    // afterwards.
    dialogs.Answer(platform::mrCancel);
    w.BitBtn4->click();
    ASSERT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(dialogs.Shown()[1].caption,
              std::string(name) == "BitBtnRulership" ? "TDD_Rules" : "TDD_Font");
  }
}

class SwissSettingsFromTheMainWindow : public MainWindowTestBase {
 protected:
  void TearDown() override {
    // The flag is global, so it is put back before the next test whatever this one did.
    SetSwissLibraryHiddenForTests(false);
    MainWindowTestBase::TearDown();
  }
};

TEST_F(SwissSettingsFromTheMainWindow, TheOptionsDialogsSwissEphemerisOpensTheSettings) {
  LoadSwissLibrary();
  // Without the library the test fails here, at its cause, and not later at a disabled button.
  ASSERT_TRUE(SwissBinding().loaded);
  RegisterSwissSettingsDialog();
  TForm1& w = ShownWithTable();
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& d) {
    auto* button = d.findChild<QPushButton*>("BitBtnSwiss");
    EXPECT_NE(button, nullptr);
    if (button == nullptr) return platform::mrCancel;
    EXPECT_TRUE(button->isEnabled());
    button->click();
    return platform::mrCancel;
  });
  dialogs.AnswerModal([&](QWidget& d) {
    EXPECT_EQ(d.font(), w.font());
    return platform::mrCancel;
  });
  w.BitBtn4->click();
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].caption, "TWW_Swess");
}

class DailyAspectsWindowTest : public DailyAspectsTestBase {};

TEST_F(DailyAspectsWindowTest, TheMainWindowsButtonOpensANewWindowOnEachPress) {
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  // An empty factory first, so that the button starts disabled even if an earlier test registered
  // the real window.
  RegisterWindowClass(TD_History::kClassName, {});
  w.Timer1Timer();
  ASSERT_NE(w.SpeedButtonDailyAspects, nullptr);
  EXPECT_FALSE(w.SpeedButtonDailyAspects->isEnabled());
  RegisterDailyAspectsWindow();
  w.Timer1Timer();
  ASSERT_TRUE(w.SpeedButtonDailyAspects->isEnabled());
  EXPECT_EQ(w.SpeedButtonDailyAspects->toolTip(), QString::fromUtf8("Аспекты на день"));
  w.SpeedButtonDailyAspects->click();
  // Unlike the natal wheel, this button makes a new window at each press, so two presses must
  // leave two visible ones.
  w.SpeedButtonDailyAspects->click();
  std::vector<TD_History*> shown;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<TD_History*>(top); d != nullptr && d->isVisible())
      shown.push_back(d);
  ASSERT_EQ(shown.size(), 2u);
  for (TD_History* d : shown) {
    EXPECT_EQ(d->font(), w.font());
    EXPECT_TRUE(d->windowFlags() & Qt::WindowStaysOnTopHint);
    // The window's texts are converted to code page 1251 before comparing, as is the expected
    // text, so both sides are in the same encoding.
    EXPECT_EQ(FromQt(d->windowTitle()), Cp1251(u8"Аспекты на день"));
    EXPECT_EQ(FromQt(d->BitBtn1->text()), Cp1251(u8"Пересчет"));
    EXPECT_FALSE(d->BitBtn7->isEnabled());
    EXPECT_TRUE(d->Memo1->isHidden());
    EXPECT_FALSE(d->CheckBox7->isChecked());
    // A new window starts with objects 0 to 9 chosen for the transits set, whatever the main
    // window shows.
    EXPECT_EQ(d->Settings.UseTrans, (ObjectSet{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  }
}

}  // namespace
}  // namespace pendrel::test
