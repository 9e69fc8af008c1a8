#include "models/neural/ui/nn_workspace_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/window_services.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/ui/criteria_master.h"
#include "models/neural/ui/dialog_controls.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/price_events_master.h"
#include "models/neural/ui/training_regime_dialogs.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"

using pendrel::Named;
using pendrel::NamedSpin;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

constexpr int kStopManually = 2;
constexpr int kIntervalVerifyTest = 4;
constexpr int kReconstructAfterLbc = 2;
// "Random+Regular" and "Random+Random" take their two shares.
constexpr int kFirstSharedTraining = 2;

QToolButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  button->setToolTip(text);
  return button;
}

QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool checked) {
  auto* box = Named(new QCheckBox(text, parent), name);
  box->setChecked(checked);
  return box;
}

QComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* combo = Named(new QComboBox(parent), name);
  for (const char* item : items) combo->addItem(item);
  combo->setCurrentIndex(0);
  return combo;
}

QLabel* Label(QWidget* parent, const char* name, const char* text) {
  return Named(new QLabel(text, parent), name);
}

}  // namespace

std::string TTPD_NN_Window::SettingsFile() {
  return pendrel::ProgramFilePath("Ini") + "nn_controls.ini";
}

TTPD_NN_Window::TTPD_NN_Window(QWidget* parent)
    : QFrame(parent), Model(std::make_unique<pendrel::TNNWorkspace>()) {
  setObjectName("TPD_NN_Window");
  auto* layout = new QVBoxLayout(this);
  PageControl1 = Named(new QTabWidget(this), "PageControl1");
  BuildModelPage();
  BuildViewPage();
  BuildSignalsPage();
  BuildStopPage();
  auto* diagram = new QWidget(PageControl1);
  auto* diagram_column = new QVBoxLayout(diagram);
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(diagram), "PaintBox1");
  diagram_column->addWidget(PaintBox1);
  PageControl1->addTab(diagram, "Diagram");
  BuildRegimePage();
  BuildZonesPage();
  BuildAutosavePage();
  BuildExperimentalPage();
  BuildReconstructionPage();
  auto* orbs = new QWidget(PageControl1);
  auto* orb_column = new QVBoxLayout(orbs);
  ListBox1 = Named(new QListWidget(orbs), "ListBox1");
  ListBox1->setFont(QFont("QoraFont"));
  orb_column->addWidget(ListBox1);
  PageControl1->addTab(orbs, "Effective Orb");
  layout->addWidget(PageControl1, 1);
  layout->addWidget(BuildBottomRow());

  Timer1 = new QTimer(this);
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });

  Model->OnOutputsListed = [this] { ShowOutputLists(); };
  Model->OnNetRebuilt = [this] { NetRebuilt(); };
  Model->OnRepaint = [this] { RepaintMainChart(); };
}

TTPD_NN_Window::~TTPD_NN_Window() {
  if (Model->Destroyed == 0 && Model->Initialised()) Done();
}

