/*
 * Hands numbered messages to the platform's window broadcast and answers 0 for negative numbers
 * without calling it. The waiting form adds a callback that processes pending Qt events.
 */
#include "foundation/program/notifications.h"

#include <QCoreApplication>

#include "platform/forms.h"

namespace pendrel {

int BroadcastToForms(int message, std::uint16_t wparam, std::int32_t lparam) {
  if (message < 0) return 0;
  return platform::BroadcastUserMessage(message, wparam, lparam);
}

int BroadcastToFormsAndWait(int message, std::uint16_t wparam, std::int32_t lparam) {
  if (message < 0) return 0;
  return platform::BroadcastUserMessage(message, wparam, lparam,
                                        [] { QCoreApplication::processEvents(); });
}

}  // namespace pendrel
