// The 'File Manager' as the user opens it from the main window's button:
// the kinds with their folders and masks, the folder list that the first
// showing leaves disabled, the previews, the deletion with a Bradley
// model's companions and the printing of the preview.
#include "event_stats/ui/file_manager_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/text_printing.h"
#include "main_window_fixture.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// A test opens the window with Open and drives it through the helpers, which send the signals a
// user's action would. A file written while the window is open is listed only after a re-reading.
class FileManagerTest : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    RegisterFileManagerWindow();
    w.Timer1Timer();
    for (const char* folder : {"TIME_SET", "DYN", "BRADLEY"})
      std::filesystem::create_directories(platform::NativePath(ProgramFilePath(folder)));
  }
  void TearDown() override {
    // The hook set by the first test holds references to that test's locals, which are gone by
    // now, so it is cleared before the windows are taken down.
    SetPrintHookForTests(nullptr);
    delete manager_.data();
    MainWindowTestBase::TearDown();
  }
  static void Write(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));
  }
  static bool Exists(const std::string& path) {
    return std::filesystem::exists(platform::NativePath(path));
  }
  // The user's click on 'File Manager'.
  RUR_S36& Open() {
    window_->BitBtn46->click();
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<RUR_S36*>(top)) manager_ = m;
    EXPECT_NE(manager_.data(), nullptr);
    return *manager_;
  }
  // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is sent by
  // hand. This also makes choosing the current kind again count, as the first test does with index
  // 0.
  static void ChooseKind(RUR_S36& m, int index) {
    m.ComboBox2->setCurrentIndex(index);
    emit m.ComboBox2->activated(index);
  }
  static std::vector<std::string> Files(const RUR_S36& m) {
    std::vector<std::string> names;
    for (int i = 0; i < m.FileListBox1->count(); ++i)
      names.push_back(FromQt(m.FileListBox1->item(i)->text()));
    return names;
  }
  // The click is put together from its parts: selection, current item and signal. With add the
  // earlier selection stays, as with Ctrl held, because the Select flag adds the item and
  // deselects nothing.
  static void ClickFile(RUR_S36& m, const std::string& name, bool add = false) {
    const auto found = m.FileListBox1->findItems(platform::ToQt(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    if (!add) m.FileListBox1->clearSelection();
    m.FileListBox1->setCurrentItem(found.front(), QItemSelectionModel::Select);
    emit m.FileListBox1->itemClicked(found.front());
  }
  static std::vector<std::string> Preview(const RUR_S36& m) {
    std::vector<std::string> lines;
    for (int i = 0; i < m.RichEdit1->count(); ++i)
      lines.push_back(FromQt(m.RichEdit1->item(i)->text()));
    return lines;
  }

  // Turns null by itself when the window is destroyed, so TearDown deletes nothing twice and the
  // first test can see that closing frees the window.
  QPointer<RUR_S36> manager_;
};

TEST_F(FileManagerTest, OpensOnTheStockChartsWithTheFolderListDisabled) {
  // The path comes back with a closing separator, which is why file names are appended to it
  // directly.
  const std::string stock = ProgramFilePath("TIME_SET");
  Write(stock + "a.TXT", "Date,Close\r\n1,2\r\n");
  Write(stock + "b.asc", "x");
  Write(stock + "c.PRN", "y");
  // Outside the mask, so it must not be listed, whereas b.asc above has to match *.ASC in spite of
  // its case.
  Write(stock + "d.csv", "z");
  ASSERT_TRUE(window_->BitBtn46->isEnabled());
  window_->setFont(QFont("DejaVu Sans", 11));
  RUR_S36& m = Open();
  EXPECT_EQ(m.windowTitle(), "File Manager");
  EXPECT_EQ(m.size(), QSize(600, 447));
  EXPECT_TRUE(m.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(m.font().pointSize(), 11);
  EXPECT_EQ(m.BitBtn1->text(), QString::fromUtf8("Удалить"));
  EXPECT_EQ(m.BitBtn2->text(), QString::fromUtf8("Печать"));
  EXPECT_EQ(m.BitBtn3->text(), QString::fromUtf8("Обновл."));
  EXPECT_EQ(m.Label1->text(), QString::fromUtf8("Просмотр файла"));
  EXPECT_EQ(m.ComboBox2->currentIndex(), 0);
  EXPECT_EQ(m.ComboBox1->currentText(), "Symbols");
  EXPECT_EQ(m.FileFolder(), stock);
  EXPECT_EQ(m.FileMask(), "*.ASC;*.TXT;*.PRN");
  EXPECT_EQ(Files(m), (std::vector<std::string>{"a.TXT", "b.asc", "c.PRN"}));
  EXPECT_FALSE(m.DirectoryListBox1->isEnabled());
  ASSERT_NE(m.Picture(), nullptr);

  // 'Print' with an empty preview prints nothing; with the preview it is a
  // job of its lines under its title.
  int printed = 0;
  std::vector<std::string> lines;
  // Stands in for the printer and reports success. It counts the jobs, so 0 after the first click
  // shows that an empty preview starts none.
  SetPrintHookForTests([&](const std::vector<std::string>& l, const QFont&) {
    ++printed;
    lines = l;
    return true;
  });
  m.BitBtn2->click();
  EXPECT_EQ(printed, 0);
  ClickFile(m, "a.TXT");
  // The CR LF pairs end the lines and are not shown, and the last one adds no empty third line.
  EXPECT_EQ(Preview(m), (std::vector<std::string>{"Date,Close", "1,2"}));
  EXPECT_TRUE(m.ComboBox1->isHidden());
  EXPECT_TRUE(m.Panel4->isHidden());
  EXPECT_EQ(m.RichEdit1->item(0)->foreground().color(), QColor(Qt::black));
  m.BitBtn2->click();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(lines, Preview(m));
  EXPECT_EQ(ProgramPrinter().docName(), "Document is printing ...");

  // Choosing the kind again enables the folder list; a kind of the table
  // sets its own folder, mask and state.
  ChooseKind(m, 0);
  EXPECT_TRUE(m.DirectoryListBox1->isEnabled());
  ChooseKind(m, 3);
  EXPECT_EQ(m.FileFolder(), ProgramFilePath("DYN"));
  EXPECT_EQ(m.FileMask(), "*.LMD");
  EXPECT_FALSE(m.DirectoryListBox1->isEnabled());
  ChooseKind(m, 1);
  EXPECT_EQ(m.FileFolder(), ProgramFilePath(""));
  EXPECT_EQ(m.FileMask(), "*.INF;*.DAT");
  EXPECT_TRUE(m.DirectoryListBox1->isEnabled());

  // An information file offers 'Symbols': red glyph lines, or black text.
  Write(ProgramFilePath("") + "n.INF", "\xD5\xD6\r\n");
  // n.INF was written after the folder was listed, so the list has to be re-read before the file
  // can be clicked.
  m.BitBtn3->click();
  ClickFile(m, "n.INF");
  EXPECT_FALSE(m.ComboBox1->isHidden());
  ASSERT_EQ(m.RichEdit1->count(), 1);
  EXPECT_EQ(m.RichEdit1->item(0)->foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(m.RichEdit1->item(0)->font().family(), "QoraFont");
  m.ComboBox1->setCurrentIndex(1);
  emit m.ComboBox1->activated(1);
  // The choice redraws the preview without a new click on the file. A count of one shows that the
  // line was replaced and not added again.
  ASSERT_EQ(m.RichEdit1->count(), 1);
  EXPECT_EQ(m.RichEdit1->item(0)->foreground().color(), QColor(Qt::black));

  // Closing frees the window.
  m.close();
  QApplication::processEvents();
  // Qt holds back deferred deletions in a processEvents call made outside a running event loop, so
  // they are delivered here by type; otherwise manager_ would still be set.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(manager_.isNull());
}

TEST_F(FileManagerTest, DeletingABradleyModelTakesItsTextAndPicture) {
  const std::string bradley = ProgramFilePath("BRADLEY");
  for (const char* name : {"m.BMD", "m.TXT", "n.BMD"}) Write(bradley + name, "x");
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(platform::NativePath(bradley + "m.BMP")), "BMP"));
  const std::string stock = ProgramFilePath("TIME_SET");
  // The two files share a base name, so deleting one can show that a stock chart, unlike a Bradley
  // model, takes no companions with it.
  for (const char* name : {"m.TXT", "m.ASC"}) Write(stock + name, "x");
  RUR_S36& m = Open();

  // Nothing selected: nothing asked.
  m.FileListBox1->clearSelection();
  m.BitBtn1->click();
  EXPECT_TRUE(dialogs_.Shown().empty());

  // A ".TXT" goes alone.
  ClickFile(m, "m.TXT");
  dialogs_.Answer(platform::mrYes);
  m.BitBtn1->click();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Do you want delete 1 files");
  EXPECT_EQ(dialogs_.Shown()[0].caption, "");
  EXPECT_FALSE(Exists(stock + "m.TXT"));
  EXPECT_TRUE(Exists(stock + "m.ASC"));
  EXPECT_EQ(Files(m), std::vector<std::string>{"m.ASC"});

  ChooseKind(m, 6);
  EXPECT_EQ(Files(m), (std::vector<std::string>{"m.BMD", "n.BMD"}));
  // No keeps every file; the list is re-read.
  ClickFile(m, "m.BMD");
  // Written after the list was filled, so finding it there after a No shows the re-reading.
  Write(bradley + "o.BMD", "x");
  dialogs_.Answer(platform::mrNo);
  m.BitBtn1->click();
  EXPECT_TRUE(Exists(bradley + "m.BMD"));
  EXPECT_EQ(Files(m), (std::vector<std::string>{"m.BMD", "n.BMD", "o.BMD"}));
  // Yes: the model with its companions; the preview is emptied.
  ClickFile(m, "o.BMD");
  ClickFile(m, "m.BMD", true);
  EXPECT_FALSE(Preview(m).empty());
  EXPECT_FALSE(m.Panel4->isHidden());
  // The earlier questions would otherwise stay in front, and Shown()[0] below would still be the
  // one about 1 file.
  dialogs_.ClearShown();
  dialogs_.Answer(platform::mrYes);
  m.BitBtn1->click();
  // Only the selected models are counted: the text says 2 although four files go, as m.TXT and
  // m.BMP leave with m.BMD. o.BMD has no companions, which must not stop its deletion.
  EXPECT_EQ(dialogs_.Shown()[0].text, "Do you want delete 2 files");
  for (const char* gone : {"m.BMD", "m.TXT", "m.BMP", "o.BMD"})
    EXPECT_FALSE(Exists(bradley + gone)) << gone;
  EXPECT_TRUE(Exists(bradley + "n.BMD"));
  EXPECT_EQ(Files(m), std::vector<std::string>{"n.BMD"});
  EXPECT_TRUE(Preview(m).empty());
}

}  // namespace
}  // namespace pendrel::test
