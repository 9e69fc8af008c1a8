/*
 * Keeps the two shared progress windows and the routines that long runs use to drive them. The
 * larger window sits behind one shared pointer, and each routine fetches it anew, because it can
 * be released and replaced between two calls. Its fields carry the state of a run: ShowProgress
 * resets them, StartWaitEstimate fills in the estimate, and the abort button sets the flag that
 * ProgressAborted reads. The abort click is handled only while events are processed, which
 * SetProgress does at each step. A second gauge, when one is registered, is shown, advanced and
 * hidden along with the large window.
 */
#include "foundation/ui/progress_windows.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/wait_estimate.h"
#include "foundation/ui/window_sizes.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"

namespace {

using pendrel::platform::Cp1251;
using pendrel::platform::ToQt;

// The 0 to 100 range lets callers pass a percentage straight in as the gauge's value. The parent
// owns the gauge.
QProgressBar* NewGauge(QWidget* parent, int width, int height) {
  auto* gauge = new QProgressBar(parent);
  gauge->setObjectName("Gauge1");
  gauge->setRange(0, 100);
  gauge->setValue(0);
  gauge->setFixedSize(width, height);
  gauge->setAlignment(Qt::AlignCenter);
  return gauge;
}

QFrame* NewLoweredPanel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return panel;
}

}  // namespace

// The window flags ask for a title bar but no close button, so the window offers the user only the
// abort button.
TTT_Progr::TTT_Progr(QWidget* parent)
    : TForm(parent,
            Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  setFixedSize(373, 217);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);

  Gauge1 = NewGauge(this, 360, 49);
  Gauge1->setStyleSheet(
      "QProgressBar { background: #FFFFE0; border: 1px solid gray; }"
      " QProgressBar::chunk { background: #00FF00; }");
  layout->addWidget(Gauge1, 0, Qt::AlignHCenter);

  Panel1 = NewLoweredPanel(this, "Panel1");
  // The selector matches by object name, so the background depends on the panel being named
  // "Panel1" and does not spread to the label inside it.
  Panel1->setStyleSheet("QFrame#Panel1 { background: #FFFFE0; }");
  auto* panel1_layout = new QVBoxLayout(Panel1);
  Label1 = new QLabel(Panel1);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  Label1->setStyleSheet("color: red;");
  panel1_layout->addWidget(Label1);
  layout->addWidget(Panel1, 1);

  Panel2 = NewLoweredPanel(this, "Panel2");
  auto* panel2_layout = new QVBoxLayout(Panel2);
  panel2_layout->setContentsMargins(2, 1, 2, 1);
  Label2 = new QLabel(Panel2);
  Label2->setObjectName("Label2");
  Label2->setAlignment(Qt::AlignCenter);
  panel2_layout->addWidget(Label2);
  layout->addWidget(Panel2);
  Panel2->hide();

  Button1 = new QPushButton(ToQt(Cp1251(u8"Прервать")), this);
  Button1->setObjectName("Button1");
  layout->addWidget(Button1, 0, Qt::AlignHCenter);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

  pendrel::CentreOnScreen(*this);
}

// Qt hides a visible window when its flags change, so the flag is touched only when it differs,
// and before the base call that does the showing.
void TTT_Progr::setVisible(bool visible) {
  if (visible) {
    const bool on_top = !pendrel::Program().ProgramMinimized;
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != on_top)
      setWindowFlag(Qt::WindowStaysOnTopHint, on_top);
  }
  TForm::setVisible(visible);
}

bool TTT_Progr::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kSetGaugeMessage) {
    // Clamping happens in the wide type before the cast, so a huge argument cannot wrap: 250 gives
    // 100 and -5 gives 0.
    Gauge1->setValue(static_cast<int>(std::clamp<std::intptr_t>(arg1, 0, 100)));
    return true;
  }
  return TForm::UserMessage(message, arg1, arg2);
}

void TTT_Progr::Button1Click() {
  // A handler of the broadcast may destroy this window; the guarded pointer then turns null and no
  // member is touched afterwards.
  QPointer<TTT_Progr> self(this);
  pendrel::BroadcastToForms(kProgressAbortMessage, 0, 0);
  if (!self) return;
  Gauge1->setValue(0);
  aborted = true;
}

TProgressPicture::TProgressPicture(QWidget* parent)
    : TForm(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setWindowTitle("....");
  setFixedSize(284, 58);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(5, 5, 5, 5);
  Gauge1 = NewGauge(this, 274, 48);
  layout->addWidget(Gauge1, 0, Qt::AlignCenter);
  pendrel::CentreOnScreen(*this);
}

