// The "Ruro Zuduv" window as the user opens it from the main window's
// "Tools" menu: its defaults, drawing a cycle with the mouse and adding it,
// the check marks, the precise buttons, the drop from the Spectrum
// Analyzer, the projection and the panel scale, the terms panel, the view
// buttons with their auto-repeat, "To Strategy", and the worksheet's file.
#include "models/spectrum/ui/ruro_zuduv_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/analysis_window_commands.h"
#include "commands/main_window_commands.h"
#include "commands/model_window_commands.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/check_list_box.h"
#include "platform/shape.h"
#include "price/series/temp_array.h"
#include "shell/strategy_elements.h"
#include "shell/ui/style_dialogs.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

class RuroZuduvWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<TWW_EdEv_PickCycle1A>& w : opened_) delete w.data();
    ClearStrategyElements();
    MainWindowTestBase::TearDown();
  }
  // The main window over 200 daily bars with its commands; then the user's
  // "Tools" > "Ruro Zuduv".
  TWW_EdEv_PickCycle1A* Open() {
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(200);
      InstallMainWindowCommands(w);
      RegisterRuroZuduvWindow();
      w.BarTable().BarsFilled = true;
      w.Timer1Timer();
    }
    auto* item = window_->findChild<QAction*>("Cycles1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    return Newest();
  }
  TWW_EdEv_PickCycle1A* Newest() {
    TWW_EdEv_PickCycle1A* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TWW_EdEv_PickCycle1A*>(top); c != nullptr && !Opened(c)) made = c;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  bool Opened(const TWW_EdEv_PickCycle1A* w) const {
    for (const auto& o : opened_)
      if (o.data() == w) return true;
    return false;
  }
  void Paint(TWW_EdEv_PickCycle1A& w) {
    image_ = White(kWidth, kHeight);
    platform::TCanvas canvas(&image_);
    w.PaintChart(canvas, TRect{0, 0, kWidth, kHeight});
  }
  void Project(TWW_EdEv_PickCycle1A& w) {
    image_ = White(kWidth, kHeight);
    platform::TCanvas canvas(&image_);
    const TRect panel{0, 0, kWidth, kHeight};
    w.DrawProjection(canvas, panel, panel, true, false);
  }
  int Pixels(platform::TColor color, int top = 0, int bottom = kHeight) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < kWidth; ++x) n += At(image_, x, y) == color;
    return n;
  }
  // A drag on the chart from pixel (x0, y0) to (x1, y1), left button held.
  void Drag(TWW_EdEv_PickCycle1A& w, int x0, int y0, int x1, int y1) {
    Paint(w);
    w.PaintBoxMouseDown(Qt::LeftButton, x0, y0);
    w.PaintBoxMouseMove(Qt::LeftButton, x1, y1);
  }
  void AddDrawn(TWW_EdEv_PickCycle1A& w, int x0, int x1) {
    Drag(w, x0, 200, x1, 60);
    w.PaintBoxMouseUp(Qt::LeftButton, x1, 60);
    w.BitBtn1Click();
  }

  static constexpr int kWidth = 800, kHeight = 600;
  QImage image_;
  std::vector<QPointer<TWW_EdEv_PickCycle1A>> opened_;
};

TEST_F(RuroZuduvWindowTest, OpensFromTheToolsMenuWithItsDefaults) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Ruro Zuduv");
  EXPECT_EQ(w->Tag, kModelWindowOpenTag);
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_FALSE(w->SeparatePanel());
  EXPECT_EQ(w->InfoShape->BrushColor(), w->LineColor());
  EXPECT_EQ(w->ComboBoxViewTime->currentText(), "Time");
  EXPECT_EQ(w->ComboBox1->currentText(), "Bottom->Top (Top->Bottom)");
  EXPECT_EQ(w->ComboBox2->currentText(), "Real Scale");
  EXPECT_EQ(w->ComboBox3->currentText(), "0.5%");
  EXPECT_TRUE(w->SpeedButton5->isChecked());
  EXPECT_TRUE(w->CheckBox5->isChecked());
  EXPECT_TRUE(w->CheckBox6->isChecked());
  EXPECT_EQ(w->SpinEdit1->value(), 50);
  const TFindDynamic& table = window_->BarTable();
  EXPECT_EQ(w->View.Left, table.FirstMoment());
  EXPECT_EQ(w->View.Right, table.LastMoment());
  w->Timer1Timer();
  EXPECT_FALSE(w->BitBtn1->isEnabled());
  EXPECT_FALSE(w->BitBtn3->isEnabled());
  EXPECT_FALSE(w->SpeedButton12->isEnabled());
  // The oscillator was computed on show.
  int values = 0;
  for (int i = 1; i <= 200; ++i) values += !IsMissing((*w->Oscillator)[i]);
  EXPECT_GT(values, 100);
}

