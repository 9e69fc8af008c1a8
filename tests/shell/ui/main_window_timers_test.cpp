// The main window's state timer on the test clock, its resize handler and
// the chart link to a companion listening on a socket of this user.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <string>
#include <vector>

#include "astro_events/per_bar/chart_selection.h"
#include "figures/ui/charting_panel.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "main_window_fixture.h"
#include "platform/message_socket.h"
#include "platform/timers.h"
#include "shell/chart_link.h"
#include "shell/main_window_rules.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class MainWindowTimers : public test::MainWindowTestBase {
 protected:
  // The window and its timers go before the clock.
  void TearDown() override {
    window_.reset();
    MainWindowTestBase::TearDown();
  }
  platform::TestClock clock_;
  test::TempRuntimeDir runtime_;
};

TEST_F(MainWindowTimers, RulesFollowTheHistoryTheTableAndThePage) {
  TForm1& w = Shown();
  clock_.Advance(300);
  // Right after start: nothing that needs a history, not even "Calculate".
  EXPECT_FALSE(w.CheckBox7->isEnabled());
  EXPECT_FALSE(w.Panel11->isEnabled());
  EXPECT_FALSE(w.Solutions1->menuAction()->isEnabled());
  EXPECT_TRUE(w.GroupBox1->isHidden());
  EXPECT_TRUE(w.ComboBoxViewTime->isEnabled());
  EXPECT_FALSE(w.SpeedButtonUnDo->isEnabled());

  LoadHistory(60);
  clock_.Advance(300);
  EXPECT_TRUE(w.CheckBox7->isEnabled());
  EXPECT_TRUE(w.Panel11->isEnabled());
  EXPECT_FALSE(w.Solutions1->menuAction()->isEnabled());
  EXPECT_FALSE(w.BitBtn7->isEnabled());
  // "Add Indicator" needs only the history.
  EXPECT_TRUE(w.SpeedButton25->isEnabled());
  EXPECT_FALSE(w.GroupBox1->isHidden());

  w.BarTable().BarsFilled = true;
  w.IntervalStack.Push(1, 30);
  clock_.Advance(300);
  EXPECT_TRUE(w.Solutions1->menuAction()->isEnabled());
  EXPECT_TRUE(w.BitBtn7->isEnabled());
  EXPECT_TRUE(w.GroupBox1->isHidden());
  EXPECT_TRUE(w.SpeedButtonUnDo->isEnabled());
  EXPECT_FALSE(w.Spectrum->isEnabled());

  // The ZezudUvovuv page: no drawing tools, no Time/Bar, within one tick.
  w.PageControl1->setCurrentIndex(1);
  clock_.Advance(299);
  EXPECT_TRUE(w.Panel11->isEnabled());
  clock_.Advance(1);
  EXPECT_FALSE(w.Panel11->isEnabled());
  EXPECT_FALSE(w.ComboBoxViewTime->isEnabled());
  w.PageControl1->setCurrentIndex(0);
  w.SpeedButton72->setChecked(true);
  clock_.Advance(300);
  EXPECT_TRUE(w.Panel11->isEnabled());
  EXPECT_FALSE(w.ComboBoxViewTime->isEnabled());
  // While the neural-net view shows, "Pointer" and "Maximize" are off; the
  // charting panel's own buttons of those names are not the window's.
  const bool lock_all = w.ChartingPanel()->SpeedButton5->isEnabled();
  const bool save = w.ChartingPanel()->SpeedButton8->isEnabled();
  w.PD_NN_InfoWindow1->show();
  clock_.Advance(300);
  EXPECT_FALSE(w.SpeedButton5->isEnabled());
  EXPECT_FALSE(w.SpeedButton8->isEnabled());
  EXPECT_EQ(w.ChartingPanel()->SpeedButton5->isEnabled(), lock_all);
  EXPECT_EQ(w.ChartingPanel()->SpeedButton8->isEnabled(), save);
}

TEST_F(MainWindowTimers, TheDataFeedPanelKeepsDownloading) {
  TForm1& w = Shown();
  w.StatusPanels[4]->setText("old");
  clock_.Advance(300);
  EXPECT_EQ(w.StatusPanels[4]->text(), "");
  w.StatusPanels[4]->setText(kDownloadingText);
  clock_.Advance(3000);
  EXPECT_EQ(w.StatusPanels[4]->text(), kDownloadingText);
}

