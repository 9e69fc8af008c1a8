/*
 * Stands in for the broker library so that price-feed code can run without a network.
 * FakeBrokerInstall hands a FakeBroker to the platform and keeps a plain pointer, through which a
 * test fills the bars and reads the call log. The code under test registers a subscriber and sets
 * handlers, and an asynchronous request then logs itself and calls the matching handler before it
 * returns. A synchronous request instead returns a bar count and a handle, which GetSyncResult
 * turns into encoded records.
 */
#pragma once
// A broker back end for tests: it records what it is told, answers the
// synchronous requests with the bars a test gives it and reports the
// asynchronous ones through the handlers, as a real service would. Installed
// for one test by FakeBrokerInstall, which removes it again.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/broker_library.h"
#include "price/feeds/broker_lines.h"

namespace pendrel::test {

// Session arguments are unnamed and ignored throughout, so calls from different sessions share one
// log, one handler map and one set of bars.
class FakeBroker : public platform::TBrokerLibrary {
 public:
  std::string DefaultLoginSite() const override { return "login.example.test"; }
  std::int32_t InitSession(std::int32_t version) override {
    // Log entries are a short word and the arguments joined by blanks, so version 5 gives "init
    // 5". Tests that compare entries depend on this exact text.
    calls.push_back("init " + std::to_string(version));
    return 77;
  }
  void SetLoginSite(std::int32_t, const std::string& server) override {
    calls.push_back("site " + server);
  }
  std::int32_t Stop(std::int32_t) override { return 0; }
  // Counts up before returning, so the first subscriber is 1 and the second 2. The number is half
  // of the key under which handlers are stored.
  std::int32_t RegisterSubscriber(std::int32_t, std::int32_t) override { return ++subscribers; }
  void SetCallback(std::int32_t, std::int32_t subscriber, std::int32_t code,
                   platform::TBrokerHandler handler) override {
    // One handler is kept for each pair of subscriber and event code; setting it again replaces
    // the earlier one.
    handlers[{subscriber, code}] = std::move(handler);
  }
  void SetSourceApp(std::int32_t, const std::string& app) override {
    calls.push_back("app " + app);
  }
  void SetLoginInfo(std::int32_t, const std::string& name, const std::string& pass) override {
    calls.push_back("login " + name);
    // The password is kept apart from the log, whose entry holds only the name.
    password = pass;
  }
  void Start(std::int32_t) override { calls.push_back("start"); }
  std::int32_t GetStreamingSites(std::int32_t, std::string& sites, std::int32_t) override {
    sites = "stream.example.test";
    return 1;
  }
  std::string StreamStatusText(std::int32_t status) override {
    return "status" + std::to_string(status);
  }
  void RequestHistBackfill(std::int32_t, std::int32_t subscriber, const std::string& symbol,
                           const std::string& from, const std::string& to,
                           const std::string& type) override {
    calls.push_back("hist " + symbol + " " + from + " " + to + " " + type);
    // The handler runs on the caller's thread, inside this request. It must therefore be set
    // beforehand, or the event is dropped.
    Report(subscriber, platform::kBrokerDailyBars, daily.size(), DailyBytes());
  }
  void RequestBackfill(std::int32_t, std::int32_t subscriber, const std::string& symbol,
                       std::int32_t days, std::int32_t minutes) override {
    calls.push_back("backfill " + symbol + " " + std::to_string(days) + " " +
                    std::to_string(minutes));
    Report(subscriber, platform::kBrokerIntradayBars, intraday.size(), IntradayBytes());
  }
  void RequestBackfillForDates(std::int32_t, std::int32_t subscriber, const std::string& symbol,
                               const std::string& from, const std::string& to,
                               std::int32_t minutes) override {
    calls.push_back("dates " + symbol + " " + from + " " + to + " " + std::to_string(minutes));
    // Dates and minutes only reach the log: the whole intraday list is delivered, whatever range
    // was asked for.
    Report(subscriber, platform::kBrokerIntradayBars, intraday.size(), IntradayBytes());
  }
  std::int32_t RequestHistBackfillX(std::int32_t, const std::string& symbol,
                                    const std::string& from, const std::string& to,
                                    const std::string& type, std::int32_t& handle) override {
    calls.push_back("histX " + symbol + " " + from + " " + to + " " + type);
    // Handle 1 marks daily bars and 2 intraday ones; GetSyncResult relies on these values to
    // choose the records.
    handle = 1;
    return static_cast<std::int32_t>(daily.size());
  }
  std::int32_t RequestBackfillX(std::int32_t, const std::string& symbol, std::int32_t days,
                                std::int32_t minutes, std::int32_t& handle) override {
    calls.push_back("backfillX " + symbol + " " + std::to_string(days) + " " +
                    std::to_string(minutes));
    handle = 2;
    return static_cast<std::int32_t>(intraday.size());
  }
  std::int32_t RequestBackfillForDatesX(std::int32_t, const std::string& symbol,
                                        const std::string& from, const std::string& to,
                                        std::int32_t minutes, std::int32_t& handle) override {
    calls.push_back("datesX " + symbol + " " + from + " " + to + " " + std::to_string(minutes));
    handle = 2;
    return static_cast<std::int32_t>(intraday.size());
  }
  void GetSyncResult(std::int32_t, std::int32_t handle, std::string& records) override {
    // Any handle other than 1 yields intraday bars. The bytes are encoded now, not at the request,
    // so bars changed in between no longer match the count returned earlier.
    records = handle == 1 ? DailyBytes() : IntradayBytes();
  }

