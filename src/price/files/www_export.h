#pragma once
// The WWW export of a price history: a file of 175-byte records, no header,
// little-endian. One record per bar (kind 1) with its prices, four
// exponential averages of the Close and the Close's deviation from each,
// then one record (kind 0) per open trading day or bar slot after the last
// bar, at most 1200 of them, which repeat the last bar's values with their
// own moment and positions.
//
//   offset size
//     0    10  moment, 80-bit extended, Julian centuries (UT)
//    10     1  kind: 1 bar, 0 future slot
//    11    24  Open, High, Low, Close, 6-byte reals
//    35    12  reserved, zeros
//    47    24  averages over 10, 50, 100, 500 bars, 6-byte reals
//    71    24  deviations from them in per cent, 6-byte reals
//    95    40  ten singles, geocentric longitudes (body 0: the mean Sun)
//   135    40  ten singles, heliocentric longitudes (body 1: 1e10)
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "astro_kernel/time/trade_time.h"

namespace pendrel {

class TTime_Set;

inline constexpr std::size_t kWWWRecordSize = 175;
inline constexpr std::int32_t kWWWFutureSlots = 1200;
// The averaging windows, and the bar numbers up to which each deviation is 0.
inline constexpr std::array<std::int32_t, 4> kWWWAverageBars{10, 50, 100, 500};
inline constexpr std::array<std::int32_t, 4> kWWWDeviationFrom{5, 25, 50, 250};

struct TWWWRecord {
  double Moment = 0;
  std::uint8_t Kind = 0;
  double Open = 0, High = 0, Low = 0, Close = 0;
  std::array<double, 4> Average{};
  std::array<double, 4> Deviation{};
  std::array<float, 10> Geocentric{};
  std::array<float, 10> Heliocentric{};
};

using TWWWBytes = std::array<std::uint8_t, kWWWRecordSize>;
TWWWBytes EncodeWWWRecord(const TWWWRecord& record);
TWWWRecord DecodeWWWRecord(const TWWWBytes& bytes);

// The trade-time record that decides which future slots are written: a copy
// of the program's default record, taken at start (StartWWWExport).
TTradeTime& WWWTradeTime();
void StartWWWExport();

class TInstrument {
 public:
  // Progress: the bar or future slot reached, every 5th one.
  using Progress = std::function<void(std::int32_t)>;
  // Writes the file of `history` through a temporary file (its folder made
  // when missing); `step` is the bar interval in Julian centuries. False,
  // with an old file left as it was, when it cannot be written or the
  // history has no bars.
  static bool WriteWWWFile(const std::string& file_name, const TTime_Set& history,
                           const Progress& progress, double step);
  // The position blocks of `record` from its moment and, for a bar (bar
  // number 1 and up), the averages and deviations carried in `record` from
  // the bar before.
  static void FillWWWRecord(TWWWRecord& record, std::int32_t bar_number);
};

}  // namespace pendrel
