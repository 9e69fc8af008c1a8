// Fundamental series as events.
#include "astro_events/kinds/fundamental_events.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "events/fundamentals/fundamental_series.h"
#include "program_state.h"
#include "temp_dir.h"
#include "test_sky.h"

namespace pendrel {
namespace {

// Packs each pair as 16 raw bytes, x then y, with no header or separator, so two pairs give 32
// bytes.
std::string Records(const std::vector<std::pair<double, double>>& pairs) {
  std::string bytes;
  for (const auto& [x, y] : pairs)
    for (double v : {x, y}) {
      char b[8];
      std::memcpy(b, &v, 8);  // the test machine is little-endian, as the files are
      bytes.append(b, 8);
    }
  return bytes;
}

constexpr double kDay = DayInCenturies;
constexpr double kNow = 0.24;

// SetUp only writes the series files. A test has to call LoadFundamentals itself before an event
// can hold, which leaves the unloaded state open to testing.
class FundamentalEvents : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    // The trailing slash is needed because file names are appended to this string directly.
    const std::string folder = dir_.file(std::string(kFundamentalsFolder) + "/");
    std::filesystem::create_directories(folder);
    // Rate: -2 at now - 10 days, rising to 4 at now + 10 days.
    ASSERT_TRUE(test::WriteFileBytes(folder + "RATE.fnd",
                                     Records({{kNow - 10 * kDay, -2}, {kNow + 10 * kDay, 4}})));
    // Reports on 2000-01-03 and 2000-01-04 at 12:00; the first at 5, then 3.
    ASSERT_TRUE(test::WriteFileBytes(folder + "JOBS.fnd_d", "1/3/2000 5\n1/4/2000 3\n"));
  }
  // Drops the loaded series, so that the next test starts with none; FalseUntilTheSeriesAreLoaded
  // depends on that.
  void TearDown() override { FreeFundamentals(); }

  HitFields<48>& Event(test::TestSky& sky, int cm, const char* name) {
    auto& f = sky.Kind<48>(cm);
    f.F_1 = name;
    return f;
  }
};

TEST_F(FundamentalEvents, FalseUntilTheSeriesAreLoaded) {
  test::TestSky sky(kNow);
  Event(sky, 0, "RATE");
  EXPECT_FALSE(sky.Eval());
  // With nothing loaded the value stays 0, unlike the 1e10 of an unknown name once series are
  // loaded.
  EXPECT_EQ(sky.result.Value, 0);
  LoadFundamentals();
  EXPECT_TRUE(sky.Eval());
  // kNow lies midway between the two records, so the interpolated value is (-2 + 4) / 2 = 1.
  EXPECT_NEAR(static_cast<double>(sky.result.Value), 1, 1e-9);
}

TEST_F(FundamentalEvents, ValuesLogarithmsChangesAndIntervals) {
  LoadFundamentals();
  struct Case {
    const char* what;
    double lag_days;
    int form;      // F_6
    int interval;  // F_5
    double lo, hi;
    bool holds;
    double value;
  };
  // The rate rises 6 in 20 days, 0.3 a day. A lag of 5 days reads 1 - 1.5 = -0.5, a lag of -5
  // reads 2.5, and a lag of 20 falls before the first record.
  const std::vector<Case> cases = {
      {"value with a lag", 5, 0, 0, 0, 0, true, -0.5},
      {"logarithm", -5, 1, 0, 0, 0, true, std::log(2.5)},
      {"logarithm 0 is no event", 0, 1, 0, 0, 0, false, 0},
      {"logarithm of a negative value keeps it", 5, 1, 0, 0, 0, true, -0.5},
      {"change over the pair interval", 0, 2, 0, 0, 0, true, 6},
      {"inside, value equal to the lower end", 0, 0, 1, 1, 3, true, 1},
      {"inside, value outside", 0, 0, 1, 2, 3, false, 1e10},
      {"outside, value inside", 0, 0, 2, 0, 3, false, 1e10},
      {"outside, value outside", 0, 0, 2, 2, 3, true, 1},
      {"before the series", 20, 0, 0, 0, 0, false, 1e10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestSky sky(kNow);
    // Lower case on purpose: the name must match RATE.fnd whatever its case.
    auto& f = Event(sky, 0, "rate");
    f.F_2 = c.lag_days;
    f.F_6 = c.form;
    f.F_5 = c.interval;
    f.F_3 = c.lo;
    f.F_4 = c.hi;
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_NEAR(static_cast<double>(sky.result.Value), c.value, 1e-9);
  }

  test::TestSky sky(kNow);
  Event(sky, 0, "NOSUCH");
  EXPECT_FALSE(sky.Eval());
  EXPECT_EQ(sky.result.Value, 1e10);
}

TEST_F(FundamentalEvents, ReportsInsideTheBar) {
  LoadFundamentals();
  const double second = DateToCenturies(2000, 1, 4, 12);
  struct Case {
    const char* what;
    double bar;
    int form;  // F_7
    bool holds;
    double value;
    double moment;
  };
  // The fall's value is the size of the drop, 5 - 3 = 2, without a sign, and its moment is that of
  // the report, half a day after the bar's start.
  const std::vector<Case> cases = {
      {"the report's value at the bar's start", second, 0, true, 3, second},
      {"a fall", second - 0.5 * kDay, 2, true, 2, second},
      {"a fall asked as a rise", second - 0.5 * kDay, 1, false, 1e10, 1e10},
      {"no report in the bar", second + 0.5 * kDay, 0, false, 1e10, 1e10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestSky sky(c.bar);
    Event(sky, 1, "jobs").F_7 = c.form;
    EXPECT_EQ(sky.Eval(), c.holds);
    EXPECT_EQ(sky.result.Value, c.value);
    // The moments are in centuries, so 1e-12 is about 3 milliseconds.
    EXPECT_NEAR(sky.result.OutHit.Moment, c.moment, 1e-12);
  }
}

}  // namespace
}  // namespace pendrel
