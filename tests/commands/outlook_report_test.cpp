// The outlook report through the main window's "Back Testing" >
// "Pendrel Outlook": the chooser, the runs at the drawn borders (the macro
// commands a recording handler), the page with its pictures, and what is
// put back afterwards.
#include "scripts/ui/outlook_report.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/math/uniform_random.h"
#include "foundation/ui/price_index_frame.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "scripts/script_header.h"
#include "scripts/style_files.h"
#include "scripts/ui/solution_progress_window.h"
#include "scripts/ui/solution_runner.h"
#include "shell/lbc_profile.h"
#include "shell/solution_style.h"

namespace pendrel {
namespace {

// Runs the report through its menu item while the save dialog, the chooser, the macro command and
// the opening of the finished page are answered by the test. SetUp writes the scripts and style
// files and sets the hooks, Prepare shows the main window with its bars and registers the report,
// and Outlook queues the dialog answers and triggers the item. The hooks fill borders_, variants_,
// final_ and opened_, which the tests compare with lbc_ and before_ once the item has returned.
// Prepare must run before Outlook, which looks for the item in the window that Prepare shows.
class OutlookReportTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    std::filesystem::create_directories(platform::NativePath(SolutionsFolder()));
    // The one script with a macro command, so a run of it reaches the hook below; its menu of two
    // variants fills ComboBoxMenu in the chooser.
    Write(SolutionsFolder() + "fixture.pd",
          "VARIANT_MENU:One@Two\r\nMODEL_BACK_TESTED\r\nRunMacro@CMD@ @Stage\r\n");
    Write(SolutionsFolder() + "plain.pd", "VARY_TARGET\r\nVARIANT_MULTISELECTION\r\n");
    Write(SolutionsFolder() + "documented.pd", "VARIANT_MULTISELECTION\r\n");
    std::filesystem::create_directories(platform::NativePath(ProgramFilePath("Solutions/Doc")));
    // Shares its base name with documented.pd, which is how the chooser comes to show this page
    // instead of the generated Temp$.htm.
    Write(ProgramFilePath("Solutions/Doc") + "documented.htm", "<p>Documented</p>");
    T_PD_All_Options named;
    named.Name = "Swing";
    ASSERT_TRUE(SaveStyleFile(named, SolutionsFolder() + "swing.pdo"));
    Write(SolutionsFolder() + "bare.pdo", std::string(1, '\x02') + "x\r\n");

    SolutionQueuePump() = [] {};
    // Reads the LBC from the main window at the moment of the call, so borders_ holds what a
    // script would see during its run.
    SolutionRunHooks().RunMacroCommand = [this](TSolutionRun& run, const std::string&) {
      borders_.push_back(window_->LbcProfile()->Lbc());
      variants_.push_back(run.Options.VariantNumber);
      final_.push_back(run.Options.FinalForecast);
      // Spoils the global style in each run, so the later comparison with before_ holds only if
      // the report puts the style back.
      CurrentSolutionStyle().Name = "Changed by the script";
    };
    platform::SetLaunchHookForTests(
        [this](const std::string& doc, const std::vector<std::string>&) {
          opened_.push_back(doc);
          return true;
        });
    // A fixed seed makes draws from this generator repeatable from one test run to the next.
    ProgramRandom().Seed(7);
  }
  // The main window with `bars` filled bars and the LBC on bar `lbc_bar`.
  void Prepare(int bars, int lbc_bar) {
    TForm1& w = ShownWithTable(bars);
    w.BarTable().BarsFilled = true;
    const TTime_Set& h = w.BarTable().History();
    lbc_ = h.Bar(lbc_bar)->Moment;
    w.LbcProfile()->SetLbc(lbc_);
    before_.Name = "Before";
    CurrentSolutionStyle() = before_;
    RegisterOutlookReport();
    InstallMainWindowCommands(w);
    // The timer handler refreshes the enabled state of the menu items, so it comes after the
    // registration and the commands; Outlook asserts that the item is enabled.
    w.Timer1Timer();
  }
  void TearDown() override {
    // The hook captures this test object and must not outlive it.
    platform::SetLaunchHookForTests(nullptr);
    MainWindowTestBase::TearDown();
  }
  void Write(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));
  }
  // The menu item, the save dialog answered with `page` and the chooser
  // driven by `drive` (its result the chooser's).
  void Outlook(const std::string& page, std::function<int(TWWPD_T_Solutions_Preview&)> drive) {
    QAction* item = window_->findChild<QAction*>("PendrelOutlook1");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    // Both answers have to be queued first, because the dialogs run inside trigger().
    dialogs_.AnswerText(page);
    dialogs_.AnswerModal([drive](QWidget& w) {
      // A cast to a reference throws std::bad_cast if some other dialog asks for the answer.
      auto& chooser = dynamic_cast<TWWPD_T_Solutions_Preview&>(w);
      chooser.show();
      return drive(chooser);
    });
    item->trigger();
  }
  // Sets the row and then calls the click handler itself, since a row set by code is no mouse
  // click. An unknown name records a failure and gives -1.
  static int Select(TWWPD_T_Solutions_Preview& c, const std::string& name) {
    for (int i = 0; i < c.ListBox1->count(); ++i)
      if (platform::FromQt(c.ListBox1->item(i)->text()) == name) {
        c.ListBox1->setCurrentRow(i);
        c.ListBox1Click();
        return i;
      }
    ADD_FAILURE() << name;
    return -1;
  }

  // lbc_ and before_ hold the state from before the report. The next three vectors grow together,
  // one entry for each macro command, so equal positions belong to the same run.
  double lbc_ = 0;
  T_PD_All_Options before_;
  std::vector<double> borders_;
  std::vector<std::int32_t> variants_;
  std::vector<bool> final_;
  std::vector<std::string> opened_;
};

