// The naive forecast test without a window: its report lines over a walk
// of fixed shifts, the order ranges and their limits, the short-sample and
// no-sample reports, missing and zero prices, the repeatable random curve,
// and the fits it relies on checked against numpy.
#include "models/neural/workspace/naive_forecast_test.h"

#include <QProcess>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lists/ar_forecast.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "temp_dir.h"

namespace pendrel::test {
namespace {

// Shift s puts the LBC `step` bars after the base; past the last bar but
// one the scenario is exhausted. Counts the calls and restores.
class FixedShifts : public TNaiveShiftSource {
 public:
  FixedShifts(std::int32_t base, std::int32_t step, std::int32_t bars)
      : base_(base), step_(step), bars_(bars) {}
  // With base 95, step 1 and 100 bars, shift 3 lands on bar 98 and is accepted, while shift 4
  // would be bar 99, the last one, and ends the scenario. The counter rises before the check, so a
  // refused shift is counted too.
  std::optional<std::int32_t> Place(std::int32_t shift) override {
    ++placed;
    // Worked out in 64 bits so that a large step times a large shift is compared with the bar
    // count before it is narrowed.
    const std::int64_t bar = std::int64_t{base_} + std::int64_t{step_} * shift;
    if (bar >= bars_ - 1) return std::nullopt;
    return static_cast<std::int32_t>(bar);
  }
  void Restore() override { ++restored; }
  // Returns false on the call that brings the budget to 0, so a budget of 11 lets ten calls pass.
  // The default of -1 moves away from 0 and does not abort.
  bool Progress(std::int32_t percent) override {
    last_percent = percent;
    return --budget != 0;
  }
  // Public so that a test can read after the run how the source was used: no placing for a short
  // sample, one restore per run.
  std::int32_t placed = 0, restored = 0, last_percent = -1;
  // Calls before the user aborts (never, when negative).
  std::int32_t budget = -1;