TEST_F(RuroZuduvWindowTest, ADragDrawsACandidateThatAddEntersTheCycleBox) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  // A click without movement leaves no candidate.
  Drag(*w, 300, 200, 300, 200);
  w->Timer1Timer();
  EXPECT_FALSE(w->Candidate.Exists());
  EXPECT_FALSE(w->BitBtn1->isEnabled());
  w->BitBtn1Click();
  EXPECT_TRUE(w->Cycles.empty());

  // Bottom at pixel 300 to top at 400: the top lands on the drag's end and
  // the period is twice the drag.
  Drag(*w, 300, 200, 400, 60);
  ASSERT_TRUE(w->Candidate.Exists());
  const double t0 = w->View.Left + (w->View.Right - w->View.Left) * 300 / kWidth;
  const double t1 = w->View.Left + (w->View.Right - w->View.Left) * 400 / kWidth;
  EXPECT_NEAR(w->Candidate.T1, t1, 1e-9);
  EXPECT_NEAR(w->Candidate.T2 - w->Candidate.T1, 2 * (t1 - t0), 1e-9);
  EXPECT_GT(w->Candidate.P2, w->Candidate.P1);
  // The marks run down through the time scale.
  const int scale_top = kHeight * 3 / 4 + 2;
  const TCycleCandidate drawn = w->Candidate;
  w->Candidate.Clear();
  Paint(*w);
  const int red = Pixels(0x0000FF, scale_top, kHeight);
  const int blue = Pixels(0xFF0000, scale_top, kHeight);
  w->Candidate = drawn;
  Paint(*w);
  EXPECT_GT(Pixels(0x0000FF, scale_top, kHeight), red + 50);   // tops
  EXPECT_GT(Pixels(0xFF0000, scale_top, kHeight), blue + 50);  // bottoms
  w->Timer1Timer();
  EXPECT_TRUE(w->BitBtn1->isEnabled());
  EXPECT_TRUE(w->Panel9->isVisibleTo(w));
  w->BitBtn1->click();
  ASSERT_EQ(w->Cycles.size(), 1u);
  EXPECT_EQ(w->Cycles[0].Kind, kHandHarmonic);
  EXPECT_NEAR(w->Cycles[0].Period, 2 * (t1 - t0) * 36525, 1e-6);
  EXPECT_FALSE(w->Candidate.Exists());
  ASSERT_EQ(w->CheckListBox1->count(), 1);
  EXPECT_EQ(w->CheckListBox1->ItemText(0).rfind("Cycle ", 0), 0u);
  EXPECT_TRUE(w->CheckListBox1->Checked(0));

  // The trend tool draws no marks and ignores the mouse action.
  w->SpeedButton3->click();
  Drag(*w, 300, 200, 400, 60);
  EXPECT_NEAR(w->Candidate.T1, t0, 1e-9);
  Paint(*w);
  EXPECT_EQ(Pixels(0x0000FF, scale_top, kHeight), red);
  w->BitBtn1Click();
  ASSERT_EQ(w->Cycles.size(), 2u);
  EXPECT_EQ(w->Cycles[0].Kind, kTrendLine);
  EXPECT_EQ(w->CheckListBox1->ItemText(0), "Line ");
}

