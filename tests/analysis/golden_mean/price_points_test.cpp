#include "analysis/golden_mean/price_points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "foundation/chart/name_tables.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;

class PricePointsTest : public test::ProgramStateTest {
 protected:
  // `count` bars `step_days` apart from the moment `first`.
  void Bars(double first, int count, double step_days = 1) {
    for (int i = 0; i < count; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * step_days * kDay;
      bar->Fields[kClose] = 100 + i;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.AfterLoad();
  }
  std::string Date(std::int32_t bar) const {
    std::string text;
    history_.TimeToText(0, false, history_.Bar(bar)->Moment, false, true, false, text);
    return text;
  }

  TTime_Set history_{5000, DayInCenturies};
  TPointList points_;
};

TEST_F(PricePointsTest, FewerThanTwoBarsGiveNoEvents) {
  Bars(DateToCenturies(2020, 1, 24, 0), 1);
  for (int kind = 1; kind < kPointListKinds; ++kind) {
    SCOPED_TRACE(PointListNames()[static_cast<std::size_t>(kind)]);
    ComputePointList(history_, static_cast<TPointListKind>(kind), points_);
    EXPECT_TRUE(points_.Bars.empty());
  }
  ComputePointList(history_, TPointListKind::AllPoints, points_);
  ASSERT_EQ(points_.Bars.size(), 1u);
  EXPECT_EQ(points_.Texts[0], Date(1));
  EXPECT_EQ(PointListNames()[6], "Jup  Change");
}

// Moon phases of January 2020 (UT), from the published almanac tables:
// first quarter 3 Jan 04:45, full moon 10 Jan 19:21, last quarter 17 Jan
// 12:58, new moon 24 Jan 21:42.
TEST_F(PricePointsTest, DailyBarsOverALunationGiveEachPhaseOnce) {
  Bars(DateToCenturies(2020, 1, 1, 0), 30);
  ComputePointList(history_, TPointListKind::MoonQuarter, points_);
  const std::vector<std::pair<std::int32_t, std::string>> expected = {
      {3, "2-Quarter : "}, {10, "Full Moon : "}, {17, "3-Quarter : "}, {24, "New Moon : "}};
  ASSERT_EQ(points_.Bars.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].second);
    EXPECT_EQ(points_.Bars[i], expected[i].first);
    EXPECT_EQ(points_.Texts[i], expected[i].second + Date(expected[i].first));
  }

  // The new moon alone, on the earlier of its two bars; the full moon,
  // where the arc also changes sign, is not taken.
  ComputePointList(history_, TPointListKind::NewMoon, points_);
  ASSERT_EQ(points_.Bars.size(), 1u);
  EXPECT_EQ(points_.Bars[0], 24);
  EXPECT_EQ(points_.Texts[0], "New Moon: " + Date(24));
  // The kernel's conjunction lies between that bar and the next.
  const TBodyLongitude longitude = HistoryBodyLongitude(history_);
  const auto arc = [&](double t) { return ArcDifference(longitude(0, t), longitude(1, t)); };
  double lo = history_.Bar(24)->Moment, hi = history_.Bar(25)->Moment;
  ASSERT_LT(arc(lo) * arc(hi), 0);
  for (int i = 0; i < 40; ++i) {
    const double mid = (lo + hi) / 2;
    (arc(lo) * arc(mid) <= 0 ? hi : lo) = mid;
  }
  EXPECT_NEAR((lo - DateToCenturies(2020, 1, 24, 21 + 42 / 60.0)) / kDay * 24 * 60, 0, 3);
}

TEST_F(PricePointsTest, BarsMoreThanSixDaysApartGiveNoQuarter) {
  Bars(DateToCenturies(2020, 1, 1, 0), 20, 6.01);
  ComputePointList(history_, TPointListKind::MoonQuarter, points_);
  EXPECT_TRUE(points_.Bars.empty());
  history_.ClearBars();
  Bars(DateToCenturies(2020, 1, 1, 0), 20, 6);
  ComputePointList(history_, TPointListKind::MoonQuarter, points_);
  EXPECT_FALSE(points_.Bars.empty());
}

// A body whose motion at bar i over 0.1 day is speeds[i - 1] degrees.
TBodyLongitude Moving(const std::vector<double>& speeds, double first, int* asked_body) {
  return [speeds, first, asked_body](int body, double t) {
    *asked_body = body;
    const double days = (t - first) / kDay;
    const auto bar = static_cast<std::size_t>(std::floor(days + 1e-6));
    const bool later = days - static_cast<double>(bar) > 0.05;
    return 100.0 + (later ? speeds[bar] : 0.0);
  };
}

TEST_F(PricePointsTest, StationsAreSignChangesOfTheSpeed) {
  const double first = DateToCenturies(2021, 3, 1, 0);
  Bars(first, 7);
  // A zero speed at either bar gives no station.
  const std::vector<double> speeds = {1, 0, -1, -1, 1, -1, -1};
  struct Case {
    TPointListKind kind;
    int body;
  };
  for (const Case c :
       {Case{TPointListKind::MercuryChange, 2}, Case{TPointListKind::JupiterChange, 5},
        Case{TPointListKind::SaturnChange, 6}}) {
    const std::string& name = PlanetShortNames()[static_cast<std::size_t>(c.body)];
    SCOPED_TRACE(c.body);
    int asked = -1;
    ComputePointList(history_, c.kind, points_, Moving(speeds, first, &asked));
    EXPECT_EQ(asked, c.body);
    ASSERT_EQ(points_.Bars.size(), 2u);
    EXPECT_EQ(points_.Bars[0], 4);
    EXPECT_EQ(points_.Texts[0], name + "->D: " + Date(4));
    EXPECT_EQ(points_.Bars[1], 5);
    EXPECT_EQ(points_.Texts[1], name + "->R: " + Date(5));
  }
  EXPECT_EQ(PlanetShortNames()[2], "\xcc\xe5\xf0\xea.");  // "Мерк." in code page 1251
}

// Mercury turned retrograde on 30 January 2021 at 15:52 UT and direct on
// 21 February 2021 at 00:52 UT (published almanac tables).
TEST_F(PricePointsTest, MercuryStationsFromTheKernel) {
  Bars(DateToCenturies(2021, 1, 20, 0), 40);
  ComputePointList(history_, TPointListKind::MercuryChange, points_);
  ASSERT_EQ(points_.Bars.size(), 2u);
  EXPECT_EQ(points_.Bars[0], 11);  // 30 January
  EXPECT_EQ(points_.Texts[0], PlanetShortNames()[2] + "->R: " + Date(11));
  // Within an hour of midnight: the bar of 20 or of 21 February.
  EXPECT_NEAR(points_.Bars[1], 33, 1);
  EXPECT_EQ(points_.Texts[1], PlanetShortNames()[2] + "->D: " + Date(points_.Bars[1]));
}

}  // namespace
}  // namespace pendrel
