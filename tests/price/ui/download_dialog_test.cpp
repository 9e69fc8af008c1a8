/*
 * Checks the dialog that opens price histories, from choosing a folder and file to the bars, time
 * range and messages that result. A test queues a function that plays the user, then calls
 * OpenPriceHistory, which runs that function when the dialog goes modal; results are read inside
 * it or after the return. Choosing a file runs an analysis that sets the layout lists, Load
 * replaces the history, and Add appends to it. The tests share the program's settings, so the
 * fixture resets those that decide where the dialog opens. Small painting helpers turn list items,
 * grid cells and the preview into pixels to count.
 */
#include "price/ui/download_dialog.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileSystemModel>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include <gtest/gtest.h>

#include "csi_folder.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/advisor.h"
#include "metastock_folder.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/source/download_choices.h"
#include "price/ui/line_error_dialog.h"
#include "program_state.h"
#include "temp_dir.h"
#include "test_images.h"

namespace pendrel {
namespace {

using platform::Cp1251;
using platform::DialogKind;
using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// Daily bars, date layout 5 (MM/DD/YYYY), no time.
constexpr char kDaily[] =
    "01/06/2003,10,12,9,11,100\r\n"
    "01/07/2003,11,13,10,12,110\r\n"
    "01/08/2003,12,14,11,13,120\r\n"
    "01/09/2003,13,15,12,14,130\r\n"
    "01/10/2003,14,16,13,15,140\r\n"
    "01/13/2003,15,17,14,16,150\r\n"
    "01/14/2003,16,18,15,17,160\r\n"
    "01/15/2003,17,19,16,18,170\r\n";
// Must follow the number of rows in kDaily. The rows step over the weekend of 11 and 12 January,
// and the Close rises from 11 to 18, the value the tests look for in the last bar.
constexpr int kDailyBars = 8;
constexpr int kDailyLayout = 5;

class DownloadDialog : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    // The path ends in a separator, so file names are appended to it directly throughout these
    // tests.
    folder_ = ProgramFilePath("TIME_SET");
    std::filesystem::create_directories(folder_);
    ASSERT_TRUE(test::WriteFileBytes(folder_ + "daily.txt", kDaily));
    // No market dialog in these runs.
    Program().DownloadWithoutTZDialog = true;
    // With no remembered folder the dialog opens on the price folder, so a test does not start
    // where an earlier one ended.
    Program().StockDirectory.clear();
  }

  // Runs OpenPriceHistory with `drive` as the user; its result ends the run.
  bool Open(TTime_Set& history, THistoryRange& range, std::function<int(TFF_Open&)> drive,
            const std::string& file_to_load = {}) {
    // The handler must be queued before the call, because OpenPriceHistory does not return until
    // the dialog has closed. The cast holds as long as TFF_Open is the next modal window. The
    // result is true after a load or a changed horizon, and false when the user changed nothing.
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<TFF_Open&>(w)); });
    return OpenPriceHistory(file_to_load, range, false, nullptr, nullptr, history);
  }

  // Leaves the way a user does. The value mrCancel ends the modal run but does not undo a load:
  // OpenPriceHistory still returns true when bars were loaded before.
  static int Exit(TFF_Open& f) {
    f.BitBtn2->click();
    return mrCancel;
  }

  static void ChooseFile(TFF_Open& f, const std::string& name) {
    // The layout is set after the file, because choosing a file runs the analysis, which picks a
    // layout of its own and would replace one set earlier. A failed assertion here leaves just
    // this helper; the test goes on.
    ASSERT_TRUE(f.SelectFile(name));
    f.ComboBox1->setCurrentIndex(kDailyLayout);
  }

  // Gives the message boxes alone, in the order they were shown. Modal windows are in Shown() as
  // well but are told apart by their kind, so the Error dialog has to be looked for there by its
  // caption.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& shown : dialogs_.Shown())
      if (shown.kind == DialogKind::Message) out.push_back(shown.text);
    return out;
  }

  std::string folder_;
  platform::TestDialogs dialogs_;
};

// The dialog's pictures, each source page in turn, before and after a file
// is loaded, held to the pixels they had: a rework of how the dialog is
// built must leave every digest as it is. The folder controls and the
// history lists show the machine's folders and the test's temporary path.
TEST_F(DownloadDialog, ThePicturesOfThePagesStayAsTheyWere) {
  TTime_Set history(100, DayInCenturies);
  THistoryRange range;
  std::vector<std::string> digests;
  Open(history, range, [&](TFF_Open& f) {
    // The counter's blinking marks are left where they start.
    f.TimerCounter->SetEnabled(false);
    // WindowDigests leaves the last page open, so the first one is chosen again for the steps that
    // follow. Two calls with three pages each give the six digests expected below.
    const auto take = [&] {
      for (const std::string& d : test::WindowDigests(
               f, f.PageControl1, {f.DirectoryListBox1, f.EditFolder, f.ComboBox5, f.ComboBox6},
               {1100, 800}))
        digests.push_back(d);
      f.PageControl1->setCurrentIndex(0);
    };
    take();
    ChooseFile(f, "daily.txt");
    f.BitBtn1->click();
    take();
    return Exit(f);
  });
  EXPECT_EQ(
      digests,
      (std::vector<std::string>{
          "e4a948feb4aaa97035626f429c118130512f579e", "ed51612f115970ff0a22e600f86844468b4961e1",
          "fcda2795aaf807f2f9c4553c5e4746befad23dee", "4c29ad6b6b007ac9bab8759a7a8f5262805dcf00",
          "b2247680634344c31655da6d5bff6a0e6b4fbdf5", "9533e44d2d8c07ab6b1e0a332c83cc4a6832c24f"}));
}

TEST_F(DownloadDialog, ClosingWithoutChangesKeepsBarSizeAndHistory) {
  // Times are in centuries, so 15 minutes are 15 / 1440 of DayInCenturies.
  TTime_Set history(1000, 15.0 / 1440 * DayInCenturies);
  std::string last_line;
  std::int32_t count = 0;
  const std::vector<std::string> lines = {"01/06/2003,1,2,0.5,1.5", "01/07/2003,1,2,0.5,1.6"};
  TLineImportSettings settings;
  settings.Layout.DateLayout = kDailyLayout;
  settings.Layout.Columns = {1, 2, 3, 4, 5, 6, 7};
  ASSERT_EQ(history.ImportPriceLines("", &lines, settings, last_line, count, nullptr), 0);
  // Set again after the import, so that the bar size the dialog meets is 15 minutes whatever the
  // import made of it.
  history.TimeTick = 15.0 / 1440 * DayInCenturies;
  const double tick = history.TimeTick;
  // These ends serve as marks: if the dialog worked out the range again, 1.0 and 2.0 would be
  // replaced by times of the bars.
  THistoryRange range{1.0, 2.0};
  std::string shown;
  EXPECT_FALSE(Open(history, range, [&](TFF_Open& f) {
    shown = FromQt(f.ComboBox2->currentText());
    return Exit(f);
  }));
  EXPECT_EQ(shown, "15 min");
  EXPECT_DOUBLE_EQ(history.TimeTick, tick);
  EXPECT_EQ(history.BarCount(), 2);
  EXPECT_EQ(range.Start, 1.0);
  EXPECT_EQ(range.End, 2.0);
}