// The mouse events reach the chart as the windowing system sends them.
void SendMouse(QWidget* box, QEvent::Type type, int x, int y, Qt::MouseButtons held,
               Qt::MouseButton button = Qt::NoButton) {
  const QPointF at(x, y);
  QMouseEvent event(type, at, box->mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(box, &event);
}

TEST_F(RuroZuduvWindowTest, TheMouseOnTheChartDrawsZoomsAndLeavesCursorLines) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  QWidget* box = w->FlickerFreePaintBox1;
  const auto press = [box](int x, int y) {
    SendMouse(box, QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
  };
  const auto move = [box](int x, int y, Qt::MouseButtons held) {
    SendMouse(box, QEvent::MouseMove, x, y, held);
  };
  const auto release = [box](int x, int y) {
    SendMouse(box, QEvent::MouseButtonRelease, x, y, Qt::NoButton, Qt::LeftButton);
  };
  const auto picture = [box] {
    QApplication::processEvents();
    return box->grab().toImage().convertToFormat(QImage::Format_RGB32);
  };
  picture();  // the geometry the mouse maps through
  ASSERT_GT(w->ClientRect.Right, 400);
  const double left = w->View.Left, right = w->View.Right;
  const auto moment_at = [&](int x) {
    const TRect& c = w->ClientRect;
    return left + (right - left) * (x - c.Left) / (c.Right - c.Left);
  };

  // A drag with the harmonic tool: the candidate follows while the button
  // is held, and the drag ends with the first move without a button.
  press(200, 150);
  move(260, 60, Qt::LeftButton);
  ASSERT_TRUE(w->Candidate.Exists());
  EXPECT_NEAR(w->Candidate.T1, moment_at(260), 1e-9);  // Bottom->Top: the top at the end
  EXPECT_NE(w->Panel2->text().indexOf("  $"), -1);
  release(260, 60);
  move(261, 60, Qt::NoButton);
  EXPECT_EQ(w->AnchorX, TWW_EdEv_PickCycle1A::kNoDrag);
  const TCycleCandidate drawn = w->Candidate;
  move(300, 90, Qt::NoButton);
  EXPECT_EQ(w->Candidate.T1, drawn.T1);
  EXPECT_FALSE(w->Panel4->text().isEmpty());

  // The cursor lines invert the picture's column under the mouse.
  move(400, 100, Qt::NoButton);
  const QImage at_400 = picture();
  move(410, 100, Qt::NoButton);
  const QImage at_410 = picture();
  const TRect client = w->ClientRect;
  int changed = 0;
  for (int y = client.Top; y < client.Bottom; ++y)
    changed += test::At(at_400, 400, y) != test::At(at_410, 400, y);
  EXPECT_GT(changed, (client.Bottom - client.Top) * 3 / 4);

  // The zoom tool keeps the candidate and zooms to the dragged span; one
  // narrower than three bars is refused.
  w->SpeedButton6->click();
  EXPECT_TRUE(w->Candidate.Exists());
  picture();
  press(300, 100);
  move(301, 100, Qt::LeftButton);
  release(301, 100);
  EXPECT_EQ(w->View.Left, left);
  EXPECT_EQ(w->View.Right, right);
  const int far_right = w->ClientRect.Right - 100;
  const double zoom_left = moment_at(100), zoom_right = moment_at(far_right);
  press(far_right, 100);
  move(100, 120, Qt::LeftButton);
  release(100, 120);
  EXPECT_NEAR(w->View.Left, zoom_left, 1e-9);
  EXPECT_NEAR(w->View.Right, zoom_right, 1e-9);
  const TTime_Set& h = window_->BarTable().History();
  EXPECT_EQ(w->View.First, h.TimeToAxisIndex(0, w->View.Left));
  EXPECT_EQ(w->View.Last, h.TimeToAxisIndex(0, w->View.Right));
  // Back to a drawing tool: the candidate goes.
  w->SpeedButton4->click();
  EXPECT_FALSE(w->Candidate.Exists());
}

TEST_F(RuroZuduvWindowTest, TheCandidatesPreciseButtonsMoveItsPointsInTheCurrentMode) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  w->ComboBox3->setCurrentIndex(0);  // 2%
  // Nothing to change without a candidate.
  w->SpinButton4->Up->click();
  EXPECT_FALSE(w->Candidate.Exists());
  struct Row {
    const char* name;
    TRuroSpinButton* button;
    bool up;
    double p2, x1, x2;  // the changes, in units of the distances
  } rows[] = {
      {"amplitude up", w->SpinButton4, true, 0.02, 0, 0},
      {"amplitude down", w->SpinButton4, false, -0.02, 0, 0},
      {"phase up: both later", w->SpinButton5, true, 0, 0.02, 0.02},
      {"phase down", w->SpinButton5, false, 0, -0.02, -0.02},
      {"period up: the second point only", w->SpinButton6, true, 0, 0, 0.02},
      {"period down", w->SpinButton6, false, 0, 0, -0.02},
  };
  for (std::uint8_t mode : {kCycleTimeMode, kCycleBarMode}) {
    w->ComboBoxViewTime->setCurrentIndex(mode);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(r.name) + (mode == kCycleBarMode ? " (bars)" : " (time)"));
      Drag(*w, 300, 200, 360, 80);
      ASSERT_TRUE(w->Candidate.Exists());
      w->Timer1Timer();
      ASSERT_TRUE(w->Panel9->isVisibleTo(w));
      const TCycleCandidate before = w->Candidate;
      const double d = before.X2(mode) - before.X1(mode);
      (r.up ? r.button->Up : r.button->Down)->click();
      const TCycleCandidate& after = w->Candidate;
      EXPECT_NEAR(after.P2, before.P2 + r.p2 * (before.P2 - before.P1), 1e-9);
      EXPECT_NEAR(after.X1(mode), before.X1(mode) + r.x1 * d, 1e-9);
      EXPECT_NEAR(after.X2(mode), before.X2(mode) + r.x2 * d, 1e-9);
      // The other mode's abscissas stay.
      const std::uint8_t other = mode == kCycleBarMode ? kCycleTimeMode : kCycleBarMode;
      EXPECT_EQ(after.X1(other), before.X1(other));
      EXPECT_EQ(after.X2(other), before.X2(other));
    }
  }
}

