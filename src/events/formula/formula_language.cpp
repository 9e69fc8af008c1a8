/*
 * Evaluates formula text by rewriting it: each bracket group is replaced by its value as text
 * until a flat sum of products is left. EvaluateFormula removes blanks, folds doubled signs and
 * tries the text as a plain number before it runs the parser. Parse and Reduce call each other for
 * nested groups, and EvaluateFormulaFactor reads a single number, call or variable. The error code
 * and the variable table are shared state: a raised error makes further Parse calls return at
 * once, so the code has to be cleared before a new run, as RunFormulaParser does.
 */
#include "events/formula/formula_language.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/formula_variable_hook.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

constexpr double kRadiansToDegreesFormula = 57.29577951308232;
constexpr double kDegreesToRadiansFormula = 0.017453292519943295;

void SetError(std::uint8_t code, std::string_view text) {
  FormulaErrorCode() = code;
  FormulaErrorText() = std::string(text.substr(0, kFormulaErrorTextMax));
}

// Each fold gives the text that repeating its replacement until the pair no
// longer occurs would give, in one pass.
std::string FoldPlusBeforeMinus(std::string_view s) {  // "+-" -> "-"
  std::string out;
  out.reserve(s.size());
  for (const char c : s) {
    // A minus drops the whole run of pluses before it, so "1++-2" becomes "1-2".
    if (c == '-')
      while (!out.empty() && out.back() == '+') out.pop_back();
    out += c;
  }
  return out;
}

std::string FoldPlusAfterMinus(std::string_view s) {  // "-+" -> "-"
  std::string out;
  out.reserve(s.size());
  // The minus stays last in the output while pluses are skipped, so "-++3" becomes "-3" in the
  // same pass.
  for (const char c : s)
    if (!(c == '+' && !out.empty() && out.back() == '-')) out += c;
  return out;
}

