// The analysis and tool window commands of the main window as the user and
// a worksheet give them, with test windows registered under the class names
// they open; the random-LBC run through its notification; "Market Profile".
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "astro_events/techniques/technique.h"
#include "command_fixture.h"
#include "commands/analysis_window_commands.h"
#include "commands/main_window_commands.h"
#include "commands/model_window_commands.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/math/uniform_random.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "shell/random_lbc_targets.h"
#include "shell/ui/market_profile_window.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

std::vector<std::string>& Log() {
  static std::vector<std::string> log;
  return log;
}

// A model window that logs its show, the settings it is given and its
// calculation.
class TAnalysisModel : public TPredictorForm,
                       public TWindowHandOverReceiver,
                       public TWindowSettingsReceiver {
 public:
  void DrawProjection(platform::TCanvas&, const TRect&, const TRect&, bool, bool) override {}
  void TakeHandOver(const TWindowHandOver& hand_over) override { HandOver = hand_over; }
  void MarkOpenedFromFile() override { Log().push_back("from file"); }
  void LoadSettings(const std::string& file, const std::string& section) override {
    // The section follows a slash only when there is one: file "a.ini" with section "S" gives
    // "settings a.ini/S", with an empty section just "settings a.ini".
    Log().push_back("settings " + file + (section.empty() ? "" : "/" + section));
  }
  void ClickCalculate() override { Log().push_back("calculate"); }
  TWindowHandOver HandOver;

 protected:
  void showEvent(QShowEvent* event) override {
    // Logged before the base class handles the event, so whatever the base does on showing comes
    // after "shown" in the list.
    Log().push_back("shown");
    TPredictorForm::showEvent(event);
  }
};

// A tool window that keeps the hand-over.
class TAnalysisTool : public TForm, public TWindowHandOverReceiver {
 public:
  void TakeHandOver(const TWindowHandOver& hand_over) override { HandOver = hand_over; }
  TWindowHandOver HandOver;
};

// The "Random LBC" window's controls as the step reads them.
class TRandomLbcWindow : public TForm {
 public:
  // The object names must stay as they are: the step message carries only this window's address,
  // no pointers to the controls. The members exist so that a test can change the values.
  TRandomLbcWindow() {
    const auto spin = [this](const char* name, int value) {
      auto* s = new QSpinBox(this);
      s->setObjectName(name);
      // A new QSpinBox ends at 99 and cuts a value to its range, so the range has to be widened
      // before a value is set.
      s->setRange(0, 1000);
      s->setValue(value);
      return s;
    };
    Percent = spin("SpinEdit1", 50);
    Shift = spin("SpinEdit5", 1);
    After = spin("SpinEdit3", 20);
    Before = spin("SpinEdit2", 20);
    spin("SpinEdit4", 10);
    Pages = new QTabWidget(this);
    Pages->setObjectName("PageControl1");
    // The first page added becomes the current one, so a new window starts on "Set LBC Randomly";
    // index 1 selects the even shift. The tab widget takes ownership of both pages.
    Pages->addTab(new QWidget, "Set LBC Randomly");
    Pages->addTab(new QWidget, "Even Shift");
    for (const char* name : {"CheckBox1", "CheckBox4", "CheckBox2"}) {
      auto* c = new QCheckBox(this);
      c->setObjectName(name);
      c->setChecked(true);
    }
  }
  QSpinBox *Percent, *Shift, *After, *Before;
  QTabWidget* Pages;
};

// Hands each notification to Log.
class TListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) override {
    // Inside this class Log is the member below, not the function returning the shared list.
    // Calling an empty std::function throws, hence the check for a listener that has no handler
    // yet.
    if (Log) Log(message, arg1, arg2);
    return false;
  }
  std::function<void(int, std::intptr_t, std::intptr_t)> Log;
};

// A spectrum analyzer as the step sees it.
class TSpectrumStandIn : public TForm, public TRandomLbcSpectrum {
 public:
  bool busy = false;
  int recalculated = 0;
  bool RandomLbcBusy() const override { return busy; }
  // Counts instead of calculating, so a test can tell one recalculation from two and see that a
  // busy analyzer was passed over.
  void RandomLbcRecalculate() override { ++recalculated; }
};