TEST_F(DownloadDialog, LoadsATextFileWithPreviewAndHorizon) {
  TTime_Set history(1000, 0);
  THistoryRange range;
  std::string preview, status, caption;
  EXPECT_TRUE(Open(history, range, [&](TFF_Open& f) {
    EXPECT_EQ(f.Directory(), folder_);
    ChooseFile(f, "daily.txt");
    preview = FromQt(f.Memo1->toPlainText());
    // The history was made with a bar size of 0, so the day that TimeTick holds at the end can
    // come only from this choice.
    f.ComboBox2->setCurrentIndex(18);  // 1 d
    f.SpinEdit1Bars->setValue(10);
    f.BitBtn1->click();
    status = FromQt(f.StatusBar2Panels[1]->text());
    caption = FromQt(f.windowTitle());
    return Exit(f);
  }));
  EXPECT_EQ(preview.substr(0, 25), "01/06/2003,10,12,9,11,100");
  ASSERT_EQ(history.BarCount(), kDailyBars);
  EXPECT_TRUE(history.Loaded);
  EXPECT_EQ(history.Bar(kDailyBars)->Fields[3], 18);
  EXPECT_EQ(status.rfind("Last bar: ", 0), 0u) << status;
  EXPECT_NE(status.find("(8)"), std::string::npos) << status;
  EXPECT_EQ(caption, "File: daily.txt");
  EXPECT_DOUBLE_EQ(history.TimeTick, DayInCenturies);
  EXPECT_DOUBLE_EQ(range.Start, history.FirstBarTime);
  // The range runs ten bars of one day past the last bar, as set in the dialog. The tolerance of
  // 1e-12 centuries is about 3 milliseconds, which leaves room for rounding and not for a wrong
  // bar.
  EXPECT_NEAR(range.End, history.LastBarTime + 10 * DayInCenturies, 1e-12);
  EXPECT_EQ(Program().PredictSpan, 10);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DownloadDialog, MissingFileIsReportedAndLeavesTheHistory) {
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  // A first load succeeds, then the second file has gone when Load is pressed.
  ASSERT_TRUE(test::WriteFileBytes(folder_ + "gone.txt", kDaily));
  EXPECT_TRUE(Open(history, range, [&](TFF_Open& f) {
    ChooseFile(f, "daily.txt");
    f.BitBtn1->click();
    EXPECT_EQ(history.BarCount(), kDailyBars);
    ChooseFile(f, "gone.txt");
    // Removed after it was chosen, so the list still offers the name and the failure comes when
    // the file is read. The message says that the file gone.txt was not found.
    std::filesystem::remove(folder_ + "gone.txt");
    f.BitBtn1->click();
    return Exit(f);
  }));
  EXPECT_EQ(Messages(), std::vector<std::string>{Cp1251(u8"Файл gone.txt не найден")});
  EXPECT_EQ(history.BarCount(), kDailyBars);
  EXPECT_TRUE(history.Loaded);
  EXPECT_EQ(history.LoadedFileName, "daily.txt");
}

TEST_F(DownloadDialog, BadLineOnAddIsReportedOnLoadGoesToTheErrorDialog) {
  // Installs the dialogs of the price tools, among them the Error dialog that Load opens for a
  // line it cannot read. Add does not open it; it reports the line in a message box.
  RegisterPriceDialogs();
  ASSERT_TRUE(test::WriteFileBytes(folder_ + "more.txt",
                                   "01/16/2003,18,20,17,19,180\r\n"
                                   "01/17/2003,oops\r\n"
                                   "01/20/2003,19,21,18,20,190\r\n"
                                   "01/21/2003,19,21,18,20,190\r\n"
                                   "01/22/2003,19,21,18,20,190\r\n"
                                   "01/23/2003,19,21,18,20,190\r\n"
                                   "01/24/2003,19,21,18,20,190\r\n"
                                   "01/27/2003,19,21,18,20,190\r\n"));
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  std::vector<std::string> after_add;
  int bars_after_add = 0;
  EXPECT_TRUE(Open(history, range, [&](TFF_Open& f) {
    ChooseFile(f, "daily.txt");
    f.BitBtn1->click();
    ChooseFile(f, "more.txt");
    f.BitBtn4->click();
    bars_after_add = history.BarCount();
    // Taken before Load is pressed, so the one message found here belongs to Add. The total is
    // still one at the end, which shows that Load added none.
    after_add = Messages();
    // The same file loaded: its bad line lies before the sample, so the
    // layouts pass; the line is asked about (the empty answer queue stops
    // there), no message box follows and the history stays as it was.
    f.BitBtn1->click();
    return Exit(f);
  }));
  // The message says that the format is wrong and quotes the line with its number in the file,
  // counted from 1: the bad line is the second.
  ASSERT_EQ(after_add.size(), 1u);
  EXPECT_EQ(after_add[0], Cp1251(u8"Ошибка формата\nстрока \"01/17/2003,oops\" номер 2"));
  EXPECT_EQ(bars_after_add, kDailyBars + 1);  // the bar before the bad line stays
  // and joins the history's time range and statistics.
  EXPECT_EQ(history.LastBarTime, history.Bar(kDailyBars + 1)->Moment);
  EXPECT_NE(history.Bar(kDailyBars + 1)->Stat(24), kMissingSingle);
  EXPECT_EQ(Messages().size(), 1u);
  // The Error dialog is a window and not a message box, so Messages() leaves it out and its class
  // name is looked for as the caption.
  bool error_dialog = false;
  for (const auto& shown : dialogs_.Shown()) error_dialog |= shown.caption == "TFF_Err";
  EXPECT_TRUE(error_dialog);
  EXPECT_EQ(history.BarCount(), kDailyBars + 1);
}

// The price files of tests/price/files/samples, copied into the folder.
void CopySample(const std::string& folder, const char* name) {
  std::filesystem::copy_file(std::string(PENDREL_SOURCE_DIR) + "/tests/price/files/samples/" + name,
                             folder + name, std::filesystem::copy_options::overwrite_existing);
}

TEST_F(DownloadDialog, ABadLineStoppedLeavesTheHistoryAndItsFigure) {
  RegisterPriceDialogs();
  CopySample(folder_, "impossible_date.csv");
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  EXPECT_TRUE(Open(history, range, [&](TFF_Open& f) {
    ChooseFile(f, "daily.txt");
    f.BitBtn1->click();
    EXPECT_EQ(history.BarCount(), kDailyBars);
    // Added after the good load, so that the single figure counted at the end shows that the
    // stopped load left the figure alone as well as the bars.
    history.AddPrimitive(std::make_unique<TPrimitiveAbstract>());
    // 30 February reads by no layout: the Error dialog asks, and its
    // Stop (the empty answer queue) ends the load.
    EXPECT_TRUE(f.SelectFile("impossible_date.csv"));
    EXPECT_EQ(f.ComboBox1->currentIndex(), 12);
    f.BitBtn1->click();
    return Exit(f);
  }));
  bool error_dialog = false;
  for (const auto& shown : dialogs_.Shown()) error_dialog |= shown.caption == "TFF_Err";
  EXPECT_TRUE(error_dialog);
  EXPECT_EQ(history.BarCount(), kDailyBars);
  EXPECT_EQ(history.Bar(kDailyBars)->Fields[kClose], 18);
  EXPECT_EQ(history.Primitives().size(), 1u);
  EXPECT_EQ(history.LoadedFileName, "daily.txt");
}

