// "Eclipse Finder" as the user opens it from the main window's "Advanced"
// menu: the hand-over and captions, the transparency, a search and its
// list, the chosen event on the map and as the chart selection, the zoom,
// the path windows, a page change or a close during a search, and the
// HTML report.
#include "astrology/ui/eclipses/eclipse_finder_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <string>
#include <vector>

#include "astro_events/per_bar/chart_selection.h"
#include "astrology/ui/eclipses/eclipse_path_window.h"
#include "commands/analysis_window_commands.h"
#include "commands/main_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/busy_animation.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

namespace pendrel::test {
namespace {

using platform::Cp1251;
using platform::FromQt;
using Names = std::vector<std::string>;

Names Rows(const QListWidget& list) {
  Names rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(FromQt(list.item(i)->text()));
  return rows;
}

class EclipseFinderWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<QWidget>& w : opened_) delete w.data();
    delete EclipsePathWindow().data();
    FreeReleased();
    MainWindowTestBase::TearDown();
  }
  // "Advanced" > "Eclipse Finder" with chart 2 in `year`.
  TWEclipseFinder* Open(int year = 2024) {
    TForm1& w = ShownWithTable(60);
    ProgramCharts()[2].BirthData.Year = year;
    ProgramCharts()[2].ChartName = "exchange";
    InstallMainWindowCommands(w);
    auto* item = w.findChild<QAction*>("EclipseFinder1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    RegisterEclipseFinderWindow();
    w.Timer1Timer();
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    // The command keeps the window it made.
    auto* made = qobject_cast<TWEclipseFinder*>(NewestToolWindow(kEclipseFinderClass).data());
    EXPECT_NE(made, nullptr);
    if (made == nullptr) return nullptr;
    EXPECT_TRUE(made->isVisible());
    opened_.emplace_back(made);
    return made;
  }
  // A solar search of one year from the "From" year.
  void SearchSolarYear(TWEclipseFinder& f) {
    f.PageControl1->setCurrentIndex(0);
    f.SpinEditDT->setValue(1);
    f.SpeedButton1->click();
  }
  std::vector<QPointer<QWidget>> opened_;
};

TEST_F(EclipseFinderWindowTest, OpensOnACopyOfChartTwoWithItsCaptionsAndTransparency) {
  TWEclipseFinder* f = Open(1999);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->FinderChart.ChartName, "exchange");
  EXPECT_EQ(f->SpinEdit3->value(), 1999);
  EXPECT_EQ(f->DynamicTable, &window_->BarTable());
  EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(FromQt(f->windowTitle()), Cp1251(u8"Поиск затмений"));
  EXPECT_EQ(FromQt(f->SpeedButton1->text()), Cp1251(u8"Вычисление"));
  EXPECT_EQ(FromQt(f->PageControl1->tabText(0)), Cp1251(u8"Солнечное затмение"));
  EXPECT_EQ(f->PageControl1->tabText(3), "All");
  EXPECT_EQ(f->ComboBox1->currentText(), "Medium");
  EXPECT_EQ(f->SpeedButton3->toolTip(), "HTML Document");
  EXPECT_FALSE(f->SpeedButton2->isEnabled());
  // Mercury .. the last body of the object table.
  EXPECT_EQ(f->ComboBox2->count(), 13);
  EXPECT_EQ(f->BodyCodes.Get(0), 2);
  // Position 70 of the transparency bar: opacity 305 - 70.
  EXPECT_EQ(f->TrackBar1->value(), 70);
  EXPECT_EQ(f->AlphaBlendValue(), 235);
  f->TrackBar1->setValue(50);
  EXPECT_EQ(f->AlphaBlendValue(), 255);
  // Without a "World.emf" the built-in outline stands in.
  EXPECT_TRUE(f->Map.MapPicture.Empty());
  // No event chosen: the path button stays off and does nothing.
  f->Timer1Timer();
  EXPECT_FALSE(f->BitBtn20->isEnabled());
  f->BitBtn20Click();
  EXPECT_TRUE(EclipsePathWindow().isNull());
}

