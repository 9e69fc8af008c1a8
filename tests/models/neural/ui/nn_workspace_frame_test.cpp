// The workspace frame offscreen over a synthetic history: its lists and
// net texts after outputs and criteria are defined, the price-events and
// criteria masters reached through its buttons, the 24-output limit, its
// settings file and its refusal to close while a loop runs.
#include "models/neural/ui/nn_workspace_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <bitset>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/neural/backtest/backtest_record.h"
#include "models/neural/ui/criteria_master.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/price_events_master.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/criteria_sources.h"
#include "shell/run_options.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrOk;

class WorkspaceFrameTest : public WorkspaceFixture {
 protected:
  // The LBC is put four fifths into the history: with 500 bars it is Moment(400), which leaves 100
  // bars after it. The time axis is built last because it needs the table and profile that Init
  // hands over. A failing ASSERT here returns from this helper alone, and the calling test goes
  // on.
  void Start(int bars) {
    Load(bars);
    profile.SetLbc(Moment(bars * 4 / 5));
    // The frame works once the table's astro data are computed.
    ASSERT_TRUE(table.FillBars(false, false));
    frame.Init({&table, nullptr, &profile, nullptr, &results});
    frame.BuildTimeAxis();
  }
  TPD_NN_InfoWindow results;
  platform::TestDialogs dialogs;
  TTPD_NN_Window frame;
};

// Covers the texts that follow a definition. The shape text reads criteria, calculated inputs in
// brackets, hidden units and outputs, so three criteria, nothing calculated yet and one output
// give "3(0)->32->1".
TEST_F(WorkspaceFrameTest, DefinedModelShowsItsListsWeightsAndShape) {
  Start(500);
  ASSERT_EQ(frame.Model->TimeAxis.Count(), 500);
  ASSERT_TRUE(frame.Model->AddOutput(UpDown(2)));
  frame.Model->SetCriteria(YesNoCriteria(3));
  // The tick is called by hand, so the test does not depend on the event loop running before it
  // reads the panels and button states.
  frame.Timer1Timer();
  const TNeuroNet& net = *frame.Model->Net;
  ASSERT_TRUE(net.IsBuilt());
  char weight[64];
  // The expected text is built from the net's own weight count, so the check covers the format and
  // not the number. A net of 1234 weights would read "NN Weight= 1.23 K", with the value padded to
  // five characters.
  std::snprintf(weight, sizeof weight, "NN Weight=%5.2f K",
                static_cast<double>(net.WeightCount()) / 1000);
  EXPECT_EQ(FromQt(frame.Panel9->text()), weight);
  EXPECT_EQ(FromQt(frame.Panel17->text()), "3(0)->32->1");
  EXPECT_TRUE(FromQt(frame.Panel8->text()).starts_with("N. Inp/N. Out="));
  ASSERT_EQ(frame.CheckListBox1->count(), 1);
  EXPECT_EQ(frame.CheckListBox1->ItemText(0), UpDown(2).FullName);
  EXPECT_TRUE(frame.CheckListBox1->Checked(0));
  // One output gives two entries, the neural model's first and the linear model's second, while
  // the output list above holds it once.
  ASSERT_EQ(frame.ComboBoxBSS->count(), 2);
  EXPECT_EQ(FromQt(frame.ComboBoxBSS->itemText(0)), "NN: " + UpDown(2).FullName);
  EXPECT_EQ(FromQt(frame.ComboBoxBSS->itemText(1)), "LIN: " + UpDown(2).FullName);
  EXPECT_EQ(frame.ComboBox5->count(), 1);
  EXPECT_FALSE(frame.GroupBox2->isHidden());
  EXPECT_EQ(frame.ComboBox1->currentIndex(), 0);
  EXPECT_TRUE(frame.SpeedButton1->isEnabled()) << "one output and three criteria can train";
  // The controls the settings file keys on carry their names.
  for (const char* name : {"CheckBox_Show_NN", "SpinEdit_PrL", "LongEditMask1",
                           "NumInp3Reconstruct", "ComboBoxStop", "Panel4", "SpeedButton18"})
    EXPECT_NE(frame.findChild<QWidget*>(name), nullptr) << name;
}