TEST_F(DownloadDialog, DecimalCommasBetweenSemicolonsLoadRight) {
  CopySample(folder_, "decimal_comma.csv");
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  bool comma_chosen = false;
  std::string label;
  EXPECT_TRUE(Open(history, range, [&](TFF_Open& f) {
    EXPECT_TRUE(f.RadioButton1->isChecked());  // the default switch, 5.49
    EXPECT_TRUE(f.SelectFile("decimal_comma.csv"));
    // Read straight after the choice: the analysis itself has moved the switch to the decimal
    // comma. The user did not touch it, and the load that follows depends on it.
    comma_chosen = f.RadioButton2->isChecked();
    label = FromQt(f.Label6->text());
    f.BitBtn1->click();
    // Back to "5.49" the window says that the values do not read.
    f.RadioButton1->click();
    EXPECT_EQ(FromQt(f.Label6->text()), Cp1251(u8"Значения не читаются с разделителем 5.49"));
    return Exit(f);
  }));
  EXPECT_TRUE(comma_chosen);
  EXPECT_EQ(label, Cp1251(u8"Содержание"));
  ASSERT_EQ(history.BarCount(), 6);
  // Bars are numbered from 1, so with six bars Bar(1) is the first and Bar(6) the last. A decimal
  // comma read as a column break would shift the values of each row.
  EXPECT_EQ(history.Bar(1)->Fields[kOpen], 51.20);
  EXPECT_EQ(history.Bar(1)->Fields[kHigh], 51.90);
  EXPECT_EQ(history.Bar(6)->Fields[kClose], 52.45);
  EXPECT_EQ(history.Bar(6)->Fields[kVolume], 2250900);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DownloadDialog, RepeatedBarsLeftOutAreCounted) {
  CopySample(folder_, "repeated_closes.csv");
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  std::string status;
  EXPECT_TRUE(Open(history, range, [&](TFF_Open& f) {
    EXPECT_TRUE(f.SelectFile("repeated_closes.csv"));
    EXPECT_TRUE(f.CheckBox1->isChecked());  // "Exclude double records"
    f.BitBtn1->click();
    status = FromQt(f.StatusBar2Panels[0]->text());
    return Exit(f);
  }));
  // The status text accounts for bars that are in the file but not in the history: 5 are kept and
  // 3 left out.
  EXPECT_EQ(history.BarCount(), 5);
  EXPECT_EQ(status, "3 repeated bars left out");
}

TEST_F(DownloadDialog, AFullHistoryNamesTheFileOfTheLimit) {
  // The history has room for 3 bars and the file holds 8. The load does not keep the first three:
  // one message names the limit and the file that sets it, and the history ends empty.
  TTime_Set history(3, DayInCenturies);
  THistoryRange range;
  Open(history, range, [&](TFF_Open& f) {
    ChooseFile(f, "daily.txt");
    f.BitBtn1->click();
    return Exit(f);
  });
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], Cp1251(u8"Максимальное количество записей 3\nПредел задаёт первая "
                                  u8"строка файла Max_Bars_In_Pendrel.info в папке программы"));
  EXPECT_EQ(history.BarCount(), 0);
}

TEST_F(DownloadDialog, LoadNeedsAPassedLayoutAddDoesNot) {
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  Open(history, range, [&](TFF_Open& f) {
    ChooseFile(f, "daily.txt");
    f.BitBtn1->click();
    EXPECT_EQ(history.BarCount(), kDailyBars);
    // One line passes no layout.
    EXPECT_TRUE(test::WriteFileBytes(folder_ + "next.txt", "01/16/2003,14,16,13,15,140\r\n"));
    // Opens the same folder again so that the list takes in next.txt, which was written after the
    // dialog had been opened.
    f.SetDirectory(folder_);
    ChooseFile(f, "next.txt");
    EXPECT_FALSE(f.Layouts[kDailyLayout][0].Valid);
    f.BitBtn1->click();  // nothing happens
    EXPECT_EQ(history.BarCount(), kDailyBars);
    f.BitBtn4->click();
    // The one row of next.txt joins the eight: Add relies on the chosen layout even though the
    // sample was too short to pass it.
    EXPECT_EQ(history.BarCount(), kDailyBars + 1);
    return Exit(f);
  });
}

// An item of a list or grid as its delegate paints it on white.
QImage PaintItem(QAbstractItemDelegate& delegate, const QModelIndex& index, const QWidget& view,
                 QSize size, bool selected = false) {
  // RGB32 keeps no transparency, so a painted pixel can be compared with an opaque colour
  // directly. The style option is filled by hand because no view is painting, and a delegate reads
  // its rectangle, palette, font and selection from there.
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QStyleOptionViewItem option;
  option.rect = image.rect();
  option.palette = view.palette();
  option.font = view.font();
  if (selected) option.state |= QStyle::State_Selected;
  delegate.paint(&painter, option, index);
  // Ends the painting first, so that no painter is still active on the image when the caller reads
  // it.
  painter.end();
  return image;
}

// Pixels of one colour in the list item drawn by the list's delegate.
int ColourPixels(QComboBox& list, int row, QColor colour) {
  // Only exact matches count. Smoothed edges mix the colour with the ground and fall out, so
  // callers can ask whether a colour is there at all but should not expect a fixed number of
  // pixels.
  const QImage image =
      PaintItem(*list.itemDelegate(), list.model()->index(row, 0), list, QSize(240, 18));
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  return count;
}

TEST_F(DownloadDialog, TheFormatPanelIsRedOnlyForAFileReadMoreThanOneWay) {
  // The dated rows stand between three heading lines and a closing one, so the analysis has to
  // find them inside other text. The days get a leading zero to keep the two-digit form.
  const auto days = [](int first, int last) {
    std::string text = "Prices\r\nDate,O,H,L,C\r\n\r\n";
    for (int d = first; d <= last; ++d)
      text += "01/" + std::string(d < 10 ? "0" : "") + std::to_string(d) + "/2003,1,2,0,1\r\n";
    return text + "end\r\n";
  };
  // A row such as 01/13/2003 has one reading, because 13 is no month. A row such as 01/05/2003 can
  // be 5 January or 1 May, and with days 1 to 12 no row of the file settles it. A file without
  // dates is red as well.
  struct Case {
    const char* name;
    std::string text;
    bool red;
  } cases[] = {
      {"plain.txt", days(13, 28), false},  // one reading, by two layouts
      {"both.txt", days(1, 12), true},     // day-month or month-day
      {"none.txt", "a\r\nb\r\nc\r\nno date here\r\n", true},
      // A plain ISO-dated OHLCV file: the layouts that read only its year or
      // its month are no other reading of it.
      {"iso.csv",
       [] {
         std::string text = "Date,Open,High,Low,Close,Volume\r\n";
         for (int d = 2; d <= 31; ++d)
           text += "1985-01-" + std::string(d < 10 ? "0" : "") + std::to_string(d) +
                   ",10.00,10.50,9.50,10.20,100000\r\n";
         return text;
       }(),
       false},
  };
  for (const Case& c : cases) ASSERT_TRUE(test::WriteFileBytes(folder_ + c.name, c.text));
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  Open(history, range, [&](TFF_Open& f) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(f.SelectFile(c.name));
      // The colour is read from the panel's style sheet, so the test needs no painting. It looks
      // for the word alone and does not depend on the rest of the style.
      EXPECT_EQ(f.Panel6->styleSheet().indexOf("red") != -1, c.red)
          << f.Panel6->styleSheet().toStdString();
    }
    return Exit(f);
  });
}