TEST_F(EclipseFinderWindowTest, AChosenEclipseIsMappedSelectedAndOpensPathWindows) {
  TWEclipseFinder* f = Open(2024);
  ASSERT_NE(f, nullptr);
  SearchSolarYear(*f);
  const Names rows = Rows(*f->ListBox1);
  ASSERT_EQ(rows.size(), f->Events.size());
  ASSERT_GE(rows.size(), 2u);
  // The total eclipse of 8 April and the annular one of 2 October 2024
  // (the month names as the program's date texts give them).
  EXPECT_EQ(rows[0].rfind("Solar Eclipse ", 0), 0u) << rows[0];
  EXPECT_NE(rows[0].find("[Total]  8 "), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("[Annual]  2 "), std::string::npos) << rows[1];
  EXPECT_EQ(rows[1].substr(rows[1].size() - 4), "2024");
  EXPECT_FALSE(f->SearchRunning);

  f->ListBox1->setCurrentRow(0);
  f->ListBox1Click();
  ASSERT_NE(f->CurrentPath, nullptr);
  EXPECT_EQ(f->CurrentPath->LonCells, 120);  // "Medium": 3 degrees
  EXPECT_TRUE(f->isEnabled());
  EXPECT_FALSE(f->Animate1->Active());
  EXPECT_EQ(ProgramChartSelection().Moment, f->Events[0].Moment);
  EXPECT_EQ(ProgramChartSelection().Mode, 1);
  // Another quality recomputes the path at its fineness.
  f->ComboBox1->setCurrentIndex(0);
  f->ListBox1Click();
  EXPECT_EQ(f->CurrentPath->LonCells, 72);
  f->Timer1Timer();
  EXPECT_TRUE(f->BitBtn20->isEnabled());

  // Zoomed in, the path window still shows the whole map.
  f->Map.ViewRect = {-30, 60, 30, 20};
  f->BitBtn20->click();
  QPointer<TEEclipsePath_Quor> first = EclipsePathWindow();
  ASSERT_FALSE(first.isNull());
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(FromQt(first->windowTitle()), rows[0]);
  EXPECT_EQ(first->Map->ViewRect, kWorldMapRect);
  EXPECT_EQ(first->Path->LonCells, 180);
  EXPECT_EQ(first->Path->HalfSteps, 12);
  EXPECT_GT(first->Path->MaxCoverage, 90);
  // A second window for the other eclipse leaves the first as it was.
  f->ListBox1->setCurrentRow(1);
  f->BitBtn20->click();
  QPointer<TEEclipsePath_Quor> second = EclipsePathWindow();
  ASSERT_FALSE(second.isNull());
  EXPECT_NE(first.data(), second.data());
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->Path->EventMoment, f->Events[0].Moment);
  EXPECT_EQ(second->Path->EventMoment, f->Events[1].Moment);
  opened_.emplace_back(first.data());
  // Closing the finder leaves both.
  f->close();
  FreeReleased();
  EXPECT_FALSE(first.isNull());
  EXPECT_TRUE(second->isVisible());
}

// The total eclipse of 26 February 1998 has a path narrow enough for the
// search's coarse grid to see 93 per cent at most; the list names it as the
// chosen quality's grid shows it.
TEST_F(EclipseFinderWindowTest, ATotalEclipseBetweenTheSearchCellsIsListedTotal) {
  TWEclipseFinder* f = Open(1998);
  ASSERT_NE(f, nullptr);
  for (int quality : {1, 0}) {
    SCOPED_TRACE(quality);
    f->ComboBox1->setCurrentIndex(quality);
    SearchSolarYear(*f);
    const Names rows = Rows(*f->ListBox1);
    ASSERT_FALSE(rows.empty());
    EXPECT_NE(rows[0].find("[Total]  26 "), std::string::npos) << rows[0];
    f->ListBox1->setCurrentRow(0);
    f->ListBox1Click();
    ASSERT_NE(f->CurrentPath, nullptr);
    EXPECT_EQ(EventLine(f->CurrentPath->Description(), f->CurrentPath->EventMoment), rows[0]);
  }
}

