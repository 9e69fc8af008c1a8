#pragma once
// The remaining-time estimate of long runs ("Wait about 3h12m:5s"), timed on
// the platform clock (platform/timers.h), which tests replace.
#include <cstdint>
#include <optional>
#include <string>

namespace pendrel {

// The start time of an estimate: the platform clock's milliseconds, never 0
// (0 marks "no estimate running").
std::int64_t EstimateStartMs();

// The estimate after `done` units of a run of `total` that began at
// `start_amount` and `start_ms`: nothing (the text stays as it was) when no
// estimate runs (start_ms 0); an empty text when no time has passed or
// nothing was done yet; otherwise "Wait about " and the remaining time as a
// period text.
std::optional<std::string> WaitEstimateText(std::int64_t start_amount, std::int64_t total,
                                            std::int64_t start_ms, std::int64_t done,
                                            std::int64_t now_ms);

// A free-standing estimate (runs that show no progress window).
class TWaitAbout {
 public:
  static constexpr std::size_t kMaxText = 100;

  // Takes the amounts and the current time and empties the text.
  void Start(std::int64_t start_amount, std::int64_t total);
  // Recomputes the text after `done` units (at most 100 characters).
  void Text(std::int64_t done);
  const std::string& GetText() const { return text_; }

 private:
  std::int64_t start_amount_ = 0;
  std::int64_t total_ = 0;
  std::int64_t start_ms_ = 0;
  std::string text_;
};

}  // namespace pendrel
