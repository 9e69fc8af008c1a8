#pragma once
// One clock for the windows' timers, display times and step waits. A test
// replaces it with a clock it moves by hand (TestClock), so nothing in a test
// waits for real time: timers fire as the test clock passes their periods,
// and a wait only moves the clock.
#include <QObject>
#include <cstdint>
#include <functional>

class QTimer;

namespace pendrel::platform {

// Milliseconds on a monotonic clock (the test clock's time while one lives).
std::int64_t NowMs();
// The computer's clock: milliseconds since 1970-01-01 0:00 UTC. While a
// TestClock lives it is the wall time that clock was set to, moved on as the
// clock moves.
std::int64_t WallClockMs();
// Waits `ms` milliseconds without letting events run; with a test clock it
// moves that clock forward instead (timers do not fire during the wait, as
// they would not while the real program waits).
void SleepMs(int ms);

// A timer in the manner of the class library's: an interval, an enabled
// switch and one handler. Changing the interval of a running timer starts its
// period afresh. An interval of 0 or less never fires.
class TTimer : public QObject {
  Q_OBJECT

 public:
  explicit TTimer(QObject* parent = nullptr);
  ~TTimer() override;

  int Interval() const { return interval_; }
  void SetInterval(int ms);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> OnTimer;

 private:
  friend class TestClock;
  void Restart();
  void Fire();

  QTimer* qt_timer_;
  int interval_ = 1000;
  bool enabled_ = false;
  std::int64_t due_ = 0;  // next firing on the test clock
};

// While a TestClock lives, NowMs reads its time, SleepMs moves it, and every
// TTimer runs on it. Only one lives at a time.
class TestClock {
 public:
  explicit TestClock(std::int64_t start_ms = 0);
  ~TestClock();
  TestClock(const TestClock&) = delete;
  TestClock& operator=(const TestClock&) = delete;

  std::int64_t Now() const { return now_; }
  // The wall time (ms since 1970 UTC) that WallClockMs gives now; it moves
  // with Advance and SleepMs. At first the computer's clock at creation.
  void SetWallClock(std::int64_t utc_ms) { wall_offset_ = utc_ms - now_; }
  std::int64_t WallClock() const { return now_ + wall_offset_; }
  // Moves the time forward by `ms`, firing on the way every timer whose
  // period ends, in order of time (timers due at one moment in creation
  // order). A handler may start, stop or delete timers.
  void Advance(std::int64_t ms);

  // Called by SleepMs after the clock moved by the wait, with the new time;
  // a test uses it to act in the middle of a loop that waits step by step.
  std::function<void(std::int64_t now)> OnSleep;

 private:
  friend void SleepMs(int ms);
  std::int64_t now_;
  std::int64_t wall_offset_;
};

}  // namespace pendrel::platform
