/*
 * Exercises the program-wide table of named formula values: adding with and without a search,
 * lookup, clearing, binding event values, and the hook through which price keywords write to it.
 * Lookup gives a position counted from 1 and 0 for not found, while the table itself is indexed
 * from 0. The fixture resets the table before the tests run their steps, so they can name the
 * exact entry a value lands in.
 */
#include "foundation/program/formula_variables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/program/formula_variable_hook.h"
#include "program_state.h"

namespace pendrel {
namespace {

class FormulaVariablesTest : public test::ProgramStateTest {
 protected:
  // Without this reset, entries left by an earlier test would shift the positions asserted below.
  void SetUp() override { ProgramFormula() = {}; }
};

TEST_F(FormulaVariablesTest, LongNamesAreCutAndNeverFoundByTheirFullName) {
  const std::string name21 = "ABCDEFGHIJKLMNOPQRSTU";
  AssignFormulaVariable(name21, false, 1);
  // Only 20 characters are kept, so the final U is lost.
  EXPECT_EQ(FormulaVariables()[0].Name, name21.substr(0, 20));
  EXPECT_EQ(FindFormulaVariable(name21), 0);
  EXPECT_EQ(FindFormulaVariable(name21.substr(0, 20)), 1);
  // The full name never equals the stored one, so each assignment takes a
  // new entry.
  AssignFormulaVariable(name21, false, 2);
  EXPECT_EQ(FormulaVariables()[1].Name, name21.substr(0, 20));
}

TEST_F(FormulaVariablesTest, AssignKeepsCaseSetDoesNotLook) {
  AssignFormulaVariable("x", false, 1);
  AssignFormulaVariable("x", false, 2);  // same case: the same entry
  // Assignment compares names with their case, whereas the lookup ignores it; that is why X gets
  // an entry of its own and is still found as entry 1.
  AssignFormulaVariable("X", false, 3);  // other case: a new entry
  EXPECT_EQ(FormulaVariables()[0].Value, 2);
  EXPECT_EQ(FormulaVariables()[1].Name, "X");
  EXPECT_EQ(FindFormulaVariable("X"), 1);  // the lower entry, any case
  // Appends although entry 0 already holds x, since this call does not search.
  SetFormulaVariable("x", false, 4);
  EXPECT_EQ(FormulaVariables()[2].Name, "x");
  // The missing value is skipped only when asked.
  SetFormulaVariable("m", true, kMissing);
  AssignFormulaVariable("x", true, kMissing);
  EXPECT_EQ(FindFormulaVariable("m"), 0);
  EXPECT_EQ(FormulaVariables()[0].Value, 2);
  EXPECT_EQ(FindFormulaVariable(""), 0);
}

TEST_F(FormulaVariablesTest, FullTableDropsSilently) {
  for (int i = 0; i < kFormulaVariableCount; ++i)
    SetFormulaVariable("V" + std::to_string(i), false, i);
  SetFormulaVariable("LATE", false, 1);
  AssignFormulaVariable("LATE", false, 1);
  EXPECT_EQ(FindFormulaVariable("LATE"), 0);
  // V499 sits in the last entry, index 499, hence position 500.
  EXPECT_EQ(FindFormulaVariable("v499"), 500);
  ClearFormulaVariables();
  EXPECT_EQ(FindFormulaVariable("V0"), 0);
  EXPECT_EQ(FormulaVariables()[499].Value, 499);  // values stay
}

TEST_F(FormulaVariablesTest, BindingEventValues) {
  AssignFormulaVariable("A", false, 9);
  AssignFormulaVariable("B", false, 8);
  AssignFormulaVariable("C", false, 7);
  // With false, only as many entries as there are values are overwritten: two values replace A and
  // B, and C stays. With true, as below, the entries after the last value are emptied too, so one
  // value leaves L1 alone.
  BindFormulaEventValues(std::vector<double>{1.5, 2.5}, false);
  EXPECT_EQ(FormulaVariables()[0], (TFormulaVariable{"L1", 1.5}));
  EXPECT_EQ(FormulaVariables()[1], (TFormulaVariable{"L2", 2.5}));
  EXPECT_EQ(FormulaVariables()[2], (TFormulaVariable{"C", 7}));
  EXPECT_EQ(FindFormulaVariable("l2"), 2);
  BindFormulaEventValues(std::vector<double>{3}, true);
  EXPECT_EQ(FormulaVariables()[1], TFormulaVariable{});
  EXPECT_EQ(FindFormulaVariable("C"), 0);
  // More values than entries: binding stops at the last entry instead of writing past it.
  BindFormulaEventValues(std::vector<double>(600, 1.0), true);
  EXPECT_EQ(FormulaVariables()[499].Name, "L500");
}

// The price keywords reach the table through the hook without any
// registration.
TEST_F(FormulaVariablesTest, PriceKeywordHookBindsIntoTheTable) {
  FormulaVariableHook().Set("CLOSE", true, 12.5);
  // With the skip flag set, a value of 2e10 is not stored, so no HIGH entry appears.
  FormulaVariableHook().Set("HIGH", true, 2e10);
  ASSERT_EQ(FindFormulaVariable("close"), 1);
  EXPECT_EQ(FormulaVariables()[0].Value, 12.5);
  EXPECT_EQ(FindFormulaVariable("HIGH"), 0);
  FormulaVariableHook().Clear();
  EXPECT_EQ(FindFormulaVariable("CLOSE"), 0);
}

// Below the formula language the hook reads plain numbers only.
TEST_F(FormulaVariablesTest, HookEvaluatesPlainNumbersUntilBound) {
  // Blanks around a number and a decimal comma are accepted; names, expressions and empty text are
  // refused. The value is compared only on success.
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  for (const Case& c :
       {Case{"30", true, 30}, Case{" 1.30 ", true, 1.3}, Case{"1,30", true, 1.3},
        Case{"-2", true, -2}, Case{"", false, 0}, Case{"CLOSE", false, 0}, Case{"2*3", false, 0}}) {
    double value = 0;
    EXPECT_EQ(FormulaVariableHook().Evaluate(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace pendrel
