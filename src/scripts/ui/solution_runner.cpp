/*
 * Runs a solution script in two passes over the same lines: the first collects stage names for the
 * progress window, the second, RunLines, applies styles and hands macro lines to the installed
 * hook. The state of a run lives in function-local statics reached through accessors, so macro
 * commands and the runner share it. RunSolutionScript resets that state, marks the run as running
 * and creates a TRunEnd, whose destructor cleans up on every later exit. Break arrives as the main
 * window's SolutionBreak flag while the queue is served between lines.
 */
#include "scripts/ui/solution_runner.h"

#include <QWidget>
#include <utility>

#include "astro_events/per_bar/dynamic_table.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "scripts/script_format.h"
#include "scripts/ui/macro_commands_run.h"
#include "scripts/ui/solution_progress_window.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/ui/main_window.h"

namespace pendrel {
namespace {

constexpr int kPumpsPerLine = 5;
constexpr int kPumpsPerMacroLine = 2;
// The position of the progress window on the screen.
constexpr int kProgressLeft = 1;
constexpr int kProgressTop = 1;

// Set by RunSolutionScript just before it creates the TRunEnd, and cleared by that object's
// destructor.
bool& Running() {
  static bool running = false;
  return running;
}

// Called in both passes, so the hook has to give the same lines each time or the listed stages
// will not match the ones set later. An uninstalled hook must be caught here, since calling an
// empty std::function throws.
std::vector<std::string> BuiltInMacroLines(TScriptLineKind kind) {
  const auto& macro = SolutionRunHooks().BuiltInMacro;
  if (!macro) return {};
  return macro(kind == TScriptLineKind::PzMacro);
}

bool IsBuiltInMacro(TScriptLineKind kind) {
  return kind == TScriptLineKind::PzMacro || kind == TScriptLineKind::PlainMacro;
}

// The hook is looked up for each line, so one installed during a run serves the lines that follow.
void HandOn(TSolutionRun& run, const std::string& line) {
  if (const auto& command = SolutionRunHooks().RunMacroCommand)
    command(run, line);
  else
    UnservedMacroLines().push_back(line);
}

// The border icons the commands took from a window they drove.
void GiveBorderIconsBack(QWidget* w) {
  if (w == nullptr) return;
  const bool shown = w->isVisible();
  // Qt hides a visible window when its flags are changed, hence the visibility taken before and
  // the show() after.
  w->setWindowFlags(w->windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint);
  if (shown) w->show();
}

// The end of a run, in its order, whichever way the run ends (the last
// line, Break, a failed check, or a command that throws).
class TRunEnd {
 public:
  explicit TRunEnd(T_PD_All_Options saved) : saved_(std::move(saved)) {}
  TRunEnd(const TRunEnd&) = delete;
  TRunEnd& operator=(const TRunEnd&) = delete;
  ~TRunEnd() {
    // Deleting through the QPointer does nothing when the window has already been destroyed.
    delete SolutionProgressWindow().data();
    SolutionProgressWindow() = nullptr;
    // The net window only gets its icons back and stays open, while the spectrum window is also
    // closed below.
    GiveBorderIconsBack(RunNNWindow());
    GiveBorderIconsBack(RunSpectrumWindow());
    if (QWidget* spectrum = RunSpectrumWindow()) {
      if (auto* form = qobject_cast<TForm*>(spectrum)) {
        form->Release();
      } else {
        spectrum->close();
        spectrum->deleteLater();
      }
    }
    RunSpectrumWindow() = nullptr;
    CurrentSolutionStyle() = saved_;
    RunModelInfoList().clear();
    // Cleared last, so a run asked for during the steps above is still refused.
    Running() = false;
  }

