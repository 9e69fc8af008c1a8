#include "shell/ui/main_window.h"

#include <gtest/gtest.h>

#include <QToolButton>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "figures/primitive.h"
#include "figures/ui/charting_panel.h"
#include "platform/check_list_box.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"
#include "program_state.h"
#include "shell/startup_hooks.h"

namespace pendrel {
namespace {

class MainWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    RegisterComputationHooks();
    ProgramPerBarTable() = nullptr;
  }
  static void AddFigure(TTime_Set& history) {
    auto f = std::make_unique<TPrimitive>(0, 0, &history, 0);
    f->t_min = 10, f->t_max = 30, f->price_min = 1, f->price_max = 2;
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
  window.SpeedButtonChartPanel->click();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->ListBox1->count(), 2);

  panel->hide();
  window.SpeedButtonChartPanel->click();
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(window.ChartingPanel(), panel);
  EXPECT_EQ(window.findChildren<TWW_Primitive_Panel*>().size(), 1);
}

TEST_F(MainWindowTest, TableRegisteredElsewhereIsKeptAndNeverLeftDangling) {
  {
    TForm1 window;
    ASSERT_NE(ProgramPerBarTable(), nullptr);
  }
  // The window's own table goes with it, and so does the panel's hook.
  EXPECT_EQ(ProgramPerBarTable(), nullptr);
  EXPECT_EQ(TForm1::MainHistory(), nullptr);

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
  EXPECT_EQ(ProgramPerBarTable(), &table);
}

}  // namespace
}  // namespace pendrel
