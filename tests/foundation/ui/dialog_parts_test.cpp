// The drive list of the file pickers: the roots of the mounted volumes, and
// the volume that holds a path.
#include "foundation/ui/dialog_parts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStorageInfo>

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

}  // namespace
}  // namespace pendrel::test
