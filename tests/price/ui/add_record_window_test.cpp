#include "price/ui/add_record_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemModel>
#include <QFrame>
#include <QHeaderView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/busy_animation.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"
#include "price/ui/add_record_drawing.h"
#include "program_state.h"
#include "temp_dir.h"
#include "test_images.h"

namespace pendrel {
namespace {

class AddRecordWindow : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    Program().TimeZoneHours = 0;
    Program().StockDirectory = dir_.path();
    const std::vector<std::string> held{"01/06/2003,6,8,5,7,100", "01/07/2003,7,9,6,8,100",
                                        "01/08/2003,8,10,7,9,100"};
    ASSERT_EQ(history_.ImportAsciiFile("", &held, 1e10, nullptr, false, 5, 0, -1), 0);
  }

  // A span to the year 2100.
  class Dynamics : public THistoryBarTable {
   public:
    using THistoryBarTable::THistoryBarTable;
    double LastMoment() const override { return DateToCenturies(2100, 1, 1, 0); }
  };

  TTime_Set history_{100, DayInCenturies};
  Dynamics dynamics_{history_};
  platform::TestDialogs dialogs_;
};

TEST_F(AddRecordWindow, ShowsAndAddsBars) {
  TFF_Add w(dynamics_);
  w.SpinEdit1->setValue(5);
  EXPECT_EQ(w.StringGrid1->rowCount(), 3);
  w.StringGrid2->item(0, 1)->setText("5,49");
  w.BitBtn1->click();
  ASSERT_EQ(history_.BarCount(), 4);
  EXPECT_DOUBLE_EQ(history_.Bar(4)->Fields[kOpen], 5.49);
  EXPECT_EQ(w.StringGrid1->rowCount(), 4);
  EXPECT_TRUE(dialogs_.Shown().empty());

  // A bad row shows its message in a box without a caption.
  w.StringGrid2->item(0, 0)->setText("never");
  w.BitBtn1->click();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Error in data string !");
  EXPECT_EQ(dialogs_.Shown()[0].caption, "");
  EXPECT_EQ(history_.BarCount(), 4);

  w.StringGrid1->setCurrentCell(3, 0);
  w.DeleteRecord();
  EXPECT_EQ(history_.BarCount(), 3);
}

// The window's pictures, each page in turn, held to the pixels they had:
// a rework of how the window is built must leave every digest as it is.
// The folder tree and the file list show the machine's folders.
TEST_F(AddRecordWindow, ThePicturesOfThePagesStayAsTheyWere) {
  TFF_Add w(dynamics_);
  EXPECT_EQ(test::WindowDigests(w, w.PageControl1, {w.DirectoryListBox1, w.FileListBox1}),
            (std::vector<std::string>{"97f81ec94b261e3067f5611983ff7b330f1bbfc5",
                                      "21be49c126a6140429ad2d899864bb919586e94b"}));
}

TEST_F(AddRecordWindow, DetectsAndAppendsAFile) {
  std::string text = "Prices\r\nDate,Open,High,Low,Close\r\n\r\n";
  for (int d : {17, 16, 15, 14, 13, 10, 9, 8})
    text += "01/" + std::to_string(d) + "/2003,1,2,0," + std::to_string(d) + "\r\n";
  text += "end\r\n";
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("more.TXT"), text));
  TFF_Add w(dynamics_);
  // The folder tree and the file list open on the remembered folder.
  const auto* folders = qobject_cast<const QFileSystemModel*>(w.DirectoryListBox1->model());
  ASSERT_NE(folders, nullptr);
  EXPECT_EQ(platform::FromQt(folders->filePath(w.DirectoryListBox1->currentIndex())) + "/",
            dir_.path());
  ASSERT_EQ(w.FileListBox1->count(), 1);
  w.FileListBox1->setCurrentRow(0);
  w.DetectSelectedFile();
  ASSERT_TRUE(w.Detection().Found);
  EXPECT_FALSE(w.Busy());
  w.BitBtn4->click();
  // The bars after the last one held, oldest first.
  ASSERT_EQ(history_.BarCount(), 10) << (dialogs_.Shown().empty() ? "" : dialogs_.Shown()[0].text);
  EXPECT_EQ(history_.Bar(10)->Fields[kClose], 17);
  EXPECT_TRUE(w.isEnabled());
}

