#include "astro_events/per_bar/grid_utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_kernel/time/planetary_time.h"
#include "events/utilities/cycle_terms.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "grid_test_table.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "summer_time_history.h"

namespace pendrel {
namespace {

using test::BarMoment;
using test::kGridStep;
using GridTest = test::GridTableTest;

TEST(ChartSelection, SetKeepsTheRangeAndReadsBack) {
  TChartSelection s;
  EXPECT_EQ(s.Index, -1);
  EXPECT_EQ(s.Mode, 0);
  EXPECT_TRUE(IsMissing(ChartSelectionTime(s)));
  s.FirstBar = 3;
  s.LastBar = 9;
  SetChartSelection(s, 12, 1, 0.25);
  EXPECT_EQ(s, (TChartSelection{12, 3, 9, 1, 0.25}));
  EXPECT_EQ(ChartSelectionTime(s), 0.25);
}

TEST(StandardSteps, TableAndSnapping) {
  const auto& steps = StandardSteps();
  EXPECT_STREQ(steps.front().Name, "1 sec");
  EXPECT_DOUBLE_EQ(steps.front().Days, 1.0 / 86400);
  EXPECT_STREQ(steps[18].Name, "1 d");
  EXPECT_STREQ(steps[23].Name, "month");
  EXPECT_EQ(steps[23].Days, 30.436849899166667);
  EXPECT_STREQ(steps.back().Name, "1 y");
  for (std::size_t k = 1; k < steps.size(); ++k) EXPECT_LT(steps[k - 1].Days, steps[k].Days);

  const double day = DayInCenturies;
  struct Case {
    const char* name;
    double step, snapped;
  };
  const Case cases[] = {
      {"one day gives twelve hours", day, 0.5 * day},
      {"eight days, nearest seven, give four", 8 * day, 4 * day},
      {"a year gives three months", 365.24219879 * day, 91.3105496975 * day},
      {"just over a minute gives thirty seconds", 1.1 / 1440 * day, 30.0 / 86400 * day},
      {"a second stays", day / 86400, day / 86400},
      {"1.5 seconds, nearest one second, stays", 1.5 * day / 86400, 1.5 * day / 86400},
      {"no step stays", 0, 0},
      {"a century gives three months", 1.0, 91.3105496975 * day},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(SnapToStandardStep(c.step), c.snapped);
  }
}

TEST_F(GridTest, SignedProfitByTheUnitOption) {
  struct Case {
    const char* name;
    std::uint8_t unit;
    double entry, exit, profit;
  };
  const Case cases[] = {
      {"per cent", 0, 100, 110, 10},          {"points", 1, 100, 110, 10},
      {"per cent, a loss", 0, 200, 150, -25}, {"points, a loss", 1, 200, 150, -50},
      {"entry 0, per cent", 0, 0, 110, 0},    {"entry 0, points", 1, 0, 110, 0},
      {"another unit", 2, 100, 110, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program().Effic_Test_Value_Kind1 = c.unit;
    EXPECT_NEAR(SignedProfit(c.entry, c.exit), c.profit, 1e-12);
  }
}

TEST(IntervalCaption, KindsAndOthers) {
  const char* const expected[] = {"Training", "Verifying",         "Training+Verifying",
                                  "Testing",  "Verifying+Testing", "Selected",
                                  "Strategy"};
  for (std::int32_t k = 0; k < 7; ++k) {
    std::string text = "old";
    IntervalCaption(k, text);
    EXPECT_EQ(text, expected[k]);
  }
  for (std::int32_t k : {7, -1, 100}) {
    std::string text = "old";
    IntervalCaption(k, text);
    EXPECT_EQ(text, "old") << k;
  }
}

TEST_F(GridTest, InvolvedPricesByTheRulesAndFields) {
  // Closes of bars 1..7; bars 3 to 5 close alike.
  Load({10, 11, 12, 12, 12, 13, 14});
  struct Case {
    const char* name;
    std::int32_t begin_rule, end_rule, begin_index, end_index;
    double begin_moment, end_moment;
    std::int32_t field;
    bool ok;
    std::int32_t begin_bar, end_bar;
    double begin_price, end_price;
  };
  const double half = 0.5 * kGridStep;
  const Case cases[] = {
      // The options' defaults: the bar at or before the begin and the bar
      // after the one at or before the end; Close at the begin, Open at the
      // end.
      {"defaults", -1, 1, 0, 1, BarMoment(2) + half, BarMoment(6) + half, -1, true, 2, 7, 11, 13.5},
      {"nearest bars", 0, 0, 0, 0, BarMoment(2) + 0.9 * kGridStep, BarMoment(7), -1, true, 3, 7, 12,
       14},
      {"fields High and Low", -1, -1, 2, 3, BarMoment(2), BarMoment(7), -1, true, 2, 7, 12, 13},
      {"an unknown field code reads Close", -1, -1, 9, 9, BarMoment(2), BarMoment(7), -1, true, 2,
       7, 11, 14},
      {"the field argument replaces both", -1, -1, 2, 3, BarMoment(2), BarMoment(7), 1, true, 2, 7,
       10.5, 13.5},
      {"walks back over equal closes", -1, -1, 0, 0, BarMoment(5), BarMoment(5), -1, true, 2, 5, 11,
       12},
      {"begins on the first bar", -1, -1, 0, 0, BarMoment(1), BarMoment(7), -1, false, 1, 7, 0, 0},
      {"begins before the first bar", -1, -1, 0, 0, BarMoment(0), BarMoment(7), -1, false, 1, 7, 0,
       0},
      {"ends past the last bar", -1, 1, 0, 0, BarMoment(2), BarMoment(7), -1, false, 0, 8, 0, 0},
      {"begin and end on one bar", -1, -1, 0, 1, BarMoment(6), BarMoment(6), -1, false, 6, 6, 13,
       12.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program().GetInvolvedPrices_TBeg = c.begin_rule;
    Program().GetInvolvedPrices_TEnd = c.end_rule;
    Program().GetInvolvedPrices_TBeg_Index = c.begin_index;
    Program().GetInvolvedPrices_TEnd_Index = c.end_index;
    std::int32_t begin_bar = 0, end_bar = 0;
    double begin_price = 0, end_price = 0;
    EXPECT_EQ(GetInvolvedPrices(table_, begin_bar, end_bar, c.begin_moment, c.end_moment,
                                begin_price, end_price, c.field),
              c.ok);
    EXPECT_EQ(end_bar, c.end_bar);
    if (c.begin_bar != 0) {
      EXPECT_EQ(begin_bar, c.begin_bar);
    }
    if (c.ok || c.begin_price != 0) {
      EXPECT_EQ(begin_price, c.begin_price);
      EXPECT_EQ(end_price, c.end_price);
    }
  }
}

TEST_F(GridTest, InvolvedPricesFailOnAWalkToTheFirstBarAndOnMissingPrices) {
  Load({12, 12, 12, kMissing, 15});
  Program().GetInvolvedPrices_TBeg = -1;
  Program().GetInvolvedPrices_TEnd = -1;
  Program().GetInvolvedPrices_TBeg_Index = 0;
  Program().GetInvolvedPrices_TEnd_Index = 0;
  std::int32_t begin_bar = 0, end_bar = 0;
  double begin_price = 0, end_price = 0;
  // Every close before the end's equals it: the walk stops on bar 1.
  EXPECT_FALSE(GetInvolvedPrices(table_, begin_bar, end_bar, BarMoment(3), BarMoment(3),
                                 begin_price, end_price));
  EXPECT_EQ(begin_bar, 1);
  // A missing begin price is walked over.
  EXPECT_TRUE(GetInvolvedPrices(table_, begin_bar, end_bar, BarMoment(4), BarMoment(5), begin_price,
                                end_price));
  EXPECT_EQ(begin_bar, 3);
  EXPECT_EQ(begin_price, 12);
  // A missing end price fails.
  EXPECT_FALSE(GetInvolvedPrices(table_, begin_bar, end_bar, BarMoment(2), BarMoment(4),
                                 begin_price, end_price));
  // No bars at all.
  TFindDynamic empty;
  EXPECT_FALSE(GetInvolvedPrices(empty, begin_bar, end_bar, 1.0, 1.1, begin_price, end_price));
}

TEST_F(GridTest, ResampleToBarsTakesTheNearestPriceBar) {
  // Six bars, then nothing for the last four grid bars.
  Load({10, 11, 12, 13, 14, 15}, 10);
  TIndicatorSettings close;
  close.SetKind(kIndexStandard);
  close.SetStdField(kClose);
  TTempArray out(3);
  out[1] = 99;
  EXPECT_EQ(ResampleToBars(table_, close, out), 1);
  ASSERT_EQ(out.Count(), 10);
  for (std::int32_t b = 1; b <= 6; ++b) EXPECT_EQ(out[b], 9 + b) << b;
  for (std::int32_t b = 7; b <= 10; ++b) EXPECT_TRUE(IsMissing(out[b])) << b;

  TIndicatorSettings none;
  none.SetKind(-1);
  EXPECT_EQ(ResampleToBars(table_, none, out), -1);
  ASSERT_EQ(out.Count(), 10);
  for (std::int32_t b = 1; b <= 10; ++b) EXPECT_TRUE(IsMissing(out[b])) << b;
}

// The rows of a history that runs into summer time: the last bar's row lies
// after the bar, where the nearest-bar lookup finds no pair of bars; the
// row's bar is the last bar all the same, and every other row reads the bar
// the nearest-bar lookup gives.
TEST_F(GridTest, TheLastRowOfASummerTimeHistoryReadsTheLastBar) {
  test::LoadSummerTimeHistory(table_);
  const TTime_Set& history = table_.History();
  const std::int32_t n = history.BarCount();
  ASSERT_EQ(n, test::kSummerHistoryBars);
  const std::int32_t last_row = table_.NearestBarOfTime(history.LastBarTime);
  const double after = table_.TimeOfBar(last_row) - history.LastBarTime;
  ASSERT_GT(after, 0);
  ASSERT_LT(after, DayInCenturies / 24);
  EXPECT_EQ(history.NearestBarIndex(0, table_.TimeOfBar(last_row)), -1);
  EXPECT_EQ(RowPriceBar(table_, last_row), n);
  EXPECT_EQ(RowPriceBar(table_, 1), 1);
  for (std::int32_t row = 1; row <= table_.Positions(); ++row) {
    if (row == last_row) continue;
    ASSERT_EQ(RowPriceBar(table_, row), history.NearestBarIndex(0, table_.TimeOfBar(row))) << row;
  }
  // The indicator laid on the rows has the last bar's value at its row.
  TIndicatorSettings close;
  close.SetKind(kIndexStandard);
  close.SetStdField(kClose);
  TTempArray out(1);
  ASSERT_EQ(ResampleToBars(table_, close, out), 1);
  EXPECT_EQ(out[last_row], test::SummerHistoryClose(n));
  EXPECT_TRUE(IsMissing(out[last_row + 1]));
}

// At the ends of a history a row within half the mean step beyond the first
// or last bar reads that bar, a row farther out none; a hole at the end is
// no bar to read, and a history of one bar keeps the nearest-bar answers.
TEST_F(GridTest, RowsJustBeyondTheEndsReadTheEndBars) {
  Load({10, 11, 12, 13, 14, 15}, 6);
  struct Row {
    const char* name;
    double shift;                      // of the table's range, in bar steps
    std::int32_t first_bar, last_bar;  // of rows 1 and 6
  };
  for (const Row& r : {Row{"on the bars", 0, 1, 6}, Row{"0.3 later", 0.3, 1, 6},
                       // Row 1 halfway between bars 1 and 2: the tie goes to bar 2.
                       Row{"0.3 earlier", -0.3, 1, 6}, Row{"half later", 0.5, 2, 6},
                       Row{"0.7 later", 0.7, 2, -1}, Row{"0.7 earlier", -0.7, -1, 5}}) {
    SCOPED_TRACE(r.name);
    table_.SetTimeRange(BarMoment(1) + r.shift * kGridStep, BarMoment(6) + r.shift * kGridStep);
    EXPECT_EQ(RowPriceBar(table_, 1), r.first_bar);
    EXPECT_EQ(RowPriceBar(table_, 6), r.last_bar);
  }
  table_.SetTimeRange(BarMoment(1) + 0.3 * kGridStep, BarMoment(6) + 0.3 * kGridStep);
  table_.History().Bar(6)->Fields[kClose] = -1;
  EXPECT_EQ(RowPriceBar(table_, 6), -1);

  table_.History().ClearBars();
  Load({10}, 3);
  ASSERT_EQ(table_.History().BarCount(), 1);
  for (const double shift : {0.0, 0.3, -0.3}) {
    SCOPED_TRACE(shift);
    table_.SetTimeRange(BarMoment(1) + shift * kGridStep, BarMoment(3) + shift * kGridStep);
    for (std::int32_t row = 1; row <= 3; ++row)
      EXPECT_EQ(RowPriceBar(table_, row),
                table_.History().NearestBarIndex(0, table_.TimeOfBar(row)));
  }
}

// values[b] = cos(2 pi (b - 1) / 10) over bars 1..40: four whole cycles of
// ten bars.
TTempArray UnitCosine(std::int32_t n = 40) {
  TTempArray values(n);
  for (std::int32_t b = 1; b <= n; ++b) values[b] = std::cos(2 * std::numbers::pi * (b - 1) / 10);
  return values;
}

void ExpectFirstHarmonic(const TCycleRecord& r, double a, double b) {
  EXPECT_EQ(r.Harmonics[0].H, 1);
  EXPECT_NEAR(r.Harmonics[0].A, a, 1e-6);
  EXPECT_NEAR(r.Harmonics[0].B, b, 1e-6);
}

TEST_F(GridTest, HarmonicFitOfAUnitCosineByTimeAndByBar) {
  std::vector<double> closes(40, 100.0);
  Load(closes);
  const TTempArray values = UnitCosine();

  TCycleRecord time;
  time.Period = 10 * kGridStep / DayInCenturies;  // ten grid bars, in days
  time.Harmonics[5] = {7, 7, 6};
  FitCycleHarmonics(table_, values, 1, BarMoment(1), 40, 30, 3, false, nullptr, time);
  EXPECT_EQ(time.Origin, BarMoment(1));
  ExpectFirstHarmonic(time, 0.5, 0);
  // A cosine holds no second or third harmonic, whatever their phase.
  for (int h = 2; h <= 3; ++h) {
    EXPECT_EQ(time.Harmonics[static_cast<std::size_t>(h - 1)].H, h);
    EXPECT_NEAR(time.Harmonics[static_cast<std::size_t>(h - 1)].A, 0, 1e-6);
    EXPECT_NEAR(time.Harmonics[static_cast<std::size_t>(h - 1)].B, 0, 1e-6);
  }
  EXPECT_EQ(time.Harmonics[5], TCycleHarmonic{});  // cleared, not fitted

  // The same by price bars: price bar b lies on grid bar b.
  TCycleRecord bars;
  bars.Kind = kCycleByBar;
  bars.Period = 10;
  FitCycleHarmonics(table_, values, 1, 1, 40, 0, 1, true, nullptr, bars);
  ExpectFirstHarmonic(bars, 0.5, 0);
  // Without the price bars no bar has a basis: the harmonic keeps 0.
  FitCycleHarmonics(table_, values, 1, 1, 40, 0, 1, false, nullptr, bars);
  ExpectFirstHarmonic(bars, 0, 0);

  // With the origin a quarter cycle earlier the cosine of the curve is the
  // sine of the cycle: all B.
  TCycleRecord shifted = time;
  FitCycleHarmonics(table_, values, 1, BarMoment(1) - 2.5 * kGridStep, 40, 0, 1, false, nullptr,
                    shifted);
  ExpectFirstHarmonic(shifted, 0, 0.5);
}

TEST_F(GridTest, HarmonicFitLimitsAndGaps) {
  std::vector<double> closes(40, 100.0);
  Load(closes);
  TTempArray values = UnitCosine();
  TCycleRecord r;
  r.Period = 10 * kGridStep / DayInCenturies;
  FitCycleHarmonics(table_, values, 1, BarMoment(1), 40, 0, 20, false, nullptr, r);
  for (int h = 1; h <= 12; ++h) EXPECT_EQ(r.Harmonics[static_cast<std::size_t>(h - 1)].H, h);

  r.Harmonics[0] = {3, 3, 1};
  FitCycleHarmonics(table_, values, 1, 0.5, 40, 0, 0, false, nullptr, r);
  EXPECT_EQ(r.Origin, 0.5);
  EXPECT_EQ(r.Harmonics[0], TCycleHarmonic{});

  // Missing values and bars past the array's end are left out: the mean is
  // over the bars that count.
  for (std::int32_t b = 21; b <= 40; ++b) values[b] = kMissing;
  FitCycleHarmonics(table_, values, 1, BarMoment(1), 90, 0, 1, false, nullptr, r);
  ExpectFirstHarmonic(r, 0.5, 0);

  // Another kind counts no bar, but the harmonic is still numbered.
  r.Kind = 7;
  FitCycleHarmonics(table_, values, 1, BarMoment(1), 40, 0, 1, false, nullptr, r);
  ExpectFirstHarmonic(r, 0, 0);
}

// The planetary time of Sun-Venus grows by 0.5 a grid point of the scale;
// the dynamic grid lies on points 1000..1039.
class MetricFitTest : public GridTest {
 protected:
  void SetUp() override {
    std::vector<TPlanetaryRecord> records(1);
    records[0].BodyA = 0;
    records[0].BodyB = 3;
    for (int j = 1; j < kPlanetaryGridValues; ++j)
      records[0].Values[static_cast<std::size_t>(j)] = 0.5 * j;
    ASSERT_TRUE(WritePlanetaryCache(dir_.file(TPlanetary_T::MetricsCacheFileName()), records));
    ASSERT_EQ(table_.Reallocate(40), TReallocation::Done);
    table_.SetTimeRange(PlanetaryGridMoment(1000), PlanetaryGridMoment(1039));
  }
  TPlanetary_T scale_{TPlanetary_T::MetricsCacheFileName()};
};

TEST_F(MetricFitTest, HarmonicFitOnThePlanetaryTimeScale) {
  const TTempArray values = UnitCosine();
  TCycleRecord r;
  r.Kind = kCycleByMetricTime;
  r.ObjectA = 0;
  r.ObjectB = 3;
  r.Period = 5;  // ten grid points
  FitCycleHarmonics(table_, values, 1, 500, 40, 0, 1, false, &scale_, r);
  ExpectFirstHarmonic(r, 0.5, 0);
  // The scale has no heliocentric values of the pair.
  r.Coordinate = 1;
  FitCycleHarmonics(table_, values, 1, 500, 40, 0, 1, false, &scale_, r);
  ExpectFirstHarmonic(r, 0, 0);
  r.Coordinate = 0;
  // Without a scale no bar counts.
  FitCycleHarmonics(table_, values, 1, 500, 40, 0, 1, false, nullptr, r);
  ExpectFirstHarmonic(r, 0, 0);
}

}  // namespace
}  // namespace pendrel
