#pragma once
// Building the figure point's formula (object 34) as the formula editor
// does it, as plain routines: the object, constant and uniform-motion terms
// appended to a formula of at most 50 bytes, and the circle calculator that
// turns two observed longitudes at two moments into a point moving
// uniformly from 2000 January 1, 0:00. Longitudes and rates are packed
// D.MMSS; moments are Julian centuries.
#include <optional>
#include <string>
#include <string_view>

namespace pendrel {

inline constexpr std::size_t kPictureFormulaMax = 50;

// The days of a tropical year, in centuries as the moments count them.
inline constexpr double kTropicalYearCenturies = 365.24219879 / 36525;

// The galactic centre's longitude (packed) at 1900 January 0.5 (moment 0)
// and at 2000 January 1.5 (moment 1).
inline constexpr double kGalacticCentre1900 = 265.2715;
inline constexpr double kGalacticCentre2000 = 266.5032;

// Appends the bytes, the formula then cut to its first 50 bytes (even
// inside a section).
void AppendFormulaTerm(std::string& formula, std::string_view term);

// The object byte with the sign byte before it; with plus on an empty
// formula the object byte alone.
void AppendObjectTerm(std::string& formula, int object, bool minus);
// A constant longitude: 254, 250, the number, 254.
void AppendConstantTerm(std::string& formula, double packed_longitude);
// A uniform motion: 253, the sign byte, the number, 253.
void AppendRateTerm(std::string& formula, double packed_rate, bool minus);

// The number text of a term: width 9, 5 decimals.
std::string FormulaNumberText(double value);

// A decimal angle in packed D.MMSS with the seconds' fraction kept (26.5
// degrees and one hundredth of a second give 26.300001).
double DecimalToPackedExact(double x);

struct TCircleResult {
  double Rate = 0;        // |rate| in packed D.MMSS degrees a year
  bool Minus = false;     // the point moves backwards
  double Longitude = 0;   // the point's longitude at 2000 January 1, 0:00 (decimal)
  int SignIndex = 0;      // 0 Aries .. 11 Pisces
  double SignDegree = 0;  // the longitude within its sign, packed
};

// The point through L1 at T1 and L2 at T2 (packed longitudes): the rate is
// the shortest arc from L1 to L2 over the tropical years between, the
// longitude at 2000 January 1, 0:00 lies on the line along that arc, so the
// point passes through both observations. Nothing when T1 and T2 are the same moment or one of
// them is not set (1e10).
std::optional<TCircleResult> CircleCalculator(double t1, double l1, double t2, double l2);

// The formula of a circle result: the uniform motion with its sign, then
// the constant of sign index x 30 + sign degree.
std::string CircleFormula(const TCircleResult& result);

}  // namespace pendrel
