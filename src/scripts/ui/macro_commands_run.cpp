/*
 * Carries out the macro lines of a solution script, one command per call of RunMacroCommand. A
 * line is split into a command and its argument, and the command is looked up in two tables and
 * then among the input commands whose names carry parameters. The commands share the run's two
 * registered windows: RUN_NN and RUN_SPECTRUM set them, and later commands look them up again and
 * do nothing when the window is gone. Pauses and training can outlast a window, so code that goes
 * on after them holds guarded pointers and tests them again.
 */
#include "scripts/ui/macro_commands_run.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>

#include "foundation/text/short_string.h"
#include "foundation/ui/advisor.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "scripts/macro_commands.h"
#include "scripts/script_format.h"
#include "scripts/ui/solution_progress_window.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"
#include "shell/ui/solution_commands.h"

namespace pendrel {
namespace {

constexpr std::size_t kCaptionMax = 50;
constexpr double kKeepMemory = 1e10;
// The opener of the planetary terms window that a script runs.
constexpr int kScriptTermsOpener = 3;

using platform::FromQt;
using platform::ToQt;

// What one command reads.
struct TCommand {
  // Held by reference, so a command must not outlive the RunMacroCommand call that made it.
  TSolutionRun& Run;
  std::string Name;      // upper case
  std::string Word;      // as written
  std::string Argument;  // as written
  TForm1& Main() const { return Run.MainWindow; }
  TWWPD_T_Solutions* Progress() const { return Run.Progress; }
};

// The run's neural net, when it is registered and alive.
TScriptNeuralNet* RunNet() {
  // Looked up afresh on each call, so a window that went away between two script lines shows as
  // null here and not as a stale pointer.
  return ScriptNeuralNetOf(RunNNWindow().data());
}
TScriptSpectrum* RunSpectrum() {
  return ScriptSpectrumOf(RunSpectrumWindow().data());
}

// Adds or removes the three title bar flags and leaves the window's other flags alone.
void SetBorderIcons(QWidget& window, bool on) {
  const Qt::WindowFlags icons =
      Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
  // Qt hides a window when its flags are set, so the visible state is noted first and the window
  // shown again afterwards.
  const bool shown = window.isVisible();
  window.setWindowFlags(on ? window.windowFlags() | icons : window.windowFlags() & ~icons);
  if (shown) window.show();
}

// The window driven by the script: no border icons, in the bottom-right
// corner of the screen.
void RegisterWindow(QWidget& window) {
  SetBorderIcons(window, false);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // The frame's size counts, not the client area's: a window of 800 by 600 with its frame goes
    // to 1120, 480 on a screen of 1920 by 1080.
    window.move(area.width() - window.frameGeometry().width(),
                area.height() - window.frameGeometry().height());
  }
}

void Unlock(QWidget* window) {
  if (window != nullptr) SetBorderIcons(*window, true);
}

void LinkModuleBreak(TCommand& c, TScriptNeuralNet& net) {
  // The progress window is given the net's own break owner and flag. CloseRunNet therefore drops
  // this link before it frees the net's window.
  if (c.Progress() != nullptr)
    c.Progress()->SetModuleBreak(net.ScriptBreakOwner(), net.ScriptBreakFlag());
}

void StopStatusLabel(TScriptNeuralNet& net) {
  net.ScriptSetProgressLabel(nullptr);
}

// The pause of a step-by-step run after a window was set up, with the
// advisor leading the pointer when asked.
void StepByStepPause(TCommand& c, const char* help, const char* advice, QWidget* first,
                     QWidget* last) {
  TWWPD_T_Solutions* progress = c.Progress();
  // Outside a step-by-step run, or without a progress window, the script goes straight on.
  if (!c.Run.Options.StepByStep || progress == nullptr) return;
  // The user can close the progress window while events are served, so it is reached through this
  // guard from the first wait on.
  const QPointer<TWWPD_T_Solutions> guard(progress);
  // The pause state and the help page are set before the queue is served, so handlers that run
  // there already find them.
  progress->Paused = true;
  progress->HelpPage = help;
  ServeSolutionQueue(1);
  // A reference and not a copy: a break that comes during one advisor step is seen by the test
  // before the next.
  bool& stop = c.Main().SolutionBreak;
  if (c.Run.Options.Advisor) {
    // The tour goes from the first widget to the help button, the continue button and the last
    // widget, with a message after each of the first three. The steps capture locals by reference,
    // so the list must not leave this function.
    const std::vector<std::function<void()>> steps = {
        [&] {
          if (first != nullptr) AdvisorMoveCursorSlow(nullptr, *first);
        },
        [&] { ShowAdvisorMessage(advice, &stop); },
        [&] {
          if (guard) AdvisorMoveCursorSlow(nullptr, *guard->BitBtn3);
        },
        [&] { ShowAdvisorMessage(kPauseHelpAdvice, &stop); },
        [&] {
          if (guard) AdvisorMoveCursorSlow(nullptr, *guard->BitBtn2);
        },
        [&] { ShowAdvisorMessage(kPauseContinueAdvice, &stop); },
        [&] {
          if (last != nullptr) AdvisorMoveCursorSlow(nullptr, *last);
        },
    };
    // Once the run is broken off or the progress window is gone, the remaining steps are skipped.
    for (const auto& step : steps)
      if (!stop && guard) step();
  }
  if (!guard) return;
  // This wait serves the user as well, so the guard is tested once more before the help page is
  // cleared.
  guard->WaitForContinue();
  if (guard) guard->HelpPage.clear();
}

void CloseRunNet(TCommand& c) {
  if (TScriptNeuralNet* net = RunNet()) net->ScriptShowResultsPanel(false);
  // The break link goes before the window does, because it refers to the owner and flag of the net
  // about to be freed.
  if (c.Progress() != nullptr) c.Progress()->SetModuleBreak(nullptr, nullptr);
  FreeRunWindow(RunNNWindow());
  ServeSolutionQueue(1);
  RunNNWindow() = nullptr;
}

// ---- the commands ----------------------------------------------------------

void RunSpectrumCommand(TCommand&) {
  // When the hook is not filled or opens nothing, the command ends and the window registered
  // before stays registered.
  const auto& open = ScriptModelWindowHooks().OpenSpectrum;
  QWidget* window = open ? open() : nullptr;
  if (window == nullptr) return;
  RunSpectrumWindow() = window;
  RegisterWindow(*window);
}

void SpectrumFileCommand(TCommand& c, bool target) {
  TScriptSpectrum* spectrum = RunSpectrum();
  if (spectrum == nullptr) return;
  const std::string path = MacroFilePath(c.Argument, "Solutions");
  if (path.empty()) return;
  if (target)
    spectrum->ScriptLoadTarget(path);
  else
    spectrum->ScriptLoadOptions(path);
}

void SpectrumExtractCycles(TCommand& c) {
  TScriptSpectrum* spectrum = RunSpectrum();
  if (spectrum == nullptr) return;
  // Taken before the extraction so that the check afterwards asks about this very window, even if
  // another one has been registered meanwhile.
  const QPointer<QWidget> window = RunSpectrumWindow();
  spectrum->ScriptExtractCycles(CurrentSolutionStyle().FixedCycles.WaveletCycles);
  if (TScriptSpectrum* still = ScriptSpectrumOf(window.data()))
    StepByStepPause(c, kSpectrumPauseHelp, kSpectrumPauseAdvice, still->ScriptTargetPanel(),
                    still->ScriptPeriodFramePanel());
}

void RunComposite(TCommand& c) {
  const auto& open = ShellEntryPoints().OpenPlanetaryTerms;
  if (!open) return;
  open(c.Main().BarTable(), c.Main().LbcProfile(), kScriptTermsOpener, c.Run.Options.StepByStep);
}

void RunNeuralNet(TCommand& c) {
  const auto& open = ScriptModelWindowHooks().OpenNeuralNet;
  QWidget* window = open ? open() : nullptr;
  TScriptNeuralNet* net = ScriptNeuralNetOf(window);
  // A window that is not a script net is neither registered nor moved.
  if (net == nullptr) return;
  net->ScriptShowModels(true, false);
  RunNNWindow() = window;
  RegisterWindow(*window);
  net->ScriptSetShowBuySell(true);
  if (c.Progress() != nullptr) net->ScriptSetProgressLabel(c.Progress()->Label1);
  net->ScriptSetPredictableZones(c.Run.Options.PredictionZones);
  LinkModuleBreak(c, *net);
  // Without an integer as the first item of the argument, the net keeps its own number of hidden
  // units.
  if (const auto h = MacroInteger(MacroCommaList(c.Argument), 0)) net->ScriptSetHiddenUnits(*h);
}

void NetRegimeFromStyle(TCommand& c, bool spectrum) {
  TScriptNeuralNet* net = RunNet();
  // A step-by-step run does not impose the style's regime, so the net's own setting stands.
  // SPECTRUM_GET_PD_OPTIONS follows the same rule.
  if (net == nullptr || c.Run.Options.StepByStep) return;
  const T_PD_All_Options& style = CurrentSolutionStyle();
  net->ScriptSetTrainingRegime(spectrum ? style.FixedCyclesRegime : style.AstroRegime);
}

void NetModelFromFile(TCommand& c, bool replace) {
  TScriptNeuralNet* net = RunNet();
  if (net == nullptr) return;
  std::string path = MacroFilePath(c.Argument, "Solutions");
  // "Lib" is tried only when "Solutions" gives no path, so a file of "Solutions" wins when both
  // folders have one.
  if (path.empty()) path = MacroFilePath(c.Argument, "Lib");
  if (path.empty()) return;
  LinkModuleBreak(c, *net);
  net->ScriptLoadModelFromFile(path, replace);
}

void NetOutputsFromFile(TCommand& c) {
  TScriptNeuralNet* net = RunNet();
  if (net == nullptr) return;
  LinkModuleBreak(c, *net);
  const std::string path = MacroFilePath(c.Argument, "Solutions");
  if (!path.empty()) net->ScriptLoadOutputsFromFile(path);
}

void NetVisibleColors(TCommand& c) {
  TScriptNeuralNet* net = RunNet();
  if (net == nullptr) return;
  const std::vector<std::string> items = MacroCommaList(c.Argument);
  // One item colours the net's output and keeps the linear one; with no items both colours are
  // kept.
  const std::uint32_t nn = items.empty() ? kScriptKeepColor : MacroColor(items[0]);
  const std::uint32_t linear = items.size() < 2 ? kScriptKeepColor : MacroColor(items[1]);
  net->ScriptSetOutputColors(nn, linear);
  // The panel has no meaning for the keep value, so its colour is set only when a real one was
  // given.
  if (nn == kScriptKeepColor) return;
  if (TServePanel* panel = ServePanelOf(*RunNNWindow())) panel->SetColor(nn);
}

void NetFamInputs(TCommand& c) {
  TScriptNeuralNet* net = RunNet();
  if (net == nullptr) return;
  // Parsed from the word as written, not from the upper-case name. A result that is neither a pair
  // nor one object against the planets adds no inputs.
  const TFamInputs fam = ParseFamInputs(c.Word);
  if (fam.What == TFamInputs::TWhat::Pair)
    net->ScriptAddFamInputs(fam.First, fam.Second, fam.Kind, fam.Orb);
  else if (fam.What == TFamInputs::TWhat::AgainstPlanets)
    net->ScriptAddFamInputsForObjects(fam.First, MacroFamPlanets(), fam.Kind, fam.Orb);
}

// Both training commands pass through here: an optional pause in which the user can change the
// options, then training with or without a predictable zone.
void NetTrain(TCommand& c, bool zone) {
  TScriptNeuralNet* net = RunNet();
  if (net == nullptr) return;
  const QPointer<QWidget> window = RunNNWindow();
  // The training button is off during the pause and comes back just before the script itself
  // starts the training.
  net->ScriptShowTrainingButton(false);
  QWidget* options = net->ScriptOptionsButton();
  StepByStepPause(c, kNeuralNetPauseHelp, kNeuralNetPauseAdvice, options, options);
  // The pause may have lasted long enough for the window to be closed, so the net is fetched again
  // from the guarded pointer and the old one is not used.
  net = ScriptNeuralNetOf(window.data());
  if (net == nullptr) return;
  net->ScriptShowTrainingButton(true);
  LinkModuleBreak(c, *net);
  if (zone) {
    const std::vector<std::string> items = MacroBlankList(c.Argument);
    std::int32_t zone_bars = MacroInteger(items, 1, 100);
    // A forced period other than -1 overrides the script's second number: the argument "5000 200"
    // with a forced period of 50 trains with 5000, 50 and the default 10000.
    if (c.Main().ForcedPZPeriod != -1) zone_bars = c.Main().ForcedPZPeriod;
    net->ScriptTrainWithPredictableZone(MacroInteger(items, 0, 10000), zone_bars,
                                        MacroInteger(items, 2, 10000));
  } else {
    // This argument is split at commas, that of the zone command at blanks. Without a number 10000
    // steps are trained.
    net->ScriptTrainForSteps(MacroInteger(MacroCommaList(c.Argument), 0, 10000), true);
  }
  // The net may be gone when training returns; if it is still there, it lets go of the progress
  // window's label.
  if (TScriptNeuralNet* still = ScriptNeuralNetOf(window.data())) StopStatusLabel(*still);
}

void NetCloseIfFewPoints(TCommand& c) {
  if (RunNet() == nullptr) return;
  const auto n = MacroInteger(MacroCommaList(c.Argument), 0);
  const TPredictorProfile* profile = c.Main().LbcProfile();
  // The net is closed only when the wanted number lies above the LBC's bar index: 1000 closes it
  // at index 800 but not at index 1000. A missing number, one below 1 or a missing profile leaves
  // it open.
  if (!n || *n < 1 || profile == nullptr || *n <= profile->LbcBarIndex()) return;
  CloseRunNet(c);
}

void SetLbcToVerify(TCommand& c) {
  TPredictorProfile* profile = c.Main().LbcProfile();
  // Without a verify end, or with one of 0, the LBC stays where it is; the repaint message below
  // is sent all the same.
  if (profile != nullptr && !IsMissing(profile->VerifyEnd()) && profile->VerifyEnd() != 0) {
    profile->LbcToVerifyEnd();
    c.Main().ShowLbcStatus();
  }
  platform::BroadcastUserMessage(kRepaintMessage, 0, 0);
}

// The table of the commands that act on the registered net alone.
using TNetAction = std::function<void(TCommand&, TScriptNeuralNet&)>;
// Built once, on the first call. RunMacroCommand calls these actions only after RunNet found a
// net, which is why they take it by reference and use RunNNWindow without a null test.
const std::map<std::string, TNetAction>& NetCommands() {
  static const std::map<std::string, TNetAction> commands = {
      {"NN_MODEL_FROM_CLIPBOARD",
       [](TCommand& c, TScriptNeuralNet& net) {
         LinkModuleBreak(c, net);
         net.ScriptLoadModelFromClipboard();
       }},
      {"NN_MODEL_FROM_STRING",
       [](TCommand& c, TScriptNeuralNet& net) {
         LinkModuleBreak(c, net);
         net.ScriptLoadModelFromString(c.Argument);
       }},
      {"NN_SET_TRAIN_LAST_N_POINTS",
       [](TCommand& c, TScriptNeuralNet& net) {
         LinkModuleBreak(c, net);
         const std::vector<std::string> items = MacroBlankList(c.Argument);
         net.ScriptSetTrainLastPoints(MacroInteger(items, 0, 1000), MacroInteger(items, 1, -1));
         StopStatusLabel(net);
       }},
      {"NN_SET_TRAIN_ALL_POINTS",
       [](TCommand& c, TScriptNeuralNet& net) {
         LinkModuleBreak(c, net);
         net.ScriptSetTrainAllPoints();
         StopStatusLabel(net);
       }},
      {"NN_SET_MULTIFRAME_TRAINING",
       [](TCommand& c, TScriptNeuralNet& net) {
         LinkModuleBreak(c, net);
         net.ScriptSetMultiframeTraining(kKeepMemory);
         StopStatusLabel(net);
       }},
      {"NN_SET_VISIBLE_TARGETS",
       [](TCommand&, TScriptNeuralNet& net) { net.ScriptSetVisibleTargets(std::bitset<256>(1)); }},
      {"NN_SET_DRAWBUTTOM",
       [](TCommand& c, TScriptNeuralNet&) {
         // With prediction zones on, the separate-panel button keeps its state.
         if (c.Run.Options.PredictionZones) return;
         if (TServePanel* panel = ServePanelOf(*RunNNWindow()))
           panel->SeparatePanelButton->setChecked(false);
       }},
      {"NN_SET_UNCHECK",
       [](TCommand&, TScriptNeuralNet&) {
         if (TServePanel* panel = ServePanelOf(*RunNNWindow()))
           panel->CheckBoxVisible->setChecked(false);
       }},
      {"NN_SET_CAPTION",
       [](TCommand& c, TScriptNeuralNet&) { SetModelCaption(*RunNNWindow(), c.Argument); }},
      {"NN_SET_RPO_OUTPUTS",
       [](TCommand& c, TScriptNeuralNet& net) {
         const auto n = MacroInteger(MacroCommaList(c.Argument), 0);
         // A missing number or one below 1 leaves the outputs as they are.
         if (n && *n >= 1) net.ScriptSetRelOscOutput(*n);
       }},
      {"NN_SET_STANDARD_OUTPUTS",
       [](TCommand& c, TScriptNeuralNet& net) {
         net.ScriptSetStandardOutput(TrimShort(c.Argument));
       }},
      {"NN_SET_ZIGZAG_OUTPUTS",
       [](TCommand& c, TScriptNeuralNet& net) {
         const auto x = MacroDecimal(c.Argument, true);
         // Both limits are excluded, so 0 and 100 set nothing.
         if (x && *x > 0 && *x < 100) net.ScriptSetZigzagOutput(*x);
       }},
      {"NN_HIDE_INFO_PANEL",
       [](TCommand&, TScriptNeuralNet& net) { net.ScriptShowResultsPanel(false); }},
      {"NN_TO_MAIN_WINDOW", [](TCommand&, TScriptNeuralNet& net) { net.ScriptToMainWindow(); }},
      {"NN_MINIMIZE",
       [](TCommand&, TScriptNeuralNet&) {
         QWidget* window = RunNNWindow();
         // Giving back the border icons can hide and show the window, so the minimized state is
         // set last.
         Unlock(window);
         window->showMinimized();
       }},
      {"NN_CLOSE",
       [](TCommand& c, TScriptNeuralNet&) {
         // The net stays open unless the run checks all variants.
         if (c.Run.Options.AllVariantsChecked) CloseRunNet(c);
       }},
      {"NN_CALCULATE_CONTROL_R",
       [](TCommand& c, TScriptNeuralNet&) { CalculateControlRInfo(c.Run); }},
      {"NN_SET_TRAINING_REGIME",
       [](TCommand& c, TScriptNeuralNet& net) {
         const std::vector<std::string> items = MacroBlankList(c.Argument);
         // The net's current values are the defaults, so the argument "2" changes the kind and
         // keeps the count.
         net.ScriptSetRegime(MacroInteger(items, 0, net.ScriptRegimeKind()),
                             MacroInteger(items, 1, net.ScriptRegimeCount()));
       }},
      {"NN_HIGHLIGHT_FIRST_BARS",
       [](TCommand& c, TScriptNeuralNet& net) {
         net.ScriptSetHighlightFirstBars(MacroInteger(MacroCommaList(c.Argument), 0, 0));
       }},
      {"NN_SET_LAST_BAR_ARROW",
       [](TCommand&, TScriptNeuralNet& net) { net.ScriptSetReconstructionDisplay(true); }},
      {"NN_DISABLE_BSS", [](TCommand&, TScriptNeuralNet& net) { net.ScriptSetBuySellBox(false); }},
      {"NN_ENABLE_BSS", [](TCommand&, TScriptNeuralNet& net) { net.ScriptSetBuySellBox(true); }},
  };
  return commands;
}

using TAction = std::function<void(TCommand&)>;
// These commands find their windows themselves, because some of them must work before a net is
// registered. Names with an empty action are accepted and do nothing; the lookup ends with them.
const std::map<std::string, TAction>& Commands() {
  static const std::map<std::string, TAction> commands = {
      {"NO_VERIFY", [](TCommand&) {}},
      {"RUN_SPECTRUM", RunSpectrumCommand},
      {"SPECTRUM_LOAD_INI", [](TCommand& c) { SpectrumFileCommand(c, false); }},
      {"SPECTRUM_LOAD_TARGET", [](TCommand& c) { SpectrumFileCommand(c, true); }},
      {"SPECTRUM_SET_LAST_CYCLES",
       [](TCommand& c) {
         TScriptSpectrum* spectrum = RunSpectrum();
         const auto x = MacroDecimal(c.Argument, false);
         if (spectrum != nullptr && x) spectrum->ScriptSetLastCycles(*x);
       }},
      {"SPECTRUM_SET_MAXPRICEBARS",
       [](TCommand& c) {
         TScriptSpectrum* spectrum = RunSpectrum();
         const auto n = MacroInteger(MacroCommaList(c.Argument), 0);
         if (spectrum != nullptr && n) spectrum->ScriptSetMaxPriceBars(*n);
       }},
      {"SPECTRUM_GET_PD_OPTIONS",
       [](TCommand& c) {
         TScriptSpectrum* spectrum = RunSpectrum();
         if (spectrum != nullptr && !c.Run.Options.StepByStep) spectrum->ScriptApplySolutionStyle();
       }},
      {"SPECTRUM_EXTRACT_CYCLES", SpectrumExtractCycles},
      {"SPECTRUM_CLOSE", [](TCommand&) { FreeRunWindow(RunSpectrumWindow()); }},
      {"RUN_COMPOSITE", RunComposite},
      {"CLOSE_COMPOSITE",
       [](TCommand& c) {
         if (c.Progress() != nullptr) c.Progress()->SetModuleBreak(nullptr, nullptr);
       }},
      {"COMPOSITE_GET_PD_OPTIONS", [](TCommand&) {}},
      {"COMPOSITE_LOAD_INI", [](TCommand&) {}},
      {"COMPOSITE_REPORT", [](TCommand&) {}},
      {"COMPOSITE_REPORT_LAST_CYCLES", [](TCommand&) {}},
      {"COMPOSITE_DISABLE_AZ", [](TCommand&) {}},
      {"RUN_NN", RunNeuralNet},
      {"NN_GET_PD_OPTIONS_COMPOSITE", [](TCommand& c) { NetRegimeFromStyle(c, false); }},
      {"NN_GET_PD_OPTIONS_SPECTRUM", [](TCommand& c) { NetRegimeFromStyle(c, true); }},
      {"NN_MODEL_FROM_FILE", [](TCommand& c) { NetModelFromFile(c, true); }},
      {"NN_ADD_MODEL_FROM_FILE", [](TCommand& c) { NetModelFromFile(c, false); }},
      {"NN_TRAIN_ALL_NN",
       [](TCommand& c) {
         // Without an integer no window is trained; there is no default here, unlike in NN_TRAIN.
         if (const auto steps = MacroInteger(MacroCommaList(c.Argument), 0))
           TrainAllNNWindows(*steps);
       }},
      {"SET_LBC_TO_LAST_BAR",
       [](TCommand& c) {
         c.Main().SpeedButton16Click();
         // Serving the queue lets events posted by the click run before the next script line.
         ServeSolutionQueue(1);
       }},
      {"NN_GET_OUTPUTS", NetOutputsFromFile},
      {"NN_SET_VISIBLE_COLORS", NetVisibleColors},
      {"UNLOCK_ALL",
       [](TCommand&) {
         Unlock(RunNNWindow());
         Unlock(RunSpectrumWindow());
         if (TScriptNeuralNet* net = RunNet()) StopStatusLabel(*net);
       }},
      {"NN_CLOSE_IF_AVAILABLE_TRAIN_POINTS_LESS", NetCloseIfFewPoints},
      {"CLOSE_ALL_SOLUTIONS", [](TCommand& c) { CloseAllSolutions1Click(c.Main()); }},
      {"NN_TRAIN", [](TCommand& c) { NetTrain(c, false); }},
      {"NN_TRAIN_WITH_PZ", [](TCommand& c) { NetTrain(c, true); }},
      {"NN_SET_THICKNESS_PZ_WITH_BSS",
       [](TCommand& c) { RankNetsByControlR(c.Main(), c.Run.ReportFile); }},
      {"NN_SET_THICKNESS_PZ", [](TCommand& c) { RankNetsByControlR(c.Main(), nullptr); }},
      {"NN_SET_THICKNESS_PZ_VISIBLE_THEBESTONLY", [](TCommand& c) { ShowBestNetOnly(c.Main()); }},
      {"NN_SET_THICKNESS_PZ_VISIBLE_THEBESTWORSTONLY",
       [](TCommand& c) { KeepBestAndWorstNets(c.Main()); }},
      {"NN_SET_CONTROL_R_INFO", [](TCommand& c) { WriteControlRReport(c.Main()); }},
      {"DELETEUNIPORTANT_CONTROL_R_INFO", [](TCommand&) { DropWeakModelInfo(); }},
      {"SET_LBC_TO_VERIFY", SetLbcToVerify},
  };
  return commands;
}

}  // namespace

