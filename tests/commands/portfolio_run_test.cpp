// The portfolio run as the user starts it: the portfolio page's "Run", a
// portfolio file chosen, each instrument's price file loaded through the
// price-file window, its script run by the registered runner (the macro
// commands a recording handler that writes the script's report text) and
// the report with its pictures written.
#include "scripts/ui/portfolio_run.h"

#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "daily_file_fixture.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "price/source/source_history.h"
#include "price/ui/download_dialog.h"
#include "scripts/portfolio_files.h"
#include "scripts/script_header.h"
#include "scripts/style_files.h"
#include "scripts/ui/solution_progress_window.h"
#include "scripts/ui/solution_runner.h"
#include "shell/solution_style.h"
#include "shell/style_editor_hooks.h"

namespace pendrel {
namespace {

// n daily bars from Monday 6 January 2003 on, weekdays only, around `base`.
std::string DailyBars(int n, double base) {
  // The calendar moves on with each pass but `i` only on weekdays: bars 1 to 5 fall on 6 to 10
  // January, the 11th and 12th give no line, and bar 6 is dated the 13th.
  std::string text;
  int day = 6, month = 1;
  // February has 28 days, as in 2003. The year is fixed in the line format, so n has to stay
  // within the 258 weekdays left in that year.
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int weekday = 0;  // Monday
  for (int i = 0; i < n;) {
    if (weekday < 5) {
      // The middle price cycles through base - 3 to base + 3 every seven bars. With base 100 the
      // first line is 01/06/2003,96.50,98.00,96.00,97.50,100, so the second and third prices
      // always enclose the other two.
      const double c = base + (i % 7) - 3;
      char line[96];
      std::snprintf(line, sizeof line, "%02d/%02d/2003,%.2f,%.2f,%.2f,%.2f,%d\r\n", month, day,
                    c - 0.5, c + 1, c - 1, c + 0.5, 100 + i);
      text += line;
      ++i;
    }
    weekday = (weekday + 1) % 7;
    if (++day > kDays[month - 1]) {
      day = 1;
      ++month;
    }
  }
  return text;
}

// Fixture that lets a portfolio run work on real files while hooks take the place of the macro
// commands and of the target writer. What the hooks see is collected in runs_ and targets_, and
// windows_ counts the price-file windows, so a test can compare the run step by step.
class PortfolioRunTest : public test::DailyFileTest {
 protected:
  void SetUp() override {
    DailyFileTest::SetUp();
    folder_ = ProgramFilePath("TIME_SET");
    // The files differ in length, 30 and 40 bars, so the bar count recorded by the macro hook
    // tells which instrument was loaded.
    ASSERT_TRUE(test::WriteFileBytes(folder_ + "gold.txt", DailyBars(30, 100)));
    ASSERT_TRUE(test::WriteFileBytes(folder_ + "corn.txt", DailyBars(40, 20)));
    std::filesystem::create_directories(platform::NativePath(SolutionsFolder()));
    std::filesystem::create_directories(platform::NativePath(ProgramFilePath("PD_Utils")));
    ASSERT_TRUE(test::WriteFileBytes(ProgramFilePath("PD_Utils") + "pd_forecast_expl.htm",
                                     "<p>How to read it</p>\r\n"));
    // The first line supplies text for the item's block in the report; the second is the one that
    // reaches the macro hook.
    ASSERT_TRUE(test::WriteFileBytes(SolutionsFolder() + "fixture.pd",
                                     "HTML_HEADER@<i>Fixture</i>\r\nRunMacro@CMD@ @Stage\r\n"));
    T_PD_All_Options style;
    style.Name = "Item Style";
    ASSERT_TRUE(SaveStyleFile(style, SolutionsFolder() + "item.pdo"));
    TForm1& w = Shown();
    // A recognisable current style, kept so that the test can check that the run puts it back
    // after using an item's style.
    before_.Name = "Before";
    CurrentSolutionStyle() = before_;
    InstallMainWindowCommands(w);
    RegisterSolutionRunner();
    RegisterPortfolioRun();
    PortfolioOutput() = DefaultPortfolioOutput();
    PortfolioOutput().BarsAhead = 20;
    SolutionQueuePump() = [] {};
    // The target is recorded, and true is returned to report success to the caller.
    StyleEditorHooks().WriteSolutionsTarget = [this](const TPriceIndexRecord& target) {
      targets_.push_back(target);
      return true;
    };
    SolutionRunHooks().RunMacroCommand = [this](TSolutionRun& run, const std::string& line) {
      // The state is captured at the moment of the call, since style and bars change from item to
      // item and the style is restored after the run.
      runs_.push_back({line, CurrentSolutionStyle().Name, window_->BarTable().History().BarCount(),
                       run.Options.FinalForecast, run.Options.VariantNumber});
      // The run may have no report open, hence the null check. The size is read after push_back,
      // so the first text is numbered 1.
      if (run.ReportFile != nullptr)
        *run.ReportFile << "<p>Script text " << runs_.size() << "</p>\r\n";
    };
  }

