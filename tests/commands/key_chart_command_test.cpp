// "Advanced" > "Key Chart Similarity" with the events model editor the
// program keeps: the events of the chosen key charts become the simple
// model, combined chart by chart, and the editor shows that model: its
// formula applied, its names listed, its first event the current one.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <vector>

#include "commands/main_window_commands.h"
#include "event_editors/ui/events_model_editor.h"
#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "main_window_fixture.h"
#include "platform/text_codec_qt.h"
#include "shell/criteria_sources.h"
#include "shell/state_rules/zar_navigation.h"

namespace pendrel {
namespace {

class KeyChartCommand : public test::MainWindowTestBase {
 protected:
  void TearDown() override {
    CriteriaSources() = saved_;
    MainWindowTestBase::TearDown();
  }
  const TCriteriaSources saved_ = CriteriaSources();
};

TEST_F(KeyChartCommand, TheEditorShowsTheModelOfTheChosenCharts) {
  TForm1& w = ShownWithTable(60);
  InstallMainWindowCommands(w);
  // The editor and its hooks, as the start registers them.
  RegisterEventsModelEditor();
  TWW_EdEv& editor = PrepareEventsModelEditor(w);
  // Two events of the first chart, one of the second; any chart will do.
  std::vector<TEventDef> events;
  for (const auto& [kind, chart] : {std::pair{4, 1}, std::pair{0, 1}, std::pair{4, 2}}) {
    TEventDef def = EventTemplates()[static_cast<std::size_t>(kind)];
    def.GrInd = chart;
    events.push_back(def);
  }
  events[0].Fields<4>()->C4 = 17;
  CriteriaSources().ChooseKeyChart = [&events](TEvList& chosen, int& mode) {
    for (const TEventDef& def : events) chosen.Add(def, "", 1, 1e10, 1e10, 2.2);
    mode = 0;
    return true;
  };
  w.Timer1Timer();
  QAction* item = w.KeyChart1;
  ASSERT_TRUE(item->isEnabled());
  item->trigger();

  ASSERT_EQ(w.ModelEvents.Count(), 3);
  const std::vector<std::int32_t> groups = {1, 1, 2};
  const std::string formula = KeyChartFormula(groups, 0);
  EXPECT_EQ(platform::FromQt(w.Edit1->text()), formula);
  EXPECT_EQ(platform::FromQt(editor.VEdit1->toPlainText()), formula);
  EXPECT_EQ(editor.ComboBox1->count(), 3) << "the editor lists the model's names";
  EXPECT_EQ(editor.ComboBox1->currentRow(), 0);
  EXPECT_EQ(editor.GetEventKind(), 4) << "the first event's kind";
  EXPECT_EQ(EventTemplates()[4].Fields<4>()->C4, 17) << "the first event is the current one";
}

TEST_F(KeyChartCommand, ACancelledChooserLeavesTheModel) {
  TForm1& w = ShownWithTable(60);
  InstallMainWindowCommands(w);
  RegisterEventsModelEditor();
  TWW_EdEv& editor = PrepareEventsModelEditor(w);
  w.ModelEvents.Add(EventTemplates()[4], false);
  editor.FillModelList();
  CriteriaSources().ChooseKeyChart = [](TEvList&, int&) { return false; };
  w.Timer1Timer();
  w.KeyChart1->trigger();
  EXPECT_EQ(w.ModelEvents.Count(), 1);
  EXPECT_EQ(editor.ComboBox1->count(), 1);
}

}  // namespace
}  // namespace pendrel
