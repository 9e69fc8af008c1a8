// "Ephemeris" as the user opens it from the main window's "Tools" menu:
// the defaults and captions, a computation into the table, the display
// options, the transit moment, the page rule, and a run that is broken
// off while the window refuses to close; the vertical diagram's box, cursor
// and read-out; the horizontal diagram's zoom, pointer list and picture.
#include "astrology/ui/ephemeris/ephemeris_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <string>
#include <vector>

#include "astro_events/techniques/technique.h"
#include "commands/main_window_commands.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/window_placement.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel::test {
namespace {

using platform::Cp1251;
using platform::FromQt;

class EphemerisWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<TWW_EphemN>& w : opened_) delete w.data();
    ShellDialogs().EditChartData = nullptr;
    MainWindowTestBase::TearDown();
  }
  // The user's "Tools" > "Ephemeris", with a technique file whose one
  // technique is the sky of the moment.
  TWW_EphemN* Open() {
    if (window_ == nullptr) {
      EXPECT_TRUE(WriteFileBytes(
          ProgramFilePath("") + kTechniqueFileName,
          "[T]\r\nName=Transit\r\nKind=0\r\nTimeConv=SIMPLE_RATIO\r\nAdditionalR=1\r\n"
          "AdditionalI=0\r\nTransitCoordFrom=0\r\nCuspFromObj=-1\r\n"));
      TForm1& w = Shown();
      TChartRec& transit = ProgramCharts()[2];
      transit.BirthData.Year = 2000;
      transit.BirthData.Month = 1;
      transit.BirthData.Day = 1;
      transit.BirthData.TimeZone = 0;
      InstallMainWindowCommands(w);
      RegisterEphemerisWindow();
      w.Timer1Timer();
    }
    auto* item = window_->findChild<QAction*>("Ephemeris1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TWW_EphemN* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<TWW_EphemN*>(top))
        if (std::find(opened_.begin(), opened_.end(), e) == opened_.end()) made = e;
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  // The window computed and shown on `page`, its diagram painted.
  TWW_EphemN* Computed(int page) {
    TWW_EphemN* w = Open();
    if (w == nullptr) return nullptr;
    w->BitBtn3->click();
    EXPECT_TRUE(w->Ephemeris.Computed);
    w->TabbedNotebook1->setCurrentIndex(page);
    EXPECT_EQ(w->TabbedNotebook1->currentIndex(), page);
    QApplication::processEvents();
    (page == 1 ? w->PaintBox2 : w->PaintBox4)->grab();
    return w;
  }
  static std::string Cell(const TWW_EphemN& w, int row, int column) {
    const QTableWidgetItem* item = w.StringGrid1->item(row, column);
    return item != nullptr ? FromQt(item->text()) : std::string();
  }
  std::vector<QPointer<TWW_EphemN>> opened_;
};

TEST_F(EphemerisWindowTest, OpensWithItsDefaultsAndComputesTheTable) {
  TWW_EphemN* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Генератор Эфемерид"));
  EXPECT_EQ(w->TabbedNotebook1->tabText(0), QString::fromUtf8("Эфемериды"));
  EXPECT_EQ(w->BitBtn3->text(), QString::fromUtf8("Пересчет"));
  EXPECT_EQ(w->SpinEdit5->value(), 500);
  EXPECT_EQ(w->SpinEdit5->maximum(), 150000);
  EXPECT_EQ(w->ComboBox1->currentText(), "1 d");
  EXPECT_EQ(w->ComboBox2->currentIndex(), 0);
  EXPECT_EQ(w->ComboBox3->currentIndex(), 1);
  EXPECT_EQ(w->ComboBox8->currentText(), "Transit");
  EXPECT_TRUE(w->CheckBox4->isChecked());
  EXPECT_FALSE(w->CheckBox5->isHidden()) << "the window has the per-bar table";
  EXPECT_NE(w->StatusText.find("500 points"), std::string::npos);
  EXPECT_NE(w->StatusText.find(Cp1251(u8"Полдень ")), std::string::npos);
  EXPECT_TRUE(w->StringGrid1->isHidden());
  EXPECT_EQ(w->Ephemeris.TransitBirthData.Year, 2000);

  w->BitBtn3->click();
  ASSERT_TRUE(w->Ephemeris.Computed);
  EXPECT_FALSE(w->StringGrid1->isHidden());
  EXPECT_EQ(w->StringGrid1->columnCount(), 11);
  EXPECT_EQ(w->StringGrid1->rowCount(), 501);
  EXPECT_EQ(Cell(*w, 0, 0), "DATE");
  EXPECT_EQ(Cell(*w, 1, 0), "01.01.2000");
  // Format 1: degrees and minutes in the sign, then the sign's glyph.
  EXPECT_EQ(Cell(*w, 1, 1).substr(0, 3), "10\xB0");
  // The partner boxes were filled by the run.
  EXPECT_EQ(w->ComboBox6->count(), 11);
  EXPECT_EQ(w->ComboBox6->itemText(0), "ITSELF");

  // The natal row.
  w->CheckBox3->click();
  EXPECT_EQ(w->StringGrid1->rowCount(), 502);
  EXPECT_EQ(Cell(*w, 1, 0), "NATAL");
  EXPECT_EQ(Cell(*w, 2, 0), "01.01.2000");

  // Format 4 refills at once; after a step change it no longer does.
  w->ComboBox3->setCurrentIndex(4);
  emit w->ComboBox3->activated(4);
  const std::string plain = Cell(*w, 2, 1);
  EXPECT_NE(plain.find('.'), std::string::npos) << plain;
  w->ComboBox1->setCurrentIndex(3);
  emit w->ComboBox1->activated(3);
  EXPECT_FALSE(w->Ephemeris.Computed);
  w->ComboBox3->setCurrentIndex(1);
  emit w->ComboBox3->activated(1);
  EXPECT_EQ(Cell(*w, 2, 1), plain);
}

// Without the technique file the window says so where the technique would
// be named, and "Пересчет" stays off.
TEST_F(EphemerisWindowTest, WithoutTheTechniqueFileTheTechniqueBoxSaysWhy) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_EQ(std::remove((ProgramFilePath("") + kTechniqueFileName).c_str()), 0);
  TWW_EphemN* w = Open();
  ASSERT_NE(w, nullptr);
  w->Timer1Timer();
  EXPECT_EQ(w->ComboBox8->count(), 0);
  EXPECT_FALSE(w->BitBtn3->isEnabled());
  EXPECT_TRUE(w->ComboBox8->placeholderText().contains(kTechniqueFileName));
  EXPECT_TRUE(
      w->ComboBox8->placeholderText().contains(QString::fromStdString(ProgramFilePath(""))));
}

