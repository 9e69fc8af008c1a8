#pragma once
// Parts of the small dialogs: the folder tree of the windows that let the
// user pick a folder (the Table dialog, the folder chooser), named push
// buttons, and the OK and Cancel row of a window run with ExecModal.
#include <QTreeView>

class QHBoxLayout;
#include <string>

class QFileSystemModel;
class QPushButton;

class TFolderTree : public QTreeView {
  Q_OBJECT
 public:
  explicit TFolderTree(QWidget* parent = nullptr);

  // The chosen folder, ending with "/"; the current folder when none is.
  std::string Folder() const;
  // Selects the folder; the current folder when it is empty or missing.
  void SetFolder(const std::string& folder);

 private:
  QFileSystemModel* folders_;
};

namespace pendrel {

// A push button with its objectName.
QPushButton* NewNamedButton(QWidget* parent, const char* name, const QString& text);
// The buttons "BitBtn1" (OK) and "BitBtn2" (Cancel), right-aligned; each
// ends the window's modal run with its result.
QHBoxLayout* NewOkCancelRow(QWidget& window, QPushButton*& ok, QPushButton*& cancel);

}  // namespace pendrel
