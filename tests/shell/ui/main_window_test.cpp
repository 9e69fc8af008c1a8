/*
 * Exercises the main window together with what it shares with the rest of the program: the per-bar
 * table pointer, the charting panel on that table's history, the options files and the progress
 * window. Each test starts with the table pointer cleared, so a window built then registers its
 * own table, while a table registered beforehand is kept. Windows are locals whose destruction is
 * itself part of one test. The figure options are program-wide too, so the options test first sets
 * values that the files must overturn.
 */
#include "shell/ui/main_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>
#include <memory>

#include "astro_events/options/program_options.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "figures/charting_options.h"
#include "figures/primitive.h"
#include "figures/ui/charting_panel.h"
#include "foundation/files/ini_file.h"
#include "foundation/ui/progress_windows.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"
#include "program_state.h"
#include "shell/startup_hooks.h"
#include "shell/ui/table_progress.h"

namespace pendrel {
namespace {

class MainWindowTest : public test::ProgramStateTest {
 protected:
  // The table pointer is program-wide: a value left over from another test would make the window
  // keep that table instead of registering its own.
  void SetUp() override {
    RegisterComputationHooks();
    ProgramPerBarTable() = nullptr;
  }
  static void AddFigure(TTime_Set& history) {
    auto f = std::make_unique<TPrimitive>(0, 0, &history, 0);
    f->t_min = 10, f->t_max = 30, f->price_min = 1, f->price_max = 2;
    // With as many clicks processed as the figure takes, nothing is left to place. The history
    // then takes ownership of the figure.
    f->ClickProceessed = f->ClickCount;
    history.AddPrimitive(std::move(f));
  }
};

TEST_F(MainWindowTest, ChartingPanelButtonShowsTheOnePanelOnTheMainHistory) {
  TForm1 window;
  TWW_Primitive_Panel* panel = window.ChartingPanel();
  ASSERT_NE(panel, nullptr);
  // The program's per-bar table is the window's own.
  ASSERT_EQ(ProgramPerBarTable(), &window.BarTable());
  TTime_Set& history = ProgramPerBarTable()->History();
  EXPECT_EQ(TForm1::MainHistory(), &history);
  EXPECT_EQ(panel->CurrentTimeSet(), &history);
  EXPECT_FALSE(panel->isVisible());

  // Figures that came with a loaded history, before any change message.
  AddFigure(history);
  AddFigure(history);
  // Nothing has announced the two figures, so opening the panel must itself read the history;
  // hence the count of 2.
  window.SpeedButtonChartPanel->click();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->ListBox1->count(), 2);

