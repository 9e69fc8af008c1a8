#pragma once
// Parts of the small dialogs: the folder tree of the windows that let the
// user pick a folder (the Table dialog, the folder chooser), the list of
// drives beside it, named mask edits (the other named controls come from
// named_controls.h), the radio pairs of signs, and the OK and Cancel row of
// a window run with ExecModal.
#include <QComboBox>
#include <QTreeView>
#include <string>

#include "foundation/ui/named_controls.h"

class QHBoxLayout;

class QFileSystemModel;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class THEditMask;
enum class TEditMaskType;

class TFolderTree : public QTreeView {
  Q_OBJECT
 public:
  explicit TFolderTree(QWidget* parent = nullptr);

  // The chosen folder, ending with "/"; the current folder when none is.
  std::string Folder() const;
  // Selects the folder; the current folder when it is empty or missing.
  void SetFolder(const std::string& folder);

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The folders load in the background: each loaded folder above the
  // chosen one pushes it down, so the tree keeps it in view until the user
  // moves the tree himself.
  void RevealChosen();
  void ScheduleReveal();

  QFileSystemModel* folders_;
  bool user_moved_ = false;
  bool reveal_pending_ = false;
};

// The drives of a file picker. Linux has no drive letters: the list holds
// the roots of the mounted volumes (folders only), "/" first.
class TDriveComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TDriveComboBox(QWidget* parent = nullptr);

  // The chosen root, ending with "/".
  std::string Drive() const;
  // Chooses the root of the volume that holds `path` (the longest root that
  // begins it), "/" when none does.
  void SetDrive(const std::string& path);
  // Reads the mounted volumes again, keeping the choice where it can.
  void Refresh();
};

namespace pendrel {

// A mask edit of that kind with its objectName.
THEditMask* NewMaskEdit(QWidget* parent, const char* name, TEditMaskType kind);
// A frame holding the two radio buttons side by side (they become its
// children, so they exclude each other), as the sign pairs of the place
// and zone fields are shown.
QGroupBox* NewRadioPair(QWidget* parent, const char* name, QRadioButton* first,
                        QRadioButton* second);
// The buttons "BitBtn1" (OK) and "BitBtn2" (Cancel), right-aligned; each
// ends the window's modal run with its result.
QHBoxLayout* NewOkCancelRow(QWidget& window, QPushButton*& ok, QPushButton*& cancel);

}  // namespace pendrel