// Drives the whole path from the frame's button through the master and back. The output made in
// the dialog must reach the model and the frame's list without a timer tick of the frame.
TEST_F(WorkspaceFrameTest, PriceEventsMasterAddsAnOutput) {
  Start(300);
  // A name is set first so that the empty name checked at the end shows that adding an output
  // drops it. With the name empty from the start, that check would prove nothing.
  frame.Model->NetFileName = "saved.nn1";
  // The answer has to be registered before the click that opens the dialog, because the click does
  // not return until the dialog has been answered.
  dialogs.AnswerModal([](QWidget& w) {
    // The cast is to a reference, so if another dialog opened it would throw and fail the test
    // instead of going on with a null pointer.
    auto& f = dynamic_cast<TDSS_50Add_New&>(w);
    EXPECT_EQ(f.OutputsDefined, 0);
    f.PageControl1->setCurrentIndex(0);
    f.NumInp1->SetValue(1);
    f.Button1->click();
    // The master's tick is run between adding the event and pressing OK. A click on a disabled
    // button does nothing in Qt, so whatever state the tick brings up to date must be in place
    // first.
    f.Timer1Timer();
    f.BitBtn1->click();
    return f.property("modalResult").toInt();
  });
  frame.SpeedButton3->click();
  ASSERT_EQ(frame.Model->Outputs.size(), 1u);
  EXPECT_EQ(frame.Model->Outputs[0]->FullName, "Price goes up 1.00 %");
  EXPECT_EQ(frame.CheckListBox1->ItemText(0), "Price goes up 1.00 %");
  EXPECT_TRUE(frame.Model->NetFileName.empty());
  // The global pointer to the master must be null again once the dialog has closed, or later code
  // would take it for an open form.
  EXPECT_EQ(DSS_50Add_New(), nullptr);
}

// The master's list is assigned directly instead of being picked by hand, and OK carries it to the
// frame. Three events go in and four come out, and the net's first layer follows the longer list.
TEST_F(WorkspaceFrameTest, CriteriaMasterReplacesTheCriteria) {
  Start(300);
  ASSERT_TRUE(frame.Model->AddOutput(UpDown(2)));
  dialogs.AnswerModal([](QWidget& w) {
    auto& m = dynamic_cast<TTPD_NN_Inputs&>(w);
    m.InputList.Assign(YesNoCriteria(3));
    m.BitBtn1->click();
    return m.property("modalResult").toInt();
  });
  frame.SpeedButton7->click();
  // OK adds the constant cycle the net expects.
  EXPECT_EQ(frame.Model->Criteria.Count(), 4);
  EXPECT_EQ(frame.Model->Net->Topology(), "4->32->1");
}

// Walks up to the limit from just below it. With 23 outputs the button is still enabled, and the
// 24th disables it at the next tick.
TEST_F(WorkspaceFrameTest, TheTwentyFifthOutputCannotBeAdded) {
  Start(100);
  for (int k = 0; k < kMaxNNOutputs - 1; ++k) ASSERT_TRUE(frame.Model->AddOutput(UpDown(1 + k)));
  frame.Timer1Timer();
  EXPECT_TRUE(frame.SpeedButton3->isEnabled());
  // The loop used UpDown(1) to UpDown(23), so 40 gives an output different from those already
  // there.
  ASSERT_TRUE(frame.Model->AddOutput(UpDown(40)));
  frame.Timer1Timer();
  EXPECT_FALSE(frame.SpeedButton3->isEnabled());
  // The action is called directly, going past the disabled button, so this checks that the handler
  // itself holds the limit. No modal answer is registered, and the list of shown dialogs must stay
  // empty.
  frame.DefineOutputActionExecute();
  EXPECT_TRUE(dialogs.Shown().empty()) << "the price-events master did not open";
  EXPECT_EQ(frame.Model->Outputs.size(), 24u);
}

