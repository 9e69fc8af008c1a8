// The coverage grid of one event: the cells and time steps, the disc rules
// and roundings, the types of the three central eclipses of 2023-2024 with
// the greatest eclipse of 2024 where the Swiss Ephemeris puts it, the lunar
// grid's per cents, an occultation, the stop and the parallax switch.
#include "astrology/eclipses/eclipse_path.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <swephexp.h>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/cycles/lunations.h"
#include "astrology/eclipses/eclipse_search.h"
#include "foundation/chart/name_tables.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;
constexpr double kMinute = kDay / 1440;

class EclipsePathTest : public test::ProgramStateTest {};

// The new moon of that day: the one that begins the lunation holding the
// next noon.
double NewMoonOf(int year, int month, int day) {
  double moment = 0;
  LunationPoint(DateToCenturies(year, month, day, 36), moment);
  return moment;
}

// The cell nearest a place.
int CellOfLongitude(const TEclipsePath& path, double lon) {
  return static_cast<int>(std::lround((lon + 180) * (path.LonCells - 1) / 360));
}
int CellOfLatitude(const TEclipsePath& path, double lat) {
  return static_cast<int>(std::lround((lat + 90) * (path.LatCells - 1) / 180));
}

int Largest(const std::vector<std::vector<std::uint8_t>>& grid) {
  int v = 0;
  for (const auto& column : grid)
    for (std::uint8_t c : column) v = std::max<int>(v, c);
  return v;
}

TEST_F(EclipsePathTest, CellCountsRoundHalvesToEvenAndCellsSpanTheGlobe) {
  struct Row {
    double cell;
    int lon, lat;
  };
  for (const Row& r : {Row{5, 72, 36}, Row{3, 120, 60}, Row{2, 180, 90}, Row{1.5, 240, 120},
                       Row{1, 360, 180}, Row{180 / 36.5, 73, 36}, Row{360 / 72.5, 72, 36}}) {
    SCOPED_TRACE(r.cell);
    const TEclipsePath path(7, 0, 0, r.cell, 0);
    EXPECT_EQ(path.LonCells, r.lon);
    EXPECT_EQ(path.LatCells, r.lat);
    EXPECT_DOUBLE_EQ(path.CellLongitude(0), -180);
    EXPECT_DOUBLE_EQ(path.CellLongitude(path.LonCells - 1), 180);
    EXPECT_DOUBLE_EQ(path.CellLatitude(0), -90);
    EXPECT_DOUBLE_EQ(path.CellLatitude(path.LatCells - 1), 90);
  }
  const TEclipsePath path(12, 1, 4, 2.0, 1.25);
  EXPECT_EQ(path.EventMoment, 1.25);
  EXPECT_EQ(path.TemplateChart.Moment, 1.25);
  EXPECT_EQ(path.HalfSteps, 12);
  EXPECT_EQ(path.Kind, 1);
  EXPECT_EQ(path.Body, 4);
  EXPECT_FALSE(path.StopRequested);
  EXPECT_TRUE(path.TypeText.empty());
  for (const auto& slot : path.StepCharts) EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(TEclipsePath(31, 0, 0, 5, 0).HalfSteps, 30);
}

// Seven half steps lie 3.2 / 7 hours (27.4 minutes) apart, 21 about 9.1;
// step 0 is the event itself; the grids have the extra column and row.
TEST_F(EclipsePathTest, TimeStepsSpanThreePointTwoHoursEachWay) {
  const double t = NewMoonOf(2024, 4, 8);
  for (auto [half, minutes] : {std::pair{7, 27.428571}, {21, 9.142857}}) {
    TEclipsePath path(half, 0, 0, 60, t);
    path.Compute();
    ASSERT_NE(path.StepChart(0), nullptr);
    EXPECT_EQ(path.StepChart(0)->Moment, t);
    EXPECT_NEAR((path.StepChart(1)->Moment - t) / kMinute, minutes, 1e-4);
    EXPECT_NEAR((t - path.StepChart(-half)->Moment) / kMinute, 192, 1e-4);
    EXPECT_NEAR((path.StepChart(half)->Moment - t) / kMinute, 192, 1e-4);
    EXPECT_EQ(path.StepChart(half + 1), nullptr);
    EXPECT_EQ(path.MaxGrid.size(), 7u);
    EXPECT_EQ(path.MaxGrid[0].size(), 4u);
    EXPECT_EQ(path.CentralGrid.size(), 7u);
    EXPECT_EQ(path.TemplateChart.Moment, t);  // the chart of step 0
  }
}

