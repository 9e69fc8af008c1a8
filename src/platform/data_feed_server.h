#pragma once
// The data-feed server that serves price histories by request and reports
// changed bars: an interface in place of the vendor's automation server,
// which this platform does not have. A back end registers a factory at
// start; without one no server can be made and the feed reports itself off.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pendrel::platform {

// One bar as the server returns it: the time as a date-time in days from
// 30 December 1899 (the feed's own scale), the six prices and further
// server data that is carried along unused.
struct TFeedBarRecord {
  double Time = 0;
  double Open = 0, High = 0, Low = 0, Close = 0, Volume = 0, OpenInt = 0;
  std::array<std::uint8_t, 28> Extra{};
};

class TFeedServer {
 public:
  virtual ~TFeedServer() = default;
  // 1 when the user's feed may be used, 0 when not.
  virtual int EntitlementState() = 0;
  virtual int BarCountOfRequest(int handle) = 0;
  // Index 0 is the newest bar, negative indexes older ones.
  virtual TFeedBarRecord BarOfRequest(int handle, int index) = 0;
  // A history request of the last `bar_count` bars, within the minutes of
  // the day `from`..`till` (-1 for none); its handle.
  virtual int OpenHistoryRequest(const std::string& symbol, const std::string& interval,
                                 int bar_count, int from, int till) = 0;
  virtual void ReleaseRequest(int handle) = 0;
  virtual bool IsRequestComplete(int handle) = 0;
  virtual void SetApplicationKey(const std::string& key) = 0;
  virtual void ReleaseAllRequests() = 0;

  // Set by the client: the bars of the request with that handle changed.
  std::function<void(int handle)> OnBarsChanged;
};

using TFeedServerFactory = std::function<std::unique_ptr<TFeedServer>()>;
// The back end's factory; an empty one (the default) makes no server.
void SetFeedServerFactory(TFeedServerFactory factory);
// A new server, or nullptr when there is no back end or it fails to make one.
std::unique_ptr<TFeedServer> CreateFeedServer();

}  // namespace pendrel::platform
