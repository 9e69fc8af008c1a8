/*
 * Checks the one-based work array TTempArray and the routines that fill it from price bars, smooth
 * it, difference it and draw zigzag legs through it. Array and ValuesOf convert between plain
 * vectors and the array's numbering, and AddBars builds a daily history for the tests that start
 * from bars. Scratch and result arrays are created with one element and resized by the calls, and
 * kMissing marks each place where a value cannot be formed. The zigzag tests also depend on the
 * program-wide DetrendedZigzagBasis, so they set it before calling.
 */
#include "price/series/temp_array.h"

#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/linear_solver.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

using WorkArray = test::ProgramStateTest;

// Element 0 is not part of the data: the first value goes to index 1.
TTempArray Array(const std::vector<double>& values) {
  TTempArray a(static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i) a[static_cast<std::int32_t>(i + 1)] = values[i];
  return a;
}

// Skips element 0 and takes Count() values, so spare storage behind them does not enter a
// comparison.
std::vector<double> ValuesOf(const TTempArray& a) {
  return {a.Values.begin() + 1, a.Values.begin() + 1 + a.Count()};
}

// Bars a day apart with the given opens and closes (and High/Low around them).
void AddBars(TTime_Set& history, const std::vector<double>& opens,
             const std::vector<double>& closes) {
  // Needs at least as many opens as closes. A missing close makes High and Low missing too, while
  // a missing open affects only the Open.
  for (std::size_t i = 0; i < closes.size(); ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = static_cast<double>(i + 1) * DayInCenturies;
    bar->Fields[kOpen] = opens[i];
    bar->Fields[kClose] = closes[i];
    bar->Fields[kHigh] = IsMissing(closes[i]) ? kMissing : closes[i] + 1;
    bar->Fields[kLow] = IsMissing(closes[i]) ? kMissing : closes[i] - 1;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.SortBarsByTime();
}

TEST_F(WorkArray, PlainOperations) {
  // The turning points are the peak 3 and the trough 1; the end values never count. A lag of 5
  // from element 3 points before the start, and a lag of 2 from element 6 reads element 4.
  TTempArray a = Array({1, 2, 3, 2, 1, 2});
  EXPECT_EQ(a.TurningPointCount(), 2);
  EXPECT_EQ(a.ValueAtLag(3, 5), kMissing);
  EXPECT_EQ(a.ValueAtLag(6, 2), 2);
  // A run of equal values counts once, against the next different value.
  EXPECT_EQ(Array({1, 3, 3, 3, 1}).TurningPointCount(), 1);
  EXPECT_EQ(Array({1, 3, 3, 3, 4}).TurningPointCount(), 0);
  EXPECT_EQ(Array({5, 5, kMissing, 7}).NextDifferentValue(1), 7);
  EXPECT_EQ(Array({5, 5}).NextDifferentValue(2), kMissing);

  TTempArray d(2);
  // The array takes the size of its input, here growing from 2 to 5. With lag 2 only element 4 has
  // both ends known: 10 - 4 = 6.
  d.Difference(Array({1, 4, kMissing, 10, 20}), 2);
  EXPECT_EQ(ValuesOf(d), (std::vector<double>{kMissing, kMissing, kMissing, 6, kMissing}));
  TTempArray c = Array({10, kMissing, 3});
  // The two factors weight this array and the other one: 1 * 10 - 1 * 4 = 6. A missing value on
  // either side makes the result missing.
  c.Combine(Array({4, 1, kMissing}), 1, -1);
  EXPECT_EQ(ValuesOf(c), (std::vector<double>{6, kMissing, kMissing}));
}

TEST_F(WorkArray, MovingAverages) {
  const std::vector<double> input{2, 4, 6, kMissing, 10, 12, 14};
  TTempArray work(1);
  struct Case {
    std::int32_t n, kind;
    std::vector<double> expected;
  };
  const double half = 0.5;
  // The simple average needs n known values in a row, so the gap at element 4 blanks elements 4 to
  // 6. The symmetric kinds average whatever is known around each element and so fill the gap: (6 +
  // 10) / 2 = 8. Kind 1 gives the neighbours half weight and divides by the weights in use; kind 2
  // weights all equally but shrinks the window at the ends, so elements 1 and 7 keep their own
  // values. An unknown kind, 9, changes nothing.
  const std::vector<Case> cases{
      {3, kAverageSimple, {kMissing, kMissing, 4, kMissing, kMissing, kMissing, 12}},
      {8, kAverageSimple, std::vector<double>(7, kMissing)},
      {1, kAverageExponent, input},
      // a = 2/3; the value after a gap restarts.
      {2, kAverageExponent, {2, 2 + 2 * 2.0 / 3, 0, kMissing, 10, 10 + 2 * 2.0 / 3, 0}},
      {1,
       kAverageSymmetric1,
       {(2 + 4 * half) / 1.5, (2 * half + 4 + 6 * half) / 2, (4 * half + 6) / 1.5, (6 + 10) * half,
        (10 + 12 * half) / 1.5, (10 * half + 12 + 14 * half) / 2, (12 * half + 14) / 1.5}},
      {1, kAverageSymmetric2, {2, 4, 5, 8, 11, 12, 14}},
      {3, 9, input},
  };
  for (const Case& c : cases) {
    TTempArray a = Array(input);
    a.MovingAverage(c.n, c.kind, work);
    std::vector<double> expected = c.expected;
    // Elements 3 and 7 build on the element before them, so the zeros in the table are replaced
    // here by the recurrence.
    if (c.kind == kAverageExponent && c.n == 2) {
      expected[2] = expected[1] + (6 - expected[1]) * 2.0 / 3;
      expected[6] = expected[5] + (14 - expected[5]) * 2.0 / 3;
    }
    const std::vector<double> got = ValuesOf(a);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i], expected[i], 1e-9) << "n " << c.n << " kind " << c.kind << " at " << i;
    }
    EXPECT_EQ(ValuesOf(work), input) << "work holds the input";
  }
}