// Guarded pointers are returned, so a caller that closes or trains nets while going through the
// list can see which have gone.
std::vector<QPointer<QWidget>> OpenNeuralNetWindows() {
  std::vector<QPointer<QWidget>> nets;
  for (const QPointer<TForm>& form : platform::LiveWindows()) {
    if (!form || form->Released()) continue;
    // Only model windows carry these closing marks; other forms go straight to the test for a net.
    if (const auto* model = qobject_cast<const TPredictorForm*>(form.data()))
      if (model->Closing != 0 || model->Tag == kModelWindowClosingTag) continue;
    if (ScriptNeuralNetOf(form.data()) != nullptr) nets.emplace_back(form.data());
  }
  return nets;
}

TServePanel* ServePanelOf(QWidget& window) {
  auto* form = qobject_cast<TPredictorForm*>(&window);
  return form != nullptr ? form->ServePanel() : nullptr;
}

void FreeRunWindow(QWidget* window) {
  if (window == nullptr) return;
  // Both registrations are cleared before the window is released, so no lookup finds a window on
  // its way out. The parameter is a plain copy of the pointer, so a caller may pass the registered
  // window itself.
  if (RunNNWindow() == window) RunNNWindow() = nullptr;
  if (RunSpectrumWindow() == window) RunSpectrumWindow() = nullptr;
  if (auto* form = qobject_cast<TForm*>(window)) {
    form->Release();
  } else {
    window->close();
    // Deletion waits for the event loop, so a handler of this window that is still running can
    // finish.
    window->deleteLater();
  }
}