TEST_F(WorkspaceFrameTest, DeletingTheSelectedOutput) {
  Start(100);
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(frame.Model->AddOutput(UpDown(1 + k)));
  frame.Model->NetFileName = "saved.nn1";
  // Row -1 is Qt's value for no current row. The handler must leave both the outputs and the file
  // name alone in that case.
  frame.CheckListBox1->setCurrentRow(-1);
  frame.SpeedButton4Click();
  EXPECT_EQ(frame.Model->Outputs.size(), 3u) << "nothing selected, nothing deleted";
  EXPECT_EQ(frame.Model->NetFileName, "saved.nn1");
  // Row 2 is the last of rows 0 to 2, so the deletion also covers the end of the list, where an
  // index one too high would go wrong.
  frame.CheckListBox1->setCurrentRow(2);
  frame.SpeedButton4Click();
  ASSERT_EQ(frame.Model->Outputs.size(), 2u);
  EXPECT_EQ(frame.CheckListBox1->count(), 2);
  EXPECT_TRUE(frame.Model->NetFileName.empty()) << "the next save asks for a name";
}

// The frame is a fixture member and already exists when the file is written, so the values can
// reach it no earlier than in Start. Keys absent from the file must leave their controls at the
// values the form sets itself.
TEST_F(WorkspaceFrameTest, SettingsWithMissingKeysKeepTheDefaults) {
  // An output stream does not create missing directories, so the folder is made first. The call
  // does no harm when it already exists.
  std::filesystem::create_directories(ProgramFilePath("Ini"));
  {
    // Binary mode keeps the line ends exactly as written on every platform. The block closes the
    // stream, which flushes the text before Start reads it.
    std::ofstream ini(TTPD_NN_Window::SettingsFile(), std::ios::binary);
    ini << "[OPTIONS]\r\nSpinEdit3=5\r\nCheckBox_Show_NN=0\r\nCheckBox_Show_BB=0\r\n";
  }
  Start(100);
  EXPECT_EQ(frame.SpinEdit3->value(), 5);
  EXPECT_EQ(frame.SpinEdit1->value(), 1000);
  EXPECT_EQ(frame.SpinEdit_PrL->value(), 1);
  EXPECT_EQ(frame.LongEditMask1->Value(), 20);
  EXPECT_DOUBLE_EQ(frame.NumInp1->Value(), 0.7);
  EXPECT_EQ(FromQt(frame.ComboBox2->currentText()), "Verify+Test (C+B)");
  EXPECT_EQ(FromQt(frame.ComboBoxStop->currentText()), "Manually Only");
  EXPECT_EQ(FromQt(frame.ComboBox5Reconstruct->currentText()), "Average %X bars after LBC");
  // Neither model shown would show nothing: the net's model is.
  EXPECT_TRUE(frame.CheckBox_Show_NN->isChecked());
  EXPECT_FALSE(frame.CheckBox_Show_BB->isChecked());
  // The net's own switches must agree with the check boxes after the correction, or the frame
  // would show one model and the net use another.
  EXPECT_EQ(frame.Model->Net->Block.UseNN, 1);
  EXPECT_EQ(frame.Model->Net->Block.UseLIN, 0);
}

// A request names a stored model and the net's settings. Three stored criteria and the constant
// cycle give 4, and 12 hidden neurons replace the 32 of the other tests, hence "4(0)->12->1".
TEST_F(WorkspaceFrameTest, ModelRequestSetsTheShownModels) {
  Start(200);
  ASSERT_TRUE(frame.Model->AddOutput(UpDown(2)));
  SaveModel("three.hyp", YesNoCriteria(3));
  TBT_Model_Info model;
  model.Name = "three.hyp";
  model.HiddenNeurons = 12;
  model.ModelChoice = 2;
  ASSERT_EQ(frame.SetInputsFromRequest(model), 0);
  EXPECT_FALSE(frame.CheckBox_Show_NN->isChecked());
  EXPECT_TRUE(frame.CheckBox_Show_BB->isChecked());
  EXPECT_EQ(FromQt(frame.Panel17->text()), "4(0)->12->1");
  EXPECT_EQ(frame.ComboBox1->currentIndex(), 2);
  // A name without a file is refused with -1. The criteria loaded by the request before it must
  // survive, so the count is still 4.
  model.Name = "missing.hyp";
  EXPECT_EQ(frame.SetInputsFromRequest(model), -1);
  EXPECT_EQ(frame.Model->Criteria.Count(), 4);
}

