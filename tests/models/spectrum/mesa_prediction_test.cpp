// The Mesa prediction: which values it fits, the weights and the run of
// the recursion against a known autoregression and numpy's solver, the
// cases that give no prediction, and the moments of the future positions.
#include "models/spectrum/mesa/mesa_prediction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

constexpr double kEmpty = 1e10;
// A stable AR(5): x(t) = sum of kLag[k] x(t - 1 - k).
constexpr double kLag[5] = {0.55, -0.25, 0.18, -0.12, 0.08};

// Bars 1..n of the autoregression from a random start, item 0 unused.
std::vector<double> ArSeries(int n, double noise, unsigned seed = 11) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> start(-1, 1);
  std::normal_distribution<double> shock(0, 1);
  std::vector<double> x(static_cast<std::size_t>(n) + 1, kEmpty);
  for (int t = 1; t <= n; ++t) {
    double v = 0;
    if (t <= 5) {
      v = 10 * start(random);
    } else {
      for (int k = 0; k < 5; ++k) v += kLag[k] * x[static_cast<std::size_t>(t - 1 - k)];
      v += noise * shock(random);
    }
    x[static_cast<std::size_t>(t)] = v;
  }
  return x;
}

TEST(MesaPrediction, ANoiseFreeAutoregressionGivesItsOwnWeightsAndContinuesIt) {
  const std::vector<double> x = ArSeries(40, 0);
  TMesaPrediction fit;
  ASSERT_TRUE(MesaPredict(x, 30, 5, fit));
  ASSERT_EQ(fit.Weights.size(), 5u);
  ASSERT_EQ(fit.Values.size(), 5u);
  // w(p) weights the value just before: the lag-1 coefficient.
  for (int k = 0; k < 5; ++k)
    EXPECT_NEAR(fit.Weights[static_cast<std::size_t>(4 - k)], kLag[k], 1e-9);
  // The predictions are bars 31..35 of the same recursion.
  for (int s = 1; s <= 5; ++s)
    EXPECT_NEAR(fit.Values[static_cast<std::size_t>(s - 1)], x[static_cast<std::size_t>(30 + s)],
                1e-8 * (1 + std::fabs(x[static_cast<std::size_t>(30 + s)])));
}

TEST(MesaPrediction, EmptyValuesArePassedOverHoweverFarBack) {
  const std::vector<double> x = ArSeries(40, 0.5);
  TMesaPrediction plain;
  ASSERT_TRUE(MesaPredict(x, 40, 5, plain));
  // The same ten newest values with empty bars (and a NaN) between them and
  // at the LBC bar itself.
  std::vector<double> gapped(1, kEmpty);
  for (int t = 1; t <= 40; ++t) {
    gapped.push_back(x[static_cast<std::size_t>(t)]);
    if (t > 30) {
      gapped.push_back(kEmpty);
      gapped.push_back(t % 2 == 0 ? std::numeric_limits<double>::quiet_NaN() : 2e10);
    }
  }
  TMesaPrediction fit;
  ASSERT_TRUE(MesaPredict(gapped, static_cast<std::int32_t>(gapped.size()) - 1, 5, fit));
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_DOUBLE_EQ(fit.Weights[k], plain.Weights[k]);
    EXPECT_DOUBLE_EQ(fit.Values[k], plain.Values[k]);
  }
}

TEST(MesaPrediction, NoPredictionWithoutEnoughValuesOrWithASingularSystem) {
  const std::vector<double> x = ArSeries(40, 0.5);
  std::vector<double> constant(30, 101.25);
  std::vector<double> sparse = x;
  for (int t = 1; t <= 35; ++t) sparse[static_cast<std::size_t>(t)] = kEmpty;
  // Values so large that the elimination overflows: the solver reports no
  // failure, but the numbers it gives are not finite.
  std::vector<double> huge = x;
  for (double& v : huge) v = v == kEmpty ? v : v * 1.5e307;
  struct Case {
    const char* what;
    const std::vector<double>* series;
    std::int32_t last;
    int order;
  } cases[] = {{"unset LBC", &x, -1, 5},
               {"nine values up to the LBC", &x, 9, 5},
               {"2p - 1 non-empty values", &sparse, 40, 3},
               {"a constant index", &constant, 29, 5},
               {"an overflowing system", &huge, 40, 5},
               {"order 0", &x, 40, 0}};
  for (const Case& c : cases) {
    TMesaPrediction fit;
    fit.Values = {1, 2};
    EXPECT_FALSE(MesaPredict(*c.series, c.last, c.order, fit)) << c.what;
    EXPECT_TRUE(fit.Values.empty()) << c.what;
    EXPECT_TRUE(fit.Weights.empty()) << c.what;
  }
  // Ten values are enough for order 5, and an LBC past the series reads
  // up to its end.
  TMesaPrediction fit;
  EXPECT_TRUE(MesaPredict(x, 10, 5, fit));
  EXPECT_TRUE(MesaPredict(x, 400, 5, fit));
}

