#pragma once
// The graphical ephemeris as plain computation: the value series of table
// elements over a span of time (positions of chart or technique objects in
// one coordinate, or the distances of aspects from exactness), the
// automatic choice of the span around a reference moment, and the special
// points along the curves (ingresses, stations, exact aspects, turns of the
// orb, the moments an aspect comes into or leaves its orb).
//
// Moments are Julian centuries, one day 1/36525 of them; angles degrees;
// 1e10 is "no value".
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "astro_events/techniques/table_elements.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/chart/chart_record.h"

namespace pendrel {

using TElementList = std::vector<std::unique_ptr<TTableElement>>;
using TSpecialPointList = std::vector<std::unique_ptr<TTableElementSpecPoint>>;

// The computed values: for positions one row per plotted object (row =
// object number), for aspects one row per element (row = element index);
// the index runs over the steps. RowElement gives the element a row stands
// for (for positions the last element of that object), -1 for none.
struct TEphemerisSeries {
  T2DArray Values;
  std::array<int, 256> RowElement = MakeNoElements();

  static constexpr std::array<int, 256> MakeNoElements() {
    std::array<int, 256> rows{};
    rows.fill(-1);
    return rows;
  }
  void Clear() {
    Values.Clear();
    RowElement = MakeNoElements();
  }
};

// What a long series computation reports. Pump runs after every step (the
// window lets its event loop run there); above 5 steps the progress is
// shown: Show before the first step, Step with the per cent done after each
// one (false stops the computation, which then leaves every row at 1e10),
// Close at the end. Any member may be empty.
struct TSeriesProgress {
  std::function<void()> Show;
  std::function<bool(int percent)> Step;
  std::function<void()> Pump;
  std::function<void()> Close;
};

inline constexpr int kBaseStepCount = 700;
// The fewest steps that show progress and may be stopped.
inline constexpr int kProgressStepCount = 6;

// start + (end - start) * i / last_index; start when last_index is 0.
double StepMoment(int i, int last_index, double start, double end);
// 700 times 1, 10, 100 or 500 for the quality choices 0..3 ("Normal" ..
// "Super"); any other choice gives 700.
int QualityStepCount(int quality);
// The motion in one step of the span search that is enough: 3 degrees for
// the latitudes (kinds 1 and 10), 20 for the declination (3), 100 for the
// angles.
double SpanThreshold(int coord_kind);

// The four series operations; each fills `series` from scratch with n steps
// from `start` to `end`. `natal` is chart record 0, `reference` the chart
// whose birth data gives the place of technique computations (and, in the
// birth-time variants, the fixed technique moment). An empty element list
// leaves `series` as it is.
using SeriesFunction = void (*)(const TElementList& elements, const TChartRec& natal,
                                const TChartRec& reference, TEphemerisSeries& series, int n,
                                double end, double start, const TSeriesProgress* progress);
void ComputePositionSeries(const TElementList& elements, const TChartRec& natal,
                           const TChartRec& reference, TEphemerisSeries& series, int n, double end,
                           double start, const TSeriesProgress* progress);
// Technique elements: the natal chart moves with time, the technique moment
// stays at the reference chart's birth moment.
void ComputePositionSeriesByBirthTime(const TElementList& elements, const TChartRec& natal,
                                      const TChartRec& reference, TEphemerisSeries& series, int n,
                                      double end, double start, const TSeriesProgress* progress);
void ComputeAspectSeries(const TElementList& elements, const TChartRec& natal,
                         const TChartRec& reference, TEphemerisSeries& series, int n, double end,
                         double start, const TSeriesProgress* progress);
void ComputeAspectSeriesByBirthTime(const TElementList& elements, const TChartRec& natal,
                                    const TChartRec& reference, TEphemerisSeries& series, int n,
                                    double end, double start, const TSeriesProgress* progress);

// The series operation of an opening mode (0, 1 around the event chart; 2,
// 3 around the natal chart with the birth-time variants) for a first
// element of this kind; null for kinds other than 0, 6 and 10.
SeriesFunction SeriesFunctionFor(int mode, int first_kind);

// One step of the span search: the values at t0 (by row, 1e10 for absent
// rows) and a two-step series after it.
struct TSpanTest {
  bool Reached = false;
  bool Reversal = false;  // positions: an object turned back after more than 2 degrees
};
TSpanTest PositionSpanReached(const T2DArray& series, const std::array<double, 256>& at_t0,
                              int coord_kind);
TSpanTest AspectSpanReached(const T2DArray& series);

struct TSpan {
  double Start = 0;
  double End = 0;
};
// The span around t0 that the opening computes over: the forward search
// from a minute by factors of 1.3 up to 15 years, the backward one up to 10
// years for aspects. `series` holds the last test series afterwards.
TSpan AutomaticSpan(SeriesFunction series_function, bool aspects, const TElementList& elements,
                    const TChartRec& natal, const TChartRec& reference, double t0,
                    TEphemerisSeries& series);

// The house 1..12 of the cusp of `natal` (objects 18..29) nearest to the
// longitude, counting cusps closer than 100 degrees only, the earlier cusp on
// a tie; 0 when none is that close.
int NearestCuspHouse(const TChartRec& natal, double longitude);

// The six options: 0 ingress in sign, 1 ingress in house, 2 change of
// direction (positions); 3 exact aspect, 4 the orb turns, 5 the aspect
// begins and ends (aspects).
inline constexpr int kSpecialPointOptions = 6;
using SpecialPointOptions = std::array<bool, kSpecialPointOptions>;

// The special points of every present row, row by row and option by
// option, sorted by moment with equal moments in finding order.
TSpecialPointList ComputeSpecialPoints(const TEphemerisSeries& series, const TElementList& elements,
                                       const SpecialPointOptions& options, double start, double end,
                                       const TChartRec& natal);
// The list line of a point: its row text, a blank and its moment in the zone
// (packed H.MMSS, east positive) with the weekday.
std::string SpecialPointLine(const TTableElementSpecPoint& point, double zone);

class TScan;
// A technique the graphical ephemeris cannot follow over time: an arc
// direction with a step of 0 that moves with its support chart.
bool IsUnplottable(const TScan& technique);

// The interval that "Back" returns to.
struct TTInt {
  double Start = 0;
  double End = 0;
};

}  // namespace pendrel
