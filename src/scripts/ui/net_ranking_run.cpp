// The ranking commands over the open neural-net windows, the run's
// control-r list and its report.
#include <QCheckBox>
#include <QLabel>
#include <QWidget>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/help_viewer.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "scripts/net_ranking.h"
#include "scripts/ui/macro_commands_run.h"
#include "scripts/ui/solution_progress_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_window.h"

namespace pendrel {
namespace {

constexpr std::size_t kNameMax = 50;
// The most windows one KeepBestAndWorstNets call closes; any further ones stay open, hidden.
constexpr std::size_t kMostClosed = 201;
// WriteControlRReport leaves the windows of this many top entries open.
constexpr std::size_t kReportKept = 3;

// Window turns null when the window is destroyed, but Net is a plain pointer and does not. Use a
// list of these before events are served again, or look the net up anew as TrainAllNNWindows does.
struct TOpenNet {
  QPointer<QWidget> Window;
  TScriptNeuralNet* Net;
};

// Leaves out windows that give no net, so each entry starts with a usable Net. The order of the
// windows is kept.
std::vector<TOpenNet> OpenNets() {
  std::vector<TOpenNet> nets;
  for (const QPointer<QWidget>& window : OpenNeuralNetWindows())
    if (TScriptNeuralNet* net = ScriptNeuralNetOf(window.data())) nets.push_back({window, net});
  return nets;
}

// Gives one value per net, missing ones included, so that index i here and in the marks made from
// it is still nets[i].
std::vector<double> ControlRs(const std::vector<TOpenNet>& nets) {
  std::vector<double> r;
  for (const TOpenNet& net : nets) r.push_back(net.Net->ScriptControlR());
  return r;
}

void SetShown(QWidget& window, bool shown) {
  if (TServePanel* panel = ServePanelOf(window)) panel->CheckBoxVisible->setChecked(shown);
}
// A window without a service panel counts as shown, which keeps KeepBestAndWorstNets from closing
// it.
bool Shown(QWidget& window) {
  TServePanel* panel = ServePanelOf(window);
  return panel == nullptr || panel->CheckBoxVisible->isChecked();
}

void RepaintMainChart(TForm1& main_window) {
  main_window.PaintBoxM->update();
}

// Steps 1 and 2 of the ranking: marks and signals.
void MarkByControlR(TForm1& main_window, std::ostream* report) {
  // Cleared first, so the name stays empty when no net is marked best.
  main_window.BestModelName.clear();
  const std::vector<TOpenNet> nets = OpenNets();
  const std::vector<TNetMark> marks = MarksByControlR(ControlRs(nets));
  for (std::size_t i = 0; i < nets.size(); ++i) {
    TScriptNeuralNet& net = *nets[i].Net;
    net.ScriptSetShowBuySell(marks[i].Signals);
    net.ScriptSetThickness(marks[i].Thickness);
    if (!marks[i].Best) continue;
    main_window.BestModelName = ModelCaption(*nets[i].Window);
    if (report != nullptr) net.ScriptWriteSignalsHtml(*report);
  }
}

}  // namespace

void CalculateControlRInfo(TSolutionRun&) {
  QWidget* window = RunNNWindow();
  TScriptNeuralNet* net = ScriptNeuralNetOf(window);
  if (net == nullptr) return;
  // Must precede the reading of the statistics, which are taken from this calculation.
  net->ScriptCalculateControlR();
  const std::array<double, 9> s = net->ScriptControlStatistics();
  auto info = std::make_shared<TModelInfo>();
  info->Window = window;
  info->Name = LeftShort(ModelCaption(*window), kNameMax);
  // The nine values come in threes, each as whole, first half, second half: 0 to 2 for the net, 3
  // to 5 for the linear model, 6 to 8 for the point counts, which arrive as doubles.
  info->NNWhole = s[0];
  info->NNFirstHalf = s[1];
  info->NNSecondHalf = s[2];
  info->LinWhole = s[3];
  info->LinFirstHalf = s[4];
  info->LinSecondHalf = s[5];
  info->PointsWhole = static_cast<std::int32_t>(s[6]);
  info->PointsFirstHalf = static_cast<std::int32_t>(s[7]);
  info->PointsSecondHalf = static_cast<std::int32_t>(s[8]);
  info->Target = LeftShort(net->ScriptFirstOutputName(), kNameMax);
  // An entry without a whole-range value is dropped, because DropWeakModelInfo and
  // WriteControlRReport compare entries by it.
  if (!IsMissing(info->NNWhole)) RunModelInfoList().push_back(std::move(info));
}

void RankNetsByControlR(TForm1& main_window, std::ostream* report) {
  MarkByControlR(main_window, report);
  RepaintMainChart(main_window);
}

// Depends on MarkByControlR having just set the thicknesses, with 3 standing for the best net. It
// only unticks boxes: no window is closed, and a best net that was hidden before stays hidden.
void ShowBestNetOnly(TForm1& main_window) {
  MarkByControlR(main_window, nullptr);
  for (const TOpenNet& net : OpenNets())
    if (net.Net->ScriptThickness() != 3) SetShown(*net.Window, false);
  RepaintMainChart(main_window);
}

void KeepBestAndWorstNets(TForm1& main_window) {
  std::vector<TOpenNet> nets = OpenNets();
  for (const TOpenNet& net : nets) {
    const double r = net.Net->ScriptControlR();
    if (IsMissing(r)) continue;
    // The captions are changed before the marks are applied, so BestModelName below receives the
    // caption that already carries the control r.
    SetModelCaption(*net.Window, CaptionWithControlR(ModelCaption(*net.Window), r));
  }
  main_window.BestModelName.clear();
  const std::vector<double> r = ControlRs(nets);
  const std::vector<TNetMark> marks = MarksKeepingBestAndWorst(r);
  std::vector<QPointer<QWidget>> measured;
  for (std::size_t i = 0; i < nets.size(); ++i) {
    // Thickness 0 takes a net out of the command: it is not added to `measured`, so it is neither
    // hidden nor closed.
    if (marks[i].Thickness == 0) continue;
    TScriptNeuralNet& net = *nets[i].Net;
    measured.push_back(nets[i].Window);
    net.ScriptSetShowBuySell(false);
    net.ScriptSetThickness(marks[i].Thickness);
    if (marks[i].Thickness == 2)
      net.ScriptSetOutputColors(ControlRColor(r[i]), ControlRColor(r[i]));
    if (marks[i].Best) main_window.BestModelName = ModelCaption(*nets[i].Window);
  }
  std::size_t closed = 0;
  for (const QPointer<QWidget>& window : measured) {
    TScriptNeuralNet* net = ScriptNeuralNetOf(window.data());
    if (net == nullptr) continue;
    // Only nets of thickness 2 keep their state; the other measured ones are unticked here and
    // closed by the next loop.
    if (net->ScriptThickness() != 2) SetShown(*window, false);
  }
  for (const QPointer<QWidget>& window : measured) {
    // Goes by the box, not by the thickness, so a measured net the user had already hidden is
    // closed as well.
    if (!window || Shown(*window) || closed >= kMostClosed) continue;
    FreeRunWindow(window.data());
    ++closed;
  }
  ServeSolutionQueue(1);
  RepaintMainChart(main_window);
}

void DropWeakModelInfo() {
  std::vector<std::shared_ptr<TModelInfo>>& list = RunModelInfoList();
  std::vector<double> whole;
  for (const auto& item : list) whole.push_back(item->NNWhole);
  const std::vector<std::size_t> weak = WeakModelInfoItems(whole);
  // Runs from the last index back, which needs `weak` in ascending order. For items 1 and 3,
  // erasing 3 first leaves 1 in place; erasing 1 first would move item 3 to index 2.
  for (auto it = weak.rbegin(); it != weak.rend(); ++it) {
    FreeRunWindow(list[*it]->Window.data());
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(*it));
  }
}

