// The "Turbo Cycles" window as the user opens it from the main window's
// "Advanced" menu: its controls, the cycle grid, hand-made cycles through
// the Add Cycle dialog, the task file, what each control recomputes, the
// notifications, the projection on the main chart, "Into Strategy", and the
// back testing reached from it (the results viewer with "Set Model", the
// models library) with the back-testing window's own run.
#include "models/spectrum/ui/turbo_cycles_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/main_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "models/spectrum/turbo_cycles/turbo_back_test.h"
#include "models/spectrum/ui/turbo_back_test_window.h"
#include "platform/check_list_box.h"
#include "platform/shape.h"
#include "shell/lbc_profile.h"
#include "shell/strategy_elements.h"
#include "shell/ui/style_dialogs.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

// Works as a user would: Open() triggers the menu item and finds the window that appears, and the
// helpers then answer dialogs, read the grid or paint the chart. The windows found are kept in
// opened_, for the search as well as for TearDown.
class TurboCyclesWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<TTTPD_Turbo_Spectrum10>& w : opened_) delete w.data();
    // Back-testing windows are opened from the model window and are not in opened_, so they are
    // found by their type. The loop runs over a list returned by value, which deleting the widgets
    // does not change.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<TTTPD_Turbo_Spectrum_BT*>(top) != nullptr) delete top;
    // The strategy elements are kept outside the windows, so an element added by "Into Strategy"
    // would still be there for the next test.
    ClearStrategyElements();
    MainWindowTestBase::TearDown();
  }
  // The main window over 600 daily bars with its commands, the LBC at bar
  // 450; then the user's "Advanced" > "Turbo Cycles".
  TTTPD_Turbo_Spectrum10* Open() {
    // Prepares the main window unless it exists already. A test that needs another history can
    // therefore set it up itself and call Open() afterwards, as the intraday test does.
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(600);
      InstallMainWindowCommands(w);
      RegisterTurboCyclesWindow();
      w.BarTable().BarsFilled = true;
      w.LbcProfile()->SetLbc(w.BarTable().History().Bar(450)->Moment);
      w.Timer1Timer();
    }
    auto* item = window_->findChild<QAction*>("TurboCycles1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TTTPD_Turbo_Spectrum10* made = nullptr;
    // Takes the top-level window of this type that is neither released nor known from an earlier
    // call. With two windows open, this is what makes the second call return the second one.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TTTPD_Turbo_Spectrum10*>(top);
          c != nullptr && !c->Released() && !Opened(c))
        made = c;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  bool Opened(const TTTPD_Turbo_Spectrum10* w) const {
    for (const auto& o : opened_)
      if (o.data() == w) return true;
    return false;
  }
  static std::vector<double> Values(const TQoraDoubleList& list) {
    return {list.Items().begin(), list.Items().end()};
  }
  // A cell without an item gives an empty string, the same as an item with empty text, so callers
  // need no check for null.
  static std::string Cell(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item != nullptr ? item->text().toStdString() : std::string();
  }
  // The Add Cycle dialog answered with a value and unit, its preset kept.
  void AnswerCycle(double value, TCycleUnit unit, std::string* preset = nullptr) {
    // The function runs when the dialog opens, after AnswerCycle has returned, so value and unit
    // are captured by copy. Of the preset only the pointer is copied: the caller's string must
    // still exist at the click.
    dialogs_.AnswerModal([=](QWidget& w) {
      auto& d = static_cast<TDD_Add_Cycle&>(w);
      if (preset != nullptr)
        *preset = FloatToAdaptive(false, d.NumInp1->Value()) + " " +
                  d.ComboBox1->currentText().toStdString();
      // The preset has been read by now; these two lines overwrite the value and unit it was read
      // from. The unit's number serves as the index in the combo box, so both have to keep the
      // same order.
      d.NumInp1->SetValue(value);
      d.ComboBox1->setCurrentIndex(static_cast<int>(unit));
      return static_cast<int>(platform::mrOk);
    });
  }
  void Paint() {
    image_ = White(kWidth, kHeight);
    platform::TCanvas canvas(&image_);
    window_->PaintBoxMPaint(window_->PaintBoxM, canvas);
  }
  // The colour has to match exactly, which leaves blended pixels out. A count of 0 therefore says
  // that the plain colour does not occur in the image.
  int Pixels(platform::TColor color) const {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) n += At(image_, x, y) == color;
    return n;
  }

  static constexpr int kWidth = 800, kHeight = 600;
  QImage image_;
  std::vector<QPointer<TTTPD_Turbo_Spectrum10>> opened_;
};