TEST_F(EphemerisWindowTest, PathKeepsTheTableAndTheHorizontalPageNeedsTheFirstHarmonic) {
  TWW_EphemN* w = Open();
  ASSERT_NE(w, nullptr);
  const auto refused = [&](int page) {
    dialogs_.ClearShown();
    dialogs_.Answer(platform::mrOk);
    w->TabbedNotebook1->setCurrentIndex(page);
    const bool stayed = w->TabbedNotebook1->currentIndex() == 0;
    const auto& shown = dialogs_.Shown();
    return stayed && shown.size() == 1 &&
           shown[0].text == "You can use Horisontal diagrams for H1 harmonic only";
  };
  w->CheckBox2->setChecked(true);
  EXPECT_TRUE(refused(1));
  EXPECT_TRUE(refused(2));
  w->CheckBox2->setChecked(false);
  w->SpinEdit3->setValue(2);
  EXPECT_TRUE(refused(2));
  w->TabbedNotebook1->setCurrentIndex(1);
  EXPECT_EQ(w->TabbedNotebook1->currentIndex(), 1);
}

TEST_F(EphemerisWindowTest, TheTransitMomentComesFromTheChartDataDialog) {
  TWW_EphemN* w = Open();
  ASSERT_NE(w, nullptr);
  const double before = w->Ephemeris.TMin;
  std::vector<std::string> captions;
  bool accept = false;
  ShellDialogs().EditChartData = [&](int chart, const QFont&, const std::string& caption, int) {
    captions.push_back(std::to_string(chart) + " " + caption + " " + ProgramCharts()[4].ChartName);
    ProgramCharts()[4].BirthData.Day = 11;
    return accept;
  };
  w->BitBtn3->click();
  ASSERT_TRUE(w->Ephemeris.Computed);
  // Cancelled: the moment stays, the computation too.
  w->BitBtn2->click();
  EXPECT_EQ(w->Ephemeris.TMin, before);
  EXPECT_TRUE(w->Ephemeris.Computed);
  EXPECT_TRUE(IsMissing(w->Ephemeris.CursorMoment));
  accept = true;
  w->BitBtn2->click();
  EXPECT_NEAR((w->Ephemeris.TMin - before) / DayInCenturies, 10, 1e-9);
  EXPECT_FALSE(w->Ephemeris.Computed);
  EXPECT_EQ(captions, (std::vector<std::string>{"4 TMin TMin", "4 TMin TMin"}));
}

