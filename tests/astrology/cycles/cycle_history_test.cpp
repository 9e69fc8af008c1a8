// Cycle charts cast over a per-bar table and scored with a weighted model,
// the moments checked against the Swiss Ephemeris (swe_calc_ut,
// swe_houses): the kernel's delta T differs from the library's by about a
// minute, which moves the Moon by half a minute of arc.
#include "astrology/cycles/cycle_history.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_templates.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;
constexpr double kMinute = kDay / 1440;
constexpr double kLatitude = 40;
constexpr double kLongitude = -74;

double JulianDay(double centuries) {
  return 2415020.0 + centuries * 36525;
}

// Geocentric apparent longitude of a body by the library.
double SweLongitude(int body, double centuries) {
  double xx[6];
  char error[AS_MAXCH];
  swe_calc_ut(JulianDay(centuries), body, SEFLG_SWIEPH, xx, error);
  return xx[0];
}

double SweAscendant(double centuries) {
  double cusps[13], ascmc[10];
  swe_houses(JulianDay(centuries), kLatitude, kLongitude, 'P', cusps, ascmc);
  return ascmc[0];
}

// The moment near `guess` (within a day) where `angle` passes 0 upward, by
// bisection on the library's positions.
double Bisect(const std::function<double(double)>& angle, double guess) {
  double lo = guess - kDay, hi = guess + kDay;
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    // Negative just before the crossing, positive after it.
    if (ArcDifference(0, angle(mid)) < 0)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2;
}

TEventDef ObjectsEvent(ObjectSet objects, ObjectSet signs = {}) {
  TEventDef e;
  auto& f = StartFromTemplate<0>(e);
  e.CM = 0;
  f.P0 = 1;  // transit positions
  f.P1 = objects;
  f.P3 = signs;
  f.P4 = 0;
  return e;
}

class CycleHistoryTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    static char path[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(path);
    ProgramCharts()[0].GeoLongitude.fill(0);
  }
  // A table of `bars` bars `step` apart from `first`, at 40 N 74 W, the
  // bodies 0..14 switched on.
  TFindDynamic& Table(double first, int bars, double step = kDay) {
    table_ = std::make_unique<TFindDynamic>();
    table_->SetTimeRange(first, first + (bars - 1) * step);
    EXPECT_EQ(table_->Reallocate(bars), TReallocation::Done);
    table_->History().DLatitude = kLatitude;
    table_->History().DLongitude = kLongitude;
    table_->ActiveObjects.fill(0);
    for (std::size_t n = 0; n < 15; ++n) table_->ActiveObjects[n] = 1;
    return *table_;
  }
  std::unique_ptr<TFindDynamic> table_;
};

// Every bar maps to the chart cast at or before its moment and before the
// next chart; the first chart lies before the first bar, the last after the
// last bar.
void ExpectEveryBarMapped(const TCir_History& h) {
  const TFindDynamic& t = h.Table();
  ASSERT_GE(h.Charts.size(), 2u);
  EXPECT_LT(h.Charts.front().Moment, t.FirstMoment());
  EXPECT_GT(h.Charts.back().Moment, t.LastMoment());
  for (std::int32_t i = 1; i <= t.Positions(); ++i) {
    const std::int32_t j = h.ChartOfBar(i);
    ASSERT_GE(j, 0) << "bar " << i;
    ASSERT_LT(std::size_t(j) + 1, h.Charts.size()) << "bar " << i;
    const double moment = t.TimeOfBar(i);
    EXPECT_LE(h.Charts[std::size_t(j)].Moment, moment) << "bar " << i;
    EXPECT_GT(h.Charts[std::size_t(j) + 1].Moment, moment) << "bar " << i;
  }
}

