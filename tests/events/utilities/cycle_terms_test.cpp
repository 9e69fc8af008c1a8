/*
 * Checks how a moment or a bar index is turned into the cosine and sine of a harmonic's angle,
 * counted from the cycle's origin. The same cases run through the time and the bar function, so
 * both must agree on angle and sign. The remaining tests cover refusal without a usable period or
 * moment, and clearing of the harmonics.
 */
#include "events/utilities/cycle_terms.h"

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

TEST(CycleTerms, BasisIsCosineAndSineOfTheHarmonicsAngle) {
  TCycleRecord time;
  time.Period = 8;  // days
  time.Origin = 1.5;
  TCycleRecord bars;
  bars.Kind = kCycleByBar;
  bars.Period = 20;
  bars.Origin = 5;
  struct Case {
    const char* name;
    int h;
    double periods;  // from the origin
    double phase;
    double x, y;
  };
  const Case cases[] = {
      {"at the origin", 1, 0, 0, 1, 0},
      {"a quarter on", 1, 0.25, 0, 0, 1},
      {"half way", 1, 0.5, 0, -1, 0},
      {"second harmonic a quarter on", 2, 0.25, 0, -1, 0},
      {"phase of 90 degrees at the origin", 1, 0, 90, 0, 1},
      {"before the origin", 1, -0.25, 0, 0, -1},
      {"many periods on", 3, 1000.25, 0, 0, -1},
  };
  // The angle is 360 times harmonic times periods, plus the phase. Harmonic 3 at 1000.25 periods
  // leaves 270 degrees after whole turns, hence (0, -1).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double x = 9, y = 9;
    ASSERT_TRUE(
        CycleBasisByTime(time, c.h, time.Origin + c.periods * 8 * DayInCenturies, c.phase, x, y));
    EXPECT_NEAR(x, c.x, 1e-6);
    EXPECT_NEAR(y, c.y, 1e-6);
    ASSERT_TRUE(
        CycleBasisByBar(bars, c.h, static_cast<std::int32_t>(5 + c.periods * 20), c.phase, x, y));
    EXPECT_NEAR(x, c.x, 1e-9);
    EXPECT_NEAR(y, c.y, 1e-9);
  }
}

TEST(CycleTerms, NoBasisWithoutAPeriodOrAMoment) {
  TCycleRecord r;
  double x = 5, y = 5;
  // A refusal also sets both outputs to 0, replacing the 5 they held.
  EXPECT_FALSE(CycleBasisByTime(r, 1, 1.0, 0, x, y));  // period 0
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  r.Period = 10;
  EXPECT_FALSE(CycleBasisByTime(r, 1, kMissing, 0, x, y));
  r.Kind = kCycleByBar;
  r.Period = 0;
  EXPECT_FALSE(CycleBasisByBar(r, 1, 7, 0, x, y));
}

TEST(CycleTerms, ClearEmptiesTheHarmonicsOnly) {
  TCycleRecord r;
  r.Kind = kCycleByMetricTime;
  r.Period = 3;
  r.Origin = 7;
  r.ObjectA = 4;
  r.Harmonics[0] = {0.5f, -0.25f, 1};
  r.Harmonics[11] = {1, 1, 12};
  CycleRecordClear(r);
  for (const TCycleHarmonic& h : r.Harmonics) EXPECT_EQ(h, TCycleHarmonic{});
  EXPECT_EQ(r.Kind, kCycleByMetricTime);
  EXPECT_EQ(r.Period, 3);
  EXPECT_EQ(r.Origin, 7);
  EXPECT_EQ(r.ObjectA, 4);
}

}  // namespace
}  // namespace pendrel
