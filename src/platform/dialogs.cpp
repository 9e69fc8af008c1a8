#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <cstdio>

#include "platform/text_codec_qt.h"

namespace pendrel::platform {

struct TestDialogsState {
  std::deque<DialogAnswer> queue;
  std::vector<ShownDialog> shown;
};

namespace {

TestDialogsState* g_test = nullptr;

// In test mode: records the dialog and hands back the next answer.
DialogAnswer TakeAnswer(DialogKind kind, const std::string& caption, const std::string& text,
                        int no_answer) {
  g_test->shown.push_back(ShownDialog{kind, caption, text});
  if (g_test->queue.empty()) return DialogAnswer{no_answer, {}, 0, {}};
  DialogAnswer a = std::move(g_test->queue.front());
  g_test->queue.pop_front();
  return a;
}

QWidget* ActiveParent() {
  return QApplication::activeWindow();
}

}  // namespace

bool DialogsInTestMode() {
  return g_test != nullptr;
}

TestDialogs::TestDialogs() : state_(new TestDialogsState), previous_(g_test) {
  g_test = state_;
}
TestDialogs::~TestDialogs() {
  // Objects end in the reverse order of their making.
  g_test = previous_;
  delete state_;
}
void TestDialogs::Queue(DialogAnswer answer) {
  state_->queue.push_back(std::move(answer));
}
const std::vector<ShownDialog>& TestDialogs::Shown() const {
  return state_->shown;
}
size_t TestDialogs::Pending() const {
  return state_->queue.size();
}
void TestDialogs::ClearShown() {
  state_->shown.clear();
}

int MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
               MsgIcon icon) {
  if (g_test) {
    const bool has_cancel = buttons == MsgButtons::OkCancel || buttons == MsgButtons::YesNoCancel;
    const int none = buttons == MsgButtons::Ok      ? mrOk
                     : has_cancel                   ? mrCancel
                     : buttons == MsgButtons::YesNo ? mrNo
                                                    : mrAbort;
    return TakeAnswer(DialogKind::Message, caption, text, none).result;
  }
  QMessageBox box(ActiveParent());
  box.setWindowTitle(ToQt(caption));
  box.setText(ToQt(text));
  switch (icon) {
    case MsgIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MsgIcon::Warning:
      box.setIcon(QMessageBox::Warning);
      break;
    case MsgIcon::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case MsgIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MsgIcon::None:
      break;
  }
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MsgButtons::AbortRetryIgnore:
      box.setStandardButtons(QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore);
      break;
  }
  switch (box.exec()) {
    case QMessageBox::Ok:
      return mrOk;
    case QMessageBox::Yes:
      return mrYes;
    case QMessageBox::No:
      return mrNo;
    case QMessageBox::Abort:
      return mrAbort;
    case QMessageBox::Retry:
      return mrRetry;
    case QMessageBox::Ignore:
      return mrIgnore;
    default:
      return mrCancel;
  }
}

void StartupWarning(const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "pendrel: %s\n", ToQt(text).toUtf8().constData());
  std::fflush(stderr);
  MessageBox(text, caption, MsgButtons::Ok, MsgIcon::Warning);
}

void ShowMessage(const std::string& text) {
  MessageBox(text, "Pendrel", MsgButtons::Ok, MsgIcon::None);
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  if (g_test) {
    DialogAnswer a = TakeAnswer(DialogKind::Input, caption, prompt, mrCancel);
    if (a.result != mrOk) return false;
    value = a.text;
    return true;
  }
  bool ok = false;
  QString s = QInputDialog::getText(ActiveParent(), ToQt(caption), ToQt(prompt), QLineEdit::Normal,
                                    ToQt(value), &ok);
  if (ok) value = FromQt(s);
  return ok;
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& default_value) {
  std::string value = default_value;
  return InputQuery(caption, prompt, value) ? value : default_value;
}

std::optional<std::string> OpenFileDialog(const std::string& title, const std::string& initial_dir,
                                          const std::string& filter) {
  if (g_test) {
    DialogAnswer a = TakeAnswer(DialogKind::OpenFile, title, filter, mrCancel);
    if (a.result != mrOk) return std::nullopt;
    return a.text;
  }
  QString s =
      QFileDialog::getOpenFileName(ActiveParent(), ToQt(title), ToQt(initial_dir), ToQt(filter));
  if (s.isEmpty()) return std::nullopt;
  return FromQt(s);
}

std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& initial_path,
                                          const std::string& filter) {
  if (g_test) {
    DialogAnswer a = TakeAnswer(DialogKind::SaveFile, title, filter, mrCancel);
    if (a.result != mrOk) return std::nullopt;
    return a.text;
  }
  QString s =
      QFileDialog::getSaveFileName(ActiveParent(), ToQt(title), ToQt(initial_path), ToQt(filter));
  if (s.isEmpty()) return std::nullopt;
  return FromQt(s);
}

std::optional<std::string> FolderDialog(const std::string& title, const std::string& initial_dir) {
  if (g_test) {
    DialogAnswer a = TakeAnswer(DialogKind::Folder, title, initial_dir, mrCancel);
    if (a.result != mrOk) return std::nullopt;
    return a.text;
  }
  QString s = QFileDialog::getExistingDirectory(ActiveParent(), ToQt(title), ToQt(initial_dir));
  if (s.isEmpty()) return std::nullopt;
  return FromQt(s);
}

std::optional<TColor> ColorDialog(TColor initial) {
  if (g_test) {
    DialogAnswer a = TakeAnswer(DialogKind::Color, "Color", {}, mrCancel);
    if (a.result != mrOk) return std::nullopt;
    return a.color;
  }
  QColor c = QColorDialog::getColor(ToQColor(initial), ActiveParent());
  if (!c.isValid()) return std::nullopt;
  return FromQColor(c);
}

bool PrintDialog(QPrinter& printer) {
  if (g_test) return TakeAnswer(DialogKind::Print, "Print", {}, mrCancel).result == mrOk;
  QPrintDialog dlg(&printer, ActiveParent());
  return dlg.exec() == QDialog::Accepted;
}

int ExecModal(QWidget& window) {
  if (g_test) {
    DialogAnswer a = TakeAnswer(DialogKind::Modal, window.metaObject()->className(),
                                FromQt(window.windowTitle()), mrCancel);
    return a.modal ? a.modal(window) : a.result;
  }
  if (auto* dlg = qobject_cast<QDialog*>(&window)) {
    const int r = dlg->exec();
    return r == QDialog::Accepted ? mrOk : r == QDialog::Rejected ? mrCancel : r;
  }
  // A plain window run modally: it ends when it is hidden; its result is the
  // "modalResult" property it sets (Cancel when it sets none).
  window.setWindowModality(Qt::ApplicationModal);
  window.setProperty("modalResult", mrNone);
  window.show();
  QPointer<QWidget> guard(&window);
  while (guard && guard->isVisible())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const int r = guard ? guard->property("modalResult").toInt() : mrNone;
  return r == mrNone ? mrCancel : r;
}

}  // namespace pendrel::platform
