/*
 * Walks through a span of years from one candidate moment to the next, computes a coarse coverage
 * grid for each and lists those that pass. Solar candidates come from LunationPoint; oppositions
 * and conjunctions are found by stepping along the Moon's elongation until its sign changes, then
 * narrowing the interval. A missing value travels up from the elongation through scan and
 * refinement to the loop, which skips it. The window gets its turn through the hooks between
 * candidates and during the grids, so a stop is looked for after each such turn, before anything
 * more is listed.
 */
#include "astrology/eclipses/eclipse_search.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/cycles/lunations.h"
#include "astro_kernel/time/date_time_text.h"
#include "astrology/eclipses/eclipse_path.h"
#include "foundation/chart/chart_values.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

// One day as a fraction of a Julian century; day counts are multiplied by it before they are added
// to a moment.
constexpr double kDay = 1.0 / 36525;
constexpr double kNoValueBeyond = 150;  // degrees of elongation
constexpr double kScanBoundDays = 60;
constexpr int kRefineRounds = 15;
constexpr double kRefineDivisor = 3;
constexpr double kDuplicateDays = 2;
constexpr std::size_t kTextMax = 255;

double Elongation(const TChartRec& chart, int body, double t, bool anti) {
  if (IsMissing(t) || body < 0 || body >= kChartObjectCount) return kMissing;
  TChartRec copy = chart;
  SetFlagsFromSets(copy, ObjectSet{kObjMoon, body}, ObjectSet{});
  copy.Moment = t;
  if (ComputeChart(copy, 1) == 0) return kMissing;
  const double moon = copy.GeoLongitude[kObjMoon];
  double point = copy.GeoLongitude[static_cast<std::size_t>(body)];
  if (IsMissing(moon) || IsMissing(point)) return kMissing;
  // Brings the opposite point back into one turn: a body at 270 degrees gives 450, hence 90.
  if (anti) point = FloatModPeriod(point + 180, 360.0);
  const double arc = ArcValueByKind(1, moon, point);
  // The signed arc jumps between +180 and -180 when the Moon stands opposite the point, which
  // would look like a sign change. Values near the jump are made missing, and FindSignChange
  // passes over missing values, so just the true crossing at 0 is found.
  return std::fabs(arc) > kNoValueBeyond ? kMissing : arc;
}

double Refine(const TChartRec& chart, int body, double start, bool anti) {
  if (IsMissing(start)) return kMissing;
  const auto elongation = [&](double t) { return Elongation(chart, body, t, anti); };
  double step = kDay, t = start;
  for (int round = 0; round < kRefineRounds; ++round) {
    // Each round returns the left end of the interval that holds the crossing, and the next
    // searches on from there with a finer step. The result therefore lies at or just before the
    // crossing, within the last step of 1/3^14 day, about 0.02 seconds.
    t = FindSignChange(elongation, step, t);
    if (IsMissing(t)) return kMissing;
    step /= kRefineDivisor;
  }
  return t;
}

void Serve(const TEclipseSearchHooks& hooks) {
  if (hooks.Serve) {
    hooks.Serve();
  } else {
    ProcessPendingMessages();
  }
}

bool Stopped(const TEclipseSearchHooks& hooks) {
  return hooks.Stop && hooks.Stop();
}

// A candidate's grid serves the window once per column and ends early when
// the search is to stop.
TEclipseComputeHooks ComputeHooks(TEclipsePath& path, const TEclipseSearchHooks& hooks) {
  TEclipseComputeHooks compute;
  // Holds references to the path and the hooks, so both must outlive the computation; the callers
  // pass the result straight to Compute on the same path.
  compute.Serve = [&path, &hooks] {
    Serve(hooks);
    if (Stopped(hooks)) path.StopRequested = true;
  };
  return compute;
}

}  // namespace

double ElongationFromBody(const TChartRec& chart, int body, double t) {
  return Elongation(chart, body, t, false);
}

double ElongationFromAntiBody(const TChartRec& chart, int body, double t) {
  return Elongation(chart, body, t, true);
}

double FindSignChange(const std::function<double(double)>& elongation, double step, double t) {
  // The Moon comes within 150 degrees of any point within a month: a scan
  // that finds nothing in two has no positions to work with.
  const double bound = t + kScanBoundDays * kDay;
  double e1 = elongation(t);
  while (t <= bound) {
    const double e2 = elongation(t + step);
    // A product of 0 counts too, so a crossing that falls exactly on a step is not lost. The
    // second value is kept as the next step's first, which saves a chart computation per step.
    if (!IsMissing(e1) && !IsMissing(e2) && e1 * e2 <= 0) return t;
    t += step;
    e1 = e2;
  }
  return kMissing;
}

double RefineConjunction(const TChartRec& chart, int body, double start) {
  return Refine(chart, body, start, false);
}

double RefineOpposition(const TChartRec& chart, int body, double start) {
  return Refine(chart, body, start, true);
}

