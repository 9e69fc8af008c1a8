/*
 * Holds the one registration of main-window controls and runs pending Qt events on request.
 */
#include "foundation/program/main_window_controls.h"

#include <QCoreApplication>

namespace pendrel {

MainWindowControls& MainControls() {
  static MainWindowControls controls;
  return controls;
}

void ProcessPendingMessages() {
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace pendrel
