/*
 * Fetches price bars from the feed server and then keeps them current from the server's change
 * reports. Connect must come first, as it hooks the callback. Request opens one history request,
 * runs Qt events while it polls for completion and fills Bars through FetchBars. Later reports for
 * the same Handle reach BarsChanged, which fetches the newest bars again and merges them over the
 * end of Bars. Busy keeps the two paths apart, since a report can arrive inside Request's own
 * event loop.
 */
#include "price/feeds/esignal_client.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <exception>

#include "foundation/program/notifications.h"
#include "foundation/time/calendar.h"
#include "platform/timers.h"

namespace pendrel {
namespace {

constexpr int kRequestWaits = 300;
constexpr int kWaitMs = 100;
// How often the wait lets the event loop run.
constexpr int kWaitStepMs = 10;
constexpr std::int32_t kUpdateBars = 100;

std::unique_ptr<platform::TFeedServer>& StatusServer() {
  static std::unique_ptr<platform::TFeedServer> server;
  return server;
}

void LetEventsRun() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents();
}

// Lets events run for more than `ms` on the platform clock. The wait ends
// on time even when no event comes, so a silent server cannot hold it.
void WaitMs(int ms) {
  const std::int64_t start = platform::NowMs();
  while (platform::NowMs() - start <= ms) {
    LetEventsRun();
    platform::SleepMs(kWaitStepMs);
  }
}

// The server's date-time (days from 30 December 1899) as a moment, whole
// seconds kept.
double FeedTimeToMoment(double days) {
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(DateToCenturies(1899, 12, 30, 0) + days * DayInCenturies, year, month, day, hours,
                  packed);
  // The small addition saves a whole second that rounding left just short: 34199.9999999 s gives
  // 34200 and so 9.5 hours, where floor alone would give 34199.
  const double seconds = std::floor(hours * 3600 + 1e-6);
  return DateToCenturies(year, month, day, seconds / 3600);
}

void ApplyKey(platform::TFeedServer& server) {
  server.SetApplicationKey(FeedApplicationKey());
}

}  // namespace

TLBarRecord TLBarList::GetBar(std::int32_t index) const {
  if (index < 0 || index >= Count()) return {};
  return Items[static_cast<std::size_t>(index)];
}

void TLBarList::Merge(const TLBarList& source) {
  // front() needs a bar to refer to. Bars at times 1, 2, 3, 4 and a source of 3, 4, 5 give 1, 2,
  // 3, 4, 5; a source starting after the last bar is only appended.
  if (source.Items.empty()) return;
  const double first = source.Items.front().Time;
  const auto from = std::find_if(Items.begin(), Items.end(),
                                 [first](const TLBarRecord& r) { return r.Time >= first; });
  Items.erase(from, Items.end());
  Items.insert(Items.end(), source.Items.begin(), source.Items.end());
}

std::string& FeedApplicationKey() {
  static std::string key = kDefaultFeedApplicationKey;
  return key;
}

TEsignalDownloader::TEsignalDownloader() = default;

TEsignalDownloader::~TEsignalDownloader() {
  Disconnect();
}

void TEsignalDownloader::Setup(const std::string& symbol, const std::string& interval,
                               std::int32_t throttle_ms, std::uint8_t request_kind,
                               std::int32_t time_from, std::int32_t time_till) {
  Symbol = symbol;
  Interval = interval;
  ThrottleMs = throttle_ms;
  RequestKind = request_kind;
  TimeFrom = time_from;
  TimeTill = time_till;
}

void TEsignalDownloader::Connect() {
  Server = platform::CreateFeedServer();
  if (Server == nullptr) return;
  try {
    ApplyKey(*Server);
  } catch (const std::exception&) {
    Server.reset();
    return;
  }
  // The callback holds a bare `this`, so it must not outlive the object; Disconnect clears it. It
  // is hooked only once the key went through.
  Server->OnBarsChanged = [this](int handle) { BarsChanged(handle); };
}

