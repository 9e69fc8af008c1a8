#pragma once
// RunSolutionScript: runs one solution script (scripts/script_format.h) on
// the main window's price history, in the GUI thread.
//
// The run lists every stage of the script in its progress window (a first
// pass over the whole file, built-in macros expanded), then runs the lines
// that are active for the chosen variant: "USE_PD_STYLE:" lines replace the
// current solution style, "FORCE_PZ_PERIOD:" lines set the main window's
// ForcedPZPeriod, and every RunMacro line goes to the macro commands. The
// queue is served 5 times after each line and between the passes, twice
// after each line of a built-in macro; Break is tested after each. At the
// end the progress window goes, the windows the commands drove get their
// border icons back, a spectrum window still held is closed, and the style
// from before the run is put back (also after Break or a failed check).
//
// One run at a time: the queue the run serves can reach the main window's
// commands again, and a second run started from there is refused.
#include <QPointer>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "shell/shell_entry_points.h"

class QWidget;
class TForm1;
class TWWPD_T_Solutions;

namespace pendrel {

// One trained net's control-r results; the ranking commands give it its
// fields.
struct TModelInfo;

// What a run's macro commands read: the run's arguments, the main window
// and the progress window.
struct TSolutionRun {
  TForm1& MainWindow;
  // The caller's report stream, or null when it has none open.
  std::ostream* ReportFile = nullptr;
  std::string ScriptFile;
  // Step by step, final forecast, advisor, prediction zones and the chosen
  // variants (Background is the caller's, not the run's).
  TSolutionRunOptions Options;
  TWWPD_T_Solutions* Progress = nullptr;
};

struct TSolutionRunHooks {
  // The lines of the built-in macro, with prediction-zone training or
  // without; none until the macro commands give them.
  std::function<std::vector<std::string>(bool prediction_zones)> BuiltInMacro;
  // Does one RunMacro line. Until the macro commands are installed the
  // lines are only kept in UnservedMacroLines().
  std::function<void(TSolutionRun& run, const std::string& line)> RunMacroCommand;
};
TSolutionRunHooks& SolutionRunHooks();
std::vector<std::string>& UnservedMacroLines();

// The state of the run in progress; all empty between runs except the
// model windows' references, which the commands set and clear.
QPointer<QWidget>& RunSpectrumWindow();
QPointer<QWidget>& RunNNWindow();
std::vector<std::shared_ptr<TModelInfo>>& RunModelInfoList();
QPointer<TWWPD_T_Solutions>& SolutionProgressWindow();
bool SolutionRunning();

// The nine arguments in the order the callers hand them.
void RunSolutionScript(TForm1& window, std::ostream* report_file, const std::string& script_file,
                       bool step_by_step, bool final_forecast, bool advisor, bool prediction_zones,
                       std::int32_t variant_number, const std::bitset<256>& variant_set,
                       bool all_variants_checked);

// Fills the shell's entry point through which the Solutions command runs
// the chosen script.
void RegisterSolutionRunner();

}  // namespace pendrel
