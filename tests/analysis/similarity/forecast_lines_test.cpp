#include "analysis/similarity/forecast_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "analysis/similarity/similar_periods.h"
#include "analysis/similarity/small_price_arrays.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/lists/single_list.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

TSmallTickArray ModelOf(const std::vector<double>& closes) {
  TSmallTickArray model;
  for (std::size_t i = 0; i < closes.size(); ++i) {
    model.Ticks.push_back({1.0 + static_cast<double>(i) * 1e-4, closes[i]});
    model.Times.push_back(model.Ticks.back().Time);
  }
  return model;
}

// Closes 10, 11, ..., 10 + count - 1.
std::vector<double> Rising(int count) {
  std::vector<double> closes(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) closes[static_cast<std::size_t>(i)] = 10 + i;
  return closes;
}

void Empty(TQoraSingleList& line, int cells) {
  line.Clear();
  for (int i = 0; i < cells; ++i) line.Add(kMissing);
}

// The cells' precision: six-byte reals keep about 12 digits.
constexpr double kCell = 1e-10;

TEST(ForecastLines, AnAntiTrendMatchIsNegatedOnTheBestLineAndMirroredInTheCommittee) {
  const TSmallTickArray model = ModelOf(Rising(100));
  TQoraDoubleAndIntList results;
  results.Add(-0.9, 40, 0);
  const std::int32_t order = 3, horizon = 5, end = 20;
  TQoraSingleList best;
  Empty(best, 60);
  BuildBestLine(model, results, order, horizon, end, best);
  for (std::int32_t cell = 0; cell < best.Count(); ++cell) {
    SCOPED_TRACE(cell);
    const std::int32_t k = 40 + cell - end;
    if (cell >= end - order && cell <= end + horizon)
      EXPECT_NEAR(best.Get(cell), -model.Ticks[static_cast<std::size_t>(k)].Close, kCell);
    else
      EXPECT_TRUE(IsMissing(best.Get(cell)));
  }

  TQoraSingleList average;
  Empty(average, 60);
  TCommitteeRating rating;
  ComputeCommittee(model, results, 25, order, horizon, end, average, rating);
  EXPECT_EQ(rating.SizeUsed, 1);
  EXPECT_EQ(average.Get(end), 1.0);  // exactly
  for (std::int32_t h = -order; h <= horizon; ++h) {
    SCOPED_TRACE(h);
    const double close = model.Ticks[static_cast<std::size_t>(40 + h)].Close;
    EXPECT_NEAR(average.Get(end + h), 2 - close / 50, kCell);
  }
  EXPECT_TRUE(IsMissing(average.Get(end - order - 1)));
  EXPECT_TRUE(IsMissing(average.Get(end + horizon + 1)));
}

TEST(ForecastLines, TheCommitteeAveragesItsMembersAndRatesTheirAgreement) {
  // Three members whose forward values are (1, 1.1, 1.2), (1, 0.9, 0.8)
  // and (1, 1.05, 1.1): bases 100, 50 and 20.
  std::vector<double> closes(60, 7);
  const std::vector<std::vector<double>> runs = {{100, 110, 120}, {50, 45, 40}, {20, 21, 22}};
  const int at[] = {10, 25, 40};
  for (int i = 0; i < 3; ++i)
    for (int h = 0; h < 3; ++h)
      closes[static_cast<std::size_t>(at[i] + h)] =
          runs[static_cast<std::size_t>(i)][static_cast<std::size_t>(h)];
  const TSmallTickArray model = ModelOf(closes);
  TQoraDoubleAndIntList results;
  for (int m : at) results.Add(0.8, m, 0);
  TQoraSingleList average;
  Empty(average, 30);
  TCommitteeRating rating;
  ComputeCommittee(model, results, 25, 0, 2, 20, average, rating);
  EXPECT_EQ(rating.SizeUsed, 3);
  EXPECT_EQ(average.Get(20), 1.0);
  EXPECT_NEAR(average.Get(21), 3.05 / 3, kCell);  // 1.0167
  EXPECT_NEAR(average.Get(22), 3.1 / 3, kCell);   // 1.0333
  // Two of three move the average's way; the correlations are +1, -1, +1.
  EXPECT_NEAR(rating.Direction, 200.0 / 3, 1e-9);
  EXPECT_NEAR(rating.Correlation, 100.0 / 3, 1e-6);

  // A member with a base close of 0 gives no values: the other two make
  // the average and the rating; it still counts as chosen.
  std::vector<double> zero = closes;
  zero[25] = 0;
  ComputeCommittee(ModelOf(zero), results, 25, 0, 2, 20, average, rating);
  EXPECT_EQ(rating.SizeUsed, 3);
  EXPECT_NEAR(average.Get(21), 2.15 / 2, kCell);
  EXPECT_NEAR(rating.Direction, 100, 1e-9);
  EXPECT_NEAR(rating.Correlation, 100, 1e-6);
}

