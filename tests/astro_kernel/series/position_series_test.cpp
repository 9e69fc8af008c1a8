/*
 * Checks TDArray, a series of reals over an inclusive index range, and T2DArray, a set of such
 * series as rows over one range. The tests build a series from a list, run one operation and
 * compare the values read back or the events found. Most series start at index 10, so event
 * positions are 10 plus an offset, with fractions for moments between two elements. kMissing marks
 * a gap, and much of what is tested is how an operation treats it.
 */
#include "astro_kernel/series/position_series.h"

#include <cmath>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

constexpr double kNo = kMissing;

// A series at first = 10 holding the values.
TDArray Series(const std::vector<double>& values, std::int32_t first = 10) {
  TDArray s(first, first + static_cast<std::int32_t>(values.size()) - 1);
  for (std::size_t i = 0; i < values.size(); ++i)
    s.SetValue(first + static_cast<std::int32_t>(i), values[i]);
  return s;
}

std::vector<double> Values(const TDArray& s) {
  std::vector<double> out;
  for (std::int32_t i = s.First(); i <= s.Last(); ++i) out.push_back(s.GetValue(i));
  return out;
}

TEST(TDArray, NewSeriesHoldsZerosAndTheUnitRange) {
  TDArray s(-3, 4);
  EXPECT_EQ(Values(s), std::vector<double>(8, 0.0));
  EXPECT_EQ(s.Minimum, 0);
  EXPECT_EQ(s.Maximum, 1);
  // Zeros do not count as data, so a new series reports none.
  EXPECT_FALSE(s.HasData(-3, 4));
  s.SetValue(2, 5);
  EXPECT_TRUE(s.HasData(-100, 100));
  EXPECT_FALSE(s.HasData(-13, -4));  // empty once held to the range
  EXPECT_FALSE(s.HasData(3, 4));
}

TEST(TDArray, ValuesKeepSixByteRealPrecision) {
  TDArray s(0, 3);
  s.SetValue(0, kMissing);
  s.SetValue(1, 1.0 / 3);
  s.SetValue(2, -123456.789);
  EXPECT_EQ(s.GetValue(0), kMissing);  // exact
  EXPECT_NEAR(s.GetValue(1), 1.0 / 3, 1e-12);
  EXPECT_NE(s.GetValue(1), 1.0 / 3);  // rounded to 40 bits
  // 123456.789 lies below 2^17, so with 40 bits the spacing is 2^-23, about 1.2e-7, well inside
  // the tolerance.
  EXPECT_NEAR(s.GetValue(2), -123456.789, 1e-6);
  // Outside the range nothing is stored, and nothing is read.
  s.SetValue(4, 7);
  EXPECT_EQ(s.GetValue(4), kMissing);
  EXPECT_EQ(s.GetValue(-1), kMissing);
}

// A run stored at once lands where SetValue would put each value, clipped
// to the series at either end, with the same rounding.
TEST(TDArray, ValuesStoredAsARunMatchOneByOne) {
  const std::vector<double> run{1.0 / 3, -2.5, kMissing, 1e300, 7, 8};
  struct Case {
    std::int32_t from;
    std::size_t count;
  };
  // The series covers 10 to 15. The runs fit exactly, stick out at the start or the end, miss it
  // on either side, or are empty. The last two start near the limits of a 32-bit index, where a
  // distance such as 10 - (-2147483647) no longer fits in 32 bits.
  for (const Case c : {Case{10, 6}, Case{8, 6}, Case{13, 6}, Case{5, 3}, Case{16, 2}, Case{11, 0},
                       Case{-2147483647, 6}, Case{2147483647 - 2, 3}}) {
    SCOPED_TRACE(std::to_string(c.from) + " " + std::to_string(c.count));
    // The 9s show which elements a run left untouched.
    TDArray bulk = Series({9, 9, 9, 9, 9, 9});
    TDArray single = Series({9, 9, 9, 9, 9, 9});
    bulk.SetValues(c.from, std::span<const double>(run).first(c.count));
    // The sum is formed in 64 bits before it is narrowed back to an index.
    for (std::size_t i = 0; i < c.count; ++i)
      single.SetValue(static_cast<std::int32_t>(c.from + static_cast<std::int64_t>(i)), run[i]);
    EXPECT_EQ(Values(bulk), Values(single));
  }
  TDArray s = Series({0, 0, 0});
  s.SetValues(10, std::vector<double>{1.0 / 3, 1e300, -4});
  // 1e300 is too large for a six-byte real and is stored as missing. The third is read back from
  // another series to get the same rounding.
  EXPECT_EQ(Values(s), (std::vector<double>{Series({1.0 / 3}).GetValue(10), kNo, -4}));
}