TEST_F(TurboCyclesWindowTest, OpensFromTheAdvancedMenuWithItsDefaults) {
  TTTPD_Turbo_Spectrum10* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Turbo Cycles 1");
  EXPECT_EQ(w->Tag, kModelWindowOpenTag);
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_FALSE(w->SeparatePanel());
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), "Turbo Cycles 1");
  EXPECT_EQ(w->InfoShape->BrushColor(), w->LineColor());
  struct Spin {
    QSpinBox* spin;
    int min, max, value;
  } spins[] = {{w->SpinEdit5, 0, 100, 5},
               {w->SpinEdit3, 1, 50, 12},
               {w->SpinEdit1, -1000000, 100, 6},
               {w->SpinEdit6, 100, 1000000, 750},
               {w->SpinEdit4, 0, 90, 7}};
  for (const Spin& s : spins) {
    SCOPED_TRACE(s.spin->objectName().toStdString());
    EXPECT_EQ(s.spin->minimum(), s.min);
    EXPECT_EQ(s.spin->maximum(), s.max);
    EXPECT_EQ(s.spin->value(), s.value);
  }
  struct Number {
    TNumInp* box;
    double min, max, value;
  } numbers[] = {{w->SpinEdit2, 0.1, 100, 3},
                 {w->ComboBox2, 0, 100, 0},
                 {w->ComboBox1, 0, 100, 0},
                 {w->NumInp1, 0.05, 50, 0.25}};
  for (const Number& n : numbers) {
    SCOPED_TRACE(n.box->objectName().toStdString());
    EXPECT_EQ(n.box->Min(), n.min);
    EXPECT_EQ(n.box->Max(), n.max);
    EXPECT_EQ(n.box->Value(), n.value);
  }
  EXPECT_EQ(w->TrackBar1->value(), 70);
  EXPECT_EQ(w->ComboBox3->currentText(), "Indicator");
  EXPECT_FALSE(w->SpeedButton6->isHidden());
  EXPECT_TRUE(w->NumInp1->isHidden());
  // The second kind swaps the button for the number box. The checks use isHidden(), which reports
  // the control's own state whether or not its window is on the screen.
  w->ComboBox3->setCurrentIndex(1);
  EXPECT_TRUE(w->SpeedButton6->isHidden());
  EXPECT_FALSE(w->NumInp1->isHidden());

  // The first recomputation: the projection over the whole time axis and
  // the daily grid with its days column.
  const TTime_Set& h = window_->BarTable().History();
  ASSERT_NE(w->Model(), nullptr);
  // The projection is two entries longer than the time axis. Entry 0 holds no value but the
  // missing mark, as the test of "Inverse Diagram" shows.
  EXPECT_EQ(w->Model()->Projection.Count(), h.TimeAxis.Count() + 2);
  EXPECT_FALSE(w->Model()->Cycles.empty());
  EXPECT_EQ(w->StringGrid1->columnCount(), 4);
  EXPECT_EQ(w->StringGrid1->horizontalHeaderItem(3)->text(), "Period (days)");
  EXPECT_EQ(w->GroupBox1->title().toStdString(),
            "Dominant Cycles (total=" + std::to_string(w->Model()->Cycles.size()) + " cycles)");
  EXPECT_EQ(Cell(*w->StringGrid1, 0, 0), "use");

  // The second window counts both in its caption.
  TTTPD_Turbo_Spectrum10* second = Open();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->windowTitle(), "Turbo Cycles 2");
  // Both windows draw on the same main chart, where different colours keep their curves apart.
  EXPECT_NE(second->LineColor(), w->LineColor());
}

