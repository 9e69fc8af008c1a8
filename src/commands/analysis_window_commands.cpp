/*
 * Puts the analysis and tool windows behind the main window's menus and buttons and opens them
 * when a command fires. InstallAnalysisWindowCommands pairs each control with an opener and an
 * availability test. Model windows take their differences from the row table:
 * OpenAnalysisModelWindow looks the class up, fills a hand-over and gives CreateModelWindow two
 * callbacks, so that a settings file is read at the moment the row names. Tool windows get their
 * class-specific data in OpenToolWindowOf and are then shown or run modally. The random-LBC step
 * moves the main window's view first, then runs the spectrum windows, then the neural nets.
 */
#include "commands/analysis_window_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <map>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/techniques/technique.h"
#include "commands/command_controls.h"
#include "commands/model_window_commands.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/market_profile_window.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

// When a model window opened with a settings file reads it.
enum class TSettingsTime {
  // A settings file given for such a class is not read by the opener.
  kNever,
  // Read inside the make callback, before CreateModelWindow has the window back.
  kBeforeShow,
  kAfterShow,               // before the two notifications
  kAfterNotifications,      // once 1374 with 1 and 2 are out
  kAfterServingEventsTwice  // after that, pending events served twice
};

// How one model window class is opened. The defaults describe the plainest case, so a row such as
// {kMesaClass} means colour before creation, no settings read, no table values and mode 0.
struct TModelRow {
  const char* ClassName;
  TLineColorChoice Color = TLineColorChoice::kBeforeCreation;
  TSettingsTime Settings = TSettingsTime::kNever;
  // With a file: the window is told it is opened from one, and after the
  // settings its calculation runs.
  bool MarksFile = false;
  bool Calculates = false;
  // The table's bar count and moments as values, and the mode (1 for the
  // optimiser and the picture time).
  bool TableValues = false;
  std::int32_t Mode = 0;
};

// The table is built on the first call and never changed afterwards, so the row pointers ModelRow
// hands out stay valid.
const std::vector<TModelRow>& ModelRows() {
  using C = TLineColorChoice;
  using S = TSettingsTime;
  // Rows are filled by position, in the order of TModelRow's fields. The three bools are
  // MarksFile, Calculates and TableValues, so "false, false, true, 1" for the lines optimiser
  // means table values and mode 1. A field added in the middle would shift these values without a
  // compile error wherever the types still convert.
  static const std::vector<TModelRow> rows = {
      {kSquareOfNineClass, C::kAfterCreation},
      {kPhenomenaClass, C::kAfterCreation, S::kAfterNotifications, true, true},
      {kLinesOptimizerClass, C::kNone, S::kNever, false, false, true, 1},
      {kTurboCyclesClass, C::kBeforeCreation, S::kAfterShow},
      {kTurningPointsIndicatorClass},
      {kPictureTimeClass, C::kBeforeCreation, S::kNever, false, false, false, 1},
      {kPlanetaryLinesNewClass, C::kBeforeCreation, S::kAfterServingEventsTwice, true},
      {kRuroZuduvClass, C::kAfterCreation, S::kBeforeShow},
      {kSimilarityClass, C::kBeforeCreation, S::kAfterShow, true, true},
      {kTurboWaveletClass},
      {kMesaClass},
      {kTurboAstroClass, C::kBeforeCreation, S::kAfterShow, true},
      {kBlackBoxClass},
  };
  return rows;
}

// Compares the text of the names, not the pointers. Null for a class without a row, which
// OpenAnalysisModelWindow passes on as "no window".
const TModelRow* ModelRow(const std::string& class_name) {
  for (const TModelRow& row : ModelRows())
    if (class_name == row.ClassName) return &row;
  return nullptr;
}

// The part of the hand-over that model and tool windows share; the openers add what a particular
// class needs.
TWindowHandOver HandOver(TForm1& window) {
  TWindowHandOver hand_over;
  hand_over.Links = window.ModelWindowLinks();
  hand_over.Font = window.font();
  return hand_over;
}