TEST(TDArray, MinimumAndMaximumSkipMissingValues) {
  TDArray s = Series({3, kNo, -2, 8, kNo});
  s.FindMinMax();
  EXPECT_EQ(s.Minimum, -2);
  EXPECT_EQ(s.Maximum, 8);
  s.FindMinMaxIn(10, 11);
  EXPECT_EQ(s.Minimum, 3);
  EXPECT_EQ(s.Maximum, 3);
  s.Fill(kMissing);
  s.FindMinMax();
  // With nothing to compare, the search's starting values remain, so Minimum > Maximum shows that
  // no value was found.
  EXPECT_EQ(s.Minimum, 1e38);
  EXPECT_EQ(s.Maximum, -1e38);
}

TEST(TDArray, TrimmedRangeDropsTheExtremes) {
  // 11 elements, keep 80 %: round(20 % of 10) = 2 dropped, the spike at
  // each end.
  TDArray s = Series({5, 100, 6, 7, -50, 8, 9, 4, 6, 7, 5});
  double maximum = 0, minimum = 0;
  s.FindTrimmedMinMax(80, 1000, maximum, minimum);
  EXPECT_EQ(maximum, 9);
  EXPECT_EQ(minimum, 4);
  // At most two dropped in all caps the trimming the same way; none kept
  // back with 100 %.
  s.FindTrimmedMinMax(50, 2, maximum, minimum);
  EXPECT_EQ(maximum, 9);
  EXPECT_EQ(minimum, 4);
  s.FindTrimmedMinMax(100, 1000, maximum, minimum);
  EXPECT_EQ(maximum, 100);
  EXPECT_EQ(minimum, -50);
}

TEST(TDArray, TrimmedRangeFollowsItsRoundsOnRandomSeries) {
  // The rounds as defined: each drops the least and the greatest element
  // left (the first of equal ones, 1e10 never counts), until the share or
  // the limit is reached; the range is that of the elements left.
  const auto reference = [](const std::vector<double>& v, int keep, int limit, double& maximum,
                            double& minimum) {
    // The share is taken of size - 1, not of the size, and nearbyint rounds halves to even:
    // keeping 50 % with a span of 13 gives 6.5 and so 6.
    const double span = static_cast<double>(v.size()) - 1;
    const double target = std::nearbyint((100.0 - keep) * span / 100);
    std::vector<bool> dropped(v.size(), false);
    std::int64_t count = 0;
    const auto scan = [&](int& lowest, int& highest, double& low, double& high) {
      low = 1e300, high = -1e300, lowest = highest = -1;
      // Strict comparisons keep the first of equal values, which decides the element that is
      // dropped.
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] >= 1e10 || dropped[i]) continue;
        if (v[i] < low) low = v[i], lowest = static_cast<int>(i);
        if (v[i] > high) high = v[i], highest = static_cast<int>(i);
      }
    };
    // A round can drop two elements, so a target of 1 ends at 2. The bound on rounds stops the
    // loop when no elements are left and the count can no longer grow.
    for (int rounds = 0; count < target && count < limit && rounds <= 2 * span; ++rounds) {
      int lowest = 0, highest = 0;
      double low = 0, high = 0;
      scan(lowest, highest, low, high);
      // When one element is both least and greatest, the check on dropped keeps it from being
      // counted twice.
      for (int i : {lowest, highest})
        if (i >= 0 && !dropped[static_cast<std::size_t>(i)]) {
          dropped[static_cast<std::size_t>(i)] = true;
          ++count;
        }
    }
    int lowest = 0, highest = 0;
    // If nothing is left, the expected range is 1e300 as minimum and -1e300 as maximum.
    scan(lowest, highest, minimum, maximum);
  };
  // A fixed seed, and plain remainders instead of library distributions, give the same series on
  // every platform.
  std::mt19937 random(7);
  for (int run = 0; run < 300; ++run) {
    SCOPED_TRACE(run);
    const int n = 1 + static_cast<int>(random() % 120);
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
      const unsigned r = random() % 10;
      // Few distinct values, so ties are common, and some missing ones.
      v.push_back(r == 0 ? kMissing : static_cast<double>(random() % 7) - 3);
    }
    const int keep = static_cast<int>(random() % 101);
    const int limit = static_cast<int>(random() % 40);
    TDArray s(10, 10 + n - 1);
    for (int i = 0; i < n; ++i) s.SetValue(10 + i, v[static_cast<std::size_t>(i)]);
    double maximum = 0, minimum = 0, want_max = 0, want_min = 0;
    s.FindTrimmedMinMax(static_cast<std::uint8_t>(keep), limit, maximum, minimum);
    // The values are whole numbers from -3 to 3 or kMissing, which the series stores exactly, so
    // the results can be compared for equality.
    reference(v, keep, limit, want_max, want_min);
    EXPECT_EQ(maximum, want_max);
    EXPECT_EQ(minimum, want_min);
  }
}

