// The bar and axis lookups search outward from a proportional guess; on a
// history with nights, weekends and long gaps the guess lies far off. Each
// lookup must give what a scan from the guess gives, which the reference
// scans below spell out (the axis entry at or before a moment, which must
// not hang on the guess, by a plain scan of the whole axis).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

bool Encloses(double a, double b, double m) {
  return (m - a) * (m - b) <= 0;
}

std::int32_t ScanAxis(const TTime_Set& h, std::uint8_t mode, double m) {
  const std::int32_t k = h.TimeAxis.Count();
  if (k < 2) return 1;
  auto at = [&h](std::int32_t i) { return h.TimeAxis.Get(i); };
  if (mode == 0) {
    std::int32_t best = 1;
    for (std::int32_t i = 2; i <= k - 1; ++i)
      if (std::fabs(m - at(i)) < std::fabs(m - at(best))) best = i;
    return best;
  }
  if (mode != 1 || at(1) >= m) return 1;
  if (at(k - 1) <= m) return k - 1;
  // The last entry at or before the moment.
  std::int32_t last = 1;
  for (std::int32_t i = 2; i <= k - 1; ++i)
    if (at(i) <= m) last = i;
  return last;
}

std::int32_t ScanBarAtTime(const TTime_Set& h, std::uint8_t mode, double m) {
  const std::int32_t n = h.BarCount();
  if (n == 0 || m <= h.FirstBarTime) return 1;
  if (m >= h.LastBarTime) return n;
  auto at = [&h](std::int32_t i) { return h.Bar(i)->Moment; };
  const std::int32_t g = std::clamp(ValueToPixel(1, n, h.FirstBarTime, h.LastBarTime, m), 1, n);
  if (m == at(g)) return g;
  if (m > at(g)) {
    for (std::int32_t i = g; i <= n - 1; ++i) {
      if (!Encloses(at(i), at(i + 1), m)) continue;
      if (mode == 0) return std::fabs(m - at(i + 1)) <= std::fabs(m - at(i)) ? i + 1 : i;
      if (mode == 1) return m == at(i + 1) ? i + 1 : i;
    }
  } else {
    for (std::int32_t i = g; i >= 2; --i) {
      if (!Encloses(at(i - 1), at(i), m)) continue;
      if (mode == 0) return std::fabs(m - at(i - 1)) <= std::fabs(m - at(i)) ? i - 1 : i;
      if (mode == 1) return m == at(i) ? i : i - 1;
    }
  }
  return 1;
}

std::int32_t ScanNearestBar(const TTime_Set& h, std::uint8_t clamp, double m) {
  const std::int32_t n = h.BarCount();
  if (n == 0) return -1;
  auto at = [&h](std::int32_t i) { return h.Bar(i)->Moment; };
  const std::int32_t g = ValueToPixel(1, n, h.FirstBarTime, h.LastBarTime, m);
  if (g < 1 || g > n) return clamp == 1 ? std::clamp(g, 1, n) : -1;
  std::int32_t a = -1, b = -1;
  const bool forward = m >= at(g);
  if (forward) {
    for (std::int32_t i = std::max(std::min(g, n - 1), 1); i <= n - 1 && a < 0; ++i)
      if (Encloses(at(i), at(i + 1), m)) a = i, b = i + 1;
  } else {
    for (std::int32_t i = g; i >= 2 && a < 0; --i)
      if (Encloses(at(i - 1), at(i), m)) a = i - 1, b = i;
  }
  if (a < 0 || h.Bar(a)->Fields[kClose] == -1 || h.Bar(b)->Fields[kClose] == -1) return -1;
  const double da = std::fabs(m - at(a)), db = std::fabs(m - at(b));
  const std::int32_t c = forward ? (db <= da ? b : a) : (da <= db ? a : b);
  const double s = h.MeanStep;
  if (std::fabs((m - at(a)) * (m - at(b))) < s * s / 1000) return c;
  if (h.BarSession(a) != h.BarSession(b) || std::fabs(at(b) - at(a)) > 1.5 * s ||
      std::fabs(m - at(c)) > 1.5 * s)
    return -1;
  return c;
}

class LookupSearch : public test::ProgramStateTest {};

TEST_F(LookupSearch, EveryLookupGivesWhatTheScanGives) {
  struct Case {
    const char* name;
    std::vector<double> steps_in_days;  // drawn from, one a bar
    int bars;
  } cases[] = {
      {"even days", {1}, 200},
      {"minutes with nights and weekends", {1.0 / 1440, 1.0 / 1440, 1.0 / 1440, 0.7, 2.7}, 400},
      {"a long gap", {1, 1, 1, 1, 1, 1, 1, 1, 1, 400}, 300},
      {"three bars", {1, 5}, 3},
  };
  std::mt19937 random(11);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TTime_Set h(1000, DayInCenturies);
    double t = DateToCenturies(2001, 1, 1, 16);
    std::vector<double> asked;
    for (int i = 0; i < c.bars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = t;
      bar->Fields[kClose] = i % 17 == 5 ? -1 : 100;  // -1 marks a hole
      ASSERT_TRUE(h.AddBar(std::move(bar)));
      const double step = c.steps_in_days[random() % c.steps_in_days.size()] * DayInCenturies;
      // On a bar, half-way to the next (a tie), and a quarter past it.
      asked.insert(asked.end(), {t, t + step / 2, t + step / 4, t - step / 3});
      t += step;
    }
    asked.insert(asked.end(),
                 {t + 100 * DayInCenturies, asked.front() - 100 * DayInCenturies, std::nan("")});
    h.ComputeTimeRange();
    h.TimeAxis.Add(kMissing);
    for (int i = 1; i <= h.BarCount(); ++i) h.TimeAxis.Add(h.Bar(i)->Moment);
    for (double m : asked) {
      for (std::uint8_t mode : {0, 1, 2}) {
        EXPECT_EQ(h.TimeToAxisIndex(mode, m), ScanAxis(h, mode, m)) << m << " mode " << +mode;
        EXPECT_EQ(h.BarIndexAtTime(mode, m), ScanBarAtTime(h, mode, m)) << m << " mode " << +mode;
      }
      for (std::uint8_t clamp : {0, 1})
        EXPECT_EQ(h.NearestBarIndex(clamp, m), ScanNearestBar(h, clamp, m)) << m;
    }
  }
}

}  // namespace
}  // namespace pendrel
