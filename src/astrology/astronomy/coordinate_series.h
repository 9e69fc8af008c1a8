#pragma once
// The series of one object's coordinate over the diagram interval: 1500
// chart computations of a work chart with only the Sun and the object
// flagged, the retrograde steps (longitude) and the steps beyond the
// obliquity (declination) collected as merged intervals for shading; and
// the visible step range that the diagram's zoom buttons and drag change.
#include <cstdint>

#include "astrology/astronomy/astronomy_table.h"
#include "astrology/ephemeris/graphical_ephemeris.h"

namespace pendrel {

// The work chart's flags: the Sun and `object` on, every other object off.
void FlagSeriesObject(TChartRec& work, int object);
// The coordinate of table column 1..8 of `object` at `moment`, computed on
// the flagged work chart (the speed column computes it twice, 0.1 day apart,
// in degrees per day); 1e10 where the object has none.
double SeriesValueAt(TChartRec& work, int object, int column, double moment);

// Computes Values, OutFlags, Intervals, SeriesColumn, UnitText and the step
// range for the object of table row `row` (1..) and table column `column`
// (1..8) on `work` (the program's chart 4), which gets TMinData as its birth
// data. `title` becomes SeriesTitle (cut to 25 characters). An object above
// 14 outside the longitude column, or a row without an object, leaves the
// state as it was and returns false. `progress` may be null; a Step that
// returns false stops the run with the steps done so far.
bool ComputeSeries(TAstronomyState& state, int row, int column, const std::string& title,
                   TChartRec& work, const TSeriesProgress* progress);

// The visible step range (First..Last within 1..1500).
struct TStepRange {
  std::int32_t First = 1;
  std::int32_t Last = kSeriesSteps;
  bool operator==(const TStepRange&) const = default;
};
enum class SeriesZoom { Whole, Wider, Narrower, Later, Earlier };
// The range a zoom button gives: d is 6 % of the span, rounded half to
// even; the result is clamped to 1..1500 and refused (false, `out`
// untouched) when it spans fewer than 5 steps. Whole is always applied.
bool ZoomSeriesRange(SeriesZoom button, const TStepRange& view, TStepRange& out);
// A drag from x1 to x2 over the plot's left..right: the steps under both
// ends, ordered and clamped to 1..1500; refused when they lie fewer than 20
// steps apart.
bool DragSeriesRange(int x1, int x2, int plot_left, int plot_right, const TStepRange& view,
                     TStepRange& out);

}  // namespace pendrel
