/*
 * Runs message, input, file, colour and print dialogs, and the program's own windows, modally and
 * hands back their result. Normally a dialog is built on DialogOwner() and run through RunOwned.
 * While a TestDialogs object lives, g_test points to its state, and the call is recorded and
 * answered from its queue by TakeAnswer instead. An answer with `show` set can still bring the
 * real window up through ShowForTest. Texts are 1251 bytes outside and Qt strings inside, so they
 * are converted at this border.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>

#include "platform/open_files_dialog.h"
#include "platform/text_codec_qt.h"
#include "platform/window_placement.h"

namespace pendrel::platform {

// Belongs to one TestDialogs object: answers leave the queue at the front, in the order they were
// queued, and recorded dialogs are appended to `shown`.
struct TestDialogsState {
  std::deque<DialogAnswer> queue;
  std::vector<ShownDialog> shown;
};

namespace {

// Null outside test mode; otherwise the state of the innermost living TestDialogs, which owns it.
TestDialogsState* g_test = nullptr;

// In test mode: records the dialog and hands back the next answer.
DialogAnswer TakeAnswer(DialogKind kind, const std::string& caption, const std::string& text,
                        int no_answer) {
  g_test->shown.push_back(ShownDialog{kind, caption, text});
  // With nothing queued the caller's `no_answer` becomes the result, so a dialog the test did not
  // expect returns at once instead of blocking.
  if (g_test->queue.empty()) return DialogAnswer{no_answer, {}, 0, {}};
  DialogAnswer a = std::move(g_test->queue.front());
  g_test->queue.pop_front();
  return a;
}

// Waits (the event loop running) until the window system shows `window` and
// gives it the focus, at most a few seconds.
void WaitShown(QWidget& window) {
  // Handling events can destroy the window, so it is reached through a guarded pointer that then
  // turns null and ends the loop.
  QPointer<QWidget> guard(&window);
  QElapsedTimer clock;
  clock.start();
  while (guard && clock.elapsed() < 5000) {
    const QWindow* handle = guard->windowHandle();
    if (handle != nullptr && handle->isExposed() && QApplication::activeWindow() == guard) break;
    // The 20 ms limit makes the loop look at the clock again even when no event arrives.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
  }
  QCoreApplication::processEvents();
}

// Runs a toolkit dialog modally as a dialog of the window that opens it.
int RunOwned(QDialog& dialog) {
  // Modality has to be set while the dialog is still hidden; Qt does not apply a change to a
  // visible window.
  dialog.setWindowModality(Qt::ApplicationModal);
  OwnDialog(dialog, dialog.parentWidget());
  QPointer<QDialog> guard(&dialog);
  // exec() shows the dialog; once shown it is brought to the front.
  QTimer::singleShot(0, &dialog, [guard] {
    if (guard) BringToFront(*guard);
  });
  return dialog.exec();
}

// In test mode with a shown answer: shows the dialog as RunOwned would, lets
// the test look at it and closes it; the look's result answers.
int ShowForTest(QWidget& window, const DialogAnswer& answer) {
  window.setWindowModality(Qt::ApplicationModal);
  // Only a top-level window hands on its parent as owner; a widget embedded in another one is
  // shown without an owner.
  ShowOwned(window, window.isWindow() ? window.parentWidget() : nullptr);
  WaitShown(window);
  QPointer<QWidget> guard(&window);
  // The callback's return value wins; `answer.result` counts only when no callback is set. The
  // callback may close or destroy the window, hence the guard below.
  const int result = answer.modal ? answer.modal(window) : answer.result;
  if (guard && guard->isVisible()) guard->hide();
  return result;
}

void SetUp(QMessageBox& box, const std::string& text, const std::string& caption,
           MsgButtons buttons, MsgIcon icon) {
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
    // A new QMessageBox has no icon, so nothing needs setting.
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
}

// Translates Qt's button codes to the mr constants callers compare with. Cancel, and any code not
// listed, gives mrCancel.
int BoxResult(int button) {
  switch (button) {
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

// A file dialog of the toolkit's own kind, so that it can be owned and
// placed like every other dialog.
std::optional<std::string> RunFileDialog(QFileDialog& dialog, const DialogAnswer* shown) {
  // In a test the path comes from the queued answer's text, not from what is selected in the
  // dialog on screen.
  if (shown != nullptr) {
    if (ShowForTest(dialog, *shown) != mrOk) return std::nullopt;
    return shown->text;
  }
  // An accepted dialog without a selection counts as cancelled, which also keeps front() off an
  // empty list.
  if (RunOwned(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return std::nullopt;
  return FromQtPath(dialog.selectedFiles().front());
}

}  // namespace

bool DialogsInTestMode() {
  return g_test != nullptr;
}

// The state active until now is remembered and comes back in the destructor, so test objects can
// nest as long as the inner one ends first.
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
// Keeps the `keep` oldest answers and drops those queued after them: with five queued and a `keep`
// of 2, the last three go. A shorter queue stays as it is.
void TestDialogs::DropQueued(size_t keep) {
  if (state_->queue.size() > keep)
    state_->queue.erase(state_->queue.begin() + static_cast<std::ptrdiff_t>(keep),
                        state_->queue.end());
}
void TestDialogs::ClearShown() {
  state_->shown.clear();
}

int MessageBox(const std::string& text, const std::string& caption, MsgButtons buttons,
               MsgIcon icon) {
  if (g_test) {
    // The result for an empty queue is the declining button of each set: Cancel where there is
    // one, No for YesNo and Abort for AbortRetryIgnore. A box with only Ok gives mrOk.
    const bool has_cancel = buttons == MsgButtons::OkCancel || buttons == MsgButtons::YesNoCancel;
    const int none = buttons == MsgButtons::Ok      ? mrOk
                     : has_cancel                   ? mrCancel
                     : buttons == MsgButtons::YesNo ? mrNo
                                                    : mrAbort;
    const DialogAnswer a = TakeAnswer(DialogKind::Message, caption, text, none);
    if (!a.show) return a.result;
    QMessageBox box(DialogOwner());
    SetUp(box, text, caption, buttons, icon);
    // No BoxResult here: the result comes from the test's answer, which already speaks in mr
    // constants, and not from Qt's exec().
    return ShowForTest(box, a);
  }
  QMessageBox box(DialogOwner());
  SetUp(box, text, caption, buttons, icon);
  return BoxResult(RunOwned(box));
}

void StartupWarning(const std::string& text, const std::string& caption) {
  // Written before the box opens, because MessageBox returns only after the box is closed. The
  // 1251 text goes out as UTF-8.
  std::fprintf(stderr, "pendrel: %s\n", ToQt(text).toUtf8().constData());
  std::fflush(stderr);
  MessageBox(text, caption, MsgButtons::Ok, MsgIcon::Warning);
}

void ShowMessage(const std::string& text) {
  MessageBox(text, "Pendrel", MsgButtons::Ok, MsgIcon::None);
}

void ShowFileError(const std::string& path, FileAccess access) {
  MessageBox("The file " + path +
                 (access == FileAccess::Read ? " cannot be read." : " cannot be written."),
             "Pendrel", MsgButtons::Ok, MsgIcon::Error);
}

// `value` is both the text first offered and the place for the reply; it is written only on
// acceptance, so a cancelled query leaves it unchanged.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  const auto make = [&](QInputDialog& dialog) {
    dialog.setWindowTitle(ToQt(caption));
    dialog.setLabelText(ToQt(prompt));
    dialog.setTextValue(ToQt(value));
  };
  if (g_test) {
    DialogAnswer a = TakeAnswer(DialogKind::Input, caption, prompt, mrCancel);
    if (a.show) {
      QInputDialog dialog(DialogOwner());
      make(dialog);
      // The result of the look replaces the queued one, while the text still comes from the queued
      // answer and not from the input field.
      a.result = ShowForTest(dialog, a);
    }
    if (a.result != mrOk) return false;
    value = a.text;
    return true;
  }
  QInputDialog dialog(DialogOwner());
  make(dialog);
  if (RunOwned(dialog) != QDialog::Accepted) return false;
  value = FromQt(dialog.textValue());
  return true;
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& default_value) {
  std::string value = default_value;
  // Cancelling returns the default, but an accepted empty text is returned as empty.
  return InputQuery(caption, prompt, value) ? value : default_value;
}

std::optional<std::string> OpenFileDialog(const std::string& title, const std::string& initial_dir,
                                          const std::string& filter) {
  DialogAnswer a;
  if (g_test) {
    // The filter is recorded as the dialog's text. With `show` set the answer is not used up here:
    // it goes on to RunFileDialog, which shows the dialog built below.
    a = TakeAnswer(DialogKind::OpenFile, title, filter, mrCancel);
    if (!a.show) return a.result == mrOk ? std::optional<std::string>(a.text) : std::nullopt;
  }
  QFileDialog dialog(DialogOwner(), ToQt(title), ToQt(initial_dir), ToQt(filter));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  return RunFileDialog(dialog, g_test ? &a : nullptr);
}

std::vector<std::string> OpenFilesDialog(const std::string& title, const std::string& initial_dir,
                                         const std::string& filter) {
  // Splits a queued answer into paths, one per line, skipping empty lines: "a\n\nb" gives "a" and
  // "b", and an empty text gives no paths. When the last line has no newline, find() returns npos
  // and min() cuts it to the text's size, so the following `from` lies past the end and stops the
  // loop.
  const auto lines = [](const std::string& text) {
    std::vector<std::string> paths;
    std::size_t from = 0;
    while (from <= text.size()) {
      const std::size_t end = std::min(text.find('\n', from), text.size());
      if (end > from) paths.push_back(text.substr(from, end - from));
      from = end + 1;
    }
    return paths;
  };
  DialogAnswer a;
  if (g_test) {
    // Recorded under the same kind as the single-file dialog, so the kind alone does not tell a
    // test which of the two was opened.
    a = TakeAnswer(DialogKind::OpenFile, title, filter, mrCancel);
    if (!a.show) return a.result == mrOk ? lines(a.text) : std::vector<std::string>{};
  }
  QFileDialog dialog(DialogOwner(), ToQt(title), ToQt(initial_dir), ToQt(filter));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (g_test) return ShowForTest(dialog, a) == mrOk ? lines(a.text) : std::vector<std::string>{};
  std::vector<std::string> paths;
  // Cancelling gives an empty list, not a separate failure value.
  if (RunOwned(dialog) != QDialog::Accepted) return paths;
  for (const QString& file : dialog.selectedFiles()) paths.push_back(FromQtPath(file));
  return paths;
}

std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& initial_path,
                                          const std::string& filter) {
  DialogAnswer a;
  if (g_test) {
    a = TakeAnswer(DialogKind::SaveFile, title, filter, mrCancel);
    if (!a.show) return a.result == mrOk ? std::optional<std::string>(a.text) : std::nullopt;
  }
  QFileDialog dialog(DialogOwner(), ToQt(title), ToQt(initial_path), ToQt(filter));
  // AnyFile accepts a name that does not exist yet, which the ExistingFile mode of the open dialog
  // would refuse.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  return RunFileDialog(dialog, g_test ? &a : nullptr);
}

std::optional<std::string> FolderDialog(const std::string& title, const std::string& initial_dir) {
  DialogAnswer a;
  if (g_test) {
    // Having no filter, this dialog records its starting folder as the text.
    a = TakeAnswer(DialogKind::Folder, title, initial_dir, mrCancel);
    if (!a.show) return a.result == mrOk ? std::optional<std::string>(a.text) : std::nullopt;
  }
  QFileDialog dialog(DialogOwner(), ToQt(title), ToQt(initial_dir));
  dialog.setFileMode(QFileDialog::Directory);
  // Qt honours this option only in Directory mode, set just above.
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  return RunFileDialog(dialog, g_test ? &a : nullptr);
}

std::optional<TColor> ColorDialog(TColor initial) {
  if (g_test) {
    // Answered from the queue alone: no colour dialog is put on screen in test mode.
    DialogAnswer a = TakeAnswer(DialogKind::Color, "Color", {}, mrCancel);
    if (a.result != mrOk) return std::nullopt;
    return a.color;
  }
  QColorDialog dialog(ToQColor(initial), DialogOwner());
  // Acceptance alone is not enough, since an invalid QColor has no TColor to convert to.
  if (RunOwned(dialog) != QDialog::Accepted || !dialog.selectedColor().isValid())
    return std::nullopt;
  return FromQColor(dialog.selectedColor());
}

bool PrintDialog(QPrinter& printer) {
  // In test mode only the result is taken from the queue, and `printer` keeps its settings.
  if (g_test) return TakeAnswer(DialogKind::Print, "Print", {}, mrCancel).result == mrOk;
  QPrintDialog dialog(&printer, DialogOwner());
  return RunOwned(dialog) == QDialog::Accepted;
}

int ExecModal(QWidget& window) {
  if (g_test) {
    // Recorded with the window's class name as caption and its title as text, so a test can
    // recognise the window even when its title is empty.
    DialogAnswer a = TakeAnswer(DialogKind::Modal, window.metaObject()->className(),
                                FromQt(window.windowTitle()), mrCancel);
    if (a.show) return ShowForTest(window, a);
    // Even without showing the window a callback is run on it, so a test can fill in or read its
    // controls while it stays hidden.
    return a.modal ? a.modal(window) : a.result;
  }
  if (auto* dlg = qobject_cast<QDialog*>(&window)) {
    const int r = RunOwned(*dlg);
    // Only Qt's two standard codes are translated; any other value the dialog passed to done() is
    // returned unchanged.
    return r == QDialog::Accepted ? mrOk : r == QDialog::Rejected ? mrCancel : r;
  }
  // A plain window run modally: it ends when it is hidden; its result is the
  // "modalResult" property it sets (Cancel when it sets none).
  window.setWindowModality(Qt::ApplicationModal);
  // Cleared before each run, so that a result left from an earlier showing of the same window is
  // not returned again.
  window.setProperty("modalResult", mrNone);
  ShowOwned(window, window.parentWidget());
  QPointer<QWidget> guard(&window);
  while (guard && guard->isVisible())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  // A window destroyed while it was open has no property left to read; it counts as mrNone and so,
  // like a window that set no result, returns mrCancel.
  const int r = guard ? guard->property("modalResult").toInt() : mrNone;
  return r == mrNone ? mrCancel : r;
}

}  // namespace pendrel::platform
