// The frame's input sets offscreen: the FAM sub-menus' position cycles, the
// aspect sets, the library models, Delete All with an empty clipboard, the
// criteria button's hold on rebuilding, one event from the events editor,
// cycles dropped from a Spectrum Analyzer, Sort Inputs and the non-linear
// spectrum of the cycle inputs.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "events/definitions/event_operations.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/ui/nonlin_spectrum_window.h"
#include "models/neural/workspace/input_sets.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "shell/criteria_sources.h"
#include "shell/ui/event_editor_hooks.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// Stands in for the main window and keeps the two messages the sort test compares, with their
// arguments and in order of arrival. Other messages are accepted and dropped, so unrelated traffic
// does not disturb the comparison.
class RecordingHost : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override {
    if (message == 1410 || message == 1411) sent.push_back({message, arg1, arg2});
    return true;
  }
  std::vector<std::array<std::intptr_t, 3>> sent;
};

// A Spectrum Analyzer as the drop sees it: its cycle list and metric.
class FakeAnalyzer : public TForm, public TSpectrumCycleSource {
 public:
  // The list is a child of the form because a drop hands over just the list, and the analyzer has
  // to be found from it. Qt's parent ownership also deletes the list with the form.
  FakeAnalyzer() {
    auto* layout = new QVBoxLayout(this);
    List = new TCheckListBox(this);
    layout->addWidget(List);
  }
  int ChosenMetric() const override { return Metric; }
  // Counts the calls, so a test can tell a refused drop from an accepted one, and passes the
  // cycles on through the shared events clipboard.
  void PutSelectedCyclesOnClipboard() override {
    ++clicks;
    CopyToEventsClipboard(Cycles);
  }
  TCheckListBox* List;
  // A value of -1 stands for no metric chosen, which makes the frame refuse the drop.
  int Metric = 0;
  int clicks = 0;
  TEvList Cycles;
};

