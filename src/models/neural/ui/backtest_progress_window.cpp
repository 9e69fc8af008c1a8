/*
 * Shows the progress of a back test and carries the user's commands back to it. A run calls Start,
 * then Update and the text setters as it advances, and Finish at the end; in between the window
 * keeps pointers to the caller's record and flags. The run and the window share one thread, so a
 * button press is handled only when events are processed, for instance inside Update. Break and
 * Skip merely set a flag for the run to read, while Pause holds the run inside its own handler.
 * After Finish the pointers are null, and handlers that need them do nothing.
 */
#include "models/neural/ui/backtest_progress_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/named_controls.h"
#include "models/neural/backtest/backtest_statistics.h"
#include "models/neural/backtest/backtest_texts.h"
#include "models/neural/engine/neural_settings.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/window_registry.h"

using pendrel::platform::ToQt;

namespace pendrel {
// Returns a reference to one flag shared by all callers, which can therefore both read and set it.
// In this window SpeedButton2Click sets and clears it, and Finish clears it.
bool& BackTestingInBackground() {
  static bool flag = false;
  return flag;
}
}  // namespace pendrel

namespace {

// The transparency window is created by its registered class name, so its type is not needed here.
constexpr char kTransparencyClass[] = "TWWPD_Transparent";

using pendrel::Make;

QSpinBox* Spin(QWidget* parent, const char* name, int high) {
  auto* s = Make<QSpinBox>(parent, name);
  s->setRange(0, high);
  s->setValue(0);
  return s;
}

// Removes every space, not just leading ones, so that padding from a format width cannot appear
// after the equals sign.
std::string NoBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

// Handles the waiting events, which may include clicks on this very window. Its handlers can
// therefore run before this returns, and the members they change may differ afterwards.
void ProcessMessages() {
  QCoreApplication::processEvents();
}

}  // namespace