bool EventAccepted(int mode, const TEclipsePath& path, int solar_min_coverage,
                   int lunar_min_coverage) {
  if (mode == kSearchSolar && path.Body == kObjSun && path.MaxCoverage >= solar_min_coverage)
    return true;
  if (mode == kSearchLunar && path.MaxCoverage >= lunar_min_coverage &&
      path.MinSeparation < kNoSeparation)
    return true;
  // A Sun path that gets here has failed its mode's least coverage and is refused. Other bodies
  // have no least coverage: being seen from one cell is enough.
  if (path.MinSeparation == kNoSeparation || path.Body == kObjSun) return false;
  return true;
}

std::string EventLine(const std::string& description, double moment) {
  std::string date;
  LocalDateTimeText(10, false, date, moment, 0);
  std::string line = description + "  " + date;
  if (line.size() > kTextMax) line.resize(kTextMax);
  return line;
}

std::vector<TEclipseInfo> SearchEvents(int mode, int body, const TEclipseSearchSettings& settings,
                                       const TEclipseSearchHooks& hooks) {
  std::vector<TEclipseInfo> events;
  if (mode == kSearchSolar || mode == kSearchLunar) {
    body = kObjSun;
  } else {
    body = std::max(body, static_cast<int>(kObjMercury));
  }
  const int kind = mode == kSearchLunar ? 1 : 0;
  // Far before any moment searched, so the first candidate cannot pass for a duplicate.
  double previous = -1000000;
  TBirthData start = settings.FinderChart.BirthData;
  // Only the date and time are replaced; the rest of the finder chart's birth data stays and sets
  // how local midnight of 1 January becomes universal time.
  start.Year = settings.FromYear;
  start.Month = 1;
  start.Day = 1;
  start.LocalTime = 0;
  const double january = ChartUTCenturies(start);
  // Starts two days early so that an event close to the start of the year is approached from
  // before it. A candidate that falls before 1 January is remembered as the previous one, but gets
  // no grid.
  double t = january - 2 * kDay;
  const double end = t + settings.Years * kTropicalYearDays * kDay;
  const double last = DateToCenturies(3000, 1, 1, 0);
  const TParallaxOff geocentric;
  for (;;) {
    double candidate = kMissing;
    if (mode == kSearchSolar) {
      LunationPoint(t, candidate);
    } else if (mode == kSearchLunar) {
      candidate = RefineOpposition(settings.FinderChart, body, t);
    } else {
      candidate = RefineConjunction(settings.FinderChart, body, t);
    }
    // Advances before the tests below, so that each "continue" still moves the search on. Steps of
    // 23 and 12 days are shorter than the Moon's month, so no event is stepped over, but the same
    // one can turn up again; the two-day comparison with the previous candidate drops it.
    t += (body == kObjSun ? 23 : 12) * kDay;
    if (IsMissing(candidate)) {
      // Nothing will come of a body without positions: the window stays
      // live and the span still ends the search.
      Serve(hooks);
      // Repeats the tests from the foot of the loop, which the "continue" would otherwise jump
      // over, leaving a body without positions searching forever.
      if (Stopped(hooks) || end < t || last < t) break;
      continue;
    }
    if (std::fabs(candidate - previous) <= kDuplicateDays * kDay) continue;
    previous = candidate;
    if (hooks.Candidate) {
      std::string caption;
      LocalDateTimeText(1, false, caption, candidate, 0);
      hooks.Candidate(caption);
    }
    Serve(hooks);
    if (Stopped(hooks)) break;
    if (candidate >= january) {
      TEclipsePath path(kSearchGrid.HalfSteps, kind, body, kSearchGrid.CellDegrees, candidate);
      path.Compute(ComputeHooks(path, hooks));
      // A page change empties the list while the grid is computed: nothing
      // found after it belongs to the new page.
      if (Stopped(hooks)) break;
      if (EventAccepted(mode, path, settings.SolarMinCoverage, settings.LunarMinCoverage)) {
        std::string description = path.Description();
        // The coarse grid can pass between the cells of a narrow central
        // path and show too little of its cover; the grid the finder shows
        // the event at decides what the line says.
        if (mode == kSearchSolar && path.MaxCoverage >= kCentralPossibleFromPercent &&
            path.MaxCoverage < kCentralCoverPercent) {
          const TEclipseGridSize& grid = settings.ListGrid;
          // The finer grid replaces the description alone; acceptance was settled on the search
          // grid and is not asked again.
          TEclipsePath fine(grid.HalfSteps, kind, body, grid.CellDegrees, candidate);
          fine.Compute(ComputeHooks(fine, hooks));
          if (Stopped(hooks)) break;
          description = fine.Description();
        }
        TEclipseInfo info{candidate, body, kind, EventLine(description, candidate)};
        // The hook comes before the push, because the push moves the text out of the record.
        if (hooks.Listed) hooks.Listed(info);
        events.push_back(std::move(info));
      }
    }
    if (end < t || last < t) break;
  }
  return events;
}

}  // namespace pendrel
