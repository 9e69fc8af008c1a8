// "Astrological Prediction Techniques" reached as a user reaches it: the
// main window's tool button with a technique file in the program folder.
// The window follows the program's chart selection, steps it within the
// table, shows the technique's positions, dignities and price scale, and
// opens the arsenal, the Wheels dialog, the object mask and the graphical
// ephemeris.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/chart/zodiac_rulers.h"
#include "astrology/tools/prediction_chart.h"
#include "astrology/ui/ephemeris/graphical_ephemeris_window.h"
#include "astrology/ui/settings/object_mask_dialog.h"
#include "astrology/ui/settings/scanning_arsenal.h"
#include "astrology/ui/settings/wheels_dialog.h"
#include "astrology/ui/tools/prediction_window.h"
#include "astrology/wheel/technique_wheel.h"
#include "commands/main_window_commands.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/text_printing.h"
#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

constexpr char kTransitTechnique[] =
    "[T]\r\nName=Transit\r\nKind=0\r\nTimeConv=SIMPLE_RATIO\r\nAdditionalR=1\r\n"
    "AdditionalI=0\r\nTransitCoordFrom=0\r\nCuspFromObj=-1\r\n";

class PredictionWindowTest : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    saved_selection_ = ProgramChartSelection();
    ProgramChartSelection() = TChartSelection{};
    RegisterTechniqueWheel();
    RegisterPredictionWindow();
    TChartRec& natal = ProgramCharts()[0];
    natal.BirthData.Year = 1990;
    natal.BirthData.Month = 6;
    natal.BirthData.Day = 15;
    natal.BirthData.LocalTime = 12;
    natal.BirthData.TimeZone = 0;
    natal.ObjectFlags.fill(1);
    ComputeChart(natal, 0);
    ProgramCharts()[2].ChartName = "Event";
  }
  void TearDown() override {
    delete GraphicalEphemerisWindow().data();
    for (const QPointer<RUR_S33N>& w : opened_) delete w.data();
    ShellDialogs().EditChartData = nullptr;
    ProgramChartSelection() = saved_selection_;
    RegisterWindowClass("RUR_S33N", nullptr);
    MainWindowTestBase::TearDown();
  }
  // The user's press of the tool button, with `file` as the technique file.
  RUR_S33N* Open(const char* file = kTransitTechnique) {
    if (window_ == nullptr) {
      if (file != nullptr) {
        EXPECT_TRUE(WriteFileBytes(ProgramFilePath("") + kTechniqueFileName, file));
      }
      TForm1& w = ShownWithTable();
      InstallMainWindowCommands(w);
      w.Timer1Timer();
    }
    auto* button = window_->findChild<QToolButton*>("SpeedButton23");
    EXPECT_NE(button, nullptr);
    if (button == nullptr) return nullptr;
    EXPECT_TRUE(button->isEnabled());
    button->click();
    RUR_S33N* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<RUR_S33N*>(top))
        if (std::find(opened_.begin(), opened_.end(), p) == opened_.end()) made = p;
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  // A click on the main chart at moment t, as the chart windows make it.
  static void Select(double t) {
    SetChartSelection(ProgramChartSelection(), -1, 0, t);
    BroadcastToForms(kChartSelectionMessage, 0, 0);
  }
  static QImage Wheel(RUR_S33N& w) {
    QImage picture(300, 300, QImage::Format_RGB32);
    platform::TCanvas canvas(&picture);
    w.DrawWheel(canvas, TRect{0, 0, 300, 300});
    return picture;
  }
  static std::string Codes(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item == nullptr ? std::string() : item->data(Qt::UserRole).toByteArray().toStdString();
  }

  TChartSelection saved_selection_;
  std::vector<QPointer<RUR_S33N>> opened_;
};

