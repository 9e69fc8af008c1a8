/*
 * Checks a list of numbers stored as six-byte reals, in which 1e10 marks an empty cell. The tests
 * load it through the helper Fill, then look at rounding and storage, at index errors, at the ways
 * of finding a minimum and maximum with or without trimming, and at the histogram's counts and
 * drawing.
 */
#include "foundation/lists/single_list.h"

#include <QImage>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lists/typed_lists.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

constexpr double E = 1e10;

// Replaces the contents and returns the list, so a query can be chained to the call. The list's
// own Fill(value) instead overwrites the existing cells and keeps their number.
TQoraSingleList& Fill(TQoraSingleList& l, std::initializer_list<double> values) {
  l.Clear();
  for (double v : values) l.Add(v);
  return l;
}

TEST(SingleList, CellsHoldSixByteReals) {
  TQoraSingleList l;
  l.Add(0);
  l.Put(0, 0.1);
  EXPECT_NE(l.Get(0), 0.1);
  EXPECT_NEAR(l.Get(0), 0.1, 1e-12);
  l.Put(0, E);
  EXPECT_EQ(l.Get(0), E);
  l.Put(0, 1.0);
  EXPECT_EQ(l.Cell(0), (Real6{{0x81, 0, 0, 0, 0, 0}}));
  // What the format cannot hold is stored as empty.
  l.Put(0, 1e300);
  EXPECT_EQ(l.Get(0), E);
  l.Put(0, std::nan(""));
  EXPECT_EQ(l.Get(0), E);
  l.Insert(0, -2.5);
  l.Fill(4);
  EXPECT_EQ(l.Get(0), 4);
  EXPECT_EQ(l.Get(1), 4);
  auto copy = TQoraSingleList::CreateCopy(l);
  EXPECT_EQ(copy->Count(), 2);
  EXPECT_EQ(TQoraSingleList::CellSize, 8);
}

TEST(SingleList, BadIndexesRaiseBeforeAnythingChanges) {
  TQoraSingleList l;
  Fill(l, {1, 2});
  EXPECT_THROW(l.Get(2), EListError);
  EXPECT_THROW(l.Put(-1, 0), EListError);
  // Insert accepts the index Count as an append, so 3 is the first bad one for two items.
  EXPECT_THROW(l.Insert(3, 0), EListError);
  EXPECT_THROW(l.Delete(2), EListError);
  double lo, hi;
  EXPECT_THROW(l.MinMaxInRange(lo, hi, 0, 2, E), EListError);
  EXPECT_EQ(l.Count(), 2);
}

TEST(SingleList, Extremes) {
  TQoraSingleList l;
  double lo, hi;
  // One pass drops the lowest and the highest value, here 1 and 4.
  Fill(l, {1, 2, 3, 4}).MinMaxTrimmed(100, 10, lo, hi);
  EXPECT_EQ(lo, 2);  // one pass runs even at 100 per cent
  EXPECT_EQ(hi, 3);
  // Without any value the minimum stays above the maximum, which a caller can test for.
  Fill(l, {E, E}).MinMaxTrimmed(100, 10, lo, hi);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);
  Fill(l, {E, 5, -1}).MinMax(lo, hi);
  EXPECT_EQ(lo, -1);
  EXPECT_EQ(hi, 5);
  // The last argument is the value to leave out: cells 1 and 2 hold 5 and -1, so 5 alone remains.
  l.MinMaxInRange(lo, hi, 1, 2, -1);
  EXPECT_EQ(lo, 5);
  EXPECT_EQ(hi, 5);
}

TEST(SingleList, CoveredRangeCountsOnlyValues) {
  TQoraSingleList l;
  double lo, hi;
  Fill(l, {E, 1, 2, 3, E, 4, 5, 6, 7, E, 8, 9, 10, E, E, E, E, E, E, E});
  // 80 per cent of the ten values: one pass takes 1 and 10. Counting the
  // empty cells as well would take two.
  l.CoveredRange(80, 1000, lo, hi);
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 9);
  // This one takes its percentage from all 20 cells: 20 per cent are four removals, so two passes
  // take 1, 10, 2 and 9.
  l.MinMaxTrimmed(80, 1000, lo, hi);
  EXPECT_EQ(lo, 3);
  EXPECT_EQ(hi, 8);
  // At 100 per cent nothing is trimmed, unlike MinMaxTrimmed.
  l.CoveredRange(100, 1000, lo, hi);
  EXPECT_EQ(lo, 1);
  EXPECT_EQ(hi, 10);
  // The removals are capped.
  l.CoveredRange(50, 2, lo, hi);
  // Half of the ten values would mean five removals; the limit of 2 ends it after 1 and 10.
  EXPECT_EQ(lo, 2);
  EXPECT_EQ(hi, 9);
  Fill(l, {E, E}).CoveredRange(97, 1000, lo, hi);
  EXPECT_EQ(lo, 1e300);
  EXPECT_EQ(hi, -1e300);
}

TEST(SingleList, HistogramCountsEveryCellInRange) {
  QImage img(50, 50, QImage::Format_RGB32);
  img.fill(Qt::white);
  platform::TCanvas c(&img);
  TQoraSingleList l;
  Fill(l, {-5, 20, 7});  // only the last cell lies in range
  TQoraDoubleList out;
  l.DrawHistogram(c, TRect{0, 0, 50, 50}, 0, 10, 10, &out);
  // Ten bins give eleven cells. The top of the range falls into bin 9, so the last cell stays 0.
  ASSERT_EQ(out.Count(), 11);
  // Bin round(7 * 9 / 10) = 6.
  for (std::int32_t i = 0; i < 11; ++i) EXPECT_EQ(out.Get(i), i == 6 ? 1 : 0) << i;
  bool inked = false;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) inked |= (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu;
  EXPECT_TRUE(inked);

  // The 99 lies outside 0 to 10 and is not counted, so the bins add up to four.
  Fill(l, {0, 10, 5, 5, 99});
  l.DrawHistogram(c, TRect{0, 0, 50, 50}, 0, 10, 3, &out);
  // Bins round((v - 0) * 2 / 10): 0 -> 0, 10 -> 2, 5 -> 1 (twice).
  EXPECT_EQ(out.Get(0), 1);
  EXPECT_EQ(out.Get(1), 2);
  EXPECT_EQ(out.Get(2), 1);
  EXPECT_EQ(out.Get(3), 0);
}

}  // namespace
}  // namespace pendrel
