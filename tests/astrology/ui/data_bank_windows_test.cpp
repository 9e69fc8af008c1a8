// The data bank windows as their callers open them: Find Record through
// FindRecordDialog, the standard data bank through ShowStandardDataBank and
// the favourite charts through ShowFavouriteCharts, on fixture files made
// with the program's own chart-file writer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "astrology/data_bank/favourite_charts.h"
#include "astrology/ui/data_bank/favourites_window.h"
#include "astrology/ui/data_bank/find_record_dialog.h"
#include "astrology/ui/data_bank/standard_bank_window.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using Names = std::vector<std::string>;
using platform::Cp1251;
using platform::FromQt;

// Apart from the day, the fixture births are all alike, so the day alone tells which chart a
// record came from after it has passed through a file and a window.
TBirthData Birth(int day) {
  TBirthData b;
  b.Year = 1970;
  b.Month = 5;
  b.Day = day;
  b.LocalTime = 13.4530;
  b.TimeZone = 2;
  b.Text = "Bern";
  b.Latitude = 46.57;
  b.Longitude = 7.26;
  return b;
}

// Chart i gets day i + 1, so the sixth name is born on day 6. The ASSERT leaves only this helper:
// the test that called it runs on, though it is marked as failed.
void WriteCharts(const std::string& file, const Names& names) {
  std::vector<TChartDbRecord> records;
  for (std::size_t i = 0; i < names.size(); ++i)
    records.push_back(ChartToDbRecord(Birth(static_cast<int>(i) + 1), names[i]));
  ASSERT_TRUE(WriteChartFile(records, file)) << file;
}

Names Rows(const QListWidget& list) {
  Names rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(FromQt(list.item(i)->text()));
  return rows;
}

// Drives the window a modal run would show; the run's result is `drive`'s.
template <typename Window>
void AnswerWith(platform::TestDialogs& dialogs, std::function<int(Window&)> drive) {
  // The answer is queued here and runs later, when a window is run modally, so `drive` is captured
  // by value. A window of another type fails the expectation and ends as cancelled, without a null
  // window being driven.
  dialogs.AnswerModal([drive](QWidget& w) {
    auto* window = qobject_cast<Window*>(&w);
    EXPECT_NE(window, nullptr);
    return window != nullptr ? drive(*window) : static_cast<int>(platform::mrCancel);
  });
}

// ---- Find Record ---------------------------------------------------------

class FindRecordTest : public ProgramStateTest {
 protected:
  // The tree mixes extensions in both cases, an empty file, a subfolder and a hidden folder. The
  // hidden chart is a "Smith", so a scan that entered that folder would change the result of the
  // "smi" searches as well as the file list.
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(dir_.file("Sub"));
    fs::create_directories(dir_.file(".hidden"));
    WriteCharts(dir_.file("a.QRN"), {"Jones", "Smith", "Brown", "Smithers"});
    WriteCharts(dir_.file("b.ddd"), {"Goldsmith"});
    ASSERT_TRUE(WriteFileBytes(dir_.file("c.kvx"), ""));
    WriteCharts(dir_.file("d.WDD"), {"Ann"});
    // Written in capitals, this name is found by "smi" only while case is ignored.
    WriteCharts(dir_.file("Sub/e.qrn"), {"SMIRNOV"});
    WriteCharts(dir_.file(".hidden/f.qrn"), {"Smith"});
  }
  // Opens the dialog as the data bank panel does, shows it and drives it.
  bool Run(const std::function<int(TD_FindRecord&)>& drive) {
    // FormShow runs before the driver, so each driver starts with the file list already filled.
    AnswerWith<TD_FindRecord>(dialogs_, [drive](TD_FindRecord& w) {
      w.FormShow();
      return drive(w);
    });
    return FindRecordDialog(QFont("DejaVu Sans", 10), drive_, folder_, file_, position_);
  }
  // Mode 0 matches the start of a name and mode 1 any part of it; a call that leaves it out goes
  // back to 0. Each search also shows a message, so the tests read the last one shown.
  static void Search(TD_FindRecord& w, const std::string& text, int mode = 0) {
    w.Edit1->setText(platform::ToQt(text));
    w.ComboBox1->setCurrentIndex(mode);
    w.BitBtn3Click();
  }
  platform::TestDialogs dialogs_;
  // Starting values that no choice in the fixture tree could give. After a run they show whether
  // the dialog wrote to its caller; -7 is neither a row nor the -1 of an empty selection.
  std::string drive_ = "old drive", folder_ = "old folder", file_ = "old file";
  int position_ = -7;
};

