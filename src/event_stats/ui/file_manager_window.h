#pragma once
// 'File Manager' RUR_S36: the program's own data files by kind (price
// histories, information files, hypotheses, models, knowledge bases), a
// preview of the clicked file (file_previews.h) with a Bradley model's
// picture, deleting the selected files (a Bradley model with its ".TXT" and
// ".BMP") and printing the preview. The main window's 'File Manager' makes
// a new one each time; closing it frees it (RegisterFileManagerWindow
// registers the class).
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "event_stats/zezuduvovuv/file_previews.h"
#include "foundation/ui/base_forms.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class TFolderTree;

namespace pendrel {
class TFlickerFreePaintBox;
}  // namespace pendrel

class RUR_S36 : public TAjustXYForm {
  Q_OBJECT

 public:
  explicit RUR_S36(QWidget* parent = nullptr);
  ~RUR_S36() override;

  TFolderTree* DirectoryListBox1;
  QListWidget* FileListBox1;  // several files selectable
  QComboBox* ComboBox2;       // the kinds
  QPushButton* BitBtn1;       // 'Delete'
  QPushButton* BitBtn2;       // 'Print'
  QPushButton* BitBtn3;       // 'Update'
  QComboBox* ComboBox1;       // 'Symbols', 'Text'
  QLabel* Label1;             // 'Preview'
  QWidget* Panel4;            // the picture panel
  pendrel::TFlickerFreePaintBox* PaintBox1;
  QListWidget* RichEdit1;  // the text preview

  // The file list's folder and mask ("*.ASC;*.TXT;*.PRN").
  const std::string& FileFolder() const { return folder_; }
  const std::string& FileMask() const { return mask_; }
  // The Bradley model's picture; null before showing and after closing.
  const QImage* Picture() const { return picture_.get(); }

  void FormShow();
  // The kind's folder, mask and folder-list state.
  void ComboBox2Change();
  void DirectoryListBox1Change();
  // The preview of the file list's current file.
  void FileListBox1Click();
  void ComboBox1Click();
  void BitBtn1Click();
  void BitBtn2Click();
  // Re-reads the file list.
  void BitBtn3Click();
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildFileColumn();
  void BuildPreviewColumn();
  void SetRussianCaptions();
  void SetFileFolder(const std::string& folder);
  void ShowPreview(const pendrel::TFilePreview& preview);
  std::vector<std::string> SelectedFiles() const;

  std::string folder_;
  std::string mask_;
  std::vector<pendrel::TPreviewLine> shown_;
  std::unique_ptr<QImage> picture_;
};

namespace pendrel {

struct TFileKind {
  const char* Item;
  const char* Folder;  // below the program folder; "" for the program folder
  const char* Mask;
  bool FolderListEnabled;
};
// The kind box's eight kinds in order.
const std::vector<TFileKind>& FileManagerKinds();

void RegisterFileManagerWindow();

}  // namespace pendrel
