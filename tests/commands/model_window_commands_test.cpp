// The main window's model-window commands as the user gives them, with
// test windows registered under the class names the commands open: what a
// command offers while its class is missing, the composite generations, the
// neural-net numbering and colours, the statistic's series, the technique
// file check, the ready solutions and the models library.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/techniques/technique.h"
#include "command_fixture.h"
#include "commands/main_window_commands.h"
#include "commands/model_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "shell/run_options.h"
#include "shell/shell_entry_points.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/ui/window_registry.h"

// The test windows take the class names of the real ones, which this program
// also links: internal linkage keeps the two apart, and moc names a class of
// an unnamed namespace without a prefix, so the commands still find them.
namespace {

// What the test windows saw, in order.
std::vector<std::string>& WindowLog() {
  // Shared by the test windows, the listener and the script callbacks, so one comparison checks
  // the order across all of them. SetUp clears it, as it outlives a test.
  static std::vector<std::string> log;
  return log;
}

// A model window under the class name a command opens; it keeps the
// hand-over and logs its show and its show-all button.
class TTestModelWindow : public TPredictorForm, public pendrel::TWindowHandOverReceiver {
 public:
  explicit TTestModelWindow(const char* caption) {
    setWindowTitle(caption);
    ShowAll = new QToolButton(this);
    // The commands cannot know this type, so they can reach the button only by its object name.
    ShowAll->setObjectName("SpeedButton8");
    connect(ShowAll, &QToolButton::clicked, this, [] { WindowLog().push_back("show-all"); });
  }
  void DrawProjection(pendrel::platform::TCanvas&, const pendrel::TRect&, const pendrel::TRect&,
                      bool, bool) override {}
  // Copied whole, so a test can look at it after the command has returned.
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override { HandOver = hand_over; }
  pendrel::TWindowHandOver HandOver;
  QToolButton* ShowAll;

 protected:
  void showEvent(QShowEvent* event) override {
    // The meta-object is that of the derived class, as each one has its own Q_OBJECT; a composite
    // window logs "shown RUR_S22_NewNew". The entry is made before the base class handles the
    // event, so it precedes anything that handling sets off.
    WindowLog().push_back(std::string("shown ") + metaObject()->className());
    TPredictorForm::showEvent(event);
  }
};

// Q_OBJECT is also what lets qobject_cast tell the windows apart in Last and in the tests.
class TWWPD_NN : public TTestModelWindow {
  Q_OBJECT
 public:
  TWWPD_NN() : TTestModelWindow("Neural Net") {}
};
class RUR_S22_NewNew : public TTestModelWindow {
  Q_OBJECT
 public:
  RUR_S22_NewNew() : TTestModelWindow("Astronomy (Composite)") {}
};
// Keeps a class name of its own and is registered under kZigzagClass, so opening goes by the
// registered name while the log shows this one.
class TTestZigzagWindow : public TTestModelWindow {
  Q_OBJECT
 public:
  TTestZigzagWindow() : TTestModelWindow("Turning Points (TP) Analyzer") {}
};

// A tool window (no model window) that keeps the hand-over.
class TTestToolWindow : public TForm, public pendrel::TWindowHandOverReceiver {
  Q_OBJECT
 public:
  // One C++ class stands in for many window classes, so the registered name is kept as the object
  // name and used in the log, as in "shown RUR_S22_New".
  explicit TTestToolWindow(const char* name) {
    setObjectName(name);
    auto* show_all = new QToolButton(this);
    show_all->setObjectName("SpeedButton8");
    connect(show_all, &QToolButton::clicked, this, [] { WindowLog().push_back("show-all"); });
  }
  void TakeHandOver(const pendrel::TWindowHandOver& hand_over) override { HandOver = hand_over; }
  pendrel::TWindowHandOver HandOver;

 protected:
  void showEvent(QShowEvent* event) override {
    WindowLog().push_back("shown " + objectName().toStdString());
    TForm::showEvent(event);
  }
};

}  // namespace

