// The main window's price-history commands as the user gives them: "Open
// Price History File" from the "File" menu, the "rpo" and "zig" buttons,
// "Save As Default Indicators", and the portfolio page's price data lists.
#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/main_window_commands.h"
#include "commands/price_history_commands.h"
#include "daily_file_fixture.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/source/portfolio.h"
#include "price/ui/download_dialog.h"
#include "shell/main_window_files.h"
#include "temp_dir.h"

namespace pendrel::test {
namespace {

using platform::DialogKind;
using platform::FromQt;

// Keeps the numbered notifications it receives.
class TListener : public TForm {
 public:
  // Keeps just these two messages, in order of arrival and with their first argument, so other
  // broadcasts cannot upset the exact comparisons below. Returning false leaves the message
  // unclaimed.
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t) override {
    if (message == 1349 || message == 1350) Heard.emplace_back(message, arg1);
    return false;
  }
  std::vector<std::pair<int, std::intptr_t>> Heard;
};

class PriceHistoryCommands : public DailyFileTest {
 protected:
  // Shows the window first and then connects its commands. Tests call this before they press
  // anything.
  TForm1& Installed() {
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    return w;
  }
  template <class T>
  T* Control(const char* name) {
    // An expectation rather than an assertion, because ASSERT_ macros cannot be used in a function
    // that returns a value. The name in the failure text tells which control was not found.
    T* c = window_->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  std::string ProfileFile() const { return DefaultIndicatorProfileFile(); }
  std::vector<std::string> Sections() const {
    std::vector<std::string> names;
    // Opens the file anew on every call, so the names come from what is on disk at that moment.
    TSpecIniFile(ProfileFile()).ReadSections(names);
    return names;
  }
};

TEST_F(PriceHistoryCommands, MenuLoadsTheFileAndPutsTheLbcAtEightyFivePercent) {
  TForm1& w = Installed();
  ASSERT_TRUE(w.OpenProject1->isEnabled());
  Program().LbcAtLastBarAfterDownload = true;  // the button's option, not the menu's
  // The answer has to be queued before the trigger, because the command asks its question while
  // trigger() is still running.
  AnswerLoad();
  w.OpenProject1->trigger();
  const TFindDynamic& table = w.BarTable();
  ASSERT_EQ(table.History().BarCount(), 8);
  EXPECT_EQ(DynamicBarCount(), w.BarCount);
  EXPECT_EQ(w.ViewFirstSlot, 1);
  EXPECT_EQ(w.ViewLastSlot, w.BarCount);
  EXPECT_EQ(w.ViewFirstMoment, table.FirstMoment());
  EXPECT_EQ(w.ViewLastMoment, table.LastMoment());
  EXPECT_NEAR(w.LbcProfile()->LbcPercent(), 85.0, 1e-9);
  // An empty queue proves that the command really asked for its file and used up the prepared
  // answer.
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

TEST_F(PriceHistoryCommands, CancelledMenuKeepsTheTableButResetsTheViewAndTheLbc) {
  TForm1& w = Installed();
  LoadHistory(60);
  const std::int32_t bars = DynamicBarCount();
  const double first = w.BarTable().FirstMoment();
  const double step = w.BarTable().History().TimeTick;
  // Moved off 1 on purpose: the 1 expected after the cancel can then come only from the command's
  // own reset.
  w.ViewFirstSlot = 7;
  AnswerLeave();
  w.OpenProject1->trigger();
  EXPECT_EQ(DynamicBarCount(), bars);
  EXPECT_EQ(w.BarTable().FirstMoment(), first);
  EXPECT_EQ(w.BarTable().History().TimeTick, step);
  EXPECT_EQ(w.ViewFirstSlot, 1);
  EXPECT_NEAR(w.LbcProfile()->LbcPercent(), 85.0, 1e-9);
}

TEST_F(PriceHistoryCommands, IndicatorButtonsFillTheNextFreeSlotAndAlwaysBroadcast) {
  TForm1& w = Installed();
  LoadHistory(60);
  TTime_Set& h = w.BarTable().History();
  TListener listener;
  dialogs_.Answer(platform::mrOk);  // the oscillator's settings
  Control<QToolButton>("SpeedButton24")->click();
  // The first press lands in slot 7 and the second in slot 8, so the loop further down has to fill
  // only 9 to 15.
  EXPECT_EQ(h.Slots.IndicatorSettings[7].Kind(), kIndexRelativeOscillator);
  EXPECT_EQ(FromQt(Control<QToolButton>("SpeedButton24")->text()), "rpo");
  Control<QToolButton>("SpeedButton27")->click();  // the zigzag dialog is left
  EXPECT_EQ(h.Slots.IndicatorSettings[8].Kind(), kIndexZigzag);
  EXPECT_EQ(h.FieldNames[8].rfind("Filtered Wave (Zigzag)", 0), 0u);
  // Each press sends 1350 and then 1349, both with 0, so two presses give four entries. A missing,
  // extra or swapped message fails the comparison.
  EXPECT_EQ(listener.Heard, (std::vector<std::pair<int, std::intptr_t>>{
                                {1350, 0}, {1349, 0}, {1350, 0}, {1349, 0}}));
  EXPECT_EQ(Shown(DialogKind::Message), 0);

  // With every indicator slot taken: the message, nothing else changes.
  for (std::size_t k = 9; k <= 15; ++k) h.FieldNames[k] = "taken";
  // A copy, not a reference, so it still holds the old names if the press changes the table.
  const auto names = h.FieldNames;
  // Drops the four earlier entries, so the last comparison covers the refused press alone.
  listener.Heard.clear();
  Control<QToolButton>("SpeedButton27")->click();
  // The expected text is converted to code page 1251, the encoding in which the message is
  // recorded.
  EXPECT_EQ(Shown(DialogKind::Message, platform::Cp1251(u8"Слишком много индексов !")), 1);
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().caption, "");
  EXPECT_EQ(h.FieldNames, names);
  EXPECT_EQ(listener.Heard, (std::vector<std::pair<int, std::intptr_t>>{{1350, 0}, {1349, 0}}));
}

TEST_F(PriceHistoryCommands, SaveAsDefaultIndicatorsWritesTheProfileUnlessReadOnly) {
  Installed();
  // Without a loaded history: no indicator section.
  Control<QPushButton>("BitBtn5")->click();
  EXPECT_TRUE(Sections().empty());
  LoadHistory(60);
  Control<QPushButton>("BitBtn5")->click();
  const std::vector<std::string> sections = Sections();
  EXPECT_NE(std::find(sections.begin(), sections.end(), "INDEX3"), sections.end());
  EXPECT_NE(std::find(sections.begin(), sections.end(), "PD_INDEX_PROFILE"), sections.end());
  EXPECT_EQ(Shown(DialogKind::Message), 0);

  // A read-only file is reported and left as it is.
  const std::string path = platform::NativePath(ProfileFile());
  // Content unlike a saved profile, so that even a partial write would show in the byte comparison
  // at the end.
  ASSERT_TRUE(WriteFileBytes(path, "[OLD]\r\nKey=1\r\n"));
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  Control<QPushButton>("BitBtn5")->click();
  // Write permission returns before the checks, so a failed assertion cannot leave a read-only
  // file behind.
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(Shown(DialogKind::Message, "The file " + ProfileFile() + " is read only!"), 1);
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, "[OLD]\r\nKey=1\r\n");
}

TEST_F(PriceHistoryCommands, PriceDataListsAreSavedAsPdlAndOpenedIntoTheList) {
  Installed();
  // Fields are parted by '*' and the first is the file's path. One entry uses slashes and the
  // other backslashes, and the list must cut both down to the file name: "C:\Quotes\ibm.prn*x"
  // shows as "ibm.prn".
  PortfolioEntries() = {"/data/TIME_SET/daily.txt*/data/TIME_SET*1", "C:\\Quotes\\ibm.prn*x"};
  const std::string folder = ProgramFilePath(kPortfolioDataFolder);
  // The chosen name ends in .txt, yet the list is written to mine.pdl: the extension is replaced,
  // not appended, and no mine.txt appears.
  dialogs_.AnswerText(folder + "mine.txt");
  Control<QPushButton>("BitBtn10")->click();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().kind, DialogKind::SaveFile);
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(folder + "mine.pdl", bytes));
  // Entries are written whole, one to a line, and the last one also ends in CR LF.
  EXPECT_EQ(bytes, "/data/TIME_SET/daily.txt*/data/TIME_SET*1\r\nC:\\Quotes\\ibm.prn*x\r\n");
  EXPECT_FALSE(std::filesystem::exists(platform::NativePath(folder + "mine.txt")));

  // Emptied so that the two rows expected below can come only from the saved file.
  PortfolioEntries().clear();
  dialogs_.AnswerText(folder + "mine.pdl");
  Control<QPushButton>("BitBtn11")->click();
  QListWidget* list = Control<QListWidget>("ListBox1");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(FromQt(list->item(0)->text()), "daily.txt");
  EXPECT_EQ(FromQt(list->item(1)->text()), "ibm.prn");
  list->setCurrentRow(1);
  // The tooltip gives the full path of the chosen row without the "*x" that follows it.
  EXPECT_EQ(FromQt(list->toolTip()), "C:\\Quotes\\ibm.prn");

  // A cancelled choice keeps the list and still refills the box.
  PortfolioEntries().pop_back();
  dialogs_.Answer(platform::mrCancel);
  Control<QPushButton>("BitBtn11")->click();
  // The box held two rows and the entries now hold one, so a count of 1 shows a refill from memory
  // without reading the file, which still has two.
  EXPECT_EQ(list->count(), 1);
  dialogs_.Answer(platform::mrCancel);
  Control<QPushButton>("BitBtn10")->click();
  // The cancelled save added nothing: the earlier list is still the folder's only file.
  EXPECT_EQ(platform::FindFiles(folder, "*"), std::vector<std::string>{"mine.pdl"});
}

}  // namespace
}  // namespace pendrel::test
