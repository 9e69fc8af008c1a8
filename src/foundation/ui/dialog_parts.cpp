#include "foundation/ui/dialog_parts.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>

#include "foundation/text/short_string.h"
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
}

std::string TFolderTree::Folder() const {
  const QString path = folders_->filePath(currentIndex());
  return pendrel::AddBackslash(
      pendrel::platform::FromQt(path.isEmpty() ? QDir::currentPath() : path));
}

void TFolderTree::SetFolder(const std::string& folder) {
  QString path = pendrel::platform::ToQt(pendrel::platform::NormalizeSlashes(folder));
  if (path.isEmpty() || !QDir(path).exists()) path = QDir::currentPath();
  const QModelIndex index = folders_->index(QDir(path).absolutePath());
  setCurrentIndex(index);
  scrollTo(index);
}

namespace pendrel {

QPushButton* NewNamedButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

QHBoxLayout* NewOkCancelRow(QWidget& window, QPushButton*& ok, QPushButton*& cancel) {
  ok = NewNamedButton(&window, "BitBtn1", "OK");
  cancel = NewNamedButton(&window, "BitBtn2", "Cancel");
  auto end = [&window](int result) {
    window.setProperty("modalResult", result);
    window.hide();
  };
  QObject::connect(ok, &QPushButton::clicked, &window, [end] { end(platform::mrOk); });
  QObject::connect(cancel, &QPushButton::clicked, &window, [end] { end(platform::mrCancel); });
  auto* row = new QHBoxLayout();
  row->addStretch();
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

}  // namespace pendrel