void TTPD_NN_Window::BuildModelPage() {
  auto* page = new QWidget(PageControl1);
  auto* column = new QVBoxLayout(page);
  StaticText1 = Label(page, "StaticText1", "Step 1: Price Events");
  column->addWidget(StaticText1);
  auto* outputs_row = new QHBoxLayout();
  CheckListBox1 = Named(new TCheckListBox(page), "CheckListBox1");
  outputs_row->addWidget(CheckListBox1, 1);
  auto* output_buttons = new QVBoxLayout();
  SpeedButton3 = Button(page, "SpeedButton3", "Define Price Events");
  SpeedButton4 = Button(page, "SpeedButton4", "Delete Price Events");
  SpeedButton5 = Button(page, "SpeedButton5", "Delete All Price Events");
  SpeedButton13 = Button(page, "SpeedButton13", "Read NN Price Events");
  SpeedButton14 = Button(page, "SpeedButton14", "Save NN Price Events");
  SpeedButton17 = Button(page, "SpeedButton17", "Colors");
  Shape1 = Named(new TShape(page), "Shape1");
  Shape1->setFixedSize(16, 16);
  Shape1->SetBrushColor(Model->NewOutputColor);
  for (QWidget* w :
       std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton13,
                                       SpeedButton14, SpeedButton17, Shape1})
    output_buttons->addWidget(w);
  outputs_row->addLayout(output_buttons);
  column->addLayout(outputs_row);

  StaticText2 = Label(page, "StaticText2", "Step 2: Criteria");
  column->addWidget(StaticText2);
  auto* criteria_row = new QHBoxLayout();
  SpeedButton7 = Button(page, "SpeedButton7", "Define Criteria");
  SpeedButton15 = Button(page, "SpeedButton15", "Read NN Criteria");
  SpeedButton16 = Button(page, "SpeedButton16", "Save NN Criteria");
  for (QWidget* w : {SpeedButton7, SpeedButton15, SpeedButton16}) criteria_row->addWidget(w);
  criteria_row->addStretch();
  column->addLayout(criteria_row);

  StaticText3 = Label(page, "StaticText3", "Step 3: NN Training");
  column->addWidget(StaticText3);
  auto* net_row = new QHBoxLayout();
  SpeedButton6 = Button(page, "SpeedButton6", "NN Options");
  SpeedButton24 = Button(page, "SpeedButton24", "Set Learning Rate");
  SpeedButton10 = Button(page, "SpeedButton10", "Open Existing Neural Net");
  SpeedButton12 = Button(page, "SpeedButton12", "Save Neural Net");
  SpeedButton21 = Button(page, "SpeedButton21", "Back Testing");
  for (QWidget* w : {SpeedButton6, SpeedButton24, SpeedButton10, SpeedButton12, SpeedButton21})
    net_row->addWidget(w);
  net_row->addStretch();
  column->addLayout(net_row);
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  PopupMenu2->addAction("Execute BackTesting Scenario")
      ->setObjectName("ExecuteBackTestingScenario1");
  PopupMenu2->addAction("Create/Edit BackTesting Scenario")
      ->setObjectName("CreateEditBackTestingScenario1");
  PopupMenu2->addAction("Fiding the best Training Interval (fixed LBC)")
      ->setObjectName("FidingthebestTrainingIntervalfixedLBC1");
  CheckBox1 = Check(page, "CheckBox1", "Lock/UnLock Neural Net Changes", false);
  column->addWidget(CheckBox1);
  auto* info_row = new QHBoxLayout();
  Panel8 = Label(page, "Panel8", "No Inputs");
  Panel9 = Label(page, "Panel9", "");
  info_row->addWidget(Panel8);
  info_row->addWidget(Panel9);
  column->addLayout(info_row);
  PageControl1->addTab(page, "Model");

  connect(SpeedButton3, &QToolButton::clicked, this, [this] { DefineOutputActionExecute(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
  connect(SpeedButton17, &QToolButton::clicked, this, [this] { SpeedButton17Click(); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { DefineInputActionExecute(); });
  connect(SpeedButton15, &QToolButton::clicked, this, [this] { SpeedButton15Click(); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
  connect(SpeedButton24, &QToolButton::clicked, this, [this] { SpeedButton24Click(); });
  connect(SpeedButton21, &QToolButton::clicked, this, [this] { SpeedButton21Click(); });
  auto* define_output = new QShortcut(QKeySequence("Ctrl+O"), this);
  connect(define_output, &QShortcut::activated, this, [this] { DefineOutputActionExecute(); });
  auto* define_input = new QShortcut(QKeySequence("Ctrl+I"), this);
  connect(define_input, &QShortcut::activated, this, [this] { DefineInputActionExecute(); });
}

void TTPD_NN_Window::BuildViewPage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  CheckBox_Show_NN = Check(page, "CheckBox_Show_NN", "Show  NN Model", true);
  CheckBox_Show_BB = Check(page, "CheckBox_Show_BB", "Show  Linear Model", true);
  CheckBox_PrCh = Check(page, "CheckBox_PrCh", "Show Price Chart", true);
  CheckBox_PrEvent1 = Check(page, "CheckBox_PrEvent1", "Show Price Events (Outputs)", true);
  CheckBox_MP = Check(page, "CheckBox_MP", "Mark Points", false);
  CheckBox_SSc = Check(page, "CheckBox_SSc", "Same Scale", false);
  CheckBox_Show_BuySell = Check(page, "CheckBox_Show_BuySell", "Buy/Sell Signals", false);
  CheckBox8 = Check(page, "CheckBox8", "Data", false);
  for (QCheckBox* box : {CheckBox_Show_NN, CheckBox_Show_BB, CheckBox_PrCh, CheckBox_PrEvent1,
                         CheckBox_MP, CheckBox_SSc, CheckBox_Show_BuySell, CheckBox8})
    form->addRow(box);
  SpinEdit3 = NamedSpin(page, "SpinEdit3", 1, 10, 2);
  SpinEdit_PrL = NamedSpin(page, "SpinEdit_PrL", 1, 10, 1);
  SpinEdit1 = NamedSpin(page, "SpinEdit1", 100, 1000000, 1000);
  SpinEdit1->setSingleStep(1000);
  form->addRow(Label(page, "Label1", "Forecast Width"), SpinEdit3);
  form->addRow(Label(page, "Label2", "Price"), SpinEdit_PrL);
  auto* recalculate = new QHBoxLayout();
  recalculate->addWidget(SpinEdit1);
  recalculate->addWidget(Label(page, "Label4", "steps"));
  form->addRow(Label(page, "Label3", "Recalculate"), recalculate);
  CheckBox2 = Check(page, "CheckBox2", "M", false);
  form->addRow(CheckBox2);
  PageControl1->addTab(page, "View");
}

void TTPD_NN_Window::BuildSignalsPage() {
  auto* page = new QWidget(PageControl1);
  auto* column = new QVBoxLayout(page);
  ComboBoxBSS = Named(new QComboBox(page), "ComboBoxBSS");
  ComboBox3 = Combo(page, "ComboBox3",
                    {"Profit Profile", "Past Buy/Sell Signals", "Future Buy/Sell Signals"});
  RichEditBSS = Named(new QTextEdit(page), "RichEditBSS");
  RichEditBSS->setReadOnly(true);
  column->addWidget(ComboBoxBSS);
  column->addWidget(ComboBox3);
  column->addWidget(RichEditBSS, 1);
  PageControl1->addTab(page, "Signals");
}

void TTPD_NN_Window::BuildStopPage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  ComboBoxStop =
      Combo(page, "ComboBoxStop", {"Train % Steps", "Corelation reaches %", "Manually Only"});
  LongEditMask1 = Named(new TLongEditMask(page), "LongEditMask1");
  LongEditMask1->SetMinValue(1);
  LongEditMask1->SetMaxValue(100000);
  LongEditMask1->SetValue(20);
  ComboBox2 = Combo(page, "ComboBox2",
                    {"Training (A)", "Verifying (B)", "Training+Verify (A+B)", "Testing (C)",
                     "Verify+Test (C+B)"});
  NumInp1 = pendrel::NamedNumInp(page, "NumInp1", 0.01, 1, 2, 0.7);
  ComboBox6 = Combo(page, "ComboBox6", {"Any", "All"});
  CheckListBox2 = Named(new TCheckListBox(page), "CheckListBox2");
  form->addRow("Stop", ComboBoxStop);
  form->addRow("Steps (thousands)", LongEditMask1);
  form->addRow(Label(page, "Label6", "Interval"), ComboBox2);
  form->addRow(Label(page, "Label7", "R>"), NumInp1);
  form->addRow(ComboBox6);
  form->addRow(CheckListBox2);
  PageControl1->addTab(page, "Stop");
  connect(ComboBoxStop, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { Model->Operations->ApplyStopOption(*Model); });
}

void TTPD_NN_Window::BuildRegimePage() {
  auto* page = new QWidget(PageControl1);
  auto* column = new QVBoxLayout(page);
  BitBtn2 = pendrel::Named(new QPushButton("Training Regime", page), "BitBtn2");
  column->addWidget(BitBtn2);
  GroupBox1 = Named(new QGroupBox("Min Occurance", page), "GroupBox1");
  auto* occurrence = new QHBoxLayout(GroupBox1);
  SpinEdit2 = NamedSpin(GroupBox1, "SpinEdit2", 0, 10, 2);
  occurrence->addWidget(SpinEdit2);
  column->addWidget(GroupBox1);
  GroupBox2 = Named(new QGroupBox("Training Style ", page), "GroupBox2");
  auto* style = new QHBoxLayout(GroupBox2);
  ComboBox1 = Combo(GroupBox2, "ComboBox1", {"NN + Linear Model", "NN Only", "Linear Model Only"});
  style->addWidget(ComboBox1);
  column->addWidget(GroupBox2);
  column->addStretch();
  PageControl1->addTab(page, "Regime");
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Click(); });
}

void TTPD_NN_Window::BuildZonesPage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  CheckBox3 = Check(page, "CheckBox3", "Predictable Zones (PZ)", false);
  SpinEdit4 = NamedSpin(page, "SpinEdit4", 10, 5000, 30);
  SpinEdit5 = NamedSpin(page, "SpinEdit5", 3, 100, 5);
  NumInp2 = pendrel::NamedNumInp(page, "NumInp2", 0.01, 1, 2, 0.2);
  BitBtn3 = Named(new QPushButton("Recalculate", page), "BitBtn3");
  SpinEdit6 = NamedSpin(page, "SpinEdit6", 0, 10000, 0);
  CheckBox9 = Check(page, "CheckBox9", "Next Bar Arrow", false);
  CheckBox10 = Check(page, "CheckBox10", "Reconstruction", false);
  form->addRow(CheckBox3);
  form->addRow(Label(page, "Label8", "Window"), SpinEdit4);
  form->addRow(Label(page, "Label10", "Resolution"), SpinEdit5);
  form->addRow(Label(page, "Label12", "Filter (0..1)"), NumInp2);
  form->addRow(Label(page, "Label13", "Highlight First"), SpinEdit6);
  form->addRow(BitBtn3);
  form->addRow(CheckBox9);
  form->addRow(CheckBox10);
  PageControl1->addTab(page, "Zones");
}

