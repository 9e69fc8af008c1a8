/*
 * Checks the back-test report from raw scores to table text and to the saved file. Scores enter
 * the lists directly or as staged rows, RefreshReportStatistics turns them into means and counts
 * under the filters, and BuildReportTable formats those for one choice of statistic and view. The
 * statistics have to be refreshed after rows are added and before a table is built, because the
 * table shows the stored results. The file tests write a small report, read it back, damage it at
 * known offsets and make a save fail, to show that neither the report in memory nor the old file
 * is lost.
 */
#include "analysis/similarity/similarity_report_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/math/missing_value.h"
#include "platform/os.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class SimilarityReport : public test::ProgramStateTest {
 protected:
  // One committee size, the orders and forecasts given, no items.
  static void SizeOf(TSimilarityReport& r, std::vector<std::int32_t> orders,
                     std::vector<std::int32_t> forecasts,
                     std::vector<std::int32_t> committees = {5}) {
    r.Size(committees, orders, forecasts);
  }
  // Rows go to committee index 0 only. Scores are narrowed to single precision, so a test either
  // uses values a float holds exactly or compares with a tolerance.
  static void AddScores(TSimilarityReport& r, std::int32_t s, std::int32_t l, std::int32_t o,
                        std::int32_t f, const std::vector<double>& scores, std::uint16_t tag = 5,
                        double correlation = 50, double direction = 50) {
    for (double v : scores)
      r.List(s, l, 0, o, f)
          .Add(tag, static_cast<float>(v), static_cast<float>(correlation),
               static_cast<float>(direction));
  }
  // Row 0 and column 0 hold the headings, so the cell of order o and forecast f is at row f + 1,
  // column o + 1.
  static std::string Cell(const TReportTable& t, std::int32_t row, std::int32_t column) {
    return t.Text[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
  static std::int32_t MarkOf(const TReportTable& t, std::int32_t row, std::int32_t column) {
    return t.Mark[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }
};

TEST_F(SimilarityReport, FiltersTestTheCommitteeAndTheScoreOfTheirStatistic) {
  // Correlation and direction are the committee's own figures, tested against the first two filter
  // values for any statistic. The last two filter values test the score itself, one for profit
  // only and one for correlation only. A limit that is just reached passes, so 40 passes at 40 and
  // 39.9 does not.
  struct Row {
    const char* name;
    TReportFilters filters;
    std::int32_t statistic;
    double score, correlation, direction;
    bool passes;
  } rows[] = {
      {"all off", {}, 0, 0.01, 0, 0, true},
      {"R below", {40, 0, 1, 0, 0}, 2, 1, 39.9, 100, false},
      {"R reached", {40, 0, 1, 0, 0}, 2, 1, 40, 0, true},
      {"CD below", {0, 60, 1, 0, 0}, 1, 1, 100, 59, false},
      {"Min R on correlation", {0, 0, 1, 0, 0.3}, 0, -0.29, 0, 0, false},
      {"Min R reached by |score|", {0, 0, 1, 0, 0.3}, 0, -0.3, 0, 0, true},
      {"Min R leaves profit alone", {0, 0, 1, 0, 0.3}, 1, 0.1, 0, 0, true},
      {"Min R leaves direction alone", {0, 0, 1, 0, 0.3}, 2, 0.1, 0, 0, true},
      {"Min CD on profit", {0, 0, 1, 2, 0}, 1, 1.5, 0, 0, false},
      {"Min CD leaves correlation alone", {0, 0, 1, 2, 0}, 0, 0.5, 0, 0, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(PassesFilters(r.filters, r.statistic, r.score, r.correlation, r.direction), r.passes);
  }
}

TEST_F(SimilarityReport, ACellShowsItsMeanOrItsShareAndTheOnlyCellIsTheBest) {
  TSimilarityReport r;
  SizeOf(r, {10}, {5});
  // The missing score is left out of both sum and count: (2.5 - 1) / 2 = 0.75, not a third of the
  // sum.
  AddScores(r, 0, 0, 0, 0, {2.5, -1.0, kMissing});
  RefreshReportStatistics(r, {});
  const std::size_t at = r.Index(0, 0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(r.MeanScores[at], 0.75);
  EXPECT_EQ(r.PositiveCounts[at], 1);
  EXPECT_EQ(r.NegativeCounts[at], 1);
  // A list without items has no mean.
  EXPECT_EQ(r.MeanScores[r.Index(1, 0, 0, 0, 0)], kMissing);

  TReportChoice choice;
  choice.Statistic = 0;
  choice.PercentView = false;
  TReportTable mean = BuildReportTable(r, choice);
  ASSERT_EQ(mean.Columns, 2);
  ASSERT_EQ(mean.Rows, 2);
  EXPECT_EQ(Cell(mean, 0, 1), "Order=10");
  EXPECT_EQ(Cell(mean, 1, 0), "Forecast=5");
  EXPECT_EQ(Cell(mean, 1, 1), "0.7500 (+1/-1)");
  // A lone cell is the highest there is and gets the top mark, in the mean view and in the percent
  // view alike.
  EXPECT_EQ(MarkOf(mean, 1, 1), 3);
  choice.PercentView = true;
  const TReportTable percent = BuildReportTable(r, choice);
  // The share is the positive scores among those with a value, 1 / (1 + 1).
  EXPECT_EQ(Cell(percent, 1, 1), "50.00% (+1/-1)");
  EXPECT_EQ(MarkOf(percent, 1, 1), 3);
  // The other statistics always show shares; here they have no value.
  choice.Statistic = 2;
  choice.PercentView = false;
  EXPECT_EQ(Cell(BuildReportTable(r, choice), 1, 1), "***");
}

TEST_F(SimilarityReport, OrderAboveHorizonLeavesOutTheLongerHorizons) {
  TSimilarityReport r;
  SizeOf(r, {10, 15}, {5, 20, 30});
  for (std::int32_t o = 0; o < 2; ++o)
    for (std::int32_t f = 0; f < 3; ++f) AddScores(r, 1, 0, o, f, {1.0 + o + f});
  RefreshReportStatistics(r, {});
  // The choice is left at its defaults, which have to select statistic 1, the only one filled
  // here, and leave OrderAboveHorizon on.
  TReportChoice choice;
  const TReportTable with = BuildReportTable(r, choice);
  for (std::int32_t column = 1; column <= 2; ++column) {
    EXPECT_EQ(Cell(with, 1, column), "100.00% (+1/-0)");
    // Horizons 20 and 30 exceed both orders, 10 and 15, so their cells are blanked although they
    // hold scores. Horizon 5 is below both and stays.
    EXPECT_EQ(Cell(with, 2, column), "***");
    EXPECT_EQ(Cell(with, 3, column), "***");
  }
  choice.OrderAboveHorizon = false;
  const TReportTable without = BuildReportTable(r, choice);
  for (std::int32_t row = 1; row <= 3; ++row)
    for (std::int32_t column = 1; column <= 2; ++column)
      EXPECT_EQ(Cell(without, row, column), "100.00% (+1/-0)");
}

TEST_F(SimilarityReport, MarksRankTheCellsAgainstTheTrimmedRange) {
  const std::vector<double> means = {6, 5, 4, 1, 1, 1, 1, -1, -1, -1, -4, -5, -6};
  std::vector<std::int32_t> orders;
  // Each mean gets an order of its own, 10 .. 22, and so a column of its own in the single
  // forecast row.
  for (std::size_t o = 0; o < means.size(); ++o) orders.push_back(10 + static_cast<int>(o));
  TSimilarityReport r;
  SizeOf(r, orders, {5});
  for (std::size_t o = 0; o < means.size(); ++o)
    AddScores(r, 0, 0, static_cast<std::int32_t>(o), 0, {means[o]});
  RefreshReportStatistics(r, {});
  TReportChoice choice;
  choice.Statistic = 0;
  choice.PercentView = false;
  const TReportTable t = BuildReportTable(r, choice);
  // round(20 % of 13) = 3 values set aside, in pairs: 6, -6, 5 and -5, so
  // the trimmed range is -4 .. 4.
  const std::int32_t marks[] = {3, 2, 1, 1, 1, 1, 1, -1, -1, -1, -1, -2, -3};
  for (std::size_t o = 0; o < means.size(); ++o) {
    SCOPED_TRACE(means[o]);
    EXPECT_EQ(MarkOf(t, 1, static_cast<std::int32_t>(o) + 1), marks[o]);
  }
  EXPECT_EQ(Cell(t, 1, 13), "-6.0000 (+0/-1)");
}

TEST_F(SimilarityReport, MinLinesDropsSmallCommitteesFromTheCommitteeLineOnly) {
  TSimilarityReport r;
  SizeOf(r, {10}, {5});
  for (std::int32_t l = 0; l < 2; ++l) {
    AddScores(r, 0, l, 0, 0, {0.5}, 9);
    AddScores(r, 0, l, 0, 0, {-0.25}, 10);
  }
  TReportFilters filters;
  filters.MinLines = 10;
  RefreshReportStatistics(r, filters);
  EXPECT_DOUBLE_EQ(r.MeanScores[r.Index(0, 0, 0, 0, 0)], 0.125);
  EXPECT_DOUBLE_EQ(r.MeanScores[r.Index(0, 1, 0, 0, 0)], -0.25);
}

TEST_F(SimilarityReport, MinRFiltersTheCorrelationScoresOnly) {
  TSimilarityReport r;
  SizeOf(r, {10}, {5});
  AddScores(r, 0, 0, 0, 0, {0.2, -0.4, 0.6});
  AddScores(r, 2, 0, 0, 0, {0.2, -1, 1});
  TReportFilters filters;
  filters.MinR = 0.3;
  RefreshReportStatistics(r, filters);
  EXPECT_NEAR(r.MeanScores[r.Index(0, 0, 0, 0, 0)], 0.1, 1e-7);  // (-0.4 + 0.6) / 2, as singles
  // The direction score 0.2 is below the limit of 0.3 and still counts, which gives two positives.
  EXPECT_EQ(r.PositiveCounts[r.Index(2, 0, 0, 0, 0)], 2);
  EXPECT_EQ(r.NegativeCounts[r.Index(2, 0, 0, 0, 0)], 1);
}

TEST_F(SimilarityReport, StagedRowsJoinTheirListsInTheOrderTheyCame) {
  TSimilarityReport r;
  SizeOf(r, {10, 20}, {5, 15});
  // StageRow takes the flat index of a list, the same one that addresses ScoreLists, MeanScores
  // and the counts. It stays valid only while the dimensions stay the same.
  const std::size_t a = r.Index(0, 0, 0, 0, 1), b = r.Index(2, 1, 0, 1, 0);
  // Bar 1 gives both lists a row, bar 2 only list b; bar 3 gives list a
  // one before the statistics are refreshed and list b one after.
  r.StageRow(a, 3, 0.25f, 10, 20);
  r.StageRow(b, 4, -0.5f, 11, 21);
  r.EndStagedBar();
  r.StageRow(b, 5, 0.75f, 12, 22);
  r.EndStagedBar();
  r.StageRow(a, 6, -1, 13, 23);
  // Staged rows are not visible in the lists until they are joined.
  EXPECT_EQ(r.ScoreLists[a]->Count(), 0);
  // The refresh takes in all rows staged so far, even the one of bar 3, which has not been ended
  // yet.
  RefreshReportStatistics(r, {});
  r.StageRow(b, 7, 1, 14, 24);
  r.EndStagedBar();
  EXPECT_EQ(r.MeanScores[a], (0.25 - 1) / 2);
  // List b had -0.5 and 0.75 at the refresh. The score 1 was staged after it, so the positive
  // count stays 1 until the next refresh.
  EXPECT_EQ(r.PositiveCounts[b], 1);
  EXPECT_EQ(r.NegativeCounts[b], 1);
  r.AddStagedRows();

  struct Row {
    std::size_t list;
    std::int32_t item;
    std::uint16_t tag;
    double score, correlation, direction;
  } rows[] = {{a, 0, 3, 0.25, 10, 20},
              {a, 1, 6, -1, 13, 23},
              {b, 0, 4, -0.5, 11, 21},
              {b, 1, 5, 0.75, 12, 22},
              {b, 2, 7, 1, 14, 24}};
  EXPECT_EQ(r.ScoreLists[a]->Count(), 2);
  EXPECT_EQ(r.ScoreLists[b]->Count(), 3);
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.list << " " << row.item);
    const TTripleSingle& item = r.ScoreLists[row.list]->Get(row.item);
    EXPECT_EQ(item.Tag, row.tag);
    EXPECT_EQ(item.A, row.score);
    EXPECT_EQ(item.B, row.correlation);
    EXPECT_EQ(item.C, row.direction);
  }
  std::int32_t others = 0;
  for (const auto& list : r.ScoreLists) others += list->Count();
  // The two lists hold 2 + 3 rows, so a total of 5 proves that no row strayed into another list.
  EXPECT_EQ(others, 5);

  // Sizing the report afresh drops rows still waiting.
  r.StageRow(a, 8, 0, 0, 0);
  SizeOf(r, {10, 20}, {5, 15});
  r.AddStagedRows();
  EXPECT_EQ(r.ScoreLists[a]->Count(), 0);
}

// C = O = F = 1, one tested bar and one item in each of the six lists.
TSimilarityReport SmallReport() {
  TSimilarityReport r;
  r.Size({5}, {10}, {5});
  for (std::int32_t s = 0; s < 3; ++s)
    for (std::int32_t l = 0; l < 2; ++l)
      r.List(s, l, 0, 0, 0)
          .Add(5, static_cast<float>(s - l + 0.5f), 61.5f,
               s == 2 ? static_cast<float>(kMissing) : 40.f);
  RefreshReportStatistics(r, {});
  // The moment has more digits than a single can hold, so a file that narrowed it would fail the
  // comparison after reading.
  r.TestedMoments.push_back(1.0123456789);
  return r;
}

TEST_F(SimilarityReport, TheFileRoundTripsFieldByField) {
  const TSimilarityReport written = SmallReport();
  const std::string file = dir_.file("one.similarity_bt");
  ASSERT_TRUE(WriteSimilarityReport(written, file));
  const std::string bytes = test::ReadFileBytes(file);
  // Three counts and three sizes take 48 bytes and the statistics 6 * 24 = 144. Each of the six
  // lists takes 8 for its count and 14 for its item, 132 together, which puts the moment count at
  // 324. With that count and one moment the file ends at 340.
  ASSERT_EQ(bytes.size(), 340u);
  std::int64_t c = 0, size = 0;
  std::memcpy(&c, bytes.data(), 8);
  std::memcpy(&size, bytes.data() + 24, 8);
  EXPECT_EQ(c, 1);
  EXPECT_EQ(size, 5);
  // The first list's count follows the statistics block.
  std::int64_t n = 0;
  std::memcpy(&n, bytes.data() + 48 + 144, 8);
  EXPECT_EQ(n, 1);

  TSimilarityReport read;
  std::string error;
  ASSERT_TRUE(ReadSimilarityReport(file, read, error)) << error;
  EXPECT_EQ(read.CommitteeSizes, written.CommitteeSizes);
  EXPECT_EQ(read.Orders, written.Orders);
  EXPECT_EQ(read.Forecasts, written.Forecasts);
  EXPECT_EQ(read.MeanScores, written.MeanScores);
  EXPECT_EQ(read.PositiveCounts, written.PositiveCounts);
  ASSERT_EQ(read.TestedMoments.size(), 1u);
  EXPECT_EQ(read.TestedMoments[0], 1.0123456789);
  const TTripleSingle& item = read.List(2, 0, 0, 0, 0).Get(0);
  EXPECT_EQ(item.A, 2.5);
  EXPECT_EQ(item.C, kMissing);  // 1e10 survives the single
  EXPECT_EQ(item.Tag, 5);
  for (std::int32_t s = 0; s < 3; ++s) {
    SCOPED_TRACE(s);
    TReportChoice choice;
    choice.Statistic = s;
    choice.PercentView = false;
    EXPECT_EQ(BuildReportTable(read, choice).Text, BuildReportTable(written, choice).Text);
  }
  // Writing the report that was read must give the same bytes, which also covers fields that are
  // not compared one by one above.
  const std::string again = dir_.file("again.similarity_bt");
  ASSERT_TRUE(WriteSimilarityReport(read, again));
  EXPECT_EQ(test::ReadFileBytes(again), bytes);
}

TEST_F(SimilarityReport, AReportWithAnEmptyDimensionReadsBackAsSaved) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> committees, orders, forecasts;
  } cases[] = {
      {"committees, no orders", {3, 5}, {}, {1, 2}},
      {"committees, no horizons", {3, 5, 7}, {10, 20}, {}},
      {"no committees", {}, {10}, {1}},
      {"nothing at all", {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSimilarityReport written;
    written.Size(c.committees, c.orders, c.forecasts);
    // A zero dimension leaves no lists, so the other dimensions and the moments cannot be inferred
    // from the data and must come back from the file by themselves.
    written.TestedMoments = {1.5, 2.5};
    const std::string file = dir_.file("empty.similarity_bt");
    ASSERT_TRUE(WriteSimilarityReport(written, file));
    TSimilarityReport read;
    std::string error;
    ASSERT_TRUE(ReadSimilarityReport(file, read, error)) << error;
    EXPECT_EQ(read.CommitteeSizes, c.committees);
    EXPECT_EQ(read.Orders, c.orders);
    EXPECT_EQ(read.Forecasts, c.forecasts);
    EXPECT_TRUE(read.ScoreLists.empty());
    EXPECT_EQ(read.TestedMoments, written.TestedMoments);
    const std::string again = dir_.file("again.similarity_bt");
    ASSERT_TRUE(WriteSimilarityReport(read, again));
    EXPECT_EQ(test::ReadFileBytes(again), test::ReadFileBytes(file));
  }
}

TEST_F(SimilarityReport, ADamagedFileIsRefusedAndTheReportStays) {
  const std::string good = dir_.file("good.similarity_bt");
  ASSERT_TRUE(WriteSimilarityReport(SmallReport(), good));
  const std::string bytes = test::ReadFileBytes(good);
  // Overwrites eight bytes in a copy, so each row has exactly one damaged field. memcpy is needed
  // because an offset such as 324 is not a multiple of 8.
  const auto with = [&](std::size_t at, std::int64_t value) {
    std::string b = bytes;
    std::memcpy(b.data() + at, &value, 8);
    return b;
  };
  // The cuts follow the layout: 20 is inside the three counts, 100 inside the statistics, 200 just
  // after the first list's count and 330 inside the moment count. The forecast count 2^61 matters
  // because times 8 bytes it is 2^64, which wraps to 0 in 64 bits and would slip past a check made
  // after multiplying. A size of 2^40 has 32 zero low bits, so narrowing it unchecked would yield
  // 0.
  struct Row {
    const char* name;
    std::string bytes;
  } rows[] = {
      {"empty", ""},
      {"cut in the counts", bytes.substr(0, 20)},
      {"cut in the statistics", bytes.substr(0, 100)},
      {"cut in a list", bytes.substr(0, 200)},
      {"cut before the moments", bytes.substr(0, 330)},
      {"negative committee count", with(0, -1)},
      {"committee count past the file", with(0, 1LL << 40)},
      {"forecast count past the file", with(16, 1LL << 61)},
      {"item count past the file", with(48 + 144, 1000000000)},
      {"negative item count", with(48 + 144, -3)},
      {"moment count past the file", with(324, 50)},
      {"size outside 32 bits", with(24, 1LL << 40)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string file = dir_.file("bad.similarity_bt");
    ASSERT_TRUE(test::WriteFileBytes(file, r.bytes));
    // The report is filled before the read so that a reader that changes its target before the
    // whole file has been checked would be noticed.
    TSimilarityReport report = SmallReport();
    std::string error;
    EXPECT_FALSE(ReadSimilarityReport(file, report, error));
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(report.Orders, std::vector<std::int32_t>{10});
    EXPECT_EQ(report.ScoreLists.size(), 6u);
    EXPECT_EQ(report.TestedMoments.size(), 1u);
  }
}

TEST_F(SimilarityReport, AFailedSaveKeepsTheOldFile) {
  const std::string file = dir_.file("kept.similarity_bt");
  ASSERT_TRUE(test::WriteFileBytes(file, "old"));
  platform::SetFailRenameForTests(true);
  const bool written = WriteSimilarityReport(SmallReport(), file);
  // The switch outlives this test, so it is turned off before any check, and the result is kept in
  // a variable until then.
  platform::SetFailRenameForTests(false);
  EXPECT_FALSE(written);
  // The old content survives a failed rename only if the new bytes are written under another name
  // first and never into the existing file.
  EXPECT_EQ(test::ReadFileBytes(file), "old");
}

}  // namespace
}  // namespace pendrel
