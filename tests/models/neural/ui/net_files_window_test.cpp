// The workspace frame's net files through its buttons, offscreen: "Save
// Neural Net" with the save dialog, "Save As" keeping the model's name, a
// failed save keeping the old set, the set loaded back (one step trained),
// the price events and criteria files, and the saved-net browser with its
// filter and its delete.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "foundation/ui/ask_yes.h"
#include "models/neural/ui/net_file_dialogs.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/net_files.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// A failed read is recorded with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The caller then goes on with whatever the string holds.
std::string ReadAll(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadFileBytes(path, bytes)) << path;
  return bytes;
}

// The frame is declared last so that it is destroyed first. Init hands it the address of `results`
// and of the fixture's table and profile, which must all outlive it.
class NetFilesWindowTest : public WorkspaceFixture {
 protected:
  void Start(TTPD_NN_Window& f, int bars) {
    // A test may start several windows on the same table and profile. The bars are loaded for the
    // first one only, so a second window sees the same history and the `bars` passed with it is
    // ignored.
    if (table.History().BarCount() == 0) {
      Load(bars);
      // The LBC is put at four fifths of the bars, so 200 bars place it at bar 160.
      profile.SetLbc(Moment(bars * 4 / 5));
      ASSERT_TRUE(table.FillBars(false, false));
    }
    f.Init({&table, nullptr, &profile, nullptr, &results});
    f.BuildTimeAxis();
  }
  // A model trained a few steps.
  void Trained(TTPD_NN_Window& f) {
    ASSERT_TRUE(f.Model->AddOutput(UpDown(1)));
    ASSERT_TRUE(f.Model->AddOutput(UpDown(2, true)));
    f.Model->SetCriteria(YesNoCriteria(3));
    f.Model->StepsWithoutSender = 5;
    f.SpeedButton1Click(false);
    ASSERT_EQ(f.Model->Calculated, 1);
    // The timer's handler is called by hand instead of being waited for, here and before later
    // checks of which buttons are enabled.
    f.Timer1Timer();
  }
  // The save dialog's answer: the author, a memo and OK.
  void AnswerWriteDialog(const std::string& author, const std::string& memo) {
    // This only queues an answer. The lambda runs later, when the save opens the dialog, so it
    // holds copies of the two strings. The cast is to a reference and throws if another kind of
    // dialog comes up.
    dialogs.AnswerModal([author, memo](QWidget& w) {
      auto& d = dynamic_cast<TWWPD_NN_Write&>(w);
      d.Edit1->setText(platform::ToQt(author));
      d.Memo1->setPlainText(platform::ToQt(memo));
      // Entry 1 of the list is bit 1 of RecommendedStrategies, which the first test reads back
      // from the block.
      d.CheckListBox1->SetChecked(1, true);
      d.BitBtn1->click();
      return d.property("modalResult").toInt();
    });
  }
  // File names are appended straight to this path, so it has to end in a separator.
  std::string Dir() const { return NetFolder(); }

  TPD_NN_InfoWindow results;
  platform::TestDialogs dialogs;
  TTPD_NN_Window frame;
};

