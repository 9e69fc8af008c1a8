// The model panel of the events model editor: adding, deleting, replacing
// and colouring events, the formula's 'Refresh', the model files and the
// notices to the other windows.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <filesystem>

#include "astro_events/per_bar/dynamic_table.h"
#include "editor_test_defs.h"
#include "event_editors/ui/events_model_editor.h"
#include "event_editors/ui/read_model_dialog.h"
#include "events/definitions/event_ini.h"
#include "events/definitions/event_templates.h"
#include "events/models/formula_models.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/notifications.h"
#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "program_state.h"
#include "shell/shell_entry_points.h"

namespace pendrel {
namespace {

class EventsModelPanelTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.file("DYN"));
    editor_.SetModelMode(&model_, nullptr, nullptr, nullptr, nullptr);
  }
  // Kind-4 events with the lower bounds given, added through the page. Each
  // gets its own upper bound: one left over from the working record could
  // lie below the new lower bound, and the page reads such a pair back in
  // order.
  void AddEvents(std::initializer_list<double> bounds) {
    for (double bound : bounds) {
      editor_.SetCurrentEvent(test::Def<4>([bound](auto& f) {
        f.C4 = bound;
        f.C5 = bound + 10;
      }));
      editor_.BitBtn1->click();
    }
  }
  // A model file of the layout whose sections hold kind-4 events with these
  // lower bounds.
  static void WriteModelFile(const std::string& file, const std::string& formula,
                             std::initializer_list<std::pair<const char*, double>> events,
                             int layout = 2) {
    TSpecIniFile ini(file);
    ini.WriteString("OPTIONS", "FORMULA", formula);
    ini.WriteInteger("OPTIONS", "VERSION_ULE_FILE", layout);
    // "Event<k>" holds the event of L<k + 1>.
    for (const auto& event : events) {
      const double bound = event.second;
      ASSERT_TRUE(WriteEventToIni(
          test::Def<4>([bound](auto& f) { f.C4 = bound; }), ini, event.first, 1.0,
          "L" + std::to_string(std::stoi(event.first + 5) + 1), kNoEventValue, kNoEventValue));
    }
    ASSERT_TRUE(ini.UpdateFile());
  }
  int Notices() const {
    int n = 0;
    for (const auto& [message, arg] : listener_.Heard) n += message == 1343;
    return n;
  }
  platform::TestDialogs dialogs_;
  TEventsList model_;
  TWW_EdEv editor_;
  test::TNoticeRecorder listener_;
};

TEST_F(EventsModelPanelTest, DeletingKeepsASelectionWhileEventsRemain) {
  AddEvents({1, 2, 3});
  ASSERT_EQ(model_.Count(), 3);
  EXPECT_EQ(editor_.ComboBox1->count(), 3);
  EXPECT_EQ(editor_.ComboBox1->currentRow(), 2);
  EXPECT_EQ(editor_.ComboBox1->item(0)->text().left(5), "L1   ");
  EXPECT_EQ(Notices(), 3);
  editor_.BitBtn2->click();
  EXPECT_EQ(model_.Count(), 2);
  EXPECT_EQ(editor_.ComboBox1->currentRow(), 1);
  editor_.ComboBox1->setCurrentRow(0);
  editor_.BitBtn2->click();
  editor_.BitBtn2->click();
  EXPECT_EQ(model_.Count(), 0);
  EXPECT_EQ(editor_.ComboBox1->currentRow(), -1);
  // Nothing selected: nothing deleted, the notice still goes.
  editor_.BitBtn2->click();
  EXPECT_EQ(Notices(), 7);
}

