#pragma once
// 'Save Prediction File': names a prediction file of "DYN", with its short
// description and the notes kept beside it.
#include <cstddef>
#include <string>

#include "foundation/ui/base_forms.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace pendrel::platform {
class TTimer;
}

class RUR_S20 : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit RUR_S20(QWidget* parent = nullptr);

  // The file list anew from the "*.PRD" files of "DYN".
  void FillFileList();
  // A file of the list picked: its name, description and notes.
  void FileListBox1Click();
  // OK: the notes written, then, when the prediction file exists, the
  // question whether to replace it; No keeps the dialog open.
  void OkClick();
  void Timer1Timer();

  // The name chosen on OK (no folder); empty after Cancel.
  std::string ResultName;

  QLineEdit* Edit1;  // 'File'
  QListWidget* FileListBox1;
  QGroupBox* GroupBox1;   // "File : " and the name
  QLineEdit* Edit2;       // 'Short Description'
  QPlainTextEdit* Memo1;  // 'Notes'
  QPushButton* BitBtn1;   // OK
  QPushButton* BitBtn2;   // Cancel
  pendrel::platform::TTimer* Timer1;
};

namespace pendrel {

// The dialog, modally, in the font; `description` is its starting short
// description and comes back as edited (cut to `description_max`). True on
// OK with a name, `file_name` then the bare name.
bool ShowSavePredictionDialog(QWidget* owner, const QFont& font, std::string& description,
                              std::string& file_name, std::size_t description_max = 255);

}  // namespace pendrel
