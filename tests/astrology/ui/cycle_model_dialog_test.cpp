// The "Edit Cycle Model" dialog run modally as the analyzer runs it: the
// working list and its lines, the weight applied to a selection, new and
// edited events through the events editor, deleting and clearing, events
// read from hypothesis files; and the "Cycle Chart" view of the chosen
// chart.
#include "astrology/ui/cycles/cycle_model_dialog.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astrology/cycles/cycle_history.h"
#include "astrology/cycles/cycle_model_file.h"
#include "astrology/ui/cycles/cycle_chart_view.h"
#include "events/definitions/event_ini.h"
#include "events/definitions/event_templates.h"
#include "events/names/event_display_names.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/picture_paint_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/event_editor_hooks.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// Makes definitions that differ only in object and sign, so two numbers identify an event when the
// tests compare whole definitions. The fields are set through a reference into the event that is
// returned.
TEventDef InSign(int object, int sign) {
  TEventDef e;
  auto& f = StartFromTemplate<0>(e);
  f.P0 = 1;
  f.P1 = ObjectSet{object};
  f.P3 = ObjectSet{sign};
  return e;
}

std::vector<std::string> Lines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.count(); ++i) lines.push_back(FromQt(list.item(i)->text()));
  return lines;
}

// The tests drive the dialog's handlers inside Run and afterwards look at history_, which shows
// what OK or Cancel left in the model. The editor and the file chooser are reached through hooks
// that each test fills with its own lambda.
class CycleModelDialogTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    history_ = std::make_unique<TCir_History>(table_);
    // The weights cover the forms a line must show: a whole number, a negative one, a very large
    // one and a fraction.
    history_->Events = {
        {InSign(0, 1), 2}, {InSign(1, 2), -1}, {InSign(2, 3), 1e10}, {InSign(3, 4), 0.5}};
  }
  void TearDown() override {
    // The hooks outlive the test, while the lambdas put into them refer to its local variables.
    // Left in place, a later call would reach variables that no longer exist.
    EventEditorHooks().EditSingleEvent = nullptr;
    ShellEntryPoints().ChooseHypothesisFiles = nullptr;
  }
  // Runs the dialog as the analyzer does, `drive` acting while it is shown;
  // the modal result that `drive` gives.
  int Run(const std::function<int(TCIR_EditW&)>& drive) {
    // Set only when the dialog really reached the answer. Without it, the checks inside `drive`
    // could be skipped unnoticed.
    bool driven = false;
    dialogs_.AnswerModal([&](QWidget& w) {
      auto* dialog = qobject_cast<TCIR_EditW*>(&w);
      EXPECT_NE(dialog, nullptr);
      // Written as int so that both return statements give the lambda the same type.
      if (dialog == nullptr) return int{platform::mrCancel};
      dialog->show();
      driven = true;
      const int result = drive(*dialog);
      dialog->hide();
      return result;
    });
    // The dialog is given the model itself, not a copy made here, so the caller can see afterwards
    // whether the edits were taken over.
    TCIR_EditW dialog(*history_);
    const int result = platform::ExecModal(dialog);
    EXPECT_TRUE(driven);
    return result;
  }
  // Sets the selected rows and the current row apart from each other. The Current flag moves the
  // current row without touching the selection, which a plain setCurrentRow could replace. `rows`
  // must not be empty, since its first element is read.
  static void Select(TCIR_EditW& d, const std::vector<int>& rows) {
    d.ListBox1->clearSelection();
    for (int row : rows) d.ListBox1->item(row)->setSelected(true);
    d.ListBox1->setCurrentRow(rows.front(), QItemSelectionModel::Current);
  }
  // Writes one section per index, named "Event" and the number, into the models folder, which must
  // exist already. A gap in the indices leaves a gap in the sections.
  void WriteHypothesisFile(const std::string& name, const std::vector<int>& indices) {
    TSpecIniFile ini(ProgramFilePath(kCycleModelFolder) + name);
    ini.WriteInteger("OPTIONS", "NObjMod", 0);
    for (int i : indices)
      WriteEventToIni(InSign(i, i), ini, "Event" + std::to_string(i), 7.0, "h", kNoEventValue,
                      kNoEventValue);
    ASSERT_TRUE(ini.UpdateFile());
  }

  platform::TestDialogs dialogs_;
  // Declared before history_, which is built on it: members are destroyed in reverse order, so the
  // table outlives the history.
  TFindDynamic table_;
  std::unique_ptr<TCir_History> history_;
};

