/*
 * Drives the worksheet windows for saving, loading and progress with scripted answers in place of
 * a user. The save tests queue an answer in dialogs_ before the call that opens a dialog, because
 * the handler runs while that dialog is up and its return value becomes the modal result. The
 * download tests fill a Work folder with small files, then watch how the selection, the OK button
 * and the settings file follow one another. Expected paths are built from dir_, which both
 * fixtures get from the shared program-state base.
 */
#include "scripts/ui/worksheet_windows.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <filesystem>
#include <memory>

#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/dialog_parts.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/data_feed_window.h"
#include "price/ui/market_dialogs.h"
#include "program_state.h"
#include "scripts/constant_zone.h"

namespace pendrel {
namespace {

using test::ConstantZone;

using platform::FromQt;
using platform::ToQt;

class SaveTaskTest : public test::ProgramStateTest {
 protected:
  SaveTaskTest() : history_(1000, DayInCenturies) {}
  platform::TestDialogs dialogs_;
  TTime_Set history_;
};

TEST_F(SaveTaskTest, StoresTheOptionsOnOkAndOnCancel) {
  history_.Horizon = 1000;
  history_.RunSolution = "old.pd";
  dialogs_.AnswerModal([](QWidget& w) {
    // The handler receives a plain QWidget. The cast holds only because Execute opens a
    // TWTSK_Save, and nothing checks it at run time.
    auto& dialog = static_cast<TWTSK_Save&>(w);
    // Filled from the history.
    EXPECT_EQ(dialog.SpinEdit1->value(), 1000);
    EXPECT_EQ(FromQt(dialog.Edit2->text()), "old.pd");
    // The name is typed without a folder and with another extension, so the stored path shows both
    // steps: .txt becomes .wpd and the Work folder goes in front.
    dialog.Edit1->setText("Gold.txt");
    dialog.SpinEdit1->setValue(2500);
    dialog.CheckBox2->setChecked(false);
    return platform::mrOk;
  });
  EXPECT_TRUE(TWTSK_Save::Execute(history_));
  EXPECT_EQ(history_.TaskFile, dir_.file("Work/Gold.wpd"));
  EXPECT_EQ(history_.Horizon, 2500);
  EXPECT_FALSE(history_.LbcOnLastBar);

  // Cancel tells the caller not to save, but the new horizon stays.
  dialogs_.AnswerModal([](QWidget& w) {
    static_cast<TWTSK_Save&>(w).SpinEdit1->setValue(777);
    return platform::mrCancel;
  });
  EXPECT_FALSE(TWTSK_Save::Execute(history_));
  EXPECT_EQ(history_.Horizon, 777);
  EXPECT_EQ(history_.TaskFile, dir_.file("Work/Gold.wpd"));
}

TEST_F(SaveTaskTest, OkNeedsAFileNameAndTheFrameFollowsAutoUpdate) {
  TWTSK_Save dialog;
  dialog.LoadFrom(history_);
  dialog.Edit1->clear();
  // The button state is brought up to date in the timer handler, which is called by hand so that
  // the test needs neither an event loop nor a wait.
  dialog.Timer1Timer();
  EXPECT_FALSE(dialog.BitBtn1->isEnabled());
  dialog.Edit1->setText("x");
  dialog.Timer1Timer();
  EXPECT_TRUE(dialog.BitBtn1->isEnabled());

  // isHidden reads the frame's own flag. isVisible would be false throughout, since the dialog
  // itself is never shown.
  EXPECT_TRUE(dialog.FFr_DF1->isHidden());
  dialog.CheckBox1->setChecked(true);
  EXPECT_FALSE(dialog.FFr_DF1->isHidden());
  // The frame offers bar and symbol, not "Data Manager".
  EXPECT_TRUE(dialog.FFr_DF1->BitBtn2->isHidden());

  // The answer must be queued before the click that asks for the file. The chosen path then gets
  // the extension of its field: Run.txt becomes Run.pd here, and Other.abc becomes Other.wpd
  // below.
  dialogs_.AnswerText(dir_.file("Solutions/Run.txt"));
  dialog.SpeedButton2->click();
  EXPECT_EQ(FromQt(dialog.Edit2->text()), dir_.file("Solutions/Run.pd"));
  dialogs_.AnswerText(dir_.file("Work/Other.abc"));
  dialog.SpeedButton1->click();
  EXPECT_EQ(FromQt(dialog.Edit1->text()), dir_.file("Work/Other.wpd"));
}

TEST_F(SaveTaskTest, ExchangeTimeZoneKeepsTheLocalBarTimesAndCancelKeepsTheBars) {
  const double first = DateToCenturies(2021, 6, 1, 15.0);
  for (int i = 0; i < 3; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = first + i * DayInCenturies;
    // AddBar takes over the bar, and bars are numbered from 1: the one made with i = 0 is Bar(1).
    ASSERT_TRUE(history_.AddBar(std::move(bar)));
  }
  history_.ExchangeZone = ConstantZone(2.0);
  TWTSK_Save dialog;
  // The dialog works on the fixture's history through this pointer, so a zone change shows in
  // history_ without going through Execute.
  dialog.History = &history_;

  dialogs_.Answer(platform::mrCancel);
  dialog.BitBtn12->click();
  EXPECT_EQ(history_.Bar(1)->Moment, first);

  dialogs_.AnswerModal([](QWidget& w) {
    auto& location = static_cast<RUR_Data&>(w);
    // Both zone values are kept in agreement at -4 hours, and that number is expected in the
    // program settings and in chart 0 too.
    location.ZoneHistory = ConstantZone(-4.0);
    location.ZoneOffset = -4.0;
    location.Latitude = 51.3;
    location.Longitude = -0.07;
    return platform::mrOk;
  });
  // Bar 1 stands at 15:00 universal time, which reads 17:00 two hours east. To read 17:00 again
  // four hours west it must move to 21:00, a quarter of a day on.
  dialog.BitBtn12->click();
  // d = -6 hours: every moment 6 hours later.
  for (int i = 1; i <= 3; ++i)
    EXPECT_NEAR(history_.Bar(i)->Moment, first + (i - 1) * DayInCenturies + 0.25 * DayInCenturies,
                1e-12);
  EXPECT_EQ(history_.DLatitude, 51.3);
  EXPECT_EQ(ProgramCharts()[0].BirthData.Latitude, 51.3);
  EXPECT_EQ(Program().TimeZoneHours, -4.0);
  EXPECT_EQ(ProgramCharts()[0].BirthData.TimeZone, -4.0);
}

class DownloadWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.file("Work"));
    std::filesystem::create_directories(dir_.file("Ini"));
    // A worksheet in lower case, one in upper case and a file of another kind. A failed write is
    // fatal here, and gtest then skips the test body.
    for (const char* name : {"a.wpd", "B.WPD", "c.txt"})
      ASSERT_TRUE(test::WriteFileBytes(dir_.file(std::string("Work/") + name), "x"));
  }
  static std::vector<std::string> Listed(const TWWTSK_Dowload& w) {
    std::vector<std::string> names;
    for (int i = 0; i < w.FileListBox1->count(); ++i)
      names.push_back(FromQt(w.FileListBox1->item(i)->text()));
    return names;
  }
  // Selects by making the item current, without a mouse. ASSERT leaves only this helper, so after
  // a missing name the calling test is marked failed but still runs on.
  void Select(TWWTSK_Dowload& w, const std::string& name) {
    const auto found = w.FileListBox1->findItems(ToQt(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    w.FileListBox1->setCurrentItem(found.front());
  }
};

TEST_F(DownloadWindowTest, OnlyAWorksheetInAnyLetterCaseEnablesOk) {
  TWWTSK_Dowload w;
  w.Setup("*.*", dir_.file("Work"));
  w.FormShow();
  // The order goes by character code, where capital B (66) comes before small a (97).
  EXPECT_EQ(Listed(w), (std::vector<std::string>{"B.WPD", "a.wpd", "c.txt"}));
  EXPECT_FALSE(w.BitBtn1->isEnabled());
  struct Row {
    const char* file;
    bool enabled;
  };
  for (const Row& row : {Row{"a.wpd", true}, Row{"B.WPD", true}, Row{"c.txt", false}}) {
    SCOPED_TRACE(row.file);
    Select(w, row.file);
    EXPECT_EQ(w.BitBtn1->isEnabled(), row.enabled);
  }
  Select(w, "B.WPD");
  w.BitBtn1->click();
  EXPECT_EQ(w.FileName, dir_.file("Work/B.WPD"));
  // The window is not run modally here, so the result is read from the property that the OK button
  // leaves on it.
  EXPECT_EQ(w.property("modalResult").toInt(), platform::mrOk);
  // Cancel empties FileName even after OK has filled it, so an earlier choice does not outlive a
  // cancel.
  w.BitBtn2->click();
  EXPECT_TRUE(w.FileName.empty());

  // The worksheet mask lists the worksheets alone.
  TWWTSK_Dowload sheets;
  // Setup alone fills the list, before any FormShow. The mask matches B.WPD in spite of its letter
  // case, and the empty part after the semicolon adds no file.
  sheets.Setup("*.wpd;", dir_.file("Work"));
  EXPECT_EQ(Listed(sheets), (std::vector<std::string>{"B.WPD", "a.wpd"}));
}

// A user clicks a worksheet in the list and presses OK: the click selects
// the file after making it current, and OK follows.
TEST_F(DownloadWindowTest, AClickedWorksheetEnablesOk) {
  TWWTSK_Dowload w;
  w.Setup("*.wpd;", dir_.file("Work"));
  w.show();
  ASSERT_EQ(w.FileListBox1->count(), 2);
  QListWidget* list = w.FileListBox1;
  const QRect at = list->visualItemRect(list->item(1));
  // visualItemRect gives viewport coordinates, so the click has to go to the viewport and not to
  // the list widget. Item 1 is a.wpd, because B.WPD sorts first.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
  EXPECT_TRUE(list->item(1)->isSelected());
  EXPECT_TRUE(w.BitBtn1->isEnabled());
  w.BitBtn1->click();
  EXPECT_EQ(w.FileName, dir_.file("Work/a.wpd"));
}

TEST_F(DownloadWindowTest, RemembersItsFolderAndFileWhileTheyExist) {
  {
    TWWTSK_Dowload w;
    w.Setup("*.wpd;", dir_.file("Work"));
    w.FormShow();
    Select(w, "a.wpd");
    w.FormClose();
  }
  {
    const TSpecIniFile ini(TWWTSK_Dowload::SettingsFile());
    // The entry holds the full path and not just the listed name.
    EXPECT_EQ(ini.ReadString("OPTIONS", "FileListBox1", ""), dir_.file("Work/a.wpd"));
  }
  // The folder given by Setup is replaced by the remembered one.
  std::filesystem::create_directories(dir_.file("Other"));
  TWWTSK_Dowload again;
  // The folder Other exists but is empty, so a selected a.wpd can only come from the remembered
  // folder.
  again.Setup("*.wpd;", dir_.file("Other"));
  again.FormShow();
  EXPECT_EQ(again.SelectedFile(), dir_.file("Work/a.wpd"));
  EXPECT_TRUE(again.BitBtn1->isEnabled());

  // A remembered file that was deleted is not selected.
  std::filesystem::remove(dir_.file("Work/a.wpd"));
  TWWTSK_Dowload deleted;
  deleted.Setup("*.wpd;", dir_.file("Work"));
  deleted.FormShow();
  // B.WPD is still there, but the window does not fall back on it: with no selection OK stays off.
  EXPECT_TRUE(deleted.SelectedFile().empty());
  EXPECT_FALSE(deleted.BitBtn1->isEnabled());

  // A remembered folder that is gone leaves the one of Setup.
  {
    TSpecIniFile ini(TWWTSK_Dowload::SettingsFile());
    ini.WriteString("OPTIONS", "DirectoryListBox1", dir_.file("Gone/"));
    ini.UpdateFile();
  }
  TWWTSK_Dowload gone;
  gone.Setup("*.wpd;", dir_.file("Work"));
  gone.FormShow();
  // The folder is reported with a closing slash although Setup was given none.
  EXPECT_EQ(gone.DirectoryListBox1->Folder(), dir_.file("Work/"));
  EXPECT_EQ(Listed(gone), (std::vector<std::string>{"B.WPD"}));
}

TEST_F(DownloadWindowTest, TheBarCountShowsForTheLastBarsChoice) {
  TWWTSK_Dowload w;
  EXPECT_TRUE(w.SpinEdit1->isHidden());
  EXPECT_EQ(w.SpinEdit1->value(), 1000);
  EXPECT_EQ(w.SpinEdit1->minimum(), 10);
  w.ComboBox1->setCurrentIndex(1);
  EXPECT_FALSE(w.SpinEdit1->isHidden());
  // Hidden by hand so that FormShow has something to put right: it must set the visibility from
  // the current choice, not rely on a change of index.
  w.SpinEdit1->hide();
  w.FormShow();
  EXPECT_FALSE(w.SpinEdit1->isHidden());
}

TEST(WorksheetProgressWindow, StaysOnTopWithTwoPanelsAndNoCloseButton) {
  TWTSK_Process w;
  EXPECT_EQ(FromQt(w.windowTitle()), "Downloading PD Worksheet ...");
  EXPECT_EQ(FromQt(w.Panel1->text()), "...");
  EXPECT_EQ(FromQt(w.Panel2->text()), "...");
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
  w.resize(400, 100);
  w.show();
  // At a window width of 400 the panel gets 364, leaving 36 beside it. The size is set before show
  // so that the layout already uses it.
  EXPECT_EQ(w.Panel1->width(), 364);
  w.SetPanel2("Reading NN");
  EXPECT_EQ(FromQt(w.Panel2->text()), "Reading NN");
}

}  // namespace
}  // namespace pendrel
