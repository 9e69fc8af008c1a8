#include "platform/dialogs.h"
#include "platform/open_files_dialog.h"

#include <QFileDialog>
#include <QLabel>

#include <gtest/gtest.h>

namespace pendrel::platform {
namespace {

TEST(Dialogs, MessageBoxTakesQueuedAnswersAndRecordsWhatWasShown) {
  TestDialogs dialogs;
  dialogs.Answer(mrYes);
  dialogs.Answer(mrNo);
  EXPECT_EQ(MessageBox("Do you want to close strategies?", "Pendrel", MsgButtons::YesNo), mrYes);
  EXPECT_EQ(MessageBox("Second?", "Q", MsgButtons::YesNo), mrNo);
  // Nothing queued: Cancel where there is one, No for yes/no, OK for a note.
  EXPECT_EQ(MessageBox("x", "c", MsgButtons::YesNoCancel), mrCancel);
  EXPECT_EQ(MessageBox("x", "c", MsgButtons::YesNo), mrNo);
  ShowMessage("Done!");
  ASSERT_EQ(dialogs.Shown().size(), 5u);
  EXPECT_EQ(dialogs.Shown()[0].text, "Do you want to close strategies?");
  EXPECT_EQ(dialogs.Shown()[1].caption, "Q");
  EXPECT_EQ(dialogs.Shown()[4].text, "Done!");
  EXPECT_EQ(dialogs.Pending(), 0u);
}

// The test programs keep an answering object for the whole run, so a dialog
// that no test expected answers instead of blocking; a test's own object
// answers while it lives, and the outer one answers again after it.
TEST(Dialogs, AnsweringObjectsNest) {
  TestDialogs outer;
  ShowMessage("first");
  {
    TestDialogs inner;
    inner.Answer(mrNo);
    EXPECT_EQ(MessageBox("inner", "c", MsgButtons::YesNoCancel), mrNo);
    EXPECT_EQ(inner.Shown().size(), 1u);
  }
  EXPECT_TRUE(DialogsInTestMode());
  ShowMessage("second");
  ASSERT_EQ(outer.Shown().size(), 2u);
  EXPECT_EQ(outer.Shown()[1].text, "second");
}

TEST(Dialogs, FileInputColourAndFolderAnswers) {
  TestDialogs dialogs;
  dialogs.AnswerText("/tmp/prices.txt");
  dialogs.AnswerText("", mrCancel);
  dialogs.AnswerText("My header");
  dialogs.AnswerColor(clRed);
  dialogs.AnswerText("/tmp");
  EXPECT_EQ(OpenFileDialog("Open Price History File", "/tmp", "Text (*.txt)"), "/tmp/prices.txt");
  EXPECT_EQ(SaveFileDialog("Save", "/tmp/a.txt", "Text (*.txt)"), std::nullopt);
  std::string header = "old";
  EXPECT_TRUE(InputQuery("Header", "Enter the header", header));
  EXPECT_EQ(header, "My header");
  EXPECT_EQ(ColorDialog(clBlack), clRed);
  EXPECT_EQ(FolderDialog("Folder", "/"), "/tmp");
  // An unanswered input keeps the value.
  EXPECT_FALSE(InputQuery("Header", "Enter the header", header));
  EXPECT_EQ(header, "My header");
  EXPECT_EQ(InputBox("Name", "Enter a name", "No Name 1"), "No Name 1");
  ASSERT_EQ(dialogs.Shown().size(), 7u);
  EXPECT_EQ(dialogs.Shown()[0].kind, DialogKind::OpenFile);
  EXPECT_EQ(dialogs.Shown()[0].caption, "Open Price History File");
  EXPECT_EQ(dialogs.Shown()[3].kind, DialogKind::Color);
}

// The several-files dialog answers the test switch as the one-file dialog
// does: the answer's lines are the paths (blank lines dropped), Cancel
// gives none, and a shown answer puts a dialog on the screen that takes
// several existing files.
TEST(Dialogs, SeveralFilesComeOnePerLineOfTheAnswer) {
  TestDialogs dialogs;
  dialogs.AnswerText("/w/Oil.wpd\n\n/w/Gold.wpd\n");
  dialogs.AnswerText("/w/Oil.wpd", mrCancel);
  dialogs.AnswerText("");
  bool looked = false;
  dialogs.AnswerShown(
      [&looked](QWidget& shown) {
        looked = true;
        auto* dialog = qobject_cast<QFileDialog*>(&shown);
        EXPECT_NE(dialog, nullptr);
        if (dialog != nullptr) {
          EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
        }
        EXPECT_EQ(shown.windowTitle(), "PD Worksheet");
        return static_cast<int>(mrOk);
      },
      "/w/Oil.wpd");
  EXPECT_EQ(OpenFilesDialog("PD Worksheet", "/w", "PD Worksheet (*.wpd)"),
            (std::vector<std::string>{"/w/Oil.wpd", "/w/Gold.wpd"}));
  EXPECT_TRUE(OpenFilesDialog("PD Worksheet", "/w", "PD Worksheet (*.wpd)").empty());
  EXPECT_TRUE(OpenFilesDialog("PD Worksheet", "/w", "PD Worksheet (*.wpd)").empty());
  EXPECT_EQ(OpenFilesDialog("PD Worksheet", "/w", "PD Worksheet (*.wpd)"),
            std::vector<std::string>{"/w/Oil.wpd"});
  EXPECT_TRUE(looked);
  ASSERT_EQ(dialogs.Shown().size(), 4u);
  EXPECT_EQ(dialogs.Shown()[0].kind, DialogKind::OpenFile);
}

TEST(Dialogs, ModalRunIsDrivenByTheTest) {
  TestDialogs dialogs;
  QLabel window;
  window.setWindowTitle("Options");
  dialogs.AnswerModal([](QWidget& w) {
    w.setProperty("touched", true);
    return static_cast<int>(mrOk);
  });
  EXPECT_EQ(ExecModal(window), mrOk);
  EXPECT_TRUE(window.property("touched").toBool());
  EXPECT_EQ(ExecModal(window), mrCancel);
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "QLabel");
  EXPECT_EQ(dialogs.Shown()[0].text, "Options");
}

}  // namespace
}  // namespace pendrel::platform
