/*
 * Checks how pictures are written as bmp, jpeg and gif, how a header line is drawn, what the
 * export remembers, and how the export dialog turns its controls into results. Pictures are built
 * in memory, saved into the test's directory and read back for a pixel comparison. The dialog
 * tests queue a handler first and then start the export, which calls the handler with the open
 * dialog. File name, folder, target and sizes live in one shared export memory, which the fixture
 * resets before and after a test.
 */
#include <gtest/gtest.h>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "common/temp_dir.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_dialog.h"
#include "foundation/ui/picture_files.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/os.h"

namespace pendrel {
namespace {

using platform::TestDialogs;
using test::ReadFileBytes;

// A chart-like picture: a smooth gradient (thousands of colours), lines and
// a filled box.
QImage ManyColours() {
  // The factors keep the channels within a byte: at most 119 * 2 = 238, 79 * 3 = 237 and 119 + 79
  // = 198.
  QImage image(120, 80, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, x + y));
  QPainter p(&image);
  p.fillRect(10, 10, 30, 20, Qt::red);
  p.setPen(Qt::black);
  p.drawLine(0, 79, 119, 0);
  return image;
}

// A smooth gradient without sharp edges, where JPEG keeps every pixel close.
QImage Smooth() {
  QImage image(120, 80, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 2, y * 3, x + y));
  return image;
}

QImage FewColours() {
  QImage image(50, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  // QPainter does not antialias by default, so the box and the line add just two colours to the
  // white and a GIF palette can hold the picture exactly.
  QPainter p(&image);
  p.fillRect(5, 5, 20, 10, QColor(12, 34, 56));
  p.setPen(QColor(200, 100, 0));
  p.drawLine(0, 0, 49, 29);
  return image;
}

QImage ReadBack(const std::string& path, QByteArray* format = nullptr) {
  // The format as the reader finds it from the content.
  if (format) *format = QImageReader::imageFormat(QString::fromStdString(path));
  QImageReader reader(QString::fromStdString(path));
  reader.setDecideFormatFromContent(true);
  // A failed read gives a null image, which the size check of the round trip then reports.
  QImage image = reader.read();
  return image.convertToFormat(QImage::Format_RGB32);
}

// Both pictures must have the same size, since b is read at a's coordinates. A pixel counts with
// its worst channel: differences of 1, 0 and 5 add 5 to the sum, and the mean is taken over
// pixels, not channels.
int MaxChannelDifference(const QImage& a, const QImage& b, double* mean = nullptr) {
  int worst = 0;
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
      worst = std::max(worst, d);
      sum += d;
    }
  if (mean) *mean = sum / (a.width() * a.height());
  return worst;
}

class PictureFiles : public test::ProgramDirTest {
 protected:
  // The export memory outlives a test; without the reset a test would see the file name, target
  // and sizes of the one before.
  void SetUp() override { ResetPictureExportMemory(); }
  void TearDown() override {
    // Cleared here as well, so that a test that ends early does not leave later saves failing.
    platform::SetFailRenameForTests(false);
    ResetPictureExportMemory();
  }
  TestDialogs dialogs_;
};

