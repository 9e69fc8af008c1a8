/*
 * Converts a double to its 6-byte real, giving 1e10 where it does not fit.
 */
#include "foundation/math/real6.h"

namespace pendrel {

Real6 DoubleToReal6OrMissing(double value) {
  static constexpr Real6 missing = *DoubleToReal6(1e10);
  return DoubleToReal6(value).value_or(missing);
}

}  // namespace pendrel
