/*
 * Keeps the settings object, built on the first call and shared by reference.
 */
#include "astro_kernel/calculation_settings.h"

namespace pendrel {

CalculationSettings& Calculation() {
  static CalculationSettings settings;
  return settings;
}

}  // namespace pendrel