class AnalysisWindowCommands : public CommandWindowTest {
 protected:
  void SetUp() override {
    CommandWindowTest::SetUp();
    Log().clear();
  }
  // Gives a shown main window with the commands installed and the bar table marked as filled. The
  // timer call comes last because it brings the enabled state of the commands up to date with what
  // was set before it; a test that registers a class afterwards has to run the timer again.
  TForm1& Ready(int bars = 60) {
    TForm1& w = ShownWithTable(bars);
    InstallMainWindowCommands(w);
    w.BarTable().BarsFilled = true;
    w.Timer1Timer();
    return w;
  }
  template <class Window>
  void Register(const char* name) {
    // Windows made through this registration are tracked in opened_, which is where Opened() looks
    // for them.
    RegisterKept<Window>(name);
  }
  template <class T>
  std::vector<T*> Opened() {
    std::vector<T*> out;
    // A freed window leaves a null QPointer behind, and dynamic_cast of null gives null, so such
    // entries drop out. The rest keep the order of opened_, which lets a test take back() as the
    // window opened last.
    for (const QPointer<QWidget>& w : opened_)
      if (auto* t = dynamic_cast<T*>(w.data())) out.push_back(t);
    return out;
  }
};

TEST_F(AnalysisWindowCommands, ACommandIsOfferedOnlyWhileItsClassIsRegistered) {
  TForm1& w = Ready();
  struct Case {
    const char* control;
    const char* class_name;
  };
  // Some classes appear twice because a menu item and a button open the same window, as Phenomena1
  // and SpeedButton65 do; both controls must follow the one registration.
  const Case cases[] = {
      {"SquareofNine1", kSquareOfNineClass},
      {"SupportResistanceLineAnalyzer1", kSupportResistanceClass},
      {"Phenomena1", kPhenomenaClass},
      {"SpeedButton65", kPhenomenaClass},
      {"PlanetaryLinesOptmizer1", kLinesOptimizerClass},
      {"TurboCycles1", kTurboCyclesClass},
      {"SpeedButton20", kTurboCyclesClass},
      {"TurningPointsAstroIndicator1", kTurningPointsIndicatorClass},
      {"PlanetaryPictureTime1", kPictureTimeClass},
      {"PlanetaryLinesNew1", kPlanetaryLinesNewClass},
      {"SpeedButton64", kPlanetaryLinesNewClass},
      {"Similarity1", kSimilarityClass},
      {"TurboWavelet1", kTurboWaveletClass},
      {"TurboAstro1", kTurboAstroClass},
      {"SpeedButton74", kBlackBoxClass},
      {"Ephemeris1", kEphemerisClass},
      {"UpcomingEvents1", kUpcomingEventsClass},
      {"SpeedButton63", kUpcomingEventsClass},
      {"BestPlanetaryPicture1", kBestPictureClass},
      {"Calculator1", kCalculatorClass},
      {"Astonomy1", kAstronomyClass},
      {"MultiSearch1", kMultiSearchClass},
      {"PlanetaryLines1", kPlanetaryLinesClass},
      {"PricePatternsFinder1", kPricePatternsClass},
      {"EclipseFinder1", kEclipseFinderClass},
      {"BackResultsTestingViewer1", kBackTestViewerClass},
      {"SetRandomLBC1", kRandomLbcClass},
      {"TrainallNeuralNets1", kTrainAllNetsClass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_FALSE(Enabled(c.control));
  }
  // "Market Profile" is the shell's own window, always there.
  EXPECT_TRUE(Enabled("MarketProfile1"));
  EXPECT_TRUE(Enabled("SpeedButton71"));
  for (const Case& c : cases) Register<TAnalysisTool>(c.class_name);
  w.Timer1Timer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_TRUE(Enabled(c.control));
  }
}

