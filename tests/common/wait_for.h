#pragma once
// Waiting in a test that runs the real event loop, on a real display or
// offscreen: a test waits for the state it checks (a window shown, active,
// on top, placed; a picture drawn; a file written), never for a number of
// turns of the event loop or a time. The wait returns as soon as the state
// holds; its limit (20 s) is only for a state that never comes, since a
// loaded machine's window manager or disk can take long to answer.
#include <QTest>
#include <chrono>
#include <functional>
#include <string>

namespace pendrel::test {

inline constexpr std::chrono::milliseconds kStateWait{20000};

// Runs the event loop until `state` holds. Empty when it did; otherwise
// "<what> did not come within 20 s; seen: <seen()>", to be reported as the
// failure.
inline std::string WaitFor(const std::string& what, const std::function<bool()>& state,
                           const std::function<std::string()>& seen = {},
                           std::chrono::milliseconds limit = kStateWait) {
  if (QTest::qWaitFor(state, static_cast<int>(limit.count()))) return {};
  std::string failure =
      what + " did not come within " +
      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) + " s";
  if (seen) failure += "; seen: " + seen();
  return failure;
}

}  // namespace pendrel::test
