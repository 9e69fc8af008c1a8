// Price lines of a data-feed download. The input read as raw bar records
// (seven doubles each) must give a header and one line per bar, none over
// 255 characters, whatever the values. Read as a compact description of a
// plausible download (bars minutes or days apart, whole cents from 1.00), the
// lines must read back through the program's own text reader as the same
// bars.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/time/calendar.h"
#include "fuzz_support.h"
#include "price/feeds/data_feed.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

using pendrel::fuzz::Check;

namespace {

constexpr std::size_t kMaxBars = 64;

void CheckRawLines(const std::uint8_t* data, std::size_t size) {
  pendrel::TLBarList bars;
  constexpr std::size_t record = 7 * sizeof(double);
  for (std::size_t at = 0; at + record <= size && bars.Items.size() < kMaxBars; at += record) {
    std::array<double, 7> v{};
    std::memcpy(v.data(), data + at, record);
    pendrel::TLBarRecord bar;
    bar.Time = v[0];
    bar.Open = v[1];
    bar.High = v[2];
    bar.Low = v[3];
    bar.Close = v[4];
    bar.Volume = v[5];
    bar.OpenInt = v[6];
    bars.Add(bar);
  }
  const std::vector<std::string> lines = pendrel::FeedBarLines(bars);
  Check(bars.Count() < 2 ? lines.empty() : lines.size() == bars.Items.size() + 1, "lines per bar");
  for (const std::string& line : lines) Check(line.size() <= 255, "a line over 255 characters");
}

std::uint16_t Word(const std::uint8_t* at) {
  return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void CheckReadBack(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return;
  const bool intraday = (data[0] & 1) != 0;
  // A step of 1..300 minutes (intraday lines carry the clock) or 1..7 days.
  const double unit = intraday ? pendrel::DayInCenturies / 1440 : pendrel::DayInCenturies;
  const int max_steps = intraday ? 300 : 7;
  pendrel::TLBarList bars;
  double steps = 0;
  constexpr std::size_t record = 10;
  for (std::size_t at = 1; at + record <= size && bars.Items.size() < kMaxBars; at += record) {
    steps += 1 + Word(data + at) % max_steps;
    pendrel::TLBarRecord bar;
    bar.Time = pendrel::DateToCenturies(2005, 3, 14, 10) + steps * unit;
    std::array<double, 4> prices{};
    for (std::size_t k = 0; k < 4; ++k) prices[k] = (100.0 + Word(data + at + 2 + 2 * k)) / 100;
    bar.Open = prices[0];
    bar.Close = prices[1];
    bar.High = std::max({prices[0], prices[1], prices[2]});
    bar.Low = std::min({prices[0], prices[1], prices[3]});
    bar.Volume = Word(data + at + 2);
    bars.Add(bar);
  }
  const std::vector<std::string> lines = pendrel::FeedBarLines(bars);
  if (lines.empty()) return;
  pendrel::TTime_Set history(200, unit);
  history.ExchangeZone = pendrel::T_TZ{};
  history.StandardOffset = 0;
  Check(history.ImportAsciiFile(pendrel::kFeedLinesMarker, &lines, 1e10, nullptr, false, 5, 0,
                                -1) == 0,
        "the feed's lines did not read");
  Check(history.BarCount() == bars.Count(), "bars lost or made on reading back");
  for (std::int32_t k = 1; k <= history.BarCount(); ++k) {
    const pendrel::TLBarRecord& bar = bars.Items[static_cast<std::size_t>(k - 1)];
    const pendrel::TSingle_Time_Set& read = *history.Bar(k);
    if (intraday) Check(std::fabs(read.Moment - bar.Time) < 1e-10, "a moment read back as another");
    Check(read.Fields[pendrel::kOpen] == bar.Open && read.Fields[pendrel::kHigh] == bar.High &&
              read.Fields[pendrel::kLow] == bar.Low && read.Fields[pendrel::kClose] == bar.Close &&
              read.Fields[pendrel::kVolume] == bar.Volume,
          "a value read back as another");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckRawLines(data, size);
  CheckReadBack(data, size);
  return 0;
}
