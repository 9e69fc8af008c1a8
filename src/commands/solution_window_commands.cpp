/*
 * Turns a few clicks into finished solutions: a spectrum or astronomy window is prepared, cycles
 * are extracted, and a neural net is opened, trained and sent to the main window. The fast
 * commands ask through the chooser of ShellEntryPoints() and read the shared solution style; the
 * spectrum command packs its settings into a request area, which SetUpNNFromRequest unpacks just
 * as it does for a request arriving through the main window's hook. Many steps let events run, so
 * windows are held in QPointers and looked up again afterwards. InstallSolutionWindowCommands
 * fills the script hooks as well as the menus and tool bars.
 */
#include "commands/solution_window_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/command_controls.h"
#include "commands/model_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/model_requests.h"
#include "shell/script_model_windows.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"
#include "shell/ui/solution_commands.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

// Limits only the model name given to the script side; the window title and the panel label get
// the caption in full.
constexpr std::size_t kCaptionMax = 50;
constexpr char kSpectrumModelCaption[] = "Spectrum Model";
// The planetary terms window's openers of the two fast commands.
constexpr int kFastAstronomyOpener = 1;
constexpr int kAstroBoxOpener = 2;
// The fast-solution dialog's kinds.
constexpr int kAstroCyclesKind = 1;
constexpr int kSpectrumKind = 2;
// The style's metric "Other Metrics ...".
constexpr int kOtherMetricMode = 2;
// The step counts of a net with its NN line shown, or of a linear model.
constexpr int kNeuralNetSteps = 1;
constexpr int kLinearSteps = 2;

// Each pass lets events run that the pass before may have queued, which a single pass could leave
// waiting.
void Serve(int times) {
  for (int i = 0; i < times; ++i) ProcessPendingMessages();
}

// The caption goes to up to three places; a window without the script interface or without a serve
// panel simply skips that one.
void SetNetCaption(QWidget& net, const std::string& caption) {
  net.setWindowTitle(platform::ToQt(caption));
  if (TScriptNeuralNet* script = ScriptNeuralNetOf(&net))
    script->ScriptSetModelName(LeftShort(caption, kCaptionMax));
  if (auto* form = qobject_cast<TPredictorForm*>(&net))
    if (TServePanel* panel = form->ServePanel()) panel->NameLabel->setText(platform::ToQt(caption));
}

void ClickNamed(QWidget& window, const char* name) {
  if (auto* button = window.findChild<QAbstractButton*>(name)) button->click();
}
void ShowNamed(QWidget& window, const char* name, bool shown) {
  if (auto* widget = window.findChild<QWidget*>(name)) widget->setVisible(shown);
}
// Accepts null, for which both branches do nothing. A TForm goes through its own Release(), while
// another widget is deleted by Qt once control is back in the event loop, so handlers still
// running can finish.
void ReleaseWindow(QWidget* window) {
  if (auto* form = qobject_cast<TForm*>(window))
    form->Release();
  else if (window != nullptr)
    window->deleteLater();
}

}  // namespace

// Opens a net window, loads the model, applies the request, trains, and passes the result to the
// main window. Null means that no net window could be opened or that it was gone by the end;
// callers must check for it.
QWidget* SetUpNNFromRequest(TForm1& window, const TNNModelRequestArea& area) {
  // The main window's "Neural Net" command, given by code.
  const auto& open = ScriptModelWindowHooks().OpenNeuralNet;
  QPointer<QWidget> made = open ? open() : nullptr;
  TScriptNeuralNet* net = ScriptNeuralNetOf(made.data());
  if (net == nullptr) return nullptr;
  // The clipboard is read first, and the request's caption, outputs, hidden units and regime are
  // then applied over the loaded model. In the other order the loading could replace them.
  net->ScriptLoadModelFromClipboard();
  TNNModelRequest request;
  UnpackNNModelRequest(request, area);
  SetNetCaption(*made, request.Caption);
  // Only the value 1 turns an output on; other values count as off.
  const bool show_nn = request.ShowNN == 1;
  net->ScriptShowModels(show_nn, request.ShowLinear == 1);
  net->ScriptSetHiddenUnits(request.HiddenUnits);
  net->ScriptSetRegimeFromRequest(request.RegimeKind, request.Smoothing, request.TrainingBars);
  net->ScriptSetFastSolutionOutput();
  net->ScriptStoreLineColor();
  const std::int32_t bars = window.BarTable().History().BarCount();
  // The step count depends on the number of bars and on the kind of output: a request that shows
  // the NN line uses the neural-net default, even if the linear one is shown too. Without a
  // default for this history 0 is passed on.
  const auto steps = DefaultStepsForHistory(show_nn ? kNeuralNetSteps : kLinearSteps, bars);
  net->ScriptTrainForSteps(steps.value_or(0), true);
  // Training can let the user close the window, which would leave the old pointer dangling, so the
  // interface is fetched again through the QPointer. The same is done after the Astro Box step.
  net = ScriptNeuralNetOf(made.data());
  // An untrained net stays open and is returned, but nothing of it is sent to the main window.
  if (net == nullptr || !net->ScriptTrained()) return made.data();
  if (request.AstroBox == 1) net->ScriptAstroBox();
  net = ScriptNeuralNetOf(made.data());
  if (net == nullptr) return nullptr;
  net->ScriptToMainWindow();
  net->ScriptShowResultsPanel(false);
  return made.data();
}