TWWPD_NN_BT_3::TWWPD_NN_BT_3(QWidget* parent)
    : TQoraFontForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                Qt::WindowTitleHint) {
  setObjectName("WWPD_NN_BT_3");
  setWindowTitle("Back Testing");
  resize(460, 420);
  auto* top = new QVBoxLayout(this);
  PageControl1 = Make<QTabWidget>(this, "PageControl1");
  top->addWidget(PageControl1);

  // The page has no parent here; addTab hands it over to the tab widget.
  auto* process = new QWidget;
  process->setObjectName("TabSheet1");
  PageControl1->addTab(process, "Process");
  auto* column = new QVBoxLayout(process);
  StaticText1 = Make<QLabel>(process, "StaticText1");
  StaticText1->setText("Back Testing in Progress ...");
  Gauge1 = Make<QProgressBar>(process, "Gauge1");
  Gauge1->setRange(0, 100);
  ProgressBar1 = Make<QProgressBar>(process, "ProgressBar1");
  ProgressBar1->setRange(0, 100);
  column->addWidget(StaticText1);
  column->addWidget(Gauge1);
  column->addWidget(ProgressBar1);
  auto* model = new QGroupBox("Current Model", process);
  auto* model_column = new QVBoxLayout(model);
  Label1 = Make<QLabel>(model, "Label1");
  Label1->setText("...");
  Label2 = Make<QLabel>(model, "Label2");
  Label2->setText("...");
  model_column->addWidget(Label1);
  model_column->addWidget(Label2);
  column->addWidget(model);
  Panel1 = Make<QLabel>(process, "Panel1");
  Panel2 = Make<QLabel>(process, "Panel2");
  column->addWidget(Panel1);
  column->addWidget(Panel2);
  auto* best = new QGroupBox("Current Best", process);
  auto* best_column = new QVBoxLayout(best);
  Memo1 = Make<QPlainTextEdit>(best, "Memo1");
  Memo1->setReadOnly(true);
  best_column->addWidget(Memo1);
  column->addWidget(best);
  auto* validate = new QGroupBox("Validate Correlations", process);
  auto* validate_column = new QVBoxLayout(validate);
  RichEdit1 = Make<QPlainTextEdit>(validate, "RichEdit1");
  RichEdit1->setReadOnly(true);
  validate_column->addWidget(RichEdit1);
  // The group is hidden from the start, although Start still clears the text inside it.
  validate->hide();
  column->addWidget(validate);

  auto* margins = new QGridLayout();
  SpinEdit1 = Spin(process, "SpinEdit1", 30000);
  SpinEdit3 = Spin(process, "SpinEdit3", 30000);
  SpinEdit2 = Spin(process, "SpinEdit2", 3000);
  margins->addWidget(new QLabel("Left margin"), 0, 0);
  margins->addWidget(SpinEdit1, 0, 1);
  margins->addWidget(new QLabel("Right margin"), 0, 2);
  margins->addWidget(SpinEdit3, 0, 3);
  margins->addWidget(new QLabel("Delay"), 0, 4);
  margins->addWidget(SpinEdit2, 0, 5);
  column->addLayout(margins);

  auto* buttons = new QHBoxLayout();
  SpeedButton1 = Make<QToolButton>(process, "SpeedButton1");
  SpeedButton1->setText("Pause");
  SpeedButton1->setCheckable(true);
  BitBtn1 = Make<QPushButton>(process, "BitBtn1");
  BitBtn1->setText("Break");
  BitBtn3 = Make<QPushButton>(process, "BitBtn3");
  BitBtn3->setText("Skip");
  BitBtn4 = Make<QPushButton>(process, "BitBtn4");
  BitBtn4->setText("Backup");
  BitBtn2 = Make<QPushButton>(process, "BitBtn2");
  BitBtn2->setText("Preview");
  BitBtn2->setEnabled(false);
  SpeedButton10 = Make<QToolButton>(process, "SpeedButton10");
  SpeedButton10->setText("Debug");
  SpeedButton10->setCheckable(true);
  SpeedButton2 = Make<QToolButton>(process, "SpeedButton2");
  SpeedButton2->setText("Background");
  SpeedButton2->setCheckable(true);
  BitBtn6 = Make<QPushButton>(process, "BitBtn6");
  BitBtn6->setToolTip("Transparency");
  BitBtn6->setText("T");
  BitBtn7 = Make<QPushButton>(process, "BitBtn7");
  BitBtn7->setToolTip("General Options");
  BitBtn7->setText("G");
  for (QWidget* w :
       std::initializer_list<QWidget*>{SpeedButton1, BitBtn1, BitBtn3, BitBtn4, BitBtn2,
                                       SpeedButton10, SpeedButton2, BitBtn6, BitBtn7})
    buttons->addWidget(w);
  column->addLayout(buttons);

  auto* history = new QWidget;
  history->setObjectName("TabSheet2");
  PageControl1->addTab(history, "History");
  auto* history_column = new QVBoxLayout(history);
  RichEdit2 = Make<QPlainTextEdit>(history, "RichEdit2");
  RichEdit2->setReadOnly(true);
  RichEdit2->setLineWrapMode(QPlainTextEdit::NoWrap);
  BitBtn5 = Make<QPushButton>(history, "BitBtn5");
  BitBtn5->setText("Clear");
  history_column->addWidget(RichEdit2);
  history_column->addWidget(BitBtn5);

  // The handlers hang on clicked, which a setChecked call from code does not raise. Code that
  // switches a button itself has to call the handler when it wants the effect, as Finish does for
  // SpeedButton2.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { SpeedButton10Click(); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    // DebugFlag can change in the record while the other tab is open, so the button is set again
    // from it on return to the first page. This does not run SpeedButton10Click.
    if (page == 0 && info_ != nullptr) SpeedButton10->setChecked(info_->DebugFlag != 0);
  });
}

std::string TWWPD_NN_BT_3::OptionsText() {
  const pendrel::TNNSettings& s = pendrel::NNSettings();
  return "LR=" + NoBlanks(pendrel::StrFormat("%7.6f", s.LR)) +
         "  Momentum=" + pendrel::StrFormat("%f", s.Momentum) +
         "   NN Variance=" + NoBlanks(pendrel::StrFormat("%7.6f", s.NNVariance));
}

// The record and the two flags stay the caller's property and must live until Finish. Either flag
// may be null, in which case its button has no effect. The flags are not reset here.
void TWWPD_NN_BT_3::Start(pendrel::TBack_Testing_Info& info, std::uint8_t* break_flag,
                          std::uint8_t* skip_flag, std::int32_t increments) {
  info_ = &info;
  break_flag_ = break_flag;
  skip_flag_ = skip_flag;
  setWindowTitle(ToQt("Neural Net BackTesting: " + info.Name));
  RichEdit1->clear();
  RichEdit2->clear();
  // The second bar is of use only when there are several increments to step through, so it is
  // hidden for 0 or 1.
  ProgressBar1->setVisible(increments >= 2);
  ProgressBar1->setValue(0);
  Gauge1->setValue(0);
  // Preview stays off until the run calls EnablePreview, then remains on until the next Start.
  BitBtn2->setEnabled(false);
  SpeedButton10->setChecked(info.DebugFlag != 0);
  move(1, 1);
  show();
}