TEST_F(CycleModelDialogTest, ShowsTheModelAndGivesASelectionOneWeight) {
  std::vector<std::string> lines;
  std::vector<TCirEvent> after_ok;
  Run([&](TCIR_EditW& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Cycle Model");
    EXPECT_EQ(d.size(), QSize(599, 349));
    EXPECT_EQ(FromQt(d.BitBtn1->text()), platform::Cp1251(u8"Ред."));
    EXPECT_EQ(FromQt(d.BitBtn3->text()), platform::Cp1251(u8"Новая"));
    EXPECT_EQ(FromQt(d.BitBtn4->text()), platform::Cp1251(u8"Удал."));
    EXPECT_EQ(FromQt(d.BitBtn5->text()), platform::Cp1251(u8"Очист."));
    EXPECT_EQ(FromQt(d.BitBtn8->text()), platform::Cp1251(u8"Чтение гипотез"));
    EXPECT_EQ(d.ListBox1->currentRow(), 0);
    lines = Lines(*d.ListBox1);
    // A click shows the weight of the event clicked.
    d.ListBox1->setCurrentRow(1);
    // The handler is called by hand, because changing the current row from code is not a mouse
    // click.
    d.ListBox1Click();
    EXPECT_EQ(d.NumInp1->Value(), -1);
    // The selection leaves out row 2, so the weight must go to the selected rows and not to the
    // whole range between them.
    Select(d, {0, 1, 3});
    d.NumInp1->SetValue(2.5);
    d.SpeedButton1Click();
    EXPECT_EQ(d.ListBox1->currentRow(), 0);
    d.BitBtn6Click();
    after_ok = d.History.Events;
    return platform::mrOk;
  });
  ASSERT_EQ(lines.size(), 4u);
  // A line is the weight, two blanks and the event's display name.
  EXPECT_EQ(lines[0], "2  " + EventDisplayName(InSign(0, 1), true, "MAXORB"));
  EXPECT_EQ(lines[1].substr(0, 4), "-1  ");
  // Large weights are written out in full, without an exponent: eleven digits and two blanks make
  // the 13 characters.
  EXPECT_EQ(lines[2].substr(0, 13), "10000000000  ");
  EXPECT_EQ(lines[3].substr(0, 5), "0.5  ");
  ASSERT_EQ(history_->Events.size(), 4u);
  const double expected[] = {2.5, 2.5, 1e10, 2.5};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(history_->Events[i].Weight, expected[i]) << i;
  EXPECT_TRUE(history_->Events[2].Definition == InSign(2, 3));
}

TEST_F(CycleModelDialogTest, NewEventsStartFromTheLastEditedDefinition) {
  std::vector<TEventDef> offered;
  int calls = 0;
  // Plays the events editor: it changes the definition in place and returns whether the user
  // accepted. The definition is recorded before the change, so `offered` holds what the dialog
  // handed over.
  EventEditorHooks().EditSingleEvent = [&](TEventDef& def, std::string& name, int name_max, bool) {
    EXPECT_EQ(name_max, 10);
    name = "ignored";
    offered.push_back(def);
    // The user raises the coefficient each time; the third run is cancelled.
    def.COF += 1;
    // The calls count 1, 2, 3, so the first two are accepted and the third is refused.
    return ++calls < 3;
  };
  Run([&](TCIR_EditW& d) {
    // The list is emptied first, so that editing has no event to work on and must not open the
    // editor.
    d.BitBtn5Click();
    EXPECT_EQ(d.ListBox1->count(), 0);
    d.BitBtn1Click();  // nothing to edit
    EXPECT_EQ(calls, 0);
    d.BitBtn3Click();
    d.BitBtn3Click();
    d.BitBtn3Click();  // cancelled: nothing added
    EXPECT_EQ(d.ListBox1->count(), 2);
    d.BitBtn6Click();
    return platform::mrOk;
  });
  ASSERT_EQ(offered.size(), 3u);
  // The first start is the aspects' template, each next one the last edit.
  EXPECT_TRUE(offered[0] == EventTemplates()[2]);
  EXPECT_EQ(offered[1].COF, offered[0].COF + 1);
  EXPECT_EQ(offered[2].COF, offered[0].COF + 2);
  ASSERT_EQ(history_->Events.size(), 2u);
  EXPECT_EQ(history_->Events[0].Weight, 1.0);
  // The stored events carry the coefficient after the edit, +1 and +2; the +3 of the refused third
  // run is lost.
  EXPECT_EQ(history_->Events[0].Definition.COF, offered[0].COF + 1);
  EXPECT_EQ(history_->Events[1].Definition.COF, offered[0].COF + 2);
}