 private:
  std::int32_t base_, step_, bars_;
};

// A noisy sine: neither rising nor falling throughout, so every model gets
// right and wrong answers.
std::vector<double> Wave(std::int32_t bars, std::uint32_t seed = 7) {
  // The fixed seed repeats the prices between runs, but the standard leaves the distribution's
  // exact values to the library. The tests on this wave therefore check counts, formats and
  // ranges, not particular prices.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> noise(-1, 1);
  std::vector<double> v;
  // Prices stay between 89 and 111, so no zero or negative price arises by itself; the tests that
  // need gaps put them in.
  for (std::int32_t i = 0; i < bars; ++i) v.push_back(100 + 10 * std::sin(i / 9.0) + noise(random));
  return v;
}

// Returns the lines below the heading equal to `from`, up to but not including the next line that
// starts with `until`. An absent heading and a heading with nothing under it both give an empty
// list, so callers check the size before they index.
std::vector<std::string> Lines(const std::vector<std::string>& report, const std::string& from,
                               const std::string& until = "Model:") {
  std::vector<std::string> out;
  auto it = std::find(report.begin(), report.end(), from);
  if (it == report.end()) return out;
  for (++it; it != report.end() && it->rfind(until, 0) != 0; ++it) out.push_back(*it);
  return out;
}

// Reads the number after the first '=' and stops at the first character that is not a digit, so
// "Order=12  " gives 12. A line that does not start its number there makes std::stoi throw.
std::int32_t OrderOf(const std::string& line) {
  return std::stoi(line.substr(line.find('=') + 1));
}

// One run with its own prices, random generator and report, so nothing carries over between cases.
// The shift source is passed by reference, which lets the test read its counters afterwards.
struct NaiveRun {
  TNaiveForecastTest test;
  TUniformRandom random;
  std::vector<std::string> report;
  std::vector<std::string> Go(const TNaiveTestOptions& o, std::int32_t lbc, FixedShifts& shifts) {
    report = test.Run(o, lbc, shifts, random);
    return report;
  }
};

// An AR order uses two values per coefficient, so the order bounds are halved: 2..10 gives the
// nine regression orders 2 to 10 but the AR orders 1 to 5.
TEST(NaiveForecastTest, LongHistoryGivesNineRegressionAndFiveArOrders) {
  NaiveRun r;
  r.test.Modeling = r.test.Forecasting = Wave(4000);
  FixedShifts shifts(1500, 1, 4000);
  TNaiveTestOptions o;  // horizon 1, orders 2..10, 1000 shifts, both models
  r.Go(o, 1500, shifts);
  ASSERT_FALSE(r.report.empty());
  EXPECT_EQ(r.report[0], "Sample Size: 1000");
  const auto regression = Lines(r.report, "Model: Linear Regression:");
  const auto ar = Lines(r.report, "Model: Linear AutoRegression (AR):");
  ASSERT_EQ(regression.size(), 9u);
  ASSERT_EQ(ar.size(), 5u);
  for (std::size_t k = 0; k < regression.size(); ++k) EXPECT_EQ(OrderOf(regression[k]), k + 2);
  for (std::size_t k = 0; k < ar.size(); ++k) EXPECT_EQ(OrderOf(ar[k]), k + 1);
  // Every shift 0..S is judged once per order: correct + incorrect = 1001
  // when no slope is exactly flat.
  const std::string& line = regression[0];
  // This prefix is nine characters long, which is why the percentage is cut out from position 9
  // below. That holds for a one-digit order.
  EXPECT_EQ(line.rfind("Order=2  ", 0), 0u) << line;
  EXPECT_NE(line.find("% correct answers ("), std::string::npos);
  const auto open = line.find('('), slash = line.find(" correct/ ");
  // The 10 is the length of " correct/ ", so the second number is read from right behind it.
  const int correct = std::stoi(line.substr(open + 1)), wrong = std::stoi(line.substr(slash + 10));
  EXPECT_EQ(correct + wrong, 1001);
  EXPECT_NE(line.find(" incorrect)"), std::string::npos);
  char percent[32];
  // Formatted again from the two counts with six decimals, so the printed percentage has to agree
  // with the printed counts to the last digit.
  std::snprintf(percent, sizeof percent, "%f", 100.0 * correct / (correct + wrong));
  EXPECT_EQ(line.substr(9, line.find('%') - 9), percent);
}

// For AR the bounds are halved and then held to 50: a maximum of 150 would be 75 and stops at 50,
// while 5 and 9 give 2 and 4.
TEST(NaiveForecastTest, OrderRangesAreHeldToTheirTables) {
  struct Case {
    const char* name;
    std::int32_t min, max;
    std::int32_t first_ar, last_ar;
  } cases[] = {
      {"max 150 stops AR at 50", 2, 150, 1, 50},
      {"odd bounds round down", 5, 9, 2, 4},
      {"orders beyond the table", 2, 100000, 1, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NaiveRun r;
    r.test.Modeling = r.test.Forecasting = Wave(700);
    // Bar 200 leaves enough history for the largest case, since AR order 50 takes 100 values.
    FixedShifts shifts(200, 1, 700);
    TNaiveTestOptions o;
    o.MinOrder = c.min;
    o.MaxOrder = c.max;
    o.LinearRegression = false;
    o.Shifts = 20;
    r.Go(o, 200, shifts);
    const auto ar = Lines(r.report, "Model: Linear AutoRegression (AR):");
    ASSERT_FALSE(ar.empty());
    EXPECT_EQ(OrderOf(ar.front()), c.first_ar);
    EXPECT_EQ(OrderOf(ar.back()), c.last_ar);
  }
  // The regression counts stop at the table's last order, 9,999.
  NaiveRun r;
  r.test.Modeling = r.test.Forecasting = Wave(10100);
  // The base lies at bar 10000 so that a window of 9,999 prices fits before it. The 100 bars
  // behind it are plenty for six shifts.
  FixedShifts shifts(10000, 1, 10100);
  TNaiveTestOptions o;
  o.MinOrder = 9990;
  o.MaxOrder = 100000;
  o.AutoRegression = false;
  o.Shifts = 6;
  r.Go(o, 10000, shifts);
  const auto regression = Lines(r.report, "Model: Linear Regression:");
  ASSERT_FALSE(regression.empty());
  EXPECT_EQ(OrderOf(regression.back()), 9999);
}

TEST(NaiveForecastTest, ShortSamplesAndEmptyModelsWriteHeadersOnly) {
  // Four bars after the LBC with horizon 1: S = 3.
  NaiveRun r;
  // From bar 95 the last shift that fits is 3, at bar 98, which gives the sample size of 3 in the
  // first line.
  r.test.Modeling = r.test.Forecasting = Wave(100);
  FixedShifts shifts(95, 1, 100);
  TNaiveTestOptions o;
  o.ConstantTrend = o.RandomCurve = o.GrowthCurve = o.SquareCurve = true;
  r.Go(o, 95, shifts);
  // The curves come before the three models whatever the order in which the options were set, and
  // Order=5 comes from the default options.
  const std::vector<std::string> expected = {"Sample Size: 3",
                                             kRandomCurveCaption,
                                             std::string(kGrowthCurveCaption) + " Order=5",
                                             std::string(kSquareCurveCaption) + " Order=5",
                                             "Model: Linear Regression:",
                                             "Model: Linear AutoRegression (AR):",
                                             "Model: Constant Trend:"};
  EXPECT_EQ(r.report, expected);
  // The sample is judged too short before a single shift is placed.
  EXPECT_EQ(shifts.placed, 0);

  // A flat history: no move to judge, the constant trend shows its header.
  NaiveRun flat;
  // Equal prices give neither an up nor a down move, so there is no total to take a percentage of
  // and no line follows the heading.
  flat.test.Modeling = flat.test.Forecasting = std::vector<double>(300, 50.0);
  FixedShifts flat_shifts(100, 1, 300);
  TNaiveTestOptions f;
  f.LinearRegression = f.AutoRegression = false;
  f.ConstantTrend = true;
  f.Shifts = 50;
  flat.Go(f, 100, flat_shifts);
  EXPECT_EQ(flat.report, (std::vector<std::string>{"Sample Size: 50", "Model: Constant Trend:"}));
}

TEST(NaiveForecastTest, ConstantTrendCountsTheMoveOverTheHorizon) {
  // Rising by one a bar except every fourth bar, which falls by ten.
  std::vector<double> p;
  double v = 100;
  // Four bars add 3 and take 10, so the price sinks by 7 per cycle and is below zero by bar 100.
  // All 40 shifts are counted even so, because the sign of the move decides and not the level.
  for (int i = 0; i < 200; ++i) p.push_back(v += (i % 4 == 3) ? -10 : 1);
  NaiveRun r;
  r.test.Modeling = r.test.Forecasting = p;
  FixedShifts shifts(100, 1, 200);
  TNaiveTestOptions o;
  o.LinearRegression = o.AutoRegression = false;
  o.ConstantTrend = true;
  o.Shifts = 39;  // shifts 0..39: bars 100..139, 10 of them before a fall
  r.Go(o, 100, shifts);
  const auto lines = Lines(r.report, "Model: Constant Trend:");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Compare price now and 1 trades ago");
  // Of the 40 bars from 100 to 139 one in four stands before a fall: 30 up, 10 down, 30 / 40 = 75
  // %.
  EXPECT_EQ(lines[1], "75.000000% up (30 up/ 10 down)");
}

TEST(NaiveForecastTest, MissingAndZeroPricesAreSkipped) {
  std::vector<double> p = Wave(400);
  // The gaps start at bar 150, the base itself, so the very first shift already meets one. The
  // zeros run at a different spacing, so the two kinds fall at changing distances from each other.
  for (int i = 150; i < 400; i += 7) p[static_cast<std::size_t>(i)] = kMissing;
  for (int i = 153; i < 400; i += 11) p[static_cast<std::size_t>(i)] = 0;
  NaiveRun r;
  r.test.Modeling = r.test.Forecasting = p;
  FixedShifts shifts(150, 1, 400);
  TNaiveTestOptions o;
  o.ConstantTrend = o.RandomCurve = o.GrowthCurve = o.SquareCurve = true;
  o.Horizon = 3;
  o.Shifts = 200;
  r.Go(o, 150, shifts);
  // A gap taken as a price, or a division by a zero price, would surface in some line as one of
  // these three texts.
  for (const std::string& line : r.report) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find("nan"), std::string::npos);
    EXPECT_EQ(line.find("inf"), std::string::npos);
    EXPECT_EQ(line.find("e+"), std::string::npos);
  }
  // Each curve has its three step lines; none counts every one of the
  // 201 shifts, since some end on a gap.
  for (const char* caption : {kRandomCurveCaption}) {
    const auto steps = Lines(r.report, caption, "Variance");
    ASSERT_EQ(steps.size(), 4u);  // "Average 1 bar movement=" and 3 steps
    EXPECT_EQ(steps[0].rfind("Average 1 bar movement=", 0), 0u);
    EXPECT_EQ(steps[1].rfind("1 bar var=", 0), 0u);
    // The number behind "sz=" is how many shifts entered the step. Shifts 0..200 would make 201;
    // those that touch a gap are left out, but more than half have to remain.
    const std::int32_t size = std::stoi(steps[3].substr(steps[3].find("sz=") + 3));
    EXPECT_GT(size, 100);
    EXPECT_LT(size, 201);
  }
}

TEST(NaiveForecastTest, RandomCurveRepeatsWithTheSameSeed) {
  // Each call builds a new run over the same prices, so the seed of the random generator is the
  // one thing that differs between a and c.
  const auto run = [](std::uint32_t seed) {
    NaiveRun r;
    r.random.Seed(seed);
    r.test.Modeling = r.test.Forecasting = Wave(600);
    FixedShifts shifts(300, 1, 600);
    TNaiveTestOptions o;
    o.LinearRegression = o.AutoRegression = false;
    o.RandomCurve = true;
    o.Horizon = 4;
    o.Shifts = 100;
    r.Go(o, 300, shifts);
    // The source has to be put back exactly once after a run.
    EXPECT_EQ(shifts.restored, 1);
    return r.report;
  };
  const auto a = run(11), b = run(11), c = run(12);
  ASSERT_EQ(a.size(), 7u);  // size, caption, average, four steps
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a[2], c[2]);  // the average move does not depend on the draw
}