TEST_F(EclipsePathTest, DiscRadiiAndTheSolarCellRule) {
  EXPECT_NEAR(SunAngularRadius(1), 0.26658, 5e-6);
  EXPECT_NEAR(SunAngularRadius(1) * 3600, 959.70, 0.01);
  EXPECT_NEAR(MoonAngularRadius(384400 / kKilometresPerAu), 0.25905, 1e-5);
  EXPECT_NEAR(ShadowRadius(0.25), 0.9 * 6.378 / 1.737 * 0.25, 1e-12);
  const double rs = 0.2666, rm = 0.2800;
  EXPECT_EQ(SolarCellValue(rs, rm, 0), 250);
  EXPECT_EQ(SolarCellValue(rs, rm, rs + rm), 0);
  EXPECT_EQ(SolarCellValue(rs, rm, rs + rm + 0.01), 0);
  // Between twice the Sun's radius and the sum of the radii the lens has no
  // area left (its formula runs below 0): nothing, never a wrapped byte.
  EXPECT_EQ(SolarCellValue(rs, rm, 2 * rs + 0.005), 0);
  // Half the radius apart: the lens of two equal discs, 68.5 % of one.
  EXPECT_EQ(SolarCellValue(rs, rm, rs), 98);
  EXPECT_EQ(SolarCellValue(rs, 0.2, rs), 98);  // the Moon's size does not enter
  int previous = 251;
  for (double d = 0; d < 2 * rs; d += rs / 50) {
    const int v = SolarCellValue(rs, rm, d);
    EXPECT_LE(v, previous);
    previous = v;
  }
}

// Central only where some place sees one disc inside the other: the least
// separation of the centres below |rm - rs|; then the radii tell the kind.
TEST_F(EclipsePathTest, SolarEclipseTypes) {
  struct Row {
    const char* name;
    double least, rs, rm;
    const char* type;
  };
  for (const Row& r : {
           // Radii 1/32 degree apart, exactly.
           Row{"on the axis, the Moon larger", 0, 0.25, 0.28125, "Total"},
           Row{"just inside", 0.0312, 0.25, 0.28125, "Total"},
           Row{"the discs touch inside", 0.03125, 0.25, 0.28125, "Partial"},
           Row{"the Sun larger", 0.0312, 0.28125, 0.25, "Annual"},
           Row{"beyond the difference", 0.032, 0.28125, 0.25, "Partial"},
           // 2051-04-11: 98.5 per cent of the Sun at best, no disc inside.
           Row{"a deep partial", 0.013, 0.2657, 0.2701, "Partial"},
           Row{"no cell", kNoSeparation, 0.26, 0.28, "Partial"},
           Row{"within 0.8 per cent, the Moon larger", 0, 0.26, 0.26 * 1.0079, "Hybrid"},
           Row{"within 0.8 per cent, the Sun larger", 0, 0.26 * 1.0079, 0.26, "Hybrid"},
           Row{"beyond 0.8 per cent", 0, 0.26, 0.26 * 1.0081, "Total"},
       }) {
    EXPECT_EQ(SolarEclipseType(r.least, r.rs, r.rm), r.type) << r.name;
  }
}

// At "Highest" the three central eclipses of 2023-2024 get their types; the
// grid of 2024-04-08 is fullest where the Swiss Ephemeris puts the greatest
// eclipse (North America) and empty on the far side of the Earth.
TEST_F(EclipsePathTest, CentralEclipsesAtHighest) {
  const TEclipseGridSize highest = QualityGrid(3);
  EXPECT_EQ(highest.HalfSteps, 21);
  EXPECT_EQ(highest.CellDegrees, 1.5);
  struct Row {
    int year, month, day;
    const char* type;
  };
  for (const Row& r :
       {Row{2024, 4, 8, "Total"}, Row{2023, 10, 14, "Annual"}, Row{2023, 4, 20, "Hybrid"}}) {
    SCOPED_TRACE(r.type);
    TEclipsePath path(highest.HalfSteps, 0, 0, highest.CellDegrees,
                      NewMoonOf(r.year, r.month, r.day));
    path.Compute();
    EXPECT_EQ(path.TypeText, r.type);
    EXPECT_GE(path.MaxCoverage, 95);
    EXPECT_LE(Largest(path.MaxGrid), 250);
    EXPECT_EQ(path.Description(),
              "Solar Eclipse " + std::to_string(path.MaxCoverage) + "%  [" + r.type + "]");
    // Some place sees one disc inside the other.
    const double rs = SunAngularRadius(path.TemplateChart.GeoDistance[0]);
    const double rm = MoonAngularRadius(path.TemplateChart.GeoDistance[1]);
    EXPECT_LT(path.MinSeparation, rs + rm);
    EXPECT_LE(path.LeastSeparation, path.MinSeparation);
    EXPECT_LT(path.LeastSeparation, std::fabs(rm - rs));
    if (r.year != 2024) continue;
    char ephe[] = "/usr/share/libswe/ephe";
    swe_set_ephe_path(ephe);
    double tret[10] = {}, geopos[10] = {}, attr[20] = {};
    char error[256] = "";
    ASSERT_GT(swe_sol_eclipse_when_glob(path.EventMoment * 36525 + 2415020 - 1, SEFLG_SWIEPH, 0,
                                        tret, 0, error),
              0)
        << error;
    ASSERT_GT(swe_sol_eclipse_where(tret[0], SEFLG_SWIEPH, geopos, attr, error), 0) << error;
    const int k = CellOfLongitude(path, geopos[0]), j = CellOfLatitude(path, geopos[1]);
    EXPECT_GE(path.MaxGrid[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)], 225)
        << geopos[0] << " " << geopos[1];
    const int far_k = CellOfLongitude(path, geopos[0] + 180),
              far_j = CellOfLatitude(path, -geopos[1]);
    EXPECT_EQ(path.MaxGrid[static_cast<std::size_t>(far_k)][static_cast<std::size_t>(far_j)], 0);
    // The last column and row stay empty.
    EXPECT_EQ(Largest({path.MaxGrid[static_cast<std::size_t>(path.LonCells)]}), 0);
  }
}

