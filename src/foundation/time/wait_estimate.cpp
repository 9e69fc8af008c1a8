/*
 * Turns progress counts and clock readings into a remaining-time text by assuming the rest of a
 * run goes at the average pace so far.
 */
#include "foundation/time/wait_estimate.h"

#include <algorithm>

#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "platform/timers.h"

namespace pendrel {

std::int64_t EstimateStartMs() {
  return std::max<std::int64_t>(platform::NowMs(), 1);
}

std::optional<std::string> WaitEstimateText(std::int64_t start_amount, std::int64_t total,
                                            std::int64_t start_ms, std::int64_t done,
                                            std::int64_t now_ms) {
  if (start_ms == 0) return std::nullopt;
  const std::int64_t elapsed = now_ms - start_ms;
  if (elapsed == 0 || done == start_amount) return std::string();
  // Milliseconds per finished unit: from 0, 20 of 100 units in 5000 ms give 250, so the 80 left
  // take 20 s.
  const long double rate =
      static_cast<long double>(elapsed) / static_cast<long double>(done - start_amount);
  const long double remaining_s = static_cast<long double>(total - done) * rate / 1000;
  return "Wait about " + PeriodToStr(0, remaining_s / 86400);
}

void TWaitAbout::Start(std::int64_t start_amount, std::int64_t total) {
  start_amount_ = start_amount;
  total_ = total;
  start_ms_ = EstimateStartMs();
  text_.clear();
}

void TWaitAbout::Text(std::int64_t done) {
  // A null result keeps the previous text, while an empty string replaces it, so the two must stay
  // distinct.
  if (auto text = WaitEstimateText(start_amount_, total_, start_ms_, done, platform::NowMs()))
    text_ = LeftShort(*text, kMaxText);
}

}  // namespace pendrel