TEST_F(AddRecordWindow, AddFromFileOnTheProgramsPerBarTable) {
  // The program's table spans the bars alone: a file of later bars is
  // appended as on a table with a span beyond them.
  THistoryBarTable table(history_);
  std::string later = "Date,Open,High,Low,Close\r\n", older = later;
  for (int d = 9; d <= 15; ++d)
    later += "01/" + std::to_string(d) + "/2003,1,2,0.5," + std::to_string(d) + "\r\n";
  for (int d = 1; d <= 7; ++d)
    older += "01/0" + std::to_string(d) + "/2003,1,2,0.5," + std::to_string(d) + "\r\n";
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("later.txt"), later));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("older.txt"), older));
  TFF_Add w(table);
  ASSERT_EQ(w.FileListBox1->count(), 2);
  for (const char* name : {"later.txt", "older.txt"}) {
    SCOPED_TRACE(name);
    w.FileListBox1->setCurrentItem(w.FileListBox1->findItems(name, Qt::MatchExactly).front());
    w.DetectSelectedFile();
    ASSERT_TRUE(w.Detection().Found);
    w.BitBtn4->click();
  }
  EXPECT_EQ(history_.BarCount(), 3 + 5);  // "Exclude weekend" passes over 11 and 12 January
  EXPECT_EQ(w.StringGrid1->rowCount(), 8);
  // Nothing of the second file lay after the last bar, and the window says so.
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text,
            "No bars added: the file holds none after the last bar within the time span");
  // A row typed by hand is taken on that table too.
  w.BitBtn1->click();
  EXPECT_EQ(history_.BarCount(), 9);
}

TEST_F(AddRecordWindow, RefusesClicksAndClosingWhileDetecting) {
  std::string daily;
  for (int d = 10; d <= 20; ++d) daily += "01/" + std::to_string(d) + "/2003,1,2,0,3\r\n";
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("a.TXT"), "Prices\r\nDate\r\n\r\n" + daily));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("b.TXT"), "just\r\nthree\r\nlines\r\n"));
  TFF_Add w(dynamics_);
  w.PageControl1->setCurrentIndex(1);
  w.show();
  ASSERT_EQ(w.FileListBox1->count(), 2);
  w.FileListBox1->setCurrentRow(0);
  const QPoint second = w.FileListBox1->visualItemRect(w.FileListBox1->item(1)).center();

  // The detection lets events run after every pair it tries: this runs in
  // the middle of it.
  bool ran = false;
  QTimer::singleShot(0, &w, [&] {
    ran = true;
    EXPECT_TRUE(w.Busy());
    EXPECT_TRUE(w.Panel14->isVisible());
    EXPECT_TRUE(w.Animate1->Active());
    // A click on the other file neither selects it nor starts a detection.
    QTest::mouseClick(w.FileListBox1->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(w.FileListBox1->currentRow(), 0);
    w.DetectSelectedFile();
    EXPECT_TRUE(w.Busy());
    EXPECT_TRUE(w.Panel14->isVisible());
    // Neither the import nor closing goes ahead.
    QTest::mouseClick(w.BitBtn4, Qt::LeftButton);
    w.AddFromFile();
    EXPECT_EQ(history_.BarCount(), 3);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
  });
  w.DetectSelectedFile();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(w.Busy());
  EXPECT_FALSE(w.Panel14->isVisible());
  EXPECT_FALSE(w.Animate1->Active());
  EXPECT_TRUE(w.Detection().Found);
  EXPECT_TRUE(dialogs_.Shown().empty());

  // Afterwards a click selects the other file and detects it.
  QTest::mouseClick(w.FileListBox1->viewport(), Qt::LeftButton, {}, second);
  EXPECT_EQ(w.FileListBox1->currentRow(), 1);
  EXPECT_FALSE(w.Detection().Found);
  EXPECT_TRUE(w.close());
}

// Counts the pixels of an image for which `test` holds.
template <typename Test>
int CountPixels(const QImage& image, const QRect& area, Test test) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) n += test(QColor(image.pixel(x, y)));
  return n;
}

