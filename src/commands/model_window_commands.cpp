/*
 * Opens the windows that model and analyse the chart's data and ties them to controls of the main
 * window. A handler fills a TWindowHandOver and takes one of two routes: OpenModelWindow for
 * TPredictorForm classes, which goes through CreateModelWindow and can hook in before and after
 * showing, or OpenToolWindow for plain widgets that the caller shows. Other handlers call a slot
 * of ShellEntryPoints and do nothing while it is empty. InstallModelWindowCommands makes the
 * additional controls and joins handlers to tests that say when they are offered.
 */
#include "commands/model_window_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/techniques/technique.h"
#include "commands/command_controls.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/window_services.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "shell/notifications.h"
#include "shell/run_options.h"
#include "shell/shell_entry_points.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

// The main window was minimised (0) or restored (1) around a script run.
constexpr int kMinimizedMessage = 1424;

// Returned by value, so a handler can add what its window needs, such as Series, FormulaEdit or
// Mode, without touching another hand-over.
TWindowHandOver HandOver(TForm1& window, bool from_control) {
  TWindowHandOver hand_over;
  hand_over.Links = window.ModelWindowLinks();
  hand_over.Font = window.font();
  hand_over.FromControl = from_control;
  return hand_over;
}

// click() runs the button's connected handlers before it returns, and does nothing on a disabled
// button. A window without a button of that name is left alone.
void ClickNamed(QWidget& window, const char* name) {
  if (auto* button = window.findChild<QAbstractButton*>(name)) button->click();
}

void HideNamed(QWidget& window, const char* name) {
  if (auto* widget = window.findChild<QWidget*>(name)) widget->hide();
}

// Pending messages served and the main chart painted, after the
// broadcasts of a new model window.
void ServeAndRepaint(TForm1& window) {
  // Pending messages go first so that the painting shows their effect. repaint() paints at once,
  // where update() would only queue it.
  ProcessPendingMessages();
  window.PaintBoxM->repaint();
}

// A model window of the class through the model windows' creation (line
// colour, links, service panel, show, 1374 with 1 and 2); null when the
// class is not registered or makes no model window.
TPredictorForm* OpenModelWindow(const char* class_name, TWindowHandOver hand_over,
                                const std::function<void(TPredictorForm&)>& prepare = {},
                                const std::function<void(TPredictorForm&)>& shown = {}) {
  return CreateModelWindow(
      hand_over.Links,
      [&](const TModelWindowLinks& links) -> TPredictorForm* {
        // The window is made with the links that CreateModelWindow passes in, which replace those
        // put in by HandOver.
        hand_over.Links = links;
        QWidget* made = CreateWindowOfClass(class_name, hand_over);
        auto* form = qobject_cast<TPredictorForm*>(made);
        // The cast gives null both for no window and for a window of another type. The second kind
        // has no other owner here and is deleted; for the first the delete does nothing.
        if (form == nullptr) {
          delete made;
          return nullptr;
        }
        // Runs before the form goes back to CreateModelWindow, so what is set here is in place for
        // all the later steps. `shown` is for work that needs those steps done.
        if (prepare) prepare(*form);
        return form;
      },
      shown);
}

// A tool window of the class with the main window's font, not yet shown.
QWidget* OpenToolWindow(const char* class_name, const TWindowHandOver& hand_over) {
  QWidget* made = CreateWindowOfClass(class_name, hand_over);
  if (made != nullptr) made->setFont(hand_over.Font);
  return made;
}

void ShowToolWindow(TForm1& window, const char* class_name) {
  if (QWidget* made = OpenToolWindow(class_name, HandOver(window, true))) made->show();
}

// The correlation window, modally, on a copy of `curve` for bars 1 .. the
// table's bar count; freed afterwards.
void ShowCorrelation(TForm1& window, const std::string& name, const TEventsWeightArray& curve) {
  TWindowHandOver hand_over = HandOver(window, true);
  // The name can be a whole formula, so it is cut to kShortStringMax.
  hand_over.SeriesName = LeftShort(name, kShortStringMax);
  const std::int32_t count = window.BarTable().BarCount();
  // The series counts from 0 and the curve from 1: bar 1 goes to Series[0]. With 5 bars and a
  // curve of 4 values, index 0 is passed over, bars 1 to 3 fill Series[0] to Series[2], and the
  // last two entries stay missing. A negative count is taken as 0, as the cast to size_t would
  // make it huge.
  hand_over.Series.assign(static_cast<std::size_t>(std::max(count, 0)), kMissing);
  // A curve not calculated over the whole table leaves its bars missing.
  for (std::int32_t bar = 1; bar <= count; ++bar)
    if (static_cast<std::size_t>(bar) < curve.Values.size())
      hand_over.Series[static_cast<std::size_t>(bar - 1)] =
          curve.Values[static_cast<std::size_t>(bar)];
  QWidget* made = OpenToolWindow(kCorrelationClass, hand_over);
  if (made == nullptr) return;
  // The modal loop handles events that may destroy the window. The QPointer then turns null, and
  // the delete below does not free it twice.
  const QPointer<QWidget> correlation = made;
  PlaceNearCursor(*made, true, true);
  platform::ExecModal(*made);
  delete correlation.data();
}