TEST_F(DownloadDialog, AnalysisMarksTheListsAndTheFormatPanel) {
  // Newest line first, days 1..12 that read day-month and month-day alike.
  std::string text = "Prices\r\nDate,O,H,L,C\r\n\r\n";
  for (int d = 12; d >= 1; --d)
    text += "01/" + std::string(d < 10 ? "0" : "") + std::to_string(d) + "/2003,1,2,0,1\r\n";
  text += "end\r\n";
  ASSERT_TRUE(test::WriteFileBytes(folder_ + "both.txt", text));
  ASSERT_TRUE(test::WriteFileBytes(folder_ + "none.txt", "a\r\nb\r\nc\r\nno date here\r\n"));
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  Open(history, range, [&](TFF_Open& f) {
    EXPECT_TRUE(f.SelectFile("both.txt"));
    // Indexes 5 and 6 are the month-day and day-month layouts. Both are marked, because each reads
    // the whole sample and the dates differ.
    EXPECT_TRUE(f.Layouts[5][0].Ambiguous && f.Layouts[6][0].Ambiguous);
    EXPECT_TRUE(f.Layouts[5][0].Descending);
    EXPECT_NE(f.Panel6->styleSheet().indexOf("red"), -1);
    EXPECT_EQ(FromQt(f.Label6->text()), Cp1251(u8"Содержание"));
    f.ComboBox3->setCurrentIndex(0);
    EXPECT_GT(ColourPixels(*f.ComboBox1, 5, QColor(255, 0, 0)), 0);    // "!"
    EXPECT_GT(ColourPixels(*f.ComboBox1, 5, QColor(128, 0, 128)), 0);  // "B"
    EXPECT_GT(ColourPixels(*f.ComboBox1, 5, QColor(0, 255, 0)), 0);    // circle
    EXPECT_EQ(ColourPixels(*f.ComboBox1, 19, QColor(0, 255, 0)), 0);   // does not read
    EXPECT_EQ(ColourPixels(*f.ComboBox3, 0, QColor(255, 0, 0)), 0);    // no "!" for times
    EXPECT_TRUE(f.Panel14->isHidden());
    // While an analysis runs, a click in the file list starts no second one.
    f.Panel14->show();
    EXPECT_TRUE(f.SelectFile("none.txt"));
    EXPECT_TRUE(f.LayoutFound);
    f.Panel14->hide();
    // none.txt is already the chosen item, left unanalysed while the panel was up. The choice goes
    // to both.txt and back, so that this time it is a change and the analysis runs.
    EXPECT_TRUE(f.SelectFile("both.txt"));
    EXPECT_TRUE(f.SelectFile("none.txt"));
    EXPECT_FALSE(f.LayoutFound);
    // The second line says what the window reads, a decimal year not.
    const std::string label = FromQt(f.Label6->text());
    EXPECT_EQ(label.substr(0, label.find('\n')), Cp1251(u8"Неизвестный формат !"));
    // The label's second line is compared with the program's own list of accepted layouts, and the
    // loop after it makes sure that this list names some of the common ones.
    EXPECT_EQ(label.substr(label.find('\n') + 1), AcceptedLayoutsText());
    for (const char* layout : {"MM/DD/YYYY", "YYYYMMDD", "DD.MM.YY", "1991.49615"})
      EXPECT_NE(label.find(layout), std::string::npos) << layout;
    return Exit(f);
  });
}

// A folder asked for that is not there (the program's TIME_SET before a file
// was saved in it, the intermarket window's folder) opens at the nearest
// folder above it, the tree's choice with it, not at "/".
TEST_F(DownloadDialog, AMissingFolderOpensAtTheNearestFolderAboveIt) {
  // Takes away the folder SetUp made, so the dialog is opened on a price folder that does not
  // exist.
  std::filesystem::remove_all(folder_);
  struct Case {
    const char* name;
    std::string asked, shown;
  } cases[] = {
      {"the program's own folder", ProgramFilePath("Intermarket"), ProgramFilePath("")},
      {"two levels gone", ProgramFilePath("Gone/Deeper/"), ProgramFilePath("")},
      {"a folder that is there", ProgramFilePath("Ini/"), ProgramFilePath("Ini/")},
  };
  std::filesystem::create_directories(ProgramFilePath("Ini"));
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  Open(history, range, [&](TFF_Open& f) {
    // Opened on TIME_SET, which is gone.
    EXPECT_EQ(f.Directory(), ProgramFilePath(""));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      f.SetDirectory(c.asked);
      // Three places show the folder and must agree: the dialog's own value, the edit field and
      // the tree's current item. The model's path comes without a closing separator, so one is
      // added before comparing.
      EXPECT_EQ(f.Directory(), c.shown);
      EXPECT_EQ(FromQt(f.EditFolder->text()), c.shown);
      const auto* folders = static_cast<const QFileSystemModel*>(f.DirectoryListBox1->model());
      EXPECT_EQ(AddBackslash(FromQt(folders->filePath(f.DirectoryListBox1->currentIndex()))),
                c.shown);
    }
    return Exit(f);
  });
}

TEST_F(DownloadDialog, TheTreeKeepsTheFolderInViewWhileItsFoldersLoad) {
  // Sixty folders sort above the chosen one: read and sorted in the
  // background, they would push it out of the tree.
  const std::string base = ProgramFilePath("Many/");
  for (int i = 0; i < 60; ++i)
    std::filesystem::create_directories(base + "a" + std::to_string(100 + i));
  std::filesystem::create_directories(base + "zz");
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  Open(history, range, [&](TFF_Open& f) {
    const auto* folders = static_cast<const QFileSystemModel*>(f.DirectoryListBox1->model());
    f.SetDirectory(base + "zz");
    // A persistent index follows its item while the model inserts and sorts rows; a plain one
    // would keep an outdated row. The names a100 to a159 all sort before zz, so zz has settled
    // when its row is 60.
    const QPersistentModelIndex zz = folders->index(QString::fromStdString(base + "zz"));
    // Bounded by the file system's answer, not a fixed pause.
    EXPECT_TRUE(QTest::qWaitFor([&] { return zz.row() == 60; }, 5000)) << zz.row();
    // The sorted rows are in place, but the scrolling that brings the folder back into view may
    // still be queued, so the event loop gets a few rounds before the position is measured.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // In view from top to bottom (a deep folder may lie right of a narrow
    // tree; that is the horizontal scroll bar's part).
    const QTreeView& tree = *f.DirectoryListBox1;
    const QRect row = tree.visualRect(tree.currentIndex());
    EXPECT_TRUE(row.top() >= 0 && row.bottom() < tree.viewport()->height())
        << row.top() << " in " << tree.viewport()->height();
    return Exit(f);
  });
}

// The folder is shown beside the tree; a typed folder opens, one that does
// not exist is refused and the shown folder stays; the desktop's file
// dialog picks a file in any folder.
TEST_F(DownloadDialog, AFolderCanBeTypedOrAFileChosenInTheFileDialog) {
  const std::string other = folder_ + "other/";
  std::filesystem::create_directories(other);
  ASSERT_TRUE(test::WriteFileBytes(other + "more.txt", "01/02/2003,1,2,0,1\r\n"));
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  Open(history, range, [&](TFF_Open& f) {
    EXPECT_EQ(FromQt(f.EditFolder->text()), f.Directory());
    EXPECT_GE(f.DirectoryListBox1->minimumHeight(),
              10 * f.DirectoryListBox1->fontMetrics().height());
    f.EditFolder->setText(platform::ToQt(other));
    // Setting the text sends no signal for the Enter key, so it is sent by hand; this is what
    // makes the dialog open the typed folder.
    emit f.EditFolder->returnPressed();
    EXPECT_EQ(f.Directory(), other);
    EXPECT_EQ(f.FileListBox1->count(), 1);
    {
      // A recorder of its own for this block starts with an empty list, so a size of 1 means the
      // refusal and nothing shown earlier.
      platform::TestDialogs dialogs;
      f.EditFolder->setText(platform::ToQt(folder_ + "nowhere"));
      emit f.EditFolder->returnPressed();
      EXPECT_EQ(dialogs.Shown().size(), 1u);
      EXPECT_EQ(f.Directory(), other);
      // The refused text is replaced by the folder still shown, so the field does not go on naming
      // a folder that is not open.
      EXPECT_EQ(FromQt(f.EditFolder->text()), other);
      // Queued before the click, because the file dialog asks at once. One path gives both parts
      // of the choice: the folder is opened and the file selected in it.
      dialogs.AnswerText(folder_ + "daily.txt");
      f.SpeedButtonBrowse->click();
      EXPECT_EQ(f.Directory(), folder_);
      EXPECT_EQ(f.SelectedFile(), "daily.txt");
    }
    return Exit(f);
  });
}

