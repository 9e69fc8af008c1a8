// The drive list of the file pickers: the roots of the mounted volumes, and
// the volume that holds a path; the folder tree beside it.
#include "foundation/ui/dialog_parts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>
#include <filesystem>

#include "program_state.h"

namespace pendrel::test {
namespace {

TEST_F(ProgramDirTest, TheDriveListHoldsTheVolumesAndFindsAPathsVolume) {
  TDriveComboBox drives;
  ASSERT_GT(drives.count(), 0);
  EXPECT_EQ(drives.itemText(0), "/");
  for (int i = 0; i < drives.count(); ++i) {
    SCOPED_TRACE(drives.itemText(i).toStdString());
    EXPECT_TRUE(QDir(drives.itemText(i)).exists());
  }
  // The system's own answer for the folder's volume.
  const QString root = QStorageInfo(QString::fromStdString(dir_.path())).rootPath();
  drives.SetDrive(dir_.path());
  EXPECT_EQ(drives.Drive(), root == "/" ? "/" : root.toStdString() + "/");
  drives.Refresh();
  EXPECT_EQ(drives.Drive(), root == "/" ? "/" : root.toStdString() + "/");
  drives.SetDrive("relative/name");
  EXPECT_EQ(drives.Drive(), "/");
}

TEST_F(ProgramDirTest, TheFolderTreeKeepsTheChosenFolderInViewWhileItsFoldersLoad) {
  // Sixty folders sort above the chosen one: loaded one after the other in
  // the background, they would push it out of a small tree.
  for (int i = 0; i < 60; ++i)
    std::filesystem::create_directories(dir_.file("a" + std::to_string(100 + i)));
  const std::string chosen = dir_.file("zz/bank/");
  std::filesystem::create_directories(chosen);
  struct Case {
    const char* name;
    bool set_before_show;
  } cases[] = {{"chosen before the tree shows", true}, {"chosen once it shows", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFolderTree tree;
    const auto* model = static_cast<const QFileSystemModel*>(tree.model());
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    const auto loaded_folder = [&] {
      for (const QList<QVariant>& arguments : loaded)
        if (QDir(arguments.at(0).toString()) == QDir(QString::fromStdString(dir_.path())))
          return true;
      return false;
    };
    tree.resize(220, 160);
    if (c.set_before_show) tree.SetFolder(chosen);
    tree.show();
    if (!c.set_before_show) tree.SetFolder(chosen);
    // Bounded by the file system's answer, not a fixed pause: the folder
    // listed and sorted, "zz" last of its 61.
    const QPersistentModelIndex zz = model->index(QString::fromStdString(dir_.file("zz")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return loaded_folder() && zz.row() == 60; }, 5000))
        << zz.row();
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(tree.Folder(), chosen);
    EXPECT_TRUE(tree.viewport()->rect().intersects(tree.visualRect(tree.currentIndex())))
        << tree.visualRect(tree.currentIndex()).y();
  }
}

}  // namespace
}  // namespace pendrel::test