  // Sends an event to the handler set for it, if any.
  void Report(std::int32_t subscriber, std::int32_t code, std::size_t count,
              const std::string& records) {
    platform::TBrokerEvent event;
    event.Code = code;
    // Count is the number of bars, not of bytes. A non-empty error text travels with the bars and
    // does not hold them back.
    event.Count = static_cast<std::int32_t>(count);
    event.Records = records;
    event.Text = error;
    Send(subscriber, event);
  }
  void Send(std::int32_t subscriber, const platform::TBrokerEvent& event) {
    const auto found = handlers.find({subscriber, event.Code});
    // The second test skips a handler that was registered empty.
    if (found != handlers.end() && found->second) found->second(event);
  }

  std::string DailyBytes() const {
    std::string bytes;
    // Records follow each other in list order with no separator; an empty list gives an empty
    // string.
    for (const auto& bar : daily) bytes += EncodeBrokerDailyRecord(bar);
    return bytes;
  }
  std::string IntradayBytes() const {
    std::string bytes;
    for (const auto& bar : intraday) bytes += EncodeBrokerIntradayRecord(bar);
    return bytes;
  }

  std::vector<std::string> calls;
  std::string password;
  std::string error;  // the error text of the data events
  std::int32_t subscribers = 0;
  std::map<std::pair<std::int32_t, std::int32_t>, platform::TBrokerHandler> handlers;
  std::vector<TBrokerDailyBar> daily;
  std::vector<TBrokerIntradayBar> intraday;
};

// Installs a fake for the lifetime of the object.
class FakeBrokerInstall {
 public:
  FakeBrokerInstall() {
    auto fake = std::make_unique<FakeBroker>();
    // The pointer is taken before the move, which leaves the local owner empty.
    broker = fake.get();
    platform::SetBrokerLibrary(std::move(fake));
  }
  // Leaves no library installed rather than putting back an earlier one, so installs should not be
  // nested.
  ~FakeBrokerInstall() { platform::SetBrokerLibrary(nullptr); }
  // A copy's destructor would remove the library while the first object was still in use.
  FakeBrokerInstall(const FakeBrokerInstall&) = delete;
  FakeBrokerInstall& operator=(const FakeBrokerInstall&) = delete;
  FakeBroker* broker;
};

}  // namespace pendrel::test
