/*
 * Keeps the settings object, built on first use and shared by reference.
 */
#include "astro_kernel/chart/calculation_settings.h"

namespace pendrel {

CalculationSettings& Calculation() {
  static CalculationSettings settings;
  return settings;
}

}  // namespace pendrel
