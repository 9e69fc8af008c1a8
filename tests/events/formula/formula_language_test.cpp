/*
 * Checks the formula evaluator from whole formulas down to its text-reducing steps. A formula is
 * split at semicolons into definitions and a final result, and brackets are replaced by their
 * values written as text, which explains the limits on precision and signs seen here. Variables,
 * the error code and the error text live in one program-wide state that outlasts a call, so the
 * tests reset it where earlier formulas would interfere. Long and deeply nested inputs are
 * included to show that they end with an error code or a value.
 */
#include "events/formula/formula_language.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/program/formula_variable_hook.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Every test starts with an empty variable table and code 0.
class FormulaTest : public test::ProgramStateTest {
 protected:
  void SetUp() override { ProgramFormula() = {}; }
};

struct Case {
  const char* formula;
  bool ok;
  double value;                      // when ok
  int code;                          // when not ok
  // A null pointer means the text is not compared, while "" demands that it is empty.
  const char* error_text = nullptr;  // checked when given
};

TEST_F(FormulaTest, TableOfFormulas) {
  // Rows worth knowing before a change: "1E-5" works only as a complete number, since inside
  // "2*1E-5" the minus splits the text and leaves "1E". RANGE takes its bounds in either order,
  // FILTER does not. A lone definition such as "A=5" fails because nothing follows it to be the
  // result. Angles are in degrees.
  const std::vector<Case> cases = {
      {"", true, kMissing, 0},
      {"   ", true, kMissing, 0},
      {"- 5", true, -5, 0},
      {"2+-3", true, -1, 0},
      {"5---3", false, 0, 1, ""},
      {"2*-3", false, 0, 1, ""},
      {"2*(-3)", true, -6, 0},
      {"6/2*3", true, 9, 0},
      {"2+3*4", true, 14, 0},
      {"1E-5", true, 0.00001, 0},
      {"2*1E-5", false, 0, 1, "1E"},
      {"-2*3+1", true, -5, 0},
      {"5-(3-8)", true, 10, 0},
      {".5+5.", true, 5.5, 0},
      {"A=5", false, 0, 1},
      {"A=5;A*2", true, 10, 0},
      {"FILTER(FILTER(L1,0,1),0,1)", false, 0, 3},
      {"PI(0)", true, 3.141592653589793, 0},
      {"PI()", false, 0, 1},
      {"PI", false, 0, 1},
      {"RANGE(5,10,0)", true, 1, 0},
      {"RANGE(11,10,0)", true, 0, 0},
      {"FILTER(5,10,0)", true, 0, 0},
      {"FILTER(5,0,10)", true, 5, 0},
      {"SUNDECL(90)", true, 23.452294, 0},
      {"SUNDECL(0)", true, 0, 0},
      {"SQRT(-4)", true, 0, 0},
      {"SQRT(16)", true, 4, 0},
      // A call followed by more text is not the whole factor.
      {"SIN(30)*2", true, 1, 0},
      {"SIN(30)+1", true, 1.5, 0},
      {"2*SIN(30)", true, 1, 0},
      {"COS(60)", true, 0.5, 0},
      {"ATAN(1)", true, 45, 0},
      {"ABS(-3)", true, 3, 0},
      {"NOT(0)+NOT(2)", true, 1, 0},
      {"RRR(3)", true, 0.1, 0},
      {"POSITIVE(-3)+POSITIVE(2)", true, 2, 0},
      {"EXP(0)", true, 1, 0},
      {"sin(90)", true, 1, 0},
      {"1/0", false, 0, 4},
      {"(1+2", false, 0, 3, "(1+2"},
      {"1+2)", false, 0, 1, "2)"},
      {"x", false, 0, 1, "x"},
      {"2*", false, 0, 1, "2*"},
      {"FOO(1)", false, 0, 1, "FOO[1.0000000000]"},
      {"1,5", false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    // Without this reset the A of an earlier row would still be defined in later ones, and an old
    // error code could pass for a new one.
    ProgramFormula() = {};
    double value = 0;
    const bool ok = EvaluateFormula(c.formula, value);
    EXPECT_EQ(ok, c.ok);
    if (c.ok) {
      // The tolerance grows with the value but does not fall below 1e-9, so results near 0 are not
      // held to an impossible standard.
      EXPECT_NEAR(value, c.value, 1e-9 * std::max(1.0, std::fabs(c.value)));
    } else {
      EXPECT_EQ(value, kMissing);
      EXPECT_EQ(FormulaErrorCode(), c.code);
      if (c.error_text) {
        EXPECT_EQ(FormulaErrorText(), c.error_text);
      }
    }
  }
}

TEST_F(FormulaTest, DefinitionsPersistAndKeepTheirCase) {
  double value = 0;
  // Both stored, then the whole text fails as no result statement exists.
  EXPECT_FALSE(EvaluateFormula("A=1;B=2", value));
  EXPECT_EQ(FormulaErrorCode(), kFormulaUndefinedIdentifier);
  ASSERT_NE(FindFormulaVariable("A"), 0);
  ASSERT_NE(FindFormulaVariable("B"), 0);
  // FindFormulaVariable counts from 1 and returns 0 for an unknown name, hence the test against 0
  // above and the - 1 for the index.
  EXPECT_EQ(FormulaVariables()[static_cast<std::size_t>(FindFormulaVariable("B") - 1)].Value, 2);

  // A later formula sees them; a later definition in another case lands in
  // a new entry and the lookup finds the lower one.
  ProgramFormula() = {};
  ASSERT_TRUE(EvaluateFormula("a=1;A=2;a", value));
  EXPECT_EQ(value, 1);
  EXPECT_EQ(FormulaVariables()[0].Name, "a");
  EXPECT_EQ(FormulaVariables()[1].Name, "A");

  // No reset in between: the variable is still there from the previous call.
  ASSERT_TRUE(EvaluateFormula("a*3", value));
  EXPECT_EQ(value, 3);

  // A call inside a call works through a variable.
  BindFormulaEventValues(std::vector<double>{0.5}, true);
  // Writing one FILTER directly inside another fails with code 3, so the inner result goes through
  // A. The 0.5 also shows that binding took the earlier a=1 out of the way, since the lookup
  // ignores case and would have found it first.
  ASSERT_TRUE(EvaluateFormula("A=FILTER(L1,0,1);FILTER(A,0,1)", value));
  EXPECT_EQ(value, 0.5);

  // A definition whose value is missing leaves the variable as it was.
  BindFormulaEventValues(std::vector<double>{kMissing}, true);
  AssignFormulaVariable("V", false, 7);
  // L1 is missing here, so the definition is passed over without an error and the 7 assigned
  // before is the result.
  ASSERT_TRUE(EvaluateFormula("V=L1;V", value));
  EXPECT_EQ(value, 7);
}

TEST_F(FormulaTest, EventValuesBindAsL) {
  BindFormulaEventValues(std::vector<double>{2, 3, 4}, true);
  double value = 0;
  ASSERT_TRUE(EvaluateFormula("L1*L2+l3", value));
  EXPECT_EQ(value, 10);
  // NOT of 4 is 0 and 2 * 3 is 6, so the sum is 6. Definitions are worked out from left to right
  // before the result.
  ASSERT_TRUE(EvaluateFormula("B=NOT(L3);A=L1*L2;A+B", value));
  EXPECT_EQ(value, 6);
}

TEST_F(FormulaTest, ValuesThroughBracketsAreCutToTenDecimals) {
  double value = 0;
  ASSERT_TRUE(EvaluateFormula("(1/3)*3", value));
  // The bracket becomes the text 0.3333333333, and three times that is 0.9999999999, not 1.
  EXPECT_NEAR(value, 0.9999999999, 1e-15);
  std::string text = "5-(3-8)";
  ASSERT_TRUE(ReduceParenthesis(text, 3, false));
  // Positions count from 1, so 3 is the bracket itself. The result -5 is written with ~ for its
  // sign, so that it cannot be taken for a second minus operator.
  EXPECT_EQ(text, "5-~5.0000000000");
  text = "SIN(30)*2";
  ASSERT_TRUE(ReduceParenthesis(text, 4, IsFunctionParenthesis(text, 4)));
  // A function's brackets turn square, which marks the argument as worked out while leaving the
  // call for a later step.
  EXPECT_EQ(text, "SIN[30.0000000000]*2");
  text = "MAX(1,2)";
  ASSERT_TRUE(ReduceParenthesis(text, 4, true));
  // Each argument is reduced on its own and the comma between them is kept.
  EXPECT_EQ(text, "MAX[1.0000000000,2.0000000000]");
}

TEST_F(FormulaTest, FunctionParenthesis) {
  EXPECT_FALSE(IsFunctionParenthesis("(1)", 1));
  // After an operator or a semicolon the bracket only groups.
  for (const char* t : {"2*(1)", "2+(1)", "2-(1)", "2/(1)", "A;(1)"}) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(IsFunctionParenthesis(t, 3));
  }
  EXPECT_TRUE(IsFunctionParenthesis("A=(1)", 3));
  EXPECT_TRUE(IsFunctionParenthesis("SIN(1)", 4));
}

