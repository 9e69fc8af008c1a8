/*
 * Exercises the main window's view options window: how it loads from the settings, what each
 * control writes back, and which messages it sends out. The fixture opens it over a 12-bar
 * history, with a listener form recording the notifications. Tests that need an indicator put it
 * into slot 7 before Open, because the window builds its slot list when it is shown. Enabled
 * states are refreshed by Timer1Timer, which the tests call themselves after changing the
 * selection. The last test covers the main window's indicator picker, which uses the same slot.
 */
#include "shell/ui/view_options_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <tuple>

#include "figures/editing/time_series_export.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/price_index_frame.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/ui/indicator_dialogs.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_layout.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

using TMessage = std::tuple<int, std::intptr_t, std::intptr_t>;

// Records the messages sent to forms, with both arguments, in the order they arrive.
class TListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t a, std::intptr_t b) override {
    // Message 1433 is left out because the tests compare whole lists, which an extra entry would
    // upset.
    if (message != 1433) Messages.emplace_back(message, a, b);
    return true;
  }
  std::vector<TMessage> Messages;
};

class ViewOptionsWindowTest : public MainWindowTestBase {
 protected:
  // The window has to be shown and its history loaded before a test opens the options on it.
  void SetUp() override {
    MainWindowTestBase::SetUp();
    Shown();
    LoadHistory(12);
  }
  // The main history with an indicator in slot 7 (values 2, 4, 6, ... with
  // a gap at bar 3), shown, off the price scale.
  TTime_Set& WithIndicator() {
    TTime_Set& h = window_->BarTable().History();
    h.FieldNames[7] = "MA(3)";
    h.Slots.IndicatorSettings[7].SetKind(1);
    h.Slots.ScaleGroup[7] = 0;
    h.Slots.PanelIndex[7] = 0;
    h.ShownSlots.set(7);
    // 1e10 marks a bar without a value. The slot holds 2, 4, 1e10, 8 and so on up to 24 at bar 12.
    for (int k = 1; k <= h.BarCount(); ++k) h.Bar(k)->Fields[7] = k == 3 ? 1e10 : 2.0 * k;
    return h;
  }
  // Clears what opening has sent, so a test sees just the messages of its own actions. The pointer
  // is kept for ListRowOf, which needs Open to have run.
  RUR_S13_PD& Open() {
    view_ = ShowMainWindowView(*window_);
    listener_.Messages.clear();
    return *view_;
  }
  // Rows are looked up by name because unused slots are left out of the list, so a row number is
  // not a slot number. An absent name gives -1.
  int ListRowOf(const std::string& name) const {
    for (int i = 0; i < view_->CheckListBox1->count(); ++i)
      if (view_->CheckListBox1->ItemText(i) == name) return i;
    return -1;
  }
  // The message numbers without their arguments, for tests where order and count matter but the
  // arguments do not.
  std::vector<int> Numbers() const {
    std::vector<int> n;
    for (const auto& m : listener_.Messages) n.push_back(std::get<0>(m));
    return n;
  }

  RUR_S13_PD* view_ = nullptr;
  TListener listener_;
};

TEST_F(ViewOptionsWindowTest, OpensFromTheMainWindowLoadedFromTheSettings) {
  // These values are set before Open, so finding them in the controls proves that they were
  // loaded.
  Program().JapaneseDensity = 77;
  Program().TimeScaleDensity = 300;
  Program().VerificationShare = 40;
  window_->BarTable().ShowPriceBars = false;
  RUR_S13_PD& v = Open();
  EXPECT_TRUE(v.isVisible());
  EXPECT_EQ(v.Table, &window_->BarTable());
  EXPECT_EQ(v.Profile, window_->LbcProfile());
  EXPECT_EQ(v.ScrollTimer, window_->Timer5);
  EXPECT_EQ(FromQt(v.windowTitle()), platform::Cp1251(u8"Свойства"));
  EXPECT_EQ(FromQt(v.BitBtn4->text()), platform::Cp1251(u8"Обновить"));
  // Opacity is a byte over 255, here about 0.94. The tolerance of 0.01 is wider than one byte
  // step, about 0.004.
  EXPECT_NEAR(v.windowOpacity(), 240.0 / 255, 0.01);
  EXPECT_EQ(v.ScrollBar5->value(), 77);
  // The slider runs against the setting: a stored density of 300 puts it at 20.
  EXPECT_EQ(v.TrackBarGridD->value(), 20);
  EXPECT_EQ(v.SpinEdit6->value(), 40);
  EXPECT_FALSE(v.CheckBox1->isChecked());
  // Filling the controls makes Qt emit change signals; the checks that follow make sure none of
  // them was taken for an edit by the user.
  EXPECT_EQ(v.Updating, 0);
  // Loading wrote nothing and asked for nothing.
  EXPECT_TRUE(listener_.Messages.empty());
  EXPECT_EQ(window_->BarTable().ShowPriceBars, false);
  // The used slots in slot order, checked where shown.
  ASSERT_GE(v.CheckListBox1->count(), 4);
  EXPECT_EQ(v.CheckListBox1->ItemText(0), "Open");
  EXPECT_TRUE(v.CheckListBox1->Checked(ListRowOf("Close")));
  EXPECT_FALSE(v.CheckListBox1->Checked(ListRowOf("Open")));
  // A second show is the same window.
  EXPECT_EQ(ShowMainWindowView(*window_), &v);
}

