/*
 * Keeps the shared slots and two shared texts as function-local statics, handed out by reference
 * so that what one caller writes the next one reads. The message text is built anew on each call.
 */
#include "shell/shell_entry_points.h"

namespace pendrel {

TShellEntryPoints& ShellEntryPoints() {
  static TShellEntryPoints entry_points;
  return entry_points;
}

std::string InstantaneousEventsOnlyMessage() {
  return std::string("It") + '"' +
         "s possible to create the efficiency test for instantanious events ONLY: like "
         "culmination (not aspect in orb), ingress (not position into) e.t.c." +
         "\r\n" + " So please define the event accurately!";
}

std::string& ModelLineName() {
  static std::string name;
  return name;
}

std::string& BoxCaption() {
  static std::string caption = "Harmonic Box";
  return caption;
}

}  // namespace pendrel
