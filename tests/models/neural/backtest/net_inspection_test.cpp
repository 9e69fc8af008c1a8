// The arithmetic behind the windows that inspect a trained net: the
// non-linear spectrum's amplitudes and curve (checked against numpy), the
// period axis, the zoom of a drag, and the reconstruction plots' levels and
// value lines.
#include "models/neural/backtest/net_inspection.h"

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "models/neural/engine/model_request.h"
#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel::test {
namespace {

std::unique_ptr<TNonLinSpectrInfo> Record(double period, const std::vector<double>& values) {
  auto r = std::make_unique<TNonLinSpectrInfo>(period);
  for (std::size_t i = 0; i < values.size(); ++i)
    r->Values.Add(values[i], static_cast<std::int32_t>(i), 0);
  r->CalcRMS();
  return r;
}

std::vector<double> CurveY(const TQoraDoubleAndDoubleList& curve) {
  std::vector<double> y;
  for (std::int32_t i = 0; i < curve.Count(); ++i) y.push_back(curve.Get(i).Y);
  return y;
}

// The mean square of {3, 4} is (9 + 16) / 2 = 12.5. Squaring drops the sign of a lone -2, and an
// empty record must give 0 instead of dividing by a count of zero.
TEST(NonLinSpectrum, AmplitudeIsTheRootMeanSquareAndZeroWithoutValues) {
  EXPECT_NEAR(Record(30, {3, 4})->Amplitude, std::sqrt(12.5), 1e-15);
  EXPECT_NEAR(Record(30, {-2})->Amplitude, 2, 1e-15);
  EXPECT_EQ(Record(30, {})->Amplitude, 0);
}

TEST(NonLinSpectrum, CurveKeepsTheRecordsOrderAndSmoothsByThreePointPasses) {
  TNonLinSpectrRecords records;
  // Made out of period order, as the workspace may make them.
  records.push_back(Record(90, {1}));
  records.push_back(Record(10, {4}));
  records.push_back(Record(50, {1}));
  records.push_back(Record(20, {4}));
  TQoraDoubleAndDoubleList curve;
  BuildSpectrumCurve(records, 0, curve);
  ASSERT_EQ(curve.Count(), 4);
  EXPECT_EQ(curve.Get(0).X, 90);
  EXPECT_EQ(curve.Get(1).X, 10);
  EXPECT_EQ(curve.Get(3).X, 20);
  EXPECT_EQ(CurveY(curve), (std::vector<double>{1, 4, 1, 4}));
  // A pass keeps both end points and replaces the inner ones by the mean of three neighbours: (1 +
  // 4 + 1) / 3 = 2 and (4 + 1 + 4) / 3 = 3. The second mean needs the old 4; with the already
  // smoothed 2 in its place it would be 7/3.
  BuildSpectrumCurve(records, 1, curve);
  ASSERT_EQ(curve.Count(), 4);  // rebuilt, not appended to
  EXPECT_EQ(CurveY(curve), (std::vector<double>{1, 2, 3, 4}));
  // The records' own amplitudes stay as they were.
  EXPECT_EQ(records[1]->Amplitude, 4);

  TNonLinSpectrRecords none;
  BuildSpectrumCurve(none, 3, curve);
  EXPECT_EQ(curve.Count(), 0);
}

TEST(NonLinSpectrum, AmplitudesAndSmoothedCurveMatchNumpy) {
  if (!NumpyPresent()) GTEST_SKIP() << "python3-numpy is not installed";
  TempProgramDir dir;
  const std::string path = dir.file("records.txt");
  TNonLinSpectrRecords records;
  constexpr int kRounds = 4;
  {
    // The stream has its own block so that the file is closed before the oracle reads it; 17
    // digits let the doubles come back from text unchanged.
    std::ofstream out(path);
    out.precision(17);
    out << kRounds << "\n";
    for (int r = 0; r < 40; ++r) {
      std::vector<double> values;
      for (int k = 0; k < 1 + r % 7; ++k) values.push_back(std::sin(r * 1.3 + k * 0.7) * (k + 1));
      for (double v : values) out << v << " ";
      out << "\n";
      // 17 and 40 share no factor, so (r * 17) % 40 takes each of 0 to 39 once: 40 distinct
      // periods from 5 to 434, out of order.
      records.push_back(Record(5.0 + 11.0 * ((r * 17) % 40), values));
    }
  }
  const auto answer = RunPythonOracle("backtest/spectrum_oracle.py", path, 2);
  ASSERT_EQ(answer[0].size(), 40u);
  ASSERT_EQ(answer[1].size(), 40u);
  TQoraDoubleAndDoubleList curve;
  BuildSpectrumCurve(records, kRounds, curve);
  ASSERT_EQ(curve.Count(), 40);
  for (int i = 0; i < 40; ++i) {
    EXPECT_NEAR(records[static_cast<std::size_t>(i)]->Amplitude,
                answer[0][static_cast<std::size_t>(i)], 1e-12)
        << i;
    EXPECT_NEAR(curve.Get(i).Y, answer[1][static_cast<std::size_t>(i)], 1e-12) << i;
  }
}

TEST(NonLinSpectrum, PeriodAxisTurnsToYearsBeyondOneAndAHalfYears) {
  struct Case {
    double min, max;
    const char* units;
  };
  // The width max - min decides, not the maximum: 100 to 100 + limit ends near 648 days yet stays
  // in days, and a width just at the limit has not passed it.
  const double limit = 1.5 * kSpectrumYearDays;  // 547.86 days
  for (const Case& c : {Case{10, 510, "d"}, Case{0, 600, "y"}, Case{100, 100 + limit, "d"},
                        Case{0, limit + 0.01, "y"}}) {
    const TPeriodAxisUnits axis = PeriodAxisUnits(c.min, c.max);
    EXPECT_EQ(axis.Units, c.units) << c.min << ".." << c.max;
    const double unit = axis.Units == "y" ? kSpectrumYearDays : 1;
    EXPECT_DOUBLE_EQ(axis.Min, c.min / unit);
    EXPECT_DOUBLE_EQ(axis.Max, c.max / unit);
  }
}

// 500 pixels for 1000 days make 2 days a pixel, so pixel 200 is day 200 and pixel 350 is day 500;
// a backward drag must still return the smaller value first.
TEST(NonLinSpectrum, DragZoomsToTheSameRangeInEitherDirection) {
  // The axis of 0..1000 days over pixels 100..600.
  const auto forward = ZoomRangeOfDrag(100, 600, 0, 1000, 200, 350);
  const auto backward = ZoomRangeOfDrag(100, 600, 0, 1000, 350, 200);
  ASSERT_TRUE(forward && backward);
  EXPECT_DOUBLE_EQ(forward->first, 200);
  EXPECT_DOUBLE_EQ(forward->second, 500);
  EXPECT_EQ(*forward, *backward);
  // Beyond the axis the scale goes on.
  EXPECT_DOUBLE_EQ(ValueAtPixel(100, 600, 0, 1000, 50), -100);
  // A click that does not move zooms nowhere.
  EXPECT_FALSE(ZoomRangeOfDrag(100, 600, 0, 1000, 300, 300));
  EXPECT_EQ(ValueAtPixel(5, 5, 7, 9, 40), 7);
}

// The percentages come as left, right, top, bottom, while TRect takes left, top, right, bottom. In
// the second case the height is 200, so the top is 20 + 80% of 200 = 180.
TEST(NonLinSpectrum, PercentRectTakesFractionsOfTheGivenRectangle) {
  EXPECT_EQ(PercentRect({0, 0, 200, 100}, 3, 98, 2, 65), (TRect{6, 2, 196, 65}));
  EXPECT_EQ(PercentRect({10, 20, 110, 220}, 30, 100, 80, 100), (TRect{40, 180, 110, 220}));
}

TEST(Reconstruction, ZeroLineOnlyWhereThePercentageRangeCrossesZero) {
  const auto level = ZeroPercentLevel(-2, 3);
  ASSERT_TRUE(level);
  EXPECT_NEAR(*level, 0.4, 1e-15);
  EXPECT_NEAR(NormalisedToPercent(-2, 3, *level), 0, 1e-15);
  EXPECT_DOUBLE_EQ(NormalisedToPercent(-2, 3, 1), 3);
  // The ends may come in either order; a range that merely touches zero, such as 0 to 3, gets no
  // line.
  EXPECT_TRUE(ZeroPercentLevel(3, -1));
  EXPECT_FALSE(ZeroPercentLevel(1, 3));
  EXPECT_FALSE(ZeroPercentLevel(0, 3));
  EXPECT_FALSE(ZeroPercentLevel(-3, -1));
}

TEST(Reconstruction, ElevenLinesFromOutputZeroToOne) {
  TRPO_Reconstr r;
  r.Low = -2;
  r.High = 3;
  r.Slope = 1;
  r.Intercept = 0;
  // Line i stands for net output i / 10, mapped to Low + output * (High - Low) at slope 1 and
  // intercept 0: output 0.4 gives -2 + 0.4 * 5 = 0.
  const std::vector<std::string> lines = ReconstructionLines(r);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "NN: 0.0 RPO reconstruction: -2.0");
  EXPECT_EQ(lines[4], "NN: 0.4 RPO reconstruction: 0.0");
  EXPECT_EQ(lines[10], "NN: 1.0 RPO reconstruction: 3.0");
}

TEST(Reconstruction, CommonScaleReadsBothSeriesOverTheFirstOnesLength) {
  const std::vector<double> a{5, kMissing, 7, 6};
  // Longer: its last value lies beyond a and is not read.
  const std::vector<double> longer{4, 9, kMissing, 8, -50};
  // Missing values are skipped in both series, or the marker itself would become the top of the
  // scale. Within the first four entries 4 and 9 are the extremes, both from the second series.
  auto scale = CommonScale(a, longer);
  ASSERT_TRUE(scale);
  EXPECT_EQ(*scale, std::make_pair(4.0, 9.0));
  // Shorter: read as far as it goes.
  scale = CommonScale(a, std::vector<double>{1});
  ASSERT_TRUE(scale);
  EXPECT_EQ(*scale, std::make_pair(1.0, 7.0));
  EXPECT_FALSE(CommonScale(std::vector<double>{kMissing}, std::vector<double>{kMissing}));
  // An empty first series sets the length to 0, so the values 1 and 2 are not read and there is no
  // scale.
  EXPECT_FALSE(CommonScale({}, std::vector<double>{1, 2}));
}

}  // namespace
}  // namespace pendrel::test
