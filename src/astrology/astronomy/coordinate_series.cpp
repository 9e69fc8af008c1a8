/*
 * Fills the diagram's series by computing one chart per step, and works out which steps a zoom or
 * drag leaves visible. ComputeSeries orders the interval, flags the work chart once, then asks
 * SeriesValueAt for each step's value and collects the shaded intervals as it goes. The work chart
 * is scratch space whose moment and results change with every call. The two range functions know
 * nothing of the series: they take a view and write a new one only when they accept it.
 */
#include "astrology/astronomy/coordinate_series.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

// The speed column's step: 0.1 day, so ten times the arc is degrees per day.
constexpr double kSpeedStepDays = 0.1;
constexpr std::size_t kTitleLength = 25;
// Compared with Last - First: a view of 1..6 passes, 1..5 is refused.
constexpr std::int32_t kLeastButtonSteps = 5;
constexpr std::int32_t kLeastDragSteps = 20;

}  // namespace

void FlagSeriesObject(TChartRec& work, int object) {
  work.ObjectFlags.fill(0);
  work.ObjectFlags[0] = 1;
  if (object >= 0 && object < kChartObjectCount)
    work.ObjectFlags[static_cast<std::size_t>(object)] = 1;
}

// The caller must have flagged the object with FlagSeriesObject. The work chart is left at the
// last moment computed, which for the speed column is the later one.
double SeriesValueAt(TChartRec& work, int object, int column, double moment) {
  if (object < 0 || object >= kChartObjectCount || column < 1 || column > kAstronomyColumns ||
      (column > 1 && object > kLastFullObject))
    return kMissing;
  work.Moment = moment;
  ComputeChart(work, 1);
  // The speed comes from two longitudes rather than the chart's motion.
  const double v = column == 5 ? work.GeoLongitude[static_cast<std::size_t>(object)]
                               : AstronomyColumnValue(work, object, column);
  if (column != 5 || IsMissing(v)) return v;
  // The first longitude is already held in v, so the same chart can be reused. An arc of 0.12
  // degrees over 0.1 day gives 1.2 degrees per day.
  work.Moment = moment + kSpeedStepDays * kDaysToCenturies;
  ComputeChart(work, 1);
  const double later = work.GeoLongitude[static_cast<std::size_t>(object)];
  if (IsMissing(later)) return kMissing;
  return ArcDifference(v, later) / kSpeedStepDays;
}

bool ComputeSeries(TAstronomyState& state, int row, int column, const std::string& title,
                   TChartRec& work, const TSeriesProgress* progress) {
  if (row < 1 || row >= static_cast<int>(state.RowObjects.size())) return false;
  if (column < 1 || column > kAstronomyColumns) return false;
  const int object = state.RowObjects[static_cast<std::size_t>(row)];
  // Only the longitude exists for the objects beyond the bodies; the diagram
  // keeps the series it shows, with its column and shading.
  if (object < 0 || (column > 1 && object > kLastFullObject)) return false;
  // Must come before the birth data is copied and the first StepMoment, so that step 1 is the
  // earlier end.
  OrderSeriesInterval(state);
  state.FirstStep = 1;
  state.LastStep = kSeriesSteps;
  FlagSeriesObject(work, object);
  work.BirthData = state.TMinData;
  // The loop only sets flags and adds intervals, so the marks of the previous series have to go
  // first.
  state.OutFlags.fill(0);
  state.Intervals.Clear();
  state.SeriesColumn = column;
  state.UnitText = UnitTextOf(column);
  if (progress != nullptr && progress->Show) progress->Show();
  bool stopped = false;
  for (int i = 1; i <= kSeriesSteps; ++i) {
    const double moment = StepMoment(state, i);
    const double v = SeriesValueAt(work, object, column, moment);
    state.Values[static_cast<std::size_t>(i)] = v;
    if (!IsMissing(v)) {
      // At step 1 this reads the spare slot 0, which the test i > 1 keeps out of the comparison. A
      // missing neighbour adds no interval.
      const double prev = state.Values[static_cast<std::size_t>(i - 1)];
      // Half a step to either side makes neighbours touch: steps 7 and 8 give 6.5..7.5 and
      // 7.5..8.5, one unbroken shaded band.
      if (column == 1 && i > 1 && !IsMissing(prev) && ArcDifference(prev, v) < 0)
        state.Intervals.AddInterval(i - 0.5, i + 0.5);
      // The size is compared, so north and south count alike, against the obliquity of this step's
      // own moment.
      if (column == 4 && std::fabs(v) > TrueObliquity(moment)) {
        state.OutFlags[static_cast<std::size_t>(i)] = 1;
        state.Intervals.AddInterval(i - 0.5, i + 0.5);
      }
    }
    if (progress != nullptr) {
      if (progress->Pump) progress->Pump();
      if (progress->Step && !progress->Step(i * 100 / kSeriesSteps)) {
        stopped = true;
        break;
      }
    }
  }
  if (progress != nullptr && progress->Close) progress->Close();
  // A stopped run shows nothing rather than a series that is partly old.
  if (stopped) state.DropSeries();
  // Title, column and unit are set after a stop too; HasSeries tells whether there is anything to
  // draw.
  state.SeriesTitle = title.substr(0, kTitleLength);
  return !stopped;
}

// For the view 1..1500 the span 1499 gives 89.94, so d is 90 and Narrower yields 91..1410. A span
// of 8 or less gives d = 0: Narrower then returns the view unchanged, while the other moves still
// go by one step.
bool ZoomSeriesRange(SeriesZoom button, const TStepRange& view, TStepRange& out) {
  // Six per cent of the span, computed exactly so that halves go to even.
  const auto d = static_cast<std::int32_t>(std::nearbyint((view.Last - view.First) * 6 / 100.0));
  const std::int32_t step = d == 0 ? 1 : d;
  TStepRange z = view;
  switch (button) {
    case SeriesZoom::Whole:
      out = TStepRange{};
      return true;
    case SeriesZoom::Wider:
      z = {view.First - step, view.Last + step};
      break;
    case SeriesZoom::Narrower:
      z = {view.First + d, view.Last - d};
      break;
    case SeriesZoom::Later:
      z = {view.First + step, view.Last + step};
      break;
    case SeriesZoom::Earlier:
      z = {view.First - step, view.Last - step};
      break;
  }
  // The ends are clamped separately, so a shift at the edge shortens the view: Later on 1401..1500
  // gives 1407..1500.
  z.First = std::max(z.First, 1);
  z.Last = std::min(z.Last, kSeriesSteps);
  if (z.Last - z.First < kLeastButtonSteps) return false;
  out = z;
  return true;
}

bool DragSeriesRange(int x1, int x2, int plot_left, int plot_right, const TStepRange& view,
                     TStepRange& out) {
  const auto step_at = [&](int x) {
    return static_cast<std::int32_t>(
        std::nearbyint(LinearInterpolate(view.First, view.Last, plot_left, plot_right, x)));
  };
  std::int32_t a = step_at(x1);
  std::int32_t b = step_at(x2);
  if (a > b) std::swap(a, b);
  // Clamping precedes the distance test, so the part of a drag outside the series does not count:
  // steps -10 and 15 become 1 and 15, which is refused.
  a = std::clamp(a, 1, kSeriesSteps);
  b = std::clamp(b, 1, kSeriesSteps);
  if (b - a < kLeastDragSteps) return false;
  out = {a, b};
  return true;
}

}  // namespace pendrel
