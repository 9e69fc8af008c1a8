// "Main Screen as picture" from its button on a painted 60-bar chart: each
// format read back at the chosen size, the clipboard, and a file that
// cannot be written.
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QPrinter>
#include <QRadioButton>
#include <QToolButton>

#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/text_printing.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"

namespace pendrel::test {
namespace {

// Presses SpeedButton33 with a scripted export dialog and checks what reaches a file, the
// clipboard or the printer. Painted() comes first, because painting gives the chart its PlotRect;
// Answer() must be queued before the press, since the dialog runs inside it and only then fills in
// the expected size. Each test compares PlotRect with its value from before the export, so
// geometry left behind by the picture is caught.
class MainScreenPicture : public MainWindowTestBase {
 protected:
  TForm1& Painted() {
    TForm1& w = Shown();
    LoadHistory(60);
    w.PaintBoxM->resize(800, 500);
    QImage image(800, 500, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    w.PaintBoxMPaint(w.PaintBoxM, canvas);
    return w;
  }
  // The export dialog answered with a target, a format and 50 x 40 per
  // cent; `size` receives the pixel size that gives.
  void Answer(int target, int format, QSize& size) {
    // Runs while the dialog is open, not here: `size` is captured by reference, so the caller's
    // variable must outlive the press. The cast is unchecked and relies on the next modal dialog
    // being the picture dialog.
    dialogs_.AnswerModal([target, format, &size](QWidget& widget) {
      auto& d = static_cast<TDD_Picture&>(widget);
      (target == ptClipboard ? d.RadioButton2
       : target == ptPrinter ? d.RadioButton3
                             : d.RadioButton1)
          ->setChecked(true);
      d.ComboBox1->setCurrentIndex(format);
      d.SetPercentages(50, 40);
      const QSize base = d.BaseSize();
      // In the default rounding mode halves go to the even number: a base width of 801 gives 400.5
      // and so 400, one of 803 gives 402.
      size = QSize(static_cast<int>(std::nearbyint(base.width() * 0.5)),
                   static_cast<int>(std::nearbyint(base.height() * 0.4)));
      return int{platform::mrOk};
    });
  }
};

TEST_F(MainScreenPicture, EachFormatReadsBackAtTheChosenSize) {
  TForm1& w = Painted();
  const TRect plot = w.PlotRect;
  struct Case {
    int format;
    const char* file;
  };
  for (const Case c :
       {Case{pfBmp, "chart.bmp"}, Case{pfJpeg, "chart.jpg"}, Case{pfGif, "chart.gif"}}) {
    SCOPED_TRACE(c.file);
    // The name ends in .bmp for each format, so the JPEG and GIF cases pass only if the export
    // changes the extension to match.
    PictureExport().FileName = dir_.file("chart.bmp");
    QSize size;
    Answer(ptFile, c.format, size);
    EXPECT_TRUE(w.SpeedButton33Click());
    const QImage back(QString::fromStdString(dir_.file(c.file)));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), size);
  }
  // The screen's chart geometry is not the picture's.
  EXPECT_EQ(w.PlotRect, plot);

  QSize size;
  Answer(ptClipboard, pfBmp, size);
  w.SpeedButton33->click();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), size);
}

TEST_F(MainScreenPicture, ThePrinterGetsTheChartAndTheScreenComesBack) {
  TForm1& w = Painted();
  const TRect plot = w.PlotRect;
  QPrinter& printer = ProgramPrinter();
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(dir_.file("chart.pdf")));
  QSize size;
  Answer(ptPrinter, pfBmp, size);
  const bool printed = w.SpeedButton33Click();
  // Cleared before the assertions, which may leave the test early, so that the program's printer
  // keeps no path into this test's folder.
  printer.setOutputFileName(QString());
  ASSERT_TRUE(printed);
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(dir_.file("chart.pdf"), bytes));
  EXPECT_TRUE(bytes.starts_with("%PDF"));
  EXPECT_GT(bytes.size(), 1000u) << "a page with the chart on it";
  EXPECT_FALSE(w.PaintBoxM->isHidden());
  EXPECT_EQ(w.PlotRect, plot);
}

TEST_F(MainScreenPicture, APictureThatCannotBeWrittenIsReported) {
  TForm1& w = Painted();
  const TRect plot = w.PlotRect;
  PictureExport().FileName = dir_.file("no such folder/chart.bmp");
  QSize size;
  Answer(ptFile, pfBmp, size);
  EXPECT_FALSE(w.SpeedButton33Click());
  // Entry 0 is the export dialog, entry 1 the error message; asserting the size first keeps the
  // index below valid.
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].kind, platform::DialogKind::Message);
  EXPECT_EQ(w.PlotRect, plot);
  // Cancelled: nothing written, nothing said.
  dialogs_.ClearShown();
  EXPECT_FALSE(w.SpeedButton33Click());
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
}

}  // namespace
}  // namespace pendrel::test
