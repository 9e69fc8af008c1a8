// The workspace frame's back-testing commands: the run of a scenario with
// its progress window, the scenario editor, the choice of a saved scenario
// or results file, and the search of the best training interval.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/picture_files.h"
#include "foundation/ui/window_services.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/backtest/interval_search.h"
#include "models/neural/backtest/scenario_lists.h"
#include "models/neural/backtest/workspace_host.h"
#include "models/neural/ui/backtest_open_dialog.h"
#include "models/neural/ui/backtest_option_dialogs.h"
#include "models/neural/ui/backtest_progress_window.h"
#include "models/neural/ui/backtest_results_viewer.h"
#include "models/neural/ui/backtest_scenario_editor.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/ui/price_events_master.h"
#include "models/neural/ui/training_interval_window.h"
#include "models/neural/workspace/workspace_operations.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// Goes to the main window from EnableForBackTesting, with 1 as its first argument when the windows
// are enabled again and 0 when they are disabled.
constexpr int kRunStateMessage = 1388;
constexpr int kLbcMovedMessage = 1423;
// The main window is looked up by this class name whenever it is needed, not stored; the lookup
// may give null and the callers below test for that.
constexpr char kMainWindowClass[] = "TForm1";

// The workspace frame as the run sees it: the workspace's own operations,
// and the windows, messages and pictures of the frame.
class TFrameBackTestingHost : public pendrel::TWorkspaceBackTestingHost {
 public:
  // The base works on the frame's own model and run, while frame_ is a guarded pointer that turns
  // null when the frame is deleted. The overrides that touch the frame test it, because a run
  // handles events and the user can close the window in the middle.
  explicit TFrameBackTestingHost(TTPD_NN_Window& frame)
      : TWorkspaceBackTestingHost(*frame.Model, *frame.Run), frame_(&frame) {}

  bool HandBack() override {
    // Events are handled first and the state is tested afterwards, since handling them may delete
    // the frame. In the test frame_ has to come first: ws_ is the frame's model and must not be
    // read once the frame is gone.
    QCoreApplication::processEvents();
    return frame_ != nullptr && ws_.Destroyed == 0;
  }
  void ZoomToLbc(std::int32_t left_margin, std::int32_t right_margin) override {
    if (frame_ != nullptr) TWorkspaceBackTestingHost::ZoomToLbc(left_margin, right_margin);
  }
  void Repaint() override {
    if (frame_ != nullptr) frame_->RefreshDiagrams();
  }
  void SaveChartPicture(const std::string& file_name) override {
    if (frame_ != nullptr) frame_->SaveDiagramPicture(file_name);
  }
  void EnableForBackTesting(bool enable) override {
    if (frame_ == nullptr) return;
    TForm* main = pendrel::platform::FindWindowByClass(kMainWindowClass);
    if (main != nullptr) main->setEnabled(enable);
    frame_->PageControl1->setEnabled(enable);
    if (main != nullptr)
      pendrel::platform::SendUserMessage(main, kRunStateMessage, enable ? 1 : 0, 0);
  }
  std::vector<std::string> Captions() const override {
    // The list has three places in a fixed order: main window, application name, the frame's host
    // window. A window that is not there gives an empty string, so the later places do not shift;
    // SetCaptions reads them by the same positions.
    std::vector<std::string> c;
    TForm* main = pendrel::platform::FindWindowByClass(kMainWindowClass);
    c.push_back(main != nullptr ? FromQt(main->windowTitle()) : std::string{});
    c.push_back(FromQt(QApplication::applicationDisplayName()));
    c.push_back(frame_ != nullptr && frame_->Host ? FromQt(frame_->Host->windowTitle())
                                                  : std::string{});
    return c;
  }
  void SetCaptions(const std::vector<std::string>& captions) override {
    // Places 0 to 2 are read below, so a shorter list is ignored as a whole instead of being
    // applied in part.
    if (captions.size() < 3) return;
    if (TForm* main = pendrel::platform::FindWindowByClass(kMainWindowClass))
      main->setWindowTitle(ToQt(captions[0]));
    QApplication::setApplicationDisplayName(ToQt(captions[1]));
    if (frame_ != nullptr && frame_->Host) frame_->Host->setWindowTitle(ToQt(captions[2]));
  }
  void DetachTimer(bool detached) override {
    if (frame_ != nullptr) frame_->TimerDetached = detached;
  }
  void LbcMoved() override {
    if (TForm* main = pendrel::platform::FindWindowByClass(kMainWindowClass))
      pendrel::platform::SendUserMessage(main, kLbcMovedMessage, 0, 0);
  }
  void RunEnded() override { pendrel::BroadcastToForms(TWWPD_NN_BT_3::kBackgroundMessage, 1, 0); }
  void Message(const std::string& text) override { pendrel::platform::ShowMessage(text); }
  void Wait(std::int32_t ms) override {
    // A local event loop keeps the windows alive during the pause, where a plain sleep would
    // freeze them. The frame can therefore be closed while waiting.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
  }
  void ScoreCriteria(pendrel::TBack_Testing_Info& info, std::string& performance) override {
    if (frame_ == nullptr) return;
    std::vector<std::string> validation;
    // The scoring lists belong to this host and are passed in again on every call, so they last as
    // long as one host does. The validation lines come back separately and go to the progress
    // window if there is one.
    frame_->ScoreBackTestingCriteria(info, performance, validation, &lists_);
    if (frame_->Progress != nullptr)
      for (const std::string& line : validation)
        frame_->Progress->RichEdit1->appendPlainText(ToQt(line));
  }