TEST_F(NetFilesWindowTest, SaveSaveAsAndALaterSaveWithoutDialog) {
  Start(frame, 200);
  Trained(frame);
  frame.Model->Caption = std::string(60, 'k');
  EXPECT_TRUE(frame.SpeedButton12->isEnabled());
  EXPECT_FALSE(frame.BitBtn509->isEnabled()) << "no name to keep yet";

  // A cancelled file dialog saves nothing.
  dialogs.AnswerText("", mrCancel);
  frame.SpeedButton12->click();
  EXPECT_FALSE(std::filesystem::exists(Dir() + "a.nn1"));

  // Any extension gives the three files; the dialog fills the header.
  dialogs.AnswerText(Dir() + "a.xyz");
  // Queued answers are used in order: the file dialog takes the path, then the header dialog takes
  // this one. Swapping the two calls would give each dialog the wrong kind of answer.
  AnswerWriteDialog("Ann", std::string(2000, 'm'));
  frame.SpeedButton12->click();
  for (const char* ext : {".nn1", ".nn2", ".nn3"})
    EXPECT_TRUE(std::filesystem::exists(Dir() + "a" + ext)) << ext;
  EXPECT_EQ(frame.Model->NetFileName, Dir() + "a.nn1");
  const TNetSettingsBlock& block = frame.Model->Net->Block;
  EXPECT_EQ(block.Author, "Ann");
  // The memo was typed with 2000 characters and only 1500 are kept.
  EXPECT_EQ(block.Memo.size(), 1500u);
  EXPECT_TRUE(block.RecommendedStrategies.test(1));
  EXPECT_NEAR(block.OptimalTrainingInterval, frame.Model->TrainingIntervalDays(), 1e-9);
  // The minimum is derived from the optimum: an optimal interval of 100 days would give 66.
  EXPECT_NEAR(block.MinTrainingInterval, 0.66 * block.OptimalTrainingInterval, 1e-9);
  EXPECT_DOUBLE_EQ(block.Lbc, profile.Lbc());
  // The folder is scanned from disk, which shows that the author reached the files and not just
  // the block in memory.
  const std::vector<TNNInfo> listed = ScanNetFolder(Dir());
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].Block.Author, "Ann");

  // "Save As" writes a copy and keeps the name.
  frame.Timer1Timer();
  ASSERT_TRUE(frame.BitBtn509->isEnabled());
  dialogs.AnswerText(Dir() + "b.nn1");
  AnswerWriteDialog("Bob", "");
  frame.BitBtn509->click();
  EXPECT_TRUE(std::filesystem::exists(Dir() + "b.nn3"));
  EXPECT_EQ(frame.Model->NetFileName, Dir() + "a.nn1");

  // A cancelled "Save As" dialog changes nothing.
  dialogs.AnswerText(Dir() + "c.nn1");
  // The file name is accepted here; it is the header dialog after it that is cancelled. Nothing
  // may have been written by then.
  dialogs.Answer(mrCancel);
  frame.BitBtn509->click();
  EXPECT_FALSE(std::filesystem::exists(Dir() + "c.nn1"));
  // The author comes from the earlier "Save As": it changed the model's own block, although the
  // model's file name stayed a.nn1.
  EXPECT_EQ(frame.Model->Net->Block.Author, "Bob");

  // A later save goes to the former name, without a dialog.
  dialogs.ClearShown();
  // One old file is removed first, because its return proves that the save wrote to the former
  // name. Checking a file that was still there would prove nothing.
  std::filesystem::remove(Dir() + "a.nn2");
  frame.SpeedButton12->click();
  EXPECT_TRUE(dialogs.Shown().empty());
  EXPECT_TRUE(std::filesystem::exists(Dir() + "a.nn2"));
  // No queued answer is left over, so each expected dialog did open.
  EXPECT_EQ(dialogs.Pending(), 0u);
}

TEST_F(NetFilesWindowTest, FailedSaveKeepsTheOldSetAndSaysSo) {
  Start(frame, 200);
  Trained(frame);
  dialogs.AnswerText(Dir() + "a.nn1");
  AnswerWriteDialog("Ann", "first");
  frame.SpeedButton12->click();
  const std::string nn1 = ReadAll(Dir() + "a.nn1"), nn2 = ReadAll(Dir() + "a.nn2"),
                    nn3 = ReadAll(Dir() + "a.nn3");
  // The model is changed and trained again so that a new set would differ from the old one.
  // Without this the byte comparisons could pass even if the files had been overwritten.
  frame.Model->Caption = "changed";
  frame.Model->StepsWithoutSender = 3;
  frame.SpeedButton1Click(false);
  dialogs.ClearShown();
  // The switch stays on after the call, so it is turned off right after the click. An ASSERT
  // between the two lines could leave the test early with renames still failing.
  platform::SetFailRenameForTests(true);
  frame.SpeedButton12->click();
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(ReadAll(Dir() + "a.nn1"), nn1);
  EXPECT_EQ(ReadAll(Dir() + "a.nn2"), nn2);
  EXPECT_EQ(ReadAll(Dir() + "a.nn3"), nn3);
  // The model already has a name, so no save dialog is expected and the one dialog shown is the
  // error message.
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_NE(dialogs.Shown()[0].text.find("could not be saved"), std::string::npos);
}

