// The activity of one spectral cycle and its W-cycle spectrum, against
// numpy on the same items, and the picking of W-cycle peaks.
#include "models/spectrum/cycle_activity.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "models/spectrum/qora_spectrum.h"
#include "price/series/temp_array.h"
#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

constexpr double kPi = std::numbers::pi;

// A sine of 20 items whose amplitude follows a cosine of 400 items, over
// thirty of those (ten are the least for a clean peak; the leakage of the
// activity's mean shifts it by a few grid steps on ten).
constexpr int kItems = 12000;
constexpr double kCycle = 20;
constexpr double kEnvelope = 400;

double Envelope(int i) {
  return 1 + 0.5 * std::cos(2 * kPi * i / kEnvelope);
}

TEST(CycleActivityTest, TheActivityFollowsTheEnvelopeAndItsWCyclePeaksAtIt) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "python3-numpy is not installed";
  TQoraSpectrum series;
  for (int i = 0; i < kItems; ++i) series.Add(Envelope(i) * std::sin(2 * kPi * i / kCycle));
  TQoraDoubleList activity;
  ComputeCycleActivity(series, ActivityStep(kCycle, 1.0 / 36525), nullptr, activity);
  ASSERT_EQ(activity.Count(), kItems);

  TQoraSpectrum copy;
  for (int i = 0; i < activity.Count(); ++i) copy.Add(activity.Get(i));
  // The period frame in items (price bars: one unit an item).
  const double pmin = 100, pmax = 1000;
  TQoraDoubleList raw;
  std::vector<std::int32_t> percents;
  WCycleAmplitudes(copy, pmin, pmax, 1, raw, [&](std::int32_t p) { percents.push_back(p); });
  ASSERT_EQ(raw.Count(), kWCyclePeriods);
  EXPECT_EQ(percents.size(), 400u);

  test::TempProgramDir dir;
  const std::string input = dir.file("activity.txt");
  // Away from the ends, where the kernel runs off the series.
  const int first = 300, last = kItems - 301;
  {
    std::ofstream out(input);
    out.precision(17);
    for (int i = 0; i < kItems; ++i) out << activity.Get(i) << ' ';
    out << '\n';
    for (int i = 0; i < kItems; ++i) out << Envelope(i) << ' ';
    out << '\n' << pmin << ' ' << pmax << " 1 " << first << ' ' << last << '\n';
  }
  const auto answers = test::RunPythonOracle("cycle_activity_oracle.py", input, 2);
  ASSERT_EQ(answers[0].size(), 400u);
  double largest = 0;
  for (double v : answers[0]) largest = std::max(largest, v);
  for (int j = 0; j < 400; ++j)
    EXPECT_NEAR(raw.Get(j), answers[0][static_cast<std::size_t>(j)], 1e-9 * largest) << j;
  ASSERT_EQ(answers[1].size(), 1u);
  EXPECT_GT(answers[1][0], 0.95);

  // Smoothed, a click beside the envelope's period picks it within a grid
  // step.
  TQoraDoubleList spectrum;
  WCycleSpectrum(copy, pmin, pmax, 1, spectrum);
  const double grid_step = (pmax - pmin) / 399;
  const auto j0 = static_cast<std::int32_t>(std::nearbyint((kEnvelope - pmin) / grid_step));
  const double f = NearestActivityPeak(spectrum, j0 + 1);
  ASSERT_FALSE(IsMissing(f));
  EXPECT_NEAR(WCyclePeriodDays(pmin / 36525, pmax / 36525, f, 400), kEnvelope, grid_step);
}

// A list with single peaks at the given indexes, falling away steadily.
void Peaks(int count, const std::vector<int>& at, TQoraDoubleList& w) {
  w.Clear();
  for (int i = 0; i < count; ++i) {
    double v = 0;
    for (int p : at) v = std::max(v, 100.0 - 5 * std::abs(i - p));
    w.Add(v);
  }
}

TEST(CycleActivityTest, PeaksAreFoundOutwardsTheRightFirst) {
  struct Case {
    const char* label;
    std::vector<int> peaks;
    int click;
    double found;  // 1e10 for none
  } cases[] = {
      {"on the peak", {50}, 50, 50},
      {"right of the click", {58}, 50, 58},
      {"equal distance: the right one", {45, 55}, 50, 55},
      {"nearer left wins", {46, 55}, 50, 46},
      {"too near the start", {2}, 2, kMissing},
      {"too near the end", {98}, 98, kMissing},
      {"three points in counts", {3}, 5, 3},
      {"beyond 30 steps", {10}, 50, kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TQoraDoubleList w;
    Peaks(101, c.peaks, w);
    EXPECT_DOUBLE_EQ(NearestActivityPeak(w, c.click), c.found);
  }
  // The vertex between grid points of a lopsided top.
  TQoraDoubleList w;
  for (double v : {0.0, 1.0, 2.0, 3.0, 5.0, 4.0, 2.0, 1.0, 0.0}) w.Add(v);
  EXPECT_NEAR(ActivityPeakAt(w, 4), 4 + 0.5 * (3.0 - 4.0) / (3.0 - 2 * 5.0 + 4.0), 1e-12);
  EXPECT_TRUE(IsMissing(ActivityPeakAt(w, 3)));
}

TEST(CycleActivityTest, TheTargetPutsItemKOnRowKPlusOne) {
  TQoraDoubleList activity;
  for (double v : {5.0, 6.0, 7.0}) activity.Add(v);
  const TTempArray t = ActivityTarget(activity, 2, 5);
  ASSERT_EQ(t.Values.size(), 6u);
  EXPECT_EQ(t[1], 5);
  EXPECT_EQ(t[3], 7);
  EXPECT_EQ(t[4], kMissing);
  EXPECT_EQ(ActivityTarget(activity, 9, 1).Values.size(), 10u);
  EXPECT_DOUBLE_EQ(ActivityStep(20, 1.0 / 36525), 18);
}

}  // namespace
}  // namespace pendrel
