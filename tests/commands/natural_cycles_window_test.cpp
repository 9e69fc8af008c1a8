// The "Natural Cycles" window as the start makes it and the main window's
// "Natural Cycles" button shows it: its controls, the main window's box that
// switches the curves on, back testing, the free period, the captions, the
// settings file shared with the neural-net generators, "St", the intraday
// groups and the notifications.
#include "models/spectrum/ui/natural_cycles_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/main_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/notifications.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/shared_dialogs.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"
#include "shell/strategy_elements.h"
#include "shell/ui/style_dialogs.h"
#include "shell/ui/window_registry.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

// Every test here begins with Start, which fills window_, the bar history and the table before
// anything else is touched. The window under test is reached as the program reaches it, through
// the registry and the main window's own controls, while Paint and Pixels turn its drawing into a
// number that can be checked. Pixels reads image_, so Paint has to run first.
class NaturalCyclesWindowTest : public MainWindowTestBase {
 protected:
  // Strategy elements are reached through free functions, outside the fixture, so one left by the
  // "St" test could be what StrategyElement(1) returns in a later test. They are cleared while the
  // main window still exists.
  void TearDown() override {
    ClearStrategyElements();
    MainWindowTestBase::TearDown();
  }
  // The start: the main window made, the natural-cycles window made on it,
  // then the first show hands it the main window; `n` bars (from 2 January
  // 2017, daily, or hourly).
  TTTPD_Basic_Cycle* Start(int n = 800, bool hourly = false) {
    // Registration comes first because CreateWindowOfClass finds the window by its class name. The
    // cast gives null for any other class, which the tests check before using the result.
    RegisterNaturalCyclesWindow();
    TForm1& w = Unshown();
    auto* made =
        qobject_cast<TTTPD_Basic_Cycle*>(CreateWindowOfClass(TTTPD_Basic_Cycle::kClassName, &w));
    EXPECT_NE(made, nullptr);
    // This must precede w.show(), since the first show is what passes the main window to the
    // startup windows.
    AddStartupWindow(TTTPD_Basic_Cycle::kFormName, made, false);
    w.show();
    LoadHistory(n);
    TTime_Set& h = w.BarTable().History();
    if (hourly) {
      // Moments are in centuries, so DayInCenturies / 24 is one hour, and bars count from 1. Bar 1
      // gets an offset of 0 and keeps its moment, so it stays a fixed base while the loop rewrites
      // the rest; bar 25 lands 24 hours, one day, after it.
      for (int i = 1; i <= h.BarCount(); ++i)
        h.Bar(i)->Moment = h.Bar(1)->Moment + (i - 1) * DayInCenturies / 24;
      // The tick, the range and the axis still describe daily bars at this point. They are rebuilt
      // from the new moments before SetTimeRange below reads FirstBarTime and LastBarTime.
      h.TimeTick = DayInCenturies / 24;
      h.ComputeTimeRange();
      h.BuildTimeAxis(h.LastBarTime);
    }
    w.BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime);
    EXPECT_EQ(w.BarTable().Reallocate(n), TReallocation::Done);
    w.BarCount = n;
    ViewWholeTable(w);
    w.Timer1Timer();
    InstallMainWindowCommands(w);
    return made;
  }
  // A click toggles the box and runs its handler, so calling this a second time would switch the
  // curves off again.
  void SwitchOn() { window_->CheckBox7->click(); }
  void Paint() {
    // A fresh white image each time keeps pixels of an earlier paint out of the next count.
    image_ = White(kWidth, kHeight);
    platform::TCanvas canvas(&image_);
    window_->PaintBoxMPaint(window_->PaintBoxM, canvas);
  }
  // Counts exact matches, so a pixel blended with the background is not included.
  int Pixels(platform::TColor color) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += At(image_, x, y) == color;
    return n;
  }
  // Returns a copy, so a snapshot taken before a recalculation can be compared with the values
  // after it.
  static std::vector<double> Values(const TQoraDoubleList& list) {
    return {list.Items().begin(), list.Items().end()};
  }
  // The widget must be a check box, a label or a group box: the first two casts are tested, and
  // whatever remains is taken as a group box.
  static std::string Text(const QWidget* w) {
    if (const auto* box = qobject_cast<const QCheckBox*>(w)) return box->text().toStdString();
    if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text().toStdString();
    return qobject_cast<const QGroupBox*>(w)->title().toStdString();
  }

  static constexpr int kWidth = 800, kHeight = 600;
  QImage image_;
};