TEST_F(TurboCyclesWindowTest, HandMadeCyclesComeThroughTheAddCycleDialog) {
  TTTPD_Turbo_Spectrum10* w = Open();
  ASSERT_NE(w, nullptr);
  std::string preset;
  AnswerCycle(2, TCycleUnit::kWeeks, &preset);
  w->BitBtn2->click();
  EXPECT_EQ(preset, "100.0 Days");
  // Two weeks are stored as 14 days. The fields are separated by tabs: 1 for a cycle in use, then
  // the period, where D marks days. Unchecking the cycle later turns the 1 into 0.
  EXPECT_EQ(w->ManualCycles, std::vector<std::string>{"1\t14.0D\t100"});
  ASSERT_EQ(w->CheckListBox1->count(), 1);
  EXPECT_EQ(w->CheckListBox1->ItemText(0), "14.0 days");
  EXPECT_TRUE(w->CheckListBox1->Checked(0));
  // In use, it stands first in the grid, as a manual cycle.
  EXPECT_EQ(Cell(*w->StringGrid1, 0, 1), "14.0 days");
  EXPECT_EQ(Cell(*w->StringGrid1, 0, 2), "Manual.");
  EXPECT_EQ(Cell(*w->StringGrid1, 0, 3), "");

  // The preset stays 100 days; 30 bars make a bar period.
  AnswerCycle(30, TCycleUnit::kBars, &preset);
  w->BitBtn2->click();
  EXPECT_EQ(preset, "100.0 Days");
  // A period in bars is stored without the D, so 30 bars give "30.0" where 30 days would end in D.
  EXPECT_EQ(w->ManualCycles.back(), "1\t30.0\t100");
  // A cancelled dialog adds nothing.
  dialogs_.Answer(platform::mrCancel);
  w->BitBtn2->click();
  EXPECT_EQ(w->ManualCycles.size(), 2u);

  // Unchecked, a manual cycle is neither listed nor used.
  const std::size_t listed = w->Model()->Cycles.size();
  // Changing the check mark is enough: the stored line and the list of the model's cycles follow
  // at once, without a button.
  w->CheckListBox1->SetChecked(0, false);
  EXPECT_EQ(w->ManualCycles[0], "0\t14.0D\t100");
  EXPECT_EQ(w->Model()->Cycles.size(), listed - 1);
  // With the 14-day cycle out, the other manual one moves up to the first place, still ahead of
  // the cycles that were found by the calculation.
  EXPECT_EQ(w->Model()->Cycles[0], "1\t30.0\t100");

  w->CheckListBox1->setCurrentRow(1);
  // Deletes the selected line, here the 30 bars in row 1. The unchecked 14-day cycle stays,
  // because being out of use does not remove it from the list.
  w->BitBtn3->click();
  EXPECT_EQ(w->ManualCycles, std::vector<std::string>{"0\t14.0D\t100"});
  w->BitBtn4->click();
  EXPECT_TRUE(w->ManualCycles.empty());
  EXPECT_EQ(w->CheckListBox1->count(), 0);
}

