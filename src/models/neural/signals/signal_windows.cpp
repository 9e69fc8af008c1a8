/*
 * Hands out one function-local instance, constructed on the first call.
 */
#include "models/neural/signals/signal_windows.h"

namespace pendrel {

TSignalWindows& SignalWindows() {
  static TSignalWindows windows;
  return windows;
}

}  // namespace pendrel
