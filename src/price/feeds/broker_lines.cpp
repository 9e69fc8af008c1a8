/*
 * Turns packed broker records into bars, bars back into records, and bars into text price lines.
 * Decoding first limits the record count to what the buffer holds, then reads fields at fixed
 * offsets that the encoders mirror, so an offset must change on both sides. The text routines
 * share one number format and one date conversion; daily prices are rounded by size first,
 * intraday prices are not. Nothing is kept between calls.
 */
#include "price/feeds/broker_lines.h"

#include <cmath>

#include "foundation/files/byte_fields.h"
#include "foundation/text/number_text.h"
#include "platform/broker_library.h"

namespace pendrel {
namespace {

// Does no range check itself: the index must lie below the count from WholeRecords, and the
// pointer lasts only while the string is unchanged.
const std::uint8_t* RecordAt(const std::string& records, std::size_t index, std::size_t size) {
  return reinterpret_cast<const std::uint8_t*>(records.data()) + index * size;
}

std::size_t WholeRecords(const std::string& records, std::int32_t count, std::size_t size) {
  // A negative count must stop here, as the cast to size_t would make it huge. A count of 5 over
  // bytes for three and a half records gives 3.
  if (count <= 0) return 0;
  return std::min(static_cast<std::size_t>(count), records.size() / size);
}

struct TCivilDate {
  std::int64_t year;
  unsigned month, day;
};

// The proleptic Gregorian date of a day after 1970-01-01, in 64-bit
// arithmetic (H. Hinnant, "chrono-Compatible Low-Level Date Algorithms",
// civil_from_days): a service's day far from today, or one that the minutes
// of an intraday bar carry past the 32-bit range, keeps its own year instead
// of wrapping into a plausible one.
TCivilDate DateOfDays(std::int64_t days) {
  // Moves day zero to 1 March of year 0, so that a leap day ends its counted year. Day 0 gives z
  // 719468, era 4, day_of_era 135080, year_of_era 369, day_of_year 306 and month_from_march 10,
  // hence 1 January 1970.
  const std::int64_t z = days + 719468;
  // Division truncates toward zero, so negative days are shifted first to round down: z = -1 gives
  // era -1 and day_of_era 146096.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t day_of_era = z - era * 146097;
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const auto day = static_cast<unsigned>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  const auto month =
      static_cast<unsigned>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  // January and February belong to the counted year that began the March before, so they add one.
  return {year_of_era + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

std::vector<TBrokerDailyBar> DecodeBrokerDailyRecords(const std::string& records,
                                                      std::int32_t count) {
  constexpr std::size_t size = platform::kBrokerDailyRecordSize;
  std::vector<TBrokerDailyBar> bars(WholeRecords(records, count, size));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const std::uint8_t* at = RecordAt(records, i, size);
    TBrokerDailyBar& bar = bars[i];
    bar.Open = GetField<double>(at);
    bar.High = GetField<double>(at + 8);
    bar.Low = GetField<double>(at + 16);
    bar.Close = GetField<double>(at + 24);
    bar.Volume = GetField<std::int64_t>(at + 32);
    bar.Date = GetField<std::int32_t>(at + 40);
  }
  return bars;
}

std::vector<TBrokerIntradayBar> DecodeBrokerIntradayRecords(const std::string& records,
                                                            std::int32_t count) {
  constexpr std::size_t size = platform::kBrokerIntradayRecordSize;
  std::vector<TBrokerIntradayBar> bars(WholeRecords(records, count, size));
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const std::uint8_t* at = RecordAt(records, i, size);
    TBrokerIntradayBar& bar = bars[i];
    bar.Minutes = GetField<std::int32_t>(at);
    bar.Open = GetField<double>(at + 4);
    bar.High = GetField<double>(at + 12);
    bar.Low = GetField<double>(at + 20);
    bar.Close = GetField<double>(at + 28);
    bar.Volume = GetField<std::int32_t>(at + 36);
    // Bytes 40 to 43, between Volume and Date, are not read; the encoder leaves them zero.
    bar.Date = GetField<std::int32_t>(at + 44);
  }
  return bars;
}

std::string EncodeBrokerDailyRecord(const TBrokerDailyBar& bar) {
  std::string bytes(platform::kBrokerDailyRecordSize, '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
  PutField(at, bar.Open);
  PutField(at + 8, bar.High);
  PutField(at + 16, bar.Low);
  PutField(at + 24, bar.Close);
  PutField(at + 32, bar.Volume);
  PutField(at + 40, bar.Date);
  return bytes;
}

std::string EncodeBrokerIntradayRecord(const TBrokerIntradayBar& bar) {
  std::string bytes(platform::kBrokerIntradayRecordSize, '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(bytes.data());
  PutField(at, bar.Minutes);
  PutField(at + 4, bar.Open);
  PutField(at + 12, bar.High);
  PutField(at + 20, bar.Low);
  PutField(at + 28, bar.Close);
  PutField(at + 36, bar.Volume);
  PutField(at + 44, bar.Date);
  return bytes;
}

// 123.45678 is below 1000, so it keeps 3 decimals and becomes 123.457. Negative values pass the
// first test and keep 7; NaN fails each test and stays NaN.
double RoundByMagnitude(double x) {
  const int decimals = x < 0.1      ? 7
                       : x < 1      ? 6
                       : x < 10     ? 5
                       : x < 100    ? 4
                       : x < 1000   ? 3
                       : x < 10000  ? 2
                       : x < 100000 ? 1
                                    : 0;
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(x * scale) / scale;
}

std::string BrokerNumberText(double x) {
  return StrFormat("%.15g", x);
}

std::string BrokerDateText(std::int32_t days) {
  const TCivilDate d = DateOfDays(days);
  return StrFormat("%02u/%02u/%04lld", d.month, d.day, static_cast<long long>(d.year));
}

std::string BrokerSyncDailyText(const std::vector<TBrokerDailyBar>& bars) {
  const auto price = [](double x) {
    // Narrowing to float comes before rounding, which then removes the float's tail: 1234.567
    // becomes about 1234.56702 and prints as 1234.57.
    return BrokerNumberText(RoundByMagnitude(static_cast<double>(static_cast<float>(x))));
  };
  std::string text = "//INTRADAY\r\n";
  for (const TBrokerDailyBar& bar : bars)
    text += BrokerDateText(bar.Date) + "   " + price(bar.Open) + "  " + price(bar.High) + "  " +
            price(bar.Low) + "  " + price(bar.Close) + "  " + std::to_string(bar.Volume) + "\r\n";
  return text;
}

std::string BrokerAsyncDailyText(const std::vector<TBrokerDailyBar>& bars) {
  const auto price = [](double x) { return BrokerNumberText(RoundByMagnitude(x)); };
  // Without bars the text stays empty, unlike the synchronous form, which still has its header.
  std::string text;
  for (const TBrokerDailyBar& bar : bars)
    text += BrokerDateText(bar.Date) + "    " + price(bar.Open) + " " + price(bar.High) + " " +
            price(bar.Low) + " " + price(bar.Close) + " " + std::to_string(bar.Volume) + "\r\n";
  return text;
}

// Date 0 and Minutes 1000 give 88800 seconds: day 1 with 2400 left, so the line starts 01/02/1970
// 00:40:00.
std::string BrokerIntradayLine(const TBrokerIntradayBar& bar) {
  // Whole seconds from 1970-01-01, the eight hours included, so the clock
  // text needs no rounding.
  const std::int64_t seconds = static_cast<std::int64_t>(bar.Date) * 86400 +
                               static_cast<std::int64_t>(bar.Minutes) * 60 + 8 * 3600;
  // Rounds down for moments before 1970 so that in_day stays within 0 to 86399: -1 second is day
  // -1 at 23:59:59.
  const std::int64_t day = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const std::int64_t in_day = seconds - day * 86400;
  const TCivilDate d = DateOfDays(day);
  return StrFormat("%02u/%02u/%04lld %02d:%02d:%02d", d.month, d.day,
                   static_cast<long long>(d.year), static_cast<int>(in_day / 3600),
                   static_cast<int>(in_day / 60 % 60), static_cast<int>(in_day % 60)) +
         " " + BrokerNumberText(bar.Open) + " " + BrokerNumberText(bar.High) + " " +
         BrokerNumberText(bar.Low) + " " + BrokerNumberText(bar.Close) + " " +
         std::to_string(bar.Volume);
}

}  // namespace pendrel