TEST_F(PictureFiles, SavedPicturesReadBackWithTheirSizeAndPixels) {
  struct Case {
    const char* name;
    int format;
    QImage image;
    const char* extension;
    const char* reader_format;
    // 26 for the palette case: its levels are 51 apart, so a channel moves by at most 25. JPEG is
    // lossy even at its best quality and gets 6.
    int max_difference;  // per channel
  };
  const Case cases[] = {
      {"bmp", pfBmp, ManyColours(), ".bmp", "bmp", 0},
      {"jpeg", pfJpeg, Smooth(), ".jpg", "jpeg", 6},
      {"gif, few colours", pfGif, FewColours(), ".gif", "gif", 0},
      {"gif, many colours", pfGif, ManyColours(), ".gif", "gif", 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Whatever extension the caller gives, the format's is used.
    ASSERT_TRUE(SavePicture(c.image, dir_.file("chart.bmp"), c.format));
    // Both gif rows write chart.gif, so the second also replaces an existing picture.
    const std::string path = dir_.file(std::string("chart") + c.extension);
    QByteArray format;
    const QImage back = ReadBack(path, &format);
    EXPECT_EQ(format, c.reader_format);
    ASSERT_EQ(back.size(), c.image.size());
    double mean = 0;
    EXPECT_LE(MaxChannelDifference(back, c.image, &mean), c.max_difference);
    if (c.format == pfJpeg) {
      EXPECT_LT(mean, 1.0);  // quality 100
    }
  }
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(PictureFiles, JpegFromABmpNameStartsWithTheJpegMarker) {
  ASSERT_TRUE(SavePictureJpeg(FewColours(), dir_.file("Chart1.bmp")));
  const std::string bytes = ReadFileBytes(dir_.file("Chart1.jpg"));
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xD8);
  EXPECT_TRUE(ReadFileBytes(dir_.file("Chart1.bmp")).empty());
}

TEST_F(PictureFiles, ManyColoursGoToTheFixedPaletteWithoutDithering) {
  const QImage image = ManyColours();
  ASSERT_TRUE(SavePictureGif(image, dir_.file("many")));
  const QImage back = ReadBack(dir_.file("many.gif"));
  // Nearest of the six levels from 0 to 255 in steps of 51: 76 gives 101 / 51 = 1, so 51, and 77
  // gives 102 / 51 = 2, so 102. Dithering would break this rule, as a pixel would then depend on
  // its neighbours.
  auto level = [](int v) { return (v + 25) / 51 * 51; };
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      ASSERT_EQ(back.pixel(x, y) & 0xFFFFFF,
                qRgb(level(qRed(p)), level(qGreen(p)), level(qBlue(p))) & 0xFFFFFF)
          << x << "," << y;
    }
}

TEST_F(PictureFiles, FailedWriteKeepsTheOldFileAndSaysSo) {
  const std::string path = dir_.file("old.gif");
  ASSERT_TRUE(test::WriteFileBytes(path, "previous picture"));
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(SavePicture(FewColours(), path, pfGif));
  // Renaming works again from here, so the refusals below come from the file mode and the empty
  // picture alone.
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(ReadFileBytes(path), "previous picture");
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Cannot write the picture file " + path);

  // A rename needs write permission on the directory, not on the file it replaces, so a read-only
  // target has to be noticed separately.
  chmod(path.c_str(), 0444);  // a read-only picture is refused, not replaced
  EXPECT_FALSE(SavePicture(FewColours(), path, pfGif));
  EXPECT_EQ(ReadFileBytes(path), "previous picture");
  EXPECT_FALSE(SavePicture(QImage(), dir_.file("empty.bmp"), pfBmp));
}

TEST_F(PictureFiles, GifBeyondSixteenBitSidesIsRefusedAndTheOldFileKept) {
  // A GIF stores each side in 16 bits; a wider picture would be written with
  // a wrapped width.
  const std::string path = dir_.file("wide.gif");
  ASSERT_TRUE(test::WriteFileBytes(path, "previous picture"));
  // 65536 is one more than 16 bits hold and would wrap to 0; 65535 below is the largest side that
  // fits.
  QImage wide(65536, 1, QImage::Format_RGB32);
  wide.fill(Qt::white);
  EXPECT_FALSE(EncodeGif(wide).has_value());
  EXPECT_FALSE(SavePicture(wide, path, pfGif));
  EXPECT_EQ(ReadFileBytes(path), "previous picture");
  QImage widest(65535, 1, QImage::Format_RGB32);
  widest.fill(Qt::white);
  EXPECT_TRUE(EncodeGif(widest).has_value());
}

TEST_F(PictureFiles, HeaderTakesItsLineAboveTheContent) {
  QImage image(200, 60, QImage::Format_RGB32);
  // Blue has a grey value of 39, below the limit of 100 used for counting, so ground left
  // unpainted would show up as dark pixels at the left.
  image.fill(Qt::blue);
  const TRect rect{0, 0, 200, 60};
  TRect content;
  int text_height = 0;
  {
    platform::TCanvas canvas(&image);
    DrawPictureHeader(canvas, rect, "Dow Jones", content);
    text_height = canvas.TextHeight("Dow Jones");
  }
  EXPECT_EQ(content, (TRect{0, text_height + 2, 200, 60}));
  int dark = 0;
  int dark_left = 0;
  for (int y = 0; y < text_height + 2; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool is_dark = qGray(image.pixel(x, y)) < 100;
      dark += is_dark;
      // Text up to 80 pixels wide, centred in 200, starts at (200 - 80) / 2 = 60 or further right.
      dark_left += is_dark && x < 60;
    }
  EXPECT_GT(dark, 20);                                 // the header is written
  EXPECT_EQ(dark_left, 0);                             // centred, not at the left
  EXPECT_EQ(image.pixel(0, 59), qRgb(255, 255, 255));  // the whole rect white

  TRect plain;
  platform::TCanvas canvas(&image);
  DrawPictureHeader(canvas, rect, "", plain);
  EXPECT_EQ(plain, rect);
}

