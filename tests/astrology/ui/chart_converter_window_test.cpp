// The chart-file converter as ShowChartFileConverter opens it: the format
// list and the file picker, reading a file into the chart list, the three
// conversions with their save dialogs, the transit stamp and the timer.
#include "astrology/ui/data_bank/chart_converter_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "astrology/data_bank/asc_chart_file.h"
#include "astrology/data_bank/zet_chart_file.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// Drives the modal chart-file converter through queued dialog answers. Source files go into the
// temporary folder first; Open then queues a callback that receives the live window, and the
// checks on its widgets run inside that callback. Choose picks a format and a file and loads it,
// after which the conversion buttons write to the name given by the next queued answer. Such an
// answer must therefore be queued before the click that opens its dialog. Written files are read
// back with the program's own readers once the window has closed.
TNamedBirthData Chart(const std::string& name) {
  TNamedBirthData e;
  e.Name = name;
  e.Data.Year = 1970;
  e.Data.Month = 5;
  e.Data.Day = 6;
  // Hours, then two digits of minutes and two of seconds: 13.4530 is 13:45:30.
  e.Data.LocalTime = 13.4530;
  e.Data.TimeZone = 2;
  e.Data.Text = "Bern";
  // Degrees with minutes as the decimals, not decimal degrees: 46.57 is 46 degrees 57 minutes, or
  // 46.95, and 7.26 is 7 + 26/60, about 7.43. The hand-written ASC line further down gives the
  // same place in decimal degrees.
  e.Data.Latitude = 46.57;
  e.Data.Longitude = 7.26;
  return e;
}

// Keeps row order and duplicates, so a comparison also catches wrong sorting or a lost twin.
std::vector<std::string> Rows(const QListWidget& list) {
  std::vector<std::string> rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(FromQt(list.item(i)->text()));
  return rows;
}

