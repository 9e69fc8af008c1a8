/*
 * Each accessor hands out one function-local static by reference, so callers share it.
 */
#include "astrology/settings/astro_options.h"

namespace pendrel {

TZodiacOptions& ZodiacOptions() {
  static TZodiacOptions options;
  return options;
}

std::uint8_t& TimeDisplayMode() {
  static std::uint8_t mode = 0;
  return mode;
}

}  // namespace pendrel
