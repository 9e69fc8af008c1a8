// The chart-data dialog's data bank panel, notes, contact block and e-mail
// button, in the dialog as "First Trade Date" opens it (its flags offer the
// data bank and the contact button), on fixture files made with the
// program's own chart-file writer.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_files.h"
#include "astrology/chart_data/chart_notes.h"
#include "astrology/chart_data/contact_block.h"
#include "astrology/chart_data/data_bank_panel.h"
#include "astrology/chart_data/internet_time.h"
#include "astrology/settings/astro_options.h"
#include "astrology/ui/chart_data/chart_data_dialog.h"
#include "astrology/ui/chart_data/contact_editor.h"
#include "astrology/ui/chart_data/notes_editor.h"
#include "astrology/ui/data_bank/chart_converter_window.h"
#include "astrology/ui/data_bank/favourites_window.h"
#include "astrology/ui/data_bank/find_record_dialog.h"
#include "astrology/ui/data_bank/standard_bank_window.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/mask_edits.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel {
namespace {

using Names = std::vector<std::string>;
using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// Opens the chart-data dialog on program chart 0 and works its data bank panel, notes, contact
// block and e-mail button. Data enters through program-wide state set beforehand: the natal chart,
// and the remembered drive, folder, file and row. Edit queues a callback for the dialog and
// returns whether it was accepted, so callbacks end in Ok or Cancel. Windows opened from inside
// take their answers from the same queue, each queued before the click that needs it. Bank files
// are reread from disk to check what was really stored.
constexpr int kNatalFlags = kChartDataOfferDataBank | kChartDataIgnoredFlag |
                            kChartDataContactButton | kChartDataComputerLocation;

// Day and zone are the parts that vary, so they tell one record from another. The negative
// longitude is west, and 13.4530 stands for 13:45:30.
TBirthData Birth(int day, double zone) {
  TBirthData b;
  b.Year = 1970;
  b.Month = 5;
  b.Day = day;
  b.LocalTime = 13.4530;
  b.TimeZone = zone;
  b.Text = "Boston";
  b.Latitude = 42.21;
  b.Longitude = -71.04;
  return b;
}

// The position of a name sets its birth day: the first is born on 1 May, the second on 2 May. The
// export test relies on this to recognise the record it took, so reordering names there changes
// the expected day.
void WriteCharts(const std::string& file, const Names& names, double zone = -5.0) {
  std::vector<TChartDbRecord> records;
  for (std::size_t i = 0; i < names.size(); ++i)
    records.push_back(ChartToDbRecord(Birth(static_cast<int>(i) + 1, zone), names[i]));
  ASSERT_TRUE(WriteChartFile(records, file)) << file;
}

// Reads the file from disk, so it shows what was saved whatever the open dialog displays.
Names FileNames(const std::string& file) {
  Names names;
  for (const TChartDbRecord& r : LoadDataBankFile(file)) names.push_back(r.Name);
  return names;
}

Names Rows(const QListWidget& list) {
  Names rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(FromQt(list.item(i)->text()));
  return rows;
}

// Prepares a natal chart that differs from the bank charts in day, zone and place, so a test can
// see from which of the two the dialog's fields were filled.
class ChartDataBankTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    // A program-wide setting that the export test changes to 0, so every test starts by setting it
    // again.
    TimeDisplayMode() = 1;
    TChartRec& natal = ProgramCharts()[0];
    natal.ChartName = "Natal";
    natal.BirthData = Birth(14, 1.0);
    natal.BirthData.Text = "Bern";
  }
  // The e-mail test's hook holds a reference to a local vector and must not outlive that test.
  void TearDown() override { platform::SetLaunchHookForTests(nullptr); }

  // The file the panel opens on, as a former run left it remembered.
  void Remember(const std::string& file, int row = 0) {
    // These must be set before Edit, since the panel looks for its file as the dialog opens.
    Program().ChartDataSaveDrive = "/";
    Program().ChartDataSaveDirectory = dir_.path();
    Program().ChartDataSaveFileName = file;
    Program().ChartDataSaveRow = row;
  }
  // Returns true for an accepted dialog and false for a cancelled one. If some other window takes
  // the answer, the cast fails, the test reports its class name, and the window is cancelled.
  bool Edit(const std::function<int(TDATA_DLG&)>& drive, int flags = kNatalFlags) {
    dialogs_.AnswerModal([drive](QWidget& w) {
      auto* dialog = qobject_cast<TDATA_DLG*>(&w);
      EXPECT_NE(dialog, nullptr) << w.metaObject()->className();
      return dialog != nullptr ? drive(*dialog) : mrCancel;
    });
    return EditChartData(0, QFont(), "Natal", flags);
  }
  // Clicks the real button and hands back the result the dialog itself set, so an OK that the
  // dialog refused would not count as accepted.
  static int Ok(TDATA_DLG& d) {
    d.BitBtnOk->click();
    return d.Result();
  }
  static int Cancel(TDATA_DLG& d) {
    d.BitBtnCancel->click();
    return d.Result();
  }
  // Changes the selection without setting the current row, as the delete test needs the two to
  // differ.
  static void Select(QListWidget& list, const std::vector<int>& rows) {
    list.clearSelection();
    for (int row : rows) list.item(row)->setSelected(true);
  }

  platform::TestDialogs dialogs_;
};

