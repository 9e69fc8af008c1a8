/*
 * Tests two lists that sort their values into bins with edges at quantiles. The first has one run
 * of edges from least to greatest; the central one builds separate edges outward from 0 for
 * positive and negative values, then maps a value to a signed bin and a fraction within it. Values
 * are added first, Build computes the edges, and only then are edges and bins read.
 */
#include "foundation/lists/distributed_lists.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

// Marks an empty value; Build leaves it out of the edges.
constexpr double E = 1e10;

int calls = 0;
// Gives the linear position between two edges and counts its calls. It works on the negative side
// too: -4.5 between -3 and -6 gives -1.5 / -3 = 0.5.
double Midpoint(double inner, double outer, double value, double a, double b) {
  ++calls;
  return (value - inner) / (outer - inner) + a * 0 + b * 0;
}

TEST(DistributedList, BuildMakesQuantileEdges) {
  TQoraDoubleDistributedList l;
  // Added in descending order, so the edges come out right only if Build sorts.
  for (int i = 20; i >= 1; --i) l.Add(i);
  l.Build(10);
  EXPECT_EQ(l.BinCount, 4);
  // Sorted 1..20: edges at s[round(j * 19 / 4)] = s[5], s[10], s[14], then s[19].
  EXPECT_EQ(l.Edges, (std::vector<double>{1, 6, 11, 15, 20}));

  TQoraDoubleDistributedList three;
  for (double v : {5.0, E, -2.0, 9.0}) three.Add(v);
  three.Build(10);
  EXPECT_EQ(three.BinCount, 1);
  EXPECT_EQ(three.Edges, (std::vector<double>{-2, 9}));
  three.Reset();
  EXPECT_EQ(three.BinCount, 0);
}

TEST(DistributedList, BuildOfOnlyEmptyValuesHasNoBins) {
  TQoraDoubleDistributedList l;
  l.Build(5);
  EXPECT_EQ(l.BinCount, 0);
  for (int i = 0; i < 12; ++i) l.Add(E);
  l.Build(5);
  EXPECT_EQ(l.BinCount, 0);
  EXPECT_TRUE(l.Edges.empty());
}

TEST(DistributedList, LongSeriesAreSampled) {
  TQoraDoubleDistributedList l;
  for (int i = 0; i < 10000; ++i) l.Add(i);
  l.Build(4);
  // Every 10th value is sampled: 0, 10, ..., 9990.
  EXPECT_EQ(l.Edges.front(), 0);
  EXPECT_EQ(l.Edges.back(), 9990);
}

TEST(DistributedListCentral, LocatesValuesOnBothSides) {
  TQoraDoubleDistributedListCentral l;
  for (double v : {1, 2, 3, 4, 5, 6, 7, 8, -1, -2, -3, -4, -5, -6, -7, -8}) l.Add(v);
  l.Build(ObjectSet{3});
  ASSERT_EQ(l.Bins(3), 3);
  EXPECT_EQ(l.Edge(3, 0), 0);
  // Positive sample 1..8: s[round(7/3)] = 3, s[round(14/3)] = 6, then 8.
  EXPECT_EQ(l.Edge(3, 1), 3);
  EXPECT_EQ(l.Edge(3, 2), 6);
  EXPECT_EQ(l.Edge(3, 3), 8);
  // Negative edge numbers count outward from 0 on the negative side.
  EXPECT_EQ(l.Edge(3, -1), -3);
  EXPECT_EQ(l.Edge(3, -3), -8);
  EXPECT_EQ(l.Bins(4), 0);  // not in the set

  std::int32_t bin = 9;
  double fraction = 9;
  struct Case {
    double value;
    std::int32_t bin;
    double fraction;
    bool interpolated;
  };
  // The interpolation callback runs only for a value inside a bin. Zero gives bin 0 directly, and
  // a value past the outermost edge is held at the last bin with fraction 1, as 9 is beyond 8.
  const std::vector<Case> cases = {
      {0, 0, 0, false},
      {1.5, 1, 0.5, true},
      {3, 1, 1, true},  // on an inner edge: the bin nearer
                        // 0
      {7, 3, 0.5, true},
      {9, 3, 1, false},
      {-4.5, -2, 0.5, true},
      {-100, -3, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The counter is shared by the whole file, so it restarts for each case.
    calls = 0;
    l.LocateBin(3, bin, c.value, fraction, Midpoint, 1, 2);
    EXPECT_EQ(bin, c.bin);
    EXPECT_DOUBLE_EQ(fraction, c.fraction);
    EXPECT_EQ(calls, c.interpolated ? 1 : 0);
  }
}

TEST(DistributedListCentral, AMissingSideKeepsZeros) {
  TQoraDoubleDistributedListCentral l;
  for (int i = 1; i <= 10; ++i) l.Add(i);
  l.Build(ObjectSet{2});
  std::int32_t bin;
  double fraction;
  l.LocateBin(2, bin, -0.5, fraction, Midpoint, 0, 0);
  // No negative values were added, so that side's edges stay 0 and even -0.5 lies beyond the last
  // of its two bins.
  EXPECT_EQ(bin, -2);
  EXPECT_EQ(fraction, 1);
}

}  // namespace
}  // namespace pendrel