// A total lunar eclipse: per cents, largest near the point under the Moon,
// nothing where the Moon is below the horizon, no type.
TEST_F(EclipsePathTest, LunarGridHoldsPerCentsWhereTheMoonIsUp) {
  const double full = RefineOpposition(TChartRec{}, 0, DateToCenturies(2022, 11, 7, 0));
  TEclipsePath path(10, 1, 0, 5.0, full);
  path.Compute();
  EXPECT_GT(path.MaxCoverage, 30);
  EXPECT_LE(path.MaxCoverage, 100);
  EXPECT_LE(Largest(path.MaxGrid), 100);
  EXPECT_LT(path.MinSeparation, kNoSeparation);
  EXPECT_TRUE(path.TypeText.empty());
  EXPECT_EQ(path.Description(), "Lunar Eclipse " + std::to_string(path.MaxCoverage) + "%  ");
  // At 10:59 UT the Moon stood over the Pacific (about 165 W, 17 N); Africa
  // did not see it.
  EXPECT_GT(path.MaxGrid[static_cast<std::size_t>(CellOfLongitude(path, -165))]
                        [static_cast<std::size_t>(CellOfLatitude(path, 17))],
            0);
  EXPECT_EQ(path.MaxGrid[static_cast<std::size_t>(CellOfLongitude(path, 20))]
                        [static_cast<std::size_t>(CellOfLatitude(path, 0))],
            0);
  EXPECT_EQ(path.CentralGrid[static_cast<std::size_t>(CellOfLongitude(path, 20))]
                            [static_cast<std::size_t>(CellOfLatitude(path, 0))],
            0);
}

// The map of the total lunar eclipse of 2022-11-08: its deepest cell is the
// listed per cent, and the grid at the event moment holds the depth of the
// Moon in the shadow at that moment, as the Swiss Ephemeris's geocentric
// positions give it, in every cell that saw the Moon then. The depth of the
// last step in the shadow, near its edge, is neither.
TEST_F(EclipsePathTest, LunarMapHoldsTheDeepestAndTheCentralDepth) {
  char ephe[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(ephe);
  for (int status : {1, 2}) {  // the program's own theory, the Swiss Ephemeris
    SCOPED_TRACE(status);
    Calculation().UseSwissEphemStatus = status;
    const double full = RefineOpposition(TChartRec{}, 0, DateToCenturies(2022, 11, 7, 0));
    TEclipsePath path(kSearchGrid.HalfSteps, 1, 0, kSearchGrid.CellDegrees, full);
    path.Compute();
    ASSERT_GT(path.MaxCoverage, 30);
    EXPECT_EQ(Largest(path.MaxGrid), path.MaxCoverage);

    const double jd = full * 36525 + 2415020;
    double moon[6] = {}, sun[6] = {};
    char error[256] = "";
    ASSERT_GE(swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, moon, error), 0) << error;
    ASSERT_GE(swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, sun, error), 0) << error;
    const double rm = 99580.06479373707 / (149587870 * moon[2]);
    const double r = 0.9 * 6.378 * rm / 1.737;
    const double c =
        std::cos((moon[0] - sun[0] - 180) * M_PI / 180) * std::cos((moon[1] + sun[1]) * M_PI / 180);
    const double d = std::atan2(std::sqrt(1 - c * c), std::fabs(c)) * 180 / M_PI;
    const double depth = (r - d) * 100 / r;
    ASSERT_GT(depth, 30);

    int seen = 0;
    for (int k = 0; k < path.LonCells; ++k) {
      for (int j = 0; j < path.LatCells; ++j) {
        const int central =
            path.CentralGrid[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
        const int deepest = path.MaxGrid[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)];
        EXPECT_GE(deepest, central) << k << " " << j;
        if (central == 0) continue;
        ++seen;
        EXPECT_NEAR(central, depth, 1) << k << " " << j;
      }
    }
    // The Pacific saw the middle of the eclipse.
    EXPECT_GT(seen, 100);
    EXPECT_GT(path.CentralGrid[static_cast<std::size_t>(CellOfLongitude(path, -165))]
                              [static_cast<std::size_t>(CellOfLatitude(path, 17))],
              0);
  }
}

