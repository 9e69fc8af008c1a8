#pragma once
// The client of the data-feed server: one history request for a symbol and
// bar interval, its bars kept in time order, and afterwards the bars the
// server reports as changed merged in. The server itself comes from the
// platform's feed back end (platform/data_feed_server.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/data_feed_server.h"

namespace pendrel {

// A bar of the client: Time is the bar's moment in Julian centuries (the
// exchange's local time, as the server gives it), the rest as served.
using TLBarRecord = platform::TFeedBarRecord;

// Bars in time order, oldest first.
class TLBarList {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(Items.size()); }
  void Add(const TLBarRecord& record) { Items.push_back(record); }
  void Clear() { Items.clear(); }
  // A copy of bar `index` (from 0); a default record outside the list.
  TLBarRecord GetBar(std::int32_t index) const;
  // The newest part replaced by `source`: every bar from the first one at or
  // after source's first bar goes, then source's bars are appended. An empty
  // source changes nothing.
  void Merge(const TLBarList& source);

  std::vector<TLBarRecord> Items;
};

// The application key the feed server asks of every client; a setting.
// Never written to a log or shown in full.
std::string& FeedApplicationKey();
inline constexpr char kDefaultFeedApplicationKey[] = "A0C5E3B1D6F20C8E7A3B5D1F0E6C2A4B";

// Notification of a download's progress: wParam 100, lParam per cent.
inline constexpr int kFeedProgressMessage = 1414;

class TEsignalDownloader {
 public:
  TEsignalDownloader();
  ~TEsignalDownloader();
  TEsignalDownloader(const TEsignalDownloader&) = delete;
  TEsignalDownloader& operator=(const TEsignalDownloader&) = delete;

  std::uint8_t Busy = 0;
  std::string Symbol = "NON_SYMBOL";
  // "5" .. "720" minutes, "D", "W" or "M".
  std::string Interval;
  // The least time between two applied updates; 0 applies every one.
  std::int32_t ThrottleMs = 0;
  // 0 the last N bars, 1 the last N bars within TimeFrom..TimeTill.
  std::uint8_t RequestKind = 0;
  std::int32_t TimeFrom = -1, TimeTill = -1;
  TLBarList Bars;
  TLBarList NewBars;
  std::unique_ptr<platform::TFeedServer> Server;
  std::int32_t Handle = -1;
  // The clock time (ms) of the last applied update; -1 for none yet.
  double LastUpdate = -1;
  std::uint8_t HasLiveRequest = 0;
  // Set by the feed windows to end the wait for a request early.
  std::uint8_t StopRequested = 0;

  void Setup(const std::string& symbol, const std::string& interval, std::int32_t throttle_ms,
             std::uint8_t request_kind, std::int32_t time_from, std::int32_t time_till);
  // Makes the server and hands it the key; without a back end Server stays
  // empty.
  void Connect();
  // One history request of `bar_count` bars, waiting up to 300 times 100 ms
  // of the platform clock for it; Bars then holds them, or nothing.
  void Request(std::int32_t bar_count);
  // Ends the updates of the current request.
  void ReleaseLive();
  // The server's report that the bars of a request changed.
  void BarsChanged(std::int32_t handle);

  // The program-wide status server of the status line.
  static void CreateStatusServer();
  static void FreeStatusServer();
  // -1 without a status server, else its entitlement state; the text is
  // "eSignal is not intitled" for -1 and 0 and "eSignal is ready" for 1.
  static std::int32_t StatusText(std::string& text, std::size_t max_length);

 private:
  void FetchBars(TLBarList& list, std::int32_t max) const;
  void Disconnect();
};

}  // namespace pendrel
