// What the results viewer shows, without the window: the outcome cells and
// their counting, the +/- and average cells, the colours by the scroll
// bar, the grids of a record, the ranking report and the text exports; the
// variance page's recount and the hour balance.
#include "models/neural/backtest/result_grids.h"

#include <gtest/gtest.h>

#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "models/neural/backtest/backtest_fixture.h"
#include "models/neural/backtest/backtest_statistics.h"
#include "models/neural/backtest/backtest_texts.h"
#include "models/neural/backtest/variance_analysis.h"

namespace pendrel::test {
namespace {

// The marker is one character in front of a cell's text. CellLook takes the background from it and
// DetailedExportLine drops it, so both depend on what OutcomeCellText writes first.
const std::string kPlus(1, kPositiveMarker);
const std::string kMinus(1, kNegativeMarker);

TEST(ResultCells, OutcomeTextsAndTheirCount) {
  // For kinds 1, 3 and 5 the value is a move code: its sign tells whether forecast and price went
  // the same way, its size the price's way, 100 for up and 10 for down. So -100 is a falling
  // forecast with a rising price.
  struct Case {
    const char* name;
    std::int32_t kind;
    double v, d;
    std::string text;
    std::int32_t sign;
  } cases[] = {
      {"correlation with deviation", 0, 0.5, 0.2, kPlus + "r=0.500 dev=0.200", 1},
      {"correlation without deviation", 0, -0.3, 0, kMinus + "r=-0.300", -1},
      {"correlation, missing deviation", 0, 0.1, kMissing, kPlus + "r=0.100", 1},
      {"variance at zero", 9, 0, 0, "0.000", 0},
      {"both rose", 1, 100, kMissing, kPlus + "Yes(up/up)", 1},
      {"both fell", 3, 10, kMissing, kPlus + "Yes(down/down)", 1},
      {"forecast fell, price rose", 5, -100, kMissing, kMinus + "No(down/up)", -1},
      {"forecast rose, price fell", 1, -10, kMissing, kMinus + "No(up/down)", -1},
      {"no move", 1, 0, kMissing, kMinus + "No Change", 0},
      {"percentage above 50", 2, 50.1, kMissing, kPlus + "50.1%", 1},
      {"percentage of exactly 50", 7, 50, kMissing, "50.0%", 0},
      {"percentage below 50", 8, 0, 0, kMinus + "0.0%", -1},
      {"direction agrees", 6, 1, 1, kPlus + "positive", 1},
      {"direction disagrees", 6, -1, -1, kMinus + "negative", -1},
      {"direction of 0.5", 6, 0.5, 0.5, kMinus + "No Change", 0},
      {"missing", 0, kMissing, kMissing, "", 0},
  };
  // Marker and sign are checked together since they can differ: a next-bar value of 0 and a
  // direction of 0.5 read "No Change" with the negative marker but count as 0, neither plus nor
  // minus.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OutcomeCellText(c.kind, c.v, c.d), c.text);
    EXPECT_EQ(OutcomeSign(c.kind, c.v), c.sign);
  }
}

TEST(ResultCells, PlusMinusAndAverages) {
  // The share appears once there are five counts: 3 + 1 gives none, 4 + 1 gives 4 / 5 = 80%. With
  // no counts it must be left out, as its divisor would be zero.
  EXPECT_EQ(PlusMinusText(3, 1), "+3/-1");
  EXPECT_EQ(PlusMinusText(4, 1), "+4/-1 (80.0%)");
  EXPECT_EQ(PlusMinusText(12, 5), "+12/-5 (70.6%)");
  EXPECT_EQ(PlusMinusText(0, 0), "+0/-0");
  // (5000 - 4500)^2 / 4500.
  EXPECT_EQ(PlusMinusText(5000, 4000), "+5000/-4000 (55.6%) ChSq=55.6");
  // 8999 counts, one fewer than above, carry no ChSq.
  EXPECT_EQ(PlusMinusText(4000, 4999), "+4000/-4999 (44.4%)");

  // Averages follow other rules than single outcomes: the deviation has four decimals instead of
  // three, 50 takes the negative marker though a single 50% has none, and kind 9 leaves its
  // deviation out.
  EXPECT_EQ(AverageCellText(0, 0.25, 0.5), kPlus + "r=0.250 dev=0.5000");
  EXPECT_EQ(AverageCellText(0, -0.25, kMissing), kMinus + "r=-0.250");
  EXPECT_EQ(AverageCellText(7, 60, kMissing), kPlus + "60.000% win ");
  EXPECT_EQ(AverageCellText(8, 50, kMissing), kMinus + "50.000% win ");
  EXPECT_EQ(AverageCellText(9, 0.5, 0.1), kPlus + "r=0.500");
  EXPECT_EQ(AverageCellText(0, kMissing, 0.3), "");
}

TEST(ResultCells, ColoursFollowTheScrollBar) {
  // The scroll position shrinks each threshold's distance from 50: at 40 the 75 becomes 50 + 25 *
  // 40 / 100 = 60, and 65 becomes 56. A threshold belongs to its upper side, so at 40 a value of
  // 56 is bold and 55.9 is not.
  struct Case {
    std::int32_t scroll;
    double p;
    std::uint32_t color;
    bool bold;
  } cases[] = {
      {100, 75, 0x0000FF, true},   {100, 70, 0x800080, true},  {100, 65, 0xFF0000, true},
      {100, 60, 0xFF0000, false},  {100, 55, 0x000000, false}, {100, 54.9, 0x808080, false},
      {40, 60, 0x0000FF, true},    {40, 58, 0x800080, true},   {40, 56, 0xFF0000, true},
      {40, 55.9, 0xFF0000, false}, {40, 54, 0xFF0000, false},  {40, 52, 0x000000, false},
      {40, 51.9, 0x808080, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.scroll) + " " + std::to_string(c.p));
    EXPECT_EQ(PercentFontColor(c.p, c.scroll), c.color);
    EXPECT_EQ(PercentIsBold(c.p, c.scroll), c.bold);
  }
  EXPECT_EQ(ScaledThreshold(40, 75), 60);
  EXPECT_EQ(ScaledThreshold(40, 65), 56);