void TTPD_NN_Window::BuildAutosavePage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  CheckBox4 = Check(page, "CheckBox4", "Do AutoSave", false);
  SpinEdit7 = NamedSpin(page, "SpinEdit7", 10, 1000, 100);
  form->addRow(CheckBox4);
  form->addRow("Every (thousand steps)", SpinEdit7);
  PageControl1->addTab(page, "AutoSave");
}

void TTPD_NN_Window::BuildExperimentalPage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  CheckBox5 = Check(page, "CheckBox5", "Coeff. of Determination", false);
  CheckBox6 = Check(page, "CheckBox6", "Normalized Deviation", false);
  ComboBox4 = Combo(page, "ComboBox4",
                    {"Random Training", "Regular Training", "Random+Regular", "Random+Random"});
  GroupBox6 = Named(new QGroupBox(page), "GroupBox6");
  auto* shares = new QFormLayout(GroupBox6);
  SpinEdit8 = NamedSpin(GroupBox6, "SpinEdit8", 5, 95, 50);
  SpinEdit9 = NamedSpin(GroupBox6, "SpinEdit9", 5, 95, 50);
  shares->addRow("% steps", SpinEdit8);
  shares->addRow("% last bars", SpinEdit9);
  form->addRow(CheckBox5);
  form->addRow(CheckBox6);
  form->addRow(ComboBox4);
  form->addRow(GroupBox6);
  PageControl1->addTab(page, "Experimental");
  connect(ComboBox4, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this](int item) { GroupBox6->setVisible(item >= kFirstSharedTraining); });
}

