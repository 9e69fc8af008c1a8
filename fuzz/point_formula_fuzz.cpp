// Point formulas: the input is a formula's bytes. Its value at a few moments
// is either no value (1e10) or an angle 0..360, never a wrapped number.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/chart/object_set.h"
#include "foundation/chart/point_formula.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string formula(pendrel::fuzz::Bytes(data, size));
  std::array<double, 40> longitudes;
  for (std::size_t i = 0; i < longitudes.size(); ++i) longitudes[i] = static_cast<double>(i) * 9.25;
  longitudes[7] = pendrel::kMissing;
  const double y2000 = pendrel::DateToCenturies(2000, 1, 1, 0);
  for (const double moment : {0.0, y2000 + 0.5, -50.0, 1e9, pendrel::kMissing,
                              std::numeric_limits<double>::quiet_NaN()}) {
    const double value = pendrel::EvaluateObjectFormula(formula, longitudes, moment);
    Check(value == pendrel::kMissing || (value >= 0 && value <= 360),
          "formula value neither an angle nor missing");
  }
  pendrel::ObjectSet objects;
  pendrel::FormulaObjectSet(formula, objects);
  std::string text;
  pendrel::FormulaToText(formula, text);
  Check(text.size() <= 255, "formula text longer than a short string");
  return 0;
}
