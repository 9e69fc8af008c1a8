// The per-bar table's astro records: the fill, the object switches, and the
// motions and crossings read back from the records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/fast_ephemeris/compact_ephemeris.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/lunar_day.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/time/planetary_hours.h"
#include "fake_progress.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "platform/text_codec.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

using test::FakeProgress;

constexpr double kHour = DayInCenturies / 24;

double Longitude(const TDynamicBar& bar, int n) {
  return Real6ToDouble(bar.Longitudes[static_cast<std::size_t>(n)]);
}

// A table of n bars `step` apart from `first`, New York in its standard
// zone.
std::unique_ptr<TFindDynamic> Table(double first, double step, int n) {
  auto table = std::make_unique<TFindDynamic>();
  table->SetTimeRange(first, first + (n - 1) * step);
  EXPECT_EQ(table->Reallocate(n), TReallocation::Done);
  table->History().TimeTick = step;
  table->History().StandardOffset = -5;
  return table;
}

void SwitchOn(TFindDynamic& table, std::initializer_list<int> objects) {
  table.ActiveObjects.fill(0);
  for (int k : objects) table.ActiveObjects[static_cast<std::size_t>(k)] = 1;
}

using BarAstroTest = test::ProgramStateTest;

TEST_F(BarAstroTest, KernelFillComputesTheSwitchedObjectsOfEveryBar) {
  auto table = Table(DateToCenturies(2024, 3, 4, 21), DayInCenturies, 20);
  SwitchOn(*table, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
  FakeProgress progress;
  ASSERT_TRUE(table->FillBars(false, false, &progress));
  EXPECT_TRUE(table->BarsFilled);
  EXPECT_EQ(progress.lines,
            (std::vector<std::string>{"", platform::Cp1251(u8"Пересчитываем Положения Планет")}));
  EXPECT_TRUE(progress.closed);
  // The gauge at -80, -10 and 60 (i + 10,000,000 divisible by 70), the
  // estimate at -70, 0 and 70 of bars -100..122.
  EXPECT_EQ(progress.gauge, (std::vector<std::int32_t>{9, 41, 72}));
  EXPECT_EQ(progress.estimates, (std::vector<std::int64_t>{31, 101, 171}));
  EXPECT_EQ(progress.estimate_total, 223);
  EXPECT_EQ(table->Bar(0)->Mark, -1.0);
  EXPECT_EQ(table->Bar(20)->Mark, 1.0);

  for (std::int32_t i = -kBarsBefore; i <= 20 + kBarsAfter; ++i) {
    const TDynamicBar& bar = *table->Bar(i);
    ASSERT_EQ(bar.Moment, table->TimeOfBar(i)) << i;
    for (int k = 15; k < 40; ++k) ASSERT_TRUE(IsMissing(Longitude(bar, k))) << i << " " << k;
    for (int k = 0; k <= 9; ++k) ASSERT_FALSE(IsMissing(Longitude(bar, k))) << i << " " << k;
    ASSERT_EQ(bar.HourRuler, 100);
    ASSERT_EQ(bar.LunarDay, 100);
  }
  // Bar 7 is the chart of its moment at the exchange, object for object.
  TChartRec chart;
  chart.ObjectFlags.fill(0);
  for (int k = 0; k <= 14; ++k) chart.ObjectFlags[static_cast<std::size_t>(k)] = 1;
  chart.BirthData.Latitude = table->History().DLatitude;
  chart.BirthData.Longitude = table->History().DLongitude;
  chart.BirthData.TimeZone = -5;
  chart.Moment = table->TimeOfBar(7);
  ASSERT_GT(ComputeChart(chart, 1), 0);
  for (int k = 0; k <= 9; ++k)
    EXPECT_NEAR(Longitude(*table->Bar(7), k), chart.GeoLongitude[static_cast<std::size_t>(k)], 1e-9)
        << k;
  EXPECT_FLOAT_EQ(table->Bar(7)->Arrays[kLatitudeArray][1],
                  static_cast<float>(chart.GeoLatitude[1]));
}

TEST_F(BarAstroTest, ActiveObjectSwitches) {
  auto table = Table(DateToCenturies(2024, 1, 2, 0), DayInCenturies, 10);
  const ObjectSet daily = ObjectSet::Range(0, 14).Add(17).Add(30).Add(32).Add(33).Add(34);
  const ObjectSet houses = ObjectSet::Range(18, 29).Add(35).Add(36).Add(38).Add(39);
  struct Case {
    const char* name;
    bool intraday, bodies, conjunction;
    ObjectSet expected;
  } cases[] = {
      {"daily", false, true, false, daily},
      {"daily without bodies 10..14", false, false, false,
       ObjectSet::Range(0, 9).Add(17).Add(30).Add(32).Add(33).Add(34)},
      {"daily with conjunction points", false, true, true, daily | ObjectSet{15, 16}},
      {"intraday", true, true, false, daily | houses},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table->History().TimeTick = c.intraday ? kHour : DayInCenturies;
    table->SetActiveObjects(c.bodies, c.conjunction);
    ObjectSet active;
    active.Add(200);  // cleared first
    table->GetActiveObjects(active);
    EXPECT_EQ(active, c.expected);
    EXPECT_EQ(active.Count(), c.intraday ? 36 : (c.bodies ? 20 : 15) + (c.conjunction ? 2 : 0));
  }
  table->ActiveObjects[3] = 9;  // only words of 1 count
  ObjectSet active;
  table->GetActiveObjects(active);
  EXPECT_FALSE(active.Contains(3));
}

// Daily bars over the total eclipse of 2024 April 8: the conjunction points
// are searched only near the new moon and carried over elsewhere, and every
// bar holds what a search of its own gives.
TEST_F(BarAstroTest, ConjunctionPointsAreSearchedOnlyNearANewMoon) {
  auto table = Table(DateToCenturies(2024, 3, 25, 17), DayInCenturies, 30);
  SwitchOn(*table, {0, 1, 15, 16});
  ASSERT_TRUE(table->FillBars(false, false));
  for (std::int32_t i : {-100, -50, 1, 14, 15, 16, 17, 30, 60, 132}) {
    SCOPED_TRACE(i);
    TChartRec chart;
    chart.ObjectFlags.fill(0);
    for (int k : {0, 1, 15, 16}) chart.ObjectFlags[static_cast<std::size_t>(k)] = 1;
    chart.BirthData.Latitude = table->History().DLatitude;
    chart.BirthData.Longitude = table->History().DLongitude;
    chart.Moment = table->TimeOfBar(i);
    ASSERT_GT(ComputeChart(chart, 1), 0);
    EXPECT_NEAR(Longitude(*table->Bar(i), 15), chart.GeoLongitude[15], 1e-9);
    EXPECT_NEAR(Longitude(*table->Bar(i), 16), chart.GeoLongitude[16], 1e-9);
  }
  // The April eclipse, at 19 degrees 24 minutes of Aries, is the next one
  // before it and the last one after it.
  EXPECT_NEAR(Longitude(*table->Bar(13), 16), 19.4, 0.3);
  EXPECT_NEAR(Longitude(*table->Bar(16), 15), 19.4, 0.3);
  EXPECT_FALSE(IsMissing(Longitude(*table->Bar(16), 16)));
  EXPECT_NE(Longitude(*table->Bar(16), 16), Longitude(*table->Bar(13), 16));
}

// Hourly bars far from a new moon: 17 degrees a day are 0.7 an hour, below
// every elongation, so the points of the first bar are carried to every bar.
TEST_F(BarAstroTest, ConjunctionPointsOfTheFirstBarAreCarriedOver) {
  auto table = Table(DateToCenturies(2024, 4, 20, 0), kHour, 40);
  SwitchOn(*table, {0, 1, 15, 16});
  // A fill that used the fast ephemeris could not give the points.
  Program().PD_Use_Fast_Ephemeris = true;
  ASSERT_TRUE(table->FillBars(false, false));
  EXPECT_FALSE(ProgramFastEphemeris().Loaded());
  const double before = Longitude(*table->Bar(-100), 15);
  const double after = Longitude(*table->Bar(-100), 16);
  ASSERT_FALSE(IsMissing(before));
  ASSERT_FALSE(IsMissing(after));
  for (std::int32_t i = -99; i <= 40 + kBarsAfter; ++i) {
    ASSERT_EQ(Longitude(*table->Bar(i), 15), before) << i;
    ASSERT_EQ(Longitude(*table->Bar(i), 16), after) << i;
  }
}

// Four-hour bars: each bar's lunar day is the one a search of its own
// gives, though days 2..25 are kept without a search for 20 hours and the
// days of a lunation are searched once.
TEST_F(BarAstroTest, LunarDaysAreKeptAndSearchedOnce) {
  const double first = DateToCenturies(2024, 4, 14, 3);
  auto table = Table(first, 4 * kHour, 60);
  SwitchOn(*table, {0, 1});
  FakeProgress with_days, without_days;
  ASSERT_TRUE(table->FillBars(false, true, &with_days));
  int compared = 0;
  for (std::int32_t i = -kBarsBefore; i <= 60 + kBarsAfter; i += 3) {
    SCOPED_TRACE(i);
    const TDynamicBar& bar = *table->Bar(i);
    TBirthData place;
    place.Latitude = table->History().DLatitude;
    place.Longitude = table->History().DLongitude;
    place.TimeZone = -5;
    SetChartFromCenturies(place, table->TimeOfBar(i));
    std::uint8_t day = 0;
    double start = 0;
    LunarDayAt(place, day, start);
    ASSERT_EQ(bar.LunarDay, day);
    ASSERT_EQ(bar.LunarDayStart, start);
    ++compared;
  }
  EXPECT_EQ(compared, 88);
  ASSERT_TRUE(table->FillBars(false, false, &without_days));
  // A day is searched once (one yield each): from the new moon before the
  // first bar (2024 March 10) to the last bar (May 10), some 62 days.
  const auto lunar_yields =
      static_cast<std::int64_t>(with_days.gauge.size() - without_days.gauge.size());
  EXPECT_GT(lunar_yields, 58);
  EXPECT_LT(lunar_yields, 68);
}

TEST_F(BarAstroTest, PlanetaryHoursAndTradingMarks) {
  // Hourly bars from Friday 2024 May 3, 0h New York standard time.
  const double first = DateToCenturies(2024, 5, 3, 5);
  auto table = Table(first, kHour, 72);
  table->History().TradeTime.Mode = 1;  // 9:30 to 16:00
  SwitchOn(*table, {0, 1});
  ASSERT_TRUE(table->FillBars(true, false));
  const double latitude = PackedDMSToDecimal(table->History().DLatitude);
  const double longitude = PackedDMSToDecimal(table->History().DLongitude);
  for (std::int32_t i : {1, 11, 12, 30, 50}) {
    SCOPED_TRACE(i);
    PlanetaryHourTable hours;
    int current = 0;
    ASSERT_TRUE(ComputePlanetaryHours(longitude, latitude, table->TimeOfBar(i), hours, current));
    EXPECT_EQ(table->Bar(i)->HourRuler, hours[static_cast<std::size_t>(current - 1)].Ruler);
    EXPECT_EQ(table->Bar(i)->HourStart, hours[static_cast<std::size_t>(current - 1)].Start);
  }
  struct Case {
    std::int32_t bar;
    bool closed;
  } cases[] = {
      {1, true},    // Friday 0:00 in the exchange's standard time
      {10, true},   // 9:00, before the session
      {11, false},  // 10:00
      {17, false},  // 16:00, the close itself
      {18, true},   // 17:00
      {36, true},   // Saturday 11:00
      {60, true},   // Sunday 11:00
  };
  for (const Case& c : cases) EXPECT_EQ(table->Bar(c.bar)->NonTrading, c.closed) << c.bar;
}

TEST_F(BarAstroTest, AbortStopsTheFillAfterItsBar) {
  auto table = Table(DateToCenturies(2024, 1, 2, 21), DayInCenturies, 300);
  SwitchOn(*table, {0, 1});
  FakeProgress progress(3);  // at bar 60, after -80 and -10
  EXPECT_FALSE(table->FillBars(false, false, &progress));
  EXPECT_FALSE(table->BarsFilled);
  EXPECT_TRUE(progress.closed);
  EXPECT_FALSE(IsMissing(Longitude(*table->Bar(60), 0)));
  EXPECT_TRUE(IsMissing(Longitude(*table->Bar(61), 0)));
  EXPECT_TRUE(IsMissing(Longitude(*table->Bar(300), 0)));
}

// The same daily grid filled from the fast ephemeris and by the kernel.
TEST_F(BarAstroTest, CacheAndKernelFillsAgree) {
  ASSERT_EQ(BuildFastEphemeris(TCompactEphem::FileName(), 2024, 2026, 12, nullptr),
            TFastBuild::Created);
  auto cached = Table(DateToCenturies(2024, 6, 1, 21), DayInCenturies, 150);
  auto kernel = Table(DateToCenturies(2024, 6, 1, 21), DayInCenturies, 150);
  cached->SetActiveObjects(true, false);
  kernel->SetActiveObjects(true, false);
  Program().PD_Use_Fast_Ephemeris = true;
  ASSERT_TRUE(cached->FillBars(false, false));
  EXPECT_EQ(ProgramFastEphemeris().LoadedKind(), 1);
  Program().PD_Use_Fast_Ephemeris = false;
  ASSERT_TRUE(kernel->FillBars(false, false));
  for (std::int32_t i = -kBarsBefore; i <= 150 + kBarsAfter; ++i) {
    SCOPED_TRACE(i);
    const TDynamicBar& a = *cached->Bar(i);
    const TDynamicBar& b = *kernel->Bar(i);
    ASSERT_EQ(a.Moment, b.Moment);
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 34}) {
      const double tolerance = k == 1 || k == 34 ? 0.002 : 0.0005;
      ASSERT_LE(std::fabs(ArcDifference(Longitude(a, k), Longitude(b, k))), tolerance) << k;
    }
    ASSERT_NEAR(a.Arrays[kLatitudeArray][1], b.Arrays[kLatitudeArray][1], 0.002);
    ASSERT_NEAR(a.Arrays[kLatitudeArray][4], b.Arrays[kLatitudeArray][4], 0.0005);
    ASSERT_NEAR(a.Obliquity, b.Obliquity, 0.0001);
    ASSERT_EQ(a.NonTrading, b.NonTrading);
  }
}

