#pragma once
// "Fundamentals: Single Events (*.fnd_d file)": a plain-text editor in which
// the user writes, or imports from any text file, a single-event
// fundamentals file. The events model editor opens it modally from its
// fundamentals page; its effect is the file it writes.
#include <string>

#include "foundation/ui/base_forms.h"

class QCloseEvent;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace pendrel::platform {
class TTimer;
}

class TWW_EdEv_Fundamental_Diskr : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit TWW_EdEv_Fundamental_Diskr(QWidget* parent = nullptr);

  // Open: any text file's lines replace the text.
  void SpeedButton1Click();
  // Save: into a chosen *.fnd_d file (the extension forced); true when the
  // file was written.
  bool SpeedButton2Click();
  // Save is enabled exactly when the text has a line.
  void Timer1Timer();

  bool HasText() const;
  bool Saved() const { return saved_; }

  QWidget* Panel1;
  QPushButton* SpeedButton1;  // open
  QPushButton* SpeedButton2;  // save
  QPlainTextEdit* Memo1;
  pendrel::platform::TTimer* Timer1;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Whether the text as it stands now is in a file: any later change of the
  // text clears it, so closing asks again rather than lose that change.
  bool saved_ = false;
};

namespace pendrel {

// Writes the lines (1251 text, "\r\n" line ends) to the file through the
// safe writer; false with a message when the file is read only or cannot
// be written, the old file then kept.
bool WriteFundamentalsText(const std::string& file_name, const std::string& text);
// A text file's lines as a memo holds them ("\n" between lines, CRs
// dropped); false with a message when the file cannot be read.
bool ReadTextForMemo(const std::string& file_name, std::string& text);

}  // namespace pendrel