TEST_F(FormulaTest, NumbersInOrdinaryNotationOnly) {
  double v = 0;
  for (const char* t : {"5", "-5", "+5", ".5", "5.", "1E5", "1e-5", "  7", "2.5E+3"}) {
    SCOPED_TRACE(t);
    EXPECT_TRUE(FormulaTextToNumber(t, v));
  }
  // Blanks are accepted in front but not behind, and a tab not at all. Forms that a library
  // conversion might take, such as hexadecimal, inf and nan, are refused, as is a number too large
  // for a double.
  for (const char* t : {"", "+", "-", "1E", "1,5", "5 ", "0x10", "inf", "nan", "\t5", "1E999"}) {
    SCOPED_TRACE(t);
    EXPECT_FALSE(FormulaTextToNumber(t, v));
  }
}

TEST_F(FormulaTest, ErrorTextIsCutAndKept) {
  double value = 0;
  const std::string name(80, 'Q');
  EXPECT_FALSE(EvaluateFormula(name + "+1", value));
  EXPECT_EQ(FormulaErrorText(), std::string(50, 'Q'));
  // A number formula does not touch the code or the text.
  ASSERT_TRUE(EvaluateFormula("12", value));
  // Success does not clear an earlier error, so callers must go by the returned bool and not by
  // the code.
  EXPECT_EQ(FormulaErrorCode(), kFormulaUndefinedIdentifier);
  EXPECT_EQ(FormulaErrorText(), std::string(50, 'Q'));
}