// Holds the dialog queue shared by the converter window, its save dialogs and its messages; the
// converter itself therefore counts as the first shown dialog.
class ChartConverterTest : public ProgramStateTest {
 protected:
  // Opens the converter as its callers do and drives it while it is open.
  void Open(const std::function<void(TFormSolarFireConvert&)>& drive) {
    // Without this flag a converter that never opened would skip the callback, and with it the
    // checks inside, and the test would pass.
    bool driven = false;
    dialogs_.AnswerModal([&](QWidget& w) {
      auto* window = qobject_cast<TFormSolarFireConvert*>(&w);
      // EXPECT with a separate null check, because an ASSERT returns void and cannot be used in a
      // lambda that returns a result.
      EXPECT_NE(window, nullptr);
      if (window != nullptr) drive(*window);
      driven = true;
      return platform::mrCancel;
    });
    QFont font("DejaVu Sans", 11);
    ShowChartFileConverter(font);
    EXPECT_TRUE(driven);
  }
  // The format comes first because it sets the mask that fills the file list. The file must then
  // match exactly one row; a failed ASSERT leaves this helper but not the calling callback.
  static void Choose(TFormSolarFireConvert& w, int format, const std::string& file) {
    w.ComboBox1->setCurrentIndex(format);
    // MatchFixedString alone ignores case in Qt, so the second flag is needed to tell apart names
    // that differ in capitals.
    const QList<QListWidgetItem*> found = w.FileListBox1->findItems(
        platform::ToQt(file), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    ASSERT_EQ(found.size(), 1) << file;
    w.FileListBox1->setCurrentItem(found.front());
    // Making a row current in code is not a click, so the handler that reads the file is called by
    // hand.
    w.FileListBox1Click();
  }
  // The extra line goes in raw after the well-formed charts, which lets a test plant a record the
  // reader has to reject.
  void WriteAsc(const std::string& file, const std::vector<TNamedBirthData>& charts,
                const std::string& extra_line = "") {
    std::string text = AscFileText(charts);
    if (!extra_line.empty()) text += extra_line + "\r\n";
    ASSERT_TRUE(WriteFileBytes(dir_.file(file), text));
  }
  platform::TestDialogs dialogs_;
};

// The listing depends on file names alone, so the fixtures are empty. Capitals sort before small
// letters, which puts Two.ASC ahead of one.asc.
TEST_F(ChartConverterTest, OpensWithItsFormatsAndRussianCaptions) {
  ASSERT_TRUE(WriteFileBytes(dir_.file("one.asc"), ""));
  ASSERT_TRUE(WriteFileBytes(dir_.file("Two.ASC"), ""));
  ASSERT_TRUE(WriteFileBytes(dir_.file("three.zbs"), ""));
  ASSERT_TRUE(WriteFileBytes(dir_.file("four.cht"), ""));
  ASSERT_TRUE(WriteFileBytes(dir_.file("five.wdd"), ""));
  Open([&](TFormSolarFireConvert& w) {
    EXPECT_EQ(FromQt(w.windowTitle()), platform::Cp1251(u8"Корадин Конвертор"));
    EXPECT_EQ(FromQt(w.GroupBox1->title()), platform::Cp1251(u8"Файлы"));
    EXPECT_EQ(FromQt(w.BitBtn1->text()), platform::Cp1251(u8"Конвертировать в Корадин (*.QRN)"));
    EXPECT_EQ(FromQt(w.BitBtn2->text()), platform::Cp1251(u8"Конвертировать в Zet (*.ZBS)"));
    EXPECT_EQ(FromQt(w.BitBtn3->text()),
              platform::Cp1251(u8"Конвертировать в Solar Fire asc format (*.ASC)"));
    EXPECT_EQ(w.BitBtn4->text(), "Set Transit event");
    EXPECT_EQ(w.GroupBox2->title(), "Errors ");
    // isVisibleTo tells whether the group would show along with its window, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(w.GroupBox2->isVisibleTo(&w));
    ASSERT_EQ(w.ComboBox1->count(), 9);
    EXPECT_EQ(w.ComboBox1->itemText(4), "Quick Chart Format  (*.qck)");
    EXPECT_EQ(w.ComboBox1->itemText(7), "Qoradine v6-7 (*.wwd)");
    EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
    EXPECT_FALSE(w.ComboBox1->isEditable());
    EXPECT_EQ(w.DirectoryListBox1->Folder(), dir_.path());
    EXPECT_EQ(w.DriveComboBox1->itemText(0), "/");
    // The masks match whatever the case of the names.
    EXPECT_EQ(Rows(*w.FileListBox1), (std::vector<std::string>{"Two.ASC", "one.asc"}));
    w.ComboBox1->setCurrentIndex(5);
    EXPECT_EQ(Rows(*w.FileListBox1), std::vector<std::string>{"three.zbs"});
    w.ComboBox1->setCurrentIndex(7);
    EXPECT_EQ(Rows(*w.FileListBox1), std::vector<std::string>{"five.wdd"});
    // Three formats share one extension, so a file's name cannot tell which of them it holds.
    for (int format : {1, 2, 3}) {
      w.ComboBox1->setCurrentIndex(format);
      EXPECT_EQ(Rows(*w.FileListBox1), std::vector<std::string>{"four.cht"});
    }
    EXPECT_EQ(FromQt(w.StatusPanel0->text()), "0 records");
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    EXPECT_FALSE(w.BitBtn2->isEnabled());
    EXPECT_FALSE(w.BitBtn3->isEnabled());
  });
}

TEST_F(ChartConverterTest, ReadingAFileFillsTheListsAndASecondReplacesThem) {
  // The month between 1970 and 6 is empty. The line is to be rejected whole and shown unchanged in
  // the error list, while the charts before it are still read.
  const std::string bad = "\"Bad\",1970,,6,13,45,30,-2,\"\",\"Bern\",7.43,46.95";
  WriteAsc("first.asc", {Chart("Ann"), Chart("Bob")}, bad);
  WriteAsc("second.asc", {Chart("Cid")});
  // 2,920 bytes: a header and nine version-5 records, whatever was chosen.
  std::string v5(2920, '\0');
  // 2920 bytes are ten blocks of 292. Block 0 stays the header; each name starts 2 bytes into its
  // block, so the first lies at 294 and the ninth at 292 * 9 + 2 = 2630.
  for (int i = 1; i < 10; ++i) v5.replace(static_cast<std::size_t>(292 * i + 2), 3, "Eve");
  ASSERT_TRUE(WriteFileBytes(dir_.file("ten.cht"), v5));
  platform::TestClock clock;
  Open([&](TFormSolarFireConvert& w) {
    Choose(w, 0, "first.asc");
    EXPECT_EQ(Rows(*w.ListBox1), (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(Rows(*w.ListBox2), std::vector<std::string>{bad});
    EXPECT_TRUE(w.GroupBox2->isVisibleTo(&w));
    EXPECT_EQ(FromQt(w.StatusPanel0->text()), "2 records");
    // Loading does not enable the buttons by itself; they follow at the next timer tick, which the
    // test clock brings on without real waiting.
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    clock.Advance(300);
    EXPECT_TRUE(w.BitBtn1->isEnabled());
    EXPECT_TRUE(w.BitBtn2->isEnabled());
    EXPECT_TRUE(w.BitBtn3->isEnabled());

    // The second file has no bad line, so both the old charts and the old error must go, and the
    // error group hides again.
    Choose(w, 0, "second.asc");
    EXPECT_EQ(Rows(*w.ListBox1), std::vector<std::string>{"Cid"});
    EXPECT_TRUE(w.ListBox2->count() == 0);
    EXPECT_FALSE(w.GroupBox2->isVisibleTo(&w));
    EXPECT_EQ(FromQt(w.StatusPanel0->text()), "1 records");

    // The content outranks the chosen format: the source format becomes 3 while the combo box
    // stays on the user's 1.
    Choose(w, 1, "ten.cht");
    EXPECT_EQ(w.SourceFormat(), 3);
    EXPECT_EQ(w.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(w.Charts().size(), 9u);
    EXPECT_EQ(FromQt(w.StatusPanel0->text()), "9 records");

    // A file gone since it was listed: the message, and an empty list.
    w.ComboBox1->setCurrentIndex(0);
    // The file has to exist while ApplyFormat refreshes the list, or Choose would find no row. The
    // deletion then goes unnoticed: format 0 is already current, so setting it again sends no
    // change signal and the stale row remains.
    ASSERT_TRUE(platform::WriteFileAtomic(dir_.file("gone.asc"), ""));
    w.ApplyFormat();
    ASSERT_TRUE(DeleteFileIfExists(dir_.file("gone.asc")));
    // Drops the converter's own entry, so that the count of one below is the message alone.
    dialogs_.ClearShown();
    Choose(w, 0, "gone.asc");
    ASSERT_EQ(dialogs_.Shown().size(), 1u);
    EXPECT_EQ(dialogs_.Shown()[0].text, "The file " + dir_.file("gone.asc") + " cannot be read.");
    EXPECT_TRUE(w.Charts().empty());
    clock.Advance(300);
    EXPECT_FALSE(w.BitBtn1->isEnabled());
  });
}

TEST_F(ChartConverterTest, ConvertsIntoTheThreeFormats) {
  // One name is longer than the 100 characters a QRN record keeps; the other has a semicolon,
  // which is gone when the ZBS file is read back.
  WriteAsc("people.asc", {Chart(std::string(120, 'L')), Chart("Ann; Bob")});
  Open([&](TFormSolarFireConvert& w) {
    Choose(w, 0, "people.asc");
    // The three answers also cover the extension rule: out.qrn is written as out.QRN, out.zet as
    // out.ZBS, and a bare out as out.ASC.
    dialogs_.AnswerText(dir_.file("out.qrn"));
    w.BitBtn1Click();
    dialogs_.AnswerText(dir_.file("out.zet"));
    w.BitBtn2Click();
    dialogs_.AnswerText(dir_.file("out"));
    w.BitBtn3Click();
    const auto& shown = dialogs_.Shown();
    ASSERT_EQ(shown.size(), 4u);  // the converter, then the three save dialogs
    EXPECT_EQ(shown[1].text, "Quorin File (*.QRN)");
    EXPECT_EQ(shown[2].text, "Zet Format (*.ZET)");
    EXPECT_EQ(shown[3].text, "ASC File (*.ASC)");
    // The new ASC file shows in the file list at once.
    EXPECT_EQ(Rows(*w.FileListBox1), (std::vector<std::string>{"out.ASC", "people.asc"}));
  });
  TChartFile qrn;
  ASSERT_TRUE(qrn.Open(dir_.file("out.QRN"), 3));
  ASSERT_EQ(qrn.Count(), 2);
  TChartDbRecord r;
  ASSERT_EQ(qrn.ReadNext(r), kChartReadValid);
  EXPECT_EQ(r.Name, std::string(100, 'L'));
  EXPECT_EQ(r.Header.Text, "Bern");

  // Zet and ASC keep the whole name.
  std::vector<TNamedBirthData> zet, asc;
  std::vector<std::string> errors;
  ReadZetText(ReadFileBytes(dir_.file("out.ZBS")), zet, errors);
  ASSERT_EQ(zet.size(), 2u);
  EXPECT_EQ(zet[0].Name, std::string(120, 'L'));
  EXPECT_EQ(zet[1].Name, "Ann Bob");
  ReadAscText(ReadFileBytes(dir_.file("out.ASC")), asc, errors);
  ASSERT_EQ(asc.size(), 2u);
  EXPECT_EQ(asc[0].Name, std::string(120, 'L'));
  EXPECT_TRUE(errors.empty());
}

TEST_F(ChartConverterTest, SaveDialogsProposeTheirNamesAndCancelWritesNothing) {
  WriteAsc("people.asc", {Chart("Ann")});
  Open([&](TFormSolarFireConvert& w) {
    Choose(w, 0, "people.asc");
    std::vector<std::string> proposed;
    // Looks at the proposed name in the real file dialog, then cancels. Each call adds at most one
    // entry, so the size checks also catch a dialog that proposed nothing.
    const auto look = [&proposed](QWidget& shown) {
      auto* dialog = qobject_cast<QFileDialog*>(&shown);
      EXPECT_NE(dialog, nullptr);
      if (dialog != nullptr && !dialog->selectedFiles().isEmpty())
        proposed.push_back(FromQt(dialog->selectedFiles().front()));
      return static_cast<int>(platform::mrCancel);
    };
    dialogs_.AnswerShown(look);
    w.BitBtn1Click();
    dialogs_.AnswerShown(look);
    w.BitBtn2Click();
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(proposed[0], dir_.file("people.QRN"));
    EXPECT_EQ(proposed[1], dir_.file("people.ZBS"));
    // The ASC dialog shows the name last chosen in it.
    dialogs_.AnswerText(dir_.file("first.asc"));
    w.BitBtn3Click();
    dialogs_.AnswerShown(look);
    // The earlier save went to first.asc, so this dialog must propose that name and not one made
    // from people.asc.
    w.BitBtn3Click();
    ASSERT_EQ(proposed.size(), 3u);
    EXPECT_EQ(proposed[2], dir_.file("first.asc"));
  });
  // The lookup ignores case, so a file written under any spelling of the name would fail the
  // check.
  EXPECT_TRUE(platform::FindFileIgnoringCase(dir_.file("people.QRN")).empty());
  EXPECT_TRUE(platform::FindFileIgnoringCase(dir_.file("people.ZBS")).empty());
}

TEST_F(ChartConverterTest, AFailedWriteSaysSoAndKeepsTheList) {
  WriteAsc("people.asc", {Chart("Ann")});
  ASSERT_TRUE(WriteFileBytes(dir_.file("old.ZBS"), "old"));
  Open([&](TFormSolarFireConvert& w) {
    Choose(w, 0, "people.asc");
    // The switch is global. It is turned off right after the click, before any ASSERT can leave
    // the callback and carry the failure into later tests.
    platform::SetFailRenameForTests(true);
    dialogs_.AnswerText(dir_.file("old.zet"));
    w.BitBtn2Click();
    platform::SetFailRenameForTests(false);
    // The converter, the save dialog and the error message, in that order.
    ASSERT_EQ(dialogs_.Shown().size(), 3u);
    EXPECT_EQ(dialogs_.Shown()[2].text, "The file " + dir_.file("old.ZBS") + " cannot be written.");
    EXPECT_EQ(Rows(*w.ListBox1), std::vector<std::string>{"Ann"});
  });
  // The write fails at the rename, so the earlier content must still stand under the final name.
  EXPECT_EQ(ReadFileBytes(dir_.file("old.ZBS")), "old");
}

TEST_F(ChartConverterTest, TheTransitStampGoesIntoTheNameAndEveryFile) {
  // One name already carries a stamp and one does not: the first must have its date replaced, not
  // a second one appended.
  WriteAsc("people.asc", {Chart("Smith|1.1.2000"), Chart("Jones")});
  Open([&](TFormSolarFireConvert& w) {
    Choose(w, 0, "people.asc");
    w.DateTimePicker1->setDate(QDate(2004, 3, 5));
    w.BitBtn4Click();  // no row chosen: nothing
    EXPECT_EQ(Rows(*w.ListBox1), (std::vector<std::string>{"Smith|1.1.2000", "Jones"}));
    w.ListBox1->setCurrentRow(0);
    w.BitBtn4Click();
    w.ListBox1->setCurrentRow(1);
    w.BitBtn4Click();
    // Day first and without leading zeros: 5 March 2004 becomes 5.3.2004.
    EXPECT_EQ(Rows(*w.ListBox1), (std::vector<std::string>{"Smith|5.3.2004", "Jones|5.3.2004"}));
    dialogs_.AnswerText(dir_.file("stamped.qrn"));
    w.BitBtn1Click();
  });
  TChartFile qrn;
  ASSERT_TRUE(qrn.Open(dir_.file("stamped.QRN"), 3));
  TChartDbRecord r;
  ASSERT_EQ(qrn.ReadNext(r), kChartReadValid);
  EXPECT_EQ(r.Name, "Smith|5.3.2004");
}

TEST_F(ChartConverterTest, ReadsTheProgramsOwnFilesAndFollowsTheDriveList) {
  const TChartDbRecord ann = ChartToDbRecord(Chart("Ann").Data, "Ann");
  // The same record twice, since equal charts must both survive the reading.
  ASSERT_TRUE(WriteChartFile(std::vector<TChartDbRecord>{ann, ann}, dir_.file("own.qrn")));
  Open([&](TFormSolarFireConvert& w) {
    Choose(w, 8, "own.qrn");
    EXPECT_EQ(Rows(*w.ListBox1), (std::vector<std::string>{"Ann", "Ann"}));
    // A folder picked by the drive list moves the file list along.
    w.DriveComboBox1->setCurrentIndex(0);
    // Setting an index that is already current sends no signal, so the handler is called directly.
    // Entry 0 is the root folder.
    w.DriveComboBox1Change();
    EXPECT_EQ(w.DirectoryListBox1->Folder(), "/");
  });
}

}  // namespace
}  // namespace pendrel::test