TEST_F(ChartDataBankTest, ThePanelOpensOnTheRememberedFileAndRemembersItAgain) {
  WriteCharts(dir_.file("bank.qrn"), {"Jones", "Smith", "Brown"});
  Remember("bank.qrn", 2);
  // The drive is the one the panel's own list gives for the folder: "/", or
  // the root of the file system the temporary folder lies on.
  std::string drive;
  EXPECT_TRUE(Edit([&drive](TDATA_DLG& d) {
    EXPECT_TRUE(d.CheckBox1->isChecked());
    EXPECT_FALSE(d.PanelDataBank->isHidden());
    EXPECT_EQ(FromQt(d.CheckBox1->text()), platform::Cp1251(u8"Исп. БД"));
    EXPECT_EQ(FromQt(d.BitBtnDelete->text()), platform::Cp1251(u8"Удал"));
    EXPECT_EQ(d.BitBtn1->toolTip(), "Export Record");
    EXPECT_EQ(Rows(*d.ListBox1), (Names{"Jones", "Smith", "Brown"}));
    EXPECT_EQ(d.ListBox1->currentRow(), 2);
    for (const TChartDbRecord& r : d.Records()) EXPECT_EQ(r.Reserved, 1);
    // The check box hides the panel.
    d.CheckBox1->setChecked(false);
    EXPECT_TRUE(d.PanelDataBank->isHidden());
    // Moves off the remembered row 2 while the panel is hidden; row 1 must still be the one stored
    // on OK.
    d.ListBox1->setCurrentRow(1);
    drive = d.DriveComboBox1->Drive();
    return Ok(d);
  }));
  EXPECT_EQ(Program().ChartDataSaveDrive, drive);
  // rfind from position 0 can match only at the start, so this checks that the drive is a prefix
  // of the folder.
  EXPECT_EQ(dir_.path().rfind(drive, 0), 0u) << drive;
  EXPECT_EQ(Program().ChartDataSaveDirectory, dir_.path());
  EXPECT_EQ(Program().ChartDataSaveFileName, "bank.qrn");
  EXPECT_EQ(Program().ChartDataSaveRow, 1);

  // Without the data bank offered, the check box is off and disabled.
  EXPECT_FALSE(Edit(
      [](TDATA_DLG& d) {
        EXPECT_FALSE(d.CheckBox1->isChecked());
        EXPECT_FALSE(d.CheckBox1->isEnabled());
        EXPECT_TRUE(d.PanelDataBank->isHidden());
        return Cancel(d);
      },
      kChartDataComputerLocation));
}

