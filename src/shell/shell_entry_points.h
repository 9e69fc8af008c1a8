#pragma once
// The operations that the subsystems above the shell (and the main window's
// commands) call on each other without including each other: one record of
// named slots. The subsystem that builds an operation fills its slot when
// the program starts; an empty slot is an operation this build does not
// have, and a control that would call it is offered disabled.
//
// Windows are not made here: a window class is reached through the shell's
// window registry (shell/ui/window_registry.h). Each subsystem that needs
// another slot adds it here, beside the subsystem that fills it. (The
// criteria chooser and the spectrum sources of the neural-net inputs are in
// CriteriaSources(), shell/criteria_sources.h.)
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QFont;
class QWidget;

namespace pendrel {

class ObjectSet;
struct TAstronomicalCycleChoice;
class TFindDynamic;
class TPredictorProfile;
struct TEventDef;
class TEvList;
class TEventsList;
class TPrice_Ev_TTime_Set;

// How a chosen solution script runs.
struct TSolutionRunOptions {
  // The application is minimised while the script runs.
  bool Background = false;
  bool StepByStep = false;
  // The LBC goes to the last bar first (else a back test).
  bool FinalForecast = false;
  bool Advisor = false;
  bool PredictionZones = false;
  // The chosen variant, -1 for none, and the chosen variant set.
  std::int32_t VariantNumber = -1;
  std::bitset<256> VariantSet;
  bool AllVariantsChecked = true;
};

// What the solution chooser returns: the script's full path (empty when the
// user chose none) and how to run it.
struct TSolutionChoice {
  std::string ScriptFile;
  TSolutionRunOptions Options;
};

class T_TZ;

// What the calendar file writer of the event statistics writes: the lines
// (one per date) under the calendar's header, with the zone history and
// the place (packed D.MMSS) they are to be read in.
struct TCalendarFileRequest {
  std::string FileName;
  std::vector<std::string> Lines;
  const T_TZ* ZoneHistory = nullptr;
  std::string CalendarName;
  double Longitude = 0;
  double Latitude = 0;
  double ZoneHours = 0;
  // '@'-separated column headers and table fonts, the calendar's kind and
  // its instrument.
  std::string Headers;
  std::string Name;
  std::string Table;
  std::string Instrument;
};

struct TShellEntryPoints {
  // ---- Solution scripts
  // The ready-solutions chooser, modally, starting at the last script
  // chosen.
  std::function<TSolutionChoice(const std::string& last_script, TFindDynamic& table,
                                TPredictorProfile* profile)>
      ChooseSolutionScript;
  std::function<void(const std::string& script_file, const TSolutionRunOptions& options)>
      RunSolutionScript;
  // The outlook report of the ready solutions, for the main window.
  std::function<void(QWidget& main_window)> ShowSolutionsOutlook;
  // The solution-style editor, modally, on the current style with the
  // pages in `pages` (1 astro cycles, 2 spectrum model); restricted hides
  // the training regimes and the style-file buttons. True on OK, the edited
  // style then current.
  std::function<bool(TFindDynamic* table, const std::bitset<256>& pages, bool restricted)>
      EditSolutionStyle;
  // The fast-solution dialog of kind 1 (astro cycles) or 2 (spectrum):
  // style and target, "Target.out" written on OK. `manual` comes back
  // ticked only when the "Manually" box was shown (`show_manual`) and
  // ticked. True on OK.
  std::function<bool(TFindDynamic* table, int kind, bool& manual, bool show_manual)>
      ChooseFastSolution;
  // "Portfolio Options", modally, in the font; true on OK with the
  // portfolio run's output options changed.
  std::function<bool(const QFont& font)> EditPortfolioOutput;
  // The portfolio page's "Create" (the Portfolio Maker, modally) and "Run"
  // (a chosen portfolio file forecast item by item into the report), for
  // the main window.
  std::function<void(QWidget& main_window)> MakePortfolio;
  std::function<void(QWidget& main_window)> RunPortfolio;
  // "Save PD Worksheet" and "Open PD Worksheet" of the main window.
  std::function<void(QWidget& main_window)> SaveWorksheet;
  std::function<void(QWidget& main_window)> OpenWorksheet;

  // ---- Neural nets
  // The back-testing options dialog, modally.
  std::function<void()> ShowBackTestingOptions;
  // A neural-net window's "Buy/Sell Signals" ticked or not.
  std::function<void(QWidget& neural_net_window, bool on)> SetNeuralNetBuySell;
  // A neural-net window's workspace runs a back-testing scenario (true), or
  // runs none: the choice cancelled or the scenario unreadable (false); or it
  // opens its scenario editor.
  std::function<bool(QWidget& neural_net_window)> RunBackTestingScenario;
  std::function<void(QWidget& neural_net_window)> EditBackTestingScenario;
  // "Standard Models Library" beside the mouse, modally, in the font:
  // the chosen model's file name (in "Lib") on OK, empty otherwise.
  std::function<std::string(const QFont& font)> ChooseLibraryModel;

