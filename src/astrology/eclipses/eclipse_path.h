#pragma once
// The coverage grid of one solar eclipse, lunar eclipse or occultation of a
// body by the Moon: for each cell of a latitude-longitude grid over the
// globe, how much of the target the Moon covers (or how deep the Moon stands
// in the Earth's shadow) at some moment within 3.2 hours of the event, seen
// from that place; with the largest coverage in per cent, the smallest
// Moon-target distance, the eclipse type and the one-line description.
//
// Moments are Julian centuries of universal time; angles degrees, east
// longitudes and north latitudes positive. Objects are numbered as in the
// chart record: 0 the Sun, 1 the Moon, 2..14 Mercury .. Vesta.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/chart/chart_record.h"

namespace pendrel {

inline constexpr int kEclipseMaxHalfSteps = 30;
// Half the span of the time steps around the event moment: 3.2 hours.
inline constexpr double kEclipseHalfSpanHours = 3.2;
// Grid value of a wholly covered target (solar eclipses, occultations);
// lunar grids hold per cents 0..100.
inline constexpr int kEclipseFullCover = 250;
inline constexpr double kNoSeparation = 10000;  // MinSeparation before any cell counts
// The cover of the cells near a central phase's path.
inline constexpr int kCentralCoverPercent = 95;
inline constexpr double kHybridBelowRatio = 1.008;
// Where a central phase crosses the globe, the cells within about 140 km of
// the Moon's shadow axis see 95 per cent of the Sun covered. A point of the
// search grid (5 degrees, 27 minutes apart) lies at most half a cell's
// diagonal from the axis at some step, where the cover is still about 86
// per cent: below this a solar eclipse has no central phase to miss.
inline constexpr int kCentralPossibleFromPercent = 80;

// The grid fineness each caller asks for.
struct TEclipseGridSize {
  int HalfSteps;
  double CellDegrees;
};
inline constexpr TEclipseGridSize kSearchGrid{7, 5.0};       // the search's test of a candidate
inline constexpr TEclipseGridSize kPathWindowGrid{12, 2.0};  // the path window
inline constexpr TEclipseGridSize kReportGrid{10, 1.0};      // the HTML report's pictures
// The finder's "Quality" list: 0 "Draft", 1 "Medium", 2 "High", 3 "Highest";
// another index gives "Medium".
TEclipseGridSize QualityGrid(int quality);

// The apparent radii, degrees, from the distances in AU.
double SunAngularRadius(double distance_au);
double MoonAngularRadius(double distance_au);
// The Earth's shadow at the Moon's distance, from the Moon's radius.
double ShadowRadius(double moon_radius);
// Grid value 0..250 of the Sun covered by the Moon at centre distance d:
// the lens of two discs of the Sun's radius rs, relative to the Sun's disc;
// 0 when d is at least rs + rm (and where the lens formula runs negative).
int SolarCellValue(double rs, double rm, double d);
// "Partial", "Total", "Annual" or "Hybrid" from the least separation of the
// Moon's centre from the Sun's seen anywhere and the radii: the eclipse is
// central only where some place sees the centres within |rm - rs| of each
// other (the one disc inside the other); it is then total when the Moon's
// disc is the larger, annular when the Sun's is, and hybrid when the two
// are within 0.8 per cent of each other.
std::string SolarEclipseType(double least_separation, double rs, double rm);

// Switches the program-wide parallax setting off for its scope, so that
// every chart position is geocentric, and gives it back on leaving it.
class TParallaxOff {
 public:
  TParallaxOff();
  ~TParallaxOff();
  TParallaxOff(const TParallaxOff&) = delete;
  TParallaxOff& operator=(const TParallaxOff&) = delete;