TEST_F(TurboCyclesWindowTest, WhatEachControlRecomputes) {
  TTTPD_Turbo_Spectrum10* w = Open();
  ASSERT_NE(w, nullptr);
  // A double click on "Status" lasts until the selection is made again.
  ASSERT_GT(w->StringGrid1->rowCount(), 0);
  const std::vector<double> before = Values(w->Model()->Projection);
  // The grid's signal is emitted directly, with row and column as a double click would give them.
  // No mouse position has to be worked out for the cell.
  emit w->StringGrid1->cellDoubleClicked(0, 0);
  EXPECT_EQ(Cell(*w->StringGrid1, 0, 0), "no");
  EXPECT_NE(Values(w->Model()->Projection), before);
  emit w->StringGrid1->cellDoubleClicked(0, 1);  // not the status column
  EXPECT_EQ(Cell(*w->StringGrid1, 0, 0), "no");
  // Going from 5 to 4 makes the selection anew, and the cycle switched off by hand is in use
  // again.
  w->SpinEdit5->setValue(4);
  EXPECT_EQ(Cell(*w->StringGrid1, 0, 0), "use");

  // "Inverse Diagram" down, a new "Overtones" refits to the negation of
  // what a full recomputation gives with the button up.
  w->SpeedButtonFlip->click();
  // Set while the button is down, so this result comes from the refit. The click below lifts the
  // button and gives the plain curve with the same 6 overtones to compare with.
  w->SpinEdit3->setValue(6);
  const std::vector<double> inverted = Values(w->Model()->Projection);
  w->SpeedButtonFlip->click();
  const std::vector<double> plain = Values(w->Model()->Projection);
  // The sizes must agree before the loop below uses one index for both lists, hence the assertion
  // that ends the test.
  ASSERT_EQ(inverted.size(), plain.size());
  // Entry 0 is the missing mark in the inverted curve too, so inverting must leave that mark
  // alone. The comparison of negated values starts at 1 for this reason.
  EXPECT_TRUE(IsMissing(inverted[0]));
  for (std::size_t i = 1; i < plain.size(); ++i) ASSERT_EQ(inverted[i], -plain[i]) << i;

  // "E(P)" only refits: the spectrum stays as it was.
  const double amplitude = w->Model()->Engine->Spectrum.Get(100).Y;
  w->ComboBox2->SetValue(1);
  // The signal is emitted by hand after SetValue, in the way a user's editing of the box would
  // end.
  emit w->ComboBox2->editingFinished();
  EXPECT_EQ(w->Model()->Engine->Spectrum.Get(100).Y, amplitude);
  // The full recomputation also brings the new "E(P)" into the spectrum, so the amplitude that the
  // refit left alone now changes.
  w->BitBtn5->click();
  EXPECT_NE(w->Model()->Engine->Spectrum.Get(100).Y, amplitude);

  // "First" 0 lists nothing without manual cycles: no fallback.
  w->SpinEdit5->setValue(0);
  EXPECT_TRUE(w->Model()->Cycles.empty());
  EXPECT_EQ(w->StringGrid1->rowCount(), 0);
}

TEST_F(TurboCyclesWindowTest, TheTaskFileRestoresEveryControlAndTheSameCycles) {
  TTTPD_Turbo_Spectrum10* w = Open();
  ASSERT_NE(w, nullptr);
  AnswerCycle(45, TCycleUnit::kBars);
  w->BitBtn2->click();
  // The numbers set here differ from the defaults, for example 3 instead of 5 and 500 instead of
  // 750. A control that was not restored in the second window would show its default and fail.
  w->SpinEdit5->setValue(3);
  w->SpinEdit3->setValue(6);
  w->SpinEdit1->setValue(4);
  w->SpinEdit2->SetValue(2.5);
  w->ComboBox2->SetValue(1);
  w->ComboBox1->SetValue(0.5);
  w->CheckBox1->setChecked(true);
  w->SpinEdit6->setValue(500);
  w->SpinEdit4->setValue(10);
  // Recomputes with the complete set of values before the cycles are copied, so that the copy
  // belongs to what is saved next.
  w->BitBtn5->click();
  const std::vector<std::string> cycles = w->Model()->Cycles;
  // The name is answered with the extension txt, yet the file is expected as mine.tsc: saving
  // replaces the extension.
  dialogs_.AnswerText(ProgramFilePath("") + "mine.txt");
  w->SpeedButton4->click();
  const std::string file = ProgramFilePath("") + "mine.tsc";
  ASSERT_TRUE(std::filesystem::exists(file));
  {
    TSpecIniFile ini(file);
    // The manual cycles are stored in one line of text, with a tilde after the entry. The tabs
    // inside the entry are kept as they are.
    EXPECT_EQ(ini.ReadString("MANUAL", "CYCLES", ""), "1\t45.0\t100~");
    EXPECT_EQ(ini.ReadString("VIEW", "HEADER", ""), "Turbo Cycles 1");
    EXPECT_EQ(ini.ReadInteger("VIEW", "W", 0), 2);
    EXPECT_EQ(ini.ReadString("CONTROLS", "SpinEdit6", ""), "500");
    EXPECT_EQ(ini.ReadString("TargetIndexPast", "IIINNDEX_Kind", ""),
              std::to_string(w->SpectrumTarget.Kind()));
  }

  TTTPD_Turbo_Spectrum10* other = Open();
  ASSERT_NE(other, nullptr);
  dialogs_.AnswerText(file);
  other->SpeedButton3->click();
  EXPECT_EQ(other->SpinEdit5->value(), 3);
  EXPECT_EQ(other->SpinEdit3->value(), 6);
  EXPECT_EQ(other->SpinEdit1->value(), 4);
  EXPECT_EQ(other->SpinEdit2->Value(), 2.5);
  EXPECT_EQ(other->ComboBox2->Value(), 1);
  EXPECT_EQ(other->ComboBox1->Value(), 0.5);
  EXPECT_TRUE(other->CheckBox1->isChecked());
  EXPECT_EQ(other->SpinEdit6->value(), 500);
  EXPECT_EQ(other->SpinEdit4->value(), 10);
  EXPECT_EQ(other->ManualCycles, w->ManualCycles);
  // This was the second window opened, so its own number would be 2. The caption shows that the
  // header stored in the file wins over the numbering.
  EXPECT_EQ(other->windowTitle(), "Turbo Cycles 1");
  EXPECT_EQ(other->LineColor(), w->LineColor());
  EXPECT_EQ(other->ServePanel()->Color, w->LineColor());
  // The second window has to arrive at the same cycles and at projections equal to the last bit.
  // That holds only if nothing that affects the calculation is left out of the file.
  EXPECT_EQ(other->Model()->Cycles, cycles);
  EXPECT_EQ(Values(other->Model()->Projection), Values(w->Model()->Projection));

  // A cancelled open changes nothing.
  other->SpinEdit5->setValue(7);
  // The file would bring back 3, so the 7 set just before shows that nothing was read.
  dialogs_.Answer(platform::mrCancel);
  other->SpeedButton3->click();
  EXPECT_EQ(other->SpinEdit5->value(), 7);
}

