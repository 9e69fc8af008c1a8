/*
 * Supplies a folder tree, a drive list and small builders for mask edits, radio pairs and
 * OK/Cancel rows. The tree fills in asynchronously, so SetFolder chooses the folder at once and
 * later changes to the rows ask ScheduleReveal to bring it into view again, until user_moved_ says
 * the user has taken over. The drive list rebuilds itself in Refresh and reselects through
 * SetDrive. The OK and Cancel buttons report through the window's modalResult property.
 */
#include "foundation/ui/dialog_parts.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "foundation/text/short_string.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"

TFolderTree::TFolderTree(QWidget* parent) : QTreeView(parent) {
  folders_ = new QFileSystemModel(this);
  folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  folders_->setRootPath("/");
  setModel(folders_);
  for (int c = 1; c < folders_->columnCount(); ++c) hideColumn(c);
  header()->hide();
  // Rows arrive, then are sorted: each can push the chosen folder down.
  connect(folders_, &QFileSystemModel::directoryLoaded, this, [this] { ScheduleReveal(); });
  connect(folders_, &QAbstractItemModel::rowsInserted, this, [this] { ScheduleReveal(); });
  connect(folders_, &QAbstractItemModel::layoutChanged, this, [this] { ScheduleReveal(); });
  // actionTriggered comes from user actions on the bar, not from the setValue that scrollTo uses,
  // so the tree's own scrolling does not count as a move by the user.
  for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
    connect(bar, &QAbstractSlider::actionTriggered, this, [this] { user_moved_ = true; });
  // The tree opens where the user's files are until its window chooses.
  SetFolder(pendrel::platform::ProgramFolder());
}

void TFolderTree::ScheduleReveal() {
  // Waiting for the event loop merges a burst of model signals into one scroll: reveal_pending_
  // turns away further requests until the timer fires.
  if (reveal_pending_ || user_moved_) return;
  reveal_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    reveal_pending_ = false;
    RevealChosen();
  });
}

void TFolderTree::RevealChosen() {
  if (user_moved_ || !currentIndex().isValid()) return;
  scrollTo(currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TFolderTree::showEvent(QShowEvent* event) {
  QTreeView::showEvent(event);
  RevealChosen();
}

void TFolderTree::mousePressEvent(QMouseEvent* event) {
  user_moved_ = true;
  QTreeView::mousePressEvent(event);
}

void TFolderTree::keyPressEvent(QKeyEvent* event) {
  user_moved_ = true;
  QTreeView::keyPressEvent(event);
}

void TFolderTree::wheelEvent(QWheelEvent* event) {
  user_moved_ = true;
  QTreeView::wheelEvent(event);
}

std::string TFolderTree::Folder() const {
  const QString path = folders_->filePath(currentIndex());
  return pendrel::AddBackslash(path.isEmpty() ? pendrel::platform::ProgramFolder()
                                              : pendrel::platform::FromQtPath(path));
}

void TFolderTree::SetFolder(const std::string& folder) {
  QString path = pendrel::platform::ToQt(pendrel::platform::NormalizeSlashes(folder));
  if (path.isEmpty() || !QDir(path).exists())
    path = pendrel::platform::ToQt(pendrel::platform::ProgramFolder());
  if (path.isEmpty() || !QDir(path).exists()) path = QDir::currentPath();
  const QModelIndex index = folders_->index(QDir(path).absolutePath());
  setCurrentIndex(index);
  // Cleared so that reveals resume for the new folder even if the user scrolled before. This must
  // come before RevealChosen, which returns at once while the flag is set.
  user_moved_ = false;
  RevealChosen();
}

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
  Refresh();
}

std::string TDriveComboBox::Drive() const {
  const QString root = currentText();
  return pendrel::AddBackslash(pendrel::platform::FromQtPath(root.isEmpty() ? QString("/") : root));
}

void TDriveComboBox::SetDrive(const std::string& path) {
  const std::string wanted = pendrel::AddBackslash(pendrel::platform::NormalizeSlashes(path));
  int best = 0;
  std::size_t best_length = 0;
  for (int i = 0; i < count(); ++i) {
    const std::string root = pendrel::AddBackslash(pendrel::platform::FromQtPath(itemText(i)));
    // The longest matching root wins: with "/", "/mnt" and "/mnt/data" listed, "/mnt/data/x"
    // selects "/mnt/data". The ending added to both sides keeps "/mnt/data2" from matching
    // "/mnt/data". If nothing matches, entry 0 is chosen, which Refresh keeps as "/".
    if (wanted.starts_with(root) && root.size() > best_length) {
      best = i;
      best_length = root.size();
    }
  }
  setCurrentIndex(best);
}

void TDriveComboBox::Refresh() {
  const std::string chosen = count() > 0 ? Drive() : std::string("/");
  std::vector<QString> roots{"/"};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString root = volume.rootPath();
    if (!volume.isValid() || !volume.isReady() || !QFileInfo(root).isDir()) continue;
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
  }
  std::sort(roots.begin() + 1, roots.end());
  // Hides the clearing and refilling from listeners, but also a changed selection: if the chosen
  // volume is gone, no signal tells of it, so callers must read Drive() again.
  const QSignalBlocker quiet(this);
  clear();
  for (const QString& root : roots) addItem(root);
  SetDrive(chosen);
}

namespace pendrel {

THEditMask* NewMaskEdit(QWidget* parent, const char* name, TEditMaskType kind) {
  auto* edit = new THEditMask(parent);
  edit->setObjectName(name);
  edit->SetEditMaskType(kind);
  return edit;
}

QGroupBox* NewRadioPair(QWidget* parent, const char* name, QRadioButton* first,
                        QRadioButton* second) {
  auto* box = new QGroupBox(parent);
  box->setObjectName(name);
  auto* row = new QHBoxLayout(box);
  // Radio buttons exclude each other among siblings, so both need the box as their parent.
  first->setParent(box);
  second->setParent(box);
  row->addWidget(first);
  row->addWidget(second);
  return box;
}

QHBoxLayout* NewOkCancelRow(QWidget& window, QPushButton*& ok, QPushButton*& cancel) {
  ok = NewNamedButton(&window, "BitBtn1", "OK");
  cancel = NewNamedButton(&window, "BitBtn2", "Cancel");
  auto end = [&window](int result) {
    // The result is set before hiding, so code that reacts to the window being hidden can already
    // read it.
    window.setProperty("modalResult", result);
    window.hide();
  };
  QObject::connect(ok, &QPushButton::clicked, &window, [end] { end(platform::mrOk); });
  QObject::connect(cancel, &QPushButton::clicked, &window, [end] { end(platform::mrCancel); });
  // The row has no parent yet; the caller must add it to a layout, which then takes ownership.
  auto* row = new QHBoxLayout();
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace pendrel