namespace {

// The Spectrum Analyzer of the fast commands, prepared on the main window's
// data with the style applied and the solutions' target loaded.
QWidget* PreparedSpectrum(TForm1& window) {
  TWindowHandOver hand_over;
  hand_over.Links = window.ModelWindowLinks();
  hand_over.Font = window.font();
  hand_over.FromControl = false;
  QWidget* spectrum = CreateWindowOfClass(kSpectrumClass, hand_over);
  TScriptSpectrum* script = ScriptSpectrumOf(spectrum);
  if (script == nullptr) {
    delete spectrum;
    return nullptr;
  }
  spectrum->setFont(window.font());
  // These two buttons stay hidden for the automatic commands; the manual branch of
  // SpeedButtonSpectr_NNClick shows them again before its modal run.
  ShowNamed(*spectrum, "BitBtn8", false);
  ShowNamed(*spectrum, "BitBtn9", false);
  script->ScriptApplySolutionStyle();
  const std::string target =
      platform::FindFileIgnoringCase(ProgramFilePath("Solutions") + kSolutionsTargetFile);
  // An empty path means that no target file was found, and the analyzer then goes on without one.
  if (!target.empty()) script->ScriptLoadTarget(target);
  return spectrum;
}

void ExtractAutomatically(QWidget& spectrum) {
  const QPointer<QWidget> alive(&spectrum);
  if (TScriptSpectrum* script = ScriptSpectrumOf(&spectrum))
    script->ScriptExtractCycles(CurrentSolutionStyle().FixedCycles.WaveletCycles);
  // The window can be destroyed while these events run, so the callers test their own QPointer
  // before touching it again.
  Serve(3);
}

bool FastDialog(TForm1& window, int kind, bool& manual, bool show_manual) {
  const auto& choose = ShellEntryPoints().ChooseFastSolution;
  // Cleared first, so that the caller gets a defined value even when no chooser is registered. An
  // empty slot returns false, just like a cancelled dialog.
  manual = false;
  return choose && choose(&window.BarTable(), kind, manual, show_manual);
}

void FastAstronomy(TForm1& window, int opener) {
  bool manual = false;
  if (!FastDialog(window, kAstroCyclesKind, manual, false)) return;
  // Set only after the dialog was accepted and before the window opens, so a cancelled command
  // leaves the earlier caption alone.
  if (opener == kAstroBoxOpener) BoxCaption() = "Astro Box";
  if (const auto& open = ShellEntryPoints().OpenPlanetaryTerms)
    open(window.BarTable(), window.LbcProfile(), opener, false);
}

}  // namespace