TEST_F(AnalysisWindowCommands, EachUseOpensAModelWindowOfItsOwnColour) {
  TForm1& w = Ready();
  Register<TAnalysisModel>(kSquareOfNineClass);
  w.Timer1Timer();
  QAction* item = Control<QAction>("SquareofNine1");
  item->trigger();
  item->trigger();
  const auto windows = Opened<TAnalysisModel>();
  ASSERT_EQ(windows.size(), 2u);
  // Two uses must give two windows with a panel apiece, coloured from the standard list in order:
  // index 0 for the first, index 1 for the second.
  EXPECT_NE(windows[0]->ServePanel(), windows[1]->ServePanel());
  EXPECT_EQ(windows[0]->LineColor(), StandardLineColors[0]);
  EXPECT_EQ(windows[1]->LineColor(), StandardLineColors[1]);
  for (TAnalysisModel* m : windows) {
    EXPECT_EQ(m->Tag, kModelWindowOpenTag);
    EXPECT_EQ(m->ServePanel()->Color, m->LineColor());
    // References to the main window's fields, not copies.
    EXPECT_EQ(m->Links().ViewPriceHigh, &w.ViewPriceHigh);
    EXPECT_EQ(m->Links().ViewFirstSlot, &w.ViewFirstSlot);
  }
  // The optimiser takes no colour of the standard ones, and the table's
  // values with mode 1.
  Register<TAnalysisModel>(kLinesOptimizerClass);
  w.Timer1Timer();
  Control<QAction>("PlanetaryLinesOptmizer1")->trigger();
  TAnalysisModel* optimizer = Opened<TAnalysisModel>().back();
  EXPECT_EQ(optimizer->LineColor(), optimizer->ServePanel()->Color);
  EXPECT_EQ(
      std::count(StandardLineColors.begin(), StandardLineColors.end(), optimizer->LineColor()), 0);
  EXPECT_EQ(optimizer->HandOver.BarCount, w.BarTable().BarCount());
  EXPECT_EQ(optimizer->HandOver.FirstMoment, w.BarTable().FirstMoment());
  EXPECT_EQ(optimizer->HandOver.LastMoment, w.BarTable().LastMoment());
  EXPECT_EQ(optimizer->HandOver.Mode, 1);
}

TEST_F(AnalysisWindowCommands, SettingsFileComesWhereEachWindowReadsIt) {
  // The table needs 150 bars because the Similarity window is among the cases and does not open
  // with fewer.
  TForm1& w = Ready(150);
  TListener listener;
  struct Case {
    const char* class_name;
    std::string section;
    std::vector<std::string> log;
  };
  const std::string file = "saved.ini";
  // The expected lists differ in where the settings fall. Phenomena is shown, announced by both
  // messages and only then given its file; Similarity loads and calculates before the messages;
  // kRuroZuduvClass reads the file even before it is shown. Square of Nine is given the file name
  // as well, but must not load it.
  const Case cases[] = {
      {kPhenomenaClass,
       "",
       {"from file", "shown", "1374:1", "1374:2", "settings saved.ini", "calculate"}},
      {kTurboCyclesClass, "", {"shown", "settings saved.ini", "1374:1", "1374:2"}},
      {kRuroZuduvClass, "", {"settings saved.ini", "shown", "1374:1", "1374:2"}},
      {kPlanetaryLinesNewClass,
       "",
       {"from file", "shown", "1374:1", "1374:2", "settings saved.ini"}},
      {kSimilarityClass,
       "",
       {"from file", "shown", "settings saved.ini", "calculate", "1374:1", "1374:2"}},
      {kTurboAstroClass, "", {"from file", "shown", "settings saved.ini", "1374:1", "1374:2"}},
      {kSquareOfNineClass, "", {"shown", "1374:1", "1374:2"}},
  };
  listener.Log = [](int message, std::intptr_t arg1, std::intptr_t) {
    // Other message numbers are dropped, otherwise unrelated traffic would upset the exact
    // comparison. The entry keeps the first argument, so "1374:1" and "1374:2" are two messages of
    // the same number.
    if (message == 1374) Log().push_back("1374:" + std::to_string(arg1));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.class_name);
    Register<TAnalysisModel>(c.class_name);
    // Windows of earlier cases stay open, so the list is emptied just before the call and holds
    // only what this opening causes.
    Log().clear();
    ASSERT_NE(OpenAnalysisModelWindow(w, c.class_name, file, c.section), nullptr);
    EXPECT_EQ(Log(), c.log);
  }
  // Without a file nothing is read or marked.
  Log().clear();
  OpenAnalysisModelWindow(w, kPhenomenaClass);
  EXPECT_EQ(Log(), (std::vector<std::string>{"shown", "1374:1", "1374:2"}));
}