std::string FoldMinusPairs(std::string_view s) {  // "--" -> "+", leftmost first
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '-' && i + 1 < s.size() && s[i + 1] == '-') {
      out += '+';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string FoldPlusPairs(std::string_view s) {  // "++" -> "+"
  std::string out;
  out.reserve(s.size());
  for (const char c : s)
    if (!(c == '+' && !out.empty() && out.back() == '+')) out += c;
  return out;
}

void Parse(std::string text, double& value, int depth);

// The value of a group's piece as the text that replaces it: ten decimals,
// no exponent, "~" for a leading minus.
std::string ReducedValueText(double v) {
  // The value continues as this text, so digits past the tenth decimal are lost at each bracket:
  // (1/3) goes on as 0.3333333333. The "~" keeps a negative result inside its factor: "2*(0-3)"
  // becomes "2*~3.0000000000", where a "-" would end the factor. EvaluateFormulaFactor turns it
  // back into a minus.
  std::string t = FloatToFixed(20, 10, v);
  t.erase(0, t.find_first_not_of(' '));
  if (!t.empty() && t[0] == '-') t[0] = '~';
  return t;
}

// Replaces the group that opens at the zero-based index p0, finding its end by counting levels.
// Each piece between commas is evaluated on its own, and a function's values stay in square
// brackets: "SIN(10+20)" becomes "SIN[30.0000000000]". True means only that the closing bracket
// was found; an error inside the group shows in FormulaErrorCode.
bool Reduce(std::string& text, std::size_t p0, bool is_function, int depth) {
  int level = 0;
  std::size_t close = std::string::npos;
  for (std::size_t i = p0; i < text.size(); ++i) {
    if (text[i] == '(') ++level;
    if (text[i] == ')' && --level == 0) {
      close = i;
      break;
    }
  }
  if (close == std::string::npos) {
    SetError(kFormulaParenthesisExpected, text);
    return false;
  }
  const std::string inner = text.substr(p0 + 1, close - p0 - 1);
  std::string joined;
  for (const std::string_view piece : SplitWords(inner, CharSet{','})) {
    double v = kMissing;
    Parse(std::string(piece), v, depth + 1);
    if (!joined.empty()) joined += ',';
    joined += ReducedValueText(v);
    if (FormulaErrorCode() != kFormulaOk) break;
  }
  if (is_function) joined = "[" + joined + "]";
  text.replace(p0, close - p0 + 1, joined);
  return true;
}

// A factor's value, or the error it raises (code 1, or 6 for a value that is
// not finite).
bool TakeFactor(const std::string& factor, double& v) {
  if (!EvaluateFormulaFactor(factor, v)) {
    SetError(kFormulaUndefinedIdentifier, factor);
    return false;
  }
  if (!std::isfinite(v)) {
    SetError(kFormulaNotFinite, factor);
    return false;
  }
  return true;
}

void Parse(std::string text, double& value, int depth) {
  // Set before any return, so each failure, and also an empty text, leaves kMissing.
  value = kMissing;
  if (text.empty() || FormulaErrorCode() != kFormulaOk) return;
  if (depth > kFormulaNestingLimit) {
    SetError(kFormulaNestingTooDeep, text);
    return;
  }

  // Statements: definitions are stored in order, the last statement without
  // "=" is the result.
  {
    const std::vector<std::string_view> statements = SplitWords(text, CharSet{';'});
    if (statements.size() > 1) {
      std::string result;
      bool has_result = false;
      // The result statement is only remembered here and evaluated after the loop, so it sees
      // definitions that follow it too: "a*2;a=3" gives 6. A definition with nothing after its "="
      // stores kMissing.
      for (const std::string_view statement : statements) {
        if (statement.find('=') == std::string_view::npos) {
          result = std::string(statement);
          has_result = true;
          continue;
        }
        const std::vector<std::string_view> pieces = SplitWords(statement, CharSet{'='});
        const std::string name(pieces.empty() ? std::string_view() : pieces[0]);
        double v = kMissing;
        Parse(std::string(pieces.size() > 1 ? pieces[1] : std::string_view()), v, depth);
        if (FormulaErrorCode() == kFormulaOk) AssignFormulaVariable(name, true, v);
      }
      if (FormulaErrorCode() != kFormulaOk) return;
      if (has_result) text = result;
    }
  }

  // Bracket groups, leftmost first. Text before the group just reduced holds
  // no "(", so the search goes on from there. An unclosed group would be met
  // again, unchanged, until the group limit: stopping at once ends the same.
  std::size_t from = 0;
  for (int groups = 0; groups < kFormulaGroupLimit; ++groups) {
    const std::size_t p = text.find('(', from);
    if (p == std::string::npos) break;
    if (!Reduce(text, p, IsFunctionParenthesis(text, p + 1), depth)) break;
    from = p;
  }
  if (FormulaErrorCode() != kFormulaOk) return;

  double v = 0;
  // Tried on the whole text first, so that a single number, call or variable is not split at an
  // operator character it contains.
  if (EvaluateFormulaFactor(text, v)) {
    if (!std::isfinite(v)) {
      SetError(kFormulaNotFinite, text);
      return;
    }
    value = v;
    return;
  }

  // The sum of products, strictly left to right.
  double sum = 0;
  double product = 1;
  bool divide = false;
  double sign = 1;
  std::string factor;
  auto apply = [&](double f) {
    if (!divide) {
      product *= f;
      return true;
    }
    // A bracketed divisor arrives rounded to ten decimals, so 1/(0.000000000001) divides by
    // 0.0000000000 and ends here.
    if (f == 0) {
      FormulaErrorCode() = kFormulaDivisionByZero;
      return false;
    }
    product /= f;
    return true;
  };
  const std::size_t n = text.size();
  for (std::size_t i = 1; i <= n; ++i) {
    const char c = text[i - 1];
    const bool plus_minus = c == '+' || c == '-';
    // A sign in first place has no factor before it and only sets the sign. The last character
    // joins its factor whatever it is, because nothing after it would close the product.
    if ((plus_minus && i != 1) || i == n) {
      if (i == n) factor += c;
      double f = 0;
      if (!TakeFactor(factor, f) || !apply(f)) return;
      divide = false;
      sum += sign * product;
      product = 1;
      factor.clear();
      sign = c == '-' ? -1 : 1;
    } else if (plus_minus) {
      sign = c == '-' ? -1 : 1;
    } else if (c == '*' || c == '/') {
      double f = 0;
      if (!TakeFactor(factor, f) || !apply(f)) return;
      factor.clear();
      // Tells how the next factor is joined, not the one just taken: 8/2/2 goes 8, 4, 2.
      divide = c == '/';
    } else if (c != '(') {
      factor += c;
    }
  }
  // Finite factors can still overflow when multiplied, divided or added.
  if (!std::isfinite(sum)) {
    SetError(kFormulaNotFinite, text);
    return;
  }
  value = sum;
}

}  // namespace

// An empty formula counts as success with kMissing. A plain number returns before the parser runs
// and leaves the error code of an earlier formula in place, so judge the outcome by the return
// value.
bool EvaluateFormula(std::string_view text, double& value) {
  std::string t = DelChar(text, ' ');
  // The plus pairs are folded last because folding minus pairs can create them: "1----2" becomes
  // "1++2" and then "1+2".
  t = FoldPlusPairs(FoldMinusPairs(FoldPlusAfterMinus(FoldPlusBeforeMinus(t))));
  double v = 0;
  if (FormulaTextToNumber(t, v)) {
    value = v;
    return true;
  }
  if (RunFormulaParser(t, v) != kFormulaOk) {
    value = kMissing;
    return false;
  }
  value = v;
  return true;
}

int RunFormulaParser(std::string_view text, double& value) {
  FormulaErrorCode() = kFormulaOk;
  ParseFormula(text, value);
  return FormulaErrorCode();
}

// Does not clear the error code; if one is still set, the value is kMissing and the text is not
// looked at.
void ParseFormula(std::string_view text, double& value) {
  Parse(std::string(text), value, 0);
}

// Here p counts from 1, while Reduce counts from 0.
bool ReduceParenthesis(std::string& text, std::size_t p, bool is_function, int depth) {
  if (p < 1 || p > text.size() || text[p - 1] != '(') return false;
  return Reduce(text, p - 1, is_function, depth);
}