void ReadSettings(QWidget& window, const std::string& file, const std::string& section,
                  bool calculate) {
  // The receiver interface is looked up at run time, so a window that does not implement it is
  // left as it is, without settings and without a calculation.
  auto* receiver = dynamic_cast<TWindowSettingsReceiver*>(&window);
  if (receiver == nullptr) return;
  receiver->LoadSettings(file, section);
  // After the load, so that the calculation works on the settings from the file.
  if (calculate) receiver->ClickCalculate();
}

// The test asks the registry each time it is called, so a class registered later counts. It keeps
// the bare pointer, so the name must live as long as the command; the callers here pass the
// constant class names.
std::function<bool()> ClassRegistered(const char* class_name) {
  return [class_name] { return WindowClassRegistered(class_name); };
}

// Connects a menu action or a button to its command and attaches the availability test. The window
// is the context object of the connection, so Qt drops it when the window is destroyed and a
// command cannot fire with a dead window pointer. `control` must not be null; one that is neither
// action nor button gets the mark but no connection.
void Wire(TForm1& window, QObject* control, std::function<void()> command,
          std::function<bool()> available) {
  if (auto* item = qobject_cast<QAction*>(control))
    QObject::connect(item, &QAction::triggered, &window, std::move(command));
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    QObject::connect(button, &QAbstractButton::clicked, &window, std::move(command));
  MarkCommandBuilt(*control, std::move(available));
}

// The caption of a menu item as the user reads it.
std::string WithoutAmpersands(std::string caption) {
  // The mnemonic mark would show up in a window title: "&Astonomy" becomes "Astonomy".
  std::erase(caption, '&');
  return caption;
}

// The child is found by object name and type at any depth, so a control of that name which is not
// a spin box also gives the fallback.
std::int32_t SpinValue(const QWidget& window, const char* name, std::int32_t fallback) {
  const auto* spin = window.findChild<QSpinBox*>(name);
  return spin != nullptr ? spin->value() : fallback;
}

bool CheckValue(const QWidget& window, const char* name, bool fallback) {
  const auto* check = window.findChild<QCheckBox*>(name);
  return check != nullptr ? check->isChecked() : fallback;
}

// A window the start made, shown again and brought to the front.
void ShowStartupWindow(const char* form_name) {
  // Nothing is made here: without the start-up window the command does nothing.
  if (QWidget* kept = StartupWindow(form_name)) {
    kept->show();
    kept->raise();
  }
}

// The window a 1425 names, when it is still a live window.
QWidget* LiveRandomLbcWindow(std::intptr_t sender) {
  // The sender is only compared as a number and not dereferenced, since the window may have closed
  // after it sent the notification. The pointer returned comes from the live list.
  for (const QPointer<TForm>& form : platform::LiveWindows())
    if (reinterpret_cast<std::intptr_t>(form.data()) == sender && sender != 0) return form.data();
  return nullptr;
}

}  // namespace