TEST_F(DownloadDialog, DragOnThePreviewCutsTheHistory) {
  struct Case {
    const char* name;
    int from, to;
    bool cut;
  } cases[] = {
      {"left to right", 10, 70, true}, {"right to left", 70, 10, true}, {"a click", 50, 50, false}};
  int cut_bars = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTime_Set history(1000, DayInCenturies);
    THistoryRange range;
    Open(history, range, [&](TFF_Open& f) {
      ChooseFile(f, "daily.txt");
      f.SpinEdit1Bars->setValue(1);
      f.BitBtn1->click();
      // With a width of 100 the pointer positions are percentages of the preview: a drag from 10
      // to 70 marks the stretch between a tenth and seven tenths.
      f.PaintBox1->resize(100, 40);
      // Cleared after the load, so that only the drag can set it.
      f.HistoryChanged = false;
      f.PreviewMouseDown(QPoint(c.from, 5));
      f.PreviewMouseMove(QPoint((c.from + c.to) / 2, 5));
      f.PreviewMouseUp(QPoint(c.to, 5));
      // This far-off value marks that no drag is going on. It must be back after the button is
      // released, whether or not anything was cut.
      EXPECT_EQ(f.DragStart.x(), -10000);
      EXPECT_EQ(f.HistoryChanged, c.cut);
      return Exit(f);
    });
    if (!c.cut) {
      EXPECT_EQ(history.BarCount(), kDailyBars);
      continue;
    }
    EXPECT_LT(history.BarCount(), kDailyBars);
    EXPECT_GE(history.BarCount(), 3);
    // The first direction sets the number of bars and the second must match it, so the two ends
    // have to be put in order before the cut.
    if (cut_bars < 0) cut_bars = history.BarCount();
    EXPECT_EQ(history.BarCount(), cut_bars);  // the same interval either way
    EXPECT_DOUBLE_EQ(range.Start, history.FirstBarTime);
  }
}

// Twelve daily bars of January 2003 (enough for the session kind to show),
// each Close `close + jump` from the seventh on.
std::string TwelveDays(int jump) {
  std::string text;
  // Weekdays only: 4, 5, 11 and 12 January fall on weekends. A weekend date among them would
  // change the kind of session the dialog finds in the file.
  const int days[] = {2, 3, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17};
  for (int i = 0; i < 12; ++i) {
    // With jump 16 the sixth Close is 10 + 5 = 15 and the seventh 10 + 6 + 16 = 32, about double,
    // as at a share split. With jump 0 the seventh is 16 and the series rises evenly.
    const int c = 10 + i + (i >= 6 ? jump : 0);
    char line[128];
    std::snprintf(line, sizeof line, "01/%02d/2003,%d,%d,%d,%d,100\r\n", days[i], c, c + 1, c - 1,
                  c);
    text += line;
  }
  return text;
}

// Pixels of the preview painted in another colour than its pale yellow
// ground, in the rows from `top` to `bottom`.
int PreviewInk(const QImage& image, int top, int bottom) {
  // Both end rows are counted, which suits QRect, whose bottom() is the last row inside: a
  // rectangle 90 high that starts at 0 has bottom 89. Each pixel that differs from the ground adds
  // 1.
  int count = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = 0; x < image.width(); ++x)
      count += image.pixelColor(x, y) != QColor(0xFF, 0xFF, 0xB6);
  return count;
}

TEST_F(DownloadDialog, PreviewDrawsTheBarsOverATimeScale) {
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  QImage empty, loaded;
  QRect bars, scale;
  const auto paint = [](TFF_Open& f) {
    // The image is not filled beforehand, so the count of 0 for the empty history also shows that
    // PaintPreview lays its ground over the whole area.
    QImage image(f.PaintBox1->size(), QImage::Format_RGB32);
    QPainter painter(&image);
    f.PaintPreview(painter);
    return image;
  };
  Open(history, range, [&](TFF_Open& f) {
    f.PaintBox1->resize(400, 150);
    empty = paint(f);
    ChooseFile(f, "daily.txt");
    f.ComboBox2->setCurrentIndex(18);  // 1 d
    f.SpinEdit1Bars->setValue(2);
    f.BitBtn1->click();
    loaded = paint(f);
    bars = f.PreviewBarsRect;
    scale = f.PreviewScaleRect;
    return Exit(f);
  });
  // The 150 rows are split into 90 for the bars and 60 for the scale. The two areas meet at row 90
  // without a gap or overlap, so ink can be counted in each on its own.
  EXPECT_EQ(bars, QRect(0, 0, 400, 90));
  EXPECT_EQ(scale, QRect(0, 90, 400, 60));
  EXPECT_EQ(PreviewInk(empty, 0, 149), 0);
  EXPECT_GT(PreviewInk(loaded, bars.top(), bars.bottom()), 0);
  // The scale's axis, ticks and date labels under the bars.
  EXPECT_GT(PreviewInk(loaded, scale.top(), scale.bottom()), 100);
}

TEST_F(DownloadDialog, TradeDaysCheckAsksThenAdvisesAndTheMarksBlink) {
  struct Case {
    const char* name;
    int answer;
  };
  ASSERT_TRUE(test::WriteFileBytes(folder_ + "days.txt", TwelveDays(0)));
  for (const Case& c : {Case{"kept", platform::mrNo}, Case{"adopted", platform::mrYes}}) {
    SCOPED_TRACE(c.name);
    platform::TestClock clock;
    TTime_Set history(1000, DayInCenturies);
    // The setting contradicts the file on purpose. The load then detects Mode 0 and asks; mrNo
    // keeps Mode 1 and leaves the warning on, while mrYes takes over Mode 0.
    history.TradeTime.Mode = 1;  // daily intraday, while the file holds daily bars
    THistoryRange range;
    std::string advice;
    QPoint pointer, button;
    int tag = -1;
    std::vector<bool> blinks;
    TTradeTime detected;
    // The recorder lives through both cases, so the first case's question has to go before the
    // second is counted.
    dialogs_.ClearShown();
    Open(history, range, [&](TFF_Open& f) {
      f.PaintBox1->resize(100, 40);
      // The blinking is read below with isVisible, which is false for a label in a window that is
      // not shown, so the window has to be up while the ticks run.
      f.show();
      ChooseFile(f, "days.txt");
      f.ComboBox2->setCurrentIndex(18);
      // Two answers are prepared before Load is clicked: this one for the question about the
      // trading days, the next for the advice window that follows when the setting is kept.
      dialogs_.Answer(c.answer);
      dialogs_.AnswerModal([&advice](QWidget& w) {
        advice = static_cast<TWW_MergeText1&>(w).Text();
        return mrOk;
      });
      f.BitBtn1->click();
      detected = f.DetectedTradeTime;
      pointer = QCursor::pos();
      button = AdvisorTargetPoint(*f.BitBtn14);
      tag = f.Label13->property("Tag").toInt();
      // The mark changes at each 500 ms tick while its Tag is 1: off, on, off. With Tag 0 it stays
      // on, which gives three times true.
      for (int tick = 0; tick < 3; ++tick) {
        clock.Advance(500);
        blinks.push_back(f.Label13->isVisible());
      }
      f.hide();
      return Exit(f);
    });
    ASSERT_EQ(history.BarCount(), 12);
    const std::vector<std::string> questions = Messages();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(detected.Mode, 0);
    std::string frame;
    // Builds the description with the program's own function, so the question is checked for
    // naming the detected session and not for a fixed wording of it.
    TimeFrameText(detected, 0, frame);
    EXPECT_EQ(questions[0],
              "It looks like the downloaded data are:\n" + frame +
                  "\nWould you like to set trading days/hours automaically (Yes/No)?");
    if (c.answer == platform::mrYes) {
      EXPECT_EQ(history.TradeTime.Mode, 0);
      EXPECT_FALSE(history.SessionMismatch);
      EXPECT_EQ(tag, 0);
      EXPECT_EQ(advice, "");  // no advice once the setting fits
      EXPECT_EQ(blinks, (std::vector<bool>{true, true, true}));
      continue;
    }
    EXPECT_EQ(history.TradeTime.Mode, 1);
    EXPECT_EQ(tag, 1);
    EXPECT_EQ(advice,
              "Check trade days/hours!\nDownloaded data is DAILY\nyour setting is DAILY INTRADAY");
    // Where the display lets a program move the pointer (offscreen does),
    // it has glided onto the trading-days button.
    if (pointer != QPoint()) {
      EXPECT_EQ(pointer, button);
    }
    EXPECT_EQ(blinks, (std::vector<bool>{false, true, false}));
  }
}