  // Row and text decide the look together. Step rows start at 5, so the same 75% is emphasised in
  // the counts row 3 but not in row 6. The negative marker colours "No Change" like a lost step,
  // although OutcomeSign counts it as 0.
  struct Look {
    const char* name;
    TBTGridKind grid;
    std::int32_t row, column;
    std::string text;
    std::uint32_t background;
    bool bold, underline;
  } looks[] = {
      {"header", TBTGridKind::kSteps, 1, 1, "x", 0xC7E1C5, true, false},
      {"statistics row", TBTGridKind::kSteps, 4, 1, "x", 0x9CFFFF, true, false},
      {"step label", TBTGridKind::kSteps, 6, 0, "LBC: a", 0xC0C0C0, true, false},
      {"step cell", TBTGridKind::kSteps, 6, 1, "x", 0xFFFFFF, true, false},
      {"negative cell", TBTGridKind::kSteps, 6, 1, kMinus + "No Change", 0xFFE0E0, true, false},
      {"positive cell", TBTGridKind::kSteps, 6, 1, kPlus + "positive", 0xE0E0FF, true, false},
      {"empty cell", TBTGridKind::kSteps, 6, 1, "", 0xBBE3E3, true, false},
      {"70 per cent", TBTGridKind::kSteps, 3, 1, "+7/-3 (70.0%)", 0x72FFFF, true, true},
      {"75 per cent", TBTGridKind::kSteps, 3, 2, "+15/-5 (75.0%)", 0x00F7FF, true, true},
      {"per cent of a step row is not emphasised", TBTGridKind::kSteps, 6, 1, "+15/-5 (75.0%)",
       0xFFFFFF, true, false},
      {"model:outputs cell", TBTGridKind::kModelOutputs, 4, 1, "+3/-1(75.0%)", 0x00F7FF, true,
       true},
      {"model:outputs plain cell", TBTGridKind::kModelOutputs, 4, 1, "***", 0xFFFFFF, false, false},
  };
  for (const Look& l : looks) {
    SCOPED_TRACE(l.name);
    const TBTCellLook look = CellLook(l.grid, l.row, l.column, l.text, 100);
    EXPECT_EQ(look.Background, l.background);
    EXPECT_EQ(look.Bold, l.bold);
    EXPECT_EQ(look.Underline, l.underline);
  }
  std::string first, second;
  CellLines("name<br> (summary) ", first, second);
  EXPECT_EQ(first, "name");
  EXPECT_EQ(second, "summary");
}

