/*
 * Builds two windows by hand and runs their work from button and timer handlers. The training
 * dialog fills a check list and a parallel vector of guarded window pointers, then walks the rows
 * in one loop that a cancel flag can end. The random-LBC window only holds settings: each step
 * goes to the main window as a message that carries the window's own address, so the receiver can
 * read the controls. Events are served while work goes on, so both windows keep a flag for it and
 * put off closing until the work has returned.
 */
#include "scripts/ui/model_run_windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/ui/named_controls.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "shell/train_all_targets.h"

using namespace pendrel;

namespace {

// The notification by which the window asks the main window for a step.
constexpr int kRandomLbcStepMessage = 1425;

using pendrel::Named;
using pendrel::NamedSpin;

// The returned layout has no parent yet: the caller must hand it to addLayout or setLayout, which
// takes it over. A null `after` leaves out the trailing label, and the stretch keeps the field
// beside its text when the window is widened.
QHBoxLayout* Row(QWidget* parent, const char* before, QWidget* field, const char* after) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(before, parent));
  row->addWidget(field);
  if (after != nullptr) row->addWidget(new QLabel(after, parent));
  row->addStretch();
  return row;
}

// Hides instead of closing, so closeEvent is not run and the dialog object stays alive for whoever
// reads modalResult. The result is stored before the window disappears.
void EndModal(QWidget& window, int result) {
  window.setProperty("modalResult", result);
  window.hide();
}

}  // namespace

// ---- "Train all Neural Nets" ----------------------------------------------