TEST_F(RuroZuduvWindowTest, BarModeShowsTheDragDistanceAndTimeItemsAreNotUsed) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  AddDrawn(*w, 300, 340);
  w->ComboBoxViewTime->setCurrentIndex(1);
  EXPECT_EQ(w->CheckListBox1->ItemText(0), "Not use");
  EXPECT_FALSE(w->CheckListBox1->item(0)->flags().testFlag(Qt::ItemIsEnabled));
  Drag(*w, 400, 200, 440, 60);
  w->PaintBoxMouseMove(Qt::LeftButton, 440, 60);
  const double span = 40.0 * (w->View.Last - w->View.First) / kWidth;
  EXPECT_EQ(w->Panel4->text().toStdString(), StrFormat("%.5f", span) + " bars");
  EXPECT_NEAR(w->Candidate.B2 - w->Candidate.B1, 2 * span, 1e-9);
  w->BitBtn1Click();
  ASSERT_EQ(w->Cycles.size(), 2u);
  const int bar_item = w->Cycles[0].AxisMode == 1 ? 0 : 1;
  EXPECT_EQ(w->CheckListBox1->ItemText(1 - bar_item), "Not use");
  const std::string caption = w->CheckListBox1->ItemText(bar_item);
  EXPECT_TRUE(caption.ends_with(" bars")) << caption;
  EXPECT_EQ(caption.find("Cycle"), std::string::npos);
}

TEST_F(RuroZuduvWindowTest, ChangesRecheckEveryItemButAmplitudeKeepsTheMarks) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  AddDrawn(*w, 300, 400);
  AddDrawn(*w, 300, 330);
  ASSERT_EQ(w->Cycles.size(), 2u);
  EXPECT_GT(w->Cycles[0].Period, w->Cycles[1].Period);
  const auto uncheck_first_select_second = [&] {
    w->CheckListBox1->SetChecked(0, false);
    w->CheckListBox1->setCurrentRow(1);
    w->CheckListBox1->item(1)->setSelected(true);
    w->Timer1Timer();
  };
  uncheck_first_select_second();
  const double y2 = w->Cycles[1].Y2;
  w->SpinButton1->Up->click();
  EXPECT_GT(w->Cycles[1].Y2, y2);
  EXPECT_FALSE(w->CheckListBox1->Checked(0));
  const double x1 = w->Cycles[1].X1;
  w->SpinButton2->Up->click();
  EXPECT_GT(w->Cycles[1].X1, x1);
  EXPECT_TRUE(w->CheckListBox1->Checked(0));
  EXPECT_EQ(w->CheckListBox1->currentRow(), 1);
  uncheck_first_select_second();
  const double period = w->Cycles[1].Period;
  w->SpinButton3->Down->click();
  EXPECT_NEAR(w->Cycles[1].Period, period * (1 - 0.005), 1e-6);
  EXPECT_TRUE(w->CheckListBox1->Checked(0));
  uncheck_first_select_second();
  w->BitBtn2->click();
  ASSERT_EQ(w->Cycles.size(), 1u);
  EXPECT_TRUE(w->CheckListBox1->Checked(0));
  w->BitBtn3->click();
  EXPECT_TRUE(w->Cycles.empty());
  EXPECT_EQ(w->CheckListBox1->count(), 0);
}

