/*
 * Serves random numbers from one generator shared through ProgramRandom(), so each draw shifts
 * what later callers get.
 */
#include "foundation/math/uniform_random.h"

namespace pendrel {

double TUniformRandom::Value() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

std::int32_t TUniformRandom::Below(std::int32_t n) {
  // Without this, n = 0 would ask for the range 0 to -1, which the distribution does not allow.
  if (n < 1) return 0;
  return std::uniform_int_distribution<std::int32_t>(0, n - 1)(engine_);
}

TUniformRandom& ProgramRandom() {
  static TUniformRandom random;
  return random;
}

}  // namespace pendrel