TEST(MesaPrediction, WeightsEqualNumpySolveOfTheSameSystem) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "python3-numpy is not installed";
  std::vector<double> x = ArSeries(300, 1.5, 23);
  for (int t = 250; t <= 300; t += 7) x[static_cast<std::size_t>(t)] = kEmpty;
  const struct {
    int order;
    std::int32_t last;
  } requests[] = {{5, 260}, {12, 299}, {30, 200}};
  test::TempProgramDir dir;
  const std::string input = dir.file("mesa.txt");
  {
    std::ofstream out(input);
    out.precision(17);
    for (std::size_t t = 1; t < x.size(); ++t) {
      if (x[t] == kEmpty)
        out << "nan ";
      else
        out << x[t] << ' ';
    }
    out << '\n';
    for (const auto& r : requests) out << r.order << ' ' << r.last << '\n';
  }
  const auto answers = test::RunPythonOracle("mesa_oracle.py", input, std::size(requests));
  for (std::size_t r = 0; r < std::size(requests); ++r) {
    const int p = requests[r].order;
    TMesaPrediction fit;
    ASSERT_TRUE(MesaPredict(x, requests[r].last, p, fit)) << p;
    ASSERT_EQ(answers[r].size(), 2u * static_cast<std::size_t>(p));
    for (std::size_t k = 0; k < static_cast<std::size_t>(p); ++k) {
      const double w = answers[r][k];
      const double u = answers[r][static_cast<std::size_t>(p) + k];
      EXPECT_NEAR(fit.Weights[k], w, 1e-9 * std::max(1.0, std::fabs(w))) << p << " w" << k + 1;
      EXPECT_NEAR(fit.Values[k], u, 1e-9 * std::max(1.0, std::fabs(u))) << p << " u" << k + 1;
    }
  }
}

// Daily bars Monday 4 to Friday 8 January 2021, the table reaching to
// Wednesday 13 January.
class MesaTimeAxis : public ::testing::Test {
 protected:
  void SetUp() override {
    history_.TimeTick = DayInCenturies;
    for (int day = 4; day <= 8; ++day) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = DateToCenturies(2021, 1, day, 0);
      bar->Fields[kClose] = 100 + day;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.ComputeTimeRange();
  }
  std::vector<int> Days(bool trading_only, double end) const {
    TQoraDoubleList axis;
    BuildMesaTimeAxis(history_, end, trading_only, 0, axis);
    std::vector<int> days;
    for (double t : axis.Items()) {
      int y = 0, m = 0, d = 0;
      double h = 0, packed = 0;
      CenturiesToDate(t + 1e-9, y, m, d, h, packed);
      days.push_back(d);
    }
    return days;
  }
  TTime_Set history_{100, DayInCenturies};
};

TEST_F(MesaTimeAxis, FutureStepsReachTheTableEndAndSkipNonTradingDaysOnRequest) {
  const double end = DateToCenturies(2021, 1, 13, 0);
  EXPECT_EQ(Days(false, end), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  EXPECT_EQ(Days(true, end), (std::vector<int>{4, 5, 6, 7, 8, 11, 12, 13}));
  // An end between two steps stops at the step before it; an end at the
  // last bar adds nothing.
  EXPECT_EQ(Days(false, end - DayInCenturies / 2),
            (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(Days(false, DateToCenturies(2021, 1, 8, 0)), (std::vector<int>{4, 5, 6, 7, 8}));
}

}  // namespace
}  // namespace pendrel