TEST_F(EphemerisWindowTest, BreakEndsTheRunAndTheWindowWaitsForItToClose) {
  TWW_EphemN* w = Open();
  ASSERT_NE(w, nullptr);
  w->BitBtn3->click();
  const std::string first = Cell(*w, 1, 1);
  w->SpinEdit5->setValue(2000);
  bool closed_while_running = true;
  bool second_start = false;
  QTimer::singleShot(0, w, [&] {
    w->close();
    closed_while_running = !w->isVisible();
    second_start = w->Running();
    w->BitBtn3->click();  // refused: the run goes on
    w->BitBtn6->click();
  });
  w->BitBtn3->click();
  EXPECT_FALSE(closed_while_running);
  EXPECT_TRUE(second_start);
  EXPECT_FALSE(w->Running());
  EXPECT_FALSE(w->Ephemeris.Computed);
  EXPECT_FALSE(w->Ephemeris.HasRows());
  EXPECT_TRUE(w->Panel11->isHidden());
  // The grid keeps the texts of the last complete run.
  EXPECT_EQ(Cell(*w, 1, 1), first);
  EXPECT_EQ(w->StringGrid1->rowCount(), 501);
  const QPointer<TWW_EphemN> guard = w;
  EXPECT_TRUE(w->close());
  FreeReleased();
  EXPECT_TRUE(guard.isNull());
}

TEST_F(EphemerisWindowTest, TheVerticalDiagramSizesItsBoxAndMovesItsCursor) {
  TWW_EphemN* w = Computed(1);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->CheckBox10->isChecked());
  EXPECT_FALSE(w->SpinEdit1->isEnabled());
  ASSERT_TRUE(w->VerticalDrawing.Drawn);
  // Without "Stretch" the box is twice as high as wide and scrolls.
  w->CheckBox10->click();
  EXPECT_TRUE(w->SpinEdit1->isEnabled());
  EXPECT_EQ(w->PaintBox2->width(), w->ScrollBox1->width() - 24);
  EXPECT_EQ(w->PaintBox2->height(), 2 * w->PaintBox2->width());
  w->SpinEdit1->setValue(3);
  EXPECT_EQ(w->PaintBox2->height(), 3 * w->PaintBox2->width());

  auto& e = w->Ephemeris;
  EXPECT_EQ(e.CursorMoment, e.TMin);  // each computation starts the cursor there
  e.CursorMoment = kMissing;
  w->SpinButton1Up->click();
  EXPECT_EQ(e.CursorMoment, e.TMax);
  w->SpinButton1Up->click();
  EXPECT_NEAR((e.TMax - e.CursorMoment) / DayInCenturies, 1, 1e-9);
  e.CursorMoment = kMissing;
  w->SpinButton1Down->click();
  EXPECT_EQ(e.CursorMoment, e.TMin);
  w->SpinButton1Up->click();
  EXPECT_TRUE(IsMissing(e.CursorMoment)) << "before the first row there is no cursor";

  // The pointer reads the positions out; the left button sets the cursor.
  w->PaintBox2->grab();
  const TRect plot = w->VerticalDrawing.Layout.Plot;
  const int y = (plot.Top + plot.Bottom) / 2;
  w->PaintBox2MouseMove((plot.Left + plot.Right) / 2, y, false);
  EXPECT_FALSE(w->Label4->text().isEmpty());
  EXPECT_TRUE(w->Panel12->text().contains("2000")) << w->Panel12->text().toStdString();
  EXPECT_TRUE(IsMissing(e.CursorMoment));
  w->PaintBox2MouseMove((plot.Left + plot.Right) / 2, y, true);
  EXPECT_NEAR(e.CursorMoment, (e.TMin + e.TMax) / 2, (e.TMax - e.TMin) / 100);
  // A changed option clears the computation: the page is white again.
  w->SpinEdit3->setValue(2);
  w->PaintBox2->grab();
  EXPECT_FALSE(w->VerticalDrawing.Drawn);
}