TEST_F(NaturalCyclesWindowTest, TheButtonShowsTheStartWindowWithItsDefaults) {
  TTTPD_Basic_Cycle* n = Start();
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(n->isVisible());
  auto* button = window_->findChild<QAbstractButton*>("SpeedButton69");
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_TRUE(n->isVisible());
  EXPECT_EQ(n->windowTitle(), "Natural Cycles");
  EXPECT_TRUE(n->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_NEAR(n->windowOpacity(), 235.0 / 255, 0.01);
  struct Spin {
    QSpinBox* spin;
    int min, max, value;
  } spins[] = {{n->SpinEdit1, 1, 100, 12},
               {n->SpinEdit2, 1, 100, 3},
               {n->SpinEdit3, 5, 100000, 100},
               {n->SpinEdit4, 2, 250, 10},
               {n->SpinEdit5, 1, 7, 1}};
  for (const Spin& s : spins) {
    SCOPED_TRACE(s.spin->objectName().toStdString());
    EXPECT_EQ(s.spin->minimum(), s.min);
    EXPECT_EQ(s.spin->maximum(), s.max);
    EXPECT_EQ(s.spin->value(), s.value);
  }
  // The default is 40 * kNaturalYearDays / 12, forty twelfths of a year expressed in days; the
  // settings test below spells out the same formula.
  EXPECT_NEAR(n->FreePeriod, 1217.474, 1e-3);
  EXPECT_EQ(Text(n->GroupBox6), "Free Cycle, Period=" + PeriodToStr(0, n->FreePeriod));
  // Nothing is computed until the main window's box is checked.
  EXPECT_EQ(n->Curves[0].Values.Count(), 0);
}

TEST_F(NaturalCyclesWindowTest, TheMainWindowsBoxComputesAndDrawsTheShownCurves) {
  TTTPD_Basic_Cycle* n = Start();
  ASSERT_NE(n, nullptr);
  // Choosing a curve while the main window's box is off stores the choice but computes and paints
  // nothing, as the next three checks show.
  n->CheckBox5->click();  // "Weekly", pink
  EXPECT_EQ(n->Curves[3].Values.Count(), 0);
  Paint();
  // Colors hold blue, green, red from the high byte down: 0x8000FF is red FF, green 00, blue 80,
  // the pink of "Weekly".
  EXPECT_EQ(Pixels(0x8000FF), 0);
  SwitchOn();
  const std::int32_t axis = window_->BarTable().History().TimeAxis.Count();
  // A computed curve has one value for each point of the time axis, while an unchecked one such as
  // Curves[1] stays empty.
  EXPECT_EQ(n->Curves[0].Values.Count(), axis);
  EXPECT_EQ(n->Curves[3].Values.Count(), axis);
  EXPECT_EQ(n->Curves[1].Values.Count(), 0);
  EXPECT_TRUE(n->Curves[3].Shown);
  EXPECT_EQ(n->Curves[3].Name, "Weekly");
  EXPECT_EQ(Text(n->Panel1), "Daily");
  Paint();
  // A lower bound rather than an exact count, because the number of pixels depends on the curve's
  // shape and line width.
  EXPECT_GT(Pixels(0x8000FF), 30);
  // A width edit redraws without recomputing.
  const std::vector<double> weekly = Values(n->Curves[3].Values);
  n->SpinEdit8->setValue(4);
  EXPECT_EQ(n->Curves[3].Width, 4);
  EXPECT_EQ(Values(n->Curves[3].Values), weekly);
  window_->CheckBox7->click();
  Paint();
  EXPECT_EQ(Pixels(0x8000FF), 0);
}

TEST_F(NaturalCyclesWindowTest, CaptionsFollowTheEndBarAndThePattern) {
  TTTPD_Basic_Cycle* n = Start();
  ASSERT_NE(n, nullptr);
  SwitchOn();
  // 800 days from 2 January 2017 end on 12 March 2019.
  EXPECT_EQ(Text(n->Panel2), "2019 2009 1999 1989 ...");
  EXPECT_EQ(Text(n->CheckBox4), "Annual + Decennial pattern");
  EXPECT_EQ(Text(n->CheckBox6), "Seasonal-Weekly (March pattern)");
  // This box sets the step between the listed years. The default 10 gives 2019, 2009, 1999; with 7
  // the list runs 2019, 2012, 2005, 1998, and "Decennial" gives way to "7 y".
  n->SpinEdit4->setValue(7);
  EXPECT_EQ(Text(n->CheckBox4), "Annual + 7 y pattern");
  EXPECT_EQ(Text(n->Panel2), "2019 2012 2005 1998 ...");
}

TEST_F(NaturalCyclesWindowTest, BackTestingFitsToTheLbc) {
  TTTPD_Basic_Cycle* n = Start();
  ASSERT_NE(n, nullptr);
  SwitchOn();
  const std::vector<double> to_last = Values(n->Curves[0].Values);
  // Without an LBC back testing computes nothing and keeps the curves.
  n->CheckBox13->click();
  EXPECT_EQ(Values(n->Curves[0].Values), to_last);
  window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(500)->Moment);
  // Moving the value away and back forces a recalculation with the LBC in place, yet ends on the
  // setting used for to_last. The LBC is then the one difference between the two results.
  n->SpinEdit1->setValue(11);
  n->SpinEdit1->setValue(12);
  const std::vector<double> to_lbc = Values(n->Curves[0].Values);
  EXPECT_NE(to_lbc, to_last);
  // The caption's year is the LBC bar's: 500 days from 2 January 2017.
  EXPECT_EQ(Text(n->Panel2).substr(0, 4), "2018");
  n->CheckBox13->click();
  EXPECT_EQ(Values(n->Curves[0].Values), to_last);
}