// The frame is declared last and so destroyed first, while the host and results window it points
// to still exist.
class InputSetsFrameTest : public WorkspaceFixture {
 protected:
  // Leaves a model with one output, the given number of named Sun events and an enabled criteria
  // button. The LBC is bar 160 of 200. The output is added before the criteria are set, and the
  // tick comes last because it is what enables the button.
  void Start(int criteria = 3) {
    Load(200);
    profile.SetLbc(Moment(160));
    profile.SetVerifyEnd();
    ASSERT_TRUE(table.FillBars(false, false));
    frame.Init({&table, &host, &profile, nullptr, &results});
    frame.BuildTimeAxis();
    ASSERT_TRUE(frame.Model->AddOutput(UpDown(1)));
    frame.Model->Net->Block.OrbDriver = kOrbDriverNone;
    frame.Model->SetCriteria(YesNoCriteria(criteria));
    frame.Timer1Timer();
    ASSERT_TRUE(frame.SpeedButton7->isEnabled());
  }
  // A function that returns a value cannot use ASSERT, so a missing entry is reported here by name
  // before the caller uses the pointer.
  QAction* Entry(const char* name) {
    QAction* action = frame.PopupMenu3->findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  // Per body, the angles of the position events (kind 8) of the criteria.
  std::map<int, std::vector<double>> Positions() {
    std::map<int, std::vector<double>> out;
    for (const TEvListItem& item : frame.Model->Criteria.ItemList()) {
      const auto* f = item.event.Fields<8>();
      // Fields<8>() gives null for events of another kind. Events with a name are left out too,
      // which keeps the Sun events set up by Start from being counted as cycles.
      if (f == nullptr || !item.name.value_or("").empty()) continue;
      ObjectSet first, second;
      CollectEventObjects(item.event, first, second, true);
      // Each match stores a 0, so the length of a body's vector is what carries the information:
      // the number of events that involve the body.
      for (int b = 0; b < 40; ++b)
        if (second.Contains(b) || first.Contains(b)) out[b].push_back(0);
    }
    return out;
  }
  int Count() const { return frame.Model->Criteria.Count(); }

  RecordingHost host;
  TPD_NN_InfoWindow results;
  platform::TestDialogs dialogs;
  TTPD_NN_Window frame;
};

TEST_F(InputSetsFrameTest, FamSubMenusAddAPositionCyclePerOrbStepAndBody) {
  Start();
  // The steps are the full circle divided by the orb: 360 / 15 = 24 for PlanetsOrb151, 360 / 8 =
  // 45 for PlanetsOrb81 and 360 / 60 = 6 for MoonOrb601. With five bodies, 24 steps make 120
  // events, and the constant cycle makes 121.
  struct Case {
    const char* item;
    std::vector<int> bodies;
    int steps;
  } cases[] = {
      {"PlanetsOrb151", {0, 2, 3, 4, 5}, 24},
      {"PlanetsOrb81", {0, 2, 3, 4, 5}, 45},
      {"MoonOrb601", {1}, 6},
      {"PlanetsOrb103", {0, 2, 3, 4, 5}, 36},
      {"PlanetsOrb52", {2, 3, 4, 5, 6, 7, 8, 9}, 72},
      {"Moon1", {1}, 6},
  };
  // The entries append to the criteria, so the list is cleared first or the counts would add up
  // from case to case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Entry("Clear1")->trigger();
    Entry(c.item)->trigger();
    const auto positions = Positions();
    // The map is walked in ascending order of body, so the result can be compared directly with
    // the sorted lists in the table.
    std::vector<int> bodies;
    for (const auto& [body, angles] : positions) {
      bodies.push_back(body);
      EXPECT_EQ(static_cast<int>(angles.size()), c.steps) << body;
    }
    EXPECT_EQ(bodies, c.bodies);
    // The constant cycle the net expects is there too.
    EXPECT_EQ(Count(), static_cast<int>(c.bodies.size()) * c.steps + 1);
  }
  // Every item of the three sub-menus is there.
  for (const char* name :
       {"PlanetsOrb101", "PlanetsOrb51", "MoonOrb301", "PlanetsOrb152", "PlanetsOrb83",
        "PlanetsOrb53", "PlanetsOrb153", "PlanetsOrb102", "PlanetsOrb82", "MoonOrb101"})
    EXPECT_NE(frame.PopupMenu3->findChild<QAction*>(name), nullptr) << name;
}

TEST_F(InputSetsFrameTest, AspectSetsAppendTheStandardAspects) {
  Start();
  // The aspect events (kind 2) of the criteria, with and without the Moon.
  const auto aspects = [this](bool moon) {
    // Collects the orb of each aspect event on the wanted side of the Moon, which is body 1 and
    // may stand in either of the two object sets.
    std::vector<double> orbs;
    for (const TEvListItem& item : frame.Model->Criteria.ItemList()) {
      const auto* f = item.event.Fields<2>();
      if (f == nullptr) continue;
      if ((f->A1.Contains(1) || f->A4.Contains(1)) == moon) orbs.push_back(f->A6);
    }
    return orbs;
  };
  frame.Orb151Click();
  TEvList expected;
  AddAspectInputs(expected, 15);
  // Without this check, two empty lists would compare equal and the test would pass with no
  // aspects at all.
  ASSERT_GT(expected.Count(), 0);
  // Comparing with a vector of equal values checks two things at once: how many aspects were
  // added, and that each has the orb 15.
  EXPECT_EQ(aspects(false), std::vector<double>(static_cast<std::size_t>(expected.Count()), 15));
  EXPECT_TRUE(aspects(true).empty());
  frame.MoonOrb602Click();
  TEvList moon;
  AddMoonAspectInputs(moon, 60);
  ASSERT_GT(moon.Count(), 0);
  EXPECT_EQ(aspects(true), std::vector<double>(static_cast<std::size_t>(moon.Count()), 60));
  // The three Sun events, the two sets and one constant cycle.
  EXPECT_EQ(Count(), 3 + expected.Count() + moon.Count() + 1);
}

