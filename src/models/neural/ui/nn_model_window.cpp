#include "models/neural/ui/nn_model_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/net_files.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/shape.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"
#include "shell/run_options.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/main_window.h"

namespace {

constexpr int kLineColorMessage = 1406;
constexpr int kNewBarsMessage = 1389;
constexpr int kNaiveForecastMessage = 1412;
constexpr int kResultsPanelMessage = 1386;
constexpr int kTransparencyMessage = 1408;
constexpr int kMinimizedMessage = 1424;
// 1374 with 100 and 2 releases both of the main chart's tool buttons.
constexpr std::intptr_t kNoChartTool = 2;

void BroadcastModelCode(int code, std::intptr_t argument = 0) {
  pendrel::platform::BroadcastUserMessage(kModelWindowMessage, code, argument);
}

}  // namespace

TWWPD_NN::TWWPD_NN(QWidget* parent) : TPredictorFormActiveMouse(parent) {
  setObjectName("WWPD_NN");
  setWindowTitle("Neural Net");
  // The system menu and minimise only; on top of the main window.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Frame = new TTPD_NN_Window(this);
  Frame->setObjectName("PD_NN_Window1");
  layout->addWidget(Frame, 1);
  ResultsPanel = new TPD_NN_InfoWindow(this);
  ResultsPanel->setMinimumHeight(200);
  ResultsPanel->hide();
  layout->addWidget(ResultsPanel, 1);
  ResultsPanel->SpeedButton2->setToolTip("View All Test Points");

  BitBtn1 = new QPushButton("H", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setToolTip("Header");
  QFont bold = BitBtn1->font();
  bold.setBold(true);
  BitBtn1->setFont(bold);
  BitBtn1->setGeometry(166, 26, 23, 32);
  BitBtn1->raise();
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(Frame->PageControl1, &QTabWidget::currentChanged, this,
          [this] { PD_NN_Window1PageControl1Change(); });
  // The workspace's 300 ms step runs through the window, which keeps
  // itself on top after it.
  QObject::disconnect(Frame->Timer1, &QTimer::timeout, Frame, nullptr);
  connect(Frame->Timer1, &QTimer::timeout, this, [this] { PD_NN_Window1Timer1Timer(); });
  resize(242, 424);
  FormCreate();
}

TWWPD_NN::~TWWPD_NN() {
  // The loop has returned (CloseWhenIdle): its lists can go.
  Frame->Done();
  Tag = kModelWindowClosingTag;
  // A window closed by the user or by 1352 has Closing set, and the base
  // then broadcasts nothing: the panels are laid out again without this
  // one and the main chart repainted here.
  if (Closing != 0) {
    BroadcastModelCode(kLayoutPanelsCode);
    BroadcastModelCode(kRepaintCode);
  }
}

void TWWPD_NN::FormCreate() {
  try {
    CachedLbcIndex = -1;
    if (pendrel::Program().ProgramMinimized) {
      SetStayOnTop(false);
      setWindowState(windowState() | Qt::WindowMinimized);
    }
  } catch (...) {
    // The window stays as it was made.
  }
}

void TWWPD_NN::showEvent(QShowEvent* event) {
  TPredictorFormActiveMouse::showEvent(event);
  if (shown_once_) return;
  shown_once_ = true;
  FormShow();
}

void TWWPD_NN::FormShow() {
  Frame->setVisible(true);
  WMAlphaBlend();
  // The workspace finds this window's service panel through its host.
}

void TWWPD_NN::SetStayOnTop(bool on) {
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  const bool visible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (visible) show();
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
  if (auto* main = qobject_cast<TForm1*>(links.MainWindow.data());
      main != nullptr && main->PD_NN_InfoWindow1 != nullptr) {
    delete ResultsPanel.data();
    ResultsPanel = TPD_NN_InfoWindow::SharedIn(*main->PD_NN_InfoWindow1);
  }
  frame_links.ResultsPanel = ResultsPanel;
  if (auto* main = qobject_cast<TForm1*>(links.MainWindow.data())) {
    frame_links.LbcButton = main->SpeedButton100;
    for (std::size_t i = 0; i < frame_links.StatusPanels.size(); ++i)
      frame_links.StatusPanels[i] = main->StatusPanels[i];
  }
  Frame->Init(frame_links);
  Frame->BuildTimeAxis();
}

// ---- the service panel

void TWWPD_NN::CreateServePanel() {
  auto* panel = new TNNServePanel(Links().PanelHost);
  AttachServePanel(panel);
  // "Show Window" is the neural net's own; the base's "Separate Panel" and
  // "<" already ask for a repaint.
  QObject::disconnect(panel->ShowWindowButton, nullptr, this, nullptr);
  connect(panel->ShowWindowButton, &QToolButton::clicked, this, [this] { ServeShowWindowClick(); });
  panel->SeparatePanelButton->setChecked(true);
  panel->CheckBoxVisible->setChecked(true);
  for (QToolButton* button : {panel->ShowTargetButton, panel->InverseLineButton})
    connect(button, &QToolButton::clicked, this, [this] { ServeRepaintClick(); });
  QFont bold = panel->NameLabel->font();
  bold.setBold(true);
  panel->NameLabel->setFont(bold);
  // The workspace keeps the caption the window was opened with, so its
  // files name it.
  SetCaption(pendrel::platform::FromQt(windowTitle()));
}

pendrel::platform::TColor TWWPD_NN::LineColor() const {
  const std::int64_t color = Frame->Model->LineColor;
  return color >= 0 ? static_cast<pendrel::platform::TColor>(color)
                    : TPredictorFormActiveMouse::LineColor();
}

void TWWPD_NN::ShowLineColor(pendrel::platform::TColor color) {
  Frame->Model->LineColor = color;
  Frame->Shape1->SetBrushColor(color);
  // The lamp takes the colour once, at creation; the drawing sets it
  // from then on.
  if (!lamp_coloured_) {
    lamp_coloured_ = true;
    SetLampColor(color);
  }
}

void TWWPD_NN::SetLampColor(pendrel::platform::TColor color) {
  TServePanel* panel = ServePanel();
  if (panel != nullptr && panel->LampShape->BrushColor() != color)
    panel->LampShape->SetBrushColor(color);
}

void TWWPD_NN::ServeShowWindowClick() {
  show();
  if (isMinimized()) showNormal();
  raise();
  BroadcastModelCode(kReleaseMouseToolCode, kNoChartTool);
  BroadcastModelCode(kTakeMouseCode, reinterpret_cast<std::intptr_t>(
                                         static_cast<TPredictorFormActiveMouse*>(this)));
}

void TWWPD_NN::ServeRepaintClick() {
  BroadcastModelCode(kRepaintCode);
}

// ---- the caption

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

void TWWPD_NN::BitBtn1Click() {
  const std::string current = pendrel::platform::FromQt(windowTitle());
  // Cancel gives the current caption back: nothing changes.
  SetCaption(pendrel::platform::InputBox("Neural Network", "Type Header", current));
}

void TWWPD_NN::PD_NN_Window1PageControl1Change() {
  BitBtn1->setVisible(Frame->PageControl1->currentIndex() == 0);
}

void TWWPD_NN::PD_NN_Window1Timer1Timer() {
  try {
    Frame->Timer1Timer();
    if (!pendrel::Program().ProgramMinimized) SetStayOnTop(true);
  } catch (...) {
    // The next tick tries again.
  }
}

// ---- notifications

void TWWPD_NN::WMRepaint() {
  Frame->RefreshDiagrams();
  if (ResultsPanel) ResultsPanel->update();
}

void TWWPD_NN::WMModelsInvalid() {
  pendrel::TNNWorkspace& m = *Frame->Model;
  // A second 1352 while the first is handled finds the flag set.
  if (m.Closing != 0) return;
  Frame->Break = true;
  m.Closing = 1;
  m.StopTraining = 1;
  for (int i = 0; i < 3; ++i) pendrel::ProcessPendingMessages();
  close_pending_ = true;
  CloseWhenIdle();
}

void TWWPD_NN::CloseWhenIdle() {
  // Inside a running loop (this handler was reached from its message
  // serving) the window must outlive the loop's call chain: the close is
  // tried again from a later turn of the event loop, after the loop has
  // seen the stop flag and returned.
  if (Frame->LoopRunning()) {
    QTimer::singleShot(0, this, [this] { CloseWhenIdle(); });
    return;
  }
  close();
}

void TWWPD_NN::WMUpdateTestPoints() {
  const pendrel::TPredictorProfile* profile = Frame->Model->Profile;
  if (profile == nullptr) return;
  if (profile->LbcBarIndex() == CachedLbcIndex) return;
  pendrel::TNNWorkspace& m = *Frame->Model;
  if (m.TimeAxis.Count() > 0 && ResultsPanel) {
    ResultsPanel->SpeedButton2->setText(QString::number(Frame->BarsAfterLbc()) +
                                        QStringLiteral(" test points"));
    for (std::int32_t i = 0; i < m.TrainingCounts.Count(); ++i) m.TrainingCounts.Put(i, 0);
  }
  CachedLbcIndex = profile->LbcBarIndex();
}

void TWWPD_NN::WMResultsPanelRelease(std::intptr_t a, std::intptr_t b) {
  if (a != 1 || b == reinterpret_cast<std::intptr_t>(Frame->SpeedButton9)) return;
  if (!Frame->SpeedButton9->isChecked()) return;
  // Another workspace took the results panel: the button goes up without
  // its handler (which would broadcast again). A panel of this window's
  // own, shown exactly while the button is down, goes with it; the shared
  // one now shows the other workspace.
  const QSignalBlocker quiet(Frame->SpeedButton9);
  Frame->SpeedButton9->setChecked(false);
  if (ResultsPanel && !ResultsPanel->OnHost()) ResultsPanel->hide();
}

void TWWPD_NN::WMAlphaBlend() {
  const pendrel::ProgramFlags& flags = pendrel::Program();
  setWindowOpacity(flags.PD_AlphaBlendValue_Use ? flags.PD_AlphaBlendValue / 255.0 : 1.0);
}

void TWWPD_NN::WMStayOnTop() {
  try {
    if (!pendrel::Program().ProgramMinimized) {
      SetStayOnTop(true);
      showNormal();
    } else {
      SetStayOnTop(false);
      showMinimized();
    }
  } catch (...) {
    // The window stays as it was.
  }
}

bool TWWPD_NN::ModelWindowMessage(std::intptr_t, std::intptr_t) {
  // Whatever the code: a neural-net window closes on 1352, not on 101.
  WMUpdateTestPoints();
  return true;
}

bool TWWPD_NN::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // A window on its way out hears nothing more.
  if (Frame->Model->Destroyed != 0 || Tag == kModelWindowClosingTag)
    return TQoraFontForm::UserMessage(message, arg1, arg2);
  switch (message) {
    // The program options changed: the astronomical entries follow "Use
    // Astro", and the workspace is shown again.
    case pendrel::kFeatureSetMessage:
      Frame->ApplyFeatureSwitches();
      Frame->setVisible(true);
      return true;
    case pendrel::kRepaintMessage:
      WMRepaint();
      return true;
    case kModelDataInvalidMessage:
      WMModelsInvalid();
      return true;
    case kModelWindowMessage:
      return ModelWindowMessage(arg1, arg2);
    case kResultsPanelMessage:
      WMResultsPanelRelease(arg1, arg2);
      return true;
    // "Add Price Data" added bars: the per-bar series grow with the history.
    case kNewBarsMessage:
      if (Frame->Model->Initialised()) Frame->ExtendToNewBars();
      return true;
    // The workspace's line colour for the service panel.
    case kLineColorMessage:
      if (arg1 == 0) SetLineColor(static_cast<pendrel::platform::TColor>(arg2));
      return true;
    case kTransparencyMessage:
      WMAlphaBlend();
      return true;
    // The back-testing editor's "Calculate!".
    case kNaiveForecastMessage:
      if (Frame->Model->Initialised()) Frame->RunNaiveForecastTest();
      return true;
    case kMinimizedMessage:
      WMStayOnTop();
      return true;
    default:
      return TQoraFontForm::UserMessage(message, arg1, arg2);
  }
}

