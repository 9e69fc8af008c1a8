// Bar records of the broker's history service: the input after its first
// four bytes (the record count the service reports) is decoded as daily and
// as intraday records. No record may be read beyond the bytes, a record
// encoded again must give its bytes back, and the download texts must have
// one line per bar whose date is the bar's day (checked through the
// calendar's weekday for the years it knows).
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "fuzz_support.h"
#include "platform/broker_library.h"
#include "price/feeds/broker_lines.h"

using pendrel::fuzz::Check;

namespace {

// 1970-01-01 was a Thursday (5 in the calendar's 1 = Sunday count).
int WeekdayOfDays(std::int64_t days) {
  return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

void CheckDateText(const std::string& line, std::int64_t days) {
  int month = 0, day = 0, year = 0;
  Check(std::sscanf(line.c_str(), "%d/%d/%d", &month, &day, &year) == 3, "a line without its date");
  if (year < 1600 || year > 9999) return;
  Check(pendrel::DayOfWeek(year, month, day) == WeekdayOfDays(days),
        "a date that is not the bar's day");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string_view line : pendrel::SplitFields(text, '\n')) lines.emplace_back(line);
  Check(!lines.empty() && lines.back().empty(), "a text that does not end in a line break");
  lines.pop_back();
  for (const std::string& line : lines)
    Check(!line.empty() && line.back() == '\r', "a line without CR LF");
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  std::int32_t count = 0;
  std::memcpy(&count, data, sizeof count);
  const std::string records(reinterpret_cast<const char*>(data) + 4, size - 4);

  const auto daily = pendrel::DecodeBrokerDailyRecords(records, count);
  constexpr std::size_t daily_size = pendrel::platform::kBrokerDailyRecordSize;
  Check(daily.size() <= records.size() / daily_size && (count > 0 || daily.empty()) &&
            daily.size() <= static_cast<std::size_t>(count > 0 ? count : 0),
        "more daily records than given");
  for (std::size_t i = 0; i < daily.size(); ++i)
    Check(pendrel::EncodeBrokerDailyRecord(daily[i]) == records.substr(i * daily_size, daily_size),
          "a daily record encoded to other bytes");
  const auto sync = Lines(pendrel::BrokerSyncDailyText(daily));
  Check(sync.size() == daily.size() + 1 && sync[0] == "//INTRADAY\r",
        "the synchronous text's lines");
  const auto async = Lines(pendrel::BrokerAsyncDailyText(daily));
  Check(async.size() == daily.size(), "the asynchronous text's lines");
  for (std::size_t i = 0; i < daily.size(); ++i) {
    CheckDateText(sync[i + 1], daily[i].Date);
    CheckDateText(async[i], daily[i].Date);
  }

  const auto intraday = pendrel::DecodeBrokerIntradayRecords(records, count);
  constexpr std::size_t intraday_size = pendrel::platform::kBrokerIntradayRecordSize;
  Check(intraday.size() <= records.size() / intraday_size &&
            intraday.size() <= static_cast<std::size_t>(count > 0 ? count : 0),
        "more intraday records than given");
  for (std::size_t i = 0; i < intraday.size(); ++i) {
    const pendrel::TBrokerIntradayBar& bar = intraday[i];
    // Bytes 40..43 of a record are unused and encode as zeros.
    std::string given = records.substr(i * intraday_size, intraday_size);
    given.replace(40, 4, 4, '\0');
    Check(pendrel::EncodeBrokerIntradayRecord(bar) == given,
          "an intraday record encoded to other bytes");
    const std::string line = pendrel::BrokerIntradayLine(bar);
    Check(line.find('\n') == std::string::npos && line.find('\r') == std::string::npos,
          "an intraday line holds a line break");
    const std::int64_t seconds =
        std::int64_t{bar.Date} * 86400 + std::int64_t{bar.Minutes} * 60 + 8 * 3600;
    const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    CheckDateText(line, days);
    int hour = -1, minute = -1, second = -1;
    const std::size_t blank = line.find(' ');
    Check(blank != std::string::npos &&
              std::sscanf(line.c_str() + blank, "%d:%d:%d", &hour, &minute, &second) == 3,
          "an intraday line without its clock");
    Check(hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second == 0,
          "a clock out of range");
    Check(hour * 60 + minute == static_cast<int>(seconds - days * 86400) / 60,
          "the clock is not the bar's");
  }
  return 0;
}