TEST_F(CycleModelDialogTest, EditReplacesOnlyAnAcceptedDefinition) {
  bool accept = false;
  EventEditorHooks().EditSingleEvent = [&](TEventDef& def, std::string&, int, bool) {
    // The definition is overwritten even when the edit is then refused, so the dialog must not let
    // the editor work on the event in its list.
    def = InSign(9, 9);
    return accept;
  };
  Run([&](TCIR_EditW& d) {
    d.ListBox1->setCurrentRow(2);
    d.BitBtn1Click();  // refused: kept
    // The current row survives the refused edit, so the second try below reaches the same event
    // without selecting it again.
    EXPECT_EQ(d.ListBox1->currentRow(), 2);
    accept = true;
    d.BitBtn1Click();
    d.BitBtn6Click();
    return platform::mrOk;
  });
  EXPECT_TRUE(history_->Events[2].Definition == InSign(9, 9));
  EXPECT_TRUE(history_->Events[1].Definition == InSign(1, 2));
  // An edit replaces the definition alone; the weight stays with the event.
  EXPECT_EQ(history_->Events[2].Weight, 1e10);
}

TEST_F(CycleModelDialogTest, CancelKeepsTheModelWhateverWasDone) {
  const std::vector<TCirEvent> before = history_->Events;
  Run([&](TCIR_EditW& d) {
    d.ListBox1->setCurrentRow(1);
    d.BitBtn4Click();
    EXPECT_EQ(d.ListBox1->count(), 3);
    // The event of weight -1 is gone, and the line that was at row 2 has moved up to row 1.
    EXPECT_EQ(Lines(*d.ListBox1)[1].substr(0, 13), "10000000000  ");
    d.BitBtn5Click();
    EXPECT_EQ(d.ListBox1->count(), 0);
    d.BitBtn4Click();  // no selection: nothing
    // With the list empty there is no event to take the weight, and the handler must cope with
    // that as well.
    d.SpeedButton1Click();
    d.BitBtn7Click();
    return platform::mrCancel;
  });
  ASSERT_EQ(history_->Events.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(history_->Events[i].Weight, before[i].Weight);
    EXPECT_TRUE(history_->Events[i].Definition == before[i].Definition);
  }
}

TEST_F(CycleModelDialogTest, HypothesisFilesAppendTheirEventsInFileOrder) {
  std::filesystem::create_directories(platform::NativePath(ProgramFilePath(kCycleModelFolder)));
  // Index 5 is left out on purpose: reading goes from Event0 upwards and stops at the first absent
  // section, so Event6 is not reached.
  WriteHypothesisFile("A.HYP", {0, 1, 2, 3, 4, 6});
  WriteHypothesisFile("B.PRD", {0, 1});
  std::vector<QWidget*> owners;
  ShellEntryPoints().ChooseHypothesisFiles = [&](QWidget* owner, std::vector<std::string>& names) {
    owners.push_back(owner);
    // The chooser's folder does not count: the files are read from the
    // models folder.
    names = {"/elsewhere/A.HYP", "B.PRD", "Missing.HYP"};
    return true;
  };
  // Kept only to compare addresses. The dialog is a local of Run and no longer exists when the
  // comparison is made, so it must not be used through this pointer.
  QWidget* dialog = nullptr;
  Run([&](TCIR_EditW& d) {
    dialog = &d;
    d.BitBtn5Click();
    d.BitBtn8Click();
    d.BitBtn6Click();
    return platform::mrOk;
  });
  ASSERT_EQ(owners.size(), 1u);
  EXPECT_EQ(owners[0], dialog);
  // Five of the first file (up to the missing section 5), two of the second.
  ASSERT_EQ(history_->Events.size(), 7u);
  const int objects[] = {0, 1, 2, 3, 4, 0, 1};
  for (std::size_t i = 0; i < 7; ++i) {
    // The events were written with the value 7.0, yet each one read gets the weight 1 of a new
    // event.
    EXPECT_EQ(history_->Events[i].Weight, 1.0) << i;
    EXPECT_TRUE(history_->Events[i].Definition == InSign(objects[i], objects[i])) << i;
  }
  // A message about the absent third file would raise this count to two; such a file is passed
  // over silently.
  EXPECT_TRUE(dialogs_.Shown().size() == 1u);  // only the dialog itself
}

