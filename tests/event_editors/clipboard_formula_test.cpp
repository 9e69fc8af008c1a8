// The formulas that the fast view and the events clipboard window build
// from clipboard events, and the texts of their lines.
#include "event_editors/clipboard_formula.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_dir.h"

namespace pendrel {
namespace {

// Checks how clipboard events become formula text in which L1, L2 and so on name lines, and how
// single values and the info file are turned into text. EffectFormula works from effect codes
// alone. BuildWeightedModel first drops lines that do not qualify, then numbers the rest from L1
// and returns their original indexes in Taken, so a caller needs Taken to get from a formula term
// back to its line.
TEST(ClipboardFormulaTest, EffectCodesAddAndSubtractTheirEvents) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> effects;
    const char* formula;
  };
  // Code 1 adds, code 2 subtracts, and codes 0 and 3 give no term. A list without terms falls back
  // to L1, and a leading plus is left off.
  const Case cases[] = {
      {"one, two, one", {1, 2, 1}, "L1-L2+L3"}, {"a leading minus", {2, 1}, "-L1+L2"},
      {"no code adds", {3, 0}, "L1"},           {"no events", {}, "L1"},
      {"a later first plus", {0, 0, 1}, "L3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EffectFormula(c.effects), c.formula);
  }
}

TEST(ClipboardFormulaTest, WeightsScaleByTheLargerSideAndLeaveOutMissingValuesAndCycles) {
  // 1e10 marks a missing value. The positive values sum to 3 and the negative ones to 1, so the
  // larger side, 3, becomes 100 and -1 becomes -33.3.
  const TWeightedModel m = BuildWeightedModel({{3, false}, {-1, false}, {1e10, false}});
  EXPECT_EQ(m.Formula, "+100.0*L1-33.3*L2");
  EXPECT_EQ(m.Taken, (std::vector<int>{0, 1}));

  const TWeightedModel two = BuildWeightedModel({{2, false}, {-1, false}});
  EXPECT_EQ(two.Formula, "+100.0*L1-50.0*L2");

  // A simple cycle between them does not count for k either.
  const TWeightedModel cycle = BuildWeightedModel({{-4, false}, {7, true}, {1, false}});
  // The skipped cycle leaves a gap in Taken but not in the formula, where the third line is L2.
  // Counting its 7 would make the positive side 8 and halve both weights.
  EXPECT_EQ(cycle.Taken, (std::vector<int>{0, 2}));
  EXPECT_EQ(cycle.Formula, "-100.0*L1+25.0*L2");

  EXPECT_TRUE(BuildWeightedModel({{1e10, false}, {2, true}}).Formula.empty());
}

TEST(ClipboardFormulaTest, AllZeroValuesGiveZeroWeights) {
  const TWeightedModel m = BuildWeightedModel({{0, false}, {0, false}});
  // Both sides sum to 0 here, so there is nothing to scale by and the weights must come out as 0
  // rather than as NaN.
  EXPECT_EQ(m.Formula, "+0.000*L1+0.000*L2");
  EXPECT_EQ(m.Weights, (std::vector<double>{0, 0}));
}

TEST(ClipboardFormulaTest, DecimalsFollowTheWeightsSize) {
  struct Case {
    double w;
    const char* text;
  };
  // The magnitude picks the decimals: one above 10, two above 1 and up to 10, three up to 1. The
  // limits 10 and 1 themselves take the finer form.
  const Case cases[] = {{100, "100.0"}, {10.5, "10.5"},  {10, "10.00"},   {1.5, "1.50"},
                        {1, "1.000"},   {0.25, "0.250"}, {-10, "-10.00"}, {-33.333, "-33.3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    EXPECT_EQ(WeightText(c.w), c.text);
  }
}

TEST(ClipboardFormulaTest, OnlyTheFirst299QualifyingLinesAreTaken) {
  std::vector<TWeightedLine> lines(300, TWeightedLine{1, false});
  // With the missing line at index 5, the 299 taken lines are indexes 0 to 4 and 6 to 299. Each
  // weighs 100 / 299 = 0.334, since the side is the sum of its values.
  lines.insert(lines.begin() + 5, TWeightedLine{1e10, false});
  const TWeightedModel m = BuildWeightedModel(lines);
  ASSERT_EQ(m.Taken.size(), 299u);
  EXPECT_EQ(m.Taken.back(), 299) << "the missing line counts for nothing";
  EXPECT_NE(m.Formula.find("+0.334*L299"), std::string::npos);
  EXPECT_EQ(m.Formula.find("L300"), std::string::npos);
}

TEST(ClipboardFormulaTest, ValueTextsAndTheInfoFile) {
  EXPECT_EQ(ClipboardValueText(1e16), "");
  EXPECT_EQ(ClipboardValueText(-2e16), "");
  EXPECT_EQ(ClipboardValueText(3).substr(ClipboardValueText(3).size() - 2), "  ");

  test::TempProgramDir dir;
  EXPECT_TRUE(ReadFastViewInfo().empty()) << "no file, no lines";
  std::ofstream(dir.file("ZevUduvInfo.$$$"), std::ios::binary) << "first\r\nsecond\r\n";
  EXPECT_EQ(FastViewInfoFileName(), dir.file("ZevUduvInfo.$$$"));
  EXPECT_EQ(ReadFastViewInfo(), (std::vector<std::string>{"first", "second"}));
}

}  // namespace
}  // namespace pendrel
