/*
 * Checks the values a price bar works out from its own fields, its stored statistics and its
 * neighbours. Short histories are written as rows of prices, and a small owner turns them into
 * bars joined by Prev and Next, the links that values looking back or forward depend on. Tests
 * then change single fields, statistics or sessions and compare FieldValue(code), or the method
 * behind a code, with figures worked out by hand. kMissing stands for a value that cannot be
 * computed, and much of the checking is about where it appears and where a plain 0 does instead.
 */
#include "price/history/price_bar.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/chart/name_tables.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Rows are brace-initialised by position, so the member order is part of every table below: {98,
// 101, 95, 99} opens at 98 and closes at 99.
struct Ohlc {
  double open, high, low, close;
};

// Bars linked as a history links them, one day apart.
class Bars {
 public:
  explicit Bars(std::initializer_list<Ohlc> rows) {
    for (const Ohlc& row : rows) Add(row);
  }
  // The returned reference and the neighbour links stay valid as more bars are added: when the
  // vector grows it moves the owning pointers, not the bars they own.
  TSingle_Time_Set& Add(const Ohlc& row) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = static_cast<double>(bars_.size()) * DayInCenturies;
    bar->Fields[kOpen] = row.open;
    bar->Fields[kHigh] = row.high;
    bar->Fields[kLow] = row.low;
    bar->Fields[kClose] = row.close;
    // Linking has to come before push_back, while back() is still the previous bar. The first bar
    // keeps a null Prev and the last a null Next.
    if (!bars_.empty()) {
      bar->Prev = bars_.back().get();
      bars_.back()->Next = bar.get();
    }
    bars_.push_back(std::move(bar));
    return *bars_.back();
  }
  TSingle_Time_Set& operator[](std::size_t i) { return *bars_[i]; }
  std::size_t size() const { return bars_.size(); }

 private:
  std::vector<std::unique_ptr<TSingle_Time_Set>> bars_;
};

// A new bar and a reset bar differ: S2 starts at 0 in a new one but is kMissing after Reset, which
// also leaves Moment as it was.
TEST(PriceBar, NewResetAndAssign) {
  TSingle_Time_Set bar;
  EXPECT_EQ(bar.Moment, 0);
  EXPECT_EQ(bar.Fields[15], 0);
  EXPECT_EQ(bar.Stat(1), kMissing);
  EXPECT_EQ(bar.Stat(2), 0);
  EXPECT_EQ(bar.Stat(4), 0);
  EXPECT_EQ(bar.Stat(5), kMissing);
  EXPECT_EQ(bar.Stat(32), kMissing);
  EXPECT_EQ(bar.FieldValue(90), kMissing);
  EXPECT_EQ(bar.Session, -1);

  Bars bars{{1, 2, 0.5, 1.5}, {2, 3, 1, 2.5}, {3, 4, 2, 3.5}};
  bars[2].Session = 4;
  bars[2].Flags = {1, 2};
  // Stats counts from 0 and Stat() from 1, so this value is read back as Stat(8).
  bars[2].Stats[7] = 42;
  TSingle_Time_Set copy;
  // Differs from the source's 4, so the 9 found after Assign shows that the session is not copied,
  // although the neighbour links are.
  copy.Session = 9;
  copy.Assign(bars[2]);
  EXPECT_EQ(copy.Moment, bars[2].Moment);
  EXPECT_EQ(copy.Fields, bars[2].Fields);
  EXPECT_EQ(copy.Stat(8), 42);
  EXPECT_EQ(copy.Flags[1], 2);
  EXPECT_EQ(copy.Prev, &bars[1]);
  EXPECT_EQ(copy.Next, nullptr);
  EXPECT_EQ(copy.Session, 9);

  copy.Reset();
  EXPECT_EQ(copy.Fields[kClose], kMissing);
  EXPECT_EQ(copy.Stat(2), kMissing);
  EXPECT_EQ(copy.Moment, bars[2].Moment);
}

