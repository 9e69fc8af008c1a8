#pragma once
// Ends a program-level test with status 3 when it does not end in time (a
// modal window nobody answers, a loop that never ends): the test programs
// run the real event loop, where a hang would block CI until its time-out.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class TTestWatchdog {
 public:
  // `doing`, when given, names what the test was at; it is called from the
  // watchdog's own thread.
  TTestWatchdog(std::string test, std::chrono::seconds limit,
                std::function<std::string()> doing = {})
      : thread_([this, test = std::move(test), limit, doing = std::move(doing)] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return finished_; })) {
            const std::string at = doing ? ", in " + doing() : std::string();
            std::fprintf(stderr, "%s: FAILED: no end after %lld s%s\n", test.c_str(),
                         static_cast<long long>(limit.count()), at.c_str());
            std::_Exit(3);
          }
        }) {}
  ~TTestWatchdog() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    thread_.join();
  }
  TTestWatchdog(const TTestWatchdog&) = delete;
  TTestWatchdog& operator=(const TTestWatchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};