TEST_F(DownloadDialog, SplitGapMarkBlinksUntilTheGapGoes) {
  // The Close doubles from the seventh bar on.
  ASSERT_TRUE(test::WriteFileBytes(folder_ + "split.txt", TwelveDays(16)));
  platform::TestClock clock;
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  std::vector<bool> shown;
  Open(history, range, [&](TFF_Open& f) {
    ChooseFile(f, "split.txt");
    f.BitBtn1->click();
    EXPECT_EQ(f.Label14->property("Tag").toInt(), 1);
    clock.Advance(500);
    // This window was not shown by the test, so the label's own hidden flag is read. isVisible
    // would be false here even for a label that is switched on.
    shown.push_back(!f.Label14->isHidden());
    // The jump edited away, as the bar grid would.
    for (std::int32_t k = 7; k <= 12; ++k)
      for (int field = 0; field < 4; ++field) history.Bar(k)->Fields[field] -= 16;
    // The loop has taken the jump of 16 off bars 7 to 12, so the Close goes 15, 16 again in place
    // of 15, 32. Working out the information anew must clear the Tag and switch the mark back on
    // at once.
    f.ShowHistoryInfo();
    EXPECT_EQ(f.Label14->property("Tag").toInt(), 0);
    shown.push_back(!f.Label14->isHidden());
    // Two more ticks pass, and the mark must stay on: without the Tag the timer no longer blinks
    // it.
    clock.Advance(1000);
    shown.push_back(!f.Label14->isHidden());
    return Exit(f);
  });
  EXPECT_EQ(shown, (std::vector<bool>{false, true, true}));
}

TEST_F(DownloadDialog, OnlyTheHorizonChangedRecomputesTheRange) {
  TTime_Set history(1000, DayInCenturies);
  std::string last_line;
  std::int32_t count = 0;
  const std::vector<std::string> lines = {"01/06/2003,1,2,0.5,1.5", "01/07/2003,1,2,0.5,1.6",
                                          "01/08/2003,1,2,0.5,1.7"};
  TLineImportSettings settings;
  settings.Layout.DateLayout = kDailyLayout;
  settings.Layout.Columns = {1, 2, 3, 4, 5, 6, 7};
  ASSERT_EQ(history.ImportPriceLines("", &lines, settings, last_line, count, nullptr), 0);
  history.TimeTick = DayInCenturies;
  // The horizon before the dialog is 20 bars. The test sets 30 and presses no Load, so the new
  // range comes from the bars already in the history, and the marks 1 and 2 below must go.
  Program().PredictSpan = 20;
  THistoryRange range{1, 2};
  EXPECT_TRUE(Open(history, range, [&](TFF_Open& f) {
    f.SpinEdit1Bars->setValue(30);
    return Exit(f);
  }));
  EXPECT_DOUBLE_EQ(range.Start, history.FirstBarTime);
  EXPECT_NEAR(range.End, history.LastBarTime + 30 * DayInCenturies, 1e-12);
  EXPECT_EQ(history.BarCount(), 3);
}

TEST_F(DownloadDialog, TimeZoneButtonAsksTheMarketDialog) {
  bool daily = false;
  // Takes the place of the market dialog. The start time it fills in has to arrive in the history
  // as DefaultTime, and an empty history counts as daily data.
  PriceDialogs().AskMarketLocation = [&daily](TMarketLocationQuery& query) {
    daily = query.DailyData;
    query.TradingStart = 10.25;
    return true;
  };
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  Open(history, range, [&](TFF_Open& f) {
    // The buttons of the tools that are built are live.
    for (QPushButton* live : {f.BitBtn12, f.BitBtn14, f.BitBtn18, f.BitBtn7})
      EXPECT_TRUE(live->isEnabled()) << FromQt(live->objectName());
    f.ComboBox3->setCurrentIndex(0);
    f.BitBtn12->click();
    return Exit(f);
  });
  EXPECT_TRUE(daily);
  EXPECT_EQ(history.DefaultTime, 10.25);
}

TEST_F(DownloadDialog, ChoosingASourceLoadsNothing) {
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range{3.0, 4.0};
  TDataFeed_Info source;
  source.Kind = 1;
  bool hidden = false, disabled = false;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& f = static_cast<TFF_Open&>(w);
    hidden = f.GroupBox5->isHidden() && f.PaintBox1->isHidden() && f.StatusBar2->isHidden() &&
             !f.DF_Panel->isHidden();
    disabled = !f.ComboBox2->isEnabled() && !f.SpinEdit1Bars->isEnabled();
    EXPECT_EQ(f.SelectedFile(), "daily.txt");
    f.ComboBox1->setCurrentIndex(kDailyLayout);
    f.BitBtn1->click();  // covered by the source panel: no load
    f.BitBtn10->click();
    // The button has stored its result in the window's modalResult property. Returning that value,
    // not a fixed one, lets the run end as the button decided.
    return f.property("modalResult").toInt();
  });
  ASSERT_TRUE(OpenPriceHistoryFile(range, history, folder_ + "daily.txt", source, nullptr));
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(disabled);
  EXPECT_EQ(source.Kind, 1);
  // A text file has FileKind 0, and its FileName is the full path; a security of a CSI folder has
  // kind 1 and is named by its line in the list.
  EXPECT_EQ(source.FromFile.FileKind, 0);
  EXPECT_EQ(source.FromFile.FileName, folder_ + "daily.txt");
  EXPECT_EQ(source.FromFile.DateLayout, kDailyLayout);
  EXPECT_EQ(history.BarCount(), 0);
  // The start is still the mark set above, so choosing a source touches neither the bars nor the
  // range.
  EXPECT_EQ(range.Start, 3.0);
  // Opened on a given file: the remembered folder stays as it was.
  EXPECT_EQ(Program().StockDirectory, "");
}