TEST(PriceBar, NeighboursByOffset) {
  Bars bars{{1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}};
  EXPECT_EQ(bars[1].BarAtOffset(0), &bars[1]);
  EXPECT_EQ(bars[1].BarAtOffset(-1), &bars[0]);
  EXPECT_EQ(bars[0].BarAtOffset(2), &bars[2]);
  EXPECT_EQ(bars[1].BarAtOffset(-2), nullptr);
  EXPECT_EQ(bars[2].BarAtOffset(1), nullptr);
}

// The close is 100, so a percentage of it reads like a plain price difference: code 7 is (110 -
// 104) * 100 / 100 = 6. Code 88 is a fraction: the sums of high and low are 214 and 196, and half
// their difference over 100 gives 0.09.
TEST(PriceBar, CodesOnTwoBars) {
  Bars bars{{98, 101, 95, 99}, {105, 110, 104, 100}};
  const TSingle_Time_Set& bar = bars[1];
  struct Case {
    int code;
    double value;
  } cases[] = {{3, 100},
               {7, 6},
               {8, -5},
               {9, 1},
               {10, 105},
               {11, 100},
               {12, (110 + 104 + 100) / 3.0},
               {13, 107},
               {15, (105 - 95) / 100.0},
               {16, 4},
               {17, 6},
               {18, 7},
               {19, 5},
               {20, -1},
               {21, 1},
               {22, 2},
               {23, 11},
               {24, 9},
               {25, 9},
               {26, 5},
               {84, 1},
               {85, 1},
               {86, 1},
               {87, 1},
               {88, ((110 + 104) - (101 + 95)) * 0.5 / 100},
               {89, ((110 + 104) - 2 * 99) * 0.5 / 100},
               {96, 1},
               {101, 1},
               {106, 1},
               {97, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(PriceFieldNames()[static_cast<std::size_t>(c.code)]);
    EXPECT_DOUBLE_EQ(bar.FieldValue(c.code), c.value);
  }
}

TEST(PriceBar, CodesFromTheSpecialCases) {
  // A bar without a range takes code 8 from the previous close.
  Bars flat{{100, 100, 100, 100}, {100, 102, 102, 102}};
  // The first bar has no range and no previous close either, so nothing is left to compute code 8
  // from.
  EXPECT_EQ(flat[0].FieldValue(8), kMissing);
  EXPECT_DOUBLE_EQ(flat[1].FieldValue(8), 2 * 100 / 102.0);

  Bars bars{{90, 100, 100, 100}, {105, 106, 104, 100}};
  EXPECT_DOUBLE_EQ(bars[1].FieldValue(15), 0.05);
  EXPECT_DOUBLE_EQ(bars[1].FieldValue(16), 5);

  // Closes run 100, 110, 110, 0. Code 82 is the logarithm of close over previous close, and both
  // an unchanged close and a close of 0 leave it without a value.
  Bars gain{{100, 100, 100, 100}, {100, 110, 100, 110}, {110, 110, 110, 110}, {110, 110, 0, 0}};
  EXPECT_DOUBLE_EQ(gain[1].FieldValue(82), std::log(1.1));
  EXPECT_EQ(gain[2].FieldValue(82), kMissing);  // a ratio of 1
  EXPECT_EQ(gain[3].FieldValue(82), kMissing);
  EXPECT_EQ(gain[0].FieldValue(82), kMissing);

  // The up-down indexes give exactly -1, 0 or +1.
  Bars moves{{10, 12, 8, 10}, {10, 12, 8, 10}, {10, 11, 7, 9}};
  // The second bar repeats the first, hence 0; the third has its high, low and close one lower,
  // hence -1.
  for (int code = 83; code <= 87; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(moves[1].FieldValue(code), 0);
    EXPECT_EQ(moves[2].FieldValue(code), -1);
  }

  // The direction codes give 0, never 1e10, where there is no earlier bar.
  for (int code = 96; code <= 110; ++code) EXPECT_EQ(moves[0].FieldValue(code), 0) << code;
  // Codes run from 0 to 110; numbers on either side give kMissing.
  for (int code : {-1, 111, 200, 255, 1000}) EXPECT_EQ(moves[2].FieldValue(code), kMissing) << code;
}

TEST(PriceBar, MissingInputsGiveNoValue) {
  Bars bars{{100, 101, 99, 100}, {100, 102, 98, 101}};
  struct Case {
    const char* name;
    int bar;
    int field;
    std::initializer_list<int> codes;
  } cases[] = {
      {"no close", 1, kClose, {3, 7, 8, 9, 10, 11, 12, 15, 16, 21, 61, 72, 82, 83, 88, 89}},
      {"no previous high", 0, kHigh, {16, 20, 24, 84, 86, 88}},
      {"no previous low", 0, kLow, {15, 19, 25, 84, 87, 88}},
      {"no previous close", 0, kClose, {17, 21, 23, 26, 82, 83, 85, 89}},
      {"no high", 1, kHigh, {7, 12, 13, 23, 24, 84, 85, 86, 88, 89}},
      {"no low", 1, kLow, {7, 9, 12, 13, 25, 26, 84, 85, 87, 88, 89}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so that exactly one field is missing and a lost value can only
    // come from that field.
    Bars copy{{100, 101, 99, 100}, {100, 102, 98, 101}};
    copy[static_cast<std::size_t>(c.bar)].Fields[static_cast<std::size_t>(c.field)] = kMissing;
    for (const int code : c.codes) EXPECT_EQ(copy[1].FieldValue(code), kMissing) << "code " << code;
  }
  // For codes that divide by the close, a close of 0 counts like a missing one.
  Bars zero{{100, 101, 99, 100}, {100, 102, 98, 0}};
  for (const int code : {7, 8, 9, 15, 16, 21, 83, 88, 89})
    EXPECT_EQ(zero[1].FieldValue(code), kMissing) << code;
  // Control on the untouched pair: code 88 does have a value when no input is missing.
  EXPECT_NE(bars[1].FieldValue(88), kMissing);
}

TEST(PriceBar, StatisticCodes) {
  Bars bars{{100, 101, 99, 100}, {100, 104, 98, 102}};
  TSingle_Time_Set& bar = bars[1];
  // Each statistic holds its own number, so an expected value shows which slots a code reads: code
  // 45 gives 5 - 9 = -4, that is S5 less S9. Code 70 also uses prices: close change 2 times S13
  // over the range 104 - 98 = 6.
  for (int slot = 1; slot <= 32; ++slot)
    bar.Stats[static_cast<std::size_t>(slot - 1)] = static_cast<float>(slot);
  bar.GradedUpDown = -1;
  struct Case {
    int code;
    double value;
  } cases[] = {{14, 2},
               {27, 3},
               {28, 4},
               {33, 5},
               {36, 8},
               {41, 9},
               {44, 12},
               {45, 5 - 9},
               {48, 8 - 12},
               {49, 16},
               {52, 19},
               {53, 20},
               {56, 23},
               {57, 16 - 20},
               {60, 19 - 23},
               {67, 13},
               {68, 14},
               {69, 15},
               {70, (102 - 100) * 13 / 6.0},
               {71, 1},
               {72, (102 - 24) * 100 / 24.0},
               {80, (102 - 32) * 100 / 32.0},
               {90, -1},
               // (H+L)/2 = 101 is above S24 = 24: the high against S26.
               {91, (104 - 26) * 100 / 26.0},
               // (H+L)/2 above the previous close: the high against S24, S26, S28, S32.
               {92, (104 - 24) * 100 / 24.0},
               {95, (104 - 32) * 100 / 32.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_DOUBLE_EQ(bar.FieldValue(c.code), c.value);
  }
  bar.Stats[23] = 0;  // S24 = 0: no relative distance
  EXPECT_EQ(bar.FieldValue(72), kMissing);
  EXPECT_EQ(bar.FieldValue(92), kMissing);
  EXPECT_EQ(bars[0].FieldValue(92), kMissing);  // needs the previous bar
}

TEST(PriceBar, StochasticNeedsHalfItsWindow) {
  Bars bars{};
  // Bar i has low 9 + i, high 11 + i and close 10.5 + i, so the window's lowest low is in its
  // oldest bar and its highest high in its newest. The twelfth bar gives 9.5 * 100 / 10 = 95.
  for (int i = 0; i < 12; ++i) bars.Add({10.0 + i, 11.0 + i, 9.0 + i, 10.5 + i});
  EXPECT_EQ(bars[2].Stochastic(9), kMissing);  // 3 bars < 9 / 2
  EXPECT_EQ(bars[2].FieldValue(29), kMissing);
  // Fifth bar: lows from 9, highs up to 15.
  EXPECT_DOUBLE_EQ(bars[4].Stochastic(9), (14.5 - 9) * 100 / (15 - 9));
  // A full window: lows from 12 (bar 3) on the twelfth bar.
  EXPECT_DOUBLE_EQ(bars[11].Stochastic(9), (21.5 - 12) * 100 / (22 - 12));
  EXPECT_DOUBLE_EQ(bars[11].FieldValue(29), bars[11].Stochastic(9));
  bars[11].Stats[4] = 50;  // S5, %D fast 9
  EXPECT_DOUBLE_EQ(bars[11].FieldValue(37), bars[11].Stochastic(9) - 50);

  double lowest = 0;
  double highest = 0;
  bars[7].Fields[kHigh] = kMissing;  // a missing High is not passed over
  // Five bars back from bars[9] start at bars[5], whose low is the 14 expected. The gap at bars[7]
  // spoils only the highest value, yet that is enough to leave the stochastic without a value.
  bars[9].StochasticRange(5, 2, lowest, highest);
  EXPECT_EQ(highest, kMissing);
  EXPECT_EQ(lowest, 14);
  EXPECT_EQ(bars[9].Stochastic(5), kMissing);
}

TEST(PriceBar, ChangesAndDirections) {
  Bars bars{{100, 101, 99, 100}, {100, 103, 99, 102}, {102, 104, 98, 99}, {99, 99, 99, 0}};
  // Closes are 100, 102, 99, 0. Two bars back from 99 is 100, hence -1 percent.
  EXPECT_DOUBLE_EQ(bars[2].PercentChange(2, kClose), -1);
  EXPECT_DOUBLE_EQ(bars[2].FieldValue(61), -1);  // ROC2
  EXPECT_EQ(bars[2].PercentChange(3, kClose), kMissing);
  EXPECT_EQ(bars[3].PercentChange(1, kClose), kMissing);

  EXPECT_EQ(bars[2].Direction(1, kClose, false), -1);
  EXPECT_EQ(bars[2].Direction(1, kHigh, false), 1);
  EXPECT_EQ(bars[1].Direction(1, kLow, false), 0);
  // Unlike PercentChange, Direction answers 0 and not kMissing when the earlier bar does not
  // exist.
  EXPECT_EQ(bars[1].Direction(5, kLow, false), 0);
  bars[2].Session = 2;
  // With the last argument true, both bars must share a session. The earlier bar still has its
  // initial -1 here, so the fall from 102 to 99 counts as 0 until both are set to 2.
  EXPECT_EQ(bars[2].Direction(1, kClose, true), 0);
  bars[1].Session = 2;
  EXPECT_EQ(bars[2].Direction(1, kClose, true), -1);

  // True range 6 (104 - 98), falling bar.
  EXPECT_DOUBLE_EQ(bars[2].PriceChange(false, false), 6);
  EXPECT_DOUBLE_EQ(bars[2].PriceChange(true, false), -6);
  EXPECT_DOUBLE_EQ(bars[2].PriceChange(true, true), -600 / 99.0);
  EXPECT_EQ(bars[3].PriceChange(false, true), 0);  // a close of 0
  // Open equal to close: the sign from the previous close; the range from it.
  Bars gap{{100, 100, 100, 100}, {95, 96, 94, 95}};
  // The previous close of 100 lies above the high of 96, so the range is 100 - 94 = 6; it is
  // negative because 95 is below 100.
  EXPECT_DOUBLE_EQ(gap[1].PriceChange(true, false), -6);

  EXPECT_DOUBLE_EQ(bars[1].DirectionalMove(), 2);   // up move 2 beats down move 0
  EXPECT_DOUBLE_EQ(bars[2].DirectionalMove(), -1);  // equal moves: L - pL
  EXPECT_EQ(bars[0].DirectionalMove(), kMissing);
}

TEST(PriceBar, BandExitLooksForward) {
  Bars bars{
      {100, 100, 100, 100}, {100, 100, 100, 101}, {100, 100, 100, kMissing}, {100, 100, 100, 97}};
  int found = 0;
  // From a close of 100, 101 stays within a band of 2, the missing close is passed over, and 97
  // leaves it downward. found counts bars from the start; it is -1 when the band is never left.
  EXPECT_EQ(bars[0].BandExit(2, found), -1);
  EXPECT_EQ(found, 3);
  EXPECT_EQ(bars[0].BandExit(0.5, found), 1);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(bars[0].BandExit(10, found), 0);
  EXPECT_EQ(found, -1);
}

TEST(PriceBar, RangeAndBodyMeasures) {
  Bars bars{{100, 110, 90, 105}, {100, 100, 100, 100}};
  EXPECT_DOUBLE_EQ(bars[0].RangeToClose(), 20 / 105.0);
  EXPECT_DOUBLE_EQ(bars[0].CheckedBarValue(), 0.5);
  EXPECT_EQ(bars[1].CheckedBarValue(), kMissing);
  // Program() is shared by all tests, so the state has to be saved before the first change of
  // BodyToRangeFormula below; otherwise the last formula set would carry over into later tests.
  const test::SavedProgramState saved;
  EXPECT_DOUBLE_EQ(bars[0].BodyToRange(), 5 / 20.0);
  EXPECT_EQ(bars[1].BodyToRange(), kMissing);
  Program().BodyToRangeFormula = 1;
  EXPECT_DOUBLE_EQ(bars[0].BodyToRange(), 5 / 105.0);
  // Formula 1 divides the body by the close, so a bar without a range gives 0 / 100 = 0, where
  // dividing by the range gave no value.
  EXPECT_DOUBLE_EQ(bars[1].BodyToRange(), 0);
  Program().BodyToRangeFormula = 2;
  EXPECT_EQ(bars[0].BodyToRange(), kMissing);
}

TEST(PriceBar, HurstOfASteadyTrendIsOneHalf) {
  // Equal steps: the path grows like the time, so ln(path) / 2 rises by one
  // half per unit of ln(time).
  Bars trend{};
  // Only the closes carry prices; the other fields are 0, so the exponent rests on the closes
  // alone.
  for (int i = 0; i < 60; ++i) trend.Add({0, 0, 0, 100.0 + i});
  EXPECT_NEAR(trend[59].HurstExponent(50), 0.5, 1e-9);
  EXPECT_NEAR(trend[59].FieldValue(81), 0.5, 1e-9);
  // Too short a history for n - 2 points.
  EXPECT_EQ(trend[20].HurstExponent(50), kMissing);
  // A path that never moves has length 0, which has no logarithm, so there is no exponent to fit.
  Bars flat{};
  for (int i = 0; i < 60; ++i) flat.Add({0, 0, 0, 100});
  EXPECT_EQ(flat[59].HurstExponent(50), kMissing);
}

TEST(PriceBar, CodeNames) {
  EXPECT_EQ(PriceFieldShortNames()[7], "% H-L");
  // This is the name before any history has had its statistics computed. That step rewrites the
  // shared table entry, for example to VX(0.1500), so this check depends on other tests restoring
  // it.
  EXPECT_EQ(PriceFieldShortNames()[14], "VX(0.15)");
  EXPECT_EQ(PriceFieldShortNames()[49], "DMIPlus9");
  EXPECT_EQ(PriceFieldShortNames()[56], "DMIMinus30");
  EXPECT_EQ(PriceFieldShortNames()[57], "DMI9");
  EXPECT_EQ(PriceFieldShortNames()[95], "BALANCED OSC(PMD,MA50)");
  EXPECT_EQ(PriceFieldShortNames()[110], "RESERVED15");
  for (std::size_t code = 0; code < 111; ++code) {
    EXPECT_LE(PriceFieldNames()[code].size(), 39u) << code;
    EXPECT_LE(PriceFieldShortNames()[code].size(), 36u) << code;
  }
}

}  // namespace
}  // namespace pendrel