 private:
  QPointer<TTPD_NN_Window> frame_;
  pendrel::TCriteriaScoringLists lists_;
};

}  // namespace

// Refuses to start without a record, while a runner is active or while a training loop runs. The
// shared pointer is taken by value, which keeps the record alive for the whole run even if the
// editor is given another scenario meanwhile.
void TTPD_NN_Window::RunBackTesting(std::shared_ptr<pendrel::TBack_Testing_Info> info,
                                    bool resume) {
  if (info == nullptr || Model->RunnerMode != 0 || LoopRunning()) return;
  // The progress window is made at the first run and reused. The host window and the two handlers
  // below are set again for each run, as they may differ from the last time.
  if (Progress == nullptr) {
    Progress = new TWWPD_NN_BT_3(this);
    Progress->setFont(font());
  }
  Progress->HostWindow = Host;
  // The frame's own viewer has precedence when one is set; the general one needs the workspace's
  // table and is left out without it.
  Progress->ResultsViewer = [this](pendrel::TBack_Testing_Info& record) {
    if (BackTestingViewer)
      BackTestingViewer(record);
    else if (Model->Table != nullptr)
      pendrel::ShowBackTestingViewer(record, *Model->Table, Progress);
  };
  Progress->GeneralOptionsDialog = [](pendrel::TBack_Testing_Info& record) {
    if (pendrel::EditBackTestingGeneralOptions(record.General)) record.ApplyGeneralOptions();
  };
  // The run handles events, so this frame may be deleted before Run returns. The guard is taken
  // beforehand, because afterwards a member could not be read to find out.
  QPointer<TTPD_NN_Window> self(this);
  QPointer<TWWPD_NN_BT_3> progress(Progress);
  TFrameBackTestingHost host(*this);
  host.Filter = &LbcFilter;
  host.Record = info.get();
  pendrel::TBackTestingRunner runner(host, *progress, pendrel::ProgramRandom());
  runner.Seed = BackTestingSeed;
  // The runner lives on this stack frame and is published through the member just for the time of
  // the run. The pointer must be cleared before the function ends, or it would point at a dead
  // object.
  BackTestingRunner = &runner;
  // With the box off, DrawOutputCurves leaves out the signal marks and ApplyViewChange does not
  // recalculate the signals during the run.
  CheckBox_Show_BuySell->setChecked(false);
  runner.Run(*info, resume);
  // When the frame is gone there are no members left to reset, so nothing after this line may run.
  if (self == nullptr) return;
  BackTestingRunner = nullptr;
  // The host sets this flag through DetachTimer; it is put back here however the run ended.
  TimerDetached = false;
}

// The editor is created once, with its output dialog tied to this frame. Its links to table, time
// axis, profile, filter and host are renewed on every call, since the workspace may have been
// given another table or profile since.
TWWPD_NN_BT& TTPD_NN_Window::ScenarioEditor() {
  if (Editor == nullptr) {
    Editor = new TWWPD_NN_BT(this);
    Editor->setWindowFlag(Qt::Window);
    Editor->AddOutputDialog = [this](pendrel::TOutputList& outputs) {
      return AddScenarioOutput(outputs);
    };
  }
  Editor->Table = Model->Table;
  Editor->Moments = &Model->TimeAxis;
  Editor->Profile = Model->Profile;
  Editor->HostWindow = Host;
  Editor->LbcFilter = &LbcFilter;
  Editor->BarsAvailable = Model->BarsAfterLbc();
  // The current model is offered from two criteria on; with one or none it is not.
  Editor->CurrentModelAvailable = Model->Criteria.Count() >= 2;
  return *Editor;
}