TEST(ResultCells, TextExports) {
  EXPECT_EQ(DetailedExportLine({"LBC: s1", kPlus + "r=0.500 dev=0.200"}),
            "LBC:\ts1\t\t0.500\t\t0.200\t");
  EXPECT_EQ(ForecastExportLine({"s 1", "***", "1.5"}), "s1\t***\t1.5\t");
}

class ResultGridsTest : public BackTestingTest {
 protected:
  // Two models, one output, N = 4, one criterion of the kind; model 0's
  // values per step as given (1e10 none).
  void Make(std::int32_t kind, const std::vector<double>& values) {
    Fill(info, 2, 1, 4, {kind});
    // The outcomes can be written once AllocateResults has made room for the dimensions set by
    // Fill. N = 4 means five steps, 0 to 4, and values must hold as many.
    ASSERT_TRUE(info.AllocateResults());
    for (std::int32_t s = 0; s <= 4; ++s) {
      info.Outcome(0, 0, 0, s, 0) = {values[static_cast<std::size_t>(s)], 1e10};
      info.StepLabels[static_cast<std::size_t>(s)] = s == 2 ? "" : "step " + std::to_string(s);
      info.StepMoments[static_cast<std::size_t>(s)] = Moment(s);
    }
  }
  TBack_Testing_Info info;
};

TEST_F(ResultGridsTest, PercentageGridWithItsCountsAndLabels) {
  Make(2, {60, 70, 1e10, 40, 80});
  TBTResultGrids g = BuildResultGrids(info, 0, 0, 0, 1, true);
  // Five head rows and five steps make ten rows; the columns are the label and the two models. The
  // forecast grid has a single header row and a Close column added, hence 6 by 4.
  ASSERT_EQ(g.Detailed.size(), 10u);
  ASSERT_EQ(g.Detailed[0].size(), 3u);
  EXPECT_EQ(g.Detailed[0][0], "Model");
  EXPECT_EQ(g.Detailed[1][0], "NN Topology");
  EXPECT_EQ(g.Detailed[1][1], "10 hidden");
  EXPECT_EQ(g.Detailed[4][0], "Average");
  EXPECT_EQ(g.Detailed[5][0], "LBC: step 0");
  EXPECT_EQ(g.Detailed[7][0], "");
  EXPECT_EQ(g.Detailed[3][1], "+3/-1");
  EXPECT_EQ(g.Detailed[5][1], kPlus + "60.0%");
  EXPECT_EQ(g.Detailed[7][1], "");
  // Percentages are not averaged; the empty model has no counts.
  EXPECT_EQ(g.Detailed[4][1], "");
  EXPECT_EQ(g.Detailed[3][2], "+0/-0");
  // Forecasts and closes of a record read from a file are not kept.
  ASSERT_EQ(g.Forecast.size(), 6u);
  ASSERT_EQ(g.Forecast[0].size(), 4u);
  EXPECT_EQ(g.Forecast[0][3], "Close");
  EXPECT_EQ(g.Forecast[1][0], "step 0");
  for (std::size_t r = 1; r < 6; ++r)
    for (std::size_t c = 1; c < 4; ++c) EXPECT_EQ(g.Forecast[r][c], "***");
  ASSERT_EQ(g.ModelOutputs.size(), 4u);
  EXPECT_EQ(g.ModelOutputs[3][0], info.Outputs[0]->FullName);

  // A fifth scored step adds the share; 50 counts neither way.
  info.Outcome(0, 0, 0, 2, 0).Value = 90;
  EXPECT_EQ(BuildResultGrids(info, 0, 0, 0, 1, true).Detailed[3][1], "+4/-1 (80.0%)");
  info.Outcome(0, 0, 0, 2, 0).Value = 50;
  EXPECT_EQ(BuildResultGrids(info, 0, 0, 0, 1, true).Detailed[3][1], "+3/-1");
  info.Forecast(0, 0, 0, 1, 0).Value = 101.5;
  info.StepCloses[1] = 100.25;
  g = BuildResultGrids(info, 0, 0, 0, 1, true);
  EXPECT_EQ(g.Forecast[2][1], "101.500000");
  EXPECT_EQ(g.Forecast[2][3], "100.25");
  // The linear model's column has no topology.
  EXPECT_EQ(BuildResultGrids(info, 0, 1, 0, 1, true).Detailed[1][1], "");
}

