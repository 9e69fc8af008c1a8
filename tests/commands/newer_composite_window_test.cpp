// The newer "Astronomy (Composite)" window as the user opens it from the
// main window with the newer composite chosen: its first calculation, its
// service panel among the main window's, and its lines on the main chart,
// in their own panel and then in the price panel, until it is closed.
#include "models/composite/ui/newer_composite_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/main_window_commands.h"
#include "foundation/math/real6.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/shared_dialogs.h"
#include "main_window_fixture.h"
#include "models/composite/newer/newer_composite.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "shell/run_options.h"
#include "shell/strategy_elements.h"
#include "shell/ui/style_dialogs.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

constexpr platform::TColor kGreen = 0x008000;

class NewerCompositeMenuTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<RUR_S22_NewNew>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window with a table whose bodies move at their own speeds,
  // its commands bound and the newer composite chosen; then the user's
  // "Astronomy (Composite)".
  RUR_S22_NewNew* Open() {
    TForm1& w = ShownWithTable(120);
    InstallMainWindowCommands(w);
    RegisterNewerCompositeWindow();
    TFindDynamic& table = w.BarTable();
    table.History().SortBarsByTime();
    for (std::int32_t i = 1; i <= table.Positions(); ++i) {
      TDynamicBar& bar = *table.Bar(i);
      for (std::size_t k = 0; k < 15; ++k) {
        const double l = std::fmod(3 + 2.5 * (i - 1) * (1 + 0.1 * static_cast<double>(k)), 360);
        bar.Longitudes[k] = DoubleToReal6OrMissing(l);
        bar.Arrays[kLatitudeArray][k] = static_cast<float>(std::sin(l * std::numbers::pi / 180));
      }
    }
    table.SetActiveObjects(false, false);
    table.BarsFilled = true;
    w.LbcProfile()->SetLbc(table.TimeOfBar(80));
    RunOptions().CompositeModelVersion = 1;
    w.Timer1Timer();
    auto* button = w.findChild<QToolButton*>("SpeedButton18");
    EXPECT_NE(button, nullptr);
    if (button == nullptr) return nullptr;
    button->click();
    RUR_S22_NewNew* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<RUR_S22_NewNew*>(top); c != nullptr && !c->Released()) made = c;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  // The main chart's picture; the rows of the main panel and the green
  // pixels below and inside it.
  void Paint() {
    image_ = White(kWidth, kHeight);
    platform::TCanvas canvas(&image_);
    window_->PaintBoxMPaint(window_->PaintBoxM, canvas);
  }
  int Green(int top, int bottom) const {
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, kHeight); ++y)
      for (int x = 0; x < kWidth; ++x) n += At(image_, x, y) == kGreen;
    return n;
  }

  static constexpr int kWidth = 800, kHeight = 600;
  QImage image_;
  std::vector<QPointer<RUR_S22_NewNew>> opened_;
};

TEST_F(NewerCompositeMenuTest, OpenedFromTheMainWindowItDrawsItsCompositeOnTheChart) {
  RUR_S22_NewNew* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  ASSERT_NE(w->Model(), nullptr);
  EXPECT_TRUE(w->Model()->TermComputable);
  EXPECT_EQ(w->Dynamic(), &window_->BarTable());
  EXPECT_EQ(w->Tag, kModelWindowOpenTag);
  TServePanel* panel = w->ServePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parentWidget(), window_->ScrollBoxM1->widget());
  EXPECT_EQ(w->LineColors[kBoxLine], panel->Color);
  EXPECT_TRUE(w->SeparatePanel());

  // In a panel of its own below the price panel.
  Paint();
  const TRect main = window_->PlotRect;
  EXPECT_GT(Green(main.Bottom, kHeight), 20);
  EXPECT_EQ(Green(main.Top, main.Bottom), 0);

  // "Separate Panel" released: the line moves into the price panel.
  panel->SeparatePanelButton->click();
  Paint();
  EXPECT_GT(Green(window_->PlotRect.Top, window_->PlotRect.Bottom), 20);

  // Closed, the window leaves the chart.
  w->close();
  FreeReleased();
  EXPECT_TRUE(opened_.back().isNull());
  Paint();
  EXPECT_EQ(Green(0, kHeight), 0);
}

TEST_F(NewerCompositeMenuTest, ItsDiagramAndPanelPaintInTheirBoxes) {
  RUR_S22_NewNew* w = Open();
  ASSERT_NE(w, nullptr);
  w->resize(1000, 800);
  QApplication::processEvents();
  // What the boxes show on the screen.
  const auto colours = [](QWidget* box) {
    const QImage image = box->grab().toImage();
    std::set<platform::TColor> found;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) found.insert(At(image, x, y));
    return found;
  };
  const std::set<platform::TColor> diagram = colours(w->PaintBox1);
  EXPECT_FALSE(w->DiagramTitle.empty());
  EXPECT_GE(diagram.size(), 3u);
  // The panel's black composite over its training and testing grounds.
  const std::set<platform::TColor> panel = colours(w->PaintBox2);
  EXPECT_TRUE(panel.count(platform::clBlack));
  EXPECT_GE(panel.size(), 3u);
}

TEST_F(NewerCompositeMenuTest, ItsMenusSetAStandardCycleAndPutTheCompositeOnTheChart) {
  RUR_S22_NewNew* w = Open();
  ASSERT_NE(w, nullptr);
  // '*' and its 'Kitchen Cycle (40 months)': the Sun alone at 0.3 a year.
  auto* kitchen = w->PopupMenu3->findChild<QAction*>("KitchenCycle34years1");
  ASSERT_NE(kitchen, nullptr);
  kitchen->trigger();
  EXPECT_EQ(w->ComboBox1->currentData().toInt(), 0);
  EXPECT_EQ(w->ComboBox6->currentIndex(), kNewerManualHarmonic);
  EXPECT_EQ(platform::FromQt(w->Label17->text()),
            "Period for Sun harmonic=" + PeriodToStr(0, kTropicalYearDays / 0.3));

  // 'Strategy', 'Current Composite', named in the 'Strategy' dialog: a
  // curve element of the main chart's strategy.
  ClearStrategyElements();
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& d) {
    auto& strategy = dynamic_cast<RUR_S31&>(d);
    EXPECT_EQ(platform::FromQt(strategy.Edit1->text()), "Composite");
    strategy.Edit1->setText("Kitchen");
    return platform::mrOk;
  });
  w->CurrentComposite1->trigger();
  auto* element = dynamic_cast<TCurveElement*>(StrategyElement(1));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, "Kitchen");
  EXPECT_TRUE(HasCurveValues(*element));
  ClearStrategyElements();
}

}  // namespace
}  // namespace pendrel::test
