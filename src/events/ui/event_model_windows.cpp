/*
 * Supplies the functions behind the event model hooks, through which models show a notice,
 * progress and messages. RegisterEventModelWindows has to run before those hooks lead here. The
 * notice sits behind one shared QPointer: ShowNotice creates the window on demand and HideNotice
 * destroys it.
 */
#include "events/ui/event_model_windows.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "events/ui/knowledge_dialog.h"
#include "foundation/ui/progress_windows.h"
#include "foundation/ui/table_output.h"
#include "platform/dialogs.h"

namespace pendrel {

namespace {

// The QPointer turns null by itself when the window is destroyed, so HideNotice need not reset it
// and the next ShowNotice builds a new window.
QPointer<TTransferNotice>& Notice() {
  static QPointer<TTransferNotice> notice;
  return notice;
}

void ShowNotice() {
  if (!Notice()) Notice() = new TTransferNotice();
  TTransferNotice* notice = Notice();
  notice->adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // QRect::right() is the last column, hence the + 1: on a screen 1920 wide a notice 200 wide
    // starts at 1715 and leaves 5 columns free. The width is final only after adjustSize.
    notice->move(area.right() - 5 - notice->frameGeometry().width() + 1, area.top() + 3);
  }
  notice->show();
  // Lets the notice paint now, as the caller may be busy before the event loop runs again.
  QApplication::processEvents();
}

void HideNotice() {
  if (Notice()) delete Notice().data();
}

}  // namespace

TTransferNotice::TTransferNotice(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName("TransferNotice");
  setWindowTitle("Information");
  setAttribute(Qt::WA_ShowWithoutActivating);
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel("Save into clipboard", this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setAutoFillBackground(true);
  Label1->setStyleSheet(
      "QLabel { background: yellow; color: red; font-weight: bold; padding: 6px; }");
  layout->addWidget(Label1);
  layout->setContentsMargins(0, 0, 0, 0);
}

TTransferNotice* TransferNoticeWindow() {
  return Notice();
}

void RegisterEventModelWindows() {
  EventModelHooks& hooks = ModelHooks();
  hooks.show_transfer_notice = &ShowNotice;
  hooks.hide_transfer_notice = &HideNotice;
  hooks.progress = [](int percent) {
    // Clamped before the narrowing cast, which would turn 300 into 44.
    ProgressPicture()->ShowProgressPicture(static_cast<std::uint8_t>(std::clamp(percent, 0, 100)));
    QApplication::processEvents();
    return true;
  };
  hooks.hide_progress = [] { ProgressPicture()->hide(); };
  hooks.show_message = [](const std::string& text) {
    platform::MessageBox(text, "", platform::MsgButtons::Ok);
  };
  RegisterKnowledgeDialog();
}

void CopyWeightsText(const TEvList& model) {
  StringsToText(model.WeightsLines());
}

}  // namespace pendrel
