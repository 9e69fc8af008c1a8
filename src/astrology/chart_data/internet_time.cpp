/*
 * Turns the text answer of a time server into date and time fields, converts them to moments and
 * local times, and compares them with the computer's clock. Calculations run on a moment in Julian
 * centuries: fields go in through InternetTimeMoment and come out through DateAndWholeSeconds,
 * which settles rounding and midnight. Two function-local statics, the server setting and the
 * clock source, are shared by the whole program and can be changed through the references
 * returned. Fields that were not read hold -1, so Complete is to be asked before a parsed time is
 * used in a calculation.
 */
#include "astrology/chart_data/internet_time.h"

#include <sys/time.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "foundation/text/packed_dms.h"
#include "foundation/text/scrambled_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/daytime_client.h"

namespace pendrel {
namespace {

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) < 33;
}

// Words of `text` between runs of the separators.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    // Runs of separators count as one, so no word is ever empty. A missing part therefore moves
    // the later ones forward: "22::05" gives two words, the second stands, and the absent third
    // reads as -1.
    const std::size_t start = text.find_first_not_of(separators, at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// A whole number of digits (at most nine), -1 for anything else.
int Number(std::string_view text) {
  // Nine digits reach at most 999,999,999, which fits a 32-bit int. Signs are refused as well, so
  // -1 can only mean failure.
  if (text.empty() || text.size() > 9) return -1;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// The date and the time to the whole second of a moment. The server's
// times are whole seconds, which the calendar can give as a hair less (its
// packed hours show 21:05 as 21.0460, 60 seconds of the minute before):
// carried, they are the minute they stand for. Far from the present a
// moment's last bit is a good part of a second, so a midnight can come out
// just before it; carried up to 24:00:00, it is the next day's 0:00:00.
TLocalDateTime DateAndWholeSeconds(double moment) {
  TLocalDateTime t;
  double hours = 0, packed = 0;
  CenturiesToDate(moment, t.Year, t.Month, t.Day, hours, packed);
  t.PackedTime = DecimalToPackedDMSCarry(hours);
  if (t.PackedTime >= 24) {
    // The next day is reached from noon, not midnight: a small rounding error around noon cannot
    // fall into a neighbouring date. A time carried to 24 on 31 December thus becomes 1 January at
    // 0. The hours returned here are not used.
    const double next_noon = DateToCenturies(t.Year, t.Month, t.Day, 12.0) + kDaysToCenturies;
    CenturiesToDate(next_noon, t.Year, t.Month, t.Day, hours, packed);
    t.PackedTime = 0;
  }
  return t;
}

int Part(const std::vector<std::string_view>& parts, std::size_t index) {
  return index < parts.size() ? Number(parts[index]) : -1;
}

}  // namespace

bool TInternetTime::Complete() const {
  // Tests only that the fields were read, not their ranges: a second of 60 passes.
  return Year >= 0 && Month >= 0 && Day >= 0 && Hour >= 0 && Minute >= 0 && Second >= 0;
}

TInternetTime ParseDaytimeAnswer(std::string_view answer) {
  std::string blanks;
  for (int c = 1; c < 33; ++c) blanks += static_cast<char>(c);
  // Codes 1 to 32 and NUL together are the same set that IsBlank accepts. NUL is added as a single
  // char, since a string literal would end at it.
  blanks += '\0';
  const std::vector<std::string_view> words = Words(answer, blanks);
  TInternetTime t;
  if (words.size() >= 2) {
    const auto date = Words(words[1], "-;");
    t.Year = Part(date, 0);
    t.Month = Part(date, 1);
    t.Day = Part(date, 2);
    // Without the test an unread year would become 1999 and pass Complete. "08-12-15" gives 2008,
    // 12, 15.
    if (t.Year != -1) t.Year += 2000;
  }
  if (words.size() >= 3) {
    const auto time = Words(words[2], ":-;");
    t.Hour = Part(time, 0);
    t.Minute = Part(time, 1);
    t.Second = Part(time, 2);
  }
  return t;
}

TTimeServer& InternetTimeServer() {
  static TTimeServer server;
  return server;
}

std::optional<TInternetTime> QueryInternetTime(const std::string& host, int port, int timeout_ms) {
  const std::optional<std::string> answer = platform::ReadDaytimeAnswer(host, port, timeout_ms);
  if (!answer) return std::nullopt;
  std::string_view text = *answer;
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  return ParseDaytimeAnswer(text);
}

std::optional<TInternetTime> QueryInternetTime() {
  const TTimeServer& server = InternetTimeServer();
  return QueryInternetTime(server.Host.empty() ? TimeServerHost() : server.Host, server.Port,
                           server.TimeoutMs);
}

double InternetTimeMoment(const TInternetTime& time) {
  // The plain sum does the carrying: 23:59:60 is 23 + 59/60 + 60/3600 = 24 hours, the start of the
  // next day.
  return DateToCenturies(time.Year, time.Month, time.Day,
                         time.Hour + time.Minute / 60.0 + time.Second / 3600.0);
}

TLocalDateTime InternetTimeToLocal(const TInternetTime& time, double zone_hours) {
  // The zone is added to the moment, not to the hour, so the date follows: 22:00 UTC in a zone of
  // 5.5 hours is 3:30 of the next day.
  return DateAndWholeSeconds(InternetTimeMoment(time) + zone_hours / 24.0 * kDaysToCenturies);
}

TInternetTime NormalizedInternetTime(const TInternetTime& time) {
  const TLocalDateTime utc = DateAndWholeSeconds(InternetTimeMoment(time));
  TInternetTime t;
  t.Year = utc.Year;
  t.Month = utc.Month;
  t.Day = utc.Day;
  SplitPackedDMS(utc.PackedTime, t.Hour, t.Minute, t.Second);
  return t;
}

std::function<TComputerClock()>& ComputerClockSource() {
  static std::function<TComputerClock()> source;
  return source;
}

TComputerClock ReadComputerClock() {
  if (const auto& source = ComputerClockSource()) return source();
  // One reading feeds both the local fields and the UTC moment; with two readings, a second could
  // pass between them.
  timeval now{};
  gettimeofday(&now, nullptr);
  const std::time_t seconds = now.tv_sec;
  std::tm local{}, utc{};
  localtime_r(&seconds, &local);
  gmtime_r(&seconds, &utc);
  TComputerClock clock;
  clock.Year = local.tm_year + 1900;
  clock.Month = local.tm_mon + 1;
  clock.Day = local.tm_mday;
  clock.Hour = local.tm_hour;
  clock.Minute = local.tm_min;
  clock.Second = local.tm_sec;
  // Built from the UTC fields, so neither the zone nor summer time enters the comparison with a
  // server. The microseconds are kept here, while the local fields hold whole seconds.
  clock.UtcMoment =
      DateToCenturies(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                      utc.tm_hour + utc.tm_min / 60.0 +
                          (utc.tm_sec + static_cast<double>(now.tv_usec) / 1e6) / 3600.0);
  return clock;
}

std::string ClockComparisonText(const TInternetTime& server, double computer_utc_moment) {
  const TInternetTime t = NormalizedInternetTime(server);
  char line[96];
  std::snprintf(line, sizeof line, "Internet time (UTC): %04d-%02d-%02d %02d:%02d:%02d", t.Year,
                t.Month, t.Day, t.Hour, t.Minute, t.Second);
  std::string text = line;
  // Centuries divided by kDaysToCenturies are days, and times 86400 seconds. A difference of 0.4 s
  // rounds to 0 and reads as agreement; a positive result means that the computer is ahead.
  const double seconds =
      std::nearbyint((computer_utc_moment - InternetTimeMoment(server)) / kDaysToCenturies * 86400);
  if (seconds == 0) {
    text += "\nThis computer's clock agrees with it to the second.";
  } else {
    std::snprintf(line, sizeof line, "\nThis computer's clock is %.0f s %s.", std::fabs(seconds),
                  seconds > 0 ? "ahead" : "behind");
    text += line;
  }
  text +=
      "\nThe clock is not set from this answer: the time server's answer is not "
      "authenticated. Let the system's time service keep the clock.";
  return text;
}

}  // namespace pendrel
