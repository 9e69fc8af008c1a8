#pragma once
// The default beep with which controls refuse a key or an input. Tests count
// the beeps instead of listening for them.

namespace pendrel::platform {

void Beep();
// Beeps sounded since the program started.
int BeepCount();

}  // namespace pendrel::platform