TTPD_Train_All_NN::TTPD_Train_All_NN(QWidget* parent) : TQoraFontForm(parent, Qt::Dialog) {
  setObjectName("TPD_Train_All_NN");
  setWindowTitle("Train all Neural Nets");
  resize(420, 360);
  auto* layout = new QVBoxLayout(this);
  SpinEdit1 = NamedSpin(this, "SpinEdit1", 1, 10000, 5);
  layout->addLayout(Row(this, "Train", SpinEdit1, "K steps"));
  GroupBox1 = Named(new QGroupBox("Neural Nets and Simple ZAR modules", this), "GroupBox1");
  auto* group = new QVBoxLayout(GroupBox1);
  CheckListBox1 = Named(new TCheckListBox(GroupBox1), "CheckListBox1");
  group->addWidget(CheckListBox1);
  layout->addWidget(GroupBox1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn2 = Named(new QPushButton("Cancel", this), "BitBtn2");
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  layout->addLayout(buttons);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  // Comes last because it fills CheckListBox1, which must exist by then.
  FormCreate();
}

// Rebuilds the check list and Items together. Row i of the list must stay the window in Items[i],
// since BitBtn1Click uses one index for both: add, remove or sort in both or in neither. With two
// trainable nets and one simple model, rows 0 and 1 are the nets and row 2 is the model.
void TTPD_Train_All_NN::FormCreate() {
  current_ = nullptr;
  CheckListBox1->clear();
  Items.clear();
  // The pointers are guarded; a form that is gone gives null, the cast of null gives null, and the
  // form is passed over.
  const std::vector<QPointer<TForm>> windows = platform::LiveWindows();
  // All nets first, then all simple models, each in creation order.
  for (const QPointer<TForm>& form : windows)
    if (const auto* net = dynamic_cast<const TTrainAllNeuralNet*>(form.data()))
      if (net->TrainAllTrainable()) {
        CheckListBox1->AddItem(net->TrainAllCaption());
        Items.emplace_back(form.data());
      }
  for (const QPointer<TForm>& form : windows)
    if (const auto* simple = dynamic_cast<const TTrainAllSimpleModel*>(form.data()))
      if (simple->LagOptimizationAvailable()) {
        CheckListBox1->AddItem(simple->LagOptimizationCaption());
        Items.emplace_back(form.data());
      }
  for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->SetChecked(i, true);
}

// Works through the rows on the caller's stack. The tick of a row is read only when its turn
// comes, so a row unticked during the run is still left out.
void TTPD_Train_All_NN::BitBtn1Click() {
  if (running_) return;
  running_ = true;
  break_ = false;
  const QPointer<TTPD_Train_All_NN> self = this;
  // The field counts thousands: 5 becomes 5000 steps, and its top value of 10000 becomes
  // 10,000,000, which fits 32 bits.
  const std::int32_t steps = SpinEdit1->value() * 1000;
  for (std::size_t i = 0; i < Items.size(); ++i) {
    const int row = static_cast<int>(i);
    if (!CheckListBox1->Checked(row)) continue;
    // A guarded copy, because the window may be destroyed inside the training call; it is tested
    // and cast again before the results are shown.
    const QPointer<QWidget> window = Items[i];
    if (!window) continue;
    if (auto* net = dynamic_cast<TTrainAllNeuralNet*>(window.data())) {
      // Has to come before the training starts: done later, it could wipe out a stop that
      // BitBtn2Click has just sent.
      net->TrainAllClearStop();
      CheckListBox1->setCurrentRow(row);
      // Tells BitBtn2Click which net to stop. It is set only around the training of a net.
      current_ = window;
      net->TrainAllTrain(steps);
      // The net may have been closed while it trained.
      if (window)
        if (auto* still = dynamic_cast<TTrainAllNeuralNet*>(window.data()))
          still->TrainAllShowResults();
      current_ = nullptr;
    } else if (auto* simple = dynamic_cast<TTrainAllSimpleModel*>(window.data())) {
      // current_ stays null in this branch, so a Cancel here only sets break_ and takes effect
      // once OptimizeLags has returned.
      simple->ClearLagOptimizationStop();
      simple->OptimizeLags();
    }
    // The lines below read members, so the run ends here if the dialog was destroyed during the
    // step.
    if (!self) return;
    if (break_) break;
    ProcessPendingMessages();
    // Tested a second time because the messages just served can destroy the dialog too.
    if (!self) return;
  }
  running_ = false;
  // A broken-off run reports mrCancel, though nothing undoes the rows finished before it.
  EndModal(*this, break_ ? platform::mrCancel : platform::mrOk);
}

// While idle this ends the dialog directly. During a run it only leaves a request: BitBtn1Click is
// still on the stack below and hides the dialog itself when its loop ends.
void TTPD_Train_All_NN::BitBtn2Click() {
  if (!running_) {
    EndModal(*this, platform::mrCancel);
    return;
  }
  // The run closes the dialog once the running step has returned.
  break_ = true;
  if (current_)
    if (auto* net = dynamic_cast<TTrainAllNeuralNet*>(current_.data())) net->TrainAllStop();
}

// The event is ignored during a run so that the dialog outlives the loop in BitBtn1Click, which
// still uses its members.
void TTPD_Train_All_NN::closeEvent(QCloseEvent* event) {
  if (running_) {
    // Closing during a run is a Cancel; the run ends the dialog.
    event->ignore();
    BitBtn2Click();
    return;
  }
  TQoraFontForm::closeEvent(event);
}

// ---- "Random LBC" ---------------------------------------------------------

TTPD_Random_LBC::TTPD_Random_LBC(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("TPD_Random_LBC");
  setWindowTitle("Random LBC");
  // Closing destroys the window, so a handler that may have led to a close must not touch members
  // afterwards without a guard.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(360, 380);
  auto* layout = new QVBoxLayout(this);
  auto* pages = new QTabWidget(this);
  auto* options = new QWidget(pages);
  auto* main_page = new QWidget(pages);
  pages->addTab(main_page, "Random LBC");
  pages->addTab(options, "Options");
  layout->addWidget(pages, 1);

  auto* main_layout = new QVBoxLayout(main_page);
  auto* lbc = new QGroupBox("Learning Border Cursor (LBC)", main_page);
  auto* lbc_layout = new QVBoxLayout(lbc);
  PageControl1 = Named(new QTabWidget(lbc), "PageControl1");
  auto* random = new QWidget(PageControl1);
  SpinEdit1 = NamedSpin(random, "SpinEdit1", 1, 100, 50);
  random->setLayout(Row(random, "Use last price bars", SpinEdit1, "%"));
  auto* even = new QWidget(PageControl1);
  SpinEdit5 = NamedSpin(even, "SpinEdit5", 1, 1000, 1);
  even->setLayout(Row(even, "Even shift on", SpinEdit5, "bars"));
  // The order of the two pages matters: PageControl1Change takes index 1 to be "Even Shift".
  PageControl1->addTab(random, "Set LBC Randomly");
  PageControl1->addTab(even, "Even Shift");
  lbc_layout->addWidget(PageControl1);
  main_layout->addWidget(lbc);
  auto* view = new QGroupBox("Viewed Interval", main_page);
  auto* view_layout = new QHBoxLayout(view);
  SpinEdit2 = NamedSpin(view, "SpinEdit2", 1, 1000, 20);
  SpinEdit3 = NamedSpin(view, "SpinEdit3", 1, 1000, 20);
  view_layout->addLayout(Row(view, "before", SpinEdit2, nullptr));
  view_layout->addLayout(Row(view, "after", SpinEdit3, nullptr));
  main_layout->addWidget(view);
  auto* automatic = new QGroupBox("Auto", main_page);
  auto* auto_layout = new QHBoxLayout(automatic);
  SpeedButton1 = Named(new QToolButton(automatic), "SpeedButton1");
  SpeedButton1->setText("Auto");
  SpeedButton1->setCheckable(true);
  auto_layout->addWidget(SpeedButton1);
  SpinEdit6 = NamedSpin(automatic, "SpinEdit6", 1, 1'000'000, 1000);
  auto_layout->addLayout(Row(automatic, "Delay", SpinEdit6, "msec."));
  main_layout->addWidget(automatic);

  auto* options_layout = new QVBoxLayout(options);
  auto* nn = new QGroupBox("Neural Network (NN)", options);
  auto* nn_layout = new QVBoxLayout(nn);
  CheckBox1 = Named(new QCheckBox("Train NN", nn), "CheckBox1");
  CheckBox1->setChecked(true);
  nn_layout->addWidget(CheckBox1);
  SpinEdit4 = NamedSpin(nn, "SpinEdit4", 1, 1000, 10);
  nn_layout->addLayout(Row(nn, "", SpinEdit4, "K steps"));
  CheckBox2 = Named(new QCheckBox("Randomize NN", nn), "CheckBox2");
  CheckBox2->setChecked(true);
  nn_layout->addWidget(CheckBox2);
  options_layout->addWidget(nn);
  CheckBox4 = Named(new QCheckBox("Recalculate Spectrum", options), "CheckBox4");
  CheckBox4->setChecked(true);
  options_layout->addWidget(CheckBox4);
  options_layout->addStretch();

  auto* bottom = new QHBoxLayout;
  CheckBox3 = Named(new QCheckBox("Transp.", this), "CheckBox3");
  CheckBox3->setChecked(true);
  bottom->addWidget(CheckBox3);
  bottom->addStretch();
  BitBtn1 = Named(new QPushButton("OK", this), "BitBtn1");
  BitBtn1->setDefault(true);
  BitBtn2 = Named(new QPushButton("Close", this), "BitBtn2");
  bottom->addWidget(BitBtn1);
  bottom->addWidget(BitBtn2);
  layout->addLayout(bottom);

  Timer1 = Named(new QTimer(this), "Timer1");
  // Only a first value: SpinEdit6Change, called below, replaces it with the delay from the field
  // before the timer can be started.
  Timer1->setInterval(5000);

  TSpecIniFile ini(SettingsFile());
  // Read before the signals are connected, so loading values sets off no handler. The three calls
  // that follow then apply the loaded and default states once by hand.
  ini.ReadControls("CONTROLS", SavedControls());
  SpinEdit6Change();
  CheckBox3Click();
  PageControl1Change();

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  connect(SpeedButton1, &QToolButton::toggled, this, [this] { SpeedButton1Click(); });
  connect(SpinEdit6, qOverload<int>(&QSpinBox::valueChanged), this, [this] { SpinEdit6Change(); });
  connect(CheckBox3, &QCheckBox::toggled, this, [this] { CheckBox3Click(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

std::string TTPD_Random_LBC::SettingsFile() {
  return ProgramFilePath("Ini") + "Random_LBC.ini";
}

// One list serves both reading and saving. A control that is not in it, such as the "K steps"
// field or a check box, starts from its constructor value each time.
std::vector<QObject*> TTPD_Random_LBC::SavedControls() const {
  return {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit5, SpinEdit6};
}

// Until this has run MainWindow is null, and BitBtn1Click returns without doing a step.
void TTPD_Random_LBC::TakeHandOver(const TWindowHandOver& hand_over) {
  MainWindow = hand_over.Links.MainWindow;
  setFont(hand_over.Font);
}

void TTPD_Random_LBC::BitBtn1Click() {
  // The step serves the event queue while the nets train: a press or a
  // tick meanwhile is dropped rather than nesting a second step.
  if (stepping_) return;
  // Null when no main window was handed over, when it has been destroyed, or when it is not a
  // TForm.
  auto* main = qobject_cast<TForm*>(MainWindow.data());
  if (main == nullptr) return;
  stepping_ = true;
  // closeEvent puts off a close during the step, but the window can still be deleted in other
  // ways, for example with its parent.
  const QPointer<TTPD_Random_LBC> self = this;
  // The cast to TForm comes first because the class has two bases and their addresses can differ.
  // The receiver must turn the number back into a TForm pointer, not into one of another type.
  platform::SendUserMessage(main, kRandomLbcStepMessage,
                            reinterpret_cast<std::intptr_t>(static_cast<TForm*>(this)), 0);
  if (!self) return;
  // Cleared before the postponed close, otherwise closeEvent would see a step still running and
  // put the close off again.
  stepping_ = false;
  if (close_pending_) close();
}

void TTPD_Random_LBC::Timer1Timer() {
  BitBtn1Click();
}

void TTPD_Random_LBC::SpeedButton1Click() {
  if (SpeedButton1->isChecked())
    Timer1->start();
  else
    Timer1->stop();
}

// Also works while "Auto" is down: Qt restarts a running timer with the new interval.
void TTPD_Random_LBC::SpinEdit6Change() {
  Timer1->setInterval(SpinEdit6->value());
}

void TTPD_Random_LBC::CheckBox3Click() {
  // With the box ticked the opacity is 180 / 255, about 0.71.
  setWindowOpacity(CheckBox3->isChecked() ? kAlphaBlend / 255.0 : 1.0);
}

void TTPD_Random_LBC::PageControl1Change() {
  // "Randomize NN" can be changed only on the "Even Shift" page. Disabling the box leaves its tick
  // as it was.
  CheckBox2->setEnabled(PageControl1->currentIndex() == 1);
}

void TTPD_Random_LBC::closeEvent(QCloseEvent* event) {
  if (stepping_) {
    // The step still reads this window's controls: it closes afterwards.
    close_pending_ = true;
    event->ignore();
    return;
  }
  // Stopped first, so that no tick asks for another step from a window that is going away.
  Timer1->stop();
  // Creates the folder if it is missing, since the settings file could not be written into it
  // otherwise; an existing folder is left as it is.
  QDir().mkpath(QString::fromStdString(platform::NativePath(ProgramFilePath("Ini"))));
  TSpecIniFile ini(SettingsFile());
  ini.WriteControls("CONTROLS", SavedControls());
  ini.UpdateFile();
  TQoraFontForm::closeEvent(event);
}

namespace pendrel {

// The registry finds each factory by the window's kClassName. Every call makes a new window, which
// belongs to the parent if one is passed.
void RegisterModelRunWindows() {
  RegisterWindowClass(TTPD_Train_All_NN::kClassName,
                      [](QWidget* parent) -> QWidget* { return new TTPD_Train_All_NN(parent); });
  RegisterWindowClass(TTPD_Random_LBC::kClassName,
                      [](QWidget* parent) -> QWidget* { return new TTPD_Random_LBC(parent); });
}

}  // namespace pendrel
