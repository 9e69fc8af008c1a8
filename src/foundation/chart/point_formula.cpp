/*
 * Reads a point formula byte by byte to compute its angle, collect the objects it names or write
 * it as text. The three readers share one rule: a mark byte opens a number section and the same
 * mark closes it, and bytes between them are number text, not object numbers. The evaluator
 * converts a section only when its closing mark arrives, so a section left open adds nothing.
 * FigureFormula holds the one shared formula that callers can read or replace.
 */
#include "foundation/chart/point_formula.h"

#include <cmath>

#include "foundation/chart/glyph_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {
// Divides a time difference in centuries to give tropical years: 0.01 century is 365.25 days, or
// about 1.00002 years.
constexpr double kTropicalYearCenturies = 365.24219879 / 36525.0;
}  // namespace

std::string& FigureFormula() {
  // The bytes are given as a list because the first one is 0, which would end a plain C string.
  // The static is returned by reference, so a change made through it lasts for later callers.
  static std::string formula = {0, static_cast<char>(kFormulaPlus), 1,
                                static_cast<char>(kFormulaMinus), 2};
  return formula;
}

double EvaluateObjectFormula(std::string_view formula, const std::array<double, 40>& longitudes,
                             double moment) {
  double sum = 0;
  // A sign holds until the next sign byte, so one minus can apply to several terms in a row.
  double sign = 1;
  bool constant_mode = false;
  bool rate_mode = false;
  std::string constant_text;
  std::string rate_text;
  for (char c : formula) {
    const auto b = static_cast<unsigned char>(c);
    if (b == kFormulaPlus) {
      sign = 1;
    } else if (b == kFormulaMinus) {
      sign = -1;
    } else if (b == kFormulaConstantMark) {
      constant_mode = !constant_mode;
      if (!constant_mode) {
        double value = 0;
        if (StrToFloatPair(constant_text, value)) {
          // The size is tested, so that a huge negative constant is refused like a huge positive
          // one.
          if (IsMissing(std::fabs(value))) return kMissing;
          sum += sign * PackedDMSToDecimal(value);
        }
        constant_text.clear();
      }
    } else if (b == kFormulaRateMark) {
      rate_mode = !rate_mode;
      if (!rate_mode) {
        double rate = 0;
        if (StrToFloatPair(rate_text, rate)) {
          if (IsMissing(std::fabs(rate))) return kMissing;
          // A rate text of 0.30 means 30 minutes, or 0.5 degrees a year, so ten tropical years
          // after the start of 2000 it adds 5 degrees.
          sum += sign * PackedDMSToDecimal(rate) * (moment - DateToCenturies(2000, 1, 1, 0)) /
                 kTropicalYearCenturies;
        }
        rate_text.clear();
      }
    } else if (constant_mode) {
      constant_text += c;
    } else if (rate_mode) {
      rate_text += c;
    } else {
      if (b >= longitudes.size()) return kMissing;
      const double longitude = longitudes[b];
      if (IsMissing(longitude)) return kMissing;
      sum += sign * longitude;
    }
  }
  // A sum of 1e10 or more (a huge constant, rate or moment) has lost its
  // degrees: no value rather than a plausible angle.
  if (!(std::fabs(sum) < kMissing)) return kMissing;
  // With the built-in formula, longitudes 10, 20 and 50 give 10 + 20 - 50 = -20, which becomes
  // 340.
  return FloatMod(360, sum);
}

void FormulaObjectSet(std::string_view formula, ObjectSet& out) {
  out.Clear();
  // Digits are bytes 48..57, below kFormulaPlus, so without this flag the text of a constant would
  // enter the set as objects.
  bool in_section = false;
  for (char c : formula) {
    const auto b = static_cast<unsigned char>(c);
    if (b == kFormulaConstantMark || b == kFormulaRateMark)
      in_section = !in_section;
    else if (!in_section && b < kFormulaPlus)
      out.Add(b);
  }
}

void FormulaTokenText(unsigned char token, std::string& out) {
  if (token == kFormulaPlus)
    out = "+";
  else if (token == kFormulaMinus)
    out = "-";
  else if (token < ObjectGlyphs().size())
    out = ObjectGlyphs()[token];
  else
    out.clear();
}

void FormulaToText(std::string_view formula, std::string& out) {
  bool in_section = false;
  for (char c : formula) {
    const auto b = static_cast<unsigned char>(c);
    if (b == kFormulaConstantMark || b == kFormulaRateMark) {
      in_section = !in_section;
      if (!in_section && b == kFormulaRateMark) out += " PERIOD";
    } else if (in_section) {
      if (b == kFormulaPlus)
        out += '+';
      else if (b == kFormulaMinus)
        out += '-';
      else
        out += c;
    } else {
      std::string token;
      FormulaTokenText(b, token);
      out += token;
    }
  }
  // The cut applies to the whole string, including text that was in out before the call.
  out = CutToShort(out);
}

}  // namespace pendrel
