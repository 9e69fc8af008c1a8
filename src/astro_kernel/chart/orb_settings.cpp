/*
 * Keeps one shared, changeable set of orb settings, built on first use.
 */
#include "astro_kernel/chart/orb_settings.h"

namespace pendrel {

OrbSettings& Orbs() {
  static OrbSettings settings;
  return settings;
}

}  // namespace pendrel