// Two conditions hold the frame open independently: the model's training flag and a Panel4 that is
// not hidden. Each is set alone and then taken back, so neither check can pass on the strength of
// the other.
TEST_F(WorkspaceFrameTest, RefusesToCloseWhileALoopRuns) {
  Start(100);
  EXPECT_TRUE(frame.CanClose());
  frame.Model->Training = 1;
  EXPECT_FALSE(frame.CanClose());
  frame.Model->Training = 0;
  frame.Panel4->show();
  EXPECT_FALSE(frame.CanClose());
  frame.Panel4->hide();
  // After Done the model object can still be read, and its Destroyed flag is what the late tick
  // must respect. A timer event already queued may arrive at this point in the program too.
  frame.Done();
  frame.Timer1Timer();  // nothing after Done
  EXPECT_EQ(frame.Model->Destroyed, 1);
}

TEST_F(WorkspaceFrameTest, InitPutsTheRussianCaptions) {
  Start(100);
  // Looks a name up among labels, buttons, group boxes and actions in turn. Check boxes and tool
  // buttons are found through QAbstractButton. An unknown name gives "missing", which matches no
  // caption and so fails the comparison instead of dereferencing null.
  const auto text = [this](const char* name) -> std::string {
    if (auto* label = frame.findChild<QLabel*>(name)) return FromQt(label->text());
    if (auto* button = frame.findChild<QAbstractButton*>(name)) return FromQt(button->text());
    if (auto* group = frame.findChild<QGroupBox*>(name)) return FromQt(group->title());
    if (auto* action = frame.findChild<QAction*>(name)) return FromQt(action->text());
    return "missing";
  };
  struct Row {
    const char* name;
    const char8_t* caption;
  };
  const Row rows[] = {
      {"Label1", u8"Толщина прогноза"},
      {"CheckBox_Show_NN", u8"Показывать нейромодель"},
      {"GroupBox2", u8"Стиль обучения"},
      {"Label14", u8"баров"},
      {"SpeedButton1", u8"Обучить!"},
      {"SpeedButton18", u8"Стоп"},
      {"BitBtn1", u8"Главное Окно"},
      {"StaticText3", u8"Шаг 3: Обучение"},
      {"OpenClipboard1", u8"Модель из буфф. зоны"},
      {"CreateEditBackTestingScenario1", u8"Создать/Редактировать сценарий тестирования"},
  };
  // FromQt yields program text in its own code page, so the UTF-8 captions of the table are
  // converted to CP1251 before they are compared.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(text(row.name), platform::Cp1251(row.caption));
  }
  EXPECT_EQ(FromQt(frame.ComboBox1->itemText(1)), platform::Cp1251(u8"Только нейросеть"));
}

TEST_F(WorkspaceFrameTest, UseAstroOffHidesTheAstronomicalCriteriaEntries) {
  // The feature set is shared by the whole process, so it is kept here and put back on the last
  // line. The checks are EXPECTs, which let the test run on to that line after a failure.
  const std::bitset<5> saved = RunOptions().FeatureSet;
  // The switch is turned off before Start, and setting up the frame is enough to apply it. A
  // change made later needs the explicit ApplyFeatureSwitches call below.
  SetUseAstro(false);
  Start(100);
  // An entry that does not exist counts as not shown. Two of the hidden entries are looked up
  // again after the switch is turned on, when they must be found and visible.
  const auto shown = [this](const char* name) {
    QAction* action = frame.PopupMenu3->findChild<QAction*>(name);
    return action != nullptr && action->isVisible();
  };
  for (const char* name : {"AddDynamicModel1", "AddGradedSpeedModel1", "AddWaxingWaningModel1",
                           "AddFAMmodelmanually1", "PtolemyAspectsModel1", "Astrology1",
                           "ExtractAstronomicalCycles1", "FAMModel1A", "ermsandFaces1"})
    EXPECT_FALSE(shown(name)) << name;
  for (const char* name :
       {"ExtractCyclesfromSpectrum1", "Autoregression2", "PriceBarProportions1", "Clear1"})
    EXPECT_TRUE(shown(name)) << name;
  EXPECT_FALSE(frame.SpeedButton21->isHidden()) << "Back Testing stays";
  SetUseAstro(true);
  frame.ApplyFeatureSwitches();
  EXPECT_TRUE(shown("ermsandFaces1"));
  EXPECT_TRUE(shown("Astrology1"));
  RunOptions().FeatureSet = saved;
}

