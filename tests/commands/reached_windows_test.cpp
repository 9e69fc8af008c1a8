// Windows that were built and tested on their own, reached now as the user
// reaches them: through the main window's menu items, its chart's menu, or
// a button of the window that opens them, with their classes registered
// as the start registers them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "analysis/ui/golden_mean/golden_mean_window.h"
#include "commands/main_window_commands.h"
#include "event_editors/ui/hypothesis_sort_window.h"
#include "event_stats/ui/hypothesis_test_window.h"
#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "main_window_fixture.h"
#include "models/composite/ui/box_back_test_window.h"
#include "models/neural/ui/backtest_progress_window.h"
#include "models/planetary/ui/picture_time_window.h"
#include "models/spectrum/ui/turbo_back_test_window.h"
#include "shell/hypothesis_test.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_cursor.h"
#include "shell/strategy_elements.h"
#include "shell/ui/magnifying_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

// The newest shown top-level window of the class, not yet released.
template <class Window>
Window* ShownWindow() {
  Window* found = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<Window*>(top); w != nullptr && w->isVisible()) found = w;
  return found;
}

class ReachedWindows : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top != window_.get() && top->isVisible()) top->close();
    FreeReleased();
    FreeStartupWindows();
    FreeStrategyWindows();
    ClearStrategyElements();
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` filled daily bars and its commands, the
  // state timer's states applied.
  TForm1& Ready(int bars = 200) {
    TForm1& w = ShownWithTable(bars);
    InstallMainWindowCommands(w);
    w.BarTable().BarsFilled = true;
    w.Timer1Timer();
    return w;
  }
  QAction* Item(const char* name) {
    auto* item = window_->findChild<QAction*>(name);
    EXPECT_NE(item, nullptr) << name;
    return item;
  }
  // A ZezudUvovuv model of one event, every Monday, calculated over the
  // table.
  void CalculateMondays() {
    TEventDef monday;
    monday.SetKind(14);
    monday.Fields<14>()->DAY1 = 0;
    monday.Fields<14>()->DAY2 = ObjectSet{1};
    window_->ModelEvents.Add(monday, false);
    window_->Edit1->setText("L1");
    window_->BitBtn7Click();
    ASSERT_TRUE(window_->BarTable().SeriesAdded);
  }
  // The chart painted at its size and the menu opened by a right click at
  // its middle.
  void OpenChartMenu() {
    TForm1& w = *window_;
    w.PaintBoxM->resize(800, 500);
    w.PaintBoxM->repaint();
    const QPoint middle = w.PaintBoxM->rect().center();
    QTest::mouseMove(w.PaintBoxM, middle);
    QTest::mousePress(w.PaintBoxM, Qt::RightButton, {}, middle);
    QTest::mouseRelease(w.PaintBoxM, Qt::RightButton, {}, middle);
  }
};

// Each through its menu item, disabled until its class is registered as the
// start registers it.
TEST_F(ReachedWindows, MenuItemsOpenTheirWindowsOnceTheClassIsRegistered) {
  TForm1& w = Ready();
  struct Case {
    const char* item;
    std::function<void()> registration;
    std::function<QWidget*()> shown;
    std::function<void(QWidget&)> check;
  };
  const Case cases[] = {
      {"GoldenMean1", [] { RegisterGoldenMeanWindow(); }, [] { return ShownWindow<RUR_Tovrin>(); },
       [&w](QWidget& made) { EXPECT_EQ(static_cast<RUR_Tovrin&>(made).Dynamic, &w.BarTable()); }},
      {"TurboCyclesBackTesting1", [] { RegisterTurboBackTestWindow(); },
       [] { return ShownWindow<TTTPD_Turbo_Spectrum_BT>(); },
       [&w](QWidget& made) {
         auto& bt = static_cast<TTTPD_Turbo_Spectrum_BT&>(made);
         EXPECT_EQ(bt.History, &w.BarTable().History());
         // The whole window, its scenario page first, not the viewer.
         EXPECT_TRUE(bt.PageControl1->isTabVisible(0));
         EXPECT_EQ(bt.PageControl1->currentIndex(), 0);
       }},
      {"PlanetaryPictureTime1", [] { RegisterPictureTimeWindow(); },
       [] { return ShownWindow<RUR_Pl_Pict10A>(); },
       [&w](QWidget& made) {
         // Ready to draw: the main chart's mouse is the window's.
         EXPECT_EQ(MouseOwnerWindow().data(), &made);
         EXPECT_TRUE(static_cast<RUR_Pl_Pict10A&>(made).ReadyToDraw);
         EXPECT_TRUE(static_cast<bool>(w.MouseDownHook));
       }},
      {"HypothesisTest1",
       [&w] {
         RegisterHypothesisTestWindow();
         AddStartupWindow("DD_Find", CreateWindowOfClass("TDD_Find", &w), false);
       },
       [] { return ShownWindow<TDD_Find>(); }, [](QWidget&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    QAction* item = Item(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled()) << "without its window class";
    c.registration();
    w.Timer1Timer();
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QWidget* made = c.shown();
    ASSERT_NE(made, nullptr);
    c.check(*made);
  }
}

TEST_F(ReachedWindows, WithoutAHistoryTheToolItemsStayDisabled) {
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  RegisterGoldenMeanWindow();
  RegisterTurboBackTestWindow();
  w.Timer1Timer();
  for (const char* name : {"GoldenMean1", "TurboCyclesBackTesting1", "HypothesisTest1"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Item(name)->isEnabled());
  }
}

// "Pattern" is offered once its items are there; they keep their own rule.
TEST_F(ReachedWindows, PatternIsASubMenuTheUserCanOpen) {
  TForm1& w = Ready();
  EXPECT_TRUE(w.Pattern1->isEnabled());
  ASSERT_NE(w.Pattern1->menu(), nullptr);
  std::vector<std::string> items;
  for (QAction* a : w.Pattern1->menu()->actions()) items.push_back(a->objectName().toStdString());
  EXPECT_EQ(items, (std::vector<std::string>{"Similarity1", "IntermarketAnalysis1"}));
}

// A drag on the main chart while the window holds its mouse sets the two
// anchors of the picture.
TEST_F(ReachedWindows, PictureTimeTakesItsAnchorsFromTheMainChart) {
  TForm1& w = Ready();
  RegisterPictureTimeWindow();
  w.Timer1Timer();
  Item("PlanetaryPictureTime1")->trigger();
  auto* picture = ShownWindow<RUR_Pl_Pict10A>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Anchor1.x(), kNoAnchorX);
  w.PaintBoxM->resize(800, 500);
  w.PaintBoxM->repaint();
  QTest::mouseMove(w.PaintBoxM, {300, 200});
  QTest::mousePress(w.PaintBoxM, Qt::LeftButton, {}, {300, 200});
  QTest::mouseMove(w.PaintBoxM, {360, 200});
  QTest::mouseRelease(w.PaintBoxM, Qt::LeftButton, {}, {360, 200});
  EXPECT_NE(picture->Anchor1.x(), kNoAnchorX);
  // The release gives the chart its mouse back.
  EXPECT_FALSE(picture->ReadyToDraw);
  EXPECT_EQ(MouseOwnerWindow().data(), nullptr);
}

TEST_F(ReachedWindows, TheChartMenuMagnifiesTheModelsEventsAroundTheBar) {
  TForm1& w = Ready();
  auto* magnifier = new RUR_S2(&w);
  AddStartupWindow(TForm1::kMagnifierForm, magnifier, false);
  // Without a calculated ZezudUvovuv model there is nothing to magnify.
  OpenChartMenu();
  ASSERT_TRUE(w.PopupMenu8->isVisible());
  EXPECT_FALSE(w.MagnifyingWindow1->isEnabled());
  EXPECT_FALSE(w.MagnifyingWindow1->toolTip().isEmpty());
  w.PopupMenu8->hide();

  CalculateMondays();
  OpenChartMenu();
  ASSERT_TRUE(w.MagnifyingWindow1->isEnabled());
  const std::int32_t bar = w.BarTable().BarOfTimeClamped(MainChartCursor().Moment);
  w.MagnifyingWindow1->trigger();
  w.PopupMenu8->hide();
  EXPECT_TRUE(magnifier->isVisible());
  EXPECT_TRUE(magnifier->Switch);
  EXPECT_EQ(magnifier->FirstBar, bar - TForm1::kMagnifiedBars);
  EXPECT_EQ(magnifier->LastBar, bar + TForm1::kMagnifiedBars);
  // Mondays count 1, the other days nothing: green columns on the ground.
  magnifier->PaintBox2->resize(400, 150);
  const QImage columns = magnifier->PaintBox2->grab().toImage();
  int green = 0;
  for (int y = 0; y < columns.height(); ++y)
    for (int x = 0; x < columns.width(); ++x)
      green += columns.pixelColor(x, y) == QColor(0, 128, 0);
  EXPECT_GT(green, 0);
}

TEST_F(ReachedWindows, TheChartMenuClearsTheStrategy) {
  RegisterStrategyWindows();
  TForm1& w = Ready();
  ASSERT_NE(StrategyWindow(), nullptr);
  CalculateMondays();
  w.AddULEModelToStrategy(0x0000FF, 1, "Mondays");
  const auto& entries = MainWindowHooks().StrategyEntryCount;
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries(), 2);
  OpenChartMenu();
  ASSERT_TRUE(w.ClearStrategy1->isEnabled());
  w.ClearStrategy1->trigger();
  EXPECT_EQ(entries(), 1);
}

// The neural-net run's progress window: "T" opens the transparency window
// the composite library registers.
TEST_F(ReachedWindows, TheBackTestingProgressOpensTheTransparencyWindow) {
  TWWPD_NN_BT_3 progress;
  progress.BitBtn6Click();
  EXPECT_EQ(ShownWindow<TWWPD_Transparent>(), nullptr) << "without the class";
  RegisterTransparencyWindow();
  progress.BitBtn6->click();
  EXPECT_NE(ShownWindow<TWWPD_Transparent>(), nullptr);
}

// The hypothesis test's "Sort" shows the hypothesis sort the start made, on
// the test's own list.
TEST_F(ReachedWindows, TheHypothesisTestShowsTheSortOfItsList) {
  TForm1& w = Ready();
  RegisterHypothesisTestWindow();
  RegisterHypothesisSortWindow();
  auto* test = qobject_cast<TDD_Find*>(CreateWindowOfClass("TDD_Find", &w));
  auto* sort = CreateWindowOfClass("TDD_Find2", &w);
  ASSERT_NE(test, nullptr);
  ASSERT_NE(sort, nullptr);
  AddStartupWindow("DD_Find", test, false);
  AddStartupWindow(TDD_Find::kSortForm, sort, false);
  sort->hide();
  test->SpeedButtonSort->click();
  EXPECT_FALSE(sort->isVisible()) << "no list before the test is shown";
  w.Timer1Timer();
  Item("HypothesisTest1")->trigger();
  ASSERT_TRUE(test->isVisible());
  EXPECT_EQ(HypothesisTest(), test);
  test->SpeedButtonSort->click();
  EXPECT_TRUE(sort->isVisible());
}

}  // namespace
}  // namespace pendrel::test