TEST_F(MainWindowTimers, ResizeCentresCalculateAndKeepsTheEdgeButtons) {
  TForm1& w = Shown();
  w.resize(1000, 700);
  QCoreApplication::processEvents();
  w.ScaleText = "scale";
  w.FormResize();
  const QPoint chart = w.PaintBoxM->mapTo(&w, QPoint(0, 0));
  const int centre = chart.x() + w.PaintBoxM->width() / 2;
  EXPECT_LE(std::abs(w.GroupBox1->x() + w.GroupBox1->width() / 2 - centre), 1);
  EXPECT_EQ(w.GroupBox1->y(), w.MainMenu1->height() +
                                  (w.PaintBoxM->height() - w.GroupBox1->height()) / 4 +
                                  w.Panel3->height());
  EXPECT_EQ(w.StatusPanels[0]->text(), "scale");
  // Their right edge on the chart's: further right the chart area cuts them.
  const int left = w.PaintBoxM->x() + w.PaintBoxM->width() - w.SpinButton1->width();
  EXPECT_EQ(w.PaintBoxM->x(), w.Panel11->width());
  EXPECT_EQ(w.SpinButton1->pos(), QPoint(left, w.Panel6->height()));
  EXPECT_TRUE(w.PaintBoxM->geometry().contains(w.BitBtn19->geometry()));
  EXPECT_EQ(w.BitBtn19->pos(), QPoint(left, w.Panel6->height() + w.SpinButton1->height()));
  EXPECT_EQ(w.SpinButton2->y() + w.SpinButton2->height(),
            w.Panel6->height() + w.PaintBoxM->height());
}

// A count of the upper tool bar that has shown keeps its room when it hides
// again (an edit that frees the strategy then moves no button), until a
// new history frees the room.
TEST_F(MainWindowTimers, AToolBarCountKeepsItsRoomOnceShown) {
  TForm1& w = Shown();
  w.resize(1600, 900);
  const auto places = [&w] {
    w.Panel3->layout()->activate();
    QCoreApplication::processEvents();
    std::vector<std::pair<QString, QRect>> shown;
    for (QWidget* c : w.Panel3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (c->isVisible() && c != w.SpeedButton58 && c != w.SpeedButton61)
        shown.emplace_back(c->objectName(), c->geometry());
    return shown;
  };
  const auto idle = places();
  for (QWidget* count : {w.SpeedButton58, w.SpeedButton61}) w.ShowOnToolBar(count, true);
  const auto counted = places();
  EXPECT_NE(counted, idle);
  for (QWidget* count : {w.SpeedButton58, w.SpeedButton61}) w.ShowOnToolBar(count, false);
  EXPECT_EQ(places(), counted);
  w.FreeToolBarRoom();
  EXPECT_EQ(places(), idle);
}

TEST_F(MainWindowTimers, TheLinkFileAndTheCompanionsNotice) {
  TForm1& w = Shown();
  const std::string path = ProgramFilePath("") + kInterLinkFileName;
  TChartSelection& selection = ProgramChartSelection();

  // No companion: the file is written all the same.
  clock_.Advance(1000);
  EXPECT_EQ(w.CompanionWindow, 0u);
  SetChartSelection(selection, -1, 0, DateToCenturies(2021, 3, 14, 12));
  w.SendChartToCompanion();
  EXPECT_EQ(test::ReadFileBytes(path).size(), kInterLinkFileBytes);

  std::vector<std::pair<std::int64_t, std::int64_t>> got;
  platform::TMessageSocketServer companion(
      kCompanionSocketName, [&](std::int64_t a, std::int64_t b) { got.emplace_back(a, b); });
  ASSERT_TRUE(companion.Listen());
  clock_.Advance(1000);
  EXPECT_NE(w.CompanionWindow, 0u);
  // With no moment the file stays as it was and the notice still goes.
  ASSERT_TRUE(test::WriteFileBytes(path, "old"));
  selection.Moment = 1e10;
  EXPECT_TRUE(w.UserMessage(kChartSelectionMessage, 0, 0));
  for (int i = 0; i < 2000 && got.empty(); ++i) QCoreApplication::processEvents();
  EXPECT_EQ(got, (std::vector<std::pair<std::int64_t, std::int64_t>>{{3, 0}}));
  EXPECT_EQ(test::ReadFileBytes(path), "old");
}

}  // namespace
}  // namespace pendrel
