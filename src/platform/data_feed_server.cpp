#include "platform/data_feed_server.h"

#include <exception>

namespace pendrel::platform {
namespace {

TFeedServerFactory& Factory() {
  static TFeedServerFactory factory;
  return factory;
}

}  // namespace

void SetFeedServerFactory(TFeedServerFactory factory) {
  Factory() = std::move(factory);
}

std::unique_ptr<TFeedServer> CreateFeedServer() {
  if (!Factory()) return nullptr;
  // A back end that cannot reach its server counts as no server.
  try {
    return Factory()();
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace pendrel::platform
