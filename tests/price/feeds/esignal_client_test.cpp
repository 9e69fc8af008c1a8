/*
 * Drives the eSignal downloader against a fake server and a test clock, so that polling waits and
 * update throttles take no real time. UseServer has to come before Connect or CreateStatusServer,
 * since both get their server from the factory it sets. Request then opens a history, polls until
 * it is complete and copies the bars, and later changes arrive through OnBarsChanged. The last
 * test needs no server: it fills a client's list by hand and passes it to a price history.
 */
#include "price/feeds/esignal_client.h"

#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "platform/timers.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Days from 30 December 1899 of 2 January 2003.
constexpr double k2003Jan2 = 37623;

// A server that holds one history of daily bars and completes a request
// after `polls_to_complete` polls (never when negative).
class FakeServer : public platform::TFeedServer {
 public:
  // The fixture owns the log and the server holds only a reference, so the records outlive a
  // server and add up when one test makes several.
  struct Log {
    std::vector<std::string> keys;
    std::vector<int> released;
    int release_all = 0;
    int bar_reads = 0;
    int opened = 0;
  };
  FakeServer(Log& log, int bars, int polls_to_complete, int entitlement)
      : log_(log), polls_(polls_to_complete), entitlement_(entitlement) {
    for (int i = 0; i < bars; ++i) {
      platform::TFeedBarRecord r;
      // The quarter second is there to be dropped: the client is expected to keep whole seconds.
      r.Time = k2003Jan2 + i + 0.5 + 7.0 / 86400 + 0.25 / 86400;  // 12:00:07 and a quarter second
      r.Open = r.High = r.Low = r.Close = 100 + i;
      r.Volume = 1000;
      r.OpenInt = 7;
      history_.push_back(r);
    }
  }
  int EntitlementState() override { return entitlement_; }
  int BarCountOfRequest(int) override { return static_cast<int>(history_.size()); }
  platform::TFeedBarRecord BarOfRequest(int, int index) override {
    ++log_.bar_reads;
    // Index 0 is the newest bar and negative ones go back in time. The cast wraps a negative
    // index, and the unsigned sum wraps back: with 5 bars, -4 gives element 0. The index must lie
    // between 1 - size and 0, as nothing checks it.
    return history_[history_.size() - 1 + static_cast<std::size_t>(index)];
  }
  int OpenHistoryRequest(const std::string&, const std::string&, int bar_count, int from,
                         int till) override {
    ++log_.opened;
    asked_bars = bar_count;
    asked_from = from;
    asked_till = till;
    // Shrinking cuts at the end, so the oldest bars stay, and a later, larger request does not
    // bring the others back.
    history_.resize(std::min(history_.size(), static_cast<std::size_t>(bar_count)));
    return 42;
  }
  void ReleaseRequest(int handle) override { log_.released.push_back(handle); }
  // With 3 polls, the third call returns true. The count is not reset when a request opens, so a
  // second request on the same server completes at its first poll. A negative setting ends the
  // test before the count moves.
  bool IsRequestComplete(int) override { return polls_ >= 0 && ++polls_seen_ >= polls_; }
  void SetApplicationKey(const std::string& key) override { log_.keys.push_back(key); }
  void ReleaseAllRequests() override { ++log_.release_all; }

  void ChangeLastClose(double close) { history_.back().Close = close; }
  // Adds a copy of the last bar, one day later and one point higher. The history must not be
  // empty, since back() on an empty vector is undefined.
  void AddBar() {
    auto r = history_.back();
    r.Time += 1;
    r.Close += 1;
    history_.push_back(r);
  }

  // These belong to the server, unlike the log, and can be read through `server_` only while that
  // server lives.
  int asked_bars = 0, asked_from = 0, asked_till = 0;

 private:
  Log& log_;
  std::vector<platform::TFeedBarRecord> history_;
  int polls_;
  int polls_seen_ = 0;
  int entitlement_;
};

class FeedClient : public test::ProgramStateTest {
 protected:
  // The next server made gets these properties; `server_` points at it.
  void UseServer(int bars, int polls, int entitlement = 1) {
    // The settings are captured by value because the factory runs later, when UseServer has
    // already returned.
    platform::SetFeedServerFactory([this, bars, polls, entitlement] {
      auto s = std::make_unique<FakeServer>(log_, bars, polls, entitlement);
      // The plain pointer is taken before ownership moves to the caller; it does not keep the
      // server alive.
      server_ = s.get();
      return s;
    });
  }
  FakeServer::Log log_;
  FakeServer* server_ = nullptr;
  platform::TestClock clock_{1'000'000};
};

TLBarRecord At(double time, double close = 1) {
  TLBarRecord r;
  r.Time = time;
  r.Close = close;
  return r;
}