TEST_F(DownloadDialog, FolderFileAndHorizonComeBackNextTime) {
  const std::string other = dir_.file("other/");
  std::filesystem::create_directories(other);
  ASSERT_TRUE(test::WriteFileBytes(other + "B.CSV", kDaily));
  ASSERT_TRUE(test::WriteFileBytes(other + "a.txt", kDaily));
  ASSERT_TRUE(test::WriteFileBytes(other + "notes.doc", "x"));
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  std::vector<std::string> listed;
  EXPECT_TRUE(Open(history, range, [&](TFF_Open& f) {
    f.SetDirectory(other);
    for (int i = 0; i < f.FileListBox1->count(); ++i)
      listed.push_back(FromQt(f.FileListBox1->item(i)->text()));
    // Typing in the search field chooses a file without regard to case: b finds B.CSV, which is
    // the file the second window has to come back to.
    f.Edit1->setText("b");
    f.SpinEdit1Bars->setValue(250);
    return Exit(f);
  }));
  // Two of the three files are offered. notes.doc is left out by its extension, while .CSV in
  // capitals is accepted.
  EXPECT_EQ(listed, (std::vector<std::string>{"B.CSV", "a.txt"}));
  // The second window finds everything as it was left and the user changes nothing, so this run
  // returns false although the first returned true.
  EXPECT_FALSE(Open(history, range, [&](TFF_Open& f) {
    EXPECT_EQ(f.Directory(), other);
    EXPECT_EQ(f.SelectedFile(), "B.CSV");
    EXPECT_EQ(f.SpinEdit1Bars->value(), 250);
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    return Exit(f);
  }));
}

// The remembered folder was removed since (another run's temporary folder,
// a disk taken out): the window opens on the price folder, as with none.
TEST_F(DownloadDialog, AFolderGoneSinceItWasRememberedGivesThePriceFolder) {
  const std::string gone = dir_.file("gone/");
  std::filesystem::create_directories(gone);
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  Open(history, range, [&](TFF_Open& f) {
    f.SetDirectory(gone);
    return Exit(f);
  });
  // Makes sure that the folder really was remembered. Without this the second window would open on
  // the price folder anyway and the test would show nothing.
  ASSERT_NE(Program().StockDirectory.find("gone"), std::string::npos);
  std::filesystem::remove_all(gone);
  bool offered = false;
  Open(history, range, [&](TFF_Open& f) {
    EXPECT_EQ(f.Directory(), AddBackslash(folder_));
    offered = f.SelectFile("daily.txt");
    return Exit(f);
  });
  EXPECT_TRUE(offered) << "the price file is offered";
}

TEST_F(DownloadDialog, ActivationHookRunsOnceAndLoadsTheGivenFile) {
  int runs = 0;
  // The hook is one for the whole program and is emptied when it has run. This one refers to the
  // local counter, so it must be gone before the test ends.
  OpenDialogActivateHook() = [&runs](TFF_Open& f) {
    ++runs;
    f.SpinEdit1Bars->setValue(7);
    f.ComboBox1->setCurrentIndex(kDailyLayout);
  };
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  EXPECT_TRUE(Open(
      history, range,
      [&](TFF_Open& f) {
        // The first activation runs the hook and then loads the given file, in that order, since
        // the load uses the layout and horizon the hook has set. The second finds the hook empty
        // and must repeat nothing.
        f.FormActivate();
        EXPECT_FALSE(OpenDialogActivateHook());
        f.FormActivate();
        return Exit(f);
      },
      folder_ + "daily.txt"));
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Program().PredictSpan, 7);
  // The given file was loaded at activation, with the layout the hook chose.
  EXPECT_TRUE(history.Loaded);
  EXPECT_EQ(history.BarCount(), kDailyBars);
}

TEST_F(DownloadDialog, CloseRequestEndsTheWindowAtTheNextTick) {
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  bool hidden_by_timer = false;
  Open(history, range, [&](TFF_Open& f) {
    f.show();
    // The request is just a flag; nothing happens until the window's timer looks at it. The test
    // calls that timer method itself, and the result it leaves in modalResult ends the run.
    OpenDialogCloseRequest() = true;
    f.TimerCounterTimer();
    hidden_by_timer = f.isHidden();
    return f.property("modalResult").toInt();
  });
  EXPECT_TRUE(hidden_by_timer);
}

