// The event-indicator statistics: the correlation and its panel texts, the
// pairs and value lists kept, the trimmed ranges, the chi-square grid with
// the colours of its points, and the correlation and t nodes against scipy.
#include "analysis/tools/event_correlation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/chi_square.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "program_state.h"
#include "python_oracle.h"
#include "summer_time_history.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

constexpr double kNone = 1e10;

// Columns of n values with a correlation of exactly r (to rounding): x and
// a second column made orthogonal to it, both standardised, and y mixed
// from them.
void ColumnsWithCorrelation(int n, double r, std::vector<double>& x, std::vector<double>& y) {
  std::mt19937 engine(5);
  std::normal_distribution<double> normal(0, 1);
  std::vector<double> a(static_cast<std::size_t>(n)), b(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    a[i] = normal(engine);
    b[i] = normal(engine);
  }
  const auto standardise = [](std::vector<double>& v) {
    double m = 0, q = 0;
    for (double e : v) m += e;
    m /= static_cast<double>(v.size());
    for (double& e : v) e -= m;
    for (double e : v) q += e * e;
    for (double& e : v) e /= std::sqrt(q / static_cast<double>(v.size()));
  };
  standardise(a);
  double ab = 0;
  for (std::size_t i = 0; i < a.size(); ++i) ab += a[i] * b[i];
  for (std::size_t i = 0; i < a.size(); ++i) b[i] -= ab / static_cast<double>(a.size()) * a[i];
  standardise(b);
  x = a;
  y.resize(a.size());
  for (std::size_t i = 0; i < a.size(); ++i)
    y[i] = 50 + 10 * (r * a[i] + std::sqrt(1 - r * r) * b[i]);
}

class EventCorrelationTable : public test::ProgramStateTest {};

// Over a history that runs into summer time the last bar's row lies an
// instant after the bar: the indicator is read there all the same, so an
// event present at that row alone gives one point, the last close.
TEST_F(EventCorrelationTable, TheLastBarsRowHasItsIndicatorValue) {
  TFindDynamic table;
  test::LoadSummerTimeHistory(table);
  const TTime_Set& history = table.History();
  const std::int32_t last_row = table.NearestBarOfTime(history.LastBarTime);
  ASSERT_GT(table.TimeOfBar(last_row), history.LastBarTime);
  std::vector<double> events(static_cast<std::size_t>(table.Positions()), kNone);
  events[static_cast<std::size_t>(last_row - 1)] = 1;
  TPriceIndexRecord close;
  close.SetKind(kIndexStandard);
  close.SetStdField(3);
  TTempArray work(1);
  TEventCorrelation result;
  ASSERT_TRUE(CalculateEventCorrelation(table, events, close, {}, work, result));
  ASSERT_EQ(result.Points.Count(), 1);
  EXPECT_EQ(result.AllValues.Get(result.AllValues.Count() - 1),
            test::SummerHistoryClose(history.BarCount()));
  ASSERT_EQ(result.EventBarValues.Count(), 1);
  EXPECT_EQ(result.EventBarValues.Get(0), test::SummerHistoryClose(history.BarCount()));
}