TEST_F(FormulaTest, DeepNestingIsAnErrorOfItsOwn) {
  double value = 0;
  auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '(') + "1" +
           std::string(static_cast<std::size_t>(depth), ')');
  };
  // The limit itself still works; one level more is the first to fail.
  ASSERT_TRUE(EvaluateFormula(nested(kFormulaNestingLimit), value));
  EXPECT_EQ(value, 1);
  EXPECT_FALSE(EvaluateFormula(nested(kFormulaNestingLimit + 1), value));
  EXPECT_EQ(FormulaErrorCode(), kFormulaNestingTooDeep);
  EXPECT_FALSE(EvaluateFormula(nested(100000), value));
  EXPECT_EQ(FormulaErrorCode(), kFormulaNestingTooDeep);

  std::string calls;
  for (int i = 0; i < 200; ++i) calls += "ABS(";
  calls += "1" + std::string(200, ')');
  EXPECT_FALSE(EvaluateFormula(calls, value));
  // Two calls inside each other give the bracket error, but at 200 levels the depth is what gets
  // reported.
  EXPECT_EQ(FormulaErrorCode(), kFormulaNestingTooDeep);
}

TEST_F(FormulaTest, ResultsBeyondTheRangeOfADoubleFail) {
  double value = 0;
  // The check covers steps on the way, not only the result: infinity times 0 is not a number, and
  // 1/(EXP(800)) fails although dividing by infinity would give an ordinary 0.
  for (const char* t : {"EXP(1000)", "EXP(1000)*0", "1E300*1E300", "1E308+1E308", "1/(EXP(800))",
                        "A=EXP(1000);A"}) {
    SCOPED_TRACE(t);
    ProgramFormula() = {};
    EXPECT_FALSE(EvaluateFormula(t, value));
    EXPECT_EQ(value, kMissing);
    EXPECT_EQ(FormulaErrorCode(), kFormulaNotFinite);
  }
  // A variable that holds no finite number.
  ProgramFormula() = {};
  SetFormulaVariable("W", false, std::numeric_limits<double>::infinity());
  EXPECT_FALSE(EvaluateFormula("1/W", value));
  EXPECT_EQ(FormulaErrorCode(), kFormulaNotFinite);
  // EXP of a large negative number is 0, no error.
  ASSERT_TRUE(EvaluateFormula("EXP(-1000)", value));
  EXPECT_EQ(value, 0);
}