// The row decides what the new window is handed and when it reads its file. The reading points are
// spread over `make`, `shown` and the code after CreateModelWindow, and a row uses one of them at
// most. The result is also null when the window closed while pending events were served.
TPredictorForm* OpenAnalysisModelWindow(TForm1& window, const std::string& class_name,
                                        const std::string& settings_file,
                                        const std::string& section) {
  // The intermarket window has its own opener, which keeps its bar count.
  if (class_name == kIntermarketWindowClass) return CreateIntermarketWindow(window, settings_file);
  const TModelRow* row = ModelRow(class_name);
  if (row == nullptr) return nullptr;
  // Checked before anything is created: 149 bars give null, 150 go on. The count is the price
  // history's, while the hand-over below takes the table's own.
  if (class_name == kSimilarityClass && window.BarTable().History().BarCount() < kSimilarityMinBars)
    return nullptr;
  TWindowHandOver hand_over = HandOver(window);
  // The values are taken now, so they do not follow later changes of the table.
  if (row->TableValues) {
    hand_over.BarCount = window.BarTable().BarCount();
    hand_over.FirstMoment = window.BarTable().FirstMoment();
    hand_over.LastMoment = window.BarTable().LastMoment();
  }
  hand_over.Mode = row->Mode;
  const bool with_file = !settings_file.empty();
  // Both callbacks refer to locals of this function, so they may only be called while it runs. The
  // links passed in replace those of the hand-over before the window is made.
  const auto make = [&](const TModelWindowLinks& links) -> TPredictorForm* {
    hand_over.Links = links;
    QWidget* made = CreateWindowOfClass(row->ClassName, hand_over);
    auto* form = qobject_cast<TPredictorForm*>(made);
    // The window is owned here until it is returned, so one of another type must be deleted or it
    // would leak. Deleting null, for a class that could not be made, does nothing.
    if (form == nullptr) {
      delete made;
      return nullptr;
    }
    // Comes before any of the reading points, so a window already knows its origin when its
    // settings arrive.
    if (with_file && row->MarksFile)
      if (auto* receiver = dynamic_cast<TWindowSettingsReceiver*>(form))
        receiver->MarkOpenedFromFile();
    if (with_file && row->Settings == TSettingsTime::kBeforeShow)
      ReadSettings(*form, settings_file, section, row->Calculates);
    return form;
  };
  const auto shown = [&](TPredictorForm& form) {
    if (with_file && row->Settings == TSettingsTime::kAfterShow)
      ReadSettings(form, settings_file, section, row->Calculates);
  };
  TPredictorForm* made = CreateModelWindow(hand_over.Links, make, shown, row->Color);
  // Everything below concerns the settings file only; without one no events are served either.
  if (made == nullptr || !with_file) return made;
  // Serving events can close and delete the window. The guard then turns null, the settings are
  // skipped and null is returned instead of a dangling pointer.
  const QPointer<TPredictorForm> guard = made;
  if (row->Settings == TSettingsTime::kAfterServingEventsTwice) {
    ProcessPendingMessages();
    ProcessPendingMessages();
  }
  if (guard && (row->Settings == TSettingsTime::kAfterNotifications ||
                row->Settings == TSettingsTime::kAfterServingEventsTwice))
    ReadSettings(*guard, settings_file, section, row->Calculates);
  return guard.data();
}

TMM_Profile* OpenMarketProfileWindow(TForm1& window, const std::string& settings_file) {
  return OpenMarketProfile(window.ModelWindowLinks(), settings_file);
}

// An unknown class gets an empty entry on first use. Map entries do not move when others are
// added, so the reference stays good, and a QPointer clears itself when its window is destroyed.
QPointer<QWidget>& NewestToolWindow(const std::string& class_name) {
  static std::map<std::string, QPointer<QWidget>> newest;
  return newest[class_name];
}

// Null does not always mean failure, because the two modal classes return it after a normal run as
// well.
QWidget* OpenToolWindowOf(TForm1& window, const std::string& class_name,
                          const std::string& caption) {
  TWindowHandOver hand_over = HandOver(window);
  const TFindDynamic& table = window.BarTable();
  if (class_name == kEphemerisClass) {
    // The list exists even when there is no file, so the window gets an empty list and not a null
    // one.
    hand_over.Techniques = std::make_shared<TScanList>();
    // A missing file leaves the list empty.
    std::string file = platform::FindFileIgnoringCase(ProgramFilePath("") + kTechniqueFileName);
    if (!file.empty()) hand_over.Techniques->LoadFromFile(file);
  } else if (class_name == kBestPictureClass) {
    hand_over.Charts = {ProgramCharts()[0], ProgramCharts()[2]};
  } else if (class_name == kEclipseFinderClass) {
    // Chart and year come from the same program chart, so the two agree.
    hand_over.Charts = {ProgramCharts()[2]};
    hand_over.Year = ProgramCharts()[2].BirthData.Year;
  } else if (class_name == kMultiSearchClass) {
    hand_over.FirstMoment = table.FirstMoment();
    hand_over.LastMoment = table.LastMoment();
    hand_over.FormulaEdit = window.Edit1;
  }
  QWidget* made = CreateWindowOfClass(class_name, hand_over);
  if (made == nullptr) return nullptr;
  made->setFont(hand_over.Font);
  if (class_name == kAstronomyClass)
    made->setWindowTitle(platform::ToQt(WithoutAmpersands(caption)));
  if (class_name == kBackTestViewerClass || class_name == kTrainAllNetsClass) {
    // The viewer makes its own back-testing record; both go with the window.
    const QPointer<QWidget> modal = made;
    platform::ExecModal(*made);
    // The window may already have been destroyed during the modal loop; the pointer is then null
    // and the delete does nothing. Modal windows never reach NewestToolWindow.
    delete modal.data();
    return nullptr;
  }
  // Recorded before the show, so that code running during it already finds the new window.
  NewestToolWindow(class_name) = made;
  made->show();
  return made;
}