// The slot of the entry chosen in the event choice, which lists the
// occupied slots in order; -1 for none.
int ChosenEventSlot(TForm1& window) {
  // `entry` counts down over occupied slots only, as the && skips the decrement for an empty one.
  // With slots 0, 2 and 5 occupied and entry 1 chosen, slot 0 lowers it to 0 and slot 2 is
  // returned. A choice beyond the occupied slots ends in -1.
  int entry = window.ComboBox2->currentIndex();
  if (entry < 0) return -1;
  for (int slot = 0; slot < kFormulaModelSlots; ++slot)
    if (window.ModelEvents.Occupied(slot) && entry-- == 0) return slot;
  return -1;
}

// The function keeps the pointer, not the text, so the name must outlive it, as a constant does.
// The registry is asked again at each call.
std::function<bool()> ClassRegistered(const char* class_name) {
  return [class_name] { return WindowClassRegistered(class_name); };
}

// Keeps which slot to look at, not its present content, so a slot filled after the installation
// counts from the next check on.
template <class Slot>
std::function<bool()> SlotFilled(Slot TShellEntryPoints::*slot) {
  return [slot] { return static_cast<bool>(ShellEntryPoints().*slot); };
}

// Wires an existing or new control to `command`, offered while `available`.
void Wire(TForm1& window, QAction* item, std::function<void()> command,
          std::function<bool()> available) {
  // The main window is the connection's context, so the command is no longer called once that
  // window is destroyed. The signal's checked flag is dropped, as the command takes no argument.
  QObject::connect(item, &QAction::triggered, &window, std::move(command));
  MarkCommandBuilt(*item, std::move(available));
}
// A separate overload because buttons report with clicked and menu items with triggered.
void Wire(TForm1& window, QAbstractButton* button, std::function<void()> command,
          std::function<bool()> available) {
  QObject::connect(button, &QAbstractButton::clicked, &window, std::move(command));
  MarkCommandBuilt(*button, std::move(available));
}

}  // namespace

// Counts the open neural net windows and adds one: with two open the result is 3. Windows that are
// already closing may still be among the top-level widgets, so both closing marks are tested and
// such windows left out.
int NextNeuralNetNumber() {
  int open = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const auto* form = qobject_cast<TPredictorForm*>(widget);
    if (form != nullptr && form->inherits(kNeuralNetClass) && form->Closing == 0 &&
        form->Tag != kModelWindowClosingTag)
      ++open;
  }
  return open + 1;
}

TPredictorForm* SpeedButton13Click(TForm1& window, bool from_control) {
  // Taken before the window is made, or the new window would be counted too and the first one
  // would be called 2.
  const int number = NextNeuralNetNumber();
  TPredictorForm* net =
      OpenModelWindow(kNeuralNetClass, HandOver(window, from_control), [&](TPredictorForm& form) {
        // Only a window opened from a control is moved to the cursor. For other callers the
        // position is left as the window's creation set it.
        if (from_control) PlaceNearCursor(form, true, true);
        // Before the service panel is made: it shows the caption.
        form.setWindowTitle(form.windowTitle() + "  " + QString::number(number));
      });
  // Null means that no window was made, so there is nothing to serve or repaint for. Callers have
  // to test the result as well.
  if (net != nullptr) ServeAndRepaint(window);
  return net;
}

QWidget* SpeedButton14Click(TForm1& window, bool from_control) {
  QWidget* spectrum = OpenToolWindow(kSpectrumClass, HandOver(window, from_control));
  if (spectrum == nullptr) return nullptr;
  // Both buttons are hidden before the window is shown, so they do not appear for a moment first.
  HideNamed(*spectrum, "BitBtn8");
  HideNamed(*spectrum, "BitBtn9");
  spectrum->show();
  return spectrum;
}

