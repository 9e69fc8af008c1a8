/*
 * Round-trips the advanced net options through their ini file and pins the values of a
 * default-constructed settings object. The file test depends on its order: a read with no file, a
 * write, a read into a fresh object, then a read of malformed values into the shared settings.
 */
#include "models/neural/engine/neural_settings.h"

#include <gtest/gtest.h>

#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class NeuralSettingsTest : public test::ProgramStateTest {};

TEST_F(NeuralSettingsTest, AdvancedOptionsFile) {
  // No file: the defaults stay.
  TNNSettings settings;
  ReadNNAdvancedOptions(settings);
  EXPECT_EQ(settings.shift_orb_ratio, 0.1);
  EXPECT_EQ(settings.OrbOpt_AvSum, 0.01);
  EXPECT_EQ(settings.Orb_Optimization_Step_Recalcualte_LR_After_Global_Step, 100000);

  // Writing creates both sections, spelled as stored.
  settings.shift_orb_ratio = 0.25;
  settings.OrbOpt_AvSum = 0.002;
  settings.Orb_Optimization_Step_Recalcualte_LR_After_Global_Step = 5000;
  ASSERT_TRUE(WriteNNAdvancedOptions(settings));
  EXPECT_EQ(NNAdvancedOptionsPath(), dir_.file("PDNN_Advanced_Opt2007.ini"));
  const std::string text = test::ReadFileBytes(NNAdvancedOptionsPath());
  // The two reals live under OTIONS and the step count under OPTIONS, so both spellings belong to
  // the file format, as do ten decimals and CR LF line ends.
  EXPECT_NE(text.find("[OTIONS]\r\nshift_orb_ratio=0.2500000000\r\nOrbOpt_AvSum=0.0020000000\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(
      text.find("[OPTIONS]\r\nOrb_Optimization_Step_Recalcualte_LR_After_Global_Step=5000\r\n"),
      std::string::npos)
      << text;
  // A fresh object holds the defaults, so the changed values below can come from nowhere but the
  // file.
  TNNSettings read;
  ReadNNAdvancedOptions(read);
  EXPECT_EQ(read.shift_orb_ratio, 0.25);
  EXPECT_EQ(read.OrbOpt_AvSum, 0.002);
  EXPECT_EQ(read.Orb_Optimization_Step_Recalcualte_LR_After_Global_Step, 5000);

  // Values that are no numbers keep what the settings hold.
  ASSERT_TRUE(test::WriteFileBytes(NNAdvancedOptionsPath(),
                                   "[OTIONS]\nshift_orb_ratio=abc\nOrbOpt_AvSum=nan\n"
                                   "[OPTIONS]\nOrb_Optimization_Step_Recalcualte_LR_After_"
                                   "Global_Step=12x\n"));
  // 0.3 differs from the default 0.1, which shows that rejected text keeps the held value instead
  // of restoring the default. "12x" is refused whole, not read as 12.
  NNSettings().shift_orb_ratio = 0.3;
  ReadNNAdvancedOptions();
  EXPECT_EQ(NNSettings().shift_orb_ratio, 0.3);
  EXPECT_EQ(NNSettings().OrbOpt_AvSum, 0.01);
  EXPECT_EQ(NNSettings().Orb_Optimization_Step_Recalcualte_LR_After_Global_Step, 100000);
}

TEST(NeuralSettings, Defaults) {
  const TNNSettings s;
  EXPECT_EQ(s.LR, 0.05);
  EXPECT_EQ(s.LinearRateFactor, 0.03);
  EXPECT_EQ(s.Momentum, 0.8);
  EXPECT_EQ(s.NNVariance, 0.03);
  EXPECT_EQ(s.LINVariance, 0.005);
  EXPECT_EQ(s.RedrawCount, 3);
  EXPECT_EQ(s.TradesWindow, 100);
  EXPECT_EQ(s.Noise, 0.0);
  EXPECT_EQ(s.SigmoidCoefficient, 1.0);
}

}  // namespace
}  // namespace pendrel