TEST_F(FindRecordTest, ListsTheTreesChartFilesWithItsCaptions) {
  EXPECT_FALSE(Run([&](TD_FindRecord& w) {
    EXPECT_EQ(FromQt(w.windowTitle()), Cp1251(u8"Поиск записи"));
    EXPECT_EQ(FromQt(w.GroupBox2->title()), Cp1251(u8"Найти запись"));
    EXPECT_EQ(FromQt(w.ComboBox1->itemText(0)), Cp1251(u8"Начинается с"));
    EXPECT_EQ(FromQt(w.ComboBox1->itemText(1)), Cp1251(u8"Содержит фрагмент с"));
    EXPECT_EQ(w.ComboBox1->count(), 2);
    EXPECT_FALSE(w.ComboBox1->isEditable());
    EXPECT_EQ(FromQt(w.BitBtn3->text()), Cp1251(u8"Поиск"));
    EXPECT_EQ(FromQt(w.Panel2->text()), Cp1251(u8"Записи БД"));
    EXPECT_EQ(FromQt(w.SpeedButton1->text()), Cp1251(u8"Следующая"));
    EXPECT_EQ(w.CheckBox1->text(), "Case sensitive");
    EXPECT_FALSE(w.CheckBox1->isChecked());
    EXPECT_EQ(w.Label1->text(), "Directory");
    EXPECT_TRUE(w.Edit1->font().bold());
    EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(FromQt(w.GroupBox1->title()), dir_.path());
    const std::string d = dir_.path();
    // The folder's own files come before those of its subfolder. The empty c.kvx is listed, as
    // files are not judged by their content here, and .hidden/f.qrn is absent.
    const Names listed = {d + "a.QRN", d + "b.ddd", d + "c.kvx", d + "d.WDD", d + "Sub/e.qrn"};
    EXPECT_EQ(w.Files(), listed);
    // A second scan lists the tree once again, not twice.
    w.ScanChartFolderTree();
    EXPECT_EQ(w.Files(), listed);
    EXPECT_EQ(w.ListBox1->font().pointSize(), 10);
    return static_cast<int>(platform::mrOk);  // OK without a chart
  }));
  // Closing with OK is not enough: with no chart selected the call returns false and the caller's
  // values stay as they were.
  EXPECT_EQ(position_, -7);
  EXPECT_EQ(file_, "old file");
}

