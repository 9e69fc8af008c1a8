#pragma once
// The notes editor ("Координаты") of a chart's notes file: a memo of its
// lines. OK with at least one line writes the file; OK with an empty memo
// and Cancel write nothing.
#include <string>

#include "platform/forms.h"

class QPlainTextEdit;
class QPushButton;

class TDD_Data2 : public TForm {
  Q_OBJECT

 public:
  explicit TDD_Data2(QWidget* parent = nullptr);

  int Result() const;

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 private:
  void Finish(int result);
};

namespace pendrel {

// The notes of the file `path` (a missing file opens an empty memo), next to
// the mouse pointer, in the main window's font. True when OK wrote the file.
bool EditNotes(const std::string& path);

}  // namespace pendrel
