// The solutions' target read from "Solutions/Target.out", the training
// steps of a fast solution by history length and the about box's memory
// line.
#include "shell/state_rules/solution_defaults.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "price/indicators/indicator_settings.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

class SolutionsTarget : public ProgramStateTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir_.file("Solutions"));
    // A program target that differs from the file's in every key read.
    DefaultPriceIndex().SetKind(kIndexRelativeOscillator);
    DefaultPriceIndex().SetMaWindow(10);
  }
  // The file's target: a moving average of width 33.
  static TIndicatorSettings FileTarget() {
    TIndicatorSettings target = DefaultPriceIndex();
    target.SetKind(kIndexMovingAverage);
    target.SetMaWindow(33);
    return target;
  }
  void WriteTarget(const std::string& file, const std::string& section) {
    TSpecIniFile ini(dir_.file("Solutions/" + file));
    WriteIndicatorSettings(ini, section, FileTarget());
    ASSERT_TRUE(ini.UpdateFile());
  }
};

TEST_F(SolutionsTarget, FileOverwritesTheCopyOnly) {
  const TIndicatorSettings before = DefaultPriceIndex();
  WriteTarget("Target.out", "OUTPUT0");
  EXPECT_EQ(ReadSolutionsTarget(), FileTarget());
  EXPECT_EQ(DefaultPriceIndex(), before);
}

TEST_F(SolutionsTarget, FoundWhateverTheCaseOfItsName) {
  WriteTarget("TARGET.OUT", "OUTPUT0");
  EXPECT_EQ(ReadSolutionsTarget(), FileTarget());
}

TEST_F(SolutionsTarget, MissingFileOrSectionLeavesTheProgramTarget) {
  EXPECT_EQ(ReadSolutionsTarget(), DefaultPriceIndex());
  // An RSI target would take its own default period (14) from an empty
  // section.
  DefaultPriceIndex().SetKind(kIndexRsi);
  DefaultPriceIndex().SetRsiPeriod(20);
  WriteTarget("Target.out", "OUTPUT1");
  EXPECT_EQ(ReadSolutionsTarget(), DefaultPriceIndex());
}

TEST(DefaultStepsForHistory, ByKindAndHistoryLength) {
  struct Case {
    int kind;
    std::int32_t bars;
    std::optional<std::int32_t> steps;
  };
  const Case cases[] = {
      {1, 1, 15'000},      {1, 7'000, 15'000},       {1, 7'001, 20'000},        {1, 15'000, 20'000},
      {1, 15'001, 25'000}, {2, 7'000, 12'000},       {2, 7'001, 15'000},        {2, 15'000, 15'000},
      {2, 15'001, 20'000}, {0, 7'000, std::nullopt}, {3, 15'001, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << ", " << c.bars << " bars");
    EXPECT_EQ(DefaultStepsForHistory(c.kind, c.bars), c.steps);
  }
}

TEST(AboutMemoryLine, BarsAndChartsInMegabytes) {
  EXPECT_EQ(AboutMemoryLine(1000, 2000),
            "1000 bars (     0.314 mbytes)  2000 astro charts (     1.272 mbytes)");
  EXPECT_EQ(AboutMemoryLine(10'000'000, 1),
            "10000000 bars (  3140.000 mbytes)  1 astro charts (     0.001 mbytes)");
}

}  // namespace
}  // namespace pendrel::test
