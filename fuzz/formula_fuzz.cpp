// Formulas: the input is a formula's bytes, evaluated with a few event
// values bound. Every input ends with a finite value or a failure that gives
// 1e10 and one of the error codes; the error text stays a short one.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "events/formula/formula_language.h"
#include "foundation/math/missing_value.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string formula(pendrel::fuzz::Bytes(data, size));
  pendrel::ProgramFormula() = {};
  pendrel::BindFormulaEventValues(std::vector<double>{1.0, -2.5, 0.0, pendrel::kMissing, 1e300},
                                  true);
  double value = 0;
  const bool ok = pendrel::EvaluateFormula(formula, value);
  if (ok) {
    Check(std::isfinite(value), "a formula that succeeds gives a value that is not finite");
  } else {
    Check(value == pendrel::kMissing, "a failed formula gives a value other than 1e10");
    const int code = pendrel::FormulaErrorCode();
    Check(code >= 1 && code <= pendrel::kFormulaNotFinite && code != 2,
          "a failed formula gives an unknown error code");
  }
  Check(pendrel::FormulaErrorText().size() <= pendrel::kFormulaErrorTextMax,
        "error text longer than its field");
  return 0;
}