  std::string Entry(const std::string& file) const {
    return FileHistoryEntry(folder_ + file, folder_, 0);
  }
  TPortfolioOneSecurity Item(const std::string& file, const std::string& name,
                             const std::string& header, const std::string& script,
                             const std::string& style) const {
    return TPortfolioOneSecurity::Create(Entry(file), name, header, DefaultPriceIndex(), style,
                                         script);
  }

  // The page's "Run" on the items; every price-file window activates and
  // closes as the toolkit would run it.
  void Run(const std::vector<TPortfolioOneSecurity>& items) {
    const std::string file = PortfolioDataPath() + "test.pd_portfolio";
    ASSERT_TRUE(SavePortfolioList(items, file));
    // The file name and the window answers are queued before the click, because the whole run
    // takes place inside it.
    dialogs_.AnswerText(file);
    // One answer per item, also for an item whose script is missing, as its price file is still
    // loaded.
    for (std::size_t i = 0; i < items.size(); ++i) {
      dialogs_.AnswerModal([this](QWidget& w) {
        auto* f = dynamic_cast<TFF_Open*>(&w);
        // A modal window of another kind is cancelled and not counted, so it shows up as a wrong
        // windows_ total.
        if (f == nullptr) return static_cast<int>(platform::mrCancel);
        ++windows_;
        f->FormActivate();
        f->TimerCounterTimer();
        return f->property("modalResult").toInt();
      });
    }
    window_->Timer1Timer();
    auto* button = window_->TabSheet3->findChild<QPushButton*>("BitBtnPorfolioNew");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), "Run Portfolio");
    ASSERT_TRUE(button->isEnabled());
    button->click();
  }
  static std::string PortfolioDataPath() {
    const std::string folder = ProgramFilePath("Portfolio_Data");
    // The folder is created here because the portfolio file is saved into it before the run
    // starts.
    std::filesystem::create_directories(platform::NativePath(folder));
    return folder;
  }
  std::string Report() const {
    std::string bytes;
    EXPECT_TRUE(platform::ReadFileBytes(PortfolioOutput().ReportFile, bytes));
    return bytes;
  }
  std::string Picture(int k) const {
    return ProgramFilePath("Portfolio_Reports") + "pd_portfolio_report" + std::to_string(k) +
           ".jpg";
  }

  // What one macro command saw. The defaulted comparison lets a test check the whole sequence of
  // runs against a literal list.
  struct TRun {
    std::string Line;
    std::string Style;
    std::int32_t Bars;
    bool FinalForecast;
    std::int32_t Variant;
    bool operator==(const TRun&) const = default;
  };
  std::string folder_;
  T_PD_All_Options before_;
  std::vector<TPriceIndexRecord> targets_;
  std::vector<TRun> runs_;
  int windows_ = 0;
};

TEST_F(PortfolioRunTest, ReportHasABlockAndAPicturePerRunItem) {
  Run({Item("gold.txt", "Gold", "metals", "fixture.pd", "item.pdo"),
       Item("gold.txt", "Missing", "", "missing.pd", ""),
       Item("corn.txt", "Corn", "", "fixture.pd", "")});
  // All three items open a price-file window and write a target, although only two run a script: a
  // missing script is noticed without sparing those steps.
  EXPECT_EQ(windows_, 3);
  EXPECT_EQ(targets_.size(), 3u);
  // The second item has no script: the others ran, on their own bars.
  EXPECT_EQ(runs_, (std::vector<TRun>{{"RunMacro@CMD@ @Stage", "Item Style", 30, true, -1},
                                      {"RunMacro@CMD@ @Stage", "Item Style", 40, true, -1}}));
  // Corn names no style and so ran with the "Item Style" left by Gold; only after the whole run is
  // the earlier style current again.
  EXPECT_EQ(CurrentSolutionStyle(), before_);
  const std::string report = Report();
  EXPECT_TRUE(report.starts_with("<html><body>\r\n<p align=\"center\"><b><span"));
  const std::size_t expl = report.find("<p>How to read it</p>\r\n");
  // Gold's header adds a line of its own after the name; Corn's is empty and leaves just the name
  // with a single break.
  const std::size_t gold = report.find("Instrument: <b>Gold<br>metals<br><br></b>Forecast: <b>");
  const std::size_t corn = report.find("Instrument: <b>Corn<br></b>Forecast: <b>");
  // These must be ASSERTs: npos is the largest value, so a missing block could otherwise still
  // pass the order checks below.
  ASSERT_NE(expl, std::string::npos);
  ASSERT_NE(gold, std::string::npos);
  ASSERT_NE(corn, std::string::npos);
  EXPECT_LT(expl, gold);
  EXPECT_LT(gold, corn);
  EXPECT_EQ(report.find("Missing"), std::string::npos);
  EXPECT_NE(report.find("<br><i>Fixture</i>\r\n</p>\r\n<p align=\"center\"><img border=\"0\" "
                        "src=\"pd_portfolio_report1.jpg\"></p>\r\n<br><br>\r\n<p>Script text "
                        "1</p>\r\n"),
            std::string::npos);
  // Pictures are numbered by items that ran, not by place in the portfolio: Corn is third in the
  // list but gets picture 2.
  EXPECT_NE(report.find("src=\"pd_portfolio_report2.jpg\"></p>\r\n<br><br>\r\n<p>Script text 2"),
            std::string::npos);
  EXPECT_EQ(report.find("The Best Model"), std::string::npos);
  for (int k : {1, 2}) {
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(platform::NativePath(Picture(k))), "JPG")) << k;
    EXPECT_EQ(picture.size(), QSize(601, 351));
  }
  EXPECT_FALSE(std::filesystem::exists(platform::NativePath(Picture(3))));
  // The last view: the bars ahead and a quarter of them before.
  EXPECT_EQ(window_->ViewLastSlot, window_->BarCount);
  // BarsAhead is 20 in this fixture, and 20 x 1.25 gives the 25 slots.
  EXPECT_EQ(window_->ViewFirstSlot, window_->BarCount - 25);
}