TEST(EventCorrelation, PanelsTellTheCorrelationAndFromAThousandPointsItsConfidence) {
  struct Case {
    const char* name;
    int points;
    double r;
    std::string correlation, test;
  };
  const std::vector<Case> cases = {
      // t = 0.1 sqrt(9999) / sqrt(0.99) = 10.05, 95 + (10.05 - 6.314) 2.5 / 6.392 = 96.46
      {"r 0.1 over 10,000", 10000, 0.1, "Correlation=10.00%", "t=10.05 prob=96.46%"},
      {"negative: no confidence", 5000, -0.3, "Correlation=-30.00%", ""},
      {"under 1000 points", 999, 0.5, "Correlation=50.00%", ""},
      {"t below 2", 2000, 0.04, "Correlation=4.00%", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> x, y;
    ColumnsWithCorrelation(c.points, c.r, x, y);
    TEventCorrelation result;
    ComputeEventCorrelation(x, y, true, {}, result);
    EXPECT_NEAR(result.R, c.r, 1e-12);
    EXPECT_EQ(result.CorrelationText, c.correlation);
    EXPECT_EQ(result.TestText, c.test);
    EXPECT_EQ(result.Points.Count(), c.points);
  }
  // A constant indicator, and too few points, leave "****".
  TEventCorrelation result;
  ComputeEventCorrelation(std::vector<double>{1, 2, 3, 4}, std::vector<double>(4, 7.5), true, {},
                          result);
  EXPECT_EQ(result.CorrelationText, "****");
  EXPECT_EQ(result.R, kNone);
  EXPECT_EQ(result.MinY, result.MaxY);
  ComputeEventCorrelation(std::vector<double>{1, 2}, std::vector<double>{3, 5}, true, {}, result);
  EXPECT_EQ(result.CorrelationText, "****");
}

TEST(EventCorrelation, PairsAndValueListsKeepWhatEachBarHas) {
  const std::vector<double> events = {1, 0, kNone, 2, 0, 3, kNone};
  const std::vector<double> values = {10, 20, 30, kNone, 50, 60, kNone};
  TEventCorrelation result;
  ComputeEventCorrelation(events, values, true, TEventCorrelationSettings{5, 4, 50, 0}, result);
  ASSERT_EQ(result.Points.Count(), 4);  // bars 1, 2, 5 and 6
  EXPECT_EQ(result.Points.Get(1).X, 0);
  EXPECT_EQ(result.Points.Get(1).Y, 20);
  EXPECT_EQ(std::vector<double>(result.EventBarValues.Items().begin(),
                                result.EventBarValues.Items().end()),
            (std::vector<double>{10, 60}));
  EXPECT_EQ(std::vector<double>(result.AllValues.Items().begin(), result.AllValues.Items().end()),
            (std::vector<double>{10, 20, 30, 50, 60}));
  // X over every point; Y, untrimmed, over the event bars only.
  EXPECT_EQ(result.MinX, 0);
  EXPECT_EQ(result.MaxX, 3);
  EXPECT_EQ(result.MinY, 10);
  EXPECT_EQ(result.MaxY, 60);
  EXPECT_EQ(result.InsideText, "100.0%");
  // Without the trim Y spans every point.
  ComputeEventCorrelation(std::vector<double>{1, 0, 2}, std::vector<double>{10, 99, 20}, false, {},
                          result);
  EXPECT_EQ(result.MaxY, 99);
  EXPECT_EQ(result.InsideText, "100.0%");
  ComputeEventCorrelation(std::vector<double>{1, 0, 2}, std::vector<double>{10, 99, 20}, true,
                          TEventCorrelationSettings{5, 4, 50, 0}, result);
  EXPECT_EQ(result.MaxY, 20);
  EXPECT_EQ(result.InsideText, "66.7%");
}

TEST(EventCorrelation, AnEventNeverPresentLeavesTheTrimmedRangeEmpty) {
  TEventCorrelation result;
  ComputeEventCorrelation(std::vector<double>(50, 0.0), std::vector<double>(50, 4.0), true, {},
                          result);
  EXPECT_EQ(result.EventBarValues.Count(), 0);
  EXPECT_EQ(result.MinY, 1e300);
  EXPECT_EQ(result.MaxY, -1e300);
  EXPECT_EQ(result.CorrelationText, "****");
}

TEST(EventCorrelation, ExcludeTrimsTheExtremeIndicatorValuesOfTheEventBars) {
  std::vector<double> x(1000, 1.0), y(1000);
  for (int i = 0; i < 1000; ++i) y[static_cast<std::size_t>(i)] = i;
  TEventCorrelation result;
  // 3 per cent of 1000 bars: 15 of each end.
  ComputeEventCorrelation(x, y, true, TEventCorrelationSettings{5, 4, 50, 3}, result);
  EXPECT_EQ(result.MinY, 15);
  EXPECT_EQ(result.MaxY, 984);
  EXPECT_EQ(result.InsideText, "97.0%");
  ComputeEventCorrelation(x, y, false, TEventCorrelationSettings{5, 4, 50, 3}, result);
  EXPECT_EQ(result.MinY, 0);
  EXPECT_EQ(result.MaxY, 999);
  // A filtered wave other than the zigzag line keeps its whole range.
  TPriceIndexRecord wave;
  wave.SetKind(kIndexZigzag);
  wave.SetZigForm(2);
  EXPECT_FALSE(TrimAllowedFor(wave));
  wave.SetZigForm(0);
  EXPECT_TRUE(TrimAllowedFor(wave));
  wave.SetKind(kIndexMovingAverage);
  wave.SetZigForm(2);
  EXPECT_TRUE(TrimAllowedFor(wave));
}

// A 3 x 3 grid of points at the cells' centres: every column and row holds
// 90 of the 270, so 30 are expected in each cell. The corner cell holds 60:
// (60 - 30)^2 / 30 = 30 over 4 and 60 over 50, significant and denser than
// expected; the next cells, with 15 points (a term of 7.5), and the centre
// with 40 (a term of 3.3) are not.
TEST(EventCorrelation, CellsAreSignificantByTheirTermAndTheirSample) {
  const int counts[3][3] = {{60, 15, 15}, {15, 40, 35}, {15, 35, 40}};  // [column][row]
  std::vector<double> x, y;
  for (int c = 0; c < 3; ++c)
    for (int w = 0; w < 3; ++w)
      for (int k = 0; k < counts[c][w]; ++k) {
        x.push_back(0.5 + c);
        y.push_back(10.5 + w);
      }
  TEventCorrelation result;
  ComputeEventCorrelation(x, y, true, TEventCorrelationSettings{3, 4, 50, 0}, result);
  EXPECT_EQ(result.GridTotal, 270);
  for (int c = 0; c < 3; ++c)
    for (int w = 0; w < 3; ++w) {
      const TChiCell& cell = result.Grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(w)];
      SCOPED_TRACE(testing::Message() << c << "," << w);
      EXPECT_EQ(cell.CellCount, counts[c][w]);
      EXPECT_EQ(cell.ColumnCount, 90);
      EXPECT_EQ(cell.RowCount, 90);
      EXPECT_NEAR(cell.XFrom, 0.5 + 2.0 * c / 3, 1e-9);
      EXPECT_NEAR(cell.YTo, 10.5 + 2.0 * (w + 1) / 3, 1e-9);
      EXPECT_EQ(cell.ChiValue, c == 0 && w == 0 ? 30 : 0);
    }
  // Both extremes run over the signed terms of every significant cell.
  EXPECT_EQ(result.ChiMax, 30);
  EXPECT_EQ(result.ChiMin, 30);
  for (int i = 0; i < result.Points.Count(); ++i) {
    const TDoubleAndDouble& p = result.Points.Get(i);
    EXPECT_EQ(p.Tag, p.X == 0.5 && p.Y == 10.5 ? kDensePointColor : kPlainPointColor) << i;
  }
  // With samples of more than 10 points counting, the cells of 15 are
  // significant too, and sparser than expected.
  ComputeEventCorrelation(x, y, true, TEventCorrelationSettings{3, 4, 10, 0}, result);
  EXPECT_EQ(result.Grid[0][1].ChiValue, -7.5);
  EXPECT_EQ(result.Grid[1][1].ChiValue, 0);
  EXPECT_EQ(result.ChiMin, -7.5);
  for (int i = 0; i < result.Points.Count(); ++i) {
    const TDoubleAndDouble& p = result.Points.Get(i);
    if (p.X == 0.5 && p.Y == 11.5) {
      EXPECT_EQ(p.Tag, kSparsePointColor);
    }
  }
  // A critical value of 30 is not below the corner's term.
  ComputeEventCorrelation(x, y, true, TEventCorrelationSettings{3, 30, 50, 0}, result);
  EXPECT_EQ(result.Grid[0][0].ChiValue, 0);
  // 7 bins lay 49 cells, the last on the widened range's end.
  ComputeEventCorrelation(x, y, true, TEventCorrelationSettings{7, 4, 50, 0}, result);
  int laid = 0;
  for (const auto& column : result.Grid)
    for (const TChiCell& cell : column) laid += cell.XTo > cell.XFrom ? 1 : 0;
  EXPECT_EQ(laid, 49);
  EXPECT_NEAR(result.Grid[6][0].XTo, result.Hx, 1e-12);
}