TEST_F(EphemerisWindowTest, TheHorizontalDiagramZoomsAndListsTheMarkUnderThePointer) {
  TWW_EphemN* w = Computed(2);
  ASSERT_NE(w, nullptr);
  // Away from the screen's corner, so that "Info" cannot land there by chance.
  w->move(0, 40);
  QApplication::processEvents();
  w->PaintBox4->grab();
  EXPECT_FALSE(w->Panel10->isHidden());
  ASSERT_TRUE(w->HorizontalDrawing.Drawn);
  auto& e = w->Ephemeris;
  const std::int32_t n = e.RowCount();
  ASSERT_EQ(n, 500);
  const TRect plot = w->HorizontalDrawing.Layout.Plot;
  const auto x = [&](double row) {
    return ValueToPixel(plot.Left, plot.Right, e.ZoomFirst, e.ZoomLast, row);
  };
  const int y = (plot.Top + plot.Bottom) / 2;
  // A drag over fewer than 5 rows and a click keep the view.
  w->PaintBox4MouseDown(x(100), y);
  w->PaintBox4MouseMove(x(103), y);
  w->PaintBox4MouseUp(x(103), y);
  EXPECT_EQ(e.ZoomFirst, 1);
  EXPECT_EQ(e.ZoomLast, 500);
  w->Timer1Timer();
  EXPECT_FALSE(w->SpeedButton3->isEnabled());
  EXPECT_TRUE(w->SpeedButton4->isEnabled());
  // One over 50 rows zooms to them.
  w->PaintBox4MouseDown(x(100), y);
  w->PaintBox4MouseUp(x(160), y);
  EXPECT_NEAR(e.ZoomFirst, 100, 1);
  EXPECT_NEAR(e.ZoomLast, 160, 1);
  w->Timer1Timer();
  EXPECT_TRUE(w->SpeedButton2->isEnabled());
  w->SpeedButton2->click();
  EXPECT_EQ(e.ZoomFirst, 1);
  EXPECT_EQ(e.ZoomLast, 500);
  e.ZoomFirst = 200;
  e.ZoomLast = 210;
  w->Timer1Timer();
  w->SpeedButton3->click();
  EXPECT_EQ(e.ZoomFirst, 199);
  EXPECT_EQ(e.ZoomLast, 211);
  w->SpeedButton2->click();

  // Pointing at a natal-transit mark lists its event and its date.
  w->PaintBox4->grab();
  const TEphemAspInfo* mark = nullptr;
  for (const TEphemAspInfo& event : e.AspectList)
    if (event.Kind == 0 && event.MarkX != kEphemerisNoMark && event.Aspect != kEphemerisNoAspect) {
      mark = &event;
      break;
    }
  ASSERT_NE(mark, nullptr);
  w->PaintBox4MouseMove(mark->MarkX, mark->MarkY);
  ASSERT_GE(w->ListBox1->count(), 1);
  const std::string line = FromQt(w->ListBox1->item(0)->text());
  EXPECT_NE(line.find(" NAT  "), std::string::npos) << line;
  EXPECT_NE(line.find("2000"), std::string::npos) << line;
  EXPECT_GE(w->HintWindow->ListBox1->count(), 1);
  // "Info" opens beside the window, level with its top, not in the screen's
  // corner (the sides it takes are the placement test's table).
  ASSERT_TRUE(w->HintWindow->isVisible());
  const QRect hint = w->HintWindow->frameGeometry();
  EXPECT_EQ(hint, platform::BesideFrame(w->frameGeometry(), hint.size(),
                                        w->screen()->availableGeometry()));
  EXPECT_EQ(hint.top(), w->frameGeometry().top());
  // Away from every mark the list empties.
  w->PaintBox4MouseMove(plot.Left - 30, plot.Top - 5);
  EXPECT_EQ(w->ListBox1->count(), 0);
}

