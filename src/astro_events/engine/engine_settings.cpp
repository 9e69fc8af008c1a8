/*
 * Keeps the one settings object, built on the first call and shared by reference.
 */
#include "astro_events/engine/engine_settings.h"

namespace pendrel {

EngineSettings& Engine() {
  static EngineSettings settings;
  return settings;
}

}  // namespace pendrel
