// The chart wheel window and the natal chart window: the chart of a birth
// block in its own zone, making it the first or second natal chart, 2128,
// the lists to the table window, the painted wheel; the natal window's
// lists, its text sizes, its picture file and its printed page.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "astro_kernel/chart/chart_computation.h"
#include "astrology/ui/wheels/chart_wheel_window.h"
#include "astrology/ui/wheels/natal_wheel_window.h"
#include "astrology/wheel/wheel_layout.h"
#include "foundation/files/program_files.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/text_printing.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// Supplies the birth block from which both window fixtures build their charts; only month and zone
// vary. The windows work with the global ProgramCharts(): entry 0 is the main natal chart, 1 the
// second and 4 the work chart used for computing. The chart wheel window keeps its own WheelChart
// and hands it on to entries 0 and 1, while the natal window shows entry 0 and rereads it on a
// message. Object flags in entry 0 have to be set before a window is opened, as they decide which
// objects its lists hold.
TBirthData Birth(int month, double zone) {
  TBirthData b;
  b.Year = 2024;
  b.Month = month;
  b.Day = 5;
  b.LocalTime = 14.30;
  b.TimeZone = zone;
  b.Latitude = 41.18;
  b.Longitude = 69.16;
  return b;
}

class ChartWheelWindowTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    TChartRec& natal = ProgramCharts()[0];
    natal.ObjectFlags.fill(0);
    // Objects 0 to 11 and object 18 are on, which makes the 13 lines expected in the wheel
    // window's first list.
    for (int i = 0; i < 12; ++i) natal.ObjectFlags[static_cast<std::size_t>(i)] = 1;
    natal.ObjectFlags[18] = 1;
  }
  void TearDown() override {
    delete ChartWheelWindow().data();
    // Objects released with deleteLater wait for an event loop; sending the deferred deletes here
    // destroys them before the next case starts.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(ChartWheelWindowTest, ShowsTheHandedOverChartAndHandsItOnExactly) {
  TWW_Radix* w = OpenChartWheelWindow(Birth(3, 5.0), "Station");
  ASSERT_EQ(ChartWheelWindow(), w);
  EXPECT_EQ(FromQt(w->windowTitle()), platform::Cp1251(u8"Карта : ") + "Station");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  // Asserted, as the aspect count is read through this pointer two lines below.
  ASSERT_NE(w->WheelAspects, nullptr);
  EXPECT_EQ(w->ListBox1->count(), 13);
  EXPECT_EQ(w->ListBox2->count(), w->WheelAspects->Count);
  const double sun = w->WheelChart.GeoLongitude[0];
  // The chart was computed in the work chart and copied, so both hold the same longitudes.
  EXPECT_EQ(ProgramCharts()[4].GeoLongitude, w->WheelChart.GeoLongitude);

  // Entry 0 has 1 for this object. The odd value 9 shows that the flags are taken from the
  // window's chart and not left as they were.
  w->WheelChart.ObjectFlags[5] = 9;
  w->BitBtn1Click();
  EXPECT_EQ(ProgramCharts()[0].ChartName, "Station");
  EXPECT_EQ(ProgramCharts()[0].ObjectFlags, w->WheelChart.ObjectFlags);
  EXPECT_EQ(ProgramCharts()[0].GeoLongitude[0], sun);
  w->BitBtn2Click();
  EXPECT_EQ(ProgramCharts()[1].BirthData.TimeZone, 5.0);
  EXPECT_GT(ProgramAspectLists()[2].Count, 0);  // chart 0 against chart 1

  // 2128 computes again from the window's own birth data, whatever the
  // work chart holds by then.
  ProgramCharts()[4].BirthData = Birth(9, 0);
  // The Sun is spoiled on purpose and the work chart holds a September birth: only a new
  // computation from the window's March data can bring back the old longitude.
  w->WheelChart.GeoLongitude[0] = 0;
  platform::SendUserMessage(w, TWW_Radix::kChartAddedMessage, 0, 0);
  // Exact equality is meant: the same input goes through the same computation.
  EXPECT_EQ(w->WheelChart.GeoLongitude[0], sun);
  // The recomputation has also put the window's birth data back into the work chart.
  EXPECT_EQ(ProgramCharts()[4].BirthData.Month, 3);
}

TEST_F(ChartWheelWindowTest, PaintsTheWheelOnTheSkyColourAndExportsItsLists) {
  // Set before opening, so that the window paints with it from the start.
  WheelColors().Color_SkyColor = 0xE0F0FF;
  TWW_Radix* w = OpenChartWheelWindow(Birth(3, 5.0), "Station");
  w->resize(700, 500);
  const QImage picture = w->PaintBox1->grab().toImage();
  ASSERT_FALSE(picture.isNull());
  // The pixel near the corner lies outside the wheel, where only the background is painted.
  EXPECT_EQ(picture.pixelColor(1, 1), platform::ToQColor(0xE0F0FF));
  // Every third pixel in both directions is sampled. The sky colour has a lightness of about 239,
  // far above the limit of 100, so the background adds nothing to the count.
  int dark = 0;
  for (int x = 0; x < picture.width(); x += 3)
    for (int y = 0; y < picture.height(); y += 3)
      if (picture.pixelColor(x, y).lightness() < 100) ++dark;
  EXPECT_GT(dark, 50);  // rings, glyphs and lines

  platform::TestDialogs dialogs;
  w->BitBtn3Click();
  w->BitBtn4Click();
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  for (const auto& shown : dialogs.Shown()) EXPECT_EQ(shown.kind, platform::DialogKind::Modal);
}