// The criteria menu's builder entries: enabled only while their builder is
// registered; a builder's events are appended, or replace the criteria when
// its "Add To List" comes back unchecked; the chooser's list replaces them.
TEST_F(WorkspaceFrameTest, CriteriaBuildersAppendOrReplace) {
  // The registry of builders is global. It is copied, emptied to start from no builders at all,
  // and restored at the end, which also removes the lambdas below before the locals they refer to
  // go out of scope.
  const TCriteriaSources saved = CriteriaSources();
  CriteriaSources() = TCriteriaSources{};
  Start(300);
  ASSERT_TRUE(frame.Model->AddOutput(UpDown(2)));
  frame.Model->SetCriteria(YesNoCriteria(2));
  // Returns the names in list order, so the comparisons below check position as well as content. A
  // result of 0 from rfind with start position 0 means the name begins with that text.
  const auto names = [this] {
    std::vector<std::string> out;
    // Leaving out the constant cycle the net adds.
    for (const TEvListItem& item : frame.Model->Criteria.ItemList()) {
      const std::string name = item.name.value_or("");
      if (name.rfind("Sun ", 0) == 0 || name.rfind("B", 0) == 0) out.push_back(name);
    }
    return out;
  };
  const auto entry = [this](const char* name) {
    QAction* action = frame.PopupMenu3->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  };
  // Makes events numbered from 0 and spaced 90 apart: built("BF", 2) gives BF0 at 0 and BF1 at 90.
  // The second letter of the prefix tells which builder an event came from.
  const auto built = [](const std::string& prefix, int n) {
    TEvList list;
    for (int k = 0; k < n; ++k) {
      TEventDef e;
      MakePositionEvent(0, 0, 0, 90.0 * k, 0, 0, e);
      list.Add(e, prefix + std::to_string(k), 1, 1e10, 1e10, 1);
    }
    return list;
  };

  // The click handler sets the entries' enabled states from the registry, so it is called again
  // after the builders are registered. Triggering a disabled QAction has no effect.
  frame.SpeedButton26Click();
  for (const char* name : {"AddFAMmodelmanually1", "PtolemyAspectsModel1", "Astrology1",
                           "ermsandFaces1", "ExtractCyclesfromSpectrum1"})
    EXPECT_FALSE(entry(name)->isEnabled()) << name;

  int fam_add_to_list = 0;
  int offered = -5;
  // Notes the value that add_to_list came in with, then overwrites it with the answer the test has
  // chosen. The parameter hides the fixture's table, hence this->table in the comparison.
  CriteriaSources().RunFamBuilder = [&](TFindDynamic* table, TPredictorProfile* prof,
                                        TEvList& events, int& add_to_list,
                                        std::vector<std::string>*) {
    EXPECT_EQ(table, &this->table);
    EXPECT_EQ(prof, &profile);
    offered = add_to_list;
    events.AppendFrom(built("BF", 2));
    add_to_list = fam_add_to_list;
    return true;
  };
  // Starts as true, so finding it false later proves both that the builder ran and that the frame
  // passed false.
  bool in_mundo = true;
  CriteriaSources().RunTermsBuilder = [&](TFindDynamic*, TPredictorProfile*, TEvList& events,
                                          bool in_mundo_allowed, int& add_to_list) {
    in_mundo = in_mundo_allowed;
    events.AppendFrom(built("BT", 1));
    add_to_list = 1;
    return true;
  };
  // Puts an event into the list and then reports a cancel, so the test can tell that the frame
  // discards the list when the builder returns false.
  CriteriaSources().RunAspectsBuilder = [&](TEvList& events) {
    events.AppendFrom(built("BA", 1));
    return false;  // cancelled: nothing changes
  };
  CriteriaSources().OpenCriteriaChooser = [&](const QFont&, TEvList& list, TFindDynamic* table,
                                              bool, bool, TChooserOptions*, const std::set<int>&) {
    EXPECT_EQ(table, &this->table);
    list.AppendFrom(built("BC", 2));
    return true;
  };
  frame.SpeedButton26Click();
  for (const char* name :
       {"AddFAMmodelmanually1", "PtolemyAspectsModel1", "Astrology1", "ermsandFaces1"})
    EXPECT_TRUE(entry(name)->isEnabled()) << name;
  // Nothing registered here serves this entry, so it must stay disabled while the other four
  // become enabled.
  EXPECT_FALSE(entry("ExtractCyclesfromSpectrum1")->isEnabled());

  // From here the steps build on each other. Two Sun events gain BF0 and BF1; with 0 the next run
  // leaves just its own BF0 and BF1; the terms builder appends BT0; the cancelled aspects change
  // nothing; the chooser leaves BC0 and BC1.
  fam_add_to_list = 1;
  entry("AddFAMmodelmanually1")->trigger();
  EXPECT_NE(offered, -1) << "the builder offers Add To List";
  EXPECT_EQ(names(), (std::vector<std::string>{"Sun 0", "Sun 1", "BF0", "BF1"}));
  fam_add_to_list = 0;
  entry("AddFAMmodelmanually1")->trigger();
  EXPECT_EQ(names(), (std::vector<std::string>{"BF0", "BF1"}));
  entry("ermsandFaces1")->trigger();
  EXPECT_FALSE(in_mundo) << "a daily history";
  EXPECT_EQ(names(), (std::vector<std::string>{"BF0", "BF1", "BT0"}));
  entry("PtolemyAspectsModel1")->trigger();
  EXPECT_EQ(names(), (std::vector<std::string>{"BF0", "BF1", "BT0"}));
  entry("Astrology1")->trigger();
  EXPECT_EQ(names(), (std::vector<std::string>{"BC0", "BC1"}));
  // "Autoregression" applies the list even when its dialog is cancelled:
  // the inputs are rebuilt and must be calculated again.
  frame.Model->Calculated = 1;
  dialogs.AnswerModal([](QWidget&) { return static_cast<int>(platform::mrCancel); });
  entry("Autoregression2")->trigger();
  EXPECT_EQ(names(), (std::vector<std::string>{"BC0", "BC1"}));
  EXPECT_EQ(frame.Model->Calculated, 0);
  CriteriaSources() = saved;
}