void TWWPD_NN::closeEvent(QCloseEvent* event) {
  const pendrel::TNNWorkspace& m = *Frame->Model;
  if (m.Training != 0) {
    if (m.StopTraining == 0) {
      pendrel::platform::MessageBox(
          pendrel::platform::Cp1251(
              u8"Перед закрытием этого окна Вам следует прервать процесс оптимизации!"),
          "", pendrel::platform::MsgButtons::Ok);
      event->ignore();
      return;
    }
    // The loop stops at its next step; the window goes once it returned.
    pendrel::ProcessPendingMessages();
    if (Frame->LoopRunning()) {
      event->ignore();
      CloseWhenIdle();
      return;
    }
  }
  if (!close_pending_ && !Frame->CanClose()) {
    event->ignore();
    return;
  }
  if (close_pending_ && Frame->LoopRunning()) {
    event->ignore();
    CloseWhenIdle();
    return;
  }
  HideResultsPanel();
  Frame->Model->Closing = 1;
  Frame->WriteSettings();
  // Freed after the close (deleteLater), its service panel now.
  TPredictorFormActiveMouse::closeEvent(event);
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

namespace pendrel {

void RegisterNeuralNetWindow() {
  RegisterWindowClass(TWWPD_NN::kClassName, [](QWidget* parent) { return new TWWPD_NN(parent); });
  // The main window's back-testing commands act on the active net window.
  ShellEntryPoints().RunBackTestingScenario = [](QWidget& window) {
    auto* net = qobject_cast<TWWPD_NN*>(&window);
    return net != nullptr && net->Frame->ExecuteBackTestingScenario1Click();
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