// Starts from the default parameters and passes each default as its own fallback. The control
// numbers do not follow the order of the fields: SpinEdit3 is the bars after, SpinEdit2 the bars
// before.
TRandomLbcParams RandomLbcParamsOf(const QWidget& w) {
  TRandomLbcParams p;
  p.RecentPercent = SpinValue(w, "SpinEdit1", p.RecentPercent);
  p.TrainNets = CheckValue(w, "CheckBox1", p.TrainNets);
  p.EvenShift = SpinValue(w, "SpinEdit5", p.EvenShift);
  // Only the second page (index 1) gives mode 1; any other index, including -1 for no page, gives
  // 0.
  if (const auto* pages = w.findChild<QTabWidget*>("PageControl1"))
    p.Mode = pages->currentIndex() == 1 ? 1 : 0;
  p.BarsAfter = SpinValue(w, "SpinEdit3", p.BarsAfter);
  p.BarsBefore = SpinValue(w, "SpinEdit2", p.BarsBefore);
  p.KSteps = SpinValue(w, "SpinEdit4", p.KSteps);
  p.RecalculateSpectra = CheckValue(w, "CheckBox4", p.RecalculateSpectra);
  p.RandomizeNets = CheckValue(w, "CheckBox2", p.RandomizeNets);
  return p;
}

// The order matters: place the LBC, store the view, tell the windows, repaint, then run the
// spectra and last the nets. Without a profile, without a bar or without a placement it stops
// before the view is touched.
void RandomLbcStep(TForm1& window, const TRandomLbcParams& params) {
  TPredictorProfile* profile = window.LbcProfile();
  if (profile == nullptr || window.BarTable().History().BarCount() < 1) return;
  // Only the random mode draws, so that a seeded run repeats its bars.
  const double r = params.Mode == 0 ? ProgramRandom().Value() : 0.0;
  const std::optional<TRandomLbcView> view = PlaceRandomLbc(window.BarTable(), *profile, params, r);
  if (!view) return;
  window.ShowLbcStatus();
  // The whole view is stored before the broadcast, so a window that reads it in answer to the
  // message finds the new one.
  window.ViewFirstSlot = view->FirstSlot;
  window.ViewLastSlot = view->LastSlot;
  window.ViewFirstMoment = view->FirstMoment;
  window.ViewLastMoment = view->LastMoment;
  window.ViewFirstIndex = view->FirstIndex;
  window.ViewLastIndex = view->LastIndex;
  BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
  window.RepaintPanels();

  // The windows as they are now; a window that closes during the step is
  // not reached again.
  std::vector<QPointer<TForm>> spectrum_windows, net_windows;
  for (const QPointer<TForm>& form : platform::LiveWindows()) {
    // A cleared entry casts to null and is skipped. The two tests are independent, so a window
    // that offers both interfaces lands in both lists.
    if (dynamic_cast<TRandomLbcSpectrum*>(form.data()) != nullptr) spectrum_windows.push_back(form);
    if (dynamic_cast<TRandomLbcNeuralNet*>(form.data()) != nullptr) net_windows.push_back(form);
  }
  std::vector<TRandomLbcSpectrum*> spectra;
  for (const QPointer<TForm>& form : spectrum_windows)
    if (form) spectra.push_back(dynamic_cast<TRandomLbcSpectrum*>(form.data()));
  RunRandomLbcWindows(params, spectra, {});
  // Collected only after the spectra have run, so a net window that closed in the meantime is
  // dropped. Building both raw pointer lists in advance would lose that check.
  std::vector<TRandomLbcNeuralNet*> nets;
  for (const QPointer<TForm>& form : net_windows)
    if (form) nets.push_back(dynamic_cast<TRandomLbcNeuralNet*>(form.data()));
  TRandomLbcParams nets_only = params;
  // The spectra had their turn in the first call, so the second asks for the nets alone.
  nets_only.RecalculateSpectra = false;
  RunRandomLbcWindows(nets_only, {}, nets);
}