std::vector<double> Times(const TLBarList& list) {
  std::vector<double> t;
  for (const auto& r : list.Items) t.push_back(r.Time);
  return t;
}

TEST_F(FeedClient, MergeReplacesFromTheFirstNewBar) {
  struct Case {
    const char* name;
    std::vector<double> old_times, new_times, result;
  } cases[] = {
      {"equal time replaces from there", {1, 2, 3, 4}, {3, 5}, {1, 2, 3, 5}},
      {"later bars are appended", {1, 2}, {3, 4}, {1, 2, 3, 4}},
      {"between bars", {1, 2, 3}, {2.5}, {1, 2, 2.5}},
      {"before every bar", {2, 3}, {1}, {1}},
      {"empty source", {1, 2}, {}, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TLBarList list, fresh;
    for (double t : c.old_times) list.Add(At(t));
    for (double t : c.new_times) fresh.Add(At(t, 9));
    // The old list is cut at the first bar that is not earlier than the source's first, and the
    // source is then appended. So 2.5 removes 3 but keeps 2, and a source starting at 1 removes
    // both 2 and 3. An empty source cuts nothing.
    list.Merge(fresh);
    EXPECT_EQ(Times(list), c.result);
  }
  TLBarList list;
  list.Add(At(1, 5));
  EXPECT_EQ(list.GetBar(0).Close, 5);
  // An index past the end gives an empty record with a close of 0 instead of failing.
  EXPECT_EQ(list.GetBar(1).Close, 0);
}

TEST_F(FeedClient, RequestGivesTheBarsOldestFirst) {
  UseServer(1000, 3);
  TEsignalDownloader d;
  d.Connect();
  ASSERT_NE(d.Server, nullptr);
  ASSERT_EQ(log_.keys.size(), 1u);
  EXPECT_EQ(log_.keys[0], kDefaultFeedApplicationKey);
  d.Setup("ES #F", "D", 0, 1, 570, 960);
  d.Request(1000);
  // The last two arguments of Setup arrive at the server as the request's `from` and `till`.
  EXPECT_EQ(server_->asked_from, 570);
  EXPECT_EQ(server_->asked_till, 960);
  EXPECT_EQ(d.Busy, 0);
  EXPECT_EQ(d.Handle, 42);
  ASSERT_EQ(d.Bars.Count(), 1000);
  // Whole seconds of the server's date-time, no zone change.
  EXPECT_NEAR(d.Bars.GetBar(0).Time, DateToCenturies(2003, 1, 2, 12 + 7.0 / 3600), 1e-12);
  // Bar 0 is held to 1e-12 century, about 3 ms, which would expose the quarter second. Bar 999 is
  // allowed 1e-9, about 3 s.
  EXPECT_NEAR(d.Bars.GetBar(999).Time,
              DateToCenturies(2003, 1, 2, 12 + 7.0 / 3600) + 999 * DayInCenturies, 1e-9);
  EXPECT_EQ(d.Bars.GetBar(0).Close, 100);
  EXPECT_EQ(d.Bars.GetBar(999).Close, 1099);
  EXPECT_GE(log_.release_all, 1);
}

TEST_F(FeedClient, RequestThatNeverCompletesEndsEmpty) {
  UseServer(10, -1);
  TEsignalDownloader d;
  d.Connect();
  const std::int64_t start = clock_.Now();
  d.Request(10);
  EXPECT_EQ(d.Bars.Count(), 0);
  EXPECT_EQ(d.Busy, 0);
  // 300 waits of a little over 100 ms each, all on the test clock.
  EXPECT_GE(clock_.Now() - start, 30'000);
  EXPECT_LT(clock_.Now() - start, 40'000);

  // A stop asked for during the wait ends it at once.
  clock_.OnSleep = [&d](std::int64_t) { d.StopRequested = 1; };
  const std::int64_t again = clock_.Now();
  d.Request(10);
  // The flag is set from inside a sleep, so the request has to look at it between polls; otherwise
  // it would run through some 30 seconds of waits again.
  EXPECT_LT(clock_.Now() - again, 1'000);
  // The callback refers to `d`, which is destroyed before the fixture's clock, so it must not stay
  // installed.
  clock_.OnSleep = nullptr;
}

TEST_F(FeedClient, UpdateEvents) {
  UseServer(5, 1);
  TEsignalDownloader d;
  d.Connect();
  // The 5000 is the throttle in milliseconds that the steps below rely on.
  d.Setup("ES", "D", 5000, 0, -1, -1);
  d.Request(5);
  ASSERT_EQ(d.Bars.Count(), 5);
  // Another handle, or a request running: nothing changes.
  server_->ChangeLastClose(500);
  d.Server->OnBarsChanged(7);
  d.Busy = 1;
  d.Server->OnBarsChanged(42);
  d.Busy = 0;
  // The server already holds 500, but the client still shows the value from its own request, 100 +
  // 4.
  EXPECT_EQ(d.Bars.GetBar(4).Close, 104);
  EXPECT_EQ(d.HasLiveRequest, 0);

  d.Server->OnBarsChanged(42);
  EXPECT_EQ(d.Bars.GetBar(4).Close, 500);
  EXPECT_EQ(d.HasLiveRequest, 1);
  // A second event one second later falls inside the throttle.
  clock_.Advance(1000);
  server_->AddBar();
  d.Server->OnBarsChanged(42);
  // The sixth bar is on the server, yet the list stays at five until a later event gets through.
  EXPECT_EQ(d.Bars.Count(), 5);
  // Now 6000 ms have passed since the last accepted update, more than the 5000 of the throttle.
  clock_.Advance(5000);
  d.Server->OnBarsChanged(42);
  EXPECT_EQ(d.Bars.Count(), 6);

  d.ReleaseLive();
  EXPECT_EQ(d.HasLiveRequest, 0);
  EXPECT_EQ(log_.released, std::vector<int>{42});
  // Releasing gives the handle back to the server once but leaves its number in the client, so
  // HasLiveRequest, not Handle, tells whether a live request exists.
  EXPECT_EQ(d.Handle, 42);
}

TEST_F(FeedClient, NoBackEndAndStatusText) {
  std::string text = "old";
  // With no status server the result is -1, and the old text is still replaced.
  EXPECT_EQ(TEsignalDownloader::StatusText(text, 255), -1);
  EXPECT_EQ(text, "eSignal is not intitled");
  TEsignalDownloader d;
  d.Connect();
  EXPECT_EQ(d.Server, nullptr);
  // Connect left no server, so Request has to return without bars rather than use the null
  // pointer.
  d.Request(10);
  EXPECT_EQ(d.Bars.Count(), 0);

  UseServer(1, 1, 1);
  TEsignalDownloader::CreateStatusServer();
  EXPECT_EQ(TEsignalDownloader::StatusText(text, 255), 1);
  EXPECT_EQ(text, "eSignal is ready");
  // The status server belongs to the class, not to `d`. It is freed before the factory changes, so
  // that the next one is made with entitlement 0.
  TEsignalDownloader::FreeStatusServer();
  UseServer(1, 1, 0);
  TEsignalDownloader::CreateStatusServer();
  // The second argument limits the length: seven characters leave just the first word.
  EXPECT_EQ(TEsignalDownloader::StatusText(text, 7), 0);
  EXPECT_EQ(text, "eSignal");
  TEsignalDownloader::FreeStatusServer();
}

TEST_F(FeedClient, FeedBarsReachTheHistory) {
  TTime_Set h(100, DayInCenturies);
  h.StandardOffset = -5;
  auto bar = std::make_unique<TSingle_Time_Set>();
  bar->Moment = DateToCenturies(2003, 1, 2, 17);
  bar->Fields[kClose] = 1;
  ASSERT_TRUE(h.AddBar(std::move(bar)));
  TEsignalDownloader client;
  // Local 12:00 in New York is 17:00 UT.
  for (int i = 0; i < 3; ++i) {
    TLBarRecord r = At(DateToCenturies(2003, 1, 2, 12) + i * DayInCenturies, 10 + i);
    client.Bars.Add(r);
  }
  // The first feed bar falls on the moment of the bar already there and replaces it, and two more
  // are added. That makes three changes but also three bars in all, with the close of 1 now 10.
  EXPECT_EQ(h.UpdateFromFeedBars(client, kMissing), 3);
  ASSERT_EQ(h.BarCount(), 3);
  EXPECT_EQ(h.Bar(1)->Fields[kClose], 10);
  EXPECT_NEAR(h.Bar(3)->Moment, DateToCenturies(2003, 1, 4, 17), 1e-12);
  // Nothing new: no change; a busy client: nothing at all.
  EXPECT_EQ(h.UpdateFromFeedBars(client, kMissing), 0);
  client.Bars.Add(At(DateToCenturies(2003, 1, 5, 12), 13));
  client.Busy = 1;
  EXPECT_EQ(h.UpdateFromFeedBars(client, kMissing), 0);
  client.Busy = 0;
  // The second argument is an upper limit on time: the new bar, at 17:00 UT on the 5th, lies past
  // midnight and is left out. kMissing means no limit.
  EXPECT_EQ(h.UpdateFromFeedBars(client, DateToCenturies(2003, 1, 5, 0)), 0);
  // The same bar goes in once neither Busy nor the limit holds it back, so the refusals above lost
  // nothing.
  EXPECT_EQ(h.UpdateFromFeedBars(client, kMissing), 1);
  EXPECT_EQ(h.BarCount(), 4);
}

}  // namespace
}  // namespace pendrel