// A tick of the window's timer that comes while nothing loadable is chosen
// (as it does on a loaded machine, at any processEvents of the listing)
// must not leave Load off once a page, a file or a layout makes it loadable.
TEST_F(DownloadDialog, LoadFollowsTheChoiceAtOnceNotAtTheNextTick) {
  const std::string csi = folder_ + "csi/", ms = folder_ + "ms/";
  std::filesystem::create_directories(csi);
  std::filesystem::create_directories(ms);
  ASSERT_TRUE(test::WriteFileBytes(csi + "QMASTER", test::CsiMasterRecord("WHEAT")));
  test::WriteMetaStockFolder(ms, {test::MsSecurityFixture{"ONE", 'D', 0, 7, {}}});
  struct Case {
    const char* name;
    std::function<void(TFF_Open&)> choose;
  } cases[] = {
      {"CSI folder", [&](TFF_Open& f) { f.SetDirectory(csi); }},
      {"MetaStock folder", [&](TFF_Open& f) { f.SetDirectory(ms); }},
      {"text file", [&](TFF_Open& f) { ChooseFile(f, "daily.txt"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts in the price folder, not where the last one ended.
    Program().StockDirectory.clear();
    Program().StockPageIndex = 0;
    TTime_Set history(1000, DayInCenturies);
    THistoryRange range;
    bool off_before = false, on_after = false, busy_off = false, idle_on = false;
    Open(history, range, [&](TFF_Open& f) {
      // Nothing loadable is chosen yet, so this tick turns Load off. Recording that first matters:
      // were Load still on, the check after the choice would pass without proving anything.
      f.TimerCounterTimer();
      off_before = !f.BitBtn1->isEnabled();
      c.choose(f);
      // Read with no tick in between, so it is the choice itself that has turned Load on.
      on_after = f.BitBtn1->isEnabled();
      // A tick during an import turns Load off; the import's end turns it on.
      f.SetIdle(false);
      f.TimerCounterTimer();
      busy_off = !f.BitBtn1->isEnabled();
      f.SetIdle(true);
      idle_on = f.BitBtn1->isEnabled();
      return Exit(f);
    });
    EXPECT_TRUE(off_before);
    EXPECT_TRUE(on_after);
    EXPECT_TRUE(busy_off);
    EXPECT_TRUE(idle_on);
  }
}

TEST_F(DownloadDialog, MetaStockPageListsAndLoadsASecurity) {
  const std::string ms = folder_ + "ms/";
  std::filesystem::create_directories(ms);
  // The dates are numbers of the form (year - 1900) * 10000 + month * 100 + day. 1050103 is thus 3
  // January 2005, the date checked for the first daily bar below.
  test::MsSecurityFixture weekly{"WEEKLY ONE", 'W', 0, 5, {{1050107, 2, 1, 1.5, 9}}};
  test::MsSecurityFixture five{"FIVE", 'I', 5, 8, {{1050315, 93000, 1, 2, 0.5, 1.5, 10, 0}}};
  test::MsSecurityFixture ticks{"TICKS", 'I', 0, 8, {}};
  // Daily rows; the third repeats the second's prices on another date.
  test::MsSecurityFixture daily{"DAILY",
                                'D',
                                0,
                                7,
                                {{1050103, 10, 12, 9, 11, 500, 3},
                                 {1050104, 11, 0, 10, 11.5, 0, 0},
                                 {1050105, 11, 0, 10, 11.5, 7, 7},
                                 {1050106, 12, 13, 11, 12.5, 9, 9}}};
  test::WriteMetaStockFolder(ms, {weekly, five, ticks, daily});
  TTime_Set history(1000, 0);
  THistoryRange range;
  std::vector<std::string> periods;
  std::string no_folder;
  std::int32_t bars = 0;
  double high = 0, volume = 0;
  bool date_only = false;
  Open(history, range, [&](TFF_Open& f) {
    f.SetDirectory(ms);
    for (int row = 0; row < f.SecurityCount; ++row)
      periods.push_back(FromQt(f.StrGridEquities->item(row, 2)->text()));
    // Only MetaStock data there: its page comes up by itself.
    EXPECT_EQ(f.PageControl1->currentIndex(), 2);
    // Row 3 is DAILY. Of its four rows the third repeats the prices of the second and is left out,
    // which gives three bars.
    f.StrGridEquities->selectRow(3);
    f.BitBtn1->click();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // the hourglass went
    bars = history.BarCount();
    // Keeps the test from asking for a second bar that a failed load would not have; the counts
    // are compared after the dialog has closed.
    if (bars == 3) {
      // The row has 0 for its high. It comes back as 11.5, the higher of its open 11 and close
      // 11.5, and the volume of 0 comes back as missing.
      high = history.Bar(2)->Fields[kHigh];
      volume = history.Bar(2)->Fields[kVolume];
      int y = 0, m = 0, d = 0;
      double hours = 0;
      history.LocalDateOfBar(1, y, m, d, hours);
      date_only = y == 2005 && m == 1 && d == 3;
    }
    // Leaves the MetaStock folder for one without such data, which the first status panel has to
    // report.
    f.SetDirectory(folder_);
    no_folder = FromQt(f.StatusBar1Panels[0]->text());
    return Exit(f);
  });
  EXPECT_EQ(periods,
            (std::vector<std::string>{"Weekly", "Intradaily-5min", "Intradaily-tick", "Daily"}));
  EXPECT_EQ(bars, 3);
  EXPECT_EQ(high, 11.5);
  EXPECT_EQ(volume, kMissing);
  EXPECT_TRUE(date_only);
  EXPECT_EQ(no_folder, "Error for open directory");
}

// The colour of the middle of a grid cell and whether red shows at its left
// edge, as the grid's delegate paints it.
std::pair<QColor, bool> GridCell(QTableWidget& grid, int row, int column, bool selected) {
  const QImage image = PaintItem(*grid.itemDelegate(), grid.model()->index(row, column), grid,
                                 QSize(100, 18), selected);
  // One red pixel in the column at x 1 is enough, on whichever row of the cell it lies.
  bool red = false;
  for (int y = 0; y < image.height(); ++y) red |= image.pixelColor(1, y) == QColor(255, 0, 0);
  return {image.pixelColor(95, 9), red};
}

TEST_F(DownloadDialog, MetaStockGridColoursItsColumnsAndMarksTheSelectedRow) {
  const std::string ms = folder_ + "ms/";
  std::filesystem::create_directories(ms);
  test::WriteMetaStockFolder(ms, {test::MsSecurityFixture{"ONE", 'D', 0, 7, {}}});
  TTime_Set history(1000, DayInCenturies);
  THistoryRange range;
  Open(history, range, [&](TFF_Open& f) {
    f.SetDirectory(ms);
    // Ground colours are 0x00BBGGRR values: 0xFFFED4 is (R D4, G FE, B FF).
    struct Case {
      const char* name;
      int column;
      bool selected;
      QColor ground;
      bool triangle;
    } cases[] = {{"name", 0, false, QColor(0xD2, 0xD1, 0xD1), false},
                 {"selected name", 0, true, QColor(0xFF, 0xFF, 0x6F), true},
                 {"symbol", 1, false, QColor(0xD4, 0xFE, 0xFF), false},
                 {"selected symbol", 1, true, QColor(0xE0, 0xFF, 0xA2), false},
                 {"first date", 3, false, QColor(0xFF, 0xFF, 0xC7), false}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const auto [ground, triangle] = GridCell(*f.StrGridEquities, 0, c.column, c.selected);
      EXPECT_EQ(ground, c.ground);
      EXPECT_EQ(triangle, c.triangle);
    }
    return Exit(f);
  });
}

TEST_F(DownloadDialog, CsiPageListsTheFolderAndLoadsTheChosenSecurity) {
  const std::string csi = folder_ + "csi/";
  std::filesystem::create_directories(csi);
  // The second record is not listed but counts: the second line opens F003.
  ASSERT_TRUE(test::WriteFileBytes(
      csi + "QMASTER", test::CsiMasterRecord("GONE") + test::CsiMasterRecord("HIDDEN", true) +
                           test::CsiMasterRecord("WHEAT") + test::CsiMasterRecord("BAD DATE")));
  // Twelve rows, 1 to 12 March 2005, whose Close is 11 + d. The last is 11 + 12 = 23, the value
  // expected in bar 12.
  std::vector<test::CsiRow> rows;
  for (unsigned d = 1; d <= 12; ++d)
    rows.push_back({1050300.0 + d, 10 + d, 12 + d, 9 + d, 11 + d, 70});
  ASSERT_TRUE(test::WriteFileBytes(csi + "F003.DTA", test::CsiDataFile(rows)));
  // The fourth record's file exists, but its only row has 12345 for a date, which reads as none.
  ASSERT_TRUE(test::WriteFileBytes(csi + "F004.DTA", test::CsiDataFile({{12345, 1, 1, 1, 1, 1}})));
  TTime_Set history(1000, 0);
  THistoryRange range;
  std::vector<std::string> names;
  std::string caption;
  int page = -1, bar_size = -1, bars_after_bad = -1;
  std::string history_key;
  TDataFeed_Info_FromFile source;
  EXPECT_TRUE(Open(history, range, [&](TFF_Open& f) {
    f.SetDirectory(csi);
    page = f.PageControl1->currentIndex();
    for (int i = 0; i < f.SCI_ListBox->count(); ++i)
      names.push_back(FromQt(f.SCI_ListBox->item(i)->text()));
    // The first line is GONE, whose file F001.DTA was not written. The load ends in a message and
    // the history stays empty.
    f.SCI_ListBox->setCurrentRow(0);
    f.BitBtn1->click();
    EXPECT_EQ(history.BarCount(), 0);
    QListWidgetItem* wheat = f.SCI_ListBox->item(1);
    f.SCI_ListBox->setCurrentItem(wheat);
    // Setting the current item sends no click, so the click is sent by hand; the bar size is read
    // after it and must be 18, one day.
    emit f.SCI_ListBox->itemClicked(wheat);
    bar_size = f.ComboBox2->currentIndex();
    f.BitBtn1->click();
    caption = FromQt(f.windowTitle());
    history_key = f.Sources().HistoryKey;
    f.FillSourceInfo();
    source = f.Source.FromFile;
    // A date that does not read leaves the loaded bars as they are.
    f.SCI_ListBox->setCurrentRow(2);
    f.BitBtn1->click();
    bars_after_bad = history.BarCount();
    return Exit(f);
  }));
  EXPECT_EQ(page, 1);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[1], test::Padded("WHEAT", 20, ' ') + " NY/ST");
  EXPECT_EQ(bar_size, 18);
  ASSERT_EQ(history.BarCount(), 12);
  EXPECT_TRUE(history.Loaded);
  EXPECT_EQ(history.Bar(12)->Fields[kClose], 23);
  EXPECT_EQ(caption, Cp1251(u8"Временной ряд : ") + names[1] + " (SCI Format)");
  EXPECT_EQ(source.FileKind, 1);
  EXPECT_EQ(source.FileName, names[1]);
  // The key joins the list line, the folder and a 1 with asterisks, so the same security name in
  // another folder gets a different key.
  EXPECT_EQ(history_key, names[1] + "*" + csi + "*1");
  EXPECT_EQ(bars_after_bad, 12);
  const std::vector<std::string> messages = Messages();
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0], "File F001.DTA does not exist !");
  EXPECT_NE(messages[1].find("record 1"), std::string::npos) << messages[1];
  EXPECT_NE(messages[1].find("F004.DTA"), std::string::npos) << messages[1];
}

}  // namespace
}  // namespace pendrel