void TEsignalDownloader::FetchBars(TLBarList& list, std::int32_t max) const {
  std::int32_t n = Server->BarCountOfRequest(Handle);
  if (max >= 0) n = std::min(n, max);
  if (n < 1) return;
  // The feed numbers bars backwards from 0, so n = 3 reads -2, -1, 0 and appends them in time
  // order.
  for (std::int32_t k = 1 - n; k <= 0; ++k) {
    // With n = 201, k = -100 reports 100 * 100 / 200 = 50 per cent. Live updates fetch at most 100
    // bars and so send no progress.
    if (n > 120 && k % 20 == 0)
      BroadcastToForms(kFeedProgressMessage, 100,
                       static_cast<std::int32_t>(std::nearbyint((k - (1 - n)) * 100.0 / (n - 1))));
    TLBarRecord record = Server->BarOfRequest(Handle, k);
    record.Time = FeedTimeToMoment(record.Time);
    list.Add(record);
  }
}

void TEsignalDownloader::Request(std::int32_t bar_count) {
  if (Server == nullptr) return;
  try {
    LetEventsRun();
    Server->ReleaseAllRequests();
    LetEventsRun();
    // Cleared after the events have run, since a late report for the old handle may still merge
    // bars while Busy is 0.
    Bars.Clear();
    Busy = 1;
    StopRequested = 0;
    const bool window = RequestKind == 1;
    Handle = Server->OpenHistoryRequest(Symbol, Interval, bar_count, window ? TimeFrom : -1,
                                        window ? TimeTill : -1);
    LetEventsRun();
    for (int i = 0; i < kRequestWaits; ++i) {
      WaitMs(kWaitMs);
      // Completion is tested before StopRequested, so a request that finishes during the same wait
      // is still fetched.
      if (Server->IsRequestComplete(Handle)) {
        FetchBars(Bars, -1);
        break;
      }
      LetEventsRun();
      if (StopRequested != 0) break;
    }
  } catch (const std::exception&) {
    // The server's faults end the request; the caller sees what was fetched.
  }
  Busy = 0;
}

void TEsignalDownloader::BarsChanged(std::int32_t handle) {
  if (handle != Handle || Busy != 0 || Server == nullptr) return;
  const double now = static_cast<double>(platform::NowMs());
  // With ThrottleMs 500 and an update at 10000, a report at 10400 is passed over and one at 10501
  // applied. A passed-over change arrives with the next applied report if it lies within the
  // newest 100 bars.
  if (ThrottleMs <= 0 || LastUpdate < 0 || std::fabs(now - LastUpdate) > ThrottleMs) {
    try {
      NewBars.Clear();
      FetchBars(NewBars, kUpdateBars);
      Bars.Merge(NewBars);
      LastUpdate = now;
    } catch (const std::exception&) {
      return;
    }
  }
  HasLiveRequest = 1;
}

void TEsignalDownloader::ReleaseLive() {
  if (HasLiveRequest == 0) return;
  if (Handle != -1 && Server != nullptr) {
    try {
      Server->ReleaseRequest(Handle);
    } catch (const std::exception&) {
    }
  }
  HasLiveRequest = 0;
}

void TEsignalDownloader::Disconnect() {
  if (Server == nullptr) return;
  try {
    if (Handle != -1) Server->ReleaseRequest(Handle);
    Server->ReleaseAllRequests();
  } catch (const std::exception&) {
  }
  // Unhooked before the reset so that the server's own teardown cannot call back into this object.
  Server->OnBarsChanged = nullptr;
  Server.reset();
}

void TEsignalDownloader::CreateStatusServer() {
  StatusServer() = platform::CreateFeedServer();
  if (StatusServer() == nullptr) return;
  try {
    ApplyKey(*StatusServer());
  } catch (const std::exception&) {
    StatusServer().reset();
  }
}

void TEsignalDownloader::FreeStatusServer() {
  StatusServer().reset();
}

std::int32_t TEsignalDownloader::StatusText(std::string& text, std::size_t max_length) {
  std::int32_t state = -1;
  if (StatusServer() != nullptr) {
    try {
      state = StatusServer()->EntitlementState();
    } catch (const std::exception&) {
      state = -1;
    }
  }
  // A state other than -1, 0 and 1 leaves the text as the caller passed it.
  if (state == -1 || state == 0)
    text = std::string("eSignal is not intitled").substr(0, max_length);
  if (state == 1) text = std::string("eSignal is ready").substr(0, max_length);
  return state;
}

}  // namespace pendrel
