/*
 * Checks how strategy-report text becomes rich text, how the index dialog picks a line, and how
 * the report window saves, prints and fills its pages. The coloured lines of a page are the shared
 * material: a test writes them through ReportPage, the matching edit shows them, and the save and
 * print buttons send out the page in front. The last test works from the other end, letting
 * FillStrategyReport produce transactions from a price series and a projection line, then checking
 * their indexes against the chosen coverage.
 */
#include "analysis/ui/signals/strategy_report_windows.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QTabWidget>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "foundation/ui/text_printing.h"
#include "models/neural/signals/signals_fixture.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// A file that cannot be opened gives an empty string, which the save test relies on to show that
// nothing was written under the name first asked for.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(StrategyReport, RichTextHoldsTheLinesWithTheirColoursAndEscapes) {
  const std::vector<TStyledLine> lines = {
      {"Profit {net}", 0x000000, true},
      {"Buy \\ at $12.30", kBuyTextColor, false},
      {"\xcf\xf0\xe8", kSellTextColor, false},  // 1251 letters
  };
  const std::string rtf = RichTextDocument(lines);
  // Searching backwards from position 0 can match only at the start, so this is a starts-with
  // test.
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(rtf.find("\\ansicpg1251"), std::string::npos);
  // The lone semicolon is colour entry 0, the default, so the lines' own colours count from \cf1
  // in the order they first appear.
  EXPECT_NE(rtf.find("{\\colortbl ;\\red0\\green0\\blue0;\\red0\\green128\\blue0;"
                     "\\red255\\green0\\blue0;}"),
            std::string::npos);
  EXPECT_NE(rtf.find("\\cf1\\b Profit \\{net\\}\\par"), std::string::npos);
  EXPECT_NE(rtf.find("\\cf2\\b0 Buy \\\\ at $12.30\\par"), std::string::npos);
  EXPECT_NE(rtf.find("\\cf3\\b0 \\'cf\\'f0\\'e8\\par"), std::string::npos);
  EXPECT_EQ(rtf.back(), '\n');
  // Escaped braces are counted too, but the text "{net}" adds one of each, so the difference still
  // has to be zero.
  EXPECT_EQ(std::count(rtf.begin(), rtf.end(), '{') - std::count(rtf.begin(), rtf.end(), '}'), 0);
}

class StrategyReportTest : public ::testing::Test {
 protected:
  test::TempProgramDir dir_;
};

TEST_F(StrategyReportTest, ChooseIndexSelectsTheFirstReportableLine) {
  struct Case {
    std::vector<bool> flags;
    int selected;
    // With no reportable line the dialog falls back to row 0 and keeps OK disabled, as {false,
    // false} shows.
    bool ok;
  } cases[] = {{{false, true, true}, 1, true}, {{false, false}, 0, false}, {{true}, 0, true}};
  for (const Case& c : cases) {
    TWUPD_BSS_Report_Index dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Choose Index");
    for (std::size_t i = 0; i < c.flags.size(); ++i) {
      dialog.ListBox1->addItem(QString("Line %1").arg(i));
      dialog.Reportable->Add(c.flags[i]);
    }
    // A choice other than 0 is made before showing, so the check after show() proves that showing
    // resets it.
    dialog.ComboBox1->setCurrentIndex(2);
    dialog.show();
    EXPECT_EQ(dialog.ComboBox1->currentIndex(), 0);
    EXPECT_EQ(dialog.ComboBox1->currentText().toStdString(), "ALL available points");
    EXPECT_EQ(dialog.ListBox1->currentRow(), c.selected);
    EXPECT_EQ(dialog.BitBtnOK->isEnabled(), c.ok);
    // The timer follows the selection.
    dialog.ListBox1->setCurrentRow(static_cast<int>(c.flags.size()) - 1);
    // Calling the handler directly spares the test from waiting for the timer to fire.
    dialog.Timer1Timer();
    EXPECT_EQ(dialog.BitBtnOK->isEnabled(), c.flags.back());
  }
}

