// The ZezudUvovuv 'Information Window' as the user meets it: shown by the
// main window's 'Info', filled from the bars picked on the main chart,
// emptied by 'Calculate'; a pick while it is hidden waits for the next
// showing.
#include "event_stats/ui/information_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <cmath>
#include <string>
#include <vector>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "commands/main_window_commands.h"
#include "foundation/program/notifications.h"
#include "hypothesis_events.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

constexpr int kN = 100;

// The main window over kN daily bars of the hypothesis tests' sky with the
// model NewMoon, MarsIn(5, 25); the information window made as the start
// makes it.
class InformationWindowTest : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    TForm1& w = ShownWithTable(kN);
    InstallMainWindowCommands(w);
    RegisterInformationWindow();
    info_ = qobject_cast<RUR_S3*>(CreateWindowOfClass("RUR_S3", &w));
    ASSERT_NE(info_, nullptr);
    info_->hide();
    AddStartupWindow(kInformationWindowForm, info_, false);
    TFindDynamic& table = w.BarTable();
    FillHypothesisBars(table, kN);
    table.BarsFilled = true;
    w.ModelEvents.Add(NewMoon(), true);
    w.ModelEvents.Add(MarsIn(5, 25), true);
    w.Timer1Timer();
    // The chart's geometry for the picks.
    w.PaintBoxM->resize(800, 500);
    QImage image(800, 500, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    w.PaintBoxMPaint(w.PaintBoxM, canvas);
  }
  void TearDown() override {
    FreeStartupWindows();
    MainWindowTestBase::TearDown();
  }

  // A click in the middle of table bar b.
  void Pick(int b) {
    TForm1& w = *window_;
    const TFindDynamic& t = w.BarTable();
    const double moment =
        t.FirstMoment() + (b - 0.5) * (t.LastMoment() - t.FirstMoment()) / t.BarCount();
    const int x = static_cast<int>(std::lround(
        w.PlotRect.Left + (moment - w.ViewFirstMoment) * (w.PlotRect.Right - w.PlotRect.Left) /
                              (w.ViewLastMoment - w.ViewFirstMoment)));
    const int y = (w.PlotRect.Top + w.PlotRect.Bottom) / 2;
    w.PaintBoxMMouseMove(Qt::NoButton, {}, x, y);
    w.PaintBoxMMouseDown(Qt::LeftButton, {}, x, y);
    w.PaintBoxMMouseUp(Qt::LeftButton, {}, x, y);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < info_->ListBox1->count(); ++i)
      lines.push_back(platform::FromQt(info_->ListBox1->item(i)->text()));
    return lines;
  }
  std::vector<std::string> Expected() {
    std::vector<std::string> names;
    window_->SingleEvents().FillNames(names, true);
    return names;
  }

  RUR_S3* info_ = nullptr;
};

TEST_F(InformationWindowTest, InfoShowsTheNamesOfTheOccurrencesAtThePickedBars) {
  TForm1& w = *window_;
  ASSERT_TRUE(w.BitBtn13->isEnabled());
  QFont font("DejaVu Sans", 13);
  w.setFont(font);
  w.BitBtn13->click();
  ASSERT_TRUE(info_->isVisible());
  EXPECT_EQ(info_->windowTitle(), QString::fromUtf8("Информационное Окно"));
  EXPECT_EQ(info_->Label1->text(), QString::fromUtf8("Логическая модель"));
  EXPECT_EQ(info_->size(), QSize(368, 161));
  EXPECT_TRUE(info_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(info_->font().pointSize(), 13);
  EXPECT_TRUE(Lines().empty());

  // Picks around the new moon of bar 18: each refills the list with what
  // the chosen bar holds.
  int with_events = 0;
  for (int b = 15; b <= 22; ++b) {
    SCOPED_TRACE(b);
    Pick(b);
    EXPECT_EQ(Lines(), Expected());
    if (!Lines().empty()) ++with_events;
  }
  EXPECT_EQ(with_events, 1);
  Pick(18);
  const std::vector<std::string> shown = Lines();
  ASSERT_FALSE(shown.empty());

  // Hidden, it keeps its lines through 1341; showing it again refreshes.
  info_->hide();
  w.SingleEvents().Clear();
  BroadcastToForms(kZezudUvovuvInfoMessage, 0, 0);
  EXPECT_EQ(Lines(), shown);
  w.BitBtn13->click();
  EXPECT_TRUE(Lines().empty());

  // An empty occurrence list empties the window; 'Calculate' clears it.
  Pick(18);
  ASSERT_FALSE(Lines().empty());
  w.SingleEvents().Clear();
  BroadcastToForms(kZezudUvovuvInfoMessage, 0, 0);
  EXPECT_TRUE(Lines().empty());
  Pick(18);
  ASSERT_FALSE(Lines().empty());
  w.BitBtn1->click();
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace pendrel::test
