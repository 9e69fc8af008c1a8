/*
 * Builds the neural net workspace and ties its Qt controls to the model and the training run. The
 * constructor makes the pages, Init attaches the host's parts and reads stored settings, and Done
 * cuts the ties before the model ends. Commands go from a control to a handler and on to Model or
 * Run, which answer through the view methods, the operations object and the model's callbacks. A
 * 300 ms timer decides which commands are open, and several handlers call it first to test a fresh
 * state. New criteria pass through a copy of the model's list, so a cancelled dialog changes
 * nothing. Long loops handle window events between steps, so handlers can run inside them.
 */
#include "models/neural/ui/nn_workspace_frame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <limits>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/busy_animation.h"
#include "foundation/ui/caption_table.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/window_services.h"
#include "models/neural/backtest/backtest_texts.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/ui/criteria_master.h"
#include "models/neural/ui/dialog_controls.h"
#include "models/neural/ui/input_generator_dialogs.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/price_events_master.h"
#include "models/neural/ui/training_regime_dialogs.h"
#include "models/neural/workspace/workspace_operations.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/form_parts.h"
#include "shell/criteria_sources.h"
#include "shell/run_options.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"

using pendrel::Named;
using pendrel::NamedSpin;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace {

// The position of "Manually Only" in ComboBoxStop. The constants here are positions in lists
// filled by the Build methods, so a reordered list needs them changed as well.
constexpr int kStopManually = 2;
// The position of "Verify+Test (C+B)" in ComboBox2.
constexpr int kIntervalVerifyTest = 4;
// The position of "Average %X bars after LBC" in ComboBox5Reconstruct.
constexpr int kReconstructAfterLbc = 2;
// "Random+Regular" and "Random+Random" take their two shares.
constexpr int kFirstSharedTraining = 2;

// The text doubles as the hint. Where the two should differ, the caller sets the hint again
// afterwards, as for SpeedButton26 with its "..." caption.
QToolButton* Button(QWidget* parent, const char* name, const char* text) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  button->setToolTip(text);
  return button;
}

using pendrel::NewNamedCheck;

// Entry 0 is chosen here, before the caller connects anything, so building a page sets off no
// handler.
QComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* combo = Named(new QComboBox(parent), name);
  for (const char* item : items) combo->addItem(item);
  combo->setCurrentIndex(0);
  return combo;
}

using pendrel::NewNamedLabel;

// The object name is what ApplyFeatureSwitches and EnableBuilderEntries look an entry up by.
// Renaming one here without changing their tables would leave it unswitched without any error.
QAction* MenuItem(QMenu* menu, const char* name, const char* text) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  return action;
}

// The captions Init puts on the frame's controls, by object name.
struct TCaptionRow {
  // Must equal the object name given in a Build method.
  const char* Name;
  // UTF-8 text, passed through Cp1251 and ToQt before it reaches a control.
  const char8_t* Text;
};
constexpr TCaptionRow kRussianCaptions[] = {
    {"Label1", u8"Толщина прогноза"},
    {"Label2", u8"цены"},
    {"Label3", u8"Пересчитать после"},
    {"Label4", u8"шагов"},
    {"CheckBox_PrCh", u8"Показывать ценовой график"},
    {"CheckBox_MP", u8"Метки"},
    {"CheckBox_SSc", u8"Одна шкала"},
    {"CheckBox_Show_NN", u8"Показывать нейромодель"},
    {"CheckBox_Show_BB", u8"Показывать линейную модель"},
    {"CheckBox_PrEvent1", u8"Показывать индикатор"},
    {"BitBtn2", u8"Обучающий режим"},
    {"GroupBox1", u8"Мин Частота"},
    {"GroupBox2", u8"Стиль обучения"},
    {"Label5", u8"Обучение"},
    {"Label6", u8"Интервал"},
    {"Label7", u8"R>"},
    {"Label8", u8"Окно прогн."},
    {"Label9", u8"баров"},
    {"Label11", u8"баров"},
    {"Label14", u8"баров"},
    {"Label10", u8"Резолюция"},
    {"Label12", u8"Фильтр (0..1)"},
    {"Label13", u8"Выделить перв."},
    {"CheckBox3", u8"Зона прогноза"},
    {"BitBtn3", u8"Пересчитать"},
    {"SpeedButton1", u8"Обучить!"},
    {"SpeedButton2", u8"Стоп"},
    {"SpeedButton18", u8"Стоп"},
    {"BitBtn1", u8"Главное Окно"},
    {"StaticText1", u8"Шаг 1: Цена"},
    {"StaticText2", u8"Шаг 2: События"},
    {"StaticText3", u8"Шаг 3: Обучение"},
    {"OpenFile1", u8"Откр. модель"},
    {"AddModel1", u8"Доб. Модель"},
    {"OpenClipboard1", u8"Модель из буфф. зоны"},
    {"AddModelfromClipboard1", u8"Доб. модель из буфф. зоны"},
    {"ActiveEventstoClipboard1", u8"Актуальн. соб. в буфф. зону"},
    {"AddModelfromList1", u8"Доб. модель из списка"},
    {"Clear1", u8"Очистить"},
    {"ExecuteBackTestingScenario1", u8"Запустить сценарий тестирования"},
    {"CreateEditBackTestingScenario1", u8"Создать/Редактировать сценарий тестирования"},
};
// Matched to the entries of ComboBox1 by position, and read by a loop that counts to three.
constexpr const char8_t* kTrainingStyles[] = {u8"Нейро- и лин. модели", u8"Только нейросеть",
                                              u8"Только линейн. модель"};

// The criteria menu's entries that only "Use Astro" shows.
constexpr const char* kAstroMenuItems[] = {"ExtractAstronomicalCycles1",
                                           "AddDynamicModel1",
                                           "AddGradedSpeedModel1",
                                           "AddWaxingWaningModel1",
                                           "AddFAMmodelmanually1",
                                           "PtolemyAspectsModel1",
                                           "N8",
                                           "Astrology1",
                                           "Astrologyaddoneevent1",
                                           "ermsandFaces1",
                                           "N6",
                                           "FAMModel1A"};
// Shown in both states of "Use Astro".
constexpr const char* kSpectrumMenuItems[] = {"ExtractCyclesfromSpectrum1", "ermsandFaces1",
                                              "Autoregression2", "PriceBarProportions1"};

// The workspace operations the frame itself answers: the stop list after
// a rebuild of the net, and the stop controls of the chosen stop option.
class TFrameOperations : public pendrel::TNNModelOperations {
 public:
  explicit TFrameOperations(TTPD_NN_Window& frame) : frame_(frame) {}
  void RefillStopList(pendrel::TNNWorkspace&) override { frame_.FillStopList(); }
  void ApplyStopOption(pendrel::TNNWorkspace&) override { frame_.ShowStopControls(); }
  // Two separate tests and no else, so a model that is of both kinds gets both sets of inputs. The
  // preview flag matters to the spectral part alone.
  void GenerateInputSet(pendrel::TNNWorkspace&, const pendrel::TBT_Model_Info& model,
                        pendrel::TEvList& criteria, bool preview) override {
    if (pendrel::IsSpectralNNModel(model)) frame_.ApplySpectralModel(model, preview, criteria);
    if (pendrel::IsAstroNNModel(model)) frame_.ApplyAstroModel(model, criteria);
  }
  void StoreLineColor(pendrel::TNNWorkspace&) override { frame_.StoreLineColor(); }
  void ShowLineColor(pendrel::TNNWorkspace&) override { frame_.ShowLineColor(); }
  void AutoSaveNet(pendrel::TNNWorkspace&) override { frame_.AutoSaveNet(); }
  void UpdateActiveInputs(pendrel::TNNWorkspace&) override { frame_.UpdateActiveInputs(false); }
  void ExtendToNewBars(pendrel::TNNWorkspace&) override { frame_.ExtendToNewBars(); }
  void CalculateSignals(pendrel::TNNWorkspace&, int flags) override {
    frame_.RecalculateSignals(flags);
  }
  // The controls are read first, because the inherited method works with the settings they give.
  // The text is written last, and a LastNull of 1e10 leaves the former text standing.
  void ReconstructLines(pendrel::TNNWorkspace& ws, std::int32_t end,
                        pendrel::TNNLineSet set) override {
    frame_.ReadReconstructionSettings();
    TNNModelOperations::ReconstructLines(ws, end, set);
    if (LastNull != 1e10) frame_.Panel19->setText(ToQt(pendrel::NullText(LastNull)));
  }

 private:
  // The frame owns the model and the model owns this object, so the reference does not outlive its
  // target.
  TTPD_NN_Window& frame_;
};

}  // namespace

std::string TTPD_NN_Window::SettingsFile() {
  return pendrel::ProgramFilePath("Ini") + "nn_controls.ini";
}

// Run is built from *Model, and members are initialised in the order of their declaration. Model
// must therefore stay declared before Run in the class.
TTPD_NN_Window::TTPD_NN_Window(QWidget* parent)
    : QFrame(parent),
      Model(std::make_unique<pendrel::TNNWorkspace>()),
      Run(std::make_unique<pendrel::TNNTrainingRun>(*Model, pendrel::ProgramRandom())) {
  setObjectName("TPD_NN_Window");
  // In place before the pages are built, because their handlers call Model->Operations without a
  // test.
  Model->Operations = std::make_unique<TFrameOperations>(*this);
  Run->View = this;
  // The loops let the window live between their steps; their stop buttons
  // act through the workspace's flags.
  Run->Progress = [](const pendrel::TNNProgress&) {
    // Clicks, timers and even a close of the window are handled inside this call, with the running
    // loop still below it on the stack. Code that starts a loop must expect a changed state when
    // it returns.
    QCoreApplication::processEvents();
    return true;
  };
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

  // These three calls use controls of the finished pages, so they come after all the Build
  // methods.
  HookDiagrams();
  BuildExportControls();
  ConnectSignalControls();
  // The callbacks hold a plain pointer to the frame. That works because the frame owns the model
  // that calls them.
  Model->OnOutputsListed = [this] { ShowOutputLists(); };
  Model->OnNetRebuilt = [this] { NetRebuilt(); };
  Model->OnRepaint = [this] { RepaintMainChart(); };
}