TEST_F(PredictionWindowTest, TheButtonOpensTheWindowWhichOpensItsDialogs) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->font(), window_->font());
  EXPECT_EQ(w->FirstMoment, window_->BarTable().FirstMoment());
  EXPECT_EQ(w->LastMoment, window_->BarTable().LastMoment());
  EXPECT_EQ(w->BarInterval, DayInCenturies);
  ASSERT_EQ(w->ComboBox1->count(), 1);
  EXPECT_EQ(w->ComboBox1->itemText(0), "Transit");
  EXPECT_EQ(w->CurrentTechnique, 0);
  EXPECT_EQ(w->ComboBox4->count(), 11);
  EXPECT_EQ(w->ComboBox4->itemText(0), "Geo Long.");
  EXPECT_EQ(w->ComboBox2->currentText(), "Trs. house");
  EXPECT_EQ(w->NatalMask, PredictionNatalMask());

  // "Techniques": the arsenal on the window's own list; Cancel keeps it.
  bool arsenal = false;
  dialogs_.AnswerModal([&](QWidget& d) {
    auto* dialog = qobject_cast<TScDlg*>(&d);
    arsenal = dialog != nullptr;
    if (dialog != nullptr) {
      dialog->FormShow();
      EXPECT_EQ(dialog->Rows.size(), 1u);
    }
    return platform::mrCancel;
  });
  w->SpeedButton1->click();
  EXPECT_TRUE(arsenal);
  EXPECT_EQ(w->ComboBox1->count(), 1);

  // "Charts View": the Wheels dialog with the window's font.
  bool wheels = false;
  dialogs_.AnswerModal([&](QWidget& d) {
    wheels = qobject_cast<TDD_ChZod*>(&d) != nullptr;
    EXPECT_EQ(d.font(), w->font());
    return platform::mrCancel;
  });
  w->BitBtn2->click();
  EXPECT_TRUE(wheels);

  // Without the natal data "Nat" is off and "Natal Objects" with it; on, the
  // mask dialog edits the natal mask.
  EXPECT_FALSE(w->CheckBox3->isChecked());
  EXPECT_FALSE(w->SpeedButton6->isEnabled());
  w->CheckBox3->click();
  ASSERT_TRUE(w->SpeedButton6->isEnabled());
  bool mask = false;
  dialogs_.AnswerModal([&](QWidget& d) {
    auto* dialog = qobject_cast<TTD_OMaska*>(&d);
    mask = dialog != nullptr;
    EXPECT_EQ(platform::FromQt(d.windowTitle()), "Natal Objects");
    if (dialog != nullptr) {
      dialog->FormShow();
      dialog->Mask[3] = 0;
      dialog->ShowMask();
      dialog->OKBtnClick();
    }
    return platform::mrOk;
  });
  w->SpeedButton6->click();
  EXPECT_TRUE(mask);
  EXPECT_EQ(w->NatalMask[3], 0);
  w->CheckBox3->click();
  EXPECT_FALSE(w->SpeedButton6->isEnabled());
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

TEST_F(PredictionWindowTest, WithoutAMomentTheWheelIsGreyAndNothingSteps) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(IsMissing(w->Moment));
  w->Timer1Timer();
  EXPECT_FALSE(w->SpeedButton2->isEnabled());
  EXPECT_FALSE(w->SpeedButton3->isEnabled());
  EXPECT_TRUE(w->StringGrid1->isHidden());
  EXPECT_EQ(w->ListBox1->count(), 0);
  EXPECT_EQ(Wheel(*w).pixel(299, 299), platform::ToQColor(12632256).rgb());
  EXPECT_EQ(w->CaptionText(), "  ");
  // A step asked for anyway changes nothing.
  w->StepMoment(1);
  EXPECT_TRUE(IsMissing(ProgramChartSelection().Moment));
}

TEST_F(PredictionWindowTest, StepsByHalfABarOnlyWithinTheTable) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  const double first = w->FirstMoment, last = w->LastMoment, bar = w->BarInterval;
  struct Case {
    const char* name;
    double from;
    int direction;
    double expected;  // 1e10: nothing happens
  };
  const Case cases[] = {
      {"ahead past the last moment", last - bar / 4, 1, kMissing},
      {"back from near the last", last - bar / 4, -1, last - bar * 3 / 4},
      {"back past the first moment", first + bar / 4, -1, kMissing},
      {"ahead from near the first", first + bar / 4, 1, first + bar * 3 / 4},
      {"ahead onto the last moment", last - bar / 2, 1, last},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.from);
    ASSERT_EQ(w->Moment, c.from);
    w->LastAppliedMoment = kMissing;
    (c.direction > 0 ? w->SpeedButton2 : w->SpeedButton3)->setEnabled(true);
    (c.direction > 0 ? w->SpeedButton2 : w->SpeedButton3)->click();
    if (IsMissing(c.expected)) {
      EXPECT_EQ(ProgramChartSelection().Moment, c.from);
      EXPECT_TRUE(IsMissing(w->LastAppliedMoment));
      continue;
    }
    EXPECT_DOUBLE_EQ(ProgramChartSelection().Moment, c.expected);
    EXPECT_EQ(ProgramChartSelection().Mode, 0);
    EXPECT_EQ(ProgramChartSelection().Index,
              window_->BarTable().NearestBarOfTime(ProgramChartSelection().Moment));
    // The broadcast brought the window to the new moment.
    EXPECT_DOUBLE_EQ(w->Moment, c.expected);
    EXPECT_DOUBLE_EQ(w->LastAppliedMoment, c.expected);
    EXPECT_NE(w->CaptionText().find('('), std::string::npos);
  }
  w->Timer1Timer();
  EXPECT_TRUE(w->SpeedButton2->isEnabled());
  EXPECT_TRUE(w->SpeedButton3->isEnabled());
}