 private:
  T_PD_All_Options saved_;
};

// Pass 2 over the lines; returns when the run ends.
void RunLines(TSolutionRun& run, const std::vector<std::string>& lines) {
  TForm1& window = run.MainWindow;
  TWWPD_T_Solutions& progress = *run.Progress;
  // Taken once, before the first line runs. With 1000 bars and an axis index of 900 it is 100: a
  // required n of 101 passes (100 < 100 is false), while 102 ends the run.
  const std::int32_t bars_after_lbc =
      window.BarTable().History().BarCount() - window.LbcProfile()->LbcAxisIndex();
  TVariantState variants;
  for (const std::string& line : lines) {
    const TScriptLineKind kind = ScriptLineKind(line);
    if (kind == TScriptLineKind::TestBarsAtLeast) {
      // This check comes before the variant test, so it also counts inside blocks of variants that
      // were not chosen. A value of -1 skips it.
      const std::int32_t n = LineValue(line);
      if (n != -1 && bars_after_lbc < n - 1) {
        platform::MessageBox("You need to have at least " + std::to_string(n) +
                                 " price bars on TESTING (red interval)!",
                             "");
        return;
      }
    }
    // The line is applied before Active is asked, so a line that changes the variant state is
    // itself judged by the new state.
    variants.Apply(line);
    const bool active = variants.Active(run.Options.VariantNumber, run.Options.VariantSet);
    if (active && kind == TScriptLineKind::UseStyle) {
      AllOptionsFromText(CurrentSolutionStyle(), StyleTextOf(line));
      continue;
    }
    // The period holds for later training also when its block is skipped.
    if (kind == TScriptLineKind::ForcePzPeriod) window.ForcedPZPeriod = LineValue(line);
    if (active && IsBuiltInMacro(kind)) {
      for (const std::string& macro_line : BuiltInMacroLines(kind)) {
        progress.SetStage(StageOf(macro_line));
        if (IsMacroLine(macro_line)) HandOn(run, macro_line);
        ServeSolutionQueue(kPumpsPerMacroLine);
        if (window.SolutionBreak) break;
      }
      // The break above leaves only the macro's loop, so the flag is tested again to end the whole
      // run.
      if (window.SolutionBreak) return;
      continue;
    }
    // Inactive lines also set their stage and serve the queue, so Break works while blocks are
    // being skipped.
    progress.SetStage(StageOf(line));
    if (active && IsMacroLine(line)) HandOn(run, line);
    ServeSolutionQueue(kPumpsPerLine);
    if (window.SolutionBreak) return;
  }
}

}  // namespace

// Like the accessors below, this makes its object at the first call, so it can be used whatever
// the order of static initialization.
TSolutionRunHooks& SolutionRunHooks() {
  static TSolutionRunHooks hooks;
  return hooks;
}

std::vector<std::string>& UnservedMacroLines() {
  static std::vector<std::string> lines;
  return lines;
}

// A QPointer turns null when its window is destroyed elsewhere, so callers must test it before
// each use.
QPointer<QWidget>& RunSpectrumWindow() {
  static QPointer<QWidget> window;
  return window;
}

QPointer<QWidget>& RunNNWindow() {
  static QPointer<QWidget> window;
  return window;
}

std::vector<std::shared_ptr<TModelInfo>>& RunModelInfoList() {
  static std::vector<std::shared_ptr<TModelInfo>> list;
  return list;
}

QPointer<TWWPD_T_Solutions>& SolutionProgressWindow() {
  static QPointer<TWWPD_T_Solutions> window;
  return window;
}

bool SolutionRunning() {
  return Running();
}

void RunSolutionScript(TForm1& window, std::ostream* report_file, const std::string& script_file,
                       bool step_by_step, bool final_forecast, bool advisor, bool prediction_zones,
                       std::int32_t variant_number, const std::bitset<256>& variant_set,
                       bool all_variants_checked) {
  // The queue a run serves reaches the main window's commands: a second run
  // from there would share this one's state.
  if (Running()) return;
  RunModelInfoList().clear();
  window.ForcedPZPeriod = -1;
  // Only the references are dropped; windows left from an earlier run are not closed here.
  RunSpectrumWindow() = nullptr;
  RunNNWindow() = nullptr;
  window.SolutionBreak = false;
  window.BestModelName.clear();

  std::vector<std::string> lines;
  // A run needs the LBC, which exists from the main window's first show.
  if (window.LbcProfile() == nullptr || !ReadScriptLines(script_file, lines)) return;

  Running() = true;
  // Has to exist before the first style line runs, because it holds the copy of the style that is
  // put back.
  const TRunEnd end(CurrentSolutionStyle());
  // Has no parent; TRunEnd deletes it through SolutionProgressWindow().
  auto* progress = new TWWPD_T_Solutions;
  SolutionProgressWindow() = progress;
  progress->MainBreak = &window.SolutionBreak;
  progress->SetModuleBreak(nullptr, nullptr);
  TSolutionRunOptions options;
  options.StepByStep = step_by_step;
  options.FinalForecast = final_forecast;
  options.Advisor = advisor;
  options.PredictionZones = prediction_zones;
  options.VariantNumber = variant_number;
  options.VariantSet = variant_set;
  options.AllVariantsChecked = all_variants_checked;
  TSolutionRun run{window, report_file, script_file, options, progress};

  if (final_forecast) window.SpeedButton16Click();

  // Stages are listed for all lines, whichever variant is chosen, and no style is applied yet.
  for (const std::string& line : lines) {
    if (std::string stage = StageOf(line); !stage.empty()) progress->AddStage(stage);
    const TScriptLineKind kind = ScriptLineKind(line);
    if (IsBuiltInMacro(kind))
      for (const std::string& macro_line : BuiltInMacroLines(kind))
        if (std::string stage = StageOf(macro_line); !stage.empty()) progress->AddStage(stage);
  }

  ServeSolutionQueue(kPumpsPerLine);
  // Serving the queue may have destroyed the window, which would leave the raw pointer progress
  // dangling.
  if (!SolutionProgressWindow()) return;
  progress->setFont(window.font());
  progress->show();
  progress->move(kProgressLeft, kProgressTop);

  // The title shows the bare file name: "a/b/run.txt" gives "run.txt", and a path without a slash
  // is used whole.
  const std::string path = platform::NormalizeSlashes(script_file);
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  progress->setWindowTitle(platform::ToQt("Pendrel: " + name));
  progress->SetMode(final_forecast);
  RunLines(run, lines);
}

void RegisterSolutionRunner() {
  ShellEntryPoints().RunSolutionScript = [](const std::string& script_file,
                                            const TSolutionRunOptions& o) {
    // Looked up at each call, so registration may come before the main window exists.
    TForm1* window = TForm1::Instance();
    if (window == nullptr) return;
    RunSolutionScript(*window, nullptr, script_file, o.StepByStep, o.FinalForecast, o.Advisor,
                      o.PredictionZones, o.VariantNumber, o.VariantSet, o.AllVariantsChecked);
  };
}

}  // namespace pendrel