TEST(TDArray, Smoothing) {
  struct Case {
    std::string name;
    std::int32_t period, method;
    std::vector<double> in, out;
  };
  // Exponential: 2 + 0.5 * (4 - 2) = 3, then 3.5, and it starts afresh at 8 after the gap.
  // Centred: the element counts twice and its neighbours once, with missing ones left out, so (2 *
  // 0 + 3) / 3 = 1, and the gap at the end is filled from its neighbour 3. Twice-run mean: the
  // first pass gives 0, 3, 3, 3, 0, the second 0, 2, 3, 2, 0.
  const std::vector<Case> cases = {
      {"simple average: no full window at the start", 3, 0, {1, 2, 3, 4, 5}, {kNo, kNo, 2, 3, 4}},
      {"simple average: a gap empties its windows", 2, 0, {1, kNo, 3, 5}, {kNo, kNo, kNo, 4}},
      {"exponential, k = 0.5", 3, 1, {2, 4, 4, kNo, 8}, {2, 3, 3.5, kNo, 8}},
      {"centred weighted", 1, 2, {0, 3, kNo}, {1, 2, 3}},
      {"three-point mean twice, ends kept", 2, 3, {0, 0, 9, 0, 0}, {0, 2, 3, 2, 0}},
      {"period 0 does nothing", 0, 0, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDArray s = Series(c.in);
    s.Smooth(c.period, c.method);
    const std::vector<double> got = Values(s);
    ASSERT_EQ(got.size(), c.out.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.out[i], 1e-9) << i;
  }
}

TEST(TDArray, UnwrapContinuesPast360) {
  TDArray s = Series({350, 10, 30, 300});
  s.Unwrap();
  const std::vector<double> got = Values(s);
  // Steps follow the shorter arc: 350 to 10 is +20, and 30 to 300 is -90, so 390 goes back to 300.
  const std::vector<double> expected = {350, 370, 390, 300};
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << i;
}

TEST(TDArray, ZeroCrossingsAndDataEdges) {
  SeriesEventList events;
  Series({1, -1}).FindZeroCrossings(events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Kind, 0);
  EXPECT_DOUBLE_EQ(events[0].Position, 10.5);
  events.clear();
  Series({1, 0, -1}).FindZeroCrossings(events);  // a touch is no crossing
  EXPECT_TRUE(events.empty());
  Series({-3, kNo, 4}).FindZeroCrossings(events);  // nor across a gap
  EXPECT_TRUE(events.empty());

  // Kind 3 marks the first value after a gap and kind 4 the last before one. The value at 15 opens
  // a stretch that runs to the end of the series, and no closing event follows.
  Series({kNo, 1, 2, kNo, kNo, 3}).FindDataEdges(events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Kind, 3);
  EXPECT_EQ(events[0].Position, 11);
  EXPECT_EQ(events[1].Kind, 4);
  EXPECT_EQ(events[1].Position, 12);
  EXPECT_EQ(events[2].Kind, 3);
  EXPECT_EQ(events[2].Position, 15);
}

TEST(TDArray, LevelCrossings) {
  SeriesEventList events;
  const double levels[] = {0, 90, kNo};
  // The motion takes the shorter way, 20 degrees forward through 0, so it is halfway at the
  // crossing. The long way round would have met 90. The missing level gives no event.
  Series({350, 10}).FindLevelCrossings(events, true, levels);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_DOUBLE_EQ(events[0].Position, 10.5);
  EXPECT_EQ(events[0].Level, 0);
  EXPECT_EQ(events[0].Direction, 1);
  events.clear();
  // Backwards through 0, and an angle beyond 360 reduced first.
  Series({370, 355}).FindLevelCrossings(events, true, levels);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0].Position, 10 + 10.0 / 15, 1e-9);
  EXPECT_EQ(events[0].Direction, 255);
  events.clear();

  // Linear: a touch counts, falling is 255.
  const double linear_levels[] = {5, 2};
  Series({1, 9, 5}).FindLevelCrossings(events, false, linear_levels);
  // Events come interval by interval, and within an interval in the order of the levels, not of
  // position: 5 is met at 4/8 of the first step and listed before 2 at 1/8.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_DOUBLE_EQ(events[0].Position, 10.5);  // 5 rising
  EXPECT_EQ(events[0].Direction, 1);
  EXPECT_DOUBLE_EQ(events[1].Position, 10.125);  // 2 rising
  EXPECT_DOUBLE_EQ(events[2].Position, 12);      // 5 reached falling
  EXPECT_EQ(events[2].Direction, 255);
}

