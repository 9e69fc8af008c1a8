// The "Planetary Lines" module window as the user opens it from the main
// window's "Advanced" > "Planetary Lines Optmizer": its defaults, picking
// active points on the Step 1 chart, the view by drag, the moment mode, a
// search run from its button (with a close and a second search refused
// while it runs), the colours of the Step 2 chart, drawing on the main
// chart and project files.
#include "models/planetary/ui/lines_module_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "astro_events/per_bar/chart_selection.h"
#include "commands/main_window_commands.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/real6.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/shape.h"

namespace pendrel::test {
namespace {

using platform::DialogKind;

class LinesModuleWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<TMM_Lines_Tit>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` daily bars and its commands; then the
  // user's "Advanced" > "Planetary Lines Optmizer".
  TMM_Lines_Tit* Open(int bars = 60) {
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(bars);
      InstallMainWindowCommands(w);
      RegisterLinesModuleWindow();
      w.Timer1Timer();
    }
    auto* item = window_->findChild<QAction*>("PlanetaryLinesOptmizer1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TMM_Lines_Tit* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TMM_Lines_Tit*>(top); p != nullptr && !p->Released())
        if (std::find(opened_.begin(), opened_.end(), p) == opened_.end()) made = p;
    if (made != nullptr) {
      opened_.emplace_back(made);
      made->FPaintBox1->setFixedSize(600, 400);
      made->PaintBox2->setFixedSize(600, 400);
    }
    return made;
  }
  TTime_Set& History() { return window_->BarTable().History(); }
  // The Sun's geocentric longitude at every bar, 80 + bar / 2 degrees.
  void SetSun() {
    TFindDynamic& table = window_->BarTable();
    for (std::int32_t i = -kBarsBefore; i <= table.BarCount() + kBarsAfter; ++i)
      table.Bar(i)->Longitudes[0] = DoubleToReal6OrMissing(80 + std::clamp(i, 1, 60) / 2.0);
  }
  // The pixel of a bar and price on the Step 1 chart.
  QPoint PixelOf(TMM_Lines_Tit& w, std::int32_t bar, double price) {
    const TRect p = LinesChartAreas(TRect{0, 0, 600, 400}).Prices;
    return QPoint(ValueToPixel(p.Left, p.Right, w.View.FirstBar, w.View.LastBar, bar),
                  ValueToPixel(p.Bottom, p.Top, w.ViewLow, w.ViewHigh, price));
  }
  void Click(TMM_Lines_Tit& w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    w.ChartMouseDown(1, button, at.x(), at.y());
    w.ChartMouseUp(1, button, at.x(), at.y());
  }
  // Small enough to run in a blink: the Sun, Geo, harmonic 1.
  static void NarrowSearch(TMM_Lines_Tit& w) {
    w.TransitObjects = ObjectSet{0};
    w.Harmonics = ObjectSet{1};
    w.CheckBox5->setChecked(false);
    w.SpinEdit2->setValue(3);
  }
  QImage Picture(TMM_Lines_Tit& w, bool by_bars) {
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    w.DrawProjection(canvas, TRect{0, 0, 400, 300}, {}, true, by_bars);
    return image;
  }
  static bool AllWhite(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
  }
  std::vector<QPointer<TMM_Lines_Tit>> opened_;
};

TEST_F(LinesModuleWindowTest, OpensFromTheAdvancedMenuWithItsDefaults) {
  TMM_Lines_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Planetary Lines");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->Tag, kModelWindowOpenTag);
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_EQ(w->ServePanel()->NameLabel->text(), "Planetary Lines");
  EXPECT_EQ(w->View.FirstBar, 1);
  EXPECT_EQ(w->View.LastBar, 60);
  EXPECT_EQ(w->ListBox1A->count(), 61);
  EXPECT_EQ(w->ListBox1A->item(0)->text(), "Real Position");
  EXPECT_EQ(w->ListBox1A->currentRow(), 0);
  EXPECT_EQ(w->ComboBox10->currentText(), "Open");
  EXPECT_EQ(w->ComboBox1->currentText(), "1 deg = 1 $");
  EXPECT_EQ(w->SpinEdit2->value(), 2);
  EXPECT_DOUBLE_EQ(w->NumInp1->Value(), 0.2);
  EXPECT_EQ(w->BitBtn8->text(), "H: 1;2;3;4;5;6;7;8;9;10;11;12;");
  EXPECT_EQ(w->NatalLines.size(), 40u);
  EXPECT_TRUE(w->CheckListBox2->Checked(9));
  EXPECT_FALSE(w->CheckListBox2->Checked(10));
  EXPECT_TRUE(w->TurningPointsPanel->isHidden());
  EXPECT_TRUE(w->Panel5->isHidden());
  // Without active points the search cannot start.
  w->Timer1Timer();
  EXPECT_FALSE(w->BitBtn2->isEnabled());
  EXPECT_FALSE(w->BitBtn4->isEnabled());
  // The transparency bar: 10 opaque, 255 nearly transparent.
  EXPECT_DOUBLE_EQ(w->windowOpacity(), 1.0);
  w->TrackBar1->setValue(255);
  EXPECT_NEAR(w->windowOpacity(), 10 / 255.0, 1e-3);
}

TEST_F(LinesModuleWindowTest, ClicksPickSnappedPointsOnceAndTheStartPointReadsItsField) {
  TMM_Lines_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  QImage image(600, 400, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  w->PaintStep1(canvas, TRect{0, 0, 600, 400});
  // Near the top of bar 9, the highest of its neighbours: snapped to its
  // High.
  const TSingle_Time_Set& bar9 = *History().Bar(9);
  const QPoint at = PixelOf(*w, 9, bar9.Fields[kHigh] + 0.2);
  Click(*w, at);
  ASSERT_EQ(w->ActivePoints.size(), 1u);
  EXPECT_EQ(w->ActivePoints[0], (LinesPoint{9, 0, bar9.Fields[kHigh]}));
  EXPECT_EQ(w->ListBox1->count(), 1);
  Click(*w, at);
  EXPECT_EQ(w->ActivePoints.size(), 1u);
  // A bar without prices under the cursor: nothing is added.
  for (int i = 29; i <= 31; ++i)
    History().Bar(i)->Fields[kHigh] = History().Bar(i)->Fields[kLow] = kMissing;
  Click(*w, PixelOf(*w, 30, 100));
  EXPECT_EQ(w->ActivePoints.size(), 1u);
  // A press and release 5 pixels apart is no click.
  w->ChartMouseDown(1, Qt::LeftButton, at.x() + 40, at.y());
  w->ChartMouseUp(1, Qt::LeftButton, at.x() + 45, at.y());
  EXPECT_EQ(w->ActivePoints.size(), 1u);
  w->Timer1Timer();
  EXPECT_TRUE(w->BitBtn2->isEnabled());

  // The start point: bar 10's Low; bar 30 has none.
  w->ListBox1A->setCurrentRow(10);
  w->ComboBox10->setCurrentIndex(2);
  w->UpdateStartPoint();
  EXPECT_EQ(w->StartPoint, (TStartPoint{10, History().Bar(10)->Fields[kLow]}));
  History().Bar(30)->Fields[kLow] = kMissing;
  w->ListBox1A->setCurrentRow(30);
  w->UpdateStartPoint();
  EXPECT_EQ(w->StartPoint.Bar, -1);
  w->ListBox1A->setCurrentRow(60);
  w->ComboBox10->setCurrentIndex(3);
  w->UpdateStartPoint();
  EXPECT_EQ(w->StartPoint.Bar, 60);
}

TEST_F(LinesModuleWindowTest, DragsZoomAndAClickInMomentModeChoosesTheMoment) {
  TMM_Lines_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  const TRect p = LinesChartAreas(TRect{0, 0, 600, 400}).Prices;
  const auto x_of = [&](std::int32_t bar) {
    return ValueToPixel(p.Left, p.Right, w->View.FirstBar, w->View.LastBar, bar);
  };
  // Step 1 in pick mode: a right-button drag zooms, a left one does not.
  w->ChartMouseDown(1, Qt::LeftButton, x_of(10), 100);
  w->ChartMouseUp(1, Qt::LeftButton, x_of(30), 100);
  EXPECT_EQ(w->View.LastBar, 60);
  w->ChartMouseDown(1, Qt::RightButton, x_of(10), 100);
  w->ChartMouseUp(1, Qt::RightButton, x_of(30), 100);
  EXPECT_EQ(w->View.FirstBar, 10);
  EXPECT_EQ(w->View.LastBar, 30);
  // The whole history again, from either chart's button.
  w->SpeedButton8->click();
  EXPECT_EQ(w->View.FirstBar, 1);
  EXPECT_EQ(w->View.LastBar, 60);
  // Step 2: a right-button drag in the moment mode does not zoom; a click
  // there chooses the moment under the cursor.
  w->SpeedButton5->click();
  w->ChartMouseDown(2, Qt::RightButton, x_of(10), 100);
  w->ChartMouseUp(2, Qt::RightButton, x_of(30), 100);
  EXPECT_EQ(w->View.LastBar, 60);
  ProgramChartSelection() = TChartSelection{};
  w->ChartMouseDown(2, Qt::LeftButton, x_of(25), 100);
  w->ChartMouseUp(2, Qt::LeftButton, x_of(25) + 2, 100);
  EXPECT_EQ(ProgramChartSelection().Index, 25);
  EXPECT_EQ(w->DragStartX, kNoDragX);
  ProgramChartSelection() = TChartSelection{};
}

TEST_F(LinesModuleWindowTest, SearchFindsTheSunLineAndRefusesACloseWhileItRuns) {
  TMM_Lines_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  NarrowSearch(*w);
  // No active point on any line: the window says so.
  w->ActivePoints = {{20, 1, 1000}};
  w->BitBtn2Click();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().caption, "Optimization");
  EXPECT_EQ(dialogs_.Shown().back().text.rfind("Can not find planary lines that hit", 0), 0u);
  dialogs_.ClearShown();

  // Three tops on the Sun line of one degree to one dollar.
  SetSun();
  w->ActivePoints = {{20, 1, 90}, {30, 1, 95}, {40, 1, 100}};
  bool refused_close = false;
  std::size_t results_during = 99;
  QTimer::singleShot(0, w, [&] {
    w->close();
    refused_close = w->isVisible() && w->Running;
    w->BitBtn2Click();  // a second search is refused
    results_during = w->Results.size();
  });
  w->BitBtn2Click();
  EXPECT_TRUE(refused_close);
  EXPECT_LE(results_during, 1u);
  ASSERT_GE(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "You should break optimization!");
  EXPECT_EQ(dialogs_.Shown().back().text,
            "18 planetary lines have been analyzed ! 1 of them are important");
  ASSERT_EQ(w->Results.size(), 1u);
  EXPECT_EQ(w->CheckListBox1->count(), 1);
  EXPECT_FALSE(w->CheckListBox1->Checked(0));
  EXPECT_EQ(w->Panel3->text(), "1 from 18 lines");
  EXPECT_EQ(w->ServePanel()->LampShape->BrushColor(), 0x00FF00u);
  EXPECT_EQ(w->Results[0]->HitKinds, ObjectSet{kHitTops});
  EXPECT_TRUE(w->Panel5->isHidden());
  EXPECT_FALSE(w->Running);

  // Drawn on the main chart only when checked and not by bars.
  EXPECT_TRUE(AllWhite(Picture(*w, false)));
  w->CheckListBox1->SetChecked(0, true);
  window_->ViewFirstSlot = 1;
  window_->ViewLastSlot = 60;
  EXPECT_FALSE(AllWhite(Picture(*w, false)));
  EXPECT_TRUE(AllWhite(Picture(*w, true)));
  // "Unchecked" keeps the checked line; a second run appends the same.
  w->SpeedButton16Click();
  EXPECT_EQ(w->Results.size(), 1u);
  w->BitBtn2Click();
  ASSERT_EQ(w->Results.size(), 2u);
  EXPECT_EQ(w->Results[0]->GetCaption(), w->Results[1]->GetCaption());
  EXPECT_EQ(w->Panel3->text(), "2 from 18 lines");
}

TEST_F(LinesModuleWindowTest, DataMadeInvalidDuringASearchClosesTheWindowAfterIt) {
  TMM_Lines_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  NarrowSearch(*w);
  SetSun();
  w->ActivePoints = {{20, 1, 90}, {30, 1, 95}, {40, 1, 100}};
  bool open_during = false;
  QTimer::singleShot(0, w, [&] {
    platform::BroadcastUserMessage(kModelDataInvalidMessage, 0, 0);
    open_during = !w->Released() && w->Running;
  });
  dialogs_.ClearShown();
  const QPointer<TMM_Lines_Tit> alive = w;
  w->BitBtn2Click();
  EXPECT_TRUE(open_during);
  // Stopped after the current candidate, no summary, then freed.
  EXPECT_TRUE(dialogs_.Shown().empty());
  ASSERT_FALSE(alive.isNull());
  EXPECT_TRUE(w->Released());
  EXPECT_EQ(w->Tag, kModelWindowClosingTag);
  FreeReleased();
  EXPECT_TRUE(alive.isNull());
}

TEST_F(LinesModuleWindowTest, Step2ColoursLinesByTheKindsTheyHit) {
  TMM_Lines_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  TPlanetsLine line(&window_->BarTable());
  line.Color = 0x123456;
  struct Case {
    ObjectSet kinds;
    platform::TColor colour;
  };
  const Case cases[] = {
      {ObjectSet{kHitBottoms}, 0xFF0000},
      {ObjectSet{kHitTops}, 0x0000FF},
      {ObjectSet{kHitBottoms, kHitTops}, 0x008000},
      {ObjectSet{kHitTops, kHitUndirected}, 0x808000},
      {ObjectSet{kHitUndirected}, 0x808000},
      {ObjectSet{}, 0x123456},  // a line from a project: its own colour
  };
  for (const Case& c : cases) {
    line.HitKinds = c.kinds;
    EXPECT_EQ(TMM_Lines_Tit::KindColor(line), c.colour);
  }
}

TEST_F(LinesModuleWindowTest, ProjectsSaveTransitLinesAndOpeningReplacesTheResults) {
  TMM_Lines_Tit* w = Open();
  ASSERT_NE(w, nullptr);
  NarrowSearch(*w);
  SetSun();
  w->ActivePoints = {{20, 1, 90}, {30, 1, 95}, {40, 1, 100}};
  w->BitBtn2Click();
  ASSERT_EQ(w->Results.size(), 1u);
  const std::string caption = w->Results[0]->GetCaption();
  w->Results.push_back(std::make_unique<TLineNatal>(&window_->BarTable(), 0, 1, 1, 0, 0));
  w->FillResultsList(false);
  dialogs_.ClearShown();
  const std::string file = (std::filesystem::temp_directory_path() /
                            ("lines_window_" + std::to_string(getpid()) + ".txt"))
                               .string();
  const std::string saved = file.substr(0, file.size() - 4) + ".pl_39";
  dialogs_.AnswerText(file);
  w->SpeedButton18Click();
  ASSERT_TRUE(std::filesystem::exists(saved));
  // Cancelled: nothing changes.
  w->SpeedButton17Click();
  EXPECT_EQ(w->Results.size(), 2u);
  dialogs_.AnswerText(saved);
  w->SpeedButton17Click();
  ASSERT_EQ(w->Results.size(), 1u);
  EXPECT_EQ(w->Results[0]->GetCaption(), caption);
  EXPECT_TRUE(w->CheckListBox1->Checked(0));
  EXPECT_EQ(w->PageControl1->currentIndex(), 1);
  std::filesystem::remove(saved);
}

}  // namespace
}  // namespace pendrel::test