TEST_F(PredictionWindowTest, ChangeDateSetsTheMomentThroughChartRecord2) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  const double wanted = w->FirstMoment + 10 * DayInCenturies;
  int asked_chart = -1;
  std::string asked_caption, name;
  double offered = 0;
  ShellDialogs().EditChartData = [&](int chart, const QFont&, const std::string& caption, int) {
    asked_chart = chart;
    asked_caption = caption;
    name = ProgramCharts()[2].ChartName;
    offered = ChartUTCenturies(ProgramCharts()[2].BirthData);
    SetChartFromCenturies(ProgramCharts()[2].BirthData, wanted);
    return true;
  };
  w->SpeedButton5->click();
  EXPECT_EQ(asked_chart, 2);
  EXPECT_EQ(asked_caption, "Current Date");
  EXPECT_EQ(name, "Current Date");
  // Nothing applied yet: the dialog starts at the table's first moment.
  EXPECT_NEAR(offered, w->FirstMoment, 1e-9);
  EXPECT_NEAR(ProgramChartSelection().Moment, wanted, 1e-9);
  EXPECT_NEAR(w->LastAppliedMoment, wanted, 1e-9);
  EXPECT_NEAR(w->Moment, wanted, 1e-9);

  // Cancel leaves the moment.
  ShellDialogs().EditChartData = [](int, const QFont&, const std::string&, int) { return false; };
  w->SpeedButton5->click();
  EXPECT_NEAR(ProgramChartSelection().Moment, wanted, 1e-9);
}

// The transit Sun of 2024-01-01 0h UT (JD 2460310.5) at Capricorn 10 02':
// libswe's swe_calc_ut gives 280.0390 apparent and 280.0448 without the
// aberration of light, which the kernel's positions leave out; its rulers from the
// kernel's tables: domicile Saturn, modern Saturn, Egyptian term Jupiter
// (Capricorn 7..14), Ptolemaic term Mercury (6..12), face Mars (10..20),
// decanate Venus (the second decanate of an earth sign).
TEST_F(PredictionWindowTest, TheTransitSunAndItsDignities) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  Select(DateToCenturies(2024, 1, 1, 0));
  TScan* scan = w->Technique();
  ASSERT_NE(scan, nullptr);
  EXPECT_NEAR(scan->PositionValue(0, 0), 280.0448, 0.002);
  ASSERT_FALSE(w->StringGrid1->isHidden());
  EXPECT_EQ(platform::FromQt(w->StringGrid1->item(0, 0)->text()), "Object");
  EXPECT_EQ(platform::FromQt(w->StringGrid1->item(1, 2)->text()), "Classical");
  const QTableWidget& grid = *w->StringGrid1;
  ASSERT_EQ(Codes(grid, 2, 0), ObjectGlyphs()[0]);
  const auto glyph = [](int object) { return ObjectGlyphs()[static_cast<std::size_t>(object)]; };
  EXPECT_EQ(Codes(grid, 2, 1), ZodiacPosToStr(2, scan->PositionValue(0, 0)));
  EXPECT_EQ(Codes(grid, 2, 2), glyph(6));
  EXPECT_EQ(Codes(grid, 2, 3), glyph(6));
  EXPECT_EQ(Codes(grid, 2, 4), glyph(5));
  EXPECT_EQ(Codes(grid, 2, 5), glyph(2));
  EXPECT_EQ(Codes(grid, 2, 6), glyph(4));
  EXPECT_EQ(Codes(grid, 2, 7), glyph(3));
  EXPECT_GT(w->ListBox1->count(), 0);
  EXPECT_FALSE(w->Panel3->text().isEmpty());
  // A drawn wheel is no longer the grey of no moment.
  EXPECT_NE(Wheel(*w).pixel(5, 5), platform::ToQColor(12632256).rgb());

  // Harmonic 3: the grid shows and rules three times the longitude.
  w->SpinEdit2->setValue(3);
  const double tripled = FloatMod(360, 3 * scan->PositionValue(0, 0));
  EXPECT_EQ(Codes(grid, 2, 1), ZodiacPosToStr(2, tripled));
  EXPECT_EQ(Codes(grid, 2, 2), glyph(ZodiacRuler(0, tripled)));
  // Latitudes have no dignities.
  w->ComboBox4->setCurrentIndex(1);
  EXPECT_TRUE(w->StringGrid1->isHidden());
  w->ComboBox4->setCurrentIndex(7);
  w->Timer1Timer();
  EXPECT_TRUE(w->ComboBox2->isVisibleTo(w));
}