namespace pendrel::test {
namespace {

using platform::DialogKind;

// Logs 1374 with its code, 1349 and 1424.
class TListener : public TForm {
 public:
  // Records without consuming: the result is false for every message. An entry joins number and
  // first argument, as in "1374:2"; the second argument is dropped. Creating a listener is enough
  // to receive, so tests make one only where they expect messages.
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t) override {
    if (message == 1374 || message == 1349 || message == 1424)
      WindowLog().push_back(std::to_string(message) + ":" + std::to_string(arg1));
    return false;
  }
};

class ModelWindowCommands : public CommandWindowTest {
 protected:
  void SetUp() override {
    CommandWindowTest::SetUp();
    // The log is static and would otherwise carry entries over from the test before.
    WindowLog().clear();
  }
  // Shown, with a history and a calculated table, so that the rules offer
  // the model commands.
  TForm1& Ready() {
    // The commands are installed before the tick, which decides what is offered. A test that
    // registers a class or sets an entry point later has to tick again before it uses the control.
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    LoadHistory(60);
    w.BarTable().BarsFilled = true;
    w.Timer1Timer();
    return w;
  }
  template <class Window>
  void RegisterModel(const char* name) {
    // Windows made this way are found in opened_, in the order of opening, as are those of
    // RegisterTool.
    RegisterKept<Window>(name);
  }
  void RegisterTool(const char* name) {
    // The factory runs when a command opens the class, long after this call, and captures the name
    // as a bare pointer; pass only names with static lifetime, such as the class constants. The
    // window gets no parent and is tracked through opened_.
    RegisterWindowClass(name, [this, name](QWidget*) {
      auto* made = new TTestToolWindow(name);
      opened_.emplace_back(made);
      return made;
    });
  }
  template <class T>
  T* Last() {
    // Searches from the newest window backwards. Entries of destroyed windows are null, which
    // qobject_cast passes on as null, so they are skipped.
    for (auto it = opened_.rbegin(); it != opened_.rend(); ++it)
      if (auto* w = qobject_cast<T*>(it->data())) return w;
    return nullptr;
  }
};

TEST_F(ModelWindowCommands, ACommandIsOfferedOnlyWhileItsClassOrOperationExists) {
  TForm1& w = Ready();
  // Each control with the class or entry point that it needs.
  struct Case {
    const char* control;
    const char* class_name;  // null: an entry point
  };
  const Case cases[] = {
      {"NeuralNet1", kNeuralNetClass},
      {"SpeedButton13", kNeuralNetClass},
      {"Spectrum", kSpectrumClass},
      {"SpeedButton14", kSpectrumClass},
      {"Cycles1", kRuroZuduvClass},
      {"BitBtn9", kRuroZuduvClass},
      {"BradleyBarometer1", kBradleyClass},
      {"SpeedButton47", kBradleyClass},
      {"ZigzagAnalyzer1", kZigzagClass},
      {"SpeedButton21", kZigzagClass},
      {"RvealingAstroCycles1", kPlanetaryTermsClass},
      {"SolutionMaker1", kSolutionMakerClass},
      {"ChaosTheory1", kChaosClass},
      {"SpeedButton23", kTechniquesClass},
      {"AstronomyComposite1", kOlderCompositeClass},
      {"SpeedButton18", kOlderCompositeClass},
      {"Pendrels1", nullptr},
      {"SpeedButton3", nullptr},
      {"AstroCyclePeriods1", nullptr},
      {"PendrelOutlook1", nullptr},
      {"BackTestinOptions1", nullptr},
      {"BitBtn999", nullptr},
  };
  // First pass: nothing is registered or set, so even with a calculated table every control in the
  // list stays disabled.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_FALSE(Enabled(c.control));
    // A property that was never set also reads as false here.
    EXPECT_FALSE(Control<QObject>(c.control)->property("pendingCommand").toBool());
  }
  for (const char* name : {kNeuralNetClass, kSpectrumClass, kRuroZuduvClass, kBradleyClass,
                           kZigzagClass, kPlanetaryTermsClass, kSolutionMakerClass, kChaosClass,
                           kTechniquesClass, kOlderCompositeClass})
    RegisterTool(name);
  // Only the presence of these functions matters; the test does not call them.
  ShellEntryPoints().ChooseSolutionScript = [](const std::string&, TFindDynamic&,
                                               TPredictorProfile*) { return TSolutionChoice{}; };
  ShellEntryPoints().ShowPlanetaryPeriods = [](TFindDynamic&, TPredictorProfile*, const ObjectSet&,
                                               bool) {};
  ShellEntryPoints().ShowSolutionsOutlook = [](QWidget&) {};
  ShellEntryPoints().ShowBackTestingOptions = [] {};
  ShellEntryPoints().ReadEventsModelFromLibrary = [] {};
  // Registering alone changes no control; the tick looks at the classes and entry points again.
  w.Timer1Timer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_TRUE(Enabled(c.control));
  }
  // The back-testing scenarios need the neural-net window and their own
  // operation; the statistics their window, and the ZAR model shown.
  EXPECT_FALSE(Enabled("RunBackTestingScenario1"));
  ShellEntryPoints().RunBackTestingScenario = [](QWidget&) { return true; };
  w.Timer1Timer();
  EXPECT_TRUE(Enabled("RunBackTestingScenario1"));
  // A null factory takes the class away again. The scenario command goes with it, though its
  // operation is still set.
  RegisterWindowClass(kNeuralNetClass, nullptr);
  w.Timer1Timer();
  EXPECT_FALSE(Enabled("RunBackTestingScenario1"));
  EXPECT_FALSE(Enabled("NeuralNet1"));

  // The rules still hold: without a calculated table nothing of it runs.
  w.BarTable().BarsFilled = false;
  w.Timer1Timer();
  // The spectrum class is still registered, so the missing table alone disables it.
  EXPECT_FALSE(Enabled("Spectrum"));
  EXPECT_TRUE(Enabled("SolutionMaker1"));  // no rule, its class alone
}

