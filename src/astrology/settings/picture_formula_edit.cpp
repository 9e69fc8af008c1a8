/*
 * Appends signed terms to a formula kept as raw bytes in a string, and derives one whole formula
 * from two dated longitudes. Each builder assembles its term and passes it to AppendFormulaTerm,
 * which alone enforces the length limit. CircleCalculator yields a result or nothing, and
 * CircleFormula turns that result into a rate term followed by a constant term.
 */
#include "astrology/settings/picture_formula_edit.h"

#include <cmath>

#include "foundation/chart/point_formula.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"

namespace pendrel {

void AppendFormulaTerm(std::string& formula, std::string_view term) {
  // A constant or rate term with a nine-character number takes 12 bytes, so four fit in 50 and a
  // fifth keeps just its first two.
  formula.append(term);
  if (formula.size() > kPictureFormulaMax) formula.resize(kPictureFormulaMax);
}

void AppendObjectTerm(std::string& formula, int object, bool minus) {
  // Object 0 is a zero byte, so the views below carry an explicit length; a C string would end
  // there.
  const char code = static_cast<char>(object);
  if (!minus && formula.empty()) {
    AppendFormulaTerm(formula, std::string_view(&code, 1));
    return;
  }
  const char term[2] = {static_cast<char>(minus ? kFormulaMinus : kFormulaPlus), code};
  AppendFormulaTerm(formula, std::string_view(term, 2));
}

std::string FormulaNumberText(double value) {
  return FloatToFixed(9, 5, value);
}

void AppendConstantTerm(std::string& formula, double packed_longitude) {
  std::string term;
  term += static_cast<char>(kFormulaConstantMark);
  term += static_cast<char>(kFormulaPlus);
  term += FormulaNumberText(packed_longitude);
  term += static_cast<char>(kFormulaConstantMark);
  AppendFormulaTerm(formula, term);
}

void AppendRateTerm(std::string& formula, double packed_rate, bool minus) {
  std::string term;
  term += static_cast<char>(kFormulaRateMark);
  term += static_cast<char>(minus ? kFormulaMinus : kFormulaPlus);
  term += FormulaNumberText(packed_rate);
  term += static_cast<char>(kFormulaRateMark);
  AppendFormulaTerm(formula, term);
}

double DecimalToPackedExact(double x) {
  const double size = std::fabs(x);
  double whole = std::floor(size);
  const double minutes_all = (size - whole) * 60;
  double minutes = std::floor(minutes_all);
  double seconds = (minutes_all - minutes) * 60;
  // A value a hair below a whole minute is that minute.
  if (seconds > 59.99999) {
    seconds = 0;
    // 29.9999999999 comes here with 59 minutes; the carry makes it 30.0, where five decimals would
    // otherwise show 29.59600, sixty seconds.
    if (++minutes == 60) {
      minutes = 0;
      ++whole;
    }
  }
  const double packed = whole + minutes / 100 + seconds / 10000;
  return x < 0 ? -packed : packed;
}

std::optional<TCircleResult> CircleCalculator(double t1, double l1, double t2, double l2) {
  if (IsMissing(t1) || IsMissing(t2)) return std::nullopt;
  const double years = (t2 - t1) / kTropicalYearCenturies;
  if (years == 0) return std::nullopt;
  const double from = PackedDMSToDecimal(l1);
  const double to = PackedDMSToDecimal(l2);
  // The arc is signed: 350 to 10 degrees in two years is +20, a rate of 10. With the observations
  // swapped, arc and years are both negative and the rate stays 10.
  const double arc = ArcDifference(from, to);
  const double rate = arc / years;
  TCircleResult result;
  result.Rate = DecimalToPackedDMS(std::fabs(rate));
  result.Minus = rate < 0;
  // The line runs along the same arc as the rate: through the plain values a
  // pair either side of 0 deg Aries would give a point that misses both.
  result.Longitude =
      FloatMod(360, LinearInterpolate(from, from + arc, t1, t2, DateToCenturies(2000, 1, 1, 0)));
  result.SignIndex = SignNumber(result.Longitude) - 1;
  result.SignDegree = DecimalToPackedExact(FloatMod(30, result.Longitude));
  return result;
}

std::string CircleFormula(const TCircleResult& result) {
  std::string formula;
  AppendRateTerm(formula, result.Rate, result.Minus);
  // Whole signs add whole degrees, so the packed digits stay intact: index 8 with 26.5032 gives
  // 266.5032.
  AppendConstantTerm(formula, result.SignIndex * 30 + result.SignDegree);
  return formula;
}

}  // namespace pendrel
