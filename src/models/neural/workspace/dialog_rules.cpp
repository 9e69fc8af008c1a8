/*
 * Plain functions over values the caller passes in, with nothing kept between calls. Each view
 * step builds a candidate view and hands it to Accept, which writes it back only when it is wide
 * enough and differs from the current one, so a false result leaves the view untouched. View bars
 * count from 1, while the weights and axis lists are indexed from 0.
 */
#include "models/neural/workspace/dialog_rules.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

constexpr double kRateAtMin = 0.3;
constexpr double kRateAtMax = 0.01;

// One view step of `share` of the view's width, at least one bar.
std::int32_t ViewStep(const TBarView& view, double share) {
  // Last - First is one less than Bars(). A view of 1..101 steps 6 bars at a share of 0.06; for
  // 1..6 the 0.3 rounds to 0 and the floor of 1 applies.
  const double width = view.Last - view.First;
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(std::nearbyint(width * share)));
}

bool Accept(TBarView& view, TBarView next) {
  // From 1..6 a zoom in proposes 2..5, which is 4 bars, and is refused here; so is a view whose
  // ends have crossed, since Bars() is then below 1.
  if (next.Bars() < kMinViewBars || next == view) return false;
  view = next;
  return true;
}

}  // namespace

double LearningRateOfTrack(int position) {
  return kRateAtMin + (kRateAtMax - kRateAtMin) * (position - kLearningRateTrackMin) /
                          double{kLearningRateTrackMax - kLearningRateTrackMin};
}

int TrackOfLearningRate(double rate) {
  // NaN would pass through std::clamp and make the cast to int undefined, so it is caught first.
  if (!std::isfinite(rate)) return kLearningRateTrackMin;
  const double position = kLearningRateTrackMin +
                          (rate - kRateAtMin) * (kLearningRateTrackMax - kLearningRateTrackMin) /
                              (kRateAtMax - kRateAtMin);
  const double held =
      std::clamp(position, double{kLearningRateTrackMin}, double{kLearningRateTrackMax});
  return static_cast<int>(std::nearbyint(held));
}

bool AutoLbcAllowed(std::int32_t auto_bars, std::int32_t bar_count) {
  // The product is a double, so it cannot overflow; 100 auto bars need at least 121 bars of
  // history.
  return auto_bars >= 0 && 1.2 * auto_bars < bar_count;
}

TVerifyingMark VerifyingMark(std::int32_t verifying_points, std::int32_t minimum) {
  if (minimum < 0) return TVerifyingMark::kPlain;
  return verifying_points >= minimum ? TVerifyingMark::kReached : TVerifyingMark::kShort;
}

std::uint32_t ImportanceColor(std::int32_t importance) {
  // 0x00BBGGRR of (209, 209, 207), (255, 191, 189) and (255, 0, 0).
  switch (importance) {
    case kDeEmphasize:
      return 0x00CFD1D1;
    case kEmphasize:
      return 0x000000FF;
    default:
      return 0x00BDBFFF;
  }
}

bool ZoomViewOut(TBarView& view, std::int32_t max_bars) {
  const std::int32_t d = ViewStep(view, 0.065);
  // Each side is clipped alone, so a view touching bar 1 grows only to the right, and one that
  // already fills the history is refused as unchanged.
  return Accept(view, {std::max(1, view.First - d), std::min(max_bars, view.Last + d)});
}

bool ZoomViewIn(TBarView& view, std::int32_t max_bars) {
  const std::int32_t d = ViewStep(view, 0.06);
  return Accept(view, {std::max(1, view.First + d), std::min(max_bars, view.Last - d)});
}

bool ShiftViewRight(TBarView& view, std::int32_t max_bars) {
  // Capping the step at the bars left keeps the view's width; clipping only the end would narrow
  // it.
  const std::int32_t d = std::min(ViewStep(view, 0.06), max_bars - view.Last);
  if (d <= 0) return false;
  return Accept(view, {view.First + d, view.Last + d});
}

bool ShiftViewLeft(TBarView& view, std::int32_t max_bars) {
  (void)max_bars;
  const std::int32_t d = std::min(ViewStep(view, 0.06), view.First - 1);
  if (d <= 0) return false;
  return Accept(view, {view.First - d, view.Last - d});
}

bool ZoomViewTo(TBarView& view, std::int32_t bar1, std::int32_t bar2, std::int32_t max_bars) {
  const std::int32_t first = std::max(1, std::min(bar1, bar2));
  const std::int32_t last = std::min(max_bars, std::max(bar1, bar2));
  return Accept(view, {first, last});
}

std::int32_t MarkImportance(TQoraIntegerList& weights, const TQoraDoubleList& axis, double t1,
                            double t2, std::int32_t importance) {
  const double low = std::min(t1, t2);
  const double high = std::max(t1, t2);
  const std::int32_t n = std::min(weights.Count(), axis.Count());
  std::int32_t marked = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const double t = axis.Get(i);
    if (t >= low && t <= high) {
      weights.Put(i, importance);
      ++marked;
    }
  }
  return marked;
}

std::vector<TImportanceRun> ImportanceRuns(const TQoraIntegerList& weights, std::int32_t first,
                                           std::int32_t last) {
  std::vector<TImportanceRun> runs;
  first = std::max(first, 0);
  last = std::min(last, weights.Count() - 1);
  for (std::int32_t i = first; i <= last; ++i) {
    const std::int32_t w = weights.Get(i);
    // Weights 1, 1, 2 give the runs {0, 1, 1} and {2, 2, 2}.
    if (!runs.empty() && runs.back().Importance == w && runs.back().Last == i - 1)
      runs.back().Last = i;
    else
      runs.push_back({i, i, w});
  }
  return runs;
}

std::string LastBarsSpanText(std::int32_t bars, double first_moment, double last_moment,
                             std::int32_t bar_count) {
  if (bar_count <= 0) return {};
  // Bars times the mean bar length in days: 100 of 1000 bars spanning 1461 days give 146.1.
  const long double days = static_cast<long double>(bars) * (last_moment - first_moment) /
                           (static_cast<long double>(bar_count) * DayInCenturies);
  return PeriodToStr(0, days);
}

}  // namespace pendrel