TEST(EventCorrelation, CorrelationAndStudentNodesAgreeWithScipy) {
  test::TempProgramDir dir;
  std::mt19937 engine(9);
  std::normal_distribution<double> normal(0, 1);
  std::vector<std::vector<double>> xs, ys;
  for (int n : {50, 1200, 20000}) {
    std::vector<double> x, y;
    for (int i = 0; i < n; ++i) {
      const double a = normal(engine);
      x.push_back(i % 17 == 3 ? kNone : std::round(a * 4) / 4);  // events take few values
      y.push_back(i % 23 == 5 ? kNone : 1000 + 3 * a + normal(engine));
    }
    xs.push_back(x);
    ys.push_back(y);
  }
  const std::string file = dir.file("pairs.txt");
  {
    std::ofstream out(file);
    out.precision(17);
    for (std::size_t c = 0; c < xs.size(); ++c) {
      for (std::size_t i = 0; i < xs[c].size(); ++i) out << xs[c][i] << ' ' << ys[c][i] << ' ';
      out << '\n';
    }
  }
  const auto answers = test::RunPythonOracle("tools/correlation_oracle.py", file, xs.size() + 1);
  for (std::size_t c = 0; c < xs.size(); ++c) {
    TEventCorrelation result;
    ComputeEventCorrelation(xs[c], ys[c], true, {}, result);
    ASSERT_EQ(answers[c].size(), 1u);
    EXPECT_NEAR(result.R, answers[c][0], 1e-12) << c;
  }
  // The confidence nodes are Student's one-degree quantiles to 3 decimals.
  const std::vector<double> nodes = {3.078, 6.314, 12.706, 31.821, 63.657};
  const std::vector<double> percents = {90, 95, 97.5, 99, 99.5};
  ASSERT_EQ(answers.back().size(), nodes.size());
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    EXPECT_NEAR(answers.back()[k], nodes[k], 5e-4) << k;
    EXPECT_NEAR(TValueToConfidence(nodes[k] - 1e-9), percents[k], 1e-6) << k;
  }
}

}  // namespace
}  // namespace pendrel
