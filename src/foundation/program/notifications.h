#pragma once
// The notification broadcast that keeps all open windows in step: a numbered
// user message with two arguments, delivered synchronously to every live
// window. The sender of a number owns its meaning.
#include <cstdint>

namespace pendrel {

// The main window refilled the program-wide occurrence list from the bars
// picked on its chart (0, 0).
inline constexpr int kZezudUvovuvInfoMessage = 1341;

// Delivers the message once to every window alive during the walk: a window
// that a handler opens gets it too, a window that a handler closes does not
// get it afterwards. Nothing for a negative number. Returns the number of
// windows reached.
int BroadcastToForms(int message, std::uint16_t wparam, std::int32_t lparam);
// The same, letting pending events run after each window.
int BroadcastToFormsAndWait(int message, std::uint16_t wparam, std::int32_t lparam);

}  // namespace pendrel