TEST_F(ViewOptionsWindowTest, ControlsWriteTheirSettingsAndNotify) {
  RUR_S13_PD& v = Open();
  ProgramFlags& p = Program();
  // One control per row: the change, a test of the stored setting, and the exact messages
  // expected. Qt emits nothing when a control is set to the value it already has, so a new row
  // must choose a different one. An empty list means that the change has to be silent.
  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<bool()> stored;
    std::vector<int> messages;
  } cases[] = {
      {"top margin",
       [&] { v.SpinEdit2->setValue(12); },
       [&] { return p.ExpandMaxVForClose == 12; },
       {1349}},
      {"density far left",
       [&] { v.TrackBarGridD->setValue(20); },
       [&] { return p.TimeScaleDensity == 300; },
       {1349}},
      {"density far right",
       [&] { v.TrackBarGridD->setValue(300); },
       [&] { return p.TimeScaleDensity == 20; },
       {1349}},
      {"transparency",
       [&] { v.ScrollBarTransp->setValue(200); },
       [&] { return p.PD_AlphaBlendValue == 200; },
       {1408}},
      {"LBC at the last bar",
       [&] { v.CheckBox4->setChecked(!p.LbcAtLastBarAfterDownload); },
       [&] { return !v.CheckBox4->isChecked() == !p.LbcAtLastBarAfterDownload; },
       {}},
      {"countdown through Repaint",
       [&] { v.ComboBox5->setCurrentIndex(0); },
       [&] { return p.DisplayCountDown == 0; },
       {1349}},
      {"time form",
       [&] { v.ComboBoxTime->setCurrentIndex(1); },
       [&] { return p.TimeOrder == 1; },
       {1349}},
      {"header line",
       [&] { v.CheckBoxHeader->setChecked(false); },
       [&] { return !MainChartView().ShowHeader; },
       {1349}},
      {"ZAR width",
       [&] { v.SpinEdit7->setValue(5); },
       [&] { return MainChartView().UleLineWidth == 5; },
       {1349}},
      {"repeat speed, also the main window's timer",
       [&] { v.SpinEditScrSpeed->setValue(300); },
       [&] { return p.Mouse_Speed_Screen1 == 300 && window_->Timer5->Interval() == 300; },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one window and one listener, so the messages of the previous case are
    // dropped first.
    listener_.Messages.clear();
    c.change();
    EXPECT_TRUE(c.stored());
    EXPECT_EQ(Numbers(), c.messages);
  }
  // The margins are bytes: the edits stop at 255.
  v.SpinEdit3->setValue(300);
  // 300 does not fit in a byte; it must be held at 255 and not wrap round to 44.
  EXPECT_EQ(p.ExpandMinVForClose, 255);
}

TEST_F(ViewOptionsWindowTest, ShareZeroEmptiesTheDatePanelAndPutsTheEndOnTheLbc) {
  TPredictorProfile& profile = *window_->LbcProfile();
  profile.SetLbcPercent(50);
  RUR_S13_PD& v = Open();
  // A share above zero fills the date panel first, so the emptying below is a real change.
  v.SpinEdit6->setValue(20);
  EXPECT_FALSE(v.Panel1->text().isEmpty());
  listener_.Messages.clear();
  v.SpinEdit6->setValue(0);
  EXPECT_EQ(Program().VerificationShare, 0);
  EXPECT_TRUE(v.Panel1->text().isEmpty());
  // With no share to verify, the end of the verified stretch falls on the LBC itself.
  EXPECT_EQ(profile.VerifyEnd(), profile.Lbc());
  // The full tuples are compared, so the order of the three notifications and their zero arguments
  // are fixed too.
  EXPECT_EQ(listener_.Messages, (std::vector<TMessage>{{1383, 0, 0}, {1349, 0, 0}, {1374, 0, 0}}));
}