TEST_F(TurboCyclesWindowTest, NotificationsAndTheModelRecord) {
  TTTPD_Turbo_Spectrum10* w = Open();
  ASSERT_NE(w, nullptr);
  // The LBC moved: 1374 recomputes at the new bar.
  const double amplitude = w->Model()->Engine->Spectrum.Get(100).Y;
  window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(500)->Moment);
  BroadcastToForms(kModelWindowMessage, kRepaintCode, 0);
  EXPECT_NE(w->Model()->Engine->Spectrum.Get(100).Y, amplitude);

  TTurboModelParams model;
  model.sm1 = 4.6;
  model.e1 = 1;
  model.sm2 = 2;
  model.e2 = 0.5;
  model.Over = 3;
  model.Cycles = 2;
  model.MaxPeriod = 400;
  // The message below carries no data in its arguments. The window takes the model from this
  // program-wide record, which therefore has to be filled first.
  CurrentTurboModel() = model;
  platform::SendUserMessage(w, kSetTurboModelMessage, 0, 0);
  // The control holds whole numbers, so 4.6 is rounded to 5; cutting off the fraction would give
  // 4.
  EXPECT_EQ(w->SpinEdit1->value(), 5);
  EXPECT_EQ(w->ComboBox2->Value(), 1);
  EXPECT_EQ(w->SpinEdit2->Value(), 2);
  EXPECT_EQ(w->ComboBox1->Value(), 0.5);
  EXPECT_EQ(w->SpinEdit3->value(), 3);
  EXPECT_EQ(w->SpinEdit5->value(), 2);
  EXPECT_EQ(w->SpinEdit6->value(), 400);

  // "Close All Solutions" closes it as any model window.
  BroadcastToForms(kModelWindowMessage, kCloseAllCode, 0);
  // The notification marks the window as released, and the object itself goes here. The QPointer
  // in opened_ then turns null, so TearDown does not delete it a second time.
  FreeReleased();
  EXPECT_TRUE(opened_[0].isNull());
}

