/*
 * Runs the shared dialogs, the help viewer, the HTML export and the information windows with
 * scripted answers in place of a user. A test queues an answer or a callback, calls the function
 * that opens the dialog, and the callback inspects the live window before returning its modal
 * result. Opening documents and printing go through hooks, so nothing leaves the test process and
 * the requests can be compared. Files are read and written in the fixture's program directory.
 */
#include <unistd.h>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeView>

#include <gtest/gtest.h>

#include "foundation/text/short_string.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/shared_dialogs.h"
#include "foundation/ui/table_dialog.h"
#include "foundation/ui/text_printing.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::TestDialogs;

class SharedWindows : public test::ProgramDirTest {
 protected:
  void SetUp() override {
    // The hook stands in for the desktop: it notes the document and returns launch_ok_, so a test
    // can make a launch fail. Documents must arrive without arguments. It captures this, so
    // TearDown has to remove it before the fixture is destroyed.
    platform::SetLaunchHookForTests(
        [this](const std::string& doc, const std::vector<std::string>& args) {
          launched_.push_back(doc);
          EXPECT_TRUE(args.empty());
          return launch_ok_;
        });
  }
  void TearDown() override {
    platform::SetLaunchHookForTests({});
    SetPrintHookForTests({});
  }
  std::vector<std::string> launched_;
  bool launch_ok_ = true;
  TestDialogs dialogs_;
};

// Answers the time-interval dialog after checking what it shows.
std::function<int(QWidget&)> DrivePeriod(int expect_unit, double expect_value, int unit,
                                         double value, int result = platform::mrOk) {
  // The arguments are captured by value, because the callback runs later, when the dialog opens
  // and this function has long returned.
  return [=](QWidget& w) {
    // A cast to a reference throws std::bad_cast if another window opened, so a wrong dialog fails
    // the test at once.
    auto& d = dynamic_cast<TDD_Period&>(w);
    EXPECT_EQ(d.ListBox1->currentRow(), expect_unit);
    EXPECT_NEAR(d.NumInp1->Value(), expect_value, 1e-9);
    // The unit is set before the number, so the number stands as given whatever a change of row
    // does to the field.
    d.ListBox1->setCurrentRow(unit);
    d.NumInp1->SetValue(value);
    return result;
  };
}

TEST_F(SharedWindows, TimeIntervalUnits) {
  // 600 days open in years, as 600 / 365.24219879 = 1.6427. Entering 2 stores 2 * 365.24219879 =
  // 730.48439758 days.
  double length = 600;
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = dynamic_cast<TDD_Period&>(w);
    EXPECT_EQ(d.windowTitle(), "Cycle");
    EXPECT_EQ(d.ListBox1->currentItem()->text(), "Years");
    EXPECT_NEAR(d.NumInp1->Value(), 600 / 365.24219879, 1e-12);
    EXPECT_TRUE(d.NumInp1->text().startsWith("1.6427")) << d.NumInp1->text().toStdString();
    d.NumInp1->SetValue(2);
    return platform::mrOk;
  });
  ASSERT_TRUE(EditTimeInterval(length, "Cycle"));
  EXPECT_NEAR(length, 730.48439758, 1e-9);

  length = 40;
  dialogs_.AnswerModal(DrivePeriod(TDD_Period::kDays, 40, TDD_Period::kBars, 10));
  ASSERT_TRUE(EditTimeInterval(length, "Cycle"));
  // A length in bars is stored as a negative number, which sets it apart from days: 10 bars become
  // -10.
  EXPECT_EQ(length, -10);

  length = 12;
  dialogs_.AnswerModal(
      DrivePeriod(TDD_Period::kDays, 12, TDD_Period::kWeeks, 3, platform::mrCancel));
  // The callback had already changed unit and value in the dialog; cancelling must keep them out
  // of length.
  EXPECT_FALSE(EditTimeInterval(length, "Cycle"));
  EXPECT_EQ(length, 12);

  struct Case {
    TDD_Period::Unit unit;
    double value, days;
  } cases[] = {{TDD_Period::kDays, 5, 5},     {TDD_Period::kWeeks, 3, 21},
               {TDD_Period::kHours, 36, 1.5}, {TDD_Period::kMinutes, 720, 0.5},
               {TDD_Period::kBars, 10, -10},  {TDD_Period::kYears, 1, 365.24219879}};
  // Units convert to days: 36 hours / 24 = 1.5 and 720 minutes / 1440 = 0.5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    EXPECT_DOUBLE_EQ(IntervalFromUnit(c.value, c.unit), c.days);
  }
}