TEST_F(CycleHistoryTest, NewMoonsOf2024AgreeWithTheLibrary) {
  TFindDynamic& table = Table(DateToCenturies(2024, 1, 1, 0), 366);
  TCir_History h(table);
  SelectedCycleChart() = 3;
  TCir_History fresh(table);
  EXPECT_EQ(SelectedCycleChart(), -1);
  BuildCycleHistory(h, 1, ProgramCharts()[0]);
  EXPECT_EQ(h.Kind, 1);
  EXPECT_FALSE(h.ScoresValid);
  // 2023-12-12 to 2025-01-29: the one before the year, 13 in it, one after.
  ASSERT_EQ(h.Charts.size(), 15u);
  const auto phase = [](double t) { return SweLongitude(SE_MOON, t) - SweLongitude(SE_SUN, t); };
  for (const TCirChart& chart : h.Charts) {
    const double swe = Bisect(phase, chart.Moment);
    EXPECT_LT(std::fabs(chart.Moment - swe), 2 * kMinute) << (chart.Moment - swe) / kMinute;
    // The chart holds the positions of its moment, the distances and mundane
    // positions not computed.
    EXPECT_EQ(chart.Astro.Moment, chart.Moment);
    EXPECT_NEAR(ArcDifference(Real6ToDouble(chart.Astro.Longitudes[0]), SweLongitude(SE_SUN, swe)),
                0, 0.01);
    EXPECT_EQ(chart.Astro.Arrays[kHelioDistanceArray][2], 0.0f);
    EXPECT_EQ(chart.Astro.Arrays[kMundaneArray][2], 0.0f);
    EXPECT_NE(chart.Astro.Arrays[kGeoDistanceArray][2], 0.0f);
    EXPECT_LT(Real6ToDouble(chart.Astro.Longitudes[18]), 360.0);  // the cusps are switched on
  }
  ExpectEveryBarMapped(h);
  // The chart at a moment is the one of its bar; none outside the range.
  EXPECT_EQ(h.ChartIndexAtTime(DateToCenturies(2024, 1, 11, 10)), 0);
  EXPECT_EQ(h.ChartIndexAtTime(DateToCenturies(2024, 1, 12, 10)), 1);
  EXPECT_EQ(h.ChartIndexAtTime(DateToCenturies(2023, 6, 1, 0)), -1);
  EXPECT_EQ(h.ChartIndexAtTime(DateToCenturies(2026, 6, 1, 0)), -1);
  std::vector<std::string> dates{"old"};
  h.FillChartDates(dates);
  ASSERT_EQ(dates.size(), h.Charts.size());
  EXPECT_NE(dates[1].find("2024"), std::string::npos) << dates[1];
}