TEST_F(EphemerisWindowTest, APointerMoveRepaintsWhatMovedNotTheWholeDiagram) {
  Program().CrossHairCursor = 1;
  for (const int page : {1, 2}) {
    SCOPED_TRACE(page);
    TWW_EphemN* w = Computed(page);
    ASSERT_NE(w, nullptr);
    TFlickerFreePaintBox* box = page == 1 ? w->PaintBox2 : w->PaintBox4;
    int paints = 0, overlays = 0;
    const auto paint = box->OnPaint, overlay = box->OnOverlay;
    ASSERT_TRUE(overlay);
    box->OnPaint = [&](TFlickerFreePaintBox* b, platform::TCanvas& c) {
      ++paints;
      paint(b, c);
    };
    box->OnOverlay = [&](TFlickerFreePaintBox* b, platform::TCanvas& c) {
      ++overlays;
      overlay(b, c);
    };
    box->grab();
    const TRect plot =
        page == 1 ? w->VerticalDrawing.Layout.Plot : w->HorizontalDrawing.Layout.Plot;
    const int x = (plot.Left + plot.Right) / 2, y = (plot.Top + plot.Bottom) / 2;
    const auto move = [&](int to_x, int to_y) {
      if (page == 1)
        w->PaintBox2MouseMove(to_x, to_y, false);
      else
        w->PaintBox4MouseMove(to_x, to_y);
      QApplication::processEvents();
    };
    // The first move fills the read-outs beside the diagram, which may lay
    // the page out again; the next ones only move the lines.
    move(x - 7, y - 5);
    const int painted = paints, overlaid = overlays;
    ASSERT_GE(painted, 1);
    move(x, y);
    EXPECT_EQ(paints, painted) << "the diagram is not drawn again for the cursor lines";
    if (box->isVisible()) {
      EXPECT_GT(overlays, overlaid);
    }
    // The lines are on the shown picture: a whole repaint puts them where
    // the pointer went (the inverted white of the plot is black).
    const QImage shown = box->grab().toImage();
    int black = 0;
    for (int row = plot.Top; row < plot.Bottom; ++row)
      black += platform::FromQColor(shown.pixelColor(x, row)) == platform::clBlack;
    EXPECT_GT(black, (plot.Bottom - plot.Top) / 2);
    if (page == 1) {
      // The left button moves the cursor: the diagram is painted anew, but
      // only the bands of the old and the new cursor.
      const int before = paints;
      w->PaintBox2MouseMove(x, y, true);
      QApplication::processEvents();
      if (box->isVisible()) {
        EXPECT_EQ(paints, before + 1);
      }
      EXPECT_NEAR(w->VerticalDrawing.CursorY, y, 2);
    }
    box->OnPaint = paint;
    box->OnOverlay = overlay;
  }
}

TEST_F(EphemerisWindowTest, TheHorizontalPictureGoesToAJpegFileUnderTheChartsName) {
  TWW_EphemN* w = Computed(2);
  ASSERT_NE(w, nullptr);
  PictureExport().FileName = ProgramFilePath("") + "ephemeris.bmp";
  std::string header;
  QSize size;
  dialogs_.AnswerModal([&](QWidget& widget) {
    auto& d = static_cast<TDD_Picture&>(widget);
    header = FromQt(d.Edit1->text());
    d.RadioButton1->setChecked(true);
    d.ComboBox1->setCurrentIndex(pfJpeg);
    d.SetPercentages(50, 40);
    const QSize base = d.BaseSize();
    size = QSize(static_cast<int>(std::nearbyint(base.width() * 0.5)),
                 static_cast<int>(std::nearbyint(base.height() * 0.4)));
    return int{platform::mrOk};
  });
  w->SpeedButton5->click();
  EXPECT_EQ(header, w->Ephemeris.NatalChart.ChartName);
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(ProgramFilePath("") + "ephemeris.jpg", bytes));
  EXPECT_TRUE(bytes.starts_with("\xFF\xD8")) << "a JPEG file";
  const QImage back(QString::fromStdString(ProgramFilePath("") + "ephemeris.jpg"));
  EXPECT_EQ(back.size(), size);
}

}  // namespace
}  // namespace pendrel::test