TEST_F(TurboCyclesWindowTest, AnIntradayHistoryHasThreeColumns) {
  ShownWithTable(600);
  InstallMainWindowCommands(*window_);
  RegisterTurboCyclesWindow();
  // One hour per bar instead of one day. It has to be set before the window opens, as the number
  // of columns depends on it. Open() leaves the history as it is, because the main window already
  // exists.
  window_->BarTable().History().TimeTick = DayInCenturies / 24;
  window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(450)->Moment);
  window_->Timer1Timer();
  TTTPD_Turbo_Spectrum10* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->StringGrid1->columnCount(), 3);
}

TEST_F(TurboCyclesWindowTest, TheProjectionOnTheMainChartAndIntoStrategy) {
  TTTPD_Turbo_Spectrum10* w = Open();
  ASSERT_NE(w, nullptr);
  Paint();
  EXPECT_GT(Pixels(w->LineColor()), 50);
  // This colour is absent until the box is checked, so the pixels counted afterwards belong to
  // what the box adds to the chart.
  EXPECT_EQ(Pixels(0xC08000), 0);
  w->CheckBox1->setChecked(true);
  Paint();
  EXPECT_GT(Pixels(0xC08000), 50);

  dialogs_.AnswerModal([](QWidget& d) {
    static_cast<RUR_S31&>(d).Edit1->setText("Mine");
    return static_cast<int>(platform::mrOk);
  });
  w->SpeedButton7->click();
  // Strategy elements are counted from 1, so this is the first one, added by the click above.
  TStrategyElement* element = StrategyElement(1);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, "Mine");
  auto* curve = dynamic_cast<TCurveTScaleElement*>(element);
  ASSERT_NE(curve, nullptr);
  // Both start beyond the range of the curve, so the first point replaces them. An empty curve
  // would leave them as they are and fail the checks below.
  double low = 1e300;
  double high = -1e300;
  for (std::int32_t i = 0; i < curve->Points.Count(); ++i) {
    low = std::min(low, curve->Points.Get(i).Y);
    high = std::max(high, curve->Points.Get(i).Y);
  }
  // The curve is handed over scaled to its own range: the lowest point becomes 0 and the highest
  // 1, whatever the projection's values were.
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 1);
}

