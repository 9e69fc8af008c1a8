// Model requests from scripts and the reconstruction line of a net output.
#include "models/neural/engine/model_request.h"

#include <QProcess>
#include <QString>
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "models/neural/engine/net_settings_block.h"
#include "models/neural/engine/training_regime.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using ModelRequestTest = ProgramStateTest;

// The request travels packed in an area: Make fills it, Unpack reads it into a second request, and
// Apply writes that into the net settings and the regime. A bar count of zero in the request means
// that the regime keeps its own.
TEST_F(ModelRequestTest, AppliedRequestShowsTheLinearModelOnlyAndKeepsBarsForZero) {
  TNNModelRequestArea area{};
  TNNModelRequest request;
  MakeNNModelRequest(request, 0, 1, 2, 0, 0, 3.0, 12, "Linear", area);
  TNNModelRequest unpacked;
  UnpackNNModelRequest(unpacked, area);
  TNetSettingsBlock net;
  TTrainingRegime regime;
  regime.Bars = 1234;
  ApplyNNModelRequest(unpacked, net, regime);
  EXPECT_EQ(net.UseNN, 0);
  EXPECT_EQ(net.UseLIN, 1);
  EXPECT_EQ(net.HiddenUnits, 12);
  EXPECT_EQ(regime.Kind, 2);
  EXPECT_EQ(regime.Bars, 1234);
  EXPECT_EQ(regime.Memory, 3.0);

  // The net and regime from the first request are used again, so both flags have to be rewritten,
  // and the 500 bars now replace 1234.
  MakeNNModelRequest(request, 1, 0, 1, 500, 0, 3.0, 12, "Net", area);
  UnpackNNModelRequest(unpacked, area);
  ApplyNNModelRequest(unpacked, net, regime);
  EXPECT_EQ(net.UseNN, 1);
  EXPECT_EQ(net.UseLIN, 0);
  EXPECT_EQ(regime.Bars, 500);
}

// The line's value is a fraction of the way from Low to High: 0.5 gives 2 x 0.5 + 0 = 1, and -3 +
// 1 x 8 = 5. A missing input, 1e10, is passed through unscaled.
TEST(ReconstructionTest, ReconstructScalesTheLineIntoLowHigh) {
  TRPO_Reconstr r;
  r.Slope = 2;
  r.Intercept = 0;
  r.Low = -3;
  r.High = 5;
  EXPECT_EQ(r.Reconstruct(0.5), 5);
  EXPECT_EQ(r.Reconstruct(0), -3);
  EXPECT_EQ(r.Reconstruct(1e10), 1e10);
}

// Fit returns the number of pairs added. Below two pairs no line is defined, so the slope and
// intercept keep the values they had.
TEST(ReconstructionTest, FitNeedsTwoPairs) {
  TRPO_Reconstr r;
  r.Slope = 7;
  r.Intercept = 8;
  EXPECT_EQ(r.Fit(), 0);
  r.Add(0.5, 1.0, 0);
  EXPECT_EQ(r.Fit(), 1);
  EXPECT_EQ(r.Slope, 7);
  EXPECT_EQ(r.Intercept, 8);
  r.Add(1.5, 3.0, 0);
  EXPECT_EQ(r.Fit(), 2);
  EXPECT_NEAR(r.Slope, 2, 1e-12);
  EXPECT_NEAR(r.Intercept, 0, 1e-12);
}

class ReconstructionOracleTest : public ProgramStateTest {};

TEST_F(ReconstructionOracleTest, FitEqualsNumpyPolyfit) {
  std::mt19937 random(115);
  std::uniform_real_distribution<double> x(-1, 2), noise(-0.3, 0.3);
  const std::string path = dir_.file("pairs.txt");
  std::ofstream file(path);
  // Seventeen significant digits bring a double back exactly from text, so the script fits the
  // same pairs as Fit does.
  file.precision(17);
  TRPO_Reconstr r;
  for (int i = 0; i < 200; ++i) {
    const double a = x(random), b = 0.7 * a - 0.2 + noise(random);
    r.Add(a, b, 0);
    file << a << ' ' << b << '\n';
  }
  // The file has to be closed before the script starts, or the last pairs could still sit in the
  // stream's buffer.
  file.close();
  ASSERT_EQ(r.Fit(), 200);

  QProcess python;
  // Debian's own python3, where python3-numpy installs.
  python.start("/usr/bin/python3", {QString(PENDREL_TEST_DATA_DIR) + "/engine/polyfit_oracle.py",
                                    QString::fromStdString(path)});
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  std::istringstream out(python.readAllStandardOutput().toStdString());
  double slope = 0, intercept = 0;
  // The script prints the slope and then the intercept. Without this check a failed read would
  // compare the fit with zeros.
  ASSERT_TRUE(out >> slope >> intercept);
  EXPECT_NEAR(r.Slope, slope, 1e-12);
  EXPECT_NEAR(r.Intercept, intercept, 1e-12);
}

}  // namespace
}  // namespace pendrel::test
