#pragma once
// The "Read Model" dialog TDD_GetHypFile: the file chooser through which the
// events model editor and the 'Simple Models' window open a formula model,
// either any file of a folder ("Model from File", the folder "DYN" at
// first) or a ready-made model of the model library chosen by category
// ("Model from Library", event_editors/model_library.h). A library model
// with a body placeholder shows the body chooser, and the caller is handed
// a prepared copy in "Ini" in which the placeholder reads the body's number.
// It only chooses a name; reading the model is the caller's business.
//
// The placeholder copy is made only for a model chosen on the library page:
// the replace keys of a library model clicked earlier do not apply to a
// folder file accepted afterwards. A copy that cannot be written is
// reported and nothing is returned.
#include <string>
#include <vector>

#include "foundation/ui/base_forms.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace pendrel::platform {
class TTimer;
}

class TDD_GetHypFile : public TQoraFontForm {
  Q_OBJECT
 public:
  explicit TDD_GetHypFile(QWidget* parent = nullptr);
  ~TDD_GetHypFile() override;

  QTabWidget* PageControl1;
  QWidget* TabSheet1;     // "Model from File"
  QWidget* TabSheet2;     // "Model from Library"
  QListWidget* ListBox1;  // the folder's files
  QPushButton* BitBtn3;   // "Change Directory"
  QPushButton* BitBtn4;   // "More Information"
  QPlainTextEdit* Memo1;  // the description
  QListWidget* ListBoxCategory;
  QListWidget* ListBoxModels;
  QWidget* PanelObject;  // the body chooser, hidden
  QLabel* LabelObject;
  QComboBox* ComboBoxObject;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel
  pendrel::platform::TTimer* Timer1;

  std::string ModelFolder;
  std::string FileMask = "*.lmd";
  // The result: empty until OK.
  std::string FileName;
  std::vector<std::string> FilePaths;
  std::vector<std::string> CategoryPrefixes;
  std::vector<std::string> LibraryPaths;
  std::vector<std::string> ReplaceKeys;

  // The folder list, preselecting the last accepted file.
  void FillModelFileList();
  // The opening: folder list, categories, the stored choices.
  void FormShow();
  void CategoryClick();
  void ModelClick();
  void FolderClick();
  void ChangeDirectoryClick();
  void MoreInformationClick();
  // OK's work without closing; false when a prepared copy failed.
  bool TakeChoice();
  void Timer1Timer();
  // The choices into "Ini/D_GetHypFile.ini" (on closing); failures ignored.
  void SaveChoices() const;

 private:
  void BuildFilePage();
  void BuildLibraryPage();
};

namespace pendrel {

// The full name of the last file accepted with OK in this run.
std::string& LastReadModelFile();
// "Ini/D_GetHypFile.ini" below the program folder.
std::string ReadModelSettingsFile();

// Shows the dialog for the mask ("*.lmd"); the chosen name, or empty on
// Cancel. The dialog opens on its library page whatever `page` says.
bool ReadModelDialog(const std::string& mask, int page, std::string& fileName);

}  // namespace pendrel
