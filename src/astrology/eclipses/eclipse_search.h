#pragma once
// The search of the eclipse finder through a span of years: the candidate
// moments (new moons; oppositions and conjunctions of the Moon with a body,
// by a scan of the elongation and its refinement) and the loop that
// computes each candidate's coverage grid and lists the events the
// acceptance rules pass.
//
// Moments are Julian centuries of universal time; 1e10 is no moment.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "astrology/eclipses/eclipse_path.h"
#include "foundation/chart/chart_record.h"

namespace pendrel {

// One found event of the finder's list.
struct TEclipseInfo {
  double Moment = 0;
  std::int32_t Body = 0;
  std::int32_t Kind = 0;  // 0 the Moon in front, 1 opposite (lunar eclipse)
  std::string EventText;  // the list line, at most 255 characters
};

// Search modes.
inline constexpr int kSearchSolar = 0;
inline constexpr int kSearchLunar = 1;
inline constexpr int kSearchOccultation = 2;

// The signed arc between the Moon's geocentric longitude and the body's
// (or the point opposite it) at moment t, as the orb of a conjunction:
// positive while the Moon has yet to reach the point; 1e10 beyond 150
// degrees either way (150 itself counts)
// or when a position is missing. Computed on a copy of `chart` with only
// the Moon and the body switched on.
double ElongationFromBody(const TChartRec& chart, int body, double t);
double ElongationFromAntiBody(const TChartRec& chart, int body, double t);

// The start of the first interval [t, t + step] from `t` on over which the
// elongation changes sign (or reaches 0); 1e10 when none begins within 60
// days of `t`, as for a body without positions.
double FindSignChange(const std::function<double(double)>& elongation, double step, double t);

// The next conjunction (opposition) in longitude of the Moon with the body
// after `start`: 15 rounds of FindSignChange from a step of 1 day, each
// round's step a third of the one before. 1e10 for a start of 1e10 or when
// no sign change is found.
double RefineConjunction(const TChartRec& chart, int body, double start);
double RefineOpposition(const TChartRec& chart, int body, double start);

// What a search holds fixed: the finder's chart (its time zone and object
// computations), the first year and the number of years, and the least
// coverages listed, per cent.
struct TEclipseSearchSettings {
  TChartRec FinderChart;
  int FromYear = 0;
  int Years = 2;
  int SolarMinCoverage = 15;
  int LunarMinCoverage = 30;
  // The grid the finder computes a chosen event at (its "Quality"). A solar
  // eclipse whose cover on the coarse search grid lies between 80 and 95
  // per cent, near enough to full cover for a central path to lie between
  // its cells, is recomputed at this grid and listed as it then shows.
  TEclipseGridSize ListGrid = QualityGrid(1);
};

// What the search tells its window and asks of it; every member may be
// empty.
struct TEclipseSearchHooks {
  // The date and time of each candidate kept (the progress caption),
  // before its grid is computed.
  std::function<void(const std::string& caption)> Candidate;
  // Lets pending window messages run, once per candidate and once per
  // grid column; when empty the program's ProcessPendingMessages runs.
  std::function<void()> Serve;
  // True when the search is to end (the Break button, a page change); asked
  // after each Serve. A stop during a candidate's grid lists nothing more.
  std::function<bool()> Stop;
  // Each listed event, as it is found.
  std::function<void(const TEclipseInfo&)> Listed;
};

// Whether a computed candidate is listed: a solar eclipse whose largest
// coverage reaches the solar least coverage, a lunar eclipse that reaches
// the lunar one, and any occultation seen from some cell.
bool EventAccepted(int mode, const TEclipsePath& path, int solar_min_coverage,
                   int lunar_min_coverage);

// Mode 0 solar eclipses, 1 lunar eclipses, 2 occultations of `body` (a
// body below 2 is taken as 2). The events in the order found; the same
// events have been handed to Listed. Runs with the parallax switch off and
// gives it back as it was.
std::vector<TEclipseInfo> SearchEvents(int mode, int body, const TEclipseSearchSettings& settings,
                                       const TEclipseSearchHooks& hooks = {});

// The list line of a computed path: its description, two blanks and the
// candidate's date (day, short month name, year) in zone 0.
std::string EventLine(const std::string& description, double moment);

}  // namespace pendrel
