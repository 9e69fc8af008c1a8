#include "models/composite/composite_settings.h"

namespace pendrel {

TCompositeSettings& CompositeSettings() {
  static TCompositeSettings settings;
  return settings;
}

}  // namespace pendrel