TEST_F(ViewOptionsWindowTest, IndicatorSlotEditsAndTheirButtons) {
  TTime_Set& h = WithIndicator();
  RUR_S13_PD& v = Open();
  // No slot selected: the slot buttons are off.
  v.CheckListBox1->setCurrentRow(-1);
  v.Timer1Timer();
  EXPECT_FALSE(v.Normalize->isEnabled());
  EXPECT_FALSE(v.SpeedButton4->isEnabled());
  EXPECT_FALSE(v.BitBtn3->isEnabled());

  // The close is in the price panel: no panel choice, no delete.
  v.CheckListBox1->setCurrentRow(ListRowOf("Close"));
  v.Timer1Timer();
  // isVisibleTo asks whether the box would show with its window, so the result does not depend on
  // the window being on screen.
  EXPECT_FALSE(v.ComboBox3->isVisibleTo(&v));
  EXPECT_FALSE(v.BitBtn3->isEnabled());
  EXPECT_FALSE(v.Normalize->isEnabled());
  EXPECT_TRUE(v.SpeedButton4->isEnabled());

  v.CheckListBox1->setCurrentRow(ListRowOf("MA(3)"));
  v.Timer1Timer();
  EXPECT_TRUE(v.ComboBox3->isVisibleTo(&v));
  EXPECT_TRUE(v.BitBtn3->isEnabled());
  EXPECT_TRUE(v.Normalize->isEnabled());
  // The only indicator outside the price panel: "Panel 5" stores "Panel 1".
  v.ComboBox3->setCurrentIndex(5);
  // Qt emits activated for a choice made by the user, not for setCurrentIndex, so the signal is
  // sent by hand.
  emit v.ComboBox3->activated(5);
  EXPECT_EQ(h.Slots.PanelIndex[7], 1);
  v.SpinEdit1->setValue(4);
  EXPECT_EQ(h.Slots.LineWidth[7], 4);
  // Unchecking hides the slot.
  v.CheckListBox1->SetChecked(ListRowOf("MA(3)"), false);
  EXPECT_FALSE(h.ShownSlots.test(7));

  // "?" against the close; the fixture's closes alternate around a sine.
  dialogs_.ClearShown();
  v.SpeedButton5->click();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].caption, "");
  // rfind with position 0 tests whether the text begins with "In ".
  EXPECT_EQ(dialogs_.Shown()[0].text.rfind("In ", 0), 0u);

  // Saving the slot hands its valued bars, in the view zone, to the export.
  TTimeSeriesExport exported;
  // Puts a recorder in place of the export window, so the series handed over can be examined.
  SaveTimeSeriesWindow() = [&exported](const TTimeSeriesExport& s) { exported = s; };
  v.SpeedButton4->click();
  EXPECT_EQ(exported.mode, 1);
  EXPECT_EQ(exported.caption, "");
  // The address is compared: the export has to refer to the history's own view zone.
  EXPECT_EQ(exported.zone, &h.ViewTimeZone());
  // 12 bars less the gap at bar 3 leave 11 pairs.
  ASSERT_EQ(exported.pairs.size(), static_cast<std::size_t>(h.BarCount() - 1));
  // With bar 3 skipped, the third pair (index 2) belongs to bar 4, whose value is 2 * 4 = 8.
  EXPECT_EQ(exported.pairs[2].first, h.Bar(4)->Moment);
  EXPECT_EQ(exported.pairs[2].second, 8);
}