TEST_F(AddRecordWindow, ListItemsShowTheDetectionMarks) {
  // Newest first: the chosen pair reads, with falling moments.
  std::string text = "Prices\r\nDate,Open,High,Low,Close\r\n\r\n";
  for (int d = 17; d >= 8; --d) text += "01/" + std::to_string(d) + "/2003,1,2,0,3\r\n";
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("down.TXT"), text));
  TFF_Add w(dynamics_);
  w.FileListBox1->setCurrentRow(0);
  w.DetectSelectedFile();
  ASSERT_TRUE(w.Detection().Found);
  const int chosen = w.ComboBox1->currentIndex();
  const auto& cell = w.Detection().Cells[static_cast<std::size_t>(chosen)]
                                        [static_cast<std::size_t>(w.ComboBox3->currentIndex())];
  ASSERT_TRUE(cell.Descending);
  int failed = -1;
  for (int d = 0; d < w.ComboBox1->count() && failed < 0; ++d)
    if (!w.ComboBox1->itemData(d, kDetectionParsedRole).toBool()) failed = d;
  ASSERT_GE(failed, 0);

  auto render = [&](int row) {
    QImage image(360, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.font = w.ComboBox1->font();
    option.palette = w.ComboBox1->palette();
    option.palette.setColor(QPalette::Text, Qt::black);
    option.state = QStyle::State_Enabled;
    w.ComboBox1->itemDelegate()->paint(&painter, option, w.ComboBox1->model()->index(row, 0));
    return image;
  };
  auto lime = [](const QColor& c) { return c == QColor(0, 255, 0); };
  auto blue = [](const QColor& c) { return c == QColor(0, 0, 255); };
  auto purple = [](const QColor& c) {
    return c.red() > 70 && c.red() < 170 && c.blue() > 70 && c.blue() < 170 && c.green() < 60;
  };
  auto dark = [](const QColor& c) { return c.red() < 64 && c.green() < 64 && c.blue() < 64; };
  const QImage parsed = render(chosen);
  EXPECT_GT(CountPixels(parsed, parsed.rect(), lime), 20);
  EXPECT_GT(CountPixels(parsed, parsed.rect(), blue), 10);
  EXPECT_GT(CountPixels(parsed, parsed.rect(), purple), 0);  // "B"
  EXPECT_GT(CountPixels(parsed, parsed.rect(), dark), 0);    // the text in the list's colour
  // A pair that did not read: grey text, no marks.
  const QImage grey = render(failed);
  EXPECT_EQ(CountPixels(grey, grey.rect(), lime), 0);
  EXPECT_EQ(CountPixels(grey, grey.rect(), purple), 0);
  EXPECT_EQ(CountPixels(grey, grey.rect(), dark), 0);
  EXPECT_GT(CountPixels(grey, grey.rect(), [](const QColor& c) { return c.red() < 0xC0; }), 0);

  // Several layouts that read under one time format carry a red "!".
  const QImage several = [&] {
    QImage image(360, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawDetectionItem(painter, image.rect(), "MM/DD/YYYY", true, true, false, Qt::black);
    return image;
  }();
  auto red = [](const QColor& c) { return c.red() > 160 && c.green() < 90 && c.blue() < 90; };
  EXPECT_GT(CountPixels(several, several.rect(), red), 0);
  EXPECT_EQ(CountPixels(several, several.rect(), purple), 0);
}

TEST_F(AddRecordWindow, GridCellsTakeTheirColumnColours) {
  TFF_Add w(dynamics_);
  w.show();
  w.StringGrid1->setCurrentCell(2, 0);
  const QImage image = w.StringGrid1->viewport()->grab().toImage();
  auto ground = [&](int row, int column) {
    // A corner away from the text and the selected row's triangle.
    const QRect r = w.StringGrid1->visualRect(w.StringGrid1->model()->index(row, column));
    const bool right = column == 1 || column == 3 || column == 4 || column == 5;
    return platform::FromQColor(QColor(image.pixel(right ? r.left() + 1 : r.right() - 1, r.top())));
  };
  for (int c = 0; c < 7; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(ground(0, c), kRecordDataColours[c]);
    EXPECT_EQ(ground(2, c), kRecordSelectedColours[c]);
  }
  // The selected row's date has the red triangle at its left.
  const QRect date = w.StringGrid1->visualRect(w.StringGrid1->model()->index(2, 0));
  EXPECT_EQ(platform::FromQColor(QColor(image.pixel(date.left() + 3, date.center().y()))),
            platform::clRed);
  const QRect unselected = w.StringGrid1->visualRect(w.StringGrid1->model()->index(0, 0));
  EXPECT_NE(
      platform::FromQColor(QColor(image.pixel(unselected.left() + 3, unselected.center().y()))),
      platform::clRed);
  // Open stands at the right of its cell, High at the left.
  auto textColumns = [&](int column) {
    const QRect r = w.StringGrid1->visualRect(w.StringGrid1->model()->index(0, column));
    int first = r.right(), last = r.left();
    for (int x = r.left(); x <= r.right(); ++x)
      for (int y = r.top(); y <= r.bottom(); ++y)
        if (QColor(image.pixel(x, y)).value() < 100) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return std::pair{first - r.left(), r.right() - last};
  };
  const auto open = textColumns(1);
  const auto high = textColumns(2);
  EXPECT_LT(open.second, open.first);
  EXPECT_LT(high.first, high.second);
  const QImage header = w.StringGrid1->horizontalHeader()->grab().toImage();
  EXPECT_EQ(platform::FromQColor(QColor(header.pixel(3, 2))), kRecordHeaderColour);
}

class RecordChart : public AddRecordWindow {
 protected:
  QImage Draw() {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    platform::TCanvas canvas(&image);
    canvas.OnTextOut = [this](int, int y, std::string_view, const platform::TFontSpec&) {
      text_rows_.push_back(y);
    };
    DrawRecordChart(dynamics_, canvas, TRect{0, 0, 300, 200}, 1);
    return image;
  }
  static bool Black(const QColor& c) { return c == QColor(Qt::black); }
  static bool White(const QColor& c) { return c == QColor(Qt::white); }
  std::vector<int> text_rows_;
};

TEST_F(RecordChart, EmptyHistoryIsAWhiteBox) {
  TTime_Set empty{100, DayInCenturies};
  THistoryBarTable table(empty);
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    platform::TCanvas canvas(&image);
    DrawRecordChart(table, canvas, TRect{0, 0, 300, 200}, 1);
  }
  EXPECT_EQ(CountPixels(image, image.rect(), White), 300 * 200);
}