TEST_F(CycleHistoryTest, RisingsAtLatitude40AreWhereTheAscendantMeetsTheBody) {
  TFindDynamic& table = Table(DateToCenturies(2024, 1, 1, 0), 366);
  const struct {
    int kind, body;
    double tolerance, shortest, longest;  // degrees; days between charts
  } cases[] = {
      {0, SE_SUN, 0.01, 0.99, 1.01},
      // The kernel's Moon is compared a minute of delta T apart.
      {8, SE_MOON, 0.03, 1.0, 1.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    TCir_History h(table);
    BuildCycleHistory(h, c.kind, ProgramCharts()[0]);
    ASSERT_GE(h.Charts.size(), c.kind == 0 ? 367u : 354u);
    for (std::size_t j = 0; j < h.Charts.size(); ++j) {
      const double t = h.Charts[j].Moment;
      EXPECT_NEAR(ArcDifference(SweAscendant(t), SweLongitude(c.body, t)), 0, c.tolerance) << j;
      if (j > 0) {
        const double days = (t - h.Charts[j - 1].Moment) / kDay;
        EXPECT_TRUE(days > c.shortest && days < c.longest) << j << ": " << days;
      }
    }
    ExpectEveryBarMapped(h);
  }
}

TEST_F(CycleHistoryTest, PhasesAlternateAfterTheSort) {
  TFindDynamic& table = Table(DateToCenturies(2024, 1, 1, 0), 120);
  TCir_History h(table);
  BuildCycleHistory(h, 3, ProgramCharts()[0]);
  ASSERT_GE(h.Charts.size(), 16u);
  // New moon, first quarter, full moon, last quarter, in turn.
  int expected = -1;
  for (std::size_t j = 0; j < h.Charts.size(); ++j) {
    const double t = h.Charts[j].Moment;
    const double elongation = FloatMod(360, SweLongitude(SE_MOON, t) - SweLongitude(SE_SUN, t));
    const int quarter = static_cast<int>(std::nearbyint(elongation / 90)) % 4;
    EXPECT_NEAR(ArcDifference(elongation, quarter * 90.0), 0, 0.02) << j;
    if (expected >= 0) {
      EXPECT_EQ(quarter, expected) << j;
    }
    expected = (quarter + 1) % 4;
    if (j > 0) {
      EXPECT_GT(t, h.Charts[j - 1].Moment);
    }
  }
  ExpectEveryBarMapped(h);
}

TEST_F(CycleHistoryTest, LunarPhaseReturnsAndSolarReturnsFollowTheNatalChart) {
  TChartRec natal;
  natal.GeoLongitude.fill(0);
  natal.GeoLongitude[0] = 100;
  natal.GeoLongitude[1] = 145;  // Moon - Sun 45
  {
    TFindDynamic& table = Table(DateToCenturies(2024, 1, 1, 0), 200);
    TCir_History h(table);
    BuildCycleHistory(h, 4, natal);
    ASSERT_GE(h.Charts.size(), 8u);
    EXPECT_EQ(h.Natal, &natal);
    const auto phase = [](double t) {
      return SweLongitude(SE_MOON, t) - SweLongitude(SE_SUN, t) - 45;
    };
    for (const TCirChart& chart : h.Charts)
      EXPECT_LT(std::fabs(chart.Moment - Bisect(phase, chart.Moment)), 2 * kMinute);
    ExpectEveryBarMapped(h);
  }
  {
    TFindDynamic& table = Table(DateToCenturies(2015, 1, 1, 0), 3653);
    TCir_History h(table);
    BuildCycleHistory(h, 5, natal);
    // The returns of 2014 to 2025.
    ASSERT_EQ(h.Charts.size(), 12u);
    const auto sun = [](double t) { return SweLongitude(SE_SUN, t) - 100; };
    for (const TCirChart& chart : h.Charts)
      EXPECT_LT(std::fabs(chart.Moment - Bisect(sun, chart.Moment)), 2 * kMinute);
    ExpectEveryBarMapped(h);
  }
}

TEST_F(CycleHistoryTest, IngressesOfAllSignsFormOneAscendingList) {
  TFindDynamic& table = Table(DateToCenturies(2020, 1, 1, 0), 1096);
  for (const int kind : {6, 7}) {
    SCOPED_TRACE(kind);
    TCir_History h(table);
    BuildCycleHistory(h, kind, ProgramCharts()[0]);
    const double step = kind == 6 ? 90 : 30;
    const std::size_t per_year = kind == 6 ? 4 : 12;
    ASSERT_GE(h.Charts.size(), 3 * per_year + 2);
    for (std::size_t j = 0; j < h.Charts.size(); ++j) {
      const double sun = SweLongitude(SE_SUN, h.Charts[j].Moment);
      const double boundary = std::nearbyint(sun / step) * step;
      EXPECT_NEAR(ArcDifference(sun, boundary), 0, 0.005) << j;
      if (j >= per_year) {
        // A year later the same sign again.
        const double before = SweLongitude(SE_SUN, h.Charts[j - per_year].Moment);
        EXPECT_NEAR(ArcDifference(sun, before), 0, 0.01) << j;
      }
      if (j > 0) {
        EXPECT_GT(h.Charts[j].Moment, h.Charts[j - 1].Moment);
      }
    }
    ExpectEveryBarMapped(h);
  }
}

TEST_F(CycleHistoryTest, AKindOutsideTheTableBuildsNothing) {
  TFindDynamic& table = Table(DateToCenturies(2024, 1, 1, 0), 60);
  TCir_History h(table);
  BuildCycleHistory(h, 1, ProgramCharts()[0]);
  ASSERT_FALSE(h.Charts.empty());
  for (const int kind : {9, -1}) {
    BuildCycleHistory(h, kind, ProgramCharts()[0]);
    EXPECT_TRUE(h.Charts.empty());
    EXPECT_EQ(h.ChartOfBar(10), -1);
    h.ComputeScores();
    EXPECT_EQ(h.ScoreMin, 0);
    EXPECT_EQ(h.ScoreMax, 0);
  }
}

TEST_F(CycleHistoryTest, ScoresAreTheWeightedOccurrencesOfTheChartInForce) {
  TFindDynamic& table = Table(DateToCenturies(2024, 1, 1, 0), 400);
  TCir_History h(table);
  BuildCycleHistory(h, 1, ProgramCharts()[0]);
  struct Case {
    const char* name;
    std::vector<TCirEvent> events;
    double min, max;
  };
  const std::vector<Case> cases = {
      {"empty model", {}, 0, 0},
      {"all positive", {{ObjectsEvent({0}), 5}}, -1, 5},
      {"all negative", {{ObjectsEvent({0}), -10}}, -10, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.Events = c.events;
    h.ComputeScores();
    EXPECT_TRUE(h.ScoresValid);
    EXPECT_DOUBLE_EQ(h.ScoreMin, c.min);
    EXPECT_DOUBLE_EQ(h.ScoreMax, c.max);
  }

  // Sun and Moon both hold (count 2): twice the weight, listed once. The
  // Sun in Capricorn only at the new moons of January and December.
  h.Events = {{ObjectsEvent({0, 1}), 1.5}, {ObjectsEvent({0}, {10}), 4}};
  h.ComputeScores();
  EXPECT_DOUBLE_EQ(h.ScoreMax, 7);
  EXPECT_DOUBLE_EQ(h.ScoreMin, -0.2 * 7);
  int winters = 0;
  for (std::size_t j = 0; j < h.Charts.size(); ++j) {
    const TCirChart& chart = h.Charts[j];
    if (chart.Events.empty()) continue;  // not scored: no bar of its own
    ASSERT_GE(chart.Events.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.Events[0].Weight, 3);
    const double sun = Real6ToDouble(chart.Astro.Longitudes[0]);
    const bool winter = sun >= 270 && sun < 300;
    ASSERT_EQ(chart.Events.size(), winter ? 2u : 1u) << j;
    winters += winter;
  }
  EXPECT_EQ(winters, 2);
  for (std::int32_t i = 1; i <= table.Positions(); ++i) {
    const TCirChart& chart = h.Charts[std::size_t(h.ChartOfBar(i))];
    const double sum = chart.Events.size() == 2 ? 7 : 3;
    EXPECT_FLOAT_EQ(h.Score(i), static_cast<float>(sum)) << i;
  }
  EXPECT_EQ(h.Score(0), 0.0f);
  EXPECT_EQ(h.Score(table.Positions() + 1), 0.0f);
}

TEST_F(CycleHistoryTest, ATableThatGrewSinceTheBuildReadsItsNewBarsAsUnmapped) {
  TFindDynamic& table = Table(DateToCenturies(2024, 1, 1, 0), 100);
  TCir_History h(table);
  BuildCycleHistory(h, 1, ProgramCharts()[0]);
  h.Events = {{ObjectsEvent({0}), 2}};
  ASSERT_EQ(table.Reallocate(150), TReallocation::Done);
  h.ComputeScores();
  EXPECT_EQ(h.MappedBars(), 100);
  EXPECT_FLOAT_EQ(h.Score(100), 2.0f);
  EXPECT_EQ(h.Score(120), 0.0f);
  EXPECT_EQ(h.ChartOfBar(120), -1);
  // The chart of a moment is taken from the bar of the grown table.
  EXPECT_EQ(h.ChartIndexAtTime(table.TimeOfBar(140)), -1);
}

TEST_F(CycleHistoryTest, AMissingNatalPositionEndsTheSearchWithoutCharts) {
  TFindDynamic& table = Table(DateToCenturies(2024, 1, 1, 0), 30);
  TChartRec natal;
  natal.GeoLongitude.fill(1e10);
  TCir_History h(table);
  BuildCycleHistory(h, 5, natal);
  EXPECT_TRUE(h.Charts.empty());
  for (std::int32_t i = 1; i <= 30; ++i) EXPECT_EQ(h.ChartOfBar(i), -1);
  h.Events = {{ObjectsEvent({0}), 2}};
  h.ComputeScores();
  EXPECT_EQ(h.Score(5), 0.0f);
  EXPECT_EQ(h.ScoreMin, 0);
  EXPECT_EQ(h.ScoreMax, 0);
}

TEST_F(CycleHistoryTest, ProgressIsShownOncePerPassAndEachPercentOnce) {
  struct Recorder : TCycleProgress {
    void Show() override { ++shows; }
    void Set(int percent) override { values.push_back(percent); }
    void Hide() override { ++hides; }
    int shows = 0, hides = 0;
    std::vector<int> values;
  } progress;
  TFindDynamic& table = Table(DateToCenturies(2024, 1, 1, 0), 366);
  TCir_History h(table);
  BuildCycleHistory(h, 2, ProgramCharts()[0], &progress);
  EXPECT_EQ(progress.shows, 2);
  EXPECT_EQ(progress.hides, 2);
  ASSERT_FALSE(progress.values.empty());
  for (int v : progress.values) EXPECT_TRUE(v >= 0 && v <= 100);
  progress = {};
  h.ComputeScores(&progress);
  EXPECT_EQ(progress.shows, 1);
  ASSERT_EQ(progress.values.size(), 101u);
  EXPECT_EQ(progress.values.front(), 0);
  EXPECT_EQ(progress.values.back(), 100);
}

}  // namespace
}  // namespace pendrel