TEST_F(RuroZuduvWindowTest, TheProjectionShowsTheCheckedSumAndFitsThePanelScale) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  TTime_Set& h = window_->BarTable().History();
  const double first = h.FirstBarTime, last = h.LastBarTime;
  // Nothing in the list: nothing drawn, the scales as they were.
  Project(*w);
  EXPECT_EQ(Pixels(w->LineColor()), 0);
  const auto scales = h.ViewMax;
  w->FitPanelScale(h, 0, first, last);
  EXPECT_EQ(h.ViewMax, scales);

  // A harmonic far above the prices widens the main panel's scale.
  w->Cycles.push_back(TSingleCycle::CreateHarmonic(0, first, first + 20 * kCycleDay, 190, 210));
  w->RebuildList();
  w->FitPanelScale(h, 1, first, last);  // another mode: nothing
  EXPECT_EQ(h.ViewMax, scales);
  w->FitPanelScale(h, 0, first, last);
  EXPECT_NEAR(h.ViewMax[kClose], 210, 1e-6);
  Project(*w);
  const int alone = Pixels(w->LineColor());
  EXPECT_GT(alone, 100);
  // A band draws two thin lines more at the real scale, none at the
  // relative one.
  w->NumInp3->SetValue(5);
  Project(*w);
  EXPECT_GT(Pixels(w->LineColor()), alone + 100);
  w->ComboBox2->setCurrentIndex(1);
  Project(*w);
  EXPECT_LT(Pixels(w->LineColor()), alone + 50);
  // Unchecked: no value anywhere.
  w->CheckListBox1->SetChecked(0, false);
  Project(*w);
  EXPECT_EQ(Pixels(w->LineColor()), 0);
}

TEST_F(RuroZuduvWindowTest, TheSeparatePanelButtonScalesTheSumToItsOwnRange) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  TTime_Set& h = window_->BarTable().History();
  const double first = h.FirstBarTime;
  // Far above the main panel's prices, whose scale is left as it is.
  w->Cycles.push_back(TSingleCycle::CreateHarmonic(0, first, first + 20 * kCycleDay, 900, 1000));
  w->RebuildList();
  h.ViewMin[kClose] = 90;
  h.ViewMax[kClose] = 110;
  Project(*w);
  EXPECT_EQ(Pixels(w->LineColor()), 0);
  w->ServePanel()->SeparatePanelButton->setChecked(true);
  ASSERT_TRUE(w->SeparatePanel());
  Project(*w);
  // The curve now runs from the panel's top to its bottom.
  EXPECT_GT(Pixels(w->LineColor(), 0, 4), 0);
  EXPECT_GT(Pixels(w->LineColor(), kHeight - 4, kHeight), 0);
  // The window's own chart widens the scales to the sum over its view,
  // and puts the main chart's back when it is done.
  const auto view_max = h.ViewMax, field_max = h.FieldMax;
  Paint(*w);
  EXPECT_GT(w->PriceMax, 999);
  EXPECT_EQ(h.ViewMax, view_max);
  EXPECT_EQ(h.FieldMax, field_max);
}

TEST_F(RuroZuduvWindowTest, TermsDrawsASingleComponentRedOverTheWholeLowerPanel) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  AddDrawn(*w, 300, 340);
  Paint(*w);
  const TRect panel = w->LowerPanel;
  ASSERT_GT(panel.Bottom, panel.Top);
  EXPECT_GT(Pixels(0x0000FF, panel.Top, panel.Top + 4), 0);
  EXPECT_GT(Pixels(0x0000FF, panel.Bottom - 4, panel.Bottom), 0);
  w->CheckBox6->setChecked(false);
  Paint(*w);
  EXPECT_EQ(w->LowerPanel.Bottom, 0);
}

