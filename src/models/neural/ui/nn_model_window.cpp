#include "models/neural/ui/nn_model_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/net_files.h"
#include "platform/text_codec_qt.h"
#include "shell/run_options.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/main_window.h"

TWWPD_NN::TWWPD_NN(QWidget* parent) : TPredictorForm(parent) {
  setObjectName("WWPD_NN");
  setWindowTitle("Neural Net");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Frame = new TTPD_NN_Window(this);
  layout->addWidget(Frame, 1);
  ResultsPanel = new TPD_NN_InfoWindow(this);
  ResultsPanel->setMinimumHeight(200);
  ResultsPanel->hide();
  layout->addWidget(ResultsPanel, 1);
  resize(640, 520);
}

TWWPD_NN::~TWWPD_NN() {
  Frame->Done();
}

void TWWPD_NN::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  const TModelWindowLinks& links = hand_over.Links;
  setFont(hand_over.Font);
  TNNWindowLinks frame_links;
  frame_links.Table = links.BarTable;
  frame_links.Host = this;
  frame_links.Profile = links.Profile;
  frame_links.MainPaintBox = links.ChartPaintBox;
  frame_links.PriceEvents = links.PriceEvents;
  frame_links.ResultsPanel = ResultsPanel;
  if (auto* main = qobject_cast<TForm1*>(links.MainWindow.data())) {
    frame_links.LbcButton = main->SpeedButton100;
    for (std::size_t i = 0; i < frame_links.StatusPanels.size(); ++i)
      frame_links.StatusPanels[i] = main->StatusPanels[i];
  }
  Frame->Init(frame_links);
  Frame->BuildTimeAxis();
}

void TWWPD_NN::CreateServePanel() {
  AttachServePanel(new TNNServePanel(Links().PanelHost));
  // The workspace keeps the caption the window was opened with, so its
  // files name it.
  SetCaption(pendrel::platform::FromQt(windowTitle()));
}

bool TWWPD_NN::SaveWorksheetFiles(const std::string& base_name) {
  return Frame->SaveNetFiles(base_name, true);
}

bool TWWPD_NN::LoadWorksheetFiles(const std::string& base_name, bool history_cut) {
  return Frame->LoadNet(base_name, history_cut, true);
}

void TWWPD_NN::HideResultsPanel() {
  Frame->SpeedButton9->setChecked(false);
  Frame->SpeedButton9Click();
}

std::string TWWPD_NN::WorkspaceCaption() const {
  return Frame->Model->Caption;
}

void TWWPD_NN::SetCaption(const std::string& text) {
  setWindowTitle(pendrel::platform::ToQt(text.substr(0, 255)));
  const std::string caption = pendrel::platform::FromQt(windowTitle());
  if (TServePanel* panel = ServePanel()) panel->NameLabel->setText(windowTitle());
  Frame->Model->Caption = caption.substr(0, pendrel::kNetCaptionRoom);
}

bool TWWPD_NN::ModelWindowMessage(std::intptr_t code, std::intptr_t argument) {
  // A running loop keeps its window, whoever asks it to close.
  if (code == kCloseAllCode && Frame->LoopRunning()) return true;
  return TPredictorForm::ModelWindowMessage(code, argument);
}

namespace {
constexpr int kLineColorMessage = 1406;
constexpr int kNewBarsMessage = 1389;
constexpr int kNaiveForecastMessage = 1412;
}  // namespace

bool TWWPD_NN::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == pendrel::kFeatureSetMessage) {
    Frame->ApplyFeatureSwitches();
    return true;
  }
  // "Add Price Data" added bars: the per-bar series grow with the history.
  if (message == kNewBarsMessage) {
    if (Frame->Model->Initialised()) Frame->ExtendToNewBars();
    return true;
  }
  // The back-testing editor's "Calculate!".
  if (message == kNaiveForecastMessage) {
    if (Frame->Model->Initialised()) Frame->RunNaiveForecastTest();
    return true;
  }
  // The workspace's line colour for the service panel.
  if (message == kLineColorMessage && arg1 == 0) {
    SetLineColor(static_cast<pendrel::platform::TColor>(arg2));
    return true;
  }
  return TPredictorForm::UserMessage(message, arg1, arg2);
}

