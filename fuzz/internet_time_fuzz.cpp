// The time server's answer: the input is the line a daytime server sends.
// Every field reads as a number or -1; a complete answer converts to a
// finite moment and, in any zone of the input's first byte, to a local date
// and time with the fields in their ranges, and the comparison text with
// the computer's clock is made.
#include <cmath>
#include <cstdint>
#include <string>

#include "astrology/chart_data/internet_time.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const double zone = static_cast<int>(data[0]) / 8.0 - 16;  // -16 .. +15.875 hours
  const std::string answer(pendrel::fuzz::Bytes(data + 1, size - 1));
  const pendrel::TInternetTime time = pendrel::ParseDaytimeAnswer(answer);
  Check(pendrel::ParseDaytimeAnswer(answer) == time, "an answer reads differently a second time");
  if (!time.Complete()) return 0;
  const pendrel::TInternetTime normal = pendrel::NormalizedInternetTime(time);
  const double moment = pendrel::InternetTimeMoment(time);
  Check(std::isfinite(moment), "a complete answer gives no finite moment");
  const pendrel::TLocalDateTime local = pendrel::InternetTimeToLocal(time, zone);
  Check(normal.Month >= 1 && normal.Month <= 12 && normal.Day >= 1 && normal.Day <= 31 &&
            normal.Hour >= 0 && normal.Hour <= 23 && normal.Minute >= 0 && normal.Minute <= 59 &&
            normal.Second >= 0 && normal.Second <= 59,
        "a normalized field out of its range");
  Check(local.Month >= 1 && local.Month <= 12 && local.Day >= 1 && local.Day <= 31 &&
            local.PackedTime >= 0 && local.PackedTime < 24,
        "a local field out of its range");
  const std::string text = pendrel::ClockComparisonText(time, moment);
  Check(!text.empty(), "no comparison text");
  return 0;
}
