// The wave fit: a target made of harmonics of the period gives their
// coefficients back; any target matches numpy's least squares on the same
// sine and cosine columns; terms too short or without usable rows stay 0.
#include "astro_events/per_bar/wave_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "grid_test_table.h"
#include "price/series/temp_array.h"
#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::BarMoment;
using test::kGridStep;

constexpr std::int32_t kBars = 200;
// Twenty grid steps, in days as a time wave counts its period.
const double kPeriodDays = 20 * kGridStep / DayInCenturies;

struct Harmonic {
  int C;
  double A;
  double B;
};

double Sum(const std::vector<Harmonic>& harmonics, double angle) {
  double v = 0;
  for (const Harmonic& h : harmonics)
    v += h.A * std::sin(h.C * angle) + h.B * std::cos(h.C * angle);
  return v;
}

class WaveFitTest : public test::GridTableTest {
 protected:
  void SetUp() override {
    GridTableTest::SetUp();
    Load(std::vector<double>(kBars, 100.0));
  }

  // The time-wave angle of a row, as the engine takes it (radians).
  static double TimeAngle(std::int32_t row) {
    return 2 * std::numbers::pi * BarMoment(row) / (kPeriodDays * DayInCenturies);
  }

  static TWaveRecord TimeWave(double period_days) {
    TWaveRecord record;
    record.Type = 1;
    record.Period = period_days;
    return record;
  }
};

TEST_F(WaveFitTest, HarmonicsOfThePeriodComeBack) {
  struct Case {
    const char* name;
    std::uint8_t type;
    std::vector<Harmonic> harmonics;
  };
  const Case cases[] = {
      {"time wave, three harmonics", 1, {{1, 2.0, -1.0}, {2, 0.5, 0.25}, {3, -0.75, 1.5}}},
      {"bar wave, three harmonics", 2, {{1, -3.0, 0.5}, {2, 1.0, 1.0}, {3, 0.2, -0.4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTempArray target(kBars + 1);
    for (std::int32_t r = 1; r <= kBars; ++r)
      target[r] = Sum(c.harmonics, c.type == 1 ? TimeAngle(r) : 2 * std::numbers::pi * r / 20.0);
    TWaveRecord record = TimeWave(c.type == 1 ? kPeriodDays : 20.0);
    record.Type = c.type;
    TWaveFitRequest request;
    request.First = 1;
    request.Last = kBars;
    request.Overtones = 6;
    const TWaveFit fit = FitWaveEvent(table_, target, request, record);
    ASSERT_TRUE(fit.Solved);
    for (std::size_t k = 0; k < 12; ++k) {
      double a = 0;
      double b = 0;
      for (const Harmonic& h : c.harmonics)
        if (static_cast<std::size_t>(h.C) == k + 1) a = h.A, b = h.B;
      EXPECT_NEAR(fit.A[k], a, 1e-9) << "term " << k + 1;
      EXPECT_NEAR(fit.B[k], b, 1e-9) << "term " << k + 1;
      EXPECT_EQ(record.Terms[k].C, k < 6 ? static_cast<float>(k + 1) : 0.0f);
      EXPECT_NEAR(record.Terms[k].A, a, 1e-6);
    }
  }
}

TEST_F(WaveFitTest, MatchesNumpyLeastSquaresOnTheSameColumns) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "python3-numpy is not installed";
  // A target that no few harmonics make: a trend, a foreign cycle and
  // pseudo-random wiggles, with some rows empty and a frame inside the grid.
  TTempArray target(kBars + 1);
  std::uint32_t seed = 12345;
  for (std::int32_t r = 1; r <= kBars; ++r) {
    seed = seed * 1664525u + 1013904223u;
    const double noise = static_cast<double>(seed >> 8) / (1 << 24) - 0.5;
    target[r] = 0.03 * r + std::sin(r / 7.3) + noise;
    if (r % 17 == 0) target[r] = kMissing;
  }
  TWaveFitRequest request;
  request.First = 15;
  request.Last = 180;
  request.Overtones = 4;
  TWaveRecord record = TimeWave(kPeriodDays);
  const TWaveFit fit = FitWaveEvent(table_, target, request, record);
  ASSERT_TRUE(fit.Solved);

  test::TempProgramDir dir;
  const std::string input = dir.file("wave_fit.txt");
  {
    std::ofstream out(input);
    out.precision(17);
    out << "time " << kPeriodDays * DayInCenturies << " 4";
    for (std::int32_t r = request.First; r <= request.Last; ++r)
      if (!IsMissing(target[r])) out << ' ' << BarMoment(r) << ' ' << target[r];
    out << '\n';
  }
  const auto answers = test::RunPythonOracle("per_bar/wave_fit_oracle.py", input, 1);
  ASSERT_EQ(answers[0].size(), 8u);
  double largest = 0;
  for (double v : answers[0]) largest = std::max(largest, std::fabs(v));
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_NEAR(fit.A[k], answers[0][2 * k], 1e-9 * largest) << "term " << k + 1;
    EXPECT_NEAR(fit.B[k], answers[0][2 * k + 1], 1e-9 * largest) << "term " << k + 1;
  }
}

TEST_F(WaveFitTest, TermsItCannotFitStayZero) {
  TTempArray target(kBars + 1);
  for (std::int32_t r = 1; r <= kBars; ++r)
    target[r] = Sum({{1, 1.0, 0.5}, {4, 2.0, 0}}, TimeAngle(r));
  struct Case {
    const char* name;
    std::int32_t first, last, overtones;
    double shortest_days;
    bool solved;
    int fitted_terms;  // terms 1..n take a value, the rest stay 0
  };
  const Case cases[] = {
      // Term 4 has a period of 5 grid steps: at a shortest of 6 steps it and
      // the terms above it are left out, term 1 is still found.
      {"terms up to the shortest period", 1, kBars, 6, 6 * kGridStep / DayInCenturies, true, 3},
      {"every term too short", 1, kBars, 6, 2 * kPeriodDays, false, 0},
      {"one row for two unknowns", 10, 10, 1, 0, false, 0},
      {"no row inside the grid", kBars + 5, kBars + 9, 3, 0, false, 0},
      {"no overtone", 1, kBars, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWaveRecord record = TimeWave(kPeriodDays);
    record.Terms.fill({7, 7, 7});
    TWaveFitRequest request{c.first, c.last, c.overtones, c.shortest_days};
    const TWaveFit fit = FitWaveEvent(table_, target, request, record);
    EXPECT_EQ(fit.Solved, c.solved);
    for (std::size_t k = 0; k < 12; ++k) {
      if (static_cast<int>(k) < c.fitted_terms) continue;
      EXPECT_EQ(record.Terms[k].A, 0.0f) << "term " << k + 1;
      EXPECT_EQ(record.Terms[k].B, 0.0f) << "term " << k + 1;
    }
    if (c.fitted_terms > 0) {
      EXPECT_NEAR(fit.A[0], 1.0, 1e-9);
      EXPECT_NEAR(fit.B[0], 0.5, 1e-9);
    }
  }
}

}  // namespace
}  // namespace pendrel