// The full moon of 2024-10-17 passed 1.6 degrees from the shadow's centre,
// more than the Moon's parallax short of it: no lunar eclipse, from any
// place.
TEST_F(EclipsePathTest, AFullMoonOutsideTheShadowIsNoLunarEclipse) {
  const double full = RefineOpposition(TChartRec{}, 0, DateToCenturies(2024, 10, 15, 0));
  ASSERT_LT(std::fabs(full - DateToCenturies(2024, 10, 17, 11.5)) / kMinute, 60);
  TEclipsePath path(10, 1, 0, 5.0, full);
  path.Compute();
  EXPECT_EQ(path.MaxCoverage, 0);
  EXPECT_EQ(path.MinSeparation, kNoSeparation);
  EXPECT_EQ(Largest(path.MaxGrid), 0);
}

// The Moon over Mars on 2022-12-08, seen from Europe and North America: a
// grid on the 0..250 scale of the Moon's radius (250 the centre of the
// disc), the per cent of its largest cell, and the body's name.
TEST_F(EclipsePathTest, OccultationOfMars) {
  const double t = RefineConjunction(TChartRec{}, 4, DateToCenturies(2022, 12, 7, 0));
  ASSERT_LT(std::fabs(t - DateToCenturies(2022, 12, 8, 4)) / kMinute, 120);
  TEclipsePath path(10, 0, 4, 5.0, t);
  path.Compute();
  const int largest = Largest(path.MaxGrid);
  EXPECT_GT(largest, 200);
  EXPECT_EQ(path.MaxCoverage, static_cast<int>(std::nearbyint(largest * 100.0 / 250)));
  EXPECT_LT(path.MinSeparation, MoonAngularRadius(path.TemplateChart.GeoDistance[1]));
  EXPECT_TRUE(path.TypeText.empty());
  EXPECT_EQ(path.Description(), "Moon covers " + ObjectNames()[4]);
  int europe = 0;
  for (double lon = -10; lon <= 30; lon += 5)
    for (double lat = 35; lat <= 60; lat += 5)
      europe =
          std::max<int>(europe, path.MaxGrid[static_cast<std::size_t>(CellOfLongitude(path, lon))]
                                            [static_cast<std::size_t>(CellOfLatitude(path, lat))]);
  EXPECT_GT(europe, 0);
  // Australia had Mars below the horizon.
  EXPECT_EQ(path.MaxGrid[static_cast<std::size_t>(CellOfLongitude(path, 135))]
                        [static_cast<std::size_t>(CellOfLatitude(path, -25))],
            0);
}

// A stop from the hook ends the computation after that column; the progress
// bar is shown, told each column's per cent and hidden; the parallax switch
// is as it was, after a stop too.
TEST_F(EclipsePathTest, StopProgressAndTheParallaxSwitch) {
  const double t = NewMoonOf(2024, 4, 8);
  for (std::uint8_t parallax : {0, 1}) {
    Calculation().ParalaksDetect = parallax;
    TEclipsePath whole(2, 0, 0, 30, t);
    std::vector<int> percents;
    std::vector<bool> shown;
    TEclipseComputeHooks hooks;
    hooks.ShowProgress = [&](bool visible) { shown.push_back(visible); };
    hooks.Progress = [&](int percent) { percents.push_back(percent); };
    int serves = 0;
    hooks.Serve = [&] {
      ++serves;
      EXPECT_EQ(Calculation().ParalaksDetect, 0);
    };
    whole.Compute(hooks);
    EXPECT_EQ(Calculation().ParalaksDetect, parallax);
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
    const int total = 5 * 12;
    ASSERT_EQ(static_cast<int>(percents.size()), total);
    EXPECT_EQ(serves, total);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents[30], 50);
    EXPECT_EQ(percents.back(), static_cast<int>(std::nearbyint((total - 1) * 100.0 / total)));

    TEclipsePath stopped(2, 0, 0, 30, t);
    int columns = 0;
    TEclipseComputeHooks stop;
    stop.Serve = [&] {
      if (++columns == 20) stopped.StopRequested = true;
    };
    stopped.Compute(stop);
    EXPECT_EQ(columns, 20);
    EXPECT_TRUE(stopped.StopRequested);
    EXPECT_EQ(Calculation().ParalaksDetect, parallax);
    EXPECT_LE(stopped.MaxCoverage, whole.MaxCoverage);
  }
}

}  // namespace
}  // namespace pendrel