// With case ignored, "smi" starts Smith (row 1) and Smithers (row 3) in a.QRN and SMIRNOV in
// Sub/e.qrn. Goldsmith only contains it, so b.ddd stays out in mode 0.
TEST_F(FindRecordTest, FindMarksTheFilesAndNextWalksTheMatches) {
  EXPECT_TRUE(Run([&](TD_FindRecord& w) {
    Search(w, "smi");
    // The message, then the first found file loaded with its first match.
    const auto& shown = dialogs_.Shown();
    EXPECT_EQ(shown.back().kind, platform::DialogKind::Message);
    EXPECT_EQ(shown.back().caption, "");
    // The message counts files, not charts: a.QRN has two matches but adds one, which gives 2 in
    // all.
    EXPECT_EQ(shown.back().text, Cp1251(u8"Найдено 2 файлов"));
    EXPECT_EQ(w.FoundFiles(), (Names{dir_.file("a.QRN"), dir_.file("Sub/e.qrn")}));
    EXPECT_EQ(w.SelectedFile(), dir_.file("a.QRN"));
    EXPECT_EQ(Rows(*w.ListBox2), (Names{"Jones", "Smith", "Brown", "Smithers"}));
    EXPECT_EQ(w.ListBox2->currentRow(), 1);
    EXPECT_TRUE(w.BitBtn1->isEnabled());
    // Next passes over Brown at row 2, which does not match, and goes from row 1 to row 3.
    w.SpeedButton1Click();
    EXPECT_EQ(w.ListBox2->currentRow(), 3);
    w.SpeedButton1Click();  // the last match: the selection stays
    EXPECT_EQ(w.ListBox2->currentRow(), 3);
    w.ListBox2Click();
    EXPECT_EQ(FromQt(w.ListBox2->toolTip()), "Smithers");

    // The found files carry the red circle in the left margin.
    w.ListBox1->doItemsLayout();
    const QImage picture = w.ListBox1->viewport()->grab().toImage();
    const auto red_at = [&](int row) {
      const QRect r = w.ListBox1->visualItemRect(w.ListBox1->item(row));
      // The sample lies half a row height from the left edge and midway down the row, the centre
      // of a square margin as wide as the row is high. The loose colour limits leave room for
      // smoothing.
      const QColor c = picture.pixelColor(r.left() + r.height() / 2, r.center().y());
      return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    EXPECT_TRUE(red_at(0));
    EXPECT_FALSE(red_at(1));
    EXPECT_TRUE(red_at(4));
    return static_cast<int>(platform::mrOk);
  }));
  // The chosen path comes back in three parts: the root as the drive, the folder with its closing
  // slash, and the bare file name.
  EXPECT_EQ(drive_, "/");
  EXPECT_EQ(folder_, dir_.path());
  EXPECT_EQ(file_, "a.QRN");
  // The position counts every chart of the file from 0.
  EXPECT_EQ(position_, 3);
}

TEST_F(FindRecordTest, ModesAndTheCaseOption) {
  Run([&](TD_FindRecord& w) {
    // Searching for a fragment adds b.ddd, since Goldsmith holds "smi" inside the name.
    Search(w, "smi", 1);
    EXPECT_EQ(w.FoundFiles(),
              (Names{dir_.file("a.QRN"), dir_.file("b.ddd"), dir_.file("Sub/e.qrn")}));
    // With case observed, "Smith", "Smithers" and "SMIRNOV" no longer match the small letters;
    // only Goldsmith does.
    w.CheckBox1->setChecked(true);
    Search(w, "smi", 1);
    EXPECT_EQ(w.FoundFiles(), Names{dir_.file("b.ddd")});
    // An empty text finds nothing, and a loaded file selects no chart.
    Search(w, "");
    EXPECT_TRUE(w.FoundFiles().empty());
    EXPECT_EQ(dialogs_.Shown().back().text, Cp1251(u8"Найдено 0 файлов"));
    w.ListBox1->setCurrentRow(0);
    w.ListBox1Click();
    EXPECT_EQ(w.ListBox2->count(), 4);
    EXPECT_EQ(w.ListBox2->currentRow(), -1);
    w.SpeedButton1Click();
    EXPECT_EQ(w.ListBox2->currentRow(), -1);
    // A file of no chart kind would load nothing; the empty KVX loads no row.
    w.ListBox1->setCurrentRow(2);
    w.ListBox1Click();
    // The four rows of a.QRN were showing before, so a count of 0 also proves that loading a file
    // clears the previous one's charts.
    EXPECT_EQ(w.ListBox2->count(), 0);
    return static_cast<int>(platform::mrCancel);
  });
}

TEST_F(FindRecordTest, CancelLeavesTheCallersValuesAndTheTimerFollowsTheChoice) {
  // The clock is set up before the dialog is made, so that the dialog's timer runs on it and the
  // test moves time by hand instead of waiting.
  platform::TestClock clock;
  EXPECT_FALSE(Run([&](TD_FindRecord& w) {
    w.ListBox1->setCurrentRow(3);
    w.ListBox1Click();
    EXPECT_EQ(Rows(*w.ListBox2), Names{"Ann"});
    // No search was made, so loading the file selects no chart. OK follows the selection at a
    // timer tick, hence an advance before each of the two checks.
    clock.Advance(300);
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    w.ListBox2->setCurrentRow(0);
    clock.Advance(300);
    EXPECT_TRUE(w.BitBtn1->isEnabled());
    return static_cast<int>(platform::mrCancel);
  }));
  // A chart was selected and OK was enabled, yet the cancelled run must write nothing back.
  EXPECT_EQ(drive_, "old drive");
  EXPECT_EQ(folder_, "old folder");
  EXPECT_EQ(position_, -7);
}

TEST_F(FindRecordTest, ATreeWithoutChartFilesListsNothing) {
  std::filesystem::create_directories(dir_.file("Empty"));
  Run([&](TD_FindRecord& w) {
    // Setting the folder and clicking stand for the user's choice: the title follows it, and the
    // scan after it must replace the root's files with none.
    w.DirectoryListBox1->SetFolder(dir_.file("Empty"));
    w.DirectoryListBox1Click();
    EXPECT_EQ(FromQt(w.GroupBox1->title()), dir_.file("Empty/"));
    w.ScanChartFolderTree();
    EXPECT_TRUE(w.Files().empty());
    Search(w, "a");
    EXPECT_EQ(dialogs_.Shown().back().text, Cp1251(u8"Найдено 0 файлов"));
    return static_cast<int>(platform::mrCancel);
  });
}

// ---- The standard data bank ----------------------------------------------

class StandardBankWindowTest : public ProgramStateTest {
 protected:
  // The names cover the forms of the part after "@": code and word, the same with a further "@x",
  // a code alone, and no such part. Rows 0 to 5 have days 1 to 6.
  void WriteBank() {
    WriteCharts(dir_.file("Rez_db.qrn"),
                {"Bach@MU,Musician", "Lilly@A,Astrologer", "Mozart@MU,Musician@x", "Plain",
                 "Solo@MU", "Dali@MA,Painter"});
  }
  // Returns how many dialogs have been shown, so 0 means that the window never opened. The charts
  // taken are passed back through `list`.
  int Show(std::vector<TChartDbRecord>& list, const std::function<int(TWW_Standard_DB&)>& drive) {
    AnswerWith<TWW_Standard_DB>(dialogs_, [drive](TWW_Standard_DB& w) {
      w.FormShow();
      return drive(w);
    });
    ShowStandardDataBank(list);
    return static_cast<int>(dialogs_.Shown().size());
  }
  // Looks a criterion up by its text, so that the tests do not rest on its row; -1 means it is not
  // in the list.
  static int Criterion(const TWW_Standard_DB& w, const char* text) {
    for (int i = 0; i < w.CheckListBox2->count(); ++i)
      if (w.CheckListBox2->ItemText(i) == text) return i;
    return -1;
  }
  platform::TestDialogs dialogs_;
};

TEST_F(StandardBankWindowTest, WithoutTheFileNothingOpens) {
  std::vector<TChartDbRecord> list;
  EXPECT_EQ(Show(list, [](TWW_Standard_DB&) { return static_cast<int>(platform::mrOk); }), 0);
  EXPECT_TRUE(list.empty());
  // The queued answer is still waiting, which proves that no modal run used it up.
  EXPECT_EQ(dialogs_.Pending(), 1u);
}

TEST_F(StandardBankWindowTest, CriteriaTickTheirChartsAndTheTickedOnesComeBackInFileOrder) {
  WriteBank();
  platform::TestClock clock;
  std::vector<TChartDbRecord> list(1);  // the caller's list keeps what it held
  Show(list, [&](TWW_Standard_DB& w) {
    EXPECT_EQ(FromQt(w.windowTitle()), Cp1251(u8"Банк Данных"));
    EXPECT_EQ(FromQt(w.BitBtn6->text()), Cp1251(u8"Взять выбранное"));
    EXPECT_EQ(FromQt(w.GroupBox2->title()), Cp1251(u8"Содержание Банка Данных"));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    // The bank's charts name just two full criteria, so the 20 rows are not gathered from the
    // file.
    EXPECT_EQ(w.CheckListBox2->count(), 20);
    EXPECT_EQ(w.CheckListBox1->count(), 6);
    EXPECT_EQ(FromQt(w.StatusPanels[0]->text()), " 6 charts");
    EXPECT_EQ(FromQt(w.StatusPanels[1]->text()), " 0 selected");
    EXPECT_FALSE(w.BitBtn6->isEnabled());

    w.BitBtn1Click();  // no criterion ticked
    EXPECT_EQ(FromQt(w.StatusPanels[2]->text()), "0 charts selected by criteria");
    EXPECT_EQ(w.TickedCount(), 0);

    // Ticked in the list's order Painter then Musician; two criteria
    // select the union.
    w.CheckListBox2->SetChecked(Criterion(w, "MA,Painter"), true);
    w.CheckListBox2->SetChecked(Criterion(w, "MU,Musician"), true);
    w.BitBtn1Click();
    // Painter brings Dali; Musician brings Bach and Mozart, whose extra "@x" does not prevent the
    // match. Together that makes 3.
    EXPECT_EQ(FromQt(w.StatusPanels[2]->text()), "3 charts selected by criteria");
    EXPECT_EQ(FromQt(w.StatusPanels[1]->text()), " 3 selected");
    for (int row : {0, 2, 5}) EXPECT_TRUE(w.CheckListBox1->Checked(row)) << row;
    EXPECT_FALSE(w.CheckListBox1->Checked(4));  // "MU" alone is no criterion
    clock.Advance(300);
    EXPECT_TRUE(w.BitBtn6->isEnabled());

    // Painter is unticked first, so that unselecting takes off just the two musicians and leaves
    // Dali: 3 - 2 = 1.
    w.CheckListBox2->SetChecked(Criterion(w, "MA,Painter"), false);
    w.BitBtn2Click();
    EXPECT_EQ(FromQt(w.StatusPanels[2]->text()), "2 charts unselected by criteria");
    EXPECT_EQ(w.TickedCount(), 1);
    // This button inverts the ticks: one of six becomes five. It also empties the criteria
    // message, which would no longer describe the selection.
    w.BitBtn5Click();
    EXPECT_EQ(w.TickedCount(), 5);
    EXPECT_TRUE(w.StatusPanels[2]->text().isEmpty());
    w.BitBtn4Click();
    EXPECT_EQ(w.TickedCount(), 0);
    clock.Advance(300);
    EXPECT_FALSE(w.BitBtn6->isEnabled());

    // Ticked by hand in reverse order, taken in file order.
    w.CheckListBox1->SetChecked(5, true);
    w.CheckListBox1->SetChecked(1, true);
    EXPECT_EQ(FromQt(w.StatusPanels[1]->text()), " 2 selected");
    // The click gathers the ticked charts; the value returned after it is what ends the modal run
    // as OK.
    w.BitBtn6Click();
    return static_cast<int>(platform::mrOk);
  });
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].Name, "Lilly@A,Astrologer");
  EXPECT_EQ(list[2].Name, "Dali@MA,Painter");
  // Day 6 belongs to the sixth chart written, so the birth data came along with the name.
  EXPECT_EQ(list[2].Header.Day, 6);
}