TEST_F(RuroZuduvWindowTest, ViewButtonsRepeatWhileHeldAndStopAtThreeBars) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  const TFindDynamic& table = window_->BarTable();
  const double tick = table.History().TimeTick;
  // At the right border "later" shrinks the range.
  const double width = w->View.Right - w->View.Left;
  w->SpeedButton10->click();
  EXPECT_EQ(w->View.Right, table.LastMoment());
  EXPECT_NEAR(w->View.Left, table.FirstMoment() + 0.065 * width, 1e-9);
  w->SpeedButton9->setDown(true);
  for (int tick_count = 0; tick_count < 200; ++tick_count) w->Timer5Timer();
  w->SpeedButton9->setDown(false);
  EXPECT_GT(w->View.Right - w->View.Left, 3 * tick);
  EXPECT_LT(w->View.Right - w->View.Left, 3.5 * tick);
  // "Whole range" is not repeated, and it is the only way back.
  const double narrow = w->View.Right - w->View.Left;
  w->SpeedButton8->setDown(true);
  w->Timer5Timer();
  EXPECT_EQ(w->View.Right - w->View.Left, narrow);
  w->SpeedButton8->setDown(false);
  w->SpeedButton8->click();
  EXPECT_EQ(w->View.Left, table.FirstMoment());
  // The repeat follows the scroll speed.
  Program().Mouse_Speed_Screen1 = 120;
  w->UserMessage(TWW_EdEv_PickCycle1A::kScrollSpeedMessage, 0, 0);
  EXPECT_EQ(w->Timer5->interval(), 120);
}

TEST_F(RuroZuduvWindowTest, ACycleDroppedFromTheAnalyzerIsFittedOverTheView) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  RUR_S29N1 analyzer;
  analyzer.ComboBox4->setCurrentIndex(0);
  analyzer.ListBox1->AddItem("20 D");
  // Nothing selected yet, and another control: refused.
  EXPECT_FALSE(w->AcceptsCycleDrop(analyzer.ListBox1));
  analyzer.ListBox1->setCurrentRow(0);
  EXPECT_FALSE(w->AcceptsCycleDrop(w->CheckListBox1));
  EXPECT_TRUE(w->AcceptsCycleDrop(analyzer.ListBox1));
  // Another metric: refused.
  analyzer.ComboBox4->setCurrentIndex(1);
  EXPECT_FALSE(w->AcceptsCycleDrop(analyzer.ListBox1));
  w->DropCycle(analyzer.ListBox1);
  EXPECT_TRUE(w->Cycles.empty());
  analyzer.ComboBox4->setCurrentIndex(0);
  w->DropCycle(analyzer.ListBox1);
  ASSERT_EQ(w->Cycles.size(), 1u);
  EXPECT_EQ(w->Cycles[0].Kind, kFittedHarmonic);
  EXPECT_EQ(w->Cycles[0].Period, 20);
  EXPECT_TRUE(w->Cycles[0].Enabled);
  EXPECT_GT(w->Cycles[0].C, 90);  // the closes' level
  EXPECT_EQ(w->ComboBox2->currentText(), "Relative Scale");
  // With the oscillator shown and the relative scale chosen, the fit is
  // to the oscillator, whose level lies near zero.
  w->CheckBox7->setChecked(true);
  w->DropCycle(analyzer.ListBox1);
  ASSERT_EQ(w->Cycles.size(), 2u);
  EXPECT_LT(std::fabs(w->Cycles[1].C), 20);
  // A first word that is no number is refused.
  analyzer.ListBox1->clear();
  analyzer.ListBox1->AddItem("4H0M:0S");
  analyzer.ListBox1->setCurrentRow(0);
  EXPECT_FALSE(w->AcceptsCycleDrop(analyzer.ListBox1));
}