// The commands keep a plain pointer to the window and their own copy of the class name, not
// references to the helpers below, which are gone when this function returns.
void InstallAnalysisWindowCommands(TForm1& w) {
  TForm1* window = &w;
  const auto model = [&w, window](QObject* control, const char* class_name) {
    const std::string name = class_name;
    Wire(
        w, control, [window, name] { OpenAnalysisModelWindow(*window, name); },
        ClassRegistered(class_name));
  };
  // The caption is read when the command fires, so a renamed menu item passes its current text; if
  // the action is gone the caption is empty.
  const auto tool = [&w, window](QAction* item, const char* class_name) {
    const std::string name = class_name;
    const QPointer<QAction> source = item;
    Wire(
        w, item,
        [window, name, source] {
          OpenToolWindowOf(*window, name, source ? platform::FromQt(source->text()) : "");
        },
        ClassRegistered(class_name));
  };
  // The button it returns goes into `model` or Wire just like a menu item, so a menu entry and a
  // button can open the same class.
  const auto button = [&w](const char* name, const char* text, const char* hint) {
    QToolButton* b = CommandButton(w.Panel3, name, text, hint);
    InsertAfter(w.Panel3, nullptr, b);
    return b;
  };

  // "Tools".
  model(CommandMenuItem(w.Tools1, "SquareofNine1", "Square of Nine"), kSquareOfNineClass);
  // Next to "Square of Nine"; offered with a history (the rules).
  tool(CommandMenuItem(w.Tools1, "SupportResistanceLineAnalyzer1",
                       "Support/Resistance Line Analyzer"),
       kSupportResistanceClass);
  model(CommandMenuItem(w.Tools1, "Phenomena1", "Phenomena"), kPhenomenaClass);
  model(button("SpeedButton65", "Phenomena", "Phenomena"), kPhenomenaClass);
  tool(CommandMenuItem(w.Tools1, "Ephemeris1", "Ephemeris"), kEphemerisClass);
  QAction* upcoming = CommandMenuItem(w.Tools1, "UpcomingEvents1", "Upcoming Events");
  tool(upcoming, kUpcomingEventsClass);
  // `tool` needs an action to read a caption from, so the button is wired directly and passes
  // none.
  Wire(
      w, button("SpeedButton63", "Upcoming", "Upcoming Events"),
      [window] { OpenToolWindowOf(*window, kUpcomingEventsClass); },
      ClassRegistered(kUpcomingEventsClass));
  tool(CommandMenuItem(w.Tools1, "BestPlanetaryPicture1", "Best Planetary Picture"),
       kBestPictureClass);
  tool(CommandMenuItem(w.Tools1, "Calculator1", "Calculator"), kCalculatorClass);
  tool(CommandMenuItem(w.Tools1, "Astonomy1", "&Astonomy"), kAstronomyClass);
  tool(CommandMenuItem(w.Tools1, "MultiSearch1", "Multi-Search"), kMultiSearchClass);
  tool(CommandMenuItem(w.Tools1, "CycleAnalyzer1", "Dornavel && Pellisar Analyzer"),
       kCycleAnalyzerClass);
  tool(CommandMenuItem(w.Tools1, "GoldenMean1", "Golden Mean Analyzer"), kGoldenMeanClass);
  // Offered while the start-up window exists; no class registration is involved, because nothing
  // new is created.
  Wire(
      w, CommandMenuItem(w.Tools1, "HypothesisTest1", "Hypothesis Test"),
      [] { ShowStartupWindow(kHypothesisTestForm); },
      [] { return StartupWindow(kHypothesisTestForm) != nullptr; });
  // "Pattern" is a sub-menu once a command went into it.
  QMenu* pattern = SubMenuOf(*w.Pattern1, "PatternMenu1");
  QAction* similarity = CommandMenuItem(pattern, "Similarity1", "Similarity");
  // First in the menu, before "Intermarket Analysis".
  pattern->removeAction(similarity);
  // The item is taken out first, otherwise it could be found as the first action and be inserted
  // before itself. In an empty menu value(0, nullptr) is null, and inserting before null appends.
  pattern->insertAction(pattern->actions().value(0, nullptr), similarity);
  model(similarity, kSimilarityClass);

  // "Advanced".
  model(CommandMenuItem(w.Advanced1, "PlanetaryLinesOptmizer1", "Planetary Lines Optmizer"),
        kLinesOptimizerClass);
  model(CommandMenuItem(w.Advanced1, "TurboCycles1", "Turbo Cycles"), kTurboCyclesClass);
  model(button("SpeedButton20", "Turbo Cycles", "Turbo Cycles"), kTurboCyclesClass);
  model(CommandMenuItem(w.Advanced1, "TurningPointsAstroIndicator1",
                        "Turning Points Astro Indicator"),
        kTurningPointsIndicatorClass);
  model(CommandMenuItem(w.Advanced1, "PlanetaryPictureTime1", "Planetary Picture Time"),
        kPictureTimeClass);
  model(CommandMenuItem(w.Advanced1, "TurboWavelet1", "Turbo Wavelet"), kTurboWaveletClass);
  model(button("SpeedButtonMesa", "Mesa", "Mesa Wavelet"), kMesaClass);
  model(CommandMenuItem(w.Advanced1, "TurboAstro1", "Turbo Astro"), kTurboAstroClass);
  // The casts give the action and the button one common type, which the braced list needs.
  for (QObject* control :
       {static_cast<QObject*>(CommandMenuItem(w.Advanced1, "MarketProfile1", "Market Profile")),
        static_cast<QObject*>(button("SpeedButton71", "Market Profile", "Market Profile"))})
    Wire(w, control, [window] { OpenMarketProfileWindow(*window); }, {});
  tool(CommandMenuItem(w.Advanced1, "PricePatternsFinder1", "Price Patterns Finder"),
       kPricePatternsClass);
  tool(CommandMenuItem(w.Advanced1, "EclipseFinder1", "Eclipse Finder"), kEclipseFinderClass);
  model(button("SpeedButton74", "Black Box", "Black Box Module"), kBlackBoxClass);

  // "Solutions".
  model(CommandMenuItem(w.Solutions1, "PlanetaryLinesNew1", "Planetary Lines (New)"),
        kPlanetaryLinesNewClass);
  model(button("SpeedButton64", "Planetary Lines", "Planetary Lines (New)"),
        kPlanetaryLinesNewClass);
  tool(CommandMenuItem(w.Solutions1, "PlanetaryLines1", "Planetary Lines"), kPlanetaryLinesClass);
  tool(CommandMenuItem(w.Solutions1, "TrainallNeuralNets1", "Train all Neural Nets %X steps"),
       kTrainAllNetsClass);

  // "Back Testing".
  tool(CommandMenuItem(w.BackTesting1, "BackResultsTestingViewer1", "Back Results Testing Viewer"),
       kBackTestViewerClass);
  tool(CommandMenuItem(w.BackTesting1, "TurboCyclesBackTesting1", "Turbo Cycles Back Testing"),
       kTurboBackTestClass);
  tool(CommandMenuItem(w.BackTesting1, "SetRandomLBC1",
                       "Set Random LBC (and train Neural Networks)"),
       kRandomLbcClass);
  // The controls are read anew at each notification, so changes made between steps take effect
  // with the next one. A sender that is no longer live runs no step.
  MainWindowHooks().RandomLbcStep = [](TForm1& main, std::intptr_t sender) {
    if (QWidget* random_lbc = LiveRandomLbcWindow(sender))
      RandomLbcStep(main, RandomLbcParamsOf(*random_lbc));
  };

  // "Natural Cycles", the window the start made.
  Wire(
      w, button("SpeedButton69", "Natural Cycles", "Natural Cycles"),
      [] { ShowStartupWindow(kNaturalCyclesForm); },
      [] { return StartupWindow(kNaturalCyclesForm) != nullptr; });
}

}  // namespace pendrel