TEST_F(NetFilesWindowTest, LoadedSetTrainsOneStepAndBringsBackItsSettings) {
  Start(frame, 200);
  Trained(frame);
  // A caption of 60 characters goes in and 50 come back after the load.
  frame.Model->Caption = std::string(60, 'k');
  frame.Model->Outputs[1]->NNColor = 0x00AA00;
  frame.SpinEdit3->setValue(6);
  frame.CheckBox_SSc->setChecked(true);
  ASSERT_TRUE(frame.SaveNetFiles(Dir() + "a.nn1", true));

  TTPD_NN_Window other;
  Start(other, 200);
  // This value differs from the 0 that a template load sets, so the test can tell whether the load
  // touched the field.
  other.SpinEdit2->setValue(5);
  ASSERT_TRUE(other.LoadNet(Dir() + "a.nn1", false, true));
  EXPECT_EQ(other.Model->TotalSteps, 3001) << "3000 and the one step trained on load";
  EXPECT_EQ(other.Model->Calculated, 1);
  ASSERT_EQ(other.Model->Outputs.size(), 2u);
  EXPECT_EQ(other.Model->Outputs[1]->NNColor, 0x00AA00u);
  EXPECT_EQ(other.Model->Criteria.Count(), 3);
  EXPECT_EQ(other.Model->Caption, std::string(50, 'k'));
  EXPECT_EQ(other.SpinEdit3->value(), 6);
  EXPECT_TRUE(other.CheckBox_SSc->isChecked());
  EXPECT_EQ(other.SpinEdit2->value(), 5) << "not a template: the occurrence stays";
  EXPECT_EQ(other.Model->NetFileName, Dir() + "a.nn1");
  // The load also calculates the net: the first output has one result for each entry of the time
  // axis.
  EXPECT_EQ(other.Model->Results[0]->NNAll.Count(), other.Model->TimeAxis.Count());
  EXPECT_EQ(other.CheckListBox1->count(), 2);

  TTPD_NN_Window templ;
  Start(templ, 200);
  // The same file and the same starting value as above, but loaded as a template: now the 5
  // becomes 0.
  templ.SpinEdit2->setValue(5);
  ASSERT_TRUE(templ.LoadNet(Dir() + "a.nn1", true, true));
  EXPECT_EQ(templ.SpinEdit2->value(), 0);
}

TEST_F(NetFilesWindowTest, PriceEventsAndCriteriaFiles) {
  Start(frame, 200);
  Trained(frame);
  dialogs.AnswerText(ProgramFilePath("Lib") + "events.txt");
  frame.SpeedButton14->click();
  // The typed extension is replaced, so events.txt becomes events.nn_out. The message must name
  // the file really written, not the one typed.
  const std::string nn_out = ProgramFilePath("Lib") + "events.nn_out";
  ASSERT_TRUE(std::filesystem::exists(nn_out));
  ASSERT_FALSE(dialogs.Shown().empty());
  EXPECT_EQ(dialogs.Shown().back().text, "File " + nn_out + " has been created!");
  EXPECT_EQ(dialogs.Shown().back().caption, "");

  dialogs.AnswerText(ProgramFilePath("Lib") + "criteria");
  frame.SpeedButton16->click();
  // A name typed without an extension gets .hyp.
  EXPECT_TRUE(std::filesystem::exists(ProgramFilePath("Lib") + "criteria.hyp"));

  TTPD_NN_Window other;
  Start(other, 200);
  // The second model starts with one output, four criteria and a file name, all different from the
  // first model's. This shows what loading the events replaces (the outputs), keeps (the criteria)
  // and clears (the name).
  ASSERT_TRUE(other.Model->AddOutput(UpDown(5)));
  other.Model->SetCriteria(YesNoCriteria(4));
  other.Model->NetFileName = "x.nn1";
  dialogs.AnswerText(nn_out);
  other.SpeedButton13Click();
  ASSERT_EQ(other.Model->Outputs.size(), 2u);
  EXPECT_EQ(other.Model->Outputs[0]->FullName, UpDown(1).FullName);
  EXPECT_EQ(other.Model->Criteria.Count(), 4) << "the criteria stay";
  EXPECT_TRUE(other.Model->NetFileName.empty());
  // The net must follow the new outputs: two, not the one it had before.
  EXPECT_EQ(other.Model->Net->OutputCount(), 2);
}