// The button is clicked in the `shown` step, so its handler works on a window that
// CreateModelWindow has already shown.
TPredictorForm* OpenNewerCompositeWindow(TForm1& window) {
  return OpenModelWindow(kNewerCompositeClass, HandOver(window, true), {},
                         [](TPredictorForm& form) { ClickNamed(form, "SpeedButton8"); });
}

// The newer window is chosen only when the option is not 0, the call comes from a control and the
// class is registered. The result is null in that case even though a window opened. A caller that
// needs the window itself passes false and gets the older one, or null if it cannot be made.
QWidget* SpeedButton18Click(TForm1& window, bool from_control) {
  // Until the newer window exists in a build, "Version 2" gets the older
  // one.
  if (RunOptions().CompositeModelVersion != 0 && from_control &&
      WindowClassRegistered(kNewerCompositeClass)) {
    if (OpenNewerCompositeWindow(window) != nullptr) ServeAndRepaint(window);
    return nullptr;
  }
  QWidget* older = OpenToolWindow(kOlderCompositeClass, HandOver(window, from_control));
  if (older == nullptr) return nullptr;
  older->show();
  ClickNamed(*older, "SpeedButton8");
  return older;
}

void Cycles1Click(TForm1& window) {
  OpenModelWindow(kRuroZuduvClass, HandOver(window, true));
}

void BradleyBarometer1Click(TForm1& window) {
  OpenModelWindow(kBradleyClass, HandOver(window, true));
}

void ZigzagAnalyzer1Click(TForm1& window) {
  // The service panel is changed in the `shown` step, since it is made only after the form has
  // been prepared. The form may still have none, and then stays as it is.
  TPredictorForm* zigzag =
      OpenModelWindow(kZigzagClass, HandOver(window, true), {}, [](TPredictorForm& form) {
        TServePanel* panel = form.ServePanel();
        if (panel == nullptr) return;
        // The label's own font is copied and only its weight changed, so family and size stay.
        QFont bold = panel->NameLabel->font();
        bold.setBold(true);
        panel->NameLabel->setFont(bold);
        panel->NameLabel->setText(form.windowTitle());
        // The analyzer draws in the price panel only.
        panel->SeparatePanelButton->setChecked(false);
        // With the button hidden after it is unchecked, the user cannot switch the separate panel
        // on again.
        panel->SeparatePanelButton->hide();
      });
  if (zigzag != nullptr) ServeAndRepaint(window);
}

void RvealingAstroCycles1Click(TForm1& window) {
  ShowToolWindow(window, kPlanetaryTermsClass);
}

void SolutionMaker1Click(TForm1& window) {
  ShowToolWindow(window, kSolutionMakerClass);
}

void ChaosTheory1Click(TForm1& window) {
  ShowToolWindow(window, kChaosClass);
}

// The technique file is looked for at each click, ignoring the case of its name. The button's
// availability covers only the window class, so an absent file is reported by a message here.
void SpeedButton23Click(TForm1& window) {
  if (platform::FindFileIgnoringCase(ProgramFilePath("") + kTechniqueFileName).empty()) {
    platform::MessageBox(kTechniqueFileAbsent, "");
    return;
  }
  ShowToolWindow(window, kTechniquesClass);
}

void BitBtn12Click(TForm1& window) {
  TWindowHandOver hand_over = HandOver(window, true);
  // The designer gets the edit field itself, not a copy of its text.
  hand_over.FormulaEdit = window.Edit1;
  // A button without a "tag" property gives an invalid QVariant, which toInt() turns into 0, the
  // modal mode.
  hand_over.Mode = window.BitBtn12->property("tag").toInt();
  QWidget* made = OpenToolWindow(kDocumentDesignerClass, hand_over);
  if (made == nullptr) return;
  const QPointer<QWidget> designer = made;
  if (hand_over.Mode == 0)
    platform::ExecModal(*made);
  else
    made->show();
  delete designer.data();
}

void BitBtn16Click(TForm1& window) {
  // The slot number is also the index into the table's WeightArrays. The -1 for no choice has to
  // be refused first, since as a size_t it would lie far outside the array.
  const int slot = ChosenEventSlot(window);
  if (slot < 0) return;
  ShowCorrelation(window, platform::FromQt(window.ComboBox2->currentText()),
                  window.BarTable().WeightArrays[static_cast<std::size_t>(slot)]);
}

