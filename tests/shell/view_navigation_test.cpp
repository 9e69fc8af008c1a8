/*
 * Checks the arithmetic that narrows, shifts and widens a visible range against worked numbers.
 * Each operation takes a First/Last pair and returns a new one, or nullopt when it declines, so a
 * view returned unchanged is not the same as no result. Amounts are shares of Last - First rounded
 * by RoundViewAmount: 9 % split by the anchor for zooming, 4.5 % for a shift.
 */
#include "shell/state_rules/view_navigation.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

using Span = std::optional<TViewSpan>;
// Under time rules a view may end on the limit itself, here 200; under bar rules it ends one
// before it.
constexpr TViewRules kTime{true, 200};  // 200 table bars
constexpr TViewRules kBar{false, 101};  // axis entries 1..100

TEST(ViewNavigation, RoundsTiesToEven) {
  EXPECT_EQ(RoundViewAmount(0.495), 0);
  EXPECT_EQ(RoundViewAmount(0.5), 0);
  EXPECT_EQ(RoundViewAmount(1.5), 2);
  EXPECT_EQ(RoundViewAmount(2.5), 2);
  EXPECT_EQ(RoundViewAmount(2.51), 3);
  EXPECT_EQ(RoundViewAmount(-0.5), 0);
}

// The anchor is the percentage of the cut taken on the left. The minimum is compared with Last -
// First after the cut: {10, 16} at anchor 100 loses round(0.54) = 1 and passes with 5, while {10,
// 14} stays at 4 and is refused.
TEST(ViewNavigation, Narrow) {
  struct Case {
    const char* name;
    TViewRules rules;
    TViewSpan view;
    int anchor;
    Span expected;
  } cases[] = {
      {"anchor 100 keeps the right edge, cuts 9 % left", kTime, {1, 101}, 100, TViewSpan{10, 101}},
      {"anchor 0 keeps the left edge", kTime, {1, 101}, 0, TViewSpan{1, 92}},
      {"span 11 at 50: cuts of 0, the view stays accepted", kTime, {10, 21}, 50, TViewSpan{10, 21}},
      {"span 12 at 50: one bar each side", kTime, {10, 22}, 50, TViewSpan{11, 21}},
      {"time rules refuse fewer than 5 bars", kTime, {10, 14}, 50, std::nullopt},
      {"time rules keep 5 bars", kTime, {10, 16}, 100, TViewSpan{11, 16}},
      {"bar rules over the axis", kBar, {1, 100}, 50, TViewSpan{5, 96}},
      {"bar rules keep 3 entries", kBar, {10, 13}, 50, TViewSpan{10, 13}},
      {"bar rules refuse fewer than 3", kBar, {10, 12}, 50, std::nullopt},
      {"bar rules need more than 3 axis entries", TViewRules{false, 3}, {1, 2}, 50, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NarrowView(c.view, c.rules, c.anchor), c.expected);
  }
}

// A step that rounds to 0 becomes 1, except to the right under bar rules. There Last is also held
// at the axis end while First moves on, so the view gets narrower.
TEST(ViewNavigation, Shift) {
  struct Case {
    const char* name;
    bool right;
    TViewRules rules;
    TViewSpan view;
    Span expected;
  } cases[] = {
      {"left at bar 1 does nothing", false, kTime, {1, 50}, std::nullopt},
      {"left past bar 1 does nothing", false, kTime, {2, 50}, std::nullopt},
      {"left by round(0.045 span)", false, kTime, {3, 50}, TViewSpan{1, 48}},
      {"left by one bar when the step rounds to 0", false, kTime, {10, 20}, TViewSpan{9, 19}},
      {"bar rules left by one entry", false, kBar, {5, 15}, TViewSpan{4, 14}},
      {"bar rules left at entry 1", false, kBar, {1, 40}, std::nullopt},
      {"right at the end does nothing (time)", true, kTime, {150, 200}, std::nullopt},
      {"right by the step", true, kTime, {100, 150}, TViewSpan{102, 152}},
      {"right by one bar up to the end", true, kTime, {190, 199}, TViewSpan{191, 200}},
      {"bar rules right keeps the axis end", true, kBar, {1, 100}, TViewSpan{5, 100}},
      {"bar rules right with a step of 0 stays", true, kBar, {50, 61}, TViewSpan{50, 61}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.right ? ShiftViewRight(c.view, c.rules) : ShiftViewLeft(c.view, c.rules),
              c.expected);
  }
}

TEST(ViewNavigation, RepeatedBarShiftsAtTheEndNarrowUntilTheStepIsZero) {
  TViewSpan view{1, 100};
  for (int click = 0; click < 200; ++click) {
    const Span next = ShiftViewRight(view, kBar);
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->Last, 100);
    // Has to come before the width check, which an unchanged view would fail.
    if (*next == view) break;
    EXPECT_LT(next->Last - next->First, view.Last - view.First);
    view = *next;
  }
  // Span 12 still moves by round(0.54) = 1, span 11 by round(0.495) = 0.
  EXPECT_EQ(view.Last - view.First, 11);
}

// Each edge moves by at least one, and only then is the result clamped to 1..limit.
TEST(ViewNavigation, Widen) {
  struct Case {
    const char* name;
    TViewSpan view;
    std::int32_t limit;
    int anchor;
    Span expected;
  } cases[] = {
      {"anchor 50 moves 4.5 rounded to even on each side",
       {100, 200},
       1000,
       50,
       TViewSpan{96, 204}},
      {"anchor 0: the zero move on the left becomes one", {100, 200}, 1000, 0, TViewSpan{99, 209}},
      {"anchor 100 mirrors it", {100, 200}, 1000, 100, TViewSpan{91, 201}},
      {"a narrow view still grows by one each side", {10, 12}, 1000, 50, TViewSpan{9, 13}},
      {"the whole history is clamped and still accepted", {1, 60}, 60, 50, TViewSpan{1, 60}},
      {"three bars never widen", {1, 3}, 3, 50, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WidenView(c.view, c.limit, c.anchor), c.expected);
  }
}

}  // namespace
}  // namespace pendrel