TEST_F(SharedWindows, ChooseDirectory) {
  std::string folder = "unchanged";
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = dynamic_cast<TDD_Dir&>(w);
    EXPECT_EQ(d.windowTitle(), "Directory");
    // No folder given: the tree starts at the program folder, not at "/".
    EXPECT_EQ(d.Folder(), AddBackslash(platform::ProgramFolder()));
    return platform::mrCancel;
  });
  EXPECT_FALSE(ChooseDirectory("", folder));
  // Cancelling does not keep the caller's old text: the result is emptied, so callers must go by
  // the return value.
  EXPECT_EQ(folder, "");

  ASSERT_TRUE(QDir().mkpath(platform::ToQt(dir_.file("Work/Sub"))));
  dialogs_.AnswerModal([this](QWidget& w) {
    auto& d = dynamic_cast<TDD_Dir&>(w);
    // Folder() ends in a separator even when the starting path was given without one, and so does
    // the final result.
    EXPECT_EQ(d.Folder(), dir_.file("Work/"));
    EXPECT_EQ(d.Panel1->text(), platform::ToQt(dir_.file("Work/")));
    d.SetFolder(dir_.file("Work/Sub"));
    d.BitBtn1->click();
    return platform::mrOk;
  });
  ASSERT_TRUE(ChooseDirectory(dir_.file("Work"), folder));
  EXPECT_EQ(folder, dir_.file("Work/Sub/"));
}

TEST_F(SharedWindows, HtmlHelpModes) {
  EXPECT_EQ(ShowHtmlHelp("index.htm", true, 2), nullptr);
  EXPECT_TRUE(launched_.empty());
  EXPECT_TRUE(dialogs_.Shown().empty()) << "mode 2 does nothing";

  // Mode 0 hands the address to the desktop as a document, never a command.
  EXPECT_EQ(ShowHtmlHelp("https://example.org/a b;rm -rf", false, 0), nullptr);
  EXPECT_EQ(launched_, (std::vector<std::string>{"https://example.org/a b;rm -rf"}));
  // A refused launch still returns nullptr, and the user learns of it from a message that names
  // the address.
  launch_ok_ = false;
  ShowHtmlHelp("nowhere.htm", false, 0);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Can\"t get URL: nowhere.htm");
  launch_ok_ = true;

  // Mode 1 with a web address goes to the desktop's browser.
  launched_.clear();
  EXPECT_EQ(ShowHtmlHelp("https://example.org/help", true, 1), nullptr);
  EXPECT_EQ(launched_, (std::vector<std::string>{"https://example.org/help"}));
}

TEST_F(SharedWindows, HelpViewerShowsLocalPageAndKeepsTheBox) {
  ASSERT_TRUE(
      test::WriteFileBytes(dir_.file("help.htm"), "<html><body><p>Cycles help</p></body></html>"));
  EXPECT_FALSE(HelpDontShowAgain());

  // QPointer becomes null when the viewer is destroyed, so its end can be tested without touching
  // freed memory.
  QPointer<TWW_Html_Help> viewer = ShowHtmlHelp(dir_.file("help.htm"), true, 1);
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(viewer->windowTitle(), "Help");
  EXPECT_TRUE(viewer->WebBrowser1->toPlainText().contains("Cycles help"));
  EXPECT_EQ(viewer->Edit1->text(), platform::ToQt(dir_.file("help.htm")));
  EXPECT_TRUE(viewer->Panel1->isVisible());
  EXPECT_TRUE(launched_.empty());
  viewer->CheckBox1->setChecked(true);
  viewer->close();
  // No event loop runs here, so a deletion put off with deleteLater happens only when its event is
  // sent by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(viewer) << "the viewer frees itself";
  EXPECT_TRUE(HelpDontShowAgain());

  // Without the box offered, closing leaves the stored state alone. A
  // relative name is a page in the program folder.
  viewer = ShowHtmlHelp("help.htm", false, 1);
  ASSERT_TRUE(viewer);
  EXPECT_FALSE(viewer->Panel1->isVisible());
  EXPECT_TRUE(viewer->WebBrowser1->toPlainText().contains("Cycles help"));
  EXPECT_TRUE(launched_.empty());
  viewer->close();
  EXPECT_TRUE(HelpDontShowAgain());

  // A damaged settings file reads as the default.
  ASSERT_TRUE(
      test::WriteFileBytes(dir_.file(kHelpIniFileName), "\x01\x02[OPTIONS\r\nCheckBox1==x\r\n"));
  EXPECT_FALSE(HelpDontShowAgain());
}