TEST_F(StandardBankWindowTest, CancelLeavesTheList) {
  WriteBank();
  std::vector<TChartDbRecord> list;
  Show(list, [](TWW_Standard_DB& w) {
    // All six are ticked before Cancel, so an empty list afterwards shows that ticks alone hand
    // nothing over.
    w.BitBtn3Click();
    EXPECT_EQ(w.TickedCount(), 6);
    return static_cast<int>(platform::mrCancel);
  });
  EXPECT_TRUE(list.empty());
}

// ---- The favourite charts ------------------------------------------------

class FavouritesWindowTest : public ProgramStateTest {
 protected:
  bool Show(const TFavouriteChart& current, TFavouriteChart& chosen,
            const std::function<int(TDD_Favorite&)>& drive) {
    AnswerWith<TDD_Favorite>(dialogs_, [drive](TDD_Favorite& w) {
      w.FormShow();
      return drive(w);
    });
    return ShowFavouriteCharts(QFont("DejaVu Sans", 10), current, chosen);
  }
  // The day is also put in the first contact byte, as a mark that shows whether the contact data
  // survives being saved and picked.
  static TFavouriteChart Current(const std::string& name, int day) {
    TFavouriteChart c;
    c.Birth = Birth(day);
    c.Name = name;
    c.Contact[0] = static_cast<std::uint8_t>(day);
    return c;
  }
  platform::TestDialogs dialogs_;
};