void BitBtn3Click(TForm1& window) {
  // The table keeps no indicator curve of its own: the formula's curve is
  // the one the ZezudUvovuv page computed.
  ShowCorrelation(window, platform::FromQt(window.Edit1->text().toUpper()),
                  window.BarTable().WeightArrays[kModelCurveArray]);
}

void AstroCyclePeriods1Click(TForm1& window) {
  const auto& show = ShellEntryPoints().ShowPlanetaryPeriods;
  if (!show) return;
  ObjectSet active;
  window.BarTable().GetActiveObjects(active);
  show(window.BarTable(), window.LbcProfile(), active, false);
}

void RunBackTestingScenario1Click(TForm1& window) {
  // Tested before a window is opened, so that an empty slot does not leave a neural net behind
  // that nobody asked for.
  if (!ShellEntryPoints().RunBackTestingScenario) return;
  // Held by a QPointer because the window may be closed and destroyed while the scenario runs. The
  // second null test relies on this: `*net` is used again only if the window is still there.
  const QPointer<TPredictorForm> net = SpeedButton13Click(window, true);
  if (net == nullptr) return;
  // The window was opened for the scenario: without one it goes again.
  if (!ShellEntryPoints().RunBackTestingScenario(*net) && net != nullptr) {
    net->close();
    ServeAndRepaint(window);
  }
}

// Opens a new neural net for the editor to work on. Unlike the run above, the window stays open
// whatever the editor does.
void CreateBackTestingSceanario1Click(TForm1& window) {
  if (!ShellEntryPoints().EditBackTestingScenario) return;
  if (TPredictorForm* net = SpeedButton13Click(window, true))
    ShellEntryPoints().EditBackTestingScenario(*net);
}

void BackTestinOptions1Click(TForm1&) {
  if (const auto& show = ShellEntryPoints().ShowBackTestingOptions) show();
}

void PendrelOutlook1Click(TForm1& window) {
  if (const auto& show = ShellEntryPoints().ShowSolutionsOutlook) show(window);
}

// Chooses a solution script and runs it, with the program minimised meanwhile if the choice asks
// for the background. The chooser starts from the last script, which is replaced only when a new
// one is picked.
void SpeedButton3Click(TForm1& window) {
  const TShellEntryPoints& entry = ShellEntryPoints();
  if (!entry.ChooseSolutionScript) return;
  // The view is looked up among the start-up windows and closed only if it is visible, before the
  // chooser opens.
  if (QWidget* view = StartupWindow(kMainWindowViewForm); view != nullptr && view->isVisible())
    view->close();
  const TSolutionChoice choice =
      entry.ChooseSolutionScript(LastSolutionScript(), window.BarTable(), window.LbcProfile());
  // Sent before the test for a cancelled choice, so the forms repaint in either case.
  BroadcastToForms(kRepaintMessage, 0, 0);
  // A cancelled chooser keeps the script it offered for the next time.
  if (choice.ScriptFile.empty()) return;
  LastSolutionScript() = choice.ScriptFile;
  // Kept in a local so that the step before the run and the step after it follow the same
  // decision, and a minimised program is brought back.
  const bool background = choice.Options.Background;
  if (background) {
    // The flag is set before the window is minimised and the messages are served, so code that
    // runs during either already finds it true. The forms are told last.
    Program().ProgramMinimized = true;
    window.showMinimized();
    ProcessPendingMessages();
    BroadcastToForms(kMinimizedMessage, 0, 0);
  }
  if (entry.RunSolutionScript) entry.RunSolutionScript(choice.ScriptFile, choice.Options);
  if (background) {
    // Mirrors the steps before the run: flag, window state, pending messages, then the broadcast
    // with 1. The window comes back maximised, whatever its size was before.
    Program().ProgramMinimized = false;
    window.showMaximized();
    ProcessPendingMessages();
    BroadcastToForms(kMinimizedMessage, 1, 0);
    window.raise();
    window.activateWindow();
  }
}

// The follow-up runs only for the page's own button and only if the model holds at least one event
// after reading. Other callers pass false and get the reading alone.
void BitBtn999Click(TForm1& window, bool own_button) {
  const TShellEntryPoints& entry = ShellEntryPoints();
  if (!entry.ReadEventsModelFromLibrary) return;
  entry.ReadEventsModelFromLibrary();
  ProcessPendingMessages();
  if (own_button && window.ModelEvents.Count() >= 1 && entry.EventsModelFollowUp)
    entry.EventsModelFollowUp();
}