void WriteControlRReport(TForm1& main_window) {
  std::vector<std::shared_ptr<TModelInfo>>& list = RunModelInfoList();
  if (list.empty()) {
    platform::MessageBox(kNoControlRMessage, "");
    return;
  }
  // Sorts the run's own list, so the new order outlasts the report. Entries with equal values keep
  // the order in which they were added.
  std::stable_sort(list.begin(), list.end(),
                   [](const auto& a, const auto& b) { return a->NNWhole > b->NNWhole; });
  std::vector<TControlRRow> rows;
  for (const auto& item : list)
    rows.push_back({item->Name, item->Target, item->NNWhole, item->NNFirstHalf, item->NNSecondHalf,
                    item->PointsWhole, item->PointsFirstHalf, item->PointsSecondHalf});
  // Only windows go; the rows are already copied and cover the whole list. With five entries the
  // report has five rows, and the windows of entries 3 and 4 are freed.
  for (std::size_t i = kReportKept; i < list.size(); ++i) FreeRunWindow(list[i]->Window.data());
  std::string instrument = platform::NormalizeSlashes(main_window.BarTable().History().LoadedFile);
  // Keeps the bare file name: "data/gold.dat" becomes "gold.dat", and a name without a slash stays
  // whole.
  if (const std::size_t slash = instrument.rfind('/'); slash != std::string::npos)
    instrument.erase(0, slash + 1);
  const QLabel* lbc_panel = main_window.StatusPanels[3];
  const std::string lbc_info = lbc_panel != nullptr ? platform::FromQt(lbc_panel->text()) : "";
  const std::string page = ControlRReportPage(rows, instrument, lbc_info);
  const std::string file = platform::ProgramFolder() + kControlRReportFile;
  // If the page cannot be written nothing is displayed, but the sorting and the freeing of windows
  // above have already happened.
  if (!platform::WriteFileAtomic(file, page)) return;
  ServeSolutionQueue(4);
  ShowHtmlHelp(file, false, 1);
}

void TrainAllNNWindows(std::int32_t steps) {
  ServeSolutionQueue(3);
  // Walks a list taken at the start, so a net window opened during the training is not included.
  for (const QPointer<QWidget>& window : OpenNeuralNetWindows()) {
    TScriptNeuralNet* net = ScriptNeuralNetOf(window.data());
    if (net == nullptr) continue;
    window->showNormal();
    net->ScriptClearBreak();
    net->ScriptShowResultsPanel(true);
    net->ScriptTrainForSteps(steps, true);
    // Looked up again because the window may have been closed while it trained; the old pointer
    // would then dangle.
    net = ScriptNeuralNetOf(window.data());
    if (net == nullptr) continue;
    if (net->ScriptMainWindowEnabled()) net->ScriptToMainWindow();
    net->ScriptShowResultsPanel(false);
    window->showMinimized();
    ServeSolutionQueue(1);
  }
  ServeSolutionQueue(1);
}

// Stops at the first net found training, so the user sees one message however many nets are
// running.
bool IsNeuralNetTraining() {
  for (const QPointer<QWidget>& window : OpenNeuralNetWindows()) {
    TScriptNeuralNet* net = ScriptNeuralNetOf(window.data());
    if (net == nullptr || !net->ScriptTraining()) continue;
    platform::MessageBox(
        "You should stop Neural Net training!\r\nPress \"Stop\" button in Neural Net window.", "");
    return true;
  }
  return false;
}

}  // namespace pendrel