class SimilarityBars : public AnalysisWindowCommands, public ::testing::WithParamInterface<int> {};

TEST_P(SimilarityBars, OpensFromAHundredAndFiftyBars) {
  const int bars = GetParam();
  TForm1& w = Ready(bars);
  Register<TAnalysisModel>(kSimilarityClass);
  w.Timer1Timer();
  Control<QAction>("Similarity1")->trigger();
  // Tested on both sides of the limit: 149 bars must open no window, 150 exactly one. Triggering a
  // disabled QAction does nothing, so the check holds whether the command is greyed out or
  // declines when run.
  EXPECT_EQ(Opened<TAnalysisModel>().size(), bars >= kSimilarityMinBars ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(AnalysisWindowCommands, SimilarityBars, ::testing::Values(149, 150));

TEST_F(AnalysisWindowCommands, ToolWindowsAreNewEachTimeWithTheirHandOver) {
  TForm1& w = Ready();
  for (const char* name : {kEphemerisClass, kBestPictureClass, kEclipseFinderClass, kAstronomyClass,
                           kMultiSearchClass, kCalculatorClass})
    Register<TAnalysisTool>(name);
  w.Timer1Timer();
  QAction* calculator = Control<QAction>("Calculator1");
  calculator->trigger();
  calculator->trigger();
  auto tools = Opened<TAnalysisTool>();
  ASSERT_EQ(tools.size(), 2u);
  // Both windows remain open, and the reference for the class must point to the later one.
  EXPECT_EQ(NewestToolWindow(kCalculatorClass).data(), tools[1]);
  EXPECT_TRUE(tools[0]->isVisible());
  EXPECT_EQ(tools[1]->HandOver.Links.BarTable, &w.BarTable());
  // A closed window's reference is empty; the command makes a new one.
  delete tools[1];
  EXPECT_TRUE(NewestToolWindow(kCalculatorClass).isNull());
  calculator->trigger();
  EXPECT_EQ(NewestToolWindow(kCalculatorClass).data(), Opened<TAnalysisTool>().back());

  // Ephemeris: a technique list of its own, empty without the file.
  Control<QAction>("Ephemeris1")->trigger();
  auto* ephemeris = Opened<TAnalysisTool>().back();
  // Stops the test here if there is no list, because the next lines dereference it.
  ASSERT_NE(ephemeris->HandOver.Techniques, nullptr);
  EXPECT_EQ(ephemeris->HandOver.Techniques->Count(), 0);
  EXPECT_NE(ephemeris->HandOver.Techniques.get(), &ProgramTechniques());

  ProgramCharts()[0].ChartName = "radix";
  // Slot 1 is left without a name on purpose. "Best Planetary Picture" must receive the named
  // charts closed up, so slot 2 arrives as best[1], while the eclipse finder gets slot 2 alone
  // along with its birth year.
  ProgramCharts()[2].ChartName = "exchange";
  ProgramCharts()[2].BirthData.Year = 1987;
  Control<QAction>("BestPlanetaryPicture1")->trigger();
  // A reference into the window's own hand-over, valid only as long as that window exists; the
  // later commands open further windows and leave it alone.
  const auto& best = Opened<TAnalysisTool>().back()->HandOver.Charts;
  ASSERT_EQ(best.size(), 2u);
  EXPECT_EQ(best[0].ChartName, "radix");
  EXPECT_EQ(best[1].ChartName, "exchange");
  Control<QAction>("EclipseFinder1")->trigger();
  const TWindowHandOver& eclipse = Opened<TAnalysisTool>().back()->HandOver;
  ASSERT_EQ(eclipse.Charts.size(), 1u);
  EXPECT_EQ(eclipse.Charts[0].ChartName, "exchange");
  EXPECT_EQ(eclipse.Year, 1987);

  Control<QAction>("Astonomy1")->trigger();
  EXPECT_EQ(Opened<TAnalysisTool>().back()->windowTitle(), "Astonomy");
  Control<QAction>("MultiSearch1")->trigger();
  const TWindowHandOver& search = Opened<TAnalysisTool>().back()->HandOver;
  // The search gets the main window's edit control itself rather than a copy of its text, and
  // likewise a pointer to its model events.
  EXPECT_EQ(search.FormulaEdit.data(), w.Edit1);
  EXPECT_EQ(search.Links.ModelEvents, &w.ModelEvents);
  EXPECT_EQ(search.LastMoment, w.BarTable().LastMoment());
}

TEST_F(AnalysisWindowCommands, ModalToolWindowsAreFreedAfterwards) {
  TForm1& w = Ready();
  Register<TAnalysisTool>(kBackTestViewerClass);
  w.Timer1Timer();
  QPointer<QWidget> seen;
  dialogs_.AnswerModal([&seen](QWidget& modal) {
    // The window is held by a QPointer, which turns null when the window is destroyed; a plain
    // pointer could not show afterwards that it was freed.
    seen = &modal;
    return platform::mrOk;
  });
  Control<QAction>("BackResultsTestingViewer1")->trigger();
  EXPECT_EQ(Opened<TAnalysisTool>().size(), 0u);  // already freed
  EXPECT_TRUE(seen.isNull());
  // The null entry is still counted, which proves that a window was really made and then freed,
  // not that none was opened.
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(AnalysisWindowCommands, EphemerisReadsTheTechniqueFile) {
  TForm1& w = Ready();
  Register<TAnalysisTool>(kEphemerisClass);
  // Found whatever the case of its letters.
  ASSERT_TRUE(WriteFileBytes(ProgramFilePath("") + "QORADINE.SCN",
                             "[A]\r\nName=One\r\nKind=5\r\n[B]\r\nName=Two\r\nKind=5\r\n"));
  OpenToolWindowOf(w, kEphemerisClass);
  const auto& techniques = Opened<TAnalysisTool>().back()->HandOver.Techniques;
  ASSERT_NE(techniques, nullptr);
  EXPECT_EQ(techniques->Count(), 2);
  EXPECT_EQ(techniques->GetItem(1).GetName(), "Two");
}

TEST_F(AnalysisWindowCommands, MarketProfileCommand) {
  Ready();
  Control<QToolButton>("SpeedButton71")->click();
  auto* profile = qobject_cast<TMM_Profile*>(platform::FindWindowByClass("TMM_Profile"));
  ASSERT_NE(profile, nullptr);
  // This window does not come from a class registered by the test, so it has to be added to
  // opened_ by hand.
  opened_.emplace_back(profile);
  EXPECT_EQ(profile->BackgroundColor, 0xC2FFFFu);
  EXPECT_TRUE(profile->ServePanel()->SeparatePanelButton->isHidden());
  EXPECT_FALSE(profile->ServePanel()->SeparatePanelButton->isChecked());
  EXPECT_TRUE(profile->isVisible());
}

class RandomLbcRun : public AnalysisWindowCommands {
 protected:
  TRandomLbcWindow* OpenRandomLbc() {
    Register<TRandomLbcWindow>(kRandomLbcClass);
    // The menu item is enabled only once the timer has seen the class; without this call the
    // trigger would do nothing and the result would be null.
    window_->Timer1Timer();
    Control<QAction>("SetRandomLBC1")->trigger();
    auto windows = Opened<TRandomLbcWindow>();
    return windows.empty() ? nullptr : windows.back();
  }
  void Step(TRandomLbcWindow* sender) {
    // The message carries the sender's address as a plain integer, so the receiver must find out
    // for itself whether such a window still exists.
    platform::SendUserMessage(window_.get(), kRandomLbcStepMessage,
                              reinterpret_cast<std::intptr_t>(sender), 0);
  }
};

TEST_F(RandomLbcRun, StepFromTheWindowMovesTheLbcAndTheView) {
  TForm1& w = Ready(100);
  TRandomLbcWindow* random = OpenRandomLbc();
  ASSERT_NE(random, nullptr);
  EXPECT_TRUE(random->isVisible());
  // Neither analyzer nor the listener is handed to the command; the step has to find them among
  // the open windows.
  TSpectrumStandIn idle, busy;
  busy.busy = true;
  TListener listener;
  std::vector<std::intptr_t> codes;
  listener.Log = [&codes](int message, std::intptr_t arg1, std::intptr_t) {
    if (message == 1374) codes.push_back(arg1);
  };
  random->Percent->setValue(10);
  random->Before->setValue(3);
  random->After->setValue(4);
  ProgramRandom().Seed(5);
  TUniformRandom same;
  // A second generator with the same seed foretells the draw without using up a value of the
  // program's own. This works only if nothing else draws between Seed(5) and the step.
  same.Seed(5);
  const std::int32_t bar = RandomLbcBar(100, 10, same.Value());
  Step(random);
  const TTime_Set& history = w.BarTable().History();
  EXPECT_EQ(w.LbcProfile()->Lbc(), history.Bar(bar)->Moment);
  EXPECT_GE(bar, 90);
  // The view runs from 3 bars before the LBC to 4 after it, cut to bars 1 to 100. With 10 percent
  // of 100 bars the LBC is at 90 or later: bar 90 would give 87 to 94, bar 98 would give 95 to
  // 100.
  EXPECT_EQ(w.ViewFirstSlot, std::max(bar - 3, 1));
  EXPECT_EQ(w.ViewLastSlot, std::min(bar + 4, 100));
  EXPECT_EQ(w.ViewFirstMoment, w.BarTable().TimeOfBar(w.ViewFirstSlot));
  EXPECT_TRUE(w.StatusPanels[1]->text().startsWith("LBC: "));
  EXPECT_EQ(codes, (std::vector<std::intptr_t>{kLbcMovedCode}));
  EXPECT_EQ(idle.recalculated, 1);
  EXPECT_EQ(busy.recalculated, 0);

  // The even shift: one bar on from the LBC.
  random->Pages->setCurrentIndex(1);
  random->Shift->setValue(1);
  const double before = w.LbcProfile()->Lbc();
  Step(random);
  EXPECT_GT(w.LbcProfile()->Lbc(), before);
  // "Recalculate Spectrum" off leaves the analyzers alone.
  random->findChild<QCheckBox*>("CheckBox4")->setChecked(false);
  Step(random);
  // The first two steps counted one each; the third, with the box cleared, must leave the count at
  // 2.
  EXPECT_EQ(idle.recalculated, 2);
}

TEST_F(RandomLbcRun, AClosedWindowOrAnEmptyHistoryRunsNothing) {
  TForm1& w = Ready(100);
  TRandomLbcWindow* random = OpenRandomLbc();
  ASSERT_NE(random, nullptr);
  const double before = w.LbcProfile()->Lbc();
  delete random;
  // Only the address is passed on, and no window stands behind it any more, so the step must not
  // run. The null sender after it is the same case with address 0.
  Step(random);
  Step(nullptr);
  EXPECT_EQ(w.LbcProfile()->Lbc(), before);

  // No bars: the step does nothing, the analyzers included.
  TSpectrumStandIn idle;
  TRandomLbcParams params;
  // The step is called directly here, with default parameters, so that the empty history alone can
  // stop it.
  w.BarTable().History().ClearBars();
  RandomLbcStep(w, params);
  EXPECT_EQ(idle.recalculated, 0);
  EXPECT_EQ(w.LbcProfile()->Lbc(), before);
}

}  // namespace
}  // namespace pendrel::test
