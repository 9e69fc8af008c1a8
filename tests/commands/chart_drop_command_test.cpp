// Cycles of the Spectrum Analyzer, opened from the main window's menu,
// dropped from its list onto the main chart.
#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QTabWidget>

#include "command_fixture.h"
#include "commands/main_window_commands.h"
#include "events/models/event_models.h"
#include "foundation/program/program_flags.h"
#include "models/spectrum/cycle_extraction.h"
#include "models/spectrum/periodogram.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/check_list_box.h"
#include "shell/ui/chart_drop.h"

namespace pendrel::test {
namespace {

// Drags checked cycles from the Spectrum window to the main chart and looks at what the drop
// leaves behind: events in the shared clipboard and a placement flag. That clipboard is
// program-wide, so TearDown empties it before the base teardown runs; otherwise a later test would
// start with this wave in it.
class ChartDropCommand : public CommandWindowTest {
 protected:
  void TearDown() override {
    ClearEventsClipboard();
    CommandWindowTest::TearDown();
  }
};

TEST_F(ChartDropCommand, TheAnalyzersCyclesBecomeItsWave) {
  TForm1& w = Shown();
  InstallMainWindowCommands(w);
  LoadHistory(300);
  w.BarTable().BarsFilled = true;
  RegisterSpectrumAnalyzerWindow();
  w.Timer1Timer();
  ASSERT_TRUE(Enabled("Spectrum"));
  Control<QAction>("Spectrum")->trigger();
  QPointer<RUR_S29N1> spectrum = SpectrumAnalyzer();
  ASSERT_FALSE(spectrum.isNull());
  spectrum->ComboBox2->setCurrentIndex(kAllPointsMode);
  spectrum->CycleTexts = {CycleLineText(50, 100), CycleLineText(20, 200)};
  spectrum->RefreshCycleList();
  spectrum->ListBox1->SetChecked(0, true);
  spectrum->ListBox1->SetChecked(1, true);
  // Emptied right before the drag, so the 2 events counted at the end can only come from the drop.
  ClearEventsClipboard();

  // Without a current cycle the chart refuses the drag.
  spectrum->ListBox1->setCurrentRow(-1);
  EXPECT_FALSE(ChartDropAccepted(spectrum->ListBox1));
  spectrum->ListBox1->setCurrentRow(0);
  ASSERT_TRUE(ChartDropAccepted(spectrum->ListBox1));
  // Starts at 0 so that the 1 expected below shows the drop has set it.
  Program().UlePlacement = 0;
  w.PageControl1->setCurrentIndex(0);
  ChartDrop(w, spectrum->ListBox1);
  EXPECT_EQ(Program().UlePlacement, 1);
  EXPECT_EQ(EventsClipboard().Count(), 2);
  // RegisterKept did not make this window, so opened_ does not free it.
  delete spectrum.data();
}

}  // namespace
}  // namespace pendrel::test