 private:
  std::uint8_t saved_;
};

// What Compute reports while it runs; every member may be empty.
struct TEclipseComputeHooks {
  // The progress bar: shown (true) at the start, hidden (false) at the end.
  std::function<void(bool visible)> ShowProgress;
  // Per cent of the columns done, at the start of each column.
  std::function<void(int percent)> Progress;
  // Lets pending window messages run, once per column; when empty the
  // program's ProcessPendingMessages runs.
  std::function<void()> Serve;
};

class TEclipsePath {
 public:
  // Kind 0: the Moon in front of the target (solar eclipse, occultation);
  // 1: the Moon opposite it (lunar eclipse). The cell counts are
  // round(360 / cell) and round(180 / cell), halves to even; half steps are
  // held to 1..30.
  TEclipsePath(int half_steps, int kind, int body, double cell_degrees, double moment);
  TEclipsePath(const TEclipsePath&) = delete;
  TEclipsePath& operator=(const TEclipsePath&) = delete;

  // Fills the step charts, both grids, MaxCoverage, MinSeparation and
  // TypeText. Runs with the parallax switch off and gives it back as it
  // was, also after a stop. Setting StopRequested (from a hook) ends it
  // after the current cell with the grids partly filled.
  void Compute(const TEclipseComputeHooks& hooks = {});
  // "Solar Eclipse 87%  [Partial]", "Lunar Eclipse 64%  ", "Moon covers "
  // + the body's name; at most 255 characters.
  std::string Description() const;

  // The place a cell stands for.
  double CellLongitude(int k) const;
  double CellLatitude(int j) const;
  // The chart of time step i (-HalfSteps .. HalfSteps), or null.
  const TChartRec* StepChart(int i) const;

  bool StopRequested = false;
  std::int32_t MaxCoverage = 0;  // per cent
  double EventMoment = 0;
  std::uint8_t Body = 0;
  // Degrees: the least topocentric distance of the Moon from the target
  // over the cells that see the discs overlap (solar), the Moon over the
  // body (occultation) or inside the shadow (lunar).
  double MinSeparation = kNoSeparation;
  // Solar eclipses: the least separation of the centres that decides the
  // type. MinSeparation, or, from a largest coverage of 80 per cent on, the
  // least found by a search from the grid's closest cell over the places
  // and moments around it (a narrow central path passes between the cells).
  double LeastSeparation = kNoSeparation;
  std::int32_t LonCells = 0;
  std::int32_t LatCells = 0;
  std::int32_t HalfSteps = 0;
  TChartRec TemplateChart;
  std::array<std::unique_ptr<TChartRec>, 2 * kEclipseMaxHalfSteps + 1> StepCharts;  // i + 30
  // [k][j], (LonCells + 1) by (LatCells + 1); the last column and row stay
  // 0. Solar and occultation grids 0..250, lunar grids 0..100; 0 is a cell
  // that did not see the event.
  std::vector<std::vector<std::uint8_t>> MaxGrid;
  std::vector<std::vector<std::uint8_t>> CentralGrid;  // at the event moment
  std::uint8_t Kind = 0;
  std::string TypeText;  // solar eclipses only; empty otherwise

 private:
  // One cell at one step; false when the target (for a lunar eclipse the
  // Moon) is below the horizon there.
  bool ComputeCell(const TChartRec& chart, int step, int k, int j, double rs, double rm);
  // The distance of the Moon from the target (for a lunar eclipse from the
  // point opposite it), degrees.
  double Separation(double moon_longitude, double moon_latitude, double body_longitude,
                    double body_latitude) const;
  // Whether some place may see the Moon within `reach` of the target at
  // the step of `chart`.
  bool StepInReach(const TChartRec& chart, double reach) const;
  // The topocentric separation seen from (lat, lon) at step position u
  // (-HalfSteps .. HalfSteps, between the steps the positions taken on the
  // straight line between their charts); the horizon is not asked.
  double SeparationAt(double lat, double lon, double u) const;
  // The least separation a search from the closest cell of the grid finds.
  double SearchLeastSeparation() const;

  // The cell of MinSeparation and its step (solar eclipses).
  int closest_step_ = 0, closest_k_ = -1, closest_j_ = -1;
};

}  // namespace pendrel