TEST_F(EventsModelPanelTest, AModelWithAnEmptySlotIsEditedAtEachEventsOwnSlot) {
  // A model file whose second event is gone: the list shows L1 and L3.
  const std::string file = dir_.file("DYN/gap.lmd");
  WriteModelFile(file, "L1*L3", {{"Event0", 1}, {"Event2", 3}});
  editor_.LoadModelFile(file);
  ASSERT_EQ(editor_.ComboBox1->count(), 2);
  EXPECT_EQ(editor_.ComboBox1->item(1)->text().left(5), "L3   ");
  // The second line is the event of L3.
  editor_.ComboBox1->setCurrentRow(1);
  editor_.SelectModelEvent();
  EXPECT_EQ(EventTemplates()[4].Fields<4>()->C4, 3);
  // Replacing it changes L3 and leaves the empty slot empty.
  editor_.SetCurrentEvent(test::Def<4>([](auto& f) {
    f.C4 = 7;
    f.C5 = 20;
  }));
  editor_.BitBtn3->click();
  ASSERT_TRUE(model_.Occupied(2));
  EXPECT_FALSE(model_.Occupied(1));
  TEventDef third;
  model_.GetEvent(2, third);
  EXPECT_EQ(third.Fields<4>()->C4, 7);
  EXPECT_EQ(editor_.ComboBox1->currentRow(), 1);
  TEventDef first;
  model_.GetEvent(0, first);
  EXPECT_EQ(first.Fields<4>()->C4, 1);
}

// "Read Model" on a file whose layout is no events list: the reader's
// message names the file, and the model, its formula and its list stay as
// they were loaded before.
TEST_F(EventsModelPanelTest, AFileThatIsNoEventsListIsRefusedWithTheReadersMessage) {
  const std::string good = dir_.file("DYN/good.lmd");
  const std::string bad = dir_.file("DYN/other.lmd");
  WriteModelFile(good, "L1+L2", {{"Event0", 1}, {"Event1", 2}});
  WriteModelFile(bad, "L9", {{"Event0", 9}}, 5);
  ASSERT_TRUE(editor_.LoadModelFile(good));
  ASSERT_EQ(model_.Count(), 2);
  // The dialog of "Read Model" on its folder page, the file chosen there.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = static_cast<TDD_GetHypFile&>(w);
    d.PageControl1->setCurrentWidget(d.TabSheet1);
    const auto found = d.ListBox1->findItems("other", Qt::MatchStartsWith);
    if (found.isEmpty()) return static_cast<int>(platform::mrCancel);
    d.ListBox1->setCurrentItem(found.front());
    d.Timer1Timer();
    d.BitBtn1->click();
    return d.property("modalResult").toInt();
  });
  dialogs_.ClearShown();
  editor_.BitBtn21->click();
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].kind, platform::DialogKind::Message);
  const std::string& message = dialogs_.Shown()[1].text;
  EXPECT_NE(message.find("other.lmd"), std::string::npos) << message;
  EXPECT_NE(message.find("is not an events list"), std::string::npos) << message;
  EXPECT_EQ(model_.Count(), 2);
  EXPECT_EQ(model_.FileName, good);
  EXPECT_EQ(editor_.VEdit1->toPlainText(), "L1+L2");
  EXPECT_EQ(editor_.ComboBox1->count(), 2);
  TEventDef first;
  model_.GetEvent(0, first);
  EXPECT_EQ(first.Fields<4>()->C4, 1);
}

TEST_F(EventsModelPanelTest, ReplaceKeepsTheEventsColour) {
  AddEvents({1, 2});
  TEventDef first;
  model_.GetEvent(0, first);
  editor_.ComboBox1->setCurrentRow(0);
  TEventDef page = test::Def<4>([](auto& f) { f.C4 = 2; });
  page.C = 0x123456;
  editor_.SetCurrentEvent(page);
  editor_.BitBtn3->click();
  TEventDef replaced;
  model_.GetEvent(0, replaced);
  EXPECT_EQ(replaced.C, first.C);
  EXPECT_EQ(replaced.Fields<4>()->C4, 2);
  EXPECT_EQ(editor_.ComboBox1->currentRow(), 0);
}

