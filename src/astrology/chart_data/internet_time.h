#pragma once
// The date and time of an Internet time server, taken through the daytime
// protocol (RFC 867) from an answer line in the form of the NIST daytime
// service ("54815 08-12-15 22:00:00 00 0 0 736.8 UTC(NIST) *"): the second
// word is the UTC date as YY-MM-DD, the third the UTC time as HH:MM:SS.
// The computer's clock is read through a source that tests replace.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pendrel {

// The fields of an answer; -1 in a field whose text is not a number.
struct TInternetTime {
  int Year = -1;  // the answer's two digits + 2000
  int Month = -1;
  int Day = -1;
  int Hour = -1;
  int Minute = -1;
  int Second = -1;
  // Every field was read (a field of -1 means the answer is not a time).
  bool Complete() const;
  bool operator==(const TInternetTime&) const = default;
};

// Splits the answer, trimmed at both ends, into words at blanks; the date
// word's parts are separated by "-" or ";", the time word's by ":", "-" or
// ";".
TInternetTime ParseDaytimeAnswer(std::string_view answer);

// The time server the dialogs ask: an empty host means the program's own
// setting (deciphered when a query starts); port and time-out of the TCP
// client. Tests point it at a local server.
struct TTimeServer {
  std::string Host;
  int Port = 13;
  int TimeoutMs = 10000;
};
TTimeServer& InternetTimeServer();

// Queries `host` at `port`; none when the server cannot be reached or sends
// nothing. An answer that is not a time still comes back, with -1 fields.
std::optional<TInternetTime> QueryInternetTime(const std::string& host, int port, int timeout_ms);
// The same with InternetTimeServer().
std::optional<TInternetTime> QueryInternetTime();

// A local date and packed H.MMSS time.
struct TLocalDateTime {
  int Year = 0;
  int Month = 0;
  int Day = 0;
  double PackedTime = 0;
};
// The server's UTC time as the moment (Julian centuries) it stands for;
// fields out of their range are carried (61 seconds are a minute and one).
double InternetTimeMoment(const TInternetTime& time);
// The local date and time of the server's time in a zone of `zone_hours`
// decimal hours east.
TLocalDateTime InternetTimeToLocal(const TInternetTime& time, double zone_hours);
// The UTC date and time again with whole fields in their ranges.
TInternetTime NormalizedInternetTime(const TInternetTime& time);

// The computer's clock: the local date and time and UTC as a moment.
struct TComputerClock {
  int Year = 2000;
  int Month = 1;
  int Day = 1;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  double UtcMoment = 0;  // Julian centuries, with the fraction of a second
};
// The source of ReadComputerClock; empty reads the system's clock.
std::function<TComputerClock()>& ComputerClockSource();
TComputerClock ReadComputerClock();

// What the clock command shows: the server's UTC time and how far the
// computer's clock (UTC moment) is ahead of it or behind, to the second.
std::string ClockComparisonText(const TInternetTime& server, double computer_utc_moment);

}  // namespace pendrel