// Start is not used because the state between Init and FillBars is what the first check needs. The
// LBC is again at four fifths, bar 120 of 150.
TEST_F(WorkspaceFrameTest, TimerEnablesByTheModelsState) {
  Load(150);
  profile.SetLbc(Moment(120));
  frame.Init({&table, nullptr, &profile, nullptr, &results});
  frame.BuildTimeAxis();
  frame.Timer1Timer();
  EXPECT_FALSE(frame.isEnabled()) << "astro data not computed yet";
  ASSERT_TRUE(table.FillBars(false, false));
  frame.Timer1Timer();
  EXPECT_TRUE(frame.isEnabled());
  struct Row {
    int outputs, criteria;
    bool start;
  };
  // The rows find the edge of what can train: there must be an output, and one criterion is too
  // few while two suffice. The rows share one model, so the outputs are cleared before each. The
  // last row's two outputs and three criteria stay in place for the checks after the loop.
  for (const Row row : {Row{0, 3, false}, Row{1, 1, false}, Row{1, 2, true}, Row{2, 3, true}}) {
    SCOPED_TRACE(testing::Message() << row.outputs << " outputs, " << row.criteria << " criteria");
    frame.Model->DeleteAllOutputs();
    for (int k = 0; k < row.outputs; ++k) ASSERT_TRUE(frame.Model->AddOutput(UpDown(1 + k)));
    frame.Model->SetCriteria(YesNoCriteria(row.criteria));
    frame.Timer1Timer();
    EXPECT_EQ(frame.SpeedButton1->isEnabled(), row.start);
    EXPECT_EQ(frame.PopupMenu2->findChild<QAction*>("FidingthebestTrainingIntervalfixedLBC1")
                  ->isEnabled(),
              row.start)
        << "the interval search needs a model to train";
    EXPECT_FALSE(frame.SpeedButton19->isEnabled()) << "not calculated";
    EXPECT_FALSE(frame.BitBtn1->isEnabled());
  }
  // The flag is set by hand in place of a real calculation, since the tick decides from the flag
  // which buttons to enable.
  frame.Model->Calculated = 1;
  frame.Timer1Timer();
  EXPECT_TRUE(frame.SpeedButton19->isEnabled());
  EXPECT_TRUE(frame.BitBtn1->isEnabled());
  EXPECT_TRUE(frame.SpeedButton12->isEnabled());
  EXPECT_TRUE(frame.SpeedButton25->isHidden()) << "Pause only while training";
  EXPECT_TRUE(frame.Image3->isHidden());
  // The warning picture was hidden before this count was raised, so the change comes from the
  // count alone.
  frame.Model->LinearResets = 11;
  frame.Timer1Timer();
  EXPECT_FALSE(frame.Image3->isHidden()) << "the unstable linear model's warning";
  frame.CheckBox1->setChecked(true);
  frame.Timer1Timer();
  EXPECT_FALSE(frame.SpeedButton7->isEnabled()) << "locked";
  EXPECT_FALSE(frame.SpeedButton26->isEnabled());
  EXPECT_TRUE(frame.SpeedButton1->isEnabled()) << "a locked model still trains";
  // 3 criteria, 12 inputs, 32 hidden units, 2 outputs.
  frame.Model->InputCount = 12;
  frame.Timer1Timer();
  EXPECT_EQ(FromQt(frame.Panel17->text()), "3(12)->32->2");
}