  // Hiding must not cost the panel: the second click shows the same object, and the child count of
  // 1 proves that no second panel was made.
  panel->hide();
  window.SpeedButtonChartPanel->click();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(window.ChartingPanel(), panel);
  EXPECT_EQ(window.findChildren<TWW_Primitive_Panel*>().size(), 1);
}

TEST_F(MainWindowTest, TableRegisteredElsewhereIsKeptAndNeverLeftDangling) {
  {
    // The inner scope runs the window's destructor before the pointer checks below.
    TForm1 window;
    ASSERT_NE(ProgramPerBarTable(), nullptr);
  }
  // The window's own table goes with it, and so does the panel's hook.
  EXPECT_EQ(ProgramPerBarTable(), nullptr);
  EXPECT_EQ(TForm1::MainHistory(), nullptr);

  // The history and its table are declared before the window, so both outlive it.
  TTime_Set other{10, 1.0};
  THistoryBarTable table(other);
  ProgramPerBarTable() = &table;
  {
    TForm1 window;
    EXPECT_EQ(ProgramPerBarTable(), &table);
    EXPECT_EQ(window.ChartingPanel()->CurrentTimeSet(), &other);
    AddFigure(other);
    window.SpeedButtonChartPanel->click();
    EXPECT_EQ(window.ChartingPanel()->ListBox1->count(), 1);
  }
  // The window clears only a pointer to its own table; this one still points to a live object.
  EXPECT_EQ(ProgramPerBarTable(), &table);
}

TEST_F(MainWindowTest, OptionsFilesCarryTheFontAndTheFiguresOptions) {
  ASSERT_TRUE(platform::WriteFileAtomic(ProgramOptionsFile(TOptionFile::A),
                                        "[OPTIONS]\r\nUse_Active_Cursor=0\r\n"));
  // FONT_STYLE=1 comes back as bold without italic. The 260 comes back as 4, since 260 = 256 + 4
  // and only the low byte is kept.
  ASSERT_TRUE(platform::WriteFileAtomic(
      ProgramOptionsFile(TOptionFile::B),
      "[OPTIONS]\r\nFONT_NAME=Courier New\r\nFONT_SIZE=14\r\nFONT_STYLE=1\r\n"
      "Primitive_Metka_Color=255\r\nHigh_Low_LookUp_D=260\r\n"));
  // Neither file has a key for this option, so the true checked below can come only from the read.
  ChartingOptions().PD_Charting_Tools_MultiSelection = false;
  TForm1 window;
  // An italic font beforehand shows that reading replaces the style as a whole rather than adding
  // bold to it.
  QFont italic("Serif", 9);
  italic.setItalic(true);
  window.setFont(italic);

  window.ReadProgramOptionsFiles();
  EXPECT_EQ(window.font().family(), "Courier New");
  EXPECT_EQ(window.font().pointSize(), 14);
  EXPECT_TRUE(window.font().bold());
  EXPECT_FALSE(window.font().italic());
  // The figures' options, kept by the same files; a missing fixed key sets
  // its value.
  const TChartingOptions& o = ChartingOptions();
  EXPECT_FALSE(o.Use_Active_Cursor);
  EXPECT_EQ(o.Primitive_Metka_Color1, 255);
  EXPECT_EQ(o.High_Low_LookUp_D, 4);
  EXPECT_TRUE(o.PD_Charting_Tools_MultiSelection);

  window.setFont(QFont("Serif", 11));
  ChartingOptions().Primitive_Metka_Radius = 6;
  // Writing splits the values again: the font lands in file B and the radius in file A. A plain
  // font gives style 0.
  ASSERT_TRUE(window.WriteProgramOptionsFiles());
  TBigIniFile a(ProgramOptionsFile(TOptionFile::A));
  TBigIniFile b(ProgramOptionsFile(TOptionFile::B));
  EXPECT_EQ(b.ReadString("OPTIONS", "FONT_NAME", ""), "Serif");
  EXPECT_EQ(b.ReadString("OPTIONS", "FONT_SIZE", ""), "11");
  EXPECT_EQ(b.ReadString("OPTIONS", "FONT_STYLE", ""), "0");
  EXPECT_EQ(a.ReadString("OPTIONS", "Primitive_Metka_Radius", ""), "6");
}

TEST_F(MainWindowTest, TableReallocatesThroughTheProgressWindow) {
  TForm1 window;
  TProgramTableProgress progress;
  ASSERT_EQ(window.BarTable().Reallocate(600, 0, &progress), TReallocation::Done);
  EXPECT_EQ(DynamicBarCount(), 600);
  EXPECT_FALSE(TT_Progr()->isVisible());
  EXPECT_FALSE(ProgressAborted());

  platform::TestDialogs dialogs;
  // Makes a single allocation fail. The 600 bars are not kept in that case: the count falls to 1,
  // and the message goes to the test dialogs declared just before.
  TFindDynamic::FailNextAllocationForTests();
  EXPECT_EQ(window.BarTable().Reallocate(700, 0, &progress), TReallocation::OutOfMemory);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Out of memory !");
  EXPECT_EQ(dialogs.Shown()[0].caption, "");
  EXPECT_EQ(DynamicBarCount(), 1);
}

// The per-bar fill's remaining time reaches the progress window's line.
TEST_F(MainWindowTest, TableProgressShowsTheRemainingTime) {
  platform::TestClock clock(1000);
  TProgramTableProgress progress;
  progress.Show("", "Fill");
  progress.StartEstimate(100);
  // Half the work, 50 of 100, took 2000 on the clock, so there is time left to announce. Only the
  // start of the text is checked, not the figure.
  clock.Advance(2000);
  progress.UpdateEstimate(50);
  EXPECT_EQ(platform::FromQt(TT_Progr()->Label2->text()).rfind("Wait about ", 0), 0u);
  progress.Close();
}

}  // namespace
}  // namespace pendrel
