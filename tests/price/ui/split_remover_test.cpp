/*
 * Checks how jumps between neighbouring closes are measured, listed and scaled away. Most tests
 * drive the form directly instead of through a modal run: they set TimeSet, call FindGaps to fill
 * the list and the panels, then click buttons and read the widgets or the bars. The history
 * belongs to the test and the form changes it in place, so results are read from the same object.
 */
#include "price/ui/split_remover.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "foundation/time/calendar.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/split_gaps.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::FromQt;

// Daily bars from 2003-01-06 with the given closes; Open, High and Low
// around each close, Volume 1000.
void FillCloses(TTime_Set& history, const std::vector<double>& closes) {
  // Index i becomes bar i + 1, one day after the bar before it. AfterLoad follows once all bars
  // are in.
  for (std::size_t i = 0; i < closes.size(); ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = DateToCenturies(2003, 1, 6 + static_cast<int>(i), 12);
    const double c = closes[i];
    bar->Fields[kOpen] = c;
    bar->Fields[kHigh] = c + 1;
    bar->Fields[kLow] = c - 1;
    bar->Fields[kClose] = c;
    bar->Fields[kVolume] = 1000;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.AfterLoad();
}

class SplitRemover : public test::ProgramStateTest {
 protected:
  platform::TestDialogs dialogs_;
};

TEST_F(SplitRemover, GapsAreTheChangeInPerCentOfTheMeanClose) {
  struct Case {
    const char* name;
    double yesterday, today, gap;
  };
  // The change is divided by the mean of both closes: 100 to 50 gives -50 / 75, or -66.67 per
  // cent, so halving and doubling differ only in sign. A zero or missing close gives 0 instead of
  // the formula's value, and 5 with -5 would otherwise divide by a zero mean.
  const Case cases[] = {
      {"halved", 100, 50, -66.666666666666667},
      {"doubled", 50, 100, 66.666666666666667},
      {"zero yesterday", 0, 50, 0},
      {"zero today", 100, 0, 0},
      {"sum zero", 5, -5, 0},
      {"missing close", 100, 1e10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(SplitGapPercent(c.yesterday, c.today), c.gap, 1e-9);
  }
}

TEST_F(SplitRemover, ListCountsAndHighlightsTheGaps) {
  TTime_Set history(1000, DayInCenturies);
  // 85 -> 115 is a gap of exactly 30 per cent: highlighted, not counted.
  FillCloses(history, {100, 100, 50, 51, 85, 115, 116});
  TFF_Open5_Splite form;
  form.TimeSet = &history;
  form.FindGaps();
  // Seven closes make six pairs; entry k compares bar k + 1 with bar k + 2.
  ASSERT_EQ(form.ListBox1->count(), 6);
  EXPECT_NEAR(form.Gaps[1], -66.67, 0.005);
  EXPECT_NEAR(form.Gaps[4], 30, 1e-12);
  // Only -66.67 (100 to 50) and 50 (51 to 85) exceed 30 per cent in size.
  EXPECT_EQ(FromQt(form.Panel4->text()), "There are 2 gaps");
  const std::string line = FromQt(form.ListBox1->item(1)->text());
  EXPECT_NE(line.find("    Yesterday="), std::string::npos) << line;
  EXPECT_NE(line.find("100.00  Today="), std::string::npos) << line;
  EXPECT_NE(line.find("50.00"), std::string::npos) << line;
  // The first highlighted line is selected with its details.
  EXPECT_EQ(form.ListBox1->currentRow(), 1);
  EXPECT_EQ(FromQt(form.Panel5->text()), "$100.00");
  EXPECT_EQ(FromQt(form.Panel6->text()), "~ $50.00");
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(FromQt(form.Panel7->text()).rfind("from ", 0), 0u);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(form.Highlighted(k), k == 1 || k == 3 || k == 4);
  }
  // Next walks over every highlighted line, the equal one too, and wraps.
  std::vector<int> visited;
  for (int i = 0; i < 4; ++i) {
    form.BitBtn2->click();
    visited.push_back(form.ListBox1->currentRow());
  }
  // The walk starts from row 1, which FindGaps selected.
  EXPECT_EQ(visited, (std::vector<int>{3, 4, 1, 3}));
}

TEST_F(SplitRemover, RemovalRescalesOnlyTheBarsBeforeTheGap) {
  TTime_Set history(1000, DayInCenturies);
  FillCloses(history, {100, 102, 50, 51});
  // Halving this marker would give 5e9, which no longer equals the missing value, so the removal
  // has to skip it.
  history.Bar(1)->Fields[kHigh] = 1e10;
  TFF_Open5_Splite form;
  form.TimeSet = &history;
  form.FindGaps();
  ASSERT_EQ(form.ListBox1->currentRow(), 1);
  // Called by hand so the test need not wait for a timer; a click on a disabled button would do
  // nothing.
  form.Timer1Timer();
  ASSERT_TRUE(form.BitBtn1->isEnabled());
  form.BitBtn1->click();
  // The factor is 0.5, not the raw 50 / 102: closes 100 and 102 become 50 and 51, and the low of
  // 99 becomes 49.5. The step from 51 to 50 that remains is about -2 per cent, so no gap is left.
  EXPECT_EQ(history.Bar(1)->Fields[kClose], 50);
  EXPECT_EQ(history.Bar(1)->Fields[kHigh], 1e10);  // missing stays missing
  EXPECT_EQ(history.Bar(1)->Fields[kLow], 49.5);
  EXPECT_EQ(history.Bar(2)->Fields[kClose], 51);
  EXPECT_EQ(history.Bar(2)->Fields[kVolume], 1000);  // volume untouched
  EXPECT_EQ(history.Bar(3)->Fields[kClose], 50);
  EXPECT_EQ(history.Bar(4)->Fields[kOpen], 51);
  EXPECT_EQ(FromQt(form.Panel4->text()), "No gaps");
  EXPECT_FALSE(form.BitBtn1->isEnabled());
}

TEST_F(SplitRemover, ShortHistoriesAndNoSelectionDoNothing) {
  TTime_Set history(1000, DayInCenturies);
  FillCloses(history, {100});
  TFF_Open5_Splite form;
  form.TimeSet = &history;
  form.FindGaps();
  EXPECT_EQ(form.ListBox1->count(), 0);
  EXPECT_EQ(FromQt(form.Panel4->text()), "No gaps");
  // Calling the handler directly gets past the button's enabled state, so the handler itself must
  // cope with an empty list.
  form.BitBtn1Click();
  form.BitBtn2->click();
  EXPECT_EQ(history.Bar(1)->Fields[kClose], 100);
  EXPECT_EQ(FromQt(form.Panel5->text()), "...");
  // Through the entry point: the window runs and the history keeps its bar.
  dialogs_.Answer(platform::mrOk);
  ShowSplitRemover(history);
  EXPECT_EQ(history.BarCount(), 1);
}

}  // namespace
}  // namespace pendrel