TEST_F(OutlookReportTest, ChooserListsDescribesAndOffersOkByTheTestingBars) {
  Prepare(200, 100);
  Outlook(dir_.file("Reports/o.htm"), [this](TWWPD_T_Solutions_Preview& c) {
    EXPECT_EQ(c.windowTitle(), "Pendrels Outlook Report");
    // Owned by the main window, so it opens centred on it and above it.
    EXPECT_EQ(c.parentWidget(), &*window_);
    EXPECT_EQ(c.TestingBars(), 100);
    EXPECT_EQ(c.SpinEditShifts->value(), 10);
    EXPECT_EQ(c.SpinEditBefore->value(), 50);
    EXPECT_EQ(c.SpinEditAfter->value(), 100);
    EXPECT_EQ(c.SpinEditWidth->value(), 450);
    EXPECT_EQ(c.SpinEditHeight->value(), 250);
    EXPECT_EQ(c.CheckListBox1->count(), 2);
    EXPECT_EQ(c.StyleItemText(0), "bare.pdo");
    EXPECT_EQ(c.StyleItemText(1), "Swing (swing.pdo)");
    // Called directly so that the state of the OK button is worked out at once, without waiting
    // for a tick.
    c.Timer1Timer();
    EXPECT_FALSE(c.BitBtn1->isEnabled()) << "no script chosen";

    Select(c, "plain.pd");
    // No page and no HTML_INFO@: the generated heading; the check list.
    EXPECT_EQ(c.ShownPage(), ProgramFilePath("Solutions/Doc") + "Temp$.htm");
    EXPECT_TRUE(c.WebBrowser1->toPlainText().contains("Pendrel: plain.pd"));
    EXPECT_FALSE(c.CheckListBoxMenu->isHidden());
    EXPECT_TRUE(c.TargetShown());
    Select(c, "documented.pd");
    // A description page: shown, and no check list.
    EXPECT_EQ(c.ShownPage(), ProgramFilePath("Solutions/Doc") + "documented.htm");
    EXPECT_TRUE(c.CheckListBoxMenu->isHidden());
    EXPECT_FALSE(c.TargetShown());
    Select(c, "fixture.pd");
    EXPECT_FALSE(c.Panel3->isHidden());
    EXPECT_EQ(c.ComboBoxMenu->count(), 2);
    // 100 testing bars: 20 shifts leave 5 each, 21 fewer.
    for (const auto& [shifts, ok] : {std::pair{10, true}, {20, true}, {21, false}}) {
      c.SpinEditShifts->setValue(shifts);
      c.Timer1Timer();
      EXPECT_EQ(c.BitBtn1->isEnabled(), ok) << shifts;
    }
    c.BitBtn2->click();
    // Hands the result of the clicked button back as the answer of the modal call.
    return c.property("modalResult").toInt();
  });
  EXPECT_TRUE(borders_.empty());
  EXPECT_FALSE(std::filesystem::exists(platform::NativePath(dir_.file("Reports/o.htm"))));
}