// Opens the intermarket window and, if a settings file is named, loads it in the `shown` step.
// With an empty name nothing is loaded and `keep_bars` has no effect.
TPredictorForm* CreateIntermarketWindow(TForm1& window, const std::string& settings_file,
                                        int keep_bars) {
  TPredictorForm* made = OpenModelWindow(
      kIntermarketWindowClass, HandOver(window, true), {}, [&](TPredictorForm& form) {
        // Called by name, so this code needs no declaration of the window's own class. The direct
        // connection finishes the loading before the invocation returns, and so before the repaint
        // below.
        if (!settings_file.empty())
          QMetaObject::invokeMethod(&form, "LoadSettingsFile", Qt::DirectConnection,
                                    Q_ARG(QString, platform::ToQt(settings_file)),
                                    Q_ARG(int, keep_bars));
      });
  if (made != nullptr) ServeAndRepaint(window);
  return made;
}

// Needs the main window's own controls to exist already, since Wire dereferences the pointer it is
// given. The commands capture a pointer to the window by value because they run long after this
// function has returned.
void InstallModelWindowCommands(TForm1& w) {
  TForm1* window = &w;
  // Menu items of the main window itself.
  Wire(
      w, w.NeuralNet1, [window] { SpeedButton13Click(*window); }, ClassRegistered(kNeuralNetClass));
  Wire(
      w, w.Spectrum, [window] { SpeedButton14Click(*window); }, ClassRegistered(kSpectrumClass));
  // Either window will do here, because SpeedButton18Click falls back to the older one when the
  // newer class is not registered.
  const auto composite = [] {
    return WindowClassRegistered(kOlderCompositeClass) ||
           WindowClassRegistered(kNewerCompositeClass);
  };
  Wire(
      w, w.AstronomyComposite1, [window] { SpeedButton18Click(*window); }, composite);
  Wire(
      w, w.Pendrels1, [window] { SpeedButton3Click(*window); },
      SlotFilled(&TShellEntryPoints::ChooseSolutionScript));
  // For commands that open a neural net and then call a slot with it: both must be present. The
  // parameter is generic because the slots have different types.
  const auto net_and = [](auto slot) {
    return [slot] {
      return WindowClassRegistered(kNeuralNetClass) && static_cast<bool>(ShellEntryPoints().*slot);
    };
  };
  Wire(
      w, w.RunBackTestingScenario1, [window] { RunBackTestingScenario1Click(*window); },
      net_and(&TShellEntryPoints::RunBackTestingScenario));
  Wire(
      w, w.CreateBackTestingSceanario1, [window] { CreateBackTestingSceanario1Click(*window); },
      net_and(&TShellEntryPoints::EditBackTestingScenario));
  Wire(
      w, w.BackTestinOptions1, [window] { BackTestinOptions1Click(*window); },
      SlotFilled(&TShellEntryPoints::ShowBackTestingOptions));

  // Their tool-bar buttons.
  Wire(
      w, w.SpeedButton13, [window] { SpeedButton13Click(*window); },
      ClassRegistered(kNeuralNetClass));
  Wire(
      w, w.SpeedButton14, [window] { SpeedButton14Click(*window); },
      ClassRegistered(kSpectrumClass));
  Wire(
      w, w.SpeedButton18, [window] { SpeedButton18Click(*window); }, composite);
  Wire(
      w, w.SpeedButton3, [window] { SpeedButton3Click(*window); },
      SlotFilled(&TShellEntryPoints::ChooseSolutionScript));

  // New items of "Solutions", "Tools" and "Back Testing".
  Wire(
      w, CommandMenuItem(w.Solutions1, "BradleyBarometer1", "Bradley Barometer"),
      [window] { BradleyBarometer1Click(*window); }, ClassRegistered(kBradleyClass));
  QAction* zigzag_item =
      CommandMenuItem(w.Solutions1, "ZigzagAnalyzer1", "Turning Points Analyzer");
  zigzag_item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Wire(
      w, zigzag_item, [window] { ZigzagAnalyzer1Click(*window); }, ClassRegistered(kZigzagClass));
  Wire(
      w, CommandMenuItem(w.Solutions1, "RvealingAstroCycles1", "Revealing Astro Cycles"),
      [window] { RvealingAstroCycles1Click(*window); }, ClassRegistered(kPlanetaryTermsClass));
  Wire(
      w, CommandMenuItem(w.Tools1, "Cycles1", "Ruro Zuduv"), [window] { Cycles1Click(*window); },
      ClassRegistered(kRuroZuduvClass));
  Wire(
      w, CommandMenuItem(w.Tools1, "SolutionMaker1", "Solutions Maker"),
      [window] { SolutionMaker1Click(*window); }, ClassRegistered(kSolutionMakerClass));
  Wire(
      w, CommandMenuItem(w.Tools1, "ChaosTheory1", "Chaos Theory"),
      [window] { ChaosTheory1Click(*window); }, ClassRegistered(kChaosClass));
  Wire(
      w, CommandMenuItem(w.Tools1, "AstroCyclePeriods1", "Astro Cycle Periods"),
      [window] { AstroCyclePeriods1Click(*window); },
      SlotFilled(&TShellEntryPoints::ShowPlanetaryPeriods));
  // "Pattern" becomes a sub-menu of "Tools" once it holds a command.
  QMenu* pattern = SubMenuOf(*w.Pattern1, "PatternMenu1");
  // Added to the sub-menu, not to "Tools" directly. The lambda leaves out the settings file, so
  // the menu opens the window without loading one.
  Wire(
      w, CommandMenuItem(pattern, "IntermarketAnalysis1", "Intermarket Analysis"),
      [window] { CreateIntermarketWindow(*window); }, ClassRegistered(kIntermarketWindowClass));
  Wire(
      w, CommandMenuItem(w.BackTesting1, "PendrelOutlook1", "Pendrel Outlook"),
      [window] { PendrelOutlook1Click(*window); },
      SlotFilled(&TShellEntryPoints::ShowSolutionsOutlook));

  // New buttons of the upper tool bar, after "Neural Net".
  QToolButton* techniques =
      CommandButton(w.Panel3, "SpeedButton23", "Techniques", "Astrological Prediction Techniques");
  QToolButton* zigzag =
      CommandButton(w.Panel3, "SpeedButton21", "Turning Points", "Turning Points Analyzer");
  QToolButton* bradley = CommandButton(w.Panel3, "SpeedButton47", "Bradley", "Bradley Model");
  QToolButton* cycles = CommandButton(w.Panel3, "BitBtn9", "Ruro Zuduvs", "Ruro Zuduvs");
  // Each button goes directly after SpeedButton13 and pushes the earlier ones to the right, so the
  // bar shows them in reverse: Ruro Zuduvs, Bradley, Turning Points, Techniques. If SpeedButton13
  // is not in the layout they are appended in the order listed.
  for (QToolButton* b : {techniques, zigzag, bradley, cycles})
    InsertAfter(w.Panel3, w.SpeedButton13, b);
  Wire(
      w, cycles, [window] { Cycles1Click(*window); }, ClassRegistered(kRuroZuduvClass));
  Wire(
      w, bradley, [window] { BradleyBarometer1Click(*window); }, ClassRegistered(kBradleyClass));
  Wire(
      w, zigzag, [window] { ZigzagAnalyzer1Click(*window); }, ClassRegistered(kZigzagClass));
  Wire(
      w, techniques, [window] { SpeedButton23Click(*window); }, ClassRegistered(kTechniquesClass));

  // The ZezudUvovuv page's event and indicator panels.
  QLayout* page = w.TabSheet2->layout();
  QPushButton* event_statistic = NewNamedButton(w.TabSheet2, "BitBtn16", "Statistic");
  QPushButton* indicator_statistic = NewNamedButton(w.TabSheet2, "BitBtn3", "Statistic");
  QPushButton* library = NewNamedButton(w.TabSheet2, "BitBtn999", "Read from Models Library");
  // Without a layout on the page the buttons are still made and wired, but not placed.
  for (QPushButton* b : {event_statistic, indicator_statistic, library})
    if (page != nullptr) page->addWidget(b);
  Wire(
      w, event_statistic, [window] { BitBtn16Click(*window); }, ClassRegistered(kCorrelationClass));
  Wire(
      w, indicator_statistic, [window] { BitBtn3Click(*window); },
      ClassRegistered(kCorrelationClass));
  Wire(
      w, w.BitBtn12, [window] { BitBtn12Click(*window); }, ClassRegistered(kDocumentDesignerClass));
  // True marks the call as coming from the page's own button, which allows the follow-up after
  // reading.
  Wire(
      w, library, [window] { BitBtn999Click(*window, true); },
      SlotFilled(&TShellEntryPoints::ReadEventsModelFromLibrary));
}

}  // namespace pendrel