void TTPD_NN_Window::CreateEditBackTestingScenario1Click() {
  if (Model->RunnerMode != 0 || LoopRunning() || Model->Table == nullptr) return;
  TWWPD_NN_BT& editor = ScenarioEditor();
  editor.setFont(font());
  // Refresh comes after ScenarioEditor has renewed the links and before the modal loop, so the
  // editor opens with the present table and not with that of its last use.
  editor.Refresh();
  if (pendrel::platform::ExecModal(editor) != pendrel::platform::mrOk) return;
  RunBackTesting(editor.Info, false);
}

// Returns true once a run has been asked for, and false when the workspace is busy, the choice was
// cancelled or the file could not be read.
bool TTPD_NN_Window::ExecuteBackTestingScenario1Click() {
  if (Model->RunnerMode != 0 || LoopRunning() || Model->Table == nullptr) return false;
  TWWPD_NN_BT& editor = ScenarioEditor();
  const std::string file = pendrel::ChooseBackTestingScenario(
      editor.Info->FileName, *Model->Table, Model->TimeAxis, Model->BarsAfterLbc(), Model->Profile);
  if (file.empty()) return false;
  // The chosen file becomes the editor's scenario.
  auto info = std::make_shared<pendrel::TBack_Testing_Info>();
  bool resume = false;
  std::string error;
  // The table is tested a second time because the choice of the file stands between the first test
  // and this use.
  if (Model->Table == nullptr ||
      !pendrel::ReadScenarioForRun(*info, file, *Model->Table, Model->TimeAxis, resume, error)) {
    pendrel::platform::ShowMessage(error.empty() ? "Can not read the file " + file : error);
    return false;
  }
  // The file was read into a fresh record, and the editor takes it over after success. A failed
  // read leaves the editor's earlier scenario as it was.
  info->FileName = file;
  editor.Info = info;
  editor.Modified = false;
  RunBackTesting(info, resume);
  return true;
}

// The new output is bound to this workspace's table and time axis and is appended after the dialog
// was confirmed; a cancelled dialog leaves the list unchanged and gives false.
bool TTPD_NN_Window::AddScenarioOutput(pendrel::TOutputList& outputs) {
  if (Model->Table == nullptr) return false;
  pendrel::TOutputDefinition definition;
  if (!AskOutputDefinition(static_cast<std::int32_t>(outputs.size()), false, definition))
    return false;
  outputs.push_back(
      std::make_unique<pendrel::TStockEventStruct>(*Model->Table, Model->TimeAxis, definition));
  return true;
}

void TTPD_NN_Window::FidingthebestTrainingIntervalfixedLBC1Click() {
  if (Model->RunnerMode != 0 || LoopRunning() || Model->Table == nullptr ||
      Model->Regime == nullptr)
    return;
  const std::int32_t after = BarsAfterLbc();
  if (after < 5) return;
  TWWPD_NN_BT_TrainingInt window;
  window.setFont(font());
  pendrel::PlaceNearCursor(window, true, true);
  // Cleared before the search, since a stop left over from earlier work would end the loop after
  // its first pass.
  Break = false;
  window.SetVerifyMaximum(after);
  QPointer<TTPD_NN_Window> self(this);
  window.Search = [this, self](TWWPD_NN_BT_TrainingInt& w) {
    const pendrel::TIntervalSearchSettings settings = w.Settings();
    // The LBC index is read once and stays fixed for the search, so the lengths are compared over
    // the same bars: with index 200 and 10 bars to verify, the view is 200 to 210 in every pass.
    const std::int32_t lbc = LbcIndex();
    const auto set_view = [&] { SetViewByIndexes(lbc, lbc + settings.Verify); };
    set_view();
    pendrel::TIntervalSearchResult result;
    for (std::int32_t i = 0; i < settings.Count; ++i) {
      const std::int32_t bars =
          pendrel::TrainingIntervalLength(i, settings.Count, lbc, settings.Shortest);
      Model->Regime->Kind = pendrel::kRegimeLastBars;
      Model->Regime->Bars = bars;
      PaintBox2Paint();
      TrainForSteps(settings.Steps, false);
      // Training may have outlived the frame. The lambda uses members through this, so the guard
      // has to be tested before the next one is touched.
      if (self == nullptr) return;
      std::vector<double> row;
      for (std::int32_t k = 0; k < Model->StatisticList.Count(); ++k) {
        const double v = Model->StatisticList.Get(k);
        // A missing statistic is stored as 1e10 instead of being dropped, which keeps the columns
        // of the rows aligned with the statistics list.
        row.push_back(pendrel::IsMissing(v) ? 1e10 : v);
      }
      set_view();
      CalculateView();
      result.Rows.push_back(row);
      result.Lengths.push_back(bars);
      SpeedButton19Click(false);
      SpeedButton8Click(false);
      if (Break) break;
    }
    // A stopped search shows no results: the rows gathered so far are discarded when the lambda
    // returns.
    if (Break) return;
    std::vector<std::string> names;
    for (const auto& output : Model->Outputs) names.push_back(output->Definition.FullName);
    const pendrel::TTime_Set& h = Model->Table->History();
    // The average spacing of the bars in days. Moments count in centuries, so a history of 50 bars
    // that spans 100 days gives 100 / 50 = 2. Without bars 1.0 avoids a division by zero.
    const double days = h.BarCount() > 0 ? (h.LastBarTime - h.FirstBarTime) /
                                               (h.BarCount() * pendrel::DayInCenturies)
                                         : 1.0;
    w.ShowTrainingIntervalResults(result, names, days);
  };
  if (pendrel::platform::ExecModal(window) != pendrel::platform::mrOk || self == nullptr) return;
  const std::int32_t length = window.ChosenLength();
  if (length > 0) {
    Model->Regime->Kind = pendrel::kRegimeLastBars;
    Model->Regime->Bars = length;
    PaintBox2Paint();
  }
}