TEST_F(WorkspaceFrameTest, BadSettingsKeepTheFormsDefaults) {
  std::filesystem::create_directories(ProgramFilePath("Ini"));
  {
    std::ofstream ini(TTPD_NN_Window::SettingsFile(), std::ios::binary);
    // Covers words where numbers belong and a key with an empty value. SpinEdit3 comes last with a
    // good value, to show that a bad key does not stop the keys after it from being read.
    ini << "[OPTIONS]\r\nSpinEdit1=lots\r\nNumInp1=high\r\nComboBox2=x\r\nLongEditMask1=\r\n"
           "SpinEdit3=7\r\n";
  }
  Start(100);
  EXPECT_EQ(frame.SpinEdit1->value(), 1000);
  EXPECT_DOUBLE_EQ(frame.NumInp1->Value(), 0.7);
  EXPECT_EQ(frame.LongEditMask1->Value(), 20);
  EXPECT_EQ(frame.SpinEdit3->value(), 7);
  // Written back and read by a second workspace.
  frame.SpinEdit1->setValue(5000);
  frame.NumInp1->SetValue(0.9);
  ASSERT_TRUE(frame.WriteSettings());
  TTPD_NN_Window second;
  // The second frame shares the table and profile but has nothing in common with the first frame's
  // controls, so the changed values can reach it just through the file. SpinEdit3 was not touched
  // after loading and must survive the round trip as well.
  second.Init({&table, nullptr, &profile});
  EXPECT_EQ(second.SpinEdit1->value(), 5000);
  EXPECT_DOUBLE_EQ(second.NumInp1->Value(), 0.9);
  EXPECT_EQ(second.SpinEdit3->value(), 7);
}