TEST_F(RuroZuduvWindowTest, ToStrategyKeepsTheSumAsACurveElement) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  const TFindDynamic& table = window_->BarTable();
  const double first = table.FirstMoment();
  w->Cycles.push_back(TSingleCycle::CreateHarmonic(0, first, first + 20 * kCycleDay, 90, 110));
  w->RebuildList();
  w->Timer1Timer();
  // Left without OK: nothing.
  dialogs_.AnswerModal([](QWidget&) { return static_cast<int>(platform::mrCancel); });
  w->SpeedButton12->click();
  EXPECT_EQ(StrategyElement(1), nullptr);
  dialogs_.AnswerModal([](QWidget& d) {
    EXPECT_EQ(static_cast<RUR_S31&>(d).Edit1->text(), "Ruro Zuduv");
    return static_cast<int>(platform::mrOk);
  });
  w->SpeedButton12->click();
  auto* curve = dynamic_cast<TCurveElement*>(StrategyElement(1));
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->Name, "Ruro Zuduv");
  EXPECT_NEAR(curve->BarValues.GetValue(1), 110, 1e-3);
  EXPECT_NEAR(curve->BarValues.GetValue(11), 90, 1e-3);
  // A full table: nothing happens.
  for (std::int32_t s = 2; s <= kStrategySlots; ++s)
    PutStrategyElement(s, std::make_unique<TCurveElement>(*const_cast<TFindDynamic*>(&table),
                                                          std::vector<float>(200, 1.0f), "x", 3));
  const std::size_t shown = dialogs_.Shown().size();
  w->SpeedButton12->click();
  EXPECT_EQ(dialogs_.Shown().size(), shown);
  EXPECT_EQ(StrategyElement(2)->Name, "x");
}

TEST_F(RuroZuduvWindowTest, TheWorksheetFileKeepsComponentsAndControls) {
  TWW_EdEv_PickCycle1A* w = Open();
  ASSERT_NE(w, nullptr);
  AddDrawn(*w, 300, 400);
  w->SpeedButton4->click();
  AddDrawn(*w, 300, 330);
  w->CheckListBox1->SetChecked(1, false);
  w->Cycles[1].Enabled = false;
  w->CheckBox3->setChecked(true);
  w->CheckBox6->setChecked(false);
  w->ComboBox2->setCurrentIndex(1);
  w->NumInp3->SetValue(2.5);
  w->ComboBox1->setCurrentIndex(kHalfWayToHalfWay);
  const std::string file = dir_.file("rz.ini");
  ASSERT_TRUE(w->SaveSettings(file, ""));

  // The worksheet's opener reads the file before the window shows.
  TPredictorForm* opened = OpenAnalysisModelWindow(*window_, kRuroZuduvClass, file);
  ASSERT_NE(opened, nullptr);
  auto* back = qobject_cast<TWW_EdEv_PickCycle1A*>(opened);
  ASSERT_NE(back, nullptr);
  opened_.emplace_back(back);
  ASSERT_EQ(back->Cycles.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(back->Cycles[i].Kind, w->Cycles[i].Kind);
    EXPECT_EQ(back->Cycles[i].Enabled, w->Cycles[i].Enabled);
    EXPECT_NEAR(back->Cycles[i].X1, w->Cycles[i].X1, 1e-9);
    EXPECT_NEAR(back->Cycles[i].Y2, w->Cycles[i].Y2, 1e-6);
  }
  EXPECT_FALSE(back->CheckListBox1->Checked(1));
  EXPECT_TRUE(back->CheckBox3->isChecked());
  EXPECT_FALSE(back->CheckBox6->isChecked());
  EXPECT_EQ(back->ComboBox2->currentIndex(), 1);
  EXPECT_EQ(back->NumInp3->Value(), 2.5);
  // The show comes after the restore: "Time" and the default action.
  EXPECT_EQ(back->ComboBoxViewTime->currentIndex(), 0);
  EXPECT_EQ(back->ComboBox1->currentIndex(), kBottomToTop);

  // An empty "E" key is skipped; missing keys give the defaults.
  {
    std::ofstream out(dir_.file("part.ini"));
    out << "[ELEMENTS]\r\nCount=3\r\nE0=2@1e20@0@1@1@2@3@4@0@0@0@0\r\nE1=\r\n";
  }
  back->LoadState(dir_.file("part.ini"));
  ASSERT_EQ(back->Cycles.size(), 1u);
  EXPECT_EQ(back->Cycles[0].Kind, kTrendLine);
  EXPECT_EQ(back->CheckListBox1->count(), 1);
}

}  // namespace
}  // namespace pendrel::test