TEST_F(FavouritesWindowTest, AddsDeletesAndPicks) {
  TFavouriteChart chosen;
  EXPECT_FALSE(Show(Current(std::string(120, 'x'), 3), chosen, [&](TDD_Favorite& w) {
    EXPECT_TRUE(w.windowTitle().isEmpty());
    EXPECT_TRUE(w.SpeedButton1->text().isEmpty());
    EXPECT_FALSE(w.SpeedButton1->icon().isNull());
    EXPECT_EQ(w.ListBox1->count(), 0);  // no file yet
    w.SpeedButton1Click();
    w.SpeedButton1Click();  // the same chart twice: two favourites
    EXPECT_EQ(Rows(*w.ListBox1), (Names{std::string(100, 'x'), std::string(100, 'x')}));
    // The size is exactly two records, so the file has nothing before or after them, and each add
    // is written while the window is still open.
    EXPECT_EQ(ReadFileBytes(dir_.file("Favirite.qrn")).size(), 2 * kChartDbRecordBytes);
    return static_cast<int>(platform::mrCancel);
  }));
  // The adds before Cancel stay in the file.
  EXPECT_EQ(LoadFavourites().size(), 2u);

  platform::TestClock clock;
  // The two charts from the cancelled run are read back, so adding Ann makes three. Deleting row 0
  // then moves her from row 2 to row 1.
  EXPECT_TRUE(Show(Current("Ann", 4), chosen, [&](TDD_Favorite& w) {
    w.SpeedButton1Click();
    EXPECT_EQ(w.ListBox1->count(), 3);
    clock.Advance(300);
    EXPECT_FALSE(w.BitBtn1->isEnabled());
    EXPECT_FALSE(w.SpeedButton2->isEnabled());
    w.ListBox1->setCurrentRow(0);
    clock.Advance(300);
    EXPECT_TRUE(w.SpeedButton2->isEnabled());
    w.SpeedButton2Click();
    EXPECT_EQ(Rows(*w.ListBox1), (Names{std::string(100, 'x'), "Ann"}));
    w.ListBox1->setCurrentRow(1);
    w.Pick();  // OK
    return static_cast<int>(platform::mrOk);
  }));
  EXPECT_EQ(chosen.Name, "Ann");
  EXPECT_EQ(chosen.Birth.Day, 4);
  EXPECT_EQ(chosen.Birth.Text, "Bern");
  EXPECT_DOUBLE_EQ(chosen.Birth.Latitude, 46.57);
  EXPECT_EQ(chosen.Contact[0], 4);

  // A double click picks the same chart as OK.
  TFavouriteChart clicked;
  // Bob is only the current chart and is never added, so row 1 is still Ann.
  EXPECT_TRUE(Show(Current("Bob", 5), clicked, [&](TDD_Favorite& w) {
    w.ListBox1->setCurrentRow(1);
    emit w.ListBox1->itemDoubleClicked(w.ListBox1->item(1));
    // The driver has to return the run's result itself, so it passes on what the double click
    // stored in the window. If the click had set nothing, this would be 0 and not OK.
    return static_cast<int>(w.property("modalResult").toInt());
  }));
  EXPECT_EQ(clicked.Name, chosen.Name);
  EXPECT_EQ(clicked.Contact, chosen.Contact);
  EXPECT_EQ(clicked.Birth.Day, chosen.Birth.Day);

  // A 120-character name comes back with its first 100.
  EXPECT_TRUE(Show(Current("Cid", 6), clicked, [&](TDD_Favorite& w) {
    w.ListBox1->setCurrentRow(0);
    w.Pick();
    return static_cast<int>(platform::mrOk);
  }));
  EXPECT_EQ(clicked.Name, std::string(100, 'x'));

  // Deleting every favourite leaves an empty file.
  Show(Current("Cid", 6), clicked, [&](TDD_Favorite& w) {
    // The loop ends because each delete takes one row off; row 0 is selected anew each time, since
    // a delete needs a selection.
    while (w.ListBox1->count() > 0) {
      w.ListBox1->setCurrentRow(0);
      w.SpeedButton2Click();
    }
    return static_cast<int>(platform::mrCancel);
  });
  // The lookup shows that the file is still there under its exact name, and was not removed with
  // its last record.
  EXPECT_TRUE(platform::FindFileIgnoringCase(dir_.file("Favirite.qrn")) ==
              dir_.file("Favirite.qrn"));
  EXPECT_EQ(ReadFileBytes(dir_.file("Favirite.qrn")), "");
}

TEST_F(FavouritesWindowTest, AFailedWriteSaysSoAndTheListFollowsTheFile) {
  ASSERT_TRUE(SaveFavourites(std::vector<TChartDbRecord>{NewFavourite(Birth(1), "Kept", {})}));
  TFavouriteChart chosen;
  Show(Current("New", 2), chosen, [&](TDD_Favorite& w) {
    // The failure is switched on for this one add and off again at once, because the switch is
    // global and would reach later writes too.
    platform::SetFailRenameForTests(true);
    w.SpeedButton1Click();
    platform::SetFailRenameForTests(false);
    EXPECT_EQ(dialogs_.Shown().back().text,
              "The file " + dir_.file("Favirite.qrn") + " cannot be written.");
    // "New" is not listed: after the failed write the window shows what the file holds, not what
    // was asked for.
    EXPECT_EQ(Rows(*w.ListBox1), Names{"Kept"});
    return static_cast<int>(platform::mrCancel);
  });
  // The earlier file must come through the failed write whole, with its one favourite.
  EXPECT_EQ(LoadFavourites().size(), 1u);
}

}  // namespace
}  // namespace pendrel::test