// With "Nat" the wheel shows the natal chart inside the technique's, its
// objects those of the natal mask (for the drawing only); without, the
// technique's chart alone.
TEST_F(PredictionWindowTest, TheWheelShowsTheNatalRingOnlyWithNat) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  Select(DateToCenturies(2024, 1, 1, 0));
  std::vector<TechniqueWheelData> drawn;
  std::vector<TTechniqueWheelOptions> options;
  SetTechniqueWheelHook([&](const TechniqueWheelData& data) {
    drawn.push_back(data);
    if (data.Options != nullptr)
      options.push_back(*static_cast<const TTechniqueWheelOptions*>(data.Options));
  });
  TScan* scan = w->Technique();
  ASSERT_NE(scan, nullptr);
  const ObjectFlags radix = scan->Radix.ObjectFlags;
  ASSERT_NE(radix[3], 0);
  w->NatalMask[3] = 0;
  Wheel(*w);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].WheelMode, 0);
  EXPECT_FALSE(drawn[0].HasOuter);

  w->CheckBox3->click();
  Wheel(*w);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1].WheelMode, 2);
  ASSERT_TRUE(drawn[1].HasOuter);
  EXPECT_EQ(drawn[1].Inner.Flags[3], 0);
  EXPECT_EQ(drawn[1].Inner.Flags[0], 1);
  EXPECT_EQ(drawn[1].Inner.Flags[20], radix[20] == 0 ? 0 : 9);
  EXPECT_EQ(drawn[1].Inner.Flags[12], 0);
  ASSERT_EQ(options.size(), 2u);
  EXPECT_EQ(options[1].Harmonic, 1);
  EXPECT_EQ(options[1].CoordKind, 0);
  EXPECT_EQ(options[1].Parts, TWheelParts{0b110});
  // The technique keeps its own natal flags.
  EXPECT_EQ(scan->Radix.ObjectFlags, radix);
  RegisterTechniqueWheel();
}

TEST_F(PredictionWindowTest, TheTransparencyBarAndThePriceScale) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  w->ScrollBar1->setValue(200);
  EXPECT_NEAR(w->windowOpacity(), 55.0 / 255, 0.01);
  w->ScrollBar1->setValue(0);
  EXPECT_NEAR(w->windowOpacity(), 1.0, 0.01);

  EXPECT_FALSE(w->Panel5->isVisibleTo(w));
  w->CheckBox1->click();
  EXPECT_TRUE(w->Panel5->isVisibleTo(w));
  Select(DateToCenturies(2024, 1, 1, 0));
  QImage picture(200, 400, QImage::Format_RGB32);
  const auto paint = [&] {
    picture.fill(Qt::black);
    platform::TCanvas canvas(&picture);
    w->DrawPriceScale(canvas, TRect{0, 0, 200, 400});
  };
  // Equal prices: the ground alone, and no price under the mouse.
  paint();
  for (int y = 0; y < 400; y += 40)
    EXPECT_EQ(picture.pixel(100, y), QColor(0xF3, 0xF3, 0xF3).rgb());
  w->PriceScaleMouseMove(50, 200);
  EXPECT_TRUE(w->Panel8->text().isEmpty());
  // 0 -> 360 and 360 -> 0 give the same scale.
  for (const auto& [at_zero, at_full] : {std::pair{0.0, 360.0}, std::pair{360.0, 0.0}}) {
    w->NumInp1->SetValue(at_zero);
    w->NumInp2->SetValue(at_full);
    paint();
    const int middle = (w->PriceRect.Top + w->PriceRect.Bottom) / 2;
    w->PriceScaleMouseMove(50, middle);
    EXPECT_NEAR(w->Panel8->text().toDouble(), 180, 2);
    w->PriceScaleMouseMove(50, w->PriceRect.Top);
    EXPECT_NEAR(w->Panel8->text().toDouble(), 360, 1e-6);
  }
}