// Records set by hand: two bars a day.
class BarMotionTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    table_ = Table(DateToCenturies(2024, 1, 1, 0), DayInCenturies / 2, 10);
    for (std::int32_t i = -kBarsBefore; i <= 10 + kBarsAfter; ++i) {
      TDynamicBar& bar = *table_->Bar(i);
      bar.Obliquity = 23.44;
    }
  }
  void Set(std::int32_t bar, int object, double longitude, double latitude = 0,
           double helio = kMissing) {
    TDynamicBar& b = *table_->Bar(bar);
    b.Longitudes[static_cast<std::size_t>(object)] = DoubleToReal6OrMissing(longitude);
    if (object < 15) {
      b.Arrays[kLatitudeArray][static_cast<std::size_t>(object)] = static_cast<float>(latitude);
      b.Arrays[kHelioLongitudeArray][static_cast<std::size_t>(object)] = static_cast<float>(helio);
      b.Arrays[kHelioLatitudeArray][static_cast<std::size_t>(object)] =
          static_cast<float>(latitude / 2);
    }
  }
  std::unique_ptr<TFindDynamic> table_;
};

TEST_F(BarMotionTest, DailyMotionsByMode) {
  Set(4, 0, 359, 0, 179);
  Set(5, 0, 1, 0, 181);
  Set(4, 1, 100, 2);
  Set(5, 1, 106.5, 1.5);
  Set(6, 0, 3, 0, 183);
  Set(6, 1, 113, 1);
  struct Case {
    const char* name;
    std::int32_t bar;
    int mode, a, b;
    double expected;
  } cases[] = {
      {"the Sun across 0: +2 degrees a bar", 5, 0, 0, 0, 4},
      {"the Moon", 5, 0, 1, 1, 13},
      {"the Moon's rate minus the Sun's", 5, 0, 0, 1, 9},
      {"the Sun's minus the Moon's", 5, 0, 1, 0, -9},
      {"heliocentric", 5, 2, 0, 0, 4},
      {"latitude", 5, 4, 1, 1, -1},
      {"heliocentric latitude", 5, 6, 1, 1, -0.5},
      {"mode 3 names nothing", 5, 3, 0, 0, kMissing},
      {"mode 7 names nothing", 5, 7, 0, 0, kMissing},
      {"an object the bars lack", 5, 0, 2, 2, kMissing},
      {"a bar without the bar before", -100, 0, 0, 0, kMissing},
      {"a bar past the table", 10 + kBarsAfter + 1, 0, 0, 0, kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double v = table_->BarObjectValue(c.bar, c.mode, c.a, c.b);
    if (IsMissing(c.expected)) {
      EXPECT_TRUE(IsMissing(v)) << v;
    } else {
      EXPECT_NEAR(v, c.expected, 1e-5);
    }
  }
  // Right ascension and declination from longitude, latitude and obliquity.
  const double ra = table_->BarObjectValue(5, 1, 1, 1);
  const double ra4 = ElementRightAscension(*table_->Bar(4), 1);
  const double ra5 = ElementRightAscension(*table_->Bar(5), 1);
  EXPECT_NEAR(ra, ArcDifference(ra4, ra5) * 2, 1e-9);
  EXPECT_NEAR(table_->BarObjectValue(5, 5, 1, 1),
              (ElementDeclination(*table_->Bar(5), 1) - ElementDeclination(*table_->Bar(4), 1)) * 2,
              1e-9);
  // The change of the Moon's daily motion from bar 5 to bar 6: 13 to 13 a
  // day, then 6.5 a bar more: 0 per day.
  EXPECT_NEAR(table_->BarObjectRate(5, 0, 1, 1), 0, 1e-6);
  EXPECT_NEAR(table_->BarObjectRate(5, 0, 0, 0), 0, 1e-6);
  Set(6, 0, 4);
  EXPECT_NEAR(table_->BarObjectRate(5, 0, 0, 0), (6 - 4) * 2, 1e-5);
  EXPECT_TRUE(IsMissing(table_->BarObjectRate(5, 3, 0, 0)));
  table_->History().TimeTick = 0;
  EXPECT_TRUE(IsMissing(table_->BarObjectValue(5, 0, 0, 0)));
}

TEST_F(BarMotionTest, AnglesCrossedInTheGrid) {
  const double sun[] = {357, 358, 359, 0.5, 2, 3, 2.5, 2, 1.5, 1, 0.8, 0.7};  // bars 0..11
  for (std::int32_t i = 0; i <= 11; ++i) {
    Set(i, 0, sun[i], 0, FloatMod(360, sun[i] + 180));
    Set(i, 1, FloatMod(360, sun[i] + 100 + 12 * i));
  }
  struct Case {
    const char* name;
    int a, b, mode;
    double angle1, angle2;
    bool crossed;
  } cases[] = {
      {"across 0", 0, 0, 0, 0, 200, true},
      {"either angle", 0, 0, 0, 200, 359.5, true},
      {"on a value, ends included", 0, 0, 0, 358, 358, true},
      {"backwards", 0, 0, 0, 2.75, 2.75, true},
      {"never reached", 0, 0, 0, 100, 356, false},
      {"heliocentric", 0, 0, 2, 180, 180, true},
      {"heliocentric never", 0, 0, 2, 0, 90, false},
      {"the Moon from the Sun", 0, 1, 0, 130, 130, true},
      {"the Moon from the Sun never", 0, 1, 0, 300, 50, false},
      {"right ascension is no mode", 0, 0, 1, 0, 0, false},
      {"latitude is no mode", 0, 0, 4, 0, 0, false},
      {"an object without values", 2, 2, 0, 0, 180, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table_->AngleCrossedInGrid(c.a, c.b, c.mode, c.angle1, c.angle2), c.crossed);
  }
}

TEST_F(BarMotionTest, AnglesVisitedInTheGrid) {
  // Bars 1..10 of the table: the Sun creeps from 358 through 0 to 3 and back
  // to 0.8; bars 0 and 11 lie outside the history.
  const double sun[] = {10, 358, 359, 0.5, 2, 3, 2.5, 2, 1.5, 1, 0.8, 200};
  for (std::int32_t i = 0; i <= 11; ++i) {
    Set(i, 0, sun[i], 0, FloatMod(360, sun[i] + 180));
    Set(i, 1, FloatMod(360, sun[i] + 100));
  }
  struct Case {
    const char* name;
    int a, b, mode;
    double from, to;
    bool visited;
  } cases[] = {
      {"a sector entered and never left", 0, 0, 0, 1, 2, true},
      {"passed between two bars is no visit", 0, 0, 0, 2.6, 2.9, false},
      {"ends included", 0, 0, 0, 3, 4, true},
      {"across 0", 0, 0, 0, 357.5, 0.2, true},
      {"never there", 0, 0, 0, 4, 357, false},
      {"bars outside the history do not count", 0, 0, 0, 5, 20, false},
      {"the whole circle", 0, 0, 0, 100, 460, true},
      {"heliocentric", 0, 0, 2, 180, 181, true},
      {"the angle of a minus b", 1, 0, 0, 99.5, 100.5, true},
      {"the angle of b minus a is another one", 0, 1, 0, 99.5, 100.5, false},
      {"declination is no mode", 0, 0, 5, 0, 360, false},
      {"an object without values", 2, 2, 0, 0, 359, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(table_->AngleVisited(c.a, c.b, c.mode, c.from, c.to), c.visited);
  }
}

}  // namespace
}  // namespace pendrel