// Takes one of two ways to the extracted cycles. The manual way runs the analyzer modally and goes
// on only after OK; the automatic way extracts by itself and keeps the analyzer minimised until
// the net is done. Both then build the same net request from the style.
void SpeedButtonSpectr_NNClick(TForm1& window) {
  bool manual = false;
  if (!FastDialog(window, kSpectrumKind, manual, true)) return;
  QPointer<QWidget> spectrum = PreparedSpectrum(window);
  if (!spectrum) return;
  if (manual) {
    ShowNamed(*spectrum, "BitBtn8", true);
    ShowNamed(*spectrum, "BitBtn9", true);
    ClickNamed(*spectrum, "SpeedButton2");
    const int result = platform::ExecModal(*spectrum);
    // The result is kept before the window is released, so the analyzer goes away after Cancel as
    // well as after OK.
    const bool ok = result == platform::mrOk;
    ReleaseWindow(spectrum.data());
    if (!ok) return;
  } else {
    spectrum->show();
    ExtractAutomatically(*spectrum);
    if (!spectrum) return;
    // Without its system menu, minimise and close buttons the analyzer is harder to close by hand
    // while the net is set up. Qt hides a window whose flags change, so showMinimized() has to
    // come after this.
    spectrum->setWindowFlags(
        spectrum->windowFlags() &
        ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint));
    spectrum->showMinimized();
  }
  // Read only after the dialog and the extraction, so that changes made to the style meanwhile are
  // used.
  const T_PD_All_Options& style = CurrentSolutionStyle();
  // One of these conditions is enough for a neural net. The request then shows the NN line alone,
  // otherwise the linear model alone: the two flags passed below are 1 and 0, or 0 and 1.
  const bool neural = style.FixedCycles.WaveletCycles != 0 ||
                      style.FixedCycles.MetricMode == kOtherMetricMode ||
                      Program().Spectrum_FastSolutionModel == 1;
  const TTrainingRegimeOptions& regime = style.FixedCyclesRegime;
  TNNModelRequest request;
  TNNModelRequestArea area{};
  MakeNNModelRequest(request, neural ? 1 : 0, neural ? 0 : 1,
                     static_cast<std::uint16_t>(regime.Kind),
                     static_cast<std::uint16_t>(regime.LastBars), 0, regime.MemoryCycles,
                     static_cast<std::uint16_t>(regime.HiddenUnits), kSpectrumModelCaption, area);
  if (QWidget* net = SetUpNNFromRequest(window, area)) SetNetCaption(*net, kSpectrumModelCaption);
  // The manual branch has released its analyzer already.
  if (!manual) ReleaseWindow(spectrum.data());
  ProcessPendingMessages();
}

// Uses the same prepared analyzer as the spectrum command but opens no net: after the extraction
// the analyzer's own SpeedButton5 is clicked. The box caption is set before that, so it is in
// place when the click takes effect.
void SpeedButtonHarmonicBoxClick(TForm1& window) {
  bool manual = false;
  if (!FastDialog(window, kSpectrumKind, manual, false)) return;
  BoxCaption() = "Harmonic Box";
  QPointer<QWidget> spectrum = PreparedSpectrum(window);
  if (!spectrum) return;
  spectrum->show();
  ExtractAutomatically(*spectrum);
  if (spectrum) ClickNamed(*spectrum, "SpeedButton5");
  ReleaseWindow(spectrum.data());
  ProcessPendingMessages();
}

void SpeedButtonStratClick(TForm1& window) {
  ShowStrategyWindow(window.BarTable(), window.LbcProfile(), window.font());
}

void SetNeuralNetSignals(bool on) {
  // Forms already released can still be in the list while they wait for deletion, so they are left
  // out. Windows that are not neural nets give no script interface and are skipped.
  for (const QPointer<TForm>& form : platform::LiveWindows())
    if (form && !form->Released())
      if (TScriptNeuralNet* net = ScriptNeuralNetOf(form.data())) net->ScriptSetBuySellBox(on);
}

