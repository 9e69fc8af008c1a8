/*
 * Sounds the application's beep and counts each call in a process-wide counter.
 */
#include "platform/sound.h"

#include <QApplication>

namespace pendrel::platform {
namespace {
int g_beeps = 0;
}  // namespace

void Beep() {
  ++g_beeps;
  QApplication::beep();
}

int BeepCount() {
  return g_beeps;
}

}  // namespace pendrel::platform