TEST_F(WorkArray, FillsFromBars) {
  TTime_Set history(10, DayInCenturies);
  AddBars(history, {10, 12, kMissing, 20}, {11, 12, 15, 16});
  TTempArray a(1);
  a.FillFromField(history, kClose);
  EXPECT_EQ(ValuesOf(a), (std::vector<double>{11, 12, 15, 16}));
  a.FillFromField(history, 107);
  EXPECT_EQ(ValuesOf(a), (std::vector<double>{11, 12, 15, 16}));
  a.FillFromField(history, 106);
  EXPECT_EQ(ValuesOf(a), (std::vector<double>{11, 12, 15, 16}));
  // Open = Close and a missing Open both take the next bar's close.
  a.FillBarChanges(history, 0);
  EXPECT_EQ(ValuesOf(a), (std::vector<double>{1, 3, 1, kMissing}));
  // Mode 1 gives the same changes as a percentage of the bar's own Close: bar 2 rises from 12 to
  // 15, which is 25 per cent. The last bar has no successor and stays missing in both modes.
  a.FillBarChanges(history, 1);
  EXPECT_NEAR(a[1], 100.0 / 11, 1e-12);
  EXPECT_NEAR(a[2], 300.0 / 12, 1e-12);
  EXPECT_EQ(a[4], kMissing);
  a.FillBarChanges(history, 2);
  EXPECT_EQ(ValuesOf(a), std::vector<double>(4, kMissing));
  a.FillFromBarTimes(history);
  EXPECT_DOUBLE_EQ(a[3], 3 * DayInCenturies);
  a.FillTrueRanges(history, false);
  EXPECT_EQ(a[4], kMissing);
  EXPECT_EQ(a[1], history.Bar(1)->PriceChange(true, false));
}

