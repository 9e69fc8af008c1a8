#pragma once
// The formula language: one line of text such as "A=L1*L2;B=NOT(L3);A+B"
// that combines event values (L1 ... Ln), price keywords and variables the
// formula defines into one double. Stored models rely on its quirks, which
// are kept on purpose:
// - blanks are deleted and sign pairs folded before anything is read;
// - a sum of products is read strictly left to right ("2+3*4" is 14, "6/2*3"
//   is 9), with no power operator;
// - every bracket group is evaluated first and written back as a number with
//   ten decimals ("~" for its minus), so a value that passed through brackets
//   is cut to ten decimals; a group right after a name is a call, "SIN(30)"
//   becoming "SIN[30.0000000000]";
// - a group's arguments are split at every comma whatever their nesting, so
//   a call cannot stand inside another call's argument list;
// - ";" separates statements and "NAME=expression" defines a variable, but
//   only when there is more than one statement.
//
// The evaluator works on the program-wide formula variables, error code and
// error text (foundation/program/formula_variables.h); one evaluation runs at
// a time. Formulas come from files and from the user, so every input ends:
// bracket groups and calls nest at most kFormulaNestingLimit deep, and a
// result that is not finite is an error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/program/formula_variables.h"

namespace pendrel {

// Bracket groups reduced by one call of ParseFormula at most.
inline constexpr int kFormulaGroupLimit = 10000;
// Deepest nesting of bracket groups and calls.
inline constexpr int kFormulaNestingLimit = 64;
// The obliquity of the ecliptic that SUNDECL uses, degrees.
inline constexpr double kFormulaObliquity = 23.452294;

// The result of the last evaluation by the parser.
enum FormulaErrorCodes : std::uint8_t {
  kFormulaOk = 0,
  // A factor is neither a number, nor a call of a known function, nor a
  // defined variable; also a call of an unknown function.
  kFormulaUndefinedIdentifier = 1,
  // Kept for the callers' messages; the evaluator reports unknown functions
  // with code 1.
  kFormulaUndefinedFunction = 2,
  kFormulaParenthesisExpected = 3,
  kFormulaDivisionByZero = 4,
  // Brackets or calls nested deeper than kFormulaNestingLimit.
  kFormulaNestingTooDeep = 5,
  // A value beyond the range of a double (an overflow, or a variable that
  // holds no finite number).
  kFormulaNotFinite = 6,
};

// The entry point. Deletes the blanks, folds the sign pairs ("+-" and "-+"
// to "-", then "--" and "++" to "+", each until it no longer occurs), and
// gives a text that is a plain number directly (the error code untouched);
// anything else goes through the parser. On failure the value is 1e10 and
// the result false; an empty formula succeeds with 1e10.
bool EvaluateFormula(std::string_view text, double& value);
// Makes the layers below the event model (the figures' step lists)
// evaluate their formulas with this language, through the formula
// variable hook (foundation/program/formula_variable_hook.h).
void RegisterFormulaEvaluation();
// Sets the error code to 0, runs ParseFormula and returns the code.
int RunFormulaParser(std::string_view text, double& value);
// The parser proper: statements, bracket groups, then the sum of products.
// The value is 1e10 on failure, and when the error code is already set
// nothing is evaluated.
void ParseFormula(std::string_view text, double& value);
// Reduces the bracket group that opens at 1-based position p of the text,
// a call when is_function, writing its values back as text. The group's
// contents are parsed at nesting depth depth + 1. False (code 3, the text
// unchanged) when the group is not closed.
bool ReduceParenthesis(std::string& text, std::size_t p, bool is_function, int depth = 0);
// The "(" at 1-based position p opens a call: it is not the first character
// and does not follow "*", "+", "-", "/" or ";".
bool IsFunctionParenthesis(std::string_view text, std::size_t p);
// The value of one factor: a number ("~" read as "-"), a call NAME[x,a,b] of
// a known function, or a defined variable.
bool EvaluateFormulaFactor(std::string_view text, double& value);
// The functions SI, CO (radians), ATAN, SQRT, PI, EXP, SIN, COS (degrees),
// NOT, RRR, ABS, SUNDECL, POSITIVE, FILTER(x, low, high) and RANGE(x, a, b);
// the name in any case. False for any other name.
bool EvaluateFormulaFunction(std::string_view name, double& value, double x, double a, double b);
// The whole text is a decimal number in ordinary notation (".5" and "5."
// included, leading blanks allowed, "." only, nothing after it).
bool FormulaTextToNumber(std::string_view text, double& value);

// Declination of an ecliptic point, degrees: arcsin(sin e sin l cos b +
// cos e sin b) for the obliquity e, longitude l and latitude b in degrees.
double EclipticToDeclination(double obliquity, double longitude, double latitude);

}  // namespace pendrel