TEST_F(PortfolioRunTest, ItemsThatDoNotLoadOrLeadOutsideTheSolutionsAreSkipped) {
  // The script is really written, so that Escaped is not skipped merely for want of a file.
  ASSERT_TRUE(test::WriteFileBytes(ProgramFilePath("") + "outside.pd", "RunMacro@OUT@ @Out\r\n"));
  // Each of the last three items fails in a different way: no price file, a script path leading
  // out of the folder, and a style path doing the same. Unlike an empty style, such a style drops
  // the whole item.
  Run({Item("gold.txt", "Gold", "", "fixture.pd", ""),
       Item("nosuch.txt", "Lost", "", "fixture.pd", ""),
       Item("corn.txt", "Escaped", "", "../outside.pd", ""),
       Item("corn.txt", "Styled", "", "fixture.pd", "../Ini/x.pdo")});
  ASSERT_EQ(runs_.size(), 1u);
  // 30 bars identify Gold; a run of either corn item would have recorded 40.
  EXPECT_EQ(runs_[0].Bars, 30);
  const std::string report = Report();
  EXPECT_NE(report.find("Gold"), std::string::npos);
  for (const char* name : {"Lost", "Escaped", "Styled"})
    EXPECT_EQ(report.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

// Adds nothing to its base, but gives the view tests a suite of their own without the price files
// and hooks of the portfolio run.
class PortfolioViewTest : public test::MainWindowTestBase {};

TEST_F(PortfolioViewTest, ViewsTheLastSlotsAndAroundTheLbc) {
  TForm1& w = ShownWithTable(300);
  const TFindDynamic& table = w.BarTable();
  struct Case {
    std::int32_t count, n, first;
  };
  // trunc(BarsAhead x 1.25) of 100 and 5, and a chart shorter than that.
  for (const Case& c : {Case{300, 125, 175}, Case{300, 6, 294}, Case{80, 125, 1}}) {
    // Only the window's count changes; the table keeps its 300 bars, which is why the last moment
    // expected below is the same in every case.
    w.BarCount = c.count;
    SetViewLastBars(w, c.n);
    // The first slot is the count less n, but at least 1: 300 - 125 = 175, 300 - 6 = 294, and 80 -
    // 125 = -45 becomes 1.
    EXPECT_EQ(w.ViewFirstSlot, c.first) << c.count << " " << c.n;
    EXPECT_EQ(w.ViewLastSlot, c.count);
    EXPECT_EQ(w.ViewLastMoment, table.LastMoment());
  }
  // The last case left the count at 80.
  w.BarCount = 300;
  SetViewLastBars(w, 125);
  EXPECT_NEAR(w.ViewFirstMoment, table.TimeOfBar(175), 1e-12);
  // The LBC 10 slots before the end: the view ends at the last slot.
  w.LbcProfile()->SetLbc(table.TimeOfBar(290));
  // From slot 290, 50 back gives 240, while 50 ahead would be 340 and is cut to 300.
  SetViewAroundLBC(w, 50, 50);
  EXPECT_EQ(w.ViewFirstSlot, 240);
  EXPECT_EQ(w.ViewLastSlot, 300);
  // Now the other end is cut: 290 - 500 is below 1 and becomes 1, while 290 + 5 = 295 fits.
  SetViewAroundLBC(w, 500, 5);
  EXPECT_EQ(w.ViewFirstSlot, 1);
  EXPECT_EQ(w.ViewLastSlot, 295);
}

}  // namespace
}  // namespace pendrel