// QProgressBar ignores a value outside its range, so a percent above 100 leaves the bar where it
// was.
void TWWPD_NN_BT_3::SetPercent(std::int32_t percent) {
  Gauge1->setValue(percent);
}

void TWWPD_NN_BT_3::SetShiftPosition(std::int32_t percent) {
  ProgressBar1->setValue(percent);
}

// Events are processed first, so a Break or Skip press that was waiting has set its flag by the
// time the run gets control back.
void TWWPD_NN_BT_3::Update(const pendrel::TBack_Testing_Info& info, std::int32_t model) {
  ProcessMessages();
  Panel2->setText(ToQt(OptionsText()));
  Memo1->setPlainText(ToQt(pendrel::BackTestingBestText(info, -1)));
  const std::string line = pendrel::BackTestingBestText(info, model);
  // The best text is replaced each time, while the model's line is added to the history. An empty
  // text adds no blank line, unlike AddHistory, which appends whatever it is given.
  if (!line.empty()) RichEdit2->appendPlainText(ToQt(line));
}

void TWWPD_NN_BT_3::SetModelText(const std::string& text) {
  Label1->setText(ToQt(text));
}
void TWWPD_NN_BT_3::SetLbcText(const std::string& text) {
  Label2->setText(ToQt(text));
}
void TWWPD_NN_BT_3::SetEstimateText(const std::string& text) {
  Panel1->setText(ToQt(text));
}
void TWWPD_NN_BT_3::AddHistory(const std::string& line) {
  RichEdit2->appendPlainText(ToQt(line));
}
void TWWPD_NN_BT_3::EnablePreview() {
  BitBtn2->setEnabled(true);
}
// Read from the edit at each call, as are both margins, so a change made during the run counts
// from the next call on.
std::int32_t TWWPD_NN_BT_3::DelaySeconds() const {
  return SpinEdit2->value();
}
std::int32_t TWWPD_NN_BT_3::LeftMargin() const {
  return SpinEdit1->value();
}
std::int32_t TWWPD_NN_BT_3::RightMargin() const {
  return SpinEdit3->value();
}

// ResultsViewer is a replaceable handler; while none is set, the call does nothing.
void TWWPD_NN_BT_3::ShowResults(pendrel::TBack_Testing_Info& info) {
  if (ResultsViewer) ResultsViewer(info);
}

void TWWPD_NN_BT_3::Finish() {
  // The pointers are dropped first because restoring the windows below processes events. A click
  // handled there then finds null instead of writing to flags the run no longer owns.
  info_ = nullptr;
  break_flag_ = nullptr;
  skip_flag_ = nullptr;
  // Releasing the button is what lets a pause loop in SpeedButton1Click end.
  if (SpeedButton1->isChecked()) SpeedButton1->setChecked(false);
  if (SpeedButton2->isChecked()) {
    SpeedButton2->setChecked(false);
    // setChecked does not raise clicked, so the handler is called directly to restore the windows
    // and notify the other forms.
    SpeedButton2Click();
  }
  pendrel::BackTestingInBackground() = false;
  hide();
}

void TWWPD_NN_BT_3::BitBtn1Click() {
  if (pendrel::platform::MessageBox("Do you really want to break the Back Testing procedure?",
                                    "Pendrel", pendrel::platform::MsgButtons::YesNo,
                                    pendrel::platform::MsgIcon::Question) !=
      pendrel::platform::mrYes)
    return;
  // The pointer is tested after the question, since the message box processes events while it is
  // open. Setting the flag does not stop the run at once; the run has to read it.
  if (break_flag_ != nullptr) *break_flag_ = 1;
  ProcessMessages();
}

void TWWPD_NN_BT_3::BitBtn3Click() {
  if (skip_flag_ != nullptr) *skip_flag_ = 1;
  ProcessMessages();
}

