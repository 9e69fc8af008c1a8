#pragma once
// The Table dialog through which tables are saved to a file, copied to the
// clipboard or printed. The exporter sets the exchange fields, runs the
// dialog modally, and reads the fields back after OK.
#include <QPointer>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/forms.h"

class QButtonGroup;
class QCheckBox;
class QFileSystemModel;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFolderTree;

class TWW_TabInf : public TForm {
  Q_OBJECT
 public:
  explicit TWW_TabInf(QWidget* parent = nullptr);

  // Exchange fields.
  std::uint8_t GlyphFont = 0;    // 1: the exported control shows the glyph font
  std::string FileName;          // in: the offered file; out: folder + "/" + name
  std::uint8_t WindowsText = 1;  // out: 0 DOS text (code page 866), else Windows
  std::uint8_t OutputKind = 0;   // out: 0 file, 1 clipboard, 2 printer
  std::uint8_t UseTabs = 0;      // in and out: tab-separated columns
  std::uint8_t TabsOption = 0;   // in: the tab option is offered
  QPointer<QListWidget> SourceList;
  std::string SuggestedName;

  // The lines of the preview (1251 texts), as they are exported.
  const std::vector<std::string>& PreviewLines() const { return preview_lines_; }
  // The chosen folder, ending with "/".
  std::string Folder() const;
  void SetFolder(const std::string& folder);

  // Puts the exchange fields into the controls and fills the preview.
  void FormShow();
  // Refills the preview from the source list (not while the title edit is
  // shown).
  void FillPreview();
  // Reads the controls into the exchange fields and ends the modal run.
  void OkClick();
  void CancelClick();

  TFolderTree* DirectoryListBox1;
  QListView* FileListBox1;
  QLineEdit* Edit1;            // the file name
  QRadioButton* RadioButton1;  // File
  QRadioButton* RadioButton2;  // Clipboard
  QRadioButton* RadioButton3;  // Print
  QGroupBox* GroupBox2;        // the code page
  QRadioButton* RadioButton4;  // Dos File
  QRadioButton* RadioButton5;  // Windows File
  QCheckBox* CheckBox1;        // Табуляция
  QFrame* Panel1;              // printer font size
  QSpinBox* SpinEdit1;
  QPushButton* BitBtn3;  // printer set-up
  QGroupBox* GroupBox1;  // Просмотр
  QPlainTextEdit* Memo1;
  QCheckBox* CheckBox2;  // Текст
  QLineEdit* Edit2;      // the title of a grid
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool SourceIsGlyphFont() const;
  void UpdateTabBox();

  QFileSystemModel* files_;
  std::vector<std::string> preview_lines_;
};