TEST_F(ModelWindowCommands, CompositeGenerationByTheSwitchAndTheCaller) {
  TForm1& w = Ready();
  // The two generations are told apart by the log: the newer is a model window that logs its class
  // name, the older a tool window that logs its object name.
  RegisterModel<RUR_S22_NewNew>(kNewerCompositeClass);
  RegisterTool(kOlderCompositeClass);
  w.Timer1Timer();
  TListener listener;
  struct Case {
    const char* name;
    // Counts from zero: 0 stands for "Version 1" and 1 for "Version 2".
    std::uint8_t version;
    bool by_click;
    bool newer_registered;
    std::vector<std::string> log;
  };
  const std::vector<std::string> older = {"shown RUR_S22_New", "show-all"};
  const Case cases[] = {
      {"Version 1 from the button", 0, true, true, older},
      {"Version 2 from code", 1, false, true, older},
      {"Version 2 from the button",
       1,
       true,
       true,
       {"shown RUR_S22_NewNew", "show-all", "1374:1", "1374:2"}},
      {"Version 2 without the newer window", 1, true, false, older},
  };
  // The cases share one fixture and the last one removes the newer class for good, so a case that
  // needs it must come before that one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is compared with a log of its own.
    WindowLog().clear();
    RunOptions().CompositeModelVersion = c.version;
    if (!c.newer_registered) RegisterWindowClass(kNewerCompositeClass, nullptr);
    // The same command by two ways: a real click, or a direct call with false. With version 1 set,
    // only the click opens the newer window.
    if (c.by_click)
      Control<QToolButton>("SpeedButton18")->click();
    else
      SpeedButton18Click(w, false);
    EXPECT_EQ(WindowLog(), c.log);
  }
  // Only the third case opened a newer window; Last finds it behind the older one opened after it.
  auto* newer = Last<RUR_S22_NewNew>();
  ASSERT_NE(newer, nullptr);
  const TModelWindowLinks& links = newer->Links();
  // The window gets the main window's own table and the addresses of its view limits, not copies,
  // so it follows later changes of the view.
  EXPECT_EQ(links.BarTable, &w.BarTable());
  EXPECT_EQ(links.Profile, w.LbcProfile());
  EXPECT_EQ(links.ViewPriceHigh, &w.ViewPriceHigh);
  EXPECT_EQ(links.ViewLastMoment, &w.ViewLastMoment);
  EXPECT_EQ(newer->Tag, kModelWindowOpenTag);
  ASSERT_NE(newer->ServePanel(), nullptr);
  // Panel and curve share one colour, so the user can match them.
  EXPECT_EQ(newer->ServePanel()->Color, newer->LineColor());
}