void TTPD_NN_Window::BuildReconstructionPage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  CheckBox7Reconstruct = Check(page, "CheckBox7Reconstruct", "Use", false);
  ComboBox5Reconstruct = Combo(page, "ComboBox5Reconstruct",
                               {"Neural Net NULL", "Real NULL", "Average %X bars after LBC",
                                "Specific Value", "Average %X bars before LBC"});
  SpinEdit10Reconstruct = NamedSpin(page, "SpinEdit10Reconstruct", 2, 1000, 500);
  NumInp3Reconstruct = pendrel::NamedNumInp(page, "NumInp3Reconstruct", -1e9, 1e9, 4, 0.5);
  CheckBoxExcludeFirstOutput =
      Check(page, "CheckBoxExcludeFirstOutput", "Exclude First Output", false);
  SpinEdit11 = NamedSpin(page, "SpinEdit11", 10, 10000, 100);
  ComboBox5 = Named(new QComboBox(page), "ComboBox5");
  form->addRow(CheckBox7Reconstruct);
  form->addRow(ComboBox5Reconstruct);
  form->addRow("Bars", SpinEdit10Reconstruct);
  form->addRow("Value", NumInp3Reconstruct);
  form->addRow(CheckBoxExcludeFirstOutput);
  form->addRow("Bars", SpinEdit11);
  form->addRow("Output", ComboBox5);
  PageControl1->addTab(page, "Reconstruction");
  connect(CheckBox7Reconstruct, &QCheckBox::toggled, this,
          [this] { Model->Operations->ApplyReconstructionSwitch(*Model); });
}