TEST_F(RecordChart, PricesAboveTheScaleAndARedMiddleLine) {
  history_.ViewMin[kClose] = -5;
  history_.ViewMax[kClose] = 500;
  const QImage image = Draw();
  // The red line runs down the middle from top to bottom.
  EXPECT_EQ(CountPixels(image, QRect(150, 0, 1, 200),
                        [](const QColor& c) { return c == QColor(Qt::red); }),
            200);
  // The line under the prices at three quarters of the height.
  EXPECT_GT(CountPixels(image, QRect(0, 150, 300, 1), Black), 250);
  const QRect prices(0, 0, 150, 150);
  EXPECT_GT(CountPixels(image, prices, [](const QColor& c) { return c != QColor(Qt::white); }), 0);
  // Without a Volume band nothing divides the prices.
  EXPECT_LT(CountPixels(image, QRect(0, 100, 150, 1), Black), 50);
  // The time labels lie in the lowest quarter.
  EXPECT_TRUE(std::any_of(text_rows_.begin(), text_rows_.end(), [](int y) { return y >= 150; }));
  // The main chart's view ranges are not touched.
  EXPECT_EQ(history_.ViewMin[kClose], -5);
  EXPECT_EQ(history_.ViewMax[kClose], 500);

  // Without the price bars the price band stays white.
  class NoBars : public Dynamics {
   public:
    using Dynamics::Dynamics;
    bool PriceBarsShown() const override { return false; }
  } no_bars{history_};
  QImage plain(300, 200, QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&plain);
    DrawRecordChart(no_bars, canvas, TRect{0, 0, 300, 200}, 1);
  }
  EXPECT_EQ(CountPixels(plain, QRect(0, 0, 150, 150), White), 150 * 150);
}

TEST_F(RecordChart, VolumeInItsOwnPanelGetsABand) {
  for (int i = 1; i <= 3; ++i) history_.Bar(i)->Fields[kVolume] = 100.0 * i;
  history_.ShownSlots.set(4);
  history_.Slots.IndicatorSettings[4].SetKind(0);
  history_.Slots.IndicatorSettings[4].SetStdField(4);
  history_.Slots.NormalColour[4] = platform::clBlue;
  const QImage image = Draw();
  // Prices take the upper half, Volume the next quarter.
  EXPECT_GT(CountPixels(image, QRect(0, 100, 300, 1), Black), 250);
  auto blue = [](const QColor& c) { return c == QColor(Qt::blue); };
  EXPECT_GT(CountPixels(image, QRect(0, 101, 300, 49), blue), 0);
  EXPECT_EQ(CountPixels(image, QRect(0, 0, 300, 100), blue), 0);
}

}  // namespace
}  // namespace pendrel