TEST_F(ViewOptionsWindowTest, NormalizeDividesByTheChosenSlotAndLeavesGaps) {
  TTime_Set& h = WithIndicator();
  // Makes the divisor zero at one bar, so that bar has to end up as a gap.
  h.Bar(5)->Fields[kHigh] = 0;
  RUR_S13_PD& v = Open();
  v.CheckListBox1->setCurrentRow(ListRowOf("MA(3)"));
  v.Timer1Timer();
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TII_I2&>(w);
    EXPECT_EQ(FromQt(d.windowTitle()), platform::Cp1251(u8"Нормализуем на :"));
    EXPECT_EQ(FromQt(d.ComboBox1->currentText()), "Close");
    // Moves away from the offered "Close", so the result shows that the chosen slot is the
    // divisor.
    d.ComboBox1->setCurrentIndex(d.ComboBox1->findText("High"));
    d.BitBtn1->click();
    return platform::mrOk;
  });
  listener_.Messages.clear();
  v.Normalize->click();
  EXPECT_DOUBLE_EQ(h.Bar(1)->Fields[7], 2 / h.Bar(1)->Fields[kHigh]);
  // The gap mark is not a number to divide; it must come through unchanged.
  EXPECT_EQ(h.Bar(3)->Fields[7], 1e10);
  // A divisor of 0 gives no value.
  EXPECT_EQ(h.Bar(5)->Fields[7], 1e10);
  const std::vector<int> n = Numbers();
  // Stops the test here if there are too few messages, as the next two lines index the list.
  ASSERT_GE(n.size(), 2u);
  EXPECT_EQ(n[0], 1350);
  EXPECT_EQ(n[1], 1349);

  // Cancel divides nothing.
  const double before = h.Bar(1)->Fields[7];
  dialogs_.Answer(platform::mrCancel);
  v.Normalize->click();
  EXPECT_EQ(h.Bar(1)->Fields[7], before);
}

TEST_F(ViewOptionsWindowTest, DelAllDeletesOnlyTheIndicatorsThereAre) {
  TTime_Set& h = WithIndicator();
  RUR_S13_PD& v = Open();
  const int rows = v.CheckListBox1->count();
  v.BitBtnDelAll->click();
  EXPECT_EQ(h.FieldNames[7], "");
  // Kind -1 is what a cleared slot reports. The price field checked next must keep its name.
  EXPECT_EQ(h.Slots.IndicatorSettings[7].Kind(), -1);
  EXPECT_EQ(h.FieldNames[kClose], "Close");
  // One indicator was there, so the list gets shorter by exactly one row.
  EXPECT_EQ(v.CheckListBox1->count(), rows - 1);
  EXPECT_EQ(Numbers().front(), 1350);
}

TEST_F(ViewOptionsWindowTest, IndicatorFromMainWindowThroughThePriceIndexFrames) {
  // The picker has to be registered before ChooseMainWindowIndicator can open it.
  RegisterMainWindowIndicatorPicker();
  TTime_Set& h = WithIndicator();
  // A recognisable value: finding 9 in the chosen record shows that slot 7's settings were copied
  // into it.
  h.Slots.IndicatorSettings[7].SetStdField(9);
  TPriceIndexRecord chosen;
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<RUR_S13_Main&>(w);
    EXPECT_EQ(d.ListBox1->currentRow(), 0);
    // The indicator is the last entry of the list, as the kind and field checked below confirm.
    d.ListBox1->setCurrentRow(d.ListBox1->count() - 1);
    d.BitBtn1->click();
    return platform::mrOk;
  });
  ASSERT_TRUE(ChooseMainWindowIndicator(&h, chosen));
  EXPECT_EQ(chosen.Kind(), 1);
  EXPECT_EQ(chosen.StdField(), 9);
  const int remembered = MainWindowIndicatorIndex();
  EXPECT_GT(remembered, 0);

  // The remembered item comes back; without a selection OK stays off, and
  // Cancel leaves the record alone.
  dialogs_.AnswerModal([remembered](QWidget& w) {
    auto& d = static_cast<RUR_S13_Main&>(w);
    EXPECT_EQ(d.ListBox1->currentRow(), remembered);
    d.ListBox1->setCurrentRow(-1);
    // OK follows the selection when the timer handler runs, not at the moment the row is cleared.
    d.Timer1Timer();
    EXPECT_FALSE(d.BitBtn1->isEnabled());
    return platform::mrCancel;
  });
  TPriceIndexRecord untouched;
  // Kind 5 is a marker; a cancel that wrote to the record would change it.
  untouched.SetKind(5);
  EXPECT_FALSE(ChooseMainWindowIndicator(&h, untouched));
  EXPECT_EQ(untouched.Kind(), 5);
}

}  // namespace
}  // namespace pendrel::test