bool TTPD_NN_Window::SaveDiagramPicture(const std::string& file_name) {
  const pendrel::TBackTestingSettings& s = pendrel::BackTestingSettings();
  // Each side is at least 2 pixels: a setting of 0 or less is raised to 1 before the one is added,
  // while 800 gives 801.
  QImage image(std::max(s.PictureWidth, 1) + 1, std::max(s.PictureHeight, 1) + 1,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the canvas, and with it the painting on the image, before the image is
    // encoded.
    pendrel::platform::TCanvas canvas(&image);
    DrawModelPicture(canvas, {0, 0, image.width(), image.height()}, true);
  }
  const auto bytes = pendrel::EncodeJpeg(image, s.PictureQuality);
  return bytes && pendrel::platform::WriteFileAtomic(file_name, *bytes);
}

void TTPD_NN_Window::SetBestModelFromBackTesting(const pendrel::TBack_Testing_Info& info) {
  if (Model->Table == nullptr) return;
  TFrameBackTestingHost host(*this);
  host.Filter = &LbcFilter;
  host.Record = &info;
  pendrel::SetBestBackTestingModel(host, info);
}

// The cycles travel through the program-wide solution style: the model's cycles are put there for
// the one call and the saved style is restored directly after it, ahead of the failure return. The
// cycles found are appended to what criteria already holds.
void TTPD_NN_Window::ApplySpectralModel(const pendrel::TBT_Model_Info& model, bool preview,
                                        pendrel::TEvList& criteria) {
  const auto& run = pendrel::ShellEntryPoints().RunSpectrumForBackTesting;
  if (!run || Model->Table == nullptr) return;
  pendrel::T_PD_All_Options& style = pendrel::CurrentSolutionStyle();
  const pendrel::T_PD_All_Options saved = style;
  style.FixedCycles = model.FixedCycles;
  pendrel::TEvList cycles;
  QPointer<TTPD_NN_Window> self(this);
  const bool ran = run(*Model->Table, Model->Profile, cycles, preview);
  pendrel::CurrentSolutionStyle() = saved;
  if (!ran || self == nullptr) return;
  criteria.AppendFrom(cycles);
  criteria.CheckCycleItems();
}

void TTPD_NN_Window::ApplyAstroModel(const pendrel::TBT_Model_Info& model,
                                     pendrel::TEvList& criteria) {
  const auto& open = pendrel::ShellEntryPoints().OpenPlanetaryTerms;
  if (!open || Model->Table == nullptr) return;
  pendrel::T_PD_All_Options& style = pendrel::CurrentSolutionStyle();
  const pendrel::T_PD_All_Options saved = style;
  style.AstroCycles = model.AstroCycles;
  QPointer<TTPD_NN_Window> self(this);
  // The window, in its automatic mode, leaves the cycles it finds on the
  // events clipboard.
  open(*Model->Table, Model->Profile, 0, false);
  // Several rounds of event handling let events that handled events have posted run too, before
  // the clipboard is read.
  for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
  if (self != nullptr) {
    // Unlike the spectral model, this one replaces the criteria instead of adding to them.
    criteria.Clear();
    criteria.AppendFrom(pendrel::EventsClipboard());
    criteria.CheckCycleItems();
    for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
  }
  // Restored even when the frame is gone, because the style is shared by the program and does not
  // belong to the frame.
  pendrel::CurrentSolutionStyle() = saved;
}

void TTPD_NN_Window::InitLbcFilter() {
  // Until the user draws intervals, a random LBC may lie anywhere.
  LbcFilter.Clear();
  if (Model->TimeAxis.Count() > 0)
    LbcFilter.Add(Model->TimeAxis.Get(0), Model->TimeAxis.Get(Model->TimeAxis.Count() - 1), 0);
}
