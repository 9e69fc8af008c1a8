// "Astonomy" as the user opens it from the main window's "Tools" menu: the
// table at the chosen moment, the objects, the interval's moments, a series
// with its zoom buttons, drag zoom and read-out, the picture and the daily
// file.
#include "astrology/ui/astronomy/astronomy_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/ui/object_set_dialog.h"
#include "commands/main_window_commands.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "main_window_fixture.h"
#include "platform/glyph_font.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel::test {
namespace {

using platform::Cp1251;
using platform::FromQt;

class AstronomyWindowTest : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    TChartRec& exchange = ProgramCharts()[2];
    exchange.BirthData = {2008, 3, 5, 12, 0, "London", 51.3, -0.1, 0};
    ProgramChartSelection().Moment = DateToCenturies(2008, 3, 5, 12);
  }
  void TearDown() override {
    for (const QPointer<TWW_Astron>& w : opened_) delete w.data();
    ShellDialogs().EditChartData = nullptr;
    MainWindowTestBase::TearDown();
  }
  // The user's "Tools" > "Astonomy".
  TWW_Astron* Open() {
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(60);
      InstallMainWindowCommands(w);
      RegisterAstronomyWindow();
      w.Timer1Timer();
    }
    auto* item = window_->findChild<QAction*>("Astonomy1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TWW_Astron* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* a = qobject_cast<TWW_Astron*>(top))
        if (std::find(opened_.begin(), opened_.end(), a) == opened_.end()) made = a;
    if (made != nullptr) {
      opened_.emplace_back(made);
      made->resize(900, 640);
      QApplication::processEvents();
    }
    return made;
  }
  // A series of the cell (row, column), computed with "Вычислить".
  static void Compute(TWW_Astron& w, int row, int column) {
    w.StringGrid1->setCurrentCell(row, column);
    w.Timer1Timer();
    ASSERT_TRUE(w.BitBtn4->isEnabled());
    w.BitBtn4->click();
    ASSERT_TRUE(w.State->HasSeries());
    w.PaintBox1->grab();
  }
  static void Mouse(QWidget* target, QEvent::Type type, QPoint p, Qt::MouseButton button,
                    Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(p), target->mapToGlobal(QPointF(p)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
  static std::string Cell(const TWW_Astron& w, int row, int column) {
    const QTableWidgetItem* item = w.StringGrid1->item(row, column);
    return item != nullptr ? item->data(Qt::UserRole + 1).toByteArray().toStdString()
                           : std::string();
  }
  std::vector<QPointer<TWW_Astron>> opened_;
};

TEST_F(AstronomyWindowTest, OpensWithTheTableAtTheChosenMoment) {
  TWW_Astron* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  // In the exchange zone of the history, five hours west.
  EXPECT_TRUE(FromQt(w->windowTitle()).starts_with("Astronomy: 05.03.2008  07:00"))
      << FromQt(w->windowTitle());
  // Objects 0..9, 30, 32 and 33 under the header row.
  EXPECT_EQ(w->StringGrid1->rowCount(), 14);
  EXPECT_EQ(w->StringGrid1->columnCount(), 9);
  const int widths[] = {36, 131, 78, 81, 83, 96, 86, 76, 79};
  // The given widths, widened where a header or value would be cut
  // ("DECL LONGIT"); measured bold, as the selected cell is drawn.
  QFont bold = w->StringGrid1->font();
  bold.setBold(true);
  for (int c = 0; c < 9; ++c) {
    SCOPED_TRACE(Cell(*w, 0, c));
    EXPECT_GE(w->StringGrid1->columnWidth(c), widths[c]);
    for (int r = 0; r < w->StringGrid1->rowCount(); ++r)
      EXPECT_GE(w->StringGrid1->columnWidth(c),
                platform::GlyphTextSize(bold, Cell(*w, r, c)).width() + 6)
          << "row " << r << ": " << Cell(*w, r, c);
  }
  EXPECT_EQ(Cell(*w, 0, 1), "LONGITUDE");
  EXPECT_EQ(Cell(*w, 0, 6), "DISTANCE");
  EXPECT_EQ(Cell(*w, 13, 4), "***");
  EXPECT_EQ(w->GroupBox1->title(), QString::fromUtf8("Динамика для "));
  EXPECT_EQ(w->BitBtn4->text(), QString::fromUtf8("Вычислить"));
  EXPECT_TRUE(w->SpeedButton6->isChecked());
  EXPECT_FALSE(w->SpeedButton5->isChecked());
  EXPECT_TRUE(w->CheckBox1->isChecked());
  EXPECT_EQ(w->StatusPanel0->width(), 320);
  EXPECT_TRUE(FromQt(w->StatusPanel1->text()).starts_with("  Ayanamsa="));
  // The interval: 185 days either side of the chart moment.
  const double moment = DateToCenturies(2008, 3, 5, 12);
  EXPECT_NEAR(ChartUTCenturies(w->State->TMinData), moment - 185 * kDaysToCenturies, 1e-9);
  EXPECT_NEAR(ChartUTCenturies(w->State->TMaxData), moment + 185 * kDaysToCenturies, 1e-9);
  EXPECT_TRUE(w->Panel2->text().startsWith(QString::fromUtf8("Интервал ")));
  // No series yet: the exports are off and the read-out stays empty.
  w->Timer2Timer();
  EXPECT_FALSE(w->SpeedButton1->isEnabled());
  EXPECT_FALSE(w->SpeedButton3->isEnabled());
  Mouse(w->PaintBox1, QEvent::MouseMove, QPoint(300, 100), Qt::NoButton, Qt::NoButton);
  EXPECT_TRUE(w->StatusPanel0->text().isEmpty());
  // A new moment chosen elsewhere refills the table.
  ProgramChartSelection().Moment = DateToCenturies(2010, 7, 1, 12);
  platform::BroadcastUserMessage(kChartSelectionMessage, 0, 0);
  EXPECT_TRUE(FromQt(w->windowTitle()).starts_with("Astronomy: 01.07.2010"));
}

TEST_F(AstronomyWindowTest, ObjectsButtonRenewsTheTableAndAnEmptySetLeavesTheHeader) {
  TWW_Astron* w = Open();
  ASSERT_NE(w, nullptr);
  dialogs_.AnswerModal([](QWidget& window) {
    auto& d = static_cast<TDD_ObjSet&>(window);
    d.ClearClick();
    d.SetTicked(2, true);
    d.BitBtn1->click();
    return platform::mrOk;
  });
  w->BitBtn7->click();
  EXPECT_EQ(AstronomyObjectSet(), (ObjectSet{2}));
  EXPECT_EQ(w->StringGrid1->rowCount(), 2);

  AstronomyObjectSet().Clear();
  TWW_Astron* empty = Open();
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->StringGrid1->rowCount(), 1);
  empty->Timer1Timer();
  EXPECT_FALSE(empty->BitBtn4->isEnabled());
}