TEST_F(PictureFiles, SizeHistoryKeepsOneOfEachAndTheNewest25) {
  PictureExportMemory memory;
  memory.AddSize(50, 60);
  memory.AddSize(70, 80);
  memory.AddSize(50, 60);
  ASSERT_EQ(memory.Sizes.size(), 2u);
  // New sizes go to the front, but one that is already listed stays where it is: (50, 60) remains
  // second.
  EXPECT_EQ(memory.Sizes[0], (std::pair<double, double>{70, 80}));
  // 24 new sizes make 26, one over the limit, so the last entry drops out.
  for (int i = 0; i < 24; ++i) memory.AddSize(1 + i, 1);
  ASSERT_EQ(memory.Sizes.size(), 25u);
  EXPECT_EQ(memory.Sizes.front(), (std::pair<double, double>{24, 1}));
  EXPECT_EQ(memory.Sizes.back(), (std::pair<double, double>{70, 80}));  // (50, 60) pushed out
}

TEST_F(PictureFiles, PictureNameFileCarriesTheNameAcrossRuns) {
  struct Case {
    const char* name;
    std::string content;
    bool written;
    std::string expected;
  };
  // The binary content is given with its length, 5, because it holds a zero byte that would end a
  // plain literal. The last row also has its line end cut off and its backslashes turned into
  // slashes.
  const Case cases[] = {
      {"missing", "", false, "Picture.bmp"},
      {"empty", "", true, "Picture.bmp"},
      {"binary", std::string("\x01\x02\x00zz", 5), true, "Picture.bmp"},
      {"too long", std::string(300, 'a') + ".gif", true, "Picture.bmp"},
      {"stored backslashes", "D:\\Charts\\Chart1.gif\r\n", true, "D:/Charts/Chart1.gif"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove(dir_.file("PictureName.ini").c_str());
    if (c.written) {
      ASSERT_TRUE(test::WriteFileBytes(dir_.file("PictureName.ini"), c.content));
    }
    // Forgets the loaded state, so that the next PictureExport() reads the file just written.
    ResetPictureExportMemory();
    EXPECT_EQ(PictureExport().FileName, c.expected);
    EXPECT_EQ(PictureExport().LastFolder, dir_.path());
  }
  PictureExport().FileName = dir_.file("Chart1.gif");
  SavePictureExportMemory();
  EXPECT_EQ(ReadFileBytes(dir_.file("PictureName.ini")), dir_.file("Chart1.gif") + "\r\n");
  ResetPictureExportMemory();
  EXPECT_EQ(PictureExport().FileName, dir_.file("Chart1.gif"));
}

// ---- The dialog -----------------------------------------------------------

class PictureDialog : public PictureFiles {
 protected:
  // Carries the arguments of one export. ExportPicture gives results back through rect, target,
  // file_name, header and format, so the tests read these fields after Run.
  struct Call {
    std::uint8_t targets = kAllPictureTargets;
    TRect rect;
    bool fixed_size = false;
    int target = -1;
    std::string file_name;
    std::string header = "Chart";
    int max_header = 255;
    int format = -1;
    int width = 400;
    int height = 300;
    bool Run() {
      return ExportPicture(targets, rect, fixed_size, target, file_name, header, max_header, format,
                           width, height);
    }
  };
};

TEST_F(PictureDialog, EmptyTargetSetShowsNothing) {
  Call call;
  call.targets = 0;
  EXPECT_FALSE(call.Run());
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_EQ(call.target, -1);
}

TEST_F(PictureDialog, OkReturnsTheChosenSizeNameFormatAndHeader) {
  const QSize screen = QGuiApplication::primaryScreen()->size();
  double start_w = 0, start_h = 0;
  bool header_shown = false;
  std::string monitor;
  // Queued before Run, because the handler is called while ExportPicture is still waiting for the
  // dialog. It fills locals by reference, and these are checked after the dialog is gone.
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& d = static_cast<TDD_Picture&>(w);
    start_w = d.WidthPercent();
    start_h = d.HeightPercent();
    header_shown = d.HeaderShown();
    monitor = d.Label3->text().toStdString();
    EXPECT_EQ(d.ComboBox1->currentText(), "gif");
    EXPECT_TRUE(d.RadioButton1->isChecked());
    d.SetPercentages(50, 25);
    d.ComboBox1->setCurrentIndex(pfJpeg);
    d.Edit1->setText("Dow Jones daily");
    d.BitBtn1->click();  // OK ends the run with its result
    return w.property("modalResult").toInt();
  });
  Call call;
  call.max_header = 9;
  ASSERT_TRUE(call.Run());
  // The dialog opens at the caller's 400 x 300 as a share of the screen, held between 1 and 100:
  // on a screen 1600 wide the width starts at 25.
  EXPECT_DOUBLE_EQ(start_w, std::clamp(400.0 * 100 / screen.width(), 1.0, 100.0));
  EXPECT_DOUBLE_EQ(start_h, std::clamp(300.0 * 100 / screen.height(), 1.0, 100.0));
  EXPECT_TRUE(header_shown);
  EXPECT_EQ(monitor, "Your monitor: " + std::to_string(screen.width()) + "x" +
                         std::to_string(screen.height()));
  EXPECT_EQ(call.target, ptFile);
  // 50 and 25 percent of the screen, from the origin; in the default rounding mode nearbyint takes
  // halves to the even number, 384.5 to 384.
  EXPECT_EQ(call.rect, (TRect{0, 0, static_cast<int>(std::nearbyint(screen.width() * 0.5)),
                              static_cast<int>(std::nearbyint(screen.height() * 0.25))}));
  EXPECT_EQ(call.format, pfJpeg);
  EXPECT_EQ(call.file_name, dir_.file("Picture.jpg"));
  EXPECT_EQ(call.header, "Dow Jones");
  ASSERT_EQ(PictureExport().Sizes.size(), 1u);
  // Stored as height, width: the reverse of SetPercentages.
  EXPECT_EQ(PictureExport().Sizes[0], (std::pair<double, double>{25, 50}));

  // The next dialog lists the size and takes it when chosen.
  std::string first_entry;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& d = static_cast<TDD_Picture&>(w);
    first_entry = d.ListBox1->item(0)->text().toStdString();
    // Moved away from 50 by 25 first, so that only the list row can bring that size back.
    d.SetPercentages(80, 80);
    d.ListBox1->setCurrentRow(0);
    return platform::mrOk;
  });
  Call again;
  ASSERT_TRUE(again.Run());
  EXPECT_EQ(first_entry, "W=" + FloatToAdaptive(false, 50) + "  H=" + FloatToAdaptive(false, 25));
  EXPECT_EQ(again.rect.Right, call.rect.Right);
  EXPECT_EQ(PictureExport().Sizes.size(), 1u);
}