// "Save picture as" asks nothing before there is a moment; then the wheel
// goes to a file in the chosen format or to the printer.
TEST_F(PredictionWindowTest, ThePictureInTheChosenFormatOrOnThePrinter) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  ResetPictureExportMemory();
  PictureExport().FileName = ProgramFilePath("") + "wheel.bmp";
  const std::size_t shown = dialogs_.Shown().size();
  w->SpeedButton13->click();
  EXPECT_EQ(dialogs_.Shown().size(), shown);

  Select(DateToCenturies(2024, 1, 1, 0));
  dialogs_.AnswerModal([](QWidget& d) {
    auto& picture = static_cast<TDD_Picture&>(d);
    picture.RadioButton1->setChecked(true);
    picture.ComboBox1->setCurrentIndex(pfJpeg);
    picture.SetPercentages(20, 20);
    picture.BitBtn1->click();
    return d.property("modalResult").toInt();
  });
  w->SpeedButton13->click();
  QFile jpeg(QString::fromStdString(ProgramFilePath("") + "wheel.jpg"));
  ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(jpeg.read(2) == QByteArray("\xFF\xD8"));

  QPrinter& printer = ProgramPrinter();
  const std::string pdf = ProgramFilePath("") + "wheel.pdf";
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  dialogs_.AnswerModal([](QWidget& d) {
    auto& picture = static_cast<TDD_Picture&>(d);
    picture.RadioButton3->setChecked(true);
    picture.BitBtn1->click();
    return d.property("modalResult").toInt();
  });
  w->SpeedButton13->click();
  printer.setOutputFileName(QString());
  EXPECT_EQ(printer.docName(), "Document Printing ...");
  QFile page(QString::fromStdString(pdf));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  EXPECT_TRUE(page.read(5) == "%PDF-");
}

// Changes stay in the window's list until "Save as Default Settings".
TEST_F(PredictionWindowTest, SaveWritesTheWindowsTechniquesBack) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  const std::string file = ProgramFilePath("") + kTechniqueFileName;
  w->Techniques->GetItem(0).Use = false;
  TScanList before;
  before.LoadFromFile(file);
  ASSERT_EQ(before.Count(), 1);
  EXPECT_TRUE(before.GetItem(0).Use);
  w->SpeedButton4->click();
  TScanList after;
  after.LoadFromFile(file);
  ASSERT_EQ(after.Count(), 1);
  EXPECT_FALSE(after.GetItem(0).Use);
}

// A technique file edited by hand: a section name of 60 characters keeps its
// edits on "Save as Default Settings"; a name holding a line break cannot be
// written, and the message names its technique.
TEST_F(PredictionWindowTest, SaveKeepsLongSectionNamesAndTellsARefusedOne) {
  const std::string body =
      "Kind=0\r\nTimeConv=SIMPLE_RATIO\r\nAdditionalR=1\r\nAdditionalI=0\r\n"
      "TransitCoordFrom=0\r\nCuspFromObj=-1\r\n";
  const std::string sixty(60, 'T');
  const std::string text =
      "[" + sixty + "]\r\nName=Transit\r\n" + body + "[Bad\rline]\r\nName=Broken\r\n" + body;
  RUR_S33N* w = Open(text.c_str());
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->Techniques->Count(), 2);
  w->Techniques->GetItem(0).Use = false;
  w->SpeedButton4->click();
  ASSERT_FALSE(dialogs_.Shown().empty());
  const std::string& message = dialogs_.Shown().back().text;
  EXPECT_NE(message.find("Broken"), std::string::npos) << message;
  EXPECT_EQ(message.find("Transit"), std::string::npos) << message;
  TScanList after;
  after.LoadFromFile(ProgramFilePath("") + kTechniqueFileName);
  ASSERT_EQ(after.Count(), 2);
  EXPECT_EQ(after.GetItem(0).FileSection, sixty);
  EXPECT_FALSE(after.GetItem(0).Use);
}