// Long and malformed inputs end with their codes.
TEST_F(FormulaTest, LongInputsEnd) {
  double value = 0;
  EXPECT_FALSE(EvaluateFormula(std::string(200000, '('), value));
  // Unclosed brackets are reported as such, even though their number is far beyond the nesting
  // limit.
  EXPECT_EQ(FormulaErrorCode(), kFormulaParenthesisExpected);
  EXPECT_FALSE(EvaluateFormula("(" + std::string(200000, '1'), value));
  EXPECT_EQ(FormulaErrorCode(), kFormulaParenthesisExpected);

  std::string groups;
  // Exactly 10000 separate groups are still reduced; the case after it adds one more.
  for (int i = 0; i < 10000; ++i) groups += "(1)+";
  groups += "0";
  ASSERT_TRUE(EvaluateFormula(groups, value));
  EXPECT_EQ(value, 10000);
  // Past the group limit the last group is left unreduced: its "(" is
  // dropped and its ")" stays in the factor.
  EXPECT_FALSE(EvaluateFormula("(1)+" + groups, value));
  EXPECT_EQ(FormulaErrorCode(), kFormulaUndefinedIdentifier);
  EXPECT_EQ(FormulaErrorText(), "1)");

  // There are 100002 minus signs in this leading run, an even number, so they cancel out.
  EXPECT_TRUE(
      EvaluateFormula(std::string(100000, '+') + "-" + std::string(100001, '-') + "4", value));
  EXPECT_EQ(value, 4);
  std::string sum;
  for (int i = 0; i < 50000; ++i) sum += "1+";
  // The trailing plus has no operand after it, which makes the whole sum fail; with the last 1
  // added it is 50001.
  ASSERT_FALSE(EvaluateFormula(sum, value));
  EXPECT_EQ(FormulaErrorCode(), kFormulaUndefinedIdentifier);
  EXPECT_TRUE(EvaluateFormula(sum + "1", value));
  EXPECT_EQ(value, 50001);
}

// Bound, the hook that the figures' step lists use evaluates formulas over
// the variable table.
TEST_F(FormulaTest, RegisteredEvaluationServesTheHook) {
  // The hook has to be bound before it is used. It shares the variable table, so STEP = 12 gives
  // 12 * 2 + 6 = 30, and an unknown name makes it return false.
  RegisterFormulaEvaluation();
  SetFormulaVariable("STEP", false, 12);
  double value = 0;
  ASSERT_TRUE(FormulaVariableHook().Evaluate("STEP*2+6", value));
  EXPECT_DOUBLE_EQ(value, 30);
  EXPECT_FALSE(FormulaVariableHook().Evaluate("NOSUCH+1", value));
}

}  // namespace
}  // namespace pendrel