TEST_F(AstronomyWindowTest, MomentsGoThroughTheChartDataDialogAndAreKeptInOrder) {
  TWW_Astron* w = Open();
  ASSERT_NE(w, nullptr);
  Compute(*w, 2, 1);
  std::vector<std::string> captions;
  ShellDialogs().EditChartData = [&](int chart, const QFont&, const std::string& caption,
                                     int flags) {
    captions.push_back(caption);
    EXPECT_EQ(chart, 3);
    EXPECT_EQ(flags, kChartDataComputerLocation);
    EXPECT_EQ(ProgramCharts()[3].ChartName, caption);
    // The first moment moved past the last.
    ProgramCharts()[3].BirthData.Year = 2012;
    return true;
  };
  w->BitBtn2->click();
  EXPECT_EQ(captions, (std::vector<std::string>{"TMin"}));
  EXPECT_FALSE(w->State->HasSeries());
  EXPECT_EQ(w->State->TMaxData.Year, 2012);
  EXPECT_LT(ChartUTCenturies(w->State->TMinData), ChartUTCenturies(w->State->TMaxData));
}

TEST_F(AstronomyWindowTest, ZoomButtonsDragAndReadOut) {
  TWW_Astron* w = Open();
  ASSERT_NE(w, nullptr);
  Compute(*w, 2, 1);  // the Moon's longitude
  EXPECT_TRUE(platform::GlyphCaption(w->Panel7).ends_with("  LONGITUDE"));
  // Narrower until fewer than 5 steps would remain, then whole range.
  for (int i = 0; i < 200; ++i) w->SpeedButton9->click();
  EXPECT_GE(w->State->LastStep - w->State->FirstStep, 5);
  EXPECT_LT(w->State->LastStep - w->State->FirstStep, 20);
  w->SpeedButton8->click();
  EXPECT_EQ(w->State->FirstStep, 1);
  EXPECT_EQ(w->State->LastStep, 1500);

  // A right-button drag zooms; one of fewer than 20 steps does not.
  const TRect plot = w->PlotRect;
  const int y = (plot.Top + plot.Bottom) / 2;
  const QPoint a(plot.Left + (plot.Right - plot.Left) / 4, y);
  const QPoint b(plot.Left + (plot.Right - plot.Left) / 2, y);
  Mouse(w->PaintBox1, QEvent::MouseButtonPress, a, Qt::RightButton, Qt::RightButton);
  Mouse(w->PaintBox1, QEvent::MouseMove, b, Qt::NoButton, Qt::RightButton);
  Mouse(w->PaintBox1, QEvent::MouseButtonRelease, b, Qt::RightButton, Qt::NoButton);
  EXPECT_NEAR(w->State->FirstStep, 375, 5);
  EXPECT_NEAR(w->State->LastStep, 750, 5);
  const int first = w->State->FirstStep, last = w->State->LastStep;
  Mouse(w->PaintBox1, QEvent::MouseButtonPress, a, Qt::LeftButton, Qt::LeftButton);
  Mouse(w->PaintBox1, QEvent::MouseButtonRelease, a + QPoint(3, 0), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(w->State->FirstStep, first);
  EXPECT_EQ(w->State->LastStep, last);

  // The read-out: date and time, then the value with its unit, here of the
  // view's first step.
  Mouse(w->PaintBox1, QEvent::MouseMove, QPoint(w->PlotRect.Left, y), Qt::NoButton, Qt::NoButton);
  const std::string text = FromQt(w->StatusPanel0->text());
  EXPECT_TRUE(text.starts_with("  ")) << text;
  EXPECT_TRUE(text.ends_with(" \xB0")) << text;
  char value[32];
  std::snprintf(value, sizeof value, "%9.5f", w->State->Values[static_cast<std::size_t>(first)]);
  EXPECT_NE(text.find(value), std::string::npos) << text;
}

TEST_F(AstronomyWindowTest, PictureSidesStopAtTwoThousandAndTheDailyFileIsWritten) {
  TWW_Astron* w = Open();
  ASSERT_NE(w, nullptr);
  Compute(*w, 1, 4);  // the Sun's declination
  w->Timer2Timer();
  ASSERT_TRUE(w->SpeedButton1->isEnabled());
  ResetPictureExportMemory();
  PictureExport().FileName = ProgramFilePath("") + "astronomy.bmp";
  int screen_width = 0;
  dialogs_.AnswerModal([&](QWidget& window) {
    auto& d = static_cast<TDD_Picture&>(window);
    screen_width = d.BaseSize().width();
    d.RadioButton1->setChecked(true);
    d.ComboBox1->setCurrentIndex(pfBmp);
    d.SetPercentages(50, 50);
    d.BitBtn1->click();
    return window.property("modalResult").toInt();
  });
  w->SpeedButton1->click();
  QImage picture;
  ASSERT_TRUE(picture.load(QString::fromStdString(ProgramFilePath("") + "astronomy.bmp")));
  EXPECT_EQ(picture.width(), static_cast<int>(std::nearbyint(screen_width * 0.5)));
  // The dialog offers at most the screen; a larger side asked for is cut.
  const QImage large = w->Picture(3000, 0);
  EXPECT_EQ(large.width(), 2000);
  EXPECT_EQ(large.height(), 1);

  // The daily file of the selected cell, its extension made ".DAT".
  const std::string asked = dir_.file("sun.txt");
  dialogs_.AnswerText(asked);
  w->SpeedButton3->click();
  const std::string lines = ReadFileBytes(dir_.file("sun.DAT"));
  // 370 days and the day after.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 372);
  // Cancelled: nothing more is written.
  const auto dat_files = [&] { return platform::FindFiles(dir_.file(""), "*.DAT"); };
  const auto before = dat_files();
  dialogs_.AnswerText("", platform::mrCancel);
  w->SpeedButton3->click();
  EXPECT_EQ(dat_files(), before);
  EXPECT_EQ(ReadFileBytes(dir_.file("sun.DAT")), lines);
}

}  // namespace
}  // namespace pendrel::test