TEST_F(InputSetsFrameTest, DeleteAllThenAnEmptyClipboardLeavesNoInputs) {
  Start();
  // The flag is raised by hand so that its return to 0 shows the inputs were really rebuilt, even
  // though the new list is empty.
  frame.Model->Calculated = 1;
  ClearEventsClipboard();
  Entry("Clear1")->trigger();
  // An empty clipboard adds no events, and the constant cycle must not be added on its own either,
  // so the count is 0 and not 1.
  Entry("AddModelfromClipboard1")->trigger();
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(frame.Model->Calculated, 0);
  frame.ShowNetInfo();
  EXPECT_EQ(FromQt(frame.Panel8->text()), "No Inputs");
}

TEST_F(InputSetsFrameTest, LibraryModelsAndTheirMissingFile) {
  Start();
  std::vector<std::string> messages;
  // Messages are collected in place of being shown, so their text and number can be checked. The
  // count of one at the end also proves that the successful load reported nothing.
  frame.OnMessage = [&](const std::string& text) { messages.push_back(text); };
  const int before = Count();
  frame.AddLibraryModel("stand_graded_speed.hyp");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Can not find file " + ProgramFilePath("Lib") + "stand_graded_speed.hyp");
  EXPECT_EQ(Count(), before);
  // Found whatever the case of its name.
  SaveModel("STAND_GRADED_SPEED.HYP", YesNoCriteria(4));
  // The menu entry looks for the lower-case name while the file was saved in upper case. The three
  // criteria from Start, four from the file and the constant cycle make 8.
  Entry("Planets1")->trigger();
  // With the constant cycle the list lacked.
  EXPECT_EQ(Count(), before + 4 + 1);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(InputSetsFrameTest, WithTheCriteriaButtonHiddenTheListChangesButTheNetStays) {
  Start();
  // Kept to compare identity: a rebuild would put another net in its place. It is not
  // dereferenced.
  const TNeuroNet* net = frame.Model->Net.get();
  const int inputs = frame.Model->Inputs->Count();
  frame.Model->Calculated = 1;
  // A hidden criteria button holds back the rebuild. The criteria list grows while the net, its
  // inputs and the calculated flag stay as they were, so list and net differ in length for a
  // while.
  frame.SpeedButton7->hide();
  frame.Orb101Click();
  EXPECT_GT(Count(), inputs + 10);
  EXPECT_EQ(frame.Model->Net.get(), net);
  EXPECT_EQ(frame.Model->Inputs->Count(), inputs);
  EXPECT_EQ(frame.Model->Calculated, 1);
  frame.SpeedButton7->show();
  // Once the button is back, the next change rebuilds from the whole list, including the events
  // added while it was hidden. Input and criteria counts agree again.
  frame.Orb101Click();
  EXPECT_EQ(frame.Model->Inputs->Count(), Count());
  EXPECT_EQ(frame.Model->Calculated, 0);
}

TEST_F(InputSetsFrameTest, OneEventFromTheEventsEditor) {
  Start();
  // The hook is global, and the replacement refers to locals of this test, so the saved one is put
  // back at the end.
  const auto saved = EventEditorHooks().EditSingleEvent;
  bool ok = false;
  // Fills in the event and its name even when it reports a cancel, so the first trigger shows that
  // the frame ignores both. The flag is captured by reference, so setting it to true changes the
  // answer to the second trigger.
  EventEditorHooks().EditSingleEvent = [&](TEventDef& def, std::string& name, int, bool) {
    MakePositionEvent(0, 0, 4, 45, 0, 0, def);
    name = "Mars 45";
    return ok;
  };
  const int before = Count();
  Entry("Astrologyaddoneevent1")->trigger();
  EXPECT_EQ(Count(), before);
  ok = true;
  Entry("Astrologyaddoneevent1")->trigger();
  // The event, and the constant cycle the list lacked.
  ASSERT_EQ(Count(), before + 2);
  // The count taken beforehand is also the index of the first new event. The edited event comes
  // there, and the constant cycle follows it.
  EXPECT_EQ(frame.Model->Criteria.ItemList()[static_cast<std::size_t>(before)].name.value_or(""),
            "Mars 45");
  EventEditorHooks().EditSingleEvent = saved;
}

TEST_F(InputSetsFrameTest, CyclesDropOnlyFromAnAnalyzerWithAMetric) {
  Start();
  FakeAnalyzer analyzer;
  analyzer.List->AddItem("Cycle 30.0");
  analyzer.List->setCurrentRow(0);
  // Has the same item and selection as the analyzer's list but no analyzer around it, so its
  // refusal can be due to nothing else.
  TCheckListBox stray;
  stray.AddItem("Cycle 30.0");
  stray.setCurrentRow(0);
  EXPECT_TRUE(frame.StaticText2DragOver(analyzer.List));
  EXPECT_FALSE(frame.StaticText2DragOver(&stray));
  // The form itself is refused too: the source of the drag has to be its cycle list.
  EXPECT_FALSE(frame.StaticText2DragOver(&analyzer));
  analyzer.Metric = -1;
  EXPECT_FALSE(frame.StaticText2DragOver(analyzer.List));
  // The drop makes the same test as the drag-over. With no metric it must not even ask the
  // analyzer for its cycles.
  frame.StaticText2DragDrop(analyzer.List);
  EXPECT_EQ(analyzer.clicks, 0);
  analyzer.Metric = 2;
  analyzer.List->setCurrentRow(-1);
  EXPECT_FALSE(frame.StaticText2DragOver(analyzer.List));
  analyzer.List->setCurrentRow(0);
  frame.CheckBox1->setChecked(true);  // locked
  EXPECT_FALSE(frame.StaticText2DragOver(analyzer.List));
  frame.CheckBox1->setChecked(false);

  // The drop replaces the criteria by the analyzer's cycles.
  analyzer.Cycles = YesNoCriteria(2);
  frame.Break = true;  // no training run here
  frame.StaticText2DragDrop(analyzer.List);
  EXPECT_EQ(analyzer.clicks, 1);
  std::vector<std::string> names;
  // Start had set "Sun 0" to "Sun 2". The missing "Sun 2" shows that the list was replaced, since
  // the other two names occur in both lists. Events without a name are passed over.
  for (const TEvListItem& item : frame.Model->Criteria.ItemList())
    if (item.name) names.push_back(*item.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Sun 0", "Sun 1"}));
}

class SortInputsTest : public InputSetsFrameTest {
 protected:
  // The net's first output with input k alone at 1, every other at 0.
  double Response(std::int32_t k) {
    // Runs the net over the single bar at the LBC with all scales at 1. The index k picks the
    // input that is set to 1; the spectrum test below passes -1 to use the real inputs.
    TNNWorkspace& ws = *frame.Model;
    std::vector<double> scales(static_cast<std::size_t>(ws.Inputs->Count()), 1.0);
    std::vector<double> values(ws.Net->ValuesRoom());
    EXPECT_TRUE(ws.Net->Forward(ws.LbcIndex(), ws.LbcIndex(), false, scales, values, k, false));
    return values[0];
  }
};

// An event's weight must be its response less the mean response of the active events. Events 1 and
// 3 are switched off, so positions among the active ones differ from positions in the list: with
// 0, 2 and 4 active, the second active event is number 2. Mixing the two numberings would read
// r[1] where r[2] belongs.
TEST_F(SortInputsTest, EachActiveEventGetsItsOwnInputsResponse) {
  Start(5);
  const int n = Count();
  ASSERT_GE(n, 5);
  for (std::int32_t k = 0; k < n; ++k) frame.Model->Inputs->Item(k).SetEnabled(k != 1 && k != 3);
  std::vector<double> r;
  for (std::int32_t k = 0; k < n; ++k) r.push_back(Response(k));
  double mean = 0;
  std::vector<int> active;
  for (int k = 0; k < n; ++k)
    if (k != 1 && k != 3) {
      active.push_back(k);
      mean += r[static_cast<std::size_t>(k)];
    }
  mean /= static_cast<double>(active.size());
  // The inputs respond differently, so the wrong input would show.
  ASSERT_NE(r[1], r[2]);
  // Setting up may already have sent messages, so the record is emptied to hold just those of the
  // sort.
  host.sent.clear();
  frame.BitBtn5Click();
  const TEvList& sorted = SortedCriteria();
  ASSERT_EQ(sorted.Count(), static_cast<int>(active.size()));
  std::map<std::string, double> importance;
  for (int k : active)
    importance[frame.Model->Criteria.ItemList()[static_cast<std::size_t>(k)].name.value_or(
        "cycle")] = r[static_cast<std::size_t>(k)] - mean;
  // Starts above any possible weight, so the first comparison passes. The order is by size without
  // sign while the weight keeps its sign: 0.3, -0.2, 0.1 is in order.
  double previous = 1e300;
  for (const TEvListItem& item : sorted.ItemList()) {
    const std::string name = item.name.value_or("cycle");
    ASSERT_TRUE(importance.count(name)) << name;
    EXPECT_NEAR(item.WEIGHT, importance[name], 1e-12) << name;
    EXPECT_EQ(item.SavedWeight, 0);
    EXPECT_LE(std::fabs(item.WEIGHT), previous);
    previous = std::fabs(item.WEIGHT);
  }
  EXPECT_EQ(host.sent, (std::vector<std::array<std::intptr_t, 3>>{{1411, 0, 0}, {1410, 0, 1}}));

  // Every input inactive: an empty sorted list.
  for (std::int32_t k = 0; k < n; ++k) frame.Model->Inputs->Item(k).SetEnabled(false);
  // With no active input there is nothing to divide the mean by, and the sorted list must come out
  // empty instead of keeping the former result.
  frame.BitBtn5Click();
  EXPECT_EQ(SortedCriteria().Count(), 0);
}

TEST_F(SortInputsTest, TheNonLinearSpectrumGroupsTheCycleInputsByPeriod) {
  Start(2);
  // Wavelet cycles of 30, 30 and 60 days beside the Sun events.
  TEvList criteria = frame.Model->Criteria;
  // The periods are added out of order and with a repeat, so the records show both grouping and
  // ascending order: 30 with two values, then 60 with one.
  for (double period : {30.0, 60.0, 30.0}) {
    TEventDef e;
    e.SetKind(40);
    e.Fields<40>()->INTERACT_1 = period;
    e.Fields<40>()->INTERACT_3 = 90;
    criteria.Add(e, "", 1, 1e10, 1e10, 2.2);
  }
  frame.Model->SetCriteria(criteria);
  // The new criteria have no input values yet, and the spectrum is worked out from them, so this
  // has to come before the button.
  PresetInputs(*frame.Model);
  TWWPD_NN_NonLinSpectr* window = frame.SpeedButton23Click();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Records.size(), 2u);
  EXPECT_EQ(window->Records[0]->Period, 30);
  EXPECT_EQ(window->Records[0]->Values.Count(), 2);
  EXPECT_EQ(window->Records[1]->Period, 60);
  EXPECT_EQ(window->Records[1]->Values.Count(), 1);
  EXPECT_EQ(window->RangeMin, 30);
  EXPECT_EQ(window->RangeMax, 60);
  EXPECT_TRUE(window->isVisible());
  // Each value is how far the first output moves without that input.
  TNNWorkspace& ws = *frame.Model;
  std::vector<double> scales(static_cast<std::size_t>(ws.Inputs->Count()), 1.0);
  std::vector<double> values(ws.Net->ValuesRoom());
  ASSERT_TRUE(ws.Net->Forward(ws.LbcIndex(), ws.LbcIndex(), false, scales, values, -1, false));
  const double whole = values[0];
  // The value keeps the index of its input in Int1. Setting that input's scale to 0 takes it out
  // of the net while the others keep their scale of 1, and the shift of the first output is the
  // expected value.
  const auto item = window->Records[1]->Values.Get(0);
  scales[static_cast<std::size_t>(item.Int1)] = 0;
  ASSERT_TRUE(ws.Net->Forward(ws.LbcIndex(), ws.LbcIndex(), false, scales, values, -1, false));
  EXPECT_NEAR(item.Value, std::fabs(whole - values[0]), 1e-12);
  window->close();
}

}  // namespace
}  // namespace pendrel::test
