/*
 * Keeps one owned back end and its session number in function-local statics, created on first use.
 */
#include "platform/broker_library.h"

namespace pendrel::platform {
namespace {

std::unique_ptr<TBrokerLibrary>& Installed() {
  static std::unique_ptr<TBrokerLibrary> library;
  return library;
}

}  // namespace

std::uint8_t BrokerLibraryAvailable() {
  return Installed() ? 1 : 0;
}

TBrokerLibrary* BrokerLibrary() {
  return Installed().get();
}

void SetBrokerLibrary(std::unique_ptr<TBrokerLibrary> library) {
  // Destroys the previous back end, so pointers from BrokerLibrary() end here.
  Installed() = std::move(library);
  BrokerSession() = 0;
}

std::int32_t& BrokerSession() {
  static std::int32_t session = 0;
  return session;
}

}  // namespace pendrel::platform
