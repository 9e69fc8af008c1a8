// The "Chaos Theory" window as the user opens it from the main window's
// menu: its layout and defaults, the first calculation and its limit, the
// diagram that a changed algorithm blanks, the notifications, a close or a
// new history during the Hurst run, the phase-space modes and the mouse.
#include "analysis/ui/chaos/chaos_theory_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <set>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "daily_file_fixture.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/canvas.h"
#include "price/series/temp_array.h"

namespace pendrel::test {
namespace {

class ChaosTheoryWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<TWW_PDMemoryStatus>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` daily bars, its commands bound and the
  // chaos window registered; then the user's "Chaos Theory".
  TWW_PDMemoryStatus* Open(int bars) {
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    RegisterChaosTheoryWindow();
    LoadHistory(bars);
    w.BarTable().History().SortBarsByTime();  // links the bars, as a loaded file's are
    w.BarTable().BarsFilled = true;
    w.Timer1Timer();
    auto* item = w.findChild<QAction*>("ChaosTheory1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TWW_PDMemoryStatus* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TWW_PDMemoryStatus*>(top); c != nullptr && !c->Released())
        made = c;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  std::vector<QPointer<TWW_PDMemoryStatus>> opened_;
};

std::vector<std::string> Items(const QComboBox& c) {
  std::vector<std::string> items;
  for (int i = 0; i < c.count(); ++i) items.push_back(c.itemText(i).toStdString());
  return items;
}

// The texts a paint writes.
struct TextLog {
  explicit TextLog(platform::TCanvas& canvas) {
    canvas.OnTextOut = [this](int, int, std::string_view text, const platform::TFontSpec& font) {
      texts.emplace_back(text);
      colors.push_back(font.color);
    };
  }
  bool Has(const std::string& text) const {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  std::vector<std::string> texts;
  std::vector<platform::TColor> colors;
};

TEST_F(ChaosTheoryWindowTest, OpensFromTheMenuWithItsLayoutAndDefaults) {
  TWW_PDMemoryStatus* w = Open(300);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Pendrel: Chaos Theory");
  // Its client size, as far as the screen has room for its frame (the
  // offscreen screen of the tests is 800 pixels wide).
  const QRect area = w->screen()->availableGeometry();
  const QSize frame = w->frameGeometry().size() - w->size();
  EXPECT_EQ(w->size(), QSize(827, 665).boundedTo(area.size() - frame));
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_EQ(w->PageControl1->count(), 3);
  EXPECT_EQ(w->PageControl1->tabText(0), "Hurst Exponent");
  EXPECT_EQ(w->PageControl1->tabText(1), "Phase Space");
  EXPECT_EQ(w->PageControl1->tabText(2), "Options");
  struct Combo {
    QComboBox* box;
    std::vector<std::string> items;
    int chosen;
  };
  const std::vector<Combo> combos = {
      {w->ComboBox1, {"R/S", "DFA"}, 0},
      {w->ComboBox2, {"0%", "50%", "66%", "75%", "90%"}, 2},
      {w->ComboBox6, {"Days", "Bars"}, 0},
      {w->ComboBox3,
       {"Phase", "Next Bar Direction", "Quantum Channel Direction", "Quantum Channel Dir. v.2",
        "Quantum Channel Dir. v.3"},
       0},
      {w->ComboBox5, {"Traject.", "Scatter."}, 0},
      {w->ComboBox4, {"XY diagram", "X distribution"}, 0},
  };
  for (const Combo& c : combos) {
    EXPECT_EQ(Items(*c.box), c.items) << c.box->objectName().toStdString();
    EXPECT_EQ(c.box->currentIndex(), c.chosen) << c.box->objectName().toStdString();
  }
  struct Spin {
    QSpinBox* spin;
    int min, max, value;
  };
  for (const Spin& s : {Spin{w->SpinEdit2, 0, 5000, 1}, Spin{w->SpinEdit1, 0, 10000, 0},
                        Spin{w->SpinEdit3, 0, 100, 0}, Spin{w->SpinEdit4, 10, 10000, 10}}) {
    EXPECT_EQ(s.spin->minimum(), s.min) << s.spin->objectName().toStdString();
    EXPECT_EQ(s.spin->maximum(), s.max) << s.spin->objectName().toStdString();
    EXPECT_EQ(s.spin->value(), s.value) << s.spin->objectName().toStdString();
  }
  EXPECT_DOUBLE_EQ(w->NumInp1->Value(), 1.0);
  EXPECT_DOUBLE_EQ(w->NumInp1->Max(), 10000);
  EXPECT_DOUBLE_EQ(w->NumInp2->Value(), -100);
  EXPECT_DOUBLE_EQ(w->NumInp3->Value(), 100);
  EXPECT_DOUBLE_EQ(w->NumInp3->Max(), 1'000'000);
  EXPECT_EQ(w->CheckBox1->text(), "Auto recalculate");
  EXPECT_EQ(w->CheckBox1->toolTip(), "Recalculate automatically");
  EXPECT_TRUE(w->CheckBox1->isChecked());
  EXPECT_TRUE(w->Panel5->isHidden());
  EXPECT_EQ(w->BitBtn1->text(), "Calculate");
  EXPECT_EQ(w->BitBtn2->text(), "Calculate");
  // The frames: "Ln Gain" for the Hurst series, the oscillator 5, 100, 100
  // of the close for both coordinates.
  TPriceIndexRecord index;
  w->Frame_Stock_Index1->SaveIndex(index);
  EXPECT_EQ(index.Kind(), kIndexStandard);
  EXPECT_EQ(index.StdField(), LnGainIndex().StdField());
  for (TFrame_Stock_Index* frame : {w->Frame_Stock_Index2, w->Frame_Stock_Index3}) {
    frame->SaveIndex(index);
    EXPECT_EQ(index.Kind(), kIndexRelativeOscillator);
    EXPECT_EQ(index.RpoWindow1(), 5);
    EXPECT_EQ(index.RpoWindow2(), 100);
    EXPECT_EQ(index.RpoWindow3(), 100);
    EXPECT_EQ(index.RpoMethod(), 1);
    EXPECT_EQ(index.RpoField(), 3);
  }
  // Calculated on opening: the diagram, the periodogram, the distribution
  // and the phase space.
  EXPECT_GE(w->Hurst.FRSPoints.Count(), 10);
  EXPECT_EQ(w->FPeriodogram.Count(), 400);
  EXPECT_EQ(w->Hurst.FIndexValues.Count(), 299);  // the first bar has no gain
  EXPECT_GT(w->Phase.FPhasePoints.Count(), 200);
  EXPECT_FALSE(w->HurstRunning());
  EXPECT_TRUE(w->BitBtn1->isEnabled());
  // Every box paints.
  for (int tab = 0; tab < 2; ++tab) {
    w->PageControl1->setCurrentIndex(tab);
    EXPECT_FALSE(w->grab().isNull());
  }
}

TEST_F(ChaosTheoryWindowTest, LongHistoriesOpenWithoutTheFirstCalculation) {
  TWW_PDMemoryStatus* w = Open(50'001);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->CheckBox1->isChecked());
  EXPECT_EQ(w->Hurst.FRSPoints.Count(), 0);
  EXPECT_EQ(w->FPeriodogram.Count(), 0);
  EXPECT_EQ(w->Phase.FPhasePoints.Count(), 0);
  // Without "Auto recalculate" a lag change waits for the button.
  w->SpinEdit2->setValue(2);
  EXPECT_EQ(w->Phase.FPhasePoints.Count(), 0);
  w->BitBtn2->click();
  EXPECT_GT(w->Phase.FPhasePoints.Count(), 0);
}

TEST_F(ChaosTheoryWindowTest, FiftyThousandBarsCalculateAtOnce) {
  TWW_PDMemoryStatus* w = Open(50'000);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->CheckBox1->isChecked());
  EXPECT_GT(w->Hurst.FRSPoints.Count(), 0);
  EXPECT_EQ(w->FPeriodogram.Count(), 400);
  EXPECT_GT(w->Phase.FPhasePoints.Count(), 0);
}

TEST_F(ChaosTheoryWindowTest, AChangedAlgorithmBlanksTheDiagramUntilCalculate) {
  TWW_PDMemoryStatus* w = Open(300);
  ASSERT_NE(w, nullptr);
  const int points = w->Hurst.FRSPoints.Count();
  ASSERT_GT(points, 0);
  const double rs = w->Hurst.FHurstAll;
  w->ComboBox1->setCurrentIndex(1);
  EXPECT_EQ(w->Hurst.FRSPoints.Count(), 0);
  EXPECT_EQ(w->Hurst.FVStatPoints.Count(), points);  // the rest stays
  QImage image(400, 300, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  TextLog log(canvas);
  TRect plot;
  PaintHurstDiagram(canvas, TRect{0, 0, 400, 300}, w->Hurst, false, "DFA", plot);
  EXPECT_TRUE(log.texts.empty());
  w->BitBtn1->click();
  EXPECT_EQ(w->Hurst.FRSPoints.Count(), points);
  EXPECT_NE(w->Hurst.FHurstAll, rs);
  // The overlap too.
  w->ComboBox2->setCurrentIndex(4);
  EXPECT_EQ(w->Hurst.FRSPoints.Count(), 0);
}

TEST_F(ChaosTheoryWindowTest, TheDiagramWritesItsSlopesLegendAndPeriodAxis) {
  TWW_PDMemoryStatus* w = Open(400);
  ASSERT_NE(w, nullptr);
  QImage image(500, 400, QImage::Format_RGB32);
  const auto paint = [&](bool in_bars) {
    platform::TCanvas canvas(&image);
    TextLog log(canvas);
    TRect plot;
    PaintHurstDiagram(canvas, TRect{0, 0, 500, 400}, w->Hurst, in_bars, "R/S", plot);
    EXPECT_EQ(plot, (TRect{96, 8, 485, 319}));  // 20, 3, 97, 80 of 1..100
    return log;
  };
  // The mouse over the middle of the plot as last painted: the period and
  // the split.
  w->grab();
  const int middle = (w->FDiagramRect.Left + w->FDiagramRect.Right) / 2;
  ASSERT_GT(w->FDiagramRect.Right, w->FDiagramRect.Left);
  w->FlickerFreePaintBox1MouseMove(middle);
  char all[32];
  std::snprintf(all, sizeof all, "H(all)=%5.3f", w->Hurst.FHurstAll);
  const TextLog days = paint(false);
  EXPECT_TRUE(days.Has(all));
  EXPECT_TRUE(days.Has("R/S diagram"));
  EXPECT_TRUE(days.Has("Null"));
  EXPECT_TRUE(days.Has("V Stat."));
  EXPECT_TRUE(days.Has(w->Hurst.FHurstBelowText));
  EXPECT_EQ(w->Hurst.FHurstBelowText.rfind("H(<period)=", 0), 0u);
  bool period = false;
  for (const std::string& t : days.texts)
    if (t.rfind("Period=", 0) == 0 && t.find(" bars)") != std::string::npos) period = true;
  EXPECT_TRUE(period);
  EXPECT_EQ(w->Hurst.FCursorX, middle);
  // "Bars" relabels the period axis only.
  const TextLog bars = paint(true);
  std::set<std::string> d(days.texts.begin(), days.texts.end());
  std::set<std::string> b(bars.texts.begin(), bars.texts.end());
  EXPECT_NE(d, b);
  EXPECT_TRUE(b.count(all));
  // The periodogram draws its cursor line at the pointed period.
  QImage box(400, 100, QImage::Format_RGB32);
  platform::TCanvas canvas(&box);
  PaintIndexPeriodogram(canvas, TRect{0, 0, 400, 100}, w->FPeriodogram, w->Hurst);
  int red_columns = 0;
  for (int x = 0; x < 400; ++x)
    if (platform::FromQColor(QColor(box.pixel(x, 5))) == platform::clRed) ++red_columns;
  EXPECT_GE(red_columns, 1);
}

TEST_F(ChaosTheoryWindowTest, ANewHistoryClosesTheWindow) {
  TWW_PDMemoryStatus* w = Open(300);
  ASSERT_NE(w, nullptr);
  QPointer<TWW_PDMemoryStatus> guard = w;
  BroadcastToForms(TWW_PDMemoryStatus::kDataInvalidMessage, 0, 0);
  FreeReleased();
  EXPECT_TRUE(guard.isNull());
}

TEST_F(ChaosTheoryWindowTest, DuringTheHurstRunTheWindowStaysAndTheBoxesWait) {
  TWW_PDMemoryStatus* w = Open(3000);
  ASSERT_NE(w, nullptr);
  const int points = w->Hurst.FRSPoints.Count();
  // The run serves the queue: a close asked meanwhile is refused, a
  // changed algorithm applies after the run.
  bool seen_running = false;
  QTimer::singleShot(0, w, [&] {
    seen_running = w->HurstRunning();
    EXPECT_FALSE(w->BitBtn1->isEnabled());
    w->close();
    w->ComboBox1->setCurrentIndex(1);
    EXPECT_GT(w->Hurst.FRSPoints.Count(), 0);
  });
  w->BitBtn1->click();
  EXPECT_TRUE(seen_running);
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->Released());
  EXPECT_EQ(w->Hurst.FVStatPoints.Count(), points);  // the run went to its end
  EXPECT_EQ(w->Hurst.FRSPoints.Count(), 0);          // then the change blanked it
  EXPECT_TRUE(w->BitBtn1->isEnabled());
  // A new history during the run ends it after the current size, skips the
  // periodogram of bars about to be replaced, and closes the window.
  QPointer<TWW_PDMemoryStatus> guard = w;
  QTimer::singleShot(0, w, [] { BroadcastToForms(TWW_PDMemoryStatus::kDataInvalidMessage, 0, 0); });
  w->BitBtn1->click();
  ASSERT_FALSE(guard.isNull());
  EXPECT_TRUE(w->Released());
  EXPECT_LT(w->Hurst.FRSPoints.Count(), points);
  EXPECT_EQ(w->FPeriodogram.Count(), 0);
  FreeReleased();
  EXPECT_TRUE(guard.isNull());
}

TEST_F(ChaosTheoryWindowTest, TheModeShowsItsControlsAndRecalculates) {
  TWW_PDMemoryStatus* w = Open(300);
  ASSERT_NE(w, nullptr);
  struct Case {
    int mode;
    bool panel5, delta, style;
  };
  for (const Case& c : {Case{1, true, false, false}, Case{2, true, true, false},
                        Case{4, true, true, false}, Case{0, false, false, true}}) {
    w->ComboBox3->setCurrentIndex(c.mode);
    EXPECT_EQ(!w->Panel5->isHidden(), c.panel5) << c.mode;
    EXPECT_EQ(!w->NumInp1->isHidden(), c.delta) << c.mode;
    EXPECT_EQ(!w->LabelDelta->isHidden(), c.delta) << c.mode;
    EXPECT_EQ(!w->ComboBox5->isHidden(), c.style) << c.mode;
    if (c.mode == 1) {
      // Recalculated at once: coloured points and the listing.
      ASSERT_GT(w->Phase.FPhasePoints.Count(), 0);
      EXPECT_NE(w->Phase.FPhasePoints.Get(0).Tag, 0);
      EXPECT_FALSE(w->RichEdit1->toPlainText().isEmpty());
    }
  }
  // A frame's changed series recalculates this window's phase space only.
  w->Phase.FPhasePoints.Clear();
  BroadcastToForms(TWW_PDMemoryStatus::kIndexChangedMessage, 0, 9999);
  EXPECT_EQ(w->Phase.FPhasePoints.Count(), 0);
  w->Frame_Stock_Index3->KindBox->setCurrentIndex(0);
  EXPECT_GT(w->Phase.FPhasePoints.Count(), 0);
}

TEST_F(ChaosTheoryWindowTest, TheSelectionBoxAndTheTimeRulerThroughTheMouse) {
  TWW_PDMemoryStatus* w = Open(300);
  ASSERT_NE(w, nullptr);
  w->PageControl1->setCurrentIndex(1);
  w->ComboBox3->setCurrentIndex(1);  // coloured points
  QCoreApplication::processEvents();
  TChaosPaintBox* view = w->FlickerFreePaintBox5;
  const TRect plot = PhaseViewPlot(TRect{0, 0, view->width(), view->height()});
  // A box over the whole plot holds every point.
  view->OnMouseDown(Qt::LeftButton, plot.Left, plot.Top);
  view->OnMouseMove(Qt::LeftButton, plot.Right, plot.Bottom);
  const QStringList lines = w->Memo1->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[2].startsWith("100.00% active  ("));
  // A box in a corner past the points: "Non Active".
  view->OnMouseDown(Qt::LeftButton, plot.Left - 3, plot.Bottom + 3);
  view->OnMouseMove(Qt::LeftButton, plot.Left - 1, plot.Bottom + 1);
  EXPECT_EQ(w->Memo1->toPlainText(), "Non Active");
  // A new calculation removes the box.
  w->BitBtn2->click();
  EXPECT_EQ(w->Phase.FSelX1, 1e10);
  // The time ruler marks the bar under the mouse, ringed and dated.
  w->PaintBox1MouseMove(w->PaintBox1->width() / 2);
  EXPECT_GT(w->Phase.FMarkedBar, 100);
  EXPECT_LT(w->Phase.FMarkedBar, 200);
  QImage image(view->width(), view->height(), QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&image);
    TextLog log(canvas);
    TPhaseViewOptions options;
    options.PhaseMode = false;
    options.PhaseX = w->FPhaseX.get();
    options.PhaseY = w->FPhaseY.get();
    options.XLag = 1;
    options.MarkedBarText = "marked";
    PaintPhaseSpaceView(canvas, TRect{0, 0, view->width(), view->height()}, w->Phase, options,
                        nullptr);
    EXPECT_TRUE(log.Has("marked"));
  }
  // The toggle gives the view the whole tab.
  w->SpeedButton1->click();
  EXPECT_TRUE(w->Panel3->isHidden());
  EXPECT_TRUE(w->GroupBox9->isHidden());
  w->SpeedButton1->click();
  EXPECT_FALSE(w->Panel3->isHidden());
  EXPECT_FALSE(w->GroupBox9->isHidden());
}

TEST_F(ChaosTheoryWindowTest, TheXDistributionInPhaseModeListsOnlyItsHeader) {
  TWW_PDMemoryStatus* w = Open(300);
  ASSERT_NE(w, nullptr);
  w->PageControl1->setCurrentIndex(1);
  w->ComboBox4->setCurrentIndex(1);
  w->grab();
  EXPECT_EQ(w->Memo1->toPlainText(), "XMin  XMax  Plus  Minus  %Plus");
  // With direction colours the bins are listed.
  w->ComboBox3->setCurrentIndex(1);
  w->grab();
  EXPECT_GT(w->Memo1->toPlainText().split('\n').size(), 1);
}

}  // namespace
}  // namespace pendrel::test