TEST_F(ResultGridsTest, CorrelationAveragesAndNothingForAnEmptyRecord) {
  Make(0, {0.5, -0.1, 1e10, 2, 0.2});
  info.Outcome(0, 0, 0, 0, 0).Value2 = 0.3;
  info.Outcome(0, 0, 0, 1, 0).Value2 = 0;
  // Three values remain: (0.5 - 0.1 + 0.2) / 3 = 0.2. The deviation is averaged apart from them,
  // over the single 0.3.
  const TBTResultGrids g = BuildResultGrids(info, 0, 0, 0, 1, true);
  EXPECT_EQ(g.Detailed[4][0], "Average (r,dev)");
  // 2 lies outside -1..1; the deviation 0 is not counted.
  EXPECT_EQ(g.Detailed[4][1], kPlus + "r=0.200 dev=0.3000");

  TBack_Testing_Info empty;
  EXPECT_TRUE(BuildResultGrids(empty, 0, 0, 0, 1, true).Detailed.empty());
  Fill(empty, 1, 1, 0, {0});
  EXPECT_FALSE(CanShowResults(empty));
}

TEST_F(ResultGridsTest, RankingShowsBaseNamesEscaped) {
  Make(0, {0.5, 0.6, 0.7, 0.8, 0.9});
  info.Models[0].Name = "C:\\Nets\\alpha";
  info.Models[1].Name = "<script>alert(1)";
  std::int32_t effective = 0;
  RecountBackTestingStat(info, nullptr, effective, nullptr);
  const std::string page = RankingReportPage(RankingReportLines(info));
  EXPECT_NE(page.find("<td width=\"33%\" bgcolor=\"#CCFFCC\">alpha</td>"), std::string::npos);
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find("Models ranked by Norm. Deviation Criterion"), std::string::npos);
  EXPECT_NE(page.find("<font color=\"#FF0000\"><b>"), std::string::npos);
  EXPECT_NE(page.find("</body></html>"), std::string::npos);
}

// ---- Variance and hours -----------------------------------------------------

class VarianceTest : public BackTestingTest {
 protected:
  // One model, one output, N = 29, two criteria of percentage kind.
  void SetUp() override {
    BackTestingTest::SetUp();
    Fill(info, 1, 1, 29, {2, 4});
    ASSERT_TRUE(info.AllocateResults());
    for (std::int32_t s = 0; s <= 29; ++s) {
      info.Outcome(0, 0, 0, s, 0).Value = s < 20 ? 80 : 20;  // 20 / 10: 66.67 %
      info.Outcome(0, 0, 1, s, 0).Value = s < 25 ? 80 : 20;  // 25 / 5: 83.33 %
      // The linear model's second criterion is left without values, so it adds nothing to the
      // balance or the list.
      info.Outcome(0, 0, 0, s, 1).Value = 30;
      // Steps at 0:00, 3:00, 6:00, ... 21:00 of successive days.
      info.StepMoments[static_cast<std::size_t>(s)] =
          DateToCenturies(2010, 1, 1 + s / 8, 3.0 * (s % 8));
    }
    // These bits are positions in the record's Criteria, not kinds, which are 2 and 4 here.
    choice.Criteria.set(0);
    choice.Criteria.set(1);
  }
  TBack_Testing_Info info;
  TVarianceChoice choice;
  TQoraDoubleList balance;
  std::vector<TVarianceEntry> entries;
};