TEST_F(PictureDialog, NoHeaderHidesTheHeaderBoxInAnyCase) {
  for (const char* text : {"NO_HEADER", "no_header", "No_Header"}) {
    SCOPED_TRACE(text);
    bool shown = true;
    dialogs_.AnswerModal([&](QWidget& w) {
      shown = static_cast<TDD_Picture&>(w).HeaderShown();
      return platform::mrOk;
    });
    Call call;
    call.header = text;
    ASSERT_TRUE(call.Run());
    EXPECT_FALSE(shown);
    EXPECT_EQ(call.header, "");
  }
}

TEST_F(PictureDialog, TargetsPreselectionAndCancel) {
  // The remembered target (file) is not offered: the first offered is chosen.
  bool file_enabled = true;
  int chosen = -1;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& d = static_cast<TDD_Picture&>(w);
    file_enabled = d.RadioButton1->isEnabled();
    chosen = d.Target();
    return platform::mrCancel;
  });
  Call call;
  call.targets = PictureTargetBit(ptClipboard) | PictureTargetBit(ptPrinter);
  EXPECT_FALSE(call.Run());
  EXPECT_FALSE(file_enabled);
  EXPECT_EQ(chosen, ptClipboard);
  EXPECT_EQ(call.target, ptClipboard);  // given back on Cancel too
  EXPECT_EQ(PictureExport().LastTarget, ptClipboard);
  // A cancelled dialog records no size, although it does record the target.
  EXPECT_TRUE(PictureExport().Sizes.empty());

  // Remembered and offered: preselected.
  dialogs_.AnswerModal([&](QWidget& w) {
    chosen = static_cast<TDD_Picture&>(w).Target();
    return platform::mrCancel;
  });
  Call next;
  EXPECT_FALSE(next.Run());
  EXPECT_EQ(chosen, ptClipboard);
}