// With p counted from 1, the character before the bracket is text[p - 2]. For "SIN(3)" p is 4 and
// that is "N", a function; for "2*(3)" it is "*", a plain group.
bool IsFunctionParenthesis(std::string_view text, std::size_t p) {
  if (p <= 1 || p > text.size()) return false;
  const char before = text[p - 2];
  return before != '*' && before != '+' && before != '-' && before != '/' && before != ';';
}

void RegisterFormulaEvaluation() {
  FormulaVariableHook().Evaluate = [](const std::string& formula, double& value) {
    return EvaluateFormula(formula, value);
  };
}

bool EvaluateFormulaFactor(std::string_view text, double& value) {
  // Two calls, as in "SIN[1]*COS[2]", also end in "]" but are a product, which the caller has to
  // split.
  if (std::count(text.begin(), text.end(), '[') > 1) return false;
  std::string t(text);
  std::replace(t.begin(), t.end(), '~', '-');
  double v = 0;
  if (FormulaTextToNumber(t, v)) {
    value = v;
    return true;
  }
  // A call is the whole factor: NAME[x,a,b] with nothing after the "]", so
  // that "SIN[30.0000000000]*2" is left to the sum of products and not read
  // as the call alone.
  if (t.find('[') != std::string::npos && t.back() == ']') {
    const std::vector<std::string_view> pieces = SplitWords(t, CharSet{'[', ']'});
    if (pieces.size() == 2) {
      const std::vector<std::string_view> args = SplitWords(pieces[1], CharSet{','});
      double x = 0;
      // The first argument must read as a number; absent or unreadable second and third ones count
      // as 0. A call that fails here falls through to the variable lookup under its full text.
      if (!args.empty() && TryStrToFloatAnySep(args[0], x, 0)) {
        const double a = args.size() > 1 ? StrToFloatDefault(args[1], 0) : 0;
        const double b = args.size() > 2 ? StrToFloatDefault(args[2], 0) : 0;
        if (EvaluateFormulaFunction(pieces[0], v, x, a, b)) {
          value = v;
          return true;
        }
      }
    }
  }
  // The number found counts from 1, and 0 means no such variable.
  const int k = FindFormulaVariable(t);
  if (k == 0) return false;
  value = FormulaVariables()[static_cast<std::size_t>(k - 1)].Value;
  return true;
}

// Names match in either case. SI and CO take radians, SIN and COS degrees, and ATAN returns
// degrees. An unknown name leaves the value untouched.
bool EvaluateFormulaFunction(std::string_view name, double& value, double x, double a, double b) {
  const std::string n = UpperAscii(name);
  if (n == "SI") {
    value = std::sin(x);
  } else if (n == "CO") {
    value = std::cos(x);
  } else if (n == "ATAN") {
    value = std::atan(x) * kRadiansToDegreesFormula;
  } else if (n == "SQRT") {
    value = x < 0 ? 0 : std::sqrt(x);
  } else if (n == "PI") {
    value = 3.141592653589793;
  } else if (n == "EXP") {
    value = x <= 0 ? 1 / std::exp(-x) : std::exp(x);
  } else if (n == "SIN") {
    value = std::sin(x * kDegreesToRadiansFormula);
  } else if (n == "COS") {
    value = std::cos(x * kDegreesToRadiansFormula);
  } else if (n == "NOT") {
    value = x == 0 ? 1 : 0;
  } else if (n == "RRR") {
    value = x == 0 ? 1 : 0.1;
  } else if (n == "ABS") {
    value = std::fabs(x);
  } else if (n == "SUNDECL") {
    const double d = IsMissing(x) ? kMissing : EclipticToDeclination(kFormulaObliquity, x, 0);
    value = std::isfinite(d) ? d : kMissing;
  } else if (n == "POSITIVE") {
    value = x > 0 ? x : 0;
  } else if (n == "FILTER") {
    value = a <= x && x <= b ? x : 0;
  } else if (n == "RANGE") {
    // The product is negative or zero between the bounds in either order: x 5 with bounds 10 and 1
    // gives -5 * 4 = -20, so 1. FILTER needs a <= b and would give 0 for the same bounds.
    value = (x - a) * (x - b) <= 0 ? 1 : 0;
  } else {
    return false;
  }
  return true;
}

bool FormulaTextToNumber(std::string_view text, double& value) {
  // Only blanks may lead; other white space belongs to names.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos || text[first] == '\t') return false;
  return StrToFloatStrict(text.substr(first), value);
}

// Angles go in and come out in degrees. At latitude 0 the second term vanishes, so longitude 90
// gives the obliquity itself and longitude 0 gives 0.
double EclipticToDeclination(double obliquity, double longitude, double latitude) {
  const double e = obliquity * kDegreesToRadiansFormula;
  const double l = longitude * kDegreesToRadiansFormula;
  const double b = latitude * kDegreesToRadiansFormula;
  return ArcSinRad(std::sin(e) * std::sin(l) * std::cos(b) + std::cos(e) * std::sin(b)) *
         kRadiansToDegreesFormula;
}

}  // namespace pendrel