TEST_F(OutlookReportTest, RunsAtEachDrawnBorderAndPutsTheLbcAndStyleBack) {
  Prepare(200, 100);
  // The dot in the folder name must not be taken for the start of an extension, and the capitals
  // of "Outlook.HTM" are expected in lower case on disk.
  const std::string folder = dir_.file("My.Reports");
  std::filesystem::create_directories(platform::NativePath(folder));
  Outlook(folder + "/Outlook.HTM", [](TWWPD_T_Solutions_Preview& c) {
    Select(c, "fixture.pd");
    c.ComboBoxMenu->setCurrentIndex(1);
    c.SpinEditShifts->setValue(3);
    c.SpinEditWidth->setValue(120);
    c.SpinEditHeight->setValue(80);
    c.Timer1Timer();
    EXPECT_TRUE(c.BitBtn1->isEnabled());
    c.BitBtn1->click();
    return c.property("modalResult").toInt();
  });
  // Three shifts are asked for, but one or two runs are accepted as well, so the checks below go
  // by borders_.size().
  ASSERT_FALSE(borders_.empty());
  EXPECT_LE(borders_.size(), 3u);
  const TTime_Set& h = window_->BarTable().History();
  for (const double border : borders_) {
    EXPECT_GE(border, h.Bar(100)->Moment);
    // Bar 175 as the upper limit leaves at least 25 of the 200 bars after each border.
    EXPECT_LE(border, h.Bar(175)->Moment);
  }
  // The variant number counts from 0: index 1 is the second menu entry, "Two".
  EXPECT_EQ(variants_, std::vector<std::int32_t>(borders_.size(), 1));
  EXPECT_EQ(final_, std::vector<bool>(borders_.size(), false));
  EXPECT_EQ(window_->LbcProfile()->Lbc(), lbc_);
  EXPECT_EQ(CurrentSolutionStyle(), before_);
  const std::string page = folder + "/outlook.htm";
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_NE(opened_[0].find("outlook.htm"), std::string::npos);
  std::string text;
  ASSERT_TRUE(platform::ReadFileBytes(page, text));
  EXPECT_TRUE(
      text.starts_with("<html><body><p align=\"center\"><b><font color=\"#FF0000\" "
                       "size=\"4\">Pendrel Report</font></b></p>\r\n<p align=\"center\"><b>"
                       "<font color=\"#FF0000\" size=\"3\">Solution: fixture.pd</font>"));
  // The pictures are numbered from 1 and lie beside the page, which names them without a folder.
  for (std::size_t k = 1; k <= borders_.size(); ++k) {
    const std::string picture = "outlook" + std::to_string(k) + ".jpg";
    EXPECT_NE(text.find("<br><img border=\"0\" src=\"" + picture + "\"><br>\r\n<hr>\r\n"),
              std::string::npos)
        << k;
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(platform::NativePath(folder + "/" + picture))));
    // The picture is one pixel larger each way than the size entered: 120 x 80 gives 121 x 81.
    EXPECT_EQ(image.size(), QSize(121, 81));
  }
}

TEST_F(OutlookReportTest, PageThatCannotBeCreatedEndsBeforeTheLbcMoves) {
  Prepare(200, 100);
  // A plain file stands where the page's folder would have to be, so the page cannot be created.
  Write(dir_.file("blocker"), "a file, not a folder");
  Outlook(dir_.file("blocker") + "/outlook.htm", [](TWWPD_T_Solutions_Preview& c) {
    Select(c, "fixture.pd");
    c.Timer1Timer();
    c.BitBtn1->click();
    return c.property("modalResult").toInt();
  });
  EXPECT_TRUE(borders_.empty());
  EXPECT_EQ(window_->LbcProfile()->Lbc(), lbc_);
  bool told = false;
  for (const auto& shown : dialogs_.Shown())
    told = told || (shown.kind == platform::DialogKind::Message &&
                    shown.text.find("outlook.htm") != std::string::npos);
  EXPECT_TRUE(told);
  EXPECT_TRUE(opened_.empty());
}

TEST_F(OutlookReportTest, ShortHistoryGivesNoOutlook) {
  // With the LBC on bar 1 of 24 there are 23 testing bars. Two shifts would leave 11 each, more
  // than the 5 that suffice in the chooser test, and OK still stays disabled, so that quotient is
  // not the only condition.
  Prepare(24, 1);
  Outlook(dir_.file("Reports/short.htm"), [](TWWPD_T_Solutions_Preview& c) {
    Select(c, "fixture.pd");
    c.SpinEditShifts->setValue(2);
    c.Timer1Timer();
    EXPECT_FALSE(c.BitBtn1->isEnabled());
    c.BitBtn2->click();
    return c.property("modalResult").toInt();
  });
  EXPECT_TRUE(borders_.empty());
}

}  // namespace
}  // namespace pendrel