TEST_F(VarianceTest, ListsTheCombinationsWithinMinAndMax) {
  EXPECT_EQ(RecountVariance(info, choice, balance, entries), 30);
  // Of 66.67, 83.33 and the 0% of the net's second criterion, the default Min and Max let through
  // the first alone.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NEAR(entries[0].Percent, 200.0 / 3, 1e-12);
  EXPECT_EQ(
      VarianceLine(entries[0]),
      "66.67%  NN: " + WithoutControls(CriterionDescription(info.Criteria[0], 0), 31) + "  out0");
  // The balance: +2 for each step where both parts won, 0 for mixed ones.
  ASSERT_EQ(balance.Count(), 30);
  // The -1 is the net's second criterion, lost at each step with its 30%. The balance thus sums
  // the chosen combinations, including those outside Min and Max. At step 22 the net has lost and
  // the linear model won, which makes 0 before that -1.
  EXPECT_EQ(balance.Get(0), 2 - 1);
  EXPECT_EQ(balance.Get(22), 0 - 1);

  choice.Min = 90;  // above Max: swapped
  choice.Max = 70;
  RecountVariance(info, choice, balance, entries);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_NEAR(entries[0].Percent, 250.0 / 3, 1e-12);
  EXPECT_EQ(entries[0].Text.substr(0, 5), "LIN: ");

  // With neither model chosen, the entry of the last call must be cleared, whereas a call on a
  // record without results leaves the list alone.
  choice.NN = choice.Linear = false;
  RecountVariance(info, choice, balance, entries);
  EXPECT_TRUE(entries.empty());
  // The record's statistics are unfiltered again.
  EXPECT_EQ(info.Stat(0, 0, 1, 0).P, 25);
}

TEST_F(VarianceTest, SampleModesChooseTheSteps) {
  choice.SampleMode = 1;
  // A sample size of 10 uses 11 steps, in the way N = 29 means 30; a size beyond the record is cut
  // to its 30 steps.
  choice.SampleSize = 10;
  EXPECT_EQ(RecountVariance(info, choice, balance, entries), 11);
  choice.SampleSize = 1000;
  EXPECT_EQ(RecountVariance(info, choice, balance, entries), 30);
  // Excluding 0:00 to 5:00 leaves the steps at 6:00 .. 21:00 (and drops
  // those at the borders).
  choice.SampleMode = 3;
  // The 30 steps cover three days of eight and a fourth up to 15:00, so 0:00 and 3:00 occur four
  // times each: 8 steps go.
  EXPECT_EQ(RecountVariance(info, choice, balance, entries), 30 - 8);
  choice.TimeLines = "no hours here\r\n0:00 5:00\r\n5:30";
  EXPECT_EQ(RecountVariance(info, choice, balance, entries), 30 - 8);
  TQoraDoubleAndDoubleList hours;
  ReadExcludedHours("0:00  5:00\r\n23:30 24:00\r\nbad line\r\n7", hours);
  ASSERT_EQ(hours.Count(), 2);
  // Minutes become the two decimals after the hour, so 23:30 is 23.3 and not 23.5. Such numbers
  // keep the order of times, but their differences are not durations.
  EXPECT_DOUBLE_EQ(hours.Get(1).X, 23.3);
  EXPECT_DOUBLE_EQ(hours.Get(1).Y, 24);

  // Without results the entries stay.
  TBack_Testing_Info empty;
  entries = {{50, "kept"}};
  RecountVariance(empty, choice, balance, entries);
  EXPECT_EQ(entries.size(), 1u);
}

TEST_F(VarianceTest, HourBalanceCountsTheSignOfTheValue) {
  TQoraDoubleList hours;
  // Every value of the percentage criterion is 30: positive.
  FillHourHistogram(info, 0, 0, 0, 1, hours);
  // The slots run from 0 to 24. Hour 21 has one step fewer than hour 3 since the fourth day ends
  // at 15:00.
  ASSERT_EQ(hours.Count(), 25);
  EXPECT_EQ(hours.Get(0), 4);  // steps 0, 8, 16, 24
  EXPECT_EQ(hours.Get(3), 4);
  EXPECT_EQ(hours.Get(21), 3);
  EXPECT_EQ(hours.Get(1), 0);
  // The sign is that of the raw value: 30 counts as +1 although it is a lost percentage. Turning
  // step 0 negative leaves 3 - 1 = 2, which also shows that the list is refilled and not added to.
  info.Outcome(0, 0, 0, 0, 1).Value = -5;
  FillHourHistogram(info, 0, 0, 0, 1, hours);
  EXPECT_EQ(hours.Get(0), 2);
}

}  // namespace
}  // namespace pendrel::test
