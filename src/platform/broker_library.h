#pragma once
// The broker's history service: an interface in place of the broker's own
// library, which this platform does not have. A back end installs itself at
// start; without one BrokerLibraryAvailable() is 0 and the broker items of
// the windows stay off.
//
// Bars come back as packed little-endian records (kBrokerDailyRecordSize or
// kBrokerIntradayRecordSize bytes each), which the price library decodes
// field by field. A back end may call the event handlers on any thread; the
// receiver moves them to its own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace pendrel::platform {

// Open, High, Low, Close (doubles), Volume (signed 64-bit), the date in days
// after 1970-01-01 (signed 32-bit).
inline constexpr std::size_t kBrokerDailyRecordSize = 44;
// The time of day in minutes (signed 32-bit), Open, High, Low, Close
// (doubles), Volume (signed 32-bit), 4 unused bytes, the date in days after
// 1970-01-01 (signed 32-bit).
inline constexpr std::size_t kBrokerIntradayRecordSize = 48;

// The session version the library is asked for.
inline constexpr std::int32_t kBrokerSessionVersion = 101;

// Event codes of SetCallback.
enum BrokerEventCode : std::int32_t {
  kBrokerIntradayBars = 1,
  kBrokerMessage = 3,
  kBrokerStreamStatus = 10,
  kBrokerLoginState = 11,
  kBrokerDailyBars = 21,
};

// One event as the library reports it; which fields are used depends on the
// code: stream status (OldStatus, NewStatus), login state (State), message
// (Text), daily or intraday bars (Count records in Records, or an error in
// Text with no records).
struct TBrokerEvent {
  std::int32_t Code = 0;
  std::int32_t OldStatus = 0;
  std::int32_t NewStatus = 0;
  std::uint8_t State = 0;
  std::string Text;
  std::int32_t Count = 0;
  std::string Records;
};

using TBrokerHandler = std::function<void(const TBrokerEvent&)>;

class TBrokerLibrary {
 public:
  virtual ~TBrokerLibrary() = default;

  // The login server a new window offers until the user names another.
  virtual std::string DefaultLoginSite() const = 0;

  // A new session of that version; 0 when none can be made.
  virtual std::int32_t InitSession(std::int32_t version) = 0;
  virtual void SetLoginSite(std::int32_t session, const std::string& server) = 0;
  virtual std::int32_t Stop(std::int32_t session) = 0;
  // A subscriber of that kind; its events go to the handlers set for it.
  virtual std::int32_t RegisterSubscriber(std::int32_t session, std::int32_t kind) = 0;
  virtual void SetCallback(std::int32_t session, std::int32_t subscriber, std::int32_t code,
                           TBrokerHandler handler) = 0;
  virtual void SetSourceApp(std::int32_t session, const std::string& source_app) = 0;
  // The password is used for the login and is not kept by the caller.
  virtual void SetLoginInfo(std::int32_t session, const std::string& name,
                            const std::string& password) = 0;
  virtual void Start(std::int32_t session) = 0;
  // At most `room` characters of the streaming sites into `sites`.
  virtual std::int32_t GetStreamingSites(std::int32_t session, std::string& sites,
                                         std::int32_t room) = 0;
  virtual std::string StreamStatusText(std::int32_t status) = 0;

  // Asynchronous requests: the bars arrive later as daily (21) or intraday
  // (1) events of the subscriber. Dates are "yyyymmdd" texts, the type one
  // of "DAILY", "WEEKLY", "MONTHLY".
  virtual void RequestHistBackfill(std::int32_t session, std::int32_t subscriber,
                                   const std::string& symbol, const std::string& from,
                                   const std::string& to, const std::string& type) = 0;
  virtual void RequestBackfill(std::int32_t session, std::int32_t subscriber,
                               const std::string& symbol, std::int32_t days_back,
                               std::int32_t minutes) = 0;
  virtual void RequestBackfillForDates(std::int32_t session, std::int32_t subscriber,
                                       const std::string& symbol, const std::string& from,
                                       const std::string& to, std::int32_t minutes) = 0;

  // Synchronous requests: the number of bars (0 or less for none) and the
  // handle that GetSyncResult reads them by.
  virtual std::int32_t RequestHistBackfillX(std::int32_t session, const std::string& symbol,
                                            const std::string& from, const std::string& to,
                                            const std::string& type, std::int32_t& handle) = 0;
  virtual std::int32_t RequestBackfillX(std::int32_t session, const std::string& symbol,
                                        std::int32_t days_back, std::int32_t minutes,
                                        std::int32_t& handle) = 0;
  virtual std::int32_t RequestBackfillForDatesX(std::int32_t session, const std::string& symbol,
                                                const std::string& from, const std::string& to,
                                                std::int32_t minutes, std::int32_t& handle) = 0;
  // The records of a synchronous request, packed.
  virtual void GetSyncResult(std::int32_t session, std::int32_t handle, std::string& records) = 0;
};

// 1 while a back end is installed, else 0.
std::uint8_t BrokerLibraryAvailable();
// The installed back end, or nullptr.
TBrokerLibrary* BrokerLibrary();
// Installs a back end (nullptr removes it); the session starts again at 0.
void SetBrokerLibrary(std::unique_ptr<TBrokerLibrary> library);
// The program's one session with the library, 0 until it is initialised.
std::int32_t& BrokerSession();

}  // namespace pendrel::platform