// Qt toggles the button before raising clicked, so the first press enters the loop. The second
// press is handled inside the loop: its own call finds the button released and returns at once,
// and then this loop ends too. Break and Skip pressed meanwhile only set their flags; the loop
// does not look at them.
void TWWPD_NN_BT_3::SpeedButton1Click() {
  // The run stands still inside this loop: it hands control to the event
  // loop between its steps, and the press arrives there.
  QPointer<TWWPD_NN_BT_3> self(this);
  // The window may be destroyed while events are processed, so `self` is tested before
  // SpeedButton1, a member, is read.
  while (self != nullptr && SpeedButton1->isChecked()) {
    for (int k = 0; k < 4 && self != nullptr; ++k)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
}

void TWWPD_NN_BT_3::BitBtn4Click() {
  // Without a run nothing is written and no message appears; the message is for a write that was
  // tried and failed.
  if (info_ != nullptr && !pendrel::WriteBackTestingBackup(*info_))
    pendrel::platform::ShowMessage("The back testing backup could not be written!");
  ProcessMessages();
}

void TWWPD_NN_BT_3::BitBtn2Click() {
  if (info_ == nullptr) return;
  std::int32_t effective = 0;
  // The statistics are recounted before the viewer opens, so it shows the results reached so far.
  // The count returned in `effective` is needed only for the call.
  pendrel::RecountBackTestingStat(*info_, nullptr, effective, nullptr);
  ShowResults(*info_);
}

void TWWPD_NN_BT_3::SpeedButton10Click() {
  // The flag goes into the run's own record, so the change is visible to the run without a
  // restart.
  if (info_ != nullptr) info_->DebugFlag = SpeedButton10->isChecked() ? 1 : 0;
}

void TWWPD_NN_BT_3::SpeedButton2Click() {
  // Only the windows of the run go down: the rest of the program stays as
  // the user left it.
  if (SpeedButton2->isChecked()) {
    // The flag is set before the broadcast, so a form that reads it while handling the message
    // sees the new state. The first argument is 0 on the way down and 1 on the way back.
    pendrel::BackTestingInBackground() = true;
    pendrel::BroadcastToForms(kBackgroundMessage, 0, 0);
    if (HostWindow != nullptr) HostWindow->showMinimized();
    showMinimized();
  } else {
    pendrel::BackTestingInBackground() = false;
    if (HostWindow != nullptr) HostWindow->showNormal();
    showNormal();
    // Lets the restored windows handle their waiting events before the other forms are told that
    // the background mode is over.
    ProcessMessages();
    pendrel::BroadcastToForms(kBackgroundMessage, 1, 0);
  }
}

void TWWPD_NN_BT_3::BitBtn6Click() {
  if (QWidget* w = pendrel::CreateWindowOfClass(kTransparencyClass, nullptr)) {
    // No pointer to the window is kept, so it has to delete itself when closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
  }
}

void TWWPD_NN_BT_3::BitBtn7Click() {
  if (info_ == nullptr || !GeneralOptionsDialog) return;
  GeneralOptionsDialog(*info_);
  // The line is rebuilt at once instead of waiting for the next Update.
  Panel2->setText(ToQt(OptionsText()));
}

void TWWPD_NN_BT_3::BitBtn5Click() {
  RichEdit2->clear();
}

bool TWWPD_NN_BT_3::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  // The transparency window's change.
  if (message == 1408) {
    // The message carries no value that is used here; the new opacity is read from the program
    // flags. True marks it as handled, and the base class does not see it.
    ApplyTransparency();
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

void TWWPD_NN_BT_3::ApplyTransparency() {
  const pendrel::ProgramFlags& flags = pendrel::Program();
  // Scales 0 to 255 to the 0.0 to 1.0 that Qt expects: 128 gives about 0.502. With the option off,
  // 1.0 is set explicitly, since an earlier opacity would otherwise remain.
  setWindowOpacity(flags.PD_AlphaBlendValue_Use ? flags.PD_AlphaBlendValue / 255.0 : 1.0);
}

void TWWPD_NN_BT_3::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Applied at every show, so a value changed while the window was hidden takes effect as well.
  ApplyTransparency();
}

void TWWPD_NN_BT_3::closeEvent(QCloseEvent* event) {
  // Closing mid-run would leave the run reporting to a window that is gone.
  if (Running()) {
    // The title bar is built without a close button, but a close request can still come from the
    // keyboard or the system, so it is refused here too.
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
}
