#pragma once
// Every modal thing the system shows goes through here: message boxes, input
// boxes, file, colour, folder and print dialogs, and a window's own modal run.
// Tests switch this module to a queue of answers and read back what was
// shown, so no test ever blocks on a modal window.
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

class QPrinter;

namespace pendrel::platform {

// Results of a modal run and of message boxes, with the classic values.
enum ModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7
};

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Warning, Error, Question };

// Texts are 1251 byte strings.
int MessageBox(const std::string& text, const std::string& caption = "Pendrel",
               MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None);
void ShowMessage(const std::string& text);
// The message of a file that cannot be read or written, with its name:
// "The file <path> cannot be read." or "... cannot be written.", with the
// error sign.
enum class FileAccess { Read, Write };
void ShowFileError(const std::string& path, FileAccess access);
// A warning at start that must be readable even where no window can show it
// (no fonts, no display): written to standard error in UTF-8, then shown as
// a message box with only an OK button.
void StartupWarning(const std::string& text, const std::string& caption = "Pendrel");
// Asks for a text; false on Cancel (value unchanged).
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// Asks for a text; the default on Cancel.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& default_value);

// filter: "Text files (*.txt);;All files (*)". Paths are 1251 strings with "/".
std::optional<std::string> OpenFileDialog(const std::string& title, const std::string& initial_dir,
                                          const std::string& filter);
std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& initial_path,
                                          const std::string& filter);
std::optional<std::string> FolderDialog(const std::string& title, const std::string& initial_dir);
std::optional<TColor> ColorDialog(TColor initial);
// Print set-up; true when the user accepted (the printer then holds the choice).
bool PrintDialog(QPrinter& printer);
// Runs `window` modally and returns its modal result. Like every dialog
// here, it belongs to the window that opened it (window_placement.h).
int ExecModal(QWidget& window);

// ---- Test switch -------------------------------------------------------

enum class DialogKind { Message, Input, OpenFile, SaveFile, Folder, Color, Print, Modal };

struct ShownDialog {
  DialogKind kind;
  std::string caption;  // window title or class name for a modal window
  std::string text;     // message or prompt
};

// One queued answer. `result` answers message boxes, print and modal runs;
// `text` answers input and file dialogs (with `result` mrOk or mrCancel);
// `color` answers the colour dialog; `modal` may drive a modal window (fill
// its controls) and return its result, in place of `result`. With `show`,
// the dialog is really shown, placed and activated as for a user, `modal`
// is called while it is on the screen (message, input and file dialogs
// too, with the toolkit's dialog) and then it is closed.
struct DialogAnswer {
  int result = mrOk;
  std::string text;
  TColor color = 0;
  std::function<int(QWidget&)> modal;
  bool show = false;
};

struct TestDialogsState;

// While a TestDialogs object lives, no dialog is shown: each takes the next
// queued answer (an empty queue answers Cancel, or No when there is no
// Cancel button) and is recorded. Objects nest: the newest one answers, and
// when it ends the one before it answers again.
class TestDialogs {
 public:
  TestDialogs();
  ~TestDialogs();
  TestDialogs(const TestDialogs&) = delete;
  TestDialogs& operator=(const TestDialogs&) = delete;

  void Answer(int result) { Queue(DialogAnswer{result, {}, 0, {}}); }
  void AnswerText(const std::string& text, int result = mrOk) {
    Queue(DialogAnswer{result, text, 0, {}});
  }
  void AnswerColor(TColor color) { Queue(DialogAnswer{mrOk, {}, color, {}}); }
  void AnswerModal(std::function<int(QWidget&)> drive) {
    Queue(DialogAnswer{mrOk, {}, 0, std::move(drive)});
  }
  // Shows the next dialog on the screen and calls `look` while it is shown;
  // its result answers. An input or file dialog then takes `text`.
  void AnswerShown(std::function<int(QWidget&)> look, const std::string& text = {}) {
    Queue(DialogAnswer{mrOk, text, 0, std::move(look), true});
  }
  void Queue(DialogAnswer answer);

  const std::vector<ShownDialog>& Shown() const;
  // Answers still waiting (a test that queued too many sees it here).
  size_t Pending() const;
  // Drops the answers queued after the first `keep`: a test step's answers
  // end with the step, so that one whose dialog never came does not answer
  // a later dialog with what the step has left.
  void DropQueued(size_t keep);
  void ClearShown();

 private:
  TestDialogsState* state_;
  TestDialogsState* previous_;
};

bool DialogsInTestMode();

}  // namespace pendrel::platform
