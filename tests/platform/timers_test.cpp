/*
 * Drives TTimer, SleepMs and the two time readings on a TestClock, so that time passes only when a
 * test calls Advance or SleepMs. Advance runs the handlers that fall due on the way, and each
 * handler reads in NowMs() the moment its own period ended, not the end of the whole advance.
 */
#include "platform/timers.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pendrel::platform {
namespace {

TEST(TestClockTimers, FireAtTheEndOfEachPeriodInOrderOfTime) {
  TestClock clock(1000);
  std::vector<std::pair<char, std::int64_t>> fired;
  TTimer a, b;
  a.SetInterval(300);
  b.SetInterval(500);
  a.OnTimer = [&] { fired.push_back({'a', NowMs()}); };
  b.OnTimer = [&] { fired.push_back({'b', NowMs()}); };
  a.SetEnabled(true);
  b.SetEnabled(true);
  clock.Advance(1000);
  // The end of the advance is included: b's second period ends exactly at 2000 and still fires.
  const std::vector<std::pair<char, std::int64_t>> expected = {
      {'a', 1300}, {'b', 1500}, {'a', 1600}, {'a', 1900}, {'b', 2000}};
  EXPECT_EQ(fired, expected);
  EXPECT_EQ(NowMs(), 2000);
}

TEST(TestClockTimers, NewIntervalRestartsThePeriodAndDisabledTimersStayQuiet) {
  TestClock clock;
  std::vector<std::int64_t> fired;
  TTimer t;
  t.SetInterval(400);
  t.OnTimer = [&] {
    fired.push_back(NowMs());
    t.SetInterval(100);  // as a repeating button does after its first repeat
  };
  t.SetEnabled(true);
  clock.Advance(650);
  // The first period ends at 400; the handler's 100 then counts from there, and 700 lies past 650.
  EXPECT_EQ(fired, (std::vector<std::int64_t>{400, 500, 600}));
  t.SetEnabled(false);
  clock.Advance(1000);
  EXPECT_EQ(fired.size(), 3u);
  // An interval of 0 keeps even an enabled timer quiet.
  t.SetInterval(0);
  t.SetEnabled(true);
  clock.Advance(1000);
  EXPECT_EQ(fired.size(), 3u);
}

TEST(TestClockTimers, HandlerMayDeleteItsTimer) {
  TestClock clock;
  auto t = std::make_unique<TTimer>();
  int count = 0;
  t->SetInterval(10);
  t->OnTimer = [&] {
    ++count;
    // Destroys the timer inside its own call, with 90 ms of the advance still to run.
    t.reset();
  };
  t->SetEnabled(true);
  clock.Advance(100);
  EXPECT_EQ(count, 1);
}

TEST(TestClockTimers, SleepMovesTheClockAndCallsTheHook) {
  TestClock clock(5);
  std::vector<std::int64_t> seen;
  clock.OnSleep = [&](std::int64_t now) { seen.push_back(now); };
  SleepMs(4);
  SleepMs(4);
  // A sleep of 0 does not call the hook.
  SleepMs(0);
  EXPECT_EQ(seen, (std::vector<std::int64_t>{9, 13}));
  EXPECT_EQ(NowMs(), 13);
}

TEST(TestClockTimers, TheWallClockIsSetAndMovesWithTheTestClock) {
  const std::int64_t before = WallClockMs();
  {
    TestClock clock(100);
    // At first the computer's time.
    EXPECT_GE(WallClockMs(), before);
    EXPECT_LT(WallClockMs() - before, 60'000);
    constexpr std::int64_t k2024 = 1'712'577'600'000;  // 2024-04-08 12:00 UTC
    clock.SetWallClock(k2024);
    clock.Advance(2000);
    SleepMs(500);
    EXPECT_EQ(WallClockMs(), k2024 + 2500);
  }
  // Would fail if the 2024 time outlived the TestClock.
  EXPECT_GE(WallClockMs(), before);
}

}  // namespace
}  // namespace pendrel::platform