TEST_F(PredictionWindowTest, NoTechniqueSwitchedOnListsAndDrawsNothing) {
  RUR_S33N* w = Open(
      "[T]\r\nName=Transit\r\nKind=0\r\nTimeConv=SIMPLE_RATIO\r\nAdditionalR=1\r\n"
      "AdditionalI=0\r\nTransitCoordFrom=0\r\nCuspFromObj=-1\r\nUse=0\r\n");
  ASSERT_NE(w, nullptr);
  Select(DateToCenturies(2024, 1, 1, 0));
  EXPECT_EQ(w->ComboBox1->count(), 0);
  EXPECT_EQ(w->ComboBox4->count(), 0);
  EXPECT_EQ(w->CurrentTechnique, -1);
  EXPECT_EQ(w->ListBox1->count(), 0);
  EXPECT_EQ(w->ListBox2->count(), 0);
  EXPECT_TRUE(w->StringGrid1->isHidden());
  const QImage wheel = Wheel(*w);
  const QRgb sky = wheel.pixel(0, 0);
  for (int x = 0; x < 300; x += 30) EXPECT_EQ(wheel.pixel(x, 150), sky);
}

TEST_F(PredictionWindowTest, AFileGoneSinceThePressIsToldAndTheWindowCloses) {
  ASSERT_TRUE(WriteFileBytes(ProgramFilePath("") + kTechniqueFileName, kTransitTechnique));
  TForm1& main = ShownWithTable();
  InstallMainWindowCommands(main);
  main.Timer1Timer();
  std::remove((ProgramFilePath("") + kTechniqueFileName).c_str());
  TWindowHandOver hand_over;
  hand_over.Links = main.ModelWindowLinks();
  QPointer<QWidget> made = CreateWindowOfClass("RUR_S33N", hand_over);
  ASSERT_NE(made, nullptr);
  made->show();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().text, "Can\"t find the file Qoradine.scn !");
  EXPECT_EQ(dialogs_.Shown().back().caption, "");
  FreeReleased();
  EXPECT_TRUE(made.isNull());
}

// The graphical ephemeris is reached from the window's lists; chart record 2
// lends the window's chart for the opening and has its own back after it,
// whether the opening made a window or not.
TEST_F(PredictionWindowTest, ADoubleClickOpensTheGraphicalEphemerisAndGivesRecord2Back) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  const TChartRec before = ProgramCharts()[2];
  Select(DateToCenturies(2024, 1, 1, 0));
  ASSERT_GT(w->ListBox1->count(), 0);

  // No line chosen: nothing opens, the record is back all the same.
  w->ListBox1->setCurrentRow(-1);
  w->ListBox1DblClick();
  EXPECT_TRUE(GraphicalEphemerisWindow().isNull());
  EXPECT_EQ(ProgramCharts()[2].ChartName, before.ChartName);
  EXPECT_EQ(ProgramCharts()[2].Moment, before.Moment);

  w->ListBox1->setCurrentRow(0);
  emit w->ListBox1->itemDoubleClicked(w->ListBox1->item(0));
  ASSERT_FALSE(GraphicalEphemerisWindow().isNull());
  TWW_TabGr* ephemeris = GraphicalEphemerisWindow();
  EXPECT_EQ(ephemeris->OpenMode, 0);
  // Its span lies around the window's moment, not record 2's.
  EXPECT_NEAR(ephemeris->ReferenceMoment, w->Moment, 1e-9);
  EXPECT_EQ(ProgramCharts()[2].ChartName, before.ChartName);
  EXPECT_EQ(ProgramCharts()[2].Moment, before.Moment);
  EXPECT_EQ(ProgramCharts()[2].BirthData.Year, before.BirthData.Year);
}

TEST_F(PredictionWindowTest, TheWindowStaysWhenModelsAreInvalidatedAndHearsTheWheels) {
  RUR_S33N* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->UserMessage(RUR_S33N::kModelsInvalidMessage, 0, 0));
  EXPECT_TRUE(w->UserMessage(RUR_S33N::kWheelDesignMessage, 0, 0));
  Program().Mouse_Speed_Cursor = 450;
  EXPECT_TRUE(w->UserMessage(RUR_S33N::kOptionsChangedMessage, 0, 0));
  EXPECT_EQ(w->Timer1->Interval(), 450);
  Program().Mouse_Speed_Cursor = 300;
  EXPECT_TRUE(w->isVisible());
}

}  // namespace
}  // namespace pendrel::test