TEST(TDArray, TurningPoints) {
  struct Case {
    std::string name;
    std::vector<double> values;
    bool angular, absolute;
    int count, kind;
    double position;
  };
  // The position is the vertex of a parabola through three neighbouring values. For 1, 1, 3 it
  // lies half a step before the middle, at 10.5. For 350, 5, 355 the values are first read as -10,
  // 5, -5, and the vertex falls 0.1 past the middle. Kind 1 is a minimum, 2 a maximum.
  const std::vector<Case> cases = {
      {"maximum", {1, 3, 1}, false, false, 1, 2, 11},
      {"flat start of a rise is a minimum", {1, 1, 3}, false, false, 1, 1, 10.5},
      {"three equal values: no vertex, no turn", {2, 2, 2}, false, false, 0, 0, 0},
      {"a steady rise", {1, 2, 3}, false, false, 0, 0, 0},
      {"absolute values: -3, 1, 3 turns at 1", {-3, 1, 3}, false, true, 1, 1, 11},
      {"angular maximum across 0", {350, 5, 355}, true, false, 1, 2, 11.1},
      {"angular: no motion at all", {10, 370, 10}, true, false, 0, 0, 0},
      {"a gap", {1, kNo, 1}, false, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SeriesEventList events;
    Series(c.values).FindTurningPoints(events, c.angular, c.absolute);
    ASSERT_EQ(static_cast<int>(events.size()), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(events[0].Kind, c.kind);
    EXPECT_NEAR(events[0].Position, c.position, 1e-9);
  }
  // The angle at an angular turn.
  SeriesEventList events;
  Series({350, 10, 350}).FindTurningPoints(events, true, false);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NEAR(events[0].Value, 10, 1e-9);
}

TEST(T2DArray, RowsOverOneRange) {
  T2DArray rows;
  // Before Init the first row is above the last, so a loop over the rows runs zero times.
  EXPECT_EQ(rows.FirstRow(), 1);
  EXPECT_EQ(rows.LastRow(), 0);
  EXPECT_EQ(rows.Row(0), nullptr);
  rows.Init(0, 2, 5, 9);
  ASSERT_NE(rows.Row(1), nullptr);
  EXPECT_EQ(rows.Row(1)->First(), 5);
  EXPECT_EQ(rows.GetValue(2, 7), kMissing);  // filled with no value
  EXPECT_EQ(rows.Row(300), nullptr);
  EXPECT_EQ(rows.Row(-1), nullptr);
  rows.SetValue(0, 5, 350);
  rows.SetValue(0, 6, 20);
  rows.SetValue(2, 9, -4);
  // The range is taken across the rows with their missing elements skipped, and before UnwrapAll
  // raises 20 to 380.
  rows.FindMinMax();
  EXPECT_EQ(rows.Minimum, -4);
  EXPECT_EQ(rows.Maximum, 350);
  rows.UnwrapAll();
  EXPECT_NEAR(rows.GetValue(0, 6), 380, 1e-9);

  ObjectSet only5;
  only5.Add(5);
  // Of rows 3 to 7, just those in the set are created, and the rows of the earlier Init are gone.
  rows.InitRows(3, 7, 0, 1, only5);
  for (int r : {3, 4, 6, 7}) EXPECT_EQ(rows.Row(r), nullptr) << r;
  ASSERT_NE(rows.Row(5), nullptr);
  rows.SetValue(4, 0, 1);  // an absent row takes nothing
  EXPECT_EQ(rows.GetValue(4, 0), kMissing);
  // Fill writes to the rows that exist and passes over the absent ones.
  rows.Fill(2);
  EXPECT_EQ(rows.GetValue(5, 1), 2);
  rows.Clear();
  EXPECT_EQ(rows.Row(5), nullptr);
  EXPECT_EQ(rows.LastRow(), 0);
}

}  // namespace
}  // namespace pendrel