TEST_F(WorkArray, DeriveFieldRenamesAndDifferences) {
  TTime_Set history(20, DayInCenturies);
  std::vector<double> closes;
  for (int i = 1; i <= 8; ++i) closes.push_back(i * i);
  AddBars(history, std::vector<double>(8, 1), closes);
  history.FieldNames[kClose] = "Close";
  history.Slots.ScaleGroup[kClose] = 1;
  DeriveField(history, kClose, 5);
  EXPECT_EQ(history.FieldNames[kClose], "Derive(Close,5)");
  EXPECT_EQ(history.Slots.ScaleGroup[kClose], 0);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(history.Bar(i)->Fields[kClose], kMissing) << i;
  // The difference replaces the field in place. Bar 6 needs the original Close of bar 1, 36 - 1 =
  // 35, although bar 1 itself ends up missing, so the old values must be read before they are
  // blanked.
  EXPECT_EQ(history.Bar(6)->Fields[kClose], 36 - 1);
  EXPECT_EQ(history.Bar(8)->Fields[kClose], 64 - 9);

  // The full name would be 7 + 48 + 4 = 59 bytes, and it is cut to 50.
  history.FieldNames[kOpen] = std::string(48, 'x');
  DeriveField(history, kOpen, 12);
  EXPECT_EQ(history.FieldNames[kOpen].size(), 50u);
}

TEST_F(WorkArray, PredictorCoefficients) {
  TTime_Set history(100, DayInCenturies);
  std::vector<double> closes;
  for (int i = 1; i <= 40; ++i) closes.push_back(3 * i + 7);
  AddBars(history, closes, closes);
  // A straight line continues as 2 x[t-1] - x[t-2].
  std::array<double, 2> c{};
  // The coefficients run from the oldest value to the newest: c[0] belongs to x[t-2] and c[1] to
  // x[t-1]. For closes 10 and 13 they give 2 * 13 - 10 = 16, the next close.
  ASSERT_EQ(PredictorCoefficients(history, 1, 40, kClose, 2, c), kLinearSystemSolved);
  EXPECT_NEAR(c[0], -1, 1e-9);
  EXPECT_NEAR(c[1], 2, 1e-9);

  // The buffer has room for 401 coefficients, so a refusal of order 401 comes from the order
  // itself and not from a short buffer. The 5.0 filling reveals any write.
  std::vector<double> out(401, 5.0);
  EXPECT_EQ(PredictorCoefficients(history, 1, 40, kClose, 0, out), kLinearSystemBadSize);
  EXPECT_EQ(PredictorCoefficients(history, 1, 40, kClose, 401, out), kLinearSystemBadSize);
  EXPECT_EQ(out, std::vector<double>(401, 5.0));
  // Too few bars for any window: nothing is known and nothing is written.
  EXPECT_EQ(PredictorCoefficients(history, 1, 3, kClose, 4, out), kLinearSystemSingular);
  EXPECT_EQ(out[0], 5.0);
}