TEST_F(ModelWindowCommands, NeuralNetWindowsAreNumberedByThoseOpen) {
  Ready();
  RegisterModel<TWWPD_NN>(kNeuralNetClass);
  window_->Timer1Timer();
  QAction* item = Control<QAction>("NeuralNet1");
  item->trigger();
  item->trigger();
  // opened_ keeps the order of opening, so index 0 is the window of the first trigger.
  TWWPD_NN* first = qobject_cast<TWWPD_NN*>(opened_[0].data());
  TWWPD_NN* second = qobject_cast<TWWPD_NN*>(opened_[1].data());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The command appends two spaces and the number to the title that the window set itself.
  EXPECT_EQ(first->windowTitle(), "Neural Net  1");
  EXPECT_EQ(second->windowTitle(), "Neural Net  2");
  EXPECT_EQ(second->ServePanel()->NameLabel->text(), "Neural Net  2");
  EXPECT_EQ(first->LineColor(), StandardLineColors[0]);
  EXPECT_EQ(second->LineColor(), StandardLineColors[1]);
  // The colour is settled before the hand-over, so the window receives the same one that it
  // reports.
  EXPECT_EQ(second->HandOver.Links.LineColor, StandardLineColors[1]);

  first->close();
  // The closed window must be destroyed first, so that it neither counts as open nor holds its
  // colour.
  FreeReleased();
  Control<QToolButton>("SpeedButton13")->click();
  TWWPD_NN* third = Last<TWWPD_NN>();
  // If the click opened nothing, Last would return the second window again.
  ASSERT_NE(third, second);
  // One window is open, so the new one gets 1 + 1 = 2. The number counts open windows and is not
  // unique: the second window bears the same title.
  EXPECT_EQ(third->windowTitle(), "Neural Net  2");
  // Opening one closes none; the colour freed by the first is taken again.
  EXPECT_TRUE(second->isVisible());
  // Number and colour are chosen separately: this window is number 2 but takes colour 0, the first
  // one free, since the second window still holds colour 1.
  EXPECT_EQ(third->LineColor(), StandardLineColors[0]);
}

TEST_F(ModelWindowCommands, TurningPointsPanelHasNoSeparatePanelButton) {
  Ready();
  RegisterModel<TTestZigzagWindow>(kZigzagClass);
  window_->Timer1Timer();
  TListener listener;
  Control<QAction>("ZigzagAnalyzer1")->trigger();
  auto* zigzag = Last<TTestZigzagWindow>();
  ASSERT_NE(zigzag, nullptr);
  TServePanel* panel = zigzag->ServePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->NameLabel->font().bold());
  EXPECT_EQ(panel->NameLabel->text(), "Turning Points (TP) Analyzer");
  // isHidden looks at the button's own state, so the check does not depend on the panel being
  // visible.
  EXPECT_TRUE(panel->SeparatePanelButton->isHidden());
  EXPECT_FALSE(panel->SeparatePanelButton->isChecked());
  EXPECT_EQ(zigzag->HandOver.Links.ViewTimeChoice.data(), window_->ComboBoxViewTime);
  // No "show-all" entry: this command leaves that button alone, although the test window has one,
  // unlike the newer composite command.
  EXPECT_EQ(WindowLog(), (std::vector<std::string>{"shown TTestZigzagWindow", "1374:1", "1374:2"}));
}

TEST_F(ModelWindowCommands, SpectrumAnalyzerThroughTheMenuAndFromCode) {
  TForm1& w = Ready();
  RegisterSpectrumAnalyzerWindow();
  w.Timer1Timer();
  ASSERT_TRUE(Enabled("Spectrum"));
  Control<QAction>("Spectrum")->trigger();
  QPointer<RUR_S29N1> spectrum = SpectrumAnalyzer();
  ASSERT_FALSE(spectrum.isNull());
  EXPECT_TRUE(spectrum->isVisible());
  EXPECT_EQ(spectrum->Dynamic, &w.BarTable());
  EXPECT_EQ(spectrum->Profile, w.LbcProfile());
  EXPECT_TRUE(spectrum->BitBtn8->isHidden());
  EXPECT_TRUE(spectrum->BitBtn9->isHidden());
  // The way of opening decides this flag: the menu leaves it false, the direct call with false
  // below leaves it true.
  EXPECT_FALSE(spectrum->Updating);
  // Deleted so that the next lookup can only return the window opened from code.
  delete spectrum.data();

  SpeedButton14Click(w, false);
  spectrum = SpectrumAnalyzer();
  ASSERT_FALSE(spectrum.isNull());
  EXPECT_TRUE(spectrum->Updating);
  delete spectrum.data();
}