TEST_F(PictureDialog, PrinterPictureIsCentredOnThePage) {
  QSize page;
  bool options_enabled = false, file_button_enabled = true;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& d = static_cast<TDD_Picture&>(w);
    d.RadioButton3->setChecked(true);
    // Read after the printer is chosen, since the percentages then refer to the page instead of
    // the screen.
    page = d.BaseSize();
    options_enabled = d.Button2->isEnabled();
    file_button_enabled = d.Button1->isEnabled();
    d.SetPercentages(50, 40);
    return platform::mrOk;
  });
  Call call;
  call.fixed_size = true;
  call.rect = TRect{0, 0, 100, 100};
  ASSERT_TRUE(call.Run());
  EXPECT_TRUE(options_enabled);
  EXPECT_FALSE(file_button_enabled);
  const int w = static_cast<int>(std::nearbyint(page.width() * 0.5));
  const int h = static_cast<int>(std::nearbyint(page.height() * 0.4));
  EXPECT_EQ(call.target, ptPrinter);
  // Centred across, with a top margin of a fiftieth of the page height. A 1000 x 1500 page gives w
  // = 500, h = 600 and the rectangle 250, 30, 750, 630.
  EXPECT_EQ(call.rect, (TRect{(page.width() - w) / 2, page.height() / 50,
                              (page.width() - w) / 2 + w, page.height() / 50 + h}));
}

TEST_F(PictureDialog, FileButtonTakesTheChosenNameWithTheFormatsExtension) {
  std::string caption;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& d = static_cast<TDD_Picture&>(w);
    d.ComboBox1->setCurrentIndex(pfGif);
    d.Button1->click();  // answered by the queued save dialog answer
    caption = d.Button1->text().toStdString();
    return platform::mrOk;
  });
  // The click above runs only inside ExportControlPicture, so this answer for the save dialog is
  // queued in time.
  dialogs_.AnswerText("/tmp/pictures/Chart1.bmp");
  std::string name;
  TRect rect;
  int target = -1;
  QWidget control;
  control.resize(300, 200);
  ASSERT_TRUE(ExportControlPicture(kAllPictureTargets, rect, false, target, name, control));
  EXPECT_EQ(caption, "File: /tmp/pictures/Chart1");
  EXPECT_EQ(name, "/tmp/pictures/Chart1.gif");
  EXPECT_EQ(PictureExport().LastFolder, "/tmp/pictures/");
  ASSERT_GE(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].kind, platform::DialogKind::SaveFile);

  SavePictureExportMemory();
  ResetPictureExportMemory();
  EXPECT_EQ(PictureExport().FileName, "/tmp/pictures/Chart1.gif");
}

TEST_F(PictureDialog, DraggingOnThePreviewSetsThePercentages) {
  double w = 0, h = 0;
  dialogs_.AnswerModal([&](QWidget& win) {
    auto& d = static_cast<TDD_Picture&>(win);
    win.show();
    const QSize area = d.PaintBox1->size();
    const QPoint from(1, 1);  // QTest takes (0, 0) for the centre
    // The size follows the distance dragged, not the end point: in a 200 x 100 box the drag ends
    // at (101, 26), 100 and 25 pixels on, giving 50 and 25 percent.
    const QPoint to(1 + area.width() / 2, 1 + area.height() / 4);
    QTest::mousePress(d.PaintBox1, Qt::LeftButton, {}, from);
    QTest::mouseMove(d.PaintBox1, to);
    QTest::mouseRelease(d.PaintBox1, Qt::LeftButton, {}, to);
    // Keeps the difference from the expected share, hence the comparison with 0 below. The inner
    // integer division repeats the one in the drag: a width of 201 gives 100 pixels moved and
    // about 49.75 percent.
    w = d.WidthPercent() - 100.0 * (area.width() / 2) / area.width();
    h = d.HeightPercent() - 100.0 * (area.height() / 4) / area.height();
    return platform::mrCancel;
  });
  Call call;
  EXPECT_FALSE(call.Run());
  EXPECT_NEAR(w, 0, 0.01);
  EXPECT_NEAR(h, 0, 0.01);
}

}  // namespace
}  // namespace pendrel