TEST_F(WorkArray, ZigzagTurnModes) {
  Program().DetrendedZigzagBasis = 0;
  TTempArray work(1), smoothed(1), result(1), moments(1);
  TSwingList swings;
  // A leftover ratio shows that the list is emptied even when no swing is found.
  swings.Ratios.Add(9);
  TTempArray rising = Array({1, 2, 3, 4, 5, 6, 7, 8});
  rising.Zigzag(result, 0, &swings, work, smoothed, rising, 1, 0, 5);
  EXPECT_EQ(ValuesOf(result), std::vector<double>(8, kMissing));
  EXPECT_EQ(swings.Ratios.Count(), 0);

  // One peak at 4 and one trough at 7, each confirmed by a 10 per cent move.
  // Before the first turning point and after the last leg nothing is drawn.
  TTempArray wave = Array({10, 12, 14, 20, 16, 12, 8, 12, 16, 20, 22, 21});
  wave.Zigzag(result, 0, nullptr, work, smoothed, wave, 1, 0, 10);
  // The first leg falls from 20 to 8 over three bars, 4 a bar; the second rises from 8 to 22 over
  // four, 3.5 a bar. The final step from 22 to 21 is too small to confirm a turn.
  const std::vector<double> legs{kMissing, kMissing, kMissing, 20,   16, 12,
                                 8,        11.5,     15,       18.5, 22, kMissing};
  EXPECT_EQ(ValuesOf(result), legs);

  // Percent reversal: legs from the first value to each strict extreme that
  // moved more than 10 per cent, the last one running to the end.
  wave.Zigzag(result, 0, nullptr, work, smoothed, wave, 0, 0, 10);
  EXPECT_EQ(result[1], 10);
  EXPECT_EQ(result[4], 20);
  EXPECT_EQ(result[7], 8);
  EXPECT_DOUBLE_EQ(result[2], 10 + 10.0 / 3);
  EXPECT_EQ(result[11], 22);
  EXPECT_EQ(result[12], 21);

  // Legs straight in moments: a bar twice as far gets twice the change.
  Program().DetrendedZigzagBasis = 1;
  // The leg from 10 to 20 now spans moments 0 to 6. Bar 3 lies at 2, a third of the way, where
  // counting bars would put it at two thirds.
  moments = Array({0, 1, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  wave.Zigzag(result, 0, nullptr, work, smoothed, moments, 0, 0, 10);
  EXPECT_DOUBLE_EQ(result[3], 10 + 10.0 / 3);
  Program().DetrendedZigzagBasis = 2;
  wave.Zigzag(result, 0, nullptr, work, smoothed, moments, 0, 0, 10);
  EXPECT_EQ(ValuesOf(result), std::vector<double>(12, kMissing));
}

TEST_F(WorkArray, ZigzagHighLowRecordsSwings) {
  Program().DetrendedZigzagBasis = 0;
  const std::vector<double> mid{10, 12, 14, 20, 16, 12, 8, 12, 16, 20, 16, 12, 13};
  std::vector<double> lo, hi;
  for (double v : mid) {
    lo.push_back(v - 1);
    hi.push_back(v + 1);
  }
  TTempArray close = Array(mid), low = Array(lo), high = Array(hi);
  TTempArray moments = Array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  TTempArray work(1), smoothed(1), result(1);
  TSwingList swings;
  // Turn mode 0 draws nothing here, although Zigzag draws percent reversal legs with the same
  // mode.
  close.ZigzagHighLow(result, &swings, 0, 100, 1, low, high, work, smoothed, moments, 0, 0, 10);
  EXPECT_EQ(ValuesOf(result), std::vector<double>(13, kMissing)) << "disabled";

  close.ZigzagHighLow(result, &swings, 0, 100, 1, low, high, work, smoothed, moments, 1, 0, 10);
  // Peak at bar 4 (high 21), trough at bar 7 (low 7), peak at bar 10 (21).
  EXPECT_EQ(result[4], 21);
  EXPECT_EQ(result[7], 7);
  EXPECT_EQ(result[10], 21);
  // Two legs lie between confirmed turns, bars 4 to 7 and 7 to 10. Each lasts 3 in the given
  // moments, which makes the total of 6; the unfinished leg after bar 10 is not recorded.
  ASSERT_EQ(swings.Ratios.Count(), 2);
  EXPECT_DOUBLE_EQ(swings.Ratios.Get(0), 3);
  EXPECT_DOUBLE_EQ(swings.TotalDuration, 6);
  EXPECT_EQ(swings.LegCount, 2);
  EXPECT_DOUBLE_EQ(result[5], 21 - 14.0 / 3);
  // After the last peak the leg runs to the lowest smoothed value.
  EXPECT_EQ(result[11], 16.5);
  // The closing leg ends on the smoothed 12 and not on the Low of 11: from 21 it drops 4.5 a bar,
  // through 16.5. Bar 13 lies beyond it and stays missing.
  EXPECT_EQ(result[12], 12);
  EXPECT_EQ(result[13], kMissing);
}

}  // namespace
}  // namespace pendrel