TEST_F(WorkspaceFrameTest, ACodeCallTrainsOneStepAndShowsTheResults) {
  Start(150);
  ASSERT_TRUE(frame.Model->AddOutput(UpDown(1)));
  frame.Model->SetCriteria(YesNoCriteria(3));
  // No tick comes between setting the criteria and this check, so the list must be filled by the
  // rebuild itself. One output gives two rows, both checked.
  ASSERT_EQ(frame.CheckListBox2->count(), 2) << "the stop list follows the rebuild";
  EXPECT_EQ(frame.CheckListBox2->ItemText(0), "NN " + UpDown(1).ShortName);
  EXPECT_TRUE(frame.CheckListBox2->Checked(1));
  frame.CheckBox5->setChecked(true);
  // The argument false marks a call from code. The run is over when the call returns, so the step
  // count, the flag and the buttons can be checked right away.
  frame.SpeedButton1Click(false);
  EXPECT_EQ(frame.Model->Calculated, 1) << "the inputs were calculated first";
  EXPECT_EQ(frame.Model->TotalSteps, 1);
  EXPECT_EQ(frame.Model->Training, 0);
  EXPECT_TRUE(frame.Panel4->isHidden());
  EXPECT_FALSE(frame.SpeedButton1->isHidden());
  EXPECT_TRUE(frame.SpeedButton2->isHidden());
  // This is an ASSERT because the next lines dereference cells of the grid. One output takes two
  // rows, one for each model.
  ASSERT_EQ(results.StringGrid1->rowCount(), 2);
  EXPECT_EQ(FromQt(results.StringGrid1->item(0, 0)->text()), "NN " + UpDown(1).FullName);
  // The correlation may be undefined after a single step, in which case the cell holds "***". R²
  // is looked for just in the other case.
  const QString cell = results.StringGrid1->item(0, 1)->text();
  EXPECT_TRUE(cell.startsWith("r=") || cell == "***") << cell.toStdString();
  if (cell.startsWith("r=")) {
    EXPECT_TRUE(cell.contains(QString::fromUtf8("R\u00B2="))) << cell.toStdString();
  }
  // The all-bars calculation behind "Main Window".
  frame.Timer1Timer();
  // Without this check, a click on a disabled button would pass silently and the count below would
  // fail for no visible reason.
  ASSERT_TRUE(frame.BitBtn1->isEnabled());
  frame.BitBtn1->click();
  EXPECT_EQ(frame.Model->Results[0]->NNAll.Count(), frame.Model->TimeAxis.Count());
  EXPECT_FALSE(frame.BitBtn1->isHidden());
}

// "Main Window" pressed while the view is being calculated (as between the
// training steps) is not dropped: it is served once that calculation ends.
TEST_F(WorkspaceFrameTest, AMainWindowPressDuringAViewCalculationIsServedAfterIt) {
  Start(150);
  ASSERT_TRUE(frame.Model->AddOutput(UpDown(1)));
  frame.Model->SetCriteria(YesNoCriteria(3));
  frame.SpeedButton1Click(false);
  frame.Timer1Timer();
  ASSERT_TRUE(frame.BitBtn1->isEnabled());
  // The reference is kept through the calculations below, so they must refill this list and not
  // replace the result object. It is cleared so that any later count shows new work.
  TQoraDoubleList& all = frame.Model->Results[0]->NNAll;
  all.Clear();
  bool pressed = false;
  const auto kept = frame.Run->Progress;
  // Progress for the view may be reported many times, so the flag lets the click happen once. The
  // press comes from inside the calculation, which is where a user's click would arrive if events
  // were handled between steps.
  frame.Run->Progress = [&](const TNNProgress& p) {
    if (p.Work == TNNWork::View && !pressed) {
      pressed = true;
      frame.BitBtn1->click();
      EXPECT_EQ(all.Count(), 0) << "not while the view's calculation holds the lists";
    }
    return true;
  };
  frame.CalculateRange(0, frame.Model->TimeAxis.Count() - 1);
  // The frame's own handler goes back before the wait, because the postponed calculation reports
  // its progress too.
  frame.Run->Progress = kept;
  ASSERT_TRUE(pressed);
  // The list is still empty after CalculateRange has returned: the press waits for the event loop.
  // qWaitFor below runs that loop for up to five seconds, until the list has a value for every
  // bar.
  EXPECT_EQ(all.Count(), 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return all.Count() == frame.Model->TimeAxis.Count(); }, 5000))
      << "the press was served after the view's calculation";
}

}  // namespace
}  // namespace pendrel::test