// Done may have run already on the host's call, and a frame that never went through Init has
// nothing to end. Both cases are skipped here.
TTPD_NN_Window::~TTPD_NN_Window() {
  if (Model->Destroyed == 0 && Model->Initialised()) Done();
}

// The page follows the order of work: outputs first, then criteria, then the net. Timer1Timer
// enforces the same order by opening training only when the first two are there.
void TTPD_NN_Window::BuildModelPage() {
  auto* page = new QWidget(PageControl1);
  auto* column = new QVBoxLayout(page);
  StaticText1 = NewNamedLabel(page, "StaticText1", "Step 1: Price Events");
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
  // The shape does more than show a colour: the methods that set an output from outside read the
  // colour for it back from here.
  Shape1->SetBrushColor(Model->NewOutputColor);
  for (QWidget* w :
       std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton13,
                                       SpeedButton14, SpeedButton17, Shape1})
    output_buttons->addWidget(w);
  outputs_row->addLayout(output_buttons);
  column->addLayout(outputs_row);

  StaticText2 = NewNamedLabel(page, "StaticText2", "Step 2: Criteria");
  column->addWidget(StaticText2);
  auto* criteria_row = new QHBoxLayout();
  SpeedButton7 = Button(page, "SpeedButton7", "Define Criteria");
  SpeedButton26 = Button(page, "SpeedButton26", "...");
  SpeedButton26->setToolTip("Criteria");
  SpeedButton15 = Button(page, "SpeedButton15", "Read NN Criteria");
  SpeedButton16 = Button(page, "SpeedButton16", "Save NN Criteria");
  BitBtn5 = Button(page, "BitBtn5", "Sort Inputs");
  SpeedButton23 = Button(page, "SpeedButton23", "Non Linear Spectrum");
  BitBtn4 = Named(new QPushButton("Astro Box", page), "BitBtn4");
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton7, SpeedButton26, SpeedButton15,
                                                    SpeedButton16, BitBtn5, SpeedButton23, BitBtn4})
    criteria_row->addWidget(w);
  connect(BitBtn5, &QToolButton::clicked, this, [this] { BitBtn5Click(); });
  connect(SpeedButton23, &QToolButton::clicked, this, [this] { SpeedButton23Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  // Builds the menu that SpeedButton26 opens. Init later looks for its entries in PopupMenu3, so
  // it has to exist by then.
  BuildCriteriaMenu();
  criteria_row->addStretch();
  column->addLayout(criteria_row);

  StaticText3 = NewNamedLabel(page, "StaticText3", "Step 3: NN Training");
  column->addWidget(StaticText3);
  auto* net_row = new QHBoxLayout();
  SpeedButton6 = Button(page, "SpeedButton6", "NN Options");
  SpeedButton24 = Button(page, "SpeedButton24", "Set Learning Rate");
  SpeedButton10 = Button(page, "SpeedButton10", "Open Existing Neural Net");
  SpeedButton12 = Button(page, "SpeedButton12", "Save Neural Net");
  SpeedButton21 = Button(page, "SpeedButton21", "Back Testing");
  BitBtn509 = Button(page, "BitBtn509", "Save As");
  for (QWidget* w :
       {SpeedButton6, SpeedButton24, SpeedButton10, SpeedButton12, BitBtn509, SpeedButton21})
    net_row->addWidget(w);
  net_row->addStretch();
  column->addLayout(net_row);
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  QAction* execute = PopupMenu2->addAction("Execute BackTesting Scenario");
  execute->setObjectName("ExecuteBackTestingScenario1");
  connect(execute, &QAction::triggered, this, [this] { ExecuteBackTestingScenario1Click(); });
  QAction* edit = PopupMenu2->addAction("Create/Edit BackTesting Scenario");
  edit->setObjectName("CreateEditBackTestingScenario1");
  connect(edit, &QAction::triggered, this, [this] { CreateEditBackTestingScenario1Click(); });
  QAction* search = PopupMenu2->addAction("Fiding the best Training Interval (fixed LBC)");
  // This name is looked up in Timer1Timer and compared in SpeedButton21Click. All three places
  // have to change together.
  search->setObjectName("FidingthebestTrainingIntervalfixedLBC1");
  connect(search, &QAction::triggered, this,
          [this] { FidingthebestTrainingIntervalfixedLBC1Click(); });
  CheckBox1 = NewNamedCheck(page, "CheckBox1", "Lock/UnLock Neural Net Changes", false);
  column->addWidget(CheckBox1);
  auto* info_row = new QHBoxLayout();
  Panel8 = NewNamedLabel(page, "Panel8", "No Inputs");
  Panel9 = NewNamedLabel(page, "Panel9", "");
  info_row->addWidget(Panel8);
  info_row->addWidget(Panel9);
  column->addLayout(info_row);
  PageControl1->addTab(page, "Model");

  connect(SpeedButton3, &QToolButton::clicked, this, [this] { DefineOutputActionExecute(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { SpeedButton5Click(); });
  connect(SpeedButton13, &QToolButton::clicked, this, [this] { SpeedButton13Click(); });
  connect(SpeedButton17, &QToolButton::clicked, this, [this] { SpeedButton17Click(); });
  connect(SpeedButton14, &QToolButton::clicked, this, [this] { SpeedButton14Click(); });
  connect(SpeedButton16, &QToolButton::clicked, this, [this] { SpeedButton16Click(); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
  connect(SpeedButton12, &QToolButton::clicked, this, [this] { SpeedButton12Click(); });
  connect(BitBtn509, &QToolButton::clicked, this, [this] { BitBtn509Click(); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { DefineInputActionExecute(); });
  connect(SpeedButton26, &QToolButton::clicked, this, [this] { SpeedButton26Click(); });
  connect(SpeedButton15, &QToolButton::clicked, this, [this] { SpeedButton15Click(); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { SpeedButton6Click(); });
  connect(SpeedButton24, &QToolButton::clicked, this, [this] { SpeedButton24Click(); });
  connect(SpeedButton21, &QToolButton::clicked, this, [this] { SpeedButton21Click(); });
  // A shortcut stays active when the matching button is disabled. The two handlers therefore test
  // the button's state themselves.
  auto* define_output = new QShortcut(QKeySequence("Ctrl+O"), this);
  connect(define_output, &QShortcut::activated, this, [this] { DefineOutputActionExecute(); });
  auto* define_input = new QShortcut(QKeySequence("Ctrl+I"), this);
  connect(define_input, &QShortcut::activated, this, [this] { DefineInputActionExecute(); });
}

void TTPD_NN_Window::BuildViewPage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  CheckBox_Show_NN = NewNamedCheck(page, "CheckBox_Show_NN", "Show  NN Model", true);
  CheckBox_Show_BB = NewNamedCheck(page, "CheckBox_Show_BB", "Show  Linear Model", true);
  CheckBox_PrCh = NewNamedCheck(page, "CheckBox_PrCh", "Show Price Chart", true);
  CheckBox_PrEvent1 = NewNamedCheck(page, "CheckBox_PrEvent1", "Show Price Events (Outputs)", true);
  CheckBox_MP = NewNamedCheck(page, "CheckBox_MP", "Mark Points", false);
  CheckBox_SSc = NewNamedCheck(page, "CheckBox_SSc", "Same Scale", false);
  CheckBox_Show_BuySell = NewNamedCheck(page, "CheckBox_Show_BuySell", "Buy/Sell Signals", false);
  CheckBox8 = NewNamedCheck(page, "CheckBox8", "Data", false);
  for (QCheckBox* box : {CheckBox_Show_NN, CheckBox_Show_BB, CheckBox_PrCh, CheckBox_PrEvent1,
                         CheckBox_MP, CheckBox_SSc, CheckBox_Show_BuySell, CheckBox8})
    form->addRow(box);
  SpinEdit3 = NamedSpin(page, "SpinEdit3", 1, 10, 2);
  SpinEdit_PrL = NamedSpin(page, "SpinEdit_PrL", 1, 10, 1);
  // Counts single training steps between two refreshes and is read into RefreshSteps. It takes
  // values from 100 to a million, although the arrows move it by 1000.
  SpinEdit1 = NamedSpin(page, "SpinEdit1", 100, 1000000, 1000);
  SpinEdit1->setSingleStep(1000);
  form->addRow(NewNamedLabel(page, "Label1", "Forecast Width"), SpinEdit3);
  form->addRow(NewNamedLabel(page, "Label2", "Price"), SpinEdit_PrL);
  auto* recalculate = new QHBoxLayout();
  recalculate->addWidget(SpinEdit1);
  recalculate->addWidget(NewNamedLabel(page, "Label4", "steps"));
  form->addRow(NewNamedLabel(page, "Label3", "Recalculate"), recalculate);
  CheckBox2 = NewNamedCheck(page, "CheckBox2", "M", false);
  form->addRow(CheckBox2);
  PageControl1->addTab(page, "View");
}

void TTPD_NN_Window::BuildSignalsPage() {
  auto* page = new QWidget(PageControl1);
  auto* column = new QVBoxLayout(page);
  // Stays empty until ShowOutputLists fills it with two entries for each output.
  ComboBoxBSS = Named(new QComboBox(page), "ComboBoxBSS");
  ComboBox3 = Combo(page, "ComboBox3",
                    {"Profit Profile", "Past Buy/Sell Signals", "Future Buy/Sell Signals"});
  RichEditBSS = Named(new QTextEdit(page), "RichEditBSS");
  RichEditBSS->setReadOnly(true);
  column->addWidget(ComboBoxBSS);
  column->addWidget(ComboBox3);
  column->addWidget(RichEditBSS, 1);
  auto* signal_buttons = new QHBoxLayout();
  BitBtnBuySellSignals = Named(new QPushButton("Buy/Sell Signals", page), "BitBtnBuySellSignals");
  SpeedButton22 = Button(page, "SpeedButton22", "Save to Excel File");
  signal_buttons->addWidget(BitBtnBuySellSignals);
  signal_buttons->addWidget(SpeedButton22);
  signal_buttons->addStretch();
  column->addLayout(signal_buttons);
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
  // Counted in thousands, as the "K Steps" label beside it says: 20 stands for 20000 steps.
  LongEditMask1->SetValue(20);
  ComboBox2 = Combo(page, "ComboBox2",
                    {"Training (A)", "Verifying (B)", "Training+Verify (A+B)", "Testing (C)",
                     "Verify+Test (C+B)"});
  NumInp1 = pendrel::NamedNumInp(page, "NumInp1", 0.01, 1, 2, 0.7);
  ComboBox6 = Combo(page, "ComboBox6", {"Any", "All"});
  CheckListBox2 = Named(new TCheckListBox(page), "CheckListBox2");
  SpeedButton20 = Button(page, "SpeedButton20", "Clear");
  form->addRow("Stop", ComboBoxStop);
  auto* steps = new QHBoxLayout();
  Label15 = NewNamedLabel(page, "Label15", "Train");
  Label16 = NewNamedLabel(page, "Label16", "K Steps");
  BitBtn6 = Named(new QPushButton("Ok", page), "BitBtn6");
  for (QWidget* w : std::initializer_list<QWidget*>{Label15, LongEditMask1, Label16, BitBtn6})
    steps->addWidget(w);
  form->addRow(steps);
  Label6 = NewNamedLabel(page, "Label6", "Interval");
  Label7 = NewNamedLabel(page, "Label7", "R>");
  form->addRow(Label6, ComboBox2);
  form->addRow(Label7, NumInp1);
  form->addRow(ComboBox6);
  form->addRow(CheckListBox2);
  form->addRow(SpeedButton20);
  PageControl1->addTab(page, "Stop");
  // Reacts to changes from code as well as from the user, so Init's choice of an option shows the
  // right controls.
  connect(ComboBoxStop, qOverload<int>(&QComboBox::currentIndexChanged), this,
          [this] { Model->Operations->ApplyStopOption(*Model); });
  // Uses activated, which Qt sends for a user's choice only. Init and ReadSettings can set the
  // interval without clearing the correlation history.
  connect(ComboBox2, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox2Change(); });
  connect(SpeedButton20, &QToolButton::clicked, this, [this] { SpeedButton20Click(); });
  // itemChanged also comes when rows are added or checked from code, which is why FillStopList
  // blocks the signals of this list.
  connect(CheckListBox2, &QListWidget::itemChanged, this, [this] { StopDiagramChanged(); });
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
  style->addWidget(NewNamedLabel(GroupBox2, "Label5", "Training"));
  style->addWidget(ComboBox1);
  column->addWidget(GroupBox2);
  auto* regime_row = new QHBoxLayout();
  SpeedButton28 = Button(page, "SpeedButton28", "Training Regime");
  SpeedButton30 = Button(page, "SpeedButton30", "Training Regime - All Price Bars");
  PaintBox2 = Named(new QLabel(page), "PaintBox2");
  // The icon is drawn at one size, so the label must not follow the layout.
  PaintBox2->setFixedSize(pendrel::TTrainingRegime::kIconWidth,
                          pendrel::TTrainingRegime::kIconHeight);
  regime_row->addWidget(SpeedButton28);
  regime_row->addWidget(SpeedButton30);
  regime_row->addWidget(PaintBox2);
  column->addLayout(regime_row);
  column->addStretch();
  PageControl1->addTab(page, "Regime");
  connect(SpeedButton28, &QToolButton::clicked, this, [this] { SpeedButton28Click(); });
  connect(SpeedButton30, &QToolButton::clicked, this, [this] { SpeedButton30Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // Sent for a user's choice only. NetRebuilt and LoadNet set this list to the net's mode, and
  // that must not call SetModelMode back.
  connect(ComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { ComboBox1Click(); });
}

void TTPD_NN_Window::BuildZonesPage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  CheckBox3 = NewNamedCheck(page, "CheckBox3", "Predictable Zones (PZ)", false);
  SpinEdit4 = NamedSpin(page, "SpinEdit4", 10, 5000, 30);
  SpinEdit5 = NamedSpin(page, "SpinEdit5", 3, 100, 5);
  NumInp2 = pendrel::NamedNumInp(page, "NumInp2", 0.01, 1, 2, 0.2);
  BitBtn3 = Named(new QPushButton("Recalculate", page), "BitBtn3");
  // No limits: a negative count draws every projection segment pale.
  SpinEdit6 = NamedSpin(page, "SpinEdit6", std::numeric_limits<int>::min(),
                        std::numeric_limits<int>::max(), 0);
  CheckBox9 = NewNamedCheck(page, "CheckBox9", "Next Bar Arrow", false);
  CheckBox10 = NewNamedCheck(page, "CheckBox10", "Reconstruction", false);
  form->addRow(CheckBox3);
  // Puts a field and its "bars" label into one row. The form layout takes over the returned row
  // when it is added.
  const auto with_unit = [page](QWidget* field, const char* unit_name) {
    auto* row = new QHBoxLayout();
    row->addWidget(field);
    row->addWidget(NewNamedLabel(page, unit_name, "bars"));
    return row;
  };
  form->addRow(NewNamedLabel(page, "Label8", "Window"), with_unit(SpinEdit4, "Label9"));
  form->addRow(NewNamedLabel(page, "Label10", "Resolution"), with_unit(SpinEdit5, "Label11"));
  form->addRow(NewNamedLabel(page, "Label12", "Filter (0..1)"), NumInp2);
  form->addRow(NewNamedLabel(page, "Label13", "Highlight First"), with_unit(SpinEdit6, "Label14"));
  form->addRow(BitBtn3);
  form->addRow(CheckBox9);
  form->addRow(CheckBox10);
  PageControl1->addTab(page, "Zones");
  // The same recalculation as BitBtn1 starts.
  connect(BitBtn3, &QPushButton::clicked, this, [this] { CalculateAllBars(); });
}

void TTPD_NN_Window::BuildAutosavePage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  CheckBox4 = NewNamedCheck(page, "CheckBox4", "Do AutoSave", false);
  // In thousands of steps: the preset 100 means a save every 100000 steps.
  SpinEdit7 = NamedSpin(page, "SpinEdit7", 10, 1000, 100);
  form->addRow(CheckBox4);
  form->addRow("Every (thousand steps)", SpinEdit7);
  PageControl1->addTab(page, "AutoSave");
}

void TTPD_NN_Window::BuildExperimentalPage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  CheckBox5 = NewNamedCheck(page, "CheckBox5", "Coeff. of Determination", false);
  CheckBox6 = NewNamedCheck(page, "CheckBox6", "Normalized Deviation", false);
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
  // Connected after Combo has chosen entry 0, so building the page does not overwrite the stored
  // training kind. currentIndexChanged also covers the choice made by Init.
  connect(ComboBox4, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int item) {
    GroupBox6->setVisible(item >= kFirstSharedTraining);
    // Written to the shared settings at once, without an OK. Init reads it back from there for a
    // new frame.
    pendrel::NNSettings().SpecialTraining = item;
  });
}

void TTPD_NN_Window::BuildReconstructionPage() {
  auto* page = new QWidget(PageControl1);
  auto* form = new QFormLayout(page);
  CheckBox7Reconstruct = NewNamedCheck(page, "CheckBox7Reconstruct", "Use", false);
  ComboBox5Reconstruct = Combo(page, "ComboBox5Reconstruct",
                               {"Neural Net NULL", "Real NULL", "Average %X bars after LBC",
                                "Specific Value", "Average %X bars before LBC"});
  SpinEdit10Reconstruct = NamedSpin(page, "SpinEdit10Reconstruct", 2, 1000, 500);
  NumInp3Reconstruct = pendrel::NamedNumInp(page, "NumInp3Reconstruct", -1e9, 1e9, 4, 0.5);
  CheckBoxExcludeFirstOutput =
      NewNamedCheck(page, "CheckBoxExcludeFirstOutput", "Exclude First Output", false);
  SpinEdit11 = NamedSpin(page, "SpinEdit11", 10, 10000, 100);
  // Filled by ShowOutputLists with one entry for each output, in the model's order.
  ComboBox5 = Named(new QComboBox(page), "ComboBox5");
  form->addRow(CheckBox7Reconstruct);
  form->addRow(ComboBox5Reconstruct);
  form->addRow("Bars", SpinEdit10Reconstruct);
  form->addRow("Value", NumInp3Reconstruct);
  form->addRow(CheckBoxExcludeFirstOutput);
  form->addRow("Bars", SpinEdit11);
  form->addRow("Output", ComboBox5);
  BitBtn7 = Named(new QPushButton("Ok", page), "BitBtn7");
  BitBtn9 = Named(new QPushButton("Av", page), "BitBtn9");
  Panel19 = NewNamedLabel(page, "Panel19", "");
  BitBtn8 = Named(new QPushButton("Reconstruction Close", page), "BitBtn8");
  form->addRow(BitBtn7, BitBtn9);
  form->addRow(Panel19);
  form->addRow(BitBtn8);
  PageControl1->addTab(page, "Reconstruction");
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  // toggled is sent only when the state changes. Init therefore applies the switch once itself, in
  // case the stored setting equals the one built here.
  connect(CheckBox7Reconstruct, &QCheckBox::toggled, this,
          [this] { Model->Operations->ApplyReconstructionSwitch(*Model); });
}

QWidget* TTPD_NN_Window::BuildBottomRow() {
  auto* bottom = Named(new QWidget(this), "BottomRow");
  auto* row = new QHBoxLayout(bottom);
  row->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = Button(bottom, "SpeedButton1", "Training");
  SpeedButton2 = Button(bottom, "SpeedButton2", "Stop");
  // Start and stop share the place: TrainingShown hides one when it shows the other.
  SpeedButton2->hide();
  SpeedButton19 = Button(bottom, "SpeedButton19", "Randomize NN");
  SpeedButton8 = Button(bottom, "SpeedButton8", "Randomize Suboptimization Parameters");
  SpeedButton25 = Button(bottom, "SpeedButton25", "Pause");
  // Being checkable, the button holds the pause state itself. SpeedButton25Click copies it to the
  // model.
  SpeedButton25->setCheckable(true);
  SpeedButton25->hide();
  BitBtn1 = Named(new QPushButton("Main Window", bottom), "BitBtn1");
  BitBtnBuySellReport = Named(new QPushButton("Signals", bottom), "BitBtnBuySellReport");
  SpeedButton9 = Button(bottom, "SpeedButton9", "Results Panel");
  SpeedButton9->setToolTip("Enable/Disable Neural Net Results Panel");
  SpeedButton9->setCheckable(true);
  for (QWidget* w :
       std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton19, SpeedButton8,
                                       SpeedButton25, BitBtn1, BitBtnBuySellReport, SpeedButton9})
    row->addWidget(w);
  // The calculation gauge with its own "Stop", shown while a calculation runs.
  Panel4 = Named(new QWidget(bottom), "Panel4");
  auto* gauge_row = new QHBoxLayout(Panel4);
  gauge_row->setContentsMargins(0, 0, 0, 0);
  Gauge3 = Named(new QProgressBar(Panel4), "Gauge3");
  SpeedButton18 = Button(Panel4, "SpeedButton18", "Stop");
  gauge_row->addWidget(Gauge3);
  gauge_row->addWidget(SpeedButton18);
  // More than decoration: LoopRunning and Timer1Timer take a panel that is not hidden as the sign
  // of a running calculation. It must start hidden, or training would stay closed.
  Panel4->hide();
  row->addWidget(Panel4);
  Animate1 = Named(new pendrel::TBusyAnimation(bottom), "Animate1");
  Animate1->setFixedSize(Animate1->sizeHint());
  Animate1->hide();
  row->addWidget(Animate1);
  Panel11 = NewNamedLabel(bottom, "Panel11", "");
  Panel11->hide();
  Panel17 = NewNamedLabel(bottom, "Panel17", "");
  Image3 = NewNamedLabel(bottom, "Image3", "!");
  Image3->setToolTip("The linear model is unstable");
  // Timer1Timer shows the mark once the linear model has been reset often enough to count as
  // unstable.
  Image3->hide();
  row->addWidget(Image3);
  QFont shape_font = Panel17->font();
  shape_font.setPointSize(8);
  shape_font.setBold(false);
  Panel17->setFont(shape_font);
  row->addWidget(Panel11);
  row->addWidget(Panel17, 1);
  // The true marks a start by the user. LoadNet calls the same handler with false for its run from
  // code.
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(true); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(SpeedButton18, &QToolButton::clicked, this, [this] { SpeedButton18Click(); });
  connect(SpeedButton19, &QToolButton::clicked, this, [this] { SpeedButton19Click(true); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(true); });
  connect(SpeedButton25, &QToolButton::clicked, this, [this] { SpeedButton25Click(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { SpeedButton9Click(); });
  return bottom;
}

// ---- Life cycle ------------------------------------------------------------

void TTPD_NN_Window::Init(const TNNWindowLinks& links) {
  SetRussianCaptions();
  // Made without a parent, so Qt does not delete the dialog with the frame. Done has to do it.
  DistrLearn = new TMM_NN_DistrLearn(nullptr);
  // The host's parts are not owned here and may be absent. The methods below test the host, the
  // chart, the results panel and the status fields before they use them.
  Host = links.Host;
  MainPaintBox = links.MainPaintBox;
  ResultsPanel = links.ResultsPanel;
  MainStatusBar = links.MainStatusBar;
  LbcButton = links.LbcButton;
  for (std::size_t i = 0; i < StatusPanels.size(); ++i) StatusPanels[i] = links.StatusPanels[i];
  DragStartX = -10000;
  Model->Init({links.Table, links.Profile, links.PriceEvents});
  // Started after Model->Init, since a tick does nothing while the model is not initialised.
  Timer1->start();

  // Set before ReadSettings, so a stored interval replaces this one. The stop option is not among
  // the stored controls, so a new frame begins with the manual stop.
  ComboBox2->setCurrentIndex(kIntervalVerifyTest);
  if (ResultsPanel) ResultsPanel->ResetMarkers();
  ComboBox3->setCurrentIndex(0);
  ComboBoxStop->setCurrentIndex(kStopManually);
  // Called directly as well, because the list sends no signal when the index is already the wanted
  // one.
  Model->Operations->ApplyStopOption(*Model);

  ReadSettings();
  if (!CheckBox_Show_NN->isChecked() && !CheckBox_Show_BB->isChecked()) {
    // A model that shows neither line would show nothing at all.
    CheckBox_Show_NN->setChecked(true);
    Model->Net->Block.UseNN = 1;
    Model->Net->Block.UseLIN = CheckBox_Show_BB->isChecked() ? 1 : 0;
  }
  // The two switches are applied after the settings are read, so the model follows the check boxes
  // even when reading them changed none.
  Model->Operations->ApplyReconstructionSwitch(*Model);
  Model->Operations->ApplySignalSwitch(*Model);

  // Keeps the stored number within the four entries: a 7 becomes 3 and a -2 becomes 0.
  ComboBox4->setCurrentIndex(std::clamp(pendrel::NNSettings().SpecialTraining, 0, 3));
  // Needed besides the handler, because a stored 0 equals the entry already chosen and sends no
  // signal. The group would then stay visible.
  GroupBox6->setVisible(ComboBox4->currentIndex() >= kFirstSharedTraining);
  ComboBox5Reconstruct->setCurrentIndex(kReconstructAfterLbc);
  ApplyFeatureSwitches();
}

// Cuts the frame off from the host. Host and destructor may both ask for it, and the second call
// returns at once.
void TTPD_NN_Window::Done() {
  if (Model->Destroyed != 0) return;
  // Stopped first, so no tick can look at a model that is being taken apart.
  Timer1->stop();
  // The results panel may outlive the frame: it calls back no more. A panel
  // another workspace has taken since keeps that one's hooks.
  if (ResultsPanel && (ResultsPanel->Owner == nullptr || ResultsPanel->Owner == this)) {
    // The hooks call into this frame. Left in place, a mouse move or repaint on a panel that lives
    // on would reach a deleted object.
    for (pendrel::TFlickerFreePaintBox* box :
         {ResultsPanel->PaintBoxM1, ResultsPanel->PaintBoxM2}) {
      box->OnPaint = nullptr;
      box->OnMouseDown = box->OnMouseMove = box->OnMouseUp = nullptr;
    }
    ResultsPanel->OnZoomOut = ResultsPanel->OnZoomIn = ResultsPanel->OnShiftRight =
        ResultsPanel->OnShiftLeft = ResultsPanel->OnAllTestPoints = nullptr;
  }
  // Done runs from the host's or the frame's destruction, never inside a
  // handler of the regime dialog.
  delete DistrLearn.data();
  // Comes last, after the timer, the panel hooks and the dialog that can still refer to the model
  // are gone.
  Model->Done();
}

void TTPD_NN_Window::BuildTimeAxis() {
  Model->BuildTimeAxis();
  // Filled only while empty, so a time axis built again keeps the filter already there.
  if (LbcFilter.Count() == 0) InitLbcFilter();
}

// The one list for both reading and writing the stored controls. A control added here is saved and
// restored without further code. Net files use a different set, given by NetViewControls.
std::vector<QObject*> TTPD_NN_Window::SettingsControls() const {
  return {CheckBox_Show_NN,
          CheckBox_Show_BB,
          CheckBox_PrCh,
          CheckBox_PrEvent1,
          CheckBox_MP,
          CheckBox_Show_BuySell,
          SpinEdit3,
          SpinEdit_PrL,
          SpinEdit1,
          ComboBox2,
          LongEditMask1,
          NumInp1,
          CheckBox2,
          CheckBox7Reconstruct,
          ComboBox5Reconstruct,
          SpinEdit10Reconstruct,
          NumInp3Reconstruct};
}

// A control without a stored value keeps what it had, so the presets made by the Build methods and
// Init stand on a first start.
void TTPD_NN_Window::ReadSettings() {
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.ReadControls("OPTIONS", SettingsControls());
}

// The folder may not exist yet, so it is made before the file is written. The result goes back to
// SpeedButton31Click, which reports a failure.
bool TTPD_NN_Window::WriteSettings() {
  std::filesystem::create_directories(
      pendrel::platform::NativePath(pendrel::ProgramFilePath("Ini")));
  pendrel::TSpecIniFile ini(SettingsFile());
  ini.WriteControls("OPTIONS", SettingsControls());
  return ini.UpdateFile();
}

// True while training, a view calculation, a back-testing run or the gauge is active. The panel is
// asked with isHidden because isVisible is also false when the whole window is hidden, although
// the calculation goes on.
bool TTPD_NN_Window::LoopRunning() const {
  return Model->Training != 0 || Model->ViewRunning != 0 || Model->ViewBusy != 0 ||
         Model->RunnerMode != 0 || !Panel4->isHidden();
}

// A running loop has the frame's methods on the stack, so closing is refused until the user has
// stopped it.
bool TTPD_NN_Window::CanClose() {
  if (!LoopRunning()) return true;
  Message("You should press \"Break\" before colse!");
  return false;
}

void TTPD_NN_Window::RepaintMainChart() {
  if (MainPaintBox) MainPaintBox->update();
}

// The lock closes changes to outputs, criteria and topology. Training is not affected:
// SpeedButton1 does not ask for it in Timer1Timer.
bool TTPD_NN_Window::Locked() const {
  return CheckBox1->isChecked();
}

// The row number is used directly as an index into the outputs. A row beyond them counts as no
// selection, so callers need to test for -1 only.
int TTPD_NN_Window::SelectedOutput() const {
  const int row = CheckListBox1->currentRow();
  return row >= 0 && row < static_cast<int>(Model->Outputs.size()) ? row : -1;
}

// ---- Lists and the net -----------------------------------------------------

void TTPD_NN_Window::FillOutputLists() {
  Model->FillOutputLists();
}

// Refills the three lists in the model's order, on which SelectedOutput relies. The rows come back
// checked, and earlier choices are lost.
void TTPD_NN_Window::ShowOutputLists() {
  CheckListBox1->clear();
  ComboBoxBSS->clear();
  ComboBox5->clear();
  int row = 0;
  for (const auto& output : Model->Outputs) {
    CheckListBox1->AddItem(output->FullName);
    CheckListBox1->SetChecked(row++, true);
    // Two entries for each output, net before linear: output 0 takes entries 0 and 1, output 3
    // takes 6 and 7.
    ComboBoxBSS->addItem(ToQt("NN: " + output->FullName));
    ComboBoxBSS->addItem(ToQt("LIN: " + output->FullName));
    ComboBox5->addItem(ToQt(output->FullName));
  }
  // With no outputs -1 clears the selection in the three lists. Otherwise the first output is
  // chosen, so commands that need a selection are open at once.
  const int first = Model->Outputs.empty() ? -1 : 0;
  ComboBox5->setCurrentIndex(first);
  CheckListBox1->setCurrentRow(first);
  ComboBoxBSS->setCurrentIndex(first);
}

// Shows the mode of the new net. Setting the index from code does not set off ComboBox1Click, so
// the model is not changed again.
void TTPD_NN_Window::NetRebuilt() {
  GroupBox2->show();
  ComboBox1->setCurrentIndex(Model->Net->GetModelMode());
}

void TTPD_NN_Window::ShowNetInfo() {
  Panel8->setText(ToQt(Model->NetInputsText()));
  Panel9->setText(ToQt(Model->NetWeightText()));
}

// The one place that decides which commands are open. It runs every 300 ms and is also called by
// handlers that need the present state and cannot wait for a tick.
void TTPD_NN_Window::Timer1Timer() {
  if (Model->Destroyed != 0 || !Model->Initialised() || TimerDetached) return;
  const bool loaded = Model->Table != nullptr && Model->Table->History().BarCount() > 0;
  // The table can have bars whose values are not filled yet. Most commands wait for both, while
  // opening a net is tied to the loaded bars.
  const bool ready = loaded && Model->Table->BarsFilled;
  const bool training = Model->Training != 0;
  // Asks for hidden and not for visible, so a frame on a covered tab still counts its running
  // calculation.
  const bool busy = !Panel4->isHidden();
  const bool locked = Locked();
  const bool calculated = Model->Calculated != 0;
  const auto outputs = static_cast<std::int32_t>(Model->Outputs.size());
  const int criteria = Model->Criteria.Count();
  const bool selected = SelectedOutput() >= 0;
  // One output and two criteria are the least a net is trained with. With one output and one
  // criterion the start button stays closed.
  const bool trainable = outputs >= 1 && criteria >= 2;
  // Disabling the frame disables its children too, whatever they are set to below. They become
  // usable again when the bars are filled.
  setEnabled(ready);
  SpeedButton10->setEnabled(loaded && !training && !locked);
  SpeedButton3->setEnabled(ready && outputs < pendrel::kMaxNNOutputs && !training && !busy &&
                           !locked);
  SpeedButton7->setEnabled(ready && !training && !busy && !locked);
  // Follows the real state of SpeedButton7, which is also false while the page around it is
  // disabled.
  SpeedButton26->setEnabled(SpeedButton7->isEnabled());
  SpeedButton1->setEnabled(ready && !training && !busy && trainable);
  // Closed during a calculation, which has its own stop button beside the gauge.
  SpeedButton2->setEnabled(ready && training && !busy);
  SpeedButton4->setEnabled(!training && selected && !locked);
  SpeedButton12->setEnabled(calculated && !training);
  SpeedButton13->setEnabled(!training && !locked);
  SpeedButton15->setEnabled(!training && !locked);
  SpeedButton14->setEnabled(!training && !locked && outputs >= 1);
  SpeedButton5->setEnabled(!training && !locked && outputs >= 1);
  SpeedButton16->setEnabled(!training && !locked && criteria >= 2);
  SpeedButton17->setEnabled(selected && !locked);
  SpeedButton19->setEnabled(outputs >= 1 && calculated);
  SpeedButton8->setEnabled(outputs >= 1 && calculated);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn1, BitBtn8, BitBtn3, BitBtnBuySellSignals})
    w->setEnabled(calculated);
  SpeedButton22->setEnabled(calculated && selected);
  SpeedButton21->setEnabled(!training && !locked);
  // The menu entry has no member of its own, so it is found by name and skipped if absent.
  if (QAction* search = PopupMenu2->findChild<QAction*>("FidingthebestTrainingIntervalfixedLBC1"))
    search->setEnabled(trainable);
  BitBtnBuySellReport->setEnabled(calculated && !busy);
  SpeedButton25->setVisible(training);
  Image3->setVisible(Model->LinearResets >= pendrel::kUnstableLinearResets);
  // Save As needs a net that already has a file. A nameless net is saved with SpeedButton12, which
  // asks for the name itself.
  BitBtn509->setEnabled(!Model->NetFileName.empty());
  // The inputs of a protected model cannot be sorted, even when it has been calculated.
  BitBtn5->setEnabled(calculated && !Model->Criteria.ProtectedModel);
  SpeedButton23->setEnabled(calculated);
  Panel17->setText(ToQt(Model->NetShapeText()));
  ShowNetInfo();
}

// Replaces the English captions given by the Build methods, so it has to run after them. Controls
// are found by object name, the entries of ComboBox1 by position.
void TTPD_NN_Window::SetRussianCaptions() {
  using pendrel::platform::Cp1251;
  for (const TCaptionRow& row : kRussianCaptions)
    pendrel::ApplyCaption(*this, row.Name, pendrel::kOwnCaption, ToQt(Cp1251(row.Text)));
  for (int i = 0; i < 3; ++i) ComboBox1->setItemText(i, ToQt(Cp1251(kTrainingStyles[i])));
}

void TTPD_NN_Window::ApplyFeatureSwitches() {
  const auto& features = pendrel::RunOptions().FeatureSet;
  // The search goes through submenus as well, where the action of a submenu carries the name set
  // on it. Separators are actions too, so "N6" and "N8" are hidden in the same way.
  const auto show = [this](const char* name, bool shown) {
    if (QAction* action = PopupMenu3->findChild<QAction*>(name)) action->setVisible(shown);
  };
  // The spectrum and back-testing members stay in both states of "Use
  // Astro"; the astronomical entries follow it, last, so the terms entry
  // of both groups ends hidden without it.
  const bool spectrum =
      features.test(pendrel::kFeatureSpectrum) || features.test(pendrel::kFeatureBackTesting);
  // Either of the two features is enough to show this group and the back-testing button.
  for (const char* name : kSpectrumMenuItems) show(name, spectrum);
  SpeedButton21->setVisible(spectrum);
  const bool astro = features.test(pendrel::kFeatureAstroTools);
  for (const char* name : kAstroMenuItems) show(name, astro);
}

// ---- Outputs ---------------------------------------------------------------

void TTPD_NN_Window::DefineOutputActionExecute() {
  // The shortcut can arrive between two ticks or while the button is closed. The states are
  // brought up to date first, and the button's own state then decides.
  Timer1Timer();
  if (SpeedButton3->isHidden() || !SpeedButton3->isEnabled() || Model->Table == nullptr) return;
  pendrel::TOutputDefinition definition;
  if (!AskOutputDefinition(static_cast<std::int32_t>(Model->Outputs.size()), true, definition))
    return;
  Model->AddOutput(definition);
  if (PaintBox1 != nullptr) PaintBox1->update();
}

// Shows the price events dialog and copies its definition on acceptance. Model->Table must be set,
// as it is dereferenced here without a test. On a refusal the caller's definition stays untouched.
bool TTPD_NN_Window::AskOutputDefinition(std::int32_t defined, bool near_cursor,
                                         pendrel::TOutputDefinition& definition) {
  auto* dialog = new TDSS_50Add_New;
  // While the dialog is open other code reaches it through this shared pointer. The local owner
  // below deletes it when the method returns.
  pendrel::DSS_50Add_New() = dialog;
  const std::unique_ptr<TDSS_50Add_New> owned(dialog);
  dialog->OutputsDefined = defined;
  if (near_cursor) pendrel::PlaceNearCursor(*dialog, true, true);
  // The dialog's call asks for these variables, but what they receive is dropped here. The result
  // is taken from dialog->Definition.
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
  // Cleared before the owner deletes the dialog, so the shared pointer never refers to a deleted
  // object.
  pendrel::DSS_50Add_New() = nullptr;
  if (accepted) definition = dialog->Definition;
  return accepted;
}

void TTPD_NN_Window::SpeedButton4Click() {
  Model->DeleteOutput(SelectedOutput());
}

void TTPD_NN_Window::SpeedButton5Click() {
  Model->DeleteAllOutputs();
}

void TTPD_NN_Window::SpeedButton17Click() {
  const int selected = SelectedOutput();
  if (selected < 0) return;
  TWWPD_NN_Out_Col dialog;
  dialog.setFont(font());
  // The dialog gets the output itself and not a copy, so a new colour is in the model before OK is
  // pressed.
  dialog.SetOutput(Model->Outputs[static_cast<std::size_t>(selected)].get());
  pendrel::PlaceNearCursor(dialog, true, true);
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) {
    // However the dialog was left, only OK keeps the new colours.
    dialog.RestoreColors();
    return;
  }
  // The colour appears in the list, the main chart, the diagrams and the line colour display, and
  // each needs its own refresh.
  CheckListBox1->viewport()->update();
  RepaintMainChart();
  RefreshDiagrams();
  Model->Operations->ShowLineColor(*Model);
}

void TTPD_NN_Window::SetSingleOutput(const pendrel::TOutputDefinition& def) {
  // The colour is passed on before the call that makes the output. The zigzag, standard field and
  // oscillator variants below keep the same order.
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
  // The dialog edits this copy. The model gets the list through SetCriteria only after acceptance,
  // and that call also brings the inputs in line.
  pendrel::TEvList criteria = Model->Criteria;
  if (!pendrel::RunCriteriaMaster(criteria, Model->Table, Model->Profile, font())) return;
  Model->SetCriteria(criteria);
  if (PaintBox1 != nullptr) PaintBox1->update();
}

void TTPD_NN_Window::SpeedButton15Click() {
  const auto file = pendrel::platform::OpenFileDialog(
      "Read NN Criteria", pendrel::ProgramFilePath("Lib"), "NN Criteria (*.hyp)");
  // A cancelled dialog gives no file and ends without a message. The message is for a chosen file
  // that yielded no criteria.
  if (file && !Model->ReadCriteriaFile(*file)) Message("No events in " + *file + " !");
}

// Any result but 0 is handed back at once, with the check boxes left alone. After a 0 the boxes
// take over the two flags of the net, and the commands are refreshed.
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
  // The dialog works on its own fields, which are filled here from the model and written back
  // after OK.
  dialog.InputCount = Model->Criteria.Count();
  dialog.OutputCount = static_cast<std::int32_t>(Model->Outputs.size());
  // The layers cannot be changed while the net is locked or training, but the other options can.
  dialog.AllowTopology = !Locked() && Model->Training == 0;
  dialog.ErrorKind = Model->Regime->ErrorKind;
  dialog.PrepareShow(pendrel::NNSettings());
  if (pendrel::platform::ExecModal(dialog) != pendrel::platform::mrOk) return;
  dialog.WriteBack(pendrel::NNSettings());
  // The kind of error is part of the training regime and not of the shared settings, so WriteBack
  // is not enough for it.
  Model->Regime->ErrorKind = dialog.ErrorKind;
  // Only a changed topology makes the net and its results unusable. Other options leave the
  // trained net as it is.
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

// The dialog lives as long as the frame is initialised and is used again each time, so its
// controls are loaded from the regime on every call.
void TTPD_NN_Window::BitBtn2Click() {
  // The dialog exists from Init to Done. Outside that time the button does nothing.
  if (!DistrLearn || Model->Regime == nullptr) return;
  pendrel::TTrainingRegime& regime = *Model->Regime;
  DistrLearn->setFont(font());
  DistrLearn->SelectKind(regime.Kind);
  DistrLearn->SpinEdit1->setValue(regime.Bars);
  DistrLearn->NumInp1->SetValue(regime.Memory);
  // Hands over pointers to the model's own time axis and weights, so they must stay in place while
  // the dialog is open.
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

// Opens the back-testing menu with its entries set for the present moment. They need a table and
// no running loop, and the interval search also needs one output and two criteria.
void TTPD_NN_Window::SpeedButton21Click() {
  const bool idle = Model->RunnerMode == 0 && !LoopRunning() && Model->Table != nullptr;
  // The interval search needs a model to train as well.
  const bool trainable = !Model->Outputs.empty() && Model->Criteria.Count() >= 2;
  for (QAction* action : PopupMenu2->actions())
    action->setEnabled(
        idle && (action->objectName() != "FidingthebestTrainingIntervalfixedLBC1" || trainable));
  PopupMenu2->popup(QCursor::pos());
}

// ---- Training and calculation ----------------------------------------------

void TTPD_NN_Window::SpeedButton1Click(bool with_sender) {
  // A second start while a run goes on is refused by the run itself.
  Run->Train(with_sender);
  // Brings the buttons up to date at once, without waiting for the next tick.
  Timer1Timer();
}

// Ends training through the frame's own flag and the run's. SpeedButton18Click does the same for a
// calculation, which can be stopped separately.
void TTPD_NN_Window::SpeedButton2Click() {
  Break = true;
  Run->StopLearning();
}

void TTPD_NN_Window::SpeedButton18Click() {
  Break = true;
  Run->StopCalculation();
}

void TTPD_NN_Window::SpeedButton19Click(bool with_sender) {
  Run->RandomizeNet(with_sender);
}

void TTPD_NN_Window::SpeedButton8Click(bool with_sender) {
  Run->RandomizeSubOptimization(with_sender);
}

void TTPD_NN_Window::SpeedButton25Click() {
  Model->Pause = SpeedButton25->isChecked() ? 1 : 0;
}

void TTPD_NN_Window::BitBtn1Click() {
  CalculateAllBars();
}

// Starts the calculation of all bars, or puts it off while another is shown. Callers must be ready
// for a return with the bars not yet calculated.
void TTPD_NN_Window::CalculateAllBars() {
  // The running calculation lies below this call on the stack: waiting for
  // it here would never end, so the request is tried again once control is
  // back in the event loop.
  if (Run->CalculationShown()) {
    // One timer is made on first need and used from then on.
    if (all_bars_retry_ == nullptr) {
      all_bars_retry_ = new QTimer(this);
      all_bars_retry_->setSingleShot(true);
      all_bars_retry_->setInterval(100);
      connect(all_bars_retry_, &QTimer::timeout, this, [this] {
        // The model may have been ended between the request and this tick.
        if (Model->Destroyed == 0) CalculateAllBars();
      });
    }
    // Starting a waiting timer again only moves its end, so several requests within 100 ms lead to
    // one calculation.
    all_bars_retry_->start();
    return;
  }
  // This call does the work a waiting retry would have done, so the retry is dropped to avoid a
  // second calculation.
  if (all_bars_retry_ != nullptr) all_bars_retry_->stop();
  Run->CalculateAllBars();
}

bool TTPD_NN_Window::CalculateInputs(std::int32_t first, std::int32_t last) {
  return Run->CalculateInputs(first, last);
}

// The controls are copied into the run first. What the user changed since the last reading would
// not count otherwise.
void TTPD_NN_Window::CalculateView() {
  ReadControls(Run->Controls);
  Run->CalculateView(Model->ViewFirst, Model->ViewLast, Model->ViewFirstIndex,
                     Model->ViewLastIndex);
}

void TTPD_NN_Window::CalculateRange(std::int32_t first, std::int32_t last) {
  ReadControls(Run->Controls);
  Run->CalculateRange(first, last);
}

// Clears the kept correlations when another interval is chosen and redraws the diagram without
// them.
void TTPD_NN_Window::ComboBox2Change() {
  Run->ClearCorrelationHistory();
  StopDiagramChanged();
}

// "Clear" needs the same two steps as a new interval, so it shares the handler.
void TTPD_NN_Window::SpeedButton20Click() {
  ComboBox2Change();
}

// Lists the rows the run offers for the correlation stop. They come back checked, so choices made
// before a refill are lost.
void TTPD_NN_Window::FillStopList() {
  // Without the blocker each added or checked row would send itemChanged and ask for a redraw of
  // the half-filled list.
  const QSignalBlocker blocker(CheckListBox2);
  CheckListBox2->clear();
  int row = 0;
  for (const pendrel::TNNStopRow& stop : Run->FillStopList()) {
    CheckListBox2->AddItem(stop.Text);
    CheckListBox2->item(row)->setForeground(pendrel::platform::ToQColor(stop.Color));
    CheckListBox2->SetChecked(row++, true);
  }
}

// Copies the present state of the controls into one structure, so the run does not have to know
// the widgets.
void TTPD_NN_Window::ReadControls(pendrel::TNNRunControls& c) {
  c.RefreshSteps = SpinEdit1->value();
  c.StopOption = ComboBoxStop->currentIndex();
  // Stays in thousands: a 20 in the field arrives as 20 and not as 20000.
  c.StepThousands = static_cast<std::int32_t>(LongEditMask1->Value());
  c.StopInterval = ComboBox2->currentIndex();
  c.StopThreshold = NumInp1->Value();
  // Entry 1 of the list is "All". With "Any" the flag is false.
  c.StopWhenAll = ComboBox6->currentIndex() == 1;
  // One flag for each row, in the order in which Run->FillStopList gave the rows. ReadControls and
  // FillStopList depend on that shared order.
  c.StopRowsChecked.assign(static_cast<std::size_t>(CheckListBox2->count()), false);
  for (int row = 0; row < CheckListBox2->count(); ++row)
    c.StopRowsChecked[static_cast<std::size_t>(row)] = CheckListBox2->Checked(row);
  c.ExcludeFirstOutput = CheckBoxExcludeFirstOutput->isChecked();
  c.SpecialTraining = ComboBox4->currentIndex();
  c.SharedStepsPercent = SpinEdit8->value();
  c.SharedLastBarsPercent = SpinEdit9->value();
  c.BuySellSignals = CheckBox_Show_BuySell->isChecked();
  c.AutoSave = CheckBox4->isChecked();
  c.AutoSaveThousands = SpinEdit7->value();
  c.Reconstruct = CheckBox7Reconstruct->isChecked();
  c.ShowDetermination = CheckBox5->isChecked();
  c.ShowDeviation = CheckBox6->isChecked();
  c.PredictableZones = CheckBox3->isChecked();
  c.ZoneWindow = SpinEdit4->value();
  c.ZoneResolution = SpinEdit5->value();
  c.ZoneFilter = NumInp2->Value();
  const pendrel::TMainWindowHooks& hooks = pendrel::MainWindowHooks();
  // The main window may not have set this hook. The switches then have their default values.
  const pendrel::TUserObjectSwitches switches =
      hooks.UserObjectSwitches ? hooks.UserObjectSwitches() : pendrel::TUserObjectSwitches{};
  c.PlanetaryHours = switches.PlanetaryHours;
  c.LunarDays = switches.LunarDays;
}

// The panel's visibility is also the busy state that LoopRunning and Timer1Timer read, so showing
// it closes training and the changes of criteria.
void TTPD_NN_Window::ShowCalculation(bool shown) {
  Panel4->setVisible(shown);
}

void TTPD_NN_Window::ShowRefill(bool shown) {
  Animate1->setVisible(shown);
  if (shown)
    Animate1->Start();
  else
    Animate1->Stop();
}

void TTPD_NN_Window::SetGauge(std::int32_t percent) {
  Gauge3->setValue(percent);
}

// With neither a status panel nor a status bar the text is empty.
std::string TTPD_NN_Window::StatusText() {
  // Progress texts go to the main window's third status panel.
  if (StatusPanels[2]) return FromQt(StatusPanels[2]->text());
  return MainStatusBar ? FromQt(MainStatusBar->currentMessage()) : std::string();
}

// Chooses its target in the same order as StatusText, so a text read there can be put back where
// it came from.
void TTPD_NN_Window::SetStatus(const std::string& text) {
  if (StatusPanels[2])
    StatusPanels[2]->setText(ToQt(text));
  else if (MainStatusBar)
    MainStatusBar->showMessage(ToQt(text));
}

// The bottom row is not part of this, because its stop buttons must work while the views are
// closed.
void TTPD_NN_Window::EnableViews(bool enabled) {
  PaintBox1->setEnabled(enabled);
  PageControl1->setEnabled(enabled);
  if (MainPaintBox) MainPaintBox->setEnabled(enabled);
  if (ResultsPanel) ResultsPanel->setEnabled(enabled);
}

// Swaps the start and stop buttons as training begins and ends, and redraws the views both times.
void TTPD_NN_Window::TrainingShown(bool running, bool with_sender) {
  SpeedButton1->setVisible(!running);
  SpeedButton2->setVisible(running);
  SpeedButton2->setEnabled(running);
  SpeedButton1->setEnabled(!running);
  Panel11->setVisible(running);
  // A run started from code, such as the one in LoadNet, cannot have its calculation stopped by
  // the user. The button opens again when the run ends.
  SpeedButton18->setEnabled(!running || with_sender);
  // At the start the other commands must close at once. At the end the next tick opens them.
  if (running) Timer1Timer();
  Refreshed();
}

void TTPD_NN_Window::ShowStepCounter(std::int32_t step) {
  Panel11->setText(QString::number(step));
  // A window that shows the counter elsewhere lends its label, which then repeats the same text.
  if (ExternalLabel) ExternalLabel->setText(Panel11->text());
}

void TTPD_NN_Window::Refreshed() {
  RepaintMainChart();
  RefreshDiagrams();
}

void TTPD_NN_Window::StopDiagramChanged() {
  PaintBox1->update();
}

// Fills the results panel, or does nothing when there is none. The row count is set first, because
// setItem needs existing cells.
void TTPD_NN_Window::ShowResults(const pendrel::TNNResultsGrid& grid) {
  if (!ResultsPanel) return;
  QTableWidget* table = ResultsPanel->StringGrid1;
  table->setRowCount(static_cast<int>(grid.Rows.size()));
  for (int row = 0; row < table->rowCount(); ++row) {
    const pendrel::TNNResultRow& r = grid.Rows[static_cast<std::size_t>(row)];
    // The table takes ownership of the item and deletes the one it replaces, so repeated refreshes
    // do not pile up items.
    table->setItem(row, 0, new QTableWidgetItem(ToQt(r.Name)));
    // The value cell is plain text but for the superscript two of "R²".
    table->setItem(row, 1, new QTableWidgetItem(QString::fromLatin1(r.Cell.c_str())));
  }
  table->setColumnWidth(1, grid.ValueColumnWidth);
  // The height of the group follows from the number of rows and the table's standard row height,
  // so the panel fits its rows.
  const int h = table->verticalHeader()->defaultSectionSize();
  ResultsPanel->GroupBox1->setFixedSize(grid.PanelWidth,
                                        pendrel::ResultsPanelHeight(table->rowCount(), h));
  // An empty caption keeps the former title.
  if (!grid.Caption.empty()) ResultsPanel->GroupBox1->setTitle(ToQt(grid.Caption));
}

void TTPD_NN_Window::ShowSubOptimizationButton(bool shown) {
  SpeedButton8->setVisible(shown);
}

void TTPD_NN_Window::ShowAllBarsButtons(bool shown) {
  BitBtn1->setVisible(shown);
  BitBtn3->setVisible(shown);
}

// Tells the program's forms to repaint, since windows other than the host may show the model's
// lines.
void TTPD_NN_Window::AllBarsCalculated() {
  pendrel::BroadcastToForms(kModelWindowMessage, kRepaintCode, 0);
}

// Shows the text only while the host is the active window. In any other case it is dropped, so a
// caller must not count on its being read.
void TTPD_NN_Window::Message(const std::string& text) {
  if (Host && Host->isActiveWindow()) pendrel::platform::ShowMessage(text);
}

void TTPD_NN_Window::WaitWhilePaused() {
  // The click that releases the Pause button arrives through the event loop, so events must be
  // handled while the run waits.
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

// ---- Criteria menu ---------------------------------------------------------

void TTPD_NN_Window::BuildCriteriaMenu() {
  // Built by hand and not from a table, as the entries call different methods. Their names are
  // needed later to hide, disable and translate them.
  PopupMenu3 = new QMenu(this);
  PopupMenu3->setObjectName("PopupMenu3");
  connect(MenuItem(PopupMenu3, "OpenFile1", "Open Model"), &QAction::triggered, this,
          [this] { OpenFile1Click(); });
  connect(MenuItem(PopupMenu3, "AddModel1", "Add Model"), &QAction::triggered, this,
          [this] { AddModel1Click(); });
  connect(MenuItem(PopupMenu3, "OpenClipboard1", "Model from Events Clipboard"),
          &QAction::triggered, this, [this] { OpenClipboard1Click(); });
  connect(MenuItem(PopupMenu3, "AddModelfromClipboard1", "Add Model from Clipboard"),
          &QAction::triggered, this, [this] { AddModelfromClipboard1Click(); });
  connect(MenuItem(PopupMenu3, "ActiveEventstoClipboard1", "Active Events to Clipboard"),
          &QAction::triggered, this, [this] { ActiveEventstoClipboard1Click(); });
  connect(MenuItem(PopupMenu3, "AddModelfromList1", "Standard Model Library"), &QAction::triggered,
          this, [this] { AddModelfromList1Click(); });
  PopupMenu3->addSeparator();
  connect(MenuItem(PopupMenu3, "ExtractCyclesfromSpectrum1", "Extract Cycles from Spectrum"),
          &QAction::triggered, this, [this] { ExtractCyclesfromSpectrum1Click(); });
  connect(MenuItem(PopupMenu3, "Autoregression2", "Autoregression"), &QAction::triggered, this,
          [this] { Autoregression1Click(); });
  connect(MenuItem(PopupMenu3, "PriceBarProportions1", "Price Bar Proportions"),
          &QAction::triggered, this, [this] { PriceBarProportions1Click(); });
  connect(MenuItem(PopupMenu3, "ExtractAstronomicalCycles1", "Extract Astronomical Cycles"),
          &QAction::triggered, this, [this] { ExtractAstronomicalCycles1Click(); });
  // The file is looked up in "Lib" when the entry is chosen and not before, so a missing library
  // shows up as a message at that time.
  connect(MenuItem(PopupMenu3, "AddDynamicModel1", "Add Dynamic Model"), &QAction::triggered, this,
          [this] { AddLibraryModel("dynamic_model.hpp"); });
  QMenu* graded = PopupMenu3->addMenu("Add Graded Speed Model");
  // A submenu is hidden through its action, so the name goes on the action and not on the menu.
  graded->menuAction()->setObjectName("AddGradedSpeedModel1");
  connect(MenuItem(graded, "Planets1", "Planets + Moon"), &QAction::triggered, this,
          [this] { AddLibraryModel("stand_graded_speed.hyp"); });
  connect(MenuItem(graded, "Planets2", "Planets Only"), &QAction::triggered, this,
          [this] { AddLibraryModel("stand_graded_speed_no_moon.hyp"); });
  QMenu* waxing = PopupMenu3->addMenu("Add Waxing/Waning Model");
  waxing->menuAction()->setObjectName("AddWaxingWaningModel1");
  connect(MenuItem(waxing, "PlanetsMoonGeoHelio1", "Planets+Moon: Geo+Helio"), &QAction::triggered,
          this, [this] { AddLibraryModel("stand_waxing_waning_all.HYP"); });
  connect(MenuItem(waxing, "PlanetsMoon1", "Planets + Moon: Geo"), &QAction::triggered, this,
          [this] { AddLibraryModel("stand_waxing_waning.hyp"); });
  connect(MenuItem(waxing, "PlanetsOnly1", "Planets Only: Geo"), &QAction::triggered, this,
          [this] { AddLibraryModel("stand_waxing_waning_no_moon.hyp"); });
  connect(MenuItem(waxing, "PlanetsHelio1", "Planets: Helio"), &QAction::triggered, this,
          [this] { AddLibraryModel("stand_waxing_waning_helio.hyp"); });
  connect(
      MenuItem(PopupMenu3, "AddFAMmodelmanually1", "Astronomical Cycles (customized FAM Model)"),
      &QAction::triggered, this, [this] { AddFAMmodelmanually1Click(); });
  connect(MenuItem(PopupMenu3, "PtolemyAspectsModel1", "Add Aspects Model"), &QAction::triggered,
          this, [this] { PtolemyAspectsModel1Click(); });
  QMenu* fam = PopupMenu3->addMenu("FAM Model");
  fam->menuAction()->setObjectName("FAMModel1A");
  BuildInputSetMenus(fam);
  // The separator gets a name so that ApplyFeatureSwitches can hide it together with the
  // astronomical entries.
  PopupMenu3->addSeparator()->setObjectName("N8");
  connect(MenuItem(PopupMenu3, "Astrology1", "Astrology add list"), &QAction::triggered, this,
          [this] { Astrology1Click(); });
  connect(MenuItem(PopupMenu3, "Astrologyaddoneevent1", "Astrology add one event"),
          &QAction::triggered, this, [this] { Astrologyaddoneevent1Click(); });
  connect(MenuItem(PopupMenu3, "ermsandFaces1", "Rulers/Detriments/Terms/Faces"),
          &QAction::triggered, this, [this] { ermsandFaces1Click(); });
  PopupMenu3->addSeparator()->setObjectName("N6");
  connect(MenuItem(PopupMenu3, "Clear1", "Delete All"), &QAction::triggered, this,
          [this] { Clear1Click(); });
}

void TTPD_NN_Window::SpeedButton26Click() {
  // The button may have been closed since the last tick, for instance by a started training. The
  // menu opens only if criteria may be changed now.
  Timer1Timer();
  if (!SpeedButton26->isEnabled()) return;
  // Done at each opening, so a builder registered after the frame was made is offered as well.
  EnableBuilderEntries();
  PopupMenu3->popup(QCursor::pos());
}

// An entry is open only when some part of the program has registered the function behind it.
// Entries outside this table are left alone.
void TTPD_NN_Window::EnableBuilderEntries() {
  const pendrel::TCriteriaSources& sources = pendrel::CriteriaSources();
  const std::pair<const char*, bool> entries[] = {
      {"ExtractCyclesfromSpectrum1", static_cast<bool>(sources.ExtractSpectrumCycles)},
      {"AddFAMmodelmanually1", static_cast<bool>(sources.RunFamBuilder)},
      {"PtolemyAspectsModel1", static_cast<bool>(sources.RunAspectsBuilder)},
      {"Astrology1", static_cast<bool>(sources.OpenCriteriaChooser)},
      {"ermsandFaces1", static_cast<bool>(sources.RunTermsBuilder)},
      {"ExtractAstronomicalCycles1", static_cast<bool>(sources.PickAstronomicalCycles)},
      {"Astrologyaddoneevent1", static_cast<bool>(pendrel::EventEditorHooks().EditSingleEvent)},
  };
  for (const auto& [name, registered] : entries)
    if (QAction* action = PopupMenu3->findChild<QAction*>(name)) action->setEnabled(registered);
}

// Common end of the builder commands. The list starts from the model's criteria or, with replace,
// from nothing. Either way the complete list goes through ApplyInputChanges.
void TTPD_NN_Window::AddBuiltCriteria(const pendrel::TEvList& built, bool replace) {
  pendrel::TEvList criteria;
  if (!replace) criteria = Model->Criteria;
  criteria.AppendFrom(built);
  ApplyInputChanges(criteria);
}

// The model is touched only when the function is registered and reports success. The other builder
// commands follow the same pattern.
void TTPD_NN_Window::ExtractCyclesfromSpectrum1Click() {
  const auto& extract = pendrel::CriteriaSources().ExtractSpectrumCycles;
  pendrel::TEvList extracted;
  if (extract && extract(Model->Table, Model->Profile, extracted))
    AddBuiltCriteria(extracted, false);
}

void TTPD_NN_Window::AddFAMmodelmanually1Click() {
  const auto& run = pendrel::CriteriaSources().RunFamBuilder;
  pendrel::TEvList built;
  // "Add To List" unchecked replaces the criteria.
  int add_to_list = 1;
  if (run && run(Model->Table, Model->Profile, built, add_to_list, nullptr))
    AddBuiltCriteria(built, add_to_list == 0);
}

void TTPD_NN_Window::PtolemyAspectsModel1Click() {
  const auto& run = pendrel::CriteriaSources().RunAspectsBuilder;
  pendrel::TEvList built;
  if (run && run(built)) AddBuiltCriteria(built, false);
}

// Unlike the builders around it this one always replaces the criteria, so an accepted choice drops
// the former list.
void TTPD_NN_Window::Astrology1Click() {
  const auto& choose = pendrel::CriteriaSources().OpenCriteriaChooser;
  pendrel::TEvList chosen;
  if (choose && choose(font(), chosen, Model->Table, false, false, nullptr, {}))
    AddBuiltCriteria(chosen, true);
}

void TTPD_NN_Window::ermsandFaces1Click() {
  const auto& run = pendrel::CriteriaSources().RunTermsBuilder;
  pendrel::TEvList built;
  // Without a table the data count as not intraday.
  const bool intraday = Model->Table != nullptr && Model->Table->History().IsIntraday();
  int add_to_list = 1;
  if (run && run(Model->Table, Model->Profile, built, intraday, add_to_list))
    AddBuiltCriteria(built, add_to_list == 0);
}

void TTPD_NN_Window::Autoregression1Click() {
  RUR_S50_AddPrice3_PD dialog(this);
  dialog.setFont(font());
  pendrel::PlaceNearCursor(dialog, true, true);
  pendrel::TEvList built;
  // Even after a cancel the model's own list is applied again, which rebuilds the inputs when
  // criteria may be changed.
  dialog.Execute(built);
  // Applied whatever the answer: a cancelled dialog adds nothing.
  AddBuiltCriteria(built, false);
}

void TTPD_NN_Window::PriceBarProportions1Click() {
  RUR_S50_AddPrice1_PD dialog(this);
  dialog.setFont(font());
  pendrel::TEvList built;
  // Here a cancelled dialog ends the command, and the criteria are not applied again.
  if (dialog.Execute(built)) AddBuiltCriteria(built, false);
}

// The gate that menu commands changing the criteria pass through. It checks the cycles of the new
// list and then either rebuilds the net or just stores the list, depending on whether SpeedButton7
// is open at this moment.
void TTPD_NN_Window::ApplyInputChanges(const pendrel::TEvList& criteria) {
  Timer1Timer();
  pendrel::TEvList checked = criteria;
  // An emptied list stays empty: no inputs, nothing to train.
  if (checked.Count() > 0) checked.CheckCycleItems();
  if (SpeedButton7->isHidden() || !SpeedButton7->isEnabled()) {
    // The list changes; the inputs and the net are rebuilt only while the
    // criteria may be changed.
    Model->Criteria = checked;
    return;
  }
  // Replaces the list and rebuilds what depends on it. The chart, the host and the diagrams are
  // redrawn afterwards, since they would go on showing the former state.
  Model->SetCriteria(checked);
  RepaintMainChart();
  if (Host) Host->update();
  RefreshDiagrams();
}

void TTPD_NN_Window::OpenFile1Click() {
  SpeedButton15Click();
}

void TTPD_NN_Window::AddModel1Click() {
  const auto file = pendrel::platform::OpenFileDialog("Add Model", pendrel::ProgramFilePath("Lib"),
                                                      "NN Criteria (*.hyp *.hpp)");
  if (!file) return;
  // The file is read into a copy, so the model's list changes only through ApplyInputChanges.
  pendrel::TEvList criteria = Model->Criteria;
  criteria.LoadFromFile(*file, "", 0);
  ApplyInputChanges(criteria);
}

// Starts from an empty list, so the pasted criteria replace the model's. A paste that brings
// nothing leaves the model without criteria.
void TTPD_NN_Window::OpenClipboard1Click() {
  pendrel::TEvList criteria;
  pendrel::PasteFromEventsClipboard(criteria);
  ApplyInputChanges(criteria);
}

void TTPD_NN_Window::AddModelfromClipboard1Click() {
  pendrel::TEvList criteria = Model->Criteria;
  // Pasted into a list of its own and appended afterwards, so the model's criteria stay in front.
  pendrel::TEvList pasted;
  pendrel::PasteFromEventsClipboard(pasted);
  criteria.AppendFrom(pasted);
  ApplyInputChanges(criteria);
}

void TTPD_NN_Window::ActiveEventstoClipboard1Click() {
  // The criteria whose inputs the net has seen at a trained bar.
  pendrel::TEvList active;
  // The position of a criterion is also the number of its input in the net, which is why the loop
  // counts and does not just walk the items.
  const std::vector<pendrel::TEvListItem>& items = Model->Criteria.ItemList();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (Model->Net->InputActive(static_cast<std::int32_t>(i))) active.AddItem(items[i]);
  pendrel::CopyToEventsClipboard(active);
}

void TTPD_NN_Window::AddModelfromList1Click() {
  TTPD_NN_StandLib library;
  library.setFont(font());
  library.LoadLibrary();
  if (pendrel::platform::ExecModal(library) != pendrel::platform::mrOk) return;
  pendrel::TEvList criteria;
  // The user's choice in the dialog decides whether the library's events are added to the criteria
  // or take their place.
  if (!library.ReplaceEvents()) criteria = Model->Criteria;
  criteria.AppendFrom(library.Result);
  ApplyInputChanges(criteria);
}

void TTPD_NN_Window::Clear1Click() {
  // An empty list is a valid one and skips the cycle check in ApplyInputChanges.
  ApplyInputChanges(pendrel::TEvList());
}

// Adds a criteria file from "Lib" to the model's criteria. The menu passes bare file names.
void TTPD_NN_Window::AddLibraryModel(const std::string& name) {
  const std::string path = pendrel::ProgramFilePath("Lib") + name;
  // Names in the menu and on disk may differ in case, as in "stand_waxing_waning_all.HYP". A file
  // system that tells case apart would not find such a file by the plain path.
  const std::string found = pendrel::platform::FindFileIgnoringCase(path);
  if (found.empty()) {
    // Reported twice because Message stays silent unless the host is the active window. A caller
    // that set OnMessage learns of the failure in any case.
    if (OnMessage) OnMessage("Can not find file " + path);
    Message("Can not find file " + path);
    return;
  }
  pendrel::TEvList criteria = Model->Criteria;
  criteria.LoadFromFile(found, "", 0);
  ApplyInputChanges(criteria);
}