QWidget* TTPD_NN_Window::BuildBottomRow() {
  auto* bottom = Named(new QWidget(this), "BottomRow");
  auto* row = new QHBoxLayout(bottom);
  row->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = Button(bottom, "SpeedButton1", "Training");
  SpeedButton2 = Button(bottom, "SpeedButton2", "Stop");
  SpeedButton2->hide();
  SpeedButton19 = Button(bottom, "SpeedButton19", "Randomize NN");
  SpeedButton8 = Button(bottom, "SpeedButton8", "Randomize Suboptimization Parameters");
  SpeedButton25 = Button(bottom, "SpeedButton25", "Pause");
  SpeedButton25->setCheckable(true);
  SpeedButton25->hide();
  BitBtn1 = Named(new QPushButton("Main Window", bottom), "BitBtn1");
  BitBtnBuySellReport = Named(new QPushButton("Signals", bottom), "BitBtnBuySellReport");
  for (QWidget* w :
       std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton19, SpeedButton8,
                                       SpeedButton25, BitBtn1, BitBtnBuySellReport})
    row->addWidget(w);
  // The calculation gauge with its own "Stop", shown while a calculation runs.
  Panel4 = Named(new QWidget(bottom), "Panel4");
  auto* gauge_row = new QHBoxLayout(Panel4);
  gauge_row->setContentsMargins(0, 0, 0, 0);
  Gauge3 = Named(new QProgressBar(Panel4), "Gauge3");
  SpeedButton18 = Button(Panel4, "SpeedButton18", "Stop");
  gauge_row->addWidget(Gauge3);
  gauge_row->addWidget(SpeedButton18);
  Panel4->hide();
  row->addWidget(Panel4);
  Panel11 = Label(bottom, "Panel11", "");
  Panel17 = Label(bottom, "Panel17", "");
  QFont shape_font = Panel17->font();
  shape_font.setPointSize(8);
  shape_font.setBold(false);
  Panel17->setFont(shape_font);
  row->addWidget(Panel11);
  row->addWidget(Panel17, 1);
  connect(SpeedButton18, &QToolButton::clicked, this, [this] { Model->CalculationBreak = 1; });
  return bottom;
}

// ---- Life cycle ------------------------------------------------------------

void TTPD_NN_Window::Init(const TNNWindowLinks& links) {
  DistrLearn = new TMM_NN_DistrLearn(nullptr);
  Host = links.Host;
  MainPaintBox = links.MainPaintBox;
  ResultsPanel = links.ResultsPanel;
  MainStatusBar = links.MainStatusBar;
  LbcButton = links.LbcButton;
  Model->Init({links.Table, links.Profile, links.PriceEvents});
  Timer1->start();

  ComboBox2->setCurrentIndex(kIntervalVerifyTest);
  if (ResultsPanel) ResultsPanel->ResetMarkers();
  ComboBox3->setCurrentIndex(0);
  ComboBoxStop->setCurrentIndex(kStopManually);
  Model->Operations->ApplyStopOption(*Model);

  ReadSettings();
  if (!CheckBox_Show_NN->isChecked() && !CheckBox_Show_BB->isChecked()) {
    // A model that shows neither line would show nothing at all.
    CheckBox_Show_NN->setChecked(true);
    Model->Net->Block.UseNN = 1;
    Model->Net->Block.UseLIN = CheckBox_Show_BB->isChecked() ? 1 : 0;
  }
  Model->Operations->ApplyReconstructionSwitch(*Model);
  Model->Operations->ApplySignalSwitch(*Model);

  GroupBox6->setVisible(ComboBox4->currentIndex() >= kFirstSharedTraining);
  ComboBox5Reconstruct->setCurrentIndex(kReconstructAfterLbc);
}