void TWWPD_NN::closeEvent(QCloseEvent* event) {
  if (!Frame->CanClose()) {
    event->ignore();
    return;
  }
  Frame->Model->Closing = 1;
  Frame->WriteSettings();
  TPredictorForm::closeEvent(event);
}

bool TWWPD_NN::TrainAllTrainable() const {
  return Frame->SpeedButton1->isEnabled();
}

std::string TWWPD_NN::TrainAllCaption() const {
  const TServePanel* panel = ServePanel();
  return pendrel::platform::FromQt(panel != nullptr ? panel->NameLabel->text() : windowTitle());
}

void TWWPD_NN::TrainAllClearStop() {
  Frame->Model->StopTraining = 0;
}

void TWWPD_NN::TrainAllTrain(std::int32_t steps) {
  Frame->TrainForSteps(steps, true);
}

void TWWPD_NN::TrainAllShowResults() {
  if (Frame->BitBtn1->isEnabled()) Frame->BitBtn1->click();
  HideResultsPanel();
}

void TWWPD_NN::TrainAllStop() {
  Frame->SpeedButton2Click();
}

bool TWWPD_NN::RandomLbcBusy() const {
  const auto& m = *Frame->Model;
  // A locked workspace keeps its net as it is; a running loop (training,
  // a calculation, the back-testing runner) is left to finish.
  return Frame->CheckBox1->isChecked() || m.Training != 0 || m.ViewBusy != 0 ||
         m.ViewRunning != 0 || m.RunnerMode != 0 || !Frame->Panel4->isHidden();
}

std::int32_t TWWPD_NN::RandomLbcInputEvents() const {
  return Frame->Model->Criteria.Count();
}

std::int32_t TWWPD_NN::RandomLbcOutputEvents() const {
  return static_cast<std::int32_t>(Frame->Model->Outputs.size());
}

bool TWWPD_NN::RandomLbcTrained() const {
  return Frame->Model->TotalSteps > 0;
}

void TWWPD_NN::RandomLbcResultsOutdated() {
  Frame->Model->Calculated = 0;
}

void TWWPD_NN::RandomLbcRandomize() {
  Frame->SpeedButton19Click();
  Frame->SpeedButton8Click();
}

void TWWPD_NN::RandomLbcTrain(std::int32_t steps) {
  Frame->Model->StopTraining = 0;
  Frame->TrainForSteps(steps, true);
}

void TWWPD_NN::RandomLbcShowResults() {
  TrainAllShowResults();
}

void TWWPD_NN::ShowLineColor(pendrel::platform::TColor color) {
  Frame->Model->LineColor = color;
}

namespace pendrel {

void RegisterNeuralNetWindow() {
  RegisterWindowClass(TWWPD_NN::kClassName, [](QWidget* parent) { return new TWWPD_NN(parent); });
  // The main window's back-testing commands act on the active net window.
  ShellEntryPoints().RunBackTestingScenario = [](QWidget& window) {
    if (auto* net = qobject_cast<TWWPD_NN*>(&window))
      net->Frame->ExecuteBackTestingScenario1Click();
  };
  ShellEntryPoints().SetNeuralNetBuySell = [](QWidget& window, bool on) {
    if (auto* net = qobject_cast<TWWPD_NN*>(&window)) net->Frame->SetShowBuySell(on);
  };
  ShellEntryPoints().EditBackTestingScenario = [](QWidget& window) {
    if (auto* net = qobject_cast<TWWPD_NN*>(&window))
      net->Frame->CreateEditBackTestingScenario1Click();
  };
}

}  // namespace pendrel