TEST_F(CycleModelDialogTest, ACancelledChooserReadsNothing) {
  ShellEntryPoints().ChooseHypothesisFiles = [](QWidget*, std::vector<std::string>& names) {
    // A name is filled in although the chooser is cancelled, so the test shows that the return
    // value decides and not the list of names.
    names = {"A.HYP"};
    return false;
  };
  Run([&](TCIR_EditW& d) {
    d.BitBtn8Click();
    EXPECT_EQ(d.ListBox1->count(), 4);
    return platform::mrCancel;
  });
  EXPECT_EQ(history_->Events.size(), 4u);
}

class CycleChartViewTest : public ProgramStateTest {};

TEST_F(CycleChartViewTest, ShowsTheChosenChartAndNothingBeyondTheList) {
  TFindDynamic table;
  // From 1 January to 1 March 2024 is 31 + 29 = 60 days, which makes 61 daily points with both
  // ends counted.
  table.SetTimeRange(DateToCenturies(2024, 1, 1, 0), DateToCenturies(2024, 3, 1, 0));
  ASSERT_EQ(table.Reallocate(61), TReallocation::Done);
  table.History().DLatitude = 40;
  table.History().DLongitude = -74;
  table.ActiveObjects.fill(0);
  for (std::size_t n = 0; n < 10; ++n) table.ActiveObjects[n] = 1;
  TCir_History history(table);
  BuildCycleHistory(history, 1, ProgramCharts()[0]);
  // Index 1 is used below, so the test stops here if the history was built too short.
  ASSERT_GE(history.Charts.size(), 3u);

  TCIR_Chart view;
  EXPECT_EQ(view.windowTitle(), "Cycle Chart");
  EXPECT_TRUE(view.windowFlags() & Qt::WindowStaysOnTopHint);
  // The view holds a plain pointer. The history is declared before it and so outlives it.
  view.History = &history;
  view.RefreshChart();  // -1: nothing
  EXPECT_FALSE(view.ShowsChart());
  EXPECT_EQ(view.ListBox1->count(), 0);

  // Chosen before the view is shown, because showing it is enough to draw the chart; no refresh is
  // called here.
  SelectedCycleChart() = 1;
  view.show();
  EXPECT_TRUE(view.ShowsChart());
  const TCirChart& chart = history.Charts[1];
  // Both sides convert the same stored value in the same way, so they can be compared exactly.
  EXPECT_EQ(view.Positions[1], Real6ToDouble(chart.Astro.Longitudes[1]));
  EXPECT_EQ(view.Switches, history.ObjectSwitches);
  // One line per switched-on object: the ten bodies, the cusps and the node.
  EXPECT_EQ(view.ListBox1->count(), 10 + 12 + 1);
  const QImage wheel = view.YES->Picture();
  // Proves that something was drawn: every third pixel in both directions is tried until one is
  // not white. The mask drops the alpha byte, so opaque white still counts as white.
  bool coloured = false;
  for (int y = 0; y < wheel.height() && !coloured; y += 3)
    for (int x = 0; x < wheel.width() && !coloured; x += 3)
      coloured = (wheel.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_TRUE(coloured);

  // A rebuild with fewer charts: the index beyond the list shows nothing and
  // the list keeps the last chart.
  SelectedCycleChart() = static_cast<int>(history.Charts.size()) + 5;
  view.RefreshChart();
  EXPECT_FALSE(view.ShowsChart());
  EXPECT_EQ(view.ListBox1->count(), 23);
  EXPECT_EQ(view.Positions[1], Real6ToDouble(chart.Astro.Longitudes[1]));
}

}  // namespace
}  // namespace pendrel::test
