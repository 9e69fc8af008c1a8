// What the scenario option dialogs compute: the LBC filter's interval from
// a drag, the calculator's texts and the counts it adds to a list.
#include "models/neural/backtest/scenario_option_rules.h"

#include <gtest/gtest.h>

#include "astro_kernel/time/date_time_text.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "models/neural/workspace/workspace_fixture.h"

namespace pendrel::test {
namespace {

// The drag is in pixels across a width of 400 that spans the moments 100 to 140, so one pixel is
// 0.1: x = 100 gives 100 + 100 x 40 / 400 = 110. Ends outside the width are held to it first,
// which turns -50 and 900 into 100 and 140.
TEST(ScenarioOptionRules, DragGivesAnOrderedIntervalInsideTheHistory) {
  struct Case {
    const char* name;
    int x1, x2;
    double from, to;
  } cases[] = {
      {"left to right", 100, 300, 110, 130},
      {"right to left is the same interval", 300, 100, 110, 130},
      {"past both ends is held to the history", -50, 900, 100, 140},
      {"a click is an interval of one moment", 200, 200, 120, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double from = 0, to = 0;
    ASSERT_TRUE(FilterIntervalFromDrag(c.x1, c.x2, 400, 100, 140, from, to));
    EXPECT_DOUBLE_EQ(from, c.from);
    EXPECT_DOUBLE_EQ(to, c.to);
  }
  // With a width of zero there is no scale to divide by. The call reports failure and leaves the
  // caller's start value as it was.
  double from = -1, to = -1;
  EXPECT_FALSE(FilterIntervalFromDrag(0, 10, 0, 100, 140, from, to));
  EXPECT_EQ(from, -1);
}

// Whole words are compared, and a colon does not split a word, so 500 is not found in "500:250"
// and is appended. The blank is put in front even when the list is empty.
TEST(ScenarioOptionRules, CountsAreAddedOnce) {
  struct Case {
    const char* name;
    const char* text;
    std::int32_t count;
    const char* result;
  } cases[] = {
      {"appended after a blank", "500 1000", 250, "500 1000 250"},
      {"already listed", "500 1000", 1000, "500 1000"},
      {"listed among commas and semicolons", "10, 20;30", 20, "10, 20;30"},
      {"a part of a word is not the number", "500:250", 500, "500:250 500"},
      {"an empty list", "", 30, " 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    AppendIntervalCount(text, c.count);
    EXPECT_EQ(text, c.result);
  }
}

class CalculatorTextsTest : public WorkspaceFixture {};

TEST_F(CalculatorTextsTest, RangesAroundTheLbcHeldToTheHistory) {
  Load(100);
  const auto time = [](int i) {
    std::string text;
    LocalDateTimeText(1, false, text, Moment(i), 0);
    return text;
  };
  // The LBC at bar 41: the bar before it is index 40.
  TIntervalCalculatorTexts t = IntervalCalculatorTexts(table.History(), 41, 10, 5, 0);
  EXPECT_EQ(t.Training, "from " + time(30) + "  to  " + time(40));
  EXPECT_EQ(t.Testing, "from " + time(40) + "  to  " + time(45));
  // 10 bars of 99/100 days each.
  EXPECT_EQ(t.TrainingAverage, "Av=" + PeriodToStr(0, 10 * 99.0L / 100));

  // Asking for 1000 bars each way overruns the 100 loaded, so the ends stop at index 0 and 99.
  t = IntervalCalculatorTexts(table.History(), 41, 1000, 1000, 0);
  EXPECT_EQ(t.Training, "from " + time(0) + "  to  " + time(40));
  EXPECT_EQ(t.Testing, "from " + time(40) + "  to  " + time(99));
}

}  // namespace
}  // namespace pendrel::test
