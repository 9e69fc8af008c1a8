#include "platform/timers.h"

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace pendrel::platform {
namespace {

TestClock* g_clock = nullptr;

// Live timers in creation order; the test clock walks them.
std::vector<TTimer*>& LiveTimers() {
  static std::vector<TTimer*> timers;
  return timers;
}

}  // namespace

std::int64_t NowMs() {
  if (g_clock) return g_clock->Now();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {

std::int64_t SystemWallClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t WallClockMs() {
  if (g_clock) return g_clock->WallClock();
  return SystemWallClockMs();
}

void SleepMs(int ms) {
  if (ms <= 0) return;
  if (g_clock) {
    g_clock->now_ += ms;
    if (g_clock->OnSleep) {
      const auto on_sleep = g_clock->OnSleep;
      on_sleep(g_clock->now_);
    }
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TTimer::TTimer(QObject* parent) : QObject(parent), qt_timer_(new QTimer(this)) {
  connect(qt_timer_, &QTimer::timeout, this, [this] { Fire(); });
  LiveTimers().push_back(this);
}

TTimer::~TTimer() {
  auto& v = LiveTimers();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Restart();
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Restart();
}

void TTimer::Restart() {
  qt_timer_->stop();
  if (!enabled_ || interval_ <= 0) return;
  if (g_clock)
    due_ = g_clock->Now() + interval_;
  else
    qt_timer_->start(interval_);
}

void TTimer::Fire() {
  if (!enabled_ || !OnTimer) return;
  const auto handler = OnTimer;  // the handler may delete this timer
  handler();
}

TestClock::TestClock(std::int64_t start_ms)
    : now_(start_ms), wall_offset_(SystemWallClockMs() - start_ms) {
  g_clock = this;
  for (TTimer* t : LiveTimers()) t->Restart();
}

TestClock::~TestClock() {
  g_clock = nullptr;
  for (TTimer* t : LiveTimers()) t->Restart();
}

void TestClock::Advance(std::int64_t ms) {
  const std::int64_t target = now_ + std::max<std::int64_t>(ms, 0);
  for (;;) {
    TTimer* next = nullptr;
    for (TTimer* t : LiveTimers())
      if (t->enabled_ && t->interval_ > 0 && t->due_ <= target && (!next || t->due_ < next->due_))
        next = t;
    if (!next) break;
    now_ = std::max(now_, next->due_);
    next->due_ = now_ + next->interval_;
    next->Fire();
  }
  now_ = target;
}

}  // namespace pendrel::platform