TEST_F(TurboCyclesWindowTest, TheResultsViewerSetsAModelAndTheLibraryHandsItBack) {
  TTTPD_Turbo_Spectrum10* w = Open();
  ASSERT_NE(w, nullptr);
  // A results file of two records, as a run leaves it.
  std::vector<std::unique_ptr<TBT_Info>> records;
  for (double sm1 : {3.0, 7.0}) {
    auto r = std::make_unique<TBT_Info>(0);
    r->Params = {sm1, 1, 2, 0, 6, 3, 500, "10CD", "50RPO/100RPO"};
    // The first record has 3 hits of 5 and the second 7 of 9, so the second ranks higher by number
    // as well as by share. The order in the viewer is thus the reverse of the order in the file.
    r->TestHits = static_cast<std::int32_t>(sm1);
    r->TestMisses = 2;
    // Called after the counts are filled in, since it works on the record's own numbers.
    r->Recalculate();
    records.push_back(std::move(r));
  }
  std::filesystem::create_directories(ProgramFilePath(kTurboBtFolder));
  const std::string results = ProgramFilePath(kTurboBtFolder) + "r.spectrum_results";
  ASSERT_TRUE(SaveTurboResults(results, records));

  w->SpeedButton8->click();
  TTTPD_Turbo_Spectrum_BT* viewer = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<TTTPD_Turbo_Spectrum_BT*>(top)) viewer = v;
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->PageControl1->currentIndex(), 1);
  for (int page : {0, 2, 3, 4}) EXPECT_FALSE(viewer->PageControl1->isTabVisible(page));
  EXPECT_FALSE(viewer->BitBtnSetModel->isHidden());
  EXPECT_EQ(viewer->height(), 400);

  dialogs_.AnswerText(results);
  viewer->BitBtnOpen->click();
  ASSERT_EQ(viewer->ListBox1->count(), 2);
  // Sorted by "Testing": 7 hits first.
  EXPECT_EQ(viewer->RecordOfLine(0)->Params.sm1, 7);
  // No line chosen: "Set Model" and "->" do nothing.
  viewer->BitBtnSetModel->click();
  EXPECT_EQ(w->SpinEdit1->value(), 6);
  // Row 1 is the record with 3, although it stands first in the file. The line chosen must be
  // translated through the sorted order; taking it as a position in the file would set 7.
  viewer->ListBox1->setCurrentRow(1);
  viewer->BitBtnSetModel->click();
  EXPECT_EQ(w->SpinEdit1->value(), 3);
  EXPECT_EQ(w->SpinEdit6->value(), 500);
  // "Set Model" also leaves the model in the program-wide record, including its target, a text
  // that none of the controls checked here shows.
  EXPECT_EQ(CurrentTurboModel().Target, "50RPO/100RPO");

  // The library: missing, "BT" shows nothing; "->" starts it.
  const std::size_t shown = dialogs_.Shown().size();
  w->SpeedButton5->click();
  // The number of dialogs is unchanged, so without a library the button opens nothing, not even a
  // message.
  EXPECT_EQ(dialogs_.Shown().size(), shown);
  // Instrument, bar and horizon are typed in before "->". The first and the last of them are found
  // again in the library's table below, so they are stored with the model.
  viewer->EditInstrument->setText("SPX");
  viewer->EditBar->setText("450");
  viewer->EditHorizon->setText("10CD");
  viewer->ListBox1->setCurrentRow(0);
  viewer->BitBtnToLibrary->click();
  const std::string library = ProgramFilePath(kTurboBtFolder) + kTurboLibraryFile;
  ASSERT_EQ(ReadTurboLibrary(library).size(), 1u);

  dialogs_.AnswerModal([](QWidget& d) {
    auto& models = static_cast<TTTPD_Turbo_Models&>(d);
    // OK is disabled until an entry has been shown, so the dialog cannot be confirmed without a
    // model to hand back.
    EXPECT_FALSE(models.BitBtnOK->isEnabled());
    EXPECT_EQ(models.Models->item(0, 0)->text(), "SPX");
    EXPECT_EQ(models.Models->item(0, 2)->text(), "10CD");
    models.ShowEntry(0);
    EXPECT_TRUE(models.BitBtnOK->isEnabled());
    EXPECT_NE(models.MemoDescription->toPlainText().indexOf("Past:(7.0"), -1);
    return static_cast<int>(platform::mrOk);
  });
  w->SpeedButton5->click();
  // The window had 3 from the viewer, so the 7 comes from the library's entry.
  EXPECT_EQ(w->SpinEdit1->value(), 7);
}

