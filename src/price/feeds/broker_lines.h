#pragma once
// The bars of the broker's history service as text price lines: the packed
// records decoded field by field, and the lines the broker window writes for
// its synchronous and asynchronous downloads.
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

struct TBrokerDailyBar {
  double Open = 0, High = 0, Low = 0, Close = 0;
  std::int64_t Volume = 0;
  std::int32_t Date = 0;  // days after 1970-01-01
};

struct TBrokerIntradayBar {
  std::int32_t Minutes = 0;  // time of day
  double Open = 0, High = 0, Low = 0, Close = 0;
  std::int32_t Volume = 0;
  std::int32_t Date = 0;  // days after 1970-01-01
};

// At most `count` records, and never more than `records` holds whole.
std::vector<TBrokerDailyBar> DecodeBrokerDailyRecords(const std::string& records,
                                                      std::int32_t count);
std::vector<TBrokerIntradayBar> DecodeBrokerIntradayRecords(const std::string& records,
                                                            std::int32_t count);
// The packed forms, as a back end hands them over.
std::string EncodeBrokerDailyRecord(const TBrokerDailyBar& bar);
std::string EncodeBrokerIntradayRecord(const TBrokerIntradayBar& bar);

// To 7 decimals below 0.1, 6 below 1, 5 below 10, 4 below 100, 3 below
// 1000, 2 below 10000, 1 below 100000, else to a whole number; ties to even.
double RoundByMagnitude(double x);
// Up to 15 significant digits, "." as separator.
std::string BrokerNumberText(double x);
// "mm/dd/yyyy" of a day after 1970-01-01.
std::string BrokerDateText(std::int32_t days);

// The text of a synchronous daily, weekly or monthly download: "//INTRADAY"
// and, per bar, the date, three blanks, then Open, High, Low, Close and
// Volume two blanks apart, each price kept as a single-precision number and
// rounded by magnitude; every line ends in CR LF.
std::string BrokerSyncDailyText(const std::vector<TBrokerDailyBar>& bars);
// The block of an asynchronous daily download: no header; the date, four
// blanks, then the prices rounded by magnitude and Volume one blank apart.
std::string BrokerAsyncDailyText(const std::vector<TBrokerDailyBar>& bars);
// One intraday line: "mm/dd/yyyy hh:nn:ss" of 1970-01-01 + date + minutes +
// eight hours, then Open, High, Low, Close and Volume one blank apart, the
// prices unrounded.
std::string BrokerIntradayLine(const TBrokerIntradayBar& bar);

}  // namespace pendrel