void TTPD_NN_Window::Done() {
  if (Model->Destroyed != 0) return;
  Timer1->stop();
  // Done runs from the host's or the frame's destruction, never inside a
  // handler of the regime dialog.
  delete DistrLearn.data();
  Model->Done();
}

void TTPD_NN_Window::BuildTimeAxis() {
  Model->BuildTimeAxis();
}

void TTPD_NN_Window::ReadSettings() {
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.ReadControls(
      "OPTIONS", {CheckBox_Show_NN, CheckBox_Show_BB, CheckBox_PrCh, CheckBox_PrEvent1, CheckBox_MP,
                  CheckBox_Show_BuySell, SpinEdit3, SpinEdit_PrL, SpinEdit1, ComboBox2,
                  LongEditMask1, NumInp1, CheckBox2, CheckBox7Reconstruct, ComboBox5Reconstruct,
                  SpinEdit10Reconstruct, NumInp3Reconstruct});
}

bool TTPD_NN_Window::LoopRunning() const {
  return Model->Training != 0 || Model->ViewRunning != 0 || Model->ViewBusy != 0 ||
         !Panel4->isHidden();
}

bool TTPD_NN_Window::CanClose() {
  if (!LoopRunning()) return true;
  Message("You should press \"Break\" before colse!");
  return false;
}

void TTPD_NN_Window::Message(const std::string& text) {
  if (Host && Host->isActiveWindow()) pendrel::platform::ShowMessage(text);
}

void TTPD_NN_Window::RepaintMainChart() {
  if (MainPaintBox) MainPaintBox->update();
}

bool TTPD_NN_Window::Locked() const {
  return CheckBox1->isChecked();
}

int TTPD_NN_Window::SelectedOutput() const {
  const int row = CheckListBox1->currentRow();
  return row >= 0 && row < static_cast<int>(Model->Outputs.size()) ? row : -1;
}

// ---- Lists and the net -----------------------------------------------------

void TTPD_NN_Window::FillOutputLists() {
  Model->FillOutputLists();
}

void TTPD_NN_Window::ShowOutputLists() {
  CheckListBox1->clear();
  ComboBoxBSS->clear();
  ComboBox5->clear();
  int row = 0;
  for (const auto& output : Model->Outputs) {
    CheckListBox1->AddItem(output->FullName);
    CheckListBox1->SetChecked(row++, true);
    ComboBoxBSS->addItem(ToQt("NN: " + output->FullName));
    ComboBoxBSS->addItem(ToQt("LIN: " + output->FullName));
    ComboBox5->addItem(ToQt(output->FullName));
  }
  const int first = Model->Outputs.empty() ? -1 : 0;
  ComboBox5->setCurrentIndex(first);
  CheckListBox1->setCurrentRow(first);
  ComboBoxBSS->setCurrentIndex(first);
}

void TTPD_NN_Window::NetRebuilt() {
  GroupBox2->show();
  ComboBox1->setCurrentIndex(Model->Net->GetModelMode());
}

void TTPD_NN_Window::ShowNetInfo() {
  Panel8->setText(ToQt(Model->NetInputsText()));
  Panel9->setText(ToQt(Model->NetWeightText()));
}