void InstallSolutionWindowCommands(TForm1& window) {
  // The script hooks are not tied to the window's lifetime as Qt connections are. The QPointer
  // makes them return null after the window is gone instead of calling into a destroyed object.
  const QPointer<TForm1> main(&window);
  TScriptModelWindowHooks& hooks = ScriptModelWindowHooks();
  hooks.OpenNeuralNet = [main]() -> QWidget* {
    return main ? SpeedButton13Click(*main, false) : nullptr;
  };
  hooks.OpenSpectrum = [main]() -> QWidget* {
    return main ? SpeedButton14Click(*main, false) : nullptr;
  };
  // The two message arguments stand for the request area, so a request sent as a message takes the
  // same path as the fast spectrum command.
  MainWindowHooks().NeuralNetModelRequest = [](TForm1& w, std::intptr_t arg1, std::intptr_t arg2) {
    SetUpNNFromRequest(w, NNModelRequestAreaOf(arg1, arg2));
  };

  TForm1* w = &window;
  const auto wire = [w](QAction* item, std::function<void()> command, const char* keys) {
    QObject::connect(item, &QAction::triggered, w, std::move(command));
    // A null key text leaves the item without a shortcut, as for "Strategy".
    if (keys != nullptr) item->setShortcut(QKeySequence(keys));
    MarkCommandBuilt(*item);
  };
  wire(
      CommandMenuItem(w->Solutions1, "FastAstronomySolution1", "Fast Astronomy Solution"),
      [w] { FastAstronomy(*w, kFastAstronomyOpener); }, "Ctrl+Alt+A");
  wire(
      CommandMenuItem(w->Solutions1, "FastSpectrumSolution1", "Fast Spectrum Solution"),
      [w] { SpeedButtonSpectr_NNClick(*w); }, "Ctrl+Alt+S");
  wire(
      CommandMenuItem(w->Solutions1, "CloseAllSolutions1", "Close All Solutions"),
      [w] { CloseAllSolutions1Click(*w); }, "Shift+Del");
  wire(
      CommandMenuItem(w->Solutions1, "NN_EnableNeuralNetBuySellSignals1",
                      "Enable Neural Net Buy/Sell Signals"),
      [] { SetNeuralNetSignals(true); }, "Shift+Ctrl+F9");
  wire(
      CommandMenuItem(w->Solutions1, "NN_DisableNeuralNetBuySellSignals1",
                      "Disable Neural Net Buy/Sell Signals"),
      [] { SetNeuralNetSignals(false); }, "Shift+Ctrl+F10");
  wire(
      w->Pause1, [w] { PauseMainWindow(*w); }, "Ctrl+P");
  wire(
      CommandMenuItem(w->Solutions1, "Strategy1", "Strategy"), [w] { SpeedButtonStratClick(*w); },
      nullptr);

  const auto button = [w](const char* name, const char* text, const char* hint,
                          std::function<void()> command) {
    QToolButton* made = CommandButton(w->SpeedButton14->parentWidget(), name, text, hint);
    // Each button goes directly after SpeedButton14 and pushes the earlier ones on, so the bar
    // reads SpeedButton14, "AB", "HB", "FS", "FA", the reverse of the calls below.
    InsertAfter(w->SpeedButton14->parentWidget(), w->SpeedButton14, made);
    QObject::connect(made, &QToolButton::clicked, w, std::move(command));
    MarkCommandBuilt(*made);
  };
  button("SpeedButtonComp_NN", "FA", "Fast Astronomy Solution",
         [w] { FastAstronomy(*w, kFastAstronomyOpener); });
  button("SpeedButtonSpectr_NN", "FS", "Fast Spectrum Solution",
         [w] { SpeedButtonSpectr_NNClick(*w); });
  button("SpeedButtonHarmonicBox", "HB", "Harmonic Box", [w] { SpeedButtonHarmonicBoxClick(*w); });
  button("SpeedButtonAstroBox", "AB", "Astro Box", [w] { FastAstronomy(*w, kAstroBoxOpener); });
  // The strategy list: its own button before the two that show while it
  // holds entries, the count among them.
  QToolButton* strategy =
      CommandButton(w->SpeedButton58->parentWidget(), "SpeedButtonStrat", "Strategy", "Strategy");
  InsertAfter(w->SpeedButton58->parentWidget(), w->SpeedButton60, strategy);
  // Both buttons open the same strategy window. They are enabled last, after MarkCommandBuilt, so
  // that they end up enabled here whatever state they had before.
  for (QToolButton* b : {strategy, w->SpeedButton58}) {
    QObject::connect(b, &QToolButton::clicked, w, [w] { SpeedButtonStratClick(*w); });
    MarkCommandBuilt(*b);
    b->setEnabled(true);
  }
  QObject::connect(w->SpeedButtonUnDo, &QToolButton::clicked, w,
                   [w] { w->SpeedButtonUnDoClick(); });
}

}  // namespace pendrel