TEST_F(NaturalCyclesWindowTest, TheFreePeriodVariesAndIsEdited) {
  TTTPD_Basic_Cycle* n = Start();
  ASSERT_NE(n, nullptr);
  n->CheckBox3->click();
  SwitchOn();
  const std::vector<double> before = Values(n->Curves[6].Values);
  const double period = n->FreePeriod;
  n->SpinButton1Up->click();
  EXPECT_NEAR(n->FreePeriod, period * 1.002, 1e-9);
  EXPECT_NE(Values(n->Curves[6].Values), before);
  n->SpinButton1Down->click();
  // Up and down do not cancel: 1.002 * 0.998 is 0.999996, so 1217.474 ends near 1217.469.
  EXPECT_NEAR(n->FreePeriod, period * 1.002 * 0.998, 1e-9);
  // The answer is queued before the click because the dialog is modal and the click does not
  // return until it closes.
  dialogs_.AnswerModal([](QWidget& d) {
    auto& dialog = static_cast<TDD_Period&>(d);
    EXPECT_EQ(dialog.windowTitle(), "Free Cycle");
    dialog.ListBox1->setCurrentRow(TDD_Period::kDays);
    dialog.NumInp1->SetValue(300);
    return static_cast<int>(platform::mrOk);
  });
  n->SpeedButton1->click();
  EXPECT_NEAR(n->FreePeriod, 300, 1e-9);
  EXPECT_EQ(Text(n->GroupBox6), "Free Cycle, Period=" + PeriodToStr(0, 300));
}

