/*
 * Builds a small stay-on-top window that logs the capital of one model window while it trains and
 * can end that training. Reports arrive as user messages: UserMessage passes a report to
 * AddProfitLine, which looks the model window up afresh through Training and reads its capital.
 * The model window is known here only by its address in OwnerIdentity, 0 standing for none. The
 * step count is program-wide; the edit box holds a copy that is reloaded on each showing and on
 * message 1371 with 10.
 */
#include "event_editors/ui/auto_break_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "event_editors/auto_break.h"
#include "foundation/ui/mask_edits.h"
#include "platform/forms.h"
#include "platform/sound.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

using pendrel::platform::Cp1251;
using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

TWBRD_Auto::TWBRD_Auto(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("WBRD_Auto");
  setWindowTitle("Auto Break Inspector");
  resize(330, 300);
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName("Label1");
  layout->addWidget(Label1);
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  layout->addWidget(ListBox1, 1);
  BuildBottomPanel();
  // BuildBottomPanel keeps the panel in a local variable, so it is reached here as the parent of
  // Label2; that call must come first.
  layout->addWidget(Label2->parentWidget());
}

void TWBRD_Auto::BuildBottomPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel1");
  auto* rows = new QVBoxLayout(panel);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* steps = new QHBoxLayout;
  Label2 = new QLabel(panel);
  Label2->setObjectName("Label2");
  LongEditMask1 = new TLongEditMask(panel);
  LongEditMask1->setObjectName("LongEditMask1");
  // The upper limit of 100000 has exactly the six digits that the length limit below admits.
  LongEditMask1->SetMinValue(2);
  LongEditMask1->SetMaxValue(100000);
  LongEditMask1->setMaxLength(6);
  LongEditMask1->SetValue(pendrel::RecalculateAfterSteps());
  BitBtn1 = new QPushButton(panel);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn2 = new QPushButton(panel);
  BitBtn2->setObjectName("BitBtn2");
  steps->addWidget(Label2);
  steps->addWidget(LongEditMask1);
  steps->addWidget(BitBtn1);
  steps->addWidget(BitBtn2);
  rows->addLayout(steps);

  auto* stop = new QHBoxLayout;
  CheckBox1 = new QCheckBox(panel);
  CheckBox1->setObjectName("CheckBox1");
  Label3 = new QLabel(panel);
  Label3->setObjectName("Label3");
  SpinEdit1 = new QSpinBox(panel);
  SpinEdit1->setObjectName("SpinEdit1");
  SpinEdit1->setRange(1, 10000);
  SpinEdit1->setValue(20);
  Label4 = new QLabel(panel);
  Label4->setObjectName("Label4");
  stop->addWidget(CheckBox1);
  stop->addWidget(Label3);
  stop->addWidget(SpinEdit1);
  stop->addWidget(Label4);
  stop->addStretch(1);
  rows->addLayout(stop);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { ListBox1->clear(); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
  // Connecting emits nothing, so the handler is run once by hand: the box starts unticked, and
  // Label3, SpinEdit1 and Label4 start hidden.
  CheckBox1Click();
}

void TWBRD_Auto::showEvent(QShowEvent* event) {
  Label1->setText(ToQt(Cp1251(u8"Доходность модели")));
  Label2->setText(ToQt(Cp1251(u8"Пересчет после")));
  BitBtn1->setText("Ok");
  BitBtn2->setText(ToQt(Cp1251(u8"Очистка")));
  CheckBox1->setText("Auto Stop");
  Label3->setText(ToQt(Cp1251(u8"Прервать при доходности>")));
  Label4->setText("%");
  // The program-wide number may have changed while this window was hidden, so the box is loaded
  // again before it is seen.
  LongEditMask1->SetValue(pendrel::RecalculateAfterSteps());
  TQoraFontForm::showEvent(event);
}

void TWBRD_Auto::closeEvent(QCloseEvent* event) {
  TQoraFontForm::closeEvent(event);
  // When the base class refuses the close, the window stays open and must keep its OwnerIdentity.
  if (!event->isAccepted()) return;
  // Closing frees the window; until then it serves no model window, so a
  // new 1369 for it makes a fresh inspector.
  OwnerIdentity = 0;
  if (!Released()) Release();
}

// The identity is a number that may outlast its window, so it is compared with the live windows
// and never turned back into a pointer. The comparison goes through QWidget*, because with several
// base classes the address of another base part can differ.
pendrel::TAutoBreakTraining* TWBRD_Auto::Training() const {
  if (OwnerIdentity == 0) return nullptr;
  for (const QPointer<TForm>& w : pendrel::platform::LiveWindows()) {
    if (w.isNull() ||
        reinterpret_cast<std::intptr_t>(static_cast<QWidget*>(w.data())) != OwnerIdentity)
      continue;
    // A cross cast from the window base to the training interface; it gives null for a window that
    // does not derive from TAutoBreakTraining.
    return dynamic_cast<pendrel::TAutoBreakTraining*>(w.data());
  }
  return nullptr;
}

bool TWBRD_Auto::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case pendrel::kAutoBreakCloseMessage:
      // Several inspectors can be open at once; the one whose model window is named in arg2 goes,
      // the others ignore the message.
      if (arg2 == OwnerIdentity && !Released()) Release();
      return true;
    case pendrel::kRecalculateStepsMessage:
      // BitBtn1Click sends this message with 100, which passes by here, so pressing "Ok" reloads
      // no edit box.
      if (arg1 == 10) LongEditMask1->SetValue(pendrel::RecalculateAfterSteps());
      return true;
    case pendrel::kAutoBreakClearMessage:
      ListBox1->clear();
      return true;
    case pendrel::kAutoBreakReportMessage:
      AddProfitLine();
      return true;
    default:
      return TQoraFontForm::UserMessage(message, arg1, arg2);
  }
}

void TWBRD_Auto::AddProfitLine() {
  pendrel::TAutoBreakTraining* training = Training();
  if (training == nullptr) return;
  const double capital = training->CapitalPercent();
  ListBox1->addItem(ToQt(pendrel::ProfitLine(training->ProfitLineHead(), capital)));
  ListBox1->setCurrentRow(ListBox1->count() - 1);
  // Stopping works by flags alone: nothing is called on the model window, which has to look at
  // them itself.
  if (CheckBox1->isChecked() && pendrel::ProfitReachesStop(capital, SpinEdit1->value())) {
    training->TrainingFlag1 = 0;
    training->TrainingFlag2 = 1;
    pendrel::platform::Beep();
  }
}

void TWBRD_Auto::BitBtn1Click() {
  // Text still being typed has to be accepted before Value is read, or the old number would be
  // stored.
  LongEditMask1->AcceptInput();
  pendrel::RecalculateAfterSteps() = LongEditMask1->Value();
  pendrel::platform::BroadcastUserMessage(pendrel::kRecalculateStepsMessage, 100, 0);
}

void TWBRD_Auto::CheckBox1Click() {
  const bool on = CheckBox1->isChecked();
  Label3->setVisible(on);
  SpinEdit1->setVisible(on);
  Label4->setVisible(on);
}

namespace pendrel {

void RegisterAutoBreakInspector() {
  // The window is made without a parent and with no OwnerIdentity set here; until the caller gives
  // it one, Training finds nothing and reports add no line.
  EventEditorHooks().MakeAutoBreakInspector = []() -> QWidget* { return new TWBRD_Auto; };
}

}  // namespace pendrel