TEST_F(NetFilesWindowTest, BrowserFiltersDeletesOnYesAndOpensTheChoice) {
  Start(frame, 200);
  Trained(frame);
  // Three sets are saved with different strategy bits: bit 2 for long.nn1, bit 0 for short.nn1 and
  // none for zz_none.nn1. The browser's filter is tested against these.
  frame.Model->Net->Block.RecommendedStrategies.set(2);
  ASSERT_TRUE(frame.SaveNetFiles(Dir() + "long.nn1", true));
  frame.Model->Net->Block.RecommendedStrategies.reset();
  frame.Model->Net->Block.RecommendedStrategies.set(0);
  ASSERT_TRUE(frame.SaveNetFiles(Dir() + "short.nn1", true));
  frame.Model->Net->Block.RecommendedStrategies.reset();
  ASSERT_TRUE(frame.SaveNetFiles(Dir() + "zz_none.nn1", true));
  std::filesystem::remove(Dir() + "zz_none.nn3");

  TTPD_NN_Window other;
  Start(other, 200);
  // This answer runs while the browser is open, and its DeleteClick calls open further dialogs.
  // Their answers are queued after this one, in the loop below, so that the browser takes its own
  // answer first.
  dialogs.AnswerModal([this](QWidget& w) {
    auto& b = dynamic_cast<TWWPD_NN_Read&>(w);
    EXPECT_EQ(b.StringGrid1->rowCount(), 2) << "a set without its .nn3 is not listed";
    EXPECT_FALSE(b.StringGrid1->isHidden());
    // Index 1 turns the filter on and index 0 turns it off. Only bit 0 passes at first, which
    // leaves short.nn1 out of the two sets.
    b.ComboBox1->setCurrentIndex(1);
    b.FillGrid();
    EXPECT_EQ(b.StringGrid1->rowCount(), 1) << "only \"Short\" is checked at first";
    EXPECT_EQ(FromQt(b.StringGrid1->item(0, 1)->text()), "short.nn1");
    b.ComboBox1->setCurrentIndex(0);
    b.FillGrid();
    b.Timer1Timer();
    // Without a selected row there is nothing to open. The handler has to run again after the
    // selection for the buttons to follow it.
    EXPECT_FALSE(b.BitBtn1->isEnabled());
    b.SelectRow(0);
    b.Timer1Timer();
    EXPECT_TRUE(b.BitBtn4->isEnabled());
    EXPECT_EQ(b.ChosenName(), "long.nn1");
    EXPECT_EQ(FromQt(b.ListBox2->item(1)->text()), "Author: ");
    // A result of 0 from rfind with start 0 means that the text begins with this prefix; the rest
    // of the line is not checked.
    EXPECT_EQ(FromQt(b.ListBox3->item(3)->text()).rfind("Available ", 0), 0u);
    EXPECT_TRUE(b.GroupBox4->isHidden()) << "no description page";
    // Anything but "YES" deletes nothing.
    b.DeleteClick();
    // The two calls use up the answers "no" and "YES ", whose trailing space is enough to refuse.
    // The third call, on row 1, gets "yes".
    b.DeleteClick();
    EXPECT_EQ(b.Nets.size(), 2u);
    b.SelectRow(1);
    b.DeleteClick();
    EXPECT_EQ(b.Nets.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(Dir() + "short.nn1"));
    EXPECT_TRUE(std::filesystem::exists(Dir() + "zz_none.nn1")) << "only the listed set goes";
    b.SelectRow(0);
    // This box asks for the set to be opened as a template, which is why SpinEdit2 goes from 4 to
    // 0 at the end.
    b.CheckBox1->setChecked(true);
    b.BitBtn1->click();
    return b.property("modalResult").toInt();
  });
  // The type-YES dialog upper-cases what is typed: "no" and "YES " delete
  // nothing, "yes" deletes.
  for (const char* typed : {"no", "YES ", "yes"}) {
    dialogs.AnswerModal([typed](QWidget& w) {
      auto& ask = dynamic_cast<TWWAsk_Yes&>(w);
      // The text is sent as key presses rather than set directly, so that the field handles it as
      // typed input.
      QTest::keyClicks(ask.MaskEdit1, typed);
      ask.BitBtn1->click();
      return ask.property("modalResult").toInt();
    });
  }
  other.SpinEdit2->setValue(4);
  other.Timer1Timer();
  ASSERT_TRUE(other.SpeedButton10->isEnabled());
  other.SpeedButton10->click();
  EXPECT_EQ(dialogs.Pending(), 0u);
  EXPECT_EQ(other.Model->NetFileName, Dir() + "long.nn1");
  EXPECT_EQ(other.SpinEdit2->value(), 0) << "opened as a template";
  EXPECT_EQ(other.Model->TotalSteps, 3001);
}

TEST_F(NetFilesWindowTest, DescriptionPageIsShownAsPlainLocalText) {
  Start(frame, 200);
  Trained(frame);
  ASSERT_TRUE(frame.SaveNetFiles(Dir() + "doc.nn1", true));
  // The page is found by the set's name: doc.nn1 goes with Doc/doc.htm below the net folder.
  std::filesystem::create_directories(Dir() + "Doc");
  std::ofstream(Dir() + "Doc/doc.htm")
      << "<html><body><p>About this net</p>"
         "<img src=\"http://example.invalid/a.png\"></body></html>";
  TWWPD_NN_Read browser;
  browser.Scan(Dir());
  ASSERT_EQ(browser.StringGrid1->rowCount(), 1);
  browser.SelectRow(0);
  EXPECT_FALSE(browser.GroupBox4->isHidden());
  EXPECT_TRUE(browser.WebBrowser1->isReadOnly());
  EXPECT_TRUE(browser.WebBrowser1->toPlainText().contains("About this net"));
  // The page refers to an image on the network. An invalid result means that the browser supplies
  // no data for it, while the text is still shown.
  EXPECT_FALSE(
      browser.WebBrowser1
          ->loadResource(QTextDocument::ImageResource, QUrl("http://example.invalid/a.png"))
          .isValid());
}

}  // namespace
}  // namespace pendrel::test