TEST_F(EclipseFinderWindowTest, APageChangeDuringASearchStopsItAndEmptiesTheList) {
  TWEclipseFinder* f = Open(2024);
  ASSERT_NE(f, nullptr);
  bool refused_close = false;
  QTimer poll;
  poll.setInterval(1);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!f->SearchRunning || f->ListBox1->count() == 0) return;
    poll.stop();
    EXPECT_TRUE(f->SpeedButton2->isEnabled());
    // Closing is refused while the search runs, without a message.
    f->close();
    refused_close = f->isVisible();
    f->PageControl1->setCurrentIndex(1);
  });
  poll.start();
  f->SpinEditDT->setValue(3);
  f->SpeedButton1->click();
  EXPECT_TRUE(refused_close);
  EXPECT_EQ(f->ListBox1->count(), 0);
  EXPECT_TRUE(f->Events.empty());
  EXPECT_FALSE(f->SearchRunning);
  EXPECT_FALSE(f->SpeedButton2->isEnabled());
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(EclipseFinderWindowTest, AZoomNeedsFivePixelsAndFiveDegreesAndComesBack) {
  TWEclipseFinder* f = Open(2024);
  ASSERT_NE(f, nullptr);
  f->resize(904, 530);
  QApplication::processEvents();
  const int width = f->PaintBox1->width();
  ASSERT_GT(width, 300);
  const auto drag = [&](int x1, int y1, int x2, int y2) {
    f->PaintBox1MouseDown(x1, y1);
    f->PaintBox1MouseMove(x2, y2);
    f->PaintBox1MouseUp(x2, y2);
  };
  // Under 5 pixels one way.
  drag(100, 100, 300, 103);
  EXPECT_EQ(f->Map.ViewRect, kWorldMapRect);
  // 5 pixels and more, but under 5 degrees across.
  const int four_degrees = width * 4 / 361;
  drag(100, 100, 100 + std::max(5, four_degrees), 200);
  EXPECT_EQ(f->Map.ViewRect, kWorldMapRect);
  EXPECT_FALSE(f->SpeedButton6->isVisibleTo(f));
  // A real rectangle, dragged from its bottom right corner.
  drag(width / 2 + 100, 150, width / 2, 50);
  const TGeoRect v = f->Map.ViewRect;
  EXPECT_LT(v.Left, v.Right);
  EXPECT_GT(v.Top, v.Bottom);
  EXPECT_NEAR(v.Right - v.Left, 100.0 * MapRectWidth(kWorldMapRect) / width, 1);
  EXPECT_TRUE(f->SpeedButton6->isVisibleTo(f));
  EXPECT_GT(f->PaintBox1->width(), width);
  EXPECT_LT(f->PaintBox1->x(), 0);
  // The position panel follows the pointer.
  f->PaintBox1MouseMove(10, 10);
  EXPECT_FALSE(f->StatusPanels[0]->text().isEmpty());
  f->SpeedButton6->click();
  EXPECT_EQ(f->Map.ViewRect, kWorldMapRect);
  EXPECT_FALSE(f->SpeedButton6->isVisibleTo(f));
  EXPECT_EQ(f->PaintBox1->x(), 0);
}

TEST_F(EclipseFinderWindowTest, TheReportWritesAPageAndAPicturePerEvent) {
  TWEclipseFinder* f = Open(2024);
  ASSERT_NE(f, nullptr);
  // Nothing listed: no dialog.
  f->SpeedButton3->click();
  EXPECT_TRUE(dialogs_.Shown().empty());
  const std::string line = "Solar Eclipse 100%  [Total]  8 Apr 2024";
  f->Events = {{DateToCenturies(2024, 4, 8, 18.35), 0, 0, line}};
  f->ListBox1->addItem(platform::ToQt(line));
  dialogs_.AnswerText(ProgramFilePath("") + "Eclipses.HTM");
  f->SpeedButton3->click();
  EXPECT_TRUE(f->isEnabled());
  EXPECT_FALSE(f->ProgressBar1->isVisible());
  std::string page, picture;
  ASSERT_TRUE(platform::ReadFileBytes(ProgramFilePath("") + "eclipses.htm", page));
  EXPECT_EQ(page.rfind("</html></body>\r\n"), page.size() - 16);
  EXPECT_NE(page.find("Min coverage=15%"), std::string::npos);
  ASSERT_TRUE(platform::ReadFileBytes(
      ProgramFilePath("") + "solar_eclipse_100_[total]_8_apr_2024.jpg", picture));
  ASSERT_GT(picture.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(picture[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(picture[1]), 0xD8);
}

}  // namespace
}  // namespace pendrel::test