TEST_F(NaturalCyclesWindowTest, SettingsFileKeepsTheControlsAndIsFoundInAnyCase) {
  TTTPD_Basic_Cycle* n = Start();
  ASSERT_NE(n, nullptr);
  n->SpinEdit1->setValue(20);
  n->SpinEdit3->setValue(77);  // not kept
  n->CheckBox12->setChecked(true);
  n->FreePeriod = 250.5;
  n->BitBtn1->click();
  const std::string file = ProgramFilePath("Ini") + "Natural_Cycles.ini";
  ASSERT_FALSE(platform::FindFileIgnoringCase(file).empty());
  {
    TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadFloat("OPTIONS", "FreePeriod", 0), 250.5);
    std::vector<std::string> keys;
    ini.ReadSection("CONTROLS", keys);
    ASSERT_EQ(keys.size(), 27u);
    EXPECT_EQ(keys.front(), "SpinEdit1");
    // SpinEdit3 is not written, so SpinEdit5 moves up to index 3.
    EXPECT_EQ(keys[3], "SpinEdit5");
    EXPECT_EQ(keys.back(), "CheckBox12");
  }
  // A newly constructed window reads the file by itself, without a main window. SpinEdit3 shows
  // its default 100, not the 77 typed above.
  TTTPD_Basic_Cycle again;
  EXPECT_EQ(again.SpinEdit1->value(), 20);
  EXPECT_EQ(again.SpinEdit3->value(), 100);
  EXPECT_TRUE(again.CheckBox12->isChecked());
  EXPECT_EQ(again.FreePeriod, 250.5);

  // The generators' lower-case name is the same file.
  std::filesystem::rename(platform::NativePath(file),
                          platform::NativePath(ProgramFilePath("Ini") + "natural_cycles.ini"));
  TTTPD_Basic_Cycle lower;
  EXPECT_EQ(lower.FreePeriod, 250.5);

  // Values that cannot be read, and a period without a phase, leave the
  // current ones: here the defaults.
  for (const char* period : {"long", "0", "-30", "inf"}) {
    SCOPED_TRACE(period);
    {
      // The inner block closes the file before the next window reads it. "many" replaces the
      // stored 20, so the 12 expected below is the constructor's default and not a leftover.
      TSpecIniFile bad(TTTPD_Basic_Cycle::SettingsFile());
      bad.WriteString("CONTROLS", "SpinEdit1", "many");
      bad.WriteString("OPTIONS", "FreePeriod", period);
      bad.UpdateFile();
    }
    TTTPD_Basic_Cycle unreadable;
    EXPECT_EQ(unreadable.SpinEdit1->value(), 12);
    EXPECT_NEAR(unreadable.FreePeriod, 40 * kNaturalYearDays / 12, 1e-9);
  }
}

TEST_F(NaturalCyclesWindowTest, StPutsTheFirstShownCurveIntoTheStrategy) {
  TTTPD_Basic_Cycle* n = Start();
  ASSERT_NE(n, nullptr);
  n->CheckBox1->click();  // off: the first shown curve is then "Weekly"
  n->CheckBox5->click();
  SwitchOn();
  std::string offered;
  dialogs_.AnswerModal([&](QWidget& d) {
    offered = static_cast<RUR_S31&>(d).Edit1->text().toStdString();
    return static_cast<int>(platform::mrOk);
  });
  n->BitBtn2->click();
  EXPECT_EQ(offered, "Weekly");
  auto* curve = dynamic_cast<TCurveTScaleElement*>(StrategyElement(1));
  ASSERT_NE(curve, nullptr);
  // The starting bounds lie far outside the data, so the first point replaces both. The curve is
  // expected scaled to run exactly from 0 to 1.
  double low = 1e300;
  double high = -1e300;
  for (std::int32_t i = 0; i < curve->Points.Count(); ++i) {
    low = std::min(low, curve->Points.Get(i).Y);
    high = std::max(high, curve->Points.Get(i).Y);
  }
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(curve->Points.Count(), window_->BarTable().History().TimeAxis.Count() - 1);
}