TEST_F(EventsModelPanelTest, RefreshUpperCasesAndSaveKeepsTheMemosCase) {
  AddEvents({1, 2});
  editor_.VEdit1->setPlainText("l1*\nl2");
  editor_.BitBtn4->click();
  EXPECT_EQ(editor_.Formula, "L1*L2");
  dialogs_.AnswerText(dir_.file("DYN/saved"));
  editor_.BitBtnSave->click();
  const std::string file = dir_.file("DYN/saved.LMD");
  const TSpecIniFile ini(file);
  EXPECT_EQ(ini.ReadString("OPTIONS", "FORMULA", ""), "l1*l2");

  // Loaded back into another model, the same events and formula.
  TEventsList other;
  TWW_EdEv second;
  second.SetModelMode(&other, nullptr, nullptr, nullptr, nullptr);
  second.LoadModelFile(file);
  ASSERT_EQ(other.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    TEventDef a, b;
    model_.GetEvent(i, a);
    other.GetEvent(i, b);
    EXPECT_EQ(a, b) << i;
  }
  EXPECT_EQ(second.VEdit1->toPlainText(), "l1*l2");
  EXPECT_EQ(second.Formula, "L1*L2") << "loading takes the formula through 'Refresh'";
  EXPECT_EQ(second.ComboBox1->currentRow(), 0);
}

TEST_F(EventsModelPanelTest, ClearEmptiesTheModelAndResetsTheMemo) {
  AddEvents({1});
  model_.FileName = "x.lmd";
  editor_.VEdit1->setPlainText("L1+L2");
  editor_.BitBtnClear->click();
  EXPECT_EQ(model_.Count(), 0);
  EXPECT_EQ(model_.FileName, "");
  EXPECT_EQ(editor_.VEdit1->toPlainText(), "L1");
  EXPECT_EQ(editor_.ComboBox1->count(), 0);
}

TEST_F(EventsModelPanelTest, SaveAsAsksForTheNameAndARedOnlyFileIsRefused) {
  AddEvents({1});
  dialogs_.AnswerText(dir_.file("DYN/named.lmd"));
  dialogs_.AnswerText("Tide^Moon");
  editor_.BitBtn22->click();
  const TSpecIniFile ini(dir_.file("DYN/named.LMD"));
  EXPECT_EQ(ini.ReadString("OPTIONS", "USERNAME", ""), "Tide^Moon");

  const std::string locked = dir_.file("DYN/locked.LMD");
  ASSERT_TRUE(model_.SaveToFile(locked, "L1"));
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read);
  model_.FileName = locked;
  dialogs_.ClearShown();
  editor_.VEdit1->setPlainText("L1*2");
  editor_.BitBtnSave->click();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().back().kind, platform::DialogKind::Message);
  const TSpecIniFile kept(locked);
  EXPECT_EQ(kept.ReadString("OPTIONS", "FORMULA", ""), "L1");
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

TEST_F(EventsModelPanelTest, EfficiencyTestTakesTheYesNoFormOrSaysWhyNot) {
  TFindDynamic table;
  editor_.SetModelMode(&model_, &table, nullptr, nullptr, nullptr);
  std::vector<TEventDef> opened;
  ShellEntryPoints().OpenEfficiencyTest = [&](const TEventDef& event, TFindDynamic& t, const QFont&,
                                              TPrice_Ev_TTime_Set*, TPredictorProfile*) {
    EXPECT_EQ(&t, &table);
    opened.push_back(event);
  };
  // A planetary phase has no yes/no form.
  editor_.SetCurrentEvent(test::Def<7>([](auto&) {}));
  editor_.BitBtn12Click();
  EXPECT_TRUE(opened.empty());
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text,
            "It\"s possible to create the efficiency test for instantanious events ONLY: like "
            "culmination (not aspect in orb), ingress (not position into) e.t.c.\r\n So please "
            "define the event accurately!");
  // A position range becomes the moment of entering it.
  editor_.SetCurrentEvent(test::Def<4>([](auto& f) {
    f.C4 = 1;
    f.C5 = 2;
  }));
  editor_.BitBtn12Click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].CM, 1);
  EXPECT_EQ(opened[0].Fields<4>()->C5, opened[0].Fields<4>()->C4);
  ShellEntryPoints().OpenEfficiencyTest = nullptr;
}

