/*
 * Checks the routines that push crowded labels apart, on arrays of 40 and 101 slots, on zodiac
 * positions and on lists. Random numbers come from shared state, a table with a cursor and the
 * ProgramRandom generator, so tests set the cursor or a seed where the outcome could depend on
 * earlier draws. Exact places are rarely checked; order, gaps and untouched slots are.
 */
#include "foundation/math/label_spreading.h"

#include <gtest/gtest.h>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/uniform_random.h"

namespace pendrel {
namespace {

// Marks each slot as unused, so a test fills in just the labels it needs.
template <std::size_t N>
std::array<std::int32_t, N> EmptySlots() {
  std::array<std::int32_t, N> a;
  a.fill(kEmptyLabelSlot);
  return a;
}

// The cursor moves before the read: from 0 the first value is entry 1, and from 99 it wraps to
// entry 0.
TEST(LabelSpreading, TableRandomRestartsAtItsSecondEntry) {
  RandomTableCursor() = 0;
  EXPECT_EQ(TableRandom(), 0.03);
  EXPECT_EQ(TableRandom(), 0.86);
  RandomTableCursor() = 99;
  EXPECT_EQ(TableRandom(), 0.00);
  RandomTableCursor() = 55;
  // A draw of 1.00 returns the bound itself, so the argument is the highest index, not a count.
  EXPECT_EQ(TableRandomIndex(39), 39);  // entry 56 is 1.00
}

TEST(LabelSpreading, Spread40IsRepeatableAndMovesCrowdedLabelsApart) {
  auto positions = EmptySlots<40>();
  positions[0] = 100;
  positions[1] = 102;
  positions[2] = 200;
  std::array<std::int32_t, 40> placed{}, marks{}, again{}, again_marks{};
  SpreadLabels40(positions, placed, marks, 20, 7, 0);
  // The cursor is not reset between the two runs, so equal results show that the routine does not
  // depend on where earlier draws left it.
  SpreadLabels40(positions, again, again_marks, 20, 7, 0);
  EXPECT_EQ(placed, again);
  EXPECT_LT(placed[0], placed[1]);
  EXPECT_GT(placed[1] - placed[0], 2);
  EXPECT_EQ(placed[3], kEmptyLabelSlot);
  EXPECT_EQ(marks, (std::array<std::int32_t, 40>{}));
}

// With a distance of 5 even two labels on the same spot, 11, stay put.
TEST(LabelSpreading, SmallDistancesAndEmptySlotsMoveNothing) {
  auto positions = EmptySlots<40>();
  positions[4] = 10;
  positions[5] = 11;
  positions[6] = 11;
  std::array<std::int32_t, 40> placed{}, marks{};
  SpreadLabels40(positions, placed, marks, 5, 1, 0);
  EXPECT_EQ(placed, positions);
  ProgramRandom().Seed(7);
  std::array<std::int32_t, 101> wide = EmptySlots<101>(), wide_placed{}, wide_marks{};
  SpreadLabels(wide, wide_placed, wide_marks, 50, 9, 1);
  EXPECT_EQ(wide_placed, wide);
  EXPECT_EQ(wide_marks, (std::array<std::int32_t, 101>{}));
}

TEST(LabelSpreading, OnlyTheLowestIndexOfACrowdIsMarked) {
  auto positions = EmptySlots<40>();
  positions[3] = 50;
  positions[8] = 51;
  positions[20] = 52;
  std::array<std::int32_t, 40> placed{}, marks{};
  // MinDist 5: nothing moves, so the three stay crowded.
  SpreadLabels40(positions, placed, marks, 5, 33, 1);
  // Slots 3, 8 and 20 form one crowd, yet the mark value 33 goes to slot 3 alone.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(marks[static_cast<std::size_t>(i)], i == 3 ? 33 : 0) << i;

  ProgramRandom().Seed(11);
  std::array<std::int32_t, 101> wide = EmptySlots<101>(), wide_placed{}, wide_marks{};
  wide[10] = 300;
  wide[60] = 300;
  wide[100] = 301;
  SpreadLabels(wide, wide_placed, wide_marks, 40, 1, 1);
  // Two labels at exactly 300 have no order to keep, so it is enough that they part.
  EXPECT_GT(std::abs(wide_placed[10] - wide_placed[60]), 0);
}

// Results are offsets to add to the positions, which stay unchanged. A label takes part when its
// flag is set and its index is not in the excluded set.
TEST(LabelSpreading, ZodiacLabels) {
  std::array<double, 40> positions{}, offsets{};
  std::array<std::uint16_t, 40> flags{};
  positions[0] = 10;
  positions[1] = 11;
  ProgramRandom().Seed(3);
  SpreadZodiacLabels(positions, flags, ObjectSet{}, 3, offsets);
  EXPECT_EQ(offsets, (std::array<double, 40>{}));  // no flags, no labels
  flags[0] = flags[1] = 1;
  SpreadZodiacLabels(positions, flags, ObjectSet{}, 3, offsets);
  const double gap = (positions[1] + offsets[1]) - (positions[0] + offsets[0]);
  // The requested gap is 3; 2.9 leaves a small allowance.
  EXPECT_GE(gap, 2.9);
  // Both stay in Aries (0..30).
  EXPECT_GT(positions[0] + offsets[0], 0);
  EXPECT_LT(positions[1] + offsets[1], 30);
  std::array<double, 40> excluded_offsets{};
  SpreadZodiacLabels(positions, flags, ObjectSet{1}, 3, excluded_offsets);
  EXPECT_EQ(excluded_offsets[1], 0);

  TQoraDoubleList list, list_offsets;
  for (double v : {100.0, 100.5, 200.0}) {
    list.Add(v);
    // Offsets start at 9, so the 0 expected for the lone label at 200 proves that old contents are
    // overwritten.
    list_offsets.Add(9);
  }
  SpreadZodiacLabelList(list, list_offsets, 3);
  EXPECT_EQ(list_offsets.Get(2), 0);
  EXPECT_GT((list.Get(1) + list_offsets.Get(1)) - (list.Get(0) + list_offsets.Get(0)), 0.5);
  // The offset list must already have an entry for each position; an empty one raises EListError.
  TQoraDoubleList short_offsets;
  EXPECT_THROW(SpreadZodiacLabelList(list, short_offsets, 3), EListError);
}

}  // namespace
}  // namespace pendrel