void TTPD_NN_Window::Timer1Timer() {
  if (Model->Destroyed != 0 || !Model->Initialised()) return;
  const bool loaded = Model->Table != nullptr && Model->Table->History().BarCount() > 0;
  const bool training = Model->Training != 0;
  const bool busy = !Panel4->isHidden();
  const bool locked = Locked();
  const auto outputs = static_cast<std::int32_t>(Model->Outputs.size());
  const int criteria = Model->Criteria.Count();
  const bool selected = SelectedOutput() >= 0;
  SpeedButton3->setEnabled(loaded && outputs < pendrel::kMaxNNOutputs && !training && !busy &&
                           !locked);
  SpeedButton7->setEnabled(loaded && !training && !busy && !locked);
  SpeedButton1->setEnabled(loaded && !training && !busy && outputs >= 1 && criteria >= 2);
  SpeedButton4->setEnabled(!training && selected && !locked);
  SpeedButton13->setEnabled(!training && !locked);
  SpeedButton15->setEnabled(!training && !locked);
  SpeedButton14->setEnabled(!training && !locked && outputs >= 1);
  SpeedButton5->setEnabled(!training && !locked && outputs >= 1);
  SpeedButton16->setEnabled(!training && !locked && criteria >= 2);
  SpeedButton17->setEnabled(selected && !locked);
  Panel17->setText(ToQt(Model->NetShapeText()));
  ShowNetInfo();
}

// ---- Outputs ---------------------------------------------------------------

void TTPD_NN_Window::DefineOutputActionExecute() {
  Timer1Timer();
  if (SpeedButton3->isHidden() || !SpeedButton3->isEnabled() || Model->Table == nullptr) return;
  auto* dialog = new TDSS_50Add_New;
  pendrel::DSS_50Add_New() = dialog;
  const std::unique_ptr<TDSS_50Add_New> owned(dialog);
  dialog->OutputsDefined = static_cast<std::int32_t>(Model->Outputs.size());
  pendrel::PlaceNearCursor(*dialog, true, true);
  auto events = std::make_unique<pendrel::TQoraIntegerList>();
  std::unique_ptr<pendrel::TDArray> series;
  std::string full_name;
  std::string short_name;
  std::int32_t kind = 0;
  double percent = 0;
  std::int32_t direction = 0;
  bool top = false;
  bool bottom = false;
  const bool accepted = dialog->ShowPriceEventsMaster(
      events, series, Model->TimeAxis, full_name, pendrel::TOutputDefinition::kNameRoom, short_name,
      pendrel::TOutputDefinition::kNameRoom, *Model->Table, font(), kind, percent, direction, top,
      bottom, true);
  pendrel::DSS_50Add_New() = nullptr;
  if (!accepted) return;
  Model->AddOutput(dialog->Definition);
  if (PaintBox1 != nullptr) PaintBox1->update();
}

void TTPD_NN_Window::SpeedButton4Click() {
  Model->DeleteOutput(SelectedOutput());
}

void TTPD_NN_Window::SpeedButton5Click() {
  Model->DeleteAllOutputs();
}

void TTPD_NN_Window::SpeedButton13Click() {
  const auto file = pendrel::platform::OpenFileDialog(
      "Read NN Price Events", pendrel::ProgramFilePath("Lib"), "NN Price Events (*.nn_out)");
  if (file) Model->ReadOutputsFile(*file);
}

void TTPD_NN_Window::SpeedButton17Click() {
  const int selected = SelectedOutput();
  if (selected < 0) return;
  TWWPD_NN_Out_Col dialog;
  dialog.setFont(font());
  dialog.SetOutput(Model->Outputs[static_cast<std::size_t>(selected)].get());
  pendrel::PlaceNearCursor(dialog, true, true);
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) {
    // However the dialog was left, only OK keeps the new colours.
    dialog.RestoreColors();
    return;
  }
  CheckListBox1->update();
  RepaintMainChart();
  if (ResultsPanel) ResultsPanel->ResetMarkers();
  Model->Operations->TakeOutputColors(*Model);
}

void TTPD_NN_Window::SetSingleOutput(const pendrel::TOutputDefinition& def) {
  Model->NewOutputColor = Shape1->BrushColor();
  Model->SetSingleOutput(def);
}

bool TTPD_NN_Window::SetZigzagOutput(double percent) {
  Model->NewOutputColor = Shape1->BrushColor();
  return Model->SetZigzagOutput(percent);
}

bool TTPD_NN_Window::SetStandardOutput(const std::string& field_name) {
  Model->NewOutputColor = Shape1->BrushColor();
  return Model->SetStandardOutputByName(field_name);
}

bool TTPD_NN_Window::SetRelOscOutput(std::int32_t period) {
  Model->NewOutputColor = Shape1->BrushColor();
  return Model->SetRelOscOutput(period);
}