TEST_F(NaturalCyclesWindowTest, IntradayHistoriesSwapTheGroups) {
  TTTPD_Basic_Cycle* n = Start(600, true);
  ASSERT_NE(n, nullptr);
  // A child of a hidden window reports isVisible() as false, so the window has to be shown before
  // its groups are checked.
  n->show();
  n->CheckBox5->click();  // a daily curve: not an intraday one
  SwitchOn();
  EXPECT_EQ(n->Mode, 1);
  EXPECT_EQ(Text(n->Panel1), "Intraday");
  EXPECT_TRUE(n->GroupBox4->isVisible());
  EXPECT_TRUE(n->GroupBox2->isVisible());
  EXPECT_FALSE(n->GroupBox1->isVisible());
  EXPECT_FALSE(n->GroupBox5->isVisible());
  EXPECT_EQ(n->Curves[0].Name, "Diurnal/Dominant cycle");
  EXPECT_GT(n->Curves[0].Values.Count(), 0);
  // "Weekly" is checked, yet curves 3 to 7 stay empty in intraday mode.
  for (int c = 3; c < 8; ++c) EXPECT_EQ(n->Curves[static_cast<std::size_t>(c)].Values.Count(), 0);
}

// A new one-minute history of a market that trades round the clock (1,440
// bars a day): the main window's estimate of the bars per day, which counts
// the bars after the first of each local day, becomes the window's dominant
// cycle and its label; a daily history leaves both as they were.
TEST_F(NaturalCyclesWindowTest, ANewIntradayHistoryShowsItsBarsPerDay) {
  TTTPD_Basic_Cycle* n = Start(60);
  ASSERT_NE(n, nullptr);
  window_->PrepareForNewPriceHistory();
  EXPECT_EQ(n->SpinEdit3->value(), 100);
  EXPECT_EQ(Text(n->Label3), "bars");

  TTime_Set& h = window_->BarTable().History();
  h.ClearBars();
  h.TimeTick = DayInCenturies / 1440;
  const double start = DateToCenturies(2021, 3, 1, 0);
  // Three days of 1,440 bars plus 30 more, 4,350 in total. The short remainder must not pull the
  // estimate below 1,439, which is 1,440 less the first bar of the day.
  for (int i = 0; i < 3 * 1440 + 30; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = start + i * DayInCenturies / 1440;
    for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = 100 + std::sin(i / 50.0);
    ASSERT_TRUE(h.AddBar(std::move(bar)));
  }
  h.ComputeTimeRange();
  h.BuildTimeAxis(h.LastBarTime);
  window_->BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime);
  window_->PrepareForNewPriceHistory();
  EXPECT_EQ(n->SpinEdit3->value(), 1439);
  EXPECT_EQ(Text(n->Label3), "bars(diurnal=1439)");
}

TEST_F(NaturalCyclesWindowTest, NotificationsRecalculate) {
  TTTPD_Basic_Cycle* n = Start();
  ASSERT_NE(n, nullptr);
  SwitchOn();
  window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(400)->Moment);
  // setChecked does not emit clicked, unlike click(), so the curves stay as they were and the
  // broadcast alone accounts for the change.
  n->CheckBox13->setChecked(true);  // no recalculation by itself
  const std::vector<double> before = Values(n->Curves[0].Values);
  BroadcastToForms(1374, 1001, 0);
  const std::vector<double> after = Values(n->Curves[0].Values);
  EXPECT_NE(after, before);
  n->CheckBox13->setChecked(false);
  // With back testing off again, this message brings back exactly the values fitted to the last
  // bar.
  BroadcastToForms(1352, 0, 0);
  EXPECT_EQ(Values(n->Curves[0].Values), before);
}

}  // namespace
}  // namespace pendrel::test