TEST_F(StrategyReportTest, SaveWritesThePageInFrontAsRtf) {
  auto* report = new TWUPD_BSS_Report;
  EXPECT_EQ(report->windowTitle().toStdString(), "Pendrel Strategy Report");
  ASSERT_EQ(report->PageControl1->count(), 3);
  EXPECT_EQ(report->PageControl1->tabText(1).toStdString(), "Buy/Sell Signals in Past");
  // This is a reference to the live lines of page 1; what is added here appears in RichEdit2 at
  // once, without a separate refresh.
  TStyledLines& past = report->ReportPage(1);
  past.Clear();
  past.SetColor(kBuyTextColor);
  past.AddLine("Buy 2005-01-03 price $100.00");
  EXPECT_EQ(report->RichEdit2->toPlainText().toStdString(), "Buy 2005-01-03 price $100.00");
  // Saving and printing both take the current page, so page 1 must be in front before either
  // button is pressed.
  report->PageControl1->setCurrentIndex(1);

  platform::TestDialogs dialogs;
  // The answer ends in .doc on purpose: the report replaces the extension and writes x.rtf,
  // leaving x.doc without content.
  const std::string asked = dir_.file("x.doc");
  dialogs.AnswerText(asked);
  report->SpeedButton1Click();
  const std::string written = ReadAll(dir_.file("x.rtf"));
  EXPECT_EQ(written.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(written.find("Buy 2005-01-03 price $100.00"), std::string::npos);
  EXPECT_TRUE(ReadAll(asked).empty());

  // Printing goes out under the report's title.
  std::vector<std::string> printed;
  // The hook holds a reference to the local `printed`, so it has to be removed before this test
  // returns.
  SetPrintHookForTests([&](const std::vector<std::string>& lines, const QFont&) {
    printed = lines;
    return true;
  });
  report->SpeedButton2Click();
  SetPrintHookForTests(nullptr);
  EXPECT_EQ(printed, std::vector<std::string>{"Buy 2005-01-03 price $100.00"});
  EXPECT_EQ(ProgramPrinter().docName().toStdString(), "Pendrel Strategy Report");

  report->HideRecommendedPage();
  EXPECT_EQ(report->PageControl1->count(), 2);
  delete report;
}

class StrategyReportFillTest : public test::SignalsTest {};

TEST_F(StrategyReportFillTest, CoverageChoosesTheIntervalAndThePages) {
  std::vector<double> closes, values;
  for (int i = 0; i < 60; ++i) {
    // A triangle wave of period 10: i = 0 gives 1, i = 5 gives 0, i = 10 gives 1 again. Closes
    // swing between 100 and 110 and the line between 0.1 and 0.9, in step.
    const double v = std::fabs(std::fmod(i, 10.0) - 5) / 5;
    closes.push_back(100 + 10 * v);
    values.push_back(0.1 + 0.8 * v);
  }
  AddBars(closes);
  // The axis runs 5 moments past the last bar: the future signals.
  std::unique_ptr<TBSS> bss = MakeBss(65);
  // These five bring the line to 65 values, one for each moment asked of MakeBss.
  values.insert(values.end(), {0.9, 0.5, 0.1, 0.5, 0.9});
  const TBSS_Proj_Line line(*Line(values), "NN: Out");
  struct Case {
    int coverage;
    int pages;
    std::int32_t first_index_at_least, last_index_at_most;
  } cases[] = {{0, 3, 0, 64}, {1, 3, 20, 64}, {2, 2, 20, 40}};
  for (const Case& c : cases) {
    auto* report = new TWUPD_BSS_Report;
    FillStrategyReport(*report, *bss, line, TBSS_Params{}, c.coverage, "cover", "NN Out", 20, 64,
                       40);
    EXPECT_EQ(report->windowTitle().toStdString(), "Pendrel Strategy Report (NN Out)");
    EXPECT_EQ(report->Panel2->text().toStdString(), "cover");
    EXPECT_EQ(report->PageControl1->count(), c.pages);
    EXPECT_EQ(report->PageControl1->currentIndex(), 0);
    // Without this the loop over the transactions would pass on an empty list and prove nothing.
    ASSERT_FALSE(bss->Transactions.empty());
    for (const TTransaction& t : bss->Transactions) {
      EXPECT_GE(t.Index, c.first_index_at_least);
      EXPECT_LE(t.Index, c.last_index_at_most);
    }
    EXPECT_FALSE(report->RichEdit1->toPlainText().isEmpty());
    EXPECT_EQ(report->RichEdit2->toPlainText().toStdString().empty(),
              report->ReportPage(1).Lines().empty());
    delete report;
  }
}

}  // namespace
}  // namespace pendrel