  // ---- Planetary models
  // The planetary periods table of the active objects.
  std::function<void(TFindDynamic& table, TPredictorProfile* profile, const ObjectSet& objects,
                     bool flag)>
      ShowPlanetaryPeriods;

  // ---- Spectrum and cycle models
  // The "Astronomical Cycle" dialog beside the mouse cursor, modally, on the
  // table and the profile; true on OK with the choice filled.
  std::function<bool(TAstronomicalCycleChoice& choice, TFindDynamic& table,
                     TPredictorProfile* profile)>
      ChooseAstronomicalCycle;
  // The Ruro Zuduv picker on the table, modally: on OK the drawn cycle
  // becomes `event` (a cycle event) and true is returned; otherwise the
  // event is left as it was.
  std::function<bool(TFindDynamic& table, TEventDef& event)> PickCycleEvent;
  // The planetary terms window for one of its openers (0 the back tests'
  // astro model step, 1 the fast astronomy solution, 2 'Astro Box', 3 a
  // solution script), calculating at once or, when modal, on the user's OK.
  std::function<void(TFindDynamic& table, TPredictorProfile* profile, int opener, bool modal)>
      OpenPlanetaryTerms;
  // The Spectrum Analyzer in its back-testing mode on the table and the
  // profile, with the current solution style's spectrum part applied: it
  // computes once shown and appends the cycles it extracts to `cycles`;
  // false when it could not run. With `preview` the message "Back Testing
  // Preview" waits for the user while the analyzer still shows them.
  std::function<bool(TFindDynamic& table, TPredictorProfile* profile, TEvList& cycles,
                     bool preview)>
      RunSpectrumForBackTesting;
  // The same window modally for a neural-net window: on OK the terms'
  // events are added to `events`.
  std::function<void(TFindDynamic& table, TPredictorProfile* profile, TEvList& events)>
      ExtractAstroCycles;
  // ---- Event statistics
  // Writes a calendar file; false when it could not be written.
  std::function<bool(const TCalendarFileRequest& request)> WriteCalendarFile;
  // The hypothesis-file chooser (event models "*.HYP" and prediction files
  // "*.PRD" of the models folder), modally over `owner`: `names` emptied and
  // filled with the chosen file names; true when at least one was chosen.
  std::function<bool(QWidget* owner, std::vector<std::string>& names)> ChooseHypothesisFiles;

  // ---- Event model editors
  // The "Harmonics" picker of the harmonics 1..n (n at most 255), modally,
  // ticked from `harmonics`: on OK the set holds the ticked harmonics only
  // and true is returned; on Cancel it is left as it was.
  std::function<bool(int n, ObjectSet& harmonics)> PickHarmonics;
  // The events model editor, set up on the main window's simple model,
  // reads a model from its library; then its follow-up step, when that is
  // offered.
  std::function<void()> ReadEventsModelFromLibrary;
  std::function<void()> EventsModelFollowUp;

  // ---- Event statistics
  // A new "Efficiency Test for Astrological Event" window on a copy of the
  // event and the table, shown without waiting; the price-event source may
  // be null (the knowledge base editor has none), the font is the caller's.
  std::function<void(const TEventDef& event, TFindDynamic& table, TPrice_Ev_TTime_Set* price_events,
                     const QFont& font)>
      OpenAstroEventEfficiencyTest;
  // A new "Efficiency Test" window on a copy of a yes/no event, shown
  // without waiting; the price-event source and the learning border
  // profile may be null.
  std::function<void(const TEventDef& event, TFindDynamic& table, const QFont& font,
                     TPrice_Ev_TTime_Set* price_events, TPredictorProfile* profile)>
      OpenEfficiencyTest;
  // The efficiency test of the model's formula: told to the user and not
  // opened without events or for a formula that does not hold at single
  // moments.
  std::function<void(const TEventsList& events, const std::string& formula, TFindDynamic& table,
                     const QFont& font, TPredictorProfile* profile,
                     TPrice_Ev_TTime_Set* price_events)>
      OpenFormulaEfficiencyTest;

  // ---- Bradley barometer and planetary models
  // The model index: a model file of the folder (ending with "/") among
  // those matching the ';'-separated masks, picked modally: the file's
  // path, the empty text ("Create New") or "CLOSE". A non-empty caption
  // replaces the window's; the animation control, when given, runs while
  // the folder is read.
  std::function<std::string(const std::string& masks, const std::string& folder,
                            const std::string& caption, QWidget* animation)>
      PickModelFromIndex;
};
TShellEntryPoints& ShellEntryPoints();

// What the user is told when an efficiency test is asked for an event or a
// formula that does not hold at single moments.
std::string InstantaneousEventsOnlyMessage();

// The name the main window gives the next model line it makes from the
// events clipboard (notification 1378), at most 50 characters; the
// windows that send 1378 set it.
std::string& ModelLineName();

// The caption of the next box window that notification 1404 opens, at most
// 12 characters: "Harmonic Box" until a fast command sets it.
std::string& BoxCaption();

}  // namespace pendrel