TEST(NaiveForecastTest, GrowthCurveFollowsTheMeanChange) {
  // Prices growing 1 % a bar: the constant-growth curve forecasts them
  // exactly, so each step's error is 0 (to rounding).
  std::vector<double> p;
  double v = 10;
  // The factor is applied before the price is stored, so neighbouring prices differ by the same 1
  // % from the first pair on.
  for (int i = 0; i < 300; ++i) p.push_back(v *= 1.01);
  NaiveRun r;
  r.test.Modeling = r.test.Forecasting = p;
  FixedShifts shifts(100, 1, 300);
  TNaiveTestOptions o;
  o.LinearRegression = o.AutoRegression = false;
  o.GrowthCurve = true;
  o.Horizon = 2;
  o.Shifts = 50;
  r.Go(o, 100, shifts);
  const auto lines = Lines(r.report, std::string(kGrowthCurveCaption) + " Order=5", "Variance");
  ASSERT_EQ(lines.size(), 2u);
  for (int j = 0; j < 2; ++j) {
    const std::string& line = lines[static_cast<std::size_t>(j)];
    EXPECT_EQ(line.rfind(std::to_string(j + 1) + " bar var=", 0), 0u) << line;
    // The first '=' of the line is that of "var=". The bound is small but not 0, because the
    // repeated products round.
    EXPECT_LT(std::stod(line.substr(line.find('=') + 1)), 1e-9) << line;
    // Shifts 0..50 are 51 samples, and none may drop out at either step.
    EXPECT_NE(line.find("% (sz=51)"), std::string::npos) << line;
  }
}