void TProgressPicture::ShowProgressPicture(std::uint8_t percent) {
  // Showing has to come first, because showEvent sets the gauge back to 0 and would wipe out a
  // percentage set before it.
  if (!isVisible()) show();
  Gauge1->setValue(std::min<int>(percent, 100));
}

bool TProgressPicture::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kSetGaugeMessage) {
    Gauge1->setValue(static_cast<int>(std::clamp<std::intptr_t>(arg1, 0, 100)));
    return true;
  }
  return TForm::UserMessage(message, arg1, arg2);
}

void TProgressPicture::showEvent(QShowEvent* event) {
  Gauge1->setValue(0);
  TForm::showEvent(event);
}

namespace pendrel {

namespace {

// The guarded pointer becomes null by itself when the window is deleted, so TT_Progr can tell that
// a new one is needed.
QPointer<TTT_Progr>& ProgressRef() {
  static QPointer<TTT_Progr> window;
  return window;
}

}  // namespace

TTT_Progr* TT_Progr() {
  QPointer<TTT_Progr>& window = ProgressRef();
  // A released window may still exist for a while, so a non-null pointer is not enough and
  // Released() is checked too.
  if (!window || window->Released()) window = new TTT_Progr();
  return window;
}

TProgressPicture* ProgressPicture() {
  static QPointer<TProgressPicture> window;
  if (!window || window->Released()) window = new TProgressPicture();
  return window;
}

void ShowProgress(const std::string& caption, const std::string& message, bool abortable) {
  if (Program().ProgramMinimized) return;
  TTT_Progr* w = TT_Progr();
  w->aborted = false;
  w->setWindowTitle(platform::ToQt(caption));
  w->Label1->setText(platform::ToQt(message));
  w->Button1->setVisible(abortable);
  w->Button1->setText(platform::ToQt(platform::Cp1251(u8"Прервать")));
  w->Gauge1->setValue(0);
  // Clearing the estimate here means that StartWaitEstimate has to be called after ShowProgress,
  // not before.
  w->start_ms = 0;
  w->Label2->clear();
  w->Panel2->hide();
  w->show();
  if (TProgressGaugeRef* second = MainControls().ProgressSecondGauge) second->SetVisible(true);
}

namespace {

// Shows the window as an empty abortable one unless it is visible.
TTT_Progr* VisibleProgress() {
  // ShowProgress returns early while the program is minimized, so the window handed back may still
  // be hidden; callers can write to it all the same. When it does open the window, it also clears
  // the aborted flag.
  if (!TT_Progr()->isVisible()) ShowProgress("", "", true);
  return TT_Progr();
}

}  // namespace

void SetProgress(std::uint8_t percent) {
  QPointer<TTT_Progr> w = VisibleProgress();
  w->Gauge1->setValue(std::min<int>(percent, 100));
  // repaint() draws at once, so the new value is on screen before any pending event is handled.
  w->Gauge1->repaint();
  // The abort button is noticed only here (or in the caller's own event
  // processing); a handler that runs now may take the window away.
  ProcessPendingMessages();
  if (TProgressGaugeRef* second = MainControls().ProgressSecondGauge) second->SetProgress(percent);
}

void SetProgressCaption(const std::string& message) {
  VisibleProgress()->Label1->setText(platform::ToQt(message));
}

void StartWaitEstimate(std::int32_t start_amount, std::int32_t total) {
  TTT_Progr* w = TT_Progr();
  w->start_amount = start_amount;
  w->total_amount = total;
  w->start_ms = EstimateStartMs();
  w->Panel2->show();
}

// When no text comes back, the line keeps what it showed before.
void UpdateWaitEstimate(std::int32_t done) {
  TTT_Progr* w = TT_Progr();
  if (auto text =
          WaitEstimateText(w->start_amount, w->total_amount, w->start_ms, done, platform::NowMs()))
    w->Label2->setText(platform::ToQt(*text));
}

bool ProgressAborted() {
  return TT_Progr()->aborted;
}

void CreateProgressWindow() {
  QPointer<TTT_Progr>& window = ProgressRef();
  // The old window's aborted flag goes with it, so ProgressAborted reports false afterwards.
  // Pointers to the old window must not be used after this call.
  if (window) window->Release();
  window = new TTT_Progr();
  if (TProgressGaugeRef* second = MainControls().ProgressSecondGauge) second->SetVisible(false);
}

}  // namespace pendrel