TEST_F(SharedWindows, HtmlDocumentDialogWritesHtmAndOpensIt) {
  QTableWidget grid(1, 1);
  // The table takes ownership of the item. The angle brackets in its text must come out escaped,
  // or a browser would read them as a tag.
  grid.setItem(0, 0, new QTableWidgetItem("<cell>"));
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = dynamic_cast<TDHTML_PrintTable&>(w);
    EXPECT_TRUE(d.RadioButton2->isChecked());
    return platform::mrOk;
  });
  // The chosen name ends in .txt, yet the file is written as report.htm; the extension is
  // replaced. The plain name \"list\" below gains .htm in the same way.
  dialogs_.AnswerText(dir_.file("report.txt"));
  ASSERT_TRUE(ExportTableHtml(grid));
  const std::string html = test::ReadFileBytes(dir_.file("report.htm"));
  EXPECT_NE(html.find("&lt;cell&gt;"), std::string::npos);
  EXPECT_EQ(launched_, (std::vector<std::string>{dir_.file("report.htm")}));

  launched_.clear();
  QListWidget list;
  list.addItem("line");
  dialogs_.AnswerModal([](QWidget& w) {
    // RadioButton2, checked by default, opened the finished file. With RadioButton1 the file is
    // written but nothing is launched.
    dynamic_cast<TDHTML_PrintTable&>(w).RadioButton1->setChecked(true);
    return platform::mrOk;
  });
  dialogs_.AnswerText(dir_.file("list"));
  ASSERT_TRUE(ExportListBoxHtml(list));
  EXPECT_NE(test::ReadFileBytes(dir_.file("list.htm")).find("<td>line</td>"), std::string::npos);
  EXPECT_TRUE(launched_.empty());

  dialogs_.Answer(platform::mrCancel);
  EXPECT_FALSE(ExportListBoxHtml(list));
}

TEST_F(SharedWindows, InfoPopupAndInformationMemo) {
  QPointer<TWW_Info_Univerial> popup = ShowInfoPopup("Aspects", {"one", "two"}, "DejaVu Serif");
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->windowTitle(), "Aspects");
  EXPECT_EQ(popup->ListBox1->count(), 2);
  EXPECT_EQ(popup->ListBox1->font().family(), "DejaVu Serif");
  // The callback must be queued before the click, which opens the modal window and returns once it
  // closes. Pending() being 0 afterwards proves that the window did open.
  dialogs_.AnswerModal([](QWidget& w) {
    auto& d = dynamic_cast<TWW_TabInf&>(w);
    EXPECT_EQ(d.SuggestedName, "Aspects");
    return platform::mrCancel;
  });
  popup->BitBtn1->click();
  EXPECT_EQ(dialogs_.Pending(), 0u);
  popup->close();

  RUR_StpInfo memo;
  memo.Memo1->setPlainText("first\nsecond");
  std::vector<std::string> printed;
  // The hook writes to locals of this test and TearDown clears it. Returning true reports the
  // print as done, and the memo's text arrives split at its line breaks.
  SetPrintHookForTests([&](const std::vector<std::string>& lines, const QFont& font) {
    printed = lines;
    EXPECT_EQ(font.family(), memo.Memo1->font().family());
    return true;
  });
  memo.BitBtn1->click();
  EXPECT_EQ(printed, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace pendrel