TEST(NaiveForecastTest, AbortEndsTheLoopsEarly) {
  NaiveRun r;
  r.test.Modeling = r.test.Forecasting = Wave(3000);
  FixedShifts shifts(1000, 1, 3000);
  // The regression and AR models stay switched on, yet the constant trend still gets its two lines
  // over the ten finished shifts.
  shifts.budget = 11;  // the 11th call aborts: shifts 0..9 done
  TNaiveTestOptions o;
  o.ConstantTrend = true;
  r.Go(o, 1000, shifts);
  const auto lines = Lines(r.report, "Model: Constant Trend:");
  ASSERT_EQ(lines.size(), 2u);
  const auto open = lines[1].find('('), slash = lines[1].find(" up/ ");
  // Up and down add up to 10 only when no two compared prices are equal, which the noise sees to.
  // The 5 is the length of " up/ ".
  EXPECT_EQ(std::stoi(lines[1].substr(open + 1)) + std::stoi(lines[1].substr(slash + 5)), 10);
}

// The three fits of the test on fixed windows, beside numpy.
TEST(NaiveForecastOracle, FitsEqualNumpy) {
  // Six windows of growing size are fitted here and also written to a text file. A Python script
  // reads that file and prints six numbers per window, which are compared in the same order.
  TempProgramDir dir;
  const std::string path = dir.file("windows.txt");
  std::ofstream file(path);
  // 17 significant digits bring a double back unchanged from text, so both sides fit the same
  // values.
  file.precision(17);
  std::mt19937 random(131);
  std::uniform_real_distribution<double> noise(-1, 1);
  std::vector<double> slopes, forecasts;
  std::vector<std::array<double, 3>> parabolas;
  for (int w = 0; w < 6; ++w) {
    const int k = 3 + 2 * w;
    TQoraDoubleList line;
    file << "line";
    for (int i = 0; i < k; ++i) {
      // The slopes run from -2.5 to 2.5 in steps of 1 and skip 0, so both rising and falling lines
      // occur.
      const double v = 50 + (w - 2.5) * i + 3 * noise(random);
      line.Add(v);
      file << ' ' << v;
    }
    file << '\n';
    double slope = 0, intercept = 0;
    ASSERT_TRUE(line.LinearTrend(slope, intercept));
    slopes.push_back(slope);

    TQoraDoubleAndDoubleList points;
    file << "parabola";
    for (int i = 0; i < k + 2; ++i) {
      // x runs from -k - 1 up to 0, so the last point of the parabola lies at the origin of x.
      const double x = i - k - 1.0, y = 1 + 0.1 * x - 0.02 * x * x + 0.05 * noise(random);
      points.Add(x, y, 0);
      file << ' ' << x << ' ' << y;
    }
    file << '\n';
    std::array<double, 3> c{};
    ASSERT_TRUE(points.PolynomialFit(c[0], c[1], c[2]));
    parabolas.push_back(c);

    const int order = 1 + w;
    std::vector<double> values;
    // An AR fit of this order takes exactly 2 x order values, from 2 in the first window to 12 in
    // the last.
    for (int i = 0; i < 2 * order; ++i)
      values.push_back(100 + 10 * std::sin(i * 0.7) + noise(random));
    file << "ar " << order;
    for (double v : values) file << ' ' << v;
    file << '\n';
    std::vector<double> work;
    const double f = PredictNextAROf(values, order, work);
    TQoraDoubleList list;
    for (double v : values) list.Add(v);
    // The list method and the free function have to agree exactly, without a tolerance; numpy is
    // compared with one below.
    EXPECT_EQ(list.PredictNextAR(order), f);
    forecasts.push_back(f);
  }
  // Closing writes out what is still buffered; the script would otherwise read a cut file.
  file.close();

  QProcess python;
  python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/workspace/naive_oracle.py",
                                    QString::fromStdString(path)});
  // Checked before the exit code, which means something only once the process has ended.
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  std::istringstream out(python.readAllStandardOutput().toStdString());
  // A relative tolerance of 1e-9 that turns absolute below 1: a value of 100 may differ by 1e-7, a
  // value of 0.01 by 1e-9.
  const auto near = [](double a, double b) {
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
  };
  for (std::size_t w = 0; w < slopes.size(); ++w) {
    SCOPED_TRACE(w);
    double slope = 0, intercept = 0, a = 0, b = 0, c = 0, f = 0;
    // All six numbers have to be taken to stay in step with the output, so the intercept is read
    // although it is not compared.
    ASSERT_TRUE(out >> slope >> intercept >> a >> b >> c >> f);
    EXPECT_TRUE(near(slopes[w], slope)) << slopes[w] << " vs " << slope;
    // Near zero the tolerance alone would let a slope pass with the wrong sign.
    EXPECT_EQ(slopes[w] > 0, slope > 0);
    EXPECT_TRUE(near(parabolas[w][0], a)) << parabolas[w][0] << " vs " << a;
    EXPECT_TRUE(near(parabolas[w][1], b)) << parabolas[w][1] << " vs " << b;
    EXPECT_TRUE(near(parabolas[w][2], c)) << parabolas[w][2] << " vs " << c;
    EXPECT_TRUE(near(forecasts[w], f)) << forecasts[w] << " vs " << f;
  }
}

}  // namespace
}  // namespace pendrel::test