TEST_F(TurboCyclesWindowTest, TheBackTestingRunRefusesToCloseUntilBroken) {
  ShownWithTable(600);
  TTTPD_Turbo_Spectrum_BT bt;
  bt.History = &window_->BarTable().History();
  bt.show();
  EXPECT_EQ(bt.Panel1->text(), "2304 model 2304000 proj. lines");
  // With 600 bars the default scenario leaves a negative number of training bars. The panel shows
  // it unchanged beside the number needed, so the user sees how much is missing.
  EXPECT_EQ(bt.Panel2->text(), "-1410 training bars, needs 45000 bars");
  EXPECT_EQ(bt.SpinEdit6->maximum(), 16);
  bt.ComboBox1->setCurrentIndex(0);  // "Subsequent"
  bt.SpinEdit1->setValue(4);
  bt.SpinEdit2->setValue(100);
  bt.SpinEdit3->setValue(50);
  bt.Edit2->setText("3");
  bt.Edit3->setText("0");
  bt.Edit4->setText("3");
  bt.Edit5->setText("0");
  bt.Edit6->setText("2");
  // The fields take lists separated by blanks, and the number of models is the product of their
  // lengths. Here one field has two values and the others one, which gives 2 models.
  bt.Edit7->setText("1 3");
  bt.Edit11->setText("200");
  // Two criteria make two records of each of the two models.
  EXPECT_EQ(bt.Panel1->text(), "2 model 8 proj. lines");

  // During the run a close is refused and the scenario is locked; "Break"
  // ends it with what it scored.
  bool refused = false;
  bool locked = false;
  // Queued before the click, because the click runs the whole calculation and returns at its end.
  // The function is reached when the run serves the event loop, so what it reads is the state
  // during the run.
  QTimer::singleShot(0, &bt, [&] {
    locked = !bt.Edit2->isEnabled();
    bt.close();
    refused = bt.isVisible();
    // "Break" comes after the attempt to close, since the refusal can be seen only while the run
    // is still going.
    bt.BitBtnBreak->click();
  });
  bt.BitBtnCalculate->click();
  // Both flags start as false, so the checks also fail if the queued function was not reached
  // during the run.
  EXPECT_TRUE(refused);
  EXPECT_TRUE(locked);
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().text, "You should press \"Break\" before colse!");
  EXPECT_FALSE(bt.Running());
  EXPECT_TRUE(bt.Edit2->isEnabled());
  // Two models with two criteria give 4 records. They are present after the break as well, with
  // the counts reached so far.
  EXPECT_EQ(bt.Results.size(), 4u);
  EXPECT_EQ(bt.ListBox1->count(), 4);
  EXPECT_TRUE(
      std::filesystem::exists(ProgramFilePath(kTurboBtFolder) + "Results.spectrum_results"));
  EXPECT_TRUE(std::filesystem::exists(ProgramFilePath(kTurboBtFolder) + "Results.spectrum_bt"));

  // The whole run, then its statistic and inversions.
  bt.CheckBox1->setChecked(true);
  // Nothing is queued this time, so the run goes to its end before click() returns.
  bt.BitBtnCalculate->click();
  // Adds up the hits and misses of testing and validation over the records. A positive sum shows
  // that projection lines were really scored and not merely listed.
  std::int32_t scored = 0;
  for (const auto& r : bt.Results)
    scored += r->TestHits + r->TestMisses + r->ValidHits + r->ValidMisses;
  EXPECT_GT(scored, 0);
  EXPECT_TRUE(bt.PageControl1->isTabEnabled(2));
  bt.EditStatHorizon->setText("10cd");
  bt.NumInpCriticalEffect->SetValue(0);
  bt.BitBtnStatistic->click();
  // The statistic begins with the parameter sm1 and its value 3.0, the single value the scenario
  // gives for it.
  EXPECT_TRUE(bt.MemoStatistic->toPlainText().startsWith("sm1\nValue=3.0"));
  bt.BitBtnInversions->click();
  EXPECT_EQ(bt.MemoInversions->toPlainText().count('\n'), 3);
  // The same close that was refused during the run is accepted now that it has ended.
  EXPECT_TRUE(bt.close());
}

TEST_F(TurboCyclesWindowTest, ScenarioFilesAndTheDefaultScenario) {
  std::filesystem::create_directories(ProgramFilePath(kTurboBtFolder));
  {
    // The first window is destroyed at the end of this block, so what the next one shows can come
    // only from the stored default scenario.
    TTTPD_Turbo_Spectrum_BT bt;
    bt.SpinEdit1->setValue(77);
    bt.Edit1->setText("5CD");
    bt.Edit14->setText("Mine");
    bt.BitBtnDefaultScenario->click();
  }
  TTTPD_Turbo_Spectrum_BT bt;
  // The window was not shown before this check, so the default scenario is read while it is being
  // made.
  EXPECT_EQ(bt.SpinEdit1->value(), 77);
  EXPECT_EQ(bt.Edit1->text(), "5CD");
  EXPECT_EQ(bt.Edit14->text(), "Mine");
  // Fixed parameters go to the program-wide engine settings.
  bt.NumInp3->SetValue(20);
  bt.SpinEdit10->setValue(300);
  bt.BitBtnFixed->click();
  // The settings are read from the shared object and not from the window: what is set here applies
  // to the engine wherever it is used.
  EXPECT_EQ(TurboSettings().TurboSpectrumMinPeriod, 20);
  EXPECT_EQ(TurboSettings().TurboGridSteps, 300);
}

}  // namespace
}  // namespace pendrel::test