void TTPD_NN_Window::SetOutputs(const pendrel::TOutputList& outputs, bool refresh) {
  Model->SetOutputs(outputs, refresh);
}

// ---- Criteria --------------------------------------------------------------

void TTPD_NN_Window::DefineInputActionExecute() {
  Timer1Timer();
  if (SpeedButton7->isHidden() || !SpeedButton7->isEnabled()) return;
  pendrel::TEvList criteria = Model->Criteria;
  if (!pendrel::RunCriteriaMaster(criteria, Model->Table, Model->Profile, font())) return;
  Model->SetCriteria(criteria);
  if (PaintBox1 != nullptr) PaintBox1->update();
}

void TTPD_NN_Window::SpeedButton15Click() {
  const auto file = pendrel::platform::OpenFileDialog(
      "Read NN Criteria", pendrel::ProgramFilePath("Lib"), "NN Criteria (*.hyp)");
  if (file && !Model->ReadCriteriaFile(*file)) Message("No events in " + *file + " !");
}

int TTPD_NN_Window::SetInputsFromRequest(const pendrel::TBT_Model_Info& model) {
  const int result = Model->SetInputsFromRequest(model);
  if (result != 0) return result;
  CheckBox_Show_NN->setChecked(Model->Net->Block.UseNN != 0);
  CheckBox_Show_BB->setChecked(Model->Net->Block.UseLIN != 0);
  Timer1Timer();
  return 0;
}

// ---- Options and regime ----------------------------------------------------

void TTPD_NN_Window::SpeedButton6Click() {
  TTPD_NN_Opt dialog;
  dialog.setFont(font());
  dialog.Net = Model->Net.get();
  dialog.InputCount = Model->Criteria.Count();
  dialog.OutputCount = static_cast<std::int32_t>(Model->Outputs.size());
  dialog.AllowTopology = !Locked() && Model->Training == 0;
  dialog.ErrorKind = Model->Regime->ErrorKind;
  dialog.PrepareShow(pendrel::NNSettings());
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) return;
  dialog.WriteBack(pendrel::NNSettings());
  Model->Regime->ErrorKind = dialog.ErrorKind;
  if (!dialog.TopologyChanged) return;
  Model->Calculated = 0;
  Model->RebuildNet();
}

void TTPD_NN_Window::SpeedButton24Click() {
  TWWPD_NN_Opt_LR dialog;
  dialog.setFont(font());
  dialog.SetLearningRate(pendrel::NNSettings().LR);
  dialog.PlaceMarks();
  pendrel::PlaceNearCursor(dialog, true, true);
  if (pendrel::platform::ExecModal(dialog) == pendrel::platform::mrOk)
    pendrel::NNSettings().LR = dialog.LearningRate();
}

void TTPD_NN_Window::BitBtn2Click() {
  if (!DistrLearn || Model->Regime == nullptr) return;
  pendrel::TTrainingRegime& regime = *Model->Regime;
  DistrLearn->setFont(font());
  DistrLearn->SelectKind(regime.Kind);
  DistrLearn->SpinEdit1->setValue(regime.Bars);
  DistrLearn->NumInp1->SetValue(regime.Memory);
  DistrLearn->SetData(&Model->TimeAxis, &regime.Weights, Model->Table, Model->Profile);
  pendrel::PlaceNearCursor(*DistrLearn, true, true);
  DistrLearn->UpdateLayout();
  // The importance list is edited in place, whatever the answer.
  if (pendrel::platform::ExecModal(*DistrLearn) != pendrel::platform::mrOk) return;
  regime.Kind = static_cast<std::uint8_t>(DistrLearn->Kind());
  regime.Bars = DistrLearn->SpinEdit1->value();
  regime.Memory = DistrLearn->NumInp1->Value();
}

void TTPD_NN_Window::ComboBox1Click() {
  Model->SetModelMode(ComboBox1->currentIndex());
}

void TTPD_NN_Window::SpeedButton21Click() {
  // The back-testing commands come with the back-testing windows.
  for (QAction* action : PopupMenu2->actions()) action->setEnabled(false);
  PopupMenu2->popup(QCursor::pos());
}