TEST_F(ChartDataBankTest, NothingOrAPlaceThatIsGoneRemembered) {
  WriteCharts(dir_.file("bank.qrn"), {"Jones"});
  // Each case spoils one of the three remembered values and leaves the others valid, so an
  // unusable drive, folder or file is each enough to open the panel empty.
  struct Case {
    const char* name;
    std::string drive, folder, file;
  } cases[] = {
      {"a blank drive", " ", dir_.path(), "bank.qrn"},
      {"an empty drive", "", dir_.path(), "bank.qrn"},
      {"a folder that is gone", "/", dir_.file("gone/"), "bank.qrn"},
      {"a file that is gone", "/", dir_.path(), "gone.qrn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set afresh in every pass, because the dialog may store its own values when it closes and a
    // case must not inherit them.
    Program().ChartDataSaveDrive = c.drive;
    Program().ChartDataSaveDirectory = c.folder;
    Program().ChartDataSaveFileName = c.file;
    EXPECT_FALSE(Edit([](TDATA_DLG& d) {
      EXPECT_EQ(d.ListBox1->count(), 0);
      EXPECT_EQ(d.FileListBox1->currentItem(), nullptr);
      return Cancel(d);
    }));
  }
}

TEST_F(ChartDataBankTest, DeleteRemovesTheSelectedRowsAndNoChangesNothing) {
  const std::string file = dir_.file("bank.qrn");
  WriteCharts(file, {"A", "B", "C", "D", "E"});
  Remember("bank.qrn");
  EXPECT_FALSE(Edit([&](TDATA_DLG& d) {
    // Three rows selected, the focus on a row that is not.
    Select(*d.ListBox1, {1, 2, 4});
    // NoUpdate moves the focus without touching the selection. Deleting must follow the selection:
    // rows 1, 2 and 4 are B, C and E, which leaves A and D.
    d.ListBox1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    EXPECT_FALSE(d.ListBox1->item(0)->isSelected());
    dialogs_.Answer(platform::mrYes);
    d.BitBtnDelete->click();
    EXPECT_EQ(dialogs_.Shown().back().text, "Do you want delete 3 charts");
    EXPECT_EQ(dialogs_.Shown().back().caption, "");
    // The file is rewritten at once, not when the dialog closes; the later Cancel does not bring
    // the charts back.
    EXPECT_EQ(FileNames(file), (Names{"A", "D"}));
    EXPECT_EQ(Rows(*d.ListBox1), (Names{"A", "D"}));

    Select(*d.ListBox1, {1});
    dialogs_.Answer(platform::mrNo);
    d.BitBtnDelete->click();
    EXPECT_EQ(FileNames(file), (Names{"A", "D"}));
    EXPECT_EQ(Rows(*d.ListBox1), (Names{"A", "D"}));
    return Cancel(d);
  }));
}

TEST_F(ChartDataBankTest, ExportAndTheFindFieldFillTheFields) {
  WriteCharts(dir_.file("bank.qrn"), {"Goldsmith", "Smith"});
  Remember("bank.qrn");
  // In this mode the dialog splits the time into a 12-hour value and a pm button, which the checks
  // below need.
  TimeDisplayMode() = 0;
  EXPECT_TRUE(Edit([](TDATA_DLG& d) {
    platform::TestClock clock;
    // Goldsmith in row 0 also contains these letters, so landing on row 1 shows that the search
    // matches the start of a name and ignores case.
    d.MaskEdit1->setText("smi");
    EXPECT_EQ(d.ListBox1->currentRow(), 1);
    d.MaskEdit1->setText("zzz");  // no match: the selection stays
    EXPECT_EQ(d.ListBox1->currentRow(), 1);
    // The Export button is enabled by a timer tick after a row is selected, not by the selection
    // itself.
    clock.Advance(300);
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    d.BitBtn1->click();
    EXPECT_EQ(FromQt(d.NameEdit->text()), "Smith");
    // Smith is the second record, hence day 2. Zone -5 shows as EST, 13.4530 as 1.4530 pm, and
    // longitude -71.04 sets the west button.
    EXPECT_EQ(d.DayEdit->value(), 2);
    EXPECT_EQ(FromQt(d.ComboBox1->currentText()), "EST");
    EXPECT_TRUE(d.RadioButton2->isChecked());
    EXPECT_DOUBLE_EQ(d.TimeEdit->Value(), 1.4530);
    EXPECT_TRUE(d.RadioButton_pm->isChecked());
    EXPECT_TRUE(d.RadioW->isChecked());
    EXPECT_EQ(FromQt(d.PlaceEdit->text()), "Boston");
    // Without a selected row Export does nothing.
    d.ListBox1->clearSelection();
    d.NameEdit->setText("Kept");
    // Called directly because the button stays enabled until the next tick. Clearing the selection
    // leaves the current row in place, so this also shows that export goes by selection and not by
    // focus.
    d.ExportRecord();
    EXPECT_EQ(FromQt(d.NameEdit->text()), "Kept");
    clock.Advance(300);
    EXPECT_FALSE(d.BitBtn1->isEnabled());
    // A double click exports too.
    d.ListBox1->setCurrentRow(0);
    // Emitting the signal stands for the mouse, so no event has to be sent to the list.
    emit d.ListBox1->itemDoubleClicked(d.ListBox1->item(0));
    EXPECT_EQ(FromQt(d.NameEdit->text()), "Goldsmith");
    return Ok(d);
  }));
  EXPECT_EQ(ProgramCharts()[0].ChartName, "Goldsmith");
  EXPECT_EQ(ProgramCharts()[0].BirthData.TimeZone, -5.0);
  // The 12-hour display must turn back into the 24-hour value: 1.4530 pm is stored as 13.4530
  // again.
  EXPECT_EQ(ProgramCharts()[0].BirthData.LocalTime, 13.4530);
}

TEST_F(ChartDataBankTest, AddAfterTakingBankChartsAddsOneToTheFile) {
  const std::string file = dir_.file("bank.qrn");
  WriteCharts(file, {"Jones", "Smith"});
  WriteCharts(dir_.file("Rez_db.qrn"), {"Bach@MU,Musician", "Lilly@A,Astrologer", "Dali"});
  Remember("bank.qrn");
  EXPECT_FALSE(Edit([&](TDATA_DLG& d) {
    dialogs_.AnswerModal([](QWidget& w) {
      auto& bank = static_cast<TWW_Standard_DB&>(w);
      bank.FormShow();
      // Ticks the first and third charts and skips the second, so the list must show exactly those
      // two, in bank order.
      bank.CheckListBox1->SetChecked(0, true);
      bank.CheckListBox1->SetChecked(2, true);
      bank.BitBtn6Click();
      return static_cast<int>(mrOk);
    });
    d.BitBtn9->click();
    EXPECT_EQ(Rows(*d.ListBox1), (Names{"Bach@MU,Musician", "Dali"}));
    // 120 characters, of which the stored record keeps 100.
    d.NameEdit->setText(QString(120, 'n'));
    d.BitBtn2->click();
    return Cancel(d);
  }));
  // Add appends to the file on disk. Although the list now shows the charts taken from the bank,
  // Jones and Smith stay and neither Bach nor Dali gets in.
  EXPECT_EQ(FileNames(file), (Names{"Jones", "Smith", std::string(100, 'n')}));
  const TChartDbRecord added = LoadDataBankFile(file).back();
  // Day 14 and Bern are the natal chart's data: the added record is made from the dialog's fields,
  // not from a listed chart.
  EXPECT_EQ(added.Header.Day, 14);
  EXPECT_EQ(added.Header.Text, "Bern");
}

TEST_F(ChartDataBankTest, FindInFilesMovesThePickerToTheFoundChart) {
  // The chart lies one folder below, so the search has to descend, and the picker has to change
  // folder to show it.
  std::filesystem::create_directories(dir_.file("Sub"));
  WriteCharts(dir_.file("Sub/far.wdd"), {"Ann", "Smith", "Bob"});
  platform::TestClock clock;
  EXPECT_FALSE(Edit([&](TDATA_DLG& d) {
    dialogs_.AnswerModal([](QWidget& w) {
      auto& find = static_cast<TD_FindRecord&>(w);
      find.FormShow();
      find.Edit1->setText("smi");
      find.BitBtn3Click();
      return static_cast<int>(mrOk);
    });
    d.BitBtn6->click();
    // Three things must follow from one hit: the picker's file, the reloaded list, and the row of
    // the chart found.
    EXPECT_EQ(d.ChosenFile(), dir_.file("Sub/far.wdd"));
    EXPECT_EQ(Rows(*d.ListBox1), (Names{"Ann", "Smith", "Bob"}));
    EXPECT_EQ(d.ListBox1->currentRow(), 1);
    return Cancel(d);
  }));
}

TEST_F(ChartDataBankTest, TheConvertorAndTheFavouritesButtonsOpenTheirWindows) {
  WriteCharts(dir_.file("bank.qrn"), {"Jones"});
  Remember("bank.qrn");
  EXPECT_FALSE(Edit([&](TDATA_DLG& d) {
    // Set inside the callback and tested after the click, so a button that opened nothing, or
    // another window, leaves it false.
    bool converter = false;
    dialogs_.AnswerModal([&](QWidget& w) {
      converter = qobject_cast<TFormSolarFireConvert*>(&w) != nullptr;
      return static_cast<int>(mrCancel);
    });
    d.BitBtn12->click();
    EXPECT_TRUE(converter);
    bool favourites = false;
    dialogs_.AnswerModal([&](QWidget& w) {
      favourites = qobject_cast<TDD_Favorite*>(&w) != nullptr;
      return static_cast<int>(mrCancel);
    });
    d.SpeedButton34->click();
    EXPECT_TRUE(favourites);
    // Cancelled, the favourites leave the shown chart as it was.
    EXPECT_EQ(FromQt(d.NameEdit->text()), "Natal");
    return Cancel(d);
  }));
  // An answer left over would mean that a button did not open its window.
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

TEST_F(ChartDataBankTest, NewFilesAndTheOptionLines) {
  WriteCharts(dir_.file("bank.qrn"), {"Jones", "A&B"});
  Remember("bank.qrn");
  EXPECT_FALSE(Edit([&](TDATA_DLG& d) {
    // No extension is given; the new bank gets .WDD, starts as an empty file and appears in the
    // file list straight away.
    dialogs_.AnswerText(dir_.file("fresh"));
    d.BitBtn3->click();
    EXPECT_EQ(test::ReadFileBytes(dir_.file("fresh.WDD")), "");
    EXPECT_EQ(d.FileListBox1->findItems("fresh.WDD", Qt::MatchExactly).size(), 1);
    // Writes the charts of bank.qrn, so creating a bank has not switched the panel to it. The
    // ampersand in A&B has to become an entity, as the lines are HTML options.
    d.SpeedButton2->click();
    return Cancel(d);
  }));
  EXPECT_EQ(test::ReadFileBytes(dir_.file("Headers.txt")),
            "<option>Jones</option>\r\n<option>A&amp;B</option>\r\n");
}

TEST_F(ChartDataBankTest, ANewBankThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
  WriteCharts(dir_.file("bank.qrn"), {"Jones"});
  WriteCharts(dir_.file("locked.WDD"), {"Kept"});
  // On a POSIX system a rename can replace a read-only file when its folder is writable, so this
  // case needs a refusal of its own, separate from the failing rename.
  std::filesystem::permissions(dir_.file("locked.WDD"), std::filesystem::perms::owner_read);
  Remember("bank.qrn");
  struct Case {
    const char* name;
    std::string asked, written;
    bool fail_rename;
  } cases[] = {
      {"the rename fails", dir_.file("fresh"), dir_.file("fresh.WDD"), true},
      {"a read-only bank", dir_.file("locked.WDD"), dir_.file("locked.WDD"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Edit([&](TDATA_DLG& d) {
      dialogs_.AnswerText(c.asked);
      platform::SetFailRenameForTests(c.fail_rename);
      d.BitBtn3->click();
      // Restored straight after the click, so that it does not affect the next case.
      platform::SetFailRenameForTests(false);
      // EXPECT and an if, not ASSERT, as the lambda must return a result; the check also keeps
      // back() from being called on an empty list.
      EXPECT_FALSE(dialogs_.Shown().empty());
      if (!dialogs_.Shown().empty()) {
        EXPECT_EQ(dialogs_.Shown().back().text, "The file " + c.written + " cannot be written.");
      }
      return Cancel(d);
    }));
  }
  // A failed creation must leave no file behind, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(dir_.file("fresh.WDD")));
  EXPECT_EQ(FileNames(dir_.file("locked.WDD")), Names{"Kept"});
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

TEST_F(ChartDataBankTest, TheContactBlockRoundTripsThroughItsEditor) {
  ProgramCharts()[0].Extension =
      PackContactBlock({"Main Street 1", "a@x.org\r\rb@y.org\rc@z.org\r"});
  EXPECT_TRUE(Edit([&](TDATA_DLG& d) {
    EXPECT_FALSE(d.SpeedButton1->isHidden());
    dialogs_.AnswerModal([](QWidget& w) {
      auto& editor = static_cast<TD_DataMemo&>(w);
      EXPECT_EQ(FromQt(editor.windowTitle()), platform::Cp1251(u8"Координаты"));
      // The piece between two carriage returns is dropped.
      EXPECT_EQ(editor.Memo1->toPlainText(), "a@x.org\nb@y.org\nc@z.org");
      EXPECT_EQ(editor.Edit1->text(), "Main Street 1");
      // Ten characters over the limit: the stored name keeps 70.
      editor.Edit1->setText(QString(80, 'a'));
      editor.BitBtn1->click();
      return editor.Result();
    });
    d.SpeedButton1->click();
    return Ok(d);
  }));
  const TNoteRecord stored = UnpackContactBlock(ProgramCharts()[0].Extension);
  EXPECT_EQ(stored.name, std::string(70, 'a'));
  // Saving rebuilds the text from the editor's lines with a carriage return after each, so the
  // doubled one does not come back.
  EXPECT_EQ(stored.note, "a@x.org\rb@y.org\rc@z.org\r");

  // A joined text over 69 characters loses the rest; Cancel keeps the block.
  EXPECT_TRUE(Edit([&](TDATA_DLG& d) {
    dialogs_.AnswerModal([](QWidget& w) {
      auto& editor = static_cast<TD_DataMemo&>(w);
      // Two lines of 40 characters with their line ends come to 82, which is more than the note
      // can hold.
      editor.Memo1->setPlainText(QString(40, 'x') + "\n" + QString(40, 'y'));
      editor.BitBtn1->click();
      return editor.Result();
    });
    d.SpeedButton1->click();
    dialogs_.AnswerModal([](QWidget& w) {
      auto& editor = static_cast<TD_DataMemo&>(w);
      // The second editor is cancelled within the same dialog, so OK on the dialog must still
      // store the text from the first.
      editor.Memo1->setPlainText("lost");
      editor.BitBtn2->click();
      return editor.Result();
    });
    d.SpeedButton1->click();
    return Ok(d);
  }));
  // 40 x, one carriage return and 28 y make the 69 characters that are kept.
  EXPECT_EQ(UnpackContactBlock(ProgramCharts()[0].Extension).note,
            std::string(40, 'x') + "\r" + std::string(28, 'y'));
}

TEST_F(ChartDataBankTest, TheNotesMarkerFollowsTheNameAndAnEmptyMemoKeepsTheFile) {
  // A slash cannot stand in a POSIX file name, so the name has to be converted. The date is the
  // natal chart's own, so typing A/B in the name field is enough to lead to this file.
  const std::string smith = NotesFileName("A/B", 1970, 5, 14);
  ASSERT_TRUE(WriteNotes(smith, {"kept"}));
  EXPECT_FALSE(Edit([&](TDATA_DLG& d) {
    platform::TestClock clock;
    clock.Advance(300);
    EXPECT_TRUE(d.Shape1->isHidden());
    d.NameEdit->setText("A/B");
    // The marker is refreshed by the timer, not as the name is typed, so time has to pass before
    // each check.
    clock.Advance(300);
    EXPECT_FALSE(d.Shape1->isHidden());
    // An empty memo writes nothing.
    dialogs_.AnswerModal([](QWidget& w) {
      auto& notes = static_cast<TDD_Data2&>(w);
      EXPECT_EQ(notes.Memo1->toPlainText(), "kept");
      // Emptying the memo and pressing OK does not delete notes: the file must still read "kept".
      notes.Memo1->clear();
      notes.BitBtn1->click();
      return notes.Result();
    });
    d.BitBtnNotes->click();
    EXPECT_EQ(ReadNotes(smith), (Names{"kept"}));
    // A new name: a missing file opens an empty memo, OK writes it.
    d.NameEdit->setText("Fresh");
    clock.Advance(300);
    EXPECT_TRUE(d.Shape1->isHidden());
    dialogs_.AnswerModal([](QWidget& w) {
      auto& notes = static_cast<TDD_Data2&>(w);
      EXPECT_TRUE(notes.Memo1->toPlainText().isEmpty());
      notes.Memo1->setPlainText("one\ntwo");
      notes.BitBtn1->click();
      return notes.Result();
    });
    d.BitBtnNotes->click();
    clock.Advance(300);
    EXPECT_FALSE(d.Shape1->isHidden());
    return Cancel(d);
  }));
  // The notes are there although the chart dialog was cancelled; the notes window's own OK is what
  // saves them.
  EXPECT_EQ(ReadNotes(NotesFileName("Fresh", 1970, 5, 14)), (Names{"one", "two"}));
}

TEST_F(ChartDataBankTest, TheEmailButtonHandsTheEncodedLinkToTheDesktop) {
  // A fixed clock makes the message body predictable. Hour 6 and minute 5 are padded to two
  // digits, giving 30.12.2026 06:05:00 before encoding.
  ComputerClockSource() = [] { return TComputerClock{2026, 12, 30, 6, 5, 0, 0.27}; };
  std::vector<std::string> opened;
  // Records the link and reports success, so that no mail program is started.
  platform::SetLaunchHookForTests([&](const std::string& what, const std::vector<std::string>&) {
    opened.push_back(what);
    return true;
  });
  ProgramCharts()[0].Extension = PackContactBlock({"", "a b@x.org"});
  EXPECT_FALSE(Edit([](TDATA_DLG& d) {
    d.SpeedButton3->click();
    // Replaces the block in the open dialog, which the button reads at each click. Left as they
    // are, & and = would begin a separate bcc field in a mailto link; as %26 and %3D they remain
    // part of the address.
    d.Contact = PackContactBlock({"", "x@y.org&bcc=z@w.org"});
    d.SpeedButton3->click();
    return Cancel(d);
  }));
  EXPECT_EQ(opened,
            (Names{"mailto:a%20b@x.org?subject=&body=30.12.2026%2006%3A05%3A00",
                   "mailto:x@y.org%26bcc%3Dz@w.org?subject=&body=30.12.2026%2006%3A05%3A00"}));
}

}  // namespace
}  // namespace pendrel