TEST(ForecastLines, MembersCutByTheLineOrTheModelAddOnlyWhatTheyHave) {
  const TSmallTickArray model = ModelOf(Rising(400));
  TQoraDoubleAndIntList results;
  for (int i = 0; i < 10; ++i) results.Add(0.9 - i * 0.01, 30 + 25 * i, 0);
  struct Case {
    const char* name;
    std::int32_t cells, end, horizon;
    std::int32_t last_cell;  // the last average cell written
    bool rated;
  } cases[] = {
      {"all within", 400, 200, 20, 220, true},
      // H = 300 with the end bar 100 cells before the last cell.
      {"the line ends first", 301, 200, 300, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQoraSingleList average;
    Empty(average, c.cells);
    TCommitteeRating rating;
    ComputeCommittee(model, results, 25, 5, c.horizon, c.end, average, rating);
    EXPECT_EQ(rating.SizeUsed, 10);  // K = 25 with 10 results
    for (std::int32_t cell = c.end; cell <= c.last_cell; ++cell) {
      ASSERT_FALSE(IsMissing(average.Get(cell))) << cell;
    }
    if (c.last_cell + 1 < c.cells) {
      EXPECT_TRUE(IsMissing(average.Get(c.last_cell + 1)));
    }
    EXPECT_EQ(IsMissing(rating.Correlation), !c.rated);
    EXPECT_EQ(IsMissing(rating.Direction), !c.rated);
  }

  // A member near the model's end stops where the model does: the cells
  // past it take the other's values alone, and it is not rated.
  TQoraDoubleAndIntList late;
  late.Add(0.9, 390, 0);
  late.Add(0.8, 100, 0);
  TQoraSingleList average;
  Empty(average, 400);
  TCommitteeRating rating;
  ComputeCommittee(model, late, 25, 5, 20, 200, average, rating);
  EXPECT_NEAR(average.Get(205), ((10 + 395.0) / 400 + (10 + 105.0) / 110) / 2, kCell);
  EXPECT_NEAR(average.Get(215), (10 + 115.0) / 110, kCell);
  EXPECT_NEAR(rating.Direction, 100, 1e-9);
}

// The rating as a pair list of each member's (value, average) pairs gives it.
TCommitteeRating RatingOfPairLists(const TSmallTickArray& model,
                                   const TQoraDoubleAndIntList& results, std::int32_t size,
                                   std::int32_t horizon, std::int32_t end,
                                   const TQoraSingleList& average) {
  TCommitteeRating rating;
  double sum = 0;
  std::int32_t correlations = 0, directions = 0, hits = 0;
  for (std::int32_t i = 0; i < std::min(size, results.Count()); ++i) {
    const TDoubleAndInt& item = results.Get(i);
    const double base = model.Ticks[static_cast<std::size_t>(item.Int1)].Close;
    if (base == 0 || item.Int1 + horizon >= model.Count()) continue;
    const double sign = item.Value < 0 ? -1 : 1, offset = item.Value < 0 ? 2 : 0;
    TQoraDoubleAndDoubleList pairs;
    for (std::int32_t h = 0; h <= horizon; ++h)
      pairs.Add(sign * model.Ticks[static_cast<std::size_t>(item.Int1 + h)].Close / base + offset,
                average.Get(end + h), 0);
    const double r = pairs.Correlation(0);
    if (!IsMissing(r)) {
      sum += r;
      ++correlations;
    }
    const double same = pairs.Correlation(10);
    if (!IsMissing(same)) {
      ++directions;
      if (same > 0) ++hits;
    }
  }
  if (correlations != 0) rating.Correlation = 100 * sum / correlations;
  if (directions != 0) rating.Direction = 100.0 * hits / directions;
  return rating;
}

TEST(ForecastLines, TheRatingIsThatOfEachMembersPairListToTheLastBit) {
  std::mt19937 engine(11);
  std::normal_distribution<double> step(0, 1);
  std::vector<double> closes;
  double x = 100;
  for (int i = 0; i < 400; ++i) {
    closes.push_back(x);
    x += step(engine);
  }
  // Two members of base 1: one reaches the empty value itself, which a pair
  // list leaves out, the other a value beyond it, which a pair list keeps.
  closes[150] = 1;
  closes[153] = kMissing;
  closes[250] = 1;
  closes[252] = 3 * kMissing;
  const TSmallTickArray model = ModelOf(closes);
  TQoraDoubleAndIntList results;
  const int at[] = {150, 40, 250, 90, 300, 120, 60, 200, 330, 10, 270, 180};
  for (int i = 0; i < 12; ++i) results.Add(i % 3 == 1 ? -0.7 : 0.8, at[i], 0);
  for (const std::int32_t size : {3, 10, 25})
    for (const std::int32_t horizon : {1, 2, 5, 20, 50}) {
      SCOPED_TRACE(testing::Message() << "K " << size << ", H " << horizon);
      TQoraSingleList average;
      Empty(average, 420);
      TCommitteeRating rating;
      ComputeCommittee(model, results, size, 10, horizon, 350, average, rating);
      const TCommitteeRating expected =
          RatingOfPairLists(model, results, size, horizon, 350, average);
      EXPECT_EQ(rating.Correlation, expected.Correlation);
      EXPECT_EQ(rating.Direction, expected.Direction);
    }
}

TEST(ForecastLines, WithoutResultsTheLinesStayAndTheRatingIsUntouched) {
  const TSmallTickArray model = ModelOf(Rising(50));
  const TQoraDoubleAndIntList none;
  TQoraSingleList best;
  Empty(best, 20);
  best.Put(5, 3.5);
  BuildBestLine(model, none, 3, 5, 10, best);
  EXPECT_EQ(best.Get(5), 3.5);
  TQoraSingleList average;
  Empty(average, 20);
  average.Put(5, 3.5);
  TCommitteeRating rating{42, 43, 7};
  ComputeCommittee(model, none, 25, 3, 5, 10, average, rating);
  EXPECT_TRUE(IsMissing(average.Get(5)));
  EXPECT_EQ(rating.Correlation, 42);
  EXPECT_EQ(rating.SizeUsed, 7);
}

TEST(ForecastLines, TheFinderEmptiesTheCommitteeWithoutASelectedRowInTheBestLineView) {
  TTime_Set history(-1, 1e-4);
  TUniformRandom random;
  TSimilarityFinder finder(history, nullptr, random);
  finder.Model = ModelOf(Rising(100));
  finder.Results.Add(0.9, 40, 0);
  for (int i = 0; i < 30; ++i) finder.AverageLine.Add(kMissing);
  finder.Settings.Order = 3;
  finder.Settings.Horizon = 5;
  finder.Settings.View = 0;
  finder.SelectedRow = -1;
  finder.CommitteeSizeUsed = 4;
  finder.ComputeCommittee(20);
  EXPECT_TRUE(IsMissing(finder.AverageLine.Get(20)));
  EXPECT_EQ(finder.CommitteeSizeUsed, 4);
  finder.SelectedRow = 0;
  finder.ComputeCommittee(20);
  EXPECT_EQ(finder.AverageLine.Get(20), 1.0);
  EXPECT_EQ(finder.CommitteeSizeUsed, 1);
  EXPECT_FALSE(IsMissing(finder.CommitteeDirection));
}

}  // namespace
}  // namespace pendrel
