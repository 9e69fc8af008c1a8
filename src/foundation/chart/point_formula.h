#pragma once
// Point formulas: derived chart points defined as sums and differences of
// object longitudes, constants and steadily moving terms. A formula is a
// byte string read from left to right:
//   0..39      the longitude of that object
//   250, 251   the following terms are added, subtracted
//   254 .. 254 a constant in packed D.MMSS degrees, written as number text
//   253 .. 253 a rate in packed D.MMSS degrees per tropical year, counted
//              from 2000 January 1, 0h
#include <array>
#include <string>
#include <string_view>

#include "foundation/chart/object_set.h"

namespace pendrel {

inline constexpr unsigned char kFormulaPlus = 250;
inline constexpr unsigned char kFormulaMinus = 251;
inline constexpr unsigned char kFormulaRateMark = 253;
inline constexpr unsigned char kFormulaConstantMark = 254;

// The program-wide formula of object 34 (the figure); built in as
// Sun + Moon - Mercury.
std::string& FigureFormula();

// The formula's value in degrees 0..360 over 40 longitudes at moment T
// (centuries); 1e10 when an object it names has no longitude or a byte
// outside the number sections is no object number, and also when a constant
// or rate of 1e10 or more in size is read or the sum reaches 1e10 in size. A
// constant or rate text that does not read as a number adds nothing.
double EvaluateObjectFormula(std::string_view formula, const std::array<double, 40>& longitudes,
                             double moment);

// The object numbers that stand outside the number sections.
void FormulaObjectSet(std::string_view formula, ObjectSet& out);

// "+" for 250, "-" for 251, else the object's glyph text.
void FormulaTokenText(unsigned char token, std::string& out);
// Appends the readable text of the formula (glyphs, signs, the number
// sections as written, " PERIOD" after a rate).
void FormulaToText(std::string_view formula, std::string& out);

}  // namespace pendrel