std::string ModelCaption(QWidget& window) {
  // The panel's label is preferred; a window without a panel answers with its title.
  if (TServePanel* panel = ServePanelOf(window)) return FromQt(panel->NameLabel->text());
  return FromQt(window.windowTitle());
}

void SetModelCaption(QWidget& window, const std::string& text) {
  // The text is cut once, to 50 characters, and the same cut text goes to the panel, the title and
  // the net, so the three agree.
  const std::string caption = LeftShort(text, kCaptionMax);
  if (TServePanel* panel = ServePanelOf(window)) panel->NameLabel->setText(ToQt(caption));
  window.setWindowTitle(ToQt(caption));
  if (TScriptNeuralNet* net = ScriptNeuralNetOf(&window)) net->ScriptSetModelName(caption);
}

void RunMacroCommand(TSolutionRun& run, const std::string& line) {
  // The line is split at "@" and its first word is not looked at here: "x@nn_train@5000" gives the
  // name NN_TRAIN, the word nn_train and the argument 5000. A line without a second word does
  // nothing.
  const std::string word = AtWord(2, line);
  if (word.empty()) return;
  TCommand c{run, UpperAscii(word), word, AtWord(3, line)};
  // Clears what the previous command left in the status label.
  if (run.Progress != nullptr) run.Progress->Label1->clear();
  if (const auto found = Commands().find(c.Name); found != Commands().end()) {
    found->second(c);
    return;
  }
  if (const auto found = NetCommands().find(c.Name); found != NetCommands().end()) {
    // A known net command without a live net ends here silently and is not tried as an input
    // command.
    if (TScriptNeuralNet* net = RunNet()) found->second(c, *net);
    return;
  }
  // Only the start of the name is compared, since the rest holds the parameters. That is why the
  // exact names are looked up first.
  if (c.Name.starts_with(kFamInputsCommand)) {
    NetFamInputs(c);
    return;
  }
  // The last attempt: a name that gives no input set either is ignored without a message. An
  // aspect set uses only its orb, a position set its objects and kind as well.
  if (const auto set = FixedInputSet(c.Name)) {
    TScriptNeuralNet* net = RunNet();
    if (net == nullptr) return;
    if (set->Aspects)
      net->ScriptAddAspectInputs(set->Orb);
    else
      net->ScriptAddPositionInputs(set->Objects, set->Kind, set->Orb);
  }
}

// Has to run before a script does, since the solution run and the main window reach these
// functions only through the hooks filled here.
void RegisterMacroCommands() {
  SolutionRunHooks().RunMacroCommand = RunMacroCommand;
  SolutionRunHooks().BuiltInMacro = BuildSpectrumNNMacro;
  MainWindowHooks().NeuralNetTraining = IsNeuralNetTraining;
}

}  // namespace pendrel