// One astrological event chosen in the model's list: its own test, on the
// event as it stands, graded or not; the events test no more.
TEST_F(EventsModelPanelTest, EfficiencyTestOfOneChosenAstroEventIsItsOwnTest) {
  TFindDynamic table;
  editor_.SetModelMode(&model_, &table, nullptr, nullptr, nullptr);
  int events_tests = 0;
  std::vector<TEventDef> astro;
  ShellEntryPoints().OpenEfficiencyTest = [&](const TEventDef&, TFindDynamic&, const QFont&,
                                              TPrice_Ev_TTime_Set*,
                                              TPredictorProfile*) { ++events_tests; };
  ShellEntryPoints().OpenAstroEventEfficiencyTest = [&](const TEventDef& event, TFindDynamic& t,
                                                        TPrice_Ev_TTime_Set*, const QFont&) {
    EXPECT_EQ(&t, &table);
    astro.push_back(event);
  };
  AddEvents({1, 2});
  ASSERT_EQ(editor_.ComboBox1->selectedItems().size(), 1);
  editor_.BitBtn12Click();
  ASSERT_EQ(astro.size(), 1u);
  EXPECT_EQ(astro[0].T, 4);
  EXPECT_EQ(astro[0].CM, 0) << "the graded position as it is";
  EXPECT_EQ(astro[0].Fields<4>()->C4, 2) << "the chosen second line, not the first";
  EXPECT_EQ(astro[0].Fields<4>()->C5, 12);
  EXPECT_EQ(events_tests, 0);
  // The first line chosen while the page still shows the second: the line's
  // event, not the page's.
  editor_.ComboBox1->setCurrentRow(0);
  editor_.BitBtn12Click();
  ASSERT_EQ(astro.size(), 2u);
  EXPECT_EQ(astro[1].Fields<4>()->C4, 1);
  EXPECT_EQ(EventTemplates()[4].Fields<4>()->C4, 2);
  // Nothing chosen: the events test of the yes/no form, as before.
  editor_.ComboBox1->clearSelection();
  editor_.BitBtn12Click();
  EXPECT_EQ(events_tests, 1);
  EXPECT_EQ(astro.size(), 2u);
  ShellEntryPoints().OpenEfficiencyTest = nullptr;
  ShellEntryPoints().OpenAstroEventEfficiencyTest = nullptr;
}

TEST_F(EventsModelPanelTest, AModelChangedElsewhereIsListedAgain) {
  AddEvents({1, 2});
  editor_.show();
  model_.Clear();
  BroadcastToForms(1343, 0, 0);
  EXPECT_EQ(editor_.ComboBox1->count(), 0);
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

TEST_F(EventsModelPanelTest, CalendarClicksTheDesignerButtonWithItsTagAndResetsIt) {
  QPushButton designer;
  std::vector<int> tags;
  QObject::connect(&designer, &QPushButton::clicked,
                   [&] { tags.push_back(designer.property("tag").toInt()); });
  editor_.SetModelMode(&model_, nullptr, nullptr, nullptr, &designer);
  AddEvents({1});
  editor_.Timer1Timer();
  editor_.BitBtn35->click();
  EXPECT_EQ(tags, std::vector<int>{0});
  editor_.DesignerClick(100);
  EXPECT_EQ(tags, (std::vector<int>{0, 100}));
  EXPECT_EQ(designer.property("tag").toInt(), 0);
}

}  // namespace
}  // namespace pendrel