// Ten objects are on and the chart is computed before the window is built, so the window starts
// with a finished main chart.
class NatalWheelWindowTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    TChartRec& natal = ProgramCharts()[0];
    natal.ChartName = "Main";
    natal.BirthData = Birth(3, 5.0);
    natal.ObjectFlags.fill(0);
    for (int i = 0; i < 10; ++i) natal.ObjectFlags[static_cast<std::size_t>(i)] = 1;
    ComputeChart(natal, 0);
    window_ = std::make_unique<RUR_Natal>();
  }
  // The texts drawn into a picture of that size, with their font sizes.
  std::vector<std::pair<std::string, int>> Texts(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    std::vector<std::pair<std::string, int>> texts;
    // The hook receives each text the canvas draws along with its font, so sizes are checked
    // without reading pixels.
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec& font) {
      texts.emplace_back(std::string(text), font.size);
    };
    window_->DrawWheel(canvas, TRect{0, 0, width, height});
    return texts;
  }
  // Gives the size of the first matching text, or -1 if it was not drawn.
  static int SizeOf(const std::vector<std::pair<std::string, int>>& texts,
                    const std::string& text) {
    for (const auto& [t, size] : texts)
      if (t == text) return size;
    return -1;
  }
  std::unique_ptr<RUR_Natal> window_;
};

// A line of the name is a 32nd of the wheel's height, held between 5 and
// 11 points.
TEST_F(NatalWheelWindowTest, NameAndDateAreWrittenBetweenSizesFiveAndEleven) {
  const std::string date = DateToStr(ProgramCharts()[0].BirthData, 0);
  // 60 / 32 is 1 pixel, far below the lower bound, so both texts are held at 5.
  const auto tiny = Texts(60, 60);
  EXPECT_EQ(SizeOf(tiny, "Main"), 5);
  EXPECT_EQ(SizeOf(tiny, date), 5);
  EXPECT_EQ(SizeOf(Texts(300, 200), "Main"), 5);  // a line of 6 pixels is under 5 points
  // 1000 / 32 is 31 pixels, above the upper bound, so the size stays at 11.
  EXPECT_EQ(SizeOf(Texts(600, 1000), date), 11);
  platform::TFontSpec line;
  line.name = platform::FromQt(window_->font().family());
  // 480 / 32 is 15 pixels, between the bounds, so the font keeps the size that this cell height
  // gives. That size is negative, hence the comparison with an identically built font instead of a
  // number of points.
  line.SetCellHeight(480 / 32);
  EXPECT_LT(line.size, 0);
  EXPECT_EQ(SizeOf(Texts(600, 480), "Main"), line.size);
}

TEST_F(NatalWheelWindowTest, ListsFollowTheMainChartAndItsRefresh) {
  window_->show();
  EXPECT_EQ(window_->ListBox1->count(), 10);
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(window_->windowTitle(), "Natal Chart");
  // One more flag before each message: the list grows from 10 to 11 and then to 12, so both
  // messages must refill it.
  ProgramCharts()[0].ObjectFlags[10] = 1;
  platform::SendUserMessage(window_.get(), RUR_Natal::kRedrawMessage1, 0, 0);
  EXPECT_EQ(window_->ListBox1->count(), 11);
  ProgramCharts()[0].ObjectFlags[11] = 1;
  platform::SendUserMessage(window_.get(), RUR_Natal::kRedrawMessage2, 0, 0);
  EXPECT_EQ(window_->ListBox1->count(), 12);
  EXPECT_TRUE(platform::SendUserMessage(window_.get(), RUR_Natal::kWheelDesignMessage, 0, 0));
}

TEST_F(NatalWheelWindowTest, ThePictureIsAGifWhateverTheDialogOffersAndPrintingDrawsTheSame) {
  window_->resize(500, 400);
  ResetPictureExportMemory();
  // The remembered name ends in .bmp and the dialog answers with JPEG, yet the file expected below
  // is wheel.gif with a GIF signature.
  PictureExport().FileName = ProgramFilePath("") + "wheel.bmp";
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Picture&>(w);
    d.RadioButton1->setChecked(true);
    d.ComboBox1->setCurrentIndex(pfJpeg);
    d.SetPercentages(20, 20);
    d.BitBtn1->click();
    return w.property("modalResult").toInt();
  });
  window_->SpeedButton1Click();
  QFile gif(QString::fromStdString(ProgramFilePath("") + "wheel.gif"));
  ASSERT_TRUE(gif.open(QIODevice::ReadOnly));
  EXPECT_TRUE(gif.read(3) == "GIF");

  // The printer: a PDF file; the same texts go to its page.
  QPrinter& printer = ProgramPrinter();
  const std::string pdf = ProgramFilePath("") + "wheel.pdf";
  // The program's printer is shared, so the page is sent to a PDF file and the file name is
  // cleared again after printing.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  dialogs.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_Picture&>(w);
    // The third choice sends the picture to the printer; the first, used above, wrote a file.
    d.RadioButton3->setChecked(true);
    d.BitBtn1->click();
    return w.property("modalResult").toInt();
  });
  window_->SpeedButton1Click();
  printer.setOutputFileName(QString());
  EXPECT_EQ(printer.docName(), "Document Printing ...");
  QFile page(QString::fromStdString(pdf));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  // A size beyond 1000 bytes tells a written document from an empty file, and the "%PDF-" header
  // below confirms its format.
  EXPECT_GT(page.size(), 1000);
  EXPECT_TRUE(page.read(5) == "%PDF-");
}

}  // namespace
}  // namespace pendrel::test