TEST_F(ModelWindowCommands, TechniquesNeedTheirFile) {
  Ready();
  RegisterTool(kTechniquesClass);
  window_->Timer1Timer();
  QToolButton* button = Control<QToolButton>("SpeedButton23");
  button->click();
  // Without the file the click ends in a single message with an empty caption, and the registered
  // class is not opened.
  EXPECT_TRUE(opened_.empty());
  ASSERT_EQ(Shown(DialogKind::Message, kTechniqueFileAbsent), 1);
  EXPECT_EQ(dialogs_.Shown().back().caption, "");

  // An empty file is enough: the command asks for its presence, not its content. No tick is
  // needed, as the button stays enabled and the check is made at the click.
  ASSERT_TRUE(WriteFileBytes(ProgramFilePath("") + kTechniqueFileName, ""));
  button->click();
  auto* techniques = Last<TTestToolWindow>();
  ASSERT_NE(techniques, nullptr);
  EXPECT_TRUE(techniques->isVisible());
  EXPECT_EQ(techniques->HandOver.Links.BarTable, &window_->BarTable());
  EXPECT_EQ(techniques->font(), window_->font());
}

TEST_F(ModelWindowCommands, StatisticHandsTheChosenCurveModally) {
  TForm1& w = Ready();
  RegisterTool(kCorrelationClass);
  TFindDynamic& table = w.BarTable();
  // Two events; the second one's curve is handed over.
  const TEventDef def;
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(w.ModelEvents.Add(def, false));
  // Fills the lists from the two events, so that index 1 can be chosen in the combo box below.
  w.RefreshZezudUvovuvLists();
  // The statistics are offered with the ZAR model shown.
  w.UleStripShown = 1;
  w.Timer1Timer();
  const std::int32_t count = table.BarCount();
  ASSERT_GT(count, 1);
  // Values are used from 1 to count, while the handed series starts at 0: Values[1] becomes
  // front() and Values[count] becomes back(). The array number equals the list index, so array 1
  // belongs to the second event.
  table.WeightArrays[1].SetSize(count);
  table.WeightArrays[1].Values[1] = 5.f;
  table.WeightArrays[1].Values[static_cast<std::size_t>(count)] = 7.f;
  table.WeightArrays[kModelCurveArray].SetSize(count);
  // Differs from the 5 of the event's curve, so the first value tells which array was handed over.
  table.WeightArrays[kModelCurveArray].Values[1] = -3.f;

  TWindowHandOver seen;
  QPointer<QWidget> shown;
  // Queues the answer for one modal window, so it has to be called before each click that should
  // open one. The hand-over is copied out because the window is gone after the run.
  const auto capture = [&] {
    dialogs_.AnswerModal([&](QWidget& window) {
      seen = dynamic_cast<TTestToolWindow&>(window).HandOver;
      shown = &window;
      return platform::mrOk;
    });
  };
  // Nothing chosen: nothing opens.
  w.ComboBox2->setCurrentIndex(-1);
  Control<QPushButton>("BitBtn16")->click();
  EXPECT_TRUE(opened_.empty());

  capture();
  w.ComboBox2->setCurrentIndex(1);
  Control<QPushButton>("BitBtn16")->click();
  EXPECT_EQ(seen.SeriesName, platform::FromQt(w.ComboBox2->itemText(1)));
  ASSERT_EQ(seen.Series.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(seen.Series.front(), 5.0);
  EXPECT_EQ(seen.Series.back(), 7.0);
  EXPECT_EQ(seen.Links.Profile, w.LbcProfile());
  EXPECT_TRUE(shown.isNull());  // freed after the modal run

  capture();
  w.Edit1->setText("l1 and l3");
  Control<QPushButton>("BitBtn3")->click();
  // The typed formula names the series in capitals, and its values come from the model curve array
  // instead of an event's.
  EXPECT_EQ(seen.SeriesName, "L1 AND L3");
  ASSERT_EQ(seen.Series.size(), static_cast<std::size_t>(count));
  EXPECT_EQ(seen.Series.front(), -3.0);
  // Both queued answers were used, so each of the two clicks opened exactly one modal window.
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

TEST_F(ModelWindowCommands, ReadySolutionsRunMinimisedAndRememberTheScript) {
  TForm1& w = Ready();
  QWidget view;
  // Registered under the view form's name, so that the run can find and hide it.
  AddStartupWindow(kMainWindowViewForm, &view, false);
  view.show();
  std::vector<std::string> offered;
  // Captured by reference, so changing it later changes what the next chooser returns.
  TSolutionChoice answer;
  answer.ScriptFile = "Solutions/Fast.PD";
  answer.Options.Background = true;
  ShellEntryPoints().ChooseSolutionScript = [&](const std::string& last, TFindDynamic& table,
                                                TPredictorProfile* profile) {
    offered.push_back(last);
    EXPECT_EQ(&table, &w.BarTable());
    EXPECT_EQ(profile, w.LbcProfile());
    return answer;
  };
  ShellEntryPoints().RunSolutionScript = [&](const std::string& script,
                                             const TSolutionRunOptions&) {
    // The flag is read while the script runs; afterwards it is already lowered again and could not
    // be checked.
    WindowLog().push_back("run " + script + (Program().ProgramMinimized ? " minimised" : ""));
  };
  TListener listener;
  w.Timer1Timer();
  Control<QToolButton>("SpeedButton3")->click();
  EXPECT_FALSE(view.isVisible());
  // 1349 comes before the chooser's result is acted on, and 1424 brackets the run: 0 before it, 1
  // after it.
  EXPECT_EQ(WindowLog(), (std::vector<std::string>{"1349:0", "1424:0",
                                                   "run Solutions/Fast.PD minimised", "1424:1"}));
  EXPECT_FALSE(Program().ProgramMinimized);

  // A cancelled chooser runs nothing and keeps the script for the next time.
  WindowLog().clear();
  // A default choice names no script, which counts as cancelled.
  answer = TSolutionChoice{};
  Control<QAction>("Pendrels1")->trigger();
  Control<QAction>("Pendrels1")->trigger();
  // The first offer is the default. The third shows that the cancelled second call did not
  // overwrite the remembered script.
  EXPECT_EQ(offered,
            (std::vector<std::string>{"PD3.PD", "Solutions/Fast.PD", "Solutions/Fast.PD"}));
  // Two cancelled calls send 1349 each but no 1424, as that belongs to a run.
  EXPECT_EQ(WindowLog(), (std::vector<std::string>{"1349:0", "1349:0"}));
}

TEST_F(ModelWindowCommands, ModelsLibraryFollowUpOnlyFromItsOwnButtonWithEvents) {
  TForm1& w = Ready();
  int reads = 0, follow_ups = 0;
  ShellEntryPoints().ReadEventsModelFromLibrary = [&] { ++reads; };
  ShellEntryPoints().EventsModelFollowUp = [&] { ++follow_ups; };
  w.Timer1Timer();
  QPushButton* button = Control<QPushButton>("BitBtn999");
  // Read number one: the button is right, but there are no events, so no follow-up.
  button->click();  // the simple model is empty
  EXPECT_EQ(follow_ups, 0);
  ASSERT_TRUE(w.ModelEvents.Add(TEventDef{}, false));
  // Read number two: events exist now, but the call comes from code, so again no follow-up.
  BitBtn999Click(w, false);
  EXPECT_EQ(follow_ups, 0);
  button->click();
  // All three calls read the library; only the last met both conditions for the follow-up.
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(follow_ups, 1);
}

TEST_F(ModelWindowCommands, BackTestingScenarioRunsOnANewNeuralNetWindow) {
  TForm1& w = Ready();
  RegisterModel<TWWPD_NN>(kNeuralNetClass);
  std::vector<QWidget*> ran, edited;
  // Read by the callback at each run, so the test can switch from accepting to cancelling.
  bool chosen = true;
  ShellEntryPoints().RunBackTestingScenario = [&](QWidget& net) {
    ran.push_back(&net);
    return chosen;
  };
  ShellEntryPoints().EditBackTestingScenario = [&](QWidget& net) { edited.push_back(&net); };
  w.Timer1Timer();
  Control<QAction>("RunBackTestingScenario1")->trigger();
  Control<QAction>("CreateBackTestingSceanario1")->trigger();
  ASSERT_EQ(opened_.size(), 2u);
  // Each command opens a window of its own and passes that very window on; the edit command does
  // not reuse the first.
  EXPECT_EQ(ran, (std::vector<QWidget*>{opened_[0].data()}));
  EXPECT_EQ(edited, (std::vector<QWidget*>{opened_[1].data()}));
  // The scenario's choice cancelled: the window opened for it goes again.
  chosen = false;
  Control<QAction>("RunBackTestingScenario1")->trigger();
  ASSERT_EQ(opened_.size(), 3u);
  // The window is opened and handed to the operation before the choice is known, so a cancelled
  // run is still counted here.
  EXPECT_EQ(ran.size(), 2u);
  // The cancelled window is only released by the command; it is destroyed here. The window of the
  // accepted run must survive this.
  FreeReleased();
  EXPECT_EQ(opened_[2].data(), nullptr);
  EXPECT_NE(opened_[0].data(), nullptr);
}

}  // namespace
}  // namespace pendrel::test

#include "model_window_commands_test.moc"
